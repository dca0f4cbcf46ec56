#include <vnveccalc/VECComponents.h>

#include <vnveccalc/VECDesign.h>

#include <stdexcept>

namespace iex::vec
{

VECComponentBase::VECComponentBase(std::shared_ptr<const VECComponentInput> input) : m_checkInput(std::move(input))
{
    if (!m_checkInput)
        throw std::invalid_argument("A resin component of the check needs its input.");
}

std::shared_ptr<VECComponentResult> VECComponentBase::GetResult() const
{
    return std::make_shared<VECComponentResult>(*Rated().GetResult(), m_checkInput->installedVolume);
}

double VECComponentBase::EnteringTemperature() const
{
    return Rated().GetInput()->liquid.temperature.GetCelsius();
}

void VECComponentBase::CheckTemperatureLimit(VECMessageManager& messages) const
{
    // A resin without a limit in the catalogue (0) stands any temperature.
    const double limit = m_checkInput->maxTemperature;
    if (limit > 0.0 && EnteringTemperature() > limit)
        RaiseTemperatureMessage(messages, m_checkInput->componentText1, false);
}

void VECPolisherComponent::CheckTemperatureLimit(VECMessageManager& messages) const
{
    const double limit = m_checkInput->maxTemperature;
    if (limit > 0.0 && EnteringTemperature() > limit)
        RaiseTemperatureMessage(messages, m_checkInput->componentText1, true);
}

void VECComponent::AdjustSafetyFactor(double target)
{
    if (target > 0.0)
        m_input->safetyFactor = m_result->throughput * m_checkInput->initialSafetyFactor / target;
}

VECComponentUnion MakeVECComponent(std::shared_ptr<VEComponentInput> rated, std::shared_ptr<const VECComponentInput> input)
{
    if (!rated || !input)
        throw std::invalid_argument("A resin component of the check needs its input.");
    switch (input->componentKind)
    {
    case VEKindLiftBedSmall:
        return std::make_shared<VECLiftBedComponentSmall>(std::move(rated), std::move(input));
    case VEKindLiftBedBig:
        return std::make_shared<VECLiftBedComponentBig>(std::move(rated), std::move(input));
    case VEKindPolisher:
        return std::make_shared<VECPolisherComponent>(std::move(rated), std::move(input));
    default:
        return std::make_shared<VECComponent>(std::move(rated), std::move(input));
    }
}

std::shared_ptr<VEComponentBase> AsRated(const VECComponentUnion& component)
{
    return std::visit([](const auto& c) -> std::shared_ptr<VEComponentBase> { return c; }, component);
}

const VECComponentBase* AsCheckComponent(const VEComponentBase& component)
{
    return dynamic_cast<const VECComponentBase*>(&component);
}

VECComponentBase* AsCheckComponent(VEComponentBase& component)
{
    return dynamic_cast<VECComponentBase*>(&component);
}

} // namespace iex::vec
