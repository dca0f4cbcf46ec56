#pragma once
// The reverse-osmosis "Cost calculations" page: the designed and the reference plant, the
// currency, the capital cost per item, the operating cost per m3 of product water, the cost
// projection and the product water cost. Money is held in EUR and shown in the project currency.

#include <vngui/Events.h>
#include <vngui/TransferDetail.h>
#include <vngui/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/mstream.h>

#include <deque>
#include <memory>
#include <vector>

class CostDistributionPanel;
class CurrencyBox;
class VtDoubleSlider;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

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

    // Beside the currency box (ids 10601 to 10606).
    enum ReportIds { ID_INCLUDE_IN_REPORT = 10607 };
    // Chemical cost and capital cost distribution pages of the notebook.
    enum ChemicalIds { ID_PRE_PAGE = 10630, ID_EXTRA_NAME = 10631, ID_RESTORE_PRE = 10632, ID_POST_PAGE = 10640,
                       ID_RESTORE_POST = 10641 };
    enum DistributionIds { ID_DIST_PAGE = 10650 };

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
    void ChangeNotification();
    void OnIncludeInReport(wxCommandEvent& event);
    void UpdatePassChemicals();
    void UpdatePostTreatmentDosings();
    void SetPreTreatmentDefaults();
    void SetPostTreatmentDefaults();
    void CreateChemicalPages();
    void OnRestoreChemicalsClick(wxCommandEvent& event);
    double Rate() const;
    wxString MoneyUnit(const char* unit) const;
    bool Commit();
    void Recalculate(bool changed);
    void OnTextEnter(wxCommandEvent& event);
    void OnRestoreClick(wxCommandEvent& event);

    ROProject* m_project;
    events::WindowNotification m_notification;
    std::deque<Field> m_fields;
    TransferDetail::List m_transfers;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    CurrencyBox* m_currencyBox = nullptr;
    wxCheckBox* m_includeInReport = nullptr;
    // Chemical pages: the pass chemicals' names (shown) and the extra chemical's name (typed).
    wxTextCtrl* m_passChemical[2] = {};
    wxTextCtrl* m_extraName = nullptr;
    CostDistributionPanel* m_distribution = nullptr;
    wxStaticText* m_application = nullptr;
    wxNotebook* m_notebook = nullptr;
};
