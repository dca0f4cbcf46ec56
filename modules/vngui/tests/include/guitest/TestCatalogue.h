#pragma once
// Translation catalogues made by a test from a table of texts, in the binary form the toolkit's
// translation loader reads: a test can give a whole text and the words it is also built from
// different translations, which no shipped catalogue does.

#include <wx/intl.h>
#include <wx/translation.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace guitest {

// The catalogue file of the given translations (original text to translated text).
inline std::string MakeCatalogue(const std::map<std::string, std::string>& entries)
{
    std::vector<std::pair<std::string, std::string>> all(entries.begin(), entries.end());
    all.insert(all.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
    const uint32_t n = static_cast<uint32_t>(all.size());
    const uint32_t headerSize = 28;
    const uint32_t origTable = headerSize;
    const uint32_t transTable = origTable + n * 8;
    uint32_t dataStart = transTable + n * 8;
    std::string data;
    std::vector<uint32_t> table;
    auto addString = [&](const std::string& s) {
        table.push_back(static_cast<uint32_t>(s.size()));
        table.push_back(dataStart + static_cast<uint32_t>(data.size()));
        data += s;
        data.push_back('\0');
    };
    for (auto& e : all)
        addString(e.first);
    for (auto& e : all)
        addString(e.second);
    std::string out;
    auto put = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put(0x950412de);
    put(0);
    put(n);
    put(origTable);
    put(transTable);
    put(0);
    put(dataStart);
    for (uint32_t v : table)
        put(v);
    out += data;
    return out;
}

// Hands one catalogue, held in memory, to the translations of one language (of every language
// when `language` is empty).
class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string data, wxString language = "de")
        : m_data(std::move(data)), m_language(std::move(language))
    {
    }
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (!m_language.empty() && lang != m_language)
            return nullptr;
        wxScopedCharBuffer buffer = wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size());
        return wxMsgCatalog::CreateFromData(buffer, domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString langs;
        langs.Add(m_language.empty() ? wxString("de") : m_language);
        return langs;
    }

private:
    std::string m_data;
    wxString m_language;
};

// Installs a German catalogue with the given translations as the only one (none with an empty
// map).
inline void UseTranslations(const std::map<std::string, std::string>& translations)
{
    if (translations.empty()) {
        wxTranslations::Set(nullptr);
        return;
    }
    auto* t = new wxTranslations;
    wxTranslations::Set(t);
    t->SetLoader(new MemoryLoader(MakeCatalogue(translations)));
    t->SetLanguage("de");
    t->AddCatalog("vngui_test");
}

// Puts the given translations in front of those the program has loaded, in whatever language is
// active: they are found first, the other texts keep their translations. The next switch of the
// language loads the shipped catalogues alone again.
inline bool AddCatalogueInFront(const std::map<std::string, std::string>& translations)
{
    wxTranslations* t = wxTranslations::Get();
    if (!t)
        return false;
    t->SetLoader(new MemoryLoader(MakeCatalogue(translations), wxString()));
    return t->AddCatalog("guitest_front");
}

} // namespace guitest
