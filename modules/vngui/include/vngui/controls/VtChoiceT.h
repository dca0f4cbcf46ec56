#pragma once
// A choice over (key, label) entries bound to one text detail: it shows the translated labels
// and stores the chosen entry's key, so that the stored value never depends on the language.

#include <vngui/controls/WholeList.h>
#include <vngui/detail/DetailContainerWindow.h>

#include <wx/choice.h>

#include <memory>
#include <utility>
#include <vector>

class DetailData;

// Binding kinds of vtChoiceT: ChoiceDetail keeps the key as the detail's text.
struct ChoiceDetail {};

template <typename Key, typename Binding> class vtChoiceT;

template <> class vtChoiceT<wxString, ChoiceDetail> : public drop_down::WholeList<wxChoice>, public DetailContainerWindow {
public:
    using Entry = std::pair<wxString, wxString>; // key, label (untranslated)
    using Entries = std::vector<Entry>;

    vtChoiceT(const Entries& entries, wxWindow* parent, int id, DetailData* detail,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
              const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);

    // The translated labels of the entries, in their order.
    static wxArrayString MakeChoices(const Entries& entries);

    // Replaces the entries and shows the detail's key again.
    void SetEntries(const Entries& entries);
    const Entries& GetEntries() const { return m_entries; }
    // Binds another detail (or none) and shows its key.
    void SetDetail(DetailData* detail);
    DetailData* GetDetail() const { return m_detail; }
    // Labels translated again, the selection kept.
    void Localize();

    // Selects the entry whose key equals the detail's text (case-sensitive); none when no key does.
    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string&) override {}

protected:
    // Once the items carry untyped data, item n answers with entry n (none beyond the entries).
    void* DoGetItemClientData(unsigned int n) const override;

private:
    void OnChoice(wxCommandEvent& event);

    Entries m_entries;
    DetailData* m_detail = nullptr;
    // The entry chosen again in the menu is a choice too.
    std::unique_ptr<drop_down::RepeatedPicks> m_repeatedPicks;
};
