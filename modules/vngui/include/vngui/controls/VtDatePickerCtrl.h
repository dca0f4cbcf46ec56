#pragma once
// A date picker bound to a date detail that accepts no date after the present moment, and a
// grid cell editor whose list shows the translated texts of selection choices.

#include <vngui/detail/TransferDetail.h>

#include <vnproject/DetailData.h>
#include <vnproject/IEXProject.h>

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/grid.h>

#include <vector>

class VtDatePickerCtrl : public wxDatePickerCtrl {
public:
    // The detail must not be null.
    VtDatePickerCtrl(DetailData* detail, wxWindow* parent, int id, const wxDateTime& date = wxDefaultDateTime,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDP_DEFAULT | wxDP_SHOWCENTURY, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = "datectrl");

    // Shows the detail's date (an invalid date leaves the picker as it is).
    void TransferDetailToWindow();

private:
    void OnDateChanged(wxDateEvent& event);

    wxWindow* m_parent;
    TransferDetailT<wxDateTime> m_transfer;
    wxDateTime m_date;
    DetailData* m_detail;
};

// Offers the entries of kind "S" (their translated texts) and reports the id of the chosen one.
class VtGridCellChoiceEditor : public wxGridCellChoiceEditor {
public:
    explicit VtGridCellChoiceEditor(const std::vector<SelectionChoice>& choices, bool allowOthers = false);
    VtGridCellChoiceEditor(const VtGridCellChoiceEditor& other);

    wxGridCellEditor* Clone() const override { return new VtGridCellChoiceEditor(*this); }
    std::vector<SelectionChoice> GetChoices() const { return m_choices; }
    // The id of the first entry whose translated text equals the editor's value; empty when none.
    wxString GetSelectedId();

private:
    static wxArrayString ToWxChoices(const std::vector<SelectionChoice>& choices);

    std::vector<SelectionChoice> m_choices;
};
