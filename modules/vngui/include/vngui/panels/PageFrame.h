#pragma once
// The size a module page starts with and its window style, as a page factory gives them. A page
// sits inside the project window, so the frame bits among them (caption, close box, system menu,
// the boxes and the resize border) only ride along; the scroll bars and the border a page was
// made with stay, as a constructor given the style would have added them.
#include <wx/window.h>

template <typename Page> Page* WithFrame(Page* page, const wxSize& size, long style)
{
    if (!page)
        return page;
    page->SetWindowStyleFlag((page->GetWindowStyleFlag() & (wxHSCROLL | wxVSCROLL | wxBORDER_MASK)) | style);
    page->SetInitialSize(size);
    return page;
}
