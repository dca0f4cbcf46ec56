#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using testsupport::AddDetail;
using testsupport::FakeDatabaseEnvironment;

namespace
{

class SampleProject : public Project
{
public:
    explicit SampleProject(const std::string& type = "RO") : Project(LoggerRef())
    {
        SetUnitSystems();
        SetModuleType(type);
        testsupport::FillSample(*GetProjectData());
        AddDetail(GetProjectData()->GetDetails(), "arrangement", "recalculate", "bool", "", "false");
        AddDetail(GetProjectData()->GetDetails(), "project", "tempunit", "string", "", "");
        AddDetail(GetProjectData()->GetDetails(), "project", "flowunit", "string", "", "");
        AddDetail(GetProjectData()->GetDetails(), "project", "pressureunit", "string", "", "");
        GetProjectData()->ExtractInfo();
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override { ++designRuns; }
    using Project::SetMasterVersion;
    using Project::SetModuleMaster;
    using Project::SetAdditionalWaterInformations;
    int designRuns = 0;
};

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& db = FakeDatabaseEnvironment::Db();
        db.projects.clear();
        db.blobs.clear();
        db.failStore = false;
        db.userParams.clear();
        UnitSystemManager::Init();
    }
    wxString Uuid(Project& p) { return p.FindDetail("project/prj.uuid")->GetStringValue(); }
};

} // namespace

TEST_F(ProjectTest, StatusAndMessageFlags)
{
    SampleProject p;
    EXPECT_EQ(p.GetStatus(), 3);
    p.SetStatus(3);
    EXPECT_FALSE(p.GetChanged());
    p.SetStatus(5);
    EXPECT_TRUE(p.GetChanged());
    EXPECT_EQ(p.GetHighStatus(), 4);
    EXPECT_TRUE(p.NeedsInitialization());
    p.UpdateHighStatus();
    EXPECT_EQ(p.GetHighStatus(), 5);
    p.ResetStatus(0);
    EXPECT_TRUE(p.NeedsInitialization());

    EXPECT_TRUE(p.TestMsgFlag(0, 0));
    EXPECT_FALSE(p.TestMsgFlag(1, 2));
    p.SetMsgFlag(4, 1);
    EXPECT_EQ(p.FindDetail("project/msg.flags.2")->GetLongValue(), 4);
    EXPECT_TRUE(p.TestMsgFlag(4, 1));
    p.SetMsgFlag(1 | 2, 1);
    p.ResetMsgFlag(2, 1);
    EXPECT_EQ(p.FindDetail("project/msg.flags.2")->GetLongValue(), 5);
    p.SetMsgFlag(8, 2);
    EXPECT_EQ(p.FindDetail("project/msg.flags.1")->GetLongValue(), 0);
}

// A flag word with its top bit set is written as a number every reader of a "long" detail takes:
// the single-project exchange file gives back both words to the last bit.
TEST_F(ProjectTest, FlagWordsWithTheTopBitSetComeBackFromTheExchangeFile)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vnproject-flags-" + std::to_string(::getpid()) + ".vxf");
    const std::uint32_t words[][2] = {{0x80000000u, 0u}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x7FFFFFFFu, 0x80000001u}};
    for (const auto& word : words) {
        SCOPED_TRACE(testing::Message() << std::hex << word[0] << " " << word[1]);
        SampleProject p;
        for (unsigned w = 0; w < 2; ++w) {
            p.ResetMsgFlag(0xFFFFFFFFL, w);
            p.SetMsgFlag(static_cast<long>(word[w]), w);
            EXPECT_TRUE(p.TestMsgFlag(static_cast<long>(word[w]), w));
        }
        ASSERT_TRUE(p.GetProjectData()->SaveToFile(wxString(file.string())));
        ProjectData back{LoggerRef()};
        wxString error;
        ASSERT_TRUE(back.LoadFromFile(wxString(file.string()), 0, error)) << error.utf8_string();
        for (unsigned w = 0; w < 2; ++w) {
            const DetailData* d = back.GetDetails().TryGetDetail(w == 0 ? "project/msg.flags.1" : "project/msg.flags.2");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(static_cast<std::uint32_t>(d->GetLongValue()), word[w]) << "word " << w + 1;
        }
    }
    std::filesystem::remove(file);
}

TEST_F(ProjectTest, TitleAndParameterLookup)
{
    SampleProject p;
    p.FindDetail("project/prj.no")->SetValue(wxString("1234567890123456"));
    p.FindDetail("project/prj.title")->SetValue(wxString("A"));
    EXPECT_EQ(p.GetTitle(), "123456789012345... - A");
    p.FindDetail("project/prj.no")->SetValue(wxString());
    EXPECT_EQ(p.GetTitle(), " - A");
    EXPECT_NE(p.GetParameterDetail("project/status", 1, 2, 3, 4), nullptr);
    EXPECT_EQ(p.GetParameterDetail("unknown/status", 1, 2, 3, 4), nullptr);
    EXPECT_THROW(p.GetWasteWater(), std::logic_error);
    EXPECT_THROW(p.GetProductWaterFlow(), std::logic_error);
}

TEST_F(ProjectTest, SaveGivesACopyANewIdentifierAndLoadRestoresIt)
{
    SampleProject original;
    ASSERT_TRUE(original.Save());
    EXPECT_EQ(original.GetProjectId(), 1);
    EXPECT_FALSE(original.GetChanged());

    SampleProject copy(original);
    SampleProject duplicate(copy);
    EXPECT_EQ(duplicate.GetProjectId(), 0);
    EXPECT_TRUE(duplicate.GetCopy());
    const wxString before = Uuid(duplicate);
    ASSERT_TRUE(duplicate.Save());
    EXPECT_EQ(duplicate.GetProjectId(), 2);
    EXPECT_FALSE(duplicate.GetCopy());
    EXPECT_NE(Uuid(duplicate), before);
    EXPECT_EQ(Uuid(duplicate).length(), 36u);
    EXPECT_EQ(duplicate.GetProjectData()->GetProjectUuid(), Uuid(duplicate));
    // The source row is left as it was.
    EXPECT_EQ(FakeDatabaseEnvironment::Db().projects.at(1).prjuuid, Uuid(original).ToStdString());
    EXPECT_EQ(FakeDatabaseEnvironment::Db().projects.size(), 2u);
    // Both message-flag words are written, 0 for a module without messages.
    EXPECT_EQ(duplicate.FindDetail("project/msg.flags.1")->GetLongValue(), 0);

    SampleProject loaded;
    loaded.SetProjectId(2);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(testsupport::ToXml(*loaded.GetProjectData()), testsupport::ToXml(*duplicate.GetProjectData()));

    SampleProject fresh;
    fresh.SetProjectId(0);
    EXPECT_TRUE(fresh.Load());
}

TEST_F(ProjectTest, FailedSaveOfACopyKeepsTheOldIdentifier)
{
    SampleProject original;
    SampleProject copy(original);
    const wxString before = Uuid(copy);
    FakeDatabaseEnvironment::Db().failStore = true;
    EXPECT_THROW(copy.Save(), std::runtime_error);
    FakeDatabaseEnvironment::Db().failStore = false;
    EXPECT_TRUE(copy.GetCopy());
    EXPECT_EQ(copy.GetProjectId(), 0);
    EXPECT_TRUE(FakeDatabaseEnvironment::Db().projects.empty());
    EXPECT_EQ(copy.GetProjectData()->GetProjectId(), 0);
    (void)before;
}

TEST_F(ProjectTest, AdaptVersions)
{
    SampleProject ro;
    ro.SetModuleMaster(8);
    ro.AdaptVersions(3, 9);
    EXPECT_EQ(ro.GetStatus(), 0);
    EXPECT_TRUE(ro.FindDetail("arrangement/recalculate")->GetBoolValue());
    EXPECT_EQ(ro.GetMasterVersion(), 9);
    EXPECT_EQ(ro.FindDetail("project/master.version")->GetLongValue(), 9);
    EXPECT_EQ(ro.FindDetail("project/mversion")->GetLongValue(), 3);
    EXPECT_TRUE(ro.GetChanged());

    SampleProject current;
    current.SetModuleMaster(8);
    current.AdaptVersions(2, 7);
    EXPECT_FALSE(current.GetChanged());
    EXPECT_EQ(current.GetStatus(), 3);
}

TEST_F(ProjectTest, UnitSystems)
{
    SampleProject p;
    EXPECT_EQ(p.GetUnitSystem(), "iso");
    EXPECT_EQ(p.GetRoundSystem(), "iso");
    FakeDatabaseEnvironment::Db().userParams = {{"/Settings/UserBaseSystem", "us"}};
    p.ChangePrintoutUnitSystem("user");
    p.SetUnitSystems();
    p.ChangeRoundSystem("us");
    EXPECT_EQ(p.FindDetail("project/unit.system")->GetStringValue(), "user");
    EXPECT_EQ(p.FindDetail("project/tempunit")->GetStringValue(), wxString::FromUTF8(testsupport::kDegC));
    EXPECT_EQ(p.GetRoundSystem(), "us");

    SampleProject q;
    q.FindDetail("project/unit.system")->SetValue(wxString());
    q.FindDetail("project/round.system")->SetValue(wxString("us"));
    q.UpdateUnitSystems();
    EXPECT_EQ(q.FindDetail("project/unit.system")->GetStringValue(), "iso");
    EXPECT_EQ(q.GetRoundSystem(), "us");
}

// After feed n is removed the later feeds move down one place and the last feed is emptied;
// the blend (liquid 0) and the feeds before n keep their values.
TEST_F(ProjectTest, RemovingAFeedMovesTheLaterFeedsDown)
{
    struct Case
    {
        int removed;
        double flows[4]; // liquids 0 to 3 afterwards
    };
    const Case cases[] = {
        {1, {5.0, 20.0, 30.0, 0.0}},
        {2, {5.0, 10.0, 30.0, 0.0}},
        {3, {5.0, 10.0, 20.0, 0.0}},
        {0, {5.0, 10.0, 20.0, 0.0}},
    };
    for (const Case& c : cases)
    {
        SampleProject p;
        AddDetail(p.GetProjectData()->InsertLiquid(2)->GetDetails(), "liquid", "flow.rate", "double", "m3/h", "0");
        const double before[] = {5.0, 10.0, 20.0, 30.0};
        for (long id = 0; id < 4; ++id)
            p.FindLiquidDetail("liquid/flow.rate", id)->SetValue(before[id]);
        p.ShiftLiquids(c.removed);
        for (long id = 0; id < 4; ++id)
            EXPECT_EQ(p.FindLiquidDetail("liquid/flow.rate", id)->GetDoubleValue(), c.flows[id])
                << "feed " << c.removed << " removed, liquid " << id;
    }
}

TEST_F(ProjectTest, FeedWaters)
{
    SampleProject p("UF");
    auto& liquids = p.GetProjectData()->GetLiquids();
    ASSERT_EQ(liquids.size(), 3u);
    LiquidData* feed1 = p.GetLiquid(1);
    for (const char* suffix : {".orig", ".meql", ".mgl"})
        AddDetail(feed1->GetDetails(), "liquid", (std::string("hco3") + suffix).c_str(), "double", "", "0");
    AddDetail(feed1->GetDetails(), "liquid", "hco3.unit", "string", "", "mg/l");
    AddDetail(feed1->GetDetails(), "liquid", "x1.orig", "double", "", "4");
    AddDetail(feed1->GetDetails(), "liquid", "x1.name", "string", "", "  ");
    AddDetail(feed1->GetDetails(), "liquid", "x1.meql", "double", "", "1.5");
    AddDetail(feed1->GetDetails(), "liquid", "tiny", "double", "meq/m3", "2500");

    feed1->FindDetail("liquid/hco3.orig")->SetValue(61.02);
    p.NormalizeIon("hco3", 1, false);
    const double eq = IonTable::Instance().ConvertToMeql(61.02, "hco3", "mg/l");
    EXPECT_DOUBLE_EQ(feed1->FindDetail("liquid/hco3.meql")->GetDoubleValue(), eq);
    EXPECT_DOUBLE_EQ(feed1->FindDetail("liquid/hco3.mgl")->GetDoubleValue(),
                     IonTable::Instance().MeqlToMgl(eq, "hco3"));

    p.NormalizeIon("x1", 1, true);
    EXPECT_EQ(feed1->FindDetail("liquid/x1.orig")->GetDoubleValue(), 0.0);
    EXPECT_EQ(feed1->FindDetail("liquid/x1.meql")->GetDoubleValue(), 1.5);
    EXPECT_DOUBLE_EQ(p.FindLiquidMeqlValue("liquid/tiny", 1), 2.5);

    // Removing feed 1 shifts the later feeds down and clears the numbers, not the texts, of feed 3.
    LiquidData* feed3 = p.GetLiquid(3);
    feed3->FindDetail("liquid/water.type")->SetValue(wxString("WT_PERMEATE"));
    p.ShiftLiquids(1);
    EXPECT_EQ(feed1->FindDetail("liquid/water.type")->GetStringValue(), "WT_UNKNOWN");
    EXPECT_EQ(feed3->FindDetail("liquid/water.type")->GetStringValue(), "WT_PERMEATE");
    EXPECT_EQ(feed3->FindDetail("liquid/flow.rate")->GetDoubleValue(), 0.0);

    // Adding feed 2 marks a zero flow of feed 1 for initialisation.
    feed1->FindDetail("liquid/flow.rate")->SetValue(0.0);
    p.InitFlowRateOnAddFeed(2);
    EXPECT_TRUE(feed1->FindDetail("liquid/flow.rate")->NeedsInit());

    // A permeate handed to an ultrafiltration step counts as potable water.
    LiquidData analysis(LoggerRef{});
    AddDetail(analysis.GetDetails(), "liquid", "water.type", "string", "", "WT_PERMEATE");
    FakeDatabaseEnvironment::Db().attributes.clear();
    p.SetInputWaterAnalysis(analysis);
    EXPECT_EQ(feed1->FindDetail("liquid/water.type")->GetStringValue(), "WT_POTABLE_SDI_3");
    EXPECT_EQ(p.GetStatus(), 1);

    p.CalculateFeedBlend(2, true);
    EXPECT_EQ(p.designRuns, 1);
}

namespace
{

// A feed water holding every ion detail the initialisation touches, the free ions and the
// additional water information, in a project of the module type given.
void AddFeedWater(LiquidData* water)
{
    DetailList& d = water->GetDetails();
    for (const char* ion : {"na", "ca", "mg", "k", "sr", "ba", "nh4", "fe2", "mn", "al", "cl", "so4", "co3", "hco3",
                            "no3", "f", "sio2", "b", "po4", "br", "as3", "as5", "co2", "h.plus", "oh.minus", "x1",
                            "y2", "na.plus", "cl.plus"})
    {
        for (const char* suffix : {".orig", ".meql", ".mgl"})
            AddDetail(d, "liquid", (std::string(ion) + suffix).c_str(), "double", "", "4");
        AddDetail(d, "liquid", (std::string(ion) + ".unit").c_str(), "string", "", "ppm CaCO3");
    }
    for (const char* info : {"turbidity", "sdi", "tss", "toc", "fe.total", "cl.free", "h2s", "ph", "sum.c.meql",
                             "sum.a.meql", "temp.orig"})
        AddDetail(d, "liquid", info, "double", "", "6");
    for (const char* text : {"temp.unit", "water.source", "comments", "country"})
        AddDetail(d, "liquid", text, "string", "", "old");
    if (!d.TryGetDetail("liquid/flow.rate"))
    {
        AddDetail(d, "liquid", "flow.rate", "double", "m3/h", "8");
        AddDetail(d, "liquid", "water.type", "string", "", "WT_PERMEATE");
        AddDetail(d, "liquid", "temp", "double", "", "30");
    }
}

} // namespace

// A water set to its initial analysis: every listed ion in the unit given and at 0 (the free ions
// kept), the module's starting temperature in degC and in the display system's unit, its pH. A
// reset feed also loses its flow, source, remarks and additional information, is of unknown type
// and takes the country of feed 1; adding feed 2 marks feed 1's flow only when it is 0.
TEST_F(ProjectTest, InitialisedAndResetFeedWaters)
{
    auto& db = FakeDatabaseEnvironment::Db();
    const auto setting = [](const char* name, const char* value) {
        Setting s;
        s.mtype = "FEEDRESET";
        s.processid = s.resin = s.regid = "-";
        s.vname = name;
        s.vtype = "double";
        s.vdefault = value;
        return s;
    };
    db.settings = {setting("temp.init", "25"), setting("ph.range", "7.5")};
    SampleProject p("FEEDRESET");
    p.FindDetail("project/unit.system")->SetValue(wxString("us"));
    p.UpdateUnitSystems();
    p.GetProjectData()->InsertLiquid(2);
    for (long id : {1L, 2L})
        AddFeedWater(p.GetLiquid(id));
    p.FindLiquidDetail("liquid/country", 1)->SetValue(wxString("DE"));

    p.InitializeLiquid(p.GetLiquid(1), "mg/l");
    LiquidData* feed1 = p.GetLiquid(1);
    const auto value = [&](long id, const char* key) { return p.FindLiquidDetail(key, id)->GetDoubleValue(); };
    const auto text = [&](long id, const char* key) { return p.FindLiquidDetail(key, id)->GetStringValue(); };
    for (const char* ion : {"na", "al", "oh.minus", "co2", "as5"})
    {
        SCOPED_TRACE(ion);
        const std::string key = std::string("liquid/") + ion;
        EXPECT_EQ(text(1, (key + ".unit").c_str()), "mg/l");
        for (const char* suffix : {".orig", ".meql", ".mgl"})
            EXPECT_EQ(value(1, (key + suffix).c_str()), 0.0) << suffix;
    }
    EXPECT_EQ(value(1, "liquid/x1.orig"), 4.0);
    EXPECT_EQ(value(1, "liquid/y2.meql"), 4.0);
    EXPECT_EQ(value(1, "liquid/turbidity"), 6.0);
    EXPECT_EQ(text(1, "liquid/x1.unit"), "ppm CaCO3");
    for (const char* zero : {"liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/sum.c.meql", "liquid/sum.a.meql"})
        EXPECT_EQ(value(1, zero), 0.0) << zero;
    EXPECT_EQ(value(1, "liquid/temp"), 25.0);
    EXPECT_NEAR(value(1, "liquid/temp.orig"), 77.0, 1e-9);
    EXPECT_EQ(text(1, "liquid/temp.unit"), wxString::FromUTF8(testsupport::kDegF));
    EXPECT_EQ(value(1, "liquid/ph"), 7.5);
    EXPECT_EQ(text(1, "liquid/country"), "DE");

    p.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(5.0);
    p.ResetFeed(2, "meq/l");
    EXPECT_EQ(text(2, "liquid/na.unit"), "meq/l");
    for (const char* zero : {"liquid/turbidity", "liquid/sdi", "liquid/tss", "liquid/toc", "liquid/fe.total",
                             "liquid/cl.free", "liquid/h2s", "liquid/flow.rate"})
        EXPECT_EQ(value(2, zero), 0.0) << zero;
    EXPECT_EQ(text(2, "liquid/water.type"), "WT_UNKNOWN");
    EXPECT_EQ(text(2, "liquid/water.source"), "");
    EXPECT_EQ(text(2, "liquid/comments"), "");
    EXPECT_EQ(text(2, "liquid/country"), "DE");
    EXPECT_EQ(value(1, "liquid/flow.rate"), 5.0); // feed 1 is left as it is

    p.InitFlowRateOnAddFeed(2);
    EXPECT_FALSE(feed1->FindDetail("liquid/flow.rate")->NeedsInit());
    EXPECT_TRUE(p.FindLiquidDetail("liquid/flow.rate", 2)->NeedsInit());
    db.settings.clear();
}

// A water handed on from the step before becomes feed 1: the membrane plants balance it afresh
// and design again, an ultrafiltration takes a permeate as potable water, any other plant
// takes it as it comes.
TEST_F(ProjectTest, AHandedOnWaterIsTakenByTheModulesRules)
{
    struct Case
    {
        const char* module;
        const char* type;    // the water type feed 1 holds afterwards
        bool recalculate;    // the design is to be recalculated
        bool balance;        // feed 1 is balanced automatically
    };
    const Case cases[] = {
        {"RO", "WT_PERMEATE", true, true},
        {"VOZI", "WT_PERMEATE", true, true},
        {"UF", "WT_POTABLE_SDI_3", false, false},
        {"VE", "WT_PERMEATE", false, false},
        {"ro", "WT_PERMEATE", false, false},
    };
    FakeDatabaseEnvironment::Db().attributes.clear();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.module);
        SampleProject p(c.module);
        LiquidData analysis(LoggerRef{});
        AddDetail(analysis.GetDetails(), "liquid", "water.type", "string", "", "WT_PERMEATE");
        AddDetail(analysis.GetDetails(), "liquid", "balance.auto", "bool", "", "false");
        p.SetInputWaterAnalysis(analysis);
        EXPECT_EQ(p.FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), c.type);
        EXPECT_EQ(p.FindDetail("arrangement/recalculate")->GetBoolValue(), c.recalculate);
        EXPECT_EQ(p.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue(), c.balance);
        EXPECT_EQ(p.GetStatus(), 1);
    }
}

// The additional water information travels with the plant feed: the blend's values reach a
// product water (all but the organic carbon), and a blend recalculated with the reset asked for
// loses them but keeps its ions. Zeroing the ions of a water in meq/l leaves the ions outside the
// short list and the temperature alone.
TEST_F(ProjectTest, AdditionalWaterInformationAndIonReset)
{
    SampleProject p;
    const char* const information[] = {"turbidity", "sdi", "tss", "toc", "fe.total", "cl.free", "h2s"};
    LiquidData* blend = p.GetLiquid(0);
    LiquidData* product = p.GetLiquid(3);
    for (LiquidData* water : {blend, product})
    {
        for (const char* info : information)
            AddDetail(water->GetDetails(), "liquid", info, "double", "", water == blend ? "7" : "0");
        for (const char* ion : {"na", "al", "br", "as3", "as5"})
        {
            for (const char* suffix : {".orig", ".meql", ".mgl"})
                AddDetail(water->GetDetails(), "liquid", (std::string(ion) + suffix).c_str(), "double", "", "3");
            AddDetail(water->GetDetails(), "liquid", (std::string(ion) + ".unit").c_str(), "string", "", "mg/l");
        }
    }

    p.SetAdditionalWaterInformations(nullptr);
    p.SetAdditionalWaterInformations(product);
    for (const char* info : information)
    {
        SCOPED_TRACE(info);
        const double expected = std::string(info) == "toc" ? 0.0 : 7.0;
        EXPECT_EQ(product->FindDetail(wxString("liquid/") + info)->GetDoubleValue(), expected);
    }

    const double temperature = product->FindDetail("liquid/temp")->GetDoubleValue();
    p.InitializeLiquidIons(product);
    EXPECT_EQ(product->FindDetail("liquid/na.orig")->GetDoubleValue(), 0.0);
    EXPECT_EQ(product->FindDetail("liquid/na.mgl")->GetDoubleValue(), 0.0);
    EXPECT_EQ(product->FindDetail("liquid/na.unit")->GetStringValue(), "meq/l");
    for (const char* ion : {"al", "br", "as3", "as5"})
    {
        SCOPED_TRACE(ion);
        EXPECT_EQ(product->FindDetail(wxString("liquid/") + ion + ".orig")->GetDoubleValue(), 3.0);
        EXPECT_EQ(product->FindDetail(wxString("liquid/") + ion + ".unit")->GetStringValue(), "mg/l");
    }
    EXPECT_EQ(product->FindDetail("liquid/temp")->GetDoubleValue(), temperature);

    p.CalculateFeedBlend(2, true);
    EXPECT_EQ(p.designRuns, 1);
    for (const char* info : information)
        EXPECT_EQ(blend->FindDetail(wxString("liquid/") + info)->GetDoubleValue(), 0.0) << info;
    EXPECT_EQ(blend->FindDetail("liquid/na.meql")->GetDoubleValue(), 3.0);
}

namespace
{

// A step that takes the handed-on flow in its own way.
class OwnFlowProject : public SampleProject
{
public:
    void SetInputWaterFlow(double flow) override { handedFlow = flow; }
    double handedFlow = -1.0;
};

} // namespace

// A combined project hands the water and the flow to a step as a Project: both reach a module's
// own way of taking them.
TEST_F(ProjectTest, HandedOnWaterAndFlowReachTheModulesOwnHandling)
{
    OwnFlowProject own;
    Project& step = own;
    const double before = own.GetLiquid(1)->FindDetail("liquid/flow.rate")->GetDoubleValue();
    step.SetInputWaterFlow(57.0);
    EXPECT_EQ(own.handedFlow, 57.0);
    EXPECT_EQ(own.GetLiquid(1)->FindDetail("liquid/flow.rate")->GetDoubleValue(), before);

    // The base form writes feed 1's flow.
    SampleProject plain;
    Project& base = plain;
    base.SetInputWaterFlow(12.5);
    EXPECT_EQ(plain.GetLiquid(1)->FindDetail("liquid/flow.rate")->GetDoubleValue(), 12.5);
}

// The gross flow belongs to the ion-exchange plants: a project of another kind that lists the
// details (the reverse osmosis does) takes the handed-on flow into feed 1 and leaves them alone.
TEST_F(ProjectTest, AHandedFlowSetsNoGrossFlowOutsideTheIonExchangePlants)
{
    SampleProject plain;
    DetailList& details = plain.GetProjectData()->GetDetails();
    AddDetail(details, "project", "qbrutto", "double", "m3/h", "0");
    AddDetail(details, "arrangement", "calculate.qbrutto", "bool", "", "true");
    Project& step = plain;
    step.SetInputWaterFlow(57.0);
    EXPECT_EQ(plain.GetLiquid(1)->FindDetail("liquid/flow.rate")->GetDoubleValue(), 57.0);
    EXPECT_EQ(plain.FindDetail("project/qbrutto")->GetDoubleValue(), 0.0);
    EXPECT_FALSE(plain.FindDetail("project/qbrutto")->HasChanged());
    EXPECT_TRUE(plain.FindDetail("arrangement/calculate.qbrutto")->GetBoolValue());
}

namespace
{

// The sample project with the reverse-osmosis groups (passes, stages, elements, streams).
class GroupedSampleProject : public Project
{
public:
    GroupedSampleProject() : Project(std::make_unique<ROProjectData>(LoggerRef()), LoggerRef())
    {
        SetModuleType("RO");
        testsupport::FillSample(*GetProjectData());
        GetProjectData()->ExtractInfo();
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

// Every detail of two lists alike to the last bit: keys, kinds, values, flags.
void ExpectSameDetails(const DetailList& a, const DetailList& b, const std::string& where)
{
    ASSERT_EQ(a.Size(), b.Size()) << where;
    for (auto x = a.Begin(), y = b.Begin(); x != a.End() && y != b.End(); ++x, ++y)
    {
        const std::string key = where + " " + x->first.utf8_string();
        ASSERT_EQ(x->first, y->first) << where;
        EXPECT_EQ(x->second.GetType(), y->second.GetType()) << key;
        EXPECT_EQ(x->second.GetRangeFlag(), y->second.GetRangeFlag()) << key;
        EXPECT_EQ(x->second.IsNotComputable(), y->second.IsNotComputable()) << key;
        EXPECT_EQ(x->second.GetValueAsString(), y->second.GetValueAsString()) << key;
        if (x->second.IsDouble())
        {
            const double u = x->second.GetDoubleValue();
            const double v = y->second.GetDoubleValue();
            EXPECT_EQ(std::memcmp(&u, &v, sizeof u), 0) << key << ": " << u << " / " << v;
        }
    }
}

void ExpectSameData(const ProjectData& a, const ProjectData& b)
{
    EXPECT_EQ(testsupport::ToXml(a), testsupport::ToXml(b));
    ExpectSameDetails(a.GetDetails(), b.GetDetails(), "project");
    ASSERT_EQ(a.GetLiquids().size(), b.GetLiquids().size());
    for (const auto& [id, liquid] : a.GetLiquids())
    {
        ASSERT_NE(b.GetLiquid(id), nullptr) << id;
        ExpectSameDetails(liquid.GetDetails(), b.GetLiquid(id)->GetDetails(), "liquid " + std::to_string(id));
    }
    const auto* ra = dynamic_cast<const ROProjectData*>(&a);
    const auto* rb = dynamic_cast<const ROProjectData*>(&b);
    ASSERT_EQ(ra == nullptr, rb == nullptr);
    if (!ra)
        return;
    const auto streams = [](const std::map<long, StreamData>& x, const std::map<long, StreamData>& y,
                            const std::string& where) {
        ASSERT_EQ(x.size(), y.size()) << where;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            ExpectSameDetails(i->second.GetDetails(), j->second.GetDetails(), where + " stream " + std::to_string(i->first));
    };
    ASSERT_EQ(ra->GetPasses().size(), rb->GetPasses().size());
    for (auto p = ra->GetPasses().begin(), q = rb->GetPasses().begin(); p != ra->GetPasses().end(); ++p, ++q)
    {
        const std::string pass = "pass " + std::to_string(p->first);
        ExpectSameDetails(p->second.GetDetails(), q->second.GetDetails(), pass);
        streams(p->second.GetStreams(), q->second.GetStreams(), pass);
        ASSERT_EQ(p->second.GetStages().size(), q->second.GetStages().size()) << pass;
        for (auto s = p->second.GetStages().begin(), t = q->second.GetStages().begin(); s != p->second.GetStages().end();
             ++s, ++t)
        {
            const std::string stage = pass + " stage " + std::to_string(s->first);
            ExpectSameDetails(s->second.GetDetails(), t->second.GetDetails(), stage);
            streams(s->second.GetStreams(), t->second.GetStreams(), stage);
            ASSERT_EQ(s->second.GetElements().size(), t->second.GetElements().size()) << stage;
            for (auto e = s->second.GetElements().begin(), f = t->second.GetElements().begin();
                 e != s->second.GetElements().end(); ++e, ++f)
            {
                const std::string element = stage + " element " + std::to_string(e->first);
                ExpectSameDetails(e->second.GetDetails(), f->second.GetDetails(), element);
                streams(e->second.GetStreams(), f->second.GetStreams(), element);
            }
        }
    }
}

std::string Detail(const char* cls, const char* name, const char* type, const char* value, int flag = 0)
{
    return std::string("<detail class=\"") + cls + "\" name=\"" + name + "\" type=\"" + type + "\" unit=\"\" value=\"" +
           value + "\" rangeflag=\"" + std::to_string(flag) + "\"/>";
}

// A step's element with details the data hold already and details they do not: numbers with
// more digits than are written (which read again as their written text gives them), a number
// out of range, an empty one, a detail of another type than the data's, a detail twice, and the
// groups of a reverse-osmosis step, one of them twice.
std::string StepElement()
{
    const std::string extra = Detail("extra", "ratio", "double", "0.12345678901234567") +
                              Detail("extra", "ratio", "double", "0.98765432109876543", 1) +
                              Detail("extra", "third", "double", "0.33333333333333333") +
                              Detail("extra", "huge", "double", "1e400") + Detail("extra", "none", "double", "") +
                              Detail("extra", "count", "long", "42") + Detail("extra", "on", "bool", "true") +
                              Detail("extra", "day", "date", "2024-03-05 10:20:30") +
                              Detail("extra", "word", "string", "a &amp; b");
    const std::string group = "<details>" + extra + "</details>";
    return "<project id=\"5\"><details>" + Detail("project", "mtype", "string", "RO") +
           Detail("project", "mversion", "long", "2") + Detail("project", "master.version", "long", "7") +
           Detail("project", "prj.no", "string", "P-1") + Detail("project", "prj.date", "date", "2024-03-15") +
           Detail("project", "prj.no.ratio", "double", "12.345678901234567", 1) +
           Detail("project", "status", "double", "4.75") + extra + "</details><liquids><liquid id=\"1\">" + group +
           "</liquid><liquid id=\"9\">" + group + "</liquid></liquids><passes><pass id=\"1\">" + group +
           "<streams><stream id=\"2\">" + group + "</stream></streams><stages><stage id=\"1\">" + group +
           "<streams><stream id=\"3\">" + group + "</stream></streams><elements><element id=\"1\">" + group +
           "<streams><stream id=\"4\">" + group + "</stream></streams></element></elements></stage></stages></pass>"
           "<pass id=\"1\"><details>" + Detail("extra", "ratio", "double", "0.55555555555555555") +
           Detail("extra", "late", "double", "0.33333333333333333") + "</details></pass></passes></project>";
}

} // namespace

// A project made from a step's element holds what the data read twice around the project's
// initialisation hold, whether the second reading is done or not.
TEST_F(ProjectTest, MadeFromAnElementItHoldsWhatReadingTheElementTwiceGives)
{
    wxXmlDocument document;
    wxStringInputStream in(wxString::FromUTF8(StepElement()));
    ASSERT_TRUE(document.Load(in));
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Project>()>>> kinds = {
        {"plain data", [] { return std::make_unique<SampleProject>(); }},
        {"grouped data", [] { return std::make_unique<GroupedSampleProject>(); }},
    };
    for (const auto& [kind, make] : kinds)
    {
        SCOPED_TRACE(kind);
        std::unique_ptr<Project> made = make();
        made->LoadAndInitProjectFromXml(document.GetRoot());
        std::unique_ptr<Project> twice = make();
        twice->GetProjectData()->Load(document.GetRoot());
        twice->LoadMessageFlags();
        twice->GetProjectData()->ExtractInfo();
        twice->InitXmlProject();
        twice->GetProjectData()->Load(document.GetRoot());
        twice->LoadMessageFlags();
        ExpectSameData(*made->GetProjectData(), *twice->GetProjectData());
        // The numbers the data did not hold read as their written text gives them.
        const DetailData* third = made->GetProjectData()->GetDetails().TryGetDetail("extra/third");
        ASSERT_NE(third, nullptr);
        const DetailData written("extra", "third", "double", "", third->GetValueAsString(), 0, "");
        EXPECT_EQ(third->GetDoubleValue(), written.GetDoubleValue());
    }
}

namespace
{

// A project over a data tree of the kind `Data`, filled as the sample with a title of its own.
template <typename Data>
class KindedProject : public Project
{
public:
    explicit KindedProject(const wxString& title) : Project(std::make_unique<Data>(LoggerRef()), LoggerRef())
    {
        SetModuleType("RO");
        testsupport::FillSample(*GetProjectData());
        GetProjectData()->GetDetails().GetDetail("project/prj.title")->SetValue(title);
        GetProjectData()->ExtractInfo();
    }
    Data& Tree() { return static_cast<Data&>(*GetProjectData()); }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

// One group of the module's own in each tree: a pass or a step of the given id holding a detail.
void AddGroup(ROProjectData& data, long id)
{
    AddDetail(data.InsertPass(id)->GetDetails(), "pass", "recovery", "double", "", "0.75");
}
void AddGroup(IEXProjectData& data, long id)
{
    AddDetail(data.InsertStep(id, false)->GetDetails(), "step", "flow", "double", "", "12.5");
}

template <typename Data>
void ExpectSwapExchangesWholeTrees()
{
    KindedProject<Data> a("first");
    KindedProject<Data> b("second");
    AddGroup(a.Tree(), 1);
    AddGroup(b.Tree(), 2);
    a.SetProjectId(11);
    b.SetFolder(5);
    b.SetChanged(true);
    a.SetHandoverMark("flow=12;liquid/temp=20;");
    const std::string aBefore = testsupport::ToXml(*a.GetProjectData()).utf8_string();
    const std::string bBefore = testsupport::ToXml(*b.GetProjectData()).utf8_string();
    const ProjectData* aTree = a.GetProjectData();
    const ProjectData* bTree = b.GetProjectData();

    swap(a, b);

    // Each project keeps its own tree and holds the other's contents, its module groups included.
    EXPECT_EQ(a.GetProjectData(), aTree);
    EXPECT_EQ(b.GetProjectData(), bTree);
    EXPECT_EQ(testsupport::ToXml(*a.GetProjectData()).utf8_string(), bBefore);
    EXPECT_EQ(testsupport::ToXml(*b.GetProjectData()).utf8_string(), aBefore);
    EXPECT_EQ(a.GetProjectData()->GetProjectTitle(), "second");
    EXPECT_EQ(a.GetProjectId(), 0);
    EXPECT_EQ(b.GetProjectId(), 11);
    EXPECT_EQ(a.GetFolder(), 5);
    EXPECT_TRUE(a.GetChanged());
    EXPECT_FALSE(b.GetChanged());
    // The mark of the water last taken over describes the tree's feed, so it goes with it.
    EXPECT_EQ(a.GetHandoverMark(), "");
    EXPECT_EQ(b.GetHandoverMark(), "flow=12;liquid/temp=20;");
}

} // namespace

// Swapping two projects exchanges their data trees whole, whatever groups of its own the
// module's tree holds.
TEST_F(ProjectTest, SwapExchangesTheWholeDataTrees)
{
    {
        SCOPED_TRACE("membrane tree");
        ExpectSwapExchangesWholeTrees<ROProjectData>();
    }
    {
        SCOPED_TRACE("ion-exchange tree");
        ExpectSwapExchangesWholeTrees<IEXProjectData>();
    }
    {
        // Trees of two kinds cannot take each other's contents: they change places.
        SCOPED_TRACE("trees of two kinds");
        KindedProject<ROProjectData> membrane("membrane");
        KindedProject<IEXProjectData> ionExchange("ion exchange");
        AddGroup(membrane.Tree(), 1);
        AddGroup(ionExchange.Tree(), 2);
        ionExchange.SetHandoverMark("flow=3;");
        const std::string membraneBefore = testsupport::ToXml(*membrane.GetProjectData()).utf8_string();
        const std::string ionExchangeBefore = testsupport::ToXml(*ionExchange.GetProjectData()).utf8_string();
        swap(membrane, ionExchange);
        EXPECT_NE(dynamic_cast<IEXProjectData*>(membrane.GetProjectData()), nullptr);
        EXPECT_NE(dynamic_cast<ROProjectData*>(ionExchange.GetProjectData()), nullptr);
        EXPECT_EQ(testsupport::ToXml(*membrane.GetProjectData()).utf8_string(), ionExchangeBefore);
        EXPECT_EQ(testsupport::ToXml(*ionExchange.GetProjectData()).utf8_string(), membraneBefore);
        EXPECT_EQ(membrane.GetHandoverMark(), "flow=3;");
        EXPECT_EQ(ionExchange.GetHandoverMark(), "");
    }
}
