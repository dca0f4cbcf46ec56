/*
 * Declares buttons and check boxes that can be put into another language while they are on screen,
 * because each keeps its source texts beside what the toolkit shows. A check box also stands for a
 * boolean detail it points to but does not own: the detail's value goes to the window on a
 * transfer, and a click comes back through the box's event handler. The enabling group builds on
 * that check box and ties other windows to its state.
 */
#pragma once
// Translatable buttons, the check box bound to a boolean detail and the enabling group.

#include <vngui/detail/DetailContainerWindow.h>

#include <vnproject/DetailData.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include <vector>

class VtButton : public wxButton {
public:
    VtButton(wxWindow* parent, int id, const wxString& label = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
             const wxString& name = wxButtonNameStr);

    void Localize(const std::string& unitSystem);
    const wxString& GetUntranslatedToolTip() const { return m_tooltip; }

protected:
    void DoSetToolTipText(const wxString& tip) override;
    void DoSetToolTip(wxToolTip* tip) override;

private:
    // Shows the translated tip through the toolkit, which hands a first tip on as a tip object
    // to DoSetToolTip: that object's text is the translation, not the text to keep.
    void ShowToolTip(const wxString& translated);

    wxString m_label;
    // The text before translation, which each later language change has to start from; a
    // translation kept here would be looked up as if it were a source text.
    wxString m_tooltip;
    // Lets the tooltip overrides tell a translation on its way to the toolkit from a new tip set
    // by a caller.
    bool m_showingTranslation = false;
};

class VtBitmapButton : public wxBitmapButton {
public:
    VtBitmapButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxControl* sibling = nullptr,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxButtonNameStr,
                   const wxString& tooltip = wxEmptyString);

    void Localize(const std::string& unitSystem);
    // Null where the constructor was given no sibling.
    const wxControl* GetSibling() const { return m_sibling; }

private:
    wxString m_tooltip;
    const wxControl* m_sibling;
};

class VtCheckBox : public wxCheckBox, public DetailContainerWindow {
public:
    VtCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxCheckBoxNameStr, DetailData* detail = nullptr,
               const wxString& suffix = wxEmptyString);

    void Localize(const std::string& unitSystem);
    void Localize();
    void TransferDetailToWindow() override;
    // A boolean has no unit, so a change of unit system leaves the box as it is.
    void UpdateUnit(const std::string&) override {}
    void SetDetailValue(bool value) const;
    // Only swaps the pointer: the box shows its former state until TransferDetailToWindow runs.
    // Null is the constructor's default, so GetDetail can return it.
    void SetValueDetail(DetailData* detail) { m_detail = detail; }
    DetailData* GetDetail() const { return m_detail; }
    void SetFontWeight(wxFontWeight weight);

protected:
    virtual void BindEvents();
    void OnCheckBox(wxCommandEvent& event);

private:
    wxString m_label;
    DetailData* m_detail;
    wxString m_suffix;
};

class VtEnablingGroup : public VtCheckBox {
public:
    VtEnablingGroup(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxValidator& validator = wxDefaultValidator, const wxString& name = wxCheckBoxNameStr,
                    DetailData* detail = nullptr, const wxString& suffix = wxEmptyString);

    void Add(wxWindow* window);
    // The toolkit sends no check box event for a value set by code, so OnCheckBox does not run for
    // it; this override covers that path.
    void SetValue(bool checked) override;

private:
    void EnableMembers(bool enable);
    // Hides the base handler rather than overriding it, as that one is not virtual: an event bound
    // to VtCheckBox::OnCheckBox does not arrive here.
    void OnCheckBox(wxCommandEvent& event);

    // Plain pointers that the group never deletes; a member must outlive its use here.
    std::vector<wxWindow*> m_members;
};
