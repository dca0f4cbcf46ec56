// What the demineralization check plug-in's entry point and its module object do when no object can be
// allocated: the allocation error passes on to the caller (the module factory or the project
// allocator), and nothing half made is left behind.
#include <vnmod_vec/VECModule.h>

#include <RefusedAllocation.h>

#include <gtest/gtest.h>

extern "C" ModuleBase* GetModuleBase();

TEST(EntryWithoutMemory, TheAllocationErrorReachesTheCaller)
{
    iex::vec::VECModuleBase module;
    moduletest::ExpectAllocationErrorReachesTheCaller(module, &GetModuleBase);
}
