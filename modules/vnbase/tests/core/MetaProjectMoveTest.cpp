// Steps inserted in front and moved in the step tree, and what the step in front takes over.
#include "MetaProjectFixture.h"

using namespace metaproject_test;

TEST_F(MetaProjectFixture, MovesInsertionsInFrontAndStatusList)
{
    MetaProject m = Make();
    m.InsertProductWaterProject(Step("RO", 0, 2));
    m.InsertProductWaterProject(Step("VE", 0, 1));
    m.InsertProductWaterProject(Step("RO", 0, 3));
    const auto stati = m.GetMaxModulesStati();
    ASSERT_EQ(stati.size(), 2u);
    EXPECT_EQ(stati[0], (std::pair<wxString, long>("RO", 3)));
    EXPECT_EQ(stati[1], (std::pair<wxString, long>("VE", 1)));

    bool merged = false, balancing = false;
    wxString names;
    // The last step to the front: the former first step follows it.
    m.Move({0, 0}, {}, merged, balancing, names);
    EXPECT_EQ(Types(m), (std::vector<std::string>{"RO", "RO", "VE"}));
    EXPECT_EQ(m.GetProject({})->GetStatus(), 3);
    // A step to a waste-water place.
    m.Move({0, 0}, {1}, merged, balancing, names);
    EXPECT_EQ(m.GetModuleType({1}), "VE");
    m.InsertFeedWaterProject(Step("SD"), merged, balancing, names);
    EXPECT_EQ(Types(m), (std::vector<std::string>{"SD", "RO", "RO", "VE"}));
    EXPECT_FALSE(merged);
    m.DeleteFeedWaterProject(merged, balancing, names);
    EXPECT_EQ(Types(m), (std::vector<std::string>{"RO", "RO", "VE"}));
}

// The step put or moved in front takes over the feeds of the step that held the front: one feed
// alone, or the blend and every feed; a reverse osmosis taking another module's water balances it
// and converts its named free ions; an ultrafiltration's water type is not taken over.
TEST_F(MetaProjectFixture, TheStepInFrontTakesOverTheFeedsOfTheStepThatHeldTheFront)
{
    struct Case {
        const char* what;
        const char* source;
        long status;
        long feeds;
        const char* target;
        bool moved; // moved to the front, else put in front
        std::vector<long> copied;
        long feedsAfter;
        bool balancing;
        const char* merged; // the free ions converted, as reported
        const char* waterType;
    };
    const Case cases[] = {
        {"in front of a step not yet designed", "RO", 0, 1, "VE", false, {}, 2, false, "", "WT_WELL"},
        {"in front of a designed step of one feed", "RO", 1, 1, "VE", false, {1}, 1, false, "", "WT_SEA_MEDIA"},
        {"in front of a step of three feeds", "RO", 2, 3, "VE", false, {0, 1, 2, 3}, 3, false, "", "WT_SEA_MEDIA"},
        {"in front of a step of no feed", "RO", 2, 0, "VE", false, {}, 0, false, "", "WT_WELL"},
        {"moved in front of a step not yet designed, whatever its status", "RO", 0, 1, "VE", true, {1}, 1, false, "",
         "WT_SEA_MEDIA"},
        {"a reverse osmosis taking a demineralization's water", "VE", 1, 1, "RO", false, {1}, 1, true,
         "Lithium, Iodide", "WT_SEA_MEDIA"},
        {"a reverse osmosis of three feeds taking a softener's water", "SD", 1, 3, "VOZI", true, {0, 1, 2, 3}, 3, true,
         "Lithium, Iodide, Lithium, Iodide, Lithium, Iodide, Lithium, Iodide", "WT_SEA_MEDIA"},
        {"one reverse osmosis taking another's water", "RO", 1, 1, "VOZI", false, {1}, 1, false, "", "WT_SEA_MEDIA"},
        {"a demineralization taking an ultrafiltration's water", "UF", 1, 1, "VE", false, {1}, 1, false, "",
         "WT_WELL"},
        {"an ultrafiltration taking another's water", "UF", 1, 1, "UF", true, {1}, 1, false, "", "WT_SEA_MEDIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetaProject m = Make();
        ModuleProjectHandle source = WaterStep(c.source, c.status, c.feeds, 10.0);
        ModuleProjectHandle target = WaterStep(c.target, 0, 2, 50.0);
        for (long i = 0; i <= 3; ++i) {
            LiquidDetail(*source, i, "liquid/water.type").SetValue(wxString("WT_SEA_MEDIA"));
            LiquidDetail(*source, i, "liquid/balance.auto").SetValue(false);
            LiquidDetail(*source, i, "liquid/x1.name").SetValue(wxString("Lithium"));
            LiquidDetail(*source, i, "liquid/x1.meql").SetValue(1.5);
            LiquidDetail(*source, i, "liquid/y2.name").SetValue(wxString("Iodide"));
            LiquidDetail(*source, i, "liquid/y2.meql").SetValue(0.5);
            LiquidDetail(*target, i, "liquid/water.type").SetValue(wxString("WT_WELL"));
        }
        Project* s = source.get();
        Project* t = target.get();
        bool merged = false, balancing = false;
        wxString names;
        m.InsertProductWaterProject(std::move(source));
        if (c.moved) {
            m.InsertProductWaterProject(std::move(target));
            m.Move({0}, {}, merged, balancing, names);
        } else {
            m.InsertFeedWaterProject(std::move(target), merged, balancing, names);
        }
        ASSERT_EQ(m.GetProject({}), t);
        ASSERT_EQ(m.GetProject({0}), s);
        EXPECT_EQ(t->FindDetail("arrangement/feed.count")->GetLongValue(), c.feedsAfter);
        EXPECT_EQ(balancing, c.balancing);
        EXPECT_EQ(merged, *c.merged != 0);
        EXPECT_EQ(names, c.merged);
        for (long i = 0; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const bool copied = std::find(c.copied.begin(), c.copied.end(), i) != c.copied.end();
            // x1 (1.5 meq/l) goes into sodium, y2 (0.5 meq/l) into chloride.
            const bool converted = copied && *c.merged;
            EXPECT_DOUBLE_EQ(LiquidDetail(*t, i, "liquid/na.meql").GetDoubleValue(),
                             (copied ? 10.0 : 50.0) + static_cast<double>(i) + (converted ? 1.5 : 0.0));
            EXPECT_DOUBLE_EQ(LiquidDetail(*t, i, "liquid/cl.meql").GetDoubleValue(), converted ? 0.5 : 0.0);
            // The type is a text whatever was copied, as every reader takes it.
            const DetailData& type = LiquidDetail(*t, i, "liquid/water.type");
            ASSERT_TRUE(std::holds_alternative<wxString>(type.GetVariant()));
            EXPECT_EQ(type.GetStringValue(), copied ? c.waterType : "WT_WELL");
            if (!copied)
                continue;
            EXPECT_EQ(LiquidDetail(*t, i, "liquid/balance.auto").GetBoolValue(), c.balancing);
            EXPECT_EQ(LiquidDetail(*t, i, "liquid/balance.ph").GetBoolValue(), c.balancing);
            EXPECT_EQ(LiquidDetail(*t, i, "liquid/x1.name").GetStringValue(), *c.merged ? "" : "Lithium");
        }
        // The step that held the front keeps its own water.
        EXPECT_DOUBLE_EQ(LiquidDetail(*s, 1, "liquid/na.meql").GetDoubleValue(), 11.0);
        EXPECT_EQ(LiquidDetail(*s, 1, "liquid/x1.name").GetStringValue(), "Lithium");
    }
}

// A step moved in front of an ultrafiltration treats the raw water: a filtrate's water type it held
// below gives way to the raw water's type where its module designs with that, else to the
// catalogue's default; a type of its own stays.
TEST_F(MetaProjectFixture, AStepMovedInFrontOfAnUltrafiltrationTakesTheRawWatersType)
{
    struct Case {
        const char* what;
        const char* target;
        const char* ownType;
        const char* rawType;
        const char* typeAfter;
    };
    const Case cases[] = {
        {"a reverse osmosis of the surface water's filtrate", "RO", "WT_SURFACE_MFUF", "WT_SURFACE_MEDIA",
         "WT_SURFACE_MEDIA"},
        {"a reverse osmosis of the seawater's filtrate", "VOZI", "WT_SEA_MFUF", "WT_SEA_WELL", "WT_SEA_WELL"},
        {"a filtrate type the raw water names too", "RO", "WT_SURFACE_MFUF", "WT_SURFACE_MFUF", "WT_SURFACE_MFUF"},
        {"a demineralization offered no seawater type", "VE", "WT_SEA_MFUF", "WT_SEA_MEDIA", "WT_UNKNOWN"},
        {"a reverse osmosis of a type the user chose", "RO", "WT_WELL", "WT_SURFACE_MEDIA", "WT_WELL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetaProject m = Make();
        ModuleProjectHandle uf = WaterStep("UF", 2, 1, 10.0);
        ModuleProjectHandle step = WaterStep(c.target, 2, 1, 50.0);
        LiquidDetail(*uf, 1, "liquid/water.type").SetValue(wxString(c.rawType));
        LiquidDetail(*step, 1, "liquid/water.type").SetValue(wxString(c.ownType));
        Project* t = step.get();
        m.InsertProductWaterProject(std::move(uf));
        m.InsertProductWaterProject(std::move(step));
        bool merged = false, balancing = false;
        wxString names;
        m.Move({0}, {}, merged, balancing, names);
        ASSERT_EQ(m.GetProject({}), t);
        EXPECT_DOUBLE_EQ(LiquidDetail(*t, 1, "liquid/na.meql").GetDoubleValue(), 11.0) << "the raw water is taken over";
        EXPECT_EQ(LiquidDetail(*t, 1, "liquid/water.type").GetStringValue(), c.typeAfter);
    }
}

// The identifier a new combined project gets, its long title, the positions a node of the step
// tree knows, and a step moved onto a taken product-water place or onto no successor position.
TEST_F(MetaProjectFixture, IdentifierLongTitleNodePositionsAndAMoveOntoATakenPlace)
{
    MetaProject m = Make();
    const wxString id = m.GetUuid();
    EXPECT_TRUE(wxRegEx("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").Matches(id)) << id;
    EXPECT_EQ(m.GetUuid(), id);
    ASSERT_NE(m.GetProjectData()->FindDetail("project/prj.uuid"), nullptr);
    EXPECT_EQ(m.GetProjectData()->FindDetail("project/prj.uuid")->GetValueAsString(), id);
    EXPECT_NE(Make().GetUuid(), id);

    m.SetText("project/prj.no", "P-17");
    m.SetProjectTitle("Plant");
    if (DetailData* date = m.GetProjectData()->FindDetail("project/prj.date"))
        date->SetValue(wxDateTime(17, wxDateTime::May, 2024));
    else
        m.SetText("project/prj.date", "2024-05-17");
    EXPECT_EQ(m.GetLongProjectTitle(), "P-17 / 2024-05-17 / Plant");

    TreeNode<int> node;
    for (int pos : {2, -1}) {
        for (const auto& call : std::vector<std::function<void()>>{[&] { node.GetChild(pos); },
                                                                   [&] { node.ReleaseChild(pos); }}) {
            try {
                call();
                ADD_FAILURE() << pos;
            } catch (const std::logic_error& e) {
                EXPECT_EQ(e.what(), "Node has no child at pos: " + std::to_string(pos));
            }
        }
    }
    TreeNode<int> child;
    child.m_value = 7;
    node.SetChild(std::move(child), 5);
    EXPECT_EQ(node.GetChild(0), nullptr);
    EXPECT_EQ(node.GetChild(1), nullptr);

    // C moved onto B's place below A: B follows C as its product-water successor.
    MetaProject chain = Make();
    chain.InsertProductWaterProject(Step("VE"));
    chain.InsertProductWaterProject(Step("RO"));
    chain.InsertProductWaterProject(Step("SD"));
    bool merged = false, balancing = false;
    wxString names;
    chain.Move({0, 0}, {0}, merged, balancing, names);
    EXPECT_EQ(Types(chain), (std::vector<std::string>{"VE", "SD", "RO"}));
    EXPECT_EQ(chain.GetRoutes(), (std::vector<Route>{{}, {0}, {0, 0}}));
    // A place that is no successor position moves nothing and loses no step.
    for (const Route& from : {Route{0, 0}, Route{}}) {
        chain.Move(from, {0, 2}, merged, balancing, names);
        EXPECT_EQ(Types(chain), (std::vector<std::string>{"VE", "SD", "RO"}));
    }
    EXPECT_EQ(*m_allocator.live, 3);
}
