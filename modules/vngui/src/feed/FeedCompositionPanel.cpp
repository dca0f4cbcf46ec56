#include <vngui/app/FileDialogFolder.h>
#include <vngui/feed/FeedCompositionPanel.h>

#include <vngui/controls/GridHeadings.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/ToolkitCall.h>
#include <vngui/controls/DropDownField.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/dialogs/vt_multichoicedialog.h>

#include <vncore/NumberConverter.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>
#include <wx/valgen.h>

#include <memory>

const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDADDED_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDDELETE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDIT_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDSELECTED_EVENT(wxNewEventType());
const wxEventTypeTag<wxGridEvent> vtFEEDCOMPOSITIONCHANGED_EVENT(wxNewEventType());
const wxEventTypeTag<wxGridEvent> vtEFFLUENTCOMPOSITIONCHANGED_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDREMOVED_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtIMPORTCOMPOUND_EVENT(wxNewEventType());

namespace
{

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

const NumberConverter& LocaleConverter()
{
    return NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
}


#ifdef __WXGTK3__
// A text layout of a widget's own: the toolkit lays the widget's texts out with the font and the
// settings of the widget's style.
struct LayoutCalls
{
    using NewLayout = void* (*)(void* widget, const char* text);
    using SetText = void (*)(void* layout, const char* text, int length);
    using PixelSize = void (*)(void* layout, int* width, int* height);
    using Unref = void (*)(void* object);
    NewLayout newLayout = toolkit::Find<NewLayout>("gtk_widget_create_pango_layout");
    SetText setText = toolkit::Find<SetText>("pango_layout_set_text");
    PixelSize pixelSize = toolkit::Find<PixelSize>("pango_layout_get_pixel_size");
    Unref unref = toolkit::Find<Unref>("g_object_unref");
    bool Ok() const { return newLayout && setText && pixelSize && unref; }
};
const LayoutCalls& Layouts()
{
    static const LayoutCalls calls;
    return calls;
}
#endif

// The position of the widest of the texts as the choice lays them out (the first of equally wide
// ones). They are measured with one text layout of the choice's own widget, which holds the font
// the choice's texts are drawn in: the window, asked for its font, works it out from the toolkit's
// style at every ask when it has none of its own, and a measure through the window makes a text
// layout for every text.
std::size_t WidestText(wxWindow* choice, const wxArrayString& texts)
{
    std::size_t widest = 0;
    int width = -1;
    const auto take = [&](std::size_t i, int w) {
        if (w > width)
        {
            width = w;
            widest = i;
        }
    };
#ifdef __WXGTK3__
    const LayoutCalls& calls = Layouts();
    if (void* layout = calls.Ok() && choice->GetHandle() ? calls.newLayout(choice->GetHandle(), nullptr) : nullptr)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            int w = 0;
            calls.setText(layout, texts[i].utf8_str(), -1);
            calls.pixelSize(layout, &w, nullptr);
            take(i, w);
        }
        calls.unref(layout);
        return widest;
    }
#endif
    const wxFont font = choice->GetFont();
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        int w = 0;
        choice->GetTextExtent(texts[i], &w, nullptr, nullptr, nullptr, &font);
        take(i, w);
    }
    return widest;
}

// The element filter: its entries are element symbols, shown as they are in every language. A
// symbol is no word of any language, and translated as one it reads as another ("No", nobelium,
// is "Nein" in German), and the filter would then look for that text. Only the entry for all
// elements (id -1) is translated.
class ElementChoice : public vtChoice
{
public:
    ElementChoice(wxWindow* parent, int id) : vtChoice({}, parent, id) {}

    static wxString Shown(const Entry& entry)
    {
        return entry.first == -1 ? gui_utils::Translate(entry.second) : entry.second;
    }

protected:
    void DoSet(const Entries&) override
    {
        wxArrayString texts;
        for (const Entry& entry : GetEntries())
            texts.Add(Shown(entry));
        wxChoice::Set(texts);
    }
    void DoLocalize(const std::string&) override
    {
        const int selection = GetSelection();
        const Entries& entries = GetEntries();
        // Counted once: the toolkit counts the entries by walking them.
        const unsigned count = std::min(static_cast<unsigned>(entries.size()), GetCount());
        for (unsigned i = 0; i < count; ++i)
            if (const wxString text = Shown(entries[i]); GetString(i) != text)
                SetString(i, text);
        SetSelection(selection);
    }
};

// Fills the element filter, a drop-down of many entries, and gives it the size the toolkit finds
// for it, measured with its widest entry alone. The toolkit's drop-down measures every entry each
// time its size is asked, and for each one walks all the entries of its popup, so that a measure
// costs the square of their number (the element filter's 120 entries cost as much as a whole page
// of controls, three measures a showing). Its best size is that of its widest entry (the entries
// are one line each in one font), so the drop-down is measured holding that entry alone and the
// size kept as the toolkit's own, and its field is sized by that entry for the toolkit's own later
// measures; a later fill or translation of its entries measures it anew (its font is never changed
// once it is built).
void FillMeasuredByWidestEntry(vtChoice* choice, const vtChoice::Entries& entries)
{
    drop_down::MeasureEveryEntry(choice);
    if (entries.size() < 2)
    {
        choice->Set(entries);
        return;
    }
    wxArrayString texts;
    for (const vtChoice::Entry& entry : entries)
        texts.Add(ElementChoice::Shown(entry));
    const std::size_t widest = WidestText(choice, texts);
    choice->Set({entries[widest]});
    const wxSize best = choice->GetBestSize();
    choice->Set(entries);
    drop_down::SizeFieldByEntry(choice, static_cast<unsigned>(widest));
    choice->CacheBestSize(best);
}

// Sizes the choice's field by the widest of the texts it shows, once they are translated anew
// (another language's widest entry is another one, wider or narrower).
void FitFieldToWidestEntry(wxChoice* choice)
{
    if (choice->GetCount() < 2)
        return;
    drop_down::SizeFieldByEntry(choice, static_cast<unsigned>(WidestText(choice, choice->GetStrings())));
    choice->InvalidateBestSize();
}

} // namespace

// ---- page ---------------------------------------------------------------------------------------

FeedCompositionPanel::FeedCompositionPanel(wxWindow* parent, int id, wxStatusBar* statusBar, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxScrolled<wxPanel>(parent, id, pos, size, style | wxVSCROLL | wxHSCROLL), m_statusBar(statusBar)
{
    SetScrollRate(10, 10);
    CreateControls();
    BindEvents();
    UnSelectedCompound();
    m_building = false;
}

FeedCompositionPanel::~FeedCompositionPanel() = default;

// The boxes keep the margin of the page's own boxes, and the compound details stand below the
// selection, so that the panel fits beside the project tree of a 1280 pixel wide window.
constexpr int kBoxMargin = 4;
// Every text field of the page is made read-only; only the total pH becomes editable.
constexpr long kFieldStyle = wxTE_READONLY | wxTE_RIGHT;
constexpr int kClampFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp;

FeedCompositionPanel::LabelTextComboRetVal FeedCompositionPanel::AddLabelTextCombo(wxWindow* parent, wxSizer* sizer,
                                                                                   const wxString& label, int id,
                                                                                   const wxValidator& validator,
                                                                                   long style)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = Localized(new VtStaticText(parent, wxID_ANY, label));
    // Every element keeps its space when hidden.
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    auto* field = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)),
                                 style | wxTE_PROCESS_ENTER, validator);
    if (m_statusBar)
        field->SetStatusBar(m_statusBar);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    sizer->Add(row, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    return {text, field};
}

// A check box carries its label text itself; the label in front of it stays empty, so that the
// check box stands in line with the labelled fields of its row.
FeedCompositionPanel::LabelCheckBoxComboRetVal FeedCompositionPanel::AddLabelCheckboxCombo(
    wxWindow* parent, wxSizer* sizer, const wxString& label, int id, const wxValidator& validator, long style)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = Localized(new VtStaticText(parent, wxID_ANY, wxString()));
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    auto* box = Localized(new VtCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, style, validator));
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    sizer->Add(row, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    return {text, box};
}

vtChoice* FeedCompositionPanel::AddLabelChoiceCombo(wxWindow* parent, wxSizer* sizer, const wxString& label, int id)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Localized(new VtStaticText(parent, wxID_ANY, label)), 0,
             wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    auto* choice = Localized(new vtChoice({}, parent, id));
    row->Add(choice, 1, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    sizer->Add(row, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    return choice;
}

// A row of the label and a text field 80 pixels wide, for a unit to follow.
wxBoxSizer* FeedCompositionPanel::LabelledNarrowField(wxWindow* parent, const wxString& label, int id,
                                                      const wxValidator& validator, long style)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Localized(new VtStaticText(parent, wxID_ANY, label)), 0,
             wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    auto* field = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)), style, validator);
    if (m_statusBar)
        field->SetStatusBar(m_statusBar);
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    return row;
}

void FeedCompositionPanel::AddLabelTextUnitCombo(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                                 const wxString& unit, int id, const wxValidator& validator,
                                                 long style)
{
    wxBoxSizer* row = LabelledNarrowField(parent, label, id, validator, style);
    row->Add(Localized(new VtUnitLabel(parent, unit, true, true)), 0,
             wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    sizer->Add(row, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
}

void FeedCompositionPanel::AddLabelTextUnitChoiceCombo(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                                       const vtChoice::Entries& units, int id, int unitId,
                                                       const wxValidator& validator, long style)
{
    wxBoxSizer* row = LabelledNarrowField(parent, label, id, validator, style);
    auto* choice = Localized(new vtChoice(units, parent, unitId));
    if (!units.empty())
        choice->SetDefault(units.front().first);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    sizer->Add(row, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
}

void FeedCompositionPanel::AddTotals(wxWindow* parent, wxSizer* sizer,
                                     std::array<double, FeedComposition::UnitCount>& totals)
{
    static const char* const units[] = {"mg/l", "mmol/l", "meq/l", "mg/kg", "µeq/l", "ppb", "ppt"};
    // Four to a row, so that the totals fit the width of the panel.
    auto* rows = new wxFlexGridSizer(4, 0, 0);
    sizer->Add(rows, 0, 0);
    for (int u = 0; u < FeedComposition::UnitCount; ++u)
    {
        const int flags = Validator::TrimZeros |
                          (u == FeedComposition::Ppt ? 0 : Validator::MinCheck | Validator::MaxCheck | Validator::Clamp);
        AddLabelTextCombo(parent, rows, wxString::FromUTF8(units[u]), wxID_ANY,
                          DoubleValidator(&totals[static_cast<std::size_t>(u)], Fixed, u == FeedComposition::Ppt ? 5 : 4,
                                          flags, 0.0, 999999.0, 0.0), kFieldStyle);
    }
}

void FeedCompositionPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    AddStatBoxTop();
    AddMediumBox();
    AddTopSizer();
    AddCompoundList();
    AddCompoundInfoBox();
    AddTableNotebook();
    AddFeedTabPanel();
    AddFeedGridCtrl();
    AddFeedTotalBox();
    AddEffluentTabPanel();
    AddEffluentGridCtrl();
    AddEffluentTotalBox();
}

void FeedCompositionPanel::AddStatBoxTop()
{
    m_compositionBox = Localized(new VtStaticBoxSizer(wxVERTICAL, this, "Feed composition"));
    GetSizer()->Add(m_compositionBox, 1, wxEXPAND);
}

void FeedCompositionPanel::AddMediumBox()
{
    m_mediumBox = Localized(new FeedMediumBox(m_statusBar, this, false));
    m_compositionBox->Add(m_mediumBox, 0, wxALL, kBoxMargin);
}

void FeedCompositionPanel::AddTopSizer()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    m_compositionBox->Add(m_topSizer, 1, wxEXPAND);
}

void FeedCompositionPanel::AddCompoundList()
{
    auto* selection = Localized(new VtStaticBoxSizer(wxVERTICAL, this, "Compound selection"));
    m_topSizer->Add(selection, 1, wxEXPAND | wxALL, kBoxMargin);
    auto* hint = Localized(new VtStaticText(this, wxID_ANY, "Filter by element or category, or search for compounds"));
    selection->Add(hint, 0, wxALL, 3);
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    m_elementChoice = Localized(new ElementChoice(this, ID_FILTER));
    m_elementChoice->SetName("element filter");
    m_categoryChoice = Localized(new vtChoice({}, this, ID_FILTER));
    m_categoryChoice->SetName("category filter");
    m_searchCtrl = Localized(new VtSearchControl(this, ID_SEARCH, wxString(), wxDefaultPosition,
                                                 FromDIP(wxSize(180, -1)), wxTE_PROCESS_ENTER));
    m_searchCtrl->ShowSearchButton(true);
    m_searchCtrl->ShowCancelButton(true);
    m_searchCtrl->SetDescriptiveText(Tr("Search for compound name or formula ..."));
    filters->Add(m_elementChoice, 0, wxALL, 3);
    filters->Add(m_categoryChoice, 0, wxALL, 3);
    filters->Add(m_searchCtrl, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    filters->AddStretchSpacer(1);
    m_newButton = Localized(new VtButton(this, ID_NEW, "New"));
    m_editButton = Localized(new VtButton(this, ID_EDIT, "Edit"));
    m_deleteButton = Localized(new VtButton(this, ID_DELETE, "Delete"));
    for (VtButton* b : {m_newButton, m_editButton, m_deleteButton})
        filters->Add(b, 0, wxALIGN_CENTER_VERTICAL);
    selection->Add(filters, 0, wxEXPAND);
    m_compoundList = new wxListView(this, ID_COMPOUND_LIST, wxDefaultPosition, FromDIP(wxSize(-1, 110)), wxLC_REPORT);
    KeepCompoundListWidth();
    selection->Add(m_compoundList, 1, wxEXPAND | wxALL, 3);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* importButton = Localized(new VtButton(this, ID_IMPORT, "Import"));
    auto* listHint = Localized(new VtStaticText(this, wxID_ANY, "Double click a compound to add it to the feed"));
    auto* exportButton = Localized(new VtButton(this, ID_EXPORT, "Export"));
    bottom->Add(importButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    bottom->AddStretchSpacer(1);
    bottom->Add(listHint, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    bottom->AddStretchSpacer(1);
    bottom->Add(exportButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    selection->Add(bottom, 0, wxEXPAND);
}

void FeedCompositionPanel::AddCompoundInfoBox()
{
    m_detailsBox = Localized(new VtStaticBoxSizer(wxHORIZONTAL, this, "Compound details"));
    m_topSizer->Add(m_detailsBox, 0, wxEXPAND | wxALL, kBoxMargin);
    auto* details = new wxGridSizer(4, 3, 3);
    AddLabelTextCombo(this, details, "Name", wxID_ANY, TextEnterValidator(&m_data.details.name), kFieldStyle);
    AddLabelTextCombo(this, details, "Formula", wxID_ANY, TextEnterValidator(&m_data.details.formula), kFieldStyle);
    AddLabelTextCombo(this, details, "Acid/Base", wxID_ANY, TextEnterValidator(&m_data.details.acidBase), kFieldStyle);
    AddLabelTextCombo(this, details, "Ionic Charge", wxID_ANY, TextEnterValidator(&m_data.details.ionicCharge), kFieldStyle);
    AddLabelTextCombo(this, details, "Valency", wxID_ANY,
                      IntegerValidator(&m_data.details.valency, Significant, kClampFlags, 0, 999999, 0), kFieldStyle);
    AddLabelTextCombo(this, details, "Molweight", wxID_ANY,
                      DoubleValidator(&m_data.details.molWeight, Significant, 3, kClampFlags, 0.0, 999999.0, 0.0), kFieldStyle);
    AddLabelTextCombo(this, details, "pKa", wxID_ANY,
                      DoubleValidator(&m_data.details.pKa, Significant, 3, kClampFlags, 0.0, 999999.0, 0.0), kFieldStyle);
    AddLabelTextCombo(this, details, "Category", wxID_ANY, TextEnterValidator(&m_data.details.category), kFieldStyle);
    // Hidden while no compound is chosen, the fields keep their space: the page does not jump.
    m_detailsBox->Add(details, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
}

void FeedCompositionPanel::AddTableNotebook()
{
    m_notebook = Localized(new VtNotebook(this, wxID_ANY, wxString()));
    m_compositionBox->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
}

void FeedCompositionPanel::AddFeedTabPanel()
{
    m_feedPage = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_feedPage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_feedPage->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The notebook keeps the untranslated title and shows its translation.
    m_notebook->AddPage(m_feedPage, "Feed");
    m_notebook->SetPageText(0, Tr("Feed"));
}

void FeedCompositionPanel::AddFeedGridCtrl()
{
    m_feedGrid = Localized(new FeedCompositionGrid(m_feedPage, ID_FEED_GRID, wxDefaultPosition, wxDefaultSize,
                                                   wxWANTS_CHARS | wxBORDER_STATIC));
    // The grids scroll their columns rather than widen the panel beyond its page.
    m_feedGrid->SetMinSize(wxSize(FromDIP(300), -1));
    m_feedPage->GetSizer()->Add(m_feedGrid, 1, wxEXPAND | wxALL, 3);
}

void FeedCompositionPanel::AddFeedTotalBox()
{
    auto* feedTotals = Localized(new VtStaticBoxSizer(wxHORIZONTAL, m_feedPage, "Total feed composition"));
    auto* feedRows = new wxBoxSizer(wxVERTICAL);
    auto* phRow = new wxBoxSizer(wxHORIZONTAL);
    m_totalPhCtrl = AddLabelTextCombo(m_feedPage, phRow, "pH", ID_TOTAL_PH,
                                      DoubleValidator(&m_data.ph, Fixed, 3, kClampFlags | Validator::TrimZeros, 0.0,
                                                      14.0, 0.0),
                                      kFieldStyle)
                        .text;
    // The label left of the box.
    m_adjustPhCheckBox = AddLabelCheckboxCombo(m_feedPage, phRow, "Adjust pH", ID_ADJUST_PH,
                                               wxGenericValidator(&m_data.adjustPh), wxALIGN_RIGHT)
                             .checkBox;
    feedRows->Add(phRow, 0, wxEXPAND | wxBOTTOM, 5);
    auto* feedUnits = new wxBoxSizer(wxHORIZONTAL);
    AddTotals(m_feedPage, feedUnits, m_data.feedTotals);
    feedRows->Add(feedUnits, 0, wxEXPAND);
    feedTotals->Add(feedRows, 1, wxEXPAND);
    m_feedPage->GetSizer()->Add(feedTotals, 0, wxEXPAND | wxALL, 10);
}

// Built like the feed page.
void FeedCompositionPanel::AddEffluentTabPanel()
{
    m_effluentPage = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_effluentPage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_effluentPage->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_notebook->AddPage(m_effluentPage, "Effluent");
    m_notebook->SetPageText(1, Tr("Effluent"));
}

void FeedCompositionPanel::AddEffluentGridCtrl()
{
    // The check box is translated with the page too: its label would otherwise stay in the
    // language the page was built in.
    m_useEffluentGroup =
        Localized(new VtEnablingGroup(m_effluentPage, ID_USE_EFFLUENT, "Enable effluent composition input"));
    m_effluentPage->GetSizer()->Add(m_useEffluentGroup, 0, wxALL, 3);
    m_effluentGrid = Localized(new EffluentCompositionGrid(m_effluentPage, ID_EFFLUENT_GRID, wxDefaultPosition,
                                                           wxDefaultSize, wxWANTS_CHARS | wxBORDER_STATIC));
    // Enabled exactly while the check box is checked.
    m_useEffluentGroup->Add(m_effluentGrid);
    m_effluentGrid->SetMinSize(wxSize(FromDIP(300), -1));
    m_effluentPage->GetSizer()->Add(m_effluentGrid, 1, wxEXPAND | wxALL, 3);
}

void FeedCompositionPanel::AddEffluentTotalBox()
{
    auto* effluentTotals = Localized(new VtStaticBoxSizer(wxHORIZONTAL, m_effluentPage, "Total effluent composition"));
    AddTotals(m_effluentPage, effluentTotals, m_data.effluentTotals);
    m_effluentPage->GetSizer()->Add(effluentTotals, 0, wxEXPAND | wxALL, 10);
    // The tab is not shown yet and keeps the size it has until the notebook lays it out: at the
    // toolkit's small default size its check box, longer in German, is squeezed below its least width.
    m_effluentPage->Fit();
}

void FeedCompositionPanel::BindEvents()
{
    m_compoundList->Bind(wxEVT_LIST_ITEM_SELECTED, &FeedCompositionPanel::OnCompoundSelected, this);
    m_compoundList->Bind(wxEVT_LIST_ITEM_DESELECTED, &FeedCompositionPanel::OnCompoundDeselected, this);
    m_compoundList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &FeedCompositionPanel::OnCompoundAddedToComposition, this);
    m_compoundList->Bind(wxEVT_KEY_DOWN, &FeedCompositionPanel::OnCompoundListCtrlKeyDown, this);
    // A column dragged wider or narrower widens or narrows the list's least width, once the
    // header has taken the column's new width.
    m_compoundList->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        event.Skip();
        CallAfter([this] { KeepCompoundListWidth(); });
    });
    Bind(wxEVT_BUTTON, &FeedCompositionPanel::OnEditCompoundClick, this, ID_EDIT);
    Bind(wxEVT_BUTTON, &FeedCompositionPanel::OnDeleteCompoundClick, this, ID_DELETE);
    Bind(wxEVT_CHECKBOX, &FeedCompositionPanel::OnAdjustPhChecked, this, ID_ADJUST_PH);
    Bind(wxEVT_CHECKBOX, &FeedCompositionPanel::OnUseEffluentChecked, this, ID_USE_EFFLUENT);
    Bind(wxEVT_TEXT_ENTER, &FeedCompositionPanel::OnTotalPhEnter, this, ID_TOTAL_PH);
    Bind(vtFEEDMEDIUMCHANGED_EVENT, &FeedCompositionPanel::OnFeedMediumChanged, this);
    Bind(wxEVT_SHOW, &FeedCompositionPanel::OnShow, this);
    // The element and category filters only choose what the compound list shows: a pick changes
    // nothing of the project, so the choices' change notice ends here instead of marking the
    // project changed.
    Bind(vtCHANGE_EVENT, [](wxCommandEvent&) {}, ID_FILTER);
}

// ---- setters ------------------------------------------------------------------------------------

void FeedCompositionPanel::SetComposition(const FeedComposition& composition)
{
    m_data.medium = composition.GetMedium();
    if (m_mediumBox)
        m_mediumBox->SetMedium(m_data.medium);
    SetTotalCompositionResults(composition);
    SetCompositionList(composition.GetEntries());
    UpdateTotalPhInputMode(composition);
    UpdateUseEffluentInput(composition);
    UpdateGridColumnPhVisibility();
    TransferDataToWindow();
}

void FeedCompositionPanel::SetCompositionList(const std::vector<FeedComposition::CompoundEntry>& entries)
{
    m_feedGrid->SetCompositionList(entries);
    m_effluentGrid->SetCompositionList(entries);
}

void FeedCompositionPanel::SetTotalCompositionResults(const FeedComposition& composition)
{
    m_data.feedTotals = composition.GetFeedTotals();
    m_data.effluentTotals = composition.GetEffluentTotals();
    m_data.ph = composition.GetPh();
}

void FeedCompositionPanel::SetMedium(const FeedComposition& composition)
{
    m_data.medium = composition.GetMedium();
    if (m_mediumBox)
        m_mediumBox->SetMedium(m_data.medium);
}

void FeedCompositionPanel::SetMediumSelection(const vtChoice::Entries& entries)
{
    if (m_mediumBox)
        m_mediumBox->SetMediumSelection(entries);
}

void FeedCompositionPanel::SetTemperatureUnitSelection(const vtChoice::Entries& entries)
{
    if (m_mediumBox)
        m_mediumBox->SetTemperatureUnitSelection(entries);
}

void FeedCompositionPanel::SetCompoundSelection(const std::vector<Compound>& compounds)
{
    wxWindowUpdateLocker freeze(this);
    UnSelectedCompound();
    m_compoundList->DeleteAllItems();
    m_compoundList->DeleteAllColumns();
    m_compoundList->AppendColumn(Tr("Name"));
    m_compoundList->AppendColumn(Tr("Formula"));
    m_compoundList->AppendColumn(Tr("Category"));
    long row = 0;
    for (const Compound& c : compounds)
    {
        // Names and categories shown in the user's language where the catalogue has them, as
        // the feed grid shows them; what is stored stays as entered.
        const long item = m_compoundList->InsertItem(row++, wxGetTranslation(wxString::FromUTF8(c.name)));
        m_compoundList->SetItem(item, 1, wxString::FromUTF8(c.formula));
        m_compoundList->SetItem(item, 2, wxGetTranslation(wxString::FromUTF8(c.category)));
        m_compoundList->SetItemData(item, c.id);
    }
    for (int col = 0; col < 3; ++col)
    {
        m_compoundList->SetColumnWidth(col, wxLIST_AUTOSIZE_USEHEADER);
        const int header = m_compoundList->GetColumnWidth(col);
        m_compoundList->SetColumnWidth(col, wxLIST_AUTOSIZE);
        if (compounds.empty() || m_compoundList->GetColumnWidth(col) < header)
            m_compoundList->SetColumnWidth(col, header);
    }
    KeepCompoundListWidth();
}

// The list is at least as wide as its best width (its columns side by side; with no columns yet,
// the toolkit's width of fifty characters), kept as its least width. The toolkit's list lays out
// its header and rows with a sizer of its own, and a window with a sizer keeps no best size: each
// measure of the panel (about 130 while a page with the panel settles) would work it out anew, a
// drawing context and two font metrics each time. The width changes only with the list's columns:
// when the list is filled and when the user drags a column's edge, and the kept width follows.
void FeedCompositionPanel::KeepCompoundListWidth()
{
    const int height = m_compoundList->GetMinSize().y;
    m_compoundList->SetMinSize(wxSize(wxDefaultCoord, height));
    m_compoundList->SetMinSize(wxSize(m_compoundList->GetBestSize().x, height));
}

void FeedCompositionPanel::SetCategorySelection(const vtChoice::Entries& entries)
{
    if (!m_categoryChoice)
        return;
    m_categoryChoice->Set(entries);
    m_categoryChoice->SetDefault(-1);
    PostCategoryChoiceEvent();
}

void FeedCompositionPanel::PostCategoryChoiceEvent()
{
    wxCommandEvent event(wxEVT_CHOICE, ID_CATEGORY_FILTER_NOTICE);
    event.SetEventObject(m_categoryChoice);
    AddPendingEvent(event);
}

void FeedCompositionPanel::SetElementSelection(const vtChoice::Entries& entries)
{
    if (!m_elementChoice)
        return;
    FillMeasuredByWidestEntry(m_elementChoice, entries);
    m_elementChoice->SetDefault(-1);
    PostElementChoiceEvent();
}

void FeedCompositionPanel::SelectElement(const wxString& text)
{
    const int position = m_elementChoice->FindString(text, true);
    if (position != wxNOT_FOUND)
        m_elementChoice->SetSelection(position);
    PostElementChoiceEvent();
}

void FeedCompositionPanel::PostElementChoiceEvent()
{
    wxCommandEvent event(wxEVT_CHOICE, ID_FILTER);
    event.SetEventObject(m_elementChoice);
    AddPendingEvent(event);
}

wxString FeedCompositionPanel::GetSelectedElement() const
{
    return m_elementChoice->GetSelection() == wxNOT_FOUND ? wxString() : m_elementChoice->GetStringSelection();
}

wxString FeedCompositionPanel::GetSelectedCategory() const
{
    // The library stores the untranslated category; the choice shows its translation.
    return m_categoryChoice->GetSelection() == wxNOT_FOUND ? wxString() : m_categoryChoice->GetStringUnlocalized();
}

int FeedCompositionPanel::GetSelectedElementID() const
{
    return m_elementChoice->GetSelection();
}

int FeedCompositionPanel::GetSelectedCategoryID() const
{
    return m_categoryChoice->GetSelection();
}

wxString FeedCompositionPanel::GetElementSearchString() const
{
    return m_searchCtrl->GetValue();
}

void FeedCompositionPanel::CancelTextSearch()
{
    m_searchCtrl->ChangeValue(wxString());
}

void FeedCompositionPanel::ShowCompoundDetails(const CompoundDetails& details)
{
    m_data.details = details;
    ShowCompoundDetailFields(true);
    TransferDataToWindow();
}

void FeedCompositionPanel::UnSelectedCompound()
{
    m_data.details = CompoundDetails();
    TransferDataToWindow();
    ShowCompoundDetailFields(false);
    EnableEditAndDeleteCompoundButtons();
}

void FeedCompositionPanel::ShowCompoundDetailFields(bool show)
{
    // Unchanged, the page is left as it is: the list is refilled with the fields hidden at every
    // filter change and every showing of the page.
    if (show == m_detailFieldsShown)
        return;
    m_detailFieldsShown = show;
    wxWindowUpdateLocker freeze(this);
    m_detailsBox->ShowItems(show);
    m_detailsBox->GetStaticBox()->Show();
    // Being built, the page is laid out whole by its owner once placed.
    if (m_building)
        return;
    Layout();
    FitInside();
}

void FeedCompositionPanel::EnableEditAndDeleteCompoundButtons()
{
    wxWindowUpdateLocker freeze(this);
    const int selected = m_compoundList->GetSelectedItemCount();
    m_newButton->Enable();
    m_editButton->Enable(selected == 1);
    m_deleteButton->Enable(selected >= 1);
}

void FeedCompositionPanel::UpdateTotalPhInputMode(const FeedComposition& composition)
{
    m_data.adjustPh = composition.IsPhAdjusted();
    m_adjustPhCheckBox->SetValue(m_data.adjustPh);
    // The field takes the colour of its editability with it (the input colour or the read-only
    // one); both are colours of the program's shared field sheet.
    m_totalPhCtrl->SetEditable(m_data.adjustPh);
}

void FeedCompositionPanel::UpdateUseEffluentInput(const FeedComposition& composition)
{
    m_data.useEffluent = composition.UsesEffluentInput();
    m_useEffluentGroup->SetValue(m_data.useEffluent);
}

void FeedCompositionPanel::GetFeedMediumData()
{
    m_data.medium = m_mediumBox->GetMedium();
}

void FeedCompositionPanel::TransferAdjustPhCheckedFromWindow()
{
    if (m_adjustPhCheckBox)
        m_data.adjustPh = m_adjustPhCheckBox->GetValue();
}

void FeedCompositionPanel::TransferUseEffluentCheckedFromWindow()
{
    m_data.useEffluent = m_useEffluentGroup->GetValue();
}

void FeedCompositionPanel::UpdateGridColumnPhVisibility()
{
    m_feedGrid->ShowPhColumn(!m_data.adjustPh);
}

void FeedCompositionPanel::PostCompositionChangedEvent()
{
    auto* changed = new wxGridEvent(GetId(), static_cast<wxEventType>(vtFEEDCOMPOSITIONCHANGED_EVENT), this, -1, -1, -1, -1, true);
    QueueEvent(changed);
    events::SendEvent(GetParent(), static_cast<wxEventType>(vtCHANGE_EVENT), -1, 0, wxString());
}

void FeedCompositionPanel::LocalizeControls(const std::string& language)
{
    LocalizeableCtrl::LocalizeAll(m_localizeableCtrls, language);
}

void FeedCompositionPanel::Localize(const std::string& language)
{
    LocalizeControls(language);
    // The search field keeps no untranslated hint of its own.
    m_searchCtrl->SetDescriptiveText(Tr("Search for compound name or formula ..."));
    FitFieldToWidestEntry(m_elementChoice);
    // The new texts are given their room at once, the hidden tab's too: the toolkit would
    // otherwise place a check box whose label grew at its old, now too small width.
    for (wxWindow* page : {m_feedPage, m_effluentPage})
        page->Layout();
    Layout();
    PostElementChoiceEvent();
}

std::vector<int> FeedCompositionPanel::SelectedIds() const
{
    std::vector<int> ids;
    for (long item = m_compoundList->GetFirstSelected(); item != -1; item = m_compoundList->GetNextSelected(item))
        ids.push_back(static_cast<int>(m_compoundList->GetItemData(item)));
    return ids;
}

void FeedCompositionPanel::PostCompoundEvent(const wxEventTypeTag<wxCommandEvent>& type, long item)
{
    if (item < 0)
        item = m_compoundList->GetFirstSelected();
    if (item < 0)
        return;
    wxCommandEvent event(type, GetId());
    event.SetInt(static_cast<int>(m_compoundList->GetItemData(item)));
    AddPendingEvent(event);
}

void FeedCompositionPanel::PostCompoundAddedEvent(long item)
{
    PostCompoundEvent(vtCOMPOUNDADDED_EVENT, item);
}

void FeedCompositionPanel::PostCompoundSelectedEvent()
{
    PostCompoundEvent(vtCOMPOUNDSELECTED_EVENT, -1);
}

void FeedCompositionPanel::PostCompoundEditEvent()
{
    PostCompoundEvent(vtCOMPOUNDEDIT_EVENT, -1);
}

// The receiver owns the list of ids and frees it.
void FeedCompositionPanel::PostCompoundDeleteEvent()
{
    wxCommandEvent remove(vtCOMPOUNDDELETE_EVENT, GetId());
    remove.SetClientData(new std::vector<int>(SelectedIds()));
    AddPendingEvent(remove);
}

// ---- handlers -----------------------------------------------------------------------------------

void FeedCompositionPanel::OnCompoundSelected(wxListEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanel::OnCompoundSelected", [&] {
        EnableEditAndDeleteCompoundButtons();
        if (m_compoundList->GetSelectedItemCount() < 2)
            PostCompoundSelectedEvent();
        else
            UnSelectedCompound();
    });
}

void FeedCompositionPanel::OnCompoundDeselected(wxListEvent& event)
{
    EnableEditAndDeleteCompoundButtons();
    event.Skip();
}

void FeedCompositionPanel::OnCompoundAddedToComposition(wxListEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanel::OnCompoundAddedToComposition", [&] {
        // The item clicked: with several selected, the first selected one is another compound.
        const long item = event.GetIndex() >= 0 ? event.GetIndex() : m_compoundList->GetFirstSelected();
        if (item < 0)
            return;
        PostCompoundAddedEvent(item);
        PostCompositionChangedEvent();
    });
}

// Shown again, both grids label their columns and fill their rows anew. Nothing is posted as a
// change: looking at the page leaves the project as it was. A grid with a cell being typed in
// keeps it.
void FeedCompositionPanel::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    for (CompositionGridBase* grid : {static_cast<CompositionGridBase*>(m_feedGrid),
                                      static_cast<CompositionGridBase*>(m_effluentGrid)})
        if (grid && !grid->IsCellEditControlShown())
            grid->Localize(std::string());
}

void FeedCompositionPanel::OnEditCompoundClick(wxCommandEvent&)
{
    PostCompoundEditEvent();
}

void FeedCompositionPanel::OnDeleteCompoundClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanel::OnDeleteCompoundClick", [&] {
        const std::vector<int> ids = SelectedIds();
        if (ids.empty())
            return;
        const bool one = ids.size() == 1;
        if (gui_utils::ShowMessage(one ? Tr("Do you really want to delete this entry?")
                                       : Tr("Do you really want to delete these entries?"),
                                   one ? Tr("Delete entry") : Tr("Delete entries"), wxYES_NO | wxICON_INFORMATION,
                                   this) != wxYES)
            return;
        PostCompoundDeleteEvent();
        PostCompositionChangedEvent();
    });
}

void FeedCompositionPanel::OnAdjustPhChecked(wxCommandEvent&)
{
    TransferAdjustPhCheckedFromWindow();
    TransferDataFromWindow();
    PostCompositionChangedEvent();
}

void FeedCompositionPanel::OnUseEffluentChecked(wxCommandEvent&)
{
    TransferUseEffluentCheckedFromWindow();
    TransferDataFromWindow();
    PostCompositionChangedEvent();
}

void FeedCompositionPanel::OnTotalPhEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanel::OnTotalPhEnter", [&] {
        double ph = 0.0;
        if (!LocaleConverter().TryParseTypedDouble(m_totalPhCtrl->GetValue().utf8_string(), ph))
        {
            gui_utils::ShowMessage(wxString::Format(Tr("\"%s\" is not a pH value."), m_totalPhCtrl->GetValue()),
                                   Tr("Feed composition"), wxOK | wxICON_WARNING, this);
            TransferDataToWindow();
            return;
        }
        TransferDataFromWindow();
        PostCompositionChangedEvent();
    });
}

void FeedCompositionPanel::OnFeedMediumChanged(wxCommandEvent& event)
{
    GetFeedMediumData();
    PostCompositionChangedEvent();
    event.Skip();
}

void FeedCompositionPanel::OnCompoundListCtrlKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'A' && event.ControlDown())
    {
        wxWindowUpdateLocker freeze(m_compoundList);
        for (long i = 0; i < m_compoundList->GetItemCount(); ++i)
            m_compoundList->Select(i);
        return;
    }
    event.Skip();
}

// ---- dialogs ------------------------------------------------------------------------------------

FeedCompositionPanel::DuplicateResolutionResult
FeedCompositionPanel::ShowDuplicateResolutionDialog(const std::vector<DuplicateEntry>& entries)
{
    DuplicateResolutionResult result;
    wxDialog dialog(nullptr, wxID_ANY, Tr("Resolve Duplicate Compounds"), wxDefaultPosition, wxSize(700, 400));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The program's check box, which shows its label in the current language.
    auto* all = new VtCheckBox(&dialog, wxID_ANY, "Apply this decision to all duplicates");
    const wxArrayString options{3, std::array<wxString, 3>{Tr("Skip"), Tr("Replace"), Tr("Keep both")}.data()};
    auto* choice = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, options);
    choice->SetSelection(0);
    choice->Disable();
    auto* grid = new wxGrid(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // One decision for all, or one per row: the choice and the grid take turns.
    all->Bind(wxEVT_CHECKBOX, [choice, grid](wxCommandEvent& e) {
        choice->Enable(e.IsChecked());
        grid->Enable(!e.IsChecked());
    });
    grid->CreateGrid(static_cast<int>(entries.size()), 4);
    grid->SetColLabelValue(0, Tr("Name"));
    grid->SetColLabelValue(1, Tr("Formula"));
    grid->SetColLabelValue(2, Tr("Existing vs Incoming"));
    grid->SetColLabelValue(3, Tr("Decision"));
    for (int row = 0; row < static_cast<int>(entries.size()); ++row)
    {
        const DuplicateEntry& e = entries[static_cast<std::size_t>(row)];
        grid->SetCellValue(row, 0, wxString::FromUTF8(e.incoming.name));
        grid->SetCellValue(row, 1, wxString::FromUTF8(e.incoming.formula));
        grid->SetCellValue(row, 2, Tr("Existing pKa: ") + wxString::Format("%.2f", e.existing.pka) +
                                       Tr(" | Incoming pKa: ") + wxString::Format("%.2f", e.incoming.pka));
        grid->SetCellEditor(row, 3, new wxGridCellChoiceEditor(options));
        grid->SetCellValue(row, 3, options[0]);
    }
    grid->AutoSizeColumns(true);
    for (wxWindow* w : std::initializer_list<wxWindow*>{all, choice})
        sizer->Add(w, 0, wxALL | wxEXPAND, 5);
    sizer->Add(grid, 1, wxALL | wxEXPAND, 5);
    sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 5);
    dialog.SetSizerAndFit(sizer);
    if (gui_utils::ShowModal(dialog) != wxID_OK)
    {
        result.cancelled = true;
        return result;
    }
    grid->SaveEditControlValue();
    result.applyToAll = all->GetValue();
    if (result.applyToAll)
        result.decisionForAll = std::max(0, choice->GetSelection());
    else
        for (int row = 0; row < grid->GetNumberRows(); ++row)
        {
            const int code = options.Index(grid->GetCellValue(row, 3));
            result.decisions.push_back(code == wxNOT_FOUND ? 0 : code);
        }
    return result;
}

std::pair<wxArrayInt, wxString> FeedCompositionPanel::ShowExportCompoundDialog(int count, const wxArrayString& choices)
{
    VtMultiChoiceDialog choose(this, Tr("Choose compounds to export"), Tr("Export Compounds"), count,
                               choices.empty() ? nullptr : &choices[0]);
    if (gui_utils::ShowModal(choose) != wxID_OK)
        return {};
    wxFileDialog file(this, Tr("Save vxcf file"), gui_utils::FileDialogStartFolder(wxString()), "compounds.vxcf",
                      "vxcf files (*.vxcf)|*.vxcf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (gui_utils::ShowModal(file) != wxID_OK)
        return {};
    gui_utils::RememberFileDialogChoice(file.GetPath());
    return {choose.GetSelections(), file.GetPath()};
}

wxArrayInt FeedCompositionPanel::ShowImportCompoundDialog(int count, const wxArrayString& choices)
{
    VtMultiChoiceDialog choose(this, Tr("Choose compounds to import"), Tr("Import Compounds"), count,
                               choices.empty() ? nullptr : &choices[0]);
    if (gui_utils::ShowModal(choose) != wxID_OK)
        return {};
    return choose.GetSelections();
}

std::pair<int, wxString> FeedCompositionPanel::ShowImportFileDialog()
{
    wxFileDialog file(this, Tr("Open vxcf file"), gui_utils::FileDialogStartFolder(wxString()), "compounds.vxcf",
                      "vxcf files (*.vxcf)|*.vxcf", wxFD_OPEN);
    if (gui_utils::ShowModal(file) != wxID_OK)
        return {wxID_CANCEL, wxString()};
    gui_utils::RememberFileDialogChoice(file.GetPath());
    return {wxID_OK, file.GetPath()};
}

void FeedCompositionPanel::ShowErrorMessage(const wxString& text)
{
    // Through the toolkit's log, which shows errors to the user when the program is next idle;
    // the record names this operation.
    wxLogger(wxLOG_Error, __FILE__, __LINE__, "ShowErrorMessage", wxLOG_COMPONENT).Log("%s", text);
}

void FeedCompositionPanel::ShowInfoMessage(const wxString& text)
{
    // Through the toolkit's log as well. Its information level is the verbose level, which the
    // window log never shows, so that "Compounds exported to: ..." would never reach the user:
    // the record is a message, shown when the program is next idle, and names this operation.
    wxLogger(wxLOG_Message, __FILE__, __LINE__, "ShowInfoMessage", wxLOG_COMPONENT).Log("%s", text);
}
