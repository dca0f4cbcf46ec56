// What the plug-in's entry points, its module object and its page factory give when no object
// can be allocated: nothing, and no exception, so that the module factory and the project window
// show no project or page instead of failing.
#include "RoTestSupport.h"

#include <vnmod_ro/ROModule.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/app/VTHelpFileProvider.h>

#include <wx/panel.h>

#include <pagesupport/FixedPaths.h>
#include <RefusedAllocation.h>

#include <gtest/gtest.h>

#include <string>

extern "C" ModuleBase* GetModuleBase();

namespace
{

TEST(EntryWithoutMemory, ModuleObjectsAreNullNotAnException)
{
    ROModuleBase module;
    moduletest::ExpectModuleObjectsNullWithoutMemory(module, &GetModuleBase);
}

TEST(EntryWithoutMemory, EveryPageIsNullNotAnException)
{
    rotest::ScopedOverrides overrides;
    std::unique_ptr<ROProject> project = rotest::NewProject();
    ro_ProjectPanelFactory factory;
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(std::string(VN_DIST_DIR) + "/locale", "en");
    // Every page is a panel: the names' small texts are still made, the page itself cannot be.
    for (const wxString& name : factory.getModulePanelNames())
    {
        VtPanel* page = reinterpret_cast<VtPanel*>(1);
        EXPECT_NO_THROW(
            page =
                moduletest::Refusing(sizeof(wxPanel), [&]
                         { return factory.createProjectPanel(name, project.get(), paths, nullptr, help); }))
            << name;
        EXPECT_EQ(page, nullptr) << name;
    }
}

} // namespace
