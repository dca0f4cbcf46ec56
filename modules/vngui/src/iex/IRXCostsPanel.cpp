/*
 * Builds and runs the cost page of an ion exchange project. Volumes and chemical amounts are first
 * copied from the design into numbered "cost/..." details; the controls are then built and bound
 * to details through m_transfers, and units, costs and values follow. An edit travels from the
 * fields through member variables into the details, the project recalculates if it is marked as
 * changed, and the results come back the same way. Create fixes this order, because the controls
 * bind to what the copying steps have prepared.
 */
#include <vngui/iex/IRXCostsPanel.h>

#include <cmath>

#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/BlockRowSizer.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/IEXProjectData.h>

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include <algorithm>
#include <stdexcept>

#include "IRXCostsPanelInternal.h"

using namespace irx_costs_internal;

namespace {

// Marks what the user may change: MakeField gives it to editable fields and leaves read-only ones
// in their default colour.
const wxColour kInputColour(255, 248, 208);

// Validator flag sets of the page.
constexpr int kClamp = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp;
// For price fields, and for the volumes of the water blocks, where MakeField takes the clamping
// off again because they are read-only.
constexpr int kClampTrim = kClamp | Validator::TrimZeros;
// Has no MaxCheck, so the 999999 passed along with it does not limit the money totals: a present
// value of several million is an ordinary figure.
constexpr int kFloorGrouping = Validator::MinCheck | Validator::Clamp | Validator::Grouping;
// Checks both limits without Clamp, so a value beyond them is not replaced by the limit. The list
// rate uses it.
constexpr int kMarked = Validator::MinCheck | Validator::MaxCheck;

// The three cells of a grid row: label, field, unit. The grids they go into have three columns, so
// a row has to add exactly three items or the rows after it shift.
const wxSizerFlags kLabelCell =
    wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
const wxSizerFlags kFieldCell =
    wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL).Border(wxBOTTOM, 3);
const wxSizerFlags kUnitCell = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxBOTTOM, 3);

// Freezes a window for a scope, thawing it also when the scope is left by an exception.
class FreezeGuard {
public:
    // The window must not be null and must outlive the guard, which keeps a plain pointer to it.
    explicit FreezeGuard(wxWindow* window) : m_window(window) { m_window->Freeze(); }
    ~FreezeGuard()
    {
        // wxWidgets counts freezes, so this takes back just the one made by the constructor; a
        // window also frozen by a caller stays frozen.
        if (m_window->IsFrozen())
            m_window->Thaw();
    }
    // A copy would thaw a second time for a single Freeze.
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    wxWindow* m_window;
};

// The upper limit of the page's quantity fields, in the project's own unit of each.
constexpr double kQuantityMaximum = 999999.0;

// Makes a number field with a floor of 0. The variable may be null: AddWasteWaterOpCostParameter
// passes null for fields that a derived page binds itself.
VtTextCtrl* MakeField(wxWindow* parent, bool editable, int width, double* variable, VtTextCtrlFormat format,
                      int precision, int flags, double maximum)
{
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and an edit would never
    // reach OnFieldUpdate.
    const long style = editable ? (wxTE_RIGHT | wxTE_PROCESS_ENTER) : (wxTE_READONLY | wxTE_RIGHT);
    // The editable fields share one id, so a single event table entry serves them. A field whose
    // Enter needs another handler, such as the project's rate, has to be made with its own id
    // instead.
    const int id = editable ? static_cast<int>(IRXCostsPanel::ID_EDITABLE) : wxID_ANY;
    // A figure the page only shows is shown as it is, coloured beyond its limits: the costs are
    // worked out from the true figure, never from the limit.
    if (!editable)
        flags &= ~Validator::Clamp;
    auto* field = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), style,
                                 ValidatorT<double>(variable, format, precision, flags, 0.0, maximum, 0.0));
    if (editable)
        field->SetBackgroundColour(kInputColour);
    return field;
}

} // namespace

// One updater serves the whole process. Being a static inside the function it is made on first
// use, so SetRateUpdater can be called before any page exists.
IRXCostsPanel::RateUpdater& IRXCostsPanel::Updater()
{
    static RateUpdater updater;
    return updater;
}

// Replaces the updater for pages that are already open as well, since they share the one object.
void IRXCostsPanel::SetRateUpdater(RateUpdater updater)
{
    Updater() = std::move(updater);
}

// Construction --------------------------------------------------------------------------------

IRXCostsPanel::IRXCostsPanel() = default;

// With create set to false the page has no controls until the caller runs Create. That matters to
// a derived page: a virtual call made from this constructor would not reach its overrides, as its
// part of the object does not exist yet. Init throws when the project has no currency details, and
// construction then fails.
IRXCostsPanel::IRXCostsPanel(iex::IEXProject* project, wxWindow* parent, int id, const wxPoint& pos,
                             const wxSize& size, long style, bool create)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project)
{
    // TransferDetailsFromWindow and the change handlers send through this without testing it, so
    // it is made before anything can be edited.
    m_changeNotifier = std::make_unique<events::WindowNotification>(this, 5);
    LoadCurrencies();
    Init();
    if (create)
        Create(parent, id, pos, size, style);
}

IRXCostsPanel::~IRXCostsPanel()
{
    // A rate download still running is stopped (and waited for) before the page goes.
    if (m_rateThread)
        m_rateThread->Abort();
}

// Finds a detail of the project as a whole: the four -1 stand where a step, filter, compartment
// and component would be given. The result is null without a project, and callers test for that.
DetailData* IRXCostsPanel::Detail(const wxString& key) const
{
    return m_project ? m_project->FindDetail(key, -1, -1, -1, -1) : nullptr;
}

// The system the values are displayed in. Without a project the page falls back to "iso", so
// labels can still be given a unit.
std::string IRXCostsPanel::UnitSystem() const
{
    return m_project ? m_project->GetUnitSystemDisplay().utf8_string() : std::string("iso");
}

wxString IRXCostsPanel::PriceUnit(const char* key) const
{
    // A price is money per unit of the quantity in the project's units (a resin per gallon,
    // water per 1 000 gal): the unit of the stored price quantity, in the page's currency.
    wxString text = wxString::FromUTF8(UnitSystemManager::GetUnit(key, UnitSystem(), true));
    // Mid(4) drops the four characters "[EUR" and keeps the rest: with USD as the page's currency
    // "[EUR/l]" becomes "[USD/l]". A text that starts otherwise is left as it is.
    if (text.StartsWith("[EUR"))
        text = "[" + m_currency + text.Mid(4);
    return text;
}

// The rate handed to the transfers in both directions. A missing detail and a stored 0 both count
// as 1, so a conversion never works with a rate of 0.
double IRXCostsPanel::StoredRate() const
{
    const DetailData* rate = Detail("cost/currency.rate");
    const double value = rate ? rate->GetDoubleValue() : 1.0;
    return value == 0.0 ? 1.0 : value;
}

// Settles the page's currency and its two rates, and derives the daily capacity. It writes to the
// project's details, so opening the page can already alter them.
void IRXCostsPanel::Init()
{
    DetailData* currency = Detail("cost/currency");
    DetailData* rateDetail = Detail("cost/currency.rate");
    // Detail also returns null without a project, so that case ends here too, and the steps Create
    // runs later can use m_project unchecked.
    if (!currency || !rateDetail)
        throw std::runtime_error("The project has no currency details.");
    double rate = rateDetail->GetDoubleValue();
    const wxString stored = currency->GetStringValue();
    if (stored.empty()) {
        // A project that has no currency yet takes the page's current one, with the rate the
        // database holds for it.
        currency->SetValue(m_currency);
        rate = ProjectDatabase::GetConversionRate(m_currency.utf8_string());
    } else {
        // The project's own choice wins over the currency the page started with.
        m_currency = stored;
    }
    // A rate of 0 is repaired in the detail as well as here, so that readers of
    // "cost/currency.rate" outside this method see 1 too.
    if (rate == 0.0) {
        rateDetail->SetValue(1.0);
        rate = 1.0;
    }
    // The list rate and the project's rate start out equal; the page's currency controls treat
    // them as two separate values.
    m_listRate = m_projectRate = rate;
    // Flow per hour times 24 is the capacity per day: 50 m3/h gives 1200 m3/d. Both details have
    // to exist, otherwise the stored capacity stays.
    if (DetailData* capacity = Detail("cost/system.capacity"))
        if (const DetailData* gross = Detail("project/qbrutto"))
            capacity->SetValue(gross->GetDoubleValue() * 24.0);
}

// The arguments are ignored, because the constructor has already made the window; what is created
// here is its content. The steps depend on each other and cannot be reordered freely.
bool IRXCostsPanel::Create(wxWindow*, int, const wxPoint&, const wxSize&, long)
{
    // Comes first: without the struct DoCopyConditionersToCostDetail returns at once and
    // AddTabOpCost makes no panel for the conditioners.
    CreateConditioningStructIfNeeded();
    // Works on the locations AddToFilterarray has collected so far. One added later has no volume
    // in the cost details until this runs again.
    CopyVolumeToCostDetails();
    DoCopyRegenerantsToCostDetail();
    DoCopyConditionersToCostDetail();
    CreateControls();
    // Needs the chemical panels, which exist only after CreateControls. A panel still null at this
    // point would be passed over without its change event being bound.
    BindEvents();
    UpdateCurrencyConversionInfo(true);
    // Passes over null fields as well, so run before CreateControls it would connect nothing.
    ConnectOnFieldUpdateToParent();
    Prepare();
    // Also sets the window's minimum size from the sizer, so the content cannot be squeezed below
    // it.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    if (GetParent())
        CentreOnParent(wxBOTH);
    return true;
}

// Brings a freshly built page to its first full display: currency and units, then the costs, then
// the messages and the values.
void IRXCostsPanel::Prepare()
{
    SetCurrencyDisplay();
    // Passes false because the values are not calculated yet; they are transferred once, at the
    // end of this method.
    UpdateUnits(false);
    // CalculateCost returns at once for an unchanged project. Marking it here forces the first
    // calculation even though nothing has been edited.
    m_project->SetChanged(true);
    CalculateCost();
    SetMessagesAndIndicators();
    TransferDetailsToWindow();
}

// clang-format off
wxBEGIN_EVENT_TABLE(IRXCostsPanel, VtPanel)
    EVT_TEXT_ENTER(IRXCostsPanel::ID_EDITABLE, IRXCostsPanel::OnFieldUpdate)
    EVT_CHECKBOX(IRXCostsPanel::ID_INCLUDE_IN_REPORT, IRXCostsPanel::OnIncludeInReportClick)
    EVT_CHOICE(IRXCostsPanel::ID_CURRENCY, IRXCostsPanel::OnCurrencySelected)
    EVT_TEXT_ENTER(IRXCostsPanel::ID_PROJECT_RATE, IRXCostsPanel::OnConversionRateUpdate)
    EVT_BUTTON(IRXCostsPanel::ID_UPDATE_RATES, IRXCostsPanel::OnUpdateRatesClick)
    EVT_BUTTON(IRXCostsPanel::ID_COPY_RATE, IRXCostsPanel::OnCopyRateClick)
    EVT_BUTTON(IRXCostsPanel::ID_SET_RATE, IRXCostsPanel::OnSetRateClick)
wxEND_EVENT_TABLE()
// clang-format on

void IRXCostsPanel::BindEvents()
{
    // Wraps a member function so that it runs inside GuardHandler under the given name. The
    // returned lambda outlives this method, so it captures its values by copy; the name is kept as
    // a pointer and therefore has to be a string literal or live equally long.
    auto guarded = [this](const char* where, void (IRXCostsPanel::*handler)(wxCommandEvent&)) {
        return [this, where, handler](wxCommandEvent& event) {
            gui_utils::GuardHandler(where, [&] { (this->*handler)(event); });
        };
    };
    // Enter in a cost field, the report switch and the currency's controls reach the page's
    // event table; the download's end and the chemical panels' changes are bound here.
    Bind(
        vnEVT_TRANSFER_END,
        [this](TransferEndEvent& event) {
            // The id given to Bind keeps this to the page's own rate download; the end of a
            // transfer with another id does not arrive here.
            gui_utils::GuardHandler("IRXCostsPanel::OnRatesDownloaded", [&] { OnRatesDownloaded(event); });
        },
        ID_RATES_TRANSFER);
    // OnChemicalPriceChanged marks the project as changed itself, so the costs are recalculated
    // although none of the page's own fields differ. Both branches have the same closure type,
    // since both come from guarded, and that is what lets the conditional operator choose between
    // them.
    auto chemical = m_chemicalPricesArePageEntries
                        ? guarded("IRXCostsPanel::OnChemicalPriceChanged", &IRXCostsPanel::OnChemicalPriceChanged)
                        : guarded("IRXCostsPanel::OnFieldUpdate", &IRXCostsPanel::OnFieldUpdate);
    // Either pointer may be null: a project without conditioning has no second panel.
    for (IRXChemicalCostsPanel* panel : {m_regenerantPanel, m_conditioning ? m_conditioning->panel : nullptr}) {
        if (!panel)
            continue;
        // Bound before the panel's own Enter handling is exchanged below: a price the panel then
        // takes over reaches the page through this event.
        panel->Bind(vtCHANGE_EVENT, chemical);
        if (m_chemicalPricesArePageEntries)
            panel->TakePricesAsPageEntries();
    }
}

// Cost details --------------------------------------------------------------------------------

void IRXCostsPanel::CreateConditioningStructIfNeeded()
{
    // From here on an engaged m_conditioning is the page's sign that there is conditioning. Other
    // methods test it rather than asking the project again.
    if (m_project->GetProjectData() && m_project->HasConditioning())
        m_conditioning = ConditioningCosts{};
}

// Keeps two lists. m_resinFilter has one entry for a name and decides the rows of the page;
// m_resinFilterAll has one for each location and supplies the volumes. A resin used in two filters
// therefore gives one row and two locations, whose volumes CopyVolumeToCostDetails adds up.
void IRXCostsPanel::AddToFilterarray(wxString name, int step, int filter, int compartment, int component)
{
    // The order of the indices is the one FindDetail expects: step, filter, compartment,
    // component.
    ResinFilterEntry entry{name, {step, filter, compartment, component}};
    bool known = false;
    // Names are compared exactly, including case; two spellings give two rows.
    for (const auto& e : m_resinFilter)
        known = known || e.name == name;
    // Where the rows go by name, so do the lines of the cost details they show.
    if (!known && m_resinRowsByName)
        m_resinFilter.insert(std::find_if(m_resinFilter.begin(), m_resinFilter.end(),
                                          [&](const ResinFilterEntry& e) { return name.compare(e.name) < 0; }),
                             entry);
    else if (!known)
        m_resinFilter.push_back(entry);
    // Stored for a known name as well, otherwise the volume of its second location would be lost.
    m_resinFilterAll.push_back(entry);
}

// Clears a line's name and volume together. If one of the two details is missing, the other is
// left untouched as well. The price is not cleared, so a price already entered stays in the
// project.
void IRXCostsPanel::ClearCostResinNameAndVolume(const wxString& suffix)
{
    DetailData* name = Detail("cost/cc.name.resin" + suffix);
    DetailData* volume = Detail("cost/cc.volume.resin" + suffix);
    if (name && volume) {
        name->SetValue(wxString());
        volume->SetValueFromString("0.0");
    }
}

void IRXCostsPanel::ClearResinDetails()
{
    for (int i = 1; i <= 5; ++i)
        ClearCostResinNameAndVolume(wxString::Format("%d", i));
    ClearCostResinNameAndVolume(".QT61");
    ClearCostResinNameAndVolume(".QT69");
}

// Adds up the resin volume by product and writes the sums to the numbered cost lines, then does
// the same for the inert resins. Line i must belong to m_resinFilter[i], because addFieldsResins
// puts that name beside the fields bound to line i.
void IRXCostsPanel::CopyVolumeToCostDetails()
{
    ClearResinDetails();
    // The module type decides which volume is costed. For a type not named here m_volumeKey keeps
    // the value it already has.
    const std::string type = m_project->GetModuleType();
    if (type == "MB" || type == "CP")
        m_volumeKey = "compcomp/vol";
    else if (type == "FOODC")
        m_volumeKey = "compcomp/vol.actual";

    // A vector rather than a map, so the names stay in order of first appearance, which is also
    // the order of m_resinFilter when the rows do not go by name.
    std::vector<std::pair<wxString, double>> items;
    for (const auto& entry : m_resinFilterAll) {
        double volume = 0.0;
        try {
            if (const DetailData* d = m_project->FindDetail(m_volumeKey, entry.indices[0], entry.indices[1],
                                                            entry.indices[2], entry.indices[3]))
                volume = d->GetDoubleValue();
        } catch (const std::out_of_range&) {
            volume = 0.0; // a location the arrangement does not have holds no resin
        }
        // A name already met adds to its line: locations with 1000 and 500 of the same resin give
        // one line of 1500.
        auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == entry.name; });
        if (it != items.end())
            it->second += volume;
        else
            items.emplace_back(entry.name, volume);
    }
    // Puts the lines in the order AddToFilterarray gives the rows. Sorting one of the two and not
    // the other would place volumes and prices beside the wrong resin.
    if (m_resinRowsByName)
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    // The details are numbered from 1, so item 0 goes to "resin1". An item beyond the last
    // numbered detail finds null and is not written.
    for (size_t k = 0; k < items.size(); ++k) {
        const wxString suffix = wxString::Format("%zu", k + 1);
        if (DetailData* name = Detail("cost/cc.name.resin" + suffix))
            name->SetValue(items[k].first);
        if (DetailData* volume = Detail("cost/cc.volume.resin" + suffix))
            volume->SetValue(items[k].second);
    }

    // Handles one inert resin. If it is present but its total cannot be found, the cost detail is
    // left as it was.
    auto inert = [&](bool present, int k, const char* target) {
        DetailData* volume = Detail(target);
        if (present) {
            const DetailData* total = InertVolumeDetail(k);
            if (volume && total)
                volume->SetValue(total->GetDoubleValue());
        } else if (volume) {
            // Written as 0 so that a volume from an earlier design that did use this resin does
            // not remain.
            volume->SetValue(0.0);
        }
    };
    inert(m_hasInertResin1, 0, "cost/cc.volume.QT61");
    inert(m_hasInertResin2, 1, "cost/cc.volume.QT69");
}

// Takes the total from the project data's own details, not through Detail. k is 0 for the first
// inert resin; any other value selects the ".uc" total. The result is null without project data or
// without such a detail, so callers have to test it.
DetailData* IRXCostsPanel::InertVolumeDetail(int k) const
{
    IEXProjectData* data = m_project->GetProjectData();
    if (!data)
        return nullptr;
    return data->GetDetails().TryGetDetail(k == 0 ? "project/vol.inert.total" : "project/vol.inert.total.uc");
}

// Adds one use of a chemical to the map, converted from the pure substance to the product as
// supplied. Null details are accepted and mean there is nothing to add, which lets callers pass
// the results of their lookups on unchecked.
void IRXCostsPanel::CollectChemical(std::map<wxString, ChemicalCostEntry>& costs, const DetailData* name,
                                    const DetailData* consumption, const DetailData* concentration,
                                    double fallbackPercent)
{
    if (!name || !consumption || !concentration)
        return;
    // Without a concentration as supplied the amount of the product is unknown: the chemical is
    // not listed rather than listed with an infinite amount.
    double percent = concentration->GetDoubleValue();
    // The fallback replaces only a concentration of exactly 0. If the fallback is 0 too, the test
    // below drops the chemical.
    if (percent == 0.0)
        percent = fallbackPercent;
    const double used = consumption->GetDoubleValue();
    // The negated comparison rejects NaN along with zero and negative values, so the division
    // below always has a positive, finite divisor.
    if (!(percent > 0.0) || !std::isfinite(percent) || !std::isfinite(used))
        return;
    // The key is also the text shown on the page, for example "HCl (30.00%)". Strengths that agree
    // to two decimals share a key, so 30.001 and 30.004 are added up in one line.
    const wxString key = name->GetStringValue() + " (" + wxString::Format("%.2f", percent) + "%)";
    // Steps regenerated with the same product at the same strength share one line: each step
    // states the product its own regeneration uses, so their amounts add up (keeping only the
    // later step's would drop the main chamber's acid of a multistep vessel).
    ChemicalCostEntry& entry = costs[key];
    // A consumption of 300 at 30 % gives 300 / (30 * 10) = 1. With the consumption in kilograms
    // that is one tonne of product, of which 300 kg is the pure chemical.
    entry.amount += used / (percent * 10.0);
    entry.percent = percent;
}

// Collects the regenerants of the project's steps and writes them to the cost details. It has to
// run before CreateControls, because the panel is built from the entries and from the detail
// pointers set at the end here.
void IRXCostsPanel::DoCopyRegenerantsToCostDetail()
{
    IEXProjectData* data = m_project->GetProjectData();
    if (!data)
        return;
    // CollectChemical adds to what it finds, so without this a second run would double the
    // amounts.
    m_regenerantCosts.clear();
    // Steps are numbered from 1, hence the inclusive upper bound.
    for (unsigned s = 1; s <= data->NumberSteps(); ++s) {
        StepData* step = data->GetStep(s);
        if (!step)
            break;
        // A step that names its regenerant itself is costed from its own details; a step without
        // "step/rm" is costed from its components further down.
        if (const DetailData* name = step->FindDetail("step/rm")) {
            // A step whose concentration as supplied is not entered is regenerated with the
            // catalogue's product strength of its regenerant: its chemical is costed at that.
            const DetailData supplied = Settings::GetSetting(m_project->GetModuleType(), "konzd.init",
                                                             name->GetStringValue().utf8_string(), "-", "-");
            // Without a usable catalogue value the fallback is 0, and a step that has no
            // concentration of its own is then not listed.
            CollectChemical(m_regenerantCosts, name, step->FindDetail("step/rb.ges"), step->FindDetail("step/konz.d"),
                            supplied.IsOk() ? supplied.GetDoubleValue() : 0.0);
            // Skips the component loop, so the same regeneration is not counted a second time.
            continue;
        }
        for (int c = 1; c <= step->GetStepComponentCount(); ++c) {
            // FindDetail may throw for a component the project does not have. Turning that into
            // null makes CollectChemical ignore the component instead of ending the whole pass.
            auto find = [&](const char* key) -> const DetailData* {
                try {
                    return m_project->FindDetail(key, static_cast<int>(s), -1, -1, c);
                } catch (const std::out_of_range&) {
                    return nullptr;
                }
            };
            CollectChemical(m_regenerantCosts, find("stepcomp/rm"), find("stepcomp/rb.neutral"),
                            find("stepcomp/konz.d"));
        }
    }
    // Done after the loop, because the numbers follow the finished map; a chemical found in a
    // later step can sort before one found earlier.
    WriteRegenerantMapToDetails();
}

// The counterpart of DoCopyRegenerantsToCostDetail for conditioning, with the amounts taken from
// the step components alone. It does nothing unless CreateConditioningStructIfNeeded has engaged
// m_conditioning.
void IRXCostsPanel::DoCopyConditionersToCostDetail()
{
    IEXProjectData* data = m_project->GetProjectData();
    if (!m_conditioning || !data)
        return;
    // Cleared for the same reason as the regenerants: the amounts below are added up.
    m_conditioning->costs.clear();
    for (unsigned s = 1; s <= data->NumberSteps(); ++s) {
        StepData* step = data->GetStep(s);
        if (!step)
            break;
        // Skips just this step, where a missing step ends the loop: a later step may still have
        // conditioning.
        if (!m_project->StepHasConditioning(s))
            continue;
        for (int c = 1; c <= step->GetStepComponentCount(); ++c) {
            auto find = [&](const char* key) -> const DetailData* {
                try {
                    return m_project->FindDetail(key, static_cast<int>(s), -1, -1, c);
                } catch (const std::out_of_range&) {
                    return nullptr;
                }
            };
            CollectChemical(m_conditioning->costs, find("stepcomp/cond.chemical"), find("stepcomp/cond.amount"),
                            find("stepcomp/cond.konz.d"));
        }
    }
    WriteCondMapToDetails();
}

// Numbers the entries from 1 in the order of their keys, so the first regenerant goes to
// "cost/op.name.regen1" and the first conditioner to "cost/op.name.cond1". Name and amount are
// written. The price detail is merely linked, so a price the user entered is not overwritten.
void IRXCostsPanel::WriteCostMapToDetails(std::map<wxString, ChemicalCostEntry>& costs, const wxString& kind)
{
    int k = 1;
    for (auto& [key, entry] : costs) {
        const wxString suffix = kind + wxString::Format("%d", k++);
        DetailData* name = Detail("cost/op.name." + suffix);
        DetailData* amount = Detail("cost/op.amount." + suffix);
        DetailData* cost = Detail("cost/op.cost." + suffix);
        // More chemicals than numbered details: the extra ones are listed without details to bind.
        if (name)
            name->SetValue(key);
        if (amount)
            amount->SetValue(entry.amount);
        // The chemical panel builds its fields on these two pointers. If either is null it shows
        // the chemical with a notice instead of fields.
        entry.costDetail = cost;
        entry.amountDetail = amount;
    }
}

void IRXCostsPanel::WriteRegenerantMapToDetails()
{
    WriteCostMapToDetails(m_regenerantCosts, "regen");
}

void IRXCostsPanel::WriteCondMapToDetails()
{
    if (m_conditioning)
        WriteCostMapToDetails(m_conditioning->costs, "cond");
}

// Transfer ------------------------------------------------------------------------------------

void IRXCostsPanel::AddBinding(const Binding& binding)
{
    // Looks the detail up by the binding's key. The other overload is for details that Detail does
    // not look up, such as the inert volumes.
    AddBinding(Detail(binding.key), binding);
}

void IRXCostsPanel::AddBinding(DetailData* detail, const Binding& binding)
{
    // A null field or detail is skipped without a word. The lists below can therefore name the
    // fields of five resins although a project with two builds only two rows.
    if (!binding.field || !detail)
        return;
    // ReportChange is what lets TransferDetailsFromWindow see an edit. A result field gets no
    // flags, so it cannot mark the project as changed.
    const int flags = binding.input ? (TransferDetailBase::Input | TransferDetailBase::ReportChange) : 0;
    m_transfers.push_back(std::make_unique<TransferDetail>(flags, binding.variable, binding.field, detail));
}

// Plant life, interest rate and escalation are inputs; the other three are results that the user
// cannot edit.
void IRXCostsPanel::AddCostProjectionToTransfer()
{
    AddBinding({"cost/cost.system.total", false, m_systemTotalCtrl, &m_systemTotal});
    AddBinding({"cost/cost.plant.life", true, m_plantLifeCtrl, &m_plantLife});
    AddBinding({"cost/cost.interest.rate", true, m_interestRateCtrl, &m_interestRate});
    AddBinding({"cost/cost.oper.annual", false, m_annualOpCostCtrl, &m_annualOpCost});
    AddBinding({"cost/cost.oper.escalation", true, m_escalationCtrl, &m_escalation});
    AddBinding({"cost/cost.npv", false, m_npvCtrl, &m_npv});
}

// These are results of the design and stay without input flags, matching the read-only fields
// AddDesignedSystem makes.
void IRXCostsPanel::AddDesignToTransfer()
{
    AddBinding({"cost/system.capacity", false, m_systemCapacityCtrl, &m_systemCapacity});
    AddBinding({"project/wnetto", false, m_netCapacityCtrl, &m_netCapacity});
    AddBinding({"project/qbrutto", false, m_grossFlowCtrl, &m_grossFlow});
    AddBinding({"project/qnetto", false, m_netFlowCtrl, &m_netFlow});
}

void IRXCostsPanel::AddCapCostToTransfer()
{
    static const char* const volumes[] = {"cost/cc.volume.resin1", "cost/cc.volume.resin2", "cost/cc.volume.resin3",
                                          "cost/cc.volume.resin4", "cost/cc.volume.resin5"};
    static const char* const prices[] = {"cost/cc.cost.resin1", "cost/cc.cost.resin2", "cost/cc.cost.resin3",
                                         "cost/cc.cost.resin4", "cost/cc.cost.resin5"};
    // Volumes are shown only, prices are entered. Both loops run over the five possible rows, and
    // rows that were not built are dropped by AddBinding.
    for (int i = 0; i < 5; ++i)
        AddBinding({volumes[i], false, m_resinVolumeCtrl[i], &m_resinVolume[i]});
    for (int i = 0; i < 5; ++i)
        AddBinding({prices[i], true, m_resinPriceCtrl[i], &m_resinPrice[i]});
    AddBinding({"cost/cc.cost.QT61", true, m_inertPriceCtrl[0], &m_inertPrice[0]});
    AddBinding({"cost/cc.cost.QT69", true, m_inertPriceCtrl[1], &m_inertPrice[1]});
    // The inert volumes are shown straight from the project data and not from the copy in the cost
    // details, so their details are passed in directly.
    if (m_hasInertResin1)
        AddBinding(InertVolumeDetail(0), {"project/vol.inert.total", false, m_inertVolumeCtrl[0], &m_inertVolume[0]});
    if (m_hasInertResin2)
        AddBinding(InertVolumeDetail(1), {"project/vol.inert.total.uc", false, m_inertVolumeCtrl[1], &m_inertVolume[1]});
}

// The amount keys are members, so the same two fields can show a different amount, while the price
// keys are fixed.
void IRXCostsPanel::AddOpCostToTransfer()
{
    AddBinding({m_serviceWaterAmountKey, false, m_serviceWaterVolumeCtrl, &m_serviceWaterVolume});
    AddBinding({"cost/op.cost.servwater", true, m_serviceWaterPriceCtrl, &m_serviceWaterPrice});
    AddBinding({m_wasteWaterAmountKey, false, m_wasteWaterVolumeCtrl, &m_wasteWaterVolume});
    AddBinding({"cost/op.cost.wastewater", true, m_wasteWaterPriceCtrl, &m_wasteWaterPrice});
}

void IRXCostsPanel::AddProdWaterCostToTransfer()
{
    AddBinding({"cost/cc.watercost", false, m_capitalWaterCostCtrl, &m_capitalWaterCost});
    AddBinding({"cost/op.watercost", false, m_operatingWaterCostCtrl, &m_operatingWaterCost});
    AddBinding({"cost/system.watercost", false, m_totalWaterCostCtrl, &m_totalWaterCost});
}

// Run at the end of CreateControls: a binding takes its field pointer as it is now, and for a
// field not made yet AddBinding would leave the binding out.
void IRXCostsPanel::AddDetailsToTransfer()
{
    AddCostProjectionToTransfer();
    AddDesignToTransfer();
    AddCapCostToTransfer();
    AddOpCostToTransfer();
    AddProdWaterCostToTransfer();
}

// Reads the page in two stages: the validators move the fields into the member variables, then
// m_transfers moves the variables into the details, converting display units and currency on the
// way.
void IRXCostsPanel::TransferDetailsFromWindow()
{
    // Read once, so the whole pass converts with the same rate.
    const double rate = StoredRate();
    TransferDataFromWindow();
    bool changed = false;
    TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), changed, rate);
    // A pending recalculation (from a chemical panel) must not be lost by a pass without change.
    m_project->SetChanged(m_project->GetChanged() || changed);
    // Listeners are told only of a real edit; pressing Enter on an unaltered field sends nothing.
    if (changed)
        m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
}

// The reverse of TransferDetailsFromWindow: details into variables, then variables into fields,
// then the marks for values beyond their range.
void IRXCostsPanel::TransferDetailsToWindow()
{
    const double rate = StoredRate();
    // Has to come before TransferDataToWindow, which would otherwise show the variables' previous
    // values.
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), rate);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    SendVisualizeMessageEvent();
}

void IRXCostsPanel::CalculateCost()
{
    // The changed flag is the request for a calculation. Code that alters a detail directly has to
    // set it, or the old costs stay on the page.
    if (!m_project->GetChanged())
        return;
    DoCalculateCost();
    TransferDataToWindow();
    // Cleared last: if the calculation throws, the flag stays set and the next pass tries again.
    m_project->SetChanged(false);
}

void IRXCostsPanel::DoCalculateCost() { m_project->CalculateCost(); }

// The common path after an edit: take the input, recalculate if needed, show the results, then
// renew the messages and the project status. The event is not read, so other handlers can pass on
// their own.
void IRXCostsPanel::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnFieldUpdate", [&] {
        TransferDetailsFromWindow();
        CalculateCost();
        TransferDetailsToWindow();
        SetMessagesAndIndicators();
        DoResetProjectStatus();
    });
}

// A chemical price is bound to its detail by the panel and is not part of m_transfers, so the
// normal pass would find no change. The flag and the notice are therefore given here before that
// pass runs.
void IRXCostsPanel::OnChemicalPriceChanged(wxCommandEvent& event)
{
    m_project->SetChanged(true);
    m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
    OnFieldUpdate(event);
}

// Stores the switch and announces the change. No costs are recalculated, and the project's changed
// flag is left alone.
void IRXCostsPanel::OnIncludeInReportClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnIncludeInReportClick", [&] {
        if (DetailData* used = Detail("cost/used"))
            used->SetValue(event.IsChecked());
        // Sent even when the detail is missing, so listeners hear of the click in either case.
        m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void IRXCostsPanel::SendVisualizeMessageEvent() const
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // QueueEvent takes ownership of the event, which is why it is made with new and not deleted
    // here. It is handled later by the event loop, but its arguments, among them the active
    // messages, are taken now.
    parent->GetEventHandler()->QueueEvent(new VisualizeMessageEvent(
        vtVISUALIZE_MESSAGE, 0, wxString::FromUTF8(m_project->GetModuleType()), m_project->GetUnitSystemDisplay(),
        DoGetActiveMessagesFromGroup()));
}

// Gives the input fields the status bar of the top-level window. Without such a bar the fields
// still work and nothing is connected.
void IRXCostsPanel::ConnectOnFieldUpdateToParent()
{
    wxStatusBar* bar = GetTopLevelStatusBar();
    if (!bar)
        return;
    // The list has the page's inputs, including the project's rate, which MakeField does not make.
    // Rows the project does not need are null and are skipped.
    for (wxWindow* field : std::initializer_list<wxWindow*>{
             m_plantLifeCtrl, m_interestRateCtrl, m_escalationCtrl, m_resinPriceCtrl[0], m_resinPriceCtrl[1],
             m_resinPriceCtrl[2], m_resinPriceCtrl[3], m_resinPriceCtrl[4], m_inertPriceCtrl[0], m_inertPriceCtrl[1],
             m_serviceWaterPriceCtrl, m_wasteWaterPriceCtrl, m_projectRateCtrl})
        if (field)
            AddStatusBar(field, bar);
}

// Units and language --------------------------------------------------------------------------

void IRXCostsPanel::UpdateUnits(bool transfer)
{
    // Dozens of labels change below; freezing lets the page repaint once instead of after each of
    // them. The guard also covers the early end of the method by an exception.
    FreezeGuard freeze(this);
    const std::string system = UnitSystem();
    auto unit = [&](const char* key, bool bracket) {
        return wxString::FromUTF8(UnitSystemManager::GetUnit(key, system, bracket));
    };
    // Labels of rows that were not built are null, so every label set below goes through this
    // test.
    auto set = [](wxStaticText* label, const wxString& text) {
        if (label)
            label->SetLabel(text);
    };
    set(m_systemCapacityUnit, unit("m3/d", true));
    set(m_netCapacityUnit, unit(m_netCapacityUnitKey.c_str(), true));
    set(m_grossFlowUnit, unit("m3/h", true));
    set(m_netFlowUnit, unit("m3/h", true));
    set(m_plantLifeUnit, unit("a", true));
    set(m_escalationUnit, unit("%/a", true));
    // "EUR/m3" without its first four characters is "m3", which becomes "m3]". The currency and
    // the slash stand in labels of their own in front of it.
    const wxString specific = unit("EUR/m3", false).Mid(4) + "]";
    set(m_capitalWaterCostUnit, specific);
    set(m_operatingWaterCostUnit, specific);
    set(m_totalWaterCostUnit, specific);
    for (auto* label : m_resinVolumeUnit)
        set(label, unit("l", true));
    for (auto* label : m_inertVolumeUnit)
        set(label, unit("l", true));
    // Has to agree with the unit AddTabOpCost chose when it built the fields, otherwise a yearly
    // amount would be labelled as a plain volume.
    const char* waterAmount = m_yearlyAmounts ? "m3/a" : "m3";
    set(m_serviceWaterVolumeUnit, unit(waterAmount, true));
    set(m_wasteWaterVolumeUnit, unit(waterAmount, true));
    // Unlike the product water cost, these labels hold currency and unit in one text, which
    // PriceUnit puts together.
    const wxString perLitre = PriceUnit("EUR/l");
    for (auto* label : m_resinPriceUnit)
        set(label, perLitre);
    for (auto* label : m_inertPriceUnit)
        set(label, perLitre);
    const wxString perCubicMetre = PriceUnit("EUR/m3");
    set(m_serviceWaterPriceUnit, perCubicMetre);
    set(m_wasteWaterPriceUnit, perCubicMetre);
    // The limit of a quantity field holds in the project's own unit, the field shows the display
    // unit: a net capacity of 4 000 m3 is 1 056 688 gal, not clipped to the limit's figure.
    auto limit = [&](wxWindow* field, const char* key) {
        // The cast gives null for a field with another kind of validator, and a null field gives
        // null as well; both are left as they are.
        if (auto* validator = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr)
            validator->SetMaxValue(UnitSystemManager::FromISO(key, system, kQuantityMaximum));
    };
    limit(m_systemCapacityCtrl, "m3/d");
    limit(m_netCapacityCtrl, m_netCapacityUnitKey.c_str());
    limit(m_grossFlowCtrl, "m3/h");
    limit(m_netFlowCtrl, "m3/h");
    for (auto* field : m_resinVolumeCtrl)
        limit(field, "l");
    for (auto* field : m_inertVolumeCtrl)
        limit(field, "l");
    // With yearly amounts AddTabOpCost has taken the maximum check off these two fields, so the
    // limit set here then has no effect.
    limit(m_serviceWaterVolumeCtrl, "m3");
    limit(m_wasteWaterVolumeCtrl, "m3");

    // The panels keep their own unit labels and price fields, so they are updated separately.
    if (m_regenerantPanel)
        m_regenerantPanel->UpdateUnits(true);
    if (m_conditioning && m_conditioning->panel)
        m_conditioning->panel->UpdateUnits(true);
    // Skipped on the first call from Prepare, which transfers the values itself once they are
    // calculated.
    if (transfer)
        TransferDetailsToWindow();
    // Runs before the page is fitted below, so labels changed here are included in the new size.
    DoUpdateUnits();
    UpdateCurrencyDisplay();
    // The new units may be longer or shorter, so the page is sized again first and its parent laid
    // out around the result.
    if (GetSizer())
        GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

// Sets the page's texts again in the current language. It can be called repeatedly, because it
// starts from the source texts and never from what a label shows.
void IRXCostsPanel::Localize()
{
    FreezeGuard freeze(this);
    // The pairs come from AddLabel, AddBoldLabel and AddFieldsServWasteWater. Their pointers are
    // used unchecked, so a label in this list must live as long as the page.
    for (auto& [label, text] : m_translatedLabels)
        label->SetLabel(Tr(text));
    if (m_includeInReport)
        field_text::RelabelBox(m_includeInReport, Tr("Include in report"));
    auto box = [](wxStaticBox* b, const char* text) {
        if (b)
            b->SetLabel(Tr(text));
    };
    box(m_designedSystemBox, "Designed system (Single line)");
    box(m_currencyBox, "Currency");
    box(m_resinsBox, "Cost parameters");
    box(m_waterBox, "Water");
    box(m_costProjectionBox, "Cost projection");
    box(m_productWaterCostBox, "Product water cost");
    if (m_updateRatesButton)
        m_updateRatesButton->SetLabel(Tr("Update rates"));
    if (m_copyRateButton)
        m_copyRateButton->SetLabel(Tr("Copy rate"));
    if (m_setRateButton)
        m_setRateButton->SetLabel(Tr("Set rate"));
    if (m_listRateLabel)
        m_listRateLabel->SetLabel(Tr("List") + ":");
    if (m_projectRateLabel)
        m_projectRateLabel->SetLabel(Tr("Project") + ":");
    // Tabs 0 and 1 are the capital and the operating cost, in the order CreateControls adds them.
    // The count is tested because setting the text of a page that does not exist is an error.
    if (m_notebook && m_notebook->GetPageCount() >= 2) {
        m_notebook->SetPageText(0, Tr("Capital cost"));
        m_notebook->SetPageText(1, Tr("Operating cost"));
    }
    for (auto* label : {m_serviceWaterCostLabel, m_wasteWaterCostLabel})
        if (label)
            label->SetLabel(Tr("Cost"));
    for (auto* label : m_inertCostLabel)
        if (label)
            label->SetLabel(Tr("Costs"));
    // No null test is needed: the pointers are added to this list right after AddCostItemBlock has
    // made the labels.
    for (auto* label : m_costLabels)
        label->SetLabel(Tr("Cost"));
    // The chemicals' boxes and their rows' labels follow the language with the rest of the page.
    if (m_regenerantPanel)
        m_regenerantPanel->Localize(std::string());
    if (m_conditioning && m_conditioning->panel)
        m_conditioning->panel->Localize(std::string());
    if (m_currencyChoice)
        m_currencyChoice->SetToolTip(Tr("Select currency"));
    if (m_copyRateButton)
        m_copyRateButton->SetToolTip(Tr("Copy conversion rate to project"));
    if (m_updateRatesButton)
        m_updateRatesButton->SetToolTip(Tr("Update conversion rates"));
    if (m_setRateButton)
        m_setRateButton->SetToolTip(Tr("Set user-defined conversion rate for project"));
    DoLocalize();
    // The currency texts are renewed after the relabelling above and before the fit below, so
    // their width counts.
    UpdateCurrencyDisplay();
    UpdateCurrencyLabels();
    // Translated texts differ in length: Fit takes the new size, and FitInside brings the
    // scrollable area into line with it.
    if (GetSizer()) {
        GetSizer()->Fit(this);
        FitInside();
    }
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

// Window tree ---------------------------------------------------------------------------------

wxStaticText* IRXCostsPanel::AddLabel(wxWindow* parent, wxSizer* grid, const wxString& text, int id)
{
    auto* label = new wxStaticText(parent, id, Tr(text));
    // Keeps the untranslated text, from which Localize translates again later.
    m_translatedLabels.emplace_back(label, text);
    grid->Add(label, kLabelCell);
    return label;
}

wxStaticText* IRXCostsPanel::AddBoldLabel(wxWindow* parent, wxSizer* grid, const wxString& text)
{
    // Made in the bold form of the label font, then given its text: styled and measured once, in
    // that font.
    wxStaticText* label = NewStaticTextInFont(parent, ID_STATIC, VtStaticText::BoldFontOn(*parent));
    label->SetLabel(Tr(text));
    m_translatedLabels.emplace_back(label, text);
    grid->Add(label, kLabelCell);
    return label;
}

void IRXCostsPanel::CreateControls()
{
    FreezeGuard freeze(this);
    const std::string system = UnitSystem();
    // Field widths are measured from sample numbers in a text control's own font, so they follow
    // the font in use rather than a fixed pixel count. The height is not used.
    int wide = 0, narrow = 0, height = 0;
    {
        auto* probe = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
        probe->GetTextExtent("123456789012345.0", &wide, &height);
        probe->GetTextExtent("1234567890.123", &narrow, &height);
        // Used for measuring only; Destroy is the way wxWidgets removes a window, not delete.
        probe->Destroy();
    }
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    // The controls stand on a panel inside this scrolled window, so a page smaller than its
    // content scrolls instead of cutting the boxes off.
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    scrolled->SetScrollRate(1, 1);
    // With a border width of 0 the border flag is left out too, so the scrolled area reaches the
    // edge of the page.
    main->Add(scrolled, 1, wxEXPAND | (m_scrolledBorder > 0 ? wxALL : 0), m_scrolledBorder);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* content = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(content);

    AddIncludeRep(inner, content);
    // The boxes of a row wrap onto the next line where the page is narrower than the row. Where
    // both fit, the spacer between them takes the spare room and the second box stands at the
    // right (the row does not stretch the last item of a line, which would take that room from
    // the spacer). When a new width changes the row's lines, the page is fitted again to the row's
    // new height, so that a box moved onto a line of its own is not squeezed out of sight.
    auto* header = new BlockRowSizer(inner);
    content->Add(header, 0, wxEXPAND | wxALL, 3);
    // The order of these calls is the order in the row: system box, stretching spacer, currency
    // box.
    AddDesignedSystem(inner, header, system, wide);
    header->AddStretchSpacer(1);
    AddCurrency(inner, header, wide);

    m_notebook = new wxNotebook(inner, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    // The order decides the tab numbers 0 and 1 that Localize uses.
    AddTabCapCost(system, wide);
    AddTabOpCost(system, wide);
    content->Add(m_notebook, 0, wxEXPAND | wxALL, 3);

    auto* footer = new BlockRowSizer(inner);
    content->Add(footer, 0, wxEXPAND | wxALL, 3);
    AddCostProjection(inner, footer, system, wide);
    AddProdWaterCost(inner, footer, system, narrow);

    // Comes after the boxes and tabs, since fields that are still null would not be bound.
    AddDetailsToTransfer();
}

void IRXCostsPanel::AddIncludeRep(wxPanel* parent, wxSizer* sizer)
{
    // Bold from the start: a font given to a box already made is styled and measured again.
    m_includeInReport = new wxCheckBox;
    field_text::BeginBold(m_includeInReport, *parent);
    m_includeInReport->Create(parent, ID_INCLUDE_IN_REPORT, Tr("Include in report"));
    field_text::EndBold(m_includeInReport);
    // The box stays unticked when the project has no "cost/used" detail.
    m_includeInReport->SetValue(false);
    if (const DetailData* used = Detail("cost/used"))
        m_includeInReport->SetValue(used->GetBoolValue());
    sizer->Add(m_includeInReport, wxSizerFlags());
}

void IRXCostsPanel::AddDesignedSystem(wxPanel* parent, wxSizer* sizer, const std::string& system, int width)
{
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, parent, Tr("Designed system (Single line)"));
    m_designedSystemBox = boxSizer->GetStaticBox();
    sizer->Add(boxSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // Field and label are references to the members, so UpdateUnits and AddDesignToTransfer reach
    // what is made here.
    auto row = [&](const char* label, VtTextCtrl*& field, double* variable, wxStaticText*& unitLabel, const char* key) {
        AddLabel(parent, grid, label);
        // Read-only, so MakeField takes Clamp out of kClamp: a capacity beyond the limit is shown
        // in full, with one decimal.
        field = MakeField(parent, false, width, variable, Fixed, 1, kClamp, 999999.0);
        grid->Add(field, kFieldCell);
        unitLabel = new wxStaticText(parent, ID_STATIC, wxString::FromUTF8(UnitSystemManager::GetUnit(key, system, true)));
        grid->Add(unitLabel, kUnitCell);
    };
    row("System capacity", m_systemCapacityCtrl, &m_systemCapacity, m_systemCapacityUnit, "m3/d");
    row("Net capacity", m_netCapacityCtrl, &m_netCapacity, m_netCapacityUnit, m_netCapacityUnitKey.c_str());
    row("Gross flow rate", m_grossFlowCtrl, &m_grossFlow, m_grossFlowUnit, "m3/h");
    row("Net flow rate", m_netFlowCtrl, &m_netFlow, m_netFlowUnit, "m3/h");
}

// Places the controls by row and column: choice and update button in row 0, list rate in row 1,
// project rate in row 2. The buttons share column 5.
void IRXCostsPanel::AddCurrency(wxPanel* parent, wxSizer* sizer, int width)
{
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, parent, Tr("Currency"));
    m_currencyBox = boxSizer->GetStaticBox();
    sizer->Add(boxSizer, 0, wxEXPAND | wxALL, 3);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    boxSizer->Add(grid, 0, wxEXPAND);

    m_currencyChoice = new wxChoice(parent, ID_CURRENCY, wxDefaultPosition, wxDefaultSize, m_currencyLabels);
    m_currencyChoice->SetBackgroundColour(kInputColour);
    // The default index may not fit a short or empty list. Selecting an entry that does not exist
    // would be an error, so nothing is selected then.
    if (m_defaultCurrencyIndex < static_cast<int>(m_currencyLabels.size()))
        m_currencyChoice->SetSelection(m_defaultCurrencyIndex);
    grid->Add(m_currencyChoice, wxGBPosition(0, 0), wxGBSpan(1, 4), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxBOTTOM, 3);
    grid->Add(5, 5, wxGBPosition(0, 4), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 3);
    m_updateRatesButton = new wxButton(parent, ID_UPDATE_RATES, Tr("Update rates"));
    grid->Add(m_updateRatesButton, wxGBPosition(0, 5), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);

    const int labelId = m_currencyLabelsAreStatic ? static_cast<int>(ID_STATIC) : wxID_ANY;
    m_listRateLabel = new wxStaticText(parent, labelId, Tr("List") + ":");
    grid->Add(m_listRateLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, 3);
    grid->Add(new wxStaticText(parent, labelId, "1 EUR ="), wxGBPosition(1, 1), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
    // Read-only and made without MakeField: its limits mark a value but do not replace it, and no
    // detail is bound to it in m_transfers.
    m_listRateCtrl = new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                    wxTE_READONLY | wxTE_RIGHT,
                                    ValidatorT<double>(&m_listRate, Significant, 6, kMarked, 0.0, 999999.0, 0.0));
    grid->Add(m_listRateCtrl, wxGBPosition(1, 2), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
    m_listRateCurrency = new wxStaticText(parent, labelId, "XXX");
    grid->Add(m_listRateCurrency, wxGBPosition(1, 3), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);
    m_copyRateButton = new wxButton(parent, ID_COPY_RATE, Tr("Copy rate"));
    grid->Add(m_copyRateButton, wxGBPosition(1, 5), wxGBSpan(1, 1),
              wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    m_projectRateLabel = new wxStaticText(parent, labelId, Tr("Project") + ":");
    grid->Add(m_projectRateLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 3);
    grid->Add(new wxStaticText(parent, labelId, "1 EUR ="), wxGBPosition(2, 1), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // Has an id of its own, so Enter goes to OnConversionRateUpdate and not to OnFieldUpdate. For
    // that reason it is not made by MakeField, and its input colour is set by hand.
    m_projectRateCtrl = new VtTextCtrl(parent, ID_PROJECT_RATE, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                       wxTE_RIGHT | wxTE_PROCESS_ENTER,
                                       ValidatorT<double>(&m_projectRate, Significant, 6, kClamp, 0.0, 999999.0, 0.0));
    m_projectRateCtrl->SetBackgroundColour(kInputColour);
    grid->Add(m_projectRateCtrl, wxGBPosition(2, 2), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_projectRateCurrency = new wxStaticText(parent, labelId, "XXX");
    grid->Add(m_projectRateCurrency, wxGBPosition(2, 3), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_setRateButton = new wxButton(parent, ID_SET_RATE, Tr("Set rate"));
    m_setRateButton->Disable();
    grid->Add(m_setRateButton, wxGBPosition(2, 5), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
              3);

    m_copyRateButton->SetToolTip(Tr("Copy conversion rate to project"));
    m_setRateButton->SetToolTip(Tr("Set user-defined conversion rate for project"));
    m_updateRatesButton->SetToolTip(Tr("Update conversion rates"));
    m_currencyChoice->SetToolTip(Tr("Select currency"));
}

void IRXCostsPanel::AddCostProjection(wxPanel* parent, wxSizer* sizer, const std::string& system, int width)
{
    auto* boxSizer = new wxStaticBoxSizer(wxHORIZONTAL, parent, Tr("Cost projection"));
    m_costProjectionBox = boxSizer->GetStaticBox();
    sizer->Add(boxSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Two grids of three columns side by side: totals and rates on the left, yearly cost and
    // present value on the right.
    auto* grid1 = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(grid1, 0, wxALL, 3);
    boxSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* grid2 = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(grid2, 0, wxALL, 3);
    // The same small stretching gap goes either inside the box or behind it in the footer row; the
    // second case pushes the next box away.
    if (m_projectionSpacerInItsBox)
        boxSizer->Add(5, 5, 1);
    else
        sizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    // The label is handed back through the reference, so that the currency can be changed later
    // without rebuilding the cell.
    auto currencyCell = [&](wxSizer* grid, wxStaticText*& label) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        label = new wxStaticText(parent, ID_STATIC, "EUR");
        cell->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    };
    auto unitCell = [&](wxSizer* grid, wxStaticText*& label, const wxString& text) {
        label = new wxStaticText(parent, ID_STATIC, text);
        grid->Add(label, kUnitCell);
    };
    AddLabel(parent, grid1, "Total system cost");
    m_systemTotalCtrl = MakeField(parent, false, width, &m_systemTotal, Significant, 0, kFloorGrouping, 999999.0);
    grid1->Add(m_systemTotalCtrl, kFieldCell);
    currencyCell(grid1, m_systemTotalCurrency);
    AddLabel(parent, grid1, "Projected plant life");
    // The plant life is limited to 99; an entry of 120 is beyond that and is clamped.
    m_plantLifeCtrl = MakeField(parent, true, width, &m_plantLife, Significant, 6, kClamp, 99.0);
    grid1->Add(m_plantLifeCtrl, kFieldCell);
    unitCell(grid1, m_plantLifeUnit, wxString::FromUTF8(UnitSystemManager::GetUnit("a", system, true)));
    AddLabel(parent, grid1, "Interest rate");
    // Without MaxCheck the floor at 0 remains in force, but the 999999 passed below no longer
    // limits the rate.
    const int rateFlags = m_ratesWithoutMaximum ? (kClamp & ~Validator::MaxCheck) : kClamp;
    m_interestRateCtrl = MakeField(parent, true, width, &m_interestRate, Significant, 6, rateFlags, 999999.0);
    grid1->Add(m_interestRateCtrl, kFieldCell);
    // Not kept in a member, because "%" is the same in every unit system and UpdateUnits never has
    // to touch it.
    wxStaticText* percent = nullptr;
    unitCell(grid1, percent, "[%]");

    AddLabel(parent, grid2, "Annual operating cost");
    m_annualOpCostCtrl = MakeField(parent, false, width, &m_annualOpCost, Fixed, 0, kFloorGrouping, 999999.0);
    grid2->Add(m_annualOpCostCtrl, kFieldCell);
    currencyCell(grid2, m_annualOpCostCurrency);
    AddLabel(parent, grid2, "Operating cost escalation");
    m_escalationCtrl = MakeField(parent, true, width, &m_escalation, Significant, 6, rateFlags, 999999.0);
    grid2->Add(m_escalationCtrl, kFieldCell);
    unitCell(grid2, m_escalationUnit, wxString::FromUTF8(UnitSystemManager::GetUnit("%/a", system, true)));
    AddBoldLabel(parent, grid2, "Net present value");
    m_npvCtrl = MakeField(parent, false, width, &m_npv, Fixed, 0, kFloorGrouping, 999999.0);
    grid2->Add(m_npvCtrl, kFieldCell);
    currencyCell(grid2, m_npvCurrency);
}

void IRXCostsPanel::AddProdWaterCost(wxPanel* parent, wxSizer* sizer, const std::string& system, int width)
{
    auto* boxSizer = new wxStaticBoxSizer(wxHORIZONTAL, parent, Tr("Product water cost"));
    m_productWaterCostBox = boxSizer->GetStaticBox();
    sizer->Add(boxSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Made the same way as in UpdateUnits, where the text is replaced when the units change; the
    // two have to stay alike.
    const wxString volume = wxString::FromUTF8(UnitSystemManager::GetUnit("EUR/m3", system, false)).Mid(4) + "]";
    // Currency, slash and volume unit are three labels in one cell, so the currency and the units
    // can be updated independently of each other.
    auto row = [&](const char* text, VtTextCtrl*& field, double* variable, wxStaticText*& currency,
                   wxStaticText*& unit, bool bold = false) {
        wxStaticText* label = bold ? AddBoldLabel(parent, grid, text) : AddLabel(parent, grid, text);
        field = MakeField(parent, false, width, variable, Fixed, 3, kClamp, 999999.0);
        grid->Add(field, kFieldCell);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        currency = new wxStaticText(parent, ID_STATIC, "EUR");
        cell->Add(currency, 0, wxALIGN_CENTER_VERTICAL);
        cell->Add(new wxStaticText(parent, ID_STATIC, "/"), 0, wxALIGN_CENTER_VERTICAL);
        unit = new wxStaticText(parent, ID_STATIC, volume);
        cell->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
        return label;
    };
    row("Capital cost", m_capitalWaterCostCtrl, &m_capitalWaterCost, m_capitalWaterCostCurrency,
        m_capitalWaterCostUnit);
    row("Operating cost", m_operatingWaterCostCtrl, &m_operatingWaterCost, m_operatingWaterCostCurrency,
        m_operatingWaterCostUnit);
    row("Total water cost", m_totalWaterCostCtrl, &m_totalWaterCost, m_totalWaterCostCurrency, m_totalWaterCostUnit,
        true);
}

// Adds one item with its price as nine cells: name, volume and unit, then "Cost", price and unit,
// then three empty cells as a gap. The grid must have three columns, and the number of cells must
// stay a multiple of three. The fields and labels come back through the references.
void IRXCostsPanel::AddCostItemBlock(wxWindow* parent, wxSizer* grid, const wxString& name, int nameId, int costId,
                                     VtTextCtrl*& volumeField, double* volume, VtTextCtrl*& priceField, double* price,
                                     int width, const wxString& volumeUnit, const wxString& priceUnit,
                                     wxStaticText*& nameLabel, wxStaticText*& volumeUnitLabel,
                                     wxStaticText*& costLabel, wxStaticText*& priceUnitLabel, int volumeFlags,
                                     int volumeDecimals, bool firstSpacerIsName, bool rightAlignFields)
{
    const wxSizerFlags nameCell = wxSizerFlags(0)
                                      .Align(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL)
                                      .Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
    const wxSizerFlags fieldCell =
        rightAlignFields ? wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT).Border(wxLEFT | wxBOTTOM, 3)
                         : kFieldCell;
    // Not entered in m_translatedLabels here; a caller whose name is to follow the language does
    // that itself, as AddFieldsServWasteWater does.
    nameLabel = new wxStaticText(parent, nameId, Tr(name));
    grid->Add(nameLabel, nameCell);
    // The volume comes from the design, so it is read-only, while the price below is the user's
    // entry.
    volumeField = MakeField(parent, false, width, volume, Fixed, volumeDecimals, volumeFlags, 999999.0);
    grid->Add(volumeField, fieldCell);
    volumeUnitLabel = new wxStaticText(parent, ID_STATIC, volumeUnit);
    grid->Add(volumeUnitLabel, kUnitCell);
    costLabel = new wxStaticText(parent, costId, Tr("Cost"));
    grid->Add(costLabel, nameCell);
    priceField = MakeField(parent, true, width, price, Fixed, 2, kClampTrim, 999999.0);
    grid->Add(priceField, fieldCell);
    priceUnitLabel = new wxStaticText(parent, ID_STATIC, priceUnit);
    grid->Add(priceUnitLabel, kUnitCell);
    // Kept with its three labels, so that the price field can be given a name made from the texts
    // beside it.
    m_priceRows.push_back({priceField, nameLabel, costLabel, priceUnitLabel});
    // The gap's first cell is as large as one of the two labels, so the empty line does not widen
    // the column beyond what the block already needs.
    const wxSize first = (firstSpacerIsName ? nameLabel : costLabel)->GetBestSize();
    grid->Add(first.x, first.y, 0);
    grid->Add(priceField->GetSize().x, priceField->GetSize().y, 0);
    grid->Add(priceUnitLabel->GetBestSize().x, priceUnitLabel->GetBestSize().y, 0);
}

void IRXCostsPanel::AddTabCapCost(const std::string& system, int width)
{
    const wxString volumeUnit = wxString::FromUTF8(UnitSystemManager::GetUnit("l", system, true));
    const wxString priceUnit = PriceUnit("EUR/l");
    // The member is set before the fields are added, since addFieldsResins and AddInertBlock use
    // it as their parent window.
    auto* page = m_capitalCostPage =
        new wxPanel(m_notebook, ID_CAPITAL_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // The tab goes into the notebook empty and is filled there: the toolkit takes a page off the
    // notebook it was made in and puts it back as a page, and moving a page costs for every
    // control it holds (each is taken off the screen, styled and put back).
    gui_utils::KeepTheFocusOffAnEmptyPage(m_notebook, page);
    m_notebook->AddPage(page, Tr("Capital cost"), false);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 1, wxEXPAND | wxALL, 3);
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, page, Tr("Resins"));
    m_resinsBox = boxSizer->GetStaticBox();
    row->Add(boxSizer, 0, wxEXPAND | wxALL, 3);
    // Three columns, as AddCostItemBlock expects.
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(grid, 0, wxALL, 3);

    // Resins come first and the inert ones after them. The latter have fixed lines of their own
    // and do not use up any of the five resin rows.
    addFieldsResins(grid, width, priceUnit, volumeUnit);
    if (m_hasInertResin1)
        addFieldsQT61(grid, width, priceUnit, volumeUnit);
    if (m_hasInertResin2)
        addFieldsQT69(grid, width, priceUnit, volumeUnit);
    // The notebook gave its first tab the focus as it went in; the filled tab hands it on.
    gui_utils::HandOnTheFocusOfAFilledPage(page);
}

void IRXCostsPanel::addFieldsResins(wxSizer* grid, int width, const wxString& priceUnit, const wxString& volumeUnit)
{
    wxWindow* page = m_capitalCostPage;
    // The page has fields for five resin products; further distinct names get no block. Row i
    // shows line i of the cost details (in name order where the rows go by name).
    for (size_t i = 0; i < m_resinFilter.size() && i < 5; ++i) {
        wxStaticText *nameLabel = nullptr, *costLabel = nullptr;
        // Index i links the row with its fields, variables and unit labels. AddCapCostToTransfer
        // uses the same index for the cost details "resin1" to "resin5".
        AddCostItemBlock(page, grid, m_resinFilter[i].name, ID_STATIC, ID_RESIN_COST_LABEL, m_resinVolumeCtrl[i],
                         &m_resinVolume[i], m_resinPriceCtrl[i], &m_resinPrice[i], width, volumeUnit, priceUnit,
                         nameLabel, m_resinVolumeUnit[i], costLabel, m_resinPriceUnit[i], kClamp, 1, false, false);
        // The resin's name is a product name and is not listed for translation; the "Cost" label
        // is.
        m_costLabels.push_back(costLabel);
    }
}

void IRXCostsPanel::addFieldsQT61(wxSizer* grid, int width, wxString priceUnit, wxString volumeUnit)
{
    AddInertBlock(0, grid, width, priceUnit, volumeUnit);
}

void IRXCostsPanel::addFieldsQT69(wxSizer* grid, int width, wxString priceUnit, wxString volumeUnit)
{
    AddInertBlock(1, grid, width, priceUnit, volumeUnit);
}

// k is 0 or 1 and indexes the names, fields, variables and labels alike, so one value must stand
// for the same resin in all of them.
void IRXCostsPanel::AddInertBlock(int k, wxSizer* grid, int width, const wxString& priceUnit,
                                  const wxString& volumeUnit)
{
    static const char* const names[2] = {"QT61", "QT69"};
    wxStaticText* nameLabel = nullptr;
    // The cost label goes to m_inertCostLabel and not to m_costLabels, because Localize handles
    // the two groups separately.
    AddCostItemBlock(m_capitalCostPage, grid, names[k], ID_STATIC, ID_STATIC, m_inertVolumeCtrl[k], &m_inertVolume[k],
                     m_inertPriceCtrl[k], &m_inertPrice[k], width, volumeUnit, priceUnit, nameLabel,
                     m_inertVolumeUnit[k], m_inertCostLabel[k], m_inertPriceUnit[k], kClamp, 1, true, false);
}

// Fills the second tab with the regenerants, the conditioners if there are any, and the water box.
// The cost maps and their detail links have to be ready, since the panels build their rows while
// they are constructed.
void IRXCostsPanel::AddTabOpCost(const std::string& system, int width)
{
    const wxString priceUnit = PriceUnit("EUR/m3");
    // UpdateUnits makes the same choice between a yearly amount and a plain volume; both must be
    // changed together.
    const wxString volumeUnit =
        wxString::FromUTF8(UnitSystemManager::GetUnit(m_yearlyAmounts ? "m3/a" : "m3", system, true));
    m_operatingCostPage =
        new wxPanel(m_notebook, ID_OPERATING_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // Into the notebook before it is filled, as the capital cost's tab.
    m_notebook->AddPage(m_operatingCostPage, Tr("Operating cost"), false);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    m_operatingCostPage->SetSizer(pageSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 1, wxEXPAND | wxALL, 3);

    // Where the regenerants stand as the page's own rows, their fields are as wide as the page's.
    ChemicalRowsLayout regenerantRows = m_regenerantRowsLayout;
    // Works on a copy, so the measured width does not go into the page's own layout setting.
    if (regenerantRows.asCostPageRows)
        regenerantRows.fieldWidth = width;
    m_regenerantPanel = new IRXChemicalCostsPanel(m_regenerantCosts, m_regenerantBoxTitle, m_currency, 0, m_project,
                                                  m_operatingCostPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                                  wxEmptyString, regenerantRows);
    // Both calls need the finished fields and labels, which the panel's constructor has made.
    if (m_yearlyAmounts) {
        m_regenerantPanel->SetAmountUnit("t/a");
        m_regenerantPanel->SetYearlyAmountFormat();
    }
    row->Add(m_regenerantPanel, 0, wxEXPAND, 0);
    // The conditioners keep the panel's default layout and amount unit; the yearly setting above
    // applies to the regenerants alone.
    if (m_conditioning) {
        m_conditioning->panel = new IRXChemicalCostsPanel(m_conditioning->costs, "Conditioners", m_currency, 0,
                                                          m_project, m_operatingCostPage, wxID_ANY, wxDefaultPosition,
                                                          wxDefaultSize, 0, wxEmptyString);
        row->Add(m_conditioning->panel, 0, wxEXPAND, 0);
    }
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, m_operatingCostPage, Tr("Water"));
    m_waterBox = boxSizer->GetStaticBox();
    // The proportion of 1 gives the water box the width the chemical panels leave over.
    row->Add(boxSizer, 1, wxEXPAND | wxALL, 3);
    // Has to exist before AddFieldsServWasteWater, which adds its blocks to this member.
    m_waterGrid = new wxFlexGridSizer(0, 3, 0, 0);
    boxSizer->Add(m_waterGrid, 0, wxALL, 3);
    AddFieldsServWasteWater(width, priceUnit, volumeUnit);
    // A year's water of a large plant may lie beyond any fixed limit: shown as it is.
    if (m_yearlyAmounts)
        for (VtTextCtrl* field : {m_serviceWaterVolumeCtrl, m_wasteWaterVolumeCtrl})
            if (auto* validator = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr)
                validator->SetFlags(validator->GetFlags() & ~(Validator::MaxCheck | Validator::MaxCheckInclusive));
}

// Adds the two standard water blocks, then lets DoAddFieldsServWasteWater follow with the same
// width and units, so anything it adds comes after them.
void IRXCostsPanel::AddFieldsServWasteWater(int width, wxString priceUnit, wxString volumeUnit)
{
    AddWasteWaterOpCostParameter(m_serviceWaterNameLabel, "Supply and service water", m_serviceWaterVolumeCtrl, width,
                                 m_serviceWaterVolumeUnit, volumeUnit, m_serviceWaterCostLabel,
                                 m_serviceWaterPriceCtrl, m_serviceWaterPriceUnit, priceUnit);
    AddWasteWaterOpCostParameter(m_wasteWaterNameLabel, "Waste water", m_wasteWaterVolumeCtrl, width,
                                 m_wasteWaterVolumeUnit, volumeUnit, m_wasteWaterCostLabel, m_wasteWaterPriceCtrl,
                                 m_wasteWaterPriceUnit, priceUnit);
    // Registered here with the same source texts as above, because AddCostItemBlock does not list
    // its names for translation.
    m_translatedLabels.emplace_back(m_serviceWaterNameLabel, "Supply and service water");
    m_translatedLabels.emplace_back(m_wasteWaterNameLabel, "Waste water");
    DoAddFieldsServWasteWater(width, priceUnit, volumeUnit);
}

void IRXCostsPanel::AddWasteWaterOpCostParameter(wxStaticText*& nameLabel, const wxString& name,
                                                 VtTextCtrl*& volumeField, int width, wxStaticText*& volumeUnitLabel,
                                                 const wxString& volumeUnit, wxStaticText*& costLabel,
                                                 VtTextCtrl*& priceField, wxStaticText*& priceUnitLabel,
                                                 const wxString& priceUnit)
{
    // The volume and price variables of the two standard blocks are the page's; a derived page's
    // own blocks bind their fields themselves.
    double* volume = &volumeField == &m_serviceWaterVolumeCtrl ? &m_serviceWaterVolume
                     : &volumeField == &m_wasteWaterVolumeCtrl ? &m_wasteWaterVolume
                                                                : nullptr;
    // Compares the addresses of the pointer members, not the fields they point to: the fields are
    // only made below, but the reference already tells which member was passed.
    double* price = &priceField == &m_serviceWaterPriceCtrl ? &m_serviceWaterPrice
                    : &priceField == &m_wasteWaterPriceCtrl ? &m_wasteWaterPrice
                                                             : nullptr;
    // Here the fields are right-aligned and the gap takes its width from the "Cost" label, unlike
    // the blocks of the inert resins.
    AddCostItemBlock(m_operatingCostPage, m_waterGrid, name, ID_STATIC, ID_STATIC, volumeField, volume, priceField,
                     price, width, volumeUnit, priceUnit, nameLabel, volumeUnitLabel, costLabel, priceUnitLabel,
                     kClampTrim, 1, false, true);
    // Lets Localize translate the "Cost" label, including that of a block added by a derived page
    // through this method.
    m_costLabels.push_back(costLabel);
}
