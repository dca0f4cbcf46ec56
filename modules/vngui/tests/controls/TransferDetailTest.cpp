/*
 * Checks how a binding carries a value between a DetailData and a plain variable, and how a
 * two-state button takes its state from one. The variables stand in for window fields: a transfer
 * to the window fills the variable, the test then overwrites it as a user would, and a transfer
 * from the window brings it back into the detail. The return value says whether the value changed,
 * while the separate status flag is raised only when the binding's flags ask for it. The unit
 * system and the currency factor are passed with each transfer, so one binding can serve different
 * displays.
 */
#include "GuiTestSupport.h"

#include <vngui/detail/TransferDetail.h>

#include <wx/dcmemory.h>

#include <functional>
#include <stdexcept>

using namespace guitest;

// One gpm is 0.2271247 m3/h, so the stored 100 m3/h appears as about 440.29 and an entered 10
// comes back as 2.271247. The detail keeps its own unit throughout.
TEST(TransferDetailTest, ShowsInDisplayUnitsAndStoresInIso)
{
    DetailData flow = MakeDouble("flow", "m3/h", 100.0);
    double shown = 0.0;
    TransferDetail binding(TransferDetailBase::Input | TransferDetailBase::ReportChange, &shown, nullptr, &flow);
    binding.TransferToWindow("us", 1.0);
    EXPECT_NEAR(shown, 100.0 / 0.2271247, 1e-9);

    shown = 10.0; // 10 gpm entered
    bool status = false;
    EXPECT_TRUE(binding.TransferFromWindow("us", status, 1.0));
    EXPECT_TRUE(status);
    EXPECT_NEAR(flow.GetDoubleValue(), 2.271247, 1e-12);
    EXPECT_TRUE(flow.HasChanged());
}

TEST(TransferDetailTest, DisplayOnlyBindingNeverWrites)
{
    DetailData flow = MakeDouble("flow", "m3/h", 100.0);
    double shown = 0.0;
    // Without the input flag the binding still fills the variable, but the 5.0 put there
    // afterwards is ignored and the detail stays at 100.
    TransferDetail binding(0, &shown, nullptr, &flow);
    binding.TransferToWindow("iso", 1.0);
    EXPECT_DOUBLE_EQ(shown, 100.0);
    shown = 5.0;
    bool status = false;
    EXPECT_FALSE(binding.TransferFromWindow("iso", status, 1.0));
    EXPECT_DOUBLE_EQ(flow.GetDoubleValue(), 100.0);
}

TEST(TransferDetailTest, ChangesBelowToleranceAreStoredButNotReported)
{
    DetailData flow = MakeDouble("flow", "m3/h", 1.0);
    // Set beforehand so that the test can tell a flag written as false from one that was left
    // alone.
    flow.SetChanged(true);
    // The difference of 5e-9 is small enough to count as no change, yet far larger than what
    // EXPECT_DOUBLE_EQ lets pass, so the last check really proves that the new value was stored.
    double shown = 1.0 + 5e-9;
    TransferDetailT<double> binding(3, &shown, nullptr, &flow);
    bool status = false;
    EXPECT_FALSE(binding.TransferFromWindow("iso", status, 1.0));
    EXPECT_FALSE(status);
    EXPECT_FALSE(flow.HasChanged()) << "the changed flag is overwritten with the result";
    EXPECT_DOUBLE_EQ(flow.GetDoubleValue(), 1.0 + 5e-9) << "the value is taken over anyway";
}

TEST(TransferDetailTest, ListTransfersEveryBindingAndReportsPerFlags)
{
    DetailData a = MakeDouble("a", "m", 1.0);
    DetailData b = MakeDouble("b", "m", 2.0);
    double va = 10.0, vb = 20.0;
    TransferDetail::List list;
    // The list owns the bindings, but they hold plain pointers to the details and variables, which
    // therefore have to outlive it.
    list.push_back(std::make_unique<TransferDetail>(1, &va, nullptr, &a));
    list.push_back(std::make_unique<TransferDetail>(1, &vb, nullptr, &b));
    bool status = true; // reset by the list operation
    EXPECT_TRUE(TransferDetail::TransferFromWindow(list, "iso", status, 1.0));
    EXPECT_FALSE(status) << "flags 1: a change does not touch the project status";
    EXPECT_DOUBLE_EQ(b.GetDoubleValue(), 20.0) << "later bindings still transfer";

    // The list transfer left 10 in the detail, so 11 counts as a change again; with flags 3 the
    // same kind of change now raises the status.
    va = 11.0;
    TransferContainer container;
    container.AddTransfer(std::make_unique<TransferDetailT<double>>(3, &va, nullptr, &a));
    EXPECT_TRUE(container.TransferFromWindow("iso", status, 1.0));
    EXPECT_TRUE(status);
}

// With a factor of 2 a stored 3 EUR/m3 is shown as 6, and an entered 10 is divided back to 5.
TEST(TransferDetailTest, CurrencyUnitsUseTheFactorBeforeConversion)
{
    DetailData price = MakeDouble("price", "EUR/m3", 3.0);
    double shown = 0.0;
    TransferDetail binding(1, &shown, nullptr, &price);
    binding.TransferToWindow("iso", 2.0);
    EXPECT_DOUBLE_EQ(shown, 6.0);
    shown = 10.0;
    bool status = false;
    binding.TransferFromWindow("iso", status, 2.0);
    EXPECT_DOUBLE_EQ(price.GetDoubleValue(), 5.0);

    // A rate of 0 must not turn the stored price into infinity.
    shown = 4.0;
    // With a factor of 0 the division is left out and the entered 4 is stored as it is.
    binding.TransferFromWindow("iso", status, 0.0);
    EXPECT_DOUBLE_EQ(price.GetDoubleValue(), 4.0);
}

TEST(TransferDetailTest, IsoFlagIgnoresThePagesUnitSystem)
{
    DetailData temp = MakeDouble("temp", kDegC, 20.0);
    double shown = 0.0;
    // Although the page asks for "us", the stored 20 is shown unconverted; the binding without
    // this flag shows 20 * 9 / 5 + 32 = 68.
    TransferDetailT<double> binding(TransferDetailBase::Input | TransferDetailBase::AlwaysIso, &shown, nullptr, &temp);
    binding.TransferToWindow("us", 1.0);
    EXPECT_DOUBLE_EQ(shown, 20.0);
    TransferDetailT<double> converting(1, &shown, nullptr, &temp);
    converting.TransferToWindow("us", 1.0);
    EXPECT_NEAR(shown, 68.0, 1e-9);
}

TEST(TransferDetailTest, TypedAndUntypedBindingsOfOtherTypes)
{
    DetailData text = MakeString("title", "Alpha");
    wxString var;
    TransferDetail binding(1, &var, nullptr, &text);
    binding.TransferToWindow("us", 1.0);
    EXPECT_EQ(var, "Alpha");
    var = "alpha";
    bool status = false;
    EXPECT_TRUE(binding.TransferFromWindow("us", status, 1.0)) << "comparison is case-sensitive";
    EXPECT_EQ(text.GetStringValue(), "alpha");

    DetailData count("step", "count", "long", "");
    count.SetValue(4L);
    long n = 0;
    TransferDetailT<long> longBinding(1, &n, nullptr, &count);
    longBinding.TransferToWindow("iso", 1.0);
    EXPECT_EQ(n, 4);
    // The variable still holds the 4 just shown, so handing it back reports no change.
    EXPECT_FALSE(longBinding.TransferFromWindow("iso", status, 1.0));

    DetailData day("project", "date", "date", "");
    day.SetValue(wxDateTime(1, wxDateTime::Jan, 2020));
    wxDateTime dt;
    TransferDetail dateBinding(1, &dt, nullptr, &day); // no date picker: only the variable is set
    dateBinding.TransferToWindow("iso", 1.0);
    EXPECT_EQ(dt, wxDateTime(1, wxDateTime::Jan, 2020));
    dt = wxDateTime(2, wxDateTime::Jan, 2020);
    EXPECT_TRUE(dateBinding.TransferFromWindow("iso", status, 1.0));
}

// A binding may be built without a detail; the error comes only when it is used. The range flag
// transfer reports the "from display" text, although it is neither of the two value transfers.
TEST(TransferDetailTest, MissingDetailAndUnknownUnitSystemThrow)
{
    double v = 0.0;
    long n = 0;
    bool status = false;
    TransferDetail binding(1, &v, nullptr, nullptr);
    TransferDetailT<double> typedDouble(1, &v, nullptr, nullptr);
    TransferDetailT<long> typedLong(1, &n, nullptr, nullptr);
    const char* const toDisplay = "TransferDetail::ConvertDetailToDisplay: TransferDetail doesn't exist";
    const char* const fromDisplay = "TransferDetail::ConvertDetailFromDisplay: TransferDetail doesn't exist";
    struct Case
    {
        const char* operation;
        std::function<void()> run;
        const char* text;
    };
    const Case cases[] = {
        {"to window", [&] { binding.TransferToWindow("iso", 1.0); }, toDisplay},
        {"from window", [&] { binding.TransferFromWindow("iso", status, 1.0); }, fromDisplay},
        {"range flags", [&] { binding.TransferRangeFlags(); }, fromDisplay},
        {"typed double to window", [&] { typedDouble.TransferToWindow("iso", 1.0); }, toDisplay},
        {"typed double range flags", [&] { typedDouble.TransferRangeFlags(); }, fromDisplay},
        {"typed long range flags", [&] { typedLong.TransferRangeFlags(); }, fromDisplay},
    };
    // Only std::runtime_error is caught here. ADD_FAILURE does not throw, so a case that returns
    // normally is recorded and the remaining cases still run.
    for (const Case& c : cases)
    {
        try
        {
            c.run();
            ADD_FAILURE() << c.operation << " did not throw";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), c.text) << c.operation;
        }
    }

    DetailData flow = MakeDouble("flow", "m3/h", 1.0);
    TransferDetail unknown(1, &v, nullptr, &flow);
    EXPECT_THROW(unknown.TransferToWindow("nosuchsystem", 1.0), std::out_of_range);
    // A value different from the stored 1.0, so that the final check would notice a write made
    // before the unit system lookup throws.
    v = 9.0;
    EXPECT_THROW(unknown.TransferFromWindow("nosuchsystem", status, 1.0), std::out_of_range);
    EXPECT_DOUBLE_EQ(flow.GetDoubleValue(), 1.0);
}

// Adds nothing to FrameFixture; TEST_F takes the suite name from the class.
class TwoStateTest : public FrameFixture {};

TEST_F(TwoStateTest, ShowsFirstBitmapUntilTransferred)
{
    wxBitmap on(8, 8), off(8, 8);
    {
        // The inner block ends the DC's life before the bitmap is used elsewhere, since wxWidgets
        // wants a bitmap deselected from its memory DC first.
        wxMemoryDC dc(on);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    {
        wxMemoryDC dc(off);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    // The colour of the picture the button shows (red: the true state's, blue: the false one's).
    auto shownColour = [](const TwoStateBitmapButton* b) {
        const wxImage image = b->GetBitmapLabel().ConvertToImage();
        // Each bitmap is filled with one colour, so a single pixel identifies it. Without a usable
        // image the invalid colour returned equals neither red nor blue, and the comparison fails.
        return image.IsOk() ? wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)) : wxColour();
    };
    DetailData flag("project", "flag", "bool", "");
    flag.SetValue(false);
    // The panel, as parent, deletes the button. The first bitmap belongs to the true state, so
    // until the first transfer the button shows red although its state is false.
    auto* button = new TwoStateBitmapButton(panel, wxID_ANY, &flag, {on, off});
    EXPECT_FALSE(button->GetState());
    EXPECT_EQ(shownColour(button), *wxRED);
    button->TransferDetailToWindow();
    EXPECT_FALSE(button->GetState());
    EXPECT_EQ(shownColour(button), *wxBLUE);
    // A transfer alone takes the state but keeps the picture until it is updated.
    flag.SetValue(true);
    // Takes only the state, so state and picture disagree until UpdateBitmap;
    // TransferDetailToWindow brings both up to date in one call.
    button->DoTransferDetailToWindow();
    EXPECT_TRUE(button->GetState());
    EXPECT_EQ(shownColour(button), *wxBLUE);
    button->UpdateBitmap();
    EXPECT_EQ(shownColour(button), *wxRED);
    flag.SetValue(false);
    button->TransferDetailToWindow();
    EXPECT_EQ(shownColour(button), *wxBLUE);
}
