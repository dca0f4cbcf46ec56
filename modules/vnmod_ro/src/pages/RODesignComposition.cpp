#include "RODesignComposition.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/HandlerGuard.h>
#include <vngui/TransferDetail.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>
#include <vngui/WaterClipboard.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/UnitSystemManager.h>
#include <vnroengine/RODesign.h>

#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstring>

using namespace ropages;

namespace {

constexpr int kPermeateCopy = 13507;
constexpr int kConcentrateCopy = 13508;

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

wxString UnitOf(const Project& project, const char* unit)
{
    return UnitLabel(project, unit);
}

double Converted(const Project& project, const char* unit, double value)
{
    try {
        return UnitSystemManager::FromISO(std::string(unit), project.GetUnitSystemDisplay().utf8_string(), value);
    } catch (const std::exception&) {
        return value;
    }
}

} // namespace

// --- Element details table -----------------------------------------------------------------------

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

bool DetailsGridTable::AppendRows(size_t rows)
{
    m_rows = static_cast<int>(rows);
    if (rows && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(rows));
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

// --- Page ----------------------------------------------------------------------------------------

RODesignComposition::RODesignComposition(ROProject* project, int pass, wxWindow* parent, int id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_pass(pass)
{
    m_detailLabels.assign(12, wxString());
    for (auto& column : m_detailColumns)
        column.assign(40, wxString());
    SetExtraStyle(0);
    CreateControls();
}

RODesignComposition::~RODesignComposition()
{
    m_project = nullptr;
}

RODesignComposition::Value& RODesignComposition::AddValue(wxWindow* panel, int stream, const char* key, int decimals,
                                                          int kind)
{
    auto v = std::make_unique<Value>(Value{stream, key});
    v->field = ResultField(panel, wxID_ANY, m_width);
    v->field->SetName(wxString::Format("%s@%d", key, stream));
    v->decimals = decimals;
    v->kind = kind;
    m_values.push_back(std::move(v));
    return *m_values.back();
}

void RODesignComposition::AddSummaryCell(wxWindow* panel, wxSizer* grid, const char* word, const char* plain,
                                         const char* suffix, int stream, const char* key, const char* unit,
                                         int decimals, int kind, bool bottom, bool hidden)
{
    auto* label = new wxStaticText(panel, wxID_STATIC, word ? Tr(word) + suffix : wxString(plain));
    if (word)
        m_labels.push_back({label, word, suffix});
    grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | (bottom ? wxBOTTOM : 0), 3);
    Value& v = AddValue(panel, stream, key, decimals, kind);
    grid->Add(v.field, 0, wxALIGN_CENTER | (bottom ? wxALL : wxLEFT | wxRIGHT | wxTOP), 3);
    wxStaticText* unitText = nullptr;
    if (unit) {
        unitText = new wxStaticText(panel, wxID_STATIC, *unit ? UnitOf(*m_project, unit) : wxString());
        if (*unit)
            m_units.push_back({unitText, unit});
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

wxPanel* RODesignComposition::BuildSummaryTab(int stream, int id)
{
    const bool permeate = stream == 5;
    auto* panel = new wxPanel(m_notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND, 3);
    auto* copy = new wxBitmapButton(panel, permeate ? kPermeateCopy : kConcentrateCopy, PageBitmap("/icons/i16/wa-copy.png"));
    copy->SetToolTip(Tr("Copy water analysis"));
    (permeate ? m_permeateCopy : m_concentrateCopy) = copy;
    top->Add(copy, 0, wxALL, 3);
    auto* grid = new wxFlexGridSizer(0, 12, 0, 0);
    top->Add(grid, 0, wxLEFT | wxTOP, 3);
    const auto spacer = [&](bool bottom = false) {
        grid->Add(5, 5, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP | (bottom ? wxBOTTOM : 0), 3);
    };
    const int d = permeate ? 4 : 2;
    // Row 1.
    AddSummaryCell(panel, grid, "Conductivity", nullptr, ":", stream, "stream/cond", "uS/cm", d, 0, false);
    spacer();
    AddSummaryCell(panel, grid, nullptr, "CO2:", "", stream, "stream/co2.mgl", "mg/l", d, 0, false);
    spacer();
    if (permeate) {
        AddSummaryCell(panel, grid, "LSI", nullptr, ":", stream, "stream/lsi.perm", nullptr, 4, 4, false);
        AddSummaryCell(panel, grid, "RI", nullptr, ":", stream, "stream/ri.perm", nullptr, 4, 4, false);
    } else {
        AddSummaryCell(panel, grid, "LSI", nullptr, ":", stream, "stream/lsi", nullptr, 2, 1, false);
        AddSummaryCell(panel, grid, nullptr, "Ca3(PO4)2:", "", stream, "stream/ca3po42", nullptr, 2, 2, false);
    }
    // Row 2.
    AddSummaryCell(panel, grid, "TDS", nullptr, ":", stream, "stream/tds", "mg/l", d, 0, true);
    spacer(true);
    AddSummaryCell(panel, grid, nullptr, "pH:", "", stream, "stream/ph", "", 2, 0, true);
    spacer(true);
    if (permeate) {
        spacer(true);
        spacer(true);
        AddSummaryCell(panel, grid, "CCPP", nullptr, ":", stream, "stream/ccpp.perm", nullptr, 4, 4, true);
    } else {
        if (m_pass == 1) {
            AddSummaryCell(panel, grid, "SDSI", nullptr, ":", stream, "stream/sdsi", nullptr, 2, 1, true);
        } else {
            spacer(true);
            spacer(true);
        }
        spacer(true);
        spacer(true);
    }
    // Row 3: the conductivity at 25 °C is kept up to date but not shown.
    AddSummaryCell(panel, grid, "Conductivity", nullptr, " @ 25 \u00B0C:", stream, "stream/cond25", "uS/cm", d, 0,
                   false, true);

    if (permeate) {
        BuildComposition(panel, sizer, stream, 5);
        return panel;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND, 0);
    BuildComposition(panel, column, stream, 3);
    row->Add(new wxStaticLine(panel, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL, 5);
    auto* saturation = new wxFlexGridSizer(0, 2, 0, 0);
    row->Add(saturation, 0, wxLEFT | wxTOP | wxBOTTOM, 3);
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
    return panel;
}

void RODesignComposition::BuildComposition(wxWindow* panel, wxSizer* sizer, int stream, int decimals)
{
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(heading, 0, 0, 0);
    auto* title = Label(panel, Tr("Composition"), true);
    m_compositionHeadings[stream == 5 ? 0 : 1] = title;
    heading->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
    auto* unit = new wxStaticText(panel, wxID_STATIC, UnitOf(*m_project, "mg/l"));
    m_units.push_back({unit, "mg/l"});
    heading->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
    auto* grid = new wxFlexGridSizer(0, 11, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxTOP, 3);
    for (const auto& row : kIons) {
        for (int b = 0; b < 4; ++b) {
            if (b == 2)
                grid->Add(15, 5, 1, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 3);
            else if (b == 1 || b == 3)
                grid->Add(5, 5, 0, wxALIGN_CENTER | wxTOP, 3);
            if (!row[b].label) {
                grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 3);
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

void RODesignComposition::CreateControls()
{
    m_width = TextWidth(this, "0.123456789");
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    m_notebook = new wxNotebook(this, 13501);
    m_notebook->AddPage(BuildSummaryTab(5, 13502), Tr("Permeate"), false);
    m_notebook->AddPage(BuildSummaryTab(3, 13503), Tr("Concentrate"), false);

    // Element details.
    auto* details = new wxPanel(m_notebook, 13504, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* detailsSizer = new wxBoxSizer(wxVERTICAL);
    details->SetSizer(detailsSizer);
    m_detailsGrid = new wxGrid(details, 13506, wxDefaultPosition, wxSize(200, 150), wxVSCROLL | wxHSCROLL | wxBORDER_SIMPLE);
    m_detailsGrid->SetDefaultColSize(70);
    m_detailsGrid->SetDefaultRowSize(25);
    m_detailsGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_detailsGrid->SetColLabelSize(50);
    m_detailsGrid->SetRowLabelSize(0);
    m_detailsGrid->EnableDragColMove(true);
    m_detailsGrid->EnableDragRowSize(false);
    m_detailsGrid->EnableEditing(false);
    m_detailsTable = new DetailsGridTable(m_detailLabels, m_detailColumns);
    UpdateElementDetails(false);
    m_detailsGrid->SetTable(m_detailsTable, true, wxGrid::wxGridSelectRows);
    for (int c = 0; c < 12; ++c) {
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        attr->SetAlignment(c < 3 ? wxALIGN_CENTRE : wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_detailsGrid->SetColAttr(c, attr);
    }
    detailsSizer->Add(m_detailsGrid, 1, wxEXPAND | wxALL, 3);
    m_notebook->AddPage(details, Tr("Element details"), false);

    // Power consumption of the whole system.
    auto* power = new wxPanel(m_notebook, 13505, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* powerSizer = new wxBoxSizer(wxVERTICAL);
    power->SetSizer(powerSizer);
    m_powerBox = new wxStaticBox(power, wxID_ANY, Tr("System power consumption"));
    auto* box = new wxStaticBoxSizer(m_powerBox, wxVERTICAL);
    powerSizer->Add(box, 0, wxALL, 3);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    box->Add(grid, 0, wxALL, 3);
    m_totalPowerLabel = new wxStaticText(m_powerBox, wxID_STATIC, Tr("Total electric power"));
    m_totalPower.field = ResultField(m_powerBox, wxID_ANY, m_width);
    m_totalPower.field->SetName("project/power.total");
    auto* totalUnit = new wxStaticText(m_powerBox, wxID_STATIC, UnitOf(*m_project, "kW"));
    m_units.push_back({totalUnit, "kW"});
    m_specificPowerLabel = new wxStaticText(m_powerBox, wxID_STATIC, Tr("Specific power consumption"));
    m_specificPower.field = ResultField(m_powerBox, wxID_ANY, m_width);
    m_specificPower.field->SetName("project/power.consumpt");
    auto* specificUnit = new wxStaticText(m_powerBox, wxID_STATIC, UnitOf(*m_project, "kWh/m3"));
    m_units.push_back({specificUnit, "kWh/m3"});
    for (wxWindow* w : {static_cast<wxWindow*>(m_totalPowerLabel), static_cast<wxWindow*>(m_totalPower.field),
                        static_cast<wxWindow*>(totalUnit), static_cast<wxWindow*>(m_specificPowerLabel),
                        static_cast<wxWindow*>(m_specificPower.field), static_cast<wxWindow*>(specificUnit)})
        grid->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_notebook->AddPage(power, Tr("Power consumption"), false);
    main->Add(m_notebook, 1, wxEXPAND | wxALL, 3);

    // Bindings and validators.
    for (auto& v : m_values) {
        const int pass = (std::strcmp(v->key, "stream/sdsi") == 0) ? 1 : m_pass;
        m_transfers.push_back(
            std::make_unique<TransferDetail>(0, &v->value, v->field, &PassDetail(*m_project, v->key, pass, -1, -1, v->stream)));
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
        m_transfers.push_back(std::make_unique<TransferDetail>(0, &v->value, v->field, &PassDetail(*m_project, v->key)));
        v->field->SetValidator(DoubleValidator(&v->value, Fixed, 2, 1, 0.0, 999999.0, 0.0));
    }
    Bind(wxEVT_BUTTON, &RODesignComposition::OnCopyWaterAnalysis, this, kPermeateCopy, kConcentrateCopy);
    TransferDetailsToWindow();
}

VtTextCtrl* RODesignComposition::Field(int stream, const char* key) const
{
    for (const auto& v : m_values)
        if (v->stream == stream && std::strcmp(v->key, key) == 0)
            return v->field;
    return nullptr;
}

void RODesignComposition::UpdateCopyButtons()
{
    ROProject& p = *m_project;
    bool permeate = true;
    bool concentrate = true;
    if (m_pass == 1) {
        if (PassDetail(p, "arrangement/pass.count").GetLongValue() > 1)
            permeate = PassDetail(p, "pass/partial", 2).GetBoolValue() &&
                       !PassDetail(p, "pass/split.partial", 2).GetBoolValue() &&
                       !PassDetail(p, "pass/blending.perm", 2).GetBoolValue();
    } else {
        concentrate = !PassDetail(p, "pass/recirculation.interpass", m_pass).GetBoolValue();
    }
    m_permeateCopy->Enable(permeate);
    m_concentrateCopy->Enable(concentrate);
}

void RODesignComposition::TransferDetailsToWindow()
{
    UpdateCopyButtons();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    UpdateElementDetails(true);
}

void RODesignComposition::UpdateUnits(bool transfer)
{
    for (const Unit& u : m_units)
        u.text->SetLabel(UnitOf(*m_project, u.unit));
    if (transfer)
        TransferDetailsToWindow();
    else
        UpdateElementDetails(true);
    Layout();
}

void RODesignComposition::Localize()
{
    const char* tabs[4] = {"Permeate", "Concentrate", "Element details", "Power consumption"};
    for (std::size_t i = 0; i < 4 && i < m_notebook->GetPageCount(); ++i)
        m_notebook->SetPageText(i, Tr(tabs[i]));
    for (wxStaticText* heading : m_compositionHeadings)
        if (heading)
            heading->SetLabel(Tr("Composition"));
    for (const TextLabel& l : m_labels)
        l.text->SetLabel(Tr(l.word) + wxString::FromUTF8(l.suffix));
    m_permeateCopy->SetToolTip(Tr("Copy water analysis"));
    m_concentrateCopy->SetToolTip(Tr("Copy water analysis"));
    m_powerBox->SetLabel(Tr("System power consumption"));
    m_totalPowerLabel->SetLabel(Tr("Total electric power"));
    m_specificPowerLabel->SetLabel(Tr("Specific power consumption"));
    UpdateElementDetails(true);
    Layout();
}

void RODesignComposition::UpdateElementDetails(bool refreshGrid)
{
    ROProject& p = *m_project;
    const wxString flux = UnitOf(p, "l/m2/h");
    const wxString flow = UnitOf(p, "m3/h");
    const wxString tds = UnitOf(p, "mg/l");
    const auto words = [](std::initializer_list<const char*> list) {
        wxString text;
        for (const char* w : list)
            text += (text.empty() ? wxString() : wxString("\n")) + Tr(w);
        return text;
    };
    m_detailLabels[0] = words({"Stage"});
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

    const auto number = [](double v) { return std::isfinite(v) ? FormatNumber(v, 2) : wxString(); };
    // The project holds at most 4 stages of 10 elements: the 40 rows of the lists.
    const long stages = std::min(4L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue());
    std::size_t r = 0;
    for (int s = 1; s <= stages; ++s) {
        const long elements = std::min(10L, PassDetail(p, "stage/element.count", m_pass, s).GetLongValue());
        for (int e = 1; e <= elements && r < 40; ++e, ++r) {
            const auto value = [&](const char* key, int stream = -1) {
                return PassDetail(p, key, m_pass, s, e, stream).GetDoubleValue();
            };
            m_detailColumns[0][r] = wxString::Format("%d", s);
            m_detailColumns[1][r] = wxString::Format("%d", e);
            m_detailColumns[2][r] = PassDetail(p, "element/element.type", m_pass, s, e).GetStringValue();
            m_detailColumns[3][r] = number(value("element/recovery.rate"));
            m_detailColumns[4][r] = number(value("element/beta"));
            m_detailColumns[5][r] = number(Converted(p, "l/m2/h", value("element/flux.perm")));
            m_detailColumns[6][r] = number(Converted(p, "m3/h", value("stream/flow", 4)));
            m_detailColumns[7][r] = number(Converted(p, "mg/l", value("stream/tds", 4)));
            m_detailColumns[8][r] = number(Converted(p, "m3/h", value("stream/flow", 3)));
            m_detailColumns[9][r] = number(Converted(p, "mg/l", value("stream/tds", 3)));
            m_detailColumns[10][r] = number(Converted(p, "m3/h", value("stream/flow", 2)));
            m_detailColumns[11][r] = number(Converted(p, "mg/l", value("stream/tds", 2)));
        }
    }
    if (!refreshGrid)
        return;
    m_detailsGrid->BeginBatch();
    m_detailsGrid->ClearGrid();
    m_detailsTable->Clear();
    m_detailsTable->AppendRows(r);
    std::size_t row = 0;
    for (int s = 1; s <= stages; ++s) {
        const long elements = std::min(10L, PassDetail(p, "stage/element.count", m_pass, s).GetLongValue());
        for (int e = 1; e <= elements && row < r; ++e, ++row) {
            const int gridRow = static_cast<int>(row);
            const bool beta = PassDetail(p, "element/beta", m_pass, s, e).GetRangeFlag() > 0;
            const bool fluxHigh = PassDetail(p, "element/flux.perm", m_pass, s, e).GetRangeFlag() > 0;
            m_detailsGrid->SetCellBackgroundColour(gridRow, 4, beta ? wxColour(255, 160, 144) : *wxWHITE);
            m_detailsGrid->SetCellBackgroundColour(gridRow, 5, fluxHigh ? wxColour(255, 160, 144) : *wxWHITE);
        }
    }
    m_detailsGrid->AutoSizeColumns(false);
    m_detailsGrid->EndBatch();
}

void RODesignComposition::OnCopyWaterAnalysis(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignComposition::OnCopyWaterAnalysis", [&] {
        const bool permeate = event.GetId() == kPermeateCopy;
        const wxString caption = Tr("Copy water analysis");
        RODesign* design = m_project->GetDesign();
        ROPass* pass = design && m_pass <= design->GetPassCount() ? design->GetPass(m_pass) : nullptr;
        const Liquid* stream = pass ? pass->GetLiquid(permeate ? 5 : 3) : nullptr;
        if (!stream) {
            // Nothing calculated yet for this pass: the clipboard keeps what it holds.
            gui_utils::ShowMessage(Tr("There is no calculated water of this pass to copy yet."), caption,
                                   wxOK | wxICON_INFORMATION, this);
            return;
        }
        const wxString country = LiquidDetail(*m_project, "liquid/country", 0).GetStringValue();
        LiquidData liquid(m_project->GetLogger());
        liquid.GetDetails().LoadGroup("BASE", "liquid");
        const auto set = [&](const char* key, const auto& value) {
            if (DetailData* d = liquid.GetDetails().TryGetDetail(key))
                d->SetValue(value);
        };
        set("liquid/water.type", wxString(permeate ? "WT_PERMEATE" : "WT_UNKNOWN"));
        set("liquid/country", country);
        set("liquid/sampling.date", wxDateTime::Now());
        set("liquid/balance.ph", false);
        SaveLiquidToLiquidData(*stream, liquid);
        // The water keeps its own flow, not the default of an empty analysis.
        const DetailData* flow = m_project->FindDetail("stream/flow", m_pass, -1, -1, permeate ? 5 : 3);
        if (flow && std::isfinite(flow->GetDoubleValue()))
            set("liquid/flow.rate", flow->GetDoubleValue());
        WaterClipboard::PutLiquid(&liquid);
        gui_utils::ShowMessage(permeate ? Tr("Water analysis of permeate copied to Zuvuvuz clipboard.")
                                        : Tr("Water analysis of concentrate copied to Zuvuvuz clipboard."),
                               caption, wxOK | wxICON_INFORMATION, this);
    });
}
