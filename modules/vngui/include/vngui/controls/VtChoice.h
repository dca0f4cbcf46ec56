/*
 * Ties drop-down lists to entries that carry an id and to a DetailData, so that a pick can be read
 * as data and not as display text. vtChoice and vtChoiceAdv each keep an entry list of their own
 * beside the toolkit's items; Set takes a new list. VtChoiceCombination holds a vtChoice with its
 * label and sizer and hands them out through getters. Details are held by plain pointer, so they
 * must outlive the controls that use them.
 */
#pragma once
// Choices over (id, text) entries whose texts show translated while the program keeps the
// untranslated text (vtChoice), the id text (vtChoiceAdv) or the id (VtChoiceCombination).

#include <vngui/controls/WholeList.h>
#include <vngui/detail/DetailContainerWindow.h>

#include <vnproject/DetailData.h>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <utility>
#include <vector>

class vtChoice : public drop_down::WholeList<wxChoice>, public DetailContainerWindow {
public:
    using Entry = std::pair<long, wxString>;
    using Entries = std::vector<Entry>;

    vtChoice(const Entries& entries, DetailData* detail, wxWindow* parent, int id,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
             const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);
    vtChoice(const Entries& entries, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
             const wxString& name = wxChoiceNameStr);

    // The entry's id, not the window's: wxWindow::GetId differs only in the case of the last
    // letter and answers with the window id.
    long GetID() const;
    Entry GetSelectedData() const;
    wxString GetStringUnlocalized() const;
    void SetDefault(long id);
    void SetStringSelectionFromUnlocalized(const wxString& text);
    // Hides the toolkit's Set overloads: a wxArrayString passed to a vtChoice does not compile,
    // which keeps out texts without ids.
    void Set(const Entries& entries);
    void Localize(const std::string& unitSystem);
    const Entries& GetEntries() const { return m_entries; }
    DetailData* GetDetail() const { return m_detail; }

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string&) override {}

    // Only flips the flag; no handler is bound or unbound here.
    void EnableMouseWheelScrolling() { m_mouseWheel = true; }
    void DisableMouseWheelScrolling() { m_mouseWheel = false; }
    bool IsMouseWheelScrollingEnabled() const { return m_mouseWheel; }

protected:
    // vtUnitChoice overrides this and DoLocalize. A call made while vtChoice's constructor runs
    // still reaches the version of this class, because the derived part does not exist yet.
    virtual void DoSet(const Entries& entries);
    virtual void DoLocalize(const std::string& unitSystem);
    void* DoGetItemClientData(unsigned int n) const override;
    void WriteBack();

private:
    void Init(const Entries& entries, DetailData* detail);
    void OnMouseWheel(wxMouseEvent& event);
    void OnChoice(wxCommandEvent& event);

    Entries m_entries;
    bool m_mouseWheel = true;
    DetailData* m_detail = nullptr;
    // The entry chosen again in the menu is a choice too.
    std::unique_ptr<drop_down::RepeatedPicks> m_repeatedPicks;
};

// Unlike vtChoice this is no DetailContainerWindow, so code that refreshes windows through that
// interface cannot reach it.
class vtChoiceAdv : public drop_down::WholeList<wxChoice> {
public:
    struct Item {
        wxString id;
        wxString text;
    };

    vtChoiceAdv(const std::vector<Item>& items, wxWindow* parent, int id, DetailData* detail,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);

    wxString GetID() const;
    void SetDefault(const std::string& id);
    // The argument's type picks the overload: SetDefault("2") looks for an id, SetDefault(2) means
    // a position. In vtChoice the long is an entry id instead.
    void SetDefault(long position);
    void Set(const std::vector<Item>& items);
    void Localize(const std::string& unitSystem);

protected:

private:
    void SelectFromDetail();
    void OnChoice(wxCommandEvent& event);

    std::vector<Item> m_items;
    DetailData* m_detail = nullptr;
};

class VtChoiceCombination : public DataBaseCombination {
public:
    VtChoiceCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail, wxSizer* sizer,
                        vtChoice::Entries entries, const wxPoint& pos = wxDefaultPosition,
                        const wxString& text = wxEmptyString, const wxSize& size = wxDefaultSize,
                        wxString unitSystem = "iso", wxColour colour = *wxWHITE,
                        wxAlignment labelAlignment = wxALIGN_LEFT, int proportion = 0);
    // Copies and moves take the plain pointers over as they are: both objects then refer to the
    // same label, choice, sizer and detail, and no window is created.
    VtChoiceCombination(const VtChoiceCombination&) = default;
    VtChoiceCombination(VtChoiceCombination&&) = default;
    VtChoiceCombination& operator=(const VtChoiceCombination&) = default;
    VtChoiceCombination& operator=(VtChoiceCombination&&) = default;

    // Does nothing at this level; the choice has its own TransferDetailToWindow, reached through
    // GetChoice().
    void TransferDetailToWindow() override {}
    void UpdateUnit(const std::string&) override {}
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar*) override {}
    // The window id of the inner choice, not the id of the selected entry; -1 while there is no
    // choice.
    long GetId() override { return m_choice ? m_choice->GetId() : -1; }

    vtChoice* GetChoice() const { return m_choice; }
    wxStaticText* GetLabel() const { return m_label; }
    wxSizer* GetSizer() const { return m_sizer; }

private:
    void InitCtrls(const wxColour& colour);
    void OnFieldUpdate(wxCommandEvent& event);
    void SetDefault(long id);

    wxStaticText* m_label = nullptr;
    vtChoice* m_choice = nullptr;
    wxSizer* m_sizer = nullptr;
    wxString m_labelText;
    DetailData* m_detail = nullptr;
    wxString m_lastSelection;
    wxString m_unitSystem;
    wxWindow* m_parent = nullptr;
    wxAlignment m_labelAlignment = wxALIGN_LEFT;
    int m_proportion = 0;
};
