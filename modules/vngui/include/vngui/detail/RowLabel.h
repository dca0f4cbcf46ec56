#pragma once
// The label of a value row: made showing its text, broken onto lines at the row's wrap width,
// and given its text again only where the text, the width or the font it shows changed. Every
// label that breaks at a width of its page is made and broken here, whatever its class.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxStaticText;
class wxWindow;

class RowLabel {
public:
    // Which lines a label given a wrap width shows.
    enum class Breaking {
        // Every line that reaches the width is broken, as the toolkit breaks a label.
        AtTheWidth,
        // Only a label whose one-line text stands wider than the width is broken, as a page
        // breaks the labels of a grid once it has measured them. Where that cannot be told
        // before the label is measured (a font of the label's own, a mnemonic's '&', a text whose
        // measure comes within the rounding of the width), the label shows its one-line text and
        // is left to the page.
        WhereWider,
    };

    // The label made on `parent` showing `text`, broken at `width` when above 0, its lines
    // aligned by `alignment` (0 or wxALIGN_RIGHT / wxALIGN_CENTER_HORIZONTAL).
    // Made with the lines it shows, the toolkit measures it once where it stands; made empty and
    // given its text after, or made with its text and broken after, it would be measured twice.
    static wxStaticText* Make(wxWindow* parent, const wxString& text, int width, long alignment = 0,
                              int id = wxID_STATIC, Breaking breaking = Breaking::AtTheWidth);
    // The size to make a label of another class at (its text given or not) for ShowBroken: one
    // of its own, at which the toolkit does not measure it.
    static wxSize Unmeasured() { return wxSize(1, 1); }
    // Shows `text` on `label`, made at Unmeasured() and not measured since, broken at `width`
    // (above 0), and sizes the label once, for its lines; `alignment` as for Make.
    static void ShowBroken(wxStaticText* label, const wxString& text, int width, long alignment,
                           Breaking breaking = Breaking::AtTheWidth);

    // Takes `text` at `width` as what `label`, made by Make or ShowBroken with them, shows.
    void Start(wxStaticText* label, const wxString& text, int width);
    // Shows `text` on `label`, broken at `width` when above 0 (as the toolkit breaks it). A row is
    // given its label each time its page is translated, mostly to the text, width and font it
    // shows already (the toolkit's settings unchanged); the lines it shows then stand as they
    // are, also where the page broke the row's one-line text itself (the page would only break
    // the text it got back again).
    void Show(wxStaticText* label, const wxString& text, int width);

private:
    // What the label was last given: its text, wrap width and font, the toolkit's settings then
    // (a label with no font of its own shows the toolkit's label font, which follows them), and
    // the lines it showed.
    wxString m_text;
    int m_width = 0;
    wxFont m_font;
    unsigned long m_settings = 0;
    wxString m_lines;
};
