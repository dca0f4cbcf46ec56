#pragma once
// The chemicals of an ion-exchange plant with their consumption and a price per tonne each;
// a sub-panel of the cost page.

#include <vngui/panels/ModulePanelBase.h>

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class VtStaticText;
class VtTextCtrl;
class wxStaticText;

// One priced chemical of the cost page: the amount of commercial product in tonnes and the two
// project details (price per tonne, amount) it is bound to.
struct ChemicalCostEntry {
    double amount = 0.0;
    double percent = 0.0; // concentration as supplied
    DetailData* costDetail = nullptr;
    DetailData* amountDetail = nullptr;
};

// The name under which an entry in a price field is refused: the row's name, a dash, then what
// the field holds ("HCl (30.00%)", "Cost [EUR/t]"); the rows' "Cost" alone would name every
// price of the page alike.
wxString PriceFieldName(const wxString& row, const wxString& cost, const wxString& unit);

// A price field with the labels of its row: the row's name, "Cost" and the price unit.
struct CostPriceRow {
    VtTextCtrl* field;
    wxStaticText* name;
    wxStaticText* cost;
    wxStaticText* unit;
};

// Names each price field by its row as the labels read now; run after every relabelling
// (units, currency, language).
void NamePriceFields(const std::vector<CostPriceRow>& rows);

// How the table lays its chemicals out. By default every chemical is a block of two lines, the
// blocks follow each other directly and the cells are centred.
struct ChemicalRowsLayout {
    // The blocks stand as the cost page's resin and water rows do: fields against the right of
    // their cells and units against their left, each block followed by an empty line the size
    // of its price line, except the last block the table has room for.
    bool asCostPageRows = false;
    // The window id of the price fields (wxID_ANY: any id).
    int priceId = wxID_ANY;
    // The number of blocks the table has room for; a chemical beyond them gets no block (0: a
    // block for every chemical).
    std::size_t blocks = 0;
    // The width of the amount and price fields (-1: the toolkit's own); the cost page gives its
    // fields' width where the table stands as its rows.
    int fieldWidth = -1;
    // A chemical's row is named by its cost line's text as it stands (name and strength), not
    // by what the translation catalogue makes of that text.
    bool namesAsTheyAre = false;
};

class IRXChemicalCostsPanel : public ModulePanelBase {
public:
    IRXChemicalCostsPanel(const std::map<wxString, ChemicalCostEntry>& costs, const wxString& title,
                          const wxString& currency, long panelStatus, Project* project, wxWindow* parent, int id,
                          const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                          const ChemicalRowsLayout& layout = {});

    // Relabels the prices in `currency` and takes the panel's least size again; the cost page
    // lays out the tab holding the panel.
    void UpdateCurrency(const wxString& currency);
    // The unit the amounts are shown in: a mass ("t") where the project gives them per cycle, a
    // mass per year ("t/a") where its costs give them per year.
    void SetAmountUnit(const std::string& key);
    // The amounts are those of a year: three decimals, and no upper limit.
    void SetYearlyAmountFormat();
    const std::vector<VtStaticText*>& GetPriceUnitLabels() const { return m_priceUnitLabels; }
    size_t GetEntryCount() const { return m_costs.size(); }
    // The chemicals shown without fields because the project has no numbered detail for them.
    std::vector<wxString> GetChemicalsWithoutDetail() const;
    static wxString MissingDetailText();
    // An Enter in a price takes that price alone: the panel neither designs nor marks the
    // project; a changed price tells the panel by its change event, for the page to handle.
    void TakePricesAsPageEntries();

protected:
    long GetPanelProjectStatus() const override { return m_panelStatus; }
    void DoCreateControls() override;
    void DoResetProjectStatus() override {}
    // A price entered here leaves the project's status to the cost page that holds the panel:
    // the panel's own level (0) would take the status, and the highest status reached, back to
    // the start, and the pages after the costs could no longer be chosen.
    void DoSetProjectStatusToPage() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    // The amount and price units follow the display unit system.
    void DoUpdateUnits() override;
    // The price fields are named after their rows' labels in the new language.
    void DoLocalize() override { NamePriceFields(); }
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

private:
    wxString PriceUnit() const;
    wxString AmountUnit() const;
    void FitToLabels();
    void NamePriceFields();

    std::map<wxString, ChemicalCostEntry> m_costs;
    ChemicalRowsLayout m_layout;
    wxString m_title;
    wxString m_currency;
    long m_panelStatus;
    Project* m_project;
    std::vector<VtStaticText*> m_priceUnitLabels;
    std::string m_amountUnitKey = "t";
    std::vector<wxStaticText*> m_amountUnitLabels;
    std::vector<VtTextCtrl*> m_amountFields;
    std::vector<VtStaticText*> m_missingDetailLabels;
    std::vector<CostPriceRow> m_priceRows;
};
