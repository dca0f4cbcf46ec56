// Feed waters of a project: initialisation, reset, blend, shift and ion normalisation.
#include <vnproject/Project.h>

#include <vnproject/AsciiText.h>

#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>

#include <vncore/IonTable.h>

#include <cmath>
#include <stdexcept>

namespace
{

const char* const kInitializedIons[] = {"na",  "ca", "mg",  "k",   "sr",   "ba",     "nh4",     "fe2",  "mn",
                                        "al",  "cl", "so4", "co3", "hco3", "no3",    "f",       "sio2", "b",
                                        "po4", "br", "as3", "as5", "co2",  "h.plus", "oh.minus"};
// Shorter than kInitializedIons: al, br, as3 and as5 are not in it, so InitializeLiquidIons leaves
// their values and units as they stand.
const char* const kZeroedIons[] = {"na",  "ca",   "mg", "k",   "sr",  "ba",     "nh4",
                                   "fe2", "mn",   "cl", "so4", "co3", "hco3",   "no3",
                                   "f",   "sio2", "b",  "po4", "co2", "h.plus", "oh.minus"};
// x1, x2, y1 and y2 are the free-input ions. The carbonic species stand in a list of their own,
// because the callers' flag decides whether they are worked out as well.
const char* const kNormalizedIons[] = {"na", "ca",  "mg", "k",   "sr",  "ba",   "nh4", "fe2", "mn",
                                       "al", "x1",  "x2", "cl",  "so4", "hco3", "no3", "f",   "sio2",
                                       "b",  "po4", "br", "as3", "as5", "y1",   "y2"};
const char* const kCarbonicIons[] = {"co3", "co2", "h.plus", "oh.minus"};
const char* const kWaterInformation[] = {"turbidity", "sdi", "tss", "toc", "fe.total", "cl.free", "h2s"};

// A key the water does not have is skipped, though FindDetail logs it.
void SetDouble(LiquidData* liquid, const wxString& key, double value)
{
    if (DetailData* d = liquid->FindDetail(key))
        d->SetValue(value);
}

void SetText(LiquidData* liquid, const wxString& key, const wxString& value)
{
    if (DetailData* d = liquid->FindDetail(key))
        d->SetValue(value);
}

// An ion is kept three times: .orig is the amount as entered, in the unit named by .unit, while
// .meql and .mgl are worked out from it by NormalizeIon. All are zeroed together so that they
// agree.
void ZeroIon(LiquidData* liquid, const wxString& ion, const wxString& unit)
{
    const wxString key = "liquid/" + ion;
    SetText(liquid, key + ".unit", unit);
    SetDouble(liquid, key + ".orig", 0.0);
    SetDouble(liquid, key + ".meql", 0.0);
    SetDouble(liquid, key + ".mgl", 0.0);
}

double CatalogueDefault(LiquidData* liquid, const wxString& key)
{
    const DetailData* d = liquid->FindDetail(key);
    if (!d)
        return 0.0;
    // The reset is done on a copy, so the water keeps its current value while the default is read.
    DetailData copy(*d);
    copy.ResetToDefault();
    return copy.GetDoubleValue();
}

void ZeroBalanceAndSums(LiquidData* liquid)
{
    for (const char* ion : {"na.plus", "cl.plus"})
    {
        SetDouble(liquid, wxString("liquid/") + ion + ".meql", 0.0);
        SetDouble(liquid, wxString("liquid/") + ion + ".mgl", 0.0);
    }
    SetDouble(liquid, "liquid/sum.c.meql", 0.0);
    SetDouble(liquid, "liquid/sum.a.meql", 0.0);
}

} // namespace

void Project::InitializeLiquid(LiquidData* liquid, const std::string& unit) const
{
    if (!liquid)
        return;
    const wxString u = wxString::FromUTF8(unit);
    for (const char* ion : kInitializedIons)
        ZeroIon(liquid, ion, u);
    ZeroBalanceAndSums(liquid);
    // A module without its own starting temperature or pH takes the water's catalogue defaults:
    // a pH of 0 would turn every hydrogen carbonate of the feed into carbon dioxide.
    const DetailData temp = Settings::GetSetting(m_moduleType, "temp.init", "-", "-", "-");
    const double t = temp.IsOk() ? temp.GetDoubleValue() : CatalogueDefault(liquid, "liquid/temp");
    const std::string degC = "\xC2\xB0"
                             "C";
    const std::string display = m_unitSystemDisplay.ToStdString();
    // temp.orig and temp.unit hold the temperature in the displayed unit system, liquid/temp the
    // same one in degrees Celsius. They are written together because RestateEnteredValues later
    // works back from liquid/temp to temp.orig by way of the unit.
    SetDouble(liquid, "liquid/temp.orig", UnitSystemManager::FromISO(degC, display, t));
    SetText(liquid, "liquid/temp.unit", wxString::FromUTF8(UnitSystemManager::GetUnit(degC, display, false)));
    SetDouble(liquid, "liquid/temp", t);
    const DetailData ph = Settings::GetSetting(m_moduleType, "ph.range", "-", "-", "-");
    SetDouble(liquid, "liquid/ph", ph.IsOk() ? ph.GetDoubleValue() : CatalogueDefault(liquid, "liquid/ph"));
}

void Project::InitializeLiquidIons(LiquidData* liquid)
{
    if (!liquid)
        return;
    for (const char* ion : kZeroedIons)
        ZeroIon(liquid, ion, "meq/l");
    ZeroBalanceAndSums(liquid);
}

void Project::ResetFeed(int feed, const std::string& unit)
{
    LiquidData* liquid = GetLiquid(feed);
    if (!liquid)
        return;
    InitializeLiquid(liquid, unit);
    ResetWaterInformation(feed);
    if (DetailData* d = FindLiquidDetail("liquid/flow.rate", feed))
        d->SetValue(0.0);
    if (DetailData* d = FindLiquidDetail("liquid/water.source", feed))
        d->SetValue(wxString());
    if (DetailData* d = FindLiquidDetail("liquid/water.type", feed))
        d->SetValue(wxString("WT_UNKNOWN"));
    if (DetailData* d = FindLiquidDetail("liquid/country", feed))
    {
        // Other feeds take over the country of feed 1, or an empty text if feed 1 has none. For
        // feed 1 itself this writes its own value back, so a reset does not lose its country.
        const DetailData* country = FindLiquidDetail("liquid/country", 1);
        d->SetValue(country ? country->GetStringValue() : wxString());
    }
    if (DetailData* d = FindLiquidDetail("liquid/comments", feed))
        d->SetValue(wxString());
}

void Project::CalculateFeedBlend(int, bool resetWaterInformation)
{
    // The request to mix the blend has to be set before CalculateDesign runs, since the feed
    // calculation is what acts on it and clears it.
    if (DetailData* d = FindDetail("arrangement/calculate.blend"))
        d->SetValue(true);
    if (resetWaterInformation)
        ResetWaterInformation(0);
    CalculateDesign();
}

void Project::ResetWaterInformation(int liquid)
{
    if (LiquidData* water = GetLiquid(liquid))
        for (const char* info : kWaterInformation)
            SetDouble(water, wxString("liquid/") + info, 0.0);
}

void Project::CopyFeed1ToBlend()
{
    // Liquid 0 is the blend; 1 to 3 are the feeds.
    LiquidData* blend = GetLiquid(0);
    const LiquidData* feed1 = GetLiquid(1);
    if (blend && feed1)
        blend->GetDetails().CopyValues(feed1->GetDetails());
}

void Project::ShiftLiquids(int removedFeed)
{
    LiquidData* l1 = GetLiquid(1);
    LiquidData* l2 = GetLiquid(2);
    LiquidData* l3 = GetLiquid(3);
    // The order matters: with feed 1 removed, feed 2 moves to 1 first and only then feed 3 to 2.
    // The other way round, feed 3 would overwrite feed 2 before it was copied, and end up in both
    // places. Removing feed 2 does only the second copy, and removing feed 3 only the clearing
    // below.
    if (removedFeed == 1 && l1 && l2)
        l1->GetDetails().CopyValues(l2->GetDetails());
    if ((removedFeed == 1 || removedFeed == 2) && l2 && l3)
        l2->GetDetails().CopyValues(l3->GetDetails());
    if (l3)
        l3->GetDetails().ClearNumericValues();
}

void Project::SetFlowRateNeedInit(int feed)
{
    if (LiquidData* liquid = GetLiquid(feed))
        if (DetailData* d = liquid->GetDetails().TryGetDetail("liquid/flow.rate"))
            d->SetNeedsInit(true);
}

void Project::HandleFirstFeedOnAddSecondFeed()
{
    if (LiquidData* feed1 = GetLiquid(1))
        if (DetailData* d = feed1->GetDetails().TryGetDetail("liquid/flow.rate"))
            if (d->GetDoubleValue() == 0.0)
                d->SetNeedsInit(true);
}

void Project::InitFlowRateOnAddFeed(int feed)
{
    if (feed == 2)
        HandleFirstFeedOnAddSecondFeed();
    SetFlowRateNeedInit(feed);
}

namespace
{

// The parts of the ion keys, made once (each use of a narrow literal converts it again).
struct IonKeyParts
{
    wxString liquid = asciitext::Text("liquid/");
    wxString orig = asciitext::Text(".orig");
    wxString unit = asciitext::Text(".unit");
    wxString meql = asciitext::Text(".meql");
    wxString mgl = asciitext::Text(".mgl");
    wxString name = asciitext::Text(".name");
};

const IonKeyParts& KeyParts()
{
    static const IonKeyParts parts;
    return parts;
}

// A free-input ion ("x1", "y2"): its name is entered with the water.
bool IsFreeIon(const wxString& ion)
{
    // The first letter is enough to tell, as none of the fixed ion keys in the lists above begins
    // with x or y.
    return !ion.empty() && (ion[0] == 'x' || ion[0] == 'y');
}

} // namespace

// Works out .meql and .mgl of the listed ions from their entered amounts. Without the flag, the
// carbonic species keep the values stored for them.
void Project::NormalizeIons(int liquidId, bool withCarbonicSpecies)
{
    for (const char* ion : kNormalizedIons)
    {
        const wxString i = asciitext::KeyText(ion);
        NormalizeIon(i, liquidId, IsFreeIon(i));
    }
    if (withCarbonicSpecies)
        for (const char* ion : kCarbonicIons)
            NormalizeIon(asciitext::KeyText(ion), liquidId, false);
}

// The reverse of NormalizeIon: takes .meql as given and rewrites the entered amount .orig to
// match, in the unit already chosen for the ion. It has to run before NormalizeIons, which would
// otherwise overwrite a newly copied .meql with one worked out from the old .orig.
void Project::RestateEnteredValues(int liquidId, bool withCarbonicSpecies)
{
    const IonKeyParts& parts = KeyParts();
    const auto restate = [&](const char* ion, bool onlyWhenPresent) {
        const wxString i = asciitext::KeyText(ion);
        const wxString key = parts.liquid + i;
        if (IsFreeIon(i) && ShouldResetName(key, liquidId))
            return;
        const DetailData* meql = FindLiquidDetail(key + parts.meql, liquidId);
        DetailData* orig = FindLiquidDetail(key + parts.orig, liquidId);
        DetailData* unit = FindLiquidDetail(key + parts.unit, liquidId);
        if (!meql || !orig || !unit)
            return;
        const double value = meql->GetDoubleValue();
        // A value that is not finite would spoil the entered amount, so that amount is kept. For
        // the carbonic species, a zero or negative value also leaves it alone.
        if (!std::isfinite(value) || (onlyWhenPresent && !(value > 0.0)))
            return;
        // The unit is filled in before the conversion, so the number written to .orig and the unit
        // beside it belong together when NormalizeIon reads them.
        if (unit->GetStringValue().empty())
            unit->SetValue(wxString("meq/l"));
        const std::string name = IonNameFor(i, key, liquidId).utf8_string();
        orig->SetValue(IonTable::Instance().ConvertFromMeql(value, name, unit->GetStringValue().utf8_string()));
    };
    for (const char* ion : kNormalizedIons)
        restate(ion, false);
    // A water without carbonic species given keeps what was entered for them.
    for (const char* ion : kCarbonicIons)
        if (withCarbonicSpecies || std::string(ion) == "co2")
            restate(ion, true);
    const DetailData* celsius = FindLiquidDetail("liquid/temp", liquidId);
    DetailData* entered = FindLiquidDetail("liquid/temp.orig", liquidId);
    const DetailData* unit = FindLiquidDetail("liquid/temp.unit", liquidId);
    if (celsius && entered && std::isfinite(celsius->GetDoubleValue())) {
        // A liquid/temp of 25 is entered as 298.15 for K and as 77 for °F (25 * 9 / 5 + 32). With
        // any other unit, or none, it stays 25.
        const double c = celsius->GetDoubleValue();
        const wxString u = unit ? unit->GetStringValue() : wxString();
        if (u == "K")
            entered->SetValue(c + 273.15);
        else if (u == wxString::FromUTF8("°F"))
            entered->SetValue(c * 9.0 / 5.0 + 32.0);
        else
            entered->SetValue(c);
    }
}

void Project::NormalizeIon(const wxString& ion, int liquidId, bool freeIon)
{
    const IonKeyParts& parts = KeyParts();
    const wxString key = parts.liquid + ion;
    if (freeIon && ShouldResetName(key, liquidId))
    {
        if (DetailData* d = FindLiquidDetail(key + parts.orig, liquidId))
            d->SetValue(0.0);
        return;
    }
    const DetailData* orig = FindLiquidDetail(key + parts.orig, liquidId);
    const DetailData* unit = FindLiquidDetail(key + parts.unit, liquidId);
    const double value = orig ? orig->GetDoubleValue() : 0.0;
    const wxString u = unit ? unit->GetStringValue() : wxString();
    const double meql = GetMeqlValue(ion, value, u, key, liquidId);
    // Derived from meql and not from the entered amount, so both results rest on the same
    // conversion. A missing .orig counts as 0 and a missing .unit as an empty text.
    const double mgl = GetMglValue(ion, meql, key, liquidId);
    if (DetailData* d = FindLiquidDetail(key + parts.meql, liquidId))
        d->SetValue(meql);
    if (DetailData* d = FindLiquidDetail(key + parts.mgl, liquidId))
        d->SetValue(mgl);
}

bool Project::ShouldResetName(const wxString& key, int liquidId) const
{
    const DetailData* name = FindLiquidDetail(key + KeyParts().name, liquidId);
    wxString text = name ? name->GetStringValue() : wxString();
    // Trims the right end only, which is enough to turn a name made up of blanks into an empty
    // one.
    text.Trim(true);
    return text.empty();
}

// Gives the name under which IonTable converts the ion. A free ion goes by its entered name in
// lower case if the table has it; otherwise an x ion counts as na and a y ion as cl. An unknown
// name under y1 is thus converted as cl, while a fixed ion goes by its own key.
wxString Project::IonNameFor(const wxString& ion, const wxString& key, int liquidId) const
{
    if (IsFreeIon(ion))
    {
        const DetailData* name = FindLiquidDetail(key + KeyParts().name, liquidId);
        const wxString given = name ? name->GetStringValue().Lower() : wxString();
        if (IonTable::Instance().HasIon(given.utf8_string()))
            return given;
        return ion.StartsWith("x") ? "na" : "cl";
    }
    return ion.Lower();
}

double Project::GetMeqlValue(const wxString& ion, double value, const wxString& unit, const wxString& key,
                             int liquidId) const
{
    const wxString name = IonNameFor(ion, key, liquidId);
    return IonTable::Instance().ConvertToMeql(value, name.utf8_string(), unit.utf8_string());
}

double Project::GetMglValue(const wxString& ion, double meql, const wxString& key, int liquidId) const
{
    const wxString name = IonNameFor(ion, key, liquidId);
    return IonTable::Instance().MeqlToMgl(meql, name.utf8_string());
}

double Project::FindLiquidMeqlValue(const wxString& name, long liquidId) const
{
    const DetailData* d = FindLiquidDetail(name, liquidId);
    if (!d)
        return 0.0;
    // A detail kept in meq/m3 is brought to meq/l: 1500 becomes 1.5. Any other unit is returned as
    // stored, and a missing detail gives 0.
    if (d->GetUnit() == "meq/m3")
        return d->GetDoubleValue() * 0.001;
    return d->GetDoubleValue();
}

void Project::SetInputWaterAnalysis(const LiquidData& analysis)
{
    LiquidData* feed1 = GetLiquid(1);
    if (!feed1)
        return;
    // The group is loaded first so that the values of the analysis are copied over it, not the
    // other way round.
    feed1->GetDetails().LoadGroup("BASE", "liquid");
    feed1->GetDetails().CopyValues(analysis.GetDetails());
    // Read after the copy, so the flag is taken from the feed as just filled; a missing flag
    // counts as false.
    const DetailData* extended = feed1->FindDetail("liquid/analysis.extended");
    // The analysis counts by its .meql values. Entered amounts are first made to fit them, then
    // NormalizeIons derives .meql and .mgl from those amounts, and both calls need the same flag
    // to treat the carbonic species alike.
    RestateEnteredValues(1, extended ? extended->GetBoolValue() : false);
    NormalizeIons(1, extended ? extended->GetBoolValue() : false);
    SetStatus(1);
    if (m_moduleType == "RO" || m_moduleType == "VOZI")
    {
        if (DetailData* d = FindDetail("arrangement/recalculate"))
            d->SetValue(true);
        if (DetailData* d = feed1->FindDetail("liquid/balance.auto"))
            d->SetValue(true);
    }
    if (m_moduleType == "UF")
    {
        // Only UF replaces the permeate type; a feed of any other water type keeps it.
        if (DetailData* d = feed1->FindDetail("liquid/water.type"); d && d->GetStringValue() == "WT_PERMEATE")
            d->SetValue(wxString("WT_POTABLE_SDI_3"));
    }
}

void Project::SetInputWaterFlow(double flow)
{
    if (LiquidData* feed1 = GetLiquid(1))
        if (DetailData* d = feed1->GetDetails().TryGetDetail("liquid/flow.rate"))
            d->SetValue(flow);
}

void Project::SetAdditionalWaterInformations(LiquidData* const target)
{
    if (!target)
        return;
    const LiquidData* blend = GetLiquid(0);
    if (!blend)
        return;
    // toc is not in this list, so the target keeps its own. A value is handed on only where both
    // waters have the detail; otherwise the target's stays as it is.
    for (const char* info : {"turbidity", "sdi", "tss", "fe.total", "cl.free", "h2s"})
    {
        const wxString key = wxString("liquid/") + info;
        const DetailData* source = blend->GetDetails().TryGetDetail(key);
        DetailData* dest = target->GetDetails().TryGetDetail(key);
        if (source && dest)
            dest->SetValue(source->GetDoubleValue());
    }
}

// The membrane calculation balances the ions without hydrogen and hydroxide, while a dose or a
// CO2 removal keeps the alkalinity with them (an acid-dosed water its free acid). Balanced again
// by the next step, the water would gain sodium or chloride for the change of its hydrogen, and
// that step would work with solids the plant does not deliver.
void Project::HandOnAsCalculated(LiquidData& water)
{
    if (DetailData* d = water.GetDetails().TryGetDetail("liquid/balance.auto"))
        d->SetValue(false);
}

void Project::CalculateFeed()
{
    // The calculation works on the loaded config, and its result reaches the project only through
    // SaveFeed. If Calculate throws, nothing of the result is saved.
    const FeedConfig config = DetailUtility::LoadFeedConfig(this);
    FeedCalculation calculation(config);
    calculation.Calculate();
    DetailUtility::SaveFeed(this, calculation.GetResult());
}

void Project::CalculateFeedAheadOfDesign()
{
    // With one feed the design water is the feed as it is stored, which the design's feed
    // calculation copies before it works the feed out anew: a water designed for without this
    // would keep what the feed held before (a typed carbon dioxide once it is to be calculated).
    // The calculation here clears the request to mix the blend of two or three feeds; the
    // design's own finds the blend still the mix of its feeds and mixes it again.
    CalculateFeed();
}
