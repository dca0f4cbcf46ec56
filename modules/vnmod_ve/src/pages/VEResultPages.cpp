// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "VEPageBase.h"

#include <vngui/IEXPlantOverviewPanelImpl.h>
#include <vngui/IRXCostsPanel.h>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

namespace iex::ve
{

namespace
{

// ---- Regeneration sequence ------------------------------------------------------------------

struct Phase
{
    const char* title;
    const char* v;
    const char* q;
    const char* t;
    const char* vol;
    const char* bv;
    // Which of the velocity and time the user sets (the rest follows from them).
    bool velocityInput, timeInput;
    // Processes the phase belongs to (empty: all).
    const char* processes;
};

const Phase kPhases[] = {
    {"Backwash", "stepcomp/v.bw", "stepcomp/q.bw", "stepcomp/t.bw", "stepcomp/vol.bw", "stepcomp/bv.bw", false, true,
     "GS GG"},
    {"Settling", nullptr, nullptr, "stepcomp/t.set", nullptr, nullptr, false, true, "GS GG UC"},
    {"Compaction", "stepcomp/v.comp", "stepcomp/q.comp", "stepcomp/t.comp", "stepcomp/vol.comp", "stepcomp/bv.comp",
     true, true, "UC"},
    {"Blocking water", "stepcomp/v.block1", "stepcomp/q.block1", "stepcomp/t.block1", "stepcomp/vol.block1",
     "stepcomp/bv.block1", true, false, "GG MS"},
    {"Injection 1", "stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1", "stepcomp/bv.in1", true,
     false, ""},
    {"Injection 2", "stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/t.in2", "stepcomp/vol.in2", "stepcomp/bv.in2", false,
     false, ""},
    {"Displacing", "stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww", false,
     false, ""},
    {"Fast rinse", "stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast", "stepcomp/bv.fast",
     true, false, ""}};

class VERegSeqPanel : public VEPageBase
{
public:
    VERegSeqPanel(VEBaseProject* project, wxWindow* parent)
        : VEPageBase(project, parent, 6, VEG_REGENERATION_SEQUENCE)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_book = new wxNotebook(this, wxID_ANY);
        AddTab(Quantities(m_book), "Regeneration parameter");
        if (m_ve->IsMsProcess())
            AddTab(Sequence(m_book, {POS_POLISHER, POS_SBA, POS_SAC}), "Multistep");
        else
        {
            AddTab(Sequence(m_book, {POS_SAC, POS_WAC}), "Cation step");
            AddTab(Sequence(m_book, {POS_SBA, POS_WBA}), "Anion step");
            if (m_ve->HasPolisher())
                AddTab(Sequence(m_book, {POS_POLISHER}), "Polisher step");
        }
        AddTab(Production(m_book), "Net production and waste water");
        top->Add(m_book, 1, wxALL | wxEXPAND, 3);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoLocalize() override
    {
        VEPageBase::DoLocalize();
        for (std::size_t i = 0; i < m_book->GetPageCount() && i < m_titles.size(); ++i)
            m_book->SetPageText(i, wxGetTranslation(m_titles[i]));
    }

private:
    void AddTab(wxWindow* page, const char* title)
    {
        m_book->AddPage(page, wxGetTranslation(title));
        m_titles.emplace_back(title);
    }

    // The two sides of the line (strong resin's step) with their regenerant figures.
    wxPanel* Quantities(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        std::vector<std::pair<const char*, int>> sides;
        if (m_ve->IsMsProcess())
            sides = {{"Multistep", m_ve->GetIndex(POS_SAC)}};
        else
        {
            sides = {{"Cation step", m_ve->GetIndex(HasPosition(POS_SAC) ? POS_SAC : POS_WAC)},
                     {"Anion step", m_ve->GetIndex(HasPosition(POS_SBA) ? POS_SBA : POS_WBA)}};
            if (HasPosition(POS_POLISHER))
                sides.emplace_back("Polisher step", m_ve->GetIndex(POS_POLISHER));
        }
        auto* grid = NewGrid(2 + static_cast<int>(sides.size()));
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        for (const auto& side : sides)
        {
            wxStaticText* title = AddText(panel, grid, side.first);
            title->SetFont(title->GetFont().Bold());
        }
        AddText(panel, grid, "Regenerant");
        grid->AddSpacer(1);
        for (const auto& side : sides)
        {
            DetailData* rm = Find("step/rm", side.second);
            if (rm)
                AddTextField(panel, grid, rm);
            else
                grid->AddSpacer(1);
        }
        const std::pair<const char*, const char*> rows[] = {
            {"Regenerant (100 %)", "step/rb.ges"},       {"1. Dilution amount", "step/rb1"},
            {"2. Dilution amount", "step/rb2"},           {"Regeneration level", "step/rmb"},
            {"Regeneration ratio", "step/rb.th"},         {"Concentration as supplied", "step/konz.d"},
            {"Volume as supplied (1. dilution)", "step/vol.d1"}, {"Volume as supplied (2. dilution)", "step/vol.d2"},
            {"Volume as applied (1. dilution)", "step/vol.a1"},  {"Volume as applied (2. dilution)", "step/vol.a2"},
            {"Regenerant per m3 of water", "step/rb.spec"}, {"Regeneration time", "step/t.serv"}};
        for (const auto& [label, key] : rows)
        {
            AddText(panel, grid, label);
            const DetailData* d = sides.empty() ? nullptr : Find(key, sides.front().second);
            AddUnitLabel(panel, grid, d ? d->GetUnit() : wxString());
            for (const auto& side : sides)
                AddCell(panel, grid, key, side.second, -1, -1, -1, false, 2);
        }
        sizer->Add(grid, 0, wxALL, 6);
        panel->SetSizer(sizer);
        return panel;
    }

    bool PhaseApplies(const Phase& ph, int position) const
    {
        if (!*ph.processes)
            return true;
        wxString process = m_ve->IsMsProcess() ? wxString("MS")
                           : position == POS_POLISHER ? m_ve->GetProcessP()
                           : position <= POS_SAC      ? m_ve->GetProcessC()
                                                      : m_ve->GetProcessA();
        return (" " + wxString(ph.processes) + " ").Contains(" " + process + " ");
    }

    // One stage table per resin of the side, strong resin first: the phases of its
    // regeneration with velocity, flow, time, volume and bed volumes.
    wxPanel* Sequence(wxWindow* book, const std::vector<int>& positions)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const int strong = positions.front();
        const int step = m_ve->GetIndex(strong);
        for (int p : positions)
        {
            if (!HasPosition(p))
                continue;
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::StepComponent, s, f, c, k);
            wxStaticBoxSizer* box = NewBox(panel, PositionTitle(p));
            auto* grid = NewGrid(6);
            grid->AddSpacer(1);
            const std::pair<const char*, const char*> heads[] = {
                {"Velocity", "m/h"}, {"Rate", "m3/h"}, {"Time", "min"}, {"Volume", "m3"}, {"Volume", "BV"}};
            for (const auto& [head, unit] : heads)
            {
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                AddText(panel, cell, head);
                AddUnitLabel(panel, cell, unit);
                grid->Add(cell, 0, wxALIGN_RIGHT);
            }
            // The weak resin of a series pair is rinsed with the strong one: its fast rinse follows.
            const bool series = p != strong;
            for (const Phase& ph : kPhases)
            {
                if (!PhaseApplies(ph, p))
                    continue;
                AddText(panel, grid, ph.title);
                int column = 0;
                for (const char* key : {ph.v, ph.q, ph.t, ph.vol, ph.bv})
                {
                    const bool input = (column == 0 && ph.velocityInput && !(series && wxString(key) == "stepcomp/v.fast")) ||
                                       (column == 2 && ph.timeInput && !series);
                    ++column;
                    if (!key)
                    {
                        grid->AddSpacer(1);
                        continue;
                    }
                    AddCell(panel, grid, key, s, -1, -1, k, input, 2, 0.0, input ? 200.0 : 1e9, p);
                }
            }
            box->Add(grid, 0, wxALL, 2);
            sizer->Add(box, 0, wxALL, 4);
        }
        auto* totals = NewGrid(6);
        AddNumber(panel, totals, "Cycle rinse rate", "step/q.cyc", step, -1, -1, -1, true, 2, 0.0, 100000.0);
        AddNumber(panel, totals, "Cycle rinse time", "step/t.cyc", step, -1, -1, -1, true, 1, 0.0, 600.0);
        AddNumber(panel, totals, "Service water", "step/vol.serv", step, -1, -1, -1, false, 2);
        AddNumber(panel, totals, "Waste water", "step/vol.waste", step, -1, -1, -1, false, 2);
        AddNumber(panel, totals, "Regeneration time", "step/t.serv", step, -1, -1, -1, false, 0);
        sizer->Add(totals, 0, wxALL, 6);
        panel->SetSizer(sizer);
        return panel;
    }

    wxPanel* Production(wxWindow* book)
    {
        auto* panel = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* grid = NewGrid();
        AddNumber(panel, grid, "Gross capacity", "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, "Service water", "project/vol.serv.all", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, "Net capacity", "project/wnetto", -1, -1, -1, -1, false, 1);
        AddNumber(panel, grid, "Net flow rate", "project/qnetto", -1, -1, -1, -1, false, 2);
        AddNumber(panel, grid, "Waste water", "project/vol.waste.all", -1, -1, -1, -1, false, 2);
        sizer->Add(grid, 0, wxALL, 6);
        if (HasPosition(POS_SAC) || HasPosition(POS_WAC))
        {
            const int cation = m_ve->GetIndex(HasPosition(POS_SAC) ? POS_SAC : POS_WAC);
            wxStaticBoxSizer* waste = NewBox(panel, "Waste water composition");
            auto* w = NewGrid();
            const std::pair<const char*, const char*> rows[] = {
                {"Hardness", "step/c.th"},   {"Sodium, potassium, ammonium", "step/c.na_k_nh4"},
                {"Chloride", "step/c.cl"},   {"Sulphate", "step/c.so4"},
                {"Hydrogen carbonate", "step/c.hco3"}, {"Silica", "step/c.sio2"}};
            for (const auto& [label, key] : rows)
                AddNumber(panel, w, label, key, cation, -1, -1, -1, false, 2);
            waste->Add(w, 0, wxALL, 2);
            sizer->Add(waste, 0, wxALL, 6);
        }
        panel->SetSizer(sizer);
        return panel;
    }

    wxNotebook* m_book = nullptr;
    std::vector<wxString> m_titles;
};

// ---- Cost calculations ----------------------------------------------------------------------

class VECostsPanel : public IRXCostsPanel
{
public:
    VECostsPanel(VEBaseProject* project, wxWindow* parent)
        : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                        wxTAB_TRAVERSAL | wxRESIZE_BORDER, false),
          m_ve(project)
    {
        if (m_ve->GetStatus() < 7)
            m_ve->SetStatus(7);
        CheckProjectArrangement();
        Create(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    }

    // The resins of the line in the order of their positions, and the inert layers that have
    // a volume.
    void CheckProjectArrangement() override
    {
        const bool present[] = {m_ve->HasWAC(), m_ve->HasSAC(), m_ve->HasWBA(), m_ve->HasSBA(), m_ve->HasPolisher()};
        for (int p = POS_WAC; p <= POS_POLISHER; ++p)
        {
            if (!present[p])
                continue;
            const int s = m_ve->GetIndex(p), f = m_ve->GetIndex(10 + p), c = m_ve->GetIndex(20 + p),
                      k = m_ve->GetIndex(30 + p);
            const DetailData* name = m_ve->FindDetail("compcomp/resin.name", s, f, c, k);
            // A resin not named yet is costed under its kind, so that its volume is not lost.
            wxString resin = name ? name->GetStringValue() : wxString();
            if (resin.empty())
                resin = VEPageBase::PositionTitle(p);
            AddToFilterarray(resin, s, f, c, k);
        }
        if (m_ve->GetDouble("project/vol.inert.total") != 0.0)
            m_hasInertResin1 = true;
        if (m_ve->GetDouble("project/vol.inert.total.uc") != 0.0)
            m_hasInertResin2 = true;
    }

    std::vector<std::string> DoGetActiveMessagesFromGroup() const override
    {
        return m_ve->GetPageMessages(VEG_COSTS);
    }

    void DoResetProjectStatus() override { m_ve->SetStatus(7); }

    // The cost calculation runs the whole design; a failure is reported and the page stays.
    void Prepare() override
    {
        gui_utils::GuardHandler("Cost calculations", [&] { IRXCostsPanel::Prepare(); });
    }

private:
    VEBaseProject* m_ve;
};

// ---- Plant overview -------------------------------------------------------------------------

class VEPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    VEPlantOverviewPanelImpl(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPanelImpl(project, parent, dataFolder), m_ve(project)
    {
        Create();
    }

protected:
    std::vector<std::string> DoGetActiveMessages() const override
    {
        return m_ve->GetPageMessages(VEG_PLANT_OVERVIEW);
    }
    // The line's two drawings side by side (cation-anion and, where there is one, polisher).
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxHORIZONTAL); }
    long GetPanelProjectStatus() const override { return 8; }
    void DoResetMessages() override {}

private:
    VEBaseProject* m_ve;
};

} // namespace

ModulePanelBase* CreateRegenerationSequencePage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegSeqPanel(project, parent);
}

VtPanel* CreateCostPage(VEBaseProject* project, wxWindow* parent)
{
    return new VECostsPanel(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new VEPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::ve
