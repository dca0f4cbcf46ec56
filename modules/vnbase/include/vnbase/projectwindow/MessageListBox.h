#pragma once
// The message pane of the project window: one entry per message, each wrapped at the pane's
// width, so that a long message is read whole instead of being cut at the right edge.

#include <wx/htmllbox.h>

#include <optional>
#include <vector>

class MessageListBox : public wxSimpleHtmlListBox {
public:
    MessageListBox(wxWindow* parent, wxWindowID id);

    // While one lives, the list is filled with its messages, and what the toolkit works out anew
    // each time it is asked is worked out once: the list's font and colours (the toolkit makes
    // a list widget of its own to read them, and the list asks for them for every entry it
    // measures), and each entry's height at the list's width (the list lays an entry's text out
    // again for every height it is asked, and filling asks three times an entry). Between
    // fillings they are worked out anew, so the list follows a change of the theme or of its
    // width as before.
    class Filling {
    public:
        explicit Filling(MessageListBox& list);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        MessageListBox& m_list;
    };

    wxVisualAttributes GetDefaultAttributes() const override;

protected:
    // The entries are plain text: shown as such, line breaks kept, whatever characters they hold.
    wxString OnGetItem(size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct Height {
        size_t item;
        int width;
        wxCoord height;
    };
    int m_filling = 0;
    mutable std::optional<wxVisualAttributes> m_look;
    mutable std::vector<Height> m_heights;
};
