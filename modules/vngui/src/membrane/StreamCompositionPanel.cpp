#include <vngui/membrane/StreamCompositionPanel.h>

#include <vncore/NumberConverter.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/groups/HandedOnWater.h>
#include <vnproject/UnitSystemManager.h>


#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

struct Ion {
    const char* label;
    const char* key;
};
// Rows of four blocks: cations in blocks 1 and 2, anions and neutral species in 3 and 4.
const Ion kIons[6][4] = {{{"Na:", "stream/na.mgl"}, {"Ba:", "stream/ba.mgl"}, {"Cl:", "stream/cl.mgl"}, {"F:", "stream/f.mgl"}},
                         {{"Ca:", "stream/ca.mgl"}, {"NH4:", "stream/nh4.mgl"}, {"SO4:", "stream/so4.mgl"}, {"SiO2:", "stream/sio2.mgl"}},
                         {{"Mg:", "stream/mg.mgl"}, {"Fe(II):", "stream/fe2.mgl"}, {"CO3:", "stream/co3.mgl"}, {"B:", "stream/b.mgl"}},
                         {{"K:", "stream/k.mgl"}, {"Mn:", "stream/mn.mgl"}, {"HCO3:", "stream/hco3.mgl"}, {"PO4:", "stream/po4.mgl"}},
                         {{"Sr:", "stream/sr.mgl"}, {"Al:", "stream/al.mgl"}, {"NO3:", "stream/no3.mgl"}, {"Br:", "stream/br.mgl"}},
                         {{nullptr, nullptr}, {nullptr, nullptr}, {"As(III):", "stream/as3.mgl"}, {"As(V):", "stream/as5.mgl"}}};

constexpr unsigned char kBetaHigh = 1;
constexpr unsigned char kFluxHigh = 2;

wxBitmap CopyBitmap()
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadPageBitmap("/icons/i16/wa-copy.png");
    }
    return bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(wxART_COPY, wxART_BUTTON, wxSize(16, 16));
}

// The picture of a copy button that cannot copy: the grey one of the graphics, or the normal
// picture greyed where the graphics have none.
wxBitmap GreyCopyBitmap(const wxBitmap& normal)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadPageBitmap("/icons/i16/wa-copy-grey.png");
    }
    if (bitmap.IsOk())
        return bitmap;
    return normal.IsOk() ? normal.ConvertToDisabled() : wxBitmap();
}

using field_text::TextWidth;

} // namespace

// --- Element table ---------------------------------------------------------------------------

wxIMPLEMENT_ABSTRACT_CLASS(DetailsGridTable, wxGridTableBase);

wxString DetailsGridTable::GetValue(int row, int col)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= 12)
        return {};
    const wxArrayString& column = m_columns[static_cast<std::size_t>(col)];
    return static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)] : wxString();
}

wxString DetailsGridTable::GetColLabelValue(int col)
{
    return col >= 0 && col < static_cast<int>(m_labels.size()) ? m_labels[static_cast<std::size_t>(col)] : wxString();
}

// The table holds as many rows as the last refresh asked for, whatever it held before.
bool DetailsGridTable::AppendRows(size_t rows)
{
    const int before = m_rows;
    m_rows = static_cast<int>(rows);
    if (!GetView() || m_rows == before)
        return true;
    if (m_rows > before) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, m_rows - before);
        GetView()->ProcessTableMessage(msg);
    } else {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, m_rows, before - m_rows);
        GetView()->ProcessTableMessage(msg);
    }
    return true;
}

void DetailsGridTable::Clear()
{
    const int before = m_rows;
    m_rows = 0;
    if (before > 0 && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
        GetView()->ProcessTableMessage(msg);
    }
}

// --- Page ------------------------------------------------------------------------------------

StreamCompositionPanel::StreamCompositionPanel(Project* project, int pass, const Shape& shape, wxWindow* parent,
                                               int id, const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxPanelNameStr), m_compositionProject(project), m_pass(pass),
      m_shape(shape)
{
    Init();
    SetExtraStyle(0);
}

void StreamCompositionPanel::Init()
{
    // The table's storage is made once at its full size: a refresh only assigns texts.
    m_detailLabels.assign(12, wxString());
    for (auto& column : m_detailColumns)
        column.assign(m_shape.tableRows, wxString());
    m_rowMarks.assign(m_shape.tableRows, 0);
}

StreamCompositionPanel::~StreamCompositionPanel()
{
    m_compositionProject = nullptr;
}

wxString StreamCompositionPanel::Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

DetailData* StreamCompositionPanel::TryDetail(const char* key, int pass, int stage, int element, int stream) const
{
    // The project throws for a pass or stage it does not hold, and answers null for a key it lacks.
    try {
        return m_compositionProject->FindDetail(key, pass, stage, element, stream);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void StreamCompositionPanel::BindDetail(double* value, wxWindow* field, const char* key, int pass, int stage,
                                        int element, int stream)
{
    if (DetailData* detail = TryDetail(key, pass, stage, element, stream)) {
        m_transfers.push_back(std::make_unique<TransferDetail>(0, value, field, detail));
        return;
    }
    m_missing.push_back(wxString::FromUTF8(key) + (pass > 0 ? wxString::Format(" (pass %d", pass) : wxString(" (")) +
                        (stage >= 0 ? wxString::Format(", stage %d", stage) : wxString()) +
                        (stream >= 0 ? wxString::Format(", stream %d", stream) : wxString()) + ")");
}

VtTextCtrl* StreamCompositionPanel::NewResultField(wxWindow* parent)
{
    return new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(m_width, -1),
                          wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2);
}

wxString StreamCompositionPanel::UnitText(const char* unit) const
{
    return field_text::UnitLabel(*m_compositionProject, unit);
}

double StreamCompositionPanel::Converted(const char* unit, double value) const
{
    // A unit system the manager does not know throws: the refresh fails to its caller and the
    // table keeps what it showed, rather than show figures in ISO units as converted ones.
    return UnitSystemManager::FromISO(std::string(unit), m_compositionProject->GetUnitSystemDisplay().utf8_string(),
                                      value);
}

wxString StreamCompositionPanel::Cell(double value)
{
    if (!std::isfinite(value)) {
        ++m_unformedCells;
        return {};
    }
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return wxString::FromUTF8(converter.FormatFixed(value, 2, false));
}

wxStaticText* StreamCompositionPanel::AddUnitLabel(wxWindow* parent, const char* unit)
{
    auto* text = new wxStaticText(parent, wxID_STATIC, UnitText(unit));
    m_units.push_back({text, unit});
    return text;
}

wxStaticText* StreamCompositionPanel::AddTextLabel(wxWindow* parent, const char* word, const char* suffix)
{
    auto* text = new wxStaticText(parent, wxID_STATIC, Tr(word) + wxString::FromUTF8(suffix));
    m_labels.push_back({text, word, suffix});
    return text;
}

wxStaticText* StreamCompositionPanel::BoldLabel(wxWindow* parent, const wxString& text)
{
    return field_text::Label(parent, text, true);
}

StreamCompositionPanel::Value& StreamCompositionPanel::AddValue(wxWindow* panel, int stream, const char* key,
                                                                int decimals, int kind)
{
    auto v = std::make_unique<Value>(Value{stream, key});
    v->field = NewResultField(panel);
    v->field->SetName(wxString::Format("%s@%d", key, stream));
    v->decimals = decimals;
    v->kind = kind;
    m_values.push_back(std::move(v));
    return *m_values.back();
}

void StreamCompositionPanel::AddSummaryCell(wxWindow* panel, wxSizer* grid, const char* word, const char* plain,
                                            const char* suffix, int stream, const char* key, const char* unit,
                                            int decimals, int kind, bool bottom, bool hidden)
{
    wxStaticText* label = word ? AddTextLabel(panel, word, suffix) : new wxStaticText(panel, wxID_STATIC, plain);
    grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | (bottom ? wxBOTTOM : 0), 3);
    Value& v = AddValue(panel, stream, key, decimals, kind);
    grid->Add(v.field, 0, wxALIGN_CENTER | (bottom ? wxALL : wxLEFT | wxRIGHT | wxTOP), 3);
    wxStaticText* unitText = nullptr;
    if (unit) {
        unitText = *unit ? AddUnitLabel(panel, unit) : new wxStaticText(panel, wxID_STATIC, wxString());
        grid->Add(unitText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | (bottom ? wxBOTTOM : 0), 3);
    }
    if (hidden) {
        label->Hide();
        v.field->Hide();
        v.hidden = true;
        if (unitText)
            unitText->Hide();
    }
}

void StreamCompositionPanel::BuildSummaryTab(int stream, int id, const wxString& title)
{
    const bool permeate = stream == 5;
    auto* panel = new wxPanel(m_notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // Each tab joins the notebook while still empty: the toolkit styles an added page's whole
    // content anew, so its controls are styled once, as they are made.
    m_notebook->AddPage(panel, title, false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND, 3);
    const wxBitmap picture = CopyBitmap();
    auto* copy = new wxBitmapButton(panel, permeate ? m_shape.permeateCopyId : m_shape.concentrateCopyId, picture);
    copy->SetBitmapDisabled(GreyCopyBitmap(picture));
    copy->SetToolTip(Tr("Copy water analysis"));
    (permeate ? m_permeateCopyButton : m_concentrateCopyButton) = copy;
    top->Add(copy, 0, wxALL, 3);
    // The summary's three groups of four columns stand side by side where the page is wide
    // enough and wrap below each other where it is not, so that no field is cut off.
    auto* lines = new wxBoxSizer(wxVERTICAL);
    top->Add(lines, 0, wxLEFT | wxTOP, 3);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(groups, 0, 0, 0);
    wxFlexGridSizer* group[3];
    for (auto*& g : group) {
        g = new wxFlexGridSizer(0, 4, 0, 0);
        groups->Add(g, 0, wxALIGN_TOP, 0);
    }
    WrappingRow summary;
    summary.page = panel;
    summary.lines = lines;
    summary.row = groups;
    summary.last = group[2];
    summary.lead = copy->GetBestSize().x + 9;
    summary.lastFlags = wxALIGN_TOP;
    m_wrappingRows.push_back(summary);
    // The spacers stand like fields, with no bottom border in either row: only the TDS and pH
    // cells of the second row have one.
    const auto spacer = [&](wxSizer* grid) { grid->Add(5, 5, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3); };
    const int d = permeate ? 4 : 2;
    // Row 1.
    AddSummaryCell(panel, group[0], "Conductivity", nullptr, ":", stream, "stream/cond", "uS/cm", d, 0, false);
    spacer(group[0]);
    AddSummaryCell(panel, group[1], nullptr, "CO2:", "", stream, "stream/co2.mgl", "mg/l", d, 0, false);
    spacer(group[1]);
    if (permeate) {
        AddSummaryCell(panel, group[2], "LSI", nullptr, ":", stream, "stream/lsi.perm", nullptr, 4, 4, false);
        AddSummaryCell(panel, group[2], "RI", nullptr, ":", stream, "stream/ri.perm", nullptr, 4, 4, false);
    } else {
        AddSummaryCell(panel, group[2], "LSI", nullptr, ":", stream, "stream/lsi", nullptr, 2, 1, false);
        AddSummaryCell(panel, group[2], nullptr, "Ca3(PO4)2:", "", stream, "stream/ca3po42", nullptr, 2, 2, false);
    }
    // Row 2.
    AddSummaryCell(panel, group[0], "TDS", nullptr, ":", stream, "stream/tds", "mg/l", d, 0, true);
    spacer(group[0]);
    AddSummaryCell(panel, group[1], nullptr, "pH:", "", stream, "stream/ph", "", 2, 0, true);
    spacer(group[1]);
    if (permeate) {
        spacer(group[2]);
        spacer(group[2]);
        AddSummaryCell(panel, group[2], "CCPP", nullptr, ":", stream, "stream/ccpp.perm", nullptr, 4, 4, false);
    } else {
        if (m_pass == 1) {
            AddSummaryCell(panel, group[2], "SDSI", nullptr, ":", stream, "stream/sdsi", nullptr, 2, 1, false);
        } else {
            spacer(group[2]);
            spacer(group[2]);
        }
        spacer(group[2]);
        spacer(group[2]);
    }
    if (m_shape.keepsConductivity25)
        AddSummaryCell(panel, group[0], "Conductivity", nullptr, " @ 25 \u00B0C:", stream, "stream/cond25", "uS/cm", d,
                       0, false, true);

    if (permeate) {
        BuildComposition(panel, sizer, stream, 5);
        return;
    }
    // The saturation column goes below the composition where the tab is too narrow for both.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND, 0);
    BuildComposition(panel, column, stream, 3);
    auto* divider = new wxStaticLine(panel, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    row->Add(divider, 0, wxEXPAND | wxALL, 5);
    auto* saturation = new wxFlexGridSizer(0, 2, 0, 0);
    row->Add(saturation, 0, wxLEFT | wxTOP | wxBOTTOM | wxFIXED_MINSIZE, 3);
    WrappingRow columns;
    columns.page = panel;
    columns.lines = sizer;
    columns.row = row;
    columns.last = saturation;
    columns.divider = divider;
    columns.lastFlags = wxLEFT | wxTOP | wxBOTTOM | wxFIXED_MINSIZE;
    columns.lastBorder = 3;
    m_wrappingRows.push_back(columns);
    saturation->Add(5, 5, 0, wxALIGN_CENTER | wxLEFT | wxTOP, 3);
    saturation->Add(new wxStaticText(panel, wxID_STATIC, "[% Sat.]"), 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3);
    const Ion salts[5] = {{"CaSO4:", "stream/caso4"}, {"BaSO4:", "stream/baso4"}, {"SrSO4:", "stream/srso4"},
                          {"SiO2:", "stream/sio2"}, {"CaF2:", "stream/caf2"}};
    for (const Ion& s : salts) {
        saturation->Add(new wxStaticText(panel, wxID_STATIC, s.label), 0,
                        wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxLEFT | wxTOP, 3);
        Value& v = AddValue(panel, stream, s.key, 2, 3);
        saturation->Add(v.field, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3);
    }
}

void StreamCompositionPanel::BuildComposition(wxWindow* panel, wxSizer* sizer, int stream, int decimals)
{
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(heading, 0, 0, 0);
    auto* title = BoldLabel(panel, Tr("Composition"));
    m_compositionHeadings[stream == 5 ? 0 : 1] = title;
    heading->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
    heading->Add(AddUnitLabel(panel, "mg/l"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
    if (stream != 5)
        AddConcentrateHeading(panel, heading);
    auto* grid = new wxFlexGridSizer(0, 11, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxTOP, 3);
    for (const auto& row : kIons) {
        // The arsenic row has no cations: its spacers after the first take borders all round.
        const bool noCations = !row[0].label;
        for (int b = 0; b < 4; ++b) {
            if (b == 2)
                grid->Add(15, 5, 1, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3);
            else if (b == 1 || b == 3)
                grid->Add(5, 5, 0, wxALIGN_CENTER | (noCations ? wxALL : wxTOP), 3);
            if (!row[b].label) {
                grid->Add(5, 5, 0, wxALIGN_CENTER | (b == 0 ? wxTOP : wxALL), 3);
                grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 3);
                continue;
            }
            grid->Add(new wxStaticText(panel, wxID_STATIC, row[b].label), 0,
                      wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
            Value& v = AddValue(panel, stream, row[b].key, decimals, 0);
            grid->Add(v.field, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3);
        }
    }
}

void StreamCompositionPanel::BuildDetailsTab()
{
    auto* details = new wxPanel(m_notebook, m_shape.firstTabId + 2, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    m_notebook->AddPage(details, Tr("Element details"), false);
    auto* detailsSizer = new wxBoxSizer(wxVERTICAL);
    details->SetSizer(detailsSizer);
    m_detailsGrid = new wxGrid(details, m_shape.gridId, wxDefaultPosition, wxSize(200, 150),
                               wxVSCROLL | wxHSCROLL | wxBORDER_SIMPLE);
    m_detailsGrid->SetDefaultColSize(70);
    m_detailsGrid->SetDefaultRowSize(25);
    m_detailsGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_detailsGrid->SetColLabelSize(50);
    m_detailsGrid->SetRowLabelSize(0);
    m_detailsGrid->EnableDragColMove(true);
    m_detailsGrid->EnableDragRowSize(false);
    // A grid of one row and the twelve columns, rows selected whole, until the table over the
    // page's own cell texts takes its place.
    m_detailsGrid->CreateGrid(1, 12, wxGrid::wxGridSelectRows);
    m_detailsGrid->EnableEditing(false);
    m_detailsTable = new DetailsGridTable(m_detailLabels, m_detailColumns);
    gui_utils::GuardHandler("results of the pass", [&] { UpdateElementDetails(false); });
    m_detailsGrid->SetTable(m_detailsTable, true, wxGrid::wxGridSelectRows);
    for (int c = 0; c < 12; ++c) {
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        attr->SetAlignment(c < 3 ? wxALIGN_CENTRE : wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_detailsGrid->SetColAttr(c, attr);
    }
    // The value columns share the fitted width until the first refresh sizes every column to
    // its contents.
    m_detailsGrid->Fit();
    const int share = m_detailsGrid->GetSize().x / 12;
    for (int c = 3; c < 12; ++c)
        m_detailsGrid->SetColSize(c, share);
    detailsSizer->Add(m_detailsGrid, 1, wxEXPAND | wxALL, 3);
    // Its tab chosen, or the page around it shown: the table is sized then if it still needs it.
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        gui_utils::GuardHandler("results of the pass", [&] { SizeDetailsColumns(); });
    });
    m_detailsGrid->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (m_detailsSizePending || m_detailsFillPending)
            gui_utils::GuardHandler("results of the pass", [&] { SizeDetailsColumns(); });
    });
    // Said only while a row holds a value the calculation could not form (no flow, no recovery).
    m_detailsNote = new wxStaticText(details, wxID_STATIC, Tr("Values that could not be formed are left empty."));
    m_detailsNote->Hide();
    detailsSizer->Add(m_detailsNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
}

void StreamCompositionPanel::BuildPowerTab()
{
    auto* power = new wxPanel(m_notebook, m_shape.firstTabId + 3, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER);
    m_notebook->AddPage(power, Tr("Power consumption"), false);
    auto* powerSizer = new wxBoxSizer(wxVERTICAL);
    power->SetSizer(powerSizer);
    m_powerBox = new wxStaticBox(power, wxID_ANY, Tr("System power consumption"));
    auto* box = new wxStaticBoxSizer(m_powerBox, wxHORIZONTAL);
    powerSizer->Add(box, 0, wxEXPAND | wxALL, 3);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    box->Add(grid, 0, wxALL, 3);
    m_totalPowerLabel = new wxStaticText(m_powerBox, wxID_STATIC, Tr("Total electric power"));
    m_totalPower.field = NewResultField(m_powerBox);
    m_totalPower.field->SetName("project/power.total");
    auto* totalUnit = AddUnitLabel(m_powerBox, "kW");
    m_specificPowerLabel = new wxStaticText(m_powerBox, wxID_STATIC, Tr("Specific power consumption"));
    m_specificPower.field = NewResultField(m_powerBox);
    m_specificPower.field->SetName("project/power.consumpt");
    auto* specificUnit = AddUnitLabel(m_powerBox, "kWh/m3");
    const auto row = [grid](wxWindow* label, wxWindow* field, wxWindow* unit) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
        grid->Add(field, 0, wxALIGN_CENTRE | wxBOTTOM, 3);
        grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
    };
    row(m_totalPowerLabel, m_totalPower.field, totalUnit);
    row(m_specificPowerLabel, m_specificPower.field, specificUnit);
}

void StreamCompositionPanel::BindValues()
{
    std::vector<Value*> order;
    for (auto& v : m_values)
        order.push_back(v.get());
    // The fields are built row by row; they are bound tab by tab in the order of the streams'
    // keys: each summary (the hidden conductivity at 25 °C right after the conductivity), the
    // ions cations first, then the concentrate's phosphate index and its saturations.
    static const char* const kPermeateSummary[] = {"stream/cond", "stream/cond25", "stream/co2.mgl",
                                                   "stream/lsi.perm", "stream/ri.perm", "stream/tds",
                                                   "stream/ph", "stream/ccpp.perm"};
    static const char* const kConcentrateSummary[] = {"stream/cond", "stream/cond25", "stream/co2.mgl", "stream/lsi",
                                                      "stream/tds", "stream/ph", "stream/sdsi"};
    static const char* const kIonOrder[] = {
        "stream/na.mgl",  "stream/ca.mgl",  "stream/mg.mgl",   "stream/k.mgl",   "stream/sr.mgl", "stream/ba.mgl",
        "stream/nh4.mgl", "stream/fe2.mgl", "stream/mn.mgl",   "stream/al.mgl",  "stream/cl.mgl", "stream/so4.mgl",
        "stream/co3.mgl", "stream/hco3.mgl", "stream/no3.mgl", "stream/f.mgl",   "stream/sio2.mgl", "stream/b.mgl",
        "stream/po4.mgl", "stream/br.mgl",  "stream/as3.mgl",  "stream/as5.mgl"};
    static const char* const kSaturations[] = {"stream/ca3po42", "stream/caso4", "stream/baso4", "stream/srso4",
                                               "stream/sio2", "stream/caf2"};
    const auto place = [](const char* key, const auto& keys) {
        const auto found = std::find_if(std::begin(keys), std::end(keys),
                                        [&](const char* k) { return std::strcmp(k, key) == 0; });
        return found == std::end(keys) ? -1 : static_cast<int>(found - std::begin(keys));
    };
    const auto rank = [&](const Value* v) {
        const bool permeate = v->stream == 5;
        if (const int i = permeate ? place(v->key, kPermeateSummary) : place(v->key, kConcentrateSummary); i >= 0)
            return std::pair(permeate ? 0 : 2, i);
        if (const int i = place(v->key, kIonOrder); i >= 0)
            return std::pair(permeate ? 1 : 3, i);
        if (const int i = place(v->key, kSaturations); i >= 0 && !permeate)
            return std::pair(4, i);
        return std::pair(5, 0);
    };
    std::stable_sort(order.begin(), order.end(), [&](const Value* a, const Value* b) { return rank(a) < rank(b); });
    for (Value* v : order) {
        // The silt density index is a value of the first pass's concentrate.
        const bool sdsi = std::strcmp(v->key, "stream/sdsi") == 0;
        const int pass = sdsi ? 1 : m_pass;
        const int stage = v->stream == 3 ? m_shape.concentrateStage : -1;
        BindDetail(&v->value, v->field, v->key, pass, stage, -1, v->stream);
        switch (v->kind) {
        case 1: // an index: above 0 marked, 0 left empty
            v->field->SetValidator(DoubleValidator(&v->value, Fixed, v->decimals, 4 | 64, 0.0, 0.0, 0.0));
            break;
        case 2: // the phosphate index: above 0 marked, 0 shown
            v->field->SetValidator(DoubleValidator(&v->value, Fixed, v->decimals, 4, 0.0, 0.0, 0.0));
            break;
        case 3: // a degree of saturation: above 100 % marked
            v->field->SetValidator(DoubleValidator(&v->value, Fixed, v->decimals, 4, 0.0, 100.0, 0.0));
            break;
        case 4: // a permeate index: shown, 0 left empty
            v->field->SetValidator(DoubleValidator(&v->value, Fixed, v->decimals, 64, 0.0, 0.0, 0.0));
            break;
        default: // a quantity: below 0 marked
            v->field->SetValidator(DoubleValidator(&v->value, Fixed, v->decimals, 1, 0.0, 999999.0, 0.0));
        }
    }
    for (Value* v : {&m_totalPower, &m_specificPower}) {
        BindDetail(&v->value, v->field, v->key);
        v->field->SetValidator(DoubleValidator(&v->value, Fixed, 2, 1, 0.0, 999999.0, 0.0));
    }
}

void StreamCompositionPanel::CreateControls()
{
    m_width = TextWidth(this, "0.123456789");
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    m_notebook = new wxNotebook(this, m_shape.notebookId);
    AddLeadingTabs();
    m_leadingTabs = m_notebook->GetPageCount();
    BuildSummaryTab(5, m_shape.firstTabId, Tr("Permeate"));
    BuildSummaryTab(3, m_shape.firstTabId + 1, Tr("Concentrate"));
    BuildDetailsTab();
    BuildPowerTab();
    // A tab not shown yet keeps the size it has until the notebook lays it out: at the toolkit's
    // small default size it would squeeze its buttons, tables and boxes below their least size.
    for (std::size_t tab = 0; tab < m_notebook->GetPageCount(); ++tab)
        m_notebook->GetPage(tab)->Fit();
    main->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
    BindValues();
    if (!m_shape.copyButtonsInEventTable) {
        Bind(wxEVT_BUTTON, &StreamCompositionPanel::OnCopyWaterAnalysis, this, m_shape.permeateCopyId);
        Bind(wxEVT_BUTTON, &StreamCompositionPanel::OnCopyWaterAnalysis, this, m_shape.concentrateCopyId);
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (event.GetSize().x == m_wrappedWidth)
            return;
        m_wrappedWidth = event.GetSize().x;
        // After this layout has wrapped the groups to the new width.
        FollowWidthLater();
    });
    // A tab laid out while hidden wraps again once shown, at the width it now has.
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        FollowWidthLater();
    });
    // A project lacking values still gets its page: the fields of the missing values stay empty
    // and the message names them.
    if (!m_missing.empty()) {
        wxString names;
        for (const wxString& name : m_missing)
            names += (names.empty() ? wxString() : wxString(", ")) + name;
        gui_utils::ReportHandlerError("results of the pass",
                                     wxString::Format(Tr("The project has no value %s."), names));
    }
    gui_utils::GuardHandler("results of the pass", [&] {
        TransferDetailsToWindow();
        UpdateElementDetails(true);
    });
}

int StreamCompositionPanel::GetNarrowestWidth() const
{
    if (!m_notebook)
        return 0;
    int widest = 0;
    int pages = 0;
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        wxWindow* page = m_notebook->GetPage(i);
        pages = std::max(pages, page->GetBestSize().x);
        bool wraps = false;
        for (const WrappingRow& r : m_wrappingRows)
            wraps = wraps || r.page == page;
        if (!wraps)
            widest = std::max(widest, page->GetBestSize().x);
    }
    // A wrapping row needs its widest part; the rest of its tab as it is.
    for (const WrappingRow& r : m_wrappingRows) {
        int part = r.last->CalcMin().x;
        for (wxSizerItem* item : r.row->GetChildren())
            if (item->GetSizer() && item->GetSizer() != r.last)
                part = std::max(part, item->GetSizer()->CalcMin().x);
        widest = std::max(widest, r.lead + part + 6);
        for (wxSizerItem* item : r.page->GetSizer()->GetChildren()) {
            bool held = false;
            for (const WrappingRow& o : m_wrappingRows)
                held = held || (o.page == r.page && item->GetSizer() &&
                                (item->GetSizer() == o.row || item->GetSizer()->GetItem(o.row, true)));
            if (!held && item->IsShown())
                widest = std::max(widest, item->CalcMin().x + 6);
        }
    }
    // The notebook's own frame around its pages, and this page's border around the notebook.
    const int frame = std::max(0, m_notebook->GetBestSize().x - pages);
    return widest + frame + 6;
}

void StreamCompositionPanel::WrapRows()
{
    for (WrappingRow& r : m_wrappingRows) {
        const int available = r.page->GetClientSize().x;
        // The width of the row unwrapped, measured alike in both states: the divider hidden while
        // wrapped counts as its sizer item counts it while shown. (Measured apart, the two states
        // gave widths some pixels apart, and a page of a width between them wrapped and
        // unwrapped again without end.)
        int whole = r.lead + 6;
        for (wxSizerItem* item : r.row->GetChildren())
            if (item->GetSizer() != r.last && (item->IsShown() || (r.divider && item->GetWindow() == r.divider)))
                whole += item->CalcMin().x + (item->GetFlag() & wxLEFT ? item->GetBorder() : 0) +
                         (item->GetFlag() & wxRIGHT ? item->GetBorder() : 0);
        whole += r.last->CalcMin().x + 6;
        const bool wrap = available > 0 && whole > available;
        if (wrap == r.wrapped)
            continue;
        if (wrap) {
            std::size_t after = 0;
            const wxSizerItemList& items = r.lines->GetChildren();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i]->GetSizer() == r.row)
                    after = i + 1;
            r.row->Detach(r.last);
            r.lines->Insert(after, r.last, 0, wxLEFT | wxTOP | wxBOTTOM, 3);
        } else {
            // Back in the row as it was built: the summary's last group level with the others.
            r.lines->Detach(r.last);
            r.row->Add(r.last, 0, r.lastFlags, r.lastBorder);
        }
        if (r.divider)
            r.divider->Show(!wrap);
        r.wrapped = wrap;
        r.page->Layout();
    }
}

void StreamCompositionPanel::FollowWidthLater()
{
    if (m_followPending)
        return;
    m_followPending = true;
    CallAfter([this] {
        m_followPending = false;
        gui_utils::GuardHandler("results of the pass", [&] { FollowWidth(); });
    });
}

void StreamCompositionPanel::FollowWidth()
{
    if (!m_notebook)
        return;
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->InvalidateBestSize();
    WrapRows();
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->InvalidateBestSize();
    m_notebook->InvalidateBestSize();
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    parent->Layout();
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(parent))
        scrolled->FitInside();
}

VtTextCtrl* StreamCompositionPanel::Field(int stream, const char* key) const
{
    for (const auto& v : m_values)
        if (v->stream == stream && std::strcmp(v->key, key) == 0)
            return v->field;
    return nullptr;
}

void StreamCompositionPanel::TransferDetailsToWindow()
{
    UpdateCopyButtons();
    PrepareTransfer();
    TransferDetail::TransferToWindow(m_transfers, m_compositionProject->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    UpdateElementDetails(true);
}

void StreamCompositionPanel::UpdateUnits(bool transfer)
{
    for (const Unit& u : m_units)
        u.text->SetLabel(UnitText(u.unit));
    if (transfer)
        TransferDetailsToWindow();
    UpdateElementDetails(true);
    LayoutTabs();
}

void StreamCompositionPanel::Localize()
{
    const char* tabs[4] = {"Permeate", "Concentrate", "Element details", "Power consumption"};
    for (std::size_t i = 0; i < 4 && m_leadingTabs + i < m_notebook->GetPageCount(); ++i)
        m_notebook->SetPageText(m_leadingTabs + i, Tr(tabs[i]));
    for (wxStaticText* heading : m_compositionHeadings)
        if (heading) {
            // A bold label keeps the width measured for its text: measured again for the new one.
            field_text::Relabel(heading, Tr("Composition"));
        }
    for (const TextLabel& l : m_labels)
        l.text->SetLabel(Tr(l.word) + wxString::FromUTF8(l.suffix));
    m_permeateCopyButton->SetToolTip(Tr("Copy water analysis"));
    m_concentrateCopyButton->SetToolTip(Tr("Copy water analysis"));
    m_powerBox->SetLabel(Tr("System power consumption"));
    m_totalPowerLabel->SetLabel(Tr("Total electric power"));
    m_specificPowerLabel->SetLabel(Tr("Specific power consumption"));
    m_detailsNote->SetLabel(Tr("Values that could not be formed are left empty."));
    UpdateElementDetails(true);
    LayoutTabs();
}

void StreamCompositionPanel::LayoutTabs()
{
    // The tabs keep their size when only their texts change: each lays its controls out again.
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->Layout();
    Layout();
}

void StreamCompositionPanel::SetDetailRow(std::size_t row, const std::array<wxString, 12>& cells, bool betaHigh,
                                          bool fluxHigh)
{
    if (row >= m_shape.tableRows)
        return;
    for (std::size_t c = 0; c < 12; ++c)
        m_detailColumns[c][row] = cells[c];
    m_rowMarks[row] = static_cast<unsigned char>((betaHigh ? kBetaHigh : 0) | (fluxHigh ? kFluxHigh : 0));
}

void StreamCompositionPanel::UpdateElementDetails(bool refreshGrid)
{
    // The headers name the display unit as the unit manager gives it: empty where it knows no
    // such unit or unit system, for then the figures below are in no unit it could name.
    const std::string system = m_compositionProject->GetUnitSystemDisplay().utf8_string();
    const auto headerUnit = [&](const char* unit) {
        return wxString::FromUTF8(UnitSystemManager::GetUnit(std::string(unit), system, true));
    };
    const wxString flux = headerUnit("l/m2/h");
    const wxString flow = headerUnit("m3/h");
    const wxString tds = headerUnit("mg/l");
    const auto words = [](std::initializer_list<const char*> list) {
        wxString text;
        for (const char* w : list)
            text += (text.empty() ? wxString() : wxString("\n")) + Tr(w);
        return text;
    };
    m_detailLabels[0] = words({m_shape.firstColumn});
    m_detailLabels[1] = words({"Element"});
    m_detailLabels[2] = words({"Element", "Type"});
    m_detailLabels[3] = words({"Recovery"}) + "\n[%]";
    m_detailLabels[4] = words({"Beta"});
    m_detailLabels[5] = words({"Permeate", "Flux"}) + "\n" + flux;
    m_detailLabels[6] = words({"Permeate", "Flow"}) + "\n" + flow;
    m_detailLabels[7] = words({"Permeate", "TDS"}) + "\n" + tds;
    m_detailLabels[8] = words({"Concentrate", "Flow"}) + "\n" + flow;
    m_detailLabels[9] = words({"Concentrate", "TDS"}) + "\n" + tds;
    m_detailLabels[10] = words({"Feed", "Flow"}) + "\n" + flow;
    m_detailLabels[11] = words({"Feed", "TDS"}) + "\n" + tds;

    // Formatting every row is most of a refresh: a table on a hidden tab (or page) is filled when
    // it is shown.
    if (refreshGrid && m_detailsGrid && !m_detailsGrid->IsShownOnScreen()) {
        m_detailsFillPending = true;
        return;
    }
    m_detailsFillPending = false;
    m_unformedCells = 0;
    const std::size_t rows = std::min(FillElementRows(), m_shape.tableRows);
    if (!refreshGrid)
        return;
    m_detailsGrid->BeginBatch();
    m_detailsGrid->ClearGrid();
    m_detailsTable->Clear();
    m_detailsTable->AppendRows(rows);
    const wxColour high(255, 160, 144);
    for (std::size_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(r);
        m_detailsGrid->SetCellBackgroundColour(row, 4, (m_rowMarks[r] & kBetaHigh) ? high : *wxWHITE);
        m_detailsGrid->SetCellBackgroundColour(row, 5, (m_rowMarks[r] & kFluxHigh) ? high : *wxWHITE);
    }
    m_detailsSizePending = true;
    SizeDetailsColumns();
    m_detailsGrid->EndBatch();
    if (m_detailsNote->IsShown() != (m_unformedCells > 0)) {
        m_detailsNote->Show(m_unformedCells > 0);
        m_detailsNote->GetParent()->Layout();
    }
}

void StreamCompositionPanel::SizeDetailsColumns()
{
    if (m_detailsFillPending) {
        if (m_detailsGrid->IsShownOnScreen())
            UpdateElementDetails(true); // fills, then sizes the columns
        return;
    }
    // Measuring every cell is the costly part of a refresh: a table on a hidden tab (or page) is
    // measured when it is shown.
    if (!m_detailsSizePending || !m_detailsGrid->IsShownOnScreen())
        return;
    m_detailsSizePending = false;
    m_detailsGrid->AutoSizeColumns(false);
}

void StreamCompositionPanel::OnCopyWaterAnalysis(wxCommandEvent& event)
{
    gui_utils::GuardHandler("StreamCompositionPanel::OnCopyWaterAnalysis", [&] {
        const bool permeate = event.GetId() == m_shape.permeateCopyId;
        const wxString caption = Tr("Copy water analysis");
        const DetailData* feedCountry = m_compositionProject->FindLiquidDetail("liquid/country", 0);
        LiquidData liquid = handed_water::OutletWater(m_compositionProject->GetLogger(),
                                                      wxString(permeate ? "WT_PERMEATE" : "WT_UNKNOWN"),
                                                      feedCountry ? feedCountry->GetStringValue() : wxString());
        if (!FillCopiedWater(permeate, liquid)) {
            // Nothing calculated yet: the clipboard keeps what it holds.
            gui_utils::ShowMessage(Tr("There is no calculated water of this pass to copy yet."), caption,
                                   wxOK | wxICON_INFORMATION, this);
            return;
        }
        WaterClipboard::PutLiquid(&liquid);
        gui_utils::ShowMessage(permeate ? Tr("Water analysis of permeate copied to Zuvuvuz clipboard.")
                                        : Tr("Water analysis of concentrate copied to Zuvuvuz clipboard."),
                               caption, wxOK | wxICON_INFORMATION, this);
    });
}
