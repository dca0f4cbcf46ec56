#pragma once

// What the bounded reader's sources share: the outcome of a bounded read and the read itself,
// the size named in its messages, and the number rule for one detail with the catalogue types
// it checks against.

#include <vnproject/BoundedInput.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/Project.h>

#include <wx/stream.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bounded_input::internal {

enum class ReadOutcome { Complete, TooLarge, Damaged };

inline wxString Shortened(const wxString& text)
{
    return text.length() > 40 ? text.Left(40) + "..." : text;
}

// The check reads the attributes as the parser hands them, in UTF-8, and compares them as they
// are: a detail's texts become wxString only for the message that names it.
inline wxString Wide(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

inline bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The type the header reader expects of a project header detail; null for other details.
inline const std::string* HeaderType(std::string_view cls, std::string_view name, bool hasType)
{
    static const std::map<std::string, std::string, std::less<>> types = {
        {"mtype", "string"},      {"mversion", "long"},    {"master.version", "long"}, {"prj.uuid", "string"},
        {"prj.no", "string"},     {"prj.date", "date"},    {"mod.date", "date"},       {"prj.title", "string"},
        {"prj.subtitle", "string"}, {"ac.agent", "string"}, {"status", "long"},         {"status.high", "long"},
    };
    if (cls != "project" || !hasType)
        return nullptr;
    const auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

// Names hashed as they are read, without making a string of each.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The types the catalogue gives the details of one module type and class, by name; read once
// per check. What every module shares (the feed water's details among them) is declared under
// "BASE" and holds for each module type, unless the module declares the detail itself, as the
// details are loaded. Without a catalogue (no database) there are none. Looked up for every
// detail of a document: hashed, not searched in order.
class CatalogueTypes {
    using Types = std::unordered_map<std::string, std::string, NameHash, std::equal_to<>>;

public:
    const std::string* Find(std::string_view moduleType, std::string_view cls, std::string_view name)
    {
        if (moduleType.empty() || cls.empty())
            return nullptr;
        // Most details of a document follow the one before them in module type and class.
        if (!m_last || m_lastType != moduleType || m_lastClass != cls) {
            const std::pair<std::string, std::string> key{std::string(moduleType), std::string(cls)};
            auto group = m_groups.find(key);
            if (group == m_groups.end()) {
                Types types;
                try {
                    for (const auto& row : DatabaseAccess::Get().GetAttributes(key.first, key.second))
                        types.emplace(row.vname, row.vtype);
                    if (key.first != kSharedModule)
                        for (const auto& row : DatabaseAccess::Get().GetAttributes(kSharedModule, key.second))
                            types.emplace(row.vname, row.vtype); // the module's own declaration first
                } catch (const std::exception&) {
                    // No catalogue: the file's own types are all there is to check against.
                }
                group = m_groups.emplace(key, std::move(types)).first;
            }
            m_last = &group->second;
            m_lastType = key.first;
            m_lastClass = key.second;
        }
        const auto found = m_last->find(name);
        return found == m_last->end() ? nullptr : &found->second;
    }

private:
    static constexpr const char* kSharedModule = "BASE";
    std::map<std::pair<std::string, std::string>, Types> m_groups;
    const Types* m_last = nullptr;
    std::string m_lastType, m_lastClass;
};

// The refusal of one detail by the number rule, empty when it holds: a project header detail has
// the type the header reader expects; a number detail of the module (`moduleType` of the project
// element it is in) holds a number of the catalogue's type whatever type the file names, "nan",
// "abc", a yes/no or a date in it would otherwise become 0 and be calculated with; any other
// detail of type "double" or "long" holds a number of that type.
inline wxString DetailProblem(std::string_view cls, std::string_view name, std::string_view type, bool hasType,
                              std::string_view value, std::string_view moduleType, CatalogueTypes& catalogue)
{
    const std::string* expected = HeaderType(cls, name, hasType);
    if (expected && type != *expected)
        return wxString::Format(_("The detail %s has the type \"%s\" instead of \"%s\"."), "project/" + Wide(name),
                                Shortened(Wide(type)), Wide(*expected));
    // A message-flag word of an earlier version, which the reader takes as its bits.
    if (long word = 0; type == "long" && Project::ReadUnsignedFlagWord(cls, name, value, word))
        return wxString();
    const std::string* own = catalogue.Find(moduleType, cls, name);
    const bool catalogueNumber = own && (*own == "double" || *own == "long");
    // A number of the catalogue is read through the type the file names: only a text or a number
    // type carries it over; a yes/no or a date would turn it into 0 or nothing.
    if (catalogueNumber && hasType && type != *own && type != "string" && type != "double" && type != "long")
        return wxString::Format(_("The detail %s has the type \"%s\" instead of \"%s\"."),
                                Wide(cls) + "/" + Wide(name), Shortened(Wide(type)), Wide(*own));
    const std::string_view numberType = catalogueNumber ? std::string_view(*own) : type;
    // An empty double is one not computed yet; a whole number is never blank, and blanks alone
    // would be read as 0.
    const bool blankWhole = numberType == "long" && own && *own != type && IsBlank(value);
    const bool blankNumber = catalogueNumber && !value.empty() && IsBlank(value);
    // Declared as the other number type, it is read as that one too ("7.5" as a whole number is
    // none).
    const bool declaredOther = catalogueNumber && type != *own && !IsUtf8NumberOfType(type, value);
    if (!IsUtf8NumberOfType(numberType, value) || blankWhole || blankNumber || declaredOther)
        return wxString::Format(_("The detail %s holds no valid number: \"%s\""), Wide(cls) + "/" + Wide(name),
                                Shortened(Wide(value)));
    return wxString();
}

// `expected` is the size the source announces (0: unknown): room for that much is taken at once,
// so that a large text is not copied from buffer to buffer as it grows. Only up to the bound:
// the announced size of a crafted file is not believed beyond it.
inline ReadOutcome ReadBounded(wxInputStream& in, std::size_t limit, std::string& out, std::size_t expected = 0)
{
    out.clear();
    if (expected > 0)
        out.reserve(std::min(expected, limit));
    char block[65536];
    while (true) {
        in.Read(block, sizeof block);
        const std::size_t n = in.LastRead();
        if (n > limit - out.size()) {
            out.append(block, limit - out.size());
            return ReadOutcome::TooLarge;
        }
        out.append(block, n);
        if (n == 0 || in.Eof())
            break;
    }
    // A text shorter than announced keeps no room it does not use: entries are kept by the
    // thousand.
    if (out.capacity() - out.size() > sizeof block)
        out.shrink_to_fit();
    return in.GetLastError() == wxSTREAM_READ_ERROR ? ReadOutcome::Damaged : ReadOutcome::Complete;
}

inline wxString Megabytes(std::size_t bytes)
{
    return wxString::Format("%zu MB", bytes >> 20);
}

} // namespace bounded_input::internal
