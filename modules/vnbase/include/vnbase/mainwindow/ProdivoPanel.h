#pragma once
// The product information page of the main window: the catalogue's products narrowed by
// applications (a tree with check boxes) and by a part of the name, the chosen product's name,
// type and applications, its product and safety data sheets (downloaded and opened on
// activation, product data sheets cached), and a guide from competitor products to own ones.

#include <vndb/DBObjects.h>
#include <vnnet/Network.h>
#include <vngui/controls/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/treebase.h>

#include <map>
#include <string>
#include <vector>

class wxCheckTreeCtrl;
class wxCheckTreeCtrlEvent;
class wxChoice;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxScrolledWindow;
class wxSplitterWindow;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// The data of an application tree item: node id and nested-set interval.
class ApplicationNode : public wxTreeItemData
{
public:
    ApplicationNode(int id, int lvisit, int rvisit) : m_id(id), m_lvisit(lvisit), m_rvisit(rvisit) {}
    int m_id;
    int m_lvisit;
    int m_rvisit;
};

class ProdivoPanel : public VtPanel
{
public:
    ProdivoPanel();
    ProdivoPanel(wxWindow* parent, int id = 10042, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    bool Create(wxWindow* parent, int id = 10042, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // The panel's controls and the catalogue lists they show are made when it is first shown or
    // asked for (a page behind the project list at start), not with the panel itself.
    bool Show(bool show = true) override;

    void SetVerticalSashPosition(int position) const;
    // Puts a product name (or a part of it) into the name filter; a single match is shown.
    void SetProductSearch(const wxString& text);
    void Localize() override;
    void UpdateUnits(bool) override {}

    // Text of a product id as the product tables key it: decimal, at least eight characters,
    // filled with zeros on the left.
    static wxString FormatProductId(int id);
    const wxString& GetMatchCodeLabel(const wxString& code) const;

    // For the owner and tests: the controls and what they show.
    wxCheckTreeCtrl* GetApplicationTree() const { EnsureControls(); return m_applicationTree; }
    wxTextCtrl* GetNameFilter() const { EnsureControls(); return m_nameFilterText; }
    wxListCtrl* GetProductList() const { EnsureControls(); return m_productListCtrl; }
    wxListCtrl* GetPdsList() const { EnsureControls(); return m_pdsListCtrl; }
    wxListCtrl* GetMsdsList() const { EnsureControls(); return m_msdsListCtrl; }
    wxListCtrl* GetComparisonList() const { EnsureControls(); return m_comparisonListCtrl; }
    wxChoice* GetSupplierChoice() const { EnsureControls(); return m_supplierChoice; }
    wxChoice* GetApplicationChoice() const { EnsureControls(); return m_applicationChoice; }
    wxChoice* GetProductChoice() const { EnsureControls(); return m_productChoice; }
    wxTextCtrl* GetProductNameText() const { EnsureControls(); return m_productNameText; }
    wxListBox* GetApplicationsList() const { EnsureControls(); return m_applicationsListBox; }
    wxStaticText* GetDataSheetNotice() const { EnsureControls(); return m_dataSheetNoticeLabel; }
    const wxString& GetProductId() const { EnsureControls(); return m_productId; }
    // The tree item of an application node.
    wxTreeItemId GetNodeItem(int nodeId) const;

    // Escapes a text for a LIKE pattern with "\" as escape character: "%", "_" and "\" stand for
    // themselves.
    static wxString LikeLiteral(const wxString& text);

private:
    void EnsureControls() const;
    void MakeControls();
    void CreateControls();
    static wxBitmap MakeLogo();

    // Applications and product search.
    void InitializeApplicationTree();
    void UpdateApplicationTree();
    void OnApplicationChecked(wxCheckTreeCtrlEvent& event);
    void OnApplicationUnchecked(wxCheckTreeCtrlEvent& event);
    void ApplicationChecked(const wxTreeItemId& item);
    int CountCheckedChilds(const wxTreeItemId& item) const;
    void CollectCheckedApplications();
    void CollectCheckedApplication(const wxTreeItemId& item);
    void CreateSelectedProductList();
    std::vector<DBObjects::ProductInfo> ApplyNameFilter(const wxString& text) const;
    void LoadProductList();
    void OnEnterProductNameFilter(wxCommandEvent& event);
    void OnProductSelected(wxListEvent& event);
    void ActivateFirstProductListItem();
    bool IsSingleProductInFilteredList() const;
    void SetProductSearchString(const wxString& text) const;
    void UpdateSelectedProduct(const std::string& productId, bool loadDataSheets);

    // Comparison guide and data sheets.
    void InitProductComparison() const;
    std::vector<wxString> GetComboBoxSelectionProductComparison() const;
    void OnSupplierComboBoxChanged(wxCommandEvent& event);
    void OnApplicationComboBoxChanged(wxCommandEvent& event);
    void OnProductComboBoxChanged(wxCommandEvent& event);
    void SetNewSelection(wxChoice* choice, std::vector<wxString> entries) const;
    void UpdateProductComparison() const;
    void SetColumWidthOfListCtrl(wxListCtrl* list) const;
    static void SetColumnWidth(wxListCtrl* list, int column);
    void OnProductComparisonItemFocused(wxListEvent& event);
    void LoadPdsList();
    void LoadMsdsList();
    static int wxCALLBACK DatasheetCompare(wxIntPtr item1, wxIntPtr item2, wxIntPtr sortData);
    void SortPds() const;
    void SortMsds(int column) const;
    void OnPdsColumnSort(wxListEvent& event);
    void OnMsdsColumnSort(wxListEvent& event);
    void OnPdsSelected(wxListEvent& event);
    void OnMsdsSelected(wxListEvent& event);
    wxString PdsLanguageText(const std::string& code) const;

    wxSplitterWindow* m_mainSplitter = nullptr;
    wxSplitterWindow* m_rightSplitter = nullptr;
    wxStaticText* m_nameFilterLabel = nullptr;
    wxStaticText* m_applicationFilterLabel = nullptr;
    wxCheckTreeCtrl* m_applicationTree = nullptr;
    wxTextCtrl* m_nameFilterText = nullptr;
    wxStaticText* m_wildcardHintLabel = nullptr;
    wxStaticText* m_productListLabel = nullptr;
    wxListCtrl* m_productListCtrl = nullptr;
    wxStaticText* m_selectedProductLabel = nullptr;
    wxStaticText* m_productNameLabel = nullptr;
    wxTextCtrl* m_productNameText = nullptr;
    wxStaticText* m_productTypeLabel = nullptr;
    wxTextCtrl* m_productTypeText = nullptr;
    wxStaticText* m_applicationsLabel = nullptr;
    wxListBox* m_applicationsListBox = nullptr;
    wxStaticText* m_dataSheetNoticeLabel = nullptr;
    wxStaticText* m_pdsLabel = nullptr;
    wxListCtrl* m_pdsListCtrl = nullptr;
    wxStaticText* m_msdsLabel = nullptr;
    wxListCtrl* m_msdsListCtrl = nullptr;
    wxStaticText* m_comparisonLabel = nullptr;
    wxStaticText* m_disclaimerLabel = nullptr;
    wxChoice* m_supplierChoice = nullptr;
    wxChoice* m_applicationChoice = nullptr;
    wxChoice* m_productChoice = nullptr;
    wxListCtrl* m_comparisonListCtrl = nullptr;
    std::map<int, wxTreeItemId> m_nodeItems;
    std::vector<int> m_checkedLeafIds;
    std::vector<int> m_checkedNodeIds;
    wxString m_productId;
    bool m_pdsAscending = true;
    std::vector<NetObjects::DataSheetInfo> m_pdsInfos;
    wxArrayString m_pdsSortTexts;
    bool m_msdsAscending = true;
    std::vector<NetObjects::DataSheetInfo> m_msdsInfos;
    wxArrayString m_msdsLanguageTexts;
    wxArrayString m_msdsRegionTexts;
    std::map<std::string, wxString> m_similarityTexts;
    wxString m_listProductId;
    std::vector<DBObjects::ProductInfo> m_products;
    wxScrolledWindow* m_detailsWindow = nullptr;
    wxStaticBitmap* m_logo = nullptr;
    bool m_controlsMade = false;
    // A vertical sash position asked for before the controls were made, applied when they are.
    mutable int m_requestedSash = -1;

    static wxArrayString ms_sortKeys;
    static wxArrayString ms_sortKeys2;

    wxDECLARE_EVENT_TABLE();
};
