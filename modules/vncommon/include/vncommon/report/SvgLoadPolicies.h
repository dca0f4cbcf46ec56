#pragma once

#include <memory>

#include <wx/string.h>

class wxXmlDocument;

// Fetches an SVG document from the graphics archive "vnbase.zrc" in `folder`
// (which must end with a path separator). Every call hands back a document of its own; the
// parse of an entry is kept while the archive file stays as it was read (its identity, size,
// modification and change times), since each showing of a plant drawing asks for the same
// entry again.
struct ArchiveLoadPolicy
{
    static std::shared_ptr<wxXmlDocument> Load(const wxString& entryName, const wxString& folder);
    // Drops the kept parses and the kept copy of the archive: the next Load of each entry reads
    // the archive file again.
    static void Forget();
};

// Fetches an SVG document from a file in `folder`.
struct FileLoadPolicy
{
    static std::shared_ptr<wxXmlDocument> Load(const wxString& fileName, const wxString& folder);
};
