#include <vnmod_uf/UFPages.h>

#include <vnbase/environment/UiHooks.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>
#include <wx/statline.h>
#include <wx/utils.h>

namespace uf
{

namespace
{
constexpr int kAnalysisChangedId = 11250;

// A picture of the graphics archive, or the toolkit's stock picture when the archive has none.
wxBitmap Icon(const wxString& path, const wxArtID& stock)
{
    // PNG by the name's ending, every other picture of the archive (the calculator, the library
    // buttons) as XPM.
    wxBitmap bitmap = ImageLoader::LoadPageBitmap(path);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
    return bitmap;
}

DetailData* ProjectDetail(UFProject* project, const char* key)
{
    DetailData* detail = project->FindDetail(key, -1, -1, -1, -1);
    if (!detail)
        throw std::runtime_error(std::string("Ultrafiltration: the detail ") + key + " is missing");
    return detail;
}

DetailData* Liquid(UFProject* project, const char* key, int liquid)
{
    DetailData* detail = project->FindLiquidDetail(key, liquid);
    if (!detail)
        throw std::runtime_error(std::string("Ultrafiltration: the detail ") + key + " of liquid " +
                                 std::to_string(liquid) + " is missing");
    return detail;
}

double Number(const DetailData* d)
{
    return d->IsLong() ? static_cast<double>(d->GetLongValue()) : d->GetDoubleValue();
}

// Moves a named additional ion of a pasted water into sodium or chloride (as equivalents; the
// target's entered value grows in its own input unit) and clears the slot. A slot that still
// carries only its own placeholder name and no amount holds no ion. True when something moved.
bool ConvertAdditionalIon(UFProject* project, int liquid, const std::string& from, const std::string& to,
                          wxString& names)
{
    DetailData* name = project->FindLiquidDetail(wxString::FromUTF8(from + ".name"), liquid);
    DetailData* amount = project->FindLiquidDetail(wxString::FromUTF8(from + ".meql"), liquid);
    DetailData* entered = project->FindLiquidDetail(wxString::FromUTF8(from + ".orig"), liquid);
    DetailData* target = project->FindLiquidDetail(wxString::FromUTF8(to + ".meql"), liquid);
    DetailData* targetEntered = project->FindLiquidDetail(wxString::FromUTF8(to + ".orig"), liquid);
    DetailData* targetUnit = project->FindLiquidDetail(wxString::FromUTF8(to + ".unit"), liquid);
    if (!name || !amount || !target || !targetEntered)
        return false;
    const wxString ion = name->GetStringValue();
    const std::string slot = from.substr(from.rfind('/') + 1);
    if (ion.empty() || (ion == wxString::FromUTF8(slot) && amount->GetDoubleValue() == 0.0))
        return false;
    if (!names.empty())
        names += ", ";
    names += ion;
    const double meql = amount->GetDoubleValue();
    const std::string unit = targetUnit ? targetUnit->GetStringValue().utf8_string() : std::string("meq/l");
    const std::string key = to.substr(to.rfind('/') + 1);
    targetEntered->SetValue(targetEntered->GetDoubleValue() + IonTable::Instance().ConvertFromMeql(meql, key, unit));
    target->SetValue(target->GetDoubleValue() + meql);
    name->SetValue(wxString());
    amount->SetValue(0.0);
    if (entered)
        entered->SetValue(0.0);
    return true;
}

void PostAnalysisMessages(wxWindow* from, UFProject* project)
{
    VisualizeMessageEvent message(vtVISUALIZE_MESSAGE, 0, wxString::FromUTF8(project->GetModuleType()),
                                  project->GetUnitSystemDisplay(), project->GetActiveMessagesFromGroup(UFMG_ANALYSIS));
    if (wxWindow* parent = from->GetParent())
        wxQueueEvent(parent, message.Clone());
}

} // namespace

// --- Feed panel ------------------------------------------------------------------------------

UFWaterAnalysisFeedPanel::UFWaterAnalysisFeedPanel(UFProject* project, int liquid, wxWindow* parent,
                                                   const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : m_project(project), m_liquid(liquid)
{
    Create(parent, id, pos, size, style, wxPanelNameStr);
    SetScrollRate(1, 1);
    CreateControls(help);

    m_bindings.push_back(std::make_unique<TransferDetailT<double>>(
        TransferDetailBase::Input | TransferDetailBase::ReportChange, &m_flowRateValue, m_flowRate,
        Liquid(project, "liquid/flow.rate", liquid)));
    m_flowRate->SetValidator(DoubleValidator(&m_flowRateValue, Fixed, 2, 1 | 4 | 16 | 32, 0.0, 1000000.0, 0.0));
    m_bindings.push_back(std::make_unique<TransferDetailT<wxString>>(
        TransferDetailBase::Input | TransferDetailBase::ReportChange, &m_waterSourceValue, m_waterSource,
        Liquid(project, "liquid/water.source", liquid)));
    m_waterSource->SetValidator(TextEnterValidator(&m_waterSourceValue));
    m_bindings.push_back(std::make_unique<TransferDetailT<wxDateTime>>(
        TransferDetailBase::Input, &m_samplingDateValue, m_samplingDate,
        Liquid(project, "liquid/sampling.date", liquid)));
    m_bindings.push_back(std::make_unique<TransferDetailT<wxString>>(
        TransferDetailBase::Input, &m_placeValue, m_place, Liquid(project, "liquid/place", liquid)));
    m_place->SetValidator(TextEnterValidator(&m_placeValue));

    m_waterTypeValue = Liquid(project, "liquid/water.type", liquid)->GetStringValue();
    FillWaterTypeChoice(m_waterTypeValue);
    m_countryValue = Liquid(project, "liquid/country", liquid)->GetStringValue();
    FillCountryChoice(true, m_countryValue);

    m_flowRate->Bind(wxEVT_TEXT_ENTER, &UFWaterAnalysisFeedPanel::OnTextEnter, this);
    if (wxStatusBar* bar = GetTopLevelStatusBar())
        if (auto* validator = dynamic_cast<Validator*>(m_flowRate->GetValidator()))
            validator->SetStatusBar(bar);
    LoadBindings(false);
    FitInside();
}

void UFWaterAnalysisFeedPanel::CreateControls(const VTHelpFileProvider& help)
{
    const wxColour input(255, 248, 208);
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    main->Add(top, 0, wxEXPAND | wxALL, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* addRemove = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxBitmapButton(this, ID_ADD_FEED, Icon("/icons/i16/list-add.xpm", wxART_PLUS));
    m_addButton->SetBitmapDisabled(Icon("/icons/i16/list-add-dis.png", wxART_PLUS).ConvertToDisabled());
    m_addButton->SetToolTip(_("Add feed"));
    m_removeButton = new wxBitmapButton(this, ID_REMOVE_FEED, Icon("/icons/i16/delete.xpm", wxART_DELETE));
    m_removeButton->SetBitmapDisabled(Icon("/icons/i16/delete-dis.png", wxART_DELETE).ConvertToDisabled());
    m_removeButton->SetToolTip(_("Remove feed"));
    addRemove->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL);
    const auto bold = [this](const char* text) {
        auto* label = new VtStaticText(this, wxID_STATIC, text);
        label->SetFontWeight(wxFONTWEIGHT_BOLD);
        m_labels.push_back(label);
        return label;
    };
    addRemove->Add(bold("Add feed"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    addRemove->AddSpacer(20);
    addRemove->Add(m_removeButton, 0, wxALIGN_CENTER_VERTICAL);
    addRemove->Add(bold("Remove feed"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    left->Add(addRemove, 0, wxBOTTOM, 5);

    auto* flowRow = new wxBoxSizer(wxHORIZONTAL);
    auto* paste = new wxBitmapButton(this, 6028, Icon("/icons/i16/wa-paste.png", wxART_PASTE));
    paste->SetToolTip(_("Paste water analysis"));
    flowRow->Add(paste, 0, wxALIGN_CENTER_VERTICAL);
    flowRow->AddStretchSpacer();
    m_labels.push_back(new VtStaticText(this, wxID_STATIC, "Source flow rate"));
    flowRow->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    const int width = GetTextExtent("0.12345678").GetWidth() + 12;
    m_flowRate = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                wxTE_RIGHT | wxTE_PROCESS_ENTER);
    m_flowRate->SetBackgroundColour(input);
    flowRow->Add(m_flowRate, 0, wxALIGN_CENTER_VERTICAL);
    m_flowUnit = new VtUnitLabel(this, "m3/h", true, true, wxEmptyString, wxID_STATIC);
    flowRow->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    flowRow->AddStretchSpacer();
    auto* copy = new wxBitmapButton(this, 6027, Icon("/icons/i16/wa-copy.png", wxART_COPY));
    copy->SetToolTip(_("Copy water analysis"));
    flowRow->Add(copy, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    left->Add(flowRow, 0, wxEXPAND);
    top->Add(left, 0, wxRIGHT, 15);

    auto* middle = new wxFlexGridSizer(2, 3, 5);
    const auto label = [&](const char* text) {
        auto* l = new VtStaticText(this, wxID_STATIC, text, ":");
        m_labels.push_back(l);
        middle->Add(l, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        return l;
    };
    label("Water source");
    m_waterSource = new wxTextCtrl(this, 6029, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_waterSource->SetBackgroundColour(input);
    middle->Add(m_waterSource, 0, wxEXPAND);
    label("Water type");
    m_waterType = new wxChoice(this, 6030, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(input);
    middle->Add(m_waterType, 0, wxEXPAND);
    label("Country");
    m_country = new wxAutoComboBox(this, 6031, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                   wxCB_DROPDOWN | wxCB_SORT);
    m_country->SetBackgroundColour(input);
    middle->Add(m_country, 0, wxEXPAND);
    label("Place");
    m_place = new wxTextCtrl(this, 6039, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_place->SetBackgroundColour(input);
    middle->Add(m_place, 0, wxEXPAND);
    label("Date of sampling");
    m_samplingDate = new wxDatePickerCtrl(this, 6032, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                          wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator, "datectrl");
    middle->Add(m_samplingDate);
    // The page sits beside the project tree: one column of general data keeps it within the
    // window's width.
    m_labels.push_back(new VtStaticText(this, wxID_STATIC, "Water library"));
    middle->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    auto* library = new wxBoxSizer(wxHORIZONTAL);
    auto* select = new wxBitmapButton(this, 6037, Icon("/icons/i16/folder.png", wxART_FOLDER_OPEN));
    select->SetToolTip(_("Select water analysis from water library"));
    auto* store = new wxBitmapButton(this, 6038, Icon("/icons/i16/floppy.xpm", wxART_FILE_SAVE));
    store->SetToolTip(_("Store current analysis to water library"));
    library->Add(select);
    library->Add(store, 0, wxLEFT, 3);
    const bool hasComment = !Liquid(m_project, "liquid/comments", m_liquid)->GetStringValue().empty();
    m_commentButton = new wxBitmapButton(this, 6035, Icon(hasComment ? "/icons/i16/gtk-edit-mark.png"
                                                                     : "/icons/i16/gtk-edit.png",
                                                          hasComment ? wxART_TIP : wxART_NEW),
                                         wxDefaultPosition, wxSize(32, -1));
    m_commentButton->SetToolTip(_("Edit comments"));
    library->AddSpacer(20);
    library->Add(m_commentButton);
    middle->Add(library);
    top->Add(middle, 0);

    main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    const int options = m_liquid == 1 ? 22 : 30;
    m_analysis = new WaterAnalysisPanel(m_project, m_liquid, options, this, help, 6036, wxDefaultPosition,
                                        wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    SetSizer(main);

    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnAddRemoveFeed, this, ID_ADD_FEED);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnAddRemoveFeed, this, ID_REMOVE_FEED);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnCopyAnalysis, this, 6027);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnPasteAnalysis, this, 6028);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnEditComments, this, 6035);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnWaterLibrarySelect, this, 6037);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnWaterLibraryStore, this, 6038);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnAnalysisChanged, this, kAnalysisChangedId);
    m_waterSource->Bind(wxEVT_TEXT_ENTER, &UFWaterAnalysisFeedPanel::OnTextEnter, this);
    m_place->Bind(wxEVT_TEXT_ENTER, &UFWaterAnalysisFeedPanel::OnTextEnter, this);
    m_waterType->Bind(wxEVT_CHOICE, &UFWaterAnalysisFeedPanel::OnWaterTypeSelected, this);
    m_country->Bind(wxEVT_COMBOBOX, &UFWaterAnalysisFeedPanel::OnCountrySelected, this);
    m_samplingDate->Bind(wxEVT_DATE_CHANGED, &UFWaterAnalysisFeedPanel::OnSamplingDateChanged, this);
}

void UFWaterAnalysisFeedPanel::FillWaterTypeChoice(wxString& type)
{
    m_waterType->Clear();
    m_waterTypeKeys.clear();
    m_waterTypeDescriptions.clear();
    try
    {
        for (const auto& row : MasterDatabase::GetWaterTypes(m_project->GetModuleType()))
        {
            m_waterTypeKeys.push_back(wxString::FromUTF8(row.watertype));
            m_waterTypeDescriptions.push_back(wxString::FromUTF8(row.description));
            m_waterType->Append(wxGetTranslation(m_waterTypeDescriptions.back()));
        }
    }
    catch (const std::exception& e)
    {
        m_waterType->Clear();
        m_waterTypeKeys.clear();
        m_waterTypeDescriptions.clear();
        wxLogError("%s", wxString::FromUTF8(e.what()));
        ui::MessageBox(_("Database access failed: ") + wxString::FromUTF8(e.what()), _("Database exception"),
                       wxOK | wxICON_ERROR, this);
        return;
    }
    if (m_waterTypeKeys.empty())
        return;
    int selected = 0;
    for (std::size_t i = 0; i < m_waterTypeKeys.size(); ++i)
        if (!type.empty() && m_waterTypeKeys[i] == type)
        {
            selected = static_cast<int>(i);
            break;
        }
    m_waterType->SetSelection(selected);
    type = m_waterTypeKeys[static_cast<std::size_t>(selected)];
}

namespace {
// Fills a country box with the catalogue's countries in the current language and selects the
// stored code (the first country when the code is unknown, which then becomes the value).
void FillCountries(wxAutoComboBox* box, std::vector<wxString>& codes, std::vector<wxString>& names, bool reload,
                   wxString& country)
{
    if (reload)
        for (const auto& row : MasterDatabase::GetCountries())
        {
            codes.push_back(wxString::FromUTF8(row.cc2));
            names.push_back(wxString::FromUTF8(row.name));
        }
    box->Clear();
    std::size_t selected = 0;
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        box->Append(wxGetTranslation(names[i]), new wxStringClientData(codes[i]));
        if (codes[i] == country)
            selected = i;
    }
    if (codes.empty())
        return;
    box->SetStringSelection(wxGetTranslation(names[selected]));
    country = codes[selected];
}

// The stored country code a choice of the box stands for; empty when the entry carries none.
wxString ChosenCountry(wxAutoComboBox* box, int index)
{
    if (index < 0)
        return wxString();
    auto* data = dynamic_cast<wxStringClientData*>(box->GetClientObject(static_cast<unsigned>(index)));
    return data ? data->GetData() : wxString();
}
} // namespace

void UFWaterAnalysisFeedPanel::FillCountryChoice(bool reload, wxString& country)
{
    FillCountries(m_country, m_countryCodes, m_countryNames, reload, country);
}

void UFWaterAnalysisFeedPanel::LoadBindings(bool)
{
    const wxString system = m_project->GetUnitSystemDisplay();
    for (auto& binding : m_bindings)
    {
        binding->TransferToWindow(system, 1.0);
        binding->TransferRangeFlags();
    }
    m_samplingDate->SetValue(m_samplingDateValue.IsValid() ? m_samplingDateValue : wxDefaultDateTime);
    TransferDataToWindow();
}

void UFWaterAnalysisFeedPanel::Notify()
{
    events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
}

void UFWaterAnalysisFeedPanel::SetFeedCount(int count)
{
    m_addButton->Enable(count < 3);
    m_removeButton->Enable(count > 1);
    m_addButton->Refresh();
    m_removeButton->Refresh();
}

void UFWaterAnalysisFeedPanel::EnableFlowRate(bool enable)
{
    m_flowRate->Enable(enable);
}

void UFWaterAnalysisFeedPanel::TransferValuesFromWindow()
{
    m_analysis->TransferDetailsFromWindow();
    bool changed = false;
    TransferDataFromWindow();
    const wxString system = m_project->GetUnitSystemDisplay();
    for (auto& binding : m_bindings)
        binding->TransferFromWindow(system, changed, 1.0);
    m_project->SetChanged(changed);
    if (changed)
        Notify();
}

void UFWaterAnalysisFeedPanel::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    LoadBindings(true);
    m_waterTypeValue = Liquid(m_project, "liquid/water.type", m_liquid)->GetStringValue();
    for (std::size_t i = 0; i < m_waterTypeKeys.size(); ++i)
        if (m_waterTypeKeys[i] == m_waterTypeValue)
        {
            m_waterType->SetSelection(static_cast<int>(i));
            break;
        }
    m_countryValue = Liquid(m_project, "liquid/country", m_liquid)->GetStringValue();
    for (std::size_t i = 0; i < m_countryCodes.size(); ++i)
        if (m_countryCodes[i] == m_countryValue)
        {
            m_country->SetStringSelection(wxGetTranslation(m_countryNames[i]));
            break;
        }
}

void UFWaterAnalysisFeedPanel::UpdateUnits(bool show)
{
    Freeze();
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    m_analysis->UpdateUnits(show);
    if (show)
        LoadBindings(true);
    FitInside();
    Layout();
    Thaw();
}

void UFWaterAnalysisFeedPanel::Localize()
{
    m_analysis->Localize();
    for (VtStaticText* label : m_labels)
        label->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    FillWaterTypeChoice(m_waterTypeValue);
    FillCountryChoice(false, m_countryValue);
    // Numbers are shown again in the new language's format; a field left in the old format
    // would be read back wrongly (a decimal comma taken as a group separator).
    TransferDetailsToWindow();
    Layout();
}

void UFWaterAnalysisFeedPanel::UpdateAnalysisMessages()
{
    const long count = std::lround(Number(ProjectDetail(m_project, "arrangement/feed.count")));
    if (count == 1)
        m_addButton->Enable(Liquid(m_project, "liquid/analysis.type", m_liquid)->GetStringValue() == "FULL");
    m_project->SetMessagesAnalysis(count > 1 ? 0 : m_liquid);
    m_project->SetStatus(1);
    PostAnalysisMessages(this, m_project);
}

void UFWaterAnalysisFeedPanel::OnAddRemoveFeed(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnAddRemoveFeed", [&] { TransferValuesFromWindow(); });
    event.SetExtraLong(m_liquid);
    event.Skip();
}

void UFWaterAnalysisFeedPanel::OnCopyAnalysis(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnCopyAnalysis", [&] {
        WaterClipboard::PutLiquid(m_project->GetProjectData()->GetLiquid(m_liquid));
        ui::MessageBox(_("Water analysis copied to Zuvuvuz clipboard."), _("Copy water analysis"),
                       wxOK | wxICON_INFORMATION, this);
    });
}

void UFWaterAnalysisFeedPanel::OnPasteAnalysis(wxCommandEvent& event)
{
    // Nothing to paste: the click goes on as if the button were not there.
    if (!WaterClipboard::LiquidAvailable())
    {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnPasteAnalysis", [&] {
        if (ui::MessageBox(_("Do you really want to replace your water analysis?"), _("Paste water analysis"),
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        LiquidData* liquid = m_project->GetProjectData()->GetLiquid(m_liquid);
        bool balancingSwitched = false, converted = false;
        wxString names;
        if (WaterClipboard::GetLiquid(liquid))
        {
            DetailData* automatic = m_project->FindLiquidDetail("liquid/balance.auto", m_liquid);
            if (automatic && !automatic->GetBoolValue())
            {
                automatic->SetValue(true);
                if (DetailData* ph = m_project->FindLiquidDetail("liquid/balance.ph", m_liquid))
                    ph->SetValue(true);
                balancingSwitched = true;
            }
            const std::pair<const char*, const char*> slots[] = {
                {"liquid/x1", "liquid/na"}, {"liquid/x2", "liquid/na"}, {"liquid/y1", "liquid/cl"}, {"liquid/y2", "liquid/cl"}};
            for (const auto& [from, to] : slots)
                converted = ConvertAdditionalIon(m_project, m_liquid, from, to, names) || converted;
        }
        m_project->SetChanged(true);
        TransferDetailsToWindow();
        wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChangedId);
        changed.SetEventObject(this);
        changed.SetExtraLong(Liquid(m_project, "liquid/analysis.type", m_liquid)->GetStringValue() == "FULL" ? 1 : 0);
        GetEventHandler()->ProcessEvent(changed);
        if (balancingSwitched || converted)
        {
            wxString text;
            if (balancingSwitched)
                text = _("Automatic balancing of the water analysis was turned on.");
            if (balancingSwitched && converted)
                text += "\n\n";
            if (converted)
                text += wxString::Format(
                    _("The ion concentrations for\n\n%s\n\nwere converted to the equivalent NaCl concentrations."), names);
            ui::MessageBox(text, _("Paste water analysis"), wxOK | wxICON_INFORMATION, this);
        }
    });
}

void UFWaterAnalysisFeedPanel::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnTextEnter", [&] {
        TransferValuesFromWindow();
        wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChangedId);
        changed.SetEventObject(this);
        changed.SetExtraLong(m_analysis->IsFullAnalysis() ? 1 : 0);
        GetEventHandler()->ProcessEvent(changed);
        TransferDataToWindow();
    });
    event.Skip();
}

void UFWaterAnalysisFeedPanel::OnWaterTypeSelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnWaterTypeSelected", [&] {
        const int index = event.GetSelection();
        if (index < 0 || static_cast<std::size_t>(index) >= m_waterTypeKeys.size())
            return;
        const wxString key = m_waterTypeKeys[static_cast<std::size_t>(index)];
        if (key == m_waterTypeValue)
            return;
        m_waterTypeValue = key;
        m_project->SetWaterTypeOfLiquid(m_liquid, key);
        m_project->SetChanged(true);
        Notify();
        m_project->SetStatus(1);
    });
}

void UFWaterAnalysisFeedPanel::OnCountrySelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnCountrySelected", [&] {
        const int index = event.GetSelection();
        if (index < 0)
            return;
        auto* data = dynamic_cast<wxStringClientData*>(m_country->GetClientObject(static_cast<unsigned>(index)));
        if (!data || data->GetData() == m_countryValue)
            return;
        m_countryValue = data->GetData();
        Liquid(m_project, "liquid/country", m_liquid)->SetValue(m_countryValue);
        m_project->SetChanged(true);
        Notify();
    });
}

void UFWaterAnalysisFeedPanel::OnSamplingDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnSamplingDateChanged", [&] {
        // The picker reports a day the feed already has as well: nothing changes then.
        if (event.GetDate().IsValid() == m_samplingDateValue.IsValid() &&
            (!event.GetDate().IsValid() || event.GetDate().IsSameDate(m_samplingDateValue)))
            return;
        m_samplingDateValue = event.GetDate();
        TransferValuesFromWindow();
        m_project->SetChanged(true);
        Notify();
    });
}

void UFWaterAnalysisFeedPanel::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnEditComments", [&] {
        DetailData* comments = Liquid(m_project, "liquid/comments", m_liquid);
        CommentEntryDialog dialog(this, wxID_ANY, _("Edit comments"),
                                  m_commentButton->GetScreenPosition(), wxSize(225, 100));
        dialog.SetComment(comments->GetStringValue());
        if (ui::ShowModal(dialog) == wxID_CANCEL)
            return;
        if (dialog.GetComment() != comments->GetStringValue())
        {
            comments->SetValue(dialog.GetComment());
            m_project->SetChanged(true);
            events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
        }
        const bool has = !dialog.GetComment().empty();
        m_commentButton->SetBitmap(Icon(has ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png",
                                        has ? wxART_TIP : wxART_NEW));
    });
}

void UFWaterAnalysisFeedPanel::OnWaterLibrarySelect(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnWaterLibrarySelect", [&] {
        WaterLibDialog dialog(m_project->GetLogger(), this);
        if (!dialog.SelectLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid)))
            return;
        m_project->SetChanged(true);
        TransferDetailsToWindow();
        wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChangedId);
        changed.SetEventObject(this);
        GetEventHandler()->ProcessEvent(changed);
    });
}

void UFWaterAnalysisFeedPanel::OnWaterLibraryStore(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnWaterLibraryStore", [&] {
        TransferValuesFromWindow();
        WaterLibDialog::SaveLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid));
    });
}

void UFWaterAnalysisFeedPanel::OnAnalysisChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnAnalysisChanged", [&] { UpdateAnalysisMessages(); });
    event.Skip();
}

// --- Blend panel -----------------------------------------------------------------------------

UFWaterAnalysisBlendPanel::UFWaterAnalysisBlendPanel(UFProject* project, wxWindow* parent,
                                                     const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : m_project(project)
{
    Create(parent, id, pos, size, style, wxPanelNameStr);
    SetScrollRate(1, 1);
    const wxColour input(255, 248, 208);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The blend table, below it the blend's general data.
    auto* top = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxALL, 5);

    // The panel's own texts stay as they are in every language (the analysis panel below
    // translates its own).
    const auto text = [this](const char* label, const wxString& suffix = wxEmptyString) {
        m_labels.push_back(new wxStaticText(this, wxID_STATIC, wxString(label) + suffix));
        return m_labels.back();
    };
    // The blend table: a column per feed and one for the blend; the flows in one row, the
    // fractions in the next, the blend's read-only. The last column holds the buttons above the
    // units.
    auto* flows = new wxFlexGridSizer(0, 6, 5, 5);
    // Bold headers, as wide as their bold text.
    const auto bold = [](wxStaticText* label) {
        label->SetFont(label->GetFont().Bold());
        label->SetMinSize(label->GetTextExtent(label->GetLabel()) + wxSize(4, 0));
    };
    auto* feedNo = text("Feed No.");
    bold(feedNo);
    flows->Add(feedNo, 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        auto* header = new wxStaticText(this, wxID_STATIC, wxString::Format("%d", feed));
        m_headers.push_back(header);
        flows->Add(header, 0, wxALIGN_CENTER);
    }
    auto* blendHeader = text("Blend");
    bold(blendHeader);
    flows->Add(blendHeader, 0, wxALIGN_CENTER);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* recalc = new wxBitmapButton(this, 6060, Icon("/icons/i16/calculator.xpm", wxART_REDO));
    recalc->SetToolTip("Recalculate Blend");
    buttons->Add(recalc, 0, wxRIGHT, 3);
    m_copyButton = new wxBitmapButton(this, 6051, Icon("/icons/i16/wa-copy.png", wxART_COPY));
    m_copyButton->SetToolTip("Copy water analysis");
    buttons->Add(m_copyButton);
    flows->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);

    const wxSize fieldSize(GetTextExtent("0.12345678").GetWidth() + FromDIP(12), -1);
    const auto readOnly = [&](wxWindowID id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, fieldSize,
                              wxTE_RIGHT | wxTE_READONLY | wxTE_RICH2 | wxBORDER_STATIC);
    };
    m_flowLabel = text("Flow rate");
    flows->Add(m_flowLabel, 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        auto* flow = new wxTextCtrl(this, 6040 + feed, wxEmptyString, wxDefaultPosition, fieldSize,
                                    wxTE_RIGHT | wxTE_PROCESS_ENTER);
        flow->SetBackgroundColour(input);
        m_feedFlows.push_back(flow);
        flows->Add(flow);
    }
    m_blendFlow = readOnly(6048);
    flows->Add(m_blendFlow);
    m_flowUnit = new VtUnitLabel(this, "m3/h", true, true, wxEmptyString, wxID_STATIC);
    flows->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL);

    flows->Add(text("Fraction"), 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        m_fractions.push_back(readOnly(6044 + feed));
        flows->Add(m_fractions.back());
    }
    m_blendFraction = readOnly(6049);
    flows->Add(m_blendFraction);
    flows->Add(new wxStaticText(this, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(flows, 0, wxBOTTOM, 8);

    auto* general = new wxFlexGridSizer(2, 3, 5);
    general->Add(text("Water source", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_waterSource = new wxTextCtrl(this, 6052, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_waterSource->SetBackgroundColour(input);
    general->Add(m_waterSource);
    general->Add(text("Water type", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_waterType = new wxChoice(this, 6053, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(input);
    general->Add(m_waterType);
    general->Add(text("Country", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_country = new wxAutoComboBox(this, 6054, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                   wxCB_DROPDOWN | wxCB_SORT);
    m_country->SetBackgroundColour(input);
    general->Add(m_country, 0, wxEXPAND);
    general->Add(text("Date of sampling", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    m_samplingDate = new wxDatePickerCtrl(this, 6055, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                          wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator, "datectrl");
    dateRow->Add(m_samplingDate, 0, wxALIGN_CENTER_VERTICAL);
    const bool hasComment = !Liquid(project, "liquid/comments", 0)->GetStringValue().empty();
    m_commentButton = new wxBitmapButton(this, 6058, Icon(hasComment ? "/icons/i16/gtk-edit-mark.png"
                                                                     : "/icons/i16/gtk-edit.png",
                                                          hasComment ? wxART_TIP : wxART_NEW),
                                         wxDefaultPosition, wxSize(32, -1));
    m_commentButton->SetToolTip("Edit comments");
    dateRow->AddSpacer(20);
    dateRow->Add(m_commentButton, 0, wxALIGN_CENTER_VERTICAL);
    // The blend is calculated, never taken from or stored in the water library: the library box
    // is part of the panel but stays hidden, and its buttons do nothing.
    m_libraryBox = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    m_libraryBox->SetBackgroundColour(wxColour(254, 244, 231));
    auto* libraryRow = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap libraryImage = Icon("/icons/i24/h2oanalysis.png", wxART_HARDDISK);
    auto* libraryIcon = new wxStaticBitmap(m_libraryBox, wxID_ANY, libraryImage, wxDefaultPosition, wxSize(20, 20));
    libraryIcon->SetToolTip("Water library");
    auto* select = new wxBitmapButton(m_libraryBox, 6056, Icon("/icons/i16/search.xpm", wxART_FIND));
    select->SetToolTip("Select water analysis from water library");
    auto* store = new wxBitmapButton(m_libraryBox, 6057, Icon("/icons/i16/floppy.xpm", wxART_FILE_SAVE));
    store->SetToolTip("Store current analysis to water library");
    libraryRow->Add(libraryIcon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    libraryRow->Add(select, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    libraryRow->Add(store, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_libraryBox->SetSizer(libraryRow);
    m_libraryBox->Hide();
    dateRow->AddSpacer(5);
    dateRow->Add(m_libraryBox, 0, wxALIGN_CENTER_VERTICAL);
    general->Add(dateRow);
    top->Add(general);

    main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The blend is calculated from the feeds: no choice of analysis type on it.
    m_analysis = new WaterAnalysisPanel(project, 0, 30, this, help, 6059, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    SetSizer(main);

    for (int feed = 1; feed <= 3; ++feed)
    {
        const std::size_t i = static_cast<std::size_t>(feed);
        m_bindings.push_back(std::make_unique<TransferDetailT<double>>(
            TransferDetailBase::Input | TransferDetailBase::ReportChange, &m_flowValues[i], m_feedFlows[i - 1],
            Liquid(project, "liquid/flow.rate", feed)));
        m_feedFlows[i - 1]->SetValidator(
            DoubleValidator(&m_flowValues[i], Significant, 6, 1 | 4 | 16, 0.0, 1000000.0, 0.0));
        m_feedFlows[i - 1]->Bind(wxEVT_TEXT_ENTER, &UFWaterAnalysisBlendPanel::OnFlowRateEnter, this);
    }
    m_bindings.push_back(std::make_unique<TransferDetailT<double>>(0, &m_flowValues[0], m_blendFlow,
                                                                   Liquid(project, "liquid/flow.rate", 0)));
    m_blendFlow->SetValidator(DoubleValidator(&m_flowValues[0], Fixed, 2, 1 | 16, 0.0, 999999.0, 0.0));
    for (int feed = 1; feed <= 3; ++feed)
    {
        const std::size_t i = static_cast<std::size_t>(feed);
        m_bindings.push_back(std::make_unique<TransferDetailT<double>>(
            TransferDetailBase::Input | TransferDetailBase::ReportChange, &m_fractionValues[i], m_fractions[i - 1],
            Liquid(project, "liquid/flow.fraction", feed)));
        m_fractions[i - 1]->SetValidator(DoubleValidator(&m_fractionValues[i], Fixed, 2, 1 | 16, 0.0, 999999.0, 0.0));
    }
    m_bindings.push_back(std::make_unique<TransferDetailT<double>>(0, &m_fractionValues[0], m_blendFraction,
                                                                   Liquid(project, "liquid/flow.fraction", 0)));
    m_blendFraction->SetValidator(DoubleValidator(&m_fractionValues[0], Fixed, 2, 1 | 16, 0.0, 999999.0, 0.0));
    m_bindings.push_back(std::make_unique<TransferDetailT<wxString>>(
        TransferDetailBase::Input | TransferDetailBase::ReportChange, &m_waterSourceValue, m_waterSource,
        Liquid(project, "liquid/water.source", 0)));
    m_waterSource->SetValidator(TextEnterValidator(&m_waterSourceValue));
    m_countryValue = Liquid(project, "liquid/country", 0)->GetStringValue();
    FillCountries(m_country, m_countryCodes, m_countryNames, true, m_countryValue);

    m_waterTypeValue = Liquid(project, "liquid/water.type", 0)->GetStringValue();
    try
    {
        for (const auto& row : MasterDatabase::GetWaterTypes(project->GetModuleType()))
        {
            m_waterTypeKeys.push_back(wxString::FromUTF8(row.watertype));
            m_waterType->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        }
    }
    catch (const std::exception& e)
    {
        // The choice stays empty; the panel is still usable.
        m_waterTypeKeys.clear();
        m_waterType->Clear();
        ui::MessageBox(wxString("Database access failed: ") + wxString::FromUTF8(e.what()), "Database exception",
                       wxOK | wxICON_ERROR, this);
    }
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnRecalculateBlend, this, 6060);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnCopyAnalysis, this, 6051);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnAnalysisChanged, this, kAnalysisChangedId);
    m_waterType->Bind(wxEVT_CHOICE, &UFWaterAnalysisBlendPanel::OnWaterTypeSelected, this);
    m_country->Bind(wxEVT_COMBOBOX, &UFWaterAnalysisBlendPanel::OnCountrySelected, this);
    m_samplingDate->Bind(wxEVT_DATE_CHANGED, &UFWaterAnalysisBlendPanel::OnSamplingDateChanged, this);
    m_commentButton->Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnEditComments, this);
    m_waterSource->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnWaterSourceEnter", [&] {
            m_project->CalculateFeed();
            RefreshAnalysis(true);
        });
    });
    LoadBindings();
    FitInside();
}

void UFWaterAnalysisBlendPanel::LoadBindings()
{
    const wxString system = m_project->GetUnitSystemDisplay();
    for (auto& binding : m_bindings)
    {
        binding->TransferToWindow(system, 1.0);
        binding->TransferRangeFlags();
    }
    TransferDataToWindow();
    m_waterTypeValue = Liquid(m_project, "liquid/water.type", 0)->GetStringValue();
    // The entry of the blend's water type; one the list lacks (or none) takes the first entry.
    int selected = m_waterTypeKeys.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_waterTypeKeys.size(); ++i)
        if (m_waterTypeKeys[i] == m_waterTypeValue)
        {
            selected = static_cast<int>(i);
            break;
        }
    if (selected >= 0)
    {
        m_waterType->SetSelection(selected);
        m_waterTypeValue = m_waterTypeKeys[static_cast<std::size_t>(selected)];
    }
    m_countryValue = Liquid(m_project, "liquid/country", 0)->GetStringValue();
    for (std::size_t i = 0; i < m_countryCodes.size(); ++i)
        if (m_countryCodes[i] == m_countryValue)
        {
            m_country->SetStringSelection(wxGetTranslation(m_countryNames[i]));
            break;
        }
    // The blend's details are rebuilt whenever the feeds are mixed again, so the date is read
    // from the project each time rather than kept in a binding to one detail.
    m_samplingDateValue = Liquid(m_project, "liquid/sampling.date", 0)->GetDateValue();
    if (m_samplingDateValue.IsValid())
        m_samplingDate->SetValue(m_samplingDateValue);
}

void UFWaterAnalysisBlendPanel::SetFeedCount(int count)
{
    for (int feed = 2; feed <= 3; ++feed)
    {
        const bool on = count >= feed;
        const std::size_t i = static_cast<std::size_t>(feed - 1);
        m_headers[i]->Enable(on);
        m_feedFlows[i]->Enable(on);
        m_fractions[i]->Enable(on);
        // A feed the project does not have shows no numbers.
        if (!on)
        {
            m_feedFlows[i]->ChangeValue(wxString());
            m_fractions[i]->ChangeValue(wxString());
        }
    }
}

void UFWaterAnalysisBlendPanel::RecalculateBlend(bool normalize)
{
    m_project->CalculateFeed();
    RefreshAnalysis(normalize);
}

void UFWaterAnalysisBlendPanel::RefreshAnalysis(bool normalize)
{
    if (normalize)
        m_analysis->NormalizeLiquid();
    m_analysis->EnableDefaultUnitButton(false);
    TransferDetailsToWindow();
}

void UFWaterAnalysisBlendPanel::TransferValuesFromWindow()
{
    bool changed = false;
    TransferDataFromWindow();
    const wxString system = m_project->GetUnitSystemDisplay();
    for (auto& binding : m_bindings)
        binding->TransferFromWindow(system, changed, 1.0);
    m_project->SetChanged(changed);
    events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    if (changed)
    {
        m_project->SetStatus(1);
        events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    }
}

void UFWaterAnalysisBlendPanel::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    LoadBindings();
    const long feeds = std::lround(Number(ProjectDetail(m_project, "arrangement/feed.count")));
    SetFeedCount(static_cast<int>(feeds));
    Layout();
}

void UFWaterAnalysisBlendPanel::UpdateUnits(bool show)
{
    Freeze();
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    m_analysis->UpdateUnits(show);
    if (show)
        LoadBindings();
    FitInside();
    Layout();
    Thaw();
}

void UFWaterAnalysisBlendPanel::Localize()
{
    m_analysis->Localize();
    m_flowLabel->SetLabel("Maximal flow rate");
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    FillCountries(m_country, m_countryCodes, m_countryNames, false, m_countryValue);
    TransferDetailsToWindow();
    Layout();
}

void UFWaterAnalysisBlendPanel::OnCountrySelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnCountrySelected", [&] {
        const wxString code = ChosenCountry(m_country, event.GetSelection());
        if (code.empty() || code == m_countryValue)
            return;
        m_countryValue = code;
        Liquid(m_project, "liquid/country", 0)->SetValue(m_countryValue);
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
    });
}

void UFWaterAnalysisBlendPanel::OnSamplingDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnSamplingDateChanged", [&] {
        m_samplingDateValue = event.GetDate();
        Liquid(m_project, "liquid/sampling.date", 0)->SetValue(m_samplingDateValue);
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
    });
}

void UFWaterAnalysisBlendPanel::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnEditComments", [&] {
        DetailData* comments = Liquid(m_project, "liquid/comments", 0);
        CommentEntryDialog dialog(this, wxID_ANY, _("Edit comments"), m_commentButton->GetScreenPosition(),
                                  wxSize(225, 100));
        dialog.SetComment(comments->GetStringValue());
        if (ui::ShowModal(dialog) == wxID_CANCEL)
            return;
        if (dialog.GetComment() != comments->GetStringValue())
        {
            comments->SetValue(dialog.GetComment());
            m_project->SetChanged(true);
            events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
        }
        const bool has = !dialog.GetComment().empty();
        m_commentButton->SetBitmap(Icon(has ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png",
                                        has ? wxART_TIP : wxART_NEW));
    });
}

void UFWaterAnalysisBlendPanel::OnFlowRateEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnFlowRateEnter", [&] {
        TransferValuesFromWindow();
        m_project->CalculateFeed();
        RefreshAnalysis(true);
    });
}

void UFWaterAnalysisBlendPanel::OnRecalculateBlend(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnRecalculateBlend", [&] {
        ProjectDetail(m_project, "arrangement/calculate.blend")->SetValue(true);
        TransferValuesFromWindow();
        m_project->CalculateFeed();
        RefreshAnalysis(true);
    });
}

void UFWaterAnalysisBlendPanel::OnCopyAnalysis(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnCopyAnalysis", [&] {
        WaterClipboard::PutLiquid(m_project->GetProjectData()->GetLiquid(0));
        ui::MessageBox("Water analysis copied to Zuvuvuz clipboard.", "Copy water analysis", wxOK | wxICON_INFORMATION,
                       this);
    });
}

void UFWaterAnalysisBlendPanel::OnWaterTypeSelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnWaterTypeSelected", [&] {
        const int index = event.GetSelection();
        if (index < 0 || static_cast<std::size_t>(index) >= m_waterTypeKeys.size())
            return;
        const wxString key = m_waterTypeKeys[static_cast<std::size_t>(index)];
        if (key == m_waterTypeValue)
            return;
        m_waterTypeValue = key;
        m_project->SetWaterTypeOfLiquid(0, key);
        m_project->SetChanged(true);
        events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
        m_project->SetStatus(1);
    });
}

void UFWaterAnalysisBlendPanel::OnAnalysisChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnAnalysisChanged", [&] {
        m_project->SetMessagesAnalysis(0);
        m_project->SetStatus(1);
        PostAnalysisMessages(this, m_project);
    });
}

// --- Water analysis page -------------------------------------------------------------------

UFAnalysisPanel::UFAnalysisPanel(UFProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                                 const wxString&, const wxPoint& pos, const wxSize& size, long style)
    : m_project(project), m_helpProvider(help)
{
    if (project && project->GetStatus() <= 0)
        project->SetStatus(1);
    Create(parent, id, pos, size, style);
    try
    {
        if (!project)
            throw std::runtime_error("The page was given no ultrafiltration project");
        CreateControls();
        GetSizer()->SetSizeHints(this);
        if (GetParent())
            GetParent()->Layout();
        Bind(wxEVT_BUTTON, &UFAnalysisPanel::OnAddFeed, this, ID_ADD_FEED);
        Bind(wxEVT_BUTTON, &UFAnalysisPanel::OnRemoveFeed, this, ID_REMOVE_FEED);
        Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &UFAnalysisPanel::OnPageChanged, this, ID_ANALYSIS_NOTEBOOK);
        InitFeeds();
    }
    catch (const std::exception& e)
    {
        wxLogError("%s", wxString::FromUTF8(e.what()));
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Error"), wxOK | wxICON_ERROR, nullptr);
    }
}

long UFAnalysisPanel::StoredFeedCount() const
{
    const long count = std::lround(Number(ProjectDetail(m_project, "arrangement/feed.count")));
    return std::clamp(count, 1L, 3L);
}

void UFAnalysisPanel::StoreFeedCount()
{
    DetailData* detail = ProjectDetail(m_project, "arrangement/feed.count");
    if (detail->IsLong())
        detail->SetValue(static_cast<long>(m_feedCount));
    else
        detail->SetValue(static_cast<double>(m_feedCount));
}

void UFAnalysisPanel::CreateControls()
{
    m_feedCount = static_cast<int>(StoredFeedCount());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, ID_ANALYSIS_NOTEBOOK);
    for (int n = 1; n <= m_feedCount; ++n)
    {
        auto* feed = new UFWaterAnalysisFeedPanel(m_project, n, m_notebook, m_helpProvider, 6026 + n);
        m_feedPanels.push_back(feed);
        feed->SetExtraStyle(0);
        feed->SetFeedCount(m_feedCount);
        m_notebook->AddPage(feed, wxString::Format(_("Feed %d"), n), false);
    }
    if (m_feedCount > 1)
    {
        CreateBlendPage();
        m_notebook->AddPage(m_blendPanel, _("Blend"), false);
    }
    sizer->Add(m_notebook, 1, wxEXPAND | wxLEFT, 3);
    Layout();
}

void UFAnalysisPanel::CreateBlendPage()
{
    m_blendPanel = new UFWaterAnalysisBlendPanel(m_project, m_notebook, m_helpProvider, ID_BLEND_PANEL);
    m_blendPanel->SetExtraStyle(0);
    m_blendPanel->SetFeedCount(m_feedCount);
    m_blendPanel->RecalculateBlend(true);
}

void UFAnalysisPanel::InitFeeds()
{
    const long count = StoredFeedCount();
    m_blendUpToDate = count > 1;
    if (count == 1)
        m_feedPanels.front()->EnableFlowRate(true);
    else
    {
        m_feedPanels.front()->GetAnalysisPanel()->DisableShortAnalysis(true);
        for (auto* feed : m_feedPanels)
            feed->EnableFlowRate(false);
    }
    UpdateUnits(true);
    const bool needsInit = m_project->NeedsInitialization();
    for (auto* feed : m_feedPanels)
    {
        const double tds = Number(Liquid(m_project, "liquid/tds", feed->GetLiquid()));
        feed->GetAnalysisPanel()->EnableDefaultUnitButton(needsInit || tds <= 0.0);
        feed->TransferDetailsToWindow();
    }
    if (m_blendPanel)
        m_blendPanel->TransferDetailsToWindow();
}

void UFAnalysisPanel::AddFeed()
{
    if (m_feedCount == 1)
    {
        CreateBlendPage();
        m_notebook->AddPage(m_blendPanel, _("Blend"), false);
        m_feedPanels.front()->GetAnalysisPanel()->DisableShortAnalysis(true);
    }
    if (m_feedCount >= 3)
        return;
    ++m_feedCount;
    StoreFeedCount();
    auto* feed = new UFWaterAnalysisFeedPanel(m_project, m_feedCount, m_notebook, m_helpProvider, 6026 + m_feedCount);
    m_feedPanels.push_back(feed);
    m_notebook->InsertPage(static_cast<std::size_t>(m_feedCount - 1), feed, wxString::Format(_("Feed %d"), m_feedCount),
                           true);
    for (auto* panel : m_feedPanels)
    {
        panel->SetFeedCount(m_feedCount);
        panel->EnableFlowRate(false);
    }
    feed->TransferDetailsToWindow();
    m_blendPanel->SetFeedCount(m_feedCount);
    m_blendPanel->TransferDetailsToWindow();
    m_notebook->SetSelection(static_cast<std::size_t>(m_feedCount - 1));
}

void UFAnalysisPanel::RemoveFeed(int feed)
{
    if (m_feedCount <= 1)
        return;
    // Tabs deleted here change the selection; the panels that then lose it must not write
    // their shown values over the moved feeds.
    m_restructuring = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_restructuring};
    if (m_feedCount == 2)
    {
        // The blend tab goes first: taking it out moves the focus, and what its analysis does on
        // losing the focus must still see the feeds as they were.
        if (m_notebook->GetPageCount() > 2)
        {
            m_notebook->RemovePage(2);
            if (m_blendPanel)
                m_blendPanel->Hide();
        }
        m_blendPanel = nullptr;
    }
    m_project->ShiftLiquids(feed);
    m_notebook->DeletePage(static_cast<std::size_t>(m_feedCount - 1));
    m_feedPanels.pop_back();
    m_project->ResetFeed(static_cast<unsigned>(m_feedCount));
    --m_feedCount;
    StoreFeedCount();
    if (m_feedCount == 1)
    {
        // The one feed left is the design water, all of it: the blend of the removed feeds (its
        // flow and the feed's share of it) no longer applies.
        Liquid(m_project, "liquid/flow.fraction", 1)->SetValue(100.0);
        m_project->CopyFeed1ToBlend();
        m_feedPanels.front()->GetAnalysisPanel()->DisableShortAnalysis(false);
    }
    if (m_notebook->GetSelection() == m_feedCount)
        m_notebook->SetSelection(static_cast<std::size_t>(m_feedCount - 1));
    for (auto* panel : m_feedPanels)
    {
        panel->SetFeedCount(m_feedCount);
        if (m_feedCount == 1)
            panel->EnableFlowRate(true);
        panel->TransferDetailsToWindow();
    }
    if (m_blendPanel)
    {
        m_blendPanel->SetFeedCount(m_feedCount);
        m_blendPanel->TransferDetailsToWindow();
    }
}

void UFAnalysisPanel::OnAddFeed(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFAnalysisPanel::OnAddFeed", [&] {
        wxBusyCursor busy;
        wxWindowUpdateLocker lock(this);
        AddFeed();
        m_blendUpToDate = false;
        m_notebook->Update();
        m_project->SetStatus(1);
    });
}

void UFAnalysisPanel::OnRemoveFeed(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFAnalysisPanel::OnRemoveFeed", [&] {
        const int feed = static_cast<int>(event.GetExtraLong());
            if (ui::MessageBox(wxString::Format("Do you really want to remove feed %d?", feed), "Remove feed",
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        wxBusyCursor busy;
        wxWindowUpdateLocker lock(this);
        RemoveFeed(feed);
        m_blendUpToDate = false;
        m_project->SetStatus(1);
        if (m_feedCount == 1)
        {
            // The one feed left is the design water, all of it: the blend of the removed feeds
            // (its flow and the feed's share of it) no longer applies.
            Liquid(m_project, "liquid/flow.fraction", 1)->SetValue(100.0);
            m_project->CopyFeed1ToBlend();
        }
            try
        {
            m_project->CalculateDesign();
        }
        catch (const std::exception& e)
        {
            // The feeds are as the user left them; the design page reports what it needs.
            m_project->Log(std::string("Feed removed, design not calculated: ") + e.what());
        }
    });
}

void UFAnalysisPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("UFAnalysisPanel::OnPageChanged", [&] {
        if (m_restructuring)
            return;
        const int sel = event.GetSelection();
        const int old = event.GetOldSelection();
        if (old != -1 && old < m_feedCount && static_cast<std::size_t>(old) < m_feedPanels.size())
            m_feedPanels[static_cast<std::size_t>(old)]->TransferValuesFromWindow();
        if (sel == m_feedCount)
        {
            if (!m_blendUpToDate)
            {
                m_project->CalculateFeed();
                if (m_blendPanel)
                    m_blendPanel->RefreshAnalysis(true);
                m_blendUpToDate = true;
                for (auto* feed : m_feedPanels)
                    feed->EnableFlowRate(false);
            }
        }
        else if (sel >= 0 && sel < m_feedCount)
            m_feedPanels[static_cast<std::size_t>(sel)]->TransferDetailsToWindow();
    });
    event.Skip();
}

bool UFAnalysisPanel::Check()
{
    const auto fail = [](const wxString& message) {
        wxLogError("%s", message);
        return false;
    };
    const DetailData range = Settings::GetSetting("UF", "temp.init", "-", "-", "-");
    const double temperature = Number(Liquid(m_project, "liquid/temp", 0));
    if (temperature < range.GetMinValue() || temperature > range.GetMaxValue())
        return fail("Raw feed water temperature is out of range.\n\nPlease adjust the temperature.");
    if (m_feedCount >= 2 && !m_blendUpToDate)
        return fail("The blend wasn't checked after changes were applied to one of the feeds.\n\n         Please "
                    "check the water analysis of the blend.");
    const double turbidity = Number(Liquid(m_project, "liquid/turbidity", 0));
    const double tss = Number(Liquid(m_project, "liquid/tss", 0));
    const std::string type = Liquid(m_project, "liquid/water.type", 0)->GetStdStringValue();
    const double min = MasterDatabase::UF_GetMinQualityValue(type);
    const double max = MasterDatabase::UF_GetMaxQualityValue(type);
    const wxString description = wxString::FromUTF8(MasterDatabase::GetWaterTypeDescription(type));
    if ((tss <= min && turbidity <= min) || turbidity >= max)
        return fail(wxString::Format("The turbidity value is out of range.\n\n The turbidity value for water type %s "
                                     "has to be in (%.*f, %.*f).You have to enter a proper value for turbidity or TSS.",
                                     description, 2, min, 2, max));
    if (temperature > 45.0)
        return fail(_("Please adjust temperature") + ".\n\n" +
                    wxString::Format(_("Temperature has to be below %d ") + wxString::FromUTF8("\xc2\xb0" "C") + ".",
                                     45));
    if (tss >= max)
        return fail(wxString::Format("The TSS value is out of range.\n\n The TSS value for water type %s has to be "
                                     "in (%.*f, %.*f). You have to enter a proper value for turbidity or TSS. ",
                                     description, 2, min, 2, max));
    if (!m_project->CheckDesignWaterType())
        return fail(_("Please adjust water type") + ".\n\n" + _("Water type not supported"));
    return true;
}

bool UFAnalysisPanel::Validate()
{
    return Check() && VtPanel::Validate();
}

void UFAnalysisPanel::TransferDetailsToWindow()
{
    for (auto* feed : m_feedPanels)
        feed->TransferDetailsToWindow();
    if (m_blendPanel)
        m_blendPanel->TransferDetailsToWindow();
}

void UFAnalysisPanel::Localize()
{
    if (!m_notebook)
        return;
    wxWindowUpdateLocker lock(this);
    m_notebook->SetPageText(0, wxString::Format(_("Feed %d"), 1));
    for (auto* feed : m_feedPanels)
        feed->Localize();
    if (m_feedCount > 1)
    {
        m_notebook->SetPageText(1, wxString::Format(_("Feed %d"), 2));
        m_notebook->SetPageText(static_cast<std::size_t>(m_feedCount), _("Blend"));
    }
    if (m_feedCount > 2)
        m_notebook->SetPageText(2, wxString::Format(_("Feed %d"), 3));
    if (m_blendPanel)
        m_blendPanel->Localize();
    FitInside();
}

void UFAnalysisPanel::UpdateUnits(bool all)
{
    wxWindowUpdateLocker lock(this);
    for (auto* feed : m_feedPanels)
        feed->UpdateUnits(all);
    if (m_blendPanel)
        m_blendPanel->UpdateUnits(all);
    Layout();
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

} // namespace uf
