#pragma once
// The vessel configuration of a stage of the reverse-osmosis module: the element groups of the
// common dialog in vessels of 10 element positions. A group's nominal specifications are edited in
// the element editor and written into the element details of its positions at once.

#include <vngui/membrane/VesselConfigurationDialog.h>

class ROProject;

class VesselConfiguration : public VesselConfigurationDialog {
public:
    static constexpr long kMaxElements = 10;

    // An empty dialog, as creation by name makes it.
    VesselConfiguration() = default;
    VesselConfiguration(ROProject* project, int pass, int stage, wxWindow* parent);

    // An element of at least 152.4 mm diameter; an element without a known size counts as small.
    static bool HasLargeDiameter(const wxString& elementType);

protected:
    void EditNominalSpecifications(int group) override;
    // The groups that hold element positions with specifications of their own.
    void MarkEditedGroups() override;

private:
    ROProject* m_roProject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(VesselConfiguration);
};
