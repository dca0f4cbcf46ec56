#pragma once
// The reverse-osmosis "Cost calculations" page: the designed and the reference plant, the
// currency, the capital cost per item, the operating cost per m3 of product water, the cost
// projection and the product water cost. Money is held in EUR and shown in the project currency.

#include <vngui/Events.h>
#include <vngui/TransferDetail.h>
#include <vngui/VtPanel.h>

#include <wx/arrstr.h>

#include <deque>
#include <vector>

class ROProject;
class VtTextCtrl;
class wxChoice;
class wxFlexGridSizer;
class wxNotebook;
class wxStaticBox;
class wxStaticText;

class ROCostsPanel : public VtPanel {
public:
    ROCostsPanel(ROProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    ~ROCostsPanel() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // The capital and operating items in the order the page lists them (detail key stems).
    static const std::vector<const char*>& CapitalItems();
    static const std::vector<const char*>& OperatingItems();

private:
    struct Field {
        const char* key;
        const char* unit; // quantity of the unit label; "%" for "[%]"; null for a plain count
        VtTextCtrl* field = nullptr;
        wxStaticText* unitText = nullptr;
        double value = 0.0;
        long count = 0;
    };

    void CreateControls();
    wxFlexGridSizer* Box(wxWindow* parent, wxSizer* sizer, const char* title, int columns = 3);
    Field& AddField(wxWindow* parent, wxFlexGridSizer* grid, const char* label, const char* key, const char* unit,
                    bool input, int decimals, bool count = false, double minimum = 0.0, double maximum = 1e12,
                    int flags = 0);
    void AddLabel(wxWindow* parent, wxSizer* grid, const char* text);
    void InitializeFromDesign();
    void CopyFromDesign();
    void SetReferenceSystemDefaults();
    void SetDefaults();
    void LoadCurrencies();
    double Rate() const;
    wxString MoneyUnit(const char* unit) const;
    bool Commit();
    void Recalculate(bool changed);
    void OnTextEnter(wxCommandEvent& event);
    void OnRestoreClick(wxCommandEvent& event);
    void OnCurrencySelected(wxCommandEvent& event);

    ROProject* m_project;
    events::WindowNotification m_notification;
    std::deque<Field> m_fields;
    TransferDetail::List m_transfers;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    wxChoice* m_currency = nullptr;
    wxArrayString m_codes;
    std::vector<double> m_rates;
    VtTextCtrl* m_rateField = nullptr;
    double m_rate = 1.0;
    wxStaticText* m_rateUnit = nullptr;
    wxStaticText* m_application = nullptr;
    wxNotebook* m_notebook = nullptr;
};
