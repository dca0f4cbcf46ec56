/*
 * Derives a panel from InitialScalingPanel, handing it the module and the liquid's number, and
 * routes the controls through a static event table to handlers that the class inherits.
 */
#include "VOZIScalingPanel.h"

#include "VOZIAnalysisPages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(VOZIScalingPanel, wxPanel);

// InitialScalingPanel is named as the base table, so events without an entry here go on to its
// entries. EVT_TEXT_ENTER arrives only from text controls created with wxTE_PROCESS_ENTER.
wxBEGIN_EVENT_TABLE(VOZIScalingPanel, InitialScalingPanel)
    EVT_CHECKBOX(InitialScalingPanel::ID_CHECK, VOZIScalingPanel::OnScalingCheckBox)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_RECOVERY, VOZIScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_SALT_PASSAGE, VOZIScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_TEMPERATURE, VOZIScalingPanel::OnInputEnter)
    EVT_TEXT_ENTER(InitialScalingPanel::ID_ADJUSTED_PH, VOZIScalingPanel::OnAdjustedPhEnter)
    EVT_CHOICE(InitialScalingPanel::ID_CHEMICAL, VOZIScalingPanel::OnChemicalChoice)
wxEND_EVENT_TABLE()

VOZIScalingPanel::VOZIScalingPanel(Project* project, int liquid, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : InitialScalingPanel(VOZIWaterAnalysisModule(), project, liquid, parent, id, pos, size, style)
{
}
