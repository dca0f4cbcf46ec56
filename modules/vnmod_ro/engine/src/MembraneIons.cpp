/*
 * Computes ion-by-ion water compositions around a membrane from a feed, a recovery and a salt
 * passage, for both the concentrate and the permeate side. The by-value functions create a fresh
 * result and hand it to their ionkernel counterparts, which fill an object supplied by the caller.
 * ConcentrateIons stands apart, with percent inputs and one passage for all the ions it treats,
 * while the others take recovery as a fraction. Recovery must stay below 1 (or 100 percent), since
 * every formula divides by the remaining share.
 */
#include <vnroengine/MembraneIons.h>

#include <algorithm>

#include "IonKernel.h"

namespace
{

using Member = IonValue Ions::*;

// The passing ions in the order of the passage coefficients.
constexpr Member kPassing[IonPassageCoefficients::Count] = {
    &Ions::na,  &Ions::ca,  &Ions::mg,  &Ions::k,    &Ions::sr,  &Ions::ba, &Ions::nh4,  &Ions::fe2,
    &Ions::mn,  &Ions::al,  &Ions::cl,  &Ions::so4,  &Ions::co3, &Ions::hco3, &Ions::no3, &Ions::f,
    &Ions::sio2, &Ions::b,  &Ions::po4, &Ions::br,   &Ions::as3, &Ions::as5};

// Entries that the plain concentrate treats besides the passing ions.
constexpr Member kPlainExtra[] = {&Ions::x1, &Ions::x2, &Ions::hPlus, &Ions::y1, &Ions::y2, &Ions::ohMinus,
                                  &Ions::co2};

// Entries that the passage family copies from the feed.
constexpr Member kCopied[] = {&Ions::hPlus, &Ions::ohMinus, &Ions::co2};

void CopyUnchanged(const Ions& feed, Ions& result)
{
    for (auto m : kCopied)
        result.*m = feed.*m;
}

} // namespace

// Salt balance per ion: what enters, less what leaves with the permeate, spread over the reduced
// flow. With feed 100, recovery 50 and passage 10 this gives (100 - 5) / 0.5 = 190. Only values
// are written, so units stay as a new Ions has them.
Ions ConcentrateIons(const Ions& feed, double recoveryPercent, double saltPassagePercent)
{
    const double r = recoveryPercent / 100.0;
    const double s = saltPassagePercent / 100.0;
    Ions result;
    auto apply = [&](Member m) {
        const double c = (feed.*m).value;
        (result.*m).value = (c - c * r * s) / (1.0 - r);
    };
    for (auto m : kPassing)
        apply(m);
    for (auto m : kPlainExtra)
        apply(m);
    return result;
}

namespace ionkernel
{

void ConcentrateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                                double passageFactor, Ions& result)
{
    // The result is reset before the feed is read, so the two must be different objects.
    ClearToNew(result);
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
    {
        const double c = (feed.*kPassing[i]).value;
        (result.*kPassing[i]).value = (c - c * recovery * coefficients[i] * passageFactor) / (1.0 - recovery);
    }
    CopyUnchanged(feed, result);
}

void PermeateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                             double passageFactor, Ions& result)
{
    ClearToNew(result);
    // Mean of the concentration factors at the inlet (1) and the outlet (1 / (1 - recovery)). At
    // recovery 0.5 it is 1.5, so a coefficient of 0.02 with factor 1 passes 0.03 of the feed
    // value.
    const double mean = 0.5 * (1.0 / (1.0 - recovery) + 1.0);
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
    {
        double passage = passageFactor * coefficients[i] * mean;
        // The cap keeps the permeate of an ion below its feed value; a product that is not a
        // number passes uncapped.
        if (passage > 0.999)
            passage = 0.999;
        (result.*kPassing[i]).value = passage * (feed.*kPassing[i]).value;
    }
    CopyUnchanged(feed, result);
}

void ConcentrateFromPermeateInto(const Ions& feed, const Ions& permeate, double recovery, Ions& result)
{
    ClearToNew(result);
    // Closes the balance with a permeate already known: feed 100, permeate 3 and recovery 0.5 give
    // (100 - 1.5) / 0.5 = 197.
    for (auto m : kPassing)
        (result.*m).value = ((feed.*m).value - recovery * (permeate.*m).value) / (1.0 - recovery);
    CopyUnchanged(feed, result);
}

} // namespace ionkernel

Ions ConcentrateWithPassage(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                            double passageFactor)
{
    Ions result;
    ionkernel::ConcentrateWithPassageInto(feed, coefficients, recovery, passageFactor, result);
    return result;
}

Ions PermeateWithPassage(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                         double passageFactor)
{
    Ions result;
    ionkernel::PermeateWithPassageInto(feed, coefficients, recovery, passageFactor, result);
    return result;
}

Ions ConcentrateFromPermeate(const Ions& feed, const Ions& permeate, double recovery)
{
    Ions result;
    ionkernel::ConcentrateFromPermeateInto(feed, permeate, recovery, result);
    return result;
}
