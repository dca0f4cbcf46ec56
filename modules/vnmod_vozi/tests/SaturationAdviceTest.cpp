// The saturation warning of a design names the values over their limit and which of them acid
// does not lower, so that the advice to adjust the pH does not stand alone where it cannot help.

#include "VoziTestSupport.h"

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kAdvice = "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.";

std::string SaturationText(VOZIProject& p)
{
    for (const std::string& text : p.GetActiveMessageTexts(MSGGROUP_DESIGN))
        if (text.rfind(kAdvice, 0) == 0)
            return text;
    return {};
}

void SetIon(VOZIProject& p, const char* ion, double mgl)
{
    for (long liquid : {0L, 1L}) {
        p.LiquidDetail(wxString("liquid/") + ion + ".mgl", liquid).SetValue(mgl);
        p.LiquidDetail(wxString("liquid/") + ion + ".meql", liquid)
            .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
}

TEST(VoziSaturationAdvice, ASilicaLimitedDesignIsNotToldThatThePhCannotHelp)
{
    // A soft, silica-rich well water dosed with acid to pH 6: at 90 % recovery the loop's
    // concentrate holds silica above its solubility while the acid keeps the calcium carbonate
    // below its limits.
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    SetIon(*p, "ca", 8.0);
    SetIon(*p, "mg", 2.4);
    SetIon(*p, "na", 640.0);
    SetIon(*p, "hco3", 120.0);
    SetIon(*p, "so4", 60.0);
    SetIon(*p, "sio2", 16.0);
    p->Detail("pass/adjust.ph", 1).SetValue(true);
    p->SetNumber("pass/ph.adjusted", 6.0, 1);
    p->Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    vozitest::CalculateAll(*p);
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    ASSERT_TRUE(p->IsMessageActive(MSG_DESIGN_SATURATION));
    const long last = 100 + p->GetLong("pass/ccd.cycle.count.rounded", 1);
    const double silica = p->GetDouble("stream/sio2", 1, last, -1, 3);
    EXPECT_GT(silica, 100.0);
    // The silica limit moves with the pH either way (pH 6 lowers the saturation to 91 % of
    // its value at pH 8, pH 9 to 47 %), so the advice to adjust the pH stands alone.
    EXPECT_EQ(SaturationText(*p), kAdvice + " Above the limit: SiO2.")
        << "silica " << silica << " %, LSI " << p->GetDouble("stream/lsi", 1, last, -1, 3);
}

TEST(VoziSaturationAdvice, ValuesThatYieldToAcidAreNamedWithoutTheRemark)
{
    // The brackish well of the other tests: its concentrate is over-saturated with calcite only.
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    vozitest::CalculateAll(*p);
    ASSERT_TRUE(p->IsMessageActive(MSG_DESIGN_SATURATION));
    const std::string text = SaturationText(*p);
    EXPECT_EQ(text.rfind(kAdvice + " Above the limit: ", 0), 0u) << text;
    EXPECT_NE(text.find("LSI"), std::string::npos) << text;
    // Whatever else is named, what acid does not lower is said to be so, and only that.
    const std::string remark = "Adjusting the pH does not lower the saturation of ";
    for (const char* salt : {"LSI", "S&DSI", "Ca3(PO4)2"}) {
        const std::size_t at = text.find(remark);
        if (at != std::string::npos)
        {
            EXPECT_EQ(text.find(salt, at), std::string::npos) << text;
        }
    }
    // No message, no names.
    p->ResetMessageGroup(MSGGROUP_DESIGN);
    EXPECT_TRUE(SaturationText(*p).empty());
}

} // namespace
