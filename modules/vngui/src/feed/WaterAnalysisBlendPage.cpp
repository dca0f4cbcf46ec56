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
#include <vnproject/UnitSystemManager.h>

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

// --- Blend page ----------------------------------------------------------------------------------

WaterAnalysisBlendPage::WaterAnalysisBlendPage(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                                               const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : WaterPage(module, project, 0, parent, help, id, pos, size, style)
{
    if (module.BlendBuiltHidden())
        Hide();
    CreateControls();
}

namespace {
void BorderCells(wxFlexGridSizer* grid, bool fill)
{
    // Every cell's control on a border of 3, vertically centred, keeping its side; with `fill`
    // the controls of the second column take its whole width.
    const int columns = grid->GetCols();
    int index = 0;
    for (wxSizerItem* item : grid->GetChildren()) {
        int flags = (item->GetFlag() & ~wxALL) | wxALL | wxALIGN_CENTER_VERTICAL;
        if (fill && index % columns == 1 && item->GetWindow())
            flags = (flags & ~(wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL)) | wxEXPAND;
        if (flags & wxEXPAND)
            flags &= ~wxALIGN_CENTER_VERTICAL;
        item->SetFlag(flags);
        item->SetBorder(3);
        ++index;
    }
}
} // namespace

void WaterAnalysisBlendPage::CreateControls()
{
    Project& p = *m_project;
    wxSizer* column = CreateColumn();
    const int wide = TextWidth(m_inner, "0.12345678");

    // The row of the feed flows (with the plant's gross water volume where the module shows it),
    // the description of the blend and its comments and date: side by side where the page is wide
    // enough, a block that does not fit on the next line.
    wxSizer* header = HeaderRow(column);
    const bool bordered = m_module.BlendCellsBordered();
    const bool framed = !bordered && m_module.BlendFeedGridFramed();
    auto* blendGrid = bordered || framed ? new wxFlexGridSizer(6, 0, 0) : new wxFlexGridSizer(6, 4, 4);
    const int headerSides = framed ? wxALL : 0;
    // The fields stand centred in their cells, as the feed numbers above them; a bordered table
    // places its cells itself.
    const int flowSides = framed ? wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxBOTTOM : bordered ? 0 : wxALIGN_CENTER;
    const int shareSides = framed ? wxALIGN_CENTER_HORIZONTAL | wxLEFT : bordered ? 0 : wxALIGN_CENTER;
    const int frame = framed ? 3 : 0;
    m_headers.emplace_back(Label(m_inner, Tr("Feed No."), true), "Feed No.");
    blendGrid->Add(m_headers.back().first, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    for (int f = 0; f < 3; ++f) {
        m_feedLabels[f] = Label(m_inner, wxString::Format("%d", f + 1));
        blendGrid->Add(m_feedLabels[f], 0, wxALIGN_CENTER | headerSides, frame);
    }
    // "Blend" and "Fraction" keep the language the page was built in; "Feed No." follows a switch.
    wxStaticText* blendLabel = Label(m_inner, Tr("Blend"), true);
    blendGrid->Add(blendLabel, 0, wxALIGN_CENTER | headerSides, frame);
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
        m_flowFields[f] = InputField(m_inner, m_module.FeedIds().blendFlowRate, wide);
        m_flowFields[f]->SetName(wxString::Format("flow.rate.%d", f + 1));
        blendGrid->Add(m_flowFields[f], 0, flowSides, frame);
    }
    auto* blendFlow = ResultField(m_inner, wxID_ANY, wide, wxBORDER_STATIC);
    blendGrid->Add(blendFlow, 0, flowSides, frame);
    m_flowUnit = Label(m_inner, UnitLabel(p, "m3/h"));
    blendGrid->Add(m_flowUnit, 0, wxALIGN_CENTER_VERTICAL);
    blendGrid->Add(Label(m_inner, Tr("Fraction")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    for (int f = 0; f < 3; ++f) {
        m_shareFields[f] = ResultField(m_inner, wxID_ANY, wide, wxBORDER_STATIC);
        blendGrid->Add(m_shareFields[f], 0, shareSides, frame);
    }
    auto* blendShare = ResultField(m_inner, wxID_ANY, wide, wxBORDER_STATIC);
    blendGrid->Add(blendShare, 0, shareSides, frame);
    auto* percentLabel = Label(m_inner, "[%]");
    blendGrid->Add(percentLabel, 0, wxALIGN_CENTER_VERTICAL);
    if (bordered)
        BorderCells(blendGrid, false);
    auto* flows = new wxBoxSizer(wxVERTICAL);
    flows->Add(blendGrid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    auto* flowBlock = new wxBoxSizer(wxHORIZONTAL);
    flowBlock->Add(flows);
    // A module's own gap counts the table's border and the description's; the rest is a spacer.
    const int gap = m_module.BlendGapAfterFeeds();
    if (gap <= 0)
        flowBlock->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    header->Add(flowBlock);
    VtTextCtrl* grossVolume = nullptr;
    if (m_module.BlendShowsGrossVolume()) {
        // What the plant treats per cycle, beside the flows that make it up.
        auto* grossGrid = new wxFlexGridSizer(3, 0, 0);
        grossGrid->Add(AddLabel("Gross water volume"), 0, wxALIGN_CENTER_VERTICAL);
        grossVolume = ResultField(m_inner, wxID_ANY, 80);
        grossVolume->SetName("project/wbrutto");
        grossGrid->Add(grossVolume, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 3);
        m_grossVolumeUnit = Label(m_inner, GrossVolumeUnit());
        grossGrid->Add(m_grossVolumeUnit, 0, wxALIGN_CENTER_VERTICAL);
        // Below the volume a square as high as the "[%]" label lifts it off the bottom of the row.
        const int percent = percentLabel->GetBestSize().y;
        grossGrid->Add(percent, percent);
        header->Add(grossGrid, 0, wxALIGN_BOTTOM);
    }
    // The description keeps its 3-pixel border where the gap leaves room for it beside the
    // table's own border of 3; the spacer takes the rest.
    const bool descriptionBorder = gap <= 0 || gap >= 6;
    header->AddSpacer(gap > 0 ? std::max(gap - 3 - (descriptionBorder ? 3 : 0), 0) : 10);

    auto* grid = bordered ? new wxFlexGridSizer(2, 0, 0) : new wxFlexGridSizer(2, 4, 5);
    grid->AddGrowableCol(1);
    VtTextCtrl* source = AddIdentityRows(grid);
    grid->Add(m_country);
    if (bordered)
        BorderCells(grid, true);
    else if (m_module.BlendDescriptionFieldsFill())
        for (wxWindow* field : {static_cast<wxWindow*>(m_waterType), static_cast<wxWindow*>(m_country)})
            if (wxSizerItem* item = grid->GetItem(field))
                item->SetFlag(item->GetFlag() | wxEXPAND);
    header->Add(grid, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | (descriptionBorder ? wxLEFT : 0), 3);

    CreateCommentAndDate();
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const int buttonBorder = bordered ? 3 : 0;
    buttons->Add(m_commentsButton, 0, bordered ? wxALIGN_CENTER_VERTICAL | wxALL : 0, buttonBorder);
    buttons->Add(5, 5);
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
        buttons->Add(m_libraryBox, 0,
                     wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN | (bordered ? wxALL : 0), buttonBorder);
        m_libraryBox->Hide();
    }
    if (bordered)
        side->Add(buttons, 0, wxEXPAND);
    else
        side->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT, 3);
    side->Add(AddLabel("Date of sampling"), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    side->Add(m_date, 0, wxLEFT | wxRIGHT, 3);
    header->Add(side, 0, wxLEFT | wxRIGHT, 3);

    column->Add(new wxStaticLine(m_inner, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // The blend is calculated from the feeds: no kinds of analysis to choose.
    AddAnalysis(column, m_module.AnalysisOptions(0), 3);

    for (int f = 0; f < 3; ++f) {
        m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_flows[f], m_flowFields[f],
                                                               &LiquidDetail(p, "liquid/flow.rate", f + 1)));
        m_flowTransfers[f] = m_transfers.back().get();
        // The page empties the flow and share of a feed that does not exist: no flow, no share.
        m_flowFields[f]->SetValidator(
            DoubleValidator(&m_flows[f], Significant, 6, 17 | Validator::EmptyTaken, 0.0, 999999.0, 0.0));
    }
    m_transfers.push_back(std::make_unique<TransferDetail>(0, &m_flows[3], blendFlow, &LiquidDetail(p, "liquid/flow.rate", 0)));
    blendFlow->SetValidator(DoubleValidator(&m_flows[3], Fixed, 2, 17, 0.0, 999999.0, 0.0));
    for (int f = 0; f < 3; ++f) {
        m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_shares[f], m_shareFields[f],
                                                               &LiquidDetail(p, "liquid/flow.fraction", f + 1)));
        m_shareTransfers[f] = m_transfers.back().get();
        m_shareFields[f]->SetValidator(
            DoubleValidator(&m_shares[f], Fixed, 2, 17 | Validator::EmptyTaken, 0.0, 999999.0, 0.0));
    }
    m_transfers.push_back(std::make_unique<TransferDetail>(0, &m_shares[3], blendShare, &LiquidDetail(p, "liquid/flow.fraction", 0)));
    blendShare->SetValidator(DoubleValidator(&m_shares[3], Fixed, 2, 17, 0.0, 999999.0, 0.0));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_source, source, &LiquidDetail(p, "liquid/water.source", 0)));
    source->SetValidator(TextEnterValidator(&m_source));
    m_transfers.push_back(std::make_unique<TransferDetail>(1, &m_sampling, m_date, &LiquidDetail(p, "liquid/sampling.date", 0)));
    m_dateTransfer = m_transfers.back().get();
    if (grossVolume) {
        m_transfers.push_back(
            std::make_unique<TransferDetail>(0, &m_grossVolume, grossVolume, &ProjectDetail(p, "project/wbrutto")));
        m_grossVolumeTransfer = m_transfers.back().get();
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
    if (m_module.BlendCentred() && !m_module.PagesCentred())
        Centre(wxBOTH);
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
    if (m_libraryBox)
        for (int id : {ID_LIBRARY_LOAD, ID_LIBRARY_STORE})
            Bind(wxEVT_BUTTON, &WaterAnalysisBlendPage::OnWaterLibraryButton, this, id);
}

void WaterAnalysisBlendPage::SetFeedCount(int count)
{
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
            if (field)
                field->ChangeValue(wxEmptyString);
}

wxString WaterAnalysisBlendPage::GrossVolumeUnit() const
{
    try {
        const std::string unit = UnitSystemManager::GetUnit("m3", m_grossVolumeSystem.utf8_string(), true);
        if (!unit.empty())
            return wxString::FromUTF8(unit);
    } catch (const std::exception&) {
        // Shown in its own unit below.
    }
    return "[m3]";
}

void WaterAnalysisBlendPage::FollowDisplayUnits()
{
    m_grossVolumeSystem = m_project->GetUnitSystemDisplay();
    if (m_grossVolumeUnit)
        m_grossVolumeUnit->SetLabel(GrossVolumeUnit());
}

bool WaterAnalysisBlendPage::TransferDataToWindow()
{
    // The list shows every value in the display system; the gross volume in its row's own.
    if (m_grossVolumeTransfer)
        m_grossVolumeTransfer->TransferToWindow(m_grossVolumeSystem, 1.0);
    const bool shown = WaterPage::TransferDataToWindow();
    BlankUnusedFeeds();
    return shown;
}

void WaterAnalysisBlendPage::CalculateAndRefresh(bool normalise)
{
    m_module.CalculateBlendPage(*m_project);
    RefreshAnalysis(normalise);
}

void WaterAnalysisBlendPage::RefreshAnalysis(bool normalise)
{
    if (normalise)
        m_analysis->NormalizeLiquid();
    m_analysis->EnableDefaultUnitButton(false);
    EnableScaling(FullAnalysis(*m_project, 0));
    TransferDetailsToWindow();
}

void WaterAnalysisBlendPage::TransferDetailsFromWindow()
{
    TransferDataFromWindow();
    // The blank fields of unused feeds leave their liquids as they are.
    for (int f = m_feedCount; f < 3; ++f)
        for (TransferDetail* t : {m_flowTransfers[f], m_shareTransfers[f]})
            t->TransferToWindow(m_project->GetUnitSystemDisplay(), 1.0);
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    // Nothing taken leaves the mark of an earlier edit that is not saved yet, unless the module
    // keeps that flag for its recalculation alone (its window keeps the mark the save reads).
    if (changed || m_module.BlendCommitSetsChangedFlag())
        m_project->SetChanged(changed);
    if (m_module.BlendTellsEveryCommit())
        NotifyChange(m_notification);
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
    BlankUnusedFeeds();
    ShowIdentity();
    ShowBelowAnalysis();
}

void WaterAnalysisBlendPage::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    m_flowUnit->SetLabel(UnitLabel(*m_project, "m3/h"));
    FollowDisplayUnits();
    m_analysis->UpdateUnits(transfer);
    UpdateUnitsBelowAnalysis(transfer);
    if (transfer) {
        ShowBindings();
        BlankUnusedFeeds();
    }
    FitScrolled(m_inner);
    // Another unit's texts change the page's size: the notebook holding it arranges again.
    if (GetParent())
        GetParent()->Layout();
}

void WaterAnalysisBlendPage::Localize()
{
    m_analysis->Localize();
    LocalizeBelowAnalysis();
    FollowDisplayUnits();
    m_flowRowLabel->SetLabel(Tr("Maximal flow rate"));
    for (auto& [label, text] : m_headers)
        Relabel(label, Tr(text));
    m_recalculate->SetToolTip(Tr("Recalculate Blend"));
    const std::pair<int, const char*> libraryTips[] = {{ID_LIBRARY_LOAD, "Select water analysis from water library"},
                                                       {ID_LIBRARY_STORE, "Store current analysis to water library"}};
    for (const auto& [id, tip] : libraryTips)
        if (wxWindow* button = m_libraryBox ? m_libraryBox->FindWindow(id) : nullptr)
            button->SetToolTip(Tr(tip));
    for (auto& [label, text] : m_labels)
        label->SetLabel(Tr(text) + ":");
    LocalizeIdentity();
    FitScrolled(m_inner);
    Layout();
    if (GetParent())
        GetParent()->Layout();
}

void WaterAnalysisBlendPage::OnRecalculateBlend(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnRecalculateBlend", [&] {
        wxBusyCursor busy;
        Project& p = *m_project;
        RaiseFlag(p, "arrangement/calculate.blend");
        int feeds = 1;
        for (int f = 1; f < 3; ++f)
            if (m_feedLabels[f]->IsEnabled())
                ++feeds;
        TransferDetailsFromWindow();
        m_module.RecalculateBlend(p, feeds);
        RefreshAnalysis(true);
    });
}

void WaterAnalysisBlendPage::OnFlowRateEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisBlendPage::OnFlowRateEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !field_text::IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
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
        if (m_module.BlendSourceEnterResetsStatus())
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
            m_module.CalculateSummary(p, 0);
            m_summary->TransferDetailsToWindow();
        }
        m_module.AnalysisEdited(p, 0);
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
        if (m_module.BlendDateStoredAlone()) {
            bool changed = false;
            m_dateTransfer->TransferFromWindow(m_project->GetUnitSystemDisplay(), changed, 1.0);
        }
        else
            TransferDetailsFromWindow();
        m_project->SetChanged(true);
        NotifyChange(m_notification);
    });
}
