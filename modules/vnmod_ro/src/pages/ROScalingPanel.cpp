/*
 * Connects the inputs of the shared scaling panel to its handlers through a static event table;
 * the constructor only hands the reverse-osmosis analysis module and the caller's arguments to the
 * base class.
 */
#include "ROScalingPanel.h"

#include "ROAnalysisPages.h"

#include <vnmod_ro/ROProject.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ROScalingPanel, wxPanel);

// Recovery, salt passage and temperature share one handler, while the adjusted pH has its own.
// EVT_TEXT_ENTER fires on Enter, not on each keystroke.
wxBEGIN_EVENT_TABLE(ROScalingPanel, InitialScalingPanel)
    EVT_CHECKBOX(InitialScalingPanel::ID_CHECK, ROScalingPanel::OnScalingCheckBox)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_RECOVERY, ROScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_SALT_PASSAGE, ROScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_TEMPERATURE, ROScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_ADJUSTED_PH, ROScalingPanel::OnAdjustedPhEnter)
    EVT_CHOICE(InitialScalingPanel::ID_CHEMICAL, ROScalingPanel::OnChemicalChoice)
wxEND_EVENT_TABLE()

ROScalingPanel::ROScalingPanel(ROProject* project, int liquid, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
    : InitialScalingPanel(ROWaterAnalysisModule(), project, liquid, parent, id, pos, size, style)
{
}
