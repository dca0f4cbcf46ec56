/*
 * Creates the bed expansion object for a resin from the formula the master catalogue holds under
 * its name. The choice is made at compile time: unless all three probed headers are found, the
 * same method throws std::logic_error instead.
 */
#include "vncommon/BedExpansionDesktopFactory.h"

#include <stdexcept>

#if __has_include(<vndb/MasterDatabase.h>) && __has_include(<vncore/KeptMasterCatalogue.h>) &&                  \
    __has_include(<vncommon/report/BedExpansionByFunction.h>)
#include <vncommon/report/BedExpansionByFunction.h>
#include <vncore/KeptMasterCatalogue.h>

std::unique_ptr<BedExpansionI> BedExpansionDesktopFactory::Create(const std::string& resinName)
{
    auto formula = KeptMasterCatalogue::GetBedExpansionFormula(resinName);
    return std::make_unique<BedExpansionByFunction>(formula);
}
#else
// Built before the catalogue access or the expansion object exist: fail clearly when asked.
std::unique_ptr<BedExpansionI> BedExpansionDesktopFactory::Create(const std::string&)
{
    throw std::logic_error("Bed expansion is not available in this build");
}
#endif
