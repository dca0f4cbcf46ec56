// Where the focus stands as chlor-alkali pages open. A test program of its own, run alone: the
// focus is the display's, and test windows opened beside it would take it.
#include "CaPageFixture.h"

namespace
{

// A suite of its own on the shared fixture.
class CaPageFocus : public CaPages
{
};

// The sequence page opens on its regeneration parameters with the focus in their first field,
// whether the focus was in a field of the page shown before or in the project's tree (where a
// click on the page's item leaves it); the conditioning parameters, once chosen, have it in
// their own first field. So with one dilution of each chemical and with two.
TEST_F(CaPageFocus, SequencePageOpensWithTheFocusInTheFirstFieldOfItsTab)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Sequence focus"));
    const auto focused = [] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus ? focus->GetName() : wxString("(nothing)");
    };
    for (const bool twoDilutions : {false, true})
    {
        // As a stored project holds it: no chlor-alkali page switches the conditioning's.
        Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(twoDilutions);
        Ca()->FindDetail("stepcomp/cond.progressive", 1, -1, -1, 1)->SetValue(twoDilutions);
        for (const bool fromTree : {false, true})
        {
            SCOPED_TRACE(std::string(twoDilutions ? "two dilutions, " : "one dilution, ") +
                         (fromTree ? "from the tree" : "from a field"));
            ASSERT_NE(ChoosePage("Plant design"), nullptr);
            if (fromTree)
            {
                Panel()->GetTree()->SetFocus();
                pagetest::Idle();
            }
            ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
            auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
            ASSERT_NE(notebook, nullptr);
            EXPECT_EQ(notebook->GetSelection(), 0);
            EXPECT_EQ(focused(), "stepcomp/rm");
            notebook->SetSelection(1);
            pagetest::Idle();
            EXPECT_EQ(focused(), "stepcomp/cond.chemical");
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
