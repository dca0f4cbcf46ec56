#pragma once
// How one regeneration or conditioning chemical is supplied and diluted: the chemical, its
// consumption and concentration, an optional two-step dilution and its temperature.

#include <vngui/detail/DataCombination.h>
#include <vngui/detail/RowLabel.h>
#include <vngui/panels/ModulePanelBase.h>

#include <wx/sizer.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VtCheckBox;
class VtStaticText;
class VtValidatedDoubleTextCtrl;

class VtChemicalDiliutionPanel : public ModulePanelBase {
public:
    using Choices = std::vector<std::pair<long, wxString>>;

    VtChemicalDiliutionPanel(DetailData* chemical, DetailData* consumption, DetailData* suppliedConcentration,
                             DetailData* progressive, DetailData* firstDilution, DetailData* firstPortion,
                             DetailData* secondDilution, DetailData* secondPortion, DetailData* temperature,
                             const Choices& choices, Project* project, wxWindow* parent, wxString chemicalTitle,
                             wxString processTitle, int id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name, int labelWrapWidth = 0);

    void EnableSecondDilution(bool enable) const;

    const std::vector<InputCombination<double>*>& GetValueRows() const { return m_rows; }
    VtCheckBox* GetProgressiveCheckBox() const { return m_progressiveBox; }
    wxWindow* GetFirstPortionField() const { return m_firstPortionField; }
    wxWindow* GetSecondPortionField() const { return m_secondPortionField; }

private:
    long GetPanelProjectStatus() const override { return 0; }
    void DoCreateControls() override;
    void DoBindEvents() override;
    void DoUpdateValidators() override;
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override {}
    void DoLocalize() override {}
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

    void AddLabel(wxGridSizer* sizer, VtChemicalDiliutionPanel* parent, const wxString& text,
                  const wxSizerFlags& flags);
    void AddSpacer(wxSizer* sizer, int count);
    InputCombination<double>* AddValueRow(const DataCombinationConfig& base, const wxString& label,
                                          const wxString& unit, DetailData* detail);
    VtValidatedDoubleTextCtrl* MakePortionField(DetailData* detail, long style);
    void OnProgressiveChanged(wxCommandEvent& event);

    // The panel's translation of a label it breaks at its wrap width: broken again only where its
    // text, the width or the font it shows changed.
    struct BrokenLabelText {
        VtStaticText* label = nullptr;
        int width = 0;
        RowLabel row;
        void Localize(const std::string& unitSystem);
    };

    // Above 0: every label of the panel breaks onto further lines beyond this width (in pixels),
    // in every language; made showing its lines, each label is measured once.
    int m_labelWrapWidth = 0;
    std::vector<InputCombination<double>*> m_rows;
    // The rows are no windows: the panel owns them, the window tree only their controls.
    std::vector<std::unique_ptr<InputCombination<double>>> m_ownedRows;
    std::vector<const DetailData*> m_rowDetails; // the detail of each row, in the same order
    // The labels the panel breaks at its wrap width, each translated through its entry here.
    std::vector<std::unique_ptr<BrokenLabelText>> m_brokenLabels;
    Project* m_project;
    DetailData* m_chemical;
    DetailData* m_consumption;
    DetailData* m_suppliedConcentration;
    DetailData* m_progressive;
    DetailData* m_firstDilution;
    DetailData* m_firstPortion;
    DetailData* m_secondDilution;
    DetailData* m_secondPortion;
    DetailData* m_temperature;
    wxString m_chemicalTitle;
    wxString m_processTitle;
    Choices m_choices;
    DetailContainerWindow* m_secondDilutionRow = nullptr;
    wxWindow* m_firstPortionField = nullptr;
    wxWindow* m_secondPortionField = nullptr;
    VtCheckBox* m_progressiveBox = nullptr;
};

// The panel for a conditioning chemical ("Conditioner") and for a regenerant ("Regenerant").
// The five window arguments are not used: the panel always gets the default window settings.
// A page whose boxes are narrow gives the width beyond which the panel's labels break.
VtChemicalDiliutionPanel* MakeConditioningPanel(DetailData* chemical, DetailData* consumption,
                                                DetailData* suppliedConcentration, DetailData* progressive,
                                                DetailData* firstDilution, DetailData* firstPortion,
                                                DetailData* secondDilution, DetailData* secondPortion,
                                                DetailData* temperature, const VtChemicalDiliutionPanel::Choices& choices,
                                                Project* project, wxWindow* parent, int id = wxID_ANY,
                                                const wxPoint& pos = wxDefaultPosition,
                                                const wxSize& size = wxDefaultSize, long style = 0,
                                                const wxString& name = wxEmptyString, int labelWrapWidth = 0);
VtChemicalDiliutionPanel* MakeRegenerationPanel(DetailData* chemical, DetailData* consumption,
                                                DetailData* suppliedConcentration, DetailData* progressive,
                                                DetailData* firstDilution, DetailData* firstPortion,
                                                DetailData* secondDilution, DetailData* secondPortion,
                                                DetailData* temperature, const VtChemicalDiliutionPanel::Choices& choices,
                                                Project* project, wxWindow* parent, int id = wxID_ANY,
                                                const wxPoint& pos = wxDefaultPosition,
                                                const wxSize& size = wxDefaultSize, long style = 0,
                                                const wxString& name = wxEmptyString, int labelWrapWidth = 0);
