// The chlor-alkali feed and resins pages in a real project window, driven through their
// controls: the brine analysis's rows and the feed's description, progressive regeneration and
// the regeneration and conditioning parameters.
#include "CaPageFixture.h"

#include <vngui/app/Events.h>

#include <algorithm>
#include <memory>

namespace
{

// The brine analysis: the cations on the left and the other figures on the right, parted by a
// vertical line below a horizontal one, under a bold "Others" heading; two significant digits in
// fields 63 pixels wide, each impurity with its enabling box; the cation sum a validated
// read-only field of four significant digits.
TEST_F(CaPages, BrineAnalysisRowsAndTheirForm)
{
    NewProject("CA", "Brine form");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    // A brine with a cation, so that the page can be left and shown again.
    Enter("Ca:", "4");
    wxWindow* page = CurrentPage();
    EXPECT_EQ(pagetest::FindByLabel(page, "Hardness and trace cations"), nullptr);
    auto lines = pagetest::FindAll<wxStaticLine>(page);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0]->IsVertical(), lines[1]->IsVertical());
    auto* others = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(page, "Others"));
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(others->GetId(), 5105);
    // The unit column's heading: "Unit" takes the cell's width and the default-unit button stands
    // right beside it, without a gap of its own.
    wxWindow* defaultUnit = pagetest::FindByName(page, "default unit");
    ASSERT_NE(defaultUnit, nullptr);
    ASSERT_NE(defaultUnit->GetContainingSizer(), nullptr);
    const wxSizerItem* unitButton = defaultUnit->GetContainingSizer()->GetItem(defaultUnit);
    ASSERT_NE(unitButton, nullptr);
    EXPECT_EQ(unitButton->GetFlag() & wxALL, 0);
    EXPECT_EQ(unitButton->GetProportion(), 0);

    // The design works out density and viscosity itself: their shown digits are not looked at.
    struct Row
    {
        const char* label;
        const char* key;
        bool enabling;
        bool designed = false;
    };
    for (const Row& r : {Row{"pH:", "liquid/ph", false}, Row{"Density:", "liquid/density", false, true},
                         Row{"Viscosity:", "liquid/viscosity", false, true}, Row{"Hg:", "liquid/hg", true},
                         Row{"Fe(II)/Fe(III):", "liquid/fe2fe3", true}, Row{"Heavy metals:", "liquid/heavymetals", true},
                         Row{"TSS:", "liquid/tss", true}, Row{"Free chlorine:", "liquid/cl.free", true},
                         Row{"H2O2:", "liquid/h2o2", true}})
    {
        SCOPED_TRACE(r.label);
        auto* field = dynamic_cast<wxTextCtrl*>(Field(r.label));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSize().x, field->FromDIP(63));
        if (r.designed)
            continue;
        Ca()->FindLiquidDetail(r.key, 1)->SetValue(1.23456);
        if (r.enabling)
        {
            auto* box = dynamic_cast<VtEnablingGroup*>(pagetest::FindByName(page, wxString(r.key) + ".enabled"));
            ASSERT_NE(box, nullptr);
            pagetest::SetChecked(box, true);
            EXPECT_TRUE(field->IsEnabled());
            EXPECT_TRUE(Ca()->FindLiquidDetail(wxString(r.key) + ".enabled", 1)->GetBoolValue());
            pagetest::SetChecked(box, false);
            EXPECT_FALSE(field->IsEnabled());
            EXPECT_FALSE(Ca()->FindLiquidDetail(wxString(r.key) + ".enabled", 1)->GetBoolValue());
        }
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        page = CurrentPage();
        // Three significant digits on every row, so that 10.5 or 1.45 is shown as typed.
        EXPECT_EQ(pagetest::Shown(Field(r.label)), "1.23");
    }
    // A density below its floor is taken as the floor; a large one as typed.
    Enter("Density:", "-1");
    EXPECT_DOUBLE_EQ(Brine("liquid/density"), 0.0);
    Enter("Density:", "2000");
    EXPECT_DOUBLE_EQ(Brine("liquid/density"), 2000.0);
    Enter("Density:", "0");

    auto* sum = dynamic_cast<VtValidatedDoubleTextCtrl*>(pagetest::FindByName(page, "liquid/sum.c.meql"));
    ASSERT_NE(sum, nullptr);
    EXPECT_FALSE(sum->IsEditable());
    EXPECT_EQ(sum->GetSize().x, sum->FromDIP(63));
    pagetest::Idle();
    const double total = Brine("liquid/sum.c.meql");
    ASSERT_GT(total, 0.0);
    EXPECT_NEAR(pagetest::ShownNumber(sum), total, total * 5e-4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The brine analysis shows a normalised brine whenever it opens: a cation stored since the last
// calculation is in the sum at once, and opening changes nothing the user has to save.
TEST_F(CaPages, BrineAnalysisOpensOnANormalisedBrine)
{
    NewProject("CA", "Brine opened");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Enter("Ca:", "4");
    const double before = Brine("liquid/sum.c.meql");
    ASSERT_GT(before, 0.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // 12.153 mg/l of magnesium is 1 meq/l.
    Ca()->FindLiquidDetail("liquid/mg.unit", 1)->SetValue(wxString("mg/l"));
    Ca()->FindLiquidDetail("liquid/mg.orig", 1)->SetValue(12.153);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_NEAR(Brine("liquid/mg.meql"), 1.0, 1e-3);
    EXPECT_NEAR(Brine("liquid/sum.c.meql"), before + 1.0, 1e-3);
    auto* sum = dynamic_cast<VtValidatedDoubleTextCtrl*>(pagetest::FindByName(CurrentPage(), "liquid/sum.c.meql"));
    ASSERT_NE(sum, nullptr);
    EXPECT_NEAR(pagetest::ShownNumber(sum), Brine("liquid/sum.c.meql"), Brine("liquid/sum.c.meql") * 5e-4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The brine's temperature field holds a typed temperature within -273.15 and 99999 (in the unit
// chosen beside it); the catalogue's narrower range is the design's to keep: a temperature below
// or above it is taken and the calculation then holds the brine at the nearer end of that range.
TEST_F(CaPages, BrineTemperatureIsTakenWithinTheLinesLimitsAndTheDesignHoldsItInTheCataloguesRange)
{
    NewProject("CA", "Brine temperature");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    const DetailData* entered = Ca()->FindLiquidDetail("liquid/temp.orig", 1);
    ASSERT_NE(entered, nullptr);
    ASSERT_TRUE(entered->HasMinValue() && entered->HasMaxValue());
    const double low = entered->GetMinValue();
    const double high = entered->GetMaxValue();
    ASSERT_LT(30.0, low);
    ASSERT_GT(95.0, high);
    struct Case
    {
        const char* typed;
        bool refused;
        double stored; // degrees Celsius after the calculation
    };
    const Case cases[] = {
        {"30", false, low},      {"95", false, high},   {"75", false, 75.0},
        {"-300", true, 60.0},    {"100000", true, 60.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Enter("Temperature:", "60");
        ASSERT_DOUBLE_EQ(Brine("liquid/temp"), 60.0);
        pagetest::Record().Clear();
        Enter("Temperature:", c.typed);
        const bool told = std::any_of(pagetest::Record().messages.begin(), pagetest::Record().messages.end(),
                                      [](const wxString& m) { return m.StartsWith("Input refused"); });
        EXPECT_EQ(told, c.refused);
        EXPECT_DOUBLE_EQ(Brine("liquid/temp.orig"), c.stored);
        EXPECT_DOUBLE_EQ(Brine("liquid/temp"), c.stored);
        EXPECT_NEAR(Number(Field("Temperature:")), c.stored, 1e-9);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A brine without cations keeps the user on the feed page. The feed's description (name, brine
// type, plant, comment) and the cation units set at once from calcium's: each is the user's
// change, is stored and comes back on reopening.
TEST_F(CaPages, FeedDescriptionAndUnitsAreKeptAndACationIsNeededToGoOn)
{
    NewProject("CA", "Brine description");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    // The description and the analysis stand on the page's single notebook tab "Feed".
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        ASSERT_EQ(books.front()->GetPageCount(), 1u);
        EXPECT_EQ(books.front()->GetPageText(0), "Feed");
        EXPECT_NE(pagetest::FindById(books.front()->GetPage(0), 6101), nullptr);
        EXPECT_NE(pagetest::FindByName(books.front()->GetPage(0), "liquid/hg"), nullptr);
    }
    // Without any cation the design has nothing to work on: the next page is refused with the
    // reason, said once for the one attempt.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Feed analysis");
    const auto told = std::count_if(pagetest::Record().messages.begin(), pagetest::Record().messages.end(),
                                    [](const wxString& m) { return m.Contains("No ion concentrations were entered."); });
    EXPECT_EQ(told, 1) << pagetest::Record().messages.size() << " messages";
    const auto text = [&](const char* key) { return Ca()->FindLiquidDetail(key, 1)->GetValueAsString(); };
    ASSERT_TRUE(Save());

    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 6101), "North cell room");
    pagetest::Idle();
    EXPECT_EQ(text("liquid/source"), "North cell room");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 6100), "Brine for diaphragm cells"));
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindLiquidDetail("liquid/type", 1)->GetLongValue(), 2);
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 6103), "Plant 2");
    pagetest::Idle();
    EXPECT_EQ(text("liquid/place"), "Plant 2");

    // A comment alone is a change the project must not forget on closing.
    ASSERT_TRUE(Save());
    pagetest::OnModalDialogs([](wxDialog& dialog) {
        auto* comments = dynamic_cast<CommentEntryDialog*>(&dialog);
        if (!comments)
            return static_cast<int>(wxID_CANCEL);
        comments->GetTextField()->ChangeValue("sampled after the resaturator");
        comments->TransferDataFromWindow();
        return static_cast<int>(wxID_OK);
    });
    pagetest::Click(pagetest::FindById(CurrentPage(), 6104));
    pagetest::OnModalDialogs({});
    pagetest::Idle();
    EXPECT_EQ(text("liquid/comments"), "sampled after the resaturator");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // The button beside "Unit" gives magnesium, strontium and barium the unit of calcium, while
    // the brine has no dissolved solids yet.
    auto units = pagetest::FindAll<vtUnitChoice>(CurrentPage());
    ASSERT_GE(units.size(), 4u);
    ASSERT_TRUE(pagetest::Choose(units[0], "ppb"));
    pagetest::Idle();
    auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "default unit"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Brine("liquid/tds"), 0.0);
    EXPECT_TRUE(button->IsEnabled());
    pagetest::Click(button);
    pagetest::Idle();
    for (const char* key : {"liquid/ca.unit", "liquid/mg.unit", "liquid/sr.unit", "liquid/ba.unit"})
        EXPECT_EQ(text(key), "ppb") << key;
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The calculation stores the completed brine with its solids: from then on the units stay as
    // set one by one. The typed value and its unit are kept.
    Enter("Ca:", "4000");
    // Saving moves the focus out of the field just entered; the entry is not handed in again.
    ASSERT_TRUE(Save());
    EXPECT_NEAR(Brine("liquid/ca.mgl"), 4.0, 1e-9);
    EXPECT_GT(Brine("liquid/tds"), 0.0);
    EXPECT_DOUBLE_EQ(Brine("liquid/ca.orig"), 4000.0);
    EXPECT_EQ(text("liquid/ca.unit"), "ppb");
    button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "default unit"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_TRUE(Screenshot("feed-analysis-description"));
    SwitchLanguage("de_DE");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Kationen"), nullptr);
    // The cation sum as the other fields show numbers, with the German decimal comma.
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "liquid/sum.c.meql")), "0,1996");
    EXPECT_TRUE(Screenshot("feed-analysis-de"));
    SwitchLanguage("en_GB");


    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Ca(), nullptr);
    EXPECT_EQ(text("liquid/source"), "North cell room");
    EXPECT_EQ(Ca()->FindLiquidDetail("liquid/type", 1)->GetLongValue(), 2);
    EXPECT_EQ(text("liquid/place"), "Plant 2");
    EXPECT_EQ(text("liquid/comments"), "sampled after the resaturator");
    EXPECT_EQ(text("liquid/mg.unit"), "ppb");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 6101)), "North cell room");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 6103)), "Plant 2");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Progressive regeneration switched on and off on the resins page: the portions and the second
// dilution follow, the second injection of the sequence opens and closes, and the regeneration
// parameters show the second dilution. The end points stand against their permissible limits,
// and a sequence entry recalculates the totals of the used media.
TEST_F(CaPages, ProgressiveRegenerationEndPointsAndSequenceTotalsFollowTheUser)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Progressive regeneration", "2"));
    ASSERT_GT(Brine("liquid/sr.meql"), 0.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // The process of the step comes from the catalogue, the stored one selected; the one resin
    // type is shown selected.
    auto* process = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "step/process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetCount(), 1u);
    EXPECT_EQ(process->GetSelection(), 0);
    ASSERT_TRUE(pagetest::Choose(process, process->GetString(0)));
    EXPECT_EQ(Ca()->FindDetail("step/process", 1)->GetStringValue(), "CA");
    auto* wac = dynamic_cast<wxRadioButton*>(pagetest::FindById(CurrentPage(), 6101));
    ASSERT_NE(wac, nullptr);
    EXPECT_TRUE(wac->GetValue());
    EXPECT_EQ(wac->GetLabel(), "WAC");
    // A translatable button of the page, relabelled with the page's other texts.
    EXPECT_NE(dynamic_cast<VtRadioButton*>(wac), nullptr);
    // The process choice is bound to the step's process itself; the controls of both boxes
    // belong to the page, not to the boxes' frames.
    EXPECT_NE((dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(process)), nullptr);
    auto pages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(pages.size(), 1u);
    std::vector<wxWindow*> owned = {wac, process};
    for (auto* button : pagetest::FindAll<wxBitmapButton>(pages.front()))
        owned.push_back(button);
    for (auto* line : pagetest::FindAll<wxStaticLine>(pages.front()))
        owned.push_back(line);
    for (auto* radio : pagetest::FindAll<VtRadioButtonT<long>>(pages.front()))
        owned.push_back(radio);
    EXPECT_EQ(owned.size(), 6u);
    for (wxWindow* w : owned)
        EXPECT_EQ(w->GetParent(), pages.front()) << w->GetName();
    EXPECT_TRUE(Screenshot("arrangement"));
    // A stored process the catalogue does not offer shows no selection; picking the offered one
    // stores it and recalculates the project.
    Ca()->FindDetail("step/process", 1)->SetValue(wxString("XX"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    process = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "step/process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetSelection(), wxNOT_FOUND);
    Ca()->ResetChanged();
    ASSERT_TRUE(pagetest::Choose(process, 0));
    EXPECT_EQ(Ca()->FindDetail("step/process", 1)->GetStringValue(), "CA");
    EXPECT_TRUE(Ca()->GetChanged());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    // 40 m3/h at 20 BV/h: 2000 l of resin.
    Enter("Flow rate:", "40");
    Enter("Specific flow rate:", "20");
    ASSERT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // End point of calcium plus magnesium: the catalogue allows 10 to 50 ppb and starts at 20.
    wxWindow* limit = pagetest::FindByName(CurrentPage(), "step/wqcamg.info");
    wxWindow* requested = pagetest::FindByName(CurrentPage(), "step/wqcamg");
    ASSERT_NE(limit, nullptr);
    ASSERT_NE(requested, nullptr);
    EXPECT_NEAR(Number(limit), 10.0, 1e-9);
    EXPECT_NEAR(Number(requested), 20.0, 1e-9);
    // Strontium in this brine, no barium: a row for strontium (10 to 500 ppb, starting at 50),
    // none for barium.
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "step/wqsr.info")), 10.0, 1e-9);
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "step/wqsr")), 50.0, 1e-9);
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "step/wqba"), nullptr);
    std::vector<VtBitmapButton*> adopt;
    for (VtBitmapButton* button : pagetest::FindAll<VtBitmapButton>(CurrentPage()))
        if (button->GetToolTipText() == "Adopt permissible limit")
            adopt.push_back(button);
    ASSERT_EQ(adopt.size(), 2u);
    EXPECT_EQ(adopt[0]->GetName(), "ok"); // 20 against 10
    EXPECT_EQ(adopt[1]->GetName(), "ok"); // 50 against 10
    // Within 1 % above the limit needs attention; further above is fine.
    pagetest::TypeAndEnter(requested, "10.05");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 10.05);
    EXPECT_EQ(adopt[0]->GetName(), "attention");
    pagetest::TypeAndEnter(requested, "10.2");
    pagetest::Idle();
    EXPECT_EQ(adopt[0]->GetName(), "ok");
    // Below the limit is not taken: the field holds the limit.
    pagetest::TypeAndEnter(requested, "3");
    pagetest::Idle();
    EXPECT_GE(Value("step/wqcamg", 1), 10.0);
    pagetest::TypeAndEnter(requested, "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 30.0);
    const double cycleAt30 = Value("project/lz.ca.mg");
    // "Adopt" takes the limit itself and designs again.
    pagetest::Click(adopt[0]);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 10.0);
    EXPECT_NEAR(Number(requested), 10.0, 1e-9);
    EXPECT_EQ(adopt[0]->GetName(), "attention");
    EXPECT_TRUE(std::isfinite(Value("project/lz.ca.mg")));
    EXPECT_TRUE(std::isfinite(cycleAt30));
    // Product information asks first; No sends the user nowhere.
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(pagetest::FindByName(CurrentPage(), "product information"));
    pagetest::Idle();
    bool asked = false;
    for (const wxString& message : pagetest::Record().messages)
        asked = asked || message.Contains("Do you want to open the Prodivo window?");
    EXPECT_TRUE(asked);
    pagetest::Record().answer = wxYES;

    // Progressive regeneration: 150 g/l of HCl on 2000 l is 300 kg; 60 % of it in the first
    // dilution (180 kg), 40 % in the second (120 kg) at 7 %.
    auto dilutions = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(dilutions.size(), 2u);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(dilutions[0], "Specific consumption:"), "150");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rb.ges", 1, -1, -1, 1), 300.0, 1e-9);
    const auto regenerationSteps = [&] { return dynamic_cast<IEXProjectData*>(Ca()->GetProjectData())->GetRegSeqSteps(); };
    ASSERT_EQ(regenerationSteps()[3].type, "REGSEQ_REGEN_2");
    EXPECT_FALSE(regenerationSteps()[3].active);
    // Progressive regeneration as a stored project holds it (no chlor-alkali page switches it):
    // the resins page keeps one dilution, the design splits the regenerant.
    Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(true);
    Ca()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 1)->SetValue(60.0);
    Ca()->FindDetail("stepcomp/konz.a2", 1, -1, -1, 1)->SetValue(7.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    dilutions = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(dilutions.size(), 2u);
    EXPECT_EQ(dilutions[0]->GetProgressiveCheckBox(), nullptr);
    EXPECT_FALSE(ShowsLabel(dilutions[0], "2. Dilution"));
    EXPECT_TRUE(regenerationSteps()[3].active);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 40.0);
    EXPECT_NEAR(Value("stepcomp/rb1", 1, -1, -1, 1), 180.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/rb2", 1, -1, -1, 1), 120.0, 1e-9);
    EXPECT_GT(Value("stepcomp/vol.a2", 1, -1, -1, 1), 0.0);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive"));
    ExpectDilutionBoxesSideBySide("Regeneration parameters", "Conditioning parameters");
    // The lower boxes, scrolled to.
    if (auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants")))
    {
        frame->Scroll(0, frame->GetVirtualSize().y);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("resins-and-regenerants-lower"));
        frame->Scroll(0, 0);
    }

    // The sequence: the second injection is open for entries and carries the second dilution's
    // volume; the regeneration parameters show both dilutions. An edit on the resins page asks
    // for the plant design to be seen again first.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(Ca()->GetStatus(), 4);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    // The sequence stands for the project's status 6, reached by opening it.
    EXPECT_EQ(Ca()->GetStatus(), 6);
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "1.Dilution"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "2.Dilution"));
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "stepcomp/rb2")), 120.0, 1e-9);
    auto grids = pagetest::FindAll<RegSeqStepGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    RegSeqStepGrid* grid = grids.front();
    int direction = -1;
    for (std::size_t col = 0; col < regseq::GetColumnTable().size(); ++col)
        if (regseq::GetColumnTable()[col].id == 9)
            direction = static_cast<int>(col);
    ASSERT_GE(direction, 0);
    EXPECT_FALSE(grid->IsReadOnly(3, direction));
    EXPECT_NEAR(regenerationSteps()[3].volume, Value("stepcomp/vol.a2", 1, -1, -1, 1) * 0.001, 1e-9);
    // A rinse entered as 10 m/h for 30 and then 60 minutes: the demineralised water of the
    // sequence grows by 10 m/h x the filter area x 0.5 h.
    ASSERT_EQ(regenerationSteps()[4].type, "RESEQ_WASH");
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 2, "10"));
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 6, "30"));
    auto mediums = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
    ASSERT_EQ(mediums.size(), 1u);
    const double demiBefore = mediums.front()->GetMediumVolumes().at("REGSEQ_DEMI_WATER");
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 6, "60"));
    const double area = Value("filter/fa", 1, 1);
    EXPECT_NEAR(regenerationSteps()[4].volume, 10.0 * area, 1e-6);
    EXPECT_NEAR(mediums.front()->GetMediumVolumes().at("REGSEQ_DEMI_WATER") - demiBefore, 10.0 * area * 0.5, 1e-6);
    EXPECT_EQ(Ca()->GetStatus(), 6);
    if (auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook")))
    {
        notebook->SetSelection(0);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("regeneration-parameters-progressive"));
        notebook->SetSelection(2);
        pagetest::Idle();
    }
    EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
    // The sequence fits the window at 1280 pixels (its grid scrolls inside it) and every heading
    // shows its quantity and unit in full.
    EXPECT_LE(CurrentPage()->GetVirtualSize().GetWidth(), CurrentPage()->GetClientSize().GetWidth());
    {
        wxClientDC dc(grid->GetGridColLabelWindow());
        dc.SetFont(grid->GetLabelFont());
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            for (const wxString& line : wxSplit(grid->GetColLabelValue(col), '\n'))
                EXPECT_GT(grid->GetColSize(col), dc.GetTextExtent(line).GetWidth()) << line;
        EXPECT_GE(grid->GetColLabelSize(), 2 * dc.GetCharHeight());
    }

    // Switched off again: a single dilution, the second injection closed and empty.
    Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_FALSE(Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    EXPECT_NEAR(Value("stepcomp/rb1", 1, -1, -1, 1), 300.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/rb2", 1, -1, -1, 1), 0.0, 1e-9);
    EXPECT_FALSE(regenerationSteps()[3].active);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_FALSE(ShowsLabel(CurrentPage(), "2.Dilution"));
    grids = pagetest::FindAll<RegSeqStepGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_TRUE(grids.front()->IsReadOnly(3, direction));
    EXPECT_NEAR(regenerationSteps()[3].volume, 0.0, 1e-12);

    // In German the boxes, headers and the arrangement's buttons follow, and back.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    SwitchLanguage("de_DE");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Kationenstufe"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Karussell - Drei Filter"));
    EXPECT_TRUE(Screenshot("arrangement-de"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Merry-go-round - Three filter"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    SwitchLanguage("de_DE");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Harzauswahl"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Endpunkt"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), wxString::FromUTF8("Zulässiger Grenzwert")));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-de"));
    ExpectDilutionBoxesSideBySide("Regenerationsparameter", "Konditionierungsparameter");
    SwitchLanguage("en_GB");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Resin selection"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The product button asks before the product information is opened, also while the choice
// shows no resin (none of the catalogue's stands the brine): Yes names the chosen resin, or no
// product at all.
TEST_F(CaPages, ProductInformationAsksWithTheChosenResinOrWithNone)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Product information"));
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto resins = pagetest::FindAll<vtResinChoice>(CurrentPage());
    ASSERT_EQ(resins.size(), 1u);
    vtResinChoice* resin = resins.front();
    ASSERT_NE(resin->GetSelection(), wxNOT_FOUND);
    const wxString chosen = resin->GetStringSelection();
    wxWindow* info = pagetest::FindByName(CurrentPage(), "product information");
    ASSERT_NE(info, nullptr);
    // Kept alive by the handler: the window outlives the test's scope.
    auto posted = std::make_shared<std::vector<wxString>>();
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [posted](wxCommandEvent& e) {
        posted->push_back(e.GetString());
        e.Skip();
    });
    for (bool shown : {true, false})
    {
        SCOPED_TRACE(shown ? "resin chosen" : "no resin");
        if (!shown)
            resin->SetSelection(wxNOT_FOUND);
        for (int answer : {wxNO, wxYES})
        {
            SCOPED_TRACE(answer == wxYES ? "yes" : "no");
            posted->clear();
            pagetest::Record().Clear();
            pagetest::Record().answer = answer;
            pagetest::Click(info);
            pagetest::Idle();
            ASSERT_EQ(pagetest::Record().messages.size(), 1u);
            EXPECT_TRUE(pagetest::Record().messages.front().Contains("Do you want to open the Prodivo window?"));
            if (answer == wxNO)
                EXPECT_TRUE(posted->empty());
            else
                EXPECT_EQ(*posted, std::vector<wxString>{shown ? chosen : wxString()});
        }
    }
    pagetest::Record().answer = wxYES;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored project whose resin the catalogue does not hold opens in its window with its module
// and every page: the resins page shows the resin that stands in for it, the first of its list,
// and the plant is designed with that resin.
TEST_F(CaPages, AStoredProjectWithAResinTheCatalogueLacksOpensWithTheListsFirst)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Resin no longer offered"));
    Ca()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("No such resin"));
    Panel()->GetMetaProject().SetIsChanged(true);
    ASSERT_TRUE(Save());
    pagetest::Record().Clear();
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    ASSERT_NE(Ca(), nullptr) << "the project window holds no chlor-alkali project";
    EXPECT_EQ(PageNames(), kPages);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 40.0);
    EXPECT_DOUBLE_EQ(Brine("liquid/ca.orig"), 4.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto resins = pagetest::FindAll<vtResinChoice>(CurrentPage());
    ASSERT_EQ(resins.size(), 1u);
    ASSERT_GE(resins.front()->GetCount(), 1u);
    EXPECT_EQ(resins.front()->GetSelection(), 0);
    const wxString first = resins.front()->GetString(0);
    EXPECT_EQ(first, "Chelate AMP 1");
    EXPECT_EQ(Ca()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), first);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);
    EXPECT_GT(Value("project/lz.ca.mg"), 0.0);
    EXPECT_EQ(Ca()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), first);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Without progressive dosing the regeneration and conditioning parameters are a grid of three
// columns, label, unit, value: every value stands beside its own label.
TEST_F(CaPages, ChemicalParametersWithoutProgressiveDosingStandBesideTheirLabels)
{
    DesignBrine("Single dilution");
    ASSERT_FALSE(Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_FALSE(Ca()->FindDetail("stepcomp/cond.progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
    ASSERT_NE(notebook, nullptr);
    // Label, regeneration key, conditioning key; the first row is the chemical's name.
    struct Row
    {
        const char* label;
        const char* keys[2];
    };
    const std::vector<Row> rows = {{"Regenerant", {"stepcomp/rm", "stepcomp/cond.chemical"}},
                                   {"Specific consumption", {"stepcomp/rmb", "stepcomp/cond.consumption"}},
                                   {"Concentration as supplied", {"stepcomp/konz.d", "stepcomp/cond.konz.d"}},
                                   {"Concentration as applied", {"stepcomp/konz.a1", "stepcomp/cond.konz.a1"}},
                                   {"Amount", {"stepcomp/rb1", "stepcomp/cond.rb1"}},
                                   {"Volume as supplied", {"stepcomp/vol.d1", "stepcomp/cond.vol.d1"}},
                                   {"Volume as applied", {"stepcomp/vol.a1", "stepcomp/cond.vol.a1"}}};
    // The values differ from row to row, so that a value a row off would show.
    EXPECT_NE(Value("stepcomp/rb1", 1, -1, -1, 1), Value("stepcomp/vol.d1", 1, -1, -1, 1));
    EXPECT_NE(Value("stepcomp/konz.d", 1, -1, -1, 1), Value("stepcomp/konz.a1", 1, -1, -1, 1));
    for (int tab : {0, 1})
    {
        SCOPED_TRACE(tab);
        notebook->SetSelection(static_cast<std::size_t>(tab));
        pagetest::Idle();
        if (tab == 0)
        {
            EXPECT_TRUE(Screenshot("resins-chemicals-normal"));
        }
        wxFlexGridSizer* grid = FirstGrid(notebook->GetPage(static_cast<std::size_t>(tab))->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 3);
        const auto cells = GridRows(grid);
        ASSERT_EQ(cells.size(), rows.size());
        for (std::size_t r = 0; r < cells.size(); ++r)
        {
            const char* expectedLabel = r == 0 && tab == 1 ? "Conditioner" : rows[r].label;
            SCOPED_TRACE(expectedLabel);
            ASSERT_EQ(cells[r].size(), 3u);
            auto* label = dynamic_cast<wxStaticText*>(cells[r][0]);
            auto* value = dynamic_cast<wxTextCtrl*>(cells[r][2]);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(label->GetLabel(), expectedLabel);
            const DetailData* detail = Ca()->FindDetail(rows[r].keys[tab], 1, -1, -1, 1);
            ASSERT_NE(detail, nullptr);
            if (r == 0)
            {
                EXPECT_EQ(value->GetValue(), detail->GetStringValue());
                EXPECT_FALSE(value->GetValue().empty());
                continue;
            }
            // Label, unit, value; the value to two decimals.
            EXPECT_NE(dynamic_cast<wxStaticText*>(cells[r][1]), nullptr);
            EXPECT_NEAR(Number(value), Rounded(detail->GetDoubleValue(), true, 2), 1e-9);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// An end point's fields take their limits from the details when the page is built: the requested
// end point its detail's minimum and maximum, the permissible limit (a detail without limits of
// its own) 0 to 99999; a value outside the requested end point's limits is refused and the end
// point stays as it was.
TEST_F(CaPages, EndPointFieldsTakeTheDetailsLimits)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("End point limits"));
    DetailData* requested = Ca()->FindDetail("step/wqcamg", 1);
    ASSERT_NE(requested, nullptr);
    ASSERT_TRUE(requested->HasMinValue());
    const double minimum = requested->GetMinValue();
    requested->SetMaxValue(80.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_DOUBLE_EQ(requested->GetMaxValue(), 80.0);
    const auto range = [this](const char* name) {
        wxWindow* field = pagetest::FindByName(CurrentPage(), name);
        auto* validator = field ? dynamic_cast<NumericValidator*>(field->GetValidator()) : nullptr;
        return validator ? validator->DescribeRange() : wxString("no field");
    };
    EXPECT_EQ(range("step/wqcamg"), "from " + wxString::FromCDouble(minimum) + " to 80");
    EXPECT_EQ(range("step/wqcamg.info"), "from 0 to 99999");

    const double before = requested->GetDoubleValue();
    const struct
    {
        const char* typed;
        double stored;
        bool refused;
    } entries[] = {{"150", before, true}, {"60", 60.0, false}};
    for (const auto& e : entries)
    {
        SCOPED_TRACE(e.typed);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "step/wqcamg"), e.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(requested->GetDoubleValue(), e.stored);
        EXPECT_EQ(!pagetest::Record().messages.empty(), e.refused) << "a refusal is said, an accepted value is not";
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

} // namespace
