#pragma once
// A dialog that turns chosen nominal element values and the two pressure-drop coefficients into
// an override text for the element calculation: "key=value;" pairs in ISO units. It is registered
// under its class name so that it can be created by name.

#include <vngui/app/Events.h>

#include <wx/dialog.h>

#include <array>
#include <memory>

class VtTextCtrl;
class wxCheckBox;
class wxStaticText;

class RONominalElementSpecifications : public wxDialog {
public:
    static constexpr int kRowCount = 9;

    RONominalElementSpecifications();
    RONominalElementSpecifications(wxWindow* parent, wxWindowID id = 10000);
    ~RONominalElementSpecifications() override;

    bool Create(wxWindow* parent, wxWindowID id = 10000);

    // The values of the rows in the display units of the unit system; they also become the saved
    // copies that Reset brings back.
    void SetValues(const wxString& unitSystem, const std::array<double, kRowCount>& values);

    // The result of the last Apply; empty until then.
    const wxString& GetOverrideText() const { return m_overrideText; }
    const wxString& GetUnitSystem() const { return m_unitSystem; }

    wxCheckBox* GetCheckBox(int row) const { return m_rows[static_cast<std::size_t>(row)].check; }
    VtTextCtrl* GetValueField(int row) const { return m_rows[static_cast<std::size_t>(row)].value; }
    wxStaticText* GetUnitLabel(int row) const { return m_rows[static_cast<std::size_t>(row)].unit; }

    void BuildOverrideText();
    void AppendOverride(const wxString& key, double value);

private:
    struct RowControls {
        wxCheckBox* check = nullptr;
        VtTextCtrl* value = nullptr;
        wxStaticText* unit = nullptr;
    };

    void ClearControls();
    void CreateControls();
    void UpdateUnitLabels();
    void Finish(int code);
    void OnResetClick(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxString m_overrideText;
    wxString m_unitSystem;
    std::array<double, kRowCount> m_values{};
    std::array<double, kRowCount> m_saved{};
    std::array<RowControls, kRowCount> m_rows;
    std::unique_ptr<events::WindowNotification> m_notification;

    wxDECLARE_DYNAMIC_CLASS(RONominalElementSpecifications);
    wxDECLARE_EVENT_TABLE();
};
