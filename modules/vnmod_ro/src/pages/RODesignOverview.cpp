#include "RODesignOverview.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/controls/VtTextCtrl.h>

namespace {

// Rows F.1 F.2 P.1 P.2 P.3 C.1 C.2 C.3 of pass 2: the flow's detail and the pass and stream of
// the quality. P2.3 is the part of the first pass's permeate that bypasses the second.
struct RowSource {
    const char* flowKey;
    int flowStream; // -1: a pass detail
    int qualityPass;
    int qualityStream;
};
const RowSource kPass2[8] = {{"stream/flow", 1, 2, 1},              {"pass/flow.feed.stage1", -1, 2, 2},
                             {"pass/flow.perm", -1, 2, 4},          {"pass/flow.perm.final", -1, 2, 5},
                             {"pass/blending.perm.flow", -1, 1, 4}, {"pass/flow.conc", -1, 2, 3},
                             {"pass/flow.conc.final", -1, 2, 3},    {"pass/recirculation.conc.flow", -1, 2, 3}};
const char* const kQualityKeys[3] = {"stream/tds", "stream/cond", "stream/ph"};

// Element types, flow sheet and recovery rates side by side; a list of seven type names in a
// box of its own height.
DesignOverviewPanel::Options OverviewOptions()
{
    DesignOverviewPanel::Options o{"pass/pressure.feed", "pass/pressure.conc", false, false,
                                   "pass/recovery.achieved", 7, 10};
    o.elementTypesExpand = false;
    return o;
}
const DesignOverviewPanel::Options kOptions = OverviewOptions();

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RODesignOverview, DesignOverviewPanel);

RODesignOverview::RODesignOverview()
    : DesignOverviewPanel(nullptr, kOptions)
{
}

RODesignOverview::RODesignOverview(ROProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& bookTitle)
    : DesignOverviewPanel(project, kOptions), m_project(project)
{
    Build(parent, id, pos, size, style, bookTitle);
}

ROOverviewInitConfig RODesignOverview::DiagramConfig()
{
    return MakeROOverviewInitConfig(*m_project);
}

// The recovery rates of both passes and of the plant; the stream table of pass 1, column by
// column (flows, TDS, conductivities, pHs; a main field before its alternate); the pressures of
// both passes; the scaling of pass 1; then the stream table and the scaling of pass 2.
std::vector<const wxWindow*> RODesignOverview::BindingOrder()
{
    std::vector<const wxWindow*> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(RecoveryField(i));
    const auto table = [&](int pass) {
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 8; ++i) {
                const StreamRow& r = RowAt(pass, i);
                order.push_back(r.main[c]);
                if (r.alternate[c])
                    order.push_back(r.alternate[c]);
            }
    };
    static const char* const kScaling[] = {"stream/lsi",   "stream/sdsi",  "stream/mgoh2", "stream/ca3po42",
                                           "stream/caso4", "stream/baso4", "stream/srso4", "stream/sio2",
                                           "stream/caf2"};
    const auto scaling = [&](int pass) {
        for (const char* key : kScaling)
            if (VtTextCtrl* field = ScalingField(pass, key))
                order.push_back(field);
    };
    table(1);
    for (int pass = 1; pass <= 2; ++pass) {
        order.push_back(PressureField(pass, true));
        order.push_back(PressureField(pass, false));
    }
    scaling(1);
    table(2);
    scaling(2);
    return order;
}

void RODesignOverview::BindSecondPass()
{
    BindField(RecoveryField(2), RecoveryValue(2), "pass/recovery.achieved", 2);
    BindField(RecoveryField(3), RecoveryValue(3), "pass/recovery.hydraulic", 2);
    for (int i = 0; i < 8; ++i) {
        StreamRow& r = RowAt(2, i);
        const RowSource& s = kPass2[i];
        BindField(r.main[0], &r.mainValue[0], s.flowKey, 2, s.flowStream);
        for (int q = 0; q < 3; ++q)
            BindField(r.main[q + 1], &r.mainValue[q + 1], kQualityKeys[q], s.qualityPass, s.qualityStream);
    }
    BindPressures(2);
    BindScaling(2);
}
