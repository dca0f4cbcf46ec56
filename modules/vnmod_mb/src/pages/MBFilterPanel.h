#pragma once

// The filter page of the mixed-bed modules. The polisher module builds its own copy of the page
// beside this one: the class stays within its plug-in.
#include "MBPages.h"
#include "MBPageModule.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/iex/StackedLabel.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/BlockRowSizer.h>

#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/wrapsizer.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>
#include <wx/utils.h>
#include <optional>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>
#include <array>
#include <map>
#include <string>
#include <cmath>
#include <tuple>

namespace iex::mb
{

// The vessel and the beds; a check takes the installed vessel and resin volumes.
class [[gnu::visibility("hidden")]] MBFilterPanel : public DetailPage
{
public:
    MBFilterPanel(MBProject* project, wxWindow* parent)
        : DetailPage(project, parent, 4, MBPageModule(), ShownGroupsOf(*project))
    {
        // The vessel's inputs keep within their limits: a typed value outside is taken as the
        // limit it passes.
        m_style.typedToLimit = true;
        // A design's and a check's results in fixed decimals drop their trailing zeros ("8" for
        // a swelling of 8.00 %); a rental unit's result sheet shows all its decimals.
        m_style.trimShownZeros = !IsKind("RTUMB");
        // A rental unit's page is its result sheet: an Enter that changes no value leaves the
        // design uncalculated and the project unchanged, and shows the page again.
        if (IsKind("RTUMB"))
        {
            m_style.changeOnlyWhenChanged = true;
            m_style.calculateOnlyWhenChanged = true;
        }
        Create();
        // A rental unit's and a polisher's filters have been dimensioned on this page.
        if (IsKind("RTUMB") || project->GetModuleType() == "CP")
            if (DetailData* checked = project->FindDetail("project/ds.check"))
                checked->SetValue(true);
    }

protected:
    // A rental unit's gross flow rate or cycle time, entered anew, designs it under the busy
    // cursor; its diameter and its manual capacity design it without.
    void DoUpdateValues() override
    {
        std::optional<wxBusyCursor> busy;
        if (IsKind("RTUMB") && PlantFigureEntered())
            busy.emplace();
        DetailPage::DoUpdateValues();
    }
    bool PlantFigureEntered() const
    {
        MBProject& p = *ProjectAs<MBProject>();
        const DetailData* flow = p.FindDetail("project/qbrutto");
        const DetailData* cycle = p.FindDetail(p.RunTimeKey(), p.RunTimeStep());
        return (flow && flow->HasChanged()) || (cycle && cycle->HasChanged());
    }
    // The bed's limits first, then its dimensioning; a rental unit's resin ratio before both.
    static std::vector<int> ShownGroupsOf(MBProject& project);
    // How a row of the dimensioning table shows its numbers: in decimals or in significant digits,
    // their count, and the anion resin's count where it differs (-1: the same).
    struct Shown
    {
        Shown(int decimals) : precision(decimals) {}
        Shown(VtTextCtrlFormat f, int p, int anion = -1, int anionShownAs = -1)
            : format(f), precision(p), anionPrecision(anion), anionFormat(anionShownAs)
        {
        }
        VtTextCtrlFormat format = Fixed;
        int precision = 0;
        int anionPrecision = -1;
        int anionFormat = -1; // a VtTextCtrlFormat where the anion resin's differs
        int Anion() const { return anionPrecision >= 0 ? anionPrecision : precision; }
        VtTextCtrlFormat AnionFormat() const
        {
            return anionFormat >= 0 ? static_cast<VtTextCtrlFormat>(anionFormat) : format;
        }
    };
    // A row shown in a format of its own, by the row's detail: decimals or significant digits,
    // their count, and the anion resin's count (-1: the same).
    struct RowFormat
    {
        std::string key;
        VtTextCtrlFormat format = Fixed;
        int precision = 0;
        int anionPrecision = -1;
        int anionFormat = -1; // a VtTextCtrlFormat where the anion resin's differs
    };
    // The format of a bed's row on this page: an installed bed and a rental unit show a few rows
    // otherwise.
    Shown ShownFor(const char* key, Shown shown) const;
    // The rows an installed bed or a ready-to-use unit shows otherwise than a design: an
    // installed bed's vessel and volumes as they were built (significant digits), its capacities
    // in whole equivalents; a rental unit's vessel as its
    // catalogue size and its small area in four decimals.
    const std::vector<RowFormat>& KindFormats() const;
    // The unit a row of a detail the page shows names (ISO): the detail's, or for a few rows the
    // same measure under the name the bed's figures are stated in.
    static const char* RowUnit(const std::string& key);
    // A number row's field: its unit named as the row states it, and a result judged against the
    // range every result of its row has.
    void Made(VtTextCtrl* field, const std::string& key, bool input);

    // The unit cell of a row: the unit its detail is stated in (or the row's own name for it),
    // nothing where the detail is missing.
    void UnitCell(wxFlexGridSizer* grid, const char* key, int compartment, int component);
    // The figures cell of a row with one figure per resin, or the anion's alone: a box at the
    // right of the column, so that each figure stands under its resin's heading.
    wxSizer* ResinCells(wxFlexGridSizer* grid);
    // A number field of the table, with its window id; a missing detail is named.
    VtTextCtrl* ValueField(wxSizer* cells, const char* key, int compartment, int component, bool input, int precision,
                           VtTextCtrlFormat format, double hi);
    // A row of the dimensioning table (label, unit, figures, remark): one value (of the filter or
    // the bed) or one per resin, ending in a column of remarks (openEnd: the caller fills it).
    void Row(wxFlexGridSizer* grid, const char* label, const char* key, bool perResin, bool input, Shown shown,
             double hi = 1e9, const char* remark = nullptr, bool openEnd = false);
    // The last cell of a row of the bed alone: a remark on the row, or nothing.
    void EndRow(wxFlexGridSizer* grid, const char* remark = nullptr);
    // A text of the table that is no row label (a rental unit's step title, a remark): it starts
    // at the left of its cell, where the row labels stand at the right of theirs.
    wxStaticText* AtCellStart(wxSizer* grid, wxStaticText* text);
    // A cell of the grid left empty (5 by 5 pixels, bordered as the figures are).
    void EmptyCell(wxSizer* grid);

    void DoCreateControls() override;

    // Out of manual mode the operating capacities are the design's: a capacity stated before is
    // given up whenever the page opens or calculates, so that what the page shows unticked is
    // what the design gives. The number of capacity fields the layout has (each reset to 0).
    // leavingManual: "Manual input" has just been cleared, and every capacity typed by hand is
    // given up, also one whose row the page no longer shows.
    int ClearGivenCapacities(bool leavingManual = false);

    // Opening the page: unticked, the capacities the design gives, calculated before the page
    // shows them. A rental unit's page is its result sheet and is calculated on every opening.
    void DoPrepare() override;

    // A capacity typed in manual mode is the engineer's: it is kept as the given capacity,
    // which the design takes instead of its own, for as long as "Manual input" stays ticked.
    void Calculate() override;
    void DoTransferDetailsToWindows() override;
    // In manual mode an Enter in a capacity field states the capacity it shows, typed or not.
    bool EnterStatesValue(const VtTextCtrl* field) const override;

private:
    struct ManualCapacity
    {
        std::string shown, given;
        int component;
    };
    inline static const ManualCapacity kManualCapacities[] = {{"compcomp/nk", "compcomp/nk.init", 1},
                                                              {"compcomp/nk", "compcomp/nk.init", 2},
                                                              {"compcomp/nk.a3sio2", "compcomp/nk.a3sio2.init", 2},
                                                              {"compcomp/nk.sio2", "compcomp/nk.sio2.init", 2}};

    // Every value field is as wide as the widest resin name needs to stand whole in a field (at
    // least 100 pixels), so that the names and the columns under them line up.
    int ResinFieldWidth();
    // What a resin's name field adds to its read-only style: a rental unit frames it in rich text
    // as its results, a check as its results and at the right of the field; a design neither.
    long NameStyle() const;
    wxSize FieldSize() const { return FromDIP(wxSize(m_style.fieldWidth, -1)); }
    void SpecificationWidth(VtTextCtrl* field);
    // A column heading of the resins, in a read-only field as wide as their values.
    void HeaderCell(wxSizer* grid, const wxString& text);
    // The resin's name in a read-only field, shown again with the values.
    void ResinNameCell(wxSizer* grid, int component);

    // A value of the anion resin alone, in its column.
    void AnionRow(wxFlexGridSizer* grid, const char* label, const char* key, Shown shown, bool input = false);

    bool Manual() const { return m_manualAllowed && ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"); }

    // The window ids the page's fields are made with: "Manual input", the capacities that may be
    // stated by hand, and a rental unit's inner diameter; every other field takes one of its own.
    static constexpr int kManualInputId = 10505;
    // The border of the grid's figures and empty cells: left, right and top.
    static constexpr int kCellSides = wxLEFT | wxRIGHT | wxTOP;
    static constexpr int kCellBorder = 3;
    int FieldId(const std::string& key, int component) const;

    // The limits come from the catalogue each time the units change, so that they follow the
    // unit system, and a changed catalogue shows on the next switch as on the next opening.
    void DoUpdateUnits() override;

    // The bed's vessel, velocities and bed depths against the catalogue's limits; a ready-to-use
    // unit has its own. Inputs keep their entries within them, results outside are coloured.
    void UpdateLimits();

    static constexpr int kFilterLabelWidth = 150;
    // The page's results with their detail.
    std::vector<std::pair<VtTextCtrl*, std::string>> m_results;
    bool m_manualAllowed = false;
    bool m_wasManual = false;
    bool m_rtu = false; // a ready-to-use unit's page
    // A rental unit's sheet: the sunken window it scrolls in and the panel its controls stand on.
    wxScrolledWindow* m_frame = nullptr;
    wxPanel* m_body = nullptr;
    wxWindow* Body() { return m_body ? m_body : static_cast<wxWindow*>(this); }
    // The sides of the grid's cells that keep a border: a rental unit's every side.
    int m_cellSides = kCellSides;
    std::map<std::string, double> m_shownCapacities;

    int m_resins = 2;
};

} // namespace iex::mb
