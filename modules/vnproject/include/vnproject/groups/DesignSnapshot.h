#pragma once
// The design snapshot of the undo history and the run comparison, held in memory only: the
// groups and details the project document would hold, in plain binary form (no XML, no
// compression), each detail list's keys written once per distinct list. Numbers keep every bit.
//
// Restoring takes the values into the project's own tree the way loading the document does,
// detail by detail; a snapshot whose groups or keys the tree does not hold (or whose texts need
// the document's own reading) is rebuilt into a tree of its own and goes the document's way.

#include <vnproject/groups/ROProjectData.h>

#include <string>

namespace designsnapshot
{

// The bytes of the tree. `readable` is kept with them: whether the project header could be
// read from the tree (a snapshot without it cannot be restored).
std::string Write(const ROProjectData& data, bool readable);

// Whether the bytes are a snapshot of this form at all.
bool IsSnapshot(const char* bytes, std::size_t size);

enum class Restore
{
    Done,       // values taken into the tree
    Unreadable, // damaged or without a project header; the tree is unchanged
    Document    // the tree lacks groups or keys of the snapshot; the tree is unchanged
};

// Takes the snapshot's values into the tree; changes nothing unless it returns Done.
Restore Apply(const char* bytes, std::size_t size, ROProjectData& data);

// The tree the bytes hold, for restoring through the project document; false when damaged.
bool Rebuild(const char* bytes, std::size_t size, ROProjectData& out);

} // namespace designsnapshot
