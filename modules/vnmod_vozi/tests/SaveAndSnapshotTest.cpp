// A closed-circuit design saved, reloaded and recalculated, the element types a stored project
// names that the catalogue lacks, the stored text of the tree, and snapshots restored or damaged.

#include "VoziDesignFixture.h"

using namespace vozi_project;

namespace {

TEST_F(VoziDesign, SaveReloadAndRecalculateAreIdentical)
{
    VOZIProject& p = *project;
    const char* const passNames[] = {"pass/pressure.feed",   "pass/cc.max.pressure.feed", "pass/cc.avg.pressure.feed",
                                     "pass/ccd.cycle.count", "pass/ccd.time.cc",          "pass/flux.perm.avg"};
    std::vector<double> before;
    for (const char* name : passNames)
        before.push_back(p.GetDouble(name, 1));
    const long n = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    std::vector<double> cycles;
    for (int c = 0; c < n; ++c)
        cycles.push_back(p.GetDouble("cycle/pressure.feed", 1, 101 + c));
    const double productTds = p.GetDouble("stream/tds", 1, -1, -1, 5);
    const double energy = p.GetDouble("project/power.consumpt");
    const long flags1 = p.GetLong("project/msg.flags.1");
    const long flags2 = p.GetLong("project/msg.flags.2");
    ASSERT_TRUE(p.Save());
    const int id = p.GetProjectId();
    ASSERT_GT(id, 0);

    VOZIProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reloaded.Load());
    const auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < std::size(passNames); ++i)
            EXPECT_DOUBLE_EQ(reloaded.GetDouble(passNames[i], 1), before[i]) << passNames[i];
        ASSERT_EQ(reloaded.GetLong("pass/ccd.cycle.count.rounded", 1), n);
        for (int c = 0; c < n; ++c)
            EXPECT_DOUBLE_EQ(reloaded.GetDouble("cycle/pressure.feed", 1, 101 + c), cycles[static_cast<size_t>(c)]);
        EXPECT_DOUBLE_EQ(reloaded.GetDouble("stream/tds", 1, -1, -1, 5), productTds);
        EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/power.consumpt"), energy);
        EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), flags1);
        EXPECT_EQ(reloaded.GetLong("project/msg.flags.2"), flags2);
    };
    compare("reloaded");
    vozitest::CalculateAll(reloaded);
    compare("recalculated");
}

// A stored project naming element types the catalogue no longer holds opens with the type a new
// design of the feed takes in their place, wherever the design reads a type: the pass, its stages
// and the element groups of a stage's own vessel configuration. The types the catalogue holds
// stay, and the reopened design runs.
TEST_F(VoziDesign, StoredElementTypesTheCatalogueLacksGiveWayToTheFeedsDefault)
{
    VOZIProject& p = *project;
    const std::string held = p.GetText("stage/element.type", 1, 0);
    p.Detail("stage/vessel.config", 1, 0).SetValue(true);
    p.SetNumber("stage/vessel.element.types", 2, 1, 0);
    p.SetNumber("stage/vessel.element.count.1", 4, 1, 0);
    p.SetNumber("stage/vessel.element.count.2", 2, 1, 0);
    p.Detail("stage/vessel.element.type.2", 1, 0).SetValue(wxString::FromUTF8(held));
    struct Case
    {
        const char* detail;
        int stage; // -1: a pass detail
        bool lacking;
    };
    const Case cases[] = {
        {"pass/element.type", -1, true},
        {"stage/element.type", 0, true},
        {"stage/element.type", 1, true},
        {"stage/vessel.element.type.1", 0, true},
        {"stage/vessel.element.type.2", 0, false},
    };
    const auto type = [](VOZIProject& q, const Case& c) -> DetailData& {
        return c.stage < 0 ? q.Detail(c.detail, 1) : q.Detail(c.detail, 1, c.stage);
    };
    for (const Case& c : cases)
        if (c.lacking)
            type(p, c).SetValue(wxString("No such element"));
    ASSERT_TRUE(p.Save());

    VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    // The feed's default type, of the plain or the low-flow kind as the plant's permeate flow asks.
    const std::string standIn = reopened.GetText("pass/element.type", 1);
    const double tds = reopened.LiquidDetail("liquid/tds", 0).GetDoubleValue();
    ASSERT_TRUE(standIn == VOZIProject::GetDefaultMembraneType("WT_BRACKISH", tds, false) ||
                standIn == VOZIProject::GetDefaultMembraneType("WT_BRACKISH", tds, true))
        << standIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.detail) + " of stage " + std::to_string(c.stage));
        EXPECT_EQ(type(reopened, c).GetStdStringValue(), c.lacking ? standIn : held);
        EXPECT_EQ(type(reopened, c).HasChanged(), c.lacking);
    }
    EXPECT_NO_THROW(vozitest::CalculateAll(reopened));
}

// A calculated project whose element type the catalogue no longer holds opens with the stand-in
// type; its stored results came from the old element, so the design runs again as the design
// page opens, and the results then name the element the inputs show.
TEST_F(VoziDesign, AStandInElementTypeIsDesignedAgainWhenTheDesignPageOpens)
{
    VOZIProject& p = *project;
    p.Detail("arrangement/calculated").SetValue(true); // as the design page marks a run
    p.Detail("pass/element.type", 1).SetValue(wxString("No such element"));
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("No such element"));
    // The stored results as the old element gave them.
    p.Detail("project/element.list").SetValue(wxString("No such element:4"));
    ASSERT_TRUE(p.Save());

    VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    const std::string standIn = reopened.GetText("stage/element.type", 1, 0);
    ASSERT_NE(standIn, "No such element");
    EXPECT_TRUE(reopened.GetBool("arrangement/recalculate"));
    reopened.InitializeDesign(false); // a design the page has shown before
    EXPECT_TRUE(reopened.IsDesignValid()) << reopened.GetDesignFailureReason();
    const std::string list = reopened.GetText("project/element.list");
    EXPECT_EQ(list.find("No such element"), std::string::npos) << list;
    EXPECT_NE(list.find(standIn), std::string::npos) << list;
}

// Only a stand-in in a calculated design asks for the design to run again: a calculated design
// whose types the catalogue holds opens with its stored results, and one not yet calculated has
// no results to renew. None of them is marked changed by the opening.
TEST_F(VoziDesign, OnlyAStandInInACalculatedDesignAsksForARunOnOpening)
{
    struct Case
    {
        const char* name;
        bool calculated, lacking;
        bool recalculate;
    };
    const Case cases[] = {
        {"held, calculated", true, false, false},
        {"held, not calculated", false, false, false},
        {"lacking, not calculated", false, true, false},
        {"lacking, calculated", true, true, true},
    };
    VOZIProject& p = *project;
    const wxString held = p.Detail("stage/element.type", 1, 0).GetStringValue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.Detail("arrangement/calculated").SetValue(c.calculated);
        p.Detail("arrangement/recalculate").SetValue(false);
        p.Detail("stage/element.type", 1, 0).SetValue(c.lacking ? wxString("No such element") : held);
        ASSERT_TRUE(p.Save());

        VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
        reopened.GetProjectData()->SetModuleType("VOZI");
        ASSERT_TRUE(reopened.Load());
        const std::string type = reopened.GetText("stage/element.type", 1, 0);
        if (c.lacking)
            EXPECT_NE(type, "No such element");
        else
            EXPECT_EQ(type, held.utf8_string());
        EXPECT_EQ(reopened.GetBool("arrangement/recalculate"), c.recalculate);
        EXPECT_FALSE(reopened.GetChanged());
    }
}

// The calculated project's stored text, written straight from its data, is byte for byte what
// the library's writer writes of the project's full node tree.
TEST_F(VoziDesign, TheStoredTextIsTheLibraryWritersTextOfTheFullTree)
{
    ProjectData& data = *project->GetProjectData();
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    data.Save(doc.GetRoot(), false);
    wxMemoryOutputStream library;
    ASSERT_TRUE(doc.Save(library, 2));
    std::string expected(library.GetLength(), '\0');
    library.CopyTo(expected.data(), expected.size());

    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));
    wxMemoryInputStream compressed(snapshot.GetOutputStreamBuffer()->GetBufferStart(), snapshot.GetLength());
    wxZlibInputStream zlib(compressed, wxZLIB_ZLIB);
    std::string text;
    char buffer[65536];
    while (zlib.Read(buffer, sizeof buffer).LastRead() > 0)
        text.append(buffer, zlib.LastRead());
    ASSERT_GT(expected.size(), 100000u);
    EXPECT_TRUE(text == expected) << "sizes " << text.size() << " and " << expected.size();

    // Read back by the project's own reader, the text fills a fresh tree as the XML reader's
    // nodes do.
    const std::unique_ptr<wxXmlDocument> straight =
        xmltext::ReadWrittenDocument(std::make_shared<const std::string>(text));
    ASSERT_NE(straight, nullptr);
    wxXmlDocument reference;
    wxString problem;
    ASSERT_TRUE(bounded_input::LoadXml(reference, text.data(), text.size(), problem));
    const auto reloaded = [&](const wxXmlDocument& read) {
        std::unique_ptr<ROProjectData> tree = project->AllocateDesign();
        EXPECT_TRUE(tree->Load(read.GetRoot()->GetChildren()));
        wxXmlDocument again;
        again.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
        tree->Save(again.GetRoot(), false);
        wxMemoryOutputStream out;
        EXPECT_TRUE(again.Save(out, 2));
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    const std::string fromNodes = reloaded(reference);
    EXPECT_TRUE(reloaded(*straight) == fromNodes);
    EXPECT_TRUE(fromNodes == expected);
}

TEST_F(VoziDesign, SnapshotRoundTripAndAnUnreadableSnapshot)
{
    VOZIProject& p = *project;
    wxMemoryOutputStream snapshot;
    p.SaveDesignToMemory(snapshot);
    const double pressure = p.GetDouble("pass/pressure.feed", 1);
    p.SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(p);
    EXPECT_NE(p.GetDouble("pass/pressure.feed", 1), pressure);
    ASSERT_TRUE(p.LoadDesignFromMemory(snapshot));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/pressure.feed", 1), pressure);
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/recovery.rate", 1), 90.0);

    wxMemoryOutputStream garbage;
    garbage.Write("not a project", 13);
    EXPECT_FALSE(p.LoadDesignFromMemory(garbage));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/pressure.feed", 1), pressure);
}

// The project document of a tree (as the project database would store it), uncompressed.
std::string DocumentOf(VOZIProject& p)
{
    wxMemoryOutputStream out;
    p.GetProjectData()->SaveToMemory(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZlibInputStream zlib(in);
    std::string text;
    char block[4096];
    while (zlib.Read(block, sizeof block).LastRead() > 0)
        text.append(block, zlib.LastRead());
    return text;
}

// Where two documents part, with some text of each around it; empty when they are the same.
std::string Difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n" + a.substr(from, 300) + "\n---\n" + b.substr(from, 300);
}

// A snapshot restores what restoring the same state from the project document restores: two
// projects go the same way, one keeps the snapshot, the other the document, both are changed
// and recalculated, then restored. Only the snapshot keeps every bit of the numbers.
TEST(VoziSnapshot, RestoresWhatTheProjectDocumentRestores)
{
    using Step = void (*)(VOZIProject&);
    struct Case
    {
        const char* name;
        Step beforeSnapshot;
        Step beforeRestore;
        bool takesDocument; // the tree cannot take the snapshot's values as they are
    };
    const Case cases[] = {
        {"calculated design", [](VOZIProject&) {}, [](VOZIProject&) {}, false},
        {"title over two lines", [](VOZIProject& p) { p.Detail("project/prj.title").SetValueFromString("a\nb\tc"); },
         [](VOZIProject&) {}, false},
        {"title with a vertical tab",
         [](VOZIProject& p) { p.Detail("project/prj.title").SetValueFromString("a\vb"); }, [](VOZIProject&) {}, true},
        {"a number that is not computable", [](VOZIProject& p) { p.Detail("stream/tds", 1, -1, -1, 5).SetNotComputable(); },
         [](VOZIProject&) {}, false},
        {"a key the tree has lost", [](VOZIProject&) {},
         [](VOZIProject& p) { p.GetProjectData()->GetDetails().RemoveDetail("project/power.consumpt"); }, true},
        {"a pass the tree has lost", [](VOZIProject&) {}, [](VOZIProject& p) { p.GetProjectData()->DeletePass(1); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = vozitest::NewProject();
        auto b = vozitest::NewProject();
        for (VOZIProject* p : {a.get(), b.get()}) {
            p->Detail("project/prj.uuid").SetValue(wxString("9F0D1C52-0000-4000-8000-000000000001"));
            vozitest::EnterBrackishDesign(*p);
            vozitest::CalculateAll(*p);
            c.beforeSnapshot(*p);
        }
        const double pressure = a->GetDouble("pass/pressure.feed", 1);
        const long flags = a->GetLong("project/msg.flags.1");
        wxMemoryOutputStream snapshot;
        a->SaveDesignToMemory(snapshot);
        wxMemoryOutputStream unused; // the same message flags and header as the snapshot
        b->SaveDesignToMemory(unused);
        wxMemoryOutputStream document;
        b->GetProjectData()->SaveToMemory(document);

        for (VOZIProject* p : {a.get(), b.get()}) {
            p->SetNumber("pass/recovery.rate", 85.0, 1);
            vozitest::CalculateAll(*p);
            c.beforeRestore(*p);
        }
        ASSERT_TRUE(a->LoadDesignFromMemory(snapshot));
        ASSERT_TRUE(b->LoadDesignFromMemory(document));
        EXPECT_EQ(Difference(DocumentOf(*a), DocumentOf(*b)), "");
        EXPECT_EQ(a->GetLong("project/msg.flags.1"), flags);
        if (!c.takesDocument) {
            EXPECT_EQ(a->GetDouble("pass/pressure.feed", 1), pressure);
        }
        EXPECT_NEAR(b->GetDouble("pass/pressure.feed", 1), pressure, 1e-12 * pressure);
    }
}

TEST_F(VoziDesign, ADamagedSnapshotLeavesTheProjectAsItWas)
{
    wxMemoryOutputStream snapshot;
    project->SaveDesignToMemory(snapshot);
    std::string bytes(snapshot.GetLength(), '\0');
    snapshot.CopyTo(bytes.data(), bytes.size());
    project->SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(*project);
    const std::string before = DocumentOf(*project);
    for (std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t{9}}) {
        wxMemoryOutputStream damaged;
        damaged.Write(bytes.data(), cut);
        EXPECT_FALSE(project->LoadDesignFromMemory(damaged)) << cut;
        EXPECT_EQ(Difference(DocumentOf(*project), before), "") << cut;
    }
    wxMemoryOutputStream whole;
    whole.Write(bytes.data(), bytes.size());
    EXPECT_TRUE(project->LoadDesignFromMemory(whole));
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/recovery.rate", 1), 90.0);
}

} // namespace
