#pragma once
// The resin components of an installed line. Each kind stands on the demineralization engine's
// component of the same kind, whose records (input, result, capacity model) it shares, and rates
// the installed bed itself: the water it treats, its capacity, ion load and overrun, its forms,
// bed heights and pressure drop, its regenerant ratio. The compartments of a rated line build
// them through MakeVECComponent.

#include <vnveccalc/VECMessageHolder.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/Components.h>

#include <memory>
#include <variant>

namespace iex::vec
{

// What every kind of the check's components shares. A component rates the installed resin it
// stands for on the engine's records of that resin (input, result and capacity model): the
// step hands it the water entering it and its ion concentration, has it find or take the water
// of a cycle and then rate the bed for that water.
class VECComponentBase
{
public:
    explicit VECComponentBase(std::shared_ptr<const VECComponentInput> input);
    virtual ~VECComponentBase() = default;

    // The engine's component that holds the resin's records.
    virtual VEComponentBase& Rated() = 0;
    virtual const VEComponentBase& Rated() const = 0;

    // The check's record of the resin.
    const VECComponentInput& GetCheckInput() const { return *m_checkInput; }
    // A new copy of the resin's figures as they stand, with the per-compartment forms of the
    // installed bed.
    std::shared_ptr<VECComponentResult> GetResult() const;
    // The hint of the resin's type when the water entering it is warmer than the resin stands.
    virtual void CheckTemperatureLimit(VECMessageManager& messages) const;

    // The water entering the resin; the capacity model sees its figures.
    void SetCalculateInput(Liquid liquid) { Rated().SetCalculateInput(std::move(liquid)); }
    // The ion concentration (meq/l) the resin takes up.
    void SetIonLoad(double load) { Rated().SetIonLoad(load); }
    double GetIonLoad() const { return Rated().GetInput()->ionLoad; }
    // What the strong resin of a pair carries over from the weak one: the weak resin's overrun (%).
    void SetWorkValue(double value) { m_workValue = value; }
    // The installed resin (l, all filters and compartments).
    double GetResinVolume() const { return m_checkInput->installedVolume; }

    // The level (g/l) the resin is dosed at: reported and handed to the capacity model.
    void SetRegenerantAmount(double level);
    // The level for the capacity model only.
    void SetRegenerantParameter(double level);
    // The end points the capacity model works against: the conductivity given and the resin's
    // own silica end point; or the silica end point alone.
    void SetEndPointParameters(double conductivity);
    void SetSilicaEndPointParameter(double silica);

    // The water (m3 per cycle) the installed bed treats at the flow (m3/h) and its present
    // regenerant level before its capacity has taken up the ions of the water entering it: the
    // installed volume times the operating capacity over the ion concentration (a concentration
    // of 0 or less counts as 0.0001 meq/l). The capacity model sees the specific loads of the
    // flow; no throughput is stored.
    double GetTheoreticalThroughput(double flow);
    // The same at the level given, which becomes the resin's level.
    double GetThroughputForRegenerant(double flow, double level);
    // The same, stored as the resin's throughput (with its silica and organic loads).
    virtual double CalculateThroughput(double flow, double level);
    // Imposes the water of a cycle (m3) on the resin.
    virtual void SetThroughput(double throughput);
    // Rates the installed bed for the stored throughput at the flow (m3/h), level (g/l) and
    // filter area (m2): capacity, ion load, overrun, specific loads, regeneration, fouling, the
    // volumes of both forms and their bed heights.
    virtual void Calculate(double flow, double level, double area) = 0;
    // The volumes of the regenerated and exhausted form and their bed heights, whole and per
    // compartment.
    virtual void CalculateBedVolumes(double area);
    // Bed heights of the delivered, regenerated and exhausted resin and the bed's pressure drop
    // at the velocity (m/h) and temperature (degrees Celsius); nothing without an area.
    void CalculateBedHeights(double area, double temperature, double velocity);
    // The ion concentration and end points given, then the throughput found and stored; or the
    // same followed by the whole rating.
    double Recalculate(double flow, double level, double load, double conductivity, double silica);
    void RecalculateCycle(double flow, double level, double area, double load, double conductivity, double silica);

    struct CapacityThroughput
    {
        double runTime = 0.0;    // h
        double ionicLoad = 0.0;  // meq/l x m3
        double throughput = 0.0; // m3 per cycle
    };
    // The cycle the capacity model's own capacity (a typed capacity is not used) lasts at the
    // flow; the ion capacity and the throughput are stored.
    CapacityThroughput CalculateCapacityThroughput(double flow);

    // The regenerant dosed in the last rating over what the ions of the cycle's water need (%),
    // with the resin's own ion concentration or with the one given (meq/l). 0 when nothing is
    // there to compare with.
    virtual double GetRegenerantRatio(double throughput) const;
    virtual double GetRegenerantRatio(double throughput, double concentration) const;
    // A weak resin that alone would treat more water than the strong resin behind it: its safety
    // factor becomes the one at which its capacity lasts for the target throughput (m3). Only an
    // ordinary resin takes it; the rating's figures keep the factor they were rated with.
    virtual void AdjustSafetyFactor(double /*target*/) {}

    // The ion concentration a throughput is taken over when the resin has none to take up.
    static constexpr double kSmallestIonLoad = 0.0001; // meq/l

protected:
    virtual iex::OperatingCapacity& Model() = 0;
    VEComponentInput& Input() { return *Rated().GetInput(); }
    const VEComponentInput& Input() const { return *Rated().GetInput(); }
    VEComponentResult& Result() { return *Rated().GetResult(); }
    const VEComponentResult& Result() const { return *Rated().GetResult(); }
    // The temperature (degrees Celsius) of the water entering the resin.
    double EnteringTemperature() const;
    // The operating capacity (eq/l): a typed one or the model's, over the safety factor when that
    // is above 0.
    double Capacity();
    // The figures of the resin's record every rating starts from, at the level given.
    void CopyRecordToResult(double level);
    // Specific flow (1/h) and specific ion load of the flow on the resin volume.
    void SetSpecificLoads(double volume, double flow);
    // Silica and organic carbon taken up per litre of resin in a cycle of the throughput, and the
    // level over the silica load.
    void CalculateSilicaAndOrganicLoads(double throughput);
    // Capacity, ion capacity, ion load, overrun, covered load and regeneration of the whole bed.
    void RateCapacity(double volume, double capacity);
    // The whole rating of an ordinary resin (see Calculate).
    void RateBed(double flow, double level, double area);
    // TOC over the anions the resin sees (the hydrogen carbonate behind a decarbonator between
    // the anion stages, the strong anions behind a weak base stage), times 5.25.
    void RateFouling();
    // A lift-bed chamber's rating and throughput (see its classes).
    void RateChamber(double share, double flow, double level, double area);
    double ChamberThroughput(double flow, double level);

    std::shared_ptr<const VECComponentInput> m_checkInput;
    double m_workValue = 0.0;
    // The water the bed alone treats, as last found (not stored as its throughput).
    double m_theoreticalThroughput = 0.0;
};

// The check's component over the engine's component of the same kind.
template <class Engine>
class VECComponentKind : public Engine, public VECComponentBase
{
public:
    VECComponentKind(std::shared_ptr<VEComponentInput> rated, std::shared_ptr<const VECComponentInput> input)
        : Engine(std::move(rated)), VECComponentBase(std::move(input))
    {
    }
    VEComponentBase& Rated() override { return *this; }
    const VEComponentBase& Rated() const override { return *this; }
    using VECComponentBase::GetResult;
    using VECComponentBase::SetCalculateInput;
    using VECComponentBase::SetIonLoad;
    using VECComponentBase::SetRegenerantAmount;
    using VECComponentBase::Calculate;
    using VECComponentBase::GetRegenerantRatio;

protected:
    iex::OperatingCapacity& Model() override { return this->m_model; }
};

class VECComponent : public VECComponentKind<VEComponent>
{
public:
    using VECComponentKind::VECComponentKind;
    void Calculate(double flow, double level, double area) override;
    // The water the resin alone treats at its level, times the factor it started from, over the
    // target.
    void AdjustSafetyFactor(double target) override;
};

// The polisher's resin: its capacity model sees the specific loads of the flow of its own rating;
// its regenerant ratio is taken on its stored throughput; only a strong acid resin has a
// temperature hint of its own.
class VECPolisherComponent : public VECComponentKind<VEPolisherComponent>
{
public:
    using VECComponentKind::VECComponentKind;
    void Calculate(double flow, double level, double area) override;
    double GetRegenerantRatio(double throughput) const override;
    double GetRegenerantRatio(double throughput, double concentration) const override;
    void CheckTemperatureLimit(VECMessageManager& messages) const override;
};

// The chambers of a lift bed: a third and two thirds of the installed bed. Both are rated on the
// whole bed (capacity, ion load, throughput); volumes, forms and bed heights are the chamber's
// share. A typed capacity is taken over the safety factor too. They work out no silica, organic
// or fouling figures of their own.
class VECLiftBedComponentSmall : public VECComponentKind<VELiftBedComponentSmall>
{
public:
    using VECComponentKind::VECComponentKind;
    void Calculate(double flow, double level, double area) override { RateChamber(kLiftBedSmallShare, flow, level, area); }
    double CalculateThroughput(double flow, double level) override { return ChamberThroughput(flow, level); }
    void SetThroughput(double throughput) override { Result().throughput = throughput; }
};

class VECLiftBedComponentBig : public VECComponentKind<VELiftBedComponentBig>
{
public:
    using VECComponentKind::VECComponentKind;
    void Calculate(double flow, double level, double area) override { RateChamber(kLiftBedLargeShare, flow, level, area); }
    double CalculateThroughput(double flow, double level) override { return ChamberThroughput(flow, level); }
    void SetThroughput(double throughput) override { Result().throughput = throughput; }
};

// The four kinds, in the order of their tags.
using VECComponentUnion = std::variant<std::shared_ptr<VECComponent>, std::shared_ptr<VECPolisherComponent>,
                                       std::shared_ptr<VECLiftBedComponentSmall>,
                                       std::shared_ptr<VECLiftBedComponentBig>>;

// The component of an installed resin by the kind of the check's record: 0 ordinary, 1 the
// smaller and 2 the larger lift-bed chamber, 3 the polisher; any other kind an ordinary one.
// `rated` is the engine's input the component rates the resin on. Throws std::invalid_argument
// without either input.
VECComponentUnion MakeVECComponent(std::shared_ptr<VEComponentInput> rated,
                                   std::shared_ptr<const VECComponentInput> input);
// The component as the engine's compartment holds it.
std::shared_ptr<VEComponentBase> AsRated(const VECComponentUnion& component);
// The check's view of a component the engine's compartment holds (null for an engine kind).
const VECComponentBase* AsCheckComponent(const VEComponentBase& component);
VECComponentBase* AsCheckComponent(VEComponentBase& component);

} // namespace iex::vec
