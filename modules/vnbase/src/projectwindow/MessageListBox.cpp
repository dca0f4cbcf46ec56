/*
 * Shows plain-text messages in an HTML list box and saves repeated work by keeping measured
 * heights and, while the list is being filled, the visual attributes. OnGetItem turns the stored
 * text into markup.
 */
#include <vnbase/projectwindow/MessageListBox.h>

MessageListBox::MessageListBox(wxWindow* parent, wxWindowID id)
    : wxSimpleHtmlListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxHLB_DEFAULT_STYLE),
      m_look(m_wxwindow, [this] { return wxSimpleHtmlListBox::GetDefaultAttributes(); })
{
}

MessageListBox::Filling::Filling(MessageListBox& list) : m_list(list)
{
    // A counter and not a flag, so that nested fillings share one kept look until the outermost
    // ends.
    ++m_list.m_filling;
}

MessageListBox::Filling::~Filling()
{
    if (--m_list.m_filling == 0)
        m_list.m_fillingLook.reset();
}

wxVisualAttributes MessageListBox::GetDefaultAttributes() const
{
    // Outside a filling the attributes are asked for each time, so a changed theme is noticed.
    if (m_look.Kept() || m_filling == 0)
        return m_look.Get();
    if (!m_fillingLook)
        m_fillingLook = m_look.Get();
    return *m_fillingLook;
}

wxCoord MessageListBox::OnMeasureItem(size_t n) const
{
    // Measured again whenever the entry's text, the width it is wrapped at or the font differ
    // from the last measure: a new message, a narrower pane, a new theme font.
    const int width = GetClientSize().x - 2 * GetMargins().x;
    const wxString text = GetString(static_cast<unsigned>(n));
    const wxFont font = GetFont();
    if (n < m_heights.size()) {
        const Height& known = m_heights[n];
        if (known.width == width && known.text == text && known.font == font)
            return known.height;
    }
    const wxCoord height = wxSimpleHtmlListBox::OnMeasureItem(n);
    // Entries may be measured in any order; the gaps hold defaults until their turn.
    if (m_heights.size() <= n)
        m_heights.resize(n + 1);
    m_heights[n] = {text, width, font, height};
    return height;
}

// Escapes the text so that it cannot act as markup: "a<b" becomes "a&lt;b", and a line feed
// becomes a break.
wxString MessageListBox::OnGetItem(size_t n) const
{
    const wxString text = GetString(static_cast<unsigned>(n));
    wxString html;
    html.reserve(text.length() + 16);
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '&': html += "&amp;"; break;
        case '"': html += "&quot;"; break;
        case '\n': html += "<br>"; break;
        default: html += c; break;
        }
    }
    return html;
}
