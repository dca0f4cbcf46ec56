#include <vngui/iex/DetailPage.h>

#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>

#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

namespace
{
constexpr int kInputFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;

// The binding of an input field that writes only an edited field: a field still showing the text
// it was given holds the stored value rounded to its digits, which is no entry.
class EditedFieldTransfer : public TransferDetailBase
{
public:
    EditedFieldTransfer(const TransferDetail& inner, const wxTextCtrl* control, const wxString* shown)
        : m_inner(inner), m_control(control), m_shown(shown)
    {
    }
    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) override
    {
        if (m_control->GetValue() == *m_shown)
            return false;
        return m_inner.TransferFromWindow(unitSystem, changed, factor);
    }
    void TransferToWindow(const wxString& unitSystem, double factor) override
    {
        m_inner.TransferToWindow(unitSystem, factor);
    }
    void TransferRangeFlags() override { m_inner.TransferRangeFlags(); }

private:
    TransferDetail m_inner;
    const wxTextCtrl* m_control;
    const wxString* m_shown;
};
} // namespace

DetailPage::DetailPage(Project* project, wxWindow* parent, long status)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_status(status)
{
}

DetailData* DetailPage::Missing(const wxString& detail, const char* type, const char* value)
{
    m_missing.emplace_back("missing", detail.AfterFirst('/'), type, "", value, 0L, value);
    m_missingNames.push_back(detail);
    return &m_missing.back();
}

DetailPage::NumberField& DetailPage::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax)
{
    const bool water = detail.StartsWith("liquid/");
    DetailData* d = water ? GetProject()->FindLiquidDetail(detail, step)
                          : GetProject()->FindDetail(detail, step, filter, compartment, component);
    const bool missing = d == nullptr;
    if (missing)
        d = Missing(detail, "double", "0");
    m_numbers.emplace_back();
    NumberField& f = m_numbers.back();
    f.detail = d;
    f.name = detail;
    f.step = step;
    f.component = component;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    f.input = input && !missing;
    const long style = wxTE_RIGHT | (f.input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
    f.control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(90, -1)), style,
                               DoubleValidator(&f.value, Fixed, precision, f.input ? kInputFlags : 0, isoMin, isoMax,
                                               0.0));
    if (f.input)
        AddTransfer(std::make_unique<EditedFieldTransfer>(
            TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &f.value, f.control, d),
            f.control, &f.shown));
    else
        AddTransfer(TransferDetail(0, &f.value, f.control, d));
    if (missing)
        f.control->Enable(false);
    if (f.input)
    {
        f.control->SetBackgroundColour(wxColour(255, 248, 208));
        VtTextCtrl* control = f.control;
        // Text that is not a number is refused: the field shows the stored value again and the
        // status bar says why; a number goes the common way (limits, project, calculation).
        f.control->Bind(wxEVT_TEXT_ENTER, [this, control](wxCommandEvent& event) {
            double number = 0.0;
            wxString text = control->GetValue();
            text.Trim().Trim(false);
            text.Replace(",", ".");
            if (text.empty() || !text.ToCDouble(&number))
            {
                gui_utils::GuardHandler("DetailPage::OnFieldEnter", [&] {
                    DoTransferDetailsToWindows();
                    if (wxStatusBar* bar = GetStatusBar())
                        bar->SetStatusText(wxString::Format(wxGetTranslation("Not a number: %s"), control->GetValue()));
                });
                return;
            }
            OnFieldUpdate(event);
        });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return f;
}

VtTextCtrl* DetailPage::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax)
{
    AddText(parent, grid, label);
    NumberField& f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
    grid->Add(f.control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    AddUnit(parent, grid, f.detail->GetUnit());
    return f.control;
}

VtTextCtrl* DetailPage::AddField(wxWindow* parent, wxSizer* grid, const wxString& detail, int step, int filter,
                                 int compartment, int component, bool input, int precision, double isoMin,
                                 double isoMax)
{
    NumberField& f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
    grid->Add(f.control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    return f.control;
}

wxStaticText* DetailPage::AddUnit(wxWindow* parent, wxSizer* grid, const wxString& isoUnit)
{
    auto* unit = new wxStaticText(parent, wxID_STATIC, wxString());
    grid->Add(unit, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_units.emplace_back(unit, isoUnit);
    return unit;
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
        if (!f.input)
        {
            f.marked = true;
            validator->SetFlags(validator->GetFlags() | Validator::MinCheck | Validator::MaxCheck);
        }
        const std::string system = GetCurrentDisplayUnitSystem();
        const std::string unit = f.detail->GetUnit().utf8_string();
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, isoMin));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, isoMax));
        return;
    }
}

wxCheckBox* DetailPage::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                 int step, int component)
{
    DetailData* d = GetProject()->FindDetail(detail, step, -1, -1, component);
    if (!d)
        d = Missing(detail, "bool", "false");
    m_bools.emplace_back();
    BoolField& b = m_bools.back();
    b.detail = d;
    b.control = new wxCheckBox(parent, wxID_ANY, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&b.value));
    m_labels.emplace_back(b.control, label);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value, b.control, d));
    BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, wxALL, 3);
    return b.control;
}

wxStaticText* DetailPage::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english)
{
    auto* text = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(english));
    m_labels.emplace_back(text, english);
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    return text;
}

wxStaticBoxSizer* DetailPage::NewBox(wxWindow* parent, const wxString& english)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

void DetailPage::AddMessageArea(wxWindow* parent, wxSizer* sizer)
{
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, 6);
}

VtTextCtrl* DetailPage::FindField(const wxString& detail, int step, int component) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (step < 0 || f.step == step) && (component < 0 || f.component == component))
            return f.control;
    return nullptr;
}

wxString DetailPage::GetMessageText() const { return m_messages ? m_messages->GetLabel() : wxString(); }

bool DetailPage::Recalculate()
{
    try
    {
        Calculate();
        return true;
    }
    catch (const std::exception& e)
    {
        gui_utils::ReportHandlerError("Calculation", wxString::FromUTF8(e.what()));
        return false;
    }
}

void DetailPage::DoResetProjectStatus() { GetProject()->SetStatus(m_status); }

void DetailPage::DoUpdateValues() { Recalculate(); }

void DetailPage::DoTransferDetailsToWindows()
{
    ModulePanelBase::DoTransferDetailsToWindows();
    for (NumberField& f : m_numbers)
        f.shown = f.control->GetValue();
}

void DetailPage::DoUpdateUnits()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
    {
        if (unit.empty() || unit == "-")
            label->SetLabel(wxString());
        else
            label->SetLabel("[" + wxString::FromUTF8(UnitSystemManager::GetUnit(unit.utf8_string(), system, false)) +
                            "]");
    }
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator || !(f.input || f.marked))
            continue;
        const std::string unit = f.detail->GetUnit().utf8_string();
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, f.isoMin));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, f.isoMax));
    }
}

void DetailPage::DoLocalize()
{
    for (auto& [window, english] : m_labels)
        window->SetLabel(wxGetTranslation(english));
    for (auto& [box, english] : m_boxes)
        box->SetLabel(wxGetTranslation(english));
    DoUpdateUnits();
    DoSendVisualizeMessageEvent();
}

void DetailPage::DoConnectVtTextCtrlsToStatusbar()
{
    for (NumberField& f : m_numbers)
        if (f.input)
            ConnectControlToStatusBar(f.control);
}

void DetailPage::DoSendVisualizeMessageEvent()
{
    const std::vector<std::string> texts = ActiveMessages();
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    wxString shown;
    for (const wxString& name : m_missingNames)
        shown += wxString::Format(wxGetTranslation("The project has no value %s; its field stays empty."), name) + "\n";
    shown.Trim();
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        Layout();
    }
}

// ---- wrapper --------------------------------------------------------------------------------

DetailPageWrapper::DetailPageWrapper(wxWindow* parent) : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
}

void DetailPageWrapper::SetPage(ModulePanelBase* page)
{
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    Layout();
}

void DetailPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void DetailPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::Localize", [&] { m_page->Localize(std::string()); });
}

void DetailPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::TransferDetailsToWindow", [&] { m_page->TransferDetailsToWindow(); });
}

void DetailPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

bool DetailPageWrapper::Validate() { return !m_page || m_page->Validate(); }
