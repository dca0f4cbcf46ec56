#pragma once
// The closed-circuit reverse-osmosis project: one pass of one stage of pressure vessels run in
// closed-circuit sequences and plug-flow flushes. Its details hold the inputs, the sequence
// parameters, the results of the last design run and one group per cycle (cycle tables).

#include <vnproject/Project.h>
#include <vnproject/groups/ROProjectData.h>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VOZIMessages.h>

#include <vnvoziengine/VOZICycleParameters.h>
#include <vnvoziengine/VOZIDesign.h>

#include <vnroengine/PostTreatmentSequence.h>

#include <wx/gdicmn.h>
#include <wx/mstream.h>

#include <memory>
#include <string>
#include <vector>

// The text of a project identifier: the 16 bytes in the given order, each as two uppercase
// hexadecimal digits, with a dash after the 4th, 6th, 8th and 10th byte (8-4-4-4-12).
std::string FormatGuidBytes(const unsigned char (&bytes)[16]);

class VOZIProject : public Project
{
public:
    VOZIProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                LoggerRef logger);
    ~VOZIProject() override;
    VOZIProject(const VOZIProject&) = delete;
    VOZIProject& operator=(const VOZIProject&) = delete;

    // --- Project overrides --------------------------------------------------------------
    void Init() override {}
    void Create() override {}
    bool Load() override;
    bool Save() override;
    void CalculateCost() override;
    // The quantities the costs take from the design as it stands: the feed's pH adjustment
    // chemical and dosing (a typed price stays while the chemical does) and the post-treatment
    // dosings of the stored steps.
    void TakeCostQuantities();
    // The default price per tonne of the feed's pH adjustment chemical (names without regard to
    // case; whatever is neither acid is priced as caustic soda).
    static double PreTreatmentPrice(const wxString& chemical);
    // The second pass's chemical: one of the three the catalogue prices, else what the first
    // pass's chemical costs.
    static double SecondPassPreTreatmentPrice(const wxString& chemical, double firstPassPrice);
    // The outlet waters handed to the next treatment step; without a calculated design they
    // throw with a message rather than hand on an empty water.
    LiquidData GetWasteWater() override;
    LiquidData GetProductWater() override;
    // The brine leaving the plant from the stored design's salt balance (feed less permeate).
    Liquid BrineFromBalance();
    double GetProductWaterFlow() override;
    double GetWasteWaterFlow() override;
    const ROProjectData* GetProjectData() const override;
    ROProjectData* GetProjectData() override;
    void CalculateDesign() override;
    // The design page's own initialisation on a changed feed, then the design.
    void RecalculateForNewFeed() override { InitializeDesign(NeedsInitialization()); }
    // With one feed the design water is feed 1; with several it is their blend, which a copy
    // of feed 1 would replace.
    void CopyFeed1ToBlend() override;
    // Feed 1 takes the flow handed on, and pass 1 is laid out for it.
    void SetInputWaterFlow(double flow) override;
    virtual void Export() {}

    // --- Data tree ------------------------------------------------------------------------
    void AllocateArrangement(bool isNew);
    // A separate tree of the design's shape, owned by the caller: the project's project and
    // arrangement groups, passes 1 and 2 with streams 0 to 5, stages 0 to 3 with their streams,
    // elements 1 to 10 with theirs. No liquids, cycles or treatments.
    std::unique_ptr<ROProjectData> AllocateDesign() const;
    // Copies the values of such a design tree into another of the same shape.
    static void CopyDesign(const ROProjectData& from, ROProjectData& to);
    // The arrangement needs no identification or set-up of its own beyond AllocateArrangement.
    void IdentifyArrangement() {}
    void InitializeArrangement() {}
    void AllocateCycles(int pass, int count);
    int GetAllocatedCycles() const { return m_allocatedCycles; }
    // Default water analysis: the ions in mg/l, all of them 0, the catalogue's starting
    // temperature and pH. Both forms give the same liquid; the const one goes through the
    // shared initialisation.
    void InitializeLiquid(LiquidData* liquid);
    void InitializeLiquid(LiquidData* liquid) const;
    // Starting values of the design from the feed and the catalogue (all of them on the first
    // initialisation, those that follow from the feed on a recalculation request), a fresh
    // design object, and the design run when either was asked for.
    void InitializeDesign(bool firstInitialization);
    // Element and stage defaults of pass 1 without recovery and flows; with reset also the
    // flux and ageing values.
    void InitializePass1(bool reset);
    // Closed-circuit and plug-flow starting values of a pass (higher-salinity values above the
    // feed TDS limit).
    void InitializeClosedCircuitParameters(int pass);
    // Feed, first-stage feed and permeate flow of pass 1 from the feed's flow (or the pass feed
    // flow entered) and the recovery in percent.
    void InitializeFeedFlows(double recoveryPercent, LiquidData* feed);
    // Default element type for a feed: by TDS band, otherwise by water type; the low-flow
    // variant for small plants.
    static std::string GetDefaultMembraneType(const std::string& waterType, double feedTds, bool lowFlow);
    // Whether pass 1 takes the low-flow variant of an element: while its permeate is below the
    // water type's "flow.perm.low".
    bool LowFlowOfPass1(const std::string& waterType);
    // The element type a new design of pass 1 takes for a water type and feed TDS, with the
    // low-flow flag it was chosen by.
    struct DefaultElement {
        bool lowFlow;
        wxString type;
    };
    DefaultElement DefaultElementOfPass1(const std::string& waterType, double feedTds);
    // A stored element type the catalogue does not hold gives way to the one a new design of the
    // feed takes, held as a change of element.
    void StandInForElementsTheCatalogueLacks();
    void Specification();
    bool CheckSpecification();
    bool CheckAnalysis() const { return true; }
    long GetPassCount() { return GetLong("arrangement/pass.count"); }

    // --- Snapshots ------------------------------------------------------------------------
    // The design as the undo history and the run comparison keep it, in memory only (a compact
    // binary form of the project tree; numbers keep every bit).
    void SaveDesignToMemory(wxMemoryOutputStream& stream);
    // Restores a snapshot (also one in the form of the project document); false (and the project
    // as it was) when the snapshot cannot be read.
    bool LoadDesignFromMemory(const wxMemoryOutputStream& stream);

    // --- Calculations ---------------------------------------------------------------------
    // Reasons why the sequence cannot be formed are thrown as std::invalid_argument.
    void CalculateClosedCircuitParameters(int pass);
    void CalculateFlows(int pass);
    // The blend of the pass's permeate with raw water needs no carbonate correction of its own in
    // the closed circuit: the product is mixed by the design run. It changes nothing.
    void CalculateCarbBlend(Ions& /*ions*/, double /*fraction*/) {}
    // Feed flow, permeate flow and recovery of a pass made one plant, as the design page keeps
    // them: the flow given ("pass/feed.selected": the feed, else the permeate) and the recovery
    // decide the other flow. Empty when they agree (now); otherwise the reason, naming the
    // fields, why no plant follows from them (the flows are then left as they are).
    // `changed` tells whether a flow was written.
    std::string MatchPassFlows(int pass, bool* changed = nullptr);
    // The feed and permeate flows of that one plant, written nowhere; `refusal` as above.
    struct PassFlows
    {
        double feed = 0.0;
        double permeate = 0.0;
        std::string refusal;
    };
    PassFlows PlantFlows(int pass);
    // The feed water analysis carries the pass's feed flow (the design page's rule: the pass
    // leads): the lone feed and its blend, or the blend of several feeds. True when a flow was
    // written.
    bool MatchAnalysisFlow(int pass);
    // The pass is not used: the closed circuit has one pass.
    void CalculateDesign(int /*pass*/) { CalculateDesign(); }
    VOZIDesignConfig CreateDesignConfig();
    VOZIPassConfig CreatePassConfig() const;
    ROStageConfig CreateStageConfig(int pass, int stage) const;
    ROElementConfig CreateElementConfig(const std::string& elementType, double membraneAge, int specialForm,
                                        const std::string& specialData, const VOZIPassConfig& pass) const;
    void SaveDesignResults(const VOZIDesignResult& result);
    // Pressure reserve of the high-pressure pump above the feed pressure: the pass's own value
    // once the pump pages have been reached (high status 3 or more), else the catalogue's.
    double AdditionalPumpPressure(int pass);

    // --- Array and pass calculation -------------------------------------------------------
    // The cycle tables the module keeps at most; a longer sequence is not run.
    static constexpr int kMaxCycles = 200;
    // Spreads the vessels the permeate flow needs over the stages of the pass (8:4:2:1 ...),
    // the last stage kept at its minimum concentrate flow per vessel.
    void SetDefaultArray(long pass, bool resetElements);
    // A fresh pass configuration from the closed-circuit permeate flow (the third argument has
    // no effect).
    void SetDefaultConfiguration(long pass, bool lowFlow, bool unused);
    static void HandleConcentrateFlowPerVessel(long& vessels, double flow, double minimum);
    // Recommended ranges and hard limits of the sequence; each value outside raises its
    // message (group 2, cleared first).
    void CheckDesignRanges(int pass);
    // Flows, then the design run when asked and the rounded cycle count lies within its limits
    // (otherwise no run and the cycle-count message says why), the range and element checks and
    // the calculated flag. Returns whether the design was run.
    bool CalculatePass(int pass, bool calculate);
    // Milliseconds the last design run of CalculatePass took (the design, its power), 0 when
    // the last call ran none.
    long GetDesignRunTime() const { return m_designRunTime; }
    // The design quantities of the costs: vessels and elements by element diameter.
    void CountVesselsAndElements();
    void CalculateScaling(int liquid);
    void SetPowerDefaults(long pass);
    void UpdatePowerParameters(long pass);
    void CalculatePowerPass(long pass, double& motorLoad, double& power);
    void CalculatePower();

    // The design calculation object; null until a design calculation has run.
    const VOZIDesign* GetDesign() const { return m_design.get(); }
    VOZIDesign* GetDesign() { return m_design.get(); }
    bool IsDesignValid() const { return m_designValid; }
    // Whether the design object has been run since it was built (a fresh one only stands for the
    // inputs; the results shown are then those stored with the project).
    bool IsDesignRun() const { return m_designRun; }
    const std::string& GetDesignFailureReason() const { return m_designFailureReason; }
    // The concentrate of cycle n of the design run; null before the design object has been run
    // (the stored cycle tables then hold the concentrates).
    const Liquid* GetCycleConcentrate(int n) const
    {
        return m_design && m_designRun ? m_design->GetCycleConcentrate(n) : nullptr;
    }
    bool GetRecalculateDesign() const { return m_recalculateDesign; }
    void SetRecalculateDesign(bool value) { m_recalculateDesign = value; }
    wxSize GetWaterTypeChoiceSize() const { return m_waterTypeChoiceSize; }
    void SetWaterTypeChoiceSize(const wxSize& size) { m_waterTypeChoiceSize = size; }
    // Notes of the power and cost calculations about values that could not be formed (a
    // division by a zero efficiency, flow, capacity or life); the value is then 0.
    const std::vector<std::string>& GetCalculationNotes() const { return m_calculationNotes; }

    // --- Messages -------------------------------------------------------------------------
    void SetMessage(bool active, VOZIMessages id);
    bool IsMessageActive(VOZIMessages id) const;
    // The state of the design's messages, worst first: the calculation failed, a design limit
    // is passed, the concentrate is over-saturated.
    bool HasCalculationFailedMessage() const;
    bool HasDesignLimitMessage() const;
    bool HasSaturationMessage() const;
    void ResetMessageGroup(int group);
    void ResetMessages(int mode);
    // The active texts of a message group, in its order.
    std::vector<std::string> GetActiveMessageTexts(int group) const;
    // Checks one water analysis (0 the blend, 1 to 3 the feeds) against the limits of the
    // catalogue and switches each analysis message on or off.
    void SetMessagesAnalysis(int liquid);
    // Notices of withdrawn element types used in the stages of a pass (group 1 cleared first).
    void UpdateDiscontinuedElementMessages(int pass);

    // --- Detail access (missing details and settings throw with the name) ----------------------
    DetailData& Detail(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    const DetailData& Detail(const wxString& name, int pass = -1, int stage = -1, int element = -1,
                             int stream = -1) const;
    DetailData& LiquidDetail(const wxString& name, long liquid);
    double GetDouble(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    long GetLong(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    bool GetBool(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    std::string GetText(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    void SetNumber(const wxString& name, double value, int pass = -1, int stage = -1, int element = -1,
                   int stream = -1);
    // The same for the keys the code names as literals, whose text is built without the
    // locale's conversion (every calculation names thousands of them).
    DetailData& Detail(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    const DetailData& Detail(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    double GetDouble(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    long GetLong(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    bool GetBool(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    std::string GetText(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    void SetNumber(const char* name, double value, int pass = -1, int stage = -1, int element = -1,
                   int stream = -1);
    // Settings: closed-circuit settings by water type (process key), element data of the
    // reverse-osmosis catalogue by element model.
    static double Setting(const std::string& name, const std::string& waterType = "-");
    static double ElementSetting(const std::string& name, const std::string& model,
                                 const std::string& waterType = "-");
    // A closed-circuit setting by element model and water type (the flow limits per vessel).
    static double ModuleElementSetting(const std::string& name, const std::string& model,
                                       const std::string& waterType = "-");
    static std::string ElementText(const std::string& name, const std::string& model);
    static std::string SettingText(const std::string& name, const std::string& waterType = "-");

    // --- Post-treatment ----------------------------------------------------------------------
    // Runs the design and stores its product water as the start of the post-treatment; the
    // stored steps are applied to it and returned (the permeate first). Throws when the design
    // gives no water to treat.
    std::vector<PostTreatmentStep> InitializePostTreatment();
    std::vector<PostTreatmentStep> LoadTreatmentSteps();
    // Applies the steps to the stored permeate and stores every step, the water after it, the
    // water entering the selected step, the final water and the product water. Returns the final
    // water.
    Liquid ApplyTreatmentSequence(std::vector<PostTreatmentStep>& steps, long selected);
    Liquid LoadTreatmentWater(long id);
    void SaveTreatmentWater(const Liquid& water, long id);
    void SaveTreatmentStep(const PostTreatmentStep& step, long id);
    static PostTreatmentSettings PostTreatmentLimits();
    // The water a blend step of the sequence mixes in (feed or other water), or none.
    Liquid BlendWater(const std::vector<PostTreatmentStep>& steps);

    // --- Liquids -----------------------------------------------------------------------------
    Liquid LoadLiquid(long liquid);
    Liquid LoadStream(int pass, int stage, int element, int stream) const;
    // Fills the stream's values into the liquid; what a stream does not hold stays as the
    // liquid had it. A null liquid is left alone.
    void LoadLiquidFromStream(Liquid* liquid, int pass, int stage, int element, int stream) const;
    void SaveStream(Liquid& liquid, int pass, int stage, int element, int stream);

private:
    // The design run of a pass and what follows from it: the pumps' operating points and power,
    // and the selected cycle's concentrate as the pass concentrate.
    void RunPassDesign(int pass, long selectedCycle);
    // The raw water blended into the permeate of a pass: its entered flow while blending is on,
    // none while it is off (the entered flow is kept for when it is switched on again).
    double BlendingFlow(int pass) const;
    // Restores a snapshot in the form of the project document.
    bool LoadDesignDocument(const wxMemoryOutputStream& stream);
    std::vector<long> DoGetMsgsFlags() override;
    void DoLoadMsgsFlags() override;
    // The message flags as stored with the project and printed with its report.
    std::vector<uint32_t> StoredMessageFlags();
    void WriteMessageFlags();
    double Guarded(double numerator, double denominator, const std::string& what);
    struct RangeLimits
    {
        double recoveryMin, recoveryMax, ccRecoveryMin, ccRecoveryMax, pfRecoveryMin, pfRecoveryMax;
        double pfFlowIncreaseMin, pfFlowIncreaseMax, volumeAdjustMin, volumeAdjustMax, ccTimeMin, ccTimeMax;
        double cycleCountMin, cycleCountMax, ccTimeLimit, pfTimeLimit;
    };
    RangeLimits ReadRangeLimits();
    // Feed and concentrate flow per vessel of the sequence against the element's limits
    // (messages 5 and 6 and the range flags of the flush stage).
    void CheckFlowsPerVessel(int pass);
    void WriteStageResults(const ROStageResult& stage, int pass, int slot);
    std::string PassElementType(int pass);
    double ElementsNeeded(int pass, double permeateFlow);
    void MirrorFirstStage(int pass);
    TreatmentData& Treatment(long id);
    void SaveProductWater(const Liquid& water);

    wxSize m_waterTypeChoiceSize{0, 0};
    messages::MessageManager<VOZIMessages, VOZIMessageGroups> m_messageManager;
    std::unique_ptr<VOZIDesign> m_design;
    bool m_recalculateDesign = false;
    int m_allocatedCycles = 0;
    long m_designRunTime = 0;
    // The highest cycle whose groups were loaded since the arrangement was last allocated.
    int m_loadedCycles = -1;
    bool m_designValid = false;
    bool m_designRun = false;
    std::string m_designFailureReason;
    std::vector<std::string> m_calculationNotes;
};
