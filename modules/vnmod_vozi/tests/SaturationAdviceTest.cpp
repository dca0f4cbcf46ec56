// The design's group listing gives the saturation warning as the catalogue words it, whatever
// the concentrate is over-saturated with: silica, which the pH moves either way, or calcite.

#include "VoziTestSupport.h"

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kAdvice = "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.";

// The listed texts that open with the saturation warning.
std::vector<std::string> SaturationTexts(VOZIProject& p)
{
    std::vector<std::string> found;
    for (const std::string& text : p.GetActiveMessageTexts(MSGGROUP_DESIGN))
        if (text.rfind("Design: Saturation values exceeded.", 0) == 0)
            found.push_back(text);
    return found;
}

void SetIon(VOZIProject& p, const char* ion, double mgl)
{
    for (long liquid : {0L, 1L}) {
        p.LiquidDetail(wxString("liquid/") + ion + ".mgl", liquid).SetValue(mgl);
        p.LiquidDetail(wxString("liquid/") + ion + ".meql", liquid)
            .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
}

// A soft, silica-rich well water dosed with acid to pH 6: at 90 % recovery the loop's
// concentrate holds silica above its solubility while the acid keeps the calcium carbonate
// below its limits.
void SilicaLimited(VOZIProject& p)
{
    SetIon(p, "ca", 8.0);
    SetIon(p, "mg", 2.4);
    SetIon(p, "na", 640.0);
    SetIon(p, "hco3", 120.0);
    SetIon(p, "so4", 60.0);
    SetIon(p, "sio2", 16.0);
    p.Detail("pass/adjust.ph", 1).SetValue(true);
    p.SetNumber("pass/ph.adjusted", 6.0, 1);
    p.Detail("pass/chemical", 1).SetValue(wxString("HCl"));
}

TEST(VoziSaturationAdvice, TheGroupListsTheSaturationWarningAsTheCatalogueWordsIt)
{
    struct Case
    {
        const char* name;
        std::function<void(VOZIProject&)> water; // the brackish well of the other tests, changed
        const char* over;                        // a concentrate value the design finds over its limit
    };
    const Case cases[] = {
        {"silica at pH 6", SilicaLimited, "stream/sio2"},
        {"the brackish well's calcite", [](VOZIProject&) {}, "stream/lsi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        c.water(*p);
        vozitest::CalculateAll(*p);
        ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        ASSERT_TRUE(p->IsMessageActive(MSG_DESIGN_SATURATION));
        const long last = 100 + p->GetLong("pass/ccd.cycle.count.rounded", 1);
        bool judgedOver = false;
        for (long stage : {-1L, last})
            if (const DetailData* d = p->GetProjectData()->FindDetail(c.over, 1, stage, -1, 3))
                judgedOver = judgedOver || d->GetRangeFlag() > 0;
        EXPECT_TRUE(judgedOver) << c.over;
        // The warning once, in the catalogue's words: nothing after it.
        EXPECT_EQ(SaturationTexts(*p), std::vector<std::string>{kAdvice});
        // No message, no text.
        p->ResetMessageGroup(MSGGROUP_DESIGN);
        EXPECT_TRUE(SaturationTexts(*p).empty());
    }
}

} // namespace
