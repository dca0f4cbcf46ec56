/*
 * Builds a read-only panel with two boxes: net water production, one column per waste entry, and
 * below it the ion composition and regenerant use of one step. The net figures come with the waste
 * entries as detail pointers, while the composition figures are looked up by key through Find.
 * Number fields in both boxes are made by NumberField, which accepts a null detail, so the grids
 * keep their shape when data is absent. The bold labels are collected while the boxes are built
 * and are sized once both are complete.
 */
#include <vngui/iex/VtWasteWaterAndComposition.h>

#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/sizer.h>

#include <exception>
#include <utility>
#include <string>

namespace {

constexpr int kStaticTextId = 5105;
constexpr int kBorder = 3;
// Wide enough for six significant digits with a sign ("-2824.58") or an exponent.
const wxSize kCompositionFieldSize(100, -1);

} // namespace

VtWasteWaterAndComposition::VtWasteWaterAndComposition(Project* project, wxWindow* parent,
                                                       const std::vector<WasteData>& wasteData,
                                                       const wxString& title, int step,
                                                       TwoRegenerants twoRegenerants, int id, const wxPoint& pos,
                                                       const wxSize& size, long style, const wxString& name)
    : ModulePanelBase(project, parent, id, pos, size, style, name), m_wasteData(wasteData), m_project(project),
      m_title(title), m_step(step), m_twoRegenerants(twoRegenerants)
{
    // The initialiser list has filled the waste data, title and step by now, and the code that
    // builds the controls reads them. m_lookup stays empty here, so Find asks the project.
    Create();
}

// Takes a lookup function that replaces the project as the source of the composition details. The
// net production figures are not affected, since they come from wasteData.
VtWasteWaterAndComposition::VtWasteWaterAndComposition(Project* project, wxWindow* parent,
                                                       const std::vector<WasteData>& wasteData,
                                                       const wxString& title, int step,
                                                       TwoRegenerants twoRegenerants, DetailLookup lookup)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                      "VtWasteWaterAndComposition"),
      m_wasteData(wasteData), m_project(project), m_title(title), m_step(step), m_twoRegenerants(twoRegenerants),
      m_lookup(std::move(lookup))
{
    Create();
}

DetailData* VtWasteWaterAndComposition::Find(const wxString& key, int component) const
{
    // The lookup has priority and gets no step, so it must already know which step it serves.
    // Without a lookup, m_step selects the step, and a null project yields a null detail, which
    // the callers turn into a disabled control or an empty field.
    if (m_lookup)
        return m_lookup(key, component);
    return m_project ? m_project->FindDetail(key, m_step, -1, -1, component) : nullptr;
}

// Joins key and number into a window name, so "step/m.th" in step 2 becomes "step/m.th#2". The
// number is a zero-based column for the net figures, the step for the ions and a component from 1
// for the regenerants.
wxString VtWasteWaterAndComposition::FieldName(const wxString& detailName, int number)
{
    return detailName + "#" + wxString::Format("%d", number);
}

void VtWasteWaterAndComposition::DoCreateControls()
{
    try {
        auto* main = new wxBoxSizer(wxVERTICAL);
        // The sizer is attached before it is filled; the box added first stands on top.
        SetSizer(main);
        CreateNetProduction(main);
        CreateComposition(main);
        // Must follow both Create calls, because it only reaches labels already in m_boldLabels.
        FitBoldLabels();
    } catch (const std::exception& e) {
        if (m_project)
            m_project->Log(std::string("Exception in  VtWasteWaterAndComposition::DoCreateControls: ") + e.what());
        // The exception is logged and then passed on, so the caller still learns that the panel is
        // incomplete.
        throw;
    }
}

wxWindow* VtWasteWaterAndComposition::Label(const wxString& text, bool bold, long style)
{
    VtStaticText* label = nullptr;
    if (bold) {
        // Made in its bold font: styled and measured once, in that font.
        label = new VtStaticText(VtStaticText::BoldFontOn(*this), this, kStaticTextId, text, wxEmptyString, style);
    } else {
        label = new VtStaticText(this, kStaticTextId, text, wxDefaultPosition, wxDefaultSize, style, wxEmptyString,
                                 wxEmptyString, wxEmptyString);
    }
    // Only bold labels are remembered for FitBoldLabels. The pointers do not own the labels; the
    // panel does, as their parent window.
    if (bold)
        m_boldLabels.push_back(label);
    AddLocalizeableCtrl(label);
    return label;
}

void VtWasteWaterAndComposition::FitBoldLabels()
{
    // The text is measured in each label's own font, so the minimum size fits the bold text as it
    // stands at this moment. A label text changed later is not measured again here.
    for (wxWindow* label : m_boldLabels)
        label->SetMinSize(label->GetTextExtent(label->GetLabel()));
}

wxWindow* VtWasteWaterAndComposition::UnitLabel(const wxString& unit)
{
    auto* label = new VtUnitLabel(this, unit, true, true);
    AddLocalizeableCtrl(label);
    return label;
}

// A read-only number field bound to one detail. A detail the project does not have leaves an
// empty, disabled field: the page stays usable and shows nothing invented.
wxWindow* VtWasteWaterAndComposition::NumberField(DetailData* detail, const wxString& name, const wxSize& size)
{
    // This field is not added to the detail container or the localizeable controls, as it has
    // neither a value to transfer nor a text to translate.
    if (!detail) {
        auto* empty = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                                     wxTE_READONLY | wxTE_RIGHT, wxDefaultValidator, name);
        empty->Disable();
        return empty;
    }
    ValidatedDoubleTextCtrlConfig config;
    config.parent = this;
    config.id = wxID_ANY;
    config.size = size;
    config.style = wxTE_READONLY | wxTE_RIGHT;
    config.name = name;
    config.detail = detail;
    config.transferFlags = 0;
    config.validatorConfig.format = Significant;
    // With the Significant format, the precision counts significant digits, not decimals.
    config.validatorConfig.precision = 6;
    config.validatorConfig.min = -1e300;
    config.validatorConfig.max = 1e300;
    config.statusBar = GetStatusBarUnchecked();
    auto* field = new VtValidatedDoubleTextCtrl(config);
    AddToDetailContainerWindows(field);
    AddLocalizeableCtrl(field);
    return field;
}

void VtWasteWaterAndComposition::CreateNetProduction(wxSizer* main)
{
    auto* box = new VtStaticBoxSizer(wxHORIZONTAL, this, "Net production");
    AddLocalizeableCtrl(box);
    main->Add(box, 0, wxEXPAND | wxALL, kBorder);
    // Two columns hold the row label and its unit, the rest one waste entry each: three entries
    // give five columns. The grid fills row by row, so each row must add exactly that many items
    // or the later cells shift.
    m_netGrid = new wxFlexGridSizer(0, static_cast<int>(m_wasteData.size()) + 2, 0, 0);
    box->Add(m_netGrid, 0, wxALL, kBorder);

    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    // The two empty items take the label and unit cells of the heading row, so the names start
    // above the value columns.
    m_netGrid->AddSpacer(0);
    m_netGrid->AddSpacer(0);
    for (const WasteData& entry : m_wasteData)
        m_netGrid->Add(Label(entry.name, true, wxALIGN_CENTRE_HORIZONTAL), 0,
                       wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    m_netGrid->Add(Label("Net capacity"), 0, wxALIGN_RIGHT | cell, kBorder);
    m_netGrid->Add(UnitLabel("m3"), 0, cell, kBorder);
    // Entries are visited in the same order as in the heading row, which keeps each figure under
    // its name. A null netCapacity still fills its cell.
    for (size_t i = 0; i < m_wasteData.size(); ++i)
        m_netGrid->Add(NumberField(m_wasteData[i].netCapacity, FieldName("netCapacity", static_cast<int>(i)),
                                   wxDefaultSize),
                       0, cell, kBorder);

    m_netGrid->Add(Label("Net flow rate"), 0, cell, kBorder);
    m_netGrid->Add(UnitLabel("m3/h"), 0, cell, kBorder);
    for (size_t i = 0; i < m_wasteData.size(); ++i)
        m_netGrid->Add(NumberField(m_wasteData[i].netFlowRate, FieldName("netFlowRate", static_cast<int>(i)),
                                   wxDefaultSize),
                       0, cell, kBorder);
}

// Makes a heading row and one row per ion, with the amount under "eq" and the concentration under
// "meq/l". Each pair holds the visible label and the key ending: {"TH", "th"} shows TH and reads
// "step/m.th" and "step/c.th".
wxFlexGridSizer* VtWasteWaterAndComposition::CreateIonGrid(const wxString& heading,
                                                           const std::vector<std::pair<wxString, wxString>>& rows)
{
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(Label(heading, true), 0, cell, kBorder);
    grid->Add(UnitLabel("eq"), 0, cell, kBorder);
    grid->Add(UnitLabel("meq/l"), 0, cell, kBorder);
    for (const auto& [label, ion] : rows) {
        auto* text = new VtStaticText(this, kStaticTextId, label, ":");
        AddLocalizeableCtrl(text);
        grid->Add(text, 0, cell, kBorder);
        const wxString amount = "step/m." + ion;
        const wxString concentration = "step/c." + ion;
        // The component is -1 because these details belong to the whole step, not to one
        // regenerant.
        grid->Add(NumberField(Find(amount, -1),
                              FieldName(amount, m_step), kCompositionFieldSize),
                  0, cell, kBorder);
        grid->Add(NumberField(Find(concentration, -1),
                              FieldName(concentration, m_step), kCompositionFieldSize),
                  0, cell, kBorder);
    }
    return grid;
}

void VtWasteWaterAndComposition::CreateComposition(wxSizer* main)
{
    auto* box = new VtStaticBoxSizer(wxHORIZONTAL, this, m_title);
    AddLocalizeableCtrl(box);
    main->Add(box, 0, wxEXPAND | wxALL, kBorder);
    auto* parts = new wxBoxSizer(wxVERTICAL);
    box->Add(parts, 0, wxALL, kBorder);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    parts->Add(upper, 0, wxALL, kBorder);
    auto* left = new wxBoxSizer(wxVERTICAL);
    upper->Add(left, 0, wxEXPAND | wxALL, kBorder);
    left->Add(CreateIonGrid("Cations", {{"TH", "th"}, {"Na, K, NH4", "na_k_nh4"}, {"Other cations", "other.c"}}), 0,
              wxALL, kBorder);
    left->AddSpacer(0);
    left->AddSpacer(0);
    DetailData* neutral = Find("step/neutral", -1);
    auto* check = new VtCheckBox(this, wxID_ANY, "Neutralisation", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "step/neutral", neutral);
    check->SetFontWeight(wxFONTWEIGHT_BOLD);
    // The box only displays the state, so it is disabled even when the detail exists.
    check->Disable();
    AddLocalizeableCtrl(check);
    // Only a box with a detail joins the detail container.
    if (neutral)
        AddToDetailContainerWindows(check);
    m_neutral = check;
    // The proportion of 1 gives the box the height left in this column, which is stretched to that
    // of the anion grid: six rows there against four for the cations.
    left->Add(check, 1, wxALL, kBorder);
    upper->Add(CreateIonGrid("Anions", {{"Cl", "cl"},
                                        {"SO4", "so4"},
                                        {"HCO3", "hco3"},
                                        {"SiO2", "sio2"},
                                        {"Other anions", "other.a"}}),
               0, wxALL, kBorder);

    // Five columns: the regenerant name and four figures. The heading row and the unit row each
    // use a spacer to fill all five cells.
    m_regenerantGrid = new wxFlexGridSizer(0, 5, 0, 0);
    parts->Add(m_regenerantGrid, 0, wxALL, kBorder);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    m_regenerantGrid->Add(Label("Regenerants", true), 0, cell, kBorder);
    m_regenerantGrid->AddSpacer(0);
    for (const char* heading : {"Total", "Neutralization", "Spec. consumption"})
        m_regenerantGrid->Add(Label(heading), 0, cell, kBorder);
    m_regenerantGrid->AddSpacer(0);
    for (const char* unit : {"eq", "kg 100%", "kg 100%", "kg/m3"})
        m_regenerantGrid->Add(UnitLabel(unit), 0, cell, kBorder);

    // Components count from 1, so two regenerants give rows for 1 and 2, and any other setting
    // gives row 1 only.
    const int components = m_twoRegenerants == TWO_REGENERANTS ? 2 : 1;
    for (int component = 1; component <= components; ++component) {
        DetailData* name = Find("stepcomp/rm", component);
        const wxString nameField = FieldName("stepcomp/rm", component);
        if (name) {
            // The regenerant name is text, so it needs a text control instead of NumberField.
            ValidatedTextCtrlConfig config;
            config.parent = this;
            config.size = kCompositionFieldSize;
            config.style = wxTE_READONLY | wxTE_RIGHT;
            config.name = nameField;
            config.detail = name;
            config.transferFlags = 0;
            config.statusBar = GetStatusBarUnchecked();
            auto* field = new VtValidatedTextCtrl(config);
            AddToDetailContainerWindows(field);
            AddLocalizeableCtrl(field);
            m_regenerantGrid->Add(field, 0, wxALIGN_RIGHT | cell, kBorder);
        } else {
            // A missing name gets the same empty, disabled field as a missing number, which keeps
            // the four figures in their columns.
            m_regenerantGrid->Add(NumberField(nullptr, nameField, kCompositionFieldSize), 0, wxALIGN_RIGHT | cell,
                                  kBorder);
        }
        // The order of the keys decides the column of each figure.
        for (const char* key : {"stepcomp/m.neutral", "stepcomp/rb.neutral", "stepcomp/rb.delta", "stepcomp/rb.spec"})
            m_regenerantGrid->Add(
                NumberField(Find(key, component),
                            FieldName(key, component), kCompositionFieldSize),
                0, wxALIGN_LEFT | cell, kBorder);
    }
}
