/*
 * Computes the viscosity of a medium from its id and temperature with a table of fitted formulas,
 * and fills in a feed medium with the result. The FeedMedium constructor first limits the
 * temperature to the medium's range and then hands that limited value to the calculator, which
 * checks the range again for itself. Where no viscosity can be given, the calculator answers 0.0
 * instead of throwing.
 */
#include <vnproject/FeedMedium.h>
#include <vnproject/MediumViscosityCalculator.h>

#include <cmath>
#include <compare>

// Built once on the first call and then shared by reference. The formulas take degrees Celsius:
// FM_PHENO at 20 gives 20.2361 * exp(-0.648), about 10.59.
const std::map<std::string, std::function<double(double)>>& MediumViscosityCorrelations()
{
    using std::exp;
    using std::log;
    using std::pow;
    static const std::map<std::string, std::function<double(double)>> table = {
        {"FM_WATER", [](double T)
         { return 0.9 * (5.643e-9 * pow(T, 4) - 2.8645e-6 * pow(T, 3) + 0.00053 * T * T - 0.04429 * T + 1.73756); }},
        {"FM_PHENO", [](double T) { return 20.2361 * exp(-0.0324 * T); }},
        {"FM_AIR", [](double) { return 0.018; }},
        {"FM_ACETONE", [](double T) { return 0.395 * exp(-0.0087 * T); }},
        {"FM_ETHANO", [](double T) { return 1.7546 - 0.03064 * T + 0.000212 * T * T - 4.97e-7 * pow(T, 3); }},
        {"FM_ET_O_ET", [](double T)
         { return 0.287 - 0.00313 * T + 2.441e-5 * T * T - 1.2176e-7 * pow(T, 3) + 2.414e-10 * pow(T, 4); }},
        {"FM_HEPTANE", [](double T) { return 0.51632 * exp(-0.009974 * T); }},
        {"FM_HEXANE", [](double T) { return 0.50059 * exp(-0.01794 * T); }},
        {"FM_METHYL_O", [](double T) { return 19.075 - 3.8667 * log(T); }},
        {"FM_BRINE", [](double T) { return 28.876 * pow(T, -0.8237); }},
        {"FM_METHANO", [](double T) { return 0.7975 - 0.0123 * T + 0.0001 * T * T - 3e-7 * pow(T, 3); }},
        // Only the linear part: the exponential terms that sometimes accompany this fit vanish
        // above 2 degrees Celsius and turn the viscosity negative near 0 degrees Celsius.
        {"FM_ETHYL_ACE", [](double T) { return 0.5878 - 0.009 * T; }},
        {"FM_TRIGLYC", [](double T) { return 24341.0 * pow(T, -1.777); }},
        {"FM_ISOPROP", [](double T) { return 5.1759 - 0.2208 * T + 0.0049 * T * T - 4e-5 * pow(T, 3); }},
    };
    return table;
}

double MediumViscosityCalculator::CalculateMediumViscosity(const Arguments& a) const
{
    // Both ends of the range are allowed. A value that cannot be ordered, such as a NaN, is
    // neither less nor greater, so it has to be turned away by its own test.
    const auto low = a.temperature <=> a.minimum;
    if (low == std::partial_ordering::less || low == std::partial_ordering::unordered)
        return 0.0;
    const auto high = a.temperature <=> a.maximum;
    if (high == std::partial_ordering::greater || high == std::partial_ordering::unordered)
        return 0.0;
    try
    {
        const auto& table = MediumViscosityCorrelations();
        const auto it = table.find(a.mediumId);
        if (it == table.end())
            return 0.0;
        const double value = it->second(a.temperature.GetCelsius());
        // Correlations with a logarithm or a negative power have no value at 0 degrees Celsius
        // and below; a viscosity that is not a finite positive number is reported as none.
        return std::isfinite(value) && value > 0.0 ? value : 0.0;
    }
    catch (...)
    {
        return 0.0;
    }
}

FeedMedium::FeedMedium(const Data& data, std::unique_ptr<MediumViscosityCalculator> calculator,
                       std::unique_ptr<TemperatureConverter> converter)
    : m_data(data), m_calculator(std::move(calculator)), m_converter(std::move(converter))
{
    // The stored temperature stays as given; only the limited one is clamped. With a range of 5 to
    // 40, a temperature of 60 gives 40 and one of 2 gives 5.
    if (m_data.maxTemperature < m_data.temperature)
        m_data.limitedTemperature = m_data.maxTemperature;
    else if (m_data.temperature < m_data.minTemperature)
        m_data.limitedTemperature = m_data.minTemperature;
    else
        m_data.limitedTemperature = m_data.temperature;
    // With a manual viscosity, or without a calculator, the viscosity that came in with the data
    // is kept.
    if (!m_data.manualViscosity && m_calculator)
    {
        m_data.viscosity = m_calculator->CalculateMediumViscosity(
            {m_data.mediumId, m_data.minTemperature, m_data.maxTemperature, m_data.limitedTemperature});
    }
}
