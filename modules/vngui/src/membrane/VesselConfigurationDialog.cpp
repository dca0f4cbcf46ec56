/*
 * Edits how the elements of one stage's vessel are divided into up to three groups, each with its
 * own element type, count, membrane age and special data. Build reads the project's details into
 * m_records and m_rows, then makes controls for all three rows and shows those in use. The
 * handlers work on m_rows and call UpdateTotal to keep the counts within the vessel. OnOK compares
 * the rows with m_records, rebuilds m_records from them and picks the dialog's result.
 * SaveToDetails is a separate step that writes m_records to the project.
 */
#include <vngui/membrane/VesselConfigurationDialog.h>

#include <vngui/controls/FieldText.h>
#include <vngui/controls/FreezeShown.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/membrane/MembraneList.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/gbsizer.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kDialogId = 17100;
constexpr int kAddId = 17101;
// Group numbers count from 1 here, so the two buttons get 17102 and 17103 and stay clear of
// kAddId.
constexpr int kRemoveId = 17100; // + group number (groups 2 and 3)
constexpr int kTypeId = 17110;
constexpr int kCountId = 17120;
constexpr int kAgeId = 17130;
constexpr int kDefaultAgeId = 17135;
constexpr int kNominalId = 17138;
constexpr double kLargeDiameter = 152.4; // mm
// Ages closer than this to the pass's age are the pass's age (the field shows 4 digits).
constexpr double kAgeTolerance = 0.005;
const wxColour kInput(255, 248, 208);

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Detail keys and control names count groups from 1, while m_rows counts from 0: group 2 of
// "stage/vessel.element.type" is "stage/vessel.element.type.2" and lives in m_rows[1].
wxString Numbered(const char* key, int group)
{
    return wxString::Format("%s.%d", key, group);
}

// Returns a reference into the project, so a SetValue on the result changes the project itself. A
// missing detail throws instead of yielding a null pointer; with the default stage of -1 the key
// is looked up for the pass alone.
DetailData& StageDetail(Project& project, const wxString& key, int pass, int stage = -1)
{
    DetailData* d = project.FindDetail(key, pass, stage, -1, -1);
    if (!d)
        throw std::runtime_error("The project lacks the detail " + key.utf8_string() + ".");
    return *d;
}

// A picture of the graphics archive, or the matching stock picture when the archive lacks it.
wxBitmap Picture(const wxString& name)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    if (bitmap.IsOk())
        return bitmap;
    // The first key contained in the name wins, so the order matters: "gtk-edit-mark.png" contains
    // both "edit-mark" and "gtk-edit". Were "gtk-edit" tried first, marked and unmarked edit
    // buttons would fall back to the same picture.
    const std::pair<const char*, wxArtID> stock[] = {{"list-add", wxART_PLUS},       {"delete", wxART_DELETE},
                                                     {"reload", wxART_REFRESH},      {"dialog-warning", wxART_WARNING},
                                                     {"edit-mark", wxART_TICK_MARK}, {"gtk-edit", wxART_EDIT}};
    for (const auto& [key, art] : stock)
        if (name.Contains(key))
            return wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_BUTTON, wxSize(16, 16));
}

wxBitmap EditPicture(bool marked)
{
    return Picture(marked ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png");
}

using field_text::TextWidth;

// The group (0-based) of a row's control from its window id; -1 for none.
int GroupOf(const wxEvent& event, int firstId)
{
    // For the type controls, id 17111 gives 17111 - 17110 = 1, the second row. An id below the
    // first one or past the last row gives -1, which callers must test before they index m_rows.
    const int group = event.GetId() - firstId;
    return group >= 0 && group < VesselConfigurationDialog::kMaxGroups ? group : -1;
}

bool SameGroup(const VesselGroup& a, const VesselGroup& b)
{
    // Ages are compared exactly. That works because ShowAges discards the edit state of a field,
    // so an age nobody typed over keeps its full precision instead of returning rounded to the
    // displayed digits.
    return a.count == b.count && a.elementType == b.elementType && a.membraneAge == b.membraneAge &&
           a.specialForm == b.specialForm && a.specialData == b.specialData;
}

} // namespace

// An element whose size cannot be looked up counts as not large, so a vessel that starts with such
// an element is held to DiameterConstraint::BelowEightInch once it has a second group.
bool VesselConfigurationDialog::HasLargeDiameter(const std::string& moduleType, const wxString& elementType)
{
    try {
        const DetailData size = Settings::GetSetting(moduleType, "element.size", "-", elementType.utf8_string(), "-");
        // The size may be stored as a whole number or as a fraction, so the getter is chosen by
        // the stored type. A size of exactly 152.4 counts as large.
        const double millimetres = size.IsLong() ? static_cast<double>(size.GetLongValue()) : size.GetDoubleValue();
        return millimetres >= kLargeDiameter;
    } catch (const std::exception&) {
        return false;
    }
}

// The order is fixed: the details are loaded before any control is made, because CreateControls
// takes its starting values from m_rows. A detail that is missing throws from StageDetail before
// the window exists, and the exception reaches the caller of Build.
void VesselConfigurationDialog::Build(Project* project, Kind kind, int pass, int stage, wxWindow* parent)
{
    m_project = project;
    m_kind = std::move(kind);
    // A vessel holds at least one element, since each group needs one and the counts are limited
    // by this size.
    m_kind.vesselSize = std::max(1L, m_kind.vesselSize);
    m_pass = pass;
    m_stage = stage;
    m_passAge = StageDetail(*m_project, "pass/membrane.age", m_pass).GetDoubleValue();
    LoadFromDetails();
    // The commands of the dialog's controls end at the dialog, not at the page that opened it.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // No caption: the dialog opens beside the stage button that the user clicked.
    Create(parent, kDialogId, Tr("Vessel configuration"), wxDefaultPosition, wxSize(400, 300),
           wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void VesselConfigurationDialog::LoadFromDetails()
{
    Project& p = *m_project;
    m_records.clear();
    // This flag decides where the values come from: the numbered vessel details, or the element
    // type and count of the stage itself.
    m_vesselConfig = StageDetail(p, "stage/vessel.config", m_pass, m_stage).GetBoolValue();
    if (m_vesselConfig) {
        // A stored count beyond three groups is read as three; none at all as one.
        m_groupCount = static_cast<int>(std::clamp(
            StageDetail(p, "stage/vessel.element.types", m_pass, m_stage).GetLongValue(), 1L, static_cast<long>(kMaxGroups)));
        for (int g = 1; g <= m_groupCount; ++g) {
            VesselGroup group;
            group.elementType = StageDetail(p, Numbered("stage/vessel.element.type", g), m_pass, m_stage).GetStdStringValue();
            group.count = StageDetail(p, Numbered("stage/vessel.element.count", g), m_pass, m_stage).GetLongValue();
            group.membraneAge = StageDetail(p, Numbered("stage/vessel.membrane.age", g), m_pass, m_stage).GetDoubleValue();
            group.specialForm = StageDetail(p, Numbered("stage/vessel.special.form", g), m_pass, m_stage).GetLongValue();
            group.specialData = StageDetail(p, Numbered("stage/vessel.special.data", g), m_pass, m_stage).GetStdStringValue();
            // m_records keeps the groups as they were stored; the user's changes go to m_rows, and
            // Changed compares the two.
            m_records.push_back(group);
        }
        // A single group may use an element of any diameter. From two groups on, the first group's
        // element sets the class for all of them.
        m_constraint = m_groupCount < 2 ? DiameterConstraint::Any
                       : HasLargeDiameter(m_kind.moduleType, wxString::FromUTF8(m_records.front().elementType))
                           ? DiameterConstraint::AboveEightInch
                           : DiameterConstraint::BelowEightInch;
    } else {
        // Without a vessel configuration the stage is shown as one group that takes its age from
        // the pass.
        m_groupCount = 1;
        VesselGroup group;
        group.elementType = StageDetail(p, "stage/element.type", m_pass, m_stage).GetStdStringValue();
        group.count = StageDetail(p, "stage/element.count", m_pass, m_stage).GetLongValue();
        group.membraneAge = m_passAge;
        m_records.push_back(group);
        m_constraint = DiameterConstraint::Any;
    }
    m_loadedGroupCount = m_groupCount;
    // Rows beyond the group count are filled too, with default values and a count of 0, because
    // CreateControls makes controls and age validators for all of them.
    for (int g = 0; g < kMaxGroups; ++g) {
        Row& row = m_rows[g];
        const VesselGroup group = g < m_groupCount ? m_records[static_cast<std::size_t>(g)] : VesselGroup();
        row.typeValue = wxString::FromUTF8(group.elementType);
        row.ageValue = group.membraneAge;
        row.specialForm = group.specialForm;
        row.specialData = group.specialData;
        row.countValue = g < m_groupCount ? group.count : 0;
    }
}

void VesselConfigurationDialog::CreateControls()
{
    using field_text::Label;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(Label(this, Tr("Vessel configuration") + ":", true), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    const int numberWidth = TextWidth(this, "123");
    // Stage indices start at 0 in some modules; the user counts from 1: the fields' validators
    // show a number below 1 as 1.
    m_passNumber = m_pass;
    m_stageNumber = m_stage;
    std::vector<VtTextCtrl*> numberFields;
    // The validators get addresses of members, not of local variables, because they read the
    // numbers only when TransferToWindow runs at the end of this method.
    for (const auto& [text, number] : {std::pair<const char*, long*>{"Pass", &m_passNumber}, {"Stage", &m_stageNumber}}) {
        title->Add(Label(this, Tr(text)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* field = new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(numberWidth, -1),
                                     wxTE_READONLY | wxTE_RIGHT);
        field->SetName(wxString(text).Lower());
        title->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        field->SetValidator(IntegerValidator(number, Significant, Validator::MinCheck | Validator::MaxCheck |
                                                                      Validator::Clamp, 1, 999999, 0));
        numberFields.push_back(field);
    }
    top->Add(title, 0, wxALL, 3);

    // Row 0 holds the headings, group g (from 0) stands in row g + 1 and the total in row 4. The
    // columns are add or remove button, group number, type, count, age, unit, default age and
    // nominal data.
    auto* grid = new wxGridBagSizer(10, 20);
    // The rows of absent groups take no room.
    grid->SetEmptyCellSize(wxSize(0, 0));
    const auto at = [](int row, int column) { return wxGBPosition(row, column); };
    m_add = new wxBitmapButton(this, kAddId, Picture("/icons/i16/list-add.xpm"));
    m_add->SetToolTip(Tr("Add group"));
    {
        // A full vessel greys the add button; without the archive's picture the plain one greyed.
        wxLogNull quiet;
        const wxBitmap disabled = ImageLoader::LoadBitmapResource("/icons/i16/list-add-dis.png");
        m_add->SetBitmapDisabled(disabled.IsOk() ? disabled : m_add->GetBitmap().ConvertToDisabled());
    }
    grid->Add(m_add, at(0, 0));
    int column = 1;
    for (const char* header : {"Group", "Element type", "Count"})
        grid->Add(Label(this, Tr(header), m_kind.boldGroupHeadings), at(0, column++), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL);
    // This heading covers columns 4 to 6: the age field, its unit and the default age button.
    grid->Add(Label(this, Tr("Membrane age"), m_kind.boldGroupHeadings), at(0, 4), wxGBSpan(1, 3),
              wxALIGN_CENTER_VERTICAL);

    const DetailData ageSetting = Settings::GetSetting(m_kind.moduleType, "membrane.age.init", "-", "-", "-");
    // A catalogue without a maximum age sets none: a maximum of 0 would turn every group's age
    // into 0, and OK would store it.
    const double ageMax = ageSetting.GetMaxValue();
    const int ageChecks = ageMax > 0.0 ? Validator::MinCheck | Validator::MaxCheck | Validator::Clamp
                                       : Validator::MinCheck | Validator::Clamp;
    const int ageWidth = TextWidth(this, "00.0000") + 12;
    const wxString ageUnit = field_text::UnitLabel(*m_project, "a");
    for (int g = 0; g < kMaxGroups; ++g) {
        Row& row = m_rows[g];
        // The first group gets no remove button, so at least one group remains. Its row.remove
        // stays null, which ShowRow has to allow for.
        if (g > 0) {
            row.remove = new wxBitmapButton(this, kRemoveId + g + 1, Picture("/icons/i16/delete.xpm"));
            row.remove->SetToolTip(Tr(g == 1 ? "Remove group 2" : "Remove group 3"));
            grid->Add(row.remove, at(g + 1, 0));
        }
        row.number = Label(this, wxString::Format("%d", g + 1));
        grid->Add(row.number, at(g + 1, 1), wxDefaultSpan, wxALIGN_CENTER);
        row.type = new wxComboCtrl(this, kTypeId + g, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxCB_READONLY | wxCC_SPECIAL_DCLICK | (m_kind.themedTypeBorder ? wxBORDER_THEME : 0));
        row.type->SetName(Numbered("type", g + 1));
        grid->Add(row.type, at(g + 1, 2), wxDefaultSpan, wxEXPAND);
        row.count = new wxSpinCtrl(this, kCountId + g, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                   wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 100, 0);
        // Never narrower than the toolkit's own spin (its field and both buttons): below that it
        // is laid out with a negative field.
        row.count->SetMinSize(wxSize(std::max(110, row.count->GetBestSize().x), -1));
        row.count->SetBackgroundColour(kInput);
        row.count->SetName(Numbered("count", g + 1));
        // The real limits depend on what the other groups hold and are set by UpdateTotal once all
        // rows exist; until then the range is 0 to 100.
        row.count->SetValue(static_cast<int>(row.countValue));
        grid->Add(row.count, at(g + 1, 3));
        row.age = new VtTextCtrl(this, kAgeId + g, wxEmptyString, wxDefaultPosition, wxSize(ageWidth, -1),
                                 wxTE_PROCESS_ENTER | wxTE_RIGHT);
        row.age->SetBackgroundColour(kInput);
        row.age->SetName(Numbered("age", g + 1));
        // An age outside 0 to the catalogue's maximum is replaced by the nearer limit.
        row.age->SetValidator(DoubleValidator(&row.ageValue, Significant, 4, ageChecks, 0.0, ageMax, 0.0));
        // An age within its limits keeps the input colour.
        static_cast<Validator*>(row.age->GetValidator())->SetDefaultColor(kInput);
        grid->Add(row.age, at(g + 1, 4));
        row.unit = Label(this, ageUnit);
        grid->Add(row.unit, at(g + 1, 5), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        row.defaultAge = new wxBitmapButton(this, kDefaultAgeId + g, Picture("/icons/i16/reload.png"));
        row.defaultAge->SetToolTip(Tr("Set default membrane age"));
        grid->Add(row.defaultAge, at(g + 1, 6));
        // Only some kinds of dialog have these buttons. Elsewhere row.nominal stays null, and each
        // use of it needs a check.
        if (m_kind.nominal) {
            row.nominal = new wxBitmapButton(this, kNominalId + g, EditPicture(row.specialForm > 0));
            row.nominal->SetToolTip(Tr("Edit nominal element specifications"));
            grid->Add(row.nominal, at(g + 1, 7));
            row.nominal->Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnEditNominal, this);
        }

        // Arrows send a spin event and the Enter key a text event; both must end in the same
        // clamping. The lambdas capture g by value because the loop variable is gone when they
        // run.
        row.count->Bind(wxEVT_SPINCTRL, [this, g](wxSpinEvent&) { OnCountChanged(g); });
        row.count->Bind(wxEVT_TEXT_ENTER, [this, g](wxCommandEvent&) { OnCountChanged(g); });
        row.type->Bind(wxEVT_COMBOBOX, &VesselConfigurationDialog::OnElementTypeChanged, this);
        row.type->Bind(wxEVT_TEXT, &VesselConfigurationDialog::OnElementTypeChanged, this);
        row.age->Bind(wxEVT_TEXT_ENTER, &VesselConfigurationDialog::OnAgeEnter, this);
        row.defaultAge->Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnSetDefaultAge, this);
        // Every list is prepared, also those of rows not shown yet.
        InitElementCombo(g);
        ShowRow(g, g < m_groupCount);
    }
    // The remove buttons are bound by group since the work differs: removing group 2 may have to
    // move group 3 up, while removing group 3 moves nothing.
    m_rows[1].remove->Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnRemoveGroup2, this);
    m_rows[2].remove->Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnRemoveGroup3, this);

    grid->Add(Label(this, Tr("Total number of elements")), at(4, 1), wxGBSpan(1, 2),
              wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_totalField = new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(45, -1), wxTE_READONLY);
    m_totalField->SetName("total");
    grid->Add(m_totalField, at(4, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    warning->Add(new wxStaticBitmap(this, wxID_STATIC, Picture("/icons/i16/dialog-warning-2.png")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    warning->Add(Label(this, m_kind.limitNote), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(warning, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, Tr("OK")));
    buttons->Add(5, 5);
    if (m_kind.cancellable) {
        buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
        // Bound only together with the button, so a dialog that is not cancellable does not route
        // wxID_CANCEL to OnCancel.
        Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnCancel, this, wxID_CANCEL);
    }
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);

    m_add->Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnAddGroup, this);
    Bind(wxEVT_BUTTON, &VesselConfigurationDialog::OnOK, this, wxID_OK);

    m_rows[0].count->SetFocus();
    // Sets the spin ranges and the state of the add button from the loaded counts, so it must come
    // after the loop that made the rows.
    UpdateTotal();
    if (m_kind.nominal)
        MarkEditedGroups();
    for (VtTextCtrl* field : numberFields)
        field->GetValidator()->TransferToWindow();
    ShowAges();
}

// The dialog-wide transfer was seen not to reach the age fields; they are served one by one.
void VesselConfigurationDialog::ShowAges()
{
    // A field showing its group's age holds nothing typed any more; only what is typed later is
    // taken from it.
    for (Row& row : m_rows) {
        row.age->GetValidator()->TransferToWindow();
        row.age->DiscardEdits();
    }
}

// Copies the age fields into ageValue, hidden rows included. Handlers that set ages or redraw them
// call this first; ShowAges rewrites all the fields, and text typed but not yet taken would be
// lost.
void VesselConfigurationDialog::TakeAges()
{
    for (Row& row : m_rows)
        row.age->GetValidator()->TransferFromWindow();
}

void VesselConfigurationDialog::InitElementCombo(int group)
{
    Row& row = m_rows[group];
    row.type->SetBackgroundColour(kInput);
    // wxWidgets accepts this choice only before the popup control is set, so it must stay ahead of
    // SetPopupControl.
    row.type->UseAltPopupWindow();
    row.type->SetPopupMaxHeight(150);
    row.list = new MembraneListPopup;
    row.list->SetCaseBlindSearch(m_kind.caseBlindElementSearch);
    row.type->SetPopupControl(row.list);
    row.list->SetBackgroundColour(kInput);
    // A copy goes in because RefillList takes the name by reference and may hand back another one.
    // What comes back is stored in the row and shown in the field, so list, field and typeValue
    // agree.
    wxString name = row.typeValue;
    RefillList(group, name);
    // The list must already be filled here: its column width, plus the drop button, sets the
    // smallest width of both field and popup.
    const int width = row.type->GetButtonSize().GetWidth() + row.list->GetColumnWidth(0);
    row.type->SetMinSize(wxSize(width, -1));
    row.type->SetPopupMinWidth(width);
    row.typeValue = name;
    // ChangeValue sends no text event, so filling the field does not start OnElementTypeChanged.
    row.type->ChangeValue(name);
}

// Must be called again for a row whenever m_constraint changes, since the entries depend on it.
// The name is both input and output, and this method leaves the combo field alone; the caller
// decides whether to show the name there.
void VesselConfigurationDialog::RefillList(int group, wxString& name)
{
    Row& row = m_rows[group];
    FillMembraneList(m_kind.moduleType, *m_project, row.list, name, m_constraint);
    row.list->SetStringValue(name);
}

// Hides or shows a row without touching its values; only m_groupCount decides whether the row
// counts towards the total and is stored.
void VesselConfigurationDialog::ShowRow(int group, bool shown)
{
    Row& row = m_rows[group];
    // The remove button of the first row and the nominal buttons of some dialog kinds are null,
    // hence the test in the loop.
    for (wxWindow* w : {static_cast<wxWindow*>(row.remove), static_cast<wxWindow*>(row.number),
                        static_cast<wxWindow*>(row.type), static_cast<wxWindow*>(row.count),
                        static_cast<wxWindow*>(row.age), static_cast<wxWindow*>(row.unit),
                        static_cast<wxWindow*>(row.defaultAge), static_cast<wxWindow*>(row.nominal)})
        if (w)
            w->Show(shown);
}

void VesselConfigurationDialog::Relayout()
{
    // The sizer leaves hidden rows out of its smallest size, so this makes the dialog grow or
    // shrink to the rows now shown.
    GetSizer()->SetSizeHints(this);
    Layout();
    Refresh();
}

// Needed after each change of a count or of m_groupCount, since the total, the spin ranges and the
// add button all follow from these.
void VesselConfigurationDialog::UpdateTotal()
{
    m_total = 0;
    for (int g = 0; g < m_groupCount; ++g)
        m_total += m_rows[g].countValue;
    m_totalField->ChangeValue(wxString::Format("%ld", m_total));
    // Each group may take what the vessel has left, and holds at least one element.
    const long room = m_kind.vesselSize - m_total;
    // For a vessel of 6 with groups of 3 and 2, the total is 5 and the room 1, so the ranges
    // become 1 to 4 and 1 to 3.
    for (Row& row : m_rows)
        row.count->SetRange(1, static_cast<int>(std::max(1L, row.countValue + room)));
    // A new group starts with one element, so adding needs a free place in the vessel as well as a
    // free row.
    m_add->Enable(m_total < m_kind.vesselSize && m_groupCount < kMaxGroups);
}

// Does nothing in dialogs without nominal buttons, so callers need no check of their own.
void VesselConfigurationDialog::SetEditMarker(bool marked, int group)
{
    if (m_rows[group].nominal)
        m_rows[group].nominal->SetBitmap(EditPicture(marked));
}

void VesselConfigurationDialog::OnCountChanged(int group)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnCountChanged", [&] {
        Row& row = m_rows[group];
        // A typed count is held to what the vessel has room for, as the arrows are.
        long others = 0;
        for (int g = 0; g < m_groupCount; ++g)
            if (g != group)
                others += m_rows[g].countValue;
        // In a vessel of 6 where the other groups hold 4, a typed 5 becomes 2. The inner max keeps
        // the upper limit from falling below 1, since std::clamp requires the lower limit not to
        // exceed the upper one.
        row.countValue = std::clamp(static_cast<long>(row.count->GetValue()), 1L,
                                    std::max(1L, m_kind.vesselSize - others));
        // The field is written only when the clamp changed the number, then UpdateTotal adjusts
        // the ranges of the other rows to it.
        if (row.count->GetValue() != row.countValue)
            row.count->SetValue(static_cast<int>(row.countValue));
        UpdateTotal();
    });
}

void VesselConfigurationDialog::OnElementTypeChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnElementTypeChanged", [&] {
        const int group = GroupOf(event, kTypeId);
        if (group < 0)
            return;
        const wxString value = m_rows[group].type->GetValue();
        // Selection and text events both lead here. Comparing with typeValue, which is updated
        // before the work starts, keeps a second event with the same value from doing it again.
        if (value == m_rows[group].typeValue)
            return;
        m_rows[group].typeValue = value;
        ElementTypeChanged(group);
    });
}

void VesselConfigurationDialog::OnAgeEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnAgeEnter", [&] {
        // Taking and then showing the ages puts the accepted value back in the field, with limits
        // applied, as soon as Enter is pressed.
        TakeAges();
        ShowAges();
    });
}

void VesselConfigurationDialog::OnSetDefaultAge(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnSetDefaultAge", [&] {
        const int group = GroupOf(event, kDefaultAgeId);
        if (group < 0)
            return;
        // Ages typed in the other rows are saved first, as ShowAges rewrites every field. The
        // pass's age is set afterwards, so it replaces whatever was typed in this row.
        TakeAges();
        m_rows[group].ageValue = m_passAge;
        ShowAges();
    });
}

void VesselConfigurationDialog::OnAddGroup(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnAddGroup", [&] {
        // The same two conditions that grey the add button in UpdateTotal, tested again so that an
        // event arriving anyway cannot index past the last row.
        if (m_groupCount >= kMaxGroups || m_total >= m_kind.vesselSize)
            return;
        FreezeShown freeze(this);
        TakeAges();
        const int added = m_groupCount; // index of the new row
        // The new group starts with the element type of the group above it, read before the lists
        // are refilled.
        wxString text = m_rows[added - 1].type->GetValue();
        if (m_groupCount == 1) {
            // Groups of one vessel share the diameter class of the first group's element.
            m_constraint = HasLargeDiameter(m_kind.moduleType, text) ? DiameterConstraint::AboveEightInch
                                                                     : DiameterConstraint::BelowEightInch;
            // With the step from one group to two the diameter class starts to apply, so the first
            // row's list is narrowed as well. For a third group the class is already set, and only
            // the new row's list is filled.
            RefillList(0, text);
        }
        RefillList(added, text);
        Row& row = m_rows[added];
        row.typeValue = text;
        row.type->ChangeValue(text);
        // The age comes from the first group, not from the pass; TakeAges above has already
        // brought in an age typed there. Count and special data are reset because the row may
        // still hold those of a group removed earlier.
        row.ageValue = m_rows[0].ageValue;
        row.countValue = 1;
        row.count->SetValue(1);
        row.specialForm = 0;
        row.specialData.clear();
        SetEditMarker(false, added);
        ShowRow(added, true);
        // The count goes up before UpdateTotal so that the new element is included: a vessel of 6
        // holding 5 is then full, and the add button goes grey.
        ++m_groupCount;
        UpdateTotal();
        ShowAges();
        m_rows[0].count->SetFocus();
        Relayout();
    });
}

void VesselConfigurationDialog::OnRemoveGroup2(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnRemoveGroup2", [&] {
        if (m_groupCount < 2)
            return;
        FreezeShown freeze(this);
        TakeAges();
        // With three groups the remaining two keep their shared diameter class, so m_constraint
        // and the lists stay as they are.
        if (m_groupCount == 3) {
            // The third group moves up as a whole; its type is taken before the field shows it,
            // so that the field's change keeps the moved specifications.
            Row& second = m_rows[1];
            const Row& third = m_rows[2];
            second.typeValue = third.type->GetValue();
            second.countValue = third.countValue;
            second.ageValue = third.ageValue;
            second.specialForm = third.specialForm;
            second.specialData = third.specialData;
            second.type->ChangeValue(second.typeValue);
            second.list->SetStringValue(second.typeValue);
            if (second.nominal)
                second.nominal->SetBitmap(third.nominal->GetBitmap());
            // Lowered before UpdateTotal, or the third group's elements would be counted in both
            // rows. In a vessel of 6 with 2, 1 and 3, the second row becomes 3, the total 5 and
            // its range 1 to 4; its old range ended at 1 and would have cut the 3.
            m_groupCount = 2;
            // The ranges first: the spin control would cut the moved count to the old one's room.
            UpdateTotal();
            second.count->SetValue(static_cast<int>(second.countValue));
            // Shown before the third row hides: the focus leaving it takes the age fields again.
            ShowAges();
            ShowRow(2, false);
        } else {
            // One group left: any element diameter again.
            wxString text = m_rows[0].type->GetValue();
            // The constraint is changed before the refill, because RefillList reads it. The values
            // of the second row stay behind unused and are overwritten when a group is added
            // again.
            m_constraint = DiameterConstraint::Any;
            RefillList(0, text);
            ShowRow(1, false);
            m_groupCount = 1;
        }
        ShowAges();
        m_rows[0].count->SetFocus();
        UpdateTotal();
        Relayout();
    });
}

void VesselConfigurationDialog::OnRemoveGroup3(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnRemoveGroup3", [&] {
        if (m_groupCount < 3)
            return;
        FreezeShown freeze(this);
        // No values move and the diameter class still holds for the two groups left, so hiding the
        // row and lowering the count is enough.
        ShowRow(2, false);
        m_groupCount = 2;
        UpdateTotal();
        m_rows[0].count->SetFocus();
        Relayout();
    });
}

void VesselConfigurationDialog::OnEditNominal(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnEditNominal", [&] {
        const int group = GroupOf(event, kNominalId);
        // Both limits are tested: GroupOf gives -1 for a foreign id, and a row that is not in use
        // has no group to edit.
        if (group >= 0 && group < m_groupCount) {
            TakeAges();
            EditNominalSpecifications(group);
        }
    });
}

// Compares the rows with m_records, so OnOK must call it after the fields have been taken into the
// rows and before m_records is rebuilt.
bool VesselConfigurationDialog::Changed() const
{
    // A different number of groups settles the answer before the loop, which indexes m_records by
    // row: with one loaded group and two shown, there is no second record to compare.
    if (m_groupCount != m_loadedGroupCount)
        return true;
    for (int g = 0; g < m_groupCount; ++g) {
        const Row& row = m_rows[g];
        VesselGroup working;
        // Records hold UTF-8 text, so the name is converted before it is compared.
        working.elementType = row.typeValue.utf8_string();
        working.count = row.countValue;
        working.membraneAge = row.ageValue;
        working.specialForm = row.specialForm;
        working.specialData = row.specialData;
        if (!SameGroup(working, m_records[static_cast<std::size_t>(g)]))
            return true;
    }
    return false;
}

void VesselConfigurationDialog::OnOK(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfigurationDialog::OnOK", [&] {
        TakeAges();
        // The type is read from the field once more, so what is stored is what the user sees, even
        // if no change event came for it.
        for (Row& row : m_rows)
            row.typeValue = row.type->GetValue();
        // Where the dialog can be cancelled, OK without a change is a cancel: the opener then
        // stores nothing.
        const bool changed = Changed();
        // Only now may the old records go, as Changed needed them above. Rows past m_groupCount
        // are left out, whatever they still hold.
        m_records.clear();
        for (int g = 0; g < m_groupCount; ++g) {
            const Row& row = m_rows[g];
            VesselGroup group;
            group.elementType = row.typeValue.utf8_string();
            group.count = row.countValue;
            group.membraneAge = row.ageValue;
            group.specialForm = row.specialForm;
            group.specialData = row.specialData;
            m_records.push_back(group);
        }
        const VesselGroup& first = m_records.front();
        // One plain group needs no vessel configuration. With a pass age of 3, a single group aged
        // 3.004 leaves the flag false and one aged 3.01 sets it; a second group or a special form
        // sets it regardless of age.
        m_vesselConfig = m_groupCount > 1 || first.specialForm != 0 ||
                         std::fabs(first.membraneAge - m_passAge) > kAgeTolerance;
        UpdateTotal();
        // A dialog without a cancel button reports OK even when nothing changed.
        const int result = m_kind.cancellable && !changed ? wxID_CANCEL : wxID_OK;
        if (IsModal())
            EndModal(result);
        else
            SetReturnCode(result);
    });
}

void VesselConfigurationDialog::OnCancel(wxCommandEvent&)
{
    // EndModal is valid only while the dialog runs modally; otherwise the result is just recorded.
    // m_records is not touched, so what was typed stays in the rows.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        SetReturnCode(wxID_CANCEL);
}

// Writes m_records, not the rows, so changes count only after OnOK has rebuilt the records.
// StageDetail throws on a missing detail, and the values written before it stay in the project.
void VesselConfigurationDialog::SaveToDetails()
{
    Project& p = *m_project;
    StageDetail(p, "stage/vessel.config", m_pass, m_stage).SetValue(m_vesselConfig);
    // LoadFromDetails reads only as many groups as this number says. After going from 3 groups to
    // 2, the details ending in ".3" keep their old values but are not read.
    StageDetail(p, "stage/vessel.element.types", m_pass, m_stage).SetValue(static_cast<long>(m_records.size()));
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // The keys count from 1, so m_records[0] goes to the details ending in ".1", matching the
        // loop in LoadFromDetails.
        const int g = static_cast<int>(i) + 1;
        const VesselGroup& group = m_records[i];
        StageDetail(p, Numbered("stage/vessel.element.type", g), m_pass, m_stage).SetValue(wxString::FromUTF8(group.elementType));
        StageDetail(p, Numbered("stage/vessel.element.count", g), m_pass, m_stage).SetValue(group.count);
        StageDetail(p, Numbered("stage/vessel.membrane.age", g), m_pass, m_stage).SetValue(group.membraneAge);
        StageDetail(p, Numbered("stage/vessel.special.form", g), m_pass, m_stage).SetValue(group.specialForm);
        StageDetail(p, Numbered("stage/vessel.special.data", g), m_pass, m_stage).SetValue(wxString::FromUTF8(group.specialData));
    }
}
