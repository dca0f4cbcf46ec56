/*
 * Implements a book control whose controller is a read-only text field showing the title of the
 * selected page. The titles in m_titles must stay index for index with the pages of
 * wxBookCtrlBase, and m_selection holds the selected index or wxNOT_FOUND. Inserting and removing
 * go through the base class first, then correct both and select another page where needed.
 * UpdateSelectedPage and the two event methods are hooks that the base class calls while the
 * selection changes.
 */
#include "VOZIPostTreatment.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/numformatter.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

namespace vozi_pages {

// --- Parameter page ------------------------------------------------------------------------------

const wxEventType wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING = wxNewEventType();
const wxEventType wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED = wxNewEventType();

wxIMPLEMENT_DYNAMIC_CLASS(VOZITreatmentBookEvent, wxNotifyEvent);
wxIMPLEMENT_DYNAMIC_CLASS(VOZITreatmentBook, wxBookCtrlBase);

VOZITreatmentBook::VOZITreatmentBook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

bool VOZITreatmentBook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    if (!(style & wxBK_ALIGN_MASK))
        style |= wxBK_TOP;
    // Any border the caller asked for is replaced by none.
    style = (style & ~wxBORDER_MASK) | wxBORDER_NONE;
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    m_controller = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // The base class reaches the controller through m_bookctrl, so both pointers name the same
    // window.
    m_bookctrl = m_controller;
    const bool across = IsVertical();
    auto* main = new wxBoxSizer(across ? wxVERTICAL : wxHORIZONTAL);
    // The stretching spacer in front pushes the controller to the bottom or right edge.
    if (style & (wxBK_BOTTOM | wxBK_RIGHT))
        main->Add(0, 0, 1, wxEXPAND);
    m_controlSizer = new wxBoxSizer(across ? wxHORIZONTAL : wxVERTICAL);
    m_controlSizer->Add(m_controller, 1,
                        across ? wxALIGN_CENTRE_VERTICAL | wxALIGN_CENTRE_HORIZONTAL
                               : wxEXPAND | wxALIGN_CENTRE_VERTICAL | wxALIGN_CENTRE_HORIZONTAL);
    main->Add(m_controlSizer, 0, across ? wxEXPAND | wxALL : wxALIGN_CENTRE_VERTICAL | wxALL, m_controlMargin);
    SetSizer(main);
    return true;
}

bool VOZITreatmentBook::SetPageText(size_t n, const wxString& text)
{
    wxCHECK_MSG(n < m_titles.size(), false, "VOZITreatmentBook::SetPageText: no such page");
    m_titles[n] = text;
    return true;
}

wxString VOZITreatmentBook::GetPageText(size_t n) const
{
    wxCHECK_MSG(n < m_titles.size(), wxString(), "VOZITreatmentBook::GetPageText: no such page");
    return m_titles[n];
}

int VOZITreatmentBook::GetPageImage(size_t) const
{
    wxFAIL_MSG("VOZITreatmentBook::GetPageImage() not implemented");
    return wxNOT_FOUND;
}

bool VOZITreatmentBook::SetPageImage(size_t, int)
{
    wxFAIL_MSG("VOZITreatmentBook::SetPageImage() not implemented");
    return false;
}

wxSize VOZITreatmentBook::GetControllerSize() const
{
    const wxSize client = GetClientSize();
    // The sizer does not exist before Create has run; the minimum is then an empty size.
    const wxSize minimum = m_controlSizer ? m_controlSizer->CalcMin() : wxSize();
    return IsVertical() ? wxSize(client.x, minimum.y) : wxSize(minimum.x, client.y);
}

wxSize VOZITreatmentBook::CalcSizeFromPage(const wxSize& pageSize) const
{
    const wxSize controller = GetControllerSize();
    const int border = static_cast<int>(GetInternalBorder());
    // With the controller above or below, heights add up and the wider width wins: a 400 x 300
    // page, a border of 5 and a 380 x 25 controller give 400 x 330.
    if (IsVertical())
        return wxSize(std::max(pageSize.x, controller.x), pageSize.y + border + controller.y);
    return wxSize(pageSize.x + border + controller.x, std::max(pageSize.y, controller.y));
}

bool VOZITreatmentBook::DeleteAllPages()
{
    m_selection = wxNOT_FOUND;
    // ChangeValue, unlike SetValue, sends no text event, so clearing the title is not taken for
    // user input.
    if (m_controller)
        m_controller->ChangeValue(wxString());
    m_titles.clear();
    return wxBookCtrlBase::DeleteAllPages();
}

bool VOZITreatmentBook::InsertPage(size_t n, wxWindow* page, const wxString& text, bool select, int imageId)
{
    if (!wxBookCtrlBase::InsertPage(n, page, text, select, imageId))
        return false;
    // The title goes in only after the base class has accepted the page, and before SetSelection,
    // which needs it at index n to show it.
    m_titles.Insert(text, n);
    // A page put in front of the selected one moves it on, still selected.
    if (m_selection != wxNOT_FOUND && static_cast<int>(n) <= m_selection) {
        ++m_selection;
        m_controller->ChangeValue(m_titles[static_cast<size_t>(m_selection)]);
    }
    int next = wxNOT_FOUND;
    if (select)
        next = static_cast<int>(n);
    else if (m_selection == wxNOT_FOUND)
        next = 0;
    // The new page starts hidden; SetSelection below shows it if it becomes the selected one.
    if (next != m_selection)
        page->Hide();
    if (next != wxNOT_FOUND)
        SetSelection(static_cast<size_t>(next));
    return true;
}

wxWindow* VOZITreatmentBook::DoRemovePage(size_t n)
{
    // Counted before the removal, so 1 means that the last page is going.
    const size_t count = GetPageCount();
    wxWindow* removed = wxBookCtrlBase::DoRemovePage(n);
    if (!removed)
        return nullptr;
    m_titles.RemoveAt(n);
    if (m_selection != wxNOT_FOUND && m_selection >= static_cast<int>(n)) {
        // The page before the removed selection, or the first page, is selected next.
        int candidate = m_selection - 1;
        if (count == 1)
            candidate = wxNOT_FOUND; // the book is empty now
        else if (count == 2 || candidate == wxNOT_FOUND)
            candidate = 0;
        // The index must be corrected before SetSelection, which would otherwise take a wrong page
        // for the old one. With three pages and page 2 selected, removing page 2 clears the index
        // and selects page 1. Removing page 0 instead moves the index to 1, which equals the
        // candidate, so no selection change is made.
        m_selection = m_selection == static_cast<int>(n) ? wxNOT_FOUND : m_selection - 1;
        if (candidate != wxNOT_FOUND && candidate != m_selection)
            SetSelection(static_cast<size_t>(candidate));
    }
    return removed;
}

void VOZITreatmentBook::UpdateSelectedPage(size_t n)
{
    m_selection = static_cast<int>(n);
    if (m_controller && n < m_titles.size())
        m_controller->ChangeValue(m_titles[n]);
}

wxBookCtrlEvent* VOZITreatmentBook::CreatePageChangingEvent() const
{
    // The base class takes ownership of the event and, if the change is not vetoed, passes the
    // same object to MakeChangedEvent.
    return new VOZITreatmentBookEvent(wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING, GetId());
}

void VOZITreatmentBook::MakeChangedEvent(wxBookCtrlEvent& event)
{
    event.SetEventType(wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);
}

} // namespace vozi_pages
