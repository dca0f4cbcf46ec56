/*
 * Checks a project's stored array and pass flows, and answers with a translated reason or with an
 * empty string when nothing stands against the design. MakeConsistent and Refusal run the same
 * checks in the same order (array, pass 2, pass 1), so both give the same first reason. Of all the
 * functions here only MatchPassFlows writes to the project, and it does so after pass 1 has been
 * accepted. The project's details are the only state, read afresh by each check.
 */
#include "ROPassConsistency.h"

#include "RODetailHelpers.h"

#include <vnmod_ro/ROProject.h>

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

// The refusals are said in the program's language, with the fields named as the pages name
// them: the design page and the import show them as they are.
namespace ro_consistency {

namespace {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

namespace {

// Pass 1's flows and recovery as stored, with the flow the user gives and the other one.
struct PassOneFlows {
    bool feedGiven;
    double feed, permeate, percent;
    double given() const { return feedGiven ? feed : permeate; }
    // With the feed given as 100, a recovery of 75 and a permeate of 0, the pass counts as not
    // formed; with a recovery of 0 it does not, and PassOneRefusal then names it.
    double other() const { return feedGiven ? permeate : feed; }
    // A pass whose other flow is still 0 has not been formed yet: the design page forms it.
    bool NotFormedYet() const { return !(other() > 0.0) && given() > 0.0 && percent > 0.0 && percent < 100.0; }
};

PassOneFlows ReadPassOne(ROProject& p)
{
    return {p.GetBool("pass/feed.selected", 1), p.GetDouble("pass/flow.feed", 1), p.GetDouble("pass/flow.perm", 1),
            p.GetDouble("pass/recovery.rate", 1)};
}

// Why pass 1's flows and recovery form no plant; "" when they do or are not formed yet.
std::string PassOneRefusal(ROProject& p)
{
    if (p.GetLong("arrangement/pass.count") < 1)
        return {};
    const PassOneFlows pass = ReadPassOne(p);
    if (pass.NotFormedYet())
        return {};
    const bool feedGiven = pass.feedGiven;
    const double feed = pass.feed, permeate = pass.permeate, percent = pass.percent;
    const double given = pass.given(), other = pass.other();
    const double r = percent / 100.0;
    const wxString givenName = Tr(feedGiven ? "Feed flow" : "Permeate flow pass 1");
    // The range tests are written as negations so that a NaN, for which every comparison is false,
    // is refused too. The derived flow need only be finite, as it can be recalculated.
    if (!(r > 0.0 && r < 1.0) || !(given > 0.0) || !std::isfinite(given) || !std::isfinite(other))
        return Utf8(wxString::Format(
            Tr("Pass 1's \"%s\" (%g m3/h), \"%s\" (%g m3/h) and \"%s\" (%g %%) do not form one plant: with \"%s\" "
               "given, the recovery must lie above 0 %% and below 100 %% and \"%s\" must be above 0."),
            Tr("Feed flow"), feed, Tr("Permeate flow pass 1"), permeate, Tr("Recovery"), percent, givenName, givenName));
    return {};
}

} // namespace

std::string MatchPassFlows(ROProject& p, bool* changed)
{
    if (changed)
        *changed = false;
    // Refusing first keeps a bad pass untouched and guarantees that the recovery used as a divisor
    // below lies strictly between 0 and 1.
    if (std::string refused = PassOneRefusal(p); !refused.empty())
        return refused;
    if (p.GetLong("arrangement/pass.count") < 1)
        return {};
    const PassOneFlows pass = ReadPassOne(p);
    if (pass.NotFormedYet())
        return {};
    const bool feedGiven = pass.feedGiven;
    const double feed = pass.feed, permeate = pass.permeate;
    const double r = pass.percent / 100.0;
    // At 75 % recovery a given feed of 100 wants a permeate of 75, and a given permeate of 75
    // wants a feed of 100.
    const double wantFeed = feedGiven ? feed : permeate / r;
    const double wantPermeate = feedGiven ? r * feed : permeate;
    // A flow read back from a stored text may differ in its last digits: that is the same plant.
    const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    // The given flow is compared with itself and so stays as stored; only the derived one can be
    // rewritten. The tolerance is relative above 1 and absolute below it, so 75 and 75.00000001
    // count as equal.
    for (const auto& [name, value, stored] :
         {std::tuple{"pass/flow.feed", wantFeed, feed}, std::tuple{"pass/flow.perm", wantPermeate, permeate}})
        if (!same(value, stored)) {
            ro_detail::SetNumber(p.Detail(name, 1), value);
            if (changed)
                *changed = true;
        }
    return {};
}

std::string ArrayRefusal(ROProject& p)
{
    const long passes = p.GetLong("arrangement/pass.count");
    // Returned at once, because the pass count bounds the loop below; the later faults are
    // collected and named together.
    if (passes < 1 || passes > 2)
        return Utf8(wxString::Format(Tr("The design holds %ld passes: a design has 1 or 2."), passes));
    std::string wrong;
    const auto add = [&wrong](const std::string& field) { wrong += (wrong.empty() ? "" : ", ") + field; };
    for (int pass = 1; pass <= passes; ++pass) {
        const long stages = p.GetLong("pass/stage.count", pass);
        if (stages < 1 || stages > 4) {
            add(Utf8(wxString::Format(Tr("pass %d \"%s\" %ld (1 to 4)"), pass, Tr("stages"), stages)));
            // A stage count out of range cannot bound the stage loop, so this pass's stages are
            // skipped while the other pass is still checked.
            continue;
        }
        for (int s = 1; s <= stages; ++s) {
            const long vessels = p.GetLong("stage/vessel.count", pass, s);
            const long elements = p.GetLong("stage/element.count", pass, s);
            const auto field = [&](const char* name, long value, const char* range) {
                add(Utf8(wxString::Format(Tr("pass %d stage %d \"%s\" %ld (%s)"), pass, s, Tr(name), value,
                                          Tr(range))));
            };
            if (vessels < 1 || vessels > 999999)
                field("Vessels", vessels, "1 to 999999");
            if (elements < 1 || elements > 10)
                field("Elements per vessel", elements, "1 to 10");
        }
    }
    if (wrong.empty())
        return {};
    return Utf8(wxString::Format(Tr("The array of the design holds values the design page does not accept: %s. "
                                    "Enter them on the design page or lay out the default array."),
                                 wxString::FromUTF8(wrong)));
}

bool ResultsOfAnotherArray(ROProject& p)
{
    // The counts are clamped because this may be asked of a design that ArrayRefusal would refuse;
    // at most two passes of four stages are then read.
    const long passes = std::clamp(p.GetLong("arrangement/pass.count"), 0L, 2L);
    for (int pass = 1; pass <= passes; ++pass) {
        const long stored = p.GetLong("pass/element.count.total", pass);
        if (stored <= 0)
            continue; // never designed
        const long stages = std::clamp(p.GetLong("pass/stage.count", pass), 0L, 4L);
        long elements = 0;
        // Two stages of 10 and 5 vessels with 6 elements each give 60 + 30 = 90; a stored total of
        // 72 then means the results belong to another array.
        for (int s = 1; s <= stages; ++s)
            elements += p.GetLong("stage/vessel.count", pass, s) * p.GetLong("stage/element.count", pass, s);
        if (elements != stored)
            return true;
    }
    return false;
}

std::string PassTwoRefusal(ROProject& p)
{
    if (p.GetLong("arrangement/pass.count") < 2)
        return {};
    // Pass 2 is fed what pass 1 gives; its recovery decides its permeate, or, for a partial pass,
    // its permeate decides the share treated and the rest bypasses it.
    const double percent = p.GetDouble("pass/recovery.rate", 2);
    const double permeate = p.GetDouble("pass/flow.perm", 2);
    const bool partial = p.GetBool("pass/partial", 2);
    // For a full pass the permeate is not tested, since it follows from the recovery. A partial
    // pass needs both: 85 % with a permeate of 0 is refused.
    if (percent > 0.0 && percent < 100.0 && (!partial || (permeate > 0.0 && std::isfinite(permeate))))
        return {};
    if (partial)
        return Utf8(wxString::Format(
            Tr("Pass 2's \"%s\" (%g m3/h) and \"%s\" (%g %%) do not form one plant: the recovery must lie above 0 %% "
               "and below 100 %% and the permeate flow of a partial pass must be above 0."),
            Tr("Permeate flow pass 2"), permeate, Tr("Recovery"), percent));
    return Utf8(wxString::Format(Tr("Pass 2's \"%s\" (%g %%) forms no plant: it must lie above 0 %% and below 100 %%."),
                                 Tr("Recovery"), percent));
}

std::string MakeConsistent(ROProject& p, bool* changed)
{
    if (changed)
        *changed = false;
    // The array and pass 2 are checked before MatchPassFlows, the one step that writes, so a
    // design refused for either keeps its flows as they were.
    if (std::string refused = ArrayRefusal(p); !refused.empty())
        return refused;
    if (std::string refused = PassTwoRefusal(p); !refused.empty())
        return refused;
    return MatchPassFlows(p, changed);
}

std::string Refusal(ROProject& p)
{
    if (std::string refused = ArrayRefusal(p); !refused.empty())
        return refused;
    if (std::string refused = PassTwoRefusal(p); !refused.empty())
        return refused;
    // Asks for pass 1's reason directly instead of through MatchPassFlows, which would also move a
    // flow.
    return PassOneRefusal(p);
}

} // namespace ro_consistency
