#pragma once
// Common base of the "Plant overview" page of the ion-exchange modules: the plant diagrams of
// the current arrangement, filled with values of the project in its unit system.

#include <vngui/panels/ModulePanelBase.h>

#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

class SvgPanel;

namespace iex {

class IEXPlantOverviewPanelImpl : public ModulePanelBase {
public:
    // The derived module page calls Create once its own members are in place.
    IEXPlantOverviewPanelImpl(Project* project, wxWindow* parent, const wxString& dataDirectory, int id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxTAB_TRAVERSAL);
    ~IEXPlantOverviewPanelImpl() override;

    const std::vector<SvgPanel*>& GetSvgPanels() const { return m_svgPanels; }

protected:
    virtual std::vector<std::string> DoGetActiveMessages() const = 0;
    virtual wxSizer* DoCreateSvgPanelSizer() const = 0;

    void DoCreateControls() override;
    void DoLocalize() override;
    void DoUpdateUnits() override;
    void DoResetProjectStatus() override;
    void DoSendVisualizeMessageEvent() override;
    bool DoValidate() override { return true; }
    void DoUpdateValues() override {}
    void DoBindEvents() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoPrepare() override {}
    void DoConnectVtTextCtrlsToStatusbar() override {}

private:
    void CreateSVGPanels();
    std::vector<std::string> GetActiveMessages() const { return DoGetActiveMessages(); }
    wxSizer* CreateSvgPanelSizer() const { return DoCreateSvgPanelSizer(); }
    void CreateContentSizer();

    Project* m_overviewProject;
    std::vector<SvgPanel*> m_svgPanels;
    wxString m_dataDirectory;
    wxBoxSizer* m_contentSizer = nullptr;
};

// The plant overview of a module as data: the project status it stands for, whether its drawings
// stand side by side (wxHORIZONTAL) or one above the other, where its messages come from, and
// whether it sends them again after an edit.
class IEXPlantOverviewPage : public IEXPlantOverviewPanelImpl {
public:
    using Messages = std::function<std::vector<std::string>()>;
    // Makes the sizer the drawings are laid out in, where a module arranges them by its line.
    using SizerMaker = std::function<wxSizer*()>;
    // `style` is the page window's own (the toolkit adds both scroll bars to a style naming
    // neither).
    IEXPlantOverviewPage(Project* project, wxWindow* parent, const wxString& dataDirectory, long status,
                         int orientation, Messages messages, bool resendMessages = false,
                         SizerMaker sizerMaker = {}, long style = wxTAB_TRAVERSAL);

protected:
    std::vector<std::string> DoGetActiveMessages() const override { return m_messages(); }
    wxSizer* DoCreateSvgPanelSizer() const override
    {
        return m_sizerMaker ? m_sizerMaker() : new wxBoxSizer(m_orientation);
    }
    long GetPanelProjectStatus() const override { return m_status; }
    void DoResetMessages() override;

private:
    long m_status;
    int m_orientation;
    Messages m_messages;
    bool m_resendMessages;
    SizerMaker m_sizerMaker;
};

} // namespace iex
