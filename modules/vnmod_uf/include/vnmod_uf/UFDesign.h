/*
 * Models an ultrafiltration plant whose flows, backwash and chemical cleaning are held as stored
 * results and recalculated when an input changes. A design owns one state record holding the
 * membrane, a Backwash and a maintenance cleaning; the cleaning is made of groups, and each group
 * of dilutions that share one frequency. Most design getters read that record, so they give the
 * outcome of the last calculation. The fresh-water and seawater designs reach their chemicals
 * through fixed group and dilution indices, so the cleaning record has to be filled in the
 * matching order. Designs and backwashes can be moved but not copied, and a moved-from design must
 * not be read.
 */
#pragma once
// Ultrafiltration plant design: backwash, maintenance cleaning with chemical dilutions, and the
// closed-form design of a line of membrane modules for fresh water and seawater. No GUI here.
//
// Units: flows m3/h, daily volumes m3/d, production durations h/d, backwash and cycle durations s,
// backwash frequency min, cleaning frequency per day, cleaning duration min, module area m2,
// dead volume l, flux l/m2/h, temperature degC, recovery as a fraction.

#include <vndb/DBObjects.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace uf
{

// The cleaning frequency per day of a guideline interval in days from the master data. A water
// type or quality that no band covers gives an interval of 0: that is reported, since a
// frequency from it would be infinite.
double GuidelineFrequency(double intervalDays, const char* cleaning, const std::string& waterType);


// Filtration time between two backwashes (min), from the feed quality.
class BackwashFrequency
{
public:
    // The frequency is 0 after this constructor, which stands for no value yet and not for a
    // usable filtration time.
    BackwashFrequency() = default;
    BackwashFrequency(double turbidity, double toc);
    double Frequency() const { return m_frequency; }
    // Stores a chosen value as it is, without going through the turbidity and TOC calculation.
    void SetFrequency(double value) { m_frequency = value; }
    void SetWaterQuality(double turbidity, double toc);

private:
    static double CalculateFrequency(double turbidity, double toc);

    // Minutes between two backwashes, so a larger value means fewer backwashes. The cleaning
    // frequencies further down count events per day and run the other way.
    double m_frequency = 0.0;
};

// The backwash of the plant's lines. Its state is allocated apart and handed over by a move; a
// backwash is never copied.
class Backwash
{
public:
    Backwash();
    // The chemical is taken by value, so the backwash has its own record and later edits of the
    // caller's record do not reach it.
    Backwash(double backwashFlow, long deadVolume, double turbidity, double toc,
             DBObjects::Chemical hypochlorite, long lines, long valvesOperationDuration);
    Backwash(Backwash&& other) noexcept;
    Backwash& operator=(Backwash&& other) noexcept;
    Backwash(const Backwash&) = delete;
    Backwash& operator=(const Backwash&) = delete;
    // Defined out of line because State is only declared here, and unique_ptr needs the complete
    // type to delete it. Defaulting the destructor in the header would not compile for code that
    // destroys a Backwash.
    ~Backwash();

    void SetMembraneSpecification(double backwashFlow, long deadVolume);
    void SetNumberElements(long elements);
    void SetNumberLines(long lines);
    // Minutes between backwashes, in spite of the name.
    void SetFrequency(double frequency);
    void SetWaterQuality(double turbidity, double toc);
    // Throws the refusal SetWaterQuality would give, changing nothing.
    static void CheckWaterQuality(double turbidity, double toc);
    void SetHypoSpecification(DBObjects::Chemical hypochlorite);
    void SetHypoAppliedConcentration(double concentration);
    // Whole seconds, since the parameter is a long; a fraction passed in is cut off by the
    // conversion.
    void SetValvesOperationDuration(long seconds);

    double GetDurationPerLine() const;
    double GetTotalDurationPerLine() const;
    double GetFlow() const;
    double GetFrequency() const;
    long GetLines() const;
    long GetValvesOperationDuration() const;
    double GetQuantityPerLine() const;
    double GetHypochloriteFlow() const;
    double GetHypochloriteAmount() const;
    const DBObjects::Chemical& GetHypochlorite() const;

    // The backwash holds no cycle count of its own. The caller passes the cycles per day, as the
    // design does with its stored value, so these three daily results are only as current as the
    // number handed in.
    double GetDurationEffective(double cyclesPerDay) const;
    double HypochloritePerDay(double cyclesPerDay) const;
    double RejectedForBackwash(double cyclesPerDay) const;

private:
    struct State;

    void UpdateDuration();
    void UpdateFlows();
    void UpdateHypochlorite();

    // Empty after a move, since moving a unique_ptr leaves the source null. A moved-from backwash
    // can be destroyed or assigned to, but not asked for values.
    std::unique_ptr<State> m_state;
};

// One chemical dosed into a water flow during a maintenance cleaning.
class Dilution
{
public:
    Dilution();
    Dilution(DBObjects::Chemical chemical, double flow, double injectionDuration, long lines);

    // The dilution flow and the consumption are stored results that the getters return unchanged.
    // Any new setter must refresh them through the private update methods, or readers will see
    // figures from the old input.
    void SetChemical(DBObjects::Chemical chemical);
    void SetFlow(double flow);
    void SetInjectionDuration(double seconds);
    void SetLines(long lines);

    double GetConcentrationAsApplied() const { return m_state.chemical.concentrationAsApplied; }
    double GetDilutionFlow() const { return m_state.dilutionFlow; }
    double GetChemicalConsumption() const { return m_state.consumption; }
    double GetInjectionDuration() const { return m_state.injectionDuration; }
    double GetFlow() const { return m_state.flow; }

private:
    void UpdateDilutionFlow();
    void UpdateConsumption();

    // Held by value, unlike the state of Backwash, so dilutions can be copied. The cleaning record
    // depends on this, because it is copied into the cleaning together with its groups.
    struct State
    {
        DBObjects::Chemical chemical;
        double flow = 0.0;
        double dilutionFlow = 0.0;
        double injectionDuration = 0.0;
        double consumption = 0.0;
        // Starts at 0, whereas the cleaning record starts at 1 line, so a default-constructed
        // dilution needs its line count set before its results mean anything.
        long lines = 0;
    };
    State m_state;
};

// The dilutions used together in one cleaning, with the cleaning's frequency and duration.
class MaintenanceCleaningGroup
{
public:
    // Shorthand for a group with a single dilution, which is then reached at index 0.
    MaintenanceCleaningGroup(Dilution dilution, double frequency, double duration);
    MaintenanceCleaningGroup(std::vector<Dilution> dilutions, double frequency, double duration);

    // Indexing goes through at(), so an index outside the group throws std::out_of_range and does
    // not read past the vector. The other indexed methods of the group behave the same way.
    double GetChemicalConsumption(unsigned int i) const { return m_dilutions.at(i).GetChemicalConsumption(); }
    double GetConcentrationAsApplied(unsigned int i) const
    {
        return m_dilutions.at(i).GetConcentrationAsApplied();
    }
    double GetDilutionFlow(unsigned int i) const { return m_dilutions.at(i).GetDilutionFlow(); }
    // Consumption is per cleaning and the frequency is per day. A consumption of 3 with one
    // cleaning every two days (0.5 per day) gives 1.5 per day. It is worked out on each read, so a
    // new frequency counts at once without an update step.
    double GetDailyChemicalAmount(unsigned int i) const { return GetChemicalConsumption(i) * m_frequency; }
    // The reference points into the group's vector and is valid only while the group lives and its
    // dilutions are not replaced.
    const Dilution& GetDilution(unsigned int i) const { return m_dilutions.at(i); }
    size_t GetDilutionCount() const { return m_dilutions.size(); }

    void SetChemical(const DBObjects::Chemical& chemical, unsigned int i)
    {
        m_dilutions.at(i).SetChemical(chemical);
    }
    void SetFlow(double flow);
    void SetInjectionDuration(double seconds);
    void SetLines(long lines);
    // Changes one dilution and leaves its neighbours alone, so dilutions of one group can run at
    // different flows.
    void SetFlow(double flow, unsigned int i) { m_dilutions.at(i).SetFlow(flow); }
    void SetInjectionDuration(double seconds, unsigned int i)
    {
        m_dilutions.at(i).SetInjectionDuration(seconds);
    }
    void SetLines(long lines, unsigned int i) { m_dilutions.at(i).SetLines(lines); }

    double GetFrequency() const { return m_frequency; }
    // Applies to every dilution in the group, since they are used in the same cleaning. The
    // consumption per cleaning stays as it was; only the daily amounts change.
    void SetFrequency(double perDay) { m_frequency = perDay; }
    double GetDuration() const { return m_duration; }

private:
    double m_frequency = 0.0; // cleanings per day
    double m_duration = 0.0;  // minutes per cleaning
    // The order carries meaning: the fresh-water and seawater classes find their chemicals by
    // position.
    std::vector<Dilution> m_dilutions;
};

// Everything needed to build a cleaning. The groups start empty, and the named accessors of the
// derived classes throw std::out_of_range until the groups they index are present: two for fresh
// water, the second with two dilutions, and one for seawater.
struct MaintenanceCleaningInit
{
    std::vector<MaintenanceCleaningGroup> groups;
    double flow = 0.0;
    long backwashesAfterCleaning = 0;
    long lines = 1;
};

// Addresses every chemical by group g and dilution i, and leaves it to the derived classes to give
// these positions names. It knows nothing of which chemical sits where.
class MaintenanceCleaningBase
{
public:
    // The record is a copy of the one the design was made with.
    explicit MaintenanceCleaningBase(const MaintenanceCleaningInit& init) : m_init(init) {}
    // Virtual because the design owns its cleaning through a pointer to this base and deletes it
    // that way.
    virtual ~MaintenanceCleaningBase() = default;

    double GetConcentrationAsApplied(unsigned g, unsigned i) const
    {
        return Group(g).GetConcentrationAsApplied(i);
    }
    double GetDilutionFlow(unsigned g, unsigned i) const { return Group(g).GetDilutionFlow(i); }
    double GetDailyChemicalAmount(unsigned g, unsigned i) const { return Group(g).GetDailyChemicalAmount(i); }
    double GetFrequency(unsigned g) const { return Group(g).GetFrequency(); }
    // Works on the cleaning's own copy of the record, so the record the caller passed in keeps its
    // old frequency.
    void SetFrequency(double perDay, unsigned g) { m_init.groups.at(g).SetFrequency(perDay); }
    void SetChemical(const DBObjects::Chemical& chemical, unsigned g, unsigned i)
    {
        m_init.groups.at(g).SetChemical(chemical, i);
    }
    void SetFlow(double flow);
    void SetInjectionDuration(double seconds);
    void SetBackwashesAfterCleaning(long count) { m_init.backwashesAfterCleaning = count; }
    long GetBackwashesAfterCleaning() const { return m_init.backwashesAfterCleaning; }
    long GetLines() const { return m_init.lines; }

    double GetCleaningMinutesPerDay() const;
    double GetCleaningWater(double backwashFlow, double backwashDuration, double deadVolume) const;

    const MaintenanceCleaningGroup& Group(unsigned g) const { return m_init.groups.at(g); }
    size_t GetGroupCount() const { return m_init.groups.size(); }

protected:
    MaintenanceCleaningInit m_init;
};

// Fresh water: group 0 acid; group 1 base (dilution 0) with hypochlorite (dilution 1).
class MaintenanceCleaning : public MaintenanceCleaningBase
{
public:
    using MaintenanceCleaningBase::MaintenanceCleaningBase;
    double GetAcidConcentrationApplied() const { return GetConcentrationAsApplied(0, 0); }
    double GetAcidFlow() const { return GetDilutionFlow(0, 0); }
    double GetDailyAcidAmount() const { return GetDailyChemicalAmount(0, 0); }
    void SetAcidChemical(const DBObjects::Chemical& c) { SetChemical(c, 0, 0); }
    double GetAcidFrequency() const { return GetFrequency(0); }
    void SetAcidFrequency(double f) { SetFrequency(f, 0); }
    double GetBaseConcentrationApplied() const { return GetConcentrationAsApplied(1, 0); }
    double GetBaseFlow() const { return GetDilutionFlow(1, 0); }
    double GetDailyBaseAmount() const { return GetDailyChemicalAmount(1, 0); }
    void SetBaseChemical(const DBObjects::Chemical& c) { SetChemical(c, 1, 0); }
    // Base and hypochlorite share group 1 and therefore this frequency; there is no separate one
    // for the hypochlorite.
    double GetBaseFrequency() const { return GetFrequency(1); }
    // Also changes the daily hypochlorite amount. With 2 units of hypochlorite per cleaning, going
    // from 1 to 0.5 cleanings per day lowers it from 2 to 1 per day.
    void SetBaseFrequency(double f) { SetFrequency(f, 1); }
    double GetHypoConcentrationApplied() const { return GetConcentrationAsApplied(1, 1); }
    double GetHypoFlow() const { return GetDilutionFlow(1, 1); }
    double GetDailyHypoAmount() const { return GetDailyChemicalAmount(1, 1); }
    void SetHypoChemical(const DBObjects::Chemical& c) { SetChemical(c, 1, 1); }
};

// Seawater: group 0 hypochlorite only.
class MaintenanceCleaningSeaWater : public MaintenanceCleaningBase
{
public:
    using MaintenanceCleaningBase::MaintenanceCleaningBase;
    // Hypochlorite is at group 0, dilution 0 here, but at group 1, dilution 1 for fresh water. A
    // record laid out for fresh water would be accepted without an error and would give the acid's
    // figures under this name.
    double GetHypoConcentrationApplied() const { return GetConcentrationAsApplied(0, 0); }
    double GetHypoFlow() const { return GetDilutionFlow(0, 0); }
    double GetDailyHypoAmount() const { return GetDailyChemicalAmount(0, 0); }
    void SetHypoChemical(const DBObjects::Chemical& c) { SetChemical(c, 0, 0); }
    double GetHypoFrequency() const { return GetFrequency(0); }
    void SetHypoFrequency(double f) { SetFrequency(f, 0); }
};

// Temperature correction factor of the flux (1.002 at 20 degC).
double TemperatureCorrectionFactor(double temperature);

// Whole module count, at least 1.
long RoundModuleCount(double n, const std::string& moduleName);

// Inputs of a design in one record. The default turbidity of 1 and TOC of 0 make both corrections
// in DesignFluxOf neutral, which gives the base flux of 52.106.
struct DesignInit
{
    DBObjects::UFMembrane membrane;
    double rawFlow = 0.0;
    double temperature = 20.0;
    double turbidity = 1.0;
    double tss = 0.0;
    double toc = 0.0;
    double productionDuration = 24.0;
    DBObjects::Chemical hypochlorite;
    long backwashLines = 1;
    double valvesOperationDuration = 0.0;
    std::string waterType;
};

// The design flux of a water, l/(m2 h): it falls with the log of the turbidity and with the TOC,
// by at most 40 %. Checked before a design is made and taken by the design itself.
inline double DesignFluxOf(double turbidity, double toc)
{
    // The logarithm is natural, so the turbidity must be above 0. Turbidity 10 with TOC 5 gives
    // (52.106 - 12.959) * 0.9, about 35.2. Below turbidity 1 the logarithm is negative and the
    // flux rises, to about 56.0 at 0.5. The 0.6 floor is reached at TOC 20 and limits the TOC part
    // only; the turbidity part has no floor and turns negative a little above 10000.
    return (52.106 - 5.628 * std::log(turbidity)) * std::max(0.6, 1.0 - 0.02 * toc);
}

// Holds what both kinds of water have in common. Hypochlorite and water quality are left pure
// virtual, because the position of the hypochlorite in the cleaning record differs between the
// derived designs.
class DesignBase
{
public:
    // Names the flow a recalculation is based on, matching the three private calculations for raw,
    // feed and net flow. Setters of other inputs take it because a changed temperature or line
    // count does not itself say which flow is the given one.
    enum DesignFlow
    {
        RAW_FLOW = 0,
        FEED_FLOW = 1,
        NET_FLOW = 2
    };

    // Copying is impossible anyway with a Backwash and a uniquely owned cleaning in the state;
    // deleting it here makes the rule visible.
    DesignBase(const DesignBase&) = delete;
    DesignBase& operator=(const DesignBase&) = delete;
    DesignBase(DesignBase&& other) noexcept;
    // A design can be handed over only while a new one is constructed. An existing design cannot
    // take over another's state.
    DesignBase& operator=(DesignBase&&) = delete;
    virtual ~DesignBase();

    virtual void SetMCHypoChemcial(DBObjects::Chemical chemical, DesignFlow flow) = 0;
    virtual void SetWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                                 const std::string& waterType) = 0;
    virtual double GetMCHypoFlow() const = 0;
    virtual double GetMCHypoConcentrationApplied() const = 0;
    virtual double GetDailyHypo() const = 0;
    virtual double GetHypoPerInterval(double days) const = 0;

    void CalculationBasedOnFeed(int flow);
    // Const: a new raw or feed flow recalculates the state record, which the design only points to.
    void SetRawFlowRate(double value) const;
    void SetFeedFlowRate(double value) const;
    // Not const, in contrast to the raw and feed setters, because the net calculation it belongs
    // with is not const either.
    void SetNetFlowRate(double value);
    void SetNetFlowRatePerDay(double value);
    void SetModuleCount(long count);
    void SetDesignTemperatur(double value, DesignFlow flow);
    void SetProductionDuration(double value, DesignFlow flow);
    void SetLines(long value, DesignFlow flow);
    void SetBackwashFrequency(double value, DesignFlow flow);
    void SetBWHypoConcentration(double value, DesignFlow flow);
    void SetBWValvesOperationDuration(long value, DesignFlow flow);
    void SetBackwashesAfterMaintenanceCleaning(long value, DesignFlow flow);
    void SetMcDuration(double value, DesignFlow flow);
    void SetMembraneType(DBObjects::UFMembrane membrane, DesignFlow flow);

    // This and the getters below follow the state pointer without a check, so they must not be
    // called on a design that has been moved from.
    double GetRawFlowRate() const { return m_state->m_rawFlowRate; }
    double GetTemperature() const { return m_state->m_temperature; }
    double GetDailyProductionDuration() const { return m_state->m_dailyProductionDuration; }
    double GetDailyProductionDurationEffectivce() const { return m_state->m_dailyProductionDurationEffective; }
    double GetFlux() const { return m_state->m_flux; }
    double GetFluxNormalized() const { return m_state->m_fluxNormalized; }
    double GetDesignFlux() const { return m_state->m_designFlux; }
    double GetCycleDuration() const { return m_state->m_cycleDuration; }
    double GetCyclesPerDay() const { return m_state->m_cyclesPerDay; }
    double GetNetFlowRatePerDay() const { return m_state->m_netFlowRatePerDay; }
    double GetNetFlowRate() const { return m_state->m_netFlowRate; }
    double GetFeedFlowRate() const { return m_state->m_feedFlowRate; }
    double GetRecovery() const { return m_state->m_recovery; }
    double GetFilterAreaForTypeDecision() const { return m_state->m_filterAreaForTypeDecision; }
    const DBObjects::UFMembrane& GetMembrane() const { return m_state->m_membrane; }
    long GetMembraneElements() const { return m_state->m_membraneElements; }
    long GetTotalFilterSurface() const { return m_state->m_totalFilterSurface; }
    // Scales the air need of one module to the whole plant on each read: 40 modules at 5 each give
    // 200. It follows a new module count or membrane without being stored.
    double GetTotalAirScour() const { return static_cast<double>(m_state->m_membraneElements) * m_state->m_membrane.airScour; }
    double GetMCBackwashFlow() const;
    double GetChemicalInjectionDurationMC() const;

    double GetBackwashDurationPerLine() const { return m_state->m_backwash.GetDurationPerLine(); }
    double GetBackwashFlow() const { return m_state->m_backwash.GetFlow(); }
    double GetBackwashFrequency() const { return m_state->m_backwash.GetFrequency(); }
    double GetBackwashHypoAmount() const { return m_state->m_backwash.GetHypochloriteAmount(); }
    double GetBackwashHypoFlow() const { return m_state->m_backwash.GetHypochloriteFlow(); }
    long GetBackwashLines() const { return m_state->m_backwash.GetLines(); }
    long GetDurationBackwashValvesOperation() const { return m_state->m_backwash.GetValvesOperationDuration(); }
    // Joins two parts of the state: the backwash knows the hypochlorite, the design knows the
    // cycles per day.
    double GetDailyHypoForBackwash() const { return m_state->m_backwash.HypochloritePerDay(m_state->m_cyclesPerDay); }
    double GetRejectedWaterBackwash() const { return m_state->m_backwash.RejectedForBackwash(m_state->m_cyclesPerDay); }
    double GetRejectedWaterMaintenance() const;
    // A chemical of the maintenance cleaning for the whole plant from its amount for one line.
    double GetDailyCleaningChemical(double perLine) const;
    double GetRejectedWater() const { return GetRejectedWaterBackwash() + GetRejectedWaterMaintenance(); }
    const Backwash& GetBackwash() const { return m_state->m_backwash; }
    // Requires a cleaning to have been passed to the constructor, as the pointer is dereferenced
    // unchecked.
    const MaintenanceCleaningBase& GetMaintenanceCleaningConst() const { return *m_state->m_maintenanceCleaning; }

protected:
    // Takes ownership of the cleaning. A derived design that wants its own typed view has to keep
    // a plain pointer to the object, which stays at the same address when the unique_ptr is moved.
    DesignBase(DBObjects::UFMembrane membrane, double rawFlow, double temperature, double turbidity,
               double tss, double toc, double productionDuration, DBObjects::Chemical hypochlorite,
               std::unique_ptr<MaintenanceCleaningBase> maintenanceCleaning, long backwashLines,
               double valvesOperationDuration);

    void SetWaterQualityForBackwash(double turbidity, double tss, double toc);
    // The refusal SetWaterQualityForBackwash would give, before anything is changed.
    static void CheckWaterQualityForBackwash(double turbidity, double tss, double toc);
    // A borrowed pointer that must not be deleted. It allows changes even from a const method,
    // because constness of the design does not extend to what its state pointer leads to.
    MaintenanceCleaningBase* GetMaintenanceCleaning() const { return m_state->m_maintenanceCleaning.get(); }

private:
    // Intermediate amounts of one calculation. They are returned by BeginCalculation and not kept
    // in the state, so no later call can pick up old ones.
    struct DayQuantities
    {
        double fluxAtTemperature = 0.0;
        double grossFiltrate = 0.0;
        double backwashWater = 0.0;
        double cleaningWater = 0.0;
    };
    DayQuantities BeginCalculation(bool withActualFlux) const;
    // Const although it renews results: the writes go to the record behind m_state. A const design
    // is therefore no promise of unchanging values, nor of freedom from data races when threads
    // share it.
    void CalculateRaw() const;
    void CalculateFeed() const;
    void CalculateNet();
    void CommonEnd() const;
    void UpdateCycleDuration();
    // Derived from the stored temperature at each call, so there is no cached factor to refresh
    // when the temperature changes.
    double Tcf() const { return TemperatureCorrectionFactor(m_state->m_temperature); }

    // The design's state, allocated apart: a move hands it over and leaves the source without one.
    struct State
    {
        double m_rawFlowRate = 0.0;
        double m_temperature = 0.0;
        double m_dailyProductionDuration = 0.0;
        double m_flux = 0.0;
        double m_fluxNormalized = 0.0;
        double m_designFlux = 0.0;
        DBObjects::UFMembrane m_membrane;
        // Starts at 1, the same lower limit that RoundModuleCount keeps.
        long m_membraneElements = 1;
        Backwash m_backwash;
        double m_cycleDuration = 0.0;
        double m_cyclesPerDay = 0.0;
        double m_dailyProductionDurationEffective = 0.0;
        double m_netFlowRatePerDay = 0.0;
        double m_netFlowRate = 0.0;
        double m_feedFlowRate = 0.0;
        long m_totalFilterSurface = 0;
        double m_recovery = 0.0;
        double m_filterAreaForTypeDecision = 0.0;
        // The cell of the derived design points to this very object. Replacing it without renewing
        // the cell would leave that pointer dangling.
        std::unique_ptr<MaintenanceCleaningBase> m_maintenanceCleaning;
    };
    std::unique_ptr<State> m_state;
};

// Fresh-water design: acid cleaning and base cleaning with hypochlorite.
class Design : public DesignBase
{
public:
    Design(const DesignInit& init, const MaintenanceCleaningInit& cleaning);
    Design(DBObjects::UFMembrane membrane, double rawFlow, double temperature, double turbidity, double tss,
           double toc, double productionDuration, DBObjects::Chemical hypochlorite,
           MaintenanceCleaningInit cleaning, long backwashLines, double valvesOperationDuration);
    // The default move is enough: the base hands over its state and the cell goes along. The
    // cleaning stays where it was allocated, so the pointer in the cell remains valid in the new
    // design.
    Design(Design&&) noexcept = default;

    void SetMCHypoChemcial(DBObjects::Chemical chemical, DesignFlow flow) override;
    void SetWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                         const std::string& waterType) override;
    double GetMCHypoFlow() const override { return Cleaning().GetHypoFlow(); }
    double GetMCHypoConcentrationApplied() const override { return Cleaning().GetHypoConcentrationApplied(); }
    double GetDailyHypo() const override;
    // A plain multiple of the daily amount: 1.5 per day over 30 days gives 45.
    double GetHypoPerInterval(double days) const override { return GetDailyHypo() * days; }

    double GetMCAcidConcentrationApplied() const { return Cleaning().GetAcidConcentrationApplied(); }
    double GetMCAcidFlow() const { return Cleaning().GetAcidFlow(); }
    double GetMCAcidFrequency() const { return Cleaning().GetAcidFrequency(); }
    double GetMCBasicConcentrationApplied() const { return Cleaning().GetBaseConcentrationApplied(); }
    double GetMCBasicFlow() const { return Cleaning().GetBaseFlow(); }
    double GetMCBasicFrequency() const { return Cleaning().GetBaseFrequency(); }
    double GetDailyAcid() const;
    double GetDailyBasic() const;
    double GetAcidPerInterval(double days) const { return GetDailyAcid() * days; }
    double GetBasePerInterval(double days) const { return GetDailyBasic() * days; }
    void SetMCAcidChemcial(DBObjects::Chemical chemical, DesignFlow flow);
    void SetMCBasicChemcial(DBObjects::Chemical chemical, DesignFlow flow);
    void SetMCAcidFrequency(double perDay, DesignFlow flow);
    // The hypochlorite of the cleaning is dosed in the same group, so its daily amount moves with
    // this frequency as well.
    void SetMCBasicFrequency(double perDay, DesignFlow flow);

private:
    // The base owns the cleaning; the cell keeps its fresh-water view of it.
    struct Cell
    {
        // Does not own the cleaning. The cell is destroyed before the base's state, and deleting
        // the cleaning here would free it twice.
        MaintenanceCleaning* cleaning = nullptr;
    };
    // Valid once the constructor has filled the cell and until the design is moved from; neither
    // pointer is checked.
    MaintenanceCleaning& Cleaning() const { return *m_cell->cleaning; }
    std::unique_ptr<Cell> m_cell;
};

// Seawater design: hypochlorite cleaning only.
class DesignSeaWater : public DesignBase
{
public:
    DesignSeaWater(const DesignInit& init, const MaintenanceCleaningInit& cleaning);
    DesignSeaWater(DBObjects::UFMembrane membrane, double rawFlow, double temperature, double turbidity,
                   double tss, double toc, double productionDuration, DBObjects::Chemical hypochlorite,
                   MaintenanceCleaningInit cleaning, long backwashLines, double valvesOperationDuration);
    DesignSeaWater(DesignSeaWater&&) noexcept = default;

    void SetMCHypoChemcial(DBObjects::Chemical chemical, DesignFlow flow) override;
    void SetWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                         const std::string& waterType) override;
    double GetMCHypoFlow() const override { return Cleaning().GetHypoFlow(); }
    double GetMCHypoConcentrationApplied() const override { return Cleaning().GetHypoConcentrationApplied(); }
    double GetDailyHypo() const override;
    double GetHypoPerInterval(double days) const override { return GetDailyHypo() * days; }
    double GetMCHypoFrequency() const { return Cleaning().GetHypoFrequency(); }
    // Only the seawater design offers this, since its hypochlorite group has a frequency of its
    // own and does not share one with a base.
    void SetMCHypoFrequency(double perDay, DesignFlow flow);

private:
    // The base owns the cleaning; the cell keeps its seawater view of it.
    struct Cell
    {
        MaintenanceCleaningSeaWater* cleaning = nullptr;
    };
    // Gives a changeable cleaning from a const design, as in the fresh-water class, and has the
    // same need for a filled cell.
    MaintenanceCleaningSeaWater& Cleaning() const { return *m_cell->cleaning; }
    std::unique_ptr<Cell> m_cell;
};

} // namespace uf
