/*
 * Builds a tree of passes, stages and elements from one configuration, checks it, solves it and
 * gathers the figures in a single result. The constructor sorts the flat stage and element records
 * under the pass they name. Calculate validates, solves the first pass, hands its permeate to the
 * second through CalculatePass2 and ends with AssembleResult. With interpass recirculation, the
 * two passes are solved in turn until the first one's feed pressure settles. The passes hold the
 * figures between these steps, so assembling must come after solving.
 */
#include <vnroengine/RODesign.h>

#include <cmath>
#include <map>
#include <sstream>

namespace
{

// NaN fails the comparison and infinity fails isfinite, so a caller refuses both, along with zero
// and negatives, through one negated call.
bool Positive(double v)
{
    return v > 0.0 && std::isfinite(v);
}

// The flags are tested in a fixed order and only the first one set is reported; a failed pass with
// none of them set gets the general text.
std::string PassFailure(const ROPassResult& r)
{
    std::ostringstream text;
    text << "Pass " << r.pass << ": ";
    if (r.notConverged)
        text << "the calculation did not converge.";
    else if (r.noPermeate)
        text << "the membranes give no permeate at the feed pressure found.";
    else if (r.targetMissed)
        text << "the target recovery cannot be reached.";
    else
        text << "the calculation failed.";
    return text.str();
}

} // namespace

RODesign::RODesign(const RODesignConfig& config) : m_feed(config.feed), m_blendingFlow(config.blendingFlow)
{
    // The passes, stages and elements keep their own records: the design keeps none of them.
    for (const ROPassConfig& passConfig : config.passes)
    {
        m_passes.push_back(std::make_unique<ROPass>(passConfig));
        ROPass& pass = *m_passes.back();
        for (const ROStageConfig& stageConfig : config.stages)
        {
            if (stageConfig.pass != passConfig.pass)
                continue;
            ROStage& stage = pass.AddStage(stageConfig);
            // Stage numbers may repeat from pass to pass, so both numbers must match: stage 1 of
            // pass 2 takes none of the elements of stage 1 of pass 1.
            for (const ROElementConfig& elementConfig : config.elements)
                if (elementConfig.stage == stageConfig.stage && elementConfig.pass == stageConfig.pass)
                    stage.AddElement(elementConfig);
        }
        pass.CalculateAgeingFactors();
    }
    if (!m_passes.empty())
    {
        // These settings belong to the whole design, but Calculate reads the recirculation switch
        // back from the first pass. Only that pass gets the design feed; the second receives its
        // own in CalculatePass2.
        ROPassConfig& first = m_passes.front()->GetConfig();
        first.interpassRecirculation = config.interpassRecirculation;
        first.interpassRecirculationAdded = config.pass2RecirculationAdded;
        m_passes.front()->SetFeed(m_feed);
    }
}

// Returns the first reason found, going from the design down to the single element; an empty
// string means the configuration is accepted.
std::string RODesign::ValidateConfig() const
{
    if (m_passes.empty())
        return "The design has no pass.";
    // The negated form also refuses NaN, for which every ordering comparison is false; testing for
    // <= 0.0 would let it through.
    if (!(m_feed.temperature.GetKelvin() > 0.0))
        return "The feed temperature must be above absolute zero.";
    if (!(m_feed.ph > 0.0 && m_feed.ph < 14.0))
        return "The feed pH must lie above 0 and below 14.";
    for (const auto& passPtr : m_passes)
    {
        const ROPass& pass = *passPtr;
        const ROPassConfig& c = pass.GetConfig();
        // The names of the pass, stage and element in a reason are formed only for a reason.
        const auto name = [&c] { return "Pass " + std::to_string(c.pass) + ": "; };
        // The recovery is held as a fraction although the message speaks of percent: 0.75 passes,
        // 75 is refused.
        if (!(c.recovery > 0.0 && c.recovery < 1.0))
            return name() + "the recovery must lie between 0 and 100 %.";
        if (!Positive(c.permeateFlow))
            return name() + "the permeate flow must be above 0.";
        // Only pass 1 needs a configured feed flow, as CalculatePass2 sets the second pass's
        // available flow from the first pass's permeate.
        if (c.pass == 1 && !Positive(c.feedFlow))
            return name() + "the feed flow must be above 0.";
        if (!(c.temperature.GetKelvin() > 0.0))
            return name() + "the temperature must be above absolute zero.";
        if (c.adjustPh && !(c.targetPh > 0.0 && c.targetPh < 14.0))
            return name() + "the target pH must lie above 0 and below 14.";
        if (pass.GetStageCount() == 0)
            return name() + "the pass has no stage.";
        if (c.isobaricInstalled && !Positive(c.isobaricCapacity))
            return name() + "the isobaric energy recovery device needs a capacity above 0.";
        if (c.concentrateRecirculation && c.concentrateRecirculationFlow < 0.0)
            return name() + "the concentrate recirculation flow must not be negative.";
        if (c.concentrateRecirculation && c.concentrateRecirculationLocal)
        {
            // The pass's own coefficients are demanded only for local concentrate recirculation;
            // otherwise gaps in them are no error.
            const auto missing = c.ionPassage.MissingKeys();
            if (!missing.empty())
                return name() + "the pass has no passage coefficient for the ion \"" + missing.front() + "\".";
        }
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            const auto stageName = [&name, s] { return name() + "stage " + std::to_string(s) + ": "; };
            if (stage.GetConfig().vesselCount < 1)
                return stageName() + "the stage needs at least one pressure vessel.";
            if (stage.GetElementCountPerVessel() == 0)
                return stageName() + "the stage has no elements.";
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                const ROElementConfig& e = stage.GetElement(k).GetConfig();
                const auto elementName = [&stageName, &e, k]
                { return stageName() + "element " + std::to_string(k) + " (" + e.elementType + "): "; };
                if (!Positive(e.nominalArea) || !Positive(e.nominalPermeateFlow) || !Positive(e.nominalFeedPressure))
                    return elementName() + "the nominal area, permeate flow and feed pressure must be above 0.";
                // Both bounds are open because the element's nominal coefficients divide by the
                // recovery and by one minus the recovery.
                if (!(e.nominalRecovery > 0.0 && e.nominalRecovery < 1.0))
                    return elementName() + "the nominal recovery must lie between 0 and 100 %.";
                if (!(e.nominalSaltRejection > 0.0 && e.nominalSaltRejection <= 1.0))
                    return elementName() + "the nominal salt rejection must lie between 0 and 100 %.";
                // The element derives this value as flux over feed pressure less osmotic pressure
                // and half the pressure drop. With flux 30, pressure 10, osmotic pressure 9 and
                // drop 4 it is 30 / (10 - 9 - 2) = -30, so individually plausible ratings can
                // still fail here.
                if (!Positive(e.waterPermeability))
                    return elementName() + "the nominal data give no positive water permeability.";
                const auto missing = e.ionPassage.MissingKeys();
                if (!missing.empty())
                    return elementName() + "no passage coefficient for the ion \"" + missing.front() + "\".";
                for (int i = 0; i < IonPassageCoefficients::Count; ++i)
                    if (!(e.ionPassage[i] >= 0.0) || !std::isfinite(e.ionPassage[i]))
                        return elementName() + "the passage coefficient of the ion \"" +
                               IonPassageCoefficients::Key(i) + "\" must not be negative.";
                if (!Positive(e.phCorrection.Evaluate(e.nominalPh)))
                    return elementName() + "the pH correction table gives no positive factor.";
                // Seawater elements use a fixed salt factor in the solve instead of this table, so
                // the table is not tested for them.
                if (!e.seawater && !Positive(e.saltCorrection.Evaluate(e.nominalFeedSalinity)))
                    return elementName() + "the salt correction table gives no positive factor.";
            }
        }
    }
    return {};
}

// AssembleResult appends to the result lists, so without this a second Calculate would add its
// records to those of the first.
void RODesign::ResetResult()
{
    m_result = RODesignResult();
}

RODesignResult RODesign::Calculate()
{
    ResetResult();
    const std::string invalid = ValidateConfig();
    if (!invalid.empty())
    {
        m_result.failed = 1;
        m_result.failureReason = invalid;
        return m_result;
    }

    ROPass& first = *m_passes.front();
    if (first.GetConfig().interpassRecirculation)
    {
        // The first round has no second-pass result yet: it starts from a stream with the feed's
        // composition and no flow.
        Liquid returned(m_feed);
        returned.flowRate = 0.0;
        first.SetInterpassStream(returned);
        double previousPressure = 0.0;
        for (int round = 0; round < MaxInterpassRounds; ++round)
        {
            // From the second round on, the first pass receives the stream that the second pass
            // left in the round before.
            if (round > 0 && m_passes.size() > 1)
                first.SetInterpassStream(*m_passes[1]->GetLiquid(3));
            first.Calculate();
            if (m_passes.size() > 1)
                CalculatePass2();
            const double pressure = first.GetResult().feedPressure;
            // Feed pressures of 1200, 1210 and 1210.3 stop the loop in the third round, where the
            // change is 0.3. If the rounds run out, the last one's figures stand.
            if (std::fabs(pressure - previousPressure) <= 0.5)
                break;
            previousPressure = pressure;
        }
    }
    else
    {
        first.Calculate();
        if (m_passes.size() > 1)
            CalculatePass2();
    }
    AssembleResult();
    return m_result;
}

void RODesign::CalculatePass2()
{
    ROPass& first = *m_passes[0];
    ROPass& second = *m_passes[1];
    // This must be a copy, because the split branch writes the rear part over liquid 5 of the
    // first pass.
    const Liquid product = *first.GetLiquid(5);
    second.SetAvailableFeedFlow(product.flowRate);
    if (second.GetConfig().splitPartial)
    {
        Liquid front(product);
        const double frontFlow = second.GetConfig().blendingFlow;
        // A product flow of 100 with a blending flow of 20 leaves 80 for the rear part, which
        // alone becomes the second pass's feed; the front part is handed over as the partial
        // stream.
        const double rearFlow = product.flowRate - frontFlow;
        m_rearPermeate.temperature = product.temperature;
        first.SplitPermeate(frontFlow, rearFlow, front, m_rearPermeate);
        second.SetPartialStream(front);
        *first.GetLiquid(4) = front;
        *first.GetLiquid(5) = m_rearPermeate;
        second.SetFeed(m_rearPermeate);
    }
    else
        second.SetFeed(product);
    // Works on the feed just set, so it has to stand between SetFeed and Calculate, in both
    // branches.
    second.AdjustFeedPh();
    second.Calculate();
}

void RODesign::AssembleResult()
{
    const ROPass& last = *m_passes.back();
    m_result.concentrateFlow = last.GetResult().concentrateFlowFinal;
    m_result.feedFlow = m_passes.front()->GetResult().membraneFeedFlow;
    m_result.productFlow = last.GetResult().productFlowWithBypass;
    // The blending flow counts as water taken in: product 70 from feed 90 and blending 10 is a
    // recovery of 70 %. Without inflow the recovery is given as 0.
    const double inflow = m_result.feedFlow + m_blendingFlow;
    m_result.recoveryPercent = inflow > 0.0 ? m_result.productFlow / inflow * 100.0 : 0.0;
    m_result.elementList = MakeElementList();

    std::string reasons;
    std::size_t stages = 0, elements = 0;
    for (const auto& pass : m_passes)
        for (int s = 1; s <= pass->GetStageCount(); ++s)
        {
            ++stages;
            // Counts positions along one vessel, not installed elements: ten vessels of six
            // elements add six records.
            elements += static_cast<std::size_t>(pass->GetStage(s).GetElementCountPerVessel());
        }
    m_result.passResults.reserve(m_passes.size());
    m_result.stageResults.reserve(stages);
    m_result.elementResults.reserve(elements);
    for (const auto& pass : m_passes)
    {
        const ROPassResult& r = pass->GetResult();
        // One failed pass marks the whole design as failed, yet its records are still stored, so
        // the lists keep their pass, stage and element order.
        if (r.failed)
        {
            m_result.failed = 1;
            if (!reasons.empty())
                reasons += " ";
            reasons += PassFailure(r);
        }
        m_result.passResults.push_back(r);
        for (int s = 1; s <= pass->GetStageCount(); ++s)
        {
            const ROStage& stage = pass->GetStage(s);
            m_result.stageResults.push_back(stage.GetResult());
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
                m_result.elementResults.push_back(stage.GetElement(k).GetResult());
        }
    }
    m_result.failureReason = reasons;
}

std::string RODesign::MakeElementList() const
{
    // The map sorts by type name, so the text, such as "A:12;B:6", does not depend on the order of
    // the passes.
    std::map<std::string, int> counts;
    for (const auto& pass : m_passes)
        pass->CountElementTypes(counts);
    std::string text;
    for (const auto& [type, count] : counts)
    {
        if (!text.empty())
            text += ";";
        text += type + ":" + std::to_string(count);
    }
    return text;
}

// Positions count from 1. Each is checked before the object it selects is reached, and one out of
// range gives null.
Liquid* RODesign::GetElementLiquids(int pass, int stage, int element)
{
    if (pass < 1 || pass > static_cast<int>(m_passes.size()))
        return nullptr;
    ROPass& p = *m_passes[pass - 1];
    if (stage < 1 || stage > p.GetStageCount())
        return nullptr;
    ROStage& s = p.GetStage(stage);
    if (element < 1 || element > s.GetElementCountPerVessel())
        return nullptr;
    return s.GetElement(element).GetLiquids();
}

ROPass* RODesign::GetPass(int n)
{
    if (n < 1 || n > static_cast<int>(m_passes.size()))
        return nullptr;
    // The design keeps ownership: the caller must not delete the pass or use it after the design
    // is gone.
    return m_passes[n - 1].get();
}
