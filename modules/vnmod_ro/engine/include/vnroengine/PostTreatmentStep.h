#pragma once
// One step of the post-treatment list that is applied to the product water.

#include <string>

struct PostTreatmentStep
{
    std::string type;     // step kind key, for example "PTS_ADD_ACID"
    std::string chemical; // chemical key in lower case ("h2so4", "hcl", ...), empty without chemical
    std::string unit;     // unit of the amount ("mg/l", "m3/h", "%", ...)
    double amount = 0.0;  // mg/l for doses, % for the permeate split, a flow for the blends
    bool report = false;  // the water after this step is shown in the report
};
