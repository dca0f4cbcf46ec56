/*
 * Assembles the SQL texts whose shape depends on the call: how many values a list holds, which
 * filters are on, which sort order is wanted. Each builder starts from a head constant of the
 * header or from its own literal, appends fixed fragments or numbered placeholders, and closes the
 * text. The arguments choose fragments and count placeholders, while the values themselves are
 * bound later, so a caller has to bind as many values as it announced, in the order the
 * placeholders appear. The builders keep no state between calls. Two listing functions at the end
 * pair the fixed texts and sample outputs of the builders with their names, so a text can be
 * traced back to its source.
 */
#include "Statements.h"

#include <fmt/format.h>

namespace vndb::sql {

// The head stops right after CAST(s4.vdefault AS FLOAT), so the fragment chosen here is the
// right-hand side of the last condition. Constraints 0 and 1 are both strict: an element of
// exactly 152.4 is returned by neither, but it is returned by constraint 2, which accepts
// everything from 0.0 upwards.
std::string GetROElements(int constraint)
{
    // The head already ends with a blank, so the operators below are appended without one.
    std::string sql = kGetROElementsHead;
    switch (constraint) {
    case 0:
        sql += "< 152.4";
        break;
    case 1:
        sql += "> 152.4";
        break;
    case 2:
        sql += ">= 0.0";
        break;
    // Without a comparison the CAST itself becomes the last condition. SQLite takes a non-zero
    // number as true, so constraint 3, for example, keeps elements with a non-zero size and drops
    // those whose value casts to 0.
    default:
        break;
    }
    return sql + ";";
}

// Fills the IN list that the head leaves open. For a count of 3 the text ends in ":config1,
// :config2, :config3)". A count of 0 gives "IN ()", which SQLite accepts and which matches no row.
std::string GetGraphicConfigs(std::size_t configurationCount)
{
    std::string sql = kGetGraphicConfigsHead;
    // The separator goes in front of each item except the first, so no comma is left over before
    // the closing bracket. Placeholder numbers start at 1 although the loop starts at 0.
    for (std::size_t i = 0; i < configurationCount; ++i)
        sql += fmt::format("{}:config{}", i == 0 ? "" : ", ", i + 1);
    return sql + ")";
}

// Both forms share the head and end with the sort by t.rowid. The step form first adds two
// conditions, so both details of a pair must belong to the bound step.
std::string GetWhatIfTable(bool ofStep)
{
    // The head is made a std::string first because two const char pointers cannot be joined with
    // +.
    return std::string(kGetWhatIfTableHead) + (ofStep ? kGetWhatIfTableOfStep : kGetWhatIfTable);
}

// Returns the same columns as kProdivoGetAppNodes, but pcount covers just the products bound here.
// They enter as a one-column table pstemp, which the counting subquery joins. At least one product
// is required, since VALUES needs a row. Nodes without a matching product are still listed, with a
// count of 0.
std::string ProdivoGetAppNodesOfProducts(std::size_t productCount)
{
    // Every product id is a row of its own, hence the brackets around each placeholder: two
    // products give "VALUES (:prodid1), (:prodid2)".
    std::string sql = "WITH pstemp(prodid) AS (VALUES ";
    for (std::size_t i = 0; i < productCount; ++i)
        sql += fmt::format("{}(:prodid{})", i == 0 ? "" : ", ", i + 1);
    // A node's subtree is the range of lvisit values from its own lvisit to its rvisit, both
    // included. A node with 2 and 7 counts products attached to nodes whose lvisit is 2 to 7.
    // DISTINCT keeps a product attached to two of those nodes, or bound twice, from counting
    // double.
    sql += ") SELECT p.nodeid, p.parentid, p.nodelevel, p.lvisit, p.rvisit, p.application, "
           "(SELECT COUNT(DISTINCT u.prodid) FROM productuse u, prodivo q, pstemp t "
           "WHERE u.prodid = t.prodid AND u.produse = q.nodeid "
           "AND q.lvisit >= p.lvisit AND q.lvisit <= p.rvisit) AS pcount "
           "FROM prodivo p ORDER BY p.lvisit;";
    return sql;
}

namespace {

// Builds a condition on the outer query's product, which must carry the alias p. It counts the
// product's rows in productuse that point to one of the leaves and compares that count with
// :applicationSize. To demand all of three different leaves, bind 3 there; this relies on
// productuse holding each product and node pair once, because COUNT(*) counts rows. A leaf
// repeated in the list adds nothing to the count.
std::string LeafCondition(std::size_t leafCount)
{
    std::string sql = "(SELECT COUNT(*) FROM productuse u WHERE u.prodid = p.prodid AND u.produse IN (";
    for (std::size_t i = 0; i < leafCount; ++i)
        sql += fmt::format("{}:leaf{}", i == 0 ? "" : ", ", i + 1);
    return sql + ")) = :applicationSize";
}

// True when the product p is attached to at least one node inside the given lvisit range, ends
// included. The index is zero-based while the placeholders start at 1, so index 1 yields :left2
// and :right2. The aliases v and q live inside the EXISTS, so several of these conditions can
// stand side by side in one statement.
std::string SubtreeCondition(std::size_t index)
{
    // Both {0} fields take the same argument, which keeps the left and right bound of one subtree
    // on the same number.
    return fmt::format("EXISTS (SELECT 1 FROM productuse v, prodivo q WHERE v.prodid = p.prodid "
                       "AND v.produse = q.nodeid AND q.lvisit >= :left{0} AND q.lvisit <= :right{0})",
                       index + 1);
}

} // namespace

std::string ProdivoGetProductInfosByLeaf(std::size_t leafCount)
{
    return "SELECT p.prodid, p.prodname, p.prodtype FROM productinfo p WHERE " + LeafCondition(leafCount) + ";";
}

// A product must meet the leaf condition and also lie in every one of the subtrees. With a subtree
// count of 0 the text is identical to that of ProdivoGetProductInfosByLeaf.
std::string ProdivoGetProductInfosByLeafAndNode(std::size_t leafCount, std::size_t subtreeCount)
{
    std::string sql = "SELECT p.prodid, p.prodname, p.prodtype FROM productinfo p WHERE " + LeafCondition(leafCount);
    // The leaf condition already stands after WHERE, so every subtree condition, including the
    // first, starts with AND.
    for (std::size_t i = 0; i < subtreeCount; ++i)
        sql += " AND " + SubtreeCondition(i);
    return sql + ";";
}

// Needs at least one subtree, because WHERE is written before the loop and must be followed by a
// condition. Several subtrees narrow the result: the product must have a node in each of them,
// though not the same node.
std::string ProdivoGetProductInfosByNode(std::size_t subtreeCount)
{
    std::string sql = "SELECT p.prodid, prodname, prodtype FROM productinfo p WHERE ";
    // Here the first condition directly follows WHERE and so goes without AND.
    for (std::size_t i = 0; i < subtreeCount; ++i)
        sql += (i == 0 ? "" : " AND ") + SubtreeCondition(i);
    return sql + ";";
}

// Uses just the sign of rootFid: 1 and 7 give the same text, and 0 falls on the negative side. The
// result is every direct parent and child link on that side of zero, not just the subtree of
// rootFid, so the caller has to pick out its part.
std::string GetFolderTreeEntries(int rootFid)
{
    // distance = 1 keeps direct links and drops those to remoter ancestors. Sorting by abs lets
    // negative ids run -1, -2, -3, the mirror image of the positive side.
    return std::string(kGetFolderTreeEntriesHead) + (rootFid > 0 ? ">" : "<")
           + "0 and distance = 1 order by abs(ancestor);";
}

// Joins the filters that are switched on with AND. With none of them the WHERE clause is absent
// and all compounds are listed by name. Each fragment ends with a blank, which the next fragment
// or ORDER BY relies on.
std::string GetCompoundsFiltered(bool element, bool searchText, bool category)
{
    std::string sql = kGetCompoundsFilterHead;
    // Remembers whether WHERE has been written, so that a later filter knows if it opens the
    // clause or continues it.
    bool where = false;
    // This filter comes first and can write WHERE without a test. The brackets around the OR are
    // needed because AND binds tighter, and a following filter would otherwise apply to the
    // formula half alone.
    if (element) {
        sql += "WHERE (baseElement = :paramElement OR formula LIKE :paramFormulaElement) ";
        where = true;
    }
    if (searchText) {
        sql += where ? "AND " : "WHERE ";
        sql += "(name LIKE :paramName OR formula LIKE :paramFormulaSearch) ";
        where = true;
    }
    // As the last filter it leaves the flag alone. Element and category together, for example,
    // give "WHERE (...) AND category = :paramCategory ".
    if (category) {
        sql += where ? "AND " : "WHERE ";
        sql += "category = :paramCategory ";
    }
    return sql + "ORDER BY name;";
}

std::string GetSortedProjectInfo(int sortKey, bool descending, std::size_t wordCount)
{
    // The search text joins the searched columns; a project with one of them missing has none
    // and is not listed, with or without words.
    std::string sql =
        "SELECT p.pid, p.dversion, CAST(p.moddate AS VARCHAR), p.prjuuid, p.prjno, CAST(p.prjdate AS VARCHAR), "
        "p.prjtitle, p.prjsubtitle, p.prjagent, p.prjstate, "
        "p.prjno || p.pid || p.prjtitle || p.moddate || p.prjdate || p.prjsubtitle || p.prjagent AS fullsearch "
        "FROM meta_projects p WHERE (";
    // Keeps the brackets from being empty when there are no words. The pattern accepts any text
    // but not NULL, so the rule about missing columns holds here too.
    if (wordCount == 0)
        sql += "fullsearch LIKE '%'";
    // All words must occur, in any order and in any of the joined columns. The pattern is the
    // bound value itself, so a word meant to match inside the text has to be bound with its own %
    // signs.
    for (std::size_t i = 0; i < wordCount; ++i)
        sql += fmt::format("{}fullsearch LIKE :word{}", i == 0 ? "" : " AND ", i + 1);
    // The bracket closes the word conditions before the folder restriction is added. Because fid
    // is compared with LIKE, binding % accepts a project from any folder, and binding an id
    // accepts that folder alone.
    sql += ") AND p.pid IN (SELECT pid FROM folderprojects WHERE fid LIKE :folder) ORDER BY ";
    // Carries its own leading blank, and is empty for ascending order because that is the SQL
    // default.
    const std::string dir = descending ? " desc" : "";
    // The requested direction applies to the leading column, while the tie-breakers have fixed
    // directions. For key 2 descending the order starts "p.prjno desc, p.prjdate desc,
    // p.prjtitle".
    switch (sortKey) {
    case 0:
        sql += "p.prjstate" + dir + ", p.prjdate desc, p.prjno, p.prjtitle, p.prjsubtitle, p.prjagent, p.pid desc";
        break;
    // The pid leads here, so it is not repeated as the last tie-breaker.
    case 1:
        sql += "p.pid" + dir + ", p.prjdate desc, p.prjno, p.prjtitle, p.prjsubtitle, p.prjagent";
        break;
    case 2:
        sql += "p.prjno" + dir + ", p.prjdate desc, p.prjtitle, p.prjsubtitle, p.prjagent, p.pid desc";
        break;
    // The pid follows the same direction as the date, so projects of one day are reversed along
    // with the days. Key 4 does this for the modification date.
    case 3:
        sql += "p.prjdate" + dir + ", p.pid" + dir + ", p.prjno, p.prjtitle, p.prjsubtitle, p.prjagent";
        break;
    case 4:
        sql += "p.moddate" + dir + ", p.pid" + dir + ", p.prjno, p.prjtitle, p.prjsubtitle, p.prjagent";
        break;
    case 5:
        sql += "p.prjtitle" + dir + ", p.prjdate desc, p.prjno, p.prjsubtitle, p.prjagent, p.pid desc";
        break;
    case 6:
        sql += "p.prjsubtitle" + dir + ", p.prjdate desc, p.prjno, p.prjtitle, p.prjagent, p.pid desc";
        break;
    case 7:
        sql += "p.prjagent" + dir + ", p.prjdate desc, p.prjno, p.prjtitle, p.prjsubtitle, p.pid desc";
        break;
    // Any other key sorts by project date, latest first, and ignores the descending argument.
    default:
        sql += "p.prjdate desc, p.prjno, p.prjtitle, p.prjsubtitle, p.prjagent, p.pid desc";
        break;
    }
    return sql + ";";
}

// The list is kept by hand: a new master statement shows up here when it is added. Heads and tails
// such as kGetROElementsHead are left out as entries because they are incomplete alone; they
// appear inside the assembled texts below.
std::vector<std::pair<std::string, std::string>> AllMasterStatements()
{
    std::vector<std::pair<std::string, std::string>> all = {
        {"kGetIons", kGetIons},
        {"kGetIpcs", kGetIpcs},
        {"kGetElementFromPeriodicSystem", kGetElementFromPeriodicSystem},
        {"kGetElementsFromPeriodicSystem", kGetElementsFromPeriodicSystem},
        {"kGetIonUnitSet", kGetIonUnitSet},
        {"kGetFeedMediumById", kGetFeedMediumById},
        {"kGetFeedMediumByRowId", kGetFeedMediumByRowId},
        {"kGetFeedMediumsOfInputMode", kGetFeedMediumsOfInputMode},
        {"kGetFeedMediumsAll", kGetFeedMediumsAll},
        {"kGetLiquidSetting", kGetLiquidSetting},
        {"kGetBrixToViscosityTable", kGetBrixToViscosityTable},
        {"kGetMVFunction", kGetMVFunction},
        {"kGetMVGridFunctions", kGetMVGridFunctions},
        {"kGetMVGridPoints", kGetMVGridPoints},
        {"kGetFormulaRefname", kGetFormulaRefname},
        {"kGetFunctionRefnames", kGetFunctionRefnames},
        {"kGetBedExpansionFormula", kGetBedExpansionFormula},
        {"kGetDefaultResin", kGetDefaultResin},
        {"kGetConditionerIds", kGetConditionerIds},
        {"kGetCondIds", kGetCondIds},
        {"kGetDefaultConditionerId", kGetDefaultConditionerId},
        {"kGetConditionersOfModule", kGetConditionersOfModule},
        {"kGetConditionersOfKind", kGetConditionersOfKind},
        {"kGetBackwashMediums", kGetBackwashMediums},
        {"kGetApplicationConfigurationOptions", kGetApplicationConfigurationOptions},
        {"kGetApplicationSetting", kGetApplicationSetting},
        {"kGetAttributes", kGetAttributes},
        {"kGetDefaultProjectSamples", kGetDefaultProjectSamples},
        {"kGetGlobalParameter", kGetGlobalParameter},
        {"kGetBuildNumber", kGetBuildNumber},
        {"kGetChecksums", kGetChecksums},
        {"kGetAvailableLanguages", kGetAvailableLanguages},
        {"kGetLanguage", kGetLanguage},
        {"kGetCountries", kGetCountries},
        {"kGetCountry", kGetCountry},
        {"kGetCurrencies", kGetCurrencies},
        {"kGetLocales", kGetLocales},
        {"kGetComparisonAttributes", kGetComparisonAttributes},
        {"kGetComparisonNodes", kGetComparisonNodes},
        {"kGetDetailValueReplacement", kGetDetailValueReplacement},
        {"kGetGraphicFile", kGetGraphicFile},
        {"kGetModules", kGetModules},
        {"kGetModuleDescription", kGetModuleDescription},
        {"kGetMasterVersion", kGetMasterVersion},
        {"kGetMathExpressionDefinition", kGetMathExpressionDefinition},
        {"kGetMathExpressions", kGetMathExpressions},
        {"kGetOCRelevantParameter", kGetOCRelevantParameter},
        {"kGetResinNames", kGetResinNames},
        {"kGetPressureDropCoefficient", kGetPressureDropCoefficient},
        {"kGetRegenerantsOfKind", kGetRegenerantsOfKind},
        {"kGetRegenerantsOfModule", kGetRegenerantsOfModule},
        {"kGetRegIds", kGetRegIds},
        {"kGetRegMol", kGetRegMol},
        {"kGetMixedChemicalConcentration", kGetMixedChemicalConcentration},
        {"kGetMixedChemicalConcentrations", kGetMixedChemicalConcentrations},
        {"kGetMixedChemicalConcentrationLabel", kGetMixedChemicalConcentrationLabel},
        {"kGetROElementMapping", kGetROElementMapping},
        {"kGetMembraneDiameter", kGetMembraneDiameter},
        {"kGetProcesses", kGetProcesses},
        {"kGetProcessDescription", kGetProcessDescription},
        {"kGetRegSeqStepTypes", kGetRegSeqStepTypes},
        {"kGetRegSeqStepType", kGetRegSeqStepType},
        {"kGetRegSeqStepDirections", kGetRegSeqStepDirections},
        {"kGetRegSeqMediumTypes", kGetRegSeqMediumTypes},
        {"kGetRegSeqLabel", kGetRegSeqLabel},
        {"kGetRegSeqMediumLabel", kGetRegSeqMediumLabel},
        {"kGetMediums", kGetMediums},
        {"kGetOrganics", kGetOrganics},
        {"kGetReports", kGetReports},
        {"kGetReportPages", kGetReportPages},
        {"kGetMessageText", kGetMessageText},
        {"kGetSetting", kGetSetting},
        {"kGetSettingExtended", kGetSettingExtended},
        {"kGetResinsOfModule", kGetResinsOfModule},
        {"kGetScript", kGetScript},
        {"kGetTabular", kGetTabular},
        {"kGetUFElements", kGetUFElements},
        {"kGetUnitSystems", kGetUnitSystems},
        {"kGetUnits", kGetUnits},
        {"kGetWaterTypeDescription", kGetWaterTypeDescription},
        {"kGetWaterTypes", kGetWaterTypes},
        {"kProdivoGetAppNodes", kProdivoGetAppNodes},
        {"kProdivoGetProductId", kProdivoGetProductId},
        {"kProdivoGetProductInfo", kProdivoGetProductInfo},
        {"kProdivoGetApplications", kProdivoGetApplications},
        {"kProdivoGetProductInfos", kProdivoGetProductInfos},
        {"kCrossReferenceFilterSelection", kCrossReferenceFilterSelection},
        {"kCrossReferenceGetList", kCrossReferenceGetList},
        {"kProdivoGetProductComparisons", kProdivoGetProductComparisons},
        {"kUFGetChemical", kUFGetChemical},
        {"kUFGetChemicalNameByDisplayName", kUFGetChemicalNameByDisplayName},
        {"kUFGetChemicalDisplayname", kUFGetChemicalDisplayname},
        {"kUFGetChemicalDisplaynameShortByDisplayName", kUFGetChemicalDisplaynameShortByDisplayName},
        {"kUFGetChemicalDisplaynameShortByName", kUFGetChemicalDisplaynameShortByName},
        {"kUFGetChemicalyByType", kUFGetChemicalyByType},
        {"kUFGetMaxQualityValue", kUFGetMaxQualityValue},
        {"kUFGetMinQualityValue", kUFGetMinQualityValue},
        {"kWaterLibGetCategories", kWaterLibGetCategories},
        {"kWaterLibGetCountries", kWaterLibGetCountries},
        {"kWaterLibGetWatersByCriteria", kWaterLibGetWatersByCriteria},
        {"kWaterLibGetAnalysisById", kWaterLibGetAnalysisById},
        {"kGetLiquidTypes", kGetLiquidTypes},
        {"kGetBedExpansionCoefficient", kGetBedExpansionCoefficient},
        {"kGetDefaultRegen", kGetDefaultRegen},
        {"kGetBwMediumById", kGetBwMediumById},
        {"kGetApplicationTypes", kGetApplicationTypes},
        {"kGetArrangementTypeOptions", kGetArrangementTypeOptions},
        {"kGetResin", kGetResin},
        {"kGetResinType", kGetResinType},
        {"kGetResinConfigurationOptions", kGetResinConfigurationOptions},
        {"kGetProcessOption", kGetProcessOption},
        {"kGetMediumsByRegSeqType", kGetMediumsByRegSeqType},
        {"kGetResinsForTemperature", kGetResinsForTemperature},
        {"kGetResinsWithSettings", kGetResinsWithSettings},
        {"kUFFrequencyAcidBasicBand", kUFFrequencyAcidBasicBand},
        {"kUFFrequencyAcidBasicFallback", kUFFrequencyAcidBasicFallback},
        {"kUFFrequencyChlorineBand", kUFFrequencyChlorineBand},
        {"kUFFrequencyChlorineFallback", kUFFrequencyChlorineFallback},
        {"kUFMembraneArea", kUFMembraneArea},
        {"kUFMembraneBackwashFlow", kUFMembraneBackwashFlow},
        {"kUFMembraneAirScour", kUFMembraneAirScour},
        {"kUFMembraneDeadVolume", kUFMembraneDeadVolume},
    };
    // Bands 0 to 2 take the three comparisons and 3 takes the default branch, so every path of the
    // switch is present.
    for (int band = 0; band <= 3; ++band)
        all.emplace_back(fmt::format("GetROElements({})", band), GetROElements(band));
    // One configuration gives a list without a comma, three give one with commas.
    all.emplace_back("GetGraphicConfigs(1)", GetGraphicConfigs(1));
    all.emplace_back("GetGraphicConfigs(3)", GetGraphicConfigs(3));
    all.emplace_back("GetWhatIfTable", GetWhatIfTable(false));
    all.emplace_back("GetWhatIfTable(step)", GetWhatIfTable(true));
    all.emplace_back("ProdivoGetAppNodesOfProducts(2)", ProdivoGetAppNodesOfProducts(2));
    all.emplace_back("ProdivoGetProductInfosByLeaf(2)", ProdivoGetProductInfosByLeaf(2));
    all.emplace_back("ProdivoGetProductInfosByLeafAndNode(2,2)", ProdivoGetProductInfosByLeafAndNode(2, 2));
    // One subtree shows the form without AND, three the form with two of them.
    all.emplace_back("ProdivoGetProductInfosByNode(1)", ProdivoGetProductInfosByNode(1));
    all.emplace_back("ProdivoGetProductInfosByNode(3)", ProdivoGetProductInfosByNode(3));
    return all;
}

// Follows the same pattern as AllMasterStatements. The names of assembled entries carry their
// arguments, which keeps them distinct from one another.
std::vector<std::pair<std::string, std::string>> AllProjectStatements()
{
    std::vector<std::pair<std::string, std::string>> all = {
        {"kSetUserParameter", kSetUserParameter},
        {"kSelectUserParameterRow", kSelectUserParameterRow},
        {"kCreateBoolUserParameter", kCreateBoolUserParameter},
        {"kGetNotShowDialogValue", kGetNotShowDialogValue},
        {"kSetNotShowDialogValue", kSetNotShowDialogValue},
        {"kInsertProject", kInsertProject},
        {"kDeleteProject", kDeleteProject},
        {"kDeleteProjectData", kDeleteProjectData},
        {"kGetNextProjectId", kGetNextProjectId},
        {"kInsertIntoMetaProjects", kInsertIntoMetaProjects},
        {"kDeleteFromMetaProjects", kDeleteFromMetaProjects},
        {"kDeleteFromMetaProjectsData", kDeleteFromMetaProjectsData},
        {"kUpdateMetaProjectState", kUpdateMetaProjectState},
        {"kGetNextMetaProjectId", kGetNextMetaProjectId},
        {"kGetMetaProjectModDate", kGetMetaProjectModDate},
        {"kGetIdForUuid", kGetIdForUuid},
        {"kGetMetaProjectPids", kGetMetaProjectPids},
        {"kMetaProjectExists", kMetaProjectExists},
        {"kMetaProjectIdExists", kMetaProjectIdExists},
        {"kProjectIdExists", kProjectIdExists},
        {"kMetaProjectNumberExists", kMetaProjectNumberExists},
        {"kMetaProjectWithNumberAndTitleExists", kMetaProjectWithNumberAndTitleExists},
        {"kInsertFolder", kInsertFolder},
        {"kUpdateFolderName", kUpdateFolderName},
        {"kUpdateFolderParent", kUpdateFolderParent},
        {"kDeleteFolder", kDeleteFolder},
        {"kGetNextFolderId", kGetNextFolderId},
        {"kGetFolderPath", kGetFolderPath},
        {"kInsertIntoFolderProjects", kInsertIntoFolderProjects},
        {"kDeleteFromFolderProjects", kDeleteFromFolderProjects},
        {"kGetProjectRefCount", kGetProjectRefCount},
        {"kGetProjectsSubfolderCount", kGetProjectsSubfolderCount},
        {"kMoveProjectDeleteTarget", kMoveProjectDeleteTarget},
        {"kMoveProjectInsertTarget", kMoveProjectInsertTarget},
        {"kMoveProjectDeleteSource", kMoveProjectDeleteSource},
        {"kInsertFolderTools", kInsertFolderTools},
        {"kDeleteToolReference", kDeleteToolReference},
        {"kDeleteToolFolder", kDeleteToolFolder},
        {"kGetToolRefCount", kGetToolRefCount},
        {"kGetToolsSubfolderCount", kGetToolsSubfolderCount},
        {"kMoveToolDeleteTarget", kMoveToolDeleteTarget},
        {"kMoveToolInsertTarget", kMoveToolInsertTarget},
        {"kMoveToolDeleteSource", kMoveToolDeleteSource},
        {"kGetTool", kGetTool},
        {"kInsertTool", kInsertTool},
        {"kUpdateTool", kUpdateTool},
        {"kDeleteTool", kDeleteTool},
        {"kGetNextToolId", kGetNextToolId},
        {"kGetCompound", kGetCompound},
        {"kGetCompounds", kGetCompounds},
        {"kGetCompoundCategories", kGetCompoundCategories},
        {"kDeleteCompound", kDeleteCompound},
        {"kFindCompound", kFindCompound},
        {"kInsertCompound", kInsertCompound},
        {"kUpdateCompound", kUpdateCompound},
        {"kGetConversionRate", kGetConversionRate},
        {"kSetConversionRate", kSetConversionRate},
        {"kWaterLibGetUserCategories", kWaterLibGetUserCategories},
        {"kWaterLibGetUserCountries", kWaterLibGetUserCountries},
        {"kWaterLibGetUserCountry", kWaterLibGetUserCountry},
        {"kWaterLibGetUserWatersByCriteria", kWaterLibGetUserWatersByCriteria},
        {"kWaterLibGetUserWatersByValues", kWaterLibGetUserWatersByValues},
        {"kWaterLibGetUserAnalysisById", kWaterLibGetUserAnalysisById},
        {"kWaterLibSaveUserCountry", kWaterLibSaveUserCountry},
        {"kWaterLibSaveUserWater", kWaterLibSaveUserWater},
        {"kWaterLibSaveUserLiquidDetail", kWaterLibSaveUserLiquidDetail},
        {"kWaterLibDeleteUserCountry", kWaterLibDeleteUserCountry},
        {"kWaterLibDeleteUserWater", kWaterLibDeleteUserWater},
        {"kGetNextWaterLibCountryId", kGetNextWaterLibCountryId},
        {"kGetNextWaterLibWatersId", kGetNextWaterLibWatersId},
        {"kGetUserParameter", kGetUserParameter},
        {"kInsertProjectData", kInsertProjectData},
        {"kGetProjectData", kGetProjectData},
        {"kInsertMetaProjectData", kInsertMetaProjectData},
        {"kGetMetaProjectData", kGetMetaProjectData},
        {"kGetToolsInFolder", kGetToolsInFolder},
        {"kGetCompoundsOfElement", kGetCompoundsOfElement},
    };
    // The two signs give the two texts GetFolderTreeEntries can produce.
    all.emplace_back("GetFolderTreeEntries(+)", GetFolderTreeEntries(1));
    all.emplace_back("GetFolderTreeEntries(-)", GetFolderTreeEntries(-1));
    // Walks through all combinations with at least one filter. Bit 1 is the element, bit 2 the
    // search text and bit 4 the category, so mask 5 means element and category. A non-zero result
    // of the & converts to true.
    for (int mask = 1; mask < 8; ++mask)
        all.emplace_back(fmt::format("GetCompoundsFiltered({})", mask),
                         GetCompoundsFiltered(mask & 1, mask & 2, mask & 4));
    // Keys 0 to 7 are the cases of the sort switch and 8 reaches its default. Each key is listed
    // twice, which covers both directions as well as the forms without and with words.
    for (int key = 0; key <= 8; ++key) {
        all.emplace_back(fmt::format("GetSortedProjectInfo({}, asc, 0 words)", key), GetSortedProjectInfo(key, false, 0));
        all.emplace_back(fmt::format("GetSortedProjectInfo({}, desc, 2 words)", key), GetSortedProjectInfo(key, true, 2));
    }
    return all;
}

} // namespace vndb::sql
