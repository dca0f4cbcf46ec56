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

// One of the toolkit's settings held at a value while this stands; it gives back the value it
// found when it goes, so that the tests after it run with the settings they would find alone.
class ToolkitSettingHeld {
public:
    ToolkitSettingHeld(const char* name, int value, int fallback)
        : m_name(name), m_found(toolkit_settings::Get(name, fallback))
    {
        toolkit_settings::Set(name, value);
    }
    ~ToolkitSettingHeld() { toolkit_settings::Set(m_name, m_found); }
    ToolkitSettingHeld(const ToolkitSettingHeld&) = delete;
    ToolkitSettingHeld& operator=(const ToolkitSettingHeld&) = delete;

private:
    const char* const m_name;
    const int m_found;
};

// A changed theme reaches the controls through the theme's transitions, over about a fifth of a
// second of the clock: drawn or asked for its colours during one, a control is in neither the old
// look nor the new, and two drawings in a row are the same wherever no frame ran between them.
// While one of these stands, the toolkit shows every change of style at once.
class StyleChangesAtOnce {
public:
    StyleChangesAtOnce() : m_animations("gtk-enable-animations", 0, 1) {}

private:
    const ToolkitSettingHeld m_animations;
};

// While one of these stands, a field's text cursor stays drawn instead of blinking, so that two
// drawings of a focused field are alike.
class CursorShownSteadily {
public:
    CursorShownSteadily() : m_blink("gtk-cursor-blink", 0, 1) {}

private:
    const ToolkitSettingHeld m_blink;
};

} // namespace guitest
