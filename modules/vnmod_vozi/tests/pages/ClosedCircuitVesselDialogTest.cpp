// The vessel configuration dialog of the closed-circuit module, opened as its design page
// opens it: stage index 0 of pass 1, the vessel size of the stage's own, a Cancel button, and
// nominal specifications each group keeps as its own text. Screenshots go to
// test-artifacts/vnmod_vozi/.

#include <pagesupport/PageScenario.h>
#include <ModuleTestSupport.h>

#include <vndb/MasterDatabase.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/membrane/MembraneList.h>
#include <vngui/membrane/NominalElementSpecifications.h>
#include "VOZIVesselConfiguration.h"
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace pagetest;

class ClosedCircuitVessels : public PageScenario {
protected:
    ClosedCircuitVessels() : PageScenario("vnmod_vozi") {}

    void SetUp() override
    {
        ASSERT_GT(NewProject("VOZI"), 0);
        project = ModuleProject();
        ASSERT_NE(project, nullptr);
        ASSERT_NE(Detail("stage/vessel.size", 0), nullptr);
        size = Detail("stage/vessel.size", 0)->GetLongValue();
        ASSERT_GE(size, 4);
        // A pass age that no group starts with by accident.
        Detail("pass/membrane.age")->SetValue(1.5);
        Record().Clear();
    }

    DetailData* Detail(const char* key, int stage = -1) { return project->FindDetail(key, 1, stage, -1, -1); }
    wxString Text(const char* key) { return Detail(key, 0)->GetValueAsString(); }

    // Opens the dialog of the pass's stage as the design page does and stores what it confirms;
    // `work` acts in it (and in the dialogs it opens). Returns how the dialog ended.
    int InDialog(std::function<int(wxDialog&)> work)
    {
        VOZIVesselConfiguration dialog(project, "VOZI", 1, 0, size, Window(), true);
        OnModalDialogs(std::move(work));
        const int result = gui_utils::ShowModal(dialog);
        OnModalDialogs({});
        if (result != wxID_CANCEL)
            dialog.SaveToDetails();
        return result;
    }

    static wxSpinCtrl* Count(wxDialog& d, int group) { return dynamic_cast<wxSpinCtrl*>(FindById(&d, 17119 + group)); }
    static wxComboCtrl* Type(wxDialog& d, int group) { return dynamic_cast<wxComboCtrl*>(FindById(&d, 17109 + group)); }
    static wxWindow* Age(wxDialog& d, int group) { return FindById(&d, 17129 + group); }
    // The next element of a group's list, taken as a double click on the field takes it.
    static wxString PickNext(wxDialog& d, int group)
    {
        Type(d, group)->GetPopupControl()->OnComboDoubleClick();
        Idle();
        return Type(d, group)->GetValue();
    }
    static double Number(wxWindow* field)
    {
        double value = -1.0;
        Shown(field).ToCDouble(&value);
        return value;
    }

public:
    using DetailOf = std::function<DetailData*(const char*)>;

protected:
    Project* project = nullptr;
    long size = 0;
};

TEST_F(ClosedCircuitVessels, ThreeGroupsAreComposedAndTheSecondGivesWayToTheThird)
{
    const wxString stageType = wxString::FromUTF8(project->FindDetail("stage/element.type", 1, 0, -1, -1)->GetStdStringValue());
    wxString thirdType;
    const int result = InDialog([&](wxDialog& d) {
        // A plain stage: one group of the stage's type at the pass's age; the stage index 0 is
        // shown as stage 1, the limit note names the stage's vessel size.
        EXPECT_EQ(Type(d, 1)->GetValue(), stageType);
        EXPECT_NEAR(Number(Age(d, 1)), 1.5, 1e-9);
        EXPECT_FALSE(Count(d, 2)->IsShown());
        EXPECT_EQ(Shown(FindByName(&d, "stage")), "1");
        EXPECT_NE(FindByLabel(&d, wxString::Format("The total number of elements can't exceed %ld!", size)), nullptr);
        EXPECT_NE(FindById(&d, wxID_CANCEL), nullptr);
        // Only the title row's label is bold; the group grid's headings are plain.
        const auto weight = [&](const wxString& label) {
            wxWindow* w = FindByLabel(&d, label);
            return w ? w->GetFont().GetWeight() : wxFONTWEIGHT_INVALID;
        };
        EXPECT_EQ(weight("Vessel configuration:"), wxFONTWEIGHT_BOLD);
        for (const char* heading : {"Group", "Element type", "Count", "Membrane age"})
            EXPECT_EQ(weight(heading), wxFONTWEIGHT_NORMAL) << heading;

        SetSpin(Count(d, 1), 2);
        TypeAndEnter(Age(d, 1), "3");
        Click(FindById(&d, 17101));
        // The second group: group 1's element and age, one element.
        EXPECT_TRUE(Count(d, 2)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), stageType);
        EXPECT_EQ(Count(d, 2)->GetValue(), 1);
        EXPECT_NEAR(Number(Age(d, 2)), 3.0, 1e-9);
        TypeAndEnter(Age(d, 2), "4");
        Click(FindById(&d, 17101));
        // The third: group 2's element, group 1's age.
        EXPECT_EQ(Type(d, 3)->GetValue(), stageType);
        EXPECT_NEAR(Number(Age(d, 3)), 3.0, 1e-9);
        EXPECT_FALSE(FindById(&d, 17101)->IsEnabled()); // three groups at most
        thirdType = PickNext(d, 3);
        EXPECT_NE(thirdType, stageType);
        SetSpin(Count(d, 3), static_cast<int>(size)); // more than the vessel has room for
        EXPECT_EQ(Count(d, 3)->GetValue(), size - 3);
        EXPECT_EQ(Shown(FindByName(&d, "total")), wxString::Format("%ld", size));
        for (int g : {1, 2, 3})
            EXPECT_EQ(Count(d, g)->GetMax(), Count(d, g)->GetValue()) << g; // full: no count can grow
        TypeAndEnter(Age(d, 3), "1000"); // beyond the catalogue's maximum: refused
        EXPECT_NEAR(Number(Age(d, 3)), 3.0, 1e-9);
        TypeAndEnter(Age(d, 3), "4.5");
        const double ageMax = Number(Age(d, 3));
        EXPECT_NEAR(ageMax, 4.5, 1e-9);
        Screenshot(&d, "vessel-configuration-three-groups");

        // Removing group 2 moves group 3 up as a whole.
        Click(FindById(&d, 17102));
        EXPECT_FALSE(Count(d, 3)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), thirdType);
        EXPECT_EQ(Count(d, 2)->GetValue(), size - 3);
        EXPECT_NEAR(Number(Age(d, 2)), ageMax, 1e-9);
        EXPECT_EQ(Shown(FindByName(&d, "total")), wxString::Format("%ld", size - 1));
        EXPECT_TRUE(FindById(&d, 17101)->IsEnabled());
        Screenshot(&d, "vessel-configuration-group-3-moved-up");
        Click(FindById(&d, wxID_OK));
        return wxID_CANCEL; // not reached when OK ends the dialog
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(Detail("stage/vessel.config", 0)->GetBoolValue());
    EXPECT_EQ(Text("stage/vessel.element.types"), "2");
    EXPECT_EQ(Text("stage/vessel.element.type.1"), stageType);
    EXPECT_EQ(Text("stage/vessel.element.count.1"), "2");
    EXPECT_NEAR(Detail("stage/vessel.membrane.age.1", 0)->GetDoubleValue(), 3.0, 1e-9);
    EXPECT_EQ(Text("stage/vessel.element.type.2"), thirdType);
    EXPECT_EQ(Text("stage/vessel.element.count.2"), wxString::Format("%ld", size - 3));

    // Opened again on the stored groups: OK without a change, Cancel after one, and the close box
    // all end as cancel; the opener then stores nothing.
    const struct {
        const char* what;
        std::function<void(wxDialog&)> act;
    } unchanged[] = {
        {"OK without a change", [](wxDialog& d) { Click(FindById(&d, wxID_OK)); }},
        {"OK after a change undone",
         [](wxDialog& d) {
             SetSpin(Count(d, 1), 1);
             SetSpin(Count(d, 1), 2);
             Click(FindById(&d, wxID_OK));
         }},
        {"Cancel after a change",
         [](wxDialog& d) {
             Click(FindById(&d, 17102));
             Click(FindById(&d, wxID_CANCEL));
         }},
    };
    for (const auto& c : unchanged) {
        const int again = InDialog([&](wxDialog& d) {
            EXPECT_EQ(Type(d, 2)->GetValue(), thirdType) << c.what;
            c.act(d);
            return wxID_OK; // not reached when a button ends the dialog
        });
        EXPECT_EQ(again, wxID_CANCEL) << c.what;
        EXPECT_EQ(Text("stage/vessel.element.types"), "2") << c.what;
    }
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(ClosedCircuitVessels, DefaultAgeAndOneGroupMakeThePlainStageAgain)
{
    // A single group older than the pass is a vessel configuration.
    EXPECT_EQ(InDialog([](wxDialog& d) {
                  TypeAndEnter(Age(d, 1), "2.5");
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_TRUE(Detail("stage/vessel.config", 0)->GetBoolValue());
    EXPECT_EQ(Text("stage/vessel.element.types"), "1");
    // The default-age button brings back the pass's age: the stage is plain again.
    EXPECT_EQ(InDialog([&](wxDialog& d) {
                  EXPECT_NEAR(Number(Age(d, 1)), 2.5, 1e-9);
                  Click(FindById(&d, 17135));
                  EXPECT_NEAR(Number(Age(d, 1)), 1.5, 1e-9);
                  Screenshot(&d, "vessel-configuration-default-age");
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_FALSE(Detail("stage/vessel.config", 0)->GetBoolValue());
    EXPECT_NEAR(Detail("stage/vessel.membrane.age.1", 0)->GetDoubleValue(), 1.5, 1e-9);
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(ClosedCircuitVessels, AGroupsSpecificationsStayWithItsElementType)
{
    // Group 1 gets a salt rejection of its own; the edit button shows the mark.
    bool marked = false;
    const auto sameBitmap = [](wxWindow* a, wxBitmap b) {
        const wxImage x = dynamic_cast<wxBitmapButton*>(a)->GetBitmap().ConvertToImage();
        const wxImage y = b.ConvertToImage();
        return x.GetSize() == y.GetSize() &&
               std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
    };
    EXPECT_EQ(InDialog([&](wxDialog& d) {
                  if (dynamic_cast<NominalElementSpecifications*>(&d)) {
                      TypeAndEnter(FindByName(&d, "nom.salt.rejection"), "97");
                      Click(FindById(&d, wxID_APPLY));
                      return wxID_APPLY;
                  }
                  const wxBitmap plain = dynamic_cast<wxBitmapButton*>(FindById(&d, 17138))->GetBitmap();
                  Click(FindById(&d, 17138));
                  marked = !sameBitmap(FindById(&d, 17138), plain);
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(Detail("stage/vessel.config", 0)->GetBoolValue());
    EXPECT_EQ(Text("stage/vessel.special.form.1"), "1");
    EXPECT_NE(Text("stage/vessel.special.data.1"), "");

    // Another element type drops them: they were the old type's.
    EXPECT_EQ(InDialog([&](wxDialog& d) {
                  PickNext(d, 1);
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_EQ(Text("stage/vessel.special.form.1"), "0");
    EXPECT_EQ(Text("stage/vessel.special.data.1"), "");
    EXPECT_FALSE(Detail("stage/vessel.config", 0)->GetBoolValue());
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// A catalogue whose maximum membrane age is not above 0 gives the age fields no upper limit: a
// maximum of 0 would show every group's age as 0 and OK would store it. The dialog's commands end
// at the dialog.
TEST_F(ClosedCircuitVessels, AnAgeWithoutCatalogueMaximumIsKept)
{
    struct RestoreMaximum {
        ~RestoreMaximum()
        {
            try {
                moduletest::ChangeMasterCatalogue("UPDATE settings SET vmaxval = 10.0 WHERE mtype = 'VOZI' AND "
                                                  "vname = 'membrane.age.init';");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } restore;
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vmaxval = 0.0 WHERE mtype = 'VOZI' AND "
                                      "vname = 'membrane.age.init';");
    EXPECT_EQ(InDialog([](wxDialog& d) {
                  EXPECT_TRUE(d.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
                  EXPECT_NEAR(Number(Age(d, 1)), 1.5, 1e-9);
                  TypeAndEnter(Age(d, 1), "150");
                  EXPECT_NEAR(Number(Age(d, 1)), 150.0, 1e-9);
                  TypeAndEnter(Age(d, 1), "-1"); // the least age stays 0
                  EXPECT_NEAR(Number(Age(d, 1)), 150.0, 1e-9);
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_NEAR(Detail("stage/vessel.membrane.age.1", 0)->GetDoubleValue(), 150.0, 1e-9);
    Record().Clear();
}

// The header's pass and stage numbers are read-only numbers counted from 1 through their
// validators (stage index 0 reads 1).
TEST_F(ClosedCircuitVessels, HeaderNumbersAreValidatedFromOne)
{
    InDialog([&](wxDialog& d) -> int {
        for (const char* name : {"pass", "stage"}) {
            SCOPED_TRACE(name);
            wxWindow* field = FindByName(&d, name);
            auto* validator = field ? dynamic_cast<IntegerValidator*>(field->GetValidator()) : nullptr;
            EXPECT_NE(validator, nullptr);
            if (!validator)
                continue;
            EXPECT_EQ(validator->GetMinValue(), 1);
            EXPECT_EQ(validator->GetMaxValue(), 999999);
            EXPECT_EQ(Shown(field), "1");
            EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(field)->IsEditable());
        }
        return wxID_CANCEL;
    });
}

TEST(ClosedCircuitVesselDialog, IsCreatableByName)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("VOZIVesselConfiguration"));
    EXPECT_NE(dynamic_cast<VOZIVesselConfiguration*>(object.get()), nullptr);
    EXPECT_NE(dynamic_cast<VesselConfigurationDialog*>(object.get()), nullptr);
}

// A group's element list finds the element shown by its whole name whatever its letter case, as
// the design page's list does.
TEST_F(ClosedCircuitVessels, TheGroupListPicksTheShownElementWhateverItsLetterCase)
{
    DetailData* stage = Detail("stage/element.type", 0);
    ASSERT_NE(stage, nullptr);
    const wxString type = wxString::FromUTF8(stage->GetStdStringValue());
    ASSERT_NE(type.Upper(), type);
    ASSERT_NE(type.Lower(), type);
    for (const wxString& stored : {type, type.Upper(), type.Lower()}) {
        stage->SetValue(stored);
        InDialog([&](wxDialog& d) {
            auto* popup = dynamic_cast<MembraneListPopup*>(Type(d, 1)->GetPopupControl());
            EXPECT_NE(popup, nullptr);
            if (!popup)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(popup->GetStringValue().utf8_string(), type.utf8_string()) << stored;
            auto* list = dynamic_cast<wxListView*>(popup->GetControl());
            const long row = list ? list->GetFirstSelected() : -1;
            EXPECT_EQ(row >= 0 ? list->GetItemText(row).utf8_string() : std::string(), type.utf8_string()) << stored;
            return static_cast<int>(wxID_CANCEL);
        });
    }
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// Each group's element drop-down lists the closed-circuit catalogue as the array table's does:
// name, type, diameter, nominal permeate flow, nominal salt rejection and remarks.
TEST_F(ClosedCircuitVessels, EveryGroupsElementListNamesNominalFlowAndRejection)
{
    const std::string system = project->GetUnitSystemDisplay().utf8_string();
    const std::vector<wxString> headings = {
        "Element name",
        "Type",
        "Diameter " + wxString::FromUTF8(UnitSystemManager::GetUnit("mm", system, true)),
        "Permeate flow " + wxString::FromUTF8(UnitSystemManager::GetUnit("m3/d", system, true)),
        "Salt rejection [%]",
        "Remarks"};
    InDialog([&](wxDialog& d) {
        SetSpin(Count(d, 1), 2);
        Click(FindById(&d, 17101));
        Click(FindById(&d, 17101));
        for (int group : {1, 2, 3}) {
            auto* list = Type(d, group) ? dynamic_cast<wxListCtrl*>(Type(d, group)->GetPopupControl()->GetControl())
                                        : nullptr;
            EXPECT_NE(list, nullptr) << group;
            if (!list)
                continue;
            EXPECT_EQ(list->GetColumnCount(), static_cast<int>(headings.size())) << group;
            for (int c = 0; c < std::min(list->GetColumnCount(), static_cast<int>(headings.size())); ++c) {
                wxListItem head;
                head.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(c, head);
                EXPECT_EQ(head.GetText(), headings[static_cast<std::size_t>(c)]) << group << " " << c;
            }
            EXPECT_GT(list->GetItemCount(), 0) << group;
        }
        if (!Type(d, 3))
            return static_cast<int>(wxID_CANCEL);
        Type(d, 3)->Popup();
        Idle();
        Screenshot(Type(d, 3)->GetPopupControl()->GetControl(), "vessel-configuration-element-list");
        Type(d, 3)->Dismiss();
        Idle();
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// A second group ties the lists of both groups to the diameter class of group 1's element (at
// least 152.4 mm is large); back to one group, group 1 chooses from every element again.
TEST_F(ClosedCircuitVessels, GroupListsKeepToTheFirstGroupsDiameterClass)
{
    for (const DiameterConstraint constraint : {DiameterConstraint::AboveEightInch, DiameterConstraint::BelowEightInch}) {
        const auto elements = MasterDatabase::GetROElements("VOZI", constraint);
        ASSERT_FALSE(elements.empty());
        const wxString first = wxString::FromUTF8(elements.front().elementname);
        const bool large = VesselConfigurationDialog::HasLargeDiameter("VOZI", first);
        SCOPED_TRACE(first.utf8_string());
        ASSERT_EQ(large, constraint == DiameterConstraint::AboveEightInch);
        Detail("stage/element.type", 0)->SetValue(first);
        InDialog([&](wxDialog& d) {
            const auto names = [&](int group) {
                std::vector<wxString> listed;
                auto* list = dynamic_cast<wxListCtrl*>(Type(d, group)->GetPopupControl()->GetControl());
                for (long i = 0; list && i < list->GetItemCount(); ++i)
                    listed.push_back(list->GetItemText(i));
                return listed;
            };
            const std::size_t all = names(1).size();
            EXPECT_EQ(Type(d, 1)->GetValue(), first);
            SetSpin(Count(d, 1), 2); // room for a second group
            Click(FindById(&d, 17101));
            for (int group : {1, 2}) {
                const std::vector<wxString> listed = names(group);
                EXPECT_LT(listed.size(), all) << group;
                EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end()) << group;
                for (const wxString& name : listed)
                    EXPECT_EQ(VesselConfigurationDialog::HasLargeDiameter("VOZI", name), large)
                        << group << " " << name.utf8_string();
            }
            Click(FindById(&d, 17102));
            EXPECT_FALSE(Count(d, 2)->IsShown());
            EXPECT_EQ(names(1).size(), all);
            EXPECT_EQ(Type(d, 1)->GetValue(), first);
            return static_cast<int>(wxID_CANCEL);
        });
    }
    EXPECT_TRUE(Record().handlerErrors.empty());
}

} // namespace

// The note under the nine rows stands in a row of its own, across the column.
TEST_F(ClosedCircuitVessels, TheNominalSpecificationsNoteHasARowOfItsOwn)
{
    const auto elements = MasterDatabase::GetROElements("VOZI", DiameterConstraint::Any);
    ASSERT_FALSE(elements.empty());
    NominalElementSpecifications dialog("VOZI", wxString::FromUTF8(elements.front().elementname), "", "iso", nullptr);
    wxStaticText* note = nullptr;
    for (auto* text : FindAll<wxStaticText>(&dialog))
        if (text->GetLabel().StartsWith("*) "))
            note = text;
    ASSERT_NE(note, nullptr);
    auto* row = dynamic_cast<wxBoxSizer*>(note->GetContainingSizer());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(row->GetItemCount(), 1u);
}

namespace {

// Stores a vessel configuration of `groups` groups of one element each, of the stage's type, at
// the given ages, and marks the details of a third group.
void StoreGroups(ClosedCircuitVessels::DetailOf detail, long groups, const wxString& type, const double (&ages)[3])
{
    detail("stage/vessel.config")->SetValue(true);
    detail("stage/vessel.element.types")->SetValue(groups);
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        detail(("stage/vessel.element.type." + n).c_str())->SetValue(type);
        detail(("stage/vessel.element.count." + n).c_str())->SetValue(1L);
        detail(("stage/vessel.membrane.age." + n).c_str())->SetValue(ages[g - 1]);
        detail(("stage/vessel.special.form." + n).c_str())->SetValue(0L);
        detail(("stage/vessel.special.data." + n).c_str())->SetValue(wxString());
    }
}

} // namespace

// A stored count of more than three groups opens as three. Going back to one group stores the
// count 1 and group 1 only: the details of groups 2 and 3 stay as they were. A single group
// without nominal specifications is a vessel configuration only when its age lies more than
// 0.005 years from the pass's (1.5); its age is stored either way.
TEST_F(ClosedCircuitVessels, OneGroupLeftIsAConfigurationOnlyAwayFromThePassAge)
{
    const wxString type = Text("stage/element.type");
    const DetailOf detail = [this](const char* key) { return Detail(key, 0); };
    StoreGroups(detail, 5, type, {1.5, 1.5, 1.5});
    InDialog([&](wxDialog& d) {
        EXPECT_TRUE(Count(d, 3)->IsShown());
        EXPECT_EQ(Shown(FindByName(&d, "total")), "3");
        return wxID_CANCEL;
    });

    struct Case {
        double age;
        bool configured;
    };
    for (const Case& c : {Case{1.504, false}, Case{1.496, false}, Case{1.506, true}, Case{1.494, true}}) {
        SCOPED_TRACE(c.age);
        StoreGroups(detail, 3, type, {c.age, 4.0, 6.0});
        Detail("stage/vessel.element.count.3", 0)->SetValue(2L);
        EXPECT_EQ(InDialog([](wxDialog& d) {
                      Click(FindById(&d, 17103));
                      Click(FindById(&d, 17102));
                      EXPECT_FALSE(Count(d, 2)->IsShown());
                      Click(FindById(&d, wxID_OK));
                      return wxID_CANCEL;
                  }),
                  wxID_OK);
        EXPECT_EQ(Detail("stage/vessel.config", 0)->GetBoolValue(), c.configured);
        EXPECT_EQ(Text("stage/vessel.element.types"), "1");
        EXPECT_DOUBLE_EQ(Detail("stage/vessel.membrane.age.1", 0)->GetDoubleValue(), c.age);
        EXPECT_DOUBLE_EQ(Detail("stage/vessel.membrane.age.2", 0)->GetDoubleValue(), 4.0);
        EXPECT_DOUBLE_EQ(Detail("stage/vessel.membrane.age.3", 0)->GetDoubleValue(), 6.0);
        EXPECT_EQ(Text("stage/vessel.element.count.3"), "2");
    }
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// An element type written in other letters is another type: OK stores it.
TEST_F(ClosedCircuitVessels, AnElementTypeInOtherLettersIsAChange)
{
    const wxString type = Text("stage/element.type");
    ASSERT_NE(type.Lower(), type);
    EXPECT_EQ(InDialog([&](wxDialog& d) {
                  Type(d, 1)->ChangeValue(type.Lower());
                  Click(FindById(&d, wxID_OK));
                  return wxID_CANCEL;
              }),
              wxID_OK);
    EXPECT_EQ(Text("stage/vessel.element.type.1"), type.Lower());
    EXPECT_TRUE(Record().handlerErrors.empty());
}
