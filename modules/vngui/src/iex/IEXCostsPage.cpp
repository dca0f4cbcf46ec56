#include <vngui/iex/IEXCostsPage.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/toplevel.h>

#include <utility>

namespace iex
{

namespace
{
const wxSize kSize(400, 300);
} // namespace

IEXCostsPage::IEXCostsPage(IEXProject* project, wxWindow* parent, long status, Messages messages, long style)
    : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, kSize, style, false), m_costProject(project),
      m_pageStatus(status), m_style(style), m_messages(std::move(messages))
{
}

void IEXCostsPage::Build(wxWindow* parent)
{
    if (m_costProject->GetStatus() < m_pageStatus)
        m_costProject->SetStatus(m_pageStatus);
    CheckProjectArrangement();
    Create(parent, wxID_ANY, wxDefaultPosition, kSize, m_style);
}

void IEXCostsPage::AddMixedBedResins()
{
    for (int k = 1; k <= 2; ++k)
    {
        // A resin not chosen yet is registered with the name it has, an empty one as well.
        const DetailData* name = m_costProject->FindDetail("compcomp/resin.name", 1, 1, 1, k);
        AddToFilterarray(name ? name->GetStringValue() : wxString(), 1, 1, 1, k);
    }
}

void IEXCostsPage::DoResetProjectStatus() { m_costProject->SetStatus(m_pageStatus); }

// The cost calculation runs the whole design; a failure is reported and the page stays.
void IEXCostsPage::Prepare()
{
    gui_utils::GuardHandler("Cost calculations", [&] { IRXCostsPanel::Prepare(); });
}

} // namespace iex
