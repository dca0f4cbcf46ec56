#include "FeedTestSupport.h"

#include <vngui/feed/FeedCompositionPanel.h>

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

} // namespace
