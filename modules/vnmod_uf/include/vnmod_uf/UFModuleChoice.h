#pragma once
// Chooses between the two module models of the catalogue by the filter area a design needs.

#include <vnmod_uf/UFDesign.h>

#include <memory>
#include <string>

namespace uf
{

inline constexpr const char* kLargeModuleName = "UF240-S2F";
inline constexpr const char* kSmallModuleName = "UF80G-S2F";

// Rejects design inputs that leave no sound design (no flow, no module data, no flux, no
// production time) with std::invalid_argument and a reason.
void CheckDesignInit(const DesignInit& init);

MaintenanceCleaningInit MakeMaintenanceCleaningInit(const DesignInit& init,
                                                    const DBObjects::UFMembrane& membrane,
                                                    double cleaningDuration, long backwashesAfterCleaning,
                                                    const std::string& acidName, const std::string& baseName,
                                                    const std::string& hypoName, long backwashLines);
MaintenanceCleaningInit MakeMaintenanceCleaningInitSeaWater(const DesignInit& init,
                                                            const DBObjects::UFMembrane& membrane,
                                                            double cleaningDuration,
                                                            long backwashesAfterCleaning,
                                                            const std::string& hypoName, long backwashLines);

std::unique_ptr<Design> CreateDesignFreshWater(const DesignInit& init, double cleaningDuration,
                                               long backwashesAfterCleaning, const std::string& acidName,
                                               const std::string& baseName, const std::string& hypoName,
                                               long backwashLines, long areaThreshold);
std::unique_ptr<DesignSeaWater> CreateDesignSeaWater(const DesignInit& init, double cleaningDuration,
                                                     long backwashesAfterCleaning,
                                                     const std::string& hypoName, long backwashLines,
                                                     long areaThreshold);

} // namespace uf
