#pragma once

// The window that shows one plant graphic of a module page, scaled to the space it gets but
// never below its natural size.

#include "vngui/svg/SvgRenderer.h"

#include <wx/panel.h>

class SvgPanel : public wxPanel
{
public:
    SvgPanel(const SvgGraphicInfo<ArchiveLoadPolicy>& graphic, wxWindow* parent, int id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(300, 300), long style = wxTAB_TRAVERSAL,
             const wxString& name = wxPanelNameStr);
    ~SvgPanel() override;

    wxSize GetMinSize() const override;
    void SetGraphic(const SvgGraphicInfo<ArchiveLoadPolicy>& graphic);
    void Localize();
    void UpdateUnits(const wxString& unitSystem);

    SvgRenderer<ArchiveLoadPolicy>* GetRenderer() const { return m_renderer; }

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    std::unique_ptr<SvgParserBase> m_parser;
    SvgRenderer<ArchiveLoadPolicy>* m_renderer = nullptr;
};
