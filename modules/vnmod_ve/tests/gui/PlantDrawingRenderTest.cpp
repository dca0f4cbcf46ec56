// The plant drawing of the sample line drawn as the plant overview draws it: the drawing from
// the graphics sources, its texts filled from the calculated line's details.
#include "VeTestSupport.h"

#include <vndb/MasterDatabase.h>
#include <vngui/svg/SvgParser.h>
#include <vngui/svg/SvgRenderer.h>
#include <vnproject/DetailReplaceMapping.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{

// The toolkit runs for the whole program: started before the module support's environment,
// which then keeps it instead of starting a console toolkit of its own that a later start would
// set up again over (leaving the first one's modules and handlers to nobody). It is ended at exit
// with the application's own end, so only what the system libraries keep remains.
class Toolkit : public ::testing::Environment
{
public:
    void SetUp() override
    {
        s_ok = guitest::StartToolkit("vnmod_ve_gui_tests") && wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
    }
    void TearDown() override { guitest::StopToolkit(true); }
    static bool s_ok;
};
bool Toolkit::s_ok = false;
const auto* const g_toolkit = ::testing::AddGlobalTestEnvironment(new Toolkit);

bool EnsureGui()
{
    return Toolkit::s_ok;
}

// The values of a drawing's texts, as the plant overview builds them from the catalogue rows.
std::vector<std::shared_ptr<TextReplaceMapping>> Replacements(const DBObjects::GraphicInfo& info, Project& project)
{
    std::vector<std::shared_ptr<TextReplaceMapping>> slots;
    for (const auto& m : info.mappings)
    {
        const wxString id = wxString::FromUTF8(m.textid);
        if (m.type == "T_DETAIL")
        {
            DetailData* d = project.FindDetail(wxString::FromUTF8(m.value), m.liquid, m.step, m.filter,
                                               m.compartment, m.component);
            EXPECT_NE(d, nullptr) << m.value;
            if (d)
                slots.push_back(std::make_shared<DetailReplaceMapping>(id, d, m.precision, m.displayUnit));
        }
        else if (m.type == "T_STATIC")
            slots.push_back(std::make_shared<StaticReplaceMapping>(id, wxString::FromUTF8(m.value)));
    }
    return slots;
}

TEST(VePlantDrawing, SampleLineDrawsWithItsValues)
{
    ASSERT_TRUE(EnsureGui());
    auto p = vetest::NewProject();
    vetest::SetUpSampleLine(*p);
    p->CalculateDesign();
    const auto types = p->GetGraphicConfigTypes();
    ASSERT_EQ(types.size(), 2u);
    const std::filesystem::path folder = std::filesystem::path(VN_ARTIFACT_DIR) / "vnmod_ve";
    std::filesystem::create_directories(folder);
    const std::string graphics = (std::filesystem::path(VN_SOURCE_DIR) / "data" / "graphics").string();
    int n = 0;
    for (const auto& [graphic, configurations] : types)
    {
        SCOPED_TRACE(graphic);
        const auto info = MasterDatabase::GetGraphicInfo("VE", graphic, configurations);
        SvgGraphicInfo<FileLoadPolicy> drawing(info.filename, graphics, "iso", Replacements(info, *p));
        ASSERT_TRUE(drawing.document && drawing.document->GetRoot()) << info.filename;
        std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
        SvgRenderer<FileLoadPolicy> renderer(drawing, parser);
        ASSERT_NE(renderer.GetResult(), nullptr);
        // Every text of the drawing that the line fills shows a value, none the placeholder.
        bool volumeShown = false;
        for (const auto& element : renderer.GetResult()->elements)
            if (const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(element.get()))
            {
                const wxString shown = renderer.DisplayText(*text);
                if (text->id == "T_VOL1")
                    volumeShown = shown.Contains("l") && shown != "0 l";
                EXPECT_FALSE(shown.Contains("NOT FOUND")) << text->id;
            }
        EXPECT_TRUE(volumeShown);

        wxBitmap bitmap(720, 600, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            ASSERT_TRUE(gc);
            renderer.SetSize(720, 600);
            renderer.DrawOnContext(gc.get());
        }
        const std::string file = (folder / ("sample_line_" + std::to_string(++n) + ".png")).string();
        EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG)) << file;
    }
}

} // namespace
