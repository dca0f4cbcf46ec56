#pragma once
// Allocations refused on request, as a full memory refuses them, for the tests of what a module
// gives when no object can be allocated. The program linking RefusedAllocation.cpp replaces the
// global allocation functions with ones that consult the refusal; only such a test program links
// it, in a program of its own.

#include <cstddef>
#include <typeinfo>

class ModuleBase;

namespace moduletest
{

// While alive, every allocation of at least `from` bytes is refused: the throwing forms throw
// std::bad_alloc, the nothrow forms give null.
class RefusedAllocations
{
public:
    explicit RefusedAllocations(std::size_t from = 0);
    ~RefusedAllocations();
    RefusedAllocations(const RefusedAllocations&) = delete;
    RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

// Runs the call with the allocations of at least `from` bytes refused.
template <class Call> auto Refusing(std::size_t from, Call call)
{
    const RefusedAllocations refused(from);
    return call();
}

// With every allocation refused: the module library's entry point, the module object's new project
// and its new page factory are each null, and none throws.
void ExpectModuleObjectsNullWithoutMemory(ModuleBase& module, ModuleBase* (*entry)());

// With every allocation refused: the module library's entry point, the module object's new project
// and its new page factory each raise std::bad_alloc to the caller; once memory is there again a
// new page factory holds the same page names as one made before.
void ExpectAllocationErrorReachesTheCaller(ModuleBase& module, ModuleBase* (*entry)());

// Two calls of the entry point give two module objects of the module's class; the second still
// makes a page factory after the first is destroyed.
void ExpectEachCallGivesAModuleObjectOfItsOwn(ModuleBase* (*entry)(), const std::type_info& moduleClass);

} // namespace moduletest
