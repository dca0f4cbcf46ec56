#pragma once
// The filters of a rated line as the check reports them. The engine dimensions each filter and
// rates the beds of its compartments on their installed volumes; the check's compartment holds
// the check's resin components of the engine's compartment and reports each resin's figures on
// the installed bed, and the check's filter gathers them with the filter's own figures.

#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/Filter.h>

#include <vector>

namespace iex::vec
{

class VECCompartment
{
public:
    // Throws std::logic_error when a resin of the compartment is not one of the check's.
    explicit VECCompartment(const VECompartment& rated);

    const std::vector<VECComponentBase*>& GetComponents() const { return m_components; }
    // The first and the last resin of the compartment; std::logic_error for one without resin.
    VECComponentBase& GetFirstComponent() const;
    VECComponentBase& GetLastComponent() const;
    // The compartment's figures as last calculated, with a copy of each resin's in component order.
    VECCompartmentResult GetResult() const;

private:
    const VECompartment* m_rated;
    std::vector<VECComponentBase*> m_components;
};

class IEXFilter
{
public:
    explicit IEXFilter(const VEFilterUnit& rated);

    const std::vector<VECCompartment>& GetCompartments() const { return m_compartments; }
    // The inert resin of the filter line, the filter's dimensioning with the pressure loss and
    // cylinder height summed over its compartments, and each compartment's figures.
    VECFilterResultData CollectResult() const;

private:
    const VEFilterUnit* m_rated;
    std::vector<VECCompartment> m_compartments;
};

} // namespace iex::vec
