/*
 * Maps the font names used by documents to families that fontconfig knows, and builds Pango font
 * descriptions from them. Registration finds a font file, adds it to the process-wide fontconfig
 * configuration and stores the family name read from it under a lower-case alias and a style slot.
 * ResolveFont later turns a name, style and size into a description, trying aliases first, then a
 * few generic names, then installed families. One shared manager holds this state behind a mutex.
 * A font must be registered before text asks for its alias, unless the system already has a family
 * of that name.
 */
#include "vnpdf/PdfFontManager.h"

#include "PdfDocumentImpl.h"
#include "vnpdf/PdfDocument.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <wx/filename.h>

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

namespace vnpdf
{

namespace
{

// One style slot of an alias. fcFamily counts while set is true; it is the name handed to Pango
// and may differ from the alias.
struct Face
{
    bool set = false;
    wxString fcFamily;
};

struct Family
{
    std::array<Face, 4> faces; // by style bits Bold|Italic
};

std::string ToUtf8(const wxString& s)
{
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

// The Latin name of a face when it has several (CJK fonts list localized names first).
wxString FamilyOf(FcPattern* pattern)
{
    FcChar8* value = nullptr;
    wxString first;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    {
        wxString name = wxString::FromUTF8(reinterpret_cast<const char*>(value));
        // Fallback when no name is pure ASCII. It stays empty if the pattern has no family at all,
        // which AddFile reports as an error.
        if (first.empty())
            first = name;
        if (name.IsAscii())
            return name;
    }
    return first;
}

} // namespace

// Find, AddFile, ConfigChanged and SystemHas do not lock, so their caller must hold mutex. The
// mutex is not recursive: a method holding it must not call another method that locks it.
struct PdfFontManager::Impl
{
    std::mutex mutex;
    std::vector<wxString> searchPath;
    std::map<wxString, Family> aliases;      // lower-case alias
    std::map<wxString, bool> systemFamilies; // lower-case name -> installed
    PangoFontMap* fontMap = nullptr;

    // Returns the full path of an existing file, or an empty string. A relative name is tried in
    // the search folders in the order they were added, then against the current directory, so an
    // earlier folder wins.
    wxString Find(const wxString& fileName) const
    {
        wxFileName fn(fileName);
        if (fn.IsAbsolute())
            return fn.FileExists() ? fn.GetFullPath() : wxString();
        for (const wxString& dir : searchPath)
        {
            wxFileName candidate(dir, fileName);
            if (candidate.FileExists())
                return candidate.GetFullPath();
        }
        if (fn.FileExists())
        {
            fn.MakeAbsolute();
            return fn.GetFullPath();
        }
        return {};
    }

    // Pango font maps cache what fontconfig told them, so the manager's own map and cairo's
    // default map must both look again. The name cache goes too, because a family recorded as
    // missing may exist now.
    void ConfigChanged()
    {
        if (fontMap && PANGO_IS_FC_FONT_MAP(fontMap))
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
        PangoFontMap* def = pango_cairo_font_map_get_default();
        if (def && def != fontMap && PANGO_IS_FC_FONT_MAP(def))
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(def));
        systemFamilies.clear();
    }

    // Adds the file to the process font configuration; returns the face's family name.
    wxString AddFile(const wxString& path, int faceIndex)
    {
        int count = 0;
        FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(ToUtf8(path).c_str()),
                                             faceIndex, nullptr, &count);
        if (!pattern)
            throw std::runtime_error(ToUtf8("Font file cannot be read: " + path));
        wxString family = FamilyOf(pattern);
        // The name is already held in a wxString, so the pattern can be released before the checks
        // that throw.
        FcPatternDestroy(pattern);
        if (family.empty())
            throw std::runtime_error(ToUtf8("Font file has no family name: " + path));
        if (!FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                    reinterpret_cast<const FcChar8*>(ToUtf8(path).c_str())))
            throw std::runtime_error(ToUtf8("Font file cannot be added: " + path));
        ConfigChanged();
        return family;
    }

    // Tells whether fontconfig lists a family, ignoring case and comparing all names of a font,
    // localized ones included. Listing fonts is slow, so both answers, found and not found, are
    // cached until ConfigChanged clears them. Files added by AddFile count as well.
    bool SystemHas(const wxString& name)
    {
        const wxString key = name.Lower();
        auto it = systemFamilies.find(key);
        if (it != systemFamilies.end())
            return it->second;
        bool found = false;
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, os);
        if (set)
        {
            for (int i = 0; i < set->nfont && !found; ++i)
            {
                FcChar8* value = nullptr;
                for (int j = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, j, &value) == FcResultMatch; ++j)
                {
                    if (wxString::FromUTF8(reinterpret_cast<const char*>(value)).Lower() == key)
                    {
                        found = true;
                        break;
                    }
                }
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(os);
        FcPatternDestroy(pattern);
        systemFamilies[key] = found;
        return found;
    }
};

// The instance is built on the first call; the language guarantees this happens once even if
// several threads arrive together.
PdfFontManager& PdfFontManager::Get()
{
    static PdfFontManager instance;
    return instance;
}

PdfFontManager::PdfFontManager() : m_impl(std::make_unique<Impl>())
{
    FcInit();
    // The FreeType backend gives a font map based on fontconfig, which is what ConfigChanged needs
    // to refresh it.
    m_impl->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PdfFontManager::~PdfFontManager() = default;

PdfFontManager::Impl& PdfFontManager::GetImpl()
{
    return *m_impl;
}

void PdfFontManager::AddSearchPath(const wxString& folder)
{
    std::lock_guard lock(m_impl->mutex);
    if (folder.empty())
        return;
    for (const wxString& d : m_impl->searchPath)
        if (d == folder)
            return;
    m_impl->searchPath.push_back(folder);
}

wxString PdfFontManager::FindFile(const wxString& fileName) const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->Find(fileName);
}

// Throws if the file is missing or unreadable. The alias entry is created after those checks, so a
// failed call leaves no empty family behind for ResolveFont to find.
void PdfFontManager::RegisterFont(const wxString& alias, const wxString& fileName, int style, int faceIndex)
{
    std::lock_guard lock(m_impl->mutex);
    const wxString path = m_impl->Find(fileName);
    if (path.empty())
    {
        wxString where;
        for (const wxString& d : m_impl->searchPath)
            where += (where.empty() ? "" : ", ") + d;
        throw std::runtime_error(
            ToUtf8("Font file not found: " + fileName + (where.empty() ? "" : " (searched " + where + ")")));
    }
    const wxString family = m_impl->AddFile(path, faceIndex);
    // The mask keeps the two bits for bold and italic and drops others such as underline, so the
    // index stays within 0 to 3.
    Face& face = m_impl->aliases[alias.Lower()].faces[style & 3];
    face.set = true;
    face.fcFamily = family;
}

void PdfFontManager::RegisterSystemFamily(const wxString& alias, int style)
{
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->SystemHas(alias))
        throw std::runtime_error(ToUtf8("Font family not found: " + alias));
    Face& face = m_impl->aliases[alias.Lower()].faces[style & 3];
    face.set = true;
    face.fcFamily = alias;
}

// Looks for well-known font files first, then takes the first font that fontconfig lists for
// Chinese, and throws if neither gives a path.
void PdfFontManager::RegisterCjkFont(const wxString& alias)
{
    static const char* const kKnownFiles[] = {
        "wqy-zenhei.ttc", "wqy-microhei.ttc", "NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf",
        "uming.ttc",      "ukai.ttc"};
    wxString path;
    {
        // The lock ends with this block because RegisterFont below takes the same mutex and would
        // deadlock otherwise.
        std::lock_guard lock(m_impl->mutex);
        // File names form the outer loop, so the order of this list outranks the order of the
        // folders.
        for (const char* name : kKnownFiles)
        {
            wxFileName fn(name);
            for (const wxString& dir : m_impl->searchPath)
            {
                wxFileName candidate(dir, name);
                if (candidate.FileExists())
                {
                    path = candidate.GetFullPath();
                    break;
                }
            }
            if (!path.empty())
                break;
        }
        if (path.empty())
        {
            // Ask the system for a face that covers Chinese.
            FcPattern* pattern = FcPatternCreate();
            FcLangSet* langs = FcLangSetCreate();
            FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
            FcPatternAddLangSet(pattern, FC_LANG, langs);
            FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
            FcFontSet* set = FcFontList(nullptr, pattern, os);
            if (set && set->nfont > 0)
            {
                FcChar8* file = nullptr;
                if (FcPatternGetString(set->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
                    path = wxString::FromUTF8(reinterpret_cast<const char*>(file));
            }
            if (set)
                FcFontSetDestroy(set);
            FcObjectSetDestroy(os);
            FcLangSetDestroy(langs);
            FcPatternDestroy(pattern);
        }
    }
    if (path.empty())
        throw std::runtime_error(ToUtf8("No CJK font found for " + alias));
    // Both weights use face 0 of the same file, so bold text resolves to this family too;
    // ResolveFont still asks Pango for the bold weight.
    RegisterFont(alias, path, PdfFontStyle::Regular, 0);
    RegisterFont(alias, path, PdfFontStyle::Bold, 0);
}

bool PdfFontManager::IsRegistered(const wxString& alias) const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->aliases.count(alias.Lower()) > 0;
}

// The map remains the manager's, so the caller gets no reference to release. It is set once in the
// constructor, which is why no lock is taken.
PangoFontMap* SharedFontMap()
{
    return PdfFontManager::Get().GetImpl().fontMap;
}

// The caller owns the result and must free it with pango_font_description_free. Throws for an
// unknown family, which callers also use as a check before accepting a name.
PangoFontDescription* ResolveFont(const wxString& family, int style, double size)
{
    PdfFontManager::Impl& m = PdfFontManager::Get().GetImpl();
    wxString fcFamily;
    {
        std::lock_guard lock(m.mutex);
        const wxString key = family.Lower();
        auto it = m.aliases.find(key);
        // A registered alias comes first, so registering "arial" overrides the built-in substitute
        // below.
        if (it != m.aliases.end())
        {
            const auto& faces = it->second.faces;
            // Exact style first, then each style bit alone, then whichever slot is set. With style
            // 3 and slots 0 and 2 registered, 3 and 1 are skipped and slot 2 is taken.
            const int order[] = {style & 3, style & 1, style & 2, 0, 1, 2, 3};
            for (int s : order)
                if (faces[s].set)
                {
                    fcFamily = faces[s].fcFamily;
                    break;
                }
        }
        else if (key == "arial" || key == "helvetica" || key == "sans")
        {
            fcFamily = m.SystemHas("DejaVu Sans") ? "DejaVu Sans" : "Sans";
        }
        else if (key == "times" || key == "serif")
        {
            fcFamily = m.SystemHas("DejaVu Serif") ? "DejaVu Serif" : "Serif";
        }
        else if (key == "courier" || key == "monospace")
        {
            fcFamily = m.SystemHas("DejaVu Sans Mono") ? "DejaVu Sans Mono" : "Monospace";
        }
        else if (m.SystemHas(family))
        {
            fcFamily = family;
        }
        else
        {
            throw std::runtime_error(ToUtf8("Font family not found: " + family));
        }
    }
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, ToUtf8(fcFamily).c_str());
    pango_font_description_set_weight(d,
                                      (style & PdfFontStyle::Bold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, (style & PdfFontStyle::Italic) ? PANGO_STYLE_ITALIC
                                                                       : PANGO_STYLE_NORMAL);
    // An absolute size is independent of the screen resolution. Pango counts in 1/1024 units, so
    // size 12 becomes 12288.
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    return d;
}

} // namespace vnpdf
