#pragma once
// Texts and fields of the pages: whether a typed text is a number in the user's notation, the
// bracketed unit of a quantity in a project's display unit system, labels, the standard value
// fields and the small window helpers the module pages share.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

class Project;
class VtTextCtrl;
class wxBookCtrlBase;
class wxChoice;
class wxControl;
class wxFont;
class wxStaticText;
class wxStatusBar;
class wxWindow;

namespace field_text {

// The text parses as a number in the user's notation (an empty text counts as a number).
bool IsNumberText(const wxString& text);
// The whole text, white space around it aside, as a finite number in the user's notation (its
// decimal separator, groups of three); false, the value left as it is, for an empty text and
// for one that is no number as a whole ("3 m3/h", "1,2,3").
bool ParseTypedNumber(const wxString& text, double& value);
// Tells the user, after the current event, that the text typed into a field without a number
// validator is no number: the field's name, the text as typed and the value the field keeps.
void ReportNotANumber(wxWindow* field, const wxString& name, const wxString& typed, const wxString& kept);
// "[unit]" of the quantity in the project's display unit system; empty where that system lacks
// the quantity or does not exist, as the unit tables give it.
wxString UnitLabel(const Project& project, const char* quantity);
// A text label measured once, where it stands. The toolkit's label measures itself while its text
// is set, before it is placed in its parent, and again once placed; only the second counts.
wxStaticText* StaticText(wxWindow* parent, int id, const wxString& text, long style = 0);
// For a label class made on the toolkit's label: the style to make it with, and after it is made
// the style it was asked for, so that a later text sizes it as before.
long MeasuredOnceStyle(long style);
void EndMeasuredOnce(wxStaticText* label, long style);
// A label (id wxID_STATIC), in bold when asked, wide enough for its text in that font.
wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold = false);
// Gives a label made by Label a new text; a bold one is measured again for it.
void Relabel(wxStaticText* label, const wxString& text);
// Gives a check box or radio button the bold font and a least width that holds its label in it.
// The toolkit measures the label in the new font only once the box is drawn: laid out at the
// width of the plain label, the box would be squeezed below the room its mark and label need.
void MakeBold(wxControl* box);
// The same bold box made in its bold font from the start: BeginBold on the box not yet made
// (`parent` is the window it is made on), the box's Create, then EndBold. The toolkit styles and
// measures the box once, in the bold font, where a font given to a box already made is styled
// and measured again, and the window sized once more at its next style pass. The box ends with
// the font and least width MakeBold gives.
void BeginBold(wxControl* box, const wxWindow& parent);
void EndBold(wxControl* box);
// The font a label, group box, check box or radio button made on `parent` shows (the parent's
// own, else the theme's for its kind: a group box's title is a label's), with the given weight
// and underline.
wxFont FontOn(const wxWindow& parent, const wxControl& control, bool bold, bool underlined);
// Draws a label underlined. A label made in an underlined font from the start (its font given
// before the toolkit's widget is made) is shaped in that font but drawn without the line: the
// toolkit draws it only for an underlined font given to the label once made.
void ShowUnderlined(wxStaticText* label);
// Gives a check box or radio button a new label (another language) and a least width fitted to
// it in the font it shows; the least width of the label before would cut or squeeze a longer one.
void RelabelBox(wxControl* box, const wxString& text);
// The width of a text in the font of a text field.
int TextWidth(wxWindow* parent, const wxString& text);
// The width a plain text field on `parent` needs to show the widest of the texts whole, at least
// `least` pixels.
int TextFieldWidth(wxWindow* parent, const std::vector<wxString>& texts, int least);
// An input field (Enter processed, right-aligned, input background) and a read-only value field
// of the given width; extraStyle is added to the input field's style.
VtTextCtrl* InputField(wxWindow* parent, int id, int width, long extraStyle = 0);
VtTextCtrl* ResultField(wxWindow* parent, int id, int width, long extraStyle = 0);
// Widens a value field's least width, where it is narrower, so that `widest` (the longest figure
// it is to show) stands whole in it: a figure that grows with the plant (a throughput in gallons)
// would otherwise lose its last digits. Measured as the field is made, before a right-aligned
// field's own text room counts in its measure.
void HoldFigure(VtTextCtrl* field, const wxString& widest);
// Sizes measured while a page is built, by parent and kind of control. Making a field or a choice
// costs most in the toolkit's measuring of it, and controls of one kind (one style, width, list of
// entries) in one parent measure alike: the first of a kind is measured, the others are made at
// its size, which is the size they would measure.
class KnownSizes {
public:
    KnownSizes() = default;
    KnownSizes(const KnownSizes&) = delete;
    KnownSizes& operator=(const KnownSizes&) = delete;

    // The sizes kept for the whole run, for controls that make themselves one by one on a parent
    // no page keeps sizes for: what was measured in a parent is forgotten once the parent is
    // destroyed (another window may be made at its place later).
    static KnownSizes& WhileParentsLive();

    // The size to make a control of the kind with: the size asked for, with the measured width or
    // height where it asks for none (as asked while none of the kind was measured yet).
    wxSize For(const wxWindow* parent, const wxString& kind, const wxSize& size) const;
    // Keeps what the first control of its kind measured.
    void Keep(const wxWindow* parent, const wxString& kind, const wxWindow* made);

private:
    explicit KnownSizes(bool forgetWithParent) : m_forgetWithParent(forgetWithParent) {}
    void Forget(const wxWindow* parent);

    bool m_forgetWithParent = false;
    std::map<std::pair<const wxWindow*, wxString>, wxSize> m_sizes;
};
// For a choice made at the size its kind measured (KnownSizes): the toolkit's choice measures
// every one of its entries again at each layout, so that its size does not follow the entry
// chosen; made at the size measured for all its entries it stands at that size anyway, and is
// left to measure only the entry it shows.
void StandsAtItsKnownSize(wxChoice* choice);
// A place in a notebook waiting, for its lifetime, for the next page made in the notebook. The
// toolkit moves a page into a notebook widget by widget: a page placed from its constructor while
// still empty (Place, before it builds its controls) moves at no cost, a full page at about a
// fifth of its making. A page whose building fails leaves the notebook again (Leave), which would
// otherwise destroy it twice.
class WaitingPlace {
public:
    WaitingPlace(wxBookCtrlBase* book, size_t index, const wxString& label);
    ~WaitingPlace();
    WaitingPlace(const WaitingPlace&) = delete;
    WaitingPlace& operator=(const WaitingPlace&) = delete;
    // The page was placed: the notebook holds it already.
    bool Taken() const;

    // Puts a page made in a notebook into the place waiting there, if one is.
    static void Place(wxWindow* page);
    // Takes a page out of its notebook, if the notebook holds it.
    static void Leave(wxWindow* page);

private:
    wxBookCtrlBase* m_book;
};
// The status bar of the top-level window the window lies in, or null.
wxStatusBar* StatusBarOf(wxWindow* window);

// Freezes a window that is on screen for the lifetime of the object. A window being built is left
// alone: freezing one that is not realised yet can leave its top-level window without repaints.
class FreezeShown {
public:
    explicit FreezeShown(wxWindow* window);
    ~FreezeShown();
    FreezeShown(const FreezeShown&) = delete;
    FreezeShown& operator=(const FreezeShown&) = delete;

private:
    wxWindow* m_window = nullptr;
};

} // namespace field_text
