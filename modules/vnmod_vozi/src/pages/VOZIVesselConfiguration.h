#pragma once
// The vessel configuration of a stage of the closed-circuit module: the element groups of the
// common dialog, with a vessel size of the stage's own, a Cancel button (OK without any change
// ends as cancel, so that the opener stores nothing), and nominal element specifications that
// each group carries as its own text.

#include <vngui/membrane/VesselConfigurationDialog.h>

class VOZIVesselConfiguration : public VesselConfigurationDialog {
public:
    // An empty dialog, as creation by name makes it.
    VOZIVesselConfiguration() = default;
    // `moduleType` names the element list and the settings; `maxElements` is the number of element
    // positions of one vessel. With `editNominal` each group has a button that edits its nominal
    // element specifications.
    VOZIVesselConfiguration(Project* project, const std::string& moduleType, int pass, int stage, long maxElements,
                            wxWindow* parent, bool editNominal = false);

protected:
    void EditNominalSpecifications(int group) override;
    // Specifications of one element type do not carry over to another.
    void ElementTypeChanged(int group) override;

private:
    wxDECLARE_DYNAMIC_CLASS(VOZIVesselConfiguration);
};
