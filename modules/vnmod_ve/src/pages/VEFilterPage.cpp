// "Filter dimensioning": the filters of a demineralization line and their compartments.
#include "VEPages.h"
#include <vngui/controls/VtStaticText.h>
#include "VEDimensioningPageModule.h"

#include <vndb/MasterDatabase.h>
#include <vngui/controls/Validator.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/Settings.h>

#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace iex::ve
{

using namespace dimensioning;

namespace
{

// An input's upper limit that stands for none: the field tests its least value only.
constexpr double kOpenEnd = 1e9;

// ---- Filter dimensioning --------------------------------------------------------------------

class VEFilterPanel : public DetailPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VEFilterPanel() : DetailPage(DimensioningPageModule()), m_setUp(nullptr) {}
    VE_DECLARE_PAGE_CLASS(VEFilterPanel);

    VEFilterPanel(VEBaseProject* project, wxWindow* parent)
        : DetailPage(project, parent, 5, DimensioningPageModule(), VEG_FILTER), m_setUp(project)
    {
        m_servesCheck = IsCheckProject(project);
        // The entries are typed from the left; the figures the page shows stand framed, to the
        // right, its texts framed too.
        m_style.inputAlignment = 0;
        m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        m_style.textCellStyle = wxBORDER_STATIC;
        // What the page's own controls send stops at the page, as on the plant page.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
        // The filters are dimensioned whenever the page opens (an installed line is rated), so
        // that the page never shows the figures of an earlier run.
        Recalculate();
        Refresh();
    }

protected:
    // The page framework sets the status back on opening and with every entry; what the data
    // were set up for stays.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    void DoCreateControls() override
    {
        // The grid is built row by row (the order of the tab key), its fields are bound position
        // by position, the inert totals last.
        m_holdBindings = true;
        // The places of the step columns: the resins the line has, and a lift bed's lower chamber
        // in its weak resin's place (it holds the resin of the upper one).
        const std::vector<int> positions = Places();
        const auto present = [this](int p) { return HasPosition(p); };
        const auto filter = [this](int p) { return HasFilterField(p); };
        const std::vector<int> filterPlaces = FilterPlaces(positions);
        const auto cover = [this](int p) { return HasPosition(p) && IsCoverStep(p); };
        // A column per step, holding the fields of its weak and its strong resin side by side,
        // every field as wide as the longest resin name the line shows (at least 110 pixels).
        std::vector<PositionGroup> steps{{"Cation step", {POS_WAC, POS_SAC}}, {"Anion step", {POS_WBA, POS_SBA}}};
        if (HasPosition(POS_POLISHER))
            steps.push_back({"Polisher step", {POS_POLISHER}});
        SetPositionGroups(steps);
        std::vector<wxString> names;
        for (int p : positions)
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Component, s, f, c, k);
            if (const DetailData* name = s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k))
                names.push_back(name->GetStringValue());
        }
        MeasureTextColumn(names);
        auto* top = new wxBoxSizer(wxVERTICAL);
        // The grid scrolls within a sunken frame, its controls on a panel of their own, with the
        // page's messages below the frame.
        const bool installed = HasInstalledVessels();
        wxBoxSizer* gridHolder = top;
        m_host = this;
        {
            wxPanel* inner = NewScrolledFrame(m_scroll);
            top->Add(m_scroll, 1, wxEXPAND);
            gridHolder = new wxBoxSizer(wxVERTICAL);
            inner->SetSizer(gridHolder);
            m_host = inner;
        }
        wxWindow* host = m_host;
        auto* g = NewGrid(PositionGridColumns(positions));
        wxStaticText* stepLabel = Heading(host, g, "Step");
        m_headings.insert(stepLabel);
        g->AddSpacer(5);
        AddGroupCells(g, [&](const PositionGroup& step, wxSizer* cell) {
            wxStaticText* head = Heading(host, cell, step.title, wxALIGN_CENTER_VERTICAL);
            if (wxSizerItem* item = cell->GetItem(head))
                item->SetFlag(item->GetFlag() | wxALIGN_CENTER_HORIZONTAL);
        });
        // The process of each step, once, over the width of its column.
        AddText(host, g, "Process");
        g->AddSpacer(5);
        AddGroupCells(g, [&](const PositionGroup& step, wxSizer* cell) {
            // A description longer than the column breaks into lines (up to three).
            const auto places = std::count_if(step.positions.begin(), step.positions.end(), [&](int p) {
                return std::find(positions.begin(), positions.end(), p) != positions.end();
            });
            const int width = std::max<int>(1, places) * (m_textWidth + 4) - 4;
            const int lines =
                std::min(3, GetTextExtent(ProcessText(step.positions.back())).x / std::max(1, width - FromDIP(36)) + 1);
            const int height = lines > 1 ? lines * (GetCharHeight() + FromDIP(2)) + FromDIP(14) : -1;
            auto* process = new wxTextCtrl(host, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_textWidth, height),
                                           wxTE_READONLY | wxBORDER_STATIC |
                                               (lines > 1 ? wxTE_MULTILINE | wxTE_NO_VSCROLL | wxTE_BESTWRAP : 0));
            process->SetName("process");
            process->SetBackgroundColour(vt_colours::ReadOnly());
            m_processes.emplace_back(process, step.positions.back());
            cell->Add(process, 1, wxEXPAND | wxLEFT | wxTOP, 2);
        });
        ShowProcesses();
        AddPositionTextRow(host, g, positions, "Component", "compcomp/resin.type", Level::Component, present);
        AddPositionTextRow(host, g, positions, "Resin type", "compcomp/resin.name", Level::Component, present);
        AddPositionRow(host, g, positions, "Total resin volume (as delivered)", "compcomp/vol.delivered",
                       Level::Component, false, 0, 0.0, 1e9, present);
        AddPositionRow(host, g, positions, "Swelling rate", "compcomp/sr", Level::Component, false, 2, 0.0, 1e9,
                       present);
        const bool anyInert = std::any_of(positions.begin(), positions.end(), [this](int p) { return IsInertStep(p); });
        if (anyInert)
            InertTotalRows(g, positions);
        Section(g, positions, "Filter geometry");
        AddPositionRow(host, g, filterPlaces, "Filter area", "filter/fa", Level::Filter, false, 2, 0.0, 1e9,
                       filter);
        AddPositionRow(host, g, filterPlaces, "Minimum cylindric filter height", "filter/h.cyl", Level::Filter, false, 0, 0.0, 1e9,
                       filter);
        AddPositionRow(host, g, filterPlaces, "Pressure loss", "filter/dpmax", Level::Filter, false, 2, 0.0, 1e9,
                       filter);
        AddPositionRow(host, g, filterPlaces, "Cross flow velocity", "filter/v", Level::Filter, false, 2, 0.0, 1e9,
                       filter);
        Section(g, positions, "Filter compartment");
        AddPositionRow(host, g, positions, "Pressure loss", "compartment/dpmax", Level::Compartment, false, 2);
        AddPositionRow(host, g, positions, "Resin volume (inert)", "compartment/vol.inert", Level::Compartment,
                       false, 0);
        AddPositionRow(host, g, positions, "Resin volume (cover)", "compartment/vol.cover", Level::Compartment,
                       false, 0, 0.0, 1e9, present);
        AddPositionRow(host, g, positions, "Resin volume (as delivered)", "compcomp/vol.deliver", Level::Component,
                       false, 0);
        // Only a step with an inert layer has inert resin, only one with a cover layer cover resin.
        for (int p : positions)
        {
            if (VtTextCtrl* inert = FindFieldAt("compartment/vol.inert", p))
                inert->Enable(IsInertStep(p));
            if (VtTextCtrl* cover = FindFieldAt("compartment/vol.cover", p))
                cover->Enable(IsCoverStep(p));
        }
        for (int i = 0; i < PositionGridColumns(positions); ++i)
            g->AddSpacer(FromDIP(6));
        // The freeboard is entered as a share of the bed where the process backwashes in the
        // vessel, elsewhere as a height.
        auto ratio = [this](int p) { return IsRatioStep(p); };
        // A lift-bed anion with a weak base resin of its own also takes that resin's freeboard
        // as a height.
        auto height = [this](int p) { return !IsRatioStep(p) || IsLiftBedWeakBase(p); };
        if (HasInstalledVessels())
        {
            // Installed vessels: the freeboard follows from the entered cylinder height.
            AddPositionRow(host, g, positions, "Freeboard ratio", "compartment/h.fb.ratio", Level::Compartment, false,
                           2);
            AddPositionRow(host, g, positions, "Freeboard", "compartment/h.fb", Level::Compartment, false, 0);
        }
        else
        {
            AddPositionRow(host, g, positions, "Freeboard ratio", "compartment/h.fb.ratio.in", Level::Compartment,
                           true, 6, 10.0, 200.0, ratio, Significant);
            AddPositionRow(host, g, positions, "Freeboard ratio (after rounding)", "compartment/h.fb.ratio",
                           Level::Compartment, false, 2);
            AddPositionRow(host, g, positions, "Freeboard", "compartment/h.fb.in", Level::Compartment, true, 6, 0.0,
                           5000.0, height, Significant);
            AddPositionRow(host, g, positions, "Freeboard (after rounding)", "compartment/h.fb", Level::Compartment,
                           false, 0);
        }
        if (anyInert)
            AddPositionRow(host, g, positions, "Bed depth (inert)", "compartment/sh.inert", Level::Compartment, true,
                           6, 0.0, kOpenEnd, [this](int p) { return IsInertStep(p); },
                           Significant);
        AddPositionRow(host, g, positions, "Bed depth (cover)", "compartment/sh.cover", Level::Compartment, true, 6,
                       0.0, 1000.0, cover, Significant);
        // The bed depths are judged against the depths a vessel allows: a depth outside them is
        // coloured (the calculation flags it).
        const DetailData depth = ProcessSetting("sh.limit", "-");
        const double depthMin = Ranged(depth) ? depth.GetMinValue() : 0.0;
        const double depthMax = Ranged(depth) ? depth.GetMaxValue() : 1e9;
        AddPositionRow(host, g, positions, "Max. total bed depth", "compartment/sh.max.total", Level::Compartment,
                       false, 0, depthMin, depthMax, cover);
        AddPositionRow(host, g, positions, "Bed depth (resin as delivered)", "compcomp/sh.deliver", Level::Component,
                       false, 0, depthMin, depthMax);
        AddPositionRow(host, g, positions, "Bed depth (resin regenerated)", "compcomp/sh.regen", Level::Component,
                       false, 0, depthMin, depthMax);
        AddPositionRow(host, g, positions, "Bed depth (resin exhausted)", "compcomp/sh.exhaust", Level::Component,
                       false, 0, depthMin, depthMax);
        // The vessels of an installed line are given: their cylinder heights are entered, and the
        // freeboard is what they leave above the beds.
        // An installed vessel's cylinder height is held from 0 up, with no upper end.
        AddPositionRow(host, g, positions, "Minimum cylindric height", "compartment/h.cyl", Level::Compartment,
                       HasInstalledVessels(), 0, 0.0, HasInstalledVessels() ? kOpenEnd : 999999.0);
        BindHeldFieldsByPosition();
        std::vector<int> judged = positions;
        judged.insert(judged.end(), filterPlaces.begin(), filterPlaces.end());
        std::sort(judged.begin(), judged.end());
        judged.erase(std::unique(judged.begin(), judged.end()), judged.end());
        JudgeResults(judged, depthMin, depthMax);
        if (installed)
        {
            TakeEmptiedHeightsAsZero(positions);
            AlignInputsLeft(positions);
        }
        AlignRowLabels(g);
        if (installed)
            LayOutInstalledGrid(g);
        gridHolder->Add(g, 0, wxALL, 3);
        AddMessageArea(this, top);
        SetSizer(top);
        FitScrolledGrid();
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        FitScrolledGrid();
    }

    void FitScrolledGrid()
    {
        if (!m_scroll)
            return;
        m_scroll->Layout();
        m_scroll->FitInside();
    }

    // An installed line's grid: labels, units and step heads on a border of 3 beside and
    // above them (a few rows below as well), the section headings on one of 5; the cation and
    // anion cells centred boxes whose fields stand on a border to their left and above; the
    // polisher's field and the step heads standing in the grid itself; every empty cell a
    // centred 5 x 5 spacer.
    void LayOutInstalledGrid(wxFlexGridSizer* g)
    {
        const auto cols = static_cast<std::size_t>(std::max(1, g->GetCols()));
        const std::size_t count = g->GetItemCount();
        const int sides = wxLEFT | wxRIGHT | wxTOP;
        const auto hasWindow = [](wxSizer* sizer, auto&& self) -> bool {
            for (wxSizerItem* child : sizer->GetChildren())
                if (child->GetWindow() || (child->GetSizer() && self(child->GetSizer(), self)))
                    return true;
            return false;
        };
        const auto keysIn = [](wxSizerItem* item, std::set<wxString>& keys, auto&& self) -> void {
            if (auto* field = dynamic_cast<VtTextCtrl*>(item->GetWindow()))
                keys.insert(field->GetName());
            if (wxSizer* sizer = item->GetSizer())
                for (wxSizerItem* child : sizer->GetChildren())
                    self(child, keys, self);
        };
        // A box holding one window only gives the window to the grid's cell.
        const auto standInGrid = [g](wxSizerItem* item) -> wxWindow* {
            wxSizer* box = item->GetSizer();
            if (!box || box->GetItemCount() != 1 || !box->GetItem(std::size_t{0})->GetWindow())
                return nullptr;
            wxWindow* window = box->GetItem(std::size_t{0})->GetWindow();
            box->Detach(window);
            item->AssignWindow(window);
            window->SetContainingSizer(g);
            return window;
        };
        for (std::size_t row = 0; row * cols < count; ++row)
        {
            auto* label = dynamic_cast<wxStaticText*>(g->GetItem(row * cols)->GetWindow());
            const bool heading = label && m_headings.count(label) > 0;
            std::set<wxString> keys;
            for (std::size_t c = 1; c < cols && row * cols + c < count; ++c)
                keysIn(g->GetItem(row * cols + c), keys, keysIn);
            const bool process = !heading && label && row == 1;
            const bool inert = keys.count("project/vol.inert.total") || keys.count("project/vol.inert.total.uc");
            const bool swelling = keys.count("compcomp/sr") > 0;
            const bool labelBelow =
                swelling || keys.count("compartment/sh.cover") || keys.count("compartment/sh.max.total");
            const bool unitBelow = labelBelow || keys.count("compcomp/sh.regen") || keys.count("compcomp/sh.exhaust") ||
                                   keys.count("compartment/h.cyl");
            for (std::size_t c = 0; c < cols && row * cols + c < count; ++c)
            {
                wxSizerItem* item = g->GetItem(row * cols + c);
                const bool gap = c == 3 || c == 5;
                if (item->IsSpacer() || (item->GetSizer() && !hasWindow(item->GetSizer(), hasWindow)))
                {
                    item->AssignSpacer(FromDIP(5), FromDIP(5));
                    item->SetFlag(wxALIGN_CENTER | (swelling && gap ? wxBOTTOM : 0));
                    item->SetBorder(swelling && gap ? FromDIP(3) : 0);
                    continue;
                }
                if (c == 0)
                {
                    if (heading)
                        item->SetFlag(wxALIGN_CENTER_VERTICAL | sides);
                    else
                        item->SetFlag(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | sides | (labelBelow ? wxBOTTOM : 0));
                    item->SetBorder(FromDIP(heading && row > 0 ? 5 : 3));
                    continue;
                }
                if (c == 1)
                {
                    item->SetFlag(wxALIGN_CENTER_VERTICAL | sides | (unitBelow ? wxBOTTOM : 0));
                    item->SetBorder(FromDIP(3));
                    continue;
                }
                const bool polisher = c == 6;
                if (row == 0 || polisher)
                    if (standInGrid(item))
                    {
                        if (process)
                        {
                            item->SetFlag(wxEXPAND | wxALIGN_RIGHT | sides);
                            item->SetBorder(FromDIP(5));
                        }
                        else
                        {
                            item->SetFlag(wxALIGN_CENTER | sides | (swelling ? wxBOTTOM : 0));
                            item->SetBorder(FromDIP(3));
                        }
                        item->SetProportion(0);
                        continue;
                    }
                wxSizer* box = item->GetSizer();
                if (!box)
                    continue;
                item->SetBorder(FromDIP(3));
                if (process)
                    item->SetFlag(wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);
                else if (inert)
                    item->SetFlag(wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);
                else
                    item->SetFlag(wxALIGN_CENTER | wxLEFT | wxRIGHT | (swelling ? wxBOTTOM : 0));
                for (wxSizerItem* part : box->GetChildren())
                    if (part->GetWindow())
                    {
                        part->SetFlag(process ? wxEXPAND | wxLEFT | wxTOP : wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP);
                        part->SetBorder(FromDIP(3));
                    }
            }
        }
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        ShowProcesses();
        FitScrolledGrid();
    }

    void DoTransferDetailsToWindows() override
    {
        UpdateCatalogueLimits();
        DetailPage::DoTransferDetailsToWindows();
    }

    // The filters are dimensioned with the first-time defaults when the project is opened for
    // the first time; an installed line is rated as its project does, its filters' cover depths
    // and freeboards left at 0 first taking their catalogue figures when the page is set up.
    void RunCalculation() override
    {
        auto* project = ProjectAs<VEBaseProject>();
        const bool initialise = !m_dimensioned && m_firstOpening;
        m_dimensioned = true;
        if (project->RatesInstalledLine())
        {
            if (initialise)
                project->InitializeFilter();
            DetailPage::RunCalculation();
            return;
        }
        project->FilterDimension(initialise);
    }

    bool DoValidate() override
    {
        bool ok = true;
        if (HasInstalledVessels())
            Guarded("CheckFilterHeights", [&] { ok = CheckFilterHeights(); });
        return ok;
    }

private:
    SetUpStatus m_setUp;
    // An installed line's vessels, a multistep vessel's chambers among them, are given: their
    // cylinder heights are entered and their freeboards follow.
    bool HasInstalledVessels() const { return ProjectAs<VEBaseProject>()->RatesInstalledLine(); }

    // Every compartment of an installed line needs its cylinder height, and the height must
    // leave a freeboard above the bed; the leftmost compartment that fails gets the focus.
    bool CheckFilterHeights()
    {
        bool heightMissing = false, freeboardNegative = false;
        VtTextCtrl* focus = nullptr;
        std::vector<std::tuple<int, int, int>> seen;
        for (int p : Places())
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Compartment, s, f, c, k);
            if (s < 0 || f < 0 || c < 0)
                continue;
            const std::tuple<int, int, int> compartment{s, f, c};
            if (std::find(seen.begin(), seen.end(), compartment) != seen.end())
                continue;
            seen.push_back(compartment);
            const DetailData* height = Find("compartment/h.cyl", s, f, c);
            const DetailData* freeboard = Find("compartment/h.fb", s, f, c);
            // A value that is not a number is left to the calculation's messages.
            const bool missing = height && height->GetDoubleValue() <= 0.0;
            const bool negative = freeboard && freeboard->GetDoubleValue() <= 0.0;
            if (!missing && !negative)
                continue;
            heightMissing = heightMissing || missing;
            freeboardNegative = freeboardNegative || negative;
            if (!focus)
                focus = FindFieldAt("compartment/h.cyl", p);
        }
        if (!heightMissing && !freeboardNegative)
            return true;
        // A missing height comes first: the freeboards follow from the heights once given.
        const wxString missingText = wxGetTranslation("One or more cylindrical heights are not specified!\n\n"
                                                      "Please specify ALL cylindrical heights!");
        const wxString negativeText = wxGetTranslation("One or more free board heights are negative!\n\n"
                                                       "Please adjust the cylindrical heights!");
        if (heightMissing)
            gui_utils::ShowMessage(missingText, wxGetTranslation("Cylindrical heights missing"), wxOK | wxICON_ERROR,
                                   this);
        else
            gui_utils::ShowMessage(negativeText, wxGetTranslation("Free board heights negative"), wxOK | wxICON_ERROR,
                                   this);
        if (focus)
            focus->SetFocus();
        return false;
    }

    // The results are judged as the vessels allow: a compartment's total bed depth and every
    // resin's bed depths against the depths a vessel takes ("sh.limit"), coloured outside; a
    // polisher's resin depths only against the least of them where an installed line is rated,
    // against nothing but 0 where one is designed (its bed is sized by the line's cycle). Every
    // other figure but the swelling rate is marked when it falls below 0. A designed polisher's
    // total bed depth shows two decimals; an installed line's filter areas whole square metres.
    void JudgeResults(const std::vector<int>& positions, double depthMin, double depthMax)
    {
        const bool rating = ProjectAs<VEBaseProject>()->RatesInstalledLine();
        static const char* const belowZero[] = {
            "compcomp/vol.delivered", "filter/fa",        "filter/h.cyl",         "filter/dpmax",
            "filter/v",               "compartment/dpmax", "compartment/vol.inert", "compartment/vol.cover",
            "compcomp/vol.deliver",   "compartment/h.fb.ratio", "compartment/h.fb", "compartment/h.cyl"};
        auto shownOnly = [this](const char* key, int p) -> VtTextCtrl* {
            VtTextCtrl* field = FindFieldAt(key, p);
            return field && !field->IsEditable() ? field : nullptr;
        };
        // The figures shown from 0 are judged by their least value only: 999999 bounds nothing
        // (the freeboards of beds backwashed outside their vessels take theirs with the
        // catalogue's limits).
        auto minimumOnly = [](VtTextCtrl* field) {
            if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator()))
                v->SetFlags(v->GetFlags() & ~Validator::MaxCheck);
        };
        for (int p : positions)
        {
            for (const char* key : belowZero)
                if (VtTextCtrl* field = shownOnly(key, p))
                {
                    SetFieldLimits(field, 0.0, 999999.0);
                    minimumOnly(field);
                }
            if (VtTextCtrl* total = shownOnly("compartment/sh.max.total", p))
            {
                SetFieldLimits(total, depthMin, depthMax);
                if (p == POS_POLISHER && !rating)
                    if (auto* v = dynamic_cast<DoubleValidator*>(total->GetValidator()))
                        v->SetPrecision(2);
            }
            for (const char* key : {"compcomp/sh.deliver", "compcomp/sh.regen", "compcomp/sh.exhaust"})
                if (VtTextCtrl* depth = shownOnly(key, p))
                {
                    if (p != POS_POLISHER)
                        SetFieldLimits(depth, depthMin, depthMax);
                    else if (rating)
                    {
                        // An installed polisher's bed is judged by the least depth a vessel
                        // takes only; its limits are still the vessel's.
                        SetFieldLimits(depth, depthMin, depthMax);
                        minimumOnly(depth);
                    }
                    else
                        SetFieldLimits(depth, 0.0, 1e9);
                }
            if (VtTextCtrl* area = rating ? shownOnly("filter/fa", p) : nullptr)
                if (auto* v = dynamic_cast<DoubleValidator*>(area->GetValidator()))
                    v->SetPrecision(0);
        }
        for (const char* key : {"project/vol.inert.total", "project/vol.inert.total.uc"})
            if (VtTextCtrl* total = shownOnly(key, -1))
            {
                SetFieldLimits(total, 0.0, 999999.0);
                minimumOnly(total);
            }
    }

    // An installed vessel's cylinder height emptied and entered counts as 0: the height then
    // stands as missing, which the page says when it is left. (An emptied inert or cover depth
    // stays refused: 0 lies below its least value.)
    void TakeEmptiedHeightsAsZero(const std::vector<int>& positions)
    {
        for (int p : positions)
            if (VtTextCtrl* field = FindFieldAt("compartment/h.cyl", p); field && field->IsEditable())
                SetEmptiedValue(field, 0.0);
    }

    // An installed line's inputs (inert and cover depths, cylinder heights) stand left in their
    // fields, apart from the right-aligned figures the calculation shows.
    void AlignInputsLeft(const std::vector<int>& positions)
    {
        for (int p : positions)
            for (const char* key : {"compartment/sh.inert", "compartment/sh.cover", "compartment/h.cyl"})
                if (VtTextCtrl* field = FindFieldAt(key, p); field && field->IsEditable())
                    field->SetWindowStyleFlag((field->GetWindowStyleFlag() & ~wxTE_RIGHT) | wxTE_LEFT);
    }

    // The process of a position as the arrangement page names it.
    void ShowProcesses()
    {
        for (auto& [field, p] : m_processes)
            field->ChangeValue(ProcessText(p));
    }

    // The module catalogue's description of the step's process, translated; a process the
    // catalogue does not describe shows none.
    wxString ProcessText(int p) const
    {
        const wxString code = ProcessOf(p);
        const std::string description = MasterDatabase::GetProcessDescription(
            ProjectAs<VEBaseProject>()->GetModuleType(), code.utf8_string());
        return description.empty() ? wxString() : wxGetTranslation(wxString::FromUTF8(description));
    }

    // A heading in bold, made so (AddBoldText), translated with the page's labels.
    wxStaticText* Heading(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags = 0)
    {
        wxStaticText* text =
            AddBoldText(parent, sizer, wxGetTranslation(english), m_style.labelId, flags, m_style.labelAlignment);
        AddTranslated(text, english);
        return text;
    }

    void Section(wxFlexGridSizer* grid, const std::vector<int>& positions, const char* title)
    {
        wxStaticText* text = Heading(m_host, grid, title);
        m_headings.insert(text);
        for (int i = 1; i < PositionGridColumns(positions); ++i)
            grid->AddSpacer(5);
    }

    wxString ProcessOf(int p) const
    {
        if (ProjectAs<VEBaseProject>()->IsMsProcess())
            return "MS";
        if (p == POS_POLISHER)
            return ProjectAs<VEBaseProject>()->GetProcessP();
        return p <= POS_SAC ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA();
    }

    // The freeboard input the calculation reads: a share of the bed where the resin backwashes
    // in its vessel (in a lift bed only the weak resin's lower chamber), elsewhere a height.
    bool IsRatioStep(int p) const
    {
        const wxString process = ProcessOf(p);
        return process == "GS" || process == "GG" || process == "RB" ||
               (process == "LB" && (p == POS_WAC || p == POS_WBA));
    }

    // The weak base resin of a lift-bed anion, where the line has one: its place holds a
    // freeboard ratio and a freeboard height both.
    bool IsLiftBedWeakBase(int p) const
    {
        return p == POS_WBA && ProcessOf(p) == "LB" && HasPosition(POS_WBA);
    }

    static wxString ResinKey(int p, const wxString& polisherConfig)
    {
        switch (p)
        {
        case POS_WAC: return "wac";
        case POS_SAC: return "sac";
        case POS_WBA: return "wba";
        case POS_SBA: return "sba";
        default: return polisherConfig == "WAC" ? "wac" : "sac";
        }
    }

    // A catalogue setting, the process's own row first, else the general one; not ok when
    // neither exists.
    DetailData ProcessSetting(const wxString& name, const wxString& process) const
    {
        DetailData d = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), name.ToStdString(), "-", "-", process.ToStdString());
        if (!d.IsOk() && process != "-")
            d = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), name.ToStdString(), "-", "-", "-");
        return d;
    }

    // The limits of the freeboard, inert and cover inputs follow the catalogue: the freeboard per
    // process and resin, the inert layer by the class of the filter diameter (which the
    // calculation may have changed), the cover layer in general. A catalogue row without a
    // range (0 to 0) leaves the field's own limits, so it never forces a value to 0.
    void UpdateCatalogueLimits()
    {
        const double limit1 = ProcessSetting("d.inert.limit.1", "-").GetDoubleValue();
        const double limit2 = ProcessSetting("d.inert.limit.2", "-").GetDoubleValue();
        const DetailData cover = ProcessSetting("sh.cover.limit", "-");
        for (int p : Places())
        {
            const wxString process = ProcessOf(p);
            const bool ratio = IsRatioStep(p);
            const wxString name = ratio && process != "LB" ? wxString("h.fb.ratio.limit")
                                                           : "h.fb.ratio.limit." + ResinKey(p, ProjectAs<VEBaseProject>()->GetConfigP());
            const DetailData freeboard = ProcessSetting(name, process);
            if (Ranged(freeboard))
                SetFieldLimits(ratio ? "compartment/h.fb.ratio.in" : "compartment/h.fb.in", p, freeboard.GetMinValue(),
                               freeboard.GetMaxValue());
            // The lift bed's own row of the weak base resin is a share; its height keeps to the
            // resin's general row, which is a height.
            const DetailData weakBaseHeight =
                IsLiftBedWeakBase(p) ? ProcessSetting("h.fb.ratio.limit.wba", "-") : DetailData();
            if (Ranged(weakBaseHeight))
                SetFieldLimits("compartment/h.fb.in", p, weakBaseHeight.GetMinValue(), weakBaseHeight.GetMaxValue());
            // An installed vessel's freeboard: of a bed backwashed outside its vessel in whole
            // millimetres within the resin's range, of the others to two decimals (the
            // polisher's in whole millimetres, without a range of its own).
            if (VtTextCtrl* installed = HasInstalledVessels() && p != POS_POLISHER ? FindFieldAt("compartment/h.fb", p) : nullptr)
                if (auto* v = dynamic_cast<DoubleValidator*>(installed->GetValidator()))
                {
                    const bool outside = process == "UC" || process == "WS";
                    v->SetPrecision(outside ? 0 : 2);
                    if (outside && Ranged(freeboard))
                        SetFieldLimits(installed, freeboard.GetMinValue(), freeboard.GetMaxValue());
                }
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Filter, s, f, c, k);
            const DetailData* diameter = Find("filter/d", s, f);
            const double d = diameter ? diameter->GetDoubleValue() : 0.0;
            const int diameterClass = d < limit1 ? 1 : (d > limit2 ? 3 : 2);
            const DetailData inert = ProcessSetting(wxString::Format("sh.inert.init.%d", diameterClass), process);
            // The inert layer is held from its least depth up, with no upper end.
            if (Ranged(inert))
                SetFieldLimits("compartment/sh.inert", p, inert.GetMinValue(), kOpenEnd);
            if (Ranged(cover))
                SetFieldLimits("compartment/sh.cover", p, cover.GetMinValue(), cover.GetMaxValue());
        }
    }

    static bool Ranged(const DetailData& d)
    {
        return d.IsOk() && d.HasMinValue() && d.HasMaxValue() && d.GetMaxValue() > d.GetMinValue();
    }

    std::vector<int> Places() const
    {
        std::vector<int> places = Positions();
        auto* project = ProjectAs<VEBaseProject>();
        if (project->IsCapProcess())
        {
            if (project->GetProcessC() == "LB" && !HasPosition(POS_WAC))
                places.push_back(POS_WAC);
            if (project->GetProcessA() == "LB" && !HasPosition(POS_WBA))
                places.push_back(POS_WBA);
        }
        std::sort(places.begin(), places.end());
        return places;
    }

    // The places of the filter rows: a side's filter belongs to its strong resin's place, which a
    // side of a weak resin alone takes in its weak resin's stead (the project gives that place
    // the side's one resin, so the field shows the side's filter where its resin stands).
    std::vector<int> FilterPlaces(std::vector<int> places) const
    {
        for (const auto& [weak, strong] : {std::pair{POS_WAC, POS_SAC}, std::pair{POS_WBA, POS_SBA}})
            if (!HasPosition(strong))
                std::replace(places.begin(), places.end(), weak, strong);
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return places;
    }

    // The filter rows: a side's filter under its strong resin, the weak resin's own only where
    // the side has two filters; a multistep vessel is one filter, shown in the anion step.
    bool HasFilterField(int p) const
    {
        auto* project = ProjectAs<VEBaseProject>();
        const bool ms = project->IsMsProcess();
        switch (p)
        {
        case POS_WAC: return !ms && HasPosition(p) && project->IsTwoFilterC();
        case POS_SAC: return !ms;
        case POS_WBA: return HasPosition(p) && project->IsTwoFilterA();
        case POS_SBA: return true;
        default: return !ms && HasPosition(p);
        }
    }

    bool IsInertStep(int p) const
    {
        const wxString process = ProcessOf(p);
        return process == "WS" || process == "LB" || process == "UC" || process == "MS";
    }

    // The line's inert resin in the first step column: " QT61" the total of the steps that are
    // not "UC" (unless every step is), " QT69" that of the "UC" steps where there are any.
    void InertTotalRows(wxFlexGridSizer* g, const std::vector<int>& positions)
    {
        const auto uc = [this](int p) { return ProcessOf(p) == "UC"; };
        const bool allUc = std::all_of(positions.begin(), positions.end(), uc);
        const bool anyUc = std::any_of(positions.begin(), positions.end(), uc);
        std::vector<std::pair<const char*, const char*>> lines;
        if (!allUc)
            lines.emplace_back(" QT61", "project/vol.inert.total");
        if (anyUc)
            lines.emplace_back(" QT69", "project/vol.inert.total.uc");
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            if (i == 0)
            {
                AddText(m_host, g, "Total resin volume (inert)");
                AddUnitLabel(m_host, g, "l");
            }
            else
            {
                g->AddSpacer(5);
                g->AddSpacer(5);
            }
            AddGroupCells(g, [&](const PositionGroup& step, wxSizer* cell) {
                if (&step != &PositionGroups().front())
                    return;
                const bool installed = ProjectAs<VEBaseProject>()->RatesInstalledLine();
                // The check names an installed line's inert resins in bold (given before the label
                // is made, so it is styled and measured once), as a static text of the page like
                // its other labels; the design plainly.
                wxStaticText* label = nullptr;
                if (installed)
                {
                    label = NewStaticTextInFont(m_host, wxID_STATIC, VtStaticText::BoldFontOn(*m_host));
                    label->SetLabel(lines[i].first);
                }
                else
                    label = new wxStaticText(m_host, wxID_ANY, lines[i].first);
                cell->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);
                // An installed line's " QT61" total is 75 pixels wide, every other 80.
                const bool narrow = installed && i == 0 && !allUc;
                if (VtTextCtrl* total = AddCell(m_host, cell, lines[i].second, -1, -1, -1, -1, false, 0))
                    total->SetMinSize(FromDIP(wxSize(narrow ? 75 : 80, -1)));
            });
        }
    }

    bool IsCoverStep(int p) const
    {
        const wxString process = ProcessOf(p);
        return process == "GG" || process == "RB";
    }

    // The row labels stand right-aligned before their units; "Step" and the section headings
    // keep to the left of the label column.
    void AlignRowLabels(wxFlexGridSizer* grid)
    {
        const int columns = std::max(1, grid->GetEffectiveColsCount());
        int i = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (i++ % columns != 0)
                continue;
            auto* label = dynamic_cast<wxStaticText*>(item->GetWindow());
            if (label && m_headings.count(label) == 0)
                item->SetFlag((item->GetFlag() & ~wxALIGN_CENTER_HORIZONTAL) | wxALIGN_RIGHT);
        }
    }

    std::set<wxWindow*> m_headings;
    // The window the grid's controls stand on: the page, or an installed line's scrolled panel.
    wxWindow* m_host = this;
    wxScrolledWindow* m_scroll = nullptr;
    std::vector<std::pair<wxTextCtrl*, int>> m_processes;
    bool m_dimensioned = false;

    wxDECLARE_EVENT_TABLE();
};

// The page's own event table has no entries: every field's Enter is connected as the field is
// made, so the table only chains to the base's.
wxBEGIN_EVENT_TABLE(VEFilterPanel, DetailPage)
wxEND_EVENT_TABLE()

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VEFilterPanel, "VEFilterPanel", "VECFilterPanel")

} // namespace

ModulePanelBase* CreateFilterPage(VEBaseProject* project, wxWindow* parent)
{
    return new VEFilterPanel(project, parent);
}

} // namespace iex::ve
