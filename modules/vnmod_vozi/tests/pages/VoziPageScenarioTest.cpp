// An engineer designs a closed-circuit plant through the module's pages in a project window:
// feed water entered on the water analysis page, the design inputs typed on the design page and
// calculated, the array table read, power and costs looked at, saved, closed and reopened.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vndb/MasterDatabase.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/membrane/NominalElementSpecifications.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/ROProjectData.h>

#include <wx/filedlg.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

using pagetest::ReadPdfText;

using pagetest::FieldAfterLabel;
using pagetest::TypeAndEnter;

class VoziPages : public pagetest::PageScenario
{
protected:
    VoziPages() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    static wxWindow* Field(wxWindow* page, const wxString& label)
    {
        wxWindow* field = FieldAfterLabel(page, label);
        EXPECT_NE(field, nullptr) << label;
        return field;
    }
    // The number a field shows, its digit groups left out.
    static double Number(wxWindow* field)
    {
        double v = NAN;
        if (field) {
            wxString text = pagetest::Shown(field);
            text.Replace(",", "");
            text.ToCDouble(&v);
        }
        return v;
    }
};

TEST_F(VoziPages, AColdFeedIsDesignedAtItsTemperature)
{
    NewProject("VOZI", "Closed-circuit cold well");
    ASSERT_NE(Vozi(), nullptr);
    VtPanel* analysisPage = ChoosePage("Water analysis");
    ASSERT_NE(analysisPage, nullptr);
    const std::pair<const char*, const char*> ions[] = {{"Na:", "460"}, {"Ca:", "80"}, {"Mg:", "24"}, {"Cl:", "560"},
                                                        {"SO4:", "240"}, {"HCO3:", "305"}};
    for (const auto& [ion, value] : ions)
        TypeAndEnter(Field(analysisPage, ion), value);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysisPage, 12111), "Brackish water, SDI < 5"));
    TypeAndEnter(pagetest::FindById(analysisPage, 11219), "12");
    TypeAndEnter(pagetest::FindByName(analysisPage, "flow.rate"), "22.22");
    pagetest::Idle();
    ASSERT_NEAR(Vozi()->LiquidDetail("liquid/temp", 0).GetDoubleValue(), 12.0, 1e-9);

    // The design page designs the plant at the feed's 12 degC without anything typed there.
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    VOZIProject* p = Vozi();
    EXPECT_NEAR(p->GetDouble("pass/temperature", 1), 12.0, 1e-9);
    EXPECT_NEAR(Number(pagetest::FindByName(design, "pass/temperature")), 12.0, 1e-9);
    // The feed's 22.22 m3/h at the catalogue's 90 %.
    EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), 20.0, 0.01);
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    EXPECT_TRUE(p->GetBool("arrangement/calculated"));
    EXPECT_NEAR(Number(pagetest::FindByName(design, "pass/cc.avg.pressure.feed.-1")),
                p->GetDouble("pass/cc.avg.pressure.feed", 1), 0.01);
    Screenshot("design-cold-feed");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziPages, DesignThroughThePagesSaveAndReopen)
{
    NewProject("VOZI", "Closed-circuit brackish well");
    ASSERT_NE(Vozi(), nullptr);
    const std::vector<wxString> expected{"Water analysis", "Design", "Power consumption", "Post-treatment",
                                         "Cost calculations"};
    EXPECT_EQ(PageNames(), expected);

    // Feed water: the ions of a brackish well typed into the analysis.
    VtPanel* analysisPage = ChoosePage("Water analysis");
    ASSERT_NE(analysisPage, nullptr);
    const std::pair<const char*, const char*> ions[] = {{"Na:", "460"}, {"Ca:", "80"}, {"Mg:", "24"}, {"Cl:", "560"},
                                                        {"SO4:", "240"}, {"HCO3:", "305"}};
    for (const auto& [ion, value] : ions)
        TypeAndEnter(Field(analysisPage, ion), value);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysisPage, 12111), "Brackish water, SDI < 5"));
    pagetest::Idle();
    EXPECT_GT(Vozi()->LiquidDetail("liquid/na.meql", 1).GetDoubleValue(), 19.0);
    // The analysis is completed for the design and the printout: salinity and conductivity.
    EXPECT_GT(Vozi()->LiquidDetail("liquid/tds", 0).GetDoubleValue(), 1500.0);
    EXPECT_GT(Vozi()->LiquidDetail("liquid/cond", 0).GetDoubleValue(), 1000.0);
    // The default temperature of a new analysis survives the feed calculation.
    EXPECT_NEAR(Vozi()->LiquidDetail("liquid/temp", 0).GetDoubleValue(), 25.0, 1e-9);
    Screenshot("water-analysis-typed");

    // The initial scaling estimate of the concentrate: at 90 % the calcite index is positive
    // (marked); an adjusted pH of 6 takes acid and brings it down.
    {
        pagetest::SetChecked(pagetest::FindById(analysisPage, 11301), true);
        TypeAndEnter(pagetest::FindById(analysisPage, 11303), "90");
        VOZIProject* v = Vozi();
        const double lsi = v->LiquidDetail("scaling/lsi", 1).GetDoubleValue();
        EXPECT_GT(lsi, 0.0);
        // The index field is marked, an unsaturated salt's field is not.
        wxWindow* scaling = pagetest::FindById(analysisPage, 12119);
        EXPECT_NE(Field(scaling, "LSI:")->GetBackgroundColour(), Field(scaling, "CaSO4:")->GetBackgroundColour());
        Screenshot("water-analysis-scaling");
        TypeAndEnter(pagetest::FindById(analysisPage, 11306), "6");
        EXPECT_EQ(v->LiquidDetail("scaling/chemical", 1).GetStringValue(), "HCl");
        EXPECT_GT(v->LiquidDetail("scaling/dosing", 1).GetDoubleValue(), 0.0);
        EXPECT_LT(v->LiquidDetail("scaling/lsi", 1).GetDoubleValue(), lsi);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }

    // Design: 20 m3/h of permeate at 90 % in four vessels, the closed circuit at 35 %.
    VtPanel* design = ChoosePage("Design");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(design, nullptr);
    pagetest::SetChecked(pagetest::FindById(design, 13311), true);
    TypeAndEnter(pagetest::FindByName(design, "pass/flow.perm"), "20");
    TypeAndEnter(Field(design, "Recovery:"), "90");
    pagetest::SetChecked(pagetest::FindById(design, 13350), true);
    TypeAndEnter(pagetest::FindById(design, 13351), "35");
    TypeAndEnter(pagetest::FindById(design, 13421), "4");
    VOZIProject* p = Vozi();
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    EXPECT_NEAR(p->GetDouble("arrangement/recovery.rate"), 90.0, 1e-6);
    EXPECT_NEAR(p->GetDouble("pass/ccd.recovery.cc", 1), 35.0, 1e-9);
    EXPECT_EQ(p->GetLong("stage/vessel.count", 1, 0), 4);
    const long cycles = p->GetLong("pass/ccd.cycle.count.rounded", 1);
    // The array table: the closed circuit's average, first and last cycle and the plug flow; the
    // pressure rises through the sequence as the loop concentrates.
    EXPECT_NE(pagetest::FindByLabel(design, wxString::Format("CC%ld", cycles - 1)), nullptr);
    const double a = Number(pagetest::FindByName(design, "stage/pressure.feed.2"));
    const double b = Number(pagetest::FindByName(design, "stage/pressure.feed.3"));
    const double average = Number(pagetest::FindByName(design, "pass/cc.avg.pressure.feed.-1"));
    EXPECT_GT(b, a);
    EXPECT_GT(average, a);
    EXPECT_LT(average, b);
    EXPECT_NEAR(average, p->GetDouble("pass/cc.avg.pressure.feed", 1), 0.01);
    Screenshot("design");

    // US units and back: the flow follows the unit system, no value drifts.
    SwitchUnits("us");
    design = CurrentPage();
    ASSERT_NE(design, nullptr);
    EXPECT_GT(Number(pagetest::FindByName(design, "pass/flow.perm")), 80.0); // 20 m3/h in US gallons per minute
    EXPECT_NE(pagetest::FindByLabel(design, "[psi]"), nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(design, "stage/pressure.feed.2")), a / 6.894757, 0.2);
    Screenshot("design-us");
    SwitchUnits("iso");
    design = CurrentPage();
    ASSERT_NE(design, nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(design, "pass/flow.perm")), 20.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), 20.0, 1e-9);

    // German and back: the labels follow, the values stay.
    SwitchLanguage("de_DE");
    design = CurrentPage();
    ASSERT_NE(design, nullptr);
    EXPECT_NE(pagetest::FindByLabel(design, "Anlagenparameter"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(design, "Automatische Berechnung"), nullptr);
    Screenshot("design-de");
    SwitchLanguage("en_GB");
    design = CurrentPage();
    ASSERT_NE(design, nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(design, "pass/flow.perm")), 20.0, 1e-9);

    {
        // The current run goes to the comparison under a description asked for.
        wxString caption;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            caption = dialog.GetTitle();
            return static_cast<int>(wxID_OK);
        });
        pagetest::Click(pagetest::FindById(design, 13409));
        pagetest::OnModalDialogs({});
        EXPECT_EQ(caption, "Add current run to comparison list");

        // The design data to a workbook.
        const auto file = pagetest::OwnFile("design-data.xlsx");
        std::filesystem::remove(file);
        wxString target = wxString(file.string());
        wxString offered, style;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (!files)
                return static_cast<int>(wxID_CANCEL);
            offered = files->GetMessage();
            style = files->HasFlag(wxFD_SAVE) && files->HasFlag(wxFD_OVERWRITE_PROMPT) ? "save, asks to replace" : "";
            return pagetest::AnswerFileDialog(*files, target);
        });
        pagetest::Click(pagetest::FindById(design, 13414));
        EXPECT_TRUE(std::filesystem::exists(file));
        // The toolkit's save dialog, which itself asks before a file is replaced.
        EXPECT_EQ(offered, "Choose a file name for the Excel export");
        EXPECT_EQ(style, "save, asks to replace");
        // A name taken by a folder cannot be written: the failure is said, not passed off as
        // written.
        const auto taken = file.parent_path() / "design-folder.xlsx";
        std::filesystem::create_directories(taken);
        target = wxString(taken.string());
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(design, 13414));
        bool said = false;
        for (const wxString& m : pagetest::Record().messages)
            said = said || m.Contains("could not be exported");
        EXPECT_TRUE(said);
        pagetest::OnModalDialogs({});
        pagetest::Record().Clear();
        std::filesystem::remove_all(taken);

        // Undo and redo through the table's buttons.
        TypeAndEnter(Field(design, "Recovery:"), "88");
        EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), 88.0, 1e-9);
        pagetest::Click(pagetest::FindById(design, wxID_UNDO));
        pagetest::Idle();
        EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), 90.0, 1e-9);
        EXPECT_NEAR(Number(Field(design, "Recovery:")), 90.0, 1e-9);
        ASSERT_TRUE(pagetest::FindById(design, wxID_REDO)->IsEnabled());
        pagetest::Click(pagetest::FindById(design, wxID_REDO));
        pagetest::Idle();
        EXPECT_NEAR(Number(Field(design, "Recovery:")), 88.0, 1e-9);
        TypeAndEnter(Field(design, "Recovery:"), "90");
        // The history lists the designs; activating the one before goes back to 88 %.
        int rows = 0;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto lists = pagetest::FindAll<wxListCtrl>(&dialog);
            if (lists.empty())
                return static_cast<int>(wxID_CANCEL);
            rows = lists[0]->GetItemCount();
            wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, lists[0]->GetId());
            activate.SetEventObject(lists[0]);
            activate.SetIndex(rows - 2);
            lists[0]->GetEventHandler()->ProcessEvent(activate);
            return dialog.IsModal() ? static_cast<int>(wxID_CANCEL) : dialog.GetReturnCode();
        });
        pagetest::Click(pagetest::FindById(design, 13410));
        pagetest::OnModalDialogs({});
        pagetest::Idle();
        EXPECT_GE(rows, 3);
        EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), 88.0, 1e-9);
        TypeAndEnter(Field(design, "Recovery:"), "90");
    }

    // A recovery of 100 % has no sequence: it is refused, the field keeps the value within its
    // range, and the design still calculates.
    TypeAndEnter(Field(design, "Recovery:"), "100");
    EXPECT_LT(p->GetDouble("pass/recovery.rate", 1), 100.0);
    pagetest::Idle();
    pagetest::Record().Clear();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    TypeAndEnter(Field(design, "Recovery:"), "90");
    EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();

    // The element type is picked from the catalogue's list: a double click on the field takes the
    // next element, the arrow up the one before; each pick recalculates.
    {
        auto* combo = dynamic_cast<wxComboCtrl*>(pagetest::FindById(design, 13461));
        ASSERT_NE(combo, nullptr);
        auto* list = dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl());
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->GetItemCount(), 1);
        const std::string before = p->GetText("stage/element.type", 1, 0);
        EXPECT_EQ(combo->GetValue(), wxString::FromUTF8(before));
        combo->GetPopupControl()->OnComboDoubleClick();
        pagetest::Idle();
        const std::string next = p->GetText("stage/element.type", 1, 0);
        EXPECT_NE(next, before);
        EXPECT_EQ(combo->GetValue(), wxString::FromUTF8(next));
        EXPECT_EQ(p->GetText("pass/element.type", 1), next);
        wxKeyEvent up(wxEVT_KEY_DOWN);
        up.m_keyCode = WXK_UP;
        combo->GetPopupControl()->OnComboKeyEvent(up);
        pagetest::Idle();
        EXPECT_EQ(p->GetText("stage/element.type", 1, 0), before);
        EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    }

    // The vessels hold two element groups of different types: the stage takes the groups, the
    // single element type is no longer chosen, and the design runs on the groups; one group again
    // is the plain stage.
    {
        // Five elements in the six-element vessels leave room for a second group.
        TypeAndEnter(pagetest::FindByName(design, "stage/element.count"), "5");
        // The stage's vessels are configured in a hybrid design.
        pagetest::SetChecked(pagetest::FindById(design, 13402), true);
        EXPECT_FALSE(p->GetBool("pass/same.elements", 1));
        ASSERT_TRUE(pagetest::FindById(design, 13451)->IsEnabled());
        const long size = p->GetLong("stage/vessel.size", 1, 0);
        wxString second;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            pagetest::Click(pagetest::FindById(&dialog, 17101));
            auto* type = dynamic_cast<wxComboCtrl*>(pagetest::FindById(&dialog, 17111));
            EXPECT_NE(type, nullptr);
            if (type) {
                // The second group holds elements of the first group's size class only.
                std::map<wxString, double> diameters;
                for (const auto& row : MasterDatabase::GetROElements("VOZI", DiameterConstraint::Any))
                    diameters[wxString::FromUTF8(row.elementname)] = row.diameter;
                const bool large = diameters[wxString::FromUTF8(p->GetText("stage/element.type", 1, 0))] >= 152.4;
                auto* list = dynamic_cast<wxListView*>(type->GetPopupControl()->GetControl());
                EXPECT_GT(list->GetItemCount(), 1);
                for (long i = 0; i < list->GetItemCount(); ++i)
                    EXPECT_EQ(diameters[list->GetItemText(i)] >= 152.4, large) << list->GetItemText(i);
                // A double click on the field takes the next element of the list.
                type->GetPopupControl()->OnComboDoubleClick();
                pagetest::Idle();
                second = type->GetValue();
                EXPECT_NE(second, wxString::FromUTF8(p->GetText("stage/element.type", 1, 0)));
            }
            pagetest::Idle();
            Screenshot(&dialog, "vessel-configuration");
            pagetest::Click(pagetest::FindById(&dialog, wxID_OK));
            return wxID_OK;
        });
        pagetest::Click(pagetest::FindById(design, 13451));
        pagetest::OnModalDialogs({});
        EXPECT_TRUE(p->GetBool("stage/vessel.config", 1, 0));
        EXPECT_EQ(p->GetLong("stage/vessel.element.types", 1, 0), 2);
        EXPECT_EQ(p->GetText("stage/vessel.element.type.2", 1, 0), second);
        EXPECT_EQ(p->GetLong("stage/vessel.element.count.1", 1, 0) + p->GetLong("stage/vessel.element.count.2", 1, 0),
                  p->GetLong("stage/element.count", 1, 0));
        EXPECT_LE(p->GetLong("stage/element.count", 1, 0), size);
        EXPECT_FALSE(pagetest::FindById(design, 13461)->IsEnabled());
        EXPECT_FALSE(pagetest::FindById(design, 13431)->IsEnabled());
        EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        Screenshot("design-vessel-groups");

        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            pagetest::Click(pagetest::FindById(&dialog, 17102));
            pagetest::Click(pagetest::FindById(&dialog, wxID_OK));
            return wxID_OK;
        });
        pagetest::Click(pagetest::FindById(design, 13451));
        pagetest::OnModalDialogs({});
        EXPECT_FALSE(p->GetBool("stage/vessel.config", 1, 0));
        EXPECT_TRUE(pagetest::FindById(design, 13461)->IsEnabled());
        EXPECT_TRUE(pagetest::FindById(design, 13431)->IsEnabled());
        EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;

        // The single group gets a lower salt rejection of its own: the stage keeps it as its
        // specification text and the permeate carries more salt.
        const double tds = p->GetDouble("stream/tds", 1, -1, -1, 5);
        // Group 1's specifications edited through the vessel configuration, confirmed with OK.
        const auto editGroup = [&](const std::function<void(wxDialog&)>& edit) {
            pagetest::OnModalDialogs([&](wxDialog& dialog) {
                if (dynamic_cast<NominalElementSpecifications*>(&dialog)) {
                    edit(dialog);
                    pagetest::Click(pagetest::FindById(&dialog, wxID_APPLY));
                    return wxID_APPLY;
                }
                pagetest::Click(pagetest::FindById(&dialog, 17138));
                pagetest::Click(pagetest::FindById(&dialog, wxID_OK));
                return wxID_OK;
            });
            pagetest::Click(pagetest::FindById(design, 13451));
            pagetest::OnModalDialogs({});
        };
        editGroup([](wxDialog& d) { TypeAndEnter(pagetest::FindByName(&d, "nom.salt.rejection"), "98"); });
        EXPECT_TRUE(p->GetBool("stage/vessel.config", 1, 0));
        EXPECT_EQ(p->GetLong("stage/vessel.special.form.1", 1, 0), 1);
        EXPECT_EQ(p->GetText("stage/vessel.special.data.1", 1, 0), "nom.salt.rejection=9.8000000000000000e+01;");
        EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        EXPECT_GT(p->GetDouble("stream/tds", 1, -1, -1, 5), tds);
        // Back to the catalogue's data.
        editGroup([](wxDialog& d) { pagetest::Click(pagetest::FindById(&d, wxID_RESET)); });
        EXPECT_FALSE(p->GetBool("stage/vessel.config", 1, 0));
        EXPECT_NEAR(p->GetDouble("stream/tds", 1, -1, -1, 5), tds, 1e-9 * tds);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }

    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    const double energy = p->GetDouble("project/power.consumpt");
    EXPECT_GT(energy, 0.1);
    EXPECT_NEAR(Number(Field(power, "Specific power consumption")), energy, 0.005);
    EXPECT_NEAR(Number(Field(power, "Feed flow")), p->GetDouble("pass/flow.feed", 1), 0.01);
    TypeAndEnter(Field(power, "Pump efficiency"), "70");
    EXPECT_NEAR(p->GetDouble("pass/hpp.efficiency.pump", 1), 70.0, 1e-9);
    EXPECT_GT(Number(Field(power, "Specific power consumption")), energy + 0.01);
    // A frequency drive on either pump adds its losses; its efficiency is typed only while the
    // pump has one.
    const double withoutDrive = p->GetDouble("project/power.consumpt");
    wxWindow* pumpDrive = pagetest::FindById(power, 10412);
    wxWindow* boosterDrive = pagetest::FindById(power, 10414);
    ASSERT_NE(pumpDrive, nullptr);
    ASSERT_NE(boosterDrive, nullptr);
    wxWindow* pumpDriveEfficiency = pagetest::FindByName(power, "pass/hpp.efficiency.vfd");
    ASSERT_NE(pumpDriveEfficiency, nullptr);
    EXPECT_FALSE(pumpDriveEfficiency->IsEnabled());
    pagetest::SetChecked(pumpDrive, true);
    EXPECT_TRUE(pumpDriveEfficiency->IsEnabled());
    EXPECT_TRUE(p->GetBool("pass/hpp.vfd.use", 1));
    const double pumpOnly = p->GetDouble("project/power.consumpt");
    EXPECT_GT(pumpOnly, withoutDrive);
    EXPECT_LT(pumpOnly, withoutDrive / 0.9);
    EXPECT_NEAR(Number(Field(power, "Specific power consumption")), pumpOnly, 0.01);
    pagetest::SetChecked(boosterDrive, true);
    EXPECT_TRUE(p->GetBool("pass/erd.bp.vfd.use", 1));
    EXPECT_GT(p->GetDouble("project/power.consumpt"), pumpOnly);
    Screenshot("power-consumption");
    pagetest::SetChecked(boosterDrive, false);
    pagetest::SetChecked(pumpDrive, false);
    EXPECT_NEAR(p->GetDouble("project/power.consumpt"), withoutDrive, 1e-9);
    // The defaults come back with the button: catalogue efficiencies, no drives.
    pagetest::SetChecked(pumpDrive, true);
    pagetest::Click(pagetest::FindById(power, 10411));
    EXPECT_FALSE(p->GetBool("pass/hpp.vfd.use", 1));
    EXPECT_FALSE(pagetest::Shown(pumpDrive) == "1");
    EXPECT_NEAR(p->GetDouble("pass/hpp.efficiency.pump", 1), 80.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("project/power.consumpt"), energy, 1e-3 * energy);
    // In German the pass page and its pumps follow.
    SwitchLanguage("de_DE");
    power = CurrentPage();
    ASSERT_NE(power, nullptr);
    EXPECT_NE(pagetest::FindByLabel(power, "Hochdruckpumpe"), nullptr);
    auto* passes = dynamic_cast<wxNotebook*>(pagetest::FindById(power, 10401));
    ASSERT_NE(passes, nullptr);
    EXPECT_EQ(passes->GetPageText(0), "Durchgang 1");
    Screenshot("power-consumption-de");
    SwitchLanguage("en_GB");

    // Pages open in order: the post-treatment step comes before the costs.
    ChoosePage("Post-treatment");
    VtPanel* cost = ChoosePage("Cost calculations");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(cost, nullptr);
    EXPECT_GT(Number(pagetest::FindByName(cost, "cost/cost.product.total")), 0.0);
    Screenshot("cost-calculations");

    // "Include in report" is stored and marks the project changed.
    {
        ASSERT_TRUE(Save());
        wxWindow* include = pagetest::FindById(cost, 10700);
        ASSERT_NE(include, nullptr);
        const bool used = p->GetBool("cost/used");
        pagetest::SetChecked(include, !used);
        EXPECT_EQ(p->GetBool("cost/used"), !used);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        pagetest::SetChecked(include, used);
        EXPECT_EQ(p->GetBool("cost/used"), used);
    }

    // Capital items: a typed element price prices every element of the plant; the totals follow
    // on the page and in the results above.
    auto* costBook = dynamic_cast<wxNotebook*>(pagetest::FindById(cost, 10606));
    ASSERT_NE(costBook, nullptr);
    ASSERT_EQ(costBook->GetPageCount(), 5u);
    {
        const double elements8 = p->GetDouble("cost/cc.element8.count");
        const double elements4 = p->GetDouble("cost/cc.element4.count");
        ASSERT_GT(elements8 + elements4, 0.0);
        wxWindow* capital = costBook->GetPage(0);
        TypeAndEnter(pagetest::FindByName(capital, "cost/cc.element8.cost"), "800");
        TypeAndEnter(pagetest::FindByName(capital, "cost/cc.element4.cost"), "200");
        EXPECT_NEAR(p->GetDouble("cost/cc.membranes.cost"), elements8 * 800.0 + elements4 * 200.0, 1e-6);
        EXPECT_NEAR(Number(pagetest::FindByName(capital, "cost/cc.membranes.cost")), elements8 * 800.0 + elements4 * 200.0, 0.5);
        EXPECT_NEAR(Number(pagetest::FindByName(cost, "cost/cost.system.total")), p->GetDouble("cost/cost.system.total"), 0.5);
        // Restored, the prices are the catalogue's for the water type and the costs follow.
        const bool sea = p->Detail("pass/water.type", 1).GetStringValue().StartsWith("WT_SEA");
        const double price = Settings::GetSetting("RO", sea ? "cost.element8.init.sw" : "cost.element8.init.bw", "-",
                                                  "-", "-").GetDoubleValue();
        pagetest::Click(pagetest::FindById(capital, 10611));
        EXPECT_NEAR(p->GetDouble("cost/cc.element8.cost"), price, 1e-9);
        EXPECT_NEAR(Number(pagetest::FindByName(capital, "cost/cc.element8.cost")), price, 0.5);
        EXPECT_NEAR(Number(pagetest::FindByName(cost, "cost/cost.system.total")), p->GetDouble("cost/cost.system.total"), 0.5);
    }
    // Operating items: more operators cost more labour per m3.
    {
        costBook->SetSelection(1);
        wxWindow* operating = costBook->GetPage(1);
        const double labour = p->GetDouble("cost/op.labor.cost");
        const long operators = p->Detail("cost/op.operator.count").GetLongValue();
        TypeAndEnter(pagetest::FindByName(operating, "cost/op.operator.count"), wxString::Format("%ld", operators + 2));
        EXPECT_EQ(p->Detail("cost/op.operator.count").GetLongValue(), operators + 2);
        EXPECT_GT(p->GetDouble("cost/op.labor.cost"), labour);
        EXPECT_NEAR(Number(Field(operating, "Labor")), p->GetDouble("cost/op.labor.cost"), 5e-4);
        // The auxiliary equipment adds its share (a percentage) of the pumps' power.
        const double pumps = p->GetDouble("project/power.consumpt");
        EXPECT_NEAR(p->GetDouble("cost/op.power.consumpt.pumps"), pumps, 1e-12);
        EXPECT_NEAR(p->GetDouble("cost/op.power.consumpt.aux"), pumps * VOZIProject::Setting("power.aux.factor.bw") / 100.0,
                    1e-12);
        EXPECT_LT(p->GetDouble("cost/op.power.consumpt.aux"), pumps);
        Screenshot("cost-operating");
        // Restored: at least the catalogue's operators, more for a large plant.
        pagetest::Click(pagetest::FindById(operating, 10621));
        const long least = Settings::GetSetting("VOZI", "operator.count.init", "-", "-", "-").GetLongValue();
        const long forCapacity = static_cast<long>(p->GetDouble("cost/system.capacity") * 0.00035 + 1.5);
        EXPECT_EQ(p->Detail("cost/op.operator.count").GetLongValue(), std::max(least, forCapacity));
        EXPECT_NEAR(p->GetDouble("cost/cost.supply.oper"), 0.1, 1e-12);
        EXPECT_NEAR(Number(Field(operating, "Labor")), p->GetDouble("cost/op.labor.cost"), 5e-4);
    }
    // Post-treatment chemicals: the dosing is what the steps add (the letter case of a step's
    // chemical does not matter); a price gives the cost per m3.
    {
        ROProjectData* data = p->GetProjectData();
        ASSERT_NE(data, nullptr);
        const long steps = p->Detail("arrangement/treat.count").GetLongValue();
        double naoh = 0.0;
        for (long i = 1; i <= steps; ++i)
            if (const TreatmentData* step = data->GetTreatment(i))
                if (step->GetDetails().GetDetail("treat/type")->GetStringValue().StartsWith("PTS_ADD") &&
                    step->GetDetails().GetDetail("treat/chemical")->GetStringValue().IsSameAs("naoh", false))
                    naoh += step->GetDetails().GetDetail("treat/amount")->GetDoubleValue();
        EXPECT_NEAR(p->GetDouble("cost/post.dosing.naoh"), naoh, 1e-9);
        costBook->SetSelection(3);
        wxWindow* post = costBook->GetPage(3);
        p->Detail("cost/post.dosing.naoh").SetValue(4.0);
        post_treatment_cost::StoreDosings(*data);
        EXPECT_NEAR(p->GetDouble("cost/post.dosing.naoh"), naoh, 1e-9) << "the steps decide the dosing";
        p->Detail("cost/post.dosing.naoh").SetValue(4.0);
        wxWindow* price = nullptr;
        for (auto* field : pagetest::FindAll<wxTextCtrl>(post))
            if (field->IsEditable() && field->IsShownOnScreen() && !price)
                price = field;
        ASSERT_NE(price, nullptr) << "the first price is that of HCl";
        p->Detail("cost/post.dosing.hcl").SetValue(4.0);
        TypeAndEnter(price, "700");
        EXPECT_NEAR(p->GetDouble("cost/post.price.hcl"), 700.0, 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/post.cost.hcl"), 4.0 * 700.0 * 1e-6, 1e-12);
        Screenshot("cost-post-treatment");
        pagetest::Click(pagetest::FindById(post, 10641));
        EXPECT_NEAR(p->GetDouble("cost/post.price.hcl"), VOZIProject::Setting("price.init.hcl"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/post.cost.hcl"), 4.0 * VOZIProject::Setting("price.init.hcl") * 1e-6, 1e-12);
        p->Detail("cost/post.dosing.hcl").SetValue(0.0);
        p->Detail("cost/post.dosing.naoh").SetValue(naoh);
        p->CalculateCost();
    }
    // Capital cost distribution: a share moved with its slider is balanced by "Contingency";
    // nothing reaches the project before "Apply distribution", which recalculates the costs.
    {
        costBook->SetSelection(4);
        wxWindow* dist = costBook->GetPage(4);
        const double trains = p->GetDouble("cost/dist.rotrains");
        const double contingency = p->GetDouble("cost/dist.contingency");
        ASSERT_GE(contingency, 5.0);
        wxSlider* slider = nullptr;
        for (auto* s : pagetest::FindAll<wxSlider>(dist))
            if (s->GetId() == 10681)
                slider = s;
        ASSERT_NE(slider, nullptr);
        const int position = static_cast<int>(trains * 10.0 + 0.5) + 50;
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, 10681);
        moved.SetInt(position);
        moved.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(dist, "cost/dist.contingency")),
                  wxString::Format("%.1f", contingency - 5.0));
        EXPECT_NEAR(p->GetDouble("cost/dist.rotrains"), trains, 1e-9);
        EXPECT_TRUE(pagetest::FindById(dist, 10699)->IsEnabled());
        Screenshot("cost-capital-distribution");
        const double capital = p->GetDouble("cost/cc.rotrains.cost");
        pagetest::Click(pagetest::FindById(dist, 10699));
        EXPECT_NEAR(p->GetDouble("cost/dist.rotrains"), trains + 5.0, 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/dist.contingency"), contingency - 5.0, 1e-9);
        EXPECT_GT(p->GetDouble("cost/cc.rotrains.cost"), capital);
        EXPECT_FALSE(pagetest::FindById(dist, 10699)->IsEnabled());
        // Restore writes the default shares at once and waits for Apply to recalculate.
        pagetest::Click(pagetest::FindById(dist, 10698));
        EXPECT_NEAR(p->GetDouble("cost/dist.rotrains"), VOZIProject::Setting("dist.rotrains.init"), 1e-9);
        EXPECT_TRUE(pagetest::FindById(dist, 10699)->IsEnabled());
        pagetest::Click(pagetest::FindById(dist, 10699));
        costBook->SetSelection(0);
    }
    // Pre-treatment: the feed's pH adjustment comes from the design, priced by its chemical's
    // exact name ("hcl" is not "HCl" and takes the alkali's price); a typed price stays while the
    // design keeps the chemical and gives way to the new chemical's price when it changes.
    {
        const bool adjusted = p->GetBool("pass/adjust.ph", 1);
        const wxString chemical = p->Detail("pass/chemical", 1).GetStringValue();
        const double dosing = p->GetDouble("pass/dosing", 1);
        p->Detail("pass/adjust.ph", 1).SetValue(true);
        p->Detail("pass/chemical", 1).SetValue(wxString("hcl"));
        p->SetNumber("pass/dosing", 10.0, 1);
        costBook->SetSelection(2);
        wxWindow* pre = costBook->GetPage(2);
        pagetest::Click(pagetest::FindById(pre, 10632));
        EXPECT_EQ(p->Detail("cost/pre.chemical.pass1").GetStringValue(), "hcl");
        EXPECT_NEAR(p->GetDouble("cost/pre.dosing.pass1"), 10.0, 1e-12);
        EXPECT_NEAR(p->GetDouble("cost/pre.price.pass1"), VOZIProject::Setting("price.init.naoh"), 1e-9);
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(pre, "cost/pre.chemical.pass1")), "hcl");
        wxWindow* price = nullptr;
        for (auto* field : pagetest::FindAll<wxTextCtrl>(pre))
            if (field->IsEditable() && field->IsShownOnScreen() && !price)
                price = field;
        ASSERT_NE(price, nullptr);
        TypeAndEnter(price, "999");
        EXPECT_NEAR(p->GetDouble("cost/pre.price.pass1"), 999.0, 1e-9);
        EXPECT_GT(p->GetDouble("cost/pre.cost.pass1"), 0.0);
        Screenshot("cost-pre-treatment");
        ChoosePage("Post-treatment");
        cost = ChoosePage("Cost calculations");
        ASSERT_NE(cost, nullptr);
        EXPECT_NEAR(p->GetDouble("cost/pre.price.pass1"), 999.0, 1e-9) << "the same chemical keeps its price";
        p->Detail("pass/chemical", 1).SetValue(wxString("H2SO4"));
        ChoosePage("Post-treatment");
        cost = ChoosePage("Cost calculations");
        ASSERT_NE(cost, nullptr);
        EXPECT_NEAR(p->GetDouble("cost/pre.price.pass1"), VOZIProject::Setting("price.init.h2so4"), 1e-9);
        p->Detail("pass/adjust.ph", 1).SetValue(adjusted);
        p->Detail("pass/chemical", 1).SetValue(chemical);
        p->SetNumber("pass/dosing", dosing, 1);
        ChoosePage("Post-treatment");
        cost = ChoosePage("Cost calculations");
        ASSERT_NE(cost, nullptr);
    }

    // Money is shown in the project's currency: a rate set by hand shows every amount at it and
    // leaves the amounts (held in EUR) as they are; a typed price is taken in the currency shown.
    const double total = p->GetDouble("cost/cost.product.total");
    {
        auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
        ASSERT_NE(currency, nullptr);
        int usd = wxNOT_FOUND;
        for (unsigned i = 0; i < currency->GetCount(); ++i)
            if (currency->GetString(i).StartsWith("USD - "))
                usd = static_cast<int>(i);
        ASSERT_NE(usd, wxNOT_FOUND);
        ASSERT_TRUE(pagetest::Choose(currency, usd));
        EXPECT_EQ(p->Detail("cost/currency").GetStringValue(), "USD");
        EXPECT_TRUE(Panel()->IsProjectChanged());
        TypeAndEnter(pagetest::FindById(cost, 10602), "1.25");
        pagetest::Click(pagetest::FindById(cost, 10605));
        EXPECT_NEAR(p->GetDouble("cost/currency.rate"), 1.25, 1e-12);
        EXPECT_NEAR(p->GetDouble("cost/cost.product.total"), total, 1e-9 * total);
        EXPECT_NEAR(Number(pagetest::FindByName(cost, "cost/cost.product.total")), total * 1.25, 0.002);
        bool labelled = false;
        for (auto* text : pagetest::FindAll<wxStaticText>(cost))
            labelled = labelled || text->GetLabel().Contains("USD/m");
        EXPECT_TRUE(labelled) << "money per volume is labelled in the currency";
        TypeAndEnter(Field(cost, "Power rate"), "0.25");
        EXPECT_NEAR(p->GetDouble("cost/op.power.rate"), 0.2, 1e-9);
        Screenshot("cost-currency");
        // Other units and another language keep the currency in the labels.
        SwitchUnits("us");
        cost = CurrentPage();
        ASSERT_NE(cost, nullptr);
        labelled = false;
        for (auto* text : pagetest::FindAll<wxStaticText>(cost))
            labelled = labelled || text->GetLabel().Contains("USD/");
        EXPECT_TRUE(labelled);
        EXPECT_NEAR(Number(Field(cost, "Power rate")), 0.25, 1e-9);
        SwitchUnits("iso");
        SwitchLanguage("de_DE");
        cost = CurrentPage();
        ASSERT_NE(cost, nullptr);
        EXPECT_NE(pagetest::FindByLabel(cost, wxString::FromUTF8("Währung")), nullptr);
        Screenshot("cost-currency-de");
        SwitchLanguage("en_GB");
        cost = CurrentPage();
        ASSERT_NE(cost, nullptr);
    }

    // The printed report of the project as the window holds it.
    {
        const MetaProject& combined = Panel()->GetMetaProject();
        const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                       std::filesystem::path(VN_DIST_DIR) / "locale");
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
        const auto file = pagetest::ArtifactFolder("vnmod_vozi") / "report.pdf";
        std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
        const std::string text = ReadPdfText(file);
        for (const char* expected : {"Closed-circuit reverse osmosis", "Cycle details", "Number of cycles"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }

    ASSERT_TRUE(Save());
    const double pressure = p->GetDouble("pass/cc.avg.pressure.feed", 1);
    ASSERT_NE(Reopen(), nullptr);
    VtPanel* again = ChoosePage("Design");
    ASSERT_NE(again, nullptr);
    // The pass is drawn as a closed circuit above its results.
    wxWindow* canvas = pagetest::FindByName(again, "canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsShownOnScreen());
    EXPECT_GE(canvas->GetClientSize().x, 300);
    EXPECT_NEAR(Number(pagetest::FindByName(again, "pass/cc.avg.pressure.feed.-1")), pressure, 0.01);
    EXPECT_EQ(Vozi()->GetLong("pass/ccd.cycle.count.rounded", 1), cycles);
    VtPanel* costAgain = ChoosePage("Cost calculations");
    ASSERT_NE(costAgain, nullptr);
    EXPECT_EQ(Vozi()->Detail("cost/currency").GetStringValue(), "USD");
    EXPECT_NEAR(Number(Field(costAgain, "Power rate")), 0.25, 1e-9);
    EXPECT_FALSE(Panel()->IsProjectChanged());
}

// The nominal specifications of an element group travel as text: known keys are shown and kept
// (in row order, ISO units), unknown keys, other letter case and unreadable values are dropped, a
// value typed in another unit system is written in ISO units, and Reset gives the empty text.
TEST_F(VoziPages, NominalSpecificationsTravelAsText)
{
    const auto elements = MasterDatabase::GetROElements("VOZI", DiameterConstraint::Any);
    ASSERT_FALSE(elements.empty());
    const wxString type = wxString::FromUTF8(elements.front().elementname);
    const auto apply = [](const std::function<void(wxDialog&)>& edit) {
        return [edit](wxDialog& dialog) {
            edit(dialog);
            pagetest::Click(pagetest::FindById(&dialog, wxID_APPLY));
            return wxID_APPLY;
        };
    };
    struct Case {
        const char* given;
        const char* unitSystem;
        std::function<void(wxDialog&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"dp.factor=1.5;nom.ph=7;NOM.RECOVERY.RATE=5;nom.salt.rejection=98;nom.flow.perm=abc;;x", "iso",
         [](wxDialog&) {}, "nom.salt.rejection=9.8000000000000000e+01;dp.factor=1.5000000000000000e+00;"},
        {"", "iso", [](wxDialog&) {}, ""},
        // Blanks around a value are read past; a comma is a group separator, so "1,5" is 15.
        {"nom.salt.rejection= 97.5 ;dp.factor=1,5;", "iso", [](wxDialog&) {},
         "nom.salt.rejection=9.7500000000000000e+01;dp.factor=1.5000000000000000e+01;"},
        // A later entry of a key replaces an earlier one; Apply writes the key once.
        {"dp.power=2;dp.power=3;", "iso", [](wxDialog&) {}, "dp.power=3.0000000000000000e+00;"},
        {"dp.power=2;", "iso", [](wxDialog& d) { pagetest::Click(pagetest::FindById(&d, wxID_RESET)); }, ""},
        // Below the range: refused, nothing is changed.
        {"", "iso", [](wxDialog& d) { TypeAndEnter(pagetest::FindByName(&d, "dp.power"), "-3"); }, ""},
        {"", "us", [](wxDialog& d) { TypeAndEnter(pagetest::FindByName(&d, "nom.membrane.area"), "1076.391"); },
         "nom.membrane.area=1.0000000000000000e+02;"},
        // A field left after typing has marked its row before the button is reached; a text the
        // field never took (neither Enter nor leaving it) marks nothing: the marks alone decide.
        {"", "iso",
         [](wxDialog& d) {
             pagetest::Type(pagetest::FindByName(&d, "dp.power"), "3");
             pagetest::Leave(pagetest::FindByName(&d, "dp.power"));
         },
         "dp.power=3.0000000000000000e+00;"},
        {"", "iso", [](wxDialog& d) { pagetest::Type(pagetest::FindByName(&d, "dp.power"), "3"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        NominalElementSpecifications dialog("VOZI", type, c.given, c.unitSystem, nullptr);
        pagetest::OnModalDialogs(apply(c.edit));
        EXPECT_EQ(gui_utils::ShowModal(dialog), wxID_APPLY);
        pagetest::OnModalDialogs({});
        const wxString text = dialog.GetModification();
        if (std::string(c.unitSystem) == "us") {
            // 1076.391 ft2 are 100.000 m2 to the digits typed.
            double area = 0.0;
            ASSERT_TRUE(text.StartsWith("nom.membrane.area=")) << text;
            text.AfterFirst('=').BeforeFirst(';').ToCDouble(&area);
            EXPECT_NEAR(area, 100.0, 1e-4);
        } else {
            EXPECT_EQ(text, c.expected);
        }
    }
    // Cancel hands back nothing new.
    NominalElementSpecifications dialog("VOZI", type, "dp.power=2;", "iso", nullptr);
    pagetest::OnModalDialogs([](wxDialog& d) {
        TypeAndEnter(pagetest::FindByName(&d, "dp.power"), "3");
        pagetest::Click(pagetest::FindById(&d, wxID_CANCEL));
        return wxID_CANCEL;
    });
    EXPECT_EQ(gui_utils::ShowModal(dialog), wxID_CANCEL);
    pagetest::OnModalDialogs({});
    EXPECT_EQ(dialog.GetModification(), "dp.power=2;");

    // A nominal value the catalogue does not hold is no figure 0: the failure reaches the caller,
    // naming the setting.
    try {
        NominalElementSpecifications missing("VOZI", "No such element type", "", "iso", nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"nom.membrane.area\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such element type"), std::string::npos) << e.what();
    }
}

TEST_F(VoziPages, SampleProjectOpensWithEveryPage)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        ASSERT_NE(Open(id), nullptr);
        if (Vozi())
            break;
        Close();
    }
    ASSERT_NE(Vozi(), nullptr) << "the samples hold a closed-circuit project";
    EXPECT_EQ(PageNames(), (std::vector<wxString>{"Water analysis", "Design", "Power consumption", "Post-treatment",
                                                  "Cost calculations"}));
    // The summary of the sample's water: its salinity and conductivity from its ions.
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    const double tds = Vozi()->LiquidDetail("liquid/tds", 1).GetDoubleValue();
    EXPECT_GT(tds, 1000.0);
    EXPECT_GT(Vozi()->LiquidDetail("liquid/cond", 1).GetDoubleValue(), 1000.0);
    EXPECT_NEAR(Number(Field(analysis, "TDS:")), tds, 0.01 * tds);
    // The summary stands right of and below the ions: scrolled into view for the picture.
    for (wxScrolledWindow* scrolled : pagetest::FindAll<wxScrolledWindow>(analysis))
        scrolled->Scroll(scrolled->GetVirtualSize().x, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    Screenshot("water-analysis");
    VtPanel* design = ChoosePage("Design");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(design, nullptr);
    const double stored = Vozi()->GetDouble("pass/cc.max.pressure.feed", 1);
    // Calculated by hand: automatic calculation off, then "Calculate design".
    pagetest::SetChecked(pagetest::FindById(design, 13413), false);
    ASSERT_TRUE(pagetest::FindById(design, 13412)->IsEnabled());
    pagetest::Click(pagetest::FindById(design, 13412));
    EXPECT_TRUE(Vozi()->GetBool("arrangement/calculated"));
    EXPECT_FALSE(pagetest::FindById(design, 13412)->IsEnabled());
    pagetest::SetChecked(pagetest::FindById(design, 13413), true);
    // The sample's stored results are those its design gives.
    EXPECT_NEAR(Vozi()->GetDouble("pass/cc.max.pressure.feed", 1), stored, 0.01 * stored);
    Screenshot("sample-design");
    for (const char* page : {"Power consumption", "Post-treatment", "Cost calculations"})
        EXPECT_NE(ChoosePage(page), nullptr) << page;
    Screenshot("sample-cost-calculations");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
