#include <vnmod_uf/UFPages.h>
#include <vncore/KeptMasterCatalogue.h>
#include "UFPageAnalysisSupport.h"

#include <vnbase/environment/UiHooks.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/BlockRowSizer.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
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
using namespace analysis_page;

namespace
{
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
} // namespace

// --- Feed panel ------------------------------------------------------------------------------

UFWaterAnalysisFeedPanel::UFWaterAnalysisFeedPanel(UFProject* project, int liquid, wxWindow* parent,
                                                   const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : m_project(project), m_liquid(liquid)
{
    Create(parent, id, pos, size, style, wxPanelNameStr);
    SetScrollRate(1, 1);
    // Into the notebook while still empty, where a place waits for the page; out of it again
    // when its building fails.
    field_text::WaitingPlace::Place(this);
    LeaveTheNotebookUnlessBuilt building{this};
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
    building.built = true;
}

void UFWaterAnalysisFeedPanel::CreateControls(const VTHelpFileProvider& help)
{
    const wxColour input(255, 248, 208);
    // The labels and tool tips kept in m_labels and m_toolTips are the ones Localize sets again in
    // the new language; the place label and the tips of paste, copy and comments keep the
    // language they were made in.
    const auto ToolTip = [this](wxWindow* window, const char* text, bool relabelled = true) {
        window->SetToolTip(wxGetTranslation(text));
        if (relabelled)
            m_toolTips.emplace_back(window, text);
    };
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The flow and the general data side by side where the page shows room for both; the general
    // data below the flow where a long water type (a translated one, mostly) needs the width.
    auto* top = new BlockRowSizer(this);
    main->Add(top, 0, wxEXPAND | wxALL, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* addRemove = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxBitmapButton(this, ID_ADD_FEED, Icon("/icons/i16/list-add.xpm", wxART_PLUS));
    m_addButton->SetBitmapDisabled(DisabledIcon("/icons/i16/list-add-dis.png", "/icons/i16/list-add.xpm", wxART_PLUS));
    ToolTip(m_addButton, wxTRANSLATE("Add feed"));
    m_removeButton = new wxBitmapButton(this, ID_REMOVE_FEED, Icon("/icons/i16/delete.xpm", wxART_DELETE));
    m_removeButton->SetBitmapDisabled(DisabledIcon("/icons/i16/delete-dis.png", "/icons/i16/delete.xpm", wxART_DELETE));
    ToolTip(m_removeButton, wxTRANSLATE("Remove feed"));
    addRemove->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL);
    const auto bold = [this](const char* text) {
        // Made in bold: the label is measured once, in the font it shows.
        auto* label = new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_STATIC, text);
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
    ToolTip(paste, wxTRANSLATE("Paste water analysis"), false);
    flowRow->Add(paste, 0, wxALIGN_CENTER_VERTICAL);
    flowRow->AddStretchSpacer();
    m_labels.push_back(new VtStaticText(this, wxID_STATIC, "Source flow rate"));
    flowRow->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    const int width = GetTextExtent("0.12345678").GetWidth() + 12;
    m_flowRate = new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                wxTE_RIGHT | wxTE_PROCESS_ENTER);
    m_flowRate->SetBackgroundColour(input);
    flowRow->Add(m_flowRate, 0, wxALIGN_CENTER_VERTICAL);
    m_flowUnit = new VtUnitLabel(this, "m3/h", true, true, wxEmptyString, wxID_STATIC);
    flowRow->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    flowRow->AddStretchSpacer();
    auto* copy = new wxBitmapButton(this, 6027, Icon("/icons/i16/wa-copy.png", wxART_COPY));
    ToolTip(copy, wxTRANSLATE("Copy water analysis"), false);
    flowRow->Add(copy, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    left->Add(flowRow, 0, wxEXPAND);
    // Room under the flow row, so that the feed buttons stand level with the general data beside
    // them; where the general data go below the flow it would only leave a blank band.
    wxSizerItem* room = left->AddSpacer(3 * m_removeButton->GetBestSize().y);
    top->Add(left, 0, wxRIGHT, 15);
    top->KeepRoomBesideOthers(left, room);

    auto* middle = new wxFlexGridSizer(2, 3, 5);
    const auto label = [&](const char* text, const char* suffix = ":", bool relabelled = true) {
        auto* l = new VtStaticText(this, wxID_STATIC, text, suffix);
        if (relabelled)
            m_labels.push_back(l);
        middle->Add(l, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        return l;
    };
    label("Water source");
    m_waterSource =
        new VtTextCtrl(this, 6029, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_waterSource->SetBackgroundColour(input);
    middle->Add(m_waterSource, 0, wxEXPAND);
    label("Water type");
    m_waterType = new wxChoice(this, 6030, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(input);
    middle->Add(m_waterType, 0, wxEXPAND);
    label("Country");
    m_country = new wxAutoComboBox(this, 6031, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                   wxCB_DROPDOWN | wxCB_SORT, wxDefaultValidator, "Auto Text Control");
    m_country->SetBackgroundColour(input);
    middle->Add(m_country, 0, wxEXPAND);
    label("Place", ":", false);
    m_place = new VtTextCtrl(this, 6039, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_place->SetBackgroundColour(input);
    middle->Add(m_place, 0, wxEXPAND);
    label("Date of sampling");
    m_samplingDate = new wxDatePickerCtrl(this, 6032, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                          wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator, "datectrl");
    m_samplingDate->SetBackgroundColour(input);
    middle->Add(m_samplingDate);
    // The page sits beside the project tree: one column of general data keeps it within the
    // window's width.
    // Made without its colon; the page's translation gives it one, as it does the labels above.
    label("Water library", "")->SetSuffix(":");
    auto* library = new wxBoxSizer(wxHORIZONTAL);
    auto* select = new wxBitmapButton(this, 6037, Icon("/icons/i16/folder.png", wxART_FOLDER_OPEN));
    ToolTip(select, wxTRANSLATE("Select water analysis from water library"));
    auto* store = new wxBitmapButton(this, 6038, Icon("/icons/i16/floppy.xpm", wxART_FILE_SAVE));
    ToolTip(store, wxTRANSLATE("Store current analysis to water library"));
    library->Add(select);
    library->Add(store, 0, wxLEFT, 3);
    const bool hasComment = !Liquid(m_project, "liquid/comments", m_liquid)->GetStringValue().empty();
    m_commentButton = new wxBitmapButton(this, 6035, Icon(hasComment ? "/icons/i16/gtk-edit-mark.png"
                                                                     : "/icons/i16/gtk-edit.png",
                                                          hasComment ? wxART_TIP : wxART_NEW),
                                         wxDefaultPosition, wxSize(32, -1));
    ToolTip(m_commentButton, wxTRANSLATE("Edit comments"), false);
    library->AddSpacer(20);
    library->Add(m_commentButton);
    middle->Add(library);
    top->Add(middle, 0);

    main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The analysis types stand one below another: side by side they are wider than the tab
    // of a 1280 pixel window, and the whole page would scroll sideways for them.
    const int options = (m_liquid == 1 ? 22 : 30) | WaterAnalysisPanel::StackedAnalysisType;
    m_analysis = new WaterAnalysisPanel(m_project, m_liquid, options, this, help, 6036, wxDefaultPosition,
                                        wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    SetSizer(main);

    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnAddRemoveFeed, this, ID_ADD_FEED);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnAddRemoveFeed, this, ID_REMOVE_FEED);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnCopyAnalysis, this, 6027);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnPasteAnalysis, this, 6028);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnEditComments, this, 6035);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnSelectFromWaterLibrary, this, 6037);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisFeedPanel::OnStoreToWaterLibrary, this, 6038);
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
        for (const auto& row : KeptMasterCatalogue::GetWaterTypes(m_project->GetModuleType()))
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
        ui::MessageBox(_("Database access failed: ") + wxString::FromUTF8(e.what()), _("Database exception"),
                       wxOK | wxICON_ERROR, this);
        return;
    }
    // The descriptions are long, longer still translated: the choice widens to show the chosen one whole.
    drop_down::FitToEntries(m_waterType);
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
    bool reported = false;
    TransferDataFromWindow();
    const wxString system = m_project->GetUnitSystemDisplay();
    bool changed = false;
    for (auto& binding : m_bindings)
        changed = binding->TransferFromWindow(system, reported, 1.0) || changed;
    // Only ever set: a transfer that changes nothing must not drop the mark of an earlier,
    // unsaved change (closing the window would then not ask to save it). Any value taken tells
    // the window, the place too: a typed place would otherwise be dropped on closing unasked.
    if (changed) {
        m_project->SetChanged(true);
        Notify();
    }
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
    for (const auto& [window, text] : m_toolTips)
        window->SetToolTip(wxGetTranslation(text));
    FillWaterTypeChoice(m_waterTypeValue);
    FillCountryChoice(false, m_countryValue);
    // Numbers are shown again in the new language's format; a field left in the old format
    // would be read back wrongly (a decimal comma taken as a group separator).
    TransferDetailsToWindow();
    // A water source named in the catalogue's words reads in the new language.
    m_waterSource->ChangeValue(wxGetTranslation(m_waterSource->GetValue()));
    // Texts of the new language have other widths: the scrolled area is sized to them again. The
    // panel keeps the size its notebook gives it: fitted to its contents it would stand taller
    // than the notebook, and so would every other tab, with their lower rows out of reach.
    Layout();
    FitInside();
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
        const bool pasted = WaterClipboard::GetLiquid(liquid);
        if (pasted)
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
            // The pasted water went straight into the project, past the fields' transfer: the
            // window is told, or closing it would drop the water without asking.
            m_project->SetChanged(true);
            Notify();
        }
        {
            // The pasted water may be of another analysis type: the editor takes it on as it is.
            wxWindowUpdateLocker freeze(this);
            TransferDetailsToWindow();
            m_analysis->UpdateAnalysis();
        }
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
        if (!EditComment(this, m_commentButton, Liquid(m_project, "liquid/comments", m_liquid), m_enteredComment))
            return;
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void UFWaterAnalysisFeedPanel::OnSelectFromWaterLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnSelectFromWaterLibrary", [&] {
        WaterLibDialog dialog(m_project->GetLogger(), this);
        if (!dialog.SelectLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid)))
            return;
        // The library wrote the water into the project, so the transfer below finds nothing
        // changed: the window is told here, or closing it would drop the water without asking.
        m_project->SetChanged(true);
        Notify();
        {
            wxWindowUpdateLocker freeze(this);
            TransferDetailsToWindow();
            m_analysis->UpdateAnalysis();
            TransferValuesFromWindow();
        }
        // The analysis messages follow the water taken from the library.
        wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChangedId);
        changed.SetEventObject(this);
        changed.SetExtraLong(m_analysis->IsFullAnalysis() ? 1 : 0);
        GetEventHandler()->ProcessEvent(changed);
    });
}

void UFWaterAnalysisFeedPanel::OnStoreToWaterLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnStoreToWaterLibrary", [&] {
        WaterLibDialog::SaveLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid));
    });
}

void UFWaterAnalysisFeedPanel::OnAnalysisChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisFeedPanel::OnAnalysisChanged", [&] { UpdateAnalysisMessages(); });
    event.Skip();
}

} // namespace uf
