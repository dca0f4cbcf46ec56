// Pages whose layout changes while the user works on them: a second reverse-osmosis pass added
// and taken away again, the basic design's feed switched to a full composition with compounds
// added to it. The toolkit writes nothing on standard error meanwhile: a line there (a notebook
// laid out at a negative size, a box given less room than its children need) is a control drawn
// wrong; the failure lists each line with what was being done when it came.
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <wx/listctrl.h>

#include <string>

namespace {

using namespace pagetest;

class QuietLayouts : public PageScenario {
protected:
    explicit QuietLayouts(const char* folder) : PageScenario(folder) {}

    void Note(const std::string& step) { m_lines += MessagesOf(m_capture.Take(), step); }

    template <typename T>
    static T* ShownOn(wxWindow* page)
    {
        for (T* panel : FindAll<T>(page))
            if (panel->IsShownOnScreen())
                return panel;
        return nullptr;
    }

    StandardErrorCapture m_capture;
    std::string m_lines;
};

class QuietRoPasses : public QuietLayouts {
protected:
    QuietRoPasses() : QuietLayouts("vnmod_ro") {}
};

TEST_F(QuietRoPasses, AddingAndRemovingTheSecondPassWritesNothingOnStandardError)
{
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    NewProject("RO", "Quiet passes");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
    for (const auto* rows : {&water->GetCationRows(), &water->GetAnionRows()})
        for (const auto& row : *rows)
            if (row.key == "na" || row.key == "cl") {
                Choose(row.unit, "mg/l");
                TypeAndEnter(row.input, row.key == "na" ? "550" : "850");
            }
    TypeAndEnter(FindByName(analysis, "flow.rate"), "20");
    ASSERT_TRUE(Choose(FindById(analysis, 12111), "Well water, SDI < 3"));
    Note("entering the water");
    for (bool overview : {true, false}) {
        ASSERT_NE(ChoosePage("Design"), nullptr);
        SettleWindowSize();
        Idle();
        Note("showing the design page");
        wxWindow* pass1 = FindById(CurrentPage(), 13102);
        ASSERT_NE(pass1, nullptr);
        SetChecked(FindById(pass1, 13309), true);
        Idle();
        Note(std::string("adding the 2nd pass") + (overview ? "" : " without the overview"));
        SetChecked(FindById(pass1, 13309), false);
        Idle();
        Note("removing the 2nd pass");
        if (overview)
            Command(Window(), 6150);
    }
    EXPECT_TRUE(m_lines.empty()) << "written on standard error:\n" << m_lines;
}

class QuietBdComposition : public QuietLayouts {
protected:
    QuietBdComposition() : QuietLayouts("vnmod_bd") {}
};

TEST_F(QuietBdComposition, TheFullCompositionAndItsCompoundsWriteNothingOnStandardError)
{
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    NewProject("BD", "Quiet composition");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    SettleWindowSize();
    Idle();
    Note("showing the feed page");
    SetChecked(FindByName(CurrentPage(), "INPUT_FULL"), true);
    Idle();
    Note("choosing the full composition");
    FeedCompositionPanel* composition = ShownOn<FeedCompositionPanel>(CurrentPage());
    ASSERT_NE(composition, nullptr);
    wxListView* list = composition->GetCompoundList();
    ASSERT_GT(list->GetItemCount(), 1);
    for (long item : {0L, 1L}) {
        list->Select(item);
        Idle();
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.SetEventObject(list);
        activated.m_itemIndex = item;
        list->GetEventHandler()->ProcessEvent(activated);
        Idle();
        Note("adding compound " + std::to_string(item + 1));
    }
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Idle();
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Idle();
    Note("showing the feed page again");
    SwitchLanguage("de_DE");
    Note("switching to German");
    SwitchLanguage("en_GB");
    Note("switching back to English");
    EXPECT_TRUE(m_lines.empty()) << "written on standard error:\n" << m_lines;
}

} // namespace
