#pragma once

#include <wx/dnd.h>
#include <wx/treectrl.h>

#include <vector>

class FolderTreeCtrl;

struct FolderTreeItem : public wxTreeItemData {
    FolderTreeItem(int id, int parent, const wxString& folderName) : folderId(id), parentId(parent), name(folderName) {}
    int folderId;
    int parentId;
    wxString name;
};

// Receives reference drags ("projects.source=..." / "tools.source=...") on a folder.
class ReferencesDropTarget : public wxDropTarget {
public:
    ReferencesDropTarget(FolderTreeCtrl* tree, const wxString& kind);
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override { return OnDragOver(x, y, def); }
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // The drop of a reference text on the highlighted folder; public so it can be driven directly.
    bool DropText(const wxString& text, bool copy);
    void Highlight(const wxTreeItemId& item);

private:
    FolderTreeCtrl* m_tree;
    wxTreeItemId m_highlighted;
    bool m_copy = false;
    wxString m_kind;
};

// The folder hierarchy of projects (root 1) or tools (root -1), kept in step with the database.
class FolderTreeCtrl : public wxTreeCtrl {
public:
    FolderTreeCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, int rootFolderId, const wxString& kind);

    void SetNotificationId(int id) { m_notificationId = id; }
    void LoadFolderTree(int selectFolderId);
    bool AddSubfolder(const wxString& name);
    void EditSelectedFolderName();
    void RemoveSelectedFolder();
    wxString GetFolderPath(int folderId) const;
    void EnsureActiveItemVisible();
    void UpdateRootItemText();
    int GetItemCount(const wxTreeItemId& item) const;
    bool MoveReferences(int source, int target, const std::vector<long>& ids, bool copy);
    // Moves a folder item under another one in the database and the tree; false when refused.
    bool MoveFolder(const wxTreeItemId& dragged, const wxTreeItemId& target);
    // Renames a folder item; false (label unchanged) when the name is empty or the database refuses.
    bool RenameFolder(const wxTreeItemId& item, const wxString& label);

    int GetActiveFolderId() const { return m_activeFolderId; }
    int GetRootFolderId() const { return m_rootFolderId; }
    const wxString& GetKind() const { return m_kind; }
    void SetReferenceDragOver(bool over) { m_referenceDragOver = over; }
    // The item of a folder id, or an invalid id.
    wxTreeItemId FindFolderItem(int folderId) const;
    static int FolderIdOf(const wxTreeCtrl& tree, const wxTreeItemId& item);

protected:
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

private:
    wxString RootLabel() const;
    void Notify();
    // Makes a selected item the active folder: its children sorted, the owner told.
    void Activate(const wxTreeItemId& item);
    void CopySubtree(const wxTreeItemId& from, const wxTreeItemId& toParent);
    bool IsInSubtree(const wxTreeItemId& item, const wxTreeItemId& root) const;

    void OnKeyDown(wxKeyEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnItemExpanded(wxTreeEvent& event);

    wxTreeItemId m_dragItem;
    bool m_dragging = false;
    int m_activeFolderId = 0;
    wxTreeItemId m_activeItem;
    int m_notificationId = wxID_ANY;
    bool m_referenceDragOver = false;
    int m_rootFolderId;
    wxString m_kind;
    bool m_loading = false;
};
