// The scenario support drives a real project window: a new project of a module and the sample
// projects open with the module's pages in the tree, typed input reaches the project through the
// window's own handlers, and save / close / reopen, unit and language switches and screenshots work.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ModuleImageContainer.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vncommon/VTLocale.h>
#include <vngui/app/Events.h>
#include <vnproject/DetailData.h>
#include <vnproject/GeneralProjectData.h>
#include <vnproject/Project.h>

#include <vnproject/groups/ProductWater.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class Scenario : public pagetest::PageScenario {
protected:
    Scenario() : PageScenario("vnbase") {}
};

TEST_F(Scenario, NewProjectShowsTheModulePagesAndKeepsTypedInputOverSaveAndReopen)
{
    const int id = NewProject("RO", "Support check");
    ASSERT_NE(Window(), nullptr);
    EXPECT_GT(id, 0);
    ASSERT_NE(ModuleProject(), nullptr);
    EXPECT_EQ(ModuleProject()->GetModuleType(), "RO");
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), "Water analysis");

    // Whatever the factory returns for the page, choosing its item makes it the current item.
    ChoosePage(pages.front());
    EXPECT_EQ(CurrentLabel(), pages.front());
    ChooseInformation();
    EXPECT_EQ(CurrentPage(), nullptr);

    // The title typed into the information page, with Enter, reaches the combined project.
    wxWindow* title = pagetest::FindById(Panel()->GetInfoPage(), 10003);
    ASSERT_NE(title, nullptr);
    pagetest::TypeAndEnter(title, "Typed title");
    EXPECT_EQ(Panel()->GetMetaProject().GetProjectTitle(), "Typed title");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // Unit system through the window's choice, there and back.
    SwitchUnits("us");
    EXPECT_EQ(Panel()->GetMetaProject().GetUnitSystemDisplay(), "us");
    SwitchUnits("iso");
    EXPECT_EQ(Panel()->GetMetaProject().GetUnitSystemDisplay(), "iso");
    SwitchLanguage("de_DE");
    SwitchLanguage("en_GB");

    EXPECT_TRUE(Screenshot("support-information"));
    EXPECT_TRUE(std::filesystem::exists(pagetest::ArtifactFolder("vnbase") / "support-information.png"));

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(ProjectId(), id);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(Panel()->GetInfoPage(), 10003)), "Typed title");
    EXPECT_EQ(PageNames(), pages);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A step renamed to a title wider than the tree shows it shortened with an ellipsis at the
// tree's edge, the whole title as the tooltip of its label and in the editor when renamed again;
// the project keeps the whole title, and a short one is shown whole again.
TEST_F(Scenario, ALongStepTitleEndsInAnEllipsisAndShowsWholeInItsTooltip)
{
    NewProject("RO", "Long step title");
    MetaProjectTreeCtrl* tree = Panel()->GetTree();
    const wxTreeItemId step = tree->GetModuleItem(0);
    ASSERT_TRUE(step.IsOk());
    const auto rename = [&](const wxString& title) {
        wxTextCtrl* editor = tree->EditLabel(step);
        ASSERT_NE(editor, nullptr);
        // The editor starts from the whole title, not from what the tree shows.
        EXPECT_EQ(editor->GetValue(), tree->GetTitle(step));
        editor->SetValue(title);
        tree->EndEditLabel(step, false);
        pagetest::Idle();
    };
    const wxString title = "Reverse osmosis of the second well field, extension 2027 with the new "
                           "softening line and the cartridge filters";
    rename(title);
    const DetailData* stored = ModuleProject()->FindDetail("project/prj.title", -1, -1, -1, -1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetStringValue(), title);
    EXPECT_EQ(tree->GetTitle(step), title);
    const wxString shown = tree->GetItemText(step);
    EXPECT_NE(shown, title);
    EXPECT_TRUE(shown.EndsWith("...") || shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << shown;
    EXPECT_TRUE(title.StartsWith(shown.Left(10)));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(step, rect, true));
    EXPECT_LE(rect.GetRight(), tree->GetClientSize().x);
    // Pointing at the label shows the whole title.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(rect.GetLeft() + 5, rect.GetTop() + rect.GetHeight() / 2));
    move.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(tree->GetToolTipText(), title);
    EXPECT_TRUE(Screenshot("project-tree-long-title"));
    rename("Well field");
    EXPECT_EQ(tree->GetItemText(step), "Well field");
    // Away and back: the tree asks for the tip again.
    wxMouseEvent away(wxEVT_MOTION);
    away.SetPosition(wxPoint(2, tree->GetClientSize().y - 2));
    away.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(away);
    tree->GetEventHandler()->ProcessEvent(move);
    EXPECT_TRUE(tree->GetToolTipText().empty()) << tree->GetToolTipText();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(Scenario, UnsavedChangesAreAskedForOnClose)
{
    NewProject("RO");
    pagetest::TypeAndEnter(pagetest::FindById(Panel()->GetInfoPage(), 10003), "Changed");
    // Cancel keeps the window; No closes it without storing.
    EXPECT_FALSE(Close(wxCANCEL));
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(Close(wxNO));
    EXPECT_EQ(Window(), nullptr);
    ASSERT_NE(Open(ProjectId()), nullptr);
    EXPECT_EQ(Panel()->GetMetaProject().GetProjectTitle(), "Scenario project");
}

TEST_F(Scenario, SavingTakesTheValueOfTheFieldBeingEdited)
{
    NewProject("RO");
    wxWindow* flow = pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate");
    ASSERT_NE(flow, nullptr);
    // Typed, no Enter, the field still has the focus when Save is chosen.
    pagetest::Type(flow, "37");
    EXPECT_TRUE(Save());
    pagetest::Idle();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate")), "37");
}

TEST_F(Scenario, SampleProjectsImportAndOpenWithTheirSteps)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    EXPECT_FALSE(PageNames().empty());
}

// The printout-language choice stores the chosen language's code in the project's detail, and
// its change is a change like any other: the project is marked and the later pages of the step
// must be visited again. A code no entry has leaves the choice without a selection.
TEST_F(Scenario, ThePrintoutLanguageChoiceStoresItsCodeAndResetsTheLaterPages)
{
    NewProject("RO");
    const std::vector<wxString> pages = PageNames();
    ASSERT_GE(pages.size(), 2u);
    ASSERT_NE(ChoosePage(pages[0]), nullptr);
    pagetest::Idle();
    ASSERT_TRUE(Save());
    // The second page as visited already.
    auto* second = Panel()->GetTree()->GetPageData(PageItem(pages[1]));
    ASSERT_NE(second, nullptr);
    second->m_flag = true;

    auto* choice = Panel()->GetPrintoutLanguageChoice();
    ASSERT_NE(choice, nullptr);
    DetailData* detail = Panel()->GetMetaProject().GetProjectData()->FindDetail("project/printout.language");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(choice->GetDetail(), detail);
    const auto& entries = choice->GetEntries();
    ASSERT_GE(entries.size(), 2u);
    int other = wxNOT_FOUND;
    for (size_t i = 0; i < entries.size() && other == wxNOT_FOUND; ++i)
        if (entries[i].first != detail->GetStringValue())
            other = static_cast<int>(i);
    ASSERT_NE(other, wxNOT_FOUND);
    ASSERT_TRUE(pagetest::Choose(choice, other));
    pagetest::Idle();
    EXPECT_EQ(detail->GetStringValue(), entries[static_cast<size_t>(other)].first);
    EXPECT_EQ(Panel()->GetMetaProject().GetPrintoutLanguage(), entries[static_cast<size_t>(other)].first);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(Window()->GetTitle().EndsWith("*")) << Window()->GetTitle();
    second = Panel()->GetTree()->GetPageData(PageItem(pages[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->m_flag) << "the later page must be visited again";

    // Stored and shown again on reopening.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Panel()->GetPrintoutLanguageChoice()->GetSelection(), other);

    detail = Panel()->GetMetaProject().GetProjectData()->FindDetail("project/printout.language");
    detail->SetValue("xx_XX");
    Panel()->GetPrintoutLanguageChoice()->TransferDetailToWindow();
    EXPECT_EQ(Panel()->GetPrintoutLanguageChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A page's line in the tree is black once the page is shown, stays black when it is shown again,
// and turns grey when a change on an earlier page sends it back to be visited.
TEST_F(Scenario, APageShownIsBlackInTheTreeUntilItMustBeVisitedAgain)
{
    if (OpenSample("SD") == 0)
        GTEST_SKIP() << "the catalogue has no softening sample";
    const std::vector<wxString> pages = PageNames();
    ASSERT_GE(pages.size(), 2u);
    const wxColour black(0, 0, 0), grey(160, 160, 160);
    const auto colourOf = [&](const wxString& label) { return Panel()->GetTree()->GetItemTextColour(PageItem(label)); };
    const auto changeOnTheShownPage = [&] {
        events::SendEvent(CurrentPage()->GetParent(), vtCHANGE_EVENT, wxID_ANY, 0, wxString());
        pagetest::Idle();
    };
    const struct {
        const char* what;
        const wxString& shown; // the page chosen, or the page changed on
        bool change;
        wxColour first, second; // the two pages' colours afterwards (none: not looked at)
    } steps[] = {
        {"the first page shown", pages[0], false, black, wxColour()},
        {"a change on it", pages[0], true, black, grey},
        {"the second page shown", pages[1], false, black, black},
        {"the first page shown again", pages[0], false, black, black},
        {"the second page shown again", pages[1], false, black, black},
        {"the first page shown a third time", pages[0], false, black, black},
        {"a change on it again", pages[0], true, black, grey},
        {"the second page shown once more", pages[1], false, black, black},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.change)
            changeOnTheShownPage();
        else
            ASSERT_NE(ChoosePage(step.shown), nullptr);
        EXPECT_EQ(colourOf(pages[0]), step.first);
        if (step.second.IsOk()) {
            EXPECT_EQ(colourOf(pages[1]), step.second);
        }
    }
}

// A change on a page sends every later page of its step and every page of the later steps back to
// be visited again, whatever the step's module (a reverse osmosis step once kept its own later
// pages done); a change on the last page of a step resets nothing.
TEST_F(Scenario, AChangeOnAPageResetsTheLaterPagesOfItsStepAndOfTheLaterSteps)
{
    for (const std::vector<wxString>& modules : {std::vector<wxString>{"RO", "MB"}, std::vector<wxString>{"UF", "RO"}}) {
        SCOPED_TRACE(modules.front() + " then " + modules.back());
        NewProject(modules, "Later pages");
        ASSERT_NE(Window(), nullptr);
        const std::vector<wxString> first = PageNames(0), second = PageNames(1);
        ASSERT_GE(first.size(), 2u);
        ASSERT_FALSE(second.empty());
        const auto done = [&](const wxString& label, int step) {
            PageItemData* data = Panel()->GetTree()->GetPageData(PageItem(label, step));
            return data && data->m_flag;
        };
        const auto allDone = [&] {
            for (int step : {0, 1})
                for (const wxString& label : PageNames(step))
                    if (PageItemData* data = Panel()->GetTree()->GetPageData(PageItem(label, step)))
                        data->m_flag = true;
        };
        const auto changeOn = [&](const wxString& label) {
            allDone();
            // Reached from the other step, which asks no page to validate on the way.
            ASSERT_NE(ChoosePage(second.front(), 1), nullptr);
            ASSERT_NE(ChoosePage(label, 0), nullptr);
            allDone();
            // As a page says it changed the project: to its parent, the page host.
            events::SendEvent(CurrentPage()->GetParent(), vtCHANGE_EVENT, wxID_ANY, 0, wxString());
            pagetest::Idle();
        };

        // On the page before the step's last one.
        const std::size_t changed = first.size() - 2;
        changeOn(first[changed]);
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(done(first[i], 0), i <= changed) << first[i];
        for (const wxString& label : second)
            EXPECT_FALSE(done(label, 1)) << label;
        EXPECT_TRUE(Panel()->IsProjectChanged());

        changeOn(first.back());
        for (const wxString& label : first)
            EXPECT_TRUE(done(label, 0)) << label;
        for (const wxString& label : second)
            EXPECT_TRUE(done(label, 1)) << label;
        ASSERT_TRUE(Close());
    }
}

// The tiles of the component diagram: a copy keeps the parent but owns no successors, an
// assignment keeps the target's successors, only the text form of SetProductOut sets the new
// tile's parent, a waste successor without a product successor is no leaf, and a one-word label
// stands whole on the second line.
TEST_F(Scenario, DiagramTilesCopyAssignHangAndLabelAsTheirOwnersExpect)
{
    ModuleImageContainer root(wxPoint(0, 0), wxSize(10, 10), "RO", "Reverse osmosis", 0, false);
    root.SetContainsModule(true);
    ModuleImageContainer* product =
        root.SetProductOut(wxPoint(0, 64), "Product treatment", wxSize(32, 32), wxString(), wxString(), 1, false);
    EXPECT_EQ(product->GetParent(), &root);
    EXPECT_FALSE(product->ContainsModule());
    auto loose = std::make_unique<ModuleImageContainer>(wxPoint(64, 0), wxSize(32, 32), "MB", "Mixed bed", 0, true);
    ModuleImageContainer* waste = root.SetWasteOut(std::move(loose));
    EXPECT_EQ(waste->GetParent(), nullptr) << "the tile form leaves the parent alone";
    EXPECT_FALSE(waste->ContainsModule()) << "a constructed tile holds no module, named or not";
    waste->SetParent(&root);
    waste->SetContainsModule(true);

    {
        ModuleImageContainer copy(*waste);
        EXPECT_EQ(copy.GetParent(), &root);
        EXPECT_EQ(copy.GetModuleName(), "MB");
        EXPECT_TRUE(copy.IsWasteOut());
        EXPECT_TRUE(copy.ContainsModule());
        EXPECT_TRUE(copy.Contains(wxPoint(96, 32)));
        copy.SetProductOut(wxPoint(0, 0), "x", wxSize(32, 32), wxString(), wxString(), 0, false);
    }
    EXPECT_EQ(root.GetWasteOut(), waste) << "destroying a copy leaves the original alone";

    ModuleImageContainer target(wxPoint(5, 5), wxSize(40, 40), "SD", "Softening", 3, false);
    ModuleImageContainer* kept =
        target.SetProductOut(wxPoint(0, 0), "Product treatment", wxSize(32, 32), wxString(), wxString(), 4, false);
    target = *waste;
    EXPECT_EQ(target.GetModuleName(), "MB");
    EXPECT_EQ(target.GetOrigin(), wxPoint(64, 0));
    EXPECT_EQ(target.GetParent(), &root);
    EXPECT_TRUE(target.IsWasteOut());
    EXPECT_TRUE(target.ContainsModule());
    EXPECT_EQ(target.GetProductOut(), kept) << "the target keeps its own successors";
    EXPECT_TRUE(target.Contains(wxPoint(96, 32))) << "the size comes with the assignment";
    EXPECT_FALSE(target.Contains(wxPoint(97, 32)));

    // Leaves: a module with nothing below, or only empty places below; not with a waste
    // successor alone.
    EXPECT_FALSE(root.IsLeaf()) << "a mixed bed hangs on it";
    EXPECT_FALSE(root.IsFeedWaterProject());
    EXPECT_TRUE(waste->IsLeaf());
    ModuleImageContainer wasteOnly(wxPoint(0, 0), wxSize(32, 32), "UF", "Ultrafiltration", 0, false);
    wasteOnly.SetContainsModule(true);
    wasteOnly.SetWasteOut(wxPoint(0, 0), "Concentrate treatment", wxSize(32, 32), wxString(), wxString(), 0, true);
    EXPECT_FALSE(wasteOnly.IsLeaf());
    EXPECT_TRUE(root.HasOneChild());
    root.GetWasteOut()->MakeEmpty();
    EXPECT_FALSE(root.GetWasteOut()->ContainsModule());
    EXPECT_EQ(root.GetWasteOut()->GetImage().GetSize(), wxSize(32, 32));
    EXPECT_EQ(root.GetWasteOut()->GetModuleDescription(), "Mixed bed") << "the description stays";
    EXPECT_FALSE(root.HasOneChild());
    EXPECT_TRUE(root.IsLeaf());
    std::unique_ptr<ModuleImageContainer> released(root.GetWasteOutRelease());
    EXPECT_EQ(root.GetWasteOut(), nullptr);
    EXPECT_EQ(released.get(), waste);

    // The size goes with the picture: edges inside, one pixel beyond outside; a module taken over
    // brings its own size and makes the place hold a module.
    ModuleImageContainer place(wxPoint(10, 20), "Product treatment", wxSize(32, 32), wxString(), wxString(), 1, false);
    const wxSize label = place.GetImage().GetSize();
    EXPECT_TRUE(place.Contains(wxPoint(10 + label.x, 20 + label.y)));
    EXPECT_FALSE(place.Contains(wxPoint(11 + label.x, 20)));
    ModuleImageContainer icon(wxPoint(0, 0), wxImage(24, 16, true), "UF", "Ultrafiltration", 7, true);
    place.SetModulData(&icon);
    EXPECT_TRUE(place.ContainsModule());
    EXPECT_EQ(place.GetModuleName(), "UF");
    EXPECT_EQ(place.GetModuleDescription(), "Ultrafiltration");
    EXPECT_EQ(place.GetOrigin(), wxPoint(10, 20));
    EXPECT_EQ(place.GetLayer(), 1);
    EXPECT_FALSE(place.IsWasteOut());
    EXPECT_TRUE(place.Contains(wxPoint(34, 36)));
    EXPECT_FALSE(place.Contains(wxPoint(35, 36))) << "the module's width, not the label's";
    const std::unique_ptr<ModuleImageContainer> empty(place.CreateEmptyContainer(wxPoint(3, 4), wxSize(8, 9)));
    EXPECT_EQ(empty->GetImage().GetSize(), wxSize(8, 9));
    EXPECT_TRUE(empty->Contains(wxPoint(11, 13)));
    EXPECT_FALSE(empty->ContainsModule());
    ModuleImageContainer nothing;
    EXPECT_TRUE(nothing.Contains(wxPoint(0, 0)));
    EXPECT_FALSE(nothing.Contains(wxPoint(1, 0))) << "a new tile is 0 x 0";

    // Labels: two words on two lines; one word on the second line below an empty first one.
    const wxImage two = ModuleImageContainer::CreateTextImage("Product treatment", wxSize(32, 32));
    const wxImage one = ModuleImageContainer::CreateTextImage("Ultrafiltration", wxSize(32, 32));
    const wxImage hyphenated = ModuleImageContainer::CreateTextImage("Permeat-Aufbereitung", wxSize(32, 32));
    wxMemoryDC dc;
    dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    const int margin = dc.GetTextExtent("A").x;
    EXPECT_EQ(one.GetWidth(), dc.GetTextExtent("Ultrafiltration").x + margin);
    EXPECT_EQ(hyphenated.GetWidth(), dc.GetTextExtent("Permeat-Aufbereitung").x + margin) << "one word, one line";
    EXPECT_EQ(two.GetWidth(), std::max(dc.GetTextExtent("Product").x, dc.GetTextExtent("treatment").x) + margin);
    EXPECT_EQ(ModuleImageContainer::CreateTextImage("A", wxSize(32, 32)).GetWidth(), 32 + margin);
    // Where the ink stands: a one-word label only on the second line, below an empty first one;
    // two words on both lines. The frame is left out.
    const int lineHeight = dc.GetTextExtent("Ultrafiltration").y;
    const auto inkIn = [](const wxImage& image, int top, int bottom) {
        for (int y = std::max(1, top); y < std::min(bottom, image.GetHeight() - 1); ++y)
            for (int x = 1; x < image.GetWidth() - 1; ++x)
                if (image.GetRed(x, y) < 128)
                    return true;
        return false;
    };
    for (const wxImage* image : {&one, &two}) {
        const int firstLine = (image->GetHeight() - 2 * lineHeight) / 2;
        EXPECT_EQ(inkIn(*image, 0, firstLine + lineHeight), image == &two) << "first line";
        EXPECT_TRUE(inkIn(*image, firstLine + lineHeight, image->GetHeight())) << "second line";
    }
}

// What a drag carries: every field of the dragged tile arrives on the receiving side, the picture
// as a copy of its own; the parent and successors of the receiving tile stay. A record that
// cannot be read is refused.
TEST_F(Scenario, ADroppedTileArrivesWithEveryFieldOfTheDraggedOne)
{
    ModuleImageContainer parent(wxPoint(0, 0), wxSize(32, 32), "RO", "Reverse osmosis", 0, false);
    wxImage picture(20, 12);
    picture.SetRGB(wxRect(0, 0, 20, 12), 10, 200, 30);
    ModuleImageContainer dragged(wxPoint(64, 96), picture, "MB", "Mixed bed", 2, true);
    dragged.SetContainsModule(true);
    dragged.SetParent(&parent);
    struct Case {
        const char* what;
        bool holdsModule;
    };
    for (const Case c : {Case{"a tile of the diagram", true}, Case{"a palette tile", false}}) {
        SCOPED_TRACE(c.what);
        dragged.SetContainsModule(c.holdsModule);
        ModuleTileDataObject source;
        source.SetTile(dragged);
        EXPECT_EQ(source.GetFormat().GetId(), "ModuleImageContainerDataFormat");
        std::string record(source.GetDataSize(), '\0');
        ASSERT_TRUE(source.GetDataHere(record.data()));

        ModuleTileDataObject target;
        ASSERT_TRUE(target.SetData(record.size(), record.data()));
        const ModuleImageContainer& dropped = target.GetTile();
        EXPECT_EQ(dropped.GetOrigin(), wxPoint(64, 96));
        EXPECT_EQ(dropped.GetLayer(), 2);
        EXPECT_EQ(dropped.GetModuleName(), "MB");
        EXPECT_EQ(dropped.GetModuleDescription(), "Mixed bed");
        EXPECT_TRUE(dropped.IsWasteOut());
        EXPECT_EQ(dropped.ContainsModule(), c.holdsModule);
        EXPECT_TRUE(dropped.Contains(wxPoint(84, 108)));
        EXPECT_FALSE(dropped.Contains(wxPoint(85, 108)));
        EXPECT_FALSE(dropped.Contains(wxPoint(84, 109)));
        const wxImage image = dropped.GetImage();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(20, 12));
        EXPECT_EQ(image.GetGreen(5, 5), 200);
        EXPECT_EQ(dropped.GetParent(), nullptr) << "the receiving tile keeps its own links";
        EXPECT_EQ(dropped.GetProductOut(), nullptr);
    }
    ModuleTileDataObject broken;
    const std::string garbage = "not a tile";
    EXPECT_FALSE(broken.SetData(garbage.size(), garbage.data()));
    EXPECT_FALSE(broken.GetTile().ContainsModule());
}

// A press of the left button on the component pane ends there, also where it starts no drag:
// on the pane's background, on the "Feed treatment" tile in front of the chain, on the empty
// places below and beside the last step, and on a step between two others, which may not be
// dragged.
TEST_F(Scenario, APressOnTheComponentPaneThatStartsNoDragGoesNoFurther)
{
    NewProject("RO", "Press on the pane");
    ModuleCombineWidget* widget = Panel()->GetCombineWidget();
    ASSERT_NE(widget, nullptr);
    ModuleCombineDiagram& diagram = widget->GetDiagram();
    ModuleImageContainer* step = diagram.GetRoot();
    while (step && !step->ContainsModule())
        step = step->GetProductOut();
    ASSERT_NE(step, nullptr);
    // Two more steps below it, on the pane alone: the middle one is neither the first nor a leaf.
    const ModuleImageContainer module(*step);
    ASSERT_NE(step->GetProductOut(), nullptr);
    widget->PlaceModule(&module, step->GetProductOut(), 0);
    ModuleImageContainer* middle = step->GetProductOut();
    ASSERT_NE(middle->GetProductOut(), nullptr);
    widget->PlaceModule(&module, middle->GetProductOut(), 0);
    const ModuleImageContainer* last = middle->GetProductOut();
    ASSERT_TRUE(middle->ContainsModule() && last->ContainsModule());
    ASSERT_FALSE(middle->IsLeaf() || middle->IsFeedWaterProject());
    const auto centre = [](const ModuleImageContainer* tile) {
        return tile->GetOrigin() + wxSize(tile->GetImage().GetWidth() / 2, tile->GetImage().GetHeight() / 2);
    };
    struct Case {
        const char* what;
        const ModuleImageContainer* tile; // null: a point of the pane no tile covers
    };
    const Case cases[] = {{"the background", nullptr},
                          {"the tile in front of the chain", diagram.GetRoot()},
                          {"the product place", last->GetProductOut()},
                          {"the concentrate place", last->GetWasteOut()},
                          {"the step in the middle", middle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxPoint inside(1, 1);
        if (c.tile) {
            ASSERT_EQ(c.tile->ContainsModule(), c.tile == middle);
            inside = centre(c.tile);
        }
        ASSERT_EQ(diagram.FindTileAt(inside), c.tile);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(widget->CalcScrolledPosition(inside));
        press.SetEventObject(widget);
        EXPECT_TRUE(widget->GetEventHandler()->ProcessEvent(press)) << "the press is passed on";
    }
    ASSERT_TRUE(Close());
}

// The chain keeps the column the widget gave it when it was made: a wider label, a language
// switch or a pane of another width moves no tile sideways. In German the empty places beside
// and below a membrane step read "Permeat-Aufbereitung", one word on one line, and "Aufbereitung
// des Konzentrats" on two lines; the canvas reaches past them, so what a narrow pane does not
// show is scrolled to.
TEST_F(Scenario, TheChainKeepsItsColumnAndGermanPlaceLabelsAreScrolledTo)
{
    for (const char* module : {"UF", "RO"}) {
        SCOPED_TRACE(module);
        NewProject(module, "Diagram in German");
        ModuleCombineWidget* widget = Panel()->GetCombineWidget();
        ASSERT_NE(widget, nullptr);
        pagetest::Idle();
        const ModuleImageContainer* root = widget->GetDiagram().GetRoot();
        ASSERT_NE(root, nullptr);
        const int column = root->GetOrigin().x;
        SwitchLanguage("de_DE");
        pagetest::Idle();
        const ModuleImageContainer* step = widget->GetDiagram().GetRoot();
        while (step && !step->ContainsModule())
            step = step->GetProductOut();
        ASSERT_NE(step, nullptr);
        std::vector<const ModuleImageContainer*> places{step->GetProductOut()};
        if (step->GetWasteOut())
            places.push_back(step->GetWasteOut());
        ASSERT_NE(places[0], nullptr);
        wxMemoryDC dc;
        dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
        EXPECT_GE(places[0]->GetImage().GetWidth(), dc.GetTextExtent("Permeat-Aufbereitung").x);
        wxWindow* frame = wxGetTopLevelParent(widget);
        ASSERT_NE(frame, nullptr);
        const wxSize frameSize = frame->GetSize();
        for (const int width : {frameSize.x, frameSize.x - 200, frameSize.x + 200}) {
            SCOPED_TRACE("frame width " + std::to_string(width));
            frame->SetSize(width, frameSize.y);
            for (int round = 0; round < 10; ++round) {
                widget->Refresh();
                widget->Update();
                pagetest::Idle(1);
            }
            EXPECT_EQ(widget->GetDiagram().GetRoot()->GetOrigin().x, column);
            EXPECT_EQ(step->GetOrigin().x, column);
            for (const ModuleImageContainer* place : places) {
                EXPECT_FALSE(place->ContainsModule());
                EXPECT_EQ(place->GetOrigin().x, column + (place->IsWasteOut() ? 64 : 0));
                EXPECT_LE(place->GetOrigin().x + place->GetImage().GetWidth(), widget->GetVirtualSize().x)
                    << "the label of the place at layer " << place->GetLayer()
                    << (place->IsWasteOut() ? " (waste)" : "") << " cannot be scrolled to";
            }
        }
        frame->SetSize(frameSize);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot(Panel(), std::string("diagram-german-place-labels-") + module));
        SwitchLanguage("en_GB");
        ASSERT_TRUE(Close());
    }
}

// The component pane paints once and rests: a chain that nearly fills the pane must not bring a
// scroll bar with one paint and take it away with the next, repainting for as long as the window
// is open and slowing every page shown beside it.
TEST_F(Scenario, TheComponentPaneRestsOnceDrawn)
{
    for (const char* module : {"RO", "UF", "VE"}) {
        SCOPED_TRACE(module);
        NewProject(module, "Diagram at rest");
        ModuleCombineWidget* widget = Panel()->GetCombineWidget();
        ASSERT_NE(widget, nullptr);
        int paints = 0;
        const auto counted = [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        widget->Bind(wxEVT_PAINT, counted);
        for (int round = 0; round < 10; ++round) {
            pagetest::Idle(1);
            wxMilliSleep(5);
        }
        const wxSize settled = widget->GetVirtualSize();
        paints = 0;
        for (int round = 0; round < 20; ++round) {
            pagetest::Idle(1);
            wxMilliSleep(5);
        }
        EXPECT_LE(paints, 1) << "the pane keeps repainting itself";
        EXPECT_EQ(widget->GetVirtualSize(), settled);
        // Asked to paint, it paints once and asks for nothing more.
        paints = 0;
        widget->Refresh();
        widget->Update();
        for (int round = 0; round < 20; ++round) {
            pagetest::Idle(1);
            wxMilliSleep(5);
        }
        EXPECT_LE(paints, 2);
        widget->Unbind(wxEVT_PAINT, counted);
        ASSERT_TRUE(Close());
    }
}

// The pane keeps the keys of the last messages, not only their texts: a language switch shows the
// same messages in the new language, and switching back shows them as they first came.
TEST_F(Scenario, TheMessagePaneShowsTheLastMessagesInTheNewLanguage)
{
    NewProject("RO", "Messages");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, wxID_ANY, "RO", "iso", {"Project", "Second message"});
    Panel()->GetEventHandler()->ProcessEvent(event);
    const wxArrayString english = list->GetStrings();
    ASSERT_EQ(english.size(), 2u);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    const wxArrayString german = list->GetStrings();
    SwitchLanguage("en_GB");
    pagetest::Idle();
    ASSERT_EQ(german.size(), 2u);
    EXPECT_NE(german[0], english[0]) << "the first message is shown in German";
    EXPECT_TRUE(german[0].Contains("Projekt")) << german[0];
    EXPECT_EQ(german[1], english[1]) << "an untranslated message keeps its text and place";
    EXPECT_EQ(list->GetStrings(), english) << "back in English the pane shows the messages as they came";
    ASSERT_TRUE(Close());
}

// A scenario as a test leaves it when an assertion stops it: its project open (or none), the
// language switched, and nothing after that.
class StoppedScenario : public pagetest::PageScenario {
public:
    StoppedScenario(std::string language, bool window)
        : PageScenario("vnbase"), m_switchTo(std::move(language)), m_window(window)
    {
    }
    void TestBody() override
    {
        if (m_window)
            NewProject("RO", "Stopped");
        SwitchLanguage(m_switchTo);
    }
    using PageScenario::TearDown;

private:
    std::string m_switchTo;
    bool m_window;
};

// Whatever language a scenario leaves the program in, the next one begins in the language the
// program had before it: the clean-up, not the test's own last step, switches it back.
TEST(ScenarioCleanUp, TheLanguageAScenarioBeganInIsBackAfterItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    const std::string program = VTLocale::GetName();
    ASSERT_FALSE(program.empty());
    const struct {
        const char* what;
        const char* began;
        const char* left;
        bool window;
    } cases[] = {
        {"stopped in German, its window open", "en_GB", "de_DE", true},
        {"stopped in German before it opened a window", "en_GB", "de_DE", false},
        {"began in German, stopped in English", "de_DE", "en_GB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VTLocale::ActivateLocale(c.began);
        {
            StoppedScenario scenario(c.left, c.window);
            scenario.TestBody();
            scenario.TearDown();
        }
        EXPECT_EQ(VTLocale::GetName(), c.began);
    }
    VTLocale::ActivateLocale(program);
}

TEST(ScenarioHelpers, FileNamesAndControlsFollowTheirLabels)
{
    EXPECT_EQ(pagetest::FileNameOf("Water analysis"), "water-analysis");
    EXPECT_EQ(pagetest::FileNameOf("&Post-treatment"), "post-treatment");
    EXPECT_EQ(pagetest::FileNameOf("Cost calculations "), "cost-calculations");

    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "helpers");
    auto* label = new wxStaticText(frame, wxID_ANY, "Recovery:");
    auto* field = new wxTextCtrl(frame, 77, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator,
                                 "recovery");
    auto* choice = new wxChoice(frame, 78);
    choice->Append("one");
    choice->Append("two");
    (void)label;
    int entered = 0;
    wxString chosen;
    field->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent& e) {
        ++entered;
        EXPECT_EQ(e.GetString(), "75");
    });
    choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent& e) { chosen = e.GetString(); });
    EXPECT_EQ(pagetest::FieldAfterLabel(frame, "Recovery:"), field);
    EXPECT_EQ(pagetest::FindByName(frame, "recovery"), field);
    EXPECT_EQ(pagetest::FindById(frame, 78), choice);
    pagetest::TypeAndEnter(field, "75");
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(field->IsModified());
    EXPECT_TRUE(pagetest::Choose(choice, "two"));
    EXPECT_EQ(chosen, "two");
    EXPECT_EQ(pagetest::Shown(choice), "two");
    EXPECT_FALSE(pagetest::Choose(choice, "three"));
    frame->Destroy();
    pagetest::Idle();
}

// A field's unit is the text that closes its own row: not the label of a field further on, not
// the text beyond the choice that gives its unit, not the unit of another value-with-unit cell;
// a row's unit after the last of its figures is the unit of each of them, and a unit written in
// pieces is read whole.
TEST(ScenarioHelpers, AFieldsUnitIsTheTextClosingItsOwnReading)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "units", wxDefaultPosition, wxSize(900, 400));
    auto* panel = new wxPanel(frame);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto text = [&](wxSizer* sizer, const char* label) { sizer->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALL, 3); };
    auto field = [&](wxSizer* sizer, const char* name) {
        sizer->Add(new wxTextCtrl(panel, wxID_ANY, "1", wxDefaultPosition, wxSize(60, -1), 0, wxDefaultValidator, name), 0,
                   wxALL, 3);
    };
    // Two ions on a row, their unit after the second.
    auto* ions = new wxFlexGridSizer(5, 0, 0);
    text(ions, "SO4:");
    field(ions, "so4");
    text(ions, "SiO2:");
    field(ions, "sio2");
    text(ions, "[mg/l]");
    rows->Add(ions);
    // A temperature with the choice of its unit, the density after it.
    auto* liquid = new wxFlexGridSizer(6, 0, 0);
    text(liquid, "Temperature");
    field(liquid, "temp");
    auto* units = new wxChoice(panel, wxID_ANY);
    units->Append("°C");
    liquid->Add(units, 0, wxALL, 3);
    text(liquid, "Density");
    field(liquid, "density");
    text(liquid, "g/cm3");
    rows->Add(liquid);
    // Value-with-unit cells on both sides of a portion whose unit stands in its heading.
    auto* dilution = new wxFlexGridSizer(4, 0, 0);
    text(dilution, "1. Dilution:");
    for (const char* name : {"cation", "portion", "anion"})
    {
        if (std::string(name) == "portion")
        {
            field(dilution, name);
            continue;
        }
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        field(cell, name);
        text(cell, "[%]");
        dilution->Add(cell);
    }
    rows->Add(dilution);
    // The end point's form: the permissible and the requested figure, one unit after both.
    auto* end = new wxFlexGridSizer(5, 0, 0);
    text(end, "Conductivity:");
    field(end, "permissible");
    end->Add(new wxButton(panel, wxID_ANY, "<"), 0, wxALL, 5);
    field(end, "requested");
    text(end, "[uS/cm]");
    rows->Add(end);
    // A unit written in pieces that close up to each other, a note beyond it.
    auto* cost = new wxFlexGridSizer(4, 0, 0);
    text(cost, "Cost");
    field(cost, "cost");
    auto* pieces = new wxBoxSizer(wxHORIZONTAL);
    for (const char* piece : {"[", "EUR", "/", "m3]"})
        pieces->Add(new wxStaticText(panel, wxID_ANY, piece), 0, wxALIGN_CENTER_VERTICAL);
    cost->Add(pieces, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    text(cost, "(rounded)");
    rows->Add(cost);
    panel->SetSizer(rows);
    frame->Show();
    frame->Layout();
    pagetest::Idle();

    struct Case
    {
        const char* name;
        const char* label;
        const char* unit;
    };
    const Case cases[] = {{"so4", "SO4:", ""},
                          {"sio2", "SiO2:", "[mg/l]"},
                          {"temp", "Temperature", ""},
                          {"density", "Density", "g/cm3"},
                          {"cation", "1. Dilution:", "[%]"},
                          {"portion", "", ""},
                          {"anion", "", "[%]"},
                          {"permissible", "Conductivity:", "[uS/cm]"},
                          {"requested", "", "[uS/cm]"},
                          {"cost", "Cost", "[EUR/m3]"}};
    const std::vector<pagetest::ShownFigure> shown = pagetest::ShownFigures(panel);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto at = std::find_if(shown.begin(), shown.end(), [&](const pagetest::ShownFigure& f) { return f.name == c.name; });
        ASSERT_NE(at, shown.end());
        EXPECT_EQ(at->unit.utf8_string(), c.unit);
        if (*c.label)
            EXPECT_EQ(at->label.utf8_string(), c.label);
    }
    frame->Destroy();
    pagetest::Idle();
}

} // namespace

// A calculated water's sampling date that moved from yesterday to today (a page shown just after
// midnight recalculating it) is no change of the stored project; any other moved date is one, also
// the same move of a date the user entered for a feed.
TEST(StoredDifferences, OnlyACalculationDateThatCrossedMidnightCountsAsUnchanged)
{
    const wxDateTime today = wxDateTime::Today();
    const auto entry = [](const char* name, const wxDateTime& date) {
        return wxString::Format("<detail class=\"liquid\" name=\"%s\" type=\"date\" unit=\"\" value=\"%s\"/", name,
                                date.FormatISODate());
    };
    const wxDateTime yesterday = today - wxDateSpan::Day();
    const wxDateTime before = today - wxDateSpan::Days(2);
    const wxString product = wxString::Format("<liquid id=\"%ld\"", post_treatment::kProductLiquid);
    const wxString feed = "<liquid id=\"0\"";
    struct Case {
        wxString liquid, before, after;
        bool same;
    };
    const Case cases[] = {
        {product, entry("sampling.date", yesterday), entry("sampling.date", today), true},
        {product, entry("sampling.date", before), entry("sampling.date", today), false},
        {product, entry("sampling.date", today), entry("sampling.date", yesterday), false},
        {product, entry("sampling.date", yesterday), entry("sampling.date", today + wxDateSpan::Day()), false},
        {product, entry("other.date", yesterday), entry("other.date", today), false},
        {feed, entry("sampling.date", yesterday), entry("sampling.date", today), false},
        {wxString(), entry("sampling.date", yesterday), entry("sampling.date", today), false},
    };
    for (const Case& c : cases) {
        std::vector<wxString> a{c.before}, b{c.after};
        if (!c.liquid.empty()) {
            a = {c.liquid, "<details", c.before, "</details", "</liquid"};
            b = {c.liquid, "<details", c.after, "</details", "</liquid"};
        }
        EXPECT_EQ(pagetest::StoredDifferences(a, b).empty(), c.same) << c.liquid << ": " << c.before << " -> " << c.after;
    }
    // The product's element closed, a feed's date after it is the user's again.
    const wxString moved = entry("sampling.date", yesterday), now = entry("sampling.date", today);
    EXPECT_FALSE(pagetest::StoredDifferences({product, "</liquid", feed, moved, "</liquid"},
                                             {product, "</liquid", feed, now, "</liquid"})
                     .empty());
}
