// The resins page of a stored special softener (primary and polisher): the arrangement page no
// longer offers the family, but a project stored with it still opens with its own rows.
#include "SdPagesFixture.h"

namespace
{

struct Arrangement
{
    const char* type;     // arrangement/type
    const char* config;   // arrangement/sp.config
    const char* dsType;   // arrangement/ds.type (lays out the project's steps)
};

} // namespace

class SdSpecialPages : public SdPages
{
protected:
    // A project stored with the arrangement, opened in a project window on its resins page.
    VtPanel* OpenStored(const Arrangement& a, const char* process1 = "UC", const char* process2 = "UC")
    {
        const int id = NewProject({"SD"}, wxString("Special softener ") + a.config, [&](Project& p) {
            p.FindDetail("arrangement/type")->SetValue(wxString(a.type));
            p.FindDetail("arrangement/sp.config")->SetValue(wxString(a.config));
            p.FindDetail("arrangement/sp.process1")->SetValue(wxString(process1));
            p.FindDetail("arrangement/sp.process2")->SetValue(wxString(process2));
            p.FindDetail("arrangement/ds.type")->SetValue(wxString(a.dsType));
            // A plant of some size, so that an Enter designs it.
            p.FindDetail("project/qbrutto")->SetValue(20.0);
            p.FindDetail("project/lz")->SetValue(8.0);
            // Stored with its resins page reached: the arrangement page, which refuses the
            // family now, need not be passed.
            p.ResetStatus(3);
        });
        if (id == 0)
            return nullptr;
        return ChoosePage("Resins and regenerants");
    }

    // The read-only title fields of the page, in the order they stand.
    std::vector<wxString> Titles(const std::vector<wxString>& candidates) const
    {
        std::vector<wxString> shown;
        for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
            if (!t->IsEditable() && std::find(candidates.begin(), candidates.end(), t->GetValue()) != candidates.end())
                shown.push_back(t->GetValue());
        return shown;
    }

    void ExpectNoHandlerErrors()
    {
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
};

// Which rows a stored arrangement brings: the conditioning column with a weakly acidic resin,
// the dilution in the primary with primary and polisher of one strongly acidic resin, the
// titles of the special steps, and none of these on a line's page.
TEST_F(SdSpecialPages, AStoredSpecialSoftenerOpensWithTheRowsOfItsConfiguration)
{
    struct Case
    {
        Arrangement arrangement;
        std::vector<wxString> titles; // in the resin box and again in the regeneration box
        bool conditioning;
        bool primaryDilution;
        bool leakage;
        int brineStep; // the project's step whose brine the page shows
    };
    const std::vector<wxString> names = {"Primary", "Polisher", "Primary / Polisher", "Softening", "Dealkalization"};
    const Case cases[] = {
        {{"SP", "SAC-WAC", "DS"}, {"Primary", "Polisher", "Primary", "Polisher"}, true, false, false, 2},
        {{"SP", "WAC", "SG"}, {"Primary", "Primary"}, true, false, false, 1},
        {{"SP", "WAC-WAC", "SG"}, {"Primary / Polisher", "Primary / Polisher"}, true, false, false, 1},
        {{"SP", "SAC-SAC", "SG"}, {"Primary / Polisher", "Primary / Polisher"}, false, true, false, 1},
        // One column, but the project's softening step is its second: its brine is shown.
        {{"SP", "SAC-SAC", "DS"}, {"Primary / Polisher", "Primary / Polisher"}, false, true, false, 2},
        {{"SP", "SAC", "SG"}, {"Primary", "Primary"}, false, false, false, 1},
        {{"SP", "SAC", "DG"}, {"Primary", "Primary"}, false, false, false, 0},
        // A line keeps its page, whatever special configuration it stores.
        {{"DS", "WAC", "SG"}, {"Softening", "Softening"}, false, false, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.arrangement.type) + " " + c.arrangement.config);
        ASSERT_NE(OpenStored(c.arrangement), nullptr);
        EXPECT_EQ(Titles(names), c.titles);
        EXPECT_EQ(pagetest::FindById(CurrentPage(), 10412) != nullptr, c.conditioning);
        EXPECT_EQ(Titles({"Conditioning"}).size(), c.conditioning ? 1u : 0u);
        EXPECT_EQ(HasStep(3), c.conditioning);
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Dilution in primary") != nullptr, c.primaryDilution);
        EXPECT_EQ(pagetest::FindById(CurrentPage(), 10421) != nullptr, c.primaryDilution);
        EXPECT_EQ(pagetest::FindById(CurrentPage(), 10406) != nullptr, c.leakage);
        EXPECT_EQ(pagetest::FindById(CurrentPage(), 10404) != nullptr, c.leakage);
        {
            auto* shown = dynamic_cast<DetailPage*>(dynamic_cast<DetailPageWrapper*>(CurrentPage())->GetPage());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Brine concentration") != nullptr, c.brineStep != 0);
            for (const int n : {1, 2})
                EXPECT_EQ(shown->FindField("step/konz.brine", n) != nullptr, c.brineStep == n) << n;
        }
        if (c.conditioning)
        {
            // The lyes of the catalogue, the conditioning step's regenerant chosen, its
            // concentrations beside those of the steps.
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10412));
            ASSERT_NE(choice, nullptr);
            ASSERT_EQ(choice->GetCount(), 1u);
            EXPECT_EQ(choice->GetString(0), "NaOH");
            EXPECT_EQ(choice->GetStringSelection(), "NaOH");
            EXPECT_EQ(Text("step/rm", 3), "NaOH");
            auto* page = dynamic_cast<DetailPageWrapper*>(CurrentPage());
            ASSERT_NE(page, nullptr);
            auto* detailPage = dynamic_cast<DetailPage*>(page->GetPage());
            ASSERT_NE(detailPage, nullptr);
            VtTextCtrl* supply = detailPage->FindField("step/konz.d", 3);
            VtTextCtrl* dilution = detailPage->FindField("step/konz.a1", 3);
            ASSERT_NE(supply, nullptr);
            ASSERT_NE(dilution, nullptr);
            EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supply), 50.0);
            EXPECT_DOUBLE_EQ(pagetest::ShownNumber(dilution), 4.0);
            EXPECT_TRUE(supply->IsEditable());
        }
        if (c.primaryDilution)
        {
            auto* page = dynamic_cast<DetailPage*>(dynamic_cast<DetailPageWrapper*>(CurrentPage())->GetPage());
            VtTextCtrl* primary = page->FindField("step/konz.a3", 1);
            ASSERT_NE(primary, nullptr);
            EXPECT_EQ(primary, Field("Dilution in primary"));
            EXPECT_DOUBLE_EQ(pagetest::ShownNumber(primary), 10.0);
        }
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-") + c.arrangement.type + "-" + c.arrangement.config));
        ExpectNoHandlerErrors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// What the special rows take goes to the details they stand for: the primary's dilution to step
// 1, the conditioning to the project's step 3, and the events the page takes without a control
// of its own (the other ids of the primary's switch, the second step's backwash) to theirs.
TEST_F(SdSpecialPages, TheSpecialRowsStoreIntoTheirSteps)
{
    // Primary and polisher of one resin: the primary's dilution.
    ASSERT_NE(OpenStored({"SP", "SAC-SAC", "SG"}), nullptr);
    wxWindow* treated = pagetest::FindById(CurrentPage(), 10421);
    ASSERT_NE(treated, nullptr);
    wxWindow* page = treated;
    while (page && !dynamic_cast<DetailPage*>(page))
        page = page->GetParent();
    ASSERT_NE(page, nullptr);
    for (const bool on : {true, false})
    {
        Sd()->SetStatus(5);
        Panel()->GetMetaProject().SetIsChanged(false);
        pagetest::SetChecked(treated, on);
        pagetest::Idle();
        EXPECT_EQ(Sd()->FindDetail("step/dilution.primary.treated", 1)->GetBoolValue(), on);
        EXPECT_EQ(Sd()->GetStatus(), 3);
        EXPECT_TRUE(Panel()->IsProjectChanged());
    }
    for (const int id : {10422, 10423})
    {
        SCOPED_TRACE(id);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetInt(1);
        e.SetEventObject(page);
        Sd()->FindDetail("step/dilution.primary.treated", 1)->SetValue(false);
        page->GetEventHandler()->ProcessEvent(e);
        EXPECT_TRUE(Sd()->FindDetail("step/dilution.primary.treated", 1)->GetBoolValue());
    }
    pagetest::TypeAndEnter(Field("Dilution in primary"), "8");
    EXPECT_DOUBLE_EQ(Value("step/konz.a3", 1), 8.0);
    ExpectNoHandlerErrors();
    ASSERT_TRUE(Close(wxNO));

    // A weakly acidic primary: the conditioning. What is typed is taken when the page is left.
    ASSERT_NE(OpenStored({"SP", "WAC", "SG"}), nullptr);
    auto conditioningFields = [this] {
        auto* shown = dynamic_cast<DetailPage*>(dynamic_cast<DetailPageWrapper*>(CurrentPage())->GetPage());
        return std::pair{shown->FindField("step/konz.d", 3), shown->FindField("step/konz.a1", 3)};
    };
    auto [supply, dilution] = conditioningFields();
    ASSERT_NE(supply, nullptr);
    ASSERT_NE(dilution, nullptr);
    pagetest::Type(supply, "40");
    pagetest::Type(dilution, "3");
    // The lye offered again is no change.
    Sd()->SetStatus(5);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10412), "NaOH"));
    EXPECT_EQ(Sd()->GetStatus(), 5);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 3), 40.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 3), 3.0);
    // The primary's own regenerant is an acid, for its weakly acidic resin.
    EXPECT_EQ(Text("step/rm", 1), "HCl");

    // A regenerant the step holds no longer is replaced by the one chosen, with its catalogue
    // concentrations proposed, which the step takes when the page is left.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    std::tie(supply, dilution) = conditioningFields();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supply), 40.0);
    Sd()->FindDetail("step/rm", 3)->SetValue(wxString("KOH"));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10412), "NaOH"));
    EXPECT_EQ(Text("step/rm", 3), "NaOH");
    EXPECT_EQ(Sd()->GetStatus(), 3);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supply), 50.0);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(dilution), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 3), 40.0);
    // Leaving the page for the next one stores what it shows.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 3), 50.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 3), 4.0);
    ExpectNoHandlerErrors();
    // Stored and opened again: the conditioning step keeps what was taken.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Text("step/rm", 3), "NaOH");
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 3), 50.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 3), 4.0);
    ASSERT_TRUE(Close(wxNO));

    // A strongly acidic primary and a weakly acidic polisher: each step offers its class, and the
    // second step's backwash is switched by its own event.
    ASSERT_NE(OpenStored({"SP", "SAC-WAC", "DS"}), nullptr);
    EXPECT_EQ(Text("step/rm", 1), "NaCl");
    EXPECT_EQ(Text("step/rm", 2), "HCl");
    page = pagetest::FindById(CurrentPage(), 10412);
    while (page && !dynamic_cast<DetailPage*>(page))
        page = page->GetParent();
    ASSERT_NE(page, nullptr);
    for (const bool on : {true, false})
    {
        Sd()->SetStatus(5);
        wxCommandEvent e(wxEVT_CHECKBOX, 10426);
        e.SetInt(on ? 1 : 0);
        e.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(e);
        EXPECT_EQ(Sd()->FindDetail("step/bwsep.treated", 2)->GetBoolValue(), on);
        EXPECT_FALSE(Sd()->FindDetail("step/bwsep.treated", 1)->GetBoolValue());
        EXPECT_EQ(Sd()->GetStatus(), 3);
    }
    ExpectNoHandlerErrors();
}

// Stored, the page gives a polisher of the primary's resin the primary's resin, safety factor
// and concentrations; a polisher of a resin of its own keeps its own. (The project's two steps
// follow the line's layout, which the family keeps.)
TEST_F(SdSpecialPages, APolisherOfThePrimarysResinTakesThePrimarysFilling)
{
    const std::pair<const char*, bool> cases[] = {
        {"SAC-SAC", true}, {"WAC-WAC", true}, {"SAC-WAC", false}, {"WAC", false}};
    for (const auto& [config, copies] : cases)
    {
        SCOPED_TRACE(config);
        ASSERT_NE(OpenStored({"SP", config, "DS"}), nullptr);
        Sd()->FindDetail("compcomp/sf", 1, 1, 1, 1)->SetValue(1.25);
        Sd()->FindDetail("step/konz.a1", 1)->SetValue(12.0);
        Sd()->FindDetail("step/konz.a1.portion", 1)->SetValue(100.0);
        const double polisherFactor = Value("compcomp/sf", 2, 1, 1, 1);
        const double polisherDilution = Value("step/konz.a1", 2);
        ASSERT_NE(polisherFactor, 1.25);
        ASSERT_NE(polisherDilution, 12.0);
        auto* page = dynamic_cast<DetailPage*>(dynamic_cast<DetailPageWrapper*>(CurrentPage())->GetPage());
        ASSERT_NE(page, nullptr);
        page->TransferDetailsToWindow();
        page->Validate();
        if (copies)
        {
            EXPECT_DOUBLE_EQ(Value("compcomp/sf", 2, 1, 1, 1), 1.25);
            EXPECT_EQ(Sd()->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->GetStringValue(),
                      Sd()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
            for (const char* key : {"step/konz.d", "step/konz.a1", "step/konz.a2", "step/konz.a1.portion", "step/konz.a2.portion"})
                EXPECT_DOUBLE_EQ(Value(key, 2), Value(key, 1)) << key;
        }
        else
        {
            EXPECT_DOUBLE_EQ(Value("compcomp/sf", 2, 1, 1, 1), polisherFactor);
            EXPECT_DOUBLE_EQ(Value("step/konz.a1", 2), polisherDilution);
        }
        ExpectNoHandlerErrors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// The cycle rinse is the project's for all its steps: a polisher that shares the primary's
// column on the page rinses as the primary does.
TEST_F(SdSpecialPages, TheCycleRinseReachesEveryStepOfTheProject)
{
    const Arrangement cases[] = {{"SP", "SAC-SAC", "DS"}, {"SP", "SAC-WAC", "DS"}, {"SP", "WAC", "SG"}};
    for (const Arrangement& a : cases)
    {
        SCOPED_TRACE(a.config);
        ASSERT_NE(OpenStored(a), nullptr);
        wxWindow* cycle = pagetest::FindById(CurrentPage(), 10430);
        ASSERT_NE(cycle, nullptr);
        for (const bool on : {true, false})
        {
            pagetest::SetChecked(cycle, on);
            pagetest::Idle();
            EXPECT_EQ(Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
            if (HasStep(2))
            {
                EXPECT_EQ(Sd()->FindDetail("step/cyclerinse", 2)->GetBoolValue(), on);
            }
        }
        ExpectNoHandlerErrors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// Another lye proposes its own concentration as applied, not one the catalogue keeps for the
// primary's process (the field's limits at the page's start follow that process).
TEST_F(SdSpecialPages, AnotherLyeProposesItsOwnDilution)
{
    // The catalogue is mended however the test ends, so that tests after it read the shipped rows.
    struct Mend
    {
        ~Mend()
        {
            try
            {
                moduletest::ChangeMasterCatalogue("DELETE FROM settings WHERE mtype = 'SD' AND processid = 'GS' AND "
                                                  "regid = 'NaOH' AND vname = 'konza1.init';");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } mend;
    moduletest::ChangeMasterCatalogue(
        "INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, "
        "vmaxval) VALUES ('SD', 'GS', '-', 'NaOH', 'konza1.init', 'double', '%', '3', '', 2, 5);");
    ASSERT_NE(OpenStored({"SP", "WAC", "SG"}, "GS"), nullptr);
    auto* shown = dynamic_cast<DetailPage*>(dynamic_cast<DetailPageWrapper*>(CurrentPage())->GetPage());
    ASSERT_NE(shown, nullptr);
    VtTextCtrl* dilution = shown->FindField("step/konz.a1", 3);
    ASSERT_NE(dilution, nullptr);
    Sd()->FindDetail("step/rm", 3)->SetValue(wxString("KOH"));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10412), "NaOH"));
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(dilution), 4.0);
    ExpectNoHandlerErrors();
    ASSERT_TRUE(Close(wxNO));
}
