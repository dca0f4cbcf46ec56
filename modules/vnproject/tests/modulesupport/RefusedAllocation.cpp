/*
 * Replaces the global allocation functions with malloc-based ones that first ask two process-wide
 * atomics whether to refuse a request. A RefusedAllocations guard switches the refusal on and off,
 * and the expectation functions use it through Refusing to call a module's entry point and
 * creators without memory. Test bookkeeping that allocates stays outside the guard.
 */
#include "RefusedAllocation.h"

#include <vnproject/ModuleBase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

std::atomic<std::size_t> g_refusedFrom{0};
std::atomic<bool> g_refusing{false};

// With a threshold of 1024, a request for 1023 bytes is served and one for 1024 refused; a
// threshold of 0 refuses every size.
bool Refused(std::size_t size)
{
    return g_refusing && size >= g_refusedFrom;
}

} // namespace

namespace moduletest
{

RefusedAllocations::RefusedAllocations(std::size_t from)
{
    // The threshold is stored before the flag, so a thread that sees the refusal on also sees its
    // threshold.
    g_refusedFrom = from;
    g_refusing = true;
}

RefusedAllocations::~RefusedAllocations()
{
    // One flag serves all guards, so the first one destroyed ends the refusal; they are not meant
    // to be nested.
    g_refusing = false;
}

void ExpectModuleObjectsNullWithoutMemory(ModuleBase& module, ModuleBase* (*entry)())
{
    const std::pair<const char*, std::function<void*()>> cases[] = {
        {"GetModuleBase", [entry] { return static_cast<void*>(entry()); }},
        {"CreateProject",
         [&module] { return static_cast<void*>(module.CreateProject(100, 1, 1, 0, false, LoggerRef())); }},
        {"CreateProjectPanelFactory", [&module] { return static_cast<void*>(module.CreateProjectPanelFactory()); }},
    };
    for (const auto& [name, call] : cases)
    {
        // A non-null start value makes the null check fail too when the call throws and assigns
        // nothing.
        void* made = reinterpret_cast<void*>(1);
        EXPECT_NO_THROW(made = Refusing(0, call)) << name;
        EXPECT_EQ(made, nullptr) << name;
    }
}

void ExpectAllocationErrorReachesTheCaller(ModuleBase& module, ModuleBase* (*entry)())
{
    ProjectPanelFactory* before = module.CreateProjectPanelFactory();
    ASSERT_NE(before, nullptr);
    // Copied, because the returned reference may not outlive the factory deleted next.
    const std::vector<wxString> names = before->getModulePanelNames();
    module.DeleteProjectPanelFactory(before);

    // Each call hands its result straight to the matching deletion, so an object made against
    // expectation is not leaked.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"GetModuleBase", [entry] { delete entry(); }},
        {"CreateProject",
         [&module] { module.DeleteProject(module.CreateProject(100, 1, 1, 0, false, LoggerRef())); }},
        {"CreateProjectPanelFactory",
         [&module] { module.DeleteProjectPanelFactory(module.CreateProjectPanelFactory()); }},
    };
    for (const auto& [name, call] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(Refusing(0, call), std::bad_alloc);
    }

    ProjectPanelFactory* after = module.CreateProjectPanelFactory();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getModulePanelNames(), names);
    module.DeleteProjectPanelFactory(after);
}

void ExpectEachCallGivesAModuleObjectOfItsOwn(ModuleBase* (*entry)(), const std::type_info& moduleClass)
{
    std::unique_ptr<ModuleBase> first(entry());
    std::unique_ptr<ModuleBase> second(entry());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Applied to a reference to a polymorphic object, typeid gives the class of the object itself,
    // not ModuleBase.
    const ModuleBase& firstObject = *first;
    const ModuleBase& secondObject = *second;
    EXPECT_EQ(typeid(firstObject), moduleClass);
    EXPECT_EQ(typeid(secondObject), moduleClass);
    EXPECT_NE(first.get(), second.get());
    // Destroyed before the second is used, to show that the second does not depend on it.
    first.reset();
    ProjectPanelFactory* factory = second->CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(factory->getModulePanelNames().empty());
    second->DeleteProjectPanelFactory(factory);
}

} // namespace moduletest

// The compiler cannot see that these deletes pair with the allocations below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The program's own allocation functions: those that cannot give memory throw, the others return
// null, as the library's own do.
void* operator new(std::size_t size)
{
    // Zero bytes are requested as one, since malloc(0) may return null and would then look like
    // exhausted memory. The library's default array forms forward here as well.
    if (!Refused(size))
        if (void* p = std::malloc(size ? size : 1))
            return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Refused(size) ? nullptr : std::malloc(size ? size : 1);
}

// Freeing never consults the refusal, so objects can still be released while an exception unwinds.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// Called when a constructor throws after the nothrow form gave memory.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
