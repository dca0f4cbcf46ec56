#pragma once

// What the plant and the filter page of a demineralization line share: their module style.

#include "VEPages.h"

namespace iex::ve::dimensioning
{

// The line's pages as they are, except that an Enter that changes nothing dimensions nothing: the
// plant and the filter page show the project again and post their messages.
inline const DetailPageModule& DimensioningPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m = VEPageModule();
        m.style.calculateOnlyWhenChanged = true;
        return m;
    }();
    return module;
}

} // namespace iex::ve::dimensioning
