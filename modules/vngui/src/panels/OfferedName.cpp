#include <vngui/panels/OfferedName.h>

#include <algorithm>

namespace offered_name {

int Pick(const std::vector<wxString>& offered, const wxString& stored, Unlisted unlisted)
{
    auto found = std::find(offered.begin(), offered.end(), stored);
    if (found == offered.end())
        found = std::find_if(offered.begin(), offered.end(),
                             [&stored](const wxString& o) { return o.IsSameAs(stored, false); });
    if (found != offered.end())
        return static_cast<int>(found - offered.begin());
    return unlisted == Unlisted::First && !offered.empty() ? 0 : -1;
}

}  // namespace offered_name
