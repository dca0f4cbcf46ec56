/*
 * Shows the computed results of a one- or two-pass membrane design on a scrolling page: element
 * types, a flow diagram, recovery rates and one box per pass with pressures, stream rows and
 * scaling values. Build makes the window and CreateControls fills it once. Each bound field is
 * tied to a double in the panel and to a project detail, through two parallel lists, m_transfers
 * and m_bound. A refresh enters by TransferDetailsToWindow, which works at once on a shown page
 * and otherwise sets m_stale for OnIdle to catch up. Layout requests go through Relayout, and
 * FlowRows breaks the two rows of boxes into as many lines as the page width asks for.
 */
#include <vngui/membrane/DesignOverviewPanel.h>

#include <vngui/controls/KeptGridBagSizer.h>
#include <vngui/membrane/DesignPages.h>

#include <wx/bookctrl.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Rows F.1 F.2 P.1 P.2 P.3 C.1 C.2 C.3 of pass 1: the flow's detail and the stream of the quality;
// the alternate fields of P1.1 and P1.3 follow.
struct RowSource {
    const char* flowKey;
    int flowStream; // -1: a pass detail
    // Stream index under which the three kQualityKeys are read for the row, even where the flow
    // itself comes from a pass detail.
    int qualityStream;
};
// The index here is the stream row index of PassTable::rows, so the order must match PositionName
// and kGridRow. For example index 5 is C1.1: its flow is "pass/flow.conc" and its TDS,
// conductivity and pH are read from stream 3.
const RowSource kPass1[8] = {{"pass/flow.feed.raw", -1, 1},      {"pass/flow.feed.stage1", -1, 2},
                             {"pass/flow.perm", -1, 4},          {"pass/flow.perm.final", -1, 5},
                             {"pass/blending.perm.flow", -1, 0}, {"pass/flow.conc", -1, 3},
                             {"pass/flow.conc.final", -1, 3},    {"pass/recirculation.conc.flow", -1, 3}};
// Replaces the source of row index 2 when the second pass has a partial split: flow and quality
// then both come from stream 5 instead of the pass flow and stream 4.
const RowSource kPass1AlternateP1 = {"stream/flow", 5, 5};
const RowSource kPass1AlternateP3 = {"pass/recirculation.perm.flow", -1, 4};
// Entry q feeds column q + 1 of a stream row, because column 0 is the flow.
const char* const kQualityKeys[3] = {"stream/tds", "stream/cond", "stream/ph"};
// Unlike kQualityKeys this list starts at the flow column, so entry c belongs to column c. pH has
// no entry, as it carries no unit.
const char* const kUnits[3] = {"m3/h", "mg/l", "uS/cm"};

// Grid rows of the eight stream rows in the table (rows 4 and 8 hold the lines).
const int kGridRow[8] = {2, 3, 5, 6, 7, 9, 10, 11};

// The lookup happens at the moment of the call, so a label keeps its old language until Localize
// sets it again. The text is taken as UTF-8.
wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxString PassTitle(int pass)
{
    return Tr("Pass") + wxString::Format(" %d", pass);
}

// The recovery rows' first labels are the catalogue's whole texts; a change of language labels
// them with the pass word and the number, as the pass boxes.
wxString WholePassTitle(int pass)
{
    return Tr(pass == 1 ? "Pass 1" : "Pass 2");
}

wxString ScalingTitle()
{
    return Tr("Scaling") + " (" + Tr("Concentrate") + ")";
}

// Builds the name shown in the row, which is also the prefix of its field names and the key that
// Row searches for. Index 4 of pass 2 gives letter P and number 3, hence "P2.3". The index must
// lie in 0 to 7.
wxString PositionName(int pass, int index)
{
    static const char letters[8] = {'F', 'F', 'P', 'P', 'P', 'C', 'C', 'C'};
    static const int numbers[8] = {1, 2, 1, 2, 3, 1, 2, 3};
    return wxString::Format("%c%d.%d", letters[index], pass, numbers[index]);
}

// Turns a missing detail into an exception naming the key, so callers can use the reference
// without a null check. Pass and stream enter the message only when they apply: key "stream/tds",
// pass 1, stream 4 ends in "stream/tds of pass 1, stream 4.", while a project-wide value with pass
// -1 shows the key alone.
DetailData& RequiredDetail(Project& project, const wxString& key, int pass, int stream = -1)
{
    DetailData* detail = project.FindDetail(key, pass, -1, -1, stream);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) +
                                 (stream >= 0 ? ", stream " + std::to_string(stream) : std::string()) + ".");
    return *detail;
}

using field_text::TextWidth;

// A read-only number field showing `value` with two decimals, marked below `minimum` or, with
// `maximum` given, above it. Every field has its validator, bound or not: the page's transfer
// stops at a field without one. Until a binding feeds it the field stays empty.
VtTextCtrl* ResultField(wxWindow* parent, int width, const wxString& name, double* value,
                        double maximum = std::nan(""))
{
    // The validator works on the caller's double through the pointer, so that double must stay at
    // its address as long as the field lives. NaN stands for "no maximum given" because 0 is a
    // real maximum here: the scaling indices use it.
    auto* field = new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2);
    field->SetName(name);
    *value = std::nan("");
    if (std::isnan(maximum))
        field->SetValidator(DoubleValidator(value, Fixed, 2, 1, 0.0, 999999.0, 0.0));
    else
        field->SetValidator(DoubleValidator(value, Fixed, 2, 4, 0.0, maximum, 0.0));
    return field;
}

// Decides the upper limit of a scaling field: 0 for these three keys, 100 for the saturations.
bool IsIndex(const char* key)
{
    return std::strcmp(key, "stream/lsi") == 0 || std::strcmp(key, "stream/sdsi") == 0 ||
           std::strcmp(key, "stream/ca3po42") == 0;
}

} // namespace

// --- Canvas --------------------------------------------------------------------------------------

DesignOverviewCanvas::DesignOverviewCanvas(BaseDiagram* diagram, wxWindow* parent)
    : DiagramCanvas(diagram, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    // The size follows the number of passes (best size), not a fixed minimum.
    SetMinSize(wxDefaultSize);
    // Only a starting size; the sizer later works with the best size from DoGetBestClientSize.
    SetSize(wxSize(540, 200));
}

// The width depends on m_twoPasses, and wxWidgets caches the best size. Whoever changes the number
// of passes must therefore call InvalidateBestSize, as UpdateVisibility does, or the old width
// stays in the layout.
wxSize DesignOverviewCanvas::DoGetBestClientSize() const
{
    return wxSize(m_twoPasses ? m_widthTwoPasses : m_widthOnePass, m_height);
}

// --- Overview page -------------------------------------------------------------------------------

DesignOverviewPanel::DesignOverviewPanel(Project* project, const Options& options)
    : m_project(project), m_options(options)
{
}

// The project is not owned here; only the pointer is dropped.
DesignOverviewPanel::~DesignOverviewPanel()
{
    m_project = nullptr;
}

// Second step of a two-step creation: the constructor only stores the project and the options, and
// no control exists before this call. In a book with a title the controls are made through the
// callback given to AddPageAndBuild; without a book or a title they are made directly. Scroll
// styles are added only if the caller asked for neither direction.
void DesignOverviewPanel::Build(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                                const wxString& bookTitle)
{
    SetExtraStyle(0);
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    Create(parent, id, pos, size, style);
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent); book && !bookTitle.empty())
        membrane::AddPageAndBuild(book, this, bookTitle, [this] { CreateControls(); });
    else
        CreateControls();
    // A page of the design notebook that scrolls: its content must not make the notebook taller
    // than the window.
    SetMinSize(wxSize(200, 150));
}

// Read from the project at each call, with pass -1 because the value belongs to the whole
// arrangement. Throws if the detail is missing.
long DesignOverviewPanel::PassCount()
{
    return RequiredDetail(*m_project, "arrangement/pass.count", -1).GetLongValue();
}

bool DesignOverviewPanel::PassFlag(const char* key, int pass)
{
    return RequiredDetail(*m_project, key, pass).GetBoolValue();
}

// The order matters throughout: the diagram must exist before the canvas takes its pointer, the
// pass boxes before the scaling grids that go into them, and all fields before the bindings that
// refer to them.
void DesignOverviewPanel::CreateControls()
{
    m_valueWidth = TextWidth(this, "0.12345678");
    m_recoveryWidth = TextWidth(this, "0.12345");

    // While this is set, Relayout only notes that a layout is wanted. FlowRows and
    // ExplainEmptyFields ask for one during the build, and all those requests end in a single
    // layout once the page is complete.
    m_building = true;
    m_diagram = std::make_unique<ROOverviewDiagram>();
    m_diagram->InitializePass(DiagramConfig());

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    SetScrollbars(1, 1, 0, 0, 0, 0);
    // The controls sit on this inner panel rather than on the scrolled window, so Relayout can
    // give the content its least size before the scrolled area is measured.
    m_content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_content->SetExtraStyle(0);
    pageSizer->Add(m_content, 0, wxEXPAND | wxALL, 3);
    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    m_content->SetSizer(contentSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(column, 0, wxALL, 3);

    BuildTopRow(column);

    // Second row: one box per pass.
    m_rows[1].lines = new wxBoxSizer(wxVERTICAL);
    column->Add(m_rows[1].lines, 0, wxEXPAND | wxALL, 3);
    BuildPassBox(1, m_rows[1]);
    BuildPassBox(2, m_rows[1]);
    FlowRows(); // one line each until the page has a width
    // BuildScaling appends to the box and sizer that BuildPassBox stored for the same pass, so it
    // cannot run earlier.
    BuildScaling(1);
    BuildScaling(2);
    // Starts empty and hidden; ExplainEmptyFields gives it its text and decides whether it is
    // seen.
    m_note = new wxStaticText(m_content, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "note");
    column->Add(m_note, 0, wxALL, 6);
    m_note->Hide();

    // Bindings in the order the page shows them.
    BindField(m_recovery[0].field, &m_recovery[0].value, m_options.passRecoveryKey, 1);
    BindField(m_recovery[1].field, &m_recovery[1].value, "pass/recovery.hydraulic", 1);
    BindField(m_recovery[4].field, &m_recovery[4].value, "arrangement/recovery.rate", -1);
    for (int i = 0; i < 8; ++i) {
        StreamRow& r = RowAt(1, i);
        const RowSource& s = kPass1[i];
        BindField(r.main[0], &r.mainValue[0], s.flowKey, 1, s.flowStream);
        for (int q = 0; q < 3; ++q)
            BindField(r.main[q + 1], &r.mainValue[q + 1], kQualityKeys[q], 1, s.qualityStream);
        // Among the rows of pass 1 only indices 2 and 4 were given alternate fields by
        // BuildPassBox, which is why the choice between two sources below is enough.
        if (r.alternate[0]) {
            const RowSource& a = i == 2 ? kPass1AlternateP1 : kPass1AlternateP3;
            BindField(r.alternate[0], &r.alternateValue[0], a.flowKey, 1, a.flowStream);
            for (int q = 0; q < 3; ++q)
                BindField(r.alternate[q + 1], &r.alternateValue[q + 1], kQualityKeys[q], 1, a.qualityStream);
        }
    }
    BindPressures(1);
    BindScaling(1);
    BindSecondPass();
    OrderBindings();

    // Bound after the controls are made, since both handlers lead to code that uses the note, the
    // rows and the element list.
    Bind(wxEVT_SIZE, &DesignOverviewPanel::OnSize, this);
    Bind(wxEVT_IDLE, &DesignOverviewPanel::OnIdle, this);
    // The values of the moment; the element list and the visibility of the parts follow when the
    // page is first shown (not frozen: a window that is not realised yet must not be frozen).
    ShowFieldValues();
    m_stale = true;
    m_building = false;
    // m_building has to be false by now, or Relayout would just set m_layoutWaiting again and the
    // page would stay without its layout.
    if (m_layoutWaiting) {
        m_layoutWaiting = false;
        Relayout();
    }
    FitInside();
    Refresh(true);
    Update();
}

// Makes the parts of the first row in the order they are shown. Stacked, that is one vertical
// sizer with both lists and then the diagram; otherwise it is element types, diagram, recovery
// rates, each a part that can move to a line of its own.
void DesignOverviewPanel::BuildTopRow(wxSizer* column)
{
    wxSize typeName;
    {
        // A short-lived text control measures a sample type name in the font such a control uses.
        // It is destroyed at the end of this block.
        wxTextCtrl probe(this, wxID_ANY);
        typeName = probe.GetTextExtent("XXXX-XXXXXX-XXX");
        probe.Hide();
    }
    FlowRow& first = m_rows[0];
    first.lines = new wxBoxSizer(wxVERTICAL);
    first.lineFlags = m_options.stackListsBesideDiagram ? 0 : wxALIGN_CENTER_HORIZONTAL;
    column->Add(first.lines, 0, wxALL | first.lineFlags, 3);
    wxSizer* lists = nullptr;
    if (m_options.stackListsBesideDiagram) {
        lists = new wxBoxSizer(wxVERTICAL);
        // The sizer is registered while still empty. That is fine because AddToRow measures
        // nothing; FlowRows asks for its size later, when it holds both boxes.
        AddToRow(first, lists, nullptr, 0, 0);
    }
    m_typesBox = new wxStaticBox(m_content, wxID_ANY, Tr("List of element types"));
    auto* typesSizer = new wxStaticBoxSizer(m_typesBox, wxHORIZONTAL);
    if (lists)
        lists->Add(typesSizer, 0, wxEXPAND | wxALL, m_options.elementTypesBorder);
    else
        AddToRow(first, typesSizer, nullptr, m_options.elementTypesExpand ? wxEXPAND : 0, m_options.elementTypesBorder);
    // A positive elementListHeight wins over the line count. With a height of 0 and 6 lines of 15
    // pixels the list becomes 90 pixels high.
    m_elementList = new wxListCtrl(m_typesBox, wxID_ANY, wxDefaultPosition,
                                   wxSize(typeName.x + m_recoveryWidth + m_options.elementListExtraWidth,
                                          m_options.elementListHeight > 0 ? m_options.elementListHeight
                                                                          : m_options.elementListLines * typeName.y),
                                   wxLC_REPORT | wxLC_HRULES, wxDefaultValidator, "element.list");
    typesSizer->Add(m_elementList, 0, wxEXPAND, 0);
    m_canvas = new DesignOverviewCanvas(m_diagram.get(), m_content);
    AddToRow(first, nullptr, m_canvas, wxALIGN_CENTER_VERTICAL, 3);

    m_recoveryBox = new wxStaticBox(m_content, wxID_ANY, Tr("Recovery rates"));
    auto* recoverySizer = new wxStaticBoxSizer(m_recoveryBox, wxVERTICAL);
    if (lists)
        lists->Add(recoverySizer, 0, wxEXPAND | wxALL, 3);
    else
        AddToRow(first, recoverySizer, nullptr, 0, 3);
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 10));
    recoverySizer->Add(grid, 0, wxEXPAND | wxALL, 3);
    grid->Add(new wxStaticText(m_recoveryBox, wxID_STATIC, "[%]"), wxGBPosition(0, 2), wxDefaultSpan,
              wxALIGN_CENTER | wxALL, 3);
    // Makes the field for one m_recovery entry and puts it in column 2 of the given grid row. The
    // validator points into m_recovery, so that storage must not move.
    const auto recoveryField = [&](int index, int row) {
        Value& v = m_recovery[static_cast<std::size_t>(index)];
        v.field = ResultField(m_recoveryBox, m_recoveryWidth, wxString::Format("recovery:%d", index), &v.value);
        grid->Add(v.field, wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
    };
    // Each pass takes two grid rows and three labels: pass 1 has rows 1 and 2 with labels 0 to 2,
    // pass 2 has rows 3 and 4 with labels 3 to 5. The system follows in row 5 with labels 6 and 7.
    // UpdateVisibility and Localize count on these indices.
    for (int p = 0; p < 2; ++p) {
        const int row = 1 + 2 * p;
        m_recoveryLabels[3 * p] = field_text::Label(m_recoveryBox, WholePassTitle(p + 1), true);
        grid->Add(m_recoveryLabels[3 * p], wxGBPosition(row, 0), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxALL, 5);
        m_recoveryLabels[3 * p + 1] = new wxStaticText(m_recoveryBox, wxID_STATIC, Tr("Recovery"));
        grid->Add(m_recoveryLabels[3 * p + 1], wxGBPosition(row, 1), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        recoveryField(2 * p, row);
        m_recoveryLabels[3 * p + 2] = new wxStaticText(m_recoveryBox, wxID_STATIC, Tr("Hydraulic recovery"));
        grid->Add(m_recoveryLabels[3 * p + 2], wxGBPosition(row + 1, 0), wxGBSpan(1, 2),
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        recoveryField(2 * p + 1, row + 1);
    }
    m_recoveryLabels[6] = field_text::Label(m_recoveryBox, Tr("System"), true);
    grid->Add(m_recoveryLabels[6], wxGBPosition(5, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxALL, 5);
    m_recoveryLabels[7] = new wxStaticText(m_recoveryBox, wxID_STATIC, Tr("Recovery"));
    grid->Add(m_recoveryLabels[7], wxGBPosition(5, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL,
              5);
    recoveryField(4, 5);
}

// Appends to m_transfers and m_bound together, so the same index means the same field in both;
// OrderBindings relies on that. If the project lacks the detail, the exception comes before either
// list has grown.
void DesignOverviewPanel::BindField(VtTextCtrl* field, double* value, const char* key, int pass, int stream)
{
    m_transfers.push_back(
        std::make_unique<TransferDetail>(0, value, field, &RequiredDetail(*m_project, key, pass, stream)));
    m_bound.push_back({field, value});
}

// Sorts both binding lists into the field order given by BindingOrder; an empty order leaves them
// as they are.
void DesignOverviewPanel::OrderBindings()
{
    const std::vector<const wxWindow*> order = BindingOrder();
    if (order.empty())
        return;
    // A field not found in the order gets the rank order.size(), so it goes behind all listed
    // ones. With order {B, A} and bindings A, X, B the ranks are 1, 2 and 0, and the result is B,
    // A, X.
    const auto rank = [&](const wxWindow* field) {
        const auto at = std::find(order.begin(), order.end(), field);
        return static_cast<std::size_t>(at - order.begin());
    };
    // Indices are sorted instead of the lists themselves, so that one permutation can be applied
    // to both and they stay parallel. The stable sort keeps unlisted fields in the order they were
    // bound.
    std::vector<std::size_t> positions(m_bound.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return rank(m_bound[a].field) < rank(m_bound[b].field); });
    TransferDetail::List transfers;
    std::vector<Bound> bound;
    for (std::size_t i : positions) {
        transfers.push_back(std::move(m_transfers[i]));
        bound.push_back(m_bound[i]);
    }
    m_transfers = std::move(transfers);
    m_bound = std::move(bound);
}

void DesignOverviewPanel::BindPressures(int pass)
{
    PassTable& t = m_tables[pass - 1];
    BindField(t.pressure[0].field, &t.pressure[0].value, m_options.feedPressureKey, pass);
    BindField(t.pressure[1].field, &t.pressure[1].value, m_options.concentratePressureKey, pass);
}

// Must run after BuildScaling, as it takes addresses inside the scaling vector that stay good only
// while the vector does not grow. A key without a cell in this pass simply binds nothing, for
// example "stream/mgoh2" in pass 1. The values come from stream 3 of the pass.
void DesignOverviewPanel::BindScaling(int pass)
{
    // The indices first, then the saturations, whatever order the cells were made in.
    static const char* const order[] = {"stream/lsi",   "stream/sdsi",  "stream/mgoh2", "stream/ca3po42",
                                        "stream/caso4", "stream/baso4", "stream/srso4", "stream/sio2",
                                        "stream/caf2"};
    for (const char* key : order)
        for (Scaling& s : m_tables[pass - 1].scaling) {
            if (std::strcmp(s.key, key) != 0)
                continue;
            m_transfers.push_back(
                std::make_unique<TransferDetail>(0, &s.value, s.field, &RequiredDetail(*m_project, s.key, pass, 3)));
            m_bound.push_back({s.field, &s.value});
        }
}

// Makes the box of one pass with its pressures and stream table, and stores box and sizer for
// BuildScaling. It creates fields for every row whatever the design; UpdateVisibility later shows
// those the design needs.
void DesignOverviewPanel::BuildPassBox(int pass, FlowRow& row)
{
    PassTable& t = m_tables[pass - 1];
    wxStaticBox* box = new wxStaticBox(m_content, wxID_ANY, PassTitle(pass));
    m_passBox[pass - 1] = box;
    auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
    m_passSizer[pass - 1] = sizer;
    AddToRow(row, sizer, nullptr, wxEXPAND, 3);

    auto* pressures = new KeptGridBagSizer(0, 0);
    pressures->SetEmptyCellSize(wxSize(10, 10));
    sizer->Add(pressures, 0, wxEXPAND | wxALL, 3);
    const char* pressureTexts[2] = {"Feed pressure", "Concentrate pressure"};
    const char* pressureKeys[2] = {m_options.feedPressureKey, m_options.concentratePressureKey};
    for (int i = 0; i < 2; ++i) {
        const int border = i == 0 ? (wxTOP | wxLEFT | wxRIGHT) : wxALL;
        t.pressureLabels[i] = new wxStaticText(box, wxID_STATIC, Tr(pressureTexts[i]));
        pressures->Add(t.pressureLabels[i], wxGBPosition(i, 0), wxDefaultSpan,
                       (i == 0 ? wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT : wxALIGN_CENTER) | border, 3);
        // Index 0 is the feed and 1 the concentrate, as BindPressures and PressureField expect.
        t.pressure[i].field =
            ResultField(box, m_valueWidth, wxString::Format("%s:%d", pressureKeys[i], pass), &t.pressure[i].value);
        pressures->Add(t.pressure[i].field, wxGBPosition(i, 1), wxDefaultSpan, wxALIGN_CENTER | border, 3);
        t.pressureUnits[i] = new wxStaticText(box, wxID_STATIC, field_text::UnitLabel(*m_project, "kPa"));
        pressures->Add(t.pressureUnits[i], wxGBPosition(i, 2), wxDefaultSpan, wxALIGN_CENTER | border, 3);
    }

    // Stream table.
    sizer->Add(new wxStaticLine(box, wxID_STATIC), 0, wxEXPAND | wxALL, 3);
    auto* table = new KeptGridBagSizer(0, 0);
    table->SetEmptyCellSize(wxSize(10, 1));
    sizer->Add(table, 1, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
    const char* headers[4] = {"Flow", "TDS", "Conductivity", "pH"};
    for (int c = 0; c < 4; ++c) {
        // "pH" is the same in each language, so it is not looked up, and Localize renews only the
        // first three headers.
        t.headers[c] = new wxStaticText(box, wxID_STATIC, c == 3 ? wxString("pH") : Tr(headers[c]));
        table->Add(t.headers[c], wxGBPosition(0, 2 + c), wxDefaultSpan, wxALIGN_CENTER | wxLEFT | wxRIGHT, 3);
    }
    t.position = new wxStaticText(box, wxID_STATIC, Tr("Position"));
    table->Add(t.position, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
    for (int c = 0; c < 3; ++c) {
        t.units[c] = new wxStaticText(box, wxID_STATIC, field_text::UnitLabel(*m_project, kUnits[c]));
        table->Add(t.units[c], wxGBPosition(1, 2 + c), wxDefaultSpan, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
    }
    // The rows are made top to bottom: a group's label in front of its first row, the lines
    // between the groups in their own rows.
    const char* groups[3] = {"Feed", "Permeate", "Concentrate"};
    const int groupStarts[3] = {0, 2, 5}; // the stream rows each group begins with
    static const char* const columns[4] = {"flow", "tds", "cond", "ph"};
    for (int i = 0; i < 8; ++i) {
        // Puts a group's label beside its first stream row and, except for the first group, a line
        // one grid row above. Permeate begins at index 2, which is grid row 5, so its line lies in
        // row 4.
        for (int g = 0; g < 3; ++g) {
            if (groupStarts[g] != i)
                continue;
            if (g > 0)
                table->Add(new wxStaticLine(box, wxID_STATIC), wxGBPosition(kGridRow[i] - 1, 0), wxGBSpan(1, 6),
                           wxALIGN_CENTER_VERTICAL | wxEXPAND | wxALL, 5);
            t.groups[g] = new wxStaticText(box, wxID_STATIC, Tr(groups[g]));
            table->Add(t.groups[g], wxGBPosition(kGridRow[i], 0), wxDefaultSpan,
                       wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxTOP | wxLEFT | wxRIGHT, 3);
        }
        StreamRow& r = t.rows[static_cast<std::size_t>(i)];
        r.name = PositionName(pass, i);
        r.label = new wxStaticText(box, wxID_STATIC, r.name);
        table->Add(r.label, wxGBPosition(kGridRow[i], 1), wxDefaultSpan, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
        // Rows P1.1 and P1.3 get a second field in all four columns, since their numbers come from
        // another source in some designs.
        const bool twoFields = pass == 1 && (i == 2 || i == 4);
        for (int c = 0; c < 4; ++c) {
            r.main[c] = ResultField(box, m_valueWidth, r.name + ":" + columns[c], &r.mainValue[c]);
            // The option adds a pair for the flow of P2.3 alone, so in pass 2 the alternates of
            // columns 1 to 3 do not exist. Code that walks the alternates there must test for
            // null.
            const bool pair = twoFields || (m_options.secondPassBypassFlowPair && pass == 2 && i == 4 && c == 0);
            if (!pair) {
                table->Add(r.main[c], wxGBPosition(kGridRow[i], 2 + c), wxDefaultSpan,
                           wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
                continue;
            }
            // Both fields share one grid cell through a sizer of their own. A hidden field takes
            // no room in it, so the shown one stands where a single field would.
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            table->Add(cell, wxGBPosition(kGridRow[i], 2 + c), wxDefaultSpan, wxALIGN_CENTER, 0);
            cell->Add(r.main[c], 0, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
            r.alternate[c] =
                ResultField(box, m_valueWidth, r.name + ":alternate:" + columns[c], &r.alternateValue[c]);
            cell->Add(r.alternate[c], 0, wxALIGN_CENTER | wxTOP | wxLEFT | wxRIGHT, 3);
            r.alternate[c]->Hide();
        }
    }
}

// Adds the scaling grid below the stream table of a pass. The two cell lists put the same labels
// at the same positions; they differ in the order the windows are created.
void DesignOverviewPanel::BuildScaling(int pass)
{
    PassTable& t = m_tables[pass - 1];
    wxStaticBox* box = m_passBox[pass - 1];
    wxSizer* sizer = m_passSizer[pass - 1];
    sizer->Add(new wxStaticLine(box, wxID_STATIC), 0, wxEXPAND | wxALL, 3);
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(m_options.scalingEmptyCell);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 3);
    t.scalingTitle = new wxStaticText(box, wxID_STATIC, ScalingTitle());
    grid->Add(t.scalingTitle, wxGBPosition(0, 0), wxGBSpan(1, 4), wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxALL, 3);
    // Heads the field columns 5 and 8, which stand one to the right of the label columns 4 and 7.
    // It is a lambda because the options decide when these labels are created, not where they go.
    const auto saturationHeaders = [&] {
        for (int column : {5, 8})
            grid->Add(new wxStaticText(box, wxID_STATIC, "[% Sat.]"), wxGBPosition(0, column), wxDefaultSpan,
                      wxALIGN_CENTER | wxALL, 3);
    };
    if (!m_options.saturationHeadersAfterIndices)
        saturationHeaders();
    struct Cell {
        const char* label;
        const char* key;
        int row, column;
        // The pass number itself serves as the bit to test: 1 & 1 and 2 & 2 match, while 3 matches
        // either. This works for passes 1 and 2 only; a pass 3 would match every cell.
        int passes; // 1: pass 1 only, 2: pass 2 only, 3: both
    };
    const Cell indicesFirst[] = {{"LSI:", "stream/lsi", 2, 0, 3},          {"SDSI:", "stream/sdsi", 3, 0, 1},
                                 {"MgOH2:", "stream/mgoh2", 3, 7, 2},      {"Ca3(PO4)2:", "stream/ca3po42", 1, 0, 3},
                                 {"CaSO4:", "stream/caso4", 1, 4, 3},      {"BaSO4:", "stream/baso4", 2, 4, 3},
                                 {"SrSO4:", "stream/srso4", 3, 4, 3},      {"SiO2:", "stream/sio2", 1, 7, 3},
                                 {"CaF2:", "stream/caf2", 2, 7, 3}};
    // Row by row down the index column, the headers, then the saturations column by column.
    const Cell rowsInOrder[] = {{"Ca3(PO4)2:", "stream/ca3po42", 1, 0, 3}, {"LSI:", "stream/lsi", 2, 0, 3},
                                {"SDSI:", "stream/sdsi", 3, 0, 1},         {"CaSO4:", "stream/caso4", 1, 4, 3},
                                {"BaSO4:", "stream/baso4", 2, 4, 3},       {"SrSO4:", "stream/srso4", 3, 4, 3},
                                {"SiO2:", "stream/sio2", 1, 7, 3},         {"CaF2:", "stream/caf2", 2, 7, 3},
                                {"MgOH2:", "stream/mgoh2", 3, 7, 2}};
    const Cell* const cells = m_options.saturationHeadersAfterIndices ? rowsInOrder : indicesFirst;
    // The count is taken from one list and used for both, so the two must keep the same length.
    const std::size_t cellCount = std::size(indicesFirst);
    // Nine places are reserved and a pass stores eight cells, as SDSI is for pass 1 and MgOH2 for
    // pass 2. Without the reserve, push_back could move the entries and leave the validators
    // pointing at freed memory.
    t.scaling.reserve(cellCount);
    for (std::size_t i = 0; i < cellCount; ++i) {
        const Cell& c = cells[i];
        if (!(c.passes & pass))
            continue;
        // In rowsInOrder CaSO4 is the first saturation after the indices, so the headers are
        // created just before it.
        if (m_options.saturationHeadersAfterIndices && std::strcmp(c.key, "stream/caso4") == 0)
            saturationHeaders();
        const bool leftBottom = std::strcmp(c.label, "LSI:") != 0 && std::strcmp(c.label, "SDSI:") != 0 &&
                                std::strcmp(c.label, "MgOH2:") != 0;
        const bool rightAligned = std::strcmp(c.label, "Ca3(PO4)2:") != 0;
        grid->Add(new wxStaticText(box, wxID_STATIC, c.label), wxGBPosition(c.row, c.column), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL | (rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT) |
                      (leftBottom ? wxLEFT | wxBOTTOM : wxALL),
                  3);
        // The validator refers to the value where it stays: in the table's list, reserved below.
        t.scaling.push_back({c.key});
        Scaling& s = t.scaling.back();
        // An index above 0 and a saturation above 100 % are marked; magnesium hydroxide like every
        // other salt of its column.
        const bool unchecked = !m_options.magnesiumHydroxideMarked && std::strcmp(c.key, "stream/mgoh2") == 0;
        s.field = ResultField(box, m_valueWidth, wxString::Format("scaling:%d:%s", pass, c.key), &s.value,
                              IsIndex(c.key) ? 0.0 : 100.0);
        // Takes the place of the validator with maximum 100 that ResultField has just set;
        // wxWidgets deletes the former one and keeps a copy of the new. The value pointer stays
        // the same.
        if (unchecked)
            s.field->SetValidator(DoubleValidator(&s.value, Fixed, 2, 0, 0.0, 0.0, 0.0));
        const bool lsi = std::strcmp(c.key, "stream/lsi") == 0;
        grid->Add(s.field, wxGBPosition(c.row, c.column + 1), wxDefaultSpan,
                  wxALIGN_CENTER | (lsi ? wxTOP | wxBOTTOM : wxBOTTOM), 3);
    }
}

// Finds a row by the name BuildPassBox gave it, so "C2.3" leads to the last row of the second
// table. An unknown name gives nullptr. The pointer leads into the panel's own tables.
const DesignOverviewPanel::StreamRow* DesignOverviewPanel::Row(const wxString& name) const
{
    for (const PassTable& t : m_tables)
        for (const StreamRow& r : t.rows)
            if (r.name == name)
                return &r;
    return nullptr;
}

// Gives nullptr for a key that has no cell in the pass, such as "stream/sdsi" in pass 2. The pass
// must be 1 or 2, because it indexes the tables directly.
VtTextCtrl* DesignOverviewPanel::ScalingField(int pass, const char* key) const
{
    for (const Scaling& s : m_tables[pass - 1].scaling)
        if (std::strcmp(s.key, key) == 0)
            return s.field;
    return nullptr;
}

VtTextCtrl* DesignOverviewPanel::PressureField(int pass, bool feed) const
{
    return m_tables[pass - 1].pressure[feed ? 0 : 1].field;
}

// Rebuilds columns and rows from one project string of "type:count" entries separated by
// semicolons. The columns are made anew too, which is how Localize gets translated headings.
void DesignOverviewPanel::FillElementList()
{
    m_elementList->ClearAll();
    m_elementList->InsertColumn(0, Tr("Type"), wxLIST_FORMAT_LEFT);
    m_elementList->InsertColumn(1, Tr("Count"), wxLIST_FORMAT_RIGHT);
    const wxString list = RequiredDetail(*m_project, "project/element.list", -1).GetStringValue();
    // Empty entries between separators keep their row: "A:4;;B" gives A with 4, a blank row, and B
    // with an empty count.
    wxStringTokenizer tokens(list, ";", wxTOKEN_RET_EMPTY);
    long i = 0;
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        const long row = m_elementList->InsertItem(i, token.BeforeFirst(':'));
        m_elementList->SetItemData(row, i);
        m_elementList->SetItem(row, 1, token.Contains(":") ? token.AfterFirst(':') : wxString());
        ++i;
    }
    // The count column takes the wider of its entries and its heading. Entries of 30 pixels under
    // a heading of 45 give 45. The width is read back after each automatic sizing because the next
    // one overwrites it.
    m_elementList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_elementList->SetColumnWidth(1, wxLIST_AUTOSIZE);
    const int entries = m_elementList->GetColumnWidth(1);
    m_elementList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    m_elementList->SetColumnWidth(1, std::max(entries, m_elementList->GetColumnWidth(1)));
}

// Shows the parts the design has and hides the others, judging by the pass count and the flags in
// the project. It changes windows only, not values, and must run before ExplainEmptyFields, which
// looks at which fields are shown.
void DesignOverviewPanel::UpdateVisibility()
{
    const long n = PassCount();
    const bool l1 = PassFlag("pass/recirculation.conc.local", 1);
    const bool b1 = PassFlag("pass/blending.perm", 1);
    const bool r1 = PassFlag("pass/recirculation.perm", 1);
    m_canvas->SetTwoPasses(n > 1);
    m_canvas->InvalidateBestSize();
    m_canvas->Update();
    // The test of n comes first so that details of pass 2 are read only when there is a second
    // pass.
    const bool i2 = n > 1 && PassFlag("pass/recirculation.interpass", 2);
    const bool s2 = n > 1 && PassFlag("pass/split.partial", 2);
    for (int k = 3; k < 6; ++k)
        m_recoveryLabels[k]->Show(n > 1);
    m_recovery[2].field->Show(n > 1);
    m_recovery[3].field->Show(n > 1);
    // This works through all nested items. Hiding marks each field of pass 2 as hidden, so its
    // empty values do not call up the note; showing reveals every row and alternate field, so the
    // showRow calls for pass 2 have to come afterwards.
    m_content->GetSizer()->Show(m_passSizer[1], n > 1, true);

    // Shows or hides a whole row by its main fields. Alternates are hidden in either case, and
    // null ones are skipped.
    const auto showRow = [](StreamRow& r, bool on) {
        r.label->Show(on);
        for (int c = 0; c < 4; ++c) {
            r.main[c]->Show(on);
            if (r.alternate[c])
                r.alternate[c]->Show(false);
        }
    };
    // Uses all four alternates without a test, so it suits only P1.1 and P1.3. It leaves the row
    // label alone.
    const auto showFields = [](StreamRow& r, bool main, bool alternate) {
        for (int c = 0; c < 4; ++c) {
            r.main[c]->Show(main);
            r.alternate[c]->Show(alternate);
        }
    };
    showRow(RowAt(1, 1), l1 || r1 || i2 || (m_options.blendingChangesStageFeed && b1));
    showRow(RowAt(1, 6), l1);
    showRow(RowAt(1, 7), l1);
    showFields(RowAt(1, 2), !s2, s2);
    showRow(RowAt(1, 3), b1 || r1);
    RowAt(1, 4).label->Show(b1 || r1);
    // Blending decides over recirculation: with both flags the main fields show, with
    // recirculation alone the alternates, and with neither both sets are hidden.
    showFields(RowAt(1, 4), b1, r1 && !b1);
    if (n > 1) {
        const bool b2 = PassFlag("pass/blending.perm", 2);
        const bool a2 = PassFlag("pass/partial", 2);
        const bool l2 = PassFlag("pass/recirculation.conc.local", 2);
        // With blending and a partial split together, F2.2 stays hidden unless local concentrate
        // recirculation is on, while P2.2 and P2.3 are shown.
        showRow(RowAt(2, 1), l2 || (b2 && !s2));
        showRow(RowAt(2, 6), l2);
        showRow(RowAt(2, 7), l2);
        showRow(RowAt(2, 3), b2);
        showRow(RowAt(2, 4), a2 || s2 || b2);
    }
    Relayout();
    // The diagram of two passes is wider, and the second pass takes its place in the row.
    FlowRows();
    Refresh(true);
    Update();
}

// Gives each bound field without a finite value a tooltip with the reason, and shows the note if
// at least one such field is visible. It reads the doubles, so the transfers must have run before.
void DesignOverviewPanel::ExplainEmptyFields()
{
    const wxString why = Tr("Empty fields cannot be formed for this design (a zero flow or recovery, or a substance "
                            "the water lacks).");
    bool empty = false;
    for (const Bound& b : m_bound) {
        const bool formed = std::isfinite(*b.value);
        b.field->SetToolTip(formed ? wxString() : why);
        empty = empty || (!formed && b.field->IsShown());
    }
    m_noteText = why;
    // Called whether or not the note is needed, so that text and width are up to date when it
    // appears. The layout is redone only if the note appears, disappears, or was wrapped anew
    // while needed.
    const bool wrapped = WrapNote();
    if (m_note->IsShown() != empty || (empty && wrapped)) {
        m_note->Show(empty);
        Relayout();
    }
}

// Returns true if the label was set again, false if neither the width nor the text has changed. A
// client width of 430 wraps at 400; below 130 the wrap width stays at 100.
bool DesignOverviewPanel::WrapNote()
{
    // The borders of the page, the column and the note.
    const int width = std::max(100, GetClientSize().x - 30);
    if (width == m_noteWidth && m_wrappedNote == m_noteText)
        return false;
    // Wrap puts line breaks into the label itself, so each wrapping starts from the unbroken
    // m_noteText; otherwise the breaks of an earlier width would remain.
    m_note->SetLabel(m_noteText);
    m_note->Wrap(width);
    m_noteWidth = width;
    m_wrappedNote = m_noteText;
    return true;
}

void DesignOverviewPanel::Relayout()
{
    if (m_building) {
        // CreateControls looks at this flag when the build is done and makes up for the layout.
        m_layoutWaiting = true;
        return;
    }
    // The content takes its new least size before anything is laid out, and the page lays it out
    // in the scrolled area that size asks for: laid out at an earlier size, a line that has just
    // taken another part squeezes its last box below its least width.
    m_content->GetSizer()->SetSizeHints(m_content);
    m_content->Layout();
    // Setting the scrolled area's size lays out a page that lays itself out (it has a sizer);
    // a second layout at once would only repeat it.
    FitInside();
    if (!GetAutoLayout())
        Layout();
}

// Entry point for a refresh after the project has changed. A hidden page does no work and only
// marks itself stale.
void DesignOverviewPanel::TransferDetailsToWindow()
{
    if (!IsShown()) {
        m_stale = true;
        return;
    }
    Freeze();
    try {
        ShowValues();
    } catch (...) {
        // Freeze and Thaw must balance, so the page is thawed before the exception goes on; it
        // would otherwise stay unpainted.
        Thaw();
        throw;
    }
    Thaw();
}

void DesignOverviewPanel::ShowValues()
{
    // Cleared before the work, not after: if a step throws, OnIdle does not repeat the failing
    // refresh at each idle event.
    m_stale = false;
    FillElementList();
    // Comes before the values, because the note about empty fields depends on which fields are
    // visible.
    UpdateVisibility();
    ShowFieldValues();
}

// The transfers run first, in the project's display units; TransferDataToWindow then lets the
// validators write the doubles into the fields. The range flags and the explanation of empty
// fields follow once the values are in place.
void DesignOverviewPanel::ShowFieldValues()
{
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    ExplainEmptyFields();
}

// With transfer false only the unit labels change, and the caller has to refresh the numbers;
// until then they still stand in the former units.
void DesignOverviewPanel::UpdateUnits(bool transfer)
{
    // The pressures of both passes, then the stream tables' TDS, conductivity and flow units,
    // each for both passes.
    for (PassTable& t : m_tables)
        for (wxStaticText* unit : t.pressureUnits)
            unit->SetLabel(field_text::UnitLabel(*m_project, "kPa"));
    for (int c : {1, 2, 0})
        for (PassTable& t : m_tables)
            t.units[c]->SetLabel(field_text::UnitLabel(*m_project, kUnits[c]));
    if (transfer)
        TransferDetailsToWindow();
}

// Sets again the labels that were translated when they were made. The fields are rewritten from
// the doubles already held, without a new transfer from the project's details.
void DesignOverviewPanel::Localize()
{
    m_recoveryBox->SetLabel(Tr("Recovery rates"));
    // The bold titles are measured again for their new texts.
    for (int p = 0; p < 2; ++p) {
        field_text::Relabel(m_recoveryLabels[3 * p], PassTitle(p + 1));
        m_recoveryLabels[3 * p + 1]->SetLabel(Tr("Recovery"));
        m_recoveryLabels[3 * p + 2]->SetLabel(Tr("Hydraulic recovery"));
    }
    field_text::Relabel(m_recoveryLabels[6], Tr("System"));
    m_recoveryLabels[7]->SetLabel(Tr("Recovery"));
    m_typesBox->SetLabel(Tr("List of element types"));
    FillElementList();
    const char* pressureTexts[2] = {"Feed pressure", "Concentrate pressure"};
    const char* headers[3] = {"Flow", "TDS", "Conductivity"};
    const char* groups[3] = {"Feed", "Permeate", "Concentrate"};
    for (int p = 0; p < 2; ++p) {
        PassTable& t = m_tables[p];
        m_passBox[p]->SetLabel(PassTitle(p + 1));
        for (int i = 0; i < 2; ++i)
            t.pressureLabels[i]->SetLabel(Tr(pressureTexts[i]));
        for (int c = 0; c < 3; ++c)
            t.headers[c]->SetLabel(Tr(headers[c]));
        t.position->SetLabel(Tr("Position"));
        for (int g = 0; g < 3; ++g)
            t.groups[g]->SetLabel(Tr(groups[g]));
    }
    for (PassTable& t : m_tables)
        t.scalingTitle->SetLabel(ScalingTitle());
    // The numbers take the new language's decimal separator.
    TransferDataToWindow();
    // The reason text is translated as well; WrapNote notices the different text and wraps it even
    // at an unchanged width.
    ExplainEmptyFields();
    Layout();
    // New texts change the least widths of the boxes, so the line breaks have to be worked out
    // again.
    FlowRows();
}

// The diagram takes the new configuration at once, even on a hidden page, while the values may
// wait until the page is shown.
void DesignOverviewPanel::UpdateDiagram()
{
    m_diagram->InitializePass(DiagramConfig());
    TransferDetailsToWindow();
}

// Only records the part; it enters a sizer when FlowRows builds the lines. Exactly one of sizer
// and window is to be given. wxALL is added because FlowRows counts the border on both sides of
// each part.
void DesignOverviewPanel::AddToRow(FlowRow& row, wxSizer* sizer, wxWindow* window, int flags, int border)
{
    row.parts.push_back({sizer, window, flags | wxALL, border});
}

// Works out where each row must break and rebuilds its lines only if the breaks differ from the
// present ones. With layOutAnyway a layout follows even if nothing moved, which OnSize uses after
// the note was wrapped anew.
void DesignOverviewPanel::FlowRows(bool layOutAnyway)
{
    // The page's, the column's and the row's borders of 3 on either side.
    const int available = GetClientSize().x - 18;
    bool changed = false;
    for (FlowRow& row : m_rows) {
        // A part's least width with its borders, or 0 if it is hidden, so that an absent second
        // pass takes no room.
        const auto width = [](const FlowRow::Part& p) {
            wxSize min = p.sizer ? p.sizer->CalcMin() : p.window->GetEffectiveMinSize();
            const bool shown = p.sizer ? p.sizer->AreAnyItemsShown() : p.window->IsShown();
            return shown ? min.x + 2 * p.border : 0;
        };
        // A line takes parts while they fit; a part wider than the page stands on a line alone.
        std::vector<std::size_t> breaks;
        int used = 0;
        for (std::size_t i = 0; i < row.parts.size(); ++i) {
            const int w = width(row.parts[i]);
            // With 800 available, parts of 400, 300 and 350 break before the third, as 700 + 350
            // exceeds 800; breaks becomes {2, 3}. The test of used avoids an empty first line, the
            // test of w keeps a hidden part from opening one, and without a positive width
            // everything stays on one line.
            if (available > 0 && used > 0 && w > 0 && used + w > available) {
                breaks.push_back(i);
                used = 0;
            }
            used += w;
        }
        // The end of the last line, so each entry closes a range that starts where the one before
        // ended.
        breaks.push_back(row.parts.size());
        if (breaks == row.breaks)
            continue;
        changed = true;
        // Parts must leave their old lines before these are cleared, because deleting a line also
        // deletes the sizers still inside it. Detach returns true in the line that held the part,
        // which ends the search.
        for (const FlowRow::Part& p : row.parts)
            for (wxSizerItem* line : row.lines->GetChildren())
                if (p.sizer ? line->GetSizer()->Detach(p.sizer) : line->GetSizer()->Detach(p.window))
                    break;
        row.lines->Clear(false); // the empty lines
        std::size_t begin = 0;
        for (std::size_t end : breaks) {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            row.lines->Add(line, 0, row.lineFlags, 0);
            for (std::size_t i = begin; i < end; ++i) {
                const FlowRow::Part& p = row.parts[i];
                if (p.sizer)
                    line->Add(p.sizer, 0, p.flags, p.border);
                else
                    line->Add(p.window, 0, p.flags, p.border);
            }
            begin = end;
        }
        row.breaks = breaks;
    }
    if ((changed || layOutAnyway) && GetSizer())
        Relayout();
}

// Wraps the note and breaks the rows for the new width. Skip lets the scrolled window's own size
// handling run as well.
void DesignOverviewPanel::OnSize(wxSizeEvent& event)
{
    gui_utils::GuardHandler("overview resized", [&] {
        // A note wrapped anew and rows broken anew take one layout together.
        const bool noteWrapped = WrapNote() && m_note->IsShown();
        FlowRows(noteWrapped);
    });
    Refresh(true);
    Update();
    event.Skip();
}

// Repeats nothing once the page is up to date, as ShowValues clears m_stale. CreateControls leaves
// the flag set, so the first idle time of a shown page fills the element list and sets the
// visibility.
void DesignOverviewPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A notebook shows its page without telling it (no show event, no Show call on this
    // platform): the first idle time after the tab is chosen catches up.
    if (m_stale && IsShown())
        gui_utils::GuardHandler("overview shown", [&] { TransferDetailsToWindow(); });
}
