/*
 * Carries query results as data only: no type here has a constructor or a method, so the code that
 * fills a record also answers for any relation between its fields. Each number and flag has an
 * initial value, which is what makes a default record well defined. Strings, vectors and nested
 * records are held by value, so a copy is independent of its source. Many neighbouring fields
 * share one type; reordering them would compile and yet silently change records filled with braces
 * in order.
 */
#pragma once

// Plain records returned by the database facades. Fields are named after the columns that
// fill them; texts are owned, integers are 32 bits, reals are doubles. A lookup of one record
// returns the default record (empty texts, zeros, false flags) when no row fits, unless the
// record says otherwise.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One setting of a module: the value of a parameter for a process, resin and regenerant.
struct Setting {
    std::string mtype;
    std::string processid;
    std::string resin;
    std::string regid;
    std::string vname;
    std::string vtype;
    std::string vunit;
    std::string vdefault;
    std::string vrange;
    // The limits are numbers, whereas vdefault and vrange are texts that a reader has to parse.
    double vminval = 0.0;
    double vmaxval = 0.0;
    // Starts false, which lets a default record be told from a row whose texts are empty and whose
    // limits are 0.
    bool found = false;
};

// One element of the periodic system.
struct Element {
    std::string element;
    std::string name;
    double atomicmass = 0.0;
    std::int32_t atomicnumber = 0;
    std::string elementClass;
    std::string electronconfig;
    // The two group fields differ in type: group1 is a number, group2 a text.
    std::int32_t group1 = 0;
    std::string group2;
    std::int32_t period = 0;
    std::string state;
    std::string oxidationnumbers;
    std::int32_t oxnumbercommon = 0;
};

// One page of a printable report.
struct ReportPage {
    // mtype and reportid are repeated from Report. Nothing here keeps them equal, so whoever fills
    // both has to.
    std::string mtype;
    std::int32_t reportid = 0;
    std::int32_t pageseq = 0;
    std::int32_t pagestate = 0;
    std::int32_t pagemask = 0;
    bool optional = false;
    std::string pagetitle;
};

// One printable report with its pages.
struct Report {
    std::string mtype;
    std::int32_t reportid = 0;
    std::string reportname;
    std::string xsltfile;
    // The pages are held by value and carry their own pageseq; the vector itself enforces no
    // order.
    std::vector<ReportPage> pages;
};

// Diameter band of the membrane element list.
enum class DiameterConstraint : std::int32_t {
    // Both comparisons are strict, so a size of exactly 152.4 falls into neither band and is found
    // only with Any. The numbers are fixed explicitly, so inserting an enumerator does not shift
    // the others.
    BelowEightInch = 0, // element.size < 152.4
    AboveEightInch = 1, // element.size > 152.4
    Any = 2,            // element.size >= 0.0
};

namespace DBObjects {

// Water chemistry ---------------------------------------------------------------------------

struct Ion {
    std::string ionid;
    std::string ionkind;
    // A real number here, while Compound holds its valency as an integer.
    double valency = 0.0;
    double meqlconv = 0.0;
    double molweight = 0.0;
    double condcoef = 0.0;
    std::string ionname;
    std::string ionxml;
};

// Liquids ---------------------------------------------------------------------------------

struct FeedMedium {
    std::int32_t rowid = 0;
    std::string mtype;
    std::string id;
    std::string name;
    double tempmin = 0.0;
    double tempmax = 0.0;
    double density = 0.0;
};

// Like Setting, but chosen by liquidtype instead of process, resin and regenerant. The field names
// differ as well (defaultval and minval, not vdefault and vminval), so code for one does not fit
// the other.
struct LiquidSetting {
    std::string mtype;
    std::int32_t liquidtype = 0;
    std::string name;
    std::string type;
    std::string unit;
    std::string defaultval;
    std::string range;
    double minval = 0.0;
    double maxval = 0.0;
    bool found = false;
};

// Viscosity over Brix and temperature: the two axes sorted and free of duplicates, the
// viscosities in the order of the table's rows.
struct LookupTableData {
    // The three vectors do not run in parallel, so one index must not be used for all of them. A
    // full grid of 2 Brix values and 3 temperatures gives 2, 3 and 6 entries.
    std::vector<double> brix;
    std::vector<double> temperature;
    std::vector<double> viscosity;
};

// Formulas ---------------------------------------------------------------------------------

struct MathExpressionFormula {
    std::string xparam;
    std::string formula;
    double xminval = 0.0;
    double xmaxval = 0.0;
    double x = 0.0;
    // Both clamps start on while both limits start at 0, so an evaluator that clamps would bring
    // any input of a default record to 0. Limits and clamps belong together when a record is
    // filled.
    bool clampxmin = true;
    bool clampxmax = true;
    // The braces set all ten values to 0. Without them a default record would hold indeterminate
    // doubles.
    std::array<double, 10> a{};
};

// Adds a table of number pairs to the inherited formula fields. A copy into a plain
// MathExpressionFormula drops the table, isformula and parameter without a warning.
struct MathExpressionDefinition : MathExpressionFormula {
    std::vector<std::pair<double, double>> tabular;
    // Starts false, so code that fills in a formula has to set it; the inherited formula text does
    // not change it.
    bool isformula = false;
    std::string parameter;
};

struct MVFunction {
    std::string mvfname;
    std::string mtype;
    std::string xparam;
    std::string p1name;
    std::string p2name;
};

// Shares mvfname and mtype with MVFunction, but names a further function in fname instead of
// parameters.
struct MVGridFunction {
    std::string mvfname;
    std::string mtype;
    std::string fname;
};

// Ion-exchange media ------------------------------------------------------------------------

// A regenerant or a conditioner.
struct RinseChemical {
    std::string mtype;
    std::string regid;
    std::string regkind;
    double regmol = 0.0;
    std::string regname;
    std::string regxml;
    std::string status;
};

struct RegSeqMedium {
    std::string mtype;
    std::string id;
    std::string label;
    std::string status;
};

// Unlike RegSeqMedium it has a seqno, and its text is called medium rather than label.
struct BackwashMedium {
    std::string mtype;
    std::string id;
    std::string medium;
    std::string status;
    std::int32_t seqno = 0;
};

struct MixedChemicalConcentration {
    std::string mtype;
    std::string regid;
    std::string id;
    std::string label;
    double conc1 = 0.0;
    double conc2 = 0.0;
};

struct Resin {
    std::string mtype;
    std::string processid;
    std::string resin;
    std::string resinkind;
    std::string resintype;
    std::int32_t rseqno = 0;
    std::string status;
};

// The two flags start false, so a default record allows neither a velocity nor a time to be
// entered.
struct RegSeqType {
    std::string mtype;
    std::string id;
    std::string label;
    bool velocityinputallowed = false;
    bool timeinputallowed = false;
    std::string status;
};

struct RegSeqDirection {
    std::string mtype;
    std::string id;
    std::string label;
    std::string status;
};

// Application configuration ---------------------------------------------------------------

struct ProjectApplicationConfigurations {
    bool sac = false;
    bool wac = false;
    // The Slash and the Dash variants are separate flags whose names are easy to confuse. Nothing
    // here ties them to each other or to the single flags sac and wac.
    bool wacSlashSac = false;
    bool wacDashSac = false;
    bool sba = false;
    bool wba = false;
    bool wbaSlashSba = false;
    bool wbaDashSba = false;
};

// Uses the same names as Setting for vname, vtype, vunit and vdefault, but has vclass in place of
// the process, resin and regenerant, and no limits.
struct Attribute {
    std::string mtype;
    std::string vclass;
    std::string vname;
    std::string vtype;
    std::string vunit;
    std::string vdefault;
};

// Installation -------------------------------------------------------------------------------

struct GlobalParam {
    std::string pname;
    std::string ptype;
    // Held as text whatever ptype says, so the reader does the conversion.
    std::string pvalue;
};

struct Checksum {
    std::string mtype;
    std::string filegroup;
    std::string filename;
    std::string checksum;
};

struct Module {
    std::string mtype;
    std::string mfile;
    // A text and not a flag, so it has to be compared with a value; a test for emptiness would
    // take "0" as set. The same holds for selectable and printable in Locale.
    std::string selectable;
    std::string description;
};

struct ModuleDescription {
    std::string shorthandle;
    std::string description;
};

// Regional lists -------------------------------------------------------------------------------

struct Language {
    std::string l_short;
    std::string lcid;
    std::string name_english;
    std::string dir;
};

struct Country {
    std::string cc2;
    std::string name;
};

struct Currency {
    std::string currency;
    std::string name;
};

struct Locale {
    std::string lcid;
    std::int32_t lversion = 0;
    std::string selectable;
    std::string printable;
    std::string direction;
    std::string fonttype;
    std::string fontfamily;
    std::string name_english;
    std::string name_native;
};

// Run comparison --------------------------------------------------------------------------------

class ComparisonAttribute {
public:
    std::int32_t position = 0;
    std::int32_t attrid = 0;
    std::string attrname;
    std::string attrtype;
    std::string attrunit;
    std::int32_t passid = 0;
    std::int32_t streamid = 0;
    std::int32_t seqno = 0;
    std::int32_t nodeid = 0;
    bool visible = false;
    // selected and defaultSelected are independent: setting one leaves the other unchanged, and
    // both start false.
    bool selected = false;
    bool defaultSelected = false;
    std::string description;
};

struct ComparisonNode {
    std::int32_t nodeid = 0;
    // A default node has 0 both as its own id and as its parent's. Code that walks up through
    // parentid must stop on such a record, or it would go round in a loop.
    std::int32_t parentid = 0;
    std::int32_t nodelevel = 0;
    bool haschildren = false;
    std::string description;
};

// Graphics ---------------------------------------------------------------------------------------

struct TextToDetailMapping {
    std::string textid;
    std::string type;
    std::string value;
    // The five numbers from liquid to component stand in the same order as liquidid to compid in
    // WhatIfDetail, under different names.
    std::int32_t liquid = 0;
    std::int32_t step = 0;
    std::int32_t filter = 0;
    std::int32_t compartment = 0;
    std::int32_t component = 0;
    std::int32_t precision = 0;
    bool displayUnit = false;
};

struct GraphicInfo {
    std::string filename;
    std::vector<TextToDetailMapping> mappings;
};

// Membranes and processes -----------------------------------------------------------------------

struct ROElement {
    std::string elementname;
    std::string elementtype;
    std::string status;
    double permeateflow = 0.0;
    double saltrejection = 0.0;
    std::string comment;
    double diameter = 0.0;
    double feedspacer = 0.0;
    double area = 0.0;
};

struct UFElement {
    std::string elementname;
    std::string elementtype;
    std::string status;
};

struct Process {
    std::string mtype;
    std::string processid;
    std::string configId;
    std::string steptype;
    std::string liquidtype;
    std::int32_t pcseqno = 0;
    std::string description;
};

struct ProcessOption {
    std::string mtype;
    std::string processid;
    std::string optionid;
    // Starts true, unlike the flags below, so a default record reads as allowed but not
    // changeable. Code that needs to know whether a row existed cannot tell it from this flag.
    bool allowed = true;
    bool changeable = false;
    bool defaultvalue = false;
};

struct Medium {
    std::string mtype;
    // The suffixes 1 and 2 bind an ion to its medium. The one kbvalue belongs to the whole pair,
    // so the sides must be swapped together or not at all.
    std::string ionid1;
    std::string medium1;
    std::string ionid2;
    std::string medium2;
    std::int32_t mseqno = 0;
    double kbvalue = 0.0;
};

struct Organic {
    std::string mtype;
    std::string id;
    std::string name;
};

// Units and water types ---------------------------------------------------------------------------

struct Unitsystem {
    std::string id;
    std::string label;
};

struct Unit {
    std::string utsid;
    std::string unitid;
    std::string unit;
    // Starts at 0 and not at 1, so a default record is no neutral unit: 25 multiplied by it gives
    // 0.
    double factor = 0.0;
    double summand = 0.0;
    std::string unitxml;
};

struct Watertype {
    std::string watertype;
    std::string status;
    std::string description;
};

// What-if tables ---------------------------------------------------------------------------------

struct WhatIfDetail {
    std::string label;
    std::string detail;
    std::int32_t liquidid = 0;
    std::int32_t stepid = 0;
    std::int32_t filterid = 0;
    std::int32_t compartid = 0;
    std::int32_t compid = 0;
    std::string type;
};

// Holds two complete details by value, so changing one leaves the other as it is.
struct WhatIfPair {
    std::int32_t rowid = 0;
    WhatIfDetail detail1;
    WhatIfDetail detail2;
};

// Product information --------------------------------------------------------------------------

struct ProdivoAppNode {
    std::int32_t nodeid = 0;
    std::int32_t parentid = 0;
    std::int32_t nodelevel = 0;
    std::int32_t lvisit = 0;
    std::int32_t rvisit = 0;
    std::string application;
    std::int32_t pcount = 0;
};

struct ProductInfo {
    std::string prodid;
    std::string prodname;
    std::string prodtype;
    // One product carries all its applications here, whereas CrossReference and ProductComparison
    // name one application per record.
    std::vector<std::string> applications;
};

struct CrossReference {
    std::string prodname;
    std::string cpsupplier;
    std::string application;
    std::string cpname;
    std::string equivalent;
};

struct ProductComparison {
    std::string cpsupplier;
    std::string application;
    std::string cpname;
};

// Ultrafiltration ----------------------------------------------------------------------------------

struct Chemical {
    // Two separate fields for the concentration as delivered; nothing here derives one from the
    // other, so both have to be filled.
    double concentrationAsDeliveredProzent = 0.0;
    double concentrationAsDelivered = 0.0;
    double density = 0.0;
    double concentrationAsApplied = 0.0;
};

struct UFMembrane {
    // area and deadVolume are whole numbers: assigning 52.5 would store 52. In ROElement the area
    // is a double.
    std::int32_t area = 0;
    std::int32_t deadVolume = 0;
    double airScour = 0.0;
    double backwashFlow = 0.0;
    std::string name;
};

// Water library (master catalogue and the user's own) ---------------------------------------------

struct WaterLibCategory {
    std::int32_t id = 0;
    std::string category;
    bool userEntry = false;
};

struct WaterLibCountry {
    std::int32_t id = 0;
    std::int32_t category = 0;
    std::string country;
    // An integer here and in WaterLibWater but a flag in WaterLibCategory, so the three cannot be
    // handled by one piece of code that expects a bool.
    std::int32_t userEntry = 0;
};

struct WaterLibWater {
    std::int32_t id = 0;
    std::int32_t category = 0;
    std::string country;
    std::string place;
    std::string name;
    std::int32_t userEntry = 0;
};

struct WaterLibAttr {
    // The attribute refers to its water by number only; WaterLibWater has no list of attributes,
    // so the caller joins the two.
    std::int32_t water = 0;
    std::string name;
    std::string label;
    std::string value;
    std::string unit;
};

// Project database ----------------------------------------------------------------------------------

struct ProjectInfo {
    std::int32_t pid = 0;
    std::string mtype;
    std::int32_t mversion = 0;
    std::int32_t dversion = 0;
    // Dates are kept as texts, here and in prjdate, so comparing them compares characters.
    std::string moddate;
    std::string prjuuid;
    std::string prjno;
    std::string prjdate;
    std::string prjtitle;
    std::string prjsubtitle;
    std::string prjagent;
    std::string prjstate;
};

// Describes a pair of folders rather than one folder with its parent, so one folder may appear in
// several entries.
struct FolderTreeEntry {
    std::int32_t ancestor = 0;
    std::int32_t descendant = 0;
    std::string fname;
};

struct Tool {
    std::int32_t tid = 0;
    std::string toolkey;
    std::string tooltype;
    std::string filename;
    std::string title;
    std::string checksum;
    std::string workdir;
    std::string params;
    std::string iconfile;
    std::int32_t iconindex = 0;
};

struct Compound {
    std::int32_t rowid = 0;
    std::string baseElement;
    std::string name;
    std::string formula;
    double pka = 0.0;
    // Whole numbers from here to ionicCharge, while pka is a real. Zero is also what a default
    // record holds, so it does not prove that a row was read.
    std::int32_t valency = 0;
    std::int32_t oxidationNrCommon = 0;
    std::int32_t conjugate = 0;
    std::int32_t ionicCharge = 0;
    std::string category;
};

} // namespace DBObjects
