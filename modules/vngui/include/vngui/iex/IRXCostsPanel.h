#pragma once
// The operating- and capital-cost page of the ion-exchange modules. It prepares the cost details
// of the project, binds its fields to them, has the project recalculate its costs after every
// change and shows money in the project's currency through the project conversion rate.

#include <vnnet/DownloadThread.h>
#include <vngui/app/Events.h>
#include <vnnet/HttpSession.h>
#include <vngui/iex/IRXChemicalCostsPanel.h>
#include <vngui/controls/VtPanel.h>

#include <vnproject/IEXProject.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VtTextCtrl;

// One registered resin location of the cost page: the product name and the step, filter,
// compartment and component indices of the compartment component holding it.
struct ResinFilterEntry {
    wxString name;
    std::vector<int> indices;
};

class IRXCostsPanel : public VtPanel {
public:
    enum Ids {
        ID_EDITABLE = 6100, ID_CURRENCY = 6102, ID_PROJECT_RATE = 6103, ID_UPDATE_RATES = 6104,
        ID_COPY_RATE = 6105, ID_SET_RATE = 6106, ID_NOTEBOOK = 6107, ID_CAPITAL_PAGE = 6109,
        ID_OPERATING_PAGE = 6111, ID_INCLUDE_IN_REPORT = 6113, ID_RESIN_COST_LABEL = 6114, ID_RATES_TRANSFER = 6115,
        ID_STATIC = 5105
    };

    // Updates the user's rate table from the currency server; false with or without an error text.
    using RateUpdater = std::function<bool(wxString& error)>;
    // Replaces the update, for instance where no network may be used; it runs where it is called.
    // Without one (the default, or an empty function) the rates are fetched on a transfer thread
    // and the page stays usable meanwhile.
    static void SetRateUpdater(RateUpdater updater);

    IRXCostsPanel();
    IRXCostsPanel(iex::IEXProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                  long style, bool create);
    ~IRXCostsPanel() override;

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool Validate() override { return true; }

    void CalculateCost();
    void TransferDetailsFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void OnFieldUpdate(wxCommandEvent& event);
    // A chemical's price changed by an Enter: the project is marked and the costs recalculated.
    void OnChemicalPriceChanged(wxCommandEvent& event);
    void OnIncludeInReportClick(wxCommandEvent& event);
    void SendVisualizeMessageEvent() const;
    std::vector<std::string> GetActiveMessagesFromGroup() const { return DoGetActiveMessagesFromGroup(); }
    void ResetProjectStatus() { DoResetProjectStatus(); }
    void CopyRegenerantsToCostDetail() { DoCopyRegenerantsToCostDetail(); }
    void CopyConditionersToCostDetail() { DoCopyConditionersToCostDetail(); }
    void AddDetailsToTransfer();

    virtual void Prepare();
    virtual void SetMessagesAndIndicators() {}
    virtual void CheckProjectArrangement() {}
    virtual void DoCopyRegenerantsToCostDetail();
    virtual void DoCopyConditionersToCostDetail();
    virtual void DoAddFieldsServWasteWater(int, wxString, wxString) {}
    virtual std::vector<std::string> DoGetActiveMessagesFromGroup() const = 0;
    virtual void DoLocalize() {}
    virtual void DoUpdateUnits() {}
    virtual void DoUpdateCurrencyDisplay() {}
    virtual void UpdateCurrencyDisplay();
    virtual void DoResetProjectStatus() {}
    // The project's calculation that brings the cost details up to date once the project has
    // changed: its cost calculation; a module whose costs come with its design calculation
    // runs that instead.
    virtual void DoCalculateCost();
    // The detail of the volume of inert resin k (0: QT61, 1: QT69) the plant holds: the project's
    // totals; a module that keeps the inert layer with its compartment gives that detail.
    virtual DetailData* InertVolumeDetail(int k) const;

    // Currency handlers.
    void OnCurrencySelected(wxCommandEvent& event);
    void OnConversionRateUpdate(wxCommandEvent& event);
    void OnCopyRateClick(wxCommandEvent& event);
    void OnSetRateClick(wxCommandEvent& event);
    void OnUpdateRatesClick(wxCommandEvent& event);
    // Whether a rate download is under way (the update button is disabled meanwhile).
    bool IsUpdatingRates() const { return m_rateThread != nullptr; }

    // Read access for embedding pages and checks.
    const wxString& GetCurrency() const { return m_currency; }
    double GetListRate() const { return m_listRate; }
    double GetProjectRate() const { return m_projectRate; }
    const wxArrayString& GetCurrencyCodes() const { return m_currencyCodes; }
    const std::map<wxString, ChemicalCostEntry>& GetRegenerantCosts() const { return m_regenerantCosts; }
    const std::vector<ResinFilterEntry>& GetResinFilter() const { return m_resinFilter; }
    const std::vector<ResinFilterEntry>& GetResinFilterAll() const { return m_resinFilterAll; }
    bool HasConditioningPanel() const { return m_conditioning && m_conditioning->panel; }

protected:
    void AddToFilterarray(wxString name, int step, int filter, int compartment, int component);
    void AddWasteWaterOpCostParameter(wxStaticText*& nameLabel, const wxString& name, VtTextCtrl*& volumeField,
                                      int width, wxStaticText*& volumeUnitLabel, const wxString& volumeUnit,
                                      wxStaticText*& costLabel, VtTextCtrl*& priceField,
                                      wxStaticText*& priceUnitLabel, const wxString& priceUnit);

    iex::IEXProject* m_project = nullptr;
    // The unit of the net capacity: the net water of a cycle, or of a day where the module keeps
    // that in "project/wnetto".
    std::string m_netCapacityUnitKey = "m3";
    // The details of the water rows' amounts: those of a cycle, or of a year where the module's
    // costs give them.
    const char* m_serviceWaterAmountKey = "project/vol.serv.all";
    const char* m_wasteWaterAmountKey = "project/vol.waste.all";
    // The water and regenerant amounts are those of a year ("[m3/a]", "[t/a]"), not of a cycle.
    bool m_yearlyAmounts = false;
    // The title of the operating-cost tab's box of regenerants (untranslated).
    const char* m_regenerantBoxTitle = "Regenerants";
    // How the box of regenerants lays its rows out.
    ChemicalRowsLayout m_regenerantRowsLayout;
    bool m_hasInertResin1 = false;
    bool m_hasInertResin2 = false;
    // The resin rows, and the lines of the cost details they show, stand in the order of the
    // resins' names (otherwise in the order the resins were registered).
    bool m_resinRowsByName = false;
    // An Enter in a chemical's price is an entry of this page: a changed price marks the project
    // and recalculates, an unchanged one does nothing (otherwise the chemical panel synchronises
    // and designs on every Enter).
    bool m_chemicalPricesArePageEntries = false;
    // The currency box's labels (the rate rows' headings, "1 EUR =" and the currency codes) carry
    // the static window id, as the page's other labels do.
    bool m_currencyLabelsAreStatic = false;
    // The page's scrolled window stands in a border of this many pixels on all sides.
    int m_scrolledBorder = 0;
    // The stretching spacer that ends the cost projection stands inside its box, not after it in
    // the row: the product water cost follows the cost projection directly instead of standing
    // at the right end of the row.
    bool m_projectionSpacerInItsBox = false;
    // The interest rate and the cost escalation have a least value only (otherwise they stop at
    // the page's quantity maximum).
    bool m_ratesWithoutMaximum = false;

    // Window tree (children of the page; null where the tree has no such control).
    wxNotebook* m_notebook = nullptr;
    wxCheckBox* m_includeInReport = nullptr;
    wxChoice* m_currencyChoice = nullptr;
    VtTextCtrl* m_listRateCtrl = nullptr;
    VtTextCtrl* m_projectRateCtrl = nullptr;
    wxButton* m_updateRatesButton = nullptr;
    wxButton* m_copyRateButton = nullptr;
    wxButton* m_setRateButton = nullptr;
    VtTextCtrl* m_systemCapacityCtrl = nullptr;
    VtTextCtrl* m_netCapacityCtrl = nullptr;
    VtTextCtrl* m_grossFlowCtrl = nullptr;
    VtTextCtrl* m_netFlowCtrl = nullptr;
    VtTextCtrl* m_systemTotalCtrl = nullptr;
    VtTextCtrl* m_plantLifeCtrl = nullptr;
    VtTextCtrl* m_interestRateCtrl = nullptr;
    VtTextCtrl* m_annualOpCostCtrl = nullptr;
    VtTextCtrl* m_escalationCtrl = nullptr;
    VtTextCtrl* m_npvCtrl = nullptr;
    VtTextCtrl* m_capitalWaterCostCtrl = nullptr;
    VtTextCtrl* m_operatingWaterCostCtrl = nullptr;
    VtTextCtrl* m_totalWaterCostCtrl = nullptr;
    VtTextCtrl* m_resinVolumeCtrl[5] = {};
    VtTextCtrl* m_inertVolumeCtrl[2] = {};
    VtTextCtrl* m_resinPriceCtrl[5] = {};
    VtTextCtrl* m_inertPriceCtrl[2] = {};
    VtTextCtrl* m_serviceWaterVolumeCtrl = nullptr;
    VtTextCtrl* m_wasteWaterVolumeCtrl = nullptr;
    VtTextCtrl* m_serviceWaterPriceCtrl = nullptr;
    VtTextCtrl* m_wasteWaterPriceCtrl = nullptr;
    IRXChemicalCostsPanel* m_regenerantPanel = nullptr;
    wxFlexGridSizer* m_waterGrid = nullptr;
    wxPanel* m_capitalCostPage = nullptr;
    wxPanel* m_operatingCostPage = nullptr;

private:
    // Lays out the notebook's tabs once their unit or currency labels changed: a tab keeps its
    // size when only its contents changed, so nothing else lays it out. Before the page's first
    // layout the tabs still stand at the toolkit's first size: the page's first layout gives
    // them their own, at which they lay themselves out.
    void LayOutTabs();

    struct ConditioningCosts {
        IRXChemicalCostsPanel* panel = nullptr;
        std::map<wxString, ChemicalCostEntry> costs;
    };
    struct Binding {
        const char* key;
        bool input;
        VtTextCtrl* field;
        double* variable;
    };

    void Init();
    void LoadCurrencies();
    void CopyVolumeToCostDetails();
    void ClearResinDetails();
    void ClearCostResinNameAndVolume(const wxString& suffix);
    void CreateConditioningStructIfNeeded();
    void WriteRegenerantMapToDetails();
    void WriteCondMapToDetails();
    void WriteCostMapToDetails(std::map<wxString, ChemicalCostEntry>& costs, const wxString& kind);
    // fallbackPercent stands for a concentration as supplied that is not entered (0).
    void CollectChemical(std::map<wxString, ChemicalCostEntry>& costs, const DetailData* name,
                         const DetailData* consumption, const DetailData* concentration,
                         double fallbackPercent = 0.0);
    void ConnectOnFieldUpdateToParent();
    void AddCostProjectionToTransfer();
    void AddDesignToTransfer();
    void AddCapCostToTransfer();
    void AddOpCostToTransfer();
    void AddProdWaterCostToTransfer();
    void AddBinding(const Binding& binding);
    void AddBinding(DetailData* detail, const Binding& binding);

    void CreateControls();
    void AddIncludeRep(wxPanel* parent, wxSizer* sizer);
    void AddDesignedSystem(wxPanel* parent, wxSizer* sizer, const std::string& unitSystem, int width);
    void AddCurrency(wxPanel* parent, wxSizer* sizer, int width);
    void AddCostProjection(wxPanel* parent, wxSizer* sizer, const std::string& unitSystem, int width);
    void AddProdWaterCost(wxPanel* parent, wxSizer* sizer, const std::string& unitSystem, int width);
    void AddTabCapCost(const std::string& unitSystem, int width);
    // The blocks of the capital-cost tab: one per resin product, then the two inert resins.
    void addFieldsResins(wxSizer* grid, int width, const wxString& priceUnit, const wxString& volumeUnit);
    void addFieldsQT61(wxSizer* grid, int width, wxString priceUnit, wxString volumeUnit);
    void addFieldsQT69(wxSizer* grid, int width, wxString priceUnit, wxString volumeUnit);
    void AddInertBlock(int k, wxSizer* grid, int width, const wxString& priceUnit, const wxString& volumeUnit);
    void AddTabOpCost(const std::string& unitSystem, int width);
    void AddCostItemBlock(wxWindow* parent, wxSizer* grid, const wxString& name, int nameId, int costId,
                          VtTextCtrl*& volumeField, double* volume, VtTextCtrl*& priceField, double* price, int width,
                          const wxString& volumeUnit, const wxString& priceUnit, wxStaticText*& nameLabel,
                          wxStaticText*& volumeUnitLabel, wxStaticText*& costLabel, wxStaticText*& priceUnitLabel,
                          int volumeFlags, int volumeDecimals, bool firstSpacerIsName, bool rightAlignFields);
    void AddFieldsServWasteWater(int width, wxString priceUnit, wxString volumeUnit);
    wxStaticText* AddLabel(wxWindow* parent, wxSizer* grid, const wxString& text, int id = ID_STATIC);
    // The same, in the bold form of the label font.
    wxStaticText* AddBoldLabel(wxWindow* parent, wxSizer* grid, const wxString& text);

    // Names each price field for the messages that refuse an entry: the row's name beside what
    // the field holds ("Cost [EUR/l]" stands beside every price of the page).
    void NamePriceFields();

    void SetCurrencyDisplay();
    void UpdateCurrencyConversionInfo(bool reloadListRate);
    void UpdateCurrencyLabels();
    void EnableProjectRateField();
    int SelectedCurrency() const;
    double StoredRate() const;
    DetailData* Detail(const wxString& key) const;
    std::string UnitSystem() const;
    // "[currency/unit]" of a stored price quantity ("EUR/l", "EUR/m3") in the project's units.
    wxString PriceUnit(const char* key) const;
    void BindEvents();

    static RateUpdater& Updater();
    void OnRatesDownloaded(TransferEndEvent& event);
    void FinishRateUpdate(bool ok, const wxString& error);

    std::unique_ptr<DownloadThread> m_rateThread;
    std::unique_ptr<wxMemoryOutputStream> m_rateReply;

    // Page variables.
    double m_systemCapacity = 0, m_grossFlow = 0, m_netFlow = 0, m_netCapacity = 0;
    double m_capitalWaterCost = 0, m_operatingWaterCost = 0, m_totalWaterCost = 0;
    double m_systemTotal = 0, m_plantLife = 0, m_interestRate = 0, m_annualOpCost = 0, m_escalation = 0, m_npv = 0;
    double m_listRate = 0, m_projectRate = 0;
    double m_resinVolume[5] = {}, m_inertVolume[2] = {}, m_resinPrice[5] = {}, m_inertPrice[2] = {};
    double m_serviceWaterVolume = 0, m_wasteWaterVolume = 0, m_serviceWaterPrice = 0, m_wasteWaterPrice = 0;

    int m_defaultCurrencyIndex = 0;
    wxArrayString m_currencyCodes;
    wxArrayString m_currencyNames;
    wxArrayString m_currencyLabels;
    std::vector<double> m_listRates;
    std::vector<double> m_projectRates;
    std::vector<ResinFilterEntry> m_resinFilter;
    std::vector<ResinFilterEntry> m_resinFilterAll;
    std::map<wxString, ChemicalCostEntry> m_regenerantCosts;
    wxString m_volumeKey{"compcomp/vol.total"};
    std::unique_ptr<events::WindowNotification> m_changeNotifier;
    std::vector<std::unique_ptr<TransferDetail>> m_transfers;
    wxString m_currency;
    std::optional<ConditioningCosts> m_conditioning;

    // Labels relabelled by units, currency and language.
    std::vector<wxStaticText*> m_costLabels;
    wxStaticBox* m_currencyBox = nullptr;
    wxStaticText* m_listRateLabel = nullptr;
    wxStaticText* m_projectRateLabel = nullptr;
    wxStaticText* m_listRateCurrency = nullptr;
    wxStaticText* m_projectRateCurrency = nullptr;
    wxStaticBox* m_designedSystemBox = nullptr;
    wxStaticBox* m_costProjectionBox = nullptr;
    wxStaticBox* m_productWaterCostBox = nullptr;
    wxStaticBox* m_resinsBox = nullptr;
    wxStaticBox* m_waterBox = nullptr;
    wxStaticText* m_systemCapacityUnit = nullptr;
    wxStaticText* m_netCapacityUnit = nullptr;
    wxStaticText* m_grossFlowUnit = nullptr;
    wxStaticText* m_netFlowUnit = nullptr;
    wxStaticText* m_plantLifeUnit = nullptr;
    wxStaticText* m_escalationUnit = nullptr;
    wxStaticText* m_capitalWaterCostUnit = nullptr;
    wxStaticText* m_operatingWaterCostUnit = nullptr;
    wxStaticText* m_totalWaterCostUnit = nullptr;
    wxStaticText* m_resinVolumeUnit[5] = {};
    wxStaticText* m_inertVolumeUnit[2] = {};
    wxStaticText* m_resinPriceUnit[5] = {};
    wxStaticText* m_inertPriceUnit[2] = {};
    wxStaticText* m_serviceWaterVolumeUnit = nullptr;
    wxStaticText* m_wasteWaterVolumeUnit = nullptr;
    wxStaticText* m_serviceWaterPriceUnit = nullptr;
    wxStaticText* m_wasteWaterPriceUnit = nullptr;
    wxStaticText* m_systemTotalCurrency = nullptr;
    wxStaticText* m_annualOpCostCurrency = nullptr;
    wxStaticText* m_npvCurrency = nullptr;
    wxStaticText* m_capitalWaterCostCurrency = nullptr;
    wxStaticText* m_operatingWaterCostCurrency = nullptr;
    wxStaticText* m_totalWaterCostCurrency = nullptr;
    wxStaticText* m_inertCostLabel[2] = {};
    wxStaticText* m_serviceWaterNameLabel = nullptr;
    wxStaticText* m_wasteWaterNameLabel = nullptr;
    wxStaticText* m_serviceWaterCostLabel = nullptr;
    wxStaticText* m_wasteWaterCostLabel = nullptr;
    std::vector<CostPriceRow> m_priceRows;
    // Translated labels by their untranslated text, for Localize.
    std::vector<std::pair<wxStaticText*, wxString>> m_translatedLabels;

    wxDECLARE_EVENT_TABLE();
};
