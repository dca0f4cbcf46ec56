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
            AddText(panel, grid, wxTRANSLATE(" "));
            AddText(panel, grid, wxTRANSLATE("meq/l"));
            AddText(panel, grid, wxTRANSLATE("mg/l"));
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
        AddNumber(panel, summary, wxTRANSLATE("pH"), "liquid/ph", 20, -1, -1, -1, false, 2);
        AddNumber(panel, summary, wxTRANSLATE("Conductivity"), "liquid/cond", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, wxTRANSLATE("TDS"), "liquid/tds", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, wxTRANSLATE("Temperature"), "liquid/temp", 20, -1, -1, -1, false, 1);
        AddNumber(panel, summary, wxTRANSLATE("Residual hardness"), "project/residual.hardness", -1, -1, -1, -1, false, 4);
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
            wxStaticBoxSizer* box = NewBox(panel, info.stepType == SDProject::STEP_DEALKALIZATION ? wxTRANSLATE("Dealkalization")
                                                                                                   : wxTRANSLATE("Softening"));
            auto* grid = NewGrid();
            AddNumber(panel, grid, wxTRANSLATE("Regenerant (100 %)"), "step/rb.ges", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, wxTRANSLATE("First injection"), "step/rb1", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, wxTRANSLATE("Second injection"), "step/rb2", s, -1, -1, -1, false, 2);
            AddNumber(panel, grid, wxTRANSLATE("Delivered concentration"), "step/konz.d", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, wxTRANSLATE("Delivered regenerant"), "step/vol.d1", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, wxTRANSLATE("Diluted regenerant"), "step/vol.a1", s, -1, -1, -1, false, 1);
            AddNumber(panel, grid, wxTRANSLATE("Dilution water"), "step/dil.water1", s, -1, -1, -1, false, 1);
            if (info.regenerant == "NaCl")
                AddNumber(panel, grid, wxTRANSLATE("Brine"), "stepcomp/vol.brine1", s, -1, -1, k, false, 1);
            AddNumber(panel, grid, wxTRANSLATE("Specific consumption"), "step/rb.spec", s, -1, -1, -1, false, 4);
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
            {wxTRANSLATE("Backwash"), "stepcomp/v.bw", "stepcomp/q.bw", "stepcomp/t.bw", "stepcomp/vol.bw", "stepcomp/bv.bw"},
            {wxTRANSLATE("Settling"), nullptr, nullptr, "stepcomp/t.set", nullptr, nullptr},
            {wxTRANSLATE("Compaction"), "stepcomp/v.comp", "stepcomp/q.comp", "stepcomp/t.comp", "stepcomp/vol.comp",
             "stepcomp/bv.comp"},
            {wxTRANSLATE("Injection 1"), "stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1",
             "stepcomp/bv.in1"},
            {wxTRANSLATE("Injection 2"), "stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/t.in2", "stepcomp/vol.in2",
             "stepcomp/bv.in2"},
            {wxTRANSLATE("Displacement"), "stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww"},
            {wxTRANSLATE("Fast rinse"), "stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast",
             "stepcomp/bv.fast"},
            {wxTRANSLATE("Cycle rinse"), "step/v.cyc", "step/q.cyc", "step/t.cyc", "step/vol.cyc", "step/bv.cyc"}};
        for (const SDProject::SDStepInfo& info : m_sd->GetStepInfos())
        {
            const int s = info.stepNo, k = info.componentNo;
            wxStaticBoxSizer* box = NewBox(panel, info.stepType == SDProject::STEP_DEALKALIZATION ? wxTRANSLATE("Dealkalization")
                                                                                                   : wxTRANSLATE("Softening"));
            auto* grid = NewGrid(6);
            AddText(panel, grid, wxTRANSLATE(" "));
            const std::pair<const char*, const char*> heads[] = {
                {wxTRANSLATE("Velocity"), "m/h"}, {wxTRANSLATE("Flow"), "m3/h"}, {wxTRANSLATE("Time"), "min"}, {wxTRANSLATE("Volume"), "m3"}, {wxTRANSLATE("Bed volumes"), "BV"}};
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
            AddNumber(panel, total, wxTRANSLATE("Regeneration time"), "step/t.serv", s, -1, -1, -1, false, 1);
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
        AddNumber(panel, grid, wxTRANSLATE("Gross throughput"), "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, wxTRANSLATE("Own water demand"), "project/vol.serv.all", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, wxTRANSLATE("Net throughput"), "project/wnetto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, wxTRANSLATE("Net flow"), "project/qnetto", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, wxTRANSLATE("Waste water"), "project/vol.waste.all", -1, -1, -1, -1, false, 2);
        sizer->Add(grid, 0, wxALL, 6);
        wxStaticBoxSizer* waste = NewBox(panel, wxTRANSLATE("Waste water composition"));
        auto* w = NewGrid();
        AddNumber(panel, w, wxTRANSLATE("Hardness"), "step/c.th", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, wxTRANSLATE("Sodium, potassium, ammonium"), "step/c.na_k_nh4", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, wxTRANSLATE("Chloride"), "step/c.cl", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, wxTRANSLATE("Sulphate"), "step/c.so4", 1, -1, -1, -1, false, 2);
        AddNumber(panel, w, wxTRANSLATE("Carbonic acid and hydrogen carbonate"), "step/c.hco3", 1, -1, -1, -1, false, 2);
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
        wxStaticBoxSizer* capital = NewBox(this, wxTRANSLATE("Capital cost"));
        auto* c = NewGrid();
        const std::pair<const char*, const char*> capitalItems[] = {
            {wxTRANSLATE("Resin 1 (per m3)"), "cost/cc.cost.resin1"}, {wxTRANSLATE("Resin 2 (per m3)"), "cost/cc.cost.resin2"},
            {wxTRANSLATE("Inert material (per m3)"), "cost/cc.cost.QT61"}, {wxTRANSLATE("Filter vessels"), "cost/cc.cost.filtervessels"},
            {wxTRANSLATE("Valves"), "cost/cc.cost.valves"}, {wxTRANSLATE("Nozzles"), "cost/cc.cost.nozzles"},
            {wxTRANSLATE("Electrics"), "cost/cc.cost.electrics"}, {wxTRANSLATE("Measurement and control"), "cost/cc.cost.measctrl"},
            {wxTRANSLATE("Chemicals and neutralisation"), "cost/cc.cost.chemneutralogistics"}, {wxTRANSLATE("Piping"), "cost/cc.cost.piping"},
            {wxTRANSLATE("Pumps"), "cost/cc.cost.pumps"}};
        for (const auto& [label, key] : capitalItems)
            AddNumber(this, c, label, key, -1, -1, -1, -1, true, 2, 0.0, 1e9);
        AddNumber(this, c, wxTRANSLATE("Total capital cost"), "cost/cost.system.total", -1, -1, -1, -1, false, 0);
        capital->Add(c, 0, wxALL, 2);
        top->Add(capital, 0, wxALL, 4);

        wxStaticBoxSizer* operating = NewBox(this, wxTRANSLATE("Operating cost"));
        auto* o = NewGrid();
        const std::pair<const char*, const char*> operatingItems[] = {
            {wxTRANSLATE("Regenerant 1"), "cost/op.cost.regen1"}, {wxTRANSLATE("Regenerant 2"), "cost/op.cost.regen2"},
            {wxTRANSLATE("Service water"), "cost/op.cost.servwater"}, {wxTRANSLATE("Waste water"), "cost/op.cost.wastewater"}};
        for (const auto& [label, key] : operatingItems)
            AddNumber(this, o, label, key, -1, -1, -1, -1, true, 3, 0.0, 1e6);
        AddNumber(this, o, wxTRANSLATE("Interest rate"), "cost/cost.interest.rate", -1, -1, -1, -1, true, 2, 0.0, 100.0);
        AddNumber(this, o, wxTRANSLATE("Escalation"), "cost/cost.oper.escalation", -1, -1, -1, -1, true, 2, 0.0, 100.0);
        AddNumber(this, o, wxTRANSLATE("Plant life"), "cost/cost.plant.life", -1, -1, -1, -1, true, 0, 1.0, 100.0);
        AddNumber(this, o, wxTRANSLATE("Regenerant cost per cycle"), "cost/op.cost.regen.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, wxTRANSLATE("Water cost per cycle"), "cost/op.cost.water.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, wxTRANSLATE("Operating cost per cycle"), "cost/cost.op.total", -1, -1, -1, -1, false, 2);
        AddNumber(this, o, wxTRANSLATE("Annual operating cost"), "cost/cost.oper.annual", -1, -1, -1, -1, false, 0);
        AddNumber(this, o, wxTRANSLATE("Net present value"), "cost/cost.npv", -1, -1, -1, -1, false, 0);
        AddNumber(this, o, wxTRANSLATE("Capital cost per m3"), "cost/cc.watercost", -1, -1, -1, -1, false, 4);
        AddNumber(this, o, wxTRANSLATE("Operating cost per m3"), "cost/op.watercost", -1, -1, -1, -1, false, 4);
        AddNumber(this, o, wxTRANSLATE("Total cost per m3"), "cost/system.watercost", -1, -1, -1, -1, false, 4);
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
