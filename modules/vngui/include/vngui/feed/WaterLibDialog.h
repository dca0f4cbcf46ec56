#pragma once
// The water library: the master library (read only) and the user library in the project
// database, shown as one tree of categories and countries. A water's analysis is taken as the
// feed water of a project; the static members store an analysis into the user library.

#include <vnproject/Logger.h>
#include <vnproject/ProjectDataGroup.h>

#include <vndb/DBObjects.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WaterLibTreeItemData : public wxTreeItemData {
public:
    WaterLibTreeItemData(int32_t id, int32_t level, bool userEntry) : m_id(id), m_level(level), m_userEntry(userEntry)
    {
    }
    int32_t m_id;
    int32_t m_level; // 1 category, 3 country
    bool m_userEntry;
};

class WaterLibListViewItem : public wxListItem {
public:
    bool m_userEntry = false;
    wxString m_country;
    wxString m_place;
    wxString m_waterSource;
    int32_t m_id = 0;
};

class WaterLibDialog : public wxDialog {
public:
    WaterLibDialog(const LoggerRef& logger, wxWindow* parent, int id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition);
    explicit WaterLibDialog(const LoggerRef& logger);
    ~WaterLibDialog() override;

    // Shows the dialog modally; true when the user took a water, whose analysis is then in
    // the given analysis.
    bool SelectLiquidData(LiquidData* liquid);

    // Stores the analysis in the user library; true when it was stored.
    static bool SaveLiquidData(LiquidData* liquid);

    // Answers of the message boxes of the dialog and of the storing functions; tests replace it
    // (the default shows a modal message box).
    using MessageBoxFunction =
        std::function<int(const wxString& text, const wxString& caption, long style, wxWindow* parent)>;
    static void SetMessageBoxFunction(MessageBoxFunction function);

    // Read access for tests.
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxListCtrl* GetWaterList() const { return m_waterList; }
    wxListCtrl* GetDetailList() const { return m_detailList; }
    wxButton* GetUseButton() const { return m_useButton; }
    const LiquidData* GetHeldLiquid() const { return m_liquid.get(); }
    wxString GetInformationLabel(int index) const;

    // Event handlers (public so that tests and keyboard accelerators can reach them).
    void OnTreeItemSelected(wxTreeEvent& event);
    void OnTreeItemRClicked(wxTreeEvent& event);
    void OnKeyDownTree(wxTreeEvent& event);
    void OnUseSelectedClick(wxCommandEvent& event);
    void OnListItemSelected(wxListEvent& event);
    void OnListItemRClicked(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnKeyDownList(wxListEvent& event);
    void OnTreeItemDelete(wxCommandEvent& event);
    void OnListItemDelete(wxCommandEvent& event);

    void SelectTreeNode(const wxTreeItemId& item);
    void SelectWaterRow(long row);
    void DeleteWaterRow(long row);
    void DeleteTreeNode(const wxTreeItemId& item);
    void SortByColumn(int column);

private:

    static bool LiquidIsSaveable(LiquidData* liquid);
    static void DisplaySaveErrors(bool placeGiven, bool waterSourceGiven);
    static bool CheckDuplicate(LiquidData* liquid);
    static bool SaveLiquid(LiquidData* liquid);
    static long SaveCountry(const wxString& country);
    static long SaveWater(long countryId, const wxString& place, const wxString& waterSource);

public:
    static wxString BuildDetailLabel(const wxString& key);

private:
    void CreateControls();
    void BindEvents();
    void InitDataTree();
    void FillWaterList(const std::vector<DBObjects::WaterLibWater>& waters);
    void FillWaterListView();
    void SortWaterListbyColumn(int column);
    void FillDetailList(const std::string& name, const wxString& label, wxString value, const std::string& unit);
    void SetGeneralInformationLabels(const wxString& country, const wxString& place, const wxString& waterSource,
                                     const wxString& waterType, const wxString& comments, const wxString& date);
    void ClearDetails();
    bool ShowDeleteConfirmation();
    bool ListItemIsUserEntry(const wxListItem& item) const;
    bool TreeNodeisUserEntry(const wxTreeItemId& item) const;
    const WaterLibListViewItem* FindEntry(int32_t id) const;

    wxStaticText* m_countryValue = nullptr;
    wxStaticText* m_placeValue = nullptr;
    wxStaticText* m_waterSourceValue = nullptr;
    wxStaticText* m_waterTypeValue = nullptr;
    wxStaticText* m_commentsValue = nullptr;
    wxStaticText* m_samplingDateValue = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxListCtrl* m_waterList = nullptr;
    wxListCtrl* m_detailList = nullptr;
    wxButton* m_useButton = nullptr;
    std::unique_ptr<LiquidData> m_liquid;
    wxStaticBoxSizer* m_detailsSizer = nullptr;
    std::vector<WaterLibListViewItem> m_waters;
    bool m_sortAscending = true;
    bool m_useSelected = false;
    LoggerRef m_logger;
    long m_menuRow = -1;
    wxTreeItemId m_menuNode;
};
