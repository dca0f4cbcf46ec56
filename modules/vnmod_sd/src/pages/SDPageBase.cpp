/*
 * Builds the controls of a softening page, ties each one to a detail of the project and keeps them
 * in step with units, language and calculation. The Add functions create a control and record it
 * in the page's lists; the Do functions later walk those lists to relabel, convert limits or
 * refill. Numbers go through MakeField, which links detail, validator, transfer and control.
 * Limits are stored in ISO units and converted for display, and labels are stored in English and
 * translated again on each change of language. The wrapper below is a panel that holds one such
 * page and passes calls on to it.
 */
#include "SDPageBase.h"

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

#include <algorithm>

namespace iex::sd
{

namespace
{
// A value typed outside the limits is refused; a stored one is shown as it is, in the range
// colour, and stays until the user changes it (never moved to a limit behind the user's back).
constexpr int kInputFlags = Validator::MinCheck | Validator::MaxCheck | Validator::TrimZeros;

// Vertical centring only where the sizer lays its items out side by side.
int Centred(wxSizer* sizer, int flags)
{
    // A flex grid is no wxBoxSizer, so the cast gives null and the flag stays. A static box sizer
    // is one, so in the vertical boxes from NewBox the flag is removed; wxWidgets does not accept
    // vertical alignment in a vertical box sizer.
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    return flags;
}
} // namespace

SDPageBase::SDPageBase(SDProject* project, wxWindow* parent, long status, int group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_sd(project), m_status(status), m_group(group)
{
}

// Looks up the detail, records a NumberField and creates its control, but leaves placing it in a
// sizer to the caller. The validator works on f.value and the transfer moves that value between
// control and detail. The returned reference lets AddNumber fill in the unit label afterwards.
SDPageBase::NumberField& SDPageBase::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax, VtTextCtrlFormat format,
                                               int shownFlags)
{
    // Water details are found by the liquid's number, which such fields pass as their step.
    const bool water = detail.StartsWith("liquid/") || detail.StartsWith("summary/");
    DetailData* d = water ? m_sd->FindLiquidDetail(detail, step)
                          : m_sd->FindDetail(detail, step, filter, compartment, component);
    if (!d)
    {
        // A detail the project lacks (an older project, a catalogue row missing): the field
        // stays empty and disabled, the page names what is missing and stays usable.
        m_missing.emplace_back("missing", detail.AfterFirst('/'), "double", "", "0", 0L, "0");
        d = &m_missing.back();
        m_missingNames.push_back(detail);
    }
    m_numbers.emplace_back();
    // The addresses of f.value, and of a placeholder in m_missing, are handed on and used for as
    // long as the page lives. Both containers must therefore leave their elements in place as they
    // grow.
    NumberField& f = m_numbers.back();
    f.detail = d;
    // Keeps the name that was asked for, so FindField also finds a field whose detail is missing.
    f.name = detail;
    f.step = step;
    f.input = input;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    const bool missing = d->GetClass() == "missing";
    // A missing detail turns an input into a result field: read-only, validated with shownFlags
    // instead of kInputFlags, transferred without the Input flag and without an Enter handler.
    input = input && !missing;
    f.input = input;
    // wxTE_PROCESS_ENTER is what makes the control send wxEVT_TEXT_ENTER, which is bound below for
    // inputs.
    const long style = wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
    // The limits go in as ISO values here; DoUpdateUnits and SetFieldLimits replace them with
    // values in the displayed unit system.
    f.control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(90, -1)), style,
                               DoubleValidator(&f.value, format, precision, input ? kInputFlags : shownFlags, isoMin, isoMax,
                                               0.0));
    AddTransfer(TransferDetail(input ? TransferDetailBase::Input | TransferDetailBase::ReportChange : 0, &f.value,
                               f.control, d));
    if (missing)
        f.control->Enable(false);
    if (input)
    {
        // Enter first checks the typed text: what is no number or lies outside the field's
        // limits is refused the common way; a number within them goes on to the project.
        ConnectControlToStatusBar(f.control);
        f.control->SetBackgroundColour(wxColour(255, 248, 208));
        VtTextCtrl* control = f.control;
        f.control->Bind(wxEVT_TEXT_ENTER, [this, control](wxCommandEvent& event) {
            if (AcceptTypedText(control))
                OnFieldUpdate(event);
        });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return f;
}

VtTextCtrl* SDPageBase::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax)
{
    // Adds three items in the order label, field, unit, so a grid of three columns gets one row
    // per call and one of six columns gets two numbers side by side.
    AddText(parent, grid, label);
    NumberField& f =
        MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
    grid->Add(f.control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    f.unit = AddUnitLabel(parent, grid, f.detail->GetUnit());
    return f.control;
}

VtTextCtrl* SDPageBase::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, VtTextCtrlFormat format, int shownFlags)
{
    NumberField& f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin,
                               isoMax, format, shownFlags);
    sizer->Add(f.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return f.control;
}

void SDPageBase::NoteMissingSetting(const wxString& name)
{
    // Lists a setting once however often it is reported. m_missingNames has no such check and gets
    // one entry per field.
    if (std::find(m_missingSettings.begin(), m_missingSettings.end(), name) == m_missingSettings.end())
        m_missingSettings.push_back(name);
}

// Takes ISO limits and applies them at once in the current unit system. A control that this page
// did not make matches nothing and is left alone.
void SDPageBase::SetFieldLimits(VtTextCtrl* control, double isoMin, double isoMax)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != control)
            continue;
        // Stored as well as applied, because DoUpdateUnits computes the validator's limits from
        // these values at the next change of units.
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        // A wxWindow keeps its own clone of the validator it was created with, so the limits have
        // to be changed on the one the control returns.
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            const std::string system = GetCurrentDisplayUnitSystem();
            const std::string unit = f.detail->GetUnit().utf8_string();
            validator->SetMinValue(UnitSystemManager::FromISO(unit, system, isoMin));
            validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, isoMax));
        }
    }
}

wxStaticText* SDPageBase::AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit)
{
    auto* unit = new wxStaticText(parent, wxID_STATIC, wxString());
    sizer->Add(unit, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    // The ISO unit is kept beside the label, which stays blank until DoUpdateUnits writes the
    // text.
    m_units.emplace_back(unit, isoUnit);
    return unit;
}

wxCheckBox* SDPageBase::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                 int step)
{
    DetailData* d = m_sd->FindDetail(detail, step);
    if (!d)
    {
        m_missing.emplace_back("missing", detail.AfterFirst('/'), "bool", "", "false", 0L, "false");
        d = &m_missing.back();
        m_missingNames.push_back(detail);
    }
    // As with the number fields, the validator and the transfer use the address of b.value, so the
    // element must not move.
    m_bools.emplace_back();
    BoolField& b = m_bools.back();
    b.detail = d;
    b.control = new wxCheckBox(parent, wxID_ANY, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&b.value));
    // Keeps the untranslated text, since DoLocalize needs the English key and not the wording now
    // on screen.
    m_labels.emplace_back(b.control, label);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value, b.control, d));
    BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 3);
    return b.control;
}

wxStaticText* SDPageBase::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags)
{
    auto* text = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(english));
    m_labels.emplace_back(text, english);
    sizer->Add(text, 0, Centred(sizer, wxALL | flags), 3);
    return text;
}

wxFlexGridSizer* SDPageBase::NewGrid(int columns)
{
    // The arguments are columns, vertical gap and horizontal gap; rows are added as items arrive.
    auto* grid = new wxFlexGridSizer(columns, 2, 6);
    return grid;
}

wxStaticBoxSizer* SDPageBase::NewBox(wxWindow* parent, const wxString& english)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

void SDPageBase::AddMessageArea(wxWindow* parent, wxSizer* sizer)
{
    // Optional: without this call m_messages stays null, GetMessageText returns an empty string
    // and only the message event is sent.
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, 6);
}

// Compares the full name, prefix included. A negative step matches any step, so the field created
// first wins; null means there is no such field.
VtTextCtrl* SDPageBase::FindField(const wxString& detail, int step) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (step < 0 || f.step == step))
            return f.control;
    return nullptr;
}

wxString SDPageBase::GetMessageText() const
{
    return m_messages ? m_messages->GetLabel() : wxString();
}

// A standard exception from the calculation is reported and becomes false, so it does not reach
// the caller. DoUpdateValues ignores the result, and the page goes on with what the project then
// holds.
bool SDPageBase::Recalculate()
{
    try
    {
        m_sd->CalculateDesign();
        return true;
    }
    catch (const std::exception& e)
    {
        gui_utils::ReportHandlerError("Calculation", wxString::FromUTF8(e.what()));
        return false;
    }
}

void SDPageBase::Refresh()
{
    DoTransferDetailsToWindows();
}

void SDPageBase::DoResetProjectStatus()
{
    m_sd->SetStatus(m_status);
}

void SDPageBase::DoResetMessages()
{
    // A page without a message group (-1) clears nothing; groups 0 to 5 can be reset.
    if (m_group >= 0 && m_group <= 5)
        m_sd->ResetMessages(m_group);
}

void SDPageBase::DoUpdateValues()
{
    Recalculate();
}

void SDPageBase::DoUpdateUnits()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
    {
        // No unit or "-" leaves the label blank and "%" is shown without asking the unit system.
        // Other units appear in brackets under their name in the displayed system.
        if (unit.empty() || unit == "-")
            label->SetLabel(wxString());
        else if (unit == "%")
            label->SetLabel("[%]");
        else
            label->SetLabel("[" + wxString::FromUTF8(UnitSystemManager::GetUnit(unit.utf8_string(), system, false)) +
                            "]");
    }
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        // Result fields without validator flags check no limits, so there is nothing to convert.
        // Inputs and results with range flags go on.
        if (!validator || (!f.input && validator->GetFlags() == 0))
            continue;
        const std::string unit = f.detail->GetUnit().utf8_string();
        // Converts from the stored ISO limits each time, not from the validator's present ones, so
        // repeated switching does not add up conversions.
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, f.isoMin));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, f.isoMax));
    }
}

void SDPageBase::DoLocalize()
{
    for (auto& [window, english] : m_labels)
        window->SetLabel(wxGetTranslation(english));
    for (auto& [box, english] : m_boxes)
        box->SetLabel(wxGetTranslation(english));
    // Runs before the values are transferred, so the validators already hold limits in the
    // displayed units when the numbers are written.
    DoUpdateUnits();
    // The numbers follow the new language's decimal separator; a field left in the old format
    // would also be read back in the new one.
    DoTransferDetailsToWindows();
    DoSendVisualizeMessageEvent();
}

void SDPageBase::DoConnectVtTextCtrlsToStatusbar()
{
    for (NumberField& f : m_numbers)
        if (f.input)
            ConnectControlToStatusBar(f.control);
}

void SDPageBase::DoSendVisualizeMessageEvent()
{
    // Collects the texts group by group in the order ShownGroups gives; a text active in two
    // groups is sent twice.
    std::vector<std::string> texts;
    for (int group : ShownGroups())
        for (const std::string& t : m_sd->GetActiveMessagesFromGroup(group))
            texts.push_back(t);
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    // The window's message list shows the catalogue's messages; the page adds what only this
    // calculation can say.
    wxString shown;
    for (const wxString& name : m_missingNames)
        shown += wxString::Format(wxGetTranslation("The project has no value %s; its field stays empty."), name) + "\n";
    for (const wxString& name : m_missingSettings)
        shown += wxString::Format(wxGetTranslation("The catalogue has no setting %s; its limits are not checked."), name) +
                 "\n";
    for (const wxString& remark : m_sd->GetCalculationRemarks())
        shown += remark + "\n";
    // Each line above ends in a line break; trimming removes the last one, which would otherwise
    // leave an empty line at the bottom.
    shown.Trim();
    // The layout is redone only when the text differs, since a new text can change the height of
    // the message area.
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        Layout();
    }
}

void SDPageBase::DoTransferDetailsToWindows()
{
    ModulePanelBase::DoTransferDetailsToWindows();
}

// ---- wrapper --------------------------------------------------------------------------------

SDPageWrapper::SDPageWrapper(wxWindow* parent) : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
}

void SDPageWrapper::SetPage(ModulePanelBase* page)
{
    // Until this is set the wrapper is empty: the calls below do nothing and Validate returns
    // true.
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 with wxEXPAND lets the page fill the wrapper in both directions.
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    Layout();
}

void SDPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("SDPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void SDPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("SDPageWrapper::Localize", [&] { m_page->Localize(std::string()); });
}

void SDPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        m_page->TransferDetailsToWindow();
}

void SDPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

bool SDPageWrapper::Validate()
{
    return !m_page || m_page->Validate();
}

} // namespace iex::sd
