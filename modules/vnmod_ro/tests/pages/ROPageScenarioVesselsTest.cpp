// The stage's nominal specifications and the vessel configuration dialog of a hybrid stage.

#include "ROPageScenarioFixture.h"

#include <vngui/membrane/MembraneList.h>
#include <vnproject/Settings.h>

#include <wx/gbsizer.h>

namespace {

using namespace pagetest;
using namespace rotest;

TEST_F(RoPages, NominalSpecificationsOfAStageAreEditedWithinTheirRanges)
{
    ASSERT_NE(NewDesign(), nullptr);
    const double pressure = Value("stage/pressure.feed", 1, 1);
    // Cancel changes nothing.
    OnModalDialogs([&](wxDialog& dialog) {
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "99");
        Click(FindById(&dialog, wxID_CANCEL));
        return wxID_CANCEL;
    });
    Click(FindById(PassPage(1), 13445));
    EXPECT_FALSE(Detail("element/edited", 1, 1, 1)->GetBoolValue());
    EXPECT_EQ(Value("stage/pressure.feed", 1, 1), pressure);

    // An entry below the range is refused (the field shows the value it had); one within is
    // taken and its row marked; Apply stores it in the elements and the design is calculated
    // with it.
    wxString shown;
    wxString refused;
    wxString before;
    bool marked = false;
    OnModalDialogs([&](wxDialog& dialog) {
        wxWindow* nominalPressure = FindByName(&dialog, "Nominal feed pressure");
        before = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "80");
        refused = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "85");
        shown = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(nominalPressure, wxString::Format("%.0f", 2.0 * Detail("element/nom.pressure.feed", 1, 1, 1)->GetDoubleValue()));
        marked = FindByLabel(&dialog, "Nominal salt rejection")->GetBackgroundColour() == *wxGREEN;
        Screenshot(&dialog, "nominal-element-specifications");
        Click(FindById(&dialog, wxID_APPLY));
        return wxID_APPLY;
    });
    Click(FindById(PassPage(1), 13445));
    OnModalDialogs({});
    EXPECT_EQ(refused, before);
    EXPECT_NE(refused, "80");
    EXPECT_EQ(shown, "85");
    EXPECT_TRUE(marked);
    EXPECT_TRUE(Detail("element/edited", 1, 1, 1)->GetBoolValue());
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 1)->GetDoubleValue(), 85.0, 1e-9);
    EXPECT_NE(Value("stage/pressure.feed", 1, 1), pressure);
    ExpectNoHandlerErrors();
}

// A stage's nominal specifications opened and applied without an entry, in every unit system:
// the values go to the display units and back, and none of them counts as edited, so no row is
// marked and the stage's elements keep their catalogue values.
TEST_F(RoPages, NominalSpecificationsAppliedUnchangedMarkNothingInEveryUnitSystem)
{
    const char* rows[] = {"Nominal membrane area", "Nominal salt rejection", "Nominal feed pressure",
                          "Nominal feed salinity", "Nominal recovery rate", "Nominal temperature",
                          "Nominal permeate flow", "pH"};
    const char* keys[] = {"element/nom.membrane.area", "element/nom.salt.rejection", "element/nom.pressure.feed",
                          "element/nom.salinity.feed", "element/nom.recovery.rate", "element/nom.temperature",
                          "element/nom.flow.perm", "element/nom.ph"};
    for (const char* system : {"iso", "us"}) {
        SCOPED_TRACE(system);
        ASSERT_NE(NewDesign(), nullptr);
        SwitchUnits(system);
        std::vector<double> before;
        for (const char* key : keys)
            before.push_back(Detail(key, 1, 1, 1)->GetDoubleValue());
        std::vector<std::string> marked;
        OnModalDialogs([&](wxDialog& dialog) {
            for (const char* row : rows)
                if (wxWindow* label = FindByLabel(&dialog, row); label && label->GetBackgroundColour() == *wxGREEN)
                    marked.push_back(row);
            Click(FindById(&dialog, wxID_APPLY));
            return wxID_APPLY;
        });
        Click(FindById(PassPage(1), 13445));
        OnModalDialogs({});
        EXPECT_TRUE(marked.empty()) << marked.front();
        EXPECT_FALSE(Detail("element/edited", 1, 1, 1)->GetBoolValue());
        for (std::size_t i = 0; i < std::size(keys); ++i)
            EXPECT_NEAR(Detail(keys[i], 1, 1, 1)->GetDoubleValue(), before[i], 1e-9 * std::max(1.0, std::fabs(before[i])))
                << keys[i];
        ExpectNoHandlerErrors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// The vessel configuration dialog of a stage, reached through the stage button of a hybrid design.
class RoVessels : public RoPages {
protected:
    static constexpr int kDialogId = 17100;

    // Opens the vessel configuration of stage 1 of pass 1; `work` acts in it (and in the dialogs
    // it opens) and returns how the dialog ends when no button of it did.
    void InVesselDialog(std::function<int(wxDialog&)> work)
    {
        OnModalDialogs(std::move(work));
        Click(FindById(PassPage(1), 13451));
        OnModalDialogs({});
    }
    static wxSpinCtrl* Count(wxDialog& d, int group) { return dynamic_cast<wxSpinCtrl*>(FindById(&d, 17119 + group)); }
    static wxComboCtrl* Type(wxDialog& d, int group) { return dynamic_cast<wxComboCtrl*>(FindById(&d, 17109 + group)); }
    static wxListView* List(wxDialog& d, int group)
    {
        return dynamic_cast<wxListView*>(Type(d, group)->GetPopupControl()->GetControl());
    }
    static wxWindow* Age(wxDialog& d, int group) { return FindById(&d, 17129 + group); }
    // The diameters a group's list offers.
    static std::vector<double> Diameters(wxDialog& d, int group)
    {
        std::vector<double> sizes;
        wxListView* list = List(d, group);
        for (long i = 0; i < list->GetItemCount(); ++i) {
            double size = 0.0;
            list->GetItemText(i, 2).ToCDouble(&size);
            sizes.push_back(size);
        }
        return sizes;
    }
    // Picks the next element of a group's list with the arrow key in its field.
    static wxString PickNext(wxDialog& d, int group)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DOWN;
        Type(d, group)->GetPopupControl()->OnComboKeyEvent(key);
        Idle();
        return Type(d, group)->GetValue();
    }
    static bool SameBitmap(wxWindow* a, wxWindow* b)
    {
        const wxImage x = dynamic_cast<wxBitmapButton*>(a)->GetBitmap().ConvertToImage();
        const wxImage y = dynamic_cast<wxBitmapButton*>(b)->GetBitmap().ConvertToImage();
        return x.GetSize() == y.GetSize() &&
               std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
    }
    void StartHybrid()
    {
        ASSERT_NE(NewDesign(), nullptr);
        SetChecked(FindById(PassPage(1), 13402), true); // hybrid: the stage buttons open the dialog
    }
};

TEST_F(RoVessels, VesselsOfAStageAreComposedOfElementGroups)
{
    StartHybrid();
    const wxString stageType = Text("stage/element.type", 1, 1);
    const wxString stageCount = Text("stage/element.count", 1, 1);
    // The stage button is black on a plain stage and green on a configured one.
    EXPECT_EQ(FindById(PassPage(1), 13451)->GetForegroundColour(), *wxBLACK);
    wxString thirdType;
    InVesselDialog([&](wxDialog& d) {
        // A plain stage opens as one group of its own element type and count.
        EXPECT_EQ(Type(d, 1)->GetValue(), stageType);
        EXPECT_EQ(wxString::Format("%d", Count(d, 1)->GetValue()), stageCount);
        double age = -1.0;
        EXPECT_TRUE(Shown(Age(d, 1)).ToCDouble(&age)) << Shown(Age(d, 1));
        EXPECT_NEAR(age, Value("pass/membrane.age", 1), 1e-3);
        EXPECT_FALSE(Count(d, 2)->IsShown());
        EXPECT_EQ(Shown(FindByName(&d, "pass")), "1");
        EXPECT_EQ(Shown(FindByName(&d, "stage")), "1");
        const std::size_t allElements = List(d, 1)->GetItemCount();
        Screenshot(&d, "vessel-configuration-one-group");

        SetSpin(Count(d, 1), 4);
        Click(FindById(&d, 17101));
        // The second group starts as the first: its element, one element, the first group's age;
        // both lists keep to the diameter class of the first group's (eight-inch) element.
        EXPECT_TRUE(Count(d, 2)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), stageType);
        EXPECT_EQ(Count(d, 2)->GetValue(), 1);
        EXPECT_EQ(Shown(Age(d, 2)), Shown(Age(d, 1)));
        for (int g : {1, 2}) {
            EXPECT_LT(static_cast<std::size_t>(List(d, g)->GetItemCount()), allElements) << g;
            for (double size : Diameters(d, g))
                EXPECT_GT(size, 152.4) << g;
        }
        SetSpin(Count(d, 2), 5); // total 9: each count may still grow by one
        EXPECT_EQ(Count(d, 1)->GetMax(), 5);
        EXPECT_EQ(Count(d, 2)->GetMax(), 6);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "9");
        Click(FindById(&d, 17101));
        EXPECT_EQ(Count(d, 3)->GetValue(), 1);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "10");
        EXPECT_FALSE(FindById(&d, 17101)->IsEnabled());
        for (int g : {1, 2, 3})
            EXPECT_EQ(Count(d, g)->GetMax(), Count(d, g)->GetValue()) << g; // full: no count can grow
        SetSpin(Count(d, 2), 9); // more than the vessel has room for
        EXPECT_EQ(Count(d, 2)->GetValue(), 5);
        thirdType = PickNext(d, 3);
        EXPECT_NE(thirdType, stageType);
        Screenshot(&d, "vessel-configuration-three-groups-full");

        // Removing the second of three groups moves the third up as a whole.
        Click(FindById(&d, 17102));
        EXPECT_FALSE(Count(d, 3)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), thirdType);
        EXPECT_EQ(Count(d, 2)->GetValue(), 1);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "5");
        EXPECT_TRUE(FindById(&d, 17101)->IsEnabled());
        Screenshot(&d, "vessel-configuration-two-groups");
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    EXPECT_TRUE(Detail("stage/vessel.config", 1, 1)->GetBoolValue());
    EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "2");
    EXPECT_EQ(Text("stage/vessel.element.type.1", 1, 1), stageType);
    EXPECT_EQ(Text("stage/vessel.element.count.1", 1, 1), "4");
    EXPECT_EQ(Text("stage/vessel.element.type.2", 1, 1), thirdType);
    EXPECT_EQ(Text("stage/vessel.element.count.2", 1, 1), "1");
    EXPECT_EQ(Text("stage/element.count", 1, 1), "5");
    EXPECT_EQ(Shown(FindById(PassPage(1), 13451)), "1*");
    EXPECT_EQ(FindById(PassPage(1), 13451)->GetForegroundColour(), wxColour(32, 160, 0));
    EXPECT_FALSE(FindByName(PassPage(1), "elements.1")->IsEnabled());
    EXPECT_EQ(HistoryRows().back(), "Pass 1: Vessel configuration changed");
    ExpectNoHandlerErrors();
}

// Only the vessel dialog's title row is bold; the group grid's headings are plain.
TEST_F(RoVessels, OnlyTheTitleRowOfTheVesselDialogIsBold)
{
    StartHybrid();
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId)
            return wxID_CANCEL;
        const auto weight = [&](const wxString& label) {
            wxWindow* w = FindByLabel(&d, label);
            return w ? w->GetFont().GetWeight() : wxFONTWEIGHT_INVALID;
        };
        EXPECT_EQ(weight("Vessel configuration:"), wxFONTWEIGHT_BOLD);
        for (const char* heading : {"Group", "Element type", "Count", "Membrane age"})
            EXPECT_EQ(weight(heading), wxFONTWEIGHT_NORMAL) << heading;
        return wxID_CANCEL;
    });
}

// The vessel dialog lays out no spin below its least size: the toolkit writes nothing on
// standard error while it is shown and a group count is changed.
TEST_F(RoVessels, VesselDialogWritesNothingOnStandardError)
{
    pagetest::StandardErrorCapture capture;
    ASSERT_TRUE(capture.Capturing());
    std::string lines;
    StartHybrid();
    Idle();
    lines += pagetest::MessagesOf(capture.Take(), "new design");
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId)
            return wxID_CANCEL;
        Idle();
        lines += pagetest::MessagesOf(capture.Take(), "vessel dialog shown");
        Count(d, 1)->SetValue(Count(d, 1)->GetValue() - 1);
        wxSpinEvent spin(wxEVT_SPINCTRL, Count(d, 1)->GetId());
        spin.SetEventObject(Count(d, 1));
        spin.SetPosition(Count(d, 1)->GetValue());
        Count(d, 1)->GetEventHandler()->ProcessEvent(spin);
        Idle();
        lines += pagetest::MessagesOf(capture.Take(), "group count changed");
        return wxID_CANCEL;
    });
    lines += pagetest::MessagesOf(capture.Take(), "vessel dialog closed");
    EXPECT_TRUE(lines.empty()) << "written on standard error:\n" << lines;
}

TEST_F(RoVessels, OneGroupIsAVesselConfigurationOnlyWhenItDiffersFromThePlainStage)
{
    StartHybrid();
    const double passAge = Value("pass/membrane.age", 1);
    double ageMin = 0.0, ageMax = 0.0;
    {
        DetailData limits = Settings::GetSetting("RO", "membrane.age.init", "-", "-", "-");
        ageMax = limits.GetMaxValue();
    }
    struct Case {
        const char* what;
        wxString age;
        bool config;
        double stored;
    };
    const Case cases[] = {
        {"same age", wxString::Format("%.4f", passAge), false, passAge},
        {"within rounding", wxString::Format("%.4f", passAge + 0.004), false, passAge + 0.004},
        {"older", wxString::Format("%.4f", passAge + 0.01), true, passAge + 0.01},
        {"beyond the catalogue's limit: refused", "1000", false, passAge},
    };
    EXPECT_LT(ageMax, 1000.0);
    for (const Case& c : cases) {
        InVesselDialog([&](wxDialog& d) {
            if (d.GetId() != kDialogId)
                return wxID_CANCEL;
            TypeAndEnter(Age(d, 1), c.age);
            Click(FindById(&d, wxID_OK));
            return wxID_OK;
        });
        EXPECT_EQ(Detail("stage/vessel.config", 1, 1)->GetBoolValue(), c.config) << c.what;
        EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "1") << c.what;
        EXPECT_NEAR(Value("stage/vessel.membrane.age.1", 1, 1), c.stored, 1e-9) << c.what;
        // The default-age button brings the pass's age back, and the stage is plain again.
        InVesselDialog([&](wxDialog& d) {
            Click(FindById(&d, 17135));
            Click(FindById(&d, wxID_OK));
            return wxID_OK;
        });
        EXPECT_FALSE(Detail("stage/vessel.config", 1, 1)->GetBoolValue()) << c.what;
    }
    (void)ageMin;
    EXPECT_GT(ageMax, 0.0);
    ExpectNoHandlerErrors();
}

TEST_F(RoVessels, GroupListsFollowTheFirstGroupsDiameterAndStoredNamesAreRead)
{
    StartHybrid();
    // A stored count of five groups is read as three; a stage of small elements keeps small lists.
    Detail("stage/vessel.config", 1, 1)->SetValue(true);
    Detail("stage/vessel.element.types", 1, 1)->SetValue(5L);
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        Detail(("stage/vessel.element.type." + n).c_str(), 1, 1)->SetValue(wxString("BW element 4-40"));
        Detail(("stage/vessel.element.count." + n).c_str(), 1, 1)->SetValue(2L);
        Detail(("stage/vessel.membrane.age." + n).c_str(), 1, 1)->SetValue(1.0);
    }
    InVesselDialog([&](wxDialog& d) {
        for (int g : {1, 2, 3}) {
            EXPECT_TRUE(Count(d, g)->IsShown()) << g;
            EXPECT_EQ(Type(d, g)->GetValue(), "BW element 4-40") << g;
            for (double size : Diameters(d, g))
                EXPECT_LT(size, 152.4) << g;
        }
        EXPECT_EQ(Shown(FindByName(&d, "total")), "6");
        // Down to one group: any diameter again.
        Click(FindById(&d, 17103));
        Click(FindById(&d, 17102));
        EXPECT_FALSE(Count(d, 2)->IsShown());
        const std::vector<double> sizes = Diameters(d, 1);
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double s) { return s > 152.4; }));
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double s) { return s < 152.4; }));
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    // Age 1 differs from the pass's age, so one group is still a vessel configuration.
    EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "1");
    EXPECT_EQ(Text("stage/element.count", 1, 1), "2");
    EXPECT_EQ(Text("stage/element.type", 1, 1), "BW element 4-40");
    ExpectNoHandlerErrors();
}

// A group's element list finds the element shown letter for letter, as the stage's own list on
// the results panel does: a stored name in another letter case picks no row of the catalogue.
TEST_F(RoVessels, TheGroupListPicksTheShownElementOnlyLetterForLetter)
{
    StartHybrid();
    const wxString type = Text("stage/element.type", 1, 1);
    ASSERT_NE(type.Upper(), type);
    ASSERT_NE(type.Lower(), type);
    for (const wxString& stored : {type, type.Upper(), type.Lower()}) {
        Detail("stage/element.type", 1, 1)->SetValue(stored);
        bool opened = false;
        InVesselDialog([&](wxDialog& d) {
            if (d.GetId() != kDialogId)
                return wxID_CANCEL;
            opened = true;
            auto* popup = dynamic_cast<MembraneListPopup*>(Type(d, 1)->GetPopupControl());
            EXPECT_NE(popup, nullptr);
            if (!popup)
                return wxID_CANCEL;
            const bool exact = stored == type;
            const std::string picked = exact ? type.utf8_string() : std::string();
            EXPECT_EQ(popup->GetStringValue().utf8_string(), picked) << stored;
            const long row = List(d, 1)->GetFirstSelected();
            EXPECT_EQ(row >= 0 ? List(d, 1)->GetItemText(row).utf8_string() : std::string(), picked) << stored;
            return wxID_CANCEL;
        });
        EXPECT_TRUE(opened) << stored;
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoVessels, NominalSpecificationsAreEditedPerGroup)
{
    StartHybrid();
    InVesselDialog([&](wxDialog& d) {
        SetSpin(Count(d, 1), 3);
        Click(FindById(&d, 17101));
        SetSpin(Count(d, 2), 4);
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    ASSERT_EQ(Text("stage/element.count", 1, 1), "7");
    bool markedBefore = true, markedAfter = false, unchanged = false;
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId) { // the element editor of group 2
            TypeAndEnter(FindByName(&d, "Nominal salt rejection"), "99");
            Click(FindById(&d, wxID_APPLY));
            return wxID_APPLY;
        }
        markedBefore = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        Click(FindById(&d, 17139));
        markedAfter = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        Screenshot(&d, "vessel-configuration-group-2-edited");
        return wxID_CANCEL; // closed without OK: the editor's values stay
    });
    EXPECT_FALSE(markedBefore);
    EXPECT_TRUE(markedAfter);
    for (int e = 1; e <= 7; ++e)
        EXPECT_EQ(Detail("element/edited", 1, 1, e)->GetBoolValue(), e >= 4) << e;
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 6)->GetDoubleValue(), 99.0, 1e-9);
    EXPECT_NE(Detail("element/nom.salt.rejection", 1, 1, 3)->GetDoubleValue(), 99.0);
    // Opened again, the dialog marks the group that holds the edited positions.
    InVesselDialog([&](wxDialog& d) {
        unchanged = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        return wxID_CANCEL;
    });
    EXPECT_TRUE(unchanged);
    // A group added in the dialog may get its own specifications before OK: its positions lie
    // beyond the stage's present elements.
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId) {
            TypeAndEnter(FindByName(&d, "Nominal salt rejection"), "98");
            Click(FindById(&d, wxID_APPLY));
            return wxID_APPLY;
        }
        Click(FindById(&d, 17101));
        Click(FindById(&d, 17140));
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    EXPECT_EQ(Text("stage/element.count", 1, 1), "8");
    EXPECT_TRUE(Detail("element/edited", 1, 1, 8)->GetBoolValue());
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 8)->GetDoubleValue(), 98.0, 1e-9);
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 7)->GetDoubleValue(), 99.0, 1e-9);
    ExpectNoHandlerErrors();
}

// The stage table marks a result beyond the limits of the stage's element type in the pass's
// water: a feed pressure or feed flow per vessel above its maximum, a concentrate flow per vessel
// below its minimum (a flow at the minimum itself is within it), and stores what it marked. The
// limits follow the water type of the pass.
TEST_F(RoPages, StageResultsBeyondTheirElementsLimitsAreMarkedAndStored)
{
    ASSERT_NE(NewDesign(), nullptr);
    wxWindow* vessels = FindByName(PassPage(1), "vessels.1");
    ASSERT_NE(vessels, nullptr);
    auto* table = dynamic_cast<VtPanel*>(vessels->GetParent());
    ASSERT_NE(table, nullptr);
    auto* grid = dynamic_cast<wxGridBagSizer*>(table->GetSizer()->GetItem(std::size_t{0})->GetSizer());
    ASSERT_NE(grid, nullptr);
    const std::string element = Detail("stage/element.type", 1, 1)->GetStdStringValue();
    const auto setting = [&](const char* name, const std::string& waterType) {
        return Settings::GetSetting("RO", name, "-", element, waterType).GetDoubleValue();
    };
    DetailData* waterType = Detail("pass/water.type", 1);
    const std::string designed = waterType->GetStdStringValue();
    // A second water type whose least concentrate flow differs from that of the design's.
    std::string other;
    for (const char* candidate : {"WT_BRACKISH", "WT_WELL", "WT_SEA_WELL"})
        if (setting("flow.conc.min", candidate) != setting("flow.conc.min", designed)) {
            other = candidate;
            break;
        }
    ASSERT_FALSE(other.empty());
    enum Mark { None, Above, Below };
    for (const std::string& water : {designed, other}) {
        SCOPED_TRACE(water);
        waterType->SetValue(wxString(water));
        const double pressureMax = setting("pressure.max", "-");
        const double feedMax = setting("flow.feed.max", water);
        const double concentrateMin = setting("flow.conc.min", water);
        ASSERT_GT(pressureMax, 0.0);
        ASSERT_GT(feedMax, 0.0);
        ASSERT_GT(concentrateMin, 0.0);
        const struct {
            const char* key;
            int row; // of the table
            double value;
            Mark mark;
        } cases[] = {{"stage/pressure.feed", 5, pressureMax + 1.0, Above},
                     {"stage/pressure.feed", 5, pressureMax - 1.0, None},
                     {"stage/flow.feed", 10, feedMax + 0.01, Above},
                     {"stage/flow.feed", 10, feedMax - 0.01, None},
                     {"stage/flow.conc", 11, concentrateMin, None},
                     {"stage/flow.conc", 11, concentrateMin - 0.05, Below}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
            DetailData* detail = Detail(c.key, 1, 1);
            ASSERT_NE(detail, nullptr);
            const double before = detail->GetDoubleValue();
            detail->SetValue(c.value);
            table->TransferDetailsToWindow();
            wxSizerItem* cell = grid->FindItemAtPosition(wxGBPosition(c.row, 2)); // stage 1
            ASSERT_NE(cell, nullptr);
            ASSERT_NE(cell->GetWindow(), nullptr);
            const wxColour background = cell->GetWindow()->GetBackgroundColour();
            EXPECT_EQ(background == wxColour(255, 160, 144), c.mark == Above);
            EXPECT_EQ(background == wxColour(128, 192, 255), c.mark == Below);
            EXPECT_EQ(detail->GetRangeFlag(), c.mark == Above ? 1 : c.mark == Below ? -1 : 0);
            detail->SetValue(before);
        }
    }
    waterType->SetValue(wxString(designed));
    table->TransferDetailsToWindow();
    ExpectNoHandlerErrors();
}

} // namespace
