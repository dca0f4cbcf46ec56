// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "SDPageBase.h"

#include <vngui/HandlerGuard.h>
#include <vngui/IEXPlantOverviewPanelImpl.h>

#include <wx/intl.h>
#include <wx/notebook.h>

namespace iex::sd
{

namespace
{

// ---- Regeneration sequence ------------------------------------------------------------------

class SDRegSeqPanel : public SDPageBase
{
public:
    SDRegSeqPanel(SDProject* project, wxWindow* parent)
        : SDPageBase(project, parent, 6, SDG_REGENERATION_SEQUENCE)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_book = new wxNotebook(this, wxID_ANY);
        m_book->AddPage(FinalWater(m_book), wxGetTranslation("Final water analysis"));
        m_book->AddPage(Quantities(m_book), wxGetTranslation("Regenerant quantities"));
        m_book->AddPage(Steps(m_book), wxGetTranslation("Regeneration steps"));
        m_book->AddPage(Production(m_book), wxGetTranslation("Net production and waste water"));
        top->Add(m_book, 1, wxALL | wxEXPAND, 3);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoLocalize() override
    {
        SDPageBase::DoLocalize();
        const char* titles[] = {"Final water analysis", "Regenerant quantities", "Regeneration steps",
                                "Net production and waste water"};
        for (size_t i = 0; i < m_book->GetPageCount() && i < 4; ++i)
            m_book->SetPageText(i, wxGetTranslation(titles[i]));
    }

private:
    wxPanel* FinalWater(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<const char*, const char*> groups[2][9] = {
            {{"Na", "na"}, {"K", "k"}, {"Ca", "ca"}, {"Mg", "mg"}, {"NH4", "nh4"}, {"Sr", "sr"}, {"Ba", "ba"},
             {"Fe", "fe2"}, {"Mn", "mn"}},
            {{"Cl", "cl"}, {"SO4", "so4"}, {"HCO3", "hco3"}, {"CO3", "co3"}, {"NO3", "no3"}, {"F", "f"},
             {"SiO2", "sio2"}, {"CO2", "co2"}, {"PO4", "po4"}}};
        for (const auto& ions : groups)
        {
            auto* grid = NewGrid(3);
            AddText(panel, grid, " ");
            AddText(panel, grid, "meq/l");
            AddText(panel, grid, "mg/l");
            for (const auto& [label, ion] : ions)
            {
                grid->Add(new wxStaticText(panel, wxID_STATIC, wxString(label) + ":"), 0,
                          wxALL | wxALIGN_CENTER_VERTICAL, 3);
                AddCell(panel, grid, wxString("liquid/") + ion + ".meql", 20, -1, -1, -1, false, 4);
                AddCell(panel, grid, wxString("liquid/") + ion + ".mgl", 20, -1, -1, -1, false, 3);
            }
            sizer->Add(grid, 0, wxALL, 6);
        }
        auto* summary = NewGrid();
        AddNumber(panel, summary, "pH", "liquid/ph", 20, -1, -1, -1, false, 2);
        AddNumber(panel, summary, "Conductivity", "liquid/cond", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, "TDS", "liquid/tds", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, "Temperature", "liquid/temp", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, "Residual hardness", "project/residual.hardness", -1, -1, -1, -1, false, 4);
        outer->Add(sizer, 0, wxALL, 0);
        outer->Add(summary, 0, wxALL, 6);
        panel->SetSizer(outer);
        return panel;
    }

    wxPanel* Quantities(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (const SDProject::SDStepInfo& info : m_sd->GetStepInfos())
        {
            const int s = info.stepNo, k = info.componentNo;
            wxStaticBoxSizer* box = NewBox(panel, info.stepType == SDProject::STEP_DEALKALIZATION ? "Dealkalization"
                                                                                                   : "Softening");
            auto* grid = NewGrid();
            AddNumber(panel, grid, "Regenerant (100 %)", "step/rb.ges", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, "First injection", "step/rb1", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, "Second injection", "step/rb2", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, "Delivered concentration", "step/konz.d", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, "Delivered regenerant", "step/vol.d1", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, "Diluted regenerant", "step/vol.a1", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, "Dilution water", "step/dil.water1", s, -1, -1, -1, false, 1);
            if (info.regenerant == "NaCl")
                AddNumber(panel, grid, "Brine", "stepcomp/vol.brine1", s, -1, -1, k, false, 1);
            AddNumber(panel, grid, "Specific consumption", "step/rb.spec", s, -1, -1, -1, false, 4);
            box->Add(grid, 0, wxALL, 2);
            sizer->Add(box, 0, wxALL, 4);
        }
        panel->SetSizer(sizer);
        return panel;
    }

    wxPanel* Steps(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        struct Phase
        {
            const char* title;
            const char* v;
            const char* q;
            const char* t;
            const char* vol;
            const char* bv;
        };
        static const Phase phases[] = {
            {"Backwash", "stepcomp/v.bw", "stepcomp/q.bw", "stepcomp/t.bw", "stepcomp/vol.bw", "stepcomp/bv.bw"},
            {"Settling", nullptr, nullptr, "stepcomp/t.set", nullptr, nullptr},
            {"Compaction", "stepcomp/v.comp", "stepcomp/q.comp", "stepcomp/t.comp", "stepcomp/vol.comp",
             "stepcomp/bv.comp"},
            {"Injection 1", "stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1",
             "stepcomp/bv.in1"},
            {"Injection 2", "stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/t.in2", "stepcomp/vol.in2",
             "stepcomp/bv.in2"},
            {"Displacement", "stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww"},
            {"Fast rinse", "stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast",
             "stepcomp/bv.fast"},
            {"Cycle rinse", "step/v.cyc", "step/q.cyc", "step/t.cyc", "step/vol.cyc", "step/bv.cyc"}};
        for (const SDProject::SDStepInfo& info : m_sd->GetStepInfos())
        {
            const int s = info.stepNo, k = info.componentNo;
            wxStaticBoxSizer* box = NewBox(panel, info.stepType == SDProject::STEP_DEALKALIZATION ? "Dealkalization"
                                                                                                   : "Softening");
            auto* grid = NewGrid(6);
            AddText(panel, grid, " ");
            const std::pair<const char*, const char*> heads[] = {
                {"Velocity", "m/h"}, {"Flow", "m3/h"}, {"Time", "min"}, {"Volume", "m3"}, {"Bed volumes", "BV"}};
            for (const auto& [head, unit] : heads)
            {
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                AddText(panel, cell, head);
                AddUnitLabel(panel, cell, unit);
                grid->Add(cell, 0, wxALIGN_RIGHT);
            }
            for (const Phase& ph : phases)
            {
                AddText(panel, grid, ph.title);
                for (const char* key : {ph.v, ph.q, ph.t, ph.vol, ph.bv})
                {
                    if (!key)
                    {
                        grid->AddSpacer(1);
                        continue;
                    }
                    const wxString name(key);
                    if (name.StartsWith("step/"))
                        AddCell(panel, grid, name, s, -1, -1, -1, false, 2);
                    else
                        AddCell(panel, grid, name, s, -1, -1, k, false, 2);
                }
            }
            box->Add(grid, 0, wxALL, 2);
            auto* total = NewGrid();
            AddNumber(panel, total, "Regeneration time", "step/t.serv", s, -1, -1, -1, false, 1);
            box->Add(total, 0, wxALL, 2);
            sizer->Add(box, 0, wxALL, 4);
        }
        panel->SetSizer(sizer);
        return panel;
    }

    wxPanel* Production(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* grid = NewGrid();
        AddNumber(panel, grid, "Gross throughput", "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, "Own water demand", "project/vol.serv.all", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, "Net throughput", "project/wnetto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, "Net flow", "project/qnetto", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, "Waste water", "project/vol.waste.all", -1, -1, -1, -1, false, 2);
        sizer->Add(grid, 0, wxALL, 6);
        wxStaticBoxSizer* waste = NewBox(panel, "Waste water composition");
        auto* w = NewGrid();
        AddNumber(panel, w, "Hardness", "step/c.th", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, "Sodium, potassium, ammonium", "step/c.na_k_nh4", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, "Chloride", "step/c.cl", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, "Sulphate", "step/c.so4", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, "Carbonic acid and hydrogen carbonate", "step/c.hco3", 1, -1, -1, -1, false, 2);
        waste->Add(w, 0, wxALL, 2);
        sizer->Add(waste, 0, wxALL, 6);
        panel->SetSizer(sizer);
        return panel;
    }

    wxNotebook* m_book = nullptr;
};

// ---- Cost calculations ----------------------------------------------------------------------

class SDCostsPanel : public SDPageBase
{
public:
    SDCostsPanel(SDProject* project, wxWindow* parent) : SDPageBase(project, parent, 7, SDG_COSTS) { Create(); }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        wxStaticBoxSizer* capital = NewBox(this, "Capital cost");
        auto* c = NewGrid();
        const std::pair<const char*, const char*> capitalItems[] = {
            {"Resin 1 (per m3)", "cost/cc.cost.resin1"}, {"Resin 2 (per m3)", "cost/cc.cost.resin2"},
            {"Inert material (per m3)", "cost/cc.cost.QT61"}, {"Filter vessels", "cost/cc.cost.filtervessels"},
            {"Valves", "cost/cc.cost.valves"}, {"Nozzles", "cost/cc.cost.nozzles"},
            {"Electrics", "cost/cc.cost.electrics"}, {"Measurement and control", "cost/cc.cost.measctrl"},
            {"Chemicals and neutralisation", "cost/cc.cost.chemneutralogistics"}, {"Piping", "cost/cc.cost.piping"},
            {"Pumps", "cost/cc.cost.pumps"}};
        for (const auto& [label, key] : capitalItems)
            AddNumber(this, c, label, key, -1, -1, -1, -1, true, 2, 0.0, 1e9);
        AddNumber(this, c, "Total capital cost", "cost/cost.system.total", -1, -1, -1, -1, false, 0);
        capital->Add(c, 0, wxALL, 2);
        top->Add(capital, 0, wxALL, 4);

        wxStaticBoxSizer* operating = NewBox(this, "Operating cost");
        auto* o = NewGrid();
        const std::pair<const char*, const char*> operatingItems[] = {
            {"Regenerant 1 (per kg)", "cost/op.cost.regen1"}, {"Regenerant 2 (per kg)", "cost/op.cost.regen2"},
            {"Service water (per m3)", "cost/op.cost.servwater"}, {"Waste water (per m3)", "cost/op.cost.wastewater"}};
        for (const auto& [label, key] : operatingItems)
            AddNumber(this, o, label, key, -1, -1, -1, -1, true, 3, 0.0, 1e6);
        AddNumber(this, o, "Interest rate", "cost/cost.interest.rate", -1, -1, -1, -1, true, 2, 0.0, 100.0);
        AddNumber(this, o, "Escalation", "cost/cost.oper.escalation", -1, -1, -1, -1, true, 2, 0.0, 100.0);
        AddNumber(this, o, "Plant life", "cost/cost.plant.life", -1, -1, -1, -1, true, 0, 1.0, 100.0);
        AddNumber(this, o, "Regenerant cost per cycle", "cost/op.cost.regen.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, "Water cost per cycle", "cost/op.cost.water.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, "Operating cost per cycle", "cost/cost.op.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, "Annual operating cost", "cost/cost.oper.annual", -1, -1, -1, -1, false, 0);
        AddNumber(this, o, "Net present value", "cost/cost.npv", -1, -1, -1, -1, false, 0);
        AddNumber(this, o, "Capital cost per m3", "cost/cc.watercost", -1, -1, -1, -1, false, 4);
        AddNumber(this, o, "Operating cost per m3", "cost/op.watercost", -1, -1, -1, -1, false, 4);
        AddNumber(this, o, "Total cost per m3", "cost/system.watercost", -1, -1, -1, -1, false, 4);
        operating->Add(o, 0, wxALL, 2);
        auto* right = new wxBoxSizer(wxVERTICAL);
        right->Add(operating, 0, wxALL, 4);
        AddMessageArea(this, right);
        top->Add(right, 0, wxALL, 0);
        SetSizer(top);
    }
};

// ---- Plant overview -------------------------------------------------------------------------

class SDPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    SDPlantOverviewPanelImpl(SDProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPanelImpl(project, parent, dataFolder), m_sd(project)
    {
        Create();
    }

protected:
    std::vector<std::string> DoGetActiveMessages() const override
    {
        return m_sd->GetActiveMessagesFromGroup(SDG_PLANT_OVERVIEW);
    }
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxVERTICAL); }
    long GetPanelProjectStatus() const override { return 7; }
    void DoResetMessages() override {}

private:
    SDProject* m_sd;
};

} // namespace

ModulePanelBase* CreateRegenerationSequencePage(SDProject* project, wxWindow* parent)
{
    return new SDRegSeqPanel(project, parent);
}

ModulePanelBase* CreateCostPage(SDProject* project, wxWindow* parent)
{
    return new SDCostsPanel(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new SDPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::sd
