// The requested end point of a new mixed bed against the permissible one its resins give: the
// page lets the engineer go on with an end point on the permissible one, in either unit system,
// and keeps him on the page with one beyond it.
#include "MbPagesFixture.h"

#include <map>
#include <string>

namespace
{

struct EndPointCase
{
    const char* system;
    const char* field;      // the requested value typed
    const char* shownFrom;  // the permissible field whose shown text is typed, or null
    double factor;          // else the permissible value times this, typed
    bool passes;
};

} // namespace

TEST_F(MbPages, AnEndPointOnThePermissibleOnePassesTheCheckAndOneBeyondItDoesNot)
{
    NewProject("MB", "Mixed bed end point");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
    pagetest::Idle();
    const EndPointCase cases[] = {
        {"iso", "step/wqlf", "step/wqlf.info", 0.0, true},
        {"iso", "step/wqws", "step/wqws.info", 0.0, true},
        {"iso", "step/wqsio2", "step/wqsio2.info", 0.0, true},
        {"iso", "step/wqlf", nullptr, 1.01, true},
        {"iso", "step/wqlf", nullptr, 0.99, false},
        {"iso", "step/wqws", nullptr, 1.01, false},
        {"iso", "step/wqsio2", nullptr, 0.99, false},
        {"us", "step/wqlf", "step/wqlf.info", 0.0, true},
        {"us", "step/wqws", "step/wqws.info", 0.0, true},
        {"us", "step/wqsio2", "step/wqsio2.info", 0.0, true},
    };
    wxString system = "iso";
    for (const EndPointCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.system << " " << c.field << " " << (c.shownFrom ? c.shownFrom : "")
                                          << " x" << c.factor);
        if (system != c.system)
        {
            system = c.system;
            SwitchUnits(system);
        }
        if (CurrentLabel() != "Resins and regenerants")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        }
        ASSERT_NE(Page(), nullptr);
        // Clear of the permissible end point first, then the case's value.
        pagetest::Click(pagetest::FindByName(CurrentPage(), "adopt.conductivity"));
        pagetest::Click(pagetest::FindByName(CurrentPage(), "adopt.silica"));
        pagetest::Idle();
        VtTextCtrl* field = Page()->FindField(c.field, 1);
        ASSERT_NE(field, nullptr);
        wxString text;
        if (c.shownFrom)
            text = pagetest::Shown(Page()->FindField(c.shownFrom, 1));
        else
            text = wxString::FromCDouble(Number(Page()->FindField((std::string(c.field) + ".info").c_str(), 1)) *
                                         c.factor);
        pagetest::TypeAndEnter(field, text);
        pagetest::Idle();
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        ChoosePage("Filter dimensioning");
        const bool refused = !pagetest::Record().messages.empty() &&
                             pagetest::Record().messages.front().Contains("not within the permissible limits");
        EXPECT_EQ(!refused, c.passes) << "typed " << text << "; permissible " << Value((std::string(c.field) + ".info").c_str(), 1)
                                      << ", requested " << Value(c.field, 1);
        EXPECT_EQ(CurrentLabel() == "Filter dimensioning", c.passes);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A cation resin the catalogue gives no purest water for (none chosen yet, or one it does not
// know) sets no bound on the permissible resistivity: a positive entry is not refused against 0.
TEST_F(MbPages, APermissibleResistivityIsUnboundedWhileTheCationResinNamesNoPurestWater)
{
    NewProject("MB", "Mixed bed without a purest water");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    for (const char* resin : {"", "No such resin"})
    {
        SCOPED_TRACE(resin);
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString(resin));
        Page()->TransferDetailsToWindow();
        ASSERT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), resin);
        VtTextCtrl* permissible = Page()->FindField("step/wqws.info", 1);
        ASSERT_NE(permissible, nullptr);
        EXPECT_GT(pagetest::MaximumOf(permissible), 1000.0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Leaving a new bed's page judges the end point first, then the feed water, as a polisher's page
// does: an end point beyond the permissible one keeps the derived backwash velocity and says so
// alone; once it holds the derived velocity is given up, even where a missing flow then keeps the
// page.
TEST_F(MbPages, ANewBedGivesUpItsDerivedBackwashOnceTheEndPointHoldsAsAPolisherDoes)
{
    NewProject("MB", "Mixed bed checks in order");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    struct Case
    {
        const char* flow;
        double conductivityFactor; // the permissible conductivity times this is requested
        const char* message;       // the one message shown, or empty
        bool released;
    };
    const double typed = 11.0;
    for (const Case& c : {Case{"50", 0.99, "not within the permissible limits", false},
                          Case{"0", 1.0, "Please provide source flow rate", true},
                          Case{"50", 1.0, "", true}})
    {
        SCOPED_TRACE(::testing::Message() << "flow " << c.flow << ", end point x" << c.conductivityFactor);
        if (CurrentLabel() != "Resins and regenerants")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        }
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), c.flow);
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
        pagetest::Click(pagetest::FindByName(CurrentPage(), "adopt.conductivity"));
        pagetest::Click(pagetest::FindByName(CurrentPage(), "adopt.silica"));
        pagetest::Idle();
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1),
                               wxString::FromCDouble(Value("step/wqlf.info", 1) * c.conductivityFactor));
        pagetest::Idle();
        // The entries leave the design no further than this page's level.
        ASSERT_LE(ModuleProject()->GetStatus(), 3);
        ModuleProject()->FindDetail("step/v.bw", 1)->SetValue(typed);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        EXPECT_EQ(CurrentPage()->Validate(), *c.message == '\0');
        if (*c.message)
        {
            ASSERT_EQ(pagetest::Record().messages.size(), 1u);
            EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.message)) << pagetest::Record().messages[0];
        }
        else
            EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_EQ(Value("step/v.bw", 1) != typed, c.released) << Value("step/v.bw", 1);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
}

// A rental unit's adopt buttons show how each requested end point stands against the permissible
// one: clear of it by more than 1 % is ok, on it or within 1 % needs attention, beyond it (a purer
// water than the charge gives) is an error, and only an error keeps the engineer on the page.
TEST_F(MbPages, RentalUnitAdoptButtonsShowHowEachEndPointStands)
{
    NewProject("MB", "Rental unit end point icons");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    struct Case
    {
        const char* button;
        const char* requested;
        const char* permissible;
        double requestedValue, permissibleValue;
        const char* icon;
    };
    const char* const ok = "/icons/i16/status-ok.xpm";
    const char* const attention = "/icons/i16/status-attention.xpm";
    const char* const error = "/icons/i16/status-error.xpm";
    const Case cases[] = {
        {"adopt.conductivity", "step/wqlf", "step/wqlf.info", 1.0, 1.0, attention},
        {"adopt.conductivity", "step/wqlf", "step/wqlf.info", 1.01, 1.0, attention},
        {"adopt.conductivity", "step/wqlf", "step/wqlf.info", 1.02, 1.0, ok},
        {"adopt.conductivity", "step/wqlf", "step/wqlf.info", 0.99, 1.0, error},
        {"adopt.resistivity", "step/wqws", "step/wqws.info", 10.0, 10.0, attention},
        {"adopt.resistivity", "step/wqws", "step/wqws.info", 9.95, 10.0, attention},
        {"adopt.resistivity", "step/wqws", "step/wqws.info", 9.9, 10.0, ok},
        {"adopt.resistivity", "step/wqws", "step/wqws.info", 10.5, 10.0, error},
        {"adopt.resistivity", "step/wqws", "step/wqws.info", 1.0, 0.0, error},
        {"adopt.silica", "step/wqsio2", "step/wqsio2.info", 0.02, 0.02, attention},
        {"adopt.silica", "step/wqsio2", "step/wqsio2.info", 0.03, 0.02, ok},
        {"adopt.silica", "step/wqsio2", "step/wqsio2.info", 0.01, 0.02, error},
    };
    const char* const rows[] = {"step/wqlf", "step/wqws", "step/wqsio2"};
    std::map<std::string, double> charge; // the permissible end point of the unit's charge
    for (const char* key : rows)
        charge[key] = Value((std::string(key) + ".info").c_str(), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.requested << " " << c.requestedValue << " against "
                                          << c.permissibleValue);
        // Every other row on the charge's permissible end point, which lets the engineer go on.
        for (const char* key : rows)
        {
            ModuleProject()->FindDetail((std::string(key) + ".info").c_str(), 1)->SetValue(charge[key]);
            ModuleProject()->FindDetail(key, 1)->SetValue(charge[key]);
        }
        ModuleProject()->FindDetail(c.permissible, 1)->SetValue(c.permissibleValue);
        ModuleProject()->FindDetail(c.requested, 1)->SetValue(c.requestedValue);
        CurrentPage()->TransferDetailsToWindow();
        auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(SamePicture(button->GetBitmapLabel(), c.icon));
        for (const char* other : {"adopt.conductivity", "adopt.resistivity", "adopt.silica"})
            if (std::string(other) != c.button)
            {
                auto* rest = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), other));
                ASSERT_NE(rest, nullptr);
                EXPECT_TRUE(SamePicture(rest->GetBitmapLabel(), attention)) << other;
            }
        pagetest::Record().Clear();
        const bool left = CurrentPage()->Validate();
        const bool refused = !pagetest::Record().messages.empty() &&
                             pagetest::Record().messages.front().Contains("not within the permissible limits");
        EXPECT_EQ(refused, c.icon == error);
        if (refused)
        {
            EXPECT_FALSE(left);
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
