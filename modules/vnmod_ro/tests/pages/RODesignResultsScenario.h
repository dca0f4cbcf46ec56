#pragma once
// The design page of a reverse-osmosis project driven through a real project window, with the
// steps its result tests share: the overview, the composition tabs of each pass, the element
// table and the stored runs.

#include <pagesupport/GridDeletions.h>
#include <pagesupport/PageScenario.h>

#include "BrackishWellScenario.h"

#include <ModuleTestSupport.h>
#include <SamplingChecks.h>

#include "PageGeometry.h"

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vnbase/environment/UiHooks.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/charts/DiagramCanvas.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vncommon/report/ROOverviewDiagram.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/membrane/DesignOverviewPanel.h>
#include <vngui/membrane/StreamCompositionPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <vngui/membrane/RunComparisonPage.h>

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <cstring>
#include <memory>
#include <set>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <string>

namespace rotest {

using namespace pagetest;
namespace fs = std::filesystem;

// The least width the grid keeps a column at, which the grid tells only itself and its heirs.
struct GridMinimum : wxGrid {
    static int Of(const wxGrid& grid, int col) { return (grid.*(&GridMinimum::GetColMinimalWidth))(col); }
};

class RoDesignResults : public BrackishWellScenario {
protected:
    RoDesignResults()
    {
        m_folder = fs::temp_directory_path() / ("ro-design-results-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    ~RoDesignResults() override
    {
        ui::SetFileDialogHandler({});
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    DetailData* Detail(const char* key, int pass = -1, int stream = -1)
    {
        return ModuleProject()->FindDetail(key, pass, -1, -1, stream);
    }
    double Value(const char* key, int pass = -1, int stream = -1)
    {
        DetailData* d = Detail(key, pass, stream);
        return d ? d->GetDoubleValue() : std::nan("");
    }
    static double Number(wxWindow* field)
    {
        double value = std::nan("");
        wxString text = Shown(field);
        if (!text.ToCDouble(&value))
            ADD_FAILURE() << "not a number: " << text;
        return value;
    }
    static bool Marked(wxWindow* field) { return field->GetBackgroundColour() == wxColour(255, 160, 144); }

    // A new project with a brackish well water of 20 m3/h, showing its design page.
    void NewDesign()
    {
        EnterBrackishWellAndShowDesign();
        if (HasFatalFailure())
            return;
        Command(Window(), 6150); // more room for the page
        ASSERT_GT(Value("pass/flow.perm", 1), 0.0);
    }

    // A new design with a second pass added, the plant overview pane shown again as a new window
    // has it.
    void NewTwoPassDesignAsANewWindowShowsIt()
    {
        NewDesign();
        Command(Window(), 6150);
        SetChecked(FindById(PassPage(1), 13309), true);
        ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    }

    // The design's overview, chosen in the design page's notebook.
    DesignOverviewPanel* ShowOverview()
    {
        Select(Overview());
        return dynamic_cast<DesignOverviewPanel*>(Overview());
    }
    wxNotebook* DesignBook() { return dynamic_cast<wxNotebook*>(FindById(CurrentPage(), 13101)); }
    wxWindow* PassPage(int pass) { return FindById(CurrentPage(), 13101 + pass); }
    wxWindow* Overview() { return FindById(CurrentPage(), 13104); }
    wxWindow* Comparison() { return FindById(CurrentPage(), 13105); }
    wxGrid* RunGrid() { return dynamic_cast<wxGrid*>(FindById(Comparison(), 13607)); }
    void Select(wxWindow* page)
    {
        wxNotebook* book = DesignBook();
        book->SetSelection(static_cast<std::size_t>(book->FindPage(page)));
        Idle();
    }
    wxString TabText(wxWindow* page)
    {
        wxNotebook* book = DesignBook();
        return book->GetPageText(static_cast<std::size_t>(book->FindPage(page)));
    }

    // The design's recovery typed on the page of pass 1; Enter recalculates.
    void EnterRecovery(const char* text)
    {
        Select(PassPage(1));
        TypeAndEnter(FindByName(PassPage(1), "pass/recovery.rate"), text);
    }
    // "Add to comparison list" on the page of pass 1, answered with a description.
    void AddRun(const wxString& description)
    {
        OnModalDialogs([description](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
                entry->SetValue(description);
            return wxID_OK;
        });
        Click(FindById(PassPage(1), 13409));
        OnModalDialogs({});
    }
    // The column of the grid whose label begins with the group and caption.
    int Column(const wxString& group, const wxString& caption)
    {
        wxGrid* grid = RunGrid();
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (grid->GetColLabelValue(c).StartsWith(group + "\n\n" + caption))
                return c;
        return -1;
    }

    // The composition of pass 1 with its element table (the grid), the table's tab chosen as the
    // user chooses it (the table is filled when it is shown); null when either is missing.
    StreamCompositionPanel* ShownElementTable(wxGrid*& grid)
    {
        grid = dynamic_cast<wxGrid*>(FindById(PassPage(1), 13506));
        auto* tabs = grid ? dynamic_cast<wxNotebook*>(grid->GetParent()->GetParent()) : nullptr;
        auto* composition = tabs ? dynamic_cast<StreamCompositionPanel*>(tabs->GetParent()) : nullptr;
        if (!composition)
            return nullptr;
        tabs->SetSelection(static_cast<std::size_t>(tabs->FindPage(grid->GetParent())));
        Idle();
        return composition;
    }

    // The first item of the attribute tree with the text, depth first.
    static wxTreeItemId FirstTreeItem(const wxTreeCtrl& tree, const wxString& text)
    {
        std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) {
            if (tree.GetItemText(item) == text)
                return item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie))
                if (const wxTreeItemId found = find(c); found.IsOk())
                    return found;
            return wxTreeItemId();
        };
        return find(tree.GetRootItem());
    }
    // A click on the item's check box in the attribute tree.
    static void Tick(wxTreeCtrl& tree, const wxTreeItemId& item, bool on)
    {
        wxCheckTreeCtrlEvent event(on ? wxEVT_CKTR_ITEM_SELECTED : wxEVT_CKTR_ITEM_UNSELECTED, 13602);
        event.SetItem(item);
        event.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(event);
    }

    // Scrolls the page that holds the window so that the window stands near the top.
    static void ScrollIntoView(wxWindow* window)
    {
        for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
                int x = 0;
                int y = 0;
                scrolled->GetViewStart(&x, &y);
                scrolled->Scroll(-1, y + scrolled->ScreenToClient(window->GetScreenPosition()).y - 20);
                Idle();
                return;
            }
    }

    void ExpectNoHandlerErrors()
    {
        for (const wxString& e : Record().handlerErrors)
            ADD_FAILURE() << "handler error: " << e;
        Record().handlerErrors.clear();
    }

    fs::path m_folder;
};

} // namespace rotest
