#include <vnveccalc/VECFilter.h>

#include <algorithm>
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

VECompartmentResult VECCompartment::Calculate(::VECompartment& compartment, double T, double v, double A,
                                              double /*diameter*/)
{
    const VECompartmentInput& in = compartment.GetInput();
    VECompartmentResult r = compartment.GetResult();
    std::vector<VECComponentBase*> resins;
    double delivered = 0.0;
    for (const auto& component : compartment.GetComponents())
    {
        VECComponentBase* own = component ? AsCheckComponent(*component) : nullptr;
        if (!own)
            throw std::logic_error("A resin of the rated line is not one of the check's components.");
        resins.push_back(own);
        delivered += component->GetResult()->volumeDelivered;
    }
    // The installed inert layer as entered: a compartment built without one has none, and so no
    // inert volume, no inert pressure loss and the whole height above the bed as freeboard.
    const double inert = std::max(0.0, in.inertHeight);
    r.count = in.count;
    r.inertHeight = inert;
    r.coverHeight = in.coverHeight;
    r.coverVolume = in.swelling > 0.0 ? in.coverHeight * A / (1.0 + in.swelling / 100.0) : in.coverHeight * A;
    r.inertVolume = inert * A;
    r.volumeTotal = (delivered + r.coverVolume) * in.count;
    r.bedHeightMinTotal = r.bedHeightMaxTotal = in.coverHeight;
    r.pressureDropMax = inert > 0.0 ? BedPressureDrop(inert, v, T, in.inertPressureDropFactor) : 0.0;
    for (std::size_t k = 0; k < resins.size(); ++k)
    {
        VECComponentBase& resin = *resins[k];
        resin.CalculateBedHeights(A, T, v);
        VEComponentResult& c = *resin.Rated().GetResult();
        // The total as delivered is the resin installed (a lift-bed chamber's share of it); the
        // cover above the bed is reported as the compartment's own volume.
        c.volumeDeliveredGiven = c.volumeTotal;
        r.bedHeightMinTotal += c.heightMin;
        r.bedHeightMaxTotal += c.heightMax;
        r.pressureDropMax += c.pressureDrop;
    }
    // The vessel is installed: its freeboard is what its cylinder height leaves above the inert
    // layer and the bed. A compartment whose height is not entered yet has neither height nor
    // freeboard: the filter page asks for the height.
    const bool installed = in.cylinderHeight > 0.0;
    r.cylinderHeight = installed ? in.cylinderHeight : 0.0;
    r.freeboardHeight = installed ? in.cylinderHeight - r.bedHeightMaxTotal - inert : 0.0;
    r.freeboardPercent = installed && r.bedHeightMaxTotal != 0.0 ? r.freeboardHeight / r.bedHeightMaxTotal * 100.0 : 0.0;
    r.components.clear();
    for (const VECComponentBase* resin : resins)
        r.components.push_back(*resin->Rated().GetResult());
    compartment.SetResult(r);
    return r;
}

void IEXFilter::CalculateCompartments(VEFilterUnit& filter, double T, double v)
{
    VEFilterUnitResult result = filter.GetUnitResult();
    result.compartments.clear();
    result.inertVolume = 0.0;
    result.filter.maximumPressureLoss = 0.0;
    result.filter.cylinderHeight = 0.0;
    const IEXFilterResult& dimensioned = *filter.GetFilter().GetResult();
    const double F = filter.GetConfig().filter.filterCount;
    for (::VECompartment& compartment : filter.GetCompartments())
    {
        const VECompartmentResult r =
            VECCompartment::Calculate(compartment, T, v, dimensioned.area, dimensioned.diameter);
        const double n = compartment.GetInput().count;
        result.inertVolume += F * n * r.inertVolume;
        result.filter.maximumPressureLoss += n * r.pressureDropMax;
        result.filter.cylinderHeight += n * r.cylinderHeight;
        result.compartments.push_back(r);
    }
    filter.SetUnitResult(std::move(result));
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
