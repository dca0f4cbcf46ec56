// The design snapshot of the undo history and the run comparison, on the reverse-osmosis and the
// closed-circuit sample: taken, the design changed and recalculated, then restored, the project
// document is the one the design had, byte for byte, and so is a second snapshot (which keeps
// every bit of the numbers the document rounds).
#include "RoTestSupport.h"
#include "SampleProjects.h"

#include <vnmod_ro/ROProject.h>
#include <vnmod_vozi/VOZIProject.h>
#include <vnproject/ProjectData.h>

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

std::string DocumentOf(const ProjectData& data)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "root");
    data.Save(root);
    wxXmlDocument doc;
    doc.SetRoot(root);
    wxStringOutputStream out;
    doc.Save(out, 0);
    return out.GetString().utf8_string();
}

template <class P> std::string SnapshotOf(P& project)
{
    wxMemoryOutputStream stream;
    project.SaveDesignToMemory(stream);
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Where two texts part, with some text of each around it; empty when they are the same.
std::string Difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n" + a.substr(from, 300) + "\n---\n" + b.substr(from, 300);
}

template <class P> void ExpectRestoredBitForBit(P& project, const std::function<void(P&)>& change)
{
    wxMemoryOutputStream snapshot;
    project.SaveDesignToMemory(snapshot);
    const std::string document = DocumentOf(*project.GetProjectData());
    const std::string bytes = SnapshotOf(project);

    change(project);
    ASSERT_NE(DocumentOf(*project.GetProjectData()), document) << "the change changed nothing";

    project.LoadDesignFromMemory(snapshot);
    EXPECT_EQ(Difference(DocumentOf(*project.GetProjectData()), document), "");
    EXPECT_TRUE(SnapshotOf(project) == bytes) << "a number lost bits";
}

TEST(DesignSnapshot, RestoresTheReverseOsmosisSampleBitForBit)
{
    samples::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ExpectRestoredBitForBit<ROProject>(*project, [](ROProject& p) {
        p.Detail("pass/recovery.rate", 1).SetValue(74.0);
        p.CalculateDesign(1);
        p.UpdatePowerParameters(1);
        p.CalculatePower();
    });
}

// A text beyond ASCII is held in its wide form beside the one-byte ones around it.
TEST(DesignSnapshot, RestoresATextBeyondAsciiBetweenPlainOnes)
{
    samples::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    const wxString text = wxString::FromUTF8("Br\xc3\xbc" "cke \xe2\x80\x93 \xce\xa9 7");
    project->Detail("project/prj.no").SetValue(text);
    ExpectRestoredBitForBit<ROProject>(*project, [](ROProject& p) {
        p.Detail("project/prj.no").SetValue(wxString("B-2"));
        p.Detail("pass/recovery.rate", 1).SetValue(74.0);
        p.CalculateDesign(1);
    });
    EXPECT_EQ(project->Detail("project/prj.no").GetStringValue(), text);
}

TEST(DesignSnapshot, RestoresTheClosedCircuitSampleBitForBit)
{
    samples::OpenDatabases();
    for (const samples::ModuleSample& sample : samples::ModuleSamples())
    {
        if (std::string(sample.moduleType) != "VOZI")
            continue;
        std::unique_ptr<Project> made = sample.create();
        ASSERT_EQ(sample.calculate(*made), "");
        auto& project = static_cast<VOZIProject&>(*made);
        ExpectRestoredBitForBit<VOZIProject>(project, [&sample](VOZIProject& p) {
            p.SetNumber("pass/recovery.rate", 85.0, 1);
            EXPECT_EQ(sample.calculate(p), "");
        });
        return;
    }
    FAIL() << "no closed-circuit sample";
}

} // namespace
