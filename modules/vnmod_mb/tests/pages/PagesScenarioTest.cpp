// The mixed-bed pages in a real project window, driven through their controls: a new design after
// a two-bed line, the check of an installed bed and a ready-to-use unit chosen on the arrangement
// page, wrong input, unit system and language switches, save and reopen, screenshots of every page.
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/vtResinChoice.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vncore/NumberConverter.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vndb/MasterDatabase.h>
#include <ModuleTestSupport.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Filter dimensioning", "Regeneration sequence", "Cost calculations",
                                      "Plant overview"};

// Whether a picture is the icon at this path of the graphics archive, pixel for pixel (an icon
// missing from the archive is no picture at all).
bool SamePicture(const wxBitmap& shown, const char* path)
{
    const wxImage known = ImageLoader::LoadPageBitmap(path).ConvertToImage();
    if (!known.IsOk() || !shown.IsOk())
        return false;
    const wxImage image = shown.ConvertToImage();
    if (image.GetSize() != known.GetSize())
        return false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const bool clear = known.HasAlpha() ? known.GetAlpha(x, y) == 0 : known.IsTransparent(x, y);
            const bool clearShown = image.HasAlpha() ? image.GetAlpha(x, y) == 0 : image.IsTransparent(x, y);
            if (clear != clearShown)
                return false;
            if (!clear && (known.GetRed(x, y) != image.GetRed(x, y) || known.GetGreen(x, y) != image.GetGreen(x, y) ||
                           known.GetBlue(x, y) != image.GetBlue(x, y)))
                return false;
        }
    return true;
}

class MbPages : public pagetest::MixedBedScenario
{
protected:
    MbPages() : MixedBedScenario("vnmod_mb") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }

    // The treated water of a two-bed line in meq/l: sodium slip, traces of chloride, hydrogen
    // carbonate and silica.
    void EnterFeed()
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        const std::pair<const char*, const char*> ions[] = {
            {"na", "0.05"}, {"cl", "0.03"}, {"hco3", "0.01"}, {"sio2", "0.005"}};
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        wxWindow* ph = pagetest::FindById(page, 11222);
        ASSERT_NE(ph, nullptr);
        pagetest::TypeAndEnter(ph, "7");
        pagetest::Idle();
    }

    VtPanel* WalkTo(const wxString& label)
    {
        VtPanel* page = nullptr;
        for (const wxString& p : kPages)
        {
            page = ChoosePage(p);
            if (p == label)
                break;
        }
        return page;
    }

    // The detail page inside the shown page's wrapper.
    DetailPage* Page() const
    {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    }

    // The resins page of the kind `kind`. The check rates a bed that holds its resins (until
    // they are given its calculation says so, which is not this page's).
    VtPanel* ResinsPageOfKind(const char* kind)
    {
        ChooseKind(kind);
        pagetest::Record().Clear();
        for (int k = 1; k <= 2; ++k)
            if (DetailData* vol = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k);
                vol && std::string(kind) == "MBCHECK")
                vol->SetValue(k == 1 ? 1000.0 : 1500.0);
        return ChoosePage("Resins and regenerants");
    }

    // Another kind starts again at the arrangement: its filter page is reached over its resins
    // page, where an installed bed is given its volumes first (those it holds stay).
    VtPanel* WalkToFilterOfTheKind()
    {
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() == "MBCHECK")
            for (int k = 1; k <= 2; ++k)
                if (DetailData* vol = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k);
                    vol && !(vol->GetDoubleValue() > 0.0))
                    vol->SetValue(k == 1 ? 1000.0 : 1500.0);
        VtPanel* page = WalkTo("Filter dimensioning");
        return CurrentLabel() == "Filter dimensioning" ? page : nullptr;
    }

    void ChooseKind(const char* kind)
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        wxWindow* button = pagetest::FindByName(CurrentPage(), wxString("kind.") + kind);
        ASSERT_NE(button, nullptr) << kind;
        pagetest::SetChecked(button, true);
        pagetest::Idle();
    }
};

TEST_F(MbPages, NewDesignCheckAndRentalUnitThroughThePages)
{
    NewProject("MB", "Mixed bed scenario");
    EXPECT_EQ(PageNames(), kPages);
    EnterFeed();
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    // The design kind alone: its three buttons in their box, nothing else on the page.
    for (wxWindow* w : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
        ADD_FAILURE() << "a field on the arrangement page: " << w->GetName();
    EXPECT_EQ(pagetest::FindAll<wxRadioButton>(CurrentPage()).size(), 3u);
    EXPECT_EQ(pagetest::FindAll<wxStaticBox>(CurrentPage()).size(), 1u);
    Screenshot("arrangement");

    // The plant's flow and run time are given with the resins.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/wbrutto"), 8400.0, 1e-6);
    // Text in a number field is refused and nothing changes.
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "fifty");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/qbrutto"), 50.0, 1e-9);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_GT(Value("stepcomp/rb.ges", 1, -1, -1, 2), 0.0);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Specific consumption:"), "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 100.0, 1e-9);
    // A level beyond what any resin takes is refused: the level stays.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double level = Value("stepcomp/rmb", 1, -1, -1, 2);
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 2), "1000");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), level, 1e-9);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 2), "80");
    pagetest::Idle();
    // A capacity is stated on the filter page in manual mode, not here.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk.init", 1, 1), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk", 1, 1), nullptr);
    Screenshot("resins-and-regenerants");
    {
        // The chosen anion resin in the product information, after the question is answered yes.
        // Kept alive by the handler: the window outlives this block.
        auto asked = std::make_shared<wxString>();
        const wxString& product = *asked;
        Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [asked](wxCommandEvent& e) {
            *asked = e.GetString();
            e.Skip();
        });
        auto* info = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "product.info.2"));
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(SamePicture(info->GetBitmapLabel(), "/icons/i16/info.png"));
        EXPECT_EQ(info->GetToolTipText(), "Show product information in Prodivo");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_TRUE(product.empty());
        pagetest::Record().answer = wxYES;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 2u);
        // A plain Yes / No question, no icon asked for.
        ASSERT_EQ(pagetest::Record().styles.size(), 2u);
        for (long style : pagetest::Record().styles)
            EXPECT_EQ(style, long{wxYES_NO});
        EXPECT_EQ(product, ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue());
        EXPECT_FALSE(product.empty());
        pagetest::Record().Clear();
    }
    {
        // The volume ratio is the design's own until the engineer fixes it. It stands in the
        // resins' table, under the anion resin, its switch below it.
        wxWindow* ratio = Page()->FindField("step/ratio.sac.sba", 1);
        wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.ratio");
        ASSERT_NE(ratio, nullptr);
        ASSERT_NE(manual, nullptr);
        wxWindow* safety = Page()->FindField("compcomp/sf", 1, 2);
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(ratio->GetContainingSizer(), safety->GetContainingSizer());
        EXPECT_EQ(manual->GetContainingSizer(), safety->GetContainingSizer());
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Ratio SAC : SBA = 1 :"), nullptr);
        EXPECT_LT(std::abs(ratio->GetScreenPosition().x - safety->GetScreenPosition().x), 2);
        EXPECT_FALSE(ratio->IsEnabled());
        pagetest::SetChecked(manual, true);
        EXPECT_TRUE(ratio->IsEnabled());
        pagetest::SetChecked(manual, false);
        EXPECT_FALSE(ratio->IsEnabled());
    }
    {
        // The silica capacity asked for: the anion resin is sized with it, and back without.
        const double anion = Value("compcomp/vol", 1, 1, 1, 2);
        wxWindow* silica = pagetest::FindByName(CurrentPage(), "use.sio2");
        ASSERT_NE(silica, nullptr);
        pagetest::SetChecked(silica, true);
        EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.use.sio2capacity")->GetBoolValue());
        EXPECT_NE(Value("compcomp/vol", 1, 1, 1, 2), anion);
        pagetest::SetChecked(silica, false);
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
    }
    {
        // Sulphuric acid for the cation resin: injected progressively in two dilutions, which
        // the engineer may switch back to one.
        wxWindow* regenerant = pagetest::FindByName(CurrentPage(), "regenerant1");
        auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "progressive"));
        ASSERT_NE(regenerant, nullptr);
        ASSERT_NE(progressive, nullptr);
        EXPECT_FALSE(progressive->IsEnabled());
        ASSERT_TRUE(pagetest::Choose(regenerant, "H2SO4"));
        pagetest::Idle();
        EXPECT_TRUE(progressive->IsEnabled());
        EXPECT_TRUE(progressive->GetValue());
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2", 1, -1, -1, 1), 4.0);
        EXPECT_TRUE(Page()->FindField("stepcomp/konz.a1.portion", 1, 1)->IsEnabled());
        EXPECT_GT(Value("stepcomp/vol.in2", 1, -1, -1, 1), 0.0);
        Screenshot("resins-and-regenerants-sulphuric-acid");
        pagetest::SetChecked(progressive, false);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), 100.0);
        EXPECT_FALSE(Page()->FindField("stepcomp/konz.a1.portion", 1, 1)->IsEnabled());
        // Back to hydrochloric acid: one dilution; the level stays the one the bed had.
        const double level = Value("stepcomp/rmb", 1, -1, -1, 1);
        ASSERT_TRUE(pagetest::Choose(regenerant, "HCl"));
        pagetest::Idle();
        EXPECT_FALSE(progressive->IsEnabled());
        EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), level);
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "100");
        pagetest::Idle();
    }
    {
        // An end point below what the resins reach keeps the engineer on the page with the reason.
        const double permissible = Value("step/wqlf.info", 1);
        ASSERT_GT(permissible, 0.056);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.055");
        pagetest::Idle();
        pagetest::Record().messages.clear();
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith("Check end point"));
        pagetest::Record().messages.clear();
        // The adopt button's icon: error beyond the permissible value, ok clear of it, attention
        // on it once adopted.
        auto icon = [&](const char* which = "adopt.conductivity") {
            auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), which));
            if (!button || !button->GetBitmapLabel().IsOk())
                return wxString();
            const wxImage shown = button->GetBitmapLabel().ConvertToImage();
            for (const char* name : {"ok", "attention", "error"}) {
                const wxImage known =
                    ImageLoader::LoadPageBitmap(wxString::Format("/icons/i16/status-%s.xpm", name)).ConvertToImage();
                // A pixel of the disc's colour, away from the sign.
                if (known.IsOk() && known.GetRed(3, 8) == shown.GetRed(3, 8) &&
                    known.GetGreen(3, 8) == shown.GetGreen(3, 8) && known.GetBlue(3, 8) == shown.GetBlue(3, 8))
                    return wxString(name);
            }
            return wxString("unknown");
        };
        EXPECT_EQ(icon(), "error");
        EXPECT_EQ(icon("adopt.resistivity"), "error");
        const double strictCapacity = Value("compcomp/nk.theoretical", 1, 1, 1, 1);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.5");
        pagetest::Idle();
        EXPECT_EQ(icon(), "ok");
        // Conductivity and resistivity are one end point: the resistivity follows, and with it
        // the resin's capacity (a less pure water leaves more of it usable).
        EXPECT_NEAR(Value("step/wqws", 1), 2.0, 1e-9);
        EXPECT_EQ(icon("adopt.resistivity"), "ok");
        EXPECT_GT(Value("compcomp/nk.theoretical", 1, 1, 1, 1), strictCapacity);
        pagetest::TypeAndEnter(Page()->FindField("step/wqws", 1), "4");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), 0.25, 1e-9);
        // Another entry on the page leaves both as they are, though the fields show them rounded.
        pagetest::TypeAndEnter(Page()->FindField("step/wqsio2", 1), "20");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.25);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), 4.0);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.3");
        pagetest::Idle();
        pagetest::TypeAndEnter(Page()->FindField("step/wqsio2", 1), "30");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.3);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), 1.0 / 0.3);
        // The permissible conductivity's range is that one value, the inverse of the cation resin's
        // purest resistivity: it is not flagged.
        {
            auto* v = dynamic_cast<DoubleValidator*>(Page()->FindField("step/wqlf.info", 1)->GetValidator());
            ASSERT_NE(v, nullptr);
            EXPECT_DOUBLE_EQ(v->GetMinValue(), v->GetMaxValue());
            EXPECT_NEAR(v->GetMaxValue(), permissible, 1e-9);
        }
        Page()->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("resins-and-regenerants-end-points");
        wxWindow* adopt = pagetest::FindByName(CurrentPage(), "adopt.conductivity");
        ASSERT_NE(adopt, nullptr);
        pagetest::Click(adopt);
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), permissible, 1e-9);
        EXPECT_NEAR(Value("step/wqws", 1), Value("step/wqws.info", 1), 1e-9);
        EXPECT_EQ(icon(), "attention");
        EXPECT_EQ(icon("adopt.resistivity"), "attention");
    }
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const double diameter = Value("filter/d", 1, 1);
    EXPECT_GT(diameter, 0.0);
    EXPECT_NEAR(Number(Field("Filter diameter")), diameter, 0.5);
    {
        // A vessel the engineer gives keeps the wall and lining entered for it through the
        // calculation.
        const double wall = Value("filter/ds", 1, 1), lining = Value("filter/ds.gum", 1, 1);
        pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter + 200.0, 0));
        pagetest::TypeAndEnter(Field("Wall thickness"), "12.5");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 12.5);
        EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
        EXPECT_NEAR(Number(Field("Wall thickness")), 12.5, 1e-9);
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), wxString::FromCDouble(lining, 1));
        pagetest::TypeAndEnter(Field("Wall thickness"), wxString::FromCDouble(wall, 1));
        pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter, 0));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), diameter);
        EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall);
        EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), lining);
        // The rows show their numbers as the dimensioning table asks: the loads and capacities
        // in significant digits or in decimals, the anion resin's installed capacity with more
        // decimals than the cation resin's.
        EXPECT_GT(Value("compcomp/sio2spec", 1, 1, 1, 2), 0.0);
        struct Format
        {
            const char* key;
            int component;
            VtTextCtrlFormat format;
            int precision;
        };
        const Format formats[] = {
            {"compcomp/ia", 1, Significant, 3}, {"compcomp/il", 2, Fixed, 0},
            {"compcomp/ik", 1, Fixed, 0},       {"compcomp/ik", 2, Fixed, 3},
            {"compcomp/sio2spec", 2, Fixed, 6}, {"compcomp/tocspec", 2, Significant, 6},
        };
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        for (const Format& f : formats)
        {
            SCOPED_TRACE(std::string(f.key) + " " + std::to_string(f.component));
            VtTextCtrl* field = Page()->FindField(f.key, 1, f.component);
            ASSERT_NE(field, nullptr);
            const double value = Value(f.key, 1, 1, 1, f.component);
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, false)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
        // The plant's demand changed on this page: the throughput follows, and back.
        pagetest::TypeAndEnter(Field("Gross flow rate:"), "60");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 60.0);
        EXPECT_NEAR(Value("project/wbrutto"), 60.0 * Value("project/lz"), 1e-6);
        pagetest::TypeAndEnter(Field("Gross flow rate:"), "50");
        pagetest::Idle();
        EXPECT_NEAR(Value("project/wbrutto"), 50.0 * Value("project/lz"), 1e-6);
        EXPECT_NEAR(Value("filter/d", 1, 1), diameter, 1e-9);
    }
    Screenshot("filter-dimensioning");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_GT(Number(Page()->FindField("step/t.serv", 1)), 0.0);
    {
        // The catalogue's defaults of the sequence came in on the first visit; a later visit,
        // with nothing left to initialise, keeps what the project holds.
        ASSERT_FALSE(ModuleProject()->NeedsInitialization());
        DetailData* mixing = ModuleProject()->FindDetail("step/v.mix", 1);
        ASSERT_NE(mixing, nullptr);
        const double given = mixing->GetDoubleValue();
        EXPECT_GT(given, 0.0);
        mixing->SetValue(0.0);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(Value("step/v.mix", 1), 0.0);
        mixing->SetValue(given);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    }
    {
        // One regeneration after the other, chosen with the resins, takes longer than both at
        // the same time; the change sends the later pages back to be calculated.
        const double parallel = Value("step/t.serv", 1);
        auto chooseOrder = [&](int id) {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* order = pagetest::FindByName(CurrentPage(), "reg.type");
            ASSERT_NE(order, nullptr);
            wxWindow* button = pagetest::FindById(order, id);
            ASSERT_NE(button, nullptr);
            pagetest::SetChecked(button, true);
            pagetest::Idle();
            EXPECT_LE(ModuleProject()->GetStatus(), 4);
            ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        };
        chooseOrder(MBRegenerationType::ID_SERIAL_ACID_FIRST);
        EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "serial1");
        EXPECT_GT(Value("step/t.serv", 1), parallel);
        chooseOrder(MBRegenerationType::ID_PARALLEL);
        EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "parallel");
        EXPECT_NEAR(Value("step/t.serv", 1), parallel, 1e-9);
        // Backwash separation with demineralised water: its volume is service water.
        const double service = Value("step/vol.serv", 1), backwash = Value("step/vol.bw", 1);
        ASSERT_GT(backwash, 0.0);
        // The switch stands with the backwash separation among the regeneration parameters.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* demi = pagetest::FindByName(CurrentPage(), "bwsep.demi");
        ASSERT_NE(demi, nullptr);
        pagetest::SetChecked(demi, true);
        EXPECT_TRUE(ModuleProject()->FindDetail("step/bwsep.demi", 1)->GetBoolValue());
        EXPECT_NEAR(Value("step/vol.serv", 1), service + backwash, 1e-6);
        pagetest::SetChecked(demi, false);
        EXPECT_NEAR(Value("step/vol.serv", 1), service, 1e-6);
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    }
    {
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
    }
    Screenshot("regeneration-sequence");
    {
        // Three tabs; the first sums up what a regeneration takes of each resin.
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GetPageCount(), 3u);
        EXPECT_EQ(book->GetPageText(0), "Regeneration parameter");
        EXPECT_EQ(book->GetPageText(1), "Regeneration sequence");
        EXPECT_EQ(book->GetPageText(2), "Net production and waste water");
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(book->GetPage(i)->GetId(), 10101 + static_cast<int>(i));
        book->SetSelection(0);
        pagetest::Idle();
        {
            // The resins' and regenerants' names share one width, in which the longest shows whole.
            int width = -1;
            for (const char* key : {"compcomp/resin.name", "stepcomp/rm"})
                for (int k = 1; k <= 2; ++k)
                {
                    auto* text = dynamic_cast<wxTextCtrl*>(
                        pagetest::FindByName(CurrentPage(), wxString::Format("%s.%d", key, k)));
                    ASSERT_NE(text, nullptr);
                    EXPECT_GE(text->GetSize().x, text->GetSizeFromTextSize(text->GetTextExtent(text->GetValue()).x).x)
                        << text->GetValue();
                    EXPECT_TRUE(width < 0 || width == text->GetSize().x);
                    width = text->GetSize().x;
                }
        }
        for (int k = 1; k <= 2; ++k)
        {
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("compcomp/resin.name.%d", k))),
                      ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue());
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("stepcomp/rm.%d", k))),
                      ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, k)->GetStringValue());
            const double amount = Value("stepcomp/rb1", 1, -1, -1, k);
            EXPECT_GT(amount, 0.0);
            EXPECT_NEAR(Number(Page()->FindField("stepcomp/rb1", 1, k)), amount, 0.06);
            EXPECT_FALSE(Page()->FindField("stepcomp/rb1", 1, k)->IsEditable());
        }
        // Each row named with a colon; its quantities in six significant digits, the volumes of
        // the solutions in whole litres.
        struct SummaryCase
        {
            const char* label;
            const char* key;
            int component;
            bool wholeNumber;
        };
        for (const SummaryCase& c : {SummaryCase{"Specific consumption", "stepcomp/rmb", 1, false},
                                     SummaryCase{"Concentration as supplied", "stepcomp/konz.d", 2, false},
                                     SummaryCase{"Amount", "stepcomp/rb1", 1, false},
                                     SummaryCase{"Amount", "stepcomp/rb1", 2, false},
                                     SummaryCase{"Volume as applied", "stepcomp/vol.a1", 1, true}})
        {
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(c.label) + ":"), nullptr) << c.label;
            const double v = Value(c.key, 1, -1, -1, c.component);
            EXPECT_EQ(pagetest::Shown(Page()->FindField(c.key, 1, c.component)),
                      c.wholeNumber ? wxString::Format("%.0f", v) : wxString::Format("%.6g", v))
                << c.key << " " << c.component;
        }
        Screenshot("regeneration-sequence-parameters");
        book->SetSelection(2);
        pagetest::Idle();
    }
    {
        // The net production and the waste water of a regeneration, as the design gave them.
        auto shown = [&](const wxString& name) {
            return Number(wxWindow::FindWindowByName(name, CurrentPage()));
        };
        ASSERT_NE(wxWindow::FindWindowByName("netCapacity#0", CurrentPage()), nullptr);
        EXPECT_GT(Value("project/wnetto"), 0.0);
        EXPECT_NEAR(shown("netCapacity#0"), Value("project/wnetto"), 0.01 * Value("project/wnetto"));
        EXPECT_NEAR(shown("netFlowRate#0"), Value("project/qnetto"), 0.01 * Value("project/qnetto"));
        EXPECT_GT(Value("step/m.cl", 1), 0.0);
        EXPECT_NEAR(shown("step/m.cl#1"), Value("step/m.cl", 1), 0.01 * Value("step/m.cl", 1));
        for (wxWindow* w = wxWindow::FindWindowByName("netCapacity#0", CurrentPage()); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(w))
                scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("regeneration-sequence-waste-water");
    }
    {
        // Neutralisation switched on where the regeneration is chosen: the caustic left free in
        // the waste is met by acid, which the waste-water tab shows as its chloride.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        auto* neutral = dynamic_cast<wxCheckBox*>(type->FindWindow(MBRegenerationType::ID_NEUTRALIZATION));
        ASSERT_NE(neutral, nullptr);
        const double chloride = Value("step/m.cl", 1);
        pagetest::SetChecked(neutral, true);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/neutral", 1)->GetBoolValue());
        // The pages follow each other: the filter is sized before its regeneration.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(2);
        pagetest::Idle();
        const double dose = Value("stepcomp/rb.delta", 1, -1, -1, 1) / 0.03646; // eq of HCl
        EXPECT_GT(dose, 0.0);
        EXPECT_DOUBLE_EQ(Value("stepcomp/rb.delta", 1, -1, -1, 2), 0.0);
        EXPECT_NEAR(Value("step/m.cl", 1), chloride + dose, 1e-6 * chloride);
        EXPECT_NEAR(Number(wxWindow::FindWindowByName("step/m.cl#1", CurrentPage())), Value("step/m.cl", 1),
                    0.01 * Value("step/m.cl", 1));
        for (wxWindow* w = wxWindow::FindWindowByName("netCapacity#0", CurrentPage()); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(w))
                scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("waste-water-neutralisation");
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    Screenshot("cost-calculations");
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    Screenshot("plant-overview");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Screenshot("water-analysis");

    // US units and back, German and back: the flow follows and does not drift.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    SwitchUnits("us");
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/qbrutto")), 50.0 * 4.402868, 0.05);
    SwitchUnits("iso");
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/qbrutto")), 50.0, 1e-6);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    SwitchLanguage("de");
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "kind.MB")->GetLabel(), "Mischbett");
    Screenshot("arrangement-de");
    SwitchLanguage("en");
    EXPECT_NEAR(Value("project/qbrutto"), 50.0, 1e-9);

    // Saved, closed, reopened: the same design.
    const double anion = Value("compcomp/vol", 1, 1, 1, 2);
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Close());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), diameter);
    // The stored kind is the one checked; choosing it again keeps the design as it was.
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto checked = [&](const char* kind) {
            auto* button = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), wxString("kind.") + kind));
            return button && button->GetValue();
        };
        EXPECT_TRUE(checked("MB"));
        EXPECT_FALSE(checked("RTUMB"));
        EXPECT_FALSE(checked("MBCHECK"));
        ChooseKind("MB");
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        Screenshot("arrangement-kinds");
    }

    // The installed bed checked: its run time from the installed volumes.
    // Choosing the kind calculates nothing.
    pagetest::Record().Clear();
    ChooseKind("MBCHECK");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    // Another kind starts again at the arrangement (the filter page is not reached yet): the
    // installed volumes are entered with the resins, the installed vessel on the filter page,
    // which shows both.
    EXPECT_EQ(ModuleProject()->GetStatus(), 2);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
    EXPECT_EQ(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (int k : {1, 2})
    {
        VtTextCtrl* volume = Page()->FindField("compcomp/vol", 1, k);
        ASSERT_NE(volume, nullptr);
        pagetest::TypeAndEnter(volume, k == 1 ? "1000" : "1500");
        pagetest::Idle();
    }
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    pagetest::TypeAndEnter(Field("Filter diameter"), "1400");
    pagetest::Idle();
    EXPECT_FALSE(Page()->FindField("compcomp/vol", 1, 1)->IsEditable());
    EXPECT_NEAR(Number(Page()->FindField("compcomp/vol", 1, 2)), 1500.0, 0.5);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 1000.0, 1e-9);
    EXPECT_GT(Value("compcomp/lz", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    Screenshot("filter-dimensioning-check");
    {
        // The check's own resins page: installed volumes and safety factors of what the bed holds.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        VtTextCtrl* installed = Page()->FindField("compcomp/vol", 1, 1);
        ASSERT_NE(installed, nullptr);
        EXPECT_NEAR(Number(installed), 1000.0, 0.5);
        const double runTime = Value("compcomp/lz", 1, 1, 1, 1);
        pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1.25");
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/lz", 1, 1, 1, 1), runTime / 1.25, 1e-6 * runTime);
        Screenshot("resins-and-regenerants-check");
        pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1");
        pagetest::Idle();
        // An installed volume ratio outside its band is asked about; "No" keeps the engineer on
        // the page, "Yes" goes on.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "4000");
        pagetest::Idle();
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith("Cation / anion resin volume ratio"))
            << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("Do you want to proceed?"));
        pagetest::Record().answer = wxYES;
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // The band is one of anion per cation resin (1 : 1 .. 2.5), as on the resins page of a
        // new bed: 800 l of anion resin to 1000 l of cation resin (1 : 0.8, in their shrunk forms
        // 1 : 0.66) lies below it.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "800");
        pagetest::Idle();
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("Current ratio: 0.66")) << pagetest::Record().messages[0];
        pagetest::Record().answer = wxYES;
        // The bed as a new design builds it, 1 : 1.5, is in the band; the end point is reachable:
        // the engineer goes on without a question.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
        pagetest::Idle();
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    }
    pagetest::Record().Clear();

    // A rental unit: its diameter cleared, the vessel is sized for the flow at the design
    // velocity, rounded as every vessel is; a diameter below the catalogue's least is its least.
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 270.0);
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "");
    pagetest::Idle();
    const double vessel = Value("filter/d", 1, 1);
    EXPECT_GT(vessel, 0.0);
    EXPECT_DOUBLE_EQ(std::fmod(vessel, 50.0), 0.0) << vessel;
    EXPECT_LE(Value("filter/v", 1, 1), Value("filter/vmax", 1, 1) + 1e-9);
    // The unit comes as it is: no wall or lining to choose.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Wall thickness"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Thickness of rubber lining"), nullptr);
    Screenshot("filter-dimensioning-rental-unit");
    {
        // The rental unit's page: its charge and the end points, no regeneration.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(Page()->FindField("stepcomp/rmb", 1, 1), nullptr);
        EXPECT_NE(Page()->FindField("step/wqlf", 1), nullptr);
        EXPECT_NE(pagetest::FindByName(CurrentPage(), "adopt.silica"), nullptr);
        Screenshot("resins-and-regenerants-rental-unit");
    }
    // The unit is regenerated elsewhere: its sequence and cost pages are placeholders that
    // say so, and a unit change on them changes nothing. They are reached in the tree's order,
    // from the filter page on.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* name : {"Regeneration sequence", "Cost calculations"})
    {
        auto* placeholder = dynamic_cast<PanelNotExist*>(ChoosePage(name));
        ASSERT_NE(placeholder, nullptr) << name;
        ASSERT_NE(placeholder->GetText(), nullptr) << name;
        EXPECT_EQ(placeholder->GetText()->GetLabel(), "This panel doesn't exist for this configuration") << name;
        EXPECT_TRUE(placeholder->GetText()->IsShownOnScreen()) << name;
        wxCommandEvent unitChange;
        placeholder->OnChangeUnitSystem(unitChange);
        EXPECT_EQ(placeholder->GetText()->GetLabel(), "This panel doesn't exist for this configuration") << name;
    }
    Screenshot("cost-calculations-rental-unit");
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    for (const auto& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

// Two feed waters: their blend is what the bed treats; feeds reach the water library, the
// blend (calculated, not entered) has no library buttons; removing a feed takes its tab away.
TEST_F(MbPages, SeveralFeedsAreBlendedAndTheLibraryIsReached)
{
    NewProject("MB", "Mixed bed with two feeds");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(pagetest::FindByName(page, "library.from.0"), nullptr);
    // The buttons are pictures from the graphics archive; what they do is in their tooltips.
    struct IconCase
    {
        const char* name;
        const char* icon;
        const char* tooltip;
    };
    const IconCase icons[] = {
        {"feed.add", "/icons/i16/list-add.xpm", "Add feed"},
        {"feed.remove", "/icons/i16/delete.xpm", "Remove feed"},
        {"library.from.1", "/icons/i16/folder.png", "Select water analysis from water library"},
        {"library.into.1", "/icons/i16/floppy.xpm", "Store current analysis to water library"},
        {"copy.1", "/icons/i16/wa-copy.png", "Copy water analysis"},
        {"paste.1", "/icons/i16/wa-paste.png", "Paste water analysis"},
        {"comments.1", "/icons/i16/gtk-edit.png", "Edit comments"},
    };
    auto checkIcons = [&] {
        for (const IconCase& c : icons)
        {
            auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, c.name));
            ASSERT_NE(button, nullptr) << c.name;
            EXPECT_TRUE(SamePicture(button->GetBitmapLabel(), c.icon)) << c.name;
            EXPECT_EQ(button->GetBitmapLabel().GetSize(), wxSize(16, 16)) << c.name;
            EXPECT_EQ(button->GetToolTipText(), wxGetTranslation(c.tooltip)) << c.name;
        }
    };
    checkIcons();
    // One feed: it cannot be removed, and the button shows so in grey.
    {
        auto* remove = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "feed.remove"));
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->IsEnabled());
        EXPECT_TRUE(SamePicture(remove->GetBitmapDisabled(), "/icons/i16/delete-dis.png"));
    }
    Screenshot("water-analysis-buttons");
    // Feeds are blended ion by ion: a short analysis (a salt content only) takes no second feed.
    {
        DetailData* type = ModuleProject()->FindLiquidDetail("liquid/analysis.type", 1);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->GetStringValue(), "FULL");
        EXPECT_TRUE(pagetest::FindByName(page, "feed.add")->IsEnabled());
        type->SetValue(wxString("SHORT_TDS"));
        page->TransferDetailsToWindow();
        EXPECT_FALSE(pagetest::FindByName(page, "feed.add")->IsEnabled());
        type->SetValue(wxString("FULL"));
        page->TransferDetailsToWindow();
        EXPECT_TRUE(pagetest::FindByName(page, "feed.add")->IsEnabled());
    }

    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u);
    // The feeds' own flow fields stay open until the blend is looked at.
    const auto flowOpen = [&](int feedPage) {
        wxWindow* flow = pagetest::FindByName(pagetest::FindById(CurrentPage(), feedPage), "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    // The blend page, there from the second feed on, recalculates the blend.
    {
        auto* recalculate = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "blend.calculate"));
        ASSERT_NE(recalculate, nullptr);
        EXPECT_TRUE(SamePicture(recalculate->GetBitmapLabel(), "/icons/i16/calculator.xpm"));
        EXPECT_EQ(recalculate->GetToolTipText(), "Recalculate Blend");
    }
    EXPECT_EQ(book->GetPageText(1), "Feed 2");
    EXPECT_EQ(book->GetPageText(2), "Blend");
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& [ion, value] : std::vector<std::pair<const char*, const char*>>{
             {"na", "0.25"}, {"cl", "0.2"}, {"hco3", "0.05"}})
    {
        wxWindow* input = nullptr;
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    input = row.input;
        ASSERT_NE(input, nullptr) << ion;
        pagetest::TypeAndEnter(input, value);
    }
    ASSERT_NE(pagetest::FindById(panels[1], 11222), nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(panels[1], 11222), "7");
    // A feed changed and its blend not looked at: the engineer is kept on the page.
    pagetest::Record().messages.clear();
    ChoosePage("Arrangement");
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.front().Contains("blend wasn't checked"));
    pagetest::Record().messages.clear();
    page = CurrentPage();
    books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    book = books.front();
    // The flows are typed where the user sees them, on the blend's tab.
    book->SetSelection(2);
    pagetest::Idle();
    // From there on the flows are entered on the blend page alone.
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    // Equal flows: the blend lies halfway between the feeds.
    const double flow1 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
    ASSERT_GT(flow1, 0.0);
    // The flows are entered in the blend page's table; a text that is no number is refused.
    wxWindow* flow2 = pagetest::FindByName(page, "flow.rate.2");
    ASSERT_NE(flow2, nullptr);
    const double initial2 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue();
    pagetest::TypeAndEnter(flow2, "lots");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), initial2);
    // A flow is shown with six significant digits.
    pagetest::TypeAndEnter(flow2, "12.3456");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(flow2), "12.3456");
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), 12.3456);
    // Equal flows: the blend lies halfway between the feeds.
    pagetest::TypeAndEnter(flow2, wxString::FromCDouble(flow1, 2));
    pagetest::Idle();
    EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), flow1, 1e-9);
    pagetest::Record().messages.clear(); // the refusal of "lots"
    pagetest::Click(pagetest::FindById(page, 12102)); // "Calculate blend"
    pagetest::Idle();
    // A feed flow's Enter designs the bed and tells the project window, also unchanged.
    {
        const EnterEffect same = EnterIn(flow2, wxString(), *ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1));
        EXPECT_TRUE(same.calculated);
        EXPECT_TRUE(same.marked);
    }
    const double blendNa = ModuleProject()->FindLiquidDetail("liquid/na.meql", 0)->GetDoubleValue();
    EXPECT_GT(blendNa, 0.1);
    EXPECT_LT(blendNa, 0.2);
    EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 0)->GetDoubleValue(), 2.0 * flow1, 1e-6);
    EXPECT_NE(pagetest::FindByName(page, "library.from.1"), nullptr);
    EXPECT_NE(pagetest::FindByName(page, "library.into.2"), nullptr);
    EXPECT_EQ(pagetest::FindByName(page, "library.from.0"), nullptr);
    EXPECT_EQ(pagetest::FindByName(page, "library.into.0"), nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    {
        // Beside the flows, what the bed treats per cycle, as the design gave it.
        wxWindow* gross = pagetest::FindByName(page, "project/wbrutto");
        ASSERT_NE(gross, nullptr);
        EXPECT_TRUE(gross->IsShownOnScreen());
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        EXPECT_EQ(pagetest::Shown(gross), wxString::FromUTF8(numbers.FormatSignificantDigits(Value("project/wbrutto"), 6)));
        EXPECT_GT(Value("project/wbrutto"), 0.0);
    }
    Screenshot("water-analysis-blend");
    {
        // Each water's summary: the blend's cation salinity lies between its feeds', as shown.
        auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(page);
        ASSERT_EQ(summaries.size(), 3u);
        auto shown = [&](int tab, const char* key) {
            return Number(pagetest::FindByName(summaries[static_cast<std::size_t>(tab)], key));
        };
        const double feed1 = shown(0, "summary/gsc"), feed2 = shown(1, "summary/gsc"), blend = shown(2, "summary/gsc");
        EXPECT_NEAR(feed1, 0.05, 0.006);
        EXPECT_NEAR(feed2, 0.25, 0.006);
        EXPECT_NEAR(blend, 0.5 * (feed1 + feed2), 0.011);
        EXPECT_NEAR(blend, ModuleProject()->FindLiquidDetail("summary/gsc", 0)->GetDoubleValue(), 0.006);
        // A ratio in percent: the weak anions' share of all anions of feed 1 (hydrogen
        // carbonate and silica against chloride).
        EXPECT_GT(shown(0, "summary/a2_a1a2"), 10.0);
        EXPECT_LT(shown(0, "summary/a2_a1a2"), 50.0);
        // A second feed's sodium raised: its summary follows at once.
        book->SetSelection(1);
        pagetest::Idle();
        wxWindow* sodium = nullptr;
        for (const auto& row : pagetest::FindAll<WaterAnalysisPanel>(page)[1]->GetCationRows())
            if (row.key == "na")
                sodium = row.input;
        ASSERT_NE(sodium, nullptr);
        pagetest::TypeAndEnter(sodium, "0.45");
        pagetest::Idle();
        EXPECT_NEAR(shown(1, "summary/gsc"), 0.45, 0.006);
        book->SetSelection(2);
        pagetest::Idle();
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(book->GetPage(2)))
            scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("water-analysis-blend-summary");
    }

    // The library dialog opens from a feed; closed without a choice, the feed stays as it was.
    const double feedNa = ModuleProject()->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue();
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_CANCEL; });
    book->SetSelection(0);
    pagetest::Click(pagetest::FindByName(page, "library.from.1"));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue(), feedNa);

    // Feed 1's water into feed 2 through the clipboard: the whole water comes, its flow too, as
    // a full analysis. Pasting is asked first; "No" keeps the feed.
    {
        const double flow1 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
        pagetest::Click(pagetest::FindByName(page, "copy.1"));
        pagetest::Record().answer = wxNO;
        pagetest::Click(pagetest::FindByName(page, "paste.2"));
        pagetest::Idle();
        EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/na.meql", 2)->GetDoubleValue(), 0.45, 1e-9);
        pagetest::Record().answer = wxYES;
        pagetest::Click(pagetest::FindByName(page, "paste.2"));
        pagetest::Idle();
        EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/na.meql", 2)->GetDoubleValue(), feedNa, 1e-9);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), flow1);
        EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/analysis.type", 2)->GetStringValue(), "FULL");
        ASSERT_EQ(pagetest::Record().messages.size(), 3u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("copied"));
        pagetest::Record().messages.clear();
    }
    // A note on feed 1: cancelled, nothing kept; written, kept and the button says so.
    {
        auto* comment = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.1"));
        ASSERT_NE(comment, nullptr);
        EXPECT_TRUE(SamePicture(comment->GetBitmapLabel(), "/icons/i16/gtk-edit.png"));
        EXPECT_TRUE(SamePicture(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.2"))
                                    ->GetBitmapLabel(),
                                "/icons/i16/gtk-edit.png"));
        pagetest::OnModalDialogs({});
        pagetest::Click(comment);
        EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue().empty());
        pagetest::OnModalDialogs([](wxDialog& dialog) {
            auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog);
            if (!entry)
                return static_cast<int>(wxID_CANCEL);
            entry->GetTextField()->SetValue("Condensate return, line B");
            pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
            return static_cast<int>(wxID_SAVE);
        });
        pagetest::Click(comment);
        pagetest::OnModalDialogs({});
        EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Condensate return, line B");
        EXPECT_TRUE(SamePicture(comment->GetBitmapLabel(), "/icons/i16/gtk-edit-mark.png"));
        // The comment window opens below the button, its right edge on the button's.
        Screenshot("water-analysis-feed-row");
    }

    SwitchLanguage("de");
    EXPECT_EQ(book->GetPageText(2), wxGetTranslation("Blend"));
    EXPECT_EQ(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "copy.1"))->GetToolTipText(),
              "Wasseranalyse kopieren");
    EXPECT_EQ(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "feed.add"))->GetToolTipText(),
              wxString::FromUTF8("Zulauf hinzufügen"));
    EXPECT_TRUE(SamePicture(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.1"))->GetBitmapLabel(),
                            "/icons/i16/gtk-edit-mark.png"));
    book->SetSelection(0);
    pagetest::Idle();
    Screenshot("water-analysis-de");
    SwitchLanguage("en");

    // Removing a feed is asked first; "No" keeps it.
    book->SetSelection(1);
    pagetest::Record().answer = wxNO;
    pagetest::Click(pagetest::FindById(page, 12101)); // "Remove feed"
    pagetest::Idle();
    EXPECT_EQ(book->GetPageCount(), 3u);
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(page, 12101));
    pagetest::Idle();
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/feed.count")->GetLongValue(), 1L);
    // One feed with its ions: the engineer goes on.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The blend's table of flows stands without gaps, its feed numbers and "Blend" framed, its
// number fields on a left border (the flows' also below); after a language switch "Feed No."
// follows while "Blend" and "Fraction" keep the language the page was built in.
TEST_F(MbPages, BlendFeedTableIsFramedAndKeepsItsBuiltLabels)
{
    NewProject("MB", "Mixed bed blend table");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
    ASSERT_EQ(book->GetPageCount(), 3u);
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* blend = book->GetPage(2);
    auto cell = [&](wxWindow* w) -> wxSizerItem* {
        return w && w->GetContainingSizer() ? w->GetContainingSizer()->GetItem(w) : nullptr;
    };
    wxWindow* feedNo = pagetest::FindByLabel(blend, "Feed No.");
    ASSERT_NE(feedNo, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(feedNo->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 18u);
    EXPECT_EQ(grid->GetCols(), 6);
    EXPECT_EQ(grid->GetHGap(), 0);
    EXPECT_EQ(grid->GetVGap(), 0);
    struct Case
    {
        wxWindow* window;
        int sides;
        const char* what;
    };
    const Case cases[] = {
        {grid->GetItem(1)->GetWindow(), wxALL, "feed number"},
        {grid->GetItem(4)->GetWindow(), wxALL, "Blend"},
        {pagetest::FindByName(blend, "flow.rate.2"), wxLEFT | wxBOTTOM, "feed flow"},
        {grid->GetItem(10)->GetWindow(), wxLEFT | wxBOTTOM, "blend flow"},
        {grid->GetItem(14)->GetWindow(), wxLEFT, "feed fraction"},
    };
    for (const Case& c : cases)
    {
        wxSizerItem* item = cell(c.window);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides) << c.what;
        EXPECT_EQ(item->GetBorder(), 3) << c.what;
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL) << c.what;
    }
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(blend, wxGetTranslation("Feed No.")), nullptr);
    EXPECT_NE(pagetest::FindByLabel(blend, "Blend"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(blend, "Fraction"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(blend, wxGetTranslation("Fraction")), nullptr);
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

TEST_F(MbPages, FeedSamplingDetailsAreKeptWithTheProject)
{
    NewProject("MB", "Mixed bed sampling");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(page, 12110), "Condensate return");
    pagetest::TypeAndEnter(pagetest::FindById(page, 12124), "Turbine hall, line B");
    auto* type = dynamic_cast<wxChoice*>(pagetest::FindById(page, 12111));
    auto* country = dynamic_cast<wxComboBox*>(pagetest::FindById(page, 12112));
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(page, 12113));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(country, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_GT(type->GetCount(), 1u);
    ASSERT_GT(country->GetCount(), 2u);
    ASSERT_TRUE(pagetest::Choose(type, 1));
    const wxString chosenCountry = country->GetString(2);
    ASSERT_TRUE(pagetest::Choose(country, chosenCountry));
    // A date not yet come is taken as today, in the project and on the picker.
    {
        const wxDateTime future = wxDateTime::Today() + wxDateSpan::Year();
        date->SetValue(future);
        wxDateEvent ahead(date, future, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(ahead);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(
            wxDateTime::Today()));
        EXPECT_TRUE(date->GetValue().IsSameDate(wxDateTime::Today()));
    }
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    auto text = [&](const char* key) { return ModuleProject()->FindLiquidDetail(key, 1)->GetStringValue(); };
    EXPECT_EQ(text("liquid/water.source"), "Condensate return");
    EXPECT_EQ(text("liquid/place"), "Turbine hall, line B");
    const wxString typeCode = text("liquid/water.type"), countryCode = text("liquid/country");
    EXPECT_FALSE(typeCode.empty());
    EXPECT_EQ(countryCode.length(), 2u);
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    EXPECT_TRUE(Panel()->IsProjectChanged());
    Screenshot("water-analysis-sampling");

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12110)), "Condensate return");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12124)), "Turbine hall, line B");
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindById(page, 12111))->GetSelection(), 1);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12112)), chosenCountry);
    EXPECT_TRUE(dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(page, 12113))->GetValue().IsSameDate(sampled));
    // Leaving a field without typing keeps the project as it was.
    pagetest::Leave(pagetest::FindById(page, 12124));
    pagetest::Idle();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Enter in a feed's flow, water source or place designs the bed and tells the project window
// once, whether or not the value changed.
TEST_F(MbPages, AFeedsEnterDesignsTheBedAndMarksTheWindowOnce)
{
    ASSERT_NE(OpenSample("MB"), 0);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    struct Case
    {
        const char* field;
        wxWindow* control;
        const char* typed; // "": Enter on the value as shown
    };
    const Case cases[] = {{"water source", pagetest::FindById(page, 12110), ""},
                          {"place", pagetest::FindById(page, 12124), ""},
                          {"flow", feeds.front()->GetFlowField(), ""},
                          {"place", pagetest::FindById(page, 12124), "Condensate tank"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " typed \"" + c.typed + "\"");
        ASSERT_NE(c.control, nullptr);
        DetailData& volume = *ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        int changeEvents = 0;
        auto count = [&](wxCommandEvent& event) {
            ++changeEvents;
            event.Skip();
        };
        Panel()->Bind(vtCHANGE_EVENT, count);
        const EnterEffect effect = EnterIn(c.control, c.typed, volume);
        Panel()->Unbind(vtCHANGE_EVENT, count);
        EXPECT_TRUE(effect.calculated);
        EXPECT_TRUE(effect.marked);
        EXPECT_EQ(changeEvents, 1);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The feed water block on the resins page of every kind: flow, running time, volume and lines
// for a design, the flow and lines alone for a check; the page is not left without them.
// The row labels of the design's resins page end with a colon, in every language; the rinse
// water heading has none.
// The summary under each water is the mixed bed's own, known to the toolkit by its class name
// and made from it as an empty panel.
TEST_F(MbPages, AnalysisSummaryIsTheMixedBedsOwnByClassName)
{
    NewProject("MB", "Mixed bed summary");
    const wxClassInfo* info = wxClassInfo::FindClass("MBWaterAnalysisSummaryPanel");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("MBWaterAnalysisSummaryPanel"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassInfo(), info);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Water Analysis Main");
    int summaries = 0;
    pagetest::detail::Walk(page, [&](wxWindow* w) { summaries += w->GetClassInfo() == info ? 1 : 0; });
    EXPECT_GE(summaries, 1);
}

TEST_F(MbPages, ResinsPageRowLabelsEndWithAColonInEveryLanguage)
{
    NewProject("MB", "Mixed bed labels");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    struct LabelCase
    {
        const char* english;
        const char* german; // UTF-8
    };
    const LabelCase cases[] = {{"Resin", "Harz"},
                               {"Safety factor", "Sicherheitsfaktor"},
                               {"Regenerant", "Regeneriermittel"},
                               {"Fast rinse", "Schnellspülung"},
                               {"Slow rinse", nullptr},
                               {"1. Dilution", nullptr},
                               {"Conductivity", nullptr},
                               {"Silica", nullptr}};
    auto check = [&](const char* step) {
        for (const LabelCase& c : cases)
        {
            const wxString english = wxString::FromUTF8(c.english);
            const wxString shown = wxGetTranslation(english);
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), shown + ":"), nullptr) << step << ": " << c.english;
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), shown), nullptr) << step << ": " << c.english;
        }
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Rinse water consumption") + ":"), nullptr)
            << step;
        // The resins' label closes up to their choices: it ends where the safety factors' does.
        wxWindow* resin = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Resin") + ":");
        wxWindow* factor = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Safety factor") + ":");
        if (resin && factor)
            EXPECT_EQ(resin->GetScreenRect().GetRight(), factor->GetScreenRect().GetRight()) << step;
    };
    check("English");
    SwitchLanguage("de");
    check("German");
    for (const LabelCase& c : cases)
        if (c.german)
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8(c.german) + ":"), nullptr) << c.german;
    SwitchLanguage("en");
    check("English again");
}

// The feed water block on the resins page of every kind widens with its labels and units: after
// a switch to German and to US units nothing of it is cut at its edge, and back in English and
// international units it takes its old width again.
TEST_F(MbPages, FeedWaterBlockFitsItsLabelsAfterALanguageOrUnitSwitch)
{
    NewProject("MB", "Mixed bed feed water block");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "RTUMB")
        {
            ChooseKind(kind);
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        }
        else
            ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        ASSERT_EQ(blocks.size(), 1u);
        FeedWaterSpecification* block = blocks.front();
        const int english = block->GetSize().x;
        auto whole = [&](const std::string& where) {
            pagetest::Idle();
            ASSERT_NE(block->GetSizer(), nullptr);
            EXPECT_GE(block->GetSize().x, block->GetSizer()->GetMinSize().x) << where;
            // Every label and unit stands within the block.
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(block))
                EXPECT_LE(text->GetRect().GetRight(), block->GetClientSize().x) << where << ": " << text->GetLabel();
        };
        SwitchLanguage("de");
        whole("German");
        Screenshot(std::string("resins-and-regenerants-feed-water-de-") + kind);
        SwitchUnits("us");
        whole("German, US units");
        SwitchUnits("iso");
        SwitchLanguage("en");
        whole("English");
        EXPECT_EQ(block->GetSize().x, english);
    }
}

TEST_F(MbPages, FeedWaterSpecificationOnEveryResinsPage)
{
    NewProject("MB", "Mixed bed feed water");
    EnterFeed();
    auto block = [&]() -> FeedWaterSpecification* {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        return blocks.size() == 1 ? blocks.front() : nullptr;
    };
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    FeedWaterSpecification* feed = block();
    ASSERT_NE(feed, nullptr);
    auto field = [&](const char* key) { return pagetest::FindByName(feed, key); };
    // The block lies below the resins: scrolled into view for the pictures.
    auto showBlock = [&]() {
        int unit = 1;
        Page()->GetScrollPixelsPerUnit(nullptr, &unit);
        const int y = Page()->CalcUnscrolledPosition(feed->GetScreenPosition() - Page()->GetScreenPosition()).y;
        Page()->Scroll(0, std::max(0, y - 300) / std::max(1, unit));
        pagetest::Idle();
    };
    ASSERT_NE(field("project/lz"), nullptr);
    ASSERT_NE(field("project/wbrutto"), nullptr);
    // One line unless the engineer says otherwise; none is taken as one.
    EXPECT_EQ(pagetest::Shown(field("project/nlines")), "1");
    pagetest::TypeAndEnter(field("project/nlines"), "0");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("project/nlines")->GetLongValue(), 1);
    pagetest::TypeAndEnter(field("project/nlines"), "2");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("project/nlines")->GetLongValue(), 2);
    // Flow and running time give the volume through the design calculation.
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::TypeAndEnter(field("project/lz"), "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/qbrutto"), 40.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 4000.0, 1e-6);
    EXPECT_NEAR(Number(field("project/wbrutto")), 4000.0, 0.5);
    showBlock();
    Screenshot("resins-and-regenerants-feed-water");

    // Without flow and volume (typed, not even confirmed) nothing relates the line: the engineer
    // stays on the page and is told why.
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Type(field("project/qbrutto"), "0");
    pagetest::Type(field("project/wbrutto"), "0");
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().StartsWith("Check end point"));
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Feed water specification is missing"))
        << pagetest::Record().messages.back();
    feed = block();
    ASSERT_NE(feed, nullptr);
    pagetest::Type(field("project/wbrutto"), "4000");
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/wbrutto"), 4000.0, 1e-6);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");

    // A check rates the installed bed for a flow: no running time or volume in its block.
    ChooseKind("MBCHECK");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    feed = block();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(field("project/lz"), nullptr);
    EXPECT_EQ(field("project/wbrutto"), nullptr);
    EXPECT_EQ(pagetest::Shown(field("project/nlines")), "2");
    showBlock();
    Screenshot("resins-and-regenerants-check-feed-water");
    // No volumes installed yet: the check's calculation says so, which is not this block's.
    pagetest::Record().Clear();

    // The rental unit's page has the whole block.
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    feed = block();
    ASSERT_NE(feed, nullptr);
    EXPECT_NE(field("project/lz"), nullptr);
    showBlock();
    Screenshot("resins-and-regenerants-rental-unit-feed-water");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page shows its figures in six significant digits (the check's safety factors in
// two decimals): an end point of 0.12345 uS/cm and an acid of 31.2345 % read as typed, on the
// design's page and on the check's.
TEST_F(MbPages, ResinsPageFiguresInSixSignificantDigits)
{
    NewProject("MB", "Mixed bed figures");
    EnterFeed();
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        const std::pair<const char*, const char*> typed[] = {{"step/wqlf", "0.12345"}, {"stepcomp/konz.d", "31.2345"},
                                                             {"step/bv.fast.in", "5.25"}};
        for (const auto& [key, text] : typed)
        {
            wxWindow* field = pagetest::FindByName(CurrentPage(), key);
            ASSERT_NE(field, nullptr) << key;
            pagetest::TypeAndEnter(field, text);
            pagetest::Idle();
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), key)), text) << key;
        }
        EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 31.2345, 1e-9);
        if (kind[2] == 'C')
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "compcomp/sf")), "1.00");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The design's safety factors and resin ratio are stated in hundredths, trailing zeros included:
// a factor of 1 reads "1.00", a ratio of 1.5 "1.50".
TEST_F(MbPages, ResinsPageSafetyFactorsAndRatioKeepTheirDecimals)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ModuleProject()->FindDetail("compcomp/sf", 1, 1, 1, 1)->SetValue(1.0);
    ModuleProject()->FindDetail("compcomp/sf", 1, 1, 1, 2)->SetValue(1.1);
    ModuleProject()->FindDetail("step/ratio.sac.sba", 1)->SetValue(1.5);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.00");
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 2)), "1.10");
    EXPECT_EQ(pagetest::Shown(Page()->FindField("step/ratio.sac.sba", 1)), "1.50");
    // Typed, the factor is shown so again.
    pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 2), "1.2");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 2)), "1.20");
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 2), 1.2, 1e-12);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each figure of the regeneration table stands whole in its field, six significant digits
// included: an acid of 31.2345 % reads so on the design's page and on the check's, not cut to
// "31.23".
TEST_F(MbPages, ResinsPageRegenerationFiguresStandWholeInTheirFields)
{
    NewProject("MB", "Mixed bed figures whole");
    EnterFeed();
    struct Figure
    {
        const char* key;
        int component;
        double stored;
    };
    const Figure figures[] = {{"stepcomp/rmb", 1, 180.123},     {"stepcomp/rmb", 2, 180.765},
                              {"stepcomp/konz.d", 1, 31.2345},  {"stepcomp/konz.d", 2, 48.7654},
                              {"stepcomp/konz.a1", 1, 5.12345}, {"stepcomp/konz.a1", 2, 4.12345},
                              {"stepcomp/reg.temp", 2, 35.1234}, {"stepcomp/bv.ww.in", 1, 5.67891},
                              {"stepcomp/bv.ww.in", 2, 5.67891}, {"step/bv.fast.in", -1, 12.3456},
                              {"step/t.bw", -1, 15.1234},       {"step/bw.temp", -1, 20.1234}};
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        for (const Figure& f : figures)
        {
            DetailData* d = ModuleProject()->FindDetail(f.key, 1, -1, -1, f.component);
            ASSERT_NE(d, nullptr) << f.key;
            d->SetValue(f.stored);
        }
        ASSERT_NE(Page(), nullptr);
        Page()->TransferDetailsToWindow();
        pagetest::Idle();
        int found = 0;
        for (const Figure& f : figures)
        {
            SCOPED_TRACE(std::string(f.key) + " component " + std::to_string(f.component));
            VtTextCtrl* field = Page()->FindField(f.key, 1, f.component);
            if (!field)
                continue;
            ++found;
            // The field's frame and inner margin take some 10 pixels on either side of the text.
            const wxString shown = field->GetValue();
            EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + 2 * field->FromDIP(10))
                << "\"" << shown << "\" cut in a field " << field->GetSize().x << " px wide";
        }
        EXPECT_GE(found, 8);
        EXPECT_EQ(pagetest::Shown(Page()->FindField("stepcomp/konz.d", 1, 1)), "31.2345");
        pagetest::ScrollIntoView(Page()->FindField("step/bw.temp", 1));
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-figures-whole-") + kind));
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The design's resins page reads from the top: the resins and, beside them or below where the
// page is narrow, the end point; then the feed water, the kind of regeneration and its figures.
TEST_F(MbPages, ResinsPageBoxesStandInTheirOrder)
{
    NewProject("MB", "Mixed bed boxes");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto top = [this](const wxString& title) {
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(CurrentPage()))
            if (box->GetLabel() == title)
                return box->GetScreenPosition().y;
        ADD_FAILURE() << "no box " << title;
        return -1;
    };
    // The feed water block is found by its class; its box holds nothing else.
    const auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    const int feed = blocks.front()->GetScreenPosition().y;
    const int resins = top("Resin selection"), end = top("End point"), regeneration = top("Regeneration parameter");
    EXPECT_LE(resins, end);
    EXPECT_LT(end, feed);
    EXPECT_LT(feed, regeneration);
}

// A water handed on by the step before (as a combined project hands it: the analysis, then its
// flow) brings its flow: the resins page's source flow rate and the filter page's gross flow show
// it, and the bed is laid out for it over the running time typed before.
TEST_F(MbPages, HandedOnWaterBringsItsFlow)
{
    NewProject("MB", "Mixed bed after a line");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto field = [&](const char* key) -> wxWindow* {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        return blocks.size() == 1 ? pagetest::FindByName(blocks.front(), key) : nullptr;
    };
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::TypeAndEnter(field("project/lz"), "100");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    const double resin40 = Value("compcomp/vol", 1, 1, 1, 1);
    ASSERT_GT(resin40, 0.0);

    Project* mb = ModuleProject();
    const LiquidData water = *mb->GetLiquid(1);
    mb->SetInputWaterAnalysis(water);
    mb->SetInputWaterFlow(57.0);
    mb->CalculateFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Number(field("project/qbrutto")), 57.0, 1e-9);
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_NEAR(Value("project/qbrutto"), 57.0, 1e-9);
    EXPECT_NEAR(Number(Field("Gross flow rate:")), 57.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 5700.0, 1e-6);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), resin40 * 1.2) << "a bed for the larger flow";
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Operating capacities stated by hand on the filter page: kept as the given capacities, kept
// when the page is opened again, given up only when "Manual input" is cleared.
TEST_F(MbPages, ManualOperatingCapacitiesAreKeptUntilCleared)
{
    NewProject("MB", "Mixed bed manual capacities");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    const double designed = Value("compcomp/nk", 1, 1, 1, 1);
    ASSERT_GT(designed, 0.0);
    EXPECT_FALSE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());
    wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 2), 1.0);
    VtTextCtrl* cation = Page()->FindField("compcomp/nk", 1, 1);
    ASSERT_NE(cation, nullptr);
    EXPECT_TRUE(cation->IsEnabled());
    EXPECT_TRUE(cation->IsEditable());
    pagetest::TypeAndEnter(cation, "0.9");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 0.9, 1e-9);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), 0.9, 1e-9);
    // The anion capacity, not typed, stays the design's.
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 2), 0.0);
    Screenshot("filter-dimensioning-manual-capacities");

    // The capacity is stated on the filter page alone; the resins page's safety factors are
    // not in play.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk.init", 1, 1), nullptr);
    EXPECT_FALSE(Page()->FindField("compcomp/sf", 1, 1)->IsEnabled());
    // Opening the filter page again keeps the engineer's capacity.
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 0.9, 1e-9);
    EXPECT_NEAR(Number(Page()->FindField("compcomp/nk", 1, 1)), 0.9, 1e-6);

    // Cleared: the design's capacities again, fields read-only.
    manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, false);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), designed, 1e-9);
    EXPECT_FALSE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());

    // A rental unit's one charge takes a stated capacity the same way. Its capacity field is a
    // result like the rest of the grid, read-only and in the results' colour, never greyed out;
    // it opens for typing while "Manual input" is ticked.
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // The unit's grid stands unframed; the plant's figures are the page's one box.
    for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(CurrentPage()))
        if (b->IsShown())
            EXPECT_EQ(b->GetLabel(), "Project specification");
    const wxColour resultColour = Page()->FindField("compcomp/ik", 1, 1)->GetBackgroundColour();
    auto expectResultLook = [&](const char* when) {
        VtTextCtrl* capacity = Page()->FindField("compcomp/nk", 1, 1);
        ASSERT_NE(capacity, nullptr) << when;
        EXPECT_TRUE(capacity->IsEnabled()) << when;
        EXPECT_FALSE(capacity->IsEditable()) << when;
        EXPECT_EQ(capacity->GetBackgroundColour(), resultColour) << when;
    };
    expectResultLook("unticked");
    manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    ASSERT_TRUE(Page()->FindField("compcomp/nk", 1, 1)->IsEnabled());
    EXPECT_TRUE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());
    pagetest::TypeAndEnter(Page()->FindField("compcomp/nk", 1, 1), "1.2");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 1.2, 1e-9);
    Screenshot("filter-dimensioning-rental-unit-manual-capacity");
    pagetest::SetChecked(manual, false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    expectResultLook("cleared again");
    Screenshot("filter-dimensioning-rental-unit-capacity-read-only");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Unticked, "Manual input" means the design's capacities: a capacity stated before (a project
// stored with one, or one left from manual mode) is given up when the filter page opens, on a
// design and on a rental unit alike, and the page shows what the design gives.
TEST_F(MbPages, ManualInputOffGivesTheCalculatedCapacityWhateverWasStatedBefore)
{
    for (const char* kind : {"MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        NewProject("MB", wxString("Capacity given before ") + kind);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        if (wxString(kind) != "MB")
            ChooseKind(kind);
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        ASSERT_FALSE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
        const double designed = Value("compcomp/nk", 1, 1, 1, 1);
        ASSERT_GT(designed, 0.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ModuleProject()->FindDetail("compcomp/nk.init", 1, 1, 1, 1)->SetValue(designed * 1.7);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
        EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), designed, 1e-9);
        EXPECT_NEAR(Number(Page()->FindField("compcomp/nk", 1, 1)), designed, 1e-3 * designed);
        VtTextCtrl* capacity = Page()->FindField("compcomp/nk", 1, 1);
        EXPECT_FALSE(capacity->IsEnabled() && capacity->IsEditable()) << "nothing can be typed";
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter pages of the three kinds make "Manual input", the capacities that may be stated by
// hand and a rental unit's inner diameter with their window ids. Outside manual mode every
// capacity is a result like the others (read-only, in the results' colour, not greyed out);
// ticked, it opens for typing.
TEST_F(MbPages, FilterPagesNumberTheirManualCapacitiesAndShowThemAsResultsUntilTicked)
{
    NewProject("MB", "Mixed bed filter window ids");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    struct Numbered
    {
        int id;
        const char* key; // null: the "Manual input" box
        int component;
    };
    struct Kind
    {
        const char* kind;
        std::vector<Numbered> numbered;
        std::vector<int> absent;
    };
    const std::vector<Numbered> bed = {{10505, nullptr, -1},
                                       {10506, "compcomp/nk", 1},
                                       {10507, "compcomp/nk", 2},
                                       {10508, "compcomp/nk.a3sio2", 2},
                                       {10509, "compcomp/nk.sio2", 2}};
    const Kind kinds[] = {
        {"MB", bed, {10102}},
        {"MBCHECK", bed, {10102}},
        {"RTUMB", {{10505, nullptr, -1}, {10506, "compcomp/nk", 1}, {10102, "filter/d", -1}}, {10507, 10508, 10509}},
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        // A check has nothing to rate until its volumes are given (the kind's first design says so).
        pagetest::Record().Clear();
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        for (const Numbered& n : k.numbered)
        {
            wxWindow* expected = n.key ? static_cast<wxWindow*>(Page()->FindField(n.key, 1, n.component))
                                       : pagetest::FindByName(CurrentPage(), "manual.input");
            ASSERT_NE(expected, nullptr) << n.id;
            EXPECT_EQ(pagetest::FindById(CurrentPage(), n.id), expected) << n.id;
        }
        for (int id : k.absent)
            EXPECT_EQ(pagetest::FindById(CurrentPage(), id), nullptr) << id;
        const wxColour resultColour = Page()->FindField("compcomp/ik", 1, 1)->GetBackgroundColour();
        std::vector<VtTextCtrl*> capacities;
        for (const Numbered& n : k.numbered)
            if (n.key && wxString(n.key).StartsWith("compcomp/nk"))
                capacities.push_back(Page()->FindField(n.key, 1, n.component));
        for (VtTextCtrl* capacity : capacities)
        {
            SCOPED_TRACE(capacity->GetId());
            EXPECT_TRUE(capacity->IsEnabled());
            EXPECT_FALSE(capacity->IsEditable());
            EXPECT_EQ(capacity->GetBackgroundColour(), resultColour);
        }
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10505), true);
        pagetest::Idle();
        for (const Numbered& n : k.numbered)
            if (n.key && wxString(n.key).StartsWith("compcomp/nk"))
            {
                VtTextCtrl* capacity = Page()->FindField(n.key, 1, n.component);
                EXPECT_TRUE(capacity->IsEnabled() && capacity->IsEditable()) << n.id;
                EXPECT_NE(capacity->GetBackgroundColour(), resultColour) << n.id;
            }
        Screenshot(("filter-dimensioning-manual-ids-" + wxString(k.kind).Lower()).ToStdString());
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10505), false);
        pagetest::Idle();
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's charge brings the purest water it gives: another resin sets the permissible
// resistivity (and conductivity) to its own, so that an end point it reaches is taken and one it
// cannot reach is refused, whichever resin was chosen first.
TEST_F(MbPages, ReadyToUseResinChangeTakesTheNewResinsPermissibleEndPoint)
{
    NewProject("MB", "Rental unit resins");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    wxWindow* choice = pagetest::FindByName(CurrentPage(), "resin1");
    ASSERT_NE(choice, nullptr);
    struct Case
    {
        const char* resin;
        double purest; // MOhm cm
    } const cases[] = {{"MB ready mix high purity 1", 18.0}, {"MB ready mix 1", 5.0}, {"MB ready mix high purity 1", 18.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resin);
        ASSERT_TRUE(pagetest::Choose(choice, c.resin));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), c.resin);
        EXPECT_NEAR(Value("step/wqws.info", 1), c.purest, 1e-9);
        EXPECT_NEAR(Value("step/wqlf.info", 1), 1.0 / c.purest, 1e-12);
        EXPECT_NEAR(Value("compcomp/sr", 1, 1, 1, 1), -5.0, 1e-9);
    }
    // A conductivity typed is the resistivity's reciprocal.
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(conductivity, nullptr);
    pagetest::TypeAndEnter(conductivity, "0.1");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    // 10 MOhm cm is within the high-purity charge's reach: the page may be left towards it.
    ModuleProject()->FindDetail("step/wqws", 1)->SetValue(10.0);
    ModuleProject()->FindDetail("step/wqlf", 1)->SetValue(0.1);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_NEAR(Value("step/wqws.info", 1), 18.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The click only queues the kind change: the new kind is laid out once the click has been handled.
TEST_F(MbPages, AKindChangeIsLaidOutAfterTheClick)
{
    NewProject("MB", "Kind change after the click");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), "kind.RTUMB"));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
    click.SetInt(1);
    click.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), "MB");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), "RTUMB");
    EXPECT_EQ(ModuleProject()->GetStatus(), 2);
}

// A kind change still queued when its page goes (another page chosen) or its window is closed
// under it is dropped: the project keeps the kind it has, laid out as it was, and no half-made
// change stays. A closed window goes only at the next idle time, after the queue has run, so the
// queue is let run while it still stands. Once the click has been handled the kind is laid out and
// the window knows of the change: closing it then asks about the unsaved change.
TEST_F(MbPages, AQueuedKindChangeGoesWithItsPageOrItsClosedWindow)
{
    enum class Then
    {
        OtherPage,
        WindowClosedAtOnce,
        ClosedAfterwards
    };
    struct Case
    {
        const char* name;
        Then then;
        const char* kind; // afterwards
        bool asked;       // whether closing asked about unsaved changes
    };
    const Case cases[] = {{"another page chosen", Then::OtherPage, "MB", false},
                          {"window closed at once", Then::WindowClosedAtOnce, "MB", false},
                          {"closed once the click was handled", Then::ClosedAfterwards, "RTUMB", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("MB", "Kind change left behind");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), "kind.RTUMB"));
        ASSERT_NE(radio, nullptr);
        ModuleProject()->ResetStatus(5);
        ModuleProject()->SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetInt(1);
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
        wxCommandEvent close(vtCLOSEPROJECT_EVENT, -1);
        switch (c.then)
        {
        case Then::OtherPage:
            Panel()->GetTree()->SelectItem(PageItem("Water analysis"));
            break;
        case Then::WindowClosedAtOnce:
            Window()->GetEventHandler()->ProcessEvent(close);
            break;
        case Then::ClosedAfterwards:
            pagetest::Idle();
            Window()->GetEventHandler()->AddPendingEvent(close);
            break;
        }
        wxTheApp->ProcessPendingEvents();
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), c.kind);
        const bool laidOut = wxString(c.kind) == "RTUMB";
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.type", 1, 1, 1, 1)->GetStringValue(),
                  laidOut ? "RTUMB" : "SAC");
        // A lookup of a component the compartment lacks throws.
        bool secondResin = false;
        try
        {
            secondResin = ModuleProject()->FindDetail("compcomp/resin.type", 1, 1, 1, 2) != nullptr;
        }
        catch (const std::out_of_range&)
        {
        }
        EXPECT_EQ(secondResin, !laidOut);
        EXPECT_EQ(ModuleProject()->GetStatus(), laidOut ? 2 : 5);
        EXPECT_EQ(ModuleProject()->GetChanged(), laidOut);
        pagetest::Idle();
        EXPECT_EQ(Window() == nullptr, c.then != Then::OtherPage);
        ASSERT_EQ(pagetest::Record().messages.size(), c.asked ? 1u : 0u);
        if (c.asked)
            EXPECT_TRUE(pagetest::Record().messages[0].Contains("unsaved changes")) << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The buttons show the stored kind whenever the page shows the project's details.
TEST_F(MbPages, ArrangementButtonsShowTheStoredKind)
{
    NewProject("MB", "Buttons show the stored kind");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    auto* page = dynamic_cast<VtPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    for (const char* stored : {"MBCHECK", "RTUMB", "MB"})
    {
        SCOPED_TRACE(stored);
        ModuleProject()->FindDetail("arrangement/type")->SetValue(wxString(stored));
        page->TransferDetailsToWindow();
        for (const char* kind : {"MB", "RTUMB", "MBCHECK"})
        {
            auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(page, wxString("kind.") + kind));
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->GetValue(), wxString(kind) == stored) << kind;
        }
    }
}

// The resins page of every kind scrolls a pixel at a time, as the other pages do.
TEST_F(MbPages, ResinsPageOfEveryKindScrollsByThePixel)
{
    NewProject("MB", "Resins page scrolled");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        int x = 0, y = 0;
        Page()->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The arrangement page as built: the box "Design selection" holding the three bold buttons in
// their order as one group, scrolled a pixel at a time. Opening it raises a project below its
// level to 2 (both status levels) and leaves a later level as it is, marking nothing changed.
TEST_F(MbPages, ArrangementPageControlsAndTheStatusItsOpeningSets)
{
    NewProject("MB", "Arrangement page as opened");
    EnterFeed();
    const char* labels[] = {"Mixed bed", "Ready to use mixed bed", "Mixed bed check"};
    for (const auto& [before, after] : {std::pair<long, long>{0, 2}, {1, 2}, {5, 5}})
    {
        SCOPED_TRACE(before);
        ModuleProject()->ResetStatus(before);
        ModuleProject()->SetChanged(false);
        auto* page = dynamic_cast<DetailPageWrapper*>(PageInPlainWindow("Arrangement"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), after);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), after);
        EXPECT_FALSE(ModuleProject()->GetChanged());
        int x = 0, y = 0;
        page->GetPage()->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
        const auto buttons = pagetest::FindAll<wxRadioButton>(page);
        ASSERT_EQ(buttons.size(), std::size(labels));
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetLabel(), labels[i]);
            EXPECT_EQ(buttons[i]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << labels[i];
            auto* box = dynamic_cast<wxStaticBox*>(buttons[i]->GetParent());
            ASSERT_NE(box, nullptr) << labels[i];
            EXPECT_EQ(box->GetLabel(), "Design selection");
            // The group box stands on a borderless tab-traversal panel inside a sunken
            // scrolled window that scrolls a pixel at a time.
            wxWindow* content = box->GetParent();
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(content->HasFlag(wxTAB_TRAVERSAL)) << labels[i];
            EXPECT_EQ(content->GetBorder(), wxBORDER_NONE) << labels[i];
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(content->GetParent());
            ASSERT_NE(scrolled, nullptr) << labels[i];
            EXPECT_EQ(scrolled->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_SUNKEN)) << labels[i];
            int sx = 0, sy = 0;
            scrolled->GetScrollPixelsPerUnit(&sx, &sy);
            EXPECT_EQ(sx, 1);
            EXPECT_EQ(sy, 1);
            EXPECT_EQ(scrolled->GetParent(), page->GetPage()) << labels[i];
        }
        EXPECT_TRUE(buttons[0]->GetValue());
        buttons[2]->SetValue(true);
        EXPECT_FALSE(buttons[0]->GetValue());
        EXPECT_FALSE(buttons[1]->GetValue());
    }
}

// Choosing another design kind lays its arrangement out and puts both status levels back to the
// arrangement's, whatever they were, but calculates nothing: the later pages design the new kind.
// A rental unit's resins page then shows the end point its charge gives (its feed-water block
// calculates the unit as it is built) and takes a requested end point within it, refusing one
// beyond it.
TEST_F(MbPages, AKindChangeRunsNoDesignYetTheRentalUnitsEndPointIsKnown)
{
    NewProject("MB", "Kind change runs no design");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MBCHECK", "RTUMB", "MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(5);
        // Every design writes the net throughput: a stand-in shows whether one ran.
        ModuleProject()->FindDetail("project/wnetto")->SetValue(-1.0);
        pagetest::Record().Clear();
        ChooseKind(kind);
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), kind);
        EXPECT_EQ(ModuleProject()->GetStatus(), 2);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
        EXPECT_DOUBLE_EQ(Value("project/wnetto"), -1.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::string charge =
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue().ToStdString();
    ASSERT_FALSE(charge.empty());
    const double purest = Settings::GetSetting("MB", "wqws.init", "-", charge, "RTUMB").GetDoubleValue();
    const double requested = Settings::GetSetting("MB", "wqlf.init", "-", "-", "RTUMB").GetDoubleValue();
    ASSERT_GT(purest, 0.0);
    ASSERT_GE(requested * 1.01, 1.0 / purest);
    EXPECT_NEAR(Value("step/wqws.info", 1), purest, 1e-12);
    EXPECT_NEAR(Value("step/wqlf.info", 1), 1.0 / purest, 1e-12);
    EXPECT_NEAR(Number(Page()->FindField("step/wqws.info", 1)), purest, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), requested, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), 1.0 / requested, 1e-12);
    EXPECT_GT(Value("step/wqsio2.info", 1), 0.0);
    EXPECT_NEAR(Value("step/wqsio2", 1), Value("step/wqsio2.info", 1), 1e-15);
    Screenshot("resins-and-regenerants-rental-after-kind-change");
    // A purer water than the charge gives is refused with the end-point message...
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(conductivity, nullptr);
    pagetest::TypeAndEnter(conductivity, wxString::FromCDouble(0.5 / purest));
    pagetest::Idle();
    pagetest::Record().Clear();
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("The requested end point is not within the permissible limits"))
        << pagetest::Record().messages[0];
    // ... one within its reach is taken, and the filter page designs the unit for it.
    pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), wxString::FromCDouble(2.0 / purest));
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    EXPECT_NEAR(Value("step/wqlf", 1), 2.0 / purest, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), purest / 2.0, 1e-9);
    EXPECT_NEAR(Value("step/wqws.info", 1), purest, 1e-12);
    EXPECT_GT(Value("project/wnetto"), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's resins page designs nothing (the unit is sized on its filter page): an Enter,
// a resin chosen and an adopted end point only store. Enter in the requested conductivity gives
// the resistivity as its reciprocal and the reverse, 0 for 0.
TEST_F(MbPages, ReadyToUseResinsPageRunsNoDesignAndTakesTheOtherEndPointAsItsReciprocal)
{
    NewProject("MB", "Rental unit resins page designs nothing");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    DetailData* result = ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    struct Case
    {
        const char* key;
        const char* typed;
        double conductivity, resistivity; // stored afterwards
    };
    const Case cases[] = {{"step/wqlf", "0.1", 0.1, 10.0}, {"step/wqws", "4", 0.25, 4.0},
                          {"step/wqws", "8", 0.125, 8.0},  {"step/wqlf", "0.2", 0.2, 5.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        VtTextCtrl* field = Page()->FindField(c.key, 1);
        ASSERT_NE(field, nullptr);
        const EnterEffect effect = EnterIn(field, c.typed, *result);
        EXPECT_FALSE(effect.calculated);
        EXPECT_TRUE(effect.marked);
        EXPECT_NEAR(Value("step/wqlf", 1), c.conductivity, 1e-12);
        EXPECT_NEAR(Value("step/wqws", 1), c.resistivity, 1e-9);
    }
    // 0 lies below the catalogue's least requested conductivity and resistivity: refused, the
    // end point stays.
    for (const char* key : {"step/wqlf", "step/wqws"})
    {
        SCOPED_TRACE(key);
        const EnterEffect effect = EnterIn(Page()->FindField(key, 1), "0", *result);
        EXPECT_FALSE(effect.calculated);
        EXPECT_NEAR(Value("step/wqlf", 1), 0.2, 1e-12);
        EXPECT_NEAR(Value("step/wqws", 1), 5.0, 1e-9);
    }
    // The safety factor, a resin chosen and an adopted end point: stored, not designed.
    EXPECT_FALSE(EnterIn(Page()->FindField("compcomp/sf", 1), "1.1", *result).calculated);
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), 1.1, 1e-9);
    result->SetValue(-1.0);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10051), "MB ready mix high purity 1"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(),
              "MB ready mix high purity 1");
    pagetest::Click(pagetest::FindById(CurrentPage(), 10111));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqws", 1), 18.0, 1e-9);
    EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);
    // The filter page sizes the unit.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(result->GetDoubleValue(), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The installed bed's and the rental unit's resins pages take what was typed without Enter when
// the engineer moves on: the values are judged and kept as typed, and the project asks to be saved.
TEST_F(MbPages, CheckAndRentalResinsPagesKeepWhatWasTypedWithoutEnterWhenLeft)
{
    NewProject("MB", "Mixed bed typed without Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Typed
    {
        const char* key;
        int component;
        const char* text;
        double stored;
    };
    struct Case
    {
        const char* kind;
        std::vector<Typed> entered; // with Enter, first
        std::vector<Typed> typed;
    };
    // An installed bed is rated (and its permissible end point known) once its volumes are entered.
    const Case cases[] = {
        {"RTUMB", {}, {{"compcomp/sf", 1, "1.3", 1.3}}},
        {"MBCHECK",
         {{"compcomp/vol", 1, "1000", 1000.0}, {"compcomp/vol", 2, "1500", 1500.0}},
         {{"compcomp/vol", 2, "1600", 1600.0}, {"compcomp/sf", 1, "1.2", 1.2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        // A check has nothing to rate until its volumes are given (the kind's first design says so).
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        for (const Typed& t : c.entered)
        {
            pagetest::TypeAndEnter(Page()->FindField(t.key, 1, t.component), t.text);
            pagetest::Idle();
        }
        // (until both are entered the check says which one it lacks)
        pagetest::Record().Clear();
        ASSERT_TRUE(Save());
        for (const Typed& t : c.typed)
        {
            VtTextCtrl* field = Page()->FindField(t.key, 1, t.component);
            ASSERT_NE(field, nullptr) << t.key;
            pagetest::Type(field, t.text);
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
        for (const Typed& t : c.typed)
            EXPECT_NEAR(Value(t.key, 1, 1, 1, t.component), t.stored, 1e-9) << t.key;
        EXPECT_TRUE(Panel()->IsProjectChanged());
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's resins page offers every resin of the kind that stands the feed's temperature,
// keeps a stored charge only while it is offered (else the catalogue's default, with its swelling),
// and numbers its controls as the page's table does.
TEST_F(MbPages, ReadyToUseResinsPageOffersTheKindsResinsByItsWindowNumbers)
{
    NewProject("MB", "Rental unit offered resins");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10051));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "MB ready mix 1");
    EXPECT_EQ(choice->GetString(1), "MB ready mix high purity 1");
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "product.info.1"), nullptr);
    const std::pair<const char*, int> fields[] = {{"compcomp/sf", 10055},    {"step/wqlf", 10090},
                                                  {"step/wqws", 10091},      {"step/wqlf.info", 10100},
                                                  {"step/wqws.info", 10101}, {"step/wqsio2.info", 10102}};
    for (const auto& [key, id] : fields)
        EXPECT_EQ(pagetest::FindById(CurrentPage(), id), Page()->FindField(key, 1)) << key;
    for (const auto& [name, id] : {std::pair{"adopt.conductivity", 10110}, std::pair{"adopt.resistivity", 10111},
                                   std::pair{"adopt.silica", 10112}})
        EXPECT_EQ(pagetest::FindById(CurrentPage(), id), pagetest::FindByName(CurrentPage(), name)) << name;
    // A charge the kind does not offer gives way to the default one when the page opens.
    ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("MB SAC gel 1"));
    ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, 1)->SetValue(3.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), "MB ready mix 1");
    EXPECT_NEAR(Value("compcomp/sr", 1, 1, 1, 1), -5.0, 1e-9);
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10051))->GetStringSelection(),
              "MB ready mix 1");
    // The permissible end point within the charge's own limits: shown in the plain colour.
    VtTextCtrl* permissible = Page()->FindField("step/wqlf.info", 1);
    ASSERT_NE(permissible, nullptr);
    EXPECT_NEAR(pagetest::MinimumOf(permissible), 0.2, 1e-12);
    EXPECT_NE(permissible->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_NEAR(pagetest::MaximumOf(Page()->FindField("step/wqws.info", 1)), 5.0, 1e-12);
    // The row labels end with a colon, again after a change of language; the charge stands
    // beside its end point, the feed water below both.
    auto labelsHold = [&] {
        for (const char* label : {"Resin", "Safety factor", "Conductivity", "Resistivity", "Silica"})
        {
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(label) + ":"), nullptr) << label;
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        }
    };
    labelsHold();
    SwitchLanguage("de");
    SwitchLanguage("en");
    labelsHold();
    wxWindow* resinBox = pagetest::FindByLabel(CurrentPage(), "Resin selection");
    wxWindow* endBox = pagetest::FindByLabel(CurrentPage(), "End point");
    wxWindow* feedBox = pagetest::FindByLabel(CurrentPage(), "Feed water specification");
    ASSERT_TRUE(resinBox && endBox && feedBox);
    // Where the page is too narrow for both (the window at 1280 x 800), the end point wraps
    // below the charge; wide enough, they stand side by side.
    auto placed = [&](bool besideEachOther) {
        if (besideEachOther)
        {
            EXPECT_EQ(resinBox->GetPosition().y, endBox->GetPosition().y);
            EXPECT_GE(endBox->GetPosition().x, resinBox->GetRect().GetRight());
        }
        else
            EXPECT_GT(endBox->GetPosition().y, resinBox->GetRect().GetBottom());
        EXPECT_GE(feedBox->GetPosition().y, std::max(resinBox->GetRect().GetBottom(), endBox->GetRect().GetBottom()));
    };
    const bool fits = CurrentPage()->GetClientSize().x >
                      resinBox->GetSize().x + endBox->GetSize().x + CurrentPage()->FromDIP(40);
    placed(fits);
    Screenshot("resins-and-regenerants-rental-offered");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's filter page is its result sheet: an Enter in a field as it shows stores
// nothing, marks nothing and calculates nothing; an Enter after a changed value does all three.
// A mixed bed designed here recalculates on every Enter.
TEST_F(MbPages, RentalUnitFilterPageCalculatesOnlyWhatAnEnterChanged)
{
    NewProject("MB", "Mixed bed unchanged Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        const char* label;
        double added; // to the shown value, for the changed Enter
        bool unchangedCalculates;
    };
    const Case cases[] = {
        {"MB", "Gross flow rate:", 2.0, true},
        {"RTUMB", "Gross flow rate:", 2.0, false},
        {"RTUMB", "Cycle time:", 1.0, false},
        {"RTUMB", "Inner filter diameter", -100.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.label);
        if (!ModuleProject()->FindDetail("arrangement/type") ||
            ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != c.kind)
            ChooseKind(c.kind);
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        DetailData* result = ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        if (c.unchangedCalculates)
            EXPECT_TRUE(EnterIn(field, wxString(), *result).calculated);
        else
            ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Opening a ready-to-use unit's filter page marks the unit's filters as dimensioned
// ("project/ds.check"); the design's and the check's filter pages leave the mark alone. Setting
// the mark is no change of the project the window would ask to save.
TEST_F(MbPages, TheRentalUnitsFilterPageMarksTheFiltersDimensioned)
{
    NewProject("MB", "Mixed bed filters dimensioned");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const std::pair<const char*, bool> kinds[] = {{"MB", false}, {"MBCHECK", false}, {"RTUMB", true}};
    for (const auto& [kind, marks] : kinds)
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        if (std::string(kind) == "MBCHECK")
        {
            // The installed bed's resin volumes, without which it cannot be rated.
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
        }
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ExpectChoosingMarks("Filter dimensioning", "project/ds.check", marks);
    }
}

const wxColour kBelowMinimum(128, 192, 255);
const wxColour kAboveMaximum(255, 160, 144);

using pagetest::MaximumOf;
using pagetest::MinimumOf;

// A rental unit is sized as a bed is (the bed's vessel range and design velocity); its page
// judges the unit by the rental rows. Whatever vessel the design gives it, small or large, the
// page shows it as it stands: neither the diameter nor the velocity is coloured or flagged, and
// a typed diameter the design takes as given is kept as typed.
TEST_F(MbPages, TheRentalUnitsPageAdmitsEveryVesselItsDesignSizes)
{
    NewProject("MB", "Rental unit vessel sizes");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    for (const double flow : {5.0, 50.0, 100.0, 300.0})
    {
        SCOPED_TRACE(flow);
        pagetest::TypeAndEnter(Field("Gross flow rate:"), wxString::Format("%g", flow));
        pagetest::Idle();
        pagetest::TypeAndEnter(Field("Inner filter diameter"), "");
        pagetest::Idle();
        const double vessel = Value("filter/d", 1, 1);
        ASSERT_GT(vessel, 0.0);
        EXPECT_NEAR(Number(Field("Inner filter diameter")), vessel, 1e-9);
        for (const char* key : {"filter/d", "filter/v"})
        {
            EXPECT_EQ(ModuleProject()->FindDetail(key, 1, 1)->GetRangeFlag(), 0) << key << " " << vessel;
            EXPECT_NE(Page()->FindField(key, 1)->GetBackgroundColour(), kAboveMaximum) << key << " " << vessel;
            EXPECT_NE(Page()->FindField(key, 1)->GetBackgroundColour(), kBelowMinimum) << key << " " << vessel;
        }
    }
    // The largest flow needs more than a metre and a quarter of vessel.
    EXPECT_GT(Value("filter/d", 1, 1), 1300.0);
    Screenshot("filter-dimensioning-rental-unit-large-vessel");
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "1300");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1300.0);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

TEST_F(MbPages, FilterLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("MB", "Mixed bed changed limits");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // The shipped catalogue: vessels of 400 to 4000 mm, freeboard 50 to 120 %, the anion resin's
    // organic load up to its own limit; no setting is missing.
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("filter/d", 1)), 400.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/d", 1)), 4000.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/ds.gum", 1)), 20.0);
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("compartment/h.fb.ratio.in", 1)), 50.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compartment/h.fb.ratio.in", 1)), 120.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compcomp/tocspec", 1, 2)), 1.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compcomp/sio2spec", 1, 2)), 3.0);
    EXPECT_EQ(Page()->GetMessageText().Find("The catalogue has no setting"), wxNOT_FOUND) << Page()->GetMessageText();
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "1200");
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    {
    // Vessels of 500 to 1000 mm, beds of at most 300 mm, and no silica limit.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "MB",
                                          [](const std::string& name, const std::string& process, const std::string&,
                                             const std::string&, Setting& row) {
                                              if (name == "d.limit" && process == "-")
                                              {
                                                  row.vminval = 500.0;
                                                  row.vmaxval = 1000.0;
                                              }
                                              else if (name == "sh.max.limit")
                                                  row.vdefault = "300";
                                              else if (name == "sio2spec.limit2")
                                                  row = Setting{};
                                          });
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    VtTextCtrl* diameter = Page()->FindField("filter/d", 1);
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(diameter), 500.0);
    EXPECT_DOUBLE_EQ(MaximumOf(diameter), 1000.0);
    // The stored 1200 mm is shown as stored, in the above-maximum colour, flagged in the project,
    // and kept when another field is edited.
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    EXPECT_EQ(diameter->GetBackgroundColour(), kAboveMaximum);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(Page()->FindField("filter/ds.gum", 1), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("filter/d", 1)), "1200");
    // A typed diameter outside is taken as the limit it passes, without a message; one inside
    // as typed.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "2000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "800");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 800.0);
    EXPECT_NE(Page()->FindField("filter/d", 1)->GetBackgroundColour(), kAboveMaximum);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 0);
    // Beds deeper than the 300 mm now allowed: coloured and flagged.
    for (int k : {1, 2})
    {
        VtTextCtrl* depth = Page()->FindField("compcomp/sh.max", 1, k);
        ASSERT_NE(depth, nullptr);
        ASSERT_GT(Value("compcomp/sh.max", 1, 1, 1, k), 300.0);
        EXPECT_EQ(depth->GetBackgroundColour(), kAboveMaximum) << k;
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/sh.max", 1, 1, 1, k)->GetRangeFlag(), 1) << k;
    }
    // The missing setting is named; its load is then not judged.
    EXPECT_NE(Page()->GetMessageText().Find("sio2spec.limit2"), wxNOT_FOUND) << Page()->GetMessageText();
    Page()->FindField("filter/d", 1)->SetFocus();
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // In US units the same limits in inches: 500 mm = 19.685 in, 1000 mm = 39.370 in.
    SwitchUnits("us");
    EXPECT_NEAR(MinimumOf(Page()->FindField("filter/d", 1)), 19.685, 1e-3);
    EXPECT_NEAR(MaximumOf(Page()->FindField("filter/d", 1)), 39.370, 1e-3);
    SwitchUnits("iso");
    }

    // A ready-to-use unit takes its own process's limits (the catalogue's 270 to 4000 mm).
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("filter/d", 1)), 270.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/d", 1)), 4000.0);
    // The check of an installed bed judges its freeboard by the catalogue's range (its
    // calculation says that the installed volumes are still missing).
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    ChooseKind("MBCHECK");
    pagetest::Record().Clear();
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    VtTextCtrl* freeboard = Page()->FindField("compartment/h.fb.ratio", 1);
    ASSERT_NE(freeboard, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(freeboard), 50.0);
    EXPECT_DOUBLE_EQ(MaximumOf(freeboard), 120.0);
}

// The plant's flow and cycle on the design's filter page are held at 0 or more and to no
// maximum: the status bar names the minimum alone while such a field has the focus.
TEST_F(MbPages, FilterPagePlantFiguresNameNoMaximum)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(Page(), nullptr);
    wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(Page()));
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->GetFieldsCount(), 2);
    for (const char* key : {"project/qbrutto", "project/lz"})
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = Page()->FindField(key);
        ASSERT_NE(field, nullptr);
        bar->SetStatusText("stale", 1);
        wxFocusEvent got(wxEVT_SET_FOCUS, field->GetId());
        got.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(got);
        EXPECT_EQ(bar->GetStatusText(0), "Min: 0");
        EXPECT_EQ(bar->GetStatusText(1), "");
        // A large flow is taken as typed.
        pagetest::TypeAndEnter(field, "2000000");
        pagetest::Idle();
        EXPECT_NEAR(Value(key), 2000000.0, 1e-6);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
        pagetest::Record().Clear();
    }
}

// Every result of the filter page is judged against the range results of its kind have: below 0
// is out of range on every kind, above 999999 on a design and a check; a resin's swelling may be
// negative (a design's and a check's down to -9999 %, a rental unit's is not judged). The rows
// name their units as the bed's figures are stated, the rounded freeboard ratio by a remark.
TEST_F(MbPages, FilterResultsAreJudgedByTheRangeOfTheirKind)
{
    NewProject("MB", "Mixed bed result ranges");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        double maximum;       // of a result without limits of its own
        bool swellingJudged;  // from -9999 % up
        std::vector<const char*> units, absent; // unit labels shown and not shown
        const char* shrunk, *area; // a swelling of -18 % and a filter area of 1.5 m2 as shown
    };
    // A design's and a check's results drop the trailing zeros of their decimals, a rental
    // unit's sheet keeps them.
    const Case cases[] = {
        {"MB", 999999.0, true, {"[BV/h]", "[g/l SBA]", "(after rounding)"}, {"[1/h]", "Freeboard ratio (after rounding)"},
         "-18", "1.5"},
        {"RTUMB", 1e9, false, {"[BV/h]"}, {"[1/h]", "(after rounding)"}, "-18.00", "1.5000"},
        {"MBCHECK", 999999.0, true, {"[BV/h]", "[g/l SBA]"}, {"[1/h]", "(after rounding)"}, "-18", "1.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        if (std::string(c.kind) != "MB")
            ChooseKind(c.kind);
        if (std::string(c.kind) == "MBCHECK")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
            // Until now the check said that the installed volumes were missing.
            pagetest::Record().Clear();
        }
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        const int resins = std::string(c.kind) == "RTUMB" ? 1 : 2;
        for (const char* key : {"compcomp/ia", "compcomp/il", "compcomp/vol", "compcomp/dp"})
            for (int k = 1; k <= resins; ++k)
            {
                VtTextCtrl* field = Page()->FindField(key, 1, k);
                ASSERT_NE(field, nullptr) << key;
                EXPECT_DOUBLE_EQ(MinimumOf(field), 0.0) << key;
                EXPECT_DOUBLE_EQ(MaximumOf(field), c.maximum) << key;
            }
        // A resin that shrinks when regenerated: shown as it is, never coloured.
        const int shrinking = resins;
        ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, shrinking)->SetValue(-18.0);
        ModuleProject()->FindDetail("filter/fa", 1, 1)->SetValue(1.5);
        CurrentPage()->TransferDetailsToWindow();
        VtTextCtrl* swelling = Page()->FindField("compcomp/sr", 1, shrinking);
        ASSERT_NE(swelling, nullptr);
        EXPECT_EQ(pagetest::Shown(swelling), c.shrunk);
        EXPECT_EQ(pagetest::Shown(Page()->FindField("filter/fa", 1)), c.area);
        EXPECT_NE(swelling->GetBackgroundColour(), kBelowMinimum);
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, shrinking)->GetRangeFlag(), 0);
        if (c.swellingJudged)
            EXPECT_DOUBLE_EQ(MinimumOf(swelling), -9999.0);
        for (const char* unit : c.units)
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), unit), nullptr) << unit;
        for (const char* text : c.absent)
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), text), nullptr) << text;
        // "Manual input" ends the row of the operating capacities, the remark the row of the
        // rounded freeboard ratio: right of the row's fields, at their height.
        auto endsTheRowOf = [](wxWindow* last, wxWindow* field) {
            if (!last || !field)
                return false;
            const wxRect row = field->GetScreenRect(), cell = last->GetScreenRect();
            const int middle = cell.GetTop() + cell.GetHeight() / 2;
            return middle > row.GetTop() && middle < row.GetBottom() && cell.GetLeft() > row.GetRight();
        };
        // The resins' names stand whole in their fields, at least 100 pixels wide, and every value
        // field is as wide as they are.
        for (int k = 1; k <= resins; ++k)
        {
            auto* name = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), wxString::Format("resin.name.%d", k)));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->GetValue(), ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue());
            EXPECT_GE(name->GetSize().x, std::max(100, name->GetSizeFromTextSize(name->GetTextExtent(name->GetValue()).x).x));
            for (const char* key : {"compcomp/ia", "compcomp/nk", "compcomp/vol"})
                EXPECT_EQ(Page()->FindField(key, 1, k)->GetSize().x, name->GetSize().x) << key;
        }
        // A rental unit's plant figures keep fields of 80 pixels.
        if (std::string(c.kind) == "RTUMB")
            for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
            {
                ASSERT_NE(Page()->FindField(key), nullptr) << key;
                EXPECT_EQ(Page()->FindField(key)->GetSize().x, 80) << key;
            }
        EXPECT_TRUE(endsTheRowOf(pagetest::FindByName(CurrentPage(), "manual.input"),
                                 Page()->FindField("compcomp/nk", 1, resins)));
        if (std::string(c.kind) == "MB")
            EXPECT_TRUE(endsTheRowOf(pagetest::FindByLabel(CurrentPage(), "(after rounding)"),
                                     Page()->FindField("compartment/h.fb.ratio", 1)));
    }
    // An installed vessel too short for its beds leaves a negative freeboard: coloured below its
    // range and flagged in the project; a vessel tall enough clears both.
    VtTextCtrl* height = Page()->FindField("compartment/h.cyl", 1);
    ASSERT_NE(height, nullptr);
    pagetest::TypeAndEnter(height, "300");
    pagetest::Idle();
    ASSERT_LT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_EQ(Page()->FindField("compartment/h.fb", 1)->GetBackgroundColour(), kBelowMinimum);
    EXPECT_EQ(ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1)->GetRangeFlag(), -1);
    Screenshot("filter-dimensioning-check-negative-freeboard");
    pagetest::TypeAndEnter(Page()->FindField("compartment/h.cyl", 1), "20000");
    pagetest::Idle();
    ASSERT_GT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_NE(Page()->FindField("compartment/h.fb", 1)->GetBackgroundColour(), kBelowMinimum);
    EXPECT_EQ(ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1)->GetRangeFlag(), 0);
    // In US units the silica load is still counted against the anion resin.
    SwitchUnits("us");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[lb/ft3 SBA]"), nullptr);
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

} // namespace

// The regeneration parameters: the backwash water starts at the feed's temperature and is the
// engineer's to set; a backwash separation without a time takes the catalogue's.
TEST_F(MbPages, BackwashWaterAndSeparationAreSetWithTheRegenerationParameters)
{
    NewProject("MB", "Mixed bed backwash");
    EnterFeed();
    // The backwash water of a design started anew is the feed at its temperature (a new
    // project's 15 °C), whatever it was before.
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    ASSERT_NEAR(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 15.0, 1e-12);
    ModuleProject()->FindDetail("step/bw.temp", 1)->SetValue(30.0);
    ModuleProject()->FindDetail("step/t.bw", 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 15.0, 1e-12);
    EXPECT_NEAR(Number(Page()->FindField("step/bw.temp", 1)), 15.0, 1e-12);
    EXPECT_NEAR(Value("step/t.bw", 1), 15.0, 1e-12); // the catalogue's time
    VtTextCtrl* temperature = Page()->FindField("step/bw.temp", 1);
    ASSERT_NE(temperature, nullptr);
    EXPECT_TRUE(temperature->IsEditable());
    pagetest::TypeAndEnter(temperature, "20");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-12);
    // The anion resin is regenerated in one dilution; the cation resin's second portion is what
    // the first leaves, shown, not entered.
    EXPECT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 2), 100.0, 1e-12);
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 2), 0.0, 1e-12);
    VtTextCtrl* second = Page()->FindField("stepcomp/konz.a2.portion", 1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsEditable());
    // The limits of the regeneration's inputs follow the regenerant (the catalogue's 60 to
    // 150 g/l of hydrochloric acid, 80 to 200 g/l of sulphuric acid, 5 to 35 °C of backwash water).
    auto limits = [&](const char* key, int component) {
        auto* v = dynamic_cast<DoubleValidator*>(Page()->FindField(key, 1, component)->GetValidator());
        return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair{double(NAN), double(NAN)};
    };
    EXPECT_EQ(limits("stepcomp/rmb", 1), (std::pair{60.0, 150.0}));
    EXPECT_EQ(limits("step/bw.temp", -1), (std::pair{5.0, 35.0}));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(limits("stepcomp/rmb", 1), (std::pair{80.0, 200.0}));
    EXPECT_EQ(limits("stepcomp/konz.a1.portion", 1).first, 20.0); // the least first portion
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1.portion", 1, 1), "30");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 70.0, 1e-9);
    EXPECT_NEAR(Number(second), 70.0, 1e-9);
    // Shown as the typed first portion beside it is, without decimals of its own.
    EXPECT_EQ(pagetest::Shown(second), "70");
    Screenshot("resins-and-regenerants-regeneration-parameter");
    {
        // The design's regeneration grid takes its box's width between side borders of 3; its
        // end-point grid stands with a border of 5 all round.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        wxSizer* page = fast->GetParent()->GetSizer();
        ASSERT_NE(page, nullptr);
        // The item that places the given sizer, wherever it stands.
        std::function<wxSizerItem*(wxSizer*, wxSizer*)> placing = [&](wxSizer* in, wxSizer* target) -> wxSizerItem* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == target)
                        return item;
                    if (wxSizerItem* found = placing(child, target))
                        return found;
                }
            return nullptr;
        };
        // A regeneration figure stands in a box with its unit, the box in the grid.
        wxFlexGridSizer* regeneration = nullptr;
        std::function<wxFlexGridSizer*(wxSizer*)> gridOf = [&](wxSizer* in) -> wxFlexGridSizer* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == fast->GetContainingSizer())
                        return dynamic_cast<wxFlexGridSizer*>(in);
                    if (wxFlexGridSizer* found = gridOf(child))
                        return found;
                }
            return nullptr;
        };
        regeneration = gridOf(page);
        ASSERT_NE(regeneration, nullptr);
        wxSizerItem* placed = placing(page, regeneration);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxEXPAND);
        EXPECT_EQ(placed->GetBorder(), 3);
        VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
        ASSERT_NE(requested, nullptr);
        auto* endPoint = dynamic_cast<wxFlexGridSizer*>(requested->GetContainingSizer());
        ASSERT_NE(endPoint, nullptr);
        placed = placing(page, endPoint);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(placed->GetBorder(), 5);
    }
    {
        // Either regenerant chosen runs the acid's rule anew, the anion resin's as well (here
        // the catalogue's one caustic once more): sulphuric acid goes back to two dilutions, at
        // the catalogue's concentrations (2 % and 4 %) and the table's first portion, over what
        // the engineer had set; the regeneration data stay, and the caustic's limits follow it.
        ASSERT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), 30.0, 1e-12);
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "123");
        pagetest::Idle();
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.d", 1, 1), "93");
        pagetest::Idle();
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "progressive"), false);
        pagetest::Idle();
        ASSERT_FALSE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1", 1, 1), "2.5");
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), 2.5, 1e-12);
        const double temperature = Value("stepcomp/reg.temp", 1, -1, -1, 2);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "progressive"))->GetValue());
        EXPECT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), 2.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/konz.a2", 1, -1, -1, 1), 4.0, 1e-12);
        const double portion = Value("stepcomp/konz.a1.portion", 1, -1, -1, 1);
        EXPECT_GE(portion, 20.0); // the table's, never below the least first portion
        EXPECT_NE(portion, 30.0);
        EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 100.0 - portion, 1e-12);
        EXPECT_TRUE(Page()->FindField("stepcomp/konz.a2", 1, 1)->IsEnabled());
        EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 93.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/reg.temp", 1, -1, -1, 2), temperature, 1e-12);
        EXPECT_EQ(limits("stepcomp/rmb", 2), (std::pair{60.0, 150.0}));
        EXPECT_EQ(limits("stepcomp/reg.temp", 2), (std::pair{5.0, 50.0}));
        EXPECT_EQ(limits("stepcomp/konz.d", 2), (std::pair{0.0, 100.0}));
        // The acid: another one and back. Hydrochloric acid in one dilution at its catalogue
        // strength, sulphuric acid in two again (switched on whatever the box showed), each time
        // with the level and the strength as supplied the engineer gave.
        struct AcidCase
        {
            const char* acid;
            bool progressive;
            double first, second, portion;
        };
        for (const AcidCase& c : {AcidCase{"HCl", false, 5.0, 0.0, 100.0}, AcidCase{"H2SO4", true, 2.0, 4.0, portion}})
        {
            SCOPED_TRACE(c.acid);
            ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), c.acid));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue(), c.progressive);
            EXPECT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), c.first, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.a2", 1, -1, -1, 1), c.second, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), c.portion, 1e-12);
            EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 93.0, 1e-12);
        }
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1.portion", 1, 1), "30");
        pagetest::Idle();
    }
    {
        // The fast rinse is the engineer's, in bed volumes, and the sequence rinses with it.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        EXPECT_TRUE(fast->IsEditable());
        pagetest::TypeAndEnter(fast, "7");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/bv.fast.in", 1), 7.0, 1e-12);
        EXPECT_NEAR(Value("step/bv.fast", 1), 7.0, 1e-6);
    }
    // Opened again, the entered temperature and time stand.
    pagetest::TypeAndEnter(Page()->FindField("step/t.bw", 1), "25");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-12);
    EXPECT_NEAR(Value("step/t.bw", 1), 25.0, 1e-12);
    // A project without regenerants (stored before they were chosen) takes the catalogue's first
    // of each kind when the page is built; a chosen one stays.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->SetValue(wxString());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::vector<std::string> caustics = MasterDatabase::GetRegIds("MB", "A");
    ASSERT_FALSE(caustics.empty());
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue(), caustics.front());
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "regenerant2"))->GetStringSelection(),
              caustics.front());
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), "H2SO4");
}

// The filter page of a design and of a check: their rows top to bottom, the texts of neither
// kind's other rows, and the inputs only the check takes.
TEST_F(MbPages, FilterPageRowsOfTheDesignAndTheCheck)
{
    NewProject("MB", "Mixed bed filter rows");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // Each label stands below the one before it.
    auto inOrder = [&](const std::vector<const char*>& labels) {
        int above = -1;
        for (const char* label : labels)
        {
            wxWindow* text = pagetest::FindByLabel(CurrentPage(), label);
            if (!text)
                return wxString("missing: ") + label;
            const int y = text->GetScreenPosition().y;
            if (y <= above)
                return wxString("out of order: ") + label;
            above = y;
        }
        return wxString();
    };
    // How a field shows its number: in decimals or in significant digits, and how many; an
    // input's decimals, and a design's or a check's results, without trailing zeros.
    struct Format
    {
        const char* key;
        int component;
        VtTextCtrlFormat format;
        int precision;
        bool trimmed = false;
    };
    struct Kind
    {
        const char* kind;
        std::vector<const char*> rows, absent;
        std::vector<Format> formats;
    };
    // The plant's flow, cycle and capacity in six significant digits for every kind
    // (a rental unit's cycle in hundredths).
    const std::vector<Format> stated = {{"project/qbrutto", -1, Significant, 6},
                                        {"project/lz", -1, Significant, 6},
                                        {"project/wbrutto", -1, Significant, 6}};
    auto with = [](std::vector<Format> a, const std::vector<Format>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Kind kinds[] = {
        {"MB",
         {"Step", "Component", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity",
          "Operating capacity", "Theoretical capacity", "Specific flow rate", "Spec. silica load",
          "Spec. organic load", "Resin volume (as supplied)", "Swelling rate", "Min. resin volume",
          "Max. resin volume", "Linear velocity", "Filter diameter", "Wall thickness", "Thickness of rubber lining",
          "Filter area", "Min. bed depth", "Min. total bed depth", "Max. bed depth", "Max. total bed depth",
          "Freeboard ratio", "(after rounding)", "Freeboard", "Pressure loss", "Required min. cyl. height"},
         {"Bed depth, minimum", "Pressure drop", "Velocity", "Cylindrical height", "Freeboard height",
          "Total cylindrical height", "Running time", "Inner filter diameter"},
         with(stated, {{"filter/d", -1, Fixed, 2, true}, {"filter/ds", -1, Fixed, 2, true}, {"compcomp/vol", 2, Fixed, 0},
                       {"filter/fa", -1, Fixed, 2, true}, {"compcomp/ik", 2, Fixed, 3, true}})},
        {"RTUMB",
         {"Step", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity", "Operating capacity",
          "Specific flow rate", "Resin volume (as supplied)", "Swelling rate", "Min. resin volume",
          "Max. resin volume", "Linear velocity", "Inner filter diameter", "Filter area", "Min. bed depth",
          "Max. bed depth", "Pressure loss", "Required min. cyl. height"},
         {"Component", "Theoretical capacity", "Min. total bed depth", "Max. total bed depth", "Wall thickness",
          "Thickness of rubber lining", "Freeboard ratio", "Freeboard", "Filter diameter", "Running time"},
         {{"project/qbrutto", -1, Significant, 6}, {"project/lz", -1, Fixed, 2, true}, {"project/wbrutto", -1, Significant, 6},
          {"filter/d", -1, Significant, 4}, {"filter/fa", -1, Fixed, 4}, {"compcomp/sr", 1, Fixed, 2},
          {"compcomp/ik", 1, Fixed, 0}}},
        {"MBCHECK",
         {"Step", "Component", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity",
          "Operating capacity", "Specific flow rate", "Spec. silica load", "Spec. organic load",
          "Resin volume (as supplied)", "Swelling rate", "Min. resin volume", "Max. resin volume",
          "Linear velocity", "Filter diameter", "Wall thickness", "Thickness of rubber lining", "Filter area",
          "Min. bed depth", "Min. total bed depth", "Max. bed depth", "Max. total bed depth", "Freeboard ratio",
          "Freeboard", "Pressure loss", "Total cylindrical height", "Running time"},
         {"Theoretical capacity", "Required min. cyl. height", "Cycle time", "Gross capacity",
          "Run time of the resin", "Inner filter diameter"},
         // An installed bed's vessel and volumes as built, its capacities in whole equivalents.
         {{"project/qbrutto", -1, Significant, 6}, {"filter/d", -1, Significant, 4}, {"filter/ds", -1, Significant, 2},
          {"compcomp/vol", 1, Significant, 6}, {"compcomp/vol", 2, Significant, 6}, {"compcomp/ik", 1, Fixed, 0},
          {"compcomp/ik", 2, Fixed, 0}, {"compcomp/lz", 1, Fixed, 2, true}, {"compcomp/lz", 2, Fixed, 2, true},
          {"filter/fa", -1, Fixed, 2, true}}},
    };
    const NumberConverter& numbers =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    for (const Kind& k : kinds)
    {
        const bool rental = std::string(k.kind) == "RTUMB";
        if (rental)
        {
            ChooseKind("RTUMB");
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        }
        if (std::string(k.kind) == "MBCHECK")
        {
            ChooseKind("MBCHECK");
            // The installed bed: its volumes with its resins, its backwash water within the
            // catalogue's 5 to 35 °C.
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            VtTextCtrl* temperature = Page()->FindField("step/bw.temp", 1);
            ASSERT_NE(temperature, nullptr);
            EXPECT_DOUBLE_EQ(MinimumOf(temperature), 5.0);
            EXPECT_DOUBLE_EQ(MaximumOf(temperature), 35.0);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
            ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        }
        EXPECT_EQ(inOrder(k.rows), wxString()) << k.kind;
        // The plant's figures beside the grid, each label ending in a colon; an installed bed's
        // cycle is its resins', so it has the flow alone. None of them is held to a maximum.
        const bool checked = std::string(k.kind) == "MBCHECK";
        for (const char* label : {"Gross flow rate:", "Cycle time:", "Gross capacity:"})
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label) != nullptr,
                      !checked || std::string(label) == "Gross flow rate:")
                << k.kind << ": " << label;
        for (const char* key : {"project/qbrutto", checked ? "project/qbrutto" : "project/lz"})
        {
            VtTextCtrl* plant = Page()->FindField(key, -1);
            ASSERT_NE(plant, nullptr) << k.kind << ": " << key;
            EXPECT_GT(MaximumOf(plant), 999999.0) << k.kind << ": " << key;
        }
        for (const char* label : k.absent)
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << k.kind << ": " << label;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Mixbed step"), nullptr) << k.kind;
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("resin.name.%d", rental ? 1 : 2))),
                  ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, rental ? 1 : 2)->GetStringValue())
            << k.kind;
        for (const Format& f : k.formats)
        {
            SCOPED_TRACE(std::string(k.kind) + ": " + f.key + " " + std::to_string(f.component));
            const wxString key(f.key);
            const bool project = key.StartsWith("project/");
            VtTextCtrl* field = Page()->FindField(key, project ? -1 : 1, f.component);
            ASSERT_NE(field, nullptr);
            const double value = project                       ? Value(f.key)
                                 : key.StartsWith("filter/")     ? Value(f.key, 1, 1)
                                 : key.StartsWith("compartment/") ? Value(f.key, 1, 1, 1)
                                                                  : Value(f.key, 1, 1, 1, f.component);
            EXPECT_FALSE(std::isnan(value));
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, f.trimmed)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
        if (rental)
            Screenshot("filter-dimensioning-rental-unit-rows");
    }
    // The installed vessel's height is entered, up to 999999 mm; a design's is a result.
    VtTextCtrl* height = Page()->FindField("compartment/h.cyl", 1);
    ASSERT_NE(height, nullptr);
    EXPECT_TRUE(height->IsEditable());
    EXPECT_DOUBLE_EQ(MaximumOf(height), 999999.0);
    pagetest::TypeAndEnter(height, "20000");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 20000.0);
    EXPECT_FALSE(Page()->FindField("compcomp/vol", 1, 1)->IsEditable());
    Screenshot("filter-dimensioning-check-rows");
    SwitchLanguage("de");
    for (const char* german : {"Min. Schütthöhe", "Lineargeschwindigkeit", "Druckverlust", "Zylindrische Gesamthöhe",
                               "Harzvolumen (Lieferform)", "Mischbettstufe"})
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8(german)), nullptr) << german;
    Screenshot("filter-dimensioning-check-de");
    SwitchLanguage("en");
    ChooseKind("MB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    EXPECT_FALSE(Page()->FindField("compartment/h.cyl", 1)->IsEditable());
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8("Erforderliche min. zyl. Höhe")), nullptr);
    // The resins' columns and the manual switch fit beside the project tree in German too.
    for (auto* scrolled : pagetest::FindAll<wxScrolled<wxPanel>>(CurrentPage()))
        EXPECT_LE(scrolled->GetVirtualSize().x, scrolled->GetClientSize().x);
    Screenshot("filter-dimensioning-de");
    SwitchLanguage("en");
}

// The filter page of every kind: its row labels stand at the right of their column, next to
// their units, a label broken onto two lines as well, in English and in German; the step's
// title stands over both resins (a rental unit's at the left of its one column) and the remark
// beside the rounded freeboard starts at the left of its cell.
TEST_F(MbPages, FilterPageRowLabelsStandAtTheRightOfTheirColumn)
{
    NewProject("MB", "Mixed bed filter labels");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        std::vector<const char*> labels;
    };
    // Short and long labels of each kind, the rubber lining's broken onto two lines.
    const Kind kinds[] = {
        {"MB", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Specific flow rate",
                "Resin volume (as supplied)", "Thickness of rubber lining", "Required min. cyl. height"}},
        {"RTUMB", {"Step", "Resin type", "Ionic load", "Filter area", "Inner filter diameter",
                   "Resin volume (as supplied)", "Required min. cyl. height"}},
        {"MBCHECK", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Running time",
                     "Resin volume (as supplied)", "Thickness of rubber lining", "Total cylindrical height"}},
    };
    auto rightEdges = [&](const std::vector<wxString>& labels, const std::string& where) {
        std::set<int> rights, lefts;
        for (const wxString& label : labels)
        {
            auto* text = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), label));
            if (!text)
            {
                ADD_FAILURE() << where << ": missing " << label;
                continue;
            }
            rights.insert(text->GetScreenRect().GetRight());
            lefts.insert(text->GetScreenRect().GetLeft());
            // Broken onto two lines, both keep to the right.
            EXPECT_TRUE(text->GetWindowStyleFlag() & wxALIGN_RIGHT) << where << ": " << label;
        }
        EXPECT_EQ(rights.size(), 1u) << where;
        EXPECT_GT(lefts.size(), 1u) << where;
    };
    for (const Kind& k : kinds)
    {
        if (std::string(k.kind) == "MB")
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        else
        {
            ChooseKind(k.kind);
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        }
        pagetest::Idle();
        std::vector<wxString> english(k.labels.begin(), k.labels.end());
        rightEdges(english, k.kind);
        // The step's title stands centred over both resins' figures, a rental unit's where its
        // one charge's figures start.
        wxWindow* title = pagetest::FindByLabel(CurrentPage(), "Mixbed step");
        VtTextCtrl* ionic = Page()->FindField("compcomp/ia", 1, 1);
        ASSERT_NE(title, nullptr) << k.kind;
        ASSERT_NE(ionic, nullptr) << k.kind;
        if (std::string(k.kind) == "RTUMB")
            EXPECT_NEAR(title->GetScreenRect().GetLeft(), ionic->GetScreenRect().GetLeft(), 3) << k.kind;
        else
        {
            VtTextCtrl* anion = Page()->FindField("compcomp/ia", 1, 2);
            ASSERT_NE(anion, nullptr) << k.kind;
            const wxRect t = title->GetScreenRect();
            EXPECT_NEAR(t.GetLeft() + t.GetRight(),
                        ionic->GetScreenRect().GetLeft() + anion->GetScreenRect().GetRight(), 4)
                << k.kind;
        }
        Screenshot(std::string("filter-dimensioning-labels-") + k.kind);
        SwitchLanguage("de");
        std::vector<wxString> german;
        for (const char* label : k.labels)
            german.push_back(wxGetTranslation(label));
        rightEdges(german, std::string(k.kind) + " de");
        SwitchLanguage("en");
    }
}

// The filter page of every kind in four columns: label, unit, figures, remark. The cation's and
// the anion's figures stand side by side under their resins' names; the anion's own figures under
// its name; a figure of the filter or the bed alone centred between both resins (an installed
// bed's total depths under the cation's); the manual switch and the remark right of the figures.
// So in English and German, in international and US units.
TEST_F(MbPages, FilterPageColumnsAreLabelUnitFiguresAndRemark)
{
    NewProject("MB", "Mixed bed filter columns");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    enum Place
    {
        PerResin,
        AnionOnly,
        Between,
        UnderCation,
        OneCharge
    };
    struct Cell
    {
        const char* label;
        const char* key;
        Place place;
    };
    struct Kind
    {
        const char* kind;
        std::vector<Cell> cells;
    };
    const std::vector<Cell> bed = {{"Ionic load", "compcomp/ia", PerResin},
                                   {"Installed capacity", "compcomp/ik", PerResin},
                                   {"Operating capacity", "compcomp/nk", PerResin},
                                   {"Operating capacity A3-SiO2", "compcomp/nk.a3sio2", AnionOnly},
                                   {"Operating capacity SiO2", "compcomp/nk.sio2", AnionOnly},
                                   {"Specific flow rate", "compartment/svb", Between},
                                   {"Spec. silica load", "compcomp/sio2spec", AnionOnly},
                                   {"Spec. organic load", "compcomp/tocspec", AnionOnly},
                                   {"Resin volume (as supplied)", "compcomp/vol", PerResin},
                                   {"Linear velocity", "filter/v", Between},
                                   {"Filter diameter", "filter/d", Between},
                                   {"Thickness of rubber lining", "filter/ds.gum", Between},
                                   {"Min. bed depth", "compcomp/sh.min", PerResin},
                                   {"Freeboard", "compartment/h.fb", Between},
                                   {"Pressure loss", "compcomp/dp", PerResin}};
    auto with = [](std::vector<Cell> a, const std::vector<Cell>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Kind kinds[] = {
        {"MB", with(bed, {{"Theoretical capacity", "compcomp/nk.theoretical", PerResin},
                          {"Min. total bed depth", "compartment/sh.min.total", Between},
                          {"Max. total bed depth", "compartment/sh.max.total", Between},
                          {"Required min. cyl. height", "compartment/h.cyl", Between}})},
        {"MBCHECK", with(bed, {{"Min. total bed depth", "compartment/sh.min.total", UnderCation},
                               {"Max. total bed depth", "compartment/sh.max.total", UnderCation},
                               {"Total cylindrical height", "compartment/h.cyl", Between},
                               {"Running time", "compcomp/lz", PerResin}})},
        {"RTUMB", {{"Ionic load", "compcomp/ia", OneCharge},
                   {"Operating capacity", "compcomp/nk", OneCharge},
                   {"Specific flow rate", "compartment/svb", OneCharge},
                   {"Inner filter diameter", "filter/d", OneCharge},
                   {"Pressure loss", "compcomp/dp", OneCharge},
                   {"Required min. cyl. height", "compartment/h.cyl", OneCharge}}},
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    // The window made right after a row's label: its unit.
    auto unitOf = [](wxWindow* label) -> wxStaticText* {
        const wxWindowList& siblings = label->GetParent()->GetChildren();
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (*it == label && ++it != siblings.end())
                return dynamic_cast<wxStaticText*>(*it);
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        const bool twoResins = std::string(k.kind) != "RTUMB";
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        for (const Display& d : displays)
        {
            const std::string where = std::string(k.kind) + " " + d.language + " " + d.units;
            SCOPED_TRACE(where);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            // The resins' names head their columns, the components' kinds above them.
            wxWindow* cation = pagetest::FindByName(CurrentPage(), "resin.name.1");
            wxWindow* anion = twoResins ? pagetest::FindByName(CurrentPage(), "resin.name.2") : cation;
            ASSERT_NE(cation, nullptr);
            ASSERT_NE(anion, nullptr);
            const wxRect c = cation->GetScreenRect(), a = anion->GetScreenRect();
            if (twoResins)
            {
                EXPECT_GT(a.GetLeft(), c.GetRight());
                for (wxTextCtrl* heading : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
                    if (heading->GetValue() == "SAC" || heading->GetValue() == "SBA")
                        EXPECT_NEAR(heading->GetScreenRect().GetLeft(),
                                    (heading->GetValue() == "SAC" ? c : a).GetLeft(), 1)
                            << heading->GetValue();
            }
            std::set<int> unitLefts;
            for (const Cell& cell : k.cells)
            {
                SCOPED_TRACE(cell.label);
                wxWindow* label = pagetest::FindByLabel(CurrentPage(), wxGetTranslation(cell.label));
                ASSERT_NE(label, nullptr);
                const bool perResin = wxString(cell.key).StartsWith("compcomp/");
                VtTextCtrl* first = Page()->FindField(cell.key, 1, perResin ? (cell.place == AnionOnly ? 2 : 1) : -1);
                VtTextCtrl* second = cell.place == PerResin ? Page()->FindField(cell.key, 1, 2) : nullptr;
                ASSERT_NE(first, nullptr);
                const wxRect f = first->GetScreenRect();
                // The unit after the label, before the figures.
                wxStaticText* unit = unitOf(label);
                ASSERT_NE(unit, nullptr);
                EXPECT_FALSE(unit->GetLabel().empty());
                const wxRect u = unit->GetScreenRect();
                EXPECT_GE(u.GetLeft(), label->GetScreenRect().GetRight());
                EXPECT_LT(u.GetRight(), std::min(f.GetLeft(), c.GetLeft()));
                unitLefts.insert(u.GetLeft());
                switch (cell.place)
                {
                case PerResin:
                    ASSERT_NE(second, nullptr);
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    EXPECT_NEAR(second->GetScreenRect().GetLeft(), a.GetLeft(), 1);
                    break;
                case AnionOnly:
                    EXPECT_EQ(Page()->FindField(cell.key, 1, 1), nullptr);
                    EXPECT_NEAR(f.GetLeft(), a.GetLeft(), 1);
                    break;
                case Between:
                    EXPECT_NEAR(f.GetLeft() + f.GetRight(), c.GetLeft() + a.GetRight(), 3);
                    break;
                case UnderCation:
                case OneCharge:
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    break;
                }
            }
            // The units stand in one column.
            EXPECT_EQ(unitLefts.size(), 1u);
            // The manual switch and the remark right of every figure.
            wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
            ASSERT_NE(manual, nullptr);
            EXPECT_GT(manual->GetScreenRect().GetLeft(), a.GetRight());
            if (std::string(k.kind) == "MB")
            {
                wxWindow* remark = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("(after rounding)"));
                ASSERT_NE(remark, nullptr);
                EXPECT_GT(remark->GetScreenRect().GetLeft(), a.GetRight());
            }
            // A page of two resins and its switch fit beside the project tree.
            EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-columns-") + wxString(k.kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter grid's cells: labels and units with a border of 3 on every side, the figures, the
// headings, the resins' names, the empty cells and the manual switch with 3 on the left, right and
// top, so that the rows close up under each other.
TEST_F(MbPages, FilterPageGridCellsAreBorderedLeftRightAndTop)
{
    NewProject("MB", "Mixed bed filter borders");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    constexpr int kSides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    enum Expect
    {
        AllRound,  // labels, remarks and units
        OpenBelow, // figures, headings, names, empty cells, the switch
    };
    auto sidesOf = [&](const wxSizerItem* item) { return item->GetFlag() & kSides; };
    auto check = [&](const wxSizerItem* item, Expect expect, const std::string& what) {
        EXPECT_EQ(sidesOf(item), expect == AllRound ? kSides : (wxLEFT | wxRIGHT | wxTOP)) << what;
        EXPECT_EQ(item->GetBorder(), 3) << what;
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != kind)
            ChooseKind(kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const Display& d : displays)
        {
            SCOPED_TRACE(std::string(d.language) + " " + d.units);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            wxWindow* ionic = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Ionic load"));
            ASSERT_NE(ionic, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(ionic->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->GetCols(), 4);
            int figures = 0, spacers = 0;
            const wxSizerItemList& items = grid->GetChildren();
            int index = 0;
            for (auto it = items.begin(); it != items.end(); ++it, ++index)
            {
                const wxSizerItem* item = *it;
                const int column = index % 4;
                const std::string where =
                    "row " + std::to_string(index / 4 + 1) + " column " + std::to_string(column + 1);
                if (item->IsSpacer())
                {
                    EXPECT_EQ(item->GetSpacer(), wxSize(5, 5)) << where;
                    check(item, OpenBelow, where);
                    ++spacers;
                }
                else if (item->IsSizer())
                {
                    // The resins' figures side by side: each bordered as a single figure is.
                    for (const wxSizerItem* cell : item->GetSizer()->GetChildren())
                    {
                        check(cell, OpenBelow, where + " (resin's cell)");
                        ++figures;
                    }
                }
                else if (wxWindow* w = item->GetWindow(); dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxCheckBox*>(w))
                {
                    check(item, OpenBelow, where + " " + w->GetName().ToStdString());
                    ++figures;
                }
                else
                    check(item, AllRound, where + " " + (w ? w->GetLabel().ToStdString() : std::string()));
            }
            EXPECT_GT(figures, 10);
            EXPECT_GT(spacers, 3);
            // The plant's rows in their box: 3 pixels apart side by side, closed up under each other.
            VtTextCtrl* flow = Page()->FindField("project/qbrutto");
            ASSERT_NE(flow, nullptr);
            for (const wxSizerItem* item : flow->GetContainingSizer()->GetChildren())
            {
                EXPECT_EQ(sidesOf(item), wxLEFT | wxRIGHT);
                EXPECT_EQ(item->GetBorder(), 3);
            }
            // With the wider borders a page of two resins and its switch still fit beside the tree.
            EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-borders-") + wxString(kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence table: the rows of a regeneration the line does, in the order it does them.
TEST_F(MbPages, RegenerationSequenceRowsFollowTheRegeneration)
{
    NewProject("MB", "Mixed bed sequence");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto label = [&](const char* name) -> wxString {
        wxWindow* w = pagetest::FindByName(CurrentPage(), name);
        return w ? w->GetLabel() : wxString("(none)");
    };
    auto row = [&](const char* name) { return pagetest::FindByName(CurrentPage(), name); };
    // Hydrochloric acid, both resins at once: one injection per resin, no leading blocking water.
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "parallel");
    EXPECT_EQ(label("regseq.title"), "Parallel regeneration");
    EXPECT_EQ(label("regseq.footnote"), "*) (u) - upflow, (d) - downflow");
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (u)");
    EXPECT_EQ(row("row.1.in2"), nullptr);
    EXPECT_EQ(label("row.1.ww"), "Acid Displacing (u)");
    EXPECT_EQ(label("row.1.block2"), "Acid Blocking water (d)");
    EXPECT_EQ(label("row.2.in1"), "Caustic Injection (d)");
    EXPECT_EQ(label("row.2.block2"), "Caustic Blocking water (u)");
    EXPECT_EQ(row("row.1.block1"), nullptr);
    EXPECT_EQ(row("row.2.block1"), nullptr);
    EXPECT_LT(row("row.1.in1")->GetPosition().y, row("row.2.in1")->GetPosition().y);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "refers to"), nullptr);

    // The table takes the height of its tab; a blank bold head closes its first row. The labels
    // of backwash separation, settling and cycle rinse are open below, the other rows' closed all
    // round; the figures have a border above and at both sides, the waste water's all round.
    {
        wxWindow* title = row("regseq.title");
        ASSERT_NE(title, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(title->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(title->GetParent()->GetSizer()->GetItem(grid), nullptr);
        EXPECT_EQ(title->GetParent()->GetSizer()->GetItem(grid)->GetProportion(), 1);
        auto* blank = dynamic_cast<wxStaticText*>(row("regseq.blank"));
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->GetLabel(), " ");
        EXPECT_EQ(blank->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(grid->GetChildren().IndexOf(grid->GetItem(blank)), 7);
        auto sides = [&](wxWindow* w) {
            wxSizerItem* item = w ? grid->GetItem(w) : nullptr;
            EXPECT_NE(item, nullptr);
            if (!item)
                return 0;
            EXPECT_EQ(item->GetBorder(), 3);
            return item->GetFlag() & wxALL;
        };
        const std::pair<const char*, int> labels[] = {{"Backwash separation (u)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Settling (u)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Cycle rinse (d)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Draining", wxALL},
                                                      {"Mixing (air) (u)", wxALL},
                                                      {"Filling (d)", wxALL},
                                                      {"Fast rinse (d)", wxALL}};
        for (const auto& [text, expected] : labels)
        {
            SCOPED_TRACE(text);
            EXPECT_EQ(sides(pagetest::FindByLabel(CurrentPage(), text)), expected);
        }
        const std::pair<const char*, int> fields[] = {{"step/v.bw", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/t.drain", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/vol.serv", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/vol.waste", wxALL},
                                                      {"step/bv.waste", wxALL}};
        for (const auto& [key, expected] : fields)
        {
            SCOPED_TRACE(key);
            VtTextCtrl* field = Page()->FindField(key, 1);
            EXPECT_EQ(sides(field), expected);
            EXPECT_NE(grid->GetItem(field)->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        }
        for (const char* head : {"Velocity", "Rate", "refers to"})
        {
            SCOPED_TRACE(head);
            wxWindow* w = pagetest::FindByLabel(CurrentPage(), head);
            ASSERT_NE(w, nullptr);
            EXPECT_NE(grid->GetItem(w)->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        }
    }

    // Progressive regeneration switched on and off where it is chosen: the second dilution's row
    // comes and goes with it.
    auto resins = [&] {
        EXPECT_NE(ChoosePage("Resins and regenerants"), nullptr);
        return CurrentPage();
    };
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(resins(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    ASSERT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (1. dilution) (u)");
    EXPECT_EQ(label("row.1.in2"), "Acid Injection (2. dilution) (u)");
    EXPECT_LT(row("row.1.in1")->GetPosition().y, row("row.1.in2")->GetPosition().y);
    EXPECT_LT(row("row.1.in2")->GetPosition().y, row("row.1.ww")->GetPosition().y);
    EXPECT_GT(Value("stepcomp/t.in2", 1, -1, -1, 1), 0.0);
    {
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
    }
    Screenshot("regeneration-sequence-progressive");
    pagetest::SetChecked(pagetest::FindByName(resins(), "progressive"), false);
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (u)");
    EXPECT_EQ(row("row.1.in2"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(resins(), "progressive"), true);
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_NE(row("row.1.in2"), nullptr);

    // Caustic first: its rows come first, behind the blocking water through the cation resin.
    {
        wxWindow* order = pagetest::FindByName(resins(), "reg.type");
        ASSERT_NE(order, nullptr);
        pagetest::SetChecked(pagetest::FindById(order, MBRegenerationType::ID_SERIAL_CAUSTIC_FIRST), true);
        pagetest::Idle();
    }
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("regseq.title"), "Serial regeneration");
    EXPECT_EQ(label("row.2.block1"), "Caustic Blocking water (u)");
    EXPECT_EQ(row("row.1.block1"), nullptr);
    EXPECT_LT(row("row.2.block1")->GetPosition().y, row("row.2.in1")->GetPosition().y);
    EXPECT_LT(row("row.2.block2")->GetPosition().y, row("row.1.in1")->GetPosition().y);

    // An entered settling time is taken with Enter: the total regeneration time grows by the
    // same ten minutes.
    const double settling = Value("step/t.set", 1), total = Value("step/t.serv", 1);
    pagetest::TypeAndEnter(Page()->FindField("step/t.set", 1), wxString::Format("%g", settling + 10.0));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/t.set", 1), settling + 10.0, 1e-9);
    EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
    EXPECT_NEAR(Number(Page()->FindField("step/t.serv", 1)), std::round(total + 10.0), 0.5);

    // "Reset to default": the backwash velocity the design finds replaces the one entered.
    pagetest::Click(pagetest::FindByName(CurrentPage(), "reset.default"));
    pagetest::Idle();
    const double found = Value("step/v.bw", 1);
    ASSERT_GT(found, 0.0);
    pagetest::TypeAndEnter(Page()->FindField("step/v.bw", 1), "12");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/v.bw", 1), 12.0, 1e-12);
    pagetest::Click(pagetest::FindByName(CurrentPage(), "reset.default"));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/v.bw", 1), found, 1e-9);
    EXPECT_NE(found, 12.0);
}

// The regeneration parameters of both resins in four columns: the row's word, the cation resin's
// values (two dilutions side by side where it has them), the anion resin's and one unit for the
// row, right of both; no headings over the columns (the resin row names them).
TEST_F(MbPages, RegenerationParameterTabGivesEachRowOneUnitRightOfBothResins)
{
    NewProject("MB", "Mixed bed regeneration parameters");
    EnterFeed();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(WalkTo("Resins and regenerants"), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    book->SetSelection(0);
    pagetest::Idle();
    // Each of the first two tabs is a panel of its own number holding the window that scrolls
    // its table by the pixel.
    for (std::size_t i = 0; i < 2; ++i)
    {
        wxWindow* t = book->GetPage(i);
        EXPECT_EQ(t->GetId(), 10101 + static_cast<int>(i));
        const auto scrolled = pagetest::FindAll<wxScrolledWindow>(t);
        ASSERT_EQ(scrolled.size(), 1u);
        EXPECT_EQ(scrolled[0]->GetParent(), t);
        int x = 0, y = 0;
        scrolled[0]->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
    wxWindow* tab = book->GetPage(0);
    struct Row
    {
        const char* first;
        const char* second; // the cation resin's second dilution
        const char* unit;
    };
    const Row rows[] = {{"compcomp/vol", nullptr, "[l]"},
                        {"stepcomp/rmb", nullptr, "[g/l]"},
                        {"stepcomp/konz.d", nullptr, "[%]"},
                        {"stepcomp/konz.a1", "stepcomp/konz.a2", "[%]"},
                        {"stepcomp/konz.a1.portion", "stepcomp/konz.a2.portion", "[%]"},
                        {"stepcomp/rb1", "stepcomp/rb2", "[kg 100%]"},
                        {"stepcomp/vol.d1", "stepcomp/vol.d2", "[l]"},
                        {"stepcomp/vol.a1", "stepcomp/vol.a2", "[l]"}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.first);
        auto* unit = dynamic_cast<wxStaticText*>(pagetest::FindByName(tab, wxString("unit.") + r.first));
        ASSERT_NE(unit, nullptr);
        if (r.unit)
            EXPECT_EQ(unit->GetLabel(), r.unit);
        else
            EXPECT_FALSE(unit->GetLabel().empty());
        std::vector<wxWindow*> fields;
        for (const char* key : {r.first, r.second})
            if (key)
                for (VtTextCtrl* f : pagetest::FindAllNamed<VtTextCtrl>(tab, key))
                    fields.push_back(f);
        ASSERT_EQ(fields.size(), r.second ? 3u : 2u);
        for (wxWindow* f : fields)
        {
            EXPECT_LT(f->GetScreenRect().GetRight(), unit->GetScreenRect().GetLeft());
            EXPECT_NEAR(f->GetScreenRect().GetTop() + f->GetSize().y / 2,
                        unit->GetScreenRect().GetTop() + unit->GetSize().y / 2, f->GetSize().y / 2);
            EXPECT_GE(f->GetSize().x, tab->FromDIP(80));
        }
    }
    // One unit label per row, none else beside the values.
    int units = 0;
    for (wxStaticText* t : pagetest::FindAll<wxStaticText>(tab))
    {
        EXPECT_NE(t->GetLabel(), "Cation");
        EXPECT_NE(t->GetLabel(), "Anion");
        if (t->GetLabel().StartsWith("["))
            ++units;
    }
    EXPECT_EQ(units, static_cast<int>(std::size(rows)));
    // The names of the resins and regenerants are read-only rich texts.
    for (const char* name : {"compcomp/resin.name.1", "compcomp/resin.name.2", "stepcomp/rm.1", "stepcomp/rm.2"})
    {
        SCOPED_TRACE(name);
        wxWindow* text = pagetest::FindByName(tab, name);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->HasFlag(wxTE_RICH));
        EXPECT_TRUE(text->HasFlag(wxTE_READONLY));
    }
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "stepcomp/rm.2"))->GetValue(),
              ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue());
    Screenshot("regeneration-parameter-tab");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The figures the sequence page only shows, on both of its tables, judge their minimum without
// changing what they show: a negative result keeps its value in the below-minimum colour.
TEST_F(MbPages, SequenceFiguresBelowTheirMinimumAreShownAsTheyAreAndMarked)
{
    NewProject("MB", "Mixed bed sequence results");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    int shown = 0;
    for (std::size_t tab : {0u, 1u})
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(book->GetPage(tab)))
        {
            auto* v = dynamic_cast<NumericValidator*>(f->GetValidator());
            if (f->IsEditable() || !v)
                continue;
            SCOPED_TRACE(f->GetName().utf8_string());
            EXPECT_NE(v->GetFlags() & Validator::MinCheck, 0);
            EXPECT_EQ(v->GetFlags() & (Validator::Clamp | Validator::ClampTyped), 0);
            ++shown;
        }
    EXPECT_GT(shown, 40);
    ModuleProject()->FindDetail("step/vol.waste", 1)->SetValue(-2.5);
    ModuleProject()->FindDetail("stepcomp/vol.a1", 1, -1, -1, 2)->SetValue(-3.0);
    Page()->TransferDetailsToWindow();
    pagetest::Idle();
    VtTextCtrl* waste = Page()->FindField("step/vol.waste", 1);
    ASSERT_NE(waste, nullptr);
    EXPECT_EQ(waste->GetValue(), "-2.50");
    EXPECT_EQ(waste->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    const auto applied = pagetest::FindAllNamed<VtTextCtrl>(book->GetPage(0), "stepcomp/vol.a1");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1]->GetValue(), "-3");
    EXPECT_EQ(applied[1]->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_NE(applied[0]->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence's inputs are held to their minimum only: a large value is taken as typed, and the
// status bar names no maximum.
TEST_F(MbPages, SequenceInputsHaveNoMaximum)
{
    NewProject("MB", "Mixed bed sequence maximum");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    const std::pair<const char*, int> inputs[] = {{"step/v.bw", -1},  {"step/t.set", -1},  {"step/t.drain", -1},
                                                  {"step/v.mix", -1}, {"step/t.mix", -1},  {"step/q.fill", -1},
                                                  {"step/q.fast", -1}, {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(component));
        VtTextCtrl* field = Page()->FindField(key, 1, component);
        ASSERT_NE(field, nullptr);
        auto* v = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetFlags() & Validator::MaxCheck, 0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "1234567");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front().utf8_string();
        EXPECT_NEAR(Value(key, 1, -1, -1, component), 1234567.0, 1e-6);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page of a design: an Enter in an input as it shows calculates the sequence again
// and shows it, but marks nothing (it clears the project's changed flag) and keeps the status the
// cost page raised; a changed value is
// taken, marks the project and puts the later pages back to the sequence.
TEST_F(MbPages, RegenerationSequenceEnterChangesOnlyWhatItChanged)
{
    NewProject("MB", "Mixed bed sequence Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_GT(ModuleProject()->GetStatus(), 5);
    const long high = ModuleProject()->GetHighStatus();
    DetailData* result = ModuleProject()->FindDetail("step/t.serv", 1);
    ASSERT_NE(result, nullptr);
    const std::pair<const char*, int> inputs[] = {{"step/v.bw", -1},  {"step/t.set", -1},  {"step/t.drain", -1},
                                                  {"step/v.mix", -1}, {"step/t.mix", -1},  {"step/q.fill", -1},
                                                  {"step/q.fast", -1}, {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(component));
        VtTextCtrl* field = Page()->FindField(key, 1, component);
        ASSERT_NE(field, nullptr);
        ExpectAnUnchangedEnterOnlyCalculates(field, *result);
        // The Enter calculates: a calculation pending from before is pending no more.
        ModuleProject()->SetChanged(true);
        pagetest::PressEnter(field);
        pagetest::Idle();
        EXPECT_FALSE(ModuleProject()->GetChanged());
    }
    VtTextCtrl* settling = Page()->FindField("step/t.set", 1);
    // The project's own changed flag says whether the Enter changed a value: one that changes
    // nothing clears it.
    ModuleProject()->SetChanged(true);
    pagetest::PressEnter(settling);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->GetChanged());
    const double before = Value("step/t.set", 1);
    const EnterEffect changed = EnterIn(settling, wxString::Format("%g", before + 10.0), *result);
    EXPECT_TRUE(changed.calculated);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_NEAR(Value("step/t.set", 1), before + 10.0, 1e-9);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    // The status only: how far the project was set up stays.
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A design whose sequence page was never opened takes the catalogue's sequence on that page's
// first opening, whatever the project held; opened again after the engineer's changes it keeps
// them. The resins page likewise takes the feed's temperature for the backwash water only once:
// a later change of the analysis leaves the engineer's temperature alone.
TEST_F(MbPages, FirstOpeningSetsTheSequenceDefaultsAndLaterOpeningsKeepTheEngineersValues)
{
    NewProject("MB", "Mixed bed first opening");
    EnterFeed();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_LT(ModuleProject()->GetHighStatus(), 5);
    struct Default
    {
        const char* key;
        int component;
        const char* setting;
    };
    const Default defaults[] = {{"step/t.set", -1, "t.set.init"},      {"step/t.drain", -1, "t.drain.init"},
                                {"step/v.mix", -1, "v.mix.init"},      {"stepcomp/v.in1", 1, "v.in.init"},
                                {"stepcomp/v.in1", 2, "v.in.init"}};
    auto detail = [&](const Default& d) { return ModuleProject()->FindDetail(d.key, 1, -1, -1, d.component); };
    auto setting = [](const char* name) {
        const DetailData d = Settings::GetSetting("MB", name, "-", "-", "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    for (const Default& d : defaults)
    {
        ASSERT_NE(detail(d), nullptr) << d.key;
        detail(d)->SetValue(0.0);
    }
    const bool cycle = ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue();
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(99.0);
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(4.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const Default& d : defaults)
    {
        const double expected = setting(d.setting);
        EXPECT_GT(expected, 0.0) << d.setting;
        EXPECT_NEAR(detail(d)->GetDoubleValue(), expected, 1e-9) << d.key << " " << d.component;
    }
    // A time already given stays, though the catalogue has a default for it.
    EXPECT_GT(setting("t.mix.init"), 0.0);
    EXPECT_NEAR(Value("step/t.mix", 1), 4.0, 1e-9);
    EXPECT_GT(setting("t.cyc.init"), 0.0);
    EXPECT_NEAR(Value("step/t.cyc", 1),
                cycle ? setting("t.cyc.init") : 0.0, 1e-9);
    // The engineer's settling time, typed on the page, and a mixing time changed elsewhere stand
    // when the page opens again.
    VtTextCtrl* settling = Page()->FindField("step/t.set", 1);
    ASSERT_NE(settling, nullptr);
    pagetest::TypeAndEnter(settling, "7");
    pagetest::Idle();
    ASSERT_NEAR(Value("step/t.set", 1), 7.0, 1e-9);
    // (The filter page calculates the design when it opens: a cycle-rinse time stands only
    // while the bed rinses in cycle.)
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(3.0);
    if (cycle)
        ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(12.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/t.set", 1), 7.0, 1e-9);
    EXPECT_NEAR(Value("step/t.mix", 1), 3.0, 1e-9);
    EXPECT_NEAR(Value("step/t.cyc", 1), cycle ? 12.0 : 0.0, 1e-9);

    // The backwash water set by the engineer stays through later openings; a changed feed sends
    // the design back to its start, and the backwash water takes the new feed temperature.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Page()->FindField("step/bw.temp", 1), "20");
    pagetest::Idle();
    ASSERT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-9);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-9);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* temperature = pagetest::FieldAfterLabel(analysis, "Temperature:");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "25");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    ASSERT_NEAR(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 25.0, 1e-9);
    EXPECT_NEAR(Value("step/bw.temp", 1), 25.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Silica is held in mg/l and shown in ppb, as its row's unit says, on the resins page of every
// kind: the catalogue's 0.01 and 0.02 mg/l stand as 10 and 20 ppb SiO2, a typed ppb figure is
// stored in mg/l, and the requested silica keeps within the catalogue's 0 to 1 mg/l as ppb.
TEST_F(MbPages, SilicaEndPointIsShownInPpbAndStoredInMgPerLitre)
{
    NewProject("MB", "Mixed bed silica in ppb");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        double permissible; // mg/l, the catalogue's for the kind's default resin (0: as rated)
    };
    for (const Case& c : {Case{"MB", 0.01}, Case{"MBCHECK", 0.0}, Case{"RTUMB", 0.02}})
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        if (std::string(c.kind) == "MBCHECK")
            for (int k = 1; k <= 2; ++k)
                ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        if (c.permissible > 0.0)
            ASSERT_NEAR(Value("step/wqsio2.info", 1), c.permissible, 1e-12);
        ASSERT_GT(Value("step/wqsio2.info", 1), 0.0);
        VtTextCtrl* permissible = Page()->FindField("step/wqsio2.info", 1);
        VtTextCtrl* requested = Page()->FindField("step/wqsio2", 1);
        ASSERT_NE(permissible, nullptr);
        ASSERT_NE(requested, nullptr);
        EXPECT_NEAR(Number(permissible), Value("step/wqsio2.info", 1) * 1000.0, 1e-4);
        EXPECT_NEAR(Number(requested), Value("step/wqsio2", 1) * 1000.0, 1e-4);
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[ppb SiO2]"), nullptr);
        auto* limits = dynamic_cast<DoubleValidator*>(requested->GetValidator());
        ASSERT_NE(limits, nullptr);
        EXPECT_NEAR(limits->GetMinValue(), 0.0, 1e-12);
        EXPECT_NEAR(limits->GetMaxValue(), 1000.0, 1e-9);
        pagetest::TypeAndEnter(requested, "35");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqsio2", 1), 0.035, 1e-12);
        EXPECT_NEAR(Number(Page()->FindField("step/wqsio2", 1)), 35.0, 1e-9);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        pagetest::Record().Clear();
    }
    Screenshot("resins-and-regenerants-silica-in-ppb");
}

// The check's resins page opened with nothing calculated beyond it rates the installed bed and
// puts both status levels to its own, so the later pages' results count as no longer current;
// opened with later pages calculated it changes neither level.
TEST_F(MbPages, CheckResinsPageOpenedAtItsLevelRatesTheBedAndPutsBothStatusLevelsThere)
{
    NewProject("MB", "Mixed bed check opened at its level");
    EnterFeed();
    ChooseKind("MBCHECK");
    for (int k = 1; k <= 2; ++k)
        ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
    struct Case
    {
        long status, high;         // before the page opens
        long shownStatus, shownHigh; // once it is open
    };
    for (const Case& c : {Case{3, 5, 3, 3}, Case{2, 2, 3, 3}, Case{0, 0, 3, 3}, Case{4, 5, 4, 5}, Case{5, 5, 5, 5}})
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", high " << c.high);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(c.high);
        ModuleProject()->FindDetail("project/status")->SetValue(c.status);
        // A stand-in permissible conductivity, which only the rating writes.
        ModuleProject()->FindDetail("step/wqlf.info", 1)->SetValue(-1.0);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), c.shownStatus);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.shownHigh);
        EXPECT_GT(Value("step/wqlf.info", 1), 0.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// A new design's permissible silica is bounded by 0 alone as the resins page opens, whatever
// the anion resin; an anion resin chosen on the page bounds it by that resin's purest water
// (10 ppb), while the permissible conductivity keeps the bounds it opened with.
TEST_F(MbPages, DesignPermissibleSilicaIsBoundByTheAnionResinOnceOneIsChosen)
{
    NewProject("MB", "Mixed bed permissible silica");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    VtTextCtrl* silica = Page()->FindField("step/wqsio2.info", 1);
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf.info", 1);
    ASSERT_NE(silica, nullptr);
    ASSERT_NE(conductivity, nullptr);
    const std::string anion = wxString(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue()).ToStdString();
    ASSERT_GT(Settings::GetSetting("MB", "wqsio2.init", "-", anion, "-").GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(silica), 0.0);
    const double lowest = pagetest::MinimumOf(conductivity), highest = pagetest::MaximumOf(conductivity);
    // Opened again: still 0.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    silica = Page()->FindField("step/wqsio2.info", 1);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(silica), 0.0);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin2"));
    ASSERT_NE(choice, nullptr);
    ASSERT_GT(choice->GetCount(), 1u);
    const wxString other = choice->GetString(choice->GetSelection() == 0 ? 1 : 0);
    ASSERT_TRUE(pagetest::Choose(choice, other));
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue(), other);
    silica = Page()->FindField("step/wqsio2.info", 1);
    conductivity = Page()->FindField("step/wqlf.info", 1);
    // The catalogue's purest water of the resin in mg/l, shown in ppb.
    EXPECT_NEAR(pagetest::MinimumOf(silica),
                Settings::GetSetting("MB", "wqsio2.init", "-", other.ToStdString(), "-").GetDoubleValue() * 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(conductivity), lowest);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(conductivity), highest);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A resin or regenerant chosen anew on a new design's or the check's resins page sets both
// status levels back to the page: whatever the later pages had reached was rated for the bed as
// it was.
TEST_F(MbPages, ResinsPageChoiceSetsBothStatusLevelsToThePage)
{
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        NewProject("MB", wxString("Mixed bed choices ") + kind);
        EnterFeed();
        ChooseKind(kind);
        for (int k = 1; k <= 2; ++k)
            ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        // The catalogue holds one caustic, which cannot be chosen anew.
        for (const char* name : {"resin1", "resin2", "regenerant1"})
        {
            SCOPED_TRACE(name);
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
            ModuleProject()->ResetStatus(5);
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            ASSERT_EQ(ModuleProject()->GetHighStatus(), 5);
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
            ASSERT_NE(choice, nullptr);
            ASSERT_GT(choice->GetCount(), 1u);
            const wxString before = choice->GetStringSelection();
            const wxString other = choice->GetString(choice->GetSelection() == 0 ? 1 : 0);
            pagetest::Record().Clear();
            ASSERT_TRUE(pagetest::Choose(choice, other));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->GetStatus(), 3);
            EXPECT_EQ(ModuleProject()->GetHighStatus(), 3);
            for (const auto& e : pagetest::Record().handlerErrors)
                ADD_FAILURE() << e;
            // The next choice is made on the bed as it was.
            ASSERT_TRUE(pagetest::Choose(choice, before));
            pagetest::Idle();
        }
    }
}

// A resin, a regenerant and a switch of the resins page take in what the page's fields hold,
// typed without Enter, before they design or store: the typed figure is neither lost nor shown
// back as it stood. A rental unit's page takes in its requested silica before its new resin.
TEST_F(MbPages, ResinsPageChoicesTakeInWhatWasTypedWithoutEnter)
{
    struct Case
    {
        const char* kind;
        const char* key; // the field typed into
        int component;
        double stored; // the stored figure per shown one
        std::vector<const char*> controls; // each chosen anew and back again
    };
    const Case cases[] = {
        {"MB", "stepcomp/bv.ww.in", 1, 1.0,
         {"resin1", "resin1", "resin2", "resin2", "regenerant1", "regenerant1", "cyclerinse", "cyclerinse"}},
        {"MBCHECK", "stepcomp/bv.ww.in", 1, 1.0,
         {"resin1", "resin1", "resin2", "resin2", "regenerant1", "regenerant1", "cyclerinse", "cyclerinse"}},
        {"RTUMB", "step/wqsio2", -1, 1e-3, {"resin1", "resin1"}}, // ppb shown, mg/l stored
        {"RTUMB", "step/wqlf", -1, 1.0, {"resin1", "resin1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        NewProject("MB", wxString("Mixed bed typed before a choice ") + c.kind);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        ChooseKind(c.kind);
        // A bed whose resins are installed (the rental unit is sized on its filter page).
        for (int k = 1; k <= 2 && c.component > 0; ++k)
            ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        double typed = Value(c.key, 1, -1, -1, c.component) / c.stored;
        ASSERT_FALSE(std::isnan(typed));
        for (const char* name : c.controls)
        {
            SCOPED_TRACE(name);
            VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
            ASSERT_NE(field, nullptr);
            typed += 0.5;
            pagetest::Type(field, wxString::FromCDouble(typed, 1));
            wxWindow* control = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(control, nullptr);
            if (auto* box = dynamic_cast<wxCheckBox*>(control))
                pagetest::SetChecked(box, !box->GetValue());
            else if (auto* list = dynamic_cast<wxChoice*>(control))
            {
                ASSERT_GT(list->GetCount(), 1u);
                ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
            }
            pagetest::Idle();
            EXPECT_NEAR(Value(c.key, 1, -1, -1, c.component), typed * c.stored, 1e-9);
            double shown = 0.0;
            EXPECT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
            EXPECT_NEAR(shown, typed, 1e-9);
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The check's resins page: what the installed bed holds beside its end point, the regeneration
// table of a new design's page, and the checks made before the engineer goes on, in their order.
TEST_F(MbPages, CheckResinsPageShowsTheInstalledBedAndChecksItInOrder)
{
    NewProject("MB", "Mixed bed check resins page");
    EnterFeed();
    ChooseKind("MBCHECK");
    // Opening the page gives the anion resin one dilution and the backwash separation a time.
    ModuleProject()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 2)->SetValue(30.0);
    ModuleProject()->FindDetail("stepcomp/konz.a2.portion", 1, -1, -1, 2)->SetValue(70.0);
    ModuleProject()->FindDetail("step/t.bw", 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 2), 100.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2.portion", 1, -1, -1, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/t.bw", 1), 15.0); // the catalogue's time

    struct FieldCase
    {
        const char* label; // its row's label
        const char* key;
        int component;
        bool editable;
    };
    for (const FieldCase& c : {FieldCase{"Resin volume:", "compcomp/vol", 1, true},
                               FieldCase{"Resin volume:", "compcomp/vol", 2, true},
                               FieldCase{"Safety factor:", "compcomp/sf", 2, true},
                               FieldCase{"Specific consumption:", "stepcomp/rmb", 2, true},
                               FieldCase{"1. Dilution:", "stepcomp/konz.a1", 2, true},
                               FieldCase{"2. Dilution:", "stepcomp/konz.a2.portion", 1, false},
                               FieldCase{"Temperature (Regenerant):", "stepcomp/reg.temp", 2, true},
                               FieldCase{"Fast rinse:", "step/bv.fast.in", -1, true},
                               FieldCase{"Backwash separation:", "step/t.bw", -1, true},
                               FieldCase{"Backwash water temperature:", "step/bw.temp", -1, true}})
    {
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), c.label), nullptr) << c.label;
        VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(field->IsEditable(), c.editable) << c.key;
    }
    EXPECT_NE(pagetest::FindByName(CurrentPage(), "bwsep.demi"), nullptr);
    // The installed bed's safety factors start at 1; the regenerant amounts are the filter page's.
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("compcomp/sf", 1, 1)), 1.0);
    EXPECT_EQ(Page()->FindField("stepcomp/rb.ges", 1, 1), nullptr);
    Screenshot("resins-and-regenerants-check-layout");
    // The end point's and the regeneration's grids have no gaps; the regeneration's stands
    // expanded in its box with borders at the sides. The end point's texts are centred between
    // borders at the sides, its figures have a border at the left and below. The installed
    // bed's row labels stand at the right with a border above; its figures are expanded, the
    // anion resin's without a border at the right.
    {
        auto itemOf = [](wxWindow* w) -> wxSizerItem* {
            return w && w->GetContainingSizer() ? w->GetContainingSizer()->GetItem(w) : nullptr;
        };
        // The sizer that holds the given one.
        std::function<wxSizer*(wxSizer*, wxSizer*)> holderOf = [&](wxSizer* in, wxSizer* target) -> wxSizer* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == target)
                        return in;
                    if (wxSizer* found = holderOf(child, target))
                        return found;
                }
            return nullptr;
        };
        // The end point's requested conductivity stands in the grid itself.
        VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
        ASSERT_NE(requested, nullptr);
        auto* endPoint = dynamic_cast<wxFlexGridSizer*>(requested->GetContainingSizer());
        ASSERT_NE(endPoint, nullptr);
        wxSizerItem* item = itemOf(requested);
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxBOTTOM);
        EXPECT_EQ(item->GetBorder(), 3);
        wxSizerItem* head = itemOf(pagetest::FindByLabel(CurrentPage(), "Requested"));
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->GetFlag() & wxALL, wxLEFT | wxRIGHT);
        EXPECT_NE(head->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        // A regeneration figure stands in a box with its unit, in the grid.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        auto* regeneration =
            dynamic_cast<wxFlexGridSizer*>(holderOf(fast->GetParent()->GetSizer(), fast->GetContainingSizer()));
        ASSERT_NE(regeneration, nullptr);
        wxSizer* frame = holderOf(fast->GetParent()->GetSizer(), regeneration);
        ASSERT_NE(frame, nullptr);
        wxSizerItem* placed = frame->GetItem(regeneration);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxEXPAND);
        EXPECT_EQ(placed->GetBorder(), 3);
        for (wxFlexGridSizer* grid : {endPoint, regeneration})
        {
            EXPECT_EQ(grid->GetHGap(), 0);
            EXPECT_EQ(grid->GetVGap(), 0);
        }
        // Its row labels stand at the right with a border at the right and above.
        for (const char* text : {"Specific consumption:", "1. Dilution:", "Fast rinse:"})
        {
            SCOPED_TRACE(text);
            wxWindow* shown = pagetest::FindByLabel(CurrentPage(), text);
            ASSERT_NE(shown, nullptr);
            wxSizerItem* row = regeneration->GetItem(shown);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetFlag() & wxALL, wxRIGHT | wxTOP);
            EXPECT_NE(row->GetFlag() & wxALIGN_RIGHT, 0);
        }
        // Its empty cells are 5 x 5, its regenerant choices have borders above and below.
        ASSERT_TRUE(regeneration->GetItem(static_cast<std::size_t>(0))->IsSpacer());
        EXPECT_EQ(regeneration->GetItem(static_cast<std::size_t>(0))->GetSpacer(), wxSize(5, 5));
        for (const char* name : {"regenerant1", "regenerant2"})
        {
            SCOPED_TRACE(name);
            wxSizerItem* choice = itemOf(pagetest::FindByName(CurrentPage(), name));
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetFlag() & wxALL, wxTOP | wxBOTTOM);
            EXPECT_EQ(choice->GetBorder(), 3);
        }
        wxSizerItem* label = itemOf(pagetest::FindByLabel(CurrentPage(), "Resin volume:"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFlag() & wxALL, wxTOP);
        EXPECT_NE(label->GetFlag() & wxALIGN_RIGHT, 0);
        for (int k = 1; k <= 2; ++k)
        {
            wxSizerItem* volume = itemOf(Page()->FindField("compcomp/vol", 1, k));
            ASSERT_NE(volume, nullptr);
            EXPECT_NE(volume->GetFlag() & wxEXPAND, 0);
            EXPECT_EQ(volume->GetFlag() & wxALL, k == 1 ? wxALL : wxLEFT | wxTOP | wxBOTTOM);
            EXPECT_EQ(volume->GetBorder(), 3);
        }
    }
    Page()->Scroll(0, 1000);
    pagetest::Idle();
    Screenshot("resins-and-regenerants-check-regeneration");
    Page()->Scroll(0, 0);

    // A regenerant chosen sets the acid's dilutions anew and keeps the installed bed's
    // regeneration data: sulphuric acid in two dilutions, any other acid in one.
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "123");
    pagetest::Idle();
    struct RegenerantCase
    {
        const char* acid;
        bool progressive;
        double first, second, portion; // concentrations (%) and the first dilution's share (%)
    };
    for (const RegenerantCase& c : {RegenerantCase{"H2SO4", true, 2.0, 4.0, -1.0},
                                    RegenerantCase{"HCl", false, 5.0, 0.0, 100.0}})
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), c.acid));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue(), c.progressive);
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1", 1, -1, -1, 1), c.first) << c.acid;
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2", 1, -1, -1, 1), c.second) << c.acid;
        if (c.portion >= 0.0)
            EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), c.portion) << c.acid;
        EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0) << c.acid;
        EXPECT_EQ(Page()->FindField("stepcomp/konz.a2", 1, 1)->IsEnabled(), c.progressive) << c.acid;
    }

    // The end point is judged first (a purer water than the permissible one within 1 %), then
    // the installed volumes, the ratio and last the feed water.
    struct OrderCase
    {
        const char* resistivity; // requested, the permissible being 10 MOhm cm
        const char* cationVolume;
        const char* flow;
        const char* message; // "": the engineer goes on
    };
    auto* feed = pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front();
    for (const OrderCase& c : {OrderCase{"10.05", "1000", "50", ""},
                               OrderCase{"10.15", "0", "0", "not within the permissible limits"},
                               OrderCase{"10.05", "0", "0", "One or more resin volumes are not specified"},
                               OrderCase{"10.05", "1000", "0", "Please provide source flow rate"}})
    {
        if (CurrentLabel() != "Resins and regenerants")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            feed = pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front();
        }
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), c.cationVolume);
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
        pagetest::TypeAndEnter(pagetest::FindByName(feed, "project/qbrutto"), c.flow);
        pagetest::TypeAndEnter(Page()->FindField("step/wqws", 1), c.resistivity);
        pagetest::Idle();
        ASSERT_NEAR(Value("step/wqws.info", 1), 10.0, 1e-9);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        ChoosePage("Filter dimensioning");
        if (!*c.message)
        {
            EXPECT_EQ(CurrentLabel(), "Filter dimensioning") << c.resistivity;
            EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
            continue;
        }
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants") << c.message;
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << c.message;
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.message)) << pagetest::Record().messages[0];
    }

    // A bed whose ratio cannot be calculated is not let through: the engineer stays with the
    // reason.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front(),
                                                "project/qbrutto"),
                           "50");
    pagetest::Idle();
    ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(wxString("no such resin"));
    pagetest::Record().Clear();
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.front().Contains("no such resin"))
        << pagetest::Record().handlerErrors.front();
}

// The check's regeneration table shows each figure whole in fields 80 pixels wide, in US units too,
// where a consumption of 80 g/l reads 4.99424 lb/ft3.
TEST_F(MbPages, CheckRegenerationFiguresShowWholeInUsUnits)
{
    ASSERT_NE(OpenSample("MB"), 0);
    pagetest::Record().answer = wxNO;
    ChooseKind("MBCHECK");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ModuleProject()->FindDetail("stepcomp/rmb", 1, -1, -1, 1)->SetValue(80.0);
    SwitchUnits("us");
    struct FieldCase
    {
        const char* key;
        int component;
    };
    for (const FieldCase& c : {FieldCase{"stepcomp/rmb", 1}, {"stepcomp/rmb", 2}, {"stepcomp/konz.d", 1},
                               {"stepcomp/konz.d", 2}, {"stepcomp/konz.a1", 1}, {"stepcomp/konz.a1.portion", 1},
                               {"stepcomp/konz.a1", 2}, {"stepcomp/konz.a2", 1}, {"stepcomp/konz.a2.portion", 1},
                               {"stepcomp/reg.temp", 2}, {"stepcomp/bv.ww.in", 1}, {"stepcomp/bv.ww.in", 2},
                               {"step/bv.fast.in", -1}, {"step/t.bw", -1}, {"step/bw.temp", -1}})
    {
        VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
        ASSERT_NE(field, nullptr) << c.key << " " << c.component;
        const wxString shown = pagetest::Shown(field);
        EXPECT_GE(field->GetSize().x, field->FromDIP(80)) << c.key << " " << c.component;
        // A field's frame and inner margins take about three digits' width beside the figure.
        EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + field->GetTextExtent("000").x)
            << c.key << " " << c.component << ": " << shown;
    }
    EXPECT_EQ(pagetest::Shown(Page()->FindField("stepcomp/rmb", 1, 1)), "4.99424");
    Page()->FindField("stepcomp/rmb", 1, 1)->SetFocus();
    Page()->Scroll(0, 100000);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-check-us"));
    SwitchUnits("iso");
}

// The filter page of each kind of bed: in a wide window the box of the plant's figures (gross flow,
// cycle time, capacity) stands right of the bed's grid, in the same row; in the 1280 x 800 window it goes below the grid,
// where the grid leaves no room, nothing cut off, nothing over anything else and nothing beyond the page's right edge, also
// after the window was wide and narrowed again.
TEST_F(MbPages, FilterPagePlantFiguresStandRightOfTheGridWhereThePageIsWide)
{
    NewProject("MB", "Mixed bed filter page row");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        const char* grid; // the title of the bed's box
        const char* shot; // screenshot prefix
        bool besideWhenNarrow; // one resin's grid leaves room for the box at 1280 x 800
    };
    const Kind kinds[] = {{"MB", nullptr, "filter-dimensioning", false},
                          {"MBCHECK", nullptr, "filter-dimensioning-check", false},
                          {"RTUMB", nullptr, "filter-dimensioning-rental-unit", true}};
    struct WindowSize
    {
        int width, height;
        const char* shot;
        bool wide;
    };
    const WindowSize windows[] = {{1280, 800, "1280", false}, {1920, 1080, "wide", true}, {1280, 800, "1280", false}};
    auto box = [](wxWindow* page, const char* title) -> wxStaticBox* {
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetLabel() == title)
                return b;
        return nullptr;
    };
    // The box around the plant's gross flow field.
    auto plantBox = [](wxWindow* page) -> wxStaticBox* {
        wxWindow* flow = pagetest::FindByName(page, "project/qbrutto");
        if (!flow)
            return nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetScreenRect().Contains(flow->GetScreenRect()))
                return b;
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        // An installed bed shows its page before its volumes are entered.
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const WindowSize& w : windows)
        {
            SCOPED_TRACE(w.width);
            Window()->SetSize(0, 0, w.width, w.height);
            SettleWindowSize();
            ASSERT_EQ(Window()->GetSize(), wxSize(w.width, w.height));
            DetailPage* page = Page();
            ASSERT_NE(page, nullptr);
            wxStaticBox* plant = plantBox(page);
            ASSERT_NE(plant, nullptr);
            const wxRect s = plant->GetScreenRect();
            // A framed grid is its box; an unframed one spans its first label to its last field
            // and the manual switch.
            wxRect g;
            if (k.grid)
            {
                wxStaticBox* grid = box(page, k.grid);
                ASSERT_NE(grid, nullptr);
                g = grid->GetScreenRect();
            }
            else
            {
                for (const char* title : {"Project specification", "Mixed bed", "Resin charge"})
                    if (wxStaticBox* other = box(page, title))
                        EXPECT_EQ(other, plant) << title;
                wxWindow* step = pagetest::FindByLabel(page, "Step");
                wxWindow* height = pagetest::FindByName(page, "compartment/h.cyl");
                wxWindow* manual = pagetest::FindByName(page, "manual.input");
                ASSERT_NE(step, nullptr);
                ASSERT_NE(height, nullptr);
                ASSERT_NE(manual, nullptr);
                g = step->GetScreenRect().Union(height->GetScreenRect()).Union(manual->GetScreenRect());
            }
            EXPECT_FALSE(g.Intersects(s));
            if (w.wide || k.besideWhenNarrow)
            {
                EXPECT_GT(s.GetLeft(), g.GetRight());
                if (k.grid)
                    EXPECT_EQ(s.GetTop(), g.GetTop());
                else
                    EXPECT_NEAR(s.GetTop(), g.GetTop(), 24) << "the box and the grid start one row";
            }
            else
            {
                EXPECT_GT(s.GetTop(), g.GetBottom());
            }
            // No sideways scrolling: the page scrolls over no more than its width.
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
            EXPECT_LE(s.GetRight(), page->GetScreenRect().GetRight());
            // Every control whole inside the area the page scrolls over and clear of the others,
            // but for those a box frames.
            const wxRect area(wxPoint(0, 0), page->GetVirtualSize());
            std::vector<std::pair<wxWindow*, wxRect>> shown;
            for (wxWindow* child : page->GetChildren())
            {
                if (!child->IsShown() || child->IsTopLevel())
                    continue;
                wxRect r = child->GetRect();
                r.SetPosition(page->CalcUnscrolledPosition(r.GetPosition()));
                EXPECT_TRUE(area.Contains(r)) << child->GetName() << " at " << r.x << ", " << r.y << " (" << r.width
                                              << " x " << r.height << ") outside " << area.width << " x "
                                              << area.height;
                auto frames = [](wxWindow* b, const wxRect& outer, const wxRect& inner) {
                    return dynamic_cast<wxStaticBox*>(b) && outer.Contains(inner);
                };
                for (const auto& [other, rect] : shown)
                    EXPECT_FALSE(rect.Intersects(r) && !frames(other, rect, r) && !frames(child, r, rect))
                        << child->GetName() << " over " << other->GetName();
                shown.emplace_back(child, r);
            }
            EXPECT_TRUE(Screenshot(std::string(k.shot) + "-" + w.shot));
        }
    }
}

// Whatever a page's choices, ticks and buttons change is the project's: the project window is
// marked changed by each of them (Save stores only a marked project, Close asks only then). The
// water analysis and the kinds have tests of their own.
TEST_F(MbPages, EveryControlOfTheSamplesPagesMarksTheWindow)
{
    ASSERT_NE(OpenSample("MB"), 0);
    pagetest::ExpectEveryControlMarksTheWindow(*this, kPages, {"Water analysis", "Arrangement"});
}

// The resin, acid, progressive regeneration and adopted end point chosen on the sample are
// marked, asked for at Close, saved and found again after reopening.
TEST_F(MbPages, ResinsPageChoicesAreSavedAndFoundAfterReopening)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::ExpectResinsPageChoicesSaved(*this, "MB SBA type 1 macro 1");
}

// On the design's resins page a resin or a regenerant is taken in with the whole page and designs
// at once; progressive regeneration switched sets the dilutions and marks the window, the design
// follows with the next Enter.
TEST_F(MbPages, ResinsPageProgressiveLeavesTheDesignToTheNextEnter)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // Progressive regeneration is offered for sulphuric acid.
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    using Use = pagetest::ResinsPageControl::Use;
    DetailData* result = ModuleProject()->FindDetail("compcomp/nk", 1, 1, 1, 2);
    ASSERT_NE(result, nullptr);
    pagetest::ExpectResinsPageDesignsWhereItsControlsSay(*this,
                                                         {{"progressive", Use::Tick, false},
                                                          {"progressive", Use::Tick, false},
                                                          {"resin2", Use::Other, true},
                                                          {"regenerant1", Use::Same, true},
                                                          {"regenerant2", Use::Same, true},
                                                          {"cyclerinse", Use::Tick, true},
                                                          {"bwsep.demi", Use::Tick, true},
                                                          {"adopt.conductivity", Use::Press, false},
                                                          {"adopt.silica", Use::Press, false}},
                                                         *result, "stepcomp/rmb");
}

// A regenerant chosen on the mixed bed's resins page, another one or the same, ends at the page:
// its handler designs and shows the page and hands the choice on to no window around it.
TEST_F(MbPages, ResinsPageRegenerantChoicesEndAtThePage)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->GetParent(), nullptr);
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    Page()->GetParent()->Bind(wxEVT_CHOICE, [arrived](wxCommandEvent& e) {
        arrived->push_back(e.GetEventObject());
        e.Skip();
    });
    for (const char* name : {"regenerant1", "regenerant2"})
    {
        SCOPED_TRACE(name);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(choice, nullptr);
        const int own = choice->GetSelection();
        ASSERT_GE(own, 0);
        arrived->clear();
        if (choice->GetCount() > 1)
            ASSERT_TRUE(pagetest::Choose(choice, own == 0 ? 1 : 0));
        ASSERT_TRUE(pagetest::Choose(choice, own));
        pagetest::Idle();
        EXPECT_EQ(std::count(arrived->begin(), arrived->end(), choice), 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A cost entry recalculates the costs; the project stays at the level the plant overview gave it.
TEST_F(MbPages, ACostEntryKeepsTheStatusTheOverviewReached)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ExpectACostEntryKeepsTheStatus(kPages, "Cost calculations");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The cost page prices each resin name once, in the order the bed's components hold them, with the
// volume of every component that holds it; a component without a resin is priced under its empty
// name. Opening the page lifts a lower status to the page's, and leaves the highest reached and a
// later status as they are.
TEST_F(MbPages, CostPageRegistersTheBedsResinsByName)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Project* p = ModuleProject();
    const wxString cation = p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    const wxString anion = p->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue();
    ASSERT_NE(cation, anion);
    struct Case
    {
        const char* what;
        wxString first, second; // the components' resin names
        std::vector<std::pair<wxString, double>> rows; // name and volume of each cost line
    };
    const Case cases[] = {
        {"different", cation, anion, {{cation, 1000.0}, {anion, 1500.0}}},
        {"the same", cation, cation, {{cation, 2500.0}, {wxString(), 0.0}}},
        {"one empty", wxString(), anion, {{wxString(), 1000.0}, {anion, 1500.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(c.first);
        p->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(c.second);
        p->FindDetail("compcomp/vol", 1, 1, 1, 1)->SetValue(1000.0);
        p->FindDetail("compcomp/vol", 1, 1, 1, 2)->SetValue(1500.0);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        for (std::size_t n = 0; n < c.rows.size(); ++n)
        {
            const std::string suffix = std::to_string(n + 1);
            EXPECT_EQ(p->FindDetail("cost/cc.name.resin" + suffix)->GetStringValue(), c.rows[n].first) << n;
            EXPECT_DOUBLE_EQ(Value(("cost/cc.volume.resin" + suffix).c_str()), c.rows[n].second) << n;
        }
    }
    for (const auto& [before, after] : {std::pair<long, long>{2, 6}, {7, 7}})
    {
        SCOPED_TRACE(before);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        p->ResetStatus(7);
        p->SetStatus(before);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        EXPECT_EQ(p->GetStatus(), after);
        EXPECT_EQ(p->GetHighStatus(), 7);
    }
}

// The bed's inert layer is priced with the bed's capital: its row on the cost page shows the
// inert volume the bed holds, and a price typed there costs that volume.
TEST_F(MbPages, CostPageShowsAndPricesTheBedsInertLayer)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    const double inert = Value("compartment/vol.inert", 1, 1, 1);
    ASSERT_GT(inert, 0.0);
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    wxWindow* capital = pagetest::FindById(costs, IRXCostsPanel::ID_CAPITAL_PAGE);
    ASSERT_NE(capital, nullptr);
    wxWindow* name = pagetest::FindByLabel(capital, "QT61");
    ASSERT_NE(name, nullptr);
    // The row's fields after its name: the volume, then the price.
    std::vector<VtTextCtrl*> row;
    bool after = false;
    for (wxWindow* w : name->GetParent()->GetChildren())
    {
        after = after || w == name;
        if (auto* field = dynamic_cast<VtTextCtrl*>(w); after && field && row.size() < 2)
            row.push_back(field);
    }
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NEAR(Number(row[0]), inert, 0.051);
    EXPECT_NEAR(Value("cost/cc.volume.QT61"), inert, 1e-9);
    const double rate = Value("cost/currency.rate") > 0.0 ? Value("cost/currency.rate") : 1.0;
    const double price = Value("cost/cc.cost.QT61"), total = Value("cost/cost.system.total");
    pagetest::TypeAndEnter(row[1], wxString::FromCDouble((price + 2.0) * rate));
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/cc.cost.QT61"), price + 2.0, 1e-9);
    EXPECT_NEAR(Value("cost/cost.system.total") - total, 2.0 * inert, 1e-6 * total);
    Screenshot("cost-calculations-inert-layer");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The regenerant amounts on the cost page follow a switch of the unit system with the page open:
// their unit beside them is the one their figures are shown in.
TEST_F(MbPages, CostPageRegenerantAmountUnitFollowsTheUnitSystem)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    const std::pair<const char*, const char*> cases[] = {{"us", "[ton]"}, {"iso", "[t]"}, {"us", "[ton]"}};
    for (const auto& [system, unit] : cases)
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        pagetest::Idle();
        // The same page, shown anew in the other units.
        EXPECT_EQ(CurrentPage(), costs);
        wxWindow* operating = pagetest::FindById(CurrentPage(), 6111);
        ASSERT_NE(operating, nullptr);
        int shown = 0, other = 0;
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            if (auto* t = dynamic_cast<wxStaticText*>(w))
            {
                shown += t->GetLabel() == unit ? 1 : 0;
                other += t->GetLabel() == (std::string(unit) == "[t]" ? "[ton]" : "[t]") ? 1 : 0;
            }
        });
        EXPECT_GE(shown, 1);
        EXPECT_EQ(other, 0);
    }
    // The regenerants' box and its rows follow a switch of the language made with the page open,
    // as the rest of the page does.
    SwitchLanguage("de");
    pagetest::Idle();
    wxWindow* operating = pagetest::FindById(CurrentPage(), 6111);
    ASSERT_NE(operating, nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, wxString::FromUTF8("Regeneriermittel")), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "Kosten"), nullptr);
    for (const char* english : {"Regenerants", "Cost"})
        EXPECT_EQ(pagetest::FindByLabel(operating, english), nullptr) << english;
    if (auto* book = dynamic_cast<wxNotebook*>(operating->GetParent()))
    {
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("cost-calculations-operating-cost-de");
    }
    SwitchLanguage("en");
    EXPECT_NE(pagetest::FindByLabel(operating, "Regenerants"), nullptr);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's end point changed on its resins page after the filter page: the status
// goes back to the resins page's level, how far the project was set up stays.
TEST_F(MbPages, RentalUnitEndPointEntrySetsOnlyTheStatus)
{
    NewProject("MB", "Rental unit end point");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    const long high = ModuleProject()->GetHighStatus();
    ASSERT_GT(high, 3);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(requested, nullptr);
    // Within the catalogue's 0.055 to 10 uS/cm, and another value than shown.
    pagetest::TypeAndEnter(requested, Number(requested) > 0.45 && Number(requested) < 0.55 ? "0.8" : "0.5");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    // Enter in a requested field as it shows stores, marks and sets back nothing; the page runs
    // no design of its own.
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_GT(ModuleProject()->GetStatus(), 3);
    DetailData* result = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    for (const char* key : {"step/wqlf", "step/wqws", "step/wqsio2"})
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = Page()->FindField(key, 1);
        ASSERT_NE(field, nullptr);
        const EnterEffect same = EnterIn(field, wxString(), *result);
        EXPECT_FALSE(same.marked);
        EXPECT_TRUE(same.statusKept);
        EXPECT_TRUE(same.stored.empty()) << same.stored;
        EXPECT_FALSE(same.calculated);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's adopt buttons after the filter page: an adopted end point other than the
// requested one sets the status back to the resins page's level (how far the project was set up
// stays); adopting what is already requested keeps the status.
TEST_F(MbPages, RentalUnitAdoptedEndPointSetsOnlyTheStatus)
{
    struct Case
    {
        const char* button;
        const char* requested;
        const char* permissible;
    };
    for (const Case& c : {Case{"adopt.conductivity", "step/wqlf", "step/wqlf.info"},
                          Case{"adopt.resistivity", "step/wqws", "step/wqws.info"},
                          Case{"adopt.silica", "step/wqsio2", "step/wqsio2.info"}})
    {
        SCOPED_TRACE(c.button);
        NewProject("MB", wxString("Rental unit adopted ") + c.button);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        ChooseKind("RTUMB");
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // A requested end point clear of the permissible one, so that adopting changes it.
        DetailData* requested = ModuleProject()->FindDetail(c.requested, 1);
        ASSERT_NE(requested, nullptr);
        const double permissible = Value(c.permissible, 1);
        ASSERT_GT(permissible, 0.0);
        requested->SetValue(std::string(c.requested) == "step/wqws" ? 0.5 * permissible : 2.0 * permissible);
        if (std::string(c.requested) != "step/wqsio2")
        {
            const bool conductivity = std::string(c.requested) == "step/wqlf";
            ModuleProject()->FindDetail(conductivity ? "step/wqws" : "step/wqlf", 1)->SetValue(1.0 / requested->GetDoubleValue());
        }
        CurrentPage()->TransferDetailsToWindow();
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        const long high = ModuleProject()->GetHighStatus();
        ASSERT_GT(ModuleProject()->GetStatus(), 3);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        const long opened = ModuleProject()->GetStatus();
        ASSERT_GT(opened, 3);
        wxWindow* button = pagetest::FindByName(CurrentPage(), c.button);
        ASSERT_NE(button, nullptr);
        pagetest::Click(button);
        pagetest::Idle();
        EXPECT_NEAR(Value(c.requested, 1), Value(c.permissible, 1), 1e-12);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), 3);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
        // Adopted once more, nothing changes: the status stays where it is.
        ModuleProject()->SetStatus(opened);
        pagetest::Click(button);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), opened);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's resin chosen again, as it stands, changes nothing of the unit but still
// tells the project window of the choice.
// A rental unit's resins page: its safety factor in hundredths ("1.00"); the safety factor's and
// the silica's labels stand at the right of their columns (the silica's ending where the widest label ends), the conductivity's and the
// resistivity's at the left, in English and in German.
TEST_F(MbPages, RentalUnitSafetyFactorInHundredthsAndItsLabelsAtTheRight)
{
    NewProject("MB", "Rental unit labels");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // The safety factor in hundredths, trailing zeros included, as typed too.
    ASSERT_NE(Page(), nullptr);
    ASSERT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.00");
    pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1.2");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.20");
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        if (std::string(language) == "de")
            SwitchLanguage("de");
        auto label = [&](const char* english) {
            return pagetest::FindByLabel(CurrentPage(), wxGetTranslation(english) + ":");
        };
        wxWindow *conductivity = label("Conductivity"), *resistivity = label("Resistivity"), *silica = label("Silica"),
                 *resin = label("Resin"), *factor = label("Safety factor");
        ASSERT_TRUE(conductivity && resistivity && silica && resin && factor);
        // The column is as wide as its widest label: the silica's ends at its right.
        EXPECT_GE(silica->GetScreenRect().GetRight(), conductivity->GetScreenRect().GetRight());
        EXPECT_GE(silica->GetScreenRect().GetRight(), resistivity->GetScreenRect().GetRight());
        EXPECT_EQ(resistivity->GetScreenRect().GetLeft(), conductivity->GetScreenRect().GetLeft());
        EXPECT_TRUE(silica->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_TRUE(factor->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_EQ(resin->GetScreenRect().GetLeft(), factor->GetScreenRect().GetLeft());
    }
    Screenshot("resins-and-regenerants-rental-unit-labels-de");
    SwitchLanguage("en");
}

TEST_F(MbPages, RentalUnitResinChosenAgainTellsTheWindow)
{
    NewProject("MB", "Rental unit resin again");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin1"));
    ASSERT_NE(choice, nullptr);
    const wxString resin = choice->GetStringSelection();
    ASSERT_FALSE(resin.empty());
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    const double safety = Value("compcomp/sf", 1, 1, 1, 1);
    ASSERT_TRUE(pagetest::Choose(choice, resin));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), resin);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), safety);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The pages of the check of an installed bed and of a ready-to-use unit: each choice, box and
// button that changes the project marks the project window changed, as on a design's pages.
TEST_F(MbPages, EveryControlOfACheckMarksTheWindow)
{
    NewProject("MB", "Check controls");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("MBCHECK");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    for (const wxString& page : PageNames())
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_TRUE(Save());
    pagetest::ExpectEveryControlMarksTheWindow(*this, PageNames(), {"Water analysis", "Arrangement"});
}

TEST_F(MbPages, EveryControlOfARentalUnitMarksTheWindow)
{
    NewProject("MB", "Rental unit controls");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    for (const wxString& page : PageNames())
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_TRUE(Save());
    pagetest::ExpectEveryControlMarksTheWindow(*this, PageNames(), {"Water analysis", "Arrangement"});
}

// A new design is offered only the resins whose catalogue maximum temperature the feed does not
// exceed: at 40 degC both resins of each kind, at 70 degC no anion resin (the catalogue's stand
// 60 degC). A stored resin not offered for the water gives way to the catalogue's default of
// those offered, none when none is, so that the design does not size the bed with it.
TEST_F(MbPages, ResinsPageOffersTheDesignOnlyTheResinsRatedForTheFeedTemperature)
{
    NewProject("MB", "Mixed bed feed temperature");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    auto offered = [](wxWindow* window) {
        std::string all;
        if (auto* choice = dynamic_cast<wxChoice*>(window))
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                all += choice->GetString(i).utf8_string() + "\n";
        return all;
    };
    auto resin = [&](int k) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(); };
    struct Case
    {
        double temperature;
        const char* cation;
        const char* anion;
        const char* anionOpened;
    };
    const Case cases[] = {
        {40.0, "MB SAC gel 1\nMB SAC macro 1\n", "MB SBA type 1 gel 1\nMB SBA type 1 macro 1\n", "MB SBA type 1 macro 1"},
        {70.0, "MB SAC gel 1\nMB SAC macro 1\n", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C");
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        for (long liquid : {0L, 1L})
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(c.temperature);
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(wxString("MB SBA type 1 macro 1"));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        auto* cation = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin1"));
        auto* anion = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin2"));
        ASSERT_NE(cation, nullptr);
        ASSERT_NE(anion, nullptr);
        EXPECT_EQ(offered(cation), c.cation);
        EXPECT_EQ(offered(anion), c.anion);
        EXPECT_EQ(cation->GetStringSelection(), resin(1));
        EXPECT_EQ(resin(2), c.anionOpened);
        EXPECT_EQ(anion->GetStringSelection(), c.anionOpened);
        // The resin given up for the warmer feed is named with both temperatures in the page's
        // messages; one the feed does not exceed is not.
        std::string named;
        if (auto* list = Panel()->GetMessageList())
            for (const wxString& line : list->GetStrings())
                if (line.Contains("MB SBA type 1 macro 1"))
                    named += line.utf8_string() + "\n";
        if (c.temperature > 60.0)
        {
            EXPECT_NE(named.find("60 °C"), std::string::npos) << named;
            EXPECT_NE(named.find("70 °C"), std::string::npos) << named;
        }
        else
            EXPECT_EQ(named, "");
        // The product information stays beside each choice, and asks also while the column
        // holds no resin.
        wxWindow* info = pagetest::FindByName(CurrentPage(), "product.info.2");
        ASSERT_NE(info, nullptr);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
        pagetest::Record().answer = wxYES;
    }
}

// The sequence table's inputs show every decimal of their table, as the shown results do: a
// velocity of 10 m/h reads "10.00", an injection velocity "4.00", a rate of 0.5 m3/h "0.500".
TEST_F(MbPages, SequenceInputsKeepTheDecimalsOfTheirTable)
{
    NewProject("MB", "Mixed bed sequence decimals");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    struct Input
    {
        const char* key;
        int component;
        const char* typed;
        const char* shown;
    };
    const Input inputs[] = {{"step/v.mix", -1, "10", "10.00"},
                            {"stepcomp/v.in1", 1, "4", "4.00"},
                            {"stepcomp/v.in1", 2, "4", "4.00"},
                            {"step/q.fast", -1, "0.5", "0.500"}};
    for (const Input& in : inputs)
    {
        SCOPED_TRACE(in.key);
        VtTextCtrl* field = Page()->FindField(in.key, 1, in.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, in.typed);
        pagetest::Idle();
        field = Page()->FindField(in.key, 1, in.component);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::Shown(field), in.shown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

namespace
{
// The design's resins page opened on a project short of it sets the project to this page's
// level. The project's changed flag is marked first and then assigned by the acid's dilution
// rule the page runs while it is built: an opening that keeps the dilution scheme leaves the
// flag clear, one that switches it (here the stored scheme is one sulphuric acid cannot keep)
// leaves it set. (What closing asks to save is the project window's mark, not this flag.)
TEST_F(MbPages, OpeningTheResinsPageShortOfItMarksTheProjectAtItsLevel)
{
    NewProject("MB", "Resins page opened short of it");
    EnterFeed();
    struct Case
    {
        long reached;
        bool progressiveStored;
        bool changed;
    };
    for (const Case c : {Case{1L, false, false}, Case{2L, false, false}, Case{1L, true, true}})
    {
        SCOPED_TRACE(c.reached);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(c.reached);
        ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->SetValue(wxString("HCl"));
        ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(c.progressiveStored);
        ModuleProject()->SetChanged(false);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), 3);
        EXPECT_EQ(ModuleProject()->GetChanged(), c.changed);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
} // namespace

// A new project holds no flow, run time or resin of its own. Designed as it is, it keeps the
// engineer on the resins page with the message that names what is missing (never a bed of
// nothing further on); the page chooses the catalogue's resins itself, and once the flow and run
// time are typed the bed is sized. The rental unit is refused alike.
TEST_F(MbPages, ANewProjectWithoutFlowRunTimeOrResinSaysWhatIsMissing)
{
    PageScenario::NewProject({"MB"}, "Bare mixed bed", nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        EXPECT_EQ(Value(key), 0.0) << key;
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(), "") << k;
    EnterFeed();
    for (const char* kind : {"RTUMB", "MB"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_NE(pagetest::Record().messages[0].Find("Please provide source flow rate and running time!"),
                  wxNOT_FOUND);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        EXPECT_EQ(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue().empty());
        ChoosePage("Water analysis");
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 2), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's filter page designs an entered gross flow or cycle time under the busy cursor:
// the catalogue is read while the cursor shows it, and it is back once the Enter is done.
TEST_F(MbPages, RentalUnitFilterPageDesignsAnEntryUnderTheBusyCursor)
{
    NewProject("MB", "Rental unit busy");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    for (const char* key : {"project/qbrutto", "project/lz"})
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = Page()->FindField(key);
        ASSERT_NE(field, nullptr);
        const double typed = std::round(Number(field)) + 5.0;
        EXPECT_TRUE(pagetest::ReadsTheCatalogueUnderTheBusyCursor("MB", [&] {
            pagetest::TypeAndEnter(field, wxString::FromCDouble(typed));
            pagetest::Idle();
        }));
        EXPECT_DOUBLE_EQ(Value(key), typed);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A bed far beyond what a vessel holds: the cost page shows each resin's volume as the design
// sized and prices it, above the field's range and coloured so, never cut to the range's end.
TEST_F(MbPages, CostPageShowsAResinVolumeBeyondItsRangeAsItIs)
{
    NewProject("MB", "Mixed bed beyond its vessels");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "500");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "20000");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    const double anion = Value("compcomp/vol", 1, 1, 1, 2);
    ASSERT_GT(anion, 999999.0);
    const wxColour above(255, 160, 144);
    bool shown = false;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
    {
        if (field->IsEditable())
            continue;
        const double number = Number(field);
        EXPECT_NE(number, 999999.0) << field->GetName();
        if (std::abs(number - anion) < 0.1)
        {
            shown = true;
            EXPECT_EQ(field->GetBackgroundColour(), above);
        }
    }
    EXPECT_TRUE(shown) << anion;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
