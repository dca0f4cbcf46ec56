#pragma once
// The entries of a choice or drop-down shown in the user's language.

#include <vngui/app/HandlerGuard.h>

#include <wx/ctrlsub.h>

#include <algorithm>
#include <cstddef>

namespace gui_utils {

// Gives each of the first `count` entries of `box` (no more than it holds) the translation of
// `source(i)`, only where it does not show that already: setting the same text would make the
// toolkit measure the box, and every window around it, again. True where an entry changed.
template <typename Source>
bool ShowEntriesTranslated(wxItemContainer& box, std::size_t count, Source source)
{
    count = std::min<std::size_t>(count, box.GetCount()); // counted once: by walking them
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<unsigned int>(i);
        if (const wxString text = Translate(source(i)); box.GetString(index) != text) {
            box.SetString(index, text);
            changed = true;
        }
    }
    return changed;
}

} // namespace gui_utils
