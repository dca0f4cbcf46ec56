#pragma once

// The parts the regeneration-sequence page is built of besides the page itself: the colours of
// the regenerants, the keys of a stage table's columns, the limits of its figures and the
// validator that marks rather than refuses an installed line's input.

#include <vngui/controls/Validator.h>

#include <wx/colour.h>
#include <wx/string.h>

#include <algorithm>
#include <initializer_list>
#include <string>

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

} // namespace iex::ve::regseq_parts
