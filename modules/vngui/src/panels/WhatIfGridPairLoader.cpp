#include <vngui/panels/WhatIfGridPairLoader.h>

#include <vngui/app/HandlerGuard.h>

#include <vndb/MasterDatabase.h>

#include <vnproject/Project.h>

#include <stdexcept>

namespace WhatIfGridPairLoader {

namespace {

wxString MakeLabel(const std::string& text, const Replacements& replacements)
{
    return gui_utils::Translate(ApplyLabelReplacements(wxString::FromUTF8(text), replacements));
}

WifTable WithExtraPairs(const WifTable& extraPairs, size_t rows)
{
    WifTable result;
    result.reserve(extraPairs.size() + rows);
    result.insert(result.end(), extraPairs.begin(), extraPairs.end());
    return result;
}

} // namespace

wxString ApplyLabelReplacements(const wxString& label, const Replacements& replacements)
{
    wxString result = label;
    for (const auto& [from, to] : replacements)
        if (!from.empty())
            result.Replace(from, to, true);
    return result;
}

bool StepTypesMatch(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    return (a == "REGSEQ_REG" && b == "REGSEQ_REG_FIRST") || (a == "REGSEQ_REG_FIRST" && b == "REGSEQ_REG");
}

WifPair MakeWifPair(const DBObjects::WhatIfDetail& half1, const DBObjects::WhatIfDetail& half2, Project* project,
                    const Replacements& replacements)
{
    auto point = [&](const DBObjects::WhatIfDetail& half) {
        WifDataPoint p;
        p.label = MakeLabel(half.label, replacements);
        // The project throws for a step or filter it does not have; the row is still offered.
        try {
            p.detail = project->FindDetail(wxString::FromUTF8(half.detail), half.liquidid, half.stepid,
                                           half.filterid, half.compartid, half.compid);
        } catch (const std::out_of_range&) {
            p.detail = nullptr;
        }
        return p;
    };
    return {point(half1), point(half2)};
}

void AppendStepPairs(WifTable& result, Project* project, StepIterator first, StepIterator last,
                     const DBObjects::WhatIfPair& row, const Replacements& replacements)
{
    const DBObjects::WhatIfDetail& half1 = row.detail1;
    const DBObjects::WhatIfDetail& half2 = row.detail2;
    if (half1.type.empty() && half2.type.empty()) {
        result.push_back(MakeWifPair(half1, half2, project, replacements));
        return;
    }
    auto typeOf = [](RegSeqStepData& step) {
        const DetailData* type = step.FindDetail("regseqstep/type");
        return type ? type->GetStringValue().utf8_string() : std::string();
    };
    int k = 0;
    for (auto s = first; s != last; ++s) {
        if (!StepTypesMatch(half1.type, typeOf(s->second)))
            continue;
        StepIterator partner = last;
        int count = 0;
        for (auto p = first; p != last; ++p) {
            if (!StepTypesMatch(half2.type, typeOf(p->second)))
                continue;
            if (count == k) {
                partner = p;
                break;
            }
            ++count;
        }
        if (partner == last)
            continue;
        WifPair pair;
        pair.first.label = MakeLabel(half1.label, replacements);
        if (k > 0)
            pair.first.label += wxString::Format(" (%d)", k + 1);
        pair.first.detail = s->second.FindDetail(wxString::FromUTF8(half1.detail));
        pair.second.label = MakeLabel(half2.label, replacements);
        pair.second.detail = partner->second.FindDetail(wxString::FromUTF8(half2.detail));
        result.push_back(pair);
        ++k;
    }
}

void AppendRows(WifTable& result, Project* project, const Rows& rows, const Replacements& replacements,
                bool dropRowsWithStepTypes)
{
    for (const auto& row : rows) {
        if (dropRowsWithStepTypes && (!row.detail1.type.empty() || !row.detail2.type.empty()))
            continue;
        result.push_back(MakeWifPair(row.detail1, row.detail2, project, replacements));
    }
}

WifTable GetTable(Project* project, const std::string& tableName, const Replacements& replacements)
{
    if (!project)
        return {};
    const Rows rows = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName);
    WifTable result;
    result.reserve(rows.size());
    AppendRows(result, project, rows, replacements);
    return result;
}

WifTable GetTableForStep(Project* project, const std::string& tableName, int stepId,
                         const Replacements& replacements, const WifTable& extraPairs)
{
    if (!project)
        return {};
    const Rows rows = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName, stepId);
    WifTable result = WithExtraPairs(extraPairs, rows.size());
    AppendRows(result, project, rows, replacements);
    return result;
}

WifTable GetTableForStep(Project* project, const std::string& tableName, int stepId,
                         const Replacements& replacements, StepIterator first, StepIterator last,
                         const WifTable& extraPairs)
{
    if (!project)
        return {};
    const Rows rows = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName, stepId);
    WifTable result = WithExtraPairs(extraPairs, rows.size());
    for (const auto& row : rows)
        AppendStepPairs(result, project, first, last, row, replacements);
    return result;
}

WifTable GetTableForAnionerOnlyStep(Project* project, const std::string& tableName, int stepId,
                                    const Replacements& replacements, const WifTable& extraPairs)
{
    return GetTableForStep(project, tableName, stepId, replacements, extraPairs);
}

WifTable GetTableForAnionerOnlyStep(Project* project, const std::string& tableName, int stepId,
                                    const Replacements& replacements, StepIterator first, StepIterator last,
                                    const WifTable& extraPairs)
{
    return GetTableForStep(project, tableName, stepId, replacements, first, last, extraPairs);
}

WifTable GetTableForSteps(Project* project, const std::string& tableName1, int stepId1,
                          const std::string& tableName2, int stepId2, const Replacements& replacements)
{
    if (!project)
        return {};
    const Rows rows1 = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName1, stepId1);
    const Rows rows2 = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName2, stepId2);
    WifTable result;
    result.reserve(rows1.size() + rows2.size());
    AppendRows(result, project, rows1, replacements, true);
    AppendRows(result, project, rows2, replacements, true);
    return result;
}

WifTable GetTableForSteps(Project* project, const std::string& tableName1, int stepId1,
                          const std::string& tableName2, int stepId2, const Replacements& replacements,
                          StepIterator first1, StepIterator last1, StepIterator first2, StepIterator last2,
                          const WifTable& extraPairs1, const WifTable& extraPairs2)
{
    if (!project)
        return {};
    const Rows rows1 = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName1, stepId1);
    const Rows rows2 = MasterDatabase::GetWhatIfTable(project->GetModuleType(), tableName2, stepId2);
    WifTable result;
    result.reserve(extraPairs1.size() + rows1.size() + extraPairs2.size() + rows2.size());
    result.insert(result.end(), extraPairs1.begin(), extraPairs1.end());
    for (const auto& row : rows1)
        AppendStepPairs(result, project, first1, last1, row, replacements);
    result.insert(result.end(), extraPairs2.begin(), extraPairs2.end());
    for (const auto& row : rows2)
        AppendStepPairs(result, project, first2, last2, row, replacements);
    return result;
}

} // namespace WhatIfGridPairLoader
