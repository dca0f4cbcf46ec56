#include <vnproject/BoundedInput.h>

#include <vnproject/XmlText.h>

#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <system_error>

#include "BoundedInputInternal.h"

namespace bounded_input {

using namespace internal;

void CopyHeader(const wxXmlDocument& doc, wxXmlDocument& header)
{
    header.SetDocumentNode(nullptr);
    const wxXmlNode* source = doc.GetDocumentNode();
    if (!source)
        return;
    header.SetVersion(doc.GetVersion());
    header.SetFileEncoding(doc.GetFileEncoding());
    // Appends copies behind the last child, as the reader builds: linear in the children.
    const auto append = [](wxXmlNode* parent, wxXmlNode*& last, wxXmlNode* node) {
        node->SetParent(parent);
        if (last)
            last->SetNext(node);
        else
            parent->SetChildren(node);
        last = node;
    };
    // An element without its children; its attributes appended behind the last, not after a walk.
    const auto shallow = [](const wxXmlNode& from) {
        auto* to = new wxXmlNode(wxXML_ELEMENT_NODE, from.GetName());
        wxXmlAttribute* tail = nullptr;
        for (const wxXmlAttribute* a = from.GetAttributes(); a; a = a->GetNext()) {
            auto* copy = new wxXmlAttribute(a->GetName(), a->GetValue());
            if (tail)
                tail->SetNext(copy);
            else
                to->SetAttributes(copy);
            tail = copy;
        }
        return to;
    };
    // Of an element's children: the elements `keep` accepts whole, every other node as it is.
    const auto copyChildren = [&](const wxXmlNode& from, wxXmlNode* to, const auto& keep) {
        wxXmlNode* last = nullptr;
        for (const wxXmlNode* child = from.GetChildren(); child; child = child->GetNext())
            if (child->GetType() != wxXML_ELEMENT_NODE || keep(*child))
                append(to, last, xmltext::Copy(*child));
    };
    auto document = std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString());
    wxXmlNode* last = nullptr;
    for (const wxXmlNode* node = source->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE) {
            append(document.get(), last, xmltext::Copy(*node));
            continue;
        }
        // The root: its attributes, and of its elements only the first.
        wxXmlNode* root = shallow(*node);
        append(document.get(), last, root);
        wxXmlNode* rootLast = nullptr;
        bool firstSeen = false;
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE) {
                append(root, rootLast, xmltext::Copy(*child));
                continue;
            }
            if (firstSeen)
                continue;
            firstSeen = true;
            wxXmlNode* first = shallow(*child);
            append(root, rootLast, first);
            copyChildren(*child, first, [](const wxXmlNode& e) { return e.GetName() == "details"; });
        }
    }
    header.SetDocumentNode(document.release());
}

wxString ChecksumWord(const char* data, std::size_t size)
{
    wxString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        text = wxString::FromUTF8(data + 3, size - 3);
    else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        text = wxString(data + 2, wxMBConvUTF16LE(), size - 2);
    else if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        text = wxString(data + 2, wxMBConvUTF16BE(), size - 2);
    else
        text = wxString::FromUTF8(data, size);
    std::size_t start = 0;
    while (start < text.length() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    std::size_t end = start;
    while (end < text.length() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.Mid(start, end - start);
}

bool IsNumberOfType(const wxString& type, const wxString& text)
{
    if (type != "double" && type != "long")
        return true;
    return IsUtf8NumberOfType(type.utf8_string(), text.utf8_string());
}

bool IsUtf8NumberOfType(std::string_view type, std::string_view text)
{
    if (type != "double" && type != "long")
        return true;
    // Blanks around the number are allowed, nothing else: "7,5" is no number here (a reader with
    // group separators would take it for 75), nor is "1e999", "nan" or "0x10"; a number too
    // small to be held in full ("1e-320") is refused as one too large is.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && blank(*begin))
        ++begin;
    if (begin == end)
        return true;
    while (blank(end[-1]))
        --end;
    if (*begin == '+')
        ++begin;
    if (begin == end || *begin == '+')
        return false;
    if (type == "double") {
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
        return ec == std::errc() && ptr == end && std::isfinite(value) && std::fpclassify(value) != FP_SUBNORMAL;
    }
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    return ec == std::errc() && ptr == end && value >= INT32_MIN && value <= INT32_MAX;
}

namespace {

// The names the tree check asks for, made once.
struct TreeNames {
    const wxString project{"project"}, details{"details"}, detail{"detail"}, cls{"class"}, name{"name"},
        type{"type"}, value{"value"}, mtype{"mtype"};
};

const TreeNames& Names()
{
    static const TreeNames names;
    return names;
}

// The attribute places of a detail read straight from the text (class, name, type, unit, value,
// rangeflag).
constexpr std::size_t kClassField = 0, kNameField = 1, kTypeField = 2, kValueField = 4;

const xmltext::ReadDetails* ReadDetailsOf(const wxXmlNode* node)
{
    return node->GetType() == wxXML_PI_NODE ? dynamic_cast<const xmltext::ReadDetails*>(node) : nullptr;
}

// The module type of the project element a detail belongs to: the value of its
// "project/mtype" detail; empty when the detail is in no project element or it names none.
std::string ModuleTypeOf(const wxXmlNode* detail, std::map<const wxXmlNode*, std::string>& known)
{
    const TreeNames& n = Names();
    const wxXmlNode* project = detail->GetParent();
    while (project && !(project->GetType() == wxXML_ELEMENT_NODE && project->GetName() == n.project))
        project = project->GetParent();
    if (!project)
        return std::string();
    const auto found = known.find(project);
    if (found != known.end())
        return found->second;
    std::string type;
    for (const wxXmlNode* group = project->GetChildren(); group && type.empty(); group = group->GetNext()) {
        if (group->GetType() != wxXML_ELEMENT_NODE || group->GetName() != n.details)
            continue;
        for (const wxXmlNode* d = group->GetChildren(); d; d = d->GetNext()) {
            if (const auto* read = ReadDetailsOf(d)) {
                // Details read straight from the text, in the writer's order of attributes.
                std::string a, b;
                std::size_t i = 0;
                while (i < read->Count() &&
                       !(read->Utf8Value(i, kClassField, a) == "project" && read->Utf8Value(i, kNameField, b) == "mtype"))
                    ++i;
                if (i == read->Count())
                    continue;
                type = std::string(read->Utf8Value(i, kValueField, a));
                break;
            }
            if (d->GetType() == wxXML_ELEMENT_NODE && d->GetAttribute(n.cls, wxString()) == n.project &&
                d->GetAttribute(n.name, wxString()) == n.mtype) {
                type = d->GetAttribute(n.value, wxString()).utf8_string();
                break;
            }
        }
    }
    return known.emplace(project, type).first->second;
}

} // namespace

bool CheckDetailValues(const wxXmlNode* root, wxString& error)
{
    const TreeNames& n = Names();
    std::map<const wxXmlNode*, std::string> moduleTypes;
    CatalogueTypes catalogue;
    // Iterative walk: the document's depth is bounded, but the walk needs no stack either way.
    const wxXmlNode* node = root;
    while (node) {
        if (node->GetType() == wxXML_ELEMENT_NODE &&
            (node->GetName() == n.detail || node->GetName().Lower() == n.detail)) {
            const wxString problem = DetailProblem(
                node->GetAttribute(n.cls, wxString()).utf8_string(), node->GetAttribute(n.name, wxString()).utf8_string(),
                node->GetAttribute(n.type, wxString()).utf8_string(), node->HasAttribute(n.type),
                node->GetAttribute(n.value, wxString()).utf8_string(), ModuleTypeOf(node, moduleTypes), catalogue);
            if (!problem.empty()) {
                error = problem;
                return false;
            }
        } else if (const auto* read = ReadDetailsOf(node)) {
            // A group of details read straight from the text holds each of them with all its
            // attributes; they are judged as their elements would be.
            std::string cls, name, type, value;
            for (std::size_t i = 0; i < read->Count(); ++i) {
                const wxString problem =
                    DetailProblem(read->Utf8Value(i, kClassField, cls), read->Utf8Value(i, kNameField, name),
                                  read->Utf8Value(i, kTypeField, type), true, read->Utf8Value(i, kValueField, value),
                                  ModuleTypeOf(node, moduleTypes), catalogue);
                if (!problem.empty()) {
                    error = problem;
                    return false;
                }
            }
        }
        if (node->GetChildren()) {
            node = node->GetChildren();
            continue;
        }
        while (node && node != root && !node->GetNext())
            node = node->GetParent();
        node = (node && node != root) ? node->GetNext() : nullptr;
    }
    return true;
}

} // namespace bounded_input
