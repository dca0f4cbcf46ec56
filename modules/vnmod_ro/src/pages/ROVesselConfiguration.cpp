#include "ROVesselConfiguration.h"

#include "ROElementEditor.h"
#include <vngui/MembraneList.h>
#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/HandlerGuard.h>
#include <vngui/ImageLoader.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Settings.h>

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

using namespace ropages;

namespace {

constexpr int kAddId = 17101;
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

wxString Numbered(const char* key, int group)
{
    return wxString::Format("%s.%d", key, group);
}

} // namespace

VesselConfiguration::VesselConfiguration(ROProject* project, int pass, int stage, wxWindow* parent)
    : m_project(project), m_pass(pass), m_stage(stage)
{
    m_passAge = PassDetail(*m_project, "pass/membrane.age", m_pass).GetDoubleValue();
    LoadFromDetails();
    // No caption: the dialog opens beside the stage button that the user clicked.
    Create(parent, 17100, Tr("Vessel configuration"), wxDefaultPosition, wxSize(400, 300),
           wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool VesselConfiguration::HasLargeDiameter(const wxString& elementType)
{
    try {
        const DetailData size = Settings::GetSetting("RO", "element.size", "-", elementType.utf8_string(), "-");
        const double millimetres = size.IsLong() ? static_cast<double>(size.GetLongValue()) : size.GetDoubleValue();
        return millimetres >= kLargeDiameter;
    } catch (const std::exception&) {
        return false;
    }
}

void VesselConfiguration::LoadFromDetails()
{
    ROProject& p = *m_project;
    m_records.clear();
    m_vesselConfig = PassDetail(p, "stage/vessel.config", m_pass, m_stage).GetBoolValue();
    if (m_vesselConfig) {
        // A stored count beyond three groups is read as three; none at all as one.
        m_groupCount = static_cast<int>(
            std::clamp(PassDetail(p, "stage/vessel.element.types", m_pass, m_stage).GetLongValue(), 1L,
                       static_cast<long>(kMaxGroups)));
        for (int g = 1; g <= m_groupCount; ++g) {
            VesselGroup group;
            group.elementType = PassDetail(p, Numbered("stage/vessel.element.type", g), m_pass, m_stage).GetStdStringValue();
            group.count = PassDetail(p, Numbered("stage/vessel.element.count", g), m_pass, m_stage).GetLongValue();
            group.membraneAge = PassDetail(p, Numbered("stage/vessel.membrane.age", g), m_pass, m_stage).GetDoubleValue();
            group.specialForm = PassDetail(p, Numbered("stage/vessel.special.form", g), m_pass, m_stage).GetLongValue();
            group.specialData = PassDetail(p, Numbered("stage/vessel.special.data", g), m_pass, m_stage).GetStdStringValue();
            m_records.push_back(group);
        }
        m_constraint = m_groupCount < 2 ? DiameterConstraint::Any
                       : HasLargeDiameter(wxString::FromUTF8(m_records.front().elementType))
                           ? DiameterConstraint::AboveEightInch
                           : DiameterConstraint::BelowEightInch;
    } else {
        m_groupCount = 1;
        VesselGroup group;
        group.elementType = PassDetail(p, "stage/element.type", m_pass, m_stage).GetStdStringValue();
        group.count = PassDetail(p, "stage/element.count", m_pass, m_stage).GetLongValue();
        group.membraneAge = m_passAge;
        m_records.push_back(group);
        m_constraint = DiameterConstraint::Any;
    }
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

void VesselConfiguration::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(Label(this, Tr("Vessel configuration") + ":", true), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    const int numberWidth = TextWidth(this, "123") + 12;
    for (const auto& [text, number] : {std::pair<const char*, int>{"Pass", m_pass}, {"Stage", m_stage}}) {
        title->AddSpacer(8);
        title->Add(Label(this, Tr(text)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        VtTextCtrl* field = ResultField(this, wxID_ANY, numberWidth);
        field->SetName(wxString(text).Lower());
        field->ChangeValue(wxString::Format("%d", number));
        title->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    top->Add(title, 0, wxALL, 3);

    auto* grid = new wxGridBagSizer(3, 4);
    const auto at = [](int row, int column) { return wxGBPosition(row, column); };
    m_add = new wxBitmapButton(this, kAddId, PageBitmap("/icons/i16/list-add.xpm"));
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
        grid->Add(Label(this, Tr(header), true), at(0, column++), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    grid->Add(Label(this, Tr("Membrane age"), true), at(0, 4), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL);

    double ageMin = 0.0, ageMax = 0.0;
    SettingRange("membrane.age.init", ageMin, ageMax);
    const int ageWidth = TextWidth(this, "00.0000") + 12;
    for (int g = 0; g < kMaxGroups; ++g) {
        Row& row = m_rows[g];
        if (g > 0) {
            row.remove = new wxBitmapButton(this, kRemoveId + g + 1, PageBitmap("/icons/i16/delete.xpm"));
            row.remove->SetToolTip(wxString::Format(Tr("Remove group %d"), g + 1));
            grid->Add(row.remove, at(g + 1, 0));
        }
        row.number = Label(this, wxString::Format("%d", g + 1));
        grid->Add(row.number, at(g + 1, 1), wxDefaultSpan, wxALIGN_CENTER);
        row.type = new wxComboCtrl(this, kTypeId + g, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxCB_READONLY | wxCC_SPECIAL_DCLICK);
        row.type->SetName(Numbered("type", g + 1));
        grid->Add(row.type, at(g + 1, 2), wxDefaultSpan, wxEXPAND);
        row.count = new wxSpinCtrl(this, kCountId + g, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                   wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 100, 0);
        row.count->SetBackgroundColour(kInput);
        row.count->SetName(Numbered("count", g + 1));
        row.count->SetValue(static_cast<int>(row.countValue));
        grid->Add(row.count, at(g + 1, 3));
        row.age = InputField(this, kAgeId + g, ageWidth);
        row.age->SetName(Numbered("age", g + 1));
        // An age outside 0 to the catalogue's maximum is replaced by the nearer limit.
        row.age->SetValidator(DoubleValidator(&row.ageValue, Significant, 4, 1 | 4 | 16, 0.0,
                                              ageMax > 0.0 ? ageMax : 99.0, 0.0));
        // An age within its limits keeps the input colour.
        static_cast<Validator*>(row.age->GetValidator())->SetDefaultColor(kInput);
        grid->Add(row.age, at(g + 1, 4));
        row.unit = Label(this, UnitLabel(*m_project, "a"));
        grid->Add(row.unit, at(g + 1, 5), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        row.defaultAge = new wxBitmapButton(this, kDefaultAgeId + g, PageBitmap("/icons/i16/reload.png"));
        row.defaultAge->SetToolTip(Tr("Set default membrane age"));
        grid->Add(row.defaultAge, at(g + 1, 6));
        row.nominal = new wxBitmapButton(this, kNominalId + g,
                                         PageBitmap(row.specialForm > 0 ? "/icons/i16/gtk-edit-mark.png"
                                                                        : "/icons/i16/gtk-edit.png"));
        row.nominal->SetToolTip(Tr("Edit nominal element specifications"));
        grid->Add(row.nominal, at(g + 1, 7));

        row.count->Bind(wxEVT_SPINCTRL, [this, g](wxSpinEvent&) { OnCountChanged(g); });
        row.count->Bind(wxEVT_TEXT_ENTER, [this, g](wxCommandEvent&) { OnCountChanged(g); });
        row.type->Bind(wxEVT_COMBOBOX, &VesselConfiguration::OnElementTypeChanged, this);
        row.type->Bind(wxEVT_TEXT, &VesselConfiguration::OnElementTypeChanged, this);
        row.age->Bind(wxEVT_TEXT_ENTER, &VesselConfiguration::OnAgeEnter, this);
        row.defaultAge->Bind(wxEVT_BUTTON, &VesselConfiguration::OnSetDefaultAge, this);
        row.nominal->Bind(wxEVT_BUTTON, &VesselConfiguration::OnEditNominal, this);
        // Every list is prepared, also those of rows not shown yet.
        InitElementCombo(g);
        ShowRow(g, g < m_groupCount);
    }
    m_rows[1].remove->Bind(wxEVT_BUTTON, &VesselConfiguration::OnRemoveGroup2, this);
    m_rows[2].remove->Bind(wxEVT_BUTTON, &VesselConfiguration::OnRemoveGroup3, this);

    grid->Add(Label(this, Tr("Total number of elements")), at(4, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
    m_totalField = ResultField(this, wxID_ANY, 45);
    m_totalField->SetName("total");
    grid->Add(m_totalField, at(4, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxALL, 3);

    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    warning->Add(new wxStaticBitmap(this, wxID_STATIC, PageBitmap("/icons/i16/dialog-warning-2.png")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    warning->Add(Label(this, Tr("The total number of elements can't exceed 10!")), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(warning, 0, wxALL, 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, Tr("OK")));
    buttons->AddSpacer(5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    m_add->Bind(wxEVT_BUTTON, &VesselConfiguration::OnAddGroup, this);
    Bind(wxEVT_BUTTON, &VesselConfiguration::OnOK, this, wxID_OK);

    m_rows[0].count->SetFocus();
    UpdateTotal();
    MarkEditedGroups();
    ShowAges();
}

// The dialog-wide transfer was seen not to reach the age fields; they are served one by one.
void VesselConfiguration::ShowAges()
{
    for (Row& row : m_rows)
        row.age->GetValidator()->TransferToWindow();
}

void VesselConfiguration::TakeAges()
{
    for (Row& row : m_rows)
        row.age->GetValidator()->TransferFromWindow();
}

void VesselConfiguration::InitElementCombo(int group)
{
    Row& row = m_rows[group];
    row.type->SetBackgroundColour(kInput);
    row.type->UseAltPopupWindow();
    row.type->SetPopupMaxHeight(150);
    row.list = new MembraneListPopup;
    row.type->SetPopupControl(row.list);
    row.list->SetBackgroundColour(kInput);
    wxString name = row.typeValue;
    RefillList(group, name);
    row.type->SetMinSize(wxSize(row.type->GetButtonSize().GetWidth() + row.list->GetColumnWidth(0), -1));
    row.type->SetPopupMinWidth(row.type->GetButtonSize().GetWidth() + row.list->GetColumnWidth(0));
    row.typeValue = name;
    row.type->ChangeValue(name);
}

void VesselConfiguration::RefillList(int group, wxString& name)
{
    Row& row = m_rows[group];
    FillMembraneList("RO", *m_project, row.list, name, m_constraint);
    row.list->SetStringValue(name);
}

void VesselConfiguration::ShowRow(int group, bool shown)
{
    Row& row = m_rows[group];
    for (wxWindow* w : {static_cast<wxWindow*>(row.remove), static_cast<wxWindow*>(row.number),
                        static_cast<wxWindow*>(row.type), static_cast<wxWindow*>(row.count),
                        static_cast<wxWindow*>(row.age), static_cast<wxWindow*>(row.unit),
                        static_cast<wxWindow*>(row.defaultAge), static_cast<wxWindow*>(row.nominal)})
        if (w)
            w->Show(shown);
}

void VesselConfiguration::Relayout()
{
    GetSizer()->SetSizeHints(this);
    Layout();
    Refresh();
}

void VesselConfiguration::UpdateTotal()
{
    m_total = m_rows[0].countValue;
    if (m_groupCount >= 2)
        m_total += m_rows[1].countValue;
    if (m_groupCount >= 3)
        m_total += m_rows[2].countValue;
    m_totalField->ChangeValue(wxString::Format("%ld", m_total));
    // Each group may take what the vessel has left, and holds at least one element.
    const long room = kMaxElements - m_total;
    for (Row& row : m_rows)
        row.count->SetRange(1, static_cast<int>(std::max(1L, row.countValue + room)));
    m_add->Enable(m_total < kMaxElements && m_groupCount < kMaxGroups);
}

void VesselConfiguration::MarkEditedGroups()
{
    ROProject& p = *m_project;
    const long positions = std::min(PassDetail(p, "stage/element.count", m_pass, m_stage).GetLongValue(), kMaxElements);
    for (long position = 1; position <= positions; ++position) {
        const DetailData* edited = p.FindDetail("element/edited", m_pass, m_stage, static_cast<int>(position));
        if (!edited || !edited->GetBoolValue())
            continue;
        long end = 0;
        for (int g = 0; g < kMaxGroups; ++g) {
            end += m_rows[g].countValue;
            if (position <= end) {
                SetEditMarker(true, g);
                break;
            }
        }
    }
}

void VesselConfiguration::SetEditMarker(bool marked, int group)
{
    m_rows[group].nominal->SetBitmap(PageBitmap(marked ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png"));
}

void VesselConfiguration::OnCountChanged(int group)
{
    gui_utils::GuardHandler("VesselConfiguration::OnCountChanged", [&] {
        Row& row = m_rows[group];
        // A typed count is held to what the vessel has room for, as the arrows are.
        long others = 0;
        for (int g = 0; g < m_groupCount; ++g)
            if (g != group)
                others += m_rows[g].countValue;
        row.countValue = std::clamp(static_cast<long>(row.count->GetValue()), 1L, std::max(1L, kMaxElements - others));
        if (row.count->GetValue() != row.countValue)
            row.count->SetValue(static_cast<int>(row.countValue));
        UpdateTotal();
    });
}

void VesselConfiguration::OnElementTypeChanged(wxCommandEvent& event)
{
    const int group = event.GetId() - kTypeId;
    if (group < 0 || group >= kMaxGroups)
        return;
    const wxString value = m_rows[group].type->GetValue();
    if (value != m_rows[group].typeValue)
        m_rows[group].typeValue = value;
}

void VesselConfiguration::OnAgeEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfiguration::OnAgeEnter", [&] {
        TakeAges();
        ShowAges();
    });
}

void VesselConfiguration::OnSetDefaultAge(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VesselConfiguration::OnSetDefaultAge", [&] {
        const int group = event.GetId() - kDefaultAgeId;
        if (group < 0 || group >= kMaxGroups)
            return;
        TakeAges();
        m_rows[group].ageValue = m_passAge;
        ShowAges();
    });
}

void VesselConfiguration::OnAddGroup(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfiguration::OnAddGroup", [&] {
        if (m_groupCount >= kMaxGroups || m_total >= kMaxElements)
            return;
        FreezeShown freeze(this);
        TakeAges();
        const int added = m_groupCount; // index of the new row
        wxString text = m_rows[added - 1].type->GetValue();
        if (m_groupCount == 1) {
            // Groups of one vessel share the diameter class of the first group's element.
            m_constraint = HasLargeDiameter(text) ? DiameterConstraint::AboveEightInch : DiameterConstraint::BelowEightInch;
            RefillList(0, text);
        }
        RefillList(added, text);
        Row& row = m_rows[added];
        row.type->ChangeValue(text);
        row.typeValue = text;
        row.ageValue = m_rows[0].ageValue;
        row.countValue = 1;
        row.count->SetValue(1);
        row.specialForm = 0;
        row.specialData.clear();
        SetEditMarker(false, added);
        ShowRow(added, true);
        ++m_groupCount;
        UpdateTotal();
        ShowAges();
        m_rows[0].count->SetFocus();
        Relayout();
    });
}

void VesselConfiguration::OnRemoveGroup2(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfiguration::OnRemoveGroup2", [&] {
        if (m_groupCount < 2)
            return;
        FreezeShown freeze(this);
        TakeAges();
        if (m_groupCount == 3) {
            // The third group moves up as a whole.
            Row& second = m_rows[1];
            const Row& third = m_rows[2];
            second.typeValue = third.type->GetValue();
            second.countValue = third.countValue;
            second.ageValue = third.ageValue;
            second.specialForm = third.specialForm;
            second.specialData = third.specialData;
            second.type->ChangeValue(second.typeValue);
            second.list->SetStringValue(second.typeValue);
            second.count->SetValue(static_cast<int>(second.countValue));
            second.nominal->SetBitmap(third.nominal->GetBitmap());
            ShowRow(2, false);
            m_groupCount = 2;
        } else {
            // One group left: any element diameter again.
            wxString text = m_rows[0].type->GetValue();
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

void VesselConfiguration::OnRemoveGroup3(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfiguration::OnRemoveGroup3", [&] {
        if (m_groupCount < 3)
            return;
        FreezeShown freeze(this);
        ShowRow(2, false);
        m_groupCount = 2;
        UpdateTotal();
        m_rows[0].count->SetFocus();
        Relayout();
    });
}

void VesselConfiguration::OnEditNominal(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VesselConfiguration::OnEditNominal", [&] {
        const int group = event.GetId() - kNominalId;
        if (group >= 0 && group < m_groupCount)
            EditNominalSpecifications(group);
    });
}

void VesselConfiguration::EditNominalSpecifications(int group)
{
    ROProject& p = *m_project;
    TakeAges();
    const Row& row = m_rows[group];
    long first = 1;
    for (int g = 0; g < group; ++g)
        first += m_rows[g].countValue;
    const std::string type = row.type->GetValue().utf8_string();
    ROElementSpecification spec;
    spec.modelName = type;
    p.GetElementSpecification(spec, m_pass, m_stage, first);
    ROElementSpecification base;
    base.modelName = type;
    p.GetElementSpecificationFromMasterData(base, m_pass, m_stage, first);
    ROElementEditor editor(p.GetUnitSystemDisplay(), this);
    if (editor.EditSpecification(spec, base) != wxID_APPLY)
        return;
    // The positions of the group carry its own age and the flow limits of its element type.
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
    spec.feedFlowMax = Settings::GetSetting("RO", "flow.feed.max", "-", type, water).GetDoubleValue();
    spec.concentrateFlowMin = Settings::GetSetting("RO", "flow.conc.min", "-", type, water).GetDoubleValue();
    spec.membraneAge = row.ageValue;
    const long last = std::min(first + row.countValue - 1, kMaxElements);
    for (long position = first; position <= last; ++position)
        SaveElementConfigToDetails(p, spec, m_pass, m_stage, static_cast<int>(position));
    SetEditMarker(spec.edited, group);
    p.SetChanged(true);
    p.SetStatus(2);
}

void VesselConfiguration::OnOK(wxCommandEvent&)
{
    gui_utils::GuardHandler("VesselConfiguration::OnOK", [&] {
        TakeAges();
        m_records.clear();
        for (int g = 0; g < m_groupCount; ++g) {
            const Row& row = m_rows[g];
            VesselGroup group;
            group.elementType = row.type->GetValue().utf8_string();
            group.count = row.countValue;
            group.membraneAge = row.ageValue;
            group.specialForm = row.specialForm;
            group.specialData = row.specialData;
            m_records.push_back(group);
        }
        const VesselGroup& first = m_records.front();
        m_vesselConfig = m_groupCount > 1 || first.specialForm != 0 ||
                         std::fabs(first.membraneAge - m_passAge) > kAgeTolerance;
        UpdateTotal();
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
    });
}

void VesselConfiguration::SaveToDetails()
{
    ROProject& p = *m_project;
    PassDetail(p, "stage/vessel.config", m_pass, m_stage).SetValue(m_vesselConfig);
    PassDetail(p, "stage/vessel.element.types", m_pass, m_stage).SetValue(static_cast<long>(m_records.size()));
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const int g = static_cast<int>(i) + 1;
        const VesselGroup& group = m_records[i];
        PassDetail(p, Numbered("stage/vessel.element.type", g), m_pass, m_stage).SetValue(wxString::FromUTF8(group.elementType));
        PassDetail(p, Numbered("stage/vessel.element.count", g), m_pass, m_stage).SetValue(group.count);
        PassDetail(p, Numbered("stage/vessel.membrane.age", g), m_pass, m_stage).SetValue(group.membraneAge);
        PassDetail(p, Numbered("stage/vessel.special.form", g), m_pass, m_stage).SetValue(group.specialForm);
        PassDetail(p, Numbered("stage/vessel.special.data", g), m_pass, m_stage).SetValue(wxString::FromUTF8(group.specialData));
    }
}
