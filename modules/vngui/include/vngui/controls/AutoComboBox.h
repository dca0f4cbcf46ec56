/*
 * Stacks three layers, each adding one concern. The lowest box takes key and focus events and
 * keeps the last key code, the caret position and the match index as shared state for its small
 * private steps. The middle layer adds a list of id and text pairs, so that callers can work with
 * stable ids while the user sees texts. The top layer puts a label and such a box in a sizer and
 * connects them to a DetailData through the box's command event.
 */
#pragma once
// Editable drop-down boxes that complete typed text from their own entries, and the row of a
// label and such a box bound to a detail that keeps the id of the chosen entry.

#include <vngui/controls/WholeList.h>
#include <vngui/detail/DetailContainerWindow.h>

#include <vnproject/DetailData.h>

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>
#include <vector>

class wxAutoComboBox : public drop_down::WholeList<wxComboBox> {
public:
    wxAutoComboBox();
    wxAutoComboBox(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxArrayString& choices = wxArrayString(), long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    int GetFoundIndex() const { return m_foundIndex; }
    int GetInsertPosition() const { return m_insertPosition; }

protected:

private:
    void OnKeyUp(wxKeyEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    void ProcessTextInput();
    void CompareInputWithListItems();
    // Takes and returns nothing: the outcome is left in m_foundIndex, which IsItemFound() and
    // GetFoundIndex() read afterwards.
    void FindMatchingListItemIndex();
    void UpdateMarkedText();
    void RemoveTextMarking();
    void MarkTextAfterInsertCursorPosition();
    void DispatchComboBoxSelectedEventToParent();
    // This and the key tests below take no event, so the code of the key being handled has to be
    // stored with SetLastKeyCode() before they are asked.
    bool IsBackspace() const;
    bool IsEnterKey() const;
    bool IsUpArrowKey() const;
    bool IsDownArrowKey() const;
    bool IsLeftArrowKey() const;
    bool IsRightArrowKey() const;
    bool IsSearchableKey() const;
    long GetInsertCursorPosition() const;
    wxString GetValueUpToInsertCursorPosition() const;
    static bool IsPartialMatchNoCase(const wxString& item, const wxString& prefix);
    // Index 0 is a valid match (the first entry) and only a negative index means none, so the
    // index must not be tested as a plain truth value.
    bool IsItemFound() const { return m_foundIndex >= 0; }
    bool IsCharLeftToProcess() const { return m_insertPosition >= 0; }
    void ResetSearchResults();
    void SelectFirstListItem();
    void SelectMatchingListItem();
    void SetSelectionToFoundIndex();
    void SetLastKeyCode(int keyCode) { m_lastKeyCode = keyCode; }
    void UpdateInsertCursorPosition();

    int m_foundIndex = -1;
    int m_insertPosition = 0;
    int m_lastKeyCode = 0;
};

class vtAutoComboBox : public wxAutoComboBox {
public:
    using Entry = std::pair<wxString, wxString>; // id, untranslated text
    using Entries = std::vector<Entry>;

    vtAutoComboBox(const Entries& entries, wxWindow* parent, int id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    // The id of the selected entry; throws std::out_of_range without a selection.
    wxString GetID() const;
    // Hides the toolkit's own Set() overloads for callers of this class; filling the list through
    // a base class would leave m_entries untouched and ids no longer in step with the rows.
    void Set(const Entries& entries);
    void SetDefault(const wxString& id);
    // The toolkit's SetSelection() sends no event, so a plain selection goes unnoticed by
    // handlers. The position is unsigned: -1 for "no selection" would turn into a huge position.
    void SelectWithEvent(unsigned int position);
    void Localize();
    // Gives the untranslated texts, which can differ from those on screen. The reference follows
    // later changes of the list and ends with the box.
    const Entries& GetEntries() const { return m_entries; }

private:
    // Keeps the source texts, so that a change of language can start from them and not from an
    // earlier translation.
    Entries m_entries;
};

class vtAutoComboBoxCombination : public DataBaseCombination {
public:
    // The default colour is read from the toolkit's stock objects at each call, so a row can be
    // made only once the toolkit is initialised.
    vtAutoComboBoxCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail, wxSizer* sizer,
                              vtAutoComboBox::Entries entries, const wxString& value = wxEmptyString,
                              const wxPoint& pos = wxDefaultPosition, const wxString& text = wxEmptyString,
                              const wxSize& size = wxDefaultSize, wxString unitSystem = "iso",
                              wxColour colour = *wxWHITE, wxAlignment labelAlignment = wxALIGN_LEFT);
    // Copies and moves take over the bare pointers: both objects then refer to the same label,
    // box, sizer and detail, and no second set of controls is made.
    vtAutoComboBoxCombination(const vtAutoComboBoxCombination&) = default;
    vtAutoComboBoxCombination(vtAutoComboBoxCombination&&) = default;
    vtAutoComboBoxCombination& operator=(const vtAutoComboBoxCombination&) = default;
    vtAutoComboBoxCombination& operator=(vtAutoComboBoxCombination&&) = default;
    ~vtAutoComboBoxCombination() override = default;

    // Does nothing, so a detail changed elsewhere does not reach the box through this call.
    void TransferDetailToWindow() override {}
    // Nothing in the row depends on the unit system.
    void UpdateUnit(const std::string&) override {}
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar*) override {}
    // -1 is also the toolkit's wxID_ANY, so a caller should not bind a handler to the result while
    // there is no box.
    long GetId() override { return m_control ? m_control->GetId() : -1; }

    vtAutoComboBox* GetControl() const { return m_control; }
    wxStaticText* GetLabel() const { return m_label; }
    wxSizer* GetSizer() const { return m_sizer; }

private:
    void InitCtrls(const wxColour& colour);
    void OnFieldUpdate(wxCommandEvent& event);
    void SetDefault(wxString id);

    wxStaticText* m_label = nullptr;
    vtAutoComboBox* m_control = nullptr;
    wxSizer* m_sizer = nullptr;
    wxString m_labelText;
    // Not owned: the defaulted destructor deletes none of the pointers here, and the detail has to
    // stay alive as long as the row can still use it.
    DetailData* m_detail = nullptr;
    wxString m_lastSelection;
    wxString m_unitSystem;
    wxWindow* m_parent = nullptr;
    wxAlignment m_labelAlignment = wxALIGN_LEFT;
};
