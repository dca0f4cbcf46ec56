// A polisher as the program makes, stores and opens it: a new project's starting values, a
// stored project opened as it was saved or handed on from an earlier layout, and the plug-in
// discovered by the module factory.
#include "PolisherTestSupport.h"

namespace
{

// A polisher has one design: a stored project whose mixed-bed kind text says otherwise (only a
// file edited by hand can) opens as the polisher's bed, and designs its primary filter and both
// resins, instead of being laid out as a ready-to-use unit or the check of an installed bed.
TEST(CpProject, AStoredPolisherOpensAsThePolisherWhateverItsKindText)
{
    for (const char* text : {"MB", "RTUMB", "MBCHECK", ""})
    {
        SCOPED_TRACE(std::string("kind \"") + text + "\"");
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        p->Detail("arrangement/use.primary.cation").SetValue(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        p->Detail("arrangement/type").SetValue(wxString(text));
        std::unique_ptr<CPProject> q;
        ASSERT_NO_THROW(q = Reopen(*p));
        EXPECT_EQ(q->GetText("arrangement/type"), "MB");
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_GT(q->PrimaryDouble("compcomp/vol"), 0.0);
        EXPECT_GT(D(*q, "compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_GT(D(*q, "compcomp/vol", 1, 1, 1, 2), 0.0);
    }
}

// Each step carries its run time; the plant holds none. A project stored while the plant held
// it is handed it on opening: both steps take it (also over a run time the primary step held,
// which nothing read while the plant held the run time), the plant's is 0 and the project is
// calculated at once with the results it had. Saved and opened again, it stays so.
TEST(CpProject, StoredRunTimeIsHandedToTheStepsOnceAndCalculated)
{
    auto p = NewProject();
    // A new project holds no run time, neither at the plant nor at the bed's step.
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), 0.0);
    EnterCondensate(*p, 60.0, 300.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 20.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), 0.0); // the design writes the run time at the step
    const double primaryVolume = p->PrimaryDouble("compcomp/vol"), bedVolume = D(*p, "compcomp/vol", 1, 1, 1, 1);
    const double bedThroughput = D(*p, "project/wbrutto"), netFlow = D(*p, "project/qnetto");
    ASSERT_GT(primaryVolume, 0.0);
    {
        // Saved and opened again: nothing to hand over, the same values.
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(D(*q, "project/wbrutto"), bedThroughput);
    }
    struct Case
    {
        double bedRunTime;     // stored in the bed's step
        double primaryRunTime; // stored in the primary filter's step
        double expectPrimary;
    };
    // The plant's run time goes to both steps, whatever they held.
    for (const Case& c : {Case{0.0, 0.0, 20.0}, Case{20.0, 0.0, 20.0}, Case{0.0, 10.0, 20.0}, Case{20.0, 30.0, 20.0},
                          Case{168.0, 10.0, 20.0}})
    {
        SCOPED_TRACE(c.primaryRunTime);
        // As stored while the plant held the run time, with results that are out of date.
        p->Detail("project/lz").SetValue(20.0);
        p->Detail("step/lz", 1).SetValue(c.bedRunTime);
        p->PrimaryDetail("step/lz")->SetValue(c.primaryRunTime);
        p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("step/lz"), c.expectPrimary);
        EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
        // Calculated on opening: the results are those of the run times it carries.
        EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(D(*q, "project/wbrutto"), bedThroughput);
        EXPECT_DOUBLE_EQ(D(*q, "project/qnetto"), netFlow);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("compcomp/vol"), primaryVolume);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("step/wbrutto"), 300.0 * c.expectPrimary);
        // Once handed over, a later opening finds nothing to hand over: stale results stay as
        // stored, and the run times stay where they are.
        q->PrimaryDetail("compcomp/vol")->SetValue(1.0);
        auto r = Reopen(*q);
        EXPECT_DOUBLE_EQ(r->PrimaryDouble("compcomp/vol"), 1.0);
        EXPECT_DOUBLE_EQ(D(*r, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(D(*r, "project/lz"), 0.0);
    }
    // A stored project with no run time at the plant is not calculated on opening.
    p->Detail("project/lz").SetValue(0.0);
    p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
    EXPECT_DOUBLE_EQ(Reopen(*p)->PrimaryDouble("compcomp/vol"), 1.0);
    // A stored project that no longer calculates still opens, with its stored results and the reason.
    p->Detail("project/lz").SetValue(20.0);
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString("No such resin"));
    p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
    std::unique_ptr<CPProject> q;
    ASSERT_NO_THROW(q = Reopen(*p));
    EXPECT_DOUBLE_EQ(q->PrimaryDouble("compcomp/vol"), 1.0);
    EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
    EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
    bool said = false;
    for (const std::string& m : q->GetPolisherMessages())
        said = said || m.find("could not be calculated on opening") != std::string::npos;
    EXPECT_TRUE(said);
}

// A project saved by this program (the run time at the steps only) opens as it was stored: nothing
// is recalculated, no value changes and the project is not marked modified.
TEST(CpProject, SavedProjectOpensWithItsStoredValuesAndUnmodified)
{
    struct Case
    {
        const char* what;
        double plantRunTime; // left at the plant after the calculation, before saving
    };
    for (const Case& c : {Case{"run time at the step only", 0.0}})
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 20.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        p->Detail("project/lz").SetValue(c.plantRunTime);
        p->Detail("project/lz").SetChanged(c.plantRunTime > 0.0);
        ASSERT_TRUE(p->Save());
        const std::vector<std::string> saved = StoredValues(*p);
        auto q = Reopen(*p);
        EXPECT_FALSE(q->GetChanged());
        const std::vector<std::string> opened = StoredValues(*q);
        std::vector<std::string> differ;
        std::set_symmetric_difference(saved.begin(), saved.end(), opened.begin(), opened.end(),
                                      std::back_inserter(differ));
        EXPECT_TRUE(differ.empty()) << differ.size() << " lines differ, the first: " << differ.front();
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        // Opening builds no design: the first calculation does.
        EXPECT_EQ(q->GetDesign(), nullptr);
        for (const std::string& m : q->GetPolisherMessages())
            EXPECT_EQ(m.find("on opening"), std::string::npos) << m;
    }
}

// Opening builds no design, so a stored project whose bed the catalogue no longer knows opens
// with its stored results; the calculation then says what is wrong.
TEST(CpProject, StoredProjectWithAnUnknownBedResinStillOpens)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double volume = D(*p, "compcomp/vol", 1, 1, 1, 1);
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString("No such resin"));
    std::unique_ptr<CPProject> q;
    ASSERT_NO_THROW(q = Reopen(*p));
    EXPECT_EQ(q->GetDesign(), nullptr);
    EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_THROW(q->CalculateDesign(), std::invalid_argument);
}

TEST(CpProject, PrimaryFilterIsStepTwoOfTheStoredProject)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    // Step 2 stands from the start, with the primary filter's own resin and acid.
    EXPECT_EQ(p->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8");
    EXPECT_EQ(p->GetText("stepcomp/rm", 2, -1, -1, 1), "HCl");
    p->Detail("step/leakage.max", 2).SetValue(3.0);
    p->Detail("filter/vmax", 2, 1).SetValue(100.0); // a smaller vessel than the bed's
    p->CalculateDesign();
    auto q = Reopen(*p);
    // The primary filter's inputs and results are those of step 2 with filter, compartment,
    // resin and acid 1; the mixed bed's stay with step 1.
    EXPECT_DOUBLE_EQ(D(*q, "step/leakage.max", 2), 3.0);
    EXPECT_DOUBLE_EQ(D(*q, "step/wbrutto", 2), 200.0 * 500.0);
    EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 2, 1, 1, 1), p->PrimaryDouble("compcomp/vol"));
    EXPECT_GT(D(*q, "compcomp/vol", 2, 1, 1, 1), 0.0);
    EXPECT_GT(D(*q, "filter/d", 2, 1), 0.0);
    EXPECT_GT(D(*q, "compartment/h.cyl", 2, 1, 1), 0.0);
    EXPECT_GT(D(*q, "stepcomp/rb.delivered", 2, -1, -1, 1), 0.0);
    EXPECT_GT(D(*q, "step/vol.waste", 2), 0.0);
    EXPECT_NE(D(*q, "compcomp/vol", 1, 1, 1, 1), D(*q, "compcomp/vol", 2, 1, 1, 1));
    EXPECT_NE(D(*q, "filter/d", 1, 1), D(*q, "filter/d", 2, 1));
    EXPECT_TRUE(ProjectKeysStartingWith(*q, "arrangement/prim.").empty());
    // The mixed bed behind it sees the permitted leakage of step 2.
    EXPECT_NEAR(D(*q, "step/leakage", 2), q->CationLoad() * 0.03, 1e-12);

    // Switched off, the step is still kept (and its values with it).
    q->Detail("arrangement/use.primary.cation").SetValue(false);
    q->CalculateDesign();
    auto r = Reopen(*q);
    EXPECT_DOUBLE_EQ(D(*r, "step/leakage.max", 2), 3.0);
    EXPECT_EQ(r->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8");
}

TEST(CpProject, PolisherStoredWithThePrimaryFilterInTheArrangementOpensAndCalculatesAsBefore)
{
    // Today's form, calculated: the reference.
    auto now = NewProject();
    EnterCondensate(*now, 60.0);
    now->Detail("step/leakage.max", 2).SetValue(3.0);
    now->Detail("step/lz", 2).SetValue(250.0);
    now->Detail("compcomp/resin.name", 2, 1, 1, 1).SetValue(wxString("Polycat SAC 8 macro"));
    now->Detail("stepcomp/rmb", 2, -1, -1, 1).SetValue(120.0);
    now->Detail("filter/ds.gum", 2, 1).SetValue(3.0);
    // Twice, as the walk to the cost page calculates it: the plant is priced from the figures
    // of the calculation before.
    now->CalculateDesign();
    now->CalculateDesign();

    // The same plant as it was stored before: the primary filter's values with the arrangement
    // under "arrangement/prim.", the project (calculated then) without a step 2.
    auto old = NewProject();
    EnterCondensate(*old, 60.0);
    old->CalculateDesign();
    IEXProjectData* data = old->GetProjectData();
    data->DeleteStep(2);
    ASSERT_EQ(data->GetStep(2), nullptr);
    struct Stored
    {
        const char* name;
        const char* type;
        double number;
        const char* text;
    };
    const Stored stored[] = {
        {"lz", "double", 250.0, nullptr},   {"leakage.max", "double", 3.0, nullptr},
        {"rmb", "double", 120.0, nullptr},  {"ds.gum", "double", 3.0, nullptr},
        {"v", "double", -1.0, nullptr},     {"konz.a1", "double", -1.0, nullptr},
        {"sf", "double", 1.0, nullptr},     {"progressive", "bool", 0.0, nullptr},
        {"vol.stock", "double", 0.25, nullptr}, // a result of an earlier run, m3
        {"resin.name", "string", 0.0, "Polycat SAC 8 macro"},
        {"rm", "string", 0.0, "HCl"},
    };
    DetailList& details = data->GetDetails();
    for (const Stored& s : stored)
    {
        DetailData d("arrangement", wxString("prim.") + s.name, s.type, "");
        if (s.text)
            d.SetValue(wxString(s.text));
        else if (wxString(s.type) == "bool")
            d.SetValue(s.number != 0.0);
        else
            d.SetValue(s.number);
        details.AddDetail(wxString("arrangement/prim.") + s.name, d);
    }
    ASSERT_EQ(ProjectKeysStartingWith(*old, "arrangement/prim.").size(), std::size(stored));
    ASSERT_TRUE(old->Save());

    auto opened = Reopen(*old);
    // Opened, the values stand in step 2 and the arrangement keeps none of them.
    EXPECT_TRUE(ProjectKeysStartingWith(*opened, "arrangement/prim.").empty());
    EXPECT_DOUBLE_EQ(D(*opened, "step/lz", 2), 250.0);
    EXPECT_DOUBLE_EQ(D(*opened, "step/leakage.max", 2), 3.0);
    EXPECT_DOUBLE_EQ(D(*opened, "stepcomp/rmb", 2, -1, -1, 1), 120.0);
    EXPECT_DOUBLE_EQ(D(*opened, "filter/ds.gum", 2, 1), 3.0);
    EXPECT_DOUBLE_EQ(D(*opened, "stepcomp/vol.d1", 2, -1, -1, 1), 250.0); // litres in the step
    EXPECT_EQ(opened->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8 macro");
    // Values the old project did not hold take the new project's.
    EXPECT_DOUBLE_EQ(D(*opened, "step/t.bw", 2), opened->Setting("bwsep.time.init"));

    // The same within the last digits the stored water analysis rounds to.
    auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); };
    opened->CalculateDesign();
    for (const char* key : {"compcomp/vol", "compcomp/il", "filter/d", "compartment/h.cyl", "stepcomp/rb.delivered",
                            "step/vol.waste", "step/wnetto", "stepcomp/konz.a1", "filter/vmax"})
        EXPECT_PRED2(same, opened->PrimaryDouble(key), now->PrimaryDouble(key)) << key;
    EXPECT_GT(opened->PrimaryDouble("compcomp/vol"), 0.0);
    // The mixed bed behind it, and the plant's costs, come out the same.
    EXPECT_PRED2(same, D(*opened, "compcomp/vol", 1, 1, 1, 1), D(*now, "compcomp/vol", 1, 1, 1, 1));
    EXPECT_PRED2(same, D(*opened, "compcomp/il", 1, 1, 1, 1), D(*now, "compcomp/il", 1, 1, 1, 1));
    opened->CalculateDesign();
    EXPECT_GT(D(*now, "cost/cost.system.total"), 0.0);
    EXPECT_PRED2(same, D(*opened, "cost/cost.system.total"), D(*now, "cost/cost.system.total"));

    // Saved again it is of today's form.
    auto again = Reopen(*opened);
    EXPECT_TRUE(ProjectKeysStartingWith(*again, "arrangement/prim.").empty());
    EXPECT_DOUBLE_EQ(D(*again, "compcomp/vol", 2, 1, 1, 1), opened->PrimaryDouble("compcomp/vol"));
}

TEST(CpModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectThatCalculates)
{
    wxLogNull quiet;
    OpenDatabases();
    DatabaseAccess::Install(nullptr);
    moduletest::ForwardingAccess access(DatabaseAccess::Get());
    access.moduleFiles["CP"] = "vnmod_cp";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("CP");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("CP", 100, 1, 1, 0, false, LoggerRef());
    double volume = -1.0;
    std::string error;
    if (auto* cp = dynamic_cast<CPProject*>(project.get()))
    {
        try
        {
            moduletest::ChooseMixedBedResins(*cp);
            EnterCondensate(*cp, 90.0);
            cp->CalculateDesign();
            volume = cp->PrimaryDouble("compcomp/vol");
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
    }
    const std::string type = project ? project->GetModuleType() : std::string();
    project.reset();
    DatabaseAccess::Install(nullptr);
    ASSERT_TRUE(installed);
    EXPECT_EQ(type, "CP");
    EXPECT_EQ(error, "");
    EXPECT_GT(volume, 0.0);

    iex::cp::CPModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    // The polisher's own six pages; the primary cation step stands on them beside the mixed bed.
    const std::vector<wxString> pages = {"Water analysis",        "Resins and regenerants", "Filter dimensioning",
                                         "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), pages);
    ProjectPanelFactory* second = module.CreateProjectPanelFactory();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getModulePanelNames(), pages);
    module.DeleteProjectPanelFactory(second);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

} // namespace

// A new project's primary filter and bed start from the catalogue: the primary filter's leakage
// is the catalogue's cation leakage, its sequence the catalogue's first values; the bed lets no
// cation leak of its own and its vessel is still to be sized. The plant's flow, run time and the
// resins are the engineer's: a new project holds none, and the rinses start at the flow it holds.
TEST(CpProject, NewProjectStartsBothStepsFromTheCatalogue)
{
    auto p = NewBareProject();
    EXPECT_EQ(p->PrimaryText("compcomp/resin.name"), "");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 2), "");
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        EXPECT_DOUBLE_EQ(D(*p, key), 0.0) << key;
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 0.0);
    EXPECT_EQ(p->PrimaryText("compcomp/resin.type"), "SAC");
    EXPECT_EQ(p->PrimaryText("stepcomp/rm"), "HCl");
    const double flow = p->GetDouble("project/qbrutto");
    const std::pair<const char*, double> primary[] = {
        {"step/leakage.max", p->Setting("cation.leakage")},
        {"step/t.set", p->Setting("t.set.init")},
        {"stepcomp/bv.ww.in", p->Setting("bv.ww.c.init")},
        {"step/bv.fast.in", p->Setting("bv.fast.init")},
        {"stepcomp/rmb", p->Setting("rmb.init", "HCl")},
        {"stepcomp/konz.d", p->Setting("konzd.init", "HCl")},
        {"stepcomp/konz.a1", p->Setting("konza1.init", "HCl")},
        {"filter/ds.gum", p->Setting("ds.gum.init")},
        {"filter/vmax", p->Setting("v.max.init")},
        {"step/bv.fast", p->Setting(p->PrimaryBool("step/cyclerinse") ? "bv.fast.cycle.init" : "bv.fast.init")},
        {"stepcomp/v.in1", p->Setting("v.in.init")},
        {"step/q.fast", flow},
        {"step/q.cyc", flow},
        {"step/q.fill", flow},
        {"step/t.bw", p->Setting("bwsep.time.init")},
        {"step/t.drain", p->Setting("t.drain.init")},
        {"step/v.mix", p->Setting("v.mix.init")},
        {"step/t.mix", p->Setting("t.mix.init")},
        {"step/t.cyc", p->Setting("t.cyc.init")},
        {"compartment/h.fb.ratio.in", 80.0},
    };
    for (const auto& [key, value] : primary)
        EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), value) << key;
    EXPECT_GT(p->Setting("t.set.init"), 0.0);
    EXPECT_EQ(p->PrimaryBool("step/neutral"), p->GetSetting("primsac.neutralization").GetBoolValue());
    EXPECT_DOUBLE_EQ(D(*p, "step/leakage.max", 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "step/t.set", 1), p->Setting("t.set.init"));
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "filter/vmax", 1, 1), p->Setting("v.max.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/v.in1", 1, -1, -1, 1), p->Setting("v.in.init"));
    // The bed's rinses start at the plant's flow as the primary filter's do; its washing water
    // is the catalogue's whatever the regenerant.
    for (const char* key : {"step/q.fast", "step/q.cyc", "step/q.fill"})
        EXPECT_DOUBLE_EQ(D(*p, key, 1), flow) << key;
    EXPECT_GT(p->Setting("bv.ww.c.init"), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/bv.ww.in", 1, -1, -1, 1), p->Setting("bv.ww.c.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/bv.ww.in", 1, -1, -1, 2), p->Setting("bv.ww.a.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/rmb", 1, -1, -1, 1), p->Setting("rmb.init", "HCl"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/reg.temp", 1, -1, -1, 2), p->Setting("reg.temp.init", "NaOH"));
    EXPECT_DOUBLE_EQ(D(*p, "step/bwsep.time", 1), p->Setting("bwsep.time.init"));
    // The caustic is injected at the acid's velocity.
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/v.in1", 1, -1, -1, 2), p->Setting("v.in.init"));
    // The standard mixed bed's second dilutions and acid temperature are not a polisher's: they
    // keep the catalogue's defaults (a single dilution; no temperature for the acid).
    const std::tuple<const char*, int, double> untouched[] = {
        {"stepcomp/konz.a2", 1, 0.0}, {"stepcomp/konz.a2", 2, 0.0}, {"stepcomp/reg.temp", 1, 0.0}};
    for (const auto& [key, component, value] : untouched)
        EXPECT_DOUBLE_EQ(D(*p, key, 1, -1, -1, component), value) << key << " " << component;
}

// A new polisher carries who made it and for which module and catalogue: the user's contact data
// (each parameter into its own detail, empty where none is stored), the module's type and
// version and the master data's version, an identifier of its own in upper-case hexadecimal
// groups of 8-4-4-4-12 written in the bytes' storage order, and an unknown kind of water for feed 1.
TEST(CpProject, NewProjectCarriesTheUsersContactDataAndAnIdentifierOfItsOwn)
{
    OpenDatabases();
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    auto make = [] {
        auto project = std::make_unique<CPProject>(100, 7, 9, 0, false, LoggerRef());
        project->GetProjectData()->SetModuleType("CP");
        if (!project->Load())
            throw std::runtime_error("a new project did not load");
        return project;
    };
    for (const auto& [parameter, key] : contact)
        ProjectDatabase::SetUserParameter(parameter, std::string());
    auto bare = make();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(bare->GetText(key), "") << key;
    for (const auto& [parameter, key] : contact)
        ASSERT_TRUE(ProjectDatabase::SetUserParameter(parameter, std::string("value of ") + parameter));
    auto p = make();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(p->GetText(key), wxString("value of ") + parameter) << key;
    for (const auto& [parameter, key] : contact)
        ProjectDatabase::SetUserParameter(parameter, std::string());
    EXPECT_EQ(p->GetText("project/mtype"), "CP");
    EXPECT_EQ(p->FindDetail("project/mversion")->GetLongValue(), 100);
    EXPECT_EQ(p->FindDetail("project/master.version")->GetLongValue(), 9);
    EXPECT_EQ(p->FindLiquidDetail("liquid/water.type", 1)->GetStdStringValue(), "WT_UNKNOWN");
    const std::string uuid = p->GetText("project/prj.uuid").ToStdString();
    ASSERT_EQ(uuid.size(), 36u);
    for (size_t i = 0; i < uuid.size(); ++i)
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(uuid[i], '-') << i;
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(uuid[i])) || (uuid[i] >= 'A' && uuid[i] <= 'F'))
                << uuid;
    EXPECT_NE(bare->GetText("project/prj.uuid"), p->GetText("project/prj.uuid"));
    const unsigned char bytes[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                     0x09, 0x0a, 0xbc, 0xde, 0xf0, 0x10, 0x20, 0xff};
    EXPECT_EQ(CPProject::MakeUuidText(bytes), "01020304-0506-0708-090A-BCDEF01020FF");
}

// A new polisher is priced in the catalogue's currency at rate 1, whatever currency the user
// works in; the user's country still reaches its feed.
TEST(CpProject, NewProjectKeepsTheCataloguesCurrencyAndTakesTheUsersCountry)
{
    OpenDatabases();
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("USD")));
    ASSERT_TRUE(ProjectDatabase::SetConversionRate("USD", 1.25));
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("NL")));
    auto p = NewBareProject();
    EXPECT_EQ(p->GetText("cost/currency"), "EUR");
    EXPECT_DOUBLE_EQ(D(*p, "cost/currency.rate"), 1.0);
    EXPECT_EQ(p->FindLiquidDetail("liquid/country", 1)->GetStdStringValue(), "NL");
    ProjectDatabase::SetUserParameter("/Settings/Currency", std::string());
    ProjectDatabase::SetUserParameter("/Settings/Country", std::string());
}

// A new polisher's bed regenerates both resins with water flowing: the caustic is injected,
// diluted and rinsed out as the acid is, and the regeneration's water counts all of it.
TEST(CpProject, NewBedInjectsAndRinsesTheCausticAsTheAcid)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(D(*p, "compcomp/vol", 1, 1, 1, 2), 0.0);
    for (int component : {1, 2})
        for (const char* key : {"stepcomp/q.in1", "stepcomp/q.diln1", "stepcomp/q.ww"})
            EXPECT_GT(D(*p, key, 1, -1, -1, component), 0.0) << key << " of component " << component;
    // Both injections run at one velocity through one vessel: the same flow of diluted regenerant.
    EXPECT_NEAR(D(*p, "stepcomp/q.in1", 1, -1, -1, 2), D(*p, "stepcomp/q.in1", 1, -1, -1, 1),
                1e-9 * D(*p, "stepcomp/q.in1", 1, -1, -1, 1));
}
