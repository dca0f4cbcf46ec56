#pragma once
// What the main window's frame tests share: list and tile events as the user sends them, the
// module chooser that answers the new-type dialog, a new project window, typing, and the fixture.

#include "FrameFixture.h"

#include "NetTestSupport.h"
#include "UpdateSigning.h"

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <wx/radiobox.h>
#include <wx/utils.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vndb/MasterDatabase.h>
#include <vnnet/Network.h>
#include <vnbase/updates/CheckUpdates.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ProjectFactory.h>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <map>
#include <set>
#include <wx/listctrl.h>
#include <wx/toolbar.h>

namespace frames {

using namespace frametest;

// The list event the control sends for item `index` (selection, or activation by double click
// or Enter): the item's index and the data stored with the item.
inline void SendListEvent(wxListCtrl* list, wxEventType type, long index)
{
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = index;
    event.m_item.m_itemId = index;
    event.m_item.m_data = list->GetItemData(index);
    list->GetEventHandler()->ProcessEvent(event);
}

inline long FindListed(AskNewTypeDialog& dialog, const wxString& type)
{
    const std::vector<wxString> listed = dialog.GetListedTypes();
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == type)
            return static_cast<long>(i);
    return -1;
}

// How the user confirms the choice in the dialog: with OK, or after a double click on the item
// first (which only selects; OK is what confirms).
enum class Confirm { OkButton, DoubleClickThenOk };

// Answers the next module choice: shows the real dialog modally and, from inside its modal
// loop, picks the type the way the user would. Records what the dialog offered.
struct ModuleChooser {
    wxString type;
    Confirm confirm = Confirm::OkButton;
    std::vector<wxString> offered;
    wxString shotName;
    wxSize size;
    int operator()(wxDialog& d)
    {
        auto* dialog = dynamic_cast<AskNewTypeDialog*>(&d);
        if (!dialog)
            return d.ShowModal();
        offered = dialog->GetListedTypes();
        size = dialog->GetSize();
        dialog->CallAfter([this, dialog] {
            if (!shotName.empty())
                FrameFixtureShot(dialog, shotName.utf8_string());
            wxListCtrl* list = dialog->GetList();
            const long index = FindListed(*dialog, type);
            if (index < 0) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            SendListEvent(list, wxEVT_LIST_ITEM_SELECTED, index);
            if (confirm == Confirm::DoubleClickThenOk) {
                SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, index);
                EXPECT_TRUE(dialog->IsModal()) << "a double click does not end the dialog";
            }
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
            // A confirmation that did not end the dialog leaves it to the test to notice.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return dialog->ShowModal();
    }
    static void FrameFixtureShot(wxWindow* w, const std::string& name);
};

class FrameTestAccess : public FrameFixture {
public:
    using FrameFixture::Pump;
    using FrameFixture::Shot;
};

inline void ModuleChooser::FrameFixtureShot(wxWindow* w, const std::string& name)
{
    FrameTestAccess::Shot(w, name);
}

// Double click on the diagram's tile at a place, as the mouse sends it.
inline void DoubleClickTile(ModuleCombineWidget* widget, ModuleImageContainer* tile)
{
    ASSERT_NE(tile, nullptr);
    const wxPoint inside = tile->GetOrigin() + wxSize(tile->GetImage().GetWidth() / 2, tile->GetImage().GetHeight() / 2);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(widget);
    const wxPoint scrolled = widget->CalcScrolledPosition(inside);
    click.m_x = scrolled.x;
    click.m_y = scrolled.y;
    widget->GetEventHandler()->ProcessEvent(click);
}

inline ProjectFrame* NewProjectWindow(ZuvuvuzMainFrame* frame)
{
    wxCommandEvent create(wxEVT_MENU, 10002);
    frame->GetEventHandler()->ProcessEvent(create);
    if (frame->GetProjectWindows().empty())
        return nullptr;
    return dynamic_cast<ProjectFrame*>(frame->GetProjectWindows().back());
}

// Types the text into the field as the keyboard does: the field changes and sends its event.
inline void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    field->SetInsertionPointEnd();
    field->MarkDirty();
    field->WriteText(text); // the field sends its text event as it does for keystrokes
}

} // namespace frames

class Frame : public frametest::FrameFixture {};
