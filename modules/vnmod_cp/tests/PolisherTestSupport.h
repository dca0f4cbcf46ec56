// What the polisher's engine tests share: the catalogue and project databases, a new project
// with or without its resins, warm ammonia-conditioned condensate, and readers of the details,
// the stored document and the design messages.
#pragma once

#include <vnmod_cp/CPDesign.h>
#include <vnmod_cp/CPDesignAdaptor.h>
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPPrimaryCation.h>
#include <vnmod_cp/CPProject.h>

#include <ModuleTestSupport.h>
#include <WaterCostChecks.h>
#include <vncore/WaterCost.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/Alkalization.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vnproject/groups/IEXProjectData.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

using iex::cp::CalculatePrimaryCation;
using iex::cp::CPPrimaryCationInput;
using iex::cp::CPProject;

inline void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_cp_tests"); }

// A new project as the module factory hands it out: no resin chosen, no flow or run time.
inline std::unique_ptr<CPProject> NewBareProject()
{
    OpenDatabases();
    auto project = std::make_unique<CPProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("CP");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

// The same with the catalogue's default resins chosen for the bed and the filter ahead, as the
// resins page chooses them.
inline std::unique_ptr<CPProject> NewProject()
{
    auto project = NewBareProject();
    moduletest::ChooseMixedBedResins(*project);
    return project;
}

// Returned condensate of a power plant conditioned with ammonia to about pH 9.2: ammonium with
// its bicarbonate, a little sodium and chloride slip, traces of silica (mg/l).
inline void EnterCondensate(CPProject& project, double temperature, double flow = 200.0, double runTime = 500.0)
{
    const std::pair<const char*, double> ions[] = {{"nh4", 0.5},   {"na", 0.01}, {"cl", 0.015},
                                                   {"hco3", 1.6}, {"sio2", 0.02}};
    for (const auto& [ion, mgl] : ions)
    {
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(flow);
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(temperature);
    project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(temperature);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(9.2);
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/qbrutto").SetChanged(true);
    // The plant's run time is entered at the mixed bed's step.
    project.Detail("step/lz", 1).SetValue(runTime);
    project.Detail("step/lz", 1).SetChanged(true);
    project.Detail("project/wbrutto").SetValue(0.0);
    project.CalculateFeed();
}

inline double RoundUp25(double litres) { return std::ceil(litres / 25.0 - 1e-13) * 25.0; }

inline double D(const CPProject& p, const char* key, int s = -1, int f = -1, int c = -1, int k = -1)
{
    return p.GetDouble(key, s, f, c, k);
}

// A stored project opened as the program opens it.
inline std::unique_ptr<CPProject> Reopen(CPProject& stored)
{
    if (!stored.Save())
        throw std::runtime_error("the project was not saved");
    auto project = std::make_unique<CPProject>(100, 1, 1, stored.GetProjectId(), false, LoggerRef());
    project->GetProjectData()->SetModuleType("CP");
    if (!project->Load())
        throw std::runtime_error("the stored project did not load");
    return project;
}

// Keys of the project's own details (not of its steps or waters) that begin with the prefix.
inline std::vector<std::string> ProjectKeysStartingWith(const CPProject& p, const wxString& prefix)
{
    std::vector<std::string> keys;
    for (const auto& [key, detail] : p.GetProjectData()->GetDetails())
        if (key.StartsWith(prefix))
            keys.push_back(key.ToStdString());
    return keys;
}

// Cations in a cycle's waste of a step (eq).
inline double WasteCations(const CPProject& p, int step)
{
    return D(p, "step/m.th", step) + D(p, "step/m.na_k_nh4", step) + D(p, "step/m.other.c", step);
}

// Anions in a cycle's waste of a step (eq).
inline double WasteAnions(const CPProject& p, int step)
{
    return D(p, "step/m.cl", step) + D(p, "step/m.so4", step) + D(p, "step/m.hco3", step) +
           D(p, "step/m.sio2", step) + D(p, "step/m.other.a", step);
}

// Every value of the project's document, one line each: where it sits (its groups with their
// numbering attributes), its class, name, type and value.
inline void CollectStoredValues(const wxXmlNode* node, const std::string& path, std::vector<std::string>& lines)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        std::string here = path + "/" + child->GetName().utf8_string();
        for (const wxXmlAttribute* a = child->GetAttributes(); a; a = a->GetNext())
            here += "[" + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string() + "]";
        if (child->GetName() == "detail")
            lines.push_back(here);
        else
            CollectStoredValues(child, here, lines);
    }
}

inline std::vector<std::string> StoredValues(const CPProject& p)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    p.GetProjectData()->Save(&root);
    std::vector<std::string> lines;
    CollectStoredValues(&root, "", lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A resin that notes what its compartment hands it on each pass and sizes itself to a set volume.
class NotingResin : public MBComponent
{
public:
    NotingResin(std::vector<std::string>& notes, bool anion, double volume,
                std::shared_ptr<MBComponentConfig> config = std::make_shared<MBComponentConfig>())
        : MBComponent(std::move(config), std::make_shared<MBComponentResult>()),
          m_notes(notes), m_anion(anion), m_volume(volume)
    {
    }
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override
    {
        Note("1", in);
        GetResult().volumeTotal = m_volume;
    }
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override { Note("2", in); }

private:
    void Note(const char* pass, const IEXComponent::IEXComponentCalculateInput& in)
    {
        char text[160];
        if (m_anion)
        {
            const auto& a = dynamic_cast<const iex::cp::CPMbSbaComponentCalculateInput&>(in);
            std::snprintf(text, sizeof text, "A%s load %.3f second %d ratio %.2f", pass, a.ionLoad, a.secondPass,
                          a.sacSbaRatio);
        }
        else
        {
            const auto& c = dynamic_cast<const iex::cp::CPMbSacComponentCalculateInput&>(in);
            std::snprintf(text, sizeof text, "C%s load %.3f second %d ratio %.2f anion %.0f primary %d", pass,
                          c.ionLoad, c.secondPass, c.sacSbaRatio, c.sbaVolume, c.usePrimaryCation);
        }
        m_notes.emplace_back(text);
    }
    std::vector<std::string>& m_notes;
    bool m_anion;
    double m_volume;
};

// A capacity model of one constant value (eq/l) that knows every parameter the mixed bed's resins
// hand their models.
inline iex::OperatingCapacity ConstantCapacity(double value)
{
    const iex::OperatingCapacity::ParameterMap names = {
        {"step/wqws", 0.0},    {"step/wqsio2", 0.0}, {"stepcomp/rmb", 0.0}, {"stepcomp/reg.temp", 0.0},
        {"liquid/so4_gsa", 0.0}, {"liquid/temp", 0.0}, {"liquid/sio2", 0.0}};
    auto curve = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
        InterpolatingTabular(std::vector<std::pair<double, double>>{{0.0, value}}));
    return iex::OperatingCapacity(names, {{curve, "liquid/temp"}});
}

// A silica-capacity anion resin in 25 l steps whose models hold the other anions at the capacity
// given and silica at 0.25 eq/l, and its input: 1000 m3 of the anion load (meq/l) of which the
// silica given, at the gross flow (m3/h) in a vessel of the area (m2).
struct SilicaAnionResin
{
    std::shared_ptr<iex::cp::CPMBSbaComponentConfig> config = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
    iex::cp::CPMbSbaComponentCalculateInput in;
    SilicaAnionResin(double capacity, double load, double silica, double flow, double area)
    {
        config->volumeRoundingStep = 25.0;
        config->safetyFactor = 1.0;
        config->capacityModel = ConstantCapacity(capacity);
        config->secondCapacityModel = ConstantCapacity(0.25);
        in.wBrutto = 1000.0;
        in.qBrutto = flow;
        in.filterArea = area;
        in.filterVelocity = 50.0;
        in.ionLoad = load;
        in.liquid.a1 = load - silica;
        in.liquid.a2 = silica;
        in.liquid.gsa = load;
        in.liquid.meql.sio2.value = silica;
    }
    iex::cp::CPMBSbaSiO2Component Make() const
    {
        return iex::cp::CPMBSbaSiO2Component(config, std::make_shared<iex::cp::CPMBSbaComponentResult>());
    }
};

inline bool MessageActive(const CPProject& p, int id)
{
    return (p.GetCPMessageManager().GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0;
}

// The messages the design's checks may set; message 15 (contact time) is none of them.
constexpr int kDesignMessages[] = {CPM_DIMENSIONING_6,  CPM_DIMENSIONING_7,  CPM_DIMENSIONING_8,
                                   CPM_DIMENSIONING_9,  CPM_DIMENSIONING_10, CPM_DIMENSIONING_11,
                                   CPM_DIMENSIONING_12, CPM_DIMENSIONING_13, CPM_DIMENSIONING_14,
                                   CPM_REGENERATION_15, CPM_REGENERATION_16, CPM_DIMENSIONING_21,
                                   CPM_REGENERATION_22, CPM_REGENERATION_23};

// A result of the mixed bed's step (its filter, compartment, resin or regenerant "index").
inline double BedDouble(const CPProject& p, const std::string& key, int index)
{
    auto is = [&](const char* group) { return key.rfind(group, 0) == 0; };
    if (is("compcomp/"))
        return D(p, key.c_str(), 1, 1, 1, index);
    if (is("compartment/"))
        return D(p, key.c_str(), 1, 1, 1);
    if (is("filter/"))
        return D(p, key.c_str(), 1, 1);
    if (is("stepcomp/"))
        return D(p, key.c_str(), 1, -1, -1, index);
    return D(p, key.c_str(), 1);
}

// The design messages active now, by id.
inline std::vector<int> ActiveDesignMessages(const CPProject& p)
{
    std::vector<int> ids;
    for (int id : kDesignMessages)
        if (MessageActive(p, id))
            ids.push_back(id);
    return ids;
}

// 300 m3/h of condensate with a little organic carbon, 300 h a cycle, with the primary filter.
inline std::unique_ptr<CPProject> CheckedPolisher(double bedRunTime = 300.0)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, bedRunTime);
    p->FindLiquidDetail("liquid/toc", 1)->SetValue(0.05);
    p->CalculateFeed();
    return p;
}

} // namespace
