// What the closed-circuit plug-in's entry point and its module object do when no object can be
// allocated: the allocation error passes on to the caller (the module factory or the project
// allocator), and nothing half made is left behind.
#include <vnmod_vozi/VOZIModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

#include <typeinfo>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, TheAllocationErrorReachesTheCaller)
{
    VOZIModuleBase module;
    moduletest::ExpectAllocationErrorReachesTheCaller(module, &GetModuleBase);
}

TEST(VoziEntry, EachCallGivesAModuleObjectOfItsOwn)
{
    moduletest::ExpectEachCallGivesAModuleObjectOfItsOwn(&GetModuleBase, typeid(VOZIModuleBase));
}
