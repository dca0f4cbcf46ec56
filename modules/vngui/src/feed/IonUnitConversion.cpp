/*
 * Converts an ion's value between two units by way of the ion table's Meql value as the common
 * step.
 */
#include <vngui/feed/IonUnitConversion.h>

#include <vncore/IonTable.h>

double ConvertIonUnit(double value, const std::string& ionKey, const std::string& fromUnit,
                      const std::string& toUnit)
{
    const IonTable& table = IonTable::Instance();
    return table.ConvertFromMeql(table.ConvertToMeql(value, ionKey, fromUnit), ionKey, toUnit);
}
