#pragma once
// The list of controls that a page re-translates and re-expresses in its unit system in one
// pass. The entries wrap the controls; the controls belong to their parent windows.

#include <wx/string.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class VtValidatedDoubleTextCtrl;
class VtValidatedTextCtrl;

namespace LocalizeableCtrl {

struct LocalizableTrait {
    virtual ~LocalizableTrait() = default;
    virtual void Localize(const std::string& unitSystem) = 0;
};

template <typename T>
struct ContCtrl;

template <typename T>
struct ContCtrl<T*> : LocalizableTrait {
    explicit ContCtrl(T* control) : m_control(control) {}
    void Localize(const std::string& unitSystem) override
    {
        if constexpr (std::is_base_of_v<VtValidatedDoubleTextCtrl, T> || std::is_base_of_v<VtValidatedTextCtrl, T>)
            m_control->Localize(wxString::FromUTF8(unitSystem));
        else
            m_control->Localize(unitSystem);
    }
    T* m_control;
};

using List = std::vector<std::shared_ptr<LocalizableTrait>>;

// Wraps a control (must not be null) as a shared entry.
template <typename T>
std::shared_ptr<LocalizableTrait> Make(T* control)
{
    return std::make_shared<ContCtrl<T*>>(control);
}

template <typename T>
void Add(List& list, T* control)
{
    list.push_back(Make(control));
}

// Localizes every entry in registration order; empty entries are skipped.
inline void LocalizeAll(const List& list, const std::string& unitSystem)
{
    for (const auto& entry : list)
        if (entry)
            entry->Localize(unitSystem);
}

} // namespace LocalizeableCtrl
