#pragma once

#include <vngui/feed/Compound.h>

#include <wx/event.h>

class CompoundEditorPanel;

// Keeps a working copy of the caller's compound in step with the panel; Save writes the copy
// back into the caller's compound (its row id stays).
class CompoundEditorPanelController
{
public:
    CompoundEditorPanelController(Compound* compound, CompoundEditorPanel* panel);
    ~CompoundEditorPanelController();
    CompoundEditorPanelController(const CompoundEditorPanelController&) = delete;
    CompoundEditorPanelController& operator=(const CompoundEditorPanelController&) = delete;

    bool IsSaved() const { return m_saved; }
    const Compound& GetWorkingCopy() const { return m_copy; }

private:
    void OnUpdate(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void ReadFromPanel();
    void UpdatePanel();

    Compound* m_compound;
    Compound m_copy;
    CompoundEditorPanel* m_panel;
    bool m_saved = true;
};
