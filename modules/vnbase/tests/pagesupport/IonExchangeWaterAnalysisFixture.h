#pragma once
// The fixture of the ion-exchange water-analysis scenarios (demineralization, its check,
// softening, mixed bed): a module's project with its notebook of feeds and blend, two feeds
// entered through the controls, the blend tab opened.
#include <pagesupport/PageScenario.h>
#include <ModuleTestSupport.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vndb/MasterDatabase.h>

#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace iexwater {

struct Module {
    const char* type;
    const char* folder; // of the screenshots
};

class IonExchangeWaterAnalysis : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    IonExchangeWaterAnalysis() : PageScenario(GetParam().folder) {}

    Project& P() const { return *ModuleProject(); }
    double Water(const char* key, int liquid) const { return P().FindLiquidDetail(key, liquid)->GetDoubleValue(); }

    wxNotebook* Book() const
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        return books.empty() ? nullptr : books.front();
    }
    wxWindow* Tab(int index) const { return Book()->GetPage(static_cast<std::size_t>(index)); }

    // Types meq/l values into the analysis of a notebook tab.
    static void EnterIons(wxWindow* tab, const std::vector<std::pair<const char*, const char*>>& ions)
    {
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(tab);
        ASSERT_FALSE(panels.empty());
        for (const auto& [ion, value] : ions) {
            wxWindow* input = nullptr;
            for (const auto* rows : {&panels.front()->GetCationRows(), &panels.front()->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        pagetest::Idle();
    }

    // Feed 1: 2.5 Ca, 1.5 Na; 1.5 Cl, 2.5 HCO3 meq/l. Feed 2, added through feed 1's button:
    // 0.5 Ca, 5.5 Na; 4.0 Cl, 2.0 HCO3 meq/l.
    void EnterTwoFeeds()
    {
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        EnterIons(Tab(0), {{"ca", "2.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
        wxWindow* add = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_ADD_FEED);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->IsEnabled());
        pagetest::Click(add);
        pagetest::Idle();
        ASSERT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 2);
        ASSERT_EQ(Book()->GetPageCount(), 3u);
        EnterIons(Tab(1), {{"ca", "0.5"}, {"na", "5.5"}, {"cl", "4"}, {"hco3", "2"}});
    }

    // A new project whose plant can be designed, with the two feeds, feed 2 at pH 6.2: their mix
    // has a pH of its own, apart from the feeds' mean pH.
    void TwoFeedsToMix(const char* project)
    {
        NewProject(GetParam().type, project);
        NetFlowAwaitingDesign();
        EnterTwoFeeds();
        pagetest::TypeAndEnter(pagetest::FindById(Tab(1), 11222), "6.2");
        pagetest::Idle();
        ASSERT_NEAR(Water("liquid/ph", 2), 6.2, 1e-9);
    }

    // A step of one module's page only: the other modules' runs are skipped (the caller returns
    // when `IsSkipped()`); that module's new project gets its two feeds.
    void TwoFeedsOfOnly(const char* type, const char* project)
    {
        if (std::string(GetParam().type) != type)
            GTEST_SKIP() << "a step of the " << type << " page only";
        NewProject(GetParam().type, project);
        EnterTwoFeeds();
    }

    // The plant given the flow, cycle and resins its design needs (the catalogue's default resins,
    // as the resins page chooses them); the design's net flow, returned, is made unrecognisable,
    // so that a design writing it anew shows (null: the project has none).
    DetailData* NetFlowAwaitingDesign() const
    {
        for (const auto& [key, value] : {std::pair{"project/qbrutto", 40.0}, std::pair{"project/lz", 12.0}})
            if (DetailData* d = P().FindDetail(key); d && !(d->GetDoubleValue() > 0.0))
                d->SetValue(value);
        // The throughput agrees with them, as the resins page's feed block makes it.
        if (DetailData* w = P().FindDetail("project/wbrutto"); w && !(w->GetDoubleValue() > 0.0))
            w->SetValue(P().FindDetail("project/qbrutto")->GetDoubleValue() *
                        P().FindDetail("project/lz")->GetDoubleValue());
        const std::string module = P().GetModuleType();
        if (module == "MB" || module == "CP")
            moduletest::ChooseMixedBedResins(P());
        for (int step = 1; module == "SD" && step <= 2; ++step)
        {
            const DetailData* process = nullptr;
            DetailData* resin = nullptr;
            try
            {
                process = P().FindDetail("step/process", step, -1, -1, -1);
                resin = process ? P().FindDetail("compcomp/resin.name", step, 1, 1, 1) : nullptr;
            }
            catch (const std::out_of_range&)
            {
                continue; // the line has no such step
            }
            if (!resin || !resin->GetStringValue().empty())
                continue;
            wxString chosen;
            for (const auto& r : MasterDatabase::GetResins(module, process->GetStdStringValue(),
                                                           P().FindDetail("step/type", step, -1, -1, -1)->GetStdStringValue(),
                                                           // the resins of the step's kind (softening
                                                           // or dealkalization)
                                                           P().FindDetail("stepcomp/resin.class", step, -1, -1, 1)
                                                               ->GetStdStringValue(),
                                                           0.0))
                if (chosen.empty() || r.status == "D")
                {
                    chosen = wxString::FromUTF8(r.resin);
                    if (r.status == "D")
                        break;
                }
            resin->SetValue(chosen);
        }
        DetailData* netFlow = P().FindDetail("project/qnetto");
        if (netFlow)
            netFlow->SetValue(kUndesigned);
        return netFlow;
    }
    static constexpr double kUndesigned = -123.0;

    // Opens the blend tab as a click on it does.
    void OpenBlend()
    {
        Book()->SetSelection(Book()->GetPageCount() - 1);
        pagetest::Idle();
    }

    static bool FlowEnterOnlyStores() { return std::string(GetParam().type) == "VEC"; }
    static void Recalculate(wxWindow* blend)
    {
        pagetest::Click(pagetest::FindByName(blend, "blend.calculate"));
        pagetest::Idle();
    }

    std::string Messages() const
    {
        std::string all;
        for (const wxString& m : pagetest::Record().messages)
            all += m.utf8_string() + "\n";
        for (const wxString& m : pagetest::Record().handlerErrors)
            all += "handler: " + m.utf8_string() + "\n";
        return all;
    }
    bool Said(const char* text) const { return Messages().find(text) != std::string::npos; }

    // Each of the controls `ids` of `tab` stands whole inside the page shown in the window.
    void ExpectInsidePage(wxWindow* tab, std::initializer_list<int> ids) const
    {
        const wxRect area = CurrentPage()->GetScreenRect();
        for (int id : ids) {
            wxWindow* control = pagetest::FindById(tab, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(area.Contains(control->GetScreenRect()))
                << id << ": " << control->GetScreenRect().GetRight() << " beyond " << area.GetRight();
        }
    }
};

} // namespace iexwater
