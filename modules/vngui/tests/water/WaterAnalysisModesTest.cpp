// The water-analysis page's exclusion of H+, OH- and pH (also in the program's idle passes), the
// free ions' fields that follow their names, the normalisation of one ion through the
// equivalent weight its name stands for, and what the CO2 calculator and the CO2 unit start.

#include "WaterTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/UpdateUiMode.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vncore/IonTable.h>
#include <vnproject/DetailData.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

class WaterAnalysisModesTest : public FrameTest {
protected:
    void TearDown() override
    {
        WaterAnalysisPanel::SetCO2Calculator({});
        FrameTest::TearDown();
    }
    WaterAnalysisPanel* MakePage(WaterProject& shown, int options = 0)
    {
        page = new WaterAnalysisPanel(&shown, 1, options, frame, help);
        return page;
    }
    const WaterAnalysisPanel::IonRow& Row(const char* key)
    {
        for (const auto* rows : {&page->GetCationRows(), &page->GetAnionRows()})
            for (const auto& r : *rows)
                if (r.key == key)
                    return r;
        throw std::runtime_error("no row");
    }
    // What the page's update handler says of a window: enabled, disabled, or nothing.
    std::optional<bool> Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(page->FindWindow(id));
        page->GetEventHandler()->ProcessEvent(event);
        if (!event.GetSetEnabled())
            return std::nullopt;
        return event.GetEnabled();
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            wxTheApp->ProcessPendingEvents();
    }
    // Counts the analysis notices and the change events the page sends while the action runs.
    template <typename Action>
    std::pair<int, int> Counted(Action&& action)
    {
        Settle();
        int notices = 0, changes = 0;
        auto notice = [&](wxCommandEvent&) { ++notices; };
        auto change = [&](wxCommandEvent&) { ++changes; };
        frame->Bind(wxEVT_BUTTON, notice, 11250);
        frame->Bind(vtCHANGE_EVENT, change);
        action();
        Settle();
        frame->Unbind(wxEVT_BUTTON, notice, 11250);
        frame->Unbind(vtCHANGE_EVENT, change);
        return {notices, changes};
    }

    VTHelpFileProvider help{watertest::HelpFolder(), "en"};
    WaterProject project;
    WaterAnalysisPanel* page = nullptr;
};

// In a full analysis the user gives a pH, an H+ excess or an OH- excess, never two of them, as
// the page last showed the water; in a short analysis and on a condensate polisher's page the
// update handlers leave the fields as the rest of the page set them.
TEST_F(WaterAnalysisModesTest, HydrogenHydroxideAndPhExcludeEachOtherInAFullAnalysisOnly)
{
    struct Case {
        double h, oh;
        bool hEnabled, ohEnabled, phEnabled;
    };
    MakePage(project);
    for (const Case& c : {Case{0.0, 0.1, false, true, false}, Case{0.2, 0.0, true, false, false},
                          Case{0.0, 0.0, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "H+ " << c.h << ", OH- " << c.oh);
        project.SetIon("h.plus", c.h);
        project.SetIon("oh.minus", c.oh);
        page->TransferDetailsToWindow();
        EXPECT_EQ(Update(11240), c.hEnabled);
        EXPECT_EQ(Update(11241), c.hEnabled);
        EXPECT_EQ(Update(11242), c.ohEnabled);
        EXPECT_EQ(Update(11243), c.ohEnabled);
        EXPECT_EQ(Update(11222), c.phEnabled);
    }
    // The values compared are those shown, not one written behind the page's back.
    project.SetIon("oh.minus", 0.3);
    EXPECT_EQ(Update(11240), true);
    page->TransferDetailsToWindow();
    EXPECT_EQ(Update(11240), false);

    project.SetIon("oh.minus", 0.0);
    project.SetIon("na", 10.0);
    project.SetIon("cl", 10.0);
    page->UpdateAnalysis();
    auto* shortTds = wxDynamicCast(page->FindWindow(11202), wxRadioButton);
    ASSERT_NE(shortTds, nullptr);
    shortTds->SetValue(true);
    wxCommandEvent select(wxEVT_RADIOBUTTON, 11202);
    select.SetEventObject(shortTds);
    shortTds->GetEventHandler()->ProcessEvent(select);
    ASSERT_FALSE(page->IsFullAnalysis());
    for (int id : {11240, 11241, 11242, 11243, 11222})
        EXPECT_EQ(Update(id), std::nullopt) << id;
    page->Destroy();

    WaterProject cp("CP");
    cp.SetIon("na", 0.01);
    cp.SetIon("cl", 0.01);
    MakePage(cp);
    ASSERT_TRUE(page->IsFullAnalysis());
    for (int id : {11240, 11241, 11242, 11243, 11222})
        EXPECT_EQ(Update(id), std::nullopt) << id;
    page->Destroy();
    page = nullptr;
}

// The program sends its idle update events only to the windows that ask for them: the fields
// the page's update handlers rule still follow the water and the free ions' names after an
// idle pass, as the user sees them.
TEST_F(WaterAnalysisModesTest, TheFieldsTheHandlersRuleFollowAtTheProgramsIdlePass)
{
    struct ProgramIdleUpdates {
        const wxUpdateUIMode before = wxUpdateUIEvent::GetMode();
        ProgramIdleUpdates() { gui_utils::SendIdleUpdatesOnlyWhereAsked(); }
        ~ProgramIdleUpdates() { wxUpdateUIEvent::SetMode(before); }
    } programIdleUpdates;
    const auto idlePass = [&] {
        Settle();
        wxTheApp->ProcessIdle();
    };
    MakePage(project, WaterAnalysisPanel::ExtraIons);
    page->SetSize(frame->GetClientSize());
    idlePass();
    ASSERT_TRUE(page->IsFullAnalysis());
    const auto enabled = [&](int id) {
        wxWindow* window = page->FindWindow(id);
        return window && window->IsEnabled();
    };

    struct Case {
        double h, oh;
        bool hEnabled, ohEnabled, phEnabled;
    };
    for (const Case& c : {Case{0.0, 0.1, false, true, false}, Case{0.2, 0.0, true, false, false},
                          Case{0.0, 0.0, true, true, true}, Case{0.0, 0.3, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "H+ " << c.h << ", OH- " << c.oh);
        project.SetIon("h.plus", c.h);
        project.SetIon("oh.minus", c.oh);
        page->TransferDetailsToWindow();
        idlePass();
        EXPECT_EQ(enabled(11240), c.hEnabled) << "H+";
        EXPECT_EQ(enabled(11241), c.hEnabled) << "H+ unit";
        EXPECT_EQ(enabled(11242), c.ohEnabled) << "OH-";
        EXPECT_EQ(enabled(11243), c.ohEnabled) << "OH- unit";
        EXPECT_EQ(enabled(11222), c.phEnabled) << "pH";
    }

    // A free ion's value and unit wait for its name; typing one enables them at the next pass,
    // clearing it disables them again.
    struct NameCase {
        const char* row;
        int value, unit;
        const char* name;
        bool enabled;
    };
    for (const NameCase& c : {NameCase{"x1", 11270, 11280, "", false}, NameCase{"x1", 11270, 11280, "Li", true},
                              NameCase{"x2", 11271, 11281, "Cs", true}, NameCase{"y1", 11272, 11282, "", false},
                              NameCase{"y2", 11273, 11283, "I", true}, NameCase{"x2", 11271, 11281, "", false}}) {
        SCOPED_TRACE(testing::Message() << c.row << " named \"" << c.name << "\"");
        wxTextCtrl* name = Row(c.row).name;
        ASSERT_NE(name, nullptr);
        name->ChangeValue(c.name);
        idlePass();
        EXPECT_EQ(enabled(c.value), c.enabled) << "value";
        EXPECT_EQ(enabled(c.unit), c.enabled) << "unit";
    }
    page->Destroy();
    page = nullptr;
}

// One ion normalised on the page's terms: a free ion without a name is 0; a free cation named
// ammonium, in any letter case, converts through ammonium's equivalent weight, any other name
// through sodium's; a free anion always through chloride's.
TEST_F(WaterAnalysisModesTest, OneIonIsConvertedThroughTheWeightItsNameStandsFor)
{
    MakePage(project, WaterAnalysisPanel::ExtraIons);
    const IonTable& table = IonTable::Instance();
    const auto set = [&](const char* ion, const char* name, double value) {
        project.FindLiquidDetail(wxString("liquid/") + ion + ".name", 1)->SetValue(wxString(name));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(value);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("meq/l"));
    };
    struct Case {
        const char* ion;
        const char* name;
        const char* weightOf;
    };
    for (const Case& c : {Case{"x1", "nh4", "nh4"}, Case{"x1", "NH4", "nh4"}, Case{"x2", "Nh4", "nh4"},
                          Case{"x1", "li", "na"}, Case{"y2", "nh4", "cl"}, Case{"y1", "br", "cl"}}) {
        SCOPED_TRACE(testing::Message() << c.ion << " named " << c.name);
        set(c.ion, c.name, 2.0);
        page->NormalizeIon(c.ion, true);
        const std::string key = std::string("liquid/") + c.ion;
        EXPECT_DOUBLE_EQ(project.Value((key + ".meql").c_str()), 2.0);
        EXPECT_NEAR(project.Value((key + ".mgl").c_str()), table.MeqlToMgl(2.0, c.weightOf), 1e-9);
    }
    // Without the name check the name is not read: a free cation counts as sodium.
    set("x1", "nh4", 2.0);
    page->NormalizeIon("x1", false);
    EXPECT_NEAR(project.Value("liquid/x1.mgl"), table.MeqlToMgl(2.0, "na"), 1e-9);
    // A blank name (trailing blanks only) clears the ion.
    set("x1", "   ", 2.0);
    page->NormalizeIon("x1", true);
    for (const char* key : {"liquid/x1.orig", "liquid/x1.meql", "liquid/x1.mgl"})
        EXPECT_EQ(project.Value(key), 0.0) << key;
}

// A cancelled CO2 calculator leaves the page untouched; a confirmed one shows the liquid again,
// synchronises and reports the analysis changed. Choosing another CO2 unit alone starts
// nothing: the next synchronisation takes it in.
TEST_F(WaterAnalysisModesTest, TheCo2CalculatorAndTheCo2UnitStartOnlyWhatTheyShould)
{
    project.FindLiquidDetail("liquid/calculate.co2", 1)->SetValue(false);
    MakePage(project);
    bool confirm = false;
    int opened = 0;
    WaterAnalysisPanel::SetCO2Calculator([&](Project* shown, int liquid, wxWindow* parent) {
        ++opened;
        EXPECT_EQ(shown, &project);
        EXPECT_EQ(liquid, 1);
        EXPECT_EQ(parent, page);
        // What the calculator leaves in the liquid (it restores the liquid itself on cancel).
        shown->FindLiquidDetail("liquid/ph", 1)->SetValue(6.37);
        return confirm;
    });
    auto* ph = wxDynamicCast(page->FindWindow(11222), wxTextCtrl);
    ASSERT_NE(ph, nullptr);
    const wxString before = ph->GetValue();
    ASSERT_NE(before, "6.37");
    const auto click = [&] {
        wxCommandEvent event(wxEVT_BUTTON, 11229);
        event.SetEventObject(page->FindWindow(11229));
        page->FindWindow(11229)->GetEventHandler()->ProcessEvent(event);
    };
    using Counts = std::pair<int, int>;
    EXPECT_EQ(Counted(click), (Counts{0, 0}));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ph->GetValue(), before) << "no refresh after a cancel";

    confirm = true;
    const Counts confirmed = Counted(click);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(confirmed.first, 1);
    EXPECT_EQ(ph->GetValue(), "6.37");

    // The CO2 unit choice: no handler of its own.
    // The CO2 unit choice is the one choice of the page that is neither an ion's nor the
    // temperature's (which shares its id and offers "K").
    wxChoice* unit = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* parent) {
        for (wxWindow* w : parent->GetChildren()) {
            if (auto* choice = wxDynamicCast(w, wxChoice); choice && choice->FindString("K") == wxNOT_FOUND) {
                bool ion = false;
                for (const auto* rows : {&page->GetCationRows(), &page->GetAnionRows()})
                    for (const auto& r : *rows)
                        ion = ion || r.unit == choice;
                if (!ion)
                    unit = choice;
            }
            find(w);
        }
    };
    find(page);
    ASSERT_NE(unit, nullptr);
    const wxString stored = project.Text("liquid/co2.unit");
    int other = wxNOT_FOUND;
    for (unsigned k = 0; k < unit->GetCount(); ++k)
        if (unit->GetString(k) != stored)
            other = static_cast<int>(k);
    ASSERT_NE(other, wxNOT_FOUND);
    project.SetChanged(false);
    const Counts chosen = Counted([&] {
        unit->SetSelection(other);
        wxCommandEvent event(wxEVT_CHOICE, unit->GetId());
        event.SetEventObject(unit);
        event.SetInt(other);
        unit->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(chosen, (Counts{0, 0}));
    EXPECT_EQ(project.Text("liquid/co2.unit"), stored);
    EXPECT_FALSE(project.GetChanged());
    TypeAndEnter(Row("na").input, "3");
    EXPECT_EQ(project.Text("liquid/co2.unit"), unit->GetString(static_cast<unsigned>(other)));
    page->Destroy();
    page = nullptr;
}

} // namespace
