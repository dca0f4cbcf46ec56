/*
 * Ties one number field and one unit choice to two details, the value and the unit's key. The
 * number passes through the double binding m_transfer, which is held by value and so lives exactly
 * as long as the row. A change of unit system and a change of language both end in Localize.
 */
#pragma once
// A row of label, number field and unit choice for a value that may be given in one of
// several units; the chosen unit's key is kept in a second detail.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/detail/RowLabel.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

class InputCombinationUnitChoice : public DataBaseCombination {
public:
    InputCombinationUnitChoice(wxWindow* parent, int id, const wxString& label, const vtChoice::Entries& units,
                               DetailData* valueDetail, DetailData* unitDetail, wxSizer* sizer, double minimum,
                               double maximum, int validatorFlags, VtTextCtrlFormat format, int precision,
                               const wxSize& size, const wxColour& colour, long style, int transferFlags,
                               wxString suffix, wxSizerFlags fieldFlags, wxSizerFlags labelFlags,
                               wxSizerFlags unitFlags);

    void TransferDetailToWindow() override;
    // Has no work of its own, so a class that overrides Localize also handles every change of unit
    // system.
    void UpdateUnit(const std::string& unitSystem) override { Localize(unitSystem); }
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    // Without a field the result is -1, the value of wxID_ANY, so check for it before using the id
    // to look up a window.
    long GetId() override { return m_field ? m_field->GetId() : -1; }
    virtual void InitCtrls(const wxColour& colour);

    void UpdateValidator(const std::string& unitSystem);
    void SetMinMax(double minimum, double maximum);
    void UpdateLimitsFromDetail();
    void Show(bool show);

    VtTextCtrl* GetField() const { return m_field; }
    vtChoice* GetUnitChoice() const { return m_choice; }
    wxSizer* GetSizer() const { return m_sizer; }

private:
    void OnValueEntered(wxCommandEvent& event);
    void OnUnitChanged(wxCommandEvent& event);

    wxWindow* m_parent;
    wxSizer* m_sizer;
    wxStaticText* m_label;
    vtChoice* m_choice;
    wxString m_labelText;
    wxString m_unit;
    double m_value;
    VtTextCtrl* m_field;
    // Members are initialised in declaration order, so m_value and m_field must stay above this
    // binding, whose constructor takes a variable and a window.
    TransferDetailT<double> m_transfer;
    wxString m_suffix;
    wxSizerFlags m_fieldFlags;
    wxSizerFlags m_labelFlags;
    wxSizerFlags m_unitFlags;
    vtChoice::Entries m_units;
    double m_minimum;
    double m_maximum;
    // Both details are borrowed: the row has no destructor that frees them, and they must stay
    // alive while it is in use.
    DetailData* m_valueDetail;
    DetailData* m_unitDetail;
    std::string m_unitSystem;
    RowLabel m_rowLabel;
};
