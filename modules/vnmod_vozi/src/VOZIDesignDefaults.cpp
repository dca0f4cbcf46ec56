// Starting values of the closed-circuit design: what follows from the feed water (water type,
// temperature, pH, recovery and flows), the default element type and array, and the sequence's
// starting values.
#include <vnmod_vozi/VOZIProject.h>

#include <cmath>
#include <stdexcept>

namespace {

double Number(const DetailData& d)
{
    if (std::holds_alternative<long>(d.GetVariant()))
        return static_cast<double>(d.GetLongValue());
    if (std::holds_alternative<bool>(d.GetVariant()))
        return d.GetBoolValue() ? 1.0 : 0.0;
    return d.GetDoubleValue();
}

} // namespace

std::string VOZIProject::GetDefaultMembraneType(const std::string& waterType, double feedTds, bool lowFlow)
{
    const double low1 = Setting("model.tds.limit.low1");
    const double low2 = Setting("model.tds.limit.low2");
    const double high = Setting("model.tds.limit.high");
    const auto pick = [&](const std::string& name, const std::string& process) {
        return SettingText(lowFlow ? name + ".low" : name, process);
    };
    if (feedTds <= low1)
        return pick("model.tds.low1.default", "-");
    if (feedTds <= low2)
        return pick("model.tds.low2.default", "-");
    if (feedTds >= high)
        return pick("model.tds.high.default", "-");
    return pick("model.default", waterType);
}

bool VOZIProject::LowFlowOfPass1(const std::string& waterType)
{
    return Setting("flow.perm.low", waterType) > GetDouble("pass/flow.perm", 1);
}

VOZIProject::DefaultElement VOZIProject::DefaultElementOfPass1(const std::string& waterType, double feedTds)
{
    const bool lowFlow = LowFlowOfPass1(waterType);
    return {lowFlow, wxString::FromUTF8(GetDefaultMembraneType(waterType, feedTds, lowFlow))};
}

void VOZIProject::InitializeFeedFlows(double recoveryPercent, LiquidData* feed)
{
    if (!feed)
        return;
    const double r = recoveryPercent / 100.0;
    const DetailData* type = feed->GetDetails().TryGetDetail("liquid/water.type");
    const std::string waterType = type ? type->GetStdStringValue() : std::string("WT_UNKNOWN");
    const DetailData* flow = feed->GetDetails().TryGetDetail("liquid/flow.rate");
    double q = flow ? Number(*flow) : 0.0;
    // A feed flow entered on the design page stands for the plant; the feed's own flow only
    // while none is entered.
    const DetailData* passFeed = GetProjectData()->FindDetail("pass/flow.feed", 1, -1, -1, -1);
    const double entered = passFeed ? Number(*passFeed) : 0.0;
    if (q == 0.0 || entered > 0.0)
        q = entered;
    // No recovery, or less permeate than the smallest plant: the default feed flow. Both figures
    // are the reverse-osmosis catalogue's, as the design page of a plain plant starts from them.
    if (!(r > 0.0) || ElementSetting("flow.perm.min", "-") / r > q)
        q = ElementSetting("flow.feed.init", "-", waterType);
    SetNumber("pass/flow.feed", q, 1);
    SetNumber("pass/flow.feed.stage1", q, 1);
    SetNumber("pass/flow.perm", q * r, 1);
}

void VOZIProject::InitializeClosedCircuitParameters(int pass)
{
    const bool high = Number(LiquidDetail("liquid/tds", 0)) > Setting("limit.feed.tds");
    const std::string suffix = high ? ".high" : "";
    const double cc = Setting("ccd.recovery.cc.init" + suffix);
    SetNumber("pass/ccd.recovery.cc.init", cc, pass);
    // The working value starts from the starting value; without integer cycles it is the one the
    // sequence uses.
    SetNumber("pass/ccd.recovery.cc", cc, pass);
    SetNumber("pass/ccd.recovery.pf", Setting("ccd.recovery.pf.init" + suffix), pass);
    SetNumber("pass/ccd.flow.increase.pf", Setting("ccd.flow.increase.pf.init" + suffix), pass);
}

void VOZIProject::InitializePass1(bool reset)
{
    const std::string water = GetText("pass/water.type", 1);
    if (reset) {
        SetNumber("pass/flux.perm.avg", Setting("flux.perm.avg", water), 1);
        SetNumber("pass/flux.decline.ratio", Setting("flux.decline.ratio", water), 1);
        SetNumber("pass/salt.passage.increase", Setting("salt.passage.inc", water), 1);
    }
    const auto [lowFlow, type] = DefaultElementOfPass1(water, Number(LiquidDetail("liquid/tds", 0)));
    Detail("pass/element.type", 1).SetValue(type);
    Detail("pass/same.elements", 1).SetValue(true);
    SetNumber("pass/stage.count", Setting("stage.count.init", water), 1);
    const double size = Setting("vessel.size.init");
    const double elements = Setting("element.count.init");
    for (int s = 0; s <= 3; ++s) {
        SetNumber("stage/vessel.size", size, 1, s);
        Detail("stage/element.type", 1, s).SetValue(type);
        SetNumber("stage/element.count", elements, 1, s);
    }
    CalculateClosedCircuitParameters(1);
    SetDefaultConfiguration(1, lowFlow, true);
}

void VOZIProject::InitializeDesign(bool first)
{
    const long passes = GetLong("arrangement/pass.count");
    const bool recalculate = GetBool("arrangement/recalculate");
    LiquidData* feed = GetProjectData()->GetLiquid(0);
    if (first || recalculate) {
        const std::string oldType = GetText("pass/water.type", 1);
        const std::string water = LiquidDetail("liquid/water.type", 0).GetStdStringValue();
        Detail("pass/water.type", 1).SetValue(wxString::FromUTF8(water));
        if (first || oldType != water) {
            SetNumber("pass/flux.decline.ratio", Setting("flux.decline.ratio", water), 1);
            SetNumber("pass/salt.passage.increase", Setting("salt.passage.inc", water), 1);
        }
        // The design runs at the feed's temperature. A temperature typed on the design page
        // stays until the feed's own temperature changes.
        const double temperature = Number(LiquidDetail("liquid/temp", 0));
        if (first || std::fabs(temperature - GetDouble("pass/temperature.feed", 1)) > 1e-9) {
            SetNumber("pass/temperature", temperature, 1);
            if (passes > 1)
                SetNumber("pass/temperature", temperature, 2);
        }
        SetNumber("pass/temperature.feed", temperature, 1);
        const double ph = Number(LiquidDetail("liquid/ph", 0));
        if (first || std::fabs(ph - GetDouble("stream/ph", 1, -1, -1, 0)) > 0.001)
            SetNumber("pass/ph.adjusted", ph, 1);

        if (first) {
            SetNumber("arrangement/pass.count", 1.0);
            const double tds = Number(LiquidDetail("liquid/tds", 0));
            const bool high = tds > Setting("limit.feed.tds");
            const double recovery = high ? Setting("recovery.rate.high") : Setting("recovery.rate.std", water);
            SetNumber("pass/recovery.rate", recovery, 1);
            SetNumber("pass/recovery.hydraulic", recovery, 1);
            InitializeFeedFlows(recovery, feed);
            // The flag follows the permeate just laid out; the flux and ageing values are written
            // before the element is chosen, so a catalogue without the element defaults stops the
            // design after them.
            const bool lowFlow = LowFlowOfPass1(water);
            SetNumber("pass/flux.perm.avg", Setting("flux.perm.avg", water), 1);
            SetNumber("pass/membrane.age", Setting("membrane.age.init"), 1);
            const wxString type = wxString::FromUTF8(GetDefaultMembraneType(water, tds, lowFlow));
            Detail("pass/element.type", 1).SetValue(type);
            Detail("pass/same.elements", 1).SetValue(true);
            SetNumber("pass/stage.count", Setting("stage.count.init", water), 1);
            const double size = Setting("vessel.size.init");
            const double elements = Setting(high ? "element.count.init.high" : "element.count.init");
            for (int s = 0; s <= 3; ++s) {
                SetNumber("stage/vessel.size", size, 1, s);
                Detail("stage/element.type", 1, s).SetValue(type);
                SetNumber("stage/element.count", elements, 1, s);
            }
            InitializeClosedCircuitParameters(1);
            try {
                CalculateClosedCircuitParameters(1);
                SetDefaultConfiguration(1, lowFlow, true);
            } catch (const std::invalid_argument&) {
                // No sequence from these inputs: the run below says why.
            }
            Detail("pass/feed.selected", 1).SetValue(false);
        } else {
            InitializeFeedFlows(GetDouble("pass/recovery.rate", 1), feed);
        }
    }

    try {
        m_design = std::make_unique<VOZIDesign>(CreateDesignConfig());
    } catch (const std::invalid_argument& e) {
        // A plant that cannot be designed as entered (elements of no type): no design object,
        // and the run below, like any later one, is refused with the reason.
        m_design.reset();
        m_designFailureReason = e.what();
    }
    m_designRun = false;
    m_designValid = false;

    if (first || recalculate) {
        // The design is calculated whatever its cycle count; the recommended range of the count
        // is the range check's concern. The sequence and the pass flows are formed first from
        // the flows and the array just set: the run reads the sequence, the costs and the water
        // handed on read the flows.
        bool formed = true;
        try {
            CalculateClosedCircuitParameters(1);
        } catch (const std::invalid_argument& e) {
            formed = false;
            m_designFailureReason = e.what();
        }
        CalculateFlows(1);
        const long cycles = GetLong("pass/ccd.cycle.count.rounded", 1);
        const long selected = std::min<long>(cycles, kMaxCycles);
        SetNumber("pass/ccd.cycle.selected", static_cast<double>(selected), 1);
        if (passes > 1)
            SetNumber("pass/ccd.cycle.selected", static_cast<double>(selected), 2);
        // More cycles than the project can hold are no sequence to run.
        const bool run = formed && cycles <= kMaxCycles;
        if (run) {
            RunPassDesign(1, selected);
        } else {
            ResetMessageGroup(MSGGROUP_DESIGN);
            m_designValid = false;
        }
        CheckDesignRanges(1);
        UpdateDiscontinuedElementMessages(1);
        Detail("arrangement/calculated").SetValue(run);
    }
    Detail("arrangement/recalculate").SetValue(false);
}
