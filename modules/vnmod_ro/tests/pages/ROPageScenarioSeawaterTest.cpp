// A two-pass seawater plant: each element's own data, pass 2 following pass 1, caustic before
// pass 2 and the final permeate printed.

#include "ROPageScenarioFixture.h"

namespace {

using namespace pagetest;
using namespace rotest;

// A two-pass seawater plant with an isobaric energy-recovery device, designed from a new
// project in the order a user works: the water and its type, the first pass's flow, element
// and device, then the second pass.
class RoSeawater : public RoPages {
protected:
    void EnterSeawater(VtPanel* page)
    {
        auto* analysis = FindAll<WaterAnalysisPanel>(page).front();
        const std::map<std::string, const char*> ions = {
            {"na", "11000"}, {"ca", "420"},  {"mg", "1300"}, {"k", "400"}, {"sr", "8"},   {"cl", "19750"},
            {"so4", "2760"}, {"hco3", "145"}, {"br", "67"},  {"b", "4.5"}, {"sio2", "1"}};
        for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(analysis, 11219), "25");
        TypeAndEnter(FindById(analysis, 11222), "8.1");
        TypeAndEnter(FindByName(page, "flow.rate"), "100");
        ASSERT_TRUE(Choose(FindById(page, 12111), "Seawater, MF/UF pretreatment"));
    }

    // Steps the element field of a stage through its catalogue list with the arrow keys, as a
    // user does, until it shows `model`.
    bool PickElement(int pass, int stage, const wxString& model)
    {
        auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(pass), 13460 + stage));
        auto* list = combo ? dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl()) : nullptr;
        if (!list)
            return false;
        long target = -1, current = -1;
        for (long i = 0; i < list->GetItemCount(); ++i) {
            if (list->GetItemText(i) == model)
                target = i;
            if (list->GetItemText(i) == combo->GetValue())
                current = i;
        }
        if (target < 0 || current < 0)
            return false;
        for (int step = 0; step < list->GetItemCount() && current != target; ++step) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = target > current ? WXK_DOWN : WXK_UP;
            combo->GetPopupControl()->OnComboKeyEvent(key);
            Idle();
            current += target > current ? 1 : -1;
        }
        return combo->GetValue() == model;
    }

    // Every element position the design calculated: the nominal data it used against the
    // catalogue's data of its element type; the failures name pass, stage, position and value.
    std::string NominalDataDifferences(std::set<std::string>& models)
    {
        static const char* const keys[] = {"nom.salt.rejection", "nom.pressure.feed", "nom.salinity.feed",
                                           "nom.recovery.rate",  "nom.flow.perm",     "nom.membrane.area",
                                           "nom.temperature"};
        std::string out;
        const long passes = Detail("arrangement/pass.count")->GetLongValue();
        for (int p = 1; p <= passes; ++p)
            for (int s = 1; s <= Detail("pass/stage.count", p)->GetLongValue(); ++s)
                for (int e = 1; e <= Detail("stage/element.count", p, s)->GetLongValue(); ++e) {
                    const std::string model = Detail("element/element.type", p, s, e)->GetStdStringValue();
                    if (model != Text("stage/element.type", p, s).utf8_string())
                        out += "pass " + std::to_string(p) + " stage " + std::to_string(s) + " position " +
                               std::to_string(e) + " is " + model + "\n";
                    models.insert(model);
                    for (const char* key : keys) {
                        const double used = Detail((std::string("element/") + key).c_str(), p, s, e)->GetDoubleValue();
                        const double catalogue = Settings::GetSetting("RO", key, "-", model, "-").GetDoubleValue();
                        if (std::fabs(used - catalogue) > 1e-9 * std::max(1.0, std::fabs(catalogue)))
                            out += "pass " + std::to_string(p) + " stage " + std::to_string(s) + " position " +
                                   std::to_string(e) + " " + key + ": " + std::to_string(used) + " for " +
                                   std::to_string(catalogue) + "\n";
                    }
                }
        return out;
    }

    double Stream(const char* key, int pass, int stream)
    {
        DetailData* d = ModuleProject()->FindDetail(key, pass, -1, -1, stream);
        return d ? d->GetDoubleValue() : std::nan("");
    }
};

TEST_F(RoSeawater, TwoPassPlantIsDesignedWithEachElementsOwnDataAndPassTwoFollowsPassOne)
{
    NewProject("RO", "Seawater two-pass plant");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterSeawater(analysis);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    EXPECT_EQ(Text("pass/water.type", 1), "WT_SEA_MFUF");
    // The design the page opens with already uses the data of the element it proposes.
    std::set<std::string> proposed;
    EXPECT_EQ(NominalDataDifferences(proposed), "");
    EXPECT_EQ(proposed.size(), 1u);

    // Pass 1: its permeate flow, a seawater element of 8 inch and an isobaric device.
    TypeAndEnter(PassField(1, "pass/flow.perm"), "40");
    EXPECT_NEAR(Value("pass/flow.perm", 1), 40.0, 1e-9);
    ASSERT_TRUE(PickElement(1, 1, "SW element 8-400"));
    auto* erd = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(erd, nullptr);
    ASSERT_TRUE(Choose(erd->GetChoiceCtrl(), "Isobaric ERD"));
    EXPECT_EQ(Text("pass/erd.type", 1), "IB");
    // Then the second pass.
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_NE(PassPage(2), nullptr);

    // Every position was calculated with its own element's catalogue data: the seawater
    // element's test conditions on pass 1, the permeate element's on pass 2.
    std::set<std::string> models;
    EXPECT_EQ(NominalDataDifferences(models), "");
    EXPECT_TRUE(models.count("SW element 8-400")) << *models.begin();
    EXPECT_GE(models.size(), 2u);
    EXPECT_GT(Value("stage/pressure.feed", 1, 1), 5000.0); // kPa: a seawater pass
    EXPECT_TRUE(Screenshot("two-pass-seawater-design"));

    // A new pass-1 permeate flow: pass 2 treats all of it, shows the figures of that design,
    // and switches on neither partial operation nor pH adjustment by itself.
    DesignBook()->SetSelection(0);
    Idle();
    for (const char* typed : {"45", "36"}) {
        SCOPED_TRACE(typed);
        TypeAndEnter(PassField(1, "pass/flow.perm"), typed);
        DesignBook()->SetSelection(1);
        Idle();
        const double supply = Stream("stream/flow", 1, 5);
        const double r = Value("pass/recovery.rate", 2) / 100.0;
        EXPECT_NEAR(supply, Value("pass/flow.perm", 1), 1e-6);
        EXPECT_NEAR(Value("pass/flow.feed", 2), supply, 1e-6);
        EXPECT_NEAR(Value("pass/flow.perm", 2), r * supply, 1e-6);
        EXPECT_NEAR(Value("pass/flow.total", 2), r * supply, 1e-6);
        EXPECT_EQ(Value("pass/blending.perm.flow", 2), 0.0);
        EXPECT_FALSE(Detail("pass/partial", 2)->GetBoolValue());
        EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
        EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
        EXPECT_EQ(Value("pass/dosing", 2), 0.0);
        for (const char* key : {"pass/flow.feed", "pass/flow.perm", "pass/flow.total"})
            EXPECT_NEAR(ShownNumber(PassField(2, key)), Value(key, 2), 0.01) << key;
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13343))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13344))->GetValue());
        EXPECT_FALSE(PassField(2, "pass/dosing")->IsEnabled());
        DesignBook()->SetSelection(0);
        Idle();
    }
    std::set<std::string> after;
    EXPECT_EQ(NominalDataDifferences(after), "");
    // The permeate summary of pass 2 is seen whole, up to its last column (RI, CCPP), once the
    // page is scrolled to it.
    DesignBook()->SetSelection(1);
    Idle();
    for (const char* key : {"stream/ri.perm@5", "stream/ccpp.perm@5"}) {
        SCOPED_TRACE(key);
        wxWindow* field = FindByName(PassPage(2), key);
        ASSERT_NE(field, nullptr);
        ScrollToWhole(field);
        EXPECT_EQ(ClippedBy(field), "");
    }
    EXPECT_TRUE(Screenshot("two-pass-seawater-permeate-pass-2"));
    DesignBook()->SetSelection(2);
    Idle();
    EXPECT_EQ(DesignBook()->GetPageText(2), "Overview");
    EXPECT_TRUE(Screenshot("two-pass-seawater-overview"));
    ExpectNoHandlerErrors();
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    auto* passes = FindAll<wxNotebook>(power).front();
    ASSERT_EQ(passes->GetPageCount(), 2u);
    EXPECT_TRUE(Screenshot("two-pass-seawater-power-pass1"));
    passes->SetSelection(1);
    Idle();
    EXPECT_TRUE(Screenshot("two-pass-seawater-power-pass2"));
    // Pass 2 has no device: its pump follows the system parameters without the empty band of
    // half a page that the first pass's device sections had left there.
    {
        wxWindow* pass2 = passes->GetPage(1);
        wxWindow* system = FindByLabel(pass2, "System parameters");
        wxWindow* restore = FindByLabel(pass2, "Restore default values");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(restore, nullptr);
        const int band = restore->GetScreenRect().GetTop() - system->GetScreenRect().GetBottom();
        EXPECT_LT(band, passes->GetParent()->GetParent()->GetClientSize().y / 2) << band;
    }
    Window()->SetSize(1600, 1200);
    Idle();
    ChoosePage("Water analysis");
    Idle();
    for (auto* sw : FindAll<wxScrolledWindow>(CurrentPage())) sw->Scroll(0, 400);
    Idle();
    EXPECT_TRUE(Screenshot("two-pass-seawater-analysis"));

    // Printed with the scaling and post-treatment pages ticked: both pages, the boron of the
    // feed and both passes are in the report.
    ASSERT_TRUE(Save());
    namespace fs = std::filesystem;
    std::vector<wxString> offered;
    const fs::path target = PrintReport("two-pass-seawater-report", [&](wxDialog& dialog) {
        for (const char* page : {"Scaling of the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page)) {
                SetChecked(box, true);
                offered.push_back(page);
            }
    });
    EXPECT_EQ(offered.size(), 2u);
    ASSERT_TRUE(fs::exists(target));
    const std::string text = ReadPdfText(target);
    for (const char* expected : {"Scaling of the concentrate", "Post-treatment", "Pass 1", "Pass 2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The feed of pass 1 on its report page is the overview's F1.1, before the isobaric device.
    const size_t pass1 = text.find("Streams");
    ASSERT_NE(pass1, std::string::npos);
    const size_t tds = text.find("Total dissolved solids", pass1);
    ASSERT_NE(tds, std::string::npos);
    const std::string feedTds = wxString::Format("%.1f", Stream("stream/tds", 1, 1)).utf8_string();
    EXPECT_NE(text.substr(tds, text.find('\n', tds) - tds).find(feedTds), std::string::npos) << feedTds;
    // Each pass's streams table prints the permeate pH the design stored (pass 2: the pH of the CO2
    // the first pass's permeate brought, with almost no bicarbonate beside it).
    for (size_t at = pass1, pass = 1; pass <= 2; ++pass, at = text.find("Streams", at + 1)) {
        SCOPED_TRACE(pass);
        ASSERT_NE(at, std::string::npos);
        const size_t row = text.find("\npH ", at);
        ASSERT_NE(row, std::string::npos);
        std::vector<std::string> figures;
        for (const wxString& word : wxSplit(wxString(text.substr(row + 4, text.find('\n', row + 1) - row - 4)), ' '))
            if (!word.empty())
                figures.push_back(word.utf8_string());
        ASSERT_EQ(figures.size(), 4u); // feed, concentrate, permeate, product
        const std::string permeate = wxString::Format("%.2f", Stream("stream/ph", static_cast<int>(pass), 5)).utf8_string();
        EXPECT_EQ(figures[2], permeate);
    }
    // The boron row of the feed analysis: its symbol, then the feed's mg/l.
    const size_t boron = text.find("\nB ");
    ASSERT_NE(boron, std::string::npos);
    EXPECT_NE(text.substr(boron, 60).find("4.500"), std::string::npos) << text.substr(boron, 60);
    // The project page names the project, not the step.
    const size_t title = text.find("Project title", text.find("Project information"));
    ASSERT_NE(title, std::string::npos);
    EXPECT_NE(text.substr(title, text.find('\n', title) - title).find("Seawater two-pass plant"), std::string::npos);
    // The plant drawing: two passes with a pump each, each named by its element, and the
    // isobaric device on the first pass's concentrate.
    const size_t plant = text.rfind("Plant overview");
    ASSERT_NE(plant, std::string::npos);
    const std::string drawing = text.substr(plant, text.find('\f', plant) - plant);
    for (const char* expected : {"Pass 1", "Pass 2", "Isobaric ERD", "SW element 8-400", "LE element 8-400"})
        EXPECT_NE(drawing.find(expected), std::string::npos) << expected << "\n" << drawing;
    size_t pumps = 0;
    for (size_t at = drawing.find("HP pump"); at != std::string::npos; at = drawing.find("HP pump", at + 1))
        ++pumps;
    EXPECT_EQ(pumps, 2u) << drawing;
    EXPECT_EQ(drawing.find("Stage 1"), std::string::npos) << drawing;
    EXPECT_TRUE(RenderPdfPages(target, 70));
    // No word of the two-pass tables stands over another (the ion table's header names three
    // streams beside the feed).
    EXPECT_EQ(pagetest::OverlapsOf({target}), "");

    // Printed in German, whose labels are longer ("Durchgang" beside "Stufe", the pump's flow
    // beside its value): no word stands over another either.
    auto* language = dynamic_cast<wxChoice*>(FindById(Window(), 6203));
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(Choose(language, "German"));
    ASSERT_TRUE(Save());
    const fs::path locale = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale";
    fs::create_directories(locale / "de");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_DIST_DIR) / "locale" / "de"))
        if (entry.path().extension() == ".po")
            fs::copy_file(entry.path(), locale / "de" / entry.path().filename(), fs::copy_options::overwrite_existing);
    // The print starts a new record: what the handlers failed at before it is told first.
    ExpectNoHandlerErrors();
    const fs::path german = PrintReport("two-pass-seawater-report-de", [](wxDialog& dialog) {
        for (const char* page : {"Erste Ausfällungsberechnung für das Konzentrat", "Nachbehandlung"})
            if (wxWindow* box = FindByLabel(&dialog, wxString::FromUTF8(page)))
                SetChecked(box, true);
    });
    ASSERT_TRUE(fs::exists(german));
    EXPECT_NE(ReadPdfText(german).find("Durchgang 2"), std::string::npos);
    EXPECT_EQ(pagetest::OverlapsOf({german}), "");
    ExpectNoHandlerErrors();
}

// The seawater plant a new user tries: 35 000 mg/l at 28 degC and 200 m3/h, caustic soda before
// the second pass for the boron. The report holds the final permeate (the second pass's) with its
// ions, boron and TDS as the screen shows them, named apart from the first pass's permeate; the
// energy figures say what they are per; the pass-2 concentrate's Mg(OH)2 saturation is the
// catalogue's formula of its magnesium and the hydroxide of its pH at its temperature; a
// comparison run added from the design page is saved with the project and comes back.
TEST_F(RoSeawater, SeawaterWithCausticBeforePassTwoPrintsTheFinalPermeate)
{
    NewProject("RO", "Seawater 35 g/l, caustic before pass 2");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterSeawater(analysis);
    auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
    TypeAndEnter(FindById(water, 11219), "28");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "200");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_NE(PassPage(2), nullptr);
    DesignBook()->SetSelection(1);
    Idle();
    SetChecked(FindById(PassPage(2), 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "10");
    EXPECT_EQ(Text("pass/chemical", 2), "NaOH");
    ASSERT_GT(Value("pass/dosing", 2), 0.0);
    const double boron = Stream("stream/b.mgl", 2, 5);
    const double tds = Stream("stream/tds", 2, 5);
    ASSERT_GT(boron, 0.0);
    ASSERT_LT(boron, Stream("stream/b.mgl", 1, 5));

    // Mg(OH)2 of the pass-2 concentrate: the catalogue's formula, OH (meq/l)^2 x Mg (mg/l) / 0.0126,
    // with the hydroxide of the concentrate's pH at its temperature and salinity.
    {
        const double ph = Stream("stream/ph", 2, 3);
        const double t = Stream("stream/temp", 2, 3) + 273.15;
        const double mg = Stream("stream/mg.mgl", 2, 3);
        const double s = Stream("stream/tds", 2, 3) / 1000.0;
        const double lnKw = 148.96502 - 13847.26 / t - 23.6521 * std::log(t) +
                            (118.67 / t - 5.977 + 1.0495 * std::log(t)) * std::sqrt(s) - 0.01615 * s;
        const double oh = 1000.0 * std::pow(10.0, ph + lnKw / std::log(10.0));
        EXPECT_NEAR(Stream("stream/mgoh2", 2, 3), 100.0 * oh * oh * mg / 0.0126, 1e-3 * Stream("stream/mgoh2", 2, 3));
        // By hand with activities (Davies) and the solubility product of brucite at the
        // temperature (log K 16.84 at 25 degC for Mg(OH)2 + 2 H+, dH -113.4 kJ/mol) the same
        // water is about a hundredth as saturated (735 % against 92 300 %): the inputs agree,
        // the difference is the formula's constant, a solubility product of 5.2e-13 without
        // activities. Recorded, not asserted.
        const double i = Stream("stream/ionic.strength", 2, 3);
        const double a = 0.5085;
        const double davies = std::sqrt(i) / (1.0 + std::sqrt(i)) - 0.3 * i;
        const double g1 = std::pow(10.0, -a * davies), g2 = std::pow(10.0, -4.0 * a * davies);
        const double logK = 16.84 + 113.4e3 / (std::log(10.0) * 8.314) * (1.0 / t - 1.0 / 298.15);
        const double ksp = std::pow(10.0, logK + 2.0 * lnKw / std::log(10.0));
        const double byHand = 100.0 * g2 * (mg / 24305.0) * std::pow(g1 * oh / 1000.0, 2.0) / ksp;
        RecordProperty("MgOH2Shown", std::to_string(Stream("stream/mgoh2", 2, 3)));
        RecordProperty("MgOH2ByHand", std::to_string(byHand));
        std::printf("Mg(OH)2 of the pass-2 concentrate: %.0f %% shown, %.0f %% by hand (Mg %.3f mg/l, pH %.3f, "
                    "%.1f degC, I %.5f)\n",
                    Stream("stream/mgoh2", 2, 3), byHand, mg, ph, t - 273.15, i);
    }

    // A comparison run from the design page.
    OnModalDialogs([](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue("Caustic to pH 10");
        return wxID_OK;
    });
    DesignBook()->SetSelection(0);
    Idle();
    Click(FindById(PassPage(1), 13409));
    OnModalDialogs({});

    // Printed with every page.
    ASSERT_TRUE(Save());
    namespace fs = std::filesystem;
    const fs::path target = PrintReport("seawater-caustic-report", [](wxDialog& dialog) {
        for (const char* page : {"Scaling of the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page))
                SetChecked(box, true);
    });
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(OverlapsOf({target}), "");
    const std::string text = ReadPdfText(target);
    const size_t table = text.find("Final permeate");
    ASSERT_NE(table, std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.substr(table > 200 ? table - 200 : 0, 400).find("Permeate pass 1"), std::string::npos);
    const auto row = [&](const char* label) {
        const size_t at = text.find(std::string("\n") + label + " ", table);
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    const auto last = [](const std::string& line) {
        const size_t end = line.find_last_not_of(' ');
        const size_t start = line.find_last_of(' ', end);
        return line.substr(start + 1, end - start);
    };
    EXPECT_EQ(last(row("B")), wxString::Format("%.3f", boron).utf8_string()) << row("B");
    EXPECT_EQ(last(row("TDS")), wxString::Format("%.3f", tds).utf8_string()) << row("TDS");
    EXPECT_EQ(last(row("Mg2+")), wxString::Format("%.3f", Stream("stream/mg.mgl", 2, 5)).utf8_string()) << row("Mg2+");
    EXPECT_NE(text.find("Specific energy of the pump per m3 of pump flow"), std::string::npos);
    EXPECT_NE(text.find("Specific energy consumption per m3 of product water"), std::string::npos);

    // The run is stored with the project and comes back.
    ASSERT_NE(Reopen(), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    wxWindow* comparison = FindById(CurrentPage(), 13105);
    ASSERT_NE(comparison, nullptr);
    auto* grid = dynamic_cast<wxGrid*>(FindById(comparison, 13607));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Caustic to pH 10");
    ExpectNoHandlerErrors();
}

} // namespace
