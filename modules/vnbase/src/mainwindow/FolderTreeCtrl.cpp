/*
 * Shows the folders of projects or tools as a tree and keeps it in step with the project database.
 * LoadFolderTree builds the items, and each change of folder passes through Activate, which stores
 * the active folder and notifies the surrounding window with a button event. Adding, renaming,
 * moving and removing write to the database first and touch the tree only after that has
 * succeeded. The drop target takes references dragged in as text, decodes them and hands them back
 * to the tree's MoveReferences. The kind, "tools" or "projects", selects the database calls and
 * the root label.
 */
#include <vnbase/mainwindow/FolderTreeCtrl.h>

#include <algorithm>

#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wxcrt.h>

#include <deque>

namespace {
wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}
} // namespace

// Drop target ---------------------------------------------------------------------------------

ReferencesDropTarget::ReferencesDropTarget(FolderTreeCtrl* tree, const wxString& kind)
    : wxDropTarget(new wxTextDataObject), m_tree(tree), m_kind(kind)
{
}

// Moves the drop highlight from the former item to the new one; an invalid id just clears it. The
// item stored here is also the one DropText uses as its target, so clearing it makes a drop fail.
void ReferencesDropTarget::Highlight(const wxTreeItemId& item)
{
    if (m_highlighted.IsOk() && m_highlighted != item)
        m_tree->SetItemDropHighlight(m_highlighted, false);
    m_highlighted = item;
    if (item.IsOk()) {
        m_tree->EnsureVisible(item);
        m_tree->SetItemDropHighlight(item, true);
    }
}

wxDragResult ReferencesDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    // Each refusal clears the highlight as well, so that no folder from an earlier position is
    // left as the target.
    if (def == wxDragError || def == wxDragNone || def == wxDragCancel) {
        Highlight(wxTreeItemId());
        return def;
    }
    int flags = 0;
    const wxTreeItemId item = m_tree->HitTest(wxPoint(x, y), flags);
    if (!item.IsOk() || (flags & (wxTREE_HITTEST_ABOVE | wxTREE_HITTEST_BELOW | wxTREE_HITTEST_NOWHERE |
                                   wxTREE_HITTEST_TOLEFT | wxTREE_HITTEST_TORIGHT))) {
        Highlight(wxTreeItemId());
        return wxDragNone;
    }
    // The active folder is no valid target and shows the "no drop" cursor.
    if (FolderTreeCtrl::FolderIdOf(*m_tree, item) == m_tree->GetActiveFolderId()) {
        Highlight(wxTreeItemId());
        return wxDragNone;
    }
    m_tree->SetReferenceDragOver(true);
    Highlight(item);
    // Scrolling up by one line when the pointer is on the top item lets the user reach folders
    // above the visible part.
    if (item == m_tree->GetFirstVisibleItem()) {
        m_tree->ScrollLines(-1);
        m_tree->Refresh();
    }
    return def;
}

void ReferencesDropTarget::OnLeave()
{
    m_tree->SetReferenceDragOver(false);
    Highlight(wxTreeItemId());
}

wxDragResult ReferencesDropTarget::OnData(wxCoord, wxCoord, wxDragResult def)
{
    // GetData copies the dropped data into the data object; reading the text before that would not
    // give the dropped one.
    if (!GetData())
        return wxDragNone;
    m_copy = def == wxDragCopy;
    const wxString text = static_cast<wxTextDataObject*>(GetDataObject())->GetText();
    return DropText(text, m_copy) ? def : wxDragNone;
}

// Expects the kind, ".source=", the source folder, and then parts separated by colons. For
// projects these are the ids: "projects.source=3:7:8" takes 7 and 8 out of folder 3. For tools two
// counts come before the ids. Text with another prefix, a drop without a highlighted folder, or
// one onto the source folder itself returns false and changes nothing.
bool ReferencesDropTarget::DropText(const wxString& text, bool copy)
{
    bool ok = false;
    const wxString prefix = m_kind + ".source=";
    if (m_highlighted.IsOk() && text.StartsWith(prefix)) {
        const int target = FolderTreeCtrl::FolderIdOf(*m_tree, m_highlighted);
        long source = 0;
        // A source that is no number, such as the empty one in "projects.source=:7", counts as the
        // root folder.
        if (!text.AfterFirst('=').BeforeFirst(':').ToLong(&source))
            source = m_tree->GetRootFolderId();
        if (source != target) {
            // The '\0' switches off wxSplit's escape character, so a backslash is ordinary text.
            const wxArrayString parts = wxSplit(text.AfterFirst(':'), ':', '\0');
            if (m_kind == "tools") {
                long first = 0;
                long second = 0;
                if (parts.size() >= 2) {
                    parts[0].ToLong(&first);
                    parts[1].ToLong(&second);
                }
                std::vector<long> group1;
                std::vector<long> group2;
                // The ids start at index 2, and the first count says how many belong to group1.
                // With the parts 2, 1, 5, 6, 9 the indexes 2 and 3 give 1 and 2, both within the
                // count of 2, so 5 and 6 go to group1 and 9 to group2. A part that is no number is
                // skipped but still uses up its place.
                for (size_t i = 2; i < parts.size(); ++i) {
                    long id = 0;
                    if (!parts[i].ToLong(&id))
                        continue;
                    (static_cast<long>(i) - 1 <= first ? group1 : group2).push_back(id);
                }
                ok = true;
                bool handled = false;
                if (first > 0) {
                    ok = m_tree->MoveReferences(static_cast<int>(source), target, group1, copy);
                    handled = true;
                }
                // The second group is accepted only by a folder with an id above 0. From a source
                // below 0 it is copied even if a move was asked for.
                if (second > 0 && target > 0) {
                    ok = m_tree->MoveReferences(static_cast<int>(source), target, group2, source < 0 ? true : copy);
                    handled = true;
                }
                // With neither group applied, for example counts 0 and 1 on a target below 0, the
                // drop is reported as refused.
                if (!handled)
                    ok = false;
            } else {
                std::vector<long> ids;
                for (const wxString& part : parts) {
                    long id = 0;
                    if (part.ToLong(&id))
                        ids.push_back(id);
                }
                ok = m_tree->MoveReferences(static_cast<int>(source), target, ids, copy);
            }
        }
    }
    Highlight(wxTreeItemId());
    return ok;
}

// Tree -----------------------------------------------------------------------------------------

FolderTreeCtrl::FolderTreeCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, int rootFolderId,
                               const wxString& kind)
    : wxTreeCtrl(parent, id, wxDefaultPosition, size,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE | wxBORDER_SUNKEN),
      m_rootFolderId(rootFolderId), m_kind(kind)
{
    // The order fixes the image numbers used for the items: 0 normal, 1 selected, 2 expanded, 3
    // selected and expanded. AssignImageList hands the list over to the tree, which deletes it;
    // the drop target set below likewise belongs to the window.
    auto* images = new wxImageList(16, 16, true, 4);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_OTHER, wxSize(16, 16)));
    AssignImageList(images);
    SetDropTarget(new ReferencesDropTarget(this, kind));
    Bind(wxEVT_KEY_DOWN, &FolderTreeCtrl::OnKeyDown, this);
    Bind(wxEVT_MOTION, &FolderTreeCtrl::OnMouseMotion, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &FolderTreeCtrl::OnSelChanged, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &FolderTreeCtrl::OnBeginLabelEdit, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &FolderTreeCtrl::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &FolderTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &FolderTreeCtrl::OnEndDrag, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &FolderTreeCtrl::OnItemExpanded, this);
}

// Reads the folder id from the data attached to the item. An invalid item, or one without a
// FolderTreeItem, gives 0.
int FolderTreeCtrl::FolderIdOf(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    auto* data = dynamic_cast<FolderTreeItem*>(tree.GetItemData(item));
    return data ? data->folderId : 0;
}

wxString FolderTreeCtrl::RootLabel() const
{
    return m_kind == "tools" ? wxString(_("All tools")) : wxString(_("All projects"));
}

// The label is looked up again on each call, so it follows a change of the translation.
void FolderTreeCtrl::UpdateRootItemText()
{
    if (GetRootItem().IsOk())
        SetItemText(GetRootItem(), RootLabel());
}

// Sends a button event with the id m_notificationId and the folder id as its integer. ProcessEvent
// runs the handlers at once, so they are finished when this method returns.
void FolderTreeCtrl::Notify()
{
    wxCommandEvent event(wxEVT_BUTTON, m_notificationId);
    event.SetInt(m_activeFolderId);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

// The active folder and item are stored before Notify, because a handler may ask for them.
void FolderTreeCtrl::Activate(const wxTreeItemId& item)
{
    m_activeFolderId = FolderIdOf(*this, item);
    m_activeItem = item;
    SortChildren(item);
    Notify();
}

void FolderTreeCtrl::LoadFolderTree(int selectFolderId)
{
    // The selections made while the tree is built are no folder changes; the folder the load
    // leaves selected becomes the active one once, when the tree stands, as any selected one.
    m_loading = true;
    bool selected = false;
    try {
        if (!GetRootItem().IsOk()) {
            const wxTreeItemId root = AddRoot(RootLabel(), 0, 1, new FolderTreeItem(m_rootFolderId, m_rootFolderId, "/"));
            SetItemImage(root, 2, wxTreeItemIcon_Expanded);
            SetItemImage(root, 3, wxTreeItemIcon_SelectedExpanded);
        }
        // Each entry links a parent folder (ancestor) to a child (descendant). The queue holds the
        // folders whose children are still to be added, starting with the root.
        std::vector<DBObjects::FolderTreeEntry> links = ProjectDatabase::GetFolderTreeEntries(m_rootFolderId);
        // The root item is the fallback: if selectFolderId is not among the entries, the root gets
        // selected, and Activate then replaces this id with the root's own.
        m_activeFolderId = selectFolderId;
        m_activeItem = GetRootItem();
        std::deque<std::pair<int, wxTreeItemId>> queue{{m_rootFolderId, GetRootItem()}};
        while (!queue.empty()) {
            const auto [folder, item] = queue.front();
            // Takes one child link of the front folder per pass and drops the folder once none is
            // left. With the links 1-2, 1-3 and 2-4 under root 1, the items 2 and 3 are added
            // first, then 4 below 2. As each pass removes a link or a queue entry, the loop ends.
            auto link = std::find_if(links.begin(), links.end(),
                                     [folder = folder](const auto& l) { return l.ancestor == folder; });
            if (link == links.end()) {
                queue.pop_front();
                continue;
            }
            const wxTreeItemId child =
                AppendItem(item, Utf8(link->fname), 0, 1, new FolderTreeItem(link->descendant, folder, Utf8(link->fname)));
            queue.emplace_back(link->descendant, child);
            if (link->descendant == selectFolderId)
                m_activeItem = child;
            // Must come last in the pass, since link is no longer valid after the erase.
            links.erase(link);
        }
        // Just the top level is sorted here; OnItemExpanded sorts deeper levels when they are
        // opened.
        SortChildren(GetRootItem());
        Expand(GetRootItem());
        EnsureVisible(m_activeItem);
        // The selection event raised here is ignored by OnSelChanged because m_loading is set, so
        // the one notification comes from Activate below.
        SelectItem(m_activeItem);
        selected = true;
    } catch (...) {
        wxLogError("%s", _("Couldn't load folder structure."));
    }
    m_loading = false;
    if (selected)
        Activate(m_activeItem);
}

// Creates the folder below the selected one. The item is appended only after the row has been
// stored and read back, so a failure leaves the tree as it was.
bool FolderTreeCtrl::AddSubfolder(const wxString& name)
{
    if (name.empty()) {
        wxLogError("%s", _("Please enter a non-empty name for the new folder."));
        return false;
    }
    const wxTreeItemId selected = GetSelection();
    if (!selected.IsOk()) {
        wxLogError("%s", wxString(_("Adding a new subfolder failed.")) + "\n" + _("No folder selected.") + "\n" +
                             _("Please select a folder."));
        return false;
    }
    const int parent = FolderIdOf(*this, selected);
    int id = 0;
    try {
        if (m_rootFolderId < 0) {
            // Tool folders have negative ids: the next one is below the lowest of them.
            id = m_rootFolderId;
            for (const auto& e : ProjectDatabase::GetFolderTreeEntries(m_rootFolderId))
                id = std::min({id, e.ancestor, e.descendant});
            --id;
        } else {
            id = ProjectDatabase::GetNextFolderId();
        }
        ProjectDatabase::InsertFolder(id, name.utf8_string(), parent);
        // The database skips a clashing row silently: make sure the folder really is there now.
        if (ProjectDatabase::GetFolderPath(id).empty())
            throw std::runtime_error("folder not stored");
    } catch (...) {
        wxLogError("%s", wxString::Format(_("Insert of new folder '%s' failed."), name) + "\n" +
                             _("Folder name is not unique. Please change the folder name."));
        return false;
    }
    const wxTreeItemId child = AppendItem(selected, name, 0, 1, new FolderTreeItem(id, parent, name));
    SetItemImage(child, 2, wxTreeItemIcon_Expanded);
    SetItemImage(child, 3, wxTreeItemIcon_SelectedExpanded);
    SortChildren(selected);
    Expand(selected);
    return true;
}

// Only opens the label editor. The new text arrives later in OnEndLabelEdit, which passes it to
// RenameFolder.
void FolderTreeCtrl::EditSelectedFolderName()
{
    const wxTreeItemId selected = GetSelection();
    if (!selected.IsOk()) {
        wxLogError("%s", wxString(_("Editing the name of the selected folder failed.")) + "\n" +
                             _("No folder selected.") + "\n" + _("Please select a folder."));
        return;
    }
    EditLabel(selected);
}

// Trailing blanks are cut before the check, so a name of blanks alone is refused, as is the root.
// Returns true only when the database has accepted the name.
bool FolderTreeCtrl::RenameFolder(const wxTreeItemId& item, const wxString& label)
{
    wxString name = label;
    name.Trim(true);
    auto* data = dynamic_cast<FolderTreeItem*>(GetItemData(item));
    if (name.empty() || !data || item == GetRootItem())
        return false;
    try {
        ProjectDatabase::UpdateFolderName(data->folderId, name.utf8_string());
    } catch (const std::exception& e) {
        // The tree keeps the old label; the user learns why.
        wxLogError("%s", wxString(_("Renaming the folder failed.")) + "\n" + wxString::FromUTF8(e.what()));
        return false;
    }
    SetItemText(item, name);
    // The copy in the item data has to follow the label, as the messages for removing and moving
    // take the name from there.
    data->name = name;
    // The new name may belong elsewhere in the alphabet, so the siblings are sorted again.
    if (GetItemParent(item).IsOk())
        SortChildren(GetItemParent(item));
    return true;
}

// The kind decides which count is asked for; a kind other than these two gives 0. Database errors
// are passed on to the caller.
int FolderTreeCtrl::GetItemCount(const wxTreeItemId& item) const
{
    const int id = FolderIdOf(*this, item);
    if (m_kind == "tools")
        return static_cast<int>(ProjectDatabase::GetToolsSubfolderCount(id));
    if (m_kind == "projects")
        return static_cast<int>(ProjectDatabase::GetProjectsSubfolderCount(id));
    return 0;
}

void FolderTreeCtrl::RemoveSelectedFolder()
{
    const wxTreeItemId selected = GetSelection();
    if (!selected.IsOk() || selected == GetRootItem())
        return;
    auto* data = dynamic_cast<FolderTreeItem*>(GetItemData(selected));
    if (!data)
        return;
    int count = 0;
    try {
        count = GetItemCount(selected);
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
    if (count > 0) {
        wxLogError("%s", wxString::Format(_("The folder '%s' cannot be removed."), data->name) + "\n" +
                             _("The folder itself or at least one of its subfolders still contains references."));
        return;
    }
    // "No" is the default button, so pressing Enter by habit removes nothing.
    if (ui::MessageBox(wxString::Format(_("Do you really want to remove folder '%s'?"), data->name),
                       _("Remove folder"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    try {
        ProjectDatabase::DeleteFolder(data->folderId);
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::Format(_("Removing the folder '%s' failed."), data->name) + "\n" +
                             _("Database error") + ": " + wxString::FromUTF8(e.what()));
        return;
    }
    // The items go only after the database call has succeeded. They own their data, so data must
    // not be used from here on.
    DeleteChildren(selected);
    Delete(selected);
}

wxString FolderTreeCtrl::GetFolderPath(int folderId) const
{
    // Drops the first four characters of the stored path, counted after decoding and not in bytes.
    // A path of four characters or fewer leaves nothing and becomes "/".
    const wxString path = wxString::FromUTF8(ProjectDatabase::GetFolderPath(folderId)).Mid(4);
    return path.empty() ? wxString("/") : path;
}

void FolderTreeCtrl::EnsureActiveItemVisible()
{
    if (m_activeItem.IsOk())
        EnsureVisible(m_activeItem);
}

// Searches level by level from the root and returns the first item with this folder id, or an
// invalid id if the tree is empty or has no such folder.
wxTreeItemId FolderTreeCtrl::FindFolderItem(int folderId) const
{
    std::deque<wxTreeItemId> queue;
    if (GetRootItem().IsOk())
        queue.push_back(GetRootItem());
    while (!queue.empty()) {
        const wxTreeItemId item = queue.front();
        queue.pop_front();
        if (FolderIdOf(*this, item) == folderId)
            return item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
            queue.push_back(c);
    }
    return {};
}

// The database calls take the target before the source, the reverse of this method's own order. An
// exception becomes false, which makes DropText refuse the drop.
bool FolderTreeCtrl::MoveReferences(int source, int target, const std::vector<long>& ids, bool copy)
{
    try {
        if (m_kind == "tools")
            ProjectDatabase::MoveToolToFolder(target, source, ids, copy);
        else
            ProjectDatabase::MoveProjectToFolder(target, source, ids, copy);
    } catch (...) {
        return false;
    }
    return true;
}

// Climbs from the item through its parents. An item counts as part of its own subtree, and an
// invalid item belongs to none.
bool FolderTreeCtrl::IsInSubtree(const wxTreeItemId& item, const wxTreeItemId& root) const
{
    for (wxTreeItemId i = item; i.IsOk(); i = GetItemParent(i))
        if (i == root)
            return true;
    return false;
}

// wxTreeCtrl cannot hang an item under another parent, so a move is a copy followed by a delete.
// Each copy gets new item data, because the old data is deleted with its item. The target must not
// lie inside the copied branch, or the recursion would keep finding its own copies; MoveFolder
// checks this.
void FolderTreeCtrl::CopySubtree(const wxTreeItemId& from, const wxTreeItemId& toParent)
{
    auto* data = dynamic_cast<FolderTreeItem*>(GetItemData(from));
    const wxTreeItemId copy = AppendItem(toParent, GetItemText(from), 0, 1,
                                         new FolderTreeItem(data ? data->folderId : 0, FolderIdOf(*this, toParent),
                                                            data ? data->name : GetItemText(from)));
    SetItemImage(copy, 2, wxTreeItemIcon_Expanded);
    SetItemImage(copy, 3, wxTreeItemIcon_SelectedExpanded);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(from, cookie); c.IsOk(); c = GetNextChild(from, cookie))
        CopySubtree(c, copy);
}

bool FolderTreeCtrl::MoveFolder(const wxTreeItemId& dragged, const wxTreeItemId& target)
{
    // Refuses the root, a drop on the present parent, which would change nothing, and a drop on
    // the folder itself or a folder below it, which would form a ring.
    if (!target.IsOk() || !dragged.IsOk() || dragged == GetRootItem() || target == GetItemParent(dragged) ||
        IsInSubtree(target, dragged))
        return false;
    auto* data = dynamic_cast<FolderTreeItem*>(GetItemData(dragged));
    if (!data)
        return false;
    try {
        ProjectDatabase::UpdateFolderParent(data->folderId, FolderIdOf(*this, target));
    } catch (...) {
        wxLogError("%s", wxString::Format(_("Moving folder '%s' failed."), data->name) + "\n" +
                             _("Subfolder with same name already exists in target folder."));
        return false;
    }
    // Both values are taken before the old items go: deleting a selected item can make the toolkit
    // select another, and Activate would then overwrite m_activeFolderId.
    const bool wasActive = IsInSubtree(m_activeItem, dragged);
    const int active = m_activeFolderId;
    CopySubtree(dragged, target);
    DeleteChildren(dragged);
    Delete(dragged);
    SortChildren(target);
    // The former item id vanished with the deleted branch, so the copy is looked up by its folder
    // id.
    if (wasActive)
        m_activeItem = FindFolderItem(active);
    return true;
}

// Other keys are skipped on to the tree; without that the arrow keys would no longer move the
// selection. The root needs no check here, as RemoveSelectedFolder and OnBeginLabelEdit turn it
// away.
void FolderTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
    const wxTreeItemId selected = GetSelection();
    if (event.GetKeyCode() == WXK_DELETE && selected.IsOk())
        RemoveSelectedFolder();
    else if (event.GetKeyCode() == WXK_F2 && selected.IsOk())
        EditLabel(selected);
    else
        event.Skip();
}

void FolderTreeCtrl::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    // Scrolls by one line while something is being dragged past the upper or lower edge. In a
    // window 300 high, y = 0 scrolls up, y = 300 scrolls down and y = 299 does nothing.
    if (!m_dragging && !m_referenceDragOver)
        return;
    const wxPoint p = event.GetPosition();
    const wxSize size = GetClientSize();
    if (p.x < 0 || p.x > size.x)
        return;
    if (p.y <= 0) {
        ScrollLines(-1);
        Refresh();
    } else if (p.y >= size.y) {
        ScrollLines(1);
        Refresh();
    }
}

void FolderTreeCtrl::OnSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = GetSelection();
    // LoadFolderTree reports the folder itself when it has finished, so selections made during
    // loading are ignored.
    if (!item.IsOk() || m_loading)
        return;
    Activate(item);
    event.Skip();
}

// The root's label is fixed text from RootLabel and stands for no folder name that could be
// changed.
void FolderTreeCtrl::OnBeginLabelEdit(wxTreeEvent& event)
{
    if (event.GetItem() == GetRootItem())
        event.Veto();
}

void FolderTreeCtrl::OnEndLabelEdit(wxTreeEvent& event)
{
    if (event.IsEditCancelled())
        return;
    // The tree sets the label itself unless vetoed; RenameFolder has already set it.
    event.Veto();
    // The trimmed name has to win: "Pumps  " is stored and shown as "Pumps", while the tree's own
    // update would put the blanks back.
    RenameFolder(event.GetItem(), event.GetLabel());
}

void FolderTreeCtrl::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) {
        wxLogError("%s", _("Sorry, this folder cannot be dragged."));
        return;
    }
    if (item == GetRootItem()) {
        wxLogError("%s", _("Sorry, the root folder cannot be dragged."));
        return;
    }
    m_dragItem = item;
    m_dragging = true;
    // wxWidgets treats a tree drag as vetoed unless the handler allows it, so the early returns
    // above prevent the drag.
    event.Allow();
}

void FolderTreeCtrl::OnEndDrag(wxTreeEvent& event)
{
    if (!m_dragging || !m_dragItem.IsOk())
        return;
    m_dragging = false;
    // The event's item is the one under the pointer. It is invalid when the folder is dropped on
    // empty space, and MoveFolder then does nothing.
    MoveFolder(m_dragItem, event.GetItem());
    m_dragItem = wxTreeItemId();
}

// SortChildren calls this for pairs of siblings. Names that differ just in letter case, such as
// "Pumps" and "pumps", count as equal and give 0.
int FolderTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    // The toolkit's own order compares the labels' code points, which puts every capitalised
    // name before every lower-case one; folders stand in the user's alphabetical order with
    // letter case ignored.
    const int order = wxStrcoll(GetItemText(first).Lower(), GetItemText(second).Lower());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Sorts a level when it is opened, since loading leaves the levels below the top one in the order
// of the database entries.
void FolderTreeCtrl::OnItemExpanded(wxTreeEvent& event)
{
    SortChildren(event.GetItem());
    event.Skip();
}
