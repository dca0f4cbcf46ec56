#include "VOZIPostTreatment.h"
#include "VOZIPostTreatmentText.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/numformatter.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

namespace vozi_pages {
using namespace post_treatment_text;

namespace {

enum
{
    ID_CHOICE = 10381,
    ID_SLIDER = 10382,
    ID_DOSE = 10383,
    ID_REPORT_BOX = 10384,
    ID_OTHER_WATER = 10385
};

// A label whose font changed after it was made keeps the size of its first font; it is given
// the room of its text in the font it has now.
void FitToText(wxStaticText* label)
{
    label->SetMinSize(wxSize(label->GetTextExtent(label->GetLabel()).x + 2, -1));
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VOZIChemicalTreatmentPanel, wxPanel);

// The controls a kind lacks send nothing: every kind has the one table.
wxBEGIN_EVENT_TABLE(VOZIChemicalTreatmentPanel, wxPanel)
    EVT_CHOICE(ID_CHOICE, VOZIChemicalTreatmentPanel::OnChemicalSelected)
    EVT_SLIDER(ID_SLIDER, VOZIChemicalTreatmentPanel::OnSliderChanging)
    EVT_COMMAND_SCROLL_CHANGED(ID_SLIDER, VOZIChemicalTreatmentPanel::OnSliderChanged)
    EVT_CHECKBOX(ID_REPORT_BOX, VOZIChemicalTreatmentPanel::OnIncludeInReport)
    EVT_TEXT_ENTER(ID_DOSE, VOZIChemicalTreatmentPanel::OnFeedFlowEnter)
wxEND_EVENT_TABLE()

VOZIChemicalTreatmentPanel::VOZIChemicalTreatmentPanel(int kind, const wxString& title, const wxArrayString& choices,
                                                       const wxString& unit, Project* project, wxWindow* parent,
                                                       int id, const wxPoint& pos, const wxSize& size, long style)
    : m_kind(kind >= None && kind <= BlendOther ? static_cast<Kind>(kind) : None), m_hintText(title),
      m_items(choices), m_unitKey(unit.utf8_string()), m_project(project)
{
    // The window is made without extra styles of its own.
    SetExtraStyle(0);
    Create(parent, id, pos, size, style);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (m_kind != None) {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_hint = new wxStaticText(this, wxID_STATIC, Tr(m_hintText));
        m_hint->Wrap(250);
        top->Add(m_hint, 0, wxALL, 3);
        if (IsBlend())
            CreateBlendTable(top);
        else
            CreateAmountRow(top);
        column->Add(top, 0, wxEXPAND | wxALL, 3);
    }
    column->Add(5, 5, 1, wxALL, 5);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    m_composition = new wxStaticText(this, wxID_STATIC, Tr("Water composition after this treatment step") + ":");
    bottom->Add(m_composition, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_report = new wxCheckBox(this, ID_REPORT_BOX, Tr("Include in report"));
    m_report->SetValue(false);
    // A split branch is reported through its combination, never on its own.
    if (m_kind == Fraction)
        m_report->Disable();
    bottom->Add(m_report, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    column->Add(bottom, 0, wxEXPAND | wxALL, 3);
    SetSizer(column);
    UpdateUnits();
    Centre(wxBOTH);
}

void VOZIChemicalTreatmentPanel::CreateAmountRow(wxSizer* top)
{
    // What is dosed (or split), the slider with its limits and its value, and the unit.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (m_kind == Chemical) {
        m_choice = new wxChoice(this, ID_CHOICE);
        m_choice->Append(m_items);
        m_choice->SetSelection(0);
        row->Add(m_choice);
    } else {
        m_itemLabel = new wxStaticText(this, wxID_STATIC, Tr("Fraction") + ":");
        row->Add(m_itemLabel);
    }
    const long style = wxSL_HORIZONTAL | wxSL_TOP | wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL;
    if (m_kind == Fraction) {
        m_slider = new VtDoubleSlider(this, ID_SLIDER, 0, 25, 1, 99, wxDefaultPosition, wxSize(180, -1), style);
    } else {
        m_slider = new VtDoubleSlider(this, ID_SLIDER, 1, 0, 0, 10000, wxDefaultPosition, wxSize(180, -1), style);
        m_slider->SetPageSize(250);
    }
    row->Add(m_slider, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_sliderUnit = new wxStaticText(this, wxID_STATIC, Unit(m_project, m_unitKey.c_str()));
    // Only the slider keeps a border: the unit stands right beside its value label.
    row->Add(m_sliderUnit, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 3);
}

void VOZIChemicalTreatmentPanel::CreateBlendTable(wxSizer* top)
{
    // Permeate, the water blended in (the only entry) and the blend, each as a flow and as its
    // share of the blend.
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // At least 50 pixels, and as wide as a flow of five digits with two decimals needs beside the
    // entry's padding: in a themed entry 50 pixels do not even show the blend's constant "100.00".
    int width = 50;
    {
        wxTextCtrl probe(this, wxID_ANY);
        width = std::max(width, probe.GetTextExtent("12345.12").x + 16);
        probe.Hide();
    }
    const auto text = [&](const wxString& label, int flags) {
        auto* t = new wxStaticText(this, wxID_STATIC, label);
        grid->Add(t, 0, flags | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return t;
    };
    // Every value is at least 0: a typed negative feed is refused with that range, a negative
    // share or flow set by the program is shown as 0. The flows have no upper limit. An emptied
    // feed is no feed given: the blend takes none.
    const auto field = [&](int id, bool input, const char* name, double* value) {
        auto* f = new VtTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 input ? wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_RIGHT | wxTE_RICH2
                                       : wxTE_READONLY | wxTE_RICH | wxTE_RIGHT | wxTE_RICH2);
        f->SetName(name);
        DoubleValidator validator(value, input ? Significant : Fixed, input ? 6 : 2,
                                  Validator::MinCheck | Validator::Clamp | (input ? Validator::EmptyTaken : 0), 0.0,
                                  999999.0, 0.0);
        if (input && !m_items.empty())
            validator.SetFieldName(Tr(m_items[0]));
        f->SetValidator(validator);
        // The one entry of the table keeps its colour whenever its validator shows it in range.
        if (input) {
            const wxColour entry(255, 248, 208);
            static_cast<Validator*>(f->GetValidator())->SetDefaultColor(entry);
            f->SetBackgroundColour(entry);
        }
        grid->Add(f, 0, wxEXPAND | wxALL, 3);
        return f;
    };
    grid->Add(5, 5);
    m_flowHeader = text(Tr("Flow rate"), wxALIGN_CENTER_HORIZONTAL);
    m_fractionHeader = text(Tr("Fraction"), wxALIGN_CENTER_HORIZONTAL);
    grid->Add(5, 5);
    m_unit = text(wxEmptyString, wxALIGN_CENTER_HORIZONTAL);
    text("[%]", wxALIGN_CENTER_HORIZONTAL);
    m_rowLabels[0] = text(Tr("Permeate") + ":", wxALIGN_RIGHT);
    m_blendFields[0] = field(wxID_ANY, false, "blend.flow.perm", &m_flowsShown[0]);
    m_blendFields[3] = field(wxID_ANY, false, "blend.fraction.perm", &m_fractions[0]);
    m_rowLabels[1] = text(Tr("Feed") + ":", wxALIGN_RIGHT);
    m_field = field(ID_DOSE, true, "treatment.amount", &m_flowsShown[1]);
    m_blendFields[1] = m_field;
    m_blendFields[4] = field(wxID_ANY, false, "blend.fraction.feed", &m_fractions[1]);
    m_rowLabels[2] = text(Tr("Blend") + ":", wxALIGN_RIGHT);
    wxFont bold = m_rowLabels[2]->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_rowLabels[2]->SetFont(bold);
    FitToText(m_rowLabels[2]);
    m_blendFields[2] = field(wxID_ANY, false, "blend.flow", &m_flowsShown[2]);
    m_blendFields[5] = field(wxID_ANY, false, "blend.fraction", &m_fractions[2]);
    line->Add(grid, 0, wxALL, 3);
    if (m_kind == BlendOther) {
        // The other water's analysis is entered with the project's waters; the button only
        // names that step here.
        m_otherWaterButton = new wxButton(this, ID_OTHER_WATER, Tr("Enter other water analysis"));
        line->Add(m_otherWaterButton, 0, wxALIGN_BOTTOM | wxALL, 3);
    }
    top->Add(line, 0, wxEXPAND | wxALL, 3);
}

std::string VOZIChemicalTreatmentPanel::GetChemical() const
{
    return m_chemicalKey;
}

void VOZIChemicalTreatmentPanel::TakeSelectedChemical()
{
    if (m_choice && m_choice->GetSelection() >= 0)
        m_chemicalKey = post_treatment::ChemicalKey(m_choice->GetStringSelection().utf8_string());
}

std::string VOZIChemicalTreatmentPanel::SelectFirstChemical()
{
    if (m_choice && m_choice->GetCount() > 0)
        m_choice->SetSelection(0);
    TakeSelectedChemical();
    return m_chemicalKey;
}

void VOZIChemicalTreatmentPanel::SetChemical(const std::string& key)
{
    if (!m_choice)
        return;
    // A chemical the choice does not offer leaves the selection as it is; the key follows what
    // the choice shows.
    for (unsigned i = 0; i < m_choice->GetCount(); ++i)
        if (post_treatment::ChemicalKey(m_choice->GetString(i).utf8_string()) == post_treatment::ChemicalKey(key)) {
            m_choice->SetSelection(static_cast<int>(i));
            break;
        }
    TakeSelectedChemical();
}

void VOZIChemicalTreatmentPanel::SetDose(double amount)
{
    m_amount = std::isfinite(amount) ? amount : 0.0;
    // A dose is held in tenths, a share in whole percent: what the slider can show.
    if (SliderScale() > 0.0)
        m_amount = std::trunc(m_amount * SliderScale() + 0.5) / SliderScale();
    ShowAmount();
}

void VOZIChemicalTreatmentPanel::SetDoseRange(double lower, double upper)
{
    m_lower = std::isfinite(lower) ? lower : 0.0;
    m_upper = std::isfinite(upper) ? std::max(m_lower, upper) : m_lower;
    // Only a range given here replaces the one the slider was built with.
    if (m_slider) {
        const double scale = SliderScale();
        const int lo = static_cast<int>(std::trunc(m_lower * scale));
        const int hi = std::max(lo, static_cast<int>(std::trunc(m_upper * scale + 0.5)));
        m_slider->SetRange(lo, std::max(hi, lo + 1)); // a slider needs two positions
        if (m_kind == Chemical)
            m_slider->SetPageSize(250); // a new range resets the page to a tenth of it
    }
    ShowAmount();
}

void VOZIChemicalTreatmentPanel::SetIncludeInReport(bool checked, bool enabled)
{
    if (!m_report || m_kind == Fraction)
        return;
    m_report->SetValue(checked);
    m_report->Enable(enabled);
}

void VOZIChemicalTreatmentPanel::SetFlows(double permeate, double feed)
{
    // Both at once: without any flow the shares stay those of the flows shown before.
    m_permeateFlow = std::isfinite(permeate) ? permeate : 0.0;
    m_amount = std::isfinite(feed) ? feed : 0.0;
    ShowAmount();
}

void VOZIChemicalTreatmentPanel::ShowBlendTable()
{
    const std::string system = System(m_project);
    m_flowsShown[0] = UnitSystemManager::FromISO(std::string("m3/h"), system, m_permeateFlow);
    m_flowsShown[1] = UnitSystemManager::FromISO(m_unitKey, system, m_amount);
    ShowBlendShares();
}

void VOZIChemicalTreatmentPanel::ShowBlendShares()
{
    m_flowsShown[2] = m_flowsShown[0] + m_flowsShown[1];
    // Without any flow the shares stay as they were.
    if (m_flowsShown[2] > 0.0) {
        m_fractions[0] = m_flowsShown[0] / m_flowsShown[2] * 100.0;
        m_fractions[1] = m_flowsShown[1] / m_flowsShown[2] * 100.0;
    }
    m_fractions[2] = 100.0;
    for (wxTextCtrl* field : m_blendFields)
        if (field && field->GetValidator())
            field->GetValidator()->TransferToWindow();
}

void VOZIChemicalTreatmentPanel::ShowAmount()
{
    if (IsBlend()) {
        ShowBlendTable();
        return;
    }
    if (m_slider) {
        wxSlider* slider = m_slider->GetSlider();
        const int position = static_cast<int>(std::trunc(m_amount * SliderScale() + 0.5));
        m_slider->SetValue(std::clamp(position, slider->GetMin(), slider->GetMax()));
    }
}

void VOZIChemicalTreatmentPanel::Post(int id, long value)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetExtraLong(value);
    if (wxWindow* owner = GetParent())
        owner->GetEventHandler()->ProcessEvent(event);
}

void VOZIChemicalTreatmentPanel::OnChemicalSelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("post-treatment chemical", [&] {
        TakeSelectedChemical();
        if (m_choice && m_choice->GetCount() > 1)
            Post(ID_TREATMENT_PARAMETER);
    });
}

void VOZIChemicalTreatmentPanel::OnSliderChanging(wxCommandEvent& event)
{
    // While the slider moves only the value is taken (and its label follows); its release posts
    // the change.
    const int position = m_slider->GetValue();
    m_slider->SetValue(position);
    m_amount = position / SliderScale();
    event.Skip();
}

void VOZIChemicalTreatmentPanel::OnSliderChanged(wxScrollEvent&)
{
    gui_utils::GuardHandler("post-treatment dose slider", [&] {
        const int position = m_slider->GetValue();
        m_slider->SetValue(position);
        m_amount = position / SliderScale();
        Post(ID_TREATMENT_PARAMETER);
    });
}

void VOZIChemicalTreatmentPanel::OnIncludeInReport(wxCommandEvent&)
{
    gui_utils::GuardHandler("post-treatment report box", [&] { Post(ID_TREATMENT_REPORT, m_report->GetValue() ? 1 : -1); });
}

void VOZIChemicalTreatmentPanel::OnFeedFlowEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("post-treatment blend flow", [&] {
        // The field's validator has taken the typed flow (an emptied field is 0); the permeate
        // stays as the design gives it.
        if (!IsBlend() || !Validate() || !TransferDataFromWindow())
            return;
        m_amount = UnitSystemManager::ToISO(m_unitKey, System(m_project), m_flowsShown[1]);
        ShowBlendShares();
        Post(ID_TREATMENT_PARAMETER);
    });
}

void VOZIChemicalTreatmentPanel::Localize()
{
    if (m_otherWaterButton)
        m_otherWaterButton->SetLabel(Tr("Enter other water analysis"));
    if (m_hint) {
        m_hint->SetLabel(Tr(m_hintText));
        m_hint->Wrap(250);
    }
    if (m_itemLabel)
        m_itemLabel->SetLabel(Tr("Fraction") + ":");
    if (m_flowHeader) {
        m_flowHeader->SetLabel(Tr("Flow rate"));
        m_fractionHeader->SetLabel(Tr("Fraction"));
        const char* rows[3] = {"Permeate", "Feed", "Blend"};
        for (int i = 0; i < 3; ++i)
            m_rowLabels[i]->SetLabel(Tr(rows[i]) + ":");
        FitToText(m_rowLabels[2]);
    }
    if (m_composition)
        m_composition->SetLabel(Tr("Water composition after this treatment step") + ":");
    if (m_report)
        m_report->SetLabel(Tr("Include in report"));
    ShowAmount();
    Layout();
}

void VOZIChemicalTreatmentPanel::UpdateUnits()
{
    // Only a flow has another unit in another system; a dose keeps the unit it was built with
    // (the same in every system), a share is in percent.
    if (!IsBlend())
        return;
    m_unit->SetLabel(Unit(m_project, m_unitKey.c_str()));
    ShowAmount();
}

} // namespace vozi_pages
