#pragma once
// The message pane of the project window: one entry per message, each wrapped at the pane's
// width, so that a long message is read whole instead of being cut at the right edge.

#include <vngui/app/KeptLook.h>

#include <wx/htmllbox.h>

#include <optional>
#include <vector>

class MessageListBox : public wxSimpleHtmlListBox {
public:
    MessageListBox(wxWindow* parent, wxWindowID id);

    // The list's font and colours are the toolkit's for a list: the toolkit makes a list widget
    // of its own to read them each time it is asked, and the list asks for them for every entry
    // it measures and draws. They are read once, and again when the toolkit tells the list that
    // its style changed (a change of theme, of its dark variant or of the fonts); without that
    // word from the toolkit, once for each filling.
    wxVisualAttributes GetDefaultAttributes() const override;

    // While one lives, the list is filled with its messages, and each entry's height at the
    // list's width is worked out once: the list lays an entry's text out again for every height
    // it is asked, and filling asks three times an entry. Between fillings it is worked out anew,
    // so the list follows a change of its width as before.
    class Filling {
    public:
        explicit Filling(MessageListBox& list);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        MessageListBox& m_list;
    };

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
    gui_utils::KeptLook m_look;
    int m_filling = 0;
    mutable std::optional<wxVisualAttributes> m_fillingLook; // where the look is not kept

    mutable std::vector<Height> m_heights;
};
