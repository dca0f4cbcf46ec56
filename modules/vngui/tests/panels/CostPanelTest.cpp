#include "PanelTestSupport.h"

#include <vngui/iex/IRXCostCalculator.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vngui/app/HandlerGuard.h>
#include <vnnet/Network.h>
#include <vncommon/VTLocale.h>

#include <vnproject/groups/IEXProjectData.h>

#include <sqlite3.h>

#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace paneltest;

namespace {

// A plant with resin volumes per location, a step regenerant and all cost details; its cost
// calculation is the module's usual one over the calculator.
class CostProject : public TestProject {
public:
    explicit CostProject(const std::string& moduleType = "TS") : TestProject(moduleType)
    {
        Add("project/qnetto", "double", "m3/h", "9");
        Add("project/vol.inert.total", "double", "l", "0");
        Add("project/vol.inert.total.uc", "double", "l", "0");
        Add("project/vol.serv.all", "double", "m3", "1000");
        Add("project/vol.waste.all", "double", "m3", "200");
        Add("cost/currency", "string", "", "");
        Add("cost/currency.rate", "double", "", "0");
        Add("cost/used", "bool", "", "false");
        Add("cost/system.capacity", "double", "m3/d", "0");
        for (const char* key : {"cost/cost.system.total", "cost/cost.npv"})
            Add(key, "double", "EUR", "0");
        Add("cost/cost.oper.annual", "double", "EUR/a", "0");
        Add("cost/cost.plant.life", "double", "a", "10");
        Add("cost/cost.interest.rate", "double", "%", "5");
        Add("cost/cost.oper.escalation", "double", "%/a", "2");
        for (const char* key : {"cost/cc.watercost", "cost/op.watercost", "cost/system.watercost"})
            Add(key, "double", "EUR/m3", "0");
        for (int i = 1; i <= 5; ++i) {
            Add(("cost/cc.name.resin" + std::to_string(i)).c_str(), "string", "", "");
            Add(("cost/cc.volume.resin" + std::to_string(i)).c_str(), "double", "l", "0");
            Add(("cost/cc.cost.resin" + std::to_string(i)).c_str(), "double", "EUR/l", "0");
        }
        for (const char* inert : {"QT61", "QT69"}) {
            Add((std::string("cost/cc.name.resin.") + inert).c_str(), "string", "", "");
            Add((std::string("cost/cc.volume.resin.") + inert).c_str(), "double", "l", "0");
            Add((std::string("cost/cc.volume.") + inert).c_str(), "double", "l", "0");
            Add((std::string("cost/cc.cost.") + inert).c_str(), "double", "EUR/l", "0");
        }
        Add("cost/op.cost.servwater", "double", "EUR/m3", "0.5");
        Add("cost/op.cost.wastewater", "double", "EUR/m3", "1");
        for (int k = 1; k <= 3; ++k) {
            Add(("cost/op.name.regen" + std::to_string(k)).c_str(), "string", "", "");
            Add(("cost/op.amount.regen" + std::to_string(k)).c_str(), "double", "t", "0");
            Add(("cost/op.cost.regen" + std::to_string(k)).c_str(), "double", "EUR/t", "0");
        }
        cost = [](TestProject& p) { static_cast<CostProject&>(p).Calculate(); };
    }

    // A step with a step-level regenerant.
    void AddStep(long id, const char* regenerant, double consumption, double concentration)
    {
        StepData* step = GetProjectData()->InsertStep(id, false);
        step->InsertComponent(1);
        DetailData name("step", "rm", "string", "");
        name.SetValue(wxString(regenerant));
        step->GetDetails().AddDetail("step/rm", name);
        DetailData rb("step", "rb.ges", "double", "kg");
        rb.SetValue(consumption);
        step->GetDetails().AddDetail("step/rb.ges", rb);
        DetailData konz("step", "konz.d", "double", "%");
        konz.SetValue(concentration);
        step->GetDetails().AddDetail("step/konz.d", konz);
    }

    void SetVolume(int step, int filter, int compartment, int component, double litres)
    {
        DetailData volume("compcomp", "vol.total", "double", "l");
        volume.SetValue(litres);
        m_volumes[{step, filter, compartment, component}] = volume;
    }

    using TestProject::FindDetail;
    DetailData* FindDetail(const wxString& name, int step, int filter, int compartment, int component) override
    {
        if (name.StartsWith("compcomp/")) {
            volumeKeysAsked.insert(name.utf8_string());
            auto it = m_volumes.find({step, filter, compartment, component});
            return it == m_volumes.end() ? nullptr : &it->second;
        }
        return TestProject::FindDetail(name, step, filter, compartment, component);
    }

    // Costs as the ion-exchange modules compute them: resins and chemicals as capital and
    // operating items, per cubic metre of net output and as a present value.
    void Calculate()
    {
        iex::IRXCostCalculator calc;
        iex::IRXCostCalculator::Figures capital;
        for (int i = 1; i <= 5; ++i)
            capital["resin" + wxString::Format("%d", i)] = {V("cost/cc.volume.resin", i), V("cost/cc.cost.resin", i)};
        const double capTotal = calc.calcSystemTotal(capital);
        iex::IRXCostCalculator::Figures operating;
        for (int k = 1; k <= 3; ++k)
            operating["regen" + wxString::Format("%d", k)] = {V("cost/op.amount.regen", k), V("cost/op.cost.regen", k)};
        operating["wasteWater"] = {Value("project/vol.waste.all"), Value("cost/op.cost.wastewater")};
        operating["servWater"] = {Value("project/vol.serv.all"), Value("cost/op.cost.servwater")};
        const double opTotal = calc.calcSystemTotal(operating);
        iex::IRXCostCalculator::Figures summary{{"capTotal", {capTotal, 0}},
                                                {"opTotal", {opTotal, 0}},
                                                {"systemNetCapacity", {Value("project/wnetto"), 0}},
                                                {"systemCapacity", {Value("cost/system.capacity"), 0}},
                                                {"interestRate", {Value("cost/cost.interest.rate") / 100.0, 0}},
                                                {"plantLife", {Value("cost/cost.plant.life"), 0}}};
        D("cost/cost.system.total")->SetValue(capTotal);
        D("cost/cc.watercost")->SetValue(calc.calcCapProdWater(summary));
        D("cost/op.watercost")->SetValue(calc.calcOpProdWater(summary));
        D("cost/system.watercost")->SetValue(calc.calcTotalProdWater(summary));
        D("cost/cost.oper.annual")->SetValue(opTotal);
        iex::IRXCostCalculator::Figures npv{{"annualOperatingCost", {opTotal, 0}},
                                            {"interestRate", {Value("cost/cost.interest.rate") / 100.0, 0}},
                                            {"operEscalation", {Value("cost/cost.oper.escalation") / 100.0, 0}},
                                            {"plantLife", {Value("cost/cost.plant.life"), 0}}};
        D("cost/cost.npv")->SetValue(calc.calcNpv(npv));
    }

private:
    DetailData* D(const char* key) { return FindDetail(wxString(key), -1, -1, -1, -1); }
    double V(const char* stem, int k) { return Value((std::string(stem) + std::to_string(k)).c_str()); }
    std::map<std::tuple<int, int, int, int>, DetailData> m_volumes;

public:
    std::set<std::string> volumeKeysAsked;
};

class TestCostsPage : public IRXCostsPanel {
public:
    TestCostsPage(iex::IEXProject* project, wxWindow* parent, std::vector<ResinFilterEntry> locations,
                  bool rowsByName = false, std::pair<bool, bool> inert = {false, false})
        : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, false),
          m_locations(std::move(locations)), m_inert(inert)
    {
        m_resinRowsByName = rowsByName;
        CheckProjectArrangement();
        Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    }
    void CheckProjectArrangement() override
    {
        for (const auto& l : m_locations)
            AddToFilterarray(l.name, l.indices[0], l.indices[1], l.indices[2], l.indices[3]);
        m_hasInertResin1 = m_inert.first;
        m_hasInertResin2 = m_inert.second;
    }
    std::vector<std::string> DoGetActiveMessagesFromGroup() const override { return {"cost.hint"}; }

    // The (event, window id) pairs of the page's own static event table, in table order.
    std::vector<std::pair<int, int>> OwnTableEntries() const { return paneltest::OwnTableEntries(GetEventTable()); }
    VtTextCtrl* ResinPrice(int i) const { return m_resinPriceCtrl[i]; }
    VtTextCtrl* ResinVolume(int i) const { return m_resinVolumeCtrl[i]; }
    VtTextCtrl* ServiceWaterPrice() const { return m_serviceWaterPriceCtrl; }
    VtTextCtrl* ProjectRateField() const { return m_projectRateCtrl; }
    VtTextCtrl* NpvField() const { return m_npvCtrl; }
    VtTextCtrl* PlantLifeField() const { return m_plantLifeCtrl; }
    VtTextCtrl* InterestRateField() const { return m_interestRateCtrl; }
    VtTextCtrl* EscalationField() const { return m_escalationCtrl; }
    VtTextCtrl* SystemTotalField() const { return m_systemTotalCtrl; }
    VtTextCtrl* AnnualOpCostField() const { return m_annualOpCostCtrl; }
    wxCheckBox* IncludeInReportBox() const { return m_includeInReport; }
    // Shows the figures the project holds, as a refresh of the page does.
    void ShowStored() { TransferDetailsToWindow(); }
    wxChoice* CurrencyChoice() const { return m_currencyChoice; }
    wxButton* SetRateButton() const { return m_setRateButton; }
    IRXChemicalCostsPanel* Regenerants() const { return m_regenerantPanel; }
    wxPanel* OperatingPage() const { return m_operatingCostPage; }

private:
    std::vector<ResinFilterEntry> m_locations;
    std::pair<bool, bool> m_inert;
};

class CostPanelTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ProjectDatabase::SetConversionRate("USD", 1.1);
        ProjectDatabase::SetConversionRate("CHF", 0.95);
        project.SetVolume(1, 1, 1, 1, 1000);
        project.SetVolume(1, 1, 1, 2, 500);
        project.SetVolume(2, 1, 1, 1, 800);
        project.AddStep(1, "HCl", 300, 30);
        project.AddStep(2, "NaOH", 80, 4);
        holder = new wxPanel(frame, 5);
        holder->Bind(vtCHANGE_EVENT, [this](wxCommandEvent&) { ++changes; });
    }
    TestCostsPage* Open()
    {
        auto* page = new TestCostsPage(&project, holder,
                                       {{"SAC gel 1", {1, 1, 1, 1}}, {"WBA 2", {2, 1, 1, 1}}, {"SAC gel 1", {1, 1, 1, 2}}});
        Pump();
        return page;
    }
    void Choose(TestCostsPage* page, const wxString& code)
    {
        const int index = page->GetCurrencyCodes().Index(code);
        ASSERT_NE(index, wxNOT_FOUND);
        page->CurrencyChoice()->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, IRXCostsPanel::ID_CURRENCY);
        event.SetInt(index);
        page->GetEventHandler()->ProcessEvent(event);
    }

    CostProject project;
    wxPanel* holder = nullptr;
    int changes = 0;
};

TEST_F(CostPanelTest, OpeningPreparesCostDetailsAndCalculates)
{
    TestCostsPage* page = Open();
    EXPECT_EQ(project.costRuns, 1) << "opening always recalculates";
    EXPECT_DOUBLE_EQ(project.Value("cost/system.capacity"), 240.0);
    // The same product at two locations gives one row with the summed volume.
    EXPECT_EQ(project.Text("cost/cc.name.resin1"), "SAC gel 1");
    EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.resin1"), 1500.0);
    EXPECT_EQ(project.Text("cost/cc.name.resin2"), "WBA 2");
    EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.resin2"), 800.0);
    EXPECT_EQ(page->GetResinFilter().size(), 2u);
    EXPECT_EQ(page->GetResinFilterAll().size(), 3u);
    // Regenerants in name order, as tonnes of commercial product.
    EXPECT_EQ(project.Text("cost/op.name.regen1"), "HCl (30.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.regen1"), 1.0);
    EXPECT_EQ(project.Text("cost/op.name.regen2"), "NaOH (4.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.regen2"), 2.0);
    EXPECT_EQ(page->Regenerants()->GetEntryCount(), 2u);
    EXPECT_FALSE(page->HasConditioningPanel());
    EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.QT61"), 0.0);
    // A new project takes the user's currency (none set: the first of the list) with rate 1.
    EXPECT_DOUBLE_EQ(project.Value("cost/currency.rate"), 1.0);
}

// Two steps with the same regenerant at the same strength give one line with the amounts of
// both, each step's own regeneration; at another strength it is a line of its own.
TEST_F(CostPanelTest, ASharedRegenerantCountsEveryStepsAmount)
{
    project.AddStep(3, "HCl", 600, 30);
    project.AddStep(4, "HCl", 450, 15);
    Open();
    EXPECT_EQ(project.Text("cost/op.name.regen1"), "HCl (15.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.regen1"), 3.0);
    EXPECT_EQ(project.Text("cost/op.name.regen2"), "HCl (30.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.regen2"), 3.0) << "300 + 600 kg of 30 % acid";
    EXPECT_EQ(project.Text("cost/op.name.regen3"), "NaOH (4.00%)");
}

// Conditioners of the steps that have conditioning are costed as the regenerants are: one line
// per chemical and strength, in name order, as tonnes of product; a step without conditioning
// adds nothing whatever its details hold. Their panel stands between the regenerants and the
// water box of the operating-cost tab.
TEST_F(CostPanelTest, ConditionersOfConditionedStepsAreCostedBesideTheRegenerants)
{
    project.AddStep(3, "HCl", 300, 30);
    for (int k = 1; k <= 3; ++k) {
        project.Add(("cost/op.name.cond" + std::to_string(k)).c_str(), "string", "", "");
        project.Add(("cost/op.amount.cond" + std::to_string(k)).c_str(), "double", "t", "0");
        project.Add(("cost/op.cost.cond" + std::to_string(k)).c_str(), "double", "EUR/t", "0");
    }
    auto condition = [&](long s, bool has, const char* chemical, double amount, double percent) {
        DetailList& details = project.GetProjectData()->GetStep(s)->GetComponentData(1)->GetDetails();
        DetailData flag("stepcomp", "has.conditioning", "bool", "");
        flag.SetValue(has);
        details.AddDetail("stepcomp/has.conditioning", flag);
        DetailData name("stepcomp", "cond.chemical", "string", "");
        name.SetValue(wxString(chemical));
        details.AddDetail("stepcomp/cond.chemical", name);
        DetailData used("stepcomp", "cond.amount", "double", "kg");
        used.SetValue(amount);
        details.AddDetail("stepcomp/cond.amount", used);
        DetailData konz("stepcomp", "cond.konz.d", "double", "%");
        konz.SetValue(percent);
        details.AddDetail("stepcomp/cond.konz.d", konz);
    };
    condition(1, true, "NaOH", 20, 50);
    condition(2, true, "HCl", 15, 30);
    condition(3, false, "Na2SO3", 40, 20);

    TestCostsPage* page = Open();
    ASSERT_TRUE(page->HasConditioningPanel());
    EXPECT_EQ(project.Text("cost/op.name.cond1"), "HCl (30.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.cond1"), 0.05);
    EXPECT_EQ(project.Text("cost/op.name.cond2"), "NaOH (50.00%)");
    EXPECT_DOUBLE_EQ(project.Value("cost/op.amount.cond2"), 0.04);
    EXPECT_EQ(project.Text("cost/op.name.cond3"), "") << "the step without conditioning";
    EXPECT_EQ(project.Text("cost/op.name.regen1"), "HCl (30.00%)") << "the regenerants stay their own lines";

    wxSizer* row = page->OperatingPage()->GetSizer()->GetItem(size_t{0})->GetSizer();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetItemCount(), 3u);
    EXPECT_EQ(row->GetItem(size_t{0})->GetWindow(), page->Regenerants());
    auto* conditioners = dynamic_cast<IRXChemicalCostsPanel*>(row->GetItem(size_t{1})->GetWindow());
    ASSERT_NE(conditioners, nullptr);
    EXPECT_NE(conditioners, page->Regenerants());
    EXPECT_EQ(conditioners->GetEntryCount(), 2u);
    auto* water = dynamic_cast<wxStaticBoxSizer*>(row->GetItem(size_t{2})->GetSizer());
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetStaticBox()->GetLabel(), "Water");
    EXPECT_EQ(row->GetItem(size_t{2})->GetProportion(), 1) << "the water box takes the remaining width";
}

TEST_F(CostPanelTest, PricesGiveCapitalOperatingAndSpecificCosts)
{
    TestCostsPage* page = Open();
    Choose(page, "EUR");
    TypeAndEnter(page->ResinPrice(0), "4");
    TypeAndEnter(page->ResinPrice(1), "6");
    EXPECT_DOUBLE_EQ(project.Value("cost/cc.cost.resin1"), 4.0);
    // Capital: 1500 l x 4 + 800 l x 6 = 10800 EUR, repaid at 5 % over 10 years (annuity factor
    // 0.1295046) over 240 m3/d x 365 d: 0.0159663 EUR per m3.
    EXPECT_DOUBLE_EQ(project.Value("cost/cost.system.total"), 10800.0);
    EXPECT_NEAR(project.Value("cost/cc.watercost"), 0.0159663175, 1e-9);
    // Operating: service water 1000 m3 x 0.5 (+500 once more), waste water 200 m3 x 1.
    EXPECT_DOUBLE_EQ(project.Value("cost/cost.oper.annual"), 700.0);
    EXPECT_DOUBLE_EQ(project.Value("cost/op.watercost"), 1.4);
    EXPECT_NEAR(project.Value("cost/system.watercost"), 1.4159663175, 1e-9);
    Pump();
    EXPECT_GT(changes, 0);

    // A regenerant price entered in the chemical panel is stored and recalculated.
    auto* prices = page->Regenerants();
    VtTextCtrl* naoh = nullptr;
    int seen = 0;
    for (wxWindow* child : prices->GetChildren())
        if (auto* field = dynamic_cast<VtValidatedDoubleTextCtrl*>(child); field && field->IsEditable())
            if (++seen == 2)
                naoh = field;
    ASSERT_NE(naoh, nullptr);
    const int runs = project.costRuns;
    TypeAndEnter(naoh, "250");
    Pump();
    EXPECT_DOUBLE_EQ(project.Value("cost/op.cost.regen2"), 250.0);
    EXPECT_GT(project.costRuns, runs);
    EXPECT_DOUBLE_EQ(project.Value("cost/cost.oper.annual"), 1200.0);

    // Enter on a price left as it stands is a field update all the same: the project is marked
    // changed and the change is posted.
    project.SetChanged(false);
    const int posted = changes;
    TypeAndEnter(naoh, naoh->GetValue());
    Pump();
    EXPECT_TRUE(project.GetChanged());
    EXPECT_GT(changes, posted);
    EXPECT_DOUBLE_EQ(project.Value("cost/op.cost.regen2"), 250.0);
}

// The project keeps three numbered regenerant prices: chemicals beyond them are listed by name
// with a line saying they cannot be priced, and the ones with details keep their fields.
// The resin rows stand in the order the resins were registered, or by name where the module
// asks so; either way a row's price is its resin's line of the cost details.
// Where the rows go by name, so do the lines of the cost details: row i shows line i, and line i
// holds the i-th resin by name with its volume and its price. As registered, the lines follow
// the registration.
TEST_F(CostPanelTest, ResinRowsByNameShowTheLinesInNameOrder)
{
    struct Case {
        bool byName;
        const char* first; // the resin of line 1 and of the upper row
        const char* second;
    };
    for (const Case& c : {Case{false, "WBA 2", "SAC gel 1"}, Case{true, "SAC gel 1", "WBA 2"}}) {
        SCOPED_TRACE(c.byName ? "by name" : "as registered");
        for (int i = 1; i <= 5; ++i)
            project.FindDetail(wxString::Format("cost/cc.cost.resin%d", i), -1, -1, -1, -1)->SetValue(0.0);
        // Registered: the anion resin first, then the cation resin at two places.
        auto* page = new TestCostsPage(&project, holder,
                                       {{"WBA 2", {2, 1, 1, 1}}, {"SAC gel 1", {1, 1, 1, 1}}, {"SAC gel 1", {1, 1, 1, 2}}},
                                       c.byName);
        Pump();
        Choose(page, "EUR");
        EXPECT_EQ(project.Text("cost/cc.name.resin1"), c.first);
        EXPECT_EQ(project.Text("cost/cc.name.resin2"), c.second);
        const bool sacFirst = std::string(c.first) == "SAC gel 1";
        // The cation resin's volume summed over its two places (1000 + 500), the anion resin's 800.
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.resin1"), sacFirst ? 1500.0 : 800.0);
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.resin2"), sacFirst ? 800.0 : 1500.0);
        // The rows in the grid of the tab: each line's name label and its price field, in order.
        wxWindow* capital = page->FindWindow(IRXCostsPanel::ID_CAPITAL_PAGE);
        ASSERT_NE(capital, nullptr);
        wxSizer* grid = page->ResinPrice(0)->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        auto place = [&](const wxWindow* w) {
            int k = 0;
            for (wxSizerItem* item : grid->GetChildren()) {
                if (item->GetWindow() == w)
                    return k;
                ++k;
            }
            return -1;
        };
        auto label = [&](const wxString& name) -> wxWindow* {
            for (wxWindow* child : capital->GetChildren())
                if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == name)
                    return child;
            return nullptr;
        };
        ASSERT_NE(label(c.first), nullptr);
        ASSERT_NE(label(c.second), nullptr);
        const int first = place(label(c.first)), second = place(label(c.second));
        EXPECT_LT(first, second);
        // Line 1's price field follows the upper row's name label, line 2's the lower one's.
        EXPECT_EQ(place(page->ResinPrice(0)), first + 4);
        EXPECT_EQ(place(page->ResinPrice(1)), second + 4);
        // The price typed in the upper row is the upper row's resin's.
        TypeAndEnter(page->ResinPrice(0), "4");
        TypeAndEnter(page->ResinPrice(1), "6");
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.cost.resin1"), 4.0);
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.cost.resin2"), 6.0);
        const double sacPrice = sacFirst ? 4.0 : 6.0, wbaPrice = 10.0 - sacPrice;
        EXPECT_DOUBLE_EQ(project.Value("cost/cost.system.total"), 800.0 * wbaPrice + 1500.0 * sacPrice);
        page->Destroy();
        Pump();
    }
}

TEST_F(CostPanelTest, ChemicalsBeyondTheNumberedDetailsAreNamedNotBound)
{
    project.AddStep(3, "H2SO4", 120, 96);
    project.AddStep(4, "NaCl", 900, 26);
    TestCostsPage* page = Open();
    IRXChemicalCostsPanel* prices = page->Regenerants();
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(prices->GetEntryCount(), 4u);
    // Name order: H2SO4, HCl, NaCl, NaOH; the fourth has no numbered detail.
    EXPECT_EQ(prices->GetChemicalsWithoutDetail(), std::vector<wxString>{"NaOH (4.00%)"});
    EXPECT_EQ(project.Text("cost/op.name.regen3"), "NaCl (26.00%)");
    int editable = 0;
    int missing = 0;
    for (wxWindow* child : prices->GetChildren()) {
        if (auto* field = dynamic_cast<VtValidatedDoubleTextCtrl*>(child); field && field->IsEditable())
            ++editable;
        if (auto* label = dynamic_cast<wxStaticText*>(child);
            label && label->GetLabel() == wxGetTranslation(IRXChemicalCostsPanel::MissingDetailText()))
            ++missing;
    }
    EXPECT_EQ(editable, 3);
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(TakeHandlerErrors().empty());
}

TEST_F(CostPanelTest, ProjectRateConvertsMoneyBothWays)
{
    TestCostsPage* page = Open();
    Choose(page, "USD");
    EXPECT_EQ(page->GetCurrency(), "USD");
    EXPECT_TRUE(page->ProjectRateField()->IsEnabled());
    // Rate 0 typed is replaced by 1; then a rate of 1.2 is set.
    TypeAndEnter(page->ProjectRateField(), "0");
    EXPECT_EQ(page->ProjectRateField()->GetValue().Left(1), "1");
    EXPECT_TRUE(page->SetRateButton()->IsEnabled());
    TypeAndEnter(page->ProjectRateField(), "1.2");
    wxCommandEvent set(wxEVT_BUTTON, IRXCostsPanel::ID_SET_RATE);
    page->GetEventHandler()->ProcessEvent(set);
    EXPECT_DOUBLE_EQ(project.Value("cost/currency.rate"), 1.2);
    EXPECT_EQ(project.Text("cost/currency"), "USD");
    EXPECT_FALSE(page->SetRateButton()->IsEnabled());
    // An entered price of 12 USD is stored as 10 EUR, and shown again as 12.
    TypeAndEnter(page->ServiceWaterPrice(), "12");
    EXPECT_NEAR(project.Value("cost/op.cost.servwater"), 10.0, 1e-12);
    EXPECT_EQ(page->ServiceWaterPrice()->GetValue(), "12");
    // So is a regenerant's price per tonne: 300 USD are 250 EUR, shown as 300 again.
    VtValidatedDoubleTextCtrl* hcl = nullptr;
    for (wxWindow* child : page->Regenerants()->GetChildren())
        if (auto* field = dynamic_cast<VtValidatedDoubleTextCtrl*>(child); field && field->IsEditable() && !hcl)
            hcl = field;
    ASSERT_NE(hcl, nullptr);
    TypeAndEnter(hcl, "300");
    Pump();
    EXPECT_NEAR(project.Value("cost/op.cost.regen1"), 250.0, 1e-9);
    double shown = 0.0;
    EXPECT_TRUE(hcl->GetValue().ToCDouble(&shown)) << hcl->GetValue();
    EXPECT_NEAR(shown, 300.0, 1e-9);

    // Switching away and back keeps the project rate used for USD on this page.
    Choose(page, "CHF");
    EXPECT_NEAR(page->GetListRate(), 0.95, 1e-12);
    Choose(page, "USD");
    EXPECT_DOUBLE_EQ(page->GetProjectRate(), 1.2);
    EXPECT_NEAR(page->GetListRate(), 1.1, 1e-12);

    // Copying the list rate makes it the project rate.
    wxCommandEvent copy(wxEVT_BUTTON, IRXCostsPanel::ID_COPY_RATE);
    page->GetEventHandler()->ProcessEvent(copy);
    EXPECT_NEAR(project.Value("cost/currency.rate"), 1.2, 1e-12) << "the table holds the rate set before";

    Choose(page, "EUR");
    EXPECT_FALSE(page->ProjectRateField()->IsEnabled());
}

TEST_F(CostPanelTest, ReportCheckBoxStoresWithoutRecalculating)
{
    TestCostsPage* page = Open();
    const int runs = project.costRuns;
    changes = 0;
    wxCommandEvent tick(wxEVT_CHECKBOX, IRXCostsPanel::ID_INCLUDE_IN_REPORT);
    tick.SetInt(1);
    page->GetEventHandler()->ProcessEvent(tick);
    Pump();
    EXPECT_EQ(project.Text("cost/used"), "true");
    EXPECT_EQ(project.costRuns, runs);
    EXPECT_EQ(changes, 1);
}

// Enter in a cost field, the report switch and the currency's choice, rate and three buttons
// reach the page through its static event table, in this order, and are bound nowhere else.
TEST_F(CostPanelTest, TheCommandsReachThePageThroughItsEventTable)
{
    TestCostsPage* page = Open();
    const std::vector<std::pair<int, int>> expected = {
        {wxEVT_TEXT_ENTER, IRXCostsPanel::ID_EDITABLE},     {wxEVT_CHECKBOX, IRXCostsPanel::ID_INCLUDE_IN_REPORT},
        {wxEVT_CHOICE, IRXCostsPanel::ID_CURRENCY},         {wxEVT_TEXT_ENTER, IRXCostsPanel::ID_PROJECT_RATE},
        {wxEVT_BUTTON, IRXCostsPanel::ID_UPDATE_RATES},     {wxEVT_BUTTON, IRXCostsPanel::ID_COPY_RATE},
        {wxEVT_BUTTON, IRXCostsPanel::ID_SET_RATE}};
    EXPECT_EQ(page->OwnTableEntries(), expected);
    for (const auto& [type, id] : expected)
        EXPECT_FALSE(BoundAtRunTime(*page, type, id)) << id;
}

TEST_F(CostPanelTest, FailingCostCalculationBecomesAMessage)
{
    TestCostsPage* page = Open();
    project.cost = [](TestProject&) { throw std::runtime_error("no price table"); };
    TypeAndEnter(page->ResinPrice(0), "7");
    const auto errors = TakeHandlerErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no price table"), std::string::npos);
    EXPECT_FALSE(page->IsFrozen());
}

TEST_F(CostPanelTest, FailedRateUpdateWithTextChangesNothing)
{
    TestCostsPage* page = Open();
    Choose(page, "USD");
    const double before = page->GetListRate();
    int calls = 0;
    IRXCostsPanel::SetRateUpdater([&](wxString& error) {
        ++calls;
        error = "No network detected.";
        return false;
    });
    wxCommandEvent update(wxEVT_BUTTON, IRXCostsPanel::ID_UPDATE_RATES);
    page->GetEventHandler()->ProcessEvent(update);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(page->GetListRate(), before);
    EXPECT_EQ(project.Text("cost/currency"), "USD");
}

namespace {
// A port on 127.0.0.1 where nothing listens: a transfer to it gets no answer.
int UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Error records of the toolkit's log, kept while the object lives.
class ErrorRecords : public wxLog {
public:
    ErrorRecords() : m_previous(wxLog::SetActiveTarget(this)), m_wasEnabled(wxLog::EnableLogging(true)) {}
    ~ErrorRecords() override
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
} // namespace

// The rate update of the page on its transfer thread, the connection known to work: a feed that
// does not answer is logged once and said in the failure box, and the page keeps its rates.
TEST_F(CostPanelTest, FailedRateDownloadAfterAWorkingConnectionShowsTheBoxAndLogsOnce)
{
    TestCostsPage* page = Open();
    Choose(page, "USD");
    const double before = page->GetListRate();
    IRXCostsPanel::SetRateUpdater({});
    Network::SetConnectionVerified(true);
    Network::SetCurrencyFeedAddress(wxString::Format("http://127.0.0.1:%d/rates", UnusedPort()));
    std::vector<wxString> boxes;
    const auto previous = gui_utils::SetMessageBoxFunction([&](const wxString& message, const wxString& caption,
                                                               long, wxWindow*) {
        boxes.push_back(caption + ": " + message);
        return int(wxOK);
    });
    {
        ErrorRecords log;
        wxCommandEvent update(wxEVT_BUTTON, IRXCostsPanel::ID_UPDATE_RATES);
        page->GetEventHandler()->ProcessEvent(update);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (boxes.empty() && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(2);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Conversion Rate Update Error: Update of conversion rates failed.");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "Failed to connect to the currency server. (0)");
    }
    gui_utils::SetMessageBoxFunction(previous);
    Network::SetCurrencyFeedAddress("");
    EXPECT_FALSE(Network::IsConnectionVerified()) << "no answer at all: the next request tests again";
    EXPECT_DOUBLE_EQ(page->GetListRate(), before);
}

// Each cost page opened lists the catalogue's currencies and the user's rates as they stand: a
// currency renamed in the catalogue shows under its new name once the catalogue is opened again,
// a rate changed in the user's table shows in the next page at once.
TEST_F(CostPanelTest, EachPageShowsTheCurrenciesOfTheCatalogueOpenAndTheRatesStored)
{
    const auto rename = [](const char* name) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterCataloguePath().c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE currencies SET name='") + name + "' WHERE currency='CHF';";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        MasterDatabase::OpenDB(MasterCataloguePath(), DBType::SQLITE3);
    };
    struct Case {
        const char* what;
        std::function<void()> done;
        const char* label;
        double rate;
    };
    const std::vector<Case> cases{
        {"as stored", [] {}, "CHF - Swiss Franc", 0.95},
        {"renamed in the catalogue", [&] { rename("Swiss Frank"); }, "CHF - Swiss Frank", 0.95},
        {"its rate changed", [] { ProjectDatabase::SetConversionRate("CHF", 0.97); }, "CHF - Swiss Frank", 0.97},
        {"its name given back", [&] { rename("Swiss Franc"); }, "CHF - Swiss Franc", 0.97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.done();
        TestCostsPage* page = Open();
        const int index = page->GetCurrencyCodes().Index("CHF");
        ASSERT_NE(index, wxNOT_FOUND);
        EXPECT_EQ(page->CurrencyChoice()->GetString(static_cast<unsigned>(index)).utf8_string(), c.label);
        EXPECT_EQ(page->CurrencyChoice()->GetCount(), page->GetCurrencyCodes().size());
        Choose(page, "CHF");
        EXPECT_DOUBLE_EQ(page->GetListRate(), c.rate);
        page->Destroy();
        Pump();
    }
}

// A page opened for a project without a currency takes the user's currency and its stored rate;
// the user's database stands as it was afterwards: a rate written once the page is open is kept
// when the database is closed and opened again.
TEST_F(CostPanelTest, APageReadsTheUsersCurrencyAndRatesAndLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("CHF")));
    TestCostsPage* page = Open();
    EXPECT_EQ(page->GetCurrency(), "CHF");
    EXPECT_EQ(page->CurrencyChoice()->GetSelection(), page->GetCurrencyCodes().Index("CHF"));
    EXPECT_DOUBLE_EQ(page->GetListRate(), 0.95);
    EXPECT_DOUBLE_EQ(project.Value("cost/currency.rate"), 0.95);

    ASSERT_TRUE(ProjectDatabase::SetConversionRate("CHF", 0.93));
    const std::string path = ProjectDatabase::GetPath();
    ProjectDatabase::Close();
    ProjectDatabase::OpenDB(path, DBType::SQLITE3);
    ProjectDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(std::filesystem::path(VN_DIST_DIR) / "zuvuvuz.conf"));
    EXPECT_DOUBLE_EQ(ProjectDatabase::GetConversionRate("CHF"), 0.93) << "the write was not kept";
    ProjectDatabase::SetUserParameter("/Settings/Currency", std::string());
}

// A language change names the currencies of the choice in the new language and leaves its
// selection, the page's currency and the project's rate as they were; and so going back.
TEST_F(CostPanelTest, TheCurrencyChoiceFollowsTheLanguageAndKeepsItsSelection)
{
    const VTLocale::Store previous = VTLocale::SetStore(
        {[] { return std::vector<VTLocale::LocaleRow>{{"en_GB", "1"}, {"de_DE", "1"}}; },
         [](const std::string&, const std::string&) { return std::string("en_GB"); },
         [](const std::string&, const std::string&) {}});
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    exe.RemoveLastDir();
    VTLocale::Init((exe.GetPath() + "/dist/locale").utf8_string());
    VTLocale::ActivateLocale("en_GB");

    TestCostsPage* page = Open();
    Choose(page, "CHF");
    const int chf = page->GetCurrencyCodes().Index("CHF");
    const unsigned count = page->CurrencyChoice()->GetCount();
    const struct {
        const char* locale;
        const char* label;
    } cases[] = {{"de_DE", "CHF - Schweizer Franken"}, {"en_GB", "CHF - Swiss Franc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        VTLocale::ActivateLocale(c.locale);
        page->Localize();
        Pump();
        EXPECT_EQ(page->CurrencyChoice()->GetString(static_cast<unsigned>(chf)).utf8_string(), c.label);
        EXPECT_EQ(page->CurrencyChoice()->GetSelection(), chf);
        EXPECT_EQ(page->CurrencyChoice()->GetCount(), count);
        EXPECT_EQ(page->GetCurrency(), "CHF");
        EXPECT_DOUBLE_EQ(project.Value("cost/currency.rate"), 0.95);
    }
    VTLocale::ActivateLocale("en_GB");
    VTLocale::SetStore(previous);
}

TEST(ConversionRateTest, TableRatesAndMissingCurrencies)
{
    ASSERT_TRUE(ProjectDatabase::SetConversionRate("GBP", 0.85));
    EXPECT_DOUBLE_EQ(ProjectDatabase::GetConversionRate("GBP"), 0.85);
    EXPECT_DOUBLE_EQ(ProjectDatabase::GetConversionRate("XYZ"), 1.0);
}

} // namespace

namespace {

// The window of type T showing `text` among the windows under `top`, or null.
template <typename T> T* Showing(wxWindow* top, const wxString& text)
{
    for (wxWindow* child : top->GetChildren()) {
        if (auto* window = dynamic_cast<T*>(child); window && window->GetLabel() == text)
            return window;
        if (T* found = Showing<T>(child, text))
            return found;
    }
    return nullptr;
}

// The toolkit label showing `text` among the windows under `top`, or null.
wxStaticText* LabelShowing(wxWindow* top, const wxString& text)
{
    return Showing<wxStaticText>(top, text);
}

// "Net present value" and "Total water cost" stand in the bold form of the font their plain
// neighbours show, as wide as their texts in bold: as opened, after another currency and after
// the page's translation pass.
TEST_F(CostPanelTest, TheTotalsLabelsStandInTheBoldFormOfTheLabelFont)
{
    TestCostsPage* page = Open();
    frame->Show();
    Pump();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"as opened", [] {}},
        {"another currency", [&] { Choose(page, "USD"); }},
        {"translated again", [&] { page->Localize(); }},
    };
    for (const Step& step : steps) {
        step.change();
        Pump();
        const std::vector<std::pair<const char*, const char*>> pairs{{"Net present value", "Interest rate"},
                                                                      {"Total water cost", "Capital cost"}};
        for (const auto& [boldText, plainText] : pairs) {
            wxStaticText* bold = LabelShowing(page, boldText);
            wxStaticText* plain = LabelShowing(page, plainText);
            ASSERT_NE(bold, nullptr) << boldText << " " << step.what;
            ASSERT_NE(plain, nullptr) << plainText << " " << step.what;
            EXPECT_EQ(bold->GetFont(), plain->GetFont().Bold()) << boldText << " " << step.what;
            EXPECT_EQ(bold->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << boldText << " " << step.what;
            EXPECT_GE(bold->GetSize().x, bold->GetTextExtent(boldText).x) << boldText << " " << step.what;
            EXPECT_GT(bold->GetTextExtent(boldText).x, plain->GetTextExtent(boldText).x) << boldText;
            EXPECT_EQ(bold->GetParent(), plain->GetParent()) << boldText;
        }
    }
}

// The boxes above and below the notebook stand two to a row: the first at the left, the second
// at the right end of the row where both fit, otherwise on a line of its own at the left. A box
// keeps the height it needs and stands inside the panel it is drawn on whichever line it stands
// on, also when the page, laid out wider before, narrows without needing a scroll bar.
TEST_F(CostPanelTest, TheSecondBoxOfARowStandsAtItsRightEndOrBelowTheFirst)
{
    TestCostsPage* page = Open();
    frame->SetSize(1600, 1000);
    frame->Show();
    struct Row {
        const char* first;
        const char* second;
    };
    const Row header{"Designed system (Single line)", "Currency"};
    const Row footer{"Cost projection", "Product water cost"};
    struct Case {
        int width;
        bool headerOneLine; // both boxes of the row fit beside each other
        bool footerOneLine;
    };
    for (const Case& c : {Case{1500, true, true}, Case{1000, true, false}, Case{700, false, false}}) {
        SCOPED_TRACE(c.width);
        // A new size alone, as the window around the page gives it: the page lays itself out.
        page->SetSize(c.width, 900);
        Pump();
        auto* book = dynamic_cast<wxNotebook*>(page->FindWindow(IRXCostsPanel::ID_NOTEBOOK));
        ASSERT_NE(book, nullptr);
        for (const auto& [row, oneLine] : {std::pair{header, c.headerOneLine}, std::pair{footer, c.footerOneLine}}) {
            SCOPED_TRACE(row.second);
            wxStaticBox* first = Showing<wxStaticBox>(page, row.first);
            wxStaticBox* second = Showing<wxStaticBox>(page, row.second);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(second, nullptr);
            // Both rows stand in the notebook's width, each box 3 pixels in from the row's edge.
            EXPECT_EQ(first->GetPosition().x, book->GetPosition().x + 3);
            if (oneLine) {
                EXPECT_EQ(second->GetPosition().y, first->GetPosition().y);
                EXPECT_EQ(second->GetRect().GetRight(), book->GetRect().GetRight() - 3);
            } else {
                EXPECT_EQ(second->GetPosition().x, first->GetPosition().x);
                EXPECT_GT(second->GetPosition().y, first->GetRect().GetBottom());
            }
            for (wxStaticBox* box : {first, second}) {
                SCOPED_TRACE(box->GetLabel());
                EXPECT_GT(box->GetSize().y, 2 * box->GetTextExtent(box->GetLabel()).y);
                EXPECT_LE(box->GetRect().GetBottom(), box->GetParent()->GetClientSize().y - 1);
            }
        }
    }
}

// The currency section is a grid of cells, each with its place, span, alignment and the sides of
// its border of 3 pixels. The two rate buttons fill their cells' width and stand centred in the
// row's height, as the choice above them does.
TEST_F(CostPanelTest, EveryCellOfTheCurrencySectionStandsAsItsTableGivesIt)
{
    TestCostsPage* page = Open();
    wxStaticBox* box = Showing<wxStaticBox>(page, "Currency");
    ASSERT_NE(box, nullptr);
    wxSizer* boxSizer = box->GetContainingSizer();
    ASSERT_NE(boxSizer, nullptr);
    ASSERT_EQ(boxSizer->GetItemCount(), 1u);
    auto* grid = dynamic_cast<wxGridBagSizer*>(boxSizer->GetItem(size_t{0})->GetSizer());
    ASSERT_NE(grid, nullptr);
    constexpr int CV = wxALIGN_CENTER_VERTICAL;
    constexpr int CH = wxALIGN_CENTER_HORIZONTAL;
    constexpr int LR = wxLEFT | wxRIGHT;
    struct Cell {
        int row, col, colSpan;
        int id;             // the window's id, or wxID_ANY for a text named below (or a spacer)
        wxString text;      // the text shown, or empty
        int flags;
    };
    const wxString currency = page->GetCurrency();
    const Cell cells[] = {
        {0, 0, 4, IRXCostsPanel::ID_CURRENCY, "", wxEXPAND | CV | wxBOTTOM},
        {0, 4, 1, wxID_ANY, "", CV | CH | LR | wxTOP},
        {0, 5, 1, IRXCostsPanel::ID_UPDATE_RATES, "", CV | CH | LR | wxBOTTOM},
        {1, 0, 1, wxID_ANY, "List:", CV | wxALIGN_RIGHT | LR},
        {1, 1, 1, wxID_ANY, "1 EUR =", CV | CH | LR},
        {1, 2, 1, wxID_ANY, "", CV | CH | LR},
        {1, 3, 1, wxID_ANY, currency, CV | LR},
        {1, 5, 1, IRXCostsPanel::ID_COPY_RATE, "", wxEXPAND | CV | LR},
        {2, 0, 1, wxID_ANY, "Project:", CV | wxALIGN_RIGHT | wxALL},
        {2, 1, 1, wxID_ANY, "1 EUR =", CV | CH | wxALL},
        {2, 2, 1, IRXCostsPanel::ID_PROJECT_RATE, "", CV | CH | wxALL},
        {2, 3, 1, wxID_ANY, currency, CV | wxALL},
        {2, 5, 1, IRXCostsPanel::ID_SET_RATE, "", wxEXPAND | CV | wxALL},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.row << ", " << c.col << ")");
        wxGBSizerItem* item = grid->FindItemAtPosition(wxGBPosition(c.row, c.col));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPos(), wxGBPosition(c.row, c.col));
        EXPECT_EQ(item->GetSpan(), wxGBSpan(1, c.colSpan));
        EXPECT_EQ(item->GetFlag(), c.flags);
        EXPECT_EQ(item->GetBorder(), 3);
        if (c.id != wxID_ANY) {
            ASSERT_NE(item->GetWindow(), nullptr);
            EXPECT_EQ(item->GetWindow()->GetId(), c.id);
        }
        if (!c.text.empty()) {
            ASSERT_NE(item->GetWindow(), nullptr);
            EXPECT_EQ(item->GetWindow()->GetLabel(), c.text);
        }
    }
    EXPECT_TRUE(grid->FindItemAtPosition(wxGBPosition(0, 4))->IsSpacer());
}

} // namespace

namespace {

// The texts of the static texts and static boxes under a window, in tree order.
void CollectTexts(wxWindow* top, std::vector<wxString>& labels, std::vector<wxString>& boxes)
{
    for (wxWindow* child : top->GetChildren()) {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            boxes.push_back(box->GetLabel());
        else if (auto* label = dynamic_cast<wxStaticText*>(child))
            labels.push_back(label->GetLabel());
        CollectTexts(child, labels, boxes);
    }
}

} // namespace

// The resin volumes come from the compartment detail of the module's kind: the mixed bed and the
// polisher keep the volume as designed, the food-grade line the actual one, every other module
// the total.
TEST_F(CostPanelTest, EachModuleTakesTheResinVolumeFromItsOwnDetail)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"MB", "compcomp/vol"}, {"CP", "compcomp/vol"}, {"FOODC", "compcomp/vol.actual"}, {"TS", "compcomp/vol.total"}};
    for (const auto& [type, key] : cases) {
        CostProject typed(type);
        typed.SetVolume(1, 1, 1, 1, 700);
        auto* page = new TestCostsPage(&typed, holder, {{"SAC gel 1", {1, 1, 1, 1}}});
        Pump();
        EXPECT_EQ(typed.volumeKeysAsked, std::set<std::string>{key}) << type;
        EXPECT_DOUBLE_EQ(typed.Value("cost/cc.volume.resin1"), 700.0) << type;
        page->Destroy();
        Pump();
    }
}

// A resin block per distinct product (letter case counts), then the inert blocks the plant has.
// After a change of language the resins' box is the cost parameters' and the inert blocks read
// "Costs" while the resin blocks read "Cost".
TEST_F(CostPanelTest, ResinAndInertBlocksAndTheirLabelsAfterALanguageChange)
{
    const std::vector<ResinFilterEntry> locations{
        {"SAC gel 1", {1, 1, 1, 1}}, {"sac gel 1", {1, 1, 1, 2}}, {"SAC gel 1", {2, 1, 1, 1}}};
    struct Case {
        std::pair<bool, bool> inert;
        std::vector<const char*> inertNames;
        double qt61, qt69;
    };
    const std::vector<Case> cases{
        {{false, false}, {}, 0.0, 0.0},
        {{false, true}, {"QT69"}, 0.0, 300.0},
        {{true, true}, {"QT61", "QT69"}, 120.0, 300.0},
    };
    for (const Case& c : cases) {
        project.GetProjectData()->GetDetails().GetDetail("project/vol.inert.total")->SetValue(120.0);
        project.GetProjectData()->GetDetails().GetDetail("project/vol.inert.total.uc")->SetValue(300.0);
        auto* page = new TestCostsPage(&project, holder, locations, false, c.inert);
        Pump();
        const std::string what = std::to_string(c.inert.first) + std::to_string(c.inert.second);
        EXPECT_EQ(page->GetResinFilter().size(), 2u) << what;
        EXPECT_EQ(project.Text("cost/cc.name.resin1"), "SAC gel 1") << what;
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.resin1"), 1800.0) << what;
        EXPECT_EQ(project.Text("cost/cc.name.resin2"), "sac gel 1") << what;
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.QT61"), c.qt61) << what;
        EXPECT_DOUBLE_EQ(project.Value("cost/cc.volume.QT69"), c.qt69) << what;

        page->Localize();
        Pump();
        std::vector<wxString> labels, boxes, pageLabels, pageBoxes;
        CollectTexts(page, pageLabels, boxes);
        wxNotebook* notebook = nullptr;
        for (wxWindow* w = LabelShowing(page, "Total system cost"); w && !notebook; w = w->GetParent())
            for (wxWindow* child : w->GetChildren())
                if (!notebook)
                    notebook = dynamic_cast<wxNotebook*>(child);
        ASSERT_NE(notebook, nullptr);
        CollectTexts(notebook->GetPage(0), labels, pageBoxes);
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Cost parameters"), boxes.end()) << what;
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "Resins"), boxes.end()) << what;
        std::vector<wxString> blocks;
        for (const wxString& label : labels)
            if (label == "SAC gel 1" || label == "sac gel 1" || label == "QT61" || label == "QT69")
                blocks.push_back(label);
        std::vector<wxString> expected{"SAC gel 1", "sac gel 1"};
        expected.insert(expected.end(), c.inertNames.begin(), c.inertNames.end());
        EXPECT_EQ(blocks, expected) << what;
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Costs"), static_cast<long>(c.inertNames.size())) << what;
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Cost"), 2) << what;
        page->Destroy();
        Pump();
    }
}

// The summary sections: an entry beyond a field's limit is refused with a message and the
// stored figure kept, one within it is taken; the total system cost shows six significant
// digits grouped, the annual operating cost and the net present value whole numbers grouped;
// the report box follows "cost/used".
TEST_F(CostPanelTest, SummaryFieldsKeepTheirLimitsAndShowTheirFormats)
{
    for (const bool used : {true, false}) {
        SCOPED_TRACE(used);
        project.FindDetail(wxString("cost/used"), -1, -1, -1, -1)->SetValue(used);
        TestCostsPage* page = Open();
        EXPECT_EQ(page->IncludeInReportBox()->GetValue(), used);
        page->Destroy();
    }
    TestCostsPage* page = Open();
    Choose(page, "EUR");
    std::vector<wxString> messages;
    const auto previous = gui_utils::SetMessageBoxFunction(
        [&](const wxString& message, const wxString&, long, wxWindow*) {
            messages.push_back(message);
            return wxOK;
        });
    struct Entry {
        VtTextCtrl* field;
        const char* typed;
        const char* key;
        double stored;
        bool refused;
    };
    const Entry entries[] = {
        {page->PlantLifeField(), "150", "cost/cost.plant.life", 10.0, true},
        {page->PlantLifeField(), "99", "cost/cost.plant.life", 99.0, false},
        {page->InterestRateField(), "-2", "cost/cost.interest.rate", 5.0, true},
        {page->InterestRateField(), "0", "cost/cost.interest.rate", 0.0, false},
        {page->EscalationField(), "-1", "cost/cost.oper.escalation", 2.0, true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.key) + " " + e.typed);
        messages.clear();
        TypeAndEnter(e.field, e.typed);
        Pump();
        EXPECT_DOUBLE_EQ(project.Value(e.key), e.stored);
        EXPECT_EQ(messages.size(), e.refused ? 1u : 0u);
    }
    gui_utils::SetMessageBoxFunction(previous);
    struct Shown {
        const char* key;
        double value;
        VtTextCtrl* field;
        const char* text;
    };
    const Shown shown[] = {
        {"cost/cost.system.total", 12345.67, page->SystemTotalField(), "12,345.7"},
        {"cost/cost.system.total", 123456.7, page->SystemTotalField(), "123,457"},
        {"cost/cost.oper.annual", 98765.4, page->AnnualOpCostField(), "98,765"},
        {"cost/cost.npv", 1234567.8, page->NpvField(), "1,234,568"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.text);
        project.FindDetail(wxString(s.key), -1, -1, -1, -1)->SetValue(s.value);
        page->ShowStored();
        EXPECT_EQ(s.field->GetValue(), s.text);
    }
}
