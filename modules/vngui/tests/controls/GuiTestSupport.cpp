/*
 * Prepares the process the control tests run in and supplies the helpers their fixtures use. A
 * global environment, registered during static initialisation, installs a fake database, starts
 * the toolkit and turns wx assertions and handler errors into test failures. Message boxes are
 * replaced by a function that appends their text to the list ShownMessages returns and answers OK.
 * FrameFixture then gives a test a new frame and panel and an emptied message list, and handles
 * queued events before and after the frame goes.
 */
#include "GuiTestSupport.h"

#include <vngui/app/HandlerGuard.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/UnitSystemManager.h>

#include <guitest/TestCatalogue.h>
#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdint>
#include <cstring>

namespace guitest {
namespace {

// Units of the tests: "iso" and "us" with a flow, a temperature, a length and a currency unit.
class UnitCatalogue : public DatabaseAccess {
public:
    std::vector<DBObjects::Attribute> GetAttributes(const std::string&, const std::string&) override { return {}; }
    Setting GetSetting(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override
    {
        return {};
    }
    Setting GetResinSettingD(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&) override
    {
        return {};
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string&, int, const std::string&) override { return {}; }
    std::vector<DBObjects::Unit> GetUnits(const std::string& system, const std::string&, const std::string&) override
    {
        std::vector<DBObjects::Unit> rows;
        auto add = [&](const std::string& key, const std::string& unit, double factor, double summand) {
            DBObjects::Unit u{};
            u.utsid = system;
            u.unitid = key;
            u.unit = unit;
            u.factor = factor;
            u.summand = summand;
            rows.push_back(u);
        };
        if (system == "us") {
            add("m3/h", "gpm", 0.2271247, 0.0);
            // These figures fit a conversion to the base unit that adds the summand before it
            // multiplies: 77 °F gives (77 - 32) * 5 / 9 = 25 °C.
            add(kDegC.utf8_string(), kDegF.utf8_string(), 5.0 / 9.0, -32.0);
            add("m", "ft", 0.3048, 0.0);
            add("m2", "ft2", 0.09290304, 0.0);
            add("EUR/m3", "EUR/gal", 264.172052, 0.0);
        } else {
            // Every system other than "us" gets these identity rows, so values pass through
            // unchanged.
            add("m3/h", "m3/h", 1.0, 0.0);
            add(kDegC.utf8_string(), kDegC.utf8_string(), 1.0, 0.0);
            add("m", "m", 1.0, 0.0);
            add("m2", "m2", 1.0, 0.0);
            add("EUR/m3", "EUR/m3", 1.0, 0.0);
        }
        return rows;
    }
    std::vector<DBObjects::Module> GetModules(bool) override { return {}; }
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string&) override { return {}; }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string&) override { return {}; }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string&) override { return {}; }
    std::vector<std::string> GetResinNames() override { return {}; }
    double GetPressureDropCoefficient(const std::string&) override { return 0.0; }
    std::string GetDetailValueReplacement(const std::string&) override { return {}; }
    bool GetUserParameter(const std::string&, std::string& value, const std::string& def) override
    {
        // Hands back the caller's default and reports success, as if that value were stored.
        value = def;
        return true;
    }
    int GetNextProjectId() override { return 1; }
    std::vector<char> GetProjectData(int) override { return {}; }
    void StoreProject(const DBObjects::ProjectInfo&, const char*, unsigned) override {}
    void DeleteProjectFromDb(int) override {}
    void DeleteFromFolderProjects(int, int) override {}
};

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static, because Install is given its address and the object must outlive this method;
        // TearDown installs null again.
        static UnitCatalogue catalogue;
        DatabaseAccess::Install(&catalogue);
        UnitSystemManager::Init();
        // A fatal assertion leaves SetUp at once, so wxTheApp is not touched when the toolkit did
        // not start.
        ASSERT_TRUE(guitest::StartToolkit("vngui_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
        wxLog::EnableLogging(false);
        // Records a failure and returns, so the running test goes on after the assertion.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
        });
        gui_utils::SetMessageBoxFunction([](const wxString& message, const wxString&, long, wxWindow*) {
            ShownMessages().push_back(message);
            return wxOK;
        });
        gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& message) {
            ADD_FAILURE() << "handler error in " << where << ": " << message;
        });
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, hence the check. The translations are dropped
        // while the toolkit is still up.
        if (guitest::ToolkitStarted())
            wxTranslations::Set(nullptr);
        guitest::StopToolkit();
        DatabaseAccess::Install(nullptr);
    }
};

// The variable exists only so that its initialiser registers the environment before the tests run;
// the test framework owns and deletes the object.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

std::vector<wxString>& ShownMessages()
{
    static std::vector<wxString> messages;
    return messages;
}

void Pump()
{
    // Handles only events queued inside wx; native events are not dispatched. Without an
    // application it does nothing.
    for (int i = 0; i < 5; ++i) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
    }
}

NumericLocale::NumericLocale(const char* name)
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the returned buffer.
    m_saved = current ? current : "C";
    // An unknown name yields null and leaves the locale as it was; a test can ask Ok() before it
    // relies on the switch.
    m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
}

NumericLocale::~NumericLocale()
{
    std::setlocale(LC_NUMERIC, m_saved.c_str());
}

void FrameFixture::SetUp()
{
    // Pumping comes before clearing, so a message from a leftover event does not count for this
    // test.
    Pump();
    ShownMessages().clear();
    frame = new wxFrame(nullptr, wxID_ANY, "test");
    panel = new wxPanel(frame, 777);
    frame->Show();
}

void FrameFixture::TearDown()
{
    Pump();
    // Destroy only schedules a top-level window for deletion; the pump after it lets the toolkit
    // carry that out.
    frame->Destroy();
    Pump();
    UseTranslations({});
}

void FrameFixture::KeepSizer(wxSizer* sizer)
{
    // The first call makes the panel's box; later sizers are stacked below in the same one.
    if (!panel->GetSizer())
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    panel->GetSizer()->Add(sizer);
}

void FrameFixture::RecordEvents(int eventType)
{
    // Bound without an id, so it hears every control below the panel. It does not skip the event,
    // which therefore goes no further up to the frame.
    panel->Bind(wxEventTypeTag<wxCommandEvent>(eventType), [this, eventType](wxCommandEvent& e) {
        received.push_back({eventType, e.GetId(), e.GetInt(), e.GetString()});
    });
}

DetailData MakeDouble(const wxString& name, const wxString& unit, double value)
{
    DetailData d("liquid", name, "double", unit);
    d.SetValue(value);
    return d;
}

DetailData MakeString(const wxString& name, const wxString& value)
{
    DetailData d("project", name, "string", "");
    d.SetValue(value);
    return d;
}

} // namespace guitest
