#include <vngui/membrane/MoneyUnitLabel.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// What follows the currency in a bracketed unit of money ("" for "[EUR]", "m3/d" for
// "[EUR/m3/d]"); false for any other unit.
bool MoneyPer(const wxString& text, const wxString& currency, wxString& per)
{
    if (currency.empty() || !text.StartsWith("[") || !text.EndsWith("]"))
        return false;
    const wxString inner = text.Mid(1, text.length() - 2);
    if (inner == currency) {
        per.clear();
        return true;
    }
    if (!inner.StartsWith(currency + "/"))
        return false;
    per = inner.Mid(currency.length() + 1);
    return true;
}

} // namespace

void MoneyUnitLabel::Create(wxWindow* parent, const wxString& text, const wxString& currency, bool composed,
                            int currencyFlags, bool boxed)
{
    wxString per;
    if (!composed || !MoneyPer(text, currency, per)) {
        m_whole = new wxStaticText(parent, wxID_STATIC, text);
        if (boxed) {
            m_row = new wxBoxSizer(wxHORIZONTAL);
            m_row->Add(m_whole, 0, wxALIGN_CENTER_VERTICAL);
        }
        return;
    }
    m_row = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [&](const wxString& label, int flags = wxALIGN_CENTER_VERTICAL) {
        auto* t = new wxStaticText(parent, wxID_STATIC, label);
        m_row->Add(t, 0, flags);
        return t;
    };
    m_open = add("[");
    // Made with the base currency's code, as every currency label of the cost pages; the page
    // writes the project's code into it when it shows its units, before it is first shown.
    m_whole = add("EUR", currencyFlags);
    if (!per.empty()) {
        m_slash = add("/");
        m_per = add(per);
    }
    m_close = add("]");
}

void MoneyUnitLabel::CreateSpacer()
{
    m_spacer = true;
}

void MoneyUnitLabel::AddTo(wxSizer* grid, int flags, int border)
{
    if (m_spacer)
        m_spacerItem = grid->Add(5, 5, 0, flags, border);
    else if (m_row)
        grid->Add(m_row, 0, flags, border);
    else if (m_whole)
        grid->Add(m_whole, 0, flags, border);
}

void MoneyUnitLabel::DetachFrom(wxSizer* grid)
{
    if (m_spacer) {
        // A spacer is found by its item; detaching it deletes the item.
        const wxSizerItemList& items = grid->GetChildren();
        int index = 0;
        for (auto it = items.begin(); it != items.end(); ++it, ++index)
            if (*it == m_spacerItem) {
                grid->Detach(index);
                m_spacerItem = nullptr;
                break;
            }
    } else if (m_row)
        grid->Detach(m_row);
    else if (m_whole)
        grid->Detach(m_whole);
}

void MoneyUnitLabel::Hide()
{
    m_hidden = true;
    for (wxWindow* w : Windows())
        w->Hide();
}

void MoneyUnitLabel::SetLabel(const wxString& text, const wxString& currency)
{
    wxString per;
    if (!m_whole)
        return;
    if (!m_open) {
        m_whole->SetLabel(text);
        return;
    }
    // A composed unit keeps its texts; a unit that is no longer money of its form stands whole
    // in the currency's place.
    const bool money = MoneyPer(text, currency, per) && per.empty() == (m_per == nullptr);
    m_whole->SetLabel(money ? currency : text);
    if (m_per)
        m_per->SetLabel(money ? per : wxString());
    if (m_hidden)
        return;
    for (wxWindow* w : {static_cast<wxWindow*>(m_open), static_cast<wxWindow*>(m_slash),
                        static_cast<wxWindow*>(m_per), static_cast<wxWindow*>(m_close)})
        if (w)
            w->Show(money);
}

std::vector<wxWindow*> MoneyUnitLabel::Windows() const
{
    std::vector<wxWindow*> windows;
    for (wxWindow* w : {static_cast<wxWindow*>(m_open), static_cast<wxWindow*>(m_whole),
                        static_cast<wxWindow*>(m_slash), static_cast<wxWindow*>(m_per),
                        static_cast<wxWindow*>(m_close)})
        if (w)
            windows.push_back(w);
    return windows;
}
