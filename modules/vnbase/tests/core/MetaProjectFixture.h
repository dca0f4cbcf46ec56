/*
 * Builds small step trees for the tests without real modules or calculations. SetUp opens the
 * databases, then Step or WaterStep has the allocator make a fake project and writes the details a
 * test needs into its data. The handle is moved into a MetaProject from Make, which is given the
 * fixture's paths, module information and allocator. Allocate raises a count and the handle's
 * deleter lowers it, so a step lost in a move shows there. WaterStep loads a liquid group from the
 * catalogue and so relies on SetUp.
 */
#pragma once
// The fakes and the fixture the tests of the combined project share: module projects that
// calculate nothing, an allocator counting the steps alive, and the databases opened once.

#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnproject/DetailData.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ZuvuvuzException.h>
#include <vnproject/groups/ROProjectData.h>

#include <vncommon/ChecksumCalculator.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <locale.h>
#include <unistd.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/regex.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The installation's catalogue (read only) and a fresh project database from its template.
void OpenDatabases();

namespace metaproject_test {

// A module project that calculates nothing and hands out a prepared product water.
class FakeProject : public Project {
public:
    // Null data is replaced by an empty ProjectData, so the body can use GetProjectData at once.
    explicit FakeProject(const std::string& type, std::unique_ptr<ProjectData> data = nullptr)
        : Project(data ? std::move(data) : std::make_unique<ProjectData>(LoggerRef()), LoggerRef())
    {
        SetModuleType(wxString::FromUTF8(type));
        GetProjectData()->SetModuleType(wxString::FromUTF8(type));
        // The type is also kept as a detail, since an exchange document names a step's module by
        // its mtype detail.
        DetailData mtype("project", "mtype", "string", "n/a");
        mtype.SetValue(wxString::FromUTF8(type));
        GetProjectData()->GetDetails().AddDetail("project/mtype", mtype);
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override { ++calculations; }
    LiquidData GetProductWater() override { return product; }
    double GetProductWaterFlow() override { return 12.5; }
    // Throws rather than returning an empty liquid, so a test cannot go on with one unnoticed.
    LiquidData GetWasteWater() override { throw std::logic_error("no waste water here"); }
    void SetInputWaterAnalysis(const LiquidData& analysis) override { received = analysis; }
    void MakeItACopyFrom(Project* parent) override { copiedFrom = parent; }

    LiquidData product{LoggerRef()};
    LiquidData received{LoggerRef()};
    int calculations = 0;
    // Not owned; the pointer stays set even after the parent is deleted.
    Project* copiedFrom = nullptr;
    // What the arrangement names as plant drawings; a damaged arrangement throws.
    std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> graphics;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override
    {
        // Calling an empty std::function would throw std::bad_function_call, so unset graphics
        // yield an empty list.
        if (graphics)
            return graphics();
        return {};
    }
};

class RecordingLogger : public ILogger {
public:
    void Log(const std::string& message, const LogSource&) override { entries.push_back(message); }
    std::vector<std::string> entries;
};

class FakeAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int id, bool, const LoggerRef&) const override
    {
        // The type NOPE lets a test load a document whose step has no installed module.
        if (type.empty() || type == "NOPE")
            throw ZuvuvuzException("Selected module is NOT installed. " + wxString(type));
        auto* p = new FakeProject(type);
        p->SetProjectId(id);
        ++*live;
        // The deleter holds its own shared_ptr to the counter, so a handle can be released even
        // after the allocator is gone.
        return ModuleProjectHandle(p, [counter = live](Project* q) {
            --*counter;
            delete q;
        });
    }
    // Held by pointer so that the const Allocate can change the count.
    std::shared_ptr<int> live = std::make_shared<int>(0);
};

class FakeInformation : public ModuleInformation {
public:
    int GetModuleVersion(const std::string&) const override { return 7; }
    int GetModulePageList(const std::string&) const override { return 0; }
};


class MetaProjectFixture : public ::testing::Test {
protected:
    void SetUp() override { OpenDatabases(); }
    MetaProject Make() { return MetaProject(m_paths, LoggerRef(), m_information, m_allocator); }
    // The tests take status 0, the default, as a step not yet designed.
    ModuleProjectHandle Step(const std::string& type, int id = 0, long status = 0)
    {
        auto h = m_allocator.Allocate(type, 0, 0, 0, id, false, LoggerRef());
        DetailData s("project", "status", "long", "n/a");
        s.SetValue(status);
        h->GetProjectData()->GetDetails().AddDetail("project/status", s);
        return h;
    }
    // A step of `feeds` feeds whose liquids 0 to 3 hold the catalogue's water, each marked by its
    // sodium (`mark` + the liquid's number), so that what a hand-over copied shows.
    ModuleProjectHandle WaterStep(const std::string& type, long status, long feeds, double mark)
    {
        ModuleProjectHandle h = Step(type, 0, status);
        DetailData count("arrangement", "feed.count", "long", "n/a");
        count.SetValue(feeds);
        h->GetProjectData()->GetDetails().AddDetail("arrangement/feed.count", count);
        // All four liquids are filled whatever the feed count, so a test can also see which were
        // not copied. With mark 10 the sodium is 10, 11, 12, 13; a target marked 50 that takes
        // over liquid 1 alone then reads 50, 11, 52, 53.
        for (long i = 0; i <= 3; ++i) {
            DetailList& liquid = h->GetProjectData()->InsertLiquid(i)->GetDetails();
            // Loaded before the mark is set, because the next line dereferences the sodium detail
            // unchecked.
            liquid.LoadGroup("BASE", "liquid");
            liquid.GetDetail("liquid/na.meql")->SetValue(mark + static_cast<double>(i));
        }
        return h;
    }
    static DetailData& LiquidDetail(Project& step, long liquid, const char* key)
    {
        DetailData* d = step.FindLiquidDetail(key, liquid);
        // A missing detail becomes an exception naming its key instead of a null dereference.
        if (!d)
            throw std::logic_error(std::string("no ") + key);
        return *d;
    }
    // Chain A, B, C with waste-water steps WA (of A) and WB (of B).
    MetaProject Chain()
    {
        MetaProject m = Make();
        m.InsertProductWaterProject(Step("VE", 1));
        m.InsertProductWaterProject(Step("RO", 2));
        m.InsertProductWaterProject(Step("SD", 3));
        // The number picks the step of the product line, counted from 0, so that line is built
        // first. In a route 0 leads to the product-water successor and 1 to the waste-water one:
        // UF lands at {1}, MB at {0, 1}.
        m.InsertWasteWaterProject(Step("UF", 4), 0);
        m.InsertWasteWaterProject(Step("MB", 5), 1);
        return m;
    }
    static std::vector<std::string> Types(const MetaProject& m)
    {
        std::vector<std::string> t;
        // Entries match GetRoutes one to one, so comparing them checks the order of the steps too.
        for (const auto& r : m.GetRoutes())
            t.push_back(m.GetModuleType(r));
        return t;
    }
    testpaths::FixedPaths m_paths;
    FakeInformation m_information;
    FakeAllocator m_allocator;
};

using Route = std::vector<int>;


} // namespace metaproject_test
