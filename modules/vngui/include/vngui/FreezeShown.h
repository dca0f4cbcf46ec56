#pragma once
// Freezes a window that is on screen for the lifetime of the object. A window being built is left
// alone: freezing one that is not realised yet can leave its top-level window without repaints.

#include <wx/window.h>

class FreezeShown {
public:
    explicit FreezeShown(wxWindow* window) : m_window(window && window->IsShownOnScreen() ? window : nullptr)
    {
        if (m_window)
            m_window->Freeze();
    }
    ~FreezeShown()
    {
        if (m_window)
            m_window->Thaw();
    }
    FreezeShown(const FreezeShown&) = delete;
    FreezeShown& operator=(const FreezeShown&) = delete;

private:
    wxWindow* m_window;
};
