// The basic design pages in a real project window, driven through their controls: a cation
// filter and a softener designed from new projects in international and US units, wrong input,
// a language switch, save and reopen, and screenshots of every page.
#include "FeedEntry.h"

#include <pagesupport/FixedPaths.h>
#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"
#include <ModuleTestSupport.h>

#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/ProjectFactory.h>

#include <vnproject/Project.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtButton.h>
#include <vndb/MasterDatabase.h>

#include <vngui/controls/VtPanel.h>

#include <vnbase/environment/UiHooks.h>

#include <vngui/detail/DetailEditor.h>
#include <vngui/detail/DetailEditorGrid.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/FeedMediumBox.h>
#include <vngui/feed/MediumViscosityCalculator.h>
#include <vngui/feed/OrganicsInputPanel.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Every label text under a window, as shown.
void CollectLabels(const wxWindow* window, std::vector<wxString>& labels)
{
    if (const auto* text = dynamic_cast<const wxStaticText*>(window))
        labels.push_back(text->GetLabel());
    for (const wxWindow* child : window->GetChildren())
        CollectLabels(child, labels);
}

const std::vector<wxString> kPages = {"Feed analysis", "Plant design", "Regeneration sequence", "Plant overview"};

// One filter as an engineer specifies it, in international units; the values are round numbers
// in US units too (200 gpm, 55 in, 5 lb/ft3, 59 degF), so both users type the same plant.
struct Filter
{
    const char* name;
    double meql, effluentMeql;
    double flow, sv, nk, diameter, temperature;
    const char* regenerant;
    double dose, applied, supplied;
};

constexpr double kGpm = 0.22712470704, kLbPerFt3 = 16.01846337;
const Filter kCation{"cation", 2.0, 0.05, 200 * kGpm, 18.0, 1.2, 1397.0, 15.0, "HCl", 5 * kLbPerFt3, 5.0, 30.0};
const Filter kSoftener{"softener", 3.0, 0.02, 150 * kGpm, 25.0, 1.0, 1016.0, 12.0, "NaCl", 7.5 * kLbPerFt3, 10.0, 26.0};

class BdPages : public pagetest::PageScenario
{
protected:
    BdPages() : PageScenario("vnmod_bd") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    wxWindow* Field(const char* detail) const { return bdpage::FieldOf(CurrentPage(), detail); }
    // The unit label that follows the backwash temperature field in its grid.
    wxString BackwashUnit() const
    {
        wxWindow* field = Field("step/bw.temp");
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        if (!grid)
            return "(no field)";
        const wxSizerItemList& items = grid->GetChildren();
        for (auto it = items.begin(); it != items.end(); ++it)
            if ((*it)->GetWindow() == field && std::next(it) != items.end())
                if (auto* unit = dynamic_cast<wxStaticText*>((*std::next(it))->GetWindow()))
                    return unit->GetLabel();
        return "(no unit)";
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }
    void Enter(const char* detail, double value)
    {
        wxWindow* field = Field(detail);
        ASSERT_NE(field, nullptr) << detail;
        pagetest::TypeAndEnter(field, wxString::Format("%.6f", value));
    }

    // A lower or upper limit of a temperature field, in degC.
    static double CelsiusLimit(wxWindow* field, bool upper)
    {
        auto* limits = field ? dynamic_cast<TemperatureValidator*>(field->GetValidator()) : nullptr;
        return limits ? (upper ? limits->GetMaxValue() : limits->GetMinValue()).GetCelsius() : NAN;
    }

    // Designs the filter through the pages, typing every value in the unit it is shown in.
    void Design(const Filter& f, bool us)
    {
        const double flow = us ? f.flow / kGpm : f.flow;
        const double diameter = us ? f.diameter / 25.4 : f.diameter;
        // The operating capacity is given in the unit chosen beside it, in either unit system.
        const double nk = f.nk;
        // So is the regenerant's specific consumption.
        const double dose = f.dose;

        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field("INPUT_FULL"), true);
        // The feed and its effluent limit as compounds in the composition's grids, the
        // temperature in its medium box.
        bdfeed::EnterFeedMeql(CurrentPage(), f.meql);
        bdfeed::EnterEffluentMeql(CurrentPage(), f.effluentMeql);
        // The medium box shows the temperature in the unit chosen beside it.
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        ASSERT_NE(box, nullptr);
        const bool fahrenheit = pagetest::Shown(box->FindWindow(FeedMediumBox::ID_TEMPERATURE_UNIT)).Contains("F");
        const double temperature = fahrenheit ? f.temperature * 9.0 / 5.0 + 32.0 : f.temperature;
        bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, wxString::Format("%.6f", temperature));
        EXPECT_NEAR(Value("feedcomposition/conc.meql"), f.meql, 1e-6);
        EXPECT_NEAR(Value("feedcomposition/conc.effluent.meql"), f.effluentMeql, 1e-6);

        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        Enter("project/qbrutto", flow);
        Enter("project/qbrutto.bv", f.sv);
        Enter("compcomp/nk", nk);
        Enter("filter/d", diameter);

        // The regenerant of the first dilution, on its tab of the same page.
        ASSERT_TRUE(pagetest::Choose(Field("step/rm"), f.regenerant));
        ASSERT_TRUE(pagetest::Choose(Field("step/rmb.unit"), "g/l"));
        Enter("step/rmb", dose);
        Enter("step/konz.a", f.applied);
        Enter("step/konz.d", f.supplied);
        pagetest::Idle();
    }

    std::map<std::string, double> Results() const
    {
        std::map<std::string, double> r;
        for (const char* key : {"project/wbrutto", "project/lz", "project/wbrutto.bv"})
            r[key] = Value(key);
        for (const char* key : {"filter/fa", "filter/v", "filter/h.cyl", "filter/vol.resin", "filter/dp"})
            r[key] = Value(key, 1, 1);
        for (const char* key : {"step/reg.rb", "step/vol.reg.a", "step/vol.reg.d"})
            r[key] = Value(key, 1);
        r["feedcomposition/temp"] = Value("feedcomposition/temp");
        return r;
    }
};

using pagetest::MaximumOf;
using pagetest::MinimumOf;

TEST_F(BdPages, FeedTemperatureFollowsItsMediumsCatalogueRangeAndIsColouredOutside)
{
    NewProject("BD", "Basic design changed limits");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    const auto temperature = [this]() -> wxWindow* {
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        return box ? box->FindWindow(FeedMediumBox::ID_TEMPERATURE) : nullptr;
    };
    // Water as the catalogue has it: 1 to 90 degC.
    ASSERT_NE(temperature(), nullptr);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), false), 1.0);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), true), 90.0);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "20");
    ASSERT_DOUBLE_EQ(Value("feedcomposition/temp"), 20.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);

    // Water between 30 and 60 degC only, for this test alone: the catalogue gets its range back
    // however the test ends, so the tests after it see water as the catalogue has it.
    struct RestoreWaterRange
    {
        ~RestoreWaterRange()
        {
            try
            {
                moduletest::ChangeMasterCatalogue(
                    "UPDATE feedmediums SET tempmin = 1, tempmax = 90 WHERE mtype = 'BD' AND id = 'FM_WATER';");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } restoreWaterRange;
    moduletest::ChangeMasterCatalogue(
        "UPDATE feedmediums SET tempmin = 30, tempmax = 60 WHERE mtype = 'BD' AND id = 'FM_WATER';");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), false), 30.0);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), true), 60.0);
    // The stored 20 degC is shown as stored, in the below-minimum colour; an entry elsewhere in
    // the box leaves the feed's temperature as it is.
    EXPECT_NEAR(Number(temperature()), 20.0, 1e-9);
    EXPECT_EQ(temperature()->GetBackgroundColour(), wxColour(128, 192, 255));
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_DENSITY, "1.01");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.01);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 20.0);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_NEAR(Number(temperature()), 20.0, 1e-9);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // One typed inside is taken; one typed outside becomes the end it passes.
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "40");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 40.0);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "70");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 60.0);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_NEAR(Number(temperature()), 60.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A project saved while the catalogue named its water medium "WATER" opens on the feed page with
// water chosen and the viscosity of water at its temperature, not an unknown medium at 0 cP.
TEST_F(BdPages, AProjectWithTheOlderWaterIdShowsWaterAndItsViscosity)
{
    NewProject("BD", "Older water id");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "25");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_TRUE(Save());
    Project* stored = ModuleProject();
    ASSERT_NE(stored, nullptr);
    stored->FindDetail("feedcomposition/medium")->SetValue(wxString("WATER"));
    stored->FindDetail("feedcomposition/viscosity")->SetValue(0.0);
    ASSERT_TRUE(stored->Save());

    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(pagetest::Shown(box->FindWindow(FeedMediumBox::ID_MEDIUM)), "Water");
    const double water = MediumViscosityCalculator().CalculateMediumViscosity(
        {"FM_WATER", {1.0, Temperature::Celsius}, {90.0, Temperature::Celsius}, {25.0, Temperature::Celsius}});
    EXPECT_GT(water, 0.8);
    EXPECT_NEAR(Number(box->FindWindow(FeedMediumBox::ID_VISCOSITY)), water, 5e-4);
    EXPECT_NEAR(Number(box->FindWindow(FeedMediumBox::ID_TEMPERATURE)), 25.0, 1e-9);
    EXPECT_TRUE(Screenshot("feed-medium-older-water-id"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each input mode's panel has a medium box of its own: what is entered in one is what the other
// shows and keeps after a change of the mode, in both orders.
TEST_F(BdPages, AMediumEnteredInEitherPanelIsKeptByTheOther)
{
    NewProject("BD", "Medium in both panels");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    pagetest::Idle();
    const auto shown = [this](int id) {
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        return box && box->FindWindow(id) ? Number(box->FindWindow(id)) : NAN;
    };
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "25");
    ASSERT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    pagetest::Idle();
    ASSERT_NE(bdfeed::Shown<OrganicsInputPanel>(CurrentPage()), nullptr);
    EXPECT_NEAR(shown(FeedMediumBox::ID_TEMPERATURE), 25.0, 1e-9);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_DENSITY, "1.1");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    pagetest::Idle();
    ASSERT_NE(bdfeed::Shown<FeedCompositionPanel>(CurrentPage()), nullptr);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(shown(FeedMediumBox::ID_DENSITY), 1.1, 1e-9);
    EXPECT_NEAR(shown(FeedMediumBox::ID_TEMPERATURE), 25.0, 1e-9);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TOC, "1");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/toc.informal"), 1.0);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    EXPECT_TRUE(Screenshot("feed-medium-both-panels"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

TEST_F(BdPages, CationFilterAndSoftenerGiveTheSameResultsInBothUnitSystems)
{
    for (const Filter* f : {&kCation, &kSoftener})
    {
        std::map<std::string, double> iso;
        for (bool us : {false, true})
        {
            SCOPED_TRACE(std::string(f->name) + (us ? " us" : " iso"));
            NewProject("BD", f->name);
            ASSERT_NE(ModuleProject(), nullptr);
            EXPECT_EQ(PageNames(), kPages);
            if (us)
                SwitchUnits("us");
            Design(*f, us);
            const auto r = Results();
            EXPECT_NEAR(r.at("feedcomposition/temp"), f->temperature, 1e-6);
            EXPECT_GT(r.at("filter/vol.resin"), 0.0);
            EXPECT_GT(r.at("step/reg.rb"), 0.0);
            EXPECT_GT(r.at("filter/dp"), 0.0);
            if (!us)
                iso = r;
            else
                for (const auto& [key, value] : iso)
                    // Both typed at the fields' precision: the same plant to within 0.01 %.
                    EXPECT_NEAR(r.at(key), value, 1e-4 * std::max(1.0, std::fabs(value))) << key;
            if (f == &kCation)
                for (const wxString& page : kPages)
                {
                    ASSERT_NE(ChoosePage(page), nullptr) << page;
                    EXPECT_TRUE(Screenshot(pagetest::FileNameOf(page) + (us ? "-us" : ""))) << page;
                }
            ASSERT_TRUE(Close(wxNO));
        }
        // The resin volume is the flow over the specific flow rate, rounded up to 25 l; the
        // regenerant is the dose on that volume.
        const double volume = std::ceil(f->flow / f->sv * 1000.0 / 25.0) * 25.0;
        EXPECT_NEAR(iso.at("filter/vol.resin"), volume, 1e-6);
        EXPECT_NEAR(iso.at("step/reg.rb"), f->dose * volume / 1000.0, 1e-4 * f->dose * volume / 1000.0);
    }
}

// An Enter in a field of the plant design page as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(BdPages, PlantDesignCalculatesOnlyWhatAnEnterChanged)
{
    NewProject("BD", "Unchanged Enter");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Case
    {
        const char* field;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"project/qbrutto", 1.0}, Case{"filter/d", 50.0}, Case{"step/konz.a", 0.5}})
    {
        SCOPED_TRACE(c.field);
        wxWindow* field = Field(c.field);
        ASSERT_NE(field, nullptr);
        DetailData* result = ModuleProject()->FindDetail("filter/fa", 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Of specific flow rate and cycle time only the one the design mode gives is an input: an Enter
// after a new value in a read-only field stores, marks and calculates nothing, and that text is
// not taken with the next Enter elsewhere; the field is an input again once the mode gives it.
TEST_F(BdPages, AReadOnlyPlantFieldTakesNoEnter)
{
    NewProject("BD", "Read-only rows");
    Design(kCation, false);
    struct Case
    {
        const char* mode;
        std::vector<const char*> readOnly;
    };
    for (const Case& c : {Case{"CALC_BY_FLOWRATE_BV", {"project/lz", "project/lz.days"}},
                          Case{"CALC_BY_LZ", {"project/qbrutto.bv"}}})
    {
        SCOPED_TRACE(c.mode);
        ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString(c.mode));
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        DetailData* result = ModuleProject()->FindDetail("filter/fa", 1, 1);
        ASSERT_NE(result, nullptr);
        for (const char* key : c.readOnly)
        {
            SCOPED_TRACE(key);
            auto* field = dynamic_cast<wxTextCtrl*>(Field(key));
            ASSERT_NE(field, nullptr);
            ASSERT_FALSE(field->IsEditable());
            DetailData* detail = ModuleProject()->FindDetail(key);
            ASSERT_NE(detail, nullptr);
            const double before = detail->GetDoubleValue();
            const EnterEffect effect = EnterIn(field, "77", *result);
            EXPECT_FALSE(effect.calculated);
            EXPECT_FALSE(effect.marked);
            EXPECT_TRUE(effect.stored.empty()) << effect.stored;
            EXPECT_DOUBLE_EQ(detail->GetDoubleValue(), before);
            EXPECT_FALSE(detail->HasChanged());
        }
        // The next Enter elsewhere calculates from the inputs alone.
        Enter("project/qbrutto", Value("project/qbrutto") + 1.0);
        for (const char* key : c.readOnly)
            EXPECT_NE(Value(key), 77.0) << key;
    }
    // Back in the mode that gives it, the cycle time is an input again.
    ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_LZ"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("project/lz", 30.0);
    EXPECT_NEAR(Value("project/lz"), 30.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The operating capacity row: label and value field against the right of their cells, the unit
// choice vertically centred, each 3 pixels from left, right and top; the value field 80 pixels wide.
TEST_F(BdPages, PlantOperatingCapacityRowLayout)
{
    NewProject("BD", "Capacity row");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    wxWindow* field = Field("compcomp/nk");
    wxWindow* unit = Field("compcomp/nk.unit");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(unit, nullptr);
    wxSizer* grid = field->GetContainingSizer();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(field->GetMinSize().x, field->FromDIP(80));
    wxWindow* label = pagetest::FindByLabel(CurrentPage(), "Operating capacity:");
    ASSERT_NE(label, nullptr);
    struct Cell
    {
        wxWindow* window;
        bool right;
    };
    for (const Cell& c : {Cell{label, true}, Cell{field, true}, Cell{unit, false}})
    {
        SCOPED_TRACE(c.window->GetName());
        wxSizerItem* item = grid->GetItem(c.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, c.right);
    }
    // Above it, the resin's own label: a label that translates itself with its ":", at the right
    // of its cell and centred on the combo, 3 pixels from the left and below; in German too.
    auto* resin = dynamic_cast<VtStaticText*>(pagetest::FindByLabel(CurrentPage(), "Resin/Adsorber:"));
    ASSERT_NE(resin, nullptr);
    EXPECT_EQ(resin->GetId(), wxID_STATIC);
    EXPECT_TRUE(resin->HasFlag(wxALIGN_RIGHT));
    wxSizerItem* cell = grid->GetItem(resin);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFlag(), wxLEFT | wxBOTTOM | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(cell->GetBorder(), 3);
    SwitchLanguage("de_DE");
    EXPECT_EQ(resin->GetLabel(), wxGetTranslation("Resin/Adsorber") + ":");
    SwitchLanguage("en_GB");
    EXPECT_EQ(resin->GetLabel(), "Resin/Adsorber:");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The flow direction and inert choices hold their own entries and stand beside labels that
// translate themselves with their ":"; a label wider than 160 pixels breaks as the grid's other
// labels do, also once the language or the unit system changed (each shows its text whole again
// when it translates itself). The edit button shows by itself whether the resin was edited; the
// information button keeps its untranslated tip.
TEST_F(BdPages, PlantChoiceRowsAndResinButtonsAreTheirOwnControls)
{
    NewProject("BD", "Choice rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Row
    {
        const char* key;
        const char* english;
        const char* entries[2];
        const char* stored[2]; // what each entry writes into the project
    };
    const Row rows[] = {{"filter/flow.direction", "Flow direction (Operation)", {"Down", "Up"}, {"Down", "Up"}},
                        {"filter/use.inert", "Inert resin", {"No", "Yes"}, {"false", "true"}}};
    const auto labelBefore = [](wxWindow* window) -> wxWindow* {
        wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
        if (!sizer)
            return nullptr;
        wxWindow* before = nullptr;
        for (wxSizerItem* item : sizer->GetChildren())
        {
            if (item->GetWindow() == window)
                return before;
            before = item->GetWindow();
        }
        return nullptr;
    };
    const auto expectRows = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(CurrentLabel(), wxGetTranslation("Plant design"));
        for (const Row& r : rows)
        {
            SCOPED_TRACE(r.key);
            auto* choice = dynamic_cast<vtChoice*>(Field(r.key));
            ASSERT_NE(choice, nullptr);
            ASSERT_EQ(choice->GetCount(), 2u);
            for (unsigned i = 0; i < 2; ++i)
                EXPECT_EQ(choice->GetString(i), wxGetTranslation(r.entries[i]));
            auto* label = dynamic_cast<VtStaticText*>(labelBefore(choice));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetId(), wxID_STATIC);
            EXPECT_TRUE(label->HasFlag(wxALIGN_RIGHT));
            const wxString whole = wxGetTranslation(r.english) + ":";
            wxString shown = label->GetLabel();
            const bool broken = shown.Contains("\n");
            shown.Replace("\n", " ");
            EXPECT_EQ(shown, whole);
            EXPECT_EQ(broken, label->GetTextExtent(whole).x > label->FromDIP(160)) << label->GetLabel();
            for (const wxString& line : wxSplit(label->GetLabel(), '\n', '\0'))
                EXPECT_LE(label->GetTextExtent(line).x, label->FromDIP(160)) << line;
        }
    };
    expectRows("opened");
    EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Flow direction\n(Operation):")) << "breaks in English";
    SwitchLanguage("de_DE");
    expectRows("German");
    SwitchUnits("us");
    expectRows("German, US units");
    SwitchLanguage("en_GB");
    expectRows("English, US units");
    SwitchUnits("iso");
    expectRows("English, SI units");

    // Each entry picked writes its value and calculates.
    for (const Row& r : rows)
        for (int entry : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << r.key << " " << entry);
            ModuleProject()->FindDetail("filter/vol.resin", 1, 1)->SetValue(-1.0);
            ASSERT_TRUE(pagetest::Choose(Field(r.key), entry));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail(r.key, 1, 1)->GetValueAsString(), r.stored[entry]);
            EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
        }

    auto* edit = dynamic_cast<TwoStateBitmapButton*>(pagetest::FindById(CurrentPage(), 6007));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetName(), "edit material parameters");
    EXPECT_FALSE(edit->GetState());
    auto* info = dynamic_cast<VtBitmapButton*>(pagetest::FindById(CurrentPage(), 6011));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetName(), "product information");
    EXPECT_TRUE(info->HasFlag(wxBU_AUTODRAW));
    EXPECT_EQ(info->GetSibling(), nullptr);
    for (const char* language : {"de_DE", "en_GB"})
    {
        SwitchLanguage(language);
        EXPECT_EQ(info->GetToolTipText(), "Show product information in Prodivo") << language;
        EXPECT_EQ(edit->GetToolTipText(), wxGetTranslation("Edit material parameters")) << language;
    }
    // The edited mark follows the project whenever the page shows its values.
    ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->SetValue(true);
    dynamic_cast<VtPanel*>(CurrentPage())->TransferDetailsToWindow();
    EXPECT_TRUE(edit->GetState());
    ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->SetValue(false);
    dynamic_cast<VtPanel*>(CurrentPage())->TransferDetailsToWindow();
    EXPECT_FALSE(edit->GetState());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the plant page stands whole in its field, for the filters of this test in
// either unit system: a field that cuts its last digits shows another number.
TEST_F(BdPages, PlantFiguresStandWholeInTheirFields)
{
    for (const Filter* filter : {&kCation, &kSoftener})
        for (bool us : {false, true})
        {
            SCOPED_TRACE(std::string(filter->name) + (us ? " in US units" : " in international units"));
            NewProject("BD", filter->name);
            if (us)
                SwitchUnits("us");
            Design(*filter, us);
            ASSERT_NE(ChoosePage("Plant design"), nullptr);
            pagetest::Idle();
            const std::vector<wxTextCtrl*> fields = pagetest::FindAll<wxTextCtrl>(CurrentPage());
            ASSERT_FALSE(fields.empty());
            for (wxTextCtrl* field : fields)
            {
                if (!field->IsShownOnScreen())
                    continue;
                // Measured in a left-aligned twin of the field: a right-aligned one counts the
                // room its text leaves at the left as needed.
                auto* twin = new wxTextCtrl(field->GetParent(), wxID_ANY, field->GetValue(), wxDefaultPosition,
                                            field->GetSize(), field->GetWindowStyleFlag() & ~wxTE_RIGHT);
                const int needed = twin->GetSizeFromTextSize(twin->GetTextExtent(twin->GetValue()).x).x;
                twin->Destroy();
                EXPECT_GE(field->GetSize().x, needed) << field->GetName() << " shows " << field->GetValue();
            }
            // The two loads per cycle in view, to be looked at.
            if (filter == &kCation && !us)
                if (wxWindow* load = Field("compcomp/ilg"))
                    if (auto* page = dynamic_cast<wxScrolled<wxPanel>*>(load->GetParent()))
                    {
                        int unit = 1;
                        page->GetScrollPixelsPerUnit(nullptr, &unit);
                        page->Scroll(-1, page->CalcUnscrolledPosition(load->GetPosition()).y / std::max(1, unit) / 2);
                        pagetest::Idle();
                        EXPECT_TRUE(Screenshot("plant-design-loads"));
                    }
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every numeric row of the plant grid stands as the shared value line lays one out: the label
// and the unit without a border, centred vertically; the value against the right of its cell,
// 3 pixels from left, right and top. The unit of the count of compartments is empty. The column beside
// the grid places its switches and dilutions as the page's layout says.
TEST_F(BdPages, PlantRowsAndSwitchesStandWhereTheLayoutPutsThem)
{
    NewProject("BD", "Plant value lines");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    for (const char* key : {"project/qbrutto", "project/qbrutto.bv", "project/lz", "project/lz.days",
                            "project/wbrutto", "project/wbrutto.bv", "feedcomposition/conc.effluent.meql",
                            "feedcomposition/conc.effluent.mgl", "compcomp/il", "compcomp/ilg", "filter/contact.time",
                            "filter/d", "filter/compartment.count", "filter/vol.resin", "filter/fa", "filter/h.cyl",
                            "filter/dp", "filter/v", "compartment/vol.resin", "compartment/h.fb.ratio.in",
                            "compartment/h.fb.ratio", "compartment/h.fb", "compcomp/sh.deliver",
                            "compartment/vol.inert", "compartment/sh.inert"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = Field(key);
        ASSERT_NE(field, nullptr);
        wxSizer* grid = field->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        const wxSizerItemList& items = grid->GetChildren();
        const auto at = std::find_if(items.begin(), items.end(), [field](wxSizerItem* i) { return i->GetWindow() == field; });
        ASSERT_NE(at, items.end());
        ASSERT_NE(at, items.begin());
        ASSERT_NE(std::next(at), items.end());
        const wxSizerItem* label = *std::prev(at);
        const wxSizerItem* value = *at;
        const wxSizerItem* unit = *std::next(at);
        ASSERT_NE(dynamic_cast<wxStaticText*>(label->GetWindow()), nullptr);
        EXPECT_EQ(label->GetBorder(), 0);
        EXPECT_EQ(label->GetFlag(), wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(value->GetBorder(), 3);
        EXPECT_EQ(value->GetFlag(), wxLEFT | wxRIGHT | wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* unitLabel = dynamic_cast<wxStaticText*>(unit->GetWindow());
        ASSERT_NE(unitLabel, nullptr);
        EXPECT_EQ(unit->GetFlag(), wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(unit->GetBorder(), 0);
        if (wxString(key) == "filter/compartment.count")
        {
            EXPECT_EQ(unitLabel->GetLabel(), wxString());
        }
    }
    // Beside the grid: the two switches 5 pixels from everything, the dilutions 5 pixels from
    // the left and as wide as the column.
    struct Placed
    {
        wxWindow* window;
        int flags;
        int border;
    };
    for (const Placed& p : {Placed{pagetest::FindById(CurrentPage(), 6004), wxALL, 5},
                            Placed{pagetest::FindById(CurrentPage(), 6005), wxALL, 5},
                            Placed{pagetest::FindByName(CurrentPage(), "dilutions"), wxLEFT | wxEXPAND, 5}})
    {
        ASSERT_NE(p.window, nullptr);
        SCOPED_TRACE(p.window->GetName());
        wxSizer* column = p.window->GetContainingSizer();
        ASSERT_NE(column, nullptr);
        wxSizerItem* item = column->GetItem(p.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), p.flags);
        EXPECT_EQ(item->GetBorder(), p.border);
    }
    // The frames: the resin across the page; below it the columns, the plant frame on the left
    // as it is and the column of switches and panels beside it.
    auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    ASSERT_NE(host, nullptr);
    wxSizer* top = host->GetPage()->GetSizer();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetItemCount(), 2u);
    const auto expectItem = [](wxSizerItem* item, const char* title, int proportion, int flags, int border) {
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(title);
        if (*title)
        {
            auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetStaticBox()->GetLabel(), title);
        }
        EXPECT_EQ(item->GetProportion(), proportion);
        EXPECT_EQ(item->GetFlag(), flags);
        EXPECT_EQ(item->GetBorder(), border);
    };
    expectItem(top->GetItem(std::size_t{0}), "Resin/Adsorber selection", 0, wxALL | wxEXPAND, 5);
    expectItem(top->GetItem(std::size_t{1}), "", 1, wxALL | wxEXPAND, 5);
    wxSizer* columns = top->GetItem(std::size_t{1})->GetSizer();
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->GetItemCount(), 2u);
    expectItem(columns->GetItem(std::size_t{0}), "Plant and filter dimensioning", 0, 0, 0);
    expectItem(columns->GetItem(std::size_t{1}), "", 0, wxALL | wxEXPAND, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design page as a table of rows (first column: a spacer or the design-mode button;
// then label, value and unit): labels, window ids and number formats in the page's order, an
// empty row above each heading; the flow direction offers "Down" and "Up". No input of the
// plant has an upper limit of its own.
TEST_F(BdPages, PlantDesignRowsLabelsIdsAndFormats)
{
    NewProject("BD", "Plant rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Row
    {
        const char* label;
        const char* key; // null: a heading, a choice or an empty row
        int filter, compartment, component;
        bool fixedDecimals;
        int precision;
        int id;
    };
    const Row empty{"", nullptr, 0, 0, 0, false, 0, 0};
    const std::vector<Row> expected = {
        empty,
        {"Flow rate:", "project/qbrutto", -1, -1, -1, false, 6, 6001},
        {"Specific flow rate:", "project/qbrutto.bv", -1, -1, -1, false, 3, 6002},
        {"Cycle time:", "project/lz", -1, -1, -1, true, 2, 6003},
        {"Cycle time:", "project/lz.days", -1, -1, -1, true, 2, 6010},
        {"Throughput per cycle:", "project/wbrutto", -1, -1, -1, true, 2, 6006},
        {"Throughput per cycle:", "project/wbrutto.bv", -1, -1, -1, true, 2, 0},
        {"Flow direction (Operation):", nullptr, 0, 0, 0, false, 0, 0},
        {"Inert resin:", nullptr, 0, 0, 0, false, 0, 0},
        {"Avg. effluent concentration:", "feedcomposition/conc.effluent.meql", -1, -1, -1, false, 5, 0},
        {"Avg. effluent concentration:", "feedcomposition/conc.effluent.mgl", -1, -1, -1, false, 5, 0},
        {"Load per cycle:", "compcomp/il", 1, 1, 1, false, 6, 0},
        {"Load per cycle:", "compcomp/ilg", 1, 1, 1, true, 2, 0},
        {"Contact time:", "filter/contact.time", 1, -1, -1, true, 2, 0},
        empty,
        {"Filter", nullptr, 0, 0, 0, false, 0, 0},
        {"Inner filter diameter:", "filter/d", 1, -1, -1, false, 6, 0},
        {"Compartments per filter:", nullptr, 0, 0, 0, false, 0, 0},
        {"Resin/Adsorber volume:", "filter/vol.resin", 1, -1, -1, false, 5, 0},
        {"Filter area:", "filter/fa", 1, -1, -1, false, 3, 0},
        {"Minimum cylindrical filter height:", "filter/h.cyl", 1, -1, -1, false, 5, 0},
        {"Pressure loss:", "filter/dp", 1, -1, -1, false, 3, 0},
        {"Cross flow velocity:", "filter/v", 1, -1, -1, false, 3, 0},
        empty,
        {"Filter compartment", nullptr, 0, 0, 0, false, 0, 0},
        {"Resin/Adsorber volume per compartment:", "compartment/vol.resin", 1, 1, -1, false, 5, 0},
        {"Freeboard ratio:", "compartment/h.fb.ratio.in", 1, 1, -1, false, 6, 0},
        {"Freeboard ratio (after rounding):", "compartment/h.fb.ratio", 1, 1, -1, false, 3, 0},
        {"Freeboard (after rounding):", "compartment/h.fb", 1, 1, -1, false, 4, 0},
        {"Bed depth (as delivered):", "compcomp/sh.deliver", 1, 1, 1, false, 5, 0},
        {"Resin volume (inert):", "compartment/vol.inert", 1, 1, -1, false, 6, 0},
        {"Bed depth (inert):", "compartment/sh.inert", 1, 1, -1, false, 5, 0}};
    wxWindow* flow = Field("project/qbrutto");
    ASSERT_NE(flow, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(flow->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetEffectiveColsCount(), 4);
    std::vector<std::vector<wxWindow*>> rows;
    int cell = 0;
    for (wxSizerItem* item : grid->GetChildren())
    {
        if (cell++ % 4 == 0)
            rows.emplace_back();
        rows.back().push_back(item->GetWindow());
    }
    ASSERT_EQ(rows.size(), expected.size());
    const auto rounded = [](double value, bool fixedDecimals, int precision) {
        if (value == 0.0)
            return value;
        const int decimals = fixedDecimals ? precision
                                           : precision - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
        const double scale = std::pow(10.0, decimals);
        return std::round(value * scale) / scale;
    };
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        SCOPED_TRACE(testing::Message() << r << " " << expected[r].label);
        const auto& cells = rows[r];
        auto* label = dynamic_cast<wxStaticText*>(cells[1]);
        wxString shown = label ? label->GetLabel() : wxString();
        shown.Replace("\n", " ");
        EXPECT_EQ(shown, expected[r].label);
        if (!expected[r].key)
            continue;
        wxWindow* value = cells[2];
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetName(), expected[r].key);
        if (expected[r].id)
        {
            EXPECT_EQ(value->GetId(), expected[r].id);
        }
        const DetailData* detail =
            ModuleProject()->FindDetail(expected[r].key, expected[r].filter > 0 ? 1 : -1, expected[r].filter,
                                        expected[r].compartment, expected[r].component);
        ASSERT_NE(detail, nullptr);
        EXPECT_NEAR(Number(value), rounded(detail->GetDoubleValue(), expected[r].fixedDecimals, expected[r].precision),
                    1e-9 * std::max(1.0, std::fabs(detail->GetDoubleValue())));
        // An input keeps no upper limit of its own.
        if (dynamic_cast<wxTextCtrl*>(value)->IsEditable())
        {
            EXPECT_GE(MaximumOf(value), 1e9);
        }
    }
    // The design-mode buttons stand before the specific flow rate and the cycle time, against
    // the right of their cells without a border.
    EXPECT_EQ(rows[2][0], Field("CALC_BY_FLOWRATE_BV"));
    EXPECT_EQ(rows[3][0], Field("CALC_BY_LZ"));
    for (int r : {2, 3})
    {
        wxSizerItem* item = grid->GetItem(rows[r][0]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), wxALIGN_RIGHT) << r;
        EXPECT_EQ(item->GetBorder(), 0) << r;
    }
    // The two headings are bold texts of their own (not row labels) placed without flags or
    // border, each followed by two 4 x 4 spacers.
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        if (wxString(expected[r].label) != "Filter" && wxString(expected[r].label) != "Filter compartment")
            continue;
        SCOPED_TRACE(expected[r].label);
        auto* heading = dynamic_cast<wxStaticText*>(rows[r][1]);
        ASSERT_NE(heading, nullptr);
        EXPECT_NE(heading->GetId(), 5105);
        EXPECT_LT(heading->GetId(), 0) << "a window id of its own";
        EXPECT_EQ(heading->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        // A translatable label of the controls, in the bold form of its plain neighbours' font,
        // at the width of its text in bold as the toolkit draws it.
        EXPECT_NE(dynamic_cast<VtStaticText*>(heading), nullptr);
        if (auto* plain = dynamic_cast<wxStaticText*>(rows[2][1]))
        {
            EXPECT_EQ(heading->GetFont(), plain->GetFont().Bold());
        }
        EXPECT_NEAR(heading->GetBestSize().x, heading->GetTextExtent(heading->GetLabel()).x, 3);
        wxSizerItem* item = grid->GetItem(heading);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), 0);
        EXPECT_EQ(item->GetBorder(), 0);
        EXPECT_EQ(item->GetProportion(), 0);
        const auto& children = grid->GetChildren();
        const int at = static_cast<int>(r) * 4 + 1;
        for (int k : {at + 1, at + 2})
        {
            ASSERT_LT(k, static_cast<int>(children.size()));
            const wxSizerItem* spacer = children[static_cast<std::size_t>(k)];
            EXPECT_TRUE(spacer->IsSpacer());
            EXPECT_EQ(spacer->GetSpacer(), wxSize(4, 4));
        }
    }
    auto* direction = dynamic_cast<wxChoice*>(rows[7][2]);
    ASSERT_NE(direction, nullptr);
    ASSERT_EQ(direction->GetCount(), 2u);
    EXPECT_EQ(direction->GetString(0), "Down");
    EXPECT_EQ(direction->GetString(1), "Up");
    // Both choices are 80 pixels wide.
    auto* inert = dynamic_cast<wxChoice*>(rows[8][2]);
    ASSERT_NE(inert, nullptr);
    for (wxChoice* choice : {direction, inert})
        EXPECT_EQ(choice->GetMinSize().x, choice->FromDIP(80));
    // The page's fields give no help on the status bar; the backwash line of its sub-panel does
    // where the window has one.
    for (const char* key : {"project/qbrutto", "filter/d", "compartment/h.fb.ratio.in"})
    {
        auto* validator = dynamic_cast<Validator*>(Field(key)->GetValidator());
        ASSERT_NE(validator, nullptr) << key;
        EXPECT_EQ(validator->GetStatusBar(), nullptr) << key;
    }
    if (wxStatusBar* bar = field_text::StatusBarOf(CurrentPage()))
    {
        auto* validator = dynamic_cast<Validator*>(Field("step/bw.temp")->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), bar);
    }
    // "Down" shows as entry 0, every other stored direction as "Up".
    struct DirectionCase
    {
        const char* stored;
        int shown;
    };
    for (const DirectionCase& c : {DirectionCase{"Down", 0}, DirectionCase{"Up", 1}, DirectionCase{"UP", 1},
                                   DirectionCase{"", 1}, DirectionCase{"Down", 0}})
    {
        SCOPED_TRACE(c.stored);
        ModuleProject()->FindDetail("filter/flow.direction", 1, 1)->SetValue(wxString(c.stored));
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        auto* shown = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "filter/flow.direction"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetSelection(), c.shown);
    }
    for (const auto& [id, detail] : {std::pair<int, const char*>{6004, "step/use.regeneration"}, {6005, "step/use.conditioning"}})
    {
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->GetValue(), ModuleProject()->FindDetail(detail, 1)->GetBoolValue()) << detail;
    }
    EXPECT_TRUE(Screenshot("plant-design-rows"));
    // The page and its backwash panel are windows without a name.
    for (const char* key : {"project/qbrutto", "step/bw.temp"})
    {
        wxWindow* field = Field(key);
        ASSERT_NE(field, nullptr) << key;
        auto* panel = dynamic_cast<DetailPage*>(field->GetParent());
        ASSERT_NE(panel, nullptr) << key;
        EXPECT_EQ(panel->GetName(), wxString()) << "the panel of " << key;
    }
    EXPECT_NE(Field("project/qbrutto")->GetParent(), Field("step/bw.temp")->GetParent());

    // The backwash and regenerant sub-panels: labels with ":", numbers to six significant
    // digits; the backwash line stands in columns 2 to 4 of its grid.
    {
        wxWindow* temperature = Field("step/bw.temp");
        ASSERT_NE(temperature, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(temperature->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 4);
        EXPECT_EQ(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Backwash):"), temperature);
        // Its label stands to the right of its cell, against the field.
        wxWindow* label = pagetest::FindByLabel(CurrentPage(), "Temperature (Backwash):");
        ASSERT_NE(label, nullptr);
        wxSizerItem* cell = grid->GetItem(label);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->GetFlag() & wxALIGN_RIGHT);
        EXPECT_TRUE(label->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_EQ(BackwashUnit(), wxString::FromUTF8("[\xC2\xB0" "C]"));
        EXPECT_NE(pagetest::FieldAfterLabel(CurrentPage(), "Concentration as supplied:"), nullptr);
        Enter("step/konz.d", 31.1234567);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Shown(Field("step/konz.d")), "31.1235");
    }

    // A design mode of neither kind leaves the three fields as they were.
    ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_SOMETHING"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    for (const char* key : {"project/qbrutto.bv", "project/lz", "project/lz.days"})
        EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field(key))->IsEditable()) << key;
    // The backwash line's unit follows the unit system.
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(BackwashUnit(), wxString::FromUTF8("[\xC2\xB0" "F]"));
    // Typed in degF, the backwash temperature is held to 0 to 100 degC and stored in degC.
    Enter("step/bw.temp", 212.0);
    EXPECT_NEAR(Value("step/bw.temp", 1), 100.0, 1e-6);
    Enter("step/bw.temp", 68.0);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "220");
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "20");
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(BdPages, WrongInputLanguageAndReopenKeepTheDesign)
{
    NewProject("BD", "Cation filter");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const auto before = Results();
    const double flow = Value("project/qbrutto");
    EXPECT_NEAR(flow, kCation.flow, 1e-3);

    // Text and a negative flow are refused: nothing wrong is stored.
    pagetest::TypeAndEnter(Field("project/qbrutto"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    // Leaving the page with text typed but not entered is never blocked and stores nothing; the
    // text is refused with its message, as Enter would refuse it.
    Field("project/qbrutto")->SetFocus();
    pagetest::Type(Field("project/qbrutto"), "abc");
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Flow rate")) << pagetest::Record().messages[0];
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "-5");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Flow rate [m3/h]: -5 is outside the range"))
        << pagetest::Record().messages[0];
    pagetest::Record().Clear();
    Enter("project/qbrutto", flow);
    EXPECT_NEAR(Value("project/wbrutto"), before.at("project/wbrutto"), 1e-6);

    // Enter in the specific flow rate marks it as the input given last and clears its partners;
    // Enter again on the value as shown calculates nothing.
    Enter("project/qbrutto.bv", 19.0);
    EXPECT_TRUE(ModuleProject()->FindDetail("project/qbrutto.bv")->HasChanged());
    EXPECT_FALSE(ModuleProject()->FindDetail("project/qbrutto")->HasChanged());
    const double throughput = Value("project/wbrutto");
    ModuleProject()->FindDetail("project/wbrutto")->SetValue(-1.0);
    pagetest::PressEnter(Field("project/qbrutto.bv"));
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), -1.0);
    ModuleProject()->FindDetail("project/wbrutto")->SetValue(throughput);
    Enter("project/qbrutto.bv", kCation.sv);

    // The cycle time given: the resin volume follows the load.
    // The cycle time given: its fields become editable, the specific flow rate is a result.
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("project/qbrutto.bv"))->IsEditable());
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("project/lz"))->IsEditable());
    pagetest::SetChecked(Field("CALC_BY_LZ"), true);
    EXPECT_EQ(ModuleProject()->FindDetail("project/plant.design.inputmode")->GetStringValue(), "CALC_BY_LZ");
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("project/qbrutto.bv"))->IsEditable());
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("project/lz"))->IsEditable());
    Enter("project/lz", 24.0);
    // The flow for 24 h at 1.95 meq/l over 1.2 eq/l, rounded up to 25 l.
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), std::ceil(flow * 24.0 * 1.95 / 1.2 / 25.0) * 25.0, 1e-6);
    EXPECT_NEAR(Number(Field("filter/vol.resin")), Value("compcomp/vol", 1, 1, 1, 1), 0.5);
    const auto designed = Results();
    // The loads per cycle with their units: equivalents and, for a capacity in eq/l, grams.
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1)->GetUnit(), "eq");
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/ilg", 1, 1, 1, 1)->GetUnit(), "g");
    std::vector<wxString> labels;
    CollectLabels(CurrentPage(), labels);
    for (const char* unit : {"[eq]", "[g]"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), wxString(unit)), labels.end()) << unit;

    SwitchLanguage("de_DE");
    // The German entries are longer than the page's narrow choices: the chosen one is read whole.
    for (const char* key : {"filter/flow.direction", "filter/use.inert"})
    {
        auto* choice = dynamic_cast<wxChoice*>(Field(key));
        ASSERT_NE(choice, nullptr) << key;
        EXPECT_GE(choice->GetSize().x + 2, choice->GetBestSize().x)
            << key << " \"" << choice->GetStringSelection() << "\" is cut";
    }
    EXPECT_EQ(dynamic_cast<wxChoice*>(Field("filter/flow.direction"))->GetStringSelection(), "Abstrom");
    EXPECT_TRUE(Screenshot("plant-design-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("us");
    SwitchUnits("iso");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);

    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    pagetest::Idle();
    const bool saved = Save();
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_TRUE(saved);
    ASSERT_NE(Reopen(), nullptr);
    const auto after = Results();
    for (const auto& [key, value] : designed)
        EXPECT_NEAR(after.at(key), value, 1e-9 * std::max(1.0, std::fabs(value))) << key;
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NEAR(Number(Field("project/lz")), 24.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Printed from the window as a user does, into a file.
    const fs::path target = PrintReport("report");
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    for (const char* expected : {"Ion exchange basic design", "Filter design", "Feed composition", "Regeneration", "HCl",
                                 "Regeneration sequence", "Regenerant injection, 1st dilution"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The sequence's columns carry their units on a line of their own under the headings.
    const size_t velocity = text.find("Velocity", text.find("Regeneration sequence"));
    ASSERT_NE(velocity, std::string::npos);
    const size_t unitsStart = text.find('\n', velocity) + 1;
    const std::string units = text.substr(unitsStart, text.find('\n', unitsStart) - unitsStart);
    std::istringstream words(units);
    std::vector<std::string> shown{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    EXPECT_EQ(shown, (std::vector<std::string>{"m/h", "m3/h", "min", "m3"})) << units;
    // The injection runs at the catalogue's 2 m/h: its flow and time follow from the volume the
    // regeneration gives (flow x time = volume), none of them printed as 0.
    const size_t injection = text.find("Regenerant injection, 1st dilution", velocity);
    ASSERT_NE(injection, std::string::npos);
    std::istringstream row(text.substr(injection + 35, text.find('\n', injection) - injection - 35));
    double v = 0, q = 0, minutes = 0, volume = 0;
    row >> v >> q >> minutes >> volume;
    EXPECT_DOUBLE_EQ(v, 2.0);
    EXPECT_GT(q, 0.0);
    EXPECT_GT(volume, 0.0);
    EXPECT_NEAR(q * minutes / 60.0, volume, 0.01 * volume + 0.01);
    EXPECT_NEAR(q, 2.0 * Value("filter/fa", 1, 1), 0.01) << "flow = filter area x velocity";
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
}

// Dilutions added and closed on their tabs, conditioning switched on, the sequence extended in
// its editor, the media it uses, and the what-if analysis of the plant design page.
TEST_F(BdPages, DilutionsConditioningSequenceAndWhatIf)
{
    NewProject("BD", "Sequence");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* dilutions = dynamic_cast<wxAuiNotebook*>(Field("dilutions"));
    ASSERT_NE(dilutions, nullptr);
    ASSERT_EQ(dilutions->GetPageCount(), 2u); // "1. Dilution" and "+"
    EXPECT_EQ(dilutions->GetPageText(1), "+");

    // "+" adds the second and the third dilution, then only selects the third.
    for (long expected : {2L, 3L, 3L})
    {
        dilutions->SetSelection(dilutions->GetPageCount() - 1);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), expected);
        EXPECT_EQ(dilutions->GetPageCount(), static_cast<std::size_t>(expected + 1));
        EXPECT_EQ(dilutions->GetSelection(), static_cast<int>(expected - 1));
    }
    // The third dilution's applied concentration is its own detail.
    {
        wxWindow* applied3 = pagetest::FindByName(dilutions->GetPage(2), "step/konz.a3");
        ASSERT_NE(applied3, nullptr);
        EXPECT_TRUE(applied3->IsEnabled());
        EXPECT_EQ(pagetest::FindByName(dilutions->GetPage(2), "step/konz.a2"), nullptr);
    }
    const auto close = [&](int index) {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, dilutions->GetId());
        event.SetSelection(index);
        event.SetEventObject(dilutions);
        dilutions->GetEventHandler()->ProcessEvent(event);
        if (event.IsAllowed())
            dilutions->DeletePage(static_cast<std::size_t>(index));
        pagetest::Idle();
        return event.IsAllowed();
    };
    EXPECT_FALSE(close(0)); // the first dilution stays
    EXPECT_FALSE(close(1)); // only the last one closes
    EXPECT_FALSE(close(3)); // "+"
    EXPECT_TRUE(close(2));
    EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), 2L);
    ASSERT_EQ(dilutions->GetPageCount(), 3u);
    dilutions->SetSelection(1);
    pagetest::Idle();
    // A later dilution edits only its own applied concentration.
    wxWindow* applied2 = Field("step/konz.a2");
    ASSERT_NE(applied2, nullptr);
    EXPECT_TRUE(applied2->IsEnabled());
    Enter("step/konz.a2", 8.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 8.0);
    // Its chemical, supplied concentration, consumption and temperature are the first
    // dilution's, shown but not editable.
    for (const char* key : {"step/rm", "step/konz.d", "step/rmb", "step/rmb.unit", "step/reg.temp"})
    {
        wxWindow* shown = bdpage::FieldOf(dilutions->GetPage(1), key);
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_FALSE(shown->IsEnabled()) << key;
    }
    EXPECT_EQ(pagetest::FindByName(dilutions->GetPage(1), "step/konz.a"), nullptr);
    ASSERT_NE(pagetest::FindByName(dilutions->GetPage(0), "step/konz.a"), nullptr);
    EXPECT_TRUE(pagetest::FindByName(dilutions->GetPage(0), "step/rmb")->IsEnabled());

    // Conditioning with caustic soda after the acid.
    pagetest::SetChecked(Field("step/use.conditioning"), true);
    pagetest::Idle();
    ASSERT_TRUE(pagetest::Choose(Field("step/cond.chemical"), "NaOH"));
    Enter("step/cond.consumption", 40.0);
    Enter("step/cond.konz.d", 50.0);
    Enter("step/cond.konz.a", 4.0);
    // Out-of-range concentrations and temperatures are refused: the stored ones stay.
    pagetest::TypeAndEnter(Field("step/cond.konz.a"), "150");
    EXPECT_DOUBLE_EQ(Value("step/cond.konz.a", 1), 4.0);
    const double backwashTemperature = Value("step/bw.temp", 1);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "-5");
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", 1), backwashTemperature);
    pagetest::Idle();
    pagetest::Record().Clear();
    Enter("step/bw.temp", 15.0);
    // An edit in the backwash panel keeps the plant design page's status: the later pages stay open.
    EXPECT_GE(ModuleProject()->GetStatus(), 2L);
    EXPECT_NEAR(Value("step/cond.rb", 1), 40.0 * Value("filter/vol.resin", 1, 1) / 1000.0, 1e-6);
    EXPECT_GT(Value("step/reg.rb2", 1), 0.0);
    EXPECT_TRUE(Screenshot("plant-design-dilutions"));

    // The sequence holds a step per dilution and the conditioning; the editor adds a step.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
    ASSERT_EQ(notebooks.size(), 1u);
    wxNotebook* notebook = notebooks[0];
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    // The notebook translates its own tab titles with the page.
    EXPECT_NE(dynamic_cast<VtNotebook*>(notebook), nullptr);
    auto editors = pagetest::FindAll<VTRegSeqSubPanel>(CurrentPage());
    ASSERT_EQ(editors.size(), 1u);
    auto* project = dynamic_cast<iex::IEXProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    std::vector<std::string> types;
    for (const RegSeqStep& s : project->GetProjectData()->GetRegSeqSteps())
        types.push_back(s.type);
    EXPECT_EQ(types, (std::vector<std::string>{"REGSEQ_REGEN", "REGSEQ_REGEN_SECOND", "REGSEQ_COND"}));
    const std::size_t before = types.size();
    notebook->SetSelection(1);
    pagetest::Click(pagetest::FindById(editors[0], VTRegSeqSubPanel::ID_ADD));
    pagetest::Idle();
    EXPECT_EQ(project->GetProjectData()->GetRegSeqSteps().size(), before + 1);
    EXPECT_TRUE(Screenshot("regeneration-sequence-editor"));

    // The media list shows the volumes the calculation summed.
    std::map<std::string, double> sums;
    for (const MediumSumsData& m : project->GetRegSeqSums(1, 1, 1, 1))
        sums[m.medium.utf8_string()] = m.sum;
    EXPECT_NEAR(sums["HCl"], (Value("step/vol.reg.a", 1) + Value("step/vol.reg.a2", 1)) / 1000.0, 1e-9);
    EXPECT_NEAR(sums["NaOH"], Value("step/vol.cond.a", 1) / 1000.0, 1e-9);
    auto grids = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetMediumVolumes(), sums);
    notebook->SetSelection(2);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-mediums"));
    notebook->SetSelection(0);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-parameters"));
    EXPECT_NE(pagetest::FindByName(CurrentPage(), "step/vol.reg.a2"), nullptr);
    // The regeneration parameters to six significant digits; each row label, unit, value.
    for (const char* key : {"step/reg.rb", "step/vol.reg.d", "step/vol.reg.a", "step/vol.reg.a2"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = bdpage::FieldOf(CurrentPage(), key);
        ASSERT_NE(field, nullptr);
        const double value = Value(key, 1);
        ASSERT_GT(value, 1.0);
        const double scale = std::pow(10.0, 5 - std::floor(std::log10(value)));
        EXPECT_NEAR(Number(field), std::round(value * scale) / scale, 1e-9 * value);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(field->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 4);
        int index = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (item->GetWindow() == field)
                break;
            ++index;
        }
        EXPECT_EQ(index % 4, 2); // after the label and the unit
    }

    // Material parameters edited by hand: every compartment takes them and the resin counts as
    // edited (the calculation keeps the typed coefficient); picking a resin again undoes that.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const double volume = Value("filter/vol.resin", 1, 1);
    // Discarding the editor changes nothing.
    const auto editResin = [&](bool apply) {
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto grids = pagetest::FindAll<DetailEditorGrid>(&dialog);
            if (grids.size() != 1u)
                return wxID_CANCEL;
            EXPECT_TRUE(grids[0]->GetRowLabelValue(0).StartsWith("Pressure drop coefficient"));
            EXPECT_TRUE(grids[0]->GetRowLabelValue(1).StartsWith("Resin name"));
            pagetest::EditCell(grids[0], 0, 0, "1.7");
            pagetest::EditCell(grids[0], 1, 0, "Own chelate");
            Screenshot(&dialog, "resin-editor");
            pagetest::Click(pagetest::FindById(&dialog, apply ? DetailEditor::ID_APPLY : DetailEditor::ID_DISCARD));
            return wxID_CANCEL;
        });
        pagetest::Click(pagetest::FindByName(CurrentPage(), "edit material parameters"));
        pagetest::OnModalDialogs({});
        pagetest::Idle();
    };
    const double coefficient = Value("compcomp/dp.coef", 1, 1, 1, 1);
    editResin(false);
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), coefficient);
    EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    editResin(true);
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 1.7);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), "Own chelate");
    EXPECT_TRUE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("filter/vol.resin", 1, 1), volume);
    // The box shows the edited name although the list has no such resin, also after reopening.
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 1.7);
    ASSERT_TRUE(pagetest::Choose(Field("compcomp/resin.name"), "SAC macro 1"));
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 0.9);

    // What if: the plant design page offers the table of its input/result pairs.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_TRUE(CurrentPage()->HasWhatIf());
    int rows = -1;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        if (auto* grid = pagetest::FindAll<wxGrid>(&dialog).empty() ? nullptr : pagetest::FindAll<wxGrid>(&dialog).front())
            rows = grid->GetNumberRows();
        Screenshot(&dialog, "what-if");
        return wxID_CANCEL;
    });
    pagetest::Command(Window(), 6152);
    pagetest::OnModalDialogs({});
    EXPECT_EQ(rows, 5);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    ASSERT_TRUE(Close(wxNO));
}

// A what-if analysis that fails is logged in the language chosen when it fails: the language can
// change while the plant design page stays open, and the line must not keep the one the page was
// made in.
TEST_F(BdPages, AFailedWhatIfIsLoggedInTheLanguageOfTheMomentItFails)
{
    // A row of the page's what-if table that cannot be read, for this test alone.
    struct RestoreWhatIfRow
    {
        ~RestoreWhatIfRow()
        {
            try
            {
                moduletest::ChangeMasterCatalogue(
                    "UPDATE whatifdetails SET liquidid = -1 WHERE mtype = 'BD' AND id = 1;");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } restoreWhatIfRow;
    // Whatever happens, the tests after this one start in English.
    struct BackToEnglish
    {
        BdPages& test;
        ~BackToEnglish() { test.SwitchLanguage("en_GB"); }
    } backToEnglish{*this};
    moduletest::ChangeMasterCatalogue("UPDATE whatifdetails SET liquidid = 'unreadable' WHERE mtype = 'BD' AND id = 1;");

    const struct
    {
        const char* madeIn;
        const char* failingIn;
        const char* logged;
    } cases[] = {
        {"en_GB", "de_DE", "log: Ein Ausnahmefehler ist aufgetreten: "},
        {"de_DE", "en_GB", "log: An exception occured: "},
    };
    NewProject("BD", "Failing what-if");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("made in ") + c.madeIn + ", failing in " + c.failingIn);
        SwitchLanguage(c.madeIn);
        // The page is made anew in that language (the tree names its pages in it).
        ASSERT_NE(ChoosePage(wxGetTranslation("Feed analysis")), nullptr);
        ASSERT_NE(ChoosePage(wxGetTranslation("Plant design")), nullptr);
        VtPanel* page = CurrentPage();
        SwitchLanguage(c.failingIn);
        ASSERT_EQ(CurrentPage(), page) << "the language change made the page anew";

        pagetest::Record().Clear();
        pagetest::OnModalDialogs({});
        pagetest::Command(Window(), 6152);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith(c.logged)) << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        EXPECT_EQ(CurrentPage(), page);
    }
}

// The plant page opens with one tab per stored dilution, at most three, and the project then holds
// as many dilutions as the tabs show (a design of five dilutions behind three tabs would differ
// from what the page lets the user see and edit).
TEST_F(BdPages, StoredDilutionCountOpensAsTheTabsItShows)
{
    NewProject("BD", "Stored dilutions");
    Design(kCation, false);
    const struct
    {
        long stored;
        std::size_t tabs; // with the "+" tab
        long held;
    } cases[] = {{0, 0, 0}, {2, 3, 2}, {5, 4, 3}};
    for (const auto& c : cases)
    {
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(c.stored);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        auto* dilutions = dynamic_cast<wxAuiNotebook*>(Field("dilutions"));
        ASSERT_NE(dilutions, nullptr);
        EXPECT_EQ(dilutions->GetPageCount(), c.tabs) << c.stored;
        if (c.tabs > 0)
        {
            EXPECT_EQ(dilutions->GetPageText(c.tabs - 1), "+") << c.stored;
        }
        EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), c.held) << c.stored;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A compartment added to the filter holds the resin the page shows: the one picked from the list,
// or the resin whose name and pressure-drop coefficient the user edited (kept as edited).
TEST_F(BdPages, AnAddedCompartmentHoldsTheResinShown)
{
    NewProject("BD", "Added compartments");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const auto resin = [&](int c) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, c, 1)->GetStringValue(); };
    const auto edited = [&](int c) { return ModuleProject()->FindDetail("compcomp/edited", 1, 1, c, 1)->GetBoolValue(); };
    ASSERT_TRUE(pagetest::Choose(Field("compcomp/resin.name"), "SAC macro 1"));
    pagetest::Idle();
    ASSERT_EQ(resin(1), "SAC macro 1");
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "2");
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2);
    EXPECT_EQ(resin(2), "SAC macro 1");
    EXPECT_FALSE(edited(2));
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 2, 1), Value("compcomp/dp.coef", 1, 1, 1, 1));

    // Edited material data reach every compartment and stay through the next entries.
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "1");
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto grids = pagetest::FindAll<DetailEditorGrid>(&dialog);
        if (grids.size() != 1u)
            return wxID_CANCEL;
        pagetest::EditCell(grids[0], 0, 0, "1.7");
        pagetest::EditCell(grids[0], 1, 0, "Own chelate");
        pagetest::Click(pagetest::FindById(&dialog, DetailEditor::ID_APPLY));
        return wxID_CANCEL;
    });
    pagetest::Click(pagetest::FindByName(CurrentPage(), "edit material parameters"));
    pagetest::OnModalDialogs({});
    pagetest::Idle();
    ASSERT_TRUE(edited(1));
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "3");
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 3);
    for (int c = 1; c <= 3; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(resin(c), "Own chelate");
        EXPECT_TRUE(edited(c));
        EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, c, 1), 1.7);
    }
    Enter("project/qbrutto", 60.0);
    EXPECT_TRUE(edited(1));
    EXPECT_EQ(resin(3), "Own chelate");
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant page never holds the user back: whatever its fields show, also a stored value
// outside an input's limits, the next page opens.
// The module's pages and the panels they are made of are windows without a name (the plant
// page proper and its backwash panel: PlantDesignRowsLabelsIdsAndFormats).
TEST_F(BdPages, PagesAndTheirPanelsAreWindowsWithoutAName)
{
    NewProject("BD", "Window names");
    const auto parentOf = [this](const char* name) -> wxWindow* {
        wxWindow* field = Field(name);
        return field ? field->GetParent() : nullptr;
    };
    struct Named
    {
        const char* page;
        const char* window;
        std::function<wxWindow*()> find;
    };
    const auto host = [this]() -> wxWindow* { return CurrentPage(); };
    const std::vector<Named> windows = {
        {"Feed analysis", "the window the project window shows", host},
        {"Plant design", "the window the project window shows", host},
        {"Regeneration sequence", "the window the project window shows", host},
        {"Plant overview", "the window the project window shows", host},
        {"Feed analysis", "the page", [&] { return parentOf("INPUT_FULL"); }},
        {"Plant design", "the first dilution's regeneration panel", [&] { return parentOf("step/rm"); }},
        {"Plant design", "the conditioning panel", [&] { return parentOf("step/cond.chemical"); }},
        {"Regeneration sequence", "the regeneration parameters", [&] { return parentOf("step/rm"); }},
        {"Regeneration sequence", "the page",
         [&] {
             // The page holds the notebook whose first tab holds the regeneration parameters.
             wxWindow* parameters = parentOf("step/rm");
             wxWindow* notebook = parameters ? parameters->GetParent() : nullptr;
             return dynamic_cast<wxNotebook*>(notebook) ? notebook->GetParent() : nullptr;
         }},
    };
    for (const Named& n : windows)
    {
        SCOPED_TRACE(std::string(n.page) + ": " + n.window);
        ASSERT_NE(ChoosePage(n.page), nullptr);
        wxWindow* window = n.find();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetName(), wxString());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design and regeneration sequence pages are made as framed windows of their own inside
// hosts that may be resized, with tab traversal; the feed analysis and plant overview pages and
// their hosts take no style of their own (the scroll bars and the border the toolkit adds to a
// scrolled page do not count), and the overview's host is fitted to it.
TEST_F(BdPages, EachPageAndItsHostCarryTheirWindowStyles)
{
    NewProject("BD", "Window styles");
    constexpr long frame = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
    constexpr long framed = frame | wxTAB_TRAVERSAL;
    struct Styles
    {
        const char* page;
        long host;
        long proper;
    };
    const Styles cases[] = {
        {"Feed analysis", 0, 0},
        {"Plant design", wxRESIZE_BORDER | wxTAB_TRAVERSAL, framed},
        {"Regeneration sequence", wxRESIZE_BORDER | wxTAB_TRAVERSAL, framed},
        {"Plant overview", 0, 0},
    };
    const long ignored = wxHSCROLL | wxVSCROLL | wxBORDER_MASK;
    for (const Styles& c : cases)
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage(c.page), nullptr);
        auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->GetPage(), nullptr);
        EXPECT_EQ(host->GetWindowStyleFlag() & ~ignored, c.host);
        EXPECT_EQ(host->GetPage()->GetWindowStyleFlag() & ~ignored, c.proper);
    }
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    pagetest::ExpectViewInWrapper(CurrentPage());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page factory makes a page only for a name it lists, spelt as listed, and only for a basic
// design project; the feed analysis and plant overview come in a wrapper that hands the project
// window's requests to the page inside, which has no what-if analysis (the plant design page
// has). The overview raises a lower project status to its own, 6, and keeps a higher one.
TEST_F(BdPages, FactoryMakesPagesOnlyForItsNamesAndABasicDesignProject)
{
    NewProject("BD", "Page factory");
    Design(kCation, false);
    ProjectPtr other = ProjectFactory::AllocateProject("VE", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_NE(other, nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("BD");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->getModulePanelNames(), kPages);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    struct Case
    {
        wxString page;
        Project* project;
        bool made;
        bool whatIf;
    };
    std::vector<Case> cases = {{"plant overview", ModuleProject(), false, false},
                               {"Plant Design", ModuleProject(), false, false},
                               {"Plant overview ", ModuleProject(), false, false},
                               {"Plant overview", nullptr, false, false},
                               {"Feed analysis", ModuleProject(), true, false},
                               {"Plant design", ModuleProject(), true, true},
                               {"Plant overview", ModuleProject(), true, false}};
    for (const wxString& name : factory->getModulePanelNames())
        cases.push_back({name, other.get(), false, false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page + (c.project == ModuleProject() ? " (basic design)" : " (other)"));
        VtPanel* page = factory->createProjectPanel(c.page, c.project, paths, Window(), help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.made);
        if (!page)
            continue;
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(page);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(page->HasWhatIf(), c.whatIf);
        if (c.page == "Feed analysis")
        {
            // The wrapper's transfer shows the details in the page inside.
            DetailData* remarks = ModuleProject()->FindDetail("feedcomposition/remarks");
            ASSERT_NE(remarks, nullptr);
            remarks->SetValue(wxString("Shown through the wrapper"));
            page->TransferDetailsToWindow();
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(page, "feedcomposition/remarks")),
                      "Shown through the wrapper");
            remarks->SetValue(wxString());
        }
        page->Destroy();
        pagetest::Idle();
    }

    const struct
    {
        long status, expected;
    } statuses[] = {{2, 6}, {6, 6}, {7, 7}};
    for (const auto& s : statuses)
    {
        SCOPED_TRACE(s.status);
        ModuleProject()->ResetStatus(s.status);
        VtPanel* overview = factory->createProjectPanel("Plant overview", ModuleProject(), paths, Window(), help);
        ASSERT_NE(overview, nullptr);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), s.expected);
        EXPECT_GE(ModuleProject()->GetHighStatus(), s.expected);
        // The wrapper hands the project window's requests to the page inside.
        overview->UpdateUnits(true);
        overview->Localize();
        overview->TransferDetailsToWindow();
        overview->SetStatusBar(nullptr);
        overview->Destroy();
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The backwash, conditioning and regeneration panels of the plant page have no messages of their
// own: an edit in one of them leaves the message list to the page, which posts the design's.
// (Any message list that reaches the page itself comes from one of them: the page posts its own
// to the window that holds it.)
TEST_F(BdPages, ThePlantPagesPanelsPostNoMessagesOfTheirOwn)
{
    NewProject("BD", "Panel messages");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetPage(), nullptr);
    pagetest::Idle();
    int fromPanels = 0;
    host->GetPage()->Bind(vtVISUALIZE_MESSAGE, [&](VisualizeMessageEvent& event) {
        ++fromPanels;
        event.Skip();
    });
    const std::pair<const char*, double> edits[] = {{"step/bw.temp", 25.0}, {"step/konz.a", 12.0}};
    for (const auto& [detail, value] : edits)
    {
        SCOPED_TRACE(detail);
        fromPanels = 0;
        Enter(detail, value);
        pagetest::Idle();
        EXPECT_NEAR(Value(detail, 1), value, 1e-9);
        EXPECT_EQ(fromPanels, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(BdPages, LeavingThePlantPageIsNeverRefused)
{
    NewProject("BD", "Leaving");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ModuleProject()->FindDetail("filter/d", 1, 1)->SetValue(-100.0);
    ModuleProject()->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->SetValue(-5.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
    // A typed entry the field refuses (outside its limits, or no number) is said so, and the
    // page is left all the same: the detail keeps its value.
    for (const char* typed : {"-5", "abc"})
    {
        SCOPED_TRACE(typed);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        const double before = Value("filter/d", 1, 1);
        wxWindow* diameter = Field("filter/d");
        ASSERT_NE(diameter, nullptr);
        pagetest::Record().Clear();
        pagetest::Type(diameter, typed);
        pagetest::Idle();
        EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
        EXPECT_EQ(Value("filter/d", 1, 1), before);
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant's inputs are held to 0 and above only: a large figure is the engineer's to give, and
// the page takes it as typed instead of refusing it against a ceiling of its own.
TEST_F(BdPages, PlantInputsHaveNoCeiling)
{
    NewProject("BD", "No ceiling");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const struct
    {
        const char* detail;
        int step, filter, compartment;
    } cases[] = {{"project/qbrutto", -1, -1, -1},
                 {"project/qbrutto.bv", -1, -1, -1},
                 {"filter/d", 1, 1, -1},
                 {"compartment/h.fb.ratio.in", 1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        const double before = Value(c.detail, c.step, c.filter, c.compartment);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field(c.detail), "1000000000000000");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty())
            << (pagetest::Record().messages.empty() ? wxString() : pagetest::Record().messages[0]);
        EXPECT_DOUBLE_EQ(Value(c.detail, c.step, c.filter, c.compartment), 1e15);
        Enter(c.detail, before);
    }
}

// A project without the remark detail (an older or imported file) still opens its feed page,
// with the remark field shown; typing in it and leaving it stores nothing and fails nothing.
TEST_F(BdPages, AProjectWithoutTheRemarkDetailOpensItsFeedPage)
{
    NewProject("BD", "Feed without remark");
    ASSERT_TRUE(ModuleProject()->GetProjectData()->GetDetails().RemoveDetail("feedcomposition/remarks"));
    ASSERT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks"), nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("BD");
    ASSERT_NE(factory, nullptr);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    pagetest::Record().Clear();
    VtPanel* page = nullptr;
    EXPECT_NO_THROW(page = factory->createProjectPanel("Feed analysis", ModuleProject(), paths, Window(), help));
    ASSERT_NE(page, nullptr);
    pagetest::Idle();
    wxWindow* remarks = pagetest::FindByName(page, "feedcomposition/remarks");
    ASSERT_NE(remarks, nullptr);
    EXPECT_TRUE(remarks->IsShown());
    page->TransferDetailsToWindow();
    page->TransferDataFromWindow();
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks"), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    page->Destroy();
    pagetest::Idle();
}

// The feed described by its compounds or by its organic load, a remark kept with it, and the
// question before leaving a feed without any load.
TEST_F(BdPages, FeedInputModeRemarksAndTheEmptyFeedQuestion)
{
    NewProject("BD", "Feed");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    const auto mode = [&] { return ModuleProject()->FindDetail("project/feed.input.mode")->GetStringValue(); };
    wxWindow* organics = Field("INPUT_ORGANICS");
    ASSERT_NE(organics, nullptr);
    pagetest::SetChecked(organics, true);
    EXPECT_EQ(mode(), "INPUT_ORGANICS");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front()->IsShown());
    EXPECT_FALSE(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front()->IsShown());
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    EXPECT_EQ(mode(), "INPUT_FULL");
    EXPECT_TRUE(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front()->IsShown());
    EXPECT_FALSE(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front()->IsShown());

    // A new installation's compound list offers compounds to double-click, and the feed table
    // below it keeps room for its rows: the page scrolls to it rather than cutting it off.
    FeedCompositionPanel* composition = pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front();
    EXPECT_GT(composition->GetCompoundList()->GetItemCount(), 5);
    EXPECT_GE(composition->GetFeedGrid()->GetSize().y, 120);
    wxScrolled<wxPanel>* scrolled = nullptr;
    for (wxWindow* w = composition->GetParent(); w && !scrolled; w = w->GetParent())
        scrolled = dynamic_cast<wxScrolled<wxPanel>*>(w);
    ASSERT_NE(scrolled, nullptr);
    EXPECT_GT(scrolled->GetVirtualSize().y, scrolled->GetClientSize().y);
    scrolled->Scroll(0, composition->GetFeedGrid()->GetScreenPosition().y - scrolled->GetScreenPosition().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("feed-analysis-feed-table"));
    scrolled->Scroll(0, 0);

    wxWindow* remarks = Field("feedcomposition/remarks");
    ASSERT_NE(remarks, nullptr);
    EXPECT_GE(remarks->GetSize().y, 300);
    pagetest::Type(remarks, "Well 3, sampled in May");
    pagetest::Leave(remarks);
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks")->GetStringValue(), "Well 3, sampled in May");

    // No ions yet: leaving asks; no stays, yes goes on.
    struct Case
    {
        const char* mode;
        const char* question;
    };
    for (const Case& c : {Case{"INPUT_FULL", "ion concentration is zero"}, Case{"INPUT_ORGANICS", "TOC concentration is zero"}})
    {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(c.mode), true);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Plant design");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.question)) << pagetest::Record().messages[0];
        EXPECT_EQ(CurrentLabel(), "Feed analysis");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        EXPECT_NE(ChoosePage("Plant design"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Plant design");
    }
    // With a load nothing is asked.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 2.0);
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_TRUE(pagetest::Record().messages.empty());

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_EQ(pagetest::Shown(Field("feedcomposition/remarks")), "Well 3, sampled in May");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Field("INPUT_FULL"))->GetValue());
    EXPECT_TRUE(Screenshot("feed-analysis-remarks"));
    // The window's message list shows the hints: none of the three input pages carries a message
    // line of its own.
    for (const wxString& page : {wxString("Feed analysis"), wxString("Plant design"), wxString("Regeneration sequence")})
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        auto pages = pagetest::FindAll<DetailPage>(CurrentPage());
        if (auto* itself = dynamic_cast<DetailPage*>(CurrentPage()))
            pages.push_back(itself);
        ASSERT_FALSE(pages.empty()) << page;
        for (const DetailPage* shown : pages)
            EXPECT_FALSE(shown->HasMessageArea()) << page;
    }

    // A stored feed of either kind is only looked at: the project stays unchanged.
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL"})
    {
        SCOPED_TRACE(mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(mode), true);
        if (wxString(mode) == "INPUT_ORGANICS")
            Enter("organics value", 4.0);
        for (const wxString& page : kPages)
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        for (const wxString& page : kPages)
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored project opens its feed page with the panel of its input mode, laid out across the
// page's room for the inputs (the other panel hidden); the panel's own controls are laid out too.
TEST_F(BdPages, TheFeedPageOpensWithThePanelOfTheStoredModeLaidOut)
{
    NewProject("BD", "Stored mode");
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL", "INPUT_ORGANICS"})
    {
        SCOPED_TRACE(mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(mode), true);
        pagetest::Idle();
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::Idle();
        const bool organics = wxString(mode) == "INPUT_ORGANICS";
        ASSERT_EQ(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).size(), 1u);
        ASSERT_EQ(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).size(), 1u);
        FeedCompositionPanel* composition = pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front();
        OrganicsInputPanel* organicsPanel = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
        EXPECT_EQ(composition->IsShown(), !organics);
        EXPECT_EQ(organicsPanel->IsShown(), organics);
        wxWindow* shown = organics ? static_cast<wxWindow*>(organicsPanel) : composition;
        const wxSize room = shown->GetParent()->GetClientSize();
        EXPECT_EQ(shown->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(shown->GetSize(), room);
        EXPECT_GE(shown->GetSize().x, shown->GetBestSize().x);
        // The composition keeps room for its compound list and the feed table below it (860
        // pixels): the page scrolls to the table rather than squeezing it.
        if (!organics)
        {
            EXPECT_GE(composition->GetSize().y, composition->FromDIP(860));
        }
        // Its own controls stand where laying it out at its size puts them.
        std::vector<std::pair<wxWindow*, wxRect>> placed;
        for (wxWindow* child : shown->GetChildren())
            if (child->IsShown())
                placed.emplace_back(child, child->GetRect());
        ASSERT_FALSE(placed.empty());
        shown->Layout();
        for (const auto& [child, rect] : placed)
            EXPECT_EQ(child->GetRect(), rect) << child->GetName();
        EXPECT_FALSE(Panel()->IsProjectChanged());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A change of the input mode shows the other panel and marks the project changed, but designs
// nothing: a result stays as it stood until a page that shows results calculates again.
TEST_F(BdPages, AChangeOfTheInputModeCalculatesNothing)
{
    NewProject("BD", "Mode change");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    DetailData* area = ModuleProject()->FindDetail("filter/fa", 1, 1);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->GetDoubleValue(), 0.0);
    constexpr double kUntouched = 12345.0;
    area->SetValue(kUntouched);
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL"})
    {
        SCOPED_TRACE(mode);
        pagetest::SetChecked(Field(mode), true);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("project/feed.input.mode")->GetStringValue(), mode);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(bdfeed::Shown<OrganicsInputPanel>(CurrentPage()) != nullptr, wxString(mode) == "INPUT_ORGANICS");
        EXPECT_EQ(bdfeed::Shown<FeedCompositionPanel>(CurrentPage()) != nullptr, wxString(mode) == "INPUT_FULL");
        EXPECT_DOUBLE_EQ(area->GetDoubleValue(), kUntouched);
    }
    // Nor does an entry in the feed itself: the pages that show the design calculate it.
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    pagetest::Idle();
    Enter("organics value", 7.0);
    EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("feedcomposition/organics.value")->GetDoubleValue(), 7.0);
    EXPECT_DOUBLE_EQ(area->GetDoubleValue(), kUntouched);
    // The plant page designs again when it opens.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NE(ModuleProject()->FindDetail("filter/fa", 1, 1)->GetDoubleValue(), kUntouched);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A feed given by its organic load: the plant page offers only mass capacities, no ionic load
// rows and no conditioning.
TEST_F(BdPages, OrganicsFeedLimitsThePlantPage)
{
    NewProject("BD", "Organics");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ModuleProject()->FindDetail("step/use.conditioning", 1)->SetValue(true);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* units = dynamic_cast<wxChoice*>(Field("compcomp/nk.unit"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetCount(), 2u);
    EXPECT_EQ(units->GetString(0), "g/l");
    EXPECT_EQ(units->GetString(1), "mg/l");
    // A unit the mode does not offer gives way to the first one offered, shown and stored alike.
    EXPECT_EQ(units->GetStringSelection(), "g/l");
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/nk.unit", 1, 1, 1, 1)->GetStringValue(), "g/l");
    EXPECT_EQ(pagetest::Shown(Field("step/rmb.unit")), "BV");
    EXPECT_EQ(ModuleProject()->FindDetail("step/rmb.unit", 1)->GetStringValue(), "BV");
    EXPECT_EQ(Field("compcomp/il"), nullptr);
    EXPECT_EQ(Field("feedcomposition/conc.effluent.meql"), nullptr);
    EXPECT_NE(Field("compcomp/ilg"), nullptr);
    EXPECT_FALSE(Field("step/use.conditioning")->IsEnabled());
    EXPECT_FALSE(ModuleProject()->FindDetail("step/use.conditioning", 1)->GetBoolValue());
    // The cation regenerant of the new project gave way to the first one for an organic load.
    auto* regenerant = dynamic_cast<wxChoice*>(Field("step/rm"));
    ASSERT_NE(regenerant, nullptr);
    ASSERT_GT(regenerant->GetCount(), 0u);
    EXPECT_EQ(regenerant->GetSelection(), 0);
    EXPECT_EQ(ModuleProject()->FindDetail("step/rm", 1)->GetStringValue(), regenerant->GetString(0));
    // The choice keeps its 90 pixels and widens to a name longer than that ("NaCl/NaOH"), so that
    // the chosen regenerant reads whole.
    EXPECT_GE(regenerant->GetSize().x, regenerant->FromDIP(90));
    EXPECT_GE(regenerant->GetSize().x, drop_down::EntriesWidth(regenerant)) << regenerant->GetStringSelection();
    Enter("compcomp/nk", 20.0);
    Enter("project/qbrutto", 20.0);
    EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    EXPECT_TRUE(Screenshot("plant-design-organics"));
    for (const wxString& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    for (const wxString& e : pagetest::Record().messages)
        ADD_FAILURE() << e;
}

// More compartments, an inert layer, and the resin shown in the product information.
TEST_F(BdPages, CompartmentsInertLayerAndProductInformation)
{
    NewProject("BD", "Compartments");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const double single = Value("filter/vol.resin", 1, 1);
    // The average effluent is greyed unless the feed composition gives one.
    for (bool effluent : {false, true})
    {
        ModuleProject()->FindDetail("feedcomposition/use.effluent.input")->SetValue(effluent);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        EXPECT_EQ(Field("feedcomposition/conc.effluent.meql")->IsEnabled(), effluent);
        EXPECT_EQ(Field("feedcomposition/conc.effluent.mgl")->IsEnabled(), effluent);
    }

    // Two compartments: the second gets its data and the resin of the first.
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "2");
    EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2);
    ASSERT_NE(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1), nullptr);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStringValue(),
              ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
    EXPECT_NEAR(Value("filter/vol.resin", 1, 1),
                Value("compartment/vol.resin", 1, 1, 1) + Value("compartment/vol.resin", 1, 1, 2), 1e-6);
    EXPECT_GE(Value("filter/vol.resin", 1, 1), single);
    // Text and nothing are refused; a count below one or above what a filter can hold is
    // refused with a message, the count kept (not replaced by the nearest limit).
    for (const char* wrong : {"abc", ""})
    {
        pagetest::TypeAndEnter(Field("filter/compartment.count"), wrong);
        EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2) << wrong;
    }
    for (const char* wrong : {"0", "-3", "20"})
    {
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field("filter/compartment.count"), wrong);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2) << wrong;
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << wrong;
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("outside the range")) << pagetest::Record().messages[0];
    }
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "1");
    EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 1);

    // The inert layer: its volume is an input only while the filter has one.
    EXPECT_FALSE(Field("compartment/vol.inert")->IsEnabled());
    ASSERT_TRUE(pagetest::Choose(Field("filter/use.inert"), 1));
    EXPECT_TRUE(ModuleProject()->FindDetail("filter/use.inert", 1, 1)->GetBoolValue());
    EXPECT_TRUE(Field("compartment/vol.inert")->IsEnabled());
    Enter("compartment/vol.inert", 100.0);
    EXPECT_GT(Value("compartment/sh.inert", 1, 1, 1), 0.0);
    ASSERT_TRUE(pagetest::Choose(Field("filter/use.inert"), 0));
    EXPECT_FALSE(ModuleProject()->FindDetail("filter/use.inert", 1, 1)->GetBoolValue());
    EXPECT_FALSE(Field("compartment/vol.inert")->IsEnabled());
    EXPECT_TRUE(Screenshot("plant-design-compartments"));

    // Product information: asked first; no sends nothing, yes the selected resin.
    std::vector<wxString> shown;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        shown.push_back(e.GetString());
        e.Skip();
    });
    for (int answer : {wxNO, wxYES})
    {
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(Field("product information"));
        pagetest::Idle();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
    EXPECT_FALSE(shown[0].empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

namespace
{
// The cell of a window in the sizer that holds it, with the cells before and after it.
struct Cells
{
    wxSizerItem* before = nullptr;
    wxSizerItem* cell = nullptr;
    wxSizerItem* after = nullptr;
};

Cells CellsAround(wxWindow* window)
{
    Cells cells;
    wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
    if (!sizer)
        return cells;
    const wxSizerItemList& items = sizer->GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)->GetWindow() == window)
        {
            cells.cell = *it;
            if (it != items.begin())
                cells.before = *std::prev(it);
            if (std::next(it) != items.end())
                cells.after = *std::next(it);
        }
    return cells;
}

constexpr int kBorders = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
} // namespace

// The chemical lines of the plant page and the read-only regeneration figures stand as this
// module lays its sub-panels out, not as the shared detail page places its rows; and without a
// dilution the regeneration figures list no regenerant.
TEST_F(BdPages, ChemicalAndRegenerationSubPanelsKeepTheirOwnRowLayout)
{
    NewProject("BD", "Sub-panel rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);

    // The plant page's own rows: the resin's label at the right with 3 pixels left and below, its
    // combo centred; the flow direction's label at the right with 3 pixels all round.
    const Cells resin = CellsAround(Field("compcomp/resin.name"));
    ASSERT_NE(resin.before, nullptr);
    EXPECT_EQ(resin.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxLEFT | wxBOTTOM | wxALIGN_RIGHT);
    EXPECT_EQ(resin.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
    const Cells direction = CellsAround(Field("filter/flow.direction"));
    ASSERT_NE(direction.before, nullptr);
    EXPECT_EQ(direction.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxALL | wxALIGN_RIGHT);
    EXPECT_EQ(direction.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);

    // The chemical: label at the right with 3 pixels all round, the choice centred with 3 pixels
    // left, right and below, a stretching 4 x 4 spacer in the third column; rows 5 pixels apart.
    const Cells chemical = CellsAround(Field("step/rm"));
    ASSERT_NE(chemical.cell, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(Field("step/rm")->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 3);
    EXPECT_EQ(grid->GetVGap(), 5);
    EXPECT_EQ(grid->GetHGap(), 0);
    ASSERT_NE(chemical.before, nullptr);
    EXPECT_EQ(chemical.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxALL | wxALIGN_RIGHT);
    EXPECT_EQ(chemical.before->GetBorder(), 3);
    EXPECT_EQ(chemical.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
    EXPECT_EQ(chemical.cell->GetBorder(), 3);
    ASSERT_NE(chemical.after, nullptr);
    ASSERT_TRUE(chemical.after->IsSpacer());
    EXPECT_EQ(chemical.after->GetSpacer(), wxSize(4, 4));
    EXPECT_EQ(chemical.after->GetProportion(), 1);

    // A concentration line's label stands at the right of its cell.
    const Cells supplied = CellsAround(Field("step/konz.d"));
    ASSERT_NE(supplied.before, nullptr);
    EXPECT_NE(supplied.before->GetFlag() & wxALIGN_RIGHT, 0);

    // The consumption: label and value at the right, unit centred, 3 pixels left, right and above.
    const Cells consumption = CellsAround(Field("step/rmb"));
    ASSERT_NE(consumption.cell, nullptr);
    ASSERT_NE(consumption.before, nullptr);
    ASSERT_NE(consumption.after, nullptr);
    for (wxSizerItem* item : {consumption.before, consumption.cell, consumption.after})
    {
        EXPECT_EQ(item->GetFlag() & kBorders, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_EQ(item->GetBorder(), 3);
    }
    EXPECT_NE(consumption.before->GetFlag() & wxALIGN_RIGHT, 0);
    EXPECT_NE(consumption.cell->GetFlag() & wxALIGN_RIGHT, 0);
    EXPECT_EQ(consumption.after->GetFlag() & wxALIGN_RIGHT, 0);

    // The figures: label, unit centred with 3 pixels left, right and above, the value without
    // flags or border in a static frame, and the chemical's row with a unit cell of its own.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const char* key : {"step/rmb", "step/rm"})
    {
        SCOPED_TRACE(key);
        wxWindow* value = Field(key);
        ASSERT_NE(value, nullptr);
        const Cells row = CellsAround(value);
        ASSERT_NE(row.cell, nullptr);
        EXPECT_EQ(row.cell->GetFlag(), 0);
        EXPECT_EQ(row.cell->GetBorder(), 0);
        EXPECT_NE(value->GetWindowStyleFlag() & wxBORDER_STATIC, 0);
        ASSERT_NE(row.before, nullptr);
        ASSERT_NE(dynamic_cast<wxStaticText*>(row.before->GetWindow()), nullptr);
        EXPECT_EQ(row.before->GetFlag() & (kBorders | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT),
                  wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(row.before->GetBorder(), 3);
    }

    // No dilution: the regeneration section holds no regenerant rows.
    ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(0L);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const char* key : {"step/rm", "step/rmb", "step/konz.d", "step/konz.a"})
        EXPECT_EQ(Field(key), nullptr) << key;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new softener as an engineer starts it on the pages: 10 m3/h of water with 6 meq/l (3 mmol/l)
// of hardness over a 12 h cycle, everything else as a new project has it. Its resin lies in the
// default vessel as a proper bed, and no field of any page is coloured as outside its limits.
TEST_F(BdPages, AFreshSoftenerDesignShowsNoFieldOutsideItsLimits)
{
    NewProject("BD", "Fresh softener");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("project/qbrutto", 10.0);
    pagetest::SetChecked(Field("CALC_BY_LZ"), true);
    Enter("project/lz", 12.0);
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 725.0, 1e-6);
    const double bed = Value("compcomp/sh.deliver", 1, 1, 1, 1);
    EXPECT_GE(bed, 800.0);
    EXPECT_LE(bed, 1600.0);
    for (const wxString& page : kPages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        pagetest::Idle();
        for (const wxString& field : pagetest::FieldsOutsideTheirLimits(CurrentPage()))
            ADD_FAILURE() << page << ": " << field;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The chemical rinse sub-panels are made of the shared bound controls: the chemical a choice
// keeping the chosen id, the concentrations and the temperature number lines with their unit
// labels, refusing a value outside 0 to 100; a language switch translates their labels, a unit
// switch their temperature. With an organic load the applied concentration is picked from the
// catalogue's mixed concentrations of the chosen regenerant.
TEST_F(BdPages, RinsePanelsAreBuiltOfTheSharedBoundControls)
{
    NewProject("BD", "Rinse lines");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* regenerant = dynamic_cast<vtChoice*>(Field("step/rm"));
    ASSERT_NE(regenerant, nullptr);
    // The dilution's tab shows its panel whole: no scroll bar in the notebook.
    {
        wxWindow* rinse = regenerant->GetParent();
        ASSERT_NE(rinse->GetSizer(), nullptr);
        EXPECT_GE(rinse->GetSize().x, rinse->GetSizer()->GetMinSize().x);
        EXPECT_GE(rinse->GetSize().y, rinse->GetSizer()->GetMinSize().y);
    }
    EXPECT_EQ(regenerant->GetSelectedData().second, ModuleProject()->FindDetail("step/rm", 1)->GetStringValue());
    EXPECT_EQ(regenerant->GetSelectedData().second, "HCl");
    EXPECT_EQ(regenerant->GetEntries().front().first, 0L);
    // The chemical choices carry the toolkit's own name for a choice.
    for (const char* key : {"step/rm", "step/cond.chemical"})
        EXPECT_EQ(Field(key)->GetName(), wxChoiceNameStr) << key;
    // Lines of label, field and unit label, as every bound row of the program has them.
    struct Line
    {
        const char* key;
        const char* label;
        const char* unit;
    };
    for (const Line& line : {Line{"step/konz.d", "Concentration as supplied:", "[%]"},
                             Line{"step/konz.a", "Concentration as applied:", "[%]"},
                             Line{"step/reg.temp", "Temperature (Regenerant):", "[\xC2\xB0" "C]"}})
    {
        SCOPED_TRACE(line.key);
        wxWindow* field = Field(line.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::FieldAfterLabel(CurrentPage(), line.label), field);
        const Cells cells = CellsAround(field);
        ASSERT_NE(cells.after, nullptr);
        auto* unit = dynamic_cast<VtUnitLabel*>(cells.after->GetWindow());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetLabel(), wxString::FromUTF8(line.unit));
    }
    const double applied = Value("step/konz.a", 1);
    for (const char* typed : {"150", "-1"})
    {
        pagetest::TypeAndEnter(Field("step/konz.a"), typed);
        EXPECT_DOUBLE_EQ(Value("step/konz.a", 1), applied) << typed;
    }
    // The specific consumption takes any number.
    Enter("step/rmb", 1500.0);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 1500.0);
    Enter("step/rmb", kCation.dose);
    // A new regenerant is stored by its id.
    ASSERT_TRUE(pagetest::Choose(Field("step/rm"), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("step/rm", 1)->GetStringValue(), "H2SO4");
    ASSERT_TRUE(pagetest::Choose(Field("step/rm"), "HCl"));

    SwitchLanguage("de_DE");
    for (const char* label : {"Concentration as applied", "Temperature (Regenerant)", "Regenerant"})
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(label) + ":"), nullptr) << label;
    EXPECT_NE(wxGetTranslation("Concentration as applied"), "Concentration as applied");
    SwitchLanguage("en_GB");
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    {
        const Cells cells = CellsAround(Field("step/reg.temp"));
        ASSERT_NE(cells.after, nullptr);
        EXPECT_EQ(cells.after->GetWindow()->GetLabel(), wxString::FromUTF8("[\xC2\xB0" "F]"));
    }
    SwitchUnits("iso");

    // An organic load: the applied concentration is one of the regenerant's mixed concentrations.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* mixed = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(Field("step/mixedregconc"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetName(), wxChoiceNameStr);
    const wxString chosen = ModuleProject()->FindDetail("step/rm", 1)->GetStringValue();
    const auto rows = MasterDatabase::GetMixedChemicalConcentrations("BD", chosen.utf8_string());
    ASSERT_EQ(mixed->GetEntries().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(mixed->GetEntries()[i].first, wxString::FromUTF8(rows[i].id));
    ASSERT_FALSE(rows.empty());
    pagetest::Choose(mixed, wxString::FromUTF8(rows.back().label));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("step/mixedregconc", 1)->GetStringValue(), wxString::FromUTF8(rows.back().id));
    // A stored id of no concentration of this regenerant shows no selection and stays stored.
    ModuleProject()->FindDetail("step/mixedregconc", 1)->SetValue(wxString("no such concentration"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    mixed = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(Field("step/mixedregconc"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(ModuleProject()->FindDetail("step/mixedregconc", 1)->GetStringValue(), "no such concentration");
    // The organics panel doses in bed volumes only.
    auto* units = dynamic_cast<wxChoice*>(Field("step/rmb.unit"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetCount(), 1u);
    EXPECT_EQ(units->GetString(0), "BV");
}

namespace
{

// Mixed-regenerant concentrations for which no density is known, for one test alone.
struct UnknownMixtureDensities
{
    UnknownMixtureDensities()
    {
        moduletest::ChangeMasterCatalogue("UPDATE mixedregensconcentrations SET conc2 = 5 WHERE mtype = 'BD';");
    }
    ~UnknownMixtureDensities()
    {
        try
        {
            moduletest::ChangeMasterCatalogue(
                "UPDATE mixedregensconcentrations SET conc2 = CAST(substr(id, -1) AS REAL) WHERE mtype = 'BD';");
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
};

} // namespace

// A design that cannot be calculated after an edit on the plant page (here: a regenerant mixture
// whose density is unknown) is said in the project's log, not in a box that takes the focus; the
// page stays usable and takes the next entry.
TEST_F(BdPages, ACalculationThatFailsAfterAnEditIsLogged)
{
    NewProject("BD", "Failing design");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    VtPanel* page = CurrentPage();
    Enter("compcomp/nk", 20.0);
    ASSERT_TRUE(ModuleProject()->FindDetail("step/use.regeneration", 1)->GetBoolValue());
    {
        UnknownMixtureDensities unknown;
        pagetest::Record().Clear();
        pagetest::OnModalDialogs({});
        Enter("project/qbrutto", 30.0);
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 30.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_FALSE(pagetest::Record().messages.empty());
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_TRUE(m.StartsWith("log: An exception occured: No density calculation available")) << m;
        EXPECT_EQ(CurrentPage(), page);
    }
    // With the mixture known again, the next entry designs as before.
    pagetest::Record().Clear();
    Enter("project/qbrutto", 40.0);
    EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
    EXPECT_GT(Value("step/reg.rb", 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(pagetest::Record().messages.empty());
}
