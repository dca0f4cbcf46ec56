#pragma once
// The characteristic quantities of one water as an ion-exchange engineer reads them: hardness,
// salinities, alkalinity, strong and weak anions, and their ratios. Shown only; the project
// computes them with the analysis (IEXProject::CalculateSummary), the embedding page calls it
// before it asks the panel to show the values again.

#include <vngui/detail/TransferDetail.h>

#include <wx/panel.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

class Project;
class wxStaticText;
class wxTextCtrl;

class WaterAnalysisSummaryPanel : public wxPanel {
public:
    // Unattached, for creation by class name.
    WaterAnalysisSummaryPanel() = default;
    // `monovalentLabel`: the label of the share of the monovalent cations in the cation
    // salinity, which the modules name differently. The two ratio limits the analysis messages
    // judge ("kh.gsc.limit", "a2.a1a2.limit") are read from the project's module catalogue; a
    // value outside its limits is shown in the range colour and flagged in its detail.
    // `alkalinityShareIsMinimum`: the module's "kh.gsc.limit" is the lowest alkalinity share it
    // accepts (its low-carbonic-hardness message reads it so), not the highest.
    WaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent, const char* monovalentLabel,
                              bool alkalinityShareIsMinimum = false);

    void TransferDetailsToWindow();
    void UpdateUnits(bool transfer);
    void Localize();

private:
    // The setting's value; NaN, with the setting named in the field's tip, when the catalogue
    // lacks it.
    double Limit(const char* name, wxTextCtrl* field) const;
    // The unit of the sums in the display unit system, in brackets.
    wxString UnitText() const;
    // The page's least size set again from its sizer, after its texts changed.
    void KeepLeastSize();

    struct Name {
        const char* name;
        const char* suffix;
        wxStaticText* label;
    };
    Project* m_project = nullptr;
    int m_liquid = 0;
    std::vector<std::pair<std::string, wxTextCtrl*>> m_fields;
    // The values the fields show, each bound to its detail (shown only, its range flag copied).
    std::array<double, 16> m_values{};
    TransferDetail::List m_bindings;
    std::vector<wxStaticText*> m_units;
    std::vector<Name> m_names;
};
