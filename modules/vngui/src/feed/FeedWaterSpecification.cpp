#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/app/ShownUnitSystem.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <stdexcept>

namespace
{
wxString Label(const char* text)
{
    return gui_utils::Translate(text) + ":";
}

wxString UnitOf(const char* unit, const std::string& system)
{
    return wxString::FromUTF8(UnitSystemManager::GetUnit(unit, system, true));
}

std::string DisplaySystem(const Project* project)
{
    return gui_utils::ShownUnitSystem(project->GetUnitSystemDisplay());
}

using V = Validator;

// The flow triple stands apart from the others; the time, volume and lines triples have no
// bottom border and keep their fields to the right.
const int kFlowLabelFlags = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT;
const int kFlowUnitFlags = wxALIGN_CENTER_VERTICAL | wxALL;
const int kLaterLabelFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;
const int kLaterFieldFlags = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP;
const int kLaterUnitFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP;
} // namespace

FeedWaterSpecification::FeedWaterSpecification(Project* project, int, wxWindow* parent, int id, const wxPoint& pos,
                                               const wxSize& size, long style, bool flowOnly)
    : wxPanel(parent, id, pos, size, style), m_project(project), m_flowOnly(flowOnly)
{
    const std::string system = DisplaySystem(project);
    m_flowLabel = new wxStaticText(this, wxID_ANY, Label("Source flow rate"));
    m_flowUnit = new wxStaticText(this, wxID_ANY, UnitOf("m3/h", system));
    m_linesLabel = new wxStaticText(this, wxID_ANY, Label("Number of lines"));
    auto* grid = new wxFlexGridSizer(6, 0, 0);
    {
        wxTextCtrl probe(this, wxID_ANY);
        m_fieldSize = wxSize(probe.GetTextExtent("0.123456789101112").GetWidth(), -1);
    }
    // An emptied field stands for 0 (not given), which the lines field raises to one line.
    m_flowCtrl = AddField(grid, m_flowLabel,
                          DoubleValidator(&m_flow, Fixed, 2, V::MinCheck | V::MaxCheck | V::Clamp | V::TrimZeros | V::EmptyTaken, 0.0,
                                          999999.0, 0.0),
                          &m_flow, "project/qbrutto", m_flowUnit, {kFlowLabelFlags, kFlowLabelFlags, kFlowUnitFlags});
    if (!m_flowOnly)
    {
        m_timeLabel = new wxStaticText(this, wxID_ANY, Label("Running time"));
        m_timeUnit = new wxStaticText(this, wxID_ANY, UnitOf("h", system));
        m_volumeLabel = new wxStaticText(this, wxID_ANY, Label("Water volume"));
        m_volumeUnit = new wxStaticText(this, wxID_ANY, UnitOf("m3", system));
        // Below 0 becomes 0; no upper check.
        m_timeCtrl = AddField(grid, m_timeLabel,
                              DoubleValidator(&m_time, Significant, 6, 177 | V::EmptyTaken, 0.0, 999999.0, 0.0), &m_time,
                              "project/lz", m_timeUnit, {kLaterLabelFlags, kLaterFieldFlags, kLaterUnitFlags});
        m_volumeCtrl = AddField(grid, m_volumeLabel,
                                DoubleValidator(&m_volume, Significant, 6, 145 | V::EmptyTaken, 0.0, 999999.0, 0.0), &m_volume,
                                "project/wbrutto", m_volumeUnit,
                                {kLaterLabelFlags | wxALIGN_RIGHT, kLaterFieldFlags, kLaterUnitFlags});
    }
    // At least one line.
    VtTextCtrl* lines = AddField(grid, m_linesLabel, IntegerValidator(&m_lines, static_cast<VtTextCtrlFormat>(3), 145 | V::EmptyTaken, 1, 999999, 0),
             &m_lines, "project/nlines", new wxStaticText(this, wxID_ANY, "[-]"),
             {kLaterLabelFlags, kLaterFieldFlags, kLaterUnitFlags});
    if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame))
        if (wxStatusBar* bar = frame->GetStatusBar())
            for (VtTextCtrl* field : {m_flowCtrl, m_timeCtrl, m_volumeCtrl, lines})
                if (field)
                    field->SetStatusBar(bar);
    SetSizerAndFit(grid);
    // A line not complete yet (no flow entered) cannot be calculated: the block is shown all the
    // same, and the page it sits on reports what the calculation lacks.
    try {
        m_project->CalculateDesign();
    } catch (const std::exception& e) {
        m_project->Log(std::string("Line data entered, design not calculated: ") + e.what());
    }
    TransferDetailToWindow();
}

VtTextCtrl* FeedWaterSpecification::AddField(wxSizer* grid, wxStaticText* label, const wxValidator& validator,
                                             void* variable, const char* detail, wxStaticText* unit,
                                             const CellFlags& flags)
{
    auto* field = new VtTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, m_fieldSize,
                                 wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator);
    field->SetBackgroundColour(wxColour(255, 248, 208));
    field->SetName(detail);
    grid->Add(label, 0, flags.label, 3);
    grid->Add(field, 0, flags.field, 3);
    grid->Add(unit, 0, flags.unit, 3);
    DetailData* stored = m_project->FindDetail(detail, -1, -1, -1, -1);
    if (!stored)
        throw std::runtime_error(std::string("FeedWaterSpecification: the project has no detail ") + detail);
    m_bindings.push_back(std::make_unique<TransferDetail>(TransferDetail::Input | TransferDetail::ReportChange,
                                                          variable, field, stored));
    Bind(wxEVT_TEXT_ENTER, &FeedWaterSpecification::OnFieldUpdate, this, field->GetId());
    return field;
}

bool FeedWaterSpecification::Check() const
{
    return m_flow != 0.0 && (m_flowOnly || m_volume != 0.0);
}

void FeedWaterSpecification::EnableFlowRate(bool enable)
{
    m_flowCtrl->Enable(enable);
}

void FeedWaterSpecification::Localize()
{
    const std::pair<wxStaticText*, const char*> labels[] = {{m_flowLabel, "Source flow rate"},
                                                            {m_timeLabel, "Running time"},
                                                            {m_volumeLabel, "Water volume"},
                                                            {m_linesLabel, "Number of lines"}};
    for (const auto& [label, text] : labels)
        if (label)
            label->SetLabel(Label(text));
    FitToTexts();
}

void FeedWaterSpecification::FitToTexts()
{
    // Longer labels or units (another language, another unit system) widen the block; the
    // host lays it out anew with its new size instead of cutting its last column.
    InvalidateBestSize();
    if (wxSizer* sizer = GetSizer())
    {
        SetMinSize(wxDefaultSize);
        sizer->SetSizeHints(this);
        Layout();
    }
}

void FeedWaterSpecification::UpdateUnit(const std::string& unitSystem)
{
    m_flowUnit->SetLabel(UnitOf("m3/h", unitSystem));
    if (!m_flowOnly)
    {
        m_timeUnit->SetLabel(UnitOf("h", unitSystem));
        m_volumeUnit->SetLabel(UnitOf("m3", unitSystem));
    }
    FitToTexts();
}

// The values are shown and taken in the unit system the labels name: ISO where the project names
// none (an empty name finds no units, and the block could not show its values at all).
void FeedWaterSpecification::TransferDetailToWindow()
{
    TransferDetail::TransferToWindow(m_bindings, wxString::FromUTF8(DisplaySystem(m_project)), 1.0);
    TransferDataToWindow();
}

void FeedWaterSpecification::TransferDetailsFromWindow()
{
    TransferDataFromWindow();
    bool reported = false;
    const bool changed = TransferDetail::TransferFromWindow(m_bindings, wxString::FromUTF8(DisplaySystem(m_project)), reported, 1.0);
    // An edit that changed nothing leaves the project's changed flag as it was: clearing it
    // would let earlier unsaved edits be lost without the question on closing.
    if (!changed)
        return;
    m_project->SetChanged(true);
    m_project->SetStatus(2);
    wxWindow* receiver = this;
    for (int level = 0; level < 4 && receiver && receiver->GetParent(); ++level)
        receiver = receiver->GetParent();
    events::SendEvent(receiver, vtCHANGE_EVENT, -1, 0, wxString());
}

void FeedWaterSpecification::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedWaterSpecification::OnFieldUpdate", [&] {
        TransferDetailsFromWindow();
        // The flow entered before the running time leaves the line incomplete for a moment:
        // no error box for that, the value is kept and the next entry calculates.
        try {
            m_project->CalculateDesign();
        } catch (const std::invalid_argument& e) {
            m_project->Log(std::string("Line data entered, design not calculated: ") + e.what());
        }
        TransferDetailToWindow();
    });
}
