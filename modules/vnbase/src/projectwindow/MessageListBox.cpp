#include <vnbase/projectwindow/MessageListBox.h>

MessageListBox::MessageListBox(wxWindow* parent, wxWindowID id)
    : wxSimpleHtmlListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxHLB_DEFAULT_STYLE)
{
}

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
