#include "PanelTestSupport.h"

#include <vngui/detail/DataCombination.h>
#include <vngui/app/Events.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/panels/ModulePanelBase.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/DetailPage.h>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace paneltest;

namespace {

// A page with one input field bound to the gross flow, through a validator and a binding, and a
// value row that carries its own binding to the net output.
class FlowPage : public ModulePanelBase {
public:
    FlowPage(Project* project, wxWindow* parent, long level)
        : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "flow"),
          m_level(level)
    {
        Create();
    }

    VtTextCtrl* field = nullptr;
    std::unique_ptr<InputCombination<double>> row;
    double flow = 0.0;
    std::vector<std::string> hooks;
    int unitUpdates = 0;
    int localizations = 0;
    int statusResets = 0;
    bool createdOnce = false;
    bool offersWhatIf = false;
    int whatIfShown = 0;

    void ShowWhatIf() override { ++whatIfShown; }

    using ModulePanelBase::GetCurrentDisplayUnitSystem;
    using ModulePanelBase::GetDetailContainerCount;
    using ModulePanelBase::GetLocalizeableCount;
    using ModulePanelBase::GetTransferCount;
    using ModulePanelBase::RecreatePanel;
    using ModulePanelBase::UpdateLimitsFromDetail;

private:
    long GetPanelProjectStatus() const override { return m_level; }
    void DoResetProjectStatus() override { ++statusResets; }
    void DoResetMessages() override { hooks.push_back("messages"); }
    void DoCreateControls() override
    {
        hooks.push_back("create");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        field = new VtTextCtrl(this, 100, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                               ValidatorT<double>(&flow, Significant, 6, 32, 0.0, 999999.0, 0.0));
        sizer->Add(field);
        auto* grid = new wxFlexGridSizer(3);
        sizer->Add(grid);
        DataCombinationConfig config;
        config.parent = this;
        config.sizer = grid;
        config.maximum = 999999.0;
        row = std::make_unique<InputCombination<double>>(101, "Net output", "m3",
                                                         GetProject()->FindDetail("project/wnetto"), config);
        AddLocalizeableCtrl(row.get());
        AddToDetailContainerWindows(row.get());
        SetSizer(sizer);
    }
    void DoSetTransferDetails() override
    {
        hooks.push_back("transfers");
        AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &flow, field,
                                   GetProject()->FindDetail("project/qbrutto")));
    }
    void DoSetValidators() override { hooks.push_back("validators"); }
    void DoBindEvents() override
    {
        hooks.push_back("bind");
        SetupInputControl(field);
    }
    void DoPrepare() override { hooks.push_back("prepare"); }
    void DoUpdateUnits() override { ++unitUpdates; }
    void DoLocalize() override { ++localizations; }
    void DoConnectVtTextCtrlsToStatusbar() override { hooks.push_back("statusbar"); }
    void DoSendVisualizeMessageEvent() override { SendVisualizeMessageEvent({"msg.flow"}); }
    bool DoHasWhatIf() override { return offersWhatIf; }

    long m_level;
};

// The errors the application's log receives while it lives.
class ErrorLogRecorder : public wxLog {
public:
    ErrorLogRecorder() : m_previous(wxLog::SetActiveTarget(this)), m_wasEnabled(wxLog::EnableLogging(true)) {}
    ~ErrorLogRecorder() override
    {
        wxLog::EnableLogging(m_wasEnabled);
        wxLog::SetActiveTarget(m_previous);
    }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous;
    bool m_wasEnabled;
};

class ModulePanelBaseTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        holder = new wxPanel(frame, 7);
        holder->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) { changeIds.push_back(e.GetId()); });
        holder->Bind(vtVISUALIZE_MESSAGE, [this](VisualizeMessageEvent& e) {
            messages = e.GetMessages();
            messageModule = e.GetModuleType();
            ++messageEvents;
        });
    }
    FlowPage* MakePage(long level)
    {
        auto* page = new FlowPage(&project, holder, level);
        Pump();
        return page;
    }

    TestProject project;
    wxPanel* holder = nullptr;
    std::vector<int> changeIds;
    std::vector<std::string> messages;
    wxString messageModule;
    int messageEvents = 0;
};

TEST_F(ModulePanelBaseTest, CreateRunsTheHooksInOrderAndShowsTheDetails)
{
    FlowPage* page = MakePage(0);
    EXPECT_EQ(page->hooks, (std::vector<std::string>{"create", "transfers", "validators", "statusbar", "bind",
                                                     "prepare"}));
    EXPECT_EQ(page->field->GetValue(), "10");
    EXPECT_EQ(page->row->GetValueField()->GetValue(), "500");
    EXPECT_EQ(page->GetStatusBar(), frame->GetStatusBar());
    EXPECT_EQ(page->field->GetBackgroundColour(), wxColour(255, 248, 208));
    EXPECT_GT(messageEvents, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"msg.flow"});
    EXPECT_EQ(messageModule, "TS");
}

TEST_F(ModulePanelBaseTest, AnEditIsStoredInIsoRecalculatedAndReported)
{
    project.ChangeUnitSystemDisplay("us");
    FlowPage* page = MakePage(3);
    // 10 m3/h shown in gallons per minute.
    EXPECT_NEAR(page->flow, 10.0 / 0.22712470704, 1e-3);
    project.design = [](TestProject& p) { p.FindDetail("project/wnetto")->SetValue(p.Value("project/qbrutto") * 24); };
    const int runs = project.designRuns;
    changeIds.clear();
    TypeAndEnter(page->field, "100");
    Pump();
    EXPECT_NEAR(project.Value("project/qbrutto"), 22.712470704, 1e-9);
    EXPECT_EQ(project.designRuns, runs + 1);
    EXPECT_TRUE(project.GetChanged());
    EXPECT_EQ(changeIds, std::vector<int>{-1});
    // The recalculated net output is shown again, in gallons.
    EXPECT_NEAR(page->row->GetValue(), 22.712470704 * 24 / 0.0037854117839999997, 1e-3);
}

TEST_F(ModulePanelBaseTest, UnitSystemChangeRedisplaysTheValues)
{
    FlowPage* page = MakePage(0);
    const int before = page->unitUpdates;
    project.ChangeUnitSystemDisplay("us");
    wxCommandEvent change(vtCHANGEUNITSYSTEM_EVENT);
    page->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(page->unitUpdates, before + 1);
    EXPECT_NEAR(page->flow, 10.0 / 0.22712470704, 1e-3);
    EXPECT_EQ(page->GetCurrentDisplayUnitSystem(), "us");
    EXPECT_NEAR(page->row->GetValue(), 500.0 / 0.0037854117839999997, 1e-3);

    // Without a refresh the field keeps what it showed, only the labels change.
    project.FindDetail("project/qbrutto")->SetValue(1.0);
    page->UpdateUnits(false);
    EXPECT_NEAR(page->flow, 10.0 / 0.22712470704, 1e-3);
}

TEST_F(ModulePanelBaseTest, LocalizeEventRunsTheLanguageHook)
{
    FlowPage* page = MakePage(0);
    wxCommandEvent localize(vtLOCALIZE_EVENT);
    page->GetEventHandler()->ProcessEvent(localize);
    EXPECT_EQ(page->localizations, 1);
}

TEST_F(ModulePanelBaseTest, NotebookTranslatesItsModulePages)
{
    auto* notebook = new VtNotebook(holder, wxID_ANY, "Pages");
    auto* page = new FlowPage(&project, notebook, 0);
    notebook->AddPage(page, "Flow");
    notebook->Localize("iso");
    EXPECT_EQ(page->localizations, 1);
}

TEST_F(ModulePanelBaseTest, ProjectStatusFollowsThePageLevel)
{
    struct Case {
        long projectStatus;
        long pageLevel;
        long afterOpen;
        int resetsOnOpen;
    };
    for (const Case& c : {Case{2, 5, 5, 1}, Case{5, 5, 5, 0}, Case{8, 5, 8, 0}}) {
        project.ResetStatus(c.projectStatus);
        FlowPage* page = MakePage(c.pageLevel);
        EXPECT_EQ(project.GetStatus(), c.afterOpen) << c.projectStatus;
        EXPECT_EQ(page->statusResets, c.resetsOnOpen) << c.projectStatus;
        // Every edit sets status and high status to the page's level.
        TypeAndEnter(page->field, "12");
        EXPECT_EQ(project.GetStatus(), c.pageLevel);
        EXPECT_EQ(project.GetHighStatus(), c.pageLevel);
        page->Destroy();
        Pump();
    }
}

TEST_F(ModulePanelBaseTest, FailingDesignIsLoggedOnceAndThePageStaysUsable)
{
    FlowPage* page = MakePage(0);
    project.design = [](TestProject&) { throw std::runtime_error("no convergence"); };
    project.logger.entries.clear();
    {
        // The failure reaches the user through the application's log at error level.
        ErrorLogRecorder log;
        TypeAndEnter(page->field, "20");
        Pump();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "An exception occured: no convergence");
    }
    ASSERT_EQ(project.logger.entries.size(), 1u);
    EXPECT_NE(project.logger.entries[0].find("no convergence"), std::string::npos);
    EXPECT_FALSE(page->IsFrozen());
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 20.0);

    project.design = nullptr;
    TypeAndEnter(page->field, "30");
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 30.0);
}

TEST_F(ModulePanelBaseTest, ExceptionsOutsideTheDesignBecomeMessagesNotCrashes)
{
    FlowPage* page = MakePage(0);
    // A failure in a hook after the design ends the synchronisation with a log entry.
    project.design = [](TestProject&) { throw 42; };
    TypeAndEnter(page->field, "25");
    Pump();
    const auto errors = TakeHandlerErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ModulePanelBase::OnFieldUpdate"), std::string::npos);
    EXPECT_FALSE(page->IsFrozen());
}

TEST_F(ModulePanelBaseTest, RecreatingKeepsOneSetOfBindings)
{
    FlowPage* page = MakePage(0);
    EXPECT_EQ(page->GetTransferCount(), 1u);
    page->RecreatePanel();
    page->RecreatePanel();
    EXPECT_EQ(page->GetTransferCount(), 1u);
    EXPECT_EQ(page->GetLocalizeableCount(), 1u);
    EXPECT_EQ(page->GetDetailContainerCount(), 1u);
    EXPECT_EQ(page->field->GetValue(), "10");
    TypeAndEnter(page->field, "11");
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 11.0);
}

TEST_F(ModulePanelBaseTest, LimitsComeFromTheDetailInTheDisplayUnits)
{
    FlowPage* page = MakePage(0);
    DetailData* flow = project.FindDetail("project/qbrutto");
    flow->SetMinValue(1.0);
    flow->SetMaxValue(100.0);
    project.ChangeUnitSystemDisplay("us");
    page->UpdateLimitsFromDetail(page->field, flow);
    auto* validator = dynamic_cast<DoubleValidator*>(page->field->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_NEAR(validator->GetMaxValue(), 100.0 / 0.22712470704, 1e-6);
    EXPECT_NEAR(validator->GetMinValue(), 1.0 / 0.22712470704, 1e-6);

    // A detail without a unit leaves the limits alone.
    DetailData* status = project.FindDetail("project/status");
    page->UpdateLimitsFromDetail(page->field, status);
    EXPECT_NEAR(validator->GetMaxValue(), 100.0 / 0.22712470704, 1e-6);
}

// A page made inside its wrapper stands on screen with every window of it once it is made, the
// same as a page made in a window already shown, whether the window it is put in is shown yet
// or is shown later.
TEST_F(ModulePanelBaseTest, APageMadeInItsWrapperIsOnScreenWithAllItsWindows)
{
    frame->Show();
    for (const bool holderShown : {true, false}) {
        SCOPED_TRACE(holderShown ? "made in a shown window" : "made in a hidden window, shown after");
        holder->Show(holderShown);
        FlowPage* page = nullptr;
        DetailPageWrapper* wrapper = DetailPageWrapper::Wrap(holder, [&](DetailPageWrapper* parent) {
            page = new FlowPage(&project, parent, 0);
            return page;
        });
        ASSERT_NE(page, nullptr);
        holder->Show();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(wrapper, 1, wxEXPAND);
        holder->SetSizer(sizer);
        holder->SetSize(400, 300);
        holder->Layout();
        Pump();
        EXPECT_TRUE(wrapper->IsShown());
        for (wxWindow* window : {static_cast<wxWindow*>(wrapper), static_cast<wxWindow*>(page),
                                 static_cast<wxWindow*>(page->field)})
            EXPECT_TRUE(window->IsShownOnScreen()) << window->GetName();
        EXPECT_EQ(wrapper->GetSize(), holder->GetClientSize()) << "the wrapper fills where it is put";
        EXPECT_EQ(page->GetSize(), wrapper->GetClientSize()) << "the page fills its wrapper";
        EXPECT_GT(page->field->GetSize().x, 0);
        holder->SetSizer(nullptr);
        wrapper->Destroy();
        Pump();
    }
}

// The plain page the project window holds passes units, language, values, the status bar and
// the what-if analysis on to the module page inside it.
TEST_F(ModulePanelBaseTest, TheWrapperForwardsToThePageInside)
{
    project.ResetStatus(1);
    FlowPage* page = nullptr;
    DetailPageWrapper* wrapper = DetailPageWrapper::Wrap(holder, [&](DetailPageWrapper* parent) {
        page = new FlowPage(&project, parent, 4);
        return page;
    });
    Pump();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(project.GetStatus(), 4);

    EXPECT_FALSE(wrapper->HasWhatIf());
    page->offersWhatIf = true;
    EXPECT_TRUE(wrapper->HasWhatIf());
    wrapper->ShowWhatIf();
    EXPECT_EQ(page->whatIfShown, 1);

    const int units = page->unitUpdates, languages = page->localizations;
    wrapper->UpdateUnits(false);
    EXPECT_EQ(page->unitUpdates, units + 1);
    wrapper->Localize();
    EXPECT_EQ(page->localizations, languages + 1);
    project.FindDetail("project/qbrutto")->SetValue(33.0);
    wrapper->TransferDetailsToWindow();
    EXPECT_EQ(page->field->GetValue(), "33");
    auto* bar = new wxStatusBar(frame, wxID_ANY);
    wrapper->SetStatusBar(bar);
    EXPECT_EQ(page->GetStatusBar(), bar);
}

// A what-if analysis that fails while its table is built is logged at error level under the
// page's text, with the function as the record's source; no box comes up and the page keeps its
// values. The text is translated when the failure is logged: a language chosen while the page
// stays open is the one the line is written in, and a text the catalogue does not hold stays as
// it is.
TEST_F(ModulePanelBaseTest, AFailedWhatIfAnalysisIsOnlyLoggedAtErrorLevel)
{
    // A project whose details cannot be looked up for the analysis's rows.
    class BrokenProject : public TestProject {
    public:
        using TestProject::FindDetail;
        DetailData* FindDetail(const wxString& name, long liquidId, int step, int filter, int compartment,
                               int component) override
        {
            if (broken)
                throw std::runtime_error("detail table unreadable");
            return TestProject::FindDetail(name, liquidId, step, filter, compartment, component);
        }
        bool broken = false;
    };
    struct Record {
        wxLogLevel level;
        wxString text;
        wxString function;
    };
    class Recorder : public wxLog {
    public:
        std::vector<Record> records;

    protected:
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
        {
            records.push_back({level, text, wxString(info.func)});
        }
    };

    // The program's catalogue in German, or none (English).
    const auto useLanguage = [](bool german) {
        if (!german)
        {
            wxTranslations::Set(nullptr);
            return;
        }
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage("de");
        ASSERT_TRUE(translations->AddCatalog("zuvuvuz"));
    };
    const struct
    {
        const char* text;
        bool germanWhenMade, germanWhenFailing;
        const char* logged;
    } cases[] = {
        {"An exception occured in ShowWhatIf", false, false, "An exception occured in ShowWhatIf"},
        {"An exception occured", false, true, "Ein Ausnahmefehler ist aufgetreten"},
        {"An exception occured", true, false, "An exception occured"},
        {"An exception occured in ShowWhatIf", false, true, "An exception occured in ShowWhatIf"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.germanWhenMade ? ", made in German" : ", made in English") +
                     (c.germanWhenFailing ? ", failing in German" : ", failing in English"));
        useLanguage(c.germanWhenMade);
        BrokenProject broken;
        FlowPage* page = nullptr;
        DetailPageWrapper* wrapper = DetailPageWrapper::Wrap(holder, [&](DetailPageWrapper* parent) {
            page = new FlowPage(&broken, parent, 4);
            return page;
        });
        Pump();
        ASSERT_NE(page, nullptr);
        VTHelpFileProvider help(HelpFolder(), "en");
        wrapper->SetWhatIfTable("plant", &help, c.text);
        const wxString shown = page->field->GetValue();
        const int dialogsBefore = static_cast<int>(wxTopLevelWindows.GetCount());
        useLanguage(c.germanWhenFailing);

        auto* recorder = new Recorder;
        wxLog* previous = wxLog::SetActiveTarget(recorder);
        broken.broken = true;
        wrapper->ShowWhatIf();
        broken.broken = false;
        wxLog::SetActiveTarget(previous);
        useLanguage(false);

        ASSERT_EQ(recorder->records.size(), 1u);
        EXPECT_EQ(recorder->records[0].level, static_cast<wxLogLevel>(wxLOG_Error));
        EXPECT_EQ(recorder->records[0].text.utf8_string(), std::string(c.logged) + ": detail table unreadable");
        EXPECT_EQ(recorder->records[0].function, "ShowWhatIf");
        delete recorder;
        EXPECT_EQ(static_cast<int>(wxTopLevelWindows.GetCount()), dialogsBefore);
        EXPECT_EQ(page->field->GetValue(), shown);
        EXPECT_EQ(page->whatIfShown, 0);
        EXPECT_TRUE(TakeHandlerErrors().empty());
        wrapper->Destroy();
        Pump();
    }
}

// A page of rows of a label `labelWidth` pixels wide and a field: as many rows as asked. It keeps
// the window and client size of each of its layouts and the size of each size event a handler
// of its own receives.
class RowsPage : public ModulePanelBase {
public:
    RowsPage(Project* project, wxWindow* parent, int rows, int labelWidth)
        : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "rows"),
          m_rows(rows), m_labelWidth(labelWidth)
    {
        Create();
    }

    struct LaidOut {
        wxSize window, client;
    };
    std::vector<LaidOut> laidOut;
    std::vector<wxSize> sizeEvents;

    bool Layout() override
    {
        laidOut.push_back({GetSize(), GetClientSize()});
        return ModulePanelBase::Layout();
    }

private:
    long GetPanelProjectStatus() const override { return 0; }
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        for (int i = 0; i < m_rows; ++i) {
            grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Row %d", i), wxDefaultPosition,
                                       wxSize(m_labelWidth, -1)),
                      0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(this, wxID_ANY, "12.5"));
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 0, wxALL, 10);
        SetSizer(sizer);
    }
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override
    {
        // As a page's or a helper's own size handler: bound after the framework's.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            sizeEvents.push_back(event.GetSize());
            event.Skip();
        });
    }
    void DoPrepare() override {}
    void DoUpdateUnits() override {}
    void DoLocalize() override {}
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

    int m_rows, m_labelWidth;
};

// Scroll bars shown as the program shows them (see its start), taking their room beside what
// they scroll: set while the test program loads, before the toolkit starts.
[[maybe_unused]] const bool g_scrollBarsShown = ::setenv("GTK_OVERLAY_SCROLLING", "0", 0) == 0;

// Lets the toolkit lay out and allocate what changed, as it does between a user's actions.
void Settle()
{
    for (int i = 0; i < 25; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(8);
    }
    wxTheApp->ProcessPendingEvents();
}

// Where every window under the page stands, in its order.
std::vector<wxRect> Places(wxWindow* page)
{
    std::vector<wxRect> places;
    for (wxWindow* child : page->GetChildren())
        places.push_back(child->GetRect());
    return places;
}

// A page made in its wrapper and put in an area, as the project window shows it, and then given
// other sizes as the window is resized: after each it fills its area, every window on it stands
// where laying it out afresh puts it, it scrolls over exactly what its contents ask for and shows
// the scroll bars they need and no other. It is laid out at no size but those its contents fit
// and those it has on screen (never at the wrapper's first, small size, nor at a width it shows
// only until a scroll bar comes or goes), once at each size it is given, and its own size
// handler still receives each of them.
TEST_F(ModulePanelBaseTest, APageIsLaidOutOnceAtEachSizeItIsShownAt)
{
    frame->SetClientSize(700, 520);
    frame->Show();
    Settle();
    const struct {
        const char* what;
        int rows, labelWidth;
    } cases[] = {
        {"fits every area", 3, 100},          {"taller than every area", 40, 100},
        {"taller than the low areas", 20, 100}, {"wider than every area", 3, 900},
        {"wider than the narrow areas", 3, 500}, {"taller and wider", 40, 900}};
    const wxSize windowSizes[] = {{700, 520}, {1000, 900}, {420, 300}, {1000, 300}, {420, 900}, {700, 520}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowsPage* page = nullptr;
        DetailPageWrapper* wrapper = DetailPageWrapper::Wrap(holder, [&](DetailPageWrapper* parent) {
            page = new RowsPage(&project, parent, c.rows, c.labelWidth);
            return page;
        });
        ASSERT_NE(page, nullptr);
        const wxSize content = page->GetSizer()->GetMinSize();
        const std::size_t madeLayouts = page->laidOut.size();
        std::size_t layoutsBefore = madeLayouts, eventsBefore = page->sizeEvents.size();
        for (std::size_t i = 0; i < madeLayouts; ++i)
            EXPECT_EQ(page->laidOut[i].client, content) << "made: laid out only at the size it is fitted to";
        // Put in its area as the project window puts a page.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(wrapper, 1, wxEXPAND);
        holder->SetSizer(sizer);
        holder->Layout();
        Settle();
        for (const wxSize& windowSize : windowSizes) {
            SCOPED_TRACE(wxString::Format("window %dx%d", windowSize.x, windowSize.y).ToStdString());
            if (frame->GetClientSize() != windowSize) {
                frame->SetClientSize(windowSize);
                Settle();
            }
            const wxSize area = page->GetSize();
            EXPECT_EQ(wrapper->GetSize(), holder->GetClientSize());
            EXPECT_EQ(area, wrapper->GetClientSize()) << "the page fills its wrapper";
            // A scroll bar is shown exactly where the contents reach beyond what the page shows.
            const wxSize client = page->GetClientSize();
            EXPECT_EQ(client.x < area.x, content.y > client.y) << "vertical scroll bar";
            EXPECT_EQ(client.y < area.y, content.x > client.x) << "horizontal scroll bar";
            EXPECT_EQ(page->GetVirtualSize(), wxSize(std::max(content.x, client.x), std::max(content.y, client.y)));

            // Laid out since the last step only at the size it shows now, once for each size event.
            const std::size_t layouts = page->laidOut.size() - layoutsBefore;
            const std::size_t events = page->sizeEvents.size() - eventsBefore;
            EXPECT_GE(layouts, 1u);
            EXPECT_EQ(layouts, events) << "layouts for the size events since the last step";
            for (std::size_t i = layoutsBefore; i < page->laidOut.size(); ++i) {
                EXPECT_EQ(page->laidOut[i].window, area) << "layout " << i - layoutsBefore;
                EXPECT_EQ(page->laidOut[i].client, client) << "layout " << i - layoutsBefore;
            }
            ASSERT_FALSE(page->sizeEvents.empty());
            EXPECT_EQ(page->sizeEvents.back(), area) << "the page's own handler sees its size";

            const std::vector<wxRect> standing = Places(page);
            const wxSize virtualSize = page->GetVirtualSize();
            page->FitInside();
            page->Layout();
            EXPECT_EQ(page->GetVirtualSize(), virtualSize);
            EXPECT_EQ(Places(page), standing) << "where a fresh layout puts them";
            layoutsBefore = page->laidOut.size();
            eventsBefore = page->sizeEvents.size();
        }
        holder->SetSizer(nullptr);
        wrapper->Destroy();
        Pump();
    }
}

TEST(ModulePanelBaseNoProject, DisplaysInIso)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    class Empty : public ModulePanelBase {
    public:
        explicit Empty(wxWindow* parent)
            : ModulePanelBase(nullptr, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "e")
        {
            Create();
        }
        using ModulePanelBase::GetCurrentDisplayUnitSystem;
        long BaseLevel() const { return ModulePanelBase::GetPanelProjectStatus(); }

    private:
        long GetPanelProjectStatus() const override { return 3; }
        void DoResetProjectStatus() override {}
        void DoResetMessages() override {}
        void DoCreateControls() override { SetSizer(new wxBoxSizer(wxVERTICAL)); }
        void DoSetTransferDetails() override {}
        void DoSetValidators() override {}
        void DoBindEvents() override {}
        void DoPrepare() override {}
        void DoUpdateUnits() override {}
        void DoLocalize() override {}
        void DoConnectVtTextCtrlsToStatusbar() override {}
        void DoSendVisualizeMessageEvent() override {}
    };
    auto* page = new Empty(frame);
    EXPECT_EQ(page->GetCurrentDisplayUnitSystem(), "iso");
    EXPECT_EQ(page->BaseLevel(), 0);
    page->UpdateProjectStatus();
    frame->Destroy();
    Pump();
}

} // namespace
