// What the page scenario tests of this module share: the fixture and its helpers.
#pragma once

#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>

#include <NetTestSupport.h>
#include <ModuleTestSupport.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/controls/Validator.h>
#include <vngui/iex/IRXChemicalCostsPanel.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vnnet/Network.h>
#include <vncore/NumberConverter.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <mutex>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/notebook.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

const std::vector<wxString> kPages = {"Water analysis",        "Resins and regenerants", "Filter dimensioning",
                                      "Regeneration sequence", "Cost calculations",      "Plant overview"};

class CpPages : public pagetest::MixedBedScenario
{
protected:
    CpPages() : MixedBedScenario("vnmod_cp") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    // A detail of the primary filter: step 2 of the project data, with filter 1, compartment 1,
    // resin component 1 and step component 1.
    const DetailData* PrimaryDetail(const char* key) const
    {
        const wxString k(key);
        const bool resin = k.StartsWith("compcomp/"), compartment = resin || k.StartsWith("compartment/");
        const int filter = compartment || k.StartsWith("filter/") ? 1 : -1;
        const int component = resin || k.StartsWith("stepcomp/") ? 1 : -1;
        return ModuleProject()->FindDetail(key, 2, filter, compartment ? 1 : -1, component);
    }
    double Primary(const char* key) const
    {
        const DetailData* d = PrimaryDetail(key);
        return d ? d->GetDoubleValue() : NAN;
    }
    // The field after a label, which on the resins page is followed by a colon.
    wxWindow* Field(const wxString& label) const
    {
        wxWindow* field = pagetest::FieldAfterLabel(CurrentPage(), label);
        return field ? field : pagetest::FieldAfterLabel(CurrentPage(), label + ":");
    }
    // The sequence page, through the filter page that a change of the resins page sends back to
    // be calculated.
    VtPanel* WalkToSequence()
    {
        return ChoosePage("Filter dimensioning") ? ChoosePage("Regeneration sequence") : nullptr;
    }
    // The detail page a tab or the shown page holds.
    static DetailPage* Inner(wxWindow* tab)
    {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(tab);
        return wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    }
    // The resins page's choices and switches are taken in with an Enter in the bed's cation
    // specific consumption, as it shows; the plant is designed as the next page designs it.
    void DesignWithEnter()
    {
        VtTextCtrl* field = Inner(CurrentPage()) ? Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1) : nullptr;
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, pagetest::Shown(field));
        Design();
    }
    // The plant designed with what the resins page took, as the page after it designs it when it
    // opens (the resins page itself designs nothing).
    void Design()
    {
        pagetest::Idle();
        ModuleProject()->CalculateDesign();
    }
    // The sample's pages chosen in their order, then the regeneration sequence with the primary
    // filter's tab shown; null where the page or its tabs are missing.
    wxNotebook* SamplesPrimarySequenceTab()
    {
        if (OpenSample("CP") == 0)
            return nullptr;
        for (const wxString& page : kPages)
            if (!ChoosePage(page))
                return nullptr;
        VtPanel* page = ChoosePage("Regeneration sequence");
        const auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>{};
        if (books.empty())
            return nullptr;
        books.front()->SetSelection(1);
        pagetest::Idle();
        return books.front();
    }
    // Scrolls the field's page so that the field stands in view, for a picture.
    static void ScrollTo(wxWindow* field)
    {
        if (auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(field->GetParent()))
        {
            int x = 0, y = 0, unitX = 0, unitY = 0;
            scrolled->CalcUnscrolledPosition(0, field->GetPosition().y, &x, &y);
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            if (unitY > 0)
                scrolled->Scroll(0, std::max(0, y - 250) / unitY);
            pagetest::Idle();
        }
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }

    // Every resin choice of the shown page is wide enough for the longest name it offers.
    ::testing::AssertionResult ResinNamesShowWhole() const
    {
        int choices = 0;
        for (const char* name : {"primary.resin", "resin1", "resin2"})
        {
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
            if (!choice)
                return ::testing::AssertionFailure() << "no choice " << name;
            ++choices;
            for (unsigned i = 0; i < choice->GetCount(); ++i)
            {
                const int needed = choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x;
                if (choice->GetSize().x < needed)
                    return ::testing::AssertionFailure() << choice->GetString(i) << " needs " << needed << " of "
                                                         << choice->GetSize().x << " pixels";
            }
        }
        return ::testing::AssertionSuccess() << choices;
    }

    // The scrolled window nearest above a control: the frame its page scrolls it in, or the page.
    static wxScrolled<wxPanel>* ScrolledAbove(wxWindow* w)
    {
        for (wxWindow* up = w ? w->GetParent() : nullptr; up; up = up->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(up))
                return scrolled;
        return nullptr;
    }

    // The table cell (a box of its own) that holds a window, found from the page's sizers.
    static wxGridBagSizer* TableHolding(wxSizer* root, wxSizer* cell)
    {
        if (!root)
            return nullptr;
        if (auto* bag = dynamic_cast<wxGridBagSizer*>(root); bag && bag->FindItem(cell))
            return bag;
        for (wxSizerItem* item : root->GetChildren())
            if (wxGridBagSizer* found = TableHolding(item->GetSizer(), cell))
                return found;
        return nullptr;
    }
    // The resins' table of the shown resins page: the row labels, then one column per resin
    // (primary SAC, the bed's SAC and SBA), each value in a cell of its own. The resin choices have
    // their product information beside them; the primary filter's permitted leakage shares its row
    // with the bed's resin ratio, the two steps' cycle times share theirs (the bed's across both of
    // its resins' columns) and their unit stands in the row's label. A value typed into a cell
    // reaches that cell's detail and no other.
    void ResinTableHoldsEachValueInItsCell()
    {
        DetailPage* page = Inner(CurrentPage());
        ASSERT_NE(page, nullptr);
        auto at = [&](wxWindow* w) {
            // The tables stand in the sizer of the window that holds the page's controls.
            wxGridBagSizer* bag = w ? TableHolding(w->GetParent()->GetSizer(), w->GetContainingSizer()) : nullptr;
            if (!bag)
                return std::make_tuple(-1, -1, 0);
            wxGBSizerItem* item = bag->FindItem(w->GetContainingSizer());
            return std::make_tuple(item->GetPos().GetRow(), item->GetPos().GetCol(), item->GetSpan().GetColspan());
        };
        const std::tuple<const char*, int, int, int> choices[] = {
            {"primary.resin", 1, 1, 0}, {"resin1", 1, 2, 1}, {"resin2", 1, 3, 2}};
        const char* infos[] = {"product.info.lead", "product.info.1", "product.info.2"};
        for (const auto& [name, row, column, i] : choices)
        {
            wxWindow* choice = pagetest::FindByName(CurrentPage(), name);
            wxWindow* info = pagetest::FindByName(CurrentPage(), infos[i]);
            ASSERT_TRUE(choice && info) << name;
            EXPECT_EQ(at(choice), std::make_tuple(row, column, 1)) << name;
            EXPECT_EQ(info->GetContainingSizer(), choice->GetContainingSizer()) << name;
            EXPECT_GT(info->GetScreenPosition().x, choice->GetScreenPosition().x) << name;
        }
        for (const auto& [text, row, column] :
             {std::tuple{"Resin:", 1, 0}, {"Safety factor:", 2, 0}, {"Max. leakage [%]:", 3, 0},
              {"Ratio SAC : SBA = 1 :", 3, 2}, {"Cycle time", 4, 0}, {"[h]:", 4, 0}})
            EXPECT_EQ(at(pagetest::FindByLabel(CurrentPage(), text)), std::make_tuple(row, column, 1)) << text;
        struct Cell
        {
            const char* key;
            int step, component, row, column, span;
            const char* typed;
        };
        const Cell cells[] = {{"compcomp/sf", 2, 1, 2, 1, 1, "1.3"},     {"compcomp/sf", 1, 1, 2, 2, 1, "1.3"},
                              {"compcomp/sf", 1, 2, 2, 3, 1, "1.3"},     {"step/leakage.max", 2, -1, 3, 1, 1, "3"},
                              {"step/ratio.sac.sba", 1, -1, 3, 3, 1, "2"}, {"step/lz", 2, -1, 4, 1, 1, nullptr},
                              {"step/lz", 1, -1, 4, 2, 2, nullptr}};
        auto detail = [&](const Cell& c) {
            const bool resin = wxString(c.key).StartsWith("compcomp/");
            return ModuleProject()->FindDetail(c.key, c.step, resin ? 1 : -1, resin ? 1 : -1, c.component);
        };
        for (const Cell& c : cells)
        {
            SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step) + " component " +
                         std::to_string(c.component));
            VtTextCtrl* field = Inner(CurrentPage())->FindField(c.key, c.step, c.component);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(at(field), std::make_tuple(c.row, c.column, c.span));
            EXPECT_TRUE(field->IsEnabled());
            if (!c.typed)
                continue;
            std::vector<double> before;
            for (const Cell& other : cells)
                before.push_back(detail(other)->GetDoubleValue());
            const wxString shown = pagetest::Shown(field);
            pagetest::TypeAndEnter(field, c.typed);
            pagetest::Idle();
            for (size_t i = 0; i < std::size(cells); ++i)
                if (cells[i].typed)
                {
                    EXPECT_NEAR(detail(cells[i])->GetDoubleValue(), &cells[i] == &c ? wxAtof(c.typed) : before[i],
                                1e-9)
                        << i;
                }
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField(c.key, c.step, c.component), shown);
            pagetest::Idle();
        }
    }

    // A new polisher for the condensate, 200 m3/h for 500 h, on its resins page.
    void StartPlant(const char* title)
    {
        NewProject("CP", title);
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    Design();
    }

    // The same with a second condensate like the first, the water-analysis notebook open on its
    // two feeds and their blend (null where the page is missing).
    WaterAnalysisNotebook* StartPlantWithTwoCondensates(const char* title)
    {
        StartPlant(title);
        if (HasFatalFailure())
            return nullptr;
        Project& p = *ModuleProject();
        WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
        if (!WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)))
            return nullptr;
        p.FindDetail("arrangement/feed.count")->SetValue(2L);
        return dynamic_cast<WaterAnalysisNotebook*>(ChoosePage("Water analysis"));
    }

    // The same, with the primary cation filter in use.
    void StartPlantWithPrimaryFilter(const char* title)
    {
        StartPlant(title);
        ASSERT_FALSE(HasFatalFailure());
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "use.lead"), true);
        pagetest::Idle();
    }

    // Stores `value` in the detail `key` of the step (and of the component, for a resin's or a
    // regenerant's detail); false when the project has no such detail.
    bool Store(const char* key, int step, int component, double value)
    {
        const wxString k(key);
        const bool resin = k.StartsWith("compcomp/"), perComponent = resin || k.StartsWith("stepcomp/");
        DetailData* d = ModuleProject()->FindDetail(k, step, resin ? 1 : -1, resin ? 1 : -1,
                                                    perComponent ? component : -1);
        if (d)
            d->SetValue(value);
        return d != nullptr;
    }

    // Condensate at 60 degC in meq/l: ammonium with its hydrogen carbonate, sodium and chloride slip.
    void EnterCondensate()
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        const std::pair<const char*, const char*> ions[] = {
            {"nh4", "0.028"}, {"na", "0.0005"}, {"cl", "0.0005"}, {"hco3", "0.028"}, {"sio2", "0.0003"}};
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        wxWindow* ph = pagetest::FindById(page, 11222);
        ASSERT_NE(ph, nullptr);
        pagetest::TypeAndEnter(ph, "9.2");
        pagetest::Idle();
    }
};

using pagetest::MaximumOf;
using pagetest::MinimumOf;

// The polisher's analysis notebook as the page shows it (null on another page).
inline WaterAnalysisNotebook* AnalysisNotebook(VtPanel* page) { return dynamic_cast<WaterAnalysisNotebook*>(page); }

inline std::string ListedMessages(ZuvuvuzMetaProjectPanel* panel)
{
    std::string all;
    if (auto* list = panel->GetMessageList())
        for (unsigned i = 0; i < list->GetCount(); ++i)
            all += list->GetString(i).utf8_string() + "\n";
    return all;
}

// The names a choice offers, one a line.
inline std::string Offered(wxWindow* window)
{
    std::string all;
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            all += choice->GetString(i).utf8_string() + "\n";
    return all;
}
