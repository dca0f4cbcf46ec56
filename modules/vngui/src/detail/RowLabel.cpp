#include <vngui/detail/RowLabel.h>

#include <vngui/app/KeptLook.h>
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

// The lines `label` is to show for `text` at `width`, found without measuring the label.
wxString LinesOf(wxStaticText& label, const wxString& text, int width, RowLabel::Breaking breaking)
{
    if (breaking == RowLabel::Breaking::AtTheWidth)
        return gui_utils::WrappedText(label, text, width);
    // A page breaks a label whose own width passes the width, the lines found by measuring the
    // text in a device context; the two measures differ by their rounding, so a text whose
    // measure comes that close to the width is left whole for the page to decide. In a font of
    // the label's own the two differ by more, and a mnemonic's '&' is measured but not shown.
    constexpr int kRoundingMargin = 3;
    if (gui_utils::OwnFont(label).IsOk() || text.find('&') != wxString::npos)
        return text;
    const wxString lines = gui_utils::WrappedText(label, text, width);
    if (lines != text && gui_utils::WrappedText(label, text, width + kRoundingMargin) == text)
        return text;
    return lines;
}
} // namespace

wxStaticText* RowLabel::Make(wxWindow* parent, const wxString& text, int width, long alignment, int id,
                             Breaking breaking)
{
    if (width <= 0)
        return field_text::StaticText(parent, id, text, alignment);
    // Made empty at a size of its own, the label is not measured while it has no text.
    auto* label = new wxStaticText(parent, id, wxString(), wxDefaultPosition, Unmeasured(),
                                   field_text::MeasuredOnceStyle(alignment));
    ShowBroken(label, text, width, alignment, breaking);
    return label;
}

void RowLabel::ShowBroken(wxStaticText* label, const wxString& text, int width, long alignment, Breaking breaking)
{
    // Given its lines without sizing itself to them, the label is measured once for them at the
    // end, where it takes the size the toolkit finds for it.
    label->SetWindowStyleFlag(field_text::MeasuredOnceStyle(label->GetWindowStyleFlag()));
    label->SetLabel(LinesOf(*label, text, width, breaking));
    field_text::EndMeasuredOnce(label, alignment);
    label->InvalidateBestSize();
    label->SetInitialSize(wxDefaultSize);
}

void RowLabel::Start(wxStaticText* label, const wxString& text, int width)
{
    m_text = text;
    m_width = std::max(width, 0);
    m_font = gui_utils::OwnFont(*label);
    // Unbroken, the label shows its text in any font; broken, its lines follow the font.
    m_settings = m_width > 0 ? gui_utils::SettingsGeneration() : 0;
    m_lines = label->GetLabel();
}

void RowLabel::Show(wxStaticText* label, const wxString& text, int width)
{
    width = std::max(width, 0);
    const wxFont& font = gui_utils::OwnFont(*label);
    const unsigned long settings = width > 0 ? gui_utils::SettingsGeneration() : 0;
    const wxString shown = label->GetLabel();
    if (text == m_text && width == m_width && font == m_font && settings == m_settings &&
        (shown == m_lines || (width == 0 && IsBrokenAtSpaces(shown, text))))
        return;
    // The lines are found before the label is given them: given its one-line text first and
    // broken after, it would be measured for both.
    const wxString lines = width > 0 ? gui_utils::WrappedText(*label, text, width) : text;
    if (lines != shown)
        label->SetLabel(lines);
    m_text = text;
    m_width = width;
    m_font = font;
    m_settings = settings;
    m_lines = label->GetLabel();
}
