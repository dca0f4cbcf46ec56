// The steps of the check's page scenarios that several of them take.
#include "VECPagesFixture.h"

// Reads one number of the open check; the defaults of the indices narrow the lookup to a project,
// step, filter or compartment value. An absent entry and an index outside the line both give NAN,
// so a step can compare the result directly: NAN fails EXPECT_DOUBLE_EQ, EXPECT_NEAR, EXPECT_GT
// and EXPECT_LT alike. Check() has to be non-null.
double VecPages::Value(const char* key, int step, int filter, int compartment, int component) const
{
    try
    {
        const DetailData* d = Check()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    catch (const std::out_of_range&)
    {
        return NAN;
    }
}

// Leaves the new project with the polisher chosen and the arrangement applied. A failed ASSERT_
// returns from this method only, so the calling test goes on unless it checks for the failure
// itself.
void VecPages::NewLineWithPolisher(const char* name)
{
    NewProject("VEC", name);
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    // The box is ticked only when the stored flag is off; the flag is read back below, after the
    // idle events, to prove that the tick reached the data and not just the control.
    if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    ApplyArrangementAndComeBack();
}

// Checks that three cells stand next to each other in their sizer: the read-only permissible
// value, the control that adopts it, and the requested value. The order is taken from the sizer,
// not from the ids.
void VecPages::ExpectEndPointRow(wxWindow* page, int permissibleId, int adoptId, int requestedId)
{
    SCOPED_TRACE(permissibleId);
    wxWindow* permissible = pagetest::FindById(page, permissibleId);
    wxWindow* adopt = pagetest::FindById(page, adoptId);
    ASSERT_NE(permissible, nullptr);
    ASSERT_NE(adopt, nullptr);
    auto* limit = dynamic_cast<wxTextCtrl*>(permissible);
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->IsEditable());
    wxSizer* grid = permissible->GetContainingSizer();
    ASSERT_NE(grid, nullptr);
    std::vector<wxWindow*> order;
    // A sizer item without a window, such as a spacer, enters the list as null and keeps its
    // place, so a spacer between two of the cells makes the checks below fail.
    for (wxSizerItem* item : grid->GetChildren())
        order.push_back(item->GetWindow());
    auto at = std::find(order.begin(), order.end(), permissible);
    ASSERT_NE(at, order.end());
    // Guards the reads at +1 and +2. With the permissible cell at index 3 the grid needs at least
    // 6 items, since 3 + 2 must be less than the size.
    ASSERT_LT(std::distance(order.begin(), at) + 2, static_cast<long>(order.size()));
    EXPECT_EQ(*(at + 1), adopt);
    wxWindow* requested = *(at + 2);
    ASSERT_NE(requested, nullptr);
    // wxID_ANY means that the caller does not care which id the requested cell has; its limits are
    // checked all the same.
    if (requestedId != wxID_ANY)
    {
        EXPECT_EQ(requested->GetId(), requestedId);
    }
    const int flags = FlagsOf(requested);
    // The requested value must be tested against both limits, but a value outside them must not be
    // changed to the limit.
    EXPECT_NE(flags & Validator::MinCheck, 0);
    EXPECT_NE(flags & Validator::MaxCheck, 0);
    EXPECT_EQ(flags & Validator::Clamp, 0);
}

// Collects cells by walking the siblings in child order from the field that follows the label. The
// walk knows no end of row: a count larger than the row runs on into the cells after it. An
// unknown label gives an empty list, and too few siblings a shorter one, so callers compare the
// size before indexing.
std::vector<wxWindow*> VecPages::RowCells(const wxString& label, std::size_t count) const
{
    std::vector<wxWindow*> cells;
    wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), label);
    if (!first)
        return cells;
    bool after = false;
    for (wxWindow* sibling : first->GetParent()->GetChildren())
    {
        if (sibling == first)
            after = true;
        // Labels and status marks are not cells.
        if (after && !dynamic_cast<wxStaticText*>(sibling) && !dynamic_cast<wxStaticBitmap*>(sibling) &&
            cells.size() < count)
            cells.push_back(sibling);
    }
    return cells;
}

// Types the given ions into the first analysis panel, looking each one up by key among the cations
// and then the anions. An unknown key stops the method there, with the ions before it already
// typed.
void VecPages::EnterFeed(const Ions& ions)
{
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
    ASSERT_FALSE(panels.empty());
    WaterAnalysisPanel* feed = panels.front();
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
    pagetest::Idle();
}

// Selects the first tab with exactly this title in any notebook of the current page. Without a
// match the selections stay as they were.
bool VecPages::ShowTab(const wxString& title)
{
    for (wxNotebook* book : pagetest::FindAll<wxNotebook>(CurrentPage()))
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == title)
            {
                book->SetSelection(i);
                pagetest::Idle();
                return true;
            }
    return false;
}

// Expects the dimensioning page to be current with no height entered, and runs through missing,
// too small and sufficient heights. It ends on the same page with valid heights and an empty
// message record; runTime is the value that the heights must leave unchanged.
void VecPages::EnterVesselHeights(double runTime)
{
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 0.0);
    // Cleared before each attempt to leave the page, so that the size checked afterwards counts
    // the messages of that attempt alone.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    // The vessels without a height leave no freeboard either; the box names only the missing
    // heights, from which the freeboards follow.
    EXPECT_FALSE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Cylindrical heights missing")) << Errors();
    ASSERT_EQ(CurrentLabel(), "Filter dimensioning");
    // The freeboard follows from the height: it is shown, never entered.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Freeboard (after rounding)"), nullptr);
    for (const char* row : {"Freeboard", "Freeboard ratio"})
        for (wxWindow* cell : RowCells(row, 2))
        {
            auto* field = dynamic_cast<wxTextCtrl*>(cell);
            ASSERT_NE(field, nullptr) << row;
            EXPECT_FALSE(field->IsEditable()) << row;
        }
    const std::vector<wxWindow*> heights = RowCells("Minimum cylindric height", 2);
    ASSERT_EQ(heights.size(), 2u);
    // The bed depth that the freeboard is measured from is the inert layer plus the maximum resin
    // depth; the "Max. total bed depth" row shows only the second part.
    auto bed = [this](int step)
    { return Value("compartment/sh.inert", step, 1, 1) + Value("compartment/sh.max.total", step, 1, 1); };
    const double cationBed = bed(1), anionBed = bed(2);
    // Each bed with its cover, as the vessel holds it.
    const std::vector<wxWindow*> totals = RowCells("Max. total bed depth", 2);
    ASSERT_EQ(totals.size(), 2u);
    for (int step = 1; step <= 2; ++step)
        EXPECT_EQ(pagetest::Shown(totals[step - 1]),
                  wxString::Format("%.0f", Value("compartment/sh.max.total", step, 1, 1)));
    ASSERT_GT(cationBed, 0.0);
    ASSERT_GT(anionBed, 0.0);
    // Rounded so that a whole number is typed. A bed of 1234.4 gives a height of 1934 and a
    // freeboard of 699.6, which is why the checks subtract the exact bed instead of expecting 700.
    const double cationHeight = std::round(cationBed) + 700.0;
    pagetest::TypeAndEnter(heights[0], wxString::FromCDouble(cationHeight));
    // A height about 100 below the bed makes the freeboard negative, which has to block the page
    // change with the other message.
    pagetest::TypeAndEnter(heights[1], wxString::FromCDouble(std::round(anionBed) - 100.0));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
    EXPECT_NEAR(Value("compartment/h.fb", 1, 1, 1), cationHeight - cationBed, 1e-6);
    // The ratio is a percentage of the resin depth without the inert layer: a freeboard of 700
    // over a depth of 1400 gives 50.
    EXPECT_NEAR(Value("compartment/h.fb.ratio", 1, 1, 1),
                (cationHeight - cationBed) / Value("compartment/sh.max.total", 1, 1, 1) * 100.0, 1e-6);
    EXPECT_DOUBLE_EQ(Value("filter/h.cyl", 1, 1), cationHeight);
    EXPECT_LT(Value("compartment/h.fb", 2, 1, 1), 0.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_TRUE(Screenshot("filter-dimensioning-heights"));
    const double anionHeight = std::round(anionBed) + 900.0;
    pagetest::TypeAndEnter(heights[1], wxString::FromCDouble(anionHeight));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 1), anionHeight);
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
    // The heights change the run time not; the backwash expands the bed into the freeboard.
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_GT(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    // Shown in inches and back, and the page left in inches: the heights stay as entered.
    SwitchUnits("us");
    // The field shows whole inches, so its text cannot give the height back: 2541 shows as 100,
    // which would return as 2540. The exact comparisons after the page was left in inches catch
    // such a loss.
    EXPECT_EQ(pagetest::Shown(RowCells("Minimum cylindric height", 2)[1]),
              wxString::Format("%.0f", anionHeight / 25.4));
    SwitchUnits("iso");
    EXPECT_EQ(pagetest::Shown(RowCells("Minimum cylindric height", 2)[1]), wxString::Format("%.0f", anionHeight));
    SwitchUnits("us");
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    SwitchUnits("iso");
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 1), anionHeight);
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    pagetest::Record().Clear();
}

// Fills three resin volumes and the flow on the current page. RowCells returns at most three
// cells, so another size means too few, and nothing is typed then.
bool VecPages::TypeThreeResinsAndFlow()
{
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
    if (installed.size() != 3u)
        return false;
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::TypeAndEnter(installed[2], "100");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    pagetest::Idle();
    return true;
}

// Opens the last imported project and returns the page of the zero-based tab, now selected. The
// empty test must come before ids.back(). Tab 2 needs a notebook of at least 3 pages.
wxWindow* VecPages::SampleSequenceTab(std::size_t tab)
{
    const std::vector<int> ids = Import();
    if (ids.empty() || !Open(ids.back()) || !ChoosePage("Resins and regenerants"))
        return nullptr;
    wxNotebook* book = SequenceAfterResins();
    if (!book || book->GetPageCount() <= tab)
        return nullptr;
    book->SetSelection(tab);
    pagetest::Idle();
    return book->GetPage(tab);
}

// Returns the resins page, or nullptr if a step on the way fails. It tests with plain ifs because
// ASSERT_ macros work only in functions that return void.
VtPanel* VecPages::NewArrangedProject(const char* name, const std::function<void(wxWindow*)>& arrange)
{
    NewProject("VEC", name);
    if (!Check())
        return nullptr;
    EnterFeed();
    VtPanel* arrangement = ChoosePage("Arrangement");
    if (!arrangement)
        return nullptr;
    arrange(arrangement);
    pagetest::Idle();
    return ChoosePage("Resins and regenerants");
}

// Types one volume per resin cell, in cell order, and then the flow. A missing page yields no
// cells and is caught by the size comparison, so volumes must hold at least one entry.
VtPanel* VecPages::NewArrangedLine(const char* name, const std::function<void(wxWindow*)>& arrange,
                                   const std::vector<const char*>& volumes, const char* flow)
{
    VtPanel* resins = NewArrangedProject(name, arrange);
    const std::vector<wxWindow*> cells =
        resins ? RowCells("Active resin volume (as delivered)", volumes.size()) : std::vector<wxWindow*>();
    if (cells.size() != volumes.size())
        return nullptr;
    for (std::size_t i = 0; i < cells.size(); ++i)
        pagetest::TypeAndEnter(cells[i], volumes[i]);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), flow);
    pagetest::Idle();
    return resins;
}

VtPanel* VecPages::NewFullLineWithPolisher(const char* name, const char* polisherVolume)
{
    return NewArrangedLine(name,
                           [](wxWindow* page) {
                               for (int id : {10312, 10332, 10340})
                               {
                                   pagetest::SetChecked(pagetest::FindById(page, id), true);
                                   // Events are handled after each tick, so the next box is looked
                                   // up on the page as the previous choice left it.
                                   pagetest::Idle();
                               }
                           },
                           {"2000", "4000", "3000", "6000", polisherVolume}, "100");
}

// Returns the indices of the first component with this resin type, or four times -1. The step
// varies slowest, so the lowest step wins when a type occurs twice. The try sits inside the
// innermost loop so that an index the line lacks skips one combination and not the rest of the
// 225.
std::array<int, 4> ComponentOf(Project* project, const wxString& type)
{
    for (int st = 0; st < 5; ++st)
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 5; ++k)
                    try
                    {
                        const DetailData* d = project->FindDetail("compcomp/resin.type", st, f, c, k);
                        if (d && d->GetStringValue() == type)
                            return {st, f, c, k};
                    }
                    catch (const std::exception&) // an index the line does not have
                    {
                    }
    return {-1, -1, -1, -1};
}

// Finds the resin name through the indices of its type, so with a repeated type it is the name of
// the first one. Testing the first index is enough, as ComponentOf sets all four to -1 together.
DetailData* ResinOf(Project* project, const wxString& type)
{
    const auto at = ComponentOf(project, type);
    return at[0] < 0 ? nullptr : project->FindDetail("compcomp/resin.name", at[0], at[1], at[2], at[3]);
}
