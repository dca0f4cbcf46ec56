// What the condensate polisher plug-in's entry point and its module object do when no object can be
// allocated: the allocation error passes on to the caller (the module factory or the project
// allocator), and nothing half made is left behind.
#include <vnmod_cp/CPModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, TheAllocationErrorReachesTheCaller)
{
    iex::cp::CPModuleBase module;
    moduletest::ExpectAllocationErrorReachesTheCaller(module, &GetModuleBase);
}
