#include "PanelTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/panels/PageSelectionDialog.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <guitest/TestCatalogue.h>

#include <wx/checkbox.h>

using namespace paneltest;

namespace {

TEST_F(FrameTest, RegenerationTypeShowsAndStoresTheMode)
{
    DetailData type("step", "reg.type", "string", "");
    type.SetValue(wxString("serial2"));
    DetailData neutral("step", "neutral", "bool", "");
    neutral.SetValue(false);
    auto* control = new MBRegenerationType(&neutral, &type, frame);
    int changes = 0;
    control->Bind(vtCHANGE_EVENT, [&](wxCommandEvent&) { ++changes; });
    auto radio = [&](int id) { return dynamic_cast<wxRadioButton*>(control->FindWindow(id)); };
    ASSERT_NE(radio(MBRegenerationType::ID_PARALLEL), nullptr);
    EXPECT_FALSE(radio(MBRegenerationType::ID_PARALLEL)->GetValue());
    EXPECT_TRUE(radio(MBRegenerationType::ID_SERIAL_CAUSTIC_FIRST)->GetValue());

    wxCommandEvent click(wxEVT_RADIOBUTTON, MBRegenerationType::ID_SERIAL_ACID_FIRST);
    radio(MBRegenerationType::ID_SERIAL_ACID_FIRST)->GetEventHandler()->ProcessEvent(click);
    Pump();
    EXPECT_EQ(type.GetStringValue(), "serial1");
    EXPECT_EQ(changes, 1);

    // The check box starts ticked whatever the detail holds; clearing it stores false.
    auto* box = dynamic_cast<wxCheckBox*>(control->FindWindow(MBRegenerationType::ID_NEUTRALIZATION));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetValue());
    neutral.SetValue(true);
    wxCommandEvent untick(wxEVT_CHECKBOX, MBRegenerationType::ID_NEUTRALIZATION);
    untick.SetInt(0);
    box->GetEventHandler()->ProcessEvent(untick);
    EXPECT_FALSE(neutral.GetBoolValue());

    // An unknown mode is left alone until the user picks one (the toolkit may still show a
    // button of the group as checked).
    DetailData other("step", "reg.type", "string", "");
    other.SetValue(wxString("PARALLEL"));
    new MBRegenerationType(&neutral, &other, frame);
    EXPECT_EQ(other.GetStringValue(), "PARALLEL");
}

TEST_F(FrameTest, PageSelectionFollowsStatusAndReportChoice)
{
    auto* dialog = new PageSelectionDialog({{"TS", 5}, {"TT", 1}}, frame, 11100, "Print");
    ASSERT_EQ(dialog->GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(dialog->GetNotebook()->GetPageText(0), "Test plant");
    auto* ts = dynamic_cast<SelectionPanel*>(dialog->GetPanels()[0]);
    ASSERT_NE(ts, nullptr);
    ASSERT_EQ(ts->GetEntries().size(), 2u);
    PageSelectionPanel* full = ts->GetEntries()[0].pages;
    auto box = [](wxWindow* panel, int i) {
        return dynamic_cast<wxCheckBox*>(panel->FindWindow(PageSelectionPanel::ID_FIRST_PAGE + i));
    };
    // Mandatory page: checked and fixed; page above the status: unchecked and disabled.
    EXPECT_TRUE(box(full, 0)->GetValue());
    EXPECT_FALSE(box(full, 0)->IsEnabled());
    EXPECT_TRUE(box(full, 1)->IsEnabled());
    EXPECT_FALSE(box(full, 2)->GetValue());
    EXPECT_FALSE(box(full, 2)->IsEnabled());
    EXPECT_TRUE(box(full, 3)->GetValue()) << "the disclaimer";
    EXPECT_FALSE(box(full, 3)->IsEnabled());

    // Unchecking a page clears its bit; "Deselect all" leaves the mandatory page; "Select all" restores.
    box(full, 1)->SetValue(false);
    wxCommandEvent untick(wxEVT_CHECKBOX, PageSelectionPanel::ID_FIRST_PAGE + 1);
    untick.SetInt(0);
    full->GetEventHandler()->ProcessEvent(untick);
    EXPECT_EQ(full->GetSelectedMask() & 2, 0);
    wxCommandEvent deselect(wxEVT_BUTTON, SelectionPanel::ID_DESELECT_ALL);
    ts->GetEventHandler()->ProcessEvent(deselect);
    EXPECT_TRUE(box(full, 0)->GetValue());
    wxCommandEvent select(wxEVT_BUTTON, SelectionPanel::ID_SELECT_ALL);
    ts->GetEventHandler()->ProcessEvent(select);
    EXPECT_TRUE(box(full, 1)->GetValue());
    EXPECT_EQ(full->GetSelectedMask() & 2, 2);

    auto reports = dialog->GetActiveReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].moduleType, "TS");
    EXPECT_EQ(reports[0].styleSheetFile, "ts_full.xsl");
    EXPECT_EQ(reports[0].pageList & 4, 4) << "an unreachable page keeps its bit in the initial mask";
    EXPECT_EQ(reports[1].styleSheetFile, "tt.xsl");

    // Choosing the second report disables the first report's pages.
    VtRadioButton* second = ts->GetEntries()[1].button;
    second->SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, second->GetId());
    choose.SetEventObject(second);
    second->GetEventHandler()->ProcessEvent(choose);
    EXPECT_FALSE(full->IsEnabled());
    EXPECT_FALSE(ts->GetEntries()[0].button->GetValue());
    reports = dialog->GetActiveReports();
    EXPECT_EQ(reports[0].styleSheetFile, "ts_short.xsl");
    dialog->Destroy();
}

// A report's button holds the report's name as the catalogue gives it and shows it translated:
// translated again in another language it reads in that language, not in the one it was made in.
TEST_F(FrameTest, PageSelectionReportButtonsShowTheCatalogueNameInTheLanguageOfTheMoment)
{
    guitest::UseTranslations({{"Full report", "Ausf\xC3\xBChrlicher Bericht"}});
    auto* dialog = new PageSelectionDialog({{"TS", 5}}, frame, 11100, "Print");
    auto* ts = dynamic_cast<SelectionPanel*>(dialog->GetPanels()[0]);
    ASSERT_NE(ts, nullptr);
    VtRadioButton* full = ts->GetEntries()[0].button;
    EXPECT_EQ(full->GetLabel(), wxString::FromUTF8("Ausf\xC3\xBChrlicher Bericht"));
    guitest::UseTranslations({});
    full->Localize(std::string());
    EXPECT_EQ(full->GetLabel(), "Full report");
    dialog->Destroy();
}

// "Select all" and "Deselect all" change the pages of the chosen report only.
TEST_F(FrameTest, PageSelectionButtonsChangeOnlyTheChosenReport)
{
    auto* dialog = new PageSelectionDialog({{"TS", 5}}, frame, 11100, "Print");
    auto* ts = dynamic_cast<SelectionPanel*>(dialog->GetPanels()[0]);
    ASSERT_NE(ts, nullptr);
    ASSERT_EQ(ts->GetEntries().size(), 2u);
    PageSelectionPanel* full = ts->GetEntries()[0].pages;
    PageSelectionPanel* shortReport = ts->GetEntries()[1].pages;
    auto box = [](wxWindow* panel, int i) {
        return dynamic_cast<wxCheckBox*>(panel->FindWindow(PageSelectionPanel::ID_FIRST_PAGE + i));
    };
    VtRadioButton* second = ts->GetEntries()[1].button;
    second->SetValue(true);
    wxCommandEvent choose(wxEVT_RADIOBUTTON, second->GetId());
    choose.SetEventObject(second);
    second->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(box(shortReport, 0)->IsEnabled());

    wxCommandEvent deselect(wxEVT_BUTTON, SelectionPanel::ID_DESELECT_ALL);
    ts->GetEventHandler()->ProcessEvent(deselect);
    EXPECT_FALSE(box(shortReport, 0)->GetValue());
    EXPECT_EQ(shortReport->GetSelectedMask() & 8, 0);
    EXPECT_TRUE(box(full, 1)->GetValue()) << "the report not chosen keeps its pages";
    EXPECT_EQ(full->GetSelectedMask() & 2, 2);
    EXPECT_EQ(dialog->GetActiveReports()[0].pageList & 8, 0);

    wxCommandEvent select(wxEVT_BUTTON, SelectionPanel::ID_SELECT_ALL);
    ts->GetEventHandler()->ProcessEvent(select);
    EXPECT_TRUE(box(shortReport, 0)->GetValue());
    EXPECT_EQ(dialog->GetActiveReports()[0].pageList & 8, 8);
    dialog->Destroy();
}

// "Print to PDF" ends the shown dialog with OK, "Cancel" with Cancel.
TEST_F(FrameTest, PageSelectionButtonsEndTheDialog)
{
    const struct {
        int button;
        int code;
    } cases[] = {{PageSelectionDialog::ID_PRINT, wxID_OK}, {wxID_CANCEL, wxID_CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PageSelectionDialog dialog({{"TS", 5}}, frame, 11100, "Print");
        dialog.CallAfter([&dialog, &c] {
            if (wxWindow* button = dialog.FindWindow(c.button)) {
                wxCommandEvent press(wxEVT_BUTTON, c.button);
                press.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(press);
            }
            // A button that does not end the dialog fails the case rather than leaving it open.
            if (dialog.IsModal())
                dialog.EndModal(-1);
        });
        EXPECT_EQ(dialog.ShowModal(), c.code);
    }
}

// The dialog's two buttons reach it through its own static event table, and through nothing bound
// at run time beside it (which would end the dialog twice or shadow the table).
class TableProbe : public PageSelectionDialog {
public:
    using PageSelectionDialog::PageSelectionDialog;
    std::vector<std::pair<int, int>> OwnTableEntries() const { return paneltest::OwnTableEntries(GetEventTable()); }
};

TEST_F(FrameTest, PageSelectionButtonsReachTheDialogThroughItsEventTable)
{
    auto* dialog = new TableProbe({{"TS", 5}}, frame, 11100, "Print");
    const std::vector<std::pair<int, int>> expected = {{wxEVT_BUTTON, PageSelectionDialog::ID_PRINT},
                                                       {wxEVT_BUTTON, wxID_CANCEL}};
    EXPECT_EQ(dialog->OwnTableEntries(), expected);
    for (const auto& [type, id] : expected)
        EXPECT_FALSE(BoundAtRunTime(*dialog, type, id)) << id;
    dialog->Destroy();
}

TEST_F(FrameTest, PageSelectionWithoutModules)
{
    auto* dialog = new PageSelectionDialog({}, frame, 11100, "Print");
    EXPECT_EQ(dialog->GetNotebook()->GetPageCount(), 0u);
    EXPECT_TRUE(dialog->GetActiveReports().empty());
    dialog->Destroy();
}

} // namespace
