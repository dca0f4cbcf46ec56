#pragma once
// The theme's dark variant asked for or not, as a user's desktop setting changes it; the toolkit
// works the new styles out for its windows at its next frames.

#include <dlfcn.h>

namespace guitest {

namespace toolkit_settings {

using Property = void (*)(void*, const char*, ...);

inline void* Settings()
{
    using Get = void* (*)();
    static const auto settings = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    return settings ? settings() : nullptr;
}

// False where the toolkit's settings are not there (another toolkit).
inline bool Set(const char* name, int value)
{
    static const auto set = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "g_object_set"));
    void* settings = Settings();
    if (!settings || !set)
        return false;
    set(settings, name, value, static_cast<void*>(nullptr));
    return true;
}

// The fallback where the toolkit's settings are not there.
inline int Get(const char* name, int fallback)
{
    static const auto get = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "g_object_get"));
    void* settings = Settings();
    int value = fallback;
    if (settings && get)
        get(settings, name, &value, static_cast<void*>(nullptr));
    return value;
}

} // namespace toolkit_settings

// False where the toolkit's settings are not there (another toolkit).
inline bool PreferDarkVariant(bool dark)
{
    return toolkit_settings::Set("gtk-application-prefer-dark-theme", dark ? 1 : 0);
}

// A changed theme reaches the controls through the theme's transitions, over about a fifth of a
// second of the clock: drawn or asked for its colours during one, a control is in neither the old
// look nor the new, and two drawings in a row are the same wherever no frame ran between them.
// While one of these stands, the toolkit shows every change of style at once; it gives back the
// setting it found when it goes.
class StyleChangesAtOnce {
public:
    StyleChangesAtOnce() : m_animated(toolkit_settings::Get("gtk-enable-animations", 1))
    {
        toolkit_settings::Set("gtk-enable-animations", 0);
    }
    ~StyleChangesAtOnce() { toolkit_settings::Set("gtk-enable-animations", m_animated); }
    StyleChangesAtOnce(const StyleChangesAtOnce&) = delete;
    StyleChangesAtOnce& operator=(const StyleChangesAtOnce&) = delete;

private:
    const int m_animated;
};

} // namespace guitest
