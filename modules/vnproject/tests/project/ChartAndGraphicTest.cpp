#include "support/FakeDatabase.h"

#include <vnproject/ChartViewerModel.h>
#include <vnproject/DetailReplaceMapping.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(ChartViewerModel, RangeStaysOrdered)
{
    ChartViewerModel m;
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    EXPECT_EQ(m.DoGetEndValue(), 100.0);
    m.DoSetStartValue(100);
    m.DoSetStartValue(150);
    m.DoSetStartValue(std::nan(""));
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    m.DoSetStartValue(99.5);
    EXPECT_EQ(m.DoGetStartValue(), 99.5);
    m.DoSetStartValue(0);
    m.DoSetEndValue(0);
    m.DoSetEndValue(-5);
    m.DoSetEndValue(std::nan(""));
    EXPECT_EQ(m.DoGetEndValue(), 100.0);
    m.DoSetStartValue(200);
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    m.DoSetEndValue(300);
    m.DoSetStartValue(200);
    EXPECT_EQ(m.DoGetStartValue(), 200.0);
}

TEST(ChartViewerModel, ResinsComeFromTheCatalogue)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.resinNames = {"SAC gel 1", "WBA macro 2", "SBA gel 3"};
    db.pressureDrop = {{"SAC gel 1", 0.35}};
    ChartViewerModel m;
    const auto resins = m.DoGetResins();
    ASSERT_EQ(resins.size(), 3u);
    EXPECT_EQ(resins[2], std::make_pair(2, wxString("SBA gel 3")));
    EXPECT_DOUBLE_EQ(m.DoGetPressureDropCoefficient("SAC gel 1"), 0.35);
    EXPECT_EQ(m.DoGetPressureDropCoefficient("unknown"), 0.0);
}

TEST(DetailReplaceMapping, ShowsTheLiveValue)
{
    UnitSystemManager::Init();
    DetailData temp("liquid", "temp", "double", wxString::FromUTF8(testsupport::kDegC));
    temp.SetValue(25.0);
    const DetailReplaceMapping withUnit("t1", &temp, 3, true);
    const DetailReplaceMapping plain("t2", &temp, 3, false);
    EXPECT_EQ(withUnit.GetDisplayValue("us"), wxString::FromUTF8("77 \xC2\xB0"
                                                                 "F"));
    temp.SetValue(12.3456);
    EXPECT_EQ(plain.GetDisplayValue("iso"), "12.35");
    EXPECT_EQ(withUnit.GetId(), "t1");
    EXPECT_TRUE(DetailReplaceMapping("t3", nullptr, 3, true).GetDisplayValue("iso").empty());
}
