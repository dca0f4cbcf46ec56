/*
 * Builds the water analysis notebook of a design module: a page for each of the one to three feeds
 * and, from two feeds on, a page for their blend. Liquid 0 of the project is the blend, liquids 1
 * to 3 are the feeds. Values travel in two steps, from the control through its validator into a
 * page member and from there through a TransferDetail binding into the project, and back in the
 * reverse order. A change on a feed page is stored first and then raised as a button event that
 * climbs to the notebook, which marks the blend as unchecked and sets the project back to status
 * 1. Opening the blend tab mixes the feeds again and clears that mark, and the notebook's check
 * refuses to go on before this has happened. What differs between design modules is asked of
 * WaterAnalysisModule, whose optional scaling and summary panels may be absent.
 */
#include <vngui/membrane/WaterAnalysisPages.h>

#include <vngui/panels/AnalysisPageSupport.h>

#include <vngui/membrane/InitialScalingPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ProjectData.h>

#include <vndb/MasterDatabase.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/BlockRowSizer.h>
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

namespace {

// The notebook listens for these ids. The first is what a feed page sends after a change. The feed
// buttons are created with the page's own ID_ADD_FEED and ID_REMOVE_FEED, so their clicks reach
// the notebook's handlers only while those ids have the values given here.
constexpr int kAnalysisChanged = 11250;
constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;

// A scrolled page whose inner panel holds the controls.
wxPanel* ScrolledInner(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    // The small initial size is no limit: the sizer stretches the window over the whole page, and
    // the scrollbars take over when the content needs more room than that.
    auto* scrolled = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    // wxWidgets does not scroll a window without a scroll rate. One pixel per unit lets the range
    // follow the content's size exactly.
    scrolled->SetScrollRate(1, 1);
    sizer->Add(scrolled, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    scrolledSizer->Add(inner, 1, wxEXPAND | wxALL, 3);
    return inner;
}

// Has to run again whenever labels or units change the size of the content. The inner panel's
// minimum size is set first, since the scrolled window then derives its scroll range from it. In
// the other order the range would still be that of the old texts.
void FitScrolled(wxPanel* inner)
{
    inner->GetSizer()->SetSizeHints(inner);
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent())) {
        scrolled->FitInside();
        scrolled->Layout();
    }
}

// Sets a flag of the arrangement that tells the design what changed. Not every module keeps
// every flag (the ion-exchange projects have no analysis-changed flag): a missing one is left.
void RaiseFlag(Project& project, const char* key)
{
    if (DetailData* flag = project.FindDetail(key))
        flag->SetValue(true);
}

// The marked icon tells the user that a comment exists without opening the dialog, so the bitmap
// has to be chosen again after each edit.
wxString CommentBitmapName(const DetailData& comments)
{
    return comments.GetStringValue().empty() ? "/icons/i16/gtk-edit.png" : "/icons/i16/gtk-edit-mark.png";
}

// Opens the comment dialog under the button; writes the liquid's comment when it changed.
bool EditComments(wxWindow* parent, wxBitmapButton* button, DetailData& comments, long style)
{
    // The dialog is 225 wide and starts 225 left of the button's right edge, so both right edges
    // line up. For a button ending at x 900 and y 300 it opens at (675, 300).
    CommentEntryDialog dialog(parent, wxID_ANY, wxEmptyString,
                              wxPoint(button->GetScreenRect().GetRight() - 225, button->GetScreenRect().GetBottom()),
                              wxSize(225, 100), style);
    dialog.SetComment(comments.GetStringValue());
    if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
        return false;
    // An unchanged text counts like a cancelled dialog: callers take false as nothing to do and
    // neither report a change nor swap the icon.
    if (dialog.GetComment() == comments.GetStringValue())
        return false;
    comments.SetValue(dialog.GetComment());
    return true;
}

} // namespace

// --- Water identity ------------------------------------------------------------------------------

void WaterIdentity::FillWaterTypes(wxChoice* choice, const std::string& moduleType, wxString& code)
{
    // The position in the choice, in typeCodes and in typeTexts is the same row of the catalogue,
    // and the pages rely on this when they turn a selection into a code. The code parameter goes
    // both ways: it names the wanted type and comes back as the type that is really selected.
    choice->Clear();
    typeCodes.clear();
    typeTexts.clear();
    int defaultIndex = 0;
    int match = -1;
    const auto rows = MasterDatabase::GetWaterTypes(moduleType);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const wxString type = wxString::FromUTF8(rows[i].watertype);
        typeCodes.Add(type);
        typeTexts.Add(wxString::FromUTF8(rows[i].description));
        // The row marked "D" serves as the fallback for a code the catalogue does not know. If
        // several rows carry the mark, the last one counts; if none does, it is the first row.
        if (rows[i].status == "D")
            defaultIndex = static_cast<int>(i);
        choice->Append(wxGetTranslation(wxString::FromUTF8(rows[i].description)));
        if (type == code)
            match = static_cast<int>(i);
    }
    // Without rows nothing can be selected, and the caller's code stays as it was.
    if (rows.empty())
        return;
    // With rows A, B and C, of which C is the default, the code "B" selects index 1, an empty code
    // selects index 0 and an unknown code "X" selects index 2.
    const int selection = match >= 0 ? match : code.empty() ? 0 : defaultIndex;
    choice->SetSelection(selection);
    // The write-back goes to the caller's variable, which for the pages is a member. The water
    // type stored in the project is not altered by filling the list.
    code = typeCodes[static_cast<std::size_t>(selection)];
}

void WaterIdentity::FillCountries(wxAutoComboBox* combo, bool reload, wxString& code)
{
    // A change of language needs new texts but not a new catalogue query, so the lists are read
    // again only on request. Codes and names stay untranslated and keep the same index.
    if (reload) {
        countryCodes.clear();
        countryNames.clear();
        for (const auto& row : MasterDatabase::GetCountries()) {
            countryCodes.Add(wxString::FromUTF8(row.cc2));
            countryNames.Add(wxString::FromUTF8(row.name));
        }
    }
    combo->Clear();
    // An unknown or empty code falls back to the first country of the catalogue, which is then
    // handed back as the code in use.
    std::size_t remembered = 0;
    for (std::size_t i = 0; i < countryCodes.size(); ++i) {
        if (countryCodes[i] == code)
            remembered = i;
        combo->Append(wxGetTranslation(countryNames[i]));
    }
    if (countryCodes.empty())
        return;
    // The pages create this combo box as a sorted one, so its positions follow the alphabet of the
    // shown language and not the order of countryCodes. The selection therefore goes by text,
    // since an index would pick a different country.
    combo->SetStringSelection(wxGetTranslation(countryNames[remembered]));
    code = countryCodes[remembered];
}

// The way back from the sorted combo box to a code. It compares with the names as translated now,
// so the combo box must have been filled in the current language. An unknown text gives an empty
// code, and of two names with the same translation the first one wins.
wxString WaterIdentity::CountryCodeOf(const wxString& shown) const
{
    for (std::size_t i = 0; i < countryNames.size(); ++i)
        if (wxGetTranslation(countryNames[i]) == shown)
            return countryCodes[i];
    return {};
}

// --- Module settings -----------------------------------------------------------------------------

DetailData WaterAnalysisModule::Setting(const std::string& name, const std::string& process) const
{
    // A setting that does not exist is recognised by the name "?". The exception names the setting
    // and the module, and adds the process unless that is "-", so a gap in the catalogue shows up
    // here and not as a wrong number later in a calculation.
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

// The tolerant counterpart of SettingValue: a missing setting gives false, does not throw, and
// leaves the value as the caller set it. The result has to be tested before the value is used.
bool WaterAnalysisModule::OptionalSettingValue(const std::string& name, const std::string& process,
                                               double& value) const
{
    const DetailData setting = Settings::GetSetting(SettingsModule(), name, "-", "-", process);
    if (!setting.IsOk())
        return false;
    value = setting.GetDoubleValue();
    return true;
}

// The limits belong to the setting itself, not to its value. A missing setting throws in Setting
// before either output is written.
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
    // With the extra styles cleared, wxWS_EX_BLOCK_EVENTS is off as well. That flag would keep
    // command events from climbing to the parent, and the notebook learns of feed buttons and
    // changed analyses in just that way.
    SetExtraStyle(0);
}

wxSizer* WaterPage::CreateColumn()
{
    // Has to come first when a page is built: the header row, labels, identity rows and panels
    // created afterwards are children of m_inner.
    m_inner = ScrolledInner(this);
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
    // The untranslated text is kept beside the label, because Localize needs the original key: a
    // text already translated could not be looked up for the next language.
    m_labels.emplace_back(l, text);
    return l;
}

wxTextCtrl* WaterPage::AddIdentityRows(wxFlexGridSizer* grid)
{
    // Ends with the country's label in the grid but without the country box. The caller has to add
    // the next cell itself, either the box alone or a row that contains it, or the following items
    // slip by one column. The source field is returned because each page binds it to its own
    // member.
    grid->Add(AddLabel("Water source"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* source = new wxTextCtrl(m_inner, WaterAnalysisFeedPage::ID_WATER_SOURCE, wxEmptyString, wxDefaultPosition,
                                  wxSize(200, -1), wxTE_PROCESS_ENTER);
    source->SetBackgroundColour(InputColour());
    grid->Add(source, 0, wxEXPAND);
    grid->Add(AddLabel("Water type"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_waterType = new wxChoice(m_inner, WaterAnalysisFeedPage::ID_WATER_TYPE, wxDefaultPosition, wxSize(200, -1));
    m_waterType->SetBackgroundColour(InputColour());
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
    // The button and the date picker are created here but placed by the caller, as the two pages
    // arrange them differently. The icon already reflects whether the liquid has a comment.
    m_commentsButton = new wxBitmapButton(
        m_inner, WaterAnalysisFeedPage::ID_COMMENTS,
        PageBitmap(CommentBitmapName(LiquidDetail(*m_project, "liquid/comments", m_liquid))), wxDefaultPosition,
        wxSize(32, -1));
    m_commentsButton->SetToolTip(Tr("Edit comments"));
    m_commentsButton->SetName(wxString::Format("comments.%d", m_liquid));
    // The picker may be empty (wxDP_ALLOWNONE), so a date read from it can be invalid and has to
    // be tested before it is compared.
    m_date = new wxDatePickerCtrl(m_inner, WaterAnalysisFeedPage::ID_SAMPLING_DATE, wxDefaultDateTime,
                                  wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator,
                                  "datectrl");
    if (m_module.DateInInputColour())
        m_date->SetBackgroundColour(InputColour());
}

void WaterPage::AddAnalysis(wxSizer* column, int options, int border)
{
    m_analysis = new WaterAnalysisPanel(m_project, m_liquid, options, m_inner, m_help, WaterAnalysisFeedPage::ID_ANALYSIS);
    column->Add(m_analysis, 0, wxEXPAND | wxALL, border);
    // The module decides whether there is a scaling panel and a summary. Either pointer can stay
    // null, and each helper that deals with the panels below the analysis tests for this.
    m_scaling = m_module.CreateScaling(m_project, m_liquid, m_inner);
    if (m_scaling) {
        m_scaling->SetExtraStyle(0);
        column->Add(m_scaling, 0, wxEXPAND | wxALL, border);
    }
    m_summary = m_module.CreateSummary(m_project, m_liquid, m_inner);
    if (m_summary)
        column->Add(m_summary, 0, wxEXPAND | wxALL, border);
}

void WaterPage::ShowBelowAnalysis()
{
    // The scaling panel shows what the project already holds, so whoever changed an input of it
    // must calculate the scaling first. The summary is different: its numbers are calculated here,
    // directly before they are shown.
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
    // The codes go into members and not straight back into the project, because filling the lists
    // may replace an unknown code with the one that is shown.
    m_typeCode = LiquidDetail(*m_project, "liquid/water.type", m_liquid).GetStringValue();
    m_identity.FillWaterTypes(m_waterType, m_project->GetModuleType(), m_typeCode);
    m_countryCode = LiquidDetail(*m_project, "liquid/country", m_liquid).GetStringValue();
    m_identity.FillCountries(m_country, true, m_countryCode);
}

void WaterPage::ShowIdentity()
{
    // Follows a change made behind the page, such as a pasted or loaded analysis, without filling
    // the lists again. A code that is not in the list leaves the selection and the remembered code
    // as they are.
    const wxString type = LiquidDetail(*m_project, "liquid/water.type", m_liquid).GetStringValue();
    if (const int i = m_identity.typeCodes.Index(type); i != wxNOT_FOUND) {
        m_typeCode = type;
        m_waterType->SetSelection(i);
    }
    const wxString country = LiquidDetail(*m_project, "liquid/country", m_liquid).GetStringValue();
    if (const int i = m_identity.countryCodes.Index(country); i != wxNOT_FOUND) {
        m_countryCode = country;
        // Chosen by text for the same reason as when filling: the index into countryCodes is not a
        // position in the sorted box.
        m_country->SetStringSelection(wxGetTranslation(m_identity.countryNames[static_cast<std::size_t>(i)]));
    }
}

void WaterPage::LocalizeIdentity()
{
    const std::pair<int, const char*> tips[] = {{WaterAnalysisFeedPage::ID_COPY, "Copy water analysis"},
                                                {WaterAnalysisFeedPage::ID_PASTE, "Paste water analysis"},
                                                {WaterAnalysisFeedPage::ID_COMMENTS, "Edit comments"}};
    // Shared by feed and blend pages, though the blend page has no paste button. FindWindow
    // searches below the inner panel and gives null for an id that is not there, and that tip is
    // skipped.
    for (const auto& [id, tip] : tips)
        if (wxWindow* button = m_inner->FindWindow(id))
            button->SetToolTip(Tr(tip));
    // Both lists are filled again from the remembered codes, so the same type and country stay
    // selected although their texts, and in the sorted box also their positions, have changed.
    m_identity.FillWaterTypes(m_waterType, m_project->GetModuleType(), m_typeCode);
    m_identity.FillCountries(m_country, false, m_countryCode);
    // The numbers are shown again in the new language's notation: a field left in the old one
    // would be read wrongly when the page is next taken over (10.5 read as 105).
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
}

void WaterPage::ShowBindings()
{
    // The order matters. First the bindings bring the project's values into the page members in
    // the displayed units, then the validators write the members into the fields. Reversed, the
    // fields would show the values of the previous round.
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void WaterPage::FitPage()
{
    // Called at the end of building a page, when the sizers hold everything they are to measure.
    // The inner content is fitted before the page takes its own size hints.
    FitScrolled(m_inner);
    GetSizer()->SetSizeHints(this);
}

void WaterPage::OnCountrySelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnCountrySelected", [&] {
        if (m_country->GetSelection() < 0)
            return;
        const wxString code = m_identity.CountryCodeOf(m_country->GetStringSelection());
        // Choosing the country that is already set, or a text that cannot be traced to a code,
        // ends here, so that the project is not marked as changed without a change.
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
        // Choosing the same type again must not throw away a design: everything below resets
        // results that depend on the type.
        if (code == m_typeCode)
            return;
        Project& p = *m_project;
        m_typeCode = code;
        LiquidDetail(p, "liquid/water.type", m_liquid).SetValue(code);
        p.SetChanged(true);
        NotifyChange(m_notification);
        // For a module whose design does not use the water type, the new type is stored and
        // reported, but status, messages and calculated values stay valid.
        if (!m_module.WaterTypeIsDesignInput())
            return;
        // At status 1 or below, the notebook's check takes the analysis as a design input again
        // and passes the water type on to the design.
        p.SetStatus(1);
        RaiseFlag(p, "arrangement/recalculate");
        m_module.ResetDesignMessages(p);
        // The standard recovery of the water type is a scaling input: modules without the
        // scaling estimate have neither.
        if (m_scaling) {
            // The water type's code is the process under which the standard recovery is looked up,
            // and a type without such a setting makes SettingValue throw. The recovery has to be
            // stored before the scaling is calculated with it.
            LiquidDetail(p, "scaling/recovery.rate", m_liquid)
                .SetValue(m_module.SettingValue("recovery.rate.std", code.utf8_string()));
            m_module.CalculateScaling(p, m_liquid);
        }
        // Comes after the calculation because the scaling panel is only refreshed here, not
        // calculated.
        ShowBelowAnalysis();
    });
}

void WaterPage::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterPage::OnEditComments", [&] {
        // This is a reference to the project's own detail, so after the dialog it already holds
        // the new text, and the icon chosen from it below is the right one.
        DetailData& comments = LiquidDetail(*m_project, "liquid/comments", m_liquid);
        if (!EditComments(this, m_commentsButton, comments, m_module.CommentDialogStyle()))
            return;
        // The change is announced directly to the parent window. The comment has no influence on
        // the design, so neither the status nor the design messages are touched.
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

// --- Feed page -----------------------------------------------------------------------------------

WaterAnalysisFeedPage::WaterAnalysisFeedPage(const WaterAnalysisModule& module, Project* project, int feed,
                                             wxWindow* parent, const VTHelpFileProvider& help, int id,
                                             const wxPoint& pos, const wxSize& size, long style)
    : WaterPage(module, project, feed, parent, help, id, pos, size, style), m_ids(module.FeedIds())
{
    // The controls are built here because the object is not yet a feed page while the WaterPage
    // constructor runs. By now the initializer list has also set m_ids, which supplies the ids of
    // several controls.
    CreateControls();
}

void WaterAnalysisFeedPage::CreateControls()
{
    Project& p = *m_project;
    wxSizer* column = CreateColumn();
    // The width is measured from a sample of ten characters, so the number fields fit the font in
    // use and do not depend on a fixed count of pixels.
    const int wide = TextWidth(m_inner, "0.12345678");

    // The header's three blocks (feed buttons and flow, the water's identification, comments and
    // date) stand side by side where the page is wide enough; a block that does not fit moves to
    // the next line.
    wxSizer* header = HeaderRow(column);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* feedRow = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxBitmapButton(m_inner, ID_ADD_FEED, ImageLoader::LoadPageBitmap("/icons/i16/list-add.xpm"));
    m_addButton->SetToolTip(Tr("Add feed"));
    m_addButton->SetName("feed.add");
    m_addButton->SetBitmapDisabled(PageBitmap("/icons/i16/list-add-dis.png"));
    feedRow->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL);
    auto* addLabel = Label(m_inner, Tr("Add feed"), true);
    m_labels.emplace_back(addLabel, "Add feed");
    feedRow->Add(addLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    feedRow->AddSpacer(20);
    m_removeButton = new wxBitmapButton(m_inner, ID_REMOVE_FEED, ImageLoader::LoadPageBitmap("/icons/i16/delete.xpm"));
    m_removeButton->SetToolTip(Tr("Remove feed"));
    m_removeButton->SetName("feed.remove");
    m_removeButton->SetBitmapDisabled(PageBitmap("/icons/i16/delete-dis.png"));
    feedRow->Add(m_removeButton, 0, wxALIGN_CENTER_VERTICAL);
    auto* removeLabel = Label(m_inner, Tr("Remove feed"), true);
    m_labels.emplace_back(removeLabel, "Remove feed");
    feedRow->Add(removeLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    left->Add(feedRow, 0, wxBOTTOM, 6);
    // The flow row: paste, the source flow rate, copy (the clipboard buttons at its two ends).
    auto* flowRow = new wxBoxSizer(wxHORIZONTAL);
    auto* paste = new wxBitmapButton(m_inner, ID_PASTE, PageBitmap("/icons/i16/wa-paste.png"));
    paste->SetToolTip(Tr("Paste water analysis"));
    paste->SetName(wxString::Format("paste.%d", m_liquid));
    flowRow->Add(paste, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    flowRow->AddStretchSpacer();
    flowRow->Add(AddLabel("Source flow rate", m_module.SourceFlowSuffix()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_flowField = InputField(m_inner, m_ids.flowRate, wide);
    m_flowField->SetName("flow.rate");
    flowRow->Add(m_flowField, 0, wxALIGN_CENTER_VERTICAL);
    m_flowUnit = Label(m_inner, UnitLabel(p, "m3/h"));
    flowRow->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    flowRow->AddStretchSpacer();
    auto* copy = new wxBitmapButton(m_inner, ID_COPY, PageBitmap("/icons/i16/wa-copy.png"));
    copy->SetToolTip(Tr("Copy water analysis"));
    copy->SetName(wxString::Format("copy.%d", m_liquid));
    flowRow->Add(copy, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    left->Add(flowRow, 0, wxEXPAND);
    // Room under the flow row, so that the feed buttons stand level with the water's top rows.
    left->AddSpacer(3 * m_removeButton->GetBestSize().y);
    auto* feedBlock = new wxBoxSizer(wxHORIZONTAL);
    feedBlock->Add(left, 0, wxEXPAND);
    // An empty item with stretch factor 1 takes the block's spare width and keeps the buttons and
    // the flow row at the left.
    feedBlock->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    header->Add(feedBlock, 1, wxEXPAND);

    // Identification of the water.
    auto* grid = new wxFlexGridSizer(2, 4, 5);
    // Column 1 holds the entry fields. It takes the extra width, while the labels in column 0 keep
    // their natural size.
    grid->AddGrowableCol(1);
    wxTextCtrl* source = AddIdentityRows(grid);
    // Fills the cell beside the country label that AddIdentityRows left open: the feed page puts
    // the place into the same row.
    auto* countryRow = new wxBoxSizer(wxHORIZONTAL);
    countryRow->Add(m_country, 1, wxALIGN_CENTER_VERTICAL);
    countryRow->Add(AddLabel("Place"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* place = new wxTextCtrl(m_inner, m_ids.place, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTE_PROCESS_ENTER);
    place->SetBackgroundColour(InputColour());
    countryRow->Add(place, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(countryRow, 0, wxEXPAND);
    grid->Add(AddLabel("Water library"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* libraryRow = new wxBoxSizer(wxHORIZONTAL);
    m_libraryLoad = new wxBitmapButton(m_inner, m_ids.libraryLoad, PageBitmap("/icons/i16/folder.png"));
    m_libraryLoad->SetToolTip(Tr("Select water analysis from water library"));
    m_libraryStore =
        new wxBitmapButton(m_inner, m_ids.libraryStore, ImageLoader::LoadPageBitmap("/icons/i16/floppy.xpm"));
    m_libraryStore->SetToolTip(Tr("Store current analysis to water library"));
    m_libraryLoad->SetName(wxString::Format("library.from.%d", m_liquid));
    m_libraryStore->SetName(wxString::Format("library.into.%d", m_liquid));
    libraryRow->Add(m_libraryLoad);
    libraryRow->Add(m_libraryStore, 0, wxLEFT, 3);
    grid->Add(libraryRow);
    header->Add(grid, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    // Comments and date of sampling.
    CreateCommentAndDate();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->AddSpacer(13);
    right->Add(m_commentsButton, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    right->AddSpacer(14);
    right->Add(AddLabel("Date of sampling"), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    right->Add(m_date, 0, wxLEFT | wxRIGHT, 3);
    header->Add(right, 0, wxLEFT | wxRIGHT, 3);

    column->Add(new wxStaticLine(m_inner, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    // Only feed 1 offers the kinds of analysis; the further feeds are full analyses.
    AddAnalysis(column, m_module.AnalysisOptions(m_liquid), 0);

    // A binding joins three things: a page member, its control and the address of a project
    // detail. The details therefore have to stay where they are for as long as the page lives, and
    // new values must be written into them, not put in their place.
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_flow, m_flowField, &LiquidDetail(p, "liquid/flow.rate", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_source, source, &LiquidDetail(p, "liquid/water.source", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_place, place, &LiquidDetail(p, "liquid/place", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(1, &m_sampling, m_date, &LiquidDetail(p, "liquid/sampling.date", m_liquid)));
    // The validator has to point to the same member as the field's binding. The member is where
    // the two halves of the transfer meet, and with different ones an entry would never reach the
    // project.
    m_flowField->SetValidator(DoubleValidator(&m_flow, Fixed, 2, 0x35, 0.0, 999999.0, 0.0));
    source->SetValidator(TextEnterValidator(&m_source));
    place->SetValidator(TextEnterValidator(&m_place));
    LoadIdentity();

    // The flow field reports to the page directly (its id is not fixed in every module).
    m_flowField->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this);
    if (wxStatusBar* bar = StatusBarOf(this))
        if (auto* v = dynamic_cast<Validator*>(m_flowField->GetValidator()))
            v->SetStatusBar(bar);
    // Needs the bindings and validators made above, as these are what carries the stored values
    // into the fields.
    ShowBindings();
    EnableScaling(IsFull());
    FitPage();
}

void WaterAnalysisFeedPage::BindControlEvents()
{
    // The flow field is missing here on purpose of its direct binding: OnTextEnter skips the
    // event, so a second binding on the page would run the handler twice for one Enter.
    Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this, ID_WATER_SOURCE);
    Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this, m_ids.place);
    Bind(wxEVT_COMBOBOX, &WaterAnalysisFeedPage::OnCountrySelected, this, ID_COUNTRY);
    Bind(wxEVT_DATE_CHANGED, &WaterAnalysisFeedPage::OnDateChanged, this, ID_SAMPLING_DATE);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnEditComments, this, ID_COMMENTS);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnLoadFromLibrary, this, m_ids.libraryLoad);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnStoreToLibrary, this, m_ids.libraryStore);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnCopyAnalysis, this, ID_COPY);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnPasteAnalysis, this, ID_PASTE);
    // One handler covers the range of ids from add to remove, so ID_ADD_FEED must not be greater
    // than ID_REMOVE_FEED and no other button may have an id between them.
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnFeedButton, this, ID_ADD_FEED, ID_REMOVE_FEED);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnAnalysisChanged, this, ID_ANALYSIS_CHANGED);
}

bool WaterAnalysisFeedPage::IsFull() const
{
    return FullAnalysis(*m_project, m_liquid);
}

void WaterAnalysisFeedPage::SetFeedCount(int count)
{
    // Between one and three feeds are possible: with one, nothing can be removed; with three,
    // nothing can be added. For a lone feed TransferDetailsToWindow looks at the add button again,
    // because there the kind of analysis matters too.
    m_addButton->Enable(m_module.FeedsCanBeAdded() && count < 3);
    m_removeButton->Enable(count > 1);
}

void WaterAnalysisFeedPage::EnableFlowRate(bool enable)
{
    // A single feed has its flow entered on its own page. With several feeds the notebook locks
    // this field and the flows are entered on the blend page, so that there is one place to change
    // them.
    m_flowField->Enable(enable);
}

void WaterAnalysisFeedPage::TransferDetailsFromWindow()
{
    // Takes the page over in three steps: the analysis editor stores its own values, the
    // validators fill the page members, and the bindings write the members into the project. The
    // last step would store old numbers if the validators had not run.
    m_analysis->TransferDetailsFromWindow();
    TransferDataFromWindow();
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    m_project->SetChanged(changed);
    // The transfer reports through this flag that a value with a bearing on the design has
    // changed. Then results built on the old value no longer hold, so the status goes back to 1
    // and the design messages are reset.
    if (relevant) {
        NotifyChange(m_notification);
        m_project->SetStatus(1);
        m_module.ResetDesignMessages(*m_project);
    }
}

void WaterAnalysisFeedPage::TransferDetailsToWindow()
{
    // Shows the project on the page again and stores nothing. After a paste or a load from the
    // library this has to run before the fields are read, or their old texts would overwrite the
    // new water.
    m_analysis->TransferDetailsToWindow();
    ShowBindings();
    ShowIdentity();
    // Feeds are blended ion by ion: a lone feed given as a short analysis takes no second one.
    if (ProjectDetail(*m_project, "arrangement/feed.count").GetLongValue() == 1)
        m_addButton->Enable(m_module.FeedsCanBeAdded() && IsFull());
    ShowBelowAnalysis();
}

void WaterAnalysisFeedPage::UpdateUnits(bool transfer)
{
    m_flowUnit->SetLabel(UnitLabel(*m_project, "m3/h"));
    m_analysis->UpdateUnits(transfer);
    UpdateUnitsBelowAnalysis(transfer);
    // With transfer the numbers are shown again in the new unit. Without it, this page changes
    // just the unit's label.
    if (transfer)
        ShowBindings();
    // Unit labels differ in width, so the row has to be laid out again.
    m_inner->Layout();
}

void WaterAnalysisFeedPage::Localize()
{
    m_analysis->Localize();
    LocalizeBelowAnalysis();
    for (auto& [label, text] : m_labels) {
        const std::string key(text);
        // Three endings are possible: the captions of the two feed buttons get none, the flow rate
        // gets the module's own suffix, and the other labels get a colon, so "Country" becomes the
        // translated word followed by ":".
        const bool plain = key == "Add feed" || key == "Remove feed";
        Relabel(label, Tr(text) + (key == "Source flow rate" ? m_module.SourceFlowSuffix() : plain ? "" : ":"));
    }
    m_addButton->SetToolTip(Tr("Add feed"));
    m_removeButton->SetToolTip(Tr("Remove feed"));
    m_libraryLoad->SetToolTip(Tr("Select water analysis from water library"));
    m_libraryStore->SetToolTip(Tr("Store current analysis to water library"));
    LocalizeIdentity();
    // A source named in the catalogue's words reads in the new language (taken with the next
    // Enter); one the user typed has no translation and stays.
    if (auto* source = dynamic_cast<wxTextCtrl*>(m_inner->FindWindow(ID_WATER_SOURCE)); source && !source->IsEmpty())
        if (const wxString translated = wxGetTranslation(source->GetValue()); translated != source->GetValue())
            source->ChangeValue(translated);
    FitScrolled(m_inner);
    Layout();
}

void WaterAnalysisFeedPage::RefreshMessages()
{
    Project& p = *m_project;
    const long feeds = ProjectDetail(p, "arrangement/feed.count").GetLongValue();
    // With one feed the messages concern that feed's own analysis. With two or three they concern
    // liquid 0, because then the design works with the blend and not with a single feed.
    m_module.SetMessagesAnalysis(p, feeds == 1 ? m_liquid : 0);
    p.SetStatus(1);
    RaiseFlag(p, "arrangement/recalculate");
    ReportMessages(this, p, m_module.AnalysisMessages(p));
    NotifyChange(m_notification);
    // The kind of analysis may just have changed between short and full, and a lone feed can get a
    // second one only when its analysis is full.
    if (feeds == 1)
        m_addButton->Enable(m_module.FeedsCanBeAdded() && IsFull());
}

void WaterAnalysisFeedPage::RaiseAnalysisChanged()
{
    // ProcessEvent runs the handlers before it returns, unlike a posted event, so the caller can
    // rely on the blend being marked as unchecked when the next statement runs. The flag for a
    // full analysis is carried in both number fields, as the handlers accept either.
    wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChanged);
    changed.SetExtraLong(IsFull() ? 1 : 0);
    changed.SetInt(IsFull() ? 1 : 0);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}

void WaterAnalysisFeedPage::OnFeedButton(wxCommandEvent& event)
{
    // What was typed is stored before the notebook acts on the click: adding and removing feeds
    // works on the project's liquids, and the pages are afterwards filled from them.
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnFeedButton", [&] { TransferDetailsFromWindow(); });
    // The notebook cannot tell from the button id which feed page was clicked. Removing a feed
    // takes its number from this field.
    event.SetExtraLong(m_liquid);
    // Without Skip the click would end at this page and the notebook would neither add nor remove
    // a feed.
    event.Skip();
}

void WaterAnalysisFeedPage::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnTextEnter", [&] {
        // A flow that is not a number is refused: the stored flow is shown again.
        if (event.GetEventObject() == m_flowField && !field_text::IsNumberText(m_flowField->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
            TransferDataToWindow();
            return;
        }
        // The page is stored first, then the feed flows are summed and the change is announced.
        // The fields are filled once more at the end, because the module may have altered stored
        // values on the way.
        TransferDetailsFromWindow();
        m_module.SumFeedFlows(*m_project);
        RaiseAnalysisChanged();
        TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
        TransferDataToWindow();
    });
    // The return for a refused number leaves the guarded block only, so the event is passed on in
    // both cases.
    event.Skip();
}

void WaterAnalysisFeedPage::OnAnalysisChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnAnalysisChanged", [&] {
        // The sender may put the mark for a full analysis into either number field, and one of
        // them is enough. A short analysis switches the scaling estimate off.
        EnableScaling(event.GetExtraLong() != 0 || event.GetInt() != 0);
        // The flag is raised before the module is called, so the module already finds the blend
        // marked as due for calculation.
        RaiseFlag(*m_project, "arrangement/calculate.blend");
        m_module.FeedAnalysisChanged(*m_project, m_liquid);
        // What the module made of the water (its sums, its balance) is shown at once where the
        // page shows the sums.
        if (m_summary) {
            m_analysis->TransferDetailsToWindow();
            ShowBelowAnalysis();
        }
        // Comes last so that the messages are formed from the values as the module left them.
        RefreshMessages();
    });
    // Passed on to the notebook, which marks the blend as unchecked. Stopping the event here would
    // let a design go on with an outdated blend.
    event.Skip();
}

void WaterAnalysisFeedPage::OnDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnDateChanged", [&] {
        // A sampling date cannot lie in the future.
        const wxDateTime now = wxDateTime::Now();
        // The picker can be empty, and an empty date is not compared. A date of tomorrow is
        // replaced by the present moment, today's and earlier dates stay.
        if (event.GetDate().IsValid() && event.GetDate().IsLaterThan(now))
            m_date->SetValue(now);
        // The picker has no validator: its date is taken here.
        m_sampling = m_date->GetValue();
        m_project->SetChanged(true);
        // Stores the date member set just above together with the rest of the page, then fills the
        // page again from the project.
        TransferDetailsFromWindow();
        TransferDetailsToWindow();
        NotifyChange(m_notification);
    });
}

void WaterAnalysisFeedPage::OnLoadFromLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnLoadFromLibrary", [&] {
        WaterLibDialog dialog(m_project->GetLogger(), this, wxID_ANY);
        // The dialog receives the project's own liquid to fill. If the user picks nothing, the
        // method ends before the page or the messages are touched.
        if (!dialog.SelectLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid)))
            return;
        FreezeShown freeze(this);
        // The loaded values must be shown before the page is read back. With
        // TransferDetailsFromWindow first, the texts of the previous water would be written over
        // the ones just loaded.
        TransferDetailsToWindow();
        m_analysis->UpdateAnalysis();
        TransferDetailsFromWindow();
        RefreshMessages();
    });
}

namespace {

// Moves an ion the analysis names but the calculation does not know into its sodium or chloride
// equivalent, keeping the balance of charges; the name list tells the user what was moved.
void ConvertIonToNaCl(LiquidData& liquid, const wxString& source, const wxString& target, bool& converted,
                      wxString& names)
{
    // Works on the liquid's details alone and shows nothing. A detail that is missing gives null,
    // and apart from the original amount, each one is needed for the conversion.
    DetailList& d = liquid.GetDetails();
    DetailData* name = d.TryGetDetail("liquid/" + source + ".name");
    DetailData* meql = d.TryGetDetail("liquid/" + source + ".meql");
    DetailData* orig = d.TryGetDetail("liquid/" + source + ".orig");
    DetailData* targetOrig = d.TryGetDetail("liquid/" + target + ".orig");
    DetailData* targetMeql = d.TryGetDetail("liquid/" + target + ".meql");
    DetailData* targetUnit = d.TryGetDetail("liquid/" + target + ".unit");
    // Only an ion the user named is moved, with whatever amount it holds. The catalogue gives each
    // other ion its key as a placeholder name, which no user gave it.
    if (!name || !meql || !targetOrig || !targetMeql || !targetUnit || name->GetStringValue().empty() ||
        name->GetStringValue() == source)
        return;
    // The list grows over several calls: two moved ions named A and B come out as "A, B" in the
    // message to the user.
    if (!names.empty())
        names += ", ";
    names += name->GetStringValue();
    const double amount = meql->GetDoubleValue();
    // The amount is added twice, in equivalents and in the unit in which the target was entered.
    // Moving 2 meq/l to sodium raises its equivalents from 5 to 7, and if sodium is given in mg/l,
    // its entry grows by about 46. What the one ion loses the other gains, so the sum of charges
    // stays the same.
    targetOrig->SetValue(targetOrig->GetDoubleValue() +
                         IonTable::Instance().ConvertFromMeql(amount, target.utf8_string(),
                                                              targetUnit->GetStdStringValue()));
    targetMeql->SetValue(targetMeql->GetDoubleValue() + amount);
    // Without a name the ion no longer counts as given by the user, so a second call finds nothing
    // to move and the amount cannot be added twice.
    name->SetValue(wxString());
    if (orig)
        orig->SetValue(0.0);
    meql->SetValue(0.0);
    // Is set but not cleared here, so one moved ion among the four candidates is enough for the
    // message.
    converted = true;
}

} // namespace

void WaterAnalysisFeedPage::OnPasteAnalysis(wxCommandEvent& event)
{
    // With nothing to paste, the event is passed on and the user is not asked anything.
    if (!WaterClipboard::LiquidAvailable()) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnPasteAnalysis", [&] {
        const wxString caption = Tr("Paste water analysis");
        if (gui_utils::ShowMessage(Tr("Do you really want to replace your water analysis?"), caption,
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        LiquidData* liquid = m_project->GetProjectData()->GetLiquid(m_liquid);
        // There are two ways to paste. This one treats the water as an ordinary change of the
        // analysis and ends there. The other one below prepares it for the design, with automatic
        // balancing and the conversion of extra ions.
        if (!m_module.PasteConvertsForDesign()) {
            PasteAsAnalysisChange(*liquid);
            return;
        }
        bool balancing = false;
        bool converted = false;
        wxString names;
        if (WaterClipboard::GetLiquid(liquid)) {
            DetailData* automatic = liquid->GetDetails().TryGetDetail("liquid/balance.auto");
            // Balancing is turned on only where it exists and is off, and the user hears about it
            // only in that case. A water that already balances automatically gives no message.
            if (automatic && !automatic->GetBoolValue()) {
                automatic->SetValue(true);
                if (DetailData* ph = liquid->GetDetails().TryGetDetail("liquid/balance.ph"))
                    ph->SetValue(true);
                balancing = true;
            }
            // The two x ions go to sodium and the two y ions to chloride, so an amount stays on
            // its own side of the charge balance.
            ConvertIonToNaCl(*liquid, "x1", "na", converted, names);
            ConvertIonToNaCl(*liquid, "x2", "na", converted, names);
            ConvertIonToNaCl(*liquid, "y1", "cl", converted, names);
            ConvertIonToNaCl(*liquid, "y2", "cl", converted, names);
        }
        {
            // The block ends the freeze before the message box opens. The page is filled from the
            // project and not read back, because its fields still hold the replaced water.
            FreezeShown freeze(this);
            TransferDetailsToWindow();
            // The pasted water may be of another analysis type: the editor takes it on as it is.
            m_analysis->UpdateAnalysis();
        }
        // A new water in a feed: the blend is mixed again and has to be looked at before the
        // design takes it (this page's handler and the notebook's after it).
        RaiseAnalysisChanged();
        // One box reports both adjustments. The blank line between the texts is added only when
        // both apply.
        if (balancing || converted) {
            wxString text;
            if (balancing)
                text = Tr("Automatic balancing of the water analysis was turned on.");
            if (balancing && converted)
                text += "\n\n";
            if (converted)
                text += wxString::Format(
                    Tr("The ion concentrations for\n\n%s\n\nwere converted to the equivalent NaCl concentrations."),
                    names);
            gui_utils::ShowMessage(text, caption, wxOK | wxICON_INFORMATION, this);
        }
        // The messages are evaluated at the end, from the balanced and converted water.
        RefreshMessages();
    });
}

void WaterAnalysisFeedPage::PasteAsAnalysisChange(LiquidData& liquid)
{
    if (!WaterClipboard::GetLiquid(&liquid))
        return;
    // The type is changed before the page is shown, so that the editor opens the pasted water as a
    // full analysis straight away.
    if (m_module.PasteMakesFullAnalysis())
        if (DetailData* type = liquid.GetDetails().TryGetDetail("liquid/analysis.type"))
            type->SetValue(wxString("FULL"));
    {
        FreezeShown freeze(this);
        TransferDetailsToWindow();
        m_analysis->UpdateAnalysis();
    }
    // Processed at once, as the analysis editor reports its changes: this page's handler and the
    // notebook's after it (the blend is no longer the one looked at).
    RaiseAnalysisChanged();
}

void WaterAnalysisFeedPage::OnStoreToLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnStoreToLibrary", [&] {
        WaterLibDialog::SaveLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid));
    });
}

// --- Blend page ----------------------------------------------------------------------------------

WaterAnalysisBlendPage::WaterAnalysisBlendPage(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                                               const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : WaterPage(module, project, 0, parent, help, id, pos, size, style)
{
    // The base class was given liquid 0, the blend, so the shared identity, comment and copy code
    // works on the blend without a special case.
    CreateControls();
}

void WaterAnalysisBlendPage::CreateControls()
{
    Project& p = *m_project;
    wxSizer* column = CreateColumn();
    const int wide = TextWidth(m_inner, "0.12345678");

    // The row of the feed flows (with the plant's gross water volume where the module shows it),
    // the description of the blend and its comments and date: side by side where the page is wide
    // enough, a block that does not fit on the next line.
    wxSizer* header = HeaderRow(column);
    // Six columns: the row's name, three feeds, the blend, and the buttons or the unit. The grid
    // fills row by row, so each of the three rows must add exactly six items, or everything after
    // it moves into the wrong column.
    auto* blendGrid = new wxFlexGridSizer(6, 4, 4);
    // These captions are kept apart from m_labels because Localize shows them without the colon
    // that the others get.
    m_headers.emplace_back(Label(m_inner, Tr("Feed No."), true), "Feed No.");
    blendGrid->Add(m_headers.back().first, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    for (int f = 0; f < 3; ++f) {
        m_feedLabels[f] = Label(m_inner, wxString::Format("%d", f + 1));
        blendGrid->Add(m_feedLabels[f], 0, wxALIGN_CENTER);
    }
    m_headers.emplace_back(Label(m_inner, Tr("Blend"), true), "Blend");
    blendGrid->Add(m_headers.back().first, 0, wxALIGN_CENTER);
    m_recalculate = new wxBitmapButton(m_inner, ID_RECALCULATE, ImageLoader::LoadPageBitmap("/icons/i16/calculator.xpm"));
    m_recalculate->SetToolTip(Tr("Recalculate Blend"));
    m_recalculate->SetName("blend.calculate");
    auto* copy = new wxBitmapButton(m_inner, ID_COPY, PageBitmap("/icons/i16/wa-copy.png"));
    copy->SetToolTip(Tr("Copy water analysis"));
    copy->SetName("copy.0");
    auto* blendButtons = new wxBoxSizer(wxHORIZONTAL);
    blendButtons->Add(m_recalculate);
    blendButtons->Add(copy, 0, wxLEFT, 3);
    blendGrid->Add(blendButtons);
    m_flowRowLabel = Label(m_inner, Tr("Flow rate"));
    blendGrid->Add(m_flowRowLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    for (int f = 0; f < 3; ++f) {
        // All three fields share one id, so a handler must tell them apart by the event's object
        // and not by its id. The names count from 1 like the feeds, while the arrays count from 0.
        m_flowFields[f] = InputField(m_inner, m_module.FeedIds().flowRate, wide);
        m_flowFields[f]->SetName(wxString::Format("flow.rate.%d", f + 1));
        blendGrid->Add(m_flowFields[f]);
    }
    auto* blendFlow = ResultField(m_inner, wxID_ANY, wide);
    blendGrid->Add(blendFlow);
    m_flowUnit = Label(m_inner, UnitLabel(p, "m3/h"));
    blendGrid->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL);
    m_headers.emplace_back(Label(m_inner, Tr("Fraction")), "Fraction");
    blendGrid->Add(m_headers.back().first, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    for (int f = 0; f < 3; ++f) {
        m_shareFields[f] = ResultField(m_inner, wxID_ANY, wide);
        blendGrid->Add(m_shareFields[f]);
    }
    auto* blendShare = ResultField(m_inner, wxID_ANY, wide);
    blendGrid->Add(blendShare);
    auto* percentLabel = Label(m_inner, "[%]");
    blendGrid->Add(percentLabel, 0, wxALIGN_CENTER_VERTICAL);
    auto* flows = new wxBoxSizer(wxVERTICAL);
    flows->Add(blendGrid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    auto* flowBlock = new wxBoxSizer(wxHORIZONTAL);
    flowBlock->Add(flows);
    flowBlock->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    header->Add(flowBlock);
    // Stays null in a module that does not show the gross volume. The binding further down is made
    // only when the field exists.
    VtTextCtrl* grossVolume = nullptr;
    if (m_module.BlendShowsGrossVolume()) {
        // What the plant treats per cycle, beside the flows that make it up.
        auto* grossGrid = new wxFlexGridSizer(3, 0, 0);
        grossGrid->Add(AddLabel("Gross water volume"), 0, wxALIGN_CENTER_VERTICAL);
        grossVolume = ResultField(m_inner, wxID_ANY, 80);
        grossVolume->SetName("project/wbrutto");
        grossGrid->Add(grossVolume, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
        m_grossVolumeUnit = Label(m_inner, UnitLabel(p, "m3"));
        grossGrid->Add(m_grossVolumeUnit, 0, wxALIGN_CENTER_VERTICAL);
        // Below the volume a square as high as the "[%]" label lifts it off the bottom of the row.
        const int percent = percentLabel->GetBestSize().y;
        grossGrid->Add(percent, percent);
        header->Add(grossGrid, 0, wxALIGN_BOTTOM);
    }
    header->AddSpacer(10);

    auto* grid = new wxFlexGridSizer(2, 4, 5);
    grid->AddGrowableCol(1);
    wxTextCtrl* source = AddIdentityRows(grid);
    // The country box fills the cell that AddIdentityRows left open. A blend has no single place
    // of origin, so unlike on a feed page the box stands alone.
    grid->Add(m_country);
    header->Add(grid, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    CreateCommentAndDate();
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_commentsButton);
    buttons->AddSpacer(5);
    // The blend is calculated from the feeds, so it is neither taken from nor stored into the
    // water library: the box stays hidden, its place kept so that the page looks as the feeds'.
    // A module whose blend page has no such box leaves it out.
    if (m_module.BlendKeepsLibraryPlace()) {
        m_libraryBox = new wxPanel(m_inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
        m_libraryBox->SetBackgroundColour(wxColour(254, 244, 231));
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        auto* libraryPicture = new wxStaticBitmap(m_libraryBox, wxID_STATIC, PageBitmap("/icons/i24/h2oanalysis.png"),
                                                  wxDefaultPosition, wxSize(20, 20));
        libraryPicture->SetToolTip(Tr("Water library"));
        box->Add(libraryPicture, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* libraryLoad =
            new wxBitmapButton(m_libraryBox, ID_LIBRARY_LOAD, ImageLoader::LoadPageBitmap("/icons/i16/search.xpm"));
        libraryLoad->SetToolTip(Tr("Select water analysis from water library"));
        box->Add(libraryLoad, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* libraryStore =
            new wxBitmapButton(m_libraryBox, ID_LIBRARY_STORE, ImageLoader::LoadPageBitmap("/icons/i16/floppy.xpm"));
        libraryStore->SetToolTip(Tr("Store current analysis to water library"));
        box->Add(libraryStore, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        m_libraryBox->SetSizer(box);
        buttons->Add(m_libraryBox, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
        m_libraryBox->Hide();
    }
    side->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT, 3);
    side->Add(AddLabel("Date of sampling"), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    side->Add(m_date, 0, wxLEFT | wxRIGHT, 3);
    header->Add(side, 0, wxLEFT | wxRIGHT, 3);

    column->Add(new wxStaticLine(m_inner, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // The blend is calculated from the feeds: no kinds of analysis to choose.
    AddAnalysis(column, m_module.AnalysisOptions(0), 3);

    for (int f = 0; f < 3; ++f) {
        // Array index f belongs to liquid f + 1, because liquid 0 is the blend. The blend's own
        // flow and share take index 3, after the three feeds.
        m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_flows[f], m_flowFields[f],
                                                               &LiquidDetail(p, "liquid/flow.rate", f + 1)));
        // These raw pointers stay valid while the vector grows: it holds unique_ptrs, and moving
        // those leaves the TransferDetail objects where they are. They allow a single column to be
        // refreshed without the rest of the page.
        m_flowTransfers[f] = m_transfers.back().get();
        m_flowFields[f]->SetValidator(DoubleValidator(&m_flows[f], Significant, 6, 17, 0.0, 999999.0, 0.0));
    }
    m_transfers.push_back(std::make_unique<TransferDetail>(0, &m_flows[3], blendFlow, &LiquidDetail(p, "liquid/flow.rate", 0)));
    blendFlow->SetValidator(DoubleValidator(&m_flows[3], Fixed, 2, 17, 0.0, 999999.0, 0.0));
    for (int f = 0; f < 3; ++f) {
        m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_shares[f], m_shareFields[f],
                                                               &LiquidDetail(p, "liquid/flow.fraction", f + 1)));
        m_shareTransfers[f] = m_transfers.back().get();
        m_shareFields[f]->SetValidator(DoubleValidator(&m_shares[f], Fixed, 2, 17, 0.0, 999999.0, 0.0));
    }
    m_transfers.push_back(std::make_unique<TransferDetail>(0, &m_shares[3], blendShare, &LiquidDetail(p, "liquid/flow.fraction", 0)));
    blendShare->SetValidator(DoubleValidator(&m_shares[3], Fixed, 2, 17, 0.0, 999999.0, 0.0));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_source, source, &LiquidDetail(p, "liquid/water.source", 0)));
    source->SetValidator(TextEnterValidator(&m_source));
    m_transfers.push_back(std::make_unique<TransferDetail>(1, &m_sampling, m_date, &LiquidDetail(p, "liquid/sampling.date", 0)));
    if (grossVolume) {
        // This value belongs to the project and not to a liquid, so the binding goes to a project
        // detail.
        m_transfers.push_back(
            std::make_unique<TransferDetail>(0, &m_grossVolume, grossVolume, &ProjectDetail(p, "project/wbrutto")));
        grossVolume->SetValidator(DoubleValidator(&m_grossVolume, Significant, 6, 0, 0.0, 0.0, 0.0));
    }
    LoadIdentity();

    // The flow fields report to the page directly (their id is not fixed in every module).
    for (VtTextCtrl* field : m_flowFields)
        field->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisBlendPage::OnFlowRateEnter, this);
    if (wxStatusBar* bar = StatusBarOf(this))
        for (VtTextCtrl* field : m_flowFields)
            if (auto* v = dynamic_cast<Validator*>(field->GetValidator()))
                v->SetStatusBar(bar);
    ShowBindings();
    FitPage();
}

void WaterAnalysisBlendPage::BindControlEvents()
{
    Bind(wxEVT_BUTTON, &WaterAnalysisBlendPage::OnRecalculateBlend, this, ID_RECALCULATE);
    Bind(wxEVT_BUTTON, &WaterAnalysisBlendPage::OnCopyAnalysis, this, ID_COPY);
    Bind(wxEVT_TEXT_ENTER, &WaterAnalysisBlendPage::OnWaterSourceEnter, this, ID_WATER_SOURCE);
    Bind(wxEVT_COMBOBOX, &WaterAnalysisBlendPage::OnCountrySelected, this, ID_COUNTRY);
    Bind(wxEVT_DATE_CHANGED, &WaterAnalysisBlendPage::OnDateChanged, this, ID_SAMPLING_DATE);
    Bind(wxEVT_BUTTON, &WaterAnalysisBlendPage::OnEditComments, this, ID_COMMENTS);
    Bind(wxEVT_BUTTON, &WaterAnalysisBlendPage::OnAnalysisChanged, this, ID_ANALYSIS_CHANGED);
}

void WaterAnalysisBlendPage::SetFeedCount(int count)
{
    // The previous count tells which columns are new. Going from 2 to 3 refreshes the third column
    // and leaves the second alone. Going from 3 to 1 disables columns two and three, which are
    // then blanked. The first column is not touched, since feed 1 is always there.
    const int before = m_feedCount;
    m_feedCount = count;
    for (int f = 1; f < 3; ++f) {
        const bool on = count > f;
        m_feedLabels[f]->Enable(on);
        m_flowFields[f]->Enable(on);
        m_shareFields[f]->Enable(on);
        if (on && f >= before) {
            // A feed added again shows its own values, not the blank of the unused column.
            for (TransferDetail* t : {m_flowTransfers[f], m_shareTransfers[f]})
                t->TransferToWindow(m_project->GetUnitSystemDisplay(), 1.0);
            for (VtTextCtrl* field : {m_flowFields[f], m_shareFields[f]})
                if (wxValidator* v = field->GetValidator())
                    v->TransferToWindow();
        }
    }
    BlankUnusedFeeds();
}

void WaterAnalysisBlendPage::BlankUnusedFeeds()
{
    // A feed that does not exist has no flow and no share; whatever its liquid still holds
    // from an earlier feed is not shown as if it took part in the blend.
    for (int f = m_feedCount; f < 3; ++f)
        for (VtTextCtrl* field : {m_flowFields[f], m_shareFields[f]})
            field->ChangeValue(wxEmptyString);
}

void WaterAnalysisBlendPage::CalculateAndRefresh(bool normalise)
{
    // Mixes before showing: the refresh reads liquid 0, which this call brings up to date.
    m_module.CalculateBlendPage(*m_project);
    RefreshAnalysis(normalise);
}

void WaterAnalysisBlendPage::RefreshAnalysis(bool normalise)
{
    // Normalising changes the blend in the analysis editor, so it has to come before the transfer
    // to the window at the end. The scaling switch also reads the kind of analysis that liquid 0
    // holds at this point.
    if (normalise)
        m_analysis->NormalizeLiquid();
    m_analysis->EnableDefaultUnitButton(false);
    EnableScaling(FullAnalysis(*m_project, 0));
    TransferDetailsToWindow();
}

void WaterAnalysisBlendPage::TransferDetailsFromWindow()
{
    // This also reads the blank fields of unused feeds into the page members. The loop that
    // follows puts the project's values back into them before the bindings write anything, so it
    // must stay between the two transfers.
    TransferDataFromWindow();
    // The blank fields of unused feeds leave their liquids as they are.
    for (int f = m_feedCount; f < 3; ++f)
        for (TransferDetail* t : {m_flowTransfers[f], m_shareTransfers[f]})
            t->TransferToWindow(m_project->GetUnitSystemDisplay(), 1.0);
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    m_project->SetChanged(changed);
    NotifyChange(m_notification);
    // Only a change that matters for the design sets the status back. Others, such as those the
    // transfer does not report as relevant, leave it alone.
    if (relevant) {
        m_project->SetStatus(1);
        m_module.ResetDesignMessages(*m_project);
        NotifyChange(m_notification);
    }
}

void WaterAnalysisBlendPage::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    ShowBindings();
    // ShowBindings fills all three columns, whatever the number of feeds, so the unused ones have
    // to be blanked after it and not before.
    BlankUnusedFeeds();
    ShowIdentity();
    ShowBelowAnalysis();
}

void WaterAnalysisBlendPage::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    m_flowUnit->SetLabel(UnitLabel(*m_project, "m3/h"));
    // The unit's label exists only in modules that show the gross volume.
    if (m_grossVolumeUnit)
        m_grossVolumeUnit->SetLabel(UnitLabel(*m_project, "m3"));
    m_analysis->UpdateUnits(transfer);
    UpdateUnitsBelowAnalysis(transfer);
    if (transfer) {
        // Blanking again is part of showing the bindings on this page. Without it a change of
        // units would bring back the numbers of feeds that are no longer there.
        ShowBindings();
        BlankUnusedFeeds();
    }
    FitScrolled(m_inner);
}

void WaterAnalysisBlendPage::Localize()
{
    m_analysis->Localize();
    LocalizeBelowAnalysis();
    m_flowRowLabel->SetLabel(Tr("Maximal flow rate"));
    for (auto& [label, text] : m_headers)
        Relabel(label, Tr(text));
    m_recalculate->SetToolTip(Tr("Recalculate Blend"));
    const std::pair<int, const char*> libraryTips[] = {{ID_LIBRARY_LOAD, "Select water analysis from water library"},
                                                       {ID_LIBRARY_STORE, "Store current analysis to water library"}};
    // The hidden library box is missing in some modules, and then there are no buttons to give a
    // tip to.
    for (const auto& [id, tip] : libraryTips)
        if (wxWindow* button = m_libraryBox ? m_libraryBox->FindWindow(id) : nullptr)
            button->SetToolTip(Tr(tip));
    for (auto& [label, text] : m_labels)
        label->SetLabel(Tr(text) + ":");
    LocalizeIdentity();
    FitScrolled(m_inner);
    Layout();
}

void WaterAnalysisBlendPage::OnRecalculateBlend(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnRecalculateBlend", [&] {
        wxBusyCursor busy;
        Project& p = *m_project;
        RaiseFlag(p, "arrangement/calculate.blend");
        // The number of feeds is read from the enabled captions that SetFeedCount maintains. Feed
        // 1 always counts, so with the second caption enabled and the third disabled the result is
        // 2.
        int feeds = 1;
        for (int f = 1; f < 3; ++f)
            if (m_feedLabels[f]->IsEnabled())
                ++feeds;
        // Flows typed without Enter are stored first, so that the calculation works with what the
        // user sees.
        TransferDetailsFromWindow();
        m_module.RecalculateBlend(p, feeds);
        // Shows the result without calling CalculateBlendPage, as the blend has just been
        // calculated by RecalculateBlend.
        RefreshAnalysis(true);
    });
}

void WaterAnalysisBlendPage::OnFlowRateEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnFlowRateEnter", [&] {
        // Refusing an entry shows the whole page again from the project, which replaces the
        // unreadable text by the stored flow. Nothing has been written at that point.
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !field_text::IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        // The new flow must be in the project before the blend is calculated, because the
        // calculation receives the project and not the fields.
        TransferDetailsFromWindow();
        m_module.CalculateBlendPage(*m_project);
        RefreshAnalysis(true);
    });
}

void WaterAnalysisBlendPage::OnWaterSourceEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnWaterSourceEnter", [&] {
        TransferDetailsFromWindow();
        m_module.CalculateBlendPage(*m_project);
        RefreshAnalysis(true);
        // Set at the end, after the blend has been calculated and shown, so the project is at
        // status 1 whatever the steps before made of it.
        m_project->SetStatus(1);
    });
}

void WaterAnalysisBlendPage::OnAnalysisChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnAnalysisChanged", [&] {
        Project& p = *m_project;
        EnableScaling(event.GetExtraLong() != 0 || event.GetInt() != 0);
        // The sums below the analysis follow an edit of the blend's analysis.
        if (m_summary) {
            // Calculated before it is shown, since the panel displays what the project holds.
            m_module.CalculateSummary(p, 0);
            m_summary->TransferDetailsToWindow();
        }
        // This page concerns the blend alone, so the messages are always formed for liquid 0. The
        // event is not skipped and therefore ends at this page.
        m_module.SetMessagesAnalysis(p, 0);
        p.SetStatus(1);
        RaiseFlag(p, "arrangement/recalculate");
        ReportMessages(this, p, m_module.AnalysisMessages(p));
    });
}

void WaterAnalysisBlendPage::OnDateChanged(wxDateEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnDateChanged", [&] {
        // The blend's date is stored as picked, a date in the future too (the feeds' dates are
        // the samples'); the picker has no validator: its date is taken here.
        m_sampling = m_date->GetValue();
        TransferDetailsFromWindow();
        // TransferDetailsFromWindow makes its own SetChanged call with what the bindings found.
        // Setting the flag after it makes a picked date count as a change in any case.
        m_project->SetChanged(true);
        NotifyChange(m_notification);
    });
}

// --- The page ------------------------------------------------------------------------------------

WaterAnalysisNotebook::WaterAnalysisNotebook(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                                             const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style), m_module(module), m_project(project), m_help(help)
{
    // Opening the notebook raises a lower status to 1, and a project that is already further on
    // keeps its status.
    if (m_project->GetStatus() < 1)
        m_project->SetStatus(1);
    CreateControls();
    // Needs the finished pages: it fills them, locks or frees their flow fields and remembers the
    // water type found on opening.
    InitPages();
}

WaterAnalysisFeedPage* WaterAnalysisNotebook::MakeFeed(int feed)
{
    // Feeds count from 1 and the array from 0. Feed 1 gets ID_FIRST_FEED_PAGE itself and feed 3
    // the id two above it. The page is created as a child of the notebook control, but the caller
    // still has to add it as a tab.
    auto* panel = m_module.CreateFeedPage(m_project, feed, m_notebook, m_help, ID_FIRST_FEED_PAGE - 1 + feed);
    panel->SetExtraStyle(0);
    m_feeds[feed - 1] = panel;
    return panel;
}

void WaterAnalysisNotebook::MakeBlend()
{
    m_blend = m_module.CreateBlendPage(m_project, m_notebook, m_help, ID_BLEND_PAGE);
    m_blend->SetExtraStyle(0);
    // The feed count is set before the first calculation, so that the page knows its unused
    // columns when it is filled. m_feedCount must therefore be right before this method is called.
    m_blend->SetFeedCount(m_feedCount);
    m_blend->CalculateAndRefresh(true);
}

void WaterAnalysisNotebook::CreateControls()
{
    // The arrays of pages hold three feeds, so a stored count outside the range is brought into
    // it: 0 becomes 1 and 7 becomes 3.
    m_feedCount = static_cast<int>(std::clamp(ProjectDetail(*m_project, "arrangement/feed.count").GetLongValue(), 1L, 3L));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK);
    // The tabs are added in feed order with the blend last. Feed f is then tab f - 1 and the blend
    // is tab m_feedCount, a rule that changing tabs, translating titles and adding or removing
    // feeds depend on.
    for (int f = 1; f <= m_feedCount; ++f) {
        WaterAnalysisFeedPage* feed = MakeFeed(f);
        feed->SetFeedCount(m_feedCount);
        m_notebook->AddPage(feed, wxString::Format(Tr("Feed %d"), f), false);
    }
    if (m_feedCount > 1) {
        MakeBlend();
        m_notebook->AddPage(m_blend, Tr("Blend"), false);
    }
    // The notebook fills the page, which takes its size from it and stands centred.
    sizer->Add(m_notebook, 1, wxEXPAND);
    sizer->SetSizeHints(this);
    if (GetParent())
        GetParent()->Layout();
    Centre(wxBOTH);
}

void WaterAnalysisNotebook::BindControlEvents()
{
    // The pages' button events arrive here because wxWidgets passes command events on to the
    // parent when a page does not handle or skips them.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &WaterAnalysisNotebook::OnPageChanged, this, ID_NOTEBOOK);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnAddFeed, this, kAddFeed);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnRemoveFeed, this, kRemoveFeed);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnAnalysisChanged, this, kAnalysisChanged);
}

void WaterAnalysisNotebook::InitPages()
{
    Project& p = *m_project;
    // With several feeds the blend was calculated when its page was made, so it starts as checked.
    // With one feed the value has no effect, because the check looks at it only for more than one.
    m_blendChecked = m_feedCount > 1;
    if (m_feedCount == 1) {
        m_feeds[0]->EnableFlowRate(true);
    } else {
        // Mixing needs the single ions, so feed 1 loses the short analysis as soon as there is a
        // second feed.
        m_feeds[0]->GetAnalysis()->DisableShortAnalysis(true);
        for (WaterAnalysisFeedPage* feed : m_feeds)
            if (feed)
                feed->EnableFlowRate(false);
    }
    UpdateUnits(true);
    // Read once and kept, since it is used again for each feed after the messages have been reset.
    const bool needsInit = p.NeedsInitialization();
    if (needsInit) {
        m_module.ResetAnalysisAndDesignMessages(p);
    }
    for (int f = 1; f <= 3; ++f)
        if (WaterAnalysisFeedPage* feed = m_feeds[f - 1]) {
            // The default unit can be chosen in a new project and for a feed without content. A
            // feed with 350 dissolved solids in an existing project does not offer it.
            feed->GetAnalysis()->EnableDefaultUnitButton(needsInit ||
                                                         LiquidDetail(p, "liquid/tds", f).GetDoubleValue() <= 0.0);
            feed->TransferDetailsToWindow();
        }
    if (m_blend)
        m_blend->TransferDetailsToWindow();
    ReportMessages(this, p, m_module.AnalysisMessages(p));
    // The check compares with this type to see whether the water type was changed while the
    // notebook was open.
    m_blendWaterType = LiquidDetail(p, "liquid/water.type", 0).GetStringValue();
}

bool WaterAnalysisNotebook::Validate()
{
    // Starts as false, so a check that is cut short by an exception, for instance for a missing
    // temperature setting, does not count as passed. The check of the controls runs only after
    // Check has agreed.
    bool ok = false;
    gui_utils::GuardHandler("WaterAnalysisNotebook::Validate", [&] { ok = Check() && wxPanel::Validate(); });
    return ok;
}

bool WaterAnalysisNotebook::Check()
{
    Project& p = *m_project;
    const long status = p.GetStatus();
    const long highStatus = p.GetHighStatus();
    // Every check runs before anything is written, so that a refused check leaves the project
    // as it was.
    const bool designInputs = status <= 1;
    const wxString waterType =
        designInputs ? (m_feedCount == 1 ? LiquidDetail(p, "liquid/water.type", 1).GetStringValue()
                                         : LiquidDetail(p, "liquid/water.type", 0).GetStringValue())
                     : wxString();
    if (designInputs && waterType == "WT_UNKNOWN") {
        wxLogError("%s", Tr("Design based on water type 'Unknown' is not possible.\n\nPlease select a different water type."));
        return false;
    }
    double tMin = 0, tMax = 0;
    m_module.SettingRange("temp.init", tMin, tMax);
    // With a single feed the values come from liquid 1: it is copied into liquid 0 only at the end
    // of this method, so the blend's numbers may still be older ones.
    const long temperatureLiquid = designInputs && m_feedCount == 1 ? 1 : 0;
    const double temperature = LiquidDetail(p, "liquid/temp", temperatureLiquid).GetDoubleValue();
    // Both limits are allowed values: with a range from 1 to 45, a temperature of 45 passes and
    // 45.1 is refused.
    if (temperature < tMin || temperature > tMax) {
        wxLogError("%s", Tr("Raw feed water temperature is out of range.\n\nPlease adjust the temperature."));
        return false;
    }
    // The mark is cleared by changes to the feeds and set by opening the blend tab. A single feed
    // has no blend to look at and skips this test.
    if (m_feedCount > 1 && !m_blendChecked) {
        wxLogError("%s", Tr("The blend wasn't checked after changes were applied to one of the feeds.\n\nPlease check "
                            "the water analysis of the blend."));
        return false;
    }
    const long ionLiquid = designInputs && m_feedCount == 1 ? 1 : 0;
    // Refused only when both sums are zero or less. Cations of 3 with no anions pass this test, as
    // it asks whether anything was entered and not whether the analysis balances.
    if (LiquidDetail(p, "liquid/sum.c.meql", ionLiquid).GetDoubleValue() <= 0.0 &&
        LiquidDetail(p, "liquid/sum.a.meql", ionLiquid).GetDoubleValue() <= 0.0) {
        wxLogError("%s", Tr("No ion concentrations were entered.\n\nPlease specify ion concentrations."));
        return false;
    }
    if (designInputs) {
        if (m_feedCount == 1) {
            // From here on the method writes. The copy makes liquid 0 equal to the feed, so the pH
            // read from it next is that of feed 1.
            p.CopyFeed1ToBlend();
            // The adjusted pH of the first pass follows the water only while the high status is 1
            // or less. After that the value already in the pass is kept.
            if (highStatus <= 1)
                ProjectDetail(p, "pass/ph.adjusted", 1).SetValue(LiquidDetail(p, "liquid/ph", 0).GetDoubleValue());
        }
        ProjectDetail(p, "pass/water.type", 1).SetValue(waterType);
        // The pass's type-dependent values are replaced only when the design is due for
        // recalculation and the type differs from the one found on opening. With an unchanged type
        // they keep whatever the pass holds.
        if (ProjectDetail(p, "arrangement/recalculate").GetBoolValue() && waterType != m_blendWaterType) {
            // A water type the catalogue does not hold keeps the pass's values; the design page
            // asks for a known type.
            const std::string type = waterType.utf8_string();
            for (const auto& [setting, detail] : {std::pair{"flux.decline.ratio", "pass/flux.decline.ratio"},
                                                  std::pair{"salt.passage.inc", "pass/salt.passage.increase"}}) {
                double value = 0.0;
                if (m_module.OptionalSettingValue(setting, type, value))
                    ProjectDetail(p, detail, 1).SetValue(value);
            }
        }
    }
    return true;
}

void WaterAnalysisNotebook::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    // Feeds that do not exist are null entries, so each loop over the array has to test them.
    for (WaterAnalysisFeedPage* feed : m_feeds)
        if (feed)
            feed->UpdateUnits(transfer);
    if (m_blend)
        m_blend->UpdateUnits(transfer);
    Layout();
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

void WaterAnalysisNotebook::Localize()
{
    FreezeShown freeze(this);
    for (int f = 1; f <= m_feedCount; ++f) {
        m_notebook->SetPageText(static_cast<std::size_t>(f - 1), wxString::Format(Tr("Feed %d"), f));
        if (m_feeds[f - 1])
            m_feeds[f - 1]->Localize();
    }
    if (m_feedCount > 1 && m_blend) {
        // The blend's tab follows the last feed: with two feeds it has index 2.
        m_notebook->SetPageText(static_cast<std::size_t>(m_feedCount), Tr("Blend"));
        m_blend->Localize();
    }
    Layout();
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

void WaterAnalysisNotebook::OnPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnPageChanged", [&] {
        const int page = event.GetSelection();
        const int old = event.GetOldSelection();
        // The module is told of the change of tab before any page is read or filled.
        m_module.TabChanging(*m_project);
        if (m_blend && page == m_feedCount) {
            // The feed page being left is stored first, so that its latest entries go into the
            // mixture. An index outside the feeds, such as none at all, has nothing to store.
            if (old >= 0 && old < m_feedCount && m_feeds[old])
                m_feeds[old]->TransferDetailsFromWindow();
            // An unchanged blend is shown again without mixing. The return leaves only the guarded
            // block, and the event is still skipped at the end.
            if (m_blendChecked) {
                m_blend->TransferDetailsToWindow();
                return;
            }
            wxBusyCursor busy;
            m_module.BlendOpened(*m_project);
            m_blend->RefreshAnalysis(true);
            // Set only after the mixing and the refresh are done. Should one of them throw, the
            // blend stays unchecked and the notebook's check goes on refusing it.
            m_blendChecked = true;
            for (WaterAnalysisFeedPage* feed : m_feeds)
                if (feed)
                    feed->EnableFlowRate(false);
        } else if (page >= 0 && page < m_feedCount && m_feeds[page]) {
            // Flows may have been changed on the blend page in the meantime, so a feed page is
            // filled again each time it is opened.
            m_feeds[page]->TransferDetailsToWindow();
        }
    });
    event.Skip();
}

// A feed added or removed is a change of the project: the project window marks it modified, so
// that closing asks to save it.
void WaterAnalysisNotebook::ProjectChanged()
{
    m_project->SetChanged(true);
    NotifyChange(events::WindowNotification(this, kProjectWindowId));
}

void WaterAnalysisNotebook::OnAddFeed(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnAddFeed", [&] {
        wxBusyCursor busy;
        Project& p = *m_project;
        int select = 0;
        {
            FreezeShown freeze(this);
            if (m_feedCount == 1) {
                // The new count is set first, because making the blend page reads it. The
                // project's own count follows at once, as the feed pages look there.
                m_feedCount = 2;
                ProjectDetail(p, "arrangement/feed.count").SetValue(2L);
                // The liquid is reset before its page is made: the page loads type, country and
                // values while it is being built, and would otherwise show what was left in the
                // liquid.
                m_module.ResetFeed(p, 2);
                if (!m_feeds[1])
                    MakeFeed(2)->GetAnalysis()->EnableDefaultUnitButton(true);
                m_feeds[0]->GetAnalysis()->DisableShortAnalysis(true);
                m_feeds[0]->Layout();
                m_notebook->AddPage(m_feeds[1], wxString::Format(Tr("Feed %d"), 2), true);
                m_feeds[0]->SetFeedCount(2);
                m_feeds[1]->SetFeedCount(2);
                m_feeds[1]->TransferDetailsToWindow();
                m_module.ResetFeed(p, 0);
                if (!m_blend)
                    MakeBlend();
                // Index 2 puts the blend behind the two feeds, where changing tabs expects it.
                m_notebook->InsertPage(2, m_blend, Tr("Blend"), false);
                m_blend->SetFeedCount(2);
                m_blend->TransferDetailsToWindow();
                select = 1;
            } else if (m_feedCount == 2) {
                m_feedCount = 3;
                ProjectDetail(p, "arrangement/feed.count").SetValue(3L);
                m_module.ResetFeed(p, 3);
                if (!m_feeds[2])
                    MakeFeed(3)->GetAnalysis()->EnableDefaultUnitButton(true);
                // The third feed is inserted in front of the blend, which moves from index 2 to 3
                // and so still equals the number of feeds.
                m_notebook->InsertPage(2, m_feeds[2], wxString::Format(Tr("Feed %d"), 3), true);
                for (WaterAnalysisFeedPage* feed : m_feeds)
                    feed->SetFeedCount(3);
                m_feeds[2]->TransferDetailsToWindow();
                m_blend->SetFeedCount(3);
                m_blend->TransferDetailsToWindow();
                select = 2;
            }
            p.InitFlowRateOnAddFeed(m_feedCount);
        }
        m_module.FeedAdded(p);
        if (m_feeds[select])
            m_feeds[select]->TransferDetailsToWindow();
        // The blend page shows the flows the mixing gave the feeds: stale ones would be written
        // back with the next flow entered.
        if (m_blend)
            m_blend->TransferDetailsToWindow();
        // ChangeSelection sends no page events, unlike SetSelection, so OnPageChanged does not run
        // for this switch and the pages have to be filled explicitly.
        m_notebook->ChangeSelection(static_cast<std::size_t>(select));
        // The mixture now includes a feed the user has not seen in it. The notebook's check
        // refuses until the blend tab has been opened.
        m_blendChecked = false;
        p.SetStatus(1);
        // As soon as there is a second feed, the flows are entered on the blend page, so the
        // fields on all feed pages are locked.
        for (WaterAnalysisFeedPage* feed : m_feeds)
            if (feed)
                feed->EnableFlowRate(false);
        TransferDataToWindow();
        RaiseFlag(p, "arrangement/recalculate");
        ProjectChanged();
    });
}

void WaterAnalysisNotebook::OnRemoveFeed(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnRemoveFeed", [&] {
        if (m_feedCount < 2)
            return;
        // The number that the feed page's button handler put into the event.
        const int feed = static_cast<int>(event.GetExtraLong());
        if (gui_utils::ShowMessage(wxString::Format(Tr("Do you really want to remove feed %d?"), feed), Tr("Remove feed"),
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        wxBusyCursor busy;
        Project& p = *m_project;
        int select = 0;
        {
            FreezeShown freeze(this);
            // The liquids are moved together before any page goes. Whichever feed is removed, it
            // is then the last feed's page that disappears: removing feed 1 of 3 deletes the third
            // tab, and the other two are filled again with the waters now in their liquids.
            p.ShiftLiquids(feed);
            if (m_feedCount == 3) {
                m_notebook->DeletePage(2);
                // DeletePage destroys the window, so the pointer is cleared at once. The null
                // entry also makes OnAddFeed create a new page the next time.
                m_feeds[2] = nullptr;
                m_feeds[0]->SetFeedCount(2);
                m_feeds[1]->SetFeedCount(2);
                m_blend->SetFeedCount(2);
                m_feeds[0]->TransferDetailsToWindow();
                m_feeds[1]->TransferDetailsToWindow();
                // After removing feed 1 the first tab is shown, after removing feed 2 or 3 the
                // second, which is then the last feed.
                select = feed == 1 ? 0 : 1;
            } else {
                // Deleted from the back: the blend is tab 2 and the second feed tab 1. Starting
                // with tab 1 would move the blend down and make index 2 invalid.
                m_notebook->DeletePage(2);
                m_notebook->DeletePage(1);
                m_blend = nullptr;
                m_feeds[1] = nullptr;
                // A single feed is not mixed with anything, so the short analysis is offered again
                // and the flow is once more entered on the feed page.
                m_feeds[0]->GetAnalysis()->DisableShortAnalysis(false);
                m_feeds[0]->Layout();
                m_feeds[0]->SetFeedCount(1);
                m_feeds[0]->EnableFlowRate(true);
                m_feeds[0]->TransferDetailsToWindow();
            }
            --m_feedCount;
            ProjectDetail(p, "arrangement/feed.count").SetValue(static_cast<long>(m_feedCount));
        }
        m_notebook->ChangeSelection(static_cast<std::size_t>(select));
        // With two feeds left, the mixture has changed and has to be looked at again. With one
        // feed left the mark has no effect.
        m_blendChecked = false;
        m_module.FeedRemoved(p);
        p.SetStatus(1);
        RaiseFlag(p, "arrangement/recalculate");
        ProjectChanged();
    });
}

void WaterAnalysisNotebook::OnAnalysisChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnAnalysisChanged", [&] {
        // The last tab is the blend when there are several feeds, and a change made there is one
        // the user is looking at. With two feeds, a change on tab 0 or 1 clears the mark, while
        // one on tab 2 leaves it.
        if (m_notebook->GetSelection() != static_cast<int>(m_notebook->GetPageCount()) - 1)
            m_blendChecked = false;
        m_project->SetStatus(1);
        RaiseFlag(*m_project, "arrangement/recalculate");
    });
}
