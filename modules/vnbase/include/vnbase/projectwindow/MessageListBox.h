#pragma once
// The message pane of the project window: one entry per message, each wrapped at the pane's
// width, so that a long message is read whole instead of being cut at the right edge.

#include <vngui/app/KeptLook.h>

#include <wx/font.h>
#include <wx/htmllbox.h>
#include <wx/string.h>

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

    // While one lives, the list is filled with its messages (where the toolkit cannot tell when
    // the look changes, the look is read once for the filling).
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
    // An entry's height as last measured, with what it follows from: its text, the width it is
    // wrapped at and the list's font. The list lays an entry's text out anew for every height it
    // is asked (filling asks three times an entry, every drawing once more), and the pane is
    // filled again with the same messages at every page change.
    struct Height {
        wxString text;
        int width = -1;
        wxFont font;
        wxCoord height = 0;
    };
    gui_utils::KeptLook m_look;
    int m_filling = 0;
    mutable std::optional<wxVisualAttributes> m_fillingLook; // where the look is not kept

    mutable std::vector<Height> m_heights; // by entry
};
