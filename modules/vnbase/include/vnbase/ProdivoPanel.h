#pragma once

#include <vndb/DBObjects.h>

#include <wx/panel.h>

#include <map>
#include <vector>

class wxListCtrl;
class wxListEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

// The product information page of the main window: the catalogue's products, narrowed by a
// search text, and the description of the chosen one.
class ProdivoPanel : public wxPanel
{
public:
    ProdivoPanel(wxWindow* parent, wxWindowID id = 10042, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    void SetVerticalSashPosition(int position);
    // Puts a search text into the panel and runs the search.
    void SetProductSearch(const wxString& text);
    virtual void Localize();
    // Shows a product by its id (eight digits, zero-filled).
    void UpdateSelectedProduct(const wxString& productId, bool focus);

    int GetShownProductCount() const;
    const wxString& GetMatchCodeLabel(const wxString& code) const;
    wxString GetDescriptionText() const;
    // Text of a product id as the product tables key it: decimal, right-aligned in eight
    // characters filled with zeros (longer numbers whole).
    static wxString FormatProductId(int id);

private:
    void CreateControls();
    void RunSearch();
    void OnSearch(wxCommandEvent& event);
    void OnProductSelected(wxListEvent& event);

    std::vector<DBObjects::ProductInfo> m_products;
    std::vector<size_t> m_shown;
    std::map<wxString, wxString> m_matchCodes;
    wxSplitterWindow* m_splitter = nullptr;
    wxTextCtrl* m_search = nullptr;
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxStaticText* m_hint = nullptr;

    wxDECLARE_EVENT_TABLE();
};
