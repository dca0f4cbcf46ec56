// A demineralization line taken through every page of a real project window: a new line typed
// field by field, the shipped sample, a weak and strong acid cation, decarbonator and strong base
// anion line designed page by page with unit and language switches, save, reopen and print, and
// every arrangement opening every page.
#include "VEPagesFixture.h"

namespace
{

// A new line: the analysis typed field by field opens no box (the line cannot be calculated yet,
// which the page says in its message list); every input of the line starts from the catalogue's
// defaults, so that with the flow entered the line calculates without an error message.
TEST_F(VePages, NewLineTypedFieldByFieldCalculatesFromTheCatalogueDefaults)
{
    NewProject("VE", "New line");
    ASSERT_NE(Ve(), nullptr);
    pagetest::Record().Clear();
    EnterFeed();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    // The line cannot be designed yet (no flow): the analysis page stays usable without a failure.
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Inputs of the new line, before anything is calculated.
    const int cation = 1, anion = 2;
    for (int s : {cation, anion})
    {
        SCOPED_TRACE(s);
        const double sf = Value("compcomp/sf", s, 1, 1, 1);
        EXPECT_GE(sf, 1.0) << "safety factor";
        EXPECT_LE(sf, 1.5);
        EXPECT_GT(Value("step/wqsio2", s), 0.0) << "silica end point";
        EXPECT_GT(Value("step/wqlf", s), 0.0) << "conductivity end point";
        EXPECT_GT(Value("step/wqws", s), 0.0) << "resistivity end point";
        EXPECT_GT(Value("step/bv.fast.in", s), 0.0) << "fast rinse";
        EXPECT_GT(Value("stepcomp/t.comp", s, -1, -1, 1), 0.0) << "compaction time";
        EXPECT_GT(Value("stepcomp/v.in1", s, -1, -1, 1), 0.0) << "injection velocity";
        EXPECT_GT(Value("stepcomp/v.fast", s, -1, -1, 1), 0.0) << "fast rinse velocity";
    }
    // The resin prices per litre, as the catalogue holds them for a new line.
    const double prices[] = {2.5, 3.5, 3.0, 3.0, 3.0};
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(Value(wxString::Format("cost/cc.cost.resin%d", i).c_str()), prices[i - 1]) << i;

    // The flow, entered on the resins page: the line calculates, no box, no error message.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_NO_THROW(Ve()->CalculateDesign());
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(text->GetLabel().Contains("could not be calculated") || text->GetLabel().Contains("too short"))
            << text->GetLabel();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The shipped demineralization sample opens and calculates without a message: no box, and no
// page names a failed calculation or a contact time too short.
TEST_F(VePages, ShippedSampleCalculatesWithoutAnErrorMessage)
{
    const int id = OpenSample("VE");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    pagetest::Record().Clear();
    EXPECT_NO_THROW(Ve()->CalculateDesign());
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("cost/cc.cost.resin1"), 0.0) << "the sample carries the catalogue's resin prices";
    for (const wxString& page : PageNames())
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
            EXPECT_FALSE(text->GetLabel().Contains("could not be calculated") || text->GetLabel().Contains("too short"))
                << page << ": " << text->GetLabel();
    }
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The figures a process engineer checks, for the line and flows of the scenario.
TEST_F(VePages, LineDesignedThroughThePagesSurvivesUnitsLanguageReopenAndPrints)
{
    NewProject("VE", "Demineralization line");
    ASSERT_NE(Ve(), nullptr);
    EXPECT_EQ(PageNames(), kPages);

    EnterFeed();
    const DetailData* ca = Ve()->FindLiquidDetail("liquid/ca.meql", 1);
    ASSERT_NE(ca, nullptr);
    EXPECT_NEAR(ca->GetDoubleValue(), 2.5, 1e-9);

    // Arrangement: WAC - SAC, decarbonator, SBA, counter-current processes.
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ById(10312), nullptr);
    pagetest::SetChecked(ById(10312), true);
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    pagetest::SetChecked(ById(10331), true);
    EXPECT_EQ(Text("arrangement/cap.config.a"), "SBA");
    // Every configuration has its picture; the polisher's grey while no polisher is used.
    for (const char* code : {"SAC", "WAC-SAC", "WAC/SAC", "SBA", "WBA-SBA", "WBA/SBA", "WBA", "WAC"})
        EXPECT_NE(pagetest::FindByName(page, wxString("picture ") + code), nullptr) << code;
    if (wxWindow* polisherWac = pagetest::FindByName(page, "picture WAC"))
    {
        EXPECT_FALSE(polisherWac->IsEnabled());
    }
    // The pictures are the graphics archive's (the weak-base resin's blue bed), the multistep
    // vessel's among them, greyed while the line is not a multistep one.
    {
        auto* wba = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "picture WBA"));
        ASSERT_NE(wba, nullptr);
        const wxImage picture = wba->GetBitmapLabel().ConvertToImage();
        ASSERT_EQ(picture.GetWidth(), 32);
        EXPECT_GT(picture.GetBlue(15, 20), picture.GetRed(15, 20));
        wxWindow* ms = pagetest::FindByName(page, "picture MS");
        ASSERT_NE(ms, nullptr);
        EXPECT_FALSE(ms->IsEnabled());
    }
    auto* decarbonator = dynamic_cast<wxCheckBox*>(ById(10320));
    ASSERT_NE(decarbonator, nullptr);
    if (!decarbonator->GetValue())
        pagetest::SetChecked(decarbonator, true);
    EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    EXPECT_FALSE(ById(10321)->IsEnabled()); // "after WBA" needs a weak-base anion
    // The first process of a configuration is taken; a counter-current one is chosen.
    auto* processC = dynamic_cast<wxChoice*>(ById(10351));
    ASSERT_NE(processC, nullptr);
    ASSERT_GT(processC->GetCount(), 0u);
    EXPECT_FALSE(Text("arrangement/cap.process.c").empty());
    EXPECT_TRUE(Screenshot());

    // Plant: 50 m3/h for 10 h. The resins page asks for the line's water before the plant.
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Feed water specification is missing")) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(Field("Gross flow rate"), "50");
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/lz"), 10.0);
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);
    EXPECT_NEAR(Number(Field("Gross capacity")), 500.0, 0.05);
    // The gross capacity is the plant's result, not an input; the page has no net rows.
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("Gross capacity"))->IsEditable());
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Net flow rate"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Net capacity"), nullptr);
    pagetest::TypeAndEnter(Field("Cycle time"), "12");
    EXPECT_NEAR(Value("project/wbrutto"), 600.0, 1e-6);
    EXPECT_NEAR(Number(Field("Gross capacity")), 600.0, 0.05);
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);

    // Wrong input: text is refused with a message and the flow stays; a negative flow or cycle
    // time is taken as 0, which leaves the plant undesigned (the page says why) until a flow
    // and a cycle time are given again.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("Gross flow rate"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Gross flow rate")) << Errors();
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    auto* plant = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    ASSERT_NE(plant, nullptr);
    const wxString designed = plant->GetMessageText();
    for (const std::string field : {"Gross flow rate", "Cycle time"})
    {
        SCOPED_TRACE(field);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field(field), "-5");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value(field == "Cycle time" ? "project/lz" : "project/qbrutto"), 0.0);
        EXPECT_DOUBLE_EQ(Number(Field(field)), 0.0);
        EXPECT_NE(plant->GetMessageText(), designed);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        pagetest::TypeAndEnter(Field(field), field == "Cycle time" ? "10" : "50");
        EXPECT_EQ(plant->GetMessageText(), designed);
    }
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Resins: the macroporous strong acid cation in place of the gel; levels of both sides.
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    auto* sacResin = dynamic_cast<wxChoice*>(ById(10401 + 1));
    auto* wacResin = dynamic_cast<wxChoice*>(ById(10401 + 0));
    auto* sbaResin = dynamic_cast<wxChoice*>(ById(10401 + 3));
    ASSERT_NE(sacResin, nullptr);
    ASSERT_NE(wacResin, nullptr);
    ASSERT_NE(sbaResin, nullptr);
    EXPECT_EQ(ById(10401 + 2), nullptr); // no weak-base anion in this line
    EXPECT_EQ(pagetest::Shown(wacResin), "WAC macro 1");
    const double sacBefore = Value("compcomp/vol.total", 1, 2, 1, 1);
    ASSERT_TRUE(pagetest::Choose(sacResin, "SAC macro 1"));
    pagetest::Idle();
    (void)sacBefore;
    EXPECT_EQ(pagetest::Shown(sacResin), "SAC macro 1");
    auto* ratio = dynamic_cast<VtTextCtrl*>(pagetest::FieldAfterLabel(page, "Specific consumption:"));
    ASSERT_NE(ratio, nullptr);
    pagetest::TypeAndEnter(ratio, "115");
    pagetest::Idle();
    // Each end-point row: its label, the permissible limit, the button that adopts it, then the
    // requested value, under the headings in that order.
    for (const auto& [label, permissibleId, adoptId, requestedId] :
         {std::tuple{"Conductivity:", 10450, 10460, 10440}, std::tuple{"Resistivity:", 10451, 10461, 10441},
          std::tuple{"Silica:", 10454, 10464, int(wxID_ANY)}})
    {
        SCOPED_TRACE(label);
        wxWindow* permissible = pagetest::FieldAfterLabel(page, label);
        ASSERT_NE(permissible, nullptr);
        EXPECT_EQ(permissible->GetId(), permissibleId);
        EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(permissible)->IsEditable());
        std::vector<wxWindow*> order;
        for (wxSizerItem* item : permissible->GetContainingSizer()->GetChildren())
            order.push_back(item->GetWindow());
        auto at = std::find(order.begin(), order.end(), permissible);
        ASSERT_LT(std::distance(order.begin(), at) + 2, static_cast<long>(order.size()));
        EXPECT_EQ((*(at + 1))->GetId(), adoptId);
        ASSERT_NE(*(at + 2), nullptr);
        EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(*(at + 2))->IsEditable());
        if (requestedId != wxID_ANY)
        {
            EXPECT_EQ((*(at + 2))->GetId(), requestedId);
        }
        const wxWindow* permissibleHead = pagetest::FindByLabel(page, "Permissible limit");
        const wxWindow* requestedHead = pagetest::FindByLabel(page, "Requested");
        ASSERT_NE(permissibleHead, nullptr);
        ASSERT_NE(requestedHead, nullptr);
        EXPECT_LT(permissibleHead->GetScreenPosition().x, requestedHead->GetScreenPosition().x);
    }
    // With capacities given by hand the safety factors are not entered; then again they are.
    for (const bool manual : {true, false})
    {
        Ve()->FindDetail("project/nk.manual.overwrite")->SetValue(manual);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr);
        int factors = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
            if (field->GetName() == "compcomp/sf")
            {
                ++factors;
                EXPECT_EQ(field->IsEnabled(), !manual);
            }
        EXPECT_EQ(factors, 3); // weak and strong cation, strong anion
        for (const char* label : {"Resin:", "Safety factor:"})
            EXPECT_NE(pagetest::FindByLabel(page, label), nullptr) << label;
    }
    // The end point given as resistivity: the conductivity follows from it, not the other way;
    // both are the cation step's.
    pagetest::TypeAndEnter(ById(10441), "0.5");
    EXPECT_NEAR(Value("step/wqws", 1), 0.5, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), 2.0, 1e-6);
    pagetest::TypeAndEnter(ById(10440), "5");
    EXPECT_NEAR(Value("step/wqlf", 1), 5.0, 1e-9);
    EXPECT_NEAR(Value("step/wqws", 1), 0.2, 1e-6);
    EXPECT_TRUE(Screenshot());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Filters of every resin, sized (the pages after a changed one open in their order).
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    // Amounts per cycle in equivalents, the silica load per litre of resin.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[eq]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[g/l]"), nullptr);
    EXPECT_TRUE(Screenshot());
    page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr);
    for (const auto& [step, filter] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
    {
        EXPECT_GE(Value("filter/d", step, filter), 400.0) << step << "/" << filter;
        EXPECT_LE(Value("filter/d", step, filter), 4000.0) << step << "/" << filter;
        EXPECT_GT(Value("filter/h.cyl", step, filter), 1000.0) << step << "/" << filter;
    }
    // More freeboard for the weak acid resin (first cell of the row) makes its vessel taller.
    const double height = Value("filter/h.cyl", 1, 1);
    pagetest::TypeAndEnter(Field("Freeboard ratio"), "100");
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 100.0);
    EXPECT_GT(Value("filter/h.cyl", 1, 1), height);
    // Every resin of this line takes its freeboard as a share of its bed: the row for a
    // freeboard height is not built, nor a bed-depth row for a cover layer none of them has.
    EXPECT_EQ(pagetest::FindByLabel(page, "Freeboard"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, "Freeboard (after rounding)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Bed depth (cover)") == nullptr,
              pagetest::FindByLabel(page, "Max. total bed depth") == nullptr);
    EXPECT_TRUE(Screenshot());

    // Regeneration sequence: a slower acid injection on the strong acid resin takes longer.
    page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr);
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    EXPECT_TRUE(Screenshot());
    books.front()->SetSelection(1);
    pagetest::Idle();
    const double injection = Value("stepcomp/t.in1", 1, -1, -1, 2);
    EXPECT_GT(injection, 0.0);
    wxWindow* velocity = pagetest::FieldAfterLabel(books.front()->GetPage(1), "Acid Injection");
    ASSERT_NE(velocity, nullptr);
    pagetest::TypeAndEnter(velocity, "3");
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.in1", 1, -1, -1, 2), 3.0);
    EXPECT_GT(Value("stepcomp/t.in1", 1, -1, -1, 2), injection);
    for (size_t tab = 1; tab < books.front()->GetPageCount(); ++tab)
    {
        books.front()->SetSelection(tab);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf("regeneration sequence " + books.front()->GetPageText(tab))));
    }
    // The specific consumption of both regenerants (per cubic metre of water treated) is kept in
    // g/m3 and shown in kg/m3, in the US units in their unit, the stored figure untouched.
    {
        wxWindow* net = books.front()->GetPage(books.front()->GetPageCount() - 1);
        std::vector<VtTextCtrl*> specific;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(net))
            if (field->GetName() == "step/rb.spec")
                specific.push_back(field);
        ASSERT_EQ(specific.size(), 2u);
        EXPECT_NE(pagetest::FindByLabel(net, "[kg/m3]"), nullptr);
        const double acid = Value("step/rb.spec", 1), caustic = Value("step/rb.spec", 2);
        ASSERT_GT(acid, 0.0);
        ASSERT_GT(caustic, 0.0);
        EXPECT_NEAR(Number(specific[0]), acid / 1000.0, 1e-5 * acid / 1000.0);
        EXPECT_NEAR(Number(specific[1]), caustic / 1000.0, 1e-5 * caustic / 1000.0);
        SwitchUnits("us");
        EXPECT_NEAR(Number(specific[0]), UnitSystemManager::FromISO("kg/m3", "us", acid / 1000.0), 1e-4 * acid / 1000.0);
        EXPECT_EQ(pagetest::FindByLabel(net, "[kg/m3]"), nullptr);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(specific[0]), acid / 1000.0, 1e-5 * acid / 1000.0);
        EXPECT_DOUBLE_EQ(Value("step/rb.spec", 1), acid);
    }
    // The acid of the series line is the strong resin's level on its own volume.
    EXPECT_NEAR(Value("step/rb.ges", 1), Value("step/rmb", 1) * Value("compcomp/vol.total", 1, 2, 1, 2) / 1000.0,
                0.5);
    EXPECT_GT(Value("step/t.serv", 1), 30.0);

    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    EXPECT_TRUE(Screenshot());
    EXPECT_GT(Value("cost/op.watercost"), 0.0);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_TRUE(Screenshot());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Units: US and back; the values shown follow, nothing drifts.
    const double waste = Value("project/vol.waste.all");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    SwitchUnits("us");
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0 * 4.402868, 0.05); // gpm
    EXPECT_TRUE(Screenshot("plant-parameter-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);

    // Language: German and back; the labels follow, the values stay.
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("plant-parameter-de"));
    SwitchLanguage("en_GB");
    ASSERT_NE(Field("Gross flow rate"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);
    EXPECT_NEAR(Value("project/vol.waste.all"), waste, 1e-9);

    // Save, close, reopen: the same line.
    const double sac = Value("compcomp/vol.total", 1, 2, 1, 2);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Ve(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 2, 1, 2), sac);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "SAC macro 1");
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);

    // The project printed from its window.
    const fs::path target = PrintReport("report");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("successfully printed")) << Errors();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 60));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The comment dialog of a water starts from the stored comment and changes it only when saved;
// a resin the catalogue no longer offers stays stored and is shown as not available until the
// user picks another.
TEST_F(VePages, StoredCommentAndResinAreKept)
{
    NewProject("VE", "Kept values");
    EnterFeed();
    Ve()->FindLiquidDetail("liquid/comments", 1)->SetValue(wxString("Well 3"));
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    // The comments button of feed 1.
    wxWindow* comment = pagetest::FindById(page, 12117);
    ASSERT_NE(comment, nullptr);
    for (const bool save : {false, true})
    {
        wxString offered;
        pagetest::OnModalDialogs([&](wxDialog& d) {
            auto* dialog = dynamic_cast<CommentEntryDialog*>(&d);
            if (!dialog)
                return static_cast<int>(wxID_CANCEL);
            offered = dialog->GetComment();
            dialog->GetTextField()->ChangeValue("Well 3, winter sample");
            if (!save)
                return static_cast<int>(wxID_CANCEL);
            dialog->TransferDataFromWindow();
            return static_cast<int>(wxID_SAVE);
        });
        pagetest::Click(comment);
        pagetest::OnModalDialogs({});
        EXPECT_EQ(offered, "Well 3") << save;
        EXPECT_EQ(Ve()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(),
                  save ? "Well 3, winter sample" : "Well 3");
        if (save)
            break;
    }

    // A second feed brings the blend; removing it takes the blend away again.
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    pagetest::Click(pagetest::FindById(page, 12100));
    EXPECT_EQ(Ve()->FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    ASSERT_EQ(books.front()->GetPageCount(), 3u);
    EXPECT_EQ(books.front()->GetPageText(2), "Blend");
    // The feeds' own flow fields stay open until the blend is looked at; from there on the flows
    // are entered on the blend page alone.
    const auto flowOpen = [&](int feed) {
        wxWindow* tab = books.front()->GetPage(static_cast<std::size_t>(feed));
        wxWindow* flow = pagetest::FindByName(tab, "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(0));
    EXPECT_TRUE(flowOpen(1));
    books.front()->SetSelection(2);
    pagetest::Idle();
    EXPECT_FALSE(flowOpen(0));
    EXPECT_FALSE(flowOpen(1));
    EXPECT_TRUE(Screenshot("water-analysis-two-feeds"));
    // The remove button of feed 2, asked and answered yes.
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(books.front()->GetPage(1), 12101));
    EXPECT_EQ(Ve()->FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    EXPECT_EQ(books.front()->GetPageCount(), 1u);
    EXPECT_NEAR(Ve()->FindLiquidDetail("liquid/ca.meql", 1)->GetDoubleValue(), 2.5, 1e-9);

    page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(ById(10312), true);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    Ve()->FindDetail("compcomp/resin.name", 1, 2, 1, 2)->SetValue(wxString("Retired SAC"));
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    auto* sac = dynamic_cast<wxChoice*>(ById(10401 + 1));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(pagetest::Shown(sac).Contains("Retired SAC")) << pagetest::Shown(sac);
    EXPECT_TRUE(pagetest::Shown(sac).Contains("not available")) << pagetest::Shown(sac);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "Retired SAC");
    ASSERT_TRUE(pagetest::Choose(sac, "SAC gel 1"));
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "SAC gel 1");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Every arrangement the page offers opens every page and calculates without a handler failure:
// one filter with two resins on each side, a polisher, and the multistep line.
TEST_F(VePages, EveryArrangementOpensEveryPage)
{
    NewProject("VE", "Arrangements");
    EnterFeed();
    const Arrangement arrangements[] = {
        {"layered", {10313, 10333}, false},
        {"polisher", {10311, 10332}, true},
        {"multistep", {10302}, false},
    };
    bool plantEntered = false;
    for (const Arrangement& a : arrangements)
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << a.name;
        for (int id : a.radios)
            pagetest::SetChecked(ById(id), true);
        if (std::string(a.name) == "layered")
        {
            // Two resins in one vessel with a blocked bed are a layered bed, fixed; "after WBA"
            // needs a weak-base filter of its own.
            auto* layered = dynamic_cast<wxCheckBox*>(ById(10319));
            ASSERT_NE(layered, nullptr);
            EXPECT_TRUE(layered->GetValue());
            EXPECT_FALSE(layered->IsEnabled());
            EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.layered.bed.c")->GetBoolValue());
            EXPECT_FALSE(ById(10321)->IsEnabled());
            EXPECT_FALSE(Ve()->FindDetail("arrangement/cap.after.wba")->GetBoolValue());
            // A negative CO2 is refused: the value stays.
            const double co2 = Value("arrangement/cap.co2after");
            pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:"), "-5");
            EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), co2);
            pagetest::Idle();
            pagetest::Record().Clear();
        }
        auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340));
        if (polisher && polisher->IsEnabled() && polisher->GetValue() != a.polisher)
            pagetest::SetChecked(polisher, a.polisher);
        for (const wxString& label : kPages)
        {
            ASSERT_NE(ChoosePage(label), nullptr) << a.name << ": " << label << "\n" << Errors();
            // The multistep vessel's chambers, each on its inert layer.
            if (label == "Filter dimensioning" && std::string(a.name) == "multistep")
            {
                for (int s = 1; s <= 3; ++s)
                    EXPECT_GT(Value("compartment/vol.inert", s, 1, s), 0.0) << s;
                // Its inert layer is entered for every chamber, and the line's inert resin shown.
                int depths = 0;
                for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                    if (t->GetName() == "compartment/sh.inert" && t->IsEditable())
                        ++depths;
                EXPECT_EQ(depths, 3);
                EXPECT_NE(pagetest::FindByLabel(CurrentPage(), " QT61"), nullptr);
                EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), " QT69"), nullptr);
                EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/vol.inert.total")),
                            Value("project/vol.inert.total"), 0.5);
                EXPECT_TRUE(Screenshot("filter-dimensioning-multistep"));
            }
            // The plant page carries its window name; the water-analysis page keeps the
            // toolkit's default panel name.
            if (label == "Water analysis")
                EXPECT_EQ(CurrentPage()->GetName(), wxString(wxPanelNameStr));
            if (label == "Plant parameter")
                EXPECT_NE(pagetest::FindByName(Window(), "Plant Parameter"), nullptr) << label;
            if (label == "Resins and regenerants" && !plantEntered)
            {
                pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "40");
                pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "12");
            }
            if (label == "Plant parameter" && !plantEntered)
            {
                pagetest::TypeAndEnter(Field("Gross flow rate"), "40");
                pagetest::TypeAndEnter(Field("Cycle time"), "12");
                plantEntered = true;
            }
            // The sequence page has one tab per side, a polisher tab of its own, or one tab for
            // a multistep vessel, whose chambers it lists polisher, anion, cation.
            if (label == "Regeneration sequence")
            {
                auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
                ASSERT_EQ(books.size(), 1u) << a.name;
                std::vector<wxString> tabs;
                for (size_t i = 0; i < books.front()->GetPageCount(); ++i)
                    tabs.push_back(books.front()->GetPageText(i));
                const bool multistep = std::string(a.name) == "multistep";
                std::vector<wxString> expected = {"Regeneration parameter"};
                if (multistep)
                    expected.push_back("Reg. Seq. (Multistep)");
                else
                {
                    expected.insert(expected.end(), {"Reg. Seq. (Cation)", "Reg. Seq. (Anion)"});
                    if (a.polisher)
                        expected.push_back("Reg. Seq. (Polisher)");
                }
                expected.push_back("Net production and waste water");
                EXPECT_EQ(tabs, expected) << a.name;
                // Tabs by their window ids; amounts of regenerant as 100 % substance.
                wxNotebook* book = books.front();
                EXPECT_EQ(book->GetPage(0)->GetId(), 10710);
                EXPECT_EQ(book->GetPage(1)->GetId(), multistep ? 10724 : 10721);
                EXPECT_EQ(book->GetPage(book->GetPageCount() - 1)->GetId(), 10730);
                EXPECT_NE(pagetest::FindByLabel(book->GetPage(0), "[kg 100%]"), nullptr);
                if (a.polisher)
                {
                    EXPECT_EQ(book->GetPage(3)->GetId(), 10723);
                    // The polisher's acid (HCl) is applied at the catalogue's 5 %, shown as such.
                    const int polisherStep = 3; // cation, anion, polisher
                    EXPECT_DOUBLE_EQ(Value("step/konz.a1", polisherStep), 5.0);
                    std::vector<VtTextCtrl*> applied;
                    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(book->GetPage(0)))
                        if (field->GetName() == "step/konz.a1")
                            applied.push_back(field);
                    ASSERT_EQ(applied.size(), 3u);
                    EXPECT_NEAR(Number(applied[2]), 5.0, 1e-9);
                    book->SetSelection(0);
                    pagetest::Idle();
                    EXPECT_TRUE(Screenshot("regeneration-parameter-polisher"));
                }
                books.front()->SetSelection(1);
                pagetest::Idle();
                wxWindow* tab = books.front()->GetPage(1);
                if (multistep)
                {
                    // The anion chamber is held from below and from above; the cation from above.
                    for (const char* row : {"Acid Blocking water (up)", "Caustic Blocking water (up)",
                                            "Caustic Blocking water (down)", "Acid Blocking water (down)",
                                            "Cation / Anion"})
                        EXPECT_NE(pagetest::FindByLabel(tab, row), nullptr) << row;
                    EXPECT_EQ(pagetest::FindByName(tab, "project/t.serv") != nullptr, true);
                }
                EXPECT_TRUE(Screenshot(std::string("regeneration-sequence-") + a.name));
                if (a.polisher)
                {
                    books.front()->SetSelection(3);
                    pagetest::Idle();
                    EXPECT_EQ(pagetest::FindByLabel(books.front()->GetPage(3), "Cycle rinse"), nullptr);
                    EXPECT_TRUE(Screenshot(std::string("regeneration-sequence-polisher-tab")));
                }
            }
        }
        EXPECT_TRUE(Screenshot(std::string("plant-overview-") + a.name));
        EXPECT_GT(Value("project/qnetto"), 0.0) << a.name;
        // The cost page lists every regenerant with a finite amount (the third chamber of a
        // multistep vessel was listed with none of its concentration, as an infinite amount).
        for (int n = 1; n <= 5; ++n)
        {
            const std::string key = "cost/op.amount.regen" + std::to_string(n);
            if (Ve()->FindDetail(key) && !Text(("cost/op.name.regen" + std::to_string(n)).c_str()).empty())
            {
                EXPECT_TRUE(std::isfinite(Value(key.c_str())) && Value(key.c_str()) > 0.0) << a.name << " " << key;
            }
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << a.name << "\n" << Errors();
    }
    EXPECT_EQ(Text("arrangement/type"), "MS");
}

} // namespace
