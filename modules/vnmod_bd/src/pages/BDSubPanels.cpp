#include "BDSubPanels.h"

#include <vngui/controls/VtStaticText.h>

namespace bd
{

namespace layout
{
wxSizerFlags FlagsCentreLRB() { return wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3); }
wxSizerFlags FlagsRightAll() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxALL, 3); }
wxSizerFlags FlagsCentreLRBStretch() { return wxSizerFlags(1).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3); }
wxSizerFlags FlagsRightLRT() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3); }
wxSizerFlags FlagsVCentreLRT() { return wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3); }
wxSizerFlags FlagsRightLB() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxBOTTOM, 3); }

void Place(wxSizer* sizer, wxWindow* window, const wxSizerFlags& flags)
{
    wxSizerItem* item = window && sizer ? sizer->GetItem(window) : nullptr;
    if (!item)
        return;
    item->SetFlag(flags.GetFlags());
    item->SetBorder(flags.GetBorderInPixels());
    item->SetProportion(flags.GetProportion());
}
} // namespace layout

namespace
{

// The first row of a sub-panel's grid: stretching spacers that keep the columns apart.
void AddSpacerRow(wxFlexGridSizer* grid, int columns)
{
    for (int i = 0; i < columns; ++i)
        grid->Add(4, 4, layout::FlagsCentreLRBStretch());
}

} // namespace

// ---- backwash -------------------------------------------------------------------------------

BDBackwashPanel::BDBackwashPanel(BDProject* project, wxWindow* parent, int id, const wxString& title,
                                 const wxString& label, const wxString& temperatureDetail)
    // The plant design page's status: an edit here must not set the project back below it.
    : DetailPage(project, parent, 2, BDLabelledPageModule(), -1), m_title(title), m_label(label),
      m_detail(temperatureDetail)
{
    SetName(wxString()); // the panel's window has no name
    if (id != wxID_ANY)
        SetId(id);
    Create();
}

void BDBackwashPanel::DoCreateControls()
{
    m_grid = CreateFrame(m_title);
    Fit();
    // The first cell of the temperature line, so that label, value and unit stand in columns 2 to 4.
    m_grid->Add(15, 4, layout::FlagsCentreLRBStretch());
    m_temperature = AddInputRow(m_label, m_detail, wxString::FromUTF8("\xC2\xB0" "C"), 0.0, 100.0);
}

wxFlexGridSizer* BDBackwashPanel::CreateFrame(const wxString& title)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* box = new VtStaticBoxSizer(wxVERTICAL, this, title);
    top->Add(box, 1, wxEXPAND | wxLEFT, 5);
    AddLocalizeableCtrl(box);
    auto* grid = new wxFlexGridSizer(0, 4, 5, 0);
    box->Add(grid, 0, wxALL, 3);
    AddSpacerRow(grid, 4);
    return grid;
}

InputCombination<double>* BDBackwashPanel::AddInputRow(const wxString& label, const wxString& detail,
                                                       const wxString& unitKey, double minimum, double maximum)
{
    // Shown again by the translation pass (on creation, a unit-system change and a language
    // switch), not with the page's values: nothing but this line writes the temperature.
    return AddInputLine(this, m_grid, label, detail, 1, unitKey, minimum, maximum, false);
}

void BDBackwashPanel::DoUpdateValues()
{
    CalculateDesign();
}

} // namespace bd
