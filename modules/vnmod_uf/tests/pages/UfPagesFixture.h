/*
 * Enters a plant's feed as a user would and reads back what the pages and prints show. UfPages is
 * parameterized with a Plant; its EnterFeed opens the water analysis page, fills in feed 1 and
 * checks that the project took the values over. A scenario can then visit other pages and read
 * them with Shown, ShowsLabel or PdfText. EnterFeed depends on GetParam, so it works in
 * parameterized tests only.
 */
#pragma once
// What the ultrafiltration page scenarios share: the plants they design, a project window with
// the feed entered on its water analysis page, and the readers of its fields, labels and prints.
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vngui/app/Events.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/panels/PageSelectionDialog.h>
#include <vndb/MasterDatabase.h>

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace uf_pages
{

// Whether a control under root shows a label beginning with text (labels may carry a colon).
inline bool ShowsLabel(wxWindow* root, const wxString& text)
{
    // The comparison is case-sensitive and matches beginnings: "TSS" finds "TSS:" but also a
    // longer label such as "TSS removal". Whether the control is visible is not checked.
    for (wxWindow* window : pagetest::FindAll<wxWindow>(root))
        if (window->GetLabel().StartsWith(text))
            return true;
    return false;
}

using pagetest::FindById;

// Has the pdftotext tool write to its standard output, keeping the page's column layout, and
// collects that through a pipe. The exit status is not looked at: when the tool is not installed,
// the text is simply empty.
inline std::string PdfText(const std::filesystem::path& file)
{
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + file.string() + "' -").c_str(), "r"))
    {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}
using pagetest::TypeAndEnter;

// The feed values a scenario types in. The type description must be an entry of the page's water
// type choice.
struct Water
{
    const char* typeDescription;
    double flow;
    double temperature;
    double turbidity;
    double tss;
    double toc;
};

// The test parameter. It holds plain pointers to its texts, so they must outlive the tests, as
// string literals do. In this fixture the seawater flag only selects the screenshot's name.
struct Plant
{
    const char* name;
    Water water;
    bool seawater;
};

class UfPages : public pagetest::PageScenario, public ::testing::WithParamInterface<Plant>
{
protected:
    UfPages() : PageScenario("vnmod_uf") {}

    // Null when the open project is not an ultrafiltration project.
    UFProject* Uf() const { return dynamic_cast<UFProject*>(ModuleProject()); }

    // The page's own window with that id (the project window's controls use the same numbers).
    static wxTextCtrl* Field(wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(FindById(page, id)); }

    // Reads the number with a decimal point whatever the locale. The checks are non-fatal because
    // fatal ones cannot be used in a function that returns a value. A missing field gives NaN,
    // which compares equal to nothing, so a later comparison fails as well.
    static double Shown(wxWindow* page, int id)
    {
        wxTextCtrl* field = Field(page, id);
        double value = NAN;
        EXPECT_NE(field, nullptr) << id;
        if (field)
        {
            EXPECT_TRUE(field->GetValue().ToCDouble(&value)) << id << " shows \"" << field->GetValue() << "\"";
        }
        return value;
    }

    // Draws a graph panel into a 640 x 360 picture beside the screenshots.
    void GraphImage(uf::GraphPanelBase* graph, const std::string& name)
    {
        ASSERT_NE(graph, nullptr);
        wxBitmap bitmap(640, 360);
        {
            // The device context must let go of the bitmap before it is saved, hence the inner
            // block. The panel is drawn without being resized first.
            wxMemoryDC memory(bitmap);
            graph->Draw(memory);
        }
        const auto file = pagetest::ArtifactFolder(Module()) / (name + ".png");
        EXPECT_TRUE(bitmap.SaveFile(wxString(file.string()), wxBITMAP_TYPE_PNG)) << file;
    }

    // Feed 1 of the water analysis page, entered through its fields.
    void EnterFeed(const Water& water)
    {
        // A fatal check here leaves EnterFeed but not the test that called it.
        auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetNotebook()->GetPageCount(), 1u);
        EXPECT_EQ(page->GetNotebook()->GetPageText(0), "Feed 1");
        uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
        EXPECT_TRUE(feed->GetFlowRateField()->IsEnabled());
        ASSERT_TRUE(pagetest::Choose(feed->GetWaterTypeChoice(), water.typeDescription));
        // FromCDouble writes a decimal point in any locale, for example 12.5 as "12.5". The checks
        // below compare with the original number, so the plant's values must survive this
        // conversion to text unchanged.
        TypeAndEnter(feed->GetFlowRateField(), wxString::FromCDouble(water.flow));
        WaterAnalysisPanel* analysis = feed->GetAnalysisPanel();
        // Temperature is found by its id, the three values after it by the label in front of their
        // field.
        TypeAndEnter(FindById(analysis, 11219), wxString::FromCDouble(water.temperature));
        TypeAndEnter(pagetest::FieldAfterLabel(analysis, "Turbidity:"), wxString::FromCDouble(water.turbidity));
        TypeAndEnter(pagetest::FieldAfterLabel(analysis, "TSS:"), wxString::FromCDouble(water.tss));
        TypeAndEnter(pagetest::FieldAfterLabel(analysis, "TOC:"), wxString::FromCDouble(water.toc));
        UFProject& project = *Uf();
        // Reads stream 1 back from the project, which shows that the Enter events reached it and
        // not just the fields. Temperature and TOC are entered but not compared here.
        EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/flow.rate", 1), water.flow);
        EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/turbidity", 1), water.turbidity);
        EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/tss", 1), water.tss);
        EXPECT_LT(project.GetStatus(), 2);
        EXPECT_TRUE(Screenshot(GetParam().seawater ? "water-analysis-seawater" : "water-analysis"));
    }
};

} // namespace uf_pages
