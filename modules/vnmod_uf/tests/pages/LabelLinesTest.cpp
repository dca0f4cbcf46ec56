// The labels of the design tabs keep to their own lines: once the page stands, the toolkit no
// longer wraps them (it would lay every text out again at each width it tries), and each label
// still stands whole, at least at the size its lines measure.
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vngui/controls/LabelLines.h>

#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace
{

class UfDesignLabels : public pagetest::PageScenario
{
protected:
    UfDesignLabels() : PageScenario("vnmod_uf") {}
};

TEST_F(UfDesignLabels, EveryLabelOfTheTabsKeepsToItsLinesAndStandsWhole)
{
    const int id = OpenSample("UF");
    ASSERT_NE(id, 0) << "the catalogue has no ultrafiltration sample";
    ASSERT_NE(Open(id), nullptr);
    pagetest::Idle();
    // The page is made anew in each language: the tree names it in that language, last.
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(PageNames().front()), nullptr);
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage(PageNames().back()));
        ASSERT_NE(design, nullptr);
        ASSERT_NE(design->GetNotebook(), nullptr);
        int seen = 0;
        for (std::size_t tab = 0; tab < design->GetNotebook()->GetPageCount(); ++tab)
        {
            design->GetNotebook()->SetSelection(tab);
            pagetest::Idle();
            for (wxStaticText* label : pagetest::FindAll<wxStaticText>(design->GetNotebook()->GetPage(tab)))
            {
                ++seen;
                const std::string text = label->GetLabel().utf8_string();
                EXPECT_FALSE(field_text::ToolkitWraps(*label)) << tab << ": \"" << text << "\"";
                if (!label->IsShown())
                    continue;
                const wxSize laidOut = label->GetSize();
                label->InvalidateBestSize();
                const wxSize lines = label->GetBestSize();
                EXPECT_GE(laidOut.x, lines.x) << tab << ": \"" << text << "\"";
                EXPECT_GE(laidOut.y, lines.y) << tab << ": \"" << text << "\"";
            }
        }
        EXPECT_GT(seen, 40);
        design->GetNotebook()->SetSelection(0);
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
