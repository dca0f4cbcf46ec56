#include <vnmod_cp/CPProject.h>

#include <vncore/IonTable.h>

#include <cmath>
#include <stdexcept>

namespace iex::cp
{

namespace
{
// Cations a condensate carries: corrosion products, hardness and sodium slip, and the ammonium
// of the conditioning agent.
constexpr const char* kCations[] = {"ca", "mg", "na", "k", "nh4", "fe2", "mn", "sr", "ba"};
} // namespace

CPProject::CPProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : MBProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
    SetModuleType("CP");
}

double CPProject::CationLoad() const
{
    double sum = 0.0;
    for (const char* ion : kCations)
    {
        const DetailData* d = nullptr;
        try
        {
            d = FindLiquidDetail(wxString("liquid/") + ion + ".meql", 0);
        }
        catch (const std::exception&)
        {
            d = nullptr;
        }
        const double v = d ? d->GetDoubleValue() : 0.0;
        if (std::isfinite(v) && v > 0.0)
            sum += v;
    }
    return sum;
}

void CPProject::CalculateDesign()
{
    m_messages.clear();
    m_primary = CPPrimaryCationResult{};
    // The mixed bed first: it also prepares the condensate analysis (water 0) the primary
    // filter is sized on.
    MBProject::CalculateDesign();
    if (GetText("arrangement/cond.agent").Trim().Trim(false).empty())
        m_messages.emplace_back("Arrangement: No conditioning agent is named; the condensate is taken as it was "
                                "analysed.");
    if (UsesPrimaryCation())
        CalculatePrimary();
    SavePrimary();
}

void CPProject::CalculatePrimary()
{
    const std::string resin = GetText("arrangement/prim.resin.name").ToStdString();
    if (resin.empty())
        throw std::invalid_argument("Primary cation filter: no resin is chosen.");
    const double nk = Setting("nk", "HCl", resin, "GS");
    if (!(nk > 0.0))
        throw std::invalid_argument("Primary cation filter: the resin \"" + resin +
                                    "\" has no operating capacity in the catalogue.");
    CPPrimaryCationInput in;
    in.flow = GetDouble("project/qbrutto");
    const double ownRunTime = GetDouble("arrangement/prim.lz");
    in.runTime = ownRunTime > 0.0 ? ownRunTime : GetDouble("project/lz");
    in.cationLoad = CationLoad();
    in.capacity = nk;
    in.leakage = GetDouble("arrangement/prim.leakage.max") / 100.0;
    in.volumeStep = Setting("vol.round." + GetText("project/round.system").ToStdString());
    in.minVolume = Setting("min.vol", "-", "-", "GS");
    m_primary = CalculatePrimaryCation(in);
    if (m_primary.ionicLoad <= 0.0)
        m_messages.emplace_back("Water analysis: The condensate carries no cations; the primary cation filter has "
                                "nothing to take up.");
}

void CPProject::SavePrimary()
{
    auto set = [&](const char* key, double value) {
        if (DetailData* d = FindDetail(key))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    const std::string resin = GetText("arrangement/prim.resin.name").ToStdString();
    set("arrangement/prim.wbrutto", m_primary.throughputVolume);
    set("arrangement/prim.ia", m_primary.ionicLoad);
    set("arrangement/prim.vol", m_primary.resinVolume);
    set("arrangement/prim.nk", m_primary.resinVolume > 0.0 ? m_primary.installedCapacity / m_primary.resinVolume : 0.0);
    set("arrangement/prim.ik", m_primary.installedCapacity);
    set("arrangement/prim.leakage", m_primary.leakage);
    // Hydrochloric acid at the catalogue's regeneration level, as pure acid.
    const double level = resin.empty() ? 0.0 : Setting("rmb.init", "HCl", resin, "GS");
    set("arrangement/prim.rb", level * m_primary.resinVolume / 1000.0);
}

} // namespace iex::cp
