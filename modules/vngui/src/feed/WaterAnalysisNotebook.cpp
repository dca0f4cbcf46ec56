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

#include <vngui/app/FilledPageFocus.h>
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

constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;

} // namespace

// --- The page ------------------------------------------------------------------------------------

WaterAnalysisNotebook::WaterAnalysisNotebook(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                                             const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style), m_module(module), m_project(project), m_help(help)
{
    if (m_project->GetStatus() < 1)
        m_project->SetStatus(1);
    CreateControls();
    InitPages();
}

WaterAnalysisFeedPage* WaterAnalysisNotebook::MakeFeed(int feed)
{
    auto* panel = m_module.CreateFeedPage(m_project, feed, m_notebook, m_help, ID_FIRST_FEED_PAGE - 1 + feed);
    panel->SetExtraStyle(0);
    m_feeds[feed - 1] = panel;
    return panel;
}

void WaterAnalysisNotebook::MakeBlend(bool shown)
{
    m_blend = m_module.CreateBlendPage(m_project, m_notebook, m_help, ID_BLEND_PAGE);
    m_blend->SetExtraStyle(0);
    m_blend->SetFeedCount(m_feedCount);
    // A blend of one feed is no mix: it is neither calculated nor shown until a second feed
    // puts it on its tab.
    if (!shown) {
        m_blend->Hide();
        return;
    }
    m_blend->CalculateAndRefresh(true);
    // A page built hidden is shown again once filled: the notebook of this toolkit shows a
    // chosen page only while the page itself is not hidden.
    m_blend->Show();
}

void WaterAnalysisNotebook::CreateControls()
{
    m_feedCount = static_cast<int>(std::clamp(ProjectDetail(*m_project, "arrangement/feed.count").GetLongValue(), 1L, 3L));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK);
    for (int f = 1; f <= m_feedCount; ++f) {
        // The page goes into the notebook before its controls are built.
        const field_text::WaitingPlace place(m_notebook, static_cast<size_t>(f - 1),
                                             wxString::Format(Tr("Feed %d"), f));
        WaterAnalysisFeedPage* feed = MakeFeed(f);
        const bool placed = place.Taken();
        feed->SetFeedCount(m_feedCount);
        if (placed)
            gui_utils::HandOnTheFocusOfAFilledPage(feed);
        else
            m_notebook->AddPage(feed, wxString::Format(Tr("Feed %d"), f), false);
    }
    if (m_feedCount > 1) {
        MakeBlend(true);
        m_notebook->AddPage(m_blend, Tr("Blend"), false);
    } else if (m_module.BlendMadeWithOneFeed()) {
        MakeBlend(false);
    }
    // The notebook fills the page, which takes its size from it and stands centred.
    const int border = m_module.NotebookBorder();
    sizer->Add(m_notebook, 1, wxEXPAND | border, border != 0 ? 3 : 0);
    sizer->SetSizeHints(this);
    if (GetParent())
        GetParent()->Layout();
    Centre(wxBOTH);
}

void WaterAnalysisNotebook::BindControlEvents()
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &WaterAnalysisNotebook::OnPageChanged, this, ID_NOTEBOOK);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnAddFeed, this, kAddFeed);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnRemoveFeed, this, kRemoveFeed);
    Bind(wxEVT_BUTTON, &WaterAnalysisNotebook::OnAnalysisChanged, this, kAnalysisChanged);
}

void WaterAnalysisNotebook::InitPages()
{
    Project& p = *m_project;
    m_blendChecked = m_feedCount > 1;
    if (m_feedCount == 1) {
        m_feeds[0]->EnableFlowRate(true);
    } else {
        m_feeds[0]->GetAnalysis()->DisableShortAnalysis(true);
        for (WaterAnalysisFeedPage* feed : m_feeds)
            if (feed)
                feed->EnableFlowRate(false);
    }
    UpdateUnits(true);
    const bool needsInit = p.NeedsInitialization();
    if (needsInit) {
        m_module.ResetAnalysisAndDesignMessages(p);
    }
    for (int f = 1; f <= 3; ++f)
        if (WaterAnalysisFeedPage* feed = m_feeds[f - 1]) {
            feed->GetAnalysis()->EnableDefaultUnitButton(needsInit ||
                                                         LiquidDetail(p, "liquid/tds", f).GetDoubleValue() <= 0.0);
            feed->TransferDetailsToWindow();
        }
    if (m_blend)
        m_blend->TransferDetailsToWindow();
    ReportMessages(this, p, m_module.AnalysisMessages(p));
    m_blendWaterType = LiquidDetail(p, "liquid/water.type", 0).GetStringValue();
}

bool WaterAnalysisNotebook::Validate()
{
    bool ok = false;
    gui_utils::GuardHandler("WaterAnalysisNotebook::Validate", [&] { ok = Check() && wxPanel::Validate(); });
    return ok;
}

bool WaterAnalysisNotebook::Check()
{
    Project& p = *m_project;
    const long status = p.GetStatus();
    const long highStatus = p.GetHighStatus();
    // The design water is taken over first; a check refused after that keeps what was written (a
    // copy of what the user entered), and the user stays on the page.
    if (status <= 1) {
        if (m_feedCount == 1) {
            p.CopyFeed1ToBlend();
            if (highStatus <= 1)
                ProjectDetail(p, "pass/ph.adjusted", 1).SetValue(LiquidDetail(p, "liquid/ph", 0).GetDoubleValue());
        }
        const wxString waterType = LiquidDetail(p, "liquid/water.type", 0).GetStringValue();
        if (waterType == "WT_UNKNOWN") {
            wxLogError("%s", Tr("Design based on water type 'Unknown' is not possible.\n\nPlease select a different water type."));
            return false;
        }
        ProjectDetail(p, "pass/water.type", 1).SetValue(waterType);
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
    double tMin = 0, tMax = 0;
    m_module.SettingRange("temp.init", tMin, tMax);
    const double temperature = LiquidDetail(p, "liquid/temp", 0).GetDoubleValue();
    if (temperature < tMin || temperature > tMax) {
        wxLogError("%s", Tr("Raw feed water temperature is out of range.\n\nPlease adjust the temperature."));
        return false;
    }
    if (m_feedCount > 1 && !m_blendChecked) {
        wxLogError("%s", Tr("The blend wasn't checked after changes were applied to one of the feeds.\n\nPlease check "
                            "the water analysis of the blend."));
        return false;
    }
    if (LiquidDetail(p, "liquid/sum.c.meql", 0).GetDoubleValue() <= 0.0 &&
        LiquidDetail(p, "liquid/sum.a.meql", 0).GetDoubleValue() <= 0.0) {
        wxLogError("%s", Tr("No ion concentrations were entered.\n\nPlease specify ion concentrations."));
        return false;
    }
    return true;
}

void WaterAnalysisNotebook::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (WaterAnalysisFeedPage* feed : m_feeds)
        if (feed)
            feed->UpdateUnits(transfer);
    if (m_blend)
        m_blend->UpdateUnits(transfer);
    FitAndLayOutTheParent();
}

// Texts and units change what the pages need: the page takes the size its sizer asks for, and
// the window holding it lays it out again (the project window gives it back its share).
void WaterAnalysisNotebook::FitAndLayOutTheParent()
{
    Fit();
    FitInside();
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
    if (m_feedCount > 1 && m_blend)
        m_notebook->SetPageText(static_cast<std::size_t>(m_feedCount), Tr("Blend"));
    // A blend page kept off the tabs (a single feed) is translated too: it shows when a feed
    // is added.
    if (m_blend)
        m_blend->Localize();
    FitAndLayOutTheParent();
}

void WaterAnalysisNotebook::OnPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnPageChanged", [&] {
        const int page = event.GetSelection();
        const int old = event.GetOldSelection();
        m_module.TabChanging(*m_project);
        if (m_blend && page == m_feedCount) {
            if (old >= 0 && old < m_feedCount && m_feeds[old])
                m_feeds[old]->TransferDetailsFromWindow();
            if (m_blendChecked) {
                m_blend->TransferDetailsToWindow();
                return;
            }
            wxBusyCursor busy;
            m_module.BlendOpened(*m_project);
            m_blend->RefreshAnalysis(true);
            m_blendChecked = true;
            for (WaterAnalysisFeedPage* feed : m_feeds)
                if (feed)
                    feed->EnableFlowRate(false);
        } else if (page >= 0 && page < m_feedCount && m_feeds[page]) {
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
        // A field that keeps the focus gives it up while the new tab is added: the status bar it
        // then clears is drawn at once, and with it the notebook, whose new tab has no size yet.
        // Taken from the field first, the value it holds is taken as on any leaving.
        if (wxWindow* focus = wxWindow::FindFocus(); focus && focus != m_notebook && m_notebook->IsDescendant(focus))
            gui_utils::MoveFocusTo(m_notebook);
        Project& p = *m_project;
        int select = 0;
        {
            FreezeShown freeze(this);
            if (m_feedCount == 1) {
                m_feedCount = 2;
                ProjectDetail(p, "arrangement/feed.count").SetValue(2L);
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
                // Where the blend page stands ready from the start it is mixed when its tab is
                // first chosen, as after any change of a feed.
                if (!m_blend)
                    MakeBlend(!m_module.BlendMadeWithOneFeed());
                m_notebook->InsertPage(2, m_blend, Tr("Blend"), false);
                // A page kept hidden off the tabs is shown: chosen hidden, this toolkit's
                // notebook would not show it.
                if (!m_blend->IsShown())
                    m_blend->Show();
                m_blend->SetFeedCount(2);
                m_blend->TransferDetailsToWindow();
                select = 1;
            } else if (m_feedCount == 2) {
                m_feedCount = 3;
                ProjectDetail(p, "arrangement/feed.count").SetValue(3L);
                m_module.ResetFeed(p, 3);
                if (!m_feeds[2])
                    MakeFeed(3)->GetAnalysis()->EnableDefaultUnitButton(true);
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
        m_notebook->SetSelection(static_cast<std::size_t>(select));
        m_blendChecked = false;
        p.SetStatus(1);
        if (m_module.FeedAddClosesFlowFields())
            for (WaterAnalysisFeedPage* feed : m_feeds)
                if (feed)
                    feed->EnableFlowRate(false);
        TransferDataToWindow();
        if (m_module.MarkedForRecalculation().feedAdded)
            RaiseFlag(p, "arrangement/recalculate");
        ProjectChanged();
    });
}

void WaterAnalysisNotebook::OnRemoveFeed(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnRemoveFeed", [&] {
        if (m_feedCount < 2)
            return;
        const int feed = static_cast<int>(event.GetExtraLong());
        if (gui_utils::ShowMessage(wxString::Format(Tr("Do you really want to remove feed %d?"), feed), Tr("Remove feed"),
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        {
            if (m_module.RefusedRemovalCounts())
            {
                m_project->SetStatus(1);
                ProjectChanged();
            }
            return;
        }
        wxBusyCursor busy;
        Project& p = *m_project;
        int select = 0;
        {
            FreezeShown freeze(this);
            p.ShiftLiquids(feed);
            if (m_feedCount == 3) {
                m_notebook->DeletePage(2);
                m_feeds[2] = nullptr;
                m_feeds[0]->SetFeedCount(2);
                m_feeds[1]->SetFeedCount(2);
                m_blend->SetFeedCount(2);
                m_feeds[0]->TransferDetailsToWindow();
                m_feeds[1]->TransferDetailsToWindow();
                select = feed == 1 ? 0 : 1;
            } else {
                m_notebook->DeletePage(2);
                m_notebook->DeletePage(1);
                m_blend = nullptr;
                m_feeds[1] = nullptr;
                m_feeds[0]->GetAnalysis()->DisableShortAnalysis(false);
                m_feeds[0]->Layout();
                m_feeds[0]->SetFeedCount(1);
                m_feeds[0]->EnableFlowRate(true);
                m_feeds[0]->TransferDetailsToWindow();
            }
            --m_feedCount;
            ProjectDetail(p, "arrangement/feed.count").SetValue(static_cast<long>(m_feedCount));
        }
        // Selected as a user selects it, so that the page change's own steps run for it too.
        m_notebook->SetSelection(static_cast<std::size_t>(select));
        m_blendChecked = false;
        m_module.FeedRemoved(p);
        p.SetStatus(1);
        if (m_module.MarkedForRecalculation().feedRemoved)
            RaiseFlag(p, "arrangement/recalculate");
        ProjectChanged();
    });
}

void WaterAnalysisNotebook::OnAnalysisChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisNotebook::OnAnalysisChanged", [&] {
        if (m_notebook->GetSelection() != static_cast<int>(m_notebook->GetPageCount()) - 1)
            m_blendChecked = false;
        m_project->SetStatus(1);
        if (m_module.MarkedForRecalculation().analysisChanged)
            RaiseFlag(*m_project, "arrangement/recalculate");
    });
}
