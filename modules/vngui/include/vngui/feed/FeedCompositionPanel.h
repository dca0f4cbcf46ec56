#pragma once
// The page on which a feed is composed from chemical compounds: the user's compound library
// with element and category filters and a search, the details of the chosen compound, the feed
// and effluent grids with their totals, and the feed medium. The page is a passive view: every
// user action is queued as an event on the page, and its controller answers through the setters.

#include <vngui/feed/FeedComposition.h>
#include <vngui/feed/FeedMediumBox.h>
#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/controls/VtChoice.h>

#include <vndb/DBObjects.h>

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

class VtButton;
class VtCheckBox;
class VtEnablingGroup;
class VtNotebook;
class VtSearchControl;
class VtStaticBoxSizer;
class VtStaticText;
class VtTextCtrl;
class wxStatusBar;
class wxBoxSizer;

extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDADDED_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDDELETE_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDIT_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDSELECTED_EVENT;
extern const wxEventTypeTag<wxGridEvent> vtFEEDCOMPOSITIONCHANGED_EVENT;
extern const wxEventTypeTag<wxGridEvent> vtEFFLUENTCOMPOSITIONCHANGED_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDREMOVED_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtIMPORTCOMPOUND_EVENT;

// The entries of a composition in a grid: identity columns, seven concentrations (the only
// cells the user types into), in the feed grid also the pH and a delete icon. An edit is never
// applied by the grid: a valid number is passed on as an event and the cell keeps its text
// until the controller hands back the recomputed entries.
class CompositionGridBase : public wxGrid
{
public:
    void SetCompositionList(const std::vector<FeedComposition::CompoundEntry>& entries);
    void RefreshRows();
    void SetColumnLabels();
    void Localize(const std::string& language);
    const std::vector<FeedComposition::CompoundEntry>& GetEntries() const { return m_entries; }

protected:
    CompositionGridBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, bool feed);
    void OnCellChanging(wxGridEvent& event);
    // Widens the columns to their headings (`gui_utils::FitColumnHeadings`).
    void FitHeadings();

    std::vector<FeedComposition::CompoundEntry> m_entries;
    bool m_feed;

private:
    // What the heading fit reads and sets: every column's width, least width and label, the
    // label font and the heading row's height.
    struct Headings
    {
        std::vector<int> widths;
        std::vector<int> least;
        std::vector<wxString> labels;
        wxFont font;
        int height = 0;
        bool operator==(const Headings& other) const
        {
            return widths == other.widths && least == other.least && labels == other.labels &&
                   font == other.font && height == other.height;
        }
    };
    Headings CurrentHeadings() const;
    // The columns as the last fit left them (none before the first).
    bool m_headingsFitted = false;
    Headings m_afterFit;
};

class FeedCompositionGrid : public CompositionGridBase
{
public:
    FeedCompositionGrid(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    void ShowPhColumn(bool show);

private:
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnColAutoSize(wxGridSizeEvent& event);
    void OnImportCompound(wxCommandEvent& event);
    void OnRemoveEntry(wxCommandEvent& event);
    bool ConfirmRemoval() const;
    void QueueRemoval(int row, int col);

    int m_contextRow = -1;
};

class EffluentCompositionGrid : public CompositionGridBase
{
public:
    EffluentCompositionGrid(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    // Enables or disables the grid as a whole, as any window.
    bool Enable(bool enable = true) override;
};

// Scrolls when the embedding page gives it less room than its controls need.
class FeedCompositionPanel : public wxScrolled<wxPanel>
{
public:
    enum Ids
    {
        ID_COMPOUND_LIST = 6001,
        ID_FILTER = 6002,
        ID_NEW = 6003,
        ID_EDIT = 6004,
        ID_DELETE = 6005,
        ID_FEED_GRID = 6006,
        ID_EFFLUENT_GRID = 6007,
        ID_ADJUST_PH = 6008,
        ID_TOTAL_PH = 6009,
        ID_IMPORT = 6010,
        ID_EXPORT = 6011,
        ID_USE_EFFLUENT = 6012,
        ID_SEARCH = 6013,
        ID_CATEGORY_FILTER_NOTICE = 6014,
    };

    struct CompoundDetails
    {
        wxString name;
        wxString formula;
        int oxidationNumber = 0;
        long valency = 1;
        double pKa = 0.0, ka = 0.0, pKb = 0.0, kb = 0.0;
        wxString acidBase;
        wxString ionicCharge;
        double molWeight = 0.0;
        double baseElementFraction = 0.0;
        wxString baseElementOxidationNumbers;
        wxString category;
    };

    struct Data
    {
        std::array<double, FeedComposition::UnitCount> feedTotals{};
        std::array<double, FeedComposition::UnitCount> effluentTotals{};
        double ph = 0.0;
        bool adjustPh = false;
        CompoundDetails details;
        FeedMedium::Data medium;
        bool useEffluent = false;
    };

    struct DuplicateEntry
    {
        DBObjects::Compound incoming;
        DBObjects::Compound existing;
        int index = 0;
    };

    struct DuplicateResolutionResult
    {
        bool cancelled = false;
        bool applyToAll = false;
        int decisionForAll = 0;
        std::vector<int> decisions;
    };

    // What the builders of a labelled field made.
    struct LabelTextComboRetVal
    {
        VtStaticText* label = nullptr;
        VtTextCtrl* text = nullptr;
    };

    struct LabelCheckBoxComboRetVal
    {
        VtStaticText* label = nullptr;
        VtCheckBox* checkBox = nullptr;
    };

    FeedCompositionPanel(wxWindow* parent, int id, wxStatusBar* statusBar, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);
    ~FeedCompositionPanel() override;

    void SetComposition(const FeedComposition& composition);
    void SetTotalCompositionResults(const FeedComposition& composition);
    void SetMedium(const FeedComposition& composition);
    void SetMediumSelection(const vtChoice::Entries& entries);
    void SetTemperatureUnitSelection(const vtChoice::Entries& entries);
    void SetCompoundSelection(const std::vector<Compound>& compounds);
    void SetCategorySelection(const vtChoice::Entries& entries);
    void SetElementSelection(const vtChoice::Entries& entries);
    void SelectElement(const wxString& text);
    wxString GetSelectedElement() const;
    wxString GetSelectedCategory() const;
    int GetSelectedElementID() const;
    int GetSelectedCategoryID() const;
    wxString GetElementSearchString() const;
    void CancelTextSearch();
    Data GetData() const { return m_data; }
    void ShowCompoundDetails(const CompoundDetails& details);
    void UnSelectedCompound();
    void PostCompositionChangedEvent();
    void Localize(const std::string& language);

    DuplicateResolutionResult ShowDuplicateResolutionDialog(const std::vector<DuplicateEntry>& entries);
    std::pair<wxArrayInt, wxString> ShowExportCompoundDialog(int count, const wxArrayString& choices);
    wxArrayInt ShowImportCompoundDialog(int count, const wxArrayString& choices);
    std::pair<int, wxString> ShowImportFileDialog();
    void ShowErrorMessage(const wxString& text);
    void ShowInfoMessage(const wxString& text);

    // Read access for the embedding page and tests.
    FeedCompositionGrid* GetFeedGrid() const { return m_feedGrid; }
    EffluentCompositionGrid* GetEffluentGrid() const { return m_effluentGrid; }
    wxListView* GetCompoundList() const { return m_compoundList; }
    FeedMediumBox* GetMediumBox() const { return m_mediumBox; }

private:
    void CreateControls();
    // The builders, in the order CreateControls calls them.
    void AddStatBoxTop();
    void AddMediumBox();
    void AddTopSizer();
    void AddCompoundList();
    void AddCompoundInfoBox();
    void AddTableNotebook();
    void AddFeedTabPanel();
    void AddFeedGridCtrl();
    void AddFeedTotalBox();
    void AddEffluentTabPanel();
    void AddEffluentGridCtrl();
    void AddEffluentTotalBox();
    void BindEvents();
    // One labelled field each, added to the sizer with a border of 3; every element keeps its
    // space when hidden.
    LabelTextComboRetVal AddLabelTextCombo(wxWindow* parent, wxSizer* sizer, const wxString& label, int id,
                                           const wxValidator& validator, long style);
    LabelCheckBoxComboRetVal AddLabelCheckboxCombo(wxWindow* parent, wxSizer* sizer, const wxString& label, int id,
                                                   const wxValidator& validator, long style);
    vtChoice* AddLabelChoiceCombo(wxWindow* parent, wxSizer* sizer, const wxString& label, int id);
    void AddLabelTextUnitCombo(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& unit, int id,
                               const wxValidator& validator, long style);
    void AddLabelTextUnitChoiceCombo(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                     const vtChoice::Entries& units, int id, int unitId, const wxValidator& validator,
                                     long style);
    wxBoxSizer* LabelledNarrowField(wxWindow* parent, const wxString& label, int id, const wxValidator& validator,
                                    long style);
    void AddTotals(wxWindow* parent, wxSizer* sizer, std::array<double, FeedComposition::UnitCount>& totals);
    // Registers a control for translation, in creation order.
    template <typename T>
    T* Localized(T* control)
    {
        LocalizeableCtrl::Add(m_localizeableCtrls, control);
        return control;
    }
    void LocalizeControls(const std::string& language);
    void EnableEditAndDeleteCompoundButtons();
    void KeepCompoundListWidth();
    void ShowCompoundDetailFields(bool show);
    void GetFeedMediumData();
    void TransferAdjustPhCheckedFromWindow();
    void TransferUseEffluentCheckedFromWindow();
    void UpdateTotalPhInputMode(const FeedComposition& composition);
    void UpdateUseEffluentInput(const FeedComposition& composition);
    void UpdateGridColumnPhVisibility();
    void SetCompositionList(const std::vector<FeedComposition::CompoundEntry>& entries);
    std::vector<int> SelectedIds() const;

    void OnCompoundSelected(wxListEvent& event);
    void OnCompoundDeselected(wxListEvent& event);
    void OnCompoundAddedToComposition(wxListEvent& event);
    void OnEditCompoundClick(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    void OnDeleteCompoundClick(wxCommandEvent& event);
    void OnAdjustPhChecked(wxCommandEvent& event);
    void OnUseEffluentChecked(wxCommandEvent& event);
    void OnTotalPhEnter(wxCommandEvent& event);
    void OnFeedMediumChanged(wxCommandEvent& event);
    void OnCompoundListCtrlKeyDown(wxKeyEvent& event);
    // Each queues its event on the page; those naming a compound only while an item is selected.
    // The compound added is that of the given item, or of the first selected one.
    // The compound of the item, or of the first selected one (item -1), as the event's integer.
    void PostCompoundEvent(const wxEventTypeTag<wxCommandEvent>& type, long item);
    void PostCompoundAddedEvent(long item = -1);
    void PostCompoundSelectedEvent();
    void PostCompoundEditEvent();
    void PostCompoundDeleteEvent();
    void PostElementChoiceEvent();
    void PostCategoryChoiceEvent();

    wxSizer* m_topSizer = nullptr;
    FeedCompositionGrid* m_feedGrid = nullptr;
    vtChoice* m_elementChoice = nullptr;
    vtChoice* m_categoryChoice = nullptr;
    wxListView* m_compoundList = nullptr;
    VtStaticBoxSizer* m_detailsBox = nullptr;
    VtStaticBoxSizer* m_compositionBox = nullptr;
    // Every translatable control of the page, in creation order.
    LocalizeableCtrl::List m_localizeableCtrls;
    wxStatusBar* m_statusBar = nullptr;
    Data m_data;
    FeedMediumBox* m_mediumBox = nullptr;
    VtNotebook* m_notebook = nullptr;
    wxPanel* m_feedPage = nullptr;
    wxPanel* m_effluentPage = nullptr;
    EffluentCompositionGrid* m_effluentGrid = nullptr;
    VtCheckBox* m_adjustPhCheckBox = nullptr;
    VtEnablingGroup* m_useEffluentGroup = nullptr;
    VtTextCtrl* m_totalPhCtrl = nullptr;
    VtButton* m_newButton = nullptr;
    VtButton* m_editButton = nullptr;
    VtButton* m_deleteButton = nullptr;
    VtSearchControl* m_searchCtrl = nullptr;
    // While the constructor runs: the page is not laid out yet.
    bool m_building = true;
    // Whether the compound details fields are shown (they are made shown).
    bool m_detailFieldsShown = true;
};
