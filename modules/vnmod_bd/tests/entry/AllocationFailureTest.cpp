// What the basic design plug-in's entry point and its module object give when no object can be
// allocated: nothing, and no exception, so that the module factory offers no project of the
// module instead of failing.
#include <vnmod_bd/BDModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, ModuleObjectsAreNullNotAnException)
{
    bd::BDModuleBase module;
    moduletest::ExpectModuleObjectsNullWithoutMemory(module, &GetModuleBase);
}
