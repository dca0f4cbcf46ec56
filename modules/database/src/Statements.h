/*
 * Holds the SQL texts for two SQLite databases: a master catalogue that is only read here, and a
 * project database that is also written. Most texts are complete constants; those with a variable
 * list, filter or sort order are split into pieces, and the functions declared at the end join
 * them. A head constant therefore stops in the middle of a clause and cannot be run alone. Since
 * values are bound by position and results are read from a fixed column list, the order of
 * placeholders and columns is part of each constant's contract. Where a column name is also kept
 * as a constant, a compile-time check ties it to its statement.
 */
#pragma once

// The statement texts of the two facades. Texts are issued exactly as they stand here (runs
// of blanks included); every variable part is a placeholder bound by position.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vndb::sql {

// True when the statement selects a column by this name (the name stands between blanks): a
// count that fails to read names its column, and the name kept beside the statement must be the
// one the statement reports.
constexpr bool Selects(std::string_view statement, std::string_view column)
{
    // Goes through every occurrence, because the first hit may be part of a longer word. The next
    // search starts one character further on, so overlapping hits are found as well.
    for (std::size_t at = statement.find(column); at != std::string_view::npos;
         at = statement.find(column, at + 1)) {
        const std::size_t end = at + column.size();
        // The two bounds tests come first and guard the index accesses. A name at the very start
        // or end of the text, or one followed by a comma, does not count. The comparison is
        // case-sensitive, so "Count(*)" and "count(*)" are different names.
        if (at > 0 && statement[at - 1] == ' ' && end < statement.size() && statement[end] == ' ')
            return true;
    }
    return false;
}

// Master catalogue ------------------------------------------------------------------------------

inline constexpr const char* kGetIons =
    "select ionid, ionkind, valency, meqlconv, molweight, condcoef, ionname, ionxml         from ions        where ionid LIKE :ionid and ionkind LIKE :ionkind and ionname LIKE :ionname;";
inline constexpr const char* kGetIpcs =
    "SELECT ionid,                        ipc                 FROM ionpassages                 WHERE mtype = :mtype AND                 elementname =:elementName";
// Selects the same twelve columns in the same order as kGetElementsFromPeriodicSystem, so a change
// to one column list has to be made in both.
inline constexpr const char* kGetElementFromPeriodicSystem =
    "SELECT element, name, atomicmass, atomicnumber,               class, electronconfig, group1, group2,               period, state, oxidationnumbers, oxnumbercommon               FROM periodicsystem               WHERE element=:elementSymbol;";
inline constexpr const char* kGetElementsFromPeriodicSystem =
    "SELECT element, name, atomicmass, atomicnumber,               class, electronconfig, group1, group2,               period, state, oxidationnumbers, oxnumbercommon               FROM periodicsystem               ORDER BY element;";
inline constexpr const char* kGetIonUnitSet =
    "SELECT unit                 FROM unitsets                 WHERE unitset=:setName;";
// Looks up by the catalogue's own id column. kGetFeedMediumByRowId has a placeholder of the same
// name but compares it with SQLite's rowid, so the two kinds of number must not be mixed up.
inline constexpr const char* kGetFeedMediumById =
    "SELECT rowid, mtype, id, name, tempmin, tempmax, density FROM feedmediums WHERE id=:id";
inline constexpr const char* kGetFeedMediumByRowId =
    "SELECT rowid, mtype, id, name, tempmin, tempmax, density FROM feedmediums WHERE rowid=:id";
// The module and input mode are tested on the mapping table, not on feedmediums. A medium without
// a mapping row is therefore missing from the result. The columns are the same seven as in the
// other feed medium queries.
inline constexpr const char* kGetFeedMediumsOfInputMode =
    "SELECT feedmediums.rowid, feedmediums.mtype, feedmediums.id, feedmediums.name, feedmediums.tempmin,               feedmediums.tempmax, feedmediums.density               FROM feedmediums               JOIN inputmodetofeedmedium ON feedmediums.id = inputmodetofeedmedium.medium               WHERE inputmodetofeedmedium.mtype = :mtype               AND inputmodetofeedmedium.inputmode = :inputmode;";
inline constexpr const char* kGetFeedMediumsAll =
    "SELECT rowid, mtype, id, name, tempmin, tempmax, density FROM feedmediums;";
inline constexpr const char* kGetLiquidSetting =
    "SELECT mtype, liquidtype, name, type, unit, defaultval, range,                      minval, maxval               FROM liquidsettings               WHERE mtype=:mtype               AND liquidtype=:liquidtype               AND name=:name;";
// Reads the whole table without ORDER BY, so code that needs neighbouring brix or temperature
// values must not rely on the row order.
inline constexpr const char* kGetBrixToViscosityTable =
    "select brix, temperature, viscosity from brixtoviscosity";
inline constexpr const char* kGetMVFunction =
    "SELECT mvfname, mtype, xparam, p1name, p2name               FROM mvfunctions               WHERE mtype=:mtype               AND mvfname=:mvfname;";
// The second parameter's sequence number varies fastest. With three values of it per value of the
// first, the fifth row belongs to the second value of both.
inline constexpr const char* kGetMVGridFunctions =
    "SELECT mvfname, mtype, fname               FROM mvgridfuncs               WHERE mtype=:mtype               AND mvfname=:mvfname               ORDER BY p1seqno, p2seqno;";
// Returns the points of one parameter, chosen by pname, in pseqno order. The sequence number
// itself is not selected, so the position of a row is the only trace of it.
inline constexpr const char* kGetMVGridPoints =
    "SELECT pvalue              FROM mvgridpoints              WHERE mtype=:mtype              AND mvfname=:mvfname              AND pname=:pname              ORDER BY pseqno;";
// One key can have several rows, and fseqno gives their order. kGetMathExpressions runs the same
// query with the same placeholder order.
inline constexpr const char* kGetFormulaRefname =
    "SELECT frefname               FROM formulas2               WHERE mtype=:mtype               AND processid=:processid               AND resin=:resin               AND regId=:regId               AND fname=:fname               ORDER BY fseqno;";
// Ignores process, resin and regenerant, and has no DISTINCT, so a name used by several formulas
// comes back several times.
inline constexpr const char* kGetFunctionRefnames =
    "select frefname from formulas2 where mtype=:mtype";
inline constexpr const char* kGetBedExpansionFormula =
    "select formula, a0, a1 from bedexpansion where resin=:resinName ";
// Status 'D' selects the default entry, as in the default queries for conditioners and
// regenerants. There is no LIMIT or ORDER BY: if several rows carry the mark, all are returned in
// no fixed order.
inline constexpr const char* kGetDefaultResin =
    "SELECT rs.resin,                   rs.resinkind,                   rs.resintype,                   rs.status               FROM resins rs                WHERE rs.mtype = :m_type               AND rs.processid = :process               AND rs.resinkind = :resinkind               AND rs.resintype = :resintype               AND rs.status = 'D';";
// Differs from kGetCondIds in the placeholder name :condKind alone. With binding by position both
// take the module first and the kind second.
inline constexpr const char* kGetConditionerIds =
    "select condid                 from conditioners                 where mtype=:mType and                 condkind=:condKind                 order by condid;";
inline constexpr const char* kGetCondIds =
    "select condid                 from conditioners                 where mtype=:mType and                 condkind=:conKind                 order by condid;";
// If more than one conditioner is marked 'D', the sort makes the smallest condid the first row, so
// taking the first row gives a stable answer.
inline constexpr const char* kGetDefaultConditionerId =
    "select condid                 from conditioners                 where mtype=:mType and                 condkind=:condKind and                status='D'                order by condid;";
inline constexpr const char* kGetConditionersOfModule =
    "select mtype, condid, condkind, regmol, regname, regxml                 from conditioners                 where mtype=:mType                 order by condid;";
inline constexpr const char* kGetConditionersOfKind =
    "select mtype, condid, condkind, regmol, regname, regxml                 from conditioners                 where mtype=:mType and                 regkind=:regKind                 order by condid;";
// The status is returned and not filtered, so entries with status 'N' reach the caller as well.
inline constexpr const char* kGetBackwashMediums =
    "SELECT mtype, id, label, status                 FROM backwashmediums                 WHERE mtype=:mType                 ORDER BY label;";
inline constexpr const char* kGetApplicationConfigurationOptions =
    "SELECT config FROM applicationconfigurationoptions WHERE mtype=:mtype AND arrangement=:arrangementType AND applicationid=:applicationId";
inline constexpr const char* kGetApplicationSetting =
    "SELECT defaultvalue FROM applicationsettings WHERE mtype=:mtype AND applicationid=:applicationid AND steptype=:steptype AND name=:name";
inline constexpr const char* kGetAttributes =
    "select mtype, vclass, vname, vtype, vunit, vdefault                 from attributes                 where mtype=:mtype and                 vclass=:vclass;";
// Has no placeholders: the row is found by its fixed id, and there is no result if that row is
// absent.
inline constexpr const char* kGetDefaultProjectSamples =
    "SELECT content                 FROM projectsamples                 WHERE id='DEFAULT_SAMPLES'                 LIMIT 1;";
inline constexpr const char* kGetGlobalParameter =
    "select pname, ptype, pvalue                   from global_params                   where pname=:pname;";
// Reads one fixed row of global_params. The name in the text must match the stored pname exactly,
// or the result is empty. kGetMasterVersion works in the same way with its own name.
inline constexpr const char* kGetBuildNumber =
    "select pvalue from global_params where pname='zuvuvuz.buildno';";
// Both conditions use LIKE, so binding % leaves that column open. Even then a row with NULL in the
// column is dropped, because NULL matches no pattern.
inline constexpr const char* kGetChecksums =
    "select mtype, filegroup, filename, checksum                 from checksums                 where mtype LIKE :mtype and                 filegroup LIKE :filegroup;";
inline constexpr const char* kGetAvailableLanguages =
    "SELECT l_short, lcid, name_english, dir                 FROM available_languages";
inline constexpr const char* kGetLanguage =
    "select name from languages where lc2 =:lc2;";
inline constexpr const char* kGetCountries =
    "select cc2, name from countries order by cc2;";
inline constexpr const char* kGetCountry =
    "select name from countries where cc2 =:cc2;";
inline constexpr const char* kGetCurrencies =
    "select currency, name from currencies order by currency";
// Binding % lists all locales, and binding an lcid picks that one. An underscore in the bound
// value stands for any single character under LIKE.
inline constexpr const char* kGetLocales =
    "select lcid, lversion, selectable, printable, direction, fonttype, fontfamily, name_english, name_native                  from locales                 where lcid LIKE :lcid                 order by lcid;";
// The test status <> 'N' also removes rows whose status is NULL, since comparing NULL yields NULL
// and not true. The same holds for the other statements with this test.
inline constexpr const char* kGetComparisonAttributes =
    "SELECT attrid, attrname, attrtype, attrunit, passid, streamid, seqno, nodeid, status, description               FROM cmp_attributes               WHERE mtype =:mtype and               status <> 'N'               ORDER BY seqno;";
// Rows are ordered by nodeid, which need not follow the hierarchy. The structure has to be rebuilt
// from parentid and nodelevel.
inline constexpr const char* kGetComparisonNodes =
    "SELECT nodeid, parentid, nodelevel, haschildren, description               FROM cmp_attributetree               WHERE mtype=:mtype               ORDER BY nodeid";
inline constexpr const char* kGetDetailValueReplacement =
    "SELECT text FROM graphics_txt_replacements WHERE id=:id";
inline constexpr const char* kGetGraphicFile =
    "SELECT filename FROM graphics WHERE mtype=:mtype AND id=:graphicId";
// DISTINCT works on all four columns together, so a module with two different mfile values still
// gives two rows. Binding % returns modules whatever their selectable value.
inline constexpr const char* kGetModules =
    "select distinct mtype, mfile, selectable,                 description                from modules                 where selectable LIKE :selectable                 order by mtype";
inline constexpr const char* kGetModuleDescription =
    "select shorthandle, description                 from modulenames                 where mtype=:moduleType order by mtype";
inline constexpr const char* kGetMasterVersion =
    "select pvalue from global_params where pname='master_version';";
// The coefficients follow the formula without gaps. Counting columns from 0, the formula is column
// 4 and coefficient n is column 5 + n, so a3 is read from column 8. Inserting a column before a0
// would shift them all.
inline constexpr const char* kGetMathExpressionDefinition =
    "select ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9 from functions where mtype=:mtype and fname=:fname";
inline constexpr const char* kGetMathExpressions =
    "select frefname from formulas2 where mtype=:mtype and processid=:processid and resin=:resin and regId=:regId and fname=:fname order by fseqno";
inline constexpr const char* kGetOCRelevantParameter =
    "select distinct xparam from functions where mtype=:mtype";
// The join keeps resins that have at least one settings row. It also yields one row per setting,
// so a resin with 40 settings would appear 40 times without DISTINCT.
inline constexpr const char* kGetResinNames =
    "SELECT DISTINCT r.resin                 FROM resins r                 JOIN settings s                ON r.resin=s.resin                WHERE r.status <> 'N'                ORDER BY r.resin;";
// The \t escapes put real tab characters into the text, where SQL treats them as blanks. Module
// and process are not tested, so DISTINCT collapses equal values, but a resin with differing
// values still returns more than one row.
inline constexpr const char* kGetPressureDropCoefficient =
    "SELECT DISTINCT \t\t\t\t\t\t\t\tvdefault                 FROM settings\t              WHERE resin=:resinName                AND vname='dp.coef'";
// Has the same seven columns as kGetRegenerantsOfModule, and neither filters by status.
inline constexpr const char* kGetRegenerantsOfKind =
    "select mtype, regid, regkind, regmol, regname, regxml, status                 from regenerants                 where mtype=:mType and                 regkind=:regKind                 order by regid;";
inline constexpr const char* kGetRegenerantsOfModule =
    "select mtype, regid, regkind, regmol, regname, regxml, status                 from regenerants                 where mtype=:mType                 order by regid;";
inline constexpr const char* kGetRegIds =
    "select regid                 from regenerants                 where mtype=:mType and                 regkind=:regKind                 order by regid;";
inline constexpr const char* kGetRegMol =
    "select regmol                 from regenerants                 where mtype=:moduleType and                 regid=:regenerant;";
// The full key is module, regenerant and id. Without the id, kGetMixedChemicalConcentrations
// returns all mixtures of the regenerant in no fixed order.
inline constexpr const char* kGetMixedChemicalConcentration =
    "SELECT mtype, regid, id, label, conc1, conc2                 FROM mixedregensconcentrations                 WHERE mtype=:mType                 AND regid=:regid                 AND id=:id;";
inline constexpr const char* kGetMixedChemicalConcentrations =
    "SELECT mtype, regid, id, label, conc1, conc2                 FROM mixedregensconcentrations                 WHERE mtype=:mType                 AND   regid=:regid;";
// Does not take the regenerant into account. If two regenerants of a module use the same id, both
// labels are returned.
inline constexpr const char* kGetMixedChemicalConcentrationLabel =
    "SELECT label                 FROM mixedregensconcentrations                 WHERE mtype=:mType                 AND   id=:id;";
// Turns rows into columns: settings is joined six times, once per setting name, and each alias
// supplies one result column. These are inner joins, so an element that lacks any of the six
// settings disappears from the list. Process and regenerant are fixed to '-' in each join, which
// keeps settings stored for a particular process out. The text ends after the cast of the
// diameter, s4, and GetROElements appends the comparison. SQLite treats the repeated :mtype as one
// parameter.
inline constexpr const char* kGetROElementsHead =
    "SELECT m.elementname,                        m.elementtype,                        m.status,                        s1.vdefault as permeateflow,                        s2.vdefault as saltrejection,                        CAST(s3.vdefault AS VARCHAR) as comment,                        s4.vdefault as diameter,                        s5.vdefault as feedspacer,                        s6.vdefault as area                 FROM membranes m,                      settings s1,                      settings s2,                      settings s3,                      settings s4,                      settings s5,                      settings s6                 WHERE m.mtype=:mtype and                       m.status <> 'N' and                       s1.mtype=:mtype and                       s1.processid='-' and                       s1.resin=m.elementname and                       s1.regid='-' and                       s1.vname='nom.flow.perm' and                       s2.mtype=:mtype and                       s2.processid='-' and                       s2.resin=m.elementname and                       s2.regid='-' and                       s2.vname='nom.salt.rejection' and                       s3.mtype=:mtype and                       s3.processid='-' and                       s3.resin=m.elementname and                       s3.regid='-' and                       s3.vname='element.comment' and                       s4.mtype=:mtype and                       s4.processid='-' and                       s4.resin=m.elementname and                       s4.regid='-' and                       s4.vname='element.size' and                       s5.mtype=:mtype and                       s5.processid='-' and                       s5.resin=m.elementname and                       s5.regid='-' and                       s5.vname='feed.spacer' and                       s6.mtype=:mtype and                       s6.processid='-' and                       s6.resin=m.elementname and                       s6.regid='-' and                       s6.vname='nom.membrane.area' and                       CAST(s4.vdefault AS FLOAT) ";
inline constexpr const char* kGetROElementMapping =
    "SELECT mapping               FROM membrane_element_mapping               WHERE mtype=:mtype               AND element=:elementType LIMIT 1;";
// Reads the same setting that feeds the diameter column of kGetROElementsHead, but without
// limiting the process or regenerant to '-'.
inline constexpr const char* kGetMembraneDiameter =
    "select vdefault                 from settings                 where mtype=:mtype and                 vname='element.size' and                 resin=:elementName;";
// Besides the requested liquid type, rows marked '-' are accepted, so these apply to any liquid.
// The brackets matter: without them the OR would let '-' rows of other modules and steps through.
// The inner join drops configurations whose process has no row in processes.
inline constexpr const char* kGetProcesses =
    "select c.mtype, c.processid, c.configId, c.steptype, c.liquidtype, c.pcseqno, p.description                 from processconfigs c, processes p                 where c.mtype=:mtype and                 c.mtype=p.mtype and                 c.processid=p.processid and                 c.configid=:configId and                 c.steptype=:stepType and                 (c.liquidtype=:liquidtype or                 c.liquidtype= '-')                 order by c.pcseqno;";
inline constexpr const char* kGetProcessDescription =
    "select description                 from processes                 where mtype=:moduleType and                 processid=:processId;";
inline constexpr const char* kGetRegSeqStepTypes =
    "SELECT mtype, id, label, velocityinputallowed, timeinputallowed, status                 FROM regseqtypes                 WHERE mtype=:mType                 ORDER BY label;";
// Returns the columns of kGetRegSeqStepTypes for a single id, so both results have the same
// layout.
inline constexpr const char* kGetRegSeqStepType =
    "SELECT mtype, id, label, velocityinputallowed, timeinputallowed, status                 FROM regseqtypes                 WHERE mtype=:mtype                 AND id=:id                 ORDER BY label;";
inline constexpr const char* kGetRegSeqStepDirections =
    "SELECT mtype, id, label, status                 FROM regseqdirections                 WHERE mtype=:mType                 ORDER BY label;";
// Entries with status 'N' are included here, whereas kGetBwMediumById and kGetMediumsByRegSeqType
// leave them out although they read the same table.
inline constexpr const char* kGetRegSeqMediumTypes =
    "SELECT mtype, id, label, status                 FROM regseqmediums                 WHERE mtype=:mType                 ORDER BY label;";
inline constexpr const char* kGetRegSeqLabel =
    "SELECT label                 FROM regseqtypes                 WHERE mtype=:mType                 AND   id=:id;";
inline constexpr const char* kGetRegSeqMediumLabel =
    "SELECT label                 FROM regseqmediums                 WHERE mtype=:mType                 AND   id=:id;";
// The order comes from mseqno, which is also returned, so the caller can check or keep the
// sequence.
inline constexpr const char* kGetMediums =
    "select mtype, ionid1, medium1, ionid2, medium2, mseqno, kbvalue                 from mediums where                 mtype=:mtype                 order by mseqno;";
inline constexpr const char* kGetOrganics =
    "SELECT mtype, id, name               FROM organics               WHERE mtype=:mType               ORDER BY seqno;";
inline constexpr const char* kGetReports =
    "select mtype, reportid, reportname, xsltfile                 from reports                 where mtype = :mtype                 order by reportid;";
inline constexpr const char* kGetReportPages =
    "select mtype, reportid, pageseq, pagestate, pagemask, optional, pagetitle                  from pagelist                 where mtype = :mtype                and reportid = :reportId                 order by pageseq;";
inline constexpr const char* kGetMessageText =
    "select msgtext from messages where mtype=:moduletype and msgid=:messageId;";
// All five key parts are compared exactly. There is no fallback from a particular process or
// regenerant to the general '-' row; a caller that wants it has to ask again with '-' bound.
inline constexpr const char* kGetSetting =
    "SELECT mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange,                      vminval, vmaxval               FROM settings               WHERE mtype=:mtype               AND processid=:processId               AND resin=:resin               AND regId=:regid               AND vname=:vname;";
// The key has two more parts than in kGetSetting, arrangement and layered, and they stand among
// the first columns. The later ones shift: counted from 0, vdefault is column 9 here and column 7
// there.
inline constexpr const char* kGetSettingExtended =
    "SELECT mtype, arrangement, processid, layered, resin, regid, vname, vtype, vunit, vdefault, vrange,                      vminval, vmaxval               FROM settings_extended               WHERE mtype=:mtype               AND arrangement=:arrangement               AND processid=:processid               AND layered=:layered               AND resin=:resin               AND regid=:regid               AND vname=:vname;";
// Lists every resin of the module, whatever its status. The seven columns are in the same order as
// in kGetResin, kGetResinsForTemperature and kGetResinsWithSettings.
inline constexpr const char* kGetResinsOfModule =
    "SELECT mtype,                   processid,                   resin,                   resinkind,                   resintype,                   rseqno,                   status                 FROM resins                 WHERE mtype =:mtype                 ORDER BY resin;";
inline constexpr const char* kGetScript =
    "select pkgbody                 from scripts                 where pkgname=:scriptName;";
// Points come in their stored sequence, tseqno, which need not be ascending in xval.
inline constexpr const char* kGetTabular =
    "SELECT xval, yval               FROM tabulars               WHERE mtype=:mtype and               refid=:refId               and tname=:name               ORDER BY tseqno;";
inline constexpr const char* kGetUFElements =
    "SELECT elementname,                        elementtype,                        status                 FROM membranes                 WHERE mtype = 'UF' and                 status <> 'N';";
inline constexpr const char* kGetUnitSystems =
    "SELECT id, label                 FROM unitsystems";
// All three filters use LIKE and can be opened with %. A caller that wants one exact unit has to
// bind all three values.
inline constexpr const char* kGetUnits =
    "select utsid, unitid, unit, factor, summand, unitxml                 from units                 where utsid LIKE :utsid and                 unitid LIKE :unitid and                 unit LIKE :unit                 order by unitid;";
inline constexpr const char* kGetWaterTypeDescription =
    "select description from watertypes where watertype=:waterType;";
// The names mtype and seqno are written without a table, so each may exist in only one of the two
// joined tables. Adding such a column to the other table would make the statement ambiguous.
inline constexpr const char* kGetWaterTypes =
    "SELECT watertypemapping.watertype, watertypes.status, watertypes.description               FROM watertypemapping               JOIN watertypes ON watertypemapping.watertype = watertypes.watertype               WHERE mtype = :mtype               ORDER BY seqno;";
// The count covers a node's whole subtree: all products attached to nodes whose lvisit lies
// between the node's own lvisit and rvisit. A product used at two places below the node counts
// once, because of DISTINCT. Sorting by lvisit puts a parent before its descendants.
inline constexpr const char* kProdivoGetAppNodes =
    "select     p.nodeid,     p.parentid,     p.nodelevel,     p.lvisit,     p.rvisit,     p.application,     (SELECT       COUNT(DISTINCT u.prodid)       FROM       productuse u,      prodivo q       WHERE       u.produse = q.nodeid       AND q.lvisit >= p.lvisit               AND q.lvisit <= p.rvisit) AS pcount     from     prodivo p     order by     p.lvisit;";
// Must equal the alias that ends the select list of kProdivoGetAppNodes.
inline constexpr const char* kProdivoAppNodeCountColumn = "pcount";
// Stops the build if the alias is renamed or loses the blank on either side of it.
static_assert(Selects(kProdivoGetAppNodes, kProdivoAppNodeCountColumn));
inline constexpr const char* kProdivoGetProductId =
    "SELECT prodid               FROM productinfo               WHERE prodname=:prodname;";
inline constexpr const char* kProdivoGetProductInfo =
    "SELECT prodid, prodname, prodtype               FROM productinfo               WHERE prodid=:prodid;";
// The subquery collects the nodes of the product. Since it is used with IN, a node yields one row
// even if the product is linked to it repeatedly, but two nodes with the same application text
// yield two rows.
inline constexpr const char* kProdivoGetApplications =
    "SELECT application            FROM prodivo            WHERE nodeid IN            (SELECT DISTINCT produse FROM productuse WHERE prodid=:prodid);";
inline constexpr const char* kProdivoGetProductInfos =
    "SELECT prodid, prodname, prodtype                      FROM productinfo                      ORDER BY prodname;";
// In SQL the escape character is a single backslash; it is doubled here for C++ alone. A bound
// value that should match a literal % or _ needs that backslash in front. The inner condition
// limits the list to nodes whose parentid is above 5.
inline constexpr const char* kCrossReferenceFilterSelection =
    "SELECT DISTINCT a.cpsupplier, b.application, a.cpname     FROM competitor_to_qpt_products AS a JOIN     (SELECT DISTINCT * FROM productuse JOIN prodivo on productuse.produse = prodivo.nodeid WHERE prodivo.parentid > 5) AS b     ON a.qptproductid = b.prodid     WHERE a.cpsupplier LIKE :supplier ESCAPE '\\'     AND b.application LIKE :application ESCAPE '\\'     AND a.cpname LIKE :cpname ESCAPE '\\'     ORDER BY a.cpname;";
// Side a finds competitor products whose linked product is used in the requested application. Side
// b is joined by supplier and competitor name, not by product, and so brings in every product
// listed against that competitor product. The result can therefore name products that are not
// themselves in the application. DISTINCT removes the repetitions this double join creates.
inline constexpr const char* kCrossReferenceGetList =
    "SELECT DISTINCT b.prodname, a.cpsupplier, a.cpname, b.equivalent  FROM (( SELECT DISTINCT * FROM productuse JOIN prodivo on productuse.produse = prodivo.nodeid ) AS d JOIN competitor_to_qpt_products AS c ON c.qptproductid = d.prodid) AS a JOIN ( SELECT * FROM  competitor_to_qpt_products as l JOIN productinfo as i ON l.qptproductid = i.prodid) AS b ON a.cpsupplier = b.cpsupplier AND a.cpname = b.cpname WHERE a.cpsupplier LIKE :supplier ESCAPE '\\' AND a.application LIKE :application ESCAPE '\\' AND a.cpname LIKE :cpname ESCAPE '\\'";
// Needs no values. All joins are inner, so a competitor product without a linked product, or whose
// product has no node with a parentid above 5, is not listed.
inline constexpr const char* kProdivoGetProductComparisons =
    "SELECT DISTINCT a.cpsupplier, b.application, a.cpname, b.parentid               FROM competitor_products AS a               JOIN(               (SELECT DISTINCT * FROM productuse               JOIN prodivo on productuse.produse = prodivo.nodeid              WHERE prodivo.parentid > 5) AS d               JOIN competitor_to_qpt_products AS c               ON c.qptproductid = d.prodid               ) AS b              ON a.cpsupplier = b.cpsupplier               AND a.cpname = b.cpname               ORDER BY a.cpname; ";
// The name and the concentrations are in two tables joined by id, so a chemical without a
// characteristics row gives no result. The module is fixed to 'UF'.
inline constexpr const char* kUFGetChemical =
    "SELECT concentrationAsDeliveredProzent, concentrationAsDelivered, concentrationAsApplied, density       FROM chemicals AS C1        JOIN chemicalcaracteristics AS C2       ON C1.id = C2.id       WHERE C1.mtype = 'UF'        AND C1.name = :chemicalName;";
// Translates a displayed name into the internal one, and kUFGetChemicalDisplayname goes the other
// way. Their placeholders are both called :chemicalName but expect different kinds of name.
inline constexpr const char* kUFGetChemicalNameByDisplayName =
    "SELECT chemicals.name               FROM chemicaldisplaynames               JOIN chemicals ON               chemicaldisplaynames.id = chemicals.id               WHERE chemicaldisplaynames.displayname = :chemicalName;";
inline constexpr const char* kUFGetChemicalDisplayname =
    "SELECT chemicaldisplaynames.displayname               FROM chemicaldisplaynames               JOIN chemicals ON               chemicaldisplaynames.id = chemicals.id               WHERE chemicals.name = :chemicalName;";
// Expects the displayed name and needs just one table. kUFGetChemicalDisplaynameShortByName starts
// from the internal name and has to join chemicals for it.
inline constexpr const char* kUFGetChemicalDisplaynameShortByDisplayName =
    "SELECT displayname_short                       FROM chemicaldisplaynames                       WHERE displayname = :displayName;";
inline constexpr const char* kUFGetChemicalDisplaynameShortByName =
    "SELECT chemicaldisplaynames.displayname_short                       FROM chemicaldisplaynames                       JOIN chemicals ON                       chemicaldisplaynames.id = chemicals.id                       WHERE chemicals.name = :chemicalName;";
inline constexpr const char* kUFGetChemicalyByType =
    "SELECT name               FROM chemicals               WHERE mtype = 'UF'              AND ctype = :type;";
// An aggregate returns one row even if nothing matches. For an unknown water type that row holds
// NULL, so the caller has to test the value and not the number of rows. The same applies to the
// minimum below.
inline constexpr const char* kUFGetMaxQualityValue =
    "SELECT MAX(quality_max)                FROM ufmaintenancecleaningfrequency                WHERE watertype = :watertype";
inline constexpr const char* kUFGetMinQualityValue =
    "SELECT MIN(quality_min)                FROM ufmaintenancecleaningfrequency                WHERE watertype = :watertype";
inline constexpr const char* kWaterLibGetCategories =
    "SELECT id, category, userEntry               FROM waterlibcategories               ORDER BY category;";
inline constexpr const char* kWaterLibGetCountries =
    "SELECT id, category, country, userEntry               FROM waterlibcountries               WHERE category = :catId               ORDER BY country;";
// The country column of waterlibwaters holds an id; the readable name comes from the join. The
// category filter tests the water's own category, while the category returned is that of the
// country. Binding % for either value leaves it open.
inline constexpr const char* kWaterLibGetWatersByCriteria =
    "SELECT waterlibwaters.id, waterlibcountries.category, waterlibcountries.country, place, name, waterlibwaters.userEntry   FROM waterlibwaters   JOIN waterlibcountries ON waterlibwaters.country = waterlibcountries.id   WHERE waterlibwaters.category LIKE :catId   AND waterlibwaters.country LIKE :countryId   ORDER BY waterlibcountries.country, place, name;";
inline constexpr const char* kWaterLibGetAnalysisById =
    "SELECT water, name, label, value, unit               FROM waterlibattr               WHERE water=:waterId               ORDER BY label;";
inline constexpr const char* kGetLiquidTypes = "SELECT id, liquidtype FROM liquidtypes";
// Accepts the setting under either of its two names. DISTINCT merges equal values, but if both
// names exist with different values, two rows come back in no fixed order.
inline constexpr const char* kGetBedExpansionCoefficient =
    "SELECT DISTINCT vdefault FROM settings WHERE resin=:resinName AND (vname='rate.exp' OR vname='exp.rate')";
// LIMIT 1 without a sort means that if several regenerants of the kind are marked 'D', which of
// them is returned is not defined.
inline constexpr const char* kGetDefaultRegen =
    "SELECT regid FROM regenerants WHERE mtype=:mtype AND regkind=:regkind AND status='D' LIMIT 1";
inline constexpr const char* kGetBwMediumById =
    "SELECT mtype, id, medium, status, seqno FROM regseqmediums WHERE mtype=:mtype AND status<>'N' AND id=:id "
    "ORDER BY seqno";
inline constexpr const char* kGetApplicationTypes =
    "SELECT id, applicationtype FROM applicationtypes WHERE mtype=:mtype";
inline constexpr const char* kGetArrangementTypeOptions = "SELECT id FROM arrangementtypes WHERE mtype=:mtype";
// Ends with an open bracket that GetGraphicConfigs fills and closes. The configid is not among the
// result columns, so with several configurations bound the rows do not show which one they belong
// to.
inline constexpr const char* kGetGraphicConfigsHead =
    "SELECT textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component "
    "FROM graphicsconfigs WHERE configid IN (";
// A resin can have one row per process. Without a process in the condition, LIMIT 1 takes one of
// them, so processid in the result should not be read as the only one.
inline constexpr const char* kGetResin =
    "SELECT mtype, processid, resin, resinkind, resintype, rseqno, status FROM resins "
    "WHERE mtype=:mtype AND resin=:resin LIMIT 1";
inline constexpr const char* kGetResinType =
    "SELECT resintype FROM resins WHERE mtype=:mtype AND resin=:resin LIMIT 1";
inline constexpr const char* kGetResinConfigurationOptions =
    "SELECT id FROM resinconfigurations WHERE mtype=:mtype AND steptype=:steptype";
// Module, process, configuration and option together identify the row. No row means that nothing
// is stored for this option, which differs from a row with allowed or changeable set to a negative
// value.
inline constexpr const char* kGetProcessOption =
    "SELECT mtype, processid, optionid, allowed, changeable, defaultvalue FROM processoptions "
    "WHERE mtype=:mtype AND processid=:processid AND config=:config AND optionid=:optionid LIMIT 1";
// The mapping table says which mediums suit a step type. Module and status are tested on the
// medium, and rows come in the medium's seqno order.
inline constexpr const char* kGetMediumsByRegSeqType =
    "SELECT regseqmediums.mtype, regseqmediums.id, regseqmediums.label, regseqmediums.status, regseqmediums.seqno "
    "FROM regseqmediums JOIN regseqtypetomediums ON regseqmediums.id = regseqtypetomediums.medium "
    "WHERE regseqmediums.mtype=:mtype AND regseqmediums.status<>'N' AND regseqtypetomediums.regseqtype=:regseqtype "
    "ORDER BY regseqmediums.seqno";
// The cast makes the comparison numeric; as text, '100' would sort before '90'. The limit is
// inclusive: a resin with temp.max 60 is returned for 60 but not for 60.5. A resin without a
// general temp.max setting is left out and not treated as unlimited.
inline constexpr const char* kGetResinsForTemperature =
    "SELECT r.mtype, r.processid, r.resin, r.resinkind, r.resintype, r.rseqno, r.status "
    "FROM resins r, settings s "
    "WHERE r.mtype=:mtype AND r.processid=:processid AND r.resintype=:resinType AND r.resinkind=:resinKind "
    "AND r.status<>'N' AND s.mtype=:mtype AND s.resin=r.resin AND s.processid='-' AND s.regid='-' "
    "AND s.vname='temp.max' AND CAST(s.vdefault AS FLOAT)>=:temperature "
    "ORDER BY r.resin";
// Takes the same resin filters as the temperature query but accepts any general setting, so it
// keeps resins that have at least one. Each setting produces a copy of the resin row, and DISTINCT
// folds these copies together.
inline constexpr const char* kGetResinsWithSettings =
    "SELECT DISTINCT r.mtype, r.processid, r.resin, r.resinkind, r.resintype, r.rseqno, r.status "
    "FROM resins r, settings s "
    "WHERE r.mtype=:mtype AND r.processid=:processid AND r.resintype=:resinType AND r.resinkind=:resinKind "
    "AND r.status<>'N' AND s.mtype=:mtype AND r.resin=s.resin AND s.processid='-' AND s.regid='-' "
    "ORDER BY r.resin";
// Each table row links two details, so whatifdetails is joined twice. Counted from 0, column 0 is
// the rowid, 1 to 8 describe the first detail and 9 to 16 the second. Both halves use the same
// column names and must be read by position. The trailing blank separates the tail that
// GetWhatIfTable appends.
inline constexpr const char* kGetWhatIfTableHead =
    "SELECT DISTINCT t.rowid, d1.label, d1.detail, d1.liquidid, d1.stepid, d1.filterid, d1.compartid, d1.compid, "
    "d1.type, d2.label, d2.detail, d2.liquidid, d2.stepid, d2.filterid, d2.compartid, d2.compid, d2.type "
    "FROM whatiftables AS t, whatifdetails AS d1, whatifdetails AS d2 "
    "WHERE d1.id=t.detail1 AND d2.id=t.detail2 AND t.mtype=:mtype AND d1.mtype=:mtype AND d2.mtype=:mtype "
    "AND t.tablename=:tablename ";
// The sort column is part of the select list as well, which DISTINCT queries require in many SQL
// dialects, so keep the two together.
inline constexpr const char* kGetWhatIfTable = "ORDER BY t.rowid";
// Continues the WHERE clause of the head and therefore starts with AND. It adds :stepid after
// :mtype and :tablename in the binding order.
inline constexpr const char* kGetWhatIfTableOfStep = "AND d1.stepid=:stepid AND d2.stepid=:stepid ORDER BY t.rowid";
// A band includes its lower end and excludes its upper one. With bands 0 to 5 and 5 to 10, a
// quality of 5 belongs to the second alone, so adjoining bands never both match.
inline constexpr const char* kUFFrequencyAcidBasicBand =
    "SELECT acidfrequency, basicfrequency FROM ufmaintenancecleaningfrequency "
    "WHERE watertype = :waterType AND :qualityValue < quality_max AND :qualityValue >= quality_min";
// Drops the upper limit for values above the last band. With bands 0 to 5 and 5 to 10, a quality
// of 12 passes both rows, and the descending sort puts the 5 to 10 band first, so the first row is
// the one to use. A value below all minimums finds nothing here either.
inline constexpr const char* kUFFrequencyAcidBasicFallback =
    "SELECT acidfrequency, basicfrequency FROM ufmaintenancecleaningfrequency "
    "WHERE watertype = :waterType AND :qualityValue >= quality_min ORDER BY quality_max DESC";
// Applies the band test of kUFFrequencyAcidBasicBand, but returns a single frequency, so the two
// results cannot share one reader.
inline constexpr const char* kUFFrequencyChlorineBand =
    "SELECT chlorinefrequency FROM ufmaintenancecleaningfrequency "
    "WHERE watertype = :waterType AND :qualityValue < quality_max AND :qualityValue >= quality_min";
// The first row is again the highest band reached. It also returns a row for values inside a band,
// so it does not tell by itself whether the band query would have matched.
inline constexpr const char* kUFFrequencyChlorineFallback =
    "SELECT chlorinefrequency FROM ufmaintenancecleaningfrequency "
    "WHERE watertype = :waterType AND :qualityValue >= quality_min ORDER BY quality_max DESC";
// The four membrane queries differ in the setting name alone. They do not test process or
// regenerant, so an element with several rows for one name returns several values.
inline constexpr const char* kUFMembraneArea =
    "SELECT vdefault FROM settings WHERE mtype='UF' AND resin=:elementName AND vname='area'";
inline constexpr const char* kUFMembraneBackwashFlow =
    "SELECT vdefault FROM settings WHERE mtype='UF' AND resin=:elementName AND vname='backwash.flow'";
inline constexpr const char* kUFMembraneAirScour =
    "SELECT vdefault FROM settings WHERE mtype='UF' AND resin=:elementName AND vname='air.scour'";
inline constexpr const char* kUFMembraneDeadVolume =
    "SELECT vdefault FROM settings WHERE mtype='UF' AND resin=:elementName AND vname='dead.volume'";

// Project database ------------------------------------------------------------------------------

inline constexpr const char* kCipherPragma =
    "pragma cipher = 'aes128cbc'";
// Replacing relies on a unique key over pname: with it an existing parameter is overwritten as a
// whole, type included; without it a second row would be added.
inline constexpr const char* kSetUserParameter =
    "INSERT OR REPLACE                 INTO user_params (pname, ptype, pvalue )                 VALUES (:pname, :ptype, :pvalue)";
// The star returns the columns in table order, so the layout of the result follows the schema and
// not this text.
inline constexpr const char* kSelectUserParameterRow =
    "select * from user_params where pname=:pname";
// Has no column list, so the table must have exactly three columns in the order name, type, value.
// It is a plain INSERT and fails if a unique key already holds the name.
inline constexpr const char* kCreateBoolUserParameter =
    "insert into user_params values(:key, 'bool',   'false')";
inline constexpr const char* kGetNotShowDialogValue =
    "select pvalue from user_params where pname=:pname";
// An UPDATE on a missing row changes nothing and reports no error, so the row has to exist first;
// kCreateBoolUserParameter creates one. The value is bound before the key.
inline constexpr const char* kSetNotShowDialogValue =
    "update user_params set pvalue=:val where pname=:key";
// The pid is bound last although it identifies the project. On a conflict SQLite deletes the old
// row and inserts the new one, so every column must be supplied again, not just the changed ones.
inline constexpr const char* kInsertProject =
    "INSERT OR REPLACE INTO projects (mtype, mversion, dversion, moddate, prjuuid,               prjno, prjdate, prjtitle, prjsubtitle, prjagent, prjstate, pid)               VALUES (:mtype,                      :mversion,                      :dversion,                      :moddate,                      :uuid,                      :number,                      :date,                      :title,                      :subtitle,                      :agent,                      :state,                      :pid);";
// Addresses the projects row alone. The content kept under the same pid in project_data has its
// own statement, kDeleteProjectData.
inline constexpr const char* kDeleteProject =
    "DELETE FROM projects WHERE pid=:id;";
inline constexpr const char* kDeleteProjectData =
    "DELETE FROM project_data WHERE pid=:id;";
// Returns the highest pid in use, not a free one. With pids 1, 2 and 5 the answer is 5, and the
// caller has to go one higher. MAX over an empty table is NULL, which COALESCE turns into 0, so
// the first id becomes 1.
inline constexpr const char* kGetNextProjectId =
    "SELECT COALESCE(MAX(pid), 0) FROM projects;";
// Binds ten values, two fewer than kInsertProject: module and module version have no column here.
// The first value is therefore dversion, so the two bindings are not interchangeable.
inline constexpr const char* kInsertIntoMetaProjects =
    "INSERT OR REPLACE INTO meta_projects               (dversion, moddate, prjuuid, prjno, prjdate, prjtitle, prjsubtitle, prjagent,               prjstate, pid)               VALUES (:dversion,                      :moddate,                      :prjuuid,                      :prjno,                      :prjdate,                      :prjtitle,                      :prjsubtitle,                      :prjagent,                      :prjstate,                      :pid);";
inline constexpr const char* kDeleteFromMetaProjects =
    "DELETE FROM meta_projects WHERE pid=:pid;";
inline constexpr const char* kDeleteFromMetaProjectsData =
    "DELETE FROM meta_project_data WHERE pid=:pid;";
// Changes the state alone and leaves moddate as it was, so a state change is not visible as a
// modification. The state is bound first.
inline constexpr const char* kUpdateMetaProjectState =
    "UPDATE meta_projects               SET prjstate=:state               WHERE pid=:pid;";
// The counterpart of kGetNextProjectId for meta_projects. The two tables are counted separately,
// so a number from one says nothing about the other.
inline constexpr const char* kGetNextMetaProjectId =
    "SELECT COALESCE(MAX(pid), 0) FROM meta_projects;";
// COALESCE covers a project whose date is NULL. For an unknown pid there is no row at all, so an
// empty text and a missing project can be told apart.
inline constexpr const char* kGetMetaProjectModDate =
    "SELECT COALESCE(moddate, '') FROM meta_projects WHERE pid=:pid;";
inline constexpr const char* kGetIdForUuid =
    "SELECT pid FROM meta_projects WHERE prjuuid=:uuid;";
inline constexpr const char* kGetMetaProjectPids =
    "SELECT pid FROM meta_projects where prjno=:prjno AND prjtitle=:title";
// The column name every "exists" count below reports.
inline constexpr const char* kExistsCountColumn = "Count(*)";
// Excludes the project's own pid, so saving a project under its unchanged number and title does
// not count as a clash.
inline constexpr const char* kMetaProjectExists =
    "SELECT Count(*) FROM meta_projects where prjno=:prjno AND prjtitle=:title AND pid<>:pid;";
inline constexpr const char* kProjectIdExists =
    "SELECT Count(*) FROM projects where pid=:id;";
inline constexpr const char* kMetaProjectIdExists =
    "SELECT Count(*) FROM meta_projects where pid=:id;";
inline constexpr const char* kMetaProjectNumberExists =
    "SELECT Count(*) FROM meta_projects where prjno=:prjNo;";
// Has no pid to exclude and thus counts every match. It suits a project that is not stored yet;
// for a stored one the count includes the project itself.
inline constexpr const char* kMetaProjectWithNumberAndTitleExists =
    "SELECT Count(*) FROM meta_projects where prjno=:prjno AND prjtitle=:title;";
// The check is case-sensitive, so changing Count(*) to COUNT(*) in just one of these texts stops
// the build.
static_assert(Selects(kMetaProjectExists, kExistsCountColumn) && Selects(kProjectIdExists, kExistsCountColumn) &&
              Selects(kMetaProjectIdExists, kExistsCountColumn) &&
              Selects(kMetaProjectNumberExists, kExistsCountColumn) &&
              Selects(kMetaProjectWithNumberAndTitleExists, kExistsCountColumn));
// If the new row breaks a unique key, it is skipped silently and the existing folder stays
// unchanged. The caller sees no error, so success alone does not prove that a folder was created.
inline constexpr const char* kInsertFolder =
    "INSERT OR IGNORE INTO folders (fid, fname, fparent) VALUES (:fid,:fname,:fparent)";
inline constexpr const char* kUpdateFolderName =
    "UPDATE folders SET fname=:name WHERE fid=:fid;";
// Writes just the parent in folders. The path, tree and subfolder queries read folderclosure, so
// that table has to reflect the new parent before their results are right.
inline constexpr const char* kUpdateFolderParent =
    "UPDATE folders SET fparent=:parent WHERE fid=:fid;";
// Removes one folder row. Subfolders and the links in folderprojects and foldertools are not
// addressed by this text.
inline constexpr const char* kDeleteFolder =
    "DELETE FROM folders WHERE fid=:fid;";
// Gives the highest fid in use, or 0 for an empty table. Negative ids do not affect the result as
// long as a folder with a higher id exists.
inline constexpr const char* kGetNextFolderId =
    "SELECT COALESCE(MAX(fid), 0) FROM folders;";
// The inner query sorts the ancestors from the farthest to the nearest before the names are
// joined, so the path starts at the top. Names A at distance 2, B at 1 and C at 0 become "A/B/C".
// If the folder has no closure rows, the aggregate still returns one row, holding NULL.
inline constexpr const char* kGetFolderPath =
    "SELECT GROUP_CONCAT(fname,'/')      FROM (SELECT f.fname            FROM folders f             JOIN folderclosure c             ON (f.fid=c.ancestor)             WHERE c.descendant=:fid             ORDER BY distance DESC);";
// Ends after the word ancestor, where GetFolderTreeEntries adds the comparison with 0. The fname
// is that of the descendant, so each row describes a child together with the id of its parent.
inline constexpr const char* kGetFolderTreeEntriesHead =
    "select ancestor, descendant, fname               from folderclosure               join folders on descendant = fid and ancestor ";
inline constexpr const char* kInsertIntoFolderProjects =
    "INSERT OR REPLACE INTO folderprojects (fid,pid) VALUES (:folder, :pid);";
// Because fid is matched with LIKE, binding % removes the project from all folders, while binding
// an id removes one link. The pid is bound first, unlike in kInsertIntoFolderProjects.
inline constexpr const char* kDeleteFromFolderProjects =
    "DELETE FROM folderprojects WHERE pid=:pid AND fid LIKE :fid;";
// Counts the folders that hold the project; 0 means that no folder refers to it.
inline constexpr const char* kGetProjectRefCount =
    "SELECT count(*) FROM folderprojects WHERE pid=:pid;";
// The column name of both reference counts.
inline constexpr const char* kRefCountColumn = "count(*)";
static_assert(Selects(kGetProjectRefCount, kRefCountColumn));
// Counts links and not projects, so a project in two subfolders counts twice. Whether the folder's
// own content is included depends on folderclosure listing the folder as its own descendant.
inline constexpr const char* kGetProjectsSubfolderCount =
    "SELECT COUNT(*) FROM folderprojects               WHERE fid               IN (SELECT descendant                   FROM folderclosure                   WHERE ancestor=:ancestor);";
// First of three statements that move a project between folders. Removing an existing link in the
// target keeps the plain INSERT that follows from meeting a duplicate.
inline constexpr const char* kMoveProjectDeleteTarget =
    "DELETE FROM folderprojects                                     WHERE fid=:targetFolder                                     AND pid=:reference;";
// Takes the pid from meta_projects instead of the bound value, so no link is made for a project
// that does not exist; in that case nothing is inserted and no error is raised.
inline constexpr const char* kMoveProjectInsertTarget =
    "INSERT INTO folderprojects (fid,pid)                                     SELECT :targetFolder, pid                                     FROM meta_projects WHERE pid=:reference;";
// Belongs after the insert. Source and target must be different folders: with the same one, this
// would delete the link that was just created.
inline constexpr const char* kMoveProjectDeleteSource =
    "DELETE FROM folderprojects                                       WHERE fid=:sourceFolder                                       AND pid=:reference;";
inline constexpr const char* kInsertFolderTools =
    "INSERT OR REPLACE INTO foldertools (fid, tid) VALUES (:fid,:tid)";
// Removes the tool from one folder, whereas kDeleteToolFolder below removes it from all of them.
inline constexpr const char* kDeleteToolReference =
    "DELETE FROM foldertools WHERE fid=:fid AND tid=:tid";
inline constexpr const char* kDeleteToolFolder =
    "DELETE FROM foldertools WHERE tid=:tid;";
inline constexpr const char* kGetToolRefCount =
    "SELECT count(*) FROM foldertools WHERE tid=:tid;";
// Both reference counts share one column name, so both texts have to keep the lower-case spelling.
static_assert(Selects(kGetToolRefCount, kRefCountColumn));
inline constexpr const char* kGetToolsSubfolderCount =
    "SELECT COUNT(*) FROM foldertools               WHERE fid               IN (SELECT descendant                   FROM folderclosure                   WHERE ancestor=:ancestor);";
// Moving a tool takes the same three steps in the same order as moving a project, with the same
// need for two different folders.
inline constexpr const char* kMoveToolDeleteTarget =
    "DELETE FROM foldertools                                     WHERE fid=:targetFolder                                     AND tid=:reference;";
// The tool must exist in tools for a link to be written; otherwise no row is inserted.
inline constexpr const char* kMoveToolInsertTarget =
    "INSERT INTO foldertools (fid,tid)                                     SELECT :targetFolder, tid                                     FROM tools WHERE tid=:reference;";
inline constexpr const char* kMoveToolDeleteSource =
    "DELETE FROM foldertools                                       WHERE fid=:sourceFolder                                       AND tid=:reference;";
// Searches by toolkey, not by tid. Its six columns are also the first six of kGetToolsInFolder,
// which adds the working directory, parameters and icon.
inline constexpr const char* kGetTool =
    "SELECT tid, toolkey, filename, tooltype, title, checksum               FROM tools               WHERE toolkey=:toolkey;";
// The tool type is bound before the file name, the reverse of the column order in kGetTool. Values
// read there cannot be bound here in the same sequence.
inline constexpr const char* kInsertTool =
    "INSERT INTO tools (tid, toolkey, tooltype, filename, title, checksum, workdir,                                 params, iconfile, iconindex)               VALUES (:id                      ,:key                      ,:toolType                      ,:fileName                      ,:title                      ,:checksum                      ,:workdir                      ,:params                      ,:iconFile                      ,:iconIndex)";
// Leaves toolkey and tooltype untouched, so a tool keeps its key and type once stored. The
// checksum comes before the title here, unlike in kInsertTool, and the id is bound last, as the
// eighth value.
inline constexpr const char* kUpdateTool =
    "UPDATE tools               SET filename=:fileName,                   checksum=:checkSum,                   title=:title,                   workdir=:workdir,                   params=:params,                   iconfile=:iconFile,                   iconindex=:iconIndex               WHERE tid=:id;";
// Deletes the tool itself. Its folder links are in foldertools and are removed with
// kDeleteToolFolder.
inline constexpr const char* kDeleteTool =
    "DELETE FROM tools WHERE tid=:tid;";
// Like the other id queries it returns the highest number used, so the new tool needs the next
// one.
inline constexpr const char* kGetNextToolId =
    "SELECT COALESCE(MAX(tid), 0) FROM tools;";
// Compounds are identified by SQLite's rowid. The ten columns stand in the same order in all four
// queries that list compounds, so a column added to one belongs in the others too.
inline constexpr const char* kGetCompound =
    "SELECT rowid, baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate,              ionicCharge, category              FROM user_compounds             WHERE rowid=:id";
inline constexpr const char* kGetCompounds =
    "SELECT rowid, baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate,              ionicCharge, category              FROM user_compounds              ORDER BY name;";
// Ends with a blank and without WHERE, because GetCompoundsFiltered adds either a filter or ORDER
// BY directly after it.
inline constexpr const char* kGetCompoundsFilterHead =
    "SELECT rowid, baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate, ionicCharge, category FROM user_compounds ";
// The comparison with '' drops compounds with an empty category, and those with NULL too, because
// NULL <> '' is not true.
inline constexpr const char* kGetCompoundCategories =
    "SELECT DISTINCT category FROM user_compounds WHERE category <> '' ORDER BY category;";
inline constexpr const char* kDeleteCompound =
    "DELETE FROM user_compounds WHERE rowid=:id;";
// Finds an existing compound by exact name and formula, the two columns that kUpdateCompound does
// not change.
inline constexpr const char* kFindCompound =
    "SELECT rowid FROM user_compounds WHERE name = :name AND formula = :formula LIMIT 1;";
// Does not supply a rowid, so SQLite assigns it. A caller that needs the number has to ask for it
// after the insert.
inline constexpr const char* kInsertCompound =
    "INSERT INTO user_compounds (baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate, ionicCharge, category) VALUES (:baseElement, :name, :formula, :pka, :valency, :oxidationNrCommon, :conjugate, :ionicCharge, :category);";
// Name and formula are not among the updated columns, so renaming a compound is not possible with
// this text. The rowid is bound last, after seven values.
inline constexpr const char* kUpdateCompound =
    "UPDATE user_compounds SET baseElement = :baseElement, pka = :pka, valency = :valency, oxidationNrCommon = :oxidationNrCommon, conjugate = :conjugate, ionicCharge = :ionicCharge, category = :category WHERE rowid = :rowid;";
inline constexpr const char* kGetConversionRate =
    "SELECT convrate FROM conversionrates WHERE currency=:currency;";
// Overwrites the stored rate if currency is a unique key. A currency without a stored rate gives
// kGetConversionRate no row, so the caller needs its own answer for that case.
inline constexpr const char* kSetConversionRate =
    "INSERT OR REPLACE INTO conversionrates (currency,convrate)                 VALUES (:currency, :conversionRate);";
// The star makes the column order depend on the table, unlike kWaterLibGetCategories, which names
// its columns and sorts by category.
inline constexpr const char* kWaterLibGetUserCategories =
    "SELECT * FROM user_waterlibcategories;";
inline constexpr const char* kWaterLibGetUserCountries =
    "SELECT id, category, country, userEntry               FROM user_waterlibcountries               WHERE category=:catId               ORDER BY country;";
// Compares the country's name and not its id. The category is not tested, so a name stored under
// two categories returns two rows.
inline constexpr const char* kWaterLibGetUserCountry =
    "SELECT id, category, country, userEntry               FROM user_waterlibcountries               WHERE country=:country;";
// Mirrors kWaterLibGetWatersByCriteria on the user's own tables, with the same columns and binding
// order, so both results can be read alike.
inline constexpr const char* kWaterLibGetUserWatersByCriteria =
    "SELECT user_waterlibwaters.id, user_waterlibcountries.category,             user_waterlibcountries.country, place, name, user_waterlibwaters.userEntry       FROM user_waterlibwaters       JOIN user_waterlibcountries ON user_waterlibwaters.country = user_waterlibcountries.id       WHERE user_waterlibwaters.category LIKE :catId       AND user_waterlibwaters.country LIKE :countryId       ORDER BY user_waterlibcountries.country, place, name;";
// All four filters use LIKE, so any of them can be left open with %. The country is given by its
// id and the water source is compared with the name column.
inline constexpr const char* kWaterLibGetUserWatersByValues =
    "SELECT user_waterlibwaters.id, user_waterlibcountries.category,             user_waterlibcountries.country, place, name, user_waterlibwaters.userEntry       FROM user_waterlibwaters       JOIN user_waterlibcountries ON user_waterlibwaters.country = user_waterlibcountries.id       WHERE user_waterlibwaters.id LIKE :waterId       AND user_waterlibwaters.country LIKE :countryId       AND user_waterlibwaters.place LIKE :place       AND user_waterlibwaters.name LIKE :waterSource       ORDER BY user_waterlibcountries.country, place, name;";
// The cast delivers the value as text whatever type was stored, which the master query
// kWaterLibGetAnalysisById does not do.
inline constexpr const char* kWaterLibGetUserAnalysisById =
    "SELECT water, name, label, CAST(value AS VARCHAR), unit               FROM user_waterlibattr               WHERE water=:waterId               ORDER BY label;";
inline constexpr const char* kWaterLibSaveUserCountry =
    "INSERT INTO user_waterlibcountries (id, category, country, userEntry)                 VALUES (:id,                        :category,                        :country,                        :userEntry);";
// The country is stored as its id from user_waterlibcountries. That row has to exist, because the
// queries above join it and would otherwise not show the water.
inline constexpr const char* kWaterLibSaveUserWater =
    "INSERT INTO user_waterlibwaters (id, category, country, place, name, userEntry)                 VALUES (:waterId,                        :category,                        :countryId,                        :place,                        :name,                        :userEntry);";
// Replaces an existing value, whereas countries and waters are saved with a plain INSERT that
// fails on a duplicate key. The value bound as :detail goes into the name column.
inline constexpr const char* kWaterLibSaveUserLiquidDetail =
    "INSERT OR REPLACE INTO user_waterlibattr (water, name, label, value, unit)                            VALUES (:waterId,                                   :detail,                                   :label,                                   :value,                                   :unit);";
// Waters that still refer to the deleted country vanish from the criteria and value queries,
// because those use an inner join.
inline constexpr const char* kWaterLibDeleteUserCountry =
    "DELETE FROM user_waterlibcountries                 WHERE id=:countryId;";
// Addresses the water row alone. Its analysis values in user_waterlibattr are stored under the
// water's id and are not part of this text.
inline constexpr const char* kWaterLibDeleteUserWater =
    "DELETE FROM user_waterlibwaters               WHERE id=:waterId;";
// Gives the highest country id in the user's table, or 0 if it is empty. Ids in the master table
// waterlibcountries are not considered, so the same number can occur in both.
inline constexpr const char* kGetNextWaterLibCountryId =
    "SELECT COALESCE(MAX(id), 0) FROM user_waterlibcountries;";
inline constexpr const char* kGetNextWaterLibWatersId =
    "SELECT COALESCE(MAX(id), 0) FROM user_waterlibwaters;";
// The cast returns text even if the parameter was stored as a number, so the caller converts by
// itself. A missing parameter gives no row.
inline constexpr const char* kGetUserParameter = "SELECT CAST(pvalue as TEXT) FROM user_params WHERE pname=:pname";
// Stores the content apart from the descriptive columns in projects. Saving again under the same
// pid replaces the old content if pid is a unique key.
inline constexpr const char* kInsertProjectData =
    "INSERT OR REPLACE INTO project_data (pid, prjdata) VALUES (:pid, :prjdata)";
inline constexpr const char* kGetProjectData = "SELECT prjdata FROM project_data WHERE pid=:pid";
// Same form as kInsertProjectData, but the pid refers to meta_projects. Mixing up the two would
// store content under an unrelated project.
inline constexpr const char* kInsertMetaProjectData =
    "INSERT OR REPLACE INTO meta_project_data (pid, prjdata) VALUES (:pid, :prjdata)";
inline constexpr const char* kGetMetaProjectData = "SELECT prjdata FROM meta_project_data WHERE pid=:pid";
// Binding % for the folder lists the tools of all folders. A tool linked to several of them
// appears once, because IN tests membership and does not multiply rows.
inline constexpr const char* kGetToolsInFolder =
    "SELECT tid, toolkey, filename, tooltype, title, checksum, workdir, params, iconfile, iconindex FROM tools "
    "WHERE tid IN (SELECT tid FROM foldertools WHERE fid LIKE :fid)";
// The pattern uses the first letter of the element alone: for Na it is *N*, which matches NaCl but
// also NH3. GLOB is case-sensitive, unlike LIKE, so a small n does not match. SQLite treats the
// repeated :element as one parameter.
inline constexpr const char* kGetCompoundsOfElement =
    "SELECT rowid, baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate, ionicCharge, category "
    "FROM user_compounds WHERE baseElement=:element OR formula GLOB '*' || substr(:element, 1, 1) || '*' "
    "ORDER BY name";

// Statements assembled from pieces ---------------------------------------------------------------

std::string GetROElements(int constraint);
// Bind the configuration ids as :config1 onwards; their order does not affect which rows are
// found.
std::string GetGraphicConfigs(std::size_t configurationCount);
// Bind the module and the table name, and with ofStep set also the step.
std::string GetWhatIfTable(bool ofStep);
// Bind one product id per placeholder and pass a count of at least 1.
std::string ProdivoGetAppNodesOfProducts(std::size_t productCount);
// Bind the leaves first and the required number of matches, :applicationSize, last.
std::string ProdivoGetProductInfosByLeaf(std::size_t leafCount);
// Bind the leaves, then :applicationSize, then a left and right value for each subtree in turn.
std::string ProdivoGetProductInfosByLeafAndNode(std::size_t leafCount, std::size_t subtreeCount);
// Bind left and right alternately, starting with :left1 and :right1, for at least one subtree.
std::string ProdivoGetProductInfosByNode(std::size_t subtreeCount);
// The text has no placeholders, because the id decides between two fixed forms.
std::string GetFolderTreeEntries(int rootFid);
// Bind values for the active filters alone: two for the element, then two for the search text,
// then one for the category.
std::string GetCompoundsFiltered(bool element, bool searchText, bool category);
// Bind the words first and the folder last; without words the folder is the only value.
std::string GetSortedProjectInfo(int sortKey, bool descending, std::size_t wordCount);

// Every statement text of each facade, by name (assembled ones in representative forms), so
// that they can be checked against the schemas.
std::vector<std::pair<std::string, std::string>> AllMasterStatements();
std::vector<std::pair<std::string, std::string>> AllProjectStatements();

} // namespace vndb::sql
