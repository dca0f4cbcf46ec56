/*
 * Computes the derived figures of an IEX project and stores them as named details in the project
 * tree that the base class owns. Water figures run from the ion values of a liquid through
 * CalculateSummary into its "summary/" details. CalculateNkParameters and CopyLiquidToProject read
 * those of liquid 0, so its summary has to be calculated before they run. The HasChanged marks on
 * details steer Specification and InitCalculateQBrutto, which decide from them which figure the
 * user has set. A key the tree lacks is skipped on writing, so a partly filled project passes
 * through without an error.
 */
#include <vnproject/IEXProject.h>

#include <vnproject/DatabaseAccess.h>

#include <cmath>

namespace iex
{

// The base takes ownership of a new IEXProjectData, so the casts in GetProjectData succeed on a
// project made this way.
IEXProject::IEXProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion, int projectId,
                       bool copy, const LoggerRef& logger)
    : Project(std::make_unique<IEXProjectData>(logger), logger)
{
    SetUnitSystems();
    SetModuleVersion(moduleVersion);
    SetModuleMaster(moduleMasterVersion);
    SetMasterVersion(masterDatabaseVersion);
    SetProjectId(projectId);
    SetCopy(copy);
}

// Takes over a ready tree. For null the base puts a plain ProjectData in its place, and
// GetProjectData then returns null, as it does for a tree of another kind.
IEXProject::IEXProject(int, int, int, int, bool, std::unique_ptr<ProjectData> data, const LoggerRef& logger)
    : Project(std::move(data), logger)
{
}

// Null when the tree is not an IEXProjectData. That can also come about later, because swap
// exchanges the trees themselves when two projects hold different kinds. Test the result before
// use.
const IEXProjectData* IEXProject::GetProjectData() const
{
    return dynamic_cast<const IEXProjectData*>(Project::GetProjectData());
}

IEXProjectData* IEXProject::GetProjectData()
{
    return dynamic_cast<IEXProjectData*>(Project::GetProjectData());
}

namespace
{
void SetBool(LiquidData* liquid, const char* key)
{
    if (DetailData* d = liquid->FindDetail(key))
        d->SetValue(true);
}

// Takes the result of a lookup as it comes: null means the key is absent, and the value is
// dropped.
void SetDouble(DetailData* d, double v)
{
    if (d)
        d->SetValue(v);
}

// A whole that is zero, negative or not a number gives 0 instead of a division, so water without
// ions gets shares of 0. Percent(2, 8) is 25.
double Percent(double part, double whole)
{
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}
} // namespace

void IEXProject::InitializeLiquid(LiquidData* liquid) const
{
    // The base initialisation comes before the null test and the flags, so the three flags below
    // are set last and hold over whatever the base set.
    Project::InitializeLiquid(liquid, "meq/l");
    if (!liquid)
        return;
    SetBool(liquid, "liquid/balance.auto");
    SetBool(liquid, "liquid/balance.ph");
    SetBool(liquid, "liquid/analysis.extended");
}

void IEXProject::ResetFeed(int liquidId)
{
    // The same unit as in InitializeLiquid, so a feed that is reset and a liquid that is new
    // agree.
    Project::ResetFeed(liquidId, "meq/l");
}

// Derives the ion sums and percentages of one liquid from its meq/l values and writes them to the
// "summary/" details of that same liquid. Nothing updates them by itself: after a change to an ion
// value this has to run again before the summary is read.
void IEXProject::CalculateSummary(int id)
{
    // Builds the full key from the short ion name: v("mg") reads "liquid/mg.meql".
    auto v = [&](const char* ion) { return FindLiquidMeqlValue(wxString("liquid/") + ion + ".meql", id); };
    const double gh = v("mg") + v("ca") + v("sr") + v("ba") + v("fe2") + v("mn") + v("al");
    const double a1 = v("so4") + v("cl") + v("no3") + v("po4") + v("y1") + v("y2") + v("f") + v("cl.plus") +
                      v("br") + v("as3") + v("as5");
    // Carbonate enters with half its value: co3 = 2, hco3 = 3 and the others 0 give a2 = 4.
    const double a2 = 0.5 * v("co3") + v("hco3") + v("sio2") + v("co2") + v("b");
    // The stored cation sum is taken without na.plus, which is added here. CopyLiquidToProject
    // adds it in the same way for "liquid/sumc", so the two must change together.
    const double gsc = v("na.plus") + FindLiquidMeqlValue("liquid/sum.c.meql", id);
    const double gsa = a2 + a1;
    // The larger of the cation and anion totals; the two differ as long as the analysis is not
    // balanced.
    const double gs = gsc > gsa ? gsc : gsa;
    auto set = [&](const char* key, double value) { SetDouble(FindLiquidDetail(key, id), value); };
    set("summary/a1", a1);
    set("summary/a2", a2);
    set("summary/gh", gh);
    set("summary/gs", gs);
    set("summary/gsc", gsc);
    set("summary/gsa", gsa);
    set("summary/alk", v("hco3"));
    // Sodium counts with na.plus here because gsc contains it too. With na = 3, na.plus = 1 and
    // gsc = 8, "summary/na_gsc" becomes 50.
    const double na = v("na") + v("na.plus");
    set("summary/mono_gsc", Percent(na + v("k") + v("nh4"), gsc));
    set("summary/ca_gsc", Percent(v("ca"), gsc));
    set("summary/na_gsc", Percent(na, gsc));
    set("summary/kh_gsc", Percent(v("hco3"), gsc));
    set("summary/mg_gh", Percent(v("mg"), gh));
    set("summary/kh_gh", Percent(v("hco3"), gh));
    set("summary/so4_a1", Percent(v("so4"), a1));
    set("summary/sio2_a2", Percent(v("sio2"), a2));
    set("summary/a2_a1a2", Percent(a2, gsa));
}

// Derives three project-level ratios from liquid 0. The totals come from its "summary/" details,
// so CalculateSummary(0) must have run on the current analysis; a missing summary detail counts as
// 0, and the percentages then become 0.
void IEXProject::CalculateNkParameters()
{
    auto v = [&](const char* ion) { return FindLiquidMeqlValue(wxString("liquid/") + ion + ".meql", 0); };
    auto s = [&](const char* key)
    {
        const DetailData* d = FindLiquidDetail(key, 0);
        return d ? d->GetDoubleValue() : 0.0;
    };
    const double gsc = s("summary/gsc"), gsa = s("summary/gsa"), gh = s("summary/gh");
    SetDouble(FindDetail("liquid/mono_gsc"), Percent(v("na") + v("k") + v("nh4"), gsc));
    SetDouble(FindDetail("liquid/so4_gsa"), Percent(v("so4"), gsa));
    // With gh = 3 and hco3 = 2 the result is 1.5. Without hco3 there is nothing to divide by, and
    // the fixed value 100 is stored.
    SetDouble(FindDetail("liquid/alkalinity"), v("hco3") > 0.0 ? gh / v("hco3") : 100.0);
}

// Copies the analysis and the summary of liquid 0 to the project's own "liquid/" details. Target
// names drop the ".meql" ending and the "summary/" prefix, so "liquid/ca.meql" goes to "liquid/ca"
// and "summary/gh" to "liquid/gh".
void IEXProject::CopyLiquidToProject()
{
    auto meql = [&](const wxString& name) { return FindLiquidMeqlValue(name, 0); };
    for (const char* ion :
         {"na",  "ca",   "mg",  "k", "sr",   "ba",  "nh4", "fe2", "mn",  "al",  "x1", "x2", "cl", "so4",
          "co3", "hco3", "no3", "f", "sio2", "po4", "b",   "br",  "as3", "as5", "y1", "y2", "co2"})
    {
        double value = meql(wxString("liquid/") + ion + ".meql");
        // The project level has one figure for sodium and one for chloride, so the separately kept
        // na.plus and cl.plus are folded in: na = 4 and na.plus = 1 are stored as 5.
        if (wxString(ion) == "na")
            value += meql("liquid/na.plus.meql");
        if (wxString(ion) == "cl")
            value += meql("liquid/cl.plus.meql");
        SetDouble(FindDetail(wxString("liquid/") + ion), value);
    }
    SetDouble(FindDetail("liquid/y3"), 0.0);
    SetDouble(FindDetail("liquid/hplus"), meql("liquid/h.plus.meql"));
    SetDouble(FindDetail("liquid/ohminus"), meql("liquid/oh.minus.meql"));
    // Both sums take in the same additions as the na and cl values above; otherwise the copied
    // ions would not add up to the copied sums.
    SetDouble(FindDetail("liquid/sumc"), meql("liquid/sum.c.meql") + meql("liquid/na.plus.meql"));
    SetDouble(FindDetail("liquid/suma"), meql("liquid/sum.a.meql") + meql("liquid/cl.plus.meql"));
    for (const char* key : {"liquid/temp", "liquid/ph", "liquid/toc"})
    {
        const DetailData* source = FindLiquidDetail(key, 0);
        // A missing source writes 0 rather than leaving the target alone, so no figure of an
        // earlier analysis stays behind.
        SetDouble(FindDetail(key), source ? source->GetDoubleValue() : 0.0);
    }
    for (const char* key : {"a1", "a2", "a3", "gh", "gs", "gsc", "gsa", "ca_gsc", "na_gsc", "kh_gsc", "mg_gh",
                            "kh_gh", "so4_a1", "sio2_a2", "a2_a1a2"})
    {
        const DetailData* source = FindLiquidDetail(wxString("summary/") + key, 0);
        SetDouble(FindDetail(wxString("liquid/") + key), source ? source->GetDoubleValue() : 0.0);
    }
}

void IEXProject::SetInputWaterFlow(double flow)
{
    Project::SetInputWaterFlow(flow);
    // The water handed on is the gross flow, as if typed, so that the design keeps it rather
    // than deriving one of its own.
    if (DetailData* gross = FindDetail("project/qbrutto"); gross && std::isfinite(flow) && flow > 0.0)
    {
        // The changed mark makes Specification take its first branch, where the gross flow is the
        // given figure. The flag below is cleared so that the flow is not calculated again.
        gross->SetValue(flow);
        gross->SetChanged(true);
        if (DetailData* derived = FindDetail("arrangement/calculate.qbrutto"))
            derived->SetValue(false);
    }
}

// Keeps W = Q * L among three project details after one of them was edited. If several are marked
// as changed, Q goes before L and L before W. With no mark nothing is calculated, and the marks
// themselves are not cleared here.
void IEXProject::Specification()
{
    DetailData* q = FindDetail("project/qbrutto");
    DetailData* l = FindDetail("project/lz");
    DetailData* w = FindDetail("project/wbrutto");
    if (!q || !l || !w)
        return;
    const double Q = q->GetDoubleValue(), L = l->GetDoubleValue(), W = w->GetDoubleValue();
    if (q->HasChanged())
    {
        // An edited Q normally gives a new W: Q = 50 and L = 20 give 1000. If L is not yet set, W
        // is kept and L is found from it: Q = 50 and W = 1000 give L = 20.
        if (Q > 0 && !(L > 0))
            l->SetValue(W / Q);
        else
            w->SetValue(Q * L);
    }
    else if (l->HasChanged())
    {
        // The same rule with Q and L in exchanged roles: W is kept only while Q is not yet set.
        if (L > 0 && !(Q > 0))
            q->SetValue(W / L);
        else
            w->SetValue(Q * L);
    }
    else if (w->HasChanged())
    {
        // An edited W is kept; L follows from it if Q is known, otherwise Q follows from L. With
        // neither above 0 there is no divisor, and both stay as they are.
        if (Q > 0)
            l->SetValue(W / Q);
        else if (L > 0)
            q->SetValue(W / L);
    }
}

// Empties the names and amounts of the three conditioning lines of the cost page; their other
// details are not touched.
void IEXProject::ClearCondCostDetails()
{
    for (int i = 1; i <= 3; ++i)
    {
        if (DetailData* d = FindDetail(wxString::Format("cost/op.name.cond%d", i)))
            d->SetValue(wxString());
        if (DetailData* d = FindDetail(wxString::Format("cost/op.amount.cond%d", i)))
            d->SetValue(0.0);
    }
}

// Finds the price per kg of pure regenerant on the cost lines. A line with the same chemical and
// strength wins, then the first line with that chemical at another strength, then the fallback
// line if its number is above 0. No value means that no line fits or that the chosen line has
// figures that are not finite.
std::optional<double> IEXProject::RegenerantPricePerKg(const wxString& regenerant, double percent,
                                                     int fallbackLine) const
{
    auto perKg = [](const DetailData* price, double strength) -> std::optional<double> {
        const double perTonne = price->GetDoubleValue();
        if (!std::isfinite(perTonne) || !std::isfinite(strength))
            return std::nullopt;
        // A tonne at 30 % holds 30 * 10 = 300 kg of pure chemical, so a price of 600 per tonne
        // gives 2 per kg. A strength of 0 or less gives a price of 0.
        return strength > 0.0 ? perTonne / (strength * 10.0) : 0.0;
    };
    constexpr int kLines = 5;
    const wxString prefix = regenerant + " (";
    // Line names look like "HCl (30.00%)". The strength is formatted with two decimals, so
    // strengths that round to the same two decimals count as equal.
    const wxString exact = prefix + wxString::Format("%.2f", percent) + "%)";
    const DetailData* sameChemical = nullptr;
    double sameStrength = 0.0;
    for (int k = 1; k <= kLines && !regenerant.empty(); ++k)
    {
        const DetailData* name = FindDetail(wxString::Format("cost/op.name.regen%d", k));
        const DetailData* price = FindDetail(wxString::Format("cost/op.cost.regen%d", k));
        if (!name || !price)
            continue;
        const wxString line = name->GetStringValue();
        // An exact line ends the search at once, even if a line with another strength was noted
        // before it.
        if (line == exact)
            return perKg(price, percent);
        wxString strength;
        double value = 0.0;
        // The line names the strength in the notation of the session that wrote it ("30.00" or
        // "30,00"), whatever the language of this one.
        const auto readStrength = [&value](wxString text) {
            text.RemoveLast(2).Replace(",", ".");
            return text.ToCDouble(&value);
        };
        // Only the first readable line of the same chemical is noted. The loop still goes on,
        // because an exact match may follow. A strength that cannot be read as a number rules the
        // line out.
        if (!sameChemical && line.StartsWith(prefix, &strength) && strength.EndsWith("%)") && readStrength(strength))
        {
            sameChemical = price;
            sameStrength = value;
        }
    }
    // The page adds a product of a chemical it already lists at another strength to that line.
    if (sameChemical)
        return perKg(sameChemical, sameStrength);
    // The strength named on the fallback line is not looked at; its price is converted with the
    // requested percent.
    if (fallbackLine > 0)
        if (const DetailData* price = FindDetail(wxString::Format("cost/op.cost.regen%d", fallbackLine)))
            return perKg(price, percent);
    return std::nullopt;
}

// For type "MS" the component id equals the step number, so step 2 starts at component 2.
// Otherwise, and also when the type is missing, it is 1.
int IEXProject::DetermineFirstComponentId(unsigned int step)
{
    const DetailData* type = FindDetail("arrangement/type");
    return type && type->GetStringValue() == "MS" ? static_cast<int>(step) : 1;
}

bool IEXProject::StepHasConditioning(unsigned int step)
{
    // A step the project does not hold, or one without that component (a step kept for a
    // regenerant and its concentrations only), has no conditioning either.
    const IEXProjectData* data = GetProjectData();
    const StepData* s = data ? data->GetStep(static_cast<long>(step)) : nullptr;
    const int component = DetermineFirstComponentId(step);
    if (!s || !s->GetComponentData(component))
        return false;
    const DetailData* d = FindDetail("stepcomp/has.conditioning", static_cast<int>(step), -1, -1, component);
    return d && d->GetBoolValue();
}

// True as soon as one step has conditioning. Steps are numbered from 1, so the loop includes the
// last number.
bool IEXProject::HasConditioning()
{
    const IEXProjectData* data = GetProjectData();
    const unsigned steps = data ? data->NumberSteps() : 0;
    for (unsigned step = 1; step <= steps; ++step)
        if (StepHasConditioning(step))
            return true;
    return false;
}

// Reads the info value of the given step and writes it to step 1. If either detail is missing, the
// present end point stays.
void IEXProject::SetEndpointSilicaToAllowedValue(int step)
{
    const DetailData* info = FindDetail("step/wqsio2.info", step);
    if (DetailData* d = FindDetail("step/wqsio2", 1); d && info)
        d->SetValue(info->GetDoubleValue());
}

// Works like the silica method above. The two values are handled independently, so one is still
// taken over when the other is missing.
void IEXProject::SetEnpointConductivityResistivityToAllowedValues(int step)
{
    const DetailData* ws = FindDetail("step/wqws.info", step);
    if (DetailData* d = FindDetail("step/wqws", 1); d && ws)
        d->SetValue(ws->GetDoubleValue());
    const DetailData* lf = FindDetail("step/wqlf.info", step);
    if (DetailData* d = FindDetail("step/wqlf", 1); d && lf)
        d->SetValue(lf->GetDoubleValue());
}

// Gathers what the editor of the regeneration sequence needs: the choices come from the database
// for this module type, the steps and remarks from the project. Without an IEX tree the step list
// stays empty while the choices are still filled.
RegSeqUIData IEXProject::GetRegSeqData() const
{
    RegSeqUIData data;
    auto& db = DatabaseAccess::Get();
    const std::string type = GetModuleType();
    for (const auto& row : db.GetRegSeqStepTypes(type))
        data.typeChoices.push_back({wxString::FromUTF8(row.id), wxString::FromUTF8(row.label), row.status});
    for (const auto& row : db.GetRegSeqMediumTypes(type))
        data.mediumChoices.push_back({wxString::FromUTF8(row.id), wxString::FromUTF8(row.label), row.status});
    for (const auto& row : db.GetRegSeqStepDirections(type))
        data.directionChoices.push_back({wxString::FromUTF8(row.id), wxString::FromUTF8(row.label), row.status});
    if (const IEXProjectData* p = GetProjectData())
        data.steps = p->GetRegSeqSteps();
    data.remarks = GetRegSeqRemarks();
    return data;
}

// Writes back the steps and remarks only; the choice lists are read anew by each GetRegSeqData.
void IEXProject::SaveRegSeqData(const RegSeqUIData& data)
{
    SaveRegSeqSteps(data.steps);
    SaveRegSeqRemarks(data.remarks);
}

wxString IEXProject::GetRegSeqRemarks() const
{
    const DetailData* d = FindDetail("project/regseq.remarks");
    return d ? d->GetStringValue() : wxString();
}

void IEXProject::SaveRegSeqRemarks(const wxString& remarks)
{
    if (DetailData* d = FindDetail("project/regseq.remarks"))
        d->SetValue(remarks);
}

void IEXProject::SaveRegSeqSteps(const std::vector<RegSeqStep>& steps)
{
    if (IEXProjectData* p = GetProjectData())
        p->SaveRegSeqSteps(steps);
}

std::vector<MediumSumsData> IEXProject::GetRegSeqSums(int step, int filter, int compartment, int component)
{
    const IEXProjectData* p = GetProjectData();
    if (!p)
        return {};
    return p->GetRegSeqSums(step, filter, compartment, component, "regseqsum/medium", "regseqsum/sum");
}

} // namespace iex

namespace WaterProject
{

// Records in "arrangement/calculate.qbrutto" whether a feed flow was edited since the last call.
// The call uses up the marks: a second one without a new edit finds none and stores false.
void InitCalculateQBrutto(iex::IEXProject* project)
{
    if (!project)
        return;
    const DetailData* count = project->FindDetail("arrangement/feed.count");
    const long feeds = count ? count->GetLongValue() : 0;
    bool changed = false;
    for (long feed = 1; feed <= feeds; ++feed)
    {
        if (DetailData* flow = project->FindLiquidDetail("liquid/flow.rate", feed))
        {
            // The mark is read before it is cleared, and the loop does not stop at the first
            // edited feed, so the marks of the later feeds are cleared as well.
            changed = changed || flow->HasChanged();
            flow->SetChanged(false);
        }
    }
    if (DetailData* d = project->FindDetail("arrangement/calculate.qbrutto"))
        d->SetValue(changed);
    // The edited flow is the plant's gross flow from now on. The design would store it only once
    // it completes; one refused before that (no run time yet) would leave the old gross flow
    // behind, and the next design, which no longer sees the flow as edited, would take that.
    if (changed)
        TakeFeedFlowAsGrossFlow(project);
}

// Adds up the flows of feeds 1 to the feed count: 30 and 20 give a gross flow of 50. A feed
// without a flow detail adds nothing.
void TakeFeedFlowAsGrossFlow(iex::IEXProject* project)
{
    if (!project)
        return;
    const DetailData* count = project->FindDetail("arrangement/feed.count");
    const long feeds = count ? count->GetLongValue() : 0;
    double total = 0.0;
    for (long feed = 1; feed <= feeds; ++feed)
        if (const DetailData* flow = project->FindLiquidDetail("liquid/flow.rate", feed))
            total += flow->GetDoubleValue();
    // A total of 0, or one spoilt by a flow that is not a number, leaves the stored gross flow as
    // it was.
    if (std::isfinite(total) && total > 0.0)
        if (DetailData* gross = project->FindDetail("project/qbrutto"))
            gross->SetValue(total);
}

} // namespace WaterProject
