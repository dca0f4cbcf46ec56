// What the basic design plug-in's entry point and its module object do when no object can be
// allocated: the allocation error passes on to the caller (the module factory or the project
// allocator), and nothing half made is left behind.
#include <vnmod_bd/BDModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

#include <typeinfo>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, TheAllocationErrorReachesTheCaller)
{
    bd::BDModuleBase module;
    moduletest::ExpectAllocationErrorReachesTheCaller(module, &GetModuleBase);
}

TEST(BdEntry, EachCallGivesAModuleObjectOfItsOwn)
{
    moduletest::ExpectEachCallGivesAModuleObjectOfItsOwn(&GetModuleBase, typeid(bd::BDModuleBase));
}
