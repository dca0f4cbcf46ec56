// How the closed-circuit cost page is laid out: its rows, boxes and window ids, the cells of each
// section and unit, the component grids, and the result boxes on a wide page.

#include "VoziCostPageFixture.h"

using namespace vozi_cost;

// The page's rows, boxes and ids as the closed-circuit cost page names them: the header row with
// the currency, the train grid, the ten components of each notebook page without a total row,
// the projection with the system's total below the notebook, and the units and formats of the
// values.
TEST_F(VoziCostPage, RowsBoxesAndIdsAreThoseOfTheClosedCircuitCostPage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    // The page is wider and taller than the window beside the project tree: all of it is
    // reached by scrolling, sideways too.
    pagetest::Idle();
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(book->GetParent()->GetParent());
    ASSERT_NE(scrolled, nullptr);
    const wxSize needed = scrolled->GetSizer()->GetMinSize();
    EXPECT_GT(needed.x, scrolled->GetClientSize().x);
    EXPECT_GE(scrolled->GetVirtualSize().x, needed.x);
    EXPECT_GE(scrolled->GetVirtualSize().y, needed.y);
    EXPECT_TRUE(scrolled->HasFlag(wxHSCROLL));
    EXPECT_EQ(book->GetPage(0)->GetId(), 10610);
    EXPECT_EQ(book->GetPage(1)->GetId(), 10620);
    const std::vector<wxString> pages{"Capital cost", "Operating cost", "Pre-treatment details",
                                      "Post-treatment details", "Capital cost distribution"};
    ASSERT_EQ(book->GetPageCount(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(book->GetPageText(i), pages[i]);

    const auto label = [](wxWindow* root, const char* text) {
        for (auto* l : pagetest::FindAll<wxStaticText>(root))
            if (l->GetLabel() == text)
                return static_cast<wxWindow*>(l);
        for (auto* b : pagetest::FindAll<wxStaticBox>(root))
            if (b->GetLabel() == text)
                return static_cast<wxWindow*>(b);
        return static_cast<wxWindow*>(nullptr);
    };
    struct Block {
        wxWindow* root;
        std::vector<const char*> texts;
    };
    const Block blocks[] = {
        {cost, {"Designed system", "System capacity", "System recovery", "Number of trains", "Reference system cost",
                "Application", "Capacity", "Cost", "Currency", "Cost projection", "Total system cost",
                "Projected plant life", "Interest rate", "Annual operating cost", "Operating cost escalation",
                "Net present value", "Product water cost", "Capital cost", "Operating cost", "Total water cost",
                "Water savings", "Volume savings", "Cost savings", "Traditional recovery"}},
        {book->GetPage(0), {"Cost parameters per train", "Number of pressure vessels", "Cost per pressure vessel",
                            "Number of membrane elements", "Cost per membrane element", "Cost components",
                            "Cartridge filters", "RO trains", "RO membranes", "High pressure pumps and ERDs",
                            "Interconnecting piping", "Post-treatment", "Membrane cleaning unit", "Electric system",
                            "Instrumentation and controls", "Contingency"}},
        {book->GetPage(1), {"Cost parameters", "Membrane life time", "Membrane cleanings per year",
                            "Cost of cleaning per vessel", "Number of plant operators", "Annual average salary",
                            "Power consumption, high pressure pumps", "Power consumption, auxiliary equipment",
                            "Power rate", "Plant load factor", "Water supply", "Waste water disposal",
                            "Cost components", "Power", "Cartridge replacement", "Membrane replacement",
                            "Pre-treatment chemicals", "Post-treatment chemicals", "Membrane cleanings",
                            "Maintenance and parts", "Labor", "Water supply/disposal", "Contingency"}},
    };
    for (const Block& b : blocks)
        for (const char* text : b.texts)
            EXPECT_NE(label(b.root, text), nullptr) << text;
    for (const char* absent : {"Total capital cost", "Total operating cost", "Reference capacity", "Specific cost",
                               "Vessels and elements", "Brackish water", "Plant life", "Labour"})
        EXPECT_EQ(label(cost, absent), nullptr) << absent;

    // The currency beside the reference plant; the projection, the product water cost and the
    // savings in one row below the notebook, the system's total first in the projection.
    const auto top = [](wxWindow* w) { return w->GetScreenPosition().y; };
    EXPECT_LT(std::abs(top(label(cost, "Currency")) - top(label(cost, "Designed system"))), 40);
    EXPECT_LT(top(label(cost, "Currency")), top(book));
    const int notebookBottom = book->GetScreenRect().GetBottom();
    for (const char* box : {"Cost projection", "Product water cost", "Water savings"})
        EXPECT_GT(top(label(cost, box)), notebookBottom) << box;
    EXPECT_LT(top(pagetest::FindByName(cost, "cost/cost.system.total")),
              top(pagetest::FindByName(cost, "cost/cost.plant.life")));
    // The projection in two grids: total, life, interest and Restore on the left; annual
    // operating cost, escalation and present value on the right, row by row beside them.
    const auto left = [](wxWindow* w) { return w->GetScreenPosition().x; };
    wxWindow* total = pagetest::FindByName(cost, "cost/cost.system.total");
    wxWindow* annual = pagetest::FindByName(cost, "cost/cost.oper.annual");
    wxWindow* npv = pagetest::FindByName(cost, "cost/cost.npv");
    wxWindow* interest = pagetest::FindByName(cost, "cost/cost.interest.rate");
    EXPECT_GT(left(annual), left(total) + total->GetSize().x);
    EXPECT_EQ(top(annual), top(total));
    EXPECT_EQ(top(npv), top(interest));
    // The bold present value stands whole: its width holds its text in the font it is drawn in.
    wxWindow* npvLabel = label(cost, "Net present value");
    ASSERT_NE(npvLabel, nullptr);
    EXPECT_GE(npvLabel->GetSize().x, npvLabel->GetTextExtent(npvLabel->GetLabel()).x);
    EXPECT_LE(npvLabel->GetScreenPosition().x + npvLabel->GetTextExtent(npvLabel->GetLabel()).x, left(npv));
    wxWindow* restore = pagetest::FindById(cost, 10608);
    ASSERT_NE(restore, nullptr);
    EXPECT_GT(top(restore), top(interest));
    EXPECT_LT(left(restore), left(total));
    {
        const wxPoint at = scrolled->CalcUnscrolledPosition(
            scrolled->ScreenToClient(label(cost, "Cost projection")->GetScreenPosition()));
        scrolled->Scroll(0, std::max(0, at.y - 10));
        pagetest::Idle();
        Screenshot("cost-projection");
        scrolled->Scroll(0, 0);
        pagetest::Idle();
    }

    // Units and formats: the escalation per year, component costs in whole amounts with digit
    // groups, product water costs with three decimals.
    EXPECT_NE(pagetest::FindByLabel(cost, "[%/a]"), nullptr);
    const wxString component = pagetest::Shown(pagetest::FindByName(cost, "cost/cc.rotrains.cost"));
    EXPECT_EQ(component.find('.'), wxString::npos) << component;
    if (p->GetDouble("cost/cc.rotrains.cost") >= 1000.0) {
        EXPECT_NE(component.find(','), wxString::npos) << component;
    }
    // The restores stand in the boxes of the values they restore, below them.
    {
        wxWindow* restoreOperating = pagetest::FindById(book->GetPage(1), 10621);
        ASSERT_NE(restoreOperating, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
        EXPECT_TRUE(label(book->GetPage(1), "Cost parameters")->GetScreenRect().Contains(restoreOperating->GetScreenRect()));
        EXPECT_GT(restoreOperating->GetScreenPosition().y,
                  pagetest::FindByName(book->GetPage(1), "cost/cost.waste.oper")->GetScreenRect().GetBottom());
        book->SetSelection(0);
        pagetest::Idle();
    }
    {
        wxWindow* restoreCapital = pagetest::FindById(book->GetPage(0), 10611);
        ASSERT_NE(restoreCapital, nullptr);
        EXPECT_TRUE(label(book->GetPage(0), "Cost parameters per train")
                        ->GetScreenRect()
                        .Contains(restoreCapital->GetScreenRect()));
    }
    // The components grids carry their units once, above the costs and the shares: the costs'
    // money unit over the cost column, "[%]" over the shares, nothing beside each row.
    const struct {
        int page;
        const char* money;
        const char* costKey;
        const char* shareKey;
    } headings[] = {{0, "[EUR]", "cost/cc.rotrains.cost", "cost/cc.rotrains.fraction"},
                    {1, "[EUR/m3]", "cost/op.power.cost", "cost/op.power.fraction"}};
    for (const auto& h : headings) {
        book->SetSelection(static_cast<size_t>(h.page));
        pagetest::Idle();
        wxWindow* page = book->GetPage(static_cast<size_t>(h.page));
        wxWindow* costField = pagetest::FindByName(page, h.costKey);
        wxWindow* shareField = pagetest::FindByName(page, h.shareKey);
        ASSERT_NE(costField, nullptr) << h.costKey;
        ASSERT_NE(shareField, nullptr) << h.shareKey;
        const auto centreX = [](wxWindow* w) { return w->GetScreenRect().GetLeft() + w->GetSize().x / 2; };
        // The heading row: a spacer, the costs' money unit made of its texts, "[%]".
        wxSizer* grid = costField->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->GetItemCount(), 3u);
        EXPECT_TRUE(grid->GetItem(std::size_t{0})->IsSpacer()) << h.page;
        EXPECT_EQ(Texts(grid->GetItem(1)), h.money) << h.page;
        EXPECT_NE(grid->GetItem(1)->GetSizer(), nullptr) << h.page;
        int percentAbove = 0;
        for (auto* l : pagetest::FindAll<wxStaticText>(page)) {
            if (!l->IsShownOnScreen())
                continue;
            const bool above = l->GetScreenRect().GetBottom() <= costField->GetScreenPosition().y;
            if (l->GetLabel() == "[%]" && above && std::abs(centreX(l) - centreX(shareField)) < 20)
                ++percentAbove;
            const int labelY = l->GetScreenRect().GetTop() + l->GetSize().y / 2;
            const bool besideCost = std::abs(labelY - (costField->GetScreenPosition().y + costField->GetSize().y / 2)) < 6 &&
                                    l->GetScreenPosition().x > costField->GetScreenRect().GetRight();
            if (besideCost) {
                EXPECT_FALSE(l->GetLabel().StartsWith("[")) << h.costKey << " carries " << l->GetLabel();
            }
        }
        EXPECT_EQ(percentAbove, 1) << h.page;
    }
    book->SetSelection(0);
    pagetest::Idle();
    const wxString water = pagetest::Shown(pagetest::FindByName(cost, "cost/cost.product.total"));
    ASSERT_NE(water.find('.'), wxString::npos);
    EXPECT_EQ(water.size() - water.find('.') - 1, 3u) << water;
    // The projected life is held to 0 ... 99; the interest rate has no upper limit.
    TypeAndEnter(pagetest::FindByName(cost, "cost/cost.interest.rate"), "150");
    EXPECT_NEAR(p->GetDouble("cost/cost.interest.rate"), 150.0, 1e-9);
    TypeAndEnter(pagetest::FindByName(cost, "cost/cost.plant.life"), "0");
    EXPECT_NEAR(p->GetDouble("cost/cost.plant.life"), 0.0, 1e-9);
    Screenshot("cost-rows-and-labels");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Where the page is wider than its rows need, the projection keeps the left edge, the product
// water cost and the water savings move to the right edge together, the currency to the right
// of the header row, and the notebook takes the whole width.
TEST_F(VoziCostPage, TheProductWaterAndSavingsBoxesSitAtTheRightEdgeOfAWidePage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const auto box = [&](const char* title) {
        for (auto* b : pagetest::FindAll<wxStaticBox>(cost))
            if (b->GetLabel() == title)
                return b;
        return static_cast<wxStaticBox*>(nullptr);
    };
    wxStaticBox* projection = box("Cost projection");
    wxStaticBox* water = box("Product water cost");
    wxStaticBox* savings = box("Water savings");
    ASSERT_TRUE(projection && water && savings);
    wxWindow* content = projection->GetParent();
    const int needed = content->GetSizer()->GetMinSize().x;
    cost->SetSize(needed + 800, 1100);
    cost->Layout();
    content->GetSizer()->SetDimension(wxPoint(0, 0), wxSize(needed + 600, content->GetSizer()->GetMinSize().y));
    const wxRect p = projection->GetRect(), w = water->GetRect(), s = savings->GetRect();
    // The projection stays at the left, the two others keep their order and close ranks.
    EXPECT_LT(p.x, 20);
    EXPECT_GT(w.x - p.GetRight(), 500);
    EXPECT_LT(s.x - w.GetRight(), 20);
    EXPECT_GT(s.x, w.x);
    EXPECT_GT(s.GetRight(), needed + 600 - 30);
    // The header row and the notebook take the same width, the currency at the header's right.
    wxStaticBox* currency = box("Currency");
    wxStaticBox* reference = box("Reference system cost");
    ASSERT_TRUE(currency && reference);
    // The currency box and its controls stand on the page's content panel, as the other boxes.
    EXPECT_EQ(currency->GetParent(), reference->GetParent());
    ASSERT_NE(pagetest::FindById(cost, 10601), nullptr);
    EXPECT_EQ(pagetest::FindById(cost, 10601)->GetParent(), reference->GetParent());
    const wxRect c = currency->GetRect();
    EXPECT_GT(c.GetRight(), needed + 600 - 30);
    EXPECT_GT(c.x - reference->GetRect().GetRight(), 300);
    wxWindow* book = pagetest::FindById(cost, 10606);
    ASSERT_NE(book, nullptr);
    EXPECT_GT(book->GetRect().GetRight(), needed + 600 - 30);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The whole study stands on one panel inside the scrolled window, the notebook among its
// sections; the result row's boxes keep their own heights, centred on one line.
TEST_F(VoziCostPage, TheStudyStandsOnOneContentPanelWithTheResultBoxesCentred)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    wxWindow* content = book->GetParent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(dynamic_cast<wxScrolledWindow*>(content), nullptr);
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(content->GetParent());
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(scrolled->GetParent(), cost);
    for (const char* key : {"cost/system.capacity", "cost/ref.capacity", "cost/cost.npv", "cost/savings.volume"}) {
        wxWindow* field = pagetest::FindByName(cost, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->GetParent(), content) << key;
    }
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetPageText(0), "Capital cost");

    // Every field of the study is filled through the one panel.
    EXPECT_FALSE(pagetest::Shown(pagetest::FindByName(cost, "cost/cost.npv")).empty());
    EXPECT_FALSE(pagetest::Shown(pagetest::FindByName(cost, "cost/cc.element8.cost")).empty());

    std::vector<wxStaticBox*> boxes;
    for (const char* title : {"Cost projection", "Product water cost", "Water savings"})
        for (auto* b : pagetest::FindAll<wxStaticBox>(cost))
            if (b->GetLabel() == title)
                boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 3u);
    const wxRect projection = boxes[0]->GetRect();
    for (wxStaticBox* b : boxes) {
        const wxRect r = b->GetRect();
        EXPECT_LE(std::abs((r.y + r.height / 2) - (projection.y + projection.height / 2)), 1) << b->GetLabel();
    }
    // The product water box is shorter than the projection beside it.
    EXPECT_LT(boxes[1]->GetRect().height, projection.height);

    // Built, the page takes its sizer's least size (the scrolled window's) as its own, so it can be
    // smaller than the study; a change of units or language leaves it the area the project
    // window gives it.
    EXPECT_EQ(cost->GetMinSize(), cost->GetSizer()->GetMinSize());
    EXPECT_LT(cost->GetMinSize().x, content->GetSize().x);
    const wxRect area = cost->GetRect();
    SwitchUnits("us");
    EXPECT_EQ(cost->GetRect(), area);
    SwitchUnits("iso");
    SwitchLanguage("de_DE");
    EXPECT_EQ(cost->GetRect(), area);
    SwitchLanguage("en_GB");
    EXPECT_EQ(cost->GetRect(), area);
    EXPECT_EQ(scrolled->GetRect(), wxRect(cost->GetClientSize()));

    // The application names the brackish plant for the exact type only.
    VOZIProject* p = Vozi();
    const wxString stored = p->Detail("cost/ref.type").GetStringValue();
    const struct {
        const char* type;
        const char* shown;
    } types[] = {{"BRACKISH", "Brackish"}, {"SEAWATER", "Seawater"}, {"brackish", "Seawater"}, {"", "Seawater"}};
    for (const auto& t : types) {
        p->Detail("cost/ref.type").SetValue(wxString(t.type));
        cost->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type")), t.shown) << t.type;
    }
    p->Detail("cost/ref.type").SetValue(stored);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The train grid gives each price row its currency once, after the columns of both sizes; the
// size the design does not use is not shown, the unit still is, beside the price.
TEST_F(VoziCostPage, EachPriceRowOfTheTrainGridCarriesItsCurrencyOnce)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const wxString unit = "[" + p->Detail("cost/currency").GetStringValue() + "]";
    for (const char* row : {"vessel", "element"}) {
        wxWindow* eight = pagetest::FindByName(cost, (std::string("cost/cc.") + row + "8.cost").c_str());
        wxWindow* four = pagetest::FindByName(cost, (std::string("cost/cc.") + row + "4.cost").c_str());
        ASSERT_NE(eight, nullptr) << row;
        ASSERT_NE(four, nullptr) << row;
        // The unit follows the 4-inch price, made of its texts, the currency centred in their
        // row; whichever sizes the design uses, nothing stands between the 8-inch and the
        // 4-inch price.
        EXPECT_EQ(UnitBeside(four), unit) << row;
        wxSizerItem* cell = CellAfter(four);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr) << row << ": the unit is a row of texts";
        EXPECT_EQ(cell->GetFlag() & (wxLEFT | wxRIGHT | wxBOTTOM | wxTOP | wxALIGN_CENTER_VERTICAL),
                  wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL) << row;
        for (wxSizerItem* piece : cell->GetSizer()->GetChildren())
            EXPECT_EQ(piece->GetFlag(), wxALIGN_CENTER_VERTICAL) << row;
        ASSERT_NE(CellAfter(eight), nullptr);
        EXPECT_EQ(CellAfter(eight)->GetWindow(), four) << row;
        EXPECT_EQ(dynamic_cast<wxStaticText*>(eight->GetNextSibling()), nullptr) << row;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each section lays out its cells by its own flags: the fields centred in their cells, a cost
// and its share kept apart by a border to the cost's right, the restores without a border above,
// the designed and reference grids centred in their boxes, the post-treatment grid without one
// above, and the currency rows close together with a spacer before "Update rates" and the rates
// left-aligned in their fields.
TEST_F(VoziCostPage, EachSectionPlacesItsCellsByItsOwnFlags)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    const auto flags = [](wxWindow* w) {
        wxSizer* sizer = w ? w->GetContainingSizer() : nullptr;
        wxSizerItem* item = sizer ? sizer->GetItem(w) : nullptr;
        return item ? item->GetFlag() : -1;
    };
    const int align = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALIGN_BOTTOM;
    const int sides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    const int mask = align | sides | wxEXPAND;
    const wxString capitalItem = wxString("cost/cc.") + CostsPanelBase::CapitalItems().front();
    wxString postCost;
    for (auto* t : pagetest::FindAll<wxTextCtrl>(cost))
        if (t->GetName().StartsWith("cost/post.cost."))
            postCost = t->GetName();
    ASSERT_FALSE(postCost.empty());
    const struct {
        wxString key;
        int flags;
    } fields[] = {
        {"cost/system.capacity", wxALIGN_CENTER | wxBOTTOM},
        {"cost/ref.capacity", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cc.vessel8.count", wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM},
        {"cost/cc.element4.cost", wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM},
        {capitalItem + ".cost", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {capitalItem + ".fraction", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/op.membrane.life.time", wxALIGN_CENTER | wxBOTTOM},
        {"cost/op.power.cost", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/op.power.fraction", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/pre.dosing.inhibitor", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/pre.cost.inhibitor", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {postCost, wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/cost.plant.life", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cost.npv", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cost.product.total", wxALIGN_CENTER | wxBOTTOM},
        {"cost/savings.volume", wxALIGN_CENTER | wxBOTTOM},
    };
    for (const auto& f : fields)
        EXPECT_EQ(flags(pagetest::FindByName(cost, f.key)) & mask, f.flags) << f.key;
    const struct {
        int id;
        int flags;
    } controls[] = {
        {10607, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM},
        {10608, wxLEFT | wxRIGHT | wxBOTTOM},
        {CostsPanelBase::ID_EXTRA_NAME, wxEXPAND | wxRIGHT | wxBOTTOM},
        {10601, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxBOTTOM},
        {10603, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM},
        {10604, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT},
        {10602, wxALIGN_CENTER | sides},
    };
    for (const auto& c : controls)
        EXPECT_EQ(flags(pagetest::FindById(cost, c.id)) & mask, c.flags) << c.id;
    // The labels of the two chemical pages (pre-treatment 10630, post-treatment 10640): centred
    // vertically with their border on all sides, "Total" also right-aligned.
    const struct {
        int page;
        const char* label;
        int flags;
    } labels[] = {
        {10630, "Scale inhibitor", wxALIGN_CENTER_VERTICAL | sides},
        {10630, "Biocide", wxALIGN_CENTER_VERTICAL | sides},
        {10630, "Total", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | sides},
        {10640, "HCl", wxALIGN_CENTER_VERTICAL | sides},
        {10640, "CO2", wxALIGN_CENTER_VERTICAL | sides},
        {10640, "Total", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | sides},
    };
    for (const auto& l : labels) {
        wxWindow* page = pagetest::FindById(cost, l.page);
        ASSERT_NE(page, nullptr) << l.page;
        EXPECT_EQ(flags(pagetest::FindByLabel(page, l.label)) & mask, l.flags) << l.page << " " << l.label;
    }

    // The grids inside their boxes.
    const auto gridFlags = [&](const wxString& key) {
        wxWindow* field = pagetest::FindByName(cost, key);
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        for (auto* box : pagetest::FindAll<wxStaticBox>(cost))
            if (wxSizer* boxSizer = box->GetContainingSizer(); boxSizer && grid)
                if (wxSizerItem* item = boxSizer->GetItem(grid))
                    return item->GetFlag() & mask;
        return -1;
    };
    EXPECT_EQ(gridFlags("cost/system.capacity"), wxALIGN_CENTER_HORIZONTAL | sides);
    EXPECT_EQ(gridFlags("cost/ref.capacity"), wxALIGN_CENTER_HORIZONTAL | sides);
    EXPECT_EQ(gridFlags(postCost), wxLEFT | wxRIGHT | wxBOTTOM);
    EXPECT_EQ(gridFlags("cost/pre.cost.inhibitor"), sides);

    // The currency: the spacer of row 0, the rate labels right-aligned, the rates left-aligned.
    wxWindow* projectRate = pagetest::FindById(cost, 10602);
    ASSERT_NE(projectRate, nullptr);
    auto* bag = dynamic_cast<wxGridBagSizer*>(projectRate->GetContainingSizer());
    ASSERT_NE(bag, nullptr);
    wxGBSizerItem* spacer = bag->FindItemAtPosition(wxGBPosition(0, 4));
    ASSERT_NE(spacer, nullptr);
    EXPECT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetFlag() & mask, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP);
    for (int row : {1, 2}) {
        wxGBSizerItem* label = bag->FindItemAtPosition(wxGBPosition(row, 0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFlag() & mask,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | (row == 1 ? wxLEFT | wxRIGHT : sides))
            << row;
        wxGBSizerItem* rate = bag->FindItemAtPosition(wxGBPosition(row, 2));
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(rate->GetWindow(), nullptr);
        EXPECT_FALSE(rate->GetWindow()->HasFlag(wxTE_RIGHT)) << row;
        EXPECT_EQ(rate->GetFlag() & mask, wxALIGN_CENTER | (row == 1 ? wxLEFT | wxRIGHT : sides)) << row;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

namespace {

// The grid sizer that a static box's sizer holds first.
wxSizerItem* FirstItemOfBox(wxWindow* root, const char* title)
{
    for (auto* b : pagetest::FindAll<wxStaticBox>(root))
        if (b->GetLabel() == title)
            if (wxSizer* boxSizer = b->GetContainingSizer(); boxSizer && boxSizer->GetItemCount() > 0)
                return boxSizer->GetItem(static_cast<size_t>(0));
    return nullptr;
}

// The components grids stand in their boxes with a border left, right and below; the heading of
// the vessels and elements begins with a centred 5 x 5 spacer with a border on all sides.
TEST_F(VoziCostPage, ComponentGridsAndTheSizeHeadingHaveTheirBorders)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    for (size_t page : {0u, 1u}) {
        SCOPED_TRACE(page);
        wxSizerItem* grid = FirstItemOfBox(book->GetPage(page), "Cost components");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxBOTTOM);
        EXPECT_EQ(grid->GetBorder(), 3);
    }
    wxSizerItem* sizes = FirstItemOfBox(book->GetPage(0), "Cost parameters per train");
    ASSERT_NE(sizes, nullptr);
    ASSERT_NE(sizes->GetSizer(), nullptr);
    wxSizerItem* spacer = sizes->GetSizer()->GetItem(static_cast<size_t>(0));
    ASSERT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(spacer->GetBorder(), 3);
}

} // namespace

// The unit cell beside each kind of field: a field without unit has a centred 5 x 5 spacer, a
// unit of money is a row of its texts with a border on both sides (the currency filling the
// row's height, centred too in the product water box), the water prices keep their one text.
TEST_F(VoziCostPage, EachUnitCellIsOfItsRowsKind)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    const wxString code = Vozi()->Detail("cost/currency").GetStringValue();
    const int cv = wxALIGN_CENTER_VERTICAL;
    const int lrb = wxLEFT | wxRIGHT | wxBOTTOM;
    enum Kind { Spacer, Row, Text };
    const struct {
        const char* key;
        Kind kind;
        int flags;
        wxString shows;
    } cells[] = {
        {"cost/train.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/cc.vessel4.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/cc.element4.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/op.cleaning.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/op.operator.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/ref.cost", Row, lrb | cv, "[" + code + "/m3/d]"},
        {"cost/op.cleaning.cost", Row, lrb | cv, "[" + code + "]"},
        {"cost/op.power.rate", Row, lrb | cv, "[" + code + "/kWh]"},
        {"cost/cost.system.total", Row, lrb | cv, "[" + code + "]"},
        {"cost/cost.oper.annual", Row, lrb | cv, "[" + code + "/a]"},
        {"cost/cost.product.total", Row, lrb | cv | wxALIGN_CENTER_HORIZONTAL, "[" + code + "/m3]"},
        {"cost/savings.cost", Row, lrb | cv, "[" + code + "/a]"},
        {"cost/savings.recovery.trad", Row, lrb | cv, "[%]"},
        {"cost/savings.volume", Text, lrb | cv, "[m3/a]"},
        {"cost/cost.supply.oper", Text, wxLEFT | wxBOTTOM | cv, "[" + code + "/m3]"},
        {"cost/system.recovery", Text, wxLEFT | wxBOTTOM | cv, "[%]"},
    };
    const int mask = wxALL | wxALIGN_CENTER | wxEXPAND;
    for (const auto& c : cells) {
        wxSizerItem* cell = CellAfter(pagetest::FindByName(cost, c.key));
        ASSERT_NE(cell, nullptr) << c.key;
        EXPECT_EQ(cell->GetFlag() & mask, c.flags) << c.key;
        EXPECT_EQ(cell->GetBorder(), 3) << c.key;
        EXPECT_EQ(Texts(cell), c.shows) << c.key;
        switch (c.kind) {
        case Spacer:
            EXPECT_TRUE(cell->IsSpacer()) << c.key;
            EXPECT_EQ(cell->GetSpacer(), wxSize(5, 5)) << c.key;
            break;
        case Text:
            EXPECT_NE(dynamic_cast<wxStaticText*>(cell->GetWindow()), nullptr) << c.key;
            break;
        case Row:
            ASSERT_NE(cell->GetSizer(), nullptr) << c.key;
            for (wxSizerItem* piece : cell->GetSizer()->GetChildren()) {
                const bool currency = piece->GetWindow() && piece->GetWindow()->GetLabel() == code;
                EXPECT_EQ(piece->GetFlag(), currency ? wxEXPAND : cv) << c.key;
                EXPECT_EQ(piece->GetBorder(), 0) << c.key;
            }
            break;
        }
    }
    // The product water and the savings box lay their one grid out across, centred in height.
    std::function<wxStaticBoxSizer*(wxSizer*, const wxString&)> boxSizer = [&](wxSizer* in, const wxString& title) {
        for (wxSizerItem* item : in->GetChildren()) {
            wxSizer* sizer = item->GetSizer();
            if (!sizer)
                continue;
            if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer); box && box->GetStaticBox()->GetLabel() == title)
                return box;
            if (wxStaticBoxSizer* found = boxSizer(sizer, title))
                return found;
        }
        return static_cast<wxStaticBoxSizer*>(nullptr);
    };
    wxWindow* content = pagetest::FindByName(cost, "cost/savings.cost")->GetParent();
    for (const char* title : {"Product water cost", "Water savings"}) {
        wxStaticBoxSizer* box = boxSizer(content->GetSizer(), title);
        ASSERT_NE(box, nullptr) << title;
        EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL) << title;
        ASSERT_EQ(box->GetItemCount(), 1u) << title;
        EXPECT_EQ(box->GetItem(std::size_t{0})->GetFlag() & mask, wxALL | cv) << title;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
