#include <vngui/iex/IEXWaterAnalysis.h>

#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <vnproject/DetailData.h>
#include <vnproject/IEXProject.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>

#include <wx/log.h>
#include <wx/dateevt.h>
#include <wx/notebook.h>

#include <algorithm>
#include <exception>
#include <cmath>

#include <utility>

using namespace analysis_pages;

namespace iex_pages {

namespace {

iex::IEXProject& Iex(Project& project)
{
    return dynamic_cast<iex::IEXProject&>(project);
}

// The blend is mixed anew from the feeds as they are now.
void MixFromFeeds(Project& project)
{
    if (DetailData* blend = project.FindDetail("arrangement/calculate.blend"))
        blend->SetValue(true);
    project.CalculateFeed();
}

// A plant whose inputs are not complete yet (no flow entered) cannot be designed; its design
// pages say what is missing.
void DesignIfPossible(Project& project)
{
    try {
        project.CalculateDesign();
    } catch (const std::exception& e) {
        project.Log(std::string("Water analysis: the plant was not designed: ") + e.what());
    }
}

class FeedPage : public WaterAnalysisFeedPage {
public:
    FeedPage(const IEXWaterAnalysisModule& module, Project* project, int feed, wxWindow* parent,
             const VTHelpFileProvider& help, int id)
        : WaterAnalysisFeedPage(module, project, feed, parent, help, id), m_iex(module)
    {
        // The page's controls reach it through its event table; the flow field, bound when it
        // was made, is answered by the same Enter as the water source and the place.
        auto* base = static_cast<WaterAnalysisFeedPage*>(this);
        GetFlowField()->Unbind(wxEVT_TEXT_ENTER, &FeedPage::OnTextEnter, base);
        GetFlowField()->Bind(wxEVT_TEXT_ENTER, &FeedPage::OnEntered, this);
        // The blend's library ids are no controls of this page: where the module routes them,
        // their clicks are passed on to the windows around it.
        if (module.FeedPassesBlendLibraryButtons())
            for (int blendId : {WaterAnalysisBlendPage::ID_LIBRARY_LOAD, WaterAnalysisBlendPage::ID_LIBRARY_STORE})
                Bind(wxEVT_BUTTON, &FeedPage::OnWaterLibraryButton, this, blendId);
    }

private:
    // Enter in the flow, the water source or the place stores the page and designs the plant
    // again; it is no change of the analysis (the blend stays checked, the arrangement is not
    // marked).
    void OnEntered(wxCommandEvent& event)
    {
        gui_utils::GuardHandler("FeedPage::OnEntered", [&] {
            if (event.GetEventObject() == GetFlowField() && !field_text::IsNumberText(GetFlowField()->GetValue())) {
                wxLogError("%s", Tr("Please enter a number."));
                ShowBindings();
                return;
            }
            const bool tellsEveryEnter = m_iex.Details().enterPostsChange;
            if (tellsEveryEnter)
                StoreValues();
            else
                TransferDetailsFromWindow();
            DesignIfPossible(*m_project);
            if (m_iex.Details().enterMarksChanged)
                m_project->SetChanged(true);
            if (tellsEveryEnter)
                NotifyChange(m_notification);
            // The design may have changed the analysis messages and the water's figures: the
            // page shows them and posts its messages again.
            TransferDetailsToWindow();
            ReportMessages(this, *m_project, m_module.AnalysisMessages(*m_project));
        });
    }

    // The page's values into the project, as TransferDetailsFromWindow stores them, without
    // telling the project window: the Enter tells it once after its design.
    void StoreValues()
    {
        m_analysis->TransferDetailsFromWindow();
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed =
            TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        m_project->SetChanged(changed);
        if (relevant) {
            m_project->SetStatus(1);
            m_module.ResetDesignMessages(*m_project);
        }
    }

    const IEXWaterAnalysisModule& m_iex;

    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(FeedPage, WaterAnalysisFeedPage)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, FeedPage::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, FeedPage::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COPY, FeedPage::OnCopyAnalysis)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_PASTE, FeedPage::OnPasteAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisFeedPage::ID_WATER_SOURCE, FeedPage::OnEntered)
    EVT_TEXT_ENTER(IEXWaterAnalysisModule::ID_FEED_PLACE, FeedPage::OnEntered)
    EVT_COMBOBOX(WaterAnalysisFeedPage::ID_COUNTRY, FeedPage::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisFeedPage::ID_SAMPLING_DATE, FeedPage::OnDateChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COMMENTS, FeedPage::OnEditComments)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, FeedPage::OnAnalysisChanged)
    EVT_BUTTON(IEXWaterAnalysisModule::ID_FEED_LIBRARY_LOAD, FeedPage::OnLoadFromLibrary)
    EVT_BUTTON(IEXWaterAnalysisModule::ID_FEED_LIBRARY_STORE, FeedPage::OnStoreToLibrary)
wxEND_EVENT_TABLE()
// clang-format on

class BlendPage : public WaterAnalysisBlendPage {
public:
    BlendPage(const IEXWaterAnalysisModule& module, Project* project, wxWindow* parent, const VTHelpFileProvider& help,
              int id)
        : WaterAnalysisBlendPage(module, project, parent, help, id), m_iex(module)
    {
        // The page's controls reach it through its event table; the feed flow fields, bound
        // when they were made, are answered as the module has them.
        auto* base = static_cast<WaterAnalysisBlendPage*>(this);
        const WaterAnalysisDetails& details = module.Details();
        for (int f = 1; f <= 3; ++f) {
            VtTextCtrl* field = GetFlowField(f);
            field->Unbind(wxEVT_TEXT_ENTER, &BlendPage::OnFlowRateEnter, base);
            if (details.flowEnterDesigns)
                field->Bind(wxEVT_TEXT_ENTER, &BlendPage::OnEnteredDesign, this);
            else
                field->Bind(wxEVT_TEXT_ENTER, &BlendPage::OnFlowStored, this);
        }
        if (!details.recalculateTakesTypedFlows)
            if (wxWindow* button = FindWindow(ID_RECALCULATE))
                button->Bind(wxEVT_LEFT_DOWN, &BlendPage::OnRecalculatePressed, this);
    }

private:
    // "Recalculate Blend" mixes the flows typed on the page or the stored ones, as the module
    // has it.
    void OnRecalculate(wxCommandEvent& event)
    {
        if (m_iex.Details().recalculateTakesTypedFlows)
            OnRecalculateTyped(event);
        else
            OnRecalculateStored(event);
    }

    // Enter in the water source designs the plant with the blend or only stores the
    // description, as the module has it.
    void OnSourceEnter(wxCommandEvent& event)
    {
        if (m_iex.Details().sourceEnterDesigns)
            OnEnteredDesign(event);
        else
            OnSourceStored(event);
    }

    // An edit of the blend's analysis is handled here and then reaches the notebook, which keeps
    // the blend checked for a change made on the blend itself.
    void OnAnalysisPassedOn(wxCommandEvent& event)
    {
        // What only signals the change (a dialog's water, an alkalization) would otherwise not
        // reach the save.
        if (m_iex.Details().blendAnalysisChangePosts)
            NotifyChange(m_notification);
        OnAnalysisChanged(event);
        event.Skip();
    }

    // The blend mixed anew with the flows typed on the page: the later pages count as not done,
    // whether or not a typed value changed.
    void OnRecalculateTyped(wxCommandEvent& event)
    {
        OnRecalculateBlend(event);
        gui_utils::GuardHandler("BlendPage::OnRecalculateTyped", [&] { m_project->SetStatus(1); });
    }

    // The mouse goes down on "Recalculate Blend": the focus is about to leave the field typed in,
    // and a field that loses the focus takes its text as Enter would. The button mixes the
    // stored flows, so a flow or water source typed without Enter is dropped first and the page
    // shows the stored values again.
    void OnRecalculatePressed(wxMouseEvent& event)
    {
        gui_utils::GuardHandler("BlendPage::OnRecalculatePressed", [&] {
            auto* focused = wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl);
            if (!focused || !focused->IsModified())
                return;
            const bool own = focused == FindWindow(ID_WATER_SOURCE) || focused == GetFlowField(1) ||
                             focused == GetFlowField(2) || focused == GetFlowField(3);
            if (!own)
                return;
            focused->DiscardEdits();
            ShowBindings();
        });
        event.Skip();
    }

    // A flow typed on the page that is no number is refused; the stored flows are shown again.
    bool RefusedFlow(wxCommandEvent& event)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
        if (!field || event.GetId() == ID_WATER_SOURCE || field_text::IsNumberText(field->GetValue()))
            return false;
        wxLogError("%s", Tr("Please enter a number."));
        TransferDetailsToWindow();
        return true;
    }

    // The flows and the description are stored and the plant is designed with the blend as it
    // stands: the shares follow the flows, the blend is mixed anew by "Recalculate Blend".
    void OnEnteredDesign(wxCommandEvent& event)
    {
        gui_utils::GuardHandler("BlendPage::OnEnteredDesign", [&] {
            if (RefusedFlow(event))
                return;
            // A feed flow's Enter tells the project window first, whatever it stores.
            if (m_iex.Details().enterPostsChange && event.GetId() != ID_WATER_SOURCE)
                NotifyChange(m_notification);
            TransferDetailsFromWindow();
            ShowDesign();
        });
    }

    // The blend is mixed from the stored flows (what was typed without Enter is not taken) and
    // the plant designed with it.
    void OnRecalculateStored(wxCommandEvent&)
    {
        gui_utils::GuardHandler("BlendPage::OnRecalculateStored", [&] {
            wxBusyCursor busy;
            if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
                blend->SetValue(true);
            ShowDesign();
            // The blend mixed anew is a change of the project.
            m_project->SetChanged(true);
            NotifyChange(m_notification);
        });
    }

    void ShowDesign()
    {
        m_iex.DesignWithBlend(*m_project);
        m_iex.CalculateSummary(*m_project, 0);
        RefreshAnalysis(true);
        m_project->SetStatus(1);
        ReportMessages(this, *m_project, m_iex.AnalysisMessages(*m_project));
    }

    // The blend's description is stored; the blend and the design stay as they are.
    void OnSourceStored(wxCommandEvent&)
    {
        gui_utils::GuardHandler("BlendPage::OnSourceStored", [&] {
            TransferDetailsFromWindow();
            m_project->SetStatus(1);
        });
    }

    // The flow is stored; the shares and the blend stay as they were mixed until the blend is
    // recalculated.
    void OnFlowStored(wxCommandEvent& event)
    {
        gui_utils::GuardHandler("BlendPage::OnFlowStored", [&] {
            if (RefusedFlow(event))
                return;
            TransferDetailsFromWindow();
            RefreshAnalysis(true);
            m_project->SetStatus(1);
        });
    }

    const IEXWaterAnalysisModule& m_iex;

    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(BlendPage, WaterAnalysisBlendPage)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_RECALCULATE, BlendPage::OnRecalculate)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COPY, BlendPage::OnCopyAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisBlendPage::ID_WATER_SOURCE, BlendPage::OnSourceEnter)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COMMENTS, BlendPage::OnEditComments)
    EVT_COMBOBOX(WaterAnalysisBlendPage::ID_COUNTRY, BlendPage::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisBlendPage::ID_SAMPLING_DATE, BlendPage::OnDateChanged)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_LOAD, BlendPage::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_STORE, BlendPage::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_ANALYSIS_CHANGED, BlendPage::OnAnalysisPassedOn)
wxEND_EVENT_TABLE()
// clang-format on

long FeedCount(const Project& project)
{
    const DetailData* count = project.FindDetail("arrangement/feed.count");
    return count ? std::clamp(count->GetLongValue(), 1L, 3L) : 1L;
}

double FeedFlow(const Project& project, long feed)
{
    const DetailData* flow = project.FindLiquidDetail("liquid/flow.rate", feed);
    return flow ? flow->GetDoubleValue() : 0.0;
}

// Projects of earlier versions had no flow per feed: their blends counted every feed alike. A
// blend of such feeds gets the same flow for each (the plant's gross flow shared out, else the
// catalogue's initial flow), so that it stays the blend it was and its flows can be changed.
void GiveStoredFeedsTheirFlows(Project& project, const WaterAnalysisModule& module)
{
    const long feeds = FeedCount(project);
    if (feeds < 2)
        return;
    for (long f = 1; f <= feeds; ++f)
        if (FeedFlow(project, f) > 0.0)
            return;
    double flow = 0.0;
    if (const DetailData* gross = project.FindDetail("project/qbrutto"))
        flow = gross->GetDoubleValue() / static_cast<double>(feeds);
    if (!(flow > 0.0))
        flow = module.SettingValue("flow.rate.init");
    if (!(flow > 0.0))
        return;
    for (long f = 1; f <= feeds; ++f)
        if (DetailData* d = project.FindLiquidDetail("liquid/flow.rate", f))
            d->SetValue(flow);
}

// The blend was mixed with other shares than the feed flows give now (a flow stored without the
// blend mixed again): the 2-decimal shares the page writes back are within rounding.
bool BlendSharesAreStale(const Project& project, long feeds)
{
    double total = 0.0;
    for (long f = 1; f <= feeds; ++f)
        total += FeedFlow(project, f);
    for (long f = 1; f <= feeds; ++f) {
        const DetailData* share = project.FindLiquidDetail("liquid/flow.fraction", f);
        if (!share)
            continue;
        const double expected = total > 0.0 ? FeedFlow(project, f) / total * 100.0 : 100.0 / static_cast<double>(feeds);
        if (std::abs(share->GetDoubleValue() - expected) > 0.006)
            return true;
    }
    return false;
}

// The blend of several feeds is mixed anew only on request ("Recalculate Blend"): after a flow
// changed, the stored blend is no longer the mix of the feeds at their flows. Compared ion by ion
// with that mix, to well within what the analysis pages show.
bool BlendDiffersFromTheFeedsAtTheirFlows(const Project& project)
{
    if (FeedCount(project) < 2)
        return false;
    try {
        FeedConfig config = DetailUtility::LoadFeedConfig(&project);
        FeedCalculation stored(config);
        stored.Calculate();
        config.calculateBlend = true;
        FeedCalculation mixed(config);
        mixed.Calculate();
        const Ions& a = stored.GetResult().blend.meql;
        const Ions& b = mixed.GetResult().blend.meql;
        const double pairs[][2] = {{a.SumCations(), b.SumCations()}, {a.SumAnions(), b.SumAnions()},
                                   {a.ca.value, b.ca.value},         {a.mg.value, b.mg.value},
                                   {a.na.value, b.na.value},         {a.k.value, b.k.value},
                                   {a.cl.value, b.cl.value},         {a.so4.value, b.so4.value},
                                   {a.hco3.value, b.hco3.value},     {a.no3.value, b.no3.value},
                                   {a.sio2.value, b.sio2.value}};
        for (const auto& [x, y] : pairs)
            if (std::abs(x - y) > 1e-6 + 1e-4 * std::max(std::abs(x), std::abs(y)))
                return true;
    } catch (const std::exception&) {
        // Feeds that cannot be mixed yet (a flow missing) are reported by the page's check.
    }
    return false;
}

} // namespace

IEXWaterAnalysisModule::IEXWaterAnalysisModule(WaterAnalysisDetails details) : m_details(std::move(details)) {}

void IEXWaterAnalysisModule::SetMessagesAnalysis(Project& project, int liquid) const
{
    if (m_details.evaluateMessages)
        m_details.evaluateMessages(Iex(project), liquid);
}

void IEXWaterAnalysisModule::AnalysisEdited(Project& project, int liquid) const
{
    // A module whose messages are those of its design and which designs at its own moments runs
    // no design while the water is still being entered: the next design (on Enter, on the blend
    // page, on leaving the page) brings its messages.
    if (m_details.analysisEditDesigns || !m_details.messagesComeWithDesign)
        SetMessagesAnalysis(project, liquid);
}

void IEXWaterAnalysisModule::ResetDesignMessages(Project& project) const
{
    if (m_details.resetMessages)
        m_details.resetMessages(Iex(project), 1);
}

void IEXWaterAnalysisModule::ResetAnalysisAndDesignMessages(Project& project) const
{
    if (m_details.resetMessages)
        m_details.resetMessages(Iex(project), 0);
}

std::vector<std::string> IEXWaterAnalysisModule::AnalysisMessages(const Project& project) const
{
    std::vector<std::string> texts;
    if (m_details.messages)
        texts = m_details.messages(dynamic_cast<const iex::IEXProject&>(project));
    if (BlendDiffersFromTheFeedsAtTheirFlows(project))
        texts.push_back(Tr("Water analysis: The blend no longer matches the flow rates of the feeds. Press "
                           "\"Recalculate Blend\" to mix it anew.")
                            .utf8_string());
    return texts;
}

void IEXWaterAnalysisModule::ResetFeed(Project& project, int liquid) const
{
    Iex(project).ResetFeed(liquid);
}

void IEXWaterAnalysisModule::MixFeeds(Project& project) const
{
    MixFromFeeds(project);
    SetMessagesAnalysis(project, 0);
}

void IEXWaterAnalysisModule::MixAndDesign(Project& project) const
{
    // One design follows the mixing (with its messages); a plant not yet complete stays
    // undesigned, which its design pages report.
    if (DetailData* blend = project.FindDetail("arrangement/calculate.blend"))
        blend->SetValue(true);
    DesignWithBlend(project);
}

void IEXWaterAnalysisModule::DesignWithBlend(Project& project) const
{
    // The feed calculation first: it weighs the feeds by their flows (and mixes where the
    // project asks for it) also while the plant lacks what its design needs. It clears the
    // request to mix; the design's own feed calculation finds a blend mixed here still the mix
    // of its feeds and mixes it again, so that the blend it stores keeps the mixed water's pH; a
    // design that did not run leaves the blend as mixed here.
    project.CalculateFeedAheadOfDesign();
    DesignIfPossible(project);
    if (!m_details.messagesComeWithDesign)
        SetMessagesAnalysis(project, 0);
}

void IEXWaterAnalysisModule::FeedAdded(Project& project) const
{
    if (m_details.feedAddedDesigns)
        MixAndDesign(project);
    else if (m_details.messagesComeWithDesign)
        MixFromFeeds(project); // its messages would design the plant: they come with the next design
    else
        MixFeeds(project);
}

void IEXWaterAnalysisModule::TabChanging(Project& project) const
{
    if (m_details.tabChangeSpecifies)
        Iex(project).Specification();
}

void IEXWaterAnalysisModule::RecalculateBlend(Project& project, int) const
{
    MixFeeds(project);
}

void IEXWaterAnalysisModule::FeedAnalysisChanged(Project& project, int) const
{
    // With one feed the design water is that feed: it follows at once.
    if (FeedCount(project) == 1)
        project.CalculateFeed();
}

WaterAnalysisSummaryPanel* IEXWaterAnalysisModule::CreateSummary(Project* project, int liquid,
                                                                 wxWindow* parent) const
{
    if (m_details.createSummary)
        return m_details.createSummary(project, liquid, parent);
    auto* summary = new WaterAnalysisSummaryPanel(project, liquid, parent, m_details.monovalentLabel,
                                                  m_details.alkalinityShareIsMinimum);
    if (m_details.summaryUnnamed)
        summary->SetName(wxString());
    return summary;
}

void IEXWaterAnalysisModule::CalculateSummary(Project& project, int liquid) const
{
    Iex(project).CalculateSummary(liquid);
}

WaterAnalysisFeedPage* IEXWaterAnalysisModule::CreateFeedPage(Project* project, int feed, wxWindow* parent,
                                                              const VTHelpFileProvider& help, int id) const
{
    return new FeedPage(*this, project, feed, parent, help, id);
}

WaterAnalysisBlendPage* IEXWaterAnalysisModule::CreateBlendPage(Project* project, wxWindow* parent,
                                                                const VTHelpFileProvider& help, int id) const
{
    return new BlendPage(*this, project, parent, help, id);
}

namespace {

// Runs before the notebook's pages are built, so that they show what the project is taken as.
iex::IEXProject* Prepared(iex::IEXProject* project, const WaterAnalysisModule& module)
{
    // A stored feed count outside 1 to 3 (a damaged or foreign project) names feeds the project
    // does not have and no calculation could read: it is taken as the nearest count allowed.
    if (DetailData* count = project->FindDetail("arrangement/feed.count");
        count && count->GetLongValue() != FeedCount(*project))
        count->SetValue(FeedCount(*project));
    GiveStoredFeedsTheirFlows(*project, module);
    return project;
}

} // namespace

IEXWaterAnalysisNotebook::IEXWaterAnalysisNotebook(const IEXWaterAnalysisModule& module, iex::IEXProject* project,
                                                   wxWindow* parent, const VTHelpFileProvider& help)
    : WaterAnalysisNotebook(module, Prepared(project, module), parent, help, wxID_ANY, wxDefaultPosition,
                            wxSize(400, 300), wxTAB_TRAVERSAL),
      m_iexModule(module)
{
    if (module.PageUnnamed())
        SetName(wxString());
    RecalculateMarkedFeed();
}

// The notebook's tabs, the feed pages' add and remove buttons and the analysis editors' change
// notice reach the notebook through its own table; the feed page that sends a button handles it
// first and lets it travel on.
// clang-format off
wxBEGIN_EVENT_TABLE(IEXWaterAnalysisNotebook, WaterAnalysisNotebook)
    EVT_NOTEBOOK_PAGE_CHANGED(WaterAnalysisNotebook::ID_NOTEBOOK, IEXWaterAnalysisNotebook::OnPageChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, IEXWaterAnalysisNotebook::OnAddFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, IEXWaterAnalysisNotebook::OnRemoveFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, IEXWaterAnalysisNotebook::OnAnalysisChanged)
wxEND_EVENT_TABLE()
// clang-format on

void IEXWaterAnalysisNotebook::RecalculateMarkedFeed()
{
    // With one feed, an analysis changed since the page last worked out what follows from it
    // (changed elsewhere, or an edit whose calculation did not finish) is worked out again when
    // the page opens, as an edit of it would be: the analysis editor derives its concentrations
    // with the water's own options (calculated carbon dioxide, balance, kind of analysis), then
    // the feed calculation and the analysis messages follow. A water that is up to date comes
    // out as it went in.
    Project& p = *GetProject();
    DetailData* recalculate = p.FindDetail("arrangement/recalculate");
    if (!recalculate || GetFeedCount() != 1)
        return;
    const bool marked = recalculate->GetBoolValue();
    recalculate->SetValue(false);
    WaterAnalysisFeedPage* feed = GetFeedPanel(1);
    if (!marked || !feed || !feed->GetAnalysis())
        return;
    // A water that cannot be worked out is reported; the page opens all the same with it.
    gui_utils::GuardHandler("IEXWaterAnalysisNotebook::RecalculateMarkedFeed", [&] {
        feed->GetAnalysis()->UpdateAnalysis();
        m_iexModule.FeedAnalysisChanged(p, 1);
        m_iexModule.SetMessagesAnalysis(p, 1);
        feed->TransferDetailsToWindow();
        ReportMessages(this, p, m_iexModule.AnalysisMessages(p));
    });
}

void IEXWaterAnalysisNotebook::TransferDetailsToWindow()
{
    for (int f = 1; f <= GetFeedCount(); ++f)
        if (WaterAnalysisFeedPage* feed = GetFeedPanel(f))
            feed->TransferDetailsToWindow();
    if (WaterAnalysisBlendPage* blend = GetBlendPanel())
        blend->TransferDetailsToWindow();
}

bool IEXWaterAnalysisNotebook::Check()
{
    Project& p = *GetProject();
    const int feeds = GetFeedCount();
    // A refusal is logged at error level, which shows it to the user; its record names the
    // module's place of the check where the module gives one.
    const WaterAnalysisDetails& details = m_iexModule.Details();
    const char* const source = details.refusalSource ? details.refusalSource : __FILE__;
    const char* const function = details.refusalFunction ? details.refusalFunction : __func__;
    auto refuse = [source, function](const wxString& text) {
        wxLogger(wxLOG_Error, source, __LINE__, function, wxLOG_COMPONENT).Log("%s", text);
        return false;
    };
    // With one feed the design takes that feed; with several their blend.
    const long water = feeds == 1 ? 1 : 0;
    // The project names as many feeds as the page shows (a count changed behind the page's
    // back is not one the calculation could read).
    if (DetailData* count = p.FindDetail("arrangement/feed.count"); count && count->GetLongValue() != feeds)
        count->SetValue(static_cast<long>(feeds));
    // The blend's fields take what was typed in them (their validators correct it); whether they
    // pass does not decide the page.
    if (feeds > 1)
        if (WaterAnalysisBlendPage* blend = GetBlendPanel())
            blend->Validate();
    double tMin = 0.0, tMax = 0.0;
    m_iexModule.SettingRange("temp.init", tMin, tMax);
    const double temperature = LiquidDetail(p, "liquid/temp", water).GetDoubleValue();
    if (temperature < tMin || temperature > tMax) {
        return refuse(Tr("Raw feed water temperature is out of range.\n\nPlease adjust the temperature."));
    }
    if (feeds > 1 && (!IsBlendChecked() || BlendSharesAreStale(p, feeds))) {
        return refuse(Tr("The blend wasn't checked after changes were applied to one of the feeds.\n\nPlease check "
                         "the water analysis of the blend."));
    }
    if (feeds > 1)
        for (long f = 1; f <= feeds; ++f)
            if (!(FeedFlow(p, f) > 0.0)) {
                return refuse(wxString::Format(Tr("Feed %d has no flow rate.\n\nPlease enter the flow rate of "
                                                  "every feed on the blend page."),
                                               static_cast<int>(f)));
            }
    double cations = LiquidDetail(p, "liquid/sum.c.meql", water).GetDoubleValue();
    double anions = LiquidDetail(p, "liquid/sum.a.meql", water).GetDoubleValue();
    if (details.balancingIonsCount) {
        cations += LiquidDetail(p, "liquid/na.plus.meql", water).GetDoubleValue();
        anions += LiquidDetail(p, "liquid/cl.plus.meql", water).GetDoubleValue();
    }
    if (cations <= 0.0 && anions <= 0.0) {
        return refuse(Tr("No ion concentrations were entered.\n\nPlease specify ion concentrations."));
    }
    if (details.balancingIonsCount && cations <= 0.0) {
        return refuse(Tr("No cationic ion concentrations were entered.") + "\n\n" +
                      Tr("Please specify cationic ion concentrations."));
    }
    if (feeds == 1)
        p.CalculateFeed();
    return true;
}

} // namespace iex_pages
