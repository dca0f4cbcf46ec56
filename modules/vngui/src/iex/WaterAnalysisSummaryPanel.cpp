#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <exception>
#include <limits>

WaterAnalysisSummaryPanel::WaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent,
                                                     const char* monovalentLabel)
    : wxPanel(parent, 12120, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), m_project(project),
      m_liquid(liquid)
{
    m_khGscLimit = Limit("kh.gsc.limit");
    m_a2Limit = Limit("a2.a1a2.limit");
    auto* inner = new wxPanel(this, 11302, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    inner->SetBackgroundColour(wxColour(254, 244, 231));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* grid1 = new wxFlexGridSizer(7, 0, 0);
    auto* grid2 = new wxFlexGridSizer(7, 0, 0);
    const int width = inner->GetTextExtent("123456.12").x + 12;
    auto field = [&](const char* key) {
        auto* f = new wxTextCtrl(inner, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1),
                                 wxTE_READONLY | wxTE_RIGHT | wxBORDER_STATIC);
        f->SetName(key);
        m_fields.emplace_back(key, f);
        return f;
    };
    auto line = [&](wxFlexGridSizer* grid, const char* name, const char* suffix, const char* key, const char* ratio,
                    const char* ratioKey) {
        if (name) {
            auto* label = new wxStaticText(inner, wxID_STATIC, wxGetTranslation(name) + suffix);
            m_names.push_back({name, suffix, label});
            grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            grid->Add(field(key), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            auto* unit = new wxStaticText(inner, wxID_STATIC, wxString());
            m_units.push_back(unit);
            grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        } else {
            for (int i = 0; i < 3; ++i)
                grid->Add(5, 5, 0, wxALL, 3);
        }
        grid->Add(5, 5, 0, wxALL, 3);
        if (ratio) {
            grid->Add(new wxStaticText(inner, wxID_STATIC, ratio), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL,
                      3);
            grid->Add(field(ratioKey), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            grid->Add(new wxStaticText(inner, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        } else {
            for (int i = 0; i < 3; ++i)
                grid->Add(5, 5, 0, wxALL, 3);
        }
    };
    line(grid1, "Total hardness", " (TH):", "summary/gh", "ALK/TH:", "summary/kh_gh");
    line(grid1, "Total salinity", " (TS):", "summary/gs", "ALK/TSc:", "summary/kh_gsc");
    line(grid1, "Total cation salinity", " (TSc):", "summary/gsc", "Ca/TSc:", "summary/ca_gsc");
    line(grid1, "Total anion salinity", " (TSa):", "summary/gsa", monovalentLabel, "summary/mono_gsc");
    // ALK is the hydrogen carbonate in meq/l. Not "summary/alk": the feed calculation stores the
    // ratio of hardness to hydrogen carbonate under that key.
    line(grid1, "Alkalinity", " (ALK):", "liquid/hco3.meql", nullptr, nullptr);
    line(grid2, "Free mineralic acids", " (A1):", "summary/a1", "SO4/A1:", "summary/so4_a1");
    line(grid2, "Weak anions", " (A2):", "summary/a2", "SiO2/A2:", "summary/sio2_a2");
    line(grid2, nullptr, nullptr, nullptr, "A2/(A1+A2):", "summary/a2_a1a2");
    row->Add(grid1, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    row->Add(new wxStaticLine(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 5);
    row->Add(grid2, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    inner->SetSizer(row);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    SetSizer(sizer);
    UpdateUnits(true);
}

double WaterAnalysisSummaryPanel::Limit(const char* name) const
{
    try {
        return Settings::GetSetting(m_project->GetModuleType(), name, "-", "-", "-").GetDoubleValue();
    } catch (const std::exception&) {
        return std::numeric_limits<double>::quiet_NaN(); // no limit: nothing marked
    }
}

void WaterAnalysisSummaryPanel::TransferDetailsToWindow()
{
    const std::string system = m_project->GetUnitSystemDisplay().ToStdString();
    for (const auto& [key, field] : m_fields) {
        const DetailData* d = m_project->FindLiquidDetail(key, m_liquid);
        double value = d ? d->GetDoubleValue() : 0.0;
        const bool ratio = key.find('_') != std::string::npos;
        if (!ratio)
            value = UnitSystemManager::FromISO("meq/l", system, value);
        if (!std::isfinite(value))
            value = 0.0;
        field->ChangeValue(wxString::Format("%.2f", value));
        // Marked where the analysis messages speak: too little alkalinity in the cation
        // salinity, too many weak anions; and what no water has (below 0, above 100 %).
        bool marked = value < 0.0 || (ratio && value > 100.0);
        if (key == "summary/kh_gsc")
            marked = marked || value < m_khGscLimit;
        else if (key == "summary/a2_a1a2")
            marked = marked || value > m_a2Limit;
        field->SetForegroundColour(marked ? *wxRED : wxNullColour);
        field->Refresh();
    }
}

void WaterAnalysisSummaryPanel::UpdateUnits(bool transfer)
{
    const wxString unit = wxString::FromUTF8(
        UnitSystemManager::GetUnit("meq/l", m_project->GetUnitSystemDisplay().ToStdString(), true));
    for (wxStaticText* u : m_units)
        u->SetLabel(unit);
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void WaterAnalysisSummaryPanel::Localize()
{
    for (const auto& n : m_names)
        n.label->SetLabel(wxGetTranslation(n.name) + n.suffix);
    Layout();
}
