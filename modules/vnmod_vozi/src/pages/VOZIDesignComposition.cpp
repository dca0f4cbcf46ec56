#include "VOZIDesignComposition.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnvoziengine/VOZIDesign.h>

#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <wx/bmpbuttn.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kNotebookId = 13501;
constexpr int kCycleTabId = 13502;
constexpr int kPermeateTabId = 13503;
constexpr int kGridId = 13507;
constexpr int kPermeateCopyId = 13508;
constexpr int kConcentrateCopyId = 13509;
constexpr int kCycleSpinId = 13510;
// The stage index under which the project keeps the shown cycle's concentrate; cycle n itself
// is kept under 100 + n.
constexpr int kShownCycleStage = 100;
// The project keeps element-cycle values of elements 1 to 10.
constexpr long kCycleElements = 10;

StreamCompositionPanel::Shape CycleShape()
{
    StreamCompositionPanel::Shape shape;
    shape.notebookId = kNotebookId;
    shape.firstTabId = kPermeateTabId;
    shape.gridId = kGridId;
    shape.permeateCopyId = kPermeateCopyId;
    shape.concentrateCopyId = kConcentrateCopyId;
    shape.concentrateStage = kShownCycleStage;
    shape.tableRows = static_cast<std::size_t>(VOZIProject::kMaxCycles) * kCycleElements;
    shape.firstColumn = "Cycle";
    shape.copyButtonsInEventTable = true;
    return shape;
}

// A limit of the catalogue, or the fallback when the catalogue lacks it.
double SettingOr(const char* name, double fallback)
{
    try {
        return VOZIProject::Setting(name);
    } catch (const std::exception&) {
        return fallback;
    }
}

// A bound of a catalogue setting (its limits, not its value); the fallback without the row.
double SettingBoundOr(const char* name, bool maximum, double fallback)
{
    try {
        const DetailData setting = Settings::GetSetting("VOZI", name, "-", "-", "-");
        if (!setting.IsOk())
            return fallback;
        return maximum ? setting.GetMaxValue() : setting.GetMinValue();
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VOZIDesignComposition, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(VOZIDesignComposition, StreamCompositionPanel)
    EVT_NOTEBOOK_PAGE_CHANGING(kNotebookId, VOZIDesignComposition::OnPageChanging)
    EVT_BUTTON(kPermeateCopyId, VOZIDesignComposition::OnCopyWaterAnalysis)
    EVT_BUTTON(kConcentrateCopyId, VOZIDesignComposition::OnCopyWaterAnalysis)
    EVT_SPINCTRL(kCycleSpinId, VOZIDesignComposition::OnCycleChanged)
wxEND_EVENT_TABLE()
// clang-format on

VOZIDesignComposition::VOZIDesignComposition() : StreamCompositionPanel(CycleShape()) {}

VOZIDesignComposition::VOZIDesignComposition(VOZIProject* project, int pass, std::function<bool()> isCalculated,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : StreamCompositionPanel(project, pass, CycleShape(), parent, id, pos, size, style), m_project(project),
      m_isCalculated(std::move(isCalculated))
{
    m_allowPageChange = true;
    CreateControls();
    m_allowPageChange = false;
}

VOZIDesignComposition::~VOZIDesignComposition()
{
    m_project = nullptr;
}

VOZIDesignComposition::CycleValue& VOZIDesignComposition::Cycle(const char* key)
{
    for (auto& v : m_cycleValues)
        if (std::strcmp(v->key, key) == 0)
            return *v;
    throw std::logic_error(std::string("no closed-circuit field ") + key);
}

VtTextCtrl* VOZIDesignComposition::CycleField(const char* key) const
{
    for (const auto& v : m_cycleValues)
        if (std::strcmp(v->key, key) == 0)
            return v->field;
    return nullptr;
}

void VOZIDesignComposition::AddLeadingTabs()
{
    auto* panel = new wxPanel(m_notebook, kCycleTabId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // Added while empty: the toolkit styles an added page's whole content anew.
    m_notebook->AddPage(panel, Tr("Closed circuit"), false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    const auto label = [&](const char* word) {
        auto* text = new wxStaticText(panel, wxID_STATIC, Tr(word));
        m_cycleLabels.emplace_back(text, word);
        return text;
    };
    const auto field = [&](const char* key) {
        auto v = std::make_unique<CycleValue>(CycleValue{key});
        v->field = NewResultField(panel);
        v->field->SetName(key);
        m_cycleValues.push_back(std::move(v));
        return m_cycleValues.back()->field;
    };
    const int kLabel = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int kField = wxALIGN_CENTER | wxALL;
    const int kUnit = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND, 0);
    auto* times = new wxFlexGridSizer(0, 5, 0, 0);
    top->Add(times, 0, wxALIGN_CENTER_VERTICAL, 0);
    times->Add(label("Total cycles"), 0, kLabel, 3);
    times->Add(field("pass/ccd.cycle.count"), 0, kField, 3);
    for (int i = 0; i < 3; ++i)
        times->Add(5, 5, 0, kField, 3);
    const std::pair<const char*, const char*> phases[2] = {{"CC sequence time", "pass/ccd.time.cc"},
                                                           {"PF flush time", "pass/ccd.time.pf"}};
    for (const auto& [word, key] : phases) {
        times->Add(label(word), 0, kLabel, 3);
        times->Add(field(key), 0, kField, 3);
        times->Add(new wxStaticText(panel, wxID_STATIC, "[min]"), 0, kUnit, 3);
        times->Add(field(std::strcmp(key, "pass/ccd.time.cc") == 0 ? "pass/ccd.time.cc.fraction"
                                                                     : "pass/ccd.time.pf.fraction"),
                   0, kField, 3);
        times->Add(new wxStaticText(panel, wxID_STATIC, "[%]"), 0, kUnit, 3);
    }
    top->Add(25, 5, 0, 0, 0);
    auto* volume = new wxFlexGridSizer(0, 3, 0, 0);
    top->Add(volume, 0, wxALIGN_BOTTOM, 0);
    volume->Add(label("System volume"), 0, kLabel, 3);
    volume->Add(field("pass/ccd.volume.system"), 0, kField, 3);
    volume->Add(AddUnitLabel(panel, "m3"), 0, kUnit, 3);
    volume->Add(label("Recirculation flow rate"), 0, kLabel, 3);
    volume->Add(field("pass/ccd.recirculation.flow"), 0, kField, 3);
    volume->Add(AddUnitLabel(panel, "m3/h"), 0, kUnit, 3);

    auto* flows = new wxFlexGridSizer(0, 4, 0, 0);
    sizer->Add(flows, 1, wxEXPAND, 0);
    flows->Add(5, 5, 0, kField, 3);
    flows->Add(BoldLabel(panel, "CC"), 0, kField, 3);
    flows->Add(BoldLabel(panel, "PF"), 0, kField, 3);
    flows->Add(5, 5, 0, kField, 3);
    flows->Add(label("Feed flow per vessel"), 0, kLabel, 3);
    flows->Add(field("pass/ccd.flow.feed.cc.pv"), 0, kField, 3);
    flows->Add(field("pass/ccd.flow.feed.pf.pv"), 0, kField, 3);
    flows->Add(AddUnitLabel(panel, "m3/h"), 0, kUnit, 3);
    flows->Add(label("Concentrate flow per vessel"), 0, kLabel, 3);
    flows->Add(field("pass/ccd.flow.conc.cc.pv"), 0, kField, 3);
    flows->Add(field("pass/ccd.flow.conc.pf.pv"), 0, kField, 3);
    flows->Add(AddUnitLabel(panel, "m3/h"), 0, kUnit, 3);

    // Bindings and validators: the cycle count and the sequence time are marked outside the
    // recommended ranges; flows per vessel get their element type's limits in UpdateFlowLimits
    // (until then a feed flow is not checked against a maximum).
    const double cyclesMin = SettingBoundOr("ccd.totalcycles.min", false, SettingOr("limit.cycle.count.min", 0.0));
    const double ccTimeMin = SettingBoundOr("ccd.time.cc.range", false, SettingOr("range.time.cc.min", 0.0));
    const double ccTimeMax = SettingBoundOr("ccd.time.cc.range", true, SettingOr("range.time.cc.max", 1.0e9));
    for (auto& v : m_cycleValues) {
        const std::string key = v->key;
        BindDetail(&v->value, v->field, v->key, m_pass);
        int decimals = 2;
        int flags = 1;
        double minimum = 0.0;
        double maximum = 0.0;
        if (key == "pass/ccd.cycle.count") {
            flags = 1 | 4;
            minimum = cyclesMin;
            maximum = VOZIProject::kMaxCycles;
        } else if (key == "pass/ccd.time.cc") {
            flags = 1 | 4;
            minimum = ccTimeMin;
            maximum = ccTimeMax;
        } else if (key == "pass/ccd.flow.feed.cc.pv" || key == "pass/ccd.flow.feed.pf.pv") {
            decimals = 3;
            flags = 1 | 4;
            maximum = 1.0e9;
        } else if (key.find("pass/ccd.volume") == 0 || key.find("pass/ccd.recirculation") == 0 ||
                   key.find("pass/ccd.flow.conc") == 0) {
            decimals = 3;
        }
        v->field->SetValidator(DoubleValidator(&v->value, Fixed, decimals, flags, minimum, maximum, 0.0));
    }
    UpdateFlowLimits();
}

void VOZIDesignComposition::AddConcentrateHeading(wxWindow* tab, wxSizer* heading)
{
    heading->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_cycleLabel = new wxStaticText(tab, wxID_STATIC, Tr("Cycle"));
    heading->Add(m_cycleLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
    m_cycleSpin = new wxSpinCtrl(tab, kCycleSpinId, "0", wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS | wxSP_WRAP, 0, 100, 0, "wxSpinCtrl");
    // As wide as the value fields, unless the toolkit's spin needs more for its digits and
    // buttons (GTK's cuts its "+" button at the width of a value field).
    if (m_width > m_cycleSpin->GetBestSize().x)
        m_cycleSpin->SetMinSize(wxSize(m_width, -1));
    heading->Add(m_cycleSpin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
}

void VOZIDesignComposition::UpdateFlowLimits()
{
    const DetailData* typeDetail = TryDetail("stage/element.type", m_pass, 0);
    const DetailData* waterDetail = TryDetail("pass/water.type", m_pass);
    const std::string type = typeDetail ? typeDetail->GetStringValue().utf8_string() : std::string();
    if (type.empty() || !waterDetail)
        return;
    const std::string water = waterDetail->GetStringValue().utf8_string();
    double feedMax = 0.0;
    double concentrateMin = 0.0;
    try {
        // The module's own element rows, the ones the design checks the same flows against.
        feedMax = VOZIProject::ModuleElementSetting("flow.feed.max", type, water);
        concentrateMin = VOZIProject::ModuleElementSetting("flow.conc.min", type, water) - 0.005;
    } catch (const std::exception&) {
        // An element type the catalogue has no flow limits for keeps the limits it had.
        return;
    }
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    feedMax = UnitSystemManager::FromISO("m3/h", system, feedMax);
    concentrateMin = UnitSystemManager::FromISO("m3/h", system, concentrateMin);
    const auto limit = [&](const char* key, bool maximum, double value) {
        if (auto* validator = dynamic_cast<DoubleValidator*>(Cycle(key).field->GetValidator()))
            maximum ? validator->SetMaxValue(value) : validator->SetMinValue(value);
    };
    limit("pass/ccd.flow.feed.cc.pv", true, feedMax);
    limit("pass/ccd.flow.feed.pf.pv", true, feedMax);
    limit("pass/ccd.flow.conc.cc.pv", false, concentrateMin);
    limit("pass/ccd.flow.conc.pf.pv", false, concentrateMin);
}

int VOZIDesignComposition::ShownCycles() const
{
    const DetailData* rounded = TryDetail("pass/ccd.cycle.count.rounded", m_pass);
    const long n = rounded ? rounded->GetLongValue() : 0;
    return static_cast<int>(std::clamp(n, 0L, static_cast<long>(VOZIProject::kMaxCycles)));
}

std::optional<Liquid> VOZIDesignComposition::CycleConcentrate(int n) const
{
    if (n < 1)
        return std::nullopt;
    if (const Liquid* calculated = m_project->GetCycleConcentrate(n))
        return *calculated;
    // A project opened from the store has no design run yet, but keeps every cycle's concentrate.
    if (n > m_project->GetAllocatedCycles() || !TryDetail("stream/tds", m_pass, 100 + n, -1, 3))
        return std::nullopt;
    return m_project->LoadStream(m_pass, 100 + n, -1, 3);
}

bool VOZIDesignComposition::DesignCalculated() const
{
    if (m_isCalculated)
        return m_isCalculated();
    const DetailData* calculated = TryDetail("arrangement/calculated");
    return calculated && calculated->GetBoolValue();
}

void VOZIDesignComposition::UpdateCopyButtons()
{
    bool permeate = true;
    bool concentrate = true;
    if (m_pass == 1)
        permeate = m_project->GetLong("arrangement/pass.count") < 2;
    else
        concentrate = !m_project->GetBool("pass/recirculation.interpass", m_pass);
    GetCopyButton(true)->Enable(permeate);
    GetCopyButton(false)->Enable(concentrate);
}

void VOZIDesignComposition::PrepareTransfer()
{
    const int n = ShownCycles();
    m_selectedCycle = static_cast<int>(m_project->GetLong("pass/ccd.cycle.selected", m_pass));
    if (m_selectedCycle > n) {
        m_selectedCycle = n;
        m_project->SetNumber("pass/ccd.cycle.selected", n, m_pass);
    }
    if (std::optional<Liquid> concentrate = CycleConcentrate(m_selectedCycle))
        m_project->SaveStream(*concentrate, m_pass, kShownCycleStage, -1, 3);
    // Without cycles (nothing calculated) the control stays at the plug flow.
    m_cycleSpin->SetRange(0, std::max(0, n - 1));
    m_cycleSpin->SetValue(std::max(0, m_selectedCycle - 1));
}

void VOZIDesignComposition::TransferDetailsToWindow()
{
    StreamCompositionPanel::TransferDetailsToWindow();
}

void VOZIDesignComposition::UpdateUnits(bool transfer)
{
    UpdateFlowLimits();
    StreamCompositionPanel::UpdateUnits(transfer);
}

void VOZIDesignComposition::Localize()
{
    // The first tab keeps the title it was built with.
    for (const auto& [text, word] : m_cycleLabels)
        text->SetLabel(Tr(word));
    m_cycleLabel->SetLabel(Tr("Cycle"));
    StreamCompositionPanel::Localize();
}

void VOZIDesignComposition::UpdateElementDetails(bool refreshGrid)
{
    StreamCompositionPanel::UpdateElementDetails(refreshGrid);
}

std::size_t VOZIDesignComposition::FillElementRows()
{
    VOZIProject& p = *m_project;
    // Only cycles and elements the project keeps values for are looked up.
    const int cycles = std::min(ShownCycles(), p.GetAllocatedCycles());
    const DetailData* count = TryDetail("stage/element.count", m_pass, 0);
    const long elements = std::clamp(count ? count->GetLongValue() : 0L, 0L, kCycleElements);
    std::size_t row = 0;
    for (int c = 1; c <= cycles; ++c) {
        for (long e = 1; e <= elements && row < TableCapacity(); ++e, ++row) {
            const int element = static_cast<int>(e);
            const auto detail = [&](const char* key) {
                return TryDetail(key, m_pass, 100 + c, element);
            };
            // A value the calculation could not form (no flow, no recovery) stays empty.
            const auto value = [&](const char* key, const char* unit) {
                const DetailData* d = detail(key);
                if (!d || d->IsNotComputable())
                    return Cell(std::nan(""));
                return Cell(unit ? Converted(unit, d->GetDoubleValue()) : d->GetDoubleValue());
            };
            const auto high = [&](const char* key) {
                const DetailData* d = detail(key);
                return d && d->GetRangeFlag() > 0;
            };
            const DetailData* type = TryDetail("element/element.type", m_pass, 0, element);
            SetDetailRow(row,
                         {c == 1 ? wxString("PF") : wxString::Format("CC%ld", static_cast<long>(c - 1)),
                          wxString::Format("%ld", e), type ? type->GetStringValue() : wxString(),
                          value("elemcycle/recovery.rate", nullptr), value("elemcycle/beta", nullptr),
                          value("elemcycle/flux.perm", "l/m2/h"), value("elemcycle/flow.perm", "m3/h"),
                          value("elemcycle/tds.perm", "mg/l"), value("elemcycle/flow.conc", "m3/h"),
                          value("elemcycle/tds.conc", "mg/l"), value("elemcycle/flow.feed", "m3/h"),
                          value("elemcycle/tds.feed", "mg/l")},
                         high("elemcycle/beta"), high("elemcycle/flux.perm"));
        }
    }
    return row;
}

bool VOZIDesignComposition::FillCopiedWater(bool permeate, LiquidData& water)
{
    std::optional<Liquid> source;
    if (permeate) {
        if (const VOZIDesign* design = m_project->GetDesign(); design && m_project->IsDesignValid())
            source = design->GetResults().GetProduct();
    } else {
        source = CycleConcentrate(m_selectedCycle);
    }
    if (!source)
        return false;
    DetailList& details = water.GetDetails();
    DetailUtility::SaveLiquidToDetailList(*source, details);
    // The analysis pages show the entered values: the copy is entered in mg/l at its own
    // temperature.
    for (int i = 0; i < Ions::Count; ++i) {
        const std::string key = std::string("liquid/") + Ions::EntryKey(i);
        if (DetailData* orig = details.TryGetDetail(key + ".orig"))
            orig->SetValue(source->mgl.Entry(i).value);
        if (DetailData* unit = details.TryGetDetail(key + ".unit"))
            unit->SetValue(wxString("mg/l"));
    }
    if (DetailData* temp = details.TryGetDetail("liquid/temp.orig"))
        temp->SetValue(source->temperature.GetCelsius());
    if (DetailData* unit = details.TryGetDetail("liquid/temp.unit"))
        unit->SetValue(wxString::FromUTF8("\xC2\xB0" "C"));
    return true;
}

int VOZIDesignComposition::SelectPage(int tab)
{
    const bool before = m_allowPageChange;
    m_allowPageChange = true;
    const int previous = m_notebook->SetSelection(static_cast<std::size_t>(tab));
    m_allowPageChange = before;
    return previous;
}

int VOZIDesignComposition::GetSelectedPage() const
{
    return m_notebook ? m_notebook->GetSelection() : 0;
}

wxSpinCtrl* VOZIDesignComposition::GetCycleSpin() const
{
    return m_cycleSpin;
}

void VOZIDesignComposition::OnPageChanging(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignComposition::OnPageChanging", [&] {
        if (m_allowPageChange || DesignCalculated())
            return;
        event.Veto();
        // The toolkit may switch the tab although the change was refused: the tab the user left
        // is shown again once the toolkit is done.
        const int stay = event.GetOldSelection();
        CallAfter([this, stay] {
            if (stay >= 0 && m_notebook->GetSelection() != stay)
                m_notebook->ChangeSelection(static_cast<std::size_t>(stay));
        });
    });
}

void VOZIDesignComposition::OnCycleChanged(wxSpinEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignComposition::OnCycleChanged", [&] {
        m_selectedCycle = event.GetPosition() + 1;
        m_project->SetNumber("pass/ccd.cycle.selected", m_selectedCycle, m_pass);
        TransferDetailsToWindow();
    });
}
