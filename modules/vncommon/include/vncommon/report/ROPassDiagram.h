#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/string.h>

#include <vncommon/BaseDiagram.h>

class wxXmlNode;

struct ROStageFeatures
{
    bool booster = false;  // booster pump in the concentrate line in front of the stage
    bool throttle = false; // throttle valve in the stage's permeate line
};

// What one reverse-osmosis pass shows.
struct ROPassFeatures
{
    int passIndex = 0; // 0 first pass, 1 second, -1 none
    std::array<ROStageFeatures, 4> stages{};
    int stageCount = 0;
    bool hasErd = false;
    bool isobaricErd = false;
    int erdStage = 0;
    bool permeateBlending = false;
    bool permeateRecirculation = false;
    bool concentrateRecirculation = false;
    bool concentrateRecirculationLocal = false;
    bool interPassRecirculation = false;
    bool partial = false;
    bool splitPartial = false;
    bool adjustPh = false;
    wxString chemical;
};

// Closed-circuit drawing mode.
enum DiagramMode
{
    Combined = 0,      // circulation loop and drain
    ClosedCircuit = 1, // circulation loop only
    PlugFlow = 2       // drain only
};

// Set-up of a pass from a project's details.
struct ROPassInitConfig
{
    int passNumber = 1;
    int stageCount = 0;
    int passCount = 1;
    bool pass2ConcentrateRecirculation = false;
    bool pass2InterPassRecirculation = false;
    bool permeateBlending = false;
    bool concentrateRecirculation = false;
    bool concentrateRecirculationLocal = false;
    bool permeateRecirculation = false;
    bool partialPass = false;
    bool splitPartial = false;
    bool phAdjust = false;
    wxString phChemical;
    bool permeateThrottling = false;
    std::vector<double> permeatePressures;
    wxString erdType; // "BP", "HT" or "IB"
    int boosterStage = 0;
    bool secondBooster = false;
    int secondBoosterStage = 0;
    int turboStage = 0;
};

// The stages of a pass with a throttle in their permeate line, one bit a stage (stage 1: 1): none
// while permeate throttling is off; otherwise each of the first `stageCount` stages (at most four)
// whose permeate pressure is above 0. A pressure list shorter than the stage count leaves the
// later stages without a throttle. The pass pages, the kept `pass/throttling.stages` and the
// printed diagram all take the throttles from here.
long PermeateThrottleStages(bool throttling, int stageCount, const std::vector<double>& permeatePressures);

// One reverse-osmosis pass as a small flow sheet on any device context.
class ROPassDiagram : public BaseDiagram
{
public:
    ROPassDiagram();
    ROPassDiagram(const wxXmlNode* node, bool closedCircuit);
    ~ROPassDiagram() override;
    ROPassDiagram(const ROPassDiagram&) = delete;
    ROPassDiagram& operator=(const ROPassDiagram&) = delete;

    void Create(const wxXmlNode* node, bool closedCircuit);
    void InitializePass(const ROPassInitConfig& config);
    void SetPassIndex(int passNumber) { m_pass->passIndex = passNumber - 1; }
    void SetIsClosedCircuit(bool closedCircuit, DiagramMode mode)
    {
        m_closedCircuit = closedCircuit;
        m_mode = mode;
    }

    void SetFontSize(int v) { m_fontSize = v; }
    void SetStageWidth(int v) { m_sw = v; }
    void SetStageHeight(int v) { m_sh = v; }
    void SetPumpRadius(int v) { m_r = v; }
    void SetThrottleWidth(int v) { m_tw = v; }
    void SetThrottleHeight(int v) { m_th = v; }
    void SetMarginLeft(int v) { m_ml = v; }
    void SetMarginTop(int v) { m_mt = v; }
    void SetMarginBottom(int v) { m_mb = v; }
    void SetCirculationHeight(int v) { m_ch = v; }
    void SetXDistanceCirculation(int v) { m_xd = v; }
    void SetFeedFirstStage(int v) { m_ff = v; }
    void SetConcentrateLastStage(int v) { m_cl = v; }
    void SetConcentrateOffset(int v) { m_co = v; }
    void SetOutgoingErdWidth(int v) { m_ew = v; }
    void SetOutgoingErdHeight(int v) { m_eh = v; }

    // Feature switches: each stores its arguments; stage indices outside 0..3 are ignored.
    void UpdateStageCount(int n) { m_pass->stageCount = n; }
    void UpdateStage(int i, bool booster, bool throttle);
    void UpdateStageBooster(int i, bool booster);
    void UpdateStageThrottle(int i, bool throttle);
    void UpdateERD(bool hasErd, int i, bool isobaric);
    void UpdatePermeateBlending(bool v) { m_pass->permeateBlending = v; }
    void UpdatePermeateRecirculation(bool v) { m_pass->permeateRecirculation = v; }
    void UpdateConcentrateRecirculation(bool v) { m_pass->concentrateRecirculation = v; }
    void UpdateConcentrateRecirculationLocal(bool v) { m_pass->concentrateRecirculationLocal = v; }
    void UpdateInterPassConcentrateRecirculation(bool v) { m_pass->interPassRecirculation = v; }
    void UpdatePartialPass2(bool v) { m_pass->partial = v; }
    void UpdateSplitPartial(bool v) { m_pass->splitPartial = v; }
    void UpdatePhAdjust(bool v, const wxString& chemical)
    {
        m_pass->adjustPh = v;
        m_pass->chemical = chemical;
    }

    const ROPassFeatures& GetFeatures() const { return *m_pass; }
    int GetGapX() const { return m_gx; }
    int GetGapY() const { return m_gy; }

private:
    void DoDraw(wxDC& dc, int width, int height, bool labels) override;

    void CalcGaps(int width, int height);
    int StageCount() const;
    int XL(int k) const { return m_ml + m_ff + (k - 1) * (m_sw + m_gx); }
    int XR(int k) const { return XL(k) + m_sw; }
    int XM(int k) const { return XL(k) + m_sw / 2; }
    int YT(int k) const { return m_mt + (k - 1) * (m_sh + m_gy); }
    int YB(int k) const { return YT(k) + m_sh; }
    int YC(int k) const { return m_mt + m_sh / 2 + (k - 1) * (m_sh + m_gy); }

    void DrawStages(wxDC& dc, int n);
    void DrawStage(wxDC& dc, int x, int y, int w, int h);
    void DrawFeedFirstStage(wxDC& dc, bool withPump);
    void DrawConcentrate(wxDC& dc, int x, int y, bool booster, int number);
    void DrawPermeate(wxDC& dc, int x, int y, bool throttle, int number);
    void DrawPermeateTotalAndRecirculation(wxDC& dc, int passIndex, int n, bool blending, bool recirculation,
                                           bool splitPartial, bool partial);
    void DrawConcentrateLastStageAndRecirculation(wxDC& dc, int n, bool hasErd, bool concentrateRecirculation,
                                                  bool local, bool interPass);
    void DrawERD(wxDC& dc, int erdStage, int n);
    void DrawPump(wxDC& dc, int x, int y, int r);
    void DrawERDPump(wxDC& dc, int x, int y, int r);
    void DrawIsobaricPump(wxDC& dc, int x, int y, int r);
    void DrawThrottle(wxDC& dc, int x, int y, int w, int h);
    void DrawThrottleVertical(wxDC& dc, int x, int y, int w, int h);
    void GetPositionBoosterForERD(int stage, int* x, int* y) const;
    static wxString FormatLabel(int n);

    std::unique_ptr<ROPassFeatures> m_pass;
    bool m_closedCircuit = false;
    DiagramMode m_mode = Combined;
    bool m_labels = false;
    int m_gx = 0;
    int m_gy = 0;

    int m_fontSize = 8;
    int m_sw = 70;
    int m_sh = 20;
    int m_r = 8;
    int m_tw = 20;
    int m_th = 10;
    int m_ml = 10;
    int m_mt = 10;
    int m_mb = 10;
    int m_ch = 5;
    int m_xd = 5;
    int m_ff = 70;
    int m_cl = 30;
    int m_co = 10;
    int m_ew = 5;
    int m_eh = 15;
};
