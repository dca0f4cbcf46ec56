#pragma once
// The reverse-osmosis "Water analysis" page: one notebook page per feed water and, with two or
// three feeds, the blend that enters the design.

#include <vngui/Events.h>
#include <vngui/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/datetime.h>

class ROProject;
class ROScalingPanel;
class VTHelpFileProvider;
class VtTextCtrl;
class WaterAnalysisPanel;
class wxAutoComboBox;
class wxBitmapButton;
class wxChoice;
class wxDatePickerCtrl;
class wxNotebook;
class wxStaticText;
class wxBookCtrlEvent;
class wxDateEvent;

// Water type and country choices shared by the feed and blend pages.
struct WaterIdentity {
    wxArrayString typeCodes, typeTexts, countryCodes, countryNames;
    // Fills the choice with the module's water types and selects `code` (the default type when it
    // is not listed); `code` becomes the selected code.
    void FillWaterTypes(wxChoice* choice, const std::string& moduleType, wxString& code);
    void FillCountries(wxAutoComboBox* combo, bool reload, wxString& code);
};

class ROWaterAnalysisFeedPanel : public VtPanel {
public:
    ROWaterAnalysisFeedPanel(ROProject* project, int feed, wxWindow* parent, const VTHelpFileProvider& help, int id);

    void SetFeedCount(int count);
    void EnableFlowRate(bool enable);
    void TransferDetailsFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    WaterAnalysisPanel* GetAnalysis() const { return m_analysis; }
    ROScalingPanel* GetScaling() const { return m_scaling; }
    VtTextCtrl* GetFlowField() const { return m_flowField; }

private:
    void CreateControls();
    void RefreshMessages();
    void RaiseAnalysisChanged();
    bool IsFull() const;
    void OnFeedButton(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    void OnCountrySelected(wxCommandEvent& event);
    void OnWaterTypeSelected(wxCommandEvent& event);
    void OnDateChanged(wxDateEvent& event);
    void OnEditComments(wxCommandEvent& event);
    void OnLoadFromLibrary(wxCommandEvent& event);
    void OnStoreToLibrary(wxCommandEvent& event);
    void OnCopyAnalysis(wxCommandEvent& event);
    void OnPasteAnalysis(wxCommandEvent& event);

    ROProject* m_project;
    int m_feed;
    const VTHelpFileProvider& m_help;
    events::WindowNotification m_notification;
    WaterIdentity m_identity;
    wxPanel* m_inner = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_removeButton = nullptr;
    wxBitmapButton* m_commentsButton = nullptr;
    wxBitmapButton* m_libraryLoad = nullptr;
    wxBitmapButton* m_libraryStore = nullptr;
    VtTextCtrl* m_flowField = nullptr;
    wxStaticText* m_flowUnit = nullptr;
    wxChoice* m_waterType = nullptr;
    wxAutoComboBox* m_country = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    WaterAnalysisPanel* m_analysis = nullptr;
    ROScalingPanel* m_scaling = nullptr;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
    double m_flow = 0.0;
    wxString m_source, m_place, m_typeText, m_typeCode, m_countryCode;
    wxDateTime m_sampling;
};

class ROWaterAnalysisBlendPanel : public VtPanel {
public:
    ROWaterAnalysisBlendPanel(ROProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id);

    void SetFeedCount(int count);
    void RecalculateFeed(bool normalise);
    void RefreshAnalysis(bool normalise);
    void TransferDetailsFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    WaterAnalysisPanel* GetAnalysis() const { return m_analysis; }
    VtTextCtrl* GetFlowField(int feed) const { return m_flowFields[feed - 1]; }

private:
    void CreateControls();
    void OnRecalculateBlend(wxCommandEvent& event);
    void OnFlowRateEnter(wxCommandEvent& event);
    void OnWaterSourceEnter(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    void OnCountrySelected(wxCommandEvent& event);
    void OnWaterTypeSelected(wxCommandEvent& event);
    void OnDateChanged(wxDateEvent& event);
    void OnEditComments(wxCommandEvent& event);

    ROProject* m_project;
    const VTHelpFileProvider& m_help;
    events::WindowNotification m_notification;
    WaterIdentity m_identity;
    wxPanel* m_inner = nullptr;
    wxStaticText* m_feedLabels[3] = {};
    wxStaticText* m_flowRowLabel = nullptr;
    wxStaticText* m_flowUnit = nullptr;
    VtTextCtrl* m_flowFields[3] = {};
    VtTextCtrl* m_shareFields[3] = {};
    wxChoice* m_waterType = nullptr;
    wxAutoComboBox* m_country = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxBitmapButton* m_commentsButton = nullptr;
    WaterAnalysisPanel* m_analysis = nullptr;
    ROScalingPanel* m_scaling = nullptr;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
    double m_flows[4] = {};
    double m_shares[4] = {};
    wxString m_source, m_typeCode, m_countryCode;
    wxDateTime m_sampling;
};

class ROAnalysisPanel : public VtPanel {
public:
    ROAnalysisPanel(ROProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Validate() override;
    // The check of the design water before the user leaves the page; reports through the error
    // log and writes nothing when it fails.
    bool Check();
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    wxNotebook* GetNotebook() const { return m_notebook; }
    ROWaterAnalysisFeedPanel* GetFeedPanel(int feed) const { return m_feeds[feed - 1]; }
    ROWaterAnalysisBlendPanel* GetBlendPanel() const { return m_blend; }
    int GetFeedCount() const { return m_feedCount; }

private:
    void CreateControls();
    void InitPages();
    ROWaterAnalysisFeedPanel* MakeFeed(int feed);
    void MakeBlend();
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnAddFeed(wxCommandEvent& event);
    void OnRemoveFeed(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);

    wxNotebook* m_notebook = nullptr;
    ROWaterAnalysisFeedPanel* m_feeds[3] = {};
    ROWaterAnalysisBlendPanel* m_blend = nullptr;
    bool m_blendChecked = false;
    int m_feedCount = 1;
    wxString m_blendWaterType;
    ROProject* m_project;
    const VTHelpFileProvider& m_help;
};
