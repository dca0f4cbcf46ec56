#pragma once
// Text fields: a translatable hint and a background that follows editability; two fields bound
// to a double or a text detail built from one options record each.

#include <functional>
#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>

#include <vnproject/DetailData.h>

#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace vt_colours {
const wxColour& Editable();
const wxColour& ReadOnly();
} // namespace vt_colours

class VtTextCtrl : public wxTextCtrl {
public:
    VtTextCtrl();
    VtTextCtrl(wxWindow* parent, int id, const wxString& value = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
               const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    bool TransferDataToWindow() override;
    void ChangeValue(const wxString& value) override;
    void SetEditable(bool editable) override;
    bool SetHint(const wxString& hint) override;
    // The field shows its background through the colour's program-wide style (see FieldColours.h)
    // while the toolkit has given it no style of its own; the colour it reports is the one set.
    bool SetBackgroundColour(const wxColour& colour) override;

    void Localize(const std::string& unitSystem);
    void SetStatusBar(wxStatusBar* statusBar);
    // A narrow field: the toolkit pads an entry's text wide enough (8 px a side under GTK 3) that
    // a 50 px field shows only four characters; a narrow one pads 1 px a side and may be made
    // as small as its text.
    void UseNarrowPadding();

    // Editing and reading the whole text take a text still waiting for the field to be shown.
    void WriteText(const wxString& text) override;
    void AppendText(const wxString& text) override;
    void Remove(long from, long to) override;
    wxTextPos GetLastPosition() const override;
    wxString GetRange(long from, long to) const override;

protected:
    wxString DoGetValue() const override;
    void DoSetValue(const wxString& value, int flags) override;
#ifdef __WXGTK3__
    // The toolkit writes a style of the field's own (its font, text colour or background).
    void DoApplyWidgetStyle(GtkRcStyle* style) override;
#endif

private:
    // A text given while the field is off screen (a hidden tab or page) is laid out by the
    // toolkit only when the field is mapped: setting it is then most of a page's refresh.
    void ApplyPendingText();
    static void OnEntryMapped(void* entry, void* self);

    bool DoesProcessEnter() const { return HasFlag(wxTE_PROCESS_ENTER); }
    bool IsMultiline() const { return HasFlag(wxTE_MULTILINE); }
    bool IsValueEqualHint() const;
    void UpdateValidatorDefaultColor(bool editable);

    wxString m_hint;
    wxString m_pendingText;
    // The shared colour style the field joined ("" when it shows its colour the toolkit's way).
    std::string m_colourClass;
    // Once the toolkit styled the field itself, that style also holds its background: colours
    // then go the toolkit's way, so that the field's own style and the one it shows agree.
    bool m_ownStyle = false;
    bool m_textPending = false;
    bool m_mapWatched = false;
};

struct DoubleValidatorConfig {
    double min = 0.0;
    double max = 999999.0;
    VtTextCtrlFormat format = Significant;
    double undefinedValue = 0.0;
    int precision = 6;
    int flags = 53;

    DoubleValidatorConfig() = default;
    // Limits from the detail (both must exist), range bits from its range text ORed with flags.
    DoubleValidatorConfig(DetailData detail, VtTextCtrlFormat format, int precision, int flags, double undefinedValue);

    // The validator range bits of a range text ("GE", "LT", "GELE", ...).
    static int RangeBits(const wxString& range);
};

struct ValidatedDoubleTextCtrlConfig {
    wxWindow* parent = nullptr;
    int id = -1;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    wxString name;
    DoubleValidatorConfig validatorConfig;
    double defaultValue = 0.0;
    DetailData* detail = nullptr;
    int transferFlags = 1;
    wxStatusBar* statusBar = nullptr;
    bool followUnitSystem = true;
    // Money shown in another currency: the conversion rate from euro when the value is shown
    // (empty: the figure as stored).
    std::function<double()> currencyRate;
};

struct ValidatedTextCtrlConfig {
    wxWindow* parent = nullptr;
    int id = -1;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    wxString name;
    wxString defaultText;
    DetailData* detail = nullptr;
    int transferFlags = 1;
    wxStatusBar* statusBar = nullptr;
};

class VtValidatedDoubleTextCtrl : public VtTextCtrl, public DetailContainerWindow {
public:
    explicit VtValidatedDoubleTextCtrl(const ValidatedDoubleTextCtrlConfig& config);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void TransferDetailToWindow() override { TransferDataToWindow(); }
    void UpdateUnit(const std::string&) override {}

    void Localize(const wxString& unitSystem);
    void UpdateValidator(const wxString& unitSystem);
    void SetToDefault();
    wxString GetUnit() const { return m_detail->GetUnit(); }
    double GetDoubleValue() const { return m_value; }
    const wxString& GetUnitSystem() const { return m_unitSystem; }

private:
    DetailData* m_detail;
    double m_value;
    double m_min;
    double m_max;
    double m_defaultValue;
    TransferDetailT<double> m_transfer;
    wxString m_unitSystem{"iso"};
    wxString m_fixedUnitSystem{"iso"};
    bool m_followUnitSystem;
    std::function<double()> m_currencyRate;
    double Rate() const;
};

class VtValidatedTextCtrl : public VtTextCtrl, public DetailContainerWindow {
public:
    explicit VtValidatedTextCtrl(const ValidatedTextCtrlConfig& config);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void TransferDetailToWindow() override { TransferDataToWindow(); }
    void UpdateUnit(const std::string&) override {}

    void Localize(const wxString& unitSystem) { m_unitSystem = unitSystem; }
    void UpdateValidator(const wxString&) const {}
    void SetToDefault();
    wxString GetUnit() const { return m_detail->GetUnit(); }

private:
    DetailData* m_detail;
    wxString m_value;
    wxString m_defaultText;
    TransferDetailT<wxString> m_transfer;
    wxString m_unitSystem{"iso"};
};
