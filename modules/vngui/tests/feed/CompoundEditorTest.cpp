/*
 * Drives the compound editor through real wxWidgets windows: the panel with its controller, the
 * element list, and the dialog around a modal run. An edit is made by reading the panel's Data,
 * changing the copy and setting it again; an event then tells the controller to take it into its
 * working copy, and only a save carries that on to the caller's compound. Posted events take
 * effect once feedtest::Pump() has run the queue, while those handed to ProcessEvent act before it
 * returns. The translations and the message box function are shared by the process, so the tests
 * that set them reset them at the end.
 */
#include "FeedTestSupport.h"

#include <vngui/feed/CompoundEditorDialog.h>

#include <guitest/RedApplicationIcon.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The editor's panel talks to its controller only through the three events it posts: update
// (after an edit), save and clear. Each is posted by the panel's own operation and reaches the
// controller when the queue runs.
TEST(CompoundEditor, EachPostedOperationReachesTheController)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
    Compound stored = feedtest::MakeCompound("Soda", "Na2CO3", 3, 2, 10.3);
    stored.id = 42;
    stored.category = "Base";
    auto* panel = new CompoundEditorPanel(frame);
    // Save writes through this pointer, so its effect shows in stored itself, and stored has to
    // outlive the controller.
    CompoundEditorPanelController controller(&stored, panel);

    // The cases are steps of one story on the same panel, controller and compound, so their order
    // matters: save has no edit of its own and writes what update took, and clear starts from the
    // saved state.
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        void (CompoundEditorPanel::*post)();
        std::function<void()> check;
    };
    const Case cases[] = {
        {"update: the edited record is taken and recomputed, Save becomes possible",
         [&] {
             // A copy: changing d leaves the panel alone until SetData, and the controller learns
             // of it through the posted event.
             CompoundEditorPanel::Data d = panel->GetData();
             d.formula = "CaCO3";
             d.pKa = 4.0;
             panel->SetData(d);
         },
         &CompoundEditorPanel::PostUICallbackUpdateEvent,
         [&] {
             EXPECT_FALSE(controller.IsSaved());
             EXPECT_EQ(controller.GetWorkingCopy().formula, "CaCO3");
             // Recomputed from the new formula: 40.078 + 12.011 + 47.997 = 100.086, one Ca, one C
             // and three O.
             EXPECT_NEAR(controller.GetWorkingCopy().molarWeight, 40.078 + 12.011 + 3 * 15.999, 1e-9);
             // pKb is derived as 14 - pKa, so the pKa of 4.0 set above gives 10.0.
             EXPECT_NEAR(panel->GetData().pKb, 10.0, 1e-12);
             EXPECT_EQ(panel->GetData().elements.size(), 3u);
             EXPECT_TRUE(panel->FindWindow(CompoundEditorPanel::ID_SAVE)->IsEnabled());
             EXPECT_EQ(stored.formula, "Na2CO3") << "nothing is written back before Save";
         }},
        {"save: the working copy is written into the caller's compound, which keeps its row id",
         [] {}, &CompoundEditorPanel::PostUICallbackSaveEvent,
         [&] {
             EXPECT_TRUE(controller.IsSaved());
             EXPECT_EQ(stored.id, 42);
             EXPECT_EQ(stored.formula, "CaCO3");
             EXPECT_DOUBLE_EQ(stored.pKa, 4.0);
             EXPECT_FALSE(panel->FindWindow(CompoundEditorPanel::ID_SAVE)->IsEnabled());
         }},
        {"clear: the working copy is emptied but for its category, Save stays disabled",
         [] {}, &CompoundEditorPanel::PostUICallbackClearEvent,
         [&] {
             // An emptied editor counts as saved, which is why closing the dialog after a clear
             // asks nothing.
             EXPECT_TRUE(controller.IsSaved());
             EXPECT_TRUE(panel->GetData().name.empty());
             EXPECT_TRUE(panel->GetData().formula.empty());
             EXPECT_EQ(panel->GetData().valency, 0);
             EXPECT_EQ(panel->GetData().category, "Base");
             EXPECT_TRUE(panel->GetData().elements.empty());
             EXPECT_FALSE(panel->FindWindow(CompoundEditorPanel::ID_SAVE)->IsEnabled());
             EXPECT_EQ(stored.name, "Soda") << "clearing the editor leaves the stored compound";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.edit();
        (panel->*c.post)();
        // Runs the queue so that the controller handles the posted event; checked earlier, the
        // state would still be that of the step before.
        feedtest::Pump();
        c.check();
    }
    // A top-level window is deleted later, from the event loop, and takes its children with it;
    // the Pump after it gives the loop that chance.
    frame->Destroy();
    feedtest::Pump();
}

TEST(CompoundEditor, CreateMainSizerGivesThePanelANewVerticalSizer)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new CompoundEditorPanel(frame);
    const wxSizer* built = panel->GetSizer();
    // The constructor has already installed a sizer, so the call below has to replace one.
    // Afterwards built is used for its address alone, as replacing a window's sizer normally
    // deletes the old one.
    ASSERT_NE(built, nullptr);
    panel->CreateMainSizer();
    auto* made = dynamic_cast<wxBoxSizer*>(panel->GetSizer());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(static_cast<const wxSizer*>(made), built);
    EXPECT_EQ(made->GetOrientation(), wxVERTICAL);
    EXPECT_TRUE(made->IsEmpty());
    frame->Destroy();
    feedtest::Pump();
}

// Every field of the editor is a text control of the toolkit's own size, standing under its
// label: neither given a width of its own nor stretched to the width of a longer label.
TEST(CompoundEditor, FieldsHaveTheToolkitsOwnSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(1200, 600));
    auto* panel = new CompoundEditorPanel(frame);
    // The frame is not shown here, so the layout is run by hand: first the frame, which sizes the
    // panel, then the panel, which places its fields.
    frame->Layout();
    panel->Layout();
    int fields = 0;
    // An id in the range that belongs to no text control gives a null cast and is passed over. The
    // count after the loop keeps the test from passing when no field was found.
    for (int id = CompoundEditorPanel::ID_NAME; id <= CompoundEditorPanel::ID_CATEGORY; ++id)
        if (auto* field = dynamic_cast<wxTextCtrl*>(panel->FindWindow(id)))
        {
            SCOPED_TRACE(id);
            ++fields;
            EXPECT_EQ(field->GetSize().x, field->GetBestSize().x);
        }
    EXPECT_EQ(fields, 12);
    frame->Destroy();
    feedtest::Pump();
}

// The element list shows each element's symbol as it is in every language: a symbol is no word
// ("No", nobelium, is not the German "Nein"). The element's name is shown translated.
TEST(CompoundEditor, TheElementListShowsTheSymbolsAsTheyAreInEveryLanguage)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* translations = new wxTranslations;
    // Set takes ownership of the object; Set(nullptr) at the end deletes it and returns the later
    // tests to untranslated texts.
    wxTranslations::Set(translations);
    translations->SetLanguage("de");
    translations->AddCatalog("zuvuvuz");
    // Without this the symbol check would prove nothing: with no catalog loaded, "No" would stay
    // "No" even if the list did translate it.
    ASSERT_EQ(wxGetTranslation("No"), "Nein") << "German is loaded";

    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* list = new CompoundElementListCtrl(frame, wxID_ANY);
    // Sodium is the one name expected to change. A text for which the catalog holds nothing else
    // comes back from the lookup as it went in.
    const struct
    {
        const char* symbol;
        const char* name;
        const char* shownName;
    } elements[] = {{"No", "Nobelium", "Nobelium"}, {"Na", "Sodium", "Natrium"}, {"Cl", "Chlorine", "Chlorine"}};
    std::vector<Compound::CompoundElement> rows;
    for (const auto& e : elements)
    {
        Compound::CompoundElement element;
        element.element = e.symbol;
        element.name = e.name;
        element.count = 1;
        rows.push_back(element);
    }
    ASSERT_EQ(list->InsertRows(rows), 3);
    for (long row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(elements[row].symbol);
        EXPECT_EQ(list->GetItemText(row, 0), wxString(elements[row].symbol));
        EXPECT_EQ(list->GetItemText(row, 1), wxString::FromUTF8(elements[row].shownName));
    }
    frame->Destroy();
    feedtest::Pump();
    wxTranslations::Set(nullptr);
}

// The dialog shows the application's window icon, as the main window and the project windows do.
TEST(CompoundEditor, DialogShowsTheApplicationIcon)
{
    const guitest::RedApplicationIcon red;
    Compound compound = feedtest::MakeCompound("Soda", "Na2CO3", 3, 2, 10.3);
    auto* dialog = new CompoundEditorDialog(compound, nullptr, wxID_ANY, "Compound editor");
    EXPECT_TRUE(guitest::ShowsRedApplicationIcon(dialog)) << "the dialog does not show the application's icon";
    dialog->Destroy();
}


// The dialog around one modal run: closing asks only while an edit is unsaved (No keeps the dialog
// open, Yes closes it without writing), the panel's Save ends it with wxID_SAVE and the edited
// compound, and Clear counts as saved. The second run of the same dialog follows a save.
TEST(CompoundEditor, DialogClosesFreelyOnlyWhenNothingIsUnsaved)
{
    struct Case
    {
        const char* what;
        bool edit;
        bool clear;
        std::vector<int> answers; // one per question, in order; each a close attempt
        bool save;
        // What ShowModal must return: wxID_SAVE after a save, wxID_CANCEL after a close.
        int result;
        int questions;
        const char* storedFormula;
    };
    const Case cases[] = {
        {"closed without an edit: no question, the close result, compound unchanged", false, false, {}, false,
         wxID_CANCEL, 0, "Na2CO3"},
        {"edited, No keeps it open, then Yes closes it without writing", true, false, {wxNO, wxYES}, false,
         wxID_CANCEL, 2, "Na2CO3"},
        {"edited and saved: wxID_SAVE with the edited compound", true, false, {}, true, wxID_SAVE, 0, "CaCO3"},
        {"edited then cleared: closing asks nothing", true, true, {}, false, wxID_CANCEL, 0, "Na2CO3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Compound compound = feedtest::MakeCompound("Soda", "Na2CO3", 3, 2, 10.3);
        CompoundEditorDialog dialog(compound, nullptr, wxID_ANY, "Compound editor");
        // A copy that the message box function uses up from the front; the close loop below counts
        // with c.answers, which keeps its size.
        std::vector<int> answers = c.answers;
        int questions = 0;
        // The function captures locals of this pass by reference, so the previous one is put back
        // before the pass ends.
        const auto previous = gui_utils::SetMessageBoxFunction(
            [&](const wxString& message, const wxString& caption, long style, wxWindow* parent) {
                ++questions;
                EXPECT_EQ(message, "There are unsaved changes. Do you really want to close?");
                EXPECT_EQ(caption, "Close editor");
                EXPECT_EQ(style, wxYES_NO | wxICON_INFORMATION);
                EXPECT_EQ(parent, &dialog);
                // An unexpected question is answered Yes, so that the dialog still closes; the
                // count of questions then reports it.
                if (answers.empty())
                    return wxYES;
                const int answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            });
        CompoundEditorPanel* panel = dialog.GetEditorPanel();
        ASSERT_NE(panel, nullptr);
        // Queued before ShowModal, which blocks until the dialog ends, so this runs inside the
        // modal loop.
        dialog.CallAfter([&] {
            if (c.edit)
            {
                CompoundEditorPanel::Data d = panel->GetData();
                d.formula = "CaCO3";
                panel->SetData(d);
                wxCommandEvent update(vtCOMPOUNDEDITORUPDATE_EVENT, 0);
                panel->GetEventHandler()->ProcessEvent(update);
            }
            if (c.clear)
            {
                wxCommandEvent clear(vtCOMPOUNDEDITORCLEAR_EVENT, 0);
                panel->GetEventHandler()->ProcessEvent(clear);
            }
            if (c.save)
            {
                wxCommandEvent click(wxEVT_BUTTON, CompoundEditorPanel::ID_SAVE);
                panel->FindWindow(CompoundEditorPanel::ID_SAVE)->GetEventHandler()->ProcessEvent(click);
                return; // the posted save ends the dialog
            }
            // One attempt per answer, and one when no question is expected. With {wxNO, wxYES},
            // attempt 0 must leave the dialog modal and attempt 1, the last, must end it.
            for (std::size_t attempt = 0; attempt < std::max<std::size_t>(1, c.answers.size()); ++attempt)
            {
                const bool last = attempt + 1 >= c.answers.size();
                dialog.Close();
                EXPECT_EQ(dialog.IsModal(), !last) << "after close attempt " << attempt + 1;
            }
            // Keeps a failed close from blocking the test for good; -1 is a result that no case
            // expects.
            if (dialog.IsModal())
                dialog.EndModal(-1);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(compound.formula, c.storedFormula);
        if (c.save)
        {
            // Saved: the next run starts saved, and an edit makes closing ask again.
            questions = 0;
            // The message box function still refers to these two variables, so resetting them
            // prepares it for the second run.
            answers = {wxYES};
            dialog.CallAfter([&] {
                // Nothing was edited since the save, so this asks nothing. Ending the modal run
                // does not break off this function: the edit and the second Close still follow,
                // and that Close accounts for the one question.
                dialog.Close();
                EXPECT_EQ(questions, 0);
                CompoundEditorPanel::Data d = panel->GetData();
                d.formula = "Na2CO3";
                panel->SetData(d);
                wxCommandEvent update(vtCOMPOUNDEDITORUPDATE_EVENT, 0);
                panel->GetEventHandler()->ProcessEvent(update);
                dialog.Close();
                if (dialog.IsModal())
                    dialog.EndModal(-1);
            });
            dialog.ShowModal();
            EXPECT_EQ(questions, 1);
            // Still the formula of the first run's save: the later edit was closed with Yes and so
            // not written.
            EXPECT_EQ(compound.formula, "CaCO3");
        }
        gui_utils::SetMessageBoxFunction(previous);
        feedtest::Pump();
    }
}

} // namespace
