#include <vnmod_bd/BDProject.h>

#include <vnproject/Settings.h>
#include <vnproject/groups/ArrangementAllocator.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vncore/KeptCatalogue.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <uuid/uuid.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace bd
{

namespace
{

// Display-unit texts of the feed temperature, shared by every project of the module.
const std::map<wxString, int32_t>& TemperatureUnits()
{
    static const std::map<wxString, int32_t> units = {
        {wxString("K"), Temperature::Kelvin},
        {wxString::FromUTF8("°C"), Temperature::Celsius},
        {wxString::FromUTF8("°F"), Temperature::Fahrenheit}};
    return units;
}

// The catalogue row of a feed medium. Every design of the module loads the medium, and a page
// showing calculates the design, so the row was read again for every showing; the catalogue is
// read-only while the program runs, so the row read is kept as KeptCatalogue.h tells (dropped
// with a new catalogue session or a forgotten catalogue).
DBObjects::FeedMedium CatalogueFeedMedium(const std::string& id)
{
    static catalogue::Kept<DBObjects::FeedMedium> kept;
    return kept.Get(catalogue::Key({id}), [&] { return MasterDatabase::GetFeedMedium(id); });
}

wxString TemperatureUnitText(int32_t unit)
{
    for (const auto& [text, number] : TemperatureUnits())
        if (number == unit)
            return text;
    return wxString::FromUTF8("°C");
}

// The module's one arrangement: step 1 with filter 1, and per compartment its resin component
// with the sums of its regeneration sequence. Every insertion keeps a group that is already there
// and every group load adds only the details it lacks, so a loaded project keeps its values and the
// layout can run any number of times; compartments above a lowered count stay. The module keeps
// its regeneration-sequence steps itself.
class ArrangementAllocatorBD : public ArrangementAllocator
{
public:
    using ArrangementAllocator::ArrangementAllocator;

private:
    void DoAllocate() const override
    {
        IEXProjectData* data = GetProjectData();
        const std::string type = GetModuleType().ToStdString();
        StepData* step = data->InsertStep(1, false);
        step->GetDetails().LoadGroup(type, "step");
        FilterData* filter = step->InsertFilter(1, nullptr);
        filter->GetDetails().LoadGroup(type, "filter");
        // The count is read again after each compartment; a bound keeps a corrupt count from
        // allocating without end.
        const auto count = [data] {
            const DetailData* d = data->FindDetail("filter/compartment.count", 1, 1, -1, -1);
            return d ? d->GetLongValue() : 0L;
        };
        for (long c = 1; c <= BDProject::kMaxCompartments && c <= count(); ++c)
        {
            CompartmentData* compartment = filter->InsertCompartment(c);
            compartment->GetDetails().LoadGroup(type, "compartment");
            ComponentData* component = compartment->InsertComponent(1);
            component->GetDetails().LoadGroup(type, "compcomp");
            component->InsertRegSeqSum(0)->GetDetails().LoadGroup(type, "regseqsum");
        }
    }
    void DoAllocateRegSeq() const override {}
};

} // namespace

BDProject::BDProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : IEXProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
    SetModuleType("BD");
}

BDProject::~BDProject() = default;

// ---- detail access ----------------------------------------------------------------------------

double BDProject::GetDouble(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetDoubleValue() : 0.0;
}

wxString BDProject::GetText(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetStringValue() : wxString();
}

bool BDProject::GetBool(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d && d->GetBoolValue();
}

long BDProject::GetLong(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetLongValue() : 0L;
}

DetailData& BDProject::Detail(const wxString& name, int step, int filter, int compartment, int component)
{
    DetailData* d = FindDetail(name, step, filter, compartment, component);
    if (!d)
        throw std::runtime_error("detail " + name.ToStdString() + " doesn't exist");
    return *d;
}

std::string BDProject::MakeUuidText(const unsigned char bytes[16])
{
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(bytes[i]));
        text += hex;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

// ---- layout and loading -----------------------------------------------------------------------

void BDProject::AllocateArrangement()
{
    ArrangementAllocatorBD allocator(GetProjectData(), wxString(GetModuleType()));
    allocator.Allocate();
}

void BDProject::AllocateProjectData()
{
    DetailList& details = GetProjectData()->GetDetails();
    details.LoadGroup(GetModuleType(), "project");
    details.LoadGroup(GetModuleType(), "feedcomposition");
    UpdateUnitSystems();
    AllocateArrangement();
}

void BDProject::InitializeNewProject()
{
    GetProjectData()->SetId(0);
    uuid_t bytes;
    uuid_generate(bytes);
    const wxString uuid = wxString::FromUTF8(MakeUuidText(bytes));
    Detail("project/prj.uuid").SetValue(uuid);
    GetProjectData()->SetProjectUuid(uuid);
    Detail("project/mtype").SetValue(wxString(GetModuleType()));
    Detail("project/mversion").SetValue(static_cast<long>(GetModuleVersion()));
    Detail("project/master.version").SetValue(static_cast<long>(GetMasterVersion()));
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& [parameter, key] : contact)
    {
        std::string value;
        ProjectDatabase::GetUserParameter(parameter, value, std::string());
        Detail(key).SetValue(wxString::FromUTF8(value));
    }
}

bool BDProject::Load()
{
    if (!Project::Load())
        return false;
    AllocateProjectData();
    if (GetProjectId() == 0)
        InitializeNewProject();
    else
        TakeStoredUnits();
    return true;
}

void BDProject::TakeStoredUnits()
{
    // A number given with a unit of its own choice keeps that unit, which its unit text holds:
    // a reopened project shows and calculates it in the unit it was given in, and showing its
    // pages relabels nothing.
    const auto take = [](DetailData* value, const DetailData* unit) {
        if (value && unit && !unit->GetStringValue().empty())
            value->SetUnit(unit->GetStringValue());
    };
    take(FindDetail("step/rmb", 1), FindDetail("step/rmb.unit", 1));
    take(FindDetail("step/cond.consumption", 1), FindDetail("step/cond.consumption.unit", 1));
    const DetailData* count = FindDetail("filter/compartment.count", 1, 1);
    const long compartments = count ? count->GetLongValue() : 0;
    for (int c = 1; c <= compartments; ++c)
        take(FindDetail("compcomp/nk", 1, 1, c, 1), FindDetail("compcomp/nk.unit", 1, 1, c, 1));
}

LiquidData BDProject::GetProductWater()
{
    return LiquidData(GetLogger());
}

double BDProject::GetProductWaterFlow()
{
    return GetDouble("project/qbrutto");
}

// ---- messages ---------------------------------------------------------------------------------

const BDMessageManager* BDProject::ActiveMessages() const
{
    // Hints and warnings belong to a calculation: a reopened project has none until it is
    // calculated again (its stored flag words stay in the details until then).
    return m_design ? &m_design->GetMessageManager() : nullptr;
}

std::vector<long> BDProject::DoGetMsgsFlags()
{
    std::vector<long> words;
    if (const BDMessageManager* m = ActiveMessages())
        for (uint32_t w : m->GetMessageFlags())
            words.push_back(static_cast<long>(w));
    return words;
}

std::vector<std::string> BDProject::GetActiveMessagesFromGroup(int group) const
{
    if (const BDMessageManager* m = ActiveMessages())
        return m->GetActiveGroupMessageTexts(group);
    return {};
}

std::string BDProject::DoGetInputMode() const
{
    return GetText("project/feed.input.mode").ToStdString();
}

std::vector<std::pair<std::string, std::vector<std::string>>> BDProject::DoGetGraphicConfigTypes()
{
    const wxString direction = GetText("filter/flow.direction", 1, 1);
    if (direction == "Down")
        return {{"DOWN_SINGLE_FILTER", {"SINGLE_FILTER_BD", "SINGLE_FILTER_BD_DOWN"}}};
    if (direction == "Up")
        return {{"UP_SINGLE_FILTER", {"SINGLE_FILTER_BD", "SINGLE_FILTER_BD_UP"}}};
    return {};
}

// ---- feed ---------------------------------------------------------------------------------------

BDConcentrations BDProject::GetFeedConcentration() const
{
    BDConcentrations c{};
    c[BD_MGL] = GetDouble("feedcomposition/conc.mgl");
    c[BD_MMOLL] = GetDouble("feedcomposition/conc.mmoll");
    c[BD_MEQL] = GetDouble("feedcomposition/conc.meql");
    return c;
}

BDFeedMedium BDProject::LoadFeedMediumFromDetails() const
{
    BDFeedMedium m;
    m.key = GetText("feedcomposition/medium");
    // Projects saved before the water medium took its catalogue id "FM_WATER" carry "WATER".
    if (m.key == "WATER")
        m.key = "FM_WATER";
    const DBObjects::FeedMedium row = CatalogueFeedMedium(m.key.ToStdString());
    m.row = row.rowid;
    m.name = wxString::FromUTF8(row.name);
    m.minimum = {row.tempmin, Temperature::Celsius};
    m.maximum = {row.tempmax, Temperature::Celsius};
    // A display unit outside the table stops the load with the lookup's own message.
    const auto unit = TemperatureUnits().find(GetText("feedcomposition/tempdisplayunit"));
    if (unit == TemperatureUnits().end())
        throw std::out_of_range("invalid map<K, T> key");
    m.displayUnit = unit->second;
    // The stored temperature is always degC (that is what the save writes); it is shown in the
    // display unit.
    m.temperature = Temperature(GetDouble("feedcomposition/temp"), Temperature::Celsius).ConvertTo(m.displayUnit);
    m.density = GetDouble("feedcomposition/density");
    m.viscosity = GetDouble("feedcomposition/viscosity");
    m.toc = GetDouble("feedcomposition/toc.informal");
    m.manualDensity = GetBool("feedcomposition/manual.density.input");
    m.manualViscosity = GetBool("feedcomposition/manual.viscosity.input");
    return m;
}

void BDProject::SaveFeedMediumToDetails(const BDFeedMedium& m)
{
    Detail("feedcomposition/medium").SetValue(m.key);
    Detail("feedcomposition/temp").SetValue(m.temperature.GetCelsius());
    Detail("feedcomposition/viscosity").SetValue(m.viscosity);
    Detail("feedcomposition/density").SetValue(m.density);
    Detail("feedcomposition/toc.informal").SetValue(m.toc);
    Detail("feedcomposition/tempdisplayunit").SetValue(TemperatureUnitText(m.displayUnit));
    Detail("feedcomposition/manual.density.input").SetValue(m.manualDensity);
    Detail("feedcomposition/manual.viscosity.input").SetValue(m.manualViscosity);
}

// ---- master data offered by the pages ---------------------------------------------------------

std::vector<std::string> BDProject::GetRegenerants() const
{
    const wxString mode = GetText("project/feed.input.mode");
    std::vector<DBObjects::RinseChemical> rows;
    if (mode == "INPUT_FULL")
    {
        rows = MasterDatabase::GetRegenerants(GetModuleType(), "A");
        for (const DBObjects::RinseChemical& c : MasterDatabase::GetRegenerants(GetModuleType(), "C"))
            rows.push_back(c);
        // By id; at equal ids the anion regenerant first (stable after the "A" rows).
        std::stable_sort(rows.begin(), rows.end(),
                         [](const DBObjects::RinseChemical& a, const DBObjects::RinseChemical& b) { return a.regid < b.regid; });
    }
    else if (mode == "INPUT_ORGANICS")
        rows = MasterDatabase::GetRegenerants(GetModuleType(), "M");
    std::vector<std::string> ids;
    for (const DBObjects::RinseChemical& c : rows)
        ids.push_back(c.regid);
    return ids;
}

std::vector<std::string> BDProject::GetConditioners() const
{
    std::vector<std::string> ids;
    for (const DBObjects::RinseChemical& c : MasterDatabase::GetConditioners(GetModuleType()))
        ids.push_back(c.regid);
    return ids;
}

std::vector<std::string> BDProject::GetResinNames() const
{
    std::vector<std::string> names;
    for (const DBObjects::Resin& r : MasterDatabase::GetResins(GetModuleType()))
        names.push_back(r.resin);
    std::sort(names.begin(), names.end());
    return names;
}

// ---- feed composition hooks -------------------------------------------------------------------

FeedMedium::Data BDProject::DoLoadFeedMediumFromDetails() const
{
    const BDFeedMedium m = LoadFeedMediumFromDetails();
    FeedMedium::Data d;
    d.rowId = m.row;
    d.mediumId = m.key.ToStdString();
    d.name = m.name.ToStdString();
    d.minTemperature = m.minimum;
    d.maxTemperature = m.maximum;
    d.temperature = m.temperature;
    d.limitedTemperature = m.temperature;
    d.temperatureUnit = m.displayUnit;
    d.previousTemperatureUnit = m.displayUnit;
    d.density = m.density;
    d.viscosity = m.viscosity;
    d.toc = m.toc;
    d.manualDensity = m.manualDensity;
    d.manualViscosity = m.manualViscosity;
    return d;
}

void BDProject::DoSaveFeedMediumToDetails(const FeedMedium::Data& d)
{
    BDFeedMedium m;
    m.key = wxString::FromUTF8(d.mediumId);
    m.row = d.rowId;
    m.name = wxString::FromUTF8(d.name);
    // The temperature kept is the one shown: a temperature typed outside the medium's range
    // has already become the end of the range it passes, and one stored outside it (the range
    // narrowed since, or another medium chosen) stays as stored, coloured on the page, instead
    // of being moved silently by an entry elsewhere in the box. Only the viscosity is worked out
    // at the limited temperature.
    m.temperature = d.temperature;
    m.displayUnit = d.temperatureUnit;
    m.density = d.density;
    m.viscosity = d.viscosity;
    m.toc = d.toc;
    m.manualDensity = d.manualDensity;
    m.manualViscosity = d.manualViscosity;
    SaveFeedMediumToDetails(m);
}

FeedComposition BDProject::DoLoadFeedCompositionFromDetails()
{
    FeedComposition composition;
    composition.SetPh(GetDouble("feedcomposition/ph"));
    composition.SetPhAdjusted(GetBool("feedcomposition/phAdjusted"));
    composition.SetUseEffluentInput(GetBool("feedcomposition/use.effluent.input"));
    return composition;
}

void BDProject::DoSaveFeedCompositionToDetails(const FeedComposition* composition)
{
    if (!composition)
        return;
    static const char* const units[FeedComposition::UnitCount] = {"mgl", "mmoll", "meql", "mgkg",
                                                                 "ueql", "ppb",   "ppt"};
    Detail("feedcomposition/ph").SetValue(composition->GetPh());
    Detail("feedcomposition/phAdjusted").SetValue(composition->IsPhAdjusted());
    Detail("feedcomposition/use.effluent.input").SetValue(composition->UsesEffluentInput());
    // Without compounds, now and before, the totals are those the engineer typed on the feed
    // page; a composition without compounds has none and would write zeros over them. Once
    // there are compounds (or were, up to this save) the totals are their sums.
    const bool typedTotals = composition->GetEntries().empty() && GetProjectData()->GetFeedCompounds().empty();
    for (int u = 0; u < FeedComposition::UnitCount && !typedTotals; ++u)
    {
        Detail(wxString("feedcomposition/conc.") + units[u]).SetValue(composition->GetFeedTotals()[u]);
        Detail(wxString("feedcomposition/conc.effluent.") + units[u]).SetValue(composition->GetEffluentTotals()[u]);
    }
    DoSaveFeedMediumToDetails(composition->GetMedium());

    IEXProjectData* data = GetProjectData();
    data->ClearFeedCompounds();
    long id = 0;
    for (const FeedComposition::CompoundEntry& entry : composition->GetEntries())
    {
        DetailList& details = *data->InsertFeedCompound(id++)->GetDetails();
        details.LoadGroup(GetModuleType(), "feedcompound");
        auto set = [&details](const wxString& key, const auto& value)
        {
            if (DetailData* d = details.TryGetDetail("feedcompound/" + key))
                d->SetValue(value);
        };
        const Compound& c = entry.compound;
        set("name", wxString::FromUTF8(c.name));
        set("formula", wxString::FromUTF8(c.formula));
        set("category", wxString::FromUTF8(c.category));
        set("acid_base", static_cast<long>(c.conjugate));
        set("ioniccharge", static_cast<long>(c.ionicCharge));
        set("valency", static_cast<long>(c.valency));
        set("pka", c.pKa);
        set("oxidationNrCommon", static_cast<long>(c.oxidationNrCommon));
        for (int u = 0; u < FeedComposition::UnitCount; ++u)
        {
            set(wxString("conc.") + units[u], entry.feed[u]);
            set(wxString("conc.effluent.") + units[u], entry.effluent[u]);
        }
        set("ph", entry.ph);
    }
}

// ---- calculation --------------------------------------------------------------------------------

void BDProject::CalculateDesign()
{
    AllocateArrangement();
    BringSequenceInLine();
    LimitEffluentConcentration();
    UpdatePressureDropCoefficients();
    CopyOperatingCapacity();
    std::unique_ptr<BDDesign> design = MakeBDDesign(*this);
    design->Run();
    StoreBDDesignResults(*this, *design);
    m_design = std::move(design);
}

} // namespace bd
