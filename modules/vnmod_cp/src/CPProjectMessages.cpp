// The polisher project's messages: which checks its design and its water raise, and what each page shows.
#include <vnmod_cp/CPProject.h>

#include <vnproject/MessagePlaceholders.h>

#include <wx/intl.h>

#include <string>
#include <vector>

namespace iex::cp
{

namespace
{
// The polisher's page that shows what a mixed-bed page's message group shows.
int CPGroupOf(int mixedBedGroup)
{
    switch (mixedBedGroup)
    {
    case MBG_WATER_ANALYSIS: return CPG_WATER_ANALYSIS;
    case MBG_RESINS: return CPG_RESINS;
    case MBG_DIMENSIONING: return CPG_PLANT;
    case MBG_FILTER_LIMITS: return CPG_FILTER;
    case MBG_REGENERATION: return CPG_REGENERATION;
    case MBG_COSTS: return CPG_COSTS;
    case MBG_PLANT_OVERVIEW: return CPG_PLANT_OVERVIEW;
    default: return -1;
    }
}
} // namespace

// After each design: the design's checks, then the analysis check of the water the plant treats
// (the water-analysis pages are the mixed bed's, which leave that check to the project). The
// details hold the flags as they stood before these checks; saving the project stores the new.
void CPProject::Evaluate()
{
    SetMessagesDesign();
    SetMessagesAnalysis(0);
}

double CPProject::StepValue(const wxString& key, int step, int index) const
{
    std::array<int, 4> at = iex::mb::SingleFilterStepIndexes(key, step);
    if (at[3] > 0)
        at[3] = index;
    const DetailData* d = nullptr;
    try
    {
        d = FindDetail(key, at[0], at[1], at[2], at[3]);
    }
    catch (const std::exception&)
    {
        d = nullptr;
    }
    // A value the project does not hold compares false with every limit.
    return d ? d->GetDoubleValue() : std::numeric_limits<double>::quiet_NaN();
}

std::string CPProject::StepText(const wxString& key, int step, int index) const
{
    std::array<int, 4> at = iex::mb::SingleFilterStepIndexes(key, step);
    if (at[3] > 0)
        at[3] = index;
    try
    {
        const DetailData* d = FindDetail(key, at[0], at[1], at[2], at[3]);
        return d ? d->GetStringValue().Trim().Trim(false).ToStdString() : std::string();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

void CPProject::SetMessagesDesign()
{
    for (const messages::Message& m : m_cpMessages->GetMessages())
        m_cpMessages->SetActive(m.id, false);
    // The design's steps in their order: the primary filter (step 2 of the project), then the mixed
    // bed (step 1). A primary filter that takes no part carries no results of its own (no velocity,
    // no bed): judging them would only name limits of a filter that is not there.
    struct DesignStep
    {
        int step;
        const char* process;
        int stepComponents;
        int components;
        bool checked;
    };
    const DesignStep steps[] = {{kPrimaryStep, "GS", 1, 1, m_primary.resinVolume > 0.0},
                                {1, "MB", 2, 2, true}};
    for (const DesignStep& s : steps)
    {
        if (!s.checked)
            continue;
        for (int k = 1; k <= s.stepComponents; ++k)
            SetMessagesStepComponent(s.step, k, s.process);
        SetMessagesFilter(s.step, s.process);
        SetMessagesCompartment(s.step);
        for (int k = 1; k <= s.components; ++k)
            SetMessagesComponent(s.step, k);
    }
    const double silicaLimit = Setting("sio2spec.limit2");
    const std::string anion = StepText("compcomp/resin.name", 1, 2);
    if (anion.empty())
        return;
    const double organicLimit = Setting("toc.limit", "-", anion);
    if (StepValue("compcomp/sio2spec", 1, 2) > silicaLimit)
        m_cpMessages->SetActive(CPM_DIMENSIONING_12, true);
    if (StepValue("compcomp/tocspec", 1, 2) > organicLimit)
        m_cpMessages->SetActive(CPM_DIMENSIONING_13, true);
    if (StepValue("step/wnetto", kPrimaryStep) < 0.0)
        m_cpMessages->SetActive(CPM_REGENERATION_22, true);
    if (StepValue("step/wnetto", 1) < 0.0)
        m_cpMessages->SetActive(CPM_REGENERATION_23, true);
}

void CPProject::SetMessagesStepComponent(int step, int index, const std::string& process)
{
    const DetailData high = GetSetting("rmb.limit.high", StepText("stepcomp/rm", step, index), "-", process);
    if (high.IsOk() && StepValue("stepcomp/rmb", step, index) > high.GetDoubleValue())
        m_cpMessages->SetActive(CPM_DIMENSIONING_10, true);
}

void CPProject::SetMessagesFilter(int step, const std::string& process)
{
    const DetailData velocity = GetSetting("v.max.init", "-", "-", process);
    if (velocity.IsOk())
    {
        const double v = StepValue("filter/v", step);
        if (v > velocity.GetMaxValue())
            m_cpMessages->SetActive(CPM_DIMENSIONING_9, true);
        if (velocity.GetMinValue() > v)
            m_cpMessages->SetActive(CPM_DIMENSIONING_8, true);
    }
    const DetailData diameter = GetSetting("d.limit.warning");
    if (diameter.IsOk() && StepValue("filter/d", step) > diameter.GetMaxValue())
        m_cpMessages->SetActive(CPM_DIMENSIONING_21, true);
}

void CPProject::SetMessagesCompartment(int step)
{
    if (StepValue("compartment/svb", step) > Setting("svb.max"))
        m_cpMessages->SetActive(CPM_DIMENSIONING_11, true);
}

void CPProject::SetMessagesComponent(int step, int index)
{
    const std::string resin = StepText("compcomp/resin.name", step, index);
    if (resin.empty())
        return;
    if (Setting("sh.min.limit") > StepValue("compcomp/sh.min", step, index))
        m_cpMessages->SetActive(CPM_DIMENSIONING_6, true);
    if (StepValue("compcomp/sh.max", step, index) > Setting("sh.max.limit"))
        m_cpMessages->SetActive(CPM_DIMENSIONING_7, true);
    if (StepValue("compcomp/dp", step, index) > Setting("dp.max", "-", resin))
        m_cpMessages->SetActive(CPM_DIMENSIONING_14, true);
}

void CPProject::ResetMessages(int selector)
{
    switch (selector)
    {
    case 0: ResetMsgGroup(CPG_WATER_ANALYSIS); break;
    case 1: ResetMsgGroup(CPG_RESINS); break;
    case 2:
        ResetMsgGroup(CPG_PLANT);
        ResetMsgGroup(CPG_FILTER);
        break;
    case 3: ResetMsgGroup(CPG_REGENERATION); break;
    default: break;
    }
}

void CPProject::ResetMsgGroup(int group)
{
    if (m_cpMessages->FindGroup(group) != m_cpMessages->GetGroups().end())
        m_cpMessages->ResetGroup(group);
}

void CPProject::SetMsg(int id) { m_cpMessages->SetActive(id, true); }

void CPProject::SetMessagesAnalysis(int liquid)
{
    CalculateSummary(liquid);
    auto value = [&](const char* key) {
        const DetailData* d = nullptr;
        try
        {
            d = FindLiquidDetail(key, liquid);
        }
        catch (const std::exception&)
        {
            d = nullptr;
        }
        const double x = d ? d->GetDoubleValue() : 0.0;
        return std::isfinite(x) ? x : 0.0;
    };
    const double tolerance = Setting("tol.balance") / 100.0;
    const double c = value("liquid/sum.c.meql"), a = value("liquid/sum.a.meql");
    const double imbalance = a + c > 0.0 ? std::abs(c - a) / (a + c) : 0.0;
    const bool balanced = value("liquid/na.plus.meql") > 0.0 || value("liquid/cl.plus.meql") > 0.0;
    m_cpMessages->SetActive(CPM_WATER_ANALYSIS_3, imbalance > tolerance && balanced);
    m_cpMessages->SetActive(CPM_WATER_ANALYSIS_0, value("liquid/toc") > 0.0);
    m_cpMessages->SetActive(CPM_WATER_ANALYSIS_17, !(value("liquid/sio2.meql") > 0.0));
}

std::vector<std::pair<std::string, std::vector<std::string>>> CPProject::DoGetGraphicConfigTypes()
{
    // The primary filter stands ahead of the bed in the drawing while the plant has one.
    return {{UsesPrimaryCation() ? "CP_PRIMCAT_MIXED_BED" : "CP_MIXED_BED", {"CP"}}};
}

std::vector<long> CPProject::DoGetMsgsFlags()
{
    std::vector<long> words;
    for (uint32_t w : m_cpMessages->GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

void CPProject::DoLoadMsgsFlags()
{
    const DetailData* a = FindDetail("project/msg.flags.1");
    const DetailData* b = FindDetail("project/msg.flags.2");
    m_cpMessages->SetMessageFlags({static_cast<uint32_t>(a ? a->GetLongValue() : 0L),
                                   static_cast<uint32_t>(b ? b->GetLongValue() : 0L)});
}

std::string CPProject::Expand(std::string text) const
{
    if (text.find("$(") == std::string::npos)
        return text;
    // Translated with its placeholders, then filled from the catalogue in the units shown: a
    // bed depth or diameter reads in inches in US units.
    return FillMessagePlaceholders(GetModuleType(), text, GetUnitSystemDisplay().utf8_string());
}

std::vector<std::string> CPProject::GetActiveMessages() const
{
    std::vector<std::string> texts;
    for (const std::string& t : m_cpMessages->GetAllActiveMessageTexts())
        texts.push_back(Expand(t));
    return texts;
}

std::vector<std::string> CPProject::GetActiveMessagesFromGroup(int group) const
{
    std::vector<std::string> texts;
    for (const std::string& t : m_cpMessages->GetActiveGroupMessageTexts(group))
        texts.push_back(Expand(t));
    return texts;
}

std::vector<std::string> CPProject::GetPageMessages(int mixedBedGroup) const
{
    const int group = CPGroupOf(mixedBedGroup);
    return group >= 0 ? GetActiveMessagesFromGroup(group) : std::vector<std::string>();
}

} // namespace iex::cp
