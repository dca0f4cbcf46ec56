#pragma once

#include <vnproject/DBRecords.h>
#include <vnproject/DetailData.h>

#include <string>

// Master-data settings as details of class "global". A failed lookup yields a detail named "?"
// (not IsOk) instead of throwing.
class Settings
{
public:
    Settings& operator=(const Settings&) { return *this; }

    static DetailData GetSetting(const std::string& moduleType, const std::string& name,
                                 const std::string& regId, const std::string& resin,
                                 const std::string& processId);
    static DetailData GetResinSettingD(const std::string& moduleType, const std::string& name,
                                       const std::string& regId, const std::string& resin,
                                       const std::string& processId);
    static DetailData GetLiquidSetting(const std::string& moduleType, long liquidType,
                                       const std::string& name);
    static void SetDetail(DetailData& detail, Setting row);
};
