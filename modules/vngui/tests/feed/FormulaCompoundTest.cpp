/*
 * Checks the path from a formula text to a compound's figures, using the small element table of
 * the test support. The parser first splits the text into elements in the order they are written;
 * the compound then merges repeated symbols and derives molar mass and base element from them. A
 * formula that cannot be read gives an empty list from Parse and a reason from Explain, and leaves
 * the compound without formula or mass. Further tests cover how copying, assigning, moving and
 * clearing treat the row id and the parser, and the pH for each kind of compound.
 */
#include "FeedTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using feedtest::MakeCompound;
using feedtest::MakeParser;

namespace
{

// NaCl gives "Na1 Cl1 ": the blank after the last element is part of the expected texts, and an
// empty list gives an empty text.
std::string Describe(const std::vector<ChemicalFormulaParser::ParsedElement>& elements)
{
    std::string text;
    for (const auto& e : elements)
        text += e.element + std::to_string(e.count) + " ";
    return text;
}

struct FormulaCase
{
    const char* formula;
    const char* parsed; // symbols with counts in order, repeated symbols separate
};

class FormulaParse : public ::testing::TestWithParam<FormulaCase>
{
};

TEST_P(FormulaParse, GivesElementsInTokenOrder)
{
    const auto parser = MakeParser();
    EXPECT_EQ(Describe(parser->Parse(GetParam().formula)), GetParam().parsed) << GetParam().formula;
}

// Counts multiply through nested groups: in Ca(C(OH)2)2 the inner 2 and the outer 2 give O4 H4. A
// number before the whole formula is dropped, so 2H2O reads as H2 O1, while the 5 after a hydrate
// dot multiplies its part to H10 O5. H02 means 2, and H0 keeps its zero count. An empty expected
// text stands for a refused formula. The literal is split after \xB7 because the 5 that follows
// would otherwise be taken as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaParse,
    ::testing::Values(
        FormulaCase{"NaCl", "Na1 Cl1 "}, FormulaCase{"H2SO4", "H2 S1 O4 "}, FormulaCase{"Fe2O3", "Fe2 O3 "},
        FormulaCase{"CH3COOH", "C1 H3 C1 O1 O1 H1 "}, FormulaCase{"Ca(OH)", "Ca1 O1 H1 "},
        FormulaCase{"2H2O", "H2 O1 "}, FormulaCase{"H02", "H2 "}, FormulaCase{"H0", "H0 "},
        // Groups with a count multiply their contents.
        FormulaCase{"Ca(OH)2", "Ca1 O2 H2 "}, FormulaCase{"Fe2(SO4)3", "Fe2 S3 O12 "},
        FormulaCase{"Ca(C(OH)2)2", "Ca1 C2 O4 H4 "},
        // A parenthesis without its partner, or closed only past a hydrate separator or the
        // group's end, makes no group; the inner groups keep their counts.
        FormulaCase{"((OH)2", "O2 H2 "}, FormulaCase{")(OH)2", "O2 H2 "}, FormulaCase{"(OH)2)3", "O2 H2 "},
        FormulaCase{"Ca((OH)2)", "Ca1 O2 H2 "}, FormulaCase{"(CuSO4.5H2O)2", "Cu1 S1 O4 H10 O5 "},
        // Hydrate parts: the coefficient after the dot multiplies the part.
        FormulaCase{"CuSO4\xC2\xB7"
                    "5H2O",
                    "Cu1 S1 O4 H10 O5 "},
        FormulaCase{"CuSO4.5H2O", "Cu1 S1 O4 H10 O5 "}, FormulaCase{"CuSO4*H2O", "Cu1 S1 O4 H2 O1 "},
        // Not readable: charge signs, unknown or unnamed symbols, no token at all.
        FormulaCase{"NH4+", ""}, FormulaCase{"SO4-2", ""}, FormulaCase{"Na+Cl", ""}, FormulaCase{"NaXx", ""},
        FormulaCase{"NaQ", ""}, FormulaCase{"h2o", ""}, FormulaCase{"", ""}, FormulaCase{"H3000000000", ""},
        FormulaCase{"(H2O)3000000000", ""}),
    // Numbered cases: the default name would print the case's pointers, which change from run to run.
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return "Case" + std::to_string(info.index); });

// An empty explanation means the formula is readable. The length limit is inclusive: 4096
// characters pass, while 4097 are refused by Explain and Parse alike.
TEST(FormulaParser, ExplainsWhyAFormulaIsRejected)
{
    const auto parser = MakeParser();
    EXPECT_EQ(parser->Explain("CaCO3"), "");
    EXPECT_EQ(parser->Explain("NaXx"), "\"Xx\" is not an element symbol.");
    EXPECT_EQ(parser->Explain("NaQ"), "\"Q\" is not an element symbol.");
    EXPECT_EQ(parser->Explain("NH4+"), "Formulas of ions with a charge sign cannot be read.");
    EXPECT_EQ(parser->Explain("h2o"), "The formula holds no element symbol.");
    EXPECT_EQ(parser->Explain(""), "The formula is empty.");
    EXPECT_EQ(parser->Explain("H3000000000"), "The count \"3000000000\" is too large.");
    // Outside input is read within a bound, far above any formula written by hand.
    EXPECT_EQ(parser->Explain(std::string(4097, 'H')), "The formula is longer than 4096 characters.");
    EXPECT_TRUE(parser->Parse(std::string(4097, 'H')).empty());
    EXPECT_EQ(parser->Explain(std::string(4096, 'H')), "");
}

// A formula is read whatever its length: a long chain is as much a formula as a short one.
TEST(FormulaParser, ReadsALongFormulaWhole)
{
    // The chain has 3 + 300 + 4 = 307 characters. Parse gives 2 + 200 + 4 = 206 entries, because
    // repeated symbols stay separate there. The compound merges them into three: C 1 + 100 + 1 =
    // 102, H 3 + 200 + 1 = 204 and O 2.
    std::string chain = "CH3";
    for (int i = 0; i < 100; ++i)
        chain += "CH2";
    chain += "COOH";
    ASSERT_GT(chain.size(), 300u);
    const auto parser = MakeParser();
    EXPECT_EQ(parser->Explain(chain), "");
    EXPECT_EQ(parser->Parse(chain).size(), 2u + 200u + 4u);
    const Compound c = MakeCompound("x", chain);
    ASSERT_EQ(c.elements.size(), 3u);
    EXPECT_EQ(c.elements[0].element + std::to_string(c.elements[0].count), "C102");
    EXPECT_EQ(c.elements[1].element + std::to_string(c.elements[1].count), "H204");
    EXPECT_EQ(c.elements[2].element + std::to_string(c.elements[2].count), "O2");
    EXPECT_EQ(c.formula, chain);
}

TEST(FormulaParser, FindAllSkipsUnmatchedCharacters)
{
    // Matches come in the order of the text, not of the alternatives in the pattern, and the blank
    // between the two parts is passed over.
    EXPECT_EQ(ChemicalFormulaParser::FindAll("Na2 SO4", "\\d+|[A-Z][a-z]?"),
              (std::vector<std::string>{"Na", "2", "S", "O", "4"}));
    EXPECT_TRUE(ChemicalFormulaParser::FindAll("abc", "\\d+").empty());
}

TEST(FormulaParser, CloneParsesWithTheSameTable)
{
    const auto parser = MakeParser();
    const auto clone = parser->Clone();
    EXPECT_EQ(Describe(clone->Parse("NaCl")), "Na1 Cl1 ");
    EXPECT_EQ(clone->GetElementTable().size(), parser->GetElementTable().size());
}

struct MolarMassCase
{
    const char* formula;
    double molarWeight;
};

class CompoundMolarMass : public ::testing::TestWithParam<MolarMassCase>
{
};

TEST_P(CompoundMolarMass, SumsTheMergedElements)
{
    const Compound c = MakeCompound("x", GetParam().formula);
    EXPECT_NEAR(c.molarWeight, GetParam().molarWeight, 1e-3) << GetParam().formula;
    EXPECT_EQ(c.formula, GetParam().formula);
}

// Sums from the test table, for example Ca(OH)2: 40.078 + 2 × 15.999 + 2 × 1.008 = 74.092. The
// hydrate counts nine oxygen atoms, four from the sulfate and five from the water.
INSTANTIATE_TEST_SUITE_P(Compounds, CompoundMolarMass,
                         ::testing::Values(MolarMassCase{"H2O", 18.015}, MolarMassCase{"Ca(OH)2", 74.092},
                                           MolarMassCase{"Na2CO3", 105.988},
                                           MolarMassCase{"CuSO4\xC2\xB7"
                                                         "5H2O",
                                                         249.677},
                                           MolarMassCase{"NaCl", 58.44}));

// The merged list keeps the order of first appearance, and its first entry is the base element.
// Its fraction is a mass percentage: hydrogen in water has 2.016 of 18.015, about 11.19 per cent.
// Acetic acid repeats all three symbols, and its counts are added up.
TEST(Compound, MergesRepeatedSymbolsAndDerivesTheBaseElement)
{
    const Compound water = MakeCompound("Water", "H2O");
    ASSERT_EQ(water.elements.size(), 2u);
    EXPECT_EQ(water.elements[0].element, "H");
    EXPECT_EQ(water.elements[0].count, 2);
    EXPECT_EQ(water.elements[1].element, "O");
    EXPECT_NEAR(water.baseElementFraction, 2.016 * 100.0 / 18.015, 1e-9);
    EXPECT_EQ(water.baseElementOxidationNumbers, "1,-1");
    EXPECT_EQ(water.GetBaseElement().element, "H");

    const Compound acetic = MakeCompound("Acetic acid", "CH3COOH");
    ASSERT_EQ(acetic.elements.size(), 3u);
    EXPECT_EQ(acetic.elements[0].element + std::to_string(acetic.elements[0].count), "C2");
    EXPECT_EQ(acetic.elements[1].element + std::to_string(acetic.elements[1].count), "H4");
    EXPECT_EQ(acetic.elements[2].element + std::to_string(acetic.elements[2].count), "O2");
}

// The rejected text itself is not kept, so an empty formula field marks a compound whose formula
// could not be read.
TEST(Compound, UnreadableFormulaIsStoredEmpty)
{
    for (const char* formula : {"OH-", "NaXx"})
    {
        const Compound c = MakeCompound("x", formula);
        EXPECT_TRUE(c.elements.empty()) << formula;
        EXPECT_EQ(c.formula, "") << formula;
        EXPECT_EQ(c.molarWeight, 0.0);
        EXPECT_EQ(c.baseElementFraction, 0.0);
        EXPECT_EQ(c.baseElementOxidationNumbers, "");
        EXPECT_EQ(c.GetBaseElement().element, "");
    }
    // Without a parser even a good formula cannot be read, and it ends up empty like a bad one.
    Compound withoutParser(nullptr, 3);
    withoutParser.SetFormula("H2O");
    EXPECT_EQ(withoutParser.formula, "");
    EXPECT_EQ(withoutParser.molarWeight, 0.0);

    Compound c = MakeCompound("Water", "H2O");
    // Setting an empty formula has to reset the derived values too, or the mass of water would
    // remain.
    c.SetFormula("");
    EXPECT_TRUE(c.elements.empty());
    EXPECT_EQ(c.molarWeight, 0.0);
    EXPECT_EQ(c.baseElementOxidationNumbers, "");
}

// A copy is a new record, so its id is 0, and it gets a parser of its own. Assignment takes over
// the contents but leaves the target's row id alone, so an edited compound can be written back
// onto its stored one.
TEST(Compound, CopyDropsTheRowIdAssignmentKeepsIt)
{
    Compound stored(MakeParser(), 42, "Sodium chloride", "NaCl", 1.5, 2, 1, 2, 1, "salts");
    const Compound copy(stored);
    EXPECT_EQ(copy.id, 0);
    EXPECT_EQ(copy.name, "Sodium chloride");
    EXPECT_NE(copy.GetParser(), nullptr);
    EXPECT_NE(copy.GetParser(), stored.GetParser());
    EXPECT_NEAR(copy.molarWeight, 58.44, 1e-9);
    EXPECT_DOUBLE_EQ(copy.ka, stored.ka);
    EXPECT_EQ(copy.category, "salts");

    Compound edited = MakeCompound("Water", "H2O");
    edited.id = 0;
    // The source has id 0, yet the target must keep 42.
    stored = edited;
    EXPECT_EQ(stored.id, 42);
    EXPECT_EQ(stored.name, "Water");
    EXPECT_NEAR(stored.molarWeight, 18.015, 1e-9);

    // A move keeps the row id and hands over the very same parser object, leaving the source
    // without one.
    const ChemicalFormulaParser* parser = stored.GetParser();
    Compound moved(std::move(stored));
    EXPECT_EQ(moved.id, 42);
    EXPECT_EQ(moved.GetParser(), parser);
    EXPECT_EQ(stored.GetParser(), nullptr); // NOLINT(bugprone-use-after-move)
}

// Clearing empties the chemistry but not the identity, so the object can be filled again for the
// same row and category.
TEST(Compound, ClearKeepsIdParserAndCategory)
{
    Compound c(MakeParser(), 7, "Water", "H2O", 4.0, 2, 1, 2, 1, "cat");
    c.Clear();
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.category, "cat");
    EXPECT_NE(c.GetParser(), nullptr);
    EXPECT_EQ(c.valency, 0);
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.pKa, 0.0);
    EXPECT_EQ(c.kb, 0.0);
    EXPECT_TRUE(c.elements.empty());
    EXPECT_FALSE(c.HasName());
}

// With pKa 4.76 the counterpart is 14 − 4.76 = 9.24, and both constants are ten to the negative of
// these values. The tolerances are tiny because the constants are.
TEST(Compound, PKaDerivedConstants)
{
    Compound c = MakeCompound("Acetic acid", "CH3COOH", 2, 1, 4.76);
    EXPECT_NEAR(c.ka, std::pow(10.0, -4.76), 1e-15);
    EXPECT_NEAR(c.pKb, 9.24, 1e-12);
    EXPECT_NEAR(c.kb, std::pow(10.0, -9.24), 1e-20);
}

struct PhCase
{
    int conjugate;
    double pKa;
    double c;
    double ph;
};

class CompoundPh : public ::testing::TestWithParam<PhCase>
{
};

TEST_P(CompoundPh, ByKind)
{
    Compound c = MakeCompound("x", "H2O", GetParam().conjugate, 1, GetParam().pKa);
    EXPECT_NEAR(c.CalculatePH(GetParam().c), GetParam().ph, 5e-3)
        << "kind " << GetParam().conjugate << " c " << GetParam().c;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CompoundPh,
                         ::testing::Values(PhCase{1, 0, 0.0, 7.0}, PhCase{3, 0, -1.0, 7.0},
                                           PhCase{0, 0, 5.0, 7.0}, PhCase{1, 0, 1.0, 3.0},
                                           PhCase{3, 0, 1.0, 11.0}, PhCase{1, 0, 2000.0, 0.0},
                                           PhCase{3, 0, 2000.0, 14.0}, PhCase{2, 4.76, 1.0, 3.91},
                                           PhCase{2, 0.0, 1.0, 0.0}, PhCase{4, 9.25, 1.0, 10.10},
                                           PhCase{7, 0, 1.0, 0.0}));

TEST(Compound, KindTexts)
{
    Compound c = MakeCompound("x", "H2O");
    c.SetConjugate(3);
    EXPECT_EQ(c.GetConjugateAsString(), "Strong base");
    // Writes the field directly, past SetConjugate, to reach the text for a value outside the
    // known kinds.
    c.conjugate = 9;
    EXPECT_EQ(c.GetConjugateAsString(), "UNKNOWN");
    c.ionicCharge = 2;
    EXPECT_EQ(c.GetIonicChargeAsString(), "Cation");
    c.ionicCharge = 5;
    EXPECT_EQ(c.GetIonicChargeAsString(), "UNKNOWN");
}

} // namespace
