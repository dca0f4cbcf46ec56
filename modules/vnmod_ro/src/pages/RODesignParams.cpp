#include "RODesignPages.h"
#include "RODesignEventIds.h"
#include "RODesignFieldSupport.h"

#include "RODesignComparison.h"
#include "RODesignComposition.h"
#include <vngui/controls/KeptGridBagSizer.h>
#include <vngui/membrane/MembraneList.h>
#include "RODesignOverview.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include "ROVesselConfiguration.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

using namespace ropages;

// --- Parameters ----------------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(RODesignParamsPass1, VtPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RODesignParamsPass2, VtPanel);

RODesignParams::RODesignParams()
    : m_project(nullptr), m_results(nullptr), m_diagram(nullptr), m_pass(0), m_passPage(nullptr),
      m_notification(nullptr, kProjectWindowId)
{
}

RODesignParams::RODesignParams(ROProject* project, RODesignResultsPanel* results, ROPassDiagram* diagram, int pass,
                               RODesignPass* passPage, wxWindow* parent)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxEmptyString),
      m_project(project), m_results(results), m_diagram(diagram), m_pass(pass), m_passPage(passPage),
      m_notification(this, kProjectWindowId)
{
    SetExtraStyle(0);
    CreateControls();
}

namespace {
// How a pass parameter shows its value: significant digits for the device, recirculation and
// share inputs, four for recovery, membrane age and salt passage, two fixed decimals (trailing
// zeros dropped) for temperature, flows and pH. A calculated flow, boost or dose below 0 is
// marked.
struct FieldFormat {
    VtTextCtrlFormat format = Fixed;
    int digits = 2;
    int extraFlags = 0;
};

FieldFormat FormatOf(const std::string& key, bool editable, int pass)
{
    // Pass 2 shows its membrane age to six digits, its bypass and concentrate recirculation
    // flows and its permeate flow with two fixed decimals.
    if (pass == 2) {
        if (key == "pass/membrane.age")
            return {Significant, 6, 0};
        // The bypass flow of a partial pass is only shown, and never below 0.
        if (key == "pass/blending.perm.flow" && !editable)
            return {Fixed, 2, 17};
        if (key == "pass/blending.perm.flow" || key == "pass/recirculation.conc.flow" || key == "pass/flow.perm")
            return {Fixed, 2, 0};
    }
    static const char* const significant6[] = {
        "pass/erd.bp.pressure",   "pass/erd.bp2.pressure",   "pass/erd.ht.discharge",       "pass/erd.ib.size.in",
        "pass/erd.ib.leakage",    "pass/erd.ib.overflow",    "pass/flux.decline.ratio",     "pass/blending.perm.flow",
        "pass/recirculation.perm.flow", "pass/recirculation.conc.flow"};
    static const char* const significant4[] = {"pass/recovery.rate", "pass/membrane.age",
                                               "pass/salt.passage.increase"};
    static const char* const trimmed[] = {"pass/temperature", "pass/flow.feed", "pass/flow.perm", "pass/ph.adjusted"};
    // (The feed flow is calculated on pass 2 only.)
    static const char* const markedBelowZero[] = {"pass/flow.feed.raw", "pass/flow.feed.stage1", "pass/flow.total",
                                                  "pass/erd.ht.pressure", "pass/dosing", "pass/flow.feed"};
    const auto in = [&](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [&](const char* k) { return key == k; });
    };
    // A saturation below 0 would be no saturation: the shown value stops at 0.
    if (key == "stream/mgoh2")
        return {Fixed, 2, 17};
    // The average flux is checked against the lead flux of the water type: a design above it is
    // shown as calculated and marked (on pass 2 too, where the figure is only shown).
    if (key == "pass/flux.perm.avg")
        return {Fixed, 2, 5};
    if (in(significant6))
        return {Significant, 6, 0};
    if (in(significant4))
        return {Significant, 4, 0};
    if (editable && in(trimmed))
        return {Fixed, 2, 32};
    if (!editable && in(markedBelowZero))
        return {Fixed, 2, 1};
    return {};
}

// The chemical chosen for the pH adjustment. A choice emptied because no adjustment is called for
// leaves the chemical stored as it is: an empty name would be no chemical, and every transfer
// would count it as a change.
class ChemicalValidator : public wxGenericValidator {
public:
    explicit ChemicalValidator(wxString* chemical) : wxGenericValidator(chemical) {}
    ChemicalValidator(const ChemicalValidator&) = default;
    wxObject* Clone() const override { return new ChemicalValidator(*this); }
    bool TransferFromWindow() override
    {
        const auto* choice = wxDynamicCast(GetWindow(), wxChoice);
        if (choice && choice->GetSelection() == wxNOT_FOUND)
            return true;
        return wxGenericValidator::TransferFromWindow();
    }
};

// What follows a value label: the dose is that of the pure chemical.
wxString ValueLabelEnd(const char* label)
{
    return std::string(label) == "Dosing" ? wxString(" (100%):") : wxString(":");
}
} // namespace

RODesignParams::Field& RODesignParams::AddRow(wxWindow* parent, wxSizer* grid, const char* label, const char* key,
                                              const char* quantity, bool editable, const char* historyName,
                                              wxWindow* labelWindow, wxSizer* labelSizer, int stream)
{
    if (labelSizer) {
        grid->Add(labelSizer, 0, wxEXPAND);
    } else if (labelWindow) {
        grid->Add(labelWindow, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    } else {
        auto* l = Label(parent, Tr(label) + ValueLabelEnd(label));
        m_texts.emplace_back(l, label);
        grid->Add(l, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    }
    Field& field = MakeField(parent, key, quantity, editable, historyName, stream);
    grid->Add(field.ctrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field.unit, 0, wxALIGN_CENTER_VERTICAL);
    return field;
}

RODesignParams::Field& RODesignParams::MakeField(wxWindow* parent, const char* key, const char* quantity,
                                                 bool editable, const char* historyName, int stream, wxWindowID id)
{
    auto field = std::make_unique<Field>();
    field->key = key;
    field->name = historyName;
    field->quantity = quantity;
    field->value = 0.0;
    field->ctrl = editable ? InputField(parent, id, m_width) : ResultField(parent, id, m_width);
    field->ctrl->SetName(key);
    const bool fixedUnit = std::string(quantity) == "%";
    field->unit = Label(parent, fixedUnit ? wxString("[%]") : UnitLabel(*m_project, quantity));
    DetailData& detail = PassDetail(*m_project, key, m_pass, -1, -1, stream);
    m_transfers.push_back(std::make_unique<TransferDetail>(editable ? 3 : 0, &field->value, field->ctrl, &detail));
    const FieldFormat format = FormatOf(key, editable, m_pass);
    // An input is held to its limits; the pressures of the devices and the flows given freely
    // have a least value only (a recirculated concentrate may well exceed the net concentrate).
    static const char* const leastOnly[] = {"pass/erd.bp.pressure", "pass/erd.bp2.pressure", "pass/erd.ht.discharge",
                                            "pass/recirculation.conc.flow"};
    static const char* const leastOnlyPass1[] = {"pass/flow.feed", "pass/flow.perm", "pass/blending.perm.flow"};
    const auto in = [&](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [&](const char* k) { return std::string(key) == k; });
    };
    const bool noMaximum = in(leastOnly) || (m_pass == 1 && in(leastOnlyPass1));
    const int inputFlags = noMaximum ? 149 & ~Validator::MaxCheck : 149;
    field->ctrl->SetValidator(DoubleValidator(&field->value, format.format, format.digits,
                                              (editable ? inputFlags : 0) | format.extraFlags, 0.0, 999999.0, 0.0));
    field->editable = editable;
    m_fields.push_back(std::move(field));
    return *m_fields.back();
}

void RODesignParams::LabelRecirculationTargets()
{
    const std::pair<wxString, const char*> boxes[] = {
        {"1 (" + Tr("substitute") + ")", "Substitute corresponding feed fraction of pass 1"},
        {"1", "Add to feed of pass 1"},
        {"2", "Add to feed of pass 2"}};
    for (int i = 0; i < 3; ++i)
        if (m_recirculationTarget[i]) {
            m_recirculationTarget[i]->SetLabel(boxes[i].first);
            m_recirculationTarget[i]->SetToolTip(Tr(boxes[i].second));
            // The box was measured with its former label: measured again, it is laid out at the
            // width the new one needs.
            m_recirculationTarget[i]->InvalidateBestSize();
            m_recirculationTarget[i]->SetInitialSize();
        }
}

wxStaticText* RODesignParams::PlainLabel(wxWindow* parent, const char* text)
{
    auto* label = Label(parent, Tr(text));
    m_texts.emplace_back(label, text);
    m_plainTexts.insert(label);
    return label;
}

// The width every value field, the chemical choice and the spin controls share: a number of
// eight decimals, or the widest chemical name as a choice shows it.
int RODesignParams::CommonFieldWidth()
{
    // A choice is as wide as its widest entry: one measure of a choice holding all three names.
    const wxString chemicals[] = {"HCl", "H2SO4", "NaOH"};
    auto* probe = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, chemicals);
    const int width = std::max(TextWidth(this, "0.12345678"), probe->GetBestSize().x);
    probe->Destroy();
    return width;
}

// The width of the spin controls: the common width where the toolkit shows a spin control in
// it; GTK draws both buttons beside the number and needs more, and a narrower control would be
// drawn over the unit beside it.
int RODesignParams::SpinWidth()
{
    if (m_spinWidth > 0)
        return m_spinWidth;
    auto* probe = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 4, 1);
    m_spinWidth = std::max(m_width, probe->GetBestSize().x);
    probe->Destroy();
    return m_spinWidth;
}

RODesignParams::Field& RODesignParams::AddGridRow(int row, const char* label, const char* key, const char* quantity,
                                                  bool editable, const char* historyName, wxWindow* labelWindow,
                                                  wxSizer* labelSizer, int stream, wxWindowID id)
{
    if (labelSizer) {
        // A box of several windows standing in for the label: it takes the column's width.
        m_grid->Add(labelSizer, wxGBPosition(row, 0), wxDefaultSpan, wxEXPAND | wxALL, 3);
    } else {
        if (!labelWindow) {
            labelWindow = Label(this, Tr(label) + ValueLabelEnd(label));
            m_texts.emplace_back(labelWindow, label);
        }
        m_grid->Add(labelWindow, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    Field& field = MakeField(this, key, quantity, editable, historyName, stream, id);
    m_grid->Add(field.ctrl, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_grid->Add(field.unit, wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return field;
}

void RODesignParams::CreateControls()
{
    ROProject& p = *m_project;
    m_width = CommonFieldWidth();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // One grid of label, field and unit columns for the whole panel; titles, lines, the option
    // rows and the device book span its three columns.
    m_grid = new KeptGridBagSizer(0, 0);
    m_grid->SetEmptyCellSize(wxSize(10, 20));
    top->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT, 3);
    const wxGBSpan across(1, 3);
    int row = 0;
    auto heading = [&](const char* text) {
        auto* l = Label(this, Tr(text), true);
        m_texts.emplace_back(l, text);
        m_grid->Add(l, wxGBPosition(row++, 0), across, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    auto line = [&]() {
        m_grid->Add(new wxStaticLine(this, kLabelId), wxGBPosition(row++, 0), across, wxEXPAND | wxTOP | wxBOTTOM, 3);
    };

    heading("System parameters");
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* typeLabel = Label(this, Tr("Water type") + ":");
    m_texts.emplace_back(typeLabel, "Water type");
    typeRow->Add(typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    if (m_pass == 1) {
        // As wide as its longest description: the row spans the three columns of the grid.
        m_waterType = new wxChoice(this, 13310);
        m_waterType->SetBackgroundColour(kInputColour);
        typeRow->Add(m_waterType, 0, wxALIGN_CENTER_VERTICAL);
    } else {
        // As large as the pass-1 water-type choice, so that the fields of both passes line up.
        auto* feedBox = new wxBoxSizer(wxVERTICAL);
        feedBox->SetMinSize(p.GetWaterTypeChoiceSize());
        feedBox->Add(3, 3);
        m_feedCaption = Label(this, Tr("RO permeate") + " " + Tr("Pass") + " 1", true);
        feedBox->Add(m_feedCaption);
        typeRow->Add(feedBox, 0, wxALIGN_CENTER_VERTICAL);
    }
    m_grid->Add(typeRow, wxGBPosition(row++, 0), across, wxEXPAND | wxALL, 3);
    AddGridRow(row++, "Temperature", "pass/temperature", "\xC2\xB0" "C", true, "Temperature");
    // The recovery and its calculated hydraulic recovery share one window id.
    const wxWindowID recoveryId = m_pass == 1 ? 13317 : 13340;
    AddGridRow(row++, "Recovery", "pass/recovery.rate", "%", true, "Recovery", nullptr, nullptr, -1, recoveryId);
    AddGridRow(row++, "Hydraulic recovery", "pass/recovery.hydraulic", "%", false, "", nullptr, nullptr, -1,
               recoveryId);
    if (m_pass == 1) {
        m_feedRadio = new wxRadioButton(this, 13312, Tr("Feed flow") + ":", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        m_texts.emplace_back(m_feedRadio, "Feed flow");
        AddGridRow(row++, "Feed flow", "pass/flow.feed", "m3/h", true, "Feed flow", m_feedRadio, nullptr, -1, 13315);
        AddGridRow(row++, "Raw feed flow", "pass/flow.feed.raw", "m3/h", false, "");
        AddGridRow(row++, "Feed flow to stage 1", "pass/flow.feed.stage1", "m3/h", false, "");
        m_permRadio = new wxRadioButton(this, 13311, Tr("Permeate flow pass 1") + ":");
        m_texts.emplace_back(m_permRadio, "Permeate flow pass 1");
        AddGridRow(row++, "Permeate flow pass 1", "pass/flow.perm", "m3/h", true, "Permeate flow", m_permRadio, nullptr,
                   -1, 13316);
        AddGridRow(row++, "System permeate flow", "pass/flow.total", "m3/h", false, "");
    } else {
        AddGridRow(row++, "Feed flow pass 2", "pass/flow.feed", "m3/h", false, "");
        AddGridRow(row++, "Feed flow to stage 1", "pass/flow.feed.stage1", "m3/h", false, "");
        // A permeate flow below what the whole pass-1 permeate gives makes pass 2 a partial pass:
        // the rest of the pass-1 permeate bypasses it. Either flow may be the given one.
        m_permRadio = new wxRadioButton(this, 13336, Tr("Permeate flow pass 2") + ":", wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
        m_texts.emplace_back(m_permRadio, "Permeate flow pass 2");
        AddGridRow(row++, "Permeate flow pass 2", "pass/flow.perm", "m3/h", true, "Permeate flow", m_permRadio, nullptr,
                   -1, 13341);
        m_systemRadio = new wxRadioButton(this, 13337, Tr("System permeate flow") + ":");
        m_texts.emplace_back(m_systemRadio, "System permeate flow");
        AddGridRow(row++, "System permeate flow", "pass/flow.total", "m3/h", true, "System permeate flow",
                   m_systemRadio, nullptr, -1, 13342);
    }
    line();

    auto* phRow = new wxBoxSizer(wxHORIZONTAL);
    m_phCheck = new wxCheckBox(this, m_pass == 1 ? 13318 : 13344, wxEmptyString);
    phRow->Add(m_phCheck, 0, wxALIGN_CENTER_VERTICAL);
    auto* phHeading = Label(this, Tr("pH adjustment"), true);
    m_texts.emplace_back(phHeading, "pH adjustment");
    phRow->Add(phHeading, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    phRow->AddStretchSpacer();
    auto* phLabel = Label(this, Tr("pH") + ":");
    m_texts.emplace_back(phLabel, "pH");
    phRow->Add(phLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    const wxWindowID phId = m_pass == 1 ? 13313 : 13333;
    Field& ph = AddGridRow(row++, "pH", "pass/ph.adjusted", "", true, "pH", nullptr, phRow, -1, phId);
    m_phField = ph.ctrl;
    ph.unit->SetLabel(wxString());
    double phMin = 0, phMax = 14;
    SettingRange("ph.range", phMin, phMax);
    if (auto* v = dynamic_cast<DoubleValidator*>(ph.ctrl->GetValidator())) {
        v->SetMinValue(phMin);
        v->SetMaxValue(phMax);
    }
    auto* chemicalLabel = Label(this, Tr("Chemical") + ":");
    m_texts.emplace_back(chemicalLabel, "Chemical");
    m_grid->Add(chemicalLabel, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    const wxString chemicals[] = {"HCl", "H2SO4", "NaOH"};
    m_chemical = new wxChoice(this, m_pass == 1 ? 13314 : 13334, wxDefaultPosition, wxSize(m_width, -1),
                              WXSIZEOF(chemicals), chemicals);
    m_chemical->SetBackgroundColour(kInputColour);
    m_chemical->SetValidator(ChemicalValidator(&m_chemicalText));
    m_transfers.push_back(
        std::make_unique<TransferDetail>(3, &m_chemicalText, m_chemical, &PassDetail(p, "pass/chemical", m_pass)));
    m_grid->Add(m_chemical, wxGBPosition(row++, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL | wxALL, 3);
    AddGridRow(row++, "Dosing", "pass/dosing", "mg/l", false, "");
    if (m_pass == 2) {
        // The magnesium hydroxide saturation of the concentrate that the pH adjustment raises.
        auto* label = Label(this, "Mg(OH)2:");
        Field& saturation = AddGridRow(row++, "Mg(OH)2", "stream/mgoh2", "", false, "", label, nullptr, 3);
        m_saturationUnit = saturation.unit;
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    }
    line();

    heading("Membrane parameters");
    AddGridRow(row++, "Default membrane age", "pass/membrane.age", "a", true, "Default membrane age");
    AddGridRow(row++, "Flux decline ratio", "pass/flux.decline.ratio", "%", true, "Flux decline ratio");
    AddGridRow(row++, "Salt passage increase", "pass/salt.passage.increase", "%/a", true, "Salt passage increase");
    AddGridRow(row++, "Average permeate flux", "pass/flux.perm.avg", "l/m2/h", false, "");
    line();

    auto* configLabel = Label(this, Tr("System configuration"), true);
    m_texts.emplace_back(configLabel, "System configuration");
    m_grid->Add(configLabel, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_stageSpin = new wxSpinCtrl(this, m_pass == 1 ? 13301 : 13326, wxEmptyString, wxDefaultPosition,
                                 wxSize(SpinWidth(), -1), wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 1, 4, 1);
    m_stageSpin->SetBackgroundColour(kInputColour);
    m_stageSpin->SetName("stages");
    m_grid->Add(m_stageSpin, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* stagesLabel = Label(this, Tr("stages"));
    m_texts.emplace_back(stagesLabel, "stages");
    m_grid->Add(stagesLabel, wxGBPosition(row++, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    // Throttling at the left, the option of the other pass at the right of one spanning row.
    auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
    m_throttling = new wxCheckBox(this, m_pass == 1 ? 13305 : 13332, Tr("Permeate throttling"));
    m_texts.emplace_back(m_throttling, "Permeate throttling");
    optionRow->Add(m_throttling, 0, wxALIGN_CENTER_VERTICAL);
    optionRow->AddStretchSpacer();
    m_grid->Add(optionRow, wxGBPosition(row++, 0), across, wxEXPAND | wxALL, 3);
    if (m_pass == 1) {
        m_secondPass = new wxCheckBox(this, 13309, Tr("Add 2nd pass"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        m_texts.emplace_back(m_secondPass, "Add 2nd pass");
        optionRow->Add(m_secondPass, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        // On pass 1 the three option boxes name the flow beside them, so they end in ":".
        m_blending = new wxCheckBox(this, 13302, Tr("Permeate blending") + ":");
        m_valueBoxes.insert(m_blending);
        m_texts.emplace_back(m_blending, "Permeate blending");
        AddGridRow(row++, "Permeate blending", "pass/blending.perm.flow", "m3/h", true, "Permeate blending flow",
                   m_blending);
        m_permRecirculation = new wxCheckBox(this, 13304, Tr("Permeate recirculation") + ":");
        m_valueBoxes.insert(m_permRecirculation);
        m_texts.emplace_back(m_permRecirculation, "Permeate recirculation");
        AddGridRow(row++, "Permeate recirculation", "pass/recirculation.perm.flow", "m3/h", true,
                   "Permeate recirculation flow", m_permRecirculation);
        m_concRecirculation = new wxCheckBox(this, 13303, Tr("Concentrate recirculation") + ":");
        m_valueBoxes.insert(m_concRecirculation);
        m_texts.emplace_back(m_concRecirculation, "Concentrate recirculation");
        AddGridRow(row++, "Concentrate recirculation", "pass/recirculation.conc.flow", "m3/h", true,
                   "Concentrate recirculation flow", m_concRecirculation);
        // The concentrate recirculation is bound before the permeate recirculation, below which
        // it is shown.
        std::iter_swap(m_transfers.end() - 2, m_transfers.end() - 1);
    } else {
        m_splitPartial = new wxCheckBox(this, 13338, Tr("Split partial"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        m_texts.emplace_back(m_splitPartial, "Split partial");
        optionRow->Add(m_splitPartial, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        // The bypass of a partial pass 2 follows from its permeate flow; clearing the box makes it a
        // full pass again.
        m_blending = new wxCheckBox(this, 13343, Tr("Partial pass"));
        m_texts.emplace_back(m_blending, "Partial pass");
        AddGridRow(row++, "Partial pass", "pass/blending.perm.flow", "m3/h", false, "", m_blending);
        // Whether the bypass of a partial pass is mixed into its product.
        m_permBlending = new wxCheckBox(this, 13327, Tr("Permeate blending"));
        m_texts.emplace_back(m_permBlending, "Permeate blending");
        m_grid->Add(m_permBlending, wxGBPosition(row++, 0), wxDefaultSpan,
                    wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        m_concRecirculation = new wxCheckBox(this, 13328, Tr("Concentrate recirculation"));
        m_texts.emplace_back(m_concRecirculation, "Concentrate recirculation");
        // The flow is written back like an input, but it is the user's only with local
        // recirculation: it starts read-only and the control states open it.
        Field& recirculationFlow = AddGridRow(row++, "Concentrate recirculation", "pass/recirculation.conc.flow",
                                              "m3/h", true, "Concentrate recirculation flow", m_concRecirculation,
                                              nullptr, -1, 13359);
        recirculationFlow.ctrl->SetEditable(false);
        auto* targets = new wxBoxSizer(wxHORIZONTAL);
        targets->Add(10, 5);
        // The targets follow the caption without a colon.
        m_toPass = PlainLabel(this, "to pass");
        targets->Add(m_toPass, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        const wxWindowID targetIds[3] = {13350, 13351, 13352};
        for (int i = 0; i < 3; ++i) {
            m_recirculationTarget[i] = new wxCheckBox(this, targetIds[i], wxEmptyString);
            targets->Add(m_recirculationTarget[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        }
        LabelRecirculationTargets();
        m_grid->Add(targets, wxGBPosition(row++, 0), across, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    // The configuration ends with a line above the device book.
    line();
    CreateErdBook(row);

    // The value fields take Enter, and show their limits, only in a window with a status bar;
    // the pH field keeps its own Enter handler either way.
    if (wxStatusBar* status = StatusBarOf(this))
        for (auto& field : m_fields) {
            if (!field->editable || field->ctrl == m_phField)
                continue;
            field->ctrl->Bind(wxEVT_TEXT_ENTER, &RODesignParams::OnValueTextEnter, this);
            if (auto* v = dynamic_cast<Validator*>(field->ctrl->GetValidator()))
                v->SetStatusBar(status);
        }
    if (auto* v = dynamic_cast<Validator*>(m_phField->GetValidator()))
        v->SetStatusBar(StatusBarOf(this));
    double recoveryMin = 1, recoveryMax = 99;
    recoveryMin = SettingValue("recovery.min");
    recoveryMax = SettingValue("recovery.max");
    for (const char* key : {"pass/recovery.rate", "pass/recovery.hydraulic"})
        if (wxWindow* field = GetField(key))
            if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator())) {
                v->SetMinValue(recoveryMin > 0 ? recoveryMin : 1.0);
                v->SetMaxValue(recoveryMax > 0 ? recoveryMax : 99.0);
            }
    // The calculated hydraulic recovery is marked outside that range.
    if (wxWindow* field = GetField("pass/recovery.hydraulic"))
        if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator()))
            v->SetFlags(v->GetFlags() | 5);
    if (m_waterType) {
        wxString key = PassDetail(p, "pass/water.type", m_pass).GetStringValue();
        FillWaterTypeChoice(key);
    }
    UpdateLimits();
    TransferDetailsToWindow();
    UpdateOptionControls();
    if (m_waterType)
        p.SetWaterTypeChoiceSize(m_waterType->GetBestSize());
}

void RODesignParams::FillWaterTypeChoice(wxString& key)
{
    m_waterTypeKeys.clear();
    m_waterTypeNames.clear();
    wxArrayString shown;
    int selection = -1;
    int lastDefault = -1;
    for (const auto& row : KeptMasterCatalogue::GetWaterTypes("RO")) {
        const int index = static_cast<int>(m_waterTypeKeys.size());
        m_waterTypeKeys.Add(wxString::FromUTF8(row.watertype));
        m_waterTypeNames.Add(wxString::FromUTF8(row.description));
        shown.Add(wxGetTranslation(m_waterTypeNames.Last()));
        if (selection < 0 && m_waterTypeKeys.Last() == key)
            selection = index;
        if (row.status == "D")
            lastDefault = index;
    }
    m_waterType->Set(shown);
    if (m_waterTypeKeys.empty())
        return;
    // An unknown type shows the catalogue's default one; no type at all the first.
    if (selection < 0)
        selection = !key.empty() && lastDefault >= 0 ? lastDefault : 0;
    m_waterType->SetSelection(selection);
    key = m_waterTypeKeys[static_cast<std::size_t>(selection)];
}

void RODesignParams::CreateErdBook(int row)
{
    m_erdBook = new wxChoicebook(this, m_pass == 1 ? 13306 : 13329, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    m_erdBook->SetName("erd");
    auto page = [&](const char* title) {
        auto* panel = new wxPanel(m_erdBook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_erdBook->AddPage(panel, Tr(title), false);
        return panel;
    };
    wxPanel* none = page("No booster or ERD");
    m_erdHint = Label(none, "\n" + Tr("Select booster pump or ERD if appropriate."));
    none->GetSizer()->Add(m_erdHint, 0, wxALL, 5);

    // Each booster on a row of its own: where it stands and what it adds.
    wxPanel* booster = page("Booster pump");
    auto* boosterGrid = new wxFlexGridSizer(3, 3, 4);
    auto pressureBox = [&](const char* key, const char* name) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        Field& field = MakeField(booster, key, "kPa", true, name);
        box->Add(field.ctrl, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(field.unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        return box;
    };
    boosterGrid->Add(5, 5);
    boosterGrid->Add(PlainLabel(booster, "In front of stage"), 0, wxALIGN_CENTER_VERTICAL);
    auto* pressureHead = new wxBoxSizer(wxHORIZONTAL);
    pressureHead->Add(PlainLabel(booster, "Booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureHead, 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(PlainLabel(booster, "1st booster"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_firstBoosterId = m_pass == 1 ? 13341 : 13361;
    const wxWindowID firstStageIds[2][3] = {{13341, 13342, 13343}, {13361, 13362, 13363}};
    for (int i = 0; i < 3; ++i) {
        m_boosterStage[i] = new wxRadioButton(booster, firstStageIds[m_pass == 1 ? 0 : 1][i], wxString::Format("%d", i + 2),
                                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radios->Add(m_boosterStage[i], 0, wxRIGHT, 5);
    }
    boosterGrid->Add(radios, 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureBox("pass/erd.bp.pressure", "1st booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    // A second booster further down the pass.
    const int secondId = m_pass == 1 ? 13344 : 13364;
    const wxWindowID secondStageIds[2][2] = {{13345, 13346}, {13365, 13366}};
    m_secondBooster = new wxCheckBox(booster, secondId, Tr("2nd booster"));
    m_texts.emplace_back(m_secondBooster, "2nd booster");
    boosterGrid->Add(m_secondBooster, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* secondRadios = new wxBoxSizer(wxHORIZONTAL);
    secondRadios->AddStretchSpacer();
    for (int i = 0; i < 2; ++i) {
        m_secondBoosterStage[i] = new wxRadioButton(booster, secondStageIds[m_pass == 1 ? 0 : 1][i], wxString::Format("%d", i + 3),
                                                    wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        secondRadios->Add(m_secondBoosterStage[i], 0, wxRIGHT, 5);
    }
    boosterGrid->Add(secondRadios, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureBox("pass/erd.bp2.pressure", "2nd booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    booster->GetSizer()->Add(boosterGrid, 0, wxALL, 5);

    wxPanel* turbo = page("Hydraulic turbocharger");
    auto* turboGrid = new wxFlexGridSizer(3, 3, 4);
    turboGrid->Add(PlainLabel(turbo, "In front of stage"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_turbochargerStage = new wxSpinCtrl(turbo, m_pass == 1 ? 13308 : 13331, wxEmptyString, wxDefaultPosition,
                                         wxSize(SpinWidth(), -1), wxSP_ARROW_KEYS, 1, 4, 1);
    m_turbochargerStage->SetBackgroundColour(kInputColour);
    turboGrid->Add(m_turbochargerStage);
    turboGrid->Add(5, 5);
    // Pass 2 names its discharge pressure as a value, pass 1 as a plain caption.
    wxWindow* discharge = m_pass == 1 ? PlainLabel(turbo, "Discharge pressure") : nullptr;
    AddRow(turbo, turboGrid, "Discharge pressure", "pass/erd.ht.discharge", "kPa", true, "HT Discharge pressure",
           discharge);
    AddRow(turbo, turboGrid, "Pressure boost", "pass/erd.ht.pressure", "kPa", false, "",
           PlainLabel(turbo, "Pressure boost"));
    turbo->GetSizer()->Add(turboGrid, 0, wxALL, 5);

    wxPanel* isobaric = page("Isobaric ERD");
    auto* isobaricGrid = new wxFlexGridSizer(3, 3, 4);
    AddRow(isobaric, isobaricGrid, "Default unit size", "pass/erd.ib.size.in", "m3/h", true,
           "Default unit size of isobaric ERD", PlainLabel(isobaric, "Default unit size"));
    AddRow(isobaric, isobaricGrid, "Leakage", "pass/erd.ib.leakage", "%", true, "Leakage of isobaric ERD",
           PlainLabel(isobaric, "Leakage"));
    AddRow(isobaric, isobaricGrid, "Overflow", "pass/erd.ib.overflow", "%", true, "Overflow of isobaric ERD",
           PlainLabel(isobaric, "Overflow"));
    isobaric->GetSizer()->Add(isobaricGrid, 0, wxALL, 5);

    m_grid->Add(m_erdBook, wxGBPosition(row, 0), wxGBSpan(1, 3), wxEXPAND | wxALL, 3);
}

wxWindow* RODesignParams::GetField(const char* key) const
{
    for (const auto& field : m_fields)
        if (std::string(field->key) == key)
            return field->ctrl;
    return nullptr;
}

void RODesignParams::EnableField(const char* key, bool enable)
{
    for (const auto& field : m_fields)
        if (std::string(field->key) == key) {
            field->ctrl->Enable(enable);
            field->unit->Enable(enable);
        }
}

RODesignParams::Field* RODesignParams::FieldOf(wxObject* object)
{
    for (auto& field : m_fields)
        if (field->ctrl == object)
            return field.get();
    return nullptr;
}

void RODesignParams::UpdateLimits()
{
    ROProject& p = *m_project;
    double tMin = 0, tMax = 100;
    SettingRange("temp.init", tMin, tMax);
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/temperature")->GetValidator())) {
        v->SetMinValue(FromIso(p, "\xC2\xB0" "C", tMin));
        v->SetMaxValue(FromIso(p, "\xC2\xB0" "C", tMax));
    }
    // The catalogue's ranges of the isobaric device and of the membrane age; shares in percent.
    const auto limit = [&](const char* key, double minimum, double maximum, const char* quantity) {
        wxWindow* field = GetField(key);
        if (auto* v = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr) {
            v->SetMinValue(quantity ? FromIso(p, quantity, minimum) : minimum);
            v->SetMaxValue(quantity ? FromIso(p, quantity, maximum) : maximum);
        }
    };
    double low = 0.0, high = 0.0;
    SettingRange("erd.ib.size.init", low, high);
    limit("pass/erd.ib.size.in", low, high, "m3/h");
    SettingRange("erd.ib.leakage.init", low, high);
    limit("pass/erd.ib.leakage", low, high, nullptr);
    SettingRange("erd.ib.overflow.init", low, high);
    limit("pass/erd.ib.overflow", low, high, nullptr);
    SettingRange("membrane.age.init", low, high);
    limit("pass/membrane.age", 0.0, high, nullptr);
    limit("pass/flux.decline.ratio", 0.0, 100.0, nullptr);
    limit("pass/salt.passage.increase", 0.0, 100.0, nullptr);
    // Pass 2 treats the permeate of pass 1, whatever type its own detail names.
    const std::string water = m_pass == 1 ? PassDetail(p, "pass/water.type", m_pass).GetStdStringValue()
                                          : std::string("WT_PERMEATE");
    // A water type the catalogue does not hold leaves the average flux open.
    double lead = 0.0;
    if (OptionalSetting("flux.perm.lead", water, lead) && lead > 0.0)
        limit("pass/flux.perm.avg", 0.0, lead, "l/m2/h");
    else if (wxWindow* flux = GetField("pass/flux.perm.avg"))
        if (auto* v = dynamic_cast<DoubleValidator*>(flux->GetValidator()))
            v->SetMaxValue(kOpenMaximum);
    if (m_pass != 1) {
        // The pass-1 permeate S bounds both permeate flows of pass 2: all of it through pass 2
        // gives R x S, a bypass of all but 0.01 m3/h gives a system permeate of S - 0.01.
        const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        const double supply =
            PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
            (PassDetail(p, "pass/split.partial", 2).GetBoolValue() ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue()
                                                                   : 0.0);
        // The least permeate a pass gives, and the feed that gives it.
        const double least = SettingValue("flow.perm.min");
        if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.feed")->GetValidator()); v && r > 0.0)
            v->SetMinValue(FromIso(p, "m3/h", least / r));
        if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
            v->SetMinValue(FromIso(p, "m3/h", supply > 0.0 && r > 0.0 ? std::min(least, r * supply) : least));
        if (supply > 0.0 && r > 0.0) {
            if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
                v->SetMaxValue(FromIso(p, "m3/h", r * supply));
            if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.total")->GetValidator())) {
                v->SetMinValue(FromIso(p, "m3/h", r * supply));
                v->SetMaxValue(FromIso(p, "m3/h", std::max(r * supply, supply - 0.01)));
            }
        }
        return;
    }
    const double m = SettingValue("flow.perm.min");
    const double r = PassDetail(p, "pass/recovery.rate", m_pass).GetDoubleValue() / 100.0;
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.feed")->GetValidator()); v && r > 0)
        v->SetMinValue(FromIso(p, "m3/h", m / r));
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
        v->SetMinValue(FromIso(p, "m3/h", m));
    const double perm = PassDetail(p, "pass/flow.perm", m_pass).GetDoubleValue();
    const double feed = PassDetail(p, "pass/flow.feed", m_pass).GetDoubleValue();
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/recirculation.perm.flow")->GetValidator()))
        v->SetMaxValue(FromIso(p, "m3/h", perm));
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/recirculation.conc.flow")->GetValidator()))
        v->SetMaxValue(FromIso(p, "m3/h", std::max(0.0, feed - perm)));
    DetailData& recirculation = PassDetail(p, "pass/recirculation.perm.flow", m_pass);
    if (recirculation.GetDoubleValue() > perm)
        recirculation.SetValue(perm);
}

void RODesignParams::TransferDetailsToWindow()
{
    ROProject& p = *m_project;
    if (m_waterType)
        if (const int i = m_waterTypeKeys.Index(PassDetail(p, "pass/water.type", m_pass).GetStringValue());
            i != wxNOT_FOUND && i != m_waterType->GetSelection())
            m_waterType->SetSelection(i);
    // The flow limits follow the design: those of pass 2 the permeate of pass 1, which every
    // design may change; a value shown against the limits of the design before would be shown
    // clipped to them.
    UpdateLimits();
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    // A default array or an undo may have changed the stage count behind the panel.
    if (m_erdBook && m_erdBook->GetPageCount() > 1)
        m_erdBook->GetPage(1)->Enable(stages > 1);
    m_stageSpin->SetValue(static_cast<int>(std::max(1L, stages)));
    // Pass 2 shows its options as stored after every design, as its value entry left them.
    if (m_pass == 2 && m_blending)
        UpdateOptionControls();
}

// Pass 2: "Partial pass", "Permeate blending" and "Split partial" show their details and can
// be changed only while the pass is partial (value entry makes it partial); so can the bypass
// flow.
void RODesignParams::UpdatePartialControls()
{
    ROProject& p = *m_project;
    const bool partial = PassDetail(p, "pass/partial", m_pass).GetBoolValue();
    m_blending->SetValue(partial);
    m_blending->Enable(partial);
    m_permBlending->SetValue(PassDetail(p, "pass/blending.perm", m_pass).GetBoolValue());
    m_permBlending->Enable(partial);
    m_splitPartial->SetValue(PassDetail(p, "pass/split.partial", m_pass).GetBoolValue());
    m_splitPartial->Enable(partial);
    EnableField("pass/blending.perm.flow", partial);
}

void RODesignParams::UpdateOptionControls()
{
    ROProject& p = *m_project;
    const auto enable = [this](const char* key, bool on) { EnableField(key, on); };
    const bool adjust = PassDetail(p, "pass/adjust.ph", m_pass).GetBoolValue();
    m_phCheck->SetValue(adjust);
    GetField("pass/ph.adjusted")->Enable(adjust);
    GetField("pass/dosing")->Enable(adjust);
    if (wxWindow* saturation = GetField("stream/mgoh2"))
        saturation->Enable(adjust);
    // The switch is shown as stored and the chemicals are left as they are: filling the choice
    // here would switch an adjustment off again while its target still equals the feed's pH. The
    // choice is filled when the target is entered and when the panel is refreshed as a whole.
    m_chemical->Enable(adjust && m_chemical->GetCount() > 0);
    UpdateErdControls();
    const bool throttling = PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue();
    m_throttling->SetValue(throttling);
    m_results->UpdatePermeateThrottling(throttling);
    if (m_pass != 1) {
        const bool permeateGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
        m_permRadio->SetValue(permeateGiven);
        m_systemRadio->SetValue(!permeateGiven);
        enable("pass/flow.perm", permeateGiven);
        enable("pass/flow.total", !permeateGiven);
        UpdatePartialControls();
        const bool recirculation = PassDetail(p, "pass/recirculation.conc", m_pass).GetBoolValue();
        const bool inter = PassDetail(p, "pass/recirculation.interpass", m_pass).GetBoolValue();
        const bool add = PassDetail(p, "pass/recirculation.conc.add", m_pass).GetBoolValue();
        const bool local = PassDetail(p, "pass/recirculation.conc.local", m_pass).GetBoolValue();
        const bool isobaric = PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "IB";
        const bool active = recirculation && !isobaric;
        m_concRecirculation->SetValue(active);
        m_concRecirculation->Enable(!isobaric);
        for (auto& field : m_fields)
            if (std::string(field->key) == "pass/recirculation.conc.flow") {
                field->ctrl->Enable(active);
                field->unit->Enable(active);
                // The user enters the flow of a local recirculation; to pass 1 alone it is the
                // whole concentrate, shown read-only, and so is the field without recirculation.
                field->ctrl->SetEditable(active && local);
                field->ctrl->Refresh();
            }
        m_toPass->Enable(active);
        const bool targets[] = {inter && !add, inter && add, local};
        // A target stays shown while recirculation is off: ticking it again brings that target back.
        for (int i = 0; i < 3; ++i) {
            m_recirculationTarget[i]->SetValue(targets[i]);
            m_recirculationTarget[i]->Enable(active);
        }
        return;
    }
    const bool feedGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
    m_feedRadio->SetValue(feedGiven);
    m_permRadio->SetValue(!feedGiven);
    enable("pass/flow.feed", feedGiven);
    enable("pass/flow.perm", !feedGiven);
    UpdateConfigurationOptions();
}

void RODesignParams::UpdateConfigurationOptions()
{
    ROProject& p = *m_project;
    const auto enable = [this](const char* key, bool on) { EnableField(key, on); };
    const bool blending = PassDetail(p, "pass/blending.perm", m_pass).GetBoolValue();
    const bool permRec = PassDetail(p, "pass/recirculation.perm", m_pass).GetBoolValue();
    const bool concRec = PassDetail(p, "pass/recirculation.conc", m_pass).GetBoolValue();
    const bool second = PassDetail(p, "arrangement/pass.count").GetLongValue() > 1;
    const bool isobaric = PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "IB";
    m_blending->SetValue(blending);
    m_permRecirculation->SetValue(permRec);
    m_concRecirculation->SetValue(concRec);
    m_secondPass->SetValue(second);
    // The four configuration options exclude each other.
    m_blending->Enable(blending || (!permRec && !second));
    m_permRecirculation->Enable(!concRec && (permRec || (!blending && !second)));
    m_concRecirculation->Enable(!isobaric && (concRec || !permRec));
    m_secondPass->Enable(second || (!blending && !permRec));
    enable("pass/blending.perm.flow", blending);
    enable("pass/recirculation.perm.flow", permRec);
    enable("pass/recirculation.conc.flow", concRec);
}

void RODesignParams::UpdateErdControls()
{
    ROProject& p = *m_project;
    // The ERD book follows the stored type without raising its page event.
    const wxString erd = PassDetail(p, "pass/erd.type", m_pass).GetStringValue();
    const int page = erd == "BP" ? 1 : erd == "HT" ? 2 : erd == "IB" ? 3 : 0;
    if (m_erdBook && m_erdBook->GetSelection() != page)
        m_erdBook->ChangeSelection(static_cast<std::size_t>(page));
    UpdateBoosterControls();
    const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    // A booster stands in front of a later stage: with one stage its page is disabled.
    if (m_erdBook && m_erdBook->GetPageCount() > 1)
        m_erdBook->GetPage(1)->Enable(stages > 1);
    if (m_turbochargerStage) {
        m_turbochargerStage->SetRange(1, static_cast<int>(std::max(1L, stages)));
        m_turbochargerStage->SetValue(static_cast<int>(PassDetail(p, "pass/erd.ht.stage", m_pass).GetLongValue()));
    }
}

void RODesignParams::UpdateBoosterControls()
{
    ROProject& p = *m_project;
    const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    const long boosterStage = PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue();
    const bool secondBooster = PassDetail(p, "pass/erd.bp2.use", m_pass).GetBoolValue();
    const long secondStage = PassDetail(p, "pass/erd.bp2.stage", m_pass).GetLongValue();
    // The first booster stands before the second one: stage 2 is always in front of it, stage 3
    // while the second one stands at stage 4, stage 4 only without a second booster.
    const bool firstEnabled[] = {stages > 1, stages > 2 && (!secondBooster || secondStage > 3),
                                 stages > 3 && !secondBooster};
    for (int i = 0; i < 3; ++i)
        if (m_boosterStage[i]) {
            m_boosterStage[i]->Enable(firstEnabled[i]);
            m_boosterStage[i]->SetValue(boosterStage == i + 2);
        }
    if (m_secondBooster) {
        m_secondBooster->SetValue(secondBooster);
        m_secondBooster->Enable(stages > 2 && boosterStage < stages);
        for (int i = 0; i < 2; ++i) {
            m_secondBoosterStage[i]->Enable(secondBooster && i + 3 <= stages && boosterStage < i + 3);
            m_secondBoosterStage[i]->SetValue(secondStage == i + 3);
        }
        EnableField("pass/erd.bp2.pressure", stages > 2 && secondBooster);
    }
    EnableField("pass/erd.bp.pressure", stages > 1);
}

void RODesignParams::UpdatePanel()
{
    ROProject& p = *m_project;
    UpdateOptionControls();
    // The chemicals offered follow the restored target. A pass without pH adjustment offers none
    // and is not switched on by a target that differs from a feed pH that moved meanwhile.
    if (PassDetail(p, "pass/adjust.ph", m_pass).GetBoolValue()) {
        FillChemicalChoice(PassDetail(p, "pass/chemical", m_pass).GetStringValue());
    } else {
        m_chemical->Clear();
        m_chemical->Disable();
    }
    TransferDetailsToWindow();
}

void RODesignParams::FillChemicalChoice(const wxString& previous)
{
    ROProject& p = *m_project;
    const double feedPh = FeedPh();
    const double target = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
    m_chemical->Clear();
    bool adjust = false;
    wxString chemical = previous;
    if (std::fabs(target - feedPh) > 0.001) {
        if (target > feedPh) {
            m_chemical->Append("NaOH");
            chemical = "NaOH";
        } else {
            m_chemical->Append("HCl");
            m_chemical->Append("H2SO4");
            chemical = previous == "H2SO4" ? wxString("H2SO4") : wxString("HCl");
        }
        m_chemical->SetStringSelection(chemical);
        PassDetail(p, "pass/chemical", m_pass).SetValue(chemical);
        m_chemical->Enable();
        adjust = true;
    } else {
        m_chemical->Disable();
    }
    GetField("pass/dosing")->Enable(adjust);
    if (wxWindow* saturation = GetField("stream/mgoh2"))
        saturation->Enable(adjust);
    PassDetail(p, "pass/adjust.ph", m_pass).SetValue(adjust);
    if (m_overviewDiagram)
        m_overviewDiagram->UpdatePhAdjust(m_pass, adjust, chemical);
}

// The water whose pH the adjustment starts from: the plant's feed on pass 1, the raw feed of
// the pass itself on pass 2 (with a split or recirculating pass 2 not the pass-1 permeate).
double RODesignParams::FeedPh() const
{
    ROProject& p = *m_project;
    return m_pass == 1 ? LiquidDetail(p, "liquid/ph", 0).GetDoubleValue()
                       : PassDetail(p, "stream/ph", 2, -1, -1, 0).GetDoubleValue();
}

bool RODesignParams::TransferFromWindow()
{
    TransferDataFromWindow();
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    if (changed) {
        m_project->SetChanged(true);
        m_project->SetStatus(2);
        NotifyChange(m_notification);
        // (Kind 2 clears none: the design messages stay until the next design replaces them.)
        if (m_pass == 2)
            m_project->ResetMessages(2);
    }
    return changed;
}

void RODesignParams::Finish(const wxString& label, bool notify)
{
    m_passPage->Recalculate();
    m_project->SetChanged(true);
    m_project->SetStatus(2);
    if (notify)
        NotifyChange(m_notification);
    m_passPage->AddToHistory(PassLabel(m_pass, label));
}

void RODesignParams::UpdateUnits(bool transfer)
{
    for (auto& field : m_fields)
        if (std::string(field->quantity) != "%" && std::string(field->quantity) != "")
            field->unit->SetLabel(UnitLabel(*m_project, field->quantity));
    if (m_saturationUnit)
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    UpdateLimits();
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void RODesignParams::Localize()
{
    FreezeShown freeze(m_passPage);
    for (auto& [window, text] : m_texts) {
        const std::string key(text);
        const bool heading = key == "System parameters" || key == "Membrane parameters" ||
                             key == "System configuration" || key == "pH adjustment" || key == "stages";
        const bool box = dynamic_cast<wxCheckBox*>(window) != nullptr && m_valueBoxes.count(window) == 0;
        const bool plain = m_plainTexts.count(window) != 0;
        window->SetLabel(Tr(text) + (heading || box || plain ? wxString() : ValueLabelEnd(text)));
    }
    if (m_saturationUnit)
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    if (m_feedCaption)
        m_feedCaption->SetLabel(Tr("RO permeate") + " " + Tr("Pass") + " 1");
    if (m_erdHint)
        m_erdHint->SetLabel("\n" + Tr("Select booster pump or ERD if appropriate."));
    LabelRecirculationTargets();
    if (m_waterType) {
        const int selected = m_waterType->GetSelection();
        wxString key = selected >= 0 && static_cast<std::size_t>(selected) < m_waterTypeKeys.size()
                           ? m_waterTypeKeys[static_cast<std::size_t>(selected)]
                           : PassDetail(*m_project, "pass/water.type", m_pass).GetStringValue();
        FillWaterTypeChoice(key);
    }
    static const char* const kErdPages[] = {"No booster or ERD", "Booster pump", "Hydraulic turbocharger",
                                            "Isobaric ERD"};
    for (std::size_t i = 0; i < m_erdBook->GetPageCount() && i < 4; ++i)
        m_erdBook->SetPageText(i, Tr(kErdPages[i]));
    // The book measures its pages again in the new language: it shows another page and its own
    // again (no page event), takes the width of its widest page while the panel is laid out, and
    // is then left to its own size.
    // (Pass 2 only selects its page again.)
    if (const int page = m_erdBook->GetSelection(); page >= 0 && m_erdBook->GetPageCount() > 1) {
        if (m_pass == 1)
            m_erdBook->ChangeSelection(page == 0 ? 1 : 0);
        m_erdBook->ChangeSelection(static_cast<std::size_t>(page));
    }
    int widest = 0;
    // Pass 2 takes the width of its first three pages, pass 1 of all four.
    const std::size_t measured = m_pass == 1 ? m_erdBook->GetPageCount() : 3;
    for (std::size_t i = 0; i < m_erdBook->GetPageCount() && i < measured; ++i)
        widest = std::max(widest, m_erdBook->GetPage(i)->GetBestSize().x);
    m_erdBook->SetMinSize(wxSize(widest, -1));
    Layout();
    m_erdBook->SetMinSize(wxDefaultSize);
}
