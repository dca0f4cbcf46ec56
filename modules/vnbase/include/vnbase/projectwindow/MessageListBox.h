#pragma once
// The message pane of the project window: one entry per message, each wrapped at the pane's
// width, so that a long message is read whole instead of being cut at the right edge.

#include <wx/htmllbox.h>

class MessageListBox : public wxSimpleHtmlListBox {
public:
    MessageListBox(wxWindow* parent, wxWindowID id);

protected:
    // The entries are plain text: shown as such, line breaks kept, whatever characters they hold.
    wxString OnGetItem(size_t n) const override;
};
