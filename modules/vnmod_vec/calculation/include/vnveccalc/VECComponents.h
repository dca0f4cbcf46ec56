#pragma once
// The resin components of an installed line. Each kind is the demineralization engine's component
// of the same kind (which rates an installed bed on its installed volume) with what the check
// adds: the check's record of the resin, its figures per compartment of the installed bed and the
// temperature the resin stands. The compartments of a rated line build them through
// MakeVECComponent.

#include <vnveccalc/VECMessageHolder.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/Components.h>

#include <memory>
#include <variant>

namespace iex::vec
{

// What every kind of the check's components shares.
class VECComponentBase
{
public:
    explicit VECComponentBase(std::shared_ptr<const VECComponentInput> input);
    virtual ~VECComponentBase() = default;

    // The engine's component that rates the resin.
    virtual VEComponentBase& Rated() = 0;
    virtual const VEComponentBase& Rated() const = 0;

    // The check's record of the resin.
    const VECComponentInput& GetCheckInput() const { return *m_checkInput; }
    // A new copy of the resin's figures as they stand, with the per-compartment forms of the
    // installed bed.
    std::shared_ptr<VECComponentResult> GetResult() const;
    // The hint of the resin's type when the water entering it is warmer than the resin stands.
    virtual void CheckTemperatureLimit(VECMessageManager& messages) const;

    // The water (m3 per cycle) the installed bed treats at the flow (m3/h) and its present
    // regenerant level before its capacity has taken up the ions of the water entering it: the
    // installed volume times the operating capacity over the ion concentration (a concentration
    // of 0 or less counts as 0.0001 meq/l). The capacity model sees the specific loads of the
    // flow; no throughput is stored.
    virtual double GetTheoreticalThroughput(double flow) = 0;
    // The regenerant dosed in the last rating over what the ions of the cycle's water need (%),
    // with the resin's own ion concentration or with the one given (meq/l). 0 when nothing is
    // there to compare with.
    virtual double GetRegenerantRatio(double throughput) const = 0;
    virtual double GetRegenerantRatio(double throughput, double concentration) const = 0;
    // A weak resin that alone would treat more water than the strong resin behind it: its safety
    // factor becomes the one at which its capacity lasts for the target throughput (m3). Only an
    // ordinary resin takes it; the rating's figures keep the factor they were rated with.
    virtual void AdjustSafetyFactor(double /*target*/) {}

protected:
    // The temperature (degrees Celsius) of the water entering the resin.
    double EnteringTemperature() const;

    std::shared_ptr<const VECComponentInput> m_checkInput;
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

    double GetTheoreticalThroughput(double flow) override
    {
        const VEComponentInput& in = *this->m_input;
        const double volume = in.installedVolume;
        // The capacity as the engine rates the installed bed (a typed capacity or the model's
        // value, over the safety factor).
        this->WriteSpecificLoads(in.ionLoad * flow, flow, volume);
        const double capacity = this->ModelCapacity(in.safetyFactor);
        return volume * capacity / (in.ionLoad > 0.0 ? in.ionLoad : kSmallestIonLoad);
    }
    double GetRegenerantRatio(double throughput) const override
    {
        return 100.0 * this->GetRegenerationRatio(throughput);
    }
    double GetRegenerantRatio(double throughput, double concentration) const override
    {
        return 100.0 * this->GetRegenerationRatio(throughput, concentration);
    }

    static constexpr double kSmallestIonLoad = 0.0001; // meq/l
};

class VECComponent : public VECComponentKind<VEComponent>
{
public:
    using VECComponentKind::VECComponentKind;
    // The throughput the rating found for the resin's own capacity, times the factor it started
    // from, over the target.
    void AdjustSafetyFactor(double target) override;
};

// The polisher's resin: only a strong acid resin has a temperature hint of its own.
class VECPolisherComponent : public VECComponentKind<VEPolisherComponent>
{
public:
    using VECComponentKind::VECComponentKind;
    void CheckTemperatureLimit(VECMessageManager& messages) const override;
};

// The chambers of a lift bed: a third and two thirds of the installed bed.
class VECLiftBedComponentSmall : public VECComponentKind<VELiftBedComponentSmall>
{
public:
    using VECComponentKind::VECComponentKind;
};

class VECLiftBedComponentBig : public VECComponentKind<VELiftBedComponentBig>
{
public:
    using VECComponentKind::VECComponentKind;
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
