// The feed water block of the ion-exchange regeneration pages: its fields, their limits, the
// design calculation after each edit, the check of a given feed water, units and labels.
#include "WaterTestSupport.h"

#include <vngui/feed/FeedWaterSpecification.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

class FeedWaterSpecificationTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        for (const auto& [name, unit, type] : {std::tuple{"qbrutto", "m3/h", "double"}, std::tuple{"lz", "h", "double"},
                                               std::tuple{"wbrutto", "m3", "double"}, std::tuple{"nlines", "", "long"}})
        {
            DetailData detail("project", name, type, unit);
            if (std::string(type) == "long")
                detail.SetValue(0L);
            else
                detail.SetValue(0.0);
            project.GetProjectData()->GetDetails().AddDetail(wxString("project/") + name, detail);
        }
        project.SetChanged(false);
    }
    FeedWaterSpecification* Make(bool flowOnly)
    {
        return new FeedWaterSpecification(&project, 0, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL, flowOnly);
    }
    wxTextCtrl* Field(FeedWaterSpecification* block, const char* detail)
    {
        return wxDynamicCast(block->FindWindow(wxString(detail)), wxTextCtrl);
    }
    double Stored(const char* key) { return project.FindDetail(key, -1, -1, -1, -1)->GetDoubleValue(); }

    WaterProject project;
};

TEST_F(FeedWaterSpecificationTest, EditsAreLimitedStoredAndRecalculated)
{
    FeedWaterSpecification* block = Make(false);
    const int runs = project.designRuns;
    struct Case {
        const char* detail;
        const char* typed;
        double stored;
    };
    // Entries outside a field's range are refused: the value before stays and nothing is
    // calculated with them.
    for (const Case c : {Case{"project/qbrutto", "-3", 0.0}, Case{"project/qbrutto", "2000000", 0.0},
                         Case{"project/qbrutto", "12.5", 12.5}, Case{"project/lz", "-1", 0.0},
                         Case{"project/lz", "20", 20.0}, Case{"project/wbrutto", "", 0.0},
                         Case{"project/nlines", "0", 1.0}, Case{"project/nlines", "", 1.0},
                         Case{"project/nlines", "3", 3.0}}) {
        TypeAndEnter(Field(block, c.detail), c.typed);
        const DetailData* d = project.FindDetail(c.detail, -1, -1, -1, -1);
        EXPECT_DOUBLE_EQ(std::string(c.detail) == "project/nlines" ? static_cast<double>(d->GetLongValue())
                                                                   : d->GetDoubleValue(),
                         c.stored)
            << c.detail << " " << c.typed;
    }
    EXPECT_EQ(project.designRuns, runs + 5) << "the five accepted entries calculate, the four refused none";
    EXPECT_TRUE(project.GetChanged());
    EXPECT_EQ(project.GetStatus(), 2);

    // Flow given, volume not: no feed water yet; the running time plays no part.
    EXPECT_FALSE(block->Check());
    TypeAndEnter(Field(block, "project/wbrutto"), "1");
    EXPECT_TRUE(block->Check());

    // Enter without a change keeps an earlier unsaved change marked.
    project.SetChanged(true);
    TypeAndEnter(Field(block, "project/lz"), "20");
    EXPECT_TRUE(project.GetChanged());
}

TEST_F(FeedWaterSpecificationTest, FlowOnlyUnitsAndLabels)
{
    FeedWaterSpecification* block = Make(true);
    EXPECT_EQ(Field(block, "project/lz"), nullptr);
    EXPECT_EQ(Field(block, "project/wbrutto"), nullptr);
    EXPECT_FALSE(block->Check());
    TypeAndEnter(Field(block, "project/qbrutto"), "5");
    EXPECT_TRUE(block->Check());

    FeedWaterSpecification* full = Make(false);
    full->UpdateUnit("us");
    std::vector<wxString> labels;
    for (wxWindow* child : full->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            labels.push_back(text->GetLabel());
    const wxString usFlow = wxString::FromUTF8(UnitSystemManager::GetUnit("m3/h", "us", true));
    EXPECT_NE(usFlow, wxString::FromUTF8(UnitSystemManager::GetUnit("m3/h", "iso", true)));
    EXPECT_NE(std::find(labels.begin(), labels.end(), usFlow), labels.end()) << usFlow;
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Source flow rate:"), labels.end());
    full->Localize("de");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Number of lines:"), labels.end());
}

// A project that names no display unit system shows and takes its values in ISO units, as its
// unit labels already read: the block is built, shows the stored flow and stores an entry.
TEST_F(FeedWaterSpecificationTest, AProjectNamingNoUnitSystemWorksInIsoUnits)
{
    project.FindDetail("project/qbrutto", -1, -1, -1, -1)->SetValue(12.5);
    project.ChangeUnitSystemDisplay("");
    FeedWaterSpecification* block = nullptr;
    ASSERT_NO_THROW(block = Make(false));
    EXPECT_EQ(Field(block, "project/qbrutto")->GetValue(), "12.5");
    TypeAndEnter(Field(block, "project/wbrutto"), "40");
    EXPECT_DOUBLE_EQ(Stored("project/wbrutto"), 40.0);
    EXPECT_TRUE(block->Check());
    project.ChangeUnitSystemDisplay("iso");
}

} // namespace

// The flow triple has borders on top, bottom and left (its unit all round); the time, volume and
// lines triples have no bottom border, their fields and units a right border, the fields kept to
// the right, and the volume label stands to the right as well.
TEST_F(FeedWaterSpecificationTest, CellsCarryTheirRowsBorders)
{
    FeedWaterSpecification* block = Make(false);
    const int cv = wxALIGN_CENTER_VERTICAL;
    const int flowCell = cv | wxTOP | wxBOTTOM | wxLEFT;
    const int label = cv | wxLEFT | wxTOP;
    const int field = cv | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP;
    const int unit = cv | wxLEFT | wxRIGHT | wxTOP;
    const std::vector<int> expected{flowCell, flowCell, cv | wxALL, label, field, unit,
                                    label | wxALIGN_RIGHT, field, unit, label, field, unit};
    std::vector<int> flags;
    for (const wxSizerItem* item : block->GetSizer()->GetChildren())
        flags.push_back(item->GetFlag());
    EXPECT_EQ(flags, expected);
}
