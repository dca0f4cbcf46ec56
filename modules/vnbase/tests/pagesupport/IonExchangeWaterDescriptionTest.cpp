// The ion-exchange water-analysis page (demineralization, its check, softening, mixed bed) where a
// water is described, moved or named rather than analysed anew: a pasted water replaces the
// feed's and counts as a change of its analysis; the water type, the comment and the blend's date
// only describe the water; an empty free-ion name left behind changes nothing, a cleared one
// reaches the liquid; the analysis editor's buttons follow the language.
#include "IonExchangeWaterAnalysisFixture.h"

#include <pagesupport/BlendGap.h>

#include <vngui/app/Events.h>
#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterLibDialog.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/treectrl.h>

#include <map>
#include <string>
#include <utility>

namespace {

using iexwater::IonExchangeWaterAnalysis;
using iexwater::Module;

class IonExchangeWaterDescription : public IonExchangeWaterAnalysis {
protected:
    WaterAnalysisNotebook* Notebook() const { return dynamic_cast<WaterAnalysisNotebook*>(CurrentPage()); }

    // Two feeds with their flows (20 and 60 m3/h), the blend mixed and looked at.
    void BlendLookedAt()
    {
        EnterTwoFeeds();
        OpenBlend();
        pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.1"), "20");
        pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.2"), "60");
        Recalculate(Tab(2));
        ASSERT_NE(Notebook(), nullptr);
        ASSERT_TRUE(Notebook()->IsBlendChecked());
    }

    // The project as the later pages had finished it, unchanged since it was saved.
    void LaterPagesDone()
    {
        P().ResetStatus(5);
        P().FindDetail("arrangement/recalculate")->SetValue(false);
        P().SetChanged(false);
    }

    wxTextCtrl* FreeIonName(wxWindow* tab) const
    {
        return dynamic_cast<wxTextCtrl*>(pagetest::FindById(tab, 11260)); // x1
    }
    static wxWindow* FreeIonValue(wxWindow* tab)
    {
        for (const auto& row : pagetest::FindAll<WaterAnalysisPanel>(tab).front()->GetCationRows())
            if (row.key == "x1")
                return row.input;
        return nullptr;
    }
};

// Feed 1's water, with its balancing switched off and a named free ion, pasted into feed 2: it
// comes as it is (its flow too, no conversion, no note about one), and it is a change of feed 2's
// analysis: the blend is no longer the one looked at, the later pages are to be done again.
TEST_P(IonExchangeWaterDescription, APastedWaterReplacesTheFeedAsAnAnalysisChange)
{
    NewProject(GetParam().type, "Paste");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    P().FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("K"));
    P().FindLiquidDetail("liquid/x1.orig", 1)->SetValue(0.2);
    P().FindLiquidDetail("liquid/balance.auto", 1)->SetValue(false);
    Book()->SetSelection(0);
    pagetest::Idle();
    pagetest::Click(pagetest::FindByName(Tab(0), "copy.1"));
    Book()->SetSelection(1);
    pagetest::Idle();
    LaterPagesDone();

    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindByName(Tab(1), "paste.2"));
    pagetest::Idle();
    EXPECT_TRUE(Said("Do you really want to replace your water analysis?")) << Messages();
    EXPECT_FALSE(Said("Automatic balancing")) << Messages();
    EXPECT_FALSE(Said("NaCl")) << Messages();
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 2), 20.0);
    EXPECT_EQ(P().FindLiquidDetail("liquid/x1.name", 2)->GetStringValue(), "K");
    EXPECT_FALSE(P().FindLiquidDetail("liquid/balance.auto", 2)->GetBoolValue());
    EXPECT_FALSE(Notebook()->IsBlendChecked());
    EXPECT_EQ(P().GetStatus(), 1);
    EXPECT_TRUE(P().FindDetail("arrangement/recalculate")->GetBoolValue());
    EXPECT_TRUE(P().FindDetail("arrangement/calculate.blend")->GetBoolValue());

    // The mixed bed takes a water pasted into a further feed as a full analysis, a short one
    // too (that feed offers no other kind); feed 1, which offers the kinds, keeps the kind pasted.
    if (std::string(GetParam().type) == "MB") {
        DetailData* type = P().FindLiquidDetail("liquid/analysis.type", 1);
        type->SetValue(wxString("SHORT_TDS"));
        pagetest::Click(pagetest::FindByName(Tab(0), "copy.1"));
        type->SetValue(wxString("FULL"));
        pagetest::Click(pagetest::FindByName(Tab(1), "paste.2"));
        pagetest::Idle();
        EXPECT_EQ(P().FindLiquidDetail("liquid/analysis.type", 2)->GetStringValue(), "FULL");
        Book()->SetSelection(0);
        pagetest::Idle();
        pagetest::Click(pagetest::FindByName(Tab(0), "paste.1"));
        pagetest::Idle();
        EXPECT_EQ(type->GetStringValue(), "SHORT_TDS");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Another water type on a feed or on the blend is stored and marks the project changed, and
// nothing more: the later pages stay done, the blend stays looked at.
TEST_P(IonExchangeWaterDescription, AWaterTypeOnlyDescribesTheWater)
{
    NewProject(GetParam().type, "Water type");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    for (const int tab : {0, 2}) {
        SCOPED_TRACE(::testing::Message() << "tab " << tab);
        const int liquid = tab == 2 ? 0 : 1;
        Book()->SetSelection(static_cast<std::size_t>(tab));
        pagetest::Idle();
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(Tab(tab), WaterAnalysisFeedPage::ID_WATER_TYPE));
        ASSERT_NE(choice, nullptr);
        ASSERT_GT(choice->GetCount(), 1u);
        const wxString before = P().FindLiquidDetail("liquid/water.type", liquid)->GetStringValue();
        LaterPagesDone();
        ASSERT_TRUE(pagetest::Choose(choice, (choice->GetSelection() + 1) % static_cast<int>(choice->GetCount())));
        pagetest::Idle();
        EXPECT_NE(P().FindLiquidDetail("liquid/water.type", liquid)->GetStringValue(), before);
        EXPECT_TRUE(P().GetChanged());
        EXPECT_EQ(P().GetStatus(), 5);
        EXPECT_FALSE(P().FindDetail("arrangement/recalculate")->GetBoolValue());
        EXPECT_TRUE(Notebook()->IsBlendChecked());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The comment opens under its 32-pixel button as a note without a caption bar that can be resized
// and tabbed through; the sampling date is an input in the input colour. A date in the future
// becomes the present moment on a feed, and is stored as picked on the blend.
TEST_P(IonExchangeWaterDescription, CommentAndSamplingDateOfFeedsAndBlend)
{
    NewProject(GetParam().type, "Comment and date");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    const wxDateTime future = wxDateTime::Today() + wxDateSpan::Days(30);
    struct Case {
        int tab, liquid;
        bool futureKept;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab);
        Book()->SetSelection(static_cast<std::size_t>(c.tab));
        pagetest::Idle();
        wxWindow* button = pagetest::FindById(Tab(c.tab), WaterAnalysisFeedPage::ID_COMMENTS);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetSize().GetWidth(), 32);
        long style = 0;
        wxPoint at = wxDefaultPosition;
        wxSize size;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog)) {
                style = dialog.GetWindowStyleFlag();
                at = entry->GetRequestedPosition();
                size = dialog.GetSize();
            }
            return static_cast<int>(wxID_CANCEL);
        });
        pagetest::Click(button);
        pagetest::OnModalDialogs({});
        // The window's top right corner stands on the button's bottom right corner.
        const wxPoint corner = button->GetScreenPosition() + button->GetSize();
        EXPECT_EQ(at, wxPoint(corner.x - 225, corner.y));
        // As wide as that corner takes for granted, whatever its contents would fit into; at
        // least as high as asked (its label and text field may need a few pixels more).
        EXPECT_EQ(size.GetWidth(), 225);
        EXPECT_GE(size.GetHeight(), 100);
        EXPECT_EQ(style & wxCAPTION, 0L);
        EXPECT_NE(style & wxRESIZE_BORDER, 0L);
        EXPECT_NE(style & wxTAB_TRAVERSAL, 0L);

        auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(Tab(c.tab), WaterAnalysisFeedPage::ID_SAMPLING_DATE));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->GetBackgroundColour(), wxColour(255, 248, 208));
        // A demineralization feed tells the project window of a picked date twice: from taking
        // the date and once the picker shows it; the other modules' once.
        int notices = 0;
        wxWindow* window = Tab(c.tab)->GetParent();
        for (wxWindow* w = window; w; w = w->GetParent())
            if (w->GetId() == analysis_pages::kProjectWindowId)
            {
                window = w; // the innermost, the one that receives the notices
                break;
            }
        auto count = [&](wxCommandEvent& event) {
            ++notices;
            event.Skip();
        };
        window->Bind(vtCHANGE_EVENT, count);
        date->SetValue(future);
        wxDateEvent picked(date, future, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(picked);
        pagetest::Idle();
        window->Unbind(vtCHANGE_EVENT, count);
        if (c.tab == 0) {
            EXPECT_EQ(notices, wxString(GetParam().type).StartsWith("VE") ? 2 : 1);
        }
        const wxDateTime stored = P().FindLiquidDetail("liquid/sampling.date", c.liquid)->GetDateValue();
        EXPECT_TRUE(stored.IsSameDate(c.futureKept ? future : wxDateTime::Today())) << stored.FormatISODate();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The texts that name a water (its source, and a feed's place) are the program's own text fields, as every other text field of
// the pages is: input-coloured, taking Enter, and still bound to their liquid, so that a text typed
// and taken with Enter is stored and tells the project window.
TEST_P(IonExchangeWaterDescription, TheWatersNamesAreTheProgramsTextFields)
{
    NewProject(GetParam().type, "Names");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        int tab, id;
        const char* key;
        int liquid;
    };
    const Case cases[] = {
        {"water source of feed 1", 0, WaterAnalysisFeedPage::ID_WATER_SOURCE, "liquid/water.source", 1},
        {"place of feed 1", 0, 12124, "liquid/place", 1},
        {"water source of the blend", 2, WaterAnalysisBlendPage::ID_WATER_SOURCE, "liquid/water.source", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book()->SetSelection(static_cast<std::size_t>(c.tab));
        pagetest::Idle();
        wxWindow* field = pagetest::FindById(Tab(c.tab), c.id);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(dynamic_cast<VtTextCtrl*>(field), nullptr);
        EXPECT_NE(field->GetWindowStyleFlag() & wxTE_PROCESS_ENTER, 0L);
        EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 248, 208));
        int notices = 0;
        wxWindow* window = Tab(c.tab)->GetParent();
        for (wxWindow* w = window; w; w = w->GetParent())
            if (w->GetId() == analysis_pages::kProjectWindowId) {
                window = w;
                break;
            }
        auto count = [&](wxCommandEvent& event) {
            ++notices;
            event.Skip();
        };
        window->Bind(vtCHANGE_EVENT, count);
        pagetest::TypeAndEnter(field, "Wellhead 7");
        pagetest::Idle();
        window->Unbind(vtCHANGE_EVENT, count);
        EXPECT_EQ(P().FindLiquidDetail(c.key, c.liquid)->GetStringValue(), "Wellhead 7");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(pagetest::FindById(Tab(c.tab), c.id))->GetValue(), "Wellhead 7");
        EXPECT_GE(notices, 1);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The blend's description stands at the module's distance from the table of flows.
TEST_P(IonExchangeWaterDescription, TheBlendsDescriptionStandsItsGapAfterTheTableOfFlows)
{
    // The check's and the mixed bed's gross water volume stands between the two.
    const std::map<std::string, int> gaps = {{"VE", 10}, {"SD", 27}};
    const auto gap = gaps.find(GetParam().type);
    if (gap == gaps.end())
        GTEST_SKIP() << "another block stands between the table and the description";
    NewProject(GetParam().type, "Gap");
    EnterTwoFeeds();
    OpenBlend();
    EXPECT_EQ(pagetest::BlendGapAfterFeeds(Tab(2)), gap->second);
}

// "Recalculate Blend" counts the later pages as not done, whether or not a flow was changed.
TEST_P(IonExchangeWaterDescription, RecalculatingTheBlendCountsTheLaterPagesAsNotDone)
{
    NewProject(GetParam().type, "Recalculate");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    LaterPagesDone();
    Recalculate(Tab(2));
    EXPECT_EQ(P().GetStatus(), 1);
    EXPECT_TRUE(Notebook()->IsBlendChecked());
}

// Tabbing through an empty free-ion name changes nothing; a name cleared while the liquid holds
// one reaches the liquid at once, and its value goes to 0.
TEST_P(IonExchangeWaterDescription, AFreeIonNameCountsOnlyWhenItChanges)
{
    NewProject(GetParam().type, "Free ion");
    BlendLookedAt();
    ASSERT_FALSE(HasFatalFailure());
    Book()->SetSelection(0);
    pagetest::Idle();
    wxTextCtrl* name = FreeIonName(Tab(0));
    ASSERT_NE(name, nullptr);
    pagetest::TypeAndEnter(name, "");
    pagetest::Idle();
    ASSERT_EQ(P().FindLiquidDetail("liquid/x1.name", 1)->GetStringValue(), "");
    // The name the new project gave the row is gone: an analysis change, the blend to be looked at
    // again. Looked at, an empty name left empty changes nothing more.
    EXPECT_FALSE(Notebook()->IsBlendChecked());
    OpenBlend();
    Recalculate(Tab(2));
    ASSERT_TRUE(Notebook()->IsBlendChecked());
    Book()->SetSelection(0);
    pagetest::Idle();
    LaterPagesDone();
    name->SetFocus();
    pagetest::Leave(name);
    pagetest::Idle();
    EXPECT_TRUE(Notebook()->IsBlendChecked());
    EXPECT_EQ(P().GetStatus(), 5);
    EXPECT_FALSE(P().FindDetail("arrangement/recalculate")->GetBoolValue());

    pagetest::TypeAndEnter(name, "K");
    pagetest::Idle();
    wxWindow* value = FreeIonValue(Tab(0));
    ASSERT_NE(value, nullptr);
    pagetest::TypeAndEnter(value, "0.2");
    pagetest::Idle();
    ASSERT_EQ(P().FindLiquidDetail("liquid/x1.name", 1)->GetStringValue(), "K");
    ASSERT_GT(Water("liquid/x1.meql", 1), 0.0);
    pagetest::Type(name, "");
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/x1.name", 1)->GetStringValue(), "");
    EXPECT_DOUBLE_EQ(Water("liquid/x1.orig", 1), 0.0);
    EXPECT_DOUBLE_EQ(Water("liquid/x1.meql", 1), 0.0);
    EXPECT_FALSE(Notebook()->IsBlendChecked());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A water taken from the master library holds its entries only (mg/l); the summary under the
// analysis shows the sums of the water as the analysis editor worked it out, not of the entries
// before that. River water of the Lower Rhine: Ca 80, Mg 12, Sr 0.5, Ba 0.05 mg/l, a total
// hardness of 80/20.04 + 12/12.15 + 0.5/43.81 + 0.05/68.67 = 4.99 meq/l.
// Every ion-exchange module's feed page, the condensate polisher's too.
class IonExchangeLibraryWater : public IonExchangeWaterAnalysis {};

TEST_P(IonExchangeLibraryWater, AWaterTakenFromTheLibraryShowsItsOwnSums)
{
    NewProject(GetParam().type, "Library water");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    WaterLibDialog::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxYES; });
    bool picked = false;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto* library = dynamic_cast<WaterLibDialog*>(&dialog);
        if (!library)
            return static_cast<int>(wxID_CANCEL);
        wxTreeCtrl* tree = library->GetTree();
        wxTreeItemIdValue categories, countries;
        for (wxTreeItemId category = tree->GetFirstChild(tree->GetRootItem(), categories); category.IsOk();
             category = tree->GetNextChild(tree->GetRootItem(), categories))
            if (tree->GetItemText(category) == "Surface water")
                for (wxTreeItemId country = tree->GetFirstChild(category, countries); country.IsOk();
                     country = tree->GetNextChild(category, countries))
                    if (tree->GetItemText(country) == "Germany") {
                        library->SelectTreeNode(country);
                        library->SelectWaterRow(0);
                        wxCommandEvent use(wxEVT_BUTTON);
                        library->OnUseSelectedClick(use);
                        picked = true;
                    }
        return static_cast<int>(wxID_CLOSE);
    });
    pagetest::Click(pagetest::FindByName(Tab(0), "library.from.1"));
    pagetest::OnModalDialogs({});
    WaterLibDialog::SetMessageBoxFunction({});
    pagetest::Idle();
    ASSERT_TRUE(picked);
    // The water's place, source and country come with it and stand in the feed's fields.
    EXPECT_EQ(P().FindLiquidDetail("liquid/place", 1)->GetStringValue(), "Lower Rhine");
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "River water");
    EXPECT_EQ(P().FindLiquidDetail("liquid/country", 1)->GetStringValue(), "DE");
    for (const auto& [id, text] : {std::pair<int, const char*>{12124, "Lower Rhine"},
                                   {WaterAnalysisFeedPage::ID_WATER_SOURCE, "River water"},
                                   {WaterAnalysisFeedPage::ID_COUNTRY, "Germany"}}) {
        wxWindow* field = pagetest::FindById(Tab(0), id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(pagetest::Shown(field), text) << id;
    }
    ASSERT_DOUBLE_EQ(Water("liquid/ca.orig", 1), 80.0);
    EXPECT_NEAR(Water("liquid/ca.meql", 1), 80.0 / 20.04, 0.01);
    EXPECT_NEAR(Water("summary/gh", 1), 4.99, 0.01);
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Tab(0));
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* hardness = pagetest::FindByName(summaries.front(), "summary/gh");
    ASSERT_NE(hardness, nullptr);
    double shown = 0.0;
    ASSERT_TRUE(pagetest::Shown(hardness).ToCDouble(&shown)) << pagetest::Shown(hardness);
    EXPECT_NEAR(shown, 4.99, 0.01);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The analysis editor's default-unit tool tip and its CO2 calculator follow the language.
TEST_P(IonExchangeWaterDescription, TheAnalysisButtonsReadInTheNewLanguage)
{
    NewProject(GetParam().type, "Buttons language");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    wxWindow* defaultUnit = pagetest::FindById(Tab(0), 11206);
    wxWindow* calculator = pagetest::FindById(Tab(0), 11229);
    ASSERT_NE(defaultUnit, nullptr);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(defaultUnit->GetToolTipText(), "Set default unit (based on 'Na' unit)");
    EXPECT_EQ(calculator->GetLabel(), "CO2 Calculator");
    // The button shows the archive's down arrow: a dark shaft on a clear ground, not a square.
    auto* arrowButton = dynamic_cast<wxBitmapButton*>(defaultUnit);
    ASSERT_NE(arrowButton, nullptr);
    const wxImage arrow = arrowButton->GetBitmapLabel().ConvertToImage();
    ASSERT_TRUE(arrow.IsOk());
    EXPECT_EQ(arrow.GetSize(), wxSize(16, 16));
    EXPECT_TRUE(arrow.IsTransparent(0, 0));
    EXPECT_FALSE(arrow.IsTransparent(7, 6));
    EXPECT_LT(arrow.GetRed(7, 6), 128);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    EXPECT_EQ(defaultUnit->GetToolTipText(), "Standardeinheit setzen (nach der Einheit von 'Na')");
    EXPECT_EQ(calculator->GetLabel(), "CO2-Rechner");
    SwitchLanguage("en_GB");
    EXPECT_EQ(calculator->GetLabel(), "CO2 Calculator");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangeWaterDescription,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangeLibraryWater,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"},
                                           Module{"CP", "vnmod_cp"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
