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
#include <optional>
#include <tuple>

namespace iex::ve
{

namespace
{

wxString SideOf(int position)
{
    return position <= POS_SAC ? "C" : (position <= POS_SBA ? "A" : "P");
}

// The range a catalogue setting gives, or none (0 to 1e9) where the setting is missing or names
// no range (0 to 0 would force every value to 0).
SettingLimits CatalogueRange(const std::optional<SettingLimits>& setting)
{
    if (!setting || setting->maximum <= setting->minimum)
        return SettingLimits{0.0, 1e9, setting ? setting->value : 0.0};
    return *setting;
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
        m_calculateDiameter = AddStepCheck(this, checks, "Calculate diameter", "project/calculate.diameter", -1, 10520);
        m_manual = AddStepCheck(this, checks, "Manual input", "project/nk.manual.overwrite", -1, 10514);
        line->Add(checks, 0, wxALL, 2);
        top->Add(line, 0, wxALL, 4);

        wxStaticBoxSizer* resins = NewBox(this, "Resins");
        auto* g = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, g, positions);
        AddProcessRow(g, positions);
        AddPositionTextRow(this, g, positions, "Component", "compcomp/resin.type", Level::Component);
        AddPositionTextRow(this, g, positions, "Resin type", "compcomp/resin.name", Level::Component);
        AddPositionRow(this, g, positions,
                       rating ? "Installed resin volume (as delivered)" : "Active resin volume (as delivered)",
                       "compcomp/vol.total", Level::Component, rating, 0, 0.0, 1e7);
        AddCaptionRow(g, positions, "(without cover layer resin)");
        AddPositionRow(this, g, positions, "Ionic load", "compcomp/ia", Level::Component, false, 3);
        AddPositionRow(this, g, positions, "Ionic load per cycle", "compcomp/il", Level::Component, false, 0);
        AddPositionRow(this, g, positions, "Installed capacity", "compcomp/ik", Level::Component, false, 0);
        AddPositionRow(this, g, positions, "Operating capacity", "compcomp/nk", Level::Component, false, 3);
        AddPositionRow(this, g, positions, "Operating capacity (manual)", "compcomp/nk.init", Level::Component, true,
                       3, 0.0, 10.0);
        AddRegenerationRows(g, positions, rating);
        AddPositionRow(this, g, positions, "Specific flow rate", "compcomp/svb", Level::Component, false, 2);
        AddPositionRow(this, g, positions, "Specific silica load", "compcomp/sio2spec", Level::Component, false, 3,
                       0.0, 1e9, [](int p) { return p == POS_SBA; });
        AddPositionRow(this, g, positions, "g NaOH / g SiO2", "compcomp/rmbsio2spec", Level::Component, false, 1,
                       0.0, 1e9, [](int p) { return p == POS_SBA; });
        // The organic load is judged on the resin that takes it first: the weak-base resin where
        // the line has one.
        const int organic = ProjectAs<VEBaseProject>()->HasWBA() ? POS_WBA : POS_SBA;
        AddPositionRow(this, g, positions, "Specific organic load", "compcomp/tocspec", Level::Component, false, 3,
                       0.0, 1e9, [organic](int p) { return p == organic; });
        AddPositionRow(this, g, positions, "Fouling index", "compcomp/fouling.index", Level::Component, false, 2,
                       0.0, 1e9, [](int p) { return p == POS_SBA; });
        resins->Add(g, 0, wxALL, 2);
        top->Add(resins, 0, wxALL, 4);

        // The filter inputs are held to the catalogue's ranges from the start; UpdateValidatorLimits
        // reads them again whenever the units change.
        const SettingLimits diameter = CatalogueRange(ReadSetting("d.limit"));
        const SettingLimits wall = CatalogueRange(ReadSetting("ds.limit"));
        const SettingLimits lining = CatalogueRange(ReadSetting("ds.gum.init"));
        wxStaticBoxSizer* filters = NewBox(this, "Filters");
        auto* fg = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, fg, positions);
        AddPositionRow(this, fg, positions, "Filters per component", "filter/count", Level::Filter, true, 0, 1.0, 20.0);
        AddPositionRow(this, fg, positions, "Compartments per filter", "compartment/count", Level::Compartment, true,
                       0, 1.0, 20.0);
        AddPositionRow(this, fg, positions, "Filter diameter", "filter/d", Level::Filter, true, 0, diameter.minimum,
                       diameter.maximum);
        AddPositionRow(this, fg, positions, "Wall thickness", "filter/ds", Level::Filter, true, 1, wall.minimum,
                       wall.maximum);
        AddPositionRow(this, fg, positions, "Thickness of rubber lining", "filter/ds.gum", Level::Filter, true, 1,
                       lining.minimum, lining.maximum);
        AddPositionRow(this, fg, positions, "Cross flow velocity", "filter/v", Level::Filter, false, 2);
        AddPositionRow(this, fg, positions, "Resin volume (delivered) / compart.", "compcomp/vol.deliver",
                       Level::Component, false, 0);
        // A cover layer's resin is not counted in the bed depth.
        const std::size_t bedRow = fg->GetItemCount();
        AddPositionRow(this, fg, positions, "Max. bed depth", "compartment/sh.max", Level::Compartment, false, 0);
        if (bedRow < fg->GetItemCount())
            m_bedDepthLabel = dynamic_cast<wxStaticText*>(fg->GetItem(bedRow)->GetWindow());
        AddPressureLossRow(fg, positions);
        filters->Add(fg, 0, wxALL, 2);
        top->Add(filters, 0, wxALL, 4);
        AddMessageArea(this, top);
        SetSizer(top);
        // The fixed window numbers other parts of the program know these fields by.
        for (int p : positions)
        {
            if (VtTextCtrl* d = FindFieldAt("filter/d", p))
                d->SetId(p == POS_POLISHER ? 10513 : 10505 + p);
            if (VtTextCtrl* capacity = FindFieldAt("compcomp/nk.init", p))
                capacity->SetId(10515 + p);
        }
        ApplyCountRanges();
        UpdateValidatorLimits();
        ShowProcesses();
        m_manualShown = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
    }

    // The limits come from the catalogue each time the units change: the settings are in ISO
    // units and the fields show the project's.
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        UpdateValidatorLimits();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        ShowProcesses();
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
                // An installed line's rating reads the factor its resins page edits.
                DetailData* factor = Find(ProjectAs<VEBaseProject>()->RatesInstalledLine() ? "compcomp/sf.init"
                                                                                            : "compcomp/sf",
                                          s, f, c, k);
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
    // The process of each side, as the catalogue describes it, above the resins of that side.
    void AddProcessRow(wxFlexGridSizer* grid, const std::vector<int>& positions)
    {
        AddText(this, grid, "Process");
        grid->AddSpacer(1);
        for (int p : positions)
        {
            // As wide as the resin names below it.
            auto* process =
                new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)), wxTE_READONLY);
            process->SetName("process");
            process->SetBackgroundColour(vt_colours::ReadOnly());
            m_processes.emplace_back(process, p);
            grid->Add(process, 0, wxALL | wxEXPAND, 2);
        }
    }

    void ShowProcesses()
    {
        for (auto& [field, p] : m_processes)
        {
            const std::string code = ProcessOf(p).utf8_string();
            std::string text = MasterDatabase::GetProcessDescription(ProjectAs<VEBaseProject>()->GetModuleType(), code);
            // The check describes its processes with the demineralization module's words.
            if (text.empty())
                text = MasterDatabase::GetProcessDescription("VE", code);
            field->ChangeValue(text.empty() ? wxString::FromUTF8(code) : wxGetTranslation(wxString::FromUTF8(text)));
        }
        if (m_bedDepthLabel)
            m_bedDepthLabel->SetLabel(HasCoverStep() ? wxGetTranslation("Max. bed depth") + " " +
                                                           wxGetTranslation("(excl. cover)")
                                                     : wxGetTranslation("Max. bed depth"));
    }

    wxString ProcessOf(int p) const
    {
        if (p == POS_POLISHER)
            return ProjectAs<VEBaseProject>()->GetProcessP();
        return p <= POS_SAC ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA();
    }

    bool HasCoverStep() const
    {
        auto cover = [](const wxString& process) { return process == "GG" || process == "RB"; };
        return cover(ProjectAs<VEBaseProject>()->GetProcessC()) || cover(ProjectAs<VEBaseProject>()->GetProcessA()) ||
               (ProjectAs<VEBaseProject>()->HasPolisher() && cover(ProjectAs<VEBaseProject>()->GetProcessP()));
    }

    // The pressure loss of the filter where the side has a filter per resin (and of the polisher
    // outside a multistep vessel), else that of the resin's compartment.
    void AddPressureLossRow(wxFlexGridSizer* grid, const std::vector<int>& positions)
    {
        AddText(this, grid, "Pressure loss");
        AddUnitLabel(this, grid, "kPa");
        std::vector<const DetailData*> shown;
        for (int p : positions)
        {
            const bool ownFilter = p <= POS_SAC   ? ProjectAs<VEBaseProject>()->IsTwoFilterC()
                                   : p <= POS_SBA ? ProjectAs<VEBaseProject>()->IsTwoFilterA()
                                                  : !ProjectAs<VEBaseProject>()->IsMsProcess();
            const Level level = ownFilter ? Level::Filter : Level::Compartment;
            const char* detail = ownFilter ? "filter/dpmax" : "compartment/dpmax";
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, level, s, f, c, k);
            DetailData* d = s < 0 || f < 0 ? nullptr : Find(detail, s, f, c, k);
            // Two resins in one compartment show its pressure loss once.
            if (!d || std::find(shown.begin(), shown.end(), d) != shown.end())
            {
                grid->AddSpacer(1);
                continue;
            }
            shown.push_back(d);
            AddCell(this, grid, detail, s, f, c, k, false, 2, 0.0, 1e9, p);
        }
    }

    void AddCaptionRow(wxFlexGridSizer* grid, const std::vector<int>& positions, const wxString& caption)
    {
        AddText(this, grid, caption);
        for (std::size_t i = 0; i < positions.size() + 1; ++i)
            grid->AddSpacer(1);
    }

    // The regeneration of a compound step (weak and strong resin regenerated in series): the
    // overrun of the weak resin and the regenerant amount, then the regenerant ratio. A new line
    // takes the initial overrun and ratio here; an installed line shows what its rating found.
    void AddRegenerationRows(wxFlexGridSizer* grid, const std::vector<int>& positions, bool rating)
    {
        const bool cation = ProjectAs<VEBaseProject>()->HasWAC() && ProjectAs<VEBaseProject>()->HasSAC();
        const bool anion = ProjectAs<VEBaseProject>()->HasWBA() && ProjectAs<VEBaseProject>()->HasSBA();
        if (!cation && !anion)
            return;
        auto compound = [&](int p) { return (p <= POS_SAC && cation) || ((p == POS_WBA || p == POS_SBA) && anion); };
        auto cell = [&](int p, const char* detail, Level level, int tag, bool input, wxSizer* sizer, int width) {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, level, s, f, c, k);
            if (VtTextCtrl* field = AddCell(this, sizer, detail, s, f, c, k, input, 2, 0.0, 1e9, tag))
                if (width > 0)
                    field->SetMinSize(FromDIP(wxSize(width, -1)));
        };
        AddText(this, grid, rating ? "Overrun" : "Overrun initial/actual");
        AddUnitLabel(this, grid, "%");
        for (int p : positions)
        {
            if (!compound(p))
            {
                grid->AddSpacer(1);
                continue;
            }
            auto* box = new wxBoxSizer(wxHORIZONTAL);
            if (p == POS_WAC || p == POS_WBA)
            {
                if (!rating)
                    cell(p, "stepcomp/overrun.init", Level::StepComponent, p, true, box, 60);
                cell(p, "compcomp/overrun", Level::Component, p, false, box, rating ? 0 : 60);
            }
            else
            {
                cell(p, "step/rmb", Level::Step, p, false, box, 55);
                AddUnitLabel(this, box, "g/l");
            }
            grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        }
        AddText(this, grid, rating ? "Spec. consumption" : "Spec. consumption initial/actual");
        AddUnitLabel(this, grid, "%");
        for (int p : positions)
        {
            const bool weak = p == POS_WAC || p == POS_WBA;
            if (!compound(p) || (weak && rating))
            {
                grid->AddSpacer(1);
                continue;
            }
            // Both fields stand for the step's ratio: the initial one under the weak resin, the
            // actual one under the strong resin.
            const int strong = p <= POS_SAC ? POS_SAC : POS_SBA;
            auto* box = new wxBoxSizer(wxHORIZONTAL);
            cell(strong, weak ? "step/rb.th.init" : "step/rb.th", Level::Step, strong, weak, box, 0);
            grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        }
    }

    // A catalogue setting of a resin, falling back to the one for every resin; a missing one is
    // named on the page.
    std::optional<SettingLimits> ResinSetting(const wxString& name, const wxString& resin)
    {
        const std::string module = ProjectAs<VEBaseProject>()->GetModuleType();
        DetailData d = Settings::GetSetting(module, name.utf8_string(), "-", resin.utf8_string(), "-");
        if (!d.IsOk() && resin != "-")
            d = Settings::GetSetting(module, name.utf8_string(), "-", "-", "-");
        if (!d.IsOk())
        {
            NoteMissingSetting(name);
            return std::nullopt;
        }
        return SettingLimits{d.GetMinValue(), d.GetMaxValue(), d.GetDoubleValue()};
    }

    wxString ResinOf(int p) const
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        const DetailData* d = s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k);
        return d && !d->GetStringValue().empty() ? d->GetStringValue() : wxString("-");
    }

    // Limits a field of a position (ISO units): an input refuses entries outside, a result is
    // coloured outside and flagged in the project. Without a range the field keeps its limits.
    void Limit(const wxString& detail, int position, double minimum, double maximum)
    {
        VtTextCtrl* field = FindFieldAt(detail, position);
        if (!field || maximum <= minimum)
            return;
        // An input first, so that a maximum it did not check before is checked from now on;
        // then a result becomes one judged against the limits.
        SetFieldLimits(detail, position, minimum, maximum);
        SetFieldLimits(field, minimum, maximum);
    }
    void Limit(const wxString& detail, int position, const std::optional<SettingLimits>& setting)
    {
        if (setting)
            Limit(detail, position, setting->minimum, setting->maximum);
    }

    // Every limit of the page that the catalogue gives, read again (the catalogue may have
    // changed, and the units with it).
    void UpdateValidatorLimits()
    {
        const auto diameter = ReadSetting("d.limit");
        const auto wall = ReadSetting("ds.limit");
        const auto lining = ReadSetting("ds.gum.init");
        const auto velocityC = ReadSetting("v.max.init", ProjectAs<VEBaseProject>()->GetProcessC());
        const auto velocityA = ReadSetting("v.max.init", ProjectAs<VEBaseProject>()->GetProcessA());
        const auto velocityP = ReadSetting("v.max.limit.pol");
        const auto bed = ReadSetting("sh.limit");
        for (int p : Positions())
        {
            Limit("filter/d", p, diameter);
            Limit("filter/ds", p, wall);
            Limit("filter/ds.gum", p, lining);
            Limit("filter/v", p, p <= POS_SAC ? velocityC : (p <= POS_SBA ? velocityA : velocityP));
            Limit("compartment/sh.max", p, bed);
            static const char* flows[] = {"svb.limit.wac", "svb.limit.sac", "svb.limit.wba", "svb.limit.sba"};
            const wxString flow = p == POS_POLISHER ? (ProjectAs<VEBaseProject>()->GetConfigP() == "WAC" ? wxString("svb.limit.pol.wac")
                                                                                     : wxString("svb.limit.pol.sac"))
                                                    : wxString(flows[p]);
            if (const auto svb = ReadSetting(flow))
                Limit("compcomp/svb", p, 0.0, svb->maximum);
        }
        if (ProjectAs<VEBaseProject>()->HasSBA())
        {
            if (const auto silica = ReadSetting("sio2spec.limit2"))
                Limit("compcomp/sio2spec", POS_SBA, 0.0, silica->value);
            if (const auto ratio = ReadSetting("sio2spec.factor"))
                Limit("compcomp/rmbsio2spec", POS_SBA, ratio->value, 999999.0);
        }
        const int organic = ProjectAs<VEBaseProject>()->HasWBA() ? POS_WBA : POS_SBA;
        if (const auto toc = ResinSetting("toc.limit", ResinOf(organic)))
            Limit("compcomp/tocspec", organic, 0.0, toc->value);
        if (const auto fouling = ResinSetting("fouling.limit", ResinOf(organic)))
            Limit("compcomp/fouling.index", POS_SBA, 0.0, fouling->value);
        if (FindFieldAt("stepcomp/overrun.init", POS_WAC) || FindFieldAt("stepcomp/overrun.init", POS_WBA))
            if (const auto overrun = ReadSetting("overrun.limit"))
                for (int p : {POS_WAC, POS_WBA})
                    Limit("stepcomp/overrun.init", p, 0.0, overrun->maximum);
        // The regenerant of a compound step: its amount between the start level and the high
        // limit of the regenerant, its ratio within the regenerant's range.
        for (int strong : {POS_SAC, POS_SBA})
        {
            if (!FindFieldAt("step/rmb", strong) && !FindFieldAt("step/rb.th", strong))
                continue;
            const DetailData* rm = Find("step/rm", ProjectAs<VEBaseProject>()->GetIndex(strong));
            const wxString regenerant = rm && !rm->GetStringValue().empty() ? rm->GetStringValue() : wxString("-");
            const wxString process = strong == POS_SAC ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA();
            const wxString level = process == "GS" ? process : wxString("-");
            const auto start = ReadSetting("rmb.init", level, regenerant);
            const auto high = ReadSetting("rmb.limit.high", process, regenerant);
            if (start && high)
                Limit("step/rmb", strong, start->minimum, high->value);
            const auto ratio = ReadSetting("rmf.init", level, regenerant);
            Limit("step/rb.th.init", strong, ratio);
            Limit("step/rb.th", strong, ratio);
        }
    }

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
            // Switching the editability sets the field's background: only on a change, and the
            // range colour of the value shown is put back afterwards.
            VtTextCtrl* d = FindFieldAt("filter/d", p);
            if (d && d->IsEditable() == calculate)
            {
                d->SetEditable(!calculate);
                if (wxValidator* shown = d->GetValidator())
                    shown->TransferToWindow();
            }
            if (VtTextCtrl* nk = FindFieldAt("compcomp/nk.init", p))
                nk->Enable(manual);
        }
    }

    wxCheckBox *m_calculateDiameter = nullptr, *m_manual = nullptr;
    wxStaticText* m_bedDepthLabel = nullptr;
    std::vector<std::pair<wxTextCtrl*, int>> m_processes;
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
