#pragma once

// Process-wide registry of the fonts that PDF documents may use: a search path for font
// files and family aliases mapped to font files (one file per style).

#include <wx/string.h>

#include <memory>
#include <mutex>

namespace vnpdf
{

class PdfFontManager
{
public:
    static PdfFontManager& Get();

    // Folder searched for relative font file names (later folders after earlier ones).
    void AddSearchPath(const wxString& folder);
    // Registers the face faceIndex of the font file under the alias for the style (Regular,
    // Bold, Italic or Bold|Italic; Underline is ignored). Throws std::runtime_error naming the
    // path when the file cannot be found in the search path or is not a readable font.
    void RegisterFont(const wxString& alias, const wxString& fileName, int style = 0, int faceIndex = 0);
    // Registers an installed system family (fontconfig) under the alias as it is. Throws
    // std::runtime_error when no installed font has that family name.
    void RegisterSystemFamily(const wxString& alias, int style = 0);
    // Registers the installation's CJK font (search path first, then the system) under the
    // alias, regular and bold. Throws std::runtime_error when none is found.
    void RegisterCjkFont(const wxString& alias);
    bool IsRegistered(const wxString& alias) const;
    // Full path of a font file found in the search path; empty when not found.
    wxString FindFile(const wxString& fileName) const;

    struct Impl;
    Impl& GetImpl();

private:
    PdfFontManager();
    ~PdfFontManager();
    std::unique_ptr<Impl> m_impl;
};

} // namespace vnpdf
