#pragma once
// The "Cost calculations" page of the membrane modules: the designed and the reference plant,
// the currency, the capital cost per item with its share, the operating cost per m3 of product
// water with its share, the chemical costs, the capital cost distribution, the cost projection
// and the product water cost. Money is held in EUR and shown in the project currency.
//
// The modules differ in where their defaults come from (their own catalogue settings), how the
// design's quantities reach the costs, which operating items they list and a few buttons and
// boxes; a module's page derives from this one, fills in those hooks and calls Build().

#include <vngui/membrane/MoneyUnitLabel.h>
#include <vngui/app/Events.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtPanel.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CostDistributionPanel;
class CurrencyBox;
class DetailData;
class Project;
class VtTextCtrl;
class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxNotebook;
class wxStaticBoxSizer;
class wxSizer;
class wxSizerItem;
class wxStaticText;
class wxTextCtrl;

class CostsPanelBase : public VtPanel {
public:
    // Ids of the chemical and distribution pages and their buttons, the same in every module.
    enum ChemicalIds { ID_PRE_PAGE = 10630, ID_EXTRA_NAME = 10631, ID_RESTORE_PRE = 10632, ID_POST_PAGE = 10640,
                       ID_RESTORE_POST = 10641 };
    enum DistributionIds { ID_DIST_PAGE = 10650 };

    // What tells one module's page from another's.
    struct Layout {
        // Module type of the catalogue settings holding the defaults.
        std::string moduleType;
        int includeInReportId = 0;
        int notebookId = 0;
        // Restore buttons; 0 for a block without one.
        int referenceRestoreId = 0;
        int capitalRestoreId = 0;
        int operatingRestoreId = 0;
        int projectionRestoreId = 0;
        // The operating page's button restores every parameter of the page (the reference plant,
        // the projection and the capital prices with the operating ones), not only its own.
        bool operatingRestoresAll = false;
        // Operating items in the order the page lists them: key stem and label.
        std::vector<std::pair<const char*, const char*>> operatingItems;
        // The box of the water saved against a plant of traditional recovery.
        bool waterSavings = false;
        // Vessels and elements of a size the design does not use are not shown.
        bool hideUnusedSizes = false;
        // A unit of money stands as separate texts ("[", currency, "/", unit, "]").
        bool composedMoneyUnits = false;
        // A field without a unit has an empty 5 x 5 cell beside it instead of an empty text.
        bool spacerUnitCells = false;
        // The vessel and element counts stand at the right of their cells (where the section
        // flags do not place the fields).
        bool countsAtRight = false;
        // Texts of this module's page where it names a row, a box or a value otherwise than the
        // common page: the common text, then the module's.
        std::vector<std::pair<const char*, const char*>> texts;
        // Window ids of the capital and the operating cost page.
        int capitalPageId = -1;
        int operatingPageId = -1;
        // Title of the boxes of the capital and operating components; null: "Capital cost" and
        // "Operating cost".
        const char* componentsBoxTitle = nullptr;
        // Total rows under the capital and operating components; without them the system's
        // total stands first in the cost projection.
        bool componentTotals = true;
        // In that grid a row's unit stands once, after both sizes.
        bool trainRowUnit = false;
        // The components grids carry their units once, in a heading row above the costs and
        // the shares, instead of beside every row.
        bool componentHeadings = false;
        // The operating restore at the bottom of its box, below the parameters, not in their grid.
        bool restoreAtBoxBottom = false;
        // The currency beside the reference plant, and the projection, the product water cost
        // and the savings in one row below the notebook.
        bool resultsBelowNotebook = false;
        // The application reads "Brackish" for the type "BRACKISH" exactly and "Seawater" for any
        // other; otherwise "Seawater" for "SEAWATER" and "Brackish water" for any other.
        bool brackishByExactType = false;
        // The application is shown in a read-only text field as wide as the page's fields;
        // otherwise as a plain label.
        bool applicationField = false;
        // After "Update rates" a currency whose stored rate is 0 keeps the rate 1 in the currency
        // list, as when the page is built; otherwise the list holds the 0 as stored.
        bool zeroListRateIsOne = false;
        // The module's own event table takes the currency box's commands and hands them to the
        // box (CurrencyBox() below); otherwise the box binds them on its controls.
        bool currencyInPageTable = false;
        // Without a currency of the user's own, a project whose currency is not listed takes the
        // first currency of the list instead of EUR.
        bool firstCurrencyWithoutUser = false;
        // The module's own event table takes the distribution's commands and hands them to the
        // distribution (GetDistribution() below); otherwise the distribution binds them.
        bool distributionInPageTable = false;
        // A design without feed stores a system recovery of 0; otherwise it is stored as not
        // defined and its field stays empty.
        bool noFeedRecoveryZero = false;
        // Shares, doses and the operating, chemical and product water costs get widths of their
        // own; otherwise every field has one width.
        bool kindWidths = false;
        // The sections stand on one content panel inside the scrolled window, not on the
        // scrolled window itself.
        bool contentPanel = false;
        // The header row and the notebook take the width of the page, the currency at the
        // header's right edge (as they do beside the water savings).
        bool rowsAcrossPage = false;
        // The scrolled window fills the page to its edges, without a border around it.
        bool scrolledToEdges = false;
        // The capital cost page is added selected.
        bool selectCapitalPage = true;
        // The boxes of the header and the result row are centred in the row's height instead
        // of filling it.
        bool centredRowBoxes = false;
        // The page takes its sizer's size hints and is centred when built, fits itself to its
        // sizer at the end of the build, and after a change of units or language; its parent
        // then lays it out again.
        bool fitsPage = false;
        // Only after a change of units or language the page fits itself to its sizer (and to
        // its virtual size after a language change); its parent then lays it out again.
        bool refitsOnUnitsAndLanguage = false;
        // Enter in a calculated count (the vessels and elements by size) runs the same update as
        // Enter in an input.
        bool enterOnCounts = false;
        // Only the inputs and the counts show their limits in the status bar, not the
        // calculated values.
        bool statusBarOnInputs = false;
        // Each section sets its own sizer flags: fields centred in their cells with the
        // section's borders (so that a cost and its share do not touch), the designed and
        // reference grids centred in their boxes, restores without a top border.
        bool sectionFlags = false;
        // Calculated fields, the distribution's shares and total among them, are plain read-only
        // right-aligned texts (no rich-text styles).
        bool plainResultFields = false;
        // The chemical pages bind their fields kind by kind (every dosing, then every price, then
        // every cost, then the total), not row by row.
        bool chemicalBindingsByKind = false;
        // The names of the pass chemicals (shown) and of the extra chemical (typed) are bound to
        // their details like the numbers of their rows, each before its row; otherwise the page
        // shows and takes them itself.
        bool chemicalNamesBound = false;
        // Number formats and limits of the fields.
        struct Formats {
            int refCostDecimals = 2;
            bool trimRefCapacity = false;        // trailing zeros dropped
            int unitPriceDecimals = 2;           // vessels and elements
            bool groupComponentCosts = false;    // capital components: digit groups
            bool trimOperatingInputs = false;    // membrane life, cleaning cost, salary
            int powerConsumptionDecimals = 3;
            int powerRateDecimals = 4;
            int operatingCostDecimals = 4;
            int productCostDecimals = 4;
            bool groupProjection = false;        // annual cost, present value, cost savings
            bool markNegativeResults = false;    // a calculated value below 0 is marked
            bool projectionSignificant = false;  // plant life, interest, escalation: 6 digits
            double plantLifeMinimum = 1.0;
            double plantLifeMaximum = 100.0;
            bool ratesLimitedTo100 = true;       // interest and escalation below 100
            const char* escalationUnit = "%";
            // Each field as wide as the sample number of its kind (counts, prices and inputs,
            // operating amounts, shares) instead of one width for all.
            bool sampleWidths = false;
            // The number format handed to the whole-number validators of the counts.
            int countFormat = 1;
            // The maximum a field hands its validator where its flags check no maximum; 0: the
            // field's own.
            double uncheckedMaximum = 0.0;
        } formats;
    };

    ~CostsPanelBase() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // The capital items in the order the page lists them (detail key stems).
    static const std::vector<const char*>& CapitalItems();

    // The page as a membrane plant's cost estimate reads it: the rows named in full, prices per
    // train in a grid of the two sizes, components without total rows, the results below the
    // notebook, and the figures in the precision of an estimate.
    static void UseEstimateLayout(Layout& layout);
    // The page's bindings, in the order they were made.
    const TransferDetail::List& GetBindings() const { return m_transfers; }

protected:
    // A page without window or controls (for creation by class name).
    CostsPanelBase();
    CostsPanelBase(Project* project, Layout layout, wxWindow* parent, int id, const wxPoint& pos,
                   const wxSize& size, long style);

    // Fills the defaults of a project opened for the first time, takes the design's quantities,
    // builds the controls, calculates and shows everything. Run by the module's constructor.
    void Build();

    // --- Hooks of the module --------------------------------------------------------------
    // The quantities the costs take from the design as it stands: vessel and element counts,
    // power, the pass chemicals with their dosings and the post-treatment dosings.
    virtual void TakeDesignQuantities() = 0;
    // Default price per tonne of a pass's pH adjustment chemical.
    virtual double PassChemicalPrice(const wxString& chemical) const = 0;
    // Default price per tonne of the second pass's chemical, given the default price of the
    // first pass's; priced as the first pass's chemical unless the module says otherwise.
    virtual double SecondPassChemicalPrice(const wxString& chemical, double) const { return PassChemicalPrice(chemical); }
    // The reference plant by the water type of pass 1.
    virtual void SetReferenceSystemDefaults();
    // Every default of a project whose page is opened for the first time; run by Build before
    // the first cost calculation.
    virtual void InitializeFromDesign() { SetCostDefaults(); }
    // Fits the page (and, when asked, its virtual size) to its sizer where the layout says so.
    void FitPage(bool virtualSize);
    // Why values of the last calculation could not be formed (they show empty); empty when all
    // were formed.
    virtual wxString CalculationNote() const { return wxString(); }
    // The messages a committed cost input makes out of date; the module's project decides which.
    virtual void ResetCostMessages() {}

    // --- Defaults of the blocks -----------------------------------------------------------
    // Every default of a new project: capacity, recovery and trains from the design, then each
    // block's defaults, the further chemical emptied.
    void SetCostDefaults();
    void SetCostProjectionDefaults();
    void SetCostDefaultsCapital();
    void SetOperatingCostDefaults();
    void SetPreTreatmentDefaults();
    void SetPostTreatmentDefaults();

    // A setting of the module's catalogue; a missing one throws naming it.
    double Setting(const std::string& name) const;
    long CountSetting(const std::string& name) const;
    // A detail of the project; a missing one throws naming it.
    DetailData& Detail(const wxString& key, int pass = -1) const;
    // True when pass 1 treats seawater.
    bool Seawater() const;
    // Marks the project changed and tells the project window.
    void ChangeNotification();

    // The blocks a restore button sets back to their defaults.
    enum class Block { Reference, Projection, Capital, Operating, PreTreatment, PostTreatment };
    // What every restore button does, for its block: the block's defaults replace what it shows
    // (an edit not yet confirmed is dropped), the project is marked changed and told, the costs
    // are calculated and everything is shown again. The module's event table names a handler
    // for each button that runs this.
    void RestoreBlock(Block block);
    // The report switch: whether the study is printed.
    void OnIncludeInReportClick(wxCommandEvent& event);

    // The currency box, for a module whose event table takes its commands; null on a page made
    // by class name.
    CurrencyBox* GetCurrencyBox() const { return m_currencyBox.get(); }
    // The capital cost distribution, for a module whose event table takes its commands; null
    // on a page made by class name.
    CostDistributionPanel* GetDistribution() const { return m_distribution; }

    Project* m_project;

private:
    struct Field {
        const char* key;
        const char* unit; // quantity of the unit label; "%" for "[%]"; "*" the detail's own; null none
        VtTextCtrl* field = nullptr;
        MoneyUnitLabel unitLabel;
        double value = 0.0;
        long count = 0;
        bool takesEnter = false; // its Enter reaches the page (by its id) once the page finds a status bar
    };

    void CreateControls();
    void CreateCapitalPage();
    void HideUnusedSizes();
    void CreateOperatingPage();
    void CreateChemicalPages();
    void CreateResultRow(wxWindow* parent, wxSizer* sizer);
    void CentreBoxesOfRow(wxSizer* row);
    wxButton* AddButton(wxWindow* parent, wxSizer* sizer, int id, const char* text, const char* tip = nullptr);
    // The components grid: label, cost and share, with their units beside each row or once
    // above them (componentHeadings); costKey names the first row's cost, whose unit heads them.
    wxFlexGridSizer* ComponentsGrid(wxWindow* parent, wxSizer* sizer, const char* title, const wxString& costKey);
    Field& AddComponentField(wxWindow* parent, wxFlexGridSizer* grid, const char* label, const char* key,
                             const char* unit, int decimals, double minimum, double maximum = 1e15, int flags = 0);
    void ShowComponentHeadings();
    // Puts the bindings of the rows made since `first`, `kinds` fields a row, into the order of
    // their kinds (every row's first field, then every row's second, ...); the last `trailing`
    // bindings (a total) stay last.
    void BindingsKindByKind(std::size_t first, std::size_t kinds, std::size_t trailing = 0);
    // Gives every box of a row an equal share of the row's width.
    static void ShareRow(wxSizer* row);
    wxFlexGridSizer* Box(wxWindow* parent, wxSizer* sizer, const char* title, int columns = 3,
                         wxStaticBoxSizer** boxSizerOut = nullptr, int orientation = wxVERTICAL);
    Field& AddField(wxWindow* parent, wxFlexGridSizer* grid, const char* label, const char* key, const char* unit,
                    bool input, int decimals, bool count = false, double minimum = 0.0, double maximum = 1e12,
                    int flags = 0);
    // Binds a chemical's name field to its detail through a text validator on `variable`.
    void BindName(wxTextCtrl* field, const wxString& key, int flags, wxString& variable);
    // The maximum a validator with these flags is handed in place of `maximum`.
    double MaximumFor(int flags, double maximum) const;
    void AddLabel(wxWindow* parent, wxSizer* grid, const char* text);
    // With section flags, an item already added takes the section's flags instead.
    void Reflag(wxSizerItem* item, int flags) const;
    // The module's text for a text of the common page.
    const char* Text(const char* common) const;
    wxStaticBoxSizer* CreateTrainGrid(wxWindow* capital, wxSizer* capitalSizer);
    void CreateProductWaterBox(wxWindow* parent, wxSizer* row);
    double Rate() const;
    wxString MoneyUnit(const char* unit) const;
    wxString Currency() const;
    bool Commit();
    void Recalculate(bool changed);
    void OnTextEnter(wxCommandEvent& event);

    Layout m_layout;
    events::WindowNotification m_notification;
    std::deque<Field> m_fields;
    // The fields added meanwhile carry their unit of money in one text.
    bool m_unitWhole = false;
    // How the next fields' unit cells stand (with section flags): no cell (the unit stands
    // elsewhere), a one-text unit in a row of its own, the currency of a composed unit centred
    // instead of filling its row's height, and flags added to a row's or a text's cell.
    struct UnitCell {
        bool none = false;
        bool boxed = false;
        bool currencyCentred = false;
        int rowFlags = 0;
        int textFlags = 0;
    } m_unitCell;
    // The money unit labels heading the components grids, with the cost detail whose unit they show.
    std::vector<std::pair<MoneyUnitLabel, wxString>> m_componentHeadings;
    // The chemical pages' price and cost headings, "[", currency, "/", unit, "]": the two texts
    // that change, with the detail whose unit they show.
    struct MoneyHeading
    {
        wxStaticText* currency = nullptr;
        wxStaticText* unit = nullptr;
        wxString key;
    };
    std::vector<MoneyHeading> m_moneyHeadings;
    TransferDetail::List m_transfers;
    // Translated texts: a window and its text, or (null window) the next notebook page title.
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    std::vector<std::pair<wxWindow*, const char*>> m_tips;
    std::unique_ptr<CurrencyBox> m_currencyBox;
    wxCheckBox* m_includeInReport = nullptr;
    // Chemical pages: the pass chemicals' names (shown) and the extra chemical's name (typed).
    wxTextCtrl* m_passChemical[2] = {};
    wxTextCtrl* m_extraName = nullptr;
    // The variables of the bound names: pass 1, pass 2, the extra chemical.
    wxString m_names[3];
    CostDistributionPanel* m_distribution = nullptr;
    wxStaticText* m_application = nullptr;
    wxTextCtrl* m_applicationField = nullptr;
    // The sample number whose width the next fields take (with sample widths).
    const char* m_widthSample = nullptr;
    // With section flags: the sizer flags (border 3) the next fields are added with.
    int m_fieldFlags = 0;
    // Without section flags: whether the next fields are centred across their cells as well.
    bool m_centreFields = true;
    // The next label AddLabel makes stands in bold (the key result of its box).
    bool m_boldLabel = false;
    wxStaticText* m_note = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxWindow* m_scrolled = nullptr; // the scrolled window around the study
    // The controls of the 8-inch and the 4-inch vessel and element rows.
    std::vector<wxWindow*> m_sizeRows[2];
    // The size headings of the train grid, hidden with either size.
    std::vector<wxWindow*> m_sizeHeadings;
};
