/*
 * Builds a row of SVG diagrams for the project's plant arrangement, one panel for each graphic
 * type the project reports, and then runs the design. Control creation empties the panel list,
 * makes the outer sizer, fills it and calculates, in that order. Later language and unit changes
 * walk the same list, so they reach just the panels the last build made. The page class adds its
 * own settings and starts the creation from its constructor.
 */
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

#include <wx/log.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/svg/SvgPanel.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/DetailReplaceMapping.h>

#include <utility>

namespace iex {

IEXPlantOverviewPanelImpl::IEXPlantOverviewPanelImpl(Project* project, wxWindow* parent,
                                                     const wxString& dataDirectory, int id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : ModulePanelBase(project, parent, id, pos, size, style, wxEmptyString), m_overviewProject(project),
      m_dataDirectory(dataDirectory)
{
    // One pixel per scroll step in both directions; a rate of 0 would switch scrolling off.
    SetScrollRate(1, 1);
}

IEXPlantOverviewPanelImpl::~IEXPlantOverviewPanelImpl() = default;

void IEXPlantOverviewPanelImpl::CreateContentSizer()
{
    m_contentSizer = new wxBoxSizer(wxHORIZONTAL);
    // The window takes ownership of the sizer and deletes the one it had, so a pointer to an
    // earlier sizer must not be kept.
    SetSizerAndFit(m_contentSizer);
}

void IEXPlantOverviewPanelImpl::DoCreateControls()
{
    // Drops the pointers only: the windows belong to their wx parent, which destroys them.
    m_svgPanels.clear();
    CreateContentSizer();
    CreateSVGPanels();
    CalculateDesign();
}

void IEXPlantOverviewPanelImpl::CreateSVGPanels()
{
    if (!m_overviewProject)
        return;
    try {
        const auto types = m_overviewProject->GetGraphicConfigTypes();
        // Without a graphic the list stays empty, and localizing and unit updates then do nothing.
        if (types.empty()) {
            const wxString text = gui_utils::Translate("No graphic available for this arrangement");
            m_overviewProject->Log(text.utf8_string());
            wxLogError("%s", text);
            return;
        }
        auto* diagrams = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        m_contentSizer->Add(diagrams, 0, 0, 0);
        diagrams->SetSizer(CreateSvgPanelSizer());
        const std::string moduleType = m_overviewProject->GetModuleType();
        const std::string unitSystem = m_overviewProject->GetUnitSystemDisplay().utf8_string();
        for (const auto& [graphicId, configurations] : types) {
            const auto info = KeptMasterCatalogue::GetGraphicInfo(moduleType, graphicId, configurations);
            const auto graphic = FromDbGraphicInfo(
                info, m_overviewProject, m_dataDirectory,
                [](std::string id) { return MasterDatabase::GetDetailValueReplacement(id); }, unitSystem);
            auto* panel = new SvgPanel(graphic, diagrams, wxID_ANY, wxDefaultPosition, wxSize(300, 300), 0, wxEmptyString);
            // Without a sizer the panel is still created and listed, just not laid out.
            if (diagrams->GetSizer())
                diagrams->GetSizer()->Add(panel, 0, 0, 0);
            m_svgPanels.push_back(panel);
        }
    } catch (const std::exception& e) {
        // Panels finished before the failure stay in the list, and because the exception ends here
        // the design calculation still runs.
        m_overviewProject->Log(e.what());
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

void IEXPlantOverviewPanelImpl::DoLocalize()
{
    for (SvgPanel* panel : m_svgPanels)
        panel->Localize();
}

void IEXPlantOverviewPanelImpl::DoUpdateUnits()
{
    if (!m_overviewProject)
        return;
    for (SvgPanel* panel : m_svgPanels)
        panel->UpdateUnits(m_overviewProject->GetUnitSystemDisplay());
}

void IEXPlantOverviewPanelImpl::DoResetProjectStatus()
{
    if (m_overviewProject)
        m_overviewProject->SetStatus(GetPanelProjectStatus());
}

void IEXPlantOverviewPanelImpl::DoSendVisualizeMessageEvent()
{
    SendVisualizeMessageEvent(GetActiveMessages());
}

IEXPlantOverviewPage::IEXPlantOverviewPage(Project* project, wxWindow* parent, const wxString& dataDirectory,
                                           long status, int orientation, Messages messages, bool resendMessages,
                                           SizerMaker sizerMaker, long style)
    : IEXPlantOverviewPanelImpl(project, parent, dataDirectory, wxID_ANY, wxDefaultPosition, wxDefaultSize, style),
      m_status(status), m_orientation(orientation), m_messages(std::move(messages)), m_resendMessages(resendMessages),
      m_sizerMaker(std::move(sizerMaker))
{
    // Runs after the members above are set: during the base constructor, virtual calls would not
    // reach this class's overrides.
    Create();
}

void IEXPlantOverviewPage::DoResetMessages()
{
    if (m_resendMessages)
        DoSendVisualizeMessageEvent();
}

} // namespace iex
