/*
 * Works out the carbon dioxide of one liquid from its pH, temperature and HCO3, editing the
 * project's liquid in place. The dialog saves the starting values, switches the calculation on and
 * then builds the panel, whose rows are tied to the liquid's details. After an edit the panel
 * normalizes the liquid and designs the plant again. OK first takes text typed but not confirmed;
 * Cancel and closing the window write the saved values back and calculate again. A static object
 * registers the dialog with the water-analysis page.
 */
#include <vngui/panels/vtCO2CalculatorDialog.h>

#include <vngui/detail/DataCombination.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vncore/TemperatureConverter.h>
#include <vnproject/Settings.h>

#include <stdexcept>

namespace {

// The literal is split because F is a hexadecimal digit and would otherwise be read as part of the
// \xB0 escape.
const wxString kDegF = wxString::FromUTF8("\xC2\xB0" "F");

// Gives the unit code that TemperatureConverter::FromCelsius takes: K is 0, °F is 2, and any other
// text, an empty one included, falls to 1.
int TemperatureUnitCode(const wxString& unit)
{
    if (unit == "K")
        return 0;
    if (unit == kDegF)
        return 2;
    return 1;
}

double ValueOf(const DetailData* detail)
{
    return detail ? detail->GetDoubleValue() : 0.0;
}

// A value still being typed in a field of the window, not yet confirmed with Enter, is taken as
// leaving the field takes it: into the liquid, which is then calculated again. False when a field
// refused its text (its validator names it in a message and shows the value it keeps).
bool TakeTypedValues(wxWindow* window)
{
    bool taken = true;
    for (wxWindow* child : window->GetChildren()) {
        // The recursive call stands first in the condition, so fields after a refused one are
        // still visited; with taken first, the walk would stop taking values at the first refusal.
        taken = TakeTypedValues(child) && taken;
        auto* field = wxDynamicCast(child, wxTextCtrl);
        auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
        if (!validator || !field->IsModified())
            continue;
        // ProcessEvent handles the made-up focus loss before it returns, so WasRefused can be
        // asked right after about this very text. The real focus does not move.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(lost);
        if (validator->WasRefused())
            taken = false;
    }
    return taken;
}

// The water-analysis page opens this calculator through its hook.
struct RegisterCalculator {
    RegisterCalculator()
    {
        // Runs during static initialization, so the title is translated later, when the page calls
        // the lambda. The page gets true for OK and false for any other way out.
        WaterAnalysisPanel::SetCO2Calculator([](Project* project, int liquid, wxWindow* parent) {
            vtCO2CalculatorDialog dialog(project, liquid, parent, wxID_ANY, gui_utils::Translate("CO2 Calculator"));
            return dialog.ShowModal() == wxID_OK;
        });
    }
} registerCalculator;

} // namespace

// Panel ---------------------------------------------------------------------------------------

vtCO2CalculatorPanel::vtCO2CalculatorPanel(Project* project, int liquidId, wxWindow* parent, int id,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : ModulePanelBase(project, parent, id, pos, size, style, name), m_project(project), m_liquidId(liquidId)
{
    Create();
    SynchronizeProject();
}

DetailData* vtCO2CalculatorPanel::GetLiquidDetail(const wxString& key) const
{
    DetailData* detail = m_project->FindLiquidDetail(key, m_liquidId);
    if (!detail)
        throw std::runtime_error("The liquid has no detail " + key.utf8_string() + ".");
    return detail;
}

DataCombinationConfig vtCO2CalculatorPanel::RowConfig() const
{
    DataCombinationConfig config;
    config.parent = const_cast<vtCO2CalculatorPanel*>(this);
    config.sizer = m_grid;
    config.labelSuffix = ":";
    config.labelAlignment = wxALIGN_RIGHT;
    config.valueFieldSizerFlags =
        wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL).Border(wxLEFT | wxRIGHT, 3);
    config.labelSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
    return config;
}

void vtCO2CalculatorPanel::DoCreateControls()
{
    // Three columns hold label, field and unit, and 0 lets the number of rows grow. A row must
    // fill three cells, or the following ones shift.
    m_grid = new wxFlexGridSizer(0, 3, 5, 5);
    const std::string moduleType = m_project->GetModuleType();
    const DetailData ph = Settings::GetSetting(moduleType, "ph.range", "-", "-", "-");
    AddInputCombinationControl(gui_utils::Translate("pH"), "liquid/ph", ph.HasMinValue() ? ph.GetMinValue() : 0.0,
                               ph.HasMaxValue() ? ph.GetMaxValue() : 14.0);
    const DetailData temperature = Settings::GetSetting(moduleType, "temp.init", "-", "-", "-");
    const int unit = TemperatureUnitCode(GetLiquidDetail("liquid/temp.unit")->GetStringValue());
    // The limits are kept in Celsius while the field holds the value in the unit it was entered
    // in, so they are converted: without settings, 0 and 100 become 32 and 212 for °F.
    const double low = TemperatureConverter::FromCelsius(temperature.HasMinValue() ? temperature.GetMinValue() : 0.0, unit);
    const double high =
        TemperatureConverter::FromCelsius(temperature.HasMaxValue() ? temperature.GetMaxValue() : 100.0, unit);
    AddInputCombinationUnitControl(gui_utils::Translate("Temperature"), "liquid/temp.orig", "liquid/temp.unit", low,
                                   high);
    AddInputCombinationUnitControl(gui_utils::Translate("HCO3"), "liquid/hco3.orig", "liquid/hco3.unit", 0.0,
                                   999999.0);
    AddDoubleOutputCombinationControl(gui_utils::Translate("CO2"), "liquid/co2.mgl");
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(m_grid, 1, wxEXPAND | wxALL, 10);
    SetSizerAndFit(m_topSizer);
}

void vtCO2CalculatorPanel::AddInputCombinationControl(const wxString& label, const wxString& key, double minimum,
                                                      double maximum)
{
    DataCombinationConfig config = RowConfig();
    config.validatorFlags = 53;
    config.minimum = minimum;
    config.maximum = maximum;
    auto* row = new InputCombination<double>(wxID_ANY, label, wxEmptyString, GetLiquidDetail(key), config);
    m_rows.emplace_back(row);
    // The field is filled before its change event is bound, so this first fill does not count as
    // an edit.
    row->TransferDetailToWindow();
    AddLocalizeableCtrl(row);
    AddToDetailContainerWindows(row);
    BindControlToOnFieldUpdate(row, vtCHANGE_EVENT);
    ConnectControlToStatusBar(row);
}

// Builds its three cells by hand, because the unit shown is the text stored with the liquid rather
// than a fixed one. That label is read once, here.
void vtCO2CalculatorPanel::AddInputCombinationUnitControl(const wxString& label, const wxString& valueKey,
                                                          const wxString& unitKey, double minimum, double maximum)
{
    const DataCombinationConfig row = RowConfig();
    auto* text = new VtStaticText(this, wxID_ANY, label, ":");
    ValidatedDoubleTextCtrlConfig config;
    config.parent = this;
    config.detail = GetLiquidDetail(valueKey);
    config.validatorConfig.min = minimum;
    config.validatorConfig.max = maximum;
    config.size = row.valueFieldSize;
    config.style = wxTE_RIGHT | wxTE_RICH | wxTE_PROCESS_ENTER;
    config.transferFlags = TransferDetailBase::Input | TransferDetailBase::ReportChange;
    // The entry keeps the unit the liquid was entered in, so the value is not converted.
    config.followUnitSystem = false;
    auto* field = new VtValidatedDoubleTextCtrl(config);
    auto* unit = new wxStaticText(this, wxID_ANY, "[" + GetLiquidDetail(unitKey)->GetStringValue() + "]");
    m_grid->Add(text, row.labelSizerFlags);
    m_grid->Add(field, row.valueFieldSizerFlags);
    m_grid->Add(unit);
    AddLocalizeableCtrl(text);
    AddToDetailContainerWindows(field);
    // The wxTE_PROCESS_ENTER style above is what makes the control send this event. Text left
    // without Enter does not come this way, which is why OnOK calls TakeTypedValues.
    field->Bind(wxEVT_TEXT_ENTER, &vtCO2CalculatorPanel::OnFieldUpdate, this);
    ConnectControlToStatusBar(field);
}

void vtCO2CalculatorPanel::AddDoubleOutputCombinationControl(const wxString& label, const wxString& key)
{
    DataCombinationConfig config = RowConfig();
    config.format = Fixed;
    config.precision = 2;
    auto* row = new OutputCombination<double>(wxID_ANY, label, "mg/l", GetLiquidDetail(key), config);
    m_rows.emplace_back(row);
    row->SetStatusBar(GetStatusBar());
    AddToDetailContainerWindows(row);
    AddLocalizeableCtrl(row);
}

void vtCO2CalculatorPanel::DoUpdateValues()
{
    m_project->NormalizeLiquid(m_liquidId, false);
    m_project->CalculateDesign();
}

// Dialog --------------------------------------------------------------------------------------

vtCO2CalculatorDialog::vtCO2CalculatorDialog(Project* project, int liquidId, wxWindow* parent, int id,
                                             const wxString& title, const wxPoint& pos, const wxSize& size,
                                             long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name), m_project(project), m_liquidId(liquidId)
{
    // Saved before the calculation is switched on and before the panel exists, since edits work on
    // the liquid itself; saved later, Cancel could bring back altered values.
    m_savedPh = ValueOf(m_project->FindLiquidDetail("liquid/ph", m_liquidId));
    m_savedTemperature = ValueOf(m_project->FindLiquidDetail("liquid/temp.orig", m_liquidId));
    m_savedHco3 = ValueOf(m_project->FindLiquidDetail("liquid/hco3.orig", m_liquidId));
    m_savedHco3Meql = ValueOf(m_project->FindLiquidDetail("liquid/hco3.meql", m_liquidId));
    m_savedCo2Meql = ValueOf(m_project->FindLiquidDetail("liquid/co2.meql", m_liquidId));
    m_savedCo2Mgl = ValueOf(m_project->FindLiquidDetail("liquid/co2.mgl", m_liquidId));
    if (DetailData* calculate = m_project->FindLiquidDetail("liquid/calculate.co2", m_liquidId))
        calculate->SetValue(true);
    CreateControls();
    BindEvents();
}

vtCO2CalculatorDialog::~vtCO2CalculatorDialog() = default;

void vtCO2CalculatorDialog::CreateControls()
{
    m_panel = new vtCO2CalculatorPanel(m_project, m_liquidId, this);
    m_okButton = new VtButton(this, wxID_OK, gui_utils::Translate("OK"));
    m_cancelButton = new VtButton(this, wxID_CANCEL, gui_utils::Translate("Cancel"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_okButton, 0, wxALL, 5);
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(m_panel, 0, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(main);
}

void vtCO2CalculatorDialog::BindEvents()
{
    // Neither handler skips its event, so wxDialog's built-in handling of the two ids does not run
    // as well, and Finish alone ends the dialog.
    m_okButton->Bind(wxEVT_BUTTON, &vtCO2CalculatorDialog::OnOK, this);
    m_cancelButton->Bind(wxEVT_BUTTON, &vtCO2CalculatorDialog::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &vtCO2CalculatorDialog::OnClose, this);
}

void vtCO2CalculatorDialog::Finish(int code)
{
    // EndModal may be called only on a modal dialog; one shown with Show is just hidden, so its
    // return code has to be set here.
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void vtCO2CalculatorDialog::OnOK(wxCommandEvent&)
{
    bool ok = false;
    // "OK" keeps what the fields show, also a value typed without Enter; a refused one keeps the
    // dialog open for another entry.
    gui_utils::GuardHandler("vtCO2CalculatorDialog::OnOK", [&] {
        // The order matters: typed text goes into the liquid first, then the fields are checked
        // and transferred. A refusal, a failed check or an exception leaves ok false, and the
        // dialog stays open.
        ok = m_panel && TakeTypedValues(m_panel) && m_panel->Validate() && m_panel->TransferDataFromWindow();
    });
    if (ok)
        Finish(wxID_OK);
}

void vtCO2CalculatorDialog::OnCancel(wxCommandEvent&)
{
    gui_utils::GuardHandler("vtCO2CalculatorDialog::OnCancel", [&] { RestoreData(); });
    Finish(wxID_CANCEL);
}

void vtCO2CalculatorDialog::OnClose(wxCloseEvent& event)
{
    // Closing the window counts as Cancel unless OK has already set the return code. Skip then
    // passes the event on to wxDialog's own close handling.
    if (GetReturnCode() != wxID_OK)
        gui_utils::GuardHandler("vtCO2CalculatorDialog::OnClose", [&] { RestoreData(); });
    event.Skip();
}

// Puts the liquid back as it was on opening: with a pH of 7.2 saved and 6.8 entered, 7.2 is
// written again. The method can be const because it changes the project, not the dialog.
void vtCO2CalculatorDialog::RestoreData() const
{
    auto restore = [&](const char* key, double value) {
        if (DetailData* d = m_project->FindLiquidDetail(key, m_liquidId))
            d->SetValue(value);
    };
    restore("liquid/ph", m_savedPh);
    restore("liquid/temp.orig", m_savedTemperature);
    restore("liquid/hco3.orig", m_savedHco3);
    restore("liquid/hco3.meql", m_savedHco3Meql);
    // While open, the calculator designed the plant for the carbon dioxide it calculated, which
    // stays in the liquid once calculating it is off: the liquid takes its own back, and the
    // plant is designed again for the water as it was, as the calculator designs it after an edit.
    restore("liquid/co2.meql", m_savedCo2Meql);
    restore("liquid/co2.mgl", m_savedCo2Mgl);
    // Switched off before normalizing, so that the saved CO2 values are not replaced by calculated
    // ones.
    if (DetailData* calculate = m_project->FindLiquidDetail("liquid/calculate.co2", m_liquidId))
        calculate->SetValue(false);
    m_project->NormalizeLiquid(m_liquidId, false);
    m_project->CalculateDesign();
}
