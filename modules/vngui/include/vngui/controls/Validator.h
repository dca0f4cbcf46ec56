#pragma once
// Validators of the text fields: format a control variable into the field, parse the field
// back, colour and flag values outside their limits and show the limits in the status bar while
// the field has the focus. Every typed key reaches the field; the text is judged as a whole.
// Typed text that is no number as a whole ("abc", "3 m3/h", "1,2,3"), or a typed number outside
// the field's limits, is refused: the variable keeps its last valid value, the field
// shows it again, the user is told which field takes which numbers, and the edit is not passed
// on to the page (no Enter event, so no calculation starts with it).

#include <vncore/Temperature.h>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/statusbr.h>
#include <wx/string.h>
#include <wx/validate.h>

// Number formats of the text fields.
enum VtTextCtrlFormat : int { Significant = 0, Fixed = 1, Scientific = 2 };

class Validator : public wxValidator {
public:
    enum Flags : int {
        MinCheck = 1,
        MinCheckInclusive = 2,
        MaxCheck = 4,
        MaxCheckInclusive = 8,
        Clamp = 16,
        TrimZeros = 32,
        ZeroAsEmpty = 64,
        Grouping = 256,
        PreciseValueInStatusBar = 512,
        // A typed value outside the limits is taken as the limit it violates (a value shown from
        // the variable is only marked, as without Clamp).
        ClampTyped = 1024,
        // A typed value outside the limits is taken as typed and shown in the range colour, its
        // range flag set (an out-of-range value the engineer may choose on purpose).
        MarkTyped = 2048,
        // An emptied field is refused like a text that is no number (a value the calculation
        // always needs, such as an ion concentration), instead of taking the undefined value.
        EmptyRefused = 4096,
        // An emptied field takes the undefined value even where that value shows as a number
        // (a field whose empty text means "not given", such as a feed water's volume). Without
        // it, or EmptyRefused, an emptied field takes the undefined value only where the field
        // shows that value as empty (zero under ZeroAsEmpty, or no number at all); anywhere else
        // the empty text is no number and refused.
        EmptyTaken = 8192,
    };

    // A field left with an edited text delivers an Enter of its own; that event carries this
    // value as its extra long, so that a page can tell it from the key.
    static constexpr long kEnterOnFocusLoss = 1;

    Validator();
    explicit Validator(int flags);
    Validator(const Validator& other);
    Validator& operator=(const Validator& other);
    ~Validator() override = default;

    wxObject* Clone() const override { return DoClone(); }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    bool Validate(wxWindow* parent) override;

    void SetStatusBar(wxStatusBar* statusBar);
    // The field shows no hints from now on (SetStatusBar keeps the bar it has for a null one).
    void DetachStatusBar() { m_statusBar = nullptr; }
    wxStatusBar* GetStatusBar() const { return m_statusBar; }
    void SetDefaultColor(const wxColour& colour) { m_defaultColour = colour; }
    // The name of the field in refusal messages; without one, the label beside the field is used.
    void SetFieldName(const wxString& name) { m_fieldName = name; }
    wxString GetFieldName() const;
    // The last typed text was refused (and the variable kept its value).
    bool WasRefused() const { return m_refused; }
    wxColour GetDefaultColor() const { return m_defaultColour; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    bool HasFlag(int flag) const { return (m_flags & flag) != 0; }

    virtual wxObject* DoClone() const = 0;
    virtual void DoTransferFromWindow() = 0;
    virtual void DoTransferToWindow() = 0;
    virtual void UpdateStatusbar() const = 0;
    virtual bool IsAllowedKey(int keyCode) const = 0;
    // Whether the typed text would be taken, the variable left as it is; a text that would not
    // is refused (shown as the kept value, with a message).
    virtual bool CheckTypedText() { return true; }

protected:
    wxString GetControlValue() const;
    void SetControlValue(const wxString& text) const;
    void SetControlBackgroundColor(const wxColour& colour) const;
    bool IsControlEmpty() const;
    bool IsControlModified() const;
    void SetStatusbarText(const wxString& text, int field) const;
    void SetRefused(bool refused) { m_refused = refused; }
    // Tells the user about a refused input (after the current event, so that no box opens
    // inside a focus change).
    void ReportRefusal(const wxString& message) const;

private:
    // Takes a modified field into its variable; false when the text was refused.
    bool TakeInput();
    void BindEvents();
    void InitDefaultColour();
    void OnChar(wxKeyEvent& event);
    void OnFocusGot(wxFocusEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);

    int m_flags = 0;
    wxColour m_defaultColour;
    wxStatusBar* m_statusBar = nullptr;
    wxString m_fieldName;
    bool m_refused = false;
};

class NumericValidator : public Validator {
public:
    NumericValidator();
    NumericValidator(VtTextCtrlFormat format, int flags);
    NumericValidator(const NumericValidator& other) = default;
    NumericValidator& operator=(const NumericValidator& other) = default;

    void DoTransferFromWindow() override;
    void DoTransferToWindow() override;
    void UpdateStatusbar() const override;
    bool IsAllowedKey(int keyCode) const override;
    bool CheckTypedText() override;

    int GetRangeFlag() const { return m_rangeFlag; }

    // Parses the field into the variable; false (variable unchanged) when the text is no number
    // the variable can hold.
    virtual bool ConvertStringToValue() = 0;
    // Keeps the variable's value, and puts the kept value back.
    virtual void KeepValue() = 0;
    virtual void RestoreKeptValue() = 0;
    // The accepted numbers in words ("from 1 to 1.5", "of at least 0"); empty without limits.
    wxString DescribeRange() const;
    // A typed value lies outside the limits: compared as typed (the value shown at a limit is
    // rounded, one typed at it is not refused).
    virtual bool IsTypedValueOutside() { return IsOutsideLimits(); }
    virtual wxString DoFormatValueAsString(int extraDigits) const = 0;
    virtual void SetValueToUndef() = 0;
    // The field shows its undefined value as the empty text, so an emptied field means it.
    virtual bool IsUndefinedShownEmpty() const = 0;
    virtual bool IsValueNumeric() = 0;
    virtual bool IsValueLesserMininum() = 0;
    virtual bool IsValueLesserOrEqualMininum() = 0;
    virtual void SetValueToMinimum() = 0;
    virtual bool IsValueGreaterMaximum() = 0;
    virtual bool IsValueGreaterOrEqualMaximum() = 0;
    virtual void SetValueToMaximum() = 0;
    virtual bool IsValueZero() const = 0;
    virtual wxString FormatMinValueAsString() const = 0;
    virtual wxString FormatMaxValueAsString() const = 0;

    static const wxColour& BelowMinimumColour();
    static const wxColour& AboveMaximumColour();

protected:
    VtTextCtrlFormat GetFormat() const { return m_format; }
    // Formats a number in the field's format with the given digits and the locale's separators.
    wxString FormatNumber(double value, int digits) const;
    static bool ParseNumber(const wxString& text, double& value);

private:
    wxColour GetMinLimitColor() const { return m_belowMinColour; }
    wxColour GetMaxLimitColor() const { return m_aboveMaxColour; }
    void SetRangeFlag(int flag) { m_rangeFlag = flag; }
    void ClearRangeFlag() { SetRangeFlag(0); }
    void SetRangeFlagLessThanMin() { SetRangeFlag(-1); }
    void SetRangeFlagGreaterThanMax() { SetRangeFlag(1); }
    // The empty field as the undefined value, any other text as a number; false when the text is
    // no number the variable can hold.
    bool ParseControlValue();
    void CheckLimits();
    void CheckMinimumLimit();
    void CheckMaximumLimit();
    bool IsMinimumLimitViolated();
    bool IsMaximumLimitedViolated();
    void HandleMinimumLimitViolation();
    void HandleMaximumLimitViolation();
    void ApplyValueLimits();
    // The value's text with extra digits; empty for a zero the field shows as empty.
    wxString FormatValueAsString(int extraDigits) const;
    void UpdateStatusBarMin() const;
    void UpdateStatusBarMax() const;
    void UpdateStatusBarPreciseValue() const;

protected:
    bool IsOutsideLimits();
    // The check of a typed value against a lower and an upper limit, as the range flags say.
    bool IsOutside(double value, double minimum, double maximum) const;

private:
    // An emptied field is taken (as the undefined value) rather than refused.
    bool TakesEmptyText() const;
    void Refuse(bool number);
    // Replaces the value by the limit it violates.
    void TakeViolatedLimit();
    void SetControlBackGroundColorFromRangeFlag() const;

    VtTextCtrlFormat m_format = Significant;
    int m_rangeFlag = 0;
    wxColour m_belowMinColour;
    wxColour m_aboveMaxColour;
};

class DoubleValidator : public NumericValidator {
public:
    DoubleValidator(double* value, VtTextCtrlFormat format, int precision, int flags, double minimum,
                    double maximum, double undefinedValue);
    DoubleValidator();
    DoubleValidator(const DoubleValidator& other) = default;
    DoubleValidator& operator=(const DoubleValidator& other) = default;

    wxObject* DoClone() const override { return new DoubleValidator(*this); }

    double GetMinValue() const { return m_min; }
    double GetMaxValue() const { return m_max; }
    void SetMinValue(double v) { m_min = v; }
    void SetMaxValue(double v) { m_max = v; }
    // The value an emptied field takes.
    void SetUndefinedValue(double v) { m_undefined = v; }
    // The digits shown (decimals or significant, as the format says), for a field whose
    // precision follows what it stands for.
    void SetPrecision(int precision) { m_precision = precision; }

    bool ConvertStringToValue() override;
    void KeepValue() override { m_kept = GetValue(); }
    void RestoreKeptValue() override
    {
        if (m_value)
            *m_value = m_kept;
    }
    wxString DoFormatValueAsString(int extraDigits) const override;
    void SetValueToUndef() override;
    bool IsUndefinedShownEmpty() const override;
    bool IsValueNumeric() override;
    bool IsValueLesserMininum() override;
    bool IsValueLesserOrEqualMininum() override;
    void SetValueToMinimum() override;
    bool IsValueGreaterMaximum() override;
    bool IsValueGreaterOrEqualMaximum() override;
    void SetValueToMaximum() override;
    bool IsValueZero() const override;
    wxString FormatMinValueAsString() const override;
    wxString FormatMaxValueAsString() const override;
    bool IsTypedValueOutside() override { return IsOutside(GetValue(), m_min, m_max); }

private:
    double GetValue() const { return m_value ? *m_value : 0.0; }
    double GetRoundedValue() const;
    int GetPrecision() const { return m_precision; }

    double* m_value = nullptr;
    double m_kept = 0.0;
    int m_precision = 6;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_undefined = 0.0;
};

class IntegerValidator : public NumericValidator {
public:
    IntegerValidator(long* value, VtTextCtrlFormat format, int flags, long minimum, long maximum,
                     long undefinedValue);
    IntegerValidator();
    IntegerValidator(const IntegerValidator& other) = default;
    IntegerValidator& operator=(const IntegerValidator& other) = default;

    wxObject* DoClone() const override { return new IntegerValidator(*this); }

    long GetMinValue() const { return m_min; }
    long GetMaxValue() const { return m_max; }
    void SetMinValue(long v) { m_min = v; }
    void SetMaxValue(long v) { m_max = v; }

    bool ConvertStringToValue() override;
    void KeepValue() override { m_kept = m_value ? *m_value : 0; }
    void RestoreKeptValue() override
    {
        if (m_value)
            *m_value = m_kept;
    }
    wxString DoFormatValueAsString(int extraDigits) const override;
    void SetValueToUndef() override;
    bool IsUndefinedShownEmpty() const override { return HasFlag(ZeroAsEmpty) && m_undefined == 0; }
    bool IsValueNumeric() override { return m_value != nullptr; }
    bool IsValueLesserMininum() override { return m_value && *m_value < m_min; }
    bool IsValueLesserOrEqualMininum() override { return m_value && *m_value <= m_min; }
    void SetValueToMinimum() override;
    bool IsValueGreaterMaximum() override { return m_value && *m_value > m_max; }
    bool IsValueGreaterOrEqualMaximum() override { return m_value && *m_value >= m_max; }
    void SetValueToMaximum() override;
    bool IsValueZero() const override { return m_value && *m_value == 0; }
    wxString FormatMinValueAsString() const override;
    wxString FormatMaxValueAsString() const override;

private:
    long* m_value = nullptr;
    long m_kept = 0;
    long m_min = 0;
    long m_max = 0;
    long m_undefined = 0;
};

class TemperatureValidator : public NumericValidator {
public:
    TemperatureValidator(Temperature* value, VtTextCtrlFormat format, int precision, int flags, Temperature minimum,
                         Temperature maximum, Temperature undefinedValue);
    TemperatureValidator();
    TemperatureValidator(const TemperatureValidator& other) = default;
    TemperatureValidator& operator=(const TemperatureValidator& other) = default;

    wxObject* DoClone() const override { return new TemperatureValidator(*this); }

    Temperature GetMinValue() const { return m_min; }
    Temperature GetMaxValue() const { return m_max; }
    void SetMinValue(Temperature v) { m_min = v; }
    void SetMaxValue(Temperature v) { m_max = v; }

    bool ConvertStringToValue() override;
    void KeepValue() override { m_kept = GetValue(); }
    void RestoreKeptValue() override
    {
        if (m_value)
            *m_value = m_kept;
    }
    wxString DoFormatValueAsString(int extraDigits) const override;
    void SetValueToUndef() override;
    bool IsUndefinedShownEmpty() const override;
    bool IsValueNumeric() override;
    bool IsValueLesserMininum() override { return GetRoundedValue() < m_min.value; }
    bool IsValueLesserOrEqualMininum() override { return GetRoundedValue() <= m_min.value; }
    void SetValueToMinimum() override;
    bool IsValueGreaterMaximum() override { return GetRoundedValue() > m_max.value; }
    bool IsValueGreaterOrEqualMaximum() override { return GetRoundedValue() >= m_max.value; }
    void SetValueToMaximum() override;
    bool IsValueZero() const override;
    wxString FormatMinValueAsString() const override;
    wxString FormatMaxValueAsString() const override;
    bool IsTypedValueOutside() override { return IsOutside(GetValue().value, m_min.value, m_max.value); }

private:
    Temperature GetValue() const { return m_value ? *m_value : Temperature(0.0, Temperature::Celsius); }
    double GetRoundedValue() const;
    int GetPrecision() const { return m_precision; }

    Temperature* m_value = nullptr;
    Temperature m_kept{0.0, Temperature::Celsius};
    int m_precision = 6;
    Temperature m_min{0.0, Temperature::Celsius};
    Temperature m_max{100.0, Temperature::Celsius};
    Temperature m_undefined{0.0, Temperature::Kelvin};
};

class TextEnterValidator : public Validator {
public:
    explicit TextEnterValidator(wxString* value);
    TextEnterValidator();
    TextEnterValidator(const TextEnterValidator& other) = default;
    TextEnterValidator& operator=(const TextEnterValidator& other) = default;

    wxObject* DoClone() const override { return new TextEnterValidator(*this); }
    void DoTransferFromWindow() override;
    void DoTransferToWindow() override;
    void UpdateStatusbar() const override {}
    bool IsAllowedKey(int) const override { return true; }

private:
    wxString* m_value = nullptr;
};

// Enter in a field: whether the text the user typed is taken. Text that is no number or lies
// outside the field's limits is refused the common way (the field shows its value before, a box
// names the field with its unit and range). A field the user did not edit, or one without a
// program validator, is always taken.
bool AcceptTypedText(wxWindow* control);

template <typename T>
class ValidatorT;

template <>
class ValidatorT<double> : public DoubleValidator {
public:
    using DoubleValidator::DoubleValidator;
    wxObject* DoClone() const override { return new ValidatorT<double>(*this); }
};

template <>
class ValidatorT<wxString> : public TextEnterValidator {
public:
    using TextEnterValidator::TextEnterValidator;
    wxObject* DoClone() const override { return new ValidatorT<wxString>(*this); }
};
