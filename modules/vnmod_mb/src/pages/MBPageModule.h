#pragma once
// The mixed-bed pages on the ion-exchange page framework: what they differ in is data, the
// module value every mixed-bed page is built with.
#include <vnmod_mb/MBProject.h>

#include <vngui/iex/DetailPage.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace iex::mb
{

// What the mixed-bed pages share: their status as the arrangement numbers its pages, the messages
// by the mixed-bed project's groups, and the arrangement type (IsKind).
inline const DetailPageModule& MBPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.pageStatus = [](Project* p, long status) { return static_cast<MBProject*>(p)->PageStatus(status); };
        m.messagesOfGroup = [](Project* p, int group) {
            return static_cast<MBProject*>(p)->GetPageMessages(group);
        };
        m.arrangementType = [](Project* p) { return static_cast<MBProject*>(p)->GetArrangementType(); };
        return m;
    }();
    return module;
}

// The regeneration sequence of the bed; alone: without the tabs of its parameters and its waste
// water. onReset runs besides the bed's own reset of its backwash velocity; firstOpening: see
// DetailPage::IsFirstOpening (empty: the page asks itself); frame: given the page before the
// wrapper lays it out, as a factory sets its starting size and style.
VtPanel* NewSequencePage(MBProject* project, wxWindow* parent, bool alone, std::function<void()> onReset,
                         std::optional<bool> firstOpening = {},
                         const std::function<void(ModulePanelBase*)>& frame = {});

} // namespace iex::mb
