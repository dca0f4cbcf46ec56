// Pages and dialogs other windows create by their class name (layouts, tests, the report of
// window names) must be known to the toolkit under those names, with the base the name promises.

#include "../../src/pages/VOZIDesignComposition.h"

#include <vnmod_vozi/VOZIProject.h>

#include <wx/bookctrl.h>
#include <wx/grid.h>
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

// The composition page's element table is known by its own name, and a composition page made by
// name holds the table's storage as one made with its project does: twelve labels and, in each of
// the twelve columns, a cell for every cycle and element the project keeps.
TEST(VoziClassesByName, TheElementTableAndItsStorage)
{
    const wxClassInfo* table = wxClassInfo::FindClass("DetailsGridTable");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsKindOf(CLASSINFO(wxGridTableBase)));
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("VOZIDesignComposition"));
    auto* page = dynamic_cast<VOZIDesignComposition*>(object.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDetailLabels().size(), 12u);
    for (const wxArrayString& column : page->GetDetailColumns())
        EXPECT_EQ(column.size(), static_cast<std::size_t>(VOZIProject::kMaxCycles) * 10);
}
