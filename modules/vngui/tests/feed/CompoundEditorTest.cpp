#include "FeedTestSupport.h"

#include <vngui/feed/CompoundEditorDialog.h>

#include <guitest/RedApplicationIcon.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    CompoundEditorPanelController controller(&stored, panel);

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
             CompoundEditorPanel::Data d = panel->GetData();
             d.formula = "CaCO3";
             d.pKa = 4.0;
             panel->SetData(d);
         },
         &CompoundEditorPanel::PostUICallbackUpdateEvent,
         [&] {
             EXPECT_FALSE(controller.IsSaved());
             EXPECT_EQ(controller.GetWorkingCopy().formula, "CaCO3");
             EXPECT_NEAR(controller.GetWorkingCopy().molarWeight, 40.078 + 12.011 + 3 * 15.999, 1e-9);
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
        feedtest::Pump();
        c.check();
    }
    frame->Destroy();
    feedtest::Pump();
}

TEST(CompoundEditor, CreateMainSizerGivesThePanelANewVerticalSizer)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new CompoundEditorPanel(frame);
    const wxSizer* built = panel->GetSizer();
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
    frame->Layout();
    panel->Layout();
    int fields = 0;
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

// The dialog shows the application's window icon, as the main window and the project windows do.
TEST(CompoundEditor, DialogShowsTheApplicationIcon)
{
    const guitest::RedApplicationIcon red;
    Compound compound = feedtest::MakeCompound("Soda", "Na2CO3", 3, 2, 10.3);
    auto* dialog = new CompoundEditorDialog(compound, nullptr, wxID_ANY, "Compound editor");
    EXPECT_TRUE(guitest::ShowsRedApplicationIcon(dialog)) << "the dialog does not show the application's icon";
    dialog->Destroy();
}

} // namespace
