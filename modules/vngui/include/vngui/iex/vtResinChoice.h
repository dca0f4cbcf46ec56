#pragma once
// The resins that fit a page's resin slot, bound to the detail holding the chosen resin, and the
// page shown in place of one the project's arrangement does not have.

#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtPanel.h>

class Project;
class VtStaticText;

class vtResinChoice : public vtChoice {
public:
    vtResinChoice(const wxString& resinType, const wxString& resinKind, const wxString& moduleType,
                  const wxString& processId, double minimumTemperature, DetailData* detail, wxWindow* parent,
                  int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxChoiceNameStr);
};

class PanelNotExist : public VtPanel {
public:
    PanelNotExist(Project* project, wxWindow* parent, int id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL);

    void UpdateUnits(bool) override {}
    VtStaticText* GetText() const { return m_text; }

private:
    VtStaticText* m_text = nullptr;
};
