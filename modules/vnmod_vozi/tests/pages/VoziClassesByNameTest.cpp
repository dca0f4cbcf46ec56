// Pages and dialogs other windows create by their class name (layouts, tests, the report of
// window names) must be known to the toolkit under those names, with the base the name promises.

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/object.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <memory>

TEST(VoziClassesByName, KnownAndCreatable)
{
    const struct {
        const char* name;
        wxClassInfo* base;
    } cases[] = {
        {"VOZIEnergyPanel", CLASSINFO(wxPanel)},
        {"VOZIEnergyPassPanel", CLASSINFO(wxPanel)},
        {"VOZIPostTreatmentPanel", CLASSINFO(wxPanel)},
        {"VOZIChemicalTreatmentPanel", CLASSINFO(wxPanel)},
        {"VOZITreatmentBook", CLASSINFO(wxBookCtrlBase)},
        {"VOZITreatmentBookEvent", CLASSINFO(wxNotifyEvent)},
        {"VOZINominalElementSpecifications", CLASSINFO(wxDialog)},
        {"VOZIVesselConfiguration", CLASSINFO(wxDialog)},
        {"VOZIScalingPanel", CLASSINFO(wxPanel)},
        {"VOZIDesignParamsPass1", CLASSINFO(wxPanel)},
        {"VOZIDesignComposition", CLASSINFO(wxPanel)},
        {"VOZIDesignOverview", CLASSINFO(wxPanel)},
        {"VOZICostsPanel", CLASSINFO(wxPanel)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(c.base));
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.name));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassInfo(), info);
        // Created by name, a window is not made yet: whoever asked creates it under a parent.
        if (auto* window = dynamic_cast<wxWindow*>(object.get())) {
            EXPECT_EQ(window->GetHandle(), nullptr);
        }
    }
}
