// The pass parameters' value fields that no command addresses by id carry the toolkit's own id,
// and an entry in any of them is still taken and named in the undo history.

#include <pagesupport/PageScenario.h>

#include <guitest/TestCatalogue.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/controls/VtPanel.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Works the Design page of an opened sample through its controls, then checks what the project
// holds and, in two of the tests, what the undo history says. A test opens the sample first,
// because Vozi() gives null unless the module's project is a VOZIProject, and chooses the page
// next, since the controls are looked up below it by name or by id. NewestHistoryRow has to be
// called right after the entry it is to describe, as it reads only the last row. Handler errors
// collect in the shared pagetest::Record(), which two of the tests read at their end.
class VoziPassParameterIds : public pagetest::PageScenario
{
protected:
    VoziPassParameterIds() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The newest row of the undo history as its dialog lists it; the dialog is cancelled.
    static wxString NewestHistoryRow(wxWindow* design)
    {
        // Stays empty when no dialog appears or its lists hold no rows, so a comparison with an
        // expected description then fails.
        wxString newest;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            for (auto* list : pagetest::FindAll<wxListCtrl>(&dialog))
                if (list->GetItemCount() > 0)
                    newest = list->GetItemText(list->GetItemCount() - 1, 1);
            return static_cast<int>(wxID_CANCEL);
        });
        // The handler must be in place before this click, because the modal dialog runs while the
        // click is being handled.
        pagetest::Click(pagetest::FindById(design, 13410));
        // The handler refers to the local string above, so it is taken away before the function
        // returns.
        pagetest::OnModalDialogs({});
        return newest;
    }
};

TEST_F(VoziPassParameterIds, FieldsWithoutACommandIdAreStillTakenAndNamed)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    ASSERT_NE(Vozi(), nullptr);
    ChoosePage("Water analysis");
    // Set before the Design page is chosen, so that the page opens on a project already marked as
    // calculated.
    Vozi()->Detail("arrangement/calculated").SetValue(true);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    ASSERT_TRUE(p.GetBool("arrangement/calculate.auto"));

    // Each typed value should differ from the one in the sample; otherwise the check of the stored
    // number would pass without the entry having been taken.
    const struct {
        const char* key;
        const char* typed;
        double stored;
        const char* named;
    } fields[] = {{"pass/temperature", "21", 21.0, "Pass 1: Temperature changed"},
                  {"pass/membrane.age", "2", 2.0, "Pass 1: Default membrane age changed"},
                  {"pass/flux.decline.ratio", "6", 6.0, "Pass 1: Flux decline ratio changed"},
                  {"pass/salt.passage.increase", "9", 9.0, "Pass 1: Salt passage increase changed"}};
    for (const auto& f : fields) {
        wxWindow* field = pagetest::FindByName(design, f.key);
        ASSERT_NE(field, nullptr) << f.key;
        // wxWidgets gives negative ids to windows created without one, so the test looks for the
        // sign and not for a number, and finds the field by its name.
        EXPECT_LT(field->GetId(), 0) << f.key << ": no fixed id";
        pagetest::TypeAndEnter(field, f.typed);
        EXPECT_DOUBLE_EQ(p.GetDouble(f.key, 1), f.stored) << f.key;
        EXPECT_EQ(NewestHistoryRow(design), f.named) << f.key;
    }
    // The flow fields of blending and recirculation have no fixed id either.
    for (const char* key : {"pass/blending.perm.flow", "pass/recirculation.perm.flow"}) {
        wxWindow* field = pagetest::FindByName(design, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_LT(field->GetId(), 0) << key;
    }
    // Those the commands do address keep theirs.
    const std::pair<const char*, int> addressed[] = {{"pass/recovery.rate", 13317},
                                                     {"pass/flow.feed", 13315},
                                                     {"pass/flow.perm", 13316},
                                                     {"pass/ph.adjusted", 13313},
                                                     {"pass/ccd.recovery.cc.init", 13351}};
    // Looked up by name and then compared by id, so that key and command are shown to belong to
    // the same control.
    for (const auto& [key, id] : addressed) {
        wxWindow* field = pagetest::FindByName(design, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->GetId(), id) << key;
    }
}

// The undo history names the pass with the catalogue's text of "Pass 1" as a whole, for an entry
// on the parameters and on the array table alike.
TEST_F(VoziPassParameterIds, TheHistoryNamesThePassWithItsWholeText)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    ASSERT_NE(Vozi(), nullptr);
    ChoosePage("Water analysis");
    Vozi()->Detail("arrangement/calculated").SetValue(true);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(guitest::AddCatalogueInFront({{"Pass 1", "First line"}, {"Pass %d", "Line %d"}}));
    const struct {
        const char* key;
        const char* typed;
        const char* named;
    } entries[] = {{"pass/temperature", "22", "First line: Temperature changed"},
                   {"pass/ccd.recovery.pf", "35", "First line: PF recovery changed"},
                   {"stage/vessel.count", "3", "First line: Vessels per stage changed"}};
    for (const auto& e : entries) {
        wxWindow* field = pagetest::FindByName(design, e.key);
        ASSERT_NE(field, nullptr) << e.key;
        pagetest::TypeAndEnter(field, e.typed);
        EXPECT_EQ(NewestHistoryRow(design), e.named) << e.key;
    }
    // Done before the record is read, so a handler error raised during the switch counts too.
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every command id of the pass parameters and of the array table reaches its own handler on the
// page as it is shown: each control, worked as the user works it, leaves in the project what its
// handler stores.
TEST_F(VoziPassParameterIds, EveryCommandReachesItsHandler)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    ASSERT_NE(Vozi(), nullptr);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    const auto flag = [&p](const char* key, int pass = 1) { return p.GetBool(key, pass); };
    // Returns the action and its check as a pair. The old value is read while the table is built,
    // not when the row runs, so no earlier row may change the same key. Example: false at the
    // start, the box gets checked, and the row passes once the project holds true.
    const auto toggle = [&](int id, const char* key, int pass = 1)
    {
        const bool before = flag(key, pass);
        return std::make_pair(
            std::function<void()>([=] { pagetest::SetChecked(pagetest::FindById(design, id), !before); }),
            std::function<bool()>([=, &p] { return p.GetBool(key, pass) != before; }));
    };
    const auto radio = [&](int id, const char* key, bool expected)
    {
        return std::make_pair(
            std::function<void()>([=] { pagetest::SetChecked(pagetest::FindById(design, id), true); }),
            std::function<bool()>([=, &p] { return p.GetBool(key, 1) == expected; }));
    };
    const auto enter = [&](int id, const char* key, double typed)
    {
        return std::make_pair(
            std::function<void()>(
                [=]
                { pagetest::TypeAndEnter(pagetest::FindById(design, id), wxString::Format("%g", typed)); }),
            std::function<bool()>([=, &p] { return std::fabs(p.GetDouble(key, 1) - typed) < 1e-9; }));
    };
    const wxString water = p.GetText("pass/water.type", 1);
    auto* waterType = dynamic_cast<wxChoice*>(pagetest::FindById(design, 13310));
    ASSERT_NE(waterType, nullptr);
    // With a single entry there would be no other water type to change to.
    ASSERT_GT(waterType->GetCount(), 1u);
    // Picks a number that differs from the stored one: 7 as a rule, 8 if the project already holds
    // 7.
    const double volume = p.GetDouble("pass/ccd.volume.extra.piping", 1) == 7.0 ? 8.0 : 7.0;
    const double flowIncrease = p.GetDouble("pass/ccd.flow.increase.pf", 1) == 12.0 ? 13.0 : 12.0;
    // The rows run in this order. 13350 comes before 13353 and 13354, whose fields are typed into
    // afterwards. In the radio pairs the first row leaves false, so the second has to bring about
    // true by itself.
    const struct
    {
        int id;
        std::pair<std::function<void()>, std::function<bool()>> work;
    } commands[] = {
        {13310,
         {[=] { ASSERT_TRUE(pagetest::Choose(waterType, waterType->GetSelection() == 0 ? 1 : 0)); },
          [&p, water] { return p.GetText("pass/water.type", 1) != water; }}},
        {13305, toggle(13305, "pass/throttling.perm")},
        {13304, toggle(13304, "pass/recirculation.perm")},
        {13311, radio(13311, "pass/feed.selected", false)},
        {13312, radio(13312, "pass/feed.selected", true)},
        {13350,
         {[=] { pagetest::SetChecked(pagetest::FindById(design, 13350), true); },
          [=] { return pagetest::FindById(design, 13354)->IsEnabled(); }}},
        {13353, enter(13353, "pass/ccd.flow.increase.pf", flowIncrease)},
        {13354, enter(13354, "pass/ccd.volume.extra.piping", volume)},
        {13355, toggle(13355, "pass/ccd.integer.cycles")},
        {13356, toggle(13356, "pass/ccd.use.pfb.perm")},
        {13413, toggle(13413, "arrangement/calculate.auto", -1)},
        {13402, radio(13402, "pass/same.elements", false)},
        {13401, radio(13401, "pass/same.elements", true)},
    };
    for (const auto& c : commands)
    {
        SCOPED_TRACE(c.id);
        ASSERT_NE(pagetest::FindById(design, c.id), nullptr);
        c.work.first();
        // Lets pending events be handled before the project is read.
        pagetest::Idle();
        EXPECT_TRUE(c.work.second());
    }
    // Checked once after the loop, so an error from any of the commands fails the test even if its
    // value was stored.
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
