#pragma once
// Check boxes for the options that the master data allows, forbids or fixes per process, a
// radio button that translates its label again on each Localize, and a framed options box with
// a reset button.

#include <vngui/controls/VtButton.h>

#include <vndb/DBObjects.h>

#include <wx/panel.h>
#include <wx/radiobut.h>

#include <cstdint>

class VtOptionCheckBox : public VtCheckBox {
public:
    struct Option {
        std::uint8_t shown = 1;
        std::uint8_t changeable = 1;
        std::uint8_t value = 0;
    };

    // The detail is accepted but not bound: the owning page writes it from the check mark.
    VtOptionCheckBox(wxWindow* parent, int id, const wxString& label, const Option& option,
                     DetailData* detail = nullptr, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0,
                     const wxValidator& validator = wxDefaultValidator, const wxString& name = wxCheckBoxNameStr);

    void UpdateOption(const Option& option);
    // The enabled state follows the option alone.
    bool Enable(bool enable = true) override;
    const Option& GetOption() const { return m_option; }

private:
    void ApplyOption();

    Option m_option;
};

class VtProcessOptionCheckBox : public VtCheckBox {
public:
    VtProcessOptionCheckBox(wxWindow* parent, int id, const wxString& label, const DBObjects::ProcessOption& option,
                            DetailData* detail, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = 0,
                            const wxValidator& validator = wxDefaultValidator,
                            const wxString& name = wxCheckBoxNameStr);

    void UpdateOption(const DBObjects::ProcessOption& option);
    bool Enable(bool enable = true) override;
    const DBObjects::ProcessOption& GetOption() const { return m_option; }

private:
    void ApplyOption();

    DBObjects::ProcessOption m_option;
};

class VtRadioButton : public wxRadioButton {
public:
    VtRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = wxRadioButtonNameStr);

    void Localize(const std::string& unitSystem);

private:
    wxString m_label;
};

class AdvancedInputOptions : public wxPanel {
public:
    AdvancedInputOptions(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    wxButton* GetResetButton() const { return m_reset; }

private:
    wxString m_label;
    wxButton* m_reset = nullptr;
};
