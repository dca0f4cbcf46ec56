/*
 * These helpers check and label the number fields of the pages. The number check takes its
 * separators from gui_utils, so it follows the current C locale.
 */
#include <vngui/FieldText.h>

#include <vncore/NumberConverter.h>
#include <vngui/HandlerGuard.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/stattext.h>

#include <exception>

namespace field_text {

// Blank text counts as valid, so an empty field is not reported as a wrong number.
bool IsNumberText(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return true;
    double value = 0.0;
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return converter.TryParseDouble(trimmed.utf8_string(), value);
}

wxString UnitLabel(const Project& project, const char* quantity)
{
    try {
        const std::string unit =
            UnitSystemManager::GetUnit(std::string(quantity), project.GetUnitSystemDisplay().utf8_string(), true);
        // An empty unit and an exception end the same way: the quantity itself is shown in
        // brackets, so "a" becomes "[a]".
        if (!unit.empty())
            return wxString::FromUTF8(unit);
    } catch (const std::exception&) {
        // Shown in its own unit below.
    }
    return "[" + wxString::FromUTF8(quantity) + "]";
}

wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    if (bold) {
        wxFont font = label->GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        // The width has to be measured after the bold font is set, because bold text runs wider.
        label->SetFont(font);
        // The size taken at creation was measured in the normal font.
        label->SetMinSize(wxSize(label->GetTextExtent(label->GetLabel()).x + 4, -1));
    }
    return label;
}

} // namespace field_text
