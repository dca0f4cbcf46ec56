// The closed-circuit "Design" page driven through its controls: the notebook of pass page,
// overview and run comparison; the pass parameters, the array table and its commands; the undo
// history with its dialog; the design data export.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/VtPanel.h>

#include <wx/notebook.h>

#include <gtest/gtest.h>

namespace {

using pagetest::TypeAndEnter;

class VoziDesignPage : public pagetest::PageScenario
{
protected:
    VoziDesignPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The sample's closed-circuit project, its design page shown.
    VtPanel* OpenSampleDesign()
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        VtPanel* design = ChoosePage("Design");
        for (const wxString& m : pagetest::Record().messages)
            ADD_FAILURE() << m;
        for (const wxString& m : pagetest::Record().handlerErrors)
            ADD_FAILURE() << m;
        return design;
    }
};

TEST_F(VoziDesignPage, NotebookHoldsPassOverviewAndComparison)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(design, 13101));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Pass 1");
    EXPECT_EQ(book->GetPageText(1), "Overview");
    Screenshot("design-pass");
}

} // namespace
