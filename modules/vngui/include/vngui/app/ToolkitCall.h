#pragma once

// The toolkit's own C functions, looked up by name in the running program: the program is not
// built against the toolkit's headers, so the few calls a control needs beyond the framework are
// found this way and each caller checks that it found them before using them.

#ifdef __WXGTK3__
#include <dlfcn.h>

namespace toolkit {

template <typename T>
T Find(const char* name)
{
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

} // namespace toolkit
#endif
