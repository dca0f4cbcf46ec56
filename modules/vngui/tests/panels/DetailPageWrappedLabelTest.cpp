// The labels of a detail page's grid whose labels break at a width: those made while the page has
// its rows' labels made broken show the lines, and have the size, of a label made with its text
// and broken the way the page breaks a grid's labels afterwards, when made and after the page's
// language pass; a label made once the grid's labels were broken is made as any other.
#include "PanelTestSupport.h"

#include <vngui/iex/DetailPage.h>

#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

using namespace paneltest;

namespace {

struct LabelCase {
    const char* text;
    int width; // device-independent pixels
};

// One grid per case, its labels breaking at the case's width: its long labels made broken, the
// grid's labels broken once its label stands (as a page asks once its rows stand).
class WrappedLabelsPage : public DetailPage {
public:
    WrappedLabelsPage(Project* project, wxWindow* parent, std::vector<LabelCase> cases)
        : DetailPage(project, parent, 0, Style()), m_cases(std::move(cases))
    {
        Create();
    }
    std::vector<wxStaticText*> labels;
    wxStaticText* later = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        for (const LabelCase& c : m_cases) {
            auto* grid = new wxFlexGridSizer(2, 0, 0);
            WrapLabelsOfRows(grid, c.width);
            labels.push_back(AddText(this, grid, c.text));
            grid->AddSpacer(1);
            WrapLabels(grid, c.width);
            top->Add(grid);
        }
        // Made into the last grid once its labels were broken: made whole.
        later = AddText(this, static_cast<wxSizer*>(top->GetItem(top->GetItemCount() - 1)->GetSizer()),
                        "Resin/Adsorber volume per compartment");
        SetSizer(top);
    }

private:
    static DetailPageStyle Style()
    {
        DetailPageStyle style;
        style.labelSuffix = ":";
        return style;
    }
    std::vector<LabelCase> m_cases;
};

class DetailPageWrappedLabel : public FrameTest {};

TEST_F(DetailPageWrappedLabel, ALabelMadeWithItsLinesShowsTheLinesAndSizeOfOneBrokenAfter)
{
    const std::vector<LabelCase> cases = {
        {"Resin/Adsorber volume per compartment", 160},
        {"Minimum cylindrical filter height", 160},
        {"Avg. effluent concentration", 160},
        {"Flow rate", 160},
        {"Harzvolumen je Kammer (nach dem Runden)", 160},
        {"Two words", 40},
        {"Cycle time", 60},
        {"Averylongwordwithoutanyspaceinthelabel", 100},
        // Too short for the page to look at when made, too wide all the same: broken after.
        {"WWW WWW", 55},
    };
    frame->SetClientSize(800, 800);
    frame->Show();
    TestProject project;
    auto* page = new WrappedLabelsPage(&project, frame, cases);
    page->SetSize(frame->GetClientSize());
    ASSERT_EQ(page->labels.size(), cases.size());
    for (const char* step : {"made", "translated"}) {
        SCOPED_TRACE(step);
        if (std::string(step) == "translated")
            page->Localize(std::string());
        page->Layout();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].text);
            wxStaticText* label = page->labels[i];
            // The label as a page made and broke it before: made with its text, broken where it
            // is wider than the width.
            wxStaticText* plain = field_text::StaticText(page, wxID_STATIC, wxString(cases[i].text) + ":");
            const int width = page->FromDIP(cases[i].width);
            if (plain->GetBestSize().x > width)
                gui_utils::WrapLabel(plain, width);
            EXPECT_EQ(label->GetLabel(), plain->GetLabel());
            EXPECT_EQ(label->GetBestSize(), plain->GetBestSize());
            EXPECT_EQ(label->GetWindowStyleFlag(), plain->GetWindowStyleFlag());
            EXPECT_EQ(label->GetId(), wxID_STATIC);
            plain->Destroy();
        }
    }
    // The texts that pass their width are broken, the others are not.
    EXPECT_TRUE(page->labels[0]->GetLabel().Contains("\n"));
    EXPECT_FALSE(page->labels[3]->GetLabel().Contains("\n"));
    EXPECT_FALSE(page->labels[7]->GetLabel().Contains("\n"));
    EXPECT_TRUE(page->labels[8]->GetLabel().Contains("\n"));
    ASSERT_NE(page->later, nullptr);
    EXPECT_EQ(page->later->GetLabel(), "Resin/Adsorber volume per compartment:");
    page->Destroy();
    Pump();
}

} // namespace
