// A multistep demineralization vessel on the pages: the polishing chamber's own cycle, the acid of
// every chamber in the costs, and the printed report's silica.
#include "VEPagesFixture.h"

namespace
{

// A multistep line's polishing chamber takes the cycle time typed for it on the plant page: the
// time is kept (the vessel's cycle no longer overwrites it) and the chamber's net flow is formed
// with it, while the chamber carries the vessel's water as the other two do.
TEST_F(VePages, MultistepPolisherChamberRunsTheCycleTypedForIt)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep polisher cycle"));
    const int polisher = 3; // the vessel's third chamber
    VtTextCtrl* cycle = PolishingChamberCycle();
    ASSERT_NE(cycle, nullptr) << "the polishing chamber's cycle time is an input";
    // Not given, the chamber runs the vessel's cycle.
    EXPECT_NEAR(Value("step/lz", polisher), 12.0, 1e-9);
    EXPECT_NEAR(Value("step/wbrutto", polisher), 480.0, 1e-6);
    EXPECT_NEAR(Value("step/qnetto", polisher), Value("step/wnetto", polisher) / 12.0, 1e-9);

    pagetest::TypeAndEnter(cycle, "24");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/lz", polisher), 24.0, 1e-9) << Errors();
    EXPECT_EQ(pagetest::Shown(cycle), "24.00");
    // The chamber still carries the vessel's water; its net flow is that of its own cycle.
    EXPECT_NEAR(Value("step/wbrutto", polisher), 480.0, 1e-6);
    const double net = Value("step/wnetto", polisher);
    ASSERT_GT(net, 0.0);
    EXPECT_NEAR(Value("step/qnetto", polisher), net / 24.0, 1e-9 * net);
    // The vessel's own cycle stands.
    EXPECT_NEAR(Value("project/lz"), 12.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The vessel's polishing chamber is regenerated with the cation acid. Left without a
// concentration as supplied of its own (the run writes none into it), it is regenerated with the
// catalogue's strength: the cost page counts its acid at that strength with the first chamber's,
// not leaving it out.
TEST_F(VePages, MultistepCostsCountEveryChambersAcid)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep acid costs"));
    for (const char* before : {"Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    Ve()->FindDetail("step/konz.d", 3)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    ASSERT_EQ(Text("step/rm", 3), "HCl");
    ASSERT_DOUBLE_EQ(Value("step/konz.d", 3), 0.0);
    ASSERT_GT(Value("step/rb.ges", 3), 0.0);
    const double catalogue = Settings::GetSetting("VE", "konzd.init", "HCl", "-", "-").GetDoubleValue();
    ASSERT_GT(catalogue, 0.0);
    double tonnes = 0.0;
    for (int s = 1; s <= 3; ++s)
        if (Text("step/rm", s) == "HCl")
        {
            const double percent = Value("step/konz.d", s) > 0.0 ? Value("step/konz.d", s) : catalogue;
            ASSERT_DOUBLE_EQ(percent, catalogue) << s;
            tonnes += Value("step/rb.ges", s) / (percent * 10.0);
        }
    const wxString hcl = "HCl (" + wxString::Format("%.2f", catalogue) + "%)";
    bool listed = false;
    for (int n = 1; n <= 3; ++n)
    {
        const std::string suffix = std::to_string(n);
        if (Text(("cost/op.name.regen" + suffix).c_str()) != hcl)
            continue;
        listed = true;
        EXPECT_NEAR(Value(("cost/op.amount.regen" + suffix).c_str()), tonnes, 1e-9 * tonnes);
    }
    EXPECT_TRUE(listed) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A multistep line's polishing chamber runs the vessel's cycle until a cycle is typed for it: the
// cycle each run writes back into the chamber's field is not one typed, so a new cycle of the
// vessel reaches the chamber. A typed one stays through later changes of the vessel's cycle, on
// either page and after the project is reopened; a 0 typed hands the chamber back to the vessel.
TEST_F(VePages, MultistepPolisherChamberFollowsTheVesselUntilACycleIsTypedForIt)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep polisher follows the vessel"));
    const int polisher = 3; // the vessel's third chamber
    auto chamberField = [this] { return PolishingChamberCycle(); };
    auto expectCycles = [&](double vessel, double chamber) {
        EXPECT_NEAR(Value("project/lz"), vessel, 1e-9) << Errors();
        EXPECT_NEAR(Value("step/lz", polisher), chamber, 1e-9) << Errors();
        const double net = Value("step/wnetto", polisher);
        EXPECT_NEAR(Value("step/qnetto", polisher), net / chamber, 1e-9 * std::max(1.0, net));
    };
    ASSERT_NE(chamberField(), nullptr);
    expectCycles(12.0, 12.0);

    struct Step
    {
        const char* field; // "vessel" or "chamber", on the plant page
        const char* typed;
        double vessel, chamber;
    };
    const Step steps[] = {{"vessel", "20", 20.0, 20.0},
                          {"vessel", "16", 16.0, 16.0},
                          {"chamber", "30", 16.0, 30.0},
                          {"vessel", "10", 10.0, 30.0}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.field << " " << s.typed);
        wxWindow* field = std::string(s.field) == "vessel" ? pagetest::FindByName(CurrentPage(), "project/lz")
                                                           : chamberField();
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, s.typed);
        pagetest::Idle();
        expectCycles(s.vessel, s.chamber);
        ASSERT_NE(chamberField(), nullptr);
        EXPECT_NEAR(pagetest::ShownNumber(chamberField()), s.chamber, 1e-9);
    }

    // The vessel's running time on the resins page leaves the typed cycle as well.
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "14");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    expectCycles(14.0, 30.0);

    ASSERT_TRUE(Save()) << Errors();
    ASSERT_NE(Reopen(), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "18");
    pagetest::Idle();
    expectCycles(18.0, 30.0);

    // Typed 0, the chamber runs the vessel's cycle again, and follows it.
    ASSERT_NE(chamberField(), nullptr);
    pagetest::TypeAndEnter(chamberField(), "0");
    pagetest::Idle();
    expectCycles(18.0, 18.0);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "11");
    pagetest::Idle();
    expectCycles(11.0, 11.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A multistep vessel's report prints the end point its resins page shows: the silica of the
// anion chamber, permissible and requested, beside the first chamber's conductivity.
TEST_F(VePages, MultistepReportPrintsTheSilicaOfTheAnionChamber)
{
    NewProject("VE", "Multistep end point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10302), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/type"), "MS");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "step/wqsio2"), "35");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/wqsio2", 2), 35.0) << Errors();
    const double permissible = Value("step/wqsio2.info", 2);
    ASSERT_GT(permissible, 0.0);
    ASSERT_TRUE(Save()) << Errors();
    const fs::path pdf = PrintReport("report-multistep-end-point");
    ASSERT_TRUE(fs::exists(pdf)) << Errors();
    const std::string text = pagetest::ReadPdfText(pdf);
    const std::vector<std::string> silica = pagetest::PrintedRow(text, "Product water quality", "Silica");
    ASSERT_EQ(silica.size(), 4u) << text;
    EXPECT_EQ(silica[1], wxString::FromCDouble(permissible).utf8_string());
    EXPECT_EQ(silica[2], "35");
    EXPECT_EQ(silica[3], "ppb");
    EXPECT_FALSE(pagetest::PrintedRow(text, "Product water quality", "Conductivity").empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The multistep tab titles each chamber by its stored resin type and side when it is built, and
// by the side's resin class and side in the language switched to.
TEST_F(VePages, MultistepChamberTitlesFollowTheirTypeAndAfterALanguageChangeTheirClass)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep chamber titles"));
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    // A stored type other than the side's class: the page shows what is stored.
    Ve()->FindDetail("compcomp/resin.type", 1, 1, 1, 1)->SetValue(wxString("SAC-X"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    auto titles = [this]
    {
        std::vector<wxString> found;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
        {
            const wxString label = t->GetLabel();
            // A chamber's title: a resin type or class, then its side in parentheses.
            if ((label.StartsWith("SAC") || label.StartsWith("SBA")) && label.EndsWith(")"))
                found.push_back(label);
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(titles(), (std::vector<wxString>{"SAC (Polisher)", "SAC-X (Cation)", "SBA (Anion)"}));
    SwitchLanguage("de_DE");
    pagetest::Idle();
    std::vector<wxString> german = {"SAC (" + wxGetTranslation("Cation") + ")", "SAC (" + wxGetTranslation("Polisher") + ")",
                                    "SBA (" + wxGetTranslation("Anion") + ")"};
    std::sort(german.begin(), german.end());
    EXPECT_EQ(titles(), german);
    SwitchLanguage("en_GB");
    pagetest::Idle();
    EXPECT_EQ(titles(), (std::vector<wxString>{"SAC (Cation)", "SAC (Polisher)", "SBA (Anion)"}));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
