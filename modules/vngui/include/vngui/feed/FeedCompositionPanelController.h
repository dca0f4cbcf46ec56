#pragma once
// The controller behind the feed composition page: owns the composition while the page is
// open, reads it from the project through the project's feed hooks and its compound groups,
// applies every edit of the page, writes the composition back after each one, and serves the
// compound library (filters, details, new/edit/delete, import and export of library files).

#include <vngui/feed/FeedComposition.h>

#include <vndb/DBObjects.h>

#include <wx/event.h>

#include <memory>
#include <vector>

class FeedCompositionPanel;
class wxGridEvent;
class wxXmlDocument;
namespace iex
{
class IEXProject;
}

class FeedCompositionPanelController : public wxEvtHandler
{
public:
    FeedCompositionPanelController(iex::IEXProject* project, std::unique_ptr<FeedComposition> composition,
                                   FeedCompositionPanel* panel);
    ~FeedCompositionPanelController() override;

    const FeedComposition& GetComposition() const { return *m_composition; }

    // Takes the composition's own values and its medium as the project now stores them (another
    // control of the owner page may have written them) and shows them, so that the next edit
    // here does not write an older copy back. The compounds are kept as they are.
    void TakeStoredValues();

    // Library file work with a known path (the buttons ask for it first).
    void Export(const std::vector<int>& positions, const std::vector<DBObjects::Compound>& compounds,
                const wxString& path);
    void Import(const wxXmlDocument& document);

private:
    void RegisterCallbacks();
    void UnregisterCallbacks();
    void InitElementSelection();
    void InitCategorySelection();
    void InitMediumSelection();
    void InitTemperatureUnitSelection();
    void LoadCompositionFromDetails();
    void LoadCompositionBaseFromDetails();
    void LoadFeedMediumFromDetails();
    void LoadFeedCompoundsFromDetails();
    void SaveFeedCompositionToDetails();
    void TransferCompositionToView();
    void SendVtChangeEventToView();
    void UpdateFeedMedium();
    void UpdatePhAdjustment();
    void UpdateUseEffluentInput();
    void UpdateCompoundFeedConcentration(const wxGridEvent& event);
    void UpdateCompoundEffluentConcentration(const wxGridEvent& event);
    // One grid edit of the feed or the effluent: the two differ only in the setters they call.
    void UpdateCompoundConcentration(const wxGridEvent& event, bool feed);
    void UpdateCompoundSelectionFiltered();
    void UpdateCompoundSelectionShowAll();
    // Fills the compound list from the library's records, keeping those the search text matches.
    void ShowCompoundSelection(const std::vector<DBObjects::Compound>& records, const wxString& search);
    Compound GetCompoundFromDB(int id) const;
    Compound MakeCompound(const DBObjects::Compound& record) const;
    void SaveCompoundToDB(const Compound& compound);
    std::vector<DBObjects::FeedMedium> GetFeedMediums() const;

    void CallbackCompoundRemovedFromComposition(wxCommandEvent& event);
    void CallbackElementSelected(wxCommandEvent& event);
    void CallbackCompoundSelected(wxCommandEvent& event);
    void CallbackCompoundAddedToComposition(wxCommandEvent& event);
    void CallbackFeedCompositionChanged(wxGridEvent& event);
    void CallbackEffluentCompositionChanged(wxGridEvent& event);
    void CallbackAddCompound(wxCommandEvent& event);
    void CallbackEditCompound(wxCommandEvent& event);
    void CallbackDeleteCompound(wxCommandEvent& event);
    void CallbackCompoundListDeselected(wxCommandEvent& event);
    void ExportCompoundsCallback(wxCommandEvent& event);
    void ImportCompoundsCallback(wxCommandEvent& event);
    void ImportCompoundFromProjectCallback(wxCommandEvent& event);
    void ElementSearchCallback(wxCommandEvent& event);
    void ElementSearchCancelCallback(wxCommandEvent& event);
    void EditInDialog(Compound& compound);

    std::unique_ptr<FeedComposition> m_composition;
    FeedCompositionPanel* m_panel;
    iex::IEXProject* m_project;
    std::vector<Element> m_periodicSystem;
};
