/*
 * Builds the cost page of a reverse-osmosis project and keeps its fields, the project's cost
 * details and the calculated costs in step. On opening, a project that needs it gets defaults, the
 * design's figures are copied over, the controls are built and the costs calculated. AddField ties
 * a field to one detail; Commit carries typed values into the details, CalculateCost works on the
 * project, and TransferDetailsToWindow shows the outcome. Amounts pass through the currency rate
 * and the display units both ways, so both directions must use the same ones.
 */
#include "ROCostPages.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/CostDistributionPanel.h>
#include <vngui/CurrencyBox.h>
#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>
#include <vngui/VtDoubleSlider.h>
#include <vngui/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/Settings.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <stdexcept>

using namespace ropages;

namespace {

constexpr int kRestoreId = 14201;
constexpr int kNotebookId = 14204;

// Writes a detail the project may lack in older files; a missing one is left alone.
template <typename T>
void SetIfPresent(Project& project, const wxString& key, T value, int pass = -1)
{
    if (DetailData* d = project.FindDetail(key, pass, -1, -1, -1))
        d->SetValue(value);
}

// Also handed to the distribution panel as its source of defaults, so the signature has to suit
// that use as well.
double DefaultOf(const std::string& name)
{
    return SettingValue(name);
}

// A whole-number setting (counts).
long CountOf(const std::string& name)
{
    DetailData setting = Settings::GetSetting("RO", name, "-", "-", "-");
    return setting.GetLongValue();
}

// Runs parallel to CapitalItems(): CreateControls pairs label and item by index, so an entry
// added, removed or moved here needs the same change there.
const char* const kCapitalLabels[] = {"Cartridge filters",   "RO trains",       "Membrane elements",
                                      "High pressure pumps", "Piping and valves", "Post-treatment",
                                      "Cleaning system",     "Electrical equipment", "Instrumentation and controls",
                                      "Contingency"};
// Runs parallel to OperatingItems() in the same way, paired by index.
const char* const kOperatingLabels[] = {"Power",           "Cartridge replacement",    "Membrane replacement",
                                        "Pre-treatment chemicals", "Post-treatment chemicals", "Membrane cleaning",
                                        "Maintenance",     "Labour",                   "Water supply/disposal",
                                        "Contingency"};

} // namespace

const std::vector<const char*>& ROCostsPanel::CapitalItems()
{
    // The names are parts of detail keys, not display text: "pumps" leads to "cost/cc.pumps.cost"
    // and "cost/cc.pumps.fraction". A renamed item would no longer find its details.
    static const std::vector<const char*> items = {"cartridges", "rotrains", "membranes", "pumps",    "piping",
                                                   "posttreat",  "cleaning", "electric",  "controls", "contingency"};
    return items;
}

namespace {

// Default price per tonne of a pass's pH adjustment chemical.
double PassChemicalPrice(const wxString& chemical)
{
    const double hcl = SettingValue("price.init.hcl"), h2so4 = SettingValue("price.init.h2so4"),
                 naoh = SettingValue("price.init.naoh");
    if (chemical == "HCl")
        return hcl;
    if (chemical == "H2SO4")
        return h2so4;
    if (chemical == "NaOH")
        return naoh;
    // A pass without a chemical, or with one not listed above, is priced at 0.
    return 0.0;
}
} // namespace

const std::vector<const char*>& ROCostsPanel::OperatingItems()
{
    // Used to form the keys "cost/op.<item>.cost" and "cost/op.<item>.fraction". The costs of
    // "pretreat" and "posttreat" are shown a second time as the totals of the chemical pages.
    static const std::vector<const char*> items = {"power",     "cartridges", "membranes",   "pretreat", "posttreat",
                                                   "cleanings", "maintenance", "labor",      "water",    "contingency"};
    return items;
}

// The order of the calls matters. Defaults come first because CopyFromDesign reads the reference
// type they set; the controls must exist before the distribution is loaded and the currency shown;
// and the costs are calculated before the fields are filled, so that the page opens with current
// results.
ROCostsPanel::ROCostsPanel(ROProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_notification(this, kProjectWindowId)
{
    // Only ever raises the status; a project that is further along keeps its own. Commit can take
    // it back to 5.
    if (m_project->GetStatus() < 5)
        m_project->SetStatus(5);
    CurrencyBox::PrepareProject(*m_project);
    // Asked once and remembered, because the distribution panel needs the same answer later, when
    // its controls exist.
    const bool initialise = m_project->NeedsInitialization();
    if (initialise)
        InitializeFromDesign();
    // Runs on every opening, not only the first, so vessel counts and power follow a design
    // changed in the meantime while typed prices and parameters stay as they are.
    CopyFromDesign();
    UpdatePassChemicals();
    UpdatePostTreatmentDosings();
    CreateControls();
    m_distribution->Load(initialise);
    m_project->CalculateCost();
    m_currencyBox->ShowProjectCurrency();
    TransferDetailsToWindow();
    ReportMessages(this, *m_project, RO_GROUP_DESIGN);
}

// Goes through all fields although only input fields were bound; for a result field Unbind finds
// no handler and does nothing.
ROCostsPanel::~ROCostsPanel()
{
    // A field losing the focus while the page goes away commits itself; by then this page's
    // members are gone, so its fields must no longer reach it.
    for (Field& f : m_fields)
        if (f.field)
            f.field->Unbind(wxEVT_TEXT_ENTER, &ROCostsPanel::OnTextEnter, this);
}

// Read from the project on each call rather than kept, so a transfer after a change of currency
// uses the new rate.
double ROCostsPanel::Rate() const
{
    return CurrencyBox::ProjectRate(*m_project);
}

// Fills the cost details of a project that has none of its own yet. The capacity has to be stored
// before SetDefaults, which derives the number of operators from it.
void ROCostsPanel::InitializeFromDesign()
{
    ROProject& p = *m_project;
    // A new project starts in its currency at the list rate (1 where that is 0).
    CurrencyBox::ResetProjectRate(p);
    const double feed = PassDetail(p, "pass/flow.feed", 1).GetDoubleValue();
    const double product = PassDetail(p, "pass/flow.total", 1).GetDoubleValue();
    // Hourly flow to daily capacity: a product flow of 10 m3/h is stored as 240 m3/d. With a feed
    // of 20 m3/h the recovery below becomes 50 %.
    PassDetail(p, "cost/system.capacity").SetValue(24.0 * product);
    // Without feed the recovery is not defined; 0 is stored rather than a value no field can show.
    PassDetail(p, "cost/system.recovery").SetValue(feed > 0.0 ? 100.0 * product / feed : 0.0);
    PassDetail(p, "cost/train.count").SetValue(CountOf("train.count.init"));
    SetDefaults();
    SetPostTreatmentDefaults();
    SetPreTreatmentDefaults();
    // The further chemical has no default: its name is emptied and its price and dosing are set to
    // 0.
    SetIfPresent(p, "cost/pre.chemical.extra", wxString());
    SetIfPresent(p, "cost/pre.price.extra", 0.0);
    SetIfPresent(p, "cost/pre.dosing.extra", 0.0);
}

// Chooses the seawater or brackish reference system from the water type of pass 1 and stores its
// type, capacity and specific cost. The stored type later picks the settings suffix in SetDefaults
// and CopyFromDesign.
void ROCostsPanel::SetReferenceSystemDefaults()
{
    ROProject& p = *m_project;
    const bool sea = PassDetail(p, "pass/water.type", 1).GetStringValue().StartsWith("WT_SEA");
    const std::string suffix = sea ? ".sw" : ".bw";
    PassDetail(p, "cost/ref.type").SetValue(wxString(sea ? "SEAWATER" : "BRACKISH"));
    PassDetail(p, "cost/ref.capacity").SetValue(DefaultOf("ref.system.capacity.init" + suffix));
    double cost = DefaultOf("ref.system.cost.init" + suffix);
    if (PassDetail(p, "arrangement/pass.count").GetLongValue() > 1) {
        // The second pass adds a share of the brackish reference cost, weighted by its feed per
        // permeate of pass 1; without permeate or recovery it adds nothing (no infinite cost).
        const double p1 = PassDetail(p, "pass/flow.perm", 1).GetDoubleValue();
        const double p2 = PassDetail(p, "pass/flow.perm", 2).GetDoubleValue();
        const double r2 = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        // p2 / r2 is the feed of pass 2. With 100 m3/h of permeate from pass 1, 80 from pass 2 and
        // a recovery of 80 %, the ratio is 80 / (0.8 * 100) = 1, so 24.2 % of the brackish cost is
        // added.
        const double add = r2 > 0.0 && p1 > 0.0 ? 0.242 * DefaultOf("ref.system.cost.init.bw") * p2 / (r2 * p1) : 0.0;
        // Rounding up to a whole amount applies only with more than one pass; a single pass keeps
        // the setting's exact cost.
        cost = std::ceil(cost + add);
    }
    PassDetail(p, "cost/ref.cost").SetValue(cost);
}

// Resets the reference system, the projection and the operating parameters, both for a new project
// and for the restore button. It overwrites whatever was typed there but leaves chemical prices,
// dosings and the distribution's shares alone.
void ROCostsPanel::SetDefaults()
{
    ROProject& p = *m_project;
    // Has to come first: the suffix for the vessel and element prices is read from the type stored
    // here.
    SetReferenceSystemDefaults();
    PassDetail(p, "cost/cost.plant.life").SetValue(DefaultOf("plant.life.init"));
    PassDetail(p, "cost/cost.interest.rate").SetValue(DefaultOf("interest.rate.init"));
    PassDetail(p, "cost/cost.oper.escalation").SetValue(DefaultOf("oper.escalation.init"));
    const std::string suffix = PassDetail(p, "cost/ref.type").GetStringValue() == "SEAWATER" ? ".sw" : ".bw";
    // For "vessel8" in a brackish plant, the setting "cost.vessel8.init.bw" goes into
    // "cost/cc.vessel8.cost".
    for (const char* item : {"vessel4", "vessel8", "element4", "element8"})
        PassDetail(p, wxString("cost/cc.") + item + ".cost").SetValue(DefaultOf(std::string("cost.") + item + ".init" + suffix));
    PassDetail(p, "cost/op.cleaning.count").SetValue(CountOf("cleaning.count.init"));
    const double capacity = PassDetail(p, "cost/system.capacity").GetDoubleValue();
    // The cast cuts off the fraction, so adding 1.5 means one operator plus the capacity share
    // rounded to the nearest whole number. A plant of 8000 m3/d gives 2.8 + 1.5 = 4.3, hence 4;
    // one of 1000 m3/d gives 1.85, hence 1, unless the setting asks for more.
    const long operators = std::max(static_cast<long>(capacity * 0.00035 + 1.5),
                                    CountOf("operator.count.init"));
    PassDetail(p, "cost/op.operator.count").SetValue(operators);
    PassDetail(p, "cost/op.membrane.life.time").SetValue(DefaultOf("membrane.lifetime.init"));
    PassDetail(p, "cost/op.cleaning.cost").SetValue(DefaultOf("cleaning.cost.init"));
    PassDetail(p, "cost/op.operator.cost").SetValue(DefaultOf("operator.cost.init"));
    PassDetail(p, "cost/op.power.rate").SetValue(DefaultOf("power.rate.init"));
    PassDetail(p, "cost/op.plant.load.factor").SetValue(DefaultOf("plant.load.factor.init"));
    PassDetail(p, "cost/op.water.cost").SetValue(0.0);
    PassDetail(p, "cost/cost.supply.oper").SetValue(0.1);
    PassDetail(p, "cost/cost.waste.oper").SetValue(0.1);
}

// The pH adjustment chemical of each pass as the design chose it; a changed chemical brings its
// default price, an unchanged one keeps the price the user typed.
void ROCostsPanel::UpdatePassChemicals()
{
    // The last argument is what sets this call apart from the one in SetPreTreatmentDefaults: true
    // here, for an update that respects typed prices, and false there, for a reset.
    pre_treatment_cost::TakePassChemicals(*m_project->GetProjectData(), PassChemicalPrice, true);
}

// What the post-treatment steps add, chemical by chemical (mg/l as the steps hold it).
void ROCostsPanel::UpdatePostTreatmentDosings()
{
    // Without project data there are no steps to read, and the stored dosings stay as they are.
    if (ROProjectData* data = m_project->GetProjectData())
        post_treatment_cost::StoreDosings(*data);
}

// Serves a new project and the restore button of the pre-treatment page. The further chemical is
// not touched here, so restoring keeps its name, price and dosing; only InitializeFromDesign
// clears them.
void ROCostsPanel::SetPreTreatmentDefaults()
{
    ROProject& p = *m_project;
    pre_treatment_cost::TakePassChemicals(*p.GetProjectData(), PassChemicalPrice, false);
    PassDetail(p, "cost/pre.dosing.inhibitor").SetValue(DefaultOf("dosing.init.inhibitor"));
    PassDetail(p, "cost/pre.dosing.biocide").SetValue(DefaultOf("dosing.init.biocide"));
    PassDetail(p, "cost/pre.price.inhibitor").SetValue(DefaultOf("price.init.inhibitor"));
    PassDetail(p, "cost/pre.price.biocide").SetValue(DefaultOf("price.init.biocide"));
}

void ROCostsPanel::SetPostTreatmentDefaults()
{
    // CreateChemicalPages builds its rows from the same list and the same keys, so each chemical
    // in it needs a setting "price.init.<key>" and a detail "cost/post.price.<key>".
    for (const auto& [key, label] : post_treatment_cost::Chemicals())
        PassDetail(*m_project, wxString("cost/post.price.") + key).SetValue(DefaultOf(std::string("price.init.") + key));
}

// Takes over what the design decides: the vessels and elements to be priced and the specific
// power. It relies on the reference type being stored already, because that selects the share of
// auxiliary power.
void ROCostsPanel::CopyFromDesign()
{
    ROProject& p = *m_project;
    // Vessels and elements of the design, counted by element diameter (8 and 4 inch).
    long v = 0, e = 0, v8 = 0, e8 = 0, v4 = 0, e4 = 0;
    // The clamps keep the loops within two passes and four stages whatever number is stored; a
    // negative count simply gives no turns.
    const long passes = std::clamp(PassDetail(p, "arrangement/pass.count").GetLongValue(), 0L, 2L);
    for (int pass = 1; pass <= passes; ++pass) {
        const long stages = std::clamp(PassDetail(p, "pass/stage.count", pass).GetLongValue(), 0L, 4L);
        for (int stage = 1; stage <= stages; ++stage) {
            DetailData* vessels = p.FindDetail("stage/vessel.count", pass, stage, -1, -1);
            DetailData* elements = p.FindDetail("stage/element.count", pass, stage, -1, -1);
            DetailData* type = p.FindDetail("stage/element.type", pass, stage, -1, -1);
            // A stage that lacks one of the three details is left out entirely, so vessels and
            // elements never get out of step.
            if (!vessels || !elements || !type)
                continue;
            const long n = vessels->GetLongValue();
            // The element count is per vessel: 10 vessels with 6 elements each add 10 to the
            // vessels and 60 to the elements.
            const long m = n * elements->GetLongValue();
            v += n;
            e += m;
            const double diameter = MasterDatabase::GetMembraneDiameter("RO", type->GetStringValue().utf8_string());
            // The comparison is exact. A membrane of another diameter still counts in the totals v
            // and e, but in neither of the two priced sizes.
            if (diameter == 201) {
                v8 += n;
                e8 += m;
            } else if (diameter == 101) {
                v4 += n;
                e4 += m;
            }
        }
    }
    PassDetail(p, "cost/cc.vessel8.count").SetValue(v8);
    PassDetail(p, "cost/cc.vessel4.count").SetValue(v4);
    PassDetail(p, "cost/cc.element8.count").SetValue(e8);
    PassDetail(p, "cost/cc.element4.count").SetValue(e4);
    // The totals go through SetIfPresent because a project may lack these two details; the four
    // counts by size are expected to exist.
    SetIfPresent(p, "cost/cc.vessel.count", v);
    SetIfPresent(p, "cost/cc.element.count", e);
    // The power of the design, with the auxiliary equipment as a share of it.
    const std::string suffix = PassDetail(p, "cost/ref.type").GetStringValue() == "SEAWATER" ? ".sw" : ".bw";
    const double specific = PassDetail(p, "project/power.consumpt").GetDoubleValue();
    PassDetail(p, "cost/op.power.consumpt.pumps").SetValue(specific);
    // The factor is a percentage: 3 kWh/m3 for the pumps and a factor of 10 give 0.3 kWh/m3 for
    // the auxiliary equipment.
    PassDetail(p, "cost/op.power.consumpt.aux").SetValue(specific * DefaultOf("power.aux.factor" + suffix) / 100.0);
}

wxFlexGridSizer* ROCostsPanel::Box(wxWindow* parent, wxSizer* sizer, const char* title, int columns)
{
    auto* box = new wxStaticBox(parent, wxID_ANY, Tr(title));
    // Kept together with the untranslated title, so that Localize can translate it afresh when the
    // language changes. Text that is not entered in m_texts keeps the language it was created in.
    m_texts.emplace_back(box, title);
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    sizer->Add(boxSizer, 0, wxALL | wxEXPAND, 3);
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    boxSizer->Add(grid, 0, wxALL, 3);
    return grid;
}

void ROCostsPanel::AddLabel(wxWindow* parent, wxSizer* grid, const char* text)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, Tr(text));
    m_texts.emplace_back(label, text);
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
}

wxString ROCostsPanel::MoneyUnit(const char* unit) const
{
    // Money per volume follows the unit system like the bindings do (EUR/m3 becomes a price per
    // US volume); a unit the tables do not know is shown as stored.
    wxString text = unit && std::string(unit) == "%" ? wxString("[%]") : UnitLabel(*m_project, unit);
    const wxString code = PassDetail(*m_project, "cost/currency").GetStringValue();
    // Stored units name EUR as a placeholder for the project's currency: with USD chosen, a label
    // containing "EUR/m3" reads "USD/m3". Without a currency code EUR stays.
    text.Replace("EUR", code.empty() ? wxString("EUR") : code);
    return text;
}

// Adds a field and its unit text to the grid, two cells, or three with a label. A null label
// continues a row that has begun. The unit is "*" for the detail's own unit, null for none, or a
// fixed unit. With count set the value is a whole number, the decimals are ignored and the limits
// are cut to long.
ROCostsPanel::Field& ROCostsPanel::AddField(wxWindow* parent, wxFlexGridSizer* grid, const char* label,
                                            const char* key, const char* unit, bool input, int decimals, bool count,
                                            double minimum, double maximum, int flags)
{
    if (label)
        AddLabel(parent, grid, label);
    // The validator and the transfer below keep pointers to this element's count or value, so
    // m_fields must not move its elements when later fields are added.
    Field& f = m_fields.emplace_back();
    f.key = key;
    DetailData& detail = PassDetail(*m_project, key);
    const wxString detailUnit = detail.GetUnit();
    f.unit = unit;
    const int width = TextWidth(parent, "1234567890.00");
    f.field = input ? InputField(parent, wxID_ANY, width) : ResultField(parent, wxID_ANY, width);
    f.field->SetName(key);
    grid->Add(f.field, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 3);
    wxString unitText;
    // The detail's own unit is needed for prices, whose unit differs from field to field;
    // UpdateUnits looks it up again the same way.
    if (unit && std::string(unit) == "*")
        unitText = detailUnit.empty() ? wxString() : MoneyUnit(detailUnit.utf8_str());
    else if (unit)
        unitText = MoneyUnit(unit);
    f.unitText = new wxStaticText(parent, wxID_STATIC, unitText);
    grid->Add(f.unitText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
    if (count) {
        f.field->SetValidator(IntegerValidator(&f.count, Fixed, flags | 1, static_cast<long>(minimum),
                                               static_cast<long>(maximum), 0));
        m_transfers.push_back(std::make_unique<TransferDetail>(input ? 3 : 0, &f.count, f.field, &detail));
    } else {
        f.field->SetValidator(DoubleValidator(&f.value, Fixed, decimals, flags | 1, minimum, maximum, 0.0));
        m_transfers.push_back(std::make_unique<TransferDetail>(input ? 3 : 0, &f.value, f.field, &detail));
    }
    // Result fields get no handler, since there is nothing in them to commit.
    if (input)
        f.field->Bind(wxEVT_TEXT_ENTER, &ROCostsPanel::OnTextEnter, this);
    return f;
}

// Builds the whole page once, from the constructor. Notebook pages and their entries in m_texts
// must be added in the same order, because Localize finds a tab by counting the entries without a
// window.
void ROCostsPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    scrolled->SetScrollbars(1, 1, 0, 0);
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 3);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    wxWindow* inner = scrolled;
    constexpr int kClamp = 16; // a value beyond a checked limit is replaced by the limit

    m_includeInReport = new wxCheckBox(inner, ID_INCLUDE_IN_REPORT, Tr("Include in report"));
    m_texts.emplace_back(m_includeInReport, "Include in report");
    wxFont bold = m_includeInReport->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_includeInReport->SetFont(bold);
    m_includeInReport->SetValue(PassDetail(*m_project, "cost/used").GetBoolValue());
    scrolledSizer->Add(m_includeInReport, 0, wxALL, 6);

    // Two boxes to a row: the page fits beside the project tree of a 1280 pixel wide window.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    scrolledSizer->Add(top, 0, wxALL, 3);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    scrolledSizer->Add(second, 0, wxALL, 3);
    wxFlexGridSizer* design = Box(inner, top, "Designed system");
    AddField(inner, design, "System capacity", "cost/system.capacity", "m3/d", false, 1);
    AddField(inner, design, "System recovery", "cost/system.recovery", "%", false, 1);
    AddField(inner, design, "Number of trains", "cost/train.count", nullptr, true, 0, true, 1, 999, kClamp);

    wxFlexGridSizer* reference = Box(inner, top, "Reference system cost");
    AddLabel(inner, reference, "Application");
    m_application = new wxStaticText(inner, wxID_STATIC, wxEmptyString);
    reference->Add(m_application, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 3);
    // Fills the unit cell of this row; without it the next label would slip into the third column.
    reference->AddSpacer(1);
    AddField(inner, reference, "Reference capacity", "cost/ref.capacity", "m3/d", true, 1, false, 0.1, 1e12, kClamp);
    AddField(inner, reference, "Specific cost", "cost/ref.cost", "*", true, 2, false, 0.0, 1e15, kClamp);

    // The box works through three callbacks: one marks and announces a change, one commits the
    // page's fields, and one recalculates and then renews units and values, as every amount
    // depends on the currency.
    m_currencyBox = new CurrencyBox(*m_project, inner,
                                    {[this] { ChangeNotification(); }, [this] { Commit(); },
                                     [this] {
                                         m_project->CalculateCost();
                                         UpdateUnits(true);
                                     }});
    second->Add(m_currencyBox, 0, wxALL | wxEXPAND, 3);

    // Created here as the parent of the pages that follow, but placed in the sizer only after the
    // projection box, so it appears below that box.
    m_notebook = new wxNotebook(inner, kNotebookId);

    // Capital cost: the priced vessels and elements of the design and the cost per item.
    auto* capital = new wxPanel(m_notebook, wxID_ANY);
    auto* capitalSizer = new wxBoxSizer(wxVERTICAL);
    capital->SetSizer(capitalSizer);
    // Six columns: label, count and its unit cell, price and its unit, and the spacer that ends
    // the row.
    wxFlexGridSizer* parts = Box(capital, capitalSizer, "Vessels and elements", 6);
    const std::pair<const char*, const char*> counted[] = {{"Pressure vessels 8\"", "vessel8"},
                                                           {"Pressure vessels 4\"", "vessel4"},
                                                           {"Membrane elements 8\"", "element8"},
                                                           {"Membrane elements 4\"", "element4"}};
    for (const auto& [label, item] : counted) {
        static std::vector<std::string> keys;
        keys.push_back(std::string("cost/cc.") + item + ".count");
        const char* countKey = keys.back().c_str();
        keys.push_back(std::string("cost/cc.") + item + ".cost");
        const char* costKey = keys.back().c_str();
        AddField(capital, parts, label, countKey, nullptr, false, 0, true, 0, 999999);
        AddField(capital, parts, nullptr, costKey, "*", true, 2, false, 0.0, 1e12, kClamp);
        parts->AddSpacer(1);
    }
    // Five columns: label, cost and unit, share and unit.
    wxFlexGridSizer* items = Box(capital, capitalSizer, "Capital cost", 5);
    for (std::size_t i = 0; i < CapitalItems().size(); ++i) {
        static std::vector<std::string> keys;
        keys.push_back(std::string("cost/cc.") + CapitalItems()[i] + ".cost");
        const char* costKey = keys.back().c_str();
        keys.push_back(std::string("cost/cc.") + CapitalItems()[i] + ".fraction");
        const char* fractionKey = keys.back().c_str();
        // Results take a lower limit of -1e15 so that a negative figure is still within the
        // field's range.
        AddField(capital, items, kCapitalLabels[i], costKey, "*", false, 0, false, -1e15);
        AddField(capital, items, nullptr, fractionKey, "%", false, 1, false, -1e15);
    }
    AddField(capital, items, "Total capital cost", "cost/cost.system.total", "*", false, 0, false, -1e15);
    m_notebook->AddPage(capital, Tr("Capital cost"), true);
    // An entry without a window stands for a tab title.
    m_texts.emplace_back(nullptr, "Capital cost");

    // Operating cost per m3 of product water.
    auto* operating = new wxPanel(m_notebook, wxID_ANY);
    auto* operatingSizer = new wxBoxSizer(wxVERTICAL);
    operating->SetSizer(operatingSizer);
    wxFlexGridSizer* params = Box(operating, operatingSizer, "Cost parameters");
    AddField(operating, params, "Membrane life time", "cost/op.membrane.life.time", "a", true, 1, false, 0.0, 1e6, kClamp);
    AddField(operating, params, "Cleanings per year", "cost/op.cleaning.count", nullptr, true, 0, true, 0, 999, kClamp);
    AddField(operating, params, "Cost per cleaning and vessel", "cost/op.cleaning.cost", "*", true, 2, false, 0.0, 1e12, kClamp);
    AddField(operating, params, "Plant operators", "cost/op.operator.count", nullptr, true, 0, true, 0, 999, kClamp);
    AddField(operating, params, "Annual salary", "cost/op.operator.cost", "*", true, 2, false, 0.0, 1e12, kClamp);
    AddField(operating, params, "Power consumption, pumps", "cost/op.power.consumpt.pumps", "kWh/m3", false, 3);
    AddField(operating, params, "Power consumption, auxiliary", "cost/op.power.consumpt.aux", "kWh/m3", false, 3);
    AddField(operating, params, "Power rate", "cost/op.power.rate", "*", true, 4, false, 0.0, 1e6, kClamp);
    AddField(operating, params, "Plant load factor", "cost/op.plant.load.factor", "%", true, 1, false, 50.0, 100.0,
             kClamp | 4);
    AddField(operating, params, "Water supply", "cost/cost.supply.oper", "*", true, 2, false, 0.0, 1e6);
    AddField(operating, params, "Waste water disposal", "cost/cost.waste.oper", "*", true, 2, false, 0.0, 1e6);
    auto* restore = new wxButton(operating, kRestoreId, Tr("Restore default values"));
    m_texts.emplace_back(restore, "Restore default values");
    params->Add(restore, 0, wxALL, 3);
    wxFlexGridSizer* opItems = Box(operating, operatingSizer, "Operating cost", 5);
    for (std::size_t i = 0; i < OperatingItems().size(); ++i) {
        static std::vector<std::string> keys;
        keys.push_back(std::string("cost/op.") + OperatingItems()[i] + ".cost");
        const char* costKey = keys.back().c_str();
        keys.push_back(std::string("cost/op.") + OperatingItems()[i] + ".fraction");
        const char* fractionKey = keys.back().c_str();
        AddField(operating, opItems, kOperatingLabels[i], costKey, "*", false, 4, false, -1e15);
        AddField(operating, opItems, nullptr, fractionKey, "%", false, 1, false, -1e15);
    }
    // Shows the same detail as "Operating" in the product water box, so both fields agree after
    // each transfer.
    AddField(operating, opItems, "Total operating cost", "cost/cost.product.oper", "*", false, 4, false, -1e15);
    m_notebook->AddPage(operating, Tr("Operating cost"), false);
    m_texts.emplace_back(nullptr, "Operating cost");
    // Called at this point so that the two chemical tabs come between the operating cost and the
    // distribution.
    CreateChemicalPages();
    // The distribution's shares reach the project with "Apply distribution"; the costs follow.
    m_distribution = new CostDistributionPanel(*m_project, m_notebook, ID_DIST_PAGE, DefaultOf, [this] {
        m_project->SetChanged(true);
        NotifyChange(m_notification);
        m_project->CalculateCost();
        UpdateUnits(true);
    });
    m_notebook->AddPage(m_distribution, Tr("Capital cost distribution"), false);
    m_texts.emplace_back(nullptr, "Capital cost distribution");

    // Cost projection and the cost of product water.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    scrolledSizer->Add(bottom, 0, wxALL, 3);
    scrolledSizer->Add(m_notebook, 0, wxALL, 3);
    wxFlexGridSizer* projection = Box(inner, bottom, "Cost projection");
    AddField(inner, projection, "Plant life", "cost/cost.plant.life", "a", true, 1, false, 1.0, 100.0, kClamp | 4);
    AddField(inner, projection, "Interest rate", "cost/cost.interest.rate", "%", true, 2, false, 0.0, 100.0, kClamp | 4);
    AddField(inner, projection, "Operating cost escalation", "cost/cost.oper.escalation", "%", true, 2, false, 0.0,
             100.0, kClamp | 4);
    AddField(inner, projection, "Annual operating cost", "cost/cost.oper.annual", "*", false, 0, false, -1e15);
    AddField(inner, projection, "Net present value", "cost/cost.npv", "*", false, 0, false, -1e15);
    wxFlexGridSizer* water = Box(inner, second, "Product water cost");
    AddField(inner, water, "Capital", "cost/cost.product.capital", "*", false, 4, false, -1e15);
    AddField(inner, water, "Operating", "cost/cost.product.oper", "*", false, 4, false, -1e15);
    AddField(inner, water, "Total water cost", "cost/cost.product.total", "*", false, 4, false, -1e15);

    wxStatusBar* status = StatusBarOf(this);
    // SetValidator gives the field a copy of its own, so the status bar has to be set on the
    // validator fetched back from the field. Without a status bar this step is skipped.
    for (Field& f : m_fields)
        if (auto* v = dynamic_cast<Validator*>(f.field->GetValidator()); v && status)
            v->SetStatusBar(status);
    m_currencyBox->SetStatusBar(status);
    m_includeInReport->Bind(wxEVT_CHECKBOX, &ROCostsPanel::OnIncludeInReport, this);
    // Bound on the panel rather than on the buttons: a click travels up from the notebook page
    // through the parent windows.
    Bind(wxEVT_BUTTON, &ROCostsPanel::OnRestoreClick, this, kRestoreId);
    Bind(wxEVT_BUTTON, &ROCostsPanel::OnRestoreChemicalsClick, this, ID_RESTORE_PRE);
    Bind(wxEVT_BUTTON, &ROCostsPanel::OnRestoreChemicalsClick, this, ID_RESTORE_POST);
    // The scrollable area is measured last, when all boxes and tabs are in place.
    scrolled->FitInside();
}

// Fills the page from the project's details without committing anything, so a number typed but not
// yet committed is replaced by the stored one.
void ROCostsPanel::TransferDetailsToWindow()
{
    ROProject& p = *m_project;
    for (int pass = 0; pass < 2; ++pass)
        if (m_passChemical[pass])
            m_passChemical[pass]->ChangeValue(
                PassDetail(p, wxString::Format("cost/pre.chemical.pass%d", pass + 1)).GetStringValue());
    // A name being typed is left alone until Commit has stored it and cleared the modified flag.
    // ChangeValue sets the text without raising a text event.
    if (m_extraName && !m_extraName->IsModified())
        m_extraName->ChangeValue(PassDetail(p, "cost/pre.chemical.extra").GetStringValue());
    m_application->SetLabel(Tr(PassDetail(p, "cost/ref.type").GetStringValue() == "SEAWATER" ? "Seawater"
                                                                                              : "Brackish water"));
    // First the details go into the fields' own variables, converted to display units and
    // currency, then the validators write these variables into the controls. In the other order
    // the controls would show the previous values.
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), Rate());
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

// Renews the unit texts after a change of currency or unit system. Pass true to refill the values
// too; a new unit beside a number in the old one would be misleading.
void ROCostsPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (Field& f : m_fields) {
        // A field created without a unit keeps its empty text.
        if (!f.unit)
            continue;
        if (std::string(f.unit) == "*") {
            const wxString unit = PassDetail(*m_project, f.key).GetUnit();
            f.unitText->SetLabel(unit.empty() ? wxString() : MoneyUnit(unit.utf8_str()));
        } else {
            f.unitText->SetLabel(MoneyUnit(f.unit));
        }
    }
    if (transfer)
        TransferDetailsToWindow();
    // New unit texts can be wider or narrower than the old ones, so the page is laid out again.
    Layout();
}

void ROCostsPanel::Localize()
{
    FreezeShown freeze(this);
    // Counts the tabs: each entry without a window takes the next page index, which works only
    // while m_texts lists the titles in page order.
    int page = 0;
    for (auto& [window, text] : m_texts) {
        if (window)
            window->SetLabel(Tr(text));
        else
            m_notebook->SetPageText(page++, Tr(text));
    }
    m_currencyBox->Localize();
    m_distribution->Localize();
    // The application text is translated during the transfer and is not part of m_texts, so the
    // page has to be refilled as well.
    TransferDetailsToWindow();
    Layout();
}

// Recalculates and refills in any case, but announces a change only when the caller says there was
// one: OnTextEnter passes the result of Commit, the restore buttons pass true.
void ROCostsPanel::Recalculate(bool changed)
{
    m_project->CalculateCost();
    UpdateUnits(true);
    // A field that loses the focus commits itself, also right after saving: only a real change
    // may mark the project modified again.
    if (changed)
        NotifyChange(m_notification);
}

// Brings typed values into the project and returns whether anything changed. It does not
// recalculate; that is left to the caller.
bool ROCostsPanel::Commit()
{
    // The reverse of the way out: the validators read the controls into the fields' variables, and
    // only then are these compared with and stored in the details, with the same units and rate as
    // shown.
    TransferDataFromWindow();
    bool reported = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), reported,
                                                            Rate());
    bool named = false;
    // The chemical's name is text and has no entry in m_transfers, so it is compared and stored by
    // hand.
    if (m_extraName) {
        DetailData& extra = PassDetail(*m_project, "cost/pre.chemical.extra");
        named = extra.GetStringValue() != m_extraName->GetValue();
        if (named)
            extra.SetValue(m_extraName->GetValue());
        // Clears the modified flag, which allows TransferDetailsToWindow to refill the name again.
        m_extraName->DiscardEdits();
    }
    m_project->SetChanged(changed || named);
    // Only a status beyond 5 is taken back; a lower one is never raised here.
    if (reported && m_project->GetStatus() > 5)
        m_project->SetStatus(5);
    return changed || named;
}

void ROCostsPanel::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROCostsPanel::OnTextEnter", [&] {
        // Checked before the commit: text that is not a number is reported, the stored values
        // return to the page, and neither the project nor the costs change.
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        Recalculate(Commit());
    });
}

// The button sits among the operating parameters, but SetDefaults also resets the reference
// system, the vessel and element prices and the projection. Nothing is committed first, so typed
// values still pending are dropped when the page is refilled.
void ROCostsPanel::OnRestoreClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROCostsPanel::OnRestoreClick", [&] {
        SetDefaults();
        m_project->SetChanged(true);
        Recalculate(true);
    });
}

// For changes that leave the calculated figures as they are; it marks and announces the change
// without recalculating.
void ROCostsPanel::ChangeNotification()
{
    m_project->SetChanged(true);
    NotifyChange(m_notification);
}

void ROCostsPanel::OnIncludeInReport(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROCostsPanel::OnIncludeInReport", [&] {
        PassDetail(*m_project, "cost/used").SetValue(event.IsChecked());
        ChangeNotification();
    });
}

// ---- Chemical cost pages ------------------------------------------------------------------------

void ROCostsPanel::CreateChemicalPages()
{
    constexpr int kClampTrim = 16 | 32;
    // Pre-treatment first, then post-treatment; this fixes the order of the tabs and of their
    // titles in m_texts.
    for (const bool pre : {true, false}) {
        auto* page = new wxPanel(m_notebook, pre ? ID_PRE_PAGE : ID_POST_PAGE, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(pageSizer);
        // Per row: chemical, dosing, price per mass, cost per volume of product water.
        wxFlexGridSizer* grid = Box(page, pageSizer, "Chemical cost", 7);
        // Adds the six cells after the name, so the caller must have put the name into the grid
        // just before.
        auto row = [&](const wxString& suffix, bool dosingInput) {
            const wxString stem = pre ? "cost/pre." : "cost/post.";
            // The key pointers must stay valid after this function returns and while more keys are
            // added. Being static covers the first; a deque covers the second, as growing at the
            // end leaves its existing strings in place.
            static std::deque<std::string> keys;
            auto key = [&](const char* what) {
                // For the inhibitor this gives "cost/pre.dosing.inhibitor",
                // "cost/pre.price.inhibitor" and "cost/pre.cost.inhibitor".
                keys.push_back((stem + what + suffix).utf8_string());
                return keys.back().c_str();
            };
            AddField(page, grid, nullptr, key("dosing."), "mg/l", dosingInput, 1, false, 0.0, 999999.0,
                     dosingInput ? kClampTrim : 32);
            AddField(page, grid, nullptr, key("price."), "*", true, 2, false, 0.0, 999999.0, kClampTrim);
            AddField(page, grid, nullptr, key("cost."), "*", false, 3, false, 0.0, 999999.0);
        };
        if (pre) {
            for (int pass = 0; pass < 2; ++pass) {
                auto* name = new wxBoxSizer(wxHORIZONTAL);
                // Read-only, because the design chooses the chemical; TransferDetailsToWindow
                // fills in the name.
                m_passChemical[pass] = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                      FromDIP(wxSize(60, -1)), wxTE_READONLY);
                name->Add(m_passChemical[pass], 0, wxALIGN_CENTER_VERTICAL);
                const char* text = pass == 0 ? "in pass 1" : "in pass 2";
                auto* label = new wxStaticText(page, wxID_STATIC, Tr(text));
                m_texts.emplace_back(label, text);
                name->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
                grid->Add(name, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
                // The dosing of a pass is a result of the design and cannot be typed; only its
                // price can. The inhibitor, the biocide and the further chemical take both.
                row(wxString::Format("pass%d", pass + 1), false);
            }
            AddLabel(page, grid, "Scale inhibitor");
            row("inhibitor", true);
            AddLabel(page, grid, "Biocide");
            row("biocide", true);
            m_extraName = new wxTextCtrl(page, ID_EXTRA_NAME, wxEmptyString);
            m_extraName->SetBackgroundColour(wxColour(255, 248, 208));
            m_extraName->SetToolTip(Tr("Further chemical"));
            grid->Add(m_extraName, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
            row("extra", true);
        } else {
            for (const auto& [key, label] : post_treatment_cost::Chemicals()) {
                // These labels come from the chemicals' table as they are and are not entered in
                // m_texts, so Localize leaves them unchanged.
                grid->Add(new wxStaticText(page, wxID_STATIC, label), 0,
                          wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
                row(key, false);
            }
        }
        // Four empty cells and the label fill five columns, which puts the total into the sixth,
        // under the costs.
        for (int i = 0; i < 4; ++i)
            grid->AddSpacer(5);
        AddLabel(page, grid, "Total");
        AddField(page, grid, nullptr, pre ? "cost/op.pretreat.cost" : "cost/op.posttreat.cost", "*", false, 3, false,
                 0.0, 999999.0, pre ? 16 : 0);
        auto* restore = new wxButton(page, pre ? ID_RESTORE_PRE : ID_RESTORE_POST, Tr("Restore default values"));
        m_texts.emplace_back(restore, "Restore default values");
        pageSizer->Add(restore, 0, wxALL, 6);
        const char* title = pre ? "Pre-treatment details" : "Post-treatment details";
        m_notebook->AddPage(page, Tr(title), false);
        m_texts.emplace_back(nullptr, title);
    }
}

void ROCostsPanel::OnRestoreChemicalsClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROCostsPanel::OnRestoreChemicalsClick", [&] {
        // Only the two restore ids are bound to this handler, so anything but the pre-treatment
        // button is the post-treatment one. Each resets its own page only.
        if (event.GetId() == ID_RESTORE_PRE)
            SetPreTreatmentDefaults();
        else
            SetPostTreatmentDefaults();
        m_project->SetChanged(true);
        Recalculate(true);
    });
}

