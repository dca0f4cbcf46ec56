#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ModuleImageContainer.h>

#include <gtest/gtest.h>

#include <wx/graphics.h>

#include <memory>

// The model behind the project window's component pane: which tile lies under the mouse, where
// the next step goes, how large the drawing is and what it draws. The tiles here are plain
// coloured squares, so every pixel of a rendering says which tile (or the background) put it there.

namespace {

// A square tile of one colour; a module tile holds a module, a place does not.
std::unique_ptr<ModuleImageContainer> Tile(wxPoint origin, int size, int layer, bool module, bool wasteOut = false,
                                           unsigned char grey = 100)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), grey, grey, grey);
    auto tile = std::make_unique<ModuleImageContainer>(origin, image, module ? "RO" : "", "", layer, wasteOut);
    tile->SetContainsModule(module);
    return tile;
}

ModuleImageContainer* HangProduct(ModuleImageContainer* parent, std::unique_ptr<ModuleImageContainer> tile)
{
    tile->SetParent(parent);
    return parent->SetProductOut(std::move(tile));
}

ModuleImageContainer* HangWaste(ModuleImageContainer* parent, std::unique_ptr<ModuleImageContainer> tile)
{
    tile->SetParent(parent);
    return parent->SetWasteOut(std::move(tile));
}

// The diagram as the pane builds it once two steps stand: a root text tile over the first step,
// which has a waste-water step beside it and the second step below; the second step ends the
// chain with a product place, and has an empty waste-water place.
struct TwoSteps {
    ModuleCombineDiagram diagram{400, 300};
    ModuleImageContainer* root = nullptr;
    ModuleImageContainer* first = nullptr;
    ModuleImageContainer* firstWaste = nullptr;
    ModuleImageContainer* second = nullptr;
    ModuleImageContainer* secondWaste = nullptr;
    ModuleImageContainer* place = nullptr;

    TwoSteps()
    {
        diagram.RootOwner() = Tile(wxPoint(50, 32), 32, -1, false);
        root = diagram.GetRoot();
        first = HangProduct(root, Tile(wxPoint(50, 96), 32, 0, true, false, 10));
        firstWaste = HangWaste(first, Tile(wxPoint(114, 96), 32, 0, true, true, 20));
        second = HangProduct(first, Tile(wxPoint(50, 160), 32, 1, true, false, 30));
        secondWaste = HangWaste(second, Tile(wxPoint(114, 160), 32, 1, false, true, 40));
        place = HangProduct(second, Tile(wxPoint(50, 224), 32, 2, false, false, 50));
    }
};

} // namespace

TEST(ComponentDiagram, FindsTheTileUnderAPointNearestTheRootWhereTilesTouch)
{
    TwoSteps d;
    // A product tile overlapping the waste tile beside it: the product side is searched first.
    HangProduct(d.firstWaste, Tile(wxPoint(114, 120), 32, 0, false));
    const struct {
        wxPoint point;
        const ModuleImageContainer* expected;
        const char* what;
    } cases[] = {
        {{60, 40}, d.root, "inside the root"},
        {{82, 64}, d.root, "the root's bottom right corner counts as the root's"},
        {{50, 96}, d.first, "the first step's top left corner"},
        {{82, 128}, d.first, "the edge the first and the second step share goes to the first"},
        {{146, 128}, d.firstWaste, "where the waste step and the tile below it overlap"},
        {{120, 140}, d.firstWaste->GetProductOut(), "the tile below the waste step"},
        {{130, 170}, d.secondWaste, "an empty waste place"},
        {{60, 250}, d.place, "the place ending the chain"},
        {{200, 200}, nullptr, "outside every tile"},
        {{49, 40}, nullptr, "just left of the column"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.diagram.FindTileAt(c.point), c.expected) << c.what;
}

TEST(ComponentDiagram, ExtentReachesTheRightAndBottomEdgeOfEveryTile)
{
    ModuleCombineDiagram empty(100, 100);
    EXPECT_EQ(empty.GetExtent(), wxSize(0, 0));

    ModuleCombineDiagram single(100, 100);
    single.RootOwner() = Tile(wxPoint(34, 96), 40, 0, false);
    EXPECT_EQ(single.GetExtent(), wxSize(74, 136));

    TwoSteps d;
    EXPECT_EQ(d.diagram.GetExtent(), wxSize(146, 256));
    // A waste tile far to the right of a deep chain widens the drawing without shortening it.
    HangProduct(d.firstWaste, Tile(wxPoint(300, 100), 32, 0, false));
    EXPECT_EQ(d.diagram.GetExtent(), wxSize(332, 256));
}

TEST(ComponentDiagram, TheNextStepGoesOnTheFirstPlaceOfTheChain)
{
    // Before any step the root text tile itself is the place.
    ModuleCombineDiagram empty(100, 100);
    EXPECT_EQ(empty.FindFreeProductPlace(), nullptr);
    empty.RootOwner() = Tile(wxPoint(34, 96), 32, 0, false);
    EXPECT_EQ(empty.FindFreeProductPlace(), empty.GetRoot());

    TwoSteps d;
    EXPECT_EQ(d.diagram.FindFreeProductPlace(), d.place);

    // The chain ends in a step with no product water successor: there is no place.
    d.second->SetProductOut(nullptr);
    EXPECT_EQ(d.diagram.FindFreeProductPlace(), nullptr);
}

TEST(ComponentDiagram, TheWastePlaceOfALayerIsThatOfItsStep)
{
    TwoSteps d;
    const struct {
        int layer;
        const ModuleImageContainer* expected;
    } cases[] = {
        {0, d.firstWaste},
        {1, d.secondWaste},
        // The walk stops at the place ending the chain, which has no waste side.
        {2, nullptr},
        {5, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.diagram.FindWasteOutForLayer(c.layer), c.expected) << "layer " << c.layer;

    // A chain whose last step has no successor: a layer not in it finds no place either.
    d.second->SetProductOut(nullptr);
    EXPECT_EQ(d.diagram.FindWasteOutForLayer(4), nullptr);
}

TEST(ComponentDiagram, RendersEveryTileOnTheBackgroundAtExactlyTheCanvasSize)
{
    TwoSteps d;
    d.diagram.SetBackgroundColour(192, 191, 190);
    // A tile that lies partly outside the canvas is cut off there.
    HangProduct(d.place, Tile(wxPoint(380, 290), 32, 3, false, false, 60));
    d.diagram.SetSize(400, 300);
    wxGraphicsPath arrows = wxGraphicsRenderer::GetDefaultRenderer()->CreatePath();
    const wxImage image = d.diagram.Render(arrows);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(400, 300));
    const struct {
        wxPoint pixel;
        unsigned char red;
        const char* what;
    } cases[] = {
        {{5, 5}, 192, "background"},
        {{399, 0}, 192, "background at the far corner"},
        {{60, 100}, 10, "the first step"},
        {{120, 100}, 20, "its waste step"},
        {{60, 170}, 30, "the second step"},
        {{120, 170}, 40, "the empty waste place"},
        {{60, 230}, 50, "the place ending the chain"},
        {{399, 299}, 60, "the part of the cut-off tile inside the canvas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image.GetRed(c.pixel.x, c.pixel.y), c.red) << c.what;
    EXPECT_EQ(image.GetGreen(5, 5), 191);
    EXPECT_EQ(image.GetBlue(5, 5), 190);

    // Product arrows run down the icon's centre (x + 16) from a tile's bottom to the next tile's
    // top, waste arrows across at half a tile's height to the waste tile's left edge: together
    // they reach from the root's bottom down to the cut-off tile's top, and right to x 114.
    double x = 0, y = 0, w = 0, h = 0;
    arrows.GetBox(&x, &y, &w, &h);
    EXPECT_NEAR(y, 64.0, 1e-9);
    EXPECT_NEAR(y + h, 290.0, 1.0);
    EXPECT_NEAR(x + w, 114.0, 1e-9);
}

TEST(ComponentDiagram, ArrowsLeaveAtTheIconCentreAndReachTheNextTile)
{
    // One product arrow and one waste arrow, each with its head at the tile it points to.
    ModuleCombineDiagram diagram(300, 300);
    diagram.RootOwner() = Tile(wxPoint(40, 20), 32, 0, true);
    ModuleImageContainer* root = diagram.GetRoot();
    HangProduct(root, Tile(wxPoint(40, 100), 32, 1, false));
    wxGraphicsPath product = wxGraphicsRenderer::GetDefaultRenderer()->CreatePath();
    diagram.Render(product);
    double x = 0, y = 0, w = 0, h = 0;
    product.GetBox(&x, &y, &w, &h);
    // From (56, 52) to (56, 100); the head's strokes are a quarter of the 48 long line at 45
    // degrees, so they stand out 12 sin 45 (truncated to 8) to each side.
    EXPECT_NEAR(y, 52.0, 1e-9);
    EXPECT_NEAR(y + h, 100.0, 1e-9);
    EXPECT_NEAR(x, 56.0 - 8.0, 1e-9);
    EXPECT_NEAR(x + w, 56.0 + 8.0, 1e-9);

    root->SetProductOut(nullptr);
    HangWaste(root, Tile(wxPoint(200, 20), 32, 0, false, true));
    wxGraphicsPath waste = wxGraphicsRenderer::GetDefaultRenderer()->CreatePath();
    diagram.Render(waste);
    waste.GetBox(&x, &y, &w, &h);
    // From the root's right edge (72) to the waste tile (200) at y = 20 + 16.
    EXPECT_NEAR(x, 72.0, 1e-9);
    EXPECT_NEAR(x + w, 200.0, 1e-9);
    EXPECT_NEAR(y + h / 2.0, 36.0, 1e-9);
}
