// The figures a plant drawing shows are written with the decimal mark of the language it is read
// in; its texts and the units after a figure keep their own spelling.
#include <printing/SvgGraphicInfo.h>
#include <vncommon/report/SvgLoadPolicies.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FixedText : public TextReplaceMapping
{
public:
    FixedText(const wxString& text, bool figure) : TextReplaceMapping("id"), m_text(text), m_figure(figure) {}
    wxString GetDisplayValue(const wxString&) const override { return m_text; }
    bool IsFigure() const override { return m_figure; }

private:
    wxString m_text;
    bool m_figure;
};

struct Case
{
    const char* shown;
    bool figure;
    char mark;
    const char* expected;
};

TEST(DrawingDecimalMark, FiguresTakeTheLanguagesMarkTextsAndUnitsKeepTheirs)
{
    const Case cases[] = {
        {"19.89 m/h", true, ',', "19,89 m/h"},
        {"994.72", true, ',', "994,72"},
        {"2000 l", true, ',', "2000 l"},
        // A unit with a point of its own after the figure stays as it is spelt.
        {"0.25 m3/(m2.h)", true, ',', "0,25 m3/(m2.h)"},
        // A text that is no figure keeps its points, whatever the language.
        {"Chelate IDA 1.2", false, ',', "Chelate IDA 1.2"},
        // In English the figure stands as written.
        {"19.89 m/h", true, '.', "19.89 m/h"},
        {"", true, ',', ""},
    };
    for (const Case& c : cases) {
        SvgGraphicInfo<FileLoadPolicy> graphic;
        graphic.decimalMark = c.mark;
        const FixedText shown(c.shown, c.figure);
        EXPECT_EQ(graphic.DisplayValueOf(shown), c.expected) << c.shown << " with '" << c.mark << "'";
    }
}

// A copy of the drawing (the report takes copies) reads in the same language.
TEST(DrawingDecimalMark, CopiesKeepTheMark)
{
    SvgGraphicInfo<FileLoadPolicy> graphic;
    graphic.decimalMark = ',';
    const SvgGraphicInfo<FileLoadPolicy> copied(graphic);
    SvgGraphicInfo<FileLoadPolicy> assigned;
    assigned = graphic;
    const FixedText shown("19.89 m/h", true);
    EXPECT_EQ(copied.DisplayValueOf(shown), "19,89 m/h");
    EXPECT_EQ(assigned.DisplayValueOf(shown), "19,89 m/h");
}

} // namespace
