/*
 * Drives ultrafiltration pages in a real toolkit window without a user. main starts the toolkit by
 * hand, turns toolkit assertions, handler errors and message boxes into test results, opens the
 * databases and then runs the tests. Host owns the frame and at most one page, which its Show
 * builds through the module's factory. The input helpers change a control, send the event a user's
 * action would cause and finish with Pump, so a test can read the outcome on the next line.
 * AnsweredDialogs links the message box handler to the tests.
 */
#include "UfPageSupport.h"

#include <ModuleTestSupport.h>

#include <vnbase/IPaths.h>
#include <vnbase/UiHooks.h>
#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/VTHelpFileProvider.h>
#include <vnmod_uf/UFModule.h>

#include <wx/app.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ufpages
{

// Runs ten rounds because handling one event may queue further ones. Yield(true) returns quietly
// when a yield is already under way, and without an application the loop does nothing.
void Pump()
{
    for (int i = 0; i < 10 && wxTheApp; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// The handler runs synchronously inside ProcessEvent; the closing Pump covers what it posts for
// later.
void TypeAndEnter(wxTextCtrl* field, const wxString& text)
{
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    field->ChangeValue(text);
    // ChangeValue sends no text event and clears the modified flag, so the flag is set again for
    // handlers that ask whether the user edited the field.
    field->MarkDirty();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    enter.SetString(text);
    field->GetEventHandler()->ProcessEvent(enter);
    Pump();
}

// An entry that is not in the list ends the helper before the selection changes. The assertion
// returns from this function only, so the calling test runs on with a recorded failure.
void Choose(wxChoice* choice, const wxString& text)
{
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString(text);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    choice->SetSelection(index);
    // SetSelection sends no event of its own, so without this one the page would not learn of the
    // new entry.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(text);
    choice->GetEventHandler()->ProcessEvent(event);
    Pump();
}

void Click(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    Pump();
}

namespace
{
// Searches depth first for an exact label and returns the first text field among its later
// siblings. With the children "TSS:", a unit text and a field, the field is returned although the
// unit lies between. A field nested inside a later sibling does not count for that label. Returns
// null when nothing matches.
wxTextCtrl* FindAfter(wxWindow* root, const wxString& label)
{
    const wxWindowList& children = root->GetChildren();
    for (auto it = children.begin(); it != children.end(); ++it)
    {
        auto* text = dynamic_cast<wxStaticText*>(*it);
        if (text && text->GetLabel() == label)
            for (auto next = std::next(it); next != children.end(); ++next)
                if (auto* field = dynamic_cast<wxTextCtrl*>(*next))
                    return field;
        // Reached also when the label matched but had no field after it, so a second label with
        // the same text can still succeed.
        if (wxTextCtrl* found = FindAfter(*it, label))
            return found;
    }
    return nullptr;
}
} // namespace

wxTextCtrl* FieldAfterLabel(wxWindow* root, const wxString& label)
{
    return FindAfter(root, label);
}

void Screenshot(wxWindow* window, const std::string& name)
{
    // The picture is read from the screen, so the window has to be in front or whatever covers it
    // would be saved instead. Its rectangle must also lie within the screen, as XGetImage rejects
    // an area outside it.
    wxWindow* top = wxGetTopLevelParent(window);
    top->Raise();
    top->Refresh();
    top->Update();
    // The toolkit paints on its frame clock: give it a few frames.
    for (int i = 0; i < 15; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    // The pixels straight from the display server: the toolkit's own screen context keeps a
    // cached copy of the screen after its first read.
    const wxRect rect = top->GetScreenRect();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.GetX(), rect.GetY(),
                             static_cast<unsigned>(rect.GetWidth()), static_cast<unsigned>(rect.GetHeight()),
                             AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    wxImage image(rect.GetWidth(), rect.GetHeight());
    for (int y = 0; y < rect.GetHeight(); ++y)
        for (int x = 0; x < rect.GetWidth(); ++x)
        {
            // Assumes red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: the pixel
            // 0x336699 gives 0x33, 0x66 and 0x99.
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    // The wxImage holds its own copy of the pixels by now, so the X resources can go before the
    // file is written.
    XDestroyImage(shot);
    XCloseDisplay(display);
    fs::create_directories(VN_ARTIFACT_DIR);
    const fs::path file = fs::path(VN_ARTIFACT_DIR) / (name + ".png");
    ASSERT_TRUE(image.SaveFile(file.string(), wxBITMAP_TYPE_PNG)) << file;
}

void GraphImage(uf::GraphPanelBase* graph, const std::string& name)
{
    ASSERT_NE(graph, nullptr);
    wxBitmap bitmap(640, 360);
    {
        // The inner block ends the device context's hold on the bitmap, which must be released
        // before the bitmap is converted.
        wxMemoryDC memory(bitmap);
        // Gives the panel the bitmap's size before drawing; the earlier size is not restored.
        graph->SetClientSize(640, 360);
        graph->Draw(memory);
    }
    fs::create_directories(VN_ARTIFACT_DIR);
    const fs::path file = fs::path(VN_ARTIFACT_DIR) / (name + ".png");
    ASSERT_TRUE(bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG)) << file;
}

// Looks for a case-sensitive part of the text. Entries are stored as "caption: message", so the
// caption can match too.
bool Dialogs::Saw(const wxString& part) const
{
    for (const wxString& text : shown)
        if (text.Contains(part))
            return true;
    return false;
}

// One instance serves the whole process. The answer and the collected texts carry over from test
// to test until a test resets them.
Dialogs& AnsweredDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

Host::Host()
{
    // The project window has the id its pages notify.
    m_frame = new wxFrame(nullptr, 5, "Ultrafiltration", wxPoint(0, 0), wxSize(1280, 800));
    m_frame->CreateStatusBar(2);
    // Show adds the page to this sizer, so it has to exist before the first page.
    m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The lambda writes into this Host, so the frame must be gone before the Host is.
    m_frame->Bind(vtVISUALIZE_MESSAGE, [this](VisualizeMessageEvent& e) {
        for (const auto& text : e.GetMessages())
            messagesPosted.push_back(wxString::FromUTF8(text));
    });
    m_frame->Show();
    Pump();
}

Host::~Host()
{
    Close();
    // Destroy on a top-level window only queues its deletion. The Pump that follows carries it out
    // while messagesPosted still exists.
    m_frame->Destroy();
    Pump();
}

namespace
{
// The pages use no installation folder.
class NoPaths : public IPaths
{
public:
    void SetLogger(ILogger*) override {}
    bool IsPortableInstallation() const override { return true; }
    std::string GetExecutablePath() const override { return {}; }
    std::string GetResourcePath(const std::string&) const override { return {}; }
    std::string GetUserDataPath() const override { return {}; }
    std::string GetDataPath() const override { return {}; }
    std::string GetFontPath() const override { return {}; }
    std::string GetLocalePath() const override { return {}; }
    std::string GetXsltPath() const override { return {}; }
    std::string GetModulePath() const override { return {}; }
    std::string GetDownloadPath() const override { return {}; }
    std::string GetCachePath() const override { return {}; }
    std::string GetUpdatePath() const override { return {}; }
    std::string GetProjectDatabasePath() const override { return {}; }
    std::string GetMasterDatabasePath() const override { return {}; }
    std::string GetLogPath() const override { return {}; }
    std::string GetUserProfilePath() const override { return {}; }
};

// A one-page help book: the analysis editor needs a provider that has loaded one.
const VTHelpFileProvider& Help()
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    static const fs::path folder = fs::temp_directory_path() / ("vnmod_uf_page_tests_help_" + std::to_string(::getpid()));
    // Written and loaded once, on the first call. The provider is kept until the process ends,
    // since pages are handed a reference to it.
    static VTHelpFileProvider* help = [] {
        fs::create_directories(folder);
        {
            // Both streams are closed at the end of this block, so the archive is complete on disk
            // before the provider is created on its folder.
            wxFFileOutputStream file(wxString((folder / "zuvuvuz6.htb").string()));
            wxZipOutputStream zip(file);
            zip.PutNextEntry("book.hhp");
            const std::string project = "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Help\n"
                                        "Default topic=index.htm\n\n[FILES]\nindex.htm\n";
            zip.Write(project.data(), project.size());
            zip.PutNextEntry("index.htm");
            const std::string page = "<html><body>Help</body></html>";
            zip.Write(page.data(), page.size());
            zip.Close();
        }
        return new VTHelpFileProvider(folder.string(), "en");
    }();
    return *help;
}
} // namespace

// Replaces the page shown before. When the factory makes no page for the name, the result is null
// and the frame stays empty.
VtPanel* Host::Show(UFProject& project, const wxString& pageName)
{
    Close();
    UFProjectPanelFactory factory;
    m_page = factory.createProjectPanel(pageName, &project, NoPaths(), m_frame, Help());
    if (m_page)
    {
        m_page->SetStatusBar(m_frame->GetStatusBar());
        m_frame->GetSizer()->Add(m_page, 1, wxEXPAND);
        // The frame is already visible and gets no size event here, so the new page is laid out
        // explicitly.
        m_frame->Layout();
        m_page->Show();
        m_page->Refresh();
    }
    Pump();
    return m_page;
}

// Does nothing without a page, so Show and the destructor can call it freely. The pointer is
// cleared before pumping, so that Page() gives null to code the events run.
void Host::Close()
{
    if (m_page)
    {
        m_page->Destroy();
        m_page = nullptr;
        Pump();
    }
}

} // namespace ufpages

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set before wxEntryStart, which then uses this application object.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    // Saving the screenshots needs the PNG handler.
    wxInitAllImageHandlers();
    // Log messages of a GUI application would otherwise open dialogs that wait for a user.
    wxLog::EnableLogging(false);
    // A failed toolkit assertion is a test failure, not a dialog waiting for a user.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion " << cond << " in " << func << " (" << file << ":" << line << "): " << msg;
    });
    gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& message) {
        ADD_FAILURE() << "handler error in " << where << ": " << message;
    });
    // Records the text and returns the preset answer at once, wxYES unless a test changes it.
    ui::SetMessageBoxHandler([](const wxString& message, const wxString& caption, long, wxWindow*) {
        ufpages::AnsweredDialogs().shown.push_back(caption + ": " + message);
        return ufpages::AnsweredDialogs().answer;
    });
    moduletest::OpenPlainDatabases("vnmod_uf_page_tests");
    const int result = RUN_ALL_TESTS();
    // The handler is taken out before the toolkit shuts down; the test result was kept so that
    // cleanup cannot change the exit code.
    ui::SetMessageBoxHandler({});
    wxEntryCleanup();
    return result;
}
