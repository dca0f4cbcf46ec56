#pragma once
// What the module's pages share: the detail page that calculates the mixed bed and shows its
// message groups, and the wrapper the project window takes a page in.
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
    void Calculate() override { m_mb->CalculateDesign(); }
    std::vector<std::string> ActiveMessages() const override
    {
        std::vector<std::string> texts;
        for (int g : m_groups)
            for (const std::string& t : m_mb->GetActiveMessagesFromGroup(g))
                texts.push_back(t);
        return texts;
    }
    wxFlexGridSizer* Grid() { return new wxFlexGridSizer(3, 2, 6); }
    bool Kind(const char* kind) const { return m_mb->GetArrangementType() == kind; }

    MBProject* m_mb;
    std::vector<int> m_groups;
};

template <typename Page, typename... A> VtPanel* Wrapped(wxWindow* parent, MBProject* project, A&&... args)
{
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        auto* page = new Page(project, wrapper, std::forward<A>(args)...);
        wrapper->SetPage(page);
        page->UpdateProjectStatus();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}


// The regeneration sequence of the bed; alone: without the tabs of its parameters and its waste
// water. onReset runs besides the bed's own reset of its backwash velocity.
VtPanel* NewSequencePage(MBProject* project, wxWindow* parent, bool alone, std::function<void()> onReset);

} // namespace iex::mb
