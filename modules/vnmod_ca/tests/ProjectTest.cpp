// The chlor-alkali project on the real master catalogue: a new project loads with the module's
// defaults, its design tree and arrangement as read, a stored resin the catalogue lacks, a file
// that cannot be read, and the module's pages. Its design runs and its regeneration sequence
// stand in tests of their own.
#include "CaProjectSupport.h"

using namespace ca_project;

namespace
{

TEST(CaProject, NewProjectHasTheArrangementDefaultsAndDefaultSequence)
{
    auto p = NewProject();
    EXPECT_TRUE(std::regex_match(p->GetText("project/prj.uuid").ToStdString(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);
    EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/rmb", 1, -1, -1, 1), 120.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/cond.consumption", 1, -1, -1, 1), 80.0);
    const auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].type, "REGSEQ_BRINEDISP");
    EXPECT_EQ(steps[2].medium, "HCl");
    EXPECT_EQ(steps[4].type, "RESEQ_WASH");
    EXPECT_EQ(steps[5].medium, "NaOH");
    EXPECT_EQ(steps[8].medium, "REGSEQ_BRINE");
    EXPECT_EQ(p->GetRegSeqPanelStatus(), 6);

    // Loading again adds nothing: the sequence and the user's values stay.
    p->Detail("filter/d", 1, 1).SetValue(2000.0);
    p->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 2000.0);
    EXPECT_EQ(p->GetProjectData()->GetRegSeqSteps().size(), 9u);
}

// The rules are run through the initializer handle: one without a trait leaves the details as
// they are, and a copy of the module's trait applies the defaults to the project it was made for.
TEST(CaProject, TheInitializerRunsTheRulesOfItsTrait)
{
    using iex::ca::CAProjectInitializer;
    auto p = NewProject();
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    CAProjectInitializer().Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 0.0);

    const CAProjectInitializer module = CAProjectInitializer::ForProject(p.get());
    ASSERT_NE(module.GetTrait(), nullptr);
    module.GetTrait()->Clone()->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);

    // The project runs the same rules itself at every load and calculation.
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    p->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);
}

// The regenerant and conditioning values keep what the user typed until the resin or the chemical
// changes: then they take the catalogue's values for the new choice once, and the run after that
// keeps a value typed again.
TEST(CaProject, ChemicalValuesFollowAChangedResinOrChemicalOnce)
{
    auto p = NewProject();
    DetailData& resin = p->Detail("compcomp/resin.name", 1, 1, 1, 1);
    DetailData& cond = p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1);
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    ASSERT_EQ(cond.GetStringValue(), "NaOH");
    ASSERT_NE(resin.GetStringValue(), "Chelate AMP 1");
    struct Step
    {
        const char* what;
        const char* resin; // nullptr: as it is
        const char* chemical;
        double concentration, conditioning; // "stepcomp/konz.d", "stepcomp/cond.konz.d" after the run
    };
    const Step steps[] = {
        {"typed, nothing changed", nullptr, nullptr, 28.0, 25.0},
        {"another resin", "Chelate AMP 1", nullptr, 32.0, 32.0},
        {"typed again", nullptr, nullptr, 28.0, 25.0},
        {"another conditioning chemical", nullptr, "KOH", 28.0, 45.0},
        {"typed once more", nullptr, nullptr, 28.0, 25.0},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(28.0);
        p->Detail("stepcomp/cond.konz.d", 1, -1, -1, 1).SetValue(25.0);
        if (s.resin)
        {
            resin.SetValue(wxString(s.resin));
            resin.SetChanged(true);
        }
        if (s.chemical)
        {
            cond.SetValue(wxString(s.chemical));
            cond.SetChanged(true);
        }
        p->Initialize();
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.d", 1, -1, -1, 1), s.concentration);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/cond.konz.d", 1, -1, -1, 1), s.conditioning);
        EXPECT_FALSE(resin.HasChanged());
        EXPECT_FALSE(cond.HasChanged());
    }
}

// A new project is made out to the user: the six contact details and the brine's country come
// from the user's parameters, and are empty where the user has stored none.
TEST(CaProject, ANewProjectTakesTheUsersContactDataAndCountry)
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    {
        auto blank = NewProject();
        for (const auto& [parameter, key] : contact)
        {
            ASSERT_NE(blank->FindDetail(key), nullptr) << key;
            EXPECT_EQ(blank->GetText(key), wxString()) << key;
        }
        ASSERT_NE(blank->FindLiquidDetail("liquid/country", 1), nullptr);
        EXPECT_EQ(blank->FindLiquidDetail("liquid/country", 1)->GetStringValue(), wxString());
    }
    ChangedUserParameters user;
    for (const auto& [parameter, key] : contact)
        user.Set(parameter, std::string("value of ") + parameter);
    user.Set("/Settings/Country", "DE");
    auto p = NewProject();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(p->GetText(key), wxString("value of ") + parameter) << key;
    EXPECT_EQ(p->FindLiquidDetail("liquid/country", 1)->GetStringValue(), "DE");
    EXPECT_EQ(p->GetText("project/mtype"), "CA");
    // A stored project keeps its own identity and contact data when it is opened again.
    p->FindDetail("project/ac.name")->SetValue(wxString("typed by hand"));
    const wxString uuid = p->GetText("project/prj.uuid");
    auto again = Reload(*p);
    EXPECT_EQ(again->GetText("project/prj.uuid"), uuid);
    EXPECT_EQ(again->GetText("project/ac.name"), "typed by hand");
}

// The checks compare with the catalogue's standard ranges in degrees Celsius, whatever unit the
// brine temperature is entered in; the feed range comes maximum first. The QKV family has no low
// KOH level of its own and shares the Unigra one.
TEST(CaProject, TheDesignsLimitsAreTheCataloguesInDegreesCelsius)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°F"));
    p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(140.0);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    const ca::CALimitSettings& l = p->GetDesign()->GetConfig().checks.limits;
    EXPECT_DOUBLE_EQ(l.tempMax, 70.0);
    EXPECT_DOUBLE_EQ(l.tempMin, 50.0);
    EXPECT_DOUBLE_EQ(l.bwTempMin, 40.0);
    EXPECT_DOUBLE_EQ(l.bwTempMax, 80.0);
    EXPECT_DOUBLE_EQ(l.unigraLevels.kohLow, 3.0);
    EXPECT_DOUBLE_EQ(l.qkvLevels.kohLow, l.unigraLevels.kohLow);
    EXPECT_DOUBLE_EQ(l.qkvLevels.kohHigh, 6.0);
}

// The builders read each object's configuration once: the rounding steps take the project's
// rounding system as it stands ("iso" or "us"), a compartment count of 0 builds a filter without
// compartments, and every compartment's resin is the resin of compartment 1.
TEST(CaProject, TheDesignTreeCarriesTheConfigurationsAsRead)
{
    struct Case
    {
        const char* roundSystem;
        double diameterStep, smallDiameterStep, cylinderStep;
    } cases[] = {{"iso", 100.0, 50.0, 100.0}, {"us", 76.2, 50.8, 76.2}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.roundSystem);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0, 0.5);
        p->FindDetail("project/round.system")->SetValue(wxString(k.roundSystem));
        p->FindDetail("filter/compartment.count", 1, 1)->SetValue(3L);
        p->CalculateDesign(); // lays out the three compartments
        // Each compartment's own free-board ratio, read for its own number.
        for (int c = 1; c <= 3; ++c)
            p->FindDetail("compartment/h.fb.ratio.in", 1, 1, c)->SetValue(80.0 + 5.0 * c);
        p->CalculateDesign();
        ASSERT_NE(p->GetDesign(), nullptr);
        const auto& filter = p->GetDesign()->GetSteps().front()->GetFilters().front();
        ASSERT_NE(filter->GetConfig(), nullptr);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingLimit, 1000.0);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingStep, k.diameterStep);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingStep2, k.smallDiameterStep);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameter, p->FindDetail("filter/d", 1, 1)->GetDoubleValue());
        EXPECT_EQ(filter->GetConfig()->compartmentCount, 3);
        ASSERT_EQ(filter->GetCompartments().size(), 3u);
        int number = 0;
        for (const auto& compartment : filter->GetCompartments())
        {
            ++number;
            EXPECT_DOUBLE_EQ(compartment->GetConfig().freeboardRatio, 80.0 + 5.0 * number);
            EXPECT_DOUBLE_EQ(compartment->GetConfig().cylinderRoundingStep, k.cylinderStep);
            ASSERT_EQ(compartment->GetComponents().size(), 1u);
            EXPECT_EQ(compartment->GetComponents().front()->GetConfig().resinName,
                      p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStdStringValue());
        }
        const auto& stepComponent = p->GetDesign()->GetSteps().front()->GetStepComponents().front();
        ASSERT_NE(stepComponent.GetStepComponentConfig(), nullptr);
        EXPECT_EQ(stepComponent.GetStepComponentConfig()->regenerant,
                  p->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStdStringValue());
    }

    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->FindDetail("filter/compartment.count", 1, 1)->SetValue(0L);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    const auto& filter = p->GetDesign()->GetSteps().front()->GetFilters().front();
    EXPECT_EQ(filter->GetConfig()->compartmentCount, 0);
    EXPECT_TRUE(filter->GetCompartments().empty());
}

// The arrangement is laid out additively: a larger compartment count adds the compartments it
// lacks with their defaults, a smaller one removes nothing, and neither touches what the user
// entered or the regeneration sequence; laying out twice changes nothing.
TEST(CaProject, ArrangementAllocationOnlyAddsWhatIsMissing)
{
    auto p = NewProject();
    IEXProjectData* data = p->GetProjectData();
    auto filter = [&]() -> const FilterData& { return *data->GetStep(1)->GetFilter(1); };
    ASSERT_NE(data->GetStep(1), nullptr);
    ASSERT_NE(data->GetStep(1)->GetComponentData(1), nullptr);
    ASSERT_NE(data->GetStep(1)->GetFilter(1), nullptr);
    const long defaultCount = p->FindDetail("filter/compartment.count", 1, 1)->GetLongValue();
    EXPECT_EQ(filter().GetCompartmentCount(), static_cast<unsigned>(std::max(defaultCount, 0L)));
    const auto sequence = data->GetRegSeqSteps();
    ASSERT_FALSE(sequence.empty());

    const auto layOut = [&](long count) {
        p->FindDetail("filter/compartment.count", 1, 1)->SetValue(count);
        p->AllocateArrangement();
    };
    layOut(2);
    ASSERT_EQ(filter().GetCompartmentCount(), 2u);
    // A compartment the layout adds has the master defaults (the project's initialisation sets
    // only compartment 1's).
    const double defaultRatio = p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->GetDoubleValue();
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->SetValue(61.0);
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->SetValue(62.0);
    p->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->SetValue(wxString("typed resin"));

    layOut(3);
    ASSERT_EQ(filter().GetCompartmentCount(), 3u);
    for (long c = 1; c <= 3; ++c)
        EXPECT_EQ(filter().GetCompartment(c)->GetComponentCount(), 1u) << c;
    ASSERT_NE(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3), nullptr);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), defaultRatio);
    ASSERT_NE(p->FindDetail("compcomp/resin.name", 1, 1, 3, 1), nullptr);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->GetDoubleValue(), 61.0);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->GetDoubleValue(), 62.0);
    EXPECT_EQ(p->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStdStringValue(), "typed resin");
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->SetValue(63.0);

    layOut(2);
    ASSERT_EQ(filter().GetCompartmentCount(), 3u);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), 63.0);

    const unsigned details = filter().GetCompartment(3)->GetDetails().Size();
    p->AllocateArrangement();
    EXPECT_EQ(filter().GetCompartment(3)->GetDetails().Size(), details);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), 63.0);

    const auto after = data->GetRegSeqSteps();
    ASSERT_EQ(after.size(), sequence.size());
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].type, sequence[i].type) << i;
        EXPECT_EQ(after[i].medium, sequence[i].medium) << i;
        EXPECT_DOUBLE_EQ(after[i].velocity, sequence[i].velocity) << i;
    }
}

// A stored project whose resin the catalogue does not hold (saved under an older catalogue, or
// brought from another installation) opens and designs: the resin the resins page lists first
// stands in (for a project without a resin, the first default one), taken as a change of resin
// (the regenerant and conditioning values become the stand-in's), and every other stored value
// stays. A resin the catalogue holds is kept as stored, even one the brine's temperature rules
// out of the page's list: the page itself replaces that one when it shows it.
TEST(CaProject, AStoredResinTheCatalogueLacksGivesWayToTheListsFirst)
{
    struct Case
    {
        const char* what;
        const char* stored;
        double temperature; // of the brine, degC
        const char* opened;
        const char* process = "CA"; // stored with the project
    };
    const Case cases[] = {
        {"a resin the catalogue holds", "Chelate AMP QKV 1", 60.0, "Chelate AMP QKV 1"},
        {"a resin the temperature rules out", "Chelate AMP QKV 1", 88.0, "Chelate AMP QKV 1"},
        {"a resin the catalogue lacks", "No such resin", 60.0, "Chelate AMP 1"},
        {"a resin of another module", "SAC softening gel 1", 60.0, "Chelate AMP 1"},
        {"a hot brine's resin the catalogue lacks", "No such resin", 88.0, "Chelate AMP 1"},
        {"a brine stored hotter than every resin's limit", "No such resin", 95.0, "Chelate AMP 1"},
        {"no resin", "", 60.0, "Chelate IDA 1"},
        {"a process and a resin the catalogue lacks", "No such resin", 60.0, "Chelate AMP 1", "No such process"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.temperature);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        p->Detail("filter/d", 1, 1).SetValue(1800.0);
        p->Detail("step/wqcamg", 1).SetValue(0.05);
        p->Detail("step/bw.temp", 1).SetValue(35.0);
        p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(150.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        // The design holds the brine within the allowed range; one stored hotter than that comes
        // from a catalogue that allowed more (every resin's limit is at most 90 degC).
        const double allowed = std::min(c.temperature, 90.0);
        ASSERT_DOUBLE_EQ(p->GetLiquidDouble("liquid/temp"), allowed);
        p->FindLiquidDetail("liquid/temp", 1)->SetValue(c.temperature);
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.temperature);
        p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(c.stored));
        p->Detail("step/process", 1).SetValue(wxString(c.process));
        std::unique_ptr<CAProject> r;
        try
        {
            r = Reload(*p);
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "the stored project did not open: " << e.what();
            continue;
        }
        const std::string resin = r->GetText("compcomp/resin.name", 1, 1, 1, 1).utf8_string();
        EXPECT_EQ(resin, c.opened);
        // The design built on opening holds the resin the project shows.
        ASSERT_NE(r->GetDesign(), nullptr);
        const auto& compartments =
            r->GetDesign()->GetSteps().front()->GetFilters().front()->GetCompartments();
        ASSERT_FALSE(compartments.empty());
        EXPECT_EQ(compartments.front()->GetComponents().front()->GetConfig().resinName, c.opened);
        // The resin the catalogue gives for the stand-in: its own regenerant dose; the kept one
        // keeps the dose typed for it.
        const double dose =
            c.opened == std::string(c.stored)
                ? 150.0
                : Settings::GetSetting("CA", "rmb.init", "HCl", c.opened, "-").GetDoubleValue();
        EXPECT_DOUBLE_EQ(r->GetDouble("stepcomp/rmb", 1, -1, -1, 1), dose);
        EXPECT_DOUBLE_EQ(r->GetDouble("project/qbrutto"), 40.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("project/qbrutto.bv"), 20.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("filter/d", 1, 1), 1800.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("step/wqcamg", 1), 0.05);
        EXPECT_DOUBLE_EQ(r->GetDouble("step/bw.temp", 1), 35.0);
        EXPECT_DOUBLE_EQ(r->GetLiquidDouble("liquid/ca.orig"), 4.0);
        EXPECT_DOUBLE_EQ(r->GetLiquidDouble("liquid/temp.orig"), allowed);
        EXPECT_EQ(r->GetProjectData()->GetRegSeqSteps().size(), 9u);
        ASSERT_NO_THROW(r->CalculateDesign());
        EXPECT_EQ(r->GetText("compcomp/resin.name", 1, 1, 1, 1).utf8_string(), c.opened);
        EXPECT_DOUBLE_EQ(r->GetDouble("compcomp/vol", 1, 1, 1, 1), 2000.0);
        EXPECT_GT(r->GetDouble("project/lz.ca.mg"), 0.0);
    }
}

// A stored project that cannot be read is not completed from defaults: Load says it failed and
// lays out no arrangement, loads none of the module's groups and builds no design.
TEST(CaProject, AProjectThatCannotBeReadIsLeftAsItWas)
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    CAProject p(100, 1, 1, 987654, false, LoggerRef());
    p.GetProjectData()->SetModuleType("CA");
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(p.FindDetail("project/qbrutto"), nullptr);
    EXPECT_THROW(p.FindDetail("filter/d", 1, 1), std::out_of_range);
    EXPECT_TRUE(p.GetActiveMessagesFromGroup(1).empty());
    EXPECT_TRUE(p.GetActiveMessages().empty());
}

TEST(CaModule, FactoryNamesTheSixPages)
{
    iex::ca::ca_ProjectPanelFactory factory;
    const std::vector<wxString> expected = {"Feed analysis", "Arrangement", "Resins and regenerants",
                                            "Plant design", "Regeneration sequence", "Plant overview"};
    EXPECT_EQ(factory.getModulePanelNames(), expected);
    EXPECT_EQ(factory.FindPage("feed analysis"), -1);
    EXPECT_EQ(factory.FindPage("Plant design "), -1);
    iex::ca::CAModuleBase module;
    module.DeleteProjectPanelFactory(nullptr);
}

} // namespace
