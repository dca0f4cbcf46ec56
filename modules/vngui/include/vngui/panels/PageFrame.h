#pragma once
// The size a module page starts with and its window style, as a page factory gives them. A page
// sits inside the project window, so the frame bits among them (caption, close box, system menu,
// the boxes and the resize border) only ride along; the scroll bars and the border a page was
// made with stay, as a constructor given the style would have added them.
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// The styles and the starting size the ion-exchange page factories give their pages: a page
// framed like a dialog, the resins page (and the mixed bed's arrangement page) resizable with tab
// traversal, the regeneration sequence with its minimise, maximise and resize boxes.
constexpr long kFramedPageStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
constexpr long kResizablePageStyle = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
constexpr long kSequencePageStyle = wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
inline const wxSize kPageStartSize(400, 300);

// The style alone, for a page that takes its size from its contents.
template <typename Page> Page* WithStyle(Page* page, long style)
{
    if (page)
        page->SetWindowStyleFlag((page->GetWindowStyleFlag() & (wxHSCROLL | wxVSCROLL | wxBORDER_MASK)) |
                                 style);
    return page;
}

// A page with nothing to type in its wrapper (a plant overview): the wrapper fits itself to the
// page, and neither has tab traversal. The toolkit gives every panel that whatever style it is
// made with, so it is taken off once both stand. The page is not laid out at the fitted size: it
// is laid out once, in the area the project window gives the wrapper. The wrapper has no window
// name, as the overview page it holds.
template <typename Wrapper> Wrapper* AsViewInWrapper(Wrapper* wrapper)
{
    if (!wrapper)
        return wrapper;
    wrapper->SetName(wxString());
    WithStyle(wrapper->GetPage(), 0);
    if (wxSizer* sizer = wrapper->GetSizer())
    {
        const wxSize fitted = sizer->GetMinSize();
        wrapper->SetAutoLayout(false);
        wrapper->SetMinSize(fitted);
        wrapper->SetSize(fitted);
        wrapper->SetAutoLayout(true);
    }
    return WithStyle(wrapper, 0);
}

template <typename Page> Page* WithFrame(Page* page, const wxSize& size, long style)
{
    if (!page)
        return page;
    WithStyle(page, style);
    page->SetInitialSize(size);
    return page;
}
