#include <vngui/controls/FieldText.h>
#include <vngui/iex/DetailPage.h>
#include "DetailPageDisabledField.h"
#include "DetailPageUnitLabel.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/detail/RowLabel.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/Validator.h>
#include <vngui/panels/WhatIfDialog.h>
#include <vngui/panels/WhatIfGridPairLoader.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace detail_page;

namespace
{
// The validator of an input that an emptied text gives a value (the catalogue's, or one the
// design works out): the empty text stands for the field's undefined value and is taken.
class EmptiableDoubleValidator : public DoubleValidator
{
public:
    explicit EmptiableDoubleValidator(const DoubleValidator& validator) : DoubleValidator(validator) {}
    wxObject* DoClone() const override { return new EmptiableDoubleValidator(*this); }
    bool IsUndefinedShownEmpty() const override { return true; }
};

// Limits from this one up mean "no upper limit" where the style says so.
constexpr double kNoMaximum = 1e9;
const wxColour kInputColour(255, 248, 208);

// A binding that hands everything to the binding it wraps, except that it writes the field into
// its detail only while `Writes` says so.
class GuardedTransfer : public TransferDetailBase
{
public:
    explicit GuardedTransfer(std::unique_ptr<TransferDetailBase> inner) : m_inner(std::move(inner)) {}
    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) override
    {
        if (!Writes())
            return false;
        return m_inner->TransferFromWindow(unitSystem, changed, factor);
    }
    void TransferToWindow(const wxString& unitSystem, double factor) override
    {
        m_inner->TransferToWindow(unitSystem, factor);
    }
    void TransferRangeFlags() override { m_inner->TransferRangeFlags(); }
    const DetailData* BoundDetail() const override { return m_inner->BoundDetail(); }

protected:
    virtual bool Writes() const = 0;

private:
    std::unique_ptr<TransferDetailBase> m_inner;
};

// The binding of an input field that writes only an edited field: a field still showing the text
// it was given holds the stored value rounded to its digits, which is no entry.
class EditedFieldTransfer : public GuardedTransfer
{
public:
    EditedFieldTransfer(std::unique_ptr<TransferDetailBase> inner, const wxTextCtrl* control, const wxString* shown)
        : GuardedTransfer(std::move(inner)), m_control(control), m_shown(shown)
    {
    }

protected:
    bool Writes() const override { return m_control->GetValue() != *m_shown; }

private:
    const wxTextCtrl* m_control;
    const wxString* m_shown;
};

// The binding of an input field that a page may make read-only (DetailPage::SetFieldReadOnly):
// while it is, the field's text is not written into its detail.
class WritableFieldTransfer : public GuardedTransfer
{
public:
    WritableFieldTransfer(std::unique_ptr<TransferDetailBase> inner, const bool* readOnly)
        : GuardedTransfer(std::move(inner)), m_readOnly(readOnly)
    {
    }

protected:
    bool Writes() const override { return !*m_readOnly; }

private:
    const bool* m_readOnly;
};

// The binding of a number field that shows its detail in another unit of the same quantity
// (see DetailPage::ShowDetailInUnit): `perDetailUnit` of the shown unit make one of the detail's.
class ShownInUnitTransfer : public TransferDetailBase
{
public:
    ShownInUnitTransfer(int flags, double* variable, wxWindow* window, DetailData* detail, std::string unit,
                        double perDetailUnit)
        : m_flags(flags), m_variable(variable), m_window(window), m_detail(detail), m_unit(std::move(unit)),
          m_perDetailUnit(perDetailUnit)
    {
    }
    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double) override
    {
        if (!(m_flags & Input))
            return false;
        const std::string system = transfer_detail::EffectiveUnitSystem(m_flags, unitSystem).utf8_string();
        const double value = UnitSystemManager::ToISO(m_unit, system, *m_variable) / m_perDetailUnit;
        const bool thisChanged = std::fabs(value - m_detail->GetDoubleValue()) > transfer_detail::kChangeTolerance;
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
        return thisChanged;
    }
    void TransferToWindow(const wxString& unitSystem, double) override
    {
        const std::string system = transfer_detail::EffectiveUnitSystem(m_flags, unitSystem).utf8_string();
        *m_variable = m_detail->IsNotComputable()
                          ? std::numeric_limits<double>::quiet_NaN()
                          : UnitSystemManager::FromISO(m_unit, system, m_detail->GetDoubleValue() * m_perDetailUnit);
    }
    void TransferRangeFlags() override { transfer_detail::CopyRangeFlag(m_window, *m_detail); }
    const DetailData* BoundDetail() const override { return m_detail; }

private:
    int m_flags;
    double* m_variable;
    wxWindow* m_window;
    DetailData* m_detail;
    std::string m_unit;
    double m_perDetailUnit;
};

// Vertical centring only where the sizer lays its items out side by side.
int Centred(wxSizer* sizer, int flags)
{
    // A box aligns its items across its direction only: a label set to the right in a row box
    // keeps that as its own text alignment.
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    else if (box)
        flags &= ~(wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL);
    return flags;
}
} // namespace

// ---- number fields ----------------------------------------------------------------------------

int DetailPage::InputFlags(double isoMax) const
{
    // No clamping: a typed value outside is refused before it is taken, and clamping would only
    // show a stored value outside as the limit, uncoloured, while the project keeps another.
    int flags = Validator::MinCheck | Validator::MaxCheck | (m_style.trimInputZeros ? Validator::TrimZeros : 0);
    if (m_style.openEndedMaximum && isoMax >= kNoMaximum)
        flags &= ~Validator::MaxCheck;
    if (m_style.typedToLimit)
        flags |= Validator::ClampTyped;
    return flags;
}

DetailPage::NumberField* DetailPage::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax, int position, int validatorFlags,
                                               VtTextCtrlFormat format, int id, bool enabled)
{
    DetailData* d = Find(detail, step, filter, compartment, component);
    const bool missing = d == nullptr;
    if (missing)
        d = Missing(detail, "double", "0");
    if (!d)
        return nullptr;
    NumberField& f = m_numbers.emplace_back();
    f.detail = d;
    f.name = detail;
    f.step = step;
    f.component = component;
    f.position = position;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    f.precision = precision;
    f.format = format;
    f.input = input && !missing;
    f.limited = validatorFlags >= 0;
    const int checks = validatorFlags >= 0 ? validatorFlags
                       : f.input              ? InputFlags(isoMax)
                                              : (m_style.trimShownZeros ? Validator::TrimZeros : 0);
    const long style = m_style.numberFieldStyle |
                       (f.input ? m_style.inputAlignment | wxTE_PROCESS_ENTER
                                : wxTE_RIGHT | wxTE_READONLY | m_style.shownFieldStyle |
                                      (m_shownFieldsReportEnter ? wxTE_PROCESS_ENTER : 0));
    const int reported = TransferDetailBase::Input | TransferDetailBase::ReportChange;
    const int transfer = f.input             ? reported
                         : !m_bindShownFields ? 0
                         : m_shownFieldsReportChange ? reported
                                                     : TransferDetailBase::Input;
    const wxSize size = FromDIP(wxSize(m_style.fieldWidth, -1));
    // A field of a missing detail, or one asked to, stands disabled from the start.
    enabled = enabled && !missing;
    DisabledWhenParented disabled(!enabled);
    if (m_style.integerFields && d->GetType() == "long")
    {
        f.control = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style,
                                   IntegerValidator(&f.count, Fixed, checks, static_cast<long>(isoMin),
                                                    static_cast<long>(isoMax), 0));
        std::unique_ptr<TransferDetailBase> binding = std::make_unique<TransferDetail>(transfer, &f.count, f.control, d);
        if (f.input)
            binding = std::make_unique<WritableFieldTransfer>(std::move(binding), &f.readOnly);
        Register(std::move(binding), detail, position, f.input);
    }
    else
    {
        f.control = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style,
                                   DoubleValidator(&f.value, format, precision, checks, isoMin, isoMax, 0.0));
        std::unique_ptr<TransferDetailBase> binding;
        if (const auto shown = m_shownUnits.find(detail); shown != m_shownUnits.end() && !missing)
        {
            f.shownUnit = shown->second.first;
            f.perDetailUnit = shown->second.second;
            binding = std::make_unique<ShownInUnitTransfer>(transfer, &f.value, f.control, d,
                                                            f.shownUnit.utf8_string(), f.perDetailUnit);
        }
        else
            binding = std::make_unique<TransferDetail>(transfer, &f.value, f.control, d);
        if (f.input)
            binding = std::make_unique<WritableFieldTransfer>(std::move(binding), &f.readOnly);
        if (f.input && m_style.writeOnlyEditedFields)
            Register(std::make_unique<EditedFieldTransfer>(std::move(binding), f.control, &f.shown), detail, position,
                     f.input);
        else
            Register(std::move(binding), detail, position, f.input);
    }
    disabled.Settle(f.control);
    // Named after its detail, so that a field can be found by what it shows.
    f.control->SetName(detail);
    if (!enabled)
        f.control->Enable(false);
    if (!f.input && m_style.resultHelpOnStatusBar)
        ConnectControlToStatusBar(f.control);
    if (f.input)
    {
        if (m_style.fieldHelpOnStatusBar)
            ConnectControlToStatusBar(f.control);
        f.control->SetBackgroundColour(kInputColour);
        NumberField* field = &f;
        // Enter is handled here, whether or not the window has a status bar, unless the page's
        // style asks for one.
        const bool takesEnter = !m_style.enterOnlyWithStatusBar || field_text::StatusBarOf(this) != nullptr;
        f.control->Bind(wxEVT_TEXT_ENTER, [this, field, takesEnter](wxCommandEvent& event) {
            // A field made read-only takes no Enter: the event goes on as if nothing handled it.
            if (field->readOnly || EnterGoesToTable(field->control->GetId()) || !takesEnter)
                event.Skip();
            else
                OnNumberEnter(*field, event);
        });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return &f;
}

void DetailPage::Register(std::unique_ptr<TransferDetailBase> binding, const wxString& detail, int position,
                          bool input)
{
    if (m_holdBindings)
        m_heldBindings.push_back({detail, position, input, std::move(binding)});
    else
        AddTransfer(std::move(binding));
}

void DetailPage::ListHeldBindings()
{
    m_holdBindings = false;
    for (auto& held : m_heldBindings)
        AddTransfer(std::move(held.binding));
    m_heldBindings.clear();
}

void DetailPage::BindHeldFieldsByPosition()
{
    // Position by position, each in the order its fields were made; fields of no position last.
    const auto rank = [](int position) { return position < 0 ? std::numeric_limits<int>::max() : position; };
    std::stable_sort(m_heldBindings.begin(), m_heldBindings.end(),
                     [&](const auto& a, const auto& b) { return rank(a.position) < rank(b.position); });
    ListHeldBindings();
}

void DetailPage::BindHeldInputsFirst()
{
    std::stable_partition(m_heldBindings.begin(), m_heldBindings.end(), [](const auto& held) { return held.input; });
    ListHeldBindings();
}

void DetailPage::BindHeldInRankOrder(const std::function<int(const wxString& detail, int position)>& rank)
{
    std::stable_sort(m_heldBindings.begin(), m_heldBindings.end(), [&](const auto& a, const auto& b)
                     { return rank(a.detail, a.position) < rank(b.detail, b.position); });
    ListHeldBindings();
}

void DetailPage::SetFieldReadOnly(VtTextCtrl* field, bool readOnly)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field || !f.input)
            continue;
        f.readOnly = readOnly;
        field->SetEditable(!readOnly);
        field->SetBackgroundColour(readOnly ? vt_colours::ReadOnly() : kInputColour);
        field->Refresh();
        // Text typed before is not taken later by a transfer of the page.
        if (readOnly)
            field->DiscardEdits();
        return;
    }
}

void DetailPage::ShowDetailInUnit(const wxString& detail, const wxString& isoUnit, double perDetailUnit)
{
    if (perDetailUnit > 0.0)
        m_shownUnits[detail] = {isoUnit, perDetailUnit};
}

double DetailPage::ShownFromIso(const NumberField& field, const std::string& system, double iso) const
{
    if (field.shownUnit.empty())
        return UnitSystemManager::FromISO(field.detail->GetUnit().utf8_string(), system, iso);
    return UnitSystemManager::FromISO(field.shownUnit.utf8_string(), system, iso * field.perDetailUnit);
}

bool DetailPage::ShowsValue(const NumberField& field) const
{
    double number = 0.0;
    if (!field.detail || !field_text::ParseTypedNumber(field.control->GetValue(), number))
        return false;
    // Compared with what the project holds, not with the field's variable: a field left with
    // the focus has its text taken into the variable before its Enter arrives.
    if (m_style.integerFields && field.detail->GetType() == "long")
        return number == static_cast<double>(field.detail->GetLongValue());
    const double held = ShownFromIso(field, GetCurrentDisplayUnitSystem(), field.detail->GetDoubleValue());
    if (!std::isfinite(held))
        return false;
    // Half a unit of the last digit shown: of the last decimal, or of the last significant digit.
    double half = 0.5 * std::pow(10.0, -field.precision);
    if (field.format == Significant && held != 0.0)
        half = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(held))) - field.precision + 1);
    return std::abs(number - held) <= half * (1.0 + 1e-9);
}

bool DetailPage::EnterOfField(wxCommandEvent& event)
{
    for (NumberField& field : m_numbers)
        if (field.control && field.control == event.GetEventObject())
        {
            OnNumberEnter(field, event);
            return true;
        }
    return false;
}

void DetailPage::OnNumberEnter(NumberField& field, wxCommandEvent& event)
{
    // A field losing the focus while the page goes away reports its text once more; the page
    // is no longer there to take it.
    if (IsBeingDeleted())
        return;
    VtTextCtrl* control = field.control;
    // Which field this Enter came from, while it is taken (a calculation may ask).
    struct EnteredMark {
        VtTextCtrl*& mark;
        VtTextCtrl* previous;
        ~EnteredMark() { mark = previous; }
    } entered{m_enteredField, m_enteredField};
    m_enteredField = control;
    if (m_style.refuseOnStatusBar)
    {
        // Text that is not a number is refused: the field shows the stored value again and the
        // status bar says why; a number goes the common way (limits, project, calculation).
        double number = 0.0;
        wxString text = control->GetValue();
        text.Trim().Trim(false);
        if (text.empty() ? m_emptiedTaken.count(control) == 0 : !field_text::ParseTypedNumber(text, number))
        {
            gui_utils::GuardHandler("DetailPage::OnFieldEnter", [&] {
                DoTransferDetailsToWindows();
                if (wxStatusBar* bar = GetStatusBar())
                    bar->SetStatusText(wxString::Format(wxGetTranslation("Not a number: %s"), control->GetValue()));
            });
            return;
        }
    }
    // Typed text that is no number or lies outside the field's limits is refused the common
    // way: the field keeps its value, nothing is taken or calculated.
    else if (!AcceptTypedText(control))
        return;
    if (m_style.skipUnchangedEnter && ShowsValue(field))
        return;
    if (m_style.changeOnlyWhenChanged)
    {
        // Enter recalculates and shows the page again; only a value that changed marks the
        // project (and its status) as changed.
        Guarded("DetailPage::OnFieldEnter", [&] {
            if (m_style.calculateOnlyWhenChanged)
                TakeEnteredInputs();
            else if (SynchronizeProject(true))
                SendChangeEvent();
            else if (m_style.clearChangedWhenUnchanged)
                GetProject()->SetChanged(false);
        });
        event.Skip();
        return;
    }
    OnFieldUpdate(event);
}

void DetailPage::TakeEnteredInputs()
{
    // Every field of the page is taken, not only the one Enter was pressed in. The take happens
    // once: the calculation reads which values were just entered from the details' marks.
    const bool changed = TransferDetailsFromWindow();
    // A field whose Enter states its value is calculated also when its text stayed; the marks
    // the take left tell whether any other input changed with it.
    VtTextCtrl* stating = m_enteredField && EnterStatesValue(m_enteredField) ? m_enteredField : nullptr;
    bool otherChanged = changed && !stating;
    for (const NumberField& f : m_numbers)
        otherChanged = otherChanged || (stating && f.input && f.detail && f.control != stating && f.detail->HasChanged());
    for (const BoolField& b : m_bools)
        otherChanged = otherChanged || (stating && b.detail && b.detail->HasChanged());
    GetProject()->SetChanged(changed);
    if (changed || stating)
    {
        // An input the results depend on sets the status back to the page's level before the
        // calculation; how far the project was set up (its high status) stays, so that a later
        // page does not take itself as opened for the first time and set its defaults again.
        if (otherChanged)
        {
            GetProject()->SetStatus(GetPanelProjectStatus());
            DoResetProjectStatus();
        }
        DoResetMessages();
        DoUpdateValidators();
        DoUpdateValues();
        DoUpdateValidators();
        if (changed)
            SendChangeEvent();
    }
    DoSendVisualizeMessageEvent();
    DoTransferDetailsToWindows();
}

VtTextCtrl* DetailPage::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax, int position, VtTextCtrlFormat format, int id,
                                  bool enabled)
{
    AddText(parent, grid, label);
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               position, -1, format, id, enabled);
    if (!f)
    {
        ReportMissing(detail);
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        return nullptr;
    }
    grid->Add(f->control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    f->unit = AddUnitLabel(parent, grid, f->detail->GetUnit());
    return f->control;
}

VtTextCtrl* DetailPage::AddField(wxWindow* parent, wxSizer* grid, const wxString& detail, int step, int filter,
                                 int compartment, int component, bool input, int precision, double isoMin,
                                 double isoMax)
{
    return AddCell(parent, grid, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
}

VtTextCtrl* DetailPage::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, int position, int validatorFlags, VtTextCtrlFormat format)
{
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               position, validatorFlags, format);
    if (!f)
    {
        sizer->AddSpacer(1);
        return nullptr;
    }
    sizer->Add(f->control, 0, Centred(sizer, m_style.cellBorderSides | wxALIGN_CENTER_VERTICAL), m_style.cellBorder);
    return f->control;
}

VtTextCtrl* DetailPage::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, VtTextCtrlFormat format, int shownFlags, int id)
{
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               -1, input || shownFlags == 0 ? -1 : shownFlags, format, id);
    if (!f)
    {
        sizer->AddSpacer(1);
        return nullptr;
    }
    sizer->Add(f->control, 0, Centred(sizer, m_style.cellBorderSides | wxALIGN_CENTER_VERTICAL), m_style.cellBorder);
    return f->control;
}

VtTextCtrl* DetailPage::AddInteger(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                   int step, int filter, long minimum, long maximum)
{
    AddText(parent, grid, label);
    DetailData* d = Find(detail, step, filter);
    long* value = &m_integers.emplace_back(0);
    // A count outside the limits, or none, is refused with a message, as any other typed value.
    const int checks = Validator::MinCheck | Validator::MaxCheck | Validator::TrimZeros | Validator::EmptyRefused;
    const bool present = d && d->GetType() == "long";
    DisabledWhenParented disabled(!present);
    auto* control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                   FromDIP(wxSize(m_style.fieldWidth, -1)),
                                   wxTE_RIGHT | (d ? wxTE_PROCESS_ENTER : wxTE_READONLY),
                                   IntegerValidator(value, Fixed, checks, minimum, maximum, 0));
    disabled.Settle(control);
    control->SetName(detail);
    grid->Add(control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    grid->AddSpacer(1);
    if (!present)
    {
        // Without its detail the row stays empty and disabled (made so); the page names what is
        // missing.
        control->Enable(false);
        m_missingNames.push_back(detail);
        return control;
    }
    control->SetBackgroundColour(kInputColour);
    if (m_style.fieldHelpOnStatusBar)
        ConnectControlToStatusBar(control);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, value, control, d));
    control->Bind(wxEVT_TEXT_ENTER, [this, control, d](wxCommandEvent& event) {
        if (!AcceptTypedText(control))
            return;
        long number = 0;
        wxString text = control->GetValue();
        text.Trim().Trim(false);
        // Enter on the count the project holds changes nothing and starts no calculation. The
        // field's variable is no measure: a field left with the focus has taken its text already.
        if (!text.empty() && text.ToLong(&number) && number == d->GetLongValue())
            return;
        OnFieldUpdate(event);
    });
    return control;
}

void DetailPage::MakeNarrow(VtTextCtrl* field, int width)
{
    if (!field)
        return;
    field->UseNarrowPadding();
    const wxSize size(FromDIP(width), -1);
    field->SetMinSize(size);
    field->SetSize(wxSize(size.x, field->GetSize().y));
}

wxStaticText* DetailPage::AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit)
{
    // Made showing the unit of the project's unit system, measured once where it stands; the
    // page's unit pass then finds the text it would set.
    wxStaticText* unit =
        field_text::StaticText(parent, wxID_STATIC, UnitLabel(isoUnit, GetCurrentDisplayUnitSystem()));
    sizer->Add(unit, 0, Centred(sizer, m_style.unitBorderSides | wxALIGN_CENTER_VERTICAL), m_style.unitBorder);
    m_units.emplace_back(unit, isoUnit);
    return unit;
}

void DetailPage::ShowUnitAs(VtTextCtrl* field, const wxString& isoUnit)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field || !f.unit)
            continue;
        for (auto& [label, unit] : m_units)
            if (label == f.unit)
                unit = isoUnit;
        ShowText(f.unit, UnitLabel(isoUnit, GetCurrentDisplayUnitSystem()));
        return;
    }
}

wxTextCtrl* DetailPage::AddTextField(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool translate)
{
    TextField& t = m_texts.emplace_back();
    t.detail = detail;
    t.translate = translate;
    t.control =
        new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)),
                       wxTE_READONLY | m_style.textCellStyle);
    t.control->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(t.control, 0, Centred(sizer, m_style.cellBorderSides | wxALIGN_CENTER_VERTICAL), m_style.cellBorder);
    return t.control;
}

InputCombinationUnitChoice* DetailPage::AddValueWithUnitChoice(wxWindow* parent, wxSizer* grid, int id,
                                                               const wxString& label, const wxString& valueDetail,
                                                               const wxString& unitDetail, int step, int filter,
                                                               int compartment, int component,
                                                               const std::vector<wxString>& units)
{
    DetailData* value = Find(valueDetail, step, filter, compartment, component);
    DetailData* unitChoice = Find(unitDetail, step, filter, compartment, component);
    if (!value || !unitChoice)
        throw std::runtime_error("detail " + (value ? unitDetail : valueDetail).ToStdString() + " doesn't exist");
    vtChoice::Entries entries;
    for (const wxString& unit : units)
        entries.emplace_back(static_cast<long>(entries.size()), unit);
    const wxSizerFlags flags = wxSizerFlags(0).Border(wxALL, 2).Align(wxALIGN_CENTER_VERTICAL);
    m_unitChoices.push_back(std::make_unique<InputCombinationUnitChoice>(
        parent, id, label, entries, value, unitChoice, grid, 0.0, 0.0, 0, Significant, 6,
        FromDIP(wxSize(m_style.fieldWidth, -1)), kInputColour, 0,
        TransferDetailBase::Input | TransferDetailBase::ReportChange, m_style.labelSuffix, flags,
        wxSizerFlags(0).Border(wxALL, 3).Align(wxALIGN_CENTER_VERTICAL), flags));
    InputCombinationUnitChoice* line = m_unitChoices.back().get();
    line->GetField()->SetName(valueDetail);
    line->GetUnitChoice()->SetName(unitDetail);
    AddToDetailContainerWindows(line);
    AddLocalizeableCtrl(line);
    BindControlToOnFieldUpdate(line, vtCHANGE_EVENT);
    return line;
}

InputCombination<double>* DetailPage::AddInputLine(wxWindow* parent, wxSizer* grid, const wxString& label,
                                                   const wxString& detail, int step, const wxString& unitKey,
                                                   double minimum, double maximum, bool showWithValues,
                                                   int wrapWidth)
{
    DetailData* d = Find(detail, step);
    if (!d)
        d = Missing(detail, "double", "0");
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    DataCombinationConfig c;
    c.parent = parent;
    c.sizer = grid;
    c.labelSuffix = m_style.labelSuffix;
    c.labelAlignment = wxALIGN_RIGHT;
    // A typed value outside a limit is refused with a message, as every typed input is.
    c.validatorFlags = 0;
    if (minimum >= 0.0)
    {
        c.minimum = minimum;
        c.validatorFlags |= Validator::MinCheck;
    }
    if (maximum > 0.0)
    {
        c.maximum = maximum;
        c.validatorFlags |= Validator::MaxCheck;
    }
    c.valueFieldSize = FromDIP(c.valueFieldSize);
    if (wrapWidth > 0)
        c.labelWrapWidth = FromDIP(wrapWidth);
    // A label broken onto two lines keeps both against the field.
    c.labelTextAlignment = wxALIGN_RIGHT;
    auto line = std::make_unique<InputCombination<double>>(wxID_ANY, label, unitKey, d, c);
    InputCombination<double>* shown = line.get();
    shown->GetValueField()->SetName(detail);
    m_lines.push_back(std::move(line));
    ConnectControlToStatusBar(shown);
    BindControlToOnFieldUpdate(shown, vtCHANGE_EVENT);
    AddLocalizeableCtrl(shown);
    if (showWithValues)
        AddToDetailContainerWindows(shown);
    return shown;
}

vtChoice* DetailPage::AddChoiceLine(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                    int step, const vtChoice::Entries& entries, const wxSize& size,
                                    const wxSizerFlags& labelFlags, const wxSizerFlags& choiceFlags)
{
    DetailData* d = Find(detail, step);
    if (!d)
        d = Missing(detail, "string", "");
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    auto* text = new VtStaticText(parent, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                  wxStaticTextNameStr, m_style.labelSuffix, wxString());
    grid->Add(text, labelFlags);
    AddLocalizeableCtrl(text);
    auto* choice = new vtChoice(entries, d, parent, wxID_ANY, wxDefaultPosition, size);
    choice->SetName(detail);
    BindControlToOnFieldUpdate(static_cast<wxWindow*>(choice), vtCHANGE_EVENT);
    AddToDetailContainerWindows(choice);
    grid->Add(choice, choiceFlags);
    AddLocalizeableCtrl(choice);
    return choice;
}

void DetailPage::SetFieldLimits(VtTextCtrl* field, double isoMin, double isoMax)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field)
            continue;
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator)
            return;
        if (!f.input && m_style.limitsMarkResults)
        {
            // A result judged against its limits from now on.
            f.limited = true;
            validator->SetFlags(validator->GetFlags() | Validator::MinCheck | Validator::MaxCheck);
        }
        const std::string system = GetCurrentDisplayUnitSystem();
        validator->SetMinValue(ShownFromIso(f, system, isoMin));
        validator->SetMaxValue(ShownFromIso(f, system, isoMax));
        return;
    }
}

void DetailPage::SetEmptiedValue(VtTextCtrl* field, double isoValue)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field || !f.input)
            continue;
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            EmptiableDoubleValidator emptiable(*validator);
            emptiable.SetDefaultColor(validator->GetDefaultColor()); // not the range colour it may show
            emptiable.SetUndefinedValue(ShownFromIso(f, GetCurrentDisplayUnitSystem(), isoValue));
            f.control->SetValidator(emptiable);
            m_emptiedTaken.insert(field);
        }
        return;
    }
}

std::optional<SettingLimits> DetailPage::ReadSetting(const wxString& name, const wxString& process,
                                                     const wxString& regenerant, const wxString& resin)
{
    const std::string module = GetProject()->GetModuleType();
    DetailData d = Settings::GetSetting(module, name.utf8_string(), regenerant.utf8_string(), resin.utf8_string(),
                                        process.utf8_string());
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting(module, name.utf8_string(), regenerant.utf8_string(), resin.utf8_string(), "-");
    if (!d.IsOk())
    {
        NoteMissingSetting(name);
        return std::nullopt;
    }
    return SettingLimits{d.GetMinValue(), d.GetMaxValue(), d.GetDoubleValue()};
}

SettingLimits DetailPage::SettingRange(const wxString& name, const wxString& process, const wxString& regenerant,
                                       const wxString& resin)
{
    return ReadSetting(name, process, regenerant, resin).value_or(SettingLimits{0.0, 1e9, 0.0});
}

bool DetailPage::LimitBySetting(VtTextCtrl* field, const wxString& name, const wxString& process,
                                const wxString& regenerant, const wxString& resin)
{
    const std::optional<SettingLimits> range = ReadSetting(name, process, regenerant, resin);
    if (!range)
        return false;
    SetFieldLimits(field, range->minimum, range->maximum);
    return true;
}

bool DetailPage::LimitBySettingValues(VtTextCtrl* field, const wxString& lowest, const wxString& highest,
                                      const wxString& process, const wxString& resin)
{
    const std::optional<SettingLimits> low = lowest.empty() ? SettingLimits{} : ReadSetting(lowest, process, "-", resin);
    const std::optional<SettingLimits> high =
        highest.empty() ? SettingLimits{0.0, 0.0, kNoMaximum} : ReadSetting(highest, process, "-", resin);
    SetFieldLimits(field, low ? low->value : 0.0, high ? high->value : kNoMaximum);
    return low && high;
}

void DetailPage::SetFieldLimits(const wxString& detail, int position, double isoMin, double isoMax)
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (NumberField& f : m_numbers)
    {
        if (!(f.input || f.limited) || f.name != detail || f.position != position)
            continue;
        const bool maximumChecked = (InputFlags(f.isoMax) & Validator::MaxCheck) != 0;
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        auto* before = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (f.input && maximumChecked != ((InputFlags(isoMax) & Validator::MaxCheck) != 0) && before)
        {
            // An upper limit came or went: the field checks and names it from now on, or not. A
            // field with rules of its own (taking a typed value as the limit) keeps them.
            const int flags = f.limited ? (before->GetFlags() & ~Validator::MaxCheck) |
                                              (InputFlags(isoMax) & Validator::MaxCheck)
                                        : InputFlags(isoMax);
            f.control->SetValidator(DoubleValidator(&f.value, f.format, f.precision, flags, 0.0, 0.0, 0.0));
            if (m_style.fieldHelpOnStatusBar)
                ConnectControlToStatusBar(f.control);
        }
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            validator->SetMinValue(ShownFromIso(f, system, isoMin));
            validator->SetMaxValue(ShownFromIso(f, system, isoMax));
        }
    }
}

void DetailPage::MarkOutside(VtTextCtrl* control, double minimum, double maximum)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(DoubleValidator(&f.value, f.format, f.precision,
                                                  Validator::MinCheck | Validator::MaxCheck, minimum, maximum, 0.0));
}

void DetailPage::ShowSignificant(VtTextCtrl* control, int digits)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(
                DoubleValidator(&f.value, Significant, digits, Validator::MinCheck, 0.0, 999999.0, 0.0));
}

VtTextCtrl* DetailPage::FindField(const wxString& detail, int step, int component) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (step < 0 || f.step == step) && (component < 0 || f.component == component))
            return f.control;
    return nullptr;
}

VtTextCtrl* DetailPage::FindFieldAt(const wxString& detail, int position) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (position < 0 || f.position == position))
            return f.control;
    return nullptr;
}

bool DetailPage::ProposeFieldValue(const wxString& detail, int step, double iso)
{
    for (NumberField& f : m_numbers)
        if (f.name == detail && f.step == step && f.detail)
        {
            f.value = ShownFromIso(f, GetCurrentDisplayUnitSystem(), iso);
            if (wxValidator* shown = f.control ? f.control->GetValidator() : nullptr)
                shown->TransferToWindow();
            return true;
        }
    return false;
}

// ---- other controls ---------------------------------------------------------------------------

wxCheckBox* DetailPage::AddCheckAt(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                   int step, int filter, int component, int id, long style)
{
    DetailData* d = Find(detail, step, filter, -1, component);
    if (!d)
        d = Missing(detail, "bool", "false");
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    BoolField& b = m_bools.emplace_back();
    b.detail = d;
    b.control = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, style,
                               wxGenericValidator(&b.value));
    m_labels.emplace_back(b.control, label);
    Register(std::make_unique<TransferDetail>(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value,
                                              b.control, d),
             detail, -1, true);
    b.control->SetName(detail);
    if (id == wxID_ANY || !CheckGoesToTable(id))
        BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 3);
    return b.control;
}

VtCheckBox* DetailPage::AddDetailCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                       int step, int filter, int compartment, int component, int flags)
{
    DetailData* d = Find(detail, step, filter, compartment, component);
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    auto* check = new VtCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 detail, d);
    AddLocalizeableCtrl(check);
    AddToDetailContainerWindows(check);
    BindControlToOnFieldUpdate(vtCHANGE_EVENT, check->GetId(), check->GetId());
    sizer->Add(check, 0, flags, 0);
    return check;
}

wxChoice* DetailPage::AddTextChoice(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                    int step, int filter, int compartment, int component,
                                    const std::vector<std::pair<wxString, wxString>>& entries)
{
    AddText(parent, grid, label);
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(m_style.choiceWidth, -1)));
    choice->SetName(detail);
    for (const auto& [value, english] : entries)
        choice->Append(wxGetTranslation(english));
    FitChoice(choice);
    grid->Add(choice, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    grid->AddSpacer(1);
    m_choices.push_back({choice, detail, step, filter, compartment, component, entries});
    choice->Bind(wxEVT_CHOICE, [this, choice](wxCommandEvent& event) {
        gui_utils::GuardHandler("DetailPage::OnChoice", [&] {
            for (const TextChoice& c : m_choices)
                if (c.control == choice && choice->GetSelection() >= 0 &&
                    choice->GetSelection() < static_cast<int>(c.entries.size()))
                    if (DetailData* d = Find(c.detail, c.step, c.filter, c.compartment, c.component))
                    {
                        d->SetValue(c.entries[static_cast<std::size_t>(choice->GetSelection())].first);
                        d->SetChanged(true);
                    }
            OnFieldUpdate(event);
        });
    });
    return choice;
}

void DetailPage::ShowChoices()
{
    for (const TextChoice& c : m_choices)
    {
        const DetailData* d = Find(c.detail, c.step, c.filter, c.compartment, c.component);
        const wxString value = d ? d->GetStringValue() : wxString();
        int selection = wxNOT_FOUND;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            if (c.entries[i].first == value)
                selection = static_cast<int>(i);
        c.control->SetSelection(selection);
    }
}

// The page's width is the least: an entry longer than it (a translated one, mostly) widens the
// choice, so that the chosen entry is read whole ("Abstrom", not "Abs..."). True when the width
// changed.
bool DetailPage::FitChoice(wxChoice* choice)
{
    return drop_down::FitToEntries(choice);
}

void DetailPage::SetTextChoiceEntries(wxChoice* choice, const std::vector<std::pair<wxString, wxString>>& entries)
{
    for (TextChoice& c : m_choices)
        if (c.control == choice)
        {
            c.entries = entries;
            choice->Clear();
            for (const auto& [value, english] : entries)
                choice->Append(wxGetTranslation(english));
            if (FitChoice(choice))
                Layout();
        }
    ShowChoices();
}

void DetailPage::AddSubPanel(ModulePanelBase* panel)
{
    m_subPanels.push_back(panel);
    if (m_subPanelEventBound)
        return;
    m_subPanelEventBound = true;
    // A sub-panel reports its edits to its parent, after it has recalculated the project.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("DetailPage::OnSubPanelChange", [&] {
            DoTransferDetailsToWindows();
            DoSendVisualizeMessageEvent();
        });
        event.Skip();
    });
}

void DetailPage::RemoveSubPanel(ModulePanelBase* panel)
{
    m_subPanels.erase(std::remove(m_subPanels.begin(), m_subPanels.end(), panel), m_subPanels.end());
}

void DetailPage::ShowText(wxWindow* window, const wxString& text)
{
    if (window && window->GetLabel() != text)
        window->SetLabel(text);
}

wxFont DetailPage::BoldFontOf(wxStaticText* label)
{
    wxWindow* parent = label->GetParent();
    // An entry whose window is gone (another may stand at its address now) is taken anew.
    auto& [window, bold] = m_boldFonts[parent];
    if (!window || !bold.IsOk())
    {
        window = parent;
        bold = label->GetFont().Bold();
    }
    return bold;
}

wxStaticText* DetailPage::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags)
{
    if (!(flags & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL)))
        flags |= m_style.labelAlignment;
    // A label set to the right of its cell keeps its lines to the right as well where it is
    // broken onto two.
    // Made with its text and measured once, where it stands: a label made empty and given its
    // text after is measured for the empty text and again for its own.
    const wxString shown = wxGetTranslation(english) + m_style.labelSuffix;
    const long style = flags & wxALIGN_RIGHT ? wxALIGN_RIGHT : 0;
    wxStaticText* text = MakeWrappedLabel(parent, sizer, shown, style);
    if (!text)
        text = field_text::StaticText(parent, m_style.labelId, shown, style);
    m_labels.emplace_back(text, english);
    if (!m_style.labelSuffix.empty())
        m_rowLabels.insert(text);
    sizer->Add(text, 0, Centred(sizer, wxALL | flags), 3);
    return text;
}

wxStaticText* DetailPage::MakeWrappedLabel(wxWindow* parent, wxSizer* grid, const wxString& shown, long style)
{
    if (!grid || grid != m_rowsWrapped.first)
        return nullptr;
    // Only a text long enough to pass the width in the page's font is looked at: finding its lines
    // measures it, which a short text need not pay (a text that passes the width all the same is
    // broken by WrapLabels after the rows, as before).
    constexpr int kAverageCharWidth = 7;
    const int pixels = FromDIP(m_rowsWrapped.second);
    if (static_cast<int>(shown.length()) * FromDIP(kAverageCharWidth) < pixels || shown.find('&') != wxString::npos)
        return nullptr;
    // The lines WrapLabels would give the label, found before it is measured: a label made with
    // its text and broken after is measured for its text and again for its lines. WrapLabels
    // breaks a label whose own width passes the width; one that cannot be told so yet is made
    // whole and left to WrapLabels.
    return RowLabel::Make(parent, shown, pixels, style, m_style.labelId, RowLabel::Breaking::WhereWider);
}

void DetailPage::WrapLabelsOfRows(wxSizer* grid, int width) { m_rowsWrapped = {grid, width}; }

void DetailPage::WrapLabels(wxSizer* grid, int width)
{
    if (m_rowsWrapped.first == grid)
        m_rowsWrapped = {};
    if (std::find(m_wrapped.begin(), m_wrapped.end(), std::make_pair(grid, width)) == m_wrapped.end())
        m_wrapped.emplace_back(grid, width);
    for (wxSizerItem* item : grid->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow()))
            if (label->GetId() == m_style.labelId && label->GetBestSize().x > FromDIP(width))
                gui_utils::WrapLabel(label, FromDIP(width));
}

wxFlexGridSizer* DetailPage::NewGrid(int columns) { return new wxFlexGridSizer(columns, 2, 6); }

wxStaticBoxSizer* DetailPage::NewBox(wxWindow* parent, const wxString& english, int orientation)
{
    // The title is given once the box stands on its window, as the labels' texts are.
    auto* box = new wxStaticBoxSizer(orientation, parent, wxString());
    box->GetStaticBox()->SetLabel(wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

wxPanel* DetailPage::NewScrolledFrame(wxScrolledWindow*& frame, int proportion, int border, long frameBorder)
{
    frame = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                 wxVSCROLL | wxHSCROLL | frameBorder);
    frame->SetScrollRate(1, 1);
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    panel->SetExtraStyle(0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, proportion, wxEXPAND | wxALL, border);
    frame->SetSizer(sizer);
    // A control taking the focus outside the view is scrolled into it. The window's own
    // handling leaves it where it is, because the control's parent is the panel, which is
    // larger than the view, not the window itself.
    frame->Bind(wxEVT_CHILD_FOCUS, [frame](wxChildFocusEvent& event) {
        event.Skip();
        wxWindow* focused = wxWindow::FindFocus();
        if (!focused || focused == frame || !frame->IsDescendant(focused))
            return;
        const wxRect view(frame->GetClientSize());
        const wxRect at(frame->ScreenToClient(focused->GetScreenPosition()), focused->GetSize());
        if (view.Contains(at))
            return;
        // The scroll rate is a pixel, so the view start counts pixels.
        auto shift = [](int start, int end, int viewEnd) {
            if (start < 0)
                return start;
            return end > viewEnd ? std::min(start, end - viewEnd) : 0;
        };
        int x = 0, y = 0;
        frame->GetViewStart(&x, &y);
        frame->Scroll(x + shift(at.GetLeft(), at.GetRight(), view.GetRight()),
                      y + shift(at.GetTop(), at.GetBottom(), view.GetBottom()));
    });
    return panel;
}

void DetailPage::AddMessageArea(wxWindow* parent, wxSizer* sizer, int border)
{
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, border);
}

wxString DetailPage::GetMessageText() const { return m_messages ? m_messages->GetLabel() : wxString(); }

void DetailPage::SetPageNote(const wxString& note)
{
    if (note == m_pageNote)
        return;
    m_pageNote = note;
    DoSendVisualizeMessageEvent();
}
