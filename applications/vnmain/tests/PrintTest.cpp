// Printing from the main window: the sample project restored into the list, selected and printed
// with the list's print command; the PDF is opened and the user told so.
#include "FrameFixture.h"

#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/ReplacingFile.h>

#include <gtest/gtest.h>

#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/stdpaths.h>

#include <array>
#include <fstream>
#include <cstdio>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

using namespace frametest;

namespace {

std::string PdfText(const fs::path& file)
{
    const std::string command = "pdftotext -layout '" + file.string() + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return text;
}


// Records the error log (the toolkit would show it as a message box).
class ErrorLog : public wxLog {
public:
    std::vector<wxString> errors;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(text);
    }
};

// What the program writes to standard output (file descriptor 1) from construction to Stop.
class StandardOutput {
public:
    explicit StandardOutput(fs::path file) : m_file(std::move(file))
    {
        std::cout.flush();
        std::fflush(stdout);
        m_saved = ::dup(1);
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::close(fd);
    }
    ~StandardOutput() { Stop(); }
    std::string Stop()
    {
        if (m_saved >= 0) {
            std::cout.flush();
            std::fflush(stdout);
            ::dup2(m_saved, 1);
            ::close(m_saved);
            m_saved = -1;
        }
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path m_file;
    int m_saved = -1;
};

} // namespace

class MainWindowPrint : public FrameFixture {
protected:
    // The main window started with the catalogue's samples in its list and the one numbered
    // `number` selected; the frame, or null.
    ZuvuvuzMainFrame* StartWithSampleSelected(const char* number)
    {
        ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
        if (!Start())
            return nullptr;
        ZuvuvuzMainFrame* frame = MainFrame();
        RestoreSamples(frame);
        Pump();
        ProjectListView* list = frame->GetProjectList();
        const long row = RowOf(list, number);
        if (row < 0)
            return nullptr;
        list->Select(row, true);
        return frame;
    }
};

TEST_F(MainWindowPrint, SelectedProjectPrintsOpensAndSaysSo)
{
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    ProjectListView* list = frame->GetProjectList();

    // Nothing selected: the command says so and prints nothing.
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->Select(i, false);
    m_messages.clear();
    Menu(frame, 10009);
    EXPECT_TRUE(AnyMessageContains("No project selected.")) << LastMessage();

    RestoreSamples(frame);
    Pump();
    // One sample per module is restored; the reverse-osmosis one is printed.
    const long row = RowOf(list, "RO-SAMPLE-1");
    ASSERT_GE(row, 0);
    for (const char* number : {"VE-SAMPLE-1", "SD-SAMPLE-1", "UF-SAMPLE-1", "MB-SAMPLE-1", "VOZI-SAMPLE-1",
                               "BD-SAMPLE-1", "VEC-SAMPLE-1"})
        EXPECT_GE(RowOf(list, number), 0) << number;
    list->Select(row, true);

    const fs::path target = m_root / "sample report.pdf";
    int pageDialogs = 0;
    const wxString title = list->GetProjectDescription(row).title;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        ++pageDialogs;
        // The page choice: its id and caption, and a frame with only a caption and a close box
        // (the toolkit gives every dialog tab traversal of its own).
        EXPECT_EQ(dialog.GetId(), 11100);
        EXPECT_EQ(dialog.GetTitle(), "Print PDF report for project: " + title);
        constexpr long frameStyles =
            wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX;
        EXPECT_EQ(dialog.GetWindowStyleFlag() & frameStyles, wxCAPTION | wxCLOSE_BOX);
        EXPECT_TRUE(dialog.HasFlag(wxTAB_TRAVERSAL));
        return wxID_OK;
    });
    std::vector<wxString> startFolders;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString& folder, const wxString&, const wxString&,
                                 long) {
        startFolders.push_back(folder);
        return wxString(target.string());
    });
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& file) {
        opened.push_back(file);
        return true;
    });
    m_messages.clear();
    m_answer = wxNO; // no question is asked: the PDF opens whatever a box would be answered
    Menu(frame, 10009);
    Pump();

    EXPECT_EQ(pageDialogs, 1);
    // The first file dialog of the run starts in the home folder, never the working folder.
    EXPECT_EQ(startFolders, std::vector<wxString>{wxGetHomeDir()});
    EXPECT_TRUE(AnyMessageContains("Project has been successfully printed to PDF:\nRO-SAMPLE-1 / ")) << LastMessage();
    EXPECT_FALSE(AnyMessageContains("Do you want to open")) << LastMessage();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(opened, std::vector<wxString>{wxString(target.string())});
    const std::string text = PdfText(target);
    for (const char* expected : {"RO-SAMPLE-1", "Feed water analysis", "System design", "Plant overview"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// A report style sheet changed after installation: nothing is printed.
TEST_F(MainWindowPrint, ChangedStyleSheetIsRefused)
{
    // The installation's own copy of one sheet, with one character more.
    const fs::path sheet = m_program / "xslt" / "report_ro.xsl";
    const fs::path original = fs::read_symlink(sheet);
    fs::remove(sheet);
    fs::copy_file(original, sheet);
    std::ofstream(sheet, std::ios::app) << " ";

    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    RestoreSamples(frame);
    Pump();
    ProjectListView* list = frame->GetProjectList();
    ASSERT_GE(list->GetItemCount(), 1);
    list->Select(0, true);

    int dialogs = 0;
    ui::SetModalDialogHandler([&](wxDialog&) {
        ++dialogs;
        return wxID_CANCEL;
    });
    auto* log = new ErrorLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    Menu(frame, 10009);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_TRUE(log->errors[0].Contains("XSLT files for PDF printing are not valid.")) << log->errors[0];
    delete log;
}

// The page selection opens wide enough for its choices and has a fixed size; the file dialog
// starts in the home folder, then in the folder the report went to; a name typed
// without its extension gets ".pdf". The About box shows the product mark and links the maker's
// page of the catalogue.
TEST_F(MainWindowPrint, PageSelectionFileNameAndAboutBox)
{
    ZuvuvuzMainFrame* frame = StartWithSampleSelected("RO-SAMPLE-1");
    ASSERT_NE(frame, nullptr) << LastMessage();

    wxSize dialogSize;
    bool resizable = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        dialog.Show();
        Shot(&dialog, "print-dialog");
        dialogSize = dialog.GetSize();
        resizable = dialog.HasFlag(wxRESIZE_BORDER);
        dialog.Hide();
        return int(wxID_OK);
    });
    std::vector<wxString> startFolders;
    const fs::path folder = m_root / "reports";
    fs::create_directories(folder);
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString& start, const wxString&, const wxString&,
                                 long) {
        startFolders.push_back(start);
        return wxString((folder / "dm30").string());
    });
    ui::SetDesktopOpener([](const wxString&) { return true; });
    m_answer = wxNO;
    Menu(frame, 10009);
    Pump();
    EXPECT_GE(dialogSize.x, 480);
    EXPECT_FALSE(resizable);
    EXPECT_TRUE(fs::exists(folder / "dm30.pdf")) << LastMessage();
    EXPECT_FALSE(fs::exists(folder / "dm30"));
    Menu(frame, 10009);
    Pump();
    ASSERT_EQ(startFolders.size(), 2u);
    EXPECT_EQ(startFolders[0], wxGetHomeDir());
    EXPECT_EQ(startFolders[1], wxString::FromUTF8(folder.string()));

    wxString link;
    bool logo = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        dialog.Show();
        Shot(&dialog, "about");
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* hyperlink = dynamic_cast<wxHyperlinkCtrl*>(child); hyperlink && hyperlink->GetLabel().StartsWith("Korvane"))
                link = hyperlink->GetURL();
            if (dynamic_cast<wxStaticBitmap*>(child))
                logo = true;
        }
        dialog.Hide();
        return int(wxID_OK);
    });
    Menu(frame, wxID_ABOUT);
    Pump();
    EXPECT_EQ(link, "https://www.zuvuvuz-water.example/");
    EXPECT_TRUE(logo);
}

// A PDF that cannot be written: the box says what the user can do, in its own words, and Yes
// writes the same report again once the folder is there.
TEST_F(MainWindowPrint, AFileThatCannotBeWrittenIsOfferedAgain)
{
    ZuvuvuzMainFrame* frame = StartWithSampleSelected("RO-SAMPLE-1");
    ASSERT_NE(frame, nullptr) << LastMessage();

    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_OK); });
    const fs::path folder = m_root / "not yet there";
    const fs::path target = folder / "report.pdf";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString(target.string());
    });
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& file) {
        opened.push_back(file);
        return true;
    });
    // A missing folder is said as such: there is nothing to release or unprotect.
    const wxString expected = "Printing Project as PDF: Unable to overwrite target file '" + wxString(target.string()) +
                              "'.\nThe folder does not exist.\n\n"
                              "Do you want to retry overwriting the file?";
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "Yes after the folder was made" : "No");
        std::vector<wxString> boxes;
        std::vector<long> styles;
        ui::SetMessageBoxHandler([&](const wxString& m, const wxString& c, long style, wxWindow*) {
            boxes.push_back(c + ": " + m);
            styles.push_back(style);
            if (boxes.size() > 1)
                return int(wxOK);
            if (retry)
                fs::create_directories(folder);
            return int(retry ? wxYES : wxNO);
        });
        Menu(frame, 10009);
        Pump();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], expected);
        EXPECT_EQ(styles[0] & (wxYES_NO | wxICON_ERROR), wxYES_NO | wxICON_ERROR);
        if (retry) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_TRUE(boxes[1].StartsWith("Printing Project as PDF: Project has been successfully printed to PDF:\n"))
                << boxes[1];
            EXPECT_TRUE(fs::exists(target));
            EXPECT_EQ(opened, std::vector<wxString>{wxString(target.string())});
        } else {
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_FALSE(fs::exists(target));
            EXPECT_TRUE(opened.empty());
        }
    }
}

// A full disk while printing says so (not that the file is locked), and the report printed
// before stays as it was.
TEST_F(MainWindowPrint, AFullDiskIsSaidAndKeepsTheEarlierReport)
{
    ZuvuvuzMainFrame* frame = StartWithSampleSelected("RO-SAMPLE-1");
    ASSERT_NE(frame, nullptr) << LastMessage();
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_OK); });
    const fs::path target = m_root / "report.pdf";
    {
        std::ofstream(target) << "%PDF-1.4 earlier";
    }
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString(target.string());
    });
    ui::SetDesktopOpener([](const wxString&) { return true; });
    std::vector<wxString> boxes;
    ui::SetMessageBoxHandler([&](const wxString& m, const wxString& c, long, wxWindow*) {
        boxes.push_back(c + ": " + m);
        return int(wxNO);
    });
    ReplacingFile::SimulateFullDiskForTesting(1000);
    Menu(frame, 10009);
    Pump();
    ReplacingFile::SimulateFullDiskForTesting(-1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Printing Project as PDF: Unable to overwrite target file '" + wxString(target.string()) +
                            "'.\nThe disk is full.\n\nDo you want to retry overwriting the file?");
    std::ifstream in(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "%PDF-1.4 earlier");
}

// A report that cannot be written for a cause the user can mend says that cause, not that the
// file is locked or write-protected, and writes nothing.
TEST_F(MainWindowPrint, AReportThatCannotBeWrittenSaysWhy)
{
    ZuvuvuzMainFrame* frame = StartWithSampleSelected("RO-SAMPLE-1");
    ASSERT_NE(frame, nullptr) << LastMessage();
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_OK); });
    ui::SetDesktopOpener([](const wxString&) { return true; });
    fs::create_directories(m_root / "report in the way.pdf");
    struct Case {
        const char* what;
        fs::path target;
        const char* reason;
    };
    const Case cases[] = {
        {"a name too long", m_root / (std::string(300, 'n') + ".pdf"), "The file name is too long."},
        {"a folder of that name", m_root / "report in the way.pdf", "A folder of that name is in the way."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                     long) { return wxString(c.target.string()); });
        std::vector<wxString> boxes;
        ui::SetMessageBoxHandler([&](const wxString& m, const wxString& cap, long, wxWindow*) {
            boxes.push_back(cap + ": " + m);
            return int(wxNO);
        });
        Menu(frame, 10009);
        Pump();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Printing Project as PDF: Unable to overwrite target file '" + wxString(c.target.string()) +
                                "'.\n" + c.reason + "\n\nDo you want to retry overwriting the file?");
    }
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(m_root))
        entries += entry.path().extension() == ".tmp" ? 1 : 0;
    EXPECT_EQ(entries, 0u);
}

// A sample opened in its project window, its pages walked through (each design page calculates
// as it is shown), the window closed and the sample printed: the program writes nothing to
// standard output on the way (it is no console program).
TEST_F(MainWindowPrint, ASampleOpenedDesignedAndPrintedWritesNothingToStandardOutput)
{
    ZuvuvuzMainFrame* frame = StartWithSampleSelected("RO-SAMPLE-1");
    ASSERT_NE(frame, nullptr) << LastMessage();
    const fs::path target = m_root / "quiet.pdf";
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_OK); });
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString(target.string());
    });
    ui::SetDesktopOpener([](const wxString&) { return true; });
    m_answer = wxNO; // closing: the walk through the pages is not stored
    size_t windows = 0;
    std::string written;
    {
        // Nothing of the test framework's own may be written meanwhile: the checks follow.
        StandardOutput out(m_root / "stdout.txt");
        Menu(frame, 10005);
        Pump();
        windows = frame->GetProjectWindows().size();
        if (auto* window = windows == 1 ? dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]) : nullptr) {
            for (int page = 0; page < 12; ++page) {
                wxCommandEvent next(wxEVT_MENU, 5106);
                window->GetProjectToolBar()->GetEventHandler()->ProcessEvent(next);
                Pump(3);
            }
            window->Close();
            Pump();
        }
        Menu(frame, 10009);
        Pump();
        written = out.Stop();
    }
    ASSERT_EQ(windows, 1u) << LastMessage();
    EXPECT_TRUE(fs::exists(target)) << LastMessage();
    EXPECT_EQ(written, "");
}
