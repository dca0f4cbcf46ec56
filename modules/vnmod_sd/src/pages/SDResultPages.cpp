// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "SDPageBase.h"

#include <vngui/HandlerGuard.h>
#include <vngui/IEXPlantOverviewPanelImpl.h>
#include <vngui/IRXCostsPanel.h>
#include <vngui/ImageLoader.h>
#include <vngui/WaterClipboard.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

namespace iex::sd
{

namespace
{

// ---- Regeneration sequence ------------------------------------------------------------------

class SDRegSeqPanel : public SDPageBase
{
public:
    // Unattached, for creation by class name.
    SDRegSeqPanel() {}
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
    static constexpr int kCopyFinalWater = 10790;

    // The treated water goes to the clipboard with its pH to be balanced where it is pasted.
    void CopyFinalWater()
    {
        LiquidData* product = m_sd->GetProjectData()->GetLiquid(20);
        if (!product)
            return;
        if (DetailData* balance = m_sd->FindLiquidDetail("liquid/balance.ph", 20))
            balance->SetValue(true);
        WaterClipboard::PutLiquid(product);
        gui_utils::ShowMessage(wxGetTranslation("Water analysis of final product copied to Zuvuvuz clipboard."),
                               wxGetTranslation("Copy water analysis"), wxOK | wxICON_INFORMATION, this);
    }

    wxPanel* FinalWater(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        wxBitmap icon = ImageLoader::LoadBitmapResource("/icons/i16/wa-copy.png");
        if (!icon.IsOk())
            icon = wxArtProvider::GetBitmap(wxART_COPY, wxART_BUTTON, wxSize(16, 16));
        auto* copy = new wxBitmapButton(panel, kCopyFinalWater, icon);
        copy->SetToolTip(wxGetTranslation("Copy water analysis of final product"));
        copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("SDRegSeqPanel::OnCopyWaterAnalysis", [&] { CopyFinalWater(); });
        });
        outer->Add(copy, 0, wxALL, 6);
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

    wxDECLARE_DYNAMIC_CLASS(SDRegSeqPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDRegSeqPanel, wxPanel);

// ---- Cost calculations ----------------------------------------------------------------------

// The ion-exchange cost page with the softening line's resins: the first step's resin, and the
// second step's where it stands in a filter of its own or as the second layer of a layered bed.
class SDCostsPanel : public IRXCostsPanel
{
public:
    SDCostsPanel(SDProject* project, wxWindow* parent)
        : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                        wxTAB_TRAVERSAL | wxRESIZE_BORDER, false),
          m_sdProject(project)
    {
        if (m_sdProject->GetStatus() < 7)
            m_sdProject->SetStatus(7);
        CheckProjectArrangement();
        Create(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    }

    void CheckProjectArrangement() override
    {
        AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 1, 1, 1, 1), 1, 1, 1, 1);
        if (m_sdProject->HasTwoSteps() && m_sdProject->HasTwoFilters())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 1), 2, 1, 1, 1);
        else if (m_sdProject->IsLayered())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 2), 2, 1, 1, 2);
        if (m_sdProject->GetDouble("project/vol.inert.total") != 0.0)
            m_hasInertResin1 = true;
        if (m_sdProject->GetDouble("project/vol.inert.total.uc") != 0.0)
            m_hasInertResin2 = true;
    }

    std::vector<std::string> DoGetActiveMessagesFromGroup() const override
    {
        return m_sdProject->GetActiveMessagesFromGroup(SDG_COSTS);
    }

    // The cost calculation runs the whole design; a failure is reported and the page stays.
    void Prepare() override
    {
        gui_utils::GuardHandler("Cost calculations", [&] { IRXCostsPanel::Prepare(); });
    }

private:
    SDProject* m_sdProject;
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

VtPanel* CreateCostPage(SDProject* project, wxWindow* parent)
{
    return new SDCostsPanel(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new SDPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::sd
