// The scaling estimate under a membrane module's feed analysis: every input it stores marks the
// project for Save and for the question on Close, and nothing beyond the estimate is calculated.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/Project.h>

#include <wx/checkbox.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace pagetest;

constexpr int kScaling = 12119;
constexpr int kCheck = 11301;
constexpr int kRecovery = 11303;
constexpr int kAdjustedPh = 11306;
constexpr int kChemical = 11307;
constexpr int kWaterType = 12111;

class ScalingEstimate : public PageScenario {
protected:
    ScalingEstimate() : PageScenario("vnbase") {}

    // A new project of `module` on its water-analysis page with a full analysis of feed 1 typed
    // in; returns the scaling section of that feed.
    wxWindow* NewFeed(const wxString& module, const wxString& waterType)
    {
        NewProject(module, "Scaling estimate");
        VtPanel* page = ChoosePage("Water analysis");
        if (!page)
            return nullptr;
        auto* analysis = FindAll<WaterAnalysisPanel>(page).front();
        wxWindow* feed = analysis->GetParent();
        while (feed && !FindById(feed, kWaterType))
            feed = feed->GetParent();
        const std::map<std::string, const char*> ions = {{"na", "550"}, {"ca", "120"}, {"mg", "45"},
                                                         {"k", "10"},   {"cl", "780"}, {"so4", "320"},
                                                         {"hco3", "350"}, {"sio2", "20"}, {"no3", "10"}};
        for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(analysis, 11222), "7.6");
        TypeAndEnter(FindByName(feed, "flow.rate"), "20");
        Choose(FindById(feed, kWaterType), waterType);
        Idle();
        return FindById(feed, kScaling);
    }

    bool WindowMarked() const { return Panel()->IsProjectChanged(); }

    // What the edit changed in the stored project outside the estimate's own details.
    wxString ChangedBeyondTheEstimate(const std::function<void()>& edit)
    {
        const std::vector<wxString> before = StoredForm(*ModuleProject());
        edit();
        Idle();
        const std::vector<wxString> after = StoredForm(*ModuleProject());
        if (before.size() != after.size())
            return wxString::Format("%zu entries before, %zu after", before.size(), after.size());
        wxString beyond;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i] && !before[i].Contains("class=\"scaling\""))
                beyond += "\n  " + before[i] + "\n  -> " + after[i];
        return beyond;
    }
};

// For each module with the section and each stored input: after a save the edit marks the
// project and its window (what Close and a print ask) and changes nothing beyond the estimate
// (no design calculated, no history kept); the same entry again after the next save marks nothing.
TEST_F(ScalingEstimate, EveryStoredInputMarksTheProjectAndAnUnchangedOneNothing)
{
    struct Module {
        const char* type;
        const char* waterType;
    };
    struct Input {
        const char* name;
        std::function<void(wxWindow* scaling)> prepare; // before the save
        std::function<void(wxWindow* scaling)> edit;
        bool repeatable; // the same edit again leaves every input as it was
    };
    const Module modules[] = {{"RO", "Well water, SDI < 3"}, {"VOZI", "Brackish water, SDI < 5"}};
    const Input inputs[] = {
        {"adjusted pH", [](wxWindow*) {}, [](wxWindow* s) { TypeAndEnter(FindById(s, kAdjustedPh), "6.5"); },
         true},
        {"chemical", [](wxWindow* s) { TypeAndEnter(FindById(s, kAdjustedPh), "6.5"); },
         [](wxWindow* s) { Choose(FindById(s, kChemical), "H2SO4"); }, true},
        // Ticked again, the box starts the typed recovery again from the analysis.
        {"estimate box", [](wxWindow* s) { SetChecked(FindById(s, kCheck), false); },
         [](wxWindow* s) { SetChecked(FindById(s, kCheck), true); }, false},
    };
    for (const Module& module : modules)
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(module.type) + ", " + input.name);
            wxWindow* scaling = NewFeed(module.type, module.waterType);
            ASSERT_NE(scaling, nullptr);
            ASSERT_TRUE(FindById(scaling, kCheck)->IsEnabled());
            SetChecked(FindById(scaling, kCheck), true);
            TypeAndEnter(FindById(scaling, kRecovery), "70");
            input.prepare(scaling);
            ASSERT_TRUE(Save());
            Idle();
            ASSERT_FALSE(WindowMarked());
            ModuleProject()->SetChanged(false);

            EXPECT_EQ(ChangedBeyondTheEstimate([&] { input.edit(scaling); }), wxString());
            EXPECT_TRUE(ModuleProject()->GetChanged());
            EXPECT_TRUE(WindowMarked());

            if (input.repeatable) {
                ASSERT_TRUE(Save());
                Idle();
                ModuleProject()->SetChanged(false);
                ASSERT_FALSE(WindowMarked());
                EXPECT_EQ(ChangedBeyondTheEstimate([&] { input.edit(scaling); }), wxString());
                EXPECT_FALSE(ModuleProject()->GetChanged());
                EXPECT_FALSE(WindowMarked());
            }
            EXPECT_TRUE(Record().handlerErrors.empty());
            ASSERT_TRUE(Close(wxNO));
        }
}

} // namespace
