// The regeneration sequence of a chlor-alkali project: the default sequence and where it is made,
// every step flowing, a progressive regeneration, the steps following the chosen chemicals and
// switches at every run, and the sums by medium.
#include "CaProjectSupport.h"

using namespace ca_project;

namespace
{

// A new project's sequence starts from the catalogue: every step but the backwash has its
// velocity, the steps without a fixed volume their duration, so that the design gives every
// step a flow, a volume and a time.
TEST(CaProject, NewSequenceStartsFromTheCatalogueAndEveryStepFlows)
{
    auto p = NewProject();
    auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps.size(), 9u);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].type == "REGSEQ_BW")
            EXPECT_EQ(steps[i].velocity, 0.0) << i; // the bed expansion gives it
        else
            EXPECT_GT(steps[i].velocity, 0.0) << steps[i].type;
    }
    for (std::size_t i : {0u, 4u, 7u, 8u})
        EXPECT_GT(steps[i].durationHours, 0.0) << steps[i].type;
    EnterBrine(*p, 4.0, 1.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    steps = p->GetProjectData()->GetRegSeqSteps();
    for (const auto& s : steps)
    {
        if (!s.active)
            continue;
        EXPECT_GT(s.flow, 0.0) << s.type;
        EXPECT_GT(s.volume, 0.0) << s.type;
        EXPECT_GT(s.durationMinutes, 0.0) << s.type;
    }
}

// The default sequence is made only for a project that holds no sequence step at all: emptied, the
// project gets the nine default steps at its next run; holding steps (one of any type, or the
// nine), it keeps exactly them.
TEST(CaProject, TheDefaultSequenceIsMadeOnlyWhereNoStepIsHeld)
{
    struct Case
    {
        const char* what;
        int keep; // steps kept of the nine, from the first; -1 keeps all
        std::size_t expected;
    };
    const Case cases[] = {{"all nine held", -1, 9}, {"one step held", 1, 1}, {"two steps held", 2, 2},
                          {"none held", 0, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
        ASSERT_EQ(steps.size(), 9u);
        if (c.keep >= 0)
        {
            steps.resize(static_cast<std::size_t>(c.keep));
            if (steps.empty())
                p->GetProjectData()->ClearRegSeqSteps();
            else
                p->GetProjectData()->SaveRegSeqSteps(steps);
        }
        const std::vector<RegSeqStep> held = p->GetProjectData()->GetRegSeqSteps();
        p->CalculateDesign();
        const std::vector<RegSeqStep> after = p->GetProjectData()->GetRegSeqSteps();
        EXPECT_EQ(after.size(), c.expected);
        if (after.size() != c.expected)
            continue;
        if (!held.empty())
            for (std::size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i].type, held[i].type) << i;
        else
        {
            EXPECT_EQ(after.front().type, "REGSEQ_BRINEDISP");
            EXPECT_EQ(after.back().type, "REGSEQ_BRINEINJ");
        }
    }
}

// Progressive regeneration: the regenerant is split by the first portion, the second injection
// of the sequence is run and carries the second dilution's volume; switched off, the first
// dilution takes all again and the second injection is idle.
TEST(CaProject, ProgressiveRegenerationSplitsTheRegenerantAndOpensTheSecondInjection)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(p->GetProjectData()->GetRegSeqSteps()[3].active);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.a1.portion", 1, -1, -1, 1), 100.0);

    // 120 kg/m3 on 2 m3: 240 kg, 70 % (168 kg) at 5 %, 30 % (72 kg) at 7 %.
    p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(true);
    p->Detail("stepcomp/konz.a1.portion", 1, -1, -1, 1).SetValue(70.0);
    p->Detail("stepcomp/konz.a2", 1, -1, -1, 1).SetValue(7.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->GetDouble("stepcomp/rb1", 1, -1, -1, 1), 168.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/rb2", 1, -1, -1, 1), 72.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.a2.portion", 1, -1, -1, 1), 30.0);
    auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps[3].type, "REGSEQ_REGEN_2");
    EXPECT_TRUE(steps[3].active);
    EXPECT_GT(steps[3].volume, 0.0);
    EXPECT_NEAR(steps[3].volume, p->GetDouble("stepcomp/vol.a2", 1, -1, -1, 1) / 1000.0, 1e-9);
    EXPECT_FALSE(steps[6].active); // conditioning stays single

    p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->GetDouble("stepcomp/rb1", 1, -1, -1, 1), 240.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/rb2", 1, -1, -1, 1), 0.0, 1e-12);
    steps = p->GetProjectData()->GetRegSeqSteps();
    EXPECT_FALSE(steps[3].active);
    EXPECT_NEAR(steps[3].volume, 0.0, 1e-12);
}

// The regeneration sequence follows the chosen chemicals and the two-dilution switches at every
// design run, through a table of changes on one project (and a project saved and loaded): the
// conditioning steps carry the conditioning chemical, the second regeneration step the
// regenerant, the second steps are on exactly while their switch is; a run with nothing changed
// keeps the steps and the figures as they were; the used media name the chemicals in use.
TEST(CaProject, TheSequenceFollowsTheChosenChemicalsAndSwitchesAtEveryRun)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    struct Case
    {
        const char* what;
        const char* cond;
        bool progressive, condProgressive;
        bool reload = false;
    };
    const Case cases[] = {
        {"new project", "NaOH", false, false},
        {"nothing changed", "NaOH", false, false},
        {"another conditioner", "KOH", false, false},
        {"regenerant in two dilutions", "KOH", true, false},
        {"nothing changed again", "KOH", true, false},
        {"conditioner in two dilutions", "KOH", true, true},
        {"saved and loaded", "KOH", true, true, true},
        {"the first conditioner, single dilutions", "NaOH", false, false},
    };
    std::vector<RegSeqStep> before;
    double cycleBefore = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.reload)
            p = Reload(*p);
        p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString(c.cond));
        p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(c.progressive);
        p->Detail("stepcomp/cond.progressive", 1, -1, -1, 1).SetValue(c.condProgressive);
        ASSERT_NO_THROW(p->CalculateDesign());
        const wxString rm = p->GetText("stepcomp/rm", 1, -1, -1, 1);
        ASSERT_FALSE(rm.empty());
        const std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
        int seen = 0;
        for (const RegSeqStep& s : steps)
        {
            SCOPED_TRACE(s.type);
            if (s.type == "REGSEQ_COND")
                EXPECT_EQ(s.medium, c.cond);
            else if (s.type == "REGSEQ_COND_2")
            {
                EXPECT_EQ(s.medium, c.cond);
                EXPECT_EQ(s.active, c.condProgressive);
            }
            else if (s.type == "REGSEQ_REGEN_2")
            {
                EXPECT_EQ(s.medium, rm.utf8_string());
                EXPECT_EQ(s.active, c.progressive);
            }
            else
                continue;
            ++seen;
        }
        EXPECT_EQ(seen, 3);
        std::set<std::string> media;
        for (const MediumSumsData& m : p->GetRegSeqSums(1, 1, 1, 1))
            media.insert(m.medium.utf8_string());
        EXPECT_EQ(media.count(c.cond), 1u);
        EXPECT_EQ(media.count(rm.utf8_string()), 1u);
        const std::string other = std::string(c.cond) == "NaOH" ? "KOH" : "NaOH";
        EXPECT_EQ(media.count(other), 0u);
        const double cycle = p->GetDouble("project/lz.ca.mg");
        if (std::string(c.what).rfind("nothing changed", 0) == 0)
        {
            ASSERT_EQ(steps.size(), before.size());
            for (std::size_t i = 0; i < steps.size(); ++i)
            {
                EXPECT_EQ(steps[i].type, before[i].type);
                EXPECT_EQ(steps[i].medium, before[i].medium);
                EXPECT_EQ(steps[i].active, before[i].active);
                EXPECT_DOUBLE_EQ(steps[i].velocity, before[i].velocity);
                EXPECT_DOUBLE_EQ(steps[i].volume, before[i].volume);
                EXPECT_DOUBLE_EQ(steps[i].durationMinutes, before[i].durationMinutes);
            }
            EXPECT_DOUBLE_EQ(cycle, cycleBefore);
        }
        before = steps;
        cycleBefore = cycle;
    }
}

// The sums by medium keep only real media: the "no medium" entry and an empty medium are left
// out, and each store replaces what component (1, 1, 1, 1) held before.
TEST(CaProject, TheSequenceSumsKeepOnlyRealMedia)
{
    struct Case
    {
        const char* what;
        std::map<std::string, double> sums;
        std::map<std::string, double> stored;
    };
    const Case cases[] = {
        {"only the no-medium and the empty entry", {{"REGSEQ_NONE", 1.0}, {"", 2.0}}, {}},
        {"a medium beside them", {{"REGSEQ_NONE", 1.0}, {"", 2.0}, {"HCl", 3.5}}, {{"HCl", 3.5}}},
        {"two media", {{"NaOH", 0.5}, {"REGSEQ_DEMI_WATER", 4.0}}, {{"NaOH", 0.5}, {"REGSEQ_DEMI_WATER", 4.0}}},
    };
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_FALSE(p->GetRegSeqSums(1, 1, 1, 1).empty()) << "the design stored no sums";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        p->SaveRegSeqSums(c.sums);
        std::map<std::string, double> stored;
        for (const MediumSumsData& m : p->GetRegSeqSums(1, 1, 1, 1))
        {
            EXPECT_EQ(m.mediumKey, "regseqsum/medium");
            EXPECT_EQ(m.sumKey, "regseqsum/sum");
            stored[m.medium.utf8_string()] = m.sum;
        }
        EXPECT_EQ(stored, c.stored);
    }
}

} // namespace
