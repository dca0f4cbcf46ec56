/*
 * Shows a searchable product list beside a read-only description of the selected product. The
 * products are read once, in the constructor, and a search filters that list in memory. A row
 * carries its product's index in m_products; selecting it leads from that index to the formatted
 * product id, which UpdateSelectedProduct uses to find the product again and fill the description.
 * m_shown holds the same indexes in row order, so m_products must not be reordered while rows
 * exist.
 */
#include <vnbase/ProdivoPanel.h>

#include <vnbase/UiHooks.h>
#include <vndb/MasterDatabase.h>

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The numbers must match the window ids given to the search field and the list in CreateControls,
// or the handlers are not called.
wxBEGIN_EVENT_TABLE(ProdivoPanel, wxPanel) EVT_TEXT_ENTER(10043, ProdivoPanel::OnSearch)
    EVT_LIST_ITEM_SELECTED(10044, ProdivoPanel::OnProductSelected) wxEND_EVENT_TABLE()

        ProdivoPanel::ProdivoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxPanel(parent, id, pos, size, style)
{
    m_matchCodes["eq"] = "equivalent";
    m_matchCodes["re"] = "closest recommended";
    // The controls must exist before RunSearch below, which reads the search field and writes to
    // the list, the hint and the description.
    CreateControls();
    try
    {
        m_products = MasterDatabase::Prodivo_GetProductInfos();
    }
    catch (const std::exception&)
    {
        // A catalogue without product tables shows an empty list.
        m_products.clear();
    }
    RunSearch();
}

wxString ProdivoPanel::FormatProductId(int id)
{
    // Pads with zeros to at least eight digits, so 1234 becomes "00001234". UpdateSelectedProduct
    // compares ids in this form, so both sides have to come from here.
    return wxString::Format("%08d", id);
}

const wxString& ProdivoPanel::GetMatchCodeLabel(const wxString& code) const
{
    // Being static, the empty string outlives the call, so a reference to it can be returned for
    // an unknown code.
    static const wxString none;
    const auto it = m_matchCodes.find(code);
    return it == m_matchCodes.end() ? none : it->second;
}

void ProdivoPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(600, 100),
                                      wxSP_3DSASH | wxBORDER_NONE);
    // A minimum of 0 lets the user drag the sash right to the edge, which closes that pane.
    m_splitter->SetMinimumPaneSize(0);
    sizer->Add(m_splitter, 1, wxEXPAND | wxTOP | wxLEFT, 3);

    auto* left = new wxPanel(m_splitter, wxID_ANY);
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    // Without wxTE_PROCESS_ENTER the field sends no event on Enter, and OnSearch would not run.
    m_search =
        new wxTextCtrl(left, 10043, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_search->SetToolTip(_("Search products"));
    m_search->SetHint(_("Search products"));
    leftSizer->Add(m_search, 0, wxEXPAND | wxBOTTOM, 3);
    m_list = new wxListCtrl(left, 10044, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_list->InsertColumn(0, _("Product"), wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(1, _("Type"), wxLIST_FORMAT_LEFT, 120);
    leftSizer->Add(m_list, 1, wxEXPAND);
    m_hint = new wxStaticText(left, wxID_ANY, wxEmptyString);
    leftSizer->Add(m_hint, 0, wxEXPAND | wxTOP, 3);
    left->SetSizer(leftSizer);

    auto* right = new wxPanel(m_splitter, wxID_ANY);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    m_description = new wxTextCtrl(right, 10045, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY);
    rightSizer->Add(m_description, 1, wxEXPAND);
    right->SetSizer(rightSizer);
    m_splitter->SplitVertically(left, right, 340);
}

void ProdivoPanel::SetVerticalSashPosition(int position)
{
    m_splitter->SetSashPosition(position);
}

void ProdivoPanel::SetProductSearch(const wxString& text)
{
    // ChangeValue sends no event, so the search is started explicitly.
    m_search->ChangeValue(text);
    RunSearch();
}

int ProdivoPanel::GetShownProductCount() const
{
    return static_cast<int>(m_shown.size());
}

wxString ProdivoPanel::GetDescriptionText() const
{
    return m_description->GetValue();
}

// Rebuilds the rows and m_shown together from m_products, so the two stay in step. An empty search
// field shows every product.
void ProdivoPanel::RunSearch()
{
    const wxString words = m_search->GetValue().Lower();
    m_list->DeleteAllItems();
    m_shown.clear();
    for (size_t i = 0; i < m_products.size(); ++i)
    {
        const wxString name = wxString::FromUTF8(m_products[i].prodname);
        // Name, type and applications are joined into one text, so a search can hit any of them,
        // or run across the space between two of them.
        wxString text = name + " " + wxString::FromUTF8(m_products[i].prodtype);
        for (const auto& a : m_products[i].applications)
            text += " " + wxString::FromUTF8(a);
        // The trimmed input is matched as one piece, ignoring case: "soft water" needs exactly
        // that sequence, not the two words apart. Input of spaces alone trims to an empty string,
        // which every text contains, so nothing is filtered out.
        if (!words.empty() && !text.Lower().Contains(words.Strip(wxString::both)))
            continue;
        const long row = m_list->InsertItem(m_list->GetItemCount(), name);
        m_list->SetItem(row, 1, wxString::FromUTF8(m_products[i].prodtype));
        // Row numbers and product indexes differ once a filter applies: if only product 5 matches,
        // row 0 carries 5. OnProductSelected relies on this value.
        m_list->SetItemData(row, static_cast<long>(i));
        m_shown.push_back(i);
    }
    if (m_products.empty())
        m_hint->SetLabel(_("No product information available."));
    else
        m_hint->SetLabel(wxString::Format(_("%d product(s) found."), static_cast<int>(m_shown.size())));
    // The old rows are gone and their selection with them, so the description must not keep
    // showing a previous product.
    m_description->Clear();
}

// Compares ids as numbers put through FormatProductId, so a stored "123" matches "00000123".
// Products whose id is not entirely a number are skipped, the first match wins, and without a
// match the description is emptied. The second argument is ignored.
void ProdivoPanel::UpdateSelectedProduct(const wxString& productId, bool)
{
    for (const auto& p : m_products)
    {
        long id = 0;
        if (!wxString::FromUTF8(p.prodid).ToLong(&id) || FormatProductId(static_cast<int>(id)) != productId)
            continue;
        wxString text =
            wxString::FromUTF8(p.prodname) + "\n" + _("Type") + ": " + wxString::FromUTF8(p.prodtype);
        if (!p.applications.empty())
        {
            text += "\n" + wxString(_("Applications")) + ":";
            for (const auto& a : p.applications)
                text += "\n  " + wxString::FromUTF8(a);
        }
        m_description->ChangeValue(text);
        return;
    }
    m_description->Clear();
}

void ProdivoPanel::Localize()
{
    m_search->SetToolTip(_("Search products"));
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    column.SetText(_("Product"));
    m_list->SetColumn(0, column);
    column.SetText(_("Type"));
    m_list->SetColumn(1, column);
    // Running the search again renews the translated hint; it also clears the selection and the
    // description.
    RunSearch();
}

void ProdivoPanel::OnSearch(wxCommandEvent&)
{
    try
    {
        RunSearch();
    }
    catch (const std::exception& e)
    {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Error"), wxOK | wxICON_ERROR, this);
    }
}

void ProdivoPanel::OnProductSelected(wxListEvent& event)
{
    try
    {
        const auto index = static_cast<size_t>(event.GetData());
        // Guards the array access below against row data that does not fit the product list.
        if (index >= m_products.size())
            return;
        long id = 0;
        wxString::FromUTF8(m_products[index].prodid).ToLong(&id);
        UpdateSelectedProduct(FormatProductId(static_cast<int>(id)), true);
    }
    catch (const std::exception& e)
    {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Error"), wxOK | wxICON_ERROR, this);
    }
}
