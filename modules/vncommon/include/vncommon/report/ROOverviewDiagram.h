/*
 * Keeps the set-up of a plant with one or two passes and draws it onto a wxDC. The Update methods
 * write switches into one of two ROPassFeatures records, the Set methods store layout values, and
 * the drawing itself goes through the DoDraw override. Settings have to be in place before the
 * drawing they are meant to affect.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include <vncommon/BaseDiagram.h>
#include <vncommon/report/ROPassDiagram.h>

class wxXmlNode;

// Set-up of the plant overview from a project's details; vectors hold one entry per pass.
struct ROOverviewInitConfig
{
    // A default-constructed config has one pass but empty vectors, so whoever fills it must size
    // the vectors to match the pass count.
    int passCount = 1;
    bool pass2ConcentrateRecirculation = false;
    bool pass2InterPassRecirculation = false;
    std::vector<bool> permeateBlending;
    std::vector<bool> concentrateRecirculation;
    std::vector<bool> concentrateRecirculationLocal;
    std::vector<bool> permeateRecirculation;
    std::vector<bool> partialPass;
    std::vector<bool> splitPartial;
    std::vector<bool> phAdjust;
    std::vector<wxString> phChemicals;
};

// The reverse-osmosis plant of one or two passes as a row of pass blocks.
class ROOverviewDiagram : public BaseDiagram
{
public:
    ROOverviewDiagram();
    explicit ROOverviewDiagram(const wxXmlNode* node);
    ~ROOverviewDiagram() override;
    // Each diagram is the sole owner of its pass records; deleting the copy operations also leaves
    // it without implicit moves, so pass it by reference or pointer.
    ROOverviewDiagram(const ROOverviewDiagram&) = delete;
    ROOverviewDiagram& operator=(const ROOverviewDiagram&) = delete;

    void Create(const wxXmlNode* node);
    void InitializePass(const ROOverviewInitConfig& config);

    // Per-pass switches: pass 1 and 2 address their record, any other number pass 1.
    void UpdatePermeateBlending(int pass, bool v) { Pass(pass).permeateBlending = v; }
    void UpdatePermeateRecirculation(int pass, bool v) { Pass(pass).permeateRecirculation = v; }
    void UpdateConcentrateRecirculation(int pass, bool v) { Pass(pass).concentrateRecirculation = v; }
    void UpdateConcentrateRecirculationLocal(int pass, bool v) { Pass(pass).concentrateRecirculationLocal = v; }
    void UpdateInterPassConcentrateRecirculation(int pass, bool v) { Pass(pass).interPassRecirculation = v; }
    void UpdatePartialPass2(int pass, bool v) { Pass(pass).partial = v; }
    void UpdateSplitPartial(int pass, bool v) { Pass(pass).splitPartial = v; }
    // The chemical is stored even when the adjustment is switched off, so adjustPh has to be read
    // first to know whether it applies.
    void UpdatePhAdjust(int pass, bool v, const wxString& chemical)
    {
        Pass(pass).adjustPh = v;
        Pass(pass).chemical = chemical;
    }

    // The diagram's words ("Pass") in another language than the program's, as a printout needs.
    void SetTranslator(std::function<wxString(const wxString&)> translate) { m_translate = std::move(translate); }

    // These setters store the value as given: they check no range and request no repaint.
    void SetFontSize(int v) { m_fontSize = v; }
    void SetPassWidth(int v) { m_pw = v; }
    void SetPassHeight(int v) { m_ph = v; }
    void SetMarginLeft(int v) { m_ml = v; }
    void SetMarginTop(int v) { m_mt = v; }
    void SetPumpRadius(int v) { m_pumpRadius = v; }
    void SetMarginBottom(int v) { m_marginBottom = v; }
    void SetCirculationHeight(int v) { m_circulationHeight = v; }
    void SetXDistanceCirculation(int v) { m_xDistanceCirculation = v; }
    void SetFeedFirstStage(int v) { m_feedFirstStage = v; }
    void SetConcentrateLastStage(int v) { m_concentrateLastStage = v; }
    void SetConcentrateOffset(int v) { m_concentrateOffset = v; }
    // Changes the count alone; the two pass records keep their switches.
    void SetPassCount(int v) { m_passCount = v; }
    void SetLabelOffset(int v) { m_labelOffset = v; }

    int GetPassCount() const { return m_passCount; }
    int GetLabelOffset() const { return m_labelOffset; }
    // Takes the pass number counted from 1, and any number but 2 gives pass 1. Both pointers are
    // dereferenced without a check, so both records must exist even for a plant of one pass.
    const ROPassFeatures& GetPass(int pass) const { return pass == 2 ? *m_pass2 : *m_pass1; }

private:
    void DoDraw(wxDC& dc, int width, int height, bool labels) override;

    ROPassFeatures& Pass(int pass) { return pass == 2 ? *m_pass2 : *m_pass1; }
    // Counts from 0, unlike Pass and GetPass: index 1 is the second pass here, while Pass(1) is
    // the first. Mixing the two conventions compiles and silently picks the other record.
    const ROPassFeatures& PassByIndex(int i) const { return i == 1 ? *m_pass2 : *m_pass1; }
    void DrawPasses(wxDC& dc, int passCount);
    void DrawPass(wxDC& dc, int x, int y, int w, int h, int n);
    void DrawPermeate(wxDC& dc, int x, int y, int i);
    void DrawConcentrate(wxDC& dc, int x, int y, int i);
    void DrawConnector(wxDC& dc, int x, int y);
    void DrawPump(wxDC& dc, int x, int y, int r);
    static wxString FormatLabel(int n);

    std::unique_ptr<ROPassFeatures> m_pass1;
    std::unique_ptr<ROPassFeatures> m_pass2;
    bool m_labels = false;
    // Starts at 0, not at the 1 that ROOverviewInitConfig defaults to.
    int m_passCount = 0;
    int m_labelOffset = -7;

    int m_fontSize = 8;
    int m_pw = 80;
    int m_ph = 40;
    int m_ml = 10;
    int m_mt = 10;
    int m_pumpRadius = 8;
    int m_marginBottom = 10;
    int m_circulationHeight = 5;
    int m_xDistanceCirculation = 5;
    int m_feedFirstStage = 70;
    int m_concentrateLastStage = 30;
    int m_concentrateOffset = 10;
    // Empty until SetTranslator is called; invoking an empty std::function throws
    // std::bad_function_call, so test it before use.
    std::function<wxString(const wxString&)> m_translate;
};
