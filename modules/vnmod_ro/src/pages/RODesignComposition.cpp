/*
 * Supplies the reverse-osmosis specifics of the shared composition panel: the control ids and
 * table size, the rules for enabling the two copy buttons, the rows of the element table and the
 * water handed over on a copy. The constructor passes the shape to the base and then has the
 * controls built. The overrides read what they need through the project at the time of the call
 * and keep no results of their own.
 */
#include "RODesignComposition.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnroengine/RODesign.h>

#include <wx/bmpbuttn.h>

#include <algorithm>
#include <cmath>

using namespace ropages;

namespace {

StreamCompositionPanel::Shape ROShape()
{
    StreamCompositionPanel::Shape shape;
    shape.notebookId = 13501;
    shape.firstTabId = 13502;
    shape.gridId = 13506;
    // The event table below repeats 13507 and 13508 as literals, so a change to either id has to
    // be made in both places or its entry no longer matches the button.
    shape.permeateCopyId = 13507;
    shape.concentrateCopyId = 13508;
    shape.concentrateStage = -1;
    // The project holds at most 4 stages of 10 elements: the 40 rows of the table.
    shape.tableRows = 40;
    shape.firstColumn = "Stage";
    // The conductivity at 25 °C is kept up to date but not shown.
    shape.keepsConductivity25 = true;
    shape.copyButtonsInEventTable = true;
    return shape;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RODesignComposition, StreamCompositionPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(RODesignComposition, StreamCompositionPanel)
    EVT_BUTTON(13507, RODesignComposition::OnCopyWaterAnalysis)
    EVT_BUTTON(13508, RODesignComposition::OnCopyWaterAnalysis)
wxEND_EVENT_TABLE()
// clang-format on

RODesignComposition::RODesignComposition(ROProject* project, int pass, wxWindow* parent, int id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : StreamCompositionPanel(project, pass, ROShape(), parent, id, pos, size, style), m_project(project)
{
    // Called from this constructor, not the base's, because only now is m_project set and do
    // virtual calls reach this class's overrides.
    CreateControls();
}

RODesignComposition::~RODesignComposition()
{
    m_project = nullptr;
}

void RODesignComposition::OnCopyWaterAnalysis(wxCommandEvent& event)
{
    StreamCompositionPanel::OnCopyWaterAnalysis(event);
}

// Both buttons start out allowed, and each pass can lose only one. With two passes, the permeate
// of pass 1 can be copied only while pass 2 is partial with neither split partial nor permeate
// blending. Pass 2 loses its concentrate button while inter-pass recirculation is on.
void RODesignComposition::UpdateCopyButtons()
{
    ROProject& p = *m_project;
    bool permeate = true;
    bool concentrate = true;
    if (m_pass == 1) {
        if (PassDetail(p, "arrangement/pass.count").GetLongValue() > 1)
            permeate = PassDetail(p, "pass/partial", 2).GetBoolValue() &&
                       !PassDetail(p, "pass/split.partial", 2).GetBoolValue() &&
                       !PassDetail(p, "pass/blending.perm", 2).GetBoolValue();
    } else {
        concentrate = !PassDetail(p, "pass/recirculation.interpass", m_pass).GetBoolValue();
    }
    GetCopyButton(true)->Enable(permeate);
    GetCopyButton(false)->Enable(concentrate);
}

// Rows run on across stages without gaps: with 6 elements in stage 1, the first element of stage 2
// lands in row 6, counted from 0. The result is the number of rows filled, which is 0 when the
// stage count is 0.
std::size_t RODesignComposition::FillElementRows()
{
    ROProject& p = *m_project;
    const long stages = std::min(4L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue());
    std::size_t r = 0;
    for (int s = 1; s <= stages; ++s) {
        const long elements = std::min(10L, PassDetail(p, "stage/element.count", m_pass, s).GetLongValue());
        for (int e = 1; e <= elements && r < TableCapacity(); ++e, ++r) {
            // A stream of -1 reads a detail of the element itself; the flow and TDS cells name a
            // stream number instead.
            const auto value = [&](const char* key, int stream = -1) {
                return PassDetail(p, key, m_pass, s, e, stream).GetDoubleValue();
            };
            // The cells follow the column order of the table. Recovery and beta are shown as
            // stored, while flux, flows and TDS go through unit conversion. The two closing flags
            // mark beta and flux when their range flag is above 0.
            SetDetailRow(r,
                         {wxString::Format("%d", s), wxString::Format("%d", e),
                          PassDetail(p, "element/element.type", m_pass, s, e).GetStringValue(),
                          Cell(value("element/recovery.rate")), Cell(value("element/beta")),
                          Cell(Converted("l/m2/h", value("element/flux.perm"))),
                          Cell(Converted("m3/h", value("stream/flow", 4))),
                          Cell(Converted("mg/l", value("stream/tds", 4))),
                          Cell(Converted("m3/h", value("stream/flow", 3))),
                          Cell(Converted("mg/l", value("stream/tds", 3))),
                          Cell(Converted("m3/h", value("stream/flow", 2))),
                          Cell(Converted("mg/l", value("stream/tds", 2)))},
                         PassDetail(p, "element/beta", m_pass, s, e).GetRangeFlag() > 0,
                         PassDetail(p, "element/flux.perm", m_pass, s, e).GetRangeFlag() > 0);
        }
    }
    return r;
}

bool RODesignComposition::FillCopiedWater(bool permeate, LiquidData& water)
{
    RODesign* design = m_project->GetDesign();
    // A missing design or a pass beyond the design's count gives no stream, and the function then
    // returns false with the water untouched.
    ROPass* pass = design && m_pass <= design->GetPassCount() ? design->GetPass(m_pass) : nullptr;
    const Liquid* stream = pass ? pass->GetStreamLiquid(permeate ? 5 : 3) : nullptr;
    if (!stream)
        return false;
    SaveLiquidToLiquidData(*stream, water);
    // The water keeps its own flow, not the default of an empty analysis.
    const DetailData* flow = m_project->FindDetail("stream/flow", m_pass, -1, -1, permeate ? 5 : 3);
    DetailData* rate = water.GetDetails().TryGetDetail("liquid/flow.rate");
    // A flow that is absent or not finite leaves the rate as the liquid was saved, and the copy
    // still counts as successful.
    if (flow && rate && std::isfinite(flow->GetDoubleValue()))
        rate->SetValue(flow->GetDoubleValue());
    return true;
}
