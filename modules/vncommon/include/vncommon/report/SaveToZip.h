#pragma once

#include <string>
#include <utility>
#include <vector>

#include <wx/mstream.h>
#include <wx/string.h>

// Packs documents held in memory streams into a zip archive, each followed by an
// entry with its checksum so that a reader can tell a changed document.
// Entries: base name + k + ".dat", then "checksum" + k + ".dat", for k = 1..n.
class SaveToZip
{
public:
    // The stream becomes document 1 with `label` as its entry comment.
    SaveToZip(wxMemoryOutputStream& stream, const wxString& baseName, const wxString& label);
    explicit SaveToZip(const std::string& baseName);

    // The writer refers to the stream; it must stay alive until Save returns.
    void AddStream(wxMemoryOutputStream& stream, const wxString& label);

    // Writes and finishes the archive; `out` is not closed and its state is the caller's to check.
    void Save(wxOutputStream& out);

private:
    std::string m_baseName;
    std::vector<std::pair<std::reference_wrapper<wxMemoryOutputStream>, wxString>> m_streams;
};
