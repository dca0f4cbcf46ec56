/*
 * Checks chart building, the panels around a chart, row numbering, SVG zoom and the proxy
 * credentials dialog by driving real wxWidgets controls and reading what comes out. The chart
 * tests feed a description from Curves to a ChartBuilder, then look at the chart's objects,
 * pixels, hot spots and written files. The panel tests hang their windows on one frame per test
 * that is never shown, put text into fields and send Enter events by hand. EnsureGui has to
 * succeed in SetUp first, since wx windows and bitmaps need a running toolkit. Posted events
 * arrive only once ProcessPendingEvents runs.
 */
#include "NetTestSupport.h"

#include <vngui/charts/ChartBuilder.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/controls/VtStaticText.h>

#include <vnpdf/PdfDC.h>
#include <vnpdf/PdfDocument.h>

#include <wx/filename.h>

#include <array>
#include <cstdio>
#include <memory>

using namespace nettest;

namespace {

// Gives the command's standard output; its error output is dropped and its exit status is not
// looked at. An empty result can mean that popen failed, that the command is not installed or that
// it printed nothing, so a caller has to check the text itself.
std::string RunCommand(const std::string& command)
{
    std::string out;
    // The pipe has to be closed with pclose, not fclose, which is why the deleter is named.
    // unique_ptr does not call the deleter for a null pointer, so the early return below is fine.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buf;
    size_t n;
    // The last block is usually shorter than the buffer, so exactly n bytes are appended. fread
    // gives 0 at the end of the output and on an error, and both end the loop.
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
        out.append(buf.data(), n);
    return out;
}

// Works only for an element that holds a plain Temperature, as those from Curves do; for the
// temperature and viscosity pair std::get throws std::bad_variant_access.
double Temp(const ParameterSetElement& e)
{
    return std::get<Temperature>(e).value;
}

// Describes a chart with known values: 11 abscissa points from 0 to 50 and one temperature per
// set, 10, 15, 20, 25 and so on. The counts of sets and labels are separate so that a test can
// give fewer labels than sets.
ChartDescription Curves(int sets, int labels)
{
    ChartDescription d;
    for (int v = 0; v <= 50; v += 5)
        d.abscissaValues.push_back(v);
    for (int i = 0; i < sets; ++i)
    {
        Temperature t{};
        t.value = 10.0 + 5 * i;
        t.unit = 1;
        d.parameterSets.push_back(t);
    }
    for (int i = 0; i < labels; ++i)
        d.curveLabels.push_back("Curve " + std::to_string(i + 1));
    // Straight lines through zero whose slope grows with the temperature: at x = 50 the first set
    // (10) gives 50 * 0.02 * 10 = 10 and the fourth (25) gives 25. The lambda captures nothing, so
    // the description stays usable after this function returns.
    d.curveFunction = [](double x, const ParameterSetElement& e) { return x * 0.02 * Temp(e); };
    d.title = "Pressure drop";
    d.subtitle = "Resin X";
    d.abscissaTitle = "Linear velocity (m/h)";
    d.ordinateTitle = "Pressure drop (kPa/m)";
    d.secondaryAbscissaTitle = "Linear velocity (gpm/ft2)";
    // Ties the second abscissa to the first: 50 on the lower axis is 20.45 on the upper one. No
    // factor is set here for a second ordinate, and a test relies on that axis staying untied.
    d.secondaryAbscissaFactor = 0.409;
    return d;
}

// Gives each test its own builder with both logos set. The tests do not delete the charts that
// MakeChart returns and use them only while the builder stands.
class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test goes on without the
        // toolkit.
        ASSERT_TRUE(EnsureGui());
        // A plain blue picture without an alpha channel, at half the height the logos end up with.
        // The single colour lets a test recognise the logo by one pixel of the finished chart.
        wxImage logo(140, 35);
        logo.SetRGB(wxRect(0, 0, 140, 35), 0, 0, 255);
        ChartBuilder::SetLogo(logo, m_builder.GetLeftLogo());
        ChartBuilder::SetLogo(logo, m_builder.GetRightLogo());
    }
    // Built with the fixture, and so before SetUp runs; the logos can therefore only be set in
    // SetUp, not passed in here.
    ChartBuilder m_builder;
};

// The height of 35 is doubled to 70, and the width has to follow in proportion, from 140 to 280.
TEST_F(ChartTest, LogoIsScaledToSeventyPixelsHigh)
{
    EXPECT_EQ(m_builder.GetLeftLogo().getWidth(), 280);
    EXPECT_EQ(m_builder.GetLeftLogo().getHeight(), 70);
    EXPECT_EQ(m_builder.GetLeftLogo().GetImage().GetAlpha(10, 10), 255) << "no alpha channel: opaque";
}

TEST_F(ChartTest, BuildsCurvesLegendAxesAndTooltips)
{
    // An empty description gives no chart at all rather than an empty one, so whoever calls
    // MakeChart must be ready for null.
    EXPECT_EQ(m_builder.MakeChart(ChartDescription{}), nullptr);
    vnchart::XYChart* chart = m_builder.MakeChart(Curves(4, 4));
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->GetLayers().size(), 1u);
    const auto& sets = chart->GetLayers()[0]->GetDataSets();
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[3].colour, 0xCCCCCC) << "fourth curve grey again";
    // This is red 241, green 26, blue 41, which lies within the limits of the pixel count further
    // down (red over 200, green and blue under 80). Another colour for the second curve would need
    // other limits there.
    EXPECT_EQ(sets[1].colour, 0xF11A29);
    EXPECT_TRUE(chart->GetLegend());
    EXPECT_TRUE(chart->xAxis2()->IsSynced());
    EXPECT_DOUBLE_EQ(chart->xAxis2()->GetSlope(), 0.409);
    EXPECT_FALSE(chart->yAxis2()->IsSynced()) << "factor 0 leaves the right axis untied";
    EXPECT_EQ(chart->yAxis()->GetTitle(), "Pressure drop (kPa/m)");

    const wxImage img = chart->MakeBitmap().ConvertToImage();
    EXPECT_EQ(img.GetWidth(), 750);
    EXPECT_EQ(img.GetHeight(), 590);
    // The left logo is blue at the top left.
    EXPECT_EQ(img.GetBlue(40, 40), 255);
    // The low red value is what tells the logo from a white background, where blue would be 255 as
    // well.
    EXPECT_LT(img.GetRed(40, 40), 30);
    // The red curve (second set) is drawn inside the plot area.
    int red = 0;
    // Looks at 360 rows of 475 pixels inside the plot area, so that red drawn elsewhere, such as
    // in the legend, does not count if it lies outside this rectangle.
    for (int y = 180; y < 540; ++y)
        for (int x = 200; x < 675; ++x)
            if (img.GetRed(x, y) > 200 && img.GetGreen(x, y) < 80 && img.GetBlue(x, y) < 80)
                ++red;
    // A loose lower bound: it shows that a line was drawn without fixing its exact pixels, which
    // depend on line width and smoothing.
    EXPECT_GT(red, 50);
    // A tooltip sits on every point and names the curve and the values.
    EXPECT_EQ(chart->GetHotSpots().size(), 4u * 11u);
    // The last spot belongs to the last point of the last curve, so the spots have to be stored
    // curve by curve and in abscissa order. Its ordinate is 50 * 0.02 * 25 = 25.
    const vnchart::HotSpot& last = chart->GetHotSpots().back();
    EXPECT_EQ(last.title, "[Curve 4] X = 50, Y = 25");
    // One pixel beside the stored position still has to hit, so a spot covers an area and not a
    // single pixel.
    EXPECT_EQ(chart->HitTest(last.x + 1, last.y), "[Curve 4] X = 50, Y = 25");
    EXPECT_NE(chart->GetHTMLImageMap("map").find("title='[Curve 1] X = 0, Y = 0'"), wxString::npos);

    ScratchDatabases scratch;
    const std::string png = (scratch.Folder() / "chart.png").string();
    // The picture format follows the file name's extension: the PNG is written and read back at
    // the chart's full size, while the unknown extension further down makes the call return false.
    EXPECT_TRUE(chart->makeChart(png));
    wxImage back;
    ASSERT_TRUE(back.LoadFile(png));
    EXPECT_EQ(back.GetSize(), wxSize(750, 590));
    EXPECT_FALSE(chart->makeChart((scratch.Folder() / "chart.xyz").string()));
}

// Curves are drawn only when a value lies above 3. At 0 and at exactly 3 the chart is still made,
// but with no layer and no legend and with a notice in their place; 3.0001 is enough to bring the
// curves back.
TEST_F(ChartTest, TrivialValuesGiveTheNotice)
{
    struct Case
    {
        double value;
        bool curves;
    };
    for (const Case c : {Case{0.0, false}, Case{3.0, false}, Case{3.0001, true}})
    {
        ChartDescription d = Curves(2, 2);
        // In the case with curves each point is 3 except the one at x = 50, so a single value
        // above the limit must be enough. In the other cases all points have the case's value. The
        // lambda refers to c, so the description must not be used after this pass of the loop.
        d.curveFunction = [&](double x, const ParameterSetElement&) { return x == 50 ? c.value : (c.curves ? 3 : c.value); };
        vnchart::XYChart* chart = m_builder.MakeChart(d);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->GetLayers().empty(), !c.curves) << c.value;
        EXPECT_EQ(chart->GetLegend() == nullptr, !c.curves) << c.value;
        bool notice = false;
        // The notice is compared as a whole, its leading space included, so a change of that text
        // has to be made here too.
        for (const auto& t : chart->GetTexts())
            notice = notice || t->GetPlainText() == " No data available";
        EXPECT_EQ(notice, !c.curves) << c.value;
    }
    ChartDescription d = Curves(3, 2);
    // Of the three sets (10, 15 and 20) the third has no label and gets no curve.
    EXPECT_EQ(m_builder.MakeChart(d)->GetLayers()[0]->GetDataSets().size(), 2u) << "two labels, two curves";
    d.curveFunction = nullptr;
    // Calling an empty std::function throws, and the builder lets the exception through instead of
    // returning null as it does for an empty description.
    EXPECT_THROW(m_builder.MakeChart(d), std::bad_function_call);
}

// pdftotext finds only real text in a page, so these checks fail if the legend or titles are drawn
// as pictures or outlines. They need the pdftotext program on the search path; without it the text
// is empty.
TEST_F(ChartTest, DrawsIntoAPdfPageWithSearchableLegend)
{
    vnchart::XYChart* chart = m_builder.MakeChart(Curves(2, 2));
    ASSERT_TRUE(chart);
    ScratchDatabases scratch;
    const std::string pdf = (scratch.Folder() / "chart.pdf").string();
    {
        vnpdf::PdfDocument doc(wxPORTRAIT, "pt");
        doc.AddPage();
        {
            // The drawing context has a block of its own so that it is finished before the
            // document is saved, and the document in turn ends before the file is read.
            vnpdf::PdfDC dc(doc, doc.GetPageWidth(), doc.GetPageHeight());
            chart->DrawOnDC(dc);
        }
        doc.SaveAsFile(pdf);
    }
    // The quotes keep a folder name with spaces in one argument, and the final dash sends the text
    // to standard output, where RunCommand picks it up.
    const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Curve 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Curve 2"), std::string::npos);
    EXPECT_NE(text.find("Pressure drop"), std::string::npos);
    EXPECT_NE(text.find("Resin X"), std::string::npos);
}

} // namespace

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/net/AuthenticationEntryDialog.h>
#include <vngui/svg/SvgPanel.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Gives each test a new frame as the parent of its windows. The tests make panels with new and
// never delete them, because a wx parent deletes its children.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGui());
        m_frame = new wxFrame(nullptr, wxID_ANY, "panels");
    }
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp stopped early, and then the frame is still null. A
        // frame must go through Destroy, not delete, as wx may still hold events for it.
        if (m_frame)
            m_frame->Destroy();
    }
    wxFrame* m_frame = nullptr;
};

TEST_F(PanelTest, ChartViewerPanelGivesParameterSetsAndPostsEvents)
{
    auto* panel = new ChartViewerPanel({{0, "Pressure drop"}, {1, "Bed expansion"}}, {{0, "R1"}, {1, "R2"}},
                                       {{0, "Water"}, {1, "Non water"}}, m_frame);
    // The first entry of each list is the chosen one at the start, and the range ends at 100.
    EXPECT_EQ(panel->DoGetDiagramTypeSelection(), PRESSURE_DROP);
    EXPECT_EQ(panel->DoGetResinSelection(), "R1");
    EXPECT_DOUBLE_EQ(panel->DoGetEndValue(), 100.0);
    // A controller may hold the panel by its static interface.
    ChartViewerPanelI<ChartViewerPanel>& view = *panel;
    EXPECT_EQ(view.GetResinSelection(), "R1");
    // Written and read through the base class, then put back to 100 so that the later steps start
    // from the panel's first state.
    view.SetEndValue(80.0);
    EXPECT_DOUBLE_EQ(view.GetEndValue(), 80.0);
    view.SetEndValue(100.0);
    ParameterSet sets = panel->DoGetSetParameter();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_DOUBLE_EQ(std::get<Temperature>(sets[0]).value, 10.0);

    int mediumEvents = 0, setEvents = 0;
    panel->Bind(UIUpdateMedium, [&](wxCommandEvent&) { ++mediumEvents; });
    panel->Bind(UIUpdateSetParameter, [&](wxCommandEvent&) { ++setEvents; });
    panel->DoSetMediumSelection(NON_WATER);
    // Posted events wait in a queue, so without this call the count would be 0 even if an event
    // had been posted.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(mediumEvents, 0) << "setting the medium posts nothing";
    sets = panel->DoGetSetParameter();
    ASSERT_EQ(sets.size(), 3u);
    // Three starting points at 20 cP: 10, 15 and 20 degC.
    const double temperatures[] = {10.0, 15.0, 20.0};
    for (size_t i = 0; i < 3; ++i)
    {
        // For the other medium each element is a pair, temperature first and viscosity second,
        // where for water it was a bare Temperature. Code that reads a set has to ask which of the
        // two it holds.
        const auto& pair = std::get<std::pair<Temperature, double>>(sets[i]);
        EXPECT_DOUBLE_EQ(pair.first.value, temperatures[i]) << i;
        EXPECT_EQ(pair.first.unit, Temperature::Celsius) << i;
        EXPECT_DOUBLE_EQ(pair.second, 20.0) << i;
    }

    // Bed expansion always takes the water temperatures.
    for (wxWindow* w : panel->GetChildren())
        if (auto* c = dynamic_cast<vtChoice*>(w); c && c->GetCount() == 2 && c->GetString(1) == "Bed expansion")
            c->SetSelection(1);
    // The medium is still the other liquid here, so only the changed diagram type can bring the
    // plain temperatures back.
    sets = panel->DoGetSetParameter();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<Temperature>(sets[0]));

    wxCommandEvent enter(wxEVT_TEXT_ENTER);
    for (wxWindow* w : panel->GetChildren())
        if (dynamic_cast<ChartViewerWaterParameterPdPanel*>(w))
            w->GetEventHandler()->ProcessEvent(enter);
    wxTheApp->ProcessPendingEvents();
    // The counter has stood since before the medium changed, so 1 also means that none of the
    // earlier steps posted this event.
    EXPECT_EQ(setEvents, 1);

    // Export without a chart writes nothing; with one it writes the image.
    ScratchDatabases scratch;
    const wxString jpg = (scratch.Folder() / "c.jpg").string();
    EXPECT_FALSE(panel->ExportChart(jpg));
    // The returned chart is not needed here: the builder keeps the chart it made last, and
    // ExportChart writes that one.
    panel->GetChartBuilder().MakeChart(Curves(1, 1));
    EXPECT_TRUE(panel->ExportChart(jpg));
    wxImage back;
    EXPECT_TRUE(back.LoadFile(jpg, wxBITMAP_TYPE_JPEG));
}

// The chart carries the program's mark on the left and the resin maker's on the right, both from
// the graphics archive and 70 pixels high.
TEST_F(PanelTest, ChartViewerPanelShowsBothLogosOfTheGraphicsArchive)
{
    // The loader knows the data folder only while the panel is built, so the panel has to fetch
    // its logos in its constructor and keep them. Taking the folder away again keeps it from the
    // tests that follow.
    ImageLoader::Init(VN_DATA_DIR);
    auto* panel = new ChartViewerPanel({{0, "Pressure drop"}, {1, "Bed expansion"}}, {{0, "R1"}},
                                       {{0, "Water"}, {1, "Non water"}}, m_frame);
    ImageLoader::Init(wxString());
    ChartBuilder& builder = panel->GetChartBuilder();
    for (vnchart::DrawArea* logo : {&builder.GetLeftLogo(), &builder.GetRightLogo()})
    {
        EXPECT_EQ(logo->getHeight(), 70);
        EXPECT_EQ(logo->getWidth(), 210) << "a 600 x 200 mark scaled to 70 pixels high";
    }
    const wxImage left = builder.GetLeftLogo().GetImage(), right = builder.GetRightLogo().GetImage();
    ASSERT_TRUE(left.IsOk() && right.IsOk());
    bool differ = false;
    // Compares a grid of 42 by 14 points, every fifth pixel each way, and stops at the first
    // difference. Only red and blue are compared, so two marks that differ just in green would
    // pass as the same.
    for (int x = 0; x < 210 && !differ; x += 5)
        for (int y = 0; y < 70 && !differ; y += 5)
            differ = left.GetRed(x, y) != right.GetRed(x, y) || left.GetBlue(x, y) != right.GetBlue(x, y);
    EXPECT_TRUE(differ) << "two different marks";
}

// Enter in a range field takes every field of the panel: a temperature typed into a parameter
// row without its own Enter is in the set the chart is drawn with.
TEST_F(PanelTest, EnterInARangeFieldTakesTheParameterFieldsToo)
{
    auto* panel = new ChartViewerPanel({{0, "Pressure drop"}, {1, "Bed expansion"}}, {{0, "R1"}},
                                       {{0, "Water"}, {1, "Non water"}}, m_frame);
    wxTextCtrl* temperature = nullptr;
    for (wxWindow* w : panel->GetChildren())
        if (dynamic_cast<ChartViewerWaterParameterPdPanel*>(w))
            for (wxWindow* c : w->GetChildren())
                if (!temperature)
                    temperature = dynamic_cast<wxTextCtrl*>(c);
    ASSERT_NE(temperature, nullptr);
    // The range fields are found by their window ids, 6001 for the start and 6002 for the end, so
    // these numbers have to stay the same in the panel.
    auto* start = wxDynamicCast(panel->FindWindow(6001), wxTextCtrl);
    auto* end = wxDynamicCast(panel->FindWindow(6002), wxTextCtrl);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    // The built panel shows every bound value, the parameter rows' included.
    EXPECT_EQ(temperature->GetValue(), "10");
    EXPECT_EQ(start->GetValue(), "0");
    EXPECT_EQ(end->GetValue(), "100");
    const struct {
        wxTextCtrl* field;
        const char* typed;
        double taken;
    } cases[] = {{start, "35", 35.0}, {end, "45", 45.0}};
    for (const auto& c : cases) {
        // ChangeValue sends no text event and leaves the field marked as unmodified; MarkDirty
        // then gives it the state that real typing would leave.
        temperature->ChangeValue(c.typed);
        temperature->MarkDirty();
        // The cases build on each other: before the first Enter the set still holds 10, and before
        // the second it holds the 35 taken by the first. Changing their order would break this
        // check.
        EXPECT_DOUBLE_EQ(std::get<Temperature>(panel->DoGetSetParameter()[0]).value, c.taken == 35.0 ? 10.0 : 35.0)
            << "typing alone takes nothing";
        // The event carries the field's id and the field itself, as a real Enter does, and is
        // handled within the ProcessEvent call, so the result can be read straight afterwards.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, c.field->GetId());
        enter.SetEventObject(c.field);
        c.field->GetEventHandler()->ProcessEvent(enter);
        EXPECT_DOUBLE_EQ(std::get<Temperature>(panel->DoGetSetParameter()[0]).value, c.taken) << c.typed;
    }
}

TEST_F(PanelTest, RowLabelsAreNumberedFromTheCounter)
{
    std::vector<wxStaticText*> labels;
    for (int i = 0; i < 3; ++i)
        labels.push_back(new wxStaticText(m_frame, wxID_ANY, "x"));
    struct Case
    {
        int start;
        size_t count;
        std::vector<wxString> texts;
        int end;
    };
    // The counter goes up by one for each row and ends at the next free number: from 1, three rows
    // leave 4; from -1, two rows get -1 and 0 and leave 1. Rows outside the range keep their "x",
    // and an empty range changes neither rows nor counter.
    const Case cases[] = {{1, 3, {"Temperature 1:", "Temperature 2:", "Temperature 3:"}, 4},
                          {-1, 2, {"Temperature -1:", "Temperature 0:", "x"}, 1},
                          {7, 0, {"x", "x", "x"}, 7}};
    for (const Case& c : cases)
    {
        for (auto* l : labels)
            l->SetLabelText("x");
        // A copy, because NumberRowLabels changes the counter it is given.
        int counter = c.start;
        NumberRowLabels(labels.begin(), labels.begin() + c.count, "Temperature", counter);
        EXPECT_EQ(counter, c.end) << c.start;
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i]->GetLabelText(), c.texts[i]) << c.start << " " << i;
    }
}

// The other-liquid panel starts with its three points and keeps its rows' labels and units in
// row order, a viscosity row and a temperature row per point.
TEST_F(PanelTest, NonWaterParameterPanelStartsWithThreePointsAndKeepsItsRows)
{
    auto* panel = new ChartViewerNonWaterParameterPdPanel(m_frame);
    ASSERT_EQ(panel->m_sets.size(), 3u);
    const double celsius[] = {10, 15, 20};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(panel->m_sets[i].first.value, celsius[i]);
        EXPECT_EQ(panel->m_sets[i].first.unit, Temperature::Celsius);
        EXPECT_DOUBLE_EQ(panel->m_sets[i].second, 20.0);
    }
    // The viscosity row comes first on the panel, while each pair in m_sets holds the temperature
    // first; mixing the two orders up would swap the values.
    const std::vector<wxString> labels = {"Viscosity 1:", "Temperature 1:", "Viscosity 2:",
                                          "Temperature 2:", "Viscosity 3:", "Temperature 3:"};
    ASSERT_EQ(panel->m_labels.size(), labels.size());
    ASSERT_EQ(panel->m_unitLabels.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_EQ(panel->m_labels[i]->GetLabelText(), labels[i]);
        ASSERT_NE(panel->m_unitLabels[i], nullptr);
        EXPECT_EQ(panel->m_unitLabels[i]->GetParent(), panel);
    }
    EXPECT_EQ(panel->GetName(), wxString(wxPanelNameStr));
}

// A parameter typed into the other-liquid rows reaches the set the chart is drawn with at the
// field's Enter, and only within its range (a viscosity of at least 0 cP, a temperature of 0 to
// 100 degC): one outside, or no number, is refused with a message naming the field, and the set
// keeps what it held.
TEST_F(PanelTest, ParameterTypedOutsideItsRangeIsRefusedAndTheSetKeepsItsValue)
{
    auto* panel = new ChartViewerPanel({{0, "Pressure drop"}, {1, "Bed expansion"}}, {{0, "R1"}},
                                       {{0, "Water"}, {1, "Non water"}}, m_frame);
    panel->DoSetMediumSelection(NON_WATER);
    // Setting the medium posts no event, so the switch to the viscosity rows is asked for
    // separately.
    panel->DoUseViscosityAndTemperaturePanel();
    std::vector<wxTextCtrl*> fields; // viscosity 1, temperature 1, viscosity 2, ...
    for (wxWindow* w : panel->GetChildren())
        if (dynamic_cast<ChartViewerNonWaterParameterPdPanel*>(w))
            for (wxWindow* c : w->GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(c))
                    fields.push_back(field);
    // Two fields for each of three points. The cases below pick fields by index, which relies on
    // the panel creating them in row order.
    ASSERT_EQ(fields.size(), 6u);
    std::vector<wxString> messages;
    // Records each message and answers OK at once; a real modal box would wait for a user and hang
    // the test.
    const gui_utils::MessageBoxFunction previous = gui_utils::SetMessageBoxFunction(
        [&](const wxString& message, const wxString&, long, wxWindow*) {
            messages.push_back(message);
            return wxOK;
        });
    // The recorder refers to `messages`: put the real boxes back however the test ends.
    struct Restore
    {
        gui_utils::MessageBoxFunction function;
        // messages is declared before restore and so destroyed after it, which means that the
        // recorder is gone before the vector it writes to.
        ~Restore() { gui_utils::SetMessageBoxFunction(function); }
    } restore{previous};
    // The cases run in order on one panel, each starting from the values the last one left: -5 is
    // refused, so the viscosity stays 5000. The final 0 shows that the lower limit itself is
    // allowed.
    const struct
    {
        std::size_t field;
        const char* typed;
        double viscosity, temperature; // of the first pair afterwards
        const char* refusal;           // what the message says, or null when taken
        const char* named;
    } cases[] = {{0, "5000", 5000.0, 10.0, nullptr, ""},
                 {0, "-5", 5000.0, 10.0, "is outside the range", "Viscosity 1"},
                 {1, "150", 5000.0, 10.0, "is outside the range", "Temperature 1"},
                 {1, "35", 5000.0, 35.0, nullptr, ""},
                 {1, "warm", 5000.0, 35.0, "is not a number", "Temperature 1"},
                 {0, "0", 0.0, 35.0, nullptr, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        messages.clear();
        fields[c.field]->ChangeValue(c.typed);
        fields[c.field]->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, fields[c.field]->GetId());
        enter.SetEventObject(fields[c.field]);
        fields[c.field]->GetEventHandler()->ProcessEvent(enter);
        wxTheApp->ProcessPendingEvents();
        const ParameterSet sets = panel->DoGetSetParameter();
        ASSERT_EQ(sets.size(), 3u);
        const auto& first = std::get<std::pair<Temperature, double>>(sets[0]);
        EXPECT_DOUBLE_EQ(first.second, c.viscosity);
        EXPECT_DOUBLE_EQ(first.first.value, c.temperature);
        if (!c.refusal)
        {
            EXPECT_TRUE(messages.empty()) << (messages.empty() ? wxString() : messages[0]);
            continue;
        }
        // Exactly one message per refusal; the test has to stop here otherwise, as the next lines
        // read the first entry.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Contains(c.refusal)) << messages[0];
        EXPECT_TRUE(messages[0].Contains(c.named)) << messages[0];
    }
}

TEST_F(PanelTest, SvgPanelKeepsItsNaturalSizeWhenShrunk)
{
    SvgGraphicInfo<ArchiveLoadPolicy> graphic;
    graphic.document = std::make_shared<wxXmlDocument>();
    wxStringInputStream in("<svg width=\"400\" height=\"300\"><rect width=\"10\" height=\"10\"/></svg>");
    ASSERT_TRUE(graphic.document->Load(in));
    auto* panel = new SvgPanel(graphic, m_frame);
    EXPECT_EQ(panel->GetMinSize(), wxSize(400, 300));
    struct Case
    {
        wxSize size;
        double zoom;
        wxSize virt;
    };
    // The zoom is the smaller of the two side ratios but not below 1: 800 x 300 gives 2 and 1, so
    // 1; 200 x 100 gives 0.5 and 0.33, so also 1. In the last case the virtual size stays 400 x
    // 300, larger than the panel.
    for (const Case& c : {Case{{800, 300}, 1.0, {800, 300}}, Case{{800, 600}, 2.0, {800, 600}},
                          Case{{200, 100}, 1.0, {400, 300}}})
    {
        // The event goes straight to the handler, so the sizes do not depend on a window manager
        // or on the frame's layout.
        wxSizeEvent e(c.size, panel->GetId());
        e.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(e);
        EXPECT_DOUBLE_EQ(panel->GetRenderer()->GetZoom(), c.zoom) << c.size.x;
        EXPECT_EQ(panel->GetVirtualSize(), c.virt) << c.size.x;
    }
}

TEST_F(PanelTest, CredentialsDialogIsPrefilledAndNeverNarrow)
{
    AuthenticationEntryDialog dialog(m_frame, "Please enter your proxy server authentication!",
                                     "Proxy server authentication", "", wxDefaultPosition);
    dialog.SetCredentials("anna", "s3cret");
    dialog.SetErrorLine("User ID or password empty.");
    EXPECT_GE(dialog.GetSize().x, 350);
    EXPECT_EQ(dialog.m_userIdCtrl->GetValue(), "anna");
    EXPECT_EQ(dialog.m_passwordCtrl->GetValue(), "s3cret");
    EXPECT_TRUE(dialog.m_passwordCtrl->HasFlag(wxTE_PASSWORD));
    // The error line takes the place of the prompt given to the constructor.
    EXPECT_EQ(dialog.m_messageText->GetLabel(), "User ID or password empty.");
    dialog.m_passwordCtrl->ChangeValue("new");
    // The member takes the typed password only at this transfer, not while the field changes.
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_password, "new");
}

TEST_F(PanelTest, TheUserIdStandsSelectedSoTypingReplacesIt)
{
    // The network layer opens the dialog with the stored user id filled in after construction:
    // that id, too, is selected whole when the dialog opens.
    for (const wxString& stored : {wxString(), wxString("anna")}) {
        AuthenticationEntryDialog dialog(m_frame, "Please enter your proxy server authentication!",
                                         "Proxy server authentication", "initial", wxDefaultPosition);
        if (!stored.empty())
            dialog.SetCredentials(stored, "s3cret");
        const wxString shown = dialog.m_userIdCtrl->GetValue();
        // Both start at -1 so that a call which fills in nothing cannot pass for a selection from
        // 0.
        long from = -1, to = -1;
        dialog.m_userIdCtrl->GetSelection(&from, &to);
        EXPECT_EQ(from, 0) << shown;
        // The end of a selection is the position after its last character: "initial" has to give 0
        // to 7, a stored id of four letters 0 to 4.
        EXPECT_EQ(to, static_cast<long>(shown.length())) << shown;
    }
}

} // namespace
