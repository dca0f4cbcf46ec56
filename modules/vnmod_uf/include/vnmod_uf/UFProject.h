/*
 * Keeps the values of one plant in detail records looked up by text keys, plant values under
 * "system/" or "cost/" and values of a single water under "liquid/" with a liquid id. Beside the
 * records stands an owned calculation object that may be absent. Inputs enter through the feed
 * calculation or a design change, the object works them out, and the private transfer steps bring
 * its results into the records that callers read. Callers therefore see stored values even while
 * no object exists, and have to test for one before using it.
 */
#pragma once
// The ultrafiltration project: its liquids and detail groups, the design run that turns the
// design water and the master data into a plant design, the design changes of the pages and
// the module's ten hints.

#include <vnmod_uf/UFDesign.h>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/UFMessages.h>
#include <vnproject/Project.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UFProject : public Project
{
public:
    using DesignFlow = uf::DesignBase::DesignFlow;

    // Four int arguments stand side by side, so two of them swapped still compile: the order is
    // module version, module master version, master database version, project id. The member
    // defaults start the project with no design object, raw flow as the design flow and no changed
    // water class.
    UFProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion, int projectId, bool copy,
              const LoggerRef& logger);
    // Takes over the project, its messages and its design; the source keeps no design.
    UFProject(UFProject&& other) noexcept;
    // With a move constructor and a destructor declared and no assignment operator, the class
    // cannot be copied or assigned. A project is handed on by move construction or by pointer.
    ~UFProject() override;

    // Does nothing, and so does Create: a call through the base class makes no records and no
    // design here.
    void Init() override {}
    void Create() override {}
    // A stored design that cannot be rebuilt does not lose its values, so after a load the records
    // can hold a full design while DesignInitialized() is false. Test for the object separately
    // from the result of the load.
    bool Load() override;
    // Empty: the records under "cost/" are reached by their accessors and stay as they are when
    // this is called.
    void CalculateCost() override {}
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;
    void CopyFeed1ToBlend() override;
    // Liquids are known by their ids, and m_classAtLastDesign is keyed by them too. When liquid 2
    // takes over id 1, its entry belongs under 1 as well, or the wrong water is compared with the
    // last design run.
    void ShiftLiquids(int removedFeed) override;
    // Works from the design water, which CalculateFeed fills with flow and particle load, so the
    // feed calculation has to come first.
    void CalculateDesign() override;
    // A complete new design from the design water, whether or not the user has seen one.
    void CalculateCompleteDesign();
    // The feed calculation of the project, which also carries the particle load (turbidity,
    // TSS, TOC) into the design water: the design is made for it.
    void CalculateFeed() override;

    void AllocateArrangement();
    void InitializeLiquidAnalysis(int liquidId);
    void ResetFeed(unsigned liquidId) { InitializeLiquidAnalysis(static_cast<int>(liquidId)); }

    // Design run and state
    void CreateDesign(const uf::DesignInit& init, double mcDuration, int backwashesAfterCleaning);
    // Tells whether the object exists, not whether the records hold design values: a rebuild that
    // failed leaves the values and no object.
    bool DesignInitialized() const { return m_design != nullptr; }
    // The project stays the owner. The pointer is null without a design and dangles once the
    // design is replaced or dropped, so fetch it again after a design run instead of keeping it.
    const uf::DesignBase* GetDesign() const { return m_design.get(); }
    // Rebuilds the design object of a stored design with the current master data, applying again
    // the inputs it was saved with. When that cannot be done (a water type the catalogue has no
    // cleaning interval for, for one) the project keeps every value as stored, holds no design
    // object, and the reason is thrown.
    void RebuildStoredDesign();
    // The user keeps the design after the feeds changed: the design water takes the raw flow the
    // design was made for again (the feed calculation of an analysis edit replaced it).
    void KeepDesign();
    void ResetDesignWaterQuality(DesignFlow flow);
    // The three numbers are all doubles and are told apart by position alone: turbidity, then TSS,
    // then TOC.
    void ResetDesignWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                                 const wxString& waterType);
    // Stores the choice and nothing else: no flow is converted and no design is run. The design
    // changes below receive their flow as an argument of their own.
    void SetDesignFlowType(DesignFlow flow) { m_designFlowType = flow; }
    DesignFlow GetDesignFlowType() const { return m_designFlowType; }

    // Seawater class and water type
    static bool IsSeaWaterType(const std::string& waterType);
    // Asks about one liquid of this project, while IsSeaWaterType judges a bare type name and
    // IsSeawaterDesign the plant. A mixed project can give different answers for its liquids.
    bool IsSeaWaterLiquid(int liquidId) const;
    // Change a water type here rather than through the pointer from GetWaterTypeOfLiquid: a write
    // to the record alone passes by the tracking of seawater classes that WaterTypeClassChanged
    // reports.
    void SetWaterTypeOfLiquid(int liquidId, const wxString& waterType);
    bool WaterTypeClassChanged() const { return m_waterTypeClassChanged; }
    // The results of the stored design that the last load could not give back unchanged
    // (empty when the design reopened as it was saved).
    const std::vector<std::string>& GetStoredDesignChanges() const { return m_storedDesignChanges; }
    bool IsSeawaterDesign() const;
    void SetIsSeawaterDesign(bool seawater);
    // The argument is a non-const reference, so it can carry a type name back to the caller. Pass
    // a variable of its own, not one whose old text is still needed.
    bool CheckWaterType(std::string& waterType) const;
    bool CheckDesignWaterType() const;

    // Design changes
    void UpdateRawFlow(double value);
    // The flow changes and the module count take just the new value, since the function called
    // already says which quantity is given. The changes further down also need to be told which
    // flow the design is to hold on to.
    void UpdateFeedFlow(double value);
    void UpdateNetFlow(double value);
    void UpdateDailyFLow(double value);
    void UpdateModuleCount(long value);
    // The flow argument goes with each call and is separate from the stored m_designFlowType. A
    // caller that wants the stored choice passes GetDesignFlowType().
    void UpdateDesignTemperature(double value, DesignFlow flow);
    void UpdateProductionDuration(double value, DesignFlow flow);
    void UpdateBackwashLines(long value, DesignFlow flow);
    // The duration is a whole number, unlike the production and cleaning durations, which are
    // doubles. A fraction is cut off in the conversion: 2.7 arrives as 2.
    void UpdateBWValvesOperationDuration(long value, DesignFlow flow);
    void UpdateBackwashAfterMaintenanceCleaningQuantity(long value, DesignFlow flow);
    void UpdateBWHypoConcentration(double value, DesignFlow flow);
    void UpdateMaintenanceCleaningDuration(double value, DesignFlow flow);
    void UpdateBackwashFrequency(double value, DesignFlow flow);
    // The value is the interval in days, not a count per day: 7 means one cleaning in seven days,
    // and a larger number means fewer cleanings. A design can refuse an interval; the project then
    // returns to the one the design keeps and the refusal still reaches the caller, so be ready
    // for an exception and show the record's value again.
    void UpdateMaintanenceCleaningAcidFrequency(double days, DesignFlow flow);
    void UpdateMaintanenceCleaningBasicFrequency(double days, DesignFlow flow);
    void UpdateMaintanenceCleaningHypoFrequency(double days, DesignFlow flow);
    // The chemical is picked by its name. GetAvailaleAcids lists the acid names and
    // GetAvailaleBasics those for the basic cleaning, both as std::string, so they need converting
    // to wxString here.
    void UpdateMaintenanceCleaningAcid(const wxString& name, DesignFlow flow);
    void UpdateMaintenanceCleaningBasic(const wxString& name, DesignFlow flow);
    void UpdateMaintenanceCleaningHypo(const wxString& name, DesignFlow flow);
    // Area, dead volume, flux and air scour settings are looked up by this name. A new name
    // therefore needs the module data fetched and transferred again; written to the record alone,
    // it would stand beside the figures of the former module.
    void UpdateMembraneType(const wxString& moduleType, DesignFlow flow);

    // Messages
    void SetMessagesAnalysis(int liquidId);
    // The texts come back by value, as they stand at the call. Ask again after the next analysis
    // or design change.
    std::vector<std::string> GetActiveMessagesFromGroup(UFMessageGroups group) const;
    bool IsMessageActive(UFMessages id) const;

    // Detail accessors: a writable and a read-only form of one name; null when the key is missing.
    DetailData* GetAirScourFlowRate() { return FindDetail("system/airscour"); }
    // The compiler picks the form by the constness of the project, so code holding a const project
    // cannot write a record. The keys are plain text: a misspelt one still compiles and shows up
    // as a null pointer at run time. A write through the writable form changes the record and does
    // not by itself run the design.
    const DetailData* GetAirScourFlowRate() const { return FindDetail("system/airscour"); }
    DetailData* GetAirScourFlowRatePerModule() { return FindDetail("system/airscour.module"); }
    const DetailData* GetAirScourFlowRatePerModule() const { return FindDetail("system/airscour.module"); }
    DetailData* GetFilterArea() { return FindDetail("system/area"); }
    const DetailData* GetFilterArea() const { return FindDetail("system/area"); }
    DetailData* GetAreaPerModule() { return FindDetail("system/area.module"); }
    const DetailData* GetAreaPerModule() const { return FindDetail("system/area.module"); }
    DetailData* GetBackwashChemical() { return FindDetail("system/bw.chemical"); }
    const DetailData* GetBackwashChemical() const { return FindDetail("system/bw.chemical"); }
    DetailData* GetBackwashDuration() { return FindDetail("system/bw.duration.per.line"); }
    const DetailData* GetBackwashDuration() const { return FindDetail("system/bw.duration.per.line"); }
    DetailData* GetBackwashHypoFlow() { return FindDetail("system/bw.flow.hypo"); }
    const DetailData* GetBackwashHypoFlow() const { return FindDetail("system/bw.flow.hypo"); }
    // This per-module rate has a key without the ".module" ending that area, air scour and dead
    // volume use. The flow of the whole plant is under "system/bw.flow.total".
    DetailData* GetBackwashFlowRatePerModule() { return FindDetail("system/bw.flow.rate"); }
    const DetailData* GetBackwashFlowRatePerModule() const { return FindDetail("system/bw.flow.rate"); }
    DetailData* GetBackwashFlow() { return FindDetail("system/bw.flow.total"); }
    const DetailData* GetBackwashFlow() const { return FindDetail("system/bw.flow.total"); }
    DetailData* GetBackwashFrequency() { return FindDetail("system/bw.frequency"); }
    const DetailData* GetBackwashFrequency() const { return FindDetail("system/bw.frequency"); }
    DetailData* GetBackwashHypoAmount() { return FindDetail("system/bw.hypo.amount"); }
    const DetailData* GetBackwashHypoAmount() const { return FindDetail("system/bw.hypo.amount"); }
    DetailData* GetBackwashHypoConcentration() { return FindDetail("system/bw.hypo.concentration.required"); }
    const DetailData* GetBackwashHypoConcentration() const
    {
        return FindDetail("system/bw.hypo.concentration.required");
    }
    DetailData* GetBackwashLines() { return FindDetail("system/bw.lines"); }
    const DetailData* GetBackwashLines() const { return FindDetail("system/bw.lines"); }
    DetailData* GetBackwashQuantityAfterMaintenanceCleaning()
    {
        return FindDetail("system/bw.quantity.cleaning");
    }
    const DetailData* GetBackwashQuantityAfterMaintenanceCleaning() const
    {
        return FindDetail("system/bw.quantity.cleaning");
    }
    DetailData* GetValvesOperationDuration() { return FindDetail("system/bw.valves.operation.duration"); }
    const DetailData* GetValvesOperationDuration() const
    {
        return FindDetail("system/bw.valves.operation.duration");
    }
    DetailData* GetCycleDuration() { return FindDetail("system/cycle.duration"); }
    const DetailData* GetCycleDuration() const { return FindDetail("system/cycle.duration"); }
    DetailData* CyclesPerDay() { return FindDetail("system/cycles"); }
    const DetailData* CyclesPerDay() const { return FindDetail("system/cycles"); }
    DetailData* GetDeadVolumePerModule() { return FindDetail("system/deadvolume.module"); }
    const DetailData* GetDeadVolumePerModule() const { return FindDetail("system/deadvolume.module"); }
    // The plant's one design temperature. The temperature of a single water is a different record,
    // "liquid/temp", reached with a liquid id through GetTemperature.
    DetailData* GetDesignTemperature() { return FindDetail("system/design.temperature"); }
    const DetailData* GetDesignTemperature() const { return FindDetail("system/design.temperature"); }
    // Feed, net and daily flow belong to the plant and need no id. The raw flow is kept per
    // liquid, which is why GetRawFlow asks for one.
    DetailData* GetFeedFlow() { return FindDetail("system/flow.rate.feed"); }
    const DetailData* GetFeedFlow() const { return FindDetail("system/flow.rate.feed"); }
    DetailData* GetNetFlow() { return FindDetail("system/flow.rate.net"); }
    const DetailData* GetNetFlow() const { return FindDetail("system/flow.rate.net"); }
    DetailData* GetDailyFlow() { return FindDetail("system/flow.rate.net.daily"); }
    const DetailData* GetDailyFlow() const { return FindDetail("system/flow.rate.net.daily"); }
    DetailData* GetFlux() { return FindDetail("system/flux"); }
    const DetailData* GetFlux() const { return FindDetail("system/flux"); }
    DetailData* GetNormalizedFlux() { return FindDetail("system/flux.normalized"); }
    const DetailData* GetNormalizedFlux() const { return FindDetail("system/flux.normalized"); }
    // Delivered and required concentration are two records: the strength of the stock and the
    // strength wanted in the cleaning. Base and hypochlorite repeat this pair, so a change to how
    // one chemical is handled usually concerns the other two.
    DetailData* GetMCAcidConcentrationAsDelivered()
    {
        return FindDetail("system/mc.acid.concentration.delivered");
    }
    const DetailData* GetMCAcidConcentrationAsDelivered() const
    {
        return FindDetail("system/mc.acid.concentration.delivered");
    }
    DetailData* GetMCAcidConcentration() { return FindDetail("system/mc.acid.concentration.required"); }
    const DetailData* GetMCAcidConcentration() const
    {
        return FindDetail("system/mc.acid.concentration.required");
    }
    DetailData* GetMCAcidConsumption() { return FindDetail("system/mc.acid.consumption"); }
    const DetailData* GetMCAcidConsumption() const { return FindDetail("system/mc.acid.consumption"); }
    DetailData* GetMCAcidFlow() { return FindDetail("system/mc.acid.flow"); }
    const DetailData* GetMCAcidFlow() const { return FindDetail("system/mc.acid.flow"); }
    DetailData* GetMCAcidFrequency() { return FindDetail("system/mc.acid.frequency"); }
    const DetailData* GetMCAcidFrequency() const { return FindDetail("system/mc.acid.frequency"); }
    DetailData* GetMCAcidName() { return FindDetail("system/mc.acid.name"); }
    const DetailData* GetMCAcidName() const { return FindDetail("system/mc.acid.name"); }
    DetailData* GetMCBaseConcentrationAsDelivered()
    {
        return FindDetail("system/mc.base.concentration.delivered");
    }
    const DetailData* GetMCBaseConcentrationAsDelivered() const
    {
        return FindDetail("system/mc.base.concentration.delivered");
    }
    DetailData* GetMCBaseConcentration() { return FindDetail("system/mc.base.concentration.required"); }
    const DetailData* GetMCBaseConcentration() const
    {
        return FindDetail("system/mc.base.concentration.required");
    }
    DetailData* GetMCBaseConsumption() { return FindDetail("system/mc.base.consumption"); }
    const DetailData* GetMCBaseConsumption() const { return FindDetail("system/mc.base.consumption"); }
    DetailData* GetMCBaseFlow() { return FindDetail("system/mc.base.flow"); }
    const DetailData* GetMCBaseFlow() const { return FindDetail("system/mc.base.flow"); }
    DetailData* GetMCBaseName() { return FindDetail("system/mc.base.name"); }
    const DetailData* GetMCBaseName() const { return FindDetail("system/mc.base.name"); }
    DetailData* GetMaintenanceCleaningDuration() { return FindDetail("system/mc.duration"); }
    const DetailData* GetMaintenanceCleaningDuration() const { return FindDetail("system/mc.duration"); }
    DetailData* GetMCHypoConcentrationAsDelivered()
    {
        return FindDetail("system/mc.hypo.concentration.delivered");
    }
    const DetailData* GetMCHypoConcentrationAsDelivered() const
    {
        return FindDetail("system/mc.hypo.concentration.delivered");
    }
    DetailData* GetMCHypoConcentration() { return FindDetail("system/mc.hypo.concentration.required"); }
    const DetailData* GetMCHypoConcentration() const
    {
        return FindDetail("system/mc.hypo.concentration.required");
    }
    DetailData* GetMCHypoConsumption() { return FindDetail("system/mc.hypo.consumption"); }
    const DetailData* GetMCHypoConsumption() const { return FindDetail("system/mc.hypo.consumption"); }
    DetailData* GetMCHypoFlow() { return FindDetail("system/mc.hypo.flow"); }
    const DetailData* GetMCHypoFlow() const { return FindDetail("system/mc.hypo.flow"); }
    DetailData* GetMCHypoName() { return FindDetail("system/mc.hypo.name"); }
    const DetailData* GetMCHypoName() const { return FindDetail("system/mc.hypo.name"); }
    DetailData* GetMCInjectionDuration() { return FindDetail("system/mc.injection.duration"); }
    const DetailData* GetMCInjectionDuration() const { return FindDetail("system/mc.injection.duration"); }
    DetailData* GetModuleCount() { return FindDetail("system/module.count"); }
    const DetailData* GetModuleCount() const { return FindDetail("system/module.count"); }
    DetailData* GetMembraneType() { return FindDetail("system/module.type"); }
    const DetailData* GetMembraneType() const { return FindDetail("system/module.type"); }
    // The production duration and the effective one below are separate records. Writing one
    // through its pointer leaves the other as it was until the design results are transferred.
    DetailData* GetDailyProductionDuration() { return FindDetail("system/production.duration"); }
    const DetailData* GetDailyProductionDuration() const { return FindDetail("system/production.duration"); }
    DetailData* GetDailyProductionDurationEffective()
    {
        return FindDetail("system/production.duration.effective");
    }
    const DetailData* GetDailyProductionDurationEffective() const
    {
        return FindDetail("system/production.duration.effective");
    }
    DetailData* GetRecovery() { return FindDetail("system/recovery"); }
    const DetailData* GetRecovery() const { return FindDetail("system/recovery"); }
    DetailData* GetAcidTankSize() { return FindDetail("system/tank.acid"); }
    const DetailData* GetAcidTankSize() const { return FindDetail("system/tank.acid"); }
    DetailData* GetBackwashTankSize() { return FindDetail("system/tank.backwash"); }
    const DetailData* GetBackwashTankSize() const { return FindDetail("system/tank.backwash"); }
    DetailData* GetBaseTankSize() { return FindDetail("system/tank.base"); }
    const DetailData* GetBaseTankSize() const { return FindDetail("system/tank.base"); }
    DetailData* GetCipTankSize() { return FindDetail("system/tank.cip"); }
    const DetailData* GetCipTankSize() const { return FindDetail("system/tank.cip"); }
    DetailData* GetHypoTankSize() { return FindDetail("system/tank.hypo"); }
    const DetailData* GetHypoTankSize() const { return FindDetail("system/tank.hypo"); }
    DetailData* GetUseFeedFlow() { return FindDetail("system/use.feedflow"); }
    const DetailData* GetUseFeedFlow() const { return FindDetail("system/use.feedflow"); }
    // The total, backwash and maintenance amounts are three stored records and nothing is added up
    // on access. After writing one by hand, the other two still show their earlier values.
    DetailData* GetRejectedWater() { return FindDetail("system/water.rejected"); }
    const DetailData* GetRejectedWater() const { return FindDetail("system/water.rejected"); }
    DetailData* GetRejectedWaterBackwash() { return FindDetail("system/water.rejected.bw"); }
    const DetailData* GetRejectedWaterBackwash() const { return FindDetail("system/water.rejected.bw"); }
    DetailData* GetRejectedWaterMaintenance() { return FindDetail("system/water.rejected.mc"); }
    const DetailData* GetRejectedWaterMaintenance() const { return FindDetail("system/water.rejected.mc"); }
    DetailData* GetCurrency() { return FindDetail("cost/currency"); }
    const DetailData* GetCurrency() const { return FindDetail("cost/currency"); }
    DetailData* GetCurrencyRate() { return FindDetail("cost/currency.rate"); }
    const DetailData* GetCurrencyRate() const { return FindDetail("cost/currency.rate"); }
    // Has no const form, so it can be called only on a project that may be changed.
    DetailData* GetChemicalStorageInterval() { return FindDetail("system/chemical.storage.interval"); }
    // Reaches the same record as GetMCBaseFrequency below. For this key the writable and the
    // read-only form have different names, so a search for one does not find the uses of the
    // other.
    DetailData* GetMCBaseChlorideFrequency() { return FindDetail("system/mc.base.frequency"); }
    const DetailData* GetMCBaseFrequency() const { return FindDetail("system/mc.base.frequency"); }
    // One key serves all liquids, and the id picks the record: "liquid/flow.rate" with id 1 and
    // with id 2 are two different values.
    DetailData* GetRawFlow(int liquidId) { return FindLiquidDetail("liquid/flow.rate", liquidId); }
    const DetailData* GetRawFlow(int liquidId) const
    {
        return FindLiquidDetail("liquid/flow.rate", liquidId);
    }
    DetailData* GetSDI(int liquidId) { return FindLiquidDetail("liquid/sdi", liquidId); }
    const DetailData* GetSDI(int liquidId) const { return FindLiquidDetail("liquid/sdi", liquidId); }
    DetailData* GetTemperature(int liquidId) { return FindLiquidDetail("liquid/temp", liquidId); }
    const DetailData* GetTemperature(int liquidId) const { return FindLiquidDetail("liquid/temp", liquidId); }
    DetailData* GetTOC(int liquidId) { return FindLiquidDetail("liquid/toc", liquidId); }
    const DetailData* GetTOC(int liquidId) const { return FindLiquidDetail("liquid/toc", liquidId); }
    DetailData* GetTSS(int liquidId) { return FindLiquidDetail("liquid/tss", liquidId); }
    const DetailData* GetTSS(int liquidId) const { return FindLiquidDetail("liquid/tss", liquidId); }
    DetailData* GetTurbidity(int liquidId) { return FindLiquidDetail("liquid/turbidity", liquidId); }
    const DetailData* GetTurbidity(int liquidId) const
    {
        return FindLiquidDetail("liquid/turbidity", liquidId);
    }
    DetailData* GetWaterTypeOfLiquid(int liquidId) { return FindLiquidDetail("liquid/water.type", liquidId); }
    const DetailData* GetWaterTypeOfLiquid(int liquidId) const
    {
        return FindLiquidDetail("liquid/water.type", liquidId);
    }

    // Master-data settings of the module (per membrane type or general).
    DetailData GetAirScourSetting(const wxString& membraneType) const;
    // These settings come back by value, so there is no null to test as with the accessors above,
    // and the object belongs to the caller. They are what the master data offers, which can differ
    // from what the plant's own record holds after a user change.
    DetailData GetAreaPerModuleSetting(const wxString& membraneType) const;
    DetailData GetDeadVolumePerModuleSetting(const wxString& membraneType) const;
    DetailData GetDesignFluxPerModule(const wxString& membraneType) const;
    DetailData GetBackwashFrequencySetting() const;
    DetailData GetBackwashLinesSetting() const;
    DetailData GetBackwashQuantityAfterMaintenanceCleaningSetting() const;
    DetailData GetBackwashValvesOperationDurationSetting() const;
    DetailData GetMaintenanceCleaningDurationSetting() const;
    // The membrane type is ignored and the limit is 11.0 for each of them. A module with another
    // limit needs this function changed, because no master data is read here.
    double GetMaxAirScourPerModule(const wxString&) const { return 11.0; }
    // Fixed at 52.0 in the same way, whatever type is passed.
    double GetMaxBackwashFlowPerModule(const wxString&) const { return 52.0; }

    // Master-data settings
    DetailData GetFilterAreThreshold() const;
    DetailData GetFlowRateInitSetting() const;
    DetailData GetTemperatureSetting() const;
    std::vector<std::string> GetAvailaleAcids() const;
    std::vector<std::string> GetAvailaleBasics() const;

    // Plain value of a plant or liquid detail; throws std::runtime_error when the key is missing.
    double Value(const char* key) const;
    // Gives the number itself instead of a pointer, for calculations that cannot go on without it:
    // a missing key ends in an exception, where GetTurbidity and its like leave the null test to
    // the caller.
    double LiquidValue(const char* key, long liquidId) const;
    // Returns a string of its own, which stays as it is when the record changes later.
    std::string Text(const char* key) const;
    std::string LiquidText(const char* key, long liquidId) const;

private:
    // The base class sees the messages as plain long values, without the UFMessages type. A change
    // to what is put in here and in which order has to be matched in DoLoadMsgsFlags.
    std::vector<long> DoGetMsgsFlags() override;
    void DoLoadMsgsFlags() override;

    // A reference cannot be null, so this form has no way to report a missing key as FindDetail
    // does. Use it for records the code relies on, and the accessors where absence is an ordinary
    // case.
    DetailData& Detail(const char* key);
    DetailData& LiquidDetail(const char* key, long liquidId);
    void Write(const char* key, double value);
    void SetMessage(UFMessages id, bool active);

    // Load's rebuilding of a stored design; one it cannot rebuild is kept as stored and the
    // user is told why.
    void RecalculateStoredDesign();
    // The backwash lines, valves operation duration and hypochlorite dose the plant holds, in
    // place of the defaults of a first design.
    void KeepBackwashLayout(uf::DesignInit& init) const;
    // The form that lets a failure out as an exception, for callers that handle the reason
    // themselves; RecalculateStoredDesign tells the user and lets the load go on.
    void RecalculateStoredDesignOrThrow();
    // The design object calculates, but pages and accessors read the records. Each change made to
    // the object has to be followed by a transfer, or the records go on showing the results from
    // before it.
    void TransferDesignResults();
    // Runs a design's interval change; when the design refuses it, the project takes back the
    // interval the design keeps before the refusal goes on.
    void SetIntervalOrKeepTheDesigns(const std::function<void()>& set);
    // The narrower transfers cover one part each, such as the module's data or the required
    // strength of one chemical. A change that also moves flows or consumption needs the wider
    // ones.
    void TransferMembraneData();
    void TransferAcidConcentrationRequired();
    void TransferBaseConcentrationRequired();
    void TransferHypoConcentrationRequired();
    void TransferAllDesignResults();
    // The pair has no names for its two numbers, so their order is an agreement between this
    // function and its callers; keep both sides the same when changing it.
    std::pair<double, double> GetMaintenanceCleaningGuideline() const;
    // The constness covers the pointer in m_design and not the object behind it, so a const
    // function can still hand out a design that may be changed. The project remains its owner; do
    // not delete the result.
    uf::Design* FreshDesign() const;
    // The held object seen as its seawater class, for members the common base does not have. Ask
    // for it only while the design is of that kind.
    uf::DesignSeaWater* SeaDesign() const;

    // Typed with this module's own message and group enums, so an id of another enum class does
    // not compile here.
    messages::MessageManager<UFMessages, UFMessageGroups> m_messageManager;
    // Sole owner of the design. Assigning a new one destroys the old, and a move leaves the source
    // null, which is what DesignInitialized tests.
    std::unique_ptr<uf::DesignBase> m_design;
    DesignFlow m_designFlowType = uf::DesignBase::RAW_FLOW;
    // Speaks of the class, not of the type name: a change between two seawater types keeps the
    // class. When reading the map below, look entries up with find, since operator[] would add a
    // missing liquid as false, the same as a recorded non-seawater class.
    bool m_waterTypeClassChanged = false;
    // The seawater class each liquid whose water type was changed since the last design run had
    // at that run: a liquid moved out of its class and back again is as it was designed.
    std::map<int, bool> m_classAtLastDesign;
    // GetStoredDesignChanges returns a reference to this vector, so a caller that needs the list
    // beyond the next load has to copy it.
    std::vector<std::string> m_storedDesignChanges;
};

// The 16 in the parameter is not checked: the array is passed as a pointer, so the caller has to
// see to it that 16 bytes can be read there. It is a free function and needs no project.
std::string FormatGuid(const unsigned char bytes[16]);
