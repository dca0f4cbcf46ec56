#pragma once

#include <vnproject/DBRecords.h>
#include <vnproject/DetailData.h>

#include <string>

// Master-data settings as details of class "global". A failed lookup yields a detail named "?"
// (not IsOk) instead of throwing. While the database access serves a fixed catalogue, each
// setting is made once per catalogue generation.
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

private:
    // The lookups themselves; keep is cleared when the read failed.
    static DetailData ReadSetting(const std::string& moduleType, const std::string& name,
                                  const std::string& regId, const std::string& resin,
                                  const std::string& processId, bool& keep);
    static DetailData ReadResinSetting(const std::string& moduleType, const std::string& name,
                                       const std::string& regId, const std::string& resin,
                                       const std::string& processId, bool& keep);
    static DetailData ReadLiquidSetting(const std::string& moduleType, long liquidType,
                                        const std::string& name, bool& keep);
};
