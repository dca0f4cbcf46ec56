// The plant design page of the chlor-alkali module: plant and filter dimensioning.
#include "CAPages.h"

#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

namespace iex::ca
{

namespace
{

// Plant and filter dimensioning: flows, cycle times, throughputs and loads for Ca + Mg and, when
// the brine carries them, strontium and barium; the operating capacities come from the
// catalogue's models unless the engineer enters them ("Manual input"); then the filter and its
// compartment. One grid of five columns: label, value, unit, the "Manual input" box, an empty
// cell; an empty row above the capacities and above each heading.
class CAPlantFilterPanel : public DetailPage
{
public:
    CAPlantFilterPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 4, CAPageModule(), CAG_PLANT_DESIGN, {})
    {
        SetName(wxString()); // the page's window has no name
    }

protected:
    void DoCreateControls() override
    {
        DetailPage::DoCreateControls();
        // The page opens on a calculated design; the framework's first transfer, after the fit,
        // shows it.
        CalculateDesign();
    }

    void AddOwnControls(wxSizer* top) override
    {
        CAProject* project = ProjectAs<CAProject>();
        const bool sr = project->HasFeedStrontium(), ba = project->HasFeedBarium();
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Plant and filter dimensioning"));
        m_grid = new wxFlexGridSizer(0, 5, 5, 0);
        box->Add(m_grid, 0, wxALL, 3);
        top->Add(box, 0, 0, 0);
        AddGridSpacers(m_grid, 5);

        // Label suffix, number format and precision, and whether value and unit stay in ISO
        // units whatever the user's unit system.
        struct Line
        {
            const char* label;
            const char* suffix;
            const char* detail;
            int step, filter, compartment, component;
            bool input;
            VtTextCtrlFormat format;
            int precision;
            bool iso = false;
            bool ranged = false;
            bool statusBar = false;
        };
        const auto add = [&](const Line& l) -> DataCombination<double>* {
            CARow row{l.label, l.detail, l.step, l.filter, l.compartment, l.component, 0, l.input, l.precision, 0.0, 1e9};
            row.marked = l.ranged;
            row.adjust = [l](DataCombinationConfig& c) {
                c.format = l.format;
                c.precision = l.precision;
                c.labelSuffix = l.suffix;
                c.labelAlignment = wxALIGN_RIGHT;
                c.convertUnits = !l.iso;
                c.valueFieldSize = wxSize(80, -1);
            };
            DataCombination<double>* line = AddRow(row, this, m_grid);
            if (!line)
            {
                AddGridSpacers(m_grid, 3); // the row's place stays, so that the grid keeps its columns
                return nullptr;
            }
            if (l.statusBar)
                ConnectControlToStatusBar(line);
            return line;
        };
        const auto row = [&](const Line& l) {
            DataCombination<double>* line = add(l);
            AddGridSpacers(m_grid, 2);
            return line;
        };
        // The throughputs and loads grow with the plant (a throughput in gallons runs to seven
        // digits before its two decimals): their fields hold such a figure whole.
        const auto large = [](DataCombination<double>* line) {
            if (line)
                field_text::HoldFigure(line->GetValueField(), "12345678.12");
        };
        constexpr VtTextCtrlFormat sig = Significant, fixed = Fixed;
        m_specificFlow = nullptr;
        row({"Flow rate", ":", "project/qbrutto", -1, -1, -1, -1, true, sig, 6, false, false, true});
        m_specificFlow = row({"Specific flow rate", ":", "project/qbrutto.bv", -1, -1, -1, -1, true, sig, 3, false, false, true});
        row({"Cycle time", " (Ca + Mg):", "project/lz.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        if (sr)
            row({"Cycle time", " (Sr):", "project/lz.sr", -1, -1, -1, -1, false, fixed, 2});
        if (ba)
            row({"Cycle time", " (Ba):", "project/lz.ba", -1, -1, -1, -1, false, fixed, 2});
        large(row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.ca.mg", -1, -1, -1, -1, false, fixed, 2}));
        large(row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.bv.ca.mg", -1, -1, -1, -1, false, fixed, 2}));
        if (sr)
        {
            large(row({"Throughput per cycle", " (Sr):", "project/wbrutto.sr", -1, -1, -1, -1, false, fixed, 2}));
            large(row({"Throughput per cycle", " (Sr):", "project/wbrutto.bv.sr", -1, -1, -1, -1, false, fixed, 2}));
        }
        if (ba)
        {
            large(row({"Throughput per cycle", " (Ba):", "project/wbrutto.ba", -1, -1, -1, -1, false, fixed, 2}));
            large(row({"Throughput per cycle", " (Ba):", "project/wbrutto.bv.ba", -1, -1, -1, -1, false, fixed, 2}));
        }
        large(row({"Load per cycle", " (Ca + Mg):", "compcomp/ilg.ca.mg", 1, 1, 1, 1, false, sig, 6, true}));
        if (sr)
            large(row({"Load per cycle", " (Sr):", "compcomp/ilg.sr", 1, 1, 1, 1, false, sig, 6, true}));
        if (ba)
            large(row({"Load per cycle", " (Ba):", "compcomp/ilg.ba", 1, 1, 1, 1, false, sig, 6, true}));

        // The operating capacities: each row begins with the empty cell that completes the row
        // before it and ends with its "Manual input" box.
        AddGridSpacers(m_grid, 4);
        struct Capacity
        {
            const char* suffix;
            const char* detail;
            const char* flag;
            bool shown;
        };
        const Capacity capacities[] = {{" (Ca + Mg) :", "compcomp/nk.ca.mg", "project/nk.ca.mg.manual.overwrite", true},
                                       {" (Sr) :", "compcomp/nk.sr", "project/nk.sr.manual.overwrite", sr},
                                       {" (Ba) :", "compcomp/nk.ba", "project/nk.ba.manual.overwrite", ba}};
        m_capacities.clear();
        for (const Capacity& c : capacities)
        {
            if (!c.shown)
                continue;
            AddGridSpacers(m_grid, 1);
            DataCombination<double>* line =
                add({"Operating capacity", c.suffix, c.detail, 1, 1, 1, 1, true, sig, 3, true, false, true});
            // Centred vertically, without a border; a missing flag keeps its cell.
            if (!AddDetailCheck(this, m_grid, wxTRANSLATE("Manual input"), c.flag, -1, -1, -1, -1, wxALIGN_CENTER_VERTICAL))
                AddGridSpacers(m_grid, 1);
            if (line)
                line->GetValueField()->SetName(c.detail);
            m_capacities.push_back({line, c.flag});
        }
        AddGridSpacers(m_grid, 5);

        AddSectionHeading("Filter", m_grid);
        row({"Inner filter diameter", ":", "filter/d", 1, 1, -1, -1, true, sig, 6, false, true, true});
        row({"Resin volume", ":", "compcomp/vol", 1, 1, 1, 1, false, sig, 6});
        row({"Filter area", ":", "filter/fa", 1, 1, -1, -1, false, sig, 3});
        row({"Minimum cylindrical filter height", ":", "filter/h.cyl", 1, 1, -1, -1, false, sig, 5});
        row({"Pressure loss", ":", "filter/dp", 1, 1, -1, -1, false, sig, 3, false, true});
        row({"Cross flow velocity", ":", "filter/v", 1, 1, -1, -1, false, sig, 3, false, true});
        AddGridSpacers(m_grid, 4);
        AddSectionHeading("Filter compartment", m_grid);
        row({"Freeboard ratio", ":", "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, sig, 6, false, true, true});
        row({"Freeboard", ":", "compartment/h.fb", 1, 1, 1, -1, false, sig, 6});
        row({"Bed depth (as delivered)", ":", "compartment/sh.max.total", 1, 1, 1, -1, false, sig, 6, false, true});
    }

    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        ApplyEditability();
    }

    void DoUpdateValues() override
    {
        DetailPage::DoUpdateValues();
        ApplyEditability();
    }

    // Only the inputs name their limits in the status bar, connected as they are built; a
    // result, even one coloured against its range, names none.
    void DoConnectVtTextCtrlsToStatusbar() override {}

private:
    struct CapacityRow
    {
        DataCombination<double>* line = nullptr;
        const char* flag = nullptr;
    };

    // An empty cell of the grid: a small spacer, centred, with a border below and at the sides.
    static void AddGridSpacers(wxSizer* sizer, int n)
    {
        for (int i = 0; i < n; ++i)
            sizer->Add(4, 4, wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
    }

    // A bold heading in the label column; its row filled with empty cells.
    void AddSectionHeading(const char* english, wxSizer* sizer)
    {
        AddGridSpacers(sizer, 1);
        // Bold from the start: set once made, the font would have the page sized once more.
        auto* text = new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_ANY, english);
        AddLocalizeableCtrl(text);
        sizer->Add(text, 0, 0, 0);
        sizer->Add(4, 4);
        sizer->Add(4, 4);
        AddGridSpacers(sizer, 2);
    }

    // The specific flow is given unless the cycle time is ("CALC_BY_LZ"); an unknown mode leaves
    // it as it is. A capacity is edited only while its "Manual input" is ticked.
    void ApplyEditability()
    {
        if (m_specificFlow)
        {
            const wxString mode = ProjectAs<CAProject>()->GetText("project/plant.design.inputmode");
            if (auto* input = dynamic_cast<InputCombination<double>*>(m_specificFlow))
            {
                if (mode == "CALC_BY_FLOWRATE_BV")
                    input->SetReadOnly(false);
                else if (mode == "CALC_BY_LZ")
                    input->SetReadOnly(true);
            }
        }
        for (const CapacityRow& row : m_capacities)
            if (row.line)
            {
                const DetailData* flag = Find(row.flag);
                row.line->GetValueField()->SetEditable(flag && flag->GetBoolValue());
            }
    }

    wxFlexGridSizer* m_grid = nullptr;
    DataCombination<double>* m_specificFlow = nullptr;
    std::vector<CapacityRow> m_capacities;
};

} // namespace

DetailPage* CreateCAPlantFilterPanel(CAProject* project, wxWindow* parent)
{
    return new CAPlantFilterPanel(project, parent);
}

} // namespace iex::ca
