#include <vnmod_ve/VEProject.h>

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnmod_ve/VEMSDesignAdaptor.h>

#include <vnproject/Settings.h>

#include <vneengine/Design.h>

#include <stdexcept>

namespace iex::ve
{

namespace
{

std::vector<uint32_t> ToWords(const std::vector<long>& words)
{
    std::vector<uint32_t> out;
    out.reserve(words.size());
    for (long w : words)
        out.push_back(static_cast<uint32_t>(w));
    return out;
}

} // namespace

VEProject::VEProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : VEBaseProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
    SetModuleType("VE");
}

VEProject::~VEProject() = default;

void VEProject::CalculateCost()
{
    CalculateDesign();
}

std::vector<long> VEProject::GetMessagesBitFlags() const
{
    if (!m_design)
        return m_pendingFlags;
    std::vector<long> words;
    for (uint32_t w : const_cast<VEDesign&>(*m_design).GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

std::unique_ptr<VEMessageManager> VEProject::PendingMessages() const
{
    auto manager = MakeVEMessageManager();
    manager->SetMessageFlags(ToWords(m_pendingFlags));
    return manager;
}

std::vector<std::string> VEProject::GetActiveMessages() const
{
    if (!m_design)
        return PendingMessages()->GetAllActiveMessageTexts();
    return m_design->GetActiveMessageTexts();
}

std::vector<std::string> VEProject::GetActiveMessagesFromGroup(VEMessageGroups group) const
{
    // Before a design exists the pages show the stored words (or those of the last multistep run).
    const std::unique_ptr<VEMessageManager> pending = m_design ? nullptr : PendingMessages();
    const VEMessageManager& manager = m_design ? const_cast<VEDesign&>(*m_design).GetMessageManager() : *pending;
    return manager.GetActiveGroupMessageTexts(group);
}

std::vector<std::string> VEProject::GetPageMessages(int group) const
{
    std::vector<std::string> texts;
    for (const std::string& t : GetActiveMessagesFromGroup(static_cast<VEMessageGroups>(group)))
        texts.push_back(FillPlaceholders(t));
    return texts;
}

void VEProject::DoCreateDesign()
{
    // A design built without a calculation (on loading) consumes no "not set yet" marks.
    InitMarkScope marks;
    VEDesignAdaptor adaptor;
    std::unique_ptr<VEDesign> design = adaptor.CreateDesign(this, GetIndices(), true);
    // The flags restored from a stored project belong to the first design of this project.
    if (!m_design && !m_pendingFlags.empty())
        design->GetMessageManager().SetMessageFlags(ToWords(m_pendingFlags));
    m_design = std::move(design);
}

void VEProject::DoSetShFlags(int step, int filter, int compartment, double low, double high)
{
    // A catalogue without the limit makes these reads fail: the calculation that asked is reported
    // as failed rather than leaving the flag unjudged.
    const DetailData limit = Settings::GetSetting(GetModuleType(), "sh.limit", "-", "-", "-");
    if (!limit.IsOk())
        throw std::runtime_error("The master data lack the setting \"sh.limit\" of module " + GetModuleType() + ".");
    const double minimum = limit.GetMinValue();
    const double maximum = limit.GetMaxValue();
    DetailData* d = FindDetail("compartment/sh.max.total", step, filter, compartment, -1);
    if (!d)
        return;
    if (low < minimum)
        d->SetRangeFlag(-1);
    else if (high > maximum)
        d->SetRangeFlag(1);
    else
        d->SetRangeFlag(0);
}

void VEProject::DoPlantDimensionCapProcess(bool)
{
    InitMarkScope marks;
    CreateDesign();
    m_design->Run();
    // Without a volume per cycle no resin is sized: report it instead of storing empty results.
    if (!(m_design->GetResult().grossThroughput.value > 0.0))
        throw std::invalid_argument("Enter the run time or the gross volume per cycle of the line.");
    const FeedResult feed = m_design->GetFeedResult();
    const std::vector<Indices> indices = GetIndices();
    const VEDesignFinalResult result = m_design->GetDesignResult();
    VEDesignAdaptor adaptor;
    adaptor.WriteResults(this, result, indices, m_design->GetConfig(), feed, GetMessagesBitFlags());
    marks.Commit();
}

void VEProject::DoPlantDimensionMultiStepProcess(bool flag)
{
    InitMarkScope marks;
    VEMSDesignAdaptor adaptor;
    std::unique_ptr<VEMSDesign> data = adaptor.CreateConfig(this, GetIndices(), flag);
    data->Calculate();
    adaptor.WriteResults(this, *data);
    // The pages show the messages of this run, as the report and a reopened project do: the
    // line's design holds none of its own.
    std::vector<long> words;
    for (uint32_t w : data->GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    DoSetMessagesBitFlags(words);
    marks.Commit();
}

void VEProject::DoSetMessagesBitFlags(std::vector<long> words)
{
    if (m_design)
        m_design->GetMessageManager().SetMessageFlags(ToWords(words));
    else
        m_pendingFlags = std::move(words);
}

void VEProject::DoInitializeOverrun()
{
    auto init = [&](int position, const char* name)
    {
        const int step = GetIndex(position);
        const int component = GetIndex(position + 30);
        if (step < 0)
            return;
        if (DetailData* d = FindDetail("stepcomp/overrun.init", step, -1, -1, component))
            d->SetValue(Setting(name));
    };
    if (m_hasWAC)
        init(0, "overrun.init.c");
    if (m_hasWBA)
        init(2, "overrun.init.a");
}

} // namespace iex::ve
