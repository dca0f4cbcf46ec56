#include <vnbase/projectwindow/AvailableModulesByContainer.h>
#include <vnbase/projectwindow/ModuleImageContainer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using Types = std::vector<std::string>;

// A tile holding a module of that type, as a placed step is.
std::unique_ptr<ModuleImageContainer> Module(const char* type)
{
    auto tile = std::make_unique<ModuleImageContainer>(wxPoint(0, 0), wxSize(32, 32), type, wxString(), 0, false);
    tile->SetContainsModule(true);
    return tile;
}

bool SortedUnique(const Types& t)
{
    return std::is_sorted(t.begin(), t.end()) && std::adjacent_find(t.begin(), t.end()) == t.end();
}
} // namespace

TEST(AvailableModules, EmptyDiagramsOfferEverythingOrNothing)
{
    const AvailableModulesByContainer finder;
    EXPECT_TRUE(finder.AvailableModules(nullptr).empty());
    ModuleImageContainer root;
    const Types all = finder.AvailableModules(&root);
    EXPECT_EQ(all.size(), 11u); // the ten chained types and the closed-circuit plant
    EXPECT_NE(std::find(all.begin(), all.end(), "VOZI"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "RO"), all.end());
    // An empty first tile offers the same.
    root.SetProductOut(std::make_unique<ModuleImageContainer>());
    EXPECT_EQ(finder.AvailableModules(&root), all);
}

TEST(AvailableModules, OneModuleOffersPredecessorsAndBothOutputsOnce)
{
    ModuleImageContainer root;
    ModuleImageContainer* ro = root.SetProductOut(Module("RO"));
    // Without free outputs only the predecessors are offered, in the finder's order.
    EXPECT_EQ(AvailableModulesByContainer().AvailableModules(&root),
              (Types{"RO", "SD", "UF", "VE", "VEC", "BD"}));

    ro->SetProductOut(std::make_unique<ModuleImageContainer>());
    ro->SetWasteOut(std::make_unique<ModuleImageContainer>());
    const Types offered = AvailableModulesByContainer().AvailableModules(&root);
    EXPECT_TRUE(SortedUnique(offered));
    EXPECT_EQ(offered, (Types{"BD", "CP", "MB", "RO", "SD", "UF", "VE", "VEC"}));
}

TEST(AvailableModules, WalkFollowsProductWaterOnly)
{
    ModuleImageContainer root;
    ModuleImageContainer* ca = root.SetProductOut(Module("CA"));
    ModuleImageContainer* bd = ca->SetProductOut(Module("BD"));
    bd->SetProductOut(std::make_unique<ModuleImageContainer>());
    // A module on a waste side is not walked: its free product output adds nothing.
    ModuleImageContainer* waste = bd->SetWasteOut(Module("MB"));
    waste->SetProductOut(std::make_unique<ModuleImageContainer>());
    const Types offered = AvailableModulesByContainer().AvailableModules(&root);
    EXPECT_TRUE(SortedUnique(offered));
    // CA's predecessors and BD's product successors (which include CA).
    EXPECT_EQ(offered, (Types{"BD", "CA", "CP", "MB", "RO", "SD", "UF", "VE", "VEC"}));
}

TEST(AvailableModules, UnionSortsAndDropsDuplicates)
{
    EXPECT_EQ(AvailableModulesByContainer::Union({"VE", "CA", "VE"}, {"BD", "CA"}),
              (Types{"BD", "CA", "VE"}));
    EXPECT_TRUE(AvailableModulesByContainer::Union({}, {}).empty());
}
