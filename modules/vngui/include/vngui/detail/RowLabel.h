#pragma once
// The label of a value row: made showing its text, broken onto lines at the row's wrap width,
// and given its text again only where the text, the width or the label's font changed.

#include <wx/font.h>
#include <wx/string.h>

class wxStaticText;
class wxWindow;

class RowLabel {
public:
    // The label (id wxID_STATIC) made on `parent` showing `text`, broken at `width` when above 0,
    // its lines aligned by `alignment` (0 or wxALIGN_RIGHT / wxALIGN_CENTER_HORIZONTAL).
    // Made with the lines it shows, the toolkit measures it once where it stands; made empty and
    // given its text after, or made with its text and broken after, it would be measured twice.
    static wxStaticText* Make(wxWindow* parent, const wxString& text, int width, long alignment = 0);
    // Takes `text` at `width` as what `label`, made by Make with them, shows.
    void Start(wxStaticText* label, const wxString& text, int width);
    // Shows `text` on `label`, broken at `width` when above 0. A row is given its label each
    // time its page is translated, mostly to the text, width and font it shows already; the lines
    // it shows then stand as they are, also where the page broke the row's one-line text itself
    // (the page would only break the text it got back again).
    void Show(wxStaticText* label, const wxString& text, int width);

private:
    // What the label was last given: its text, wrap width and font, and the lines it showed.
    wxString m_text;
    int m_width = 0;
    wxFont m_font;
    wxString m_lines;
};
