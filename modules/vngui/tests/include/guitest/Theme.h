#pragma once
// The theme's dark variant asked for or not, as a user's desktop setting changes it; the toolkit
// works the new styles out for its windows at its next frames.

#include <dlfcn.h>

namespace guitest {

// False where the toolkit's settings are not there (another toolkit).
inline bool PreferDarkVariant(bool dark)
{
    using Get = void* (*)();
    using Set = void (*)(void*, const char*, ...);
    static const auto settings = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    static const auto set = reinterpret_cast<Set>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (!settings || !set)
        return false;
    set(settings(), "gtk-application-prefer-dark-theme", dark ? 1 : 0, static_cast<void*>(nullptr));
    return true;
}

} // namespace guitest
