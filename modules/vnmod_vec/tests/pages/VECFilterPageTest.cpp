// The check's filter dimensioning page: the limits its fields test, an emptied input, a cleared
// cover depth set up again, and a lift bed's lower chamber.
#include "VECPagesFixture.h"

#include <vndb/MasterDatabase.h>

#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{

// A project set up again no further than the plant page has its filters set up again when the
// filter page next opens: a cover depth cleared meanwhile takes the catalogue's figure before
// the line is rated.
TEST_F(VecPages, FilterPageSetUpAgainFillsAClearedCoverDepth)
{
    auto arrange = [](wxWindow* page)
    {
        pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
        pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
    };
    ASSERT_NE(NewArrangedLine("Cover depth", arrange, {"6000", "8000"}, "100"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "GG");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    DetailData* cover = Check()->FindDetail("compartment/sh.cover", 2, 1, 1, -1);
    ASSERT_NE(cover, nullptr);
    const double catalogue = cover->GetDoubleValue();
    ASSERT_GT(catalogue, 0.0);

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    Check()->ResetStatus(4);
    cover->SetValue(0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(cover->GetDoubleValue(), catalogue);
    EXPECT_GE(Check()->GetStatus(), 5);
}

// The ISO unit of a filter page detail, by its key.
std::string UnitOf(const std::string& key)
{
    if (key.find("h.fb.ratio") != std::string::npos || key == "compcomp/sr")
        return "%";
    if (key.find("vol.") != std::string::npos)
        return "l";
    if (key == "filter/fa")
        return "m2";
    if (key.find("dpmax") != std::string::npos)
        return "kPa";
    if (key == "filter/v")
        return "m/h";
    return "mm";
}

// Every field of the filter page tests the limits its row names and no other: the shown figures
// only their least value, a bed depth against the depths a vessel takes, a freeboard of a bed
// backwashed outside its vessel against the resin's range, the polisher's bed depths only
// against the least of those depths; the inputs the catalogue's ranges, the inert layer and the
// cylinder height from their least value up without an upper end. In US units every limit keeps
// its physical value. The figures shown stand right-aligned, the inputs left.
TEST_F(VecPages, FilterPageFieldsTestOnlyTheLimitsTheirRowsName)
{
    enum Test
    {
        None,
        Min,
        MinMax
    };
    struct Case
    {
        const char* key;
        int position; // WAC 0, SAC 1, WBA 2, SBA 3, polisher 4; -1 a line's total
        Test test;
        double isoMin, isoMax; // NAN: not looked at (no upper limit tested)
    };
    const DetailData depth = CheckSetting("sh.limit");
    const DetailData cover = CheckSetting("sh.cover.limit");
    const DetailData sacFreeboard = CheckSetting("h.fb.ratio.limit.sac", "UC");
    ASSERT_LT(depth.GetMinValue(), depth.GetMaxValue());
    ASSERT_LT(cover.GetMinValue(), cover.GetMaxValue());
    ASSERT_LT(sacFreeboard.GetMinValue(), sacFreeboard.GetMaxValue());

    struct Line
    {
        const char* title;
        std::function<VtPanel*()> make;
        std::vector<Case> cases;
        bool inert = false;
    };
    // A compacted-bed cation (inert layer, backwashed outside its vessel) beside a blocked-bed
    // anion (cover layer); then a line of both cation and both anion resins with a polisher.
    auto compacted = [this]() {
        return NewArrangedLine("Filter limits", [](wxWindow* page) {
            pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
            pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
        }, {"6000", "8000"}, "100");
    };
    auto full = [this]() { return NewFullLineWithPolisher("Filter limits with polisher", "500"); };
    const double none = NAN;
    const Line lines[] = {
        {"compacted cation, blocked anion",
         compacted,
         {{"compcomp/vol.delivered", 1, Min, 0.0, none},
          {"compcomp/sr", 1, None, none, none},
          {"project/vol.inert.total", -1, Min, 0.0, none},
          {"project/vol.inert.total.uc", -1, Min, 0.0, none},
          {"filter/fa", 1, Min, 0.0, none},
          {"filter/h.cyl", 3, Min, 0.0, none},
          {"filter/dpmax", 1, Min, 0.0, none},
          {"filter/v", 3, Min, 0.0, none},
          {"compartment/dpmax", 3, Min, 0.0, none},
          {"compartment/vol.inert", 1, Min, 0.0, none},
          {"compartment/vol.cover", 3, Min, 0.0, none},
          {"compcomp/vol.deliver", 1, Min, 0.0, none},
          {"compartment/h.fb.ratio", 1, Min, 0.0, none},
          {"compartment/h.fb", 1, MinMax, sacFreeboard.GetMinValue(), sacFreeboard.GetMaxValue()},
          {"compartment/h.fb", 3, Min, 0.0, none},
          {"compartment/sh.cover", 3, MinMax, cover.GetMinValue(), cover.GetMaxValue()},
          {"compartment/sh.max.total", 3, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.deliver", 1, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.regen", 3, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 1, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compartment/h.cyl", 1, Min, 0.0, none},
          {"compartment/h.cyl", 3, Min, 0.0, none}},
         true},
        {"full line with a polisher",
         full,
         {{"compartment/h.fb", 4, Min, 0.0, none},
          {"compartment/h.fb", 2, Min, 0.0, none},
          {"compcomp/sh.deliver", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.regen", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 0, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compartment/sh.cover", 0, MinMax, cover.GetMinValue(), cover.GetMaxValue()},
          {"compartment/h.cyl", 4, Min, 0.0, none}}},
    };
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.title);
        ASSERT_NE(line.make(), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        for (const char* system : {"iso", "us"})
        {
            SCOPED_TRACE(system);
            SwitchUnits(system);
            DetailPage* page = FilterPageOf(CurrentPage());
            ASSERT_NE(page, nullptr);
            for (const Case& c : line.cases)
            {
                SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position));
                VtTextCtrl* field = page->FindFieldAt(c.key, c.position);
                ASSERT_NE(field, nullptr);
                // The figures shown stand right in their fields, what is typed left.
                EXPECT_EQ((field->GetWindowStyleFlag() & wxTE_RIGHT) != 0, !field->IsEditable());
                EXPECT_EQ((field->GetWindowStyleFlag() & wxTE_READONLY) != 0, !field->IsEditable());
                const int flags = FlagsOf(field);
                EXPECT_EQ((flags & Validator::MinCheck) != 0, c.test != None);
                EXPECT_EQ((flags & Validator::MaxCheck) != 0, c.test == MinMax);
                if (!std::isnan(c.isoMin))
                {
                    EXPECT_NEAR(pagetest::MinimumOf(field), UnitSystemManager::FromISO(UnitOf(c.key), system, c.isoMin),
                                1e-6 * std::max(1.0, c.isoMin));
                }
                if (!std::isnan(c.isoMax))
                {
                    EXPECT_NEAR(pagetest::MaximumOf(field), UnitSystemManager::FromISO(UnitOf(c.key), system, c.isoMax),
                                1e-6 * c.isoMax);
                }
            }
            // The compacted cation's inert layer: from the least depth of its filter's diameter
            // class up (the class boundaries belong to the lower class above them), no upper end.
            if (VtTextCtrl* inert = page->FindFieldAt("compartment/sh.inert", 1); line.inert)
            {
                ASSERT_NE(inert, nullptr);
                EXPECT_EQ(FlagsOf(inert) & (Validator::MinCheck | Validator::MaxCheck), Validator::MinCheck);
                const double d = Value("filter/d", 1, 1);
                ASSERT_GT(d, 0.0);
                const int n = d < CheckSetting("d.inert.limit.1").GetDoubleValue()   ? 1
                              : d > CheckSetting("d.inert.limit.2").GetDoubleValue() ? 3
                                                                                     : 2;
                const std::string name = "sh.inert.init." + std::to_string(n);
                const double least = CheckSetting(name.c_str(), "UC").GetMinValue();
                ASSERT_GT(least, 0.0);
                EXPECT_NEAR(pagetest::MinimumOf(inert), UnitSystemManager::FromISO("mm", system, least), 1e-9 * least);
            }
        }
        SwitchUnits("iso");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The process fields of the plant and the filter page show the catalogue's description of each
// step's process; a process the catalogue does not describe (a project from another catalogue)
// shows none, not its bare code.
TEST_F(VecPages, ProcessFieldsShowTheCataloguesDescriptionOrNone)
{
    auto arrange = [this](wxWindow*) { Check()->FindDetail("arrangement/cap.process.c")->SetValue(wxString("ZZ")); };
    ASSERT_NE(NewArrangedLine("Undescribed process", arrange, {"6000", "8000"}, "100"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "ZZ");
    ASSERT_TRUE(MasterDatabase::GetProcessDescription("VEC", "ZZ").empty());
    const std::string anion = Check()->FindDetail("arrangement/cap.process.a")->GetStringValue().utf8_string();
    const wxString described = wxGetTranslation(wxString::FromUTF8(MasterDatabase::GetProcessDescription("VEC", anion)));
    ASSERT_FALSE(described.empty());
    for (const char* name : {"Plant parameter", "Filter dimensioning"})
    {
        SCOPED_TRACE(name);
        VtPanel* page = ChoosePage(name);
        ASSERT_NE(page, nullptr) << Errors();
        std::vector<wxString> shown;
        for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
            if (t->GetName() == "process")
                shown.push_back(t->GetValue());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], wxString());
        EXPECT_EQ(shown[1], described);
    }
}

// Every text field of the check's filter grid is as wide as a plain text field needs to show the
// longest resin name of the line, measured as such a field measures it; a short name leaves them
// at 110 pixels. The inert totals keep their own widths.
TEST_F(VecPages, FilterPageFieldsTakeTheWidthAResinNameNeeds)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    DetailData* name = Check()->FindDetail("compcomp/resin.name", 1, 1, 1, 1);
    ASSERT_NE(name, nullptr);
    const wxString longName = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    for (const wxString& resin : {wxString("S"), longName})
    {
        SCOPED_TRACE(resin);
        name->SetValue(resin);
        VtPanel* page = ChoosePage("Filter dimensioning");
        ASSERT_NE(page, nullptr) << Errors();
        auto* measure = new wxTextCtrl(page, wxID_ANY, wxString());
        const int needed = std::max(page->FromDIP(110), measure->GetSizeFromTextSize(measure->GetTextExtent(resin)).x);
        measure->Destroy();
        const std::vector<wxScrolledWindow*> frames = pagetest::FindAll<wxScrolledWindow>(page);
        ASSERT_EQ(frames.size(), 1u);
        int fields = 0;
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(frames.front()))
        {
            const wxString key = field->GetName();
            if (key.StartsWith("project/vol.inert.total"))
                continue;
            ++fields;
            EXPECT_GE(field->GetSize().x, needed) << key;
        }
        EXPECT_GT(fields, 10);
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    }
}

} // namespace
