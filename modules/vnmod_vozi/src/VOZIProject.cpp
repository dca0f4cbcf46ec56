#include <vnmod_vozi/VOZIProject.h>

#include <utility>
#include "VOZIOrderedKeys.h"
#include "VOZISettings.h"

#include <vnproject/groups/DesignSnapshot.h>

#include <vnproject/UnitSystemManager.h>

#include <vnproject/DatabaseAccess.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/HandedFlow.h>

#include <vncore/IonTable.h>

#include <wx/xml/xml.h>

#include <uuid/uuid.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

std::string Narrow(const wxString& s)
{
    return s.utf8_string();
}

double Number(const DetailData& d)
{
    if (std::holds_alternative<long>(d.GetVariant()))
        return static_cast<double>(d.GetLongValue());
    if (std::holds_alternative<bool>(d.GetVariant()))
        return d.GetBoolValue() ? 1.0 : 0.0;
    return d.GetDoubleValue();
}

std::string Location(int pass, int stage, int element, int stream)
{
    std::string text;
    if (pass >= 0)
        text += " pass " + std::to_string(pass);
    if (stage >= 0)
        text += " stage " + std::to_string(stage);
    if (element >= 0)
        text += " element " + std::to_string(element);
    if (stream >= 0)
        text += " stream " + std::to_string(stream);
    return text;
}

// The module and group names the arrangement loads its attribute groups by, built once.
struct GroupNameTexts
{
    wxString arrangement = wxString::FromAscii("arrangement");
    wxString base = wxString::FromAscii("BASE");
    wxString cost = wxString::FromAscii("cost");
    wxString cycle = wxString::FromAscii("cycle");
    wxString elemcycle = wxString::FromAscii("elemcycle");
    wxString element = wxString::FromAscii("element");
    wxString liquid = wxString::FromAscii("liquid");
    wxString pass = wxString::FromAscii("pass");
    wxString project = wxString::FromAscii("project");
    wxString scaling = wxString::FromAscii("scaling");
    wxString stage = wxString::FromAscii("stage");
    wxString stream = wxString::FromAscii("stream");
    wxString treat = wxString::FromAscii("treat");
    wxString vozi = wxString::FromAscii("VOZI");
};

const GroupNameTexts& GroupNames()
{
    static const GroupNameTexts names;
    return names;
}

DetailData RequireSetting(const std::string& module, const std::string& name, const std::string& process,
                          const std::string& resin)
{
    DetailData d = vozisettings::Get(module, name, "-", resin, process);
    if (!d.IsOk() && process != "-")
        d = vozisettings::Get(module, name, "-", resin, "-");
    if (!d.IsOk())
        throw std::runtime_error("Closed-circuit reverse osmosis: the master data hold no single setting \"" + name +
                                 "\" for element \"" + resin + "\" and water type \"" + process + "\"");
    return d;
}

std::string UserParameter(const std::string& name)
{
    std::string value;
    try {
        DatabaseAccess::Get().GetUserParameter(name, value, std::string());
    } catch (const std::exception&) {
        value.clear();
    }
    return value;
}

std::string NewGuid()
{
    uuid_t bytes;
    uuid_generate(bytes);
    return FormatGuidBytes(bytes);
}

} // namespace

std::string FormatGuidBytes(const unsigned char (&bytes)[16])
{
    std::string text;
    char buffer[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(bytes[i]));
        text += buffer;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

VOZIProject::VOZIProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                         LoggerRef logger)
    : Project(std::make_unique<ROProjectData>(logger), logger),
      m_messageManager(VOZIMessageTable, VOZIMessageGroupTable, VOZIMessageOrder)
{
    SetUnitSystems();
    SetModuleType("VOZI");
    SetModuleVersion(moduleVersion);
    SetModuleMaster(moduleMasterVersion);
    SetMasterVersion(masterVersion);
    SetProjectId(projectId);
    SetCopy(copy);
}

VOZIProject::~VOZIProject() = default;

// --- Detail access ---------------------------------------------------------------------------

namespace {

// The key text of a literal: ASCII (every key) without the locale's conversion.
wxString Key(const char* name)
{
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return wxString(name);
    return wxString::FromAscii(name);
}

bool IsAsciiKey(const char* name)
{
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return false;
    return true;
}

// The list of the tree a detail of (pass, stage, element, stream) lives in, as the tree's own
// finder walks it (a negative index ends the walk there); null where the tree lacks a part.
const DetailList* ListAt(const ROProjectData& data, int pass, int stage, int element, int stream)
{
    if (pass < 0)
        return &data.GetDetails();
    const PassData* p = data.GetPass(pass);
    if (!p)
        return nullptr;
    if (stage < 0)
        return stream < 0 ? &p->GetDetails() : p->GetStreamDetails(stream);
    const StageData* s = p->GetStage(stage);
    if (!s)
        return nullptr;
    if (element < 0)
        return stream < 0 ? &s->GetDetails() : s->GetStreamDetails(stream);
    const ElementData* e = s->GetElement(element);
    if (!e)
        return nullptr;
    return stream < 0 ? &e->GetDetails() : e->GetStreamDetails(stream);
}

} // namespace

// A literal key is looked up as it stands: a design run reads and writes some 3 000 of them, and
// making each a wxString first cost more than the lookup.
DetailData& VOZIProject::Detail(const char* name, int pass, int stage, int element, int stream)
{
    // The lookup changes nothing; the detail found is the project's to change.
    return const_cast<DetailData&>(std::as_const(*this).Detail(name, pass, stage, element, stream));
}

const DetailData& VOZIProject::Detail(const char* name, int pass, int stage, int element, int stream) const
{
    if (!IsAsciiKey(name))
        return Detail(Key(name), pass, stage, element, stream);
    const DetailList* list = ListAt(*GetProjectData(), pass, stage, element, stream);
    const DetailData* d = list ? list->GetDetail(name) : nullptr;
    if (!d)
        throw std::runtime_error("Closed-circuit reverse osmosis: detail " + std::string(name) + " is missing" +
                                 Location(pass, stage, element, stream));
    return *d;
}

double VOZIProject::GetDouble(const char* name, int pass, int stage, int element, int stream) const
{
    return Number(Detail(name, pass, stage, element, stream));
}

long VOZIProject::GetLong(const char* name, int pass, int stage, int element, int stream) const
{
    return std::lround(Number(Detail(name, pass, stage, element, stream)));
}

bool VOZIProject::GetBool(const char* name, int pass, int stage, int element, int stream) const
{
    return Detail(name, pass, stage, element, stream).GetBoolValue();
}

std::string VOZIProject::GetText(const char* name, int pass, int stage, int element, int stream) const
{
    return Detail(name, pass, stage, element, stream).GetStdStringValue();
}

void VOZIProject::SetNumber(const char* name, double value, int pass, int stage, int element, int stream)
{
    vozikeys::StoreNumber(Detail(name, pass, stage, element, stream), value);
}

DetailData& VOZIProject::Detail(const wxString& name, int pass, int stage, int element, int stream)
{
    return const_cast<DetailData&>(std::as_const(*this).Detail(name, pass, stage, element, stream));
}

const DetailData& VOZIProject::Detail(const wxString& name, int pass, int stage, int element, int stream) const
{
    const DetailData* d = nullptr;
    try {
        d = GetProjectData()->FindDetail(name, pass, stage, element, stream);
    } catch (const std::out_of_range&) {
        // A pass, stage or element the data tree lacks: named like a missing detail.
    }
    if (!d)
        throw std::runtime_error("Closed-circuit reverse osmosis: detail " + Narrow(name) + " is missing" +
                                 Location(pass, stage, element, stream));
    return *d;
}

DetailData& VOZIProject::LiquidDetail(const wxString& name, long liquid)
{
    DetailData* d = FindLiquidDetail(name, liquid);
    if (!d)
        throw std::runtime_error("Closed-circuit reverse osmosis: detail " + Narrow(name) + " is missing in liquid " +
                                 std::to_string(liquid));
    return *d;
}

double VOZIProject::GetDouble(const wxString& name, int pass, int stage, int element, int stream) const
{
    return Number(Detail(name, pass, stage, element, stream));
}

long VOZIProject::GetLong(const wxString& name, int pass, int stage, int element, int stream) const
{
    return std::lround(Number(Detail(name, pass, stage, element, stream)));
}

bool VOZIProject::GetBool(const wxString& name, int pass, int stage, int element, int stream) const
{
    return Detail(name, pass, stage, element, stream).GetBoolValue();
}

std::string VOZIProject::GetText(const wxString& name, int pass, int stage, int element, int stream) const
{
    return Detail(name, pass, stage, element, stream).GetStdStringValue();
}

void VOZIProject::SetNumber(const wxString& name, double value, int pass, int stage, int element, int stream)
{
    vozikeys::StoreNumber(Detail(name, pass, stage, element, stream), value);
}

double VOZIProject::Setting(const std::string& name, const std::string& waterType)
{
    return Number(RequireSetting("VOZI", name, waterType, "-"));
}

double VOZIProject::ElementSetting(const std::string& name, const std::string& model, const std::string& waterType)
{
    return Number(RequireSetting("RO", name, waterType, model));
}

double VOZIProject::ModuleElementSetting(const std::string& name, const std::string& model,
                                         const std::string& waterType)
{
    return Number(RequireSetting("VOZI", name, waterType, model));
}

std::string VOZIProject::SettingText(const std::string& name, const std::string& waterType)
{
    return RequireSetting("VOZI", name, waterType, "-").GetStdStringValue();
}

std::string VOZIProject::ElementText(const std::string& name, const std::string& model)
{
    return RequireSetting("RO", name, "-", model).GetStdStringValue();
}

// --- Project overrides -----------------------------------------------------------------------

const ROProjectData* VOZIProject::GetProjectData() const
{
    return dynamic_cast<const ROProjectData*>(Project::GetProjectData());
}

ROProjectData* VOZIProject::GetProjectData()
{
    return dynamic_cast<ROProjectData*>(Project::GetProjectData());
}

bool VOZIProject::Load()
{
    if (!Project::Load())
        return false;
    DetailList& details = GetProjectData()->GetDetails();
    details.LoadGroup(GroupNames().vozi, GroupNames().project);
    details.LoadGroup(GroupNames().vozi, GroupNames().arrangement);
    details.LoadGroup(GroupNames().vozi, GroupNames().cost);
    UpdateUnitSystems();
    const bool isNew = GetProjectId() <= 0;
    AllocateArrangement(isNew);
    if (!isNew) {
        StandInForElementsTheCatalogueLacks();
        // A stored project keeps its identity and the versions it was written with. A booster
        // between stages needs a second stage; a single-stage pass that still names one has none.
        const long passes = GetLong("arrangement/pass.count");
        for (long p = 1; p <= passes; ++p) {
            const int pass = static_cast<int>(p);
            if (GetLong("pass/stage.count", pass) < 2 && GetText("pass/erd.type", pass) == "BP")
                Detail("pass/erd.type", pass).SetValue(wxString("NO"));
        }
        // A stored or imported design whose feed, permeate and recovery disagree is made one
        // plant as the design page keeps it; its results came from flows it no longer has, so
        // the design runs again when it is opened. One that forms no plant stays as it is: the
        // design refuses it with the reason. A pass not yet designed takes its flows from the
        // feed when the design page first opens. The opened project is not marked changed: the
        // window clears its mark after opening, and every opening makes the same plant again.
        bool matched = false;
        if (passes >= 1 && GetBool("arrangement/calculated") && MatchPassFlows(1, &matched).empty()) {
            if (matched) {
                CalculateFlows(1);
                Detail("arrangement/recalculate").SetValue(true);
            }
            // The design ran at the pass's feed flow; an analysis that says another is brought
            // to it.
            MatchAnalysisFlow(1);
        }
        return true;
    }

    GetProjectData()->SetId(0);
    const wxString guid = wxString::FromUTF8(NewGuid());
    Detail("project/prj.uuid").SetValue(guid);
    GetProjectData()->SetProjectUuid(guid);
    Detail("project/mtype").SetValue(wxString("VOZI"));
    SetNumber("project/mversion", GetModuleVersion());
    SetNumber("project/master.version", GetMasterVersion());
    static const char* const contact[][2] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& row : contact)
        Detail(row[1]).SetValue(wxString::FromUTF8(UserParameter(row[0])));
    LiquidDetail("liquid/country", 1).SetValue(wxString::FromUTF8(UserParameter("/Settings/Country")));
    // A user without a currency of his own keeps the catalogue's currency (the cost page would
    // otherwise put it in when first shown, changing a project only looked at).
    const std::string currency = UserParameter("/Settings/Currency");
    if (!currency.empty()) {
        Detail("cost/currency").SetValue(wxString::FromUTF8(currency));
        double rate = 1.0;
        try {
            rate = ProjectDatabase::GetConversionRate(currency);
        } catch (const std::exception&) {
            rate = 1.0;
        }
        Detail("cost/currency.rate").SetValue(rate == 0.0 || !std::isfinite(rate) ? 1.0 : rate);
    }
    return true;
}

// A stored element type that the catalogue does not hold (a project saved under an older
// catalogue, or brought from another installation) has no element data: the design page could not
// be shown, and with it the choice that would mend it. The element type a new design of the feed
// takes stands in, for the pass, its stages and the element groups of a stage's vessels; the
// stored project keeps the old name until it is saved. An empty type is the design's own case
// (vessels without elements) and stays.
void VOZIProject::StandInForElementsTheCatalogueLacks()
{
    const auto held = [](const wxString& model) {
        return model.empty() || vozisettings::Get("VOZI", "element.type", "-", model.utf8_string(), "-").IsOk();
    };
    std::vector<DetailData*> unheld;
    if (DetailData* d = FindDetail("pass/element.type", 1); d && !held(d->GetStringValue()))
        unheld.push_back(d);
    // A stage's own vessel configuration names the type of each of its element groups, which the
    // design reads in place of the stage's type.
    for (int s = 0; s <= 3; ++s)
        for (const char* name : {"stage/element.type", "stage/vessel.element.type.1", "stage/vessel.element.type.2",
                                 "stage/vessel.element.type.3"})
            if (DetailData* d = FindDetail(name, 1, s); d && !held(d->GetStringValue()))
                unheld.push_back(d);
    if (unheld.empty())
        return;
    wxString standIn;
    try {
        standIn = DefaultElementOfPass1(GetText("pass/water.type", 1), Number(LiquidDetail("liquid/tds", 0))).type;
    } catch (const std::exception&) {
        return; // a catalogue without the element defaults: the design page reports the element
    }
    if (!held(standIn) || standIn.empty())
        return;
    for (DetailData* d : unheld) {
        d->SetValue(standIn);
        d->SetChanged(true);
    }
    // Stored results came from the element that is gone; like a change of element on the design
    // page, the design runs again when the page opens. The opened project is not marked changed:
    // the window clears its mark after opening, and the file keeps the stored name until saved.
    if (GetBool("arrangement/calculated"))
        Detail("arrangement/recalculate").SetValue(true);
}

// The base save stores the message flags (through DoGetMsgsFlags) before it writes the project.
bool VOZIProject::Save()
{
    return Project::Save();
}

void VOZIProject::SaveDesignToMemory(wxMemoryOutputStream& stream)
{
    WriteMessageFlags();
    ROProjectData* data = GetProjectData();
    const bool readable = data->ExtractInfo();
    const std::string bytes = designsnapshot::Write(*data, readable);
    stream.Write(bytes.data(), bytes.size());
}

bool VOZIProject::LoadDesignFromMemory(const wxMemoryOutputStream& stream)
{
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const char* bytes = static_cast<const char*>(buffer->GetBufferStart());
    const std::size_t size = stream.GetLength();
    if (!designsnapshot::IsSnapshot(bytes, size))
        return LoadDesignDocument(stream);
    switch (designsnapshot::Apply(bytes, size, *GetProjectData())) {
    case designsnapshot::Restore::Unreadable: return false;
    case designsnapshot::Restore::Document: {
        // Groups or keys this tree lacks are added as the project document adds them.
        ROProjectData own(GetLogger());
        if (!designsnapshot::Rebuild(bytes, size, own))
            return false;
        wxMemoryOutputStream document;
        own.SaveToMemory(document);
        return LoadDesignDocument(document);
    }
    case designsnapshot::Restore::Done: break;
    }
    if (!GetProjectData()->ExtractInfo())
        return false;
    AllocateArrangement(false);
    DoLoadMsgsFlags();
    return true;
}

bool VOZIProject::LoadDesignDocument(const wxMemoryOutputStream& stream)
{
    // Restore into a separate tree first, so that a snapshot that cannot be read leaves the
    // project as it was instead of half overwritten. The stream is read once for both.
    const std::unique_ptr<wxXmlDocument> doc = ProjectData::ReadMemoryDocument(stream);
    if (!doc)
        return false;
    ROProjectData probe(GetLogger());
    if (!probe.LoadFromMemoryDocument(*doc))
        return false;
    if (!GetProjectData()->LoadFromMemoryDocument(*doc))
        return false;
    AllocateArrangement(false);
    DoLoadMsgsFlags();
    return true;
}

bool VOZIProject::CheckSpecification()
{
    wxString number = Detail("project/prj.no").GetStringValue();
    number.Trim(true);
    return !number.empty();
}

// --- Data tree -------------------------------------------------------------------------------

namespace {

// A stage with its feed, concentrate and permeate and every position of the longest vessel (ten
// elements) with theirs: the elements per vessel may grow up to the vessel length after the
// project was loaded, and the design writes each one.
void LoadStageTree(StageData& stage)
{
    stage.GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stage);
    for (long k = 2; k <= 4; ++k)
        stage.InsertStream(k)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
    for (long e = 1; e <= 10; ++e) {
        ElementData* element = stage.InsertElement(e);
        element->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().element);
        for (long k = 2; k <= 4; ++k)
            element->InsertStream(k)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
    }
}

// A cycle (stage 100 + cycle number) with its concentrate and permeate and every element
// position of the longest vessel with theirs.
void LoadCycleTree(StageData& cycle)
{
    cycle.GetDetails().LoadGroup(GroupNames().vozi, GroupNames().cycle);
    for (long k = 3; k <= 4; ++k)
        cycle.InsertStream(k)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
    for (long e = 1; e <= 10; ++e)
        cycle.InsertElement(e)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().elemcycle);
}

} // namespace

void VOZIProject::AllocateArrangement(bool isNew)
{
    const long passInit = std::lround(Setting("pass.count.init"));
    const long stageInit = std::lround(Setting("stage.count.init"));
    const long elementInit = std::lround(Setting("element.count.init"));
    ROProjectData* data = GetProjectData();

    long feeds = 1, passes = passInit, treatments = 0;
    if (isNew) {
        SetNumber("arrangement/feed.count", 1.0);
        SetNumber("arrangement/pass.count", static_cast<double>(passInit));
    } else {
        feeds = GetLong("arrangement/feed.count");
        passes = GetLong("arrangement/pass.count");
        treatments = GetLong("arrangement/treat.count");
    }

    for (long n = 0; n <= 3; ++n) {
        LiquidData* liquid = data->InsertLiquid(n);
        liquid->GetDetails().LoadGroup(GroupNames().base, GroupNames().liquid);
        liquid->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().liquid);
        liquid->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().scaling);
        if (isNew || n > feeds)
            InitializeLiquid(liquid);
    }
    // The other water a "Blend with other water" step mixes in. A stored or imported project
    // that has such a step but never held the water gets an empty analysis at the design's
    // temperature instead of a page that cannot open.
    const bool hadOther = data->GetLiquid(10) != nullptr;
    LiquidData* other = data->InsertLiquid(10);
    other->GetDetails().LoadGroup(GroupNames().base, GroupNames().liquid);
    other->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().liquid);
    if (isNew || !hadOther)
        InitializeLiquid(other);
    LiquidData* product = data->InsertLiquid(20);
    product->GetDetails().LoadGroup(GroupNames().base, GroupNames().liquid);
    if (isNew)
        InitializeLiquid(product);

    PassData* pass = data->InsertPass(1);
    pass->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().pass);
    // A stored design's cycles that the pass does not hold yet (a new project holds none) are read
    // into cycles that have their groups already, as the stages are: read without them, each of
    // their details was logged as missing.
    auto cycleStart = std::make_shared<StageData>(100, GetLogger());
    LoadCycleTree(*cycleStart);
    pass->SetStoredStageStart(100, std::move(cycleStart));
    long stageCount = stageInit;
    if (!isNew && passes >= 1)
        stageCount = GetLong("pass/stage.count", 1);
    else
        SetNumber("pass/stage.count", static_cast<double>(stageInit), 1);
    for (long k = 0; k <= 5; ++k)
        pass->InsertStream(k)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
    for (long s = 0; s <= 3; ++s) {
        LoadStageTree(*pass->InsertStage(s));
        if (isNew || s > stageCount)
            SetNumber("stage/element.count", static_cast<double>(elementInit), 1, static_cast<int>(s));
    }
    m_allocatedCycles = 0;
    m_loadedCycles = -1;
    AllocateCycles(1, static_cast<int>(GetLong("pass/ccd.cycle.count.rounded", 1)));

    for (long t = -2; t <= treatments; ++t) {
        TreatmentData* treatment = data->InsertTreatment(t);
        treatment->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().treat);
        treatment->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
    }
}


std::unique_ptr<ROProjectData> VOZIProject::AllocateDesign() const
{
    auto data = std::make_unique<ROProjectData>(GetLogger());
    data->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().project);
    data->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().arrangement);
    for (long p = 1; p <= 2; ++p) {
        PassData* pass = data->InsertPass(p);
        pass->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().pass);
        for (long k = 0; k <= 5; ++k)
            pass->InsertStream(k)->GetDetails().LoadGroup(GroupNames().vozi, GroupNames().stream);
        for (long s = 0; s <= 3; ++s)
            LoadStageTree(*pass->InsertStage(s));
    }
    return data;
}

void VOZIProject::CopyDesign(const ROProjectData& from, ROProjectData& to)
{
    CopyDesignValues(from, to, 0, 3);
}

void VOZIProject::AllocateCycles(int pass, int count)
{
    if (m_allocatedCycles > count) {
        m_allocatedCycles = count;
        return;
    }
    PassData* p = GetProjectData()->InsertPass(pass);
    for (int c = m_allocatedCycles; c <= count; ++c) {
        // A cycle whose groups were loaded since the arrangement was allocated has them all:
        // nothing removes cycle details, and loading them again adds none.
        if (c <= m_loadedCycles && p->GetStage(100 + c))
            continue;
        LoadCycleTree(*p->InsertStage(100 + c));
    }
    m_allocatedCycles = count;
    m_loadedCycles = std::max(m_loadedCycles, count);
}

// Both forms are the shared initialisation with the concentrations in mg/l, so that they leave
// the same liquid in every case, a catalogue without the module's starting temperature or pH too.
void VOZIProject::InitializeLiquid(LiquidData* liquid)
{
    Project::InitializeLiquid(liquid, "mg/l");
}

void VOZIProject::InitializeLiquid(LiquidData* liquid) const
{
    Project::InitializeLiquid(liquid, "mg/l");
}

void VOZIProject::CopyFeed1ToBlend()
{
    if (GetLong("arrangement/feed.count") > 1)
        return;
    Project::CopyFeed1ToBlend();
}

void VOZIProject::SetInputWaterFlow(double flow)
{
    Project::SetInputWaterFlow(flow);
    handed_flow::LayOutFirstPassFor(*GetProjectData(), flow);
}

void VOZIProject::Specification()
{
    const long feeds = GetLong("arrangement/feed.count");
    double flow = 0.0;
    for (long n = 1; n <= feeds && n <= 3; ++n)
        flow += Number(LiquidDetail("liquid/flow.rate", n));
    LiquidDetail("liquid/flow.rate", 0).SetValue(flow);
}

// --- Messages --------------------------------------------------------------------------------

void VOZIProject::SetMessage(bool active, VOZIMessages id)
{
    m_messageManager.SetActive(id, active);
}

bool VOZIProject::IsMessageActive(VOZIMessages id) const
{
    auto it = m_messageManager.FindMessage(id);
    return it != m_messageManager.MessagesEnd() && it->active;
}

namespace {
bool AnyActive(const VOZIProject& project, std::initializer_list<VOZIMessages> ids)
{
    return std::any_of(ids.begin(), ids.end(), [&project](VOZIMessages id) { return project.IsMessageActive(id); });
}
} // namespace

bool VOZIProject::HasCalculationFailedMessage() const
{
    return AnyActive(*this, {MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_OSMOTIC_PRESSURE,
                             MSG_DESIGN_FAILED_RECOVERY, MSG_DESIGN_FAILED_ITERATIONS});
}

bool VOZIProject::HasDesignLimitMessage() const
{
    return AnyActive(*this, {MSG_DESIGN_FEED_FLOW_PER_VESSEL, MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL, MSG_DESIGN_MAX_FLUX,
                             MSG_DESIGN_FEED_PRESSURE, MSG_DESIGN_BETA, MSG_DESIGN_LEAD_ELEMENT_FLUX,
                             MSG_DESIGN_ELEMENT_RECOVERY});
}

bool VOZIProject::HasSaturationMessage() const
{
    return IsMessageActive(MSG_DESIGN_SATURATION);
}

void VOZIProject::ResetMessageGroup(int group)
{
    m_messageManager.ResetGroup(group);
}

void VOZIProject::ResetMessages(int mode)
{
    if (mode == 0) {
        ResetMessageGroup(MSGGROUP_ANALYSIS);
        ResetMessageGroup(MSGGROUP_DESIGN);
    } else if (mode == 1) {
        ResetMessageGroup(MSGGROUP_DESIGN);
    }
    // The analysis pages reset the messages when an analysis changed, without a design run that
    // would store them: the stored flags, which a printed report lists, follow at once.
    WriteMessageFlags();
}

std::vector<std::string> VOZIProject::GetActiveMessageTexts(int group) const
{
    return m_messageManager.GetActiveGroupMessageTexts(group);
}

void VOZIProject::SetMessagesAnalysis(int liquid)
{
    const auto value = [&](const char* name) { return Number(LiquidDetail(name, liquid)); };
    // Each check is strict: a value at its limit raises nothing.
    const auto check = [&](VOZIMessages id, const char* detail, const char* limit) {
        SetMessage(value(detail) > Setting(limit), id);
    };
    check(MSG_ANALYSIS_SDI, "liquid/sdi", "sdi.limit");
    check(MSG_ANALYSIS_TOC, "liquid/toc", "toc.limit");
    check(MSG_ANALYSIS_TURBIDITY, "liquid/turbidity", "turbidity.limit");
    check(MSG_ANALYSIS_FREE_CHLORINE, "liquid/cl.free", "cl.free.limit");

    // Ion balance: the analysis was balanced with sodium or chloride and its charge sums still
    // differ by more than the tolerance.
    const double tolerance = Setting("tol.balance") / 100.0;
    const double cations = value("liquid/sum.c.meql");
    const double anions = value("liquid/sum.a.meql");
    const double difference = anions + cations > 0.0 ? std::fabs(cations - anions) / (anions + cations) : 0.0;
    const bool balanced = value("liquid/na.plus.meql") > 0.0 || value("liquid/cl.plus.meql") > 0.0;
    SetMessage(difference > tolerance && balanced, MSG_ANALYSIS_BALANCED);

    const bool high = value("liquid/tds") > Setting("limit.feed.tds");
    for (VOZIMessages id : {MSG_NOTICE_HIGH_TDS_TITLE, MSG_NOTICE_HIGH_TDS, MSG_NOTICE_HIGH_TDS_CONTACT})
        SetMessage(high, id);
    check(MSG_ANALYSIS_ALUMINIUM, "liquid/al.mgl", "al.limit");
    check(MSG_ANALYSIS_MANGANESE, "liquid/mn.mgl", "mn.limit");
    check(MSG_ANALYSIS_IRON, "liquid/fe2.mgl", "fe2.limit");
    // As the reset: a report printed now lists what the analysis page says.
    WriteMessageFlags();
}

std::vector<uint32_t> VOZIProject::StoredMessageFlags()
{
    // The stored flags are what a printed report lists. A calculation of the design alone (the
    // post-treatment page runs one when it opens) clears the range warnings and the notices of
    // withdrawn elements until the next pass calculation raises them again; the report of the
    // calculated design carries them all the same, while the pages keep what they show.
    std::vector<uint32_t> words = m_messageManager.GetMessageFlags();
    if (GetBool("arrangement/calculated")) {
        const std::vector<uint32_t> shown = words;
        CheckDesignRanges(1);
        UpdateDiscontinuedElementMessages(1);
        words = m_messageManager.GetMessageFlags();
        m_messageManager.SetMessageFlags(shown);
    }
    return words;
}

std::vector<long> VOZIProject::DoGetMsgsFlags()
{
    std::vector<long> words;
    for (uint32_t w : StoredMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

void VOZIProject::DoLoadMsgsFlags()
{
    const DetailData* w1 = GetProjectData()->FindDetail("project/msg.flags.1", -1, -1, -1, -1);
    const DetailData* w2 = GetProjectData()->FindDetail("project/msg.flags.2", -1, -1, -1, -1);
    if (!w1 || !w2)
        return;
    m_messageManager.SetMessageFlags({static_cast<uint32_t>(std::lround(Number(*w1))),
                                      static_cast<uint32_t>(std::lround(Number(*w2)))});
}

void VOZIProject::WriteMessageFlags()
{
    const std::vector<uint32_t> words = StoredMessageFlags();
    for (size_t w = 0; w < words.size() && w < 2; ++w)
        SetNumber(wxString::Format("project/msg.flags.%d", static_cast<int>(w) + 1),
                  static_cast<double>(StoredFlagWord(static_cast<long>(words[w]))));
}

double VOZIProject::Guarded(double numerator, double denominator, const std::string& what)
{
    if (denominator == 0.0 || !std::isfinite(numerator / denominator)) {
        m_calculationNotes.push_back(what);
        return 0.0;
    }
    return numerator / denominator;
}
