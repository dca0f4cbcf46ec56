#pragma once
// The mixed-bed pages on the ion-exchange page framework: the detail page that calculates the
// mixed bed and shows its message groups, and the wrapper the project window takes a page in.
#include <vnmod_mb/MBProject.h>

#include <vngui/iex/DetailPage.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace iex::mb
{

class MBDetailPage : public DetailPage
{
public:
    MBDetailPage(MBProject* project, wxWindow* parent, long status, std::vector<int> groups)
        : DetailPage(project, parent, project->PageStatus(status)), m_mb(project), m_groups(std::move(groups))
    {
    }

protected:
    std::vector<int> ShownGroups() const override { return m_groups; }
    std::vector<std::string> MessagesOfGroup(int group) const override
    {
        return m_mb->GetActiveMessagesFromGroup(group);
    }
    wxFlexGridSizer* Grid() { return NewGrid(); }
    bool Kind(const char* kind) const { return m_mb->GetArrangementType() == kind; }

    MBProject* m_mb;
    std::vector<int> m_groups;
};

template <typename Page, typename... A> VtPanel* Wrapped(wxWindow* parent, MBProject* project, A&&... args)
{
    return DetailPageWrapper::Wrap<Page>(parent, project, std::forward<A>(args)...);
}


// The regeneration sequence of the bed; alone: without the tabs of its parameters and its waste
// water. onReset runs besides the bed's own reset of its backwash velocity.
VtPanel* NewSequencePage(MBProject* project, wxWindow* parent, bool alone, std::function<void()> onReset);

} // namespace iex::mb
