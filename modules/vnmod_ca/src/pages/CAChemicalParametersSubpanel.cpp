// What the design worked out for one chemical of the regeneration, read only: the regenerant or
// the conditioning chemical, its consumption and concentrations, the amount and the volumes as
// supplied and as applied; dosed in two dilutions, a second value column for the second one.
#include "CAPages.h"

#include <vngui/controls/VtStaticText.h>
#include <vngui/detail/DataCombinationText.h>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace iex::ca
{

namespace
{

// The project status the regeneration sequence stands for (its page and sub-panels alike).
constexpr long kRegenerationSequenceStatus = 6;

struct ParameterKeys
{
    const char* chemical;
    const char* consumption;
    const char* supplied;
    const char* applied[2];
    const char* amount[2];
    const char* volumeSupplied[2];
    const char* volumeApplied[2];
};

const ParameterKeys kRegeneration = {"stepcomp/rm",
                                     "stepcomp/rmb",
                                     "stepcomp/konz.d",
                                     {"stepcomp/konz.a1", "stepcomp/konz.a2"},
                                     {"stepcomp/rb1", "stepcomp/rb2"},
                                     {"stepcomp/vol.d1", "stepcomp/vol.d2"},
                                     {"stepcomp/vol.a1", "stepcomp/vol.a2"}};
const ParameterKeys kConditioning = {"stepcomp/cond.chemical",
                                     "stepcomp/cond.consumption",
                                     "stepcomp/cond.konz.d",
                                     {"stepcomp/cond.konz.a1", "stepcomp/cond.konz.a2"},
                                     {"stepcomp/cond.rb1", "stepcomp/cond.rb2"},
                                     {"stepcomp/cond.vol.d1", "stepcomp/cond.vol.d2"},
                                     {"stepcomp/cond.vol.a1", "stepcomp/cond.vol.a2"}};

class CAChemicalParametersSubpanel : public DetailPage
{
public:
    CAChemicalParametersSubpanel(CAProject* p, wxWindow* parent, bool conditioning, bool progressive)
        : DetailPage(p, parent, kRegenerationSequenceStatus, CAPageModule(), CAG_REGENERATION_SEQUENCE, {}),
          m_keys(conditioning ? kConditioning : kRegeneration), m_conditioning(conditioning),
          m_progressive(progressive)
    {
        SetName(wxString()); // the sub-panel's window has no name
    }

protected:
    // An edit behind the sequence sets the project back to the sequence's level.
    void DoResetProjectStatus() override { ProjectAs<CAProject>()->SetStatus(kRegenerationSequenceStatus); }

    void AddOwnControls(wxSizer* top) override
    {
        auto* box = new VtStaticBoxSizer(wxVERTICAL, this, m_conditioning ? "Conditioning" : "Regeneration");
        AddLocalizeableCtrl(box);
        top->Add(box, 0, wxEXPAND | wxALL, 3);
        m_box = box->GetStaticBox();
        m_grid = new wxFlexGridSizer(0, m_progressive ? 4 : 3, 0, 3);
        box->Add(m_grid, 0, wxALL, 5);

        AddTextRow(m_conditioning ? "Conditioner" : "Regenerant", m_keys.chemical);
        // The rows above the dilution headers leave the second value column empty; a grid of
        // one value column has no such cell, or every later value would stand a row off.
        AddNumberRow("Specific consumption", m_keys.consumption);
        if (m_progressive)
            AddGridSpacer();
        AddNumberRow("Concentration as supplied", m_keys.supplied);
        if (m_progressive)
        {
            AddGridSpacer();
            m_grid->AddSpacer(1);
            m_grid->AddSpacer(1);
            for (const char* header : {"1.Dilution", "2.Dilution"})
            {
                auto* text = new VtStaticText(m_box, wxID_STATIC, header);
                AddLocalizeableCtrl(text);
                m_grid->Add(text, wxSizerFlags(0).Border(wxTOP, 5));
            }
        }
        const struct
        {
            const char* label;
            const char* const* keys;
        } rows[] = {{"Concentration as applied", m_keys.applied},
                    {"Amount", m_keys.amount},
                    {"Volume as supplied", m_keys.volumeSupplied},
                    {"Volume as applied", m_keys.volumeApplied}};
        for (const auto& row : rows)
        {
            AddNumberRow(row.label, row.keys[0]);
            if (m_progressive)
                AddSecondDilutionField(row.keys[1]);
        }
    }

    // The rows are in the page's list of translatable controls: a change of unit system or
    // language shows their units, labels and values anew through it.

private:
    // Label, unit, value: the settings of every row of the grid (a number row also shows its value
    // in fixed point with two decimals).
    DataCombinationConfig RowConfig()
    {
        DataCombinationConfig c;
        c.parent = m_box;
        c.sizer = m_grid;
        c.labelAlignment = wxALIGN_RIGHT;
        c.unitLabelFirst = true;
        c.validatorFlags = 32;
        c.valueFieldSize = FromDIP(wxSize(80, -1));
        return c;
    }

    // The chemical's name as the design holds it, shown as text.
    void AddTextRow(const char* label, const char* key)
    {
        DetailData* detail = ProjectAs<CAProject>()->FindDetail(key, 1, -1, -1, 1);
        if (!detail)
        {
            m_missingRows.push_back(key);
            for (int i = 0; i < (m_progressive ? 4 : 3); ++i)
                AddGridSpacer();
            return;
        }
        auto row = std::make_unique<OutputCombination<wxString>>(wxID_ANY, label, wxString(), detail, RowConfig());
        row->GetTextField()->SetName(key);
        AddToDetailContainerWindows(row.get());
        AddLocalizeableCtrl(row.get());
        m_owned.push_back(std::move(row));
        if (m_progressive)
            AddGridSpacer();
    }

    void AddNumberRow(const char* label, const char* key)
    {
        DetailData* detail = ProjectAs<CAProject>()->FindDetail(key, 1, -1, -1, 1);
        if (!detail || detail->GetType() != "double")
        {
            m_missingRows.push_back(key);
            for (int i = 0; i < 3; ++i)
                AddGridSpacer();
            return;
        }
        DataCombinationConfig c = RowConfig();
        c.format = Fixed;
        c.precision = 2;
        auto row = std::make_unique<OutputCombination<double>>(wxID_ANY, label, detail->GetUnit(), detail, c);
        row->Localize(GetCurrentDisplayUnitSystem());
        AddToDetailContainerWindows(row.get());
        AddLocalizeableCtrl(row.get());
        ConnectControlToStatusBar(row.get());
        m_owned.push_back(std::move(row));
    }

    // The second dilution's value in the column beside the first.
    void AddSecondDilutionField(const char* key)
    {
        DetailData* detail = ProjectAs<CAProject>()->FindDetail(key, 1, -1, -1, 1);
        if (!detail)
        {
            m_missingRows.push_back(key);
            AddGridSpacer();
            return;
        }
        ValidatedDoubleTextCtrlConfig c;
        c.parent = m_box;
        c.size = FromDIP(wxSize(80, -1));
        c.style = wxTE_RICH2 | wxTE_RIGHT | wxTE_READONLY;
        c.name = key;
        c.validatorConfig.format = Fixed;
        c.validatorConfig.precision = 2;
        c.validatorConfig.flags = 32;
        c.validatorConfig.max = 1e12;
        c.detail = detail;
        c.transferFlags = 0;
        c.statusBar = GetStatusBarUnchecked();
        auto* field = new VtValidatedDoubleTextCtrl(c);
        AddLocalizeableCtrl(field);
        AddToDetailContainerWindows(field);
        m_grid->Add(field, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3));
    }

    void AddGridSpacer() { m_grid->AddSpacer(1); }

    const ParameterKeys& m_keys;
    bool m_conditioning;
    bool m_progressive;
    wxWindow* m_box = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    std::vector<std::unique_ptr<DataBaseCombination>> m_owned;
};

} // namespace

DetailPage* CreateChemicalParametersSubpanel(int kind, CAProject* project, wxWindow* parent)
{
    if (kind < 0 || kind > 3)
        return nullptr;
    return new CAChemicalParametersSubpanel(project, parent, kind >= 2, kind % 2 == 1);
}

} // namespace iex::ca
