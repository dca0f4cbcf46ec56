/*
 * Fetches settings, resin settings and liquid settings from the database and hands each back as a
 * detail with its type, unit, value and limits filled in. Each public getter joins its arguments
 * into a key and asks its own KeptDetails, which calls the matching Read method when it holds
 * nothing for that key. The Read methods turn a missing row or an exception into a detail named
 * "?", so callers test the name rather than catch errors. A reference to a bool travels along with
 * each read and decides whether the result may be kept.
 */
#include <vnproject/Settings.h>

#include <vnproject/DatabaseAccess.h>

#include <vncore/KeptCatalogue.h>
#include <vncore/StringToDouble.h>

#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace
{

// The starting point for the Read methods. When the lookup throws before Fill runs, the caller
// gets this detail with its type "double", renamed to "?".
DetailData NewGlobal(const std::string& name)
{
    return DetailData("global", wxString(name), "double", wxString());
}

// A decimal whole number of 32 bits: blanks and a sign before it, anything after it ignored.
// The errors carry the program's own words, whatever the standard library would say.
long ReadLong(const std::string& text)
{
    long v = 0;
    try
    {
        v = std::stol(text);
    }
    catch (const std::out_of_range&)
    {
        throw std::out_of_range("stol argument out of range");
    }
    catch (const std::invalid_argument&)
    {
        throw std::invalid_argument("invalid stol argument");
    }
    // A long has 64 bits on some platforms and 32 on others. This test gives both the same limits:
    // 3000000000 is refused by stol itself where long is short, and here where it is wide.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("stol argument out of range");
    return v;
}

// The type is set first and then decides how the value text is read. ReadLong can throw halfway,
// which leaves the range and limits unset; the Read methods catch that and rename the detail.
void Fill(DetailData& detail, const std::string& type, const std::string& unit, const std::string& value,
          const std::string& range, double minValue, double maxValue)
{
    detail.SetType(wxString(type));
    detail.SetUnit(wxString::FromUTF8(unit));
    // A type outside these four leaves the value as it was. For "bool" only the exact texts "true"
    // and "1" count, so "TRUE" gives false.
    if (type == "double")
        // "." as decimal point whatever the locale; no number at all gives 0.
        detail.SetValue(vncore::StringToDouble(value));
    else if (type == "long")
        detail.SetValue(ReadLong(value));
    else if (type == "string")
        detail.SetValue(wxString::FromUTF8(value));
    else if (type == "bool")
        detail.SetValue(value == "true" || value == "1");
    detail.SetRange(wxString::FromUTF8(range));
    detail.SetMinValue(minValue);
    detail.SetMaxValue(maxValue);
}

// The settings as details, made once per catalogue generation while the access in force serves a
// fixed catalogue: making the detail converts every text of the row again, and a design asks for
// the same few dozen settings at every step and recalculation.
class KeptDetails
{
public:
    // Runs without the lock while make works, so a slow read does not hold up other threads. Two
    // threads may therefore make the same detail at once; emplace then keeps the one stored first.
    template <class Make> DetailData Get(const std::string& key, Make make)
    {
        bool keep = true;
        if (!DatabaseAccess::Get().IsCatalogueFixed())
            return make(keep);
        // Read before make runs, so that a detail built from an older catalogue can be recognised
        // afterwards.
        const std::uint64_t generation = DatabaseAccess::GetCatalogueGeneration();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_generation)
            {
                m_details.clear();
                m_generation = generation;
            }
            auto it = m_details.find(key);
            if (it != m_details.end())
                return it->second;
        }
        // A read that failed (no connection, say) is not kept: the next one asks again.
        DetailData detail = make(keep);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Another thread may have moved m_generation on in the meantime: a detail begun under 4 is
        // returned but not stored once the map belongs to 5.
        if (keep && generation == m_generation)
            m_details.emplace(key, detail);
        return detail;
    }

private:
    std::mutex m_mutex;
    // Names the generation the details in the map belong to; both are read and changed under
    // m_mutex only.
    std::uint64_t m_generation = 0;
    std::map<std::string, DetailData, std::less<>> m_details;
};

} // namespace

// A row that was not found is a valid answer, not a failure: the "?" detail is kept like any other
// until the generation changes.
void Settings::SetDetail(DetailData& detail, Setting row)
{
    if (!row.found)
    {
        detail.SetName("?");
        return;
    }
    Fill(detail, row.vtype, row.vunit, row.vdefault, row.vrange, row.vminval, row.vmaxval);
}

DetailData Settings::GetSetting(const std::string& moduleType, const std::string& name,
                                const std::string& regId, const std::string& resin,
                                const std::string& processId)
{
    // Each getter has a static of its own, so a plain setting and a resin setting with identical
    // arguments cannot be mistaken for each other.
    static KeptDetails kept;
    return kept.Get(catalogue::Key({moduleType, name, regId, resin, processId}),
                    [&](bool& keep) { return ReadSetting(moduleType, name, regId, resin, processId, keep); });
}

DetailData Settings::ReadSetting(const std::string& moduleType, const std::string& name,
                                 const std::string& regId, const std::string& resin,
                                 const std::string& processId, bool& keep)
{
    DetailData detail = NewGlobal(name);
    try
    {
        // The database call takes process, resin, registration and name in another order than this
        // method does; all are strings, so the compiler would not notice a swap.
        SetDetail(detail, DatabaseAccess::Get().GetSetting(moduleType, processId, resin, regId, name));
    }
    catch (...)
    {
        detail.SetName("?");
        keep = false;
    }
    return detail;
}

DetailData Settings::GetResinSettingD(const std::string& moduleType, const std::string& name,
                                      const std::string& regId, const std::string& resin,
                                      const std::string& processId)
{
    static KeptDetails kept;
    return kept.Get(catalogue::Key({moduleType, name, regId, resin, processId}),
                    [&](bool& keep) { return ReadResinSetting(moduleType, name, regId, resin, processId, keep); });
}

DetailData Settings::ReadResinSetting(const std::string& moduleType, const std::string& name,
                                      const std::string& regId, const std::string& resin,
                                      const std::string& processId, bool& keep)
{
    DetailData detail = NewGlobal(name);
    try
    {
        SetDetail(detail, DatabaseAccess::Get().GetResinSettingD(moduleType, processId, resin, regId, name));
    }
    catch (...)
    {
        detail.SetName("?");
        keep = false;
    }
    return detail;
}

DetailData Settings::GetLiquidSetting(const std::string& moduleType, long liquidType, const std::string& name)
{
    static KeptDetails kept;
    return kept.Get(catalogue::Key({moduleType, std::to_string(liquidType), name}),
                    [&](bool& keep) { return ReadLiquidSetting(moduleType, liquidType, name, keep); });
}

DetailData Settings::ReadLiquidSetting(const std::string& moduleType, long liquidType, const std::string& name,
                                       bool& keep)
{
    DetailData detail = NewGlobal(name);
    try
    {
        const auto row =
            DatabaseAccess::Get().GetLiquidSetting(moduleType, static_cast<int>(liquidType), name);
        // Returns with keep still true, as SetDetail does for the other two kinds of setting.
        if (!row.found)
        {
            detail.SetName("?");
            return detail;
        }
        Fill(detail, row.type, row.unit, row.defaultval, row.range, row.minval, row.maxval);
    }
    catch (...)
    {
        detail.SetName("?");
        keep = false;
    }
    return detail;
}
