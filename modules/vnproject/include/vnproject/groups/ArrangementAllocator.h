#pragma once
// Bases of the ion-exchange modules' arrangement allocators, which lay out the steps, filters,
// compartments, components and regeneration sequences of an arrangement type.

#include <wx/string.h>

class ComponentData;
class IEXProjectData;

class ArrangementAllocatorBase
{
public:
    // The project data must outlive the allocator.
    ArrangementAllocatorBase(IEXProjectData* data, const wxString& moduleType);
    virtual ~ArrangementAllocatorBase() = default;

    void Allocate() const { DoAllocate(); }
    // Lays the arrangement out anew from an empty set of steps and filters.
    void ReAllocate() const;
    void ReAllocateRegSeq() const { DoAllocateRegSeq(); }
    void DeleteStep(int step) const;
    void ResetStep(int step) const;

protected:
    IEXProjectData* GetProjectData() const { return m_data; }
    wxString GetModuleType() const { return m_moduleType; }
    // Creates the component with every level above it and their default details; existing
    // groups only receive the defaults they lack.
    void AddComponent(int step, int filter, int compartment, int component) const;

private:
    virtual void DoAllocate() const = 0;
    virtual void DoAllocateRegSeq() const = 0;

    IEXProjectData* m_data;
    wxString m_moduleType;
};

class ArrangementAllocator : public ArrangementAllocatorBase
{
public:
    ArrangementAllocator(IEXProjectData* data, const wxString& moduleType);

protected:
    wxString GetArrangementTypeValue() const;
    wxString GetConfigAValue() const;
    wxString GetConfigCValue() const;
    wxString GetRegenerationType() const;
    bool HasCycleRinse() const;
    void SetNumberSteps(long n) const;
    void SetNumberStepComponents(int step, long n) const;
    void ClearRegSeqSteps(int step, int filter, int compartment, int component) const;
    void AddRegSeqStep(int step, int filter, int compartment, int component, int number, const wxString& type,
                       const wxString& medium, bool active) const;
    void AddStepAfterLastStepOfType(int step, int filter, int compartment, int component, int number,
                                    const wxString& lastType, const wxString& type, const wxString& medium,
                                    bool removable, bool active) const;
    int InsertRegSeqStepAfterLastOfType(int step, int filter, int compartment, int component, int number,
                                        const wxString& lastType, const wxString& type,
                                        const wxString& medium, bool active) const;
    void InsertRegSeqStepAfterStepIfNotExists(int step, int filter, int compartment, int component,
                                              const wxString& afterType, const wxString& type,
                                              const wxString& medium) const;

private:
    ComponentData* FindComponent(int step, int filter, int compartment, int component) const;
    wxString ProjectText(const char* name) const;
};
