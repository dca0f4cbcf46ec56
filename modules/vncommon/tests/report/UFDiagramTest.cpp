/*
 * Checks the report's diagram pictures at three levels: graphs drawn straight onto a graphics
 * context, diagram objects built from an XML node, and the factory that picks a diagram by its
 * type. Node turns parameter elements into the tree a diagram reads; the tests then compare the
 * strings of GetTexts and sample pixels of GetImage through At. The sampled coordinates belong to
 * a canvas of 640 by 360, so a change of layout or canvas size means new coordinates here.
 */
#include <gtest/gtest.h>

#include <vncommon/report/UFGraphs.h>
#include <vncommon/report/UFReportDiagrams.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Puts the given elements under one root, as an XML document needs. DetachRoot passes ownership to
// the caller, so the tree outlives the local document. Malformed input gives null, which the
// callers do not check, so the parameters must be well-formed and already escaped.
std::unique_ptr<wxXmlNode> Node(const std::string& parameters)
{
    wxStringInputStream stream(wxString::FromUTF8("<diagram>" + parameters + "</diagram>"));
    wxXmlDocument document;
    if (!document.Load(stream))
        return nullptr;
    return std::unique_ptr<wxXmlNode>(document.DetachRoot());
}

struct Rgb
{
    // The channels are widened from unsigned char to int so that they print as numbers, not as
    // characters.
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// wxImage stores three bytes per pixel without padding between rows, so one flat scan covers the
// picture: 640 * 360 * 3 = 691200 bytes. An alpha channel is stored apart and is not looked at. An
// image without pixels would count as white, so the size has to be checked separately.
bool AllWhite(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 0; i < n; ++i)
        if (data[i] != 255)
            return false;
    return true;
}

// Has to stand in the namespace of Rgb: the test library finds it by argument-dependent lookup and
// then prints a failed comparison as (0,0,255) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
} // namespace

// SetSize treats the requested size as a frame to fit into: the picture keeps its ratio of 640 to
// 360 and the tighter side decides the scale. The image behind the context is only 64 by 36, which
// shows that the graph's size does not come from its canvas.
TEST(UFGraphTest, SizeOperations)
{
    wxImage image(64, 36);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    uf::DesignGraph graph(gc.get(), 640, 360, "x");
    EXPECT_EQ(graph.GetSize(), wxSize(640, 360));
    graph.SetSize(1280, 360); // the height limits
    EXPECT_EQ(graph.GetSize(), wxSize(640, 360));
    // Here the width is the tighter side: 320 / 640 = 0.5, so the height becomes 360 * 0.5 = 180
    // although 360 was offered.
    graph.SetSize(320, 360);
    EXPECT_EQ(graph.GetWidth(), 320);
    EXPECT_EQ(graph.GetHeight(), 180);
    graph.SetSize(wxSize(1278, 719)); // scale 719/360: 359.5 * 2 rounds up
    EXPECT_EQ(graph.GetHeight(), 719);
    // The width decides again, and a fraction below one half is dropped from the height.
    graph.SetSize(639, 1000); // 639 / 640 * 360 = 359.4375
    EXPECT_EQ(graph.GetHeight(), 359);
    EXPECT_EQ(graph.GetWidth(), 639);
}

// A report without data for a diagram still gets a picture of the full size, only blank, so the
// layout around it does not have to treat the case specially.
TEST(UFReportDiagramTest, NullNodeGivesWhiteImage)
{
    ZuvuvuzReportDiagramFactory factory;
    // Types 0 to 3 must be creatable here, while UnknownTypeThrows expects 4 and -1 to be refused.
    // A further diagram type therefore means changing both tests.
    for (int type = 0; type < 4; ++type)
    {
        auto diagram = factory.Create({nullptr, static_cast<ZuvuvuzReportDiagramFactory::DiagramType>(type), 120.0});
        ASSERT_TRUE(diagram);
        const wxImage image = diagram->GetImage();
        EXPECT_EQ(image.GetWidth(), 640);
        EXPECT_EQ(image.GetHeight(), 360);
        EXPECT_TRUE(AllWhite(image));
    }
    // The names do not depend on the node either. The two overview variants must keep different
    // names, or they could not be told apart by name.
    EXPECT_EQ(factory.Create({nullptr, ZuvuvuzReportDiagramFactory::UFDesign, 1})->GetName(), "uf_design_diagram");
    EXPECT_EQ(factory.Create({nullptr, ZuvuvuzReportDiagramFactory::UFBackwash, 1})->GetName(), "uf_backwash_diagram");
    EXPECT_EQ(factory.Create({nullptr, ZuvuvuzReportDiagramFactory::UFOverview, 1})->GetName(), "uf_overview_diagram");
    EXPECT_EQ(factory.Create({nullptr, ZuvuvuzReportDiagramFactory::UFOverviewSeawater, 1})->GetName(), "uf_overview_diagram_seawater");
}

TEST(UFReportDiagramTest, UnknownTypeThrows)
{
    ZuvuvuzReportDiagramFactory factory;
    // The values just above and just below the accepted range; the cast is needed because no
    // enumerator has them.
    for (int type : {4, -1})
    {
        try
        {
            factory.Create({nullptr, static_cast<ZuvuvuzReportDiagramFactory::DiagramType>(type), 1});
            // Reached only if Create returns. An exception of another type is not caught below and
            // fails the test as well.
            ADD_FAILURE() << "no exception for type " << type;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Unknown PDF Report diagram");
        }
    }
}

TEST(UFReportDiagramTest, DesignPictureLandsOnTheCanvas)
{
    // The unit passes through two steps: the XML parser turns the entities into m<sup>3</sup>/h,
    // then the diagram drops the tags, which leaves m3/h in the text.
    auto node = Node("<parameter name=\"feed\" value=\"12.5\" unit=\"m&lt;sup&gt;3&lt;/sup&gt;/h\"/>");
    UFDesignDiagram diagram(node.get(), 100);
    EXPECT_EQ(diagram.GetTexts(), std::vector<wxString>{"Feed: 12.5 m3/h"});
    const wxImage image = diagram.GetImage();
    // The module spans (290, 90) to (350, 270): cyan upper-left, blue lower-right half.
    EXPECT_EQ(At(image, 300, 110), (Rgb{0, 255, 255}));
    EXPECT_EQ(At(image, 340, 250), (Rgb{0, 0, 255}));
    // The feed line runs at y 315 in blue; the permeate line at y 60 in cyan.
    EXPECT_EQ(At(image, 100, 315), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(image, 420, 60), (Rgb{0, 255, 255}));
    // A point away from the drawing keeps the white background, so the canvas is not simply
    // flooded with colour.
    EXPECT_EQ(At(image, 600, 200), (Rgb{255, 255, 255}));

    // A missing feed parameter leaves an empty text; the picture is still drawn.
    auto empty = Node("");
    UFDesignDiagram bare(empty.get(), 100);
    // The list still has one entry, an empty one; it does not become an empty list.
    EXPECT_EQ(bare.GetTexts(), std::vector<wxString>{""});
    EXPECT_EQ(At(bare.GetImage(), 300, 110), (Rgb{0, 255, 255}));

    // Copies share the image.
    UFDesignDiagram copy = diagram;
    EXPECT_EQ(At(copy.GetImage(), 100, 315), (Rgb{0, 0, 255}));
}

TEST(UFReportDiagramTest, OverviewTexts)
{
    // The node is uneven on purpose: feed appears twice, treated has no unit, acidtank comes
    // without an acid name, there is no flow for the base, and chlorite has no tank.
    auto node = Node("<parameter name=\"feed\" value=\"10\" unit=\"m3/h\"/>"
                     "<parameter name=\"treated\" value=\"9\"/>"
                     "<parameter name=\"airscour\" value=\"5\" unit=\"Nm3/h\"/>"
                     "<parameter name=\"acidtank\" value=\"1\" unit=\"m3\"/>"
                     "<parameter name=\"acidflow\" value=\"2\" unit=\"l/h\"/>"
                     "<parameter name=\"base\" value=\"NaOH\"/>"
                     "<parameter name=\"basetank\" value=\"3\" unit=\"m3\"/>"
                     "<parameter name=\"chlorite\" value=\"NaOCl\"/>"
                     "<parameter name=\"chloriteflow\" value=\"4\" unit=\"l/h\"/>"
                     "<parameter name=\"feed\" value=\"11\" unit=\"m3/h\"/>");
    UFOverviewDiagram overview(node.get(), 100);
    // Each text has a fixed place, so missing data leaves an empty or partial string and the later
    // entries do not move. The second feed wins (11, not 10), and a missing unit reads as 1,
    // giving "9 1". A tank volume is set after a colon and a line break, even when the name before
    // it is empty; without a volume the name stands alone, as NaOCl does.
    const std::vector<wxString> expected = {"Feed: 11 m3/h", "BW",          "Permeate: 9 1", "Air scour:\n5 Nm3/h",
                                            ":\n1 m3",       "2 l/h",       "NaOH:\n3 m3",   "",
                                            "NaOCl",         "4 l/h"};
    EXPECT_EQ(overview.GetTexts(), expected);
    const wxImage image = overview.GetImage();
    EXPECT_EQ(At(image, 500, 315), (Rgb{165, 42, 42})); // brown reject line
    EXPECT_EQ(At(image, 520, 80), (Rgb{0, 255, 255}));  // backwash tank box

    // The same node gives six texts instead of ten: the two entries each for acid and base are
    // left out, while those for chlorite stay.
    UFOverviewSeawaterDiagram seawater(node.get(), 100);
    EXPECT_EQ(seawater.GetTexts(),
              (std::vector<wxString>{"Feed: 11 m3/h", "BW", "Permeate: 9 1", "Air scour:\n5 Nm3/h", "NaOCl", "4 l/h"}));
    // Only box D of the chemicals: box B's place stays white.
    EXPECT_EQ(At(seawater.GetImage(), 380, 230), (Rgb{255, 255, 255}));
    // The counterpart to the white pixel above: the full overview does draw at this point, so the
    // sample really lies inside box B.
    EXPECT_NE(At(overview.GetImage(), 380, 230), (Rgb{255, 255, 255}));

    // The node is a temporary that is destroyed at the end of this statement, so the diagram must
    // have read all it needs by then; GetTexts is called afterwards.
    UFBackwashDiagram backwash(Node("<parameter name=\"bw\" value=\"30\" unit=\"m3/h\"/>").get(), 100);
    EXPECT_EQ(backwash.GetTexts(), std::vector<wxString>{"BW: 30 m3/h"});
}

// The report hands each picture the translation of its printout's language: the fixed words and
// the chemical names read through it, whatever language the program itself runs in; figures and
// units are not translated.
TEST(UFReportDiagramTest, WordsAndChemicalNamesReadInTheTranslationGiven)
{
    auto node = Node("<parameter name=\"feed\" value=\"10\" unit=\"m3/h\"/>"
                     "<parameter name=\"bw\" value=\"30\" unit=\"m3/h\"/>"
                     "<parameter name=\"treated\" value=\"9\" unit=\"m3/h\"/>"
                     "<parameter name=\"airscour\" value=\"5\" unit=\"Nm3/h\"/>"
                     "<parameter name=\"acid\" value=\"HCl\"/>"
                     "<parameter name=\"acidtank\" value=\"1\" unit=\"m3\"/>"
                     "<parameter name=\"base\" value=\"NaOH\"/>"
                     "<parameter name=\"chlorite\" value=\"NaOCl\"/>"
                     "<parameter name=\"chloriteflow\" value=\"4\" unit=\"l/h\"/>");
    // The entry for m3/h is a trap: if a unit were sent through the translation, "never" would
    // show up in the texts.
    const std::map<wxString, wxString> german = {{"Feed", "Zulauf"},     {"BW", "RS"},
                                                 {"Permeate", "Permeat"}, {"Air scour", "Luft"},
                                                 {"HCl", "Salzsaeure"},   {"NaOH", "Natronlauge"},
                                                 {"NaOCl", "Hypochlorit"}, {"m3/h", "never"}};
    std::vector<wxString> asked;
    // Records each request and returns unknown texts unchanged. It refers to german and asked,
    // which therefore have to outlive the diagrams holding it.
    const UFReportDiagramBase::Translator translate = [&](const wxString& text) {
        asked.push_back(text);
        const auto it = german.find(text);
        return it == german.end() ? text : it->second;
    };
    struct Case
    {
        // Construction is deferred so that the record of requests can be cleared first; whatever a
        // diagram asks for, while being built or in GetTexts, is then counted for that diagram
        // alone.
        std::function<std::unique_ptr<UFReportDiagramBase>()> make;
        std::vector<wxString> texts;
    };
    const Case cases[] = {
        {[&] { return std::make_unique<UFDesignDiagram>(node.get(), 100, translate); }, {"Zulauf: 10 m3/h"}},
        {[&] { return std::make_unique<UFBackwashDiagram>(node.get(), 100, translate); }, {"RS: 30 m3/h"}},
        {[&] { return std::make_unique<UFOverviewDiagram>(node.get(), 100, translate); },
         {"Zulauf: 10 m3/h", "RS", "Permeat: 9 m3/h", "Luft:\n5 Nm3/h", "Salzsaeure:\n1 m3", "", "Natronlauge", "",
          "Hypochlorit", "4 l/h"}},
        {[&] { return std::make_unique<UFOverviewSeawaterDiagram>(node.get(), 100, translate); },
         {"Zulauf: 10 m3/h", "RS", "Permeat: 9 m3/h", "Luft:\n5 Nm3/h", "Hypochlorit", "4 l/h"}},
    };
    for (const Case& c : cases)
    {
        asked.clear();
        const auto diagram = c.make();
        EXPECT_EQ(diagram->GetTexts(), c.texts) << c.texts.front();
        // Catches a unit that was looked up even if the answer was not used in the text.
        EXPECT_EQ(std::count(asked.begin(), asked.end(), wxString("m3/h")), 0) << c.texts.front();
    }

    // A copy keeps the translation it was made with.
    UFOverviewDiagram original(node.get(), 100, translate);
    UFOverviewDiagram copy(original);
    // Entry 1 is the fixed word BW, which does not come from the node, so it shows that the copy
    // still has the translation.
    EXPECT_EQ(copy.GetTexts()[1], "RS");

    // The factory passes the translation of its record on.
    ZuvuvuzReportDiagramFactory::Config config;
    config.node = node.get();
    config.type = ZuvuvuzReportDiagramFactory::UFOverviewSeawater;
    config.translate = translate;
    const auto made = ZuvuvuzReportDiagramFactory().Create(config);
    // The cast is made on a reference: a diagram of another class would throw std::bad_cast and
    // fail the test rather than give a null pointer.
    EXPECT_EQ(dynamic_cast<const UFReportDiagramBase&>(*made).GetTexts().front(), "Zulauf: 10 m3/h");
}

// A box's text wider than the box (a long German caption, a flow in many digits) is set smaller
// and stands within the box: nothing of it lands beside the air-scour box (x 170 to 230); a short
// text stands there as well.
TEST(UFReportDiagramTest, ABoxTextWiderThanItsBoxStaysWithinIt)
{
    // From a text that fits to ever longer ones, so both the normal size and the reduced size are
    // drawn.
    const char* const values[] = {"5", "234.123456", "234123.456789"};
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        auto node = Node(std::string("<parameter name=\"airscour\" value=\"") + value + "\" unit=\"Nm3/h\"/>");
        UFOverviewDiagram overview(node.get(), 100);
        const wxImage image = overview.GetImage();
        int inside = 0, beside = 0;
        // The scanned columns stop short of the box edges at 170 and 230: 140 to 167 on the left,
        // 233 to 259 on the right, 172 to 227 inside. The outline and its smoothing thus count
        // neither as stray text nor as text in the box.
        for (int y = 182; y < 238; ++y)
        {
            for (int x = 140; x < 168; ++x)
                beside += At(image, x, y) == Rgb{255, 255, 255} ? 0 : 1;
            for (int x = 233; x < 260; ++x)
                beside += At(image, x, y) == Rgb{255, 255, 255} ? 0 : 1;
            // The text is black on the grey box, its edges smoothed into the grey.
            for (int x = 172; x < 228; ++x)
                inside += image.GetRed(x, y) < 90 ? 1 : 0;
        }
        EXPECT_EQ(beside, 0) << "pixels of the text beside the box";
        // Without this check a box with no text at all would pass, since nothing would lie beside
        // it either.
        EXPECT_GT(inside, 10) << "the text is drawn in the box";
    }
}

// The backwash picture takes a feed text and draws the feed line without it: the same picture
// with and without the text, where the design picture shows the same text at the feed line.
TEST(UFGraphTest, BackwashPictureDrawsNoFeedText)
{
    // Draws on a white canvas and returns it. No separate draw call is made: creating the graph,
    // even as a temporary, is enough to put the picture on the context.
    const auto draw = [](auto&& makeGraph) {
        wxImage image(640, 360);
        image.SetRGB(wxRect(0, 0, 640, 360), 255, 255, 255);
        {
            // The context draws on its own surface and writes the pixels back to the image when it
            // is destroyed, so it has to go out of scope before the image is returned.
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
            makeGraph(gc.get());
        }
        return image;
    };
    // Compares all bytes exactly. The length is fixed, so both images must be 640 by 360, as draw
    // makes them.
    const auto same = [](const wxImage& a, const wxImage& b) {
        return std::equal(a.GetData(), a.GetData() + 640 * 360 * 3, b.GetData());
    };
    const wxString feed = "Feed: 99 m3/h";

    const wxImage withText =
        draw([&](wxGraphicsContext* gc) { uf::BackwashGraph(gc, 640, 360, feed, "BW: 30 m3/h"); });
    const wxImage withoutText =
        draw([&](wxGraphicsContext* gc) { uf::BackwashGraph(gc, 640, 360, wxString(), "BW: 30 m3/h"); });
    EXPECT_TRUE(same(withText, withoutText));
    // The tank the backwash water comes from is drawn, with no text in it.
    EXPECT_EQ(At(withText, 545, 45), (Rgb{0, 255, 255}));
    EXPECT_EQ(At(withText, 100, 315), (Rgb{0, 0, 255}));

    const wxImage designWithText = draw([&](wxGraphicsContext* gc) { uf::DesignGraph(gc, 640, 360, feed); });
    const wxImage designWithoutText = draw([&](wxGraphicsContext* gc) { uf::DesignGraph(gc, 640, 360, wxString()); });
    // The control for the comparison above: the same text does change the design picture, so the
    // equality of the backwash pictures is not due to a text that never shows.
    EXPECT_FALSE(same(designWithText, designWithoutText));
}
