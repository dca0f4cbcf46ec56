/*
 * Calculates how an alkalizing agent changes the feed water, steered by a dose, a target pH or a
 * target conductivity. Numbers live in three layers: project details, double members and text
 * fields, and both the TransferDetail objects and the validators point at the same members. A
 * recalculation builds an Alkalizer input from the members, writes the output back over them and
 * then resets the field limits. Apply carries the values on into the project details.
 * SaveAlkalization copies from those details into the feed water, so it has to run after that
 * transfer.
 */
#include <vngui/feed/AlkalizationDialog.h>
#include <vngui/app/ShownUnitSystem.h>

#include <vnproject/Alkalizer.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/DetailUtility.h>

#include <vncore/IonTable.h>

#include <vndb/MasterDatabase.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>
#include <stdexcept>

namespace {
// The UTF-8 degree sign, split from the C on purpose. A hex escape takes every hex digit that
// follows, and C is one, so in a single literal the last escape would read as B0C.
const std::string kDegC = "\xC2\xB0"
                          "C";
// The pale yellow marks the fields that take typing; the read-only ones keep their default colour.
const wxColour kInputColour(255, 248, 208);

wxString Tr(const wxString& text)
{
    return gui_utils::Translate(text);
}

struct Range {
    double min = 0.0;
    double max = 0.0;
};

// A setting that is not Ok gives the range 0 to 0 and no error, so callers cannot tell it from a
// real range of zero width.
Range SettingRange(const Project* project, const char* name)
{
    const DetailData setting = Settings::GetSetting(project->GetModuleType(), name, "-", "-", "-");
    Range r;
    if (setting.IsOk()) {
        r.min = setting.GetMinValue();
        r.max = setting.GetMaxValue();
    }
    return r;
}
} // namespace

// The base class is default constructed here and the window is made only by Create at the end.
// Both checks can therefore throw before any window exists. The help provider is kept as an
// address and must outlive the dialog.
AlkalizationDialog::AlkalizationDialog(Project* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_ions(std::make_unique<Ions>()), m_project(project), m_helpProvider(&help)
{
    if (!m_project)
        throw std::invalid_argument("The alkalization dialog needs a project.");
    // Has to come before Create, because the choice list and the cation name field are filled from
    // these lists, and an empty list could not be indexed by m_agentIndex.
    LoadAlkalizingAgents();
    // Both refusals reach the user in the page's error box: plain sentences, no code names.
    if (m_agentCount == 0)
        throw std::runtime_error(Tr(wxTRANSLATE("The catalogue lists no alkalizing agent.")).utf8_string());
    Create(parent, id, title, pos, size, style);
}

AlkalizationDialog::~AlkalizationDialog() = default;

// Throws for an unknown key and never returns null, which is why callers use the result without a
// check. The alkalization keys are looked up here at project level, with -1 for all four indices.
DetailData* AlkalizationDialog::ProjectDetail(const wxString& key) const
{
    DetailData* d = m_project->FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error("Detail not found: " + key.utf8_string());
    return d;
}

// Counterpart of ProjectDetail for values that belong to the one feed water at m_liquidIndex.
// SaveAlkalization reads mostly through the former and writes the water through this one.
DetailData* AlkalizationDialog::LiquidDetail(const wxString& key) const
{
    DetailData* d = m_project->FindLiquidDetail(key, m_liquidIndex);
    if (!d)
        throw std::runtime_error("Detail not found: " + key.utf8_string());
    return d;
}

// Unit labels and temperature limits are fixed with this value while the dialog is built, but
// conversions ask for it again each time. The shown system must therefore stay the same as long as
// the dialog is open.
std::string AlkalizationDialog::UnitSystem() const
{
    return gui_utils::ShownUnitSystem(m_project->GetUnitSystemDisplay());
}

bool AlkalizationDialog::Create(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Keeps command events of the controls from travelling on to the parent window. The handlers
    // here are bound on the dialog itself, so they still get them.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// The order matters. Fields must exist before SetValidators, validators before the status bar is
// connected to them, and every control before LoadAlkalization, which switches radio buttons and
// fields. Details are transferred before the first calculation because that works on the members,
// not on the details.
void AlkalizationDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALL, 3);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxALL, 3);
    CreateAlkModeSelection(left);
    left->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 3);
    CreateInputArea(left);
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxALL, 3);
    CreateOutputArea(row);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 3);
    CreateButtonRow(top);
    SetValidators();
    CreateStatusbar(top);
    SetupTransfer();
    ConnectEvents();
    LoadAlkalization();
    TransferDetailsToWindow();
    CalculateAlkalization();
    TransferDetailsToWindow();
    InitOnFirstCalculation();
}

void AlkalizationDialog::CreateAlkModeSelection(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, Tr("Calculation based on")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // wxRB_GROUP opens the group and the next two buttons join it, so selecting one clears the
    // others. The ids 12001 to 12003 must stay consecutive, since ConnectEvents binds them as a
    // range.
    m_agentRadio = new wxRadioButton(this, 12001, Tr("Alkalizing agent"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    m_phRadio = new wxRadioButton(this, 12002, "pH");
    m_conductivityRadio = new wxRadioButton(this, 12003, Tr("Conductivity"));
    for (wxRadioButton* r : {m_agentRadio, m_phRadio, m_conductivityRadio}) {
        r->SetValue(false);
        row->Add(r, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    sizer->Add(row, 0, wxALL, 3);
}

// Measures with a throwaway text control, so the widths follow the font that such controls really
// use. If the sample text is 74 pixels wide and a zero 7, w1 is 74 - 7 = 67, w2 is 35 / 3 + 74 =
// 85 with the division cut to 11, and w3 is 56.
void AlkalizationDialog::GetNumFieldWidths(int& w1, int& w2, int& w3)
{
    auto* probe = new wxTextCtrl(this, wxID_ANY);
    int w11 = 0, one = 0, h = 0;
    probe->GetTextExtent("0.123456789", &w11, &h);
    probe->GetTextExtent("0", &one, &h);
    probe->Destroy();
    w1 = w11 - one;
    w2 = one * 5 / 3 + w11;
    w3 = 8 * one;
}

// The grid has four columns and fills them in the order of the Add calls, so leaving out or adding
// one cell shifts everything behind it. Only the last row may stop early, as the temperature row
// does after three cells. The variable c4 is reused for the small sizer in the fourth column of
// each row.
void AlkalizationDialog::CreateInputArea(wxSizer* sizer)
{
    int w1 = 0, w2 = 0, w3 = 0;
    GetNumFieldWidths(w1, w2, w3);
    const std::string system = UnitSystem();
    auto unit = [&](const std::string& q) {
        return new wxStaticText(this, wxID_STATIC, wxString::FromUTF8(UnitSystemManager::GetUnit(q, system, true)));
    };
    // wxTE_PROCESS_ENTER is needed for the field to send wxEVT_TEXT_ENTER, the event that starts a
    // recalculation. The read-only fields do without it.
    auto input = [&](int w) {
        auto* c = new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(w, -1),
                                 wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_RIGHT);
        c->SetBackgroundColour(kInputColour);
        return c;
    };
    auto output = [&](int w) {
        return new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(w, -1),
                              wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT);
    };
    auto label = [&](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text); };
    const int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* grid = new wxFlexGridSizer(4, 0, 0);

    wxArrayString names;
    for (const wxString& n : m_agentNames)
        names.Add(n);
    m_agentChoice = new wxChoice(this, 12005, wxDefaultPosition, wxDefaultSize, names);
    // The entries were added in the order of m_agentNames, so a position in the list is also the
    // index into all the agent lists.
    m_agentChoice->SetSelection(m_agentIndex);
    grid->Add(m_agentChoice, 0, wxALIGN_RIGHT | labelFlags, 3);
    m_doseCtrl = input(w1);
    grid->Add(m_doseCtrl, 0, wxALL, 3);
    grid->Add(unit("mg/l"), 0, labelFlags, 3);
    auto* c4 = new wxBoxSizer(wxHORIZONTAL);
    m_doseMeqlCtrl = output(w2);
    c4->Add(m_doseMeqlCtrl, 0, wxALL, 3);
    c4->Add(unit("meq/l"), 0, labelFlags, 3);
    grid->Add(c4, 0, wxALL, 3);

    grid->Add(label("pH"), 0, wxALIGN_RIGHT | labelFlags, 3);
    m_targetPhCtrl = input(w1);
    grid->Add(m_targetPhCtrl, 0, wxALL, 3);
    grid->Add(label("[-]"), 0, labelFlags, 3);
    c4 = new wxBoxSizer(wxHORIZONTAL);
    c4->Add(label("pH"), 0, labelFlags, 3);
    m_plantPhCtrl = output(w3);
    c4->Add(m_plantPhCtrl, 0, wxALL, 3);
    c4->Add(label("@"), 0, labelFlags, 3);
    m_plantTemperatureCtrl = output(w3);
    c4->Add(m_plantTemperatureCtrl, 0, wxALL, 3);
    c4->Add(unit(kDegC), 0, labelFlags, 3);
    grid->Add(c4, 0, wxALL, 3);

    grid->Add(label(Tr("Conductivity")), 0, wxALIGN_RIGHT | labelFlags, 3);
    m_conductivityCtrl = input(w1);
    grid->Add(m_conductivityCtrl, 0, wxALL, 3);
    grid->Add(unit("uS/cm"), 0, labelFlags, 3);
    c4 = new wxBoxSizer(wxHORIZONTAL);
    c4->Add(label("pH"), 0, labelFlags, 3);
    m_referencePhCtrl = output(w3);
    c4->Add(m_referencePhCtrl, 0, wxALL, 3);
    c4->Add(label("@"), 0, labelFlags, 3);
    m_referenceTemperatureCtrl = output(w3);
    c4->Add(m_referenceTemperatureCtrl, 0, wxALL, 3);
    c4->Add(unit(kDegC), 0, labelFlags, 3);
    grid->Add(c4, 0, wxALL, 3);

    grid->Add(label(Tr("Temperature")), 0, wxALIGN_RIGHT | labelFlags, 3);
    m_temperatureCtrl = input(w1);
    grid->Add(m_temperatureCtrl, 0, wxALL, 3);
    grid->Add(unit(kDegC), 0, labelFlags, 3);
    sizer->Add(grid, 0, wxALL, 3);
}

void AlkalizationDialog::CreateOutputArea(wxSizer* sizer)
{
    int w1 = 0, w2 = 0, w3 = 0;
    GetNumFieldWidths(w1, w2, w3);
    const std::string system = UnitSystem();
    auto unit = [&](const std::string& q) {
        return new wxStaticText(this, wxID_STATIC, wxString::FromUTF8(UnitSystemManager::GetUnit(q, system, true)));
    };
    auto output = [&]() {
        return new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(w2, -1),
                              wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT);
    };
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // An empty cell in the corner, which puts the two unit headings above the value columns
    // instead of above the row names.
    grid->Add(5, 5, 0, wxALL, 3);
    grid->Add(unit("mg/l"), 0, wxALL | wxALIGN_CENTER, 3);
    grid->Add(unit("meq/l"), 0, wxALL | wxALIGN_CENTER, 3);
    // A text field and not a label, because OnAlkAgentSelected replaces the name when another
    // agent is chosen.
    m_cationNameCtrl = new wxTextCtrl(this, wxID_ANY, m_cationNames[static_cast<size_t>(m_agentIndex)],
                                      wxDefaultPosition, wxDefaultSize, wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT);
    grid->Add(m_cationNameCtrl, 0, wxALL, 3);
    m_cationMglCtrl = output();
    grid->Add(m_cationMglCtrl, 0, wxALL, 3);
    m_cationMeqlCtrl = output();
    grid->Add(m_cationMeqlCtrl, 0, wxALL, 3);
    grid->Add(new wxStaticText(this, wxID_STATIC, "OH-"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    m_hydroxideMglCtrl = output();
    grid->Add(m_hydroxideMglCtrl, 0, wxALL, 3);
    m_hydroxideMeqlCtrl = output();
    grid->Add(m_hydroxideMeqlCtrl, 0, wxALL, 3);
    grid->Add(new wxStaticText(this, wxID_STATIC, Tr("Removed by SAC")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    m_removedMglCtrl = output();
    grid->Add(m_removedMglCtrl, 0, wxALL, 3);
    m_removedMeqlCtrl = output();
    grid->Add(m_removedMeqlCtrl, 0, wxALL, 3);
    sizer->Add(grid, 0, wxALL, 3);
}

void AlkalizationDialog::CreateButtonRow(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap help = ImageLoader::LoadBitmapResource("/icons/i16/help.xpm");
    // A missing icon must not stop the dialog, so a plain bitmap of the same 16 by 16 size takes
    // its place.
    if (!help.IsOk())
        help = wxBitmap(16, 16);
    m_helpButton = new VtBitmapButton(this, 12006, help, nullptr, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_helpButton->SetToolTip(Tr("Display help"));
    row->Add(m_helpButton, 0, wxALL, 3);
    row->Add(new wxButton(this, wxID_APPLY, Tr("Apply")), 0, wxALL, 3);
    row->Add(5, 5, 0, wxALL, 3);
    row->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")), 0, wxALL, 3);
    sizer->Add(row, 0, wxALIGN_RIGHT | wxALL, 3);
}

void AlkalizationDialog::CreateStatusbar(wxSizer* sizer)
{
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxBORDER_NONE);
    // Two fields of 110 pixels; the negative width lets the third take whatever is left.
    const int widths[] = {110, 110, -1};
    m_statusBar->SetFieldsCount(3, widths);
    sizer->Add(m_statusBar, 0, wxEXPAND | wxALL, 3);
    ConnectStatusbar();
}

// SetValidator stores a clone, so the status bar has to be given to the validator fetched back
// from the control. Only the four fields open for typing are connected.
void AlkalizationDialog::ConnectStatusbar()
{
    for (VtTextCtrl* c : {m_doseCtrl, m_targetPhCtrl, m_conductivityCtrl, m_temperatureCtrl})
        if (auto* v = dynamic_cast<Validator*>(c->GetValidator()))
            v->SetStatusBar(m_statusBar);
}

// Each validator ties a field to the address of a member, and TransferDataToWindow and
// TransferDataFromWindow move the values along these ties. The limits given here for dose, pH and
// conductivity are only starting values, replaced by UpdateValidators after each calculation. The
// temperature limits stay.
void AlkalizationDialog::SetValidators()
{
    const Range ph = SettingRange(m_project, "ph.range");
    const Range temp = SettingRange(m_project, "temp.init");
    const std::string system = UnitSystem();
    const int clamp = 0x95;
    m_doseCtrl->SetValidator(DoubleValidator(&m_dose, Significant, 6, clamp, 0.0, 10.0, 0.0));
    m_doseMeqlCtrl->SetValidator(DoubleValidator(&m_doseMeql, Fixed, 5, 1, 0.0, 999999.0, 0.0));
    m_targetPhCtrl->SetValidator(DoubleValidator(&m_targetPh, Significant, 4, clamp, ph.min, ph.max, 0.0));
    m_plantPhCtrl->SetValidator(DoubleValidator(&m_plantPh, Fixed, 2, 0, 0.0, 999999.0, 0.0));
    m_referencePhCtrl->SetValidator(DoubleValidator(&m_referencePh, Fixed, 2, 0, 0.0, 999999.0, 0.0));
    m_plantTemperatureCtrl->SetValidator(DoubleValidator(&m_plantTemperature, Fixed, 2, 0, 0.0, 999999.0, 0.0));
    m_referenceTemperatureCtrl->SetValidator(
        DoubleValidator(&m_referenceTemperature, Fixed, 2, 0, 0.0, 999999.0, 0.0));
    m_conductivityCtrl->SetValidator(DoubleValidator(&m_conductivity, Significant, 6, clamp, 0.0, 999999.0, 0.0));
    const std::pair<VtTextCtrl*, double*> outputs[] = {
        {m_cationMglCtrl, &m_cationMgl},       {m_cationMeqlCtrl, &m_cationMeql},
        {m_hydroxideMglCtrl, &m_hydroxideMgl}, {m_hydroxideMeqlCtrl, &m_hydroxideMeql},
        {m_removedMglCtrl, &m_removedMgl},     {m_removedMeqlCtrl, &m_removedMeql}};
    for (const auto& [ctrl, value] : outputs)
        ctrl->SetValidator(DoubleValidator(value, Fixed, 5, 1, 0.0, 999999.0, 0.0));
    // The setting holds the limits in ISO units, while the field holds the shown unit. Where
    // Fahrenheit is shown, a limit of 25 degrees Celsius has to become 77.
    m_temperatureCtrl->SetValidator(DoubleValidator(&m_temperature, Significant, 6, clamp,
                                                    UnitSystemManager::FromISO(kDegC, system, temp.min),
                                                    UnitSystemManager::FromISO(kDegC, system, temp.max), 0.0));
}

// Pairs each project detail with the same member and control that SetValidators joined, so a new
// field needs an entry in both. The four fields for typing get flag value 3, the read-only ones 1.
// ProjectDetail throws if a key is missing, which ends the construction of the dialog.
void AlkalizationDialog::SetupTransfer()
{
    m_transfers.clear();
    auto bind = [this](const char* key, double* variable, wxWindow* control, int flags) {
        m_transfers.push_back(std::make_unique<TransferDetail>(flags, variable, control, ProjectDetail(key)));
    };
    bind("liquid/alk.1.add.mgl", &m_dose, m_doseCtrl, 3);
    bind("liquid/alk.1.add.meql", &m_doseMeql, m_doseMeqlCtrl, 1);
    bind("liquid/alk.ph", &m_targetPh, m_targetPhCtrl, 3);
    bind("liquid/alk.ph.plant", &m_plantPh, m_plantPhCtrl, 1);
    bind("liquid/alk.ph.ref", &m_referencePh, m_referencePhCtrl, 1);
    bind("liquid/alk.temp.plant", &m_plantTemperature, m_plantTemperatureCtrl, 1);
    bind("liquid/alk.temp.ref", &m_referenceTemperature, m_referenceTemperatureCtrl, 1);
    bind("liquid/alk.cond", &m_conductivity, m_conductivityCtrl, 3);
    bind("liquid/alk.temp", &m_temperature, m_temperatureCtrl, 3);
    bind("liquid/alk.1.mgl", &m_cationMgl, m_cationMglCtrl, 1);
    bind("liquid/alk.1.meql", &m_cationMeql, m_cationMeqlCtrl, 1);
    bind("liquid/alk.oh.mgl", &m_hydroxideMgl, m_hydroxideMglCtrl, 1);
    bind("liquid/alk.oh.meql", &m_hydroxideMeql, m_hydroxideMeqlCtrl, 1);
    bind("liquid/alk.sac.mgl", &m_removedMgl, m_removedMglCtrl, 1);
    bind("liquid/alk.sac.meql", &m_removedMeql, m_removedMeqlCtrl, 1);
}

void AlkalizationDialog::ConnectEvents()
{
    // Bound on the dialog by control id. This works because command events travel up from the
    // field to its parent.
    for (VtTextCtrl* c : {m_doseCtrl, m_targetPhCtrl, m_conductivityCtrl, m_temperatureCtrl})
        Bind(wxEVT_TEXT_ENTER, &AlkalizationDialog::OnFieldUpdate, this, c->GetId());
    Bind(wxEVT_RADIOBUTTON, &AlkalizationDialog::OnCalcTypeSelected, this, 12001, 12003);
    Bind(wxEVT_CHOICE, &AlkalizationDialog::OnAlkAgentSelected, this, 12005);
    Bind(wxEVT_BUTTON, &AlkalizationDialog::OnApplyClick, this, wxID_APPLY);
    Bind(wxEVT_BUTTON, &AlkalizationDialog::OnCancelClick, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &AlkalizationDialog::OnOpenHelpClick, this, 12006);
}

// Fills parallel lists in which one index stands for the same agent: its key, its name, its
// cation's key and name, and its kb value. Each pass must append to all of them. If the stored
// name is the third key, m_agentIndex becomes 2; if it matches none, the first agent stays
// selected.
void AlkalizationDialog::LoadAlkalizingAgents()
{
    const wxString stored = ProjectDetail("liquid/alk.1.add.name")->GetStringValue();
    m_agentIndex = 0;
    m_agentCount = 0;
    for (const DBObjects::Medium& m : MasterDatabase::GetMediums("CP")) {
        const wxString key = wxString::FromUTF8(m.ionid1);
        if (key == stored)
            m_agentIndex = m_agentCount;
        m_agentKeys.push_back(key);
        m_agentNames.push_back(Tr(wxString::FromUTF8(m.medium1)));
        m_cationKeys.push_back(wxString::FromUTF8(m.ionid2));
        m_cationNames.push_back(Tr(wxString::FromUTF8(m.medium2)));
        m_dissociationConstants.push_back(m.kbvalue);
        ++m_agentCount;
    }
}

// Prepares the water for the calculation and writes the starting values into the project details,
// from where TransferDetailsToWindow can pick them up. A missing liquid or detail throws, and that
// happens inside the constructor.
void AlkalizationDialog::LoadAlkalization()
{
    LiquidData* liquid = m_project->GetProjectData()->GetLiquid(m_liquidIndex);
    if (!liquid)
        throw std::runtime_error(Tr(wxTRANSLATE("The project has no feed water to alkalize.")).utf8_string());
    DetailList& details = liquid->GetDetails();
    auto get = [&](const char* key) -> DetailData& {
        DetailData* d = details.GetDetail(key);
        if (!d)
            throw std::runtime_error(std::string("Detail not found: ") + key);
        return *d;
    };
    m_ions = std::make_unique<Ions>(DetailUtility::LoadMeqlIonsFromDetailList(details));
    // Ammonium may be entered under one of the free ions x1 and x2, in any letter case. It is
    // moved to nh4 and the free ion set to zero, or the sums below would count it twice. With 0.4
    // in x1 and 0.1 in x2, nh4 becomes 0.5. The water's own nh4 detail is not part of this, as it
    // becomes the dose further down.
    IonValue ammonium(0.0, m_ions->nh4.unit);
    if (get("liquid/x1.name").GetStringValue().IsSameAs("nh4", false)) {
        ammonium = m_ions->x1;
        m_ions->x1.value = 0.0;
    }
    if (get("liquid/x2.name").GetStringValue().IsSameAs("nh4", false)) {
        ammonium += m_ions->x2;
        m_ions->x2.value = 0.0;
    }
    m_ions->nh4 = ammonium;
    m_otherAmmonium = ammonium.value;

    const double ph = get("liquid/ph").GetDoubleValue();
    ProjectDetail("liquid/alk.ph.plant")->SetValue(ph);
    DetailData* target = ProjectDetail("liquid/alk.ph");
    // A target of zero or less counts as not yet set and starts from the pH of the water.
    if (target->GetDoubleValue() <= 0.0)
        target->SetValue(ph);
    else
        target->SetValue(target->GetDoubleValue());
    ProjectDetail("liquid/alk.temp.plant")->SetValue(get("liquid/temp").GetDoubleValue());
    // The ammonium stored with the water is taken as the dose already added. SaveAlkalization
    // writes the same detail, so reopening the dialog continues from the last saved result.
    const double nh4 = get("liquid/nh4.meql").GetDoubleValue();
    ProjectDetail("liquid/alk.1.add.meql")->SetValue(nh4);
    ProjectDetail("liquid/alk.1.add.mgl")
        ->SetValue(IonTable::Instance().MeqlToMgl(nh4, m_agentKeys[static_cast<size_t>(m_agentIndex)].utf8_string()));
    EnableAlkModeCtrls();
    m_balanceAuto = get("liquid/balance.auto").GetBoolValue();
    m_balancePh = get("liquid/balance.ph").GetBoolValue();

    const Ions& i = *m_ions;
    const IonValue cations = i.na + i.ca + i.mg + i.k + i.sr + i.ba + i.fe2 + i.mn + i.al + i.x1 + i.x2 + i.nh4;
    const IonValue anions =
        i.cl + i.so4 + i.co3 + i.hco3 + i.no3 + i.f + i.po4 + i.br + i.as3 + i.as5 + i.y1 + i.y2;
    // With cations of 5.0 and anions of 4.6 the excess is 0.4 and the sum 9.6. Without automatic
    // balance the excess is passed on as 0, whatever the ions add up to.
    m_ionExcess = m_balanceAuto ? (cations - anions).value : 0.0;
    m_ionSum = (cations + anions).value;
}

// Any stored type other than "ph" or "cond", an empty one included, means calculation by dose.
// Just one of the three input fields is enabled, since the other two show results.
void AlkalizationDialog::EnableAlkModeCtrls()
{
    m_calculationType = ProjectDetail("liquid/alk.type")->GetStringValue();
    const bool ph = m_calculationType == "ph";
    const bool cond = m_calculationType == "cond";
    m_phRadio->SetValue(ph);
    m_conductivityRadio->SetValue(cond);
    m_agentRadio->SetValue(!ph && !cond);
    m_doseCtrl->Enable(!ph && !cond);
    m_targetPhCtrl->Enable(ph);
    m_conductivityCtrl->Enable(cond);
}

// Takes everything from the members, so values typed into the fields count only after
// TransferDataFromWindow. The call changes nothing, which lets CalculateAlkalization build the
// same input twice.
Alkalizer::Input AlkalizationDialog::CreateAlkalizerInput() const
{
    const std::string system = UnitSystem();
    const Range alk = SettingRange(m_project, "ph.range.alk");
    const size_t agent = static_cast<size_t>(m_agentIndex);
    Alkalizer::Input in;
    // 1 stands for a given pH, 2 for a given conductivity and 3 for a given dose, the fallback
    // that EnableAlkModeCtrls uses as well.
    in.calculationType = m_calculationType == "ph" ? 1 : (m_calculationType == "cond" ? 2 : 3);
    in.doseIonId = m_agentKeys[agent].utf8_string();
    in.agentIonId = m_cationKeys[agent].utf8_string();
    in.dose = m_dose;
    in.targetPh = m_targetPh;
    in.targetConductivity = m_conductivity;
    // The calculation wants kelvin, so the shown value is first brought to Celsius: 77 degrees
    // Fahrenheit become 25, then 298.15.
    in.phTemperature = UnitSystemManager::ToISO(kDegC, system, m_temperature) + 273.15;
    in.referenceTemperature = UnitSystemManager::ToISO(kDegC, system, m_referenceTemperature) + 273.15;
    in.plantTemperature = UnitSystemManager::ToISO(kDegC, system, m_plantTemperature) + 273.15;
    in.kb = m_dissociationConstants[agent];
    in.ions = *m_ions;
    in.balanceIons = m_balanceAuto;
    in.balanceIncludesWaterIons = m_balancePh;
    // Despite the field's name this is the total of cations and anions, as summed in
    // LoadAlkalization.
    in.cationSum = m_ionSum;
    in.ionBalance = m_ionExcess;
    in.ammonium = m_otherAmmonium;
    in.phMax = alk.max;
    in.phMin = alk.min;
    return in;
}

// Overwrites the inputs too, so the next calculation starts from these results. The ionized values
// go to the cation row and the agent values to the row "Removed by SAC". The temperatures are not
// part of the output and keep their values.
void AlkalizationDialog::SaveAlkalizerOutput(const Alkalizer::Output& out)
{
    const std::string system = UnitSystem();
    auto meql = [&](double v) { return UnitSystemManager::FromISO("meq/l", system, v); };
    m_dose = out.dose;
    m_doseMeql = meql(out.doseMeql);
    m_cationMgl = out.ionizedMgl;
    m_cationMeql = meql(out.ionizedMeql);
    m_removedMgl = out.agentMgl;
    m_removedMeql = meql(out.agentMeql);
    m_hydroxideMgl = out.hydroxideMgl;
    m_hydroxideMeql = meql(out.hydroxideMeql);
    m_targetPh = out.ph;
    m_referencePh = out.phReference;
    m_plantPh = out.phPlant;
    m_conductivity = out.conductivity;
}

void AlkalizationDialog::CalculateAlkalization()
{
    // Two runs on the same object, each from an input built afresh out of the members (so both
    // start from the same values); the second output is the one kept, and the object as the
    // second run leaves it is the one the limits are evaluated with.
    Alkalizer alkalizer;
    alkalizer.Calculate(CreateAlkalizerInput());
    const Alkalizer::Output out = alkalizer.Calculate(CreateAlkalizerInput());
    SaveAlkalizerOutput(out);
    UpdateLimits(alkalizer);
}

// Finds the values that belong to the lowest and highest permitted pH and keeps the user's input
// between them. The alkalizer comes by value, so these extra evaluations work on a copy. It runs
// after SaveAlkalizerOutput, otherwise the output would overwrite the corrected member.
void AlkalizationDialog::UpdateLimits(Alkalizer alkalizer)
{
    const Range alk = SettingRange(m_project, "ph.range.alk");
    double doseLo = 0.0, condLo = 0.0, phLo = 0.0, doseHi = 0.0, condHi = 0.0, phHi = 0.0;
    alkalizer.EvaluateAtPh(alk.min, doseLo, condLo, phLo);
    alkalizer.EvaluateAtPh(alk.max, doseHi, condHi, phHi);
    // Conductivity need not rise with pH. If the lower pH gives 12 and the upper one 5, the swap
    // makes the range 5 to 12, and a target of 3 is then raised to 5.
    if (condLo > condHi)
        std::swap(condLo, condHi);
    if (m_calculationType == "ph") {
        // The target pH is the input; nothing is moved.
    } else if (m_calculationType == "cond") {
        if (m_conductivity < condLo)
            m_conductivity = condLo;
        else if (m_conductivity > condHi)
            m_conductivity = condHi;
    } else {
        // Only the input of the current mode is corrected. With limits of 0.2 and 5, a dose of 8
        // becomes 5. The results shown beside it were calculated before this correction.
        if (m_dose < doseLo)
            m_dose = doseLo;
        else if (m_dose > doseHi)
            m_dose = doseHi;
    }
    UpdateValidators(doseLo, doseHi, condLo, condHi, phLo, phHi);
}

void AlkalizationDialog::UpdateValidators(double doseMin, double doseMax, double conductivityMin,
                                          double conductivityMax, double phMin, double phMax)
{
    // Changes the validator owned by the control, not a new one, so its tie to the member and to
    // the status bar stays. A field without a DoubleValidator is skipped.
    auto set = [](VtTextCtrl* c, double min, double max) {
        if (auto* v = dynamic_cast<DoubleValidator*>(c->GetValidator())) {
            v->SetMinValue(min);
            v->SetMaxValue(max);
        }
    };
    set(m_doseCtrl, doseMin, doseMax);
    set(m_conductivityCtrl, conductivityMin, conductivityMax);
    set(m_targetPhCtrl, phMin, phMax);
}

// The details are handled first, then the validators bring the members into the fields. The range
// flags come last, once the fields have their values.
void AlkalizationDialog::TransferDetailsToWindow()
{
    TransferDetail::TransferToWindow(m_transfers, wxString::FromUTF8(UnitSystem()), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

// The fields have to reach the members before TransferFromWindow compares and stores them in the
// details.
void AlkalizationDialog::TransferDetailsFromWindow()
{
    TransferDataFromWindow();
    bool keyChanged = false;
    // Only a change marks the project: an Apply that changed nothing leaves an earlier unsaved
    // change marked, so that closing still asks to save it.
    if (TransferDetail::TransferFromWindow(m_transfers, wxString::FromUTF8(UnitSystem()), keyChanged, 1.0))
        m_project->SetChanged(true);
}

// Results so far exist only in members, so this detail still tells what the project had stored. A
// reference pH of zero or less means that nothing was calculated before, and then one more full
// round fills the fields.
void AlkalizationDialog::InitOnFirstCalculation()
{
    m_referencePh = ProjectDetail("liquid/alk.ph.ref")->GetDoubleValue();
    if (m_referencePh <= 0.0) {
        TransferDataFromWindow();
        CalculateAlkalization();
        TransferDataToWindow();
    }
}

// Reads its numbers from the project details and not from the members, so
// TransferDetailsFromWindow must have run. Only the calculation type and the agent come from
// members. For each ion the four details orig, unit, meql and mgl have to agree, with orig given
// in the unit named beside it.
void AlkalizationDialog::SaveAlkalization()
{
    const size_t agent = static_cast<size_t>(m_agentIndex);
    ProjectDetail("liquid/alk.type")->SetValue(m_calculationType);
    ProjectDetail("liquid/alk.1.add.name")->SetValue(m_agentKeys[agent]);
    ProjectDetail("liquid/alk.1.name")->SetValue(m_cationKeys[agent]);
    const double ph = ProjectDetail("liquid/alk.ph.plant")->GetDoubleValue();
    LiquidDetail("liquid/ph")->SetValue(ph);
    // From pH to mol/l, then to meq/l, which for a single charge is a factor of 1000. A pH of 8
    // gives 0.00000001 mol/l and so 0.00001 meq/l.
    const double h = std::pow(10.0, -ph) * 1000.0;
    LiquidDetail("liquid/h.plus.orig")->SetValue(h);
    LiquidDetail("liquid/h.plus.unit")->SetValue(wxString("meq/l"));
    LiquidDetail("liquid/h.plus.meql")->SetValue(h);
    LiquidDetail("liquid/h.plus.mgl")->SetValue(IonTable::Instance().MeqlToMgl(h, "h.plus"));
    // The value behind "Removed by SAC" becomes the ammonium of the water. Its orig value is in
    // mg/l, unlike those of the H+ and OH- ions, which are in meq/l.
    const double sacMgl = ProjectDetail("liquid/alk.sac.mgl")->GetDoubleValue();
    LiquidDetail("liquid/nh4.orig")->SetValue(sacMgl);
    LiquidDetail("liquid/nh4.unit")->SetValue(wxString("mg/l"));
    LiquidDetail("liquid/nh4.meql")->SetValue(ProjectDetail("liquid/alk.sac.meql")->GetDoubleValue());
    LiquidDetail("liquid/nh4.mgl")->SetValue(sacMgl);
    const double ohMeql = ProjectDetail("liquid/alk.oh.meql")->GetDoubleValue();
    LiquidDetail("liquid/oh.minus.orig")->SetValue(ohMeql);
    LiquidDetail("liquid/oh.minus.unit")->SetValue(wxString("meq/l"));
    LiquidDetail("liquid/oh.minus.meql")->SetValue(ohMeql);
    LiquidDetail("liquid/oh.minus.mgl")->SetValue(ProjectDetail("liquid/alk.oh.mgl")->GetDoubleValue());
    // The next LoadAlkalization reads this flag and then passes an ion excess of 0, so the saved
    // water is not balanced a second time.
    LiquidDetail("liquid/balance.auto")->SetValue(false);
}

// Runs when Enter is pressed in one of the four input fields, not while typing. The calculation
// knows only the members, so the fields are read before it and written after it.
void AlkalizationDialog::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("AlkalizationDialog::OnFieldUpdate", [&] {
        TransferDataFromWindow();
        CalculateAlkalization();
        TransferDataToWindow();
    });
}

void AlkalizationDialog::OnAlkAgentSelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("AlkalizationDialog::OnAlkAgentSelected", [&] {
        const int selection = m_agentChoice->GetSelection();
        // GetSelection gives -1 when nothing is selected. The old index is kept then, since it is
        // used at once to index the agent lists.
        if (selection >= 0 && selection < m_agentCount)
            m_agentIndex = selection;
        m_cationNameCtrl->ChangeValue(m_cationNames[static_cast<size_t>(m_agentIndex)]);
        TransferDataFromWindow();
        CalculateAlkalization();
        TransferDataToWindow();
    });
    event.Skip();
}

void AlkalizationDialog::OnCalcTypeSelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("AlkalizationDialog::OnCalcTypeSelected", [&] {
        const int id = event.GetId();
        // Must yield the same texts that EnableAlkModeCtrls and CreateAlkalizerInput compare with.
        // Id 12001 falls through to "alk".
        m_calculationType = id == 12002 ? "ph" : (id == 12003 ? "cond" : "alk");
        m_doseCtrl->Enable(id != 12002 && id != 12003);
        m_targetPhCtrl->Enable(id == 12002);
        m_conductivityCtrl->Enable(id == 12003);
        CalculateAlkalization();
    });
    event.Skip();
}

// The details are stored before EndModal, so the caller finds them up to date once it sees
// wxID_OK.
void AlkalizationDialog::OnApplyClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("AlkalizationDialog::OnApplyClick", [&] {
        TransferDetailsFromWindow();
        TransferDataToWindow();
        EndModal(wxID_OK);
    });
}

// Leaves out TransferDetailsFromWindow, so typed and calculated values stay in the dialog's
// members and are dropped with it.
void AlkalizationDialog::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void AlkalizationDialog::OnOpenHelpClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("AlkalizationDialog::OnOpenHelpClick",
                            [&] { m_helpProvider->DisplayHelpSection("cp-water.htm#alkalize"); });
}
