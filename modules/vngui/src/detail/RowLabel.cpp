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

wxStaticText* RowLabel::Make(wxWindow* parent, const wxString& text, int width, long alignment)
{
    if (width <= 0)
        return field_text::StaticText(parent, wxID_STATIC, text, alignment);
    // Made empty at a size of its own, the label is not measured while it has no text; it is
    // given its lines without sizing itself to them, and measured once for them at the end.
    auto* label = new wxStaticText(parent, wxID_STATIC, wxString(), wxDefaultPosition, wxSize(1, 1),
                                   field_text::MeasuredOnceStyle(alignment));
    label->SetLabel(gui_utils::WrappedText(*label, text, width));
    field_text::EndMeasuredOnce(label, alignment);
    label->InvalidateBestSize();
    label->SetInitialSize(wxDefaultSize);
    return label;
}

void RowLabel::Start(wxStaticText* label, const wxString& text, int width)
{
    m_text = text;
    m_width = std::max(width, 0);
    m_font = gui_utils::OwnFont(*label);
    m_lines = label->GetLabel();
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
