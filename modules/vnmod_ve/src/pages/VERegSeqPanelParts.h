#pragma once

// The parts the regeneration-sequence page is built of besides the page itself: the colours of
// the regenerants, the keys of a stage table's columns, the limits of its figures and the
// validator that marks rather than refuses an installed line's input.

#include <vngui/controls/Validator.h>
#include <vnproject/DetailData.h>

#include <wx/colour.h>
#include <wx/string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

class wxCheckBox;
class wxStaticText;

namespace iex::ve::regseq_parts
{

const wxColour kAcidColour(204, 34, 0);
const wxColour kCausticColour(0, 51, 153);

// The five columns of a stage table after its label and narrow column.
struct PhaseKeys
{
    const char* v;
    const char* q;
    const char* t;
    const char* vol;
    const char* bv;
};

// The unit the specific consumption of a regeneration is shown in.
constexpr const char* kSpecificConsumptionUnit = "kg/m3";

// A specific consumption stored per cubic metre of resin in grams (as the calculation writes
// it) or already in kilograms, in kilograms per cubic metre.
inline double ToKilogramsPerCubicMetre(double value, const std::string& unit)
{
    return unit == "g/m3" ? value / 1000.0 : value;
}

// An injection lasts no longer than this, in minutes.
constexpr double kInjectionTimeMax = 9999.0;

// A figure the page only shows is marked when it falls below 0 (a calculation gone wrong shows
// as such, not as a plausible number).
constexpr int kShownChecks = Validator::MinCheck;

inline bool IsOneOf(const wxString& code, std::initializer_list<const char*> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// An input of an installed line whose limits only mark what lies outside them: a typed value is
// taken as typed and shown in the range colour, as a stored one is.
class MarkingValidator : public DoubleValidator
{
public:
    explicit MarkingValidator(const DoubleValidator& validator) : DoubleValidator(validator) {}
    wxObject* DoClone() const override { return new MarkingValidator(*this); }
    bool IsTypedValueOutside() override { return false; }
};

// The inputs of an installed line's sequence that are marked, not refused, outside their limits.
inline bool MarksTypedValue(const wxString& key)
{
    return IsOneOf(key, {"stepcomp/block.in", "stepcomp/v.block1", "stepcomp/v.block2", "stepcomp/t.bw",
                         "stepcomp/t.comp", "stepcomp/v.fast", "step/q.cyc"});
}

// The velocities and times a regeneration cannot run below: a smaller typed value is taken
// as the minimum, where the other inputs refuse what lies outside their limits.
bool TakesTypedLimit(const char* key);
// The shown-only figures of a stage table that stand at 0 when they fall below it.
bool ShownAtLeastZero(const char* key);

// A setting of a module for a process; the check of an installed line falls back to the design
// module's rows where its own catalogue has none.
DetailData ModuleSetting(const std::string& module, const std::string& name, const std::string& process);

// A label as wide as its text (a bold one after its font changed), so that nothing is cut off.
void FitLabel(wxStaticText* label);

// A check box in bold is as wide as its bold text and its box (its size was taken in the
// normal font).
void FitCheck(wxCheckBox* check);

// A heading over a field of the given width: as wide as the field, broken at a blank where
// its text is wider (again after a language switch).
void FitHead(wxStaticText* head, int width);

// The catalogue's least and most total time of the two injections of a progressive
// regeneration, in minutes.
struct InjectionTimeRange
{
    double least = 0.0, most = kInjectionTimeMax;
};

// A line being designed: how far each injection field's lower limit lies from its own time, a
// minute above while the total is below the least allowed, a minute below while it is above the
// most allowed (only where the upper limit binds), 0 while the total is in range (no limit moves).
double DesignInjectionTimeShift(double total, const InjectionTimeRange& range, bool upper);

// An installed line: the one pair of limits both injection fields share, half a minute beyond
// the farther time while the total lies outside the allowed range and half a minute beyond the
// nearer one otherwise. The upper limit binds only sulphuric acid; the anion's lower limit stays
// as found (times below zero are refused anyway).
std::pair<double, double> InstalledInjectionTimeLimits(double t1, double t2, const InjectionTimeRange& range,
                                                       bool upper, bool sulphuric);

} // namespace iex::ve::regseq_parts
