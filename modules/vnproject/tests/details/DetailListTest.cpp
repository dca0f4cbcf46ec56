#include "support/FakeDatabase.h"

#include <vnproject/DetailList.h>

#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class CapturingLogger : public ILogger
{
public:
    void Log(const std::string& message, const LogSource&) override { lines.push_back(message); }
    std::vector<std::string> lines;
};

wxXmlNode* DetailNode(const wxString& cls, const wxString& name, const wxString& type, const wxString& value,
                      const wxString& rangeflag = wxString())
{
    auto* n = new wxXmlNode(wxXML_ELEMENT_NODE, "detail");
    n->AddAttribute("class", cls);
    n->AddAttribute("name", name);
    n->AddAttribute("type", type);
    n->AddAttribute("unit", "");
    n->AddAttribute("value", value);
    if (!rangeflag.empty())
        n->AddAttribute("rangeflag", rangeflag);
    return n;
}

class DetailListTest : public ::testing::Test
{
protected:
    CapturingLogger logger;
    LoggerRef ref{&logger};
    wxXmlNode parent{wxXML_ELEMENT_NODE, "details"};
};

} // namespace

TEST_F(DetailListTest, SavesInKeyOrderWithTheStorageTexts)
{
    DetailList list(ref);
    DetailData rate("pass", "recovery.rate", "double", "%");
    rate.SetValue(75.5);
    DetailData temp("liquid", "temp", "double", wxString::FromUTF8(testsupport::kDegC));
    temp.SetValue(25.0);
    list.AddDetail("pass/recovery.rate", rate);
    list.AddDetail("liquid/temp", temp);
    list.Save(&parent);
    wxXmlNode* first = parent.GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttribute("class"), "liquid");
    EXPECT_EQ(first->GetAttribute("name"), "temp");
    EXPECT_EQ(first->GetAttribute("type"), "double");
    EXPECT_EQ(first->GetAttribute("unit"), wxString::FromUTF8(testsupport::kDegC));
    EXPECT_EQ(first->GetAttribute("value"), "25");
    EXPECT_EQ(first->GetAttribute("rangeflag"), "0");
    EXPECT_EQ(first->GetNext()->GetAttribute("name"), "recovery.rate");
}

TEST_F(DetailListTest, LoadInsertsConvertsAndOverwrites)
{
    parent.AddChild(DetailNode("liquid", "temp", "double", "12,5"));
    parent.AddChild(DetailNode("step", "count", "double", "3.7"));
    parent.AddChild(DetailNode("step", "flag", "bool", "true", "5"));
    parent.AddChild(DetailNode("step", "flag", "bool", "false", "-1"));
    DetailList list(ref);
    list.AddDetail("step/count", DetailData("step", "count", "long", ""));
    ASSERT_TRUE(list.Load(&parent));
    EXPECT_DOUBLE_EQ(list.GetDetail("liquid/temp")->GetDoubleValue(), 125.0);
    EXPECT_EQ(list.GetDetail("step/count")->GetLongValue(), 0); // the list's type wins
    EXPECT_FALSE(list.GetDetail("step/flag")->GetBoolValue());
    EXPECT_EQ(list.GetDetail("step/flag")->GetRangeFlag(), -1);
}

// A message-flag word is 32 bits of flags. Files of earlier versions hold a word with bit 31 set as
// a number from 2147483648 up: it is read as the same bits, where every other whole number beyond
// 32 bits is still read as 0.
TEST_F(DetailListTest, AStoredFlagWordWithItsHighBitSetKeepsItsBits)
{
    struct Case
    {
        const char* cls;
        const char* name;
        const char* stored;
        long held;
    };
    const Case cases[] = {
        {"project", "msg.flags.1", "2147483648", -2147483647L - 1},
        {"project", "msg.flags.2", "4294967295", -1},
        {"project", "msg.flags.1", " 3221225473 ", -1073741823},
        {"project", "msg.flags.1", "-1", -1},
        {"project", "msg.flags.1", "16384", 16384},
        {"project", "msg.flags.1", "4294967296", 0},
        {"project", "msg.flags.1", "-2147483649", 0},
        {"project", "status", "2147483648", 0},
        {"step", "msg.flags.1", "2147483648", 0},
    };
    for (const Case& c : cases)
    {
        for (bool held : {false, true})
        {
            wxXmlNode stored(wxXML_ELEMENT_NODE, "details");
            stored.AddChild(DetailNode(c.cls, c.name, "long", c.stored));
            DetailList list(ref);
            const wxString key = wxString(c.cls) + "/" + c.name;
            if (held)
                list.AddDetail(key, DetailData(c.cls, c.name, "long", ""));
            ASSERT_TRUE(list.Load(&stored));
            EXPECT_EQ(list.GetDetail(key)->GetLongValue(), c.held) << key << " " << c.stored << " " << held;
        }
    }
}

// A stored value read into a detail the list already has ends exactly as its text would set
// it, whichever way the value is taken over.
TEST_F(DetailListTest, LoadIntoAnExistingDetailEndsAsTheStoredTextSetsIt)
{
    struct Case
    {
        const char* listType;
        const char* storedType;
        const char* text;
    };
    const Case cases[] = {
        {"double", "double", "0.1"},
        {"double", "double", "0.30000000000000004"},
        {"double", "double", ""},
        {"double", "double", "1e400"},
        {"double", "double", "abc"},
        {"double", "long", "7"},
        {"long", "long", "-42"},
        {"long", "long", "99999999999"},
        {"long", "double", "3.7"},
        {"bool", "bool", "1"},
        {"bool", "bool", "TRUE"},
        {"string", "string", "a\tb <c>"},
        {"string", "double", "2.5"},
        {"date", "date", "2024-02-29"},
        {"float", "float", "1.5"},
    };
    for (const Case& c : cases)
    {
        DetailData existing("a", "x", c.listType, "");
        existing.SetValueFromString(c.listType == std::string("date") ? "2001-01-01" : "1");
        DetailData expected = existing;
        expected.SetValueFromString(DetailData("a", "x", c.storedType, "", c.text, 0, "").GetValueAsString());

        wxXmlNode stored(wxXML_ELEMENT_NODE, "details");
        stored.AddChild(DetailNode("a", "x", c.storedType, c.text));
        DetailList list(ref);
        list.AddDetail("a/x", existing);
        ASSERT_TRUE(list.Load(&stored));
        const DetailData* read = list.GetDetail("a/x");
        const std::string what = std::string(c.listType) + " <- " + c.storedType + " \"" + c.text + "\"";
        EXPECT_TRUE(read->GetVariant() == expected.GetVariant()) << what;
        EXPECT_EQ(read->IsNotComputable(), expected.IsNotComputable()) << what;
        EXPECT_EQ(read->GetType(), existing.GetType()) << what;
    }
}

// The range flag read into a detail the list has: the whole number at the start of the text
// when it is a valid flag, 0 otherwise (replacing the flag the detail had).
TEST_F(DetailListTest, LoadReadsTheRangeFlagOfAnExistingDetail)
{
    const std::pair<const char*, int> cases[] = {{"1", 1},  {"-1", -1}, {"0", 0},   {"", 0},  {"5", 0},
                                                 {" 1", 1}, {"1x", 1},  {"-2", 0},  {"x", 0}, {"+1", 1}};
    for (const auto& [text, expected] : cases)
    {
        wxXmlNode stored(wxXML_ELEMENT_NODE, "details");
        stored.AddChild(DetailNode("a", "x", "long", "3", text));
        DetailList list(ref);
        DetailData existing("a", "x", "long", "");
        existing.SetRangeFlag(-1);
        list.AddDetail("a/x", existing);
        ASSERT_TRUE(list.Load(&stored));
        EXPECT_EQ(list.GetDetail("a/x")->GetRangeFlag(), expected) << "\"" << text << "\"";
        EXPECT_EQ(list.GetDetail("a/x")->GetLongValue(), 3);
    }
}

TEST_F(DetailListTest, LoadStopsAtANodeWithoutNameButKeepsEarlierOnes)
{
    parent.AddChild(DetailNode("a", "one", "long", "1"));
    parent.AddChild(DetailNode("a", "", "long", "2"));
    parent.AddChild(DetailNode("a", "three", "long", "3"));
    auto* upper = DetailNode("a", "four", "long", "4");
    upper->SetName("DETAIL");
    parent.AddChild(upper);
    DetailList list(ref);
    EXPECT_FALSE(list.Load(&parent));
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.GetDetail("a/three"), nullptr);
    EXPECT_EQ(logger.lines.back(), "Detail: a/three doesn't exist.");
}

TEST_F(DetailListTest, VerticalTabIsNotWrittenButTabAndLineFeedAre)
{
    DetailList list(ref);
    DetailData s("p", "text", "string", "");
    s.SetValueFromString(wxString("a") + wxUniChar(11) + "b\tc\nd");
    list.AddDetail("p/text", s);
    list.Save(&parent);
    EXPECT_EQ(parent.GetChildren()->GetAttribute("value"), "ab\tc\nd");
}

TEST_F(DetailListTest, SaveOfAMismatchedValueThrowsAndKeepsEarlierElements)
{
    DetailList list(ref);
    DetailData a("a", "first", "long", "");
    a.SetValue(1L);
    DetailData b("b", "second", "long", "");
    b.SetValue(3.5);
    list.AddDetail("a/first", a);
    list.AddDetail("b/second", b);
    EXPECT_THROW(list.Save(&parent), std::exception);
    ASSERT_NE(parent.GetChildren(), nullptr);
    EXPECT_EQ(parent.GetChildren()->GetNext(), nullptr);
}

TEST_F(DetailListTest, XmlRoundTripKeepsEveryValue)
{
    DetailList list(ref);
    DetailData d("liquid", "flow", "double", "m3/h");
    d.SetValue(1.0 / 3.0);
    d.SetRangeFlag(1);
    list.AddDetail("liquid/flow", d);
    DetailData l("arrangement", "feed.count", "long", "");
    l.SetValue(-2L);
    list.AddDetail("arrangement/feed.count", l);
    DetailData s("project", "prj.title", "string", "");
    s.SetValue(wxString::FromUTF8("Kläranlage \xE2\x80\x93 \"Nord\" <1>"));
    list.AddDetail("project/prj.title", s);
    DetailData t("project", "prj.date", "date", "");
    t.SetValueFromString("2024-02-29");
    list.AddDetail("project/prj.date", t);
    DetailData b("liquid", "balance.auto", "bool", "");
    b.SetValue(true);
    list.AddDetail("liquid/balance.auto", b);
    list.Save(&parent);

    DetailList back(ref);
    ASSERT_TRUE(back.Load(&parent));
    ASSERT_EQ(back.Size(), list.Size());
    for (const auto& [key, detail] : list)
    {
        const DetailData* r = back.GetDetail(key);
        ASSERT_NE(r, nullptr) << key;
        EXPECT_EQ(r->GetValueAsString(), detail.GetValueAsString()) << key;
        EXPECT_EQ(r->GetUnit(), detail.GetUnit());
        EXPECT_EQ(r->GetRangeFlag(), detail.GetRangeFlag());
    }
    // Fifteen significant digits are stored.
    EXPECT_NEAR(back.GetDetail("liquid/flow")->GetDoubleValue(), 1.0 / 3.0, 1e-15);
}

TEST_F(DetailListTest, LoadGroupAddsDefaultsOnceAndKeepsChangedValues)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.attributes = {{"BASE", "liquid", "temp", "double", testsupport::kDegC, "25"},
                     {"BASE", "liquid", "", "double", "", "1"},
                     {"BASE", "liquid", "ph", "double", "", "7,5"},
                     {"BASE", "liquid", "ph", "double", "", "8"}};
    DetailList list(ref);
    list.LoadGroup("BASE", "liquid");
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.GetDetail("liquid/temp")->GetUnit(), wxString::FromUTF8(testsupport::kDegC));
    EXPECT_DOUBLE_EQ(list.GetDetail("liquid/ph")->GetDoubleValue(), 75.0);
    list.GetDetail("liquid/temp")->SetValue(12.0);
    list.LoadGroup("BASE", "liquid");
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_DOUBLE_EQ(list.GetDetail("liquid/temp")->GetDoubleValue(), 12.0);
    list.GetDetail("liquid/temp")->SetValue(99.0);
    list.GetDetail("liquid/temp")->ResetToDefault();
    EXPECT_DOUBLE_EQ(list.GetDetail("liquid/temp")->GetDoubleValue(), 25.0);

    db.connected = false;
    EXPECT_THROW(list.LoadGroup("BASE", "liquid"), std::logic_error);
    db.connected = true;
}

// Whatever the rows' order and the list's earlier details, a group adds exactly the keys the
// list lacks, each with the first row of its key, and leaves the others as they were.
TEST_F(DetailListTest, LoadGroupAddsTheMissingKeysWithTheirFirstRow)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before; // keys of group "x" already in the list (value 99)
    };
    const Case cases[] = {
        {"empty list", {}},
        {"some keys present", {"b", "d"}},
        {"keys around and between", {"a0", "c", "c1", "z"}},
        {"every key present", {"a", "b", "c", "d", "e"}},
        {"many other keys", {"k01", "k02", "k03", "k04", "k05", "k06", "k07", "k08", "k09", "k10", "k11",
                             "k12", "k13", "k14", "k15", "k16", "k17", "k18", "k19", "k20", "k21", "k22",
                             "k23", "k24", "k25", "k26", "k27", "k28", "k29", "k30", "k31", "k32", "k33",
                             "k34", "k35", "k36", "k37", "k38", "k39", "k40", "k41", "k42", "b"}},
    };
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    // Out of key order, with a key twice: its first row counts.
    db.attributes = {{"BASE", "x", "d", "double", "", "4"}, {"BASE", "x", "a", "double", "", "1"},
                     {"BASE", "x", "e", "double", "", "5"}, {"BASE", "x", "c", "double", "", "3"},
                     {"BASE", "x", "a", "double", "", "7"}, {"BASE", "x", "b", "double", "", "2"}};
    const std::map<std::string, double> defaults{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetailList list(ref);
        for (const std::string& key : c.before) {
            DetailData d("x", wxString(key), "double", "");
            d.SetValue(99.0);
            list.AddDetail("x/" + wxString(key), d);
        }
        list.LoadGroup("BASE", "x");
        std::map<std::string, double> expected(defaults);
        for (const std::string& key : c.before)
            expected[key] = 99.0;
        ASSERT_EQ(list.Size(), expected.size());
        auto it = list.begin();
        for (const auto& [key, value] : expected) {
            EXPECT_EQ(it->first, "x/" + wxString(key));
            EXPECT_EQ(it->second.GetDoubleValue(), value) << key;
            ++it;
        }
    }
}

// A catalogue that stays the same while installed: its groups are read once and kept until
// another access is installed or the catalogue is declared reopened.
class FixedCatalogue : public testsupport::FakeDatabase
{
public:
    bool IsCatalogueFixed() const override { return true; }
    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        ++reads;
        return FakeDatabase::GetAttributes(m, c);
    }
    int reads = 0;
};

TEST_F(DetailListTest, LoadGroupReadsAFixedCatalogueOncePerGroup)
{
    FixedCatalogue catalogue;
    catalogue.attributes = {{"RO", "stage", "vessel.count", "long", "", "2"},
                            {"RO", "stage", "?", "long", "", "1"},
                            {"RO", "pass", "recovery.rate", "double", "%", "75"}};
    DatabaseAccess::Install(&catalogue);
    DetailList a(ref), b(ref);
    a.LoadGroup("RO", "stage");
    b.LoadGroup("RO", "stage");
    b.LoadGroup("RO", "pass");
    EXPECT_EQ(catalogue.reads, 2);
    // Kept defaults are copies: a changed value stays in its own list.
    a.GetDetail("stage/vessel.count")->SetValue(7L);
    DetailList c(ref);
    c.LoadGroup("RO", "stage");
    EXPECT_EQ(c.Size(), 1u);
    EXPECT_EQ(c.GetDetail("stage/vessel.count")->GetLongValue(), 2);
    EXPECT_EQ(b.GetDetail("stage/vessel.count")->GetLongValue(), 2);

    // A reopened catalogue is read again.
    catalogue.attributes[0].vdefault = "3";
    DatabaseAccess::ForgetCatalogue();
    DetailList d(ref);
    d.LoadGroup("RO", "stage");
    EXPECT_EQ(catalogue.reads, 3);
    EXPECT_EQ(d.GetDetail("stage/vessel.count")->GetLongValue(), 3);

    // Another access starts afresh, and an access that may change is never kept.
    DatabaseAccess::Install(&testsupport::FakeDatabaseEnvironment::Db());
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.attributes = {{"RO", "stage", "vessel.count", "long", "", "4"}};
    DetailList e(ref);
    e.LoadGroup("RO", "stage");
    EXPECT_EQ(e.GetDetail("stage/vessel.count")->GetLongValue(), 4);
    db.attributes[0].vdefault = "5";
    DetailList f(ref);
    f.LoadGroup("RO", "stage");
    EXPECT_EQ(f.GetDetail("stage/vessel.count")->GetLongValue(), 5);
}

// A date without a default of its own is the moment its group is loaded into a list, also when the
// catalogue's group is kept: a project made after midnight must not carry the day before.
TEST_F(DetailListTest, ADateWithoutDefaultIsTheMomentOfEachLoad)
{
    FixedCatalogue catalogue;
    catalogue.attributes = {{"RO", "project", "prj.date", "date", "", ""},
                            {"RO", "project", "fixed.date", "date", "", "2024-05-01"}};
    DatabaseAccess::Install(&catalogue);
    DetailList first(ref);
    first.LoadGroup("RO", "project");
    const wxDateTime firstLoad = first.GetDetail("project/prj.date")->GetDateValue();
    // The clock has to move on (it counts whole seconds) for a second load to tell; a clock that
    // does not move on within a few seconds (set back meanwhile) fails the test instead of hanging it.
    for (int waited = 0; !wxDateTime::Now().IsLaterThan(firstLoad); waited += 10) {
        ASSERT_LT(waited, 5000) << "the clock did not move past the first load";
        wxMilliSleep(10);
    }
    const wxDateTime before = wxDateTime::Now();
    DetailList second(ref);
    second.LoadGroup("RO", "project");
    EXPECT_EQ(catalogue.reads, 1);
    const DetailData* date = second.GetDetail("project/prj.date");
    EXPECT_FALSE(date->GetDateValue().IsEarlierThan(before));
    DetailData reset = *date;
    reset.SetValue(firstLoad);
    reset.ResetToDefault();
    EXPECT_FALSE(reset.GetDateValue().IsEarlierThan(before));
    EXPECT_EQ(second.GetDetail("project/fixed.date")->GetValueAsString(), "2024-05-01");
    EXPECT_EQ(first.GetDetail("project/prj.date")->GetDateValue(), firstLoad);
    DatabaseAccess::Install(&testsupport::FakeDatabaseEnvironment::Db());
}

// A group merged again adds every key the list has lost since, however it lost it.
TEST_F(DetailListTest, LoadGroupAddsAgainWhatTheListLostSince)
{
    FixedCatalogue catalogue;
    catalogue.attributes = {{"RO", "stage", "vessel.count", "long", "", "2"},
                            {"RO", "stage", "element.count", "long", "", "6"}};
    DatabaseAccess::Install(&catalogue);
    using Loss = void (*)(DetailList&, const LoggerRef&);
    struct Case
    {
        const char* name;
        Loss lose;
    };
    const Case cases[] = {
        {"nothing lost", [](DetailList&, const LoggerRef&) {}},
        {"a key removed", [](DetailList& l, const LoggerRef&) { l.RemoveDetail("stage/vessel.count"); }},
        {"replaced by an empty list", [](DetailList& l, const LoggerRef& r) { l = DetailList(r); }},
        {"replaced by a copy of an empty list",
         [](DetailList& l, const LoggerRef& r) {
             const DetailList empty(r);
             l = empty;
         }},
        {"removed, another key added",
         [](DetailList& l, const LoggerRef&) {
             l.RemoveDetail("stage/element.count");
             l.AddDetail("stage/other", DetailData("stage", "other", "long", ""));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetailList list(ref);
        list.LoadGroup("RO", "stage");
        list.GetDetail("stage/vessel.count")->SetValue(5L);
        c.lose(list, ref);
        DetailList copy(list);
        for (DetailList* l : {&list, &copy}) {
            l->LoadGroup("RO", "stage");
            ASSERT_NE(l->TryGetDetail("stage/vessel.count"), nullptr);
            ASSERT_NE(l->TryGetDetail("stage/element.count"), nullptr);
            EXPECT_EQ(l->TryGetDetail("stage/element.count")->GetLongValue(), 6);
        }
        // A value the list kept is not set back to its default.
        if (std::string(c.name) == "nothing lost")
        {
            EXPECT_EQ(list.GetDetail("stage/vessel.count")->GetLongValue(), 5);
        }
    }
    DatabaseAccess::Install(&testsupport::FakeDatabaseEnvironment::Db());
}

TEST_F(DetailListTest, CopyClearAndStreamOutput)
{
    DetailList a(ref), b(ref);
    DetailData x("c", "x", "double", "");
    x.SetValue(2.5);
    DetailData y("c", "y", "string", "");
    y.SetValue("hello");
    DetailData z("c", "z", "date", "");
    a.AddDetail("c/x", x);
    a.AddDetail("c/y", y);
    a.AddDetail("c/z", z);
    b.AddDetail("c/x", DetailData("c", "x", "double", ""));
    b.CopyValues(a);
    EXPECT_EQ(b.Size(), 1u);
    EXPECT_DOUBLE_EQ(b.GetDetail("c/x")->GetDoubleValue(), 2.5);

    std::ostringstream out;
    out << a;
    EXPECT_EQ(out.str().substr(0, 18), "c/x: 2.5\nc/y: hell");

    a.ClearNumericValues();
    EXPECT_EQ(a.GetDetail("c/x")->GetDoubleValue(), 0.0);
    EXPECT_EQ(a.GetDetail("c/y")->GetStringValue(), "hello");
    a.ClearValues();
    EXPECT_TRUE(a.GetDetail("c/y")->GetStringValue().empty());
    EXPECT_TRUE(a.GetDetail("c/z")->GetDateValue().IsValid());
}

// A shared copy reads the frozen list in place; nothing written through it (by a finder, a const
// finder cast as the tree's finders do, an iterator, a clear, a copy of values, a load) reaches
// the frozen list or another copy of it, and what it saves and counts is what it holds.
TEST_F(DetailListTest, ASharedCopyNeverWritesTheFrozenListOrItsOtherCopies)
{
    auto frozen = std::make_shared<DetailList>(ref);
    DetailData flow("stream", "flow", "double", "m3/h");
    flow.SetValue(4.0);
    DetailData name("stream", "name", "string", "");
    name.SetValue("feed");
    frozen->AddDetail("stream/flow", flow);
    frozen->AddDetail("stream/name", name);

    using Write = void (*)(DetailList&);
    const std::pair<const char*, Write> writes[] = {
        {"finder", [](DetailList& l) { l.GetDetail("stream/flow")->SetValue(9.0); }},
        {"wide finder", [](DetailList& l) { l.TryGetDetail(wxString("stream/flow"))->SetValue(9.0); }},
        {"const finder cast",
         [](DetailList& l) {
             const DetailList& c = l;
             const_cast<DetailData*>(c.TryGetDetail("stream/flow"))->SetValue(9.0);
         }},
        {"iterator",
         [](DetailList& l) {
             for (const auto& [key, detail] : l)
                 if (detail.IsDouble())
                     const_cast<DetailData&>(detail).SetValue(9.0);
         }},
        {"clear", [](DetailList& l) { l.ClearNumericValues(); }},
        {"remove", [](DetailList& l) { l.RemoveDetail("stream/flow"); }},
        {"copy values into itself", [](DetailList& l) { l.CopyValues(l); l.GetDetail("stream/flow")->SetValue(9.0); }},
    };
    for (const auto& [what, write] : writes)
    {
        SCOPED_TRACE(what);
        DetailList copy(ref), other(ref);
        copy.ShareCopyOf(frozen);
        other.ShareCopyOf(frozen);
        EXPECT_EQ(copy.Size(), 2u);
        DetailList copyOfCopy(copy);
        write(copy);
        EXPECT_EQ(frozen->TryGetDetail("stream/flow")->GetDoubleValue(), 4.0);
        EXPECT_EQ(other.TryGetDetail("stream/flow")->GetDoubleValue(), 4.0);
        EXPECT_EQ(copyOfCopy.TryGetDetail("stream/flow")->GetDoubleValue(), 4.0);
        const DetailData* written = copy.TryGetDetail("stream/flow");
        EXPECT_TRUE(!written || written->GetDoubleValue() != 4.0);
    }

    // Saved unread, a shared copy writes what the frozen list holds; read, what it holds itself.
    DetailList unread(ref);
    unread.ShareCopyOf(frozen);
    unread.Save(&parent);
    wxXmlNode frozenSaved(wxXML_ELEMENT_NODE, "details");
    frozen->Save(&frozenSaved);
    std::vector<wxString> saved, expected;
    for (const wxXmlNode* n = parent.GetChildren(); n; n = n->GetNext())
        saved.push_back(n->GetAttribute("name") + "=" + n->GetAttribute("value"));
    for (const wxXmlNode* n = frozenSaved.GetChildren(); n; n = n->GetNext())
        expected.push_back(n->GetAttribute("name") + "=" + n->GetAttribute("value"));
    EXPECT_EQ(saved, expected);

    // The last copy of a frozen list that nobody else holds keeps its details.
    DetailList last(ref);
    last.ShareCopyOf(frozen);
    frozen.reset();
    unread = DetailList(ref);
    ASSERT_NE(last.TryGetDetail("stream/name"), nullptr);
    EXPECT_EQ(last.TryGetDetail("stream/name")->GetStringValue(), "feed");
}

// Two lists read from the same kind of document hold their details on one description each; a
// change of what a detail is (its unit, type or limits) in one list stays in that list.
TEST_F(DetailListTest, ReadDetailsShareWhatTheyAreButNeverItsChanges)
{
    parent.AddChild(DetailNode("stream", "flow", "double", "12.5"));
    parent.AddChild(DetailNode("stream", "name", "string", "feed"));
    DetailList first(ref);
    DetailList second(ref);
    ASSERT_TRUE(first.Load(&parent));
    ASSERT_TRUE(second.Load(&parent));
    DetailData* a = first.GetDetail("stream/flow");
    DetailData* b = second.GetDetail("stream/flow");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->SharesDescriptionWith(*b));
    EXPECT_FALSE(a->SharesDescriptionWith(*first.GetDetail("stream/name")));

    a->SetUnit("m3/h");
    a->SetMinValue(0.0);
    a->SetMaxValue(10.0);
    a->SetValueLimited(50.0);
    a->SetDefaultValueFromString("4");
    EXPECT_DOUBLE_EQ(a->GetDoubleValue(), 10.0);
    EXPECT_EQ(b->GetUnit(), "");
    EXPECT_FALSE(b->HasLimits());
    b->SetValueLimited(50.0);
    EXPECT_DOUBLE_EQ(b->GetDoubleValue(), 50.0);
    b->ResetToDefault();
    EXPECT_DOUBLE_EQ(b->GetDoubleValue(), 0.0);

    // A third reading still finds what the document says, not what the first list made of it.
    DetailList third(ref);
    ASSERT_TRUE(third.Load(&parent));
    EXPECT_EQ(third.GetDetail("stream/flow")->GetUnit(), "");
    EXPECT_FALSE(third.GetDetail("stream/flow")->HasLimits());
    EXPECT_TRUE(third.GetDetail("stream/flow")->SharesDescriptionWith(*b));
    EXPECT_EQ(third.GetDetail("stream/name")->GetStringValue(), "feed");
}

// A number loaded into a number detail is the one its written text gives, whether the text is
// gone through or not: numbers of every size, with more digits than are written and with fewer,
// at the ends of the written form's ranges and beyond them; loaded into the list's detail, and
// added to a list loading as if twice.
TEST_F(DetailListTest, ANumberLoadedIsTheOneItsWrittenTextGives)
{
    std::vector<std::string> texts = {"0", "-0", "1", "-1", "0.1", "0.3333333333333333", "0.33333333333333331",
                                      "123.456", "999999999999999", "999999999999999.9", "99999999999999.99",
                                      "1e15", "1e14", "9.999999999999999e14", "0.000000000000001",
                                      "0.0000000000000001", "1.5e-15", "1.2345678901234567e-10", "0.012345678901234567",
                                      "4.9e-324", "2.2250738585072014e-308", "1e-300", "1e300", "1.7976931348623157e308",
                                      "3.141592653589793", "100", "1000000", "0.5", "-273.15", "12.345678901234567",
                                      "0.98765432109876543", "6.02214076e23", "1e-5", "0.09999999999999999"};
    // Numbers of 1 to 17 digits at every power of ten about the written form's fixed range.
    std::uint64_t seed = 88172645463325252ull;
    for (int digits = 1; digits <= 17; ++digits)
        for (int power = -17; power <= 16; ++power)
            for (int k = 0; k < 4; ++k)
            {
                seed ^= seed << 13;
                seed ^= seed >> 7;
                seed ^= seed << 17;
                std::string mantissa = std::to_string(seed % 9 + 1);
                for (int d = 1; d < digits; ++d)
                    mantissa += static_cast<char>('0' + (seed >> (d * 3)) % 10);
                texts.push_back((k % 2 ? "-" : "") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "e" +
                                std::to_string(power));
            }
    wxXmlNode stored(wxXML_ELEMENT_NODE, "details");
    DetailList merged(ref);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const wxString name = wxString::Format("n%zu", i);
        stored.AddChild(DetailNode("a", name, "double", texts[i]));
        merged.AddDetail("a/" + name, DetailData("a", name, "double", "", "7", 0, ""));
    }
    DetailList added(ref);
    {
        DetailList::LoadingAsTwice twice;
        ASSERT_TRUE(added.Load(&stored));
    }
    ASSERT_TRUE(merged.Load(&stored));
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const wxString key = wxString::Format("a/n%zu", i);
        DetailData expected("a", "x", "double", "", "7", 0, "");
        expected.SetValueFromString(DetailData("a", "x", "double", "", texts[i], 0, "").GetValueAsString());
        const double want = expected.GetDoubleValue();
        for (const DetailList* list : {&merged, &added})
        {
            const DetailData* read = list->GetDetail(key);
            ASSERT_NE(read, nullptr) << texts[i];
            const double got = read->GetDoubleValue();
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << (list == &merged ? "merged " : "added ") << texts[i] << ": " << got << " / " << want;
            EXPECT_EQ(read->IsNotComputable(), expected.IsNotComputable()) << texts[i];
        }
    }
}
