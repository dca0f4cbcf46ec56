#include <vngui/detail/RowLabel.h>

#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>

#include <wx/stattext.h>

#include <algorithm>

namespace {
// Whether `lines` is `text` broken onto lines at some of its spaces, as a page breaks the label
// of a row that does not break it itself to the width the page gives it.
bool IsBrokenAtSpaces(const wxString& lines, const wxString& text)
{
    if (lines.length() != text.length() || lines == text)
        return false;
    for (std::size_t i = 0; i < text.length(); ++i)
        if (lines[i] != text[i] && !(lines[i] == '\n' && text[i] == ' '))
            return false;
    return true;
}
} // namespace

wxStaticText* RowLabel::Make(wxWindow* parent, const wxString& text)
{
    return field_text::StaticText(parent, wxID_STATIC, text);
}

void RowLabel::Start(wxStaticText* label, int width)
{
    m_text = label->GetLabel();
    m_width = 0;
    m_font = gui_utils::OwnFont(*label);
    m_lines = m_text;
    Show(label, m_text, width);
}

void RowLabel::Show(wxStaticText* label, const wxString& text, int width)
{
    width = std::max(width, 0);
    const wxFont& font = gui_utils::OwnFont(*label);
    const wxString shown = label->GetLabel();
    if (text == m_text && width == m_width && font == m_font &&
        (shown == m_lines || (width == 0 && IsBrokenAtSpaces(shown, text))))
        return;
    label->SetLabel(text);
    if (width > 0)
        gui_utils::WrapLabel(label, width);
    m_text = text;
    m_width = width;
    m_font = font;
    m_lines = label->GetLabel();
}
