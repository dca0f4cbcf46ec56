#pragma once
// The drop-down list of the catalogue's membrane elements with their type, diameter, feed spacer
// and membrane area (closed circuit: nominal permeate flow and salt rejection) and remarks, as the
// popup of a combo control.

#include <vndb/DBObjects.h>

#include <wx/combo.h>
#include <wx/listctrl.h>

#include <string>

class Project;

class MembraneListPopup : public wxListView, public wxComboPopup {
public:
    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString& name) override;
    wxString GetStringValue() const override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
    void OnComboKeyEvent(wxKeyEvent& event) override;
    void OnComboDoubleClick() override;
    // Every arrow key tells the owner, also Up on the first row and Down on the last: the row
    // stays, and the selection event's integer is kSameRowAgain, so that an owner that would
    // take the pick as a new element (and drop what was edited for the one shown) can tell it.
    static constexpr int kSameRowAgain = 1;
    // With this set a pick of no row is told too: a click before any row was under the pointer,
    // or Up while no row is picked (the text becomes empty); for an owner that takes an empty
    // pick as no change. Otherwise such a pick picks nothing and tells nothing.
    void SetTellEveryPick(bool every) { m_tellEveryPick = every; }
    // With this set SetStringValue finds the row as the toolkit's whole-text search does, whatever
    // the letter case; otherwise the name must match letter for letter.
    void SetCaseBlindSearch(bool blind) { m_caseBlind = blind; }

private:
    // Shows item `index` in the combo and tells the combo's owner; `sameAgain`: the row shown
    // before, picked again.
    void Pick(long index, bool sameAgain = false);
    // Queues the combo's selection event for the row shown (empty when none), marked
    // kSameRowAgain when the pick was the row shown before.
    void NotifyComboSelection();
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseClick(wxMouseEvent& event);

    long m_current = -1;
    long m_hot = -1;
    bool m_tellEveryPick = false;
    bool m_pickedAgain = false;
    bool m_caseBlind = false;
};

// Fills the list with the elements of a membrane module's catalogue (`moduleType`) in the
// project's unit system. `name` is the element shown; it becomes the element's current catalogue
// name. Elements whose status is `hiddenStatus` (withdrawn from the catalogue) are listed only
// when shown.
void FillMembraneList(const std::string& moduleType, const Project& project, wxListCtrl* list, wxString& name,
                      DiameterConstraint constraint, const char* hiddenStatus = "N");
