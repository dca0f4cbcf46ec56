// The project window's "save as" dialog, opened through the window's own Save As command: what
// it shows of the project and how it is laid out, which project numbers it takes, and what reaches
// the project when the user presses OK or Cancel.

#include <pagesupport/PageScenario.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/exchange/SaveAsDialog.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const wxColour kInputColour(255, 248, 208);
const wxString kRefusal = "log: Please specify a non-empty project number.";

class SaveAsDialogScenario : public pagetest::PageScenario {
protected:
    SaveAsDialogScenario() : PageScenario("vnbase") {}
    void TearDown() override
    {
        pagetest::OnModalDialogs({});
        PageScenario::TearDown();
    }
    // The project's description as the dialog is to show it.
    void Describe(const wxString& number, const wxString& title, const wxString& subtitle, const wxString& remarks)
    {
        MetaProject& project = Panel()->GetMetaProject();
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", title);
        project.SetText("project/prj.subtitle", subtitle);
        project.SetText("project/prj.comment", remarks);
    }
    std::vector<wxString> Description() const
    {
        const MetaProject& project = Panel()->GetMetaProject();
        return {project.GetText("project/prj.no"), project.GetText("project/prj.title"),
                project.GetText("project/prj.subtitle"), project.GetText("project/prj.comment")};
    }
};

wxTextCtrl* Field(wxDialog& dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

// Every item of a sizer and of the sizers inside it.
void EachItem(wxSizer* sizer, const std::function<void(wxSizerItem&)>& visit)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        visit(*item);
        if (item->IsSizer())
            EachItem(item->GetSizer(), visit);
    }
}

} // namespace

TEST_F(SaveAsDialogScenario, ShowsTheProjectsDescriptionLaidOutAsDesigned)
{
    NewProject("RO", "Save as layout");
    ASSERT_NE(Window(), nullptr);
    Describe("P-5", "Plant", "Second line", "First remark\nsecond remark");
    const std::vector<wxString> before = Description();

    int opened = 0;
    const auto inspect = [&](wxDialog& dialog) {
        ++opened;
        EXPECT_NE(dynamic_cast<SaveAsDialog*>(&dialog), nullptr);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(dialog.GetId(), 12200);
        EXPECT_EQ(dialog.GetTitle(), "Save Project As");
        EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        // The size asked for gives way to the size of the content, below which it cannot shrink.
        EXPECT_NE(dialog.GetSize(), wxSize(400, 300));
        EXPECT_EQ(dialog.GetClientSize(), dialog.GetSizer()->ComputeFittingClientSize(&dialog));
        EXPECT_EQ(dialog.GetMinClientSize(), dialog.GetClientSize());

        // The four fields show the project's texts, on the input colour.
        const int ids[] = {12201, 12202, 12203, 12204};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(ids[i]);
            wxTextCtrl* field = Field(dialog, ids[i]);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetValue(), before[i]);
            EXPECT_EQ(field->GetBackgroundColour(), kInputColour);
        }
        // Every text of the dialog, in its order, with the colon after each field's label.
        std::vector<wxString> texts;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                EXPECT_EQ(text->GetId(), wxID_STATIC) << text->GetLabel();
                texts.push_back(text->GetLabel());
            }
        EXPECT_EQ(texts, (std::vector<wxString>{"You are about to create a copy of your active project.",
                                                "Please adjust the project description:", "Project No.:",
                                                "Project title:", "Project subtitle:", "Remarks:"}));
        wxSizer* top = dialog.GetSizer();
        wxStaticBoxSizer* box = nullptr;
        for (wxSizerItem* item : top->GetChildren())
            if (item->IsSizer() && dynamic_cast<wxStaticBoxSizer*>(item->GetSizer()))
                box = static_cast<wxStaticBoxSizer*>(item->GetSizer());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Project description");
        EXPECT_TRUE(top->GetItem(box)->GetFlag() & wxEXPAND);

        // Every item of every sizer has a border of 3 pixels on all sides.
        EachItem(top, [](wxSizerItem& item) {
            EXPECT_EQ(item.GetBorder(), 3) << (item.IsWindow() ? item.GetWindow()->GetName() : "a sizer");
            EXPECT_EQ(item.GetFlag() & wxALL, wxALL);
        });
        // Labels stand right-aligned and centred beside their fields; the number keeps its default
        // width in a row of its own, title and subtitle take the column's width.
        wxTextCtrl* number = Field(dialog, 12201);
        wxTextCtrl* title = Field(dialog, 12202);
        wxTextCtrl* subtitle = Field(dialog, 12203);
        wxTextCtrl* remarks = Field(dialog, 12204);
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().StartsWith("Project ")) {
                const int flags = top->GetItem(text, true)->GetFlag();
                EXPECT_TRUE((flags & wxALIGN_RIGHT) && (flags & wxALIGN_CENTER_VERTICAL)) << text->GetLabel();
            }
        wxSizer* numberRow = number->GetContainingSizer();
        ASSERT_NE(numberRow, nullptr);
        EXPECT_EQ(numberRow->GetItemCount(), 1u);
        EXPECT_EQ(numberRow->GetItem(number)->GetProportion(), 0);
        EXPECT_EQ(number->GetSize().x, number->GetBestSize().x);
        EXPECT_NE(numberRow, title->GetContainingSizer());
        EXPECT_TRUE(title->GetContainingSizer()->GetItem(title)->GetFlag() & wxEXPAND);
        EXPECT_TRUE(subtitle->GetContainingSizer()->GetItem(subtitle)->GetFlag() & wxEXPAND);
        EXPECT_GT(title->GetSize().x, number->GetSize().x);
        // The remarks: several lines, 450 by 60 at least, across the whole box.
        EXPECT_TRUE(remarks->IsMultiLine());
        EXPECT_EQ(remarks->GetMinSize(), wxSize(450, 60));
        wxSizer* remarksRow = remarks->GetContainingSizer();
        EXPECT_EQ(remarksRow->GetItem(remarks)->GetProportion(), 1);
        EXPECT_TRUE(box->GetItem(remarksRow)->GetFlag() & wxEXPAND);
        // OK and Cancel, centred below.
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->GetLabel(), "OK");
        EXPECT_EQ(cancel->GetLabel(), "Cancel");
        EXPECT_EQ(ok->GetContainingSizer(), cancel->GetContainingSizer());
        EXPECT_TRUE(top->GetItem(ok->GetContainingSizer())->GetFlag() & wxALIGN_CENTER_HORIZONTAL);

        EXPECT_TRUE(Screenshot(&dialog, "save-as-dialog"));
    };
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        inspect(dialog);
        return int(wxID_CANCEL);
    });
    pagetest::Command(Window(), 5004);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Description(), before);
}

// What the user types, which button they press, and what the project holds afterwards: a blank
// number is refused and the dialog stays open with everything typed; only trailing blanks are cut
// from the number; title, subtitle and remarks may be empty; Cancel takes nothing over.
TEST_F(SaveAsDialogScenario, TakesANonBlankNumberAndOnlyOnOk)
{
    NewProject("RO", "Save as cases");
    ASSERT_NE(Window(), nullptr);
    struct Case {
        const char* what;
        std::vector<wxString> typed; // number, title, subtitle, remarks
        int button;
        bool refused;
        std::vector<wxString> stored; // the project's description afterwards
    };
    const std::vector<wxString> set = {"N-1", "Set title", "Set subtitle", "Set remarks"};
    const Case cases[] = {
        {"a number of three blanks", {"   ", "T", "S", "R"}, wxID_OK, true, set},
        {"a number with a trailing blank", {"A-17 ", "T", "S", "R"}, wxID_OK, false, {"A-17", "T", "S", "R"}},
        {"a number with a leading blank", {" A-17", "T", "S", "R"}, wxID_OK, false, {" A-17", "T", "S", "R"}},
        {"empty title, subtitle and remarks", {"B-2", "", "", ""}, wxID_OK, false, {"B-2", "", "", ""}},
        {"cancelled", {"X-9", "Other", "Other too", "More"}, wxID_CANCEL, false, set},
    };
    const int ids[] = {12201, 12202, 12203, 12204};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Describe(set[0], set[1], set[2], set[3]);
        pagetest::Record().Clear();
        int opened = 0;
        pagetest::OnModalDialogs([&](wxDialog& shown) {
            ++opened;
            auto& dialog = dynamic_cast<SaveAsDialog&>(shown);
            for (std::size_t i = 0; i < 4; ++i)
                pagetest::Type(Field(dialog, ids[i]), c.typed[i]);
            pagetest::Click(dialog.FindWindow(c.button));
            const bool refusedHere =
                std::find(pagetest::Record().messages.begin(), pagetest::Record().messages.end(), kRefusal) != pagetest::Record().messages.end();
            EXPECT_EQ(refusedHere, c.refused);
            EXPECT_EQ(dialog.IsModal(), c.refused);
            if (c.refused) {
                // Still open, with everything the user typed.
                for (std::size_t i = 0; i < 4; ++i)
                    EXPECT_EQ(Field(dialog, ids[i])->GetValue(), c.typed[i]);
                pagetest::Click(dialog.FindWindow(wxID_CANCEL));
            }
            if (c.button == wxID_CANCEL) {
                EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
                EXPECT_EQ(dialog.GetProjectNo(), set[0]);
                EXPECT_EQ(dialog.GetProjectTitle(), set[1]);
                EXPECT_EQ(dialog.GetProjectSubtitle(), set[2]);
                EXPECT_EQ(dialog.GetProjectRemarks(), set[3]);
            }
            EXPECT_FALSE(dialog.IsModal());
            return int(wxID_CANCEL);
        });
        pagetest::Command(Window(), 5004);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(Description(), c.stored);
    }
}
