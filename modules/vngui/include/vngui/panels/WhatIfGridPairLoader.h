#pragma once
// The (input, result) detail pairs that a page offers in its what-if dialog, built from the
// master database's what-if tables against an open project.

#include <vndb/DBObjects.h>

#include <vnproject/DetailData.h>
#include <vnproject/groups/RegSeqStepData.h>

#include <wx/string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class Project;

struct WifDataPoint {
    wxString label;               // replacements applied, translated
    DetailData* detail = nullptr; // lives in the project; null when the project lacks it
};

namespace WhatIfGridPairLoader {

using WifPair = std::pair<WifDataPoint, WifDataPoint>; // first: adjusted input, second: target result
using WifTable = std::vector<WifPair>;
using Replacements = std::vector<std::pair<wxString, wxString>>;
using StepIterator = std::map<long, RegSeqStepData>::iterator;
using Rows = std::vector<DBObjects::WhatIfPair>;

WifTable GetTable(Project* project, const std::string& tableName, const Replacements& replacements);
WifTable GetTableForStep(Project* project, const std::string& tableName, int stepId,
                         const Replacements& replacements, const WifTable& extraPairs);
WifTable GetTableForStep(Project* project, const std::string& tableName, int stepId,
                         const Replacements& replacements, StepIterator first, StepIterator last,
                         const WifTable& extraPairs);
WifTable GetTableForAnionerOnlyStep(Project* project, const std::string& tableName, int stepId,
                                    const Replacements& replacements, const WifTable& extraPairs);
WifTable GetTableForAnionerOnlyStep(Project* project, const std::string& tableName, int stepId,
                                    const Replacements& replacements, StepIterator first, StepIterator last,
                                    const WifTable& extraPairs);
WifTable GetTableForSteps(Project* project, const std::string& tableName1, int stepId1,
                          const std::string& tableName2, int stepId2, const Replacements& replacements);
WifTable GetTableForSteps(Project* project, const std::string& tableName1, int stepId1,
                          const std::string& tableName2, int stepId2, const Replacements& replacements,
                          StepIterator first1, StepIterator last1, StepIterator first2, StepIterator last2,
                          const WifTable& extraPairs1, const WifTable& extraPairs2);

// The building blocks of the loaders, over rows already read from the master database.
wxString ApplyLabelReplacements(const wxString& label, const Replacements& replacements);
bool StepTypesMatch(const std::string& a, const std::string& b);
WifPair MakeWifPair(const DBObjects::WhatIfDetail& half1, const DBObjects::WhatIfDetail& half2, Project* project,
                    const Replacements& replacements);
void AppendStepPairs(WifTable& result, Project* project, StepIterator first, StepIterator last,
                     const DBObjects::WhatIfPair& row, const Replacements& replacements);
// Every row built against the project (dropRowsWithStepTypes leaves out rows naming a step type).
void AppendRows(WifTable& result, Project* project, const Rows& rows, const Replacements& replacements,
                bool dropRowsWithStepTypes = false);

} // namespace WhatIfGridPairLoader
