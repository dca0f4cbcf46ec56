/*
 * Shows a product catalogue: an application tree and a name filter narrow a product list, and an
 * activated product brings up its details and data sheets, beside a guide comparing it with other
 * suppliers' products. A change of ticks passes through fixed steps: the ticked nodes are
 * collected, m_products is read for them, the tree's counts are renewed from m_products, and the
 * list shows what the name filter leaves of it. Data sheet rows carry an index into the vectors of
 * sheet records, so sorting does not disturb them. The controls are made late, so entry points
 * from outside go through EnsureControls or test m_controlsMade first.
 */
#include <vnbase/mainwindow/ProdivoPanel.h>

#include <vnbase/environment/UiHooks.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vncommon/Files.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/UpdateUiMode.h>

#include <wx/bookctrl.h>
#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

// The list control's compare callback is static and receives just two item data values and a
// number, so the texts it compares are put here. Both data sheet lists share the arrays, hence
// they are filled right before each SortItems call.
wxArrayString ProdivoPanel::ms_sortKeys;
wxArrayString ProdivoPanel::ms_sortKeys2;

// The tick events of the application tree, as table entries.
using CheckTreeEventFunction = void (wxEvtHandler::*)(wxCheckTreeCtrlEvent&);
// Casts the handler to the signature of the tree's events, so that it can stand in a static event
// table.
#define EVT_APPLICATION_TICK(type, id, fn) wx__DECLARE_EVT1(type, id, wxEVENT_HANDLER_CAST(CheckTreeEventFunction, fn))

// clang-format off
wxBEGIN_EVENT_TABLE(ProdivoPanel, VtPanel)
    EVT_APPLICATION_TICK(wxEVT_CKTR_ITEM_SELECTED, 10802, ProdivoPanel::OnApplicationChecked)
    EVT_APPLICATION_TICK(wxEVT_CKTR_ITEM_UNSELECTED, 10802, ProdivoPanel::OnApplicationUnchecked)
    EVT_TEXT_ENTER(10813, ProdivoPanel::OnEnterProductNameFilter)
    EVT_LIST_ITEM_ACTIVATED(10809, ProdivoPanel::OnProductSelected)
    EVT_LIST_ITEM_ACTIVATED(10811, ProdivoPanel::OnPdsSelected)
    EVT_LIST_COL_CLICK(10811, ProdivoPanel::OnPdsColumnSort)
    EVT_LIST_ITEM_ACTIVATED(10812, ProdivoPanel::OnMsdsSelected)
    EVT_LIST_COL_CLICK(10812, ProdivoPanel::OnMsdsColumnSort)
wxEND_EVENT_TABLE()
// clang-format on

namespace {
wxString U(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// A database text shown through the translation catalogues (an empty text stays empty: the
// catalogue would answer with its header).
wxString Tr(const std::string& text)
{
    return text.empty() ? wxString() : wxGetTranslation(U(text));
}

wxString WithColon(const wxString& text)
{
    return text + ":";
}

// A new label takes the room it needs (the first label's size is otherwise kept as minimum).
void Relabel(wxStaticText* label, const wxString& text)
{
    label->SetMinSize(wxDefaultSize);
    label->SetLabel(text);
    // Drops the cached best size, so that the next layout measures the new text.
    label->InvalidateBestSize();
}

// Runs a handler's work; no exception leaves it. The user reads the failure; the debug log
// also names the handler.
template <typename F>
void Guarded(const char* where, F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        wxLogDebug("%s: %s", where, wxString::FromUTF8(e.what()));
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}
} // namespace

// For creation in two steps: the window exists only after Create has been called.
ProdivoPanel::ProdivoPanel() = default;

ProdivoPanel::ProdivoPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ProdivoPanel::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    // Keyed by the codes that the comparison rows carry; UpdateProductComparison shows a code
    // without an entry here as it is.
    m_similarityTexts["eq"] = _("equivalent");
    m_similarityTexts["re"] = _("closest recommended");
    SetExtraStyle(0);
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    // A panel not placed in a book is shown at once: it makes its controls at once.
    if (!dynamic_cast<wxBookCtrlBase*>(parent)) {
        // In a book this is left to EnsureControls, which runs when the page is shown or first
        // asked for.
        MakeControls();
        Centre(wxBOTH);
    }
    return true;
}

void ProdivoPanel::MakeControls()
{
    // Set before the controls are made, not after. CreateControls ends by ticking the root, which
    // leads through UpdateApplicationTree to GetNodeItem and from there to EnsureControls; with
    // the flag still false that would start making the controls a second time.
    m_controlsMade = true;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Position 0 asks the splitter for the middle.
    m_mainSplitter->SetSashPosition(0, true);
    m_rightSplitter->SetSashPosition(0, true);
}

bool ProdivoPanel::Show(bool show)
{
    // The controls must stand before the panel becomes visible; later calls find them made and
    // return at once.
    if (show)
        EnsureControls();
    return VtPanel::Show(show);
}

void ProdivoPanel::EnsureControls() const
{
    if (m_controlsMade)
        return;
    // Making the controls and reading the catalogue for them took a sixth of the program's start,
    // for a page the user may never open: they are made when the panel is first shown or asked
    // for. They go through the steps they went through when made with the panel: fitted to their
    // sizes first, the sashes set, then given the room the panel has now.
    auto* self = const_cast<ProdivoPanel*>(this);
    // Remembered first, because MakeControls fits the panel to its sizer and so may change its
    // size.
    const wxRect placed = self->GetRect();
    self->MakeControls();
    self->SetSize(placed);
    self->Layout();
    // A position asked for before the controls existed was kept by SetVerticalSashPosition. It is
    // applied last, since the sash can only be placed properly once the panel has its real width;
    // a negative value is passed over.
    if (m_requestedSash >= 0)
        m_mainSplitter->SetSashPosition(m_requestedSash, true);
}

wxString ProdivoPanel::FormatProductId(int id)
{
    // Padded with zeros to eight digits, so 4711 becomes "00004711".
    // OnProductComparisonItemFocused looks up products by this text form.
    return wxString::Format("%08d", id);
}

const wxString& ProdivoPanel::GetMatchCodeLabel(const wxString& code) const
{
    // The method returns a reference, so the answer for an unknown code must outlive the call.
    static const wxString none;
    const auto it = m_similarityTexts.find(code.utf8_string());
    return it == m_similarityTexts.end() ? none : it->second;
}

wxString ProdivoPanel::LikeLiteral(const wxString& text)
{
    // Puts a backslash before each LIKE wildcard and before the backslash itself: "50%_A" becomes
    // "50\%\_A". Left unescaped, an entry containing "_" would also match names with some other
    // character in that place.
    wxString out;
    for (const wxUniChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

wxTreeItemId ProdivoPanel::GetNodeItem(int nodeId) const
{
    // The map is filled while the controls are made, so a lookup before that would find nothing.
    // An unknown id gives an invalid item, which callers test with IsOk.
    EnsureControls();
    const auto it = m_nodeItems.find(nodeId);
    return it == m_nodeItems.end() ? wxTreeItemId() : it->second;
}

void ProdivoPanel::SetVerticalSashPosition(int position) const
{
    if (!m_controlsMade) {
        // There is no splitter yet; EnsureControls applies the value later. The member is written
        // from a const method, as are the controls it stands in for.
        m_requestedSash = position;
        return;
    }
    m_mainSplitter->SetSashPosition(position, true);
}

// Layout -------------------------------------------------------------------------------------------

wxBitmap ProdivoPanel::MakeLogo()
{
    // The mark of the company whose products the panel lists, from the graphics archive: as large
    // as the 178 x 70 picture holds it undistorted, centred on white. Without it the program's
    // name is drawn in its place.
    const wxImage mark = ImageLoader::LoadImageResource("/logos/korvane-logo.png");
    if (mark.IsOk() && mark.GetWidth() > 0 && mark.GetHeight() > 0) {
        // The smaller ratio lets both sides fit. A mark of 356 x 70 gives min(0.5, 1.0) = 0.5, so
        // it is drawn 178 x 35 and starts 17 pixels from the top.
        const double scale = std::min(178.0 / mark.GetWidth(), 70.0 / mark.GetHeight());
        // At least one pixel each way: a mark of 1000 x 2 is scaled by 0.178, and its height would
        // otherwise round to 0, which is no valid image size.
        const int w = std::max(1, static_cast<int>(std::lround(mark.GetWidth() * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(mark.GetHeight() * scale)));
        const wxImage fitted = mark.Scale(w, h, wxIMAGE_QUALITY_HIGH);
        wxImage picture(178, 70);
        picture.SetRGB(wxRect(0, 0, 178, 70), 255, 255, 255);
        // The mark's transparent parts show the white beneath.
        const int left = (178 - w) / 2, top = (70 - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // An image without an alpha channel counts as fully opaque.
                const int a = fitted.HasAlpha() ? fitted.GetAlpha(x, y) : 255;
                const auto over = [a](unsigned char c) {
                    // Blends the colour with white by its alpha; the 127 rounds to nearest. Black
                    // at alpha 128 gives (0 + 32385 + 127) / 255 = 127, alpha 255 returns the
                    // colour unchanged and alpha 0 gives 255.
                    return static_cast<unsigned char>((c * a + 255 * (255 - a) + 127) / 255);
                };
                picture.SetRGB(left + x, top + y, over(fitted.GetRed(x, y)), over(fitted.GetGreen(x, y)),
                               over(fitted.GetBlue(x, y)));
            }
        return wxBitmap(picture);
    }
    wxBitmap logo(178, 70);
    wxMemoryDC dc(logo);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(wxColour(0, 84, 147));
    dc.SetFont(wxFontInfo(18).Bold().Family(wxFONTFAMILY_SWISS));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("Zuvuvuz", &w, &h);
    dc.DrawText("Zuvuvuz", (178 - w) / 2, 8);
    dc.SetFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    const wxString subtitle = _("Product information");
    dc.GetTextExtent(subtitle, &w, &h);
    dc.DrawText(subtitle, (178 - w) / 2, 44);
    // The bitmap has to be released from the drawing context before it is handed out.
    dc.SelectObject(wxNullBitmap);
    return logo;
}

void ProdivoPanel::CreateControls()
{
    // Builds the window from the outside in: a main splitter, in its left half the filters above
    // the comparison guide, in its right half the product list above the details. The fixed ids
    // given to some controls are the ones the event table listens for, so the two must change
    // together. The data is loaded last, when every control exists, because the loading methods
    // write straight into them.
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const long splitterStyle = wxSP_3DSASH | wxSP_3DBORDER | wxBORDER_NONE;
    m_mainSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200), splitterStyle,
                                          "splitter");
    m_mainSplitter->SetMinimumPaneSize(150);
    // Half of any change in size goes to each side.
    m_mainSplitter->SetSashGravity(0.5);
    top->Add(m_mainSplitter, 1, wxEXPAND | wxFIXED_MINSIZE);

    auto* leftSplitter = new wxSplitterWindow(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                              splitterStyle, "splitter");
    leftSplitter->SetMinimumPaneSize(200);
    leftSplitter->SetSashGravity(0.5);
    m_rightSplitter = new wxSplitterWindow(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                           splitterStyle, "splitter");
    m_rightSplitter->SetMinimumPaneSize(200);
    m_rightSplitter->SetSashGravity(0.5);

    const long panelStyle = wxBORDER_SUNKEN | wxTAB_TRAVERSAL;
    auto* filterPanel = new wxPanel(leftSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    auto* comparisonPanel = new wxPanel(leftSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    auto* listPanel = new wxPanel(m_rightSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    auto* detailsPanel = new wxPanel(m_rightSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);

    // Filters.
    auto* filterSizer = new wxBoxSizer(wxVERTICAL);
    filterPanel->SetSizer(filterSizer);
    auto* headRow = new wxBoxSizer(wxHORIZONTAL);
    filterSizer->Add(headRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    auto* logoBox = new wxBoxSizer(wxVERTICAL);
    headRow->Add(logoBox, 0, wxALIGN_CENTER_VERTICAL);
    m_logo = new wxStaticBitmap(filterPanel, wxID_STATIC, MakeLogo(), wxDefaultPosition, wxSize(178, 70),
                                wxBORDER_SUNKEN);
    logoBox->Add(m_logo, 0, wxRIGHT | wxTOP | wxBOTTOM, 3);
    auto* nameBox = new wxBoxSizer(wxVERTICAL);
    headRow->Add(nameBox, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    m_nameFilterLabel = new wxStaticText(filterPanel, wxID_STATIC, _("Filter products by name"));
    wxFont heading = m_nameFilterLabel->GetFont();
    heading.SetWeight(wxFONTWEIGHT_BOLD);
    m_nameFilterLabel->SetFont(heading);
    nameBox->Add(m_nameFilterLabel, 0, wxALL, 3);
    // Without wxTE_PROCESS_ENTER the box would not send the event that OnEnterProductNameFilter is
    // bound to.
    m_nameFilterText =
        new wxTextCtrl(filterPanel, 10813, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    nameBox->Add(m_nameFilterText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    m_wildcardHintLabel = new wxStaticText(filterPanel, wxID_STATIC, _("(Use a percent sign as wildcard character)"));
    // The flag keeps the hint's room in the layout although it is hidden, so the controls below do
    // not move up.
    nameBox->Add(m_wildcardHintLabel, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    m_wildcardHintLabel->Hide();
    m_applicationFilterLabel = new wxStaticText(filterPanel, wxID_STATIC, WithColon(_("and/or by applications")));
    m_applicationFilterLabel->SetFont(heading);
    nameBox->Add(m_applicationFilterLabel, 0, wxALL, 3);
    m_applicationTree = new wxCheckTreeCtrl(filterPanel, 10802, wxDefaultPosition, wxSize(100, -1), wxTR_HAS_BUTTONS,
                                            wxDefaultValidator, "treeCtrl");
    filterSizer->Add(m_applicationTree, 1, wxEXPAND | wxALL, 3);

    // Product list.
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listPanel->SetSizer(listSizer);
    m_productListLabel = new wxStaticText(listPanel, wxID_STATIC, _("Product List"));
    m_productListLabel->SetFont(heading);
    listSizer->Add(m_productListLabel, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_productListCtrl = new wxListCtrl(listPanel, 10809, wxDefaultPosition, wxSize(100, 100), wxLC_REPORT);
    listSizer->Add(m_productListCtrl, 1, wxEXPAND | wxALL, 3);

    // Details.
    auto* detailsSizer = new wxBoxSizer(wxVERTICAL);
    detailsPanel->SetSizer(detailsSizer);
    m_selectedProductLabel = new wxStaticText(detailsPanel, wxID_STATIC, _("Product selected from product list"));
    m_selectedProductLabel->SetFont(heading);
    detailsSizer->Add(m_selectedProductLabel, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_detailsWindow = new wxScrolledWindow(detailsPanel, wxID_ANY, wxDefaultPosition, wxSize(100, 200),
                                           wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    // One pixel per step. A rate of zero would turn scrolling off in that direction.
    m_detailsWindow->SetScrollRate(1, 1);
    detailsSizer->Add(m_detailsWindow, 1, wxEXPAND);
    auto* scrolled = new wxBoxSizer(wxVERTICAL);
    m_detailsWindow->SetSizer(scrolled);
    auto* content = new wxBoxSizer(wxVERTICAL);
    scrolled->Add(content, 1, wxEXPAND);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    content->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
    m_productNameLabel = new wxStaticText(m_detailsWindow, wxID_STATIC, WithColon(_("Product name")));
    grid->Add(m_productNameLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
    m_productNameText = new wxTextCtrl(m_detailsWindow, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxTE_READONLY);
    grid->Add(m_productNameText, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
    m_productTypeLabel = new wxStaticText(m_detailsWindow, wxID_STATIC, WithColon(_("Product type")));
    grid->Add(m_productTypeLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
    m_productTypeText = new wxTextCtrl(m_detailsWindow, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxTE_READONLY);
    grid->Add(m_productTypeText, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
    m_applicationsLabel = new wxStaticText(m_detailsWindow, wxID_STATIC, WithColon(_("Applications")));
    grid->Add(m_applicationsLabel, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_applicationsListBox =
        new wxListBox(m_detailsWindow, wxID_ANY, wxDefaultPosition, wxSize(-1, 65), 0, nullptr, wxLB_SINGLE);
    grid->Add(m_applicationsListBox, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
    // Empty until UpdateSelectedProduct finds that a product has no data sheets.
    m_dataSheetNoticeLabel = new wxStaticText(m_detailsWindow, wxID_STATIC, wxEmptyString);
    m_dataSheetNoticeLabel->SetFont(heading);
    m_dataSheetNoticeLabel->SetForegroundColour(wxColour("red"));
    content->Add(m_dataSheetNoticeLabel, 0, 0, 0);
    auto* sheets = new wxBoxSizer(wxHORIZONTAL);
    content->Add(sheets, 1, wxEXPAND);
    // Makes one titled list. Label and list are taken by reference, so the call fills the panel's
    // members; the id ties the list to its entries in the event table. The proportions 1 and 2
    // give the safety data sheets, which have three columns, twice the width of the product data
    // sheets.
    auto sheetBox = [&](int proportion, wxStaticText*& label, const wxString& title, wxListCtrl*& list, int id) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        sheets->Add(box, proportion, wxEXPAND | wxTOP | wxBOTTOM, 3);
        label = new wxStaticText(m_detailsWindow, wxID_STATIC, title);
        label->SetFont(heading);
        box->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 3);
        list = new wxListCtrl(m_detailsWindow, id, wxDefaultPosition, wxSize(100, 100),
                              wxLC_REPORT | wxLC_SORT_ASCENDING);
        box->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    };
    sheetBox(1, m_pdsLabel, _("Product Data Sheets"), m_pdsListCtrl, 10811);
    sheetBox(2, m_msdsLabel, _("Material Safety Data Sheets"), m_msdsListCtrl, 10812);
    // Sets the scrollable area from the sizer, which is possible only now that its content is
    // complete.
    m_detailsWindow->FitInside();

    // Comparison guide.
    auto* comparisonSizer = new wxBoxSizer(wxVERTICAL);
    comparisonPanel->SetSizer(comparisonSizer);
    const int border = wxSizerFlags::GetDefaultBorder();
    m_comparisonLabel = new wxStaticText(comparisonPanel, wxID_ANY, _("Comparative product guide"));
    m_comparisonLabel->SetFont(heading);
    comparisonSizer->Add(m_comparisonLabel, 0, wxEXPAND | wxALL, border);
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    comparisonSizer->Add(choices, 0, 0);
    m_supplierChoice = new wxChoice(comparisonPanel, wxID_ANY);
    m_applicationChoice = new wxChoice(comparisonPanel, wxID_ANY);
    m_productChoice = new wxChoice(comparisonPanel, wxID_ANY);
    // Each choice as wide as its longest entry, so that no supplier or product is cut.
    for (wxChoice* c : {m_supplierChoice, m_applicationChoice, m_productChoice})
        choices->Add(c, 0, wxALIGN_CENTER | wxALL, border);
    m_comparisonListCtrl = new wxListCtrl(comparisonPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    int column = 0;
    // The column order is relied on elsewhere: UpdateProductComparison writes cells by these
    // positions, and Localize sets the titles again in the same order.
    for (const wxString& title : {_("Korvane Product"), _("Comparative Product"), _("Supplier"), _("Similarity")}) {
        m_comparisonListCtrl->InsertColumn(column, title);
        m_comparisonListCtrl->SetColumnWidth(column++, wxLIST_AUTOSIZE_USEHEADER);
    }
    comparisonSizer->Add(m_comparisonListCtrl, 1, wxEXPAND | wxALL, border);
    m_disclaimerLabel = new wxStaticText(comparisonPanel, wxID_ANY, _("No warranty for completeness or correctness"));
    m_disclaimerLabel->SetForegroundColour(wxColour("BLACK"));
    comparisonSizer->Add(m_disclaimerLabel, 0, wxEXPAND | wxALL, border);

    leftSplitter->SplitHorizontally(filterPanel, comparisonPanel, 0);
    m_rightSplitter->SplitHorizontally(listPanel, detailsPanel, 0);
    m_mainSplitter->SplitVertically(leftSplitter, m_rightSplitter, 0);

    // These controls have no fixed id, so they cannot be named in the event table and are bound
    // here.
    m_supplierChoice->Bind(wxEVT_CHOICE, &ProdivoPanel::OnSupplierComboBoxChanged, this);
    m_applicationChoice->Bind(wxEVT_CHOICE, &ProdivoPanel::OnApplicationComboBoxChanged, this);
    m_productChoice->Bind(wxEVT_CHOICE, &ProdivoPanel::OnProductComboBoxChanged, this);
    m_comparisonListCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ProdivoPanel::OnProductComparisonItemFocused, this);
    // The last column fills the list's width in idle time.
    gui_utils::AskForIdleUpdates(m_comparisonListCtrl);
    m_comparisonListCtrl->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) {
        const int columns = m_comparisonListCtrl->GetColumnCount();
        if (columns < 1)
            return;
        // With a client width of 500 and other columns of 120, 130 and 100, the last one gets 500
        // - 350 = 150.
        int others = 0;
        for (int c = 0; c + 1 < columns; ++c)
            others += m_comparisonListCtrl->GetColumnWidth(c);
        const int rest = m_comparisonListCtrl->GetClientSize().x - others;
        // No room left over keeps the present width. The comparison with that width avoids setting
        // the column again at each idle update.
        if (rest > 0 && rest != m_comparisonListCtrl->GetColumnWidth(columns - 1))
            m_comparisonListCtrl->SetColumnWidth(columns - 1, rest);
    });

    // A failure while reading the catalogue is reported, and the panel stays usable with whatever
    // was filled before it. The order matters: the tree must be filled before its ticks are
    // collected and before the root can be ticked.
    Guarded("ProdivoPanel", [&] {
        InitProductComparison();
        // Nothing has been collected yet, so this reads the whole catalogue into m_products, which
        // LoadProductList needs.
        CreateSelectedProductList();
        InitializeApplicationTree();
        CollectCheckedApplications();
        LoadProductList();
        LoadPdsList();
        LoadMsdsList();
        if (m_applicationTree->GetRootItem().IsOk()) {
            // The start is a tick of the root, as if the user had made it.
            wxCheckTreeCtrlEvent rootTicked(wxEVT_CKTR_ITEM_SELECTED, 10802);
            rootTicked.SetItem(m_applicationTree->GetRootItem());
            rootTicked.SetEventObject(m_applicationTree);
            // Called directly instead of being posted, so the lists are complete when
            // CreateControls returns.
            OnApplicationChecked(rootTicked);
        }
    });
}

void ProdivoPanel::Localize()
{
    if (!m_controlsMade) {
        // The controls are made later, in the language of then.
        m_similarityTexts["eq"] = _("equivalent");
        m_similarityTexts["re"] = _("closest recommended");
        return;
    }
    wxWindowUpdateLocker freeze(this);
    Guarded("Localize", [&] {
        // The drawn form of the logo contains a translated subtitle, so the picture is made anew.
        m_logo->SetBitmap(MakeLogo());
        Relabel(m_nameFilterLabel, _("Filter products by name"));
        Relabel(m_applicationFilterLabel, WithColon(_("and/or by applications")));
        Relabel(m_wildcardHintLabel, _("(Use a percent sign as wildcard character)"));
        Relabel(m_productListLabel, _("Product List"));
        Relabel(m_selectedProductLabel, _("Product selected from product list"));
        Relabel(m_productNameLabel, WithColon(_("Product name")));
        Relabel(m_productTypeLabel, WithColon(_("Product type")));
        Relabel(m_applicationsLabel, WithColon(_("Applications")));
        Relabel(m_pdsLabel, _("Product Data Sheets"));
        Relabel(m_msdsLabel, _("Material Safety Data Sheets"));
        Relabel(m_comparisonLabel, _("Comparative product guide"));
        Relabel(m_disclaimerLabel, _("No warranty for completeness or correctness"));
        const wxString titles[] = {_("Korvane Product"), _("Comparative Product"), _("Supplier"), _("Similarity")};
        for (int c = 0; c < 4; ++c) {
            wxListItem item;
            // Only the text is set, which leaves width and alignment of the column alone.
            item.SetMask(wxLIST_MASK_TEXT);
            item.SetText(titles[c]);
            m_comparisonListCtrl->SetColumn(c, item);
        }
        m_similarityTexts["eq"] = _("equivalent");
        m_similarityTexts["re"] = _("closest recommended");
        // Done while the three choices still hold the user's selection, since
        // InitProductComparison below puts them back on their titles. A list without rows stays
        // empty, as it is until a choice is first used.
        if (m_comparisonListCtrl->GetItemCount() > 0)
            UpdateProductComparison();
        CreateSelectedProductList();
        UpdateApplicationTree();
        LoadProductList();
        LoadPdsList();
        LoadMsdsList();
        InitProductComparison();
        // Shows the details again in the new language; false keeps the data sheet records already
        // loaded and makes no network call.
        if (!m_listProductId.empty())
            UpdateSelectedProduct(m_listProductId.utf8_string(), false);
        m_detailsWindow->Layout();
        // Labels and choices of another length need their panels laid out again.
        for (wxWindow* w : {m_nameFilterLabel, m_productListLabel, m_comparisonLabel, m_selectedProductLabel})
            w->GetParent()->Layout();
    });
}

// Applications and product search ------------------------------------------------------------------

void ProdivoPanel::InitializeApplicationTree()
{
    m_applicationTree->DeleteAllItems();
    m_nodeItems.clear();
    // Holds the latest item at each depth, so a node hangs below the last item one level up. For
    // levels 0, 1, 2, 1 the second node goes under the root, the third under the second, and the
    // fourth under the root again, taking over slot 1. This works only while the nodes arrive
    // parents first.
    std::vector<wxTreeItemId> levels;
    const auto nodes = MasterDatabase::Prodivo_GetAppNodes();
    std::vector<wxTreeItemId> grey;
    for (const auto& node : nodes) {
        const wxString text = Tr(node.application) + wxString::Format(" (%d)", node.pcount);
        // The tree takes ownership of the data and deletes it with the item.
        auto* data = new ApplicationNode(node.nodeid, node.lvisit, node.rvisit);
        wxTreeItemId item;
        if (levels.empty()) {
            item = m_applicationTree->AddRoot(text, true, data);
            levels.push_back(item);
        } else {
            // The first node is the root whatever its level says; each later one is held to level
            // 1 or deeper, so the index level - 1 stays valid.
            const auto level = static_cast<size_t>(std::max(1, node.nodelevel));
            if (level >= levels.size())
                levels.resize(level + 1);
            item = m_applicationTree->AppendItem(levels[level - 1], text, false, data);
            levels[level] = item;
        }
        m_nodeItems[node.nodeid] = item;
        if (node.pcount >= 1) {
            m_applicationTree->SetItemTextColour(item, *wxBLACK);
        } else {
            m_applicationTree->SetItemTextColour(item, *wxLIGHT_GREY);
            // Put aside for now: the children of this item are still to come, so it is collapsed
            // after the loop.
            grey.push_back(item);
        }
    }
    // Sorting waits until all items are appended. Doing it earlier would not cover the children
    // that follow.
    for (const auto& [id, item] : m_nodeItems)
        if (m_applicationTree->ItemHasChildren(item))
            m_applicationTree->SortChildren(item);
    for (const wxTreeItemId& item : grey)
        m_applicationTree->CollapseAllChildren(item);
    if (m_applicationTree->GetRootItem().IsOk())
        m_applicationTree->Expand(m_applicationTree->GetRootItem());
}

void ProdivoPanel::UpdateApplicationTree()
{
    // The node counts are asked for the products in m_products, so CreateSelectedProductList has
    // to run before this. Ticks are not touched here; only texts, colours and the enabled state
    // change.
    wxWindowUpdateLocker freeze(this);
    // The nodes come in pre-order: a parent is set before its children, whose own state then
    // holds (a node without products has none below it either).
    for (const auto& node : MasterDatabase::Prodivo_GetAppNodes(m_products)) {
        const wxTreeItemId item = GetNodeItem(node.nodeid);
        // A node that the tree was not built with is passed over.
        if (!item.IsOk())
            continue;
        m_applicationTree->SetItemText(item, Tr(node.application) + wxString::Format(" (%d)", node.pcount));
        const bool empty = node.pcount < 1;
        // An application without products cannot be ticked: a count of 0 shows "(0)" in grey,
        // disabled and collapsed, and a later count above 0 enables it again.
        m_applicationTree->EnableItem(item, !empty);
        m_applicationTree->SetItemTextColour(item, empty ? *wxLIGHT_GREY : *wxBLACK);
        if (empty)
            m_applicationTree->CollapseAllChildren(item);
    }
}

void ProdivoPanel::OnApplicationChecked(wxCheckTreeCtrlEvent& event)
{
    ApplicationChecked(event.GetItem());
}

void ProdivoPanel::ApplicationChecked(const wxTreeItemId& item)
{
    wxWindowUpdateLocker freeze(this);
    // Keeps the user from ticking on while the catalogue is read; all three guards end with the
    // method.
    wxWindowDisabler disabler;
    wxBusyCursor busy;
    m_applicationTree->PropagatePartialToRoot(item);
    // A tick on a node stands for everything below it. Ticks further down are cleared first and
    // the node itself is ticked afterwards, as the reverse order would remove the new tick as
    // well.
    m_applicationTree->RecursiveCheck(item, false);
    m_applicationTree->Check(item, true);
    try {
        // Each step uses the result of the one before: the ticked ids select m_products, and
        // m_products gives both the counts in the tree and the rows of the list.
        CollectCheckedApplications();
        CreateSelectedProductList();
        UpdateApplicationTree();
        LoadProductList();
    } catch (const std::exception& e) {
        wxLogError("%s", _("An exception occurred: ") + wxString::FromUTF8(e.what()));
    }
}

void ProdivoPanel::OnApplicationUnchecked(wxCheckTreeCtrlEvent& event)
{
    wxWindowUpdateLocker freeze(this);
    wxWindowDisabler disabler;
    wxBusyCursor busy;
    Guarded("OnApplicationUnchecked", [&] {
        const wxTreeItemId item = event.GetItem();
        const wxTreeItemId parent = m_applicationTree->GetItemParent(item);
        // The root has no parent that could take over its tick, so everything is simply cleared.
        if (!parent.IsOk()) {
            m_applicationTree->RecursiveCheck(item, false);
        } else {
            // a is the number of ticks that go with this item: 1 for a full tick, or the number of
            // ticks below it when it is only partly ticked. b is the number below the parent. With
            // a = 1 and b = 2 another tick remains, so only this branch is cleared; with a = 1 and
            // b = 1 none would remain, and the parent is ticked in its place.
            const int a = m_applicationTree->IsPartial(item) ? CountCheckedChilds(item) : 1;
            const int b = CountCheckedChilds(parent);
            if (b > a) {
                m_applicationTree->RecursiveCheck(item, false);
            } else {
                // The only tick below the parent moves one level up.
                m_applicationTree->RecursiveCheck(parent, false);
                m_applicationTree->Check(parent, true);
            }
        }
        m_applicationTree->Check(item, false);
        CollectCheckedApplications();
        CreateSelectedProductList();
        UpdateApplicationTree();
        LoadProductList();
    });
}

int ProdivoPanel::CountCheckedChilds(const wxTreeItemId& item) const
{
    // Counts ticks at every depth below the item, but not the item itself. A ticked leaf next to
    // an unticked branch with two ticked leaves makes 3.
    int count = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_applicationTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_applicationTree->GetNextChild(item, cookie)) {
        if (m_applicationTree->IsChecked(child))
            ++count;
        if (m_applicationTree->ItemHasChildren(child))
            count += CountCheckedChilds(child);
    }
    return count;
}

void ProdivoPanel::CollectCheckedApplications()
{
    m_checkedLeafIds.clear();
    m_checkedNodeIds.clear();
    const wxTreeItemId root = m_applicationTree->GetRootItem();
    // Ticks are collected only below a partly ticked root. Otherwise both lists stay empty, which
    // CreateSelectedProductList takes as no restriction at all.
    if (root.IsOk() && m_applicationTree->IsPartial(root))
        CollectCheckedApplication(root);
}

void ProdivoPanel::CollectCheckedApplication(const wxTreeItemId& item)
{
    const auto* node = static_cast<ApplicationNode*>(m_applicationTree->GetItemData(item));
    // Ticked nodes with children and ticked leaves go into separate lists, because
    // CreateSelectedProductList queries the first by visit interval and the second by id.
    if (node && m_applicationTree->IsChecked(item) && m_applicationTree->ItemHasChildren(item))
        m_checkedNodeIds.push_back(node->m_id);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_applicationTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_applicationTree->GetNextChild(item, cookie)) {
        // A branch is always entered, ticked or not, since ticks may lie deeper down.
        if (m_applicationTree->ItemHasChildren(child)) {
            CollectCheckedApplication(child);
        } else if (m_applicationTree->IsChecked(child)) {
            if (const auto* leaf = static_cast<ApplicationNode*>(m_applicationTree->GetItemData(child)))
                m_checkedLeafIds.push_back(leaf->m_id);
        }
    }
}

void ProdivoPanel::CreateSelectedProductList()
{
    // A ticked branch is passed on as its pair of lvisit and rvisit numbers, so its descendants
    // need not be listed one by one. An id without an item in the tree is left out.
    std::vector<std::pair<std::int32_t, std::int32_t>> intervals;
    for (int id : m_checkedNodeIds) {
        const wxTreeItemId item = GetNodeItem(id);
        if (const auto* node = item.IsOk() ? static_cast<ApplicationNode*>(m_applicationTree->GetItemData(item))
                                           : nullptr)
            intervals.emplace_back(node->m_lvisit, node->m_rvisit);
    }
    const std::vector<std::int32_t> leaves(m_checkedLeafIds.begin(), m_checkedLeafIds.end());
    // Chooses the query by which kinds of ticks exist. No tick means the whole catalogue, not an
    // empty list; leaves alone, say 12 and 15, go to the query by leaf, branches alone to the one
    // by node, and a mixture to the query that takes both.
    if (leaves.empty() && intervals.empty())
        m_products = MasterDatabase::Prodivo_GetProductInfos();
    else if (leaves.empty())
        m_products = MasterDatabase::Prodivo_GetProductInfosByNode(intervals);
    else if (intervals.empty())
        m_products = MasterDatabase::Prodivo_GetProductInfosByLeaf(leaves);
    else
        m_products = MasterDatabase::Prodivo_GetProductInfosByLeafAndNode(leaves, intervals);
}

std::vector<DBObjects::ProductInfo> ProdivoPanel::ApplyNameFilter(const wxString& text) const
{
    if (text.empty())
        return m_products;
    // Both sides are put in lower case and the filter may stand anywhere in the name: "mb" finds
    // "AMB 20". Every character stands for itself.
    const wxString needle = text.Lower();
    std::vector<DBObjects::ProductInfo> found;
    for (const auto& p : m_products)
        if (U(p.prodname).Lower().find(needle) != wxString::npos)
            found.push_back(p);
    return found;
}

void ProdivoPanel::LoadProductList()
{
    wxWindowUpdateLocker freeze(m_productListCtrl);
    // Reads the filter from its box each time, so a change of ticks keeps the name filter in
    // force.
    const auto products = ApplyNameFilter(m_nameFilterText->GetValue());
    // Removes the columns together with the rows. They are inserted again below, with titles in
    // the current language.
    m_productListCtrl->ClearAll();
    m_productListCtrl->InsertColumn(0, _("Product Id"));
    m_productListCtrl->InsertColumn(1, _("Product name"));
    m_productListCtrl->InsertColumn(2, _("Product type"));
    for (const auto& p : products) {
        // Column 0 must hold the plain product id: OnProductSelected reads it back as the key of
        // the product.
        const long row = m_productListCtrl->InsertItem(m_productListCtrl->GetItemCount(), U(p.prodid));
        m_productListCtrl->SetItem(row, 1, U(p.prodname));
        m_productListCtrl->SetItem(row, 2, Tr(p.prodtype));
    }
    for (int c = 0; c < 3; ++c) {
        m_productListCtrl->SetColumnWidth(c, wxLIST_AUTOSIZE);
        m_productListCtrl->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
    }
}

void ProdivoPanel::OnEnterProductNameFilter(wxCommandEvent&)
{
    wxWindowUpdateLocker freeze(m_applicationTree);
    // The name filter narrows the product list alone; m_products and the counts in the tree stay
    // as the ticks made them.
    Guarded("OnEnterProductNameFilter", [&] { LoadProductList(); });
}

void ProdivoPanel::OnProductSelected(wxListEvent& event)
{
    wxWindowUpdateLocker freeze(m_productListCtrl);
    Guarded("OnProductSelected", [&] {
        const long row = event.GetIndex();
        // The row is checked against the list, and an index outside it gives an empty id, for
        // which no product is looked up.
        const wxString id = row >= 0 && row < m_productListCtrl->GetItemCount()
                                ? m_productListCtrl->GetItemText(row, 0)
                                : wxString();
        if (!id.empty())
            UpdateSelectedProduct(id.utf8_string(), true);
        // Remembered so that Localize can show the same product again in another language.
        m_listProductId = id;
    });
}

void ProdivoPanel::ActivateFirstProductListItem()
{
    // Selecting a row does not activate it, and the details are loaded on activation. The event is
    // therefore built here and given to the handler directly. Row 0 must exist; SetProductSearch
    // makes sure of that by asking for a list of exactly one.
    m_productListCtrl->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, m_productListCtrl->GetId());
    activate.SetEventObject(m_productListCtrl);
    activate.m_itemIndex = 0;
    OnProductSelected(activate);
}

bool ProdivoPanel::IsSingleProductInFilteredList() const
{
    return m_productListCtrl->GetItemCount() == 1;
}

void ProdivoPanel::SetProductSearch(const wxString& text)
{
    // A search may arrive from outside before the page was ever shown, when neither the text box
    // nor the list exists.
    EnsureControls();
    Guarded("SetProductSearch", [&] {
        SetFocus();
        SetProductSearchString(text);
        LoadProductList();
        // Only an unambiguous result opens its details; with none or several, the details shown
        // before remain.
        if (IsSingleProductInFilteredList())
            ActivateFirstProductListItem();
    });
}

void ProdivoPanel::SetProductSearchString(const wxString& text) const
{
    // ChangeValue sends no text event, unlike SetValue, so the caller decides when the list is
    // filled.
    m_nameFilterText->ChangeValue(text);
}

void ProdivoPanel::UpdateSelectedProduct(const std::string& productId, bool loadDataSheets)
{
    // Fills the details from the catalogue and, if asked, fetches the data sheet lists from the
    // network. With loadDataSheets false the sheet records and their two lists stay as they are.
    const DBObjects::ProductInfo product = MasterDatabase::Prodivo_GetProductInfo(productId);
    m_productNameText->ChangeValue(U(product.prodname));
    m_productTypeText->ChangeValue(Tr(product.prodtype));
    m_applicationsListBox->Clear();
    for (const auto& a : product.applications)
        m_applicationsListBox->Append(Tr(a));
    // The id as the catalogue has it. It is used for the request below and again when a sheet of
    // this product is opened.
    m_productId = U(product.prodid);
    if (!loadDataSheets)
        return;
    {
        // The block ends the locks on windows and cursor before the lists are filled. They are
        // meant for the network request, which can take a while.
        wxWindowDisabler disabler;
        wxBusyCursor busy;
        wxString error;
        // There are three outcomes: success clears the notice, a failure without an error text
        // shows the notice that no sheets are available, and a failure with a text is reported to
        // the user.
        if (Network::LoadDataSheetLists(m_productId, m_pdsInfos, m_msdsInfos, &error)) {
            m_dataSheetNoticeLabel->SetLabel(wxString());
        } else if (error.empty()) {
            m_dataSheetNoticeLabel->SetLabel(_("No data sheets available for this product!"));
            wxLogDebug("%s", wxString(_("Loading of the data sheet lists failed!")) + "\n" + _("Product") + " '" +
                                 U(product.prodname) + "'.");
        } else {
            wxLogError("%s", error);
        }
    }
    LoadPdsList();
    LoadMsdsList();
    m_detailsWindow->Layout();
}

// Comparison guide ---------------------------------------------------------------------------------

void ProdivoPanel::InitProductComparison() const
{
    m_supplierChoice->Clear();
    m_applicationChoice->Clear();
    m_productChoice->Clear();
    std::vector<wxString> suppliers, applications, products;
    for (const auto& row : MasterDatabase::Prodivo_GetProductComparisons()) {
        suppliers.push_back(Tr(row.cpsupplier));
        // Rows without an application add no entry, which would show as a blank line in the
        // choice.
        if (!row.application.empty())
            applications.push_back(Tr(row.application));
        products.push_back(Tr(row.cpname));
    }
    auto fill = [](wxChoice* choice, std::vector<wxString> entries, const wxString& title) {
        // Sorted first because unique removes only neighbouring duplicates: "B", "A", "B" becomes
        // "A", "B".
        std::sort(entries.begin(), entries.end());
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        // The title takes index 0 and serves as "no restriction" when the selection is read back.
        choice->Append(title);
        for (const wxString& e : entries)
            choice->Append(e);
        choice->SetSelection(0);
    };
    fill(m_supplierChoice, suppliers, _("Supplier"));
    fill(m_applicationChoice, applications, _("Application"));
    fill(m_productChoice, products, _("Product"));
}

std::vector<wxString> ProdivoPanel::GetComboBoxSelectionProductComparison() const
{
    // Gives the patterns in the fixed order supplier, application, product, which callers address
    // as p[0], p[1] and p[2]. The title at index 0 and a choice with no selection (-1) both become
    // "%", which matches everything; an entry "X_1" becomes "X\_1".
    std::vector<wxString> patterns;
    for (const wxChoice* choice : {m_supplierChoice, m_applicationChoice, m_productChoice}) {
        const int selection = choice->GetSelection();
        // An entry stands for itself: its wildcard characters are escaped.
        patterns.push_back(selection <= 0 ? wxString("%") : LikeLiteral(choice->GetString(selection)));
    }
    return patterns;
}

void ProdivoPanel::OnSupplierComboBoxChanged(wxCommandEvent&)
{
    wxWindowUpdateLocker freezeApplications(m_applicationChoice);
    wxWindowUpdateLocker freezeProducts(m_productChoice);
    Guarded("OnSupplierComboBoxChanged", [&] {
        // Reset before the patterns are read, so the query is restricted by the supplier alone:
        // its pattern, then "%" and "%".
        m_applicationChoice->SetSelection(0);
        m_productChoice->SetSelection(0);
        const auto p = GetComboBoxSelectionProductComparison();
        const auto rows = MasterDatabase::CrossReference_FilterSelection(p[0].utf8_string(), p[1].utf8_string(),
                                                                         p[2].utf8_string());
        // Without a match, both choices keep their entries and the comparison list keeps its rows.
        if (rows.empty())
            return;
        std::vector<wxString> products{_("Product")}, applications{_("Application")};
        for (const auto& r : rows) {
            products.push_back(U(r.cpname));
            if (!r.application.empty())
                applications.push_back(U(r.application));
        }
        // Narrows the two other choices to what this supplier offers. Both end on their titles, so
        // the list filled next shows all rows of the supplier.
        SetNewSelection(m_productChoice, products);
        SetNewSelection(m_applicationChoice, applications);
        UpdateProductComparison();
    });
}

void ProdivoPanel::OnApplicationComboBoxChanged(wxCommandEvent&)
{
    wxWindowUpdateLocker freezeProducts(m_productChoice);
    Guarded("OnApplicationComboBoxChanged", [&] {
        // Only the product is reset; the supplier stays in force and is combined with the new
        // application.
        m_productChoice->SetSelection(0);
        const auto p = GetComboBoxSelectionProductComparison();
        const auto rows = MasterDatabase::CrossReference_FilterSelection(p[0].utf8_string(), p[1].utf8_string(),
                                                                         p[2].utf8_string());
        if (rows.empty())
            return;
        std::vector<wxString> products{_("Product")};
        for (const auto& r : rows)
            products.push_back(U(r.cpname));
        SetNewSelection(m_productChoice, products);
        UpdateProductComparison();
    });
}

void ProdivoPanel::OnProductComboBoxChanged(wxCommandEvent&)
{
    Guarded("OnProductComboBoxChanged", [&] {
        const auto p = GetComboBoxSelectionProductComparison();
        const auto rows = MasterDatabase::CrossReference_FilterSelection(p[0].utf8_string(), p[1].utf8_string(),
                                                                         p[2].utf8_string());
        if (rows.empty())
            return;
        // Works the other way round from the two handlers above: the product is given, and
        // supplier and application are set from the first row found.
        const wxString supplier = U(rows.front().cpsupplier);
        int found = wxNOT_FOUND;
        for (unsigned i = 0; i < m_supplierChoice->GetCount(); ++i)
            if (m_supplierChoice->GetString(i).IsSameAs(supplier, false)) {
                found = static_cast<int>(i);
                break;
            }
        // If the supplier is not among the entries this clears the selection, and
        // GetComboBoxSelectionProductComparison then reads it as "%".
        m_supplierChoice->SetSelection(found);
        m_applicationChoice->SetSelection(m_applicationChoice->FindString(U(rows.front().application), true));
        UpdateProductComparison();
    });
}

void ProdivoPanel::SetNewSelection(wxChoice* choice, std::vector<wxString> entries) const
{
    // Entry 0 is the title and takes no part in sorting: "Product", "C", "A", "C" becomes
    // "Product", "A", "C". The size check also keeps begin() + 1 valid for an empty vector.
    if (entries.size() > 1) {
        std::sort(entries.begin() + 1, entries.end());
        entries.erase(std::unique(entries.begin() + 1, entries.end()), entries.end());
    }
    choice->Clear();
    for (const wxString& e : entries)
        choice->Append(e);
    choice->SetSelection(0);
}

void ProdivoPanel::UpdateProductComparison() const
{
    wxWindowUpdateLocker freeze(m_comparisonListCtrl);
    // The choices are the only input, so they must be set before this is called.
    const auto p = GetComboBoxSelectionProductComparison();
    const auto rows =
        MasterDatabase::CrossReference_GetList(p[0].utf8_string(), p[1].utf8_string(), p[2].utf8_string());
    m_comparisonListCtrl->DeleteAllItems();
    for (const auto& r : rows) {
        const long row = m_comparisonListCtrl->InsertItem(m_comparisonListCtrl->GetItemCount(), U(r.prodname));
        m_comparisonListCtrl->SetItem(row, 1, U(r.cpname));
        m_comparisonListCtrl->SetItem(row, 2, U(r.cpsupplier));
        // A known code is replaced by its translated text, such as "eq" by "equivalent"; any other
        // is shown as it came.
        const auto similarity = m_similarityTexts.find(r.equivalent);
        m_comparisonListCtrl->SetItem(row, 3, similarity == m_similarityTexts.end() ? U(r.equivalent)
                                                                                    : similarity->second);
        SetColumWidthOfListCtrl(m_comparisonListCtrl);
    }
}

void ProdivoPanel::SetColumWidthOfListCtrl(wxListCtrl* list) const
{
    // Leaves out the last column, which the idle update made in CreateControls stretches over the
    // remaining width.
    for (int c = 0; c + 1 < list->GetColumnCount(); ++c) {
        const int before = list->GetColumnWidth(c);
        list->SetColumnWidth(c, wxLIST_AUTOSIZE);
        // Columns only grow: one 120 wide stays so when its content needs 90, and becomes 150 when
        // it needs 150.
        list->SetColumnWidth(c, std::max(before, list->GetColumnWidth(c)));
    }
}

void ProdivoPanel::SetColumnWidth(wxListCtrl* list, int column)
{
    list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
}

void ProdivoPanel::OnProductComparisonItemFocused(wxListEvent& event)
{
    wxWindowUpdateLocker freeze(m_productListCtrl);
    Guarded("OnProductComparisonItemFocused", [&] {
        const long row = event.GetIndex();
        if (row < 0 || row >= m_comparisonListCtrl->GetItemCount())
            return;
        // Column 0 holds the catalogue's own product, not the one it is compared with, so the
        // details shown are those of the former.
        const wxString name = m_comparisonListCtrl->GetItemText(row, 0);
        if (name.empty())
            return;
        const std::int32_t id = MasterDatabase::Prodivo_GetProductId(name.utf8_string());
        UpdateSelectedProduct(FormatProductId(id).utf8_string(), true);
    });
}

// Data sheets ----------------------------------------------------------------------------------------

wxString ProdivoPanel::PdsLanguageText(const std::string& code) const
{
    // The first two letters are the language and, after one separator, the rest is the country.
    // "de-AT" looks up "de" and "AT" and gives the language with the country in brackets, while
    // "de" gives the language alone.
    const wxString text = U(code);
    const wxString language = Tr(MasterDatabase::GetLanguage(text.Left(2).Lower().utf8_string()));
    if (text.length() <= 2)
        return language;
    return language + " (" + Tr(MasterDatabase::GetCountry(text.Mid(3).Upper().utf8_string())) + ")";
}

void ProdivoPanel::LoadPdsList()
{
    m_pdsListCtrl->ClearAll();
    m_pdsListCtrl->InsertColumn(0, _("Language"));
    m_pdsListCtrl->InsertColumn(1, _("Status"));
    m_pdsListCtrl->Hide();
    // Kept parallel to m_pdsInfos: entry i is the language text of record i, and the compare
    // callback finds it by the same index.
    m_pdsSortTexts.assign(m_pdsInfos.size(), wxString());
    for (size_t i = 0; i < m_pdsInfos.size(); ++i) {
        m_pdsSortTexts[i] = PdsLanguageText(m_pdsInfos[i].language);
        const long row = m_pdsListCtrl->InsertItem(static_cast<long>(i), m_pdsSortTexts[i]);
        // The item data is the index of the record and moves with the row when the list is sorted.
        // OnPdsSelected relies on it, as row numbers no longer match the records after sorting.
        m_pdsListCtrl->SetItemData(row, static_cast<long>(i));
        m_pdsListCtrl->SetItem(row, 1, Tr(m_pdsInfos[i].status));
    }
    m_pdsListCtrl->Show();
    SetColumnWidth(m_pdsListCtrl, 0);
    // Reset together with the sort below, so that the flag agrees with the order on display and
    // the next click on a header reverses it.
    m_pdsAscending = true;
    ms_sortKeys = m_pdsSortTexts;
    m_pdsListCtrl->SortItems(&ProdivoPanel::DatasheetCompare, 1);
}

void ProdivoPanel::LoadMsdsList()
{
    m_msdsListCtrl->ClearAll();
    m_msdsListCtrl->InsertColumn(0, _("Language"));
    m_msdsListCtrl->InsertColumn(1, _("Legal Region"));
    m_msdsListCtrl->InsertColumn(2, _("Supplier"));
    m_msdsListCtrl->Hide();
    // Two sets of texts parallel to m_msdsInfos, as this list can be sorted by language or by
    // region with the other deciding between equals.
    m_msdsLanguageTexts.assign(m_msdsInfos.size(), wxString());
    m_msdsRegionTexts.assign(m_msdsInfos.size(), wxString());
    for (size_t i = 0; i < m_msdsInfos.size(); ++i) {
        // The service's codes come in either case; the catalogue keys languages in lower and
        // countries in upper case.
        m_msdsLanguageTexts[i] = Tr(MasterDatabase::GetLanguage(U(m_msdsInfos[i].language).Lower().utf8_string()));
        m_msdsRegionTexts[i] = Tr(MasterDatabase::GetCountry(U(m_msdsInfos[i].legalarea).Upper().utf8_string()));
        const long row = m_msdsListCtrl->InsertItem(static_cast<long>(i), m_msdsLanguageTexts[i]);
        // As in the other list, the record's index stays with its row through sorting.
        m_msdsListCtrl->SetItemData(row, static_cast<long>(i));
        m_msdsListCtrl->SetItem(row, 1, m_msdsRegionTexts[i]);
        m_msdsListCtrl->SetItem(row, 2, U(m_msdsInfos[i].company));
    }
    m_msdsListCtrl->Show();
    for (int c = 0; c < 3; ++c)
        SetColumnWidth(m_msdsListCtrl, c);
    m_msdsAscending = true;
    ms_sortKeys = m_msdsLanguageTexts;
    ms_sortKeys2 = m_msdsRegionTexts;
    // The value 2 stands for ascending order with the second key in use.
    m_msdsListCtrl->SortItems(&ProdivoPanel::DatasheetCompare, 2);
}

int wxCALLBACK ProdivoPanel::DatasheetCompare(wxIntPtr item1, wxIntPtr item2, wxIntPtr sortData)
{
    const auto key = [](const wxArrayString& keys, wxIntPtr i) {
        // An index outside the array compares as an empty text.
        return i >= 0 && static_cast<size_t>(i) < keys.size() ? keys[static_cast<size_t>(i)] : wxString();
    };
    int result = key(ms_sortKeys, item1).compare(key(ms_sortKeys, item2));
    // The sign of sortData is the direction, and a size above 1 brings in the second key when the
    // first is equal. With 2, two rows in the same language are ordered by region; with 1 they
    // count as equal, and with -2 both keys run backwards.
    if (result == 0 && std::abs(static_cast<long>(sortData)) > 1)
        result = key(ms_sortKeys2, item1).compare(key(ms_sortKeys2, item2));
    // Reduced to -1, 0 or 1 before the direction is applied.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return sortData < 0 ? -result : result;
}

void ProdivoPanel::SortPds() const
{
    // The arrays may still hold the other list's texts from its last sort, so they are set again
    // before sorting.
    ms_sortKeys = m_pdsSortTexts;
    m_pdsListCtrl->SortItems(&ProdivoPanel::DatasheetCompare, m_pdsAscending ? 1 : -1);
}

void ProdivoPanel::SortMsds(int column) const
{
    // Column 0 sorts by language and then region; for other columns the two keys change places.
    ms_sortKeys = column == 0 ? m_msdsLanguageTexts : m_msdsRegionTexts;
    ms_sortKeys2 = column == 0 ? m_msdsRegionTexts : m_msdsLanguageTexts;
    m_msdsListCtrl->SortItems(&ProdivoPanel::DatasheetCompare, m_msdsAscending ? 2 : -2);
}

void ProdivoPanel::OnPdsColumnSort(wxListEvent& event)
{
    // A click beside the columns reports a negative index and changes nothing.
    if (event.GetColumn() < 0)
        return;
    // Turned round before sorting, so the first click after loading, which leaves the list
    // ascending, gives descending order.
    m_pdsAscending = !m_pdsAscending;
    SortPds();
}

void ProdivoPanel::OnMsdsColumnSort(wxListEvent& event)
{
    if (event.GetColumn() < 0)
        return;
    // One direction serves all columns: a click on another column reverses it too.
    m_msdsAscending = !m_msdsAscending;
    SortMsds(event.GetColumn());
}

void ProdivoPanel::OnPdsSelected(wxListEvent& event)
{
    wxWindowDisabler disabler;
    wxBusyCursor busy;
    Guarded("OnPdsSelected", [&] {
        // Taken from the item data, not from the row, which changes with sorting. The check below
        // covers an index that has no record.
        const auto index = static_cast<size_t>(event.GetData());
        if (index >= m_pdsInfos.size())
            return;
        const NetObjects::DataSheetInfo& entry = m_pdsInfos[index];
        const wxString language = U(entry.language);
        // The cached copy: the product id and the language code are the service's own texts, so
        // the name is checked before it becomes a path.
        wxString cachePath;
        const wxString folder = wxStandardPaths::Get().GetUserDataDir();
        if (wxFileName::DirExists(folder) || wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL)) {
            // Product "00004711" in "de-AT" is cached as "pds-00004711-de-AT.pdf". If the folder
            // or the name is not usable, cachePath stays empty and the sheet is shown without
            // being cached.
            const wxString name = "pds-" + m_productId + "-" + language + ".pdf";
            if (!name.Contains("/") && !name.Contains("\\") && !name.Contains("..") && wxFileName(folder, name).IsOk())
                cachePath = wxFileName(folder, name).GetFullPath();
        }
        // The transfer writes to a temporary file, so that a failed one leaves an earlier cached
        // copy untouched.
        const wxString temp = Files::CreateTempFile("pdf", wxFileName::GetTempDir());
        int code = -1;
        wxString error;
        wxString open;
        if (Network::LoadPdsFile(m_productId, language, temp, &code, &error)) {
            if (!cachePath.empty()) {
                if (!wxCopyFile(temp, cachePath, true)) {
                    // The cache could not be written, so the temporary file itself is opened and
                    // has to stay for the viewer.
                    ui::OpenWithDesktop(temp);
                    return;
                }
                wxRemoveFile(temp);
                open = cachePath;
            } else {
                // With no cache path the temporary file is the only copy, so it is not removed.
                open = temp;
            }
        } else {
            // An earlier copy takes the place of the failed download. The error, if there is one,
            // is still reported, so the user can tell that the sheet shown is not freshly loaded.
            if (!cachePath.empty() && wxFileName::IsFileReadable(cachePath)) {
                wxRemoveFile(temp);
                open = cachePath;
            }
            if (!error.empty())
                wxLogError("%s", error);
        }
        if (!open.empty()) {
            ui::OpenWithDesktop(open);
            return;
        }
        // Nothing came and nothing is cached: what the failed transfer left behind goes at once.
        if (wxFileName::FileExists(temp))
            wxRemoveFile(temp);
        // The number in brackets is the code from the request; it stays at -1 if the request did
        // not set one.
        wxLogError("%s", wxString(_("Korvane Infovel error: Product data sheet currently not available.")) + "\n" +
                             _("Status of product data sheet") + ": " + Tr(entry.status) +
                             wxString::Format(" (%d)", code) + "\n" +
                             _("Only approved or cached product data sheets are accessible.") + "\n" +
                             _("Please try again later."));
    });
}

void ProdivoPanel::OnMsdsSelected(wxListEvent& event)
{
    wxWindowDisabler disabler;
    wxBusyCursor busy;
    Guarded("OnMsdsSelected", [&] {
        // As for the product data sheets, the record is found by item data, since the list may
        // have been sorted by either key.
        const auto index = static_cast<size_t>(event.GetData());
        if (index >= m_msdsInfos.size())
            return;
        const NetObjects::DataSheetInfo& entry = m_msdsInfos[index];
        // Safety data sheets are not kept in the user's data folder: each activation loads the
        // sheet anew into a temporary file.
        const wxString temp = Files::CreateTempFile("pdf", wxFileName::GetTempDir());
        wxString error;
        // Beside product and language, the legal region and the address from the record are
        // needed, as one language can have sheets for several regions.
        if (Network::LoadMsdsFile(m_productId, U(entry.language), U(entry.legalarea), U(entry.url), temp, nullptr,
                                  &error)) {
            // Opened only where the system knows how to open a PDF file.
            if (!ToolList::GetOpenCommand(temp).empty())
                ui::OpenWithDesktop(temp);
        } else if (!error.empty()) {
            wxLogError("%s", error);
        }
    });
}
