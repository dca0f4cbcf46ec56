// The messages of a printed closed-circuit report are those the design page lists, word for word
// and in the language of both: the saturation warning as the catalogue words it, and the
// closed-circuit range warnings.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/messages/VOZIMessages.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Blanks and line breaks made one blank: the report wraps a message where the page does not.
std::string OneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\f' || c == '\r';
        if (!(blank && (out.empty() || out.back() == ' ')))
            out += blank ? ' ' : c;
    }
    return out;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class VoziPrintedMessages : public pagetest::PageScenario
{
protected:
    VoziPrintedMessages() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }
    // What the message pane of the project window lists, line by line.
    std::vector<std::string> PageMessages() const
    {
        std::vector<std::string> lines;
        if (MessageListBox* list = Panel()->GetMessageList())
            for (unsigned i = 0; i < list->GetCount(); ++i)
                lines.push_back(list->GetString(i).utf8_string());
        return lines;
    }
    std::string PrintedText(const std::string& artifact) const
    {
        const MetaProject& combined = Panel()->GetMetaProject();
        const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                       std::filesystem::path(VN_DIST_DIR) / "locale");
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
        const std::filesystem::path file = pagetest::ArtifactFolder("vnmod_vozi") / artifact;
        std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
        return pagetest::ReadPdfText(file);
    }
};

// The report gives the design page's messages in the page's language, except the two range
// warnings: the display order leaves them out, so only the page lists them.
TEST_F(VoziPrintedMessages, TheReportSaysWhatTheDesignPageSaysInItsLanguage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    // At 93 % the concentrate is over the limits of LSI, S&DSI, CaSO4 and SiO2; a plug-flow
    // increase of 45 % and a closed-circuit recovery of 59 % lie outside their recommended ranges.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "93");
    pagetest::SetChecked(pagetest::FindByLabel(design, "Enable configuration"), true);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(design, "PF flow increase:"), "45");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(design, "CC recovery:"), "59");
    pagetest::Idle();
    ASSERT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();

    struct Language
    {
        const char* code;
        const char* design;     // the opening of every design message
        const char* saturation; // the saturation warning, whole
        const char* range;      // the range warnings' common words
    };
    for (const Language& language :
         {Language{"en_GB", "Design: ",
                   "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.",
                   "not within recommended range"},
          Language{"de_DE", "Auslegung: ",
                   "Auslegung: Sättigungswerte überschritten. Passen Sie den pH-Wert des Zulaufs an oder setzen "
                   "Sie einen Ausfällungsinhibitor ein.",
                   "nicht im empfohlenen Bereich"}}) {
        SCOPED_TRACE(language.code);
        SwitchDisplayAndPrintout("iso", language.code);
        pagetest::Idle();
        const std::vector<std::string> page = PageMessages();
        ASSERT_FALSE(page.empty());
        size_t saturation = 0;
        size_t ranges = 0;
        for (const std::string& line : page) {
            EXPECT_EQ(line.rfind(language.design, 0), 0u) << line;
            saturation += line == language.saturation ? 1 : 0;
            ranges += line.find(language.range) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(saturation, 1u) << "the page gives the saturation warning in its language, nothing after it";
        EXPECT_EQ(ranges, 2u);

        const std::string report = OneLine(PrintedText(std::string("report-messages-") + language.code + ".pdf"));
        ASSERT_FALSE(report.empty()) << "pdftotext gave nothing";
        for (const std::string& line : page) {
            const size_t expected = line.find(language.range) != std::string::npos ? 0u : 1u;
            EXPECT_EQ(Occurrences(report, "- " + OneLine(line) + " "), expected) << line << "\n" << report;
        }
        // And no design message that the page does not list.
        EXPECT_EQ(Occurrences(report, std::string("- ") + language.design), page.size() - ranges) << report;
    }
    SwitchDisplayAndPrintout("iso", "en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The analysis page lists its messages as an entry raises them; a report printed at once lists
// them too, the last entry's included (the stored flags once lagged one entry behind the page).
TEST_F(VoziPrintedMessages, TheReportSaysWhatTheAnalysisPageSaysAfterEachEntry)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    struct Entry
    {
        const char* label;
        const char* value;
        const char* message; // the opening of the message the entry raises
    };
    size_t shown = 0;
    for (const Entry& entry : {Entry{"SDI:", "6", "Water analysis: Pretreatment recommended that will reduce SDI below"},
                               Entry{"TOC:", "9", "Water analysis: Non-polar organic substances above"}}) {
        SCOPED_TRACE(entry.label);
        wxWindow* field = pagetest::FieldAfterLabel(analysis, entry.label);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, entry.value);
        pagetest::Idle();
        const std::vector<std::string> page = PageMessages();
        ASSERT_EQ(page.size(), ++shown);
        ASSERT_TRUE(std::any_of(page.begin(), page.end(),
                                [&](const std::string& line) { return line.rfind(entry.message, 0) == 0; }));
        const std::string report = OneLine(PrintedText("report-analysis-messages.pdf"));
        ASSERT_FALSE(report.empty()) << "pdftotext gave nothing";
        for (const std::string& line : page)
            EXPECT_EQ(Occurrences(report, "- " + OneLine(line) + " "), 1u) << line << "\n" << report;
        // The sample's water raises no message that stands in no page's list.
        EXPECT_EQ(Occurrences(report, "- Water analysis: "), page.size()) << report;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The design page lists each of the closed-circuit range warnings in the words of its language,
// its limits filled in; the display order leaves them out, so the printed report says none.
TEST_F(VoziPrintedMessages, TheRangeWarningsStayOnTheDesignPage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    pagetest::Idle();
    // A design not calculated keeps the warnings it was given: none is judged again for the report.
    Vozi()->Detail("arrangement/calculated").SetValue(false);
    const VOZIMessages ranges[] = {MSG_DESIGN_RANGE_RECOVERY,  MSG_DESIGN_RANGE_RECOVERY_CC, MSG_DESIGN_RANGE_RECOVERY_PF,
                                   MSG_DESIGN_RANGE_FLOW_INC_PF, MSG_DESIGN_RANGE_VOL_ADJUST, MSG_DESIGN_RANGE_TIME_CC,
                                   MSG_DESIGN_LIMIT_CYCLE_COUNT, MSG_DESIGN_LIMIT_TIME_CC,    MSG_DESIGN_LIMIT_TIME_PF};
    for (VOZIMessages id : ranges)
        Vozi()->SetMessage(true, id);
    Vozi()->ResetMessages(2); // clears nothing; stores the flags
    const size_t warnings = std::size(ranges);
    for (const char* code : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(code);
        // The pass page's refresh (13109) has the design page send the messages it now holds;
        // the project window words them in the language of the moment.
        SwitchDisplayAndPrintout("iso", code);
        wxCommandEvent refreshed(wxEVT_BUTTON, 13109);
        design->GetEventHandler()->ProcessEvent(refreshed);
        pagetest::Idle();
        const std::vector<std::string> page = PageMessages();
        ASSERT_GE(page.size(), warnings);
        for (const std::string& line : page)
            EXPECT_EQ(line.find("$("), std::string::npos) << "a limit left unfilled: " << line;
        const std::string report = OneLine(PrintedText(std::string("report-range-warnings-") + code + ".pdf"));
        ASSERT_FALSE(report.empty()) << "pdftotext gave nothing";
        for (const std::string& line : page)
            EXPECT_LE(Occurrences(report, "- " + OneLine(line) + " "), 1u) << line << "\n" << report;
        const bool english = std::string(code) == "en_GB";
        EXPECT_EQ(Occurrences(report, english ? "- Design: " : "- Auslegung: "), page.size() - warnings) << report;
        EXPECT_EQ(Occurrences(report, english ? "not within recommended range" : "nicht im empfohlenen Bereich"), 0u)
            << report;
    }
    SwitchDisplayAndPrintout("iso", "en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
