/*
 * Runs an ultrafiltration design step and keeps its inputs and results as keyed detail rows, some
 * for the project and some per liquid. Load creates the rows, fills in a new project or rebuilds a
 * stored design. A design run blends the feeds into liquid 0, builds m_design for the fresh water
 * or seawater class and transfers its results into the rows. Later edits change m_design first and
 * then transfer again, so the rows follow the design object. Message states sit in
 * m_messageManager and reach the rows with the same transfer, so they must be set before it.
 */
#include <vnmod_uf/UFModuleChoice.h>
#include <vnmod_uf/UFProject.h>

#include <vncore/KeptMasterCatalogue.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vnproject/Settings.h>

#include <uuid/uuid.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace
{

// Detail rows hold either a long or a double; this lets callers do arithmetic without knowing
// which. A row holding the long 12 reads as 12.0.
double Number(const DetailData& d)
{
    if (std::holds_alternative<long>(d.GetVariant()))
        return static_cast<double>(d.GetLongValue());
    return d.GetDoubleValue();
}

// Keeps the type the row already has, so a long row stays long: 12.6 is stored as 13 and 2.5 as 3,
// since lround rounds halves away from zero. A fraction that matters therefore needs a double row.
void SetNumber(DetailData& d, double value)
{
    if (d.IsLong())
        d.SetValue(static_cast<long>(std::lround(value)));
    else
        d.SetValue(value);
}

// Liquid 0 is the design water the feeds are blended into, and 1 to 3 are the feeds. An id has to
// be in this list for AllocateArrangement to create its rows and for Load to initialise its
// analysis.
constexpr long kLiquidIds[] = {0, 1, 2, 3, 20};

// Entered and computed intervals are compared with a tolerance: a value typed as shown or
// carried through a unit conversion would otherwise never equal its guideline exactly.
bool SameInterval(double a, double b)
{
    // The tolerance is relative to the guideline b but never below 1e-6. For a guideline of 7 days
    // it is 7e-6, so 7.000001 counts as equal and 7.00001 does not. NaN on either side compares as
    // different.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// A cleaning interval in days becomes a frequency per day only when it is a positive number.
double PerDay(double days)
{
    // Zero would give an infinite frequency and a negative interval a negative one, so both are
    // refused here, as is NaN, before a design setter is called.
    if (!std::isfinite(days) || days <= 0.0)
        throw std::invalid_argument("The cleaning interval must be greater than 0 days");
    // An interval of 4 days becomes 0.25 cleanings per day; IntervalDays turns it back into 4.
    return 1.0 / days;
}

// The interval shown for a frequency; a frequency of 0 (no cleaning) shows no interval.
double IntervalDays(double perDay)
{
    // NaN fails the first comparison and gives 0 too, so Write does not reject the interval for
    // it.
    return perDay > 0.0 && std::isfinite(perDay) ? 1.0 / perDay : 0.0;
}

} // namespace

// Gives 36 characters in upper case, grouped 8-4-4-4-12: the hyphens follow bytes 4, 6, 8 and 10,
// which are the indexes 3, 5, 7 and 9.
std::string FormatGuid(const unsigned char bytes[16])
{
    std::string text;
    // Two hexadecimal digits and the terminating zero.
    char buffer[3];
    for (int i = 0; i < 16; ++i)
    {
        // The source bytes are unsigned, so each value lies between 0 and 255 and prints as
        // exactly two digits; 10 gives "0A".
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(bytes[i]));
        text += buffer;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

// Sets only the identity and versions of the project. The detail rows do not come from here but
// from Load, so methods that read or write them need a Load first. A projectId of 0 makes Load
// treat the project as new.
UFProject::UFProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion, int projectId,
                     bool copy, const LoggerRef& logger)
    : Project(logger), m_messageManager(UFMessageTable, UFMessageGroupTable, UFMessageOrder)
{
    SetUnitSystems();
    SetModuleType("UF");
    SetModuleVersion(moduleVersion);
    SetModuleMaster(moduleMasterVersion);
    SetMasterVersion(masterDatabaseVersion);
    SetProjectId(projectId);
    SetCopy(copy);
}

UFProject::UFProject(UFProject&& other) noexcept = default;

UFProject::~UFProject() = default;

// --- Detail access --------------------------------------------------------------------------

DetailData& UFProject::Detail(const char* key)
{
    DetailData* d = FindDetail(key);
    // A missing row is an error here because callers use the reference at once. Code for which a
    // row is optional calls FindDetail and tests the pointer instead.
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " is missing");
    return *d;
}

DetailData& UFProject::LiquidDetail(const char* key, long liquidId)
{
    // Fails both when the liquid has no such row and when the liquid itself cannot be found, so
    // the message names the liquid as well as the key.
    DetailData* d = FindLiquidDetail(key, liquidId);
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " of liquid " +
                                 std::to_string(liquidId) + " is missing");
    return *d;
}

// Reads long and double rows alike through Number. It throws for a missing row rather than
// returning 0, which a design would take for a real input.
double UFProject::Value(const char* key) const
{
    const DetailData* d = FindDetail(key);
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " is missing");
    return Number(*d);
}

double UFProject::LiquidValue(const char* key, long liquidId) const
{
    // Same rule as Value, for one liquid: a missing row throws and does not count as 0.
    const DetailData* d = FindLiquidDetail(key, liquidId);
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " is missing");
    return Number(*d);
}

std::string UFProject::Text(const char* key) const
{
    const DetailData* d = FindDetail(key);
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " is missing");
    return d->GetStdStringValue();
}

std::string UFProject::LiquidText(const char* key, long liquidId) const
{
    const DetailData* d = FindLiquidDetail(key, liquidId);
    if (!d)
        throw std::runtime_error(std::string("Ultrafiltration: detail ") + key + " is missing");
    return d->GetStdStringValue();
}

void UFProject::Write(const char* key, double value)
{
    // The check comes before the row is touched, so a NaN or infinite result leaves the old value
    // in place. Rows written by earlier calls of the same transfer keep their new values; for a
    // stored design RebuildStoredDesign puts those back.
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("The design gives no finite value for ") + key +
                                    "; please check the design inputs");
    SetNumber(Detail(key), value);
}

// --- Arrangement and loading ----------------------------------------------------------------

void UFProject::AllocateArrangement()
{
    // Must run before anything that looks up a row: Detail and LiquidDetail throw for rows that do
    // not exist, and InitializeLiquidAnalysis passes over a liquid that has not been inserted.
    ProjectData* data = GetProjectData();
    for (long id : kLiquidIds)
    {
        LiquidData* liquid = data->InsertLiquid(id);
        DetailList& details = liquid->GetDetails();
        details.LoadGroup("BASE", "liquid");
        details.LoadGroup("BASE", "summary");
        details.LoadGroup("UF", "liquid");
    }
    DetailList& details = data->GetDetails();
    details.LoadGroup("UF", "project");
    details.LoadGroup("BASE", "liquid");
    details.LoadGroup("UF", "liquid");
    details.LoadGroup("UF", "arrangement");
    details.LoadGroup("UF", "system");
    details.LoadGroup("UF", "cost");
}

void UFProject::InitializeLiquidAnalysis(int liquidId)
{
    // An id without a liquid record is ignored, so callers need not check it first.
    if (LiquidData* liquid = GetProjectData()->GetLiquid(liquidId))
        InitializeLiquid(liquid, "mg/l");
}

bool UFProject::Load()
{
    // The order matters: liquids and rows first, then their initial analysis, then the base class
    // load, and only after that the unit systems and the design, which work on the loaded values.
    AllocateArrangement();
    for (long id : kLiquidIds)
        InitializeLiquidAnalysis(static_cast<int>(id));
    if (!Project::Load())
        return false;
    UpdateUnitSystems();

    // An id other than 0 means a stored project. It keeps its own identifier, country and
    // currency, so the defaults further down are for new projects only.
    if (GetProjectId() != 0)
    {
        // From status 2 on the project has a design to bring back. Below that m_design stays empty
        // and the next CalculateDesign makes a complete one. A failed recalculation is only
        // logged, so the load still succeeds.
        if (GetHighStatus() >= 2)
            RecalculateStoredDesign();
        return true;
    }

    // From here on the project is new and gets a fresh identifier. The same text goes into the
    // detail row and into the project data, so that the two agree.
    GetProjectData()->SetId(0);
    uuid_t bytes;
    uuid_generate(bytes);
    const wxString guid = wxString::FromUTF8(FormatGuid(bytes));
    Detail("project/prj.uuid").SetValue(guid);
    GetProjectData()->SetProjectUuid(guid);
    Detail("project/mtype").SetValue(wxString("UF"));
    SetNumber(Detail("project/mversion"), GetModuleVersion());
    SetNumber(Detail("project/master.version"), GetMasterVersion());

    std::string country;
    ProjectDatabase::GetUserParameter("/Settings/Country", country, std::string());
    LiquidDetail("liquid/country", 1).SetValue(wxString::FromUTF8(country));
    std::string currency;
    ProjectDatabase::GetUserParameter("/Settings/Currency", currency, std::string());
    // A rate of 0 cannot convert an amount, so 1 is used and amounts pass through one to one.
    double rate = ProjectDatabase::GetConversionRate(currency);
    if (rate == 0.0)
        rate = 1.0;
    Detail("cost/currency").SetValue(wxString::FromUTF8(currency));
    Detail("cost/currency.rate").SetValue(rate);
    return true;
}

namespace
{
// What an ultrafiltration membrane lets through of the suspended matter: turbidity in NTU,
// suspended solids in mg/l, silt density index.
constexpr double kFiltrateTurbidity = 0.1;
// With a limit of 0 the filtrate of a raw water with 12 mg/l has 0 mg/l.
constexpr double kFiltrateSuspendedSolids = 0.0;
constexpr double kFiltrateSiltDensity = 2.5;
} // namespace

// Builds the water the next step receives: it starts from the design water, maps the source type
// to the matching filtrate type and then caps the particle values. The changes go into product,
// not through the design pointer, which is const.
LiquidData UFProject::GetProductWater()
{
    // Without a design water the caller gets a new liquid that has only the logger, not an error.
    const LiquidData* design = GetProjectData()->GetLiquid(0);
    if (!design)
        return LiquidData(GetLogger());
    LiquidData product = *design;
    const DetailData* typeDetail = design->GetDetails().TryGetDetail("liquid/water.type");
    const std::string type = typeDetail ? typeDetail->GetStdStringValue() : std::string();
    std::string mapped = "WT_UNKNOWN";
    if (type == "WT_SEA_MEDIA" || type == "WT_SEA_WELL")
        mapped = "WT_SEA_MFUF";
    else if (type == "WT_POTABLE" || type == "WT_POTABLE_SDI_3")
        mapped = "WT_POTABLE_SDI_3";
    else if (type == "WT_SURFACE_MEDIA")
        mapped = "WT_SURFACE_MFUF";
    else if (type == "WT_EFF2ND_MEDIA")
        mapped = "WT_EFF2ND_MFUF";
    else if (type == "WT_BRACKISH" || type == "WT_BRACKISH_SDI_3")
        mapped = "WT_BRACKISH_SDI_3";
    else if (type == "WT_UNDERGROUND")
    {
        // Groundwater is classed by its salinity. A TDS of 3500 gives WT_BRACKISH, and 10000 or
        // more gives WT_SEA_MFUF. A missing TDS counts as 0 and so falls on the brackish side.
        const DetailData* tds = design->GetDetails().TryGetDetail("liquid/tds");
        mapped = (tds ? Number(*tds) : 0.0) < 10000.0 ? "WT_BRACKISH" : "WT_SEA_MFUF";
    }
    else if (type == "WT_SEA_MFUF" || type == "WT_SURFACE_MFUF" || type == "WT_EFF2ND_MFUF")
        mapped = type; // already the filtrate of a membrane filtration
    else
    {
        // A water of unknown source is still a filtrate once it has passed the membranes: a step
        // after this one designs for a water of SDI below 3 of its salinity. "Unknown" would
        // leave the next step nothing to design with.
        const DetailData* tds = design->GetDetails().TryGetDetail("liquid/tds");
        // The same split at 10000 as for groundwater, with the limit itself on the seawater side.
        mapped = (tds ? Number(*tds) : 0.0) < 10000.0 ? "WT_BRACKISH_SDI_3" : "WT_SEA_MFUF";
    }
    // A product without a type row keeps going untyped; nothing is inserted here.
    if (DetailData* d = product.GetDetails().TryGetDetail("liquid/water.type"))
        d->SetValue(wxString::FromUTF8(mapped));
    // The membranes hold back what is suspended: the filtrate's turbidity, suspended solids and
    // silt density are those of a filtrate, never worse than the raw water's.
    const auto atMost = [&](const char* key, double limit)
    {
        if (DetailData* d = product.GetDetails().TryGetDetail(key))
        {
            // With the turbidity limit of 0.1, a raw value of 3 becomes 0.1 and one of 0.05 stays.
            // A value that is not finite is replaced by the limit, so no NaN is handed on by these
            // rows.
            const double raw = Number(*d);
            d->SetValue(std::isfinite(raw) && raw < limit ? raw : limit);
        }
    };
    atMost("liquid/turbidity", kFiltrateTurbidity);
    atMost("liquid/tss", kFiltrateSuspendedSolids);
    // An SDI of 4 becomes 2.5 and one of 2 stays. NaN fails the comparison with 0 and is left as
    // it is, unlike for turbidity and suspended solids.
    if (DetailData* d = product.GetDetails().TryGetDetail("liquid/sdi"); d && Number(*d) > 0.0)
        atMost("liquid/sdi", kFiltrateSiltDensity);
    return product;
}

// Reads the row that TransferDesignResults writes, so the flow is that of the last transferred
// design. It throws if the row does not exist.
double UFProject::GetProductWaterFlow()
{
    return Value("system/flow.rate.net");
}

void UFProject::CopyFeed1ToBlend()
{
    LiquidData* feed = GetProjectData()->GetLiquid(1);
    LiquidData* blend = GetProjectData()->GetLiquid(0);
    if (!feed || !blend)
        return;
    // Copies the values of feed 1 over the blend's, its flow included, which is why the flow is
    // looked at only afterwards.
    blend->GetDetails().CopyValues(feed->GetDetails());
    DetailData& flow = LiquidDetail("liquid/flow.rate", 0);
    // A design cannot start from a flow of 0, so the default from the master data stands in. A
    // flow that was entered is kept.
    if (Number(flow) == 0.0)
        flow.SetValue(GetFlowRateInitSetting().GetDoubleValue());
}

// Closes the gap a removed feed leaves. With feeds A, B and C, removing 1 gives B, C and a cleared
// feed 3; removing 2 gives A, C and a cleared feed 3; removing 3 only clears it. Liquid 2 has to
// be copied to 1 before 3 is copied to 2, or B would be lost.
void UFProject::ShiftLiquids(int removedFeed)
{
    ProjectData* data = GetProjectData();
    LiquidData* f1 = data->GetLiquid(1);
    LiquidData* f2 = data->GetLiquid(2);
    LiquidData* f3 = data->GetLiquid(3);
    if (removedFeed == 1 && f1 && f2)
        f1->GetDetails().CopyValues(f2->GetDetails());
    if ((removedFeed == 1 || removedFeed == 2) && f2 && f3)
        f2->GetDetails().CopyValues(f3->GetDetails());
    if (f3)
        f3->GetDetails().ClearNumericValues();
}

// --- Design run -----------------------------------------------------------------------------

void UFProject::CalculateFeed()
{
    // Blends the feeds into the design water. The results are saved only at the end, so the
    // particle values put into result.blend below are stored with the rest.
    FeedConfig config = DetailUtility::LoadFeedConfig(this);
    // With one feed the design water takes its turbidity, TSS and TOC.
    config.takeEnteredSolids = true;
    FeedCalculation calculation(config);
    calculation.Calculate();
    FeedResult& result = calculation.GetResult();
    // Several feeds: the blend carries their flow-weighted particle load, a result like the rest
    // of the blend's analysis.
    const std::size_t feeds = std::min(result.feedLiquids.size(),
                                       result.flowFractions.empty() ? 0 : result.flowFractions.size() - 1);
    // Entry 0 of flowFractions belongs to no single feed, so the fraction of feedLiquids[i] is at
    // i + 1. The count is the smaller of what both lists offer, which keeps the index inside them;
    // an empty fraction list gives 0.
    if (feeds > 1)
    {
        const auto mixed = [&](double Liquid::*value) {
            double sum = 0.0;
            for (std::size_t i = 0; i < feeds; ++i)
                sum += result.flowFractions[i + 1] / 100.0 * (result.feedLiquids[i].*value);
            // The fractions are percentages. Two feeds at 60 and 40 percent with turbidities of 10
            // and 5 NTU give 0.6 * 10 + 0.4 * 5 = 8 NTU.
            return sum;
        };
        result.blend.turbidity = mixed(&Liquid::turbidity);
        result.blend.tss = mixed(&Liquid::tss);
        result.blend.toc = mixed(&Liquid::toc);
    }
    DetailUtility::SaveFeed(this, result);
}

void UFProject::CalculateDesign()
{
    // A design the user has seen on the design page is the plant's own: a run that follows an
    // analysis edit brings only the design water up to date, and the design page asks, when it
    // is next opened, whether to recalculate the design for it (or, after a move into or out of
    // the seawater class, whether to make a complete new one). Designing anew here would have
    // answered that question before it is asked.
    if (m_design && GetHighStatus() >= 2)
    {
        // Only the blend changes on this path; m_design and the system rows stay as they were. If
        // m_design is empty, as after a stored design that could not be rebuilt, the complete
        // design below runs even at status 2.
        CalculateFeed();
        return;
    }
    CalculateCompleteDesign();
}

void UFProject::CalculateCompleteDesign()
{
    // The flag is read before it is reset because it decides below whether the backwash layout is
    // kept. Clearing m_classAtLastDesign makes the next change of a water type measure itself
    // against the design made now.
    const bool classChanged = m_waterTypeClassChanged;
    m_waterTypeClassChanged = false;
    m_classAtLastDesign.clear();
    uf::DesignInit init;
    init.rawFlow = LiquidValue("liquid/flow.rate", 0);
    init.temperature = LiquidValue("liquid/temp", 0);
    init.toc = LiquidValue("liquid/toc", 0);
    init.tss = LiquidValue("liquid/tss", 0);
    init.turbidity = LiquidValue("liquid/turbidity", 0);
    init.membrane = KeptMasterCatalogue::UF_GetMembraneProperties(Text("system/module.type"));
    init.productionDuration = Value("system/production.duration");
    init.hypochlorite = KeptMasterCatalogue::UF_GetChemicalByDisplayName(Text("system/mc.hypo.name"));
    // The default dose replaces the concentration that came with the chemical from the catalogue.
    // KeepBackwashLayout may overwrite it, as well as the next two defaults, so it has to run
    // after them.
    init.hypochlorite.concentrationAsApplied = 0.005;
    init.backwashLines = 1;
    init.valvesOperationDuration = 10.0;
    init.waterType = LiquidText("liquid/water.type", 0);
    // Once the design page has shown a design, the backwash layout set on its tabs (lines, valves
    // operation time, hypochlorite dose) is the plant's, not the water's: the design run that
    // follows every analysis edit makes the design anew for the new water and keeps it, so that
    // the page's question about the new analysis still has the user's plant to answer for. A move
    // into or out of the seawater class starts from the defaults, as a complete new design.
    if (GetHighStatus() >= 2 && !classChanged)
        KeepBackwashLayout(init);
    // These two are read before CreateDesign, whose arguments they are. They are kept apart from
    // init because the factories take them as separate parameters.
    const double mcDuration = Value("system/mc.duration");
    // The factories want a whole number of backwashes, while Value returns a double.
    const long backwashes = std::lround(Value("system/bw.quantity.cleaning"));
    CreateDesign(init, mcDuration, static_cast<int>(backwashes));
}

// Replaces a default in init only when the row exists and holds a usable value. FindDetail is
// asked first because Value throws for a missing row.
void UFProject::KeepBackwashLayout(uf::DesignInit& init) const
{
    // A plant needs at least one line, so 0 keeps the default. For the valve time and the dose
    // below, 0 is a valid entry and only a negative value keeps it.
    if (FindDetail("system/bw.lines") && Value("system/bw.lines") >= 1.0)
        init.backwashLines = std::lround(Value("system/bw.lines"));
    if (FindDetail("system/bw.valves.operation.duration") && Value("system/bw.valves.operation.duration") >= 0.0)
        init.valvesOperationDuration = Value("system/bw.valves.operation.duration");
    if (FindDetail("system/bw.hypo.concentration.required") &&
        Value("system/bw.hypo.concentration.required") >= 0.0)
        init.hypochlorite.concentrationAsApplied = Value("system/bw.hypo.concentration.required");
}

// Replaces m_design and transfers the new results. The assignment happens after the factory has
// returned, so if the factory throws, the previous design object is still there.
void UFProject::CreateDesign(const uf::DesignInit& init, double mcDuration, int backwashesAfterCleaning)
{
    // The blend is brought up to date before the class of liquid 0 is asked for and before the
    // transfer writes to that liquid.
    CalculateFeed();
    const long threshold = GetFilterAreThreshold().GetLongValue();
    const long lines = std::lround(Value("system/bw.lines"));
    const std::string hypo = Text("system/mc.hypo.name");
    // The class of the design water chooses the kind of design. The seawater kind is given only
    // the hypochlorite; the fresh water kind also needs an acid and a base, so their names are
    // read in that branch alone.
    if (IsSeaWaterLiquid(0))
    {
        m_design =
            uf::CreateDesignSeaWater(init, mcDuration, backwashesAfterCleaning, hypo, lines, threshold);
        // The stored flag is changed together with m_design, so that IsSeawaterDesign tells the
        // kind of the design and not the current class of the water.
        SetIsSeawaterDesign(true);
    }
    else
    {
        const std::string base = Text("system/mc.base.name");
        const std::string acid = Text("system/mc.acid.name");
        m_design = uf::CreateDesignFreshWater(init, mcDuration, backwashesAfterCleaning, acid, base, hypo,
                                              lines, threshold);
        SetIsSeawaterDesign(false);
    }
    TransferAllDesignResults();
}

// Null both when there is no design and when it is of another kind, so callers need a single test.
// The pointer belongs to m_design and is of no use once a new design replaces it.
uf::Design* UFProject::FreshDesign() const
{
    return dynamic_cast<uf::Design*>(m_design.get());
}

// The counterpart for the seawater kind, with the same rules for null and for how long the pointer
// holds.
uf::DesignSeaWater* UFProject::SeaDesign() const
{
    return dynamic_cast<uf::DesignSeaWater*>(m_design.get());
}

// Copies the results of the current design into the rows. Nearly every design change ends here. It
// does not write the membrane data, the cleaning concentrations or the design temperature;
// TransferAllDesignResults adds those.
void UFProject::TransferDesignResults()
{
    if (!m_design)
        return;
    const uf::DesignBase& d = *m_design;
    Write("system/production.duration", d.GetDailyProductionDuration());
    Write("system/production.duration.effective", d.GetDailyProductionDurationEffectivce());
    SetNumber(LiquidDetail("liquid/flow.rate", 0), d.GetRawFlowRate());
    Write("system/flux.normalized", d.GetFluxNormalized());
    Write("system/flux", d.GetFlux());
    Write("system/cycle.duration", d.GetCycleDuration());
    Write("system/module.count", static_cast<double>(d.GetMembraneElements()));
    Write("system/flow.rate.net.daily", d.GetNetFlowRatePerDay());
    Write("system/flow.rate.net", d.GetNetFlowRate());
    Write("system/flow.rate.feed", d.GetFeedFlowRate());
    // The design holds the recovery as a fraction and the row holds percent: 0.92 is written as
    // 92.
    Write("system/recovery", d.GetRecovery() * 100.0);
    Write("system/area", static_cast<double>(d.GetTotalFilterSurface()));
    // The message words are stored with the results. A message set after this point reaches the
    // rows only with the next transfer, so the update methods call SetMessage first.
    const std::vector<long> words = GetMsgsFlags();
    if (!words.empty())
        Write("project/msg.flags.1", static_cast<double>(words[0]));
    if (words.size() >= 2)
        Write("project/msg.flags.2", static_cast<double>(words[1]));
    Write("system/bw.lines", static_cast<double>(d.GetBackwashLines()));
    Write("system/bw.frequency", d.GetBackwashFrequency());
    Write("system/bw.valves.operation.duration", static_cast<double>(d.GetDurationBackwashValvesOperation()));
    Write("system/bw.flow.total", d.GetBackwashFlow());
    Write("system/bw.flow.hypo", d.GetBackwashHypoFlow());
    Write("system/bw.duration.per.line", d.GetBackwashDurationPerLine());
    Write("system/bw.hypo.amount", d.GetBackwashHypoAmount());
    // The backwash tab's concentration input shows what the dosing pump was sized for: a new
    // design starts from its own value, and a reload applies this input again.
    Write("system/bw.hypo.concentration.required", d.GetBackwash().GetHypochlorite().concentrationAsApplied);
    // The storage interval is an input in days: each tank is sized for what the design uses in
    // that time.
    const double days = Value("system/chemical.storage.interval");
    Write("system/tank.hypo", d.GetHypoPerInterval(days) * 1000.0);
    Write("system/mc.injection.duration", d.GetChemicalInjectionDurationMC());
    Write("system/mc.hypo.flow", d.GetMCHypoFlow());
    Write("system/water.rejected", d.GetRejectedWater());
    Write("system/water.rejected.bw", d.GetRejectedWaterBackwash());
    Write("system/water.rejected.mc", d.GetRejectedWaterMaintenance());
    Write("system/airscour", d.GetTotalAirScour());
    // Kind-specific rows only while the design kind agrees with the class of the design water.
    if (!IsSeaWaterLiquid(0))
    {
        // The water type of liquid 0 can change while m_design is still the one made for the old
        // class. Then neither branch writes, and these rows keep their last values until a design
        // of the right kind exists.
        if (const uf::Design* fresh = FreshDesign())
        {
            Write("system/tank.acid", fresh->GetAcidPerInterval(days) * 1000.0);
            Write("system/tank.base", fresh->GetBasePerInterval(days) * 1000.0);
            Write("system/mc.acid.flow", fresh->GetMCAcidFlow());
            Write("system/mc.base.flow", fresh->GetMCBasicFlow());
            // The design counts cleanings per day and the row shows days between them: 0.25 is
            // written as 4, and 0, no cleaning, as 0.
            Write("system/mc.acid.frequency", IntervalDays(fresh->GetMCAcidFrequency()));
            Write("system/mc.base.frequency", IntervalDays(fresh->GetMCBasicFrequency()));
        }
    }
    else if (const uf::DesignSeaWater* sea = SeaDesign())
    {
        // A seawater design has no base cleaning, so its hypochlorite interval uses the base row.
        // RecalculateStoredDesignOrThrow reads it back from the same row.
        Write("system/mc.base.frequency", IntervalDays(sea->GetMCHypoFrequency()));
    }
}

void UFProject::TransferMembraneData()
{
    if (!m_design)
        return;
    // Taken from the membrane inside the design, not looked up again, so the rows show the data
    // the design was calculated with.
    const DBObjects::UFMembrane& m = m_design->GetMembrane();
    Write("system/area.module", m.area);
    Write("system/deadvolume.module", m.deadVolume);
    Write("system/airscour.module", m.airScour);
    Write("system/bw.flow.rate", m.backwashFlow);
    Detail("system/module.type").SetValue(wxString::FromUTF8(m.name));
}

void UFProject::TransferAcidConcentrationRequired()
{
    // The required concentrations have methods of their own because they are refreshed only by a
    // full transfer or when the chemical changes. Other updates leave the row alone. Nothing is
    // written while the water's class and the design kind disagree.
    if (const uf::Design* fresh = FreshDesign(); fresh && !IsSeaWaterLiquid(0))
        Write("system/mc.acid.concentration.required", fresh->GetMCAcidConcentrationApplied());
}

void UFProject::TransferBaseConcentrationRequired()
{
    // Same conditions as for the acid: a fresh water design and a design water outside the
    // seawater class.
    if (const uf::Design* fresh = FreshDesign(); fresh && !IsSeaWaterLiquid(0))
        Write("system/mc.base.concentration.required", fresh->GetMCBasicConcentrationApplied());
}

void UFProject::TransferHypoConcentrationRequired()
{
    // Both kinds of design use hypochlorite, so there is no test of the class here.
    if (m_design)
        Write("system/mc.hypo.concentration.required", m_design->GetMCHypoConcentrationApplied());
}

void UFProject::TransferAllDesignResults()
{
    if (!m_design)
        return;
    TransferDesignResults();
    TransferMembraneData();
    TransferAcidConcentrationRequired();
    TransferBaseConcentrationRequired();
    TransferHypoConcentrationRequired();
    // Only this full transfer writes the design temperature; UpdateDesignTemperature leaves the
    // row as it stands.
    Write("system/design.temperature", m_design->GetTemperature());
}

// Puts the flow of the design back into the design water, so that the two agree when an analysis
// has changed the flow but the design stays. Other rows are not touched.
void UFProject::KeepDesign()
{
    if (m_design)
        SetNumber(LiquidDetail("liquid/flow.rate", 0), m_design->GetRawFlowRate());
}

void UFProject::ResetDesignWaterQuality(DesignFlow flow)
{
    if (!m_design)
        return;
    // Reads the new analysis from liquid 0. The values must be in its rows before the call.
    const double toc = LiquidValue("liquid/toc", 0);
    const double tss = LiquidValue("liquid/tss", 0);
    const double turbidity = LiquidValue("liquid/turbidity", 0);
    const std::string waterType = LiquidText("liquid/water.type", 0);
    // The design takes turbidity first, then TSS and TOC. They are plain doubles, so the compiler
    // would not notice a swap.
    m_design->SetWaterQuality(turbidity, tss, toc, flow, waterType);
    TransferAllDesignResults();
}

void UFProject::ResetDesignWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                                        const wxString& waterType)
{
    // This overload changes only the design object. Its results reach the rows when a transfer is
    // made afterwards, while the overload above does that itself.
    if (m_design)
        m_design->SetWaterQuality(turbidity, tss, toc, flow, waterType.utf8_string());
}

namespace
{
// What a stored design holds: every system detail and the design water's flow, as text and
// number, so that a reload can tell what it could not give back.
struct StoredValue
{
    std::string key;
    wxString text;
    double number;
    // When set, number is 0 and means nothing; the comparison then goes by text.
    bool isText;
};

std::vector<StoredValue> StoredDesignValues(const UFProject& project)
{
    // Called once before and once after a recalculation, so that RecalculateStoredDesignOrThrow
    // can match the two lists by key.
    std::vector<StoredValue> values;
    for (const auto& [key, detail] : project.GetProjectData()->GetDetails())
    {
        if (!key.StartsWith("system/"))
            continue;
        const bool isText = !detail.IsDouble() && !detail.IsLong();
        const double number = detail.IsDouble() ? detail.GetDoubleValue()
                              : detail.IsLong() ? static_cast<double>(detail.GetLongValue())
                                                : 0.0;
        values.push_back({key.utf8_string(), detail.GetValueAsString(), number, isText});
    }
    // The design flow sits with liquid 0, outside the "system/" keys, but a transfer overwrites it
    // too, so it is added by hand.
    if (const DetailData* flow = project.FindLiquidDetail("liquid/flow.rate", 0))
        values.push_back({"liquid/flow.rate", flow->GetValueAsString(), flow->GetDoubleValue(), false});
    return values;
}

bool SameStoredValue(const StoredValue& a, const StoredValue& b)
{
    // One text value is enough to compare as text, since its number is only a placeholder.
    if (a.isText || b.isText)
        return a.text == b.text;
    // A difference with NaN or infinity says nothing about equality, so such values are compared
    // as they are displayed.
    if (!std::isfinite(a.number) || !std::isfinite(b.number))
        return a.text == b.text;
    // The tolerance follows the first value and is at least 1e-9: for 120 it is 1.2e-7. It absorbs
    // rounding in the recalculation without hiding a real change.
    return std::fabs(a.number - b.number) <= 1e-9 * std::max(1.0, std::fabs(a.number));
}
} // namespace

void UFProject::RecalculateStoredDesign()
{
    // A stored design the current catalogue cannot calculate stays in the plant as it was stored:
    // dropping the step would lose it with the next save.
    try
    {
        // When this throws, the rows have already been put back and m_design is empty, so the
        // handler has only to tell the user.
        RebuildStoredDesign();
    }
    catch (const std::exception& e)
    {
        wxLogWarning(_("The stored ultrafiltration design cannot be recalculated with the current master data and "
                       "is kept as it was stored: %s"),
                     wxString::FromUTF8(e.what()));
    }
}

void UFProject::RebuildStoredDesign()
{
    // What the attempt writes before it fails (the blend of the feeds, part of the results) is
    // put back in place: the pages may hold the details.
    const std::unique_ptr<ProjectData> kept = GetProjectData()->Clone();
    // These are saved as well because the complete design resets the class flag and the recorded
    // classes, and a recalculation may mark the project as changed.
    const bool changed = GetChanged();
    const bool classChanged = m_waterTypeClassChanged;
    const std::map<int, bool> classAtLastDesign = m_classAtLastDesign;
    try
    {
        RecalculateStoredDesignOrThrow();
    }
    catch (...)
    {
        ProjectData& data = *GetProjectData();
        // Values are copied into the existing rows and the project data object is not exchanged,
        // so pointers to the details stay usable.
        data.GetDetails().CopyValues(kept->GetDetails());
        for (const auto& [id, liquid] : kept->GetLiquids())
            if (LiquidData* now = data.GetLiquid(id))
                now->GetDetails().CopyValues(liquid.GetDetails());
        // Reads the message words from the rows, so it has to come after they have been restored.
        DoLoadMsgsFlags();
        // The attempt may have left a design that no longer fits the restored rows. Without it the
        // update methods return early and leave the stored values alone.
        m_design.reset();
        m_storedDesignChanges.clear();
        m_waterTypeClassChanged = classChanged;
        m_classAtLastDesign = classAtLastDesign;
        SetChanged(changed);
        // Passed on so that RecalculateStoredDesign can log the reason.
        throw;
    }
}

void UFProject::RecalculateStoredDesignOrThrow()
{
    // A design run alone starts from the guidelines and chooses the element type and count
    // anew: the inputs changed on the design pages and the element type and count the design
    // was saved with are applied again, so that the design reopens as it was saved.
    m_storedDesignChanges.clear();
    // The snapshot and the inputs below must be taken before CalculateCompleteDesign, because its
    // transfer overwrites the same rows.
    const std::vector<StoredValue> stored = StoredDesignValues(*this);
    const double temperature = Value("system/design.temperature");
    const double backwashFrequency = Value("system/bw.frequency");
    const double valves = Value("system/bw.valves.operation.duration");
    const double lines = Value("system/bw.lines");
    const double hypo = Value("system/bw.hypo.concentration.required");
    // The two intervals are in days, as IntervalDays wrote them. For a seawater design the second
    // one is the hypochlorite interval.
    const double acidDays = Value("system/mc.acid.frequency");
    const double baseDays = Value("system/mc.base.frequency");
    const std::string moduleType = Text("system/module.type");
    const long moduleCount = std::lround(Value("system/module.count"));

    CalculateCompleteDesign();
    const DesignFlow raw = uf::DesignBase::RAW_FLOW;
    // The design run picks a membrane itself; the stored type is applied only if it differs from
    // that choice.
    if (!moduleType.empty() && moduleType != m_design->GetMembrane().name)
    {
        auto membrane = KeptMasterCatalogue::UF_GetMembraneProperties(moduleType);
        // The name is set explicitly because TransferMembraneData writes it back to the type row,
        // which is then compared with the stored one.
        membrane.name = moduleType;
        // A type the catalogue no longer holds keeps the chosen one; the comparison below
        // reports it.
        if (membrane.area > 0 && membrane.deadVolume > 0 && membrane.backwashFlow > 0.0)
            m_design->SetMembraneType(membrane, raw);
    }
    if (temperature > 0.0)
        m_design->SetDesignTemperatur(temperature, raw);
    // The limits are those of KeepBackwashLayout: at least 1 line, while 0 is accepted for the
    // valve time and the dose. Anything below leaves the design's own value.
    if (lines >= 1.0)
        m_design->SetLines(std::lround(lines), raw);
    if (valves >= 0.0)
        m_design->SetBWValvesOperationDuration(std::lround(valves), raw);
    if (hypo >= 0.0)
        m_design->SetBWHypoConcentration(hypo, raw);
    if (backwashFrequency > 0.0)
        m_design->SetBackwashFrequency(backwashFrequency, raw);
    if (uf::Design* fresh = FreshDesign())
    {
        // An interval of 0 has no finite reciprocal, so the frequency of the new design stays. A
        // stored 4 days is applied as 0.25 per day.
        if (acidDays > 0.0)
            fresh->SetMCAcidFrequency(1.0 / acidDays, raw);
        if (baseDays > 0.0)
            fresh->SetMCBasicFrequency(1.0 / baseDays, raw);
    }
    else if (uf::DesignSeaWater* sea = SeaDesign(); sea && baseDays > 0.0)
        sea->SetMCHypoFrequency(1.0 / baseDays, raw);
    // The count comes last, so that no other setter runs after it and can change the number of
    // elements again.
    if (moduleCount >= 1 && moduleCount != m_design->GetMembraneElements())
        m_design->SetModuleCount(moduleCount);
    // The transfers made during the run came before these setters, so the rows are written once
    // more before they are compared.
    TransferAllDesignResults();

    const std::vector<long> words = GetMsgsFlags();
    if (!words.empty())
        Write("project/msg.flags.1", static_cast<double>(words[0]));

    // What the current catalogue no longer gives back is shown as recalculated: the user is
    // told, and the project counts as changed so that closing it asks before dropping it.
    const std::vector<StoredValue> now = StoredDesignValues(*this);
    for (const StoredValue& before : stored)
    {
        // Matched by key, not by position. A key that is absent after the run is passed over and
        // not reported.
        const auto after = std::find_if(now.begin(), now.end(),
                                        [&](const StoredValue& v) { return v.key == before.key; });
        if (after != now.end() && !SameStoredValue(before, *after))
            m_storedDesignChanges.push_back(before.key + ": " + before.text.utf8_string() + " -> " +
                                            after->text.utf8_string());
    }
    if (!m_storedDesignChanges.empty())
    {
        // Set only when a value really differs; a project that reopens as it was saved keeps its
        // state.
        SetChanged(true);
        wxString list;
        for (const std::string& change : m_storedDesignChanges)
            list << "\n" << wxString::FromUTF8(change);
        wxLogWarning(_("The stored ultrafiltration design could not be reopened unchanged with the current "
                       "master data; it was recalculated and these values changed:%s"),
                     list);
    }
}

// --- Seawater class -------------------------------------------------------------------------

bool UFProject::IsSeaWaterType(const std::string& t)
{
    // Brackish water counts as seawater class here, so it gets the seawater kind of design. A type
    // that is not listed, an empty one included, falls into the fresh water class.
    return t == "WT_SEA_MEDIA" || t == "WT_SEA_MFUF" || t == "WT_SEA_WELL" || t == "WT_BRACKISH" ||
           t == "WT_BRACKISH_SDI_3";
}

bool UFProject::IsSeaWaterLiquid(int liquidId) const
{
    const DetailData* d = FindLiquidDetail("liquid/water.type", liquidId);
    // A liquid or type row that does not exist counts as not seawater, without an error.
    return d && IsSeaWaterType(d->GetStdStringValue());
}

void UFProject::SetWaterTypeOfLiquid(int liquidId, const wxString& waterType)
{
    // Records the class before the type is overwritten, and only on the first change since the
    // last complete design, because try_emplace keeps an existing entry. From surface water to
    // seawater and back, the entry stays at fresh water and the flag ends as false.
    m_classAtLastDesign.try_emplace(liquidId, IsSeaWaterLiquid(liquidId));
    LiquidDetail("liquid/water.type", liquidId).SetValue(waterType);
    // The flag tells whether a water has left the class the design was made for; a move into the
    // other class and back leaves nothing to ask about.
    m_waterTypeClassChanged = false;
    // Every recorded liquid is checked, so one that has returned to its class does not hide
    // another that has left it.
    for (const auto& [liquid, seawater] : m_classAtLastDesign)
        if (IsSeaWaterLiquid(liquid) != seawater)
            m_waterTypeClassChanged = true;
}

bool UFProject::IsSeawaterDesign() const
{
    const DetailData* d = FindDetail("system/seawater");
    // A project without the row reads as a fresh water design, whereas SetIsSeawaterDesign throws
    // in that case.
    return d && d->GetBoolValue();
}

void UFProject::SetIsSeawaterDesign(bool seawater)
{
    Detail("system/seawater").SetValue(seawater);
}

bool UFProject::CheckWaterType(std::string& waterType) const
{
    // The code must match a row of the catalogue's ultrafiltration water types exactly, upper and
    // lower case included.
    for (const auto& row : KeptMasterCatalogue::GetWaterTypes("UF"))
        if (row.watertype == waterType)
            return true;
    return false;
}

bool UFProject::CheckDesignWaterType() const
{
    std::string type = LiquidText("liquid/water.type", 0);
    return CheckWaterType(type);
}

// --- Design changes -------------------------------------------------------------------------

#define UF_UPDATE(call)                                                                                      \
    if (!m_design)                                                                                           \
        return;                                                                                              \
    m_design->call;                                                                                          \
    TransferDesignResults();

void UFProject::UpdateRawFlow(double v)
{
    // The macro contains its own return and semicolons, so it must be the last thing in a method
    // that returns nothing. If the setter throws, the transfer is skipped and the rows keep their
    // values.
    UF_UPDATE(SetRawFlowRate(v))
}
void UFProject::UpdateFeedFlow(double v)
{
    UF_UPDATE(SetFeedFlowRate(v))
}
void UFProject::UpdateNetFlow(double v)
{
    // Raw, feed, net and daily net flow are four entries to the same design. Whichever one is set,
    // the transfer rewrites the rows of all four.
    UF_UPDATE(SetNetFlowRate(v))
}
void UFProject::UpdateDailyFLow(double v)
{
    UF_UPDATE(SetNetFlowRatePerDay(v))
}
void UFProject::UpdateModuleCount(long v)
{
    UF_UPDATE(SetModuleCount(v))
}
void UFProject::UpdateDesignTemperature(double v, DesignFlow f)
{
    // The DesignFlow argument is handed to the design unchanged, here and in the methods below.
    UF_UPDATE(SetDesignTemperatur(v, f))
}
void UFProject::UpdateProductionDuration(double v, DesignFlow f)
{
    UF_UPDATE(SetProductionDuration(v, f))
}
void UFProject::UpdateBackwashLines(long v, DesignFlow f)
{
    UF_UPDATE(SetLines(v, f))
}
void UFProject::UpdateBWValvesOperationDuration(long v, DesignFlow f)
{
    UF_UPDATE(SetBWValvesOperationDuration(v, f))
}
void UFProject::UpdateBackwashAfterMaintenanceCleaningQuantity(long v, DesignFlow f)
{
    UF_UPDATE(SetBackwashesAfterMaintenanceCleaning(v, f))
}
void UFProject::UpdateBWHypoConcentration(double v, DesignFlow f)
{
    UF_UPDATE(SetBWHypoConcentration(v, f))
}
void UFProject::UpdateMaintenanceCleaningDuration(double v, DesignFlow f)
{
    UF_UPDATE(SetMcDuration(v, f))
}

#undef UF_UPDATE

void UFProject::UpdateBackwashFrequency(double value, DesignFlow flow)
{
    if (!m_design)
        return;
    m_design->SetBackwashFrequency(value, flow);
    // The guideline is worked out from the current turbidity and TOC of the design water, not from
    // the values the design was made with.
    const double guideline =
        uf::BackwashFrequency(LiquidValue("liquid/turbidity", 0), LiquidValue("liquid/toc", 0)).Frequency();
    // With a guideline of 24 an entry of 24.05 raises no message and one of 24.5 does. It is set
    // before the transfer, which stores the message words.
    SetMessage(UFM_DESIGN_BW_FREQUENCY, std::fabs(value - guideline) > 0.1);
    TransferDesignResults();
}

std::pair<double, double> UFProject::GetMaintenanceCleaningGuideline() const
{
    // Gives intervals in days: first for the acid cleaning, second for the base cleaning.
    return KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyAcidBasic(
        LiquidText("liquid/water.type", 0), LiquidValue("liquid/turbidity", 0), LiquidValue("liquid/tss", 0));
}

// Wraps a change of a cleaning interval that may be refused, either by PerDay or by the design.
// The exception still reaches the caller, who can tell the user.
void UFProject::SetIntervalOrKeepTheDesigns(const std::function<void()>& set)
{
    try {
        set();
    } catch (...) {
        // The entry already stands in the detail: put back the interval the design keeps, so that
        // the project never holds a refused interval beside the results of another.
        TransferDesignResults();
        throw;
    }
}

void UFProject::UpdateMaintanenceCleaningAcidFrequency(double days, DesignFlow flow)
{
    uf::Design* fresh = FreshDesign();
    if (!fresh)
        return;
    // PerDay runs before the setter is entered, so a bad interval never reaches the design. The
    // message below is not reached either and keeps its state.
    SetIntervalOrKeepTheDesigns([&] { fresh->SetMCAcidFrequency(PerDay(days), flow); });
    SetMessage(UFM_DESIGN_MC_ACID_FREQUENCY, !SameInterval(days, GetMaintenanceCleaningGuideline().first));
    TransferDesignResults();
}

void UFProject::UpdateMaintanenceCleaningBasicFrequency(double days, DesignFlow flow)
{
    uf::Design* fresh = FreshDesign();
    if (!fresh)
        return;
    SetIntervalOrKeepTheDesigns([&] { fresh->SetMCBasicFrequency(PerDay(days), flow); });
    // Differs from the acid method in its message and in taking the second value of the guideline.
    // A seawater design is ignored in both.
    SetMessage(UFM_DESIGN_MC_BASE_FREQUENCY, !SameInterval(days, GetMaintenanceCleaningGuideline().second));
    TransferDesignResults();
}

void UFProject::UpdateMaintanenceCleaningHypoFrequency(double days, DesignFlow flow)
{
    uf::DesignSeaWater* sea = SeaDesign();
    // Only a seawater design has a hypochlorite interval of its own; for a fresh water design the
    // call does nothing.
    if (!sea)
        return;
    SetIntervalOrKeepTheDesigns([&] { sea->SetMCHypoFrequency(PerDay(days), flow); });
    // The hypochlorite cleaning has its own guideline interval, not the base cleaning's.
    const double guideline = KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyChlorine(
        LiquidText("liquid/water.type", 0), LiquidValue("liquid/turbidity", 0), LiquidValue("liquid/tss", 0));
    SetMessage(UFM_DESIGN_MC_HYPO_FREQUENCY, !SameInterval(days, guideline));
    TransferDesignResults();
}

void UFProject::UpdateMaintenanceCleaningAcid(const wxString& name, DesignFlow flow)
{
    uf::Design* fresh = FreshDesign();
    if (!fresh)
        return;
    fresh->SetMCAcidChemcial(KeptMasterCatalogue::UF_GetChemicalByDisplayName(name.utf8_string()), flow);
    TransferDesignResults();
    // The general transfer leaves out the required concentration, and another acid may be applied
    // at another strength, so that row is refreshed here.
    TransferAcidConcentrationRequired();
}

void UFProject::UpdateMaintenanceCleaningBasic(const wxString& name, DesignFlow flow)
{
    uf::Design* fresh = FreshDesign();
    if (!fresh)
        return;
    fresh->SetMCBasicChemcial(KeptMasterCatalogue::UF_GetChemicalByDisplayName(name.utf8_string()), flow);
    TransferDesignResults();
    TransferBaseConcentrationRequired();
}

void UFProject::UpdateMaintenanceCleaningHypo(const wxString& name, DesignFlow flow)
{
    // Works for both kinds of design, unlike the acid and base methods, which need a fresh water
    // design.
    if (!m_design)
        return;
    m_design->SetMCHypoChemcial(KeptMasterCatalogue::UF_GetChemicalByDisplayName(name.utf8_string()), flow);
    TransferDesignResults();
    TransferHypoConcentrationRequired();
}

void UFProject::UpdateMembraneType(const wxString& moduleType, DesignFlow flow)
{
    if (!m_design)
        return;
    auto membrane = KeptMasterCatalogue::UF_GetMembraneProperties(moduleType.utf8_string());
    membrane.name = moduleType.utf8_string();
    m_design->SetMembraneType(membrane, flow);
    Detail("system/module.type").SetValue(moduleType);
    // A full transfer is needed because the area, dead volume, air scour and backwash flow rows
    // belong to the membrane, and TransferDesignResults does not write them.
    TransferAllDesignResults();
}

// --- Messages -------------------------------------------------------------------------------

void UFProject::SetMessage(UFMessages id, bool active)
{
    // Changes only the message manager. The stored message words follow with the next
    // TransferDesignResults.
    m_messageManager.SetActive(id, active);
}

bool UFProject::IsMessageActive(UFMessages id) const
{
    auto it = m_messageManager.FindMessage(id);
    // An id the manager does not know counts as inactive.
    return it != m_messageManager.MessagesEnd() && it->active;
}

void UFProject::SetMessagesAnalysis(int liquidId)
{
    if (!GetProjectData()->GetLiquid(liquidId))
        return;
    // The limits themselves are still accepted: a temperature of 45 raises nothing, 45.1 does. A
    // missing row or a NaN counts as not above.
    const auto above = [&](const char* key, double limit)
    {
        const DetailData* d = FindLiquidDetail(key, liquidId);
        return d && Number(*d) > limit;
    };
    // Each message is set or cleared, so correcting a value removes its message. The messages are
    // not kept per liquid: their state is that of the liquid checked last.
    SetMessage(UFM_ANALYSIS_SOURCE_FLOW, above("liquid/flow.rate", 10000.0));
    SetMessage(UFM_ANALYSIS_TURBIDITY, above("liquid/turbidity", 100.0));
    SetMessage(UFM_ANALYSIS_TEMPERATURE, above("liquid/temp", 45.0));
    SetMessage(UFM_ANALYSIS_SDI, above("liquid/sdi", 20.0));
    SetMessage(UFM_ANALYSIS_TSS, above("liquid/tss", 500.0));
    SetMessage(UFM_ANALYSIS_ORGANICS, above("liquid/toc", 80.0));
}

std::vector<std::string> UFProject::GetActiveMessagesFromGroup(UFMessageGroups group) const
{
    return m_messageManager.GetActiveGroupMessageTexts(group);
}

std::vector<long> UFProject::DoGetMsgsFlags()
{
    std::vector<long> words;
    // Widened to long because the rows store numbers; DoLoadMsgsFlags does the reverse.
    for (uint32_t w : m_messageManager.GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

void UFProject::DoLoadMsgsFlags()
{
    const auto word = [this](const char* key) -> uint32_t
    {
        const DetailData* d = FindDetail(key);
        if (!d)
            return 0u;
        // Keeps the lower 32 bits, so a word with its top bit set survives where a long has 32
        // bits and shows it as negative: -1 gives 0xFFFFFFFF again. A missing row gives 0, meaning
        // no active message.
        return static_cast<uint32_t>(static_cast<unsigned long>(std::lround(Number(*d))) & 0xFFFFFFFFul);
    };
    // The order has to match TransferDesignResults, which writes word 0 to flags.1 and word 1 to
    // flags.2.
    m_messageManager.SetMessageFlags({word("project/msg.flags.1"), word("project/msg.flags.2")});
}

// --- Master-data settings -------------------------------------------------------------------

DetailData UFProject::GetFilterAreThreshold() const
{
    // Used as a whole number by CreateDesign, which hands it to both factories.
    return Settings::GetSetting("UF", "area.threshold", "-", "-", "-");
}

DetailData UFProject::GetFlowRateInitSetting() const
{
    // CopyFeed1ToBlend uses this when feed 1 brings no flow.
    return Settings::GetSetting("UF", "flow.rate.init", "-", "-", "-");
}

DetailData UFProject::GetTemperatureSetting() const
{
    return Settings::GetSetting("UF", "temp.init", "-", "-", "-");
}

std::vector<std::string> UFProject::GetAvailaleAcids() const
{
    auto names = KeptMasterCatalogue::UF_GetChemicalyByType("A");
    // The names are replaced in place by their display names. The update methods look a chemical
    // up by display name, so an entry of this list can be passed to them as it is.
    for (auto& n : names)
        n = KeptMasterCatalogue::UF_GetChemicalDisplayname(n);
    return names;
}

std::vector<std::string> UFProject::GetAvailaleBasics() const
{
    // Same steps as for the acids, with the type letter for bases.
    auto names = KeptMasterCatalogue::UF_GetChemicalyByType("B");
    for (auto& n : names)
        n = KeptMasterCatalogue::UF_GetChemicalDisplayname(n);
    return names;
}

namespace
{
DetailData GeneralSetting(const char* name)
{
    // A "-" fills the parts of the key that a setting does not use.
    return Settings::GetSetting("UF", name, "-", "-", "-");
}
DetailData MembraneSetting(const char* name, const wxString& membraneType)
{
    // The membrane type goes into the fourth part of the key, so each type can have its own value
    // under the same setting name.
    return Settings::GetSetting("UF", name, "-", membraneType.utf8_string(), "-");
}
} // namespace

DetailData UFProject::GetAirScourSetting(const wxString& t) const
{
    return MembraneSetting("air.scour", t);
}
DetailData UFProject::GetAreaPerModuleSetting(const wxString& t) const
{
    return MembraneSetting("area", t);
}
DetailData UFProject::GetDeadVolumePerModuleSetting(const wxString& t) const
{
    return MembraneSetting("dead.volume", t);
}
DetailData UFProject::GetDesignFluxPerModule(const wxString& t) const
{
    return MembraneSetting("design.flux", t);
}
DetailData UFProject::GetBackwashFrequencySetting() const
{
    return GeneralSetting("bw.frequency");
}
DetailData UFProject::GetBackwashLinesSetting() const
{
    // Reads the master data default, not the value of the current design, which is in the row
    // "system/bw.lines". The same holds for the other getters here.
    return GeneralSetting("bw.lines");
}
DetailData UFProject::GetBackwashQuantityAfterMaintenanceCleaningSetting() const
{
    return GeneralSetting("bw.quantity.cleaning");
}
DetailData UFProject::GetBackwashValvesOperationDurationSetting() const
{
    // The setting is called "bw.valves.duration", while the matching detail row is
    // "system/bw.valves.operation.duration"; the names are not interchangeable.
    return GeneralSetting("bw.valves.duration");
}
DetailData UFProject::GetMaintenanceCleaningDurationSetting() const
{
    return GeneralSetting("maintenance.cleaning.duration");
}
