// What the plug-in's entry points, its module object and its page factory give when no object
// can be allocated: nothing, and no exception, so that the module factory and the project window
// show no project or page instead of failing.
#include "RoTestSupport.h"

#include <vnmod_ro/ROModule.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/app/VTHelpFileProvider.h>

#include <wx/panel.h>

#include <pagesupport/FixedPaths.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

extern "C" ModuleBase* GetModuleBase();

namespace
{

// While set, every allocation of at least this many bytes is refused, as a full memory refuses it.
std::atomic<std::size_t> g_refusedFrom{0};
std::atomic<bool> g_refusing{false};

bool Refused(std::size_t size)
{
    return g_refusing && size >= g_refusedFrom;
}

// Runs the call with the allocations of at least `from` bytes refused.
template <class Call> auto Refusing(std::size_t from, Call call)
{
    struct Guard
    {
        explicit Guard(std::size_t from)
        {
            g_refusedFrom = from;
            g_refusing = true;
        }
        ~Guard() { g_refusing = false; }
    } guard(from);
    return call();
}

} // namespace

// The compiler cannot see that these deletes pair with the allocations below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The program's own allocation functions: those that cannot give memory throw, the others return
// null, as the library's own do.
void* operator new(std::size_t size)
{
    if (!Refused(size))
        if (void* p = std::malloc(size ? size : 1))
            return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Refused(size) ? nullptr : std::malloc(size ? size : 1);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace
{

TEST(EntryWithoutMemory, ModuleObjectsAreNullNotAnException)
{
    ROModuleBase module;
    const std::pair<const char*, std::function<void*()>> cases[] = {
        {"GetModuleBase", [] { return static_cast<void*>(GetModuleBase()); }},
        {"CreateProject",
         [&module] { return static_cast<void*>(module.CreateProject(100, 1, 1, 0, false, LoggerRef())); }},
        {"CreateProjectPanelFactory",
         [&module] { return static_cast<void*>(module.CreateProjectPanelFactory()); }},
    };
    for (const auto& [name, call] : cases)
    {
        void* made = reinterpret_cast<void*>(1);
        EXPECT_NO_THROW(made = Refusing(0, call)) << name;
        EXPECT_EQ(made, nullptr) << name;
    }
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
                Refusing(sizeof(wxPanel), [&]
                         { return factory.createProjectPanel(name, project.get(), paths, nullptr, help); }))
            << name;
        EXPECT_EQ(page, nullptr) << name;
    }
}

} // namespace
