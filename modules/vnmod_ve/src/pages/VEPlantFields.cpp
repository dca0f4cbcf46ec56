// "Plant parameter": what its rows are built from apart from the page itself: the positions of a
// step column, a position's process, the bed depth's label and the ranges the catalogue gives
// the fields.
#include "VEPlantFields.h"

#include <wx/intl.h>

namespace iex::ve
{

std::vector<int> ColumnPositions(int column)
{
    switch (column)
    {
    case 0: return {POS_WAC, POS_SAC};
    case 1: return {POS_WBA, POS_SBA};
    default: return {POS_POLISHER};
    }
}

wxString ProcessOf(const VEBaseProject& project, int p)
{
    if (p == POS_POLISHER)
        return project.GetProcessP();
    return p <= POS_SAC ? project.GetProcessC() : project.GetProcessA();
}

wxString BedDepthText(const VEBaseProject& project)
{
    auto cover = [](const wxString& process) { return process == "GG" || process == "RB"; };
    return cover(project.GetProcessC()) || cover(project.GetProcessA()) ||
                   (project.HasPolisher() && cover(project.GetProcessP()))
               ? wxGetTranslation("Max. bed depth") + " " + wxGetTranslation("(excl. cover)")
               : wxGetTranslation("Max. bed depth");
}

std::vector<PositionRange> PlantFieldRanges(VEBaseProject& project, const std::vector<int>& positions,
                                            const PlantRangeSources& sources)
{
    std::vector<PositionRange> ranges;
    // A setting that the catalogue lacks leaves its fields' limits as they are.
    auto add = [&](const char* detail, int position, const std::optional<SettingLimits>& setting) {
        if (setting)
            ranges.push_back({detail, position, setting->minimum, setting->maximum});
    };
    auto read = [&](const wxString& name, const wxString& process = "-", const wxString& regenerant = "-") {
        return sources.setting(name, process, regenerant);
    };
    const auto diameter = read("d.limit");
    const auto wall = read("ds.limit");
    const auto lining = read("ds.gum.init");
    const auto velocityC = read("v.max.init", project.GetProcessC());
    const auto velocityA = read("v.max.init", project.GetProcessA());
    const auto velocityP = read("v.max.limit.pol");
    const auto bed = read("sh.limit");
    for (int p : positions)
    {
        add("filter/d", p, diameter);
        add("filter/ds", p, wall);
        add("filter/ds.gum", p, lining);
        add("filter/v", p, p <= POS_SAC ? velocityC : (p <= POS_SBA ? velocityA : velocityP));
        add("compartment/sh.max", p, bed);
        static const char* flows[] = {"svb.limit.wac", "svb.limit.sac", "svb.limit.wba", "svb.limit.sba"};
        const wxString flow = p == POS_POLISHER ? (project.GetConfigP() == "WAC" ? wxString("svb.limit.pol.wac")
                                                                                 : wxString("svb.limit.pol.sac"))
                                                : wxString(flows[p]);
        if (const auto svb = read(flow))
            ranges.push_back({"compcomp/svb", p, 0.0, svb->maximum});
    }
    // The silica rows stand at the strong-base place on every line (a weak-base resin alone is
    // at both of its step's places).
    if (const auto silica = read("sio2spec.limit2"))
        ranges.push_back({"compcomp/sio2spec", POS_SBA, 0.0, silica->value});
    if (const auto ratio = read("sio2spec.factor"))
        ranges.push_back({"compcomp/rmbsio2spec", POS_SBA, ratio->value, 999999.0});
    const int organic = project.HasWBA() ? POS_WBA : POS_SBA;
    if (const auto toc = sources.resinSetting("toc.limit", sources.resinOf(organic)))
        ranges.push_back({"compcomp/tocspec", organic, 0.0, toc->value});
    if (const auto fouling = sources.resinSetting("fouling.limit", sources.resinOf(organic)))
        ranges.push_back({"compcomp/fouling.index", POS_SBA, 0.0, fouling->value});
    if (sources.hasField("stepcomp/overrun.init", POS_WAC) || sources.hasField("stepcomp/overrun.init", POS_WBA))
        if (const auto overrun = read("overrun.limit"))
            for (int p : {POS_WAC, POS_WBA})
                ranges.push_back({"stepcomp/overrun.init", p, 0.0, overrun->maximum});
    // The regenerant of a compound step: its amount between the start level and the high
    // limit of the regenerant, its ratio within the regenerant's range.
    for (int strong : {POS_SAC, POS_SBA})
    {
        if (!sources.hasField("step/rmb", strong) && !sources.hasField("step/rb.th", strong))
            continue;
        const wxString regenerant = sources.regenerantOf(strong);
        const wxString process = strong == POS_SAC ? project.GetProcessC() : project.GetProcessA();
        const wxString level = process == "GS" ? process : wxString("-");
        const auto start = read("rmb.init", level, regenerant);
        // The check reads the high limit by the same process part as the start level; the
        // design by the side's own process.
        const bool check = project.GetModuleType() == "VEC";
        const auto high = read("rmb.limit.high", check ? level : process, regenerant);
        if (start && high)
            ranges.push_back({"step/rmb", strong, start->minimum, high->value});
        const auto ratio = read("rmf.init", level, regenerant);
        add("step/rb.th.init", strong, ratio);
        add("step/rb.th", strong, ratio);
    }
    return ranges;
}

} // namespace iex::ve
