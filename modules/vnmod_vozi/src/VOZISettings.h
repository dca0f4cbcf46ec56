#pragma once
// Catalogue settings as the calculations read them: the same rows are asked for on every
// calculation (per element type and water type), and each question was a query of the master
// database. While the access in force serves a fixed catalogue, each answer is kept; another
// access or a reopened catalogue starts afresh.

#include <vnproject/DetailData.h>

#include <string>

namespace vozisettings
{

// Settings::GetSetting, answered from what was kept where the catalogue is fixed.
DetailData Get(const std::string& moduleType, const std::string& name, const std::string& regId,
               const std::string& resin, const std::string& processId);

} // namespace vozisettings
