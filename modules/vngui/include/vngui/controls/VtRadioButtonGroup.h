#pragma once
// Radio buttons bound to one detail: each button stands for one value of the detail, the button
// whose value equals the detail is selected, and selecting a button stores its value and posts
// vtCHANGE_EVENT from the button.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/app/Events.h>

#include <vnproject/DetailData.h>

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <string>
#include <type_traits>
#include <vector>

template <typename T>
struct RadioButtonConfigT {
    wxString label; // untranslated
    T value{};
    wxWindow* parent = nullptr;
    wxSizer* sizer = nullptr;
    wxSizerFlags flags;
    int id = wxID_ANY;
};
using RadioButtonConfig = RadioButtonConfigT<long>;

template <typename T>
class VtRadioButtonT : public wxRadioButton, public DetailContainerWindow {
public:
    VtRadioButtonT(wxWindow* parent, int id, const wxString& label, T value, DetailData* detail, long style)
        : wxRadioButton(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, style,
                        wxDefaultValidator, wxEmptyString),
          m_label(label), m_value(value), m_detail(detail)
    {
        Bind(wxEVT_RADIOBUTTON, &VtRadioButtonT::OnSelected, this);
    }

    void TransferDetailToWindow() override
    {
        if (m_detail)
            SetValue(StandsForDetail());
    }
    // The detail holds this button's value.
    bool StandsForDetail() const
    {
        if (!m_detail)
            return false;
        if constexpr (std::is_same_v<T, wxString>)
            return m_detail->GetStringValue() == m_value;
        else
            return static_cast<T>(m_detail->GetLongValue()) == m_value;
    }
    void UpdateUnit(const std::string&) override {}
    void Localize() { SetLabel(wxGetTranslation(m_label)); }
    T GetButtonValue() const { return m_value; }

private:
    void OnSelected(wxCommandEvent& event)
    {
        if (m_detail) {
            if constexpr (std::is_same_v<T, wxString>)
                m_detail->SetValue(m_value);
            else
                m_detail->SetValue(static_cast<long>(m_value));
        }
        events::SendEvent(this, vtCHANGE_EVENT, GetId(), 0, wxString());
        event.Skip();
    }

    wxString m_label;
    T m_value;
    DetailData* m_detail;
};

template <typename T>
class VtRadioButtonGroupT : public DetailContainerWindow {
public:
    explicit VtRadioButtonGroupT(DetailData* detail) : m_detail(detail) {}

    // Creates the buttons in list order; the first one starts the group.
    void AddButtons(const std::vector<RadioButtonConfigT<T>>& configs)
    {
        for (const RadioButtonConfigT<T>& c : configs) {
            auto* button = new VtRadioButtonT<T>(c.parent, c.id, c.label, c.value, m_detail,
                                                 m_buttons.empty() ? wxRB_GROUP : 0);
            if (c.sizer)
                c.sizer->Add(button, c.flags);
            m_buttons.push_back(button);
        }
        // A group always holds a selection, and a button cannot be cleared on its own: a hidden
        // last member takes the selection when the detail holds a value no button stands for.
        // Made beside the buttons, it joins their group; it then stands in the nearest window
        // that does not scroll: a scrolling page moves every window it holds, and the toolkit
        // refuses to move a hidden one (an assertion on standard error at every scroll).
        if (!m_buttons.empty() && !m_none) {
            wxWindow* parent = m_buttons.back()->GetParent();
            m_none = new wxRadioButton(parent, wxID_ANY, wxEmptyString);
            m_none->Hide();
            wxWindow* still = parent;
            while (still && dynamic_cast<wxScrollHelper*>(still) && still->GetParent())
                still = still->GetParent();
            if (still && still != parent)
                m_none->Reparent(still);
        }
        TransferDetailToWindow();
    }

    void TransferDetailToWindow() override
    {
        bool any = false;
        for (VtRadioButtonT<T>* b : m_buttons) {
            b->TransferDetailToWindow();
            any = any || b->StandsForDetail();
        }
        if (!any && m_none && m_detail)
            m_none->SetValue(true);
    }
    void UpdateUnit(const std::string& unitSystem) override
    {
        for (VtRadioButtonT<T>* b : m_buttons)
            b->UpdateUnit(unitSystem);
    }
    // The language changed: every button shows its label in the new language.
    void Localize(const std::string& = std::string())
    {
        for (VtRadioButtonT<T>* b : m_buttons)
            b->Localize();
    }
    const std::vector<VtRadioButtonT<T>*>& GetButtons() const { return m_buttons; }

private:
    DetailData* m_detail;
    std::vector<VtRadioButtonT<T>*> m_buttons;
    wxRadioButton* m_none = nullptr; // owned by its parent window
};
