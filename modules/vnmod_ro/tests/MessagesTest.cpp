// The message catalogue, its flag words and the water-analysis checks.
#include "RoTestSupport.h"

#include <vncommon/messages/SaturationAdvice.h>
#include <vncore/IonTable.h>
#include <vncore/Liquid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/translation.h>

namespace {

// Each test gets its own project, because gtest builds a new fixture object and runs SetUp before
// every test body. Messages, details and flags set in one test therefore cannot reach another,
// while the cases looped over inside one test do share a project and have to reset what they
// touch.
class Messages : public ::testing::Test
{
protected:
    void SetUp() override { project = rotest::NewProject(); }
    std::unique_ptr<ROProject> project;
};

TEST_F(Messages, FlagWordBitsFollowTheIdOrderWithoutMessage14)
{
    project->ActivateMessage(RO_MSG_FAILED_OSMOTIC);
    project->ActivateMessage(RO_MSG_DISCONTINUED_Q710LE);
    const std::vector<long> words = project->GetMsgsFlags();
    ASSERT_EQ(words.size(), 1u);
    // The two messages raised above share one word: bit 14 for the osmotic failure and bit 26 for
    // the discontinued element, together 0x4004000. Stored projects hold these words, so a shift
    // in the bit order would make them load as other messages.
    EXPECT_EQ(words[0], (1L << 14) | (1L << 26));

    // 0x4000 is bit 14 alone, so after loading the osmotic message stands and the discontinued
    // one, still active from above, is off: loading replaces the active set and does not add to
    // it. The bits of the second word, 0 to 14, must not leak into the first, which comes back as
    // 0x4000.
    project->Detail("project/msg.flags.1").SetValue(0x4000L);
    project->Detail("project/msg.flags.2").SetValue(0x7fffL);
    project->LoadMessageFlags();
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_FAILED_OSMOTIC));
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_DISCONTINUED_Q710LE));
    EXPECT_TRUE(project->HasCalculationFailedMessage());
    EXPECT_EQ(project->GetMsgsFlags()[0], 0x4000L);
}

TEST_F(Messages, GroupsResetAndQueriesInListOrder)
{
    // The messages are raised out of order on purpose: beta comes before the failed calculation
    // here, yet the texts below list the failed calculation first. The order of the texts is thus
    // independent of the order of activation.
    for (ROMessages id : {RO_MSG_BALANCE, RO_MSG_ALUMINIUM, RO_MSG_BETA, RO_MSG_CALCULATION_FAILED, RO_MSG_SDI})
        project->ActivateMessage(id);
    const auto design = project->GetActiveMessageTexts(RO_GROUP_DESIGN);
    ASSERT_EQ(design.size(), 2u);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // text starts with these words.
    EXPECT_EQ(design[0].rfind("Design: Calculation failed.", 0), 0u);
    EXPECT_EQ(design[1].rfind("Design: Concentration polarization", 0), 0u);
    EXPECT_EQ(project->GetActiveMessageTexts(RO_GROUP_ANALYSIS).size(), 1u);

    // The beta message belongs to none of these three kinds and survives them. Kind 0 then clears
    // it, but still leaves the balance and aluminium messages standing.
    for (int kind : {2, 3, 5})
        project->ResetMessages(kind);
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_BETA));
    project->ResetMessages(0);
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_BETA));
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_SDI));
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_BALANCE));
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_ALUMINIUM));
}

// A design message of a two-pass plant names the passes whose design raised it; with one pass,
// or for a message of no pass, the text stays as the catalogue has it; a reset forgets the passes.
TEST_F(Messages, DesignMessagesOfATwoPassPlantNameTheirPass)
{
    struct Case {
        long passes;
        std::vector<int> raisedBy; // 0: raised for no pass
        const char* suffix;
    };
    const Case cases[] = {{2, {2}, " (Pass 2)"}, {2, {1, 2}, " (Pass 1, Pass 2)"}, {2, {0}, ""}, {1, {1}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        project->Detail("arrangement/pass.count").SetValue(c.passes);
        // The cases share one project, so the passes of the case before must go first. Without
        // this reset the third case, raised for no pass, would still carry passes 1 and 2 from the
        // second.
        project->ResetMessages(1);
        for (int pass : c.raisedBy)
            if (pass == 0)
                project->ActivateMessage(RO_MSG_SATURATION);
            else
                project->ActivateMessage(RO_MSG_SATURATION, pass);
        const auto design = project->GetActiveMessageTexts(RO_GROUP_DESIGN);
        ASSERT_EQ(design.size(), 1u);
        EXPECT_EQ(design[0].rfind("Design: Saturation", 0), 0u) << design[0];
        const std::string suffix = c.suffix;
        // An "ends with" test. The size is compared first because the subtraction is unsigned and
        // would wrap round for a text shorter than the suffix.
        EXPECT_EQ(design[0].size() >= suffix.size() && design[0].compare(design[0].size() - suffix.size(), suffix.size(), suffix) == 0,
                  true)
            << design[0];
        // The suffix starts with a blank, so "(Pass" stands one character after its start: for "
        // (Pass 2)", nine characters long, at size - 8. As find returns the first match, this also
        // shows that no pass is named earlier in the text.
        EXPECT_EQ(design[0].find("(Pass"), suffix.empty() ? std::string::npos : design[0].size() - suffix.size() + 1);
    }
    project->ResetMessages(1);
    project->ActivateMessage(RO_MSG_SATURATION);
    EXPECT_EQ(project->GetActiveMessageTexts(RO_GROUP_DESIGN)[0].find("(Pass"), std::string::npos);
}

// The saturation message names the concentrate values over their limit, and says which of them
// acid does not lower: barium sulphate does not yield to the pH; the S&DSI does, and so does
// silica, whose limit the program's formula raises both below pH 7 and above pH 8.
TEST_F(Messages, SaturationMessageNamesTheSaltsOverTheirLimit)
{
    struct Case {
        // The keys are read at pass 1, stream 3, with stage and element left at -1. What counts is
        // the range flag of the detail, not its value, so the test sets flags and needs no
        // calculated concentrate.
        std::vector<const char*> flagged; // stream-3 details of pass 1 over their limit
        const char* names;                // "" when the message names nothing
        const char* notByAcid;            // "" when every named value yields to acid
    };
    const Case cases[] = {{{"stream/baso4", "stream/sio2"}, "Above the limit: BaSO4, SiO2.", "BaSO4"},
                          {{"stream/sio2"}, "Above the limit: SiO2.", ""},
                          {{"stream/sdsi"}, "Above the limit: S&DSI.", ""},
                          {{"stream/sdsi", "stream/caf2"}, "Above the limit: S&DSI, CaF2.", "CaF2"},
                          // The LSI of pass 1 does not raise the message, so it is not named.
                          {{"stream/lsi"}, "", ""},
                          {{}, "", ""}};
    project->Detail("arrangement/pass.count").SetValue(1L);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        // All five flags are cleared before the case sets its own; otherwise the BaSO4 flag of the
        // first case would still be named in the second.
        for (const char* key : {"stream/lsi", "stream/sdsi", "stream/baso4", "stream/sio2", "stream/caf2"})
            project->Detail(key, 1, -1, -1, 3).SetRangeFlag(0);
        for (const char* key : c.flagged)
            project->Detail(key, 1, -1, -1, 3).SetRangeFlag(1);
        project->ResetMessages(1);
        project->ActivateMessage(RO_MSG_SATURATION, 1);
        const auto design = project->GetActiveMessageTexts(RO_GROUP_DESIGN);
        ASSERT_EQ(design.size(), 1u);
        const std::string& text = design[0];
        EXPECT_EQ(text.rfind("Design: Saturation values exceeded.", 0), 0u) << text;
        if (*c.names)
            EXPECT_NE(text.find(c.names), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("Above the limit"), std::string::npos) << text;
        // The closing full stop is part of the match, so a further name after the expected one
        // fails the test. In the first case SiO2 is over its limit too, but the sentence must end
        // after BaSO4.
        const std::string acid = std::string("Adjusting the pH does not lower the saturation of ") + c.notByAcid + ".";
        if (*c.notByAcid)
            EXPECT_NE(text.find(acid), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("does not lower"), std::string::npos) << text;
    }
}

// What the advice says the pH does not lower holds under the program's own saturation formulas:
// a concentrate with the pH moved from 8 to 6 or to 9, nothing else changed, keeps the sulfate
// and fluoride saturations and lowers the silica saturation (pH 9: to 47 %, pH 6: to 91 %).
TEST(SaturationAdvice, WhatThePhDoesNotLowerIsWhatTheFormulasKeep)
{
    Liquid w;
    w.temperature = Temperature(25.0, Temperature::Celsius);
    w.ionicStrength = 0.05;
    w.tds = 3000.0;
    // The pointer to member lets one loop fill the same ion in both the mg/l and the meq/l set,
    // which have the same type; the key selects the ion for the conversion.
    struct Amount {
        IonValue Ions::*member;
        const char* key;
        double mgl;
    };
    for (const Amount& a : {Amount{&Ions::ca, "ca", 300}, Amount{&Ions::ba, "ba", 0.2}, Amount{&Ions::sr, "sr", 5},
                            Amount{&Ions::so4, "so4", 900}, Amount{&Ions::f, "f", 2}, Amount{&Ions::sio2, "sio2", 100},
                            Amount{&Ions::hco3, "hco3", 400}, Amount{&Ions::mg, "mg", 50}}) {
        w.mgl.*a.member = IonValue(a.mgl, "mg/l");
        w.meql.*a.member = IonValue(IonTable::Instance().ConvertToMeql(a.mgl, a.key, "mg/l"), "meq/l");
    }
    // Works on a copy, so that each pH starts from the same composition and the indices calculated
    // for one pH cannot carry over into the next.
    const auto at = [&](double ph) {
        Liquid copy = w;
        copy.ph = ph;
        copy.CalculateScalingIndices();
        return copy;
    };
    const Liquid base = at(8.0);
    for (double ph : {6.0, 9.0}) {
        SCOPED_TRACE(ph);
        const Liquid moved = at(ph);
        const std::pair<const char*, std::pair<double, double>> values[] = {
            {"CaSO4", {base.saturationCaso4, moved.saturationCaso4}}, {"BaSO4", {base.saturationBaso4, moved.saturationBaso4}},
            {"SrSO4", {base.saturationSrso4, moved.saturationSrso4}}, {"CaF2", {base.saturationCaf2, moved.saturationCaf2}},
            {"SiO2", {base.saturationSio2, moved.saturationSio2}}};
        for (const auto& [name, pair] : values) {
            SCOPED_TRACE(name);
            // With a base of zero nothing could fall any further, and the comparison below would
            // prove nothing.
            ASSERT_GT(pair.first, 0.0);
            // The advice must agree with the formulas at both pH values. The margin of 1e-9 keeps
            // a mere rounding difference from counting as a lowered saturation.
            EXPECT_EQ(saturation_advice::LoweredByPh(name), pair.second < pair.first * (1.0 - 1e-9));
        }
        EXPECT_NEAR(moved.saturationSio2 / base.saturationSio2, ph < 8.0 ? 0.91 : 0.47, 0.005);
    }
}

// A message that one pass of a two-pass plant raised is shown in the interface's language with
// its pass: the catalogue text is translated before " (Durchgang 2)" is added, since no catalogue
// entry holds the text with its pass.
TEST_F(Messages, PassMessagesAreTranslatedBeforeTheirPassIsNamed)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    // Set takes ownership of the object, so it is not deleted here; the later Set(nullptr)
    // destroys it, and the pointer must not be used after that.
    wxTranslations::Set(german);
    german->SetLanguage("de");
    // The result is kept and asserted only after the translations are removed: a failing ASSERT
    // leaves the test at once and would leave German switched on for the tests that follow.
    const bool loaded = german->AddCatalog("zuvuvuz");
    project->Detail("arrangement/pass.count").SetValue(2L);
    project->ResetMessages(1);
    project->ActivateMessage(RO_MSG_FLUX_MAX, 2);
    const auto design = project->GetActiveMessageTexts(RO_GROUP_DESIGN);
    // Both texts have to be fetched while the German catalogue is installed; after Set(nullptr)
    // wxGetTranslation returns the English text unchanged.
    const std::string translated = wxGetTranslation("Design: Maximum flux for the selected water type exceeded.").utf8_string();
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(design.size(), 1u);
    // Guards the comparison below, which would lose its meaning if the catalogue had no entry and
    // the English text came back.
    EXPECT_NE(translated.rfind("Design: Maximum flux", 0), 0u) << translated;
    EXPECT_EQ(design[0], translated + " (Durchgang 2)");
}

TEST_F(Messages, DiscontinuedElementsMatchExactly)
{
    // Only the first name matches in full. The second differs in case and the third has words
    // after the name, so neither a comparison ignoring case nor a prefix match would pass.
    project->Detail("stage/element.type", 1, 1).SetValue(wxString("RO Q708 HF 4040"));
    project->Detail("stage/element.type", 1, 2).SetValue(wxString("ro q710 hf"));
    project->Detail("stage/element.type", 1, 3).SetValue(wxString("RO Q710 HR extra"));
    project->UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_DISCONTINUED_Q708HF4040));
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_DISCONTINUED_Q710HF));
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_DISCONTINUED_Q710HR));
    EXPECT_EQ(project->GetActiveMessageTexts(RO_GROUP_DISCONTINUED).size(), 1u);
    EXPECT_EQ(project->GetActiveMessageTexts(RO_GROUP_DESIGN).size(), 1u);
}

// One row ties a liquid detail to the setting that holds its limit and to the message raised above
// it.
struct AnalysisCase
{
    const char* detail;
    const char* limit;
    ROMessages message;
};

// Adds the parameter to the fixture above, so these tests also start with a fresh project for each
// row.
class AnalysisHints : public Messages, public ::testing::WithParamInterface<AnalysisCase>
{
};

TEST_P(AnalysisHints, FiresAboveItsLimitOnly)
{
    const AnalysisCase c = GetParam();
    // The limit is read from the settings, so the test follows a changed limit instead of
    // repeating its number.
    const double limit = ROProject::SettingDouble(c.limit);
    project->LiquidDetail(c.detail, 1).SetValue(limit);
    project->SetMessagesAnalysis(1);
    EXPECT_FALSE(project->IsMessageActive(c.message)) << "at the limit";
    project->LiquidDetail(c.detail, 1).SetValue(limit + 0.01);
    project->SetMessagesAnalysis(1);
    EXPECT_TRUE(project->IsMessageActive(c.message)) << "above the limit";
    // No other analysis hint fires with it.
    int active = 0;
    for (ROMessages id : {RO_MSG_SDI, RO_MSG_TOC, RO_MSG_TURBIDITY, RO_MSG_CHLORINE, RO_MSG_BALANCE, RO_MSG_ALUMINIUM,
                          RO_MSG_MANGANESE, RO_MSG_IRON})
        active += project->IsMessageActive(id) ? 1 : 0;
    EXPECT_EQ(active, 1);
    // The message is still active from the call before; the next call must take it back, not
    // merely add new ones.
    project->LiquidDetail(c.detail, 1).SetValue(0.0);
    project->SetMessagesAnalysis(1);
    EXPECT_FALSE(project->IsMessageActive(c.message)) << "cleared again";
    // Another liquid is not looked at.
    project->LiquidDetail(c.detail, 2).SetValue(limit + 1.0);
    // Liquid 1 is still at 0 while liquid 2 lies above the limit, so a hint here would mean that
    // the wrong liquid was read.
    project->SetMessagesAnalysis(1);
    EXPECT_FALSE(project->IsMessageActive(c.message));
}

// The balance hint is not among these rows: it depends on two sums and on added ions, not on one
// value and its limit, and has its own test below.
INSTANTIATE_TEST_SUITE_P(Limits, AnalysisHints,
                         ::testing::Values(AnalysisCase{"liquid/sdi", "sdi.limit", RO_MSG_SDI},
                                           AnalysisCase{"liquid/toc", "toc.limit", RO_MSG_TOC},
                                           AnalysisCase{"liquid/turbidity", "turbidity.limit", RO_MSG_TURBIDITY},
                                           AnalysisCase{"liquid/cl.free", "cl.free.limit", RO_MSG_CHLORINE},
                                           AnalysisCase{"liquid/al.mgl", "al.limit", RO_MSG_ALUMINIUM},
                                           AnalysisCase{"liquid/mn.mgl", "mn.limit", RO_MSG_MANGANESE},
                                           AnalysisCase{"liquid/fe2.mgl", "fe2.limit", RO_MSG_IRON}));

TEST_F(Messages, BalanceHintNeedsImbalanceAndAddedIons)
{
    const double tolerance = ROProject::SettingDouble("tol.balance");
    // 10 and 9 meq/l: 1/19, above a tolerance below 5.26 %.
    ASSERT_LT(tolerance, 100.0 / 19.0);
    project->LiquidDetail("liquid/sum.c.meql", 1).SetValue(10.0);
    project->LiquidDetail("liquid/sum.a.meql", 1).SetValue(9.0);
    project->SetMessagesAnalysis(1);
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_BALANCE));
    // The sums are left as entered; half a meq/l of added sodium is what turns the same imbalance
    // into a hint.
    project->LiquidDetail("liquid/na.plus.meql", 1).SetValue(0.5);
    project->SetMessagesAnalysis(1);
    EXPECT_TRUE(project->IsMessageActive(RO_MSG_BALANCE));
    // With both sums at zero the relative imbalance would be 0/0. The hint has to go out, although
    // the added sodium is still there.
    project->LiquidDetail("liquid/sum.c.meql", 1).SetValue(0.0);
    project->LiquidDetail("liquid/sum.a.meql", 1).SetValue(0.0);
    project->SetMessagesAnalysis(1);
    EXPECT_FALSE(project->IsMessageActive(RO_MSG_BALANCE));
}

TEST_F(Messages, ProjectNumberMustHoldMoreThanBlanks)
{
    for (const char* text : {"", " \t \r\n"}) {
        project->Detail("project/prj.no").SetValue(wxString(text));
        EXPECT_FALSE(project->CheckSpecification()) << '"' << text << '"';
    }
    // Blanks around a number do no harm; only a text made up of nothing else is refused.
    project->Detail("project/prj.no").SetValue(wxString(" 12 "));
    EXPECT_TRUE(project->CheckSpecification());
}

} // namespace
