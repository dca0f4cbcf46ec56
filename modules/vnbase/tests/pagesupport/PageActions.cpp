/*
 * Operates controls in place of a user and reads back what they show. An action typically sets the
 * control's state and then sends the matching event itself, because wxWidgets setters such as a
 * check box's SetValue send none and the program's handlers would not run. Apart from Type and
 * TypeKeys, an action that completes ends with Idle before it returns. A control of the wrong kind
 * makes some actions throw, while Choose returns false. The functions at the end change nothing
 * and return shown texts, numbers and limits.
 */
#include "ScenarioProcess.h"

#include <ModuleTestSupport.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <wx/datetime.h>
#include <wx/utils.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/FileDialogFolder.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/UpdateUiMode.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/app/Events.h>
#include <vngui/iex/DetailPage.h>
#include <vnproject/DetailData.h>
#include <vnproject/FileValidator.h>
#include <vnproject/Project.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/groups/ProductWater.h>
#include <vnproject/ProjectFactory.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <cairo.h>
#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pagetest {

using namespace process;

// --- Actions -------------------------------------------------------------------------------------

void Type(wxWindow* control, const wxString& text)
{
    // SetValue clears the modified flag, so MarkDirty sets it again; otherwise a handler asking
    // IsModified would see an untouched field.
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
        field->SetFocus();
        field->SetValue(text); // sends the text event as typing does
        field->MarkDirty();
        return;
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        combo->SetFocus();
        combo->SetValue(text);
        return;
    }
    throw std::invalid_argument("Type: not a text field: " + control->GetName().utf8_string());
}

void PressEnter(wxWindow* control)
{
    // The Enter event carries the field's text, since handlers may read it from the event and not
    // from the control.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        enter.SetString(field->GetValue());
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
        enter.SetString(combo->GetValue());
    Send(control, enter);
    Idle();
}

// Sends the text character by character, so that a key handler or validator can judge each one,
// which Type bypasses by setting the whole text.
void TypeKeys(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    field->SetValue(wxString());
    for (const wxUniChar c : text) {
        wxKeyEvent key(wxEVT_CHAR);
        key.SetEventObject(field);
        key.m_keyCode = static_cast<int>(c.GetValue());
        key.m_uniChar = static_cast<wxChar>(c.GetValue());
        // A true result means that a handler consumed the key, and the character is then not
        // inserted. If "1a" is typed and a validator swallows the a, the field holds "1".
        if (!field->GetEventHandler()->ProcessEvent(key))
            field->WriteText(wxString(c));
    }
    field->MarkDirty();
}

void TypeAndEnter(wxWindow* control, const wxString& text)
{
    Type(control, text);
    PressEnter(control);
}

void Leave(wxWindow* control)
{
    // Sends the event alone; this call gives the focus to no other control.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, control->GetId());
    Send(control, leave);
    Idle();
}

// Uses a real Tab key from wxUIActionSimulator, so the toolkit moves the focus itself, unlike
// Leave. The window must be on a display and able to take the keyboard.
void TypeAndTab(wxWindow* field, const wxString& text)
{
    // Twenty rounds of 5 ms give the display at least 100 ms to deliver what was simulated, while
    // pending events are handled in between.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        Idle();
    };
    // The keyboard reaches the window under the pointer.
    wxGetTopLevelParent(field)->Raise();
    const wxRect rect = field->GetScreenRect();
    // The pointer goes to the middle of the field: one at (10, 40) and 100 by 20 in size gives
    // (60, 50).
    wxUIActionSimulator().MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    settle();
    Type(field, text);
    settle();
    wxUIActionSimulator().Char(WXK_TAB);
    settle();
}

void Click(wxWindow* button)
{
    // A user's click on a disabled button does nothing, so a test that tries it is stopped instead
    // of running the handler.
    if (!button->IsEnabled())
        throw std::logic_error("Click: control is disabled: " + button->GetLabel().utf8_string());
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    Send(button, click);
    Idle();
}

void SetChecked(wxWindow* control, bool on)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        // IsChecked on the event reads this number, so it has to agree with the state just set.
        event.SetInt(on ? 1 : 0);
        Send(box, event);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(on);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetInt(on ? 1 : 0);
        Send(radio, event);
    } else {
        throw std::invalid_argument("SetChecked: not a check box or radio button");
    }
    Idle();
}

// Selects the entry and sends the event that fits the kind of control. A negative or too large
// index, or a control without entries, returns false before anything is changed.
bool Choose(wxWindow* control, int index)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(control)) {
        if (index < 0 || index >= list->GetItemCount())
            return false;
        list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.m_itemIndex = index;
        Send(list, event);
        Idle();
        return true;
    }
    auto* items = dynamic_cast<wxItemContainer*>(control);
    if (!items || index < 0 || static_cast<unsigned>(index) >= items->GetCount())
        return false;
    // The event type follows the control's class: combo boxes and list boxes have their own, and
    // other item containers are treated as a choice.
    wxEventType type = wxEVT_CHOICE;
    if (dynamic_cast<wxComboBox*>(control))
        type = wxEVT_COMBOBOX;
    else if (dynamic_cast<wxListBox*>(control))
        type = wxEVT_LISTBOX;
    items->SetSelection(index);
    wxCommandEvent event(type, control->GetId());
    event.SetInt(index);
    event.SetString(items->GetString(static_cast<unsigned>(index)));
    // Handlers may read the entry's client data from the event, so it is copied there. A container
    // holds either objects or untyped pointers, not both.
    if (items->HasClientObjectData())
        event.SetClientObject(items->GetClientObject(static_cast<unsigned>(index)));
    else if (items->HasClientUntypedData())
        event.SetClientData(items->GetClientData(static_cast<unsigned>(index)));
    Send(control, event);
    Idle();
    return true;
}

// Finds the entry by its text and passes its index on. Where a text occurs twice, the first one is
// taken.
bool Choose(wxWindow* control, const wxString& entry)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(control)) {
        const long index = list->FindItem(-1, entry);
        return index != wxNOT_FOUND && Choose(control, static_cast<int>(index));
    }
    auto* items = dynamic_cast<wxItemContainer*>(control);
    if (!items)
        return false;
    const int index = items->FindString(entry, true);
    return index != wxNOT_FOUND && Choose(control, index);
}

void SetSpin(wxWindow* control, int value)
{
    auto* spin = dynamic_cast<wxSpinCtrl*>(control);
    if (!spin)
        throw std::invalid_argument("SetSpin: not a spin control");
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    // Read back from the control, so a value that it limited to its range is reported as limited.
    event.SetPosition(spin->GetValue());
    event.SetInt(spin->GetValue());
    Send(spin, event);
    Idle();
}

// Sends the move and then the end of the scroll, so handlers of either event run as after a drag
// and release.
void MoveSlider(wxWindow* control, int position)
{
    auto* slider = dynamic_cast<wxSlider*>(control);
    if (!slider)
        throw std::invalid_argument("MoveSlider: not a slider");
    slider->SetValue(position);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetInt(slider->GetValue());
    Send(slider, moved);
    wxScrollEvent released(wxEVT_SCROLL_CHANGED, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
    Send(slider, released);
    Idle();
}

// Follows the grid's own order: the changing event carries the new text and may be vetoed, the
// changed event carries the old one. Editing "5" to "7" sends "7", then "5". After a veto the cell
// keeps its text and false is returned.
bool EditCell(wxGrid* grid, int row, int col, const wxString& text)
{
    const wxString old = grid->GetCellValue(row, col);
    wxGridEvent changing(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, row, col);
    changing.SetString(text);
    grid->GetEventHandler()->ProcessEvent(changing);
    if (!changing.IsAllowed())
        return false;
    grid->SetCellValue(row, col, text);
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    changed.SetString(old);
    grid->GetEventHandler()->ProcessEvent(changed);
    Idle();
    return true;
}

void Command(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    // A tool's command comes from the tool bar that holds it, as the toolkit sends it.
    auto* owner = dynamic_cast<wxFrame*>(frame);
    wxToolBar* tools = owner ? owner->GetToolBar() : nullptr;
    Send(tools && tools->FindById(id) ? static_cast<wxWindow*>(tools) : frame, command);
    Idle();
}

// NAN stands for a missing field or one without a DoubleValidator. It equals no number, so a
// comparison with an expected limit fails.
double MinimumOf(wxWindow* field)
{
    auto* limits = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    return limits ? limits->GetMinValue() : NAN;
}

double MaximumOf(wxWindow* field)
{
    auto* limits = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    return limits ? limits->GetMaxValue() : NAN;
}

// Collects depth first, a window before its children, as "name = value". A window counts if its
// validator has a range flag or its background is one of two colours. One that isn't on screen is
// left out, but its children are still visited.
std::vector<wxString> FieldsOutsideTheirLimits(wxWindow* root)
{
    std::vector<wxString> names;
    if (!root)
        return names;
    const wxColour colour = root->GetBackgroundColour();
    const auto* limits = dynamic_cast<const NumericValidator*>(root->GetValidator());
    const bool marked = (limits && limits->GetRangeFlag() != 0) || colour == wxColour(128, 192, 255) ||
                        colour == wxColour(255, 160, 144);
    if (marked && root->IsShownOnScreen())
        names.push_back(root->GetName() + " = " + Shown(root));
    for (wxWindow* child : root->GetChildren())
        for (const wxString& name : FieldsOutsideTheirLimits(child))
            names.push_back(name);
    return names;
}

wxString Shown(wxWindow* control)
{
    if (!control)
        return {};
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return field->GetValue();
    // Asked before wxChoice, because wxGTK derives its combo box from it and the typed text need
    // not be a list entry.
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return combo->GetValue();
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        return choice->GetStringSelection();
    if (auto* list = dynamic_cast<wxListBox*>(control))
        return list->GetStringSelection();
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        return box->GetValue() ? "1" : "0";
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        return radio->GetValue() ? "1" : "0";
    return control->GetLabel();
}

double ShownNumber(wxWindow* field)
{
    double v = NAN;
    wxString text = Shown(field);
    // ToCDouble expects a point whatever the locale, so a shown "12,5" is read as 12.5.
    text.Replace(",", ".");
    text.ToCDouble(&v);
    return v;
}

} // namespace pagetest
