#pragma once
// Merge-on-load of keyed child groups: an element whose id names an existing child is loaded
// into it in place; otherwise a fresh child, first handed to `prepare` with the element's id (-1
// when it has none), loads it and, on success, is inserted under the id it then carries (an id
// already taken keeps the earlier child).

#include "GroupXml.h"
#include <vnproject/XmlText.h>

#include <vnproject/Logger.h>

#include <map>

namespace groupxml
{

template <class Child, class Prepare>
bool MergeChildren(const wxXmlNode* list, const char* name, std::map<long, Child>& children,
                   const LoggerRef& logger, Prepare&& prepare)
{
    for (wxXmlNode* child = list->GetChildren(); child; child = child->GetNext())
    {
        if (!IsElement(child, name))
            continue;
        auto it = children.find(NodeId(child));
        if (it != children.end())
        {
            if (!it->second.Load(child))
                return false;
            continue;
        }
        Child fresh(logger);
        prepare(NodeId(child), fresh);
        if (!fresh.Load(child))
            return false;
        const long id = fresh.GetId();
        children.emplace(id, std::move(fresh));
    }
    return true;
}

template <class Child>
bool MergeChildren(const wxXmlNode* list, const char* name, std::map<long, Child>& children,
                   const LoggerRef& logger)
{
    return MergeChildren(list, name, children, logger, [](long, Child&) {});
}

template <class Child>
void SaveChildren(wxXmlNode* parent, const char* listName, const std::map<long, Child>& children)
{
    wxXmlNode* list = AppendElement(parent, listName);
    xmltext::SaveEachBehind(*list, children, [](const auto& entry, wxXmlNode* scratch) { entry.second.Save(scratch); });
}

// The long value of a count detail; false when the list has no such detail.
inline bool CountOf(const DetailList& details, const wxString& key, long& count)
{
    const DetailData* d = details.TryGetDetail(key);
    if (!d)
        return false;
    count = d->GetLongValue();
    return true;
}

} // namespace groupxml
