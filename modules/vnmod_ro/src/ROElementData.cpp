/*
 * Builds the specification of one membrane position, either from the catalogue entry of its model
 * or from the details stored at the position. Both loaders fill an ROElementConfig, where
 * rejection and recovery are fractions, and ConvertToElementSpecification turns it into the
 * ROElementSpecification of the caller, where they are percentages. GetElementSpecification leaves
 * the choice of source to TakesCatalogueData, while the two getters after it fix the source. The
 * caller has to fill in modelName beforehand, because the record starts from it.
 */
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>

#include <algorithm>
#include <vector>

// Element data of one position: from the master data of its model while the position is still
// initial, from its own details afterwards.

void ROProject::LoadElementDataFromMasterData(ROElementConfig& r)
{
    const std::string& model = r.elementType;
    // The "-" asks for a value that does not depend on the water type; the model name selects the
    // catalogue entry.
    const auto setting = [&](const char* key) { return SettingDouble(key, "-", model); };
    r.elementKind = SettingText("element.type", "-", model);
    r.seawater = r.elementKind == "SEAWATER";
    // Belongs to the pass, not to the element, and has to be read before the two flow limits below
    // that are looked up by it.
    r.waterType = GetText("pass/water.type", r.pass);
    r.elementSize = setting("element.size");
    r.nominalArea = setting("nom.membrane.area");
    r.comment = SettingText("element.comment", "-", model);
    // Catalogue percentages become fractions here and for the recovery below: 99.5 turns into
    // 0.995.
    r.nominalSaltRejection = setting("nom.salt.rejection") / 100.0;
    r.nominalFeedPressure = setting("nom.pressure.feed");
    r.nominalFeedSalinity = setting("nom.salinity.feed");
    r.nominalRecovery = setting("nom.recovery.rate") / 100.0;
    r.nominalTemperature = setting("nom.temperature");
    r.tempCoef1 = setting("temp.coef1");
    r.tempCoef2 = setting("temp.coef2");
    r.nominalPh = setting("nom.ph");
    r.nominalPermeateFlow = setting("nom.flow.perm");
    // These two limits differ by water type as well as by model, so they bypass the shorthand
    // above.
    r.feedFlowMax = SettingDouble("flow.feed.max", r.waterType, model);
    r.concentrateFlowMin = SettingDouble("flow.conc.min", r.waterType, model);
    r.concentrateFlowMin1 = setting("flow.conc.min.1");
    r.concentrateFlowMin2 = setting("flow.conc.min.2");
    r.pressureMax = setting("pressure.max");
    r.temperatureMax = setting("temperature.max");
    r.waterTempA1 = setting("temp.coef1.a1");
    r.waterTempB1 = setting("temp.coef1.b1");
    r.waterTempA2 = setting("temp.coef1.a2");
    r.waterTempB2 = setting("temp.coef1.b2");
    r.saltTempA1 = setting("temp.coef2.a1");
    r.saltTempB1 = setting("temp.coef2.b1");
    r.saltTempA2 = setting("temp.coef2.a2");
    r.saltTempB2 = setting("temp.coef2.b2");
    r.saltFactor3 = setting("salt.factor.3");
    r.nominalCorrectionFactor = setting("nom.corr.factor");
    r.saltFactor1C0 = setting("salt.factor.1.c0");
    r.pressureDropFactor = setting("dp.factor");
    r.pressureDropPower = setting("dp.power");
    r.feedSpacer = setting("feed.spacer");
    // From the second pass on the catalogue's factor is replaced by the neutral 1.0. The loader
    // from details has no such step and takes the stored factor as it is.
    if (r.pass > 1)
        r.saltFactor3 = 1.0;
}

namespace {

// The numbers LoadElementDataFromDetails reads from the details of a position: the member each
// goes to and what it is divided by.
struct ElementNumber
{
    const char* name;
    // A pointer to member lets one loop fill all the fields; r.*n.member is the field that the row
    // names.
    double ROElementConfig::*member;
    // 100 where the detail holds a percentage and the record a fraction, otherwise 1.
    double divisor;
};

// The rows may stand in any order, since ElementNumberOrder sorts their keys. A new row needs a
// field of type double and a detail that the positions really have, because a key missing from the
// list falls back to GetDouble.
constexpr ElementNumber kElementNumbers[] = {
    {"element/element.size", &ROElementConfig::elementSize, 1.0},
    {"element/nom.membrane.area", &ROElementConfig::nominalArea, 1.0},
    {"element/membrane.age", &ROElementConfig::membraneAge, 1.0},
    {"element/nom.salt.rejection", &ROElementConfig::nominalSaltRejection, 100.0},
    {"element/nom.pressure.feed", &ROElementConfig::nominalFeedPressure, 1.0},
    {"element/nom.salinity.feed", &ROElementConfig::nominalFeedSalinity, 1.0},
    {"element/nom.recovery.rate", &ROElementConfig::nominalRecovery, 100.0},
    {"element/nom.temperature", &ROElementConfig::nominalTemperature, 1.0},
    {"element/temp.coef1", &ROElementConfig::tempCoef1, 1.0},
    {"element/temp.coef2", &ROElementConfig::tempCoef2, 1.0},
    {"element/nom.ph", &ROElementConfig::nominalPh, 1.0},
    {"element/nom.flow.perm", &ROElementConfig::nominalPermeateFlow, 1.0},
    {"element/flow.feed.max", &ROElementConfig::feedFlowMax, 1.0},
    {"element/flow.conc.min", &ROElementConfig::concentrateFlowMin, 1.0},
    {"element/flow.conc.min.1", &ROElementConfig::concentrateFlowMin1, 1.0},
    {"element/flow.conc.min.2", &ROElementConfig::concentrateFlowMin2, 1.0},
    {"element/pressure.max", &ROElementConfig::pressureMax, 1.0},
    {"element/temperature.max", &ROElementConfig::temperatureMax, 1.0},
    {"element/temp.coef1.a1", &ROElementConfig::waterTempA1, 1.0},
    {"element/temp.coef1.b1", &ROElementConfig::waterTempB1, 1.0},
    {"element/temp.coef1.a2", &ROElementConfig::waterTempA2, 1.0},
    {"element/temp.coef1.b2", &ROElementConfig::waterTempB2, 1.0},
    {"element/temp.coef2.a1", &ROElementConfig::saltTempA1, 1.0},
    {"element/temp.coef2.b1", &ROElementConfig::saltTempB1, 1.0},
    {"element/temp.coef2.a2", &ROElementConfig::saltTempA2, 1.0},
    {"element/temp.coef2.b2", &ROElementConfig::saltTempB2, 1.0},
    {"element/salt.factor.3", &ROElementConfig::saltFactor3, 1.0},
    {"element/nom.corr.factor", &ROElementConfig::nominalCorrectionFactor, 1.0},
    {"element/salt.factor.1.c0", &ROElementConfig::saltFactor1C0, 1.0},
    {"element/dp.factor", &ROElementConfig::pressureDropFactor, 1.0},
    {"element/dp.power", &ROElementConfig::pressureDropPower, 1.0},
    {"element/feed.spacer", &ROElementConfig::feedSpacer, 1.0},
};

// Their keys and the order of the keys: a design reads every position of every vessel, and
// walking the position's list once in key order costs a fraction of looking every key up.
struct ElementNumberOrder
{
    // In table order, so keys[i] belongs to kElementNumbers[i]. Only pointers are kept, which
    // relies on the strings behind DetailName staying alive as long as this object.
    std::vector<const wxString*> keys;
    // Row numbers sorted by key: for the keys c, a, b it holds 1, 2, 0.
    std::vector<std::size_t> order;

    ElementNumberOrder()
    {
        for (const ElementNumber& n : kElementNumbers)
            keys.push_back(&ROProject::DetailName(n.name));
        for (std::size_t i = 0; i < keys.size(); ++i)
            order.push_back(i);
        // Sorts with wxString's operator<, the order that CompareKeys reproduces; the walk in
        // LoadElementDataFromDetails works only if both agree with the order of the detail list.
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return *keys[a] < *keys[b]; });
    }
};

} // namespace

// Reads the numbers in a single merge of two sorted sequences, the position's details and the keys
// of the table. The iterator moves forward only, so a key out of order would be passed over and
// end in the slower lookup.
void ROProject::LoadElementDataFromDetails(ROElementConfig& r)
{
    r.elementKind = GetText("element/type", r.pass, r.stage, r.element);
    r.seawater = r.elementKind == "SEAWATER";
    // Built at the first call and shared by all later ones, so the sorting is paid for once.
    static const ElementNumberOrder numbers;
    PassData* pass = GetProjectData()->GetPass(r.pass);
    StageData* stage = pass ? pass->GetStage(r.stage) : nullptr;
    // Stays null when the pass, the stage or the element's list is absent; the loop then fetches
    // every number through GetDouble.
    const DetailList* list = stage ? stage->GetElementDetails(r.element) : nullptr;
    DetailList::const_iterator it, end;
    if (list) {
        it = list->begin();
        end = list->end();
    }
    for (const std::size_t k : numbers.order) {
        const ElementNumber& n = kElementNumbers[k];
        const wxString& key = *numbers.keys[k];
        // Starts as "not met", which is what remains when the iterator already stands at the end
        // and nothing gets compared.
        int order = 1;
        // Stops at the first entry not less than the key and does not step past it. With the
        // entries a, c, d and the keys a, b, d: a matches, b stops at c and is looked up
        // separately, then d moves on from c and matches.
        if (list)
            while (it != end && (order = ro_detail::CompareKeys(it->first, key)) < 0)
                ++it;
        // A key the walk did not meet is looked up the usual way (which says what is missing).
        const double value = list && it != end && order == 0 ? ro_detail::Number(it->second)
                                                            : GetDouble(key, r.pass, r.stage, r.element);
        r.*n.member = value / n.divisor;
    }
    // A truth value, so it cannot go through the table of numbers.
    r.edited = GetBool("element/edited", r.pass, r.stage, r.element);
}

// Undoes the scaling of the loaders, so a rejection of 0.995 goes out as 99.5. A field added to
// the loaders reaches the callers only if it is copied here too.
void ROProject::ConvertToElementSpecification(ROElementSpecification& s, const ROElementConfig& r)
{
    s.modelName = r.elementType;
    s.elementType = r.elementKind;
    s.membraneAge = r.membraneAge;
    s.comment = r.comment;
    s.elementSize = r.elementSize;
    s.seawater = r.seawater;
    s.nominalArea = r.nominalArea;
    s.nominalSaltRejection = r.nominalSaltRejection * 100.0;
    s.nominalFeedPressure = r.nominalFeedPressure;
    s.nominalFeedSalinity = r.nominalFeedSalinity;
    s.nominalRecovery = r.nominalRecovery * 100.0;
    s.nominalTemperature = r.nominalTemperature;
    s.tempCoef1 = r.tempCoef1;
    s.tempCoef2 = r.tempCoef2;
    s.nominalPh = r.nominalPh;
    s.nominalPermeateFlow = r.nominalPermeateFlow;
    s.feedFlowMax = r.feedFlowMax;
    s.concentrateFlowMin = r.concentrateFlowMin;
    s.concentrateFlowMin1 = r.concentrateFlowMin1;
    s.concentrateFlowMin2 = r.concentrateFlowMin2;
    s.pressureMax = r.pressureMax;
    // The names change at this point: the waterTemp fields become the tempCoef1 group and the
    // saltTemp fields the tempCoef2 group, matching the detail keys temp.coef1 and temp.coef2.
    s.tempCoef1A1 = r.waterTempA1;
    s.tempCoef1B1 = r.waterTempB1;
    s.tempCoef1A2 = r.waterTempA2;
    s.tempCoef1B2 = r.waterTempB2;
    s.tempCoef2A1 = r.saltTempA1;
    s.tempCoef2B1 = r.saltTempB1;
    s.tempCoef2A2 = r.saltTempA2;
    s.tempCoef2B2 = r.saltTempB2;
    s.saltFactor3 = r.saltFactor3;
    s.nominalCorrectionFactor = r.nominalCorrectionFactor;
    s.saltFactor1C0 = r.saltFactor1C0;
    s.pressureDropFactor = r.pressureDropFactor;
    s.pressureDropPower = r.pressureDropPower;
    s.temperatureMax = r.temperatureMax;
    s.feedSpacer = r.feedSpacer;
    s.edited = r.edited;
}

namespace {
// Sets what the loaders read from the record before they fill it: the model name and pass for the
// catalogue, the pass, stage and element for the details.
ROElementConfig EmptyRecord(const std::string& model, long pass, long stage, long position)
{
    ROElementConfig record;
    record.elementType = model;
    record.pass = static_cast<int32_t>(pass);
    record.stage = static_cast<int32_t>(stage);
    record.element = static_cast<int32_t>(position);
    return record;
}
} // namespace

// Stored details count only for a position that is no longer initial and was written for the same
// model. If the position holds model A, a request for B gets the catalogue values of B, and a
// request for A gets the stored ones with any edits.
bool ROProject::TakesCatalogueData(long pass, long stage, long position, const std::string& model) const
{
    const int p = static_cast<int>(pass), s = static_cast<int>(stage), e = static_cast<int>(position);
    // A position without this detail is treated like one that is still initial.
    const DetailData* initial = FindDetail("element/initial", p, s, e);
    if (!initial || initial->GetBoolValue())
        return true;
    // Without a model name there is nothing to compare the written details with: they stand.
    if (model.empty())
        return false;
    // A missing model name counts as a different model, so the catalogue is used then too.
    const DetailData* stored = FindDetail("element/element.type", p, s, e);
    return !stored || stored->GetStdStringValue() != model;
}

void ROProject::GetElementSpecification(ROElementSpecification& elementSpec, long pass, long stage, long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    if (TakesCatalogueData(pass, stage, position, elementSpec.modelName))
        LoadElementDataFromMasterData(record);
    else
        LoadElementDataFromDetails(record);
    ConvertToElementSpecification(elementSpec, record);
}

// Reads the stored details without asking whether they were written for the requested model; the
// name in the result is the one the caller passed in.
void ROProject::GetElementSpecificationFromDetails(ROElementSpecification& elementSpec, long pass, long stage,
                                                   long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    LoadElementDataFromDetails(record);
    ConvertToElementSpecification(elementSpec, record);
}

// Ignores whatever is stored at the position, yet the pass still matters: it decides the water
// type and the third salt factor.
void ROProject::GetElementSpecificationFromMasterData(ROElementSpecification& elementSpec, long pass, long stage,
                                                      long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    LoadElementDataFromMasterData(record);
    ConvertToElementSpecification(elementSpec, record);
}
