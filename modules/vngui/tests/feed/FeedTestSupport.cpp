/*
 * Starts one toolkit application for the whole test program and supplies the element table, parser
 * and compounds the feed tests build on. The environment is registered while globals are
 * initialised, before the tests run, and turns handler errors into test failures. No main loop
 * runs here, so tests call Pump to have queued events delivered.
 */
#include "FeedTestSupport.h"

#include <vngui/app/HandlerGuard.h>

#include <wx/app.h>
#include <wx/log.h>

#include <gtest/gtest.h>
#include <guitest/Toolkit.h>

namespace feedtest
{

namespace
{
Element MakeElement(const char* symbol, const char* name, double mass, const char* oxidation = "")
{
    Element e;
    e.element = symbol;
    e.name = name;
    e.atomicmass = mass;
    e.oxidationnumbers = oxidation;
    return e;
}

// A GUI application for the box tests; handler failures fail the test that caused them.
class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vngui_feed_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
        // A test that checks log records has to switch logging on itself.
        wxLog::EnableLogging(false);
        gui_utils::SetHandlerErrorReporter(
            [](const wxString& where, const wxString& message)
            { ADD_FAILURE() << "handler error in " << where << ": " << message; });
        // No box opens in the tests (a refused entry tells the user in one).
        gui_utils::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });
    }
    void TearDown() override { guitest::StopToolkit(); }
};

// GoogleTest takes ownership of the environment; the variable is there to make the registration
// run.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);
} // namespace

// Xx has no name, which makes it a symbol the parser refuses. The expected molar masses in the
// tests rest on these numbers.
std::vector<Element> ElementTable()
{
    return {MakeElement("H", "Hydrogen", 1.008, "1,-1"),
            MakeElement("C", "Carbon", 12.011, "4,2,-4"),
            MakeElement("N", "Nitrogen", 14.007),
            MakeElement("O", "Oxygen", 15.999, "-2"),
            MakeElement("Na", "Sodium", 22.990, "1"),
            MakeElement("S", "Sulfur", 32.06, "6,4,-2"),
            MakeElement("Cl", "Chlorine", 35.45),
            MakeElement("Ca", "Calcium", 40.078, "2"),
            MakeElement("Fe", "Iron", 55.845, "3,2"),
            MakeElement("Cu", "Copper", 63.546, "2,1"),
            MakeElement("Xx", "", 1.0)};
}

std::unique_ptr<ChemicalFormulaParser> MakeParser()
{
    return std::make_unique<ChemicalFormulaParser>(ElementTable());
}

Compound MakeCompound(const std::string& name, const std::string& formula, int conjugate, int valency,
                      double pKa)
{
    return Compound(MakeParser(), -1, name, formula, pKa, valency, 0, conjugate, 0, "test");
}

void Pump()
{
    // A handler may queue further events, hence several rounds; without an application nothing is
    // done.
    for (int i = 0; i < 5 && wxTheApp; ++i)
        wxTheApp->ProcessPendingEvents();
}

} // namespace feedtest
