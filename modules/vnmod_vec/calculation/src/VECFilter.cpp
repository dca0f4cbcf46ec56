#include <vnveccalc/VECFilter.h>

#include <stdexcept>

namespace iex::vec
{

VECCompartment::VECCompartment(const VECompartment& rated) : m_rated(&rated)
{
    for (const auto& component : rated.GetComponents())
    {
        VECComponentBase* own = component ? AsCheckComponent(*component) : nullptr;
        if (!own)
            throw std::logic_error("A resin of the rated line is not one of the check's components.");
        m_components.push_back(own);
    }
}

VECComponentBase& VECCompartment::GetFirstComponent() const
{
    if (m_components.empty())
        throw std::logic_error("The compartment holds no resin component.");
    return *m_components.front();
}

VECComponentBase& VECCompartment::GetLastComponent() const
{
    if (m_components.empty())
        throw std::logic_error("The compartment holds no resin component.");
    return *m_components.back();
}

VECCompartmentResult VECCompartment::GetResult() const
{
    VECCompartmentResult out;
    static_cast<VECompartmentResult&>(out) = m_rated->GetResult();
    for (const VECComponentBase* c : m_components)
        out.componentResults.push_back(*c->GetResult());
    return out;
}

IEXFilter::IEXFilter(const VEFilterUnit& rated) : m_rated(&rated)
{
    for (const VECompartment& compartment : rated.GetCompartments())
        m_compartments.emplace_back(compartment);
}

VECFilterResultData IEXFilter::CollectResult() const
{
    const VEFilterUnitResult& unit = m_rated->GetUnitResult();
    VECFilterResultData data;
    data.inertVolumeTotal = unit.inertVolume;
    data.filterResult = unit.filter;
    for (const VECCompartment& compartment : m_compartments)
        data.compartments.push_back(compartment.GetResult());
    return data;
}

} // namespace iex::vec
