#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/valtext.h>

// The project window's component tree is made like any tree control of the toolkit: the
// validator and the window name given to it are the ones it carries, and without them it takes
// the toolkit's defaults.
TEST(ComponentTree, CarriesTheValidatorAndNameItIsMadeWith)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "components");
    const wxTextValidator validator(wxFILTER_DIGITS);
    auto* named = new MetaProjectTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(100, -1),
                                          wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS, validator, "componentTree");
    auto* plain = new MetaProjectTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(100, -1),
                                          wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS);
    EXPECT_EQ(named->GetName(), "componentTree");
    ASSERT_NE(named->GetValidator(), nullptr);
    EXPECT_NE(dynamic_cast<wxTextValidator*>(named->GetValidator()), nullptr);
    EXPECT_EQ(plain->GetName(), wxString(wxTreeCtrlNameStr));
    EXPECT_EQ(dynamic_cast<wxTextValidator*>(plain->GetValidator()), nullptr);
    frame->Destroy();
}
