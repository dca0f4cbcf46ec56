/*
 * Builds and runs the page on which the parameters of one closed-circuit pass are edited. Each
 * value row joins a text control, a validator, a double buffer and a project detail: typed text
 * goes through the validator into the buffer and from there into the detail, and a refresh runs
 * the same path backwards. Handlers first take the values in, then adjust dependent details, then
 * call ApplyParameterChange and add a history step. The project is the shared state; a few options
 * are mirrored in members that ReadPassOptions reloads, so these must be read before the control
 * states are set.
 */
#include "VOZIDesignParamsPass1.h"

#include "VOZIDesignInputSupport.h"
#include "VOZIDesignPass.h"
#include "VOZIDesignResultsPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vngui/controls/KeptGridBagSizer.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>
#include <cmath>

using namespace vozi_design;

namespace {

// The four ids from ID_CC_RECOVERY to ID_EXTRA_VOLUME must stay consecutive: the event table and
// IsClosedCircuitField both treat them as one range. An id placed between them would be routed to
// OnClosedCircuitFieldEnter as well.
enum Ids : int {
    ID_BLENDING = 13302,
    ID_RECIRCULATION = 13304,
    ID_THROTTLING = 13305,
    ID_WATER_TYPE = 13310,
    ID_PERMEATE_RADIO = 13311,
    ID_FEED_RADIO = 13312,
    ID_PH = 13313,
    ID_CHEMICAL = 13314,
    ID_FEED_FLOW = 13315,
    ID_PERMEATE_FLOW = 13316,
    ID_RECOVERY = 13317,
    ID_ENABLE_CONFIGURATION = 13350,
    ID_CC_RECOVERY = 13351,
    ID_PF_RECOVERY = 13352,
    ID_PF_FLOW_INCREASE = 13353,
    ID_EXTRA_VOLUME = 13354,
    ID_INTEGER_CYCLES = 13355,
    ID_USE_PFB_PERMEATE = 13356,
    ID_PH_ADJUSTMENT = 13357,
};

const wxColour kInputColour(255, 248, 208);
// Used to measure the common field width and to fill the choice when the page is built.
// UpdatePhAdjustment refills the choice with its own literals, so a chemical added here has to be
// added there too.
const char* const kChemicals[] = {"HCl", "H2SO4", "NaOH"};

} // namespace

// One value row of the page. The validator and the TransferDetail both keep the address of the
// value buffer, so a Field must not move once it is bound; m_fields therefore holds pointers, and
// the vector can grow without relocating the rows. The history name is null for display-only rows
// and also for the pH row, whose handler writes its own history text.
struct VOZIDesignParamsPass1::Field {
    const char* key;
    const char* historyName; // empty for display-only fields
    int id;
    wxStaticText* label = nullptr;
    VtTextCtrl* ctrl = nullptr;
    wxStaticText* unit = nullptr;
    const char* isoUnit; // null: the unit label is a literal
    // Holds the number in the display unit, between the text control and the project detail. The
    // pH row leaves it unused and works on m_targetPh instead.
    double value = 0.0;
};

wxIMPLEMENT_DYNAMIC_CLASS(VOZIDesignParamsPass1, wxPanel);

// The pH field and the closed-circuit fields get their Enter events from this table. The remaining
// editable fields are bound at run time in CreateControls, because most of them have no fixed id
// that could be listed here.
wxBEGIN_EVENT_TABLE(VOZIDesignParamsPass1, VtPanel)
    EVT_CHOICE(ID_WATER_TYPE, VOZIDesignParamsPass1::OnWaterTypeChoice)
    EVT_CHECKBOX(ID_BLENDING, VOZIDesignParamsPass1::OnPermeateBlending)
    EVT_CHECKBOX(ID_RECIRCULATION, VOZIDesignParamsPass1::OnPermeateRecirculation)
    EVT_CHECKBOX(ID_THROTTLING, VOZIDesignParamsPass1::OnPermeateThrottling)
    EVT_RADIOBUTTON(ID_PERMEATE_RADIO, VOZIDesignParamsPass1::OnPermeateFlowRadio)
    EVT_RADIOBUTTON(ID_FEED_RADIO, VOZIDesignParamsPass1::OnFeedFlowRadio)
    EVT_TEXT_ENTER(ID_PH, VOZIDesignParamsPass1::OnPhEnter)
    EVT_CHOICE(ID_CHEMICAL, VOZIDesignParamsPass1::OnChemicalChoice)
    EVT_CHECKBOX(ID_ENABLE_CONFIGURATION, VOZIDesignParamsPass1::OnEnableConfiguration)
    EVT_COMMAND_RANGE(ID_CC_RECOVERY, ID_EXTRA_VOLUME, wxEVT_TEXT_ENTER, VOZIDesignParamsPass1::OnClosedCircuitFieldEnter)
    EVT_CHECKBOX(ID_INTEGER_CYCLES, VOZIDesignParamsPass1::OnIntegerCycles)
    EVT_CHECKBOX(ID_USE_PFB_PERMEATE, VOZIDesignParamsPass1::OnUsePfbPermeate)
    EVT_CHECKBOX(ID_PH_ADJUSTMENT, VOZIDesignParamsPass1::OnPhAdjustmentCheck)
wxEND_EVENT_TABLE()

VOZIDesignParamsPass1::VOZIDesignParamsPass1(VOZIProject* project, VOZIDesignResultsPanel* resultsPanel,
                                             ROPassDiagram* passDiagram, int passIndex, VOZIDesignPass* passPage,
                                             wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                             const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_resultsPanel(resultsPanel),
      m_passDiagram(passDiagram), m_passIndex(passIndex), m_passPage(passPage)
{
    m_notification = std::make_unique<events::WindowNotification>(this, kProjectWindowId);
    SetExtraStyle(0);
    CreateControls();
    // Has to follow CreateControls: the choice exists only from then on, and its width has been
    // fitted to the water type entries by that time.
    m_project->SetWaterTypeChoiceSize(m_waterTypeChoice->GetSize());
}

// Required by the dynamic class macro, which creates objects without arguments. No controls are
// built and no project is assigned, so methods that use either of them presuppose the other
// constructor.
VOZIDesignParamsPass1::VOZIDesignParamsPass1()
    : m_notification(std::make_unique<events::WindowNotification>(this, kProjectWindowId))
{
}

VOZIDesignParamsPass1::~VOZIDesignParamsPass1()
{
    // The project is borrowed, not owned: the pointer is dropped and nothing is deleted.
    m_project = nullptr;
}

// Linear search by detail key, giving null for an unknown key. Many callers dereference the result
// at once and so rely on CreateControls having built a row with exactly that key; renaming a key
// means changing it at each of those calls too.
VOZIDesignParamsPass1::Field* VOZIDesignParamsPass1::FindField(const char* key)
{
    for (auto& f : m_fields)
        if (std::string(f->key) == key)
            return f.get();
    return nullptr;
}

// Builds the page in a fixed order: controls, then bindings, then validators, then event
// connections, then the first fill. The bindings and validators look up finished rows, and the
// first fill needs all of them in place.
void VOZIDesignParamsPass1::CreateControls()
{
    VOZIProject& p = *m_project;
    // The value fields and the chemical choice share one width: a long number or the widest
    // chemical name.
    int width = TextWidth(this, "0.12345678");
    {
        // A short-lived choice, used to ask the toolkit how wide a choice must be for a given
        // text, drop-down button included. It is a child of the page and is destroyed at the end
        // of this block.
        wxChoice probe(this, wxID_ANY);
        for (const char* chemical : kChemicals)
            width = std::max(width, probe.GetSizeFromTextSize(probe.GetTextExtent(chemical).x).x);
        probe.Hide();
    }
    // Loads the option members that UpdateControlStates turns into check marks and enabled fields
    // at the end of this method.
    ReadPassOptions();

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    top->Add(grid, 0, wxLEFT | wxALIGN_CENTER_HORIZONTAL, 3);
    // Two columns of sections, so that the page stays narrow enough for the array table below it
    // at 1280x800: system and membrane sections on the left, the configuration sections (rows from
    // 20) on the right, behind a gap column. The water type's line (row 1) runs across both, so the
    // right column's rows below its heading start one row lower.
    constexpr int kSecondColumnRow = 20;
    // Translates the logical row numbers used below into grid cells. Row 7, column 1 stays at (7,
    // 1); row 20, column 0 becomes (0, 4); row 22, column 1 becomes (3, 5). Rows above 20 get the
    // extra 1 because grid row 1 is taken by the water type across the full width.
    const auto At = [](int row, int column) {
        if (row == kSecondColumnRow)
            return wxGBPosition(0, column + 4);
        return row > kSecondColumnRow ? wxGBPosition(row - kSecondColumnRow + 1, column + 4) : wxGBPosition(row, column);
    };
    // The spacer sits in column 3 and forms the 24 pixel gap between the two columns of sections.
    grid->Add(24, 1, wxGBPosition(0, 3));

    std::vector<wxStaticText*> headings;
    const auto heading = [&](int row, const char* text, bool span) {
        auto* h = Label(this, Tr(text), true);
        // The untranslated text is kept with the window, because Localize has to translate from
        // the source text again and cannot start from a label that is already translated.
        m_texts.emplace_back(h, wxString::FromUTF8(text));
        headings.push_back(h);
        grid->Add(h, At(row, 0), span ? wxGBSpan(1, 3) : wxDefaultSpan, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        return h;
    };
    const auto separator = [&](int row) {
        // Only as wide as the section: the row may be taller where the other column has a field.
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxStaticLine(this, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL);
        grid->Add(line, At(row, 0), wxGBSpan(1, 3), wxEXPAND | wxALL, 3);
    };
    const auto labelText = [&](const char* text) {
        auto* l = Label(this, Tr(text) + ":");
        // The plus sign divides the translatable part from a fixed tail. "Recovery+:" is stored
        // here, and Localize translates "Recovery" and appends the colon unchanged.
        m_texts.emplace_back(l, wxString::FromUTF8(text) + "+:");
        return l;
    };
    // One value row: label (or the given window) in column 0, field in 1, unit label in 2.
    const auto row = [&](int r, const char* label, const char* key, const char* unit, bool editable, int id,
                         const char* historyName, wxWindow* labelWindow = nullptr, wxSizer* labelSizer = nullptr) {
        auto f = std::make_unique<Field>();
        f->key = key;
        f->historyName = historyName;
        f->id = id;
        // A unit text that starts with a bracket, such as "[%]", is shown literally and leaves
        // isoUnit null, so UpdateUnits passes over it. A text such as "m3/h" is kept as the unit's
        // key and its label follows the unit system of the project.
        f->isoUnit = unit[0] == '[' ? nullptr : unit;
        // A sizer takes precedence over a window, and a window over plain text. In the first two
        // cases the label member stays null, so EnableField does not grey out a radio button or
        // check box that the user still needs to operate.
        if (labelSizer) {
            grid->Add(labelSizer, At(r, 0), wxDefaultSpan, wxEXPAND | wxALL, 3);
        } else if (labelWindow) {
            grid->Add(labelWindow, At(r, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        } else {
            f->label = labelText(label);
            grid->Add(f->label, At(r, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        }
        // Editable rows get an input control and the others a result control. The later loops ask
        // the control itself whether it is editable, so this choice also decides the binding mode
        // and whether Enter is connected.
        f->ctrl = editable ? InputField(this, id, width) : ResultField(this, id, width);
        // A field without an id of its own is known to the Enter handlers by the id the toolkit gave it.
        f->id = f->ctrl->GetId();
        f->ctrl->SetName(key);
        grid->Add(f->ctrl, At(r, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        f->unit = Label(this, f->isoUnit ? UnitLabel(p, f->isoUnit) : wxString::FromUTF8(unit));
        grid->Add(f->unit, At(r, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        // The order of these insertions becomes the order of m_transfers, since the bindings are
        // created in one pass over m_fields.
        m_fields.push_back(std::move(f));
    };

    heading(0, "System parameters", true);
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(labelText("Water type"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        // At least as wide as the value and unit columns, wider where an entry needs it (fitted
        // when the entries are filled): the line spans both columns of sections, so that a long
        // water type (a translated one, mostly) shows whole without widening the page.
        m_waterTypeChoice = new wxChoice(this, ID_WATER_TYPE, wxDefaultPosition, wxSize(2 * width + 60, -1));
        m_waterTypeChoice->SetMinSize(wxSize(2 * width + 60, -1));
        m_waterTypeChoice->SetBackgroundColour(kInputColour);
        line->Add(m_waterTypeChoice, 0, wxALIGN_CENTER_VERTICAL);
        // Seven columns: three of the left section, the gap column and three of the right section.
        grid->Add(line, At(1, 0), wxGBSpan(1, 7), wxALL, 3);
    }
    row(2, "Temperature", "pass/temperature", "°C", true, wxID_ANY, "Temperature");
    row(3, "Recovery", "pass/recovery.rate", "[%]", true, ID_RECOVERY, "Recovery");
    // Opens a radio group that the permeate flow button, created further down without the group
    // style, joins. The two exclude each other only as long as no other button with that style is
    // created between them.
    m_feedRadio = new wxRadioButton(this, ID_FEED_RADIO, Tr("Feed flow") + ":", wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    m_texts.emplace_back(m_feedRadio, "Feed flow+:");
    row(4, nullptr, "pass/flow.feed", "m3/h", true, ID_FEED_FLOW, "Feed flow", m_feedRadio);
    row(5, "Raw feed flow", "pass/flow.feed.raw", "m3/h", false, wxID_ANY, nullptr);
    row(6, "Feed flow to stage 1", "pass/flow.feed.stage1", "m3/h", false, wxID_ANY, nullptr);
    m_permeateRadio = new wxRadioButton(this, ID_PERMEATE_RADIO, Tr("Permeate flow pass 1") + ":");
    m_texts.emplace_back(m_permeateRadio, "Permeate flow pass 1+:");
    row(7, nullptr, "pass/flow.perm", "m3/h", true, ID_PERMEATE_FLOW, "Permeate flow", m_permeateRadio);
    row(8, "System permeate flow", "pass/flow.total", "m3/h", false, wxID_ANY, nullptr);
    separator(9);
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        m_phCheck = new wxCheckBox(this, ID_PH_ADJUSTMENT, wxEmptyString);
        line->Add(m_phCheck, 0, wxALIGN_CENTER_VERTICAL);
        auto* h = Label(this, Tr("pH adjustment"), true);
        m_texts.emplace_back(h, "pH adjustment");
        headings.push_back(h);
        line->Add(h, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        // At least 5 pixels between the heading and the pH label, more where the column is wider.
        line->Add(5, 5, 1);
        line->Add(labelText("pH"), 0, wxALIGN_CENTER_VERTICAL);
        // The sizer with check box, heading and pH label takes the place of the row's label. There
        // is no history name, which keeps the field out of the general Enter handler connected
        // below.
        row(10, nullptr, "pass/ph.adjusted", "[]", true, ID_PH, nullptr, nullptr, line);
        // The "[]" chose the literal branch and is blanked here. The empty label window remains,
        // so this row has a unit window like the other rows and code may use the pointer without a
        // test.
        FindField("pass/ph.adjusted")->unit->SetLabel(wxEmptyString);
    }
    grid->Add(labelText("Chemical"), At(11, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              3);
    m_chemicalChoice = new wxChoice(this, ID_CHEMICAL, wxDefaultPosition, wxSize(width, -1));
    for (const char* chemical : kChemicals)
        m_chemicalChoice->Append(chemical);
    m_chemicalChoice->SetBackgroundColour(kInputColour);
    grid->Add(m_chemicalChoice, At(11, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL | wxALL, 3);
    {
        // "Dosing (100%):" takes its colon inside the untranslated tail.
        auto f = std::make_unique<Field>();
        // Built by hand because the row helper puts the colon directly after the translated word.
        // Otherwise it matches a display-only row, including a unit label that follows the unit
        // system.
        f->key = "pass/dosing";
        f->historyName = nullptr;
        // Stays at the generic id, whereas rows made by the helper store the id their control
        // received. The row takes no input and has no history name, so it is not looked up by id.
        f->id = wxID_ANY;
        f->isoUnit = "mg/l";
        f->label = Label(this, Tr("Dosing") + " (100%):");
        m_texts.emplace_back(f->label, "Dosing+ (100%):");
        grid->Add(f->label, At(12, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        f->ctrl = ResultField(this, wxID_ANY, width);
        f->ctrl->SetName(f->key);
        grid->Add(f->ctrl, At(12, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        f->unit = Label(this, UnitLabel(p, "mg/l"));
        grid->Add(f->unit, At(12, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        m_fields.push_back(std::move(f));
    }
    separator(13);
    heading(14, "Membrane parameters", true);
    row(15, "Default membrane age", "pass/membrane.age", "a", true, wxID_ANY, "Default membrane age");
    row(16, "Flux decline ratio", "pass/flux.decline.ratio", "%", true, wxID_ANY, "Flux decline ratio");
    row(17, "Salt passage increase", "pass/salt.passage.increase", "%/a", true, wxID_ANY,
        "Salt passage increase");
    row(18, "Average permeate flux", "pass/flux.perm.avg", "l/m2/h", false, wxID_ANY, nullptr);
    heading(20, "System configuration", false);
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        m_throttlingCheck = new wxCheckBox(this, ID_THROTTLING, Tr("Permeate throttling"));
        m_texts.emplace_back(m_throttlingCheck, "Permeate throttling");
        line->Add(m_throttlingCheck, 0, wxALIGN_CENTER_VERTICAL);
        line->Add(5, 5, 1);
        grid->Add(line, At(21, 0), wxGBSpan(1, 3), wxEXPAND | wxALL, 3);
    }
    m_blendingCheck = new wxCheckBox(this, ID_BLENDING, Tr("Permeate blending") + ":");
    m_texts.emplace_back(m_blendingCheck, "Permeate blending+:");
    row(22, nullptr, "pass/blending.perm.flow", "m3/h", true, wxID_ANY, "Permeate blending flow",
        m_blendingCheck);
    m_recirculationCheck = new wxCheckBox(this, ID_RECIRCULATION, Tr("Permeate recirculation") + ":");
    m_texts.emplace_back(m_recirculationCheck, "Permeate recirculation+:");
    row(23, nullptr, "pass/recirculation.perm.flow", "m3/h", true, wxID_ANY,
        "Permeate recirculation flow", m_recirculationCheck);
    separator(24);
    heading(25, "Closed circuit configuration", true);
    m_enableConfiguration = new wxCheckBox(this, ID_ENABLE_CONFIGURATION, Tr("Enable configuration"));
    m_texts.emplace_back(m_enableConfiguration, "Enable configuration");
    grid->Add(m_enableConfiguration, At(26, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row(27, "CC recovery", "pass/ccd.recovery.cc.init", "[%]", true, ID_CC_RECOVERY, "CC recovery");
    row(28, "CC recovery (adjusted)", "pass/ccd.recovery.cc", "[%]", false, wxID_ANY, nullptr);
    row(29, "PF recovery", "pass/ccd.recovery.pf", "[%]", true, ID_PF_RECOVERY, "PF recovery");
    row(30, "PF flow increase", "pass/ccd.flow.increase.pf", "[%]", true, ID_PF_FLOW_INCREASE, "PF flow increase");
    row(31, "Extra volume in piping", "pass/ccd.volume.extra.piping", "[%]", true, ID_EXTRA_VOLUME,
        "Extra volume in piping");
    m_integerCycles = new wxCheckBox(this, ID_INTEGER_CYCLES, Tr("Force integer cycles"));
    m_texts.emplace_back(m_integerCycles, "Force integer cycles");
    m_integerCycles->SetValue(p.GetBool("pass/ccd.integer.cycles", m_passIndex));
    grid->Add(m_integerCycles, At(32, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_usePfbPermeate = new wxCheckBox(this, ID_USE_PFB_PERMEATE, Tr("Use PFB permeate"));
    m_texts.emplace_back(m_usePfbPermeate, "Use PFB permeate");
    // The detail may be absent from a project. The box then keeps the unchecked state of a new
    // check box.
    if (const DetailData* d = p.GetProjectData()->FindDetail("pass/ccd.use.pfb.perm", m_passIndex, -1, -1, -1))
        m_usePfbPermeate->SetValue(d->GetBoolValue());
    grid->Add(m_usePfbPermeate, At(33, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // A hidden window takes no room in the sizer. The box still exists, so
    // EnableClosedCircuitControls and Localize can address it without a special case.
    m_usePfbPermeate->Hide();
    // Gives all section headings the font of the first one, including the pH heading that sits
    // inside a row.
    for (wxStaticText* h : headings)
        h->SetFont(headings.front()->GetFont());

    // Bindings in the order of the fields. The chemical has none: its choice is emptied while the pH
    // is not adjusted, and a binding would then erase the stored chemical; its handler writes it.
    for (auto& f : m_fields) {
        // The binding keeps pointers to the detail and to the buffer, so both have to outlive
        // m_transfers' use of them.
        DetailData& detail = p.Detail(f->key, m_passIndex);
        // Mode 3 is given to rows that can be edited or that carry a history name, mode 0 to the
        // plain result rows.
        m_transfers.push_back(std::make_unique<TransferDetail>(f->historyName || f->ctrl->IsEditable() ? 3 : 0,
                                                               &f->value, f->ctrl, &detail));
        // Replaces the binding just made by one to m_targetPh. A typed pH then lands in the member
        // that OnPhEnter and UpdatePhAdjustment compare, and not in the row's own buffer.
        if (std::string(f->key) == "pass/ph.adjusted")
            m_transfers.back() = std::make_unique<TransferDetail>(3, &m_targetPh, f->ctrl, &detail);
    }

    // Validators, with the limits of the settings.
    const auto validate = [&](const char* key, VtTextCtrlFormat format, int digits, int flags, double minimum,
                              double maximum) {
        Field* f = FindField(key);
        // The validator must write to the same double that the row's binding reads. With two
        // different variables a typed number would pass the validator and still not reach the
        // project.
        double* variable = std::string(key) == "pass/ph.adjusted" ? &m_targetPh : &f->value;
        f->ctrl->SetValidator(DoubleValidator(variable, format, digits, flags, minimum, maximum, 0.0));
    };
    const SettingValue ccInit = RequiredModuleSetting("ccd.recovery.cc.init");
    const SettingValue pfInit = RequiredModuleSetting("ccd.recovery.pf.init");
    const SettingValue flowIncrease = RequiredModuleSetting("ccd.flow.increase.pf.init");
    const SettingValue extraVolume = RequiredModuleSetting("ccd.vol.extra.piping.init");
    const SettingValue temperature = RequiredModuleSetting("temp.init");
    validate("pass/ccd.recovery.cc.init", Significant, 6, 21, ccInit.minimum, ccInit.maximum);
    validate("pass/ccd.recovery.cc", Fixed, 2, 5, ccInit.minimum, ccInit.maximum);
    validate("pass/ccd.recovery.pf", Significant, 6, 21, pfInit.minimum, pfInit.maximum);
    validate("pass/ccd.flow.increase.pf", Significant, 6, 21, flowIncrease.minimum, flowIncrease.maximum);
    validate("pass/ccd.volume.extra.piping", Significant, 6, 21, extraVolume.minimum, extraVolume.maximum);
    // The settings give the limits in degrees Celsius, but the validator checks the typed number,
    // so they are converted into the display unit first. UpdateLimits repeats this whenever the
    // unit system changes.
    validate("pass/temperature", Fixed, 2, 53, FromIso(p, "°C", temperature.minimum),
             FromIso(p, "°C", temperature.maximum));
    validate("pass/recovery.rate", Significant, 4, 21, RequiredModuleSetting("recovery.min").value,
             RequiredModuleSetting("recovery.max").value);
    // A wide starting range for the feed flow. UpdateLimits, called at the end of this method,
    // replaces the lower bound by one derived from the recovery.
    validate("pass/flow.feed", Fixed, 2, 49, 0.0, 999999.0);
    validate("pass/flow.feed.raw", Fixed, 2, 1, 0.0, 999999.0);
    validate("pass/flow.feed.stage1", Fixed, 2, 1, 0.0, 999999.0);
    validate("pass/flow.perm", Fixed, 2, 49, 0.0, 999999.0);
    validate("pass/flow.total", Fixed, 2, 1, 0.0, 999999.0);
    validate("pass/flux.decline.ratio", Significant, 6, 21, 0.0, 100.0);
    validate("pass/membrane.age", Significant, 4, 21, 0.0, RequiredModuleSetting("membrane.age.init").maximum);
    validate("pass/salt.passage.increase", Significant, 4, 21, 0.0, 100.0);
    validate("pass/flux.perm.avg", Fixed, 2, 5, 0.0, 999999.0);
    validate("pass/blending.perm.flow", Significant, 6, 17, 0.0, 999999.0);
    // No more permeate can be recirculated than the pass produces, so the current permeate flow is
    // the upper limit. UpdateLimits moves it along with that flow.
    validate("pass/recirculation.perm.flow", Significant, 6, 21, 0.0,
             FromIso(p, "m3/h", p.GetDouble("pass/flow.perm", m_passIndex)));
    const SettingValue phRange = RequiredModuleSetting("ph.range");
    validate("pass/ph.adjusted", Fixed, 2, 53, phRange.minimum, phRange.maximum);
    validate("pass/dosing", Fixed, 2, 1, 0.0, 999999.0);
    // The choice shows the chemical held and takes the one chosen; the detail is written by the
    // choice's handler and by the pH rule only.
    m_chemicalChoice->SetValidator(wxGenericValidator(&m_chemical));

    m_waterType = wxString::FromUTF8(p.GetText("pass/water.type", m_passIndex));
    // The code is passed by reference. If the catalogue does not list the stored water type,
    // m_waterType receives the code of the entry selected in its place; the detail in the project
    // is not written here.
    FillWaterTypes(m_waterType);

    // Enter in the value fields; the hints of the validators go to the status bar.
    wxStatusBar* status = StatusBarOf(this);
    // The closed-circuit fields and the pH field reach their handlers through the event table;
    // the other value fields are connected here, by the id each field has, and only in a window
    // with a status bar: without one they take no Enter.
    for (auto& f : m_fields) {
        // Skips the display rows and also the pH row, which has no history name. The pH validator
        // is therefore given the status bar separately after the loop.
        if (!f->historyName || !f->ctrl->IsEditable())
            continue;
        // A handler bound at run time is found before the event table. Binding the closed-circuit
        // ids here would take their Enter away from OnClosedCircuitFieldEnter.
        if (status && !IsClosedCircuitField(f->id))
            Bind(wxEVT_TEXT_ENTER, &VOZIDesignParamsPass1::OnFieldEnter, this, f->id);
        if (auto* v = dynamic_cast<Validator*>(f->ctrl->GetValidator()))
            v->SetStatusBar(status);
    }
    if (auto* v = dynamic_cast<Validator*>(FindField("pass/ph.adjusted")->ctrl->GetValidator()))
        v->SetStatusBar(status);

    // Controls of the conventional pass's panel that this pass does not have: their events end here.
    const auto consume = [](wxEvent&) {};
    // An empty handler that does not call Skip() counts as having handled the event, so a command
    // event goes no further up to the parent windows. The calls with two ids cover the whole
    // range, both ends included.
    Bind(wxEVT_SPINCTRL, consume, 13301);
    Bind(wxEVT_SPINCTRL, consume, 13307);
    Bind(wxEVT_SPINCTRL, consume, 13308);
    Bind(wxEVT_RADIOBUTTON, consume, 13341, 13343);
    Bind(wxEVT_CHECKBOX, consume, 13344);
    Bind(wxEVT_RADIOBUTTON, consume, 13345, 13346);
    Bind(wxEVT_CHECKBOX, consume, 13303);
    Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, consume, 13306);

    UpdateLimits();
    // Comes before the transfer because it may replace the stored recoveries; the fields then show
    // the replaced values from the start.
    CheckClosedCircuitRecoveries();
    TransferDetailsToWindow();
    UpdateControlStates();
    // The closed-circuit inputs start locked, in agreement with the enabling box, which is created
    // unchecked.
    EnableClosedCircuitControls(false);
}

// --- Operations -----------------------------------------------------------------------------------

void VOZIDesignParamsPass1::ReadPassOptions()
{
    // Copies the options of the pass from the project into members without touching any control.
    // The members go stale when the project is changed from elsewhere, which is why
    // RefreshFromProject begins with this call.
    VOZIProject& p = *m_project;
    m_feedSelected = p.GetBool("pass/feed.selected", m_passIndex);
    m_blending = p.GetBool("pass/blending.perm", m_passIndex);
    m_concentrateRecirculation = p.GetBool("pass/recirculation.conc", m_passIndex);
    m_permeateRecirculation = p.GetBool("pass/recirculation.perm", m_passIndex);
    m_throttling = p.GetBool("pass/throttling.perm", m_passIndex);
    m_targetPh = p.GetDouble("pass/ph.adjusted", m_passIndex);
    m_chemical = p.Detail("pass/chemical", m_passIndex).GetStringValue();
    m_stageCount = p.GetLong("pass/stage.count", m_passIndex);
}

// Refills the choice and the two parallel arrays, in which index n belongs to entry n. The
// argument is both input and output: it names the wanted code and returns the code that was
// selected. With an empty catalogue it is returned unchanged.
void VOZIDesignParamsPass1::FillWaterTypes(wxString& waterType)
{
    m_waterTypeChoice->Clear();
    m_waterTypeCodes.clear();
    m_waterTypeNames.clear();
    // An empty code selects the first entry. A code that is not found selects the row with status
    // "D", or the first entry if no row has that status. For three rows with "D" on the second, an
    // unknown code gives index 1 and an empty one index 0.
    int selected = waterType.empty() ? 0 : wxNOT_FOUND;
    int fallback = 0;
    int index = 0;
    for (const auto& row : KeptMasterCatalogue::GetWaterTypes(m_project->GetModuleType())) {
        const wxString code = wxString::FromUTF8(row.watertype);
        m_waterTypeCodes.Add(code);
        m_waterTypeNames.Add(wxString::FromUTF8(row.description));
        // The translated description is shown while the code is kept apart in the array. Selection
        // goes by code, so a change of language cannot lose the chosen type.
        m_waterTypeChoice->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        if (row.status == "D")
            fallback = index;
        if (code == waterType)
            selected = index;
        ++index;
    }
    // The descriptions are long, longer still translated: the choice widens to show the chosen one whole.
    drop_down::FitToEntries(m_waterTypeChoice);
    if (m_waterTypeCodes.empty())
        return;
    if (selected == wxNOT_FOUND)
        selected = fallback;
    m_waterTypeChoice->SetSelection(selected);
    waterType = m_waterTypeCodes[static_cast<size_t>(selected)];
}

// Enables or greys a row as a whole: field, unit and, where the row has one, its text label. An
// unknown key is ignored.
void VOZIDesignParamsPass1::EnableField(const char* key, bool enable)
{
    if (Field* f = FindField(key)) {
        f->ctrl->Enable(enable);
        f->unit->Enable(enable);
        if (f->label)
            f->label->Enable(enable);
    }
}

// Brings check marks, radio buttons and enabled fields in line with the option members; the pH
// state alone is read straight from the project. SetValue on check boxes and radio buttons sends
// no command event, so none of the handlers runs from here.
void VOZIDesignParamsPass1::UpdateControlStates()
{
    VOZIProject& p = *m_project;
    const bool adjust = p.GetBool("pass/adjust.ph", m_passIndex);
    m_phCheck->SetValue(adjust);
    FindField("pass/ph.adjusted")->ctrl->Enable(adjust);
    FindField("pass/dosing")->ctrl->Enable(adjust);
    m_feedRadio->SetValue(m_feedSelected);
    m_permeateRadio->SetValue(!m_feedSelected);
    FindField("pass/flow.feed")->ctrl->Enable(m_feedSelected);
    FindField("pass/flow.feed")->unit->Enable(m_feedSelected);
    FindField("pass/flow.perm")->ctrl->Enable(!m_feedSelected);
    FindField("pass/flow.perm")->unit->Enable(!m_feedSelected);
    FindField("pass/blending.perm.flow")->ctrl->Enable(m_blending);
    FindField("pass/blending.perm.flow")->unit->Enable(m_blending);
    FindField("pass/recirculation.perm.flow")->ctrl->Enable(m_permeateRecirculation);
    FindField("pass/recirculation.perm.flow")->unit->Enable(m_permeateRecirculation);
    m_throttlingCheck->SetValue(m_throttling);
    m_resultsPanel->UpdatePermeateThrottling(m_throttling);
    m_blendingCheck->SetValue(m_blending);
    m_recirculationCheck->SetValue(m_permeateRecirculation);
    // Locks blending only while recirculation is on and blending is off. If a stored design has
    // both on, the box stays usable so that blending can be switched off.
    m_blendingCheck->Enable(!(m_permeateRecirculation && !m_blending));
    // The closed circuit recirculates its concentrate: no permeate recirculation on top.
    m_recirculationCheck->Enable(false);
}

// Changes what can be operated and writes nothing to the project. It covers the five
// closed-circuit rows and the two check boxes below them.
void VOZIDesignParamsPass1::EnableClosedCircuitControls(bool enable)
{
    for (const char* key : {"pass/ccd.recovery.cc.init", "pass/ccd.recovery.cc", "pass/ccd.recovery.pf",
                            "pass/ccd.flow.increase.pf", "pass/ccd.volume.extra.piping"})
        EnableField(key, enable);
    m_integerCycles->Enable(enable);
    m_usePfbPermeate->Enable(enable);
}

// Expects the limits in the display unit, the unit of the typed number. SetValidator stores a copy
// of the validator it is given, so the limits have to be changed on the one the control returns.
// Keys without a row or without a numeric validator are ignored.
void VOZIDesignParamsPass1::SetFieldLimits(const char* key, double minimum, double maximum)
{
    if (Field* f = FindField(key))
        if (auto* v = dynamic_cast<DoubleValidator*>(f->ctrl->GetValidator())) {
            v->SetMinValue(minimum);
            v->SetMaxValue(maximum);
        }
}

// Recomputes the limits that depend on the unit system, the recovery, the permeate flow or the
// water type. It can also write to the project, since a recirculation flow above the permeate flow
// is cut back here; callers that show values therefore run it before the transfer to the window.
void VOZIDesignParamsPass1::UpdateLimits()
{
    VOZIProject& p = *m_project;
    const SettingValue temperature = RequiredModuleSetting("temp.init");
    SetFieldLimits("pass/temperature", FromIso(p, "°C", temperature.minimum), FromIso(p, "°C", temperature.maximum));
    const std::string water = p.GetText("pass/water.type", m_passIndex);
    const double permeateMinimum = RequiredModuleSetting("flow.perm.min").value;
    // The smallest feed flow is the one that still yields the smallest permeate flow. If that
    // minimum were 2 m3/h, a recovery of 80 % would give r = 0.8 and a lower limit of 2 / 0.8 =
    // 2.5 m3/h.
    const double r = p.GetDouble("pass/recovery.rate", m_passIndex) / 100.0;
    // A recovery of 0 (outside its limits) leaves the feed flow without a lower limit.
    SetFieldLimits("pass/flow.feed", r > 0.0 ? FromIso(p, "m3/h", permeateMinimum / r) : 0.0, 999999.0);
    SetFieldLimits("pass/flow.perm", FromIso(p, "m3/h", permeateMinimum), 999999.0);
    const double permeate = p.GetDouble("pass/flow.perm", m_passIndex);
    SetFieldLimits("pass/recirculation.perm.flow", 0.0, FromIso(p, "m3/h", permeate));
    // Both numbers come from the project in its own unit, so they are compared without conversion.
    // With a permeate flow of 10 and a recirculation of 12, the stored recirculation becomes 10.
    if (p.GetDouble("pass/recirculation.perm.flow", m_passIndex) > permeate)
        p.SetNumber("pass/recirculation.perm.flow", permeate, m_passIndex);
    // The highest flux depends on the water type, so this limit has to be set again after a change
    // of water type.
    SetFieldLimits("pass/flux.perm.avg", 0.0, FromIso(p, "l/m2/h", RequiredModuleSetting("flux.perm.max", "-", water).value));
}

// Keeps the recoveries of the two closed-circuit phases from exceeding the recovery of the whole
// pass. Values that break this are replaced by the module's initial values, not cut to the limit,
// and the sequence is calculated again.
void VOZIDesignParamsPass1::CheckClosedCircuitRecoveries()
{
    VOZIProject& p = *m_project;
    const double recovery = p.GetDouble("pass/recovery.rate", m_passIndex);
    // Written as a negation so that a recovery that is not a number also ends the check, just as
    // zero and negative values do.
    if (!(recovery > 0.0))
        return;
    const double cc = p.GetDouble("pass/ccd.recovery.cc.init", m_passIndex);
    const double pf = p.GetDouble("pass/ccd.recovery.pf", m_passIndex);
    // One value above the recovery resets both. With a recovery of 75, a CC recovery of 80 and a
    // PF recovery of 70, the PF value is replaced as well, so the pair comes from one set of
    // settings.
    if (cc > recovery || pf > recovery) {
        // The limit is the module's general one, whatever the water type.
        const bool high = p.LiquidDetail("liquid/tds", 0).GetDoubleValue() >
                          RequiredModuleSetting("limit.feed.tds").value;
        const double ccValue = RequiredModuleSetting(high ? "ccd.recovery.cc.init.high" : "ccd.recovery.cc.init").value;
        const double pfValue = RequiredModuleSetting(high ? "ccd.recovery.pf.init.high" : "ccd.recovery.pf.init").value;
        p.SetNumber("pass/ccd.recovery.cc.init", ccValue, m_passIndex);
        // The adjusted recovery starts equal to the initial one, so no adjustment from the earlier
        // values is left when the calculation below begins.
        p.SetNumber("pass/ccd.recovery.cc", ccValue, m_passIndex);
        p.SetNumber("pass/ccd.recovery.pf", pfValue, m_passIndex);
        try {
            // Inputs that allow no sequence are an expected case while a design is being edited,
            // and only that exception type is caught. The details written above stay in place, and
            // the range check below runs in either case.
            p.CalculateClosedCircuitParameters(m_passIndex);
        } catch (const std::invalid_argument&) {
            // No sequence with these inputs yet: the range check and the status line say so.
        }
        m_passPage->CheckDesignRanges();
    }
    // Recoveries are percentages in each unit system, so the limit goes to the validators without
    // conversion.
    const double shown = recovery;
    for (const char* key : {"pass/ccd.recovery.cc", "pass/ccd.recovery.pf"})
        if (Field* f = FindField(key))
            if (auto* v = dynamic_cast<DoubleValidator*>(f->ctrl->GetValidator()))
                v->SetMaxValue(shown);
}

// Decides from the target and the feed pH whether dosing is needed and with which chemical, then
// brings the choice, the details and the overview diagram into line. The argument is the preferred
// chemical and counts only when the pH is lowered. Reads m_targetPh, which must be current.
void VOZIDesignParamsPass1::UpdatePhAdjustment(const wxString& chemical)
{
    VOZIProject& p = *m_project;
    const double feedPh = p.LiquidDetail("liquid/ph", 0).GetDoubleValue();
    m_chemicalChoice->Clear();
    bool adjust = false;
    wxString decided = chemical;
    // Differences up to 0.001 count as no adjustment, which absorbs rounding. With a feed pH of
    // 7.5, a target of 8.0 offers NaOH alone, a target of 7.0 offers the two acids, and 7.5 leaves
    // the choice empty and disabled.
    if (std::fabs(m_targetPh - feedPh) > 0.001) {
        if (m_targetPh > feedPh) {
            decided = "NaOH";
            m_chemicalChoice->Append(decided);
        } else {
            // Sulfuric acid is kept if it was chosen before. Anything else, including an empty
            // text or NaOH from an earlier upward adjustment, becomes HCl.
            decided = chemical == "H2SO4" ? wxString("H2SO4") : wxString("HCl");
            m_chemicalChoice->Append("HCl");
            m_chemicalChoice->Append("H2SO4");
        }
        m_chemicalChoice->SetStringSelection(decided);
        m_chemical = decided;
        // Written directly because the chemical has no binding. Without an adjustment this line is
        // not reached, and the stored chemical survives for a later one.
        p.Detail("pass/chemical", m_passIndex).SetValue(decided);
        m_chemicalChoice->Enable(true);
        adjust = true;
    } else {
        m_chemicalChoice->Enable(false);
    }
    FindField("pass/dosing")->ctrl->Enable(adjust);
    p.Detail("pass/adjust.ph", m_passIndex).SetValue(adjust);
    // The overview diagram is optional, so each use of it on this page tests the pointer first.
    if (m_overviewDiagram)
        m_overviewDiagram->UpdatePhAdjust(m_passIndex, adjust, decided);
}

// The common end of an edit. Handlers write their details before this call, because the
// recalculation works on the project, and record the history step after it, so that the step
// follows the recalculation. The change event goes out once the recalculation has returned.
void VOZIDesignParamsPass1::ApplyParameterChange()
{
    m_resultsPanel->UpdateCalculateButton(true);
    m_passPage->RecalculateAfterChange();
    m_project->SetChanged(true);
    m_notification->Send(vtCHANGE_EVENT, -1, 0, wxString());
    m_project->SetStatus(2);
}

// Takes the values in two stages: the validators move the texts into the buffers, then the
// bindings move the buffers into the details, using the unit system on display. Reversing the
// stages would store the numbers of the previous edit. Callers read m_valuesChanged afterwards to
// see whether anything was taken.
void VOZIDesignParamsPass1::TransferValuesFromWindow()
{
    TransferDataFromWindow();
    bool changedTwoWay = false;
    m_valuesChanged = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(),
                                                         changedTwoWay, 1.0);
    // Nothing taken leaves the mark of an earlier edit that is not saved yet.
    if (m_valuesChanged)
        m_project->SetChanged(true);
    // The event and the status are tied to the two-way bindings, while the changed mark above
    // follows any value taken.
    if (changedTwoWay) {
        m_notification->Send(vtCHANGE_EVENT, -1, 0, wxString());
        m_project->SetStatus(2);
    }
}

void VOZIDesignParamsPass1::RecordChange(const wxString& description)
{
    m_passPage->AddHistoryStep(description);
}

void VOZIDesignParamsPass1::SendPassChanged()
{
    SendCommand(this, kPassChanged);
}

// Gives the translated history name for fields on the general Enter path. Closed-circuit fields,
// rows without a history name and unknown ids give an empty text.
wxString VOZIDesignParamsPass1::GetFieldLabel(int id) const
{
    // The fields whose Enter takes the general path; the closed-circuit fields name themselves.
    if (IsClosedCircuitField(id))
        return wxString();
    for (const auto& f : m_fields)
        if (f->id == id && f->historyName && id != wxID_ANY)
            return Tr(f->historyName);
    return wxString();
}

// True for 13351 to 13354, both ends included. The check boxes start at 13355 and fall outside, as
// do the negative ids that the toolkit hands out to controls created without one.
bool VOZIDesignParamsPass1::IsClosedCircuitField(int id)
{
    return id >= ID_CC_RECOVERY && id <= ID_EXTRA_VOLUME;
}

// The counterpart of GetFieldLabel for the closed-circuit range; other ids give an empty text.
wxString VOZIDesignParamsPass1::ClosedCircuitFieldName(int id) const
{
    for (const auto& f : m_fields)
        if (f->id == id && f->historyName && IsClosedCircuitField(id))
            return Tr(f->historyName);
    return wxString();
}

// Reloads the page after the project was changed from outside. The options come first because the
// control states use them, and the recoveries are checked before the transfer because the check
// may replace stored values that the fields are about to show.
void VOZIDesignParamsPass1::RefreshFromProject()
{
    ReadPassOptions();
    UpdateControlStates();
    // A design without pH adjustment keeps its stored target: showing the page must not switch
    // the adjustment on because that target differs from the feed's pH.
    if (m_project->GetBool("pass/adjust.ph", m_passIndex)) {
        // m_chemical was just reloaded by ReadPassOptions, so the stored acid is the one preferred
        // when the list is filled again.
        UpdatePhAdjustment(m_chemical);
    } else {
        m_chemicalChoice->Clear();
        m_chemicalChoice->Enable(false);
    }
    CheckClosedCircuitRecoveries();
    TransferDetailsToWindow();
}

// The way back from the project to the page: the bindings fill the buffers in the display unit,
// then the validators write the buffers into the controls. The limits are updated before this,
// since that step may cut the recirculation flow.
void VOZIDesignParamsPass1::TransferDetailsToWindow()
{
    VOZIProject& p = *m_project;
    m_stageCount = p.GetLong("pass/stage.count", m_passIndex);
    const wxString water = wxString::FromUTF8(p.GetText("pass/water.type", m_passIndex));
    // The comparison is case-sensitive. If the stored code is not in the list, the choice keeps
    // its present selection.
    const int row = m_waterTypeCodes.Index(water, true);
    if (row != wxNOT_FOUND)
        m_waterTypeChoice->SetSelection(row);
    UpdateLimits();
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), 1.0);
    // The chemical's validator selects it where the choice offers it.
    m_chemical = p.Detail("pass/chemical", m_passIndex).GetStringValue();
    // Must follow the transfer of the bindings, because the validators print whatever the buffers
    // hold at this moment.
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

// The limits are kept in the display unit and have to be converted again along with the labels.
// With transfer false, the numbers in the fields are not rewritten.
void VOZIDesignParamsPass1::UpdateUnits(bool transfer)
{
    for (auto& f : m_fields)
        if (f->isoUnit)
            f->unit->SetLabel(UnitLabel(*m_project, f->isoUnit));
    UpdateLimits();
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void VOZIDesignParamsPass1::Localize()
{
    // The whole pass page is frozen: the labels change width, and the array table and the
    // composition page in the same scrolled area move with them.
    wxWindow* frozen = m_passPage ? static_cast<wxWindow*>(m_passPage) : GetParent() ? GetParent() : this;
    FreezeShown freeze(frozen);
    for (auto& [window, text] : m_texts) {
        wxString label = text;
        // Splits at the first plus sign. "Dosing+ (100%):" gives the label "Dosing" and the tail "
        // (100%):"; only the label is translated. A text without a plus sign is translated whole.
        wxString tail;
        if (label.Contains("+")) {
            tail = label.AfterFirst('+');
            label = label.BeforeFirst('+');
        }
        SetLabelText(window, wxGetTranslation(label) + tail);
    }
    // The selected code is copied before the list is cleared and filled with the new translations.
    // Being a local copy, it also keeps a fallback chosen by FillWaterTypes from changing
    // m_waterType.
    wxString code = m_waterTypeChoice->GetSelection() >= 0 && !m_waterTypeCodes.empty()
                        ? m_waterTypeCodes[static_cast<size_t>(m_waterTypeChoice->GetSelection())]
                        : m_waterType;
    FillWaterTypes(code);
    Layout();
}

// --- Handlers -------------------------------------------------------------------------------------

void VOZIDesignParamsPass1::OnFieldEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnFieldEnter", [&] {
        VOZIProject& p = *m_project;
        // Takes in all the bound fields of the page, not just the one in which Enter was pressed.
        // The history entry below names the latter.
        TransferValuesFromWindow();
        if (!m_valuesChanged)
            return;
        const int id = event.GetId();
        // Feed flow, permeate flow and recovery are tied by permeate = recovery x feed, so an edit
        // of one requires another to be derived. All three are read after the transfer and include
        // the new value.
        if (id == ID_FEED_FLOW || id == ID_PERMEATE_FLOW || id == ID_RECOVERY) {
            const double feed = p.GetDouble("pass/flow.feed", m_passIndex);
            const double permeate = p.GetDouble("pass/flow.perm", m_passIndex);
            const double r = p.GetDouble("pass/recovery.rate", m_passIndex) / 100.0;
            // A typed flow is the given one; for a typed recovery, the radio buttons decide which
            // flow is held. At 75 % a feed of 100 gives a permeate flow of 75, and a permeate flow
            // of 60 gives a feed of 80. With a recovery of 0 the feed flow is left as it is, which
            // avoids the division.
            const bool feedGiven = id == ID_FEED_FLOW || (id == ID_RECOVERY && m_feedSelected);
            if (id == ID_RECOVERY)
                CheckClosedCircuitRecoveries();
            if (feedGiven)
                p.SetNumber("pass/flow.perm", r * feed, m_passIndex);
            else if (r > 0.0)
                p.SetNumber("pass/flow.feed", permeate / r, m_passIndex);
            // Needed after the derived flow is stored, since the limits of feed and recirculation
            // depend on the recovery and the permeate flow.
            UpdateLimits();
        }
        ApplyParameterChange();
        // Read again after the recalculation, so the liquid receives the feed flow as it stands
        // then and not the value from before. With fewer than two feeds it goes to liquid 1,
        // otherwise to liquid 0.
        const double flow = p.GetDouble("pass/flow.feed", m_passIndex);
        p.LiquidDetail("liquid/flow.rate", p.GetLong("arrangement/feed.count") < 2 ? 1 : 0).SetValue(flow);
        RecordChange(membrane::HistoryPassName(m_passIndex) + ": " + GetFieldLabel(id) + " " + Tr("changed"));
    });
}

void VOZIDesignParamsPass1::OnClosedCircuitFieldEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnClosedCircuitFieldEnter", [&] {
        VOZIProject& p = *m_project;
        TransferValuesFromWindow();
        if (!m_valuesChanged)
            return;
        // A newly typed initial recovery also becomes the adjusted one, so the recalculation does
        // not start from an adjustment made for the old input.
        if (event.GetId() == ID_CC_RECOVERY)
            p.SetNumber("pass/ccd.recovery.cc", p.GetDouble("pass/ccd.recovery.cc.init", m_passIndex), m_passIndex);
        m_resultsPanel->UpdateCalculateButton(true);
        ApplyParameterChange();
        SendPassChanged();
        RecordChange(membrane::HistoryPassName(m_passIndex) + ": " + ClosedCircuitFieldName(event.GetId()) +
                     " " + Tr("changed"));
    });
}

void VOZIDesignParamsPass1::OnIntegerCycles(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnIntegerCycles", [&] {
        VOZIProject& p = *m_project;
        p.Detail("pass/ccd.integer.cycles", m_passIndex).SetValue(event.IsChecked());
        // Without whole cycles there is nothing to adjust, and the adjusted recovery returns to
        // the typed one. When the box is switched on, the adjusted value is not touched here.
        if (!event.IsChecked())
            p.SetNumber("pass/ccd.recovery.cc", p.GetDouble("pass/ccd.recovery.cc.init", m_passIndex), m_passIndex);
        m_resultsPanel->UpdateCalculateButton(true);
        ApplyParameterChange();
        SendPassChanged();
        RecordChange(PassChange("Integer cycles", true));
    });
}

void VOZIDesignParamsPass1::OnUsePfbPermeate(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnUsePfbPermeate", [&] {
        // If the project has no such detail nothing is stored, but the recalculation and the
        // history step still take place.
        if (DetailData* d = m_project->GetProjectData()->FindDetail("pass/ccd.use.pfb.perm", m_passIndex, -1, -1, -1))
            d->SetValue(event.IsChecked());
        m_resultsPanel->UpdateCalculateButton(true);
        ApplyParameterChange();
        SendPassChanged();
        RecordChange(PassChange("Use PFB permeate", true));
    });
}

// Locks or unlocks the closed-circuit inputs. The state belongs to the page and is not stored in
// the project.
void VOZIDesignParamsPass1::OnEnableConfiguration(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnEnableConfiguration",
                            [&] { EnableClosedCircuitControls(event.IsChecked()); });
}

void VOZIDesignParamsPass1::OnPhEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPhEnter", [&] {
        VOZIProject& p = *m_project;
        // Has to be read before the transfer, because the pH binding can write the typed value
        // into this same detail and the old value would be gone.
        const double old = p.GetDouble("pass/ph.adjusted", m_passIndex);
        TransferValuesFromWindow();
        // Compares the pH itself and not m_valuesChanged, which would also be set by an edit in
        // another field. Differences up to 0.0001 count as unchanged.
        if (!(std::fabs(old - m_targetPh) > 0.0001))
            return;
        p.SetNumber("pass/ph.adjusted", m_targetPh, m_passIndex);
        // Passes on the chemical shown at present. An empty list gives an empty text, which leads
        // to HCl if the pH has to be lowered.
        UpdatePhAdjustment(m_chemicalChoice->GetStringSelection());
        // The dose shown belonged to the former target and is cleared before the recalculation.
        p.SetNumber("pass/dosing", 0.0, m_passIndex);
        ApplyParameterChange();
        RecordChange(PassChange("pH adjusted"));
    });
}

void VOZIDesignParamsPass1::OnPhAdjustmentCheck(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPhAdjustmentCheck", [&] {
        // Switching on opens the fields and changes nothing in the project; the adjustment takes
        // effect when OnPhEnter receives a target.
        const bool on = event.IsChecked();
        FindField("pass/ph.adjusted")->ctrl->Enable(on);
        FindField("pass/dosing")->ctrl->Enable(on);
        m_chemicalChoice->Clear();
        if (on)
            return; // the target pH is entered next
        VOZIProject& p = *m_project;
        // The feed's own pH becomes the stored target, so no difference remains to be dosed for.
        p.SetNumber("pass/ph.adjusted", p.LiquidDetail("liquid/ph", 0).GetDoubleValue(), m_passIndex);
        m_passPage->CalculatePass(true);
    });
}

void VOZIDesignParamsPass1::OnChemicalChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnChemicalChoice", [&] {
        const wxString chemical = m_chemicalChoice->GetStringSelection();
        // The member, the detail and the diagram are set together. The choice has no binding that
        // would carry the new chemical into the project.
        m_chemical = chemical;
        m_project->Detail("pass/chemical", m_passIndex).SetValue(chemical);
        if (m_overviewDiagram)
            m_overviewDiagram->UpdatePhAdjust(m_passIndex, true, chemical);
        ApplyParameterChange();
        RecordChange(PassChange("Dosing chemical for pH adjustment selected"));
    });
}

void VOZIDesignParamsPass1::OnFeedFlowRadio(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnFeedFlowRadio", [&] { SelectGivenFlow(true); });
}

void VOZIDesignParamsPass1::OnPermeateFlowRadio(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPermeateFlowRadio", [&] { SelectGivenFlow(false); });
}

// Shared by both radio buttons. It stores which flow is given and does not recalculate or add a
// history step. From then on OnFieldEnter uses the selection to decide which flow is kept when the
// recovery is edited.
void VOZIDesignParamsPass1::SelectGivenFlow(bool feed)
{
    // Only the given flow is typed; the next calculation derives the other from it.
    m_feedSelected = feed;
    FindField("pass/flow.feed")->ctrl->Enable(m_feedSelected);
    FindField("pass/flow.feed")->unit->Enable(m_feedSelected);
    FindField("pass/flow.perm")->ctrl->Enable(!m_feedSelected);
    FindField("pass/flow.perm")->unit->Enable(!m_feedSelected);
    m_project->Detail("pass/feed.selected", m_passIndex).SetValue(m_feedSelected);
    m_project->SetChanged(true);
    m_notification->Send(vtCHANGE_EVENT, -1, 0, wxString());
}

void VOZIDesignParamsPass1::OnPermeateThrottling(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPermeateThrottling", [&] {
        // The member is kept equal to the detail, because UpdateControlStates sets the check box
        // and the results panel from the member.
        m_throttling = event.IsChecked();
        m_project->Detail("pass/throttling.perm", m_passIndex).SetValue(m_throttling);
        m_resultsPanel->UpdatePermeateThrottling(m_throttling);
        ApplyParameterChange();
        RecordChange(PassChange("Permeate throttling"));
    });
}

void VOZIDesignParamsPass1::OnPermeateBlending(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPermeateBlending", [&] {
        m_blending = event.IsChecked();
        m_project->Detail("pass/blending.perm", m_passIndex).SetValue(m_blending);
        FindField("pass/blending.perm.flow")->ctrl->Enable(m_blending);
        FindField("pass/blending.perm.flow")->unit->Enable(m_blending);
        // Recirculation stays locked whatever the blending box says, as in UpdateControlStates.
        m_recirculationCheck->Enable(false);
        // The pass diagram is used without a test and must have been given to the constructor. The
        // canvas is redrawn after both diagrams have taken the new state.
        m_passDiagram->UpdatePermeateBlending(m_blending);
        if (m_overviewDiagram)
            m_overviewDiagram->UpdatePermeateBlending(m_passIndex, m_blending);
        m_resultsPanel->RedrawCanvas();
        ApplyParameterChange();
        RecordChange(PassChange("Permeate blending"));
    });
}

void VOZIDesignParamsPass1::OnPermeateRecirculation(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnPermeateRecirculation", [&] {
        m_permeateRecirculation = event.IsChecked();
        m_project->Detail("pass/recirculation.perm", m_passIndex).SetValue(m_permeateRecirculation);
        FindField("pass/recirculation.perm.flow")->ctrl->Enable(m_permeateRecirculation);
        FindField("pass/recirculation.perm.flow")->unit->Enable(m_permeateRecirculation);
        // Blending is locked while permeate is recirculated and released when recirculation is
        // switched off.
        m_blendingCheck->Enable(!m_permeateRecirculation);
        m_passDiagram->UpdatePermeateRecirculation(m_permeateRecirculation);
        if (m_overviewDiagram)
            m_overviewDiagram->UpdatePermeateRecirculation(m_passIndex, m_permeateRecirculation);
        m_resultsPanel->RedrawCanvas();
        ApplyParameterChange();
        RecordChange(PassChange("Permeate recirculation"));
    });
}

void VOZIDesignParamsPass1::OnWaterTypeChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignParamsPass1::OnWaterTypeChoice", [&] {
        VOZIProject& p = *m_project;
        const int selection = m_waterTypeChoice->GetSelection();
        // Covers both the case of no selection and an index beyond the code array, which would
        // otherwise be used to read from it.
        if (selection < 0 || static_cast<size_t>(selection) >= m_waterTypeCodes.size())
            return;
        m_waterType = m_waterTypeCodes[static_cast<size_t>(selection)];
        // Stored before the recalculation and the history step, so that code reading the water
        // type from the project finds the new one.
        p.Detail("pass/water.type", m_passIndex).SetValue(m_waterType);
        const std::string water = m_waterType.utf8_string();
        // Average flux, flux decline and salt passage depend on the water type. For each, the
        // present value and the new code go into the lookup, and the value that comes back
        // replaces the one in the project, including one typed by the user.
        p.SetNumber("pass/flux.perm.avg", ModuleSetting("flux.perm.avg", {p.GetDouble("pass/flux.perm.avg", m_passIndex)},
                                                  "-", water).value, m_passIndex);
        p.SetNumber("pass/flux.decline.ratio",
                    ModuleSetting("flux.decline.ratio", {p.GetDouble("pass/flux.decline.ratio", m_passIndex)}, "-", water)
                        .value,
                    m_passIndex);
        p.SetNumber("pass/salt.passage.increase",
                    ModuleSetting("salt.passage.inc", {p.GetDouble("pass/salt.passage.increase", m_passIndex)}, "-", water)
                        .value,
                    m_passIndex);
        m_stageCount = p.GetLong("pass/stage.count", m_passIndex);
        m_resultsPanel->ShowStageControls(m_stageCount);
        UpdateControlStates();
        ApplyParameterChange();
        RecordChange(PassChange("Water type"));
    });
}
