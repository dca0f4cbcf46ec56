#include <vnbase/projectwindow/MessageListBox.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace {
#ifdef __WXGTK3__
// The toolkit's signal calls, looked up in the running program: it is not built against the
// toolkit's own headers.
using Callback = void (*)();
using Connect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                  void* destroyData, int flags);
using Disconnect = void (*)(void* instance, unsigned long handler);
const auto connectSignal = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
const auto disconnectSignal = reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
#endif
} // namespace

MessageListBox::MessageListBox(wxWindow* parent, wxWindowID id)
    : wxSimpleHtmlListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxHLB_DEFAULT_STYLE)
{
#ifdef __WXGTK3__
    if (connectSignal && disconnectSignal && m_wxwindow)
        m_styleHandler = connectSignal(m_wxwindow, "style-updated",
                                       reinterpret_cast<Callback>(&MessageListBox::StyleChanged), this, nullptr, 0);
#endif
}

MessageListBox::~MessageListBox()
{
#ifdef __WXGTK3__
    if (m_styleHandler && m_wxwindow)
        disconnectSignal(m_wxwindow, m_styleHandler);
#endif
}

void MessageListBox::StyleChanged(void* /*widget*/, void* list)
{
    static_cast<MessageListBox*>(list)->m_look.reset();
}

MessageListBox::Filling::Filling(MessageListBox& list) : m_list(list)
{
    ++m_list.m_filling;
}

MessageListBox::Filling::~Filling()
{
    if (--m_list.m_filling == 0) {
        if (!m_list.m_styleHandler)
            m_list.m_look.reset();
        m_list.m_heights.clear();
    }
}

wxVisualAttributes MessageListBox::GetDefaultAttributes() const
{
    if (m_filling == 0 && !m_styleHandler)
        return wxSimpleHtmlListBox::GetDefaultAttributes();
    if (!m_look)
        m_look = wxSimpleHtmlListBox::GetDefaultAttributes();
    return *m_look;
}

wxCoord MessageListBox::OnMeasureItem(size_t n) const
{
    if (m_filling == 0)
        return wxSimpleHtmlListBox::OnMeasureItem(n);
    const int width = GetClientSize().x;
    for (const Height& known : m_heights)
        if (known.item == n && known.width == width)
            return known.height;
    const wxCoord height = wxSimpleHtmlListBox::OnMeasureItem(n);
    m_heights.push_back({n, width, height});
    return height;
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
