#include <vnbase/projectwindow/ProjectInformationPanel.h>

#include <vnbase/project/MetaProject.h>
#include <vngui/app/Events.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace {
// Window id and detail key of the sixteen text fields, in order (index 0: the number).
struct FieldInfo {
    int id;
    const char* key;
};
constexpr FieldInfo kFields[16] = {
    {10001, "project/prj.no"},       {10003, "project/prj.title"},    {10004, "project/prj.subtitle"},
    {10005, "project/prj.comment"},  {10006, "project/cc.name"},      {10007, "project/cc.location"},
    {10008, "project/cc.agent"},     {10009, "project/cc.mail"},      {10010, "project/cc.phone"},
    {10011, "project/cc.fax"},       {10012, "project/ac.name"},      {10013, "project/ac.location"},
    {10014, "project/ac.agent"},     {10015, "project/ac.mail"},      {10016, "project/ac.phone"},
    {10017, "project/ac.fax"}};

int PrintoutIndex(const wxString& system)
{
    return system == "user" ? 2 : system == "us" ? 1 : 0;
}
} // namespace

ProjectInformationPanel::ProjectInformationPanel(MetaProject* project, wxWindow* parent, int windowId,
                                                 const wxPoint& position, const wxSize& size, long style)
    : VtPanel(parent, windowId, position, size, style, wxString()), m_project(project)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    BindEvents();
    UpdateUnits(true);
    m_printout->SetSelection(PrintoutIndex(m_project->GetUnitSystem()));
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    SetTransferDetails();
}

wxTextCtrl* ProjectInformationPanel::GetField(int windowId) const
{
    for (std::size_t i = 0; i < 16; ++i)
        if (kFields[i].id == windowId)
            return m_fields[i];
    return nullptr;
}

void ProjectInformationPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN);
    scrolled->SetScrollRate(1, 1);
    top->Add(scrolled, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    scrolledSizer->Add(inner, 1, wxEXPAND);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);

    auto label = [&](wxWindow* parent, const wxString& text, bool bold = false, long style = 0) {
        auto* l = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(text) + ":", wxDefaultPosition,
                                   wxDefaultSize, style);
        if (bold)
            l->SetFont(l->GetFont().Bold());
        m_labels.emplace_back(l, text);
        return l;
    };
    auto field = [&](wxWindow* parent, std::size_t index, long extra = 0, wxSize size = wxSize(100, -1)) {
        // The program's own text field: it takes Enter and colours itself as an input.
        auto* f = new VtTextCtrl(parent, kFields[index].id, wxString(), wxDefaultPosition, size,
                                 wxTE_RICH2 | wxTE_PROCESS_ENTER | extra);
        m_fields[index] = f;
        return f;
    };
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;

    auto* description = new wxStaticBoxSizer(wxVERTICAL, inner, _("Project description"));
    m_boxes.emplace_back(description, wxTRANSLATE("Project description"));
    innerSizer->Add(description, 0, wxEXPAND | wxALL, 3);
    wxWindow* box = description->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    description->Add(grid, 0, wxEXPAND | wxALL, 3);
    grid->Add(label(box, wxTRANSLATE("Project No."), true), 0, labelFlags, 3);
    auto* numberRow = new wxBoxSizer(wxHORIZONTAL);
    numberRow->Add(field(box, 0), 0, wxALL, 3);
    numberRow->Add(label(box, wxTRANSLATE("Date")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_date = new wxDatePickerCtrl(box, 10002, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    numberRow->Add(m_date, 0, wxALL, 3);
    numberRow->Add(label(box, wxTRANSLATE("Modified")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_modified = new wxDatePickerCtrl(box, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    m_modified->Disable();
    numberRow->Add(m_modified, 0, wxALL, 3);
    grid->Add(numberRow, 0, wxALL, 0);
    grid->Add(label(box, wxTRANSLATE("Project title"), true), 0, labelFlags, 3);
    grid->Add(field(box, 1), 1, wxEXPAND | wxALL, 3);
    grid->Add(label(box, wxTRANSLATE("Project subtitle")), 0, labelFlags, 3);
    grid->Add(field(box, 2), 1, wxEXPAND | wxALL, 3);
    description->Add(label(box, wxTRANSLATE("Remarks")), 0, wxALL, 3);
    description->Add(field(box, 3, wxTE_MULTILINE, wxSize(100, 65)), 1, wxEXPAND | wxALL, 3);

    auto contact = [&](const wxString& title, std::size_t first) {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, inner, wxGetTranslation(title));
        m_boxes.emplace_back(sizer, title);
        innerSizer->Add(sizer, 0, wxEXPAND | wxALL, 3);
        wxWindow* b = sizer->GetStaticBox();
        auto* g = new wxFlexGridSizer(2);
        g->AddGrowableCol(1);
        sizer->Add(g, 0, wxEXPAND | wxALL, 3);
        g->Add(label(b, wxTRANSLATE("Name")), 0, labelFlags, 3);
        g->Add(field(b, first), 1, wxEXPAND | wxALL, 3);
        g->Add(label(b, wxTRANSLATE("Location")), 0, labelFlags, 3);
        g->Add(field(b, first + 1), 1, wxEXPAND | wxALL, 3);
        const char* pairs[2][2] = {{wxTRANSLATE("Contact"), wxTRANSLATE("Mail")}, {wxTRANSLATE("Phone"), wxTRANSLATE("Fax")}};
        for (int r = 0; r < 2; ++r) {
            g->Add(label(b, pairs[r][0]), 0, labelFlags, 3);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(field(b, first + 2 + 2 * r), 2, wxALL, 3);
            // Right-aligned from the start: GTK takes a label's alignment only when it is made.
            auto* second = label(b, pairs[r][1], false, wxALIGN_RIGHT);
            second->SetMinSize(wxSize(80, -1));
            row->Add(second, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            row->Add(field(b, first + 3 + 2 * r), 2, wxALL, 3);
            g->Add(row, 1, wxEXPAND);
        }
    };
    contact(wxTRANSLATE("Customer"), 4);
    contact(wxTRANSLATE("Designer"), 10);

    auto* radios = new wxBoxSizer(wxVERTICAL);
    innerSizer->Add(radios, 1, wxEXPAND);
    const wxString printoutItems[] = {_("&International"), _("U.S. &American"), _("&User defined")};
    m_printout = new wxRadioBox(inner, 10018, _("Unit System for Printout"), wxDefaultPosition, wxDefaultSize, 3,
                                printoutItems, 1, wxRA_SPECIFY_ROWS);
    radios->Add(m_printout, 0, wxEXPAND | wxALL, 3);
    const wxString roundItems[] = {_("&International"), _("U.S. &American")};
    m_rounding = new wxRadioBox(inner, 10019, _("Unit System for Rounding"), wxDefaultPosition, wxDefaultSize, 2,
                                roundItems, 1, wxRA_SPECIFY_ROWS);
    radios->Add(m_rounding, 0, wxEXPAND | wxALL, 3);

    m_printoutSystem = m_project->GetUnitSystem();
    m_printout->SetSelection(PrintoutIndex(m_printoutSystem));
    m_roundSystem = m_project->GetRoundSystem();
    m_rounding->SetSelection(m_roundSystem == "us" ? 1 : 0);
    SetTransferDetails();
    SetValidators();
    TransferDataToWindow();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
}

void ProjectInformationPanel::SetTransferDetails()
{
    m_transfers.clear();
    GeneralProjectData* data = m_project->GetProjectData();
    // Every text field of the page has its detail: a project that lacks one (remarks, contact
    // data) gets it empty, so what the user types there is kept and stored.
    for (const FieldInfo& field : kFields) {
        if (data->FindDetail(field.key))
            continue;
        const wxString key = wxString::FromUTF8(field.key);
        DetailData text(key.BeforeFirst('/'), key.AfterFirst('/'), "string", "n/a");
        text.SetValue(wxString());
        data->AddDetail(key, &text);
    }
    // Details a general data object lacks get no binding: the page shows them empty.
    auto bind = [&](int flags, void* variable, wxWindow* control, const char* key) {
        if (DetailData* detail = data->FindDetail(key))
            m_transfers.push_back(std::make_unique<TransferDetail>(flags, variable, control, detail));
    };
    bind(3, &m_texts[0], m_fields[0], kFields[0].key);
    bind(1, &m_projectDate, m_date, "project/prj.date");
    bind(0, &m_modDate, m_modified, "project/mod.date");
    bind(3, &m_texts[1], m_fields[1], kFields[1].key);
    for (std::size_t i = 2; i < 16; ++i)
        bind(1, &m_texts[i], m_fields[i], kFields[i].key);
}

void ProjectInformationPanel::SetValidators()
{
    for (std::size_t i = 0; i < 16; ++i)
        m_fields[i]->SetValidator(TextEnterValidator(&m_texts[i]));
}

void ProjectInformationPanel::BindEvents()
{
    Bind(wxEVT_TEXT_ENTER, &ProjectInformationPanel::OnTextEnter, this, 10001);
    Bind(wxEVT_TEXT_ENTER, &ProjectInformationPanel::OnTextEnter, this, 10003, 10017);
    Bind(wxEVT_TEXT, &ProjectInformationPanel::OnTextChanged, this, 10001);
    Bind(wxEVT_TEXT, &ProjectInformationPanel::OnTextChanged, this, 10003, 10017);
    Bind(wxEVT_DATE_CHANGED, &ProjectInformationPanel::OnDateChanged, this, 10002);
    Bind(wxEVT_RADIOBOX, &ProjectInformationPanel::OnPrintoutUnitSystemChanged, this, 10018);
    Bind(wxEVT_RADIOBOX, &ProjectInformationPanel::OnRoundSystemChanged, this, 10019);
}

void ProjectInformationPanel::RefreshFromProject()
{
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
}

bool ProjectInformationPanel::CommitEdits(int windowId)
{
    TransferDataFromWindow();
    bool keyChanged = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(),
                                                            keyChanged, 1.0);
    if (changed) {
        const DetailData* number = m_project->GetProjectData()->FindDetail("project/prj.no");
        const DetailData* title = m_project->GetProjectData()->FindDetail("project/prj.title");
        if ((windowId == 10001 || windowId == 10003) &&
            ((number && number->HasChanged()) || (title && title->HasChanged())))
            events::SendEvent(GetParent(), vtCHANGEWINDOWNAME_EVENT, 33333, 0,
                              m_project->GetProjectNo() + " " + m_project->GetProjectTitle());
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    }
    return changed;
}

void ProjectInformationPanel::OnTextEnter(wxCommandEvent& event)
{
    CommitEdits(event.GetId());
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
}

void ProjectInformationPanel::OnTextChanged(wxCommandEvent& event)
{
    event.Skip();
    // Every keystroke goes into the project at once: nothing typed is lost when the window is
    // closed or saved while the cursor is still in the field. The field keeps its text as typed.
    CommitEdits(event.GetId());
}

void ProjectInformationPanel::OnDateChanged(wxDateEvent& event)
{
    m_projectDate = event.GetDate();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10002);
    enter.SetEventObject(event.GetEventObject());
    OnTextEnter(enter);
}

void ProjectInformationPanel::SetPrintoutUnitSelection(int index)
{
    m_printout->SetSelection(index);
    m_printoutSystem = index == 1 ? "us" : index == 2 ? "user" : "iso";
}

void ProjectInformationPanel::OnPrintoutUnitSystemChanged(wxCommandEvent&)
{
    const wxString previous = m_printoutSystem;
    const int index = m_printout->GetSelection();
    const wxString next = index == 1 ? "us" : index == 2 ? "user" : "iso";
    if (next == previous)
        return;
    m_printoutSystem = next;
    m_project->ChangePrintoutUnitSystem(next);
    events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    events::SendEvent(GetParent(), vtCHANGEUNITSYSTEMPRINTOUT_EVENT, -1, 0, next);
}

void ProjectInformationPanel::OnRoundSystemChanged(wxCommandEvent&)
{
    m_roundSystem = m_rounding->GetSelection() == 1 ? "us" : "iso";
    m_project->SetRoundSystem(m_roundSystem);
}

bool ProjectInformationPanel::Check()
{
    wxString number = m_project->GetProjectNo();
    number.Trim(true);
    if (number.empty()) {
        wxLogError("%s", _("Project identification missing!\n\nPlease specify at least a project number."));
        if (m_fields[0])
            m_fields[0]->SetFocus();
        return false;
    }
    return true;
}

bool ProjectInformationPanel::Validate()
{
    const bool checked = Check();
    return checked && wxPanel::Validate();
}

void ProjectInformationPanel::Localize()
{
    wxWindowUpdateLocker freeze(this);
    for (auto& [box, text] : m_boxes)
        box->GetStaticBox()->SetLabel(wxGetTranslation(text));
    for (auto& [l, text] : m_labels)
        l->SetLabel(wxGetTranslation(text) + ":");
    // A radio box item takes its text as it stands (GTK draws no mnemonic there), so the
    // accelerator marks are left out, as they are when the box is made.
    const auto item = [](wxRadioBox* box, unsigned int index, const wxString& text) {
        box->SetString(index, wxControl::RemoveMnemonics(text));
    };
    m_printout->SetLabel(_("Unit System for Printout"));
    item(m_printout, 0, _("&International"));
    item(m_printout, 1, _("U.S. &American"));
    item(m_printout, 2, _("&User defined"));
    m_rounding->SetLabel(_("Unit System for Rounding"));
    item(m_rounding, 0, _("&International"));
    item(m_rounding, 1, _("U.S. &American"));
    Layout();
}
