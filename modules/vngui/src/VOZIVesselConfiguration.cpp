/*
 * This dialog edits how the elements of a stage's vessel are split into one to three groups, each
 * with its own type, count and membrane age. The constructor copies the project's details into
 * m_groups, and the handlers work on that copy: they take in the controls, change the groups and
 * show them again. Confirming evens out the counts and decides whether the stage still needs a
 * vessel configuration. None of the handlers writes to the project; that happens in SaveToDetails.
 * Code throughout relies on m_groups never being empty.
 */
#include <vngui/VOZIVesselConfiguration.h>

#include <vndb/MasterDatabase.h>
#include <vngui/FieldText.h>
#include <vngui/HandlerGuard.h>
#include <vngui/ImageLoader.h>
#include <vngui/NominalElementSpecifications.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Returns the project's own detail, so setting a value on the result changes the project. Left at
// -1, the stage is passed on as such, which is how the pass's membrane age is read.
DetailData& PassDetail(Project& project, const wxString& key, int pass, int stage = -1)
{
    DetailData* d = project.FindDetail(key, pass, stage, -1, -1);
    if (!d)
        throw std::runtime_error("The project lacks the detail " + key.utf8_string() + ".");
    return *d;
}

using field_text::Label;

// A picture of the graphics archive, or the matching stock picture when the archive lacks it.
wxBitmap Picture(const wxString& name, const wxArtID& stock)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    return bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
}


} // namespace

VOZIVesselConfiguration::VOZIVesselConfiguration(Project* project, const std::string& moduleType, int pass, int stage,
                                         long maxElements, wxWindow* parent, bool editNominal)
    : wxDialog(parent, 17100, Tr("Vessel configuration"), wxDefaultPosition, wxSize(400, 300),
               wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL),
      m_project(project), m_moduleType(moduleType), m_maxElements(std::max(1L, maxElements)),
      m_editNominal(editNominal), m_pass(pass),
      m_stage(stage)
{
    Project& p = *m_project;
    m_passAge = PassDetail(p, "pass/membrane.age", m_pass).GetDoubleValue();
    m_vesselConfig = PassDetail(p, "stage/vessel.config", m_pass, m_stage).GetBoolValue();
    if (m_vesselConfig) {
        // The limits match the three rows of the dialog. A stored 0 is read as 1 and a stored 5 as
        // 3, so at least one group exists and m_rows is never indexed past its end.
        const long groups = std::clamp(PassDetail(p, "stage/vessel.element.types", m_pass, m_stage).GetLongValue(), 1L, 3L);
        for (long g = 1; g <= groups; ++g) {
            const wxString n = wxString::Format("%ld", g);
            VesselGroup group;
            group.elementType = PassDetail(p, "stage/vessel.element.type." + n, m_pass, m_stage).GetStdStringValue();
            group.count = PassDetail(p, "stage/vessel.element.count." + n, m_pass, m_stage).GetLongValue();
            group.membraneAge = PassDetail(p, "stage/vessel.membrane.age." + n, m_pass, m_stage).GetDoubleValue();
            group.specialForm = PassDetail(p, "stage/vessel.special.form." + n, m_pass, m_stage).GetLongValue();
            group.specialData = PassDetail(p, "stage/vessel.special.data." + n, m_pass, m_stage).GetStdStringValue();
            m_groups.push_back(group);
        }
    } else {
        // A plain stage is shown as a single group of the pass's age. OnOK uses the same equality
        // to recognise a plain stage again.
        VesselGroup group;
        group.elementType = PassDetail(p, "stage/element.type", m_pass, m_stage).GetStdStringValue();
        group.count = PassDetail(p, "stage/element.count", m_pass, m_stage).GetLongValue();
        group.membraneAge = m_passAge;
        m_groups.push_back(group);
    }
    // The two lists run in parallel: the diameter at an index belongs to the name at that index,
    // so both must grow together. Elements of status "D" are not offered, though ShowGroups still
    // displays one that the project already uses.
    for (const auto& row : MasterDatabase::GetROElements(m_moduleType, DiameterConstraint::Any))
        if (row.status != "D") {
            m_elementNames.push_back(wxString::FromUTF8(row.elementname));
            m_elementDiameters.push_back(row.diameter);
        }
    // The element names must be loaded before this call, which fills the choices from them, and
    // ShowGroups needs the finished controls.
    CreateControls();
    ShowGroups();
}

// Builds all three rows at once; ShowGroups later shows as many as there are groups. Each button's
// id is a base plus the row index, and the handlers for default age and nominal data subtract that
// base to find the row, so the bases must stay the same in both places.
void VOZIVesselConfiguration::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(Label(this, Tr("Vessel configuration") + ":", true), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    title->Add(Label(this, wxString::Format("%s %d, %s %d", Tr("Pass"), m_pass, Tr("Stage"), std::max(1, m_stage))), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 3);
    top->Add(title, 0, wxALL, 3);
    // Every row has to fill exactly this many cells, or all later cells shift. The header row is
    // the add button, four titles and two spacers, with a third spacer for the column of edit
    // buttons.
    auto* grid = new wxFlexGridSizer(m_editNominal ? 8 : 7, 3, 4);
    m_add = new wxBitmapButton(this, 17101, Picture("/icons/i16/list-add.xpm", wxART_PLUS));
    m_add->SetToolTip(Tr("Add group"));
    grid->Add(m_add);
    for (const char* header : {"Group", "Element type", "Count", "Membrane age"})
        grid->Add(Label(this, Tr(header), true), 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    if (m_editNominal)
        grid->AddSpacer(1);
    int width = 0;
    {
        wxTextCtrl probe(this, wxID_ANY);
        width = probe.GetTextExtent("000.00").x + 16;
        probe.Hide();
    }
    const DetailData ageSetting = Settings::GetSetting(m_moduleType, "membrane.age.init", "-", "-", "-");
    double ageMax = ageSetting.IsOk() ? ageSetting.GetMaxValue() : 0.0;
    // Without a usable upper limit in the settings, ages up to 99 are accepted.
    if (ageMax <= 0.0)
        ageMax = 99.0;
    for (int g = 0; g < 3; ++g) {
        Row& row = m_rows[g];
        // The first row gets a spacer in place of a remove button, since one group must always
        // remain.
        if (g > 0) {
            row.remove = new wxBitmapButton(this, 17101 + g, Picture("/icons/i16/delete.xpm", wxART_DELETE));
            row.remove->SetToolTip(wxString::Format(Tr("Remove group %d"), g + 1));
            grid->Add(row.remove);
        } else {
            grid->AddSpacer(1);
        }
        row.number = Label(this, wxString::Format("%d", g + 1));
        grid->Add(row.number, 0, wxALIGN_CENTER);
        row.type = new wxChoice(this, 17110 + g, wxDefaultPosition, wxSize(200, -1));
        row.type->SetBackgroundColour(wxColour(255, 248, 208));
        for (const wxString& name : m_elementNames)
            row.type->Append(name);
        grid->Add(row.type);
        // The control itself accepts 0 to 100; the limit of the vessel is applied in
        // OnCountChanged.
        row.count = new wxSpinCtrl(this, 17120 + g, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                   wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 100, 0);
        row.count->SetBackgroundColour(wxColour(255, 248, 208));
        row.count->SetName(wxString::Format("count.%d", g + 1));
        grid->Add(row.count);
        row.age = new VtTextCtrl(this, 17130 + g, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_PROCESS_ENTER | wxTE_RIGHT);
        row.age->SetBackgroundColour(wxColour(255, 248, 208));
        // The validator writes straight into row.ageValue, so the row must stay at the same
        // address for as long as its control exists.
        row.age->SetValidator(DoubleValidator(&row.ageValue, Fixed, 2, 1 | 4 | 16, 0.0, ageMax, 0.0));
        grid->Add(row.age);
        row.unit = Label(this, field_text::UnitLabel(*m_project, "a"));
        grid->Add(row.unit, 0, wxALIGN_CENTER_VERTICAL);
        row.defaultAge = new wxBitmapButton(this, 17135 + g, Picture("/icons/i16/reload.png", wxART_REFRESH));
        row.defaultAge->SetToolTip(Tr("Set default membrane age"));
        grid->Add(row.defaultAge);
        row.count->Bind(wxEVT_SPINCTRL, &VOZIVesselConfiguration::OnSpin, this);
        row.count->Bind(wxEVT_TEXT_ENTER, &VOZIVesselConfiguration::OnCountChanged, this);
        row.defaultAge->Bind(wxEVT_BUTTON, &VOZIVesselConfiguration::OnSetDefaultAge, this);
        if (m_editNominal) {
            row.edit = new wxBitmapButton(this, 17138 + g, wxNullBitmap);
            row.edit->SetToolTip(Tr("Edit nominal element specifications"));
            grid->Add(row.edit);
            row.edit->Bind(wxEVT_BUTTON, &VOZIVesselConfiguration::OnEditNominal, this);
        }
        if (row.remove)
            row.remove->Bind(wxEVT_BUTTON, &VOZIVesselConfiguration::OnRemoveGroup, this);
    }
    // These spacers place the caption under the element types and the total under the counts.
    grid->AddSpacer(1);
    grid->Add(Label(this, Tr("Total number of elements") + ":"), 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(1);
    m_totalField = Label(this, "0", true);
    grid->Add(m_totalField, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxALL, 3);
    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    warning->Add(new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MENU, wxSize(16, 16))),
                 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    warning->Add(Label(this, wxString::Format(Tr("The total number of elements can't exceed %ld!"), m_maxElements)), 0,
                 wxALIGN_CENTER_VERTICAL);
    top->Add(warning, 0, wxALL, 3);
    top->Add(new wxButton(this, wxID_OK, Tr("OK")), 0, wxALIGN_RIGHT | wxALL, 5);
    m_add->Bind(wxEVT_BUTTON, &VOZIVesselConfiguration::OnAddGroup, this);
    Bind(wxEVT_BUTTON, &VOZIVesselConfiguration::OnOK, this, wxID_OK);
}

// Brings the controls in line with m_groups. It overwrites what the user has entered, so a handler
// must call TakeFromControls first or unsaved input is lost.
void VOZIVesselConfiguration::ShowGroups()
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (int g = 0; g < 3; ++g) {
        Row& row = m_rows[g];
        const bool shown = g < static_cast<int>(m_groups.size());
        for (wxWindow* w : {static_cast<wxWindow*>(row.number), static_cast<wxWindow*>(row.type),
                            static_cast<wxWindow*>(row.count), static_cast<wxWindow*>(row.age),
                            static_cast<wxWindow*>(row.unit), static_cast<wxWindow*>(row.defaultAge)})
            w->Show(shown);
        // Removal takes the last group away, so the button appears on that row alone.
        if (row.remove)
            row.remove->Show(shown && g == static_cast<int>(m_groups.size()) - 1);
        if (row.edit)
            row.edit->Show(shown);
        if (!shown)
            continue;
        VesselGroup& group = m_groups[static_cast<std::size_t>(g)];
        if (m_editNominal) {
            // A vessel holds elements of one diameter: the first group's.
            const std::vector<wxString> names = Choosable();
            // The list is rebuilt each time because the choosable names depend on the type of the
            // first group, which may just have changed.
            row.type->Clear();
            for (const wxString& name : names)
                row.type->Append(name);
            const wxString first = wxString::FromUTF8(m_groups.front().elementType);
            // A group whose type no longer fits takes over the first group's type and loses its
            // own specifications, which belonged to the old type. If the first type is not in the
            // list either, the group is left as it is.
            if (std::find(names.begin(), names.end(), wxString::FromUTF8(group.elementType)) == names.end() &&
                std::find(names.begin(), names.end(), first) != names.end()) {
                group.elementType = m_groups.front().elementType;
                group.specialForm = 0;
                group.specialData.clear();
            }
        }
        // The mark tells a group with specifications of its own from one of the catalogue's.
        if (row.edit)
            row.edit->SetBitmap(group.specialForm > 0 ? Picture("/icons/i16/gtk-edit-mark.png", wxART_TICK_MARK)
                                                      : Picture("/icons/i16/gtk-edit.png", wxART_EDIT));
        const wxString type = wxString::FromUTF8(group.elementType);
        // A type the list lacks, such as one of status "D", is added so that it can be selected.
        // Without this the row would show no type, and TakeFromControls would read an empty one
        // back.
        if (row.type->FindString(type, true) == wxNOT_FOUND && !type.empty())
            row.type->Append(type);
        row.type->SetStringSelection(type);
        row.count->SetValue(static_cast<int>(group.count));
        // The validator copies ageValue into the field, so the value has to be set before the
        // transfer.
        row.ageValue = group.membraneAge;
        row.age->GetValidator()->TransferToWindow();
    }
    m_add->Enable(m_groups.size() < 3);
    UpdateTotal();
    // Hidden rows take no space, so the dialog is fitted anew to the rows now shown.
    GetSizer()->SetSizeHints(this);
    Layout();
}

// Names the element types a group may have. A single group may have any of them; from two groups
// on, the diameter of the first one filters the list, so beside a first element of diameter 8 one
// of diameter 4 is left out.
std::vector<wxString> VOZIVesselConfiguration::Choosable() const
{
    if (m_groups.size() < 2)
        return m_elementNames;
    const wxString first = wxString::FromUTF8(m_groups.front().elementType);
    double diameter = -1.0;
    for (std::size_t i = 0; i < m_elementNames.size(); ++i)
        if (m_elementNames[i] == first)
            diameter = m_elementDiameters[i];
    // A diameter still at -1 means the first type is not in the list; all names are then offered
    // instead of none.
    if (diameter < 0.0)
        return m_elementNames;
    std::vector<wxString> names;
    for (std::size_t i = 0; i < m_elementNames.size(); ++i)
        if (std::fabs(m_elementDiameters[i] - diameter) < 1e-6)
            names.push_back(m_elementNames[i]);
    return names;
}

void VOZIVesselConfiguration::TakeFromControls()
{
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        Row& row = m_rows[g];
        // This fills row.ageValue from the field and must come before the value is read further
        // down.
        row.age->GetValidator()->TransferFromWindow();
        const std::string type = row.type->GetStringSelection().utf8_string();
        // Specifications of one element type do not carry over to another.
        if (m_editNominal && type != m_groups[g].elementType) {
            m_groups[g].specialForm = 0;
            m_groups[g].specialData.clear();
        }
        m_groups[g].elementType = type;
        m_groups[g].count = row.count->GetValue();
        m_groups[g].membraneAge = row.ageValue;
    }
}

void VOZIVesselConfiguration::UpdateTotal()
{
    m_total = 0;
    for (const VesselGroup& group : m_groups)
        m_total += group.count;
    m_totalField->SetLabel(wxString::Format("%ld", m_total));
}

void VOZIVesselConfiguration::OnAddGroup(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnAddGroup", [&] {
        TakeFromControls();
        // The decision below depends on m_total, and the counts just taken in may differ from
        // those it was last computed from.
        UpdateTotal();
        if (m_groups.size() >= 3)
            return;
        VesselGroup group;
        group.elementType = m_groups.back().elementType;
        group.membraneAge = m_passAge;
        // The new group takes an element of the last group when the vessel is full.
        if (m_total >= m_maxElements && m_groups.back().count > 1)
            --m_groups.back().count;
        group.count = m_total >= m_maxElements && m_groups.back().count < 1 ? 0 : 1;
        m_groups.push_back(group);
        ShowGroups();
    });
}

void VOZIVesselConfiguration::OnRemoveGroup(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnRemoveGroup", [&] {
        TakeFromControls();
        if (m_groups.size() > 1)
            m_groups.pop_back();
        ShowGroups();
    });
}

void VOZIVesselConfiguration::OnCountChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnCountChanged", [&] {
        TakeFromControls();
        // No vessel holds more elements than it has positions, and every group at least one.
        // Earlier groups keep their counts; a later group gets what is left of the vessel.
        long used = 0;
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const long later = static_cast<long>(m_groups.size() - g - 1);
            // The elements already used and one for each later group are set aside. With room for
            // 7, counts of 2, 9 and 3 become 2, 4 and 1: the second group may have 7 - 2 - 1 = 4,
            // the third 7 - 6 = 1. The lower bound of 1 keeps the range valid, since std::clamp is
            // undefined when its upper limit is below the lower one.
            const long allowed = std::max(1L, m_maxElements - used - later);
            m_groups[g].count = std::clamp(m_groups[g].count, 1L, allowed);
            used += m_groups[g].count;
        }
        ShowGroups();
    });
}

void VOZIVesselConfiguration::OnSpin(wxSpinEvent&)
{
    // OnCountChanged ignores its argument, so an empty event is enough to apply the same limits to
    // the arrow buttons as to the Enter key.
    wxCommandEvent changed;
    OnCountChanged(changed);
}

void VOZIVesselConfiguration::OnSetDefaultAge(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnSetDefaultAge", [&] {
        TakeFromControls();
        // Id 17136 gives index 1, the second row. An id below the base would wrap to a huge index
        // and fail the range check.
        const std::size_t g = static_cast<std::size_t>(event.GetId() - 17135);
        if (g < m_groups.size())
            m_groups[g].membraneAge = m_passAge;
        ShowGroups();
    });
}

void VOZIVesselConfiguration::OnEditNominal(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnEditNominal", [&] {
        // The controls are read first because a newly chosen type discards the old specifications,
        // which must not reach the dialog opened below.
        TakeFromControls();
        const std::size_t g = static_cast<std::size_t>(event.GetId() - 17138);
        if (g >= m_groups.size())
            return;
        VesselGroup& group = m_groups[g];
        NominalElementSpecifications dialog(m_moduleType, wxString::FromUTF8(group.elementType),
                                            group.specialForm > 0 ? wxString::FromUTF8(group.specialData) : wxString(),
                                            m_project->GetUnitSystemDisplay(), this);
        // Leaving the dialog in another way keeps the group unchanged. Applying an empty
        // modification returns the group to the catalogue values, so specialForm is 1 exactly when
        // there is data to go with it.
        if (gui_utils::ShowModal(dialog) == wxID_APPLY) {
            group.specialData = dialog.GetModification().utf8_string();
            group.specialForm = group.specialData.empty() ? 0 : 1;
        }
        ShowGroups();
    });
}

void VOZIVesselConfiguration::OnOK(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIVesselConfiguration::OnOK", [&] {
        wxCommandEvent changed;
        // A count typed without pressing Enter has not been limited yet, so the check runs once
        // more before the dialog ends.
        OnCountChanged(changed);
        // A single group of the pass's age is the plain stage again.
        m_vesselConfig = m_groups.size() > 1 || std::fabs(m_groups.front().membraneAge - m_passAge) > 1e-9 ||
                         m_groups.front().specialForm > 0;
        // EndModal is valid only while the dialog runs modally; otherwise just the return code is
        // set and the window stays open.
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
    });
}

// Writes the groups back under the keys the constructor reads, numbered from 1. Details of groups
// beyond the current number keep their old values; the stored number of groups tells the
// constructor where to stop. The plain stage details for type and count are not touched here.
void VOZIVesselConfiguration::SaveToDetails()
{
    Project& p = *m_project;
    PassDetail(p, "stage/vessel.config", m_pass, m_stage).SetValue(m_vesselConfig);
    PassDetail(p, "stage/vessel.element.types", m_pass, m_stage).SetValue(static_cast<long>(m_groups.size()));
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const wxString n = wxString::Format("%zu", g + 1);
        const VesselGroup& group = m_groups[g];
        PassDetail(p, "stage/vessel.element.type." + n, m_pass, m_stage).SetValue(wxString::FromUTF8(group.elementType));
        PassDetail(p, "stage/vessel.element.count." + n, m_pass, m_stage).SetValue(group.count);
        PassDetail(p, "stage/vessel.membrane.age." + n, m_pass, m_stage).SetValue(group.membraneAge);
        PassDetail(p, "stage/vessel.special.form." + n, m_pass, m_stage).SetValue(group.specialForm);
        PassDetail(p, "stage/vessel.special.data." + n, m_pass, m_stage).SetValue(wxString::FromUTF8(group.specialData));
    }
}
