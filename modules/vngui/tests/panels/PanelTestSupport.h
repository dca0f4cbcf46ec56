#pragma once
// Fixtures of the page-framework tests: a wx application, a master catalogue built from the
// repository's SQL plus a few rows of a test module "TS", an encrypted project database copied
// from the template, and a small ion-exchange project.

#include <vnproject/IEXProject.h>
#include <vnproject/Logger.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace paneltest {

// Records the log entries of a project.
class RecordingLogger : public ILogger {
public:
    void Log(const std::string& message, const LogSource& source) override
    {
        entries.push_back(message);
        sources.push_back(source);
    }
    std::vector<std::string> entries;
    std::vector<LogSource> sources;
};

// Constructed before the project, so that the project can log into it.
struct LoggerHolder {
    RecordingLogger logger;
};

class TestProject : public LoggerHolder, public iex::IEXProject {
public:
    explicit TestProject(const std::string& moduleType = "TS");
    void CalculateDesign() override;
    void CalculateCost() override;

    // Adds a project-level detail.
    DetailData* Add(const char* key, const char* type, const char* unit, const char* value);
    double Value(const char* key);
    wxString Text(const char* key);

    int designRuns = 0;
    int costRuns = 0;
    std::function<void(TestProject&)> design; // runs inside CalculateDesign when set
    std::function<void(TestProject&)> cost;   // runs inside CalculateCost when set
};

void Pump();
// Folder with a help book for dialogs that offer help.
const std::string& HelpFolder();
// Types a text into a field as the user does and presses Enter.
void TypeAndEnter(wxTextCtrl* field, const wxString& text);
// Handler errors reported through the guard since the last call.
std::vector<std::string> TakeHandlerErrors();
// The file of the tests' master catalogue.
const std::string& MasterCataloguePath();
// The (event, window id) pairs of a window class's own static event table, in table order.
std::vector<std::pair<int, int>> OwnTableEntries(const wxEventTable* table);
// Whether a window binds the event of that id at run time as well (or for every id).
bool BoundAtRunTime(const wxEvtHandler& handler, int type, int id);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    wxFrame* frame = nullptr;
};

} // namespace paneltest
