#include <vngui/controls/DropDownWidth.h>

#include <vngui/app/WindowTeardown.h>

#include <wx/bmpcbox.h>
#include <wx/combo.h>
#include <wx/listctrl.h>
#include <wx/control.h>
#include <wx/ctrlsub.h>

#include <algorithm>
#include <unordered_map>

namespace drop_down {

namespace {

// The least width of each fitted drop-down, while it exists.
std::unordered_map<const wxWindow*, int>& LeastWidths()
{
    static std::unordered_map<const wxWindow*, int> widths;
    return widths;
}

} // namespace

namespace {

// A drop-down whose list is a table of rows (a combo control with a list popup) shows the chosen
// row's first column in its field, behind the field's left margin; its frame and button are what
// the control is wider than its text area.
int RowsWidth(wxComboCtrl* combo)
{
    int widest = combo->GetTextExtent(combo->GetValue()).x;
    wxComboPopup* popup = combo->GetPopupControl();
    if (auto* rows = popup ? dynamic_cast<wxListCtrl*>(popup->GetControl()) : nullptr; rows && rows->InReportView())
        for (long row = 0; row < rows->GetItemCount(); ++row)
            widest = std::max(widest, combo->GetTextExtent(rows->GetItemText(row, 0)).x);
    const int text = combo->GetTextRect().width;
    const int frame = text > 0 ? combo->GetSize().x - text : combo->GetButtonSize().x + 4;
    // Two pixels on the right, so that the last letter does not touch the button.
    return widest + std::max(combo->GetMargins().x, 0) + 2 + frame;
}

} // namespace

int EntriesWidth(wxControl* dropDown)
{
    if (auto* combo = dynamic_cast<wxComboCtrl*>(dropDown))
        return RowsWidth(combo);
    auto* items = dynamic_cast<wxItemContainer*>(dropDown);
    if (!items)
        return 0;
    // Counted once (the toolkit's choice counts its entries by walking them), and measured in the
    // drop-down's font looked up once (looking it up is a measure of the toolkit's own).
    const wxFont font = dropDown->GetFont();
    int widest = 0;
    for (unsigned i = 0, count = items->GetCount(); i < count; ++i) {
        int width = 0;
        int height = 0;
        dropDown->GetTextExtent(items->GetString(i), &width, &height, nullptr, nullptr, &font);
        widest = std::max(widest, width);
    }
    int picture = 0;
    if (auto* pictures = dynamic_cast<wxBitmapComboBoxBase*>(dropDown); pictures && pictures->GetBitmapSize().x > 0)
        picture = pictures->GetBitmapSize().x + 4;
    return dropDown->GetSizeFromTextSize(widest).x + picture;
}

bool FitToEntries(wxControl* dropDown)
{
    if (!dropDown)
        return false;
    auto& widths = LeastWidths();
    auto found = widths.find(dropDown);
    if (found == widths.end()) {
        found = widths.emplace(dropDown, dropDown->GetMinSize().x).first;
        gui_utils::ForgetWhenDestroyed(*dropDown, [dropDown] { LeastWidths().erase(dropDown); });
    }
    const int width = std::max(found->second, EntriesWidth(dropDown));
    if (width == dropDown->GetMinSize().x)
        return false;
    dropDown->SetMinSize(wxSize(width, dropDown->GetMinSize().y));
    return true;
}

} // namespace drop_down
