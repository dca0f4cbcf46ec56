/*
 * Checks which module types AvailableModuleFinder lets follow or precede another, with separate
 * successor lists for product water and waste water. Types go in as codes and come back as lists
 * whose order is compared too; the finder is used without any set-up.
 */
#include <vnproject/AvailableModuleFinder.h>

#include <gtest/gtest.h>

using Types = std::vector<std::string>;

TEST(ModuleChaining, SuccessorsAndPredecessors)
{
    const AvailableModuleFinder finder;
    const Types eight{"CP", "MB", "RO", "SD", "UF", "VE", "VEC", "BD"};
    EXPECT_EQ(finder.GetPossibleSuccessor("RO").productWater, eight);
    EXPECT_EQ(finder.GetPossibleSuccessor("RO").wasteWater, eight);
    for (const char* end : {"CP", "MB"})
    {
        EXPECT_TRUE(finder.GetPossibleSuccessor(end).productWater.empty());
        EXPECT_TRUE(finder.GetPossibleSuccessor(end).wasteWater.empty());
    }
    EXPECT_TRUE(finder.GetPossibleSuccessor("VE").wasteWater.empty());
    // CA is absent from the eight types that follow RO and stands last in the list for BD.
    EXPECT_EQ(finder.GetPossibleSuccessor("BD").productWater.back(), "CA");
    EXPECT_EQ(finder.GetPossiblePredecessor("CA"), (Types{"CA", "BD"}));
    EXPECT_EQ(finder.GetPossibleSuccessor("CA").productWater, (Types{"CA", "BD"}));
    EXPECT_EQ(finder.GetPossiblePredecessor("MB"), (Types{"RO", "SD", "UF", "VE", "VEC", "BD"}));
    // Codes are matched by case, and an unknown one gives an empty list instead of an error.
    EXPECT_TRUE(finder.GetPossiblePredecessor("ro").empty());
    EXPECT_TRUE(finder.GetPossibleSuccessor("XX").productWater.empty());
    EXPECT_EQ(finder.AllModules(), (Types{"CP", "FOODC", "MB", "RO", "SD", "UF", "VE", "VEC", "BD", "CA", "VOZI"}));
    EXPECT_TRUE(finder.GetPossibleSuccessor("VOZI").productWater.empty());
    // Only chlor-alkali and basic design may precede chlor-alkali.
    for (const auto& t : finder.AllModules())
    {
        const auto next = finder.GetPossibleSuccessor(t).productWater;
        const bool offersCa = std::find(next.begin(), next.end(), "CA") != next.end();
        EXPECT_EQ(offersCa, t == "CA" || t == "BD") << t;
    }
}
