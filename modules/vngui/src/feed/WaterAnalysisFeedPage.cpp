#include <vngui/feed/WaterAnalysisPages.h>
#include "WaterAnalysisPageSupport.h"

#include <vngui/panels/AnalysisPageSupport.h>

#include <vngui/feed/InitialScalingPanel.h>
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
#include <iterator>
#include <stdexcept>

using namespace analysis_pages;
using namespace water_pages;

// --- Feed page -----------------------------------------------------------------------------------

WaterAnalysisFeedPage::WaterAnalysisFeedPage(const WaterAnalysisModule& module, Project* project, int feed,
                                             wxWindow* parent, const VTHelpFileProvider& help, int id,
                                             const wxPoint& pos, const wxSize& size, long style)
    : WaterPage(module, project, feed, parent, help, id, pos, size, style), m_ids(module.FeedIds())
{
    CreateControls();
}

void WaterAnalysisFeedPage::CreateControls()
{
    Project& p = *m_project;
    wxSizer* column = CreateColumn(m_module.FeedPanelFillsHeight() ? 1 : 0, m_module.FeedScrolledBorder());
    const int wide = TextWidth(m_inner, "0.12345678");

    // The header's three blocks (feed buttons and flow, the water's identification, comments and
    // date) stand side by side where the page is wide enough; a block that does not fit moves to
    // the next line.
    wxSizer* header = HeaderRow(column);
    // Where the rows are bordered every control of the feed and flow lines stands on a 3-pixel
    // border, the lines themselves on one beside and above and below them.
    const bool bordered = m_module.FeedRowsBordered();
    const int centre = wxALIGN_CENTER_VERTICAL;
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* feedRow = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxBitmapButton(m_inner, ID_ADD_FEED, ImageLoader::LoadPageBitmap("/icons/i16/list-add.xpm"));
    m_addButton->SetToolTip(Tr("Add feed"));
    m_addButton->SetName("feed.add");
    m_addButton->SetBitmapDisabled(PageBitmap("/icons/i16/list-add-dis.png"));
    const int buttonFlags = bordered ? centre | wxLEFT | wxTOP | wxBOTTOM : centre;
    const int labelFlags = bordered ? centre | wxALL : centre | wxLEFT;
    feedRow->Add(m_addButton, 0, buttonFlags, bordered ? 3 : 0);
    auto* addLabel = Label(m_inner, Tr("Add feed"), true);
    m_labels.emplace_back(addLabel, "Add feed");
    feedRow->Add(addLabel, 0, labelFlags, 3);
    if (bordered)
        feedRow->Add(20, 5, 0, centre | wxALL, 3);
    else
        feedRow->Add(20, 5);
    m_removeButton = new wxBitmapButton(m_inner, ID_REMOVE_FEED, ImageLoader::LoadPageBitmap("/icons/i16/delete.xpm"));
    m_removeButton->SetToolTip(Tr("Remove feed"));
    m_removeButton->SetName("feed.remove");
    m_removeButton->SetBitmapDisabled(PageBitmap("/icons/i16/delete-dis.png"));
    feedRow->Add(m_removeButton, 0, buttonFlags, bordered ? 3 : 0);
    auto* removeLabel = Label(m_inner, Tr("Remove feed"), true);
    m_labels.emplace_back(removeLabel, "Remove feed");
    feedRow->Add(removeLabel, 0, labelFlags, 3);
    if (bordered)
        left->Add(feedRow, 0, wxRIGHT | wxTOP | wxBOTTOM, 3);
    else if (const int sides = m_module.FeedButtonRowSides())
        left->Add(feedRow, 0, sides, 3);
    else // on no border: the flow row follows it at once
        left->Add(feedRow);
    // The flow row: paste, the source flow rate, copy (the clipboard buttons at its two ends).
    auto* flowRow = new wxBoxSizer(wxHORIZONTAL);
    auto* paste = new wxBitmapButton(m_inner, ID_PASTE, PageBitmap("/icons/i16/wa-paste.png"));
    paste->SetToolTip(Tr("Paste water analysis"));
    paste->SetName(wxString::Format("paste.%d", m_liquid));
    // The greyed pictures are the graphics' own (no stock stand-in): a disabled button shows them.
    const bool greyed = m_module.ClipboardButtonsGreyed();
    if (const wxBitmap grey = greyed ? ImageLoader::LoadPageBitmap("/icons/i16/wa-paste-grey.png") : wxBitmap();
        grey.IsOk())
        paste->SetBitmapDisabled(grey);
    flowRow->Add(paste, 0, bordered ? centre | wxALL : centre | wxRIGHT, 3);
    if (!bordered)
        flowRow->AddStretchSpacer();
    const int flowFlags = bordered ? centre | wxLEFT | wxTOP | wxBOTTOM : centre | wxRIGHT;
    flowRow->Add(AddLabel("Source flow rate", m_module.SourceFlowSuffix()), 0, flowFlags, bordered ? 3 : 5);
    m_flowField = InputField(m_inner, m_ids.flowRate, wide);
    m_flowField->SetName("flow.rate");
    flowRow->Add(m_flowField, 0, bordered ? flowFlags : centre, bordered ? 3 : 0);
    m_flowUnit = Label(m_inner, UnitLabel(p, "m3/h"));
    flowRow->Add(m_flowUnit, 0, bordered ? centre | wxALL : centre | wxLEFT, 3);
    if (bordered)
        flowRow->Add(5, 5, 1, centre | wxALL, 3);
    else if (m_module.FlowGapAfterUnit())
        flowRow->AddStretchSpacer();
    auto* copy = new wxBitmapButton(m_inner, ID_COPY, PageBitmap("/icons/i16/wa-copy.png"));
    copy->SetToolTip(Tr("Copy water analysis"));
    copy->SetName(wxString::Format("copy.%d", m_liquid));
    if (const wxBitmap grey = greyed ? ImageLoader::LoadPageBitmap("/icons/i16/wa-copy-grey.png") : wxBitmap();
        grey.IsOk())
        copy->SetBitmapDisabled(grey);
    flowRow->Add(copy, 0, bordered ? centre | wxALL : centre | wxLEFT, 3);
    if (bordered)
        left->Add(flowRow, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 3);
    else
        left->Add(flowRow, m_module.FlowRowStretches() ? 1 : 0, wxEXPAND);
    // Room under the flow row, so that the feed buttons stand level with the water's top rows
    // (beside them; above them, on a line of their own, it would only leave a blank band).
    wxSizerItem* room = left->AddSpacer(3 * m_removeButton->GetBestSize().y);
    auto* feedBlock = new wxBoxSizer(wxHORIZONTAL);
    feedBlock->Add(left, 0, wxEXPAND);
    feedBlock->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    header->Add(feedBlock, 1, wxEXPAND);
    if (auto* blocks = dynamic_cast<BlockRowSizer*>(header))
        blocks->KeepRoomBesideOthers(feedBlock, room);

    // Identification of the water.
    // Where the rows are bordered the grid has no gaps: each cell keeps its own border of 3 on
    // the sides that part it from its neighbours.
    auto* grid = bordered ? new wxFlexGridSizer(2, 0, 0) : new wxFlexGridSizer(2, 4, 5);
    grid->AddGrowableCol(1);
    VtTextCtrl* source = AddIdentityRows(grid);
    if (bordered) {
        const int cells[] = {centre | wxALL, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM,
                             centre | wxLEFT | wxRIGHT | wxBOTTOM, wxEXPAND | wxRIGHT | wxBOTTOM,
                             centre | wxLEFT | wxRIGHT | wxBOTTOM};
        for (std::size_t i = 0; i < std::size(cells) && i < grid->GetItemCount(); ++i) {
            wxSizerItem* item = grid->GetItem(i);
            item->SetFlag(cells[i]);
            item->SetBorder(3);
        }
    }
    auto* countryRow = new wxBoxSizer(wxHORIZONTAL);
    countryRow->Add(m_country, 1, bordered ? wxEXPAND | wxRIGHT | wxBOTTOM : wxALIGN_CENTER_VERTICAL, bordered ? 3 : 0);
    countryRow->Add(AddLabel("Place"), 0, bordered ? centre | wxALL : centre | wxLEFT | wxRIGHT, bordered ? 3 : 5);
    auto* place = new VtTextCtrl(m_inner, m_ids.place, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTE_PROCESS_ENTER);
    countryRow->Add(place, 1, bordered ? wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM : wxALIGN_CENTER_VERTICAL, bordered ? 3 : 0);
    grid->Add(countryRow, 0, wxEXPAND);
    grid->Add(AddLabel("Water library"), 0, bordered ? centre | wxALL : wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL,
              bordered ? 3 : 0);
    auto* libraryRow = new wxBoxSizer(wxHORIZONTAL);
    m_libraryLoad = new wxBitmapButton(m_inner, m_ids.libraryLoad, PageBitmap("/icons/i16/folder.png"));
    m_libraryLoad->SetToolTip(Tr("Select water analysis from water library"));
    m_libraryStore =
        new wxBitmapButton(m_inner, m_ids.libraryStore, ImageLoader::LoadPageBitmap("/icons/i16/floppy.xpm"));
    m_libraryStore->SetToolTip(Tr("Store current analysis to water library"));
    m_libraryLoad->SetName(wxString::Format("library.from.%d", m_liquid));
    m_libraryStore->SetName(wxString::Format("library.into.%d", m_liquid));
    libraryRow->Add(m_libraryLoad, 0, bordered ? centre | wxALL : 0, bordered ? 3 : 0);
    libraryRow->Add(m_libraryStore, 0, bordered ? centre | wxALL : wxLEFT, 3);
    grid->Add(libraryRow);
    if (!bordered && m_module.FeedHeaderCellsBordered()) {
        for (wxSizer* row : {static_cast<wxSizer*>(feedRow), static_cast<wxSizer*>(flowRow)})
            for (wxSizerItem* item : row->GetChildren()) {
                item->SetFlag(item->GetFlag() | wxALL);
                item->SetBorder(3);
            }
        grid->SetVGap(0);
        grid->SetHGap(0);
        // A row of several controls borders each of them; the row itself takes no border.
        for (wxSizerItem* item : grid->GetChildren()) {
            if (wxSizer* row = item->GetSizer()) {
                for (wxSizerItem* cell : row->GetChildren()) {
                    cell->SetFlag(cell->GetFlag() | wxALL);
                    cell->SetBorder(3);
                }
                item->SetBorder(0);
            } else {
                item->SetFlag(item->GetFlag() | wxALL);
                item->SetBorder(3);
            }
        }
        // The water type's choice fills its column, as the water source does.
        if (wxSizerItem* type = grid->GetItem(m_waterType))
            type->SetFlag(type->GetFlag() | wxEXPAND);
    }
    header->Add(grid, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    // Comments and date of sampling.
    CreateCommentAndDate();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->AddSpacer(m_module.FeedCommentsSpacer());
    right->Add(m_commentsButton, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    right->AddSpacer(m_module.FeedDateSpacer());
    right->Add(AddLabel("Date of sampling"), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    right->Add(m_date, 0, wxLEFT | wxRIGHT, 3);
    header->Add(right, 0, wxLEFT | wxRIGHT, 3);

    column->Add(new wxStaticLine(m_inner, wxID_STATIC), 0, wxEXPAND | m_module.FeedSeparatorSides(), 5);
    // Only feed 1 offers the kinds of analysis; the further feeds are full analyses.
    AddAnalysis(column, m_module.AnalysisOptions(m_liquid), m_module.AnalysisBorder());

    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_flow, m_flowField, &LiquidDetail(p, "liquid/flow.rate", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_source, source, &LiquidDetail(p, "liquid/water.source", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_place, place, &LiquidDetail(p, "liquid/place", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(1, &m_sampling, m_date, &LiquidDetail(p, "liquid/sampling.date", m_liquid)));
    m_dateTransfer = m_transfers.back().get();
    m_flowField->SetValidator(DoubleValidator(&m_flow, Fixed, 2, 0x35, 0.0, 999999.0, 0.0));
    source->SetValidator(TextEnterValidator(&m_source));
    place->SetValidator(TextEnterValidator(&m_place));
    LoadIdentity();

    // The flow field reports to the page directly (its id is not fixed in every module).
    m_flowField->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this);
    if (wxStatusBar* bar = m_module.FeedFlowHintsOnStatusBar() ? StatusBarOf(this) : nullptr)
        if (auto* v = dynamic_cast<Validator*>(m_flowField->GetValidator()))
            v->SetStatusBar(bar);
    ShowBindings();
    EnableScaling(IsFull());
    FitPage();
}

void WaterAnalysisFeedPage::BindControlEvents()
{
    Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this, ID_WATER_SOURCE);
    Bind(wxEVT_TEXT_ENTER, &WaterAnalysisFeedPage::OnTextEnter, this, m_ids.place);
    Bind(wxEVT_COMBOBOX, &WaterAnalysisFeedPage::OnCountrySelected, this, ID_COUNTRY);
    Bind(wxEVT_DATE_CHANGED, &WaterAnalysisFeedPage::OnDateChanged, this, ID_SAMPLING_DATE);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnEditComments, this, ID_COMMENTS);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnLoadFromLibrary, this, m_ids.libraryLoad);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnStoreToLibrary, this, m_ids.libraryStore);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnCopyAnalysis, this, ID_COPY);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnPasteAnalysis, this, ID_PASTE);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnFeedButton, this, ID_ADD_FEED, ID_REMOVE_FEED);
    Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnAnalysisChanged, this, ID_ANALYSIS_CHANGED);
    if (m_module.FeedPassesBlendLibraryButtons())
        for (int id : {WaterAnalysisBlendPage::ID_LIBRARY_LOAD, WaterAnalysisBlendPage::ID_LIBRARY_STORE})
            Bind(wxEVT_BUTTON, &WaterAnalysisFeedPage::OnWaterLibraryButton, this, id);
}

bool WaterAnalysisFeedPage::IsFull() const
{
    return FullAnalysis(*m_project, m_liquid);
}

void WaterAnalysisFeedPage::SetFeedCount(int count)
{
    m_addButton->Enable(m_module.FeedsCanBeAdded() && count < 3);
    m_removeButton->Enable(count > 1);
    // Shown at once: the host changes the count inside a handler that still has work to do.
    // Inside a frozen notebook (a feed being added) they are drawn when it thaws: drawn at once,
    // the notebook would paint its new tab before that has a size.
    for (wxWindow* button : {static_cast<wxWindow*>(m_addButton), static_cast<wxWindow*>(m_removeButton)}) {
        button->Refresh();
        if (!button->IsFrozen())
            button->Update();
    }
}

void WaterAnalysisFeedPage::EnableFlowRate(bool enable)
{
    m_flowField->Enable(enable);
}

void WaterAnalysisFeedPage::TransferDetailsFromWindow()
{
    m_analysis->TransferDetailsFromWindow();
    TransferDataFromWindow();
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    // Any value taken marks the project changed (nothing taken leaves the mark of an earlier edit
    // alone); a value the design depends on also tells the project window and sets the project
    // back to the analysis. (Where the module does not have every taken value tell the window,
    // the sampling date, the one value the design does not depend on, tells it from its own
    // handler.)
    if (m_module.FeedCommitSetsChangedFlag())
        m_project->SetChanged(changed);
    else if (changed)
        m_project->SetChanged(true);
    if (relevant || (changed && m_module.EveryTakenValueNotifies()))
        NotifyChange(m_notification);
    if (relevant) {
        m_project->SetStatus(1);
        m_module.ResetDesignMessages(*m_project);
    }
}

void WaterAnalysisFeedPage::TransferDetailsToWindow()
{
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
    if (transfer)
        ShowBindings();
    m_inner->Layout();
}

void WaterAnalysisFeedPage::Localize()
{
    m_analysis->Localize();
    LocalizeBelowAnalysis();
    for (auto& [label, text] : m_labels) {
        const std::string key(text);
        if (key == "Source flow rate" && !m_module.SourceFlowLabelFollowsLanguage())
            continue;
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
    // Longer or shorter texts change the page's size: the notebook holding it arranges again.
    if (GetParent())
        GetParent()->Layout();
}

void WaterAnalysisFeedPage::RefreshMessages()
{
    Project& p = *m_project;
    // The sums under the analysis are worked out from the water as the analysis editor left it:
    // a water taken from the library holds its entries only, its equivalents and balance are
    // what the editor made of them after the page had shown it.
    if (m_summary) {
        m_module.CalculateSummary(p, m_liquid);
        m_summary->TransferDetailsToWindow();
    }
    const long feeds = ProjectDetail(p, "arrangement/feed.count").GetLongValue();
    m_module.AnalysisEdited(p, feeds == 1 ? m_liquid : 0);
    p.SetStatus(1);
    RaiseFlag(p, "arrangement/recalculate");
    ReportMessages(this, p, m_module.AnalysisMessages(p));
    NotifyChange(m_notification);
    if (feeds == 1)
        m_addButton->Enable(m_module.FeedsCanBeAdded() && IsFull());
}

void WaterAnalysisFeedPage::RaiseAnalysisChanged()
{
    wxCommandEvent changed(wxEVT_BUTTON, kAnalysisChanged);
    changed.SetExtraLong(IsFull() ? 1 : 0);
    changed.SetInt(IsFull() ? 1 : 0);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}

void WaterAnalysisFeedPage::OnFeedButton(wxCommandEvent& event)
{
    if (m_module.FeedButtonsTakePage())
        gui_utils::GuardHandler("WaterAnalysisFeedPage::OnFeedButton", [&] { TransferDetailsFromWindow(); });
    event.SetExtraLong(m_liquid);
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
        TransferDetailsFromWindow();
        m_module.SumFeedFlows(*m_project);
        RaiseAnalysisChanged();
        TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
        TransferDataToWindow();
    });
    if (m_module.FeedEnterGoesOn())
        event.Skip();
}

void WaterAnalysisFeedPage::OnAnalysisChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnAnalysisChanged",
                            [&] { AnalysisChanged(event.GetExtraLong() != 0 || event.GetInt() != 0); });
    event.Skip();
}

void WaterAnalysisFeedPage::AnalysisChanged(bool full)
{
    EnableScaling(full);
    RaiseFlag(*m_project, "arrangement/calculate.blend");
    m_module.FeedAnalysisChanged(*m_project, m_liquid);
    // What the module made of the water (its sums, its balance, a carbon dioxide derived
    // from the pH) is shown at once, on the analysis and (with the messages) where the page
    // shows the sums.
    m_analysis->TransferDetailsToWindow();
    RefreshMessages();
}

void WaterAnalysisFeedPage::OnDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnDateChanged", [&] {
        // A sampling date cannot lie in the future: it becomes the moment it was picked, date and
        // time (the picker itself holds days only, so the moment is kept here, not read back).
        // The picker has no validator: its date is taken here.
        m_sampling = event.GetDate();
        if (const wxDateTime now = wxDateTime::Now(); m_sampling.IsValid() && m_sampling.IsLaterThan(now)) {
            m_sampling = now;
            m_date->SetValue(now);
        }
        m_project->SetChanged(true);
        if (m_module.FeedDateStoredAlone()) {
            // A flow, source or place typed without Enter waits for its Enter, which designs
            // the plant with it.
            bool changed = false;
            m_dateTransfer->TransferFromWindow(m_project->GetUnitSystemDisplay(), changed, 1.0);
        } else {
            TransferDetailsFromWindow();
            TransferDetailsToWindow();
        }
        NotifyChange(m_notification);
    });
}

void WaterAnalysisFeedPage::OnLoadFromLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnLoadFromLibrary", [&] {
        WaterLibDialog dialog(m_project->GetLogger(), this, wxID_ANY);
        if (!dialog.SelectLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid)))
            return;
        FreezeShown freeze(this);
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
    DetailList& d = liquid.GetDetails();
    DetailData* name = d.TryGetDetail("liquid/" + source + ".name");
    DetailData* meql = d.TryGetDetail("liquid/" + source + ".meql");
    DetailData* orig = d.TryGetDetail("liquid/" + source + ".orig");
    DetailData* targetOrig = d.TryGetDetail("liquid/" + target + ".orig");
    DetailData* targetMeql = d.TryGetDetail("liquid/" + target + ".meql");
    DetailData* targetUnit = d.TryGetDetail("liquid/" + target + ".unit");
    // A named ion is moved with whatever amount it holds. The catalogue gives each free ion its key
    // as a placeholder name: such an ion is moved only when it holds an amount, so that the user is
    // not told of ions converted that were never there.
    if (!name || !meql || !targetOrig || !targetMeql || !targetUnit || name->GetStringValue().empty())
        return;
    if (name->GetStringValue() == source && meql->GetDoubleValue() == 0.0 && (!orig || orig->GetDoubleValue() == 0.0))
        return;
    if (!names.empty())
        names += ", ";
    names += name->GetStringValue();
    const double amount = meql->GetDoubleValue();
    targetOrig->SetValue(targetOrig->GetDoubleValue() +
                         IonTable::Instance().ConvertFromMeql(amount, target.utf8_string(),
                                                              targetUnit->GetStdStringValue()));
    targetMeql->SetValue(targetMeql->GetDoubleValue() + amount);
    name->SetValue(wxString());
    if (orig)
        orig->SetValue(0.0);
    meql->SetValue(0.0);
    converted = true;
}

} // namespace

void WaterAnalysisFeedPage::OnPasteAnalysis(wxCommandEvent& event)
{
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
        if (!m_module.PasteConvertsForDesign()) {
            PasteAsAnalysisChange(*liquid);
            return;
        }
        bool balancing = false;
        bool converted = false;
        wxString names;
        if (WaterClipboard::GetLiquid(liquid)) {
            DetailData* automatic = liquid->GetDetails().TryGetDetail("liquid/balance.auto");
            if (automatic && !automatic->GetBoolValue()) {
                automatic->SetValue(true);
                if (DetailData* ph = liquid->GetDetails().TryGetDetail("liquid/balance.ph"))
                    ph->SetValue(true);
                balancing = true;
            }
            ConvertIonToNaCl(*liquid, "x1", "na", converted, names);
            ConvertIonToNaCl(*liquid, "x2", "na", converted, names);
            ConvertIonToNaCl(*liquid, "y1", "cl", converted, names);
            ConvertIonToNaCl(*liquid, "y2", "cl", converted, names);
        }
        {
            FreezeShown freeze(this);
            TransferDetailsToWindow();
            // The pasted water may be of another analysis type: the editor takes it on as it is.
            m_analysis->UpdateAnalysis();
        }
        // A new water in a feed: the blend is mixed again and has to be looked at before the
        // design takes it (this page's handler and the notebook's after it).
        RaiseAnalysisChanged();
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
        RefreshMessages();
    });
}

void WaterAnalysisFeedPage::PasteAsAnalysisChange(LiquidData& liquid)
{
    if (!WaterClipboard::GetLiquid(&liquid))
        return;
    // A feed whose panel offers the kinds of analysis keeps the kind pasted.
    if (m_module.PasteMakesFullAnalysis() && m_module.AnalysisOptions(m_liquid) != 1)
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
    if (m_module.PasteRepeatsAnalysisChange())
        AnalysisChanged(IsFull());
}

void WaterAnalysisFeedPage::OnStoreToLibrary(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisFeedPage::OnStoreToLibrary", [&] {
        WaterLibDialog::SaveLiquidData(m_project->GetProjectData()->GetLiquid(m_liquid));
    });
}
