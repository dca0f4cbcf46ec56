#pragma once
// One ion concentration and a complete ion set, with their arithmetic and physico-chemical
// properties. Concentrations are meq/l inside every calculation.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

struct IonValue
{
    double value = 0.0;
    std::string unit = "meq/l";

    IonValue() = default;
    IonValue(double v, std::string u) : value(v), unit(std::move(u)) {}
    IonValue(const IonValue&) = default;
    IonValue(IonValue&&) noexcept = default;
    IonValue& operator=(IonValue&&) noexcept = default;
    // Ion sets are copied thousands of times per design and nearly always onto a set with the
    // same unit texts: the text is only written when it differs.
    [[gnu::always_inline]] IonValue& operator=(const IonValue& other)
    {
        value = other.value;
        if (!SameUnit(other))
            unit = other.unit;
        return *this;
    }
    // Exact comparison of the unit texts, without a library call for the short texts units are.
    [[gnu::always_inline]] bool SameUnit(const IonValue& other) const
    {
        const std::size_t n = unit.size();
        if (n != other.unit.size())
            return false;
        const char* a = unit.data();
        const char* b = other.unit.data();
        if (n >= 4 && n <= 8)
        {
            // First and last four bytes (overlapping for fewer than eight).
            std::uint32_t a0, b0, a1, b1;
            std::memcpy(&a0, a, 4);
            std::memcpy(&b0, b, 4);
            std::memcpy(&a1, a + n - 4, 4);
            std::memcpy(&b1, b + n - 4, 4);
            return a0 == b0 && a1 == b1;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // Unit texts must be equal (exact comparison), else std::invalid_argument.
    IonValue& operator+=(const IonValue& other);
    IonValue operator+(const IonValue& other) const;
    IonValue operator-(const IonValue& other) const;
};

struct Ions
{
    // Storage order matters: whole-set operations walk the entries in this order.
    IonValue na, ca, mg, k, sr, ba, nh4, fe2, mn, al, x1, x2;
    IonValue etaPlus, morPlus;
    IonValue hPlus;
    IonValue naPlus; // sodium added by the ion balance
    IonValue cl, so4, co3, hco3, no3, f, sio2, b, po4, br, as3, as5, y1, y2;
    IonValue ohMinus, co2;
    IonValue clPlus; // chloride added by the ion balance
    double sumCations = 0.0;
    double sumAnions = 0.0;

    static constexpr int Count = 33;

    Ions();
    explicit Ions(const std::string& unit);

    // Entry by storage index 0..32 (na first, clPlus last).
    IonValue& Entry(int index);
    const IonValue& Entry(int index) const;
    // Key of the entry in detail names ("na", "eta.plus", "na.plus", ...).
    static const char* EntryKey(int index);

    void Clear();
    Ions& MultiplyBy(double factor);
    Ions& operator+=(const Ions& other);

    double SumCations() const;
    double SumAnions() const;
    // co3/2 + hco3 + co2: total inorganic carbon in mmol/l for a meq/l set.
    double GetTotalCarbonate() const;

    // New sets holding mg/l values resp. conductances (unit texts stay "meq/l").
    Ions ToMgl() const;
    Ions ToConductivity() const;
    // Dissolved solids in mg/l.
    double CalculateTds() const;

    // Gives the unit text of na to the other main ions (values are not converted).
    void SetCommonUnit();
    // Moves cations and anions proportionally towards each other until they balance.
    void BalanceProportionally();

    // Properties of a meq/l set.
    double CalculateConductivity(double temperatureCelsius) const; // uS/cm
    double CalculateIonicStrength() const;                         // mol/l
    double CalculateOsmoticPressure(double temperatureCelsius) const;
    double CalculatePhFromHydrogenOrHydroxide() const;
    // pH of the carbonate system; 0 when there is no carbonate or bicarbonate, or when the
    // system gives no finite pH (no free CO2 beside the carbonate).
    double CalculateCarbonatePh(double temperatureKelvin) const;
    // Splits the carbonate not present as CO2 into hco3 and co3 (meq/l).
    void SolveCarbonateEquilibrium(double temperatureKelvin, double co2, double totalCarbon);
};

// A copy of the set with Ions::MultiplyBy applied.
Ions ScaleIons(double factor, const Ions& ions);

// First and second dissociation constants of carbonic acid (pK, infinite dilution) at T in kelvin.
double CarbonicAcidPK1(double temperatureKelvin);
double CarbonicAcidPK2(double temperatureKelvin);

// Factor from the conductance at 25 degC to the conductance at a temperature in degC.
double ConductivityTemperatureFactor(double temperatureCelsius);

// Activity terms of the carbonic-acid constants for a pH taken as an activity: the constants
// are 10^-(pK1 - 0.5 r) and 10^-(pK2 - 1.5 r) with r = sqrt(I) / (1 + 1.4 sqrt(I)); a negative
// ionic strength counts as 0.
double CarbonicAcidActivityRoot(double ionicStrength);
