// Every page of each module's sample project and of a new project of the module, the sample's
// printed report and the workbooks its pages export, written down in each of the three settings
// (English with international units, English with US units, German with international units) and
// compared with the stored inventory under inventory/<module>/<setting>/. A difference names the
// module, the setting, the page and, in the changed lines, the control. Meanwhile the toolkit
// writes nothing on standard error (every tab of a page chosen, US units, a new project's pages,
// workbooks): the failure lists each line with what was being done when it came.
//
// scripts/inventory --update stores what the program shows now.
#include <pagesupport/Inventory.h>
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <vngui/controls/VtPanel.h>

#include <wx/window.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Module {
    const char* type;
    const char* folder;
    // The buttons of its pages that write a workbook (module's own ids; a shared page's too).
    std::vector<int> exports;
};

struct Setting {
    const char* name;
    const char* language;
    const char* units;
};

struct Case {
    Module module;
    Setting setting;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.module.folder << " " << c.setting.name;
}

// The comparison of design runs shared by the membrane modules.
constexpr int kRunComparisonExport = 13605;
// The design results of closed-circuit reverse osmosis.
constexpr int kVoziDesignExport = 13414;

const std::vector<Module>& Modules()
{
    static const std::vector<Module> modules = {
        {"RO", "vnmod_ro", {kRunComparisonExport}},
        {"VOZI", "vnmod_vozi", {kVoziDesignExport, kRunComparisonExport}},
        {"UF", "vnmod_uf", {}},
        {"VE", "vnmod_ve", {}},
        {"VEC", "vnmod_vec", {}},
        {"SD", "vnmod_sd", {}},
        {"MB", "vnmod_mb", {}},
        {"CP", "vnmod_cp", {}},
        {"CA", "vnmod_ca", {}},
        {"BD", "vnmod_bd", {}},
    };
    return modules;
}

std::vector<Case> Cases()
{
    static const Setting settings[] = {
        {"en-intl", "en_GB", "iso"},
        {"en-us", "en_GB", "us"},
        {"de-intl", "de_DE", "iso"},
    };
    std::vector<Case> cases;
    for (const Module& module : Modules())
        for (const Setting& setting : settings)
            cases.push_back({module, setting});
    return cases;
}

class Inventory : public pagetest::PageScenario, public ::testing::WithParamInterface<Case> {
protected:
    Inventory() : PageScenario(GetParam().module.folder)
    {
        // A failed check of the toolkit is a failure of the test, not a dialog nobody answers.
        m_assertHandler = wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                                                const wxString& cond, const wxString& msg) {
            ADD_FAILURE() << "toolkit check failed: " << cond << " " << msg << " in " << func << " (" << file << ":"
                          << line << ")";
        });
    }
    ~Inventory() override
    {
        SwitchLanguage("en_GB");
        wxSetAssertHandler(m_assertHandler);
    }

    void Apply()
    {
        SwitchDisplayAndPrintout(GetParam().setting.units, GetParam().setting.language);
        SettleWindowSize();
    }

    // Each page of the open project in tree order, with the pictures its making asked for and
    // the message pane as it then stands; the workbooks its export buttons write.
    void WritePages(const std::string& prefix, bool exports)
    {
        const std::vector<wxString> pages = PageNames();
        ASSERT_FALSE(pages.empty()) << prefix << ": the project window lists no page";
        for (std::size_t index = 0; index < pages.size(); ++index) {
            const wxString& label = pages[index];
            // Numbered in tree order, so that the files list as the tree does.
            const std::string name = prefix + "-" + (index < 9 ? "0" : "") + std::to_string(index + 1) + "-" +
                                     pagetest::FileNameOf(label);
            m_pictures.Take();
            pagetest::Record().Clear();
            VtPanel* page = ChoosePage(label);
            if (!page) {
                // A new project's later pages wait for its feed water: what the window said instead,
                // and the page as its module's factory makes it in a window of its own.
                std::string text = "page \"" + label.utf8_string() + "\": not shown by the project window\n";
                for (const wxString& message : pagetest::Record().messages)
                    text += "said " + message.utf8_string() + "\n";
                text = pagetest::MaskVarying(text) + pagetest::MessagesInventory(*this);
                if (exports)
                    m_unvisited.push_back(name);
                else if (VtPanel* alone = PageInPlainWindow(index < m_factoryNames.size() ? m_factoryNames[index] : label))
                    text += "made in a window of its own (where it fits is not written):\n" +
                            pagetest::PageInventory(alone, false) + pagetest::PicturesInventory(m_pictures.Take());
                m_files[name] = text;
                Note(name + " (made in a window of its own)");
                continue;
            }
            SettleWindowSize();
            std::string text = "page \"" + label.utf8_string() + "\"\n" + pagetest::PageInventory(CurrentPage());
            text += pagetest::PicturesInventory(m_pictures.Take());
            text += pagetest::MessagesInventory(*this);
            m_files[name] = text;
            Note(name + " (its tabs chosen in turn)");
            if (exports) {
                WriteWorkbooks(name);
                Note(name + " (its workbooks exported)");
            }
        }
    }

    void WriteWorkbooks(const std::string& pageName)
    {
        for (int id : GetParam().module.exports) {
            wxWindow* button = pagetest::FindById(CurrentPage(), id);
            if (!button)
                continue;
            const std::string name = "sheet-" + pageName.substr(pageName.find('-', pageName.find('-') + 1) + 1);
            if (!button->IsEnabled()) {
                m_files[name] = "the export button is disabled\n";
                continue;
            }
            const fs::path file = pagetest::ArtifactFolder(Module()) / (Scratch() + "-" + name + ".xlsx");
            pagetest::Record().Clear();
            if (!pagetest::ExportSpreadsheet(button, file)) {
                std::string said;
                for (const wxString& message : pagetest::Record().messages)
                    said += pagetest::MaskVarying(message.utf8_string()) + "\n";
                m_files[name] = "no workbook written\n" + said;
                continue;
            }
            for (const auto& [sheet, cells] : pagetest::WorkbookInventory(file))
                m_files[name + "-" + pagetest::FileNameOf(wxString::FromUTF8(sheet))] = cells;
            fs::remove(file);
        }
    }

    // The stem of the workbooks and the report this run writes and reads back. The same case may
    // run in another process on the same build at the same time (the inventory script beside a
    // run of a module's tests): a name of its own keeps the other from removing or rewriting the
    // file between its writing and its reading here.
    std::string Scratch() const
    {
        return "inventory-" + std::string(GetParam().setting.name) + "-" + std::to_string(::getpid());
    }

    // What standard error received since the last look, under the name of what was done.
    void Note(const std::string& step)
    {
        m_written += pagetest::MessagesOf(m_capture.Take(), std::string(GetParam().setting.name) + " " + step);
    }

    pagetest::StandardErrorCapture m_capture;
    std::string m_written;
    wxAssertHandler_t m_assertHandler = nullptr;
    std::vector<wxString> m_factoryNames; // the pages' English names, by which their factory makes them
    pagetest::PictureRecorder m_pictures;
    pagetest::InventoryFiles m_files;
    std::vector<std::string> m_unvisited;
};

TEST_P(Inventory, ShowsWhatIsStored)
{
    const int sample = OpenSample(GetParam().module.type);
    ASSERT_NE(sample, 0) << "the catalogue holds no sample project of the module";
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    Apply();
    Note("opening the sample");
    ASSERT_NO_FATAL_FAILURE(WritePages("sample", true));

    // Printing asks for a changed project to be saved first (the settings changed it).
    ASSERT_TRUE(Save());
    m_pictures.Take();
    const fs::path report = PrintReport(Scratch());
    Note("printing the report");
    m_files["report"] = pagetest::ReportInventory(report, m_pictures.Take());
    if (!fs::exists(report))
        for (const wxString& message : pagetest::Record().messages)
            m_files["report"] += "said " + pagetest::MaskVarying(message.utf8_string()) + "\n";
    fs::remove(report);

    ASSERT_GT(NewProject(GetParam().module.type, "Inventory project"), 0);
    SwitchLanguage("en_GB");
    m_factoryNames = PageNames();
    Apply();
    Note("making a new project");
    ASSERT_NO_FATAL_FAILURE(WritePages("new", false));

    // Every picture the pages and the report asked for stands in the graphics archive.
    std::string missing;
    for (const std::string& name : m_pictures.All())
        if (!pagetest::ArchiveHolds(name))
            missing += " " + name;
    EXPECT_TRUE(missing.empty()) << "asked of the graphics archive, which does not hold them:" << missing;
    EXPECT_TRUE(m_unvisited.empty()) << "sample pages listed but not shown: " << m_unvisited.front();

    const std::string differences = pagetest::CompareWithStored(Module(), GetParam().setting.name, m_files);
    EXPECT_TRUE(differences.empty()) << differences;
    EXPECT_TRUE(m_written.empty()) << "written on standard error:\n" << m_written;
}

INSTANTIATE_TEST_SUITE_P(Modules, Inventory, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(info.param.module.type) + "_" + info.param.setting.name;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

} // namespace
