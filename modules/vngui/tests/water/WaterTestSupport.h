#pragma once
// Fixtures of the water-analysis tests: a wx application, a master catalogue built from the
// repository's SQL (plus a few condensate-polishing rows), a copy of the encrypted project
// database template, and a project whose feed water is a full liquid detail list.

#include <vnproject/Project.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace watertest {

class WaterProject : public Project {
public:
    explicit WaterProject(const std::string& moduleType = "RO", const LoggerRef& logger = LoggerRef());
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override;
    int designRuns = 0;
    // Whether the last design was asked to mix the blend anew.
    bool designBlended = false;
    // Sets an ion entry (value, unit) and normalises it.
    void SetIon(const char* ion, double value, const char* unit = "meq/l");
    double Value(const char* key, long liquid = 1);
    wxString Text(const char* key, long liquid = 1);
};

// Switches the numeric locale of the C library for a scope (false Ok() when not installed).
class NumericLocale {
public:
    explicit NumericLocale(const char* name);
    ~NumericLocale();
    bool Ok() const { return m_ok; }

private:
    std::string m_saved;
    bool m_ok = false;
};

// Types a text into a field as the user does (marks it modified) and presses Enter.
void TypeAndEnter(wxTextCtrl* field, const wxString& text);
void Pump();
// Folder with a help book for the pages' help provider.
const std::string& HelpFolder();

// Runs SQL on the user library the tests' session holds open, through a connection of its own.
void ExecOnUserLibrary(const std::string& sql);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    wxFrame* frame = nullptr;
};

} // namespace watertest
