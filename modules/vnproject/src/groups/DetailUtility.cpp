#include <vnproject/groups/DetailUtility.h>

#include <vnproject/AsciiText.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

const char* const kLoadKeys[] = {"na",  "ca",   "mg",  "k",  "sr",       "ba",     "nh4",    "fe2",
                                 "mn",  "al",   "x1",  "x2", "na.plus",  "h.plus", "cl",     "so4",
                                 "co3", "hco3", "no3", "f",  "sio2",     "b",      "po4",    "br",
                                 "as3", "as5",  "y1",  "y2", "oh.minus", "co2",    "cl.plus"};
const char* const kSaveKeys[] = {"na",  "ca",     "mg",       "k",   "sr",      "ba",     "nh4",
                                 "fe2", "mn",     "al",       "cl",  "so4",     "co3",    "hco3",
                                 "no3", "f",      "sio2",     "b",   "po4",     "br",     "as3",
                                 "as5", "h.plus", "oh.minus", "co2", "na.plus", "cl.plus"};
const char* const kEnteredKeys[] = {"na",  "ca", "mg",  "k",   "sr",     "ba",       "nh4", "fe2",  "mn",
                                    "al",  "cl", "so4", "co3", "hco3",   "no3",      "f",   "sio2", "b",
                                    "po4", "br", "as3", "as5", "h.plus", "oh.minus", "co2"};
const char* const kSummaryKeys[] = {"na",   "ca", "mg",  "k",   "sr",  "ba",   "nh4", "fe2",
                                    "mn",   "al", "cl",  "so4", "co3", "hco3", "no3", "f",
                                    "sio2", "b",  "po4", "br",  "as3", "as5",  "co2"};

using UnitMember = std::string LiquidUnits::*;
struct UnitKey
{
    const char* key;
    UnitMember member;
};
const UnitKey kUnitKeys[] = {
    {"na", &LiquidUnits::na},        {"ca", &LiquidUnits::ca},
    {"mg", &LiquidUnits::mg},        {"k", &LiquidUnits::k},
    {"sr", &LiquidUnits::sr},        {"ba", &LiquidUnits::ba},
    {"nh4", &LiquidUnits::nh4},      {"fe2", &LiquidUnits::fe2},
    {"mn", &LiquidUnits::mn},        {"al", &LiquidUnits::al},
    {"x1", &LiquidUnits::x1},        {"x2", &LiquidUnits::x2},
    {"h.plus", &LiquidUnits::hPlus}, {"cl", &LiquidUnits::cl},
    {"so4", &LiquidUnits::so4},      {"co3", &LiquidUnits::co3},
    {"hco3", &LiquidUnits::hco3},    {"no3", &LiquidUnits::no3},
    {"f", &LiquidUnits::f},          {"sio2", &LiquidUnits::sio2},
    {"b", &LiquidUnits::b},          {"po4", &LiquidUnits::po4},
    {"br", &LiquidUnits::br},        {"as3", &LiquidUnits::as3},
    {"as5", &LiquidUnits::as5},      {"y1", &LiquidUnits::y1},
    {"y2", &LiquidUnits::y2},        {"oh.minus", &LiquidUnits::ohMinus},
    {"co2", &LiquidUnits::co2},
};

// Main scalar details written before the optional values; an optional value whose detail is one
// of these shares it with the main value and must not overwrite it.
const char* const kMainScalarKeys[] = {"liquid/temp",      "liquid/ph",     "liquid/flow.rate",
                                       "liquid/tds",       "liquid/tss",    "liquid/turbidity",
                                       "liquid/cond",      "liquid/cond25", "liquid/ionic.strength",
                                       "liquid/p.osmotic", "liquid/toc"};

int IonIndex(const char* key)
{
    static const std::map<std::string, int> indices = []
    {
        std::map<std::string, int> m;
        for (int i = 0; i < Ions::Count; ++i)
            m.emplace(Ions::EntryKey(i), i);
        return m;
    }();
    return indices.at(key);
}

// The detail keys of the ions, made once: every load and store of a water reads and writes
// about two hundred of them, and making each key from its parts again (through the locale)
// cost more than the water calculation itself.
enum IonSuffix
{
    Meql,
    Mgl,
    Orig,
    Unit,
    Plain,
    SuffixCount
};

const wxString& IonKey(int ion, IonSuffix suffix)
{
    static const std::vector<std::array<wxString, SuffixCount>> keys = []
    {
        static const char* const suffixes[SuffixCount] = {".meql", ".mgl", ".orig", ".unit", ""};
        std::vector<std::array<wxString, SuffixCount>> all(Ions::Count);
        for (int i = 0; i < Ions::Count; ++i)
            for (int s = 0; s < SuffixCount; ++s)
                all[i][s] = asciitext::Text((std::string("liquid/") + Ions::EntryKey(i) + suffixes[s]).c_str());
        return all;
    }();
    return keys[static_cast<std::size_t>(ion)][suffix];
}

// The ion indices of a table of ion keys, in table order.
template <std::size_t N> std::array<int, N> IndicesOf(const char* const (&keys)[N])
{
    std::array<int, N> indices{};
    for (std::size_t i = 0; i < N; ++i)
        indices[i] = IonIndex(keys[i]);
    return indices;
}

const auto& LoadIons()
{
    static const auto indices = IndicesOf(kLoadKeys);
    return indices;
}

const auto& SaveIons()
{
    static const auto indices = IndicesOf(kSaveKeys);
    return indices;
}

const auto& EnteredIons()
{
    static const auto indices = IndicesOf(kEnteredKeys);
    return indices;
}

const auto& SummaryIons()
{
    static const auto indices = IndicesOf(kSummaryKeys);
    return indices;
}

// The keys of the optional values of a water and of their flags.
struct OptionalKeys
{
    wxString value;
    wxString enabled;
};

const std::vector<OptionalKeys>& OptionalValueKeys(std::size_t count)
{
    static const std::vector<OptionalKeys> keys = [count]
    {
        std::vector<OptionalKeys> all;
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::string key = std::string("liquid/") + Liquid::OptionalValueName(static_cast<int>(i));
            all.push_back({asciitext::Text(key.c_str()), asciitext::Text((key + ".enabled").c_str())});
        }
        return all;
    }();
    return keys;
}

// Reads a required double into the target; a missing detail is logged by the list and leaves
// the target unchanged.
void ReadDouble(const DetailList& details, const wxString& key, double& target)
{
    if (const DetailData* d = details.GetDetail(key))
        target = d->GetDoubleValue();
}

// The keys written as literals are ASCII: made without the locale's conversion.
void ReadDouble(const DetailList& details, const char* key, double& target)
{
    ReadDouble(details, asciitext::Text(key), target);
}

void RequireFinite(double value, const wxString& what)
{
    if (!std::isfinite(value))
        throw std::invalid_argument(
            ("The water analysis cannot be stored: " + what + " is not a finite number.").utf8_string());
}

// The text of the key is made only for the message.
void RequireFinite(double value, const char* what)
{
    if (!std::isfinite(value))
        RequireFinite(value, wxString(what));
}

void WriteDouble(DetailList& details, const wxString& key, double value)
{
    RequireFinite(value, key);
    if (DetailData* d = details.GetDetail(key))
        d->SetValue(value);
}

void WriteDouble(DetailList& details, const char* key, double value)
{
    RequireFinite(value, key);
    WriteDouble(details, asciitext::Text(key), value);
}

void WriteText(DetailList& details, const wxString& key, const wxString& value)
{
    if (DetailData* d = details.GetDetail(key))
        d->SetValue(value);
}

void WriteText(DetailList& details, const char* key, const char* value)
{
    WriteText(details, asciitext::Text(key), wxString(value));
}

// The details a water may lack (its analysis type, its water type, the optional values) are looked
// up like every other, so that a missing one leaves its line in the log.
int32_t InputModeOf(const DetailList& details)
{
    const DetailData* d = details.GetDetail("liquid/analysis.type");
    if (!d)
        return Liquid::Full;
    const wxString text = d->GetStringValue();
    if (text == "SHORT_TDS")
        return Liquid::ShortTds;
    if (text == "SHORT_COND")
        return Liquid::ShortCond;
    return Liquid::Full;
}

int32_t TemperatureUnitOf(const wxString& text)
{
    if (text == "K")
        return Temperature::Kelvin;
    if (text.IsSameAs(wxString::FromUTF8("\xC2\xB0"
                                         "F"),
                      false))
        return Temperature::Fahrenheit;
    return Temperature::Celsius;
}

bool IsMainScalar(const wxString& key)
{
    for (const char* k : kMainScalarKeys)
        if (key == k)
            return true;
    return false;
}

double SettingValue(const Project* project, const char* name)
{
    const DetailData d = Settings::GetSetting(project->GetModuleType(), name, "-", "-", "-");
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

bool ProjectBool(const Project* project, const wxString& name)
{
    const DetailData* d = project->FindDetail(name);
    return d ? d->GetBoolValue() : false;
}

// ---- validation before anything is written --------------------------------------------------

template <std::size_t N> void CheckIons(const Ions& ions, const std::array<int, N>& indices, IonSuffix suffix)
{
    for (int ion : indices)
        if (!std::isfinite(ions.Entry(ion).value))
            RequireFinite(ions.Entry(ion).value, IonKey(ion, suffix));
}

void CheckLiquid(const Liquid& l)
{
    CheckIons(l.meql, SaveIons(), Meql);
    CheckIons(l.mgl, SaveIons(), Mgl);
    const std::pair<double, const char*> scalars[] = {
        {l.temperature.GetCelsius(), "liquid/temp"},
        {l.ph, "liquid/ph"},
        {l.flowRate, "liquid/flow.rate"},
        {l.tds, "liquid/tds"},
        {l.tss, "liquid/tss"},
        {l.turbidity, "liquid/turbidity"},
        {l.conductivity, "liquid/cond"},
        {l.conductivity25, "liquid/cond25"},
        {l.ionicStrength, "liquid/ionic.strength"},
        {l.osmoticPressure, "liquid/p.osmotic"},
        {l.toc, "liquid/toc"},
        {l.GetSumCations(), "liquid/sum.c.meql"},
        {l.GetSumAnions(), "liquid/sum.a.meql"},
        {l.a1, "summary/a1"},
        {l.a2, "summary/a2"},
        {l.a3, "summary/a3"},
        {l.gh, "summary/gh"},
        {l.gs, "summary/gs"},
        {l.gsc, "summary/gsc"},
        {l.gsa, "summary/gsa"},
        {l.alkalinity, "summary/alk"},
        {l.monoGsc, "summary/mono_gsc"},
        {l.caGsc, "summary/ca_gsc"},
        {l.naGsc, "summary/na_gsc"},
        {l.khGsc, "summary/kh_gsc"},
        {l.mgGh, "summary/mg_gh"},
        {l.khGh, "summary/kh_gh"},
        {l.so4A1, "summary/so4_a1"},
        {l.sio2A2, "summary/sio2_a2"},
        {l.a2A1a2, "summary/a2_a1a2"},
        {l.concCaMg, "summary/conc.ca.mg"},
        {l.concSr, "summary/conc.sr"},
        {l.concBa, "summary/conc.ba"},
    };
    for (const auto& [value, key] : scalars)
        RequireFinite(value, key);
    const auto& optional = OptionalValueKeys(l.optionalValues.size());
    for (std::size_t i = 0; i < l.optionalValues.size(); ++i)
        if (!std::isfinite(l.optionalValues[i].value))
            RequireFinite(l.optionalValues[i].value, optional[i].value);
}

void CheckSummary(const Liquid& l)
{
    CheckIons(l.meql, SummaryIons(), Plain);
    const std::pair<double, const char*> scalars[] = {
        {l.temperature.GetCelsius(), "liquid/temp"},
        {l.ph, "liquid/ph"},
        {l.a1, "liquid/a1"},
        {l.a2, "liquid/a2"},
        {l.gh, "liquid/gh"},
        {l.gs, "liquid/gs"},
        {l.gsc, "liquid/gsc"},
        {l.gsa, "liquid/gsa"},
        {l.caGsc, "liquid/ca_gsc"},
        {l.naGsc, "liquid/na_gsc"},
        {l.khGsc, "liquid/kh_gsc"},
        {l.mgGh, "liquid/mg_gh"},
        {l.khGh, "liquid/kh_gh"},
        {l.so4A1, "liquid/so4_a1"},
        {l.sio2A2, "liquid/sio2_a2"},
        {l.a2A1a2, "liquid/a2_a1a2"},
        {l.a1A3, "liquid/a1_a3"},
        {l.a2nrA3, "liquid/a2nr_a3"},
        {l.co2Nk, "liquid/co2.nk"},
        {l.monoGsc, "liquid/mono_gsc"},
        {l.so4Gsa, "liquid/so4_gsa"},
        {l.alkalinity, "liquid/alkalinity"},
    };
    for (const auto& [value, key] : scalars)
        RequireFinite(value, key);
}

// ---- writing (after validation) -----------------------------------------------------------

void WriteIons(const Ions& ions, DetailList& details, IonSuffix suffix)
{
    for (int ion : SaveIons())
        WriteDouble(details, IonKey(ion, suffix), ions.Entry(ion).value);
}

void WriteLiquid(const Liquid& l, DetailList& details)
{
    WriteIons(l.meql, details, Meql);
    WriteIons(l.mgl, details, Mgl);

    const int32_t mode = InputModeOf(details);
    if (mode == Liquid::ShortTds || mode == Liquid::ShortCond)
    {
        WriteText(details, "liquid/na.unit", "mg/l");
        WriteText(details, "liquid/cl.unit", "mg/l");
        WriteDouble(details, "liquid/na.orig", l.mgl.na.value);
        WriteDouble(details, "liquid/cl.orig", l.mgl.cl.value);
    }

    WriteDouble(details, "liquid/temp", l.temperature.GetCelsius());
    WriteDouble(details, "liquid/ph", l.ph);
    WriteDouble(details, "liquid/flow.rate", l.flowRate);
    if (DetailData* d = details.TryGetDetail("liquid/flow.rate"))
        d->SetNeedsInit(false);
    WriteDouble(details, "liquid/tds", l.tds);
    WriteDouble(details, "liquid/tss", l.tss);
    WriteDouble(details, "liquid/turbidity", l.turbidity);
    WriteDouble(details, "liquid/cond", l.conductivity);
    WriteDouble(details, "liquid/cond25", l.conductivity25);
    WriteDouble(details, "liquid/ionic.strength", l.ionicStrength);
    WriteDouble(details, "liquid/p.osmotic", l.osmoticPressure);
    WriteDouble(details, "liquid/toc", l.toc);
    WriteDouble(details, "liquid/na.meql", l.meql.na.value);
    WriteDouble(details, "liquid/na.mgl", l.mgl.na.value);
    WriteDouble(details, "liquid/cl.meql", l.meql.cl.value);
    WriteDouble(details, "liquid/cl.mgl", l.mgl.cl.value);
    WriteDouble(details, "liquid/sum.c.meql", l.GetSumCations());
    WriteDouble(details, "liquid/sum.a.meql", l.GetSumAnions());
    WriteDouble(details, "summary/a1", l.a1);
    WriteDouble(details, "summary/a2", l.a2);
    WriteDouble(details, "summary/a3", l.a3);
    WriteDouble(details, "summary/gh", l.gh);
    WriteDouble(details, "summary/gs", l.gs);
    WriteDouble(details, "summary/gsc", l.gsc);
    WriteDouble(details, "summary/gsa", l.gsa);
    // ALK of the water's summary is its hydrogen carbonate in meq/l, as the summary calculation of
    // the analysis pages stores it; the hardness-to-alkalinity ratio is no concentration.
    WriteDouble(details, "summary/alk", l.meql.hco3.value);
    WriteDouble(details, "summary/mono_gsc", l.monoGsc);
    WriteDouble(details, "summary/ca_gsc", l.caGsc);
    WriteDouble(details, "summary/na_gsc", l.naGsc);
    WriteDouble(details, "summary/kh_gsc", l.khGsc);
    WriteDouble(details, "summary/mg_gh", l.mgGh);
    WriteDouble(details, "summary/kh_gh", l.khGh);
    WriteDouble(details, "summary/so4_a1", l.so4A1);
    WriteDouble(details, "summary/sio2_a2", l.sio2A2);
    WriteDouble(details, "summary/a2_a1a2", l.a2A1a2);
    WriteDouble(details, "summary/conc.ca.mg", l.concCaMg);
    WriteDouble(details, "summary/conc.sr", l.concSr);
    WriteDouble(details, "summary/conc.ba", l.concBa);

    const auto& optional = OptionalValueKeys(l.optionalValues.size());
    for (std::size_t i = 0; i < l.optionalValues.size(); ++i)
    {
        const wxString& key = optional[i].value;
        DetailData* value = details.GetDetail(key);
        DetailData* enabled = details.GetDetail(optional[i].enabled);
        if (!value || !enabled)
            continue;
        // The optional TSS lives in the same detail as the main TSS: only its flag is written,
        // so the main value just written is kept.
        if (!IsMainScalar(key))
            value->SetValue(l.optionalValues[i].value);
        enabled->SetValue(l.optionalValues[i].enabled);
    }
}

void WriteSummary(Project* project, const Liquid& l)
{
    auto put = [project](const auto& name, double value)
    {
        RequireFinite(value, name);
        if (DetailData* d = project->FindDetail(asciitext::Text(name)))
            d->SetValue(value);
    };
    for (int ion : SummaryIons())
    {
        const wxString& name = IonKey(ion, Plain);
        RequireFinite(l.meql.Entry(ion).value, name);
        if (DetailData* d = project->FindDetail(name))
            d->SetValue(l.meql.Entry(ion).value);
    }
    put("liquid/temp", l.temperature.GetCelsius());
    put("liquid/ph", l.ph);
    put("liquid/a1", l.a1);
    put("liquid/a2", l.a2);
    put("liquid/gh", l.gh);
    put("liquid/gs", l.gs);
    put("liquid/gsc", l.gsc);
    put("liquid/gsa", l.gsa);
    put("liquid/ca_gsc", l.caGsc);
    put("liquid/na_gsc", l.naGsc);
    put("liquid/kh_gsc", l.khGsc);
    put("liquid/mg_gh", l.mgGh);
    put("liquid/kh_gh", l.khGh);
    put("liquid/so4_a1", l.so4A1);
    put("liquid/sio2_a2", l.sio2A2);
    put("liquid/a2_a1a2", l.a2A1a2);
    put("liquid/a3", l.gsa);
    put("liquid/a1_a3", l.a1A3);
    put("liquid/a2nr_a3", l.a2nrA3);
    put("liquid/co2.nk", l.co2Nk);
    put("liquid/mono_gsc", l.monoGsc);
    put("liquid/so4_gsa", l.so4Gsa);
    put("liquid/alkalinity", l.alkalinity);
}

void CheckBlend(const FeedResult& result)
{
    CheckLiquid(result.blend);
    CheckIons(result.blend.mgl, EnteredIons(), Orig);
    if (!result.flowFractions.empty())
        RequireFinite(result.flowFractions.front(), "liquid/flow.fraction");
}

void WriteBlend(Project* project, const FeedResult& result)
{
    DetailList& blend = project->GetLiquidDetails(0);
    WriteLiquid(result.blend, blend);
    if (result.blended)
    {
        // A mixed blend is at the temperature of its feeds: it becomes the blend's entered
        // temperature, in the unit the blend shows, so the blend page shows what the design
        // takes and a later calculation from the blend as entered keeps it.
        wxString unit;
        if (const DetailData* d = blend.TryGetDetail("liquid/temp.unit"))
            unit = d->GetStringValue();
        WriteDouble(blend, "liquid/temp.orig", result.blend.temperature.ConvertTo(TemperatureUnitOf(unit)).value);
    }
    if (ProjectBool(project, "arrangement/calculate.blend"))
    {
        // The mg/l set keeps the unit texts of the meq/l set it came from; as entered values its
        // numbers are mg/l and are stored so, or the next step would read them as meq/l.
        Ions entered = result.blend.mgl;
        for (int i = 0; i < Ions::Count; ++i)
            entered.Entry(i).unit = "mg/l";
        DetailUtility::SaveOrigIonsToDetailList(entered, blend);
    }
    if (DetailData* d = blend.GetDetail("liquid/water.type"))
        d->SetValue(wxString(result.waterType));
    if (!result.flowFractions.empty())
        WriteDouble(blend, "liquid/flow.fraction", result.flowFractions.front());
}

// Whether the blend of several feeds, as stored, is the water they mix to: its ions, the carbon
// dioxide and hydrogen carbonate among them, and its temperature those of mixing the feeds as
// they stand now (a mix is at their flow-weighted temperature; one typed for the blend keeps it
// as it stands). Its pH is not compared: a blend taken as it stands gets the feeds' mean pH,
// whatever pH it had, so a blend mixed before whose flows moved and came back, or whose pH alone
// was typed, holds the mixed ions beside a mean pH that is not theirs.
bool IsStoredMix(const FeedConfig& config)
{
    FeedConfig mixing = config;
    mixing.calculateBlend = true;
    FeedCalculation calculation(mixing);
    try
    {
        calculation.Calculate();
    }
    catch (const std::exception&)
    {
        // Feeds that cannot be mixed: the feed calculation itself reports why.
        return false;
    }
    const Liquid& mix = calculation.GetResult().blend;
    const Liquid& stored = config.blendInput.liquid;
    const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
    for (int ion : SaveIons())
        if (!same(stored.meql.Entry(ion).value, mix.meql.Entry(ion).value))
            return false;
    return same(stored.temperature.GetCelsius(), mix.temperature.GetCelsius());
}

} // namespace

namespace DetailUtility
{

Ions LoadMeqlIonsFromDetailList(const DetailList& details)
{
    Ions ions("meq/l");
    for (int ion : LoadIons())
        ReadDouble(details, IonKey(ion, Meql), ions.Entry(ion).value);
    return ions;
}

Ions LoadMglIonsFromDetailList(const DetailList& details)
{
    Ions ions("mg/l");
    for (int ion : LoadIons())
        ReadDouble(details, IonKey(ion, Mgl), ions.Entry(ion).value);
    return ions;
}

LiquidUnits LoadIonUnitsFromDetailList(const DetailList& details)
{
    LiquidUnits units;
    static const std::vector<std::pair<int, UnitMember>> members = []
    {
        std::vector<std::pair<int, UnitMember>> all;
        for (const auto& [key, member] : kUnitKeys)
            all.emplace_back(IonIndex(key), member);
        return all;
    }();
    for (const auto& [ion, member] : members)
        if (const DetailData* d = details.GetDetail(IonKey(ion, Unit)))
            units.*member = d->GetStringValue().utf8_string();
    return units;
}

Liquid LoadLiquidFromDetailList(const DetailList& details)
{
    Liquid l;
    l.meql = LoadMeqlIonsFromDetailList(details);
    l.mgl = LoadMglIonsFromDetailList(details);

    wxString unitText;
    if (const DetailData* d = details.GetDetail("liquid/temp.unit"))
        unitText = d->GetStringValue();
    double t = 0.0;
    ReadDouble(details, "liquid/temp.orig", t);
    l.temperature = Temperature(t, TemperatureUnitOf(unitText));

    ReadDouble(details, "liquid/ph", l.ph);
    ReadDouble(details, "liquid/flow.rate", l.flowRate);
    ReadDouble(details, "liquid/tds.short", l.tdsShort);
    ReadDouble(details, "liquid/cond.short", l.conductivityShort);
    ReadDouble(details, "summary/mono_gsc", l.monoGsc);
    ReadDouble(details, "summary/ca_gsc", l.caGsc);
    ReadDouble(details, "summary/na_gsc", l.naGsc);
    ReadDouble(details, "summary/kh_gsc", l.khGsc);
    ReadDouble(details, "summary/mg_gh", l.mgGh);
    ReadDouble(details, "summary/kh_gh", l.khGh);
    ReadDouble(details, "summary/so4_a1", l.so4A1);
    ReadDouble(details, "summary/sio2_a2", l.sio2A2);
    ReadDouble(details, "summary/a2_a1a2", l.a2A1a2);
    ReadDouble(details, "liquid/tds", l.tds);
    ReadDouble(details, "liquid/tss", l.tss);
    ReadDouble(details, "liquid/turbidity", l.turbidity);
    ReadDouble(details, "liquid/cond", l.conductivity);
    ReadDouble(details, "liquid/toc", l.toc);
    ReadDouble(details, "liquid/p.osmotic", l.osmoticPressure);
    ReadDouble(details, "liquid/ionic.strength", l.ionicStrength);
    ReadDouble(details, "liquid/sdi", l.sdi);
    l.inputMode = InputModeOf(details);

    const auto& optional = OptionalValueKeys(l.optionalValues.size());
    for (std::size_t i = 0; i < l.optionalValues.size(); ++i)
    {
        const DetailData* value = details.GetDetail(optional[i].value);
        const DetailData* enabled = details.GetDetail(optional[i].enabled);
        if (value && enabled)
            l.optionalValues[i] = EnabledValue{value->GetDoubleValue(), enabled->GetBoolValue()};
    }
    return l;
}

Liquid::InputLiquidCalculationConfig LoadLiquidCalculationConfig(const Project* project, int liquidId)
{
    Liquid::InputLiquidCalculationConfig config;
    auto flag = [&](const char* name)
    {
        const DetailData* d = project->FindLiquidDetail(name, liquidId);
        return d ? d->GetBoolValue() : false;
    };
    config.balanceAuto = flag("liquid/balance.auto");
    config.balancePh = flag("liquid/balance.ph");
    config.calculateCo2 = flag("liquid/calculate.co2");
    return config;
}

PerLiquidInput GetLiquidInput(const Project* project, int liquidId)
{
    const DetailList& details = project->GetLiquidDetails(liquidId);
    PerLiquidInput input;
    input.liquid = LoadLiquidFromDetailList(details);
    input.units = LoadIonUnitsFromDetailList(details);
    input.config = LoadLiquidCalculationConfig(project, liquidId);
    const DetailData* flow = details.GetDetail("liquid/flow.rate");
    input.flowRateNeedsInit = flow && flow->NeedsInit();
    if (const DetailData* type = details.GetDetail("liquid/water.type"))
        input.waterType = type->GetStringValue().utf8_string();
    return input;
}

FeedConfig LoadFeedConfig(const Project* project)
{
    FeedConfig config;
    long n = 0;
    if (const DetailData* d = project->FindDetail("arrangement/feed.count"))
        n = d->GetLongValue();
    config.calculateBlend = ProjectBool(project, "arrangement/calculate.blend");
    for (long i = 1; i <= n; ++i)
        config.feeds.push_back(GetLiquidInput(project, static_cast<int>(i)));
    config.blendInput = GetLiquidInput(project, 0);
    config.initialFlowRate = SettingValue(project, "flow.rate.init");
    if (n == 1)
    {
        config.blendInput = config.feeds.front();
        config.calculateBlend = true;
    }
    // A blend taken as it stands takes the feeds' mean pH. For a blend that is the mix of its
    // feeds that would leave the mixed ions, carbon dioxide and hydrogen carbonate with a pH that
    // is not theirs, after any calculation that was not asked to mix (a design started by another
    // page): such a blend is mixed again, which gives it back as it is, or with the mixed
    // water's pH again where a calculation before took it as it stood.
    if (n > 1 && !config.calculateBlend && IsStoredMix(config))
        config.calculateBlend = true;
    config.balanceTolerance = SettingValue(project, "tol.balance") / 100.0;
    config.khGscLimit = SettingValue(project, "kh.gsc.limit");
    config.a2A1a2Limit = SettingValue(project, "a2.a1a2.limit");
    return config;
}

void SaveMeqlIonsToDetailList(const Ions& ions, DetailList& details)
{
    CheckIons(ions, SaveIons(), Meql);
    WriteIons(ions, details, Meql);
}

void SaveMglIonsToDetailList(const Ions& ions, DetailList& details)
{
    CheckIons(ions, SaveIons(), Mgl);
    WriteIons(ions, details, Mgl);
}

void SaveCarbonToDetailList(const Liquid& liquid, DetailList& details)
{
    for (const auto& [key, member] : {std::pair{"co2", &Ions::co2}, std::pair{"hco3", &Ions::hco3}})
    {
        const double mgl = (liquid.mgl.*member).value;
        const double meql = (liquid.meql.*member).value;
        const wxString name = wxString("liquid/") + key;
        for (const auto& [suffix, value] : {std::pair{".meql", meql}, std::pair{".mgl", mgl}, std::pair{".orig", mgl}})
            if (DetailData* d = details.TryGetDetail(name + suffix))
                d->SetValue(value);
        if (DetailData* d = details.TryGetDetail(name + ".unit"))
            d->SetValue(wxString("mg/l"));
    }
}

void SaveOrigIonsToDetailList(const Ions& ions, DetailList& details)
{
    CheckIons(ions, EnteredIons(), Orig);
    for (int index : EnteredIons())
    {
        const IonValue& ion = ions.Entry(index);
        WriteDouble(details, IonKey(index, Orig), ion.value);
        WriteText(details, IonKey(index, Unit), wxString::FromUTF8(ion.unit));
    }
}

void SaveLiquidToDetailList(const Liquid& liquid, DetailList& details)
{
    CheckLiquid(liquid);
    WriteLiquid(liquid, details);
}

void SaveLiquid(Project* project, const Liquid& liquid, int liquidId)
{
    SaveLiquidToDetailList(liquid, project->GetLiquidDetails(liquidId));
}

void SaveBlend(Project* project, const FeedResult& result)
{
    CheckBlend(result);
    WriteBlend(project, result);
}

void SaveFeed(Project* project, const FeedResult& result)
{
    // Everything is checked first so that a result that cannot be stored changes nothing.
    CheckBlend(result);
    const std::size_t saved = result.flowFractions.empty()
                                  ? 0
                                  : std::min(result.flowFractions.size() - 1, result.feedLiquids.size());
    for (std::size_t i = 0; i < saved; ++i)
    {
        RequireFinite(result.flowFractions[i + 1], "liquid/flow.fraction");
        CheckLiquid(result.feedLiquids[i]);
        project->GetLiquidDetails(static_cast<long>(i + 1)); // the water must exist
    }
    CheckSummary(result.balancedBlend);

    WriteBlend(project, result);
    for (std::size_t i = 0; i < saved; ++i)
    {
        DetailList& feed = project->GetLiquidDetails(static_cast<long>(i + 1));
        WriteDouble(feed, "liquid/flow.fraction", result.flowFractions[i + 1]);
        WriteLiquid(result.feedLiquids[i], feed);
    }
    if (DetailData* d = project->FindDetail("arrangement/calculate.blend"))
        d->SetValue(false);
    WriteSummary(project, result.balancedBlend);
}

} // namespace DetailUtility
