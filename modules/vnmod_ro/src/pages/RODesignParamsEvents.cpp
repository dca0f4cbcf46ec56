/*
 * Answers what the user changes on the parameter panels of the two passes. The event tables send
 * the controls' events to handlers both panels inherit, where m_pass and the sender's id or
 * address tell which pass and option is meant. A handler writes the choice into the project
 * through PassDetail, adjusts the flows and flags that depend on it, then updates controls and
 * diagram, and mostly ends in Finish or, where the pass needs a new layout, in DefaultArray. The
 * project is the state both panels share, so dependent values have to be stored before controls
 * are updated or events are sent.
 */
#include "RODesignPages.h"
#include "RODesignEventIds.h"
#include "RODesignFieldSupport.h"

#include "RODesignComparison.h"
#include "RODesignComposition.h"
#include <vngui/membrane/MembraneList.h>
#include "RODesignOverview.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include "ROVesselConfiguration.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

using namespace ropages;

// --- Parameters: what the user does ---------------------------------------------------------------

// Each pass routes its controls' events through its own table (the two panels number their
// controls apart: 13341 to 13344 are the first booster's stages and the second booster on
// pass 1, the permeate flows, the partial pass and the pH adjustment on pass 2). The value
// fields' Enter is bound to each field as it is built.
wxBEGIN_EVENT_TABLE(RODesignParamsPass1, RODesignParams)
    EVT_CHOICE(13310, RODesignParamsPass1::OnWaterTypeChoice)
    EVT_SPINCTRL(13301, RODesignParamsPass1::OnStageCountSpin)
    EVT_TEXT_ENTER(13301, RODesignParamsPass1::OnStageCountTextEnter)
    EVT_RADIOBUTTON(13341, RODesignParamsPass1::OnFirstBoosterStageRadio)
    EVT_RADIOBUTTON(13342, RODesignParamsPass1::OnFirstBoosterStageRadio)
    EVT_RADIOBUTTON(13343, RODesignParamsPass1::OnFirstBoosterStageRadio)
    EVT_CHECKBOX(13344, RODesignParamsPass1::OnSecondBoosterCheckBox)
    EVT_RADIOBUTTON(13345, RODesignParamsPass1::OnSecondBoosterStageRadio)
    EVT_RADIOBUTTON(13346, RODesignParamsPass1::OnSecondBoosterStageRadio)
    EVT_SPINCTRL(13308, RODesignParamsPass1::OnTurbochargerStageSpin)
    EVT_CHECKBOX(13302, RODesignParamsPass1::OnPermeateBlendingCheckBox)
    EVT_CHECKBOX(13303, RODesignParamsPass1::OnConcentrateRecirculationCheckBox)
    EVT_CHECKBOX(13304, RODesignParamsPass1::OnPermeateRecirculationCheckBox)
    EVT_CHOICEBOOK_PAGE_CHANGED(13306, RODesignParamsPass1::OnErdPageChanged)
    EVT_CHECKBOX(13305, RODesignParamsPass1::OnPermeateThrottlingCheckBox)
    EVT_CHECKBOX(13309, RODesignParamsPass1::OnAddSecondPassCheckBox)
    EVT_RADIOBUTTON(13311, RODesignParamsPass1::OnPermeateFlowRadio)
    EVT_RADIOBUTTON(13312, RODesignParamsPass1::OnFeedFlowRadio)
    EVT_TEXT_ENTER(13313, RODesignParamsPass1::OnPhTextEnter)
    EVT_CHOICE(13314, RODesignParamsPass1::OnChemicalChoice)
    EVT_CHECKBOX(13318, RODesignParamsPass1::OnPhAdjustmentCheckBox)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(RODesignParamsPass2, RODesignParams)
    EVT_SPINCTRL(13326, RODesignParamsPass2::OnStageCountSpin)
    EVT_TEXT_ENTER(13326, RODesignParamsPass2::OnStageCountTextEnter)
    EVT_RADIOBUTTON(13361, RODesignParamsPass2::OnFirstBoosterStageRadio)
    EVT_RADIOBUTTON(13362, RODesignParamsPass2::OnFirstBoosterStageRadio)
    EVT_RADIOBUTTON(13363, RODesignParamsPass2::OnFirstBoosterStageRadio)
    EVT_CHECKBOX(13364, RODesignParamsPass2::OnSecondBoosterCheckBox)
    EVT_RADIOBUTTON(13365, RODesignParamsPass2::OnSecondBoosterStageRadio)
    EVT_RADIOBUTTON(13366, RODesignParamsPass2::OnSecondBoosterStageRadio)
    EVT_SPINCTRL(13331, RODesignParamsPass2::OnTurbochargerStageSpin)
    EVT_CHECKBOX(13343, RODesignParamsPass2::OnPartialPassCheckBox)
    EVT_CHECKBOX(13327, RODesignParamsPass2::OnPermeateBlendingCheckBox)
    EVT_CHECKBOX(13328, RODesignParamsPass2::OnConcentrateRecirculationCheckBox)
    EVT_CHECKBOX(13350, RODesignParamsPass2::OnRecirculationSubstituteCheckBox)
    EVT_CHECKBOX(13351, RODesignParamsPass2::OnRecirculationToPass1CheckBox)
    EVT_CHECKBOX(13352, RODesignParamsPass2::OnRecirculationToPass2CheckBox)
    EVT_CHOICEBOOK_PAGE_CHANGED(13329, RODesignParamsPass2::OnErdPageChanged)
    EVT_CHECKBOX(13332, RODesignParamsPass2::OnPermeateThrottlingCheckBox)
    EVT_CHECKBOX(13338, RODesignParamsPass2::OnSplitPartialCheckBox)
    EVT_RADIOBUTTON(13336, RODesignParamsPass2::OnPermeateFlowRadio)
    EVT_RADIOBUTTON(13337, RODesignParamsPass2::OnSystemPermeateFlowRadio)
    EVT_TEXT_ENTER(13333, RODesignParamsPass2::OnPhTextEnter)
    EVT_CHOICE(13334, RODesignParamsPass2::OnChemicalChoice)
    EVT_CHECKBOX(13344, RODesignParamsPass2::OnPhAdjustmentCheckBox)
wxEND_EVENT_TABLE()

double RODesignParams::WholeConcentrateFlow() const
{
    // With recovery r the feed is permeate / r, and the concentrate is what remains of it: (1 / r
    // - 1) * permeate. At a recovery of 75 % and a permeate of 30 the feed is 40 and the result
    // 10. The recovery is stored in percent, and a recovery of 0 gives 0 instead of a division by
    // zero.
    ROProject& p = *m_project;
    const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
    return r > 0.0 ? (1.0 / r - 1.0) * PassDetail(p, "pass/flow.perm", 2).GetDoubleValue() : 0.0;
}

// Brings the stored recirculation flow of pass 2 in line with its flags: 0 while recirculation is
// off, the entered flow for a local target if it is above 0, the whole concentrate otherwise. It
// reads the recovery and permeate of pass 2, so OnValueTextEnter calls it only after
// ApplyPass2Permeate has settled them.
void RODesignParams::SetRecirculationFlow()
{
    ROProject& p = *m_project;
    DetailData& flow = PassDetail(p, "pass/recirculation.conc.flow", 2);
    if (!PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue()) {
        flow.SetValue(0.0);
        return;
    }
    // Only a local recirculation has a flow of the user's; to pass 1 all the concentrate goes.
    if (flow.GetDoubleValue() <= 0.0 || !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue())
        flow.SetValue(WholeConcentrateFlow());
}

// Tells the surrounding windows whether concentrate of pass 2 goes to pass 1, as 1 or 0 in the
// event's extra long. The flags are read now but the event is queued, so its receivers run after
// the current handler has returned. Callers therefore store both flags before they call this.
void RODesignParams::PostInterPassRecirculation()
{
    ROProject& p = *m_project;
    wxCommandEvent event(wxEVT_BUTTON, kInterPassRecirculation);
    event.SetExtraLong(PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                               PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue()
                           ? 1
                           : 0);
    event.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(event);
}

void RODesignParams::OnRecirculationSubstituteCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnRecirculationSubstituteCheckBox",
                            [&] { ApplyRecirculationTarget(0, event.IsChecked()); });
}

void RODesignParams::OnRecirculationToPass1CheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnRecirculationToPass1CheckBox",
                            [&] { ApplyRecirculationTarget(1, event.IsChecked()); });
}

void RODesignParams::OnRecirculationToPass2CheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnRecirculationToPass2CheckBox",
                            [&] { ApplyRecirculationTarget(2, event.IsChecked()); });
}

// Target 0 sends the concentrate into pass 1 in place of feed, target 1 into pass 1 in addition to
// the feed, and target 2 back into pass 2 itself. Targets 0 and 1 share the interpass flag and are
// told apart by recirculation.conc.add; target 2 has the local flag of its own and may be set
// beside either of them.
void RODesignParams::ApplyRecirculationTarget(int target, bool ticked)
{
    ROProject& p = *m_project;
    DetailData& recirculation = PassDetail(p, "pass/recirculation.conc", 2);
    DetailData& interpass = PassDetail(p, "pass/recirculation.interpass", 2);
    DetailData& local = PassDetail(p, "pass/recirculation.conc.local", 2);
    DetailData& flow = PassDetail(p, "pass/recirculation.conc.flow", 2);
    if (target == 0 || target == 1) {
        // Into pass 1 either in place of feed (0) or in addition to it (1), not both.
        wxCheckBox* other = m_recirculationTarget[target == 0 ? 1 : 0];
        // Stays true as long as one of the two boxes for pass 1 remains ticked. Clearing the last
        // one drops the interpass target, and the recirculation with it unless a local target is
        // left. When a second box is ticked the first is cleared through SetValue, which sends no
        // checkbox event, so this method is not entered again for it.
        bool inter = true;
        if (!ticked && !other->GetValue()) {
            inter = false;
            if (!local.GetBoolValue())
                recirculation.SetValue(false);
        } else if (ticked && other->GetValue()) {
            other->SetValue(false);
        }
        // The flag means "in addition to the feed": ticking target 0 stores false, ticking target
        // 1 stores true, and clearing a box stores the opposite of ticking it.
        PassDetail(p, "pass/recirculation.conc.add", 2).SetValue(target == 0 ? !ticked : ticked);
        interpass.SetValue(inter);
        // Only local recirculation has a flow of the user's; otherwise all the concentrate goes.
        if (!local.GetBoolValue())
            flow.SetValue(inter ? WholeConcentrateFlow() : 0.0);
    } else {
        // Clearing the local target has two outcomes. Without an interpass target the
        // recirculation ends and its flow becomes 0; with one, the entered flow gives way to the
        // whole concentrate. Ticking the local target keeps the flow as it stands, as the value
        // the user starts from.
        if (!ticked) {
            if (!interpass.GetBoolValue()) {
                recirculation.SetValue(false);
                flow.SetValue(0.0);
            } else {
                flow.SetValue(WholeConcentrateFlow());
            }
        }
        local.SetValue(ticked);
    }
    // Holds for whichever branch ran: without a target the recirculation is off. The flags must be
    // final here, because the event posted next takes its value from them.
    if (!PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue() &&
        !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue())
        PassDetail(p, "pass/recirculation.conc", 2).SetValue(false);
    // A local flow is the user's: a target ticked or cleared beside it leaves it as entered.
    PostInterPassRecirculation();
    UpdateOptionControls();
    m_passPage->RefreshDiagramConfig();
    Finish(Tr(target == 2 ? "Local concentrate recirculation" : "Interpass concentrate recirculation"));
}

void RODesignParams::OnErdPageChanged(wxBookCtrlEvent& event)
{
    // A page change this panel does not act on (while the book is being built it holds fewer
    // than its four pages) goes on to the windows around it.
    if (event.GetEventObject() != m_erdBook || m_erdBook->GetPageCount() != 4 || event.GetSelection() < 0 ||
        event.GetSelection() > 3) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("RODesignParams::OnErdPageChanged", [&] {
        ROProject& p = *m_project;
        // The page index picks the entry in both arrays, so the pages of the book, the stored
        // types and the labels have to keep the same order.
        static const char* const kTypes[] = {"NO", "BP", "HT", "IB"};
        static const char* const kLabels[] = {"No booster or ERD", "Booster", "Hydraulic turbocharger", "Isobaric ERD"};
        const int selection = event.GetSelection();
        const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
        // ChangeSelection sends no page event, unlike SetSelection, so putting the old page back
        // does not enter this handler again. The old selection can be -1 when no page was selected
        // before, hence the lower bound of 0.
        if (selection == 1 && stages < 2) {
            // A booster stands in front of a later stage; a single stage has none. The page stands
            // for a disabled one: the choice is taken back and nothing else changes.
            m_erdBook->ChangeSelection(static_cast<std::size_t>(std::max(0, event.GetOldSelection())));
            return;
        }
        PassDetail(p, "pass/erd.type", m_pass).SetValue(wxString(kTypes[selection]));
        if (selection == 3) {
            // The isobaric device takes the concentrate: none of it goes back.
            PassDetail(p, "pass/recirculation.conc", m_pass).SetValue(false);
            PassDetail(p, "pass/recirculation.conc.local", m_pass).SetValue(false);
            if (m_pass == 2) {
                PassDetail(p, "pass/recirculation.interpass", 2).SetValue(false);
                // Pass 1 no longer receives the concentrate of pass 2 either.
                PostInterPassRecirculation();
            }
        }
        if (selection == 1) {
            // A stored stage is kept if it lies between 2 and the stage count and falls back to 2
            // otherwise: with three stages a stored 4 becomes 2. Stage 2 exists here, since a pass
            // with fewer stages has already left above.
            DetailData& stage = PassDetail(p, "pass/erd.bp.stage", m_pass);
            if (stage.GetLongValue() < 2 || stage.GetLongValue() > stages)
                stage.SetValue(2L);
        } else if (selection == 2) {
            // The turbocharger stands where its spin shows it, within the stages of the pass.
            PassDetail(p, "pass/erd.ht.stage", m_pass)
                .SetValue(std::clamp<long>(m_turbochargerStage->GetValue(), 1, std::max(1L, stages)));
        }
        // Called once the device type and its stage are stored, so that the project works from the
        // new device.
        p.UpdatePowerParameters(m_pass);
        UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(kLabels[selection]));
    });
}

void RODesignParams::OnFirstBoosterStageRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnFirstBoosterStageRadio", [&] {
        // The radio ids are consecutive and the first stands for stage 2, because no booster
        // stands in front of stage 1. With a base id of 13341 the ids 13341, 13342 and 13343 give
        // stages 2, 3 and 4. Renumbering the radios in the event table changes the stages they
        // mean.
        const long stage = event.GetId() - m_firstBoosterId + 2;
        DetailData& current = PassDetail(*m_project, "pass/erd.bp.stage", m_pass);
        if (stage == current.GetLongValue())
            return;
        // A stage the pass does not have is never stored. The clicked radio already shows it,
        // though, so the booster controls are updated before leaving.
        if (stage > PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue()) {
            UpdateBoosterControls();
            return;
        }
        current.SetValue(stage);
        // Which stages the other booster may take depends on where this one stands; the other
        // options keep what the user set.
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        // Pass 1 leaves the window's modified mark to the change flag set here.
        Finish(Tr("1st booster stage changed"), m_pass != 1);
    });
}

void RODesignParams::OnSecondBoosterCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSecondBoosterCheckBox", [&] {
        ROProject& p = *m_project;
        const bool on = event.IsChecked();
        PassDetail(p, "pass/erd.bp2.use", m_pass).SetValue(on);
        if (on) {
            const long first = PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue();
            const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
            DetailData& stage = PassDetail(p, "pass/erd.bp2.stage", m_pass);
            // The stored stage may date from another arrangement. With four stages and the first
            // booster at 2, a stored 2 moves to 3, directly behind the first; with three stages a
            // stored 4 comes back to 3.
            if (stage.GetLongValue() <= first)
                stage.SetValue(first + 1);
            else if (stage.GetLongValue() > stages)
                stage.SetValue(stages);
        }
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(on ? "2nd booster added" : "2nd booster removed"));
    });
}

void RODesignParams::OnSecondBoosterStageRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSecondBoosterStageRadio", [&] {
        // Counts from stage 3, the earliest place behind a first booster at stage 2: 13345 and
        // 13346 on pass 1, or 13365 and 13366 on pass 2, give stages 3 and 4.
        const long stage = event.GetId() - (m_pass == 1 ? 13345 : 13365) + 3;
        DetailData& current = PassDetail(*m_project, "pass/erd.bp2.stage", m_pass);
        if (stage == current.GetLongValue())
            return;
        // The second booster has to stand behind the first and within the pass. With the first at
        // stage 3 of four, only 4 is accepted; a click on 3 stores nothing and just updates the
        // controls.
        if (stage > PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue() ||
            stage <= PassDetail(*m_project, "pass/erd.bp.stage", m_pass).GetLongValue()) {
            UpdateBoosterControls();
            return;
        }
        current.SetValue(stage);
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr("2nd booster stage changed"));
    });
}

void RODesignParams::OnTurbochargerStageSpin(wxSpinEvent& event)
{
    // Without the turbocharger page shown the spin is none of this panel's business.
    if (m_erdBook->GetSelection() != 2) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("RODesignParams::OnTurbochargerStageSpin", [&] {
        const long stages = PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue();
        // The upper bound is kept at 1 or more because std::clamp requires a range whose ends are
        // in order. With three stages a spin position of 5 is stored as 3.
        const long stage = std::clamp<long>(event.GetPosition(), 1, std::max(1L, stages));
        PassDetail(*m_project, "pass/erd.ht.stage", m_pass).SetValue(stage);
        m_passPage->RefreshDiagramConfig();
        Finish(Tr("Turbo charger stage changed"));
    });
}

// Handles Enter in a value field: check the text, store it, derive the flows that follow from it,
// then update the limits and finish. The derivation goes by the key of the edited field, so a
// field whose value affects others needs its key in the conditions below.
void RODesignParams::OnValueTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnValueTextEnter", [&] {
        Field* field = FieldOf(event.GetEventObject());
        if (!field)
            return;
        // Text that is no number is refused: the stored value is shown again, nothing is stored.
        if (!IsNumberText(field->ctrl->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        // After this the typed value is in the project, and the code below reads it from there. If
        // the transfer fails the handler ends before any dependent flow is touched.
        if (!TransferFromWindow())
            return;
        ROProject& p = *m_project;
        const std::string key(field->key);
        const double r = PassDetail(p, "pass/recovery.rate", m_pass).GetDoubleValue() / 100.0;
        // Keeps permeate = recovery * feed on pass 1. An edited flow sets the other one; an edited
        // recovery keeps the flow marked as given and recomputes its partner. At 50 % a feed of
        // 100 gives a permeate of 50, and a permeate of 60 gives a feed of 120. Without a positive
        // recovery neither flow is derived, which also avoids dividing by zero.
        if (m_pass == 1 && r > 0.0) {
            DetailData& feed = PassDetail(p, "pass/flow.feed", m_pass);
            DetailData& perm = PassDetail(p, "pass/flow.perm", m_pass);
            const bool feedGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
            if (key == "pass/flow.feed" || (key == "pass/recovery.rate" && feedGiven))
                perm.SetValue(r * feed.GetDoubleValue());
            else if (key == "pass/flow.perm" || key == "pass/recovery.rate")
                feed.SetValue(perm.GetDoubleValue() / r);
        }
        // Set when the entry switched the blending of pass 2 on or off. The handler then ends with
        // DefaultArray and does not reach Finish, so anything that must happen for every entry
        // belongs before that branch.
        bool restoreArray = false;
        if (m_pass == 2 && (key == "pass/recovery.rate" || key == "pass/flow.perm" || key == "pass/flow.total")) {
            restoreArray = ApplyPass2Permeate(key);
        }
        // The recirculated flow follows the permeate of pass 2 and its own entry only.
        if (m_pass == 2 && (key == "pass/recovery.rate" || key == "pass/flow.perm" || key == "pass/flow.total" ||
                            key == "pass/recirculation.conc.flow"))
            SetRecirculationFlow();
        // Comes after the derived flows are stored, so the limits are worked out from the new
        // values and not from a mixture of old and new.
        if (key == "pass/flow.feed" || key == "pass/flow.perm" || key == "pass/recovery.rate" ||
            key == "pass/flow.total")
            UpdateLimits();
        if (restoreArray) {
            // Blending switched on or off: the array of pass 2 is laid out for its new feed.
            m_results->DefaultArray();
            return;
        }
        Finish(Tr(field->name) + " " + Tr("changed"), false);
    });
}

void RODesignParams::OnPhTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnPhTextEnter", [&] {
        Field* field = FieldOf(event.GetEventObject());
        if (field && !IsNumberText(field->ctrl->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        ROProject& p = *m_project;
        // Read before TransferFromWindow overwrites it, to tell a new target from Enter pressed on
        // the same value. A difference of up to 0.0001 counts as none: going from 8.0 to 8.00005
        // keeps the dosing and the results.
        const double old = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
        TransferFromWindow();
        const double target = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
        if (std::fabs(old - target) <= 0.0001)
            return;
        FillChemicalChoice(m_chemical->GetStringSelection());
        // The stored dosing belongs to the old target, so it is reset before the recalculation.
        PassDetail(p, "pass/dosing", m_pass).SetValue(0.0);
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("pH adjusted")));
    });
}

void RODesignParams::OnPhAdjustmentCheckBox(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnPhAdjustmentCheckBox", [&] {
        const bool on = m_phCheck->GetValue();
        // These two fields are used without a test, so a panel with this checkbox has to have
        // both. The saturation field below may be missing and is looked up first.
        GetField("pass/ph.adjusted")->Enable(on);
        GetField("pass/dosing")->Enable(on);
        if (wxWindow* saturation = GetField("stream/mgoh2"))
            saturation->Enable(on);
        // The list is emptied whether the box was ticked or cleared. OnPhTextEnter fills it again
        // once a different target pH is entered.
        m_chemical->Clear();
        if (m_pass == 2) {
            PassDetail(*m_project, "pass/adjust.ph", 2).SetValue(on);
            if (!on)
                m_chemical->Disable();
        }
        // Only switching off recalculates. Switching on prepares the controls, and on pass 2
        // stores the flag, while the results wait for a new target or a chosen chemical.
        if (!on) {
            ROProject& p = *m_project;
            // Pass 1 takes its target back to the feed's pH; pass 2 keeps the target typed.
            if (m_pass == 1)
                PassDetail(p, "pass/ph.adjusted", m_pass).SetValue(FeedPh());
            PassDetail(p, "pass/adjust.ph", m_pass).SetValue(false);
            m_passPage->Recalculate();
        }
    });
}

void RODesignParams::OnChemicalChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnChemicalChoice", [&] {
        // Stored before the recalculation. What is kept is the text of the selected entry, not its
        // index, so it does not depend on the order of the list, which FillChemicalChoice may
        // build anew.
        PassDetail(*m_project, "pass/chemical", m_pass).SetValue(m_chemical->GetStringSelection());
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("Dosing chemical for pH adjustment selected")));
        // The project window hears of the change.
        if (m_pass == 2)
            NotifyChange(m_notification);
    });
}

// Makes one flow of pass 1 editable and locks the other, then remembers which one is given. No
// flow changes here; the flag takes effect when OnValueTextEnter gets a new recovery and has to
// know which flow to keep.
void RODesignParams::ChooseGivenFlow(bool feedGiven)
{
    EnableField("pass/flow.feed", feedGiven);
    EnableField("pass/flow.perm", !feedGiven);
    PassDetail(*m_project, "pass/feed.selected", m_pass).SetValue(feedGiven);
    m_project->SetChanged(true);
    NotifyChange(m_notification);
}

void RODesignParams::OnFeedFlowRadio(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnFeedFlowRadio", [&] { ChooseGivenFlow(true); });
}

void RODesignParams::OnPermeateFlowRadio(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnPermeateFlowRadio", [&] {
        // The same radio name serves both passes but stores opposite flags: on pass 1 choosing the
        // permeate sets feed.selected to false, on pass 2 it sets it to true.
        if (m_pass == 1)
            ChooseGivenFlow(false);
        else
            ChoosePass2Flow(true);
    });
}

void RODesignParams::OnSystemPermeateFlowRadio(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnSystemPermeateFlowRadio", [&] { ChoosePass2Flow(false); });
}

// On pass 2 the choice is between the pass's own permeate and the total flow, and feed.selected is
// reused for it: true means that the permeate is given, not a feed. Code that reads the flag has
// to look at the pass as well.
void RODesignParams::ChoosePass2Flow(bool permeateGiven)
{
    EnableField("pass/flow.perm", permeateGiven);
    EnableField("pass/flow.total", !permeateGiven);
    PassDetail(*m_project, "pass/feed.selected", m_pass).SetValue(permeateGiven);
    m_project->SetChanged(true);
    NotifyChange(m_notification);
}

// Splits the water supplied to pass 2 into a treated part and a bypass that is blended into the
// permeate, according to the field just edited. Returns true when this switched the blending on or
// off in answer to a flow entry, which tells OnValueTextEnter to lay out the array again. The new
// recovery or flow must already be stored.
bool RODesignParams::ApplyPass2Permeate(const std::string& key)
{
    ROProject& p = *m_project;
    const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
    const bool split = PassDetail(p, "pass/split.partial", 2).GetBoolValue();
    const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                          (split ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue() : 0.0);
    const bool blendingBefore = PassDetail(p, "pass/blending.perm", 2).GetBoolValue();
    // Stores a pass without bypass, in which the whole supply is treated: a supply of 100 at 80 %
    // gives a permeate of 80. The split flag is not touched here; the branch for a vanishing
    // bypass clears it on its own.
    const auto fullPass = [&] {
        PassDetail(p, "pass/flow.perm", 2).SetValue(r * supply);
        PassDetail(p, "pass/partial", 2).SetValue(false);
        PassDetail(p, "pass/blending.perm", 2).SetValue(false);
        PassDetail(p, "pass/blending.perm.flow", 2).SetValue(0.0);
    };
    // Both ends are excluded because r and 1 - r are divisors below. Written as negated
    // comparisons, the test also turns away a recovery that is not a number.
    if (!(r > 0.0) || !(r < 1.0))
        return false; // no permeate or no concentrate: there is no bypass to speak of
    // A new recovery takes the pass back to full treatment, whatever bypass was stored before, and
    // the permeate follows from the supply.
    if (key == "pass/recovery.rate") {
        fullPass();
        return false;
    }
    double permeate = PassDetail(p, "pass/flow.perm", 2).GetDoubleValue();
    // The total is the permeate plus the bypass, and the bypass is supply - permeate / r; solved
    // for the permeate this gives the line below. With a supply of 100, r = 0.8 and a total of 90
    // it is 90 - (90 - 80) / 0.2 = 40. That permeate needs a feed of 50, the other 50 bypass the
    // pass, and 40 + 50 is the 90 asked for.
    if (key == "pass/flow.total") {
        const double total = PassDetail(p, "pass/flow.total", 2).GetDoubleValue();
        permeate = total - (total - r * supply) / (1.0 - r);
    }
    const double bypass = supply - permeate / r;
    // A bypass this small counts as none, and so does a negative one. Asking for a permeate of 90
    // from a supply of 100 at 80 % would need a feed of 112.5, so the pass becomes a full one and
    // its permeate is set to 80.
    if (bypass <= 0.01) {
        fullPass();
        PassDetail(p, "pass/split.partial", 2).SetValue(false);
        return blendingBefore;
    }
    PassDetail(p, "pass/partial", 2).SetValue(true);
    PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
    PassDetail(p, "pass/blending.perm", 2).SetValue(true);
    PassDetail(p, "pass/blending.perm.flow", 2).SetValue(bypass);
    // True only if blending was off before. A bypass that merely changes its size keeps the
    // present array.
    return !blendingBefore;
}

// Applies a new stage count to the project, the result columns and the diagram, fills in the added
// stages and removes devices whose stage is gone. Counts outside 1 to 4 are brought to the nearer
// end.
void RODesignParams::SetStageCount(int count)
{
    ROProject& p = *m_project;
    count = std::clamp(count, 1, 4);
    FreezeShown freeze(this);
    DetailData& stages = PassDetail(p, "pass/stage.count", m_pass);
    // Read before the new count replaces it, because the loop below needs it to tell added stages
    // from existing ones.
    const long old = stages.GetLongValue();
    stages.SetValue(static_cast<long>(count));
    m_results->UpdateStageColumns(count);
    // Runs over added stages only, so a smaller count skips it. Each new stage copies the element
    // count of the one before it: going from 1 to 3 gives stage 2 the count of stage 1, then stage
    // 3 that of stage 2. It starts at 2 at the earliest because stage 1 has no predecessor. The
    // columns are updated beforehand, as the element types are asked of m_results.
    for (long d = std::max(old + 1, 2L); d <= count; ++d) {
        const int s = static_cast<int>(d);
        PassDetail(p, "stage/element.type", m_pass, s).SetValue(m_results->GetElementType(s));
        PassDetail(p, "stage/element.count", m_pass, s)
            .SetValue(PassDetail(p, "stage/element.count", m_pass, s - 1).GetLongValue());
        PassDetail(p, "stage/vessel.config", m_pass, s).SetValue(false);
    }
    m_results->UpdatePermeateThrottling(PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue());
    m_diagram->UpdateStageCount(count);
    // Boosters in front of stages that no longer exist go.
    DetailData& erd = PassDetail(p, "pass/erd.type", m_pass);
    // The type falls back to no device when the booster's own stage is gone: with the booster at
    // stage 3, going down to 2 stages removes it, while going down to 3 keeps it. The turbocharger
    // is treated alike below, except that it may also stand at stage 1.
    if (erd.GetStringValue() == "BP" && (count < 2 || PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue() > count))
        erd.SetValue(wxString("NO"));
    // A second booster behind the last stage goes; the first one stays.
    if (PassDetail(p, "pass/erd.bp2.stage", m_pass).GetLongValue() > count)
        PassDetail(p, "pass/erd.bp2.use", m_pass).SetValue(false);
    if (erd.GetStringValue() == "HT" && PassDetail(p, "pass/erd.ht.stage", m_pass).GetLongValue() > count)
        erd.SetValue(wxString("NO"));
    m_results->RefreshDiagram();
    p.SetDefaultArray(m_pass, false);
    // The device and the booster stages offered follow the stage count; the other options keep
    // what the user set.
    UpdateErdControls();
    Finish(Tr("Number of stages"));
}

void RODesignParams::OnStageCountSpin(wxSpinEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnStageCountSpin", [&] { SetStageCount(event.GetPosition()); });
}

void RODesignParams::OnStageCountTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnStageCountTextEnter", [&] {
        long value = 0;
        // Text that is not a whole number leaves the stage count as it is.
        if (!event.GetString().ToLong(&value))
            return;
        // The limit is applied while the value is still a long, so a very large entry is not
        // altered by the conversion to int. An entry of 9 becomes the spin's maximum, and 0 is
        // raised to 1 by SetStageCount.
        SetStageCount(static_cast<int>(std::min<long>(value, m_stageSpin->GetMax())));
    });
}

void RODesignParams::UpdateOverviewDiagram()
{
    // A panel may have no overview diagram, and then there is nothing to update;
    // OnAddSecondPassCheckBox tests for it as well.
    if (!m_overviewDiagram || !m_project)
        return;
    ROProject& p = *m_project;
    const auto on = [&](const char* key, int pass) { return PassDetail(p, key, pass).GetBoolValue(); };
    ROOverviewDiagram& overview = *m_overviewDiagram;
    // Only the state of this panel's pass is handed over. The line between the passes is the
    // exception: its flags are read from pass 2 whichever panel is asking.
    const int n = m_pass;
    overview.UpdatePermeateBlending(n, on("pass/blending.perm", n));
    overview.UpdatePermeateRecirculation(n, on("pass/recirculation.perm", n));
    overview.UpdateConcentrateRecirculation(n, on("pass/recirculation.conc", n));
    overview.UpdateConcentrateRecirculationLocal(n, on("pass/recirculation.conc.local", n));
    overview.UpdatePartialPass2(n, on("pass/partial", n));
    overview.UpdateSplitPartial(n, on("pass/split.partial", n));
    overview.UpdatePhAdjust(n, on("pass/adjust.ph", n), PassDetail(p, "pass/chemical", n).GetStringValue());
    // The line back from pass 2 into pass 1 is drawn only while pass 2 both recirculates its
    // concentrate and sends it to pass 1.
    if (PassDetail(p, "arrangement/pass.count").GetLongValue() > 1)
        overview.UpdateInterPassConcentrateRecirculation(
            n, on("pass/recirculation.conc", 2) && on("pass/recirculation.interpass", 2));
}

void RODesignParams::OnAddSecondPassCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnAddSecondPassCheckBox", [&] {
        // The pass tabs are laid anew and the design calculated before the window is drawn
        // again: a status text or diagram painted at once meanwhile would draw the new tabs
        // before the toolkit gave them their places.
        field_text::FreezeShown freeze(wxGetTopLevelParent(this));
        ROProject& p = *m_project;
        const bool checked = event.IsChecked();
        if (checked) {
            // The data of pass 2 are set up before the event goes out, because ProcessEvent runs
            // its receivers at once and they find two passes in place. This panel goes on working
            // after the call, so a receiver must not destroy it directly.
            p.InitializePass2(true);
            if (m_overviewDiagram) {
                m_overviewDiagram->SetPassCount(2);
                m_overviewDiagram->InitializePass(MakeROOverviewInitConfig(p));
            }
            wxCommandEvent added(wxEVT_BUTTON, kSecondPassAdded);
            added.SetEventObject(this);
            GetEventHandler()->ProcessEvent(added);
        } else {
            // The order is reversed for removal: the receivers run while the project still counts
            // two passes, and only then is the count lowered.
            wxCommandEvent removed(wxEVT_BUTTON, kSecondPassRemoved);
            removed.SetEventObject(this);
            GetEventHandler()->ProcessEvent(removed);
            PassDetail(p, "arrangement/pass.count").SetValue(1L);
            // The split flag is kept on both passes, so both copies are cleared. Otherwise pass 1
            // would still count as split without a second pass to feed.
            PassDetail(p, "pass/split.partial", 1).SetValue(false);
            PassDetail(p, "pass/split.partial", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm", 2).SetValue(false);
            if (m_overviewDiagram)
                m_overviewDiagram->SetPassCount(1);
        }
        UpdateConfigurationOptions();
        Finish(Tr("Added 2nd pass"));
    });
}

// Shared by the option boxes, which are told apart by the address of the control that sent the
// event. The branches that also test for pass 2 have to come before the plain ones for the same
// box, or they would never be reached. A sender that matches none of them changes nothing.
void RODesignParams::OnOptionCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnOptionCheckBox", [&] {
        ROProject& p = *m_project;
        const bool on = event.IsChecked();
        const char* label = "";
        if (event.GetEventObject() == m_throttling) {
            PassDetail(p, "pass/throttling.perm", m_pass).SetValue(on);
            m_results->UpdatePermeateThrottling(on);
            label = "Permeate throttling";
        } else if (event.GetEventObject() == m_blending && m_pass == 2) {
            // On pass 2 this box stands for the partial pass as a whole, so it moves the partial
            // flag and the blending flag together. The plain permeate blending box of that pass is
            // handled in OnPermeateBlendingCheckBox.
            if (on) {
                // (The box is enabled only while the pass is partial; ticked again it makes the
                // pass partial with its bypass blended in.)
                PassDetail(p, "pass/partial", 2).SetValue(true);
                PassDetail(p, "pass/blending.perm", 2).SetValue(true);
                UpdateOptionControls();
                m_passPage->RefreshDiagramConfig();
                Finish(Tr("Partial pass"));
                return;
            }
            // Back to a full pass: the whole pass-1 permeate feeds pass 2 (with a split pass 1,
            // its front permeate as well).
            const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
            const bool split = PassDetail(p, "pass/split.partial", 2).GetBoolValue();
            const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                                  (split ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue() : 0.0);
            const double permeate = r * supply;
            PassDetail(p, "pass/partial", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm.flow", 2).SetValue(0.0);
            PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
            PassDetail(p, "pass/flow.feed.stage1", 2).SetValue(supply);
            PassDetail(p, "pass/split.partial", 1).SetValue(false);
            PassDetail(p, "pass/split.partial", 2).SetValue(false);
            // A flow that goes to pass 1 is the whole concentrate and has to follow the new
            // permeate: with a supply of 100 at 80 % the permeate is 80 and the flow (1 / 0.8 - 1)
            // * 80 = 20. A local flow is left as entered.
            if (PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue() && r > 0.0)
                PassDetail(p, "pass/recirculation.conc.flow", 2).SetValue((1.0 / r - 1.0) * permeate);
            // The full pass is laid out anew for its larger feed.
            UpdateOptionControls();
            m_passPage->RefreshDiagramConfig();
            m_results->DefaultArray();
            // The full pass ends with DefaultArray and skips the common ending below, so the
            // control and diagram updates are made in this branch itself.
            return;
        } else if (event.GetEventObject() == m_blending) {
            PassDetail(p, "pass/blending.perm", m_pass).SetValue(on);
            label = "Permeate blending";
        } else if (event.GetEventObject() == m_permRecirculation) {
            PassDetail(p, "pass/recirculation.perm", m_pass).SetValue(on);
            label = "Permeate recirculation";
        } else if (event.GetEventObject() == m_concRecirculation && m_pass == 2) {
            PassDetail(p, "pass/recirculation.conc", 2).SetValue(on);
            // Switching on starts with the whole concentrate, even for a local target; the user
            // can lower a local flow afterwards. Switching off leaves no flow behind.
            PassDetail(p, "pass/recirculation.conc.flow", 2).SetValue(on ? WholeConcentrateFlow() : 0.0);
            if (on) {
                // Without a chosen target the concentrate substitutes feed of pass 1.
                if (!PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue() &&
                    !PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue()) {
                    PassDetail(p, "pass/recirculation.interpass", 2).SetValue(true);
                    PassDetail(p, "pass/recirculation.conc.add", 2).SetValue(false);
                }
            } else {
                // The interpass flag is kept on purpose of the next tick: it is then found set and
                // the concentrate goes to pass 1 again. While recirculation is off it has no
                // effect on the event below, which needs both flags to report 1.
                PassDetail(p, "pass/recirculation.conc.local", 2).SetValue(false);
            }
            PostInterPassRecirculation();
            // The feed of pass 2 changes with it: its pH adjustment is set anew.
            PassDetail(p, "pass/adjust.ph", 2).SetValue(false);
            label = "Concentrate recirculation";
        } else if (event.GetEventObject() == m_concRecirculation) {
            // Pass 1 can return its concentrate only to itself, so the two flags change together.
            PassDetail(p, "pass/recirculation.conc", m_pass).SetValue(on);
            PassDetail(p, "pass/recirculation.conc.local", m_pass).SetValue(on);
            label = "Concentrate recirculation";
        } else {
            return;
        }
        // The options of pass 1 exclude each other; pass 2 shows its recirculation targets and
        // its pH adjustment, switched off with the recirculation, again.
        if (m_pass == 1)
            UpdateConfigurationOptions();
        else
            UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(label));
    });
}

// The option boxes share their rules; each box keeps a handler of its own.
void RODesignParams::OnPermeateThrottlingCheckBox(wxCommandEvent& event)
{
    OnOptionCheckBox(event);
}

void RODesignParams::OnPermeateRecirculationCheckBox(wxCommandEvent& event)
{
    OnOptionCheckBox(event);
}

void RODesignParams::OnConcentrateRecirculationCheckBox(wxCommandEvent& event)
{
    OnOptionCheckBox(event);
}

void RODesignParams::OnPartialPassCheckBox(wxCommandEvent& event)
{
    OnOptionCheckBox(event);
}

void RODesignParams::OnPermeateBlendingCheckBox(wxCommandEvent& event)
{
    // Pass 1's blending is one of its options, which exclude each other.
    if (event.GetEventObject() == m_blending) {
        OnOptionCheckBox(event);
        return;
    }
    // Reached by a blending box other than m_blending, which on pass 2 is separate from the
    // partial pass box. Only the blending flag changes; the partial flag and the flows stay as
    // they are.
    gui_utils::GuardHandler("RODesignParams::OnPermeateBlendingCheckBox", [&] {
        PassDetail(*m_project, "pass/blending.perm", m_pass).SetValue(event.IsChecked());
        m_passPage->RefreshDiagramConfig();
        m_project->SetChanged(true);
        m_project->SetStatus(2);
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("Permeate blending")));
    });
}

void RODesignParams::OnSplitPartialCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSplitPartialCheckBox", [&] {
        ROProject& p = *m_project;
        const bool split = event.IsChecked();
        // Nothing is done when the flag already has this value, which spares the array a needless
        // new layout.
        if (split == PassDetail(p, "pass/split.partial", 2).GetBoolValue())
            return;
        const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        // The feed is worked out below as permeate / r, so a recovery of 0 cannot be used. The box
        // is put back through SetValue, which sends no event, and the project stays unchanged.
        if (!(r > 0.0)) {
            gui_utils::ShowMessage(Tr("The recovery of pass 2 must be above 0 for a partial pass."), Tr("Split partial"),
                                   wxOK | wxICON_ERROR, this);
            m_splitPartial->SetValue(!split);
            return;
        }
        PassDetail(p, "pass/split.partial", 2).SetValue(split);
        PassDetail(p, "pass/split.partial", 1).SetValue(split);
        // Pass 2 treats the permeate of the first elements of pass 1 (split) or a share of the
        // whole pass-1 permeate; the rest bypasses it.
        const double permeate = split ? p.DetermineSplitPartialPermeateFlow() : p.DetermineDefaultPartialPermeateFlow();
        const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                              (split ? 0.0 : PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue());
        PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
        // The feed follows from the permeate and the recovery: a permeate of 40 at 80 % needs 50.
        // The remainder of the supply becomes the bypass, held at 0 or above in case the pass
        // needs more than there is.
        PassDetail(p, "pass/flow.feed.stage1", 2).SetValue(permeate / r);
        PassDetail(p, "pass/blending.perm.flow", 2).SetValue(std::max(0.0, supply - permeate / r));
        UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        // Pass 2 is laid out anew for the feed it now treats.
        m_results->DefaultArray();
    });
}

void RODesignParams::OnWaterTypeChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnWaterTypeChoice", [&] {
        const int index = m_waterType->GetSelection();
        // The keys run parallel to the entries of the choice, so the selected index serves for
        // both. The test covers an empty selection, which is -1, and a list longer than the keys.
        if (index < 0 || static_cast<std::size_t>(index) >= m_waterTypeKeys.size())
            return;
        ROProject& p = *m_project;
        const wxString key = m_waterTypeKeys[static_cast<std::size_t>(index)];
        const std::string type = key.utf8_string();
        // The key is stored, not the text shown. The average flux, flux decline and salt passage
        // increase are then replaced by the settings for that type, so values entered for the
        // previous type are lost.
        PassDetail(p, "pass/water.type", m_pass).SetValue(key);
        PassDetail(p, "pass/flux.perm.avg", m_pass).SetValue(SettingValue("flux.perm.avg", type));
        PassDetail(p, "pass/flux.decline.ratio", m_pass).SetValue(SettingValue("flux.decline.ratio", type));
        PassDetail(p, "pass/salt.passage.increase", m_pass).SetValue(SettingValue("salt.passage.inc", type));
        // The flux limit is the new type's.
        UpdateLimits();
        // A pass without a stored stage count is treated as having one stage, so that the columns
        // and the spin never get 0.
        const int stages = static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue()));
        m_results->UpdateStageColumns(stages);
        m_stageSpin->SetValue(stages);
        UpdateOptionControls();
        Finish(Tr("Water type"));
    });
}
