#include "FeedTestSupport.h"

#include <vngui/feed/FeedCompositionPanel.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The compound details: hidden while no compound is chosen, shown with the chosen compound's
// texts, in their box and at the same place either way (their space is kept), so that the page
// does not move when a compound is picked or let go.
class FeedCompositionPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "feed", wxDefaultPosition, wxSize(1200, 900));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_panel = new FeedCompositionPanel(m_frame, wxID_ANY, nullptr);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        feedtest::Pump();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        feedtest::Pump();
    }

    // The details fields: the page's own text fields (the totals stand on the notebook's tabs).
    std::vector<wxTextCtrl*> DetailFields() const
    {
        std::vector<wxTextCtrl*> fields;
        for (wxWindow* child : m_panel->GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                fields.push_back(field);
        return fields;
    }
    wxStaticBox* DetailsBox() const
    {
        for (wxWindow* child : m_panel->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == "Compound details")
                return box;
        return nullptr;
    }

    wxFrame* m_frame = nullptr;
    FeedCompositionPanel* m_panel = nullptr;
};

TEST_F(FeedCompositionPanelTest, CompoundDetailsShowAndHideInTheirKeptPlace)
{
    const std::vector<wxTextCtrl*> fields = DetailFields();
    ASSERT_EQ(fields.size(), 8u);
    wxStaticBox* box = DetailsBox();
    ASSERT_NE(box, nullptr);
    std::vector<wxRect> places;
    for (wxTextCtrl* field : fields)
        places.push_back(field->GetRect());

    struct Step
    {
        const char* what;
        const char* chosen; // the chosen compound's name, nullptr for none
    };
    const Step steps[] = {
        {"nothing chosen on a new page", nullptr},
        {"a compound chosen", "Sodium chloride"},
        {"another compound chosen", "Calcium chloride"},
        {"the compound let go", nullptr},
        {"let go again", nullptr},
        {"a compound chosen again", "Sodium sulphate"},
    };
    bool first = true;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (!first && step.chosen)
        {
            FeedCompositionPanel::CompoundDetails details;
            details.name = step.chosen;
            details.formula = "NaCl";
            m_panel->ShowCompoundDetails(details);
        }
        else if (!first)
            m_panel->UnSelectedCompound();
        first = false;
        feedtest::Pump();
        EXPECT_TRUE(box->IsShown()) << "the box stays";
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            EXPECT_EQ(fields[i]->IsShown(), step.chosen != nullptr) << "field " << i;
            EXPECT_EQ(fields[i]->GetRect(), places[i]) << "field " << i;
            EXPECT_TRUE(box->GetRect().Contains(fields[i]->GetRect())) << "field " << i;
        }
        EXPECT_EQ(fields.front()->GetValue(), step.chosen ? wxString(step.chosen) : wxString());
        EXPECT_EQ(m_panel->GetData().details.name, step.chosen ? wxString(step.chosen) : wxString());
    }
}

// The element filter stands at the size the toolkit gives it for its entries, whatever their
// order and number, and again after it is filled anew: its size is checked against the toolkit's
// own measure of the filled filter.
TEST_F(FeedCompositionPanelTest, TheElementFilterTakesTheToolkitsSizeForItsEntries)
{
    auto* filter = dynamic_cast<wxChoice*>(m_panel->FindWindow("element filter"));
    ASSERT_NE(filter, nullptr);
    const auto elements = [](std::size_t count, std::size_t longAt) {
        vtChoice::Entries entries;
        for (std::size_t i = 0; i < count; ++i)
            entries.emplace_back(static_cast<long>(i) - 1,
                                 i == longAt ? wxString("All elements of the table") : wxString::Format("E%zu", i % 100));
        return entries;
    };
    struct Case
    {
        const char* what;
        vtChoice::Entries entries;
    };
    const Case cases[] = {
        {"the widest first, as the filter is filled", elements(120, 0)},
        {"the widest in the middle", elements(120, 57)},
        {"the widest last", elements(120, 119)},
        {"all as narrow", elements(40, 1000)},
        {"two entries", elements(2, 1)},
        {"one entry", elements(1, 0)},
        {"none", {}},
        {"many again after none", elements(120, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_panel->SetElementSelection(c.entries);
        feedtest::Pump();
        ASSERT_EQ(filter->GetCount(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            ASSERT_EQ(filter->GetString(static_cast<unsigned>(i)), c.entries[i].second);
        EXPECT_EQ(filter->GetSelection(), c.entries.empty() ? wxNOT_FOUND : 0);
        const wxSize kept = filter->GetBestSize();
        filter->InvalidateBestSize();
        const wxSize measured = filter->GetBestSize();
        EXPECT_EQ(kept, measured);
        m_frame->Layout();
        m_panel->Layout();
        feedtest::Pump();
        EXPECT_EQ(filter->GetSize(), measured);
    }
}

} // namespace
