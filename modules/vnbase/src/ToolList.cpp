/*
 * Shows a folder tree beside the list of tools in the active folder, and lets the user edit
 * folders and drag tools out. The tree reports a change of folder through a button event whose
 * integer is the folder id; it is stored in m_activeFolder, from which RefreshToolList reloads the
 * list and the path field. Folder edits are passed on to the tree control. A drag carries the
 * selected tool ids as text, and the list is reloaded once it ends.
 */
#include <vnbase/ToolList.h>

#include <vnbase/FolderTreeCtrl.h>
#include <vnbase/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/dnd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

namespace
{
// Entries that come from the installation's tools-and-documents package.
constexpr const char* kPackageToolType = "KVS";

wxBitmap Art(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(16, 16));
}
} // namespace

ToolListView::ToolListView(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN)
{
    InsertColumn(0, _("Title"), wxLIST_FORMAT_LEFT, 260);
    InsertColumn(1, _("File"), wxLIST_FORMAT_LEFT, 220);
}

// Fills the rows and the parallel arrays m_ids and m_types in one pass. Entry i of both arrays
// describes the same tool, so they must be cleared and extended together.
void ToolListView::LoadTools(int folderId)
{
    DeleteAllItems();
    m_ids.clear();
    m_types.clear();
    for (const auto& tool : ProjectDatabase::GetToolsInFolder(folderId))
    {
        const long row = InsertItem(GetItemCount(), wxString::FromUTF8(tool.title));
        SetItem(row, 1, wxString::FromUTF8(tool.filename));
        // Taken before the push_back below, the size is the index this tool is about to get: 0 for
        // the first row, 1 for the second.
        SetItemData(row, static_cast<long>(m_ids.size()));
        m_ids.push_back(tool.tid);
        m_types.push_back(tool.tooltype);
    }
}

// Sorts the selected tools into two arrays by tool type and returns how many there are in total.
// Earlier contents of both arrays are discarded, so nothing selected gives two empty arrays and 0.
int ToolListView::GetSelectedToolIds(wxArrayInt& userIds, wxArrayInt& packageIds) const
{
    userIds.clear();
    packageIds.clear();
    int count = 0;
    // GetNextItem searches after the given row, so -1 starts before the first one, and it returns
    // -1 when no selected row is left.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        const auto index = static_cast<size_t>(GetItemData(row));
        // Rows whose data lies outside the arrays are left out of the count as well.
        if (index >= m_ids.size())
            continue;
        (m_types[index] == kPackageToolType ? packageIds : userIds).Add(m_ids[index]);
        ++count;
    }
    return count;
}

// The id 10107 belongs to no button: it is the notification id handed to the folder tree in
// CreateControls, and the tree's message arrives as a button event.
wxBEGIN_EVENT_TABLE(ToolList, wxPanel) EVT_BUTTON(10107, ToolList::OnFolderChanged)
    EVT_BUTTON(10101, ToolList::OnFolderRemoveClick) EVT_BUTTON(10102, ToolList::OnFolderEditNameClick)
        EVT_BUTTON(10104, ToolList::OnFolderAddClick)
            EVT_LIST_BEGIN_DRAG(10108, ToolList::OnToolViewBeginDrag) wxEND_EVENT_TABLE()

                ToolList::ToolList(wxWindow* parent, const std::string& resourceFolder, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), m_resourceFolder(resourceFolder)
{
    CreateControls();
}

void ToolList::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(600, 100),
                                          wxSP_3DSASH | wxBORDER_NONE);
    splitter->SetMinimumPaneSize(200);
    sizer->Add(splitter, 1, wxEXPAND | wxTOP | wxLEFT, 3);

    auto* folderPanel = new wxPanel(splitter, wxID_ANY);
    auto* folderSizer = new wxBoxSizer(wxVERTICAL);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    // Creates a button on folderPanel whose id ties it to its handler in the event table. The
    // caller still has to add it to a sizer.
    auto button = [&](int buttonId, const wxArtID& art, const wxString& tip)
    {
        auto* b = new wxBitmapButton(folderPanel, buttonId, Art(art));
        b->SetToolTip(tip);
        return b;
    };
    folderRow->Add(button(10101, wxART_DELETE, _("Remove folder")));
    folderRow->Add(button(10102, wxART_EDIT, _("Edit folder name")));
    folderRow->AddSpacer(5);
    m_folderName = new wxTextCtrl(folderPanel, 10103, wxEmptyString);
    m_folderName->SetToolTip(_("Enter name for new subfolder"));
    m_folderName->SetBackgroundColour(wxColour(255, 248, 208));
    folderRow->Add(m_folderName, 1);
    folderRow->Add(button(10104, wxART_NEW_DIR, _("Add new subfolder")));
    folderSizer->Add(folderRow, 0, wxEXPAND);
    m_folderTree = new FolderTreeCtrl(folderPanel, 10106, wxDefaultSize, -1, "tools");
    m_folderTree->SetNotificationId(10107);
    folderSizer->Add(m_folderTree, 1, wxEXPAND);
    folderPanel->SetSizer(folderSizer);

    auto* toolPanel = new wxPanel(splitter, wxID_ANY);
    auto* toolSizer = new wxBoxSizer(wxVERTICAL);
    m_pathField =
        new wxTextCtrl(toolPanel, 10109, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pathField->SetToolTip(_("Path to current folder"));
    toolSizer->Add(m_pathField, 0, wxEXPAND);
    m_toolView = new ToolListView(toolPanel, 10108);
    toolSizer->Add(m_toolView, 1, wxEXPAND);
    toolPanel->SetSizer(toolSizer);

    splitter->SplitVertically(folderPanel, toolPanel, 200);
    // The folder id is read back after loading, so that the list and the path follow the folder
    // the tree reports as active, even if it is not the one asked for.
    m_folderTree->LoadFolderTree(m_activeFolder);
    m_activeFolder = m_folderTree->GetActiveFolderId();
    RefreshToolList();
}

// Runs the work at once and shows a std::exception as a message box instead of letting it escape
// from the event handler. As the call is synchronous, the handlers' lambdas may capture locals and
// the event by reference.
void ToolList::Guard(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Error"), wxOK | wxICON_ERROR, this);
    }
}

void ToolList::RefreshToolList()
{
    // Both controls are filled from m_activeFolder, so it has to be set before this method is
    // called.
    m_toolView->LoadTools(m_activeFolder);
    m_pathField->ChangeValue(m_folderTree->GetFolderPath(m_activeFolder));
}

void ToolList::Localize()
{
    m_folderTree->UpdateRootItemText();
    wxListItem column;
    // With the text mask alone, SetColumn changes the heading and leaves width and alignment as
    // they are.
    column.SetMask(wxLIST_MASK_TEXT);
    column.SetText(_("Title"));
    m_toolView->SetColumn(0, column);
    column.SetText(_("File"));
    m_toolView->SetColumn(1, column);
    m_folderName->SetToolTip(_("Enter name for new subfolder"));
    m_pathField->SetToolTip(_("Path to current folder"));
}

void ToolList::OnFolderChanged(wxCommandEvent& event)
{
    Guard(
        [&]
        {
            // The event's integer is the id of the folder now active in the tree.
            m_activeFolder = event.GetInt();
            RefreshToolList();
        });
}

void ToolList::OnFolderAddClick(wxCommandEvent&)
{
    Guard(
        [&]
        {
            wxString name = m_folderName->GetValue();
            // Only trailing blanks are cut; leading ones stay part of the name.
            name.Trim(true);
            // The field is emptied only when AddSubfolder reports success, so otherwise the typed
            // name stays for another try.
            if (m_folderTree->AddSubfolder(name))
                m_folderName->ChangeValue(wxString());
        });
}

void ToolList::OnFolderEditNameClick(wxCommandEvent&)
{
    Guard([&] { m_folderTree->EditSelectedFolderName(); });
}

void ToolList::OnFolderRemoveClick(wxCommandEvent&)
{
    Guard([&] { m_folderTree->RemoveSelectedFolder(); });
}

// Writes the source folder, the two id counts and then the ids, user tools first. Folder 7 with
// user tools 11 and 12 and package tool 40 gives "tools.source=7:2:1:11:12:40". The counts let a
// reader tell where the first group ends, so their order must match that of the loops.
wxString ToolList::BuildDragText() const
{
    wxArrayInt first;
    wxArrayInt second;
    m_toolView->GetSelectedToolIds(first, second);
    wxString text = wxString::Format("tools.source=%d:%zu:%zu", m_activeFolder, first.size(), second.size());
    for (int id : first)
        text += wxString::Format(":%d", id);
    for (int id : second)
        text += wxString::Format(":%d", id);
    return text;
}

void ToolList::OnToolViewBeginDrag(wxListEvent&)
{
    Guard(
        [&]
        {
            wxArrayInt first;
            wxArrayInt second;
            // Without a selected tool no drag is started.
            if (m_toolView->GetSelectedToolIds(first, second) == 0)
                return;
            wxTextDataObject data(BuildDragText());
            wxDropSource source(data, this);
            // DoDragDrop returns only when the drag is over, so the data object and the source can
            // live on the stack.
            source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
            // The drop may have moved tools out of this folder. The result is not checked, so the
            // list is also reloaded after a cancelled drag.
            RefreshToolList();
        });
}
