// The polisher's filter dimensioning: the primary cation filter and the mixed bed side by side,
// one column each (the bed's resins in a pair of fields), on one table of rows. The engineer
// gives each step its cycle time, vessel diameter, wall, lining and freeboard ratio, and may
// state the operating capacities; the rest is what the design gives.
#include "CPPrimaryPage.h"

#include "pages/MBPageModule.h"
#include "pages/MBPages.h"
#include <vngui/panels/PageFrame.h>

#include <vngui/controls/FieldText.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/DetailPage.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace iex::cp
{

namespace
{

class CPFilterPanel : public DetailPage
{
public:
    // The window numbers of the manual switch and of the capacity fields.
    static constexpr wxWindowID kManualInput = 10103, kCationCapacity = 10104, kBedCationCapacity = 10105,
                                kBedAnionCapacity = 10106, kSilicaCapacity = 10107, kA3SilicaCapacity = 10108;

    CPFilterPanel(CPProject* project, wxWindow* parent)
        : DetailPage(project, parent, 4, iex::mb::MBPageModule(), {MBG_DIMENSIONING, MBG_FILTER_LIMITS})
    {
        // The vessel's inputs keep within their limits: a typed value outside is taken as the
        // limit it passes.
        m_style.typedToLimit = true;
        // Every Enter designs the plant and shows the page again; only a changed value marks the
        // project changed and sets its status back to this page's.
        m_style.changeOnlyWhenChanged = true;
        // Every text field of the table is rich text, the figures and the resins' texts alike.
        m_style.numberFieldStyle = wxTE_RICH2;
        m_style.textCellStyle = wxTE_RICH2;
        Create();
    }

protected:
    static constexpr int kBed = 1, kCation = CPProject::kPrimaryStep;

    // The page reminds that the plant's construction is the OEM's whenever it shows its messages
    // (each design clears the reminder again).
    std::vector<std::string> ActiveMessages() const override
    {
        ProjectAs<CPProject>()->SetMsg(CPM_DIMENSIONING_19);
        std::vector<std::string> texts = ProjectAs<CPProject>()->GetPolisherMessages();
        for (const std::string& t : DetailPage::ActiveMessages())
            texts.push_back(t);
        return texts;
    }

    // An edit here outdates what the regeneration's messages said of the plant before it; the
    // dimensioning's own are the design's to set.
    void DoResetMessages() override { ProjectAs<CPProject>()->ResetMessages(3); }

    // Every text field as wide as the widest of the three resin names needs (at least 100 pixels).
    int FieldWidth()
    {
        auto* probe = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        probe->SetBackgroundColour(vt_colours::ReadOnly());
        int width = FromDIP(100);
        for (const auto& [step, component] : {std::pair{kBed, 1}, std::pair{kBed, 2}, std::pair{kCation, 1}})
            if (DetailData* name = Find("compcomp/resin.name", step, 1, 1, component))
            {
                const int text = probe->GetTextExtent(name->GetStringValue()).x;
                width = std::max({width, probe->GetSizeFromTextSize(text).x, text + FromDIP(26)});
            }
        probe->Destroy();
        return width;
    }

    // The indexes of a detail of a step: its filter, compartment and resin where its group has them.
    static void Indexes(const std::string& key, int component, int& filter, int& compartment, int& resin)
    {
        const wxString k = wxString::FromUTF8(key);
        filter = k.StartsWith("step/") ? -1 : 1;
        compartment = k.StartsWith("compartment/") || k.StartsWith("compcomp/") ? 1 : -1;
        resin = k.StartsWith("compcomp/") ? component : -1;
    }

    struct Format
    {
        VtTextCtrlFormat format = Fixed;
        int precision = 0;
    };

    VtTextCtrl* Cell(wxSizer* sizer, const std::string& key, int step, int component, bool input, Format f,
                     int shownFlags = 0)
    {
        int filter = 0, compartment = 0, resin = 0;
        Indexes(key, component, filter, compartment, resin);
        VtTextCtrl* field =
            shownFlags != 0 ? AddCell(m_grid, sizer, key, step, filter, compartment, resin, false, f.precision, 0.0, 1e9,
                                      f.format, shownFlags)
                            : AddCell(m_grid, sizer, key, step, filter, compartment, resin, input, f.precision, 0.0, 1e9,
                                      -1, -1, f.format);
        if (field && !input && shownFlags == 0)
            m_results.emplace_back(field, key);
        if (field && step == kCation)
            m_cationColumn.push_back(field);
        return field;
    }

    enum class Bed
    {
        None,   // the row has no value of the bed
        One,    // one value of the bed (its filter or compartment)
        Pair,   // one per resin
        Anion   // the anion resin's alone
    };
    // A row: label, unit, the cation step's value (or nothing), the bed's value or values, and
    // the fifth cell (empty, or what the caller puts there).
    void Row(wxFlexGridSizer* grid, const char* label, const char* unit, const std::string& key, bool cation, Bed bed,
             bool input, Format f, Format anion, bool openEnd = false, int cationFlags = 0)
    {
        AddText(m_grid, grid, label, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        m_lastUnit = unit ? AddUnit(m_grid, grid, unit) : nullptr;
        if (!unit)
            grid->Add(5, 5);
        if (cation)
            Cell(grid, key, kCation, 1, input, f, cationFlags);
        else
            grid->Add(5, 5);
        if (bed == Bed::Pair)
        {
            auto* pair = new wxBoxSizer(wxHORIZONTAL);
            Cell(pair, key, kBed, 1, input, f);
            Cell(pair, key, kBed, 2, input, anion);
            grid->Add(pair, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        }
        else if (bed == Bed::One || bed == Bed::Anion)
        {
            auto* one = new wxBoxSizer(wxHORIZONTAL);
            Cell(one, key, kBed, bed == Bed::Anion ? 2 : 1, input, bed == Bed::Anion ? anion : f);
            // The bed's one value stands between its resins' columns; the anion resin's under it.
            grid->Add(one, 0, (bed == Bed::Anion ? wxALIGN_RIGHT : wxALIGN_CENTER_HORIZONTAL) | wxALIGN_CENTER_VERTICAL);
        }
        else
            grid->Add(5, 5);
        if (!openEnd)
            grid->Add(5, 5);
    }
    void Row(wxFlexGridSizer* grid, const char* label, const char* unit, const std::string& key, bool cation, Bed bed,
             bool input, Format f)
    {
        Row(grid, label, unit, key, cation, bed, input, f, f);
    }

    // A read-only text of each resin: the cation step's and the bed's two.
    void TextRow(wxFlexGridSizer* grid, const char* label, const char* key, const char* cationText,
                 const char* sacText, const char* sbaText)
    {
        AddText(m_grid, grid, label, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        grid->Add(5, 5);
        m_cationColumn.push_back(AddTextCell(m_grid, grid, key, kCation, 1, 1, 1, cationText));
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        AddTextCell(m_grid, pair, key, kBed, 1, 1, 1, sacText)->SetName(wxString::Format("%s#1", key));
        AddTextCell(m_grid, pair, key, kBed, 1, 1, 2, sbaText)->SetName(wxString::Format("%s#2", key));
        grid->Add(pair, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(5, 5);
    }

    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The table scrolls in a sunken window of its own, a pixel at a time, on one panel inside
        // it: the panel moves as a whole, so the cation column's fields, hidden without the
        // primary filter, are never moved while hidden; the messages stand below the window.
        m_grid = NewScrolledFrame(m_scroll);
        const int width = FieldWidth();
        m_style.fieldWidth = ToDIP(width);
        m_textWidth = width;
        auto* grid = new wxFlexGridSizer(5, 0, 0);

        AddText(m_grid, grid, "Step", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        grid->Add(5, 5);
        // The steps' heads are made bold from the start: a font given once a label stands is
        // styled anew.
        auto head = [&](const char* english) {
            if (!m_style.labelSuffix.empty())
            {
                wxStaticText* text = AddText(m_grid, grid, english, wxALIGN_CENTER);
                text->SetFont(text->GetFont().Bold());
                return text;
            }
            wxStaticText* text = iex::mb::AddTableLabel(m_grid, grid, m_style.labelId, wxGetTranslation(english),
                                                        wxALIGN_CENTER, VtStaticText::BoldFontOn(*m_grid));
            AddTranslated(text, english);
            return text;
        };
        m_cationHead = head("Cation step");
        head("Mixbed step");
        grid->Add(5, 5);
        TextRow(grid, "Component", "compcomp/resin.type", "SAC", "SAC", "SBA");
        TextRow(grid, "Resin type", "compcomp/resin.name", "", "", "");

        // Each step's cycle time is given here; the throughput of its cycle follows.
        // The rows whose labels translate themselves read their units followed by a colon.
        Row(grid, "Cycle time", "h", "step/lz", true, Bed::One, true, {Significant, 6});
        m_colonUnits.push_back(m_lastUnit);
        Row(grid, "Gross capacity", "m3", "step/wbrutto", true, Bed::One, false, {Significant, 6});
        m_colonUnits.push_back(m_lastUnit);
        Row(grid, "Ionic load", "meq/l", "compcomp/ia", true, Bed::Pair, false, {Significant, 3}, {Fixed, 0});
        Row(grid, "Ionic load per cycle", "eq", "compcomp/il", true, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Installed capacity", "eq", "compcomp/ik", true, Bed::Pair, false, {Fixed, 0});
        // The operating capacities may be stated while "Manual input" is ticked.
        Row(grid, "Operating capacity", "eq/l", "compcomp/nk", true, Bed::Pair, true, {Significant, 3},
            {Significant, 3}, true);
        m_manual = AddCheckAt(m_grid, grid, "Manual input", "project/nk.manual.overwrite", -1, -1, -1, kManualInput);
        if (!m_manual)
            grid->Add(5, 5);
        else
            KeepLabel(m_manual);
        for (const auto& [step, component, id] :
             {std::tuple{kCation, 1, kCationCapacity}, std::tuple{kBed, 1, kBedCationCapacity},
              std::tuple{kBed, 2, kBedAnionCapacity}})
            if (VtTextCtrl* field = FindField("compcomp/nk", step, component))
                field->SetId(id);
        Row(grid, "Theoretical capacity", "eq/l", "compcomp/nk.theoretical", true, Bed::Pair, false, {Significant, 3});
        // The silica capacities stand wherever the project keeps them, as results.
        if (Find("project/nk.use.sio2capacity"))
        {
            Row(grid, "Operating capacity A3-SiO2", "eq/l", "compcomp/nk.a3sio2", false, Bed::Anion, false,
                {Significant, 6});
            m_colonUnits.push_back(m_lastUnit);
            Row(grid, "Operating capacity SiO2", "eq/l", "compcomp/nk.sio2", false, Bed::Anion, false,
                {Significant, 3});
            m_colonUnits.push_back(m_lastUnit);
            if (VtTextCtrl* field = FindField("compcomp/nk.a3sio2", kBed, 2))
                field->SetId(kA3SilicaCapacity);
            if (VtTextCtrl* field = FindField("compcomp/nk.sio2", kBed, 2))
                field->SetId(kSilicaCapacity);
        }
        Row(grid, "Specific flow rate", "BV/h", "compartment/svb", true, Bed::One, false, {Fixed, 2});
        Row(grid, "Spec. silica load", "g/l SBA", "compcomp/sio2spec", false, Bed::Anion, false, {Significant, 6});
        Row(grid, "Spec. organic load", "g/l SBA", "compcomp/tocspec", false, Bed::Anion, false, {Significant, 6});
        for (const char* key : {"compartment/svb", "compcomp/sio2spec", "compcomp/tocspec"})
            for (VtTextCtrl* field : {FindField(key, kCation), FindField(key, kBed)})
                if (field)
                    ShowUnitAs(field, key == std::string("compartment/svb") ? "BV/h" : "g/l SBA");
        Row(grid, "Resin volume (as supplied)", "l", "compcomp/vol", true, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Swelling rate", "%", "compcomp/sr", true, Bed::Pair, false, {Fixed, 2});
        Row(grid, "Min. resin volume", "l", "compcomp/vol.min", true, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Max. resin volume", "l", "compcomp/vol.max", true, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Linear velocity", "m/h", "filter/v", true, Bed::One, false, {Fixed, 2});
        Row(grid, "Filter diameter", "mm", "filter/d", true, Bed::One, true, {Fixed, 0});
        Row(grid, "Wall thickness", "mm", "filter/ds", true, Bed::One, true, {Significant, 2});
        Row(grid, "Thickness of rubber lining", "mm", "filter/ds.gum", true, Bed::One, true, {Significant, 2});
        Row(grid, "Filter area", "m2", "filter/fa", true, Bed::One, false, {Fixed, 2});
        Row(grid, "Min. bed depth", "mm", "compcomp/sh.min", false, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Min. total bed depth", "mm", "compartment/sh.min.total", true, Bed::One, false, {Fixed, 0});
        Row(grid, "Max. bed depth", "mm", "compcomp/sh.max", false, Bed::Pair, false, {Fixed, 0});
        Row(grid, "Max. total bed depth", "mm", "compartment/sh.max.total", true, Bed::One, false, {Fixed, 0});
        Row(grid, "Freeboard ratio", "%", "compartment/h.fb.ratio.in", true, Bed::One, true, {Significant, 4});
        Row(grid, "Freeboard ratio (after rounding)", "%", "compartment/h.fb.ratio", true, Bed::One, false,
            {Fixed, 2});
        // A vessel too short for the cation bed shows no freeboard rather than a negative one.
        Row(grid, "Freeboard (after rounding)", "mm", "compartment/h.fb", true, Bed::One, false, {Fixed, 0},
            {Fixed, 0}, false, Validator::MinCheck | Validator::Clamp);
        Row(grid, "Pressure loss", "kPa", "compcomp/dp", true, Bed::Pair, false, {Fixed, 2});
        Row(grid, "Required min. cyl. height", "mm", "compartment/h.cyl", true, Bed::One, false, {Fixed, 0});

        SetTableBorders(grid);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, 3);
        auto* panel = new wxBoxSizer(wxVERTICAL);
        panel->Add(row, 0, wxALL, 3);
        m_grid->SetSizer(panel);
        sizer->Add(m_scroll, 1, wxEXPAND);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        m_scroll->FitInside();
    }

    // The table's cells stand apart by 3 pixels to the left, the right and above (none below);
    // in a pair of the bed's fields the first leaves its right side to the second. The labels of
    // the vessel's diameter and wall stand 4 pixels apart, the first and the last row's labels
    // on all their sides.
    static void SetTableBorders(wxFlexGridSizer* grid)
    {
        constexpr int kSides = wxLEFT | wxRIGHT | wxTOP;
        auto set = [](wxSizerItem* item, int sides, int border) {
            item->SetFlag((item->GetFlag() & ~wxALL) | sides);
            item->SetBorder(border);
        };
        const std::size_t columns = static_cast<std::size_t>(grid->GetCols());
        const std::size_t count = grid->GetItemCount();
        // The cycle-time and gross-capacity rows give the bed's value a border right and above.
        std::size_t rowOfCycle = count;
        for (std::size_t i = 0; i < count; ++i)
        {
            wxSizerItem* item = grid->GetItem(i);
            if (item->IsSpacer())
                continue;
            if (wxSizer* box = item->GetSizer())
            {
                // The bed's box has no border of its own; its fields have theirs.
                set(item, 0, 0);
                const std::size_t fields = box->GetItemCount();
                const bool cycleRow = i / columns == rowOfCycle;
                for (std::size_t k = 0; k < fields; ++k)
                    set(box->GetItem(k), fields == 2 && k == 0 ? wxLEFT | wxTOP : (cycleRow ? wxRIGHT | wxTOP : kSides), 3);
                continue;
            }
            int border = 3, sides = kSides;
            if (i % columns == 0)
                if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow()))
                {
                    const wxString text = label->GetLabel();
                    if (text == wxGetTranslation("Filter diameter") || text == wxGetTranslation("Wall thickness"))
                        border = 4;
                    if (i == 0 || i + columns >= count)
                        sides = wxALL;
                    if (text == wxGetTranslation("Cycle time") || text == wxGetTranslation("Gross capacity"))
                        rowOfCycle = i / columns;
                }
            set(item, sides, border);
        }
    }

    // The cation column stands while the plant has its filter ahead of the bed.
    void ShowCationColumn(bool show)
    {
        m_cationHead->Show(show);
        for (wxWindow* w : m_cationColumn)
            w->Show(show);
        m_grid->InvalidateBestSize();
        m_grid->Layout();
        m_scroll->Layout();
        m_scroll->FitInside();
        Layout();
        FitInside();
    }

    // The given capacities of the three resins (cation step, the bed's cation and anion resin).
    struct Capacity
    {
        int step, component;
    };
    inline static const Capacity kCapacities[] = {{kCation, 1}, {kBed, 1}, {kBed, 2}};

    bool Manual() const { return ProjectAs<CPProject>()->GetBool("project/nk.manual.overwrite"); }

    // Out of manual mode the capacities are the design's: a capacity given before is dropped.
    void ClearGivenCapacities()
    {
        for (const Capacity& c : kCapacities)
            if (DetailData* d = Find("compcomp/nk.init", c.step, 1, 1, c.component))
                d->SetValue(0.0);
    }

    // Opening the page: the design of what the page shows, the OEM's part reminded.
    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        ShowCationColumn(ProjectAs<CPProject>()->UsesPrimaryCation());
        if (!Manual())
            ClearGivenCapacities();
        // A project that still needs its first-time defaults starts without the filters' and the
        // regeneration's messages (groups 3 and 4).
        if (m_firstOpening)
        {
            ProjectAs<CPProject>()->ResetMsgGroup(CPG_FILTER);
            ProjectAs<CPProject>()->ResetMessages(3);
        }
        ProjectAs<CPProject>()->SetMsg(CPM_DIMENSIONING_19);
        Recalculate();
        if (DetailData* checked = Find("project/ds.check"))
            checked->SetValue(true);
    }

    // An edit: the plant's throughput per cycle, then the design. In manual mode a capacity typed
    // is kept as given and the safety factors go to 1; out of it the design's capacities hold.
    void Calculate() override
    {
        CPProject* project = ProjectAs<CPProject>();
        // The bed's cycle time shown for the cation step and taken back as it was shown is no
        // entry: the step goes on running with the bed's.
        if (VtTextCtrl* own = FindField("step/lz", kCation); own && m_cationRunTimeShown)
            if (DetailData* d = project->PrimaryDetail("step/lz"); d && own->GetValue() == *m_cationRunTimeShown)
                d->SetValue(0.0);
        if (DetailData* w = Find("project/wbrutto"))
            w->SetValue(project->GetDouble("project/qbrutto") *
                        project->GetDouble(project->RunTimeKey(), project->RunTimeStep()));
        if (Manual())
        {
            bool statedAnew = false;
            for (const Capacity& c : kCapacities)
            {
                if (DetailData* sf = Find("compcomp/sf", c.step, 1, 1, c.component))
                    sf->SetValue(1.0);
                DetailData* shown = Find("compcomp/nk", c.step, 1, 1, c.component);
                DetailData* given = Find("compcomp/nk.init", c.step, 1, 1, c.component);
                if (!given)
                    continue;
                auto before = m_shownCapacities.find({c.step, c.component});
                const bool typed = shown && before != m_shownCapacities.end() &&
                                   std::abs(shown->GetDoubleValue() - before->second) > 5e-7;
                // Enter in a capacity field states the capacity as the field shows it, typed
                // anew or not, in the display unit of "eq/l". A capacity stated without being
                // typed is an entry all the same: it marks the project, so that it is saved.
                if (VtTextCtrl* field = FindField("compcomp/nk", c.step, c.component); field && field == EnteredField())
                {
                    double number = 0.0;
                    field_text::ParseTypedNumber(field->GetValue(), number);
                    const double stated =
                        std::max(0.0, UnitSystemManager::ToISO("eq/l", GetCurrentDisplayUnitSystem(), number));
                    statedAnew = statedAnew || (!typed && std::abs(given->GetDoubleValue() - stated) > 5e-7);
                    given->SetValue(stated);
                    continue;
                }
                // A capacity typed without Enter is taken with the Enter of another field.
                if (typed)
                    given->SetValue(std::max(0.0, shown->GetDoubleValue()));
            }
            if (statedAnew)
            {
                project->SetChanged(true);
                SendChangeEvent();
            }
        }
        else
            ClearGivenCapacities();
        DetailPage::Calculate();
    }

    void DoTransferDetailsToWindows() override
    {
        // A cation step without a cycle time of its own (0) runs with the bed's: the field shows
        // the cycle time the step runs with.
        CPProject* project = ProjectAs<CPProject>();
        DetailData* own = project->PrimaryDetail("step/lz");
        const bool followsBed = own && !(own->GetDoubleValue() > 0.0);
        const bool changed = own && own->HasChanged();
        if (followsBed)
            own->SetValue(project->GetDouble("step/lz", kBed));
        DetailPage::DoTransferDetailsToWindows();
        m_cationRunTimeShown.reset();
        if (followsBed)
        {
            own->SetValue(0.0);
            own->SetChanged(changed);
            if (VtTextCtrl* field = FindField("step/lz", kCation))
                m_cationRunTimeShown = field->GetValue();
        }
        // The cycle times are checked fields, not plain inputs: they keep the window's own
        // background, and the light yellow stays the mark of the vessel's eight inputs.
        for (int step : {kCation, kBed})
            if (VtTextCtrl* cycle = FindField("step/lz", step))
            {
                const wxColour plain = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
                cycle->SetBackgroundColour(plain);
                if (auto* validator = dynamic_cast<Validator*>(cycle->GetValidator()))
                    validator->SetDefaultColor(plain);
                cycle->Refresh();
            }
        m_shownCapacities.clear();
        for (const Capacity& c : kCapacities)
        {
            if (DetailData* shown = Find("compcomp/nk", c.step, 1, 1, c.component))
                m_shownCapacities[{c.step, c.component}] = shown->GetDoubleValue();
            if (VtTextCtrl* field = FindField("compcomp/nk", c.step, c.component))
                ShowCapacityField(field, Manual());
        }
    }

    // A capacity field is editable, takes Enter and is coloured as an input in manual mode alone;
    // out of it it stays enabled, looks like the results beside it, and Enter in it does nothing.
    void ShowCapacityField(VtTextCtrl* field, bool manual)
    {
        const wxColour colour = manual ? wxColour(255, 248, 208) : vt_colours::ReadOnly();
        field->Enable(true);
        SetFieldReadOnly(field, !manual);
        field->SetBackgroundColour(colour);
        if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
            validator->SetDefaultColor(colour);
        field->Refresh();
    }

    // Beside the inputs, the freeboard each vessel keeps after rounding tells its limits on the
    // status bar.
    void DoConnectVtTextCtrlsToStatusbar() override
    {
        DetailPage::DoConnectVtTextCtrlsToStatusbar();
        for (int step : {kCation, kBed})
            ConnectControlToStatusBar(FindField("compartment/h.fb", step));
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        for (wxStaticText* unit : m_colonUnits)
            if (unit && !unit->GetLabel().EndsWith(":"))
                unit->SetLabel(unit->GetLabel() + ":");
        UpdateLimits();
    }

    // The vessels, velocities, bed depths and pressure losses against the catalogue's limits,
    // followed with each change of units.
    void UpdateLimits()
    {
        // Every result is judged from 0; the swelling is not judged.
        for (const auto& [field, key] : m_results)
            if (key != "compcomp/sr")
                SetFieldLimits(field, 0.0, 1e9);
        const SettingLimits diameter = SettingRange("d.limit");
        const SettingLimits ratio = SettingRange("h.fb.ratio.limit");
        auto vessel = [&](int step, const char* velocityProcess) {
            // A vessel larger than the catalogue's range is taken as typed; one below it, or a
            // cleared diameter, is taken as the catalogue's least.
            SetFieldLimits(FindField("filter/d", step), diameter.minimum, diameter.maximum);
            SetEmptiedValue(FindField("filter/d", step), diameter.minimum);
            CheckOnly(FindField("filter/d", step), Validator::MinCheck);
            LimitBySetting(FindField("filter/ds", step), "ds.limit");
            LimitBySetting(FindField("filter/ds.gum", step), "ds.gum.init");
            LimitBySetting(FindField("filter/v", step), "v.max.init", velocityProcess);
            LimitBySettingValues(FindField("compartment/svb", step), "", "svb.max");
            for (const char* depth : {"compartment/sh.min.total", "compartment/sh.max.total"})
                LimitBySettingValues(FindField(depth, step), "sh.min.limit", "sh.max.limit");
            // A cleared freeboard ratio is the largest the catalogue allows.
            LimitBySetting(FindField("compartment/h.fb.ratio.in", step), "h.fb.ratio.limit");
            SetEmptiedValue(FindField("compartment/h.fb.ratio.in", step), ratio.maximum);
        };
        vessel(kBed, "-");
        for (const char* depth : {"compcomp/sh.min", "compcomp/sh.max"})
            for (int k = 1; k <= 2; ++k)
                LimitBySettingValues(FindField(depth, kBed, k), "sh.min.limit", "sh.max.limit");
        const wxString anion = ProjectAs<CPProject>()->GetText("compcomp/resin.name", kBed, 1, 1, 2);
        LimitBySettingValues(FindField("compcomp/sio2spec", kBed, 2), "", "sio2spec.limit2");
        LimitBySettingValues(FindField("compcomp/tocspec", kBed, 2), "", "toc.limit", "-", anion);
        // Each resin's pressure loss by what its bed and nozzles are built for.
        for (int k = 1; k <= 2; ++k)
            LimitBySettingValues(FindField("compcomp/dp", kBed, k), "", "dp.max", "-",
                                 ProjectAs<CPProject>()->GetText("compcomp/resin.name", kBed, 1, 1, k));
        // The cation filter as a cation filter: its velocity by the cation process's limits. A
        // column hidden for a plant without the filter keeps the limits every step starts with,
        // in the units shown, so that its details are not judged against a range it never had.
        vessel(kCation, ProjectAs<CPProject>()->UsesPrimaryCation() ? "GS" : "-");
        LimitBySettingValues(FindField("compcomp/dp", kCation, 1), "", "dp.max", "-",
                             ProjectAs<CPProject>()->PrimaryText("compcomp/resin.name"));
        // Which side each figure of the dimensioning is checked on: the specific flow rate and
        // the specific loads above their maxima only, the velocity, the bed depths and the
        // pressure losses on both sides, the loads, capacities (those given by hand among them),
        // volumes, area, freeboards and height below 0 only. The cycle's throughput and the
        // silica capacities keep the checks of the fields they are.
        for (const auto& [field, key] : m_results)
            if (const int checks = DimensioningChecks(key); checks != 0)
                CheckOnly(field, checks);
        for (const Capacity& c : kCapacities)
            CheckOnly(FindField("compcomp/nk", c.step, c.component), Validator::MinCheck);
    }

    // 0: a figure these rules leave alone.
    static int DimensioningChecks(const std::string& key)
    {
        static const char* const aboveOnly[] = {"compartment/svb", "compcomp/sio2spec", "compcomp/tocspec"};
        static const char* const bothSides[] = {"filter/v", "compcomp/sh.min", "compcomp/sh.max",
                                                "compartment/sh.min.total", "compartment/sh.max.total",
                                                "compcomp/dp"};
        static const char* const belowOnly[] = {"compcomp/ia",      "compcomp/il",    "compcomp/ik",
                                                "compcomp/nk.theoretical", "compcomp/vol", "compcomp/vol.min",
                                                "compcomp/vol.max", "filter/fa",      "compartment/h.fb.ratio",
                                                "compartment/h.fb", "compartment/h.cyl"};
        auto among = [&key](const auto& keys) {
            return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
        };
        if (among(aboveOnly))
            return Validator::MaxCheck;
        if (among(bothSides))
            return Validator::MinCheck | Validator::MaxCheck;
        return among(belowOnly) ? Validator::MinCheck : 0;
    }

    // A field checks its limits on the sides given and names only those (the other limit stays
    // stored, unchecked).
    static void CheckOnly(VtTextCtrl* field, int checks)
    {
        constexpr int kSides = Validator::MinCheck | Validator::MaxCheck;
        if (auto* validator = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr)
            validator->SetFlags((validator->GetFlags() & ~kSides) | checks);
    }

private:
    wxScrolledWindow* m_scroll = nullptr;
    wxPanel* m_grid = nullptr;
    wxStaticText* m_cationHead = nullptr;
    wxCheckBox* m_manual = nullptr;
    wxStaticText* m_lastUnit = nullptr;
    std::vector<wxStaticText*> m_colonUnits;
    std::vector<wxWindow*> m_cationColumn;
    std::vector<std::pair<VtTextCtrl*, std::string>> m_results;
    std::map<std::pair<int, int>, double> m_shownCapacities;
    // The text of the cation step's cycle time while it shows the bed's.
    std::optional<wxString> m_cationRunTimeShown;
};

} // namespace

VtPanel* CreatePolisherFilterPage(CPProject* project, wxWindow* parent)
{
    // The page starts at the size and with the style of the module's page table.
    return DetailPageWrapper::Wrap(parent,
                                   [&](DetailPageWrapper* wrapper) -> ModulePanelBase*
                                   { return WithFrame(new CPFilterPanel(project, wrapper), wxSize(399, 300), 0x80020); });
}

} // namespace iex::cp
