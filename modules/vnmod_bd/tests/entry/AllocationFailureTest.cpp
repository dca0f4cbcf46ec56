// What the basic design plug-in's entry point and its module object do when no object can be
// allocated: the allocation error passes on to the caller (the module factory or the project
// allocator), and nothing half made is left behind.
#include <vnmod_bd/BDModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <utility>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, TheAllocationErrorReachesTheCaller)
{
    bd::BDModuleBase module;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"GetModuleBase", [] { delete GetModuleBase(); }},
        {"CreateProject", [&module] { module.DeleteProject(module.CreateProject(100, 1, 1, 0, false, LoggerRef())); }},
        {"CreateProjectPanelFactory", [&module] { module.DeleteProjectPanelFactory(module.CreateProjectPanelFactory()); }},
    };
    for (const auto& [name, call] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(moduletest::Refusing(0, call), std::bad_alloc);
    }
    // Once memory is there again the factory is made whole.
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->getModulePanelNames().size(), 4u);
    module.DeleteProjectPanelFactory(factory);
}

TEST(BdEntry, EachCallGivesAModuleObjectOfItsOwn)
{
    std::unique_ptr<ModuleBase> first(GetModuleBase());
    std::unique_ptr<ModuleBase> second(GetModuleBase());
    ASSERT_NE(dynamic_cast<bd::BDModuleBase*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<bd::BDModuleBase*>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    first.reset();
    ProjectPanelFactory* factory = second->CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    second->DeleteProjectPanelFactory(factory);
}
