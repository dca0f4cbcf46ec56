#pragma once

#include <vnproject/ProjectFactory.h>

#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Item data of the component tree: a flag (page done / component reachable) and a value.
template <typename T> class vtTreeItemData : public wxTreeItemData {
public:
    vtTreeItemData(bool flag, T value) : m_flag(flag), m_value(std::move(value)) {}
    bool m_flag;
    T m_value;
};

// A component item's value: the step's route and the module's page factory.
using ComponentValue = std::pair<std::vector<int>, ProjectPanelFactoryPtr>;
using componentData = vtTreeItemData<ComponentValue>;
using PageItemData = vtTreeItemData<wxString>;

// The component tree of a project window: one item per step, its module pages below it, the
// waste-water step as the last child of the step it hangs on. Pages are opened in order.
class MetaProjectTreeCtrl : public wxTreeCtrl {
public:
    MetaProjectTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTreeCtrlNameStr);

    wxTreeItemId PrependModuleItem(const wxString& text, componentData* data);
    wxTreeItemId AppendModuleItem(const wxString& text, componentData* data);
    wxTreeItemId AppendWasteItem(const wxString& text, componentData* data, int n);
    void AppendPageItems(const wxTreeItemId& parent, const std::vector<wxString>& pageNames);
    void EnablePages(const wxTreeItemId& item, int n);
    void ResetPages(const wxTreeItemId& item);
    bool IsLastPageDone(const wxTreeItemId& componentItem) const;
    void SetCurrentPageItem(const wxTreeItemId& item) { m_currentPage = item; }
    void SetCurrentModuleItem(const wxTreeItemId& item) { m_currentModule = item; }
    wxTreeItemId GetCurrentModuleItem() const { return m_currentModule; }
    bool IsPageItem(const wxTreeItemId& item) const;
    PageItemData* GetPageData(const wxTreeItemId& item) const;
    componentData* GetComponentData(const wxTreeItemId& item) const;
    wxTreeItemId GetFirstChildItem(const wxTreeItemId& item) const;
    wxTreeItemId GetModuleItem(int n) const;
    wxTreeItemId GetLastItemOfModule(int n) const;
    bool CanSelectItem(const wxTreeItemId& item) const;
    void AssignPaths(const wxTreeItemId& componentItem, const std::vector<int>& route);
    void RenumberPaths();
    void Localize();
    // The whole title of an item, also while the tree shows it shortened.
    wxString GetTitle(const wxTreeItemId& item) const;
    // A step's title wider than the tree ends in an ellipsis where the tree ends; pointing at it
    // shows the whole title. Run again whenever the tree's width or a title changes.
    void FitTitles();

private:
    void ResetSubtree(const wxTreeItemId& item, int depth);
    void TranslateItems(const wxTreeItemId& start, int depth);
    // Makes a step item showing its title in the interface language, remembering the source.
    wxTreeItemId AddStepItem(const wxTreeItemId& parent, bool first, const wxString& title, componentData* data);
    void OnSelChanging(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnItemToolTip(wxTreeEvent& event);
    void ScheduleFitTitles();

    wxTreeItemId m_currentModule;
    wxTreeItemId m_currentPage;
    // Step items show their title, which may be the module's name translated: the text it was
    // translated from and the text shown then, so that a later switch starts again from the
    // source unless the user renamed the item in between.
    std::map<void*, std::pair<wxString, wxString>> m_stepTitles;
    // The whole titles of the step items shown shortened.
    std::map<void*, wxString> m_fullTitles;
    bool m_fitPending = false;
};
