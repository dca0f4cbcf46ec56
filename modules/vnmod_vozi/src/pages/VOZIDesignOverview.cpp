#include "VOZIDesignOverview.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vngui/controls/VtTextCtrl.h>

#include <algorithm>

namespace {

DesignOverviewPanel::Options OverviewOptions()
{
    DesignOverviewPanel::Options o{"pass/cc.avg.pressure.feed", "pass/cc.avg.pressure.conc", false, true};
    // A short list of types, the scaling grid in even cells, magnesium hydroxide shown as it is.
    o.elementListHeight = 50;
    o.elementListExtraWidth = 30;
    o.scalingEmptyCell = wxSize(10, 10);
    o.magnesiumHydroxideMarked = false;
    o.saturationHeadersAfterIndices = true;
    o.secondPassBypassFlowPair = true;
    return o;
}
const DesignOverviewPanel::Options kOptions = OverviewOptions();

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VOZIDesignOverview, wxPanel);

VOZIDesignOverview::VOZIDesignOverview() : DesignOverviewPanel(nullptr, kOptions), m_project(nullptr) {}

VOZIDesignOverview::VOZIDesignOverview(VOZIProject* project, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& bookTitle)
    : DesignOverviewPanel(project, kOptions), m_project(project)
{
    Build(parent, id, pos, size, style, bookTitle);
}

VOZIDesignOverview::~VOZIDesignOverview()
{
    m_project = nullptr;
}

void VOZIDesignOverview::TransferDetailsToWindow()
{
    DesignOverviewPanel::TransferDetailsToWindow();
}

void VOZIDesignOverview::UpdateUnits(bool transfer)
{
    DesignOverviewPanel::UpdateUnits(transfer);
}

void VOZIDesignOverview::Localize()
{
    DesignOverviewPanel::Localize();
}

void VOZIDesignOverview::UpdateDiagram()
{
    TransferDetailsToWindow();
    GetDiagram()->InitializePass(DiagramConfig());
    // The canvas draws the new sheet at its next paint, which this asks for.
    GetCanvas()->Refresh();
}

void VOZIDesignOverview::UpdateOverview()
{
    UpdateDiagram();
}

ROOverviewDiagram* VOZIDesignOverview::GetDiagram() const
{
    return DesignOverviewPanel::GetDiagram();
}

ROOverviewInitConfig VOZIDesignOverview::DiagramConfig()
{
    ROOverviewInitConfig config;
    config.passCount = 1;
    VOZIProject& p = *m_project;
    config.permeateBlending.push_back(p.GetBool("pass/blending.perm", 1));
    config.concentrateRecirculation.push_back(p.GetBool("pass/recirculation.conc", 1));
    config.concentrateRecirculationLocal.push_back(p.GetBool("pass/recirculation.conc.local", 1));
    config.permeateRecirculation.push_back(p.GetBool("pass/recirculation.perm", 1));
    config.partialPass.push_back(p.GetBool("pass/partial", 1));
    config.splitPartial.push_back(p.GetBool("pass/split.partial", 1));
    config.phAdjust.push_back(p.GetBool("pass/adjust.ph", 1));
    config.phChemicals.push_back(p.Detail("pass/chemical", 1).GetStringValue());
    return config;
}

long VOZIDesignOverview::PassCount()
{
    return std::min(DesignOverviewPanel::PassCount(), 1L);
}

// The recovery rates of the pass and of the plant; the stream table column by column (flows, TDS,
// conductivities, pHs, each in the order of the positions, a first cell before its second); the
// two pressures; the scaling of the concentrate; last the three quality cells of P2.3.
std::vector<const wxWindow*> VOZIDesignOverview::BindingOrder()
{
    std::vector<const wxWindow*> order = {RecoveryField(0), RecoveryField(1), RecoveryField(4)};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 8; ++i) {
            const StreamRow& r = RowAt(1, i);
            order.push_back(r.main[c]);
            if (r.alternate[c])
                order.push_back(r.alternate[c]);
        }
    order.push_back(PressureField(1, true));
    order.push_back(PressureField(1, false));
    for (const char* key : {"stream/lsi", "stream/sdsi", "stream/mgoh2", "stream/ca3po42", "stream/caso4",
                            "stream/baso4", "stream/srso4", "stream/sio2", "stream/caf2"})
        if (VtTextCtrl* field = ScalingField(1, key))
            order.push_back(field);
    for (int q = 1; q < 4; ++q)
        order.push_back(RowAt(2, 4).main[q]);
    return order;
}

void VOZIDesignOverview::BindSecondPass()
{
    // No second pass exists: only the quality cells of P2.3 are fed, with the permeate of the
    // elements of pass 1, as the first pass's permeate that would bypass a second one.
    StreamRow& bypass = RowAt(2, 4);
    const char* const quality[3] = {"stream/tds", "stream/cond", "stream/ph"};
    for (int q = 0; q < 3; ++q)
        BindField(bypass.main[q + 1], &bypass.mainValue[q + 1], quality[q], 1, 4);
}
