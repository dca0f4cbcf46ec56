#include "VEPageBase.h"

#include <vnbase/IPaths.h>
#include <vngui/Events.h>
#include <vngui/Validator.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

#include <algorithm>
#include <stdexcept>

namespace iex::ve
{

namespace
{
// Input fields mark a stored value outside their limits rather than replace it: a replacement
// made while showing would be written back with the next edit of any field of the page. What the
// user types outside them is refused.
constexpr int kInputFlags = Validator::MinCheck | Validator::MaxCheck | Validator::TrimZeros;
// Limits from this one up mean "no upper limit": such a field neither checks nor names a maximum.
constexpr double kNoMaximum = 1e9;

int InputFlags(double isoMax)
{
    return isoMax >= kNoMaximum ? kInputFlags & ~Validator::MaxCheck : kInputFlags;
}

// Vertical centring only where the sizer lays its items out side by side.
int Centred(wxSizer* sizer, int flags)
{
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    return flags;
}

bool IsWaterDetail(const wxString& name)
{
    return name.StartsWith("liquid/") || name.StartsWith("summary/");
}
} // namespace

VEPageBase::VEPageBase(VEBaseProject* project, wxWindow* parent, long status, VEMessageGroups group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_ve(project), m_status(status), m_group(group)
{
}

std::vector<int> VEPageBase::Positions() const
{
    std::vector<int> positions;
    for (int p = POS_WAC; p <= POS_POLISHER; ++p)
        if (HasPosition(p))
            positions.push_back(p);
    return positions;
}

bool VEPageBase::HasPosition(int position) const
{
    // A multistep line has its strong cation, strong anion and polisher chambers.
    switch (position)
    {
    case POS_WAC:
        return m_ve->HasWAC();
    case POS_SAC:
        return m_ve->HasSAC();
    case POS_WBA:
        return m_ve->HasWBA();
    case POS_SBA:
        return m_ve->HasSBA();
    case POS_POLISHER:
        return m_ve->HasPolisher();
    default:
        return false;
    }
}

void VEPageBase::IndicesOf(int position, Level level, int& step, int& filter, int& compartment,
                           int& component) const
{
    step = m_ve->GetIndex(position);
    filter = (level == Level::Step || level == Level::StepComponent) ? -1 : m_ve->GetIndex(10 + position);
    compartment = (level == Level::Compartment || level == Level::Component) ? m_ve->GetIndex(20 + position) : -1;
    component = (level == Level::Component || level == Level::StepComponent) ? m_ve->GetIndex(30 + position) : -1;
}

wxString VEPageBase::PositionTitle(int position)
{
    static const char* titles[] = {"WAC", "SAC", "WBA", "SBA", "Polisher"};
    return position >= 0 && position <= 4 ? wxString(titles[position]) : wxString();
}

DetailData* VEPageBase::Find(const wxString& detail, int step, int filter, int compartment, int component) const
{
    try
    {
        return IsWaterDetail(detail) ? m_ve->FindLiquidDetail(detail, step)
                                     : m_ve->FindDetail(detail, step, filter, compartment, component);
    }
    catch (const std::out_of_range&)
    {
        return nullptr;
    }
}

void VEPageBase::ReportMissing(const wxString& detail)
{
    if (std::find(m_reported.begin(), m_reported.end(), detail) != m_reported.end())
        return;
    m_reported.push_back(detail);
    gui_utils::ReportHandlerError(
        "Demineralization page",
        wxString::Format(wxGetTranslation("The project has no value \"%s\" for this page."), detail));
}

VEPageBase::NumberField* VEPageBase::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax, int position, int validatorFlags)
{
    DetailData* d = Find(detail, step, filter, compartment, component);
    if (!d)
        return nullptr;
    m_numbers.emplace_back();
    NumberField& f = m_numbers.back();
    f.detail = d;
    f.name = detail;
    f.position = position;
    f.input = input;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    f.precision = precision;
    f.limited = validatorFlags >= 0;
    const int checks = validatorFlags >= 0 ? validatorFlags : input ? InputFlags(isoMax) : 0;
    const long style = wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
    const int flags =
        input || m_bindShownFields ? TransferDetailBase::Input | TransferDetailBase::ReportChange : 0;
    if (d->GetType() == "long")
    {
        f.control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)), style,
                                   IntegerValidator(&f.count, Fixed, checks,
                                                    static_cast<long>(isoMin), static_cast<long>(isoMax), 0));
        AddTransfer(TransferDetail(flags, &f.count, f.control, d));
    }
    else
    {
        f.control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)), style,
                                   DoubleValidator(&f.value, Fixed, precision, checks, isoMin,
                                                   isoMax, 0.0));
        AddTransfer(TransferDetail(flags, &f.value, f.control, d));
    }
    // Named for its detail, so that a field can be found by what it shows.
    f.control->SetName(detail);
    if (input)
    {
        f.control->SetBackgroundColour(wxColour(255, 248, 208));
        VtTextCtrl* control = f.control;
        // Enter is handled here, whether or not the window has a status bar.
        f.control->Bind(wxEVT_TEXT_ENTER, [this, control](wxCommandEvent& event) { OnNumberEnter(control, event); });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return &f;
}

void VEPageBase::OnNumberEnter(VtTextCtrl* control, wxCommandEvent& event)
{
    // A field losing the focus while the page goes away reports its text once more; the page
    // is no longer there to take it.
    if (IsBeingDeleted())
        return;
    // Typed text that is no number or lies outside the field's limits is refused the common
    // way: the field keeps its value, nothing is taken or calculated.
    if (!AcceptTypedText(control))
        return;
    // Enter recalculates and shows the page again; only a value that changed marks the project
    // (and its status) as changed.
    Guarded("VEPageBase::OnFieldEnter", [&] {
        if (SynchronizeProject(true))
            SendChangeEvent();
    });
    event.Skip();
}

VtTextCtrl* VEPageBase::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax, int position)
{
    AddText(parent, grid, label);
    NumberField* f =
        MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax, position);
    if (!f)
    {
        ReportMissing(detail);
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        return nullptr;
    }
    grid->Add(f->control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    AddUnitLabel(parent, grid, f->detail->GetUnit());
    return f->control;
}

VtTextCtrl* VEPageBase::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, int position, int validatorFlags)
{
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin,
                               isoMax, position, validatorFlags);
    if (!f)
    {
        sizer->AddSpacer(1);
        return nullptr;
    }
    sizer->Add(f->control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return f->control;
}

void VEPageBase::AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns)
{
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        auto* title = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(PositionTitle(p)));
        title->SetFont(title->GetFont().Bold());
        m_labels.emplace_back(title, PositionTitle(p));
        grid->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    }
}

void VEPageBase::AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                const wxString& label, const wxString& detail, Level level, bool input,
                                int precision, double isoMin, double isoMax, const std::function<bool(int)>& include)
{
    // A row meant for some positions only is left out where the line has none of them.
    if (include && std::none_of(columns.begin(), columns.end(), include))
        return;
    AddText(parent, grid, label);
    wxString unit;
    std::vector<const DetailData*> shown;
    std::vector<std::pair<int, DetailData*>> cells;
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        const bool wanted = !include || include(p);
        DetailData* d = (!wanted || s < 0 || (level != Level::Step && level != Level::StepComponent && f < 0)) ? nullptr : Find(detail, s, f, c, k);
        if (d && std::find(shown.begin(), shown.end(), d) != shown.end())
            d = nullptr;
        if (d)
        {
            shown.push_back(d);
            unit = d->GetUnit();
        }
        cells.emplace_back(p, d);
    }
    AddUnitLabel(parent, grid, unit);
    for (const auto& [p, d] : cells)
    {
        if (!d)
        {
            grid->AddSpacer(1);
            continue;
        }
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        AddCell(parent, grid, detail, s, f, c, k, input, precision, isoMin, isoMax, p);
    }
}

void VEPageBase::AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                    const wxString& label, const wxString& detail, Level level)
{
    AddText(parent, grid, label);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        DetailData* d = s < 0 ? nullptr : Find(detail, s, f, c, k);
        if (!d)
            grid->AddSpacer(1);
        else
            AddTextField(parent, grid, d);
    }
}

wxTextCtrl* VEPageBase::AddTextField(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool translate)
{
    m_texts.emplace_back();
    TextField& t = m_texts.back();
    t.detail = detail;
    t.translate = translate;
    t.control = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)),
                               wxTE_READONLY);
    t.control->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(t.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return t.control;
}

wxStaticText* VEPageBase::AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit)
{
    auto* unit = new wxStaticText(parent, wxID_STATIC, wxString());
    sizer->Add(unit, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    m_units.emplace_back(unit, isoUnit);
    return unit;
}

wxCheckBox* VEPageBase::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                 int step, int id, long style)
{
    DetailData* d = Find(detail, step);
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    m_bools.emplace_back();
    BoolField& b = m_bools.back();
    b.detail = d;
    b.control = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, style,
                               wxGenericValidator(&b.value));
    m_labels.emplace_back(b.control, label);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value, b.control, d));
    BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 3);
    return b.control;
}

wxStaticText* VEPageBase::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags)
{
    auto* text = new wxStaticText(parent, 5105, wxGetTranslation(english));
    m_labels.emplace_back(text, english);
    sizer->Add(text, 0, Centred(sizer, wxALL | flags), 3);
    return text;
}

wxFlexGridSizer* VEPageBase::NewGrid(int columns)
{
    return new wxFlexGridSizer(columns, 2, 6);
}

wxStaticBoxSizer* VEPageBase::NewBox(wxWindow* parent, const wxString& english, int orientation)
{
    auto* box = new wxStaticBoxSizer(orientation, parent, wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

void VEPageBase::AddMessageArea(wxWindow* parent, wxSizer* sizer)
{
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, 6);
}

VtTextCtrl* VEPageBase::FindField(const wxString& detail, int position) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (position < 0 || f.position == position))
            return f.control;
    return nullptr;
}

wxString VEPageBase::GetMessageText() const
{
    return m_messages ? m_messages->GetLabel() : wxString();
}

bool VEPageBase::Recalculate()
{
    try
    {
        m_ve->CalculateDesign();
        m_calculationError.clear();
        return true;
    }
    catch (const std::exception& e)
    {
        // The page shows why the line could not be calculated and stays usable.
        m_calculationError = wxString::FromUTF8(e.what());
        return false;
    }
}

void VEPageBase::DoResetProjectStatus()
{
    m_ve->SetStatus(m_status);
}

void VEPageBase::DoUpdateValues()
{
    Recalculate();
}

void VEPageBase::DoUpdateUnits()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
    {
        if (unit.empty() || unit == "-")
            label->SetLabel(wxString());
        else if (unit == "%")
            label->SetLabel("[%]");
        else if (unit.EndsWith(" 100%"))
        {
            // A quantity of a chemical as 100 % substance: the mass unit of the unit system.
            const wxString mass = unit.BeforeLast(' ');
            const std::string shown = UnitSystemManager::GetUnit(mass.utf8_string(), system, false);
            label->SetLabel("[" + (shown.empty() ? mass : wxString::FromUTF8(shown)) + " 100%]");
        }
        else
        {
            // A unit no unit system converts (an amount in eq) is shown as it is.
            const std::string shown = UnitSystemManager::GetUnit(unit.utf8_string(), system, false);
            label->SetLabel("[" + (shown.empty() ? unit : wxString::FromUTF8(shown)) + "]");
        }
    }
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator || !(f.input || f.limited))
            continue;
        const std::string unit = f.detail->GetUnit().utf8_string();
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, f.isoMin));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, f.isoMax));
    }
}

void VEPageBase::SetFieldLimits(const wxString& detail, int position, double isoMin, double isoMax)
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (NumberField& f : m_numbers)
    {
        if (!(f.input || f.limited) || f.name != detail || f.position != position)
            continue;
        const bool maximumChecked = f.isoMax < kNoMaximum;
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        if (maximumChecked != (isoMax < kNoMaximum) && dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            // An upper limit came or went: the field checks and names it from now on, or not.
            f.control->SetValidator(DoubleValidator(&f.value, Fixed, f.precision, InputFlags(isoMax), 0.0, 0.0, 0.0));
            ConnectControlToStatusBar(f.control);
        }
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            const std::string unit = f.detail->GetUnit().utf8_string();
            validator->SetMinValue(UnitSystemManager::FromISO(unit, system, isoMin));
            validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, isoMax));
        }
    }
}

void VEPageBase::MarkOutside(VtTextCtrl* control, double minimum, double maximum)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(DoubleValidator(&f.value, Fixed, f.precision,
                                                  Validator::MinCheck | Validator::MaxCheck, minimum, maximum, 0.0));
}

void VEPageBase::ShowSignificant(VtTextCtrl* control, int digits)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(
                DoubleValidator(&f.value, Significant, digits, Validator::MinCheck, 0.0, 999999.0, 0.0));
}

void VEPageBase::DoLocalize()
{
    for (auto& [window, english] : m_labels)
        window->SetLabel(wxGetTranslation(english));
    for (auto& [box, english] : m_boxes)
        box->SetLabel(wxGetTranslation(english));
    DoUpdateUnits();
    DoTransferDetailsToWindows();
}

void VEPageBase::DoConnectVtTextCtrlsToStatusbar()
{
    for (NumberField& f : m_numbers)
        if (f.input)
            ConnectControlToStatusBar(f.control);
}

void VEPageBase::DoSendVisualizeMessageEvent()
{
    const std::vector<std::string> texts = m_ve->GetPageMessages(m_group);
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    wxString shown = m_pageNote;
    if (!m_calculationError.empty())
        shown += (shown.empty() ? "" : "\n") + wxGetTranslation("The line could not be calculated:") + " " +
                 m_calculationError;
    for (const std::string& t : texts)
        shown += (shown.empty() ? "" : "\n") + wxGetTranslation(wxString::FromUTF8(t));
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        m_messages->Wrap(FromDIP(900));
        Layout();
    }
}

void VEPageBase::DoTransferDetailsToWindows()
{
    ModulePanelBase::DoTransferDetailsToWindows();
    for (TextField& t : m_texts)
    {
        const wxString value = t.detail->GetStringValue();
        t.control->ChangeValue(t.translate ? wxGetTranslation(value) : value);
    }
    DoSendVisualizeMessageEvent();
}

// ---- wrapper --------------------------------------------------------------------------------

VEPageWrapper::VEPageWrapper(wxWindow* parent) : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
}

void VEPageWrapper::SetPage(ModulePanelBase* page)
{
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    Layout();
}

void VEPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("VEPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void VEPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("VEPageWrapper::Localize", [&] { m_page->Localize(std::string()); });
}

void VEPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        gui_utils::GuardHandler("VEPageWrapper::TransferDetailsToWindow", [&] { m_page->TransferDetailsToWindow(); });
}

void VEPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

namespace
{
// The conversions of a format text in order ("%.2f|%s|"); "%%" is none.
wxString Conversions(const wxString& text)
{
    wxString found;
    for (std::size_t i = 0; i < text.length(); ++i)
    {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.length() && text[i + 1] == '%')
        {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.length() && wxString("0123456789.-+ #").Find(text[j]) != wxNOT_FOUND)
            ++j;
        found += text.Mid(i, j - i + 1) + "|";
        i = j;
    }
    return found;
}
} // namespace

wxString FormatChecked(const wxString& english, const wxString& translated, double value, const wxString& unit)
{
    const wxString& format = Conversions(translated) == Conversions(english) ? translated : english;
    return wxString::Format(format, value, unit);
}

bool VEPageWrapper::Validate()
{
    return !m_page || m_page->Validate();
}

VtPanel* CreateLinePage(int page, VEBaseProject* project, const wxString& name, const IPaths& paths,
                        wxWindow* parent, const VTHelpFileProvider& help)
{
    // A page that cannot be built says why and leaves nothing half-made behind; the project
    // window stays usable and the user may choose another page.
    VEPageWrapper* wrapper = nullptr;
    try
    {
        if (page == 0)
            return static_cast<VtPanel*>(CreateAnalysisPage(project, parent, help));
        if (page == 6)
            return CreateCostPage(project, parent);
        // The module pages live in a wrapper, which the project window handles like any page.
        wrapper = new VEPageWrapper(parent);
        ModulePanelBase* content = nullptr;
        switch (page)
        {
        case 1:
            content = CreateArrangementPage(project, wrapper);
            break;
        case 2:
            content = CreateResinsPage(project, wrapper);
            break;
        case 3:
            content = CreatePlantPage(project, wrapper);
            break;
        case 4:
            content = CreateFilterPage(project, wrapper);
            break;
        case 5:
            content = CreateRegenerationSequencePage(project, wrapper);
            break;
        default:
            content = CreatePlantOverviewPage(project, wrapper, wxString::FromUTF8(paths.GetDataPath()));
            break;
        }
        wrapper->SetPage(content);
        content->UpdateProjectStatus();
        return wrapper;
    }
    catch (const std::exception& e)
    {
        if (wrapper)
            wrapper->Destroy();
        gui_utils::ReportHandlerError(name, wxString::FromUTF8(e.what()));
        return nullptr;
    }
}

} // namespace iex::ve
