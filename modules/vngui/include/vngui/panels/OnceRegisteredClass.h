#pragma once
// A page class known to the toolkit by its name, for creation by name. The same page code can
// stand in more than one binary of one process (a plug-in and a test that links the plug-in's
// pages, or two plug-ins built on the same pages); the toolkit refuses a second registration of
// a name, so the first binary registers the class and the others use that registration.
#include <wx/object.h>

#include <optional>

namespace vngui
{

class OnceRegisteredClass
{
public:
    OnceRegisteredClass(const wxChar* name, const wxClassInfo* base, int size, wxObjectConstructorFn make)
        : m_name(name)
    {
        if (!wxClassInfo::FindClass(name))
            m_own.emplace(name, base, nullptr, size, make);
    }
    OnceRegisteredClass(const OnceRegisteredClass&) = delete;
    OnceRegisteredClass& operator=(const OnceRegisteredClass&) = delete;

    wxClassInfo* Get() const
    {
        return m_own ? const_cast<wxClassInfo*>(&*m_own) : const_cast<wxClassInfo*>(wxClassInfo::FindClass(m_name));
    }

private:
    const wxChar* m_name;
    std::optional<wxClassInfo> m_own;
};

} // namespace vngui
