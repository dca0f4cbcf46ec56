/*
 * Shows the power figures of a membrane plant, one notebook page per pass, inside a summary page
 * with the system totals. Each figure travels one path: a TransferDetail binds the project's
 * detail to a number held by the page, and a validator shows that number in a field. Enter in an
 * input field runs the path backwards, after which the summary page calculates the power anew and
 * refreshes the pass pages and its own totals. A pass page reaches the summary through a pointer
 * that may be null. Controls must be built before any update, since the update methods use their
 * pointers unchecked.
 */
#include <vngui/membrane/PowerConsumptionPanel.h>

#include <vngui/membrane/DesignPages.h>

#include <vngui/controls/WheelRule.h>

#include <vngui/charts/DiagramCanvas.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/FreezeShown.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstring>
#include <stdexcept>

namespace {

// The receiver of change notifications: the project window's panel.
constexpr int kProjectWindowId = 5;

// The English text, read as UTF-8, is itself the lookup key, and comes back unchanged when there
// is no translation. A caption therefore has to be spelled alike where the control is made and
// where Localize sets it again.
wxString Translate(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Results: two decimals, a negative value is marked.
DoubleValidator ResultValidator(double* value, int decimals = 2)
{
    return DoubleValidator(value, Fixed, decimals, 1, 0.0, 999999.0, 0.0);
}

// Throws for a setting the catalogue does not know, so that callers can use the limits of the
// result without a check of their own.
DetailData ModuleSetting(const std::string& module, const std::string& name)
{
    DetailData setting = Settings::GetSetting(module, name, "-", "-", "-");
    if (!setting.IsOk())
        throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the module " + module + ".");
    return setting;
}

// Measures a ten-character sample in the font of a real text control and adds 16 pixels, so that
// the field width follows the platform's font. The probe lives on the stack and leaves its parent
// again on return.
int FieldWidth(wxWindow* parent)
{
    wxTextCtrl probe(parent, wxID_ANY);
    const int width = probe.GetTextExtent("0.12345678").x + 16;
    probe.Hide();
    return width;
}

VtTextCtrl* ValueField(wxWindow* parent, int width, bool input, bool plain)
{
    // Results are read-only, and `plain` drops their rich-text styles. For an input field `plain`
    // has no effect.
    if (!input)
        return new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                              wxTE_READONLY | wxTE_RIGHT | (plain ? 0 : wxTE_RICH | wxTE_RICH2));
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER, and OnTextEnter would
    // not run for it. The caller gets a plain pointer, while the parent window owns the field.
    auto* field = new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_PROCESS_ENTER | wxTE_RIGHT);
    field->SetBackgroundColour(wxColour(255, 248, 208));
    return field;
}

// `boxedDrive`: the label is a drive's check box, standing in a box of its own in the cell.
void AddRow(wxFlexGridSizer* grid, wxWindow* label, wxWindow* field, wxWindow* unit, bool boxedDrive = false)
{
    if (boxedDrive) {
        // The nested sizer gives the check box its margin on all four sides; a plain label has
        // none at the top.
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL, 0);
    } else
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    // Each call fills exactly three cells, matching the three columns the grids are made with. A
    // row with fewer cells would shift the ones after it.
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 3);
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
}

// The event carries no hint of what changed: the receiver learns only that something did.
void Notify(const events::WindowNotification& notification)
{
    notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

// Returns the project's own detail, not a copy, so that writing through the reference changes the
// project. A pass of -1 asks for a value of the whole project. A missing value throws instead of
// yielding null; for pass 2 the message reads "The project has no value pass/flow.feed of pass 2."
DetailData& ProjectDetail(Project& project, const char* key, int pass)
{
    DetailData* detail = project.FindDetail(key, pass, -1, -1, -1);
    if (!detail)
        throw std::runtime_error(std::string("The project has no value ") + key +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) + ".");
    return *detail;
}

} // namespace

// --- Pass page -----------------------------------------------------------------------------------

// The restore button and the drives' check boxes (the high-pressure pump's, then the boosters').
wxBEGIN_EVENT_TABLE(PowerPassPanel, VtPanel)
    EVT_BUTTON(PowerPassPanel::ID_RESTORE_DEFAULTS, PowerPassPanel::OnRestoreDefaultsClick)
    EVT_CHECKBOX(PowerPassPanel::ID_HPP_VFD_USE, PowerPassPanel::OnVfdClick)
    EVT_CHECKBOX(PowerPassPanel::ID_BOOSTER_VFD_USE, PowerPassPanel::OnVfdClick)
    EVT_CHECKBOX(PowerPassPanel::ID_BOOSTER2_VFD_USE, PowerPassPanel::OnVfdClick)
wxEND_EVENT_TABLE()

PowerPassPanel::PowerPassPanel(Project* project, const std::string& module, int pass, PowerConsumptionPanel* owner,
                               wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_module(module), m_pass(pass),
      m_energyPanel(owner), m_changeNotifier(this, kProjectWindowId), m_passDiagram(std::make_unique<ROPassDiagram>())
{
    // Each row gives label, key, unit and whether the user may edit it. A null unit stands for a
    // percentage. The order matters, because CreateControls puts the first two rows into the
    // system box and the others into the pump box. The list has to be complete before the controls
    // are made, since the bindings keep addresses inside its rows.
    m_rows = {{"Feed flow", "pass/flow.feed", "m3/h", false},
              // After a failed run the reverse-osmosis pass's recovery holds the unreachable
              // target; the pump here belongs to the kept design and its achieved recovery.
              {"Recovery", module == "RO" ? "pass/recovery.achieved" : "pass/recovery.rate", nullptr, false},
              {"Pump flow", "pass/hpp.flow.pump", "m3/h", false},
              {"Pump suction pressure", "pass/hpp.pressure.suction", "kPa", true},
              {"Required feed pressure", "pass/hpp.pressure.feed", "kPa", false},
              {"Additional pump pressure", "pass/hpp.pressure.additional", "kPa", true},
              {"Pump discharge pressure", "pass/hpp.pressure.discharge", "kPa", false},
              {"Pump efficiency", "pass/hpp.efficiency.pump", nullptr, true},
              {"Motor efficiency", "pass/hpp.efficiency.motor", nullptr, true},
              {"VFD efficiency", "pass/hpp.efficiency.vfd", nullptr, true},
              {"Motor power", "pass/hpp.motor.load", "kW", false}};
    // Fields listed here take their range from the module's suction pressure setting, converted
    // again at each display by UpdateSuctionPressureLimits. Each key needs a row of its own in
    // m_rows, or RowOf throws.
    m_suctionLimited = {"pass/hpp.pressure.suction"};
}

// PassDetail and the update methods dereference m_project, so a page must not be built or shown
// while it is null.
PowerPassPanel::PowerPassPanel() : m_project(nullptr), m_pass(0), m_energyPanel(nullptr), m_changeNotifier(nullptr, kProjectWindowId)
{
}

// Unbind has to name the same handler, object and id as the Bind in CreateControls. Where no
// status bar was found nothing was bound, and Unbind then simply finds no match.
PowerPassPanel::~PowerPassPanel()
{
    // A field losing the focus while the page goes away commits itself; by then this page's
    // members are gone, so its fields must no longer reach it.
    for (Row& r : m_rows)
        if (r.input && r.field)
            Unbind(wxEVT_TEXT_ENTER, &PowerPassPanel::OnTextEnter, this, r.field->GetId());
    m_project = nullptr;
}

wxString PowerPassPanel::Tr(const char* text) const
{
    return Translate(text);
}

// The method is const but hands out a writable detail; OnVfdClick stores a switch through it. A
// key the project lacks for this pass throws.
DetailData& PowerPassPanel::PassDetail(const char* key) const
{
    return ProjectDetail(*m_project, key, m_pass);
}

// Compares the text of the keys, not their addresses, and returns the first match. A key without a
// row is a programming error and throws std::logic_error instead of returning null.
PowerPassPanel::Row& PowerPassPanel::RowOf(const char* key)
{
    for (Row& row : m_rows)
        if (std::strcmp(row.key, key) == 0)
            return row;
    throw std::logic_error(std::string("The power page has no field for ") + key);
}

// The order of the steps counts: the field width comes before the rows and the canvas that use it,
// and the rows before the validators, which find their fields through RowOf.
void PowerPassPanel::CreateControls()
{
    m_passDiagram->InitializePass(PassConfig());
    m_fieldWidth = FieldWidth(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    SetSizer(page);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 1, wxEXPAND | wxALL, 3);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxEXPAND | wxALL, 3);
    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);

    m_systemBox = new wxStaticBox(this, wxID_ANY, Tr("System parameters"));
    auto* systemSizer = new wxStaticBoxSizer(m_systemBox, wxHORIZONTAL);
    left->Add(systemSizer, 0, wxEXPAND | wxALL, 3);
    auto* systemGrid = new wxFlexGridSizer(3, 0, 0);
    systemSizer->Add(systemGrid, 0, wxALL, 3);
    left->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    m_restoreButton = new wxButton(this, ID_RESTORE_DEFAULTS, Tr("Restore default values"));
    left->Add(m_restoreButton, 0, wxALL, 3);
    m_hppBox = new wxStaticBox(this, wxID_ANY, Tr("High pressure pump"));
    auto* pumpSizer = new wxStaticBoxSizer(m_hppBox, wxVERTICAL);
    left->Add(pumpSizer, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_HORIZONTAL, 3);
    auto* pumpGrid = new wxFlexGridSizer(3, 0, 0);
    pumpSizer->Add(pumpGrid, 0, wxALL, 3);

    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        // Rows with a section number belong to a pump block and are made by AddSectionRows
        // instead.
        if (r.section >= 0)
            continue;
        // Declared inside the loop, so it is null again for each row and only the row labelled
        // "VFD efficiency" registers a drive.
        wxCheckBox* vfd = nullptr;
        wxWindow* label = CreateRow(r, this, ID_HPP_VFD_USE, vfd);
        // Inserted at the front, which keeps the high-pressure pump's drive ahead of any already
        // listed. The entry ties the check box to the key of its stored switch and to the row
        // whose field it enables.
        if (vfd)
            m_drives.insert(m_drives.begin(), Drive{vfd, "pass/hpp.vfd.use", r.key, true});
        // Rows 0 and 1, feed flow and recovery, go to the system box; from row 2 on they go to the
        // pump box.
        AddRow(i < 2 ? systemGrid : pumpGrid, label, r.field, r.unitText, m_boxedDrives && label == vfd);
    }

    // The canvas draws from the diagram by plain pointer, while the page owns the diagram. The
    // drawing grows with the font: a field width of 80 pixels makes it 560 wide, its height
    // staying at 180.
    m_canvas = new DiagramCanvas(m_passDiagram.get(), this, wxID_ANY, wxDefaultPosition, wxSize(7 * m_fieldWidth, 180),
                                 wxTAB_TRAVERSAL | wxNO_BORDER);
    m_canvas->SetName("canvas");
    right->Add(m_canvas, 0, wxALL, 3);
    right->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    CreatePumpBlocks(page, right);

    // Validators: results with two decimals; inputs clamped to the limits of their settings.
    for (Row& r : m_rows)
        if (!r.input && !r.count && !r.field->GetValidator())
            r.field->SetValidator(ResultValidator(r.Value()));
    // The zero limits only hold the place until UpdateSuctionPressureLimits, called at the end of
    // this method, enters the converted ones.
    for (const char* key : m_suctionLimited)
        RowOf(key).field->SetValidator(DoubleValidator(RowOf(key).Value(), Significant, 6, 21, 0.0, 0.0, 0.0));
    // This input has no setting of its own: it accepts 0 to 999999.
    RowOf("pass/hpp.pressure.additional")
        .field->SetValidator(DoubleValidator(RowOf("pass/hpp.pressure.additional").Value(), Significant, 6, 17, 0.0,
                                             999999.0, 0.0));
    LimitBySetting("pass/hpp.efficiency.pump", "efficiency.pump.init");
    LimitBySetting("pass/hpp.efficiency.motor", "efficiency.motor.init");
    LimitBySetting("pass/hpp.efficiency.vfd", "efficiency.vfd.init");
    // The result is not needed here. The call puts the setting into the cache, where
    // UpdateSuctionPressureLimits below finds it without asking the catalogue again.
    BuildSetting("pump.pressure.suction.init");

    // Enter commits a field only where the frame shows the validators' complaints.
    if (wxStatusBar* status = GetTopLevelStatusBar())
        for (Row& r : m_rows)
            if (r.input) {
                // Enter is a command event and climbs from the field to its parents, so the page
                // can catch it here even for a field that sits in a nested panel.
                Bind(wxEVT_TEXT_ENTER, &PowerPassPanel::OnTextEnter, this, r.field->GetId());
                if (auto* v = dynamic_cast<Validator*>(r.field->GetValidator()))
                    v->SetStatusBar(status);
            }
    UpdateSuctionPressureLimits();
    // Later displays read the suction limits anew.
    m_buildSettings.clear();
    Fit();
}

// The stages are drawn as large as the feed flow's field is at the moment of the call, so the rows
// must exist by then.
void PowerPassPanel::SetDiagramGeometry(int feedFirstStage)
{
    const wxSize field = RowOf("pass/flow.feed").field->GetSize();
    m_passDiagram->SetStageWidth(field.x);
    m_passDiagram->SetStageHeight(field.y);
    m_passDiagram->SetFeedFirstStage(feedFirstStage);
    m_passDiagram->SetMarginTop(20);
    m_passDiagram->SetCirculationHeight(10);
    m_passDiagram->SetMarginBottom(10);
    m_passDiagram->SetConcentrateLastStage(10);
    m_passDiagram->SetConcentrateOffset(15);
    m_passDiagram->SetOutgoingErdHeight(10);
    m_passDiagram->SetFontSize(7);
}

// Makes the three controls of a row, stores them in the row and binds the field to its detail.
// Returns the control that serves as label. `vfd` is set only for a drive's row and otherwise
// keeps what the caller put in it.
wxWindow* PowerPassPanel::CreateRow(Row& r, wxWindow* parent, int vfdId, wxCheckBox*& vfd)
{
    // Label, field and unit in this order: the keyboard goes through the rows as they read. A
    // frequency drive's efficiency has the drive's check box for its label.
    wxWindow* label = nullptr;
    if (std::strcmp(r.label, "VFD efficiency") == 0) {
        vfd = new wxCheckBox(parent, vfdId, Tr(r.label));
        vfd->SetValue(false);
        label = vfd;
    } else {
        r.labelText = new wxStaticText(parent, wxID_STATIC, Tr(r.label));
        label = r.labelText;
    }
    r.field = ValueField(parent, m_fieldWidth, r.input, m_plainResults);
    r.field->SetName(r.key);
    // Three cases: a null unit shows "[%]", an empty one shows nothing, and any other is
    // translated into the project's display units. UpdateUnits relies on the same distinction to
    // know which labels to renew.
    r.unitText = new wxStaticText(parent, wxID_STATIC,
                                  !r.unit  ? wxString("[%]")
                                  : *r.unit ? field_text::UnitLabel(*m_project, r.unit)
                                            : wxString());
    // The slots are optional addresses of pointers that receive the controls just made, so that
    // other code can reach them without searching the rows.
    if (r.labelSlot)
        *r.labelSlot = r.labelText;
    if (r.fieldSlot)
        *r.fieldSlot = r.field;
    if (r.unitSlot)
        *r.unitSlot = r.unitText;
    if (r.driveSlot && vfd)
        *r.driveSlot = vfd;
    // The binding keeps the address of the row's number, and the validator set later uses the same
    // number; that is how the two halves of a transfer meet. Rows marked `count` bind the whole
    // number instead.
    DetailData& detail = PassDetail(r.key);
    if (r.count)
        m_transfers.push_back(std::make_unique<TransferDetail>(0, &r.whole, r.field, &detail));
    else
        m_transfers.push_back(std::make_unique<TransferDetail>(r.input ? 3 : 0, r.Value(), r.field, &detail));
    return label;
}

// Makes the rows of one pump block in a grid of their own. It returns the block's drive check box,
// or null if the block has none, and does not add it to m_drives: the caller has to, or
// UpdateControls and OnVfdClick will not know the drive.
wxCheckBox* PowerPassPanel::AddSectionRows(wxWindow* parent, wxSizer* sizer, int section, int vfdId)
{
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    sizer->Add(grid, 0, wxALL, 3);
    wxCheckBox* vfd = nullptr;
    for (Row& r : m_rows)
        if (r.section == section) {
            wxWindow* label = CreateRow(r, parent, vfdId, vfd);
            AddRow(grid, label, r.field, r.unitText, m_boxedDrives && label == vfd);
        }
    return vfd;
}

// Asks the catalogue once per name while the page is built. The reference points into the cache
// and ends when CreateControls clears it.
const DetailData& PowerPassPanel::BuildSetting(const std::string& name)
{
    auto it = m_buildSettings.find(name);
    if (it == m_buildSettings.end())
        it = m_buildSettings.emplace(name, ModuleSetting(m_module, name)).first;
    return it->second;
}

// Takes the setting's limits as they are, without unit conversion. They stay fixed for the life of
// the page, unlike the suction limits.
void PowerPassPanel::LimitBySetting(const char* key, const char* setting)
{
    const DetailData& limits = BuildSetting(setting);
    Row& row = RowOf(key);
    row.field->SetValidator(
        DoubleValidator(row.Value(), Significant, 6, 21, limits.GetMinValue(), limits.GetMaxValue(), 0.0));
}

void PowerPassPanel::UpdateSuctionPressureLimits()
{
    // The setting is in kPa; the field shows the display unit system.
    const auto built = m_buildSettings.find("pump.pressure.suction.init");
    // While the page is being built the cached setting serves; afterwards the cache is empty and
    // each call asks the catalogue. Both ways yield a copy, so nothing refers to the cache later.
    const DetailData limits =
        built != m_buildSettings.end() ? built->second : ModuleSetting(m_module, "pump.pressure.suction.init");
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    // Limits and shown figure must be in the same unit, or valid input would be refused. Where
    // pressure is displayed in bar, a minimum of 100 kPa becomes 1.
    const double minimum = UnitSystemManager::FromISO(std::string("kPa"), system, limits.GetMinValue());
    const double maximum = UnitSystemManager::FromISO(std::string("kPa"), system, limits.GetMaxValue());
    for (const char* key : m_suctionLimited)
        if (auto* v = dynamic_cast<DoubleValidator*>(RowOf(key).field->GetValidator())) {
            v->SetMinValue(minimum);
            v->SetMaxValue(maximum);
        }
}

// The check box itself stays enabled; otherwise a drive switched off could not be switched on
// again.
void PowerPassPanel::EnableDrive(const Drive& drive, bool on)
{
    Row& row = RowOf(drive.efficiency);
    row.field->Enable(on);
    row.unitText->Enable(on);
}

// Sets the check boxes from the stored switches, not the other way round. SetValue sends no check
// box event, so this does not lead back into OnVfdClick.
void PowerPassPanel::UpdateControls()
{
    UpdatePowerParameters();
    ShowPumpBlocks();
    for (const Drive& d : m_drives) {
        const bool on = PassDetail(d.use).GetBoolValue();
        d.box->SetValue(on);
        EnableDrive(d, on);
    }
    Layout();
}

void PowerPassPanel::UpdatePanel()
{
    // Holds back repainting until the method ends, so that the many changes below appear at once.
    FreezeShown freeze(this);
    // Written as "not greater than zero" so that an efficiency that is not a number also brings in
    // the defaults. This has to come before UpdateControls, which shows what is stored.
    if (m_project->NeedsInitialization() || !(PassDetail("pass/hpp.efficiency.pump").GetDoubleValue() > 0.0))
        SetPowerDefaults();
    UpdateControls();
    // Otherwise the drawing keeps the pass it was set up with when the page was made; the page
    // is made again whenever it is opened, so that it shows the plant as designed then.
    if (m_drawingFollowsRefresh)
        m_passDiagram->InitializePass(PassConfig());
    m_canvas->DrawDiagram();
    TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    // The blocks shown may make the page larger: the scrolled page around it scrolls to them.
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* scrolled = wxDynamicCast(w, wxScrolledWindow)) {
            // Only the nearest scrolled window is adjusted, and its first child is taken as the
            // panel that carries the content. The panel gets its new minimum size first, because
            // FitInside measures by it.
            if (wxWindow* inner = scrolled->GetChildren().empty() ? nullptr : scrolled->GetChildren().front())
                if (inner->GetSizer())
                    inner->GetSizer()->SetSizeHints(inner);
            scrolled->FitInside();
            break;
        }
}

// Gives the pass as it was last set up for drawing, which can lag behind the project when
// m_drawingFollowsRefresh is off. The reference is valid as long as the diagram is.
const ROPassFeatures& PowerPassPanel::DrawnPass() const
{
    return m_passDiagram->GetFeatures();
}

// The order is the path of a figure: limits in display units first, then details into the rows'
// numbers, then numbers through the validators into the fields. The range flags come last, when
// the fields hold their new figures.
void PowerPassPanel::TransferDetailsToWindow()
{
    UpdateSuctionPressureLimits();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

// Pass false when the figures are about to be calculated anyway, as
// PowerConsumptionPanel::UpdatePanel does; labels and limits change at once, and the caller must
// then transfer the figures itself. Percentages and rows without a unit keep their labels.
void PowerPassPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (Row& r : m_rows)
        if (r.unit && *r.unit)
            r.unitText->SetLabel(field_text::UnitLabel(*m_project, r.unit));
    UpdateSuctionPressureLimits();
    if (transfer)
        TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

void PowerPassPanel::Localize()
{
    FreezeShown freeze(this);
    m_systemBox->SetLabel(Tr("System parameters"));
    m_hppBox->SetLabel(Tr("High pressure pump"));
    m_restoreButton->SetLabel(Tr("Restore default values"));
    for (Row& r : m_rows)
        if (r.labelText)
            r.labelText->SetLabel(Tr(r.label));
    // A drive's row has no label text of its own, since its check box takes that place, so the
    // loop above passes it by.
    for (const Drive& d : m_drives)
        d.box->SetLabel(Tr("VFD efficiency"));
    LocalizePumpBlocks();
    GetSizer()->Fit(this);
    FitInside();
    if (GetParent())
        GetParent()->Layout();
    Refresh(true);
}

// With an owner, RecalculatePower also refreshes the fields of this page, so a transfer here is
// needed only without one.
void PowerPassPanel::Recalculate(bool changed)
{
    UpdateControls();
    if (m_energyPanel)
        m_energyPanel->RecalculatePower();
    else
        TransferDetailsToWindow();
    // A field that loses the focus commits itself, also right after saving: only a real change
    // may mark the project modified again.
    if (changed)
        Notify(m_changeNotifier);
}

// Takes one entry through the whole chain: check the text, bring the fields into the numbers, the
// numbers into the details, then recalculate. `changed` marks the project as modified, while
// `relevant` sets its status and notifies the project window.
void PowerPassPanel::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("PowerPassPanel::OnTextEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
            field && !field_text::IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            // Puts the stored figures back into the fields, so the rejected text disappears and
            // the project stays untouched.
            TransferDetailsToWindow();
            return;
        }
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed =
            TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        // Nothing taken leaves the mark of an earlier edit that is not saved yet.
        if (changed)
            m_project->SetChanged(true);
        // Sets the status whatever it was before, whereas the summary page's constructor only
        // raises a lower one to 3.
        if (relevant)
            m_project->SetStatus(3);
        Recalculate(relevant);
    });
}

// Counts as a change even if the defaults equal the values that stood there: the project is marked
// and the window notified in either case.
void PowerPassPanel::OnRestoreDefaultsClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("PowerPassPanel::OnRestoreDefaultsClick", [&] {
        SetPowerDefaults();
        m_project->SetChanged(true);
        Recalculate(true);
    });
}

// One handler serves all drives and finds the right one by the check box's id, so each drive needs
// an id of its own. Unticking the pump's box stores false, greys out the efficiency field with its
// unit and recalculates the power.
void PowerPassPanel::OnVfdClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("PowerPassPanel::OnVfdClick", [&] {
        for (const Drive& d : m_drives) {
            if (d.box->GetId() != event.GetId())
                continue;
            const bool on = event.GetInt() != 0;
            // The switch is stored first: a focused efficiency field that is disabled commits
            // itself, and the page then enables the field by the stored switch.
            PassDetail(d.use).SetValue(on);
            EnableDrive(d, on);
            m_project->SetChanged(true);
            if (m_energyPanel)
                m_energyPanel->RecalculatePower();
            // A drive entered without this flag still changes the project and the totals, but
            // sends no notification.
            if (d.notifies)
                Notify(m_changeNotifier);
            return;
        }
    });
}

// --- Summary page --------------------------------------------------------------------------------

PowerConsumptionPanel::PowerConsumptionPanel(Project* project) : m_project(project)
{
    // Opening the page takes the project to its step.
    if (m_project && m_project->GetStatus() < 3)
        m_project->SetStatus(3);
}

PowerConsumptionPanel::~PowerConsumptionPanel()
{
    // The pass pages outlive this page's own part during destruction; they must not call back.
    for (PowerPassPanel* page : {m_passPage1, m_passPage2})
        if (page)
            page->ForgetOwner();
    m_project = nullptr;
}

// Only forgets the pointers and deletes nothing. The loops over the pass pages and the test in
// UpdatePanel take a null page as "not made yet", so this has to run before CreateControls.
void PowerConsumptionPanel::ClearControls()
{
    m_notebook = nullptr;
    m_passPage1 = m_passPage2 = nullptr;
    m_designedSystemBox = m_systemPowerBox = nullptr;
    m_capacityLabel = m_systemRecoveryLabel = m_totalPowerLabel = m_specificPowerLabel = nullptr;
    m_capacityCtrl = m_systemRecoveryCtrl = m_totalPowerCtrl = m_specificPowerCtrl = nullptr;
    m_capacityUnit = m_systemRecoveryUnit = m_totalPowerUnit = m_specificPowerUnit = nullptr;
}

// The constructor makes no window; this second step does. The panel must exist before its
// children, and the children before UpdatePanel fills them.
void PowerConsumptionPanel::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    ClearControls();
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    UpdatePanel();
}

// Nests a scrolled window, an inner panel and in it the notebook above the two boxes of totals.
// Only the page of pass 1 is made here; UpdatePanel adds or removes the second one.
void PowerConsumptionPanel::CreateControls()
{
    const int width = FieldWidth(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    scrolled->SetScrollRate(1, 1);
    gui_utils::ScrollLinesByWheel(scrolled);
    sizer->Add(scrolled, 1, m_scrolledBorder > 0 ? wxEXPAND | wxALL : wxEXPAND, m_scrolledBorder);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->SetExtraStyle(0);
    m_scrolled = scrolled;
    m_inner = inner;
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);

    m_notebook = new wxNotebook(inner, ID_NOTEBOOK);
    innerSizer->Add(m_notebook, 0, wxEXPAND | wxALL, 3);
    m_passPage1 = AddPassPage(1, ID_PASS1);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(boxes, 0, wxEXPAND | wxALL, 3);
    m_designedSystemBox = new wxStaticBox(inner, wxID_ANY, Translate("Designed system"));
    auto* designSizer = new wxStaticBoxSizer(m_designedSystemBox, wxVERTICAL);
    boxes->Add(designSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* designGrid = new wxFlexGridSizer(3, 0, 0);
    designSizer->Add(designGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_systemPowerBox = new wxStaticBox(inner, wxID_ANY, Translate("System power consumption"));
    auto* powerSizer = new wxStaticBoxSizer(m_systemPowerBox, wxHORIZONTAL);
    boxes->Add(powerSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* powerGrid = new wxFlexGridSizer(3, 0, 0);
    powerSizer->Add(powerGrid, 0, wxALL, 3);

    // Holds the addresses of the members, so that the loops below can create, bind and validate
    // the four rows alike.
    struct Shown {
        const char* label;
        const char* key;
        double* value;
        int decimals;
        wxFlexGridSizer* grid;
        const char* unit;
        wxStaticText** labelText;
        VtTextCtrl** field;
        wxStaticText** unitText;
    };
    // Capacity and recovery show one decimal, the two power figures show two: 1234.56 reads 1234.6
    // as a capacity and 1234.56 as a power.
    const Shown rows[] = {
        {"System capacity", "cost/system.capacity", &m_capacity, 1, designGrid, "m3/d", &m_capacityLabel,
         &m_capacityCtrl, &m_capacityUnit},
        {"System recovery", "cost/system.recovery", &m_systemRecovery, 1, designGrid, nullptr, &m_systemRecoveryLabel,
         &m_systemRecoveryCtrl, &m_systemRecoveryUnit},
        {"Total electric power", "project/power.total", &m_totalPower, 2, powerGrid, "kW", &m_totalPowerLabel,
         &m_totalPowerCtrl, &m_totalPowerUnit},
        {"Specific power consumption", "project/power.consumpt", &m_specificPower, 2, powerGrid, "kWh/m3",
         &m_specificPowerLabel, &m_specificPowerCtrl, &m_specificPowerUnit}};
    for (const Shown& s : rows) {
        *s.labelText = new wxStaticText(inner, wxID_STATIC, Translate(s.label));
        *s.field = ValueField(inner, width, false, m_plainResults);
        (*s.field)->SetName(s.key);
        *s.unitText = new wxStaticText(inner, wxID_STATIC,
                                       s.unit ? field_text::UnitLabel(*m_project, s.unit) : wxString("[%]"));
        AddRow(s.grid, *s.labelText, *s.field, *s.unitText);
    }
    // The bindings and then the validators, each in the order of the rows.
    for (const Shown& s : rows)
        m_transfers.push_back(
            std::make_unique<TransferDetail>(0, s.value, *s.field, &ProjectDetail(*m_project, s.key, -1)));
    for (const Shown& s : rows)
        (*s.field)->SetValidator(ResultValidator(s.value, s.decimals));
}

// Matches the pages to the number of passes, then refreshes them before calculating, because a
// page may first have to fill in default values. The figures are transferred last, so that the
// fields show the new result.
void PowerConsumptionPanel::UpdatePanel()
{
    FreezeShown freeze(this);
    const long passes = ProjectDetail(*m_project, "arrangement/pass.count", -1).GetLongValue();
    if (passes < 2 && m_notebook->GetPageCount() > 1) {
        // Pages count from zero, so 1 is the second pass. DeletePage destroys the window, and the
        // pointer must be cleared at once to keep the loops below from using it.
        m_notebook->DeletePage(1);
        m_passPage2 = nullptr;
    } else if (passes >= 2 && m_notebook->GetPageCount() == 1) {
        if (!m_passPage2)
            m_passPage2 = AddPassPage(2, ID_PASS2);
        else
            m_notebook->AddPage(m_passPage2, Translate("Pass 2"), false);
    }
    for (PowerPassPanel* page : {m_passPage1, m_passPage2})
        if (page)
            page->UpdatePanel();
    // Labels only: the figures follow after CalculatePower.
    UpdateUnits(false);
    CalculatePower();
    TransferDetailsToWindow();
    ReportMessages();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    Refit();
}

// The notebook owns the page returned; the pointer kept by the caller is only for reaching it.
PowerPassPanel* PowerConsumptionPanel::AddPassPage(int pass, int id)
{
    // Built before it joined the notebook, the page's controls were styled twice (once where they
    // were made, once in the notebook).
    PowerPassPanel* page = NewPassPage(pass, m_notebook, id);
    try {
        membrane::AddPageAndBuild(m_notebook, page, Translate(pass == 1 ? "Pass 1" : "Pass 2"),
                                  [page] { page->BuildControls(); });
    } catch (...) {
        // Out of the notebook again: a page without its controls is not kept.
        delete page;
        throw;
    }
    return page;
}

void PowerConsumptionPanel::Refit()
{
    // Other texts or units change the size of the pass pages: the notebook takes their new size
    // and the scrolled area around it scrolls to all of it.
    for (PowerPassPanel* page : {m_passPage1, m_passPage2})
        if (page)
            page->InvalidateBestSize();
    // Best sizes are cached, so they are dropped from the inside out: the pages first, then the
    // notebook, whose size is formed from them. Only then do the inner panel and the scrolled area
    // measure correctly.
    m_notebook->InvalidateBestSize();
    m_notebook->SetMinSize(m_notebook->GetBestSize());
    m_inner->GetSizer()->SetSizeHints(m_inner);
    m_scrolled->FitInside();
    Layout();
}

// The pass pages call this after an edit. It refreshes all of them, since a change in one pass
// also moves the system totals. It does not mark the project as changed; that is left to the
// caller.
void PowerConsumptionPanel::RecalculatePower()
{
    CalculatePower();
    TransferDetailsToWindow();
}

// The pass pages go first, then the totals by the same steps: details to numbers, numbers to
// fields, range flags.
void PowerConsumptionPanel::TransferDetailsToWindow()
{
    for (PowerPassPanel* page : {m_passPage1, m_passPage2})
        if (page)
            page->TransferDetailsToWindow();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void PowerConsumptionPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (PowerPassPanel* page : {m_passPage1, m_passPage2})
        if (page)
            page->UpdateUnits(transfer);
    // The recovery is a percentage in any unit system, so its label is not renewed.
    m_capacityUnit->SetLabel(field_text::UnitLabel(*m_project, "m3/d"));
    m_totalPowerUnit->SetLabel(field_text::UnitLabel(*m_project, "kW"));
    m_specificPowerUnit->SetLabel(field_text::UnitLabel(*m_project, "kWh/m3"));
    if (transfer)
        TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    Refit();
}

void PowerConsumptionPanel::Localize()
{
    FreezeShown freeze(this);
    if (m_passPage1) {
        // The tab's index is the pass number less one.
        m_notebook->SetPageText(0, Translate("Pass 1"));
        m_passPage1->Localize();
    }
    if (m_passPage2) {
        m_notebook->SetPageText(1, Translate("Pass 2"));
        m_passPage2->Localize();
    }
    m_designedSystemBox->SetLabel(Translate("Designed system"));
    m_capacityLabel->SetLabel(Translate("System capacity"));
    m_systemRecoveryLabel->SetLabel(Translate("System recovery"));
    m_systemPowerBox->SetLabel(Translate("System power consumption"));
    m_totalPowerLabel->SetLabel(Translate("Total electric power"));
    m_specificPowerLabel->SetLabel(Translate("Specific power consumption"));
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    Refit();
    Refresh(true);
}
