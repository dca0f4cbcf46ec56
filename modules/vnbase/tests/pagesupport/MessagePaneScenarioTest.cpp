// The message pane of the project window: a page sends its messages every time it shows its
// values; the pane changes only when the messages do.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/app/Events.h>

#include <guitest/Theme.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cairo.h>
#include <string>
#include <vector>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>

namespace {

// The list drawn by the toolkit into an image of its own, whatever covers it on the screen.
wxImage Drawn(wxWindow* window)
{
    using Draw = void (*)(void*, cairo_t*);
    using Resize = void (*)(void*);
    static const auto draw = reinterpret_cast<Draw>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    static const auto checkResize = reinterpret_cast<Resize>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    const wxSize size = window->GetSize();
    if (!draw || !checkResize || size.x <= 0 || size.y <= 0)
        return {};
    // A size given just before is laid out first: the toolkit draws nothing of a widget not laid out.
    checkResize(window->GetHandle());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* context = cairo_create(surface);
    draw(window->GetHandle(), context);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    wxImage image(size.x, size.y, false);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            image.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xFF),
                         static_cast<unsigned char>((pixel >> 8) & 0xFF), static_cast<unsigned char>(pixel & 0xFF));
        }
    cairo_surface_destroy(surface);
    return image;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The message list as it is when its font and colours are asked of the toolkit every time (and
// its entries measured every time: it is never filled as the pane fills its own).
class AskingEveryTime : public MessageListBox {
public:
    using MessageListBox::MessageListBox;
    wxVisualAttributes GetDefaultAttributes() const override
    {
        return wxVListBox::GetClassDefaultAttributes(GetWindowVariant());
    }

protected:
    // Every entry's height laid out anew each time it is asked.
    wxCoord OnMeasureItem(size_t n) const override { return wxSimpleHtmlListBox::OnMeasureItem(n); }
};

void SetDarkVariant(bool dark)
{
    ASSERT_TRUE(guitest::PreferDarkVariant(dark));
    // The toolkit works the new styles out for its windows at its next frames.
    for (int i = 0; i < 20; ++i) {
        pagetest::Idle(1);
        wxYield();
        wxMilliSleep(5);
    }
}

class MessagePane : public pagetest::PageScenario {
protected:
    MessagePane() : PageScenario("vnbase") {}

    void Send(std::vector<std::string> keys, bool idle = true)
    {
        VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, wxID_ANY, "RO", "iso", std::move(keys));
        Panel()->GetEventHandler()->ProcessEvent(event);
        if (idle)
            pagetest::Idle();
    }
};

TEST_F(MessagePane, TheSameMessagesAgainShowThePaneAsClearingAndAppendingThemDoes)
{
    NewProject("RO", "Messages");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    Send({"Project", "Second message"});
    ASSERT_EQ(list->GetCount(), 2u);
    const wxArrayString shown = list->GetStrings();

    // Nothing chosen, shown from the top: the same messages again leave the list as it stands.
    Send({"Project", "Second message"});
    EXPECT_EQ(list->GetStrings(), shown);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list->GetVisibleRowsBegin(), 0u);

    // A message chosen: the list is cleared and filled again, so nothing stays chosen.
    list->SetSelection(1);
    Send({"Project", "Second message"});
    EXPECT_EQ(list->GetStrings(), shown);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << "the same messages are cleared and appended again";

    // Scrolled down a list longer than the pane: filled again, it shows its first entry at the top.
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i)
        many.push_back("Message " + std::to_string(i));
    Send(many);
    ASSERT_EQ(list->GetCount(), 60u);
    list->ScrollToRow(40);
    pagetest::Idle();
    ASSERT_GT(list->GetVisibleRowsBegin(), 0u) << "the pane is too tall to scroll";
    Send(many);
    EXPECT_EQ(list->GetVisibleRowsBegin(), 0u) << "the same messages are shown from the top again";
    EXPECT_EQ(list->GetCount(), 60u);

    Send({"Second message"});
    ASSERT_EQ(list->GetCount(), 1u) << "other messages are shown";
    EXPECT_EQ(list->GetString(0), shown[1]);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    Send({});
    EXPECT_EQ(list->GetCount(), 0u) << "no messages empty the pane";
    ASSERT_TRUE(Close());
}

// A German session: the pane shows the German text of a mixed-bed message with the catalogue's
// bounds whole ("2.5" read as 2 gave "(1 : 1 .. 2)"), written as the message builder writes every
// placeholder, with the decimal point.
TEST_F(MessagePane, AGermanMessageKeepsTheDecimalsOfItsCatalogueBounds)
{
    NewProject("RO", "German messages");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, wxID_ANY, "MB", "iso",
                                {"Dimensioning: The ratio of cation / anion resin volume is not within the "
                                 "recommended range (1 : $(ratio.min) .. $(ratio.max)). This might result in "
                                 "kinetic problems."});
    Panel()->GetEventHandler()->ProcessEvent(event);
    pagetest::Idle();
    ASSERT_EQ(list->GetCount(), 1u);
    const wxString shown = list->GetString(0);
    EXPECT_TRUE(shown.StartsWith("Dimensionierung:")) << shown;
    EXPECT_TRUE(shown.Contains("(1 : 1 .. 2.5)")) << shown;
    SwitchLanguage("en_GB");
    pagetest::Idle();
    ASSERT_TRUE(Close(wxNO));
}

// The pane's list shows its messages (markup characters, a wrapped message, a selected one) in
// the toolkit's font and colours of a list and at the heights their lines take, pixel for pixel
// as a list that asks the toolkit for them every time, filled in the light theme, after a change
// to the dark variant and back, and narrower.
TEST_F(MessagePane, TheListLooksAsTheToolkitsListAlsoAfterAChangeOfTheme)
{
    NewProject("RO", "Message look");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    wxWindow* pane = list->GetParent();
    auto* plain = new AskingEveryTime(pane, wxID_ANY);
    // The plain list stands where the pane's own stands, at its size.
    pane->GetSizer()->Add(plain, 1, wxEXPAND);
    pane->GetSizer()->Show(list, false);
    pane->Layout();
    const wxSize size = plain->GetSize();
    pane->GetSizer()->Show(list, true);
    pane->GetSizer()->Show(plain, false);
    pane->Layout();
    ASSERT_EQ(list->GetSize(), size);
    plain->SetSize(size);
    plain->Show();
    // A plain top-level window beside the project window.
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(0, 0), wxSize(200, 100));
    plainFrame->Show();

    struct Step {
        const char* what;
        bool dark;
        std::vector<std::string> messages;
    };
    const std::vector<Step> steps = {
        {"the light theme", false,
         {"Project", "Second message <b> & \"quoted\" with a long text that is wrapped at the width of the "
                     "pane because it is longer than the pane is wide"}},
        {"the dark variant", true, {"A message shown in the dark variant", "Project", "A third one"}},
        {"the light theme again", false,
         {"Project", "Back in the light theme", "A message of some length again, wrapped at the pane's width",
          "Short"}},
        {"more messages than the pane shows", false,
         {"One",
          "A second message that is long enough to be wrapped at the width of the pane: it goes on about the "
          "plant and its feed water, the resins and their regeneration, the chemicals and their doses, the "
          "rinse water and the waste water, and it ends only after all that has been said, at last, here",
          "Three", "Four", "Five, again a longer message of a few words more than the others", "Six", "Seven",
          "Eight", "Nine", "Ten", "Eleven, the last but one", "Twelve"}},
        // The same messages again, as at every page change, and then each at another place.
        {"the same messages again", false,
         {"One",
          "A second message that is long enough to be wrapped at the width of the pane: it goes on about the "
          "plant and its feed water, the resins and their regeneration, the chemicals and their doses, the "
          "rinse water and the waste water, and it ends only after all that has been said, at last, here",
          "Three", "Four", "Five, again a longer message of a few words more than the others", "Six", "Seven",
          "Eight", "Nine", "Ten", "Eleven, the last but one", "Twelve"}},
        {"the long messages moved", false,
         {"Five, again a longer message of a few words more than the others", "One",
          "A second message that is long enough to be wrapped at the width of the pane: it goes on about the "
          "plant and its feed water, the resins and their regeneration, the chemicals and their doses, the "
          "rinse water and the waste water, and it ends only after all that has been said, at last, here",
          "Three"}},
    };
    wxColour lightText;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SetDarkVariant(step.dark);
        Send(step.messages, false);
        ASSERT_EQ(list->GetCount(), step.messages.size());
        plain->Clear();
        plain->Append(list->GetStrings());
        // As filled: the same scroll range, the same rows shown.
        EXPECT_EQ(list->GetScrollRange(wxVERTICAL), plain->GetScrollRange(wxVERTICAL));
        EXPECT_EQ(list->GetScrollThumb(wxVERTICAL), plain->GetScrollThumb(wxVERTICAL));
        EXPECT_EQ(list->GetVisibleRowsEnd(), plain->GetVisibleRowsEnd());
        list->SetSelection(1);
        plain->SetSelection(1);
        pagetest::Idle();
        // Drawn first: the toolkit works the new theme's styles out when it draws next.
        const wxImage ours = Drawn(list);
        EXPECT_TRUE(SamePixels(ours, Drawn(plain))) << "the list draws as a plain list";
        // Font and colours as the list asking every time gives them, and the theme's text colour.
        EXPECT_EQ(list->GetForegroundColour(), plain->GetForegroundColour());
        EXPECT_EQ(list->GetBackgroundColour(), plain->GetBackgroundColour());
        EXPECT_EQ(list->GetFont(), plain->GetFont());
        EXPECT_EQ(list->GetForegroundColour(), wxVListBox::GetClassDefaultAttributes().colFg);
        // The project window's own font and colours as a plain top-level window's.
        const wxVisualAttributes frameLook = Window()->GetDefaultAttributes();
        const wxVisualAttributes plainFrameLook = plainFrame->GetDefaultAttributes();
        EXPECT_EQ(frameLook.colFg.GetRGBA(), plainFrameLook.colFg.GetRGBA());
        EXPECT_EQ(frameLook.colBg.GetRGBA(), plainFrameLook.colBg.GetRGBA());
        EXPECT_EQ(frameLook.font, plainFrameLook.font);
        if (!lightText.IsOk())
            lightText = list->GetForegroundColour();
        EXPECT_EQ(list->GetForegroundColour() == lightText, !step.dark) << "the dark variant has its own text colour";
    }
    // A narrower pane wraps the messages anew.
    const wxSize narrower(160, size.y);
    list->SetSize(narrower);
    plain->SetSize(narrower);
    pagetest::Idle();
    EXPECT_TRUE(SamePixels(Drawn(list), Drawn(plain))) << "a narrower list draws as a plain list";
    EXPECT_EQ(list->GetScrollRange(wxVERTICAL), plain->GetScrollRange(wxVERTICAL));
    // Filled again while narrower, then as wide as before: wrapped at each width anew.
    Send(steps.front().messages, false);
    plain->Clear();
    plain->Append(list->GetStrings());
    pagetest::Idle();
    EXPECT_TRUE(SamePixels(Drawn(list), Drawn(plain))) << "refilled narrower";
    EXPECT_EQ(list->GetScrollRange(wxVERTICAL), plain->GetScrollRange(wxVERTICAL));
    list->SetSize(size);
    plain->SetSize(size);
    pagetest::Idle();
    EXPECT_TRUE(SamePixels(Drawn(list), Drawn(plain))) << "as wide as before";
    EXPECT_EQ(list->GetScrollRange(wxVERTICAL), plain->GetScrollRange(wxVERTICAL));
    EXPECT_EQ(list->GetVisibleRowsEnd(), plain->GetVisibleRowsEnd());
    plain->Destroy();
    delete plainFrame;
    ASSERT_TRUE(Close());
}

} // namespace
