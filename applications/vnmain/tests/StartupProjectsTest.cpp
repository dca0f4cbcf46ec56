// Projects in a started program: the sample projects' import dialog, exports imported back, a copy
// saved unchanged, projects and folders made through commands and a combined project with
// successors surviving a restart, storage and exchange, and a project window editing a stored one.
#include "StartupFixture.h"

namespace fs = std::filesystem;

using startup_test::Startup;

// "Restore sample projects" shows the stream import dialog as the command makes it: the main
// window its parent, its own id, title and size, and a frame that the tab key walks.
TEST_F(Startup, SampleProjectsImportDialogIsMadeAsTheCommandNamesIt)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    bool shown = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        shown = dynamic_cast<ImportProjectsDialogStream*>(&dialog) != nullptr;
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialog.GetId(), 18000);
        EXPECT_EQ(dialog.GetTitle(), "Import projects");
        EXPECT_EQ(dialog.GetParent(), frame);
        const long style = dialog.GetWindowStyleFlag();
        for (const long bit : {long(wxCAPTION), long(wxSYSTEM_MENU), long(wxCLOSE_BOX), long(wxRESIZE_BORDER),
                               long(wxTAB_TRAVERSAL)})
            EXPECT_EQ(style & bit, bit) << bit;
        return int(wxID_CANCEL);
    });
    wxCommandEvent command(wxEVT_MENU, 10024);
    frame->GetEventHandler()->ProcessEvent(command);
    ui::SetModalDialogHandler({});
    EXPECT_TRUE(shown);
}

TEST_F(Startup, ExportedProjectsImportBackIntoAFolder)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "X-7");
    project.SetText("project/prj.title", "Round trip");
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    const wxString file = (m_root / "out.vxf").string();
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return file;
    });
    wxCommandEvent exportCmd(wxEVT_MENU, 10011);
    frame->GetEventHandler()->ProcessEvent(exportCmd);
    ASSERT_TRUE(fs::exists(file.ToStdString()));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("successfully exported")) << m_messages.back();

    const auto result = exchange::ImportFile(file, 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(result.imported, 1);
    EXPECT_TRUE(result.errors.empty());
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    // Same number and title: the imported copy gets a unique title.
    bool copy = false;
    for (int r = 0; r < 2; ++r)
        copy |= frame->GetProjectList()->GetProjectDescription(r).title == "Round trip (Copy)";
    EXPECT_TRUE(copy);

    // A changed byte fails the checksum and stores nothing.
    std::string bytes;
    {
        std::ifstream in(file.ToStdString(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const fs::path broken = m_root / "broken.vxf";
    std::ofstream(broken, std::ios::binary) << "not a zip" << bytes.substr(0, 10);
    const auto bad = exchange::ImportFile(broken.string(), 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(bad.imported, 0);
    EXPECT_FALSE(bad.errors.empty());
}

// Copy opens the selected project as a new one not stored yet: the window shows it changed,
// Save stores it (unchanged as it is) as a project of its own, found in the list beside the
// original; closing afterwards asks nothing.
TEST_F(Startup, ACopySavedUnchangedIsANewProjectFoundInTheList)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "C-1");
    project.SetText("project/prj.title", "Original plant");
    project.GetProjectData()->SetState("E");
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 1);
    frame->GetProjectList()->Select(0);

    wxCommandEvent copy(wxEVT_MENU, 10006);
    frame->GetEventHandler()->ProcessEvent(copy);
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetPanel()->IsProjectChanged()) << "a copy is not stored yet";
    EXPECT_TRUE(window->GetTitle().EndsWith("*")) << window->GetTitle();
    ASSERT_TRUE(window->GetPanel()->SaveMetaProject(1));
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(window->GetPanel()->IsProjectChanged());
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    std::set<int> ids;
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(frame->GetProjectList()->GetProjectDescription(r).title, "Original plant");
        ids.insert(frame->GetProjectList()->GetProjectDescription(r).pid);
    }
    EXPECT_EQ(ids.size(), 2u) << "the copy is a project of its own";

    m_messages.clear();
    window->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(Startup, ProjectsAndFoldersMadeThroughCommandsSurviveARestart)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    // A folder through the folder button, then made active through the tree's notification.
    frame->GetFolderNameField()->ChangeValue("Line 1");
    wxCommandEvent add(wxEVT_BUTTON, 10034);
    frame->GetEventHandler()->ProcessEvent(add);
    const wxTreeItemId folderItem = frame->GetFolderTree()->FindFolderItem(2);
    ASSERT_TRUE(folderItem.IsOk());
    wxCommandEvent changed(wxEVT_BUTTON, 10039);
    changed.SetInt(2);
    frame->GetEventHandler()->ProcessEvent(changed);
    ASSERT_EQ(frame->GetActiveFolder(), 2);

    // New opens an empty project window; the stored projects here are made directly.
    wxCommandEvent create(wxEVT_MENU, 10002);
    frame->GetEventHandler()->ProcessEvent(create);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    EXPECT_EQ(frame->GetProjectWindows()[0]->GetLabel(), "New project (1)");
    m_answer = wxNO;
    frame->GetProjectWindows()[0]->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    frame->CreateNewProject("RO");
    frame->CreateNewProject("RO");
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2) << (m_messages.empty() ? wxString() : m_messages.back());
    std::set<wxString> titles;
    for (int r = 0; r < 2; ++r)
        titles.insert(frame->GetProjectList()->GetProjectDescription(r).title);
    EXPECT_EQ(titles, (std::set<wxString>{"New project (2)", "New project (3)"}));
    const int id = frame->GetProjectList()->GetProjectDescription(0).pid;
    // The module project is stored whole, with the data groups of its module.
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(id), std::vector<wxString>{"RO"});
    {
        MetaProject stored = frame->MakeMetaProject();
        ASSERT_TRUE(stored.LoadFromDatabase(id));
        ASSERT_FALSE(stored.IsEmpty());
        wxXmlNode holder(wxXML_ELEMENT_NODE, "holder");
        stored.GetProject({})->GetProjectData()->Save(&holder);
        bool passes = false;
        for (wxXmlNode* c = holder.GetChildren()->GetChildren(); c; c = c->GetNext())
            passes |= c->GetName() == "passes";
        EXPECT_TRUE(passes);
    }
    Stop();

    ASSERT_TRUE(Start());
    frame = m_app->GetMainFrame();
    EXPECT_EQ(frame->GetActiveFolder(), 2); // the last active folder comes back
    ASSERT_TRUE(frame->GetFolderTree()->FindFolderItem(2).IsOk());
    EXPECT_EQ(frame->GetFolderTree()->GetItemText(frame->GetFolderTree()->FindFolderItem(2)), "Line 1");
    // It stands selected, its projects are listed and its path is shown above them.
    EXPECT_EQ(frame->GetFolderTree()->GetSelection(), frame->GetFolderTree()->FindFolderItem(2));
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    EXPECT_EQ(frame->GetPathField()->GetValue(), "Line 1");
    // The next new project does not take a stored title.
    frame->CreateNewProject("RO");
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 3);

    // The new project is the selected one.
    const std::vector<int> selected = frame->GetProjectList()->GetSelectedProjectRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(frame->GetProjectList()->GetProjectDescription(selected[0]).title, "New project (2)");

    // Deleting a project through the menu removes its header row; its stored document stays.
    frame->GetProjectList()->Select(selected[0], false);
    frame->GetProjectList()->Select(0);
    const int deleted = frame->GetProjectList()->GetProjectDescription(0).pid;
    int asked = 0;
    ui::SetCheckedQuestionHandler([&asked](const wxString&, const wxString&, const wxString&, wxWindow*) {
        ++asked;
        return ui::CheckedAnswer{wxID_YES, false};
    });
    wxCommandEvent remove(wxEVT_MENU, 10008);
    frame->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(asked, 1) << "a delete asks first";
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(deleted));
    std::uint32_t size = 0;
    ProjectDatabase::GetMetaProjectData(deleted, size);
    EXPECT_GT(size, 1u);
}

TEST_F(Startup, CombinedProjectWithSuccessorsSurvivesStorageAndExchange)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    const int master = MasterDatabase::GetMasterVersion();
    auto ro = [&] {
        return ProjectFactory::AllocateProject("RO", ProjectFactory::GetModuleVersion("RO"), master, master, 0, false,
                                               frame->GetLogger());
    };
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "C-1");
    project.SetText("project/prj.title", "Two passes");
    project.InsertProductWaterProject(ro());
    project.InsertProductWaterProject(ro());
    project.InsertWasteWaterProject(ro(), 0);
    ASSERT_TRUE(project.Save(1, false));
    const std::vector<std::vector<int>> routes{{}, {0}, {1}};
    EXPECT_EQ(project.GetRoutes(), routes);
    std::vector<int> ids;
    for (const auto& r : routes)
        ids.push_back(project.GetProject(r)->GetProjectId());
    EXPECT_GT(ids[0], 0);
    EXPECT_EQ(ids[1], ids[0] + 1); // walk order: first step, its product water, then its waste water
    EXPECT_EQ(ids[2], ids[0] + 2);
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(project.GetPid()), (std::vector<wxString>{"RO", "RO", "RO"}));

    MetaProject stored = frame->MakeMetaProject();
    ASSERT_TRUE(stored.LoadFromDatabase(project.GetPid()));
    EXPECT_EQ(stored.GetRoutes(), routes);
    for (std::size_t i = 0; i < routes.size(); ++i)
        EXPECT_EQ(stored.GetProject(routes[i])->GetProjectId(), ids[i]);
    EXPECT_EQ(stored.GetProjectTitle(), "Two passes");
    EXPECT_EQ(stored.GetUuid(), project.GetUuid());
    // A second save keeps every id.
    stored.SetIsChanged(true);
    ASSERT_TRUE(stored.Save(1, false));
    EXPECT_EQ(stored.GetPid(), project.GetPid());
    EXPECT_EQ(stored.GetProject({1})->GetProjectId(), ids[2]);
    // Another combined project with the same number and title is refused.
    MetaProject twin = frame->MakeMetaProject();
    twin.SetText("project/prj.no", "C-1");
    twin.SetText("project/prj.title", "Two passes");
    {
        wxLogNull quiet;
        EXPECT_FALSE(twin.Save(1, false));
    }

    const wxString file = (m_root / "combined.vxf").string();
    ASSERT_TRUE(stored.SaveToFile(file));
    MetaProject imported = frame->MakeMetaProject();
    wxString message;
    ASSERT_TRUE(imported.LoadFromFile(file, 0, message)) << message;
    EXPECT_EQ(imported.GetRoutes(), routes);
    EXPECT_EQ(imported.GetProject({1})->GetModuleType(), "RO");
    EXPECT_EQ(imported.GetProject({1})->GetProjectId(), 0);
    EXPECT_EQ(imported.GetProjectNo(), "C-1");
    MetaProject numbered = frame->MakeMetaProject();
    EXPECT_FALSE(numbered.LoadFromFile(file, 2, message));
    EXPECT_EQ(message, "No checksum data found in Zuvuvuz Exchange File");

    // The same document with its checksum in capitals, or a changed byte, imports nothing.
    std::string bytes;
    {
        wxFFileInputStream in(file);
        wxZipInputStream zip(in);
        std::unique_ptr<wxZipEntry> e;
        while (e.reset(zip.GetNextEntry()), e)
            if (e->GetName() == "project.dat") {
                char buffer[4096];
                while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                    bytes.append(buffer, zip.LastRead());
            }
    }
    auto write = [&](const fs::path& path, const std::string& content, const std::string& sum) {
        wxFFileOutputStream out(path.string(), "wb");
        wxZipOutputStream zip(out);
        zip.PutNextEntry("project.dat");
        zip.Write(content.data(), content.size());
        zip.PutNextEntry("checksum.dat");
        zip.Write(sum.data(), sum.size());
        zip.Close();
    };
    const std::string sum = Checksum(bytes);
    write(m_root / "upper.vxf", bytes, wxString(sum).Upper().ToStdString());
    MetaProject upper = frame->MakeMetaProject();
    EXPECT_FALSE(upper.LoadFromFile((m_root / "upper.vxf").string(), 0, message));
    EXPECT_EQ(message, "Checksum error in Zuvuvuz Exchange File");
    EXPECT_TRUE(upper.IsEmpty());
    write(m_root / "words.vxf", bytes, sum + "\n  project.dat");
    MetaProject words = frame->MakeMetaProject();
    EXPECT_TRUE(words.LoadFromFile((m_root / "words.vxf").string(), 0, message)) << message;
    // The checksum may stand after blanks and tabs; the pair of a number is read by its names.
    write(m_root / "tab.vxf", bytes, "\t " + sum + "\tmore");
    MetaProject tab = frame->MakeMetaProject();
    EXPECT_TRUE(tab.LoadFromFile((m_root / "tab.vxf").string(), 0, message)) << message;
    {
        wxFFileOutputStream out((m_root / "numbered.vxf").string(), "wb");
        wxZipOutputStream zip(out);
        for (const char* name : {"project1.dat", "checksum1.dat", "project2.dat", "checksum2.dat"}) {
            zip.PutNextEntry(name);
            const std::string content = wxString(name).StartsWith("project") ? bytes : sum;
            zip.Write(content.data(), content.size());
        }
        zip.Close();
    }
    for (int index : {2, 1, 0}) {
        MetaProject pair = frame->MakeMetaProject();
        EXPECT_EQ(pair.LoadFromFile((m_root / "numbered.vxf").string(), index, message), index > 0) << index;
        if (index == 0) // the unnumbered pair, which this file does not hold
            EXPECT_EQ(message, "No checksum data found in Zuvuvuz Exchange File");
        EXPECT_EQ(pair.GetRoutes(), index > 0 ? routes : std::vector<std::vector<int>>{}) << index;
    }
    // The archive says which project it holds: number / date / title.
    {
        wxFFileInputStream in(file);
        wxZipInputStream zip(in);
        EXPECT_EQ(zip.GetComment(), "C-1 / " + stored.GetProjectDate().FormatISODate() + " / Two passes");
    }
    // A combined project without steps: its general data alone.
    MetaProject empty = frame->MakeMetaProject();
    const wxString emptyDocument =
        "<zuvuvuz2><metaproject id=\"5\"><details/><structure/></metaproject></zuvuvuz2>";
    wxXmlDocument emptyXml;
    wxStringInputStream emptyIn(emptyDocument);
    ASSERT_TRUE(emptyXml.Load(emptyIn));
    const auto [emptyOk, emptyText] = empty.LoadFromXmlDocument(emptyXml);
    EXPECT_TRUE(emptyOk) << emptyText;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetPid(), 5);
    std::string other = bytes;
    other.replace(other.find("zuvuvuz2"), 8, "zuvuvuzX");
    write(m_root / "type.vxf", other, Checksum(other));
    MetaProject wrongType = frame->MakeMetaProject();
    EXPECT_FALSE(wrongType.LoadFromFile((m_root / "type.vxf").string(), 0, message));
    EXPECT_EQ(message, "Invalid XML format in Zuvuvuz Exchange File"); // the end tag no longer matches
    frame->RefreshProjectList();
    const auto before = frame->GetProjectList()->GetRowCount();
    const auto bad = exchange::ImportFile((m_root / "upper.vxf").string(), 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(bad.imported, 0);
    frame->RefreshProjectList();
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), before);
}

TEST_F(Startup, ProjectWindowOpensEditsSavesAndClosesAStoredProject)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    const int master = MasterDatabase::GetMasterVersion();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "W-5");
    project.SetText("project/prj.title", "Window plant");
    for (int i = 0; i < 2; ++i)
        project.InsertProductWaterProject(ProjectFactory::AllocateProject(
            "RO", ProjectFactory::GetModuleVersion("RO"), master, master, 0, false, frame->GetLogger()));
    project.InsertWasteWaterProject(ProjectFactory::AllocateProject("RO", ProjectFactory::GetModuleVersion("RO"),
                                                                    master, master, 0, false, frame->GetLogger()),
                                    0);
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << (m_messages.empty() ? wxString() : m_messages.back());
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    ASSERT_NE(window, nullptr);
    window->SetSize(1100, 700);
    for (int i = 0; i < 30; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    // The stored steps arrive through the diagram: two chain items, the waste-water step under the first.
    MetaProjectTreeCtrl* tree = panel->GetTree();
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    const wxTreeItemId first = tree->GetModuleItem(0);
    EXPECT_TRUE(tree->GetItemText(tree->GetLastChild(first)).StartsWith("Concentrate out: "));
    EXPECT_EQ(tree->GetComponentData(tree->GetLastChild(first))->m_value.first, std::vector<int>{1});
    EXPECT_EQ(tree->GetComponentData(tree->GetModuleItem(1))->m_value.first, std::vector<int>{0});
    EXPECT_EQ(panel->GetMetaProject().GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}}));
    EXPECT_FALSE(panel->IsProjectChanged());
    EXPECT_EQ(window->GetTitle(), "W-5 Window plant");
    // The palette offers only what may still be placed.
    const std::vector<std::string> available = panel->GetCombineWidget()->GetAvailableModules();
    ASSERT_FALSE(panel->GetPaletteImages().empty());
    for (DroppableModuleImage* image : panel->GetPaletteImages())
        EXPECT_EQ(image->IsActive(), std::find(available.begin(), available.end(),
                                               image->GetModuleName().utf8_string()) != available.end() &&
                                         ProjectFactory::IsInstalled(image->GetModuleName()))
            << image->GetModuleName();
    EXPECT_NE(std::find(available.begin(), available.end(), "RO"), available.end());
    EXPECT_EQ(std::find(available.begin(), available.end(), "FOODC"), available.end());

    // The information page edits the general data; the title change marks the window.
    ProjectInformationPanel* info = panel->GetInfoPage();
    info->GetField(10003)->ChangeValue("Renamed plant");
    info->GetField(10003)->MarkDirty(); // as typing does
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10003);
    info->OnTextEnter(enter);
    for (int i = 0; i < 10; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(panel->GetMetaProject().GetProjectTitle(), "Renamed plant");
    EXPECT_TRUE(panel->IsProjectChanged());
    EXPECT_EQ(window->GetTitle(), "W-5 Renamed plant*"); // the marker follows the title directly
    // Enter without a change posts nothing.
    panel->GetMetaProject().SetIsChanged(false);
    info->OnTextEnter(enter);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(panel->IsProjectChanged());
    panel->GetMetaProject().SetIsChanged(true);
    // A blank number is refused before leaving the page.
    info->GetField(10001)->ChangeValue("   ");
    info->GetField(10001)->MarkDirty();
    wxCommandEvent number(wxEVT_TEXT_ENTER, 10001);
    {
        wxLogNull quiet;
        info->OnTextEnter(number);
        EXPECT_FALSE(info->Check());
    }
    info->GetField(10001)->ChangeValue("W-5");
    info->GetField(10001)->MarkDirty();
    info->OnTextEnter(number);
    EXPECT_TRUE(info->Check());

    // Picture of the open window for people to look at (the main window out of the way).
    frame->Hide();
    window->Move(0, 0);
    window->Raise();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    {
        const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts";
        fs::create_directories(out);
        EXPECT_TRUE(frametest::SaveWindowImage(window, out / "project-window.png"));
    }
    frame->Show();

    // Closing asks about the unsaved change; Cancel keeps the window, Yes saves and closes.
    m_messages.clear();
    m_answer = wxCANCEL;
    window->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().StartsWith("Close project: You have unsaved changes in your project."));
    m_answer = wxYES;
    window->Close();
    for (int i = 0; i < 10; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    MetaProject saved = frame->MakeMetaProject();
    ASSERT_TRUE(saved.LoadFromDatabase(project.GetPid()));
    EXPECT_EQ(saved.GetProjectTitle(), "Renamed plant");
    EXPECT_EQ(saved.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}}));
    long width = 0;
    EXPECT_TRUE(ProjectDatabase::GetUserParameter("/Settings/ProjectFrameSizeX", width, 0L));
    EXPECT_GE(width, 1000);
    EXPECT_EQ(ProjectFrame::StoredFrameSize(wxSize(800, 500), wxSize(1024, 768)), wxSize(921, 691));
    EXPECT_EQ(ProjectFrame::StoredFrameSize(wxSize(1300, 800), wxSize(1920, 1080)), wxSize(1300, 800));
}
