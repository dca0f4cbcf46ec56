// The cost page's settings and project values, and the defaults a new project's costs start from.
#include <vngui/membrane/CostsPanelBase.h>

#include <vngui/membrane/CurrencyBox.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

// --- Settings and details ------------------------------------------------------------------------

namespace {
// A setting the catalogue must hold; a missing one is named in the message the user sees.
DetailData RequiredSetting(const std::string& moduleType, const std::string& name)
{
    DetailData setting = Settings::GetSetting(moduleType, name, "-", "-", "-");
    if (setting.GetName() == "?")
        throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the module " + moduleType + ".");
    return setting;
}
} // namespace

double CostsPanelBase::Setting(const std::string& name) const
{
    return RequiredSetting(m_layout.moduleType, name).GetDoubleValue();
}

long CostsPanelBase::CountSetting(const std::string& name) const
{
    return RequiredSetting(m_layout.moduleType, name).GetLongValue();
}

DetailData& CostsPanelBase::Detail(const wxString& key, int pass) const
{
    DetailData* detail = m_project->FindDetail(key, pass, -1, -1, -1);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) + ".");
    return *detail;
}

bool CostsPanelBase::Seawater() const
{
    return Detail("pass/water.type", 1).GetStringValue().StartsWith("WT_SEA");
}

double CostsPanelBase::Rate() const
{
    return CurrencyBox::ProjectRate(*m_project);
}

// --- Defaults ------------------------------------------------------------------------------------

void CostsPanelBase::SetCostDefaults()
{
    // A new project starts in its currency at the list rate (1 where that is 0).
    CurrencyBox::ResetProjectRate(*m_project);
    const double feed = Detail("pass/flow.feed", 1).GetDoubleValue();
    const double product = Detail("pass/flow.total", 1).GetDoubleValue();
    Detail("cost/system.capacity").SetValue(24.0 * product);
    // Without feed the recovery is not defined: it is stored so, and its field stays empty (a
    // recovery of 0 % would read as a figure of the plant), unless the module reads 0 as none.
    const bool noFeed = !(feed > 0.0) || !std::isfinite(product);
    Detail("cost/system.recovery").SetValue(noFeed && m_layout.noFeedRecoveryZero ? 0.0 : product / feed * 100.0);
    Detail("cost/train.count").SetValue(CountSetting("train.count.init"));
    SetReferenceSystemDefaults();
    SetCostProjectionDefaults();
    SetCostDefaultsCapital();
    SetOperatingCostDefaults();
    SetPostTreatmentDefaults();
    SetPreTreatmentDefaults();
    for (const char* key : {"cost/pre.price.extra", "cost/pre.dosing.extra"})
        if (DetailData* d = m_project->FindDetail(key, -1, -1, -1, -1))
            d->SetValue(0.0);
    if (DetailData* d = m_project->FindDetail("cost/pre.chemical.extra", -1, -1, -1, -1))
        d->SetValue(wxString());
}

void CostsPanelBase::SetReferenceSystemDefaults()
{
    const bool sea = Seawater();
    const std::string suffix = sea ? ".sw" : ".bw";
    Detail("cost/ref.type").SetValue(wxString(sea ? "SEAWATER" : "BRACKISH"));
    Detail("cost/ref.capacity").SetValue(Setting("ref.system.capacity.init" + suffix));
    double cost = Setting("ref.system.cost.init" + suffix);
    if (Detail("arrangement/pass.count").GetLongValue() > 1) {
        // The second pass adds a share of the brackish reference cost, weighted by its feed (its
        // permeate over its recovery) per permeate of pass 1. Without pass-1 permeate or pass-2
        // recovery that share is not defined, and so is the cost: its field stays empty rather
        // than show the cost of one pass.
        const double p1 = Detail("pass/flow.perm", 1).GetDoubleValue();
        const double p2 = Detail("pass/flow.perm", 2).GetDoubleValue();
        const double r2 = Detail("pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        cost = std::ceil(cost + 0.242 * Setting("ref.system.cost.init.bw") * p2 / (r2 * p1));
    }
    Detail("cost/ref.cost").SetValue(cost);
}

void CostsPanelBase::SetCostProjectionDefaults()
{
    Detail("cost/cost.plant.life").SetValue(Setting("plant.life.init"));
    Detail("cost/cost.interest.rate").SetValue(Setting("interest.rate.init"));
    Detail("cost/cost.oper.escalation").SetValue(Setting("oper.escalation.init"));
}

void CostsPanelBase::SetCostDefaultsCapital()
{
    // Vessels and elements are priced as in the reverse-osmosis catalogue, for the water type.
    const std::string suffix = Seawater() ? ".sw" : ".bw";
    for (const char* item : {"vessel4", "vessel8", "element4", "element8"}) {
        Detail(wxString("cost/cc.") + item + ".cost")
            .SetValue(RequiredSetting("RO", std::string("cost.") + item + ".init" + suffix).GetDoubleValue());
    }
}

void CostsPanelBase::SetOperatingCostDefaults()
{
    Detail("cost/op.cleaning.count").SetValue(CountSetting("cleaning.count.init"));
    // A larger plant needs more operators than the catalogue's least number.
    const double capacity = Detail("cost/system.capacity").GetDoubleValue();
    const double needed = std::isfinite(capacity) && capacity > 0.0 ? std::min(capacity * 0.00035 + 1.5, 1e6) : 1.5;
    Detail("cost/op.operator.count").SetValue(std::max(static_cast<long>(needed), CountSetting("operator.count.init")));
    Detail("cost/op.membrane.life.time").SetValue(Setting("membrane.lifetime.init"));
    Detail("cost/op.cleaning.cost").SetValue(Setting("cleaning.cost.init"));
    Detail("cost/op.operator.cost").SetValue(Setting("operator.cost.init"));
    Detail("cost/op.power.rate").SetValue(Setting("power.rate.init"));
    Detail("cost/op.plant.load.factor").SetValue(Setting("plant.load.factor.init"));
    Detail("cost/op.water.cost").SetValue(0.0);
    Detail("cost/cost.supply.oper").SetValue(0.1);
    Detail("cost/cost.waste.oper").SetValue(0.1);
}

void CostsPanelBase::SetPreTreatmentDefaults()
{
    if (auto* data = dynamic_cast<ROProjectData*>(m_project->GetProjectData()))
        pre_treatment_cost::TakePassChemicals(
            *data, [this](const wxString& chemical) { return PassChemicalPrice(chemical); }, false,
            [this](const wxString& chemical, double first) { return SecondPassChemicalPrice(chemical, first); });
    Detail("cost/pre.dosing.inhibitor").SetValue(Setting("dosing.init.inhibitor"));
    Detail("cost/pre.dosing.biocide").SetValue(Setting("dosing.init.biocide"));
    Detail("cost/pre.price.inhibitor").SetValue(Setting("price.init.inhibitor"));
    Detail("cost/pre.price.biocide").SetValue(Setting("price.init.biocide"));
}

void CostsPanelBase::SetPostTreatmentDefaults()
{
    for (const auto& [key, label] : post_treatment_cost::Chemicals())
        Detail(wxString("cost/post.price.") + key).SetValue(Setting(std::string("price.init.") + key));
}
