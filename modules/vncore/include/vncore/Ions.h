#pragma once
// One ion concentration and a complete ion set, with their arithmetic and physico-chemical
// properties. Concentrations are meq/l inside every calculation.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

// The unit text of an ion value. Ion sets are copied and compared thousands of times per
// calculation while their unit texts are a handful of short texts: every distinct text is kept
// once for the life of the program and a unit refers to it, so that copying and comparing a
// unit is copying and comparing a pointer. It reads as the text (a const std::string&) wherever
// one is expected; "meq/l", the unit of every calculation, is the null reference.
class IonUnit
{
public:
    constexpr IonUnit() noexcept = default;
    IonUnit(const std::string& text) : m_text(Intern(text)) {}
    IonUnit(const char* text) : m_text(Intern(text)) {}

    const std::string& str() const { return m_text ? *m_text : MeqlText(); }
    operator const std::string&() const { return str(); }

    std::size_t size() const { return str().size(); }
    std::size_t length() const { return str().size(); }
    bool empty() const { return str().empty(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](std::size_t i) const { return str()[i]; }
    bool IsMeql() const { return m_text == nullptr; }

    // Equal texts are one kept text: the comparison of two units is exact.
    friend bool operator==(const IonUnit& a, const IonUnit& b) noexcept { return a.m_text == b.m_text; }
    friend bool operator==(const IonUnit& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const IonUnit& a, const char* b) { return a.str() == b; }

    // Most distinct texts kept: far beyond the units the program offers, so that only input
    // made up to exhaust memory reaches it (std::length_error).
    static constexpr std::size_t kMaxTexts = 4096;

private:
    static const std::string* Intern(std::string_view text);
    static const std::string& MeqlText();

    const std::string* m_text = nullptr;
};

inline std::string operator+(const std::string& a, const IonUnit& b)
{
    return a + b.str();
}
inline std::string operator+(std::string&& a, const IonUnit& b)
{
    a += b.str();
    return std::move(a);
}
inline std::string operator+(const char* a, const IonUnit& b)
{
    return a + b.str();
}
inline std::string operator+(const IonUnit& a, const std::string& b)
{
    return a.str() + b;
}
inline std::string operator+(const IonUnit& a, const char* b)
{
    return a.str() + b;
}
std::ostream& operator<<(std::ostream& out, const IonUnit& unit);

struct IonValue
{
    double value = 0.0;
    IonUnit unit;

    constexpr IonValue() = default;
    IonValue(double v, IonUnit u) : value(v), unit(u) {}

    // Exact comparison of the unit texts.
    bool SameUnit(const IonValue& other) const { return unit == other.unit; }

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
    // uS/cm. `additional` is a conductance (as IonTable::ToConductivity gives it) of ions the set
    // does not hold, counted with the set's own before the temperature and concentration terms.
    double CalculateConductivity(double temperatureCelsius, double additional = 0.0) const;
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

// Factor from the conductance at 25 degC to the conductance at a temperature in degC (always
// positive and finite for a finite temperature).
double ConductivityTemperatureFactor(double temperatureCelsius);

// Activity term of the carbonic-acid constants: the constants are 10^-(pK1 - 0.5 r) and
// 10^-(pK2 - 2 r) with r = sqrt(I) / (1 + 1.4 sqrt(I)); a negative ionic strength counts as 0.
double CarbonicAcidActivityRoot(double ionicStrength);

// The root by a bracketed search in [sqrt(kw), h0], where the steps of
// HydrogenWithOwnDissociation do not settle (q too near the water's own protons).
double HydrogenWithOwnDissociationBracketed(double h0, double k1, double co2, double bicarbonate, double kw);

// Hydrogen (mol/l) of a water whose CO2 c and bicarbonate b (meq/l) came together without
// reacting (a permeate: CO2 passes the membrane, bicarbonate mostly does not; a blend). The
// plain relation [H] = K1 c / b (h0 below) counts no bicarbonate formed by the CO2 itself and
// fails once b is no longer large against [H]. The protons the CO2 gives off beyond those of
// the water itself, y = [H] - Kw/[H] (as meq/l: 1000 y), turn as much CO2 into bicarbonate:
// [H] = K1 (c - 1000 y) / (b + 1000 y). Where h0 is at most sqrt(Kw) (no excess protons) the
// result is h0 itself; where b is large against [H] it differs from h0 by the ratio [H]/b.
// k1 and kw are the conditional constant and the ion product (mol/l, (mol/l)^2).
// In mol/l, with b and c the bicarbonate and CO2: h (b + y) = K1 (c - y), y = h - kw / h, is the
// cubic g(h) = h^3 + p h^2 - (kw + K1 c) h - K1 kw = 0, p = b + K1. Without the water's own
// protons it is the quadratic h^2 + p h - K1 c = 0, whose root q lies close below the root
// wherever kw / q^2 is small (g(q) = -kw (q + K1)). A Halley step from q, whose error goes with
// the cube of that of q, then Newton steps: after a step of at most 1e-6 h the root is reached
// to about 3e-12 h. Inline: the element iteration of the membranes takes it for every permeate.
inline double HydrogenWithOwnDissociation(double h0, double k1, double co2, double bicarbonate, double kw)
{
    if (!(h0 * h0 > kw) || !(h0 < 1e300) || !(kw > 0.0) || !(co2 > 0.0) || !(bicarbonate >= 0.0) || !(k1 > 0.0))
        return h0;
    const double b = 0.001 * bicarbonate;
    const double c = 0.001 * co2;
    const double p = b + k1;
    const double kc = k1 * c;
    const double q = 2.0 * kc / (p + std::sqrt(p * p + 4.0 * kc));
    const double linear = kw + kc;
    const double constant = k1 * kw;
    const auto g = [&](double h) { return ((h + p) * h - linear) * h - constant; };
    const auto slope = [&](double h) { return (3.0 * h + 2.0 * p) * h - linear; };
    const double gq = g(q), sq = slope(q);
    const double halley = 2.0 * sq * sq - gq * (6.0 * q + 2.0 * p);
    if (sq > 0.0 && halley > 0.0)
    {
        double h = q - 2.0 * gq * sq / halley;
        for (int step = 0; step < 8; ++step)
        {
            const double s = slope(h);
            if (!(s > 0.0))
                break;
            const double next = h - g(h) / s;
            if (std::fabs(next - h) <= 1e-6 * h)
            {
                if (next * next >= kw && next <= h0)
                    return next;
                break;
            }
            h = next;
        }
    }
    return HydrogenWithOwnDissociationBracketed(h0, k1, co2, bicarbonate, kw);
}

// Hydrogen (mol/l) of the CO2 c (meq/l) alone in pure water: the root of
// [H] y = K1 (c - y), y = 1000 ([H] - kw / [H]) as meq/l, the CO2 forming its own bicarbonate.
// No water holding this CO2 and any bicarbonate beside it is more acid.
double HydrogenOfCo2Alone(double k1, double co2, double kw);

// Hydrogen (mol/l) of a water from its CO2 c and bicarbonate b by h0 = K1 c / b, kept as it is
// except where it exceeds the hydrogen of the CO2 alone (scarce bicarbonate: K1 c / b grows
// without bound as b falls, while the CO2 itself cannot make its water more acid than
// HydrogenOfCo2Alone); there that hydrogen. Where h0 is at most sqrt(kw), or not above the
// lower bound of the CO2's own hydrogen, h0 comes back bit for bit without a search.
inline double HydrogenBoundedByCo2Alone(double h0, double k1, double co2, double kw)
{
    if (!(h0 * h0 > kw) || !(h0 < 1e300) || !(kw > 0.0) || !(co2 > 0.0) || !(k1 > 0.0))
        return h0;
    // [H] of the CO2 alone is at least the root of [H]^2 + K1 [H] = K1 c + kw (y <= [H]).
    const double kc = k1 * 0.001 * co2 + kw;
    const double lower = 2.0 * kc / (k1 + std::sqrt(k1 * k1 + 4.0 * kc));
    if (h0 <= lower)
        return h0;
    const double alone = HydrogenOfCo2Alone(k1, co2, kw);
    return alone < h0 ? alone : h0;
}
