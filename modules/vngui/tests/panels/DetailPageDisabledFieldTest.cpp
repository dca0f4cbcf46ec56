// A number field of a detail page that is to stand disabled is made so: it shows its disabled look
// from its first frames on (no fade from the usable look), looks in the end as a field disabled
// after it was made, is disabled for the program and the toolkit alike, and once enabled works
// and looks as a field made usable.
#include "PanelTestSupport.h"

#include <vngui/iex/DetailPage.h>

#include <guitest/DrawnPixels.h>

#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <vector>

using namespace paneltest;

namespace {

// Two rows of one detail: the first made as the case says, the second made usable and disabled
// once made (the way a page disabled a field before), or left usable.
class DisabledRowsPage : public DetailPage {
public:
    DisabledRowsPage(Project* project, wxWindow* parent, const char* detail, bool input, bool disableSecond)
        : DetailPage(project, parent, 0), m_detail(detail), m_input(input), m_disableSecond(disableSecond)
    {
        Create();
    }
    VtTextCtrl* made = nullptr;
    VtTextCtrl* reference = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        made = AddNumber(this, grid, "Made", m_detail, -1, -1, -1, -1, m_input, 1, 0.0, 1e9, -1, Fixed, wxID_ANY,
                         false);
        reference = AddNumber(this, grid, "Made", "project/qbrutto", -1, -1, -1, -1, m_input, 1);
        if (m_disableSecond)
            reference->Enable(false);
        SetSizer(grid);
    }

private:
    const char* m_detail;
    bool m_input;
    bool m_disableSecond;
};

bool ToolkitSensitive(wxWindow* window)
{
    using Sensitive = int (*)(void*);
    static const auto sensitive = reinterpret_cast<Sensitive>(dlsym(RTLD_DEFAULT, "gtk_widget_get_sensitive"));
    return sensitive && sensitive(window->GetHandle()) != 0;
}

// Lets the toolkit run its frames for a while.
void Frames(int milliseconds)
{
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        Pump();
        wxYield();
        wxMilliSleep(2);
    }
}

class DetailPageDisabledField : public FrameTest {};

TEST_F(DetailPageDisabledField, MadeDisabledItShowsItsDisabledLookAtOnceAndWorksOnceEnabled)
{
    struct Case {
        const char* what;
        const char* detail; // the made row's detail; one the project lacks makes a missing row
        bool input;
        bool canBeEnabled;
    };
    const Case cases[] = {
        {"a shown-only field", "project/qbrutto", false, true},
        {"an input", "project/qbrutto", true, true},
        {"a field of a missing detail", "project/nothing.of.this.name", true, false},
    };
    frame->SetClientSize(600, 300);
    frame->Show();
    Frames(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProject project;
        auto* page = new DisabledRowsPage(&project, frame, c.detail, c.input, true);
        page->SetSize(frame->GetClientSize());
        page->Layout();
        ASSERT_NE(page->made, nullptr);
        EXPECT_FALSE(page->made->IsEnabled());
        EXPECT_FALSE(ToolkitSensitive(page->made)) << "the toolkit's field is usable";

        // Its first frames show what it shows once the toolkit is done with it.
        Frames(30);
        const std::vector<unsigned char> early = guitest::DrawnPixels(page->made);
        Frames(600);
        const std::vector<unsigned char> settled = guitest::DrawnPixels(page->made);
        EXPECT_TRUE(early == settled) << "the field fades into its disabled look";
        if (page->made->GetValue() == page->reference->GetValue() && page->made->GetSize() == page->reference->GetSize()) {
            EXPECT_TRUE(settled == guitest::DrawnPixels(page->reference))
                << "it looks otherwise than a field disabled once made";
        }
        EXPECT_EQ(page->made->GetSize(), page->reference->GetSize());
        EXPECT_FALSE(ToolkitSensitive(page->reference));

        if (c.canBeEnabled) {
            // Enabled, it works and looks as a field made usable.
            auto* usable = new DisabledRowsPage(&project, frame, c.detail, c.input, false);
            usable->SetSize(frame->GetClientSize());
            usable->Layout();
            page->made->Enable(true);
            EXPECT_TRUE(ToolkitSensitive(page->made));
            EXPECT_EQ(page->made->IsEditable(), c.input);
            Frames(600);
            EXPECT_TRUE(guitest::DrawnPixels(page->made) == guitest::DrawnPixels(usable->reference))
                << "enabled, it looks otherwise than a field made usable";
            if (c.input) {
                TypeAndEnter(page->made, "12.5");
                EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 12.5);
            }
            usable->Destroy();
        }
        page->Destroy();
        Pump();
    }
}

} // namespace
