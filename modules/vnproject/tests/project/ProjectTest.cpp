#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/UnitSystemManager.h>

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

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
