// A two-pass design opened again from its file.

#include "ROPageScenarioFixture.h"

#include <wx/checkbox.h>

namespace {

using namespace pagetest;
using namespace rotest;

// The design page of a stored two-pass plant is built with pass 2's recirculation targets
// labelled after they were made: each box is laid out at the width its label needs, and the
// toolkit writes nothing about a check box squeezed below its least width.
TEST_F(RoPages, AReopenedTwoPassDesignLaysItsCheckBoxesOutWhole)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    StandardErrorCapture capture;
    ASSERT_TRUE(capture.Capturing());
    VtPanel* page = ChoosePage("Design");
    ASSERT_NE(page, nullptr);
    Idle();
    const std::string written = MessagesOf(capture.Take(), "reopened design");
    EXPECT_EQ(written.find("GtkCheckButton"), std::string::npos) << written;
    for (int id : {13350, 13351, 13352}) {
        auto* box = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), id));
        ASSERT_NE(box, nullptr) << id;
        // Measured anew for its label, not the empty one it was made with.
        wxCheckBox fresh(box->GetParent(), wxID_ANY, box->GetLabel());
        EXPECT_GE(box->GetBestSize().x, fresh.GetBestSize().x) << box->GetLabel();
    }
}

// An undo on the pass-2 page back to one pass lays the design notebook anew while the page is
// frozen: nothing may paint it before its pages have their sizes again.
TEST_F(RoPages, AnUndoBackToOnePassWritesNothingOnStandardError)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    Idle();
    StandardErrorCapture capture;
    ASSERT_TRUE(capture.Capturing());
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    const std::string written = MessagesOf(capture.Take(), "undo to one pass");
    EXPECT_TRUE(written.empty()) << written;
}

} // namespace
