#pragma once
// The reverse-osmosis result pages' fixture: a brackish well water designed with its default
// array, the details and shown figures a test reads, and the handler errors it expects none of.

#include <pagesupport/PageScenario.h>

#include "BrackishWellScenario.h"

#include <ModuleTestSupport.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <NetTestSupport.h>

#include <vnnet/Network.h>
#include <vnproject/groups/ROProjectData.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/bookctrl.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace rotest {

class RoResultPages : public rotest::BrackishWellScenario {
protected:
    RoResultPages() = default;

    DetailData* Detail(const char* key, int pass = -1) { return ModuleProject()->FindDetail(key, pass, -1, -1, -1); }
    double Value(const char* key, int pass = -1)
    {
        DetailData* d = Detail(key, pass);
        return d ? d->GetDoubleValue() : std::nan("");
    }

    // A number as a field shows it (the test runs in the C locale).
    static double Number(wxWindow* field)
    {
        double value = std::nan("");
        wxString text = pagetest::Shown(field);
        text.Replace(",", "");
        if (!text.ToCDouble(&value))
            ADD_FAILURE() << "not a number: " << text;
        return value;
    }

    // A new project with a brackish well water of 20 m3/h, designed with its default array.
    void NewDesign()
    {
        EnterBrackishWellAndShowDesign();
        if (HasFatalFailure())
            return;
        ASSERT_GT(Value("pass/flow.perm", 1), 0.0);
    }

    void ExpectNoHandlerErrors()
    {
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << "handler error: " << e;
        pagetest::Record().handlerErrors.clear();
    }
};

} // namespace rotest
