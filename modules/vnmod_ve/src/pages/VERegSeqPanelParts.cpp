// The parts of the regeneration-sequence page that need nothing of the page: which inputs take a
// typed value as their minimum, the settings the page reads, the widths of its labels and the
// limits of its injection times.
#include "VERegSeqPanelParts.h"

#include <vngui/controls/LabelWrap.h>
#include <vnproject/Settings.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace iex::ve::regseq_parts
{

bool TakesTypedLimit(const char* key)
{
    return IsOneOf(key, {"stepcomp/v.bw", "stepcomp/t.set", "stepcomp/v.comp", "stepcomp/v.in1"});
}

bool ShownAtLeastZero(const char* key)
{
    // Shares three keys with TakesTypedLimit but has q.fast where that has v.in1, so the two lists
    // are not interchangeable.
    return IsOneOf(key, {"stepcomp/v.bw", "stepcomp/t.set", "stepcomp/v.comp", "stepcomp/q.fast"});
}

DetailData ModuleSetting(const std::string& module, const std::string& name, const std::string& process)
{
    // The module's own general row ("-") comes before the VE row for the very process:
    // module/process, module/-, VE/process, VE/-.
    for (const std::string& m : {module, std::string("VE")})
        for (const std::string& p : {process, std::string("-")})
        {
            DetailData d = Settings::GetSetting(m, name, "-", "-", p);
            if (d.IsOk())
                return d;
        }
    // Reached only when all four lookups failed; the caller gets a result it still has to test
    // with IsOk().
    return Settings::GetSetting("VE", name, "-", "-", "-");
}

void FitLabel(wxStaticText* label)
{
    // Measured in the label's current font and text, so a change of either needs another call.
    const wxSize text = label->GetTextExtent(label->GetLabel());
    label->SetMinSize(wxSize(text.x + label->FromDIP(4), -1));
}

void FitCheck(wxCheckBox* check)
{
    const wxSize text = check->GetTextExtent(check->GetLabel());
    check->SetMinSize(wxSize(text.x + check->FromDIP(32), -1));
}

void FitHead(wxStaticText* head, int width)
{
    if (head->GetTextExtent(head->GetLabel()).x > width)
        gui_utils::WrapLabel(head, width);
    // The width is taken in pixels as given, without FromDIP; the height stays free for a wrapped
    // heading.
    head->SetMinSize(wxSize(width, -1));
}

double DesignInjectionTimeShift(double total, const InjectionTimeRange& range, bool upper)
{
    // With a range of 20 to 40, a total of 15 gives 1 and 45 gives -1, or 0 without the upper
    // limit.
    return range.least > total ? 1.0 : upper && total > range.most ? -1.0 : 0.0;
}

std::pair<double, double> InstalledInjectionTimeLimits(double t1, double t2, const InjectionTimeRange& range,
                                                       bool upper, bool sulphuric)
{
    const double sum = t1 + t2, lo = std::min(t1, t2), hi = std::max(t1, t2);
    // Times 10 and 20 against a least total of 40 give 20.5, above both, so both fields fall
    // outside; with the total in range 9.5 lies below both.
    const double found = range.least > sum ? hi + 0.5 : lo - 0.5;
    const double low = upper ? std::max(0.0, found) : found;
    double high = kInjectionTimeMax;
    // Above the most allowed total the limit drops below both times (9.5 for 10 and 20); otherwise
    // it is 20.5 and neither exceeds it.
    if (sulphuric)
        high = std::max(0.0, sum > range.most ? lo - 0.5 : hi + 0.5);
    return {low, high};
}

} // namespace iex::ve::regseq_parts
