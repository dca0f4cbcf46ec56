#include <vnmod_uf/UFPages.h>
#include <vncore/KeptMasterCatalogue.h>
#include "UFPageAnalysisSupport.h"

#include <vnbase/environment/UiHooks.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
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

namespace {
// The stored country code a choice of the box stands for; empty when the entry carries none.
wxString ChosenCountry(wxAutoComboBox* box, int index)
{
    if (index < 0)
        return wxString();
    auto* data = dynamic_cast<wxStringClientData*>(box->GetClientObject(static_cast<unsigned>(index)));
    return data ? data->GetData() : wxString();
}
} // namespace

// --- Blend panel -----------------------------------------------------------------------------

UFWaterAnalysisBlendPanel::UFWaterAnalysisBlendPanel(UFProject* project, wxWindow* parent,
                                                     const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : m_project(project)
{
    Create(parent, id, pos, size, style, wxPanelNameStr);
    Hide();
    // Into the notebook while still empty and hidden, where a place waits for the page; out of
    // it again when its building fails.
    field_text::WaitingPlace::Place(this);
    LeaveTheNotebookUnlessBuilt building{this};
    // The panel itself stays put; the scrolled window inside it moves the controls, which sit on
    // an inner panel.
    m_scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                      wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    m_scrolled->SetScrollRate(1, 1);
    m_inner = new wxPanel(m_scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    const wxColour input(255, 248, 208);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The blend table, the blend's general data and the comment and date column side by side
    // where the page shows room for them; a block without room goes below the others.
    auto* top = new BlockRowSizer(m_inner);
    main->Add(top, 0, wxEXPAND | wxALL, 5);

    // The panel's own texts stay as they are in every language (the analysis panel below
    // translates its own).
    const auto text = [this](const char* label, const wxString& suffix = wxEmptyString) {
        m_labels.push_back(new wxStaticText(m_inner, wxID_STATIC, wxString(label) + suffix));
        return m_labels.back();
    };
    // The blend table: a column per feed and one for the blend; the flows in one row, the
    // fractions in the next, the blend's read-only. The last column holds the buttons above the
    // units.
    auto* flows = new wxFlexGridSizer(0, 6, 5, 5);
    // Bold headers, made in bold (a font set on a label already made has the toolkit style and
    // measure it again), as wide as their bold text.
    const auto boldText = [this](const char* label) {
        auto* header = new wxStaticText;
        header->wxWindowBase::SetFont(VtStaticText::BoldFontOn(*m_inner));
        header->Create(m_inner, wxID_STATIC, wxString(label));
        header->SetMinSize(header->GetTextExtent(header->GetLabel()) + wxSize(4, 0));
        m_labels.push_back(header);
        return header;
    };
    auto* feedNo = boldText("Feed No.");
    m_constantLabels.emplace_back(feedNo, "Feed No.");
    flows->Add(feedNo, 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        auto* header = new wxStaticText(m_inner, wxID_STATIC, wxString::Format("%d", feed));
        m_headers.push_back(header);
        flows->Add(header, 0, wxALIGN_CENTER);
    }
    auto* blendHeader = boldText("Blend");
    flows->Add(blendHeader, 0, wxALIGN_CENTER);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* recalc = new wxBitmapButton(m_inner, 6060, Icon("/icons/i16/calculator.xpm", wxART_REDO));
    recalc->SetToolTip("Recalculate Blend");
    m_constantToolTips.emplace_back(recalc, "Recalculate Blend");
    buttons->Add(recalc, 0, wxRIGHT, 3);
    m_copyButton = new wxBitmapButton(m_inner, 6051, Icon("/icons/i16/wa-copy.png", wxART_COPY));
    m_copyButton->SetToolTip("Copy water analysis");
    buttons->Add(m_copyButton);
    flows->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);

    const wxSize fieldSize(GetTextExtent("0.12345678").GetWidth() + FromDIP(12), -1);
    const auto readOnly = [&] {
        return new VtTextCtrl(m_inner, wxID_ANY, wxEmptyString, wxDefaultPosition, fieldSize,
                              wxTE_RIGHT | wxTE_READONLY | wxTE_RICH2 | wxBORDER_STATIC);
    };
    m_flowLabel = text("Flow rate");
    flows->Add(m_flowLabel, 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        auto* flow = new VtTextCtrl(m_inner, wxID_ANY, wxEmptyString, wxDefaultPosition, fieldSize,
                                    wxTE_RIGHT | wxTE_PROCESS_ENTER);
        flow->SetBackgroundColour(input);
        m_feedFlows.push_back(flow);
        flows->Add(flow);
    }
    m_blendFlow = readOnly();
    flows->Add(m_blendFlow);
    m_flowUnit = new VtUnitLabel(m_inner, "m3/h", true, true, wxEmptyString, wxID_STATIC);
    flows->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL);

    flows->Add(text("Fraction"), 0, wxALIGN_CENTER_VERTICAL);
    for (int feed = 1; feed <= 3; ++feed)
    {
        m_fractions.push_back(readOnly());
        flows->Add(m_fractions.back());
    }
    m_blendFraction = readOnly();
    flows->Add(m_blendFraction);
    flows->Add(new wxStaticText(m_inner, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(flows, 0, wxRIGHT | wxBOTTOM, 8);
    // The room left on the table's line goes between the table and the general data; it takes no
    // width of its own, so it never sends a block to the next line.
    top->AddStretchSpacer();

    auto* general = new wxFlexGridSizer(2, 3, 5);
    general->AddGrowableCol(1);
    general->Add(text("Water source", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_constantLabels.emplace_back(m_labels.back(), "Water source:");
    m_waterSource =
        new VtTextCtrl(m_inner, 6052, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_waterSource->SetBackgroundColour(input);
    general->Add(m_waterSource);
    general->Add(text("Water type", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_constantLabels.emplace_back(m_labels.back(), "Water type:");
    m_waterType = new wxChoice(m_inner, 6053, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(input);
    general->Add(m_waterType);
    general->Add(text("Country", ":"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_constantLabels.emplace_back(m_labels.back(), "Country:");
    m_country = new wxAutoComboBox(m_inner, 6054, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                   wxCB_DROPDOWN | wxCB_SORT, wxDefaultValidator, "Auto Text Control");
    m_country->SetBackgroundColour(input);
    general->Add(m_country, 0, wxEXPAND);
    top->Add(general, 0, wxRIGHT | wxBOTTOM, 8);

    // The comment button with the library box beside it, below them the sampling date.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* commentRow = new wxBoxSizer(wxHORIZONTAL);
    const bool hasComment = !Liquid(project, "liquid/comments", 0)->GetStringValue().empty();
    m_commentButton = new wxBitmapButton(m_inner, 6058, Icon(hasComment ? "/icons/i16/gtk-edit-mark.png"
                                                                     : "/icons/i16/gtk-edit.png",
                                                          hasComment ? wxART_TIP : wxART_NEW),
                                         wxDefaultPosition, wxSize(32, -1));
    m_commentButton->SetToolTip("Edit comments");
    commentRow->Add(m_commentButton, 0, wxALIGN_CENTER_VERTICAL);
    // The blend is calculated, never taken from or stored in the water library: the library box
    // is part of the panel but stays hidden, and its buttons do nothing.
    m_libraryBox = new wxPanel(m_inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    m_libraryBox->SetBackgroundColour(wxColour(254, 244, 231));
    auto* libraryRow = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap libraryImage = Icon("/icons/i24/h2oanalysis.png", wxART_HARDDISK);
    auto* libraryIcon = new wxStaticBitmap(m_libraryBox, wxID_ANY, libraryImage, wxDefaultPosition, wxSize(20, 20));
    libraryIcon->SetToolTip("Water library");
    auto* select = new wxBitmapButton(m_libraryBox, 6056, Icon("/icons/i16/search.xpm", wxART_FIND));
    select->SetToolTip("Select water analysis from water library");
    m_constantToolTips.emplace_back(select, "Select water analysis from water library");
    auto* store = new wxBitmapButton(m_libraryBox, 6057, Icon("/icons/i16/floppy.xpm", wxART_FILE_SAVE));
    store->SetToolTip("Store current analysis to water library");
    m_constantToolTips.emplace_back(store, "Store current analysis to water library");
    libraryRow->Add(libraryIcon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    libraryRow->Add(select, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    libraryRow->Add(store, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_libraryBox->SetSizer(libraryRow);
    m_libraryBox->Hide();
    commentRow->AddSpacer(5);
    commentRow->Add(m_libraryBox, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(commentRow);
    column->Add(text("Date of sampling", ":"), 0, wxTOP, 5);
    m_constantLabels.emplace_back(m_labels.back(), "Date of sampling:");
    m_samplingDate = new wxDatePickerCtrl(m_inner, 6055, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                          wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator, "datectrl");
    m_samplingDate->SetBackgroundColour(input);
    column->Add(m_samplingDate, 0, wxTOP, 3);
    top->Add(column, 0, wxBOTTOM, 8);

    main->Add(new wxStaticLine(m_inner), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The blend is calculated from the feeds: no choice of analysis type on it.
    m_analysis = new WaterAnalysisPanel(project, 0, 30, m_inner, help, 6059, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    m_inner->SetSizer(main);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolledSizer->Add(m_inner, 1, wxEXPAND);
    m_scrolled->SetSizer(scrolledSizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_scrolled, 1, wxEXPAND);
    SetSizer(outer);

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
    m_bindings.push_back(std::make_unique<TransferDetailT<wxDateTime>>(
        TransferDetailBase::Input, &m_samplingDateValue, m_samplingDate, Liquid(project, "liquid/sampling.date", 0)));
    m_waterTypeValue = Liquid(project, "liquid/water.type", 0)->GetStringValue();
    FillWaterTypeChoice();
    m_countryValue = Liquid(project, "liquid/country", 0)->GetStringValue();
    FillCountries(m_country, m_countryCodes, m_countryNames, true, m_countryValue);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnRecalculateBlend, this, 6060);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnCopyAnalysis, this, 6051);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnAnalysisChanged, this, kAnalysisChangedId);
    m_waterType->Bind(wxEVT_CHOICE, &UFWaterAnalysisBlendPanel::OnWaterTypeSelected, this);
    m_country->Bind(wxEVT_COMBOBOX, &UFWaterAnalysisBlendPanel::OnCountrySelected, this);
    m_samplingDate->Bind(wxEVT_DATE_CHANGED, &UFWaterAnalysisBlendPanel::OnSamplingDateChanged, this);
    m_commentButton->Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnEditComments, this);
    Bind(wxEVT_BUTTON, &UFWaterAnalysisBlendPanel::OnWaterLibraryButton, this, 6056, 6057);
    m_waterSource->Bind(wxEVT_TEXT_ENTER, &UFWaterAnalysisBlendPanel::OnWaterSourceEnter, this);
    // The editable flow fields tell the window's status bar what they accept.
    if (wxStatusBar* bar = GetTopLevelStatusBar())
        for (wxTextCtrl* flow : m_feedFlows)
            if (auto* validator = dynamic_cast<Validator*>(flow->GetValidator()))
                validator->SetStatusBar(bar);
    LoadBindings();
    m_scrolled->FitInside();
    // Hidden until the notebook shows it as its page.
    Hide();
    Fit();
    Centre();
    building.built = true;
}

void UFWaterAnalysisBlendPanel::FillWaterTypeChoice()
{
    // The descriptions in the user's language; the selection follows the water-type member.
    m_waterType->Clear();
    m_waterTypeKeys.clear();
    try
    {
        for (const auto& row : KeptMasterCatalogue::GetWaterTypes(m_project->GetModuleType()))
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
    // The descriptions are long, longer still translated: the choice widens to show the chosen one whole.
    drop_down::FitToEntries(m_waterType);
    if (m_waterTypeKeys.empty())
        return;
    // The blend's own type, else the first entry, which the member then names.
    int selected = 0;
    for (std::size_t i = 0; i < m_waterTypeKeys.size(); ++i)
        if (!m_waterTypeValue.empty() && m_waterTypeKeys[i] == m_waterTypeValue)
        {
            selected = static_cast<int>(i);
            break;
        }
    m_waterType->SetSelection(selected);
    m_waterTypeValue = m_waterTypeKeys[static_cast<std::size_t>(selected)];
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
    // The picker shows the date its binding loaded (a blend without a date keeps the picker's).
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

bool UFWaterAnalysisBlendPanel::TransferValuesFromWindow()
{
    bool reported = false;
    TransferDataFromWindow();
    const wxString system = m_project->GetUnitSystemDisplay();
    bool changed = false;
    for (auto& binding : m_bindings)
        changed = binding->TransferFromWindow(system, reported, 1.0) || changed;
    // Only ever set: a transfer that changes nothing must not drop the mark of an earlier,
    // unsaved change (closing the window would then not ask to save it).
    if (changed)
        m_project->SetChanged(true);
    // The blend shown is the feeds' result: the window hears of every transfer, and once more,
    // with the design to be made again, when a feed's flow or the water source changed.
    events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    if (reported)
    {
        m_project->SetStatus(1);
        events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    }
    return changed;
}

void UFWaterAnalysisBlendPanel::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    LoadBindings();
    // The blend's stored type and country; a type the list lacks leaves the choice as it is.
    m_waterTypeValue = Liquid(m_project, "liquid/water.type", 0)->GetStringValue();
    for (std::size_t i = 0; i < m_waterTypeKeys.size(); ++i)
        if (m_waterTypeKeys[i] == m_waterTypeValue)
        {
            m_waterType->SetSelection(static_cast<int>(i));
            break;
        }
    m_countryValue = Liquid(m_project, "liquid/country", 0)->GetStringValue();
    for (std::size_t i = 0; i < m_countryCodes.size(); ++i)
        if (m_countryCodes[i] == m_countryValue)
        {
            m_country->SetStringSelection(wxGetTranslation(m_countryNames[i]));
            break;
        }
    // Which feeds are open is set by the page as it adds and removes feeds, not here.
    Relayout();
}

void UFWaterAnalysisBlendPanel::UpdateUnits(bool show)
{
    Freeze();
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    m_analysis->UpdateUnits(show);
    if (show)
        LoadBindings();
    Relayout();
    Thaw();
}

void UFWaterAnalysisBlendPanel::Localize()
{
    m_analysis->Localize();
    for (const auto& [label, text] : m_constantLabels)
        label->SetLabel(text);
    for (const auto& [window, tip] : m_constantToolTips)
        window->SetToolTip(tip);
    m_flowLabel->SetLabel("Maximal flow rate");
    m_flowUnit->Localize(m_project->GetUnitSystemDisplay().ToStdString());
    FillWaterTypeChoice();
    FillCountries(m_country, m_countryCodes, m_countryNames, false, m_countryValue);
    // Numbers are shown again in the new language's format; a flow left in the old format would
    // be read back wrongly (a decimal point taken as a group separator).
    TransferDetailsToWindow();
    // The inner panel and the scrolled area are sized to the new texts; the panel keeps the size
    // its notebook gives it.
    Relayout();
}

void UFWaterAnalysisBlendPanel::Relayout()
{
    m_inner->Layout();
    m_scrolled->FitInside();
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
        events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void UFWaterAnalysisBlendPanel::OnSamplingDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnSamplingDateChanged", [&] {
        // The picker reports a day the blend already has as well: nothing changes then.
        if (event.GetDate().IsValid() == m_samplingDateValue.IsValid() &&
            (!event.GetDate().IsValid() || event.GetDate().IsSameDate(m_samplingDateValue)))
            return;
        m_samplingDateValue = event.GetDate();
        TransferValuesFromWindow();
        m_project->SetChanged(true);
        events::WindowNotification(this, 5).Send(vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void UFWaterAnalysisBlendPanel::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnEditComments", [&] {
        if (!EditComment(this, m_commentButton, Liquid(m_project, "liquid/comments", 0), m_enteredComment))
            return;
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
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

void UFWaterAnalysisBlendPanel::OnWaterSourceEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnWaterSourceEnter", [&] {
        // The entered source is taken first: the blend shown again afterwards would otherwise
        // put the stored one back into the field, and the text entered would be lost.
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

void UFWaterAnalysisBlendPanel::OnWaterLibraryButton(wxCommandEvent& event)
{
    // The blend is calculated, never taken from or stored in the library: the click goes on.
    event.Skip();
}

void UFWaterAnalysisBlendPanel::OnAnalysisChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("UFWaterAnalysisBlendPanel::OnAnalysisChanged", [&] {
        m_project->SetMessagesAnalysis(0);
        m_project->SetStatus(1);
        PostAnalysisMessages(this, m_project);
    });
}

} // namespace uf
