/*
 * Builds the tree of steps, filters, compartments and components in the project data and edits the
 * regeneration steps of single components. The base class clears and refills the project and adds
 * one branch at a time; the derived class reads project-wide settings and changes regeneration
 * steps. Those changes reach their component through FindComponent, so the branch must exist
 * beforehand, as AddComponent creates it; for a missing branch they do nothing. The ordering and
 * shifting of regeneration steps is left to ComponentData.
 */
#include <vnproject/groups/ArrangementAllocator.h>

#include <vnproject/groups/IEXProjectData.h>

#include "GroupXml.h"

using namespace groupxml;

namespace
{

// Meant for a step whose details are still empty: the group of the module type is loaded first,
// and the three given values are then set on top of it.
void FillNewStep(RegSeqStepData& step, const wxString& moduleType, const wxString& type,
                 const wxString& medium, bool active)
{
    DetailList& d = step.GetDetails();
    d.LoadGroup(moduleType, "regseqstep");
    SetText(d, "regseqstep/type", type);
    SetText(d, "regseqstep/medium", medium);
    SetBool(d, "regseqstep/active", active);
}

} // namespace

ArrangementAllocatorBase::ArrangementAllocatorBase(IEXProjectData* data, const wxString& moduleType)
    : m_data(data), m_moduleType(moduleType)
{
}

// Pointers into the tree should not be held across this call, since the project is cleared before
// DoAllocate fills it.
void ArrangementAllocatorBase::ReAllocate() const
{
    m_data->Clear();
    DoAllocate();
}

void ArrangementAllocatorBase::DeleteStep(int step) const
{
    m_data->DeleteStep(step);
}

void ArrangementAllocatorBase::ResetStep(int step) const
{
    m_data->ResetStep(step);
}

// The component is entered on three levels, each with its own detail group. For step 1, filter 2,
// compartment 1, component 3, a component 3 is inserted under the step (stepcomp), under the
// filter (filtcomp) and under the compartment (compcomp). Only the last one is what FindComponent
// returns and what carries the regeneration steps edited here.
void ArrangementAllocatorBase::AddComponent(int step, int filter, int compartment, int component) const
{
    StepData* s = m_data->InsertStep(step, false);
    s->GetDetails().LoadGroup(m_moduleType, "step");
    s->InsertComponent(component)->GetDetails().LoadGroup(m_moduleType, "stepcomp");
    FilterData* f = s->InsertFilter(filter);
    f->GetDetails().LoadGroup(m_moduleType, "filter");
    CompartmentData* c = f->InsertCompartment(compartment);
    ComponentData* compComponent = c->InsertComponent(component);
    f->InsertComponent(component)->GetDetails().LoadGroup(m_moduleType, "filtcomp");
    c->GetDetails().LoadGroup(m_moduleType, "compartment");
    compComponent->GetDetails().LoadGroup(m_moduleType, "compcomp");
}

ArrangementAllocator::ArrangementAllocator(IEXProjectData* data, const wxString& moduleType)
    : ArrangementAllocatorBase(data, moduleType)
{
}

// The four -1 indices name no step, filter, compartment or component, so the detail is sought at
// project level. A missing detail reads as an empty text, which callers cannot tell from a stored
// empty one.
wxString ArrangementAllocator::ProjectText(const char* name) const
{
    const DetailData* d = GetProjectData()->FindDetail(name, -1, -1, -1, -1);
    return d ? d->GetStringValue() : wxString();
}

wxString ArrangementAllocator::GetArrangementTypeValue() const
{
    return ProjectText("arrangement/type");
}

wxString ArrangementAllocator::GetConfigAValue() const
{
    return ProjectText("arrangement/ca.config.a");
}

wxString ArrangementAllocator::GetConfigCValue() const
{
    return ProjectText("arrangement/ca.config.c");
}

wxString ArrangementAllocator::GetRegenerationType() const
{
    return ProjectText("regeneration/reg.type");
}

bool ArrangementAllocator::HasCycleRinse() const
{
    const DetailData* d = GetProjectData()->FindDetail("regeneration/cyclerinse", -1, -1, -1, -1);
    return d ? d->GetBoolValue() : false;
}

// Writes the number only if the detail already exists; it neither creates the detail nor adds or
// deletes steps.
void ArrangementAllocator::SetNumberSteps(long n) const
{
    if (DetailData* d = GetProjectData()->FindDetail("arrangement/number.steps", -1, -1, -1, -1))
        d->SetValue(n);
}

void ArrangementAllocator::SetNumberStepComponents(int step, long n) const
{
    if (DetailData* d = GetProjectData()->FindDetail("step/number.components", step, -1, -1, -1))
        d->SetValue(n);
}

// A null on one level is passed down to the end, so the result does not tell which level was
// missing.
ComponentData* ArrangementAllocator::FindComponent(int step, int filter, int compartment, int component) const
{
    StepData* s = GetProjectData()->GetStep(step);
    FilterData* f = s ? s->GetFilter(filter) : nullptr;
    CompartmentData* c = f ? f->GetCompartment(compartment) : nullptr;
    return c ? c->GetComponentData(component) : nullptr;
}

void ArrangementAllocator::ClearRegSeqSteps(int step, int filter, int compartment, int component) const
{
    if (ComponentData* c = FindComponent(step, filter, compartment, component))
        c->ClearRegSeqSteps();
}

void ArrangementAllocator::AddRegSeqStep(int step, int filter, int compartment, int component, int number,
                                         const wxString& type, const wxString& medium, bool active) const
{
    ComponentData* c = FindComponent(step, filter, compartment, component);
    if (!c)
        return;
    RegSeqStepData* s = c->InsertRegSeqStep(number);
    // InsertRegSeqStep hands back the existing step when the number is taken. Details that are not
    // empty mark a step already set up, which keeps its type, medium and active flag.
    if (s->GetDetails().IsEmpty())
        FillNewStep(*s, GetModuleType(), type, medium, active);
}

// The unnamed number has no effect: the place follows from the last step of lastType alone.
// Without such a step nothing is inserted.
void ArrangementAllocator::AddStepAfterLastStepOfType(int step, int filter, int compartment, int component,
                                                      int, const wxString& lastType, const wxString& type,
                                                      const wxString& medium, bool removable,
                                                      bool active) const
{
    if (ComponentData* c = FindComponent(step, filter, compartment, component))
        c->InsertStepAfterLastStepOfType(lastType.ToStdString(), type.ToStdString(), medium.ToStdString(),
                                         removable, active);
}

// A free number gets the new step directly, and lastType plays no part. If the number holds a
// filled step, the new one goes behind the last step of lastType instead. With steps 1 to 3,
// number 4 creates step 4, while number 2 with lastType last found at 3 also ends in step 4. The
// number is returned unchanged in all cases, so it does not tell where the step went.
int ArrangementAllocator::InsertRegSeqStepAfterLastOfType(int step, int filter, int compartment,
                                                          int component, int number, const wxString& lastType,
                                                          const wxString& type, const wxString& medium,
                                                          bool active) const
{
    ComponentData* c = FindComponent(step, filter, compartment, component);
    if (!c)
        return number;
    RegSeqStepData* s = c->InsertRegSeqStep(number);
    if (s->GetDetails().IsEmpty())
        FillNewStep(*s, GetModuleType(), type, medium, active);
    else
        c->InsertStepAfterLastStepOfType(lastType.ToStdString(), type.ToStdString(), medium.ToStdString(),
                                         false, active);
    return number;
}

void ArrangementAllocator::InsertRegSeqStepAfterStepIfNotExists(int step, int filter, int compartment,
                                                                int component, const wxString& afterType,
                                                                const wxString& type,
                                                                const wxString& medium) const
{
    if (ComponentData* c = FindComponent(step, filter, compartment, component))
        c->InsertRegSeqStepAfterStepIfNotExists(afterType.ToStdString(), type.ToStdString(),
                                                medium.ToStdString());
}
