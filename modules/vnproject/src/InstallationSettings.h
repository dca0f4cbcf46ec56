#pragma once

#include <optional>
#include <string>

// A value of the installation settings file "zuvuvuz.conf" beside the program (read by the one
// rule of vndbcrypt::ReadSetting), or of the environment variable that overrides it
// (vndbcrypt::SettingVariable).
std::optional<std::string> GetInstallationSetting(const std::string& name);
