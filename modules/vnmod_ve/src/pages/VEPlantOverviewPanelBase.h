#pragma once
// What the "Plant overview" pages of the demineralization line and of the check of an installed
// line have in common: the status they stand for, their messages sent again on a reset, and the
// drawing grid by the line's two-filter sides. Each page adds where its messages come from.

#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

namespace iex::ve
{

class VEBaseProject;

class VEPlantOverviewPanelBase : public iex::IEXPlantOverviewPanelImpl
{
public:
    ~VEPlantOverviewPanelBase() override;

protected:
    // The derived page calls Create once it is in place (its message lookup is its own).
    VEPlantOverviewPanelBase(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder, int id,
                             const wxPoint& pos, const wxSize& size, long style);

    long GetPanelProjectStatus() const override;
    void DoResetMessages() override;
    // Two-filter cation and anion sides have wide drawings: they stand one below the other;
    // every other line shows them two side by side.
    wxSizer* DoCreateSvgPanelSizer() const override;

private:
    VEBaseProject* m_lineProject;
};

} // namespace iex::ve
