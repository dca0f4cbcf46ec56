#include <vnproject/Alkalization.h>

#include <vnproject/Alkalizer.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <vncore/IonTable.h>

#ifdef VNPROJECT_WITH_VNDB
#include <vncore/KeptMasterCatalogue.h>
#endif

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace alkalization {
namespace {

struct Agent {
    std::string doseIon;
    std::string cationIon;
    double kb = 0.0;
};

// The catalogue's agent stored with the project; none for a water without an agent (or with one
// the catalogue does not list, which the capacity models then report). Every design of a polisher
// doses, and every page showing designs: the agents are read once a catalogue session.
std::optional<Agent> StoredAgent(const wxString& stored)
{
#ifdef VNPROJECT_WITH_VNDB
    for (const auto& m : KeptMasterCatalogue::GetMediums("CP"))
        if (!stored.empty() && wxString::FromUTF8(m.ionid1) == stored)
            return Agent{m.ionid1, m.ionid2, m.kbvalue};
#else
    (void)stored;
#endif
    return std::nullopt;
}

} // namespace

void DoseToTargetPh(Project& project, long liquidIndex)
{
    auto projectDetail = [&](const char* key) -> DetailData& {
        DetailData* d = project.FindDetail(wxString(key), -1, -1, -1, -1);
        if (!d)
            throw std::runtime_error(std::string("Detail not found: ") + key);
        return *d;
    };
    auto liquidDetail = [&](const char* key) -> DetailData& {
        DetailData* d = project.FindLiquidDetail(key, liquidIndex);
        if (!d)
            throw std::runtime_error(std::string("Detail not found: ") + key);
        return *d;
    };
    LiquidData* liquid = project.GetProjectData() ? project.GetProjectData()->GetLiquid(liquidIndex) : nullptr;
    if (!liquid)
        throw std::runtime_error("Alkalization: the project has no feed water");

    const std::optional<Agent> dosed = StoredAgent(projectDetail("liquid/alk.1.add.name").GetStringValue());
    if (!dosed)
        return;
    const Agent& agent = *dosed;

    // The ions as the analysis gives them (each from its entered value and unit), not as an
    // earlier calculation left them.
    project.NormalizeIons(static_cast<int>(liquidIndex), false);

    // The water without the agent: ammonium is what the free ion slots hold, the dose comes on top.
    Ions ions = DetailUtility::LoadMeqlIonsFromDetailList(liquid->GetDetails());
    IonValue ammonium(0.0, ions.nh4.unit);
    if (liquidDetail("liquid/x1.name").GetStringValue().IsSameAs("nh4", false)) {
        ammonium = ions.x1;
        ions.x1.value = 0.0;
    }
    if (liquidDetail("liquid/x2.name").GetStringValue().IsSameAs("nh4", false)) {
        ammonium += ions.x2;
        ions.x2.value = 0.0;
    }
    ions.nh4 = ammonium;
    // Nor the entries an earlier automatic balancing added: the dosed water is stored with its
    // balancing off, and the feed calculation then drops them.
    ions.naPlus.value = 0.0;
    ions.clPlus.value = 0.0;

    DetailData& target = projectDetail("liquid/alk.ph");
    if (target.GetDoubleValue() <= 0.0)
        target.SetValue(liquidDetail("liquid/ph").GetDoubleValue());
    const double plantTemperature = liquidDetail("liquid/temp").GetDoubleValue();
    projectDetail("liquid/alk.temp.plant").SetValue(plantTemperature);

    // The dosed water is stored with its automatic balancing off (below). The dose is found for
    // that water, without a balancing ion in its salinity, so that the project's calculation and
    // every later showing of the analysis give the same dose from the same water.
    const bool balanceAuto = false;
    const IonValue cations =
        ions.na + ions.ca + ions.mg + ions.k + ions.sr + ions.ba + ions.fe2 + ions.mn + ions.al + ions.x1 + ions.x2 + ions.nh4;
    const IonValue anions = ions.cl + ions.so4 + ions.co3 + ions.hco3 + ions.no3 + ions.f + ions.po4 + ions.br +
                            ions.as3 + ions.as5 + ions.y1 + ions.y2;

    const DetailData range = Settings::GetSetting(project.GetModuleType(), "ph.range.alk", "-", "-", "-");
    Alkalizer::Input in;
    in.calculationType = 1;
    in.doseIonId = agent.doseIon;
    in.agentIonId = agent.cationIon;
    in.targetPh = target.GetDoubleValue();
    in.phTemperature = projectDetail("liquid/alk.temp").GetDoubleValue() + 273.15;
    in.referenceTemperature = projectDetail("liquid/alk.temp.ref").GetDoubleValue() + 273.15;
    in.plantTemperature = plantTemperature + 273.15;
    in.kb = agent.kb;
    in.ions = ions;
    in.balanceIons = balanceAuto;
    in.balanceIncludesWaterIons = liquidDetail("liquid/balance.ph").GetBoolValue();
    in.cationSum = (cations + anions).value;
    in.ionBalance = balanceAuto ? (cations - anions).value : 0.0;
    in.ammonium = ammonium.value;
    if (range.IsOk()) {
        in.phMax = range.GetMaxValue();
        in.phMin = range.GetMinValue();
    }
    Alkalizer alkalizer;
    const Alkalizer::Output out = alkalizer.Calculate(in);

    projectDetail("liquid/alk.1.add.name").SetValue(wxString::FromUTF8(agent.doseIon));
    projectDetail("liquid/alk.1.name").SetValue(wxString::FromUTF8(agent.cationIon));
    projectDetail("liquid/alk.1.add.mgl").SetValue(out.dose);
    projectDetail("liquid/alk.1.add.meql").SetValue(out.doseMeql);
    projectDetail("liquid/alk.ph.plant").SetValue(out.phPlant);
    projectDetail("liquid/alk.ph.ref").SetValue(out.phReference);
    projectDetail("liquid/alk.cond").SetValue(out.conductivity);
    projectDetail("liquid/alk.1.mgl").SetValue(out.ionizedMgl);
    projectDetail("liquid/alk.1.meql").SetValue(out.ionizedMeql);
    projectDetail("liquid/alk.oh.mgl").SetValue(out.hydroxideMgl);
    projectDetail("liquid/alk.oh.meql").SetValue(out.hydroxideMeql);
    projectDetail("liquid/alk.sac.mgl").SetValue(out.agentMgl);
    projectDetail("liquid/alk.sac.meql").SetValue(out.agentMeql);

    // The dosed water.
    const double ph = out.phPlant;
    liquidDetail("liquid/ph").SetValue(ph);
    const double h = std::pow(10.0, -ph) * 1000.0;
    liquidDetail("liquid/h.plus.orig").SetValue(h);
    liquidDetail("liquid/h.plus.unit").SetValue(wxString("meq/l"));
    liquidDetail("liquid/h.plus.meql").SetValue(h);
    liquidDetail("liquid/h.plus.mgl").SetValue(IonTable::Instance().MeqlToMgl(h, "h.plus"));
    liquidDetail("liquid/nh4.orig").SetValue(out.agentMgl);
    liquidDetail("liquid/nh4.unit").SetValue(wxString("mg/l"));
    liquidDetail("liquid/nh4.meql").SetValue(out.agentMeql);
    liquidDetail("liquid/nh4.mgl").SetValue(out.agentMgl);
    liquidDetail("liquid/oh.minus.orig").SetValue(out.hydroxideMeql);
    liquidDetail("liquid/oh.minus.unit").SetValue(wxString("meq/l"));
    liquidDetail("liquid/oh.minus.meql").SetValue(out.hydroxideMeql);
    liquidDetail("liquid/oh.minus.mgl").SetValue(out.hydroxideMgl);
    liquidDetail("liquid/balance.auto").SetValue(false);
    project.NormalizeIon("h.plus", static_cast<int>(liquidIndex), false);
    project.NormalizeIon("oh.minus", static_cast<int>(liquidIndex), false);
}

} // namespace alkalization
