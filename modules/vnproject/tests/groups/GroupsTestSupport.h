/*
 * Gives the group tests an in-memory catalogue, projects filled with details, and helpers that
 * turn trees into XML text and back. GroupsTest installs the catalogue before the test body runs,
 * so a group loaded there gets the defaults of the GroupsDatabase constructor. MakeWaterProject
 * fills a TestProject through the Fill functions, and SetValue then changes single details that
 * these have created. On the XML side, SaveText passes a new root to a saver and on to ToText,
 * which consumes it, while Parse returns the document that owns the nodes FirstElement, ChildNames
 * and ChildIds walk over.
 */
#pragma once
// Shared fixtures of the data-group tests: the in-memory catalogue with the attribute groups and
// settings the groups read, a minimal project, XML helpers and the check of failed keyed lookups.

#include "support/FakeDatabase.h"

#include <vnproject/Project.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace groupstest
{

// The value goes in twice, as the fifth and as the last constructor argument, so both start out
// equal. The unit is "-" for details made here.
inline DetailData Detail(const wxString& cls, const wxString& name, const wxString& type,
                         const wxString& value)
{
    return DetailData(cls, name, type, "-", value, 0, value);
}

// The key is split at its first slash into class and name: "step/cond.chemical" gives class "step"
// and name "cond.chemical". Dots stay in the name. A key without a slash would become the class,
// with an empty name.
inline void Add(DetailList& list, const wxString& key, const wxString& type, const wxString& value)
{
    list.AddDetail(key, Detail(key.BeforeFirst('/'), key.AfterFirst('/'), type, value));
}

// The catalogue of the tests: regeneration-step types and the default groups of module "VE"
// (and "BD", whose "regseqstep" group the project sequence reads).
class GroupsDatabase : public testsupport::FakeDatabase
{
public:
    // The defaults here are expected values in the tests: the allocator test looks for 1.5 in
    // "step/cond.chemical" and 2.4 in "filter/diameter". Changing a default means changing those
    // checks too.
    GroupsDatabase()
    {
        auto attr = [this](const std::string& m, const std::string& c, const std::string& n,
                           const std::string& t, const std::string& def) {
            attributes.push_back({m, c, n, t, "-", def});
        };
        // Only the "regseqstep" group exists for both modules. The groups after this loop belong
        // to "VE" alone.
        for (const std::string m : {"VE", "BD"})
        {
            attr(m, "regseqstep", "type", "string", "");
            attr(m, "regseqstep", "medium", "string", "");
            attr(m, "regseqstep", "direction", "string", "UP");
            attr(m, "regseqstep", "active", "bool", "1");
            attr(m, "regseqstep", "removeable", "bool", "0");
            attr(m, "regseqstep", "lastinput", "long", "0");
            for (const char* q : {"v", "q", "t", "t.minutes", "vol", "bv", "q.bv"})
                attr(m, "regseqstep", q, "double", "0");
        }
        attr("VE", "regseqsum", "medium", "string", "");
        attr("VE", "regseqsum", "sum", "double", "0");
        attr("VE", "step", "cond.chemical", "double", "1.5");
        attr("VE", "step", "number.components", "long", "0");
        attr("VE", "stepcomp", "resin", "string", "SAC gel 1");
        attr("VE", "filter", "diameter", "double", "2.4");
        attr("VE", "filtcomp", "height", "double", "1.2");
        attr("VE", "compartment", "volume", "double", "3");
        attr("VE", "compcomp", "share", "double", "100");
        attr("VE", "feedcompound", "name", "string", "");
        attr("VE", "feedcompound", "conc.meql", "double", "0");

        // REGSEQ_DUP is listed twice on purpose: a type with two rows has no single match, and the
        // flat-record test expects it to be treated as unknown. REGSEQ_SOAKING is the only row
        // whose first flag is false, and that test expects no velocity input for it.
        regSeqTypes = {{"VE", "REGSEQ_BW", "Backwash", true, true, ""},
                       {"VE", "REGSEQ_REGEN", "Regeneration", true, true, ""},
                       {"VE", "REGSEQ_SOAKING", "Soaking", false, true, ""},
                       {"VE", "REGSEQ_DUP", "Twice", true, true, ""},
                       {"VE", "REGSEQ_DUP", "Twice", true, true, ""}};

        // The "-" in process, resin and regeneration id is the same for these settings, so they
        // differ only in name and value.
        auto setting = [this](const std::string& name, const std::string& value)
        {
            Setting s;
            s.mtype = "VE";
            s.processid = "-";
            s.resin = "-";
            s.regid = "-";
            s.vname = name;
            s.vtype = "double";
            s.vdefault = value;
            settings.push_back(s);
        };
        setting("flow.rate.init", "12.5");
        setting("tol.balance", "5");
        setting("kh.gsc.limit", "40");
        setting("a2.a1a2.limit", "60");
    }

    // Returns the rows in list order and keeps duplicates, which is how a caller comes to see
    // REGSEQ_DUP twice. A module without rows, such as "BD", gets an empty vector and no error.
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& m) override
    {
        // Comes before the search so that a test can set connected to false and see the call fail
        // instead of getting rows.
        CheckConnected();
        std::vector<DBObjects::RegSeqType> rows;
        for (const auto& t : regSeqTypes)
            if (t.mtype == m)
                rows.push_back(t);
        return rows;
    }

    std::vector<DBObjects::RegSeqType> regSeqTypes;
};

// Installs the test catalogue for one test and restores the previous one afterwards.
class GroupsTest : public ::testing::Test
{
protected:
    // The installed pointer refers to a member of the fixture, so TearDown has to replace it
    // before the fixture is destroyed. A derived fixture with its own SetUp or TearDown must call
    // these as well.
    void SetUp() override { DatabaseAccess::Install(&db); }
    void TearDown() override { DatabaseAccess::Install(&testsupport::FakeDatabaseEnvironment::Db()); }
    // GoogleTest creates a new fixture object for each test, so rows or flags changed in one test
    // don't reach the next.
    GroupsDatabase db;
};

// A project of module "VE" with the liquids and project details that the water mapping uses.
class TestProject : public Project
{
public:
    // The project and its data are each given a module type, and the two must agree.
    TestProject() : Project(LoggerRef())
    {
        SetModuleType("VE");
        GetProjectData()->SetModuleType("VE");
    }
    // Takes over ownership of the data. The module type is set through GetProjectData because the
    // parameter is empty after the move; whatever type the data came with is replaced by "VE".
    explicit TestProject(std::unique_ptr<ProjectData> data) : Project(std::move(data), LoggerRef())
    {
        SetModuleType("VE");
        GetProjectData()->SetModuleType("VE");
    }
    // The three overrides do nothing, so a test project holds just what the test or the helpers
    // below put into it.
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

// Bare names without class or suffix. FillLiquidDetails makes four details from each, so a name
// added here appears in every water it fills.
inline const char* const kIonKeys[] = {"na",  "ca",   "mg",  "k",  "sr",       "ba",     "nh4",    "fe2",
                                       "mn",  "al",   "x1",  "x2", "na.plus",  "h.plus", "cl",     "so4",
                                       "co3", "hco3", "no3", "f",  "sio2",     "b",      "po4",    "br",
                                       "as3", "as5",  "y1",  "y2", "oh.minus", "co2",    "cl.plus"};

// Every detail of one water that the mapping reads or writes.
inline void FillLiquidDetails(DetailList& d)
{
    // For "na" this adds liquid/na.meql, liquid/na.mgl and liquid/na.orig as numbers and
    // liquid/na.unit as text.
    for (const char* ion : kIonKeys)
    {
        const wxString key = wxString("liquid/") + ion;
        Add(d, key + ".meql", "double", "0");
        Add(d, key + ".mgl", "double", "0");
        Add(d, key + ".orig", "double", "0");
        Add(d, key + ".unit", "string", "meq/l");
    }
    for (const char* s : {"temp.orig", "temp", "ph", "flow.rate", "tds.short", "cond.short", "tds", "tss",
                          "turbidity", "cond", "cond25", "toc", "p.osmotic", "ionic.strength", "sdi",
                          "sum.c.meql", "sum.a.meql", "flow.fraction"})
        Add(d, wxString("liquid/") + s, "double", "0");
    // The literal is UTF-8 for the degree sign followed by C. It is split in two because a hex
    // escape takes in as many hex digits as follow, and the C would be read as part of it.
    Add(d, "liquid/temp.unit", "string",
        wxString::FromUTF8("\xC2\xB0"
                           "C"));
    for (const char* b : {"calculate.co2", "balance.auto", "balance.ph"})
        Add(d, wxString("liquid/") + b, "bool", "0");
    // These go under the class "summary", while the project keeps names such as gh or kh_gsc under
    // "liquid".
    for (const char* s : {"a1",     "a2",       "a3",      "gh",         "gs",      "gsc",    "gsa",
                          "alk",    "mono_gsc", "ca_gsc",  "na_gsc",     "kh_gsc",  "mg_gh",  "kh_gh",
                          "so4_a1", "sio2_a2",  "a2_a1a2", "conc.ca.mg", "conc.sr", "conc.ba"})
        Add(d, wxString("summary/") + s, "double", "0");
}

// Here the ion keys have no suffix: the project holds "liquid/na" where a water holds
// "liquid/na.meql" and its companions.
inline void FillProjectDetails(DetailList& d, long feedCount, bool calculateBlend)
{
    Add(d, "arrangement/feed.count", "long", wxString::Format("%ld", feedCount));
    Add(d, "arrangement/calculate.blend", "bool", calculateBlend ? "1" : "0");
    for (const char* ion : {"na",  "ca",   "mg",  "k", "sr",   "ba", "nh4", "fe2", "mn",  "al",  "cl", "so4",
                            "co3", "hco3", "no3", "f", "sio2", "b",  "po4", "br",  "as3", "as5", "co2"})
        Add(d, wxString("liquid/") + ion, "double", "0");
    for (const char* s :
         {"temp",   "ph",     "a1",      "a2",     "gh",       "gs",      "gsc",       "gsa",
          "ca_gsc", "na_gsc", "kh_gsc",  "mg_gh",  "kh_gh",    "so4_a1",  "sio2_a2",   "a2_a1a2",
          "a3",     "a1_a3",  "a2nr_a3", "co2.nk", "mono_gsc", "so4_gsa", "alkalinity"})
        Add(d, wxString("liquid/") + s, "double", "0");
}

// A project with waters 0..feedCount, every one with the full detail set.
inline std::unique_ptr<TestProject> MakeWaterProject(long feedCount, bool calculateBlend)
{
    auto project = std::make_unique<TestProject>();
    FillProjectDetails(project->GetProjectData()->GetDetails(), feedCount, calculateBlend);
    // The upper bound is included: a feedCount of 2 makes waters 0, 1 and 2, and a feedCount of 0
    // still makes water 0.
    for (long id = 0; id <= feedCount; ++id)
        FillLiquidDetails(project->GetProjectData()->InsertLiquid(id)->GetDetails());
    return project;
}

// The detail must already be in the list, because the result of the lookup is used directly. Call
// it after the Fill functions or after a group has been loaded.
inline void SetValue(DetailList& d, const wxString& key, double value)
{
    d.GetDetail(key)->SetValue(value);
}

// The XML text of a node and everything below it.
inline std::string ToText(wxXmlNode* root)
{
    // The document takes ownership of the root and deletes it at the end of this function. The
    // caller must not use the node afterwards, nor pass one that belongs to another document.
    wxXmlDocument doc;
    doc.SetRoot(root);
    wxStringOutputStream out;
    doc.Save(out);
    return out.GetString().utf8_string();
}

// Parses a document and hands out its root element (owned by the returned document).
inline std::unique_ptr<wxXmlDocument> Parse(const std::string& text)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(text));
    // Malformed text throws with the text in the message, so a typing error in a test document
    // shows up here and not later as a null node.
    if (!doc->Load(in))
        throw std::runtime_error("unreadable XML: " + text);
    return doc;
}

// Looks at direct children only and returns the first match. A null node gives null, so the result
// of one search can be passed straight to the next.
inline wxXmlNode* FirstElement(wxXmlNode* node, const char* name)
{
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

// Names come in document order with repeats kept, so a test can check the order of written lists.
// Text and comment nodes are skipped, and a null node gives an empty vector.
inline std::vector<std::string> ChildNames(wxXmlNode* node)
{
    std::vector<std::string> names;
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(child->GetName().utf8_string());
    return names;
}

// A child whose id is absent or not a number is left out, so the result can be shorter than the
// list of children. Ids 1, "x1" and 3 give {1, 3}.
inline std::vector<long> ChildIds(wxXmlNode* node)
{
    std::vector<long> ids;
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        long id = 0;
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetAttribute("id").ToLong(&id))
            ids.push_back(id);
    }
    return ids;
}

// Saves a group under a fresh root and returns the XML text of the root.
template <class Saver> std::string SaveText(Saver&& save)
{
    // The root is not deleted here because ToText hands it to a document that does so. The saver
    // must only add children and not keep the pointer.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "root");
    save(root);
    return ToText(root);
}

// Lookups of a child that the tree lacks, each with what it asks for: every one must throw
// std::out_of_range with the one text of a failed keyed lookup.
using NamedLookups = std::vector<std::pair<const char*, std::function<void()>>>;
// Each lookup has its own try block and failures are recorded without stopping, so one run reports
// every wrong level. An exception that isn't std::out_of_range passes through and ends the test.
inline void ExpectKeyedLookupErrors(const NamedLookups& lookups)
{
    for (const auto& [what, lookup] : lookups)
    {
        try
        {
            lookup();
            ADD_FAILURE() << what << ": nothing thrown";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), "invalid map<K, T> key") << what;
        }
    }
}

} // namespace groupstest
