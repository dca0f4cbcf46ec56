// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "VEPageBase.h"

#include <vngui/IEXPlantOverviewPanelImpl.h>
#include <vngui/IRXCostsPanel.h>
#include <vngui/TransferDetail.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/notebook.h>

#include <cmath>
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
        // A multistep vessel regenerates its three chambers each with its own regenerant.
        if (m_ve->IsMsProcess())
            sides = {{"Cation step", m_ve->GetIndex(POS_SAC)},
                     {"Anion step", m_ve->GetIndex(POS_SBA)},
                     {"Polisher step", m_ve->GetIndex(POS_POLISHER)}};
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
        // An installed line is judged by what it delivers in service against its rating.
        if (m_ve->RatesInstalledLine())
        {
            CreatePerformancePage();
            Bind(wxEVT_TEXT_ENTER,
                 [this](wxCommandEvent&) { gui_utils::GuardHandler("Performance check", [&] { OnPerformanceEnter(); }); },
                 kPerformanceField);
            TransferDetailsToWindow();
            SetMessagesAndIndicators();
        }
    }

    void TransferDetailsToWindow() override
    {
        if (!m_performance.empty())
        {
            UpdatePerformanceLimits();
            TransferDetail::TransferToWindow(m_performance, m_ve->GetUnitSystemDisplay(), CurrencyRate());
        }
        IRXCostsPanel::TransferDetailsToWindow();
    }

    // The rating of the line in service colours its total performance: normal, a high decline,
    // a critical decline. The hints of the cost group stay shown (they are the judgement).
    void SetMessagesAndIndicators() override
    {
        if (!m_total)
            return;
        const DetailData* indicator = m_ve->FindDetail("cost/perf.indicator");
        const long rating = indicator ? indicator->GetLongValue() : 0;
        const wxColour colours[] = {*wxWHITE, *wxYELLOW, *wxRED};
        if (rating >= 0 && rating <= 2)
            m_total->SetBackgroundColour(colours[rating]);
        m_total->Refresh(true);
    }

    void UpdateUnits(bool transfer) override
    {
        IRXCostsPanel::UpdateUnits(transfer);
        UpdatePerformanceUnits();
    }

    void UpdateCurrencyDisplay() override
    {
        IRXCostsPanel::UpdateCurrencyDisplay();
        UpdatePerformanceUnits();
    }

    void Localize() override
    {
        IRXCostsPanel::Localize();
        for (auto& [label, text] : m_performanceLabels)
            label->SetLabel(wxGetTranslation(text));
        if (m_notebook && m_performancePage)
            for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
                if (m_notebook->GetPage(i) == m_performancePage)
                    m_notebook->SetPageText(i, wxGetTranslation("Performance check"));
        UpdatePerformanceUnits();
        Layout();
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
    static constexpr int kPerformanceField = 6120;

    double CurrencyRate() const
    {
        const DetailData* rate = m_ve->FindDetail("cost/currency.rate");
        return rate && rate->GetDoubleValue() > 0.0 ? rate->GetDoubleValue() : 1.0;
    }

    std::string UnitSystem() const
    {
        const wxString system = m_ve->GetUnitSystemDisplay();
        return system.empty() ? std::string("iso") : system.utf8_string();
    }

    // The running time and the net capacity in service, and the judgement the rating draws
    // from the one entered: one tab beside the capital and operating costs.
    void CreatePerformancePage()
    {
        if (!m_notebook)
            return;
        m_performancePage = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(row, 1, wxEXPAND | wxALL, 3);
        const int width = m_performancePage->GetTextExtent("1234567890.1").GetWidth() + 16;
        auto box = [&](const char* title)
        {
            auto* sb = new wxStaticBoxSizer(wxVERTICAL, m_performancePage, wxGetTranslation(title));
            m_performanceLabels.push_back({sb->GetStaticBox(), title});
            auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
            sb->Add(grid, 0, wxALL, 3);
            row->Add(sb, 0, wxEXPAND | wxALL, 3);
            return grid;
        };
        auto field = [&](wxFlexGridSizer* grid, const char* label, const char* key, double* variable, bool input,
                         int decimals, wxStaticText*& unit)
        {
            auto* text = new wxStaticText(m_performancePage, wxID_ANY, wxGetTranslation(label));
            m_performanceLabels.push_back({text, label});
            auto* ctrl = new VtTextCtrl(m_performancePage, input ? kPerformanceField : wxID_ANY, wxEmptyString,
                                        wxDefaultPosition, wxSize(width, -1),
                                        wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY));
            if (input)
                ctrl->SetBackgroundColour(wxColour(255, 248, 208));
            const int flags = input ? Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros
                                    : Validator::TrimZeros;
            ctrl->SetValidator(DoubleValidator(variable, Fixed, decimals, flags, 0.0, 999999.0, 0.0));
            unit = new wxStaticText(m_performancePage, wxID_ANY, wxEmptyString);
            grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
            grid->Add(ctrl, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxBOTTOM, 3);
            grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
            if (DetailData* detail = m_ve->FindDetail(key))
                m_performance.push_back(std::make_unique<TransferDetail>(
                    input ? (TransferDetailBase::Input | TransferDetailBase::ReportChange) : 0, variable, ctrl, detail));
            return ctrl;
        };
        wxFlexGridSizer* current = box("Current system performance");
        m_runTimeField = field(current, "Running time", "cost/perf.runtime", &m_values[0], true, 2, m_runTimeUnit);
        m_netCapacityField =
            field(current, "Net capacity", "cost/perf.netcap", &m_values[1], true, 2, m_netCapacityUnit);
        field(current, "Effective operating water cost", "cost/perf.eff.costop", &m_values[2], false, 3,
              m_effectiveCostUnit);
        wxFlexGridSizer* overview = box("System performance overview");
        field(overview, "Operating cost increase", "cost/perf.costop.incr", &m_values[3], false, 3, m_costIncreaseUnit);
        field(overview, "Net capacity decrease", "cost/perf.netcap.decr", &m_values[4], false, 2, m_decreaseUnit);
        m_total = field(overview, "Total performance", "cost/perf.total", &m_values[5], false, 2, m_totalUnit);
        m_performancePage->SetSizer(outer);
        m_notebook->AddPage(m_performancePage, wxGetTranslation("Performance check"), false);
        UpdatePerformanceUnits();
    }

    void UpdatePerformanceUnits()
    {
        if (!m_performancePage)
            return;
        const std::string system = UnitSystem();
        auto unit = [&](const char* key, bool bracket)
        { return wxString::FromUTF8(UnitSystemManager::GetUnit(key, system, bracket)); };
        const DetailData* currency = m_ve->FindDetail("cost/currency");
        const wxString code = currency && !currency->GetStringValue().empty() ? currency->GetStringValue()
                                                                               : wxString("EUR");
        const wxString perVolume = "[" + code + "/" + unit("m3", false) + "]";
        m_runTimeUnit->SetLabel("[h]");
        m_netCapacityUnit->SetLabel(unit("m3", true));
        m_decreaseUnit->SetLabel(unit("m3", true));
        m_totalUnit->SetLabel(unit("%", true));
        m_effectiveCostUnit->SetLabel(perVolume);
        m_costIncreaseUnit->SetLabel(perVolume);
        m_performancePage->Layout();
    }

    // Service can only fall short of the rating: the running time up to the rated cycle, the
    // net capacity up to the rated one.
    void UpdatePerformanceLimits()
    {
        auto limit = [&](VtTextCtrl* ctrl, double maximum)
        {
            if (auto* v = ctrl ? dynamic_cast<DoubleValidator*>(ctrl->GetValidator()) : nullptr)
                v->SetMaxValue(std::isfinite(maximum) && maximum > 0.0 ? maximum : 0.0);
        };
        limit(m_runTimeField, m_ve->GetDouble("project/lz"));
        limit(m_netCapacityField, UnitSystemManager::FromISO("m3", UnitSystem(), m_ve->GetDouble("project/wnetto")));
    }

    // An entry in service rates the line again: the entry made decides whether the running
    // time or the net capacity is the given one.
    void OnPerformanceEnter()
    {
        TransferDataFromWindow();
        bool changed = false;
        TransferDetail::TransferFromWindow(m_performance, m_ve->GetUnitSystemDisplay(), changed, CurrencyRate());
        try
        {
            m_ve->CalculateCost();
            m_ve->SetChanged(true);
        }
        catch (const std::exception& e)
        {
            gui_utils::ReportHandlerError("Performance check", wxString::FromUTF8(e.what()));
        }
        TransferDetailsToWindow();
        SetMessagesAndIndicators();
        DoResetProjectStatus();
        if (changed)
            events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    }

    VEBaseProject* m_ve;
    wxPanel* m_performancePage = nullptr;
    TransferDetail::List m_performance;
    double m_values[6] = {};
    VtTextCtrl* m_runTimeField = nullptr;
    VtTextCtrl* m_netCapacityField = nullptr;
    VtTextCtrl* m_total = nullptr;
    wxStaticText* m_runTimeUnit = nullptr;
    wxStaticText* m_netCapacityUnit = nullptr;
    wxStaticText* m_effectiveCostUnit = nullptr;
    wxStaticText* m_costIncreaseUnit = nullptr;
    wxStaticText* m_decreaseUnit = nullptr;
    wxStaticText* m_totalUnit = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_performanceLabels;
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
