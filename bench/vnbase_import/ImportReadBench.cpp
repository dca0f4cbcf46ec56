// The import dialog's reading path over crafted exchange files and the largest project the
// program writes: the archive read and checked, each project entry read for its title, and read
// again and built as the import of a chosen entry does. Reports the peak resident memory of the process (VmHWM) beside the time.
//
//   vnbase_import_bench --benchmark_filter=Elements/100000    (one case per run for its peak)
#include <pagesupport/ExchangeArchive.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/DetailList.h>

#include <benchmark/benchmark.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

// The toolkit and the installation's catalogue, which the steps of a project are made from.
struct Toolkit {
    Toolkit()
    {
        wxInitialize();
        vndbcrypt::RegisterCipherVfs();
        MasterDatabase::OpenDB((std::filesystem::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
        const std::string key = vndbcrypt::LoadDatabaseKey(std::filesystem::path(VN_DIST_DIR) / "zuvuvuz.conf");
        MasterDatabase::Decrypt(key);
        // The user's settings (unit system) come from a project database: a copy of the template.
        m_projects = std::filesystem::temp_directory_path() / ("vn_import_bench_" + std::to_string(::getpid()) + ".db3");
        std::filesystem::copy_file(std::filesystem::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", m_projects,
                                   std::filesystem::copy_options::overwrite_existing);
        ProjectDatabase::OpenDB(m_projects.string(), DBType(0));
        ProjectDatabase::Decrypt(key);
    }
    ~Toolkit()
    {
        ProjectDatabase::Close();
        MasterDatabase::CloseDB();
        std::error_code ec;
        std::filesystem::remove(m_projects, ec);
        wxUninitialize();
    }
    std::filesystem::path m_projects;
};

// A memory figure of the process in MB: "VmHWM:" (the peak resident memory) or "VmRSS:".
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

double PeakMegabytes()
{
    return StatusMegabytes("VmHWM:");
}

double ResidentMegabytes()
{
    return StatusMegabytes("VmRSS:");
}

// Starts the peak again from the memory resident now, so that the preparation of a case (its
// documents, a check of them) is not counted in its peak.
void ResetPeak()
{
    // Freed memory the allocator still holds counts as resident; it is given back first.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string Archive(const std::string& document)
{
    return testexchange::Archive(1, [&](int) { return document; });
}

// A combined-project document with `inside` as the content of its step's details group.
std::string Document(const std::string& inside)
{
    return "<?xml version=\"1.0\"?><zuvuvuz2><metaproject id=\"0\"><details>"
           "<detail class=\"project\" name=\"prj.no\" type=\"string\" unit=\"\" value=\"B-1\" rangeflag=\"0\"/>"
           "</details><structure><project id=\"0\"><details>"
           "<detail class=\"project\" name=\"mtype\" type=\"string\" unit=\"\" value=\"RO\" rangeflag=\"0\"/>" +
           inside + "</details></project></structure></metaproject></zuvuvuz2>";
}

std::string EmptyElements(int count)
{
    std::string inside;
    inside.reserve(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        inside += "<x/>";
    return Document(inside);
}

std::string Attributes(int count)
{
    std::string inside = "<x";
    for (int i = 0; i < count; ++i)
        inside += " a" + std::to_string(i) + "=\"\"";
    return Document(inside + "/>");
}

// The dialog's reading of one file as it lists a file it can open again (each entry checked,
// titled and built in one reading, the last one's project kept), then the import's reading of
// every listed entry: read from the file again and verified, then built into a combined project
// (everything but storing it) or, for the kept one, taken as built; one entry after the other.
std::size_t ReadAsTheDialogDoes(const std::string& archive)
{
    wxLogNull quiet;
    wxMemoryInputStream stream(archive.data(), archive.size());
    std::vector<ImportProjectEntry> entries;
    wxString error;
    std::size_t broken = 0, built = 0;
    ReadProjects(
        "project", stream,
        [](const wxXmlDocument& header) {
            MetaProject project{LoggerRef()};
            return ListTitle(project, header);
        },
        [&](const wxString&, const wxString&) { ++broken; }, entries, error, false,
        [] { return std::make_unique<MetaProject>(LoggerRef()); });
    // The import run reads the file again once, forward, for all its entries.
    std::vector<wxString> names;
    for (const auto& entry : entries)
        names.push_back(entry.entryName);
    ListedArchive again(std::make_unique<wxMemoryInputStream>(archive.data(), archive.size()), "project", names);
    for (const auto& entry : entries) {
        MetaProject project{LoggerRef()};
        built += LoadListedProject(&again, entry, project).first ? 1 : 0;
    }
    return entries.size() + broken + built;
}

void Run(benchmark::State& state, const std::string& archive)
{
    static Toolkit toolkit;
    ResetPeak();
    state.counters["before_MB"] = ResidentMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAsTheDialogDoes(archive));
    state.counters["archive_kB"] = static_cast<double>(archive.size()) / 1024.0;
    state.counters["peak_MB"] = PeakMegabytes();
}

// The largest project the program itself writes: 32 steps (the most a combined project holds),
// each the shipped reverse-osmosis sample's step with all its results, chained on the product
// side as an export writes them.
std::string StepDocument(int steps)
{
    const std::string samples = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream in(samples.data(), samples.size());
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    bounded_input::ReadArchive(in, [](const wxString& name) { return name == "project1.dat"; }, entries, error);
    if (entries.empty())
        return {};
    const std::string& sample = entries.front().bytes;
    const std::size_t open = sample.find("<project id=\"0\">"), close = sample.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return {};
    // The exchange form: each successor's element follows its predecessor's inside a
    // "productwater" element, which also holds the successor's own successors.
    const std::string step = sample.substr(open, close - open) + "</project>";
    std::string document = sample.substr(0, open) + step;
    for (int k = 1; k < steps; ++k)
        document += "<productwater>" + step;
    for (int k = 1; k < steps; ++k)
        document += "</productwater>";
    document += sample.substr(close + std::string("</project>").size());
    return document;
}

// The steps a combined project reads from the document, along the product side.
int StepCount(const std::string& document)
{
    MetaProject project{LoggerRef()};
    bool unreadable = false;
    if (!project.LoadFromXmlText(document.data(), document.size(), unreadable).first)
        return 0;
    int count = 0;
    for (const MetaProject::Step* step = project.GetFirstStep(); step; step = step->product.get())
        ++count;
    return count;
}

// The time grows with the steps as the document does: 4 and 32 steps take times in the ratio
// of their sizes.
void ThirtyTwoSteps(benchmark::State& state)
{
    static Toolkit toolkit;
    const int wanted = static_cast<int>(state.range(0));
    const std::string document = StepDocument(wanted);
    if (document.empty()) {
        state.SkipWithError("the shipped sample could not be read");
        return;
    }
    const int steps = StepCount(document);
    if (steps != wanted) {
        state.SkipWithError(("the document reads as " + std::to_string(steps) + " steps, not " +
                             std::to_string(wanted)).c_str());
        return;
    }
    const std::string archive = Archive(document);
    ResetPeak();
    state.counters["before_MB"] = ResidentMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAsTheDialogDoes(archive));
    state.counters["document_MB"] = static_cast<double>(document.size()) / (1024.0 * 1024.0);
    state.counters["archive_kB"] = static_cast<double>(archive.size()) / 1024.0;
    state.counters["peak_MB"] = PeakMegabytes();
}

void Elements(benchmark::State& state)
{
    Run(state, Archive(EmptyElements(static_cast<int>(state.range(0)))));
}

void ManyAttributes(benchmark::State& state)
{
    Run(state, Archive(Attributes(static_cast<int>(state.range(0)))));
}

// Ten times the elements take well under twenty times the time (a quadratic step would take
// about a hundred times): the ratio is reported, and a ratio of 20 or more fails the run.
void GrowsLinearly(benchmark::State& state)
{
    static Toolkit toolkit;
    const std::string small = Archive(EmptyElements(20000)), large = Archive(EmptyElements(200000));
    auto seconds = [](const std::string& archive) {
        double best = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ReadAsTheDialogDoes(archive);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    double ratio = 0.0;
    for (auto _ : state)
        ratio = seconds(large) / seconds(small);
    state.counters["ratio_10x"] = ratio;
    if (ratio >= 20.0)
        state.SkipWithError("reading ten times the elements took 20 times the time or more");
}

// The save of one group of many details: each is appended behind the last, not after a walk
// over all earlier ones.
void DetailSave(benchmark::State& state)
{
    DetailList list{LoggerRef()};
    for (int i = 0; i < state.range(0); ++i) {
        DetailData detail("group", wxString::Format("d%07d", i), "double", "m3/h");
        detail.SetValue(i * 0.5);
        list.AddDetail("group/" + detail.GetName(), detail);
    }
    for (auto _ : state) {
        wxXmlNode parent(wxXML_ELEMENT_NODE, "details");
        list.Save(&parent);
        benchmark::DoNotOptimize(parent.GetChildren());
    }
}

// A fresh copy of the project-database template as the session's database, for benchmarks that
// store what they import; removed again with the object.
struct ScratchProjects {
    ScratchProjects()
    {
        static int count = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("vn_store_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++count) + ".db3");
        std::filesystem::copy_file(std::filesystem::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", m_path,
                                   std::filesystem::copy_options::overwrite_existing);
        ProjectDatabase::Close();
        ProjectDatabase::OpenDB(m_path.string(), DBType(0));
        ProjectDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(std::filesystem::path(VN_DIST_DIR) / "zuvuvuz.conf"));
    }
    ~ScratchProjects()
    {
        ProjectDatabase::Close();
        std::error_code ec;
        for (const char* suffix : {"", "-journal"})
            std::filesystem::remove(m_path.string() + suffix, ec);
    }
    std::filesystem::path m_path;
};

// An archive of `count` combined projects, each the given document with its own number.
std::string ManyProjects(const std::string& document, int count)
{
    return testexchange::Archive(count, [&](int k) {
        std::string text = document;
        const std::string number = "value=\"B-1\"";
        text.replace(text.find(number), number.size(), "value=\"B-" + std::to_string(k) + "\"");
        return text;
    });
}

// A combined project with `count` general details beside its number, and one step.
std::string GeneralDetails(int count)
{
    std::string details;
    details.reserve(static_cast<std::size_t>(count) * 80);
    for (int i = 0; i < count; ++i)
        details += "<detail class=\"project\" name=\"note" + std::to_string(i) +
                   "\" type=\"string\" unit=\"\" value=\"n\" rangeflag=\"0\"/>";
    std::string document = Document("");
    const std::string general = "</details><structure>";
    document.replace(document.find(general), general.size(), details + general);
    return document;
}

// A step holding `count` empty analyses.
std::string EmptyLiquids(int count)
{
    std::string liquids = "<liquids>";
    for (int i = 0; i < count; ++i)
        liquids += "<liquid id=\"" + std::to_string(i) + "\"/>";
    std::string document = Document("");
    const std::string end = "</details></project></structure>";
    document.replace(document.find(end), end.size(), "</details>" + liquids + "</liquids></project></structure>");
    return document;
}

int ImportArchiveBytes(const std::string& archive)
{
    wxMemoryInputStream stream(archive.data(), archive.size());
    const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
    return result.errors.empty() ? result.imported : -1;
}

// The rows of the start page's project list: each stored project's header and the modules of
// its steps, as the list asks them of every row.
std::size_t ListProjects()
{
    std::size_t modules = 0;
    for (const auto& info : ProjectDatabase::GetSortedProjectInfo(1, 1, false, {}))
        modules += MetaProject::GetUsedModulesShorthandle(info.pid).size();
    return modules;
}

// A project of 100 000 general details (a file of some 300 kB) imported once, then listed as at
// every start and opened: each takes time linear in the project, not in its square.
void ManyGeneralDetails(benchmark::State& state)
{
    static Toolkit toolkit;
    ScratchProjects projects;
    const std::string archive = Archive(GeneralDetails(static_cast<int>(state.range(0))));
    if (ImportArchiveBytes(archive) != 1) {
        state.SkipWithError("the project was not imported");
        return;
    }
    const int id = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {}).front().pid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListProjects());
        MetaProject project{LoggerRef()};
        benchmark::DoNotOptimize(project.LoadFromDatabase(id));
    }
    state.counters["archive_kB"] = static_cast<double>(archive.size()) / 1024.0;
}

// The start page's list alone over a project of many general details, up to the most the node
// bound of a document allows (some 850 000 details of seven nodes each); beside it the reading of
// the whole stored document, which the list did for every row before.
// Imports a project of the case's number of general details; false (the case skipped) when it
// is not imported.
bool ImportGeneralDetails(benchmark::State& state)
{
    if (ImportArchiveBytes(Archive(GeneralDetails(static_cast<int>(state.range(0))))) == 1)
        return true;
    state.SkipWithError("the project was not imported");
    return false;
}

void ProjectListed(benchmark::State& state)
{
    static Toolkit toolkit;
    ScratchProjects projects;
    if (!ImportGeneralDetails(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ListProjects());
}

void StoredDocumentRead(benchmark::State& state)
{
    static Toolkit toolkit;
    ScratchProjects projects;
    if (!ImportGeneralDetails(state))
        return;
    const int id = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {}).front().pid;
    for (auto _ : state)
        benchmark::DoNotOptimize(MetaProject::GetAsXml(id).GetRoot());
}

// The import of a step of 100 000 empty analyses: read, built and stored.
void ManyLiquidsImported(benchmark::State& state)
{
    static Toolkit toolkit;
    const std::string archive = Archive(EmptyLiquids(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        ScratchProjects projects;
        state.ResumeTiming();
        if (ImportArchiveBytes(archive) != 1)
            state.SkipWithError("the project was not imported");
    }
}

// The import dialog's reading of an archive of 2 000 small projects: listed, then each read
// again from the file and built as its import does.
void ManyProjectsRead(benchmark::State& state)
{
    static Toolkit toolkit;
    const std::string archive = ManyProjects(Document(""), static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (ReadAsTheDialogDoes(archive) != 2 * static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("not every project was listed and built");
}

// The import of an archive of 2 000 small projects, each stored in its own transaction: the time
// per project stays the same however many the database already holds.
void ManyProjectsImported(benchmark::State& state)
{
    static Toolkit toolkit;
    const std::string archive = ManyProjects(Document(""), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ScratchProjects projects;
        state.ResumeTiming();
        if (ImportArchiveBytes(archive) != state.range(0))
            state.SkipWithError("not every project was imported");
    }
    state.counters["per_project_ms"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(DetailSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Elements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyAttributes)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(ThirtyTwoSteps)->Arg(4)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GrowsLinearly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyGeneralDetails)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectListed)->Arg(100000)->Arg(800000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StoredDocumentRead)->Arg(100000)->Arg(800000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyLiquidsImported)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyProjectsRead)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyProjectsImported)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
