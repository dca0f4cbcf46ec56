#pragma once
// Small helpers shared by the data groups: element walking, ids and typed detail writes.

#include <vnproject/AsciiText.h>
#include <vnproject/DetailList.h>

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <limits>
#include <string>

namespace groupxml
{

// An id written in a file: a decimal integer of 32 bits (ids are 32-bit numbers in every file,
// so a larger one is as unreadable as letters); false when empty or not such a number.
inline bool ReadIdText(const wxString& text, long& id)
{
    long value = 0;
    if (text.empty() || !text.ToLong(&value, 10))
        return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    id = value;
    return true;
}

// The element's "id" attribute by the rule above; false when absent.
inline bool ReadId(const wxXmlNode* node, long& id)
{
    if (!node)
        return false;
    static const wxString kId = asciitext::Text("id");
    return ReadIdText(node->GetAttribute(kId, wxString()), id);
}

// The element's id, or -1 when it has none that can be read.
inline long NodeId(const wxXmlNode* node)
{
    long id = -1;
    return ReadId(node, id) ? id : -1;
}

inline bool IsElement(const wxXmlNode* node, const char* name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && asciitext::Equals(node->GetName(), name);
}

inline wxXmlNode* NewElement(const char* name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, asciitext::Text(name));
}

inline wxString IdText(long id)
{
    return wxString::Format("%ld", id);
}

// Appends <name id="..."> to the parent and returns it.
inline wxXmlNode* AppendElementWithId(wxXmlNode* parent, const char* name, long id)
{
    static const wxString kId = asciitext::Text("id");
    wxXmlNode* element = NewElement(name);
    element->AddAttribute(kId, IdText(id));
    if (parent)
        parent->AddChild(element);
    return element;
}

inline wxXmlNode* AppendElement(wxXmlNode* parent, const char* name)
{
    wxXmlNode* element = NewElement(name);
    if (parent)
        parent->AddChild(element);
    return element;
}

// The detail of a "class/name" key; when the list lacks it, a new one of the given type is added
// first so that a value set on a group that was not filled from its defaults is not lost.
inline DetailData* DetailOrAdd(DetailList& list, const wxString& key, const wxString& type)
{
    if (DetailData* d = list.TryGetDetail(key))
        return d;
    const wxString cls = key.BeforeFirst('/');
    const wxString name = key.AfterFirst('/');
    DetailData fresh(cls, name, type, "-");
    list.AddDetail(key, fresh);
    return list.TryGetDetail(key);
}

inline void SetText(DetailList& list, const wxString& key, const wxString& value)
{
    DetailOrAdd(list, key, "string")->SetValue(value);
}

inline void SetBool(DetailList& list, const wxString& key, bool value)
{
    DetailOrAdd(list, key, "bool")->SetValue(value);
}

inline void SetDouble(DetailList& list, const wxString& key, double value)
{
    DetailOrAdd(list, key, "double")->SetValue(value);
}

inline void SetLong(DetailList& list, const wxString& key, long value)
{
    DetailOrAdd(list, key, "long")->SetValue(value);
}

// The same by an ASCII literal key, which is made into a wxString only when the detail is added.
inline DetailData* DetailOrAdd(DetailList& list, const char* key, const char* type)
{
    if (DetailData* d = list.TryGetDetail(key))
        return d;
    return DetailOrAdd(list, asciitext::KeyText(key), wxString(type));
}

inline void SetText(DetailList& list, const char* key, const wxString& value)
{
    DetailOrAdd(list, key, "string")->SetValue(value);
}

inline void SetBool(DetailList& list, const char* key, bool value)
{
    DetailOrAdd(list, key, "bool")->SetValue(value);
}

inline void SetDouble(DetailList& list, const char* key, double value)
{
    DetailOrAdd(list, key, "double")->SetValue(value);
}

inline void SetLong(DetailList& list, const char* key, long value)
{
    DetailOrAdd(list, key, "long")->SetValue(value);
}

// Text of a detail as std::string (local multibyte conversion), empty when the list lacks it.
inline std::string TextOf(const DetailList& list, const wxString& key)
{
    const DetailData* d = list.TryGetDetail(key);
    return d ? d->GetStringValue().ToStdString() : std::string();
}

inline std::string TextOf(const DetailList& list, const char* key)
{
    const DetailData* d = list.TryGetDetail(key);
    return d ? d->GetStringValue().ToStdString() : std::string();
}

} // namespace groupxml
