// Every module's sample project, made, calculated and stored as the catalogue's sample was, gives
// the results stored in the catalogue: every number of the project (its details, its liquids and its
// module's groups) within 1e-9 relative. A faster calculation must not change what it calculates.
#include "RoSampleProject.h"
#include "RoTestSupport.h"
#include "SampleProjects.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ProjectData.h>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct StoredValue
{
    std::string type;
    std::string text;
};

// Every value of a project keyed by where it sits in the project document: the path of its
// groups (with their attributes, which number them) and its class and name.
using ValueMap = std::map<std::string, StoredValue>;

void CollectValues(const wxXmlNode* node, const std::string& path, ValueMap& values)
{
    std::map<std::string, int> seen;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "detail")
        {
            std::string key = path + "|" + child->GetAttribute("class").utf8_string() + "/" +
                              child->GetAttribute("name").utf8_string();
            const int n = seen[key]++;
            if (n > 0)
                key += "#" + std::to_string(n);
            values[key] = {child->GetAttribute("type").utf8_string(), child->GetAttribute("value").utf8_string()};
            continue;
        }
        std::string childPath = path + "/" + child->GetName().utf8_string();
        for (const wxXmlAttribute* a = child->GetAttributes(); a; a = a->GetNext())
            childPath += "[" + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string() + "]";
        const int n = seen[childPath]++;
        if (n > 0)
            childPath += "#" + std::to_string(n);
        CollectValues(child, childPath, values);
    }
}

ValueMap ValuesOf(const ProjectData& data)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    data.Save(&root);
    ValueMap values;
    CollectValues(&root, "", values);
    return values;
}

// The values of a project as they stand in the project database. They are read by the plain
// project data, which keeps the module's groups as they were written, and not by the module's
// own loading: a module that calculates while it loads would hand back its new results in place
// of the stored ones, and a changed result would go unseen.
ValueMap StoredValuesOf(int projectId)
{
    ProjectData data{LoggerRef()};
    data.SetProjectId(projectId);
    EXPECT_TRUE(data.LoadFromDatabase()) << "project " << projectId << " is not readable";
    return ValuesOf(data);
}

// Texts of the values that are not results: who and what the project is, when it was made.
bool IsBookkeeping(const std::string& key, const StoredValue& value)
{
    if (value.type == "date")
        return true;
    static const char* const names[] = {"|project/prj.no", "|project/prj.title", "|project/prj.subtitle",
                                        "|project/prj.uuid"};
    for (const char* name : names)
        if (key.size() >= std::string(name).size() && key.compare(key.size() - std::string(name).size(),
                                                                  std::string::npos, name) == 0)
            return true;
    return false;
}

bool SameNumber(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    if (a.empty() || b.empty())
        return false; // a value that cannot be computed against one that can
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    if (*endA != '\0' || *endB != '\0')
        return false;
    if (std::isnan(x) && std::isnan(y))
        return true;
    return std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
}

// The differences between the stored project and the calculated one, one line each.
std::vector<std::string> Differences(const ValueMap& stored, const ValueMap& calculated)
{
    std::vector<std::string> lines;
    for (const auto& [key, value] : stored)
    {
        if (IsBookkeeping(key, value))
            continue;
        const auto it = calculated.find(key);
        if (it == calculated.end())
        {
            lines.push_back(key + ": stored, not calculated");
            continue;
        }
        const bool same = value.type == "double" ? SameNumber(value.text, it->second.text)
                                                 : value.text == it->second.text;
        if (!same || value.type != it->second.type)
            lines.push_back(key + " (" + value.type + "): stored " + value.text + ", calculated " +
                            it->second.text);
    }
    for (const auto& [key, value] : calculated)
        if (!stored.count(key) && !IsBookkeeping(key, value))
            lines.push_back(key + ": calculated, not stored");
    return lines;
}

// Imports the catalogue's samples; the id of the first combined project (the reverse-osmosis one).
int ImportSamples()
{
    samples::OpenDatabases();
    const int id = ProjectDatabase::GetNextMetaProjectId();
    const std::string stored = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream stream(stored.data(), stored.size());
    const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
    for (const wxString& error : result.errors)
        ADD_FAILURE() << error.utf8_string();
    return ProjectDatabase::MetaProjectIdExists(id) ? id : 0;
}

struct Sample
{
    std::string number;
    // The sample made and calculated anew, as the catalogue's sample was made.
    std::function<std::unique_ptr<Project>()> make;
};

std::vector<Sample> AllSamples()
{
    std::vector<Sample> all;
    all.push_back({rosample::kNumber,
                   []
                   {
                       auto p = rotest::NewProject();
                       rotest::CalculateSample(*p);
                       p->ResetStatus(rosample::kPagesReached);
                       return std::unique_ptr<Project>(std::move(p));
                   }});
    for (const samples::ModuleSample& s : samples::ModuleSamples())
        all.push_back({s.number,
                       [&s]
                       {
                           std::unique_ptr<Project> p = s.create();
                           const std::string failure = s.calculate(*p);
                           EXPECT_TRUE(failure.empty()) << failure;
                           return p;
                       }});
    return all;
}

TEST(SampleResults, EveryModuleSampleCalculatesToItsStoredResults)
{
    const int first = ImportSamples();
    ASSERT_GT(first, 0);
    int metaId = first;
    for (const Sample& sample : AllSamples())
    {
        SCOPED_TRACE(sample.number);
        MetaProject meta{LoggerRef()};
        ASSERT_TRUE(meta.LoadFromDatabase(metaId++));
        ASSERT_NE(meta.GetFirstStep(), nullptr);
        ASSERT_EQ(meta.GetText("project/prj.no"), wxString::FromUTF8(sample.number));
        const ValueMap stored = StoredValuesOf(meta.GetFirstStep()->data->GetProjectId());
        ASSERT_GT(stored.size(), 50u);

        // Stored and read back as the catalogue's sample was before it was exported. Both sides
        // are read the same way: a module's loading may fill in inputs of a stored project (the
        // demineralization lines take their last specific consumption as the initial one), which
        // is no result and would differ from the stored values for that alone.
        std::unique_ptr<Project> made = sample.make();
        ASSERT_TRUE(made->Save());
        const ValueMap calculated = StoredValuesOf(made->GetProjectId());
        const std::vector<std::string> lines = Differences(stored, calculated);
        std::ostringstream text;
        for (std::size_t i = 0; i < lines.size() && i < 40; ++i)
            text << "\n  " << lines[i];
        EXPECT_TRUE(lines.empty()) << lines.size() << " values differ:" << text.str();
    }
}

// The comparison itself: a changed number beyond the tolerance, a value that is missing on one
// side and a value that became not computable are differences; the last digits are not.
TEST(SampleResults, ComparisonFindsChangedValuesOnly)
{
    const ValueMap stored = {{"/project|pass/pressure.feed", {"double", "1234.5678901234"}},
                             {"/project|stage/vessel.count", {"long", "2"}},
                             {"/project|stream/lsi", {"double", "0.25"}},
                             {"/project|project/prj.no", {"string", "RO-SAMPLE-1"}}};
    ValueMap same = stored;
    same["/project|pass/pressure.feed"].text = "1234.56789012345"; // 4e-14 relative
    same["/project|project/prj.no"].text = "another";              // bookkeeping, not compared
    EXPECT_TRUE(Differences(stored, same).empty());

    ValueMap changed = stored;
    changed["/project|pass/pressure.feed"].text = "1234.5679012345"; // 9e-9 relative
    changed["/project|stage/vessel.count"].text = "3";
    changed["/project|stream/lsi"].text = "";
    changed.erase("/project|project/prj.no");
    changed["/project|stream/tds"] = {"double", "5"};
    const std::vector<std::string> lines = Differences(stored, changed);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("pass/pressure.feed"), std::string::npos);
    EXPECT_NE(lines[1].find("stage/vessel.count"), std::string::npos);
    EXPECT_NE(lines[2].find("stream/lsi"), std::string::npos);
    EXPECT_NE(lines[3].find("calculated, not stored"), std::string::npos);
}

} // namespace
