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
    // The compartment of the installed vessel at the temperature (degrees Celsius), velocity
    // (m/h) and filter area (m2): each resin's bed heights and pressure drop, the bed depths with
    // the cover, the cover and inert volumes, the pressure loss of the inert layer and the beds,
    // and the freeboard the vessel's cylinder height leaves above them (a compartment without an
    // entered height has neither height nor freeboard). The figures are stored in the compartment
    // and returned. Throws std::logic_error when a resin is not one of the check's.
    static VECompartmentResult Calculate(::VECompartment& compartment, double temperature, double velocity,
                                         double area, double diameter);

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
    // Every compartment of the filter at the temperature and velocity, on the dimensioned area;
    // the filter line's inert volume and the pressure loss and cylinder height of the filter
    // summed over the compartments (each as often as the compartment is there). Stored in the
    // filter.
    static void CalculateCompartments(VEFilterUnit& filter, double temperature, double velocity);

private:
    const VEFilterUnit* m_rated;
    std::vector<VECCompartment> m_compartments;
};

} // namespace iex::vec
