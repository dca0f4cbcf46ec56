#pragma once
// A water that is handed on, copied or prepared is sampled at that moment: its date of sampling
// is a date between the moments read just before and just after the step that made the water.

#include <vnproject/DetailData.h>
#include <vnproject/DetailList.h>

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace moduletest {

// The moment before a step, a second early for the clock's reading.
inline wxDateTime MomentBefore() { return wxDateTime::Now().Subtract(wxTimeSpan::Seconds(1)); }
// The moment after a step, a second late.
inline wxDateTime MomentAfter() { return wxDateTime::Now().Add(wxTimeSpan::Seconds(1)); }

inline ::testing::AssertionResult SampledBetween(const DetailList& water, const wxDateTime& before,
                                                 const wxDateTime& after)
{
    const DetailData* date = water.TryGetDetail("liquid/sampling.date");
    if (!date || !date->IsDate())
        return ::testing::AssertionFailure() << "no date of sampling";
    const wxDateTime sampled = date->GetDateValue();
    if (!sampled.IsBetween(before, after))
        return ::testing::AssertionFailure() << "sampled " << sampled.FormatISOCombined(' ') << ", not between "
                                             << before.FormatISOCombined(' ') << " and "
                                             << after.FormatISOCombined(' ');
    return ::testing::AssertionSuccess();
}

} // namespace moduletest
