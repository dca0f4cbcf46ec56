#include <vngui/feed/WaterAnalysisPages.h>
#include "KeptEntriesWidth.h"
#include "WaterAnalysisPageSupport.h"

#include <vngui/panels/AnalysisPageSupport.h>

#include <vngui/feed/InitialScalingPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ProjectData.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/BlockRowSizer.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vncore/IonTable.h>
#include <vnproject/Settings.h>

#include <wx/bmpbuttn.h>
#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <stdexcept>

using namespace analysis_pages;
using namespace water_pages;

namespace {

// A scrolled page whose inner panel holds the controls; `proportion` 1: the panel stretches over
// the scrolled window's height. `border`: pixels around the scrolled window inside the page.
wxPanel* ScrolledInner(wxWindow* page, int proportion, int border)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    scrolled->SetScrollRate(1, 1);
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, border);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    scrolledSizer->Add(inner, proportion, wxEXPAND | wxALL, 3);
    return inner;
}

wxString CommentBitmapName(const DetailData& comments)
{
    return comments.GetStringValue().empty() ? "/icons/i16/gtk-edit.png" : "/icons/i16/gtk-edit-mark.png";
}

// Opens the comment dialog under the button, its top right corner on the button's bottom right
// corner; writes the liquid's comment when it changed.
bool EditComments(wxWindow* parent, wxBitmapButton* button, DetailData& comments, long style)
{
    CommentEntryDialog dialog;
    dialog.CreateUnder(parent, button, style);
    dialog.SetComment(comments.GetStringValue());
    if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
        return false;
    if (dialog.GetComment() == comments.GetStringValue())
        return false;
    comments.SetValue(dialog.GetComment());
    return true;
}

} // namespace

// --- Water identity ------------------------------------------------------------------------------

void WaterIdentity::FillWaterTypes(wxChoice* choice, const std::string& moduleType, wxString& code)
{
    choice->Clear();
    typeCodes.clear();
    typeTexts.clear();
    int defaultIndex = 0;
    int match = -1;
    const auto rows = KeptMasterCatalogue::GetWaterTypes(moduleType);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const wxString type = wxString::FromUTF8(rows[i].watertype);
        typeCodes.Add(type);
        typeTexts.Add(wxString::FromUTF8(rows[i].description));
        if (rows[i].status == "D")
            defaultIndex = static_cast<int>(i);
        choice->Append(wxGetTranslation(wxString::FromUTF8(rows[i].description)));
        if (type == code)
            match = static_cast<int>(i);
    }
    // The descriptions are long, longer still translated: the choice widens to show the chosen one whole.
    FitToKeptEntries(choice, typeLeastWidth);
    if (rows.empty())
        return;
    const int selection = match >= 0 ? match : code.empty() ? 0 : defaultIndex;
    choice->SetSelection(selection);
    code = typeCodes[static_cast<std::size_t>(selection)];
}

void WaterIdentity::FillCountries(wxAutoComboBox* combo, bool reload, wxString& code)
{
    if (reload) {
        countryCodes.clear();
        countryNames.clear();
        for (const auto& row : KeptMasterCatalogue::GetCountries()) {
            countryCodes.Add(wxString::FromUTF8(row.cc2));
            countryNames.Add(wxString::FromUTF8(row.name));
        }
    }
    combo->Clear();
    std::size_t remembered = 0;
    wxArrayString shown;
    shown.reserve(countryCodes.size());
    // Each entry carries its country's code: two countries may share a translated name.
    std::vector<void*> entryCodes;
    entryCodes.reserve(countryCodes.size());
    for (std::size_t i = 0; i < countryCodes.size(); ++i) {
        if (countryCodes[i] == code)
            remembered = i;
        shown.Add(wxGetTranslation(countryNames[i]));
        entryCodes.push_back(&countryCodes[i]);
    }
    // Appended in one call, so that the box's popup menu makes its items in one pass instead of
    // following the list entry by entry.
    if (!shown.empty())
        combo->Append(shown, entryCodes.data());
    // Country names run longer in some languages ("Vereinigte Arabische Emirate"): the box
    // widens to show the chosen one whole.
    FitToKeptEntries(combo, countryLeastWidth);
    if (countryCodes.empty())
        return;
    combo->SetStringSelection(wxGetTranslation(countryNames[remembered]));
    code = countryCodes[remembered];
}

wxString WaterIdentity::CountryCodeAt(const wxItemContainer& combo, int entry) const
{
    if (entry < 0 || static_cast<unsigned>(entry) >= combo.GetCount() || !combo.HasClientUntypedData())
        return {};
    const auto* code = static_cast<const wxString*>(combo.GetClientData(static_cast<unsigned>(entry)));
    return code ? *code : wxString();
}

// --- Module settings -----------------------------------------------------------------------------

DetailData WaterAnalysisModule::Setting(const std::string& name, const std::string& process) const
{
    DetailData setting = Settings::GetSetting(SettingsModule(), name, "-", "-", process);
    if (setting.GetName() == "?")
        throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the " + ModuleName() + " module" +
                                 (process == "-" ? std::string() : " for " + process) + ".");
    return setting;
}

double WaterAnalysisModule::SettingValue(const std::string& name, const std::string& process) const
{
    return Setting(name, process).GetDoubleValue();
}

bool WaterAnalysisModule::OptionalSettingValue(const std::string& name, const std::string& process,
                                               double& value) const
{
    const DetailData setting = Settings::GetSetting(SettingsModule(), name, "-", "-", process);
    if (!setting.IsOk())
        return false;
    value = setting.GetDoubleValue();
    return true;
}

void WaterAnalysisModule::SettingRange(const std::string& name, double& minimum, double& maximum,
                                       const std::string& process) const
{
    const DetailData setting = Setting(name, process);
    minimum = setting.GetMinValue();
    maximum = setting.GetMaxValue();
}

// --- Common part of the feed and blend pages -----------------------------------------------------

WaterPage::WaterPage(const WaterAnalysisModule& module, Project* project, int liquid, wxWindow* parent,
                     const VTHelpFileProvider& help, int id, const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_module(module), m_project(project), m_liquid(liquid),
      m_help(help), m_notification(this, kProjectWindowId)
{
    SetExtraStyle(0);
    // Into the notebook while still empty, where a place waits for the page.
    field_text::WaitingPlace::Place(this);
}

WaterPage::~WaterPage()
{
    // A page whose building failed after it was placed leaves the notebook, which would
    // otherwise keep it as a page and destroy it a second time.
    field_text::WaitingPlace::Leave(this);
}

wxSizer* WaterPage::CreateColumn(int innerProportion, int scrolledBorder)
{
    m_inner = ScrolledInner(this, innerProportion, scrolledBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_inner->SetSizer(column);
    return column;
}

wxSizer* WaterPage::HeaderRow(wxSizer* column)
{
    auto* row = new BlockRowSizer(m_inner);
    column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    return row;
}

wxStaticText* WaterPage::AddLabel(const char* text, const char* suffix)
{
    auto* l = Label(m_inner, Tr(text) + suffix);
    m_labels.emplace_back(l, text);
    return l;
}

VtTextCtrl* WaterPage::AddIdentityRows(wxFlexGridSizer* grid)
{
    grid->Add(AddLabel("Water source"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // The program's own text field: it takes Enter and colours itself as an input.
    auto* source = new VtTextCtrl(m_inner, WaterAnalysisFeedPage::ID_WATER_SOURCE, wxEmptyString, wxDefaultPosition,
                                  wxSize(200, -1), wxTE_PROCESS_ENTER);
    grid->Add(source, 0, wxEXPAND);
    grid->Add(AddLabel("Water type"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_waterType = new wxChoice(m_inner, WaterAnalysisFeedPage::ID_WATER_TYPE, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(InputColour());
    m_waterType->SetValidator(wxGenericValidator(&m_typeText));
    grid->Add(m_waterType, 0);
    grid->Add(AddLabel("Country"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_country = new wxAutoComboBox(m_inner, WaterAnalysisFeedPage::ID_COUNTRY, wxEmptyString, wxDefaultPosition,
                                   wxSize(200, -1), wxArrayString(), wxCB_DROPDOWN | wxCB_SORT, wxDefaultValidator,
                                   "Auto Text Control");
    m_country->SetBackgroundColour(InputColour());
    // The choice reports to the page directly; the other controls are routed by id.
    m_waterType->Bind(wxEVT_CHOICE, &WaterPage::OnWaterTypeSelected, this);
    return source;
}

void WaterPage::CreateCommentAndDate()
{
    m_commentsButton = new wxBitmapButton(
        m_inner, WaterAnalysisFeedPage::ID_COMMENTS,
        PageBitmap(CommentBitmapName(LiquidDetail(*m_project, "liquid/comments", m_liquid))), wxDefaultPosition,
        wxSize(32, -1));
    m_commentsButton->SetToolTip(Tr("Edit comments"));
    m_commentsButton->SetName(wxString::Format("comments.%d", m_liquid));
    m_date = new wxDatePickerCtrl(m_inner, WaterAnalysisFeedPage::ID_SAMPLING_DATE, wxDefaultDateTime,
                                  wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator,
                                  "datectrl");
    if (m_module.DateInInputColour())
        m_date->SetBackgroundColour(InputColour());
}

void WaterPage::AddAnalysis(wxSizer* column, int options, int border)
{
    m_analysis = new WaterAnalysisPanel(m_project, m_liquid, options, m_inner, m_help, WaterAnalysisFeedPage::ID_ANALYSIS);
    m_analysis->SetDesignsOnEdit(m_module.AnalysisEditDesigns());
    column->Add(m_analysis, 0, wxEXPAND | wxALL, border);
    m_scaling = m_module.CreateScaling(m_project, m_liquid, m_inner);
    if (m_scaling) {
        m_scaling->SetExtraStyle(0);
        column->Add(m_scaling, 0, wxEXPAND | wxALL, border);
    }
    m_summary = m_module.CreateSummary(m_project, m_liquid, m_inner);
    if (m_summary) {
        m_summary->SetExtraStyle(0);
        column->Add(m_summary, 0, wxEXPAND | wxALL, border);
    }
}

void WaterPage::ShowBelowAnalysis()
{
    if (m_scaling)
        m_scaling->TransferDetailsToWindow();
    if (m_summary) {
        m_module.CalculateSummary(*m_project, m_liquid);
        m_summary->TransferDetailsToWindow();
    }
}

void WaterPage::UpdateUnitsBelowAnalysis(bool transfer)
{
    if (m_scaling)
        m_scaling->UpdateUnits(transfer);
    if (m_summary)
        m_summary->UpdateUnits(transfer);
}

void WaterPage::LocalizeBelowAnalysis()
{
    if (m_scaling)
        m_scaling->Localize();
    if (m_summary)
        m_summary->Localize();
}

void WaterPage::EnableScaling(bool enable)
{
    if (m_scaling)
        m_scaling->EnableScalingCalculation(enable);
}

void WaterPage::LoadIdentity()
{
    const wxString storedType = LiquidDetail(*m_project, "liquid/water.type", m_liquid).GetStringValue();
    m_typeCode = storedType;
    m_identity.FillWaterTypes(m_waterType, m_project->GetModuleType(), m_typeCode);
    const wxString storedCountry = LiquidDetail(*m_project, "liquid/country", m_liquid).GetStringValue();
    m_countryCode = storedCountry;
    m_identity.FillCountries(m_country, true, m_countryCode);
    ShowUnlistedCodes(storedType, storedCountry);
    KeepShownWaterType();
}

void WaterPage::ShowUnlistedCodes(const wxString& type, const wxString& country)
{
    // A water taken from another module's project may hold a type or country these lists lack.
    // The page keeps the stored code, and the choices show it as what it is: no type entry, and
    // the country's code as the box's text, instead of an entry the water does not have. Picking
    // any entry then stores that entry.
    if (!type.empty() && m_identity.typeCodes.Index(type) == wxNOT_FOUND) {
        m_typeCode = type;
        m_waterType->SetSelection(wxNOT_FOUND);
    }
    if (!country.empty() && m_identity.countryCodes.Index(country) == wxNOT_FOUND) {
        m_countryCode = country;
        m_country->SetSelection(wxNOT_FOUND);
        m_country->ChangeValue(country);
    }
}

void WaterPage::ShowIdentity()
{
    // The page's codes are the stored ones even where the lists lack them.
    m_typeCode = LiquidDetail(*m_project, "liquid/water.type", m_liquid).GetStringValue();
    if (const int i = m_identity.typeCodes.Index(m_typeCode); i != wxNOT_FOUND)
        m_waterType->SetSelection(i);
    m_countryCode = LiquidDetail(*m_project, "liquid/country", m_liquid).GetStringValue();
    if (const int i = m_identity.countryCodes.Index(m_countryCode); i != wxNOT_FOUND)
        m_country->SetStringSelection(wxGetTranslation(m_identity.countryNames[static_cast<std::size_t>(i)]));
    ShowUnlistedCodes(m_typeCode, m_countryCode);
    KeepShownWaterType();
}

void WaterPage::LocalizeIdentity()
{
    // The tooltips of the copy, paste and comment buttons keep the language they were built in.
    // The choices are filled anew with the entries the codes name; a stored code the lists lack
    // stays the page's code and is shown as on showing the water.
    wxString shownType = m_typeCode;
    m_identity.FillWaterTypes(m_waterType, m_project->GetModuleType(), shownType);
    wxString shownCountry = m_countryCode;
    m_identity.FillCountries(m_country, false, shownCountry);
    ShowUnlistedCodes(m_typeCode, m_countryCode);
    KeepShownWaterType();
    // The numbers are shown again in the new language's notation: a field left in the old one
    // would be read wrongly when the page is next taken over (10.5 read as 105).
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
}

void WaterPage::KeepShownWaterType()
{
    m_typeText = m_waterType->GetStringSelection();
}

void WaterPage::ShowBindings()
{
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void WaterPage::FitPage()
{
    FitScrolled(m_inner);
    GetSizer()->SetSizeHints(this);
    if (m_module.PagesCentred())
        Centre(wxBOTH);
}

void WaterPage::OnCountrySelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnCountrySelected", [&] {
        if (m_country->GetSelection() < 0)
            return;
        const wxString code = m_identity.CountryCodeAt(*m_country, m_country->GetSelection());
        if (code.empty() || code == m_countryCode)
            return;
        m_countryCode = code;
        LiquidDetail(*m_project, "liquid/country", m_liquid).SetValue(code);
        m_project->SetChanged(true);
        NotifyChange(m_notification);
    });
}

void WaterPage::OnWaterTypeSelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnWaterTypeSelected", [&] {
        const int index = m_waterType->GetSelection();
        if (index < 0 || static_cast<std::size_t>(index) >= m_identity.typeCodes.size())
            return;
        const wxString code = m_identity.typeCodes[static_cast<std::size_t>(index)];
        KeepShownWaterType();
        if (code == m_typeCode)
            return;
        Project& p = *m_project;
        m_typeCode = code;
        LiquidDetail(p, "liquid/water.type", m_liquid).SetValue(code);
        p.SetChanged(true);
        NotifyChange(m_notification);
        if (!m_module.WaterTypeIsDesignInput())
            return;
        p.SetStatus(1);
        RaiseFlag(p, "arrangement/recalculate");
        m_module.ResetDesignMessages(p);
        // The standard recovery of the water type is a scaling input: modules without the
        // scaling estimate have neither.
        if (m_scaling) {
            LiquidDetail(p, "scaling/recovery.rate", m_liquid)
                .SetValue(m_module.SettingValue("recovery.rate.std", code.utf8_string()));
            m_module.CalculateScaling(p, m_liquid);
        }
        ShowBelowAnalysis();
    });
}

void WaterPage::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnEditComments", [&] {
        DetailData& comments = LiquidDetail(*m_project, "liquid/comments", m_liquid);
        if (!EditComments(this, m_commentsButton, comments, m_module.CommentDialogStyle()))
            return;
        if (m_module.CommentMarksChanged())
            m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
        m_commentsButton->SetBitmap(PageBitmap(CommentBitmapName(comments)));
    });
}

void WaterPage::OnCopyAnalysis(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnCopyAnalysis", [&] {
        WaterClipboard::PutLiquid(m_project->GetProjectData()->GetLiquid(m_liquid));
        gui_utils::ShowMessage(Tr("Water analysis copied to Zuvuvuz clipboard."), Tr("Copy water analysis"),
                               wxOK | wxICON_INFORMATION, this);
    });
}

// The blend is mixed from the feeds and has no water-library work of its own (its library box
// stays hidden): a click on the box's buttons goes on to the windows around the page. A feed
// page that routes the same ids does its library work under ids of its own.
void WaterPage::OnWaterLibraryButton(wxCommandEvent& event)
{
    event.Skip();
}
