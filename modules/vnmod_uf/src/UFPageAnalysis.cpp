#include <vnmod_uf/UFPages.h>
#include <vncore/KeptMasterCatalogue.h>
#include "UFPageAnalysisSupport.h"

#include <vnbase/environment/UiHooks.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/Events.h>
#include <vngui/app/FilledPageFocus.h>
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
using namespace analysis_page;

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
        // Said once, in a box (an error-level log entry would show a second one).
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
        // The page goes into the notebook before its controls are built.
        const field_text::WaitingPlace place(m_notebook, static_cast<size_t>(n - 1), wxString::Format("Feed %d", n));
        auto* feed = new UFWaterAnalysisFeedPanel(m_project, n, m_notebook, m_helpProvider, 6026 + n);
        m_feedPanels.push_back(feed);
        feed->SetExtraStyle(0);
        feed->SetFeedCount(m_feedCount);
        if (!place.Taken())
            m_notebook->AddPage(feed, wxString::Format("Feed %d", n), false);
        // The first tab is given the focus as it goes in, still empty: filled now, it hands it on
        // to its first control, as a tab added with its controls does.
        gui_utils::HandOnTheFocusOfAFilledPage(feed);
    }
    if (m_feedCount > 1)
    {
        AddBlendPage();
        // The panel comes hidden: as a page of the notebook it is shown (a hidden page has no tab).
        m_blendPanel->Show();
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

void UFAnalysisPanel::AddBlendPage()
{
    // The page goes into the notebook, as its last tab, before its controls are built.
    const field_text::WaitingPlace place(m_notebook, m_notebook->GetPageCount(), "Blend");
    CreateBlendPage();
    if (!place.Taken())
        m_notebook->AddPage(m_blendPanel, "Blend", false);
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
    // A field that keeps the focus gives it up while the new tab is added: the status bar it then
    // clears is drawn at once, and with it the notebook, whose new tab has no size yet. Taken
    // from the field first, the value it holds is taken as on any leaving.
    if (wxWindow* focus = wxWindow::FindFocus(); focus && focus != m_notebook && m_notebook->IsDescendant(focus))
        gui_utils::MoveFocusTo(m_notebook);
    if (m_feedCount == 1)
    {
        AddBlendPage();
        // The panel comes hidden: as a page of the notebook it is shown (a hidden page has no tab).
        m_blendPanel->Show();
        m_feedPanels.front()->GetAnalysisPanel()->DisableShortAnalysis(true);
    }
    if (m_feedCount >= 3)
        return;
    ++m_feedCount;
    StoreFeedCount();
    UFWaterAnalysisFeedPanel* feed = nullptr;
    {
        // The page goes into the notebook before its controls are built, and is selected once
        // it stands, as the tab inserted selected would be.
        const std::size_t at = static_cast<std::size_t>(m_feedCount - 1);
        const wxString title = wxString::Format("Feed %d", m_feedCount);
        const field_text::WaitingPlace place(m_notebook, at, title);
        feed = new UFWaterAnalysisFeedPanel(m_project, m_feedCount, m_notebook, m_helpProvider, 6026 + m_feedCount);
        m_feedPanels.push_back(feed);
        if (place.Taken())
            m_notebook->SetSelection(at);
        else
            m_notebook->InsertPage(at, feed, title, true);
    }
    // The feed flows are disabled when the Blend tab is first selected, where they are entered.
    for (auto* panel : m_feedPanels)
        panel->SetFeedCount(m_feedCount);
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
        // The notebook is drawn when the page thaws: drawn at once, while frozen, its new tab
        // would be painted before it has a size.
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
        // With one feed left, RemoveFeed has made it the design water.
        RemoveFeed(feed);
        m_blendUpToDate = false;
        m_project->SetStatus(1);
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
        // Logged under this page's own source and check, as the log's readers know it.
        wxLogger(wxLOG_Error, "uf_wwateranalysis", __LINE__, "Check", wxLOG_COMPONENT).Log("%s", message);
        return false;
    };
    const DetailData range = Settings::GetSetting("UF", "temp.init", "-", "-", "-");
    const double temperature = Number(Liquid(m_project, "liquid/temp", 0));
    if (temperature < range.GetMinValue() || temperature > range.GetMaxValue())
        return fail("Raw feed water temperature is out of range.\n\nPlease adjust the temperature.");
    if (m_feedCount >= 2 && !m_blendUpToDate)
        return fail("The blend wasn't checked after changes were applied to one of the feeds.\n\n         Please "
                    "check the water analysis of the blend.");
    // A type the catalogue does not offer (one a stored project brought) has no quality range to
    // judge the turbidity by: the catalogue would fail to give one. It is refused as unsupported.
    if (!m_project->CheckDesignWaterType())
        return fail(_("Please adjust water type") + ".\n\n" + _("Water type not supported"));
    const double turbidity = Number(Liquid(m_project, "liquid/turbidity", 0));
    const double tss = Number(Liquid(m_project, "liquid/tss", 0));
    const std::string type = Liquid(m_project, "liquid/water.type", 0)->GetStdStringValue();
    const double min = KeptMasterCatalogue::UF_GetMinQualityValue(type);
    const double max = KeptMasterCatalogue::UF_GetMaxQualityValue(type);
    const wxString description = wxString::FromUTF8(KeptMasterCatalogue::GetWaterTypeDescription(type));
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
    m_notebook->SetPageText(0, wxString::Format("Feed %d", 1));
    for (auto* feed : m_feedPanels)
        feed->Localize();
    if (m_feedCount > 1)
    {
        m_notebook->SetPageText(1, wxString::Format("Feed %d", 2));
        m_notebook->SetPageText(static_cast<std::size_t>(m_feedCount), "Blend");
    }
    if (m_feedCount > 2)
        m_notebook->SetPageText(2, wxString::Format("Feed %d", 3));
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
    // Labels and units of another length need the page and its contents sized again.
    if (GetSizer())
        GetSizer()->Fit(this);
    FitInside();
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

} // namespace uf
