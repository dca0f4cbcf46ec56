// The steps of the demineralization page scenarios that several of them take.
#include "VEPagesFixture.h"

// Drives the real pages to build a project for a scenario: new project, feed water, arrangement,
// then throughput and run time on the resins page, and from there to the page the scenario needs.
// Each page is chosen only after the inputs before it are entered, and fields are looked up on the
// page currently shown, so the order of steps matters. Helpers that return a window report a page
// that does not open as null, while the void ones use fatal assertions, which end only the helper
// itself. A missing detail reads as NAN, whether the lookup returns null or throws out_of_range.
double VePages::Value(const char* key, int step, int filter, int compartment, int component) const
{
    try
    {
        const DetailData* d = Ve()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    catch (const std::out_of_range&)
    {
        return NAN;
    }
}

VtPanel* VePages::NewLinePlantPage(const char* name, std::initializer_list<int> boxes)
{
    NewProject("VE", name);
    EnterFeed();
    if (!ChoosePage("Arrangement"))
        return nullptr;
    // Must run while the arrangement page is current, because ById searches that page only.
    for (int id : boxes)
        pagetest::SetChecked(ById(id), true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    if (!resins)
        return nullptr;
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    return ChoosePage("Plant parameter");
}

VtPanel* VePages::NewLineResinsPage(const char* name)
{
    NewProject("VE", name);
    EnterFeed();
    if (!ChoosePage("Arrangement"))
        return nullptr;
    VtPanel* resins = ChoosePage("Resins and regenerants");
    if (!resins)
        return nullptr;
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    return resins;
}

void VePages::NewFullCompoundLine(const char* name, int cation)
{
    NewProject("VE", name);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {cation, 10332})
        pagetest::SetChecked(ById(id), true);
    // The project, not the checkbox, tells whether a polisher is already in use; the box is ticked
    // only if not.
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
}

void VePages::NewMultistepLineOnItsPlantPage(const char* name)
{
    NewProject("VE", name);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10302), true);
    pagetest::Idle();
    // Confirms that the radio reached the project before anything is typed; a missing detail reads
    // as an empty string and fails here too.
    ASSERT_EQ(Text("arrangement/type"), "MS");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
}

void VePages::EnterFeed(const Ions& ions)
{
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
    ASSERT_FALSE(panels.empty());
    WaterAnalysisPanel* feed = panels.front();
    // Only the ions listed are typed: a water given without hco3 leaves that field untouched.
    for (const auto& [ion, value] : ions)
    {
        // Cation and anion rows are both searched, so the list may mix them in any order; a key
        // matching neither stays null and fails with its name.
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

wxNotebook* VePages::SequenceOfANewLine(const wxString& name)
{
    NewProject("VE", name);
    EnterFeed();
    if (!ChoosePage("Arrangement"))
        return nullptr;
    VtPanel* resins = ChoosePage("Resins and regenerants");
    if (!resins)
        return nullptr;
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        if (!ChoosePage(before))
            return nullptr;
    VtPanel* page = ChoosePage("Regeneration sequence");
    // No page gives an empty list, so null is returned for it just as for zero or several
    // notebooks.
    auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>{};
    return books.size() == 1 ? books.front() : nullptr;
}
