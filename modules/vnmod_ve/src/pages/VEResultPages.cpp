// "Cost calculations" and "Plant overview".
#include "VEPages.h"
#include "VECPlantOverviewPanelImpl.h"
#include "VEPlantOverviewPanelImpl.h"

#include <vngui/app/ShownUnitSystem.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/panels/PageFrame.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/numformatter.h>
#include <wx/notebook.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <wx/toplevel.h>

namespace iex::ve
{

namespace
{

// ---- Cost calculations ----------------------------------------------------------------------

// A line that was dimensioned but whose own water takes all it receives delivers no net water:
// there is nothing its costs could be spread over.
bool DeliversNoNetWater(const VEBaseProject& project)
{
    return project.GetDouble("project/wbrutto") > 0.0 && !(project.GetDouble("project/wnetto") > 0.0);
}

// The cost messages, and for a line without net water the reason its water has no price: a
// designed line's and an installed line's alike (the rating clears the cost hints of an
// installed line, but its empty prices still need their reason).
std::vector<std::string> CostMessages(const VEBaseProject& project)
{
    std::vector<std::string> texts = project.GetPageMessages(VEG_COSTS);
    if (DeliversNoNetWater(project))
        for (const messages::Message& m : VEMessageTable)
            if (m.id == VEM_REGENERATION_22)
                texts.push_back(project.FillPlaceholders(m.text));
    return texts;
}

class VECostsPanel : public IEXCostsPage
{
public:
    VECostsPanel(VEBaseProject* project, wxWindow* parent)
        : IEXCostsPage(project, parent, 7, [project] { return CostMessages(*project); }), m_ve(project)
    {
        // The check's table takes the page's entries before the base page's does.
        m_servesCheck = m_ve->RatesInstalledLine();
        Build(parent);
        // An installed line is judged by what it delivers in service against its rating.
        if (m_ve->RatesInstalledLine())
        {
            CreatePerformancePage();
            TransferDetailsToWindow();
            // The list is posted once more now that the tab stands, but the rating colours the
            // total performance only from the first Enter on: a page just built shows the field
            // with its default background.
            PostCostMessages();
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
        // The performance figures were formatted with the page's fields: their range flags now.
        TransferDetail::TransferRangeFlags(m_performance);
        // Without net water the costs per volume of water, the year's operating cost and the
        // present value have nothing to be formed on: they stay empty rather than read as 0. The
        // net capacity and flow show how far the own water exceeds the inflow (the fields would
        // hold them at 0).
        if (!DeliversNoNetWater(*m_ve))
            return;
        for (VtTextCtrl* field : {m_capitalWaterCostCtrl, m_operatingWaterCostCtrl, m_totalWaterCostCtrl,
                                  m_annualOpCostCtrl, m_npvCtrl})
            if (field)
                field->ChangeValue(wxString());
        const std::pair<VtTextCtrl*, std::pair<const char*, std::string>> shortfalls[] = {
            {m_netCapacityCtrl, {"project/wnetto", m_netCapacityUnitKey}}, {m_netFlowCtrl, {"project/qnetto", "m3/h"}}};
        for (const auto& [field, figure] : shortfalls)
            if (field)
                field->ChangeValue(wxNumberFormatter::ToString(
                    UnitSystemManager::FromISO(figure.second, UnitSystem(), m_ve->GetDouble(figure.first)), 1));
    }

    // The rating of the line in service colours its total performance: normal, a high decline,
    // a critical decline. The colour is the judgement: the cost group's hints are cleared and
    // the list is posted, empty but for the reason a line without net water has no prices.
    void SetMessagesAndIndicators() override
    {
        if (!m_ve->RatesInstalledLine())
            return;
        PostCostMessages();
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

    // The rating of an installed line raises the project to this page's status, never lowers it
    // (an overview already opened stays opened).
    void DoResetProjectStatus() override
    {
        if (!m_ve->RatesInstalledLine())
        {
            IEXCostsPage::DoResetProjectStatus();
            return;
        }
        if (m_ve->GetStatus() < 7)
            m_ve->SetStatus(7);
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

    // The resins of the line, and the inert layers that have a volume. An installed line lists
    // the strong resin of each side before the weak one.
    void CheckProjectArrangement() override
    {
        const bool present[] = {m_ve->HasWAC(), m_ve->HasSAC(), m_ve->HasWBA(), m_ve->HasSBA(), m_ve->HasPolisher()};
        static constexpr int designOrder[] = {POS_WAC, POS_SAC, POS_WBA, POS_SBA, POS_POLISHER};
        static constexpr int installedOrder[] = {POS_SAC, POS_WAC, POS_SBA, POS_WBA, POS_POLISHER};
        for (const int p : m_ve->RatesInstalledLine() ? installedOrder : designOrder)
        {
            if (!present[p])
                continue;
            const int s = m_ve->GetIndex(p), f = m_ve->GetIndex(10 + p), c = m_ve->GetIndex(20 + p),
                      k = m_ve->GetIndex(30 + p);
            // A resin not chosen yet is costed as the one the calculation takes for it; without
            // one in the catalogue, under its kind, so that its volume is not lost.
            wxString resin = m_ve->GetResinNameOrDefault(p);
            if (resin.empty())
                resin = PositionTitle(p);
            AddToFilterarray(resin, s, f, c, k);
        }
        if (m_ve->GetDouble("project/vol.inert.total") != 0.0)
            m_hasInertResin1 = true;
        if (m_ve->GetDouble("project/vol.inert.total.uc") != 0.0)
            m_hasInertResin2 = true;
    }

private:
    void PostCostMessages()
    {
        m_ve->ResetPageMessages(VEG_COSTS);
        SendVisualizeMessageEvent();
    }

    double CurrencyRate() const
    {
        const DetailData* rate = m_ve->FindDetail("cost/currency.rate");
        return rate && rate->GetDoubleValue() > 0.0 ? rate->GetDoubleValue() : 1.0;
    }

    std::string UnitSystem() const { return gui_utils::ShownUnitSystem(m_ve->GetUnitSystemDisplay()); }

    // The running time and the net capacity in service, and the judgement the rating draws
    // from the one entered: one tab beside the capital and operating costs.
    void CreatePerformancePage()
    {
        if (!m_notebook)
            return;
        m_performancePage = new wxPanel(m_notebook, ID_CAPITAL_PAGE, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
        // Into the notebook before it is filled: the toolkit takes a page off the notebook it was
        // made in and puts it back as a page, and moving a page costs for every control it holds.
        // Not the first tab, so the notebook gives it no focus as it goes in.
        m_notebook->AddPage(m_performancePage, wxGetTranslation("Performance check"), false);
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
                         int decimals, wxStaticText*& unit, int id = wxID_ANY)
        {
            auto* text = new wxStaticText(m_performancePage, wxID_ANY, wxGetTranslation(label));
            m_performanceLabels.push_back({text, label});
            auto* ctrl = new VtTextCtrl(m_performancePage, input ? static_cast<int>(ID_EDITABLE) : id, wxEmptyString,
                                        wxDefaultPosition, wxSize(width, -1),
                                        wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY));
            if (input)
                ctrl->SetBackgroundColour(wxColour(255, 248, 208));
            // A figure shown only is held to its range as well: a decrease below 0 shows as 0.
            const int flags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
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
        VtTextCtrl* effective = field(current, "Effective operating water cost", "cost/perf.eff.costop",
                                      &m_values[2], false, 3, m_effectiveCostUnit);
        // The current performance names its limits on the window's status bar; the overview,
        // results only, does not.
        if (wxStatusBar* bar = GetTopLevelStatusBar())
            for (wxWindow* shown : {static_cast<wxWindow*>(m_runTimeField), static_cast<wxWindow*>(m_netCapacityField),
                                    static_cast<wxWindow*>(effective)})
                AddStatusBar(shown, bar);
        wxFlexGridSizer* overview = box("System performance overview");
        field(overview, "Operating cost increase", "cost/perf.costop.incr", &m_values[3], false, 2, m_costIncreaseUnit,
              ID_EDITABLE);
        field(overview, "Net capacity decrease", "cost/perf.netcap.decr", &m_values[4], false, 2, m_decreaseUnit);
        m_total = field(overview, "Total performance", "cost/perf.total", &m_values[5], false, 2, m_totalUnit);
        // The figures are taken in the order the rating reads them: the cost it gives the
        // current run, the two service figures, then its judgement of the line.
        static const wxString bindingOrder[] = {"cost/perf.eff.costop", "cost/perf.runtime",     "cost/perf.netcap",
                                                "cost/perf.total",      "cost/perf.netcap.decr", "cost/perf.costop.incr"};
        const auto rank = [](const auto& binding)
        {
            const DetailData* d = binding->BoundDetail();
            const wxString key = d ? d->GetClass() + "/" + d->GetName() : wxString();
            return std::find(std::begin(bindingOrder), std::end(bindingOrder), key) - std::begin(bindingOrder);
        };
        std::stable_sort(m_performance.begin(), m_performance.end(),
                         [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
        m_performancePage->SetSizer(outer);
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
        // Money per volume of water as the page's other water costs: per 1 000 gal in US units.
        const wxString perVolume = "[" + code + unit("EUR/m3", false).Mid(3) + "]";
        m_runTimeUnit->SetLabel("[h]");
        m_netCapacityUnit->SetLabel(unit("m3", true));
        m_decreaseUnit->SetLabel(unit("m3", true));
        m_totalUnit->SetLabel(unit("%", true));
        m_effectiveCostUnit->SetLabel(perVolume);
        m_costIncreaseUnit->SetLabel(perVolume);
        // A tab not laid out yet stands at the toolkit's first size: the notebook gives it its
        // size, and with it its first layout, once the page is laid out.
        if (m_performancePage->GetSizer()->GetSize() != wxSize())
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

    // Any entry of the page takes over all of them and rates the line again. A net capacity
    // changed before the Enter (whichever field it is pressed in) is the given figure, the
    // running time follows from it; otherwise the running time is the given one.
    // Enter in a cost or performance entry of an installed line's page: the cost entries and the
    // performance entries are taken over together (the base page's handler is not called).
    void OnCostEntry(wxCommandEvent& event)
    {
        gui_utils::GuardHandler("Cost calculations", [&] { OnEntry(event.GetEventObject()); });
    }

    void OnEntry(const wxObject* source)
    {
        TransferDetailsFromWindow();
        bool changed = false;
        TransferDetail::TransferFromWindow(m_performance, m_ve->GetUnitSystemDisplay(), changed, CurrencyRate());
        const bool inService = source && (source == m_runTimeField || source == m_netCapacityField);
        // The transfer marks exactly the figures whose value changed, and the rating reads the
        // net capacity's mark: an Enter that changed nothing rates from the running time, the
        // figure every other rating of the line starts from as well. The rating runs whatever
        // changed: the base page's own run waits for a change.
        m_ve->SetChanged(true);
        try
        {
            CalculateCost();
        }
        catch (const std::exception& e)
        {
            gui_utils::ReportHandlerError(inService ? "Performance check" : "Cost calculations",
                                          wxString::FromUTF8(e.what()));
        }
        // The rating has run: no calculation is pending. A changed entry marks the window for
        // saving through the change event below.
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
    bool m_servesCheck = false;

    VE_DECLARE_EVENT_TABLES();
};

// The check's page rates the line on every entry; the design's leaves its entries to the base
// page.
VE_BEGIN_EVENT_TABLE(VECostsPanel, IRXCostsPanel, check)
    EVT_TEXT_ENTER(IRXCostsPanel::ID_EDITABLE, VECostsPanel::OnCostEntry)
wxEND_EVENT_TABLE()

VE_BEGIN_EVENT_TABLE(VECostsPanel, IRXCostsPanel, design)
wxEND_EVENT_TABLE()

VE_IMPLEMENT_EVENT_TABLES(VECostsPanel)

} // namespace

VtPanel* CreateCostPage(VEBaseProject* project, wxWindow* parent)
{
    return new VECostsPanel(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder)
{
    // The page has no inputs to move between: no tab traversal. The toolkit gives a panel tab
    // traversal whatever style it is made with, so the style is set again once it stands.
    if (auto* line = dynamic_cast<VEProject*>(project))
        return WithStyle(new VEPlantOverviewPanelImpl(line, parent, dataFolder, wxID_ANY, wxDefaultPosition,
                                                      wxDefaultSize, 0),
                         0);
    // The check line rates an installed line with the same drawings.
    return WithStyle(new iex::vec::VECPlantOverviewPanelImpl(project, parent, dataFolder, wxID_ANY,
                                                             wxDefaultPosition, wxDefaultSize, 0),
                     0);
}

} // namespace iex::ve
