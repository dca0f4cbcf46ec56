#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <vngui/app/HostLayout.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <exception>
#include <limits>

namespace
{
const char* const kBindingOrder[] = {"summary/gh",       "summary/gs",      "summary/gsc",     "summary/gsa",
                                     "summary/alk",      "summary/kh_gh",   "summary/kh_gsc",  "summary/ca_gsc",
                                     "summary/mono_gsc", "summary/a1",      "summary/a2",      "summary/so4_a1",
                                     "summary/sio2_a2",  "summary/a2_a1a2"};
} // namespace

WaterAnalysisSummaryPanel::WaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent,
                                                     const char* monovalentLabel, bool alkalinityShareIsMinimum)
    : m_project(project), m_liquid(liquid)
{
    SetExtraStyle(0);
    Create(parent, 12120, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* inner = new wxPanel(this, 11302, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    inner->SetBackgroundColour(wxColour(254, 244, 231));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* grid1 = new wxFlexGridSizer(7, 0, 0);
    auto* grid2 = new wxFlexGridSizer(7, 0, 0);
    const int width = inner->GetTextExtent("123456.12").x + 12;
    // The unit labels start with their text, so that the least size taken below holds them.
    const wxString unitText = UnitText();
    // Sums are out of range below 0, ratios also above 100 %. The catalogue bounds two ratios: the
    // weak anions in all anions ("a2.a1a2.limit") from above, and the alkalinity in the cation
    // salinity ("kh.gsc.limit") from above or, where the module calls a lower share too little
    // carbonic hardness, from below.
    // The fields are all of one kind: the first is measured, the others take its size.
    field_text::KnownSizes measured;
    auto field = [&](const char* key) {
        auto* f = new VtTextCtrl(inner, wxID_ANY, wxString(), wxDefaultPosition,
                                 measured.For(inner, "field", wxSize(width, -1)),
                                 wxTE_READONLY | wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC);
        measured.Keep(inner, "field", f);
        f->SetName(key);
        const std::string k(key);
        const bool ratio = k.find('_') != std::string::npos;
        double minimum = 0.0;
        double maximum = ratio ? 100.0 : 999999.0;
        if (k == "summary/kh_gsc")
            if (const double limit = Limit("kh.gsc.limit", f); std::isfinite(limit))
                (alkalinityShareIsMinimum ? minimum : maximum) = limit;
        if (k == "summary/a2_a1a2")
            if (const double limit = Limit("a2.a1a2.limit", f); std::isfinite(limit))
                maximum = limit;
        const int flags = ratio ? Validator::MinCheck | Validator::MaxCheck : Validator::MinCheck;
        double* value = &m_values[m_fields.size()];
        f->SetValidator(DoubleValidator(value, Fixed, 2, flags, minimum, maximum, 0.0));
        m_fields.emplace_back(key, f);
        return f;
    };
    // The first row of each grid has its border all round, the later rows only beside and
    // below the cells, so that the rows stand 3 pixels apart.
    auto line = [&](wxFlexGridSizer* grid, const char* name, const char* suffix, const char* key, const char* ratio,
                    const char* ratioKey) {
        const bool first = grid->GetChildren().IsEmpty();
        const int text = wxALIGN_CENTER_VERTICAL | (first ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM);
        const int value = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | (first ? wxTOP | wxBOTTOM : wxBOTTOM);
        const int spacer = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL;
        if (name) {
            auto* label = field_text::StaticText(inner, wxID_STATIC, wxGetTranslation(name) + suffix);
            m_names.push_back({name, suffix, label});
            grid->Add(label, 0, text, 3);
            grid->Add(field(key), 0, value, 3);
            auto* unit = field_text::StaticText(inner, wxID_STATIC, unitText);
            m_units.push_back(unit);
            grid->Add(unit, 0, text, 3);
        } else {
            for (int i = 0; i < 3; ++i)
                grid->Add(5, 5, 0, spacer, 3);
        }
        // A sum without a ratio (the alkalinity) ends its row after its unit label.
        if (!ratio)
            return;
        grid->Add(5, 5, 0, spacer, 3);
        grid->Add(field_text::StaticText(inner, wxID_STATIC, ratio), 0, text | wxALIGN_RIGHT, 3);
        grid->Add(field(ratioKey), 0, value, 3);
        grid->Add(field_text::StaticText(inner, wxID_STATIC, "[%]"), 0, text, 3);
    };
    line(grid1, "Total hardness", " (TH):", "summary/gh", "ALK/TH:", "summary/kh_gh");
    line(grid1, "Total salinity", " (TS):", "summary/gs", "ALK/TSc:", "summary/kh_gsc");
    line(grid1, "Total cation salinity", " (TSc):", "summary/gsc", "Ca/TSc:", "summary/ca_gsc");
    line(grid1, "Total anion salinity", " (TSa):", "summary/gsa", monovalentLabel, "summary/mono_gsc");
    // ALK is the hydrogen carbonate in meq/l, as the summary calculation stores it.
    line(grid1, "Alkalinity", " (ALK):", "summary/alk", nullptr, nullptr);
    line(grid2, "Free mineralic acids", " (A1):", "summary/a1", "SO4/A1:", "summary/so4_a1");
    line(grid2, "Weak anions", " (A2):", "summary/a2", "SiO2/A2:", "summary/sio2_a2");
    line(grid2, nullptr, nullptr, nullptr, "A2/(A1+A2):", "summary/a2_a1a2");
    // The bindings go grid by grid, each grid's sums before its ratios, not in the order the rows
    // place the fields.
    for (const char* key : kBindingOrder)
        for (std::size_t n = 0; n < m_fields.size(); ++n)
            if (m_fields[n].first == key)
                if (DetailData* detail = m_project->FindLiquidDetail(key, m_liquid))
                    m_bindings.push_back(std::make_unique<TransferDetail>(0, &m_values[n], m_fields[n].second, detail));
    row->Add(grid1, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    row->Add(new wxStaticLine(inner, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 5);
    row->Add(grid2, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    inner->SetSizer(row);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    SetSizer(sizer);
    // Its sizer's least size is the page's own; until a host's sizer places it, it stands
    // centred in its parent.
    sizer->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    UpdateUnits(true);
}

wxString WaterAnalysisSummaryPanel::UnitText() const
{
    return wxString::FromUTF8(
        UnitSystemManager::GetUnit("meq/l", m_project->GetUnitSystemDisplay().ToStdString(), true));
}

void WaterAnalysisSummaryPanel::KeepLeastSize()
{
    // The least size was taken from the texts the page had when it was made; another unit or
    // language may need more room, and a host must not give the page less than that.
    if (wxSizer* sizer = GetSizer())
        SetMinClientSize(sizer->ComputeFittingClientSize(this));
}

double WaterAnalysisSummaryPanel::Limit(const char* name, wxTextCtrl* field) const
{
    try {
        const DetailData setting = Settings::GetSetting(m_project->GetModuleType(), name, "-", "-", "-");
        if (setting.GetName() != "?")
            return setting.GetDoubleValue();
    } catch (const std::exception&) {
    }
    const wxString missing = wxString::Format(wxGetTranslation("The catalogue has no setting \"%s\"."), name);
    field->SetToolTip(missing);
    m_project->Log(missing.utf8_string());
    return std::numeric_limits<double>::quiet_NaN();
}

void WaterAnalysisSummaryPanel::TransferDetailsToWindow()
{
    const wxString system = m_project->GetUnitSystemDisplay();
    // A figure that is not a number leaves its field empty (the validator shows nothing for it):
    // a failed summary must not look like a water without the ion.
    TransferDetail::TransferToWindow(m_bindings, system, 1.0);
    for (const auto& [key, field] : m_fields)
        if (wxValidator* v = field->GetValidator())
            v->TransferToWindow();
    TransferDetail::TransferRangeFlags(m_bindings);
}

void WaterAnalysisSummaryPanel::UpdateUnits(bool transfer)
{
    // Frozen while the labels and figures change, thawed also when a transfer throws.
    struct Frozen {
        wxWindow* window;
        explicit Frozen(wxWindow* w) : window(w) { window->Freeze(); }
        ~Frozen() { window->Thaw(); }
    } frozen(this);
    const wxString unit = UnitText();
    for (wxStaticText* u : m_units)
        u->SetLabel(unit);
    if (transfer)
        TransferDetailsToWindow();
    // A longer unit widens the page; its host lays it out again at the new size. The first call,
    // as the page is made, comes before its host has added it: the host's layout could not place
    // it yet, and the host lays it out where it goes once it has added it.
    KeepLeastSize();
    if (wxSizer* sizer = GetSizer())
        sizer->Fit(this);
    Layout();
    gui_utils::LayOutParentOnceItPlaces(*this);
    Refresh(true);
}

void WaterAnalysisSummaryPanel::Localize()
{
    for (const auto& n : m_names)
        n.label->SetLabel(wxGetTranslation(n.name) + n.suffix);
    KeepLeastSize();
    Layout();
}
