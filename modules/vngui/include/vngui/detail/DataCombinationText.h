#pragma once
// The text row of a page (label, text field bound to a text detail, unit label), its editable
// form, and the country/place row: an auto-completing country list and the place behind it.

#include <vngui/controls/AutoComboBox.h>
#include <vngui/detail/DataCombination.h>

#include <memory>

template <>
class DataCombination<wxString> : public DataBaseCombination {
public:
    DataCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                    const DataCombinationConfig& config, const wxColour& background, long textStyle,
                    int bindingFlags);
    ~DataCombination() override = default;

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string& unitSystem) override { m_unitSystem = unitSystem; }
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar*) override {}
    long GetId() override { return m_textField ? m_textField->GetId() : -1; }
    // Places the label, text field and unit label in the sizer again as when the row was made,
    // with that input colour, and shows them in the stored unit system.
    virtual void InitCtrls(const wxColour& background);

    VtTextCtrl* GetTextField() const { return m_textField; }
    wxStaticText* GetLabel() const { return m_label; }

protected:
    std::string EffectiveUnitSystem() const { return m_useUnitSystem ? m_unitSystem : std::string("iso"); }
    TransferDetail& GetBinding() { return m_binding; }
    wxWindow* GetParent() const { return m_parent; }

private:
    void PlaceCtrls(const wxColour& background);

    wxWindow* m_parent;
    wxSizer* m_sizer;
    wxStaticText* m_label = nullptr;
    VtUnitLabel* m_unitLabel = nullptr;
    wxString m_labelText;
    wxString m_unitKey;
    wxString m_value;
    VtTextCtrl* m_textField = nullptr;
    TransferDetail m_binding;
    std::string m_unitSystem{"iso"};
    int m_labelAlignment;
    wxString m_suffix;
    int m_unitLabelFlags;
    wxSizerFlags m_controlFlags;
    wxSizerFlags m_labelFlags;
    bool m_useUnitSystem;
    bool m_unitFirst;
    // The row's limits as its settings give them; a text field checks none.
    double m_minimum;
    double m_maximum;
    RowLabel m_rowLabel;
};

template <>
class InputCombination<wxString> : public DataCombination<wxString> {
public:
    InputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                     DataCombinationConfig config);

private:
    void OnFieldUpdate(wxCommandEvent& event);
};

// A text the page shows and the user does not edit (a chemical's name among figures).
template <>
class OutputCombination<wxString> : public DataCombination<wxString> {
public:
    OutputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                      const DataCombinationConfig& config);
};

struct CountryPlaceCombinationConfig {
    DetailData* countryDetail = nullptr;
    DetailData* placeDetail = nullptr;
    wxString countryLabel;
    wxString placeLabel;
    wxSizer* sizer = nullptr;
    wxWindow* parent = nullptr;
    vtAutoComboBox::Entries entries;
    int comboId = wxID_ANY;
    int placeId = wxID_ANY;
};

class CountryPlaceCombination : public DataBaseCombination {
public:
    explicit CountryPlaceCombination(CountryPlaceCombinationConfig config);
    ~CountryPlaceCombination() override;

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string& unitSystem) override;
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    // The row has two fields: no single id stands for it.
    long GetId() override { return -1; }

    vtAutoComboBox* GetComboBox() const { return m_combo; }
    InputCombination<wxString>* GetPlace() const { return m_place.get(); }

private:
    void OnFieldUpdate(wxCommandEvent& event);
    void SelectCountry();

    wxWindow* m_parent;
    wxSizer* m_sizer;
    wxString m_countryLabel;
    DetailData* m_countryDetail;
    wxStaticText* m_label = nullptr;
    vtAutoComboBox* m_combo = nullptr;
    std::unique_ptr<InputCombination<wxString>> m_place;
    wxString m_lastText;
    vtAutoComboBox::Entries m_entries;
};
