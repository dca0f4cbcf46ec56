// The rows of blocks at the top of the ion-exchange pages (a feed's flow, identification and date;
// the blend's flows, description and date; the arrangement's four steps): in a wide window the
// blocks stand side by side in one row, in their order; in the 1280 x 800 window the blocks that
// do not fit move to the next line, nothing cut off and nothing over anything else, also after
// the window was wide and narrowed again.
#include "IonExchangeWaterAnalysisFixture.h"

#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <algorithm>
#include <vector>

namespace {

using iexwater::IonExchangeWaterAnalysis;
using iexwater::Module;

// One block of a row, known by the controls it holds (ids, or names where ids repeat).
struct Block {
    const char* name;
    std::vector<int> ids;
    std::vector<const char*> names = {};
};

struct WindowSize {
    int width, height;
    const char* shot; // suffix of the screenshots
    bool oneRow;
    bool resized; // the window had another size before
};

// Narrow, wide, and narrow again after the page was fitted to its wide row: a page that kept the
// height of the one line would cut off what lies below the wrapped blocks. The wide window holds
// the blend's row of a plant that shows its gross water volume with its longest water type whole.
const WindowSize kWindows[] = {
    {1280, 800, "1280", false, false}, {2048, 1152, "wide", true, true}, {1280, 800, "1280", false, true}};

wxWindow* FirstControl(wxWindow* page, const Block& block)
{
    return block.ids.empty() ? pagetest::FindByName(page, block.names.front()) : pagetest::FindById(page, block.ids.front());
}

wxRect BlockRect(wxWindow* page, const Block& block)
{
    wxRect all;
    auto take = [&](wxWindow* control) {
        if (control && control->IsShown())
            all = all.IsEmpty() ? control->GetScreenRect() : all.Union(control->GetScreenRect());
    };
    for (int id : block.ids)
        take(pagetest::FindById(page, id));
    for (const char* name : block.names)
        take(pagetest::FindByName(page, name));
    return all;
}

// The blocks stand left to right in the order given, clear of each other, and in one row (each
// block's height spans part of every other's).
::testing::AssertionResult InOneRow(wxWindow* page, const std::vector<Block>& blocks)
{
    std::vector<wxRect> rects;
    for (const Block& b : blocks) {
        rects.push_back(BlockRect(page, b));
        if (rects.back().IsEmpty())
            return ::testing::AssertionFailure() << b.name << " is not on the page";
    }
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
        if (rects[i].GetRight() >= rects[i + 1].GetLeft())
            return ::testing::AssertionFailure() << blocks[i].name << " ends at " << rects[i].GetRight() << ", "
                                                 << blocks[i + 1].name << " starts at " << rects[i + 1].GetLeft();
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].GetBottom() < rects[j].GetTop() || rects[j].GetBottom() < rects[i].GetTop())
                return ::testing::AssertionFailure() << blocks[i].name << " and " << blocks[j].name
                                                     << " stand in different rows";
    }
    return ::testing::AssertionSuccess();
}

// Every shown child of `container` stands whole inside it (inside a scrolled window: inside the
// area it scrolls over) and clear of every other, but for the controls a group box frames.
::testing::AssertionResult WholeAndApart(wxWindow* container)
{
    if (!container)
        return ::testing::AssertionFailure() << "no container";
    auto* scrolled = dynamic_cast<wxScrollHelper*>(container);
    const wxRect area(wxPoint(0, 0), scrolled ? container->GetVirtualSize() : container->GetClientSize());
    std::vector<std::pair<wxWindow*, wxRect>> shown;
    for (wxWindow* child : container->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        wxRect r = child->GetRect();
        if (scrolled)
            r.SetPosition(scrolled->CalcUnscrolledPosition(r.GetPosition()));
        if (!area.Contains(r))
            return ::testing::AssertionFailure()
                   << child->GetClassInfo()->GetClassName() << " '" << child->GetName() << "' at (" << r.x << ", "
                   << r.y << ", " << r.width << " x " << r.height << ") outside " << area.width << " x " << area.height;
        auto frames = [](wxWindow* box, const wxRect& outer, const wxRect& inner) {
            return dynamic_cast<wxStaticBox*>(box) && outer.Contains(inner);
        };
        for (const auto& [other, rect] : shown)
            if (rect.Intersects(r) && !frames(other, rect, r) && !frames(child, r, rect))
                return ::testing::AssertionFailure() << "'" << child->GetName() << "' over '" << other->GetName() << "'";
        shown.emplace_back(child, r);
    }
    return ::testing::AssertionSuccess();
}

// A panel taller than the scrolled window showing it ends with its last control: after the window
// was resized, scrolling down does not lead into an empty band (the height of lines the row had
// at the former width).
::testing::AssertionResult NoBlankBandBelow(wxWindow* panel)
{
    wxWindow* parent = panel->GetParent();
    if (!dynamic_cast<wxScrollHelper*>(parent) || panel->GetSize().y <= parent->GetClientSize().y)
        return ::testing::AssertionSuccess();
    int lowest = 0;
    for (wxWindow* child : panel->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            lowest = std::max(lowest, child->GetRect().GetBottom());
    if (lowest + 12 < panel->GetSize().y)
        return ::testing::AssertionFailure() << "the last control ends at " << lowest << " of " << panel->GetSize().y;
    return ::testing::AssertionSuccess();
}

class IonExchangePageRows : public IonExchangeWaterAnalysis {
protected:
    // At each window size: the blocks in one row where the window is wide, every control of
    // the panel holding them and of the panels around it whole and apart.
    void ExpectRows(const std::function<wxWindow*()>& page, const std::vector<Block>& blocks,
                    const std::string& screenshot)
    {
        for (const WindowSize& w : kWindows) {
            SCOPED_TRACE(w.width);
            Window()->SetSize(0, 0, w.width, w.height);
            SettleWindowSize();
            wxWindow* shown = page();
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(Window()->GetSize(), wxSize(w.width, w.height));
            EXPECT_EQ(InOneRow(shown, blocks), w.oneRow) << InOneRow(shown, blocks).message();
            wxWindow* holder = FirstControl(shown, blocks.front())->GetParent();
            for (wxWindow* around = holder; around && around != shown->GetParent(); around = around->GetParent()) {
                EXPECT_TRUE(WholeAndApart(around)) << around->GetName();
                if (w.resized) {
                    EXPECT_TRUE(NoBlankBandBelow(around)) << around->GetName();
                }
            }
            // Nothing of the row is beyond the page's right edge (the page is not scrolled).
            const wxRect area = CurrentPage()->GetScreenRect();
            for (const Block& b : blocks)
                EXPECT_LE(BlockRect(shown, b).GetRight(), area.GetRight()) << b.name;
            EXPECT_TRUE(pagetest::SaveScreenshot(Window(), GetParam().folder, screenshot + "-" + w.shot));
            // A change of units fits the page again to the row as it stands now, in one line.
            if (w.oneRow) {
                SwitchUnits("us");
                SettleWindowSize();
                SwitchUnits("iso");
                SettleWindowSize();
            }
        }
    }
};

TEST_P(IonExchangePageRows, TheFeedsFlowIdentificationAndDateStandInOneRow)
{
    NewProject(GetParam().type, "Feed row");
    EnterTwoFeeds();
    Book()->SetSelection(0);
    pagetest::Idle();
    ExpectRows([this] { return Tab(0); },
               {{"the feed and flow rows",
                 {WaterAnalysisFeedPage::ID_ADD_FEED, WaterAnalysisFeedPage::ID_REMOVE_FEED},
                 {"paste.1", "flow.rate", "copy.1"}},
                {"the identification",
                 {WaterAnalysisFeedPage::ID_WATER_SOURCE, WaterAnalysisFeedPage::ID_WATER_TYPE,
                  WaterAnalysisFeedPage::ID_COUNTRY, 12124, 12122, 12123}},
                {"comments and date", {WaterAnalysisFeedPage::ID_COMMENTS, WaterAnalysisFeedPage::ID_SAMPLING_DATE}}},
               "water-analysis-feed");
}

TEST_P(IonExchangePageRows, TheBlendsFlowsDescriptionAndDateStandInOneRow)
{
    NewProject(GetParam().type, "Blend row");
    EnterTwoFeeds();
    OpenBlend();
    std::vector<Block> blocks = {
        {"the feed flows", {}, {"blend.calculate", "copy.0", "flow.rate.1", "flow.rate.2", "flow.rate.3"}}};
    // The blend of a line being rated and of a mixed bed shows the plant's gross water volume.
    const std::string type = GetParam().type;
    if (type == "VEC" || type == "MB")
        blocks.push_back({"the gross water volume", {}, {"project/wbrutto"}});
    blocks.push_back({"the description",
                      {WaterAnalysisBlendPage::ID_WATER_SOURCE, WaterAnalysisBlendPage::ID_WATER_TYPE,
                       WaterAnalysisBlendPage::ID_COUNTRY}});
    blocks.push_back({"comments and date", {WaterAnalysisBlendPage::ID_COMMENTS, WaterAnalysisBlendPage::ID_SAMPLING_DATE}});
    ExpectRows([this] { return Tab(2); }, blocks, "water-analysis-blend");
}

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangePageRows,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

// The demineralization line and its check share the arrangement page: cation step, decarbonator,
// anion step and polisher are its four columns.
class ArrangementRow : public IonExchangePageRows {};

TEST_P(ArrangementRow, TheFourStepsStandInOneRow)
{
    NewProject(GetParam().type, "Arrangement row");
    EnterTwoFeeds();
    OpenBlend();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    ExpectRows([this] { return CurrentPage(); },
               {{"the cation step", {10311, 10312, 10313, 10351, 10319}},
                {"the decarbonator", {10320, 10321}},
                {"the anion step", {10331, 10332, 10333, 10334, 10352, 10329}},
                {"the polisher", {10340, 10341, 10342, 10353}}},
               "arrangement");
}

INSTANTIATE_TEST_SUITE_P(Modules, ArrangementRow,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
