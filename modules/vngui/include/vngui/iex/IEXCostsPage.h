#pragma once
// The "Cost calculations" page of an ion-exchange module: the shared cost page with what the
// modules differ in given as data (the project status the page stands for, where its messages
// come from) and the resins it prices (the module's CheckProjectArrangement). Opening the page
// raises a lower project status to its own; every edit sets it again unless the module keeps it
// (the mixed bed's and the polisher's keep it where it stands); a failure of the cost
// calculation is reported and the page stays.
#include <vngui/iex/IRXCostsPanel.h>

#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

namespace iex
{

class IEXCostsPage : public IRXCostsPanel
{
public:
    using Messages = std::function<std::vector<std::string>()>;

protected:
    // Unattached, for a module page created by class name.
    IEXCostsPage() = default;
    // The page's window style: tab traversal, with the resize border bit the ion-exchange page
    // factories pass unless the module gives its own.
    static constexpr long kDefaultStyle = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
    IEXCostsPage(IEXProject* project, wxWindow* parent, long status, Messages messages,
                 long style = kDefaultStyle);
    // The second construction step, once the module page's own members are in place.
    void Build(wxWindow* parent);
    // The two resins of a mixed bed (step 1, cation then anion), each priced on a line of its own;
    // a resin not yet chosen is registered with the name it has, an empty one as well.
    void AddMixedBedResins();

    std::vector<std::string> DoGetActiveMessagesFromGroup() const override { return m_messages(); }
    void DoResetProjectStatus() override;
    void Prepare() override;

private:
    IEXProject* m_costProject = nullptr;
    long m_pageStatus = 0;
    long m_style = kDefaultStyle;
    Messages m_messages;
};

} // namespace iex
