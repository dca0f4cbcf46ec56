// The softening plant page as the module's page factory makes it: the gross flow typed into its
// field and Enter pressed, which runs the page's own handler (the value taken into the project,
// the design recalculated, its results written back and shown). The page is never shown, so
// nothing is drawn.
#include "SdProjectSupport.h"
#include "pages/SDPages.h"

#include <pagesupport/FixedPaths.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnmod_sd/SDModule.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

// The pages need the help of the program; a minimal book serves.
std::string HelpFolder()
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("sd_pages_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    moduletest::RemoveAtExit(folder);
    wxFFileOutputStream file(wxString((folder / VTHelpFileProvider::kBookName).string()));
    wxZipOutputStream zip(file);
    zip.PutNextEntry("book.hhp");
    const std::string project = "[OPTIONS]\nTitle=Help\nDefault topic=index.htm\n\n[FILES]\nindex.htm\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("index.htm");
    zip.Write("<html></html>", 13);
    zip.Close();
    return folder.string();
}

bool PrepareGui()
{
    static int ready = -1;
    if (ready < 0)
    {
        ready = 0;
        if (std::getenv("DISPLAY"))
        {
            static int argc = 1;
            static char name[] = "sd_pages_bench";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp);
            if (wxEntryStart(argc, argv))
            {
                sdproj::OpenDatabases();
                ready = 1;
            }
        }
    }
    return ready == 1;
}

void BM_PlantPageFlowTypedAndEntered(benchmark::State& state)
{
    if (!PrepareGui())
    {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    // The program's folders as far as the pages ask for them: the installation's root in the
    // build tree, the data its own folder.
    static const testpaths::FixedPaths paths = [] {
        testpaths::FixedPaths p;
        p.portable = false;
        for (std::string* folder : {&p.executable, &p.resourceRoot, &p.userData, &p.font, &p.locale, &p.xslt, &p.module,
                                    &p.download, &p.cache, &p.update, &p.projectDatabase, &p.masterDatabase, &p.log,
                                    &p.userProfile})
            *folder = VN_DIST_DIR;
        p.data = VN_DATA_DIR;
        return p;
    }();
    auto project = sdproj::NewProject();
    sdproj::EnterFeed(*project, 20.0, 8.0);
    project->CalculateDesign();
    iex::sd::sd_ProjectPanelFactory factory;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(
        factory.createProjectPanel("Plant parameter", project.get(), paths, frame, help));
    auto* page = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    VtTextCtrl* flow = page ? page->FindField("project/qbrutto") : nullptr;
    if (!flow)
    {
        state.SkipWithError("the plant page has no gross flow field");
        frame->Destroy();
        return;
    }
    int i = 0;
    for (auto _ : state)
    {
        const wxString typed = i++ % 2 ? "20" : "24";
        // Typed: the text event as typing sends it, and the field marked as edited.
        flow->SetValue(typed);
        flow->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, flow->GetId());
        enter.SetEventObject(flow);
        enter.SetString(typed);
        flow->GetEventHandler()->ProcessEvent(enter);
        benchmark::DoNotOptimize(project->GetDouble("step/rb.ges", 1));
    }
    if (project->GetDouble("project/qbrutto") != (i % 2 ? 24.0 : 20.0))
        state.SkipWithError("the typed flow did not reach the project");
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_PlantPageFlowTypedAndEntered)->Unit(benchmark::kMillisecond);

} // namespace
