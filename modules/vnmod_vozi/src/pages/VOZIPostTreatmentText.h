#pragma once

// What the post-treatment page and its chemical panels share: the translation of their texts and
// the units of the project's unit system.

#include <vnmod_vozi/VOZIProject.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include <wx/arrstr.h>

namespace vozi_pages::post_treatment_text {

inline wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

inline wxString Tr(const wxString& text)
{
    return wxGetTranslation(text);
}

// Texts written in the code, as the list a control takes.
inline wxArrayString TextList(const std::vector<const char*>& texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

inline std::string System(Project* project)
{
    return project->GetUnitSystemDisplay().utf8_string();
}

inline wxString Unit(Project* project, const char* key)
{
    return wxString::FromUTF8(UnitSystemManager::GetUnit(std::string(key), System(project), true));
}

} // namespace vozi_pages::post_treatment_text
