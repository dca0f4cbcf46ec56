// "Plant parameter" and "Filter dimensioning": the line's flows and cycle, the loads and
// capacities of every resin, the filters and their compartments.
#include "VEPages.h"

#include <vndb/MasterDatabase.h>
#include <vngui/Validator.h>
#include <vnproject/Settings.h>

#include <wx/intl.h>
#include <wx/statline.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace iex::ve
{

namespace
{

wxString SideOf(int position)
{
    return position <= POS_SAC ? "C" : (position <= POS_SBA ? "A" : "P");
}

// ---- Plant parameter ------------------------------------------------------------------------

class VEPlantPanel : public DetailPage
{
public:
    VEPlantPanel(VEBaseProject* project, wxWindow* parent) : DetailPage(project, parent, 4, VEPageModule(), VEG_PLANT)
    {
        Create();
        if (ProjectAs<VEBaseProject>()->TakeSafetyFactorNote())
            gui_utils::ShowMessage(wxGetTranslation("One or more safety factors have been recalculated to correct "
                                                    "the volume ratio between weak and strong resins"),
                                   wxGetTranslation("Warning"), wxOK | wxICON_EXCLAMATION, this);
    }

protected:
    void DoCreateControls() override
    {
        const std::vector<int> positions = Positions();
        auto* top = new wxBoxSizer(wxVERTICAL);

        wxStaticBoxSizer* line = NewBox(this, "Plant parameter");
        auto* lg = NewGrid(6);
        AddNumber(this, lg, "Gross flow rate", "project/qbrutto", -1, -1, -1, -1, true, 2, 0.01, 100000.0);
        // An installed line is rated: its cycle follows from the resin volumes entered below.
        const bool rating = ProjectAs<VEBaseProject>()->RatesInstalledLine();
        AddNumber(this, lg, "Cycle time", "project/lz", -1, -1, -1, -1, !rating, 2, 0.1, 10000.0);
        AddNumber(this, lg, "Gross capacity", "project/wbrutto", -1, -1, -1, -1, !rating, 1, 0.01, 1e8);
        AddNumber(this, lg, "Net flow rate", "project/qnetto", -1, -1, -1, -1, false, 2);
        AddNumber(this, lg, "Net capacity", "project/wnetto", -1, -1, -1, -1, false, 1);
        if (ProjectAs<VEBaseProject>()->HasPolisher())
            AddNumber(this, lg, "Polisher cycle time", "step/lz", ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER), -1, -1, -1, true, 1,
                      0.0, 100000.0);
        line->Add(lg, 0, wxALL, 2);
        auto* checks = new wxBoxSizer(wxHORIZONTAL);
        m_calculateDiameter = AddCheck(this, checks, "Calculate diameter", "project/calculate.diameter");
        m_manual = AddCheck(this, checks, "Manual input", "project/nk.manual.overwrite");
        line->Add(checks, 0, wxALL, 2);
        top->Add(line, 0, wxALL, 4);

        wxStaticBoxSizer* resins = NewBox(this, "Resins");
        auto* g = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, g, positions);
        AddPositionTextRow(this, g, positions, "Component", "compcomp/resin.type", Level::Component);
        AddPositionTextRow(this, g, positions, "Resin type", "compcomp/resin.name", Level::Component);
        AddPositionRow(this, g, positions,
                       rating ? "Installed resin volume (as delivered)" : "Active resin volume (as delivered)",
                       "compcomp/vol.total", Level::Component, rating, 0, 0.0, 1e7);
        AddPositionRow(this, g, positions, "Ionic load", "compcomp/ia", Level::Component, false, 3);
        AddPositionRow(this, g, positions, "Ionic load per cycle", "compcomp/il", Level::Component, false, 0);
        AddPositionRow(this, g, positions, "Installed capacity", "compcomp/ik", Level::Component, false, 0);
        AddPositionRow(this, g, positions, "Operating capacity", "compcomp/nk", Level::Component, false, 3);
        AddPositionRow(this, g, positions, "Operating capacity (manual)", "compcomp/nk.init", Level::Component, true,
                       3, 0.0, 10.0);
        if (ProjectAs<VEBaseProject>()->HasWAC() && ProjectAs<VEBaseProject>()->HasSAC())
            AddPositionRow(this, g, positions, "Overrun actual", "compcomp/overrun", Level::Component, false, 1);
        AddPositionRow(this, g, positions, "Specific flow rate", "compcomp/svb", Level::Component, false, 2);
        AddPositionRow(this, g, positions, "Specific silica load", "compcomp/sio2spec", Level::Component, false, 3,
                       0.0, 1e9, [](int p) { return p == POS_SBA; });
        AddPositionRow(this, g, positions, "g NaOH / g SiO2", "compcomp/rmbsio2spec", Level::Component, false, 1,
                       0.0, 1e9, [](int p) { return p == POS_SBA; });
        AddPositionRow(this, g, positions, "Specific organic load", "compcomp/tocspec", Level::Component, false, 3,
                       0.0, 1e9, [](int p) { return p == POS_WBA || p == POS_SBA; });
        resins->Add(g, 0, wxALL, 2);
        top->Add(resins, 0, wxALL, 4);

        wxStaticBoxSizer* filters = NewBox(this, "Filters");
        auto* fg = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, fg, positions);
        AddPositionRow(this, fg, positions, "Filters per component", "filter/count", Level::Filter, true, 0, 1.0, 20.0);
        AddPositionRow(this, fg, positions, "Compartments per filter", "compartment/count", Level::Compartment, true,
                       0, 1.0, 20.0);
        AddPositionRow(this, fg, positions, "Filter diameter", "filter/d", Level::Filter, true, 0, 300.0, 6000.0);
        AddPositionRow(this, fg, positions, "Wall thickness", "filter/ds", Level::Filter, false, 1);
        AddPositionRow(this, fg, positions, "Thickness of rubber lining", "filter/ds.gum", Level::Filter, true, 1,
                       0.0, 20.0);
        AddPositionRow(this, fg, positions, "Cross flow velocity", "filter/v", Level::Filter, false, 2);
        AddPositionRow(this, fg, positions, "Resin volume (delivered) / compart.", "compcomp/vol.deliver",
                       Level::Component, false, 0);
        AddPositionRow(this, fg, positions, "Max. bed depth", "compartment/sh.max", Level::Compartment, false, 0);
        AddPositionRow(this, fg, positions, "Pressure loss", "compartment/dpmax", Level::Compartment, false, 2);
        filters->Add(fg, 0, wxALL, 2);
        top->Add(filters, 0, wxALL, 4);
        AddMessageArea(this, top);
        SetSizer(top);
        ApplyCountRanges();
        m_manualShown = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        EnableInputs();
    }

    // Manual capacities replace the calculated ones with their own margin: switching them on
    // sets the safety factors to 1; switching them off forgets the entered capacities and gives
    // the resins back the safety factors they had (those of the settings when the page did not
    // see them before).
    void DoUpdateValues() override
    {
        const bool manual = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
        if (manual != m_manualShown)
        {
            for (int p : Positions())
            {
                int s = -1, f = -1, c = -1, k = -1;
                IndicesOf(p, Level::Component, s, f, c, k);
                DetailData* factor = Find("compcomp/sf", s, f, c, k);
                if (manual)
                {
                    if (factor)
                    {
                        m_factorsBeforeManual[p] = factor->GetDoubleValue();
                        factor->SetValue(1.0);
                    }
                    continue;
                }
                if (DetailData* capacity = Find("compcomp/nk.init", s, f, c, k))
                    capacity->SetValue(0.0);
                if (factor)
                {
                    const auto kept = m_factorsBeforeManual.find(p);
                    const int side = p <= POS_SAC ? 1 : (p <= POS_SBA ? 2 : 3);
                    factor->SetValue(kept != m_factorsBeforeManual.end() ? kept->second
                                                                        : ProjectAs<VEBaseProject>()->GetDefaultSafetyFactor(side));
                }
            }
            m_manualShown = manual;
        }
        DetailPage::DoUpdateValues();
    }

private:
    // The counts a side's arrangement allows; a count with one possible value is fixed.
    void ApplyCountRanges()
    {
        for (int p : Positions())
        {
            int minFilters = 1, minCompartments = 1, maxFilters = 1, maxCompartments = 1;
            ProjectAs<VEBaseProject>()->GetMinMaxCounts(SideOf(p), minFilters, minCompartments, maxFilters, maxCompartments);
            auto apply = [](VtTextCtrl* field, int low, int high) {
                if (!field)
                    return;
                if (auto* v = dynamic_cast<IntegerValidator*>(field->GetValidator()))
                {
                    v->SetMinValue(low);
                    v->SetMaxValue(high);
                }
                field->Enable(low < high);
            };
            apply(FindFieldAt("filter/count", p), minFilters, maxFilters);
            apply(FindFieldAt("compartment/count", p), minCompartments, maxCompartments);
        }
    }

    void EnableInputs()
    {
        const bool calculate = ProjectAs<VEBaseProject>()->GetBool("project/calculate.diameter");
        const bool manual = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
        for (int p : Positions())
        {
            if (VtTextCtrl* d = FindFieldAt("filter/d", p))
                d->SetEditable(!calculate);
            if (VtTextCtrl* nk = FindFieldAt("compcomp/nk.init", p))
                nk->Enable(manual);
        }
    }

    wxCheckBox *m_calculateDiameter = nullptr, *m_manual = nullptr;
    bool m_manualShown = false;
    std::map<int, double> m_factorsBeforeManual;
};

// ---- Filter dimensioning --------------------------------------------------------------------

class VEFilterPanel : public DetailPage
{
public:
    VEFilterPanel(VEBaseProject* project, wxWindow* parent) : DetailPage(project, parent, 5, VEPageModule(), VEG_FILTER) { Create(); }

protected:
    void DoCreateControls() override
    {
        const std::vector<int> positions = Positions();
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* g = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, g, positions);
        // An installed line is checked as it was built: each resin's regeneration process first.
        if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
        {
            AddText(this, g, "Process");
            g->AddSpacer(1);
            for (int p : positions)
            {
                auto* process = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(150, -1)),
                                               wxTE_READONLY);
                process->SetName("process");
                m_processes.emplace_back(process, p);
                g->Add(process, 0, wxALL | wxEXPAND, 2);
            }
            ShowProcesses();
        }
        AddPositionTextRow(this, g, positions, "Component", "compcomp/resin.type", Level::Component);
        AddPositionTextRow(this, g, positions, "Resin type", "compcomp/resin.name", Level::Component);
        AddPositionRow(this, g, positions, "Total resin volume (as delivered)", "compcomp/vol.delivered",
                       Level::Component, false, 0);
        AddPositionRow(this, g, positions, "Swelling rate", "compcomp/sr", Level::Component, false, 2);
        Section(g, positions, "Filter geometry");
        AddPositionRow(this, g, positions, "Filter diameter", "filter/d", Level::Filter, false, 0);
        AddPositionRow(this, g, positions, "Filter area", "filter/fa", Level::Filter, false, 2);
        AddPositionRow(this, g, positions, "Minimum cylindric filter height", "filter/h.cyl", Level::Filter, false, 0);
        AddPositionRow(this, g, positions, "Pressure loss", "filter/dpmax", Level::Filter, false, 2);
        AddPositionRow(this, g, positions, "Cross flow velocity", "filter/v", Level::Filter, false, 2);
        Section(g, positions, "Filter compartment");
        AddPositionRow(this, g, positions, "Pressure loss", "compartment/dpmax", Level::Compartment, false, 2);
        AddPositionRow(this, g, positions, "Resin volume (inert)", "compartment/vol.inert", Level::Compartment,
                       false, 0);
        AddPositionRow(this, g, positions, "Resin volume (cover)", "compartment/vol.cover", Level::Compartment,
                       false, 0);
        AddPositionRow(this, g, positions, "Resin volume (as delivered)", "compcomp/vol.deliver", Level::Component,
                       false, 0);
        // The freeboard is entered as a share of the bed where the process backwashes in the
        // vessel, elsewhere as a height.
        auto ratio = [this](int p) { return IsRatioStep(p); };
        auto height = [this](int p) { return !IsRatioStep(p); };
        if (HasInstalledVessels())
        {
            // Installed vessels: the freeboard follows from the entered cylinder height.
            AddPositionRow(this, g, positions, "Freeboard ratio", "compartment/h.fb.ratio", Level::Compartment, false,
                           2);
            AddPositionRow(this, g, positions, "Freeboard", "compartment/h.fb", Level::Compartment, false, 0);
        }
        else
        {
            AddPositionRow(this, g, positions, "Freeboard ratio", "compartment/h.fb.ratio.in", Level::Compartment,
                           true, 1, 10.0, 200.0, ratio);
            AddPositionRow(this, g, positions, "Freeboard ratio (after rounding)", "compartment/h.fb.ratio",
                           Level::Compartment, false, 2);
            AddPositionRow(this, g, positions, "Freeboard", "compartment/h.fb.in", Level::Compartment, true, 0, 0.0,
                           5000.0, height);
            AddPositionRow(this, g, positions, "Freeboard (after rounding)", "compartment/h.fb", Level::Compartment,
                           false, 0);
        }
        AddPositionRow(this, g, positions, "Bed depth (inert)", "compartment/sh.inert", Level::Compartment, true, 0,
                       0.0, 2000.0);
        AddPositionRow(this, g, positions, "Bed depth (cover)", "compartment/sh.cover", Level::Compartment, true, 0,
                       0.0, 1000.0, [this](int p) { return IsCoverStep(p); });
        // With a cover layer the whole bed is judged against the depths a vessel allows; the
        // calculation flags a depth outside them.
        AddPositionRow(this, g, positions, "Max. total bed depth", "compartment/sh.max.total", Level::Compartment,
                       false, 0, 0.0, 1e9, [this](int p) { return IsCoverStep(p); });
        AddPositionRow(this, g, positions, "Bed depth (resin as delivered)", "compcomp/sh.deliver", Level::Component,
                       false, 0);
        AddPositionRow(this, g, positions, "Bed depth (resin regenerated)", "compcomp/sh.regen", Level::Component,
                       false, 0);
        AddPositionRow(this, g, positions, "Bed depth (resin exhausted)", "compcomp/sh.exhaust", Level::Component,
                       false, 0);
        // The vessels of an installed line are given: their cylinder heights are entered, and the
        // freeboard is what they leave above the beds.
        AddPositionRow(this, g, positions, "Minimum cylindric height", "compartment/h.cyl", Level::Compartment,
                       HasInstalledVessels(), 0, 0.0, 999999.0);
        top->Add(g, 0, wxALL, 6);
        auto* inert = NewGrid();
        AddNumber(this, inert, "Total resin volume (inert)", "project/vol.inert.total", -1, -1, -1, -1, false, 0);
        top->Add(inert, 0, wxALL, 6);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        ShowProcesses();
    }

    void DoTransferDetailsToWindows() override
    {
        UpdateCatalogueLimits();
        DetailPage::DoTransferDetailsToWindows();
    }

    bool DoValidate() override
    {
        bool ok = true;
        if (HasInstalledVessels())
            Guarded("CheckFilterHeights", [&] { ok = CheckFilterHeights(); });
        return ok;
    }

private:
    bool HasInstalledVessels() const { return ProjectAs<VEBaseProject>()->RatesInstalledLine() && !ProjectAs<VEBaseProject>()->IsMsProcess(); }

    // Every compartment of an installed line needs its cylinder height, and the height must
    // leave a freeboard above the bed; the leftmost compartment that fails gets the focus.
    bool CheckFilterHeights()
    {
        bool heightMissing = false, freeboardNegative = false;
        VtTextCtrl* focus = nullptr;
        std::vector<std::tuple<int, int, int>> seen;
        for (int p : Positions())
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
        if (heightMissing)
            gui_utils::ShowMessage(wxGetTranslation("One or more cylindrical heights are not specified!\n\n"
                                                    "Please specify ALL cylindrical heights!"),
                                   wxGetTranslation("Cylindrical heights missing"), wxOK | wxICON_ERROR, this);
        else
            gui_utils::ShowMessage(wxGetTranslation("One or more free board heights are negative!\n\n"
                                                    "Please adjust the cylindrical heights!"),
                                   wxGetTranslation("Free board heights negative"), wxOK | wxICON_ERROR, this);
        if (focus)
            focus->SetFocus();
        return false;
    }

    // The process of a position as the arrangement page names it.
    void ShowProcesses()
    {
        for (auto& [field, p] : m_processes)
        {
            const wxString code = ProcessOf(p);
            wxString text = code;
            const wxString config = ProjectAs<VEBaseProject>()->IsMsProcess() ? wxString("MS")
                                    : p == POS_POLISHER ? ProjectAs<VEBaseProject>()->GetConfigP()
                                    : p <= POS_SAC      ? ProjectAs<VEBaseProject>()->GetConfigC()
                                                        : ProjectAs<VEBaseProject>()->GetConfigA();
            const std::string side = p == POS_POLISHER ? "P" : (p <= POS_SAC ? "C" : "A");
            for (const auto& row : MasterDatabase::GetProcesses("VE", config.ToStdString(), side, "-"))
                if (wxString::FromUTF8(row.processid) == code)
                    text = wxGetTranslation(wxString::FromUTF8(row.description));
            field->ChangeValue(text);
        }
    }

    void Section(wxFlexGridSizer* grid, const std::vector<int>& positions, const char* title)
    {
        wxStaticText* text = AddText(this, grid, title);
        text->SetFont(text->GetFont().Bold());
        for (std::size_t i = 0; i < positions.size() + 1; ++i)
            grid->AddSpacer(1);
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
        for (int p : Positions())
        {
            const wxString process = ProcessOf(p);
            const bool ratio = IsRatioStep(p);
            const wxString name = ratio && process != "LB" ? wxString("h.fb.ratio.limit")
                                                           : "h.fb.ratio.limit." + ResinKey(p, ProjectAs<VEBaseProject>()->GetConfigP());
            const DetailData freeboard = ProcessSetting(name, process);
            if (Ranged(freeboard))
                SetFieldLimits(ratio ? "compartment/h.fb.ratio.in" : "compartment/h.fb.in", p, freeboard.GetMinValue(),
                               freeboard.GetMaxValue());
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Filter, s, f, c, k);
            const DetailData* diameter = Find("filter/d", s, f);
            const double d = diameter ? diameter->GetDoubleValue() : 0.0;
            const int diameterClass = d < limit1 ? 1 : (d > limit2 ? 3 : 2);
            const DetailData inert = ProcessSetting(wxString::Format("sh.inert.init.%d", diameterClass), process);
            if (Ranged(inert))
                SetFieldLimits("compartment/sh.inert", p, inert.GetMinValue(), 999999.0);
            if (Ranged(cover))
                SetFieldLimits("compartment/sh.cover", p, cover.GetMinValue(), cover.GetMaxValue());
        }
    }

    static bool Ranged(const DetailData& d)
    {
        return d.IsOk() && d.HasMinValue() && d.HasMaxValue() && d.GetMaxValue() > d.GetMinValue();
    }

    bool IsCoverStep(int p) const
    {
        const wxString process = ProcessOf(p);
        return process == "GG" || process == "RB";
    }

    std::vector<std::pair<wxTextCtrl*, int>> m_processes;
};

} // namespace

ModulePanelBase* CreatePlantPage(VEBaseProject* project, wxWindow* parent)
{
    return new VEPlantPanel(project, parent);
}

ModulePanelBase* CreateFilterPage(VEBaseProject* project, wxWindow* parent)
{
    return new VEFilterPanel(project, parent);
}

} // namespace iex::ve
