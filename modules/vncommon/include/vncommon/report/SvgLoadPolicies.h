#pragma once

#include <memory>

#include <wx/string.h>

class wxXmlDocument;

// Fetches an SVG document from the graphics archive "vnbase.zrc" in `folder`
// (which must end with a path separator).
struct ArchiveLoadPolicy
{
    static std::shared_ptr<wxXmlDocument> Load(const wxString& entryName, const wxString& folder);
};

// Fetches an SVG document from a file in `folder`.
struct FileLoadPolicy
{
    static std::shared_ptr<wxXmlDocument> Load(const wxString& fileName, const wxString& folder);
};
