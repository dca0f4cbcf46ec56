// The overview tab of the closed-circuit design notebook as the engineer reads it: the sample
// project's results in the element list, the recovery box, the pass box with its stream table
// and scaling, rows that follow the plant's recirculation and blending, marks of values out of
// range, empty fields with a note where a value could not be formed, and the unit system and
// language switches the project window sends to its pages.

#include "../../src/pages/VOZIDesignOverview.h"

#include <pagesupport/PageScenario.h>

#include <guitest/TestCatalogue.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vngui/app/Events.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/detail/TransferDetail.h>
#include <vnproject/DetailData.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>
#include <string>
#include <limits>
#include <memory>

namespace {

using pagetest::FindByName;
using pagetest::Shown;

// First in the file: once a test has loaded and unloaded the module's plug-in, the toolkit's table
// of class names may still point into it.
TEST(VoziOverviewByName, KnownAsAPanelAndMadeWithoutWindowOrDiagram)
{
    const wxClassInfo* info = wxClassInfo::FindClass("VOZIDesignOverview");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(CLASSINFO(wxPanel)));
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("VOZIDesignOverview"));
    auto* page = dynamic_cast<VOZIDesignOverview*>(object.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetClassInfo(), info);
    EXPECT_EQ(page->GetHandle(), nullptr);
    EXPECT_EQ(page->GetDiagram(), nullptr);
}

class VoziOverview : public pagetest::PageScenario
{
protected:
    VoziOverview() : PageScenario("vnmod_vozi") {}
    ~VoziOverview() override
    {
        if (m_frame)
            m_frame->Destroy();
        pagetest::Idle();
    }

    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The design notebook as the design page holds it: the pass page in front, the overview behind
    // it; then the overview's tab is chosen.
    VOZIDesignOverview* Host()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Closed-circuit design", wxPoint(0, 0), wxSize(1280, 800));
        m_book = new wxNotebook(m_frame, wxID_ANY);
        m_book->AddPage(new wxPanel(m_book), "Pass 1", true);
        m_page = new VOZIDesignOverview(Vozi(), m_book);
        m_page->SetExtraStyle(0);
        m_book->AddPage(m_page, "Overview", false);
        m_frame->Show();
        pagetest::Idle();
        m_book->SetSelection(1);
        pagetest::Idle();
        return m_page;
    }

    wxWindow* Field(const wxString& name) const
    {
        wxWindow* field = FindByName(m_page, name);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    static double Number(wxWindow* field)
    {
        double v = std::nan("");
        if (field && !Shown(field).ToDouble(&v))
            ADD_FAILURE() << "not a number: " << Shown(field);
        return v;
    }
    DetailData& Detail(const char* key, int pass = -1, int stream = -1)
    {
        DetailData* d = Vozi()->FindDetail(key, pass, -1, -1, stream);
        EXPECT_NE(d, nullptr) << key;
        return *d;
    }
    // A detail's value in the project's display units, as the page should show it.
    double Displayed(const char* key, int pass = -1, int stream = -1)
    {
        const DetailData& d = Detail(key, pass, stream);
        return UnitSystemManager::FromISO(d.GetUnit().utf8_string(), Vozi()->GetUnitSystemDisplay().utf8_string(),
                                          d.GetDoubleValue());
    }
    static bool On(wxWindow* w) { return w && w->IsShown(); }
    bool Shows(const wxString& text) const
    {
        for (wxControl* c : pagetest::FindAll<wxControl>(m_page))
            if (c->IsShown() && c->GetLabel().StartsWith(text))
                return true;
        return false;
    }
    bool Screenshot(const std::string& name) { return pagetest::SaveScreenshot(m_frame, Module(), name); }

    wxFrame* m_frame = nullptr;
    wxNotebook* m_book = nullptr;
    VOZIDesignOverview* m_page = nullptr;
};

TEST_F(VoziOverview, SampleDesignShowsItsResultsInTheOnePassLayout)
{
    ASSERT_NE(OpenSample("VOZI"), 0);
    ASSERT_NE(Vozi(), nullptr);
    const wxString elements = Detail("project/element.list").GetStringValue();
    ASSERT_FALSE(elements.empty()) << "the sample holds a calculated design";
    Host();

    // The flow sheet's canvas takes part in tab traversal. The hidden second pass's bypass row
    // has a pair of flow cells whose second is never shown, and single quality cells.
    EXPECT_TRUE(m_page->GetCanvas()->HasFlag(wxTAB_TRAVERSAL));
    const auto* bypass = m_page->Row("P2.3");
    ASSERT_NE(bypass, nullptr);
    ASSERT_NE(bypass->alternate[0], nullptr);
    EXPECT_FALSE(bypass->alternate[0]->IsShown());
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(bypass->alternate[c], nullptr) << c;

    // Element types with their counts, one row per piece of the design's list.
    auto* list = dynamic_cast<wxListCtrl*>(Field("element.list"));
    ASSERT_NE(list, nullptr);
    const wxArrayString pieces = wxSplit(elements, ';');
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(pieces.size()));
    for (int i = 0; i < list->GetItemCount(); ++i)
        EXPECT_EQ(list->GetItemText(i, 0) + ":" + list->GetItemText(i, 1), pieces[static_cast<std::size_t>(i)]);

    // Every field shows its detail of the calculated design.
    struct Cell {
        const char* field;
        const char* key;
        int pass;
        int stream;
    };
    const Cell cells[] = {{"recovery:0", "pass/recovery.rate", 1, -1},
                          {"recovery:1", "pass/recovery.hydraulic", 1, -1},
                          {"recovery:4", "arrangement/recovery.rate", -1, -1},
                          {"pass/cc.avg.pressure.feed:1", "pass/cc.avg.pressure.feed", 1, -1},
                          {"pass/cc.avg.pressure.conc:1", "pass/cc.avg.pressure.conc", 1, -1},
                          {"F1.1:flow", "pass/flow.feed.raw", 1, -1},
                          {"F1.1:tds", "stream/tds", 1, 1},
                          {"F1.1:ph", "stream/ph", 1, 1},
                          {"P1.1:flow", "pass/flow.perm", 1, -1},
                          {"P1.1:cond", "stream/cond", 1, 4},
                          {"C1.1:flow", "pass/flow.conc", 1, -1},
                          {"C1.1:tds", "stream/tds", 1, 3},
                          {"scaling:1:stream/lsi", "stream/lsi", 1, 3},
                          {"scaling:1:stream/caso4", "stream/caso4", 1, 3}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.field);
        EXPECT_NEAR(Number(Field(c.field)), Displayed(c.key, c.pass, c.stream), 0.0051);
    }
    // The closed circuit's average pressures, not the pass pressures of a conventional plant.
    EXPECT_GT(Detail("pass/cc.avg.pressure.feed", 1).GetDoubleValue(), 0.0);
    EXPECT_GT(Number(Field("recovery:4")), 50.0);
    EXPECT_TRUE(Shown(Field("pass/cc.avg.pressure.feed:1")).Matches("*.??")) << "two decimals";

    // One pass: the second pass's box and recovery rows are hidden, the flow sheet is narrow.
    EXPECT_TRUE(m_page->GetPassBox(1)->IsShown());
    EXPECT_FALSE(m_page->GetPassBox(2)->IsShown());
    EXPECT_FALSE(On(Field("recovery:2")));
    EXPECT_FALSE(On(Field("F2.1:flow")));
    EXPECT_EQ(FindByName(m_page, "canvas")->GetBestSize(), wxSize(300, 200));
    EXPECT_EQ(m_page->GetDiagram()->GetPassCount(), 1);
    // The sample's water has no phosphate: its calcium phosphate value is empty, with the note.
    ASSERT_TRUE(Detail("stream/ca3po42", 1, 3).IsNotComputable());
    EXPECT_TRUE(Shown(Field("scaling:1:stream/ca3po42")).empty());
    EXPECT_FALSE(Field("scaling:1:stream/ca3po42")->GetToolTipText().empty());
    EXPECT_TRUE(On(m_page->GetNote()));
    for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(m_page))
        if (f->IsShown() && f->GetName() != "scaling:1:stream/ca3po42")
        {
            EXPECT_FALSE(f->GetValue().empty()) << f->GetName();
        }
    // The marks of the scaling fields reach the details.
    for (const char* key : {"stream/lsi", "stream/caso4", "stream/sio2"}) {
        const double limit = std::string(key) == "stream/lsi" ? 0.0 : 100.0;
        const bool above = std::ceil(Detail(key, 1, 3).GetDoubleValue() * 100.0) / 100.0 > limit;
        EXPECT_EQ(Field(wxString("scaling:1:") + key)->GetBackgroundColour() == wxColour(255, 160, 144), above) << key;
        EXPECT_EQ(Detail(key, 1, 3).GetRangeFlag(), above ? 1 : 0) << key;
    }
    // The scaling section is made row by row down its index column, then the two saturation
    // headers, then the saturations column by column (the order a keyboard walks through it).
    {
        wxArrayString made;
        bool inSection = false;
        for (wxWindow* w : m_page->GetPassBox(1)->GetChildren()) {
            const wxString text = dynamic_cast<wxStaticText*>(w) ? w->GetLabel() : w->GetName();
            inSection = inSection || text.StartsWith("Scaling");
            if (inSection && (dynamic_cast<wxStaticText*>(w) || text.StartsWith("scaling:1:")))
                made.Add(text);
        }
        const wxString expected =
            "Scaling (Concentrate)|Ca3(PO4)2:|scaling:1:stream/ca3po42|LSI:|scaling:1:stream/lsi|SDSI:|"
            "scaling:1:stream/sdsi|[% Sat.]|[% Sat.]|CaSO4:|scaling:1:stream/caso4|BaSO4:|scaling:1:stream/baso4|"
            "SrSO4:|scaling:1:stream/srso4|SiO2:|scaling:1:stream/sio2|CaF2:|scaling:1:stream/caf2";
        EXPECT_EQ(wxJoin(made, '|'), expected);
    }
    EXPECT_TRUE(Screenshot("design-overview"));

    // US units through the event the project window sends its page: values and labels follow,
    // and come back unchanged.
    const wxString flow = Shown(Field("F1.1:flow"));
    const wxString pressure = Shown(Field("pass/cc.avg.pressure.feed:1"));
    SwitchUnits("us");
    ASSERT_EQ(Vozi()->GetUnitSystemDisplay(), "us");
    // The design page's call without values: only the unit labels change at first.
    m_page->UpdateUnits(false);
    EXPECT_TRUE(Shows("[gpm]"));
    EXPECT_EQ(Shown(Field("F1.1:flow")), flow);
    events::SendEvent(m_page, vtCHANGEUNITSYSTEM_EVENT, wxID_ANY, 0, wxString());
    pagetest::Idle();
    double iso = 0.0;
    ASSERT_TRUE(flow.ToDouble(&iso));
    EXPECT_NEAR(Number(Field("F1.1:flow")), iso * 4.402868, 0.02); // gpm
    EXPECT_NEAR(Number(Field("pass/cc.avg.pressure.feed:1")), Displayed("pass/cc.avg.pressure.feed", 1), 0.0051);
    EXPECT_TRUE(Shows("[gpm]"));
    EXPECT_TRUE(Shows("[psi]"));
    EXPECT_TRUE(Screenshot("design-overview-us"));
    SwitchUnits("iso");
    events::SendEvent(m_page, vtCHANGEUNITSYSTEM_EVENT, wxID_ANY, 0, wxString());
    pagetest::Idle();
    EXPECT_EQ(Shown(Field("F1.1:flow")), flow);
    EXPECT_EQ(Shown(Field("pass/cc.avg.pressure.feed:1")), pressure);
    EXPECT_TRUE(Shows("[m3/h]"));

    // German: texts translated, numbers with the decimal comma; English again afterwards.
    SwitchLanguage("de_DE");
    events::SendEvent(m_page, vtLOCALIZE_EVENT, wxID_ANY, 0, wxString());
    pagetest::Idle();
    for (const char* text : {"Ausbeuten", "Liste der Elementtypen", "Zulaufdruck", "Hydraulische Ausbeute",
                             "Ausfällung (Konzentrat)", "Leere Felder"})
        EXPECT_TRUE(Shows(wxString::FromUTF8(text))) << text;
    EXPECT_FALSE(Shows("Recovery rates"));
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(pieces.size()));
    wxString comma = flow;
    comma.Replace(".", ",");
    EXPECT_EQ(Shown(Field("F1.1:flow")), comma);
    EXPECT_TRUE(Screenshot("design-overview-de"));
    SwitchLanguage("en_GB");
    events::SendEvent(m_page, vtLOCALIZE_EVENT, wxID_ANY, 0, wxString());
    pagetest::Idle();
    EXPECT_TRUE(Shows("Recovery rates"));
    EXPECT_TRUE(Shows("Scaling (Concentrate)"));
    EXPECT_EQ(Shown(Field("F1.1:flow")), flow);
    EXPECT_TRUE(Shows("Empty fields cannot be formed"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziOverview, RowsFollowTheRecirculationAndBlendingOfThePass)
{
    ASSERT_NE(OpenSample("VOZI"), 0);
    Host();
    // Distinct flows, so that the blending and the recirculated permeate cannot be confused.
    Detail("pass/blending.perm.flow", 1).SetValue(1.5);
    Detail("pass/recirculation.perm.flow", 1).SetValue(2.5);
    Detail("pass/recirculation.conc.flow", 1).SetValue(3.5);
    struct Case {
        bool local, blending, recirculation;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {false, false, true},  {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.local << " blending " << c.blending << " recirculation "
                                        << c.recirculation);
        // Switched on the pass page, the overview behind it is told of the new design; then its
        // tab is chosen.
        m_book->SetSelection(0);
        pagetest::Idle();
        Detail("pass/recirculation.conc.local", 1).SetValue(c.local);
        Detail("pass/blending.perm", 1).SetValue(c.blending);
        Detail("pass/recirculation.perm", 1).SetValue(c.recirculation);
        m_page->UpdateOverview();
        m_book->SetSelection(1);
        pagetest::Idle();
        const bool permeateRows = c.blending || c.recirculation;
        EXPECT_EQ(On(Field("F1.2:flow")), c.local || permeateRows);
        EXPECT_EQ(On(Field("P1.2:flow")), permeateRows);
        EXPECT_EQ(On(m_page->Row("P1.3")->label), permeateRows);
        EXPECT_EQ(On(Field("P1.3:flow")), c.blending);
        EXPECT_EQ(On(Field("P1.3:alternate:flow")), c.recirculation && !c.blending);
        EXPECT_EQ(On(Field("C1.2:flow")), c.local);
        EXPECT_EQ(On(Field("C1.3:tds")), c.local);
        // The permeate of the elements always; the split permeate of a second pass never.
        EXPECT_TRUE(On(Field("P1.1:flow")));
        EXPECT_FALSE(On(Field("P1.1:alternate:flow")));
        EXPECT_FALSE(m_page->GetPassBox(2)->IsShown());
        if (c.blending) {
            EXPECT_NEAR(Number(Field("P1.3:flow")), 1.5, 1e-9);
            EXPECT_NEAR(Number(Field("P1.3:tds")), Displayed("stream/tds", 1, 0), 0.0051);
        } else if (c.recirculation) {
            EXPECT_NEAR(Number(Field("P1.3:alternate:flow")), 2.5, 1e-9);
            EXPECT_NEAR(Number(Field("P1.3:alternate:tds")), Displayed("stream/tds", 1, 4), 0.0051);
        }
        if (c.local)
        {
            EXPECT_NEAR(Number(Field("C1.3:flow")), 3.5, 1e-9);
        }
        // The flow sheet is set up from the same switches.
        const ROPassFeatures& drawn = m_page->GetDiagram()->GetPass(1);
        EXPECT_EQ(drawn.concentrateRecirculationLocal, c.local);
        EXPECT_EQ(drawn.permeateBlending, c.blending);
        EXPECT_EQ(drawn.permeateRecirculation, c.recirculation);
        if (c.local && !c.blending)
        {
            EXPECT_TRUE(Screenshot("design-overview-recirculation"));
        }
    }
    // A stored project that claims two passes still shows the one pass the plant has.
    Detail("arrangement/pass.count").SetValue(2L);
    m_page->UpdateOverview();
    EXPECT_FALSE(m_page->GetPassBox(2)->IsShown());
    EXPECT_EQ(FindByName(m_page, "canvas")->GetBestSize(), wxSize(300, 200));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziOverview, OutOfRangeValuesAreMarkedAndUnformedOnesLeftEmptyWithANote)
{
    ASSERT_NE(OpenSample("VOZI"), 0);
    Host();
    const wxColour below(128, 192, 255), above(255, 160, 144);
    // Marks on the value rounded up to two decimals, passed on to the detail's range flag.
    struct Case {
        const char* field;
        const char* key;
        int pass, stream;
        double value;
        int flag;
    };
    const Case cases[] = {{"scaling:1:stream/lsi", "stream/lsi", 1, 3, 0.35, 1},
                          {"scaling:1:stream/lsi", "stream/lsi", 1, 3, -0.80, 0},
                          {"scaling:1:stream/lsi", "stream/lsi", 1, 3, 0.001, 1},
                          {"scaling:1:stream/caso4", "stream/caso4", 1, 3, 100.0, 0},
                          {"scaling:1:stream/caso4", "stream/caso4", 1, 3, 100.001, 1},
                          {"scaling:1:stream/sdsi", "stream/sdsi", 1, 3, -0.2, 0},
                          {"recovery:0", "pass/recovery.rate", 1, -1, -0.01, -1},
                          {"recovery:0", "pass/recovery.rate", 1, -1, -0.004, 0},
                          {"pass/cc.avg.pressure.conc:1", "pass/cc.avg.pressure.conc", 1, -1, -5.0, -1},
                          {"C1.1:flow", "pass/flow.conc", 1, -1, 1234.5678, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
        Detail(c.key, c.pass, c.stream).SetValue(c.value);
        m_page->UpdateOverview();
        wxWindow* f = Field(c.field);
        EXPECT_NEAR(Number(f), std::round(c.value * 100.0) / 100.0 + 0.0, 1e-9);
        EXPECT_EQ(Detail(c.key, c.pass, c.stream).GetRangeFlag(), c.flag);
        EXPECT_EQ(f->GetBackgroundColour() == above, c.flag == 1);
        EXPECT_EQ(f->GetBackgroundColour() == below, c.flag == -1);
    }

    // No value formed (a zero flow, an infinite quotient stored by an old project): the fields
    // stay empty, never "inf" or "nan", and say why; the note under the pass appears.
    Detail("stream/ca3po42", 1, 3).SetValue(0.0);
    m_page->UpdateOverview();
    EXPECT_FALSE(On(m_page->GetNote())) << "every shown value is formed";
    EXPECT_TRUE(Field("recovery:1")->GetToolTipText().empty());
    Detail("pass/recovery.hydraulic", 1).SetNotComputable();
    Detail("pass/flow.perm", 1).SetValue(std::numeric_limits<double>::infinity());
    Detail("stream/tds", 1, 4).SetValue(std::nan(""));
    m_page->UpdateOverview();
    for (const char* name : {"recovery:1", "P1.1:flow", "P1.1:tds"}) {
        EXPECT_EQ(Shown(Field(name)), "") << name;
        EXPECT_FALSE(Field(name)->GetToolTipText().empty()) << name;
    }
    EXPECT_TRUE(On(m_page->GetNote()));
    EXPECT_TRUE(Screenshot("design-overview-unformed"));
    // A new design with every value formed: fields, tooltips and note as before.
    Detail("pass/recovery.hydraulic", 1).SetValue(88.0);
    Detail("pass/flow.perm", 1).SetValue(20.0);
    Detail("stream/tds", 1, 4).SetValue(80.0);
    m_page->UpdateOverview();
    EXPECT_EQ(Shown(Field("recovery:1")), "88.00");
    EXPECT_TRUE(Field("P1.1:flow")->GetToolTipText().empty());
    EXPECT_FALSE(On(m_page->GetNote()));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page binds its recovery rates, then the stream table of the pass column by column (the ten
// flows, then the ten TDS, conductivity and pH cells, each in the order of the positions, a first
// cell before its second), then the two pressures, the scaling and last the three quality cells
// of the hidden P2.3 row, which show the pass's element permeate.
TEST_F(VoziOverview, TheBindingsFollowThePageOrderColumnByColumn)
{
    NewProject("VOZI", "Closed-circuit overview");
    ASSERT_NE(Vozi(), nullptr);
    Host();
    struct Bound {
        const char* key;
        int pass, stream;
    };
    std::vector<Bound> expected = {{"pass/recovery.rate", 1, -1}, {"pass/recovery.hydraulic", 1, -1},
                                   {"arrangement/recovery.rate", -1, -1}};
    const Bound flows[] = {{"pass/flow.feed.raw", 1, -1},         {"pass/flow.feed.stage1", 1, -1},
                           {"pass/flow.perm", 1, -1},             {"stream/flow", 1, 5},
                           {"pass/flow.perm.final", 1, -1},       {"pass/blending.perm.flow", 1, -1},
                           {"pass/recirculation.perm.flow", 1, -1}, {"pass/flow.conc", 1, -1},
                           {"pass/flow.conc.final", 1, -1},       {"pass/recirculation.conc.flow", 1, -1}};
    expected.insert(expected.end(), std::begin(flows), std::end(flows));
    // Streams of F1.1, F1.2, P1.1 (first, second), P1.2, P1.3 (first, second), C1.1, C1.2, C1.3.
    const int streams[] = {1, 2, 4, 5, 5, 0, 4, 3, 3, 3};
    for (const char* quality : {"stream/tds", "stream/cond", "stream/ph"})
        for (int stream : streams)
            expected.push_back({quality, 1, stream});
    expected.push_back({"pass/cc.avg.pressure.feed", 1, -1});
    expected.push_back({"pass/cc.avg.pressure.conc", 1, -1});

    const TransferDetail::List& bindings = m_page->GetBindings();
    ASSERT_GT(bindings.size(), expected.size() + 3);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Bound& b = expected[i];
        EXPECT_EQ(bindings[i]->GetDetail(), &Detail(b.key, b.pass, b.stream))
            << i << ": " << b.key << " of pass " << b.pass << ", stream " << b.stream;
        EXPECT_EQ(bindings[i]->GetFlags(), 0) << i;
    }
    // The scaling of the concentrate (stream 3) follows, the P2.3 cells close the list.
    for (std::size_t i = expected.size(); i + 3 < bindings.size(); ++i) {
        const DetailData* d = bindings[i]->GetDetail();
        EXPECT_EQ(d, Vozi()->FindDetail("stream/" + d->GetName(), 1, -1, -1, 3)) << i << ": " << d->GetName();
    }
    const char* const last[] = {"stream/tds", "stream/cond", "stream/ph"};
    for (std::size_t q = 0; q < 3; ++q) {
        const TransferDetail& b = *bindings[bindings.size() - 3 + q];
        EXPECT_EQ(b.GetDetail(), &Detail(last[q], 1, 4)) << last[q];
        EXPECT_EQ(b.GetWindow(), Field(wxString("P2.3:") + (q == 0 ? "tds" : q == 1 ? "cond" : "ph")));
    }
}

// The recovery rows start with the whole texts "Pass 1" and "Pass 2", which a language may put
// otherwise than "Pass" and the number; after a change of language they read, like the pass
// boxes always do, "Pass" followed by the number.
TEST_F(VoziOverview, RecoveryRowsStartWithTheWholePassTexts)
{
    NewProject("VOZI", "Closed-circuit pass labels");
    ASSERT_NE(Vozi(), nullptr);
    ASSERT_TRUE(guitest::AddCatalogueInFront({{"Pass 1", "First line"}, {"Pass 2", "Second line"}, {"Pass", "Line"}}));
    Host();
    // Shown or not (the second pass is hidden), the windows labelled with a text.
    const auto labelled = [this](const wxString& text) {
        int n = 0;
        for (wxWindow* w : pagetest::FindAll<wxWindow>(m_page))
            if ((dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxStaticBox*>(w)) && w->GetLabel() == text)
                ++n;
        return n;
    };
    const struct {
        const char* text;
        int built;     // recovery rows and pass boxes as the page is made
        int localized; // after a change of language
    } cases[] = {{"First line", 1, 0}, {"Second line", 1, 0}, {"Line 1", 1, 2}, {"Line 2", 1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(labelled(c.text), c.built) << c.text;
    m_page->Localize();
    for (const auto& c : cases)
        EXPECT_EQ(labelled(c.text), c.localized) << c.text;
    SwitchLanguage("en_GB");
    m_page->Localize();
    EXPECT_EQ(labelled("Pass 1"), 2);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The element list is the design's text cut at each ";": an empty entry between two separators
// is an empty row, a separator at the end adds none, an entry without ":" is a type without count.
TEST_F(VoziOverview, TheElementListHasARowPerEntryOfTheDesignsText)
{
    NewProject("VOZI", "Closed-circuit element list");
    ASSERT_NE(Vozi(), nullptr);
    Host();
    auto* list = dynamic_cast<wxListCtrl*>(Field("element.list"));
    ASSERT_NE(list, nullptr);
    const struct {
        const char* text;
        const char* rows; // type:count of each row, joined by "|"
    } cases[] = {{"", ""},
                 {"A:12;B:4", "A:12|B:4"},
                 {"A:1;;B:2;", "A:1|:|B:2"},
                 {"XLE-440", "XLE-440:"},
                 {"A:1:2", "A:1:2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Detail("project/element.list").SetValue(wxString(c.text));
        m_page->UpdateOverview();
        ASSERT_EQ(list->GetColumnCount(), 2);
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(1, heading);
        EXPECT_EQ(heading.GetText(), "Count");
        EXPECT_EQ(heading.GetAlign(), wxLIST_FORMAT_RIGHT);
        wxArrayString rows;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            rows.Add(list->GetItemText(i, 0) + ":" + list->GetItemText(i, 1));
            EXPECT_EQ(list->GetItemData(i), static_cast<wxUIntPtr>(i));
        }
        EXPECT_EQ(wxJoin(rows, '|'), c.rows);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziOverview, NewOnePassDesignBuildsBeforeAndAfterItsFirstCalculation)
{
    NewProject("VOZI", "Closed-circuit overview");
    ASSERT_NE(Vozi(), nullptr);
    Host();
    EXPECT_FALSE(m_page->GetPassBox(2)->IsShown());
    EXPECT_FALSE(On(Field("recovery:2")));
    auto* list = dynamic_cast<wxListCtrl*>(Field("element.list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 2);
    const wxArrayString before = wxSplit(Detail("project/element.list").GetStringValue(), ';');
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(before.size()));

    // The sequence and the array of the defaults, as the design's initialisation forms them.
    Vozi()->CalculateClosedCircuitParameters(1);
    Vozi()->SetDefaultConfiguration(1, false, true);
    Vozi()->CalculateClosedCircuitParameters(1);
    Vozi()->CalculateDesign();
    ASSERT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();
    m_page->UpdateOverview();
    EXPECT_GT(list->GetItemCount(), 0);
    EXPECT_NEAR(Number(Field("recovery:4")), Displayed("arrangement/recovery.rate"), 0.0051);
    EXPECT_NEAR(Number(Field("pass/cc.avg.pressure.feed:1")), Displayed("pass/cc.avg.pressure.feed", 1), 0.0051);
    EXPECT_NEAR(Number(Field("C1.1:flow")), Displayed("pass/flow.conc", 1), 0.0051);
    EXPECT_TRUE(Screenshot("design-overview-new"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
