/*
 * Carries water analyses between the calculation's Liquid objects and the detail lists of the
 * project: feed waters under "liquid/" keys, streams and post-treatment steps under "stream/"
 * keys. ROStreamIonKeys fixes the ions and their order, and the tables of detail names and ion
 * indices are derived from it, so position i means the same ion in all of them. A detail that a
 * list lacks raises an exception instead of being passed over. SaveLiquidToStream also judges the
 * saturation values and leaves its verdict in the liquid. The functions at the end store an
 * element's specification and collect the settings from which the overview and pass configurations
 * are made.
 */
#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

#include <vnproject/groups/DetailUtility.h>

#include <vncore/IonTable.h>

#include <cmath>
#include <vector>
#include <iterator>
#include <algorithm>
#include <map>
#include <stdexcept>

using ro_detail::Number;

namespace {

// Turns an ion key into its entry number through a map that is built once from Ions::EntryKey. An
// unknown key is a mistake in the program's own key list, not in a project, hence the logic_error.
int IonIndex(const std::string& key)
{
    static const std::map<std::string, int> indices = [] {
        std::map<std::string, int> m;
        for (int i = 0; i < Ions::Count; ++i)
            m[Ions::EntryKey(i)] = i;
        return m;
    }();
    auto it = indices.find(key);
    if (it == indices.end())
        throw std::logic_error("Unknown ion key " + key);
    return it->second;
}

// The reference points into the set passed in and is valid no longer than that set.
const IonValue& Ion(const Ions& ions, const std::string& key)
{
    return ions.Entry(IonIndex(key));
}

// Entry indices of ROStreamIonKeys, in its order.
const std::vector<int>& StreamIonIndices()
{
    // Resolved once, so that loops over the ions need no lookup by text.
    static const std::vector<int> indices = [] {
        std::vector<int> v;
        for (const std::string& key : ROStreamIonKeys())
            v.push_back(IonIndex(key));
        return v;
    }();
    return indices;
}

// The detail names prefix + key + suffix of the stream ions, in ROStreamIonKeys order.
const std::vector<wxString>& StreamIonNames(const char* prefix, const char* suffix)
{
    // One set of tables per thread, so no locking is needed. A std::map keeps its elements in
    // place when others are added, which lets callers hold several of the returned references at
    // once, as LoadLiquidIons does with four.
    thread_local std::map<std::string, std::vector<wxString>> tables;
    std::string id = prefix;
    // The separator keeps different pairs apart: without it "a" with "bc" and "ab" with "c" would
    // share one table.
    id += '\x1f';
    id += suffix;
    auto it = tables.find(id);
    if (it == tables.end()) {
        std::vector<wxString> names;
        for (const std::string& key : ROStreamIonKeys())
            names.push_back(ROProject::DetailName(prefix + key + suffix));
        it = tables.emplace(id, std::move(names)).first;
    }
    return it->second;
}

// Finds a detail or throws with its name, so callers can use the result without a check and the
// message says which key is absent.
DetailData& Require(DetailList& list, const wxString& name)
{
    DetailData* d = list.TryGetDetail(name);
    if (!d)
        throw std::runtime_error("Reverse osmosis: detail " + name.utf8_string() + " is missing");
    return *d;
}

// The same for lists that are only read.
const DetailData& Require(const DetailList& list, const wxString& name)
{
    const DetailData* d = list.TryGetDetail(name);
    if (!d)
        throw std::runtime_error("Reverse osmosis: detail " + name.utf8_string() + " is missing");
    return *d;
}

// Accepts whole-number details as well as doubles, since Number converts both.
double Value(const DetailList& list, const wxString& name)
{
    return Number(Require(list, name));
}

// Fills both concentration sets of a liquid from the "liquid/" details.
void LoadLiquidIons(Liquid& liquid, const DetailList& details)
{
    const std::vector<wxString>& meqlNames = StreamIonNames("liquid/", ".meql");
    const std::vector<wxString>& mglNames = StreamIonNames("liquid/", ".mgl");
    const std::vector<wxString>& meqlPlusNames = StreamIonNames("liquid/", ".plus.meql");
    const std::vector<wxString>& mglPlusNames = StreamIonNames("liquid/", ".plus.mgl");
    const std::vector<std::string>& keys = ROStreamIonKeys();
    const std::vector<int>& indices = StreamIonIndices();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        double meql = Value(details, meqlNames[i]);
        double mgl = Value(details, mglNames[i]);
        // Sodium and chloride are stored in two parts, the base value and a "plus" amount, and the
        // calculation needs their sum: 5.0 and 0.4 give 5.4.
        if (keys[i] == "na" || keys[i] == "cl") {
            meql += Value(details, meqlPlusNames[i]);
            mgl += Value(details, mglPlusNames[i]);
        }
        // Replaces the whole entry including its unit text, unlike LoadIonsFromDetails, which sets
        // just the number.
        liquid.meql.Entry(indices[i]) = IonValue(meql, "meq/l");
        liquid.mgl.Entry(indices[i]) = IonValue(mgl, "mg/l");
    }
}

// Returns a reference into the project, so what is written to it changes the project itself. A
// step that does not exist ends in an exception.
TreatmentData& Treatment(ROProject& project, long step)
{
    TreatmentData* treatment = project.GetProjectData()->GetTreatment(step);
    if (!treatment)
        throw std::out_of_range("Reverse osmosis: no post-treatment step " + std::to_string(step));
    return *treatment;
}

} // namespace

// The one list that the tables of names and indices follow. Each key must be known to Ions and
// have its details in the lists, otherwise the first access throws. Adding an ion here also
// lengthens what SaveLiquidToStream writes, by one meq/l and one mg/l value.
const std::vector<std::string>& ROStreamIonKeys()
{
    static const std::vector<std::string> keys = {"na", "ca",  "mg",   "k",   "sr",  "ba", "nh4", "fe2", "mn",
                                                  "al", "h.plus", "cl", "so4", "co3", "hco3", "no3", "f", "sio2",
                                                  "b",  "po4", "br",   "as3", "as5", "oh.minus", "co2"};
    return keys;
}

// Leaves the flow rate and conductivity25 at the defaults of Liquid, as neither is read here.
Liquid LoadLiquidFromLiquidData(const LiquidData& data)
{
    Liquid liquid;
    const DetailList& details = data.GetDetails();
    LoadLiquidIons(liquid, details);
    liquid.temperature = Temperature(Value(details, "liquid/temp"), Temperature::Celsius);
    liquid.ph = Value(details, "liquid/ph");
    liquid.tds = Value(details, "liquid/tds");
    liquid.conductivity = Value(details, "liquid/cond");
    liquid.osmoticPressure = Value(details, "liquid/p.osmotic");
    liquid.ionicStrength = Value(details, "liquid/ionic.strength");
    return liquid;
}

Liquid LoadLiquidFromProject(ROProject& project, long liquidId)
{
    const LiquidData* data = project.GetProjectData()->GetLiquid(liquidId);
    if (!data)
        throw std::out_of_range("Reverse osmosis: no liquid " + std::to_string(liquidId));
    Liquid liquid = LoadLiquidFromLiquidData(*data);
    // Added here because the loader for the bare liquid data does not read it.
    liquid.conductivity25 = Value(data->GetDetails(), "liquid/cond25");
    return liquid;
}

// The suffix selects the unit, ".meql" or ".mgl", and must suit the set that is passed in; the
// unit texts of the set are not touched.
void LoadIonsFromDetails(Ions& ions, const DetailList& details, const std::string& suffix)
{
    const std::vector<wxString>& names = StreamIonNames("stream/", suffix.c_str());
    const std::vector<int>& indices = StreamIonIndices();
    for (std::size_t i = 0; i < names.size(); ++i)
        ions.Entry(indices[i]).value = Value(details, names[i]);
}

// Reads back what SaveLiquidToTreatment stores for a step, including the three indices that may
// have no value.
Liquid LoadLiquidFromTreatment(ROProject& project, long step)
{
    const DetailList& details = Treatment(project, step).GetDetails();
    Liquid liquid;
    liquid.flowRate = Value(details, "stream/flow");
    liquid.temperature = Temperature(Value(details, "stream/temp"), Temperature::Celsius);
    liquid.ph = Value(details, "stream/ph");
    liquid.tds = Value(details, "stream/tds");
    liquid.conductivity = Value(details, "stream/cond");
    liquid.conductivity25 = Value(details, "stream/cond25");
    liquid.osmoticPressure = Value(details, "stream/p.osmotic");
    liquid.ionicStrength = Value(details, "stream/ionic.strength");
    LoadIonsFromDetails(liquid.meql, details, ".meql");
    LoadIonsFromDetails(liquid.mgl, details, ".mgl");
    // A detail marked as not computable becomes the constant kNotComputable, which IsComputable
    // recognises when the liquid is saved again.
    const auto index = [&](const char* name) {
        const DetailData& d = Require(details, name);
        return d.IsNotComputable() ? kNotComputable : Number(d);
    };
    liquid.lsi = index("stream/lsi.perm");
    liquid.rsi = index("stream/ri.perm");
    liquid.ccpp = index("stream/ccpp.perm");
    return liquid;
}

// Stores a calculated liquid as if it had been entered: the entered values (".orig" with ".unit")
// are overwritten along with the calculated ones, so the two cannot contradict each other.
void SaveLiquidToLiquidData(const Liquid& liquid, LiquidData& data)
{
    DetailList& details = data.GetDetails();
    for (const std::string& key : ROStreamIonKeys()) {
        const double meql = Ion(liquid.meql, key).value;
        const double mgl = Ion(liquid.mgl, key).value;
        Require(details, "liquid/" + key + ".meql").SetValue(meql);
        Require(details, "liquid/" + key + ".mgl").SetValue(mgl);
        // Value and unit belong together; the mg/l figure would be misread if an earlier unit
        // stayed beside it.
        Require(details, "liquid/" + key + ".orig").SetValue(mgl);
        Require(details, "liquid/" + key + ".unit").SetValue(wxString("mg/l"));
        // The saved total already contains the "plus" part, and loading adds that part again. With
        // 5.4 saved and an old 0.4 left standing, the next load would give 5.8.
        if (key == "na" || key == "cl") {
            Require(details, "liquid/" + key + ".plus.meql").SetValue(0.0);
            Require(details, "liquid/" + key + ".plus.mgl").SetValue(0.0);
        }
    }
    const double celsius = liquid.temperature.GetCelsius();
    Require(details, "liquid/temp").SetValue(celsius);
    Require(details, "liquid/temp.orig").SetValue(celsius);
    // The literal is split because C is a hexadecimal digit: written in one piece it would be read
    // as part of the escape \xB0.
    Require(details, "liquid/temp.unit").SetValue(wxString::FromUTF8("\xC2\xB0" "C"));
    Require(details, "liquid/ph").SetValue(liquid.ph);
    Require(details, "liquid/tds").SetValue(liquid.tds);
    Require(details, "liquid/cond").SetValue(liquid.conductivity);
    Require(details, "liquid/cond25").SetValue(liquid.conductivity25);
    Require(details, "liquid/p.osmotic").SetValue(liquid.osmoticPressure);
    Require(details, "liquid/ionic.strength").SetValue(liquid.ionicStrength);
}

// Counterpart of LoadIonsFromDetails, with the same pairing of names and ion indices.
void SaveIonsToDetails(const Ions& ions, DetailList& list, const std::string& suffix)
{
    const std::vector<wxString>& names = StreamIonNames("stream/", suffix.c_str());
    const std::vector<int>& indices = StreamIonIndices();
    for (std::size_t i = 0; i < names.size(); ++i)
        Require(list, names[i]).SetValue(ions.Entry(indices[i]).value);
}

// Works on a step that already has its details; values are set but no details created.
void SaveLiquidToTreatment(ROProject& project, const Liquid& liquid, long step)
{
    DetailList& details = Treatment(project, step).GetDetails();
    Require(details, "stream/flow").SetValue(liquid.flowRate);
    Require(details, "stream/temp").SetValue(liquid.temperature.GetCelsius());
    Require(details, "stream/ph").SetValue(liquid.ph);
    Require(details, "stream/tds").SetValue(liquid.tds);
    Require(details, "stream/cond").SetValue(liquid.conductivity);
    Require(details, "stream/cond25").SetValue(liquid.conductivity25);
    Require(details, "stream/p.osmotic").SetValue(liquid.osmoticPressure);
    Require(details, "stream/ionic.strength").SetValue(liquid.ionicStrength);
    SaveIonsToDetails(liquid.meql, details, ".meql");
    SaveIonsToDetails(liquid.mgl, details, ".mgl");
    const std::pair<const char*, double> indices[] = {
        {"stream/lsi.perm", liquid.lsi}, {"stream/ri.perm", liquid.rsi}, {"stream/ccpp.perm", liquid.ccpp}};
    for (const auto& [name, value] : indices) {
        DetailData& d = Require(details, name);
        // An index without a value is marked as such, so the placeholder constant never appears as
        // a number.
        if (IsComputable(value))
            d.SetValue(value);
        else
            d.SetNotComputable();
        // No limits are judged for these indices here, and a flag from before is cleared.
        d.SetRangeFlag(0);
    }
}

void SaveTreatmentStepToDetails(ROProject& project, const PostTreatmentStep& step, long n)
{
    DetailList& details = Treatment(project, n).GetDetails();
    Require(details, "treat/type").SetValue(wxString::FromUTF8(step.type));
    Require(details, "treat/chemical").SetValue(wxString::FromUTF8(step.chemical));
    Require(details, "treat/amount").SetValue(step.amount);
    Require(details, "treat/unit").SetValue(wxString::FromUTF8(step.unit));
    Require(details, "treat/report").SetValue(step.report);
}

// Liquid 0 is the blend and the feeds follow from 1. The request to calculate the blend is read in
// the middle and withdrawn at the end, so that order has to stay.
void SaveFeedResultToDetails(ROProject& project, const FeedResult& result)
{
    DetailUtility::SaveLiquid(&project, result.blend, 0);
    if (result.blended) {
        // Compared as the text it is: converted to the C library's character set first, the degree
        // sign of "°F" is lost where the program runs in a locale without it, and the blend's
        // temperature would be shown in Celsius under the Fahrenheit label.
        const wxString unit = project.LiquidDetail("liquid/temp.unit", 0).GetStringValue();
        // The entered temperature keeps the user's unit: 25 °C is stored as 77 under °F and as
        // 298.15 under K. Any other unit text is taken as Celsius.
        double value = result.blend.temperature.GetCelsius();
        if (unit == wxString::FromUTF8("\xC2\xB0" "F"))
            value = result.blend.temperature.GetFahrenheit();
        else if (unit == "K")
            value = result.blend.temperature.GetKelvin();
        project.LiquidDetail("liquid/temp.orig", 0).SetValue(value);
    }
    if (project.GetBool("arrangement/calculate.blend")) {
        // The mixed concentrations are mg/l values (the set keeps the unit text of its meq/l
        // origin); the entered values of the blend must say mg/l, or a later balance of the blend
        // reads them as meq/l.
        Ions mgl = result.blend.mgl;
        for (int i = 0; i < Ions::Count; ++i)
            mgl.Entry(i).unit = "mg/l";
        DetailUtility::SaveOrigIonsToDetailList(mgl, project.GetLiquidDetails(0));
    }
    // The fraction at index 0 has no feed of its own, so feed i goes with fraction i + 1: for two
    // feeds and three fractions, liquids 1 and 2 receive fractions[1] and fractions[2]. Comparing
    // i + 1 with the size also avoids size - 1, which would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < result.flowFractions.size() && i < result.feedLiquids.size(); ++i) {
        const long n = static_cast<long>(i + 1);
        project.LiquidDetail("liquid/flow.fraction", n).SetValue(result.flowFractions[i + 1]);
        DetailUtility::SaveLiquid(&project, result.feedLiquids[i], static_cast<int>(n));
    }
    // The request has been dealt with and must not be carried out again for the next calculation.
    project.Detail("arrangement/calculate.blend").SetValue(false);
}

namespace {

// The details SaveLiquidToStream writes, in the order it forms their values, with the order of
// their keys: a design writes some 40 streams of about 70 details each, and walking the list once
// in key order costs a fraction of looking every key up.
struct StreamSlots
{
    // Plain values, then the ions (meq/l, mg/l), then the judged values with their range flags.
    static constexpr const char* kPlain[] = {"stream/flow", "stream/temp",     "stream/ph",
                                             "stream/tds",  "stream/cond",     "stream/cond25",
                                             "stream/p.osmotic", "stream/ionic.strength"};
    // The order has to match the calls of flagged in SaveLiquidToStream one for one. A swap of two
    // names would go unnoticed there, because only the number of values is compared.
    static constexpr const char* kJudged[] = {"stream/sdsi",  "stream/lsi",     "stream/ccpp",     "stream/caso4",
                                              "stream/baso4", "stream/srso4",   "stream/sio2",     "stream/caf2",
                                              "stream/ca3po42", "stream/mgoh2", "stream/lsi.perm", "stream/ri.perm",
                                              "stream/ccpp.perm"};
    std::vector<wxString> keys; // in the order of the values
    // Positions in keys, sorted by the text found there.
    std::vector<std::size_t> order;

    // Appends the names in three groups, 8 plain ones, 25 ions in two units and 13 judged ones,
    // which makes 71 slots.
    StreamSlots()
    {
        for (const char* name : kPlain)
            keys.push_back(ROProject::DetailName(name));
        for (const char* suffix : {".meql", ".mgl"})
            for (const wxString& key : StreamIonNames("stream/", suffix))
                keys.push_back(key);
        for (const char* name : kJudged)
            keys.push_back(ROProject::DetailName(name));
        for (std::size_t i = 0; i < keys.size(); ++i)
            order.push_back(i);
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        // After sorting, equal keys stand next to each other. The walk would stop twice at the
        // same detail and the second value would replace the first without a sign, so a duplicate
        // is refused here.
        for (std::size_t i = 1; i < order.size(); ++i)
            if (!(keys[order[i - 1]] < keys[order[i]]))
                throw std::logic_error("a stream detail is written twice");
    }
};

// Built at first use and shared afterwards, since the names are the same for all streams.
const StreamSlots& Slots()
{
    static const StreamSlots slots;
    return slots;
}

} // namespace

// Forms the values in the order of StreamSlots, judges them and then writes them in key order. The
// liquid is changed on the way: its flag is set anew and its magnesium hydroxide ratio may be
// zeroed, which is why a caller with a read-only liquid passes a copy. A stage or element of -1
// addresses a stream of the level above.
void SaveLiquidToStream(ROProject& project, Liquid& liquid, int pass, int stage, int element, int stream)
{
    PassData* passData = project.GetProjectData()->GetPass(pass);
    DetailList* list = passData ? passData->FindStreamDetails(stage, element, stream) : nullptr;
    if (!list) {
        project.Detail("stream/flow", pass, stage, element, stream); // says what the tree lacks
        throw std::runtime_error("Reverse osmosis: stream " + std::to_string(stream) + " of pass " +
                                 std::to_string(pass) + " is missing");
    }
    const StreamSlots& slots = Slots();
    // The two lists run in parallel, and entry i of both belongs to keys[i].
    std::vector<double> value;
    std::vector<signed char> flag; // -1 for a plain value, else the judged value's range flag
    value.reserve(slots.keys.size());
    flag.reserve(slots.keys.size());
    // Same order as kPlain.
    for (double v : {liquid.flowRate, liquid.temperature.GetCelsius(), liquid.ph, liquid.tds, liquid.conductivity,
                     liquid.conductivity25, liquid.osmoticPressure, liquid.ionicStrength})
        value.push_back(v);
    const std::vector<int>& indices = StreamIonIndices();
    // All meq/l values come before the mg/l ones, as in StreamSlots: with 8 plain values and 25
    // ions, sodium stands at 8 in meq/l and at 33 in mg/l.
    for (const Ions* ions : {&liquid.meql, &liquid.mgl})
        for (int index : indices)
            value.push_back(ions->Entry(index).value);
    // Covers the 58 values so far; from here on flagged extends both lists together.
    flag.assign(value.size(), -1);

    const bool firstPass = pass == 1;
    liquid.flag = false;
    // Appends one judged value. An exceeded limit marks the detail, and with setsFlag it also
    // marks the liquid as a whole, which the pass result turns into the saturation message for the
    // concentrate.
    const auto flagged = [&](double v, bool exceeded, bool setsFlag) {
        value.push_back(v);
        flag.push_back(exceeded ? 1 : 0);
        if (exceeded && setsFlag)
            liquid.flag = true;
    };
    // Later passes store this index too but never mark it.
    flagged(liquid.sdsi, firstPass && liquid.sdsi > 0.0, true);
    const bool afterSdsi = liquid.flag;
    flagged(liquid.lsiTds, liquid.lsiTds > 0.0, true);
    flagged(liquid.streamCcpp, liquid.streamCcpp > 0.0, true);
    // In the first pass the two indices just added mark their own details without counting for the
    // liquid. With sdsi at -0.2 and lsiTds at 0.5 the detail is flagged while liquid.flag stays
    // false; in pass 2 the same lsiTds sets it.
    if (firstPass)
        liquid.flag = afterSdsi;
    // Has to happen before the ratio is appended below, so that without pH adjustment the stream
    // shows 0 and no excess.
    if (!project.GetBool("pass/adjust.ph", pass))
        liquid.saturationMgoh2 = 0.0;
    // Ratios are stored as percentages and exceeded above 100: 1.2 is written as 120 and flagged,
    // exactly 1.0 is not.
    for (double ratio : {liquid.saturationCaso4, liquid.saturationBaso4, liquid.saturationSrso4, liquid.saturationSio2,
                         liquid.saturationCaf2})
        flagged(ratio * 100.0, ratio * 100.0 > 100.0, true);
    // An index, not a ratio, so its limit is 0 and it is not scaled.
    flagged(liquid.indexCa3po42, liquid.indexCa3po42 > 0.0, true);
    flagged(liquid.saturationMgoh2 * 100.0, liquid.saturationMgoh2 * 100.0 > 100.0, true);
    // The permeate indices are never judged; the flag of 0 clears one that the detail may still
    // carry.
    flagged(liquid.lsi, false, false);
    flagged(liquid.rsi, false, false);
    flagged(liquid.ccpp, false, false);
    // Catches a value added without its key, or the reverse, before anything is written.
    if (value.size() != slots.keys.size())
        throw std::logic_error("stream values and their details disagree");

    auto it = list->begin();
    const auto end = list->end();
    // Merges the sorted slots with the sorted list, as LoadElementDataFromDetails does when
    // reading. The iterator stays on a match, and the next, greater key moves it on.
    for (const std::size_t slot : slots.order) {
        const wxString& key = slots.keys[slot];
        int order = 1;
        while (it != end && (order = ro_detail::CompareKeys(it->first, key)) < 0)
            ++it;
        // Either the list has ended or it has gone beyond the key; in both cases the detail does
        // not exist.
        if (it == end || order > 0) {
            project.Detail(key, pass, stage, element, stream); // throws: the stream lacks the detail
            continue;
        }
        // The list hands out its details read-only; the tree itself is ours to change.
        DetailData& d = const_cast<DetailData&>(it->second);
        const double v = value[slot];
        d.SetValue(v);
        // Plain values skip this step, so their range flags remain as they are.
        if (flag[slot] >= 0) {
            if (!IsComputable(v))
                d.SetNotComputable();
            d.SetRangeFlag(flag[slot]);
        }
    }
}

// Stores a specification at a position, under the keys that LoadElementDataFromDetails reads.
// Percentages go out unchanged, because that loader divides them by 100 itself.
void SaveElementConfigToDetails(ROProject& project, const ROElementSpecification& elementSpec, int pass, int stage,
                                int element)
{
    // Keeps the type of the detail: a number meant for a whole-number detail is rounded instead of
    // turning it into a double.
    const auto num = [&](const char* name, double value) {
        ro_detail::SetNumber(project.Detail(name, pass, stage, element), value);
    };
    const auto text = [&](const char* name, const std::string& value) {
        project.Detail(name, pass, stage, element).SetValue(wxString::FromUTF8(value));
    };
    // Two similar keys with different content: "element/type" holds the kind of element, such as
    // SEAWATER, and "element/element.type" the model name that TakesCatalogueData compares.
    text("element/type", elementSpec.elementType);
    text("element/element.type", elementSpec.modelName);
    num("element/element.size", elementSpec.elementSize);
    num("element/membrane.age", elementSpec.membraneAge);
    text("element/element.comment", elementSpec.comment);
    num("element/nom.membrane.area", elementSpec.nominalArea);
    num("element/nom.salt.rejection", elementSpec.nominalSaltRejection);
    num("element/nom.salinity.feed", elementSpec.nominalFeedSalinity);
    num("element/nom.flow.perm", elementSpec.nominalPermeateFlow);
    num("element/nom.pressure.feed", elementSpec.nominalFeedPressure);
    num("element/nom.recovery.rate", elementSpec.nominalRecovery);
    num("element/nom.temperature", elementSpec.nominalTemperature);
    num("element/temp.coef1", elementSpec.tempCoef1);
    num("element/temp.coef2", elementSpec.tempCoef2);
    num("element/nom.ph", elementSpec.nominalPh);
    num("element/dp.factor", elementSpec.pressureDropFactor);
    num("element/dp.power", elementSpec.pressureDropPower);
    num("element/temp.coef1.a1", elementSpec.tempCoef1A1);
    num("element/temp.coef1.b1", elementSpec.tempCoef1B1);
    num("element/temp.coef1.a2", elementSpec.tempCoef1A2);
    num("element/temp.coef1.b2", elementSpec.tempCoef1B2);
    num("element/temp.coef2.a1", elementSpec.tempCoef2A1);
    num("element/temp.coef2.b1", elementSpec.tempCoef2B1);
    num("element/temp.coef2.a2", elementSpec.tempCoef2A2);
    num("element/temp.coef2.b2", elementSpec.tempCoef2B2);
    num("element/salt.factor.3", elementSpec.saltFactor3);
    num("element/nom.corr.factor", elementSpec.nominalCorrectionFactor);
    num("element/salt.factor.1.c0", elementSpec.saltFactor1C0);
    num("element/flow.feed.max", elementSpec.feedFlowMax);
    num("element/pressure.max", elementSpec.pressureMax);
    num("element/temperature.max", elementSpec.temperatureMax);
    num("element/flow.conc.min", elementSpec.concentrateFlowMin);
    num("element/flow.conc.min.1", elementSpec.concentrateFlowMin1);
    num("element/flow.conc.min.2", elementSpec.concentrateFlowMin2);
    num("element/feed.spacer", elementSpec.feedSpacer);
    project.Detail("element/edited", pass, stage, element).SetValue(elementSpec.edited);
    // From now on TakesCatalogueData finds a position that is no longer initial and prefers these
    // details for the same model.
    project.Detail("element/initial", pass, stage, element).SetValue(false);
}

// Collects the switches of all passes for the overview.
ROOverviewInitConfig MakeROOverviewInitConfig(ROProject& project)
{
    ROOverviewInitConfig config;
    const long stored = project.GetLong("arrangement/pass.count");
    // A count of 0 or less is treated as one pass, so the lists below have at least one entry.
    config.passCount = stored < 1 ? 1 : static_cast<int>(stored);
    // The details of pass 2 are asked for only when the project has that pass.
    if (stored >= 2) {
        config.pass2ConcentrateRecirculation = project.GetBool("pass/recirculation.conc", 2);
        config.pass2InterPassRecirculation = project.GetBool("pass/recirculation.interpass", 2);
    }
    // The lists grow in step, so the entry of pass p is at index p - 1 in all of them.
    for (int p = 1; p <= config.passCount; ++p) {
        config.permeateBlending.push_back(project.GetBool("pass/blending.perm", p));
        config.concentrateRecirculation.push_back(project.GetBool("pass/recirculation.conc", p));
        config.concentrateRecirculationLocal.push_back(project.GetBool("pass/recirculation.conc.local", p));
        config.permeateRecirculation.push_back(project.GetBool("pass/recirculation.perm", p));
        config.partialPass.push_back(project.GetBool("pass/partial", p));
        config.splitPartial.push_back(project.GetBool("pass/split.partial", p));
        config.phAdjust.push_back(project.GetBool("pass/adjust.ph", p));
        config.phChemicals.push_back(project.Detail("pass/chemical", p).GetStringValue());
    }
    return config;
}

// Collects the settings of a single pass. The two switches of pass 2 are included whichever pass
// is asked for, provided the project has more than one.
ROPassInitConfig MakeROPassInitConfig(ROProject& project, int pass)
{
    ROPassInitConfig config;
    config.passNumber = pass;
    const long stages = project.GetLong("pass/stage.count", pass);
    // Guarantees at least one stage, so the loop over the permeate pressures runs at least once.
    config.stageCount = stages <= 0 ? 1 : static_cast<int>(stages);
    config.passCount = static_cast<int>(project.GetLong("arrangement/pass.count"));
    if (config.passCount > 1) {
        config.pass2ConcentrateRecirculation = project.GetBool("pass/recirculation.conc", 2);
        config.pass2InterPassRecirculation = project.GetBool("pass/recirculation.interpass", 2);
    }
    config.permeateBlending = project.GetBool("pass/blending.perm", pass);
    config.concentrateRecirculation = project.GetBool("pass/recirculation.conc", pass);
    config.concentrateRecirculationLocal = project.GetBool("pass/recirculation.conc.local", pass);
    config.permeateRecirculation = project.GetBool("pass/recirculation.perm", pass);
    config.partialPass = project.GetBool("pass/partial", pass);
    config.splitPartial = project.GetBool("pass/split.partial", pass);
    config.phAdjust = project.GetBool("pass/adjust.ph", pass);
    config.phChemical = project.Detail("pass/chemical", pass).GetStringValue();
    config.permeateThrottling = project.GetBool("pass/throttling.perm", pass);
    config.permeatePressures.clear();
    // Reads no more than four stages: a count of 3 gives three pressures, a count of 6 gives four.
    // Stage s is at index s - 1.
    for (int s = 1; s <= config.stageCount && s <= 4; ++s)
        config.permeatePressures.push_back(project.GetDouble("stage/pressure.perm", pass, s));
    config.erdType = project.Detail("pass/erd.type", pass).GetStringValue();
    // The stage numbers are read only for the type they belong to; for the other types these
    // fields keep their defaults.
    if (config.erdType == "BP") {
        config.boosterStage = static_cast<int>(project.GetLong("pass/erd.bp.stage", pass));
        config.secondBooster = project.GetBool("pass/erd.bp2.use", pass);
        // 0 stands for no second booster, whatever stage number the detail may still contain.
        config.secondBoosterStage = config.secondBooster ? static_cast<int>(project.GetLong("pass/erd.bp2.stage", pass)) : 0;
    } else if (config.erdType == "HT") {
        config.turboStage = static_cast<int>(project.GetLong("pass/erd.ht.stage", pass));
    }
    return config;
}
