/*
 * Fetches project values, catalogue settings and formatted numbers for the pages, and passes
 * messages on to the window above a page. The lookups come in two kinds: PassDetail and the
 * settings read through RequiredSetting throw an error that names what is missing, while
 * OptionalSetting answers false and lets the caller go on. ElementFlowLimits rests on the second
 * kind. Nothing is kept here between calls.
 */
#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vncore/NumberConverter.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>



#include <stdexcept>

namespace ropages {

DetailData& PassDetail(Project& project, const wxString& key, int pass, int stage, int element, int stream)
{
    DetailData* detail = project.FindDetail(key, pass, stage, element, stream);
    // Pass and stage enter the message only when above 0, so the default of -1 stays out: pass 2
    // with stage 1 ends in "of pass 2, stage 1.". Element and stream are part of the lookup but
    // are not named.
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) +
                                 (stage > 0 ? ", stage " + std::to_string(stage) : std::string()) + ".");
    return *detail;
}

void ReportMessages(wxWindow* window, ROProject& project, ROMessageGroups group)
{
    wxWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(project.GetModuleType()),
                                project.GetUnitSystemDisplay(), project.GetActiveMessageTexts(group));
    // The queue takes a copy of the event, so the local one may go out of scope; the handler runs
    // later and gets the texts as they were collected here.
    parent->GetEventHandler()->AddPendingEvent(event);
}

wxString FormatNumber(double value, int decimals)
{
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return wxString::FromUTF8(converter.FormatFixed(value, decimals, false));
}

bool IsNumberText(const wxString& text)
{
    return field_text::IsNumberText(text);
}

namespace {
// A setting the catalogue must hold; a missing one is named in the message the user sees.
DetailData RequiredSetting(const std::string& name, const std::string& process)
{
    DetailData setting = Settings::GetSetting("RO", name, "-", "-", process);
    // The name "?" is taken as the sign of a setting that was not found, so it is tested before a
    // caller reads a value or range from it.
    if (setting.GetName() == "?")
        throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the reverse-osmosis module" +
                                 (process == "-" ? std::string() : " for " + process) + ".");
    return setting;
}
} // namespace

double SettingValue(const std::string& name, const std::string& process)
{
    return RequiredSetting(name, process).GetDoubleValue();
}

void SettingRange(const std::string& name, double& minimum, double& maximum, const std::string& process)
{
    const DetailData setting = RequiredSetting(name, process);
    minimum = setting.GetMinValue();
    maximum = setting.GetMaxValue();
}

bool OptionalSetting(const std::string& name, const std::string& process, double& value, const std::string& element)
{
    return ROProject::OptionalSettingDouble(name, process, value, element);
}

void ElementFlowLimits(const std::string& element, const std::string& water, double& feedFlowMax,
                       double& concentrateFlowMin)
{
    // Zeroed first because a failed lookup leaves its target untouched; without this a missing
    // limit would keep the caller's old number.
    feedFlowMax = 0.0;
    concentrateFlowMin = 0.0;
    OptionalSetting("flow.feed.max", water, feedFlowMax, element);
    OptionalSetting("flow.conc.min", water, concentrateFlowMin, element);
}

} // namespace ropages
