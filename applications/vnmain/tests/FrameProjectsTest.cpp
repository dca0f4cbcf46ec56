// Project windows made and worked on from the main window: a new project's components, a remark
// saved on close, projects imported, components dragged and dropped on the diagram, concentrate
// steps named in the language of their making, and a navigation that never loses its page.

#include "FrameTestSupport.h"

using namespace frametest;
using namespace frames;

// A new user's first steps: New, then a double click on "Add component" and a module chosen in
// the dialog. Each installed module's own project arrives, whichever way the choice is confirmed.
TEST_F(Frame, NewProjectGetsAComponentOfEachInstalledModule)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<wxString> installed;
    for (const auto& m : MasterDatabase::GetModules(true))
        if (ProjectFactory::IsInstalled(wxString::FromUTF8(m.mtype)))
            installed.push_back(wxString::FromUTF8(m.mtype));
    ASSERT_GE(installed.size(), 2u);
    const Confirm ways[] = {Confirm::OkButton, Confirm::DoubleClickThenOk};
    for (std::size_t k = 0; k < installed.size(); ++k) {
        SCOPED_TRACE(installed[k].utf8_string());
        m_messages.clear();
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        Pump();
        ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
        ModuleCombineWidget* widget = panel->GetCombineWidget();
        ModuleChooser chooser;
        chooser.type = installed[k];
        chooser.confirm = ways[k % 2];
        if (k == 0)
            chooser.shotName = "choose-type-dialog";
        ui::SetModalDialogHandler(std::ref(chooser));
        DoubleClickTile(widget, widget->GetDiagram().GetRoot());
        Pump();
        ui::SetModalDialogHandler({});
        // Every installed module is offered, with its own type behind its label.
        for (const wxString& type : installed)
            EXPECT_NE(std::find(chooser.offered.begin(), chooser.offered.end(), type), chooser.offered.end()) << type;
        EXPECT_GE(chooser.size.x, 300) << "the dialog shows the modules without sideways scrolling";
        EXPECT_TRUE(m_messages.empty()) << LastMessage();
        ASSERT_FALSE(panel->GetMetaProject().IsEmpty());
        EXPECT_EQ(wxString::FromUTF8(panel->GetMetaProject().GetProject({})->GetModuleType()), installed[k]);
        EXPECT_TRUE(panel->IsProjectChanged());
        MetaProjectTreeCtrl* tree = panel->GetTree();
        EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);
        if (k == 0) {
            // Only modules that are installed and may follow can be dragged from the palette.
            for (DroppableModuleImage* image : panel->GetPaletteImages())
                if (!ProjectFactory::IsInstalled(image->GetModuleName())) {
                    EXPECT_FALSE(image->IsActive()) << image->GetModuleName();
                }
        }
        m_answer = wxNO;
        window->Close();
        Pump();
    }
    EXPECT_TRUE(frame->GetProjectWindows().empty());
}

// A type whose project cannot be made leaves neither a project nor a tile behind.
TEST_F(Frame, FailedComponentLeavesNoTile)
{
    // The catalogue lists a selectable module whose library this installation lacks. It is one
    // no test loads: a library loaded once stays loaded for the whole process, also where an
    // earlier test's installation had it, and a module removed from a later copy of the
    // installation would still be made.
    MasterSql("INSERT INTO modules (mtype, mfile, selectable, description) VALUES "
              "('XP', 'libvnmod_xp', 'Y', 'Extra process');"
              "INSERT INTO modulenames (mtype, shorthandle, description) VALUES ('XP', 'XP', 'Extra process');");
    ASSERT_FALSE(fs::exists(m_program / "libvnmod_xp.so"));
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ModuleCombineWidget* widget = panel->GetCombineWidget();
    const ModuleImageContainer missing(wxPoint(0, 0), wxSize(32, 32), "XP", "Extra process", 0, false);
    widget->AddProductModule(&missing, 0);
    Pump();
    EXPECT_TRUE(AnyMessageContains("Create Module")) << LastMessage();
    EXPECT_TRUE(panel->GetMetaProject().IsEmpty());
    ModuleImageContainer* root = widget->GetDiagram().GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ContainsModule());
    EXPECT_TRUE(root->GetProductOut() == nullptr || !root->GetProductOut()->ContainsModule());
    m_answer = wxNO;
    window->Close();
    Pump();
}

// Whatever is typed counts: a remark marks the project changed, Close asks, and Yes stores the
// remark even while the cursor is still in the field.
TEST_F(Frame, EditedRemarkPromptsOnCloseAndIsSaved)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    const int id = frame->CreateNewProject("RO");
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    Pump();
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ASSERT_FALSE(panel->IsProjectChanged());
    ProjectInformationPanel* info = panel->GetInfoPage();
    Type(info->GetField(10001), "P-100");
    Type(info->GetField(10005), "Feed from the river intake, check silica in summer.");
    Pump();
    EXPECT_TRUE(panel->IsProjectChanged());
    EXPECT_TRUE(window->GetTitle().EndsWith("*")) << window->GetTitle();
    window->SetSize(1100, 750);
    Pump();
    EXPECT_TRUE(Shot(window, "project-window"));

    // No, then Cancel, keep the edit unsaved; the question comes each time.
    m_messages.clear();
    m_answer = wxCANCEL;
    window->Close();
    Pump();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].StartsWith("Close project: ")) << m_messages[0];
    // Still typing in the remarks when Yes is answered.
    Type(info->GetField(10005), " Two lines.");
    m_answer = wxYES;
    window->Close();
    Pump();
    EXPECT_TRUE(frame->GetProjectWindows().empty()) << LastMessage();
    MetaProject saved = frame->MakeMetaProject();
    ASSERT_TRUE(saved.LoadFromDatabase(id));
    EXPECT_EQ(saved.GetText("project/prj.comment"),
              "Feed from the river intake, check silica in summer. Two lines.");
    EXPECT_EQ(saved.GetProjectNo(), "P-100");
}

namespace {
// Presses a button of a dialog as a click does.
void Press(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Rewrites an exchange file with the document of one entry replaced (and its checksum made to
// match, so that only the document itself is damaged).
void DamageEntry(const std::string& path, const wxString& entryName, const std::string& document)
{
    std::vector<std::pair<wxString, std::string>> entries;
    {
        wxFFileInputStream file(path, "rb");
        wxZipInputStream zip(file);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            std::string bytes;
            char buffer[4096];
            while (!zip.Eof()) {
                zip.Read(buffer, sizeof buffer);
                bytes.append(buffer, zip.LastRead());
                if (zip.LastRead() == 0)
                    break;
            }
            entries.emplace_back(entry->GetName(), bytes);
        }
    }
    const wxString number = entryName.AfterFirst('t').BeforeFirst('.'); // "project2.dat" -> "2"
    for (auto& [name, bytes] : entries) {
        if (name == entryName)
            bytes = document;
        if (name == "checksum" + number + ".dat") {
            wxMemoryInputStream in(document.data(), document.size());
            bytes = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
        }
    }
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries) {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
}

std::set<wxString> StoredNumbers(ZuvuvuzMainFrame* frame)
{
    frame->RefreshProjectList();
    std::set<wxString> numbers;
    for (int r = 0; r < frame->GetProjectList()->GetRowCount(); ++r)
        numbers.insert(frame->GetProjectList()->GetProjectDescription(r).projectNo + "|" +
                       frame->GetProjectList()->GetProjectDescription(r).title);
    return numbers;
}
} // namespace

// Import through the dialog: a damaged project of a file is logged and the good ones are stored;
// a run aborted at a conflict keeps what it stored before; a duplicate gets its own title.
TEST_F(Frame, ImportStoresChosenProjectsAndAnAbortKeepsThoseBefore)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    for (const char* number : {"P-1", "P-2", "P-3"}) {
        MetaProject project = frame->MakeMetaProject();
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", wxString("Plant ") + number);
        ASSERT_TRUE(project.Save(1, false));
    }
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 3);
    wxArrayLong rows;
    for (int r = 0; r < 3; ++r)
        rows.Add(r);
    const std::string file = (m_root / "three.vxf").string();
    wxString failed;
    ASSERT_TRUE(frame->SaveProjectsToFile(rows, file, failed)) << failed;
    // Which entry holds P-2 depends on the list's order: find and damage that one.
    wxString damaged;
    {
        wxFFileInputStream in(file, "rb");
        wxZipInputStream zip(in);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            std::string bytes(static_cast<std::size_t>(entry->GetSize()), '\0');
            zip.Read(bytes.data(), bytes.size());
            if (entry->GetName().StartsWith("project") && bytes.find("P-2") != std::string::npos)
                damaged = entry->GetName();
        }
    }
    ASSERT_FALSE(damaged.empty());
    DamageEntry(file, damaged, "<?xml version=\"1.0\"?><zuvuvuz2><nothing/></zuvuvuz2>");
    for (int r = 0; r < 3; ++r)
        ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(r).pid);
    ASSERT_TRUE(StoredNumbers(frame).empty());

    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long style) {
        EXPECT_TRUE(style & wxFD_MULTIPLE);
        return wxString(file);
    });
    int conflictAnswer = wxID_ABORT;
    int questions = 0;
    wxString log;
    std::vector<wxString> listed;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        if (dynamic_cast<ImportMessage*>(&dialog)) {
            ++questions;
            Press(&dialog, conflictAnswer);
            return dialog.GetReturnCode();
        }
        auto* import = dynamic_cast<ImportProjectsDialogFile*>(&dialog);
        if (!import)
            return int(wxID_CANCEL);
        Press(import, 18001);       // "...": the file
        // The field only shows the files chosen: nothing typed there is read.
        EXPECT_FALSE(import->GetFileField()->IsEditable());
        EXPECT_EQ(import->GetFileField()->GetValue(), wxString(file));
        listed.clear();
        for (unsigned i = 0; i < import->GetProjectList()->GetCount(); ++i)
            listed.push_back(import->GetProjectList()->GetString(i));
        Press(import, wxID_YESTOALL); // "Select all"
        Press(import, wxID_OK);       // "Start import"
        log = import->GetLog()->GetValue();
        Press(import, wxID_CANCEL);
        return dialog.GetReturnCode();
    });
    wxCommandEvent command(wxEVT_MENU, 10010);
    frame->GetEventHandler()->ProcessEvent(command);
    // The damaged project is named, the two good ones are listed and stored.
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_TRUE(log.Contains("Import of project not possible")) << log;
    EXPECT_TRUE(AnyMessageContains(damaged)) << LastMessage();
    EXPECT_EQ(StoredNumbers(frame), (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3"})) << log;
    EXPECT_EQ(questions, 0);

    // The list shows the titles the exporter wrote into the entries' comments.
    ASSERT_EQ(listed.size(), 2u);
    const bool p1First = listed[0].StartsWith("P-1 / ");
    EXPECT_TRUE(listed[p1First ? 1 : 0].StartsWith("P-3 / ")) << listed[0] << " | " << listed[1];

    // P-1 goes again; importing both now meets P-3 first or second: the abort at the conflict
    // keeps P-1 when it was stored before it.
    for (int r = 0; r < frame->GetProjectList()->GetRowCount(); ++r)
        if (frame->GetProjectList()->GetProjectDescription(r).projectNo == "P-1")
            ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(r).pid);
    m_messages.clear();
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(log.Contains("Import of projects aborted")) << log;
    EXPECT_EQ(StoredNumbers(frame), p1First ? (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3"})
                                            : (std::set<wxString>{"P-3|Plant P-3"}))
        << log;

    // Duplicate: every project met again is stored as a copy with its own title.
    conflictAnswer = ImportMessage::kDuplicate;
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(questions, p1First ? 3 : 2);
    EXPECT_EQ(StoredNumbers(frame),
              p1First ? (std::set<wxString>{"P-1|Plant P-1", "P-1|Plant P-1 (Copy)", "P-3|Plant P-3",
                                            "P-3|Plant P-3 (Copy)"})
                      : (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3", "P-3|Plant P-3 (Copy)"}))
        << log;
}

namespace {
// A drop on the diagram as the drop target hands it on: the carried module at the point.
wxDragResult DropOn(ModuleCombineWidget* widget, ModuleImageContainer* place, const ModuleTileDataObject& data)
{
    const wxPoint inside = place->GetOrigin() + wxSize(place->GetImage().GetWidth() / 2, place->GetImage().GetHeight() / 2);
    const wxPoint at = widget->CalcScrolledPosition(inside);
    return widget->DropTile(at.x, at.y, data);
}

double FeedTemperature(Project* project)
{
    LiquidData* feed = project ? project->GetProjectData()->GetLiquid(1) : nullptr;
    const DetailData* temp = feed ? feed->GetDetails().GetDetail("liquid/temp") : nullptr;
    return temp ? temp->GetDoubleValue() : -1.0;
}
} // namespace

// Components dragged from the palette arrive as a double click would add them; a step dragged
// in front of the chain becomes the first one, takes the feed water with it, and the walk
// order of the project follows.
TEST_F(Frame, DraggedComponentsChangeWalkOrderAndWaterHandover)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ModuleCombineWidget* widget = panel->GetCombineWidget();
    auto palette = [&](const wxString& type) -> DroppableModuleImage* {
        for (DroppableModuleImage* image : panel->GetPaletteImages())
            if (image->GetModuleName() == type)
                return image;
        return nullptr;
    };
    DroppableModuleImage* ro = palette("RO");
    ASSERT_NE(ro, nullptr);
    ModuleTileDataObject data;
    ro->FillDragData(data);
    // Onto "Add component": the first step.
    EXPECT_EQ(DropOn(widget, widget->GetDiagram().GetRoot(), data), wxDragCopy);
    Pump();
    MetaProject& project = panel->GetMetaProject();
    ASSERT_EQ(project.GetRoutes().size(), 1u) << LastMessage();
    // Onto its "Product treatment" place: the second step, titled as a double click titles it.
    ModuleImageContainer* first = widget->GetDiagram().FindTile(false, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetProductOut(), nullptr);
    EXPECT_EQ(DropOn(widget, first->GetProductOut(), data), wxDragCopy);
    Pump();
    ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}}));
    auto title = [&](const std::vector<int>& route) {
        return project.GetProject(route)->FindDetail("project/prj.title", -1, -1, -1, -1)->GetValueAsString();
    };
    EXPECT_EQ(title({0}), "Reverse osmosis");
    // A module dropped on a step that is there already places nothing.
    EXPECT_EQ(DropOn(widget, first, data), wxDragNone);
    // The steps told apart by their titles; the first one's feed water is 31 degrees.
    project.GetProject({})->FindDetail("project/prj.title", -1, -1, -1, -1)->SetValue(wxString("Line A"));
    project.GetProject({0})->FindDetail("project/prj.title", -1, -1, -1, -1)->SetValue(wxString("Line B"));
    LiquidData* feed = project.GetProject({})->GetProjectData()->GetLiquid(1);
    ASSERT_NE(feed, nullptr);
    feed->GetDetails().GetDetail("liquid/temp")->SetValue(31.0);
    const double handed = FeedTemperature(project.GetProject({}));
    ASSERT_NE(handed, FeedTemperature(project.GetProject({0})));

    // The second step is dragged onto "Feed treatment" in front of the chain.
    ModuleImageContainer* second = widget->GetDiagram().FindTile(false, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->ContainsModule());
    ModuleTileDataObject moving;
    moving.SetTile(*second);
    const wxDragResult result = DropOn(widget, widget->GetDiagram().GetRoot(), moving);
    EXPECT_EQ(result, wxDragMove);
    widget->CompleteTileDrag(second, result); // the drag source's end of the move
    Pump();
    EXPECT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}}));
    EXPECT_EQ(title({}), "Line B");
    EXPECT_EQ(title({0}), "Line A");
    EXPECT_DOUBLE_EQ(FeedTemperature(project.GetProject({})), handed) << "the feed water moves with the first step";
    MetaProjectTreeCtrl* tree = panel->GetTree();
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    EXPECT_EQ(tree->GetItemText(tree->GetModuleItem(0)), "Line B");
    // The diagram shows the new order and a fresh place below the last step.
    EXPECT_TRUE(widget->GetDiagram().FindTile(false, 0)->ContainsModule());
    EXPECT_TRUE(widget->GetDiagram().FindTile(false, 1)->ContainsModule());
    EXPECT_TRUE(panel->IsProjectChanged());
    window->SetSize(1100, 750);
    Pump();
    EXPECT_TRUE(Shot(window, "project-window-two-steps"));
    m_answer = wxNO;
    window->Close();
    Pump();
}

namespace {
// The project window's diagram and tree as a test drives them: modules dropped from the palette
// on a place, a tile dragged to another place.
struct Diagram {
    ZuvuvuzMetaProjectPanel* panel;
    ModuleCombineWidget* widget;
    explicit Diagram(ProjectFrame* window) : panel(window->GetPanel()), widget(panel->GetCombineWidget()) {}
    void Place(ModuleImageContainer* at, const wxString& type) const
    {
        for (DroppableModuleImage* image : panel->GetPaletteImages())
            if (image->GetModuleName() == type) {
                ModuleTileDataObject data;
                image->FillDragData(data);
                EXPECT_EQ(DropOn(widget, at, data), wxDragCopy) << type;
                FrameTestAccess::Pump();
            }
    }
    ModuleImageContainer* Step(int n) const { return widget->GetDiagram().FindTile(false, n); }
    // The feed step with a second step after it and a waste-water step on the first.
    void PlaceTwoStepsAndAWasteWaterStep() const
    {
        Place(widget->GetDiagram().GetRoot(), "RO");
        Place(Step(0)->GetProductOut(), "RO");
        Place(Step(0)->GetWasteOut(), "CP");
    }
    void Move(ModuleImageContainer* tile, ModuleImageContainer* to) const
    {
        ModuleTileDataObject moving;
        moving.SetTile(*tile);
        const wxDragResult result = DropOn(widget, to, moving);
        ASSERT_EQ(result, wxDragMove);
        widget->CompleteTileDrag(tile, result);
        FrameTestAccess::Pump();
    }
};

void ChooseInterfaceLanguage(ZuvuvuzMainFrame* frame, const char* code)
{
    ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, code); });
    Menu(frame, wxID_PREFERENCES);
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
    FrameTestAccess::Pump();
}
} // namespace

// A waste-water step moved to another step's concentrate place is named in the tree by its title
// as a reopened project names it: the default title already carries the concentrate prefix, so
// the prefix is never doubled, and a title of the user's own gets none added.
TEST_F(Frame, AMovedConcentrateStepIsNamedAsTheReopenedProjectNamesIt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* language;
        const char* ownTitle; // empty: the default title
        const char* shown;
    };
    for (const Case& c : {Case{"en_GB", "", "Concentrate out: Condensate polishing"},
                          Case{"de_DE", "", "Konzentrat: Kondensatreinigung"}, Case{"en_GB", "Line W", "Line W"}}) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.ownTitle + "'");
        ChooseInterfaceLanguage(frame, c.language);
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        const Diagram diagram(window);
        diagram.PlaceTwoStepsAndAWasteWaterStep();
        MetaProject& project = diagram.panel->GetMetaProject();
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}})) << LastMessage();
        DetailData* title = project.GetProject({1})->FindDetail("project/prj.title", -1, -1, -1, -1);
        ASSERT_NE(title, nullptr);
        if (*c.ownTitle)
            title->SetValue(wxString(c.ownTitle));

        diagram.Move(diagram.widget->GetDiagram().FindTile(true, 0), diagram.Step(1)->GetWasteOut());
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {0, 1}}));
        MetaProjectTreeCtrl* tree = diagram.panel->GetTree();
        const wxString moved = tree->GetTitle(tree->GetLastItemOfModule(1));
        EXPECT_EQ(moved, c.shown);

        project.SetText("project/prj.no", "M-1");
        ASSERT_TRUE(project.Save(frame->GetActiveFolder(), false));
        m_answer = wxNO;
        window->Close();
        Pump();
        frame->RefreshProjectList();
        ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 1);
        frame->GetProjectList()->Select(0);
        Menu(frame, 10005);
        Pump();
        ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
        auto* reopened = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
        ASSERT_NE(reopened, nullptr);
        MetaProjectTreeCtrl* reopenedTree = reopened->GetPanel()->GetTree();
        EXPECT_EQ(reopenedTree->GetTitle(reopenedTree->GetLastItemOfModule(1)), moved);
        m_answer = wxNO;
        reopened->Close();
        Pump();
        ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(0).pid);
        frame->RefreshProjectList();
    }
}

// A waste-water step's default title is stored in one language, the interface's when the step is
// made: its concentrate prefix follows a language switch as its module's name does.
TEST_F(Frame, ADefaultConcentrateTitleIsStoredInTheLanguageOfItsMaking)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* language;
        const char* stored;
    };
    for (const Case& c : {Case{"en_GB", "Concentrate out: Condensate polishing"},
                          Case{"de_DE", "Konzentrat: Kondensatreinigung"},
                          Case{"en_GB", "Concentrate out: Condensate polishing"}}) {
        SCOPED_TRACE(c.language);
        ChooseInterfaceLanguage(frame, c.language);
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        const Diagram diagram(window);
        diagram.PlaceTwoStepsAndAWasteWaterStep();
        MetaProject& project = diagram.panel->GetMetaProject();
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}})) << LastMessage();
        const DetailData* title = project.GetProject({1})->FindDetail("project/prj.title", -1, -1, -1, -1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetValueAsString().utf8_string(), c.stored);
        m_answer = wxNO;
        window->Close();
        Pump();
    }
}

// After a language switch the concentrate step beside a step's last page is still passed over:
// a step appended after a step whose pages are done starts reachable.
TEST_F(Frame, AStepAddedAfterALanguageSwitchFollowsTheDonePagesBeforeIt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    const Diagram diagram(window);
    diagram.Place(diagram.widget->GetDiagram().GetRoot(), "RO");
    diagram.Place(diagram.Step(0)->GetWasteOut(), "CP");
    MetaProjectTreeCtrl* tree = diagram.panel->GetTree();
    const wxTreeItemId first = tree->GetModuleItem(0);
    ASSERT_TRUE(first.IsOk());
    ASSERT_TRUE(tree->GetComponentData(tree->GetLastChild(first))) << "the concentrate step";
    // The first step's pages all done, its concentrate step not.
    tree->EnablePages(first, static_cast<int>(tree->GetChildrenCount(first, false)) - 1);
    ASSERT_TRUE(tree->IsLastPageDone(first));

    ChooseInterfaceLanguage(MainFrame(), "de_DE");
    EXPECT_TRUE(tree->IsLastPageDone(first));
    diagram.Place(diagram.Step(0)->GetProductOut(), "RO");
    const wxTreeItemId second = tree->GetModuleItem(1);
    ASSERT_TRUE(second.IsOk());
    EXPECT_TRUE(tree->GetComponentData(second)->m_flag);
    ChooseInterfaceLanguage(MainFrame(), "en_GB");
    m_answer = wxNO;
    window->Close();
    Pump();
}

// A page that cannot be made never leaves the window without a page: the information page
// comes back, the tree returns to its root, and every page can still be chosen.
TEST_F(Frame, NavigationNeverLosesItsCurrentPage)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    const int id = frame->CreateNewProject("RO");
    {
        MetaProject stored = frame->MakeMetaProject();
        ASSERT_TRUE(stored.LoadFromDatabase(id));
        stored.SetText("project/prj.no", "N-1");
        stored.SetIsChanged(true);
        ASSERT_TRUE(stored.Save(frame->GetActiveFolder(), false));
    }
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    Pump();
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    MetaProjectTreeCtrl* tree = panel->GetTree();
    const wxTreeItemId component = tree->GetModuleItem(0);
    ASSERT_TRUE(component.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId page = tree->GetFirstChild(component, cookie);
    ASSERT_TRUE(page.IsOk());
    // A page name no factory knows: nothing can be made for it.
    tree->GetPageData(page)->m_value = "No such page";
    m_answer = wxNO; // the first-visit question
    tree->SelectItem(page); // the tree sends its selection event
    Pump();
    EXPECT_EQ(panel->GetCurrentPage(), static_cast<VtPanel*>(panel->GetInfoPage()));
    EXPECT_TRUE(panel->GetInfoPage()->IsShown());
    EXPECT_EQ(panel->GetCurrentItem(), tree->GetRootItem());
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    // Next page goes on from there as from the information page.
    EXPECT_EQ(panel->GetNextPageItem(), page);
    wxCommandEvent next(wxEVT_MENU, 5106);
    window->GetProjectToolBar()->GetEventHandler()->ProcessEvent(next);
    Pump();
    EXPECT_NE(panel->GetCurrentPage(), nullptr);
    m_answer = wxNO;
    window->Close();
    Pump();
}
