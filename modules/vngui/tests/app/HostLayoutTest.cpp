// A panel lays out the window that holds it only where that window's layout can place it: its
// host arranges it by a sizer that holds it, also a sizer nested in the host's, or the host has no
// sizer. A host whose sizer does not hold it yet (the panel is made before it is added) is left.

#include "GuiTestSupport.h"

#include <vngui/app/HostLayout.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/wrapsizer.h>

#include <functional>
#include <vector>

using namespace guitest;

namespace {

class CountedHost : public wxPanel {
public:
    explicit CountedHost(wxWindow* parent) : wxPanel(parent) {}
    bool Layout() override
    {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

class HostLayout : public FrameFixture {};

TEST_F(HostLayout, TheHostIsLaidOutWhereItsLayoutPlacesThePanel)
{
    struct Case {
        const char* name;
        // Places `child` in `host`, or leaves it out of the host's sizer.
        std::function<void(wxWindow* host, wxWindow* child)> place;
        bool places;
    };
    const std::vector<Case> cases = {
        {"a host without a sizer", [](wxWindow*, wxWindow*) {}, true},
        {"in the host's own sizer",
         [](wxWindow* host, wxWindow* child) {
             auto* sizer = new wxBoxSizer(wxVERTICAL);
             sizer->Add(child);
             host->SetSizer(sizer);
         },
         true},
        {"in a row of a wrapping row of the host's sizer",
         [](wxWindow* host, wxWindow* child) {
             auto* sizer = new wxBoxSizer(wxVERTICAL);
             auto* wrap = new wxWrapSizer(wxHORIZONTAL);
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             sizer->Add(wrap, 1, wxEXPAND);
             wrap->Add(row);
             row->Add(child);
             host->SetSizer(sizer);
         },
         true},
        {"in a box of the host's sizer",
         [](wxWindow* host, wxWindow* child) {
             auto* sizer = new wxBoxSizer(wxVERTICAL);
             auto* box = new wxStaticBoxSizer(wxVERTICAL, host, "Box");
             sizer->Add(box);
             box->Add(child);
             host->SetSizer(sizer);
         },
         true},
        {"made before the host's sizer holds it",
         [](wxWindow* host, wxWindow*) {
             auto* sizer = new wxBoxSizer(wxVERTICAL);
             sizer->Add(new wxPanel(host));
             host->SetSizer(sizer);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* host = new CountedHost(panel);
        auto* child = new wxPanel(host);
        c.place(host, child);
        host->layouts = 0;
        EXPECT_EQ(gui_utils::ParentPlaces(*child), c.places);
        gui_utils::LayOutParentOnceItPlaces(*child);
        EXPECT_EQ(host->layouts, c.places ? 1 : 0);
        host->Destroy();
    }
    // A window without a parent has no host to lay out.
    auto* top = new wxFrame(nullptr, wxID_ANY, "top");
    EXPECT_FALSE(gui_utils::ParentPlaces(*top));
    gui_utils::LayOutParentOnceItPlaces(*top);
    top->Destroy();
}

} // namespace
