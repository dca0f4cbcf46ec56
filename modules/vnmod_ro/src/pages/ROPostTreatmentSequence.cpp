// The sequence of the post-treatment page: reading it from the project, the applied list that
// shows it, and the handlers that add, remove, move, reset and mark its steps.

#include "ROPostTreatmentPanel.h"

#include "ROPageSupport.h"
#include "ROTreatmentPanels.h"

#include <vnmod_ro/ROProject.h>
#include <vnmod_ro/ROStaticTables.h>

#include <vnproject/groups/ROProjectData.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace ropages;

namespace {

bool IsKnownStep(const std::string& key)
{
    for (int k = 0; k < ro_tables::PostTreatmentStepCount; ++k)
        if (key == ro_tables::PostTreatmentKey(k))
            return true;
    return false;
}

// The record names the page's source and the operation that met the key.
void LogUnknownStep(const std::string& key, const char* operation)
{
    wxLogger(wxLOG_Error, "modules/vnmod_ro/ro_wposttreatment", 0, operation, wxLOG_COMPONENT)
        .Log("%s", wxString::Format(Tr("Unknown treatment type detected: %s."), wxString::FromUTF8(key)));
}

wxString StepText(const PostTreatmentStep& step)
{
    return Tr(ro_tables::PostTreatmentTextForKey(step.type).c_str());
}

} // namespace

void ROPostTreatmentPanel::LoadTreatmentSequence()
{
    ROProject& p = *m_project;
    m_steps.clear();
    PostTreatmentStep permeate;
    permeate.type = "PTS_PERMEATE";
    permeate.report = true;
    m_steps.push_back(permeate);
    // The permeate entry is always recreated marked; every step read with its mark adds one.
    m_reportCount = 1;
    const long count = PassDetail(p, "arrangement/treat.count").GetLongValue();
    for (long n = 1; n <= count && n < 100; ++n) {
        TreatmentData* treatment = p.GetProjectData()->GetTreatment(n);
        if (!treatment)
            break;
        DetailList& d = treatment->GetDetails();
        PostTreatmentStep step;
        auto text = [&](const char* key) {
            DetailData* detail = d.TryGetDetail(key);
            return detail ? detail->GetStdStringValue() : std::string();
        };
        step.type = text("treat/type");
        step.chemical = text("treat/chemical");
        step.unit = text("treat/unit");
        if (DetailData* amount = d.TryGetDetail("treat/amount"))
            step.amount = amount->GetDoubleValue();
        if (DetailData* report = d.TryGetDetail("treat/report"))
            step.report = report->GetBoolValue();
        // A kind of step this page does not know gets no row; it is left out of the sequence
        // so that the rows and the steps stay one for one.
        if (!IsKnownStep(step.type)) {
            LogUnknownStep(step.type, "FillTreatmentApplyList");
            continue;
        }
        // A stored blend keeps the water it was set up with: the other water for a blend with
        // other water, the feed water for a blend with feed water.
        if (step.type == "PTS_BLEND_OTHER")
            m_blendOtherWater = true;
        else if (step.type == "PTS_BLEND_FEED")
            m_blendOtherWater = false;
        m_steps.push_back(step);
        if (step.report)
            ++m_reportCount;
    }
    RefreshSequenceState();
}

void ROPostTreatmentPanel::RefreshSequenceState()
{
    m_hasBlend = m_hasSplit = false;
    m_splitIndex = m_combineIndex = -1;
    for (std::size_t n = 0; n < m_steps.size(); ++n) {
        const std::string& type = m_steps[n].type;
        if (type.rfind("PTS_BLEND", 0) == 0)
            m_hasBlend = true;
        if (type == "PTS_SPLIT_PERM") {
            m_hasSplit = true;
            m_splitIndex = static_cast<int>(n);
        }
        if (type == "PTS_COMBINE_PERM")
            m_combineIndex = static_cast<int>(n);
    }
}

void ROPostTreatmentPanel::FillTreatmentApplyList()
{
    RefreshSequenceState();
    // Selecting a row here is the page's own doing, not the user's choice of a step.
    m_fillingApplied = true;
    m_appliedList->ClearAll();
    m_appliedList->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT);
    m_appliedList->InsertColumn(1, wxEmptyString, wxLIST_FORMAT_RIGHT);
    m_appliedList->InsertColumn(2, wxEmptyString, wxLIST_FORMAT_LEFT);
    m_appliedKeys.clear();
    long row = 0;
    for (const PostTreatmentStep& step : m_steps) {
        if (!IsKnownStep(step.type)) {
            LogUnknownStep(step.type, "FillTreatmentApplyList");
            continue;
        }
        m_appliedKeys.Add(wxString::FromUTF8(step.type));
        m_appliedList->InsertItem(row++, StepText(step));
    }
    ShowAppliedAmounts();
    m_currentIndex = std::clamp(m_currentIndex, 0, static_cast<int>(m_steps.size()) - 1);
    m_appliedList->SetItemState(m_currentIndex, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_fillingApplied = false;
}

void ROPostTreatmentPanel::LimitReportSelection()
{
    // Called as a step takes its mark. Below five marks it simply counts; at five the first
    // marked step between the permeate and the last entry gives its mark up (the new step itself
    // when it stands first after the permeate).
    if (m_reportCount < 5) {
        ++m_reportCount;
        return;
    }
    for (std::size_t n = 1; n + 1 < m_steps.size(); ++n)
        if (m_steps[n].report) {
            m_steps[n].report = false;
            return;
        }
}

void ROPostTreatmentPanel::ClearTreatmentSequence()
{
    m_steps.resize(1);
    m_reportCount = m_steps.front().report ? 1 : 0;
}

void ROPostTreatmentPanel::OnAddTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnAddTreatmentClick", [&] {
        const int row = m_selectIndex;
        if (row < 0 || static_cast<std::size_t>(row) >= m_selectKeys.size() || m_currentIndex < 0 ||
            m_currentIndex >= static_cast<int>(m_steps.size())) {
            event.Skip();
            return;
        }
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(this);
        const std::string key = m_selectKeys[static_cast<std::size_t>(row)].utf8_string();
        if (!IsKnownStep(key)) {
            LogUnknownStep(key, "OnAddTreatmentClick");
            return;
        }
        if (!MayAdd(m_selectKeys[static_cast<std::size_t>(row)]))
            return;
        PostTreatmentStep step;
        step.type = key;
        // The water after a new step is printed, but for the split-off share of the permeate.
        step.report = key != "PTS_SPLIT_PERM";
        const std::size_t at = static_cast<std::size_t>(m_currentIndex) + 1;
        m_steps.insert(m_steps.begin() + static_cast<long>(at), step);
        if (step.report)
            LimitReportSelection();
        if (key == "PTS_SPLIT_PERM") {
            // The split-off permeate joins again at the end of the sequence.
            PostTreatmentStep combine;
            combine.type = "PTS_COMBINE_PERM";
            combine.unit = "-";
            combine.report = true;
            m_steps.push_back(combine);
            LimitReportSelection();
        } else if (key == "PTS_BLEND_FEED") {
            m_blendOtherWater = false;
        } else if (key == "PTS_BLEND_OTHER") {
            m_blendOtherWater = true;
        }
        m_currentIndex = static_cast<int>(at);
        ApplySequence();
        ShowTreatmentStepAt(m_currentIndex, true);
        TakeCurrentStepFromPage();
        ClearFollowingDoses(m_currentIndex);
        ApplySequence();
        FillTreatmentStepList(MayBlendWithFeed());
        FillTreatmentApplyList();
        UpdateSequenceButtons();
        Changed(true);
    });
}

void ROPostTreatmentPanel::OnRemoveTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnRemoveTreatmentClick", [&] {
        if (m_currentIndex <= 0 || m_currentIndex >= static_cast<int>(m_steps.size())) {
            event.Skip();
            return;
        }
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(this);
        const std::string type = static_cast<std::size_t>(m_currentIndex) < m_appliedKeys.size()
                                     ? m_appliedKeys[static_cast<std::size_t>(m_currentIndex)].utf8_string()
                                     : std::string();
        if (!IsKnownStep(type)) {
            LogUnknownStep(type, "OnRemoveTreatmentClick");
            return;
        }
        // A split and its recombination go together: the combine step goes first, then the split.
        std::vector<int> removed{m_currentIndex};
        if (type == "PTS_SPLIT_PERM" || type == "PTS_COMBINE_PERM") {
            removed.clear();
            for (int index : {m_combineIndex, m_splitIndex})
                if (index > 0 && index < static_cast<int>(m_steps.size()))
                    removed.push_back(index);
            std::sort(removed.begin(), removed.end(), std::greater<int>());
        }
        if (type.rfind("PTS_BLEND", 0) == 0)
            m_blendOtherWater = false;
        // Each step removed takes its report mark with it; the step before the last one removed
        // (before the split, for a pair) becomes current, and every step after it sees another water.
        int unchanged = m_currentIndex - 1;
        for (int index : removed) {
            if (m_steps[static_cast<std::size_t>(index)].report)
                --m_reportCount;
            m_steps.erase(m_steps.begin() + index);
            unchanged = index - 1;
        }
        m_currentIndex = std::clamp(unchanged, 0, static_cast<int>(m_steps.size()) - 1);
        ClearFollowingDoses(unchanged);
        ApplySequence();
        FillTreatmentStepList(MayBlendWithFeed());
        FillTreatmentApplyList();
        ShowStepAndStore(m_currentIndex);
        UpdateSequenceButtons();
        Changed(true);
    });
}

void ROPostTreatmentPanel::OnMoveTreatmentUpClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnMoveTreatmentUpClick", [&] { MoveSelectedTreatment(event, -1); });
}

void ROPostTreatmentPanel::OnMoveTreatmentDownClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnMoveTreatmentDownClick", [&] { MoveSelectedTreatment(event, 1); });
}

void ROPostTreatmentPanel::MoveSelectedTreatment(wxCommandEvent& event, int by)
{
    const int to = m_currentIndex + by;
    // The permeate stays first.
    if (m_currentIndex <= 0 || to <= 0 || to >= static_cast<int>(m_steps.size())) {
        event.Skip();
        return;
    }
    // The split permeate is combined again after its split, never before it: the combine step
    // does not pass the split step directly above it, nor the split step the combine below it.
    const bool pair = m_hasSplit && m_combineIndex > 0;
    if (pair && ((by < 0 && m_currentIndex == m_combineIndex && m_splitIndex + 1 >= m_combineIndex) ||
                 (by > 0 && m_currentIndex == m_splitIndex && m_splitIndex >= m_combineIndex - 1)))
        return;
    wxBusyCursor busy;
    wxWindowUpdateLocker frozen(this);
    const std::size_t current = static_cast<std::size_t>(m_currentIndex);
    const std::string type = current < m_appliedKeys.size() ? m_appliedKeys[current].utf8_string() : std::string();
    if (!IsKnownStep(type)) {
        LogUnknownStep(type, by < 0 ? "OnMoveTreatmentUpClick" : "OnMoveTreatmentDownClick");
        return;
    }
    std::swap(m_steps[current], m_steps[static_cast<std::size_t>(to)]);
    m_currentIndex = to;
    ClearFollowingDoses(m_currentIndex);
    ApplySequence();
    FillTreatmentApplyList();
    ShowStepAndStore(m_currentIndex);
    UpdateSequenceButtons();
    Changed(true);
}

void ROPostTreatmentPanel::OnResetTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnResetTreatmentClick", [&] {
        if (m_steps.size() <= 1) {
            event.Skip();
            return;
        }
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(this);
        ClearTreatmentSequence();
        m_currentIndex = 0;
        ApplySequence();
        FillTreatmentStepList(MayBlendWithFeed());
        FillTreatmentApplyList();
        ShowTreatmentStepAt(0, false);
        UpdateSequenceButtons();
        // Nothing is left that bars a step: add is offered whatever row is selected (a separator
        // row is refused, and logged, when it is added).
        m_add->Enable();
        Changed(true);
    });
}

void ROPostTreatmentPanel::ClearFollowingDoses(int position)
{
    // Later doses and stripping targets were set for the water as it was; they start again
    // from 0 (a stripping step at 0 leaves a tenth of the CO2 it receives).
    for (std::size_t n = static_cast<std::size_t>(position) + 1; n < m_steps.size(); ++n)
        if (m_steps[n].type.rfind("PTS_ADD", 0) == 0 || m_steps[n].type.rfind("PTS_REMOVE", 0) == 0)
            m_steps[n].amount = 0.0;
}

void ROPostTreatmentPanel::OnIncludeInReportChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnIncludeInReportChanged", [&] {
        if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_steps.size()))
            return;
        PostTreatmentStep& step = m_steps[static_cast<std::size_t>(m_currentIndex)];
        // The count follows the box's +1 or -1: the box shows the step's mark and sends only
        // what the user changed.
        const long change = event.GetExtraLong();
        m_reportCount += static_cast<int>(change);
        step.report = change > 0;
        // Only the mark is written: the waters do not depend on it, so the sequence is not run.
        if (TreatmentData* treatment = m_project->GetProjectData()->GetTreatment(m_currentIndex))
            if (DetailData* report = treatment->GetDetails().TryGetDetail("treat/report"))
                report->SetValue(step.report);
        ShowTreatmentStepAt(m_currentIndex, false);
        Changed(false);
        if (m_reportCount <= 0)
            gui_utils::ShowMessage(Tr("No post-treatment water analysis selected for report."),
                                   Tr("Post-Treatment Warning"), wxOK | wxICON_EXCLAMATION, this);
    });
}
