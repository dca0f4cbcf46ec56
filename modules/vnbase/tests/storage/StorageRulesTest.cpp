// What a save of a combined project writes (ids, the structure document, the header row), the
// duplicate rule and the unique title, and what reading gives back from a stored document.

#include "StorageTestSupport.h"

#include <pagesupport/FixedPaths.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace storage_test;

// The error lines the toolkit's log receives while it lives.
class ErrorLines {
public:
    ErrorLines() : m_before(wxLog::SetActiveTarget(&m_target)), m_enabled(wxLog::EnableLogging(true))
    {
        m_level = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Max);
    }
    ~ErrorLines()
    {
        wxLog::SetLogLevel(m_level);
        wxLog::EnableLogging(m_enabled);
        wxLog::SetActiveTarget(m_before);
    }
    std::vector<wxString> Lines()
    {
        wxLog::FlushActive();
        return m_target.lines;
    }

private:
    struct Target : wxLog {
        std::vector<wxString> lines;
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
        {
            if (level == wxLOG_Error)
                lines.push_back(text);
        }
    } m_target;
    wxLog* m_before;
    bool m_enabled;
    wxLogLevel m_level = wxLOG_Max;
};

// VE, then RO on its product water, and UF on its waste water.
MetaProject Chain(const std::string& number, const std::string& title)
{
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", wxString::FromUTF8(number));
    plant.SetText("project/prj.title", wxString::FromUTF8(title));
    plant.InsertProductWaterProject(MarkedStep("VE", 1));
    plant.InsertProductWaterProject(MarkedStep("RO", 1));
    plant.InsertWasteWaterProject(MarkedStep("UF", 1), 0);
    return plant;
}

std::vector<int> StepIds(const MetaProject& plant)
{
    std::vector<int> ids;
    for (const auto& route : plant.GetRoutes())
        ids.push_back(plant.GetProject(route)->GetProjectId());
    return ids;
}

std::string StoredText(int pid)
{
    std::uint32_t size = 0;
    const std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(pid, size);
    std::string text;
    if (blob && size > 1)
        bounded_input::InflateAtMost(blob.get(), size - 1, bounded_input::kMaxEntryBytes, text);
    return text;
}

std::string StoredBytes(int pid)
{
    std::uint32_t size = 0;
    const std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(pid, size);
    return blob && size > 1 ? std::string(blob.get(), size - 1) : std::string();
}

// The element outline of a node: names and attributes in document order.
std::string Outline(const wxXmlNode* node)
{
    if (!node)
        return {};
    std::string text = "<" + node->GetName().utf8_string();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        text += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
    text += ">";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            text += Outline(c);
    return text + "</>";
}

wxString Handle(const char* type)
{
    return wxString::FromUTF8(MasterDatabase::GetModuleDescription(type).shorthandle);
}

} // namespace

// A new combined project draws the next id and its steps the next module-project ids in walk
// order; saving again keeps them all. A save as new draws new ids and a new identifier, saves
// every step as a copy and leaves the stored original as it was.
TEST(StorageRules, IdsAreDrawnOnceAndASaveAsNewRenumbersEverything)
{
    FreshProjectDatabase("ids");
    MetaProject plant = Chain("I-1", "Ids");
    ASSERT_EQ(plant.GetPid(), 0);
    const int nextPid = ProjectDatabase::GetNextMetaProjectId();
    const int nextStep = ProjectDatabase::GetNextProjectId();
    ASSERT_TRUE(plant.Save(1, false));
    EXPECT_EQ(plant.GetPid(), nextPid);
    // Walk order: VE, its product-water subtree (RO), then its waste water (UF).
    EXPECT_EQ(StepIds(plant), (std::vector<int>{nextStep, nextStep + 1, nextStep + 2}));
    EXPECT_FALSE(plant.IsChanged());
    ASSERT_TRUE(plant.Save(1, false));
    EXPECT_EQ(plant.GetPid(), nextPid);
    EXPECT_EQ(StepIds(plant), (std::vector<int>{nextStep, nextStep + 1, nextStep + 2}));

    const wxString uuid = plant.GetUuid();
    const DetailData* stepUuid =
        plant.GetProject({})->GetProjectData()->GetDetails().TryGetDetail("project/prj.uuid");
    const wxString firstStepUuid = stepUuid ? stepUuid->GetStringValue() : wxString();
    ASSERT_TRUE(plant.Save(1, true));
    EXPECT_EQ(plant.GetPid(), nextPid + 1);
    EXPECT_NE(plant.GetUuid(), uuid);
    EXPECT_EQ(StepIds(plant), (std::vector<int>{nextStep + 3, nextStep + 4, nextStep + 5}));
    if (stepUuid && !firstStepUuid.empty())
    {
        EXPECT_NE(stepUuid->GetStringValue(), firstStepUuid) << "a step saved as a copy is another step";
    }

    MetaProject original{LoggerRef()};
    ASSERT_TRUE(original.LoadFromDatabase(nextPid));
    EXPECT_EQ(StepIds(original), (std::vector<int>{nextStep, nextStep + 1, nextStep + 2}));
    EXPECT_EQ(original.GetUuid(), uuid);
}

// Another stored project with the same number and title refuses the save with the message and
// writes nothing; a project saved again under its own id never meets its own row.
TEST(StorageRules, ADuplicateNumberAndTitleIsRefusedAndNothingIsWritten)
{
    FreshProjectDatabase("duplicate");
    MetaProject first = Chain("D-1", "Plant");
    ASSERT_TRUE(first.Save(1, false));
    ASSERT_TRUE(first.Save(1, false)) << "its own row is no duplicate";

    MetaProject second = Chain("D-1", "Plant");
    const int nextPid = ProjectDatabase::GetNextMetaProjectId();
    const int nextStep = ProjectDatabase::GetNextProjectId();
    std::vector<wxString> lines;
    {
        ErrorLines errors;
        EXPECT_FALSE(second.Save(1, false));
        lines = errors.Lines();
    }
    EXPECT_EQ(lines, std::vector<wxString>{"Unable to save project:\nD-1 / Plant\n"
                                           "A project with that projectnumber already exists"});
    EXPECT_EQ(second.GetPid(), 0);
    EXPECT_EQ(ProjectDatabase::GetNextMetaProjectId(), nextPid);
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), nextStep);
    // The same number under another title is another project.
    second.SetText("project/prj.title", "Plant 2");
    EXPECT_TRUE(second.Save(1, false));
}

// A title already used for the number gains " (Copy)" until it is unique for that number.
TEST(StorageRules, ATitleIsMadeUniqueForItsNumber)
{
    FreshProjectDatabase("unique");
    for (const char* title : {"T", "T (Copy)"}) {
        MetaProject stored = Chain("U-1", title);
        ASSERT_TRUE(stored.Save(1, false));
    }
    MetaProject other = Chain("U-2", "T");
    ASSERT_TRUE(other.Save(1, false));

    MetaProject copy = Chain("U-1", "T");
    copy.MakeProjectTitleUnique();
    EXPECT_EQ(copy.GetProjectTitle(), "T (Copy) (Copy)");
    MetaProject free = Chain("U-3", "T");
    free.MakeProjectTitleUnique();
    EXPECT_EQ(free.GetProjectTitle(), "T");
}

// A step taken out before the save has its module-project row removed by the save.
TEST(StorageRules, ARemovedStepsRowGoesWithTheSave)
{
    FreshProjectDatabase("removed");
    MetaProject plant = Chain("R-1", "Removed");
    ASSERT_TRUE(plant.Save(1, false));
    const std::vector<int> ids = StepIds(plant);
    ASSERT_EQ(ids.size(), 3u);
    plant.DeleteProject({1});
    ASSERT_EQ(plant.GetDeletedProjectIds(), std::vector<int>{ids[2]});
    EXPECT_TRUE(ProjectDatabase::ProjectIdExists(ids[2]));
    ASSERT_TRUE(plant.Save(1, false));
    EXPECT_FALSE(ProjectDatabase::ProjectIdExists(ids[2]));
    EXPECT_TRUE(ProjectDatabase::ProjectIdExists(ids[0]));
    EXPECT_TRUE(plant.GetDeletedProjectIds().empty());
}

// The stored structure: a zlib stream of an XML 1.0 document indented by 2, the project's id on
// "metaproject", its general data, then the steps nested product water before waste water; the
// project list names them first step, its waste-water step, then the next step.
TEST(StorageRules, TheStructureDocumentNestsTheStepsAndTheListNamesThemInItsOrder)
{
    FreshProjectDatabase("structure");
    MetaProject plant = Chain("S-1", "Structure");
    ASSERT_TRUE(plant.Save(1, false));
    const std::vector<int> ids = StepIds(plant);
    const std::string bytes = StoredBytes(plant.GetPid());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78) << "a zlib header";
    const std::string text = StoredText(plant.GetPid());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zuvuvuz>\n  <metaproject id=\"", 0), 0u)
        << text.substr(0, 120);

    const wxXmlDocument doc = MetaProject::GetAsXml(plant.GetPid());
    ASSERT_TRUE(doc.IsOk());
    const wxXmlNode* meta = doc.GetRoot()->GetChildren();
    while (meta && meta->GetType() != wxXML_ELEMENT_NODE)
        meta = meta->GetNext();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->GetName(), "metaproject");
    EXPECT_EQ(meta->GetAttribute("id"), wxString::Format("%d", plant.GetPid()));
    const wxXmlNode* structure = MetaProject::GetProjectStructureNode(doc);
    const std::string id0 = std::to_string(ids[0]), id1 = std::to_string(ids[1]), id2 = std::to_string(ids[2]);
    EXPECT_EQ(Outline(structure), "<structure><project id=" + id0 + " mtype=VE><productwater id=1><project id=" + id1 +
                                      " mtype=RO></></><wastewater id=1><project id=" + id2 +
                                      " mtype=UF></></></></>");
    const wxXmlNode* details = meta->GetChildren();
    while (details && details->GetType() != wxXML_ELEMENT_NODE)
        details = details->GetNext();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetName(), "details");
    EXPECT_EQ(structure->GetParent(), meta);

    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(plant.GetPid()),
              (std::vector<wxString>{Handle("VE"), Handle("UF"), Handle("RO")}));

    // A project without steps stores an empty structure.
    MetaProject empty{LoggerRef()};
    empty.SetText("project/prj.no", "S-2");
    ASSERT_TRUE(empty.Save(1, false));
    EXPECT_EQ(Outline(MetaProject::GetProjectStructureNode(MetaProject::GetAsXml(empty.GetPid()))),
              "<structure></>");
    EXPECT_TRUE(MetaProject::GetUsedModulesShorthandle(empty.GetPid()).empty());
}

// Bytes after the compressed stream are not part of the document: the project loads and is
// listed as without them.
TEST(StorageRules, BytesAfterTheCompressedStreamAreIgnored)
{
    FreshProjectDatabase("trailing");
    MetaProject plant = Chain("B-1", "Trailing");
    ASSERT_TRUE(plant.Save(1, false));
    const std::vector<wxString> listed = MetaProject::GetUsedModulesShorthandle(plant.GetPid());
    std::string bytes = StoredBytes(plant.GetPid());
    bytes += "trailing bytes of no stream";
    ProjectDatabase::InsertIntoMetaProjectsData(plant.GetPid(), bytes.data(), static_cast<std::int32_t>(bytes.size()));
    MetaProject reread{LoggerRef()};
    ASSERT_TRUE(reread.LoadFromDatabase(plant.GetPid()));
    EXPECT_EQ(StepIds(reread), StepIds(plant));
    EXPECT_EQ(reread.GetProjectTitle(), "Trailing");
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(plant.GetPid()), listed);
}

namespace {

// Every module but one is installed.
class OneModuleMissing : public ProjectAllocator {
public:
    explicit OneModuleMissing(std::string missing) : m_missing(std::move(missing)) {}
    ModuleProjectHandle Allocate(const std::string& type, int moduleVersion, int moduleMasterVersion,
                                 int masterVersion, int projectId, bool copy, const LoggerRef& logger) const override
    {
        if (type == m_missing)
            throw ZuvuvuzException("Selected module is NOT installed. " + wxString::FromUTF8(type));
        return m_installed.Allocate(type, moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
    }
    bool KeepsModuleGroupsAsText() const override { return true; }

private:
    std::string m_missing;
    DataOnlyProjectAllocator m_installed;
};

} // namespace

// A load that fails at a step whose module is missing reports false and keeps the steps it made
// before that one.
TEST(StorageRules, ALoadStoppedByAMissingModuleKeepsTheStepsBeforeIt)
{
    FreshProjectDatabase("partial");
    MetaProject plant = Chain("P-1", "Partial");
    ASSERT_TRUE(plant.Save(1, false));
    const std::vector<int> ids = StepIds(plant);

    testpaths::FixedPaths paths;
    VtModuleInformation information;
    OneModuleMissing allocator("RO");
    MetaProject reader(paths, LoggerRef(), information, allocator);
    bool loaded = true;
    EXPECT_NO_THROW(loaded = reader.LoadFromDatabase(plant.GetPid()));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(StepIds(reader), std::vector<int>{ids[0]});
    EXPECT_EQ(reader.GetModuleType({}), "VE");
}
