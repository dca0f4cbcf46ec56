#pragma once
// Small translatable controls: labels, unit labels, static box sizer, search field, status bar
// and the unit choice. Each keeps its untranslated texts and shows them again on Localize.

#include <vngui/controls/VtChoice.h>

#include <wx/font.h>
#include <wx/srchctrl.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

#include <map>

class VtStaticText : public wxStaticText {
public:
    VtStaticText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name, const wxString& suffix, const wxString& tooltip);
    VtStaticText(wxWindow* parent, int id, const wxString& label, const wxString& suffix = wxEmptyString);
    // The same label shown in `font` from the start: given before the toolkit's widget is made,
    // the font is what the label is styled and measured in once. Set on a label already made,
    // the toolkit styles and measures it anew, and sizes the whole window once more at its next
    // style pass.
    VtStaticText(const wxFont& font, wxWindow* parent, int id, const wxString& label,
                 const wxString& suffix = wxEmptyString, long style = 0, const wxString& name = wxEmptyString);

    // The bold form of the font a label made on `parent` shows: the parent's own font where it
    // passes one down, else the toolkit's label font (LabelFont).
    static wxFont BoldFontOn(const wxWindow& parent);
    // The font a label with no font of its own shows: the toolkit's label font, asked of the
    // toolkit once and again after its settings changed (theme, fonts). Asking a label for it
    // asks the theme through the label's widget each time.
    static wxFont LabelFont();

    void Localize(const std::string& unitSystem);
    void SetLabelText(const wxString& label) override;
    void SetSuffix(const wxString& suffix) { m_suffix = suffix; }
    void SetTranslatableToolTip(const wxString& tooltip);
    void SetFontUnderlined(bool underlined);
    void SetFontWeight(wxFontWeight weight);
    const wxString& GetUntranslatedLabel() const { return m_label; }

private:
    wxString m_label;
    wxString m_suffix;
    wxString m_tooltip;
};

// A toolkit label (empty) on `parent` made in `font`, given before its widget is made.
wxStaticText* NewStaticTextInFont(wxWindow* parent, int id, const wxFont& font);

class VtUnitLabel : public wxStaticText {
public:
    VtUnitLabel(wxWindow* parent, const wxString& unit, bool labelFlag, bool followUnitSystem,
                const wxString& suffix = wxEmptyString, int id = wxID_STATIC, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);

    void Localize(const std::string& unitSystem);
    void SetIsoUnit(const wxString& unit) { m_unit = unit; }
    const wxString& GetIsoUnit() const { return m_unit; }
    void SetFontUnderlined(bool underlined);
    void SetFontWeight(wxFontWeight weight);

private:
    // The text the label shows in the program's own unit system.
    static wxString IsoText(const wxString& unit, const wxString& suffix, bool labelFlag);

    wxString m_unit;
    wxString m_suffix;
    bool m_followUnitSystem;
    bool m_labelFlag;
};

class VtStaticBoxSizer : public wxStaticBoxSizer {
public:
    VtStaticBoxSizer(int orient, wxWindow* parent, const wxString& title);
    // The same box with its title in `font` from the start: given before the toolkit's widget is
    // made, the box is styled and measured in it once.
    VtStaticBoxSizer(const wxFont& font, int orient, wxWindow* parent, const wxString& title);
    void Localize(const std::string& unitSystem) const;

private:
    wxString m_title;
};

class VtSearchControl : public wxSearchCtrl {
public:
    VtSearchControl(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                    const wxValidator& validator = wxDefaultValidator, const wxString& name = wxSearchCtrlNameStr);

    void Localize(const std::string& unitSystem = std::string());
    bool SetHint(const wxString& hint) override;

protected:
    void DoSetToolTipText(const wxString& tip) override;
    void DoSetToolTip(wxToolTip* tip) override;

private:
    void FitWidth();
    wxString m_tooltip;
    // Set while the translated tip is handed to the toolkit: the toolkit hands a first tip on as a
    // tip object, whose text is the translation and not the text to keep.
    bool m_showingTranslation = false;
};

class VtStatusBar : public wxStatusBar {
public:
    VtStatusBar();
    VtStatusBar(wxWindow* parent, int id = wxID_ANY, long style = wxSTB_DEFAULT_STYLE,
                const wxString& name = wxStatusBarNameStr);

    // Stores the untranslated text of the field and shows its translation.
    void SetStatusText(const wxString& text, int field = 0);
    void Localize();

private:
    std::map<int, wxString> m_texts;
};

class vtUnitChoice : public vtChoice {
public:
    vtUnitChoice(wxWindow* parent, const Entries& entries, DetailData* detail, int id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);
    vtUnitChoice(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = wxChoiceNameStr);

    // For a choice made at the size that a choice of the same entries and parent measured: the
    // toolkit's choice is left to measure only the entry it shows (field_text::StandsAtItsKnownSize),
    // and once one of its texts changes the choice measures itself again.
    void StandAtKnownSize();

protected:
    void DoSet(const Entries& entries) override;
    void DoLocalize(const std::string& unitSystem) override;

private:
    void MeasureAgain();

    bool m_atKnownSize = false;
};
