// The design snapshot holds the keys of a list once for every list written with the same keys:
// lists that share keys but not the texts of a detail (its unit or type), or whose keys differ
// in one place, keep their own, so the tree rebuilt from the snapshot is the one written.
#include "GroupsTestSupport.h"

#include <vnproject/groups/DesignSnapshot.h>
#include <vnproject/groups/ROProjectData.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace groupstest;

namespace
{

const LoggerRef kLog;

std::string SaveProject(const ProjectData& data)
{
    return SaveText([&](wxXmlNode* root) { data.Save(root); });
}

void AddWithUnit(DetailList& list, const wxString& key, const wxString& unit, const wxString& value)
{
    list.AddDetail(key, DetailData(key.BeforeFirst('/'), key.AfterFirst('/'), "double", unit, value, 0, value));
}

TEST(DesignSnapshotLists, ListsThatDifferInOneKeyOrTextKeepTheirOwn)
{
    struct Case
    {
        const char* what;
        std::function<void(DetailList&)> second; // the second liquid, the first has "a", "b", "c" in m3/h
    };
    const Case cases[] = {
        {"the same keys and texts", [](DetailList& l) {
             for (const char* k : {"liquid/a", "liquid/b", "liquid/c"})
                 AddWithUnit(l, k, "m3/h", "2");
         }},
        {"another unit of the last", [](DetailList& l) {
             AddWithUnit(l, "liquid/a", "m3/h", "2");
             AddWithUnit(l, "liquid/b", "m3/h", "2");
             AddWithUnit(l, "liquid/c", "bar", "2");
         }},
        {"another key in the middle", [](DetailList& l) {
             AddWithUnit(l, "liquid/a", "m3/h", "2");
             AddWithUnit(l, "liquid/bb", "m3/h", "2");
             AddWithUnit(l, "liquid/c", "m3/h", "2");
         }},
        {"a key filed under another class", [](DetailList& l) {
             AddWithUnit(l, "liquid/a", "m3/h", "2");
             l.AddDetail("liquid/b", DetailData("stream", "b", "double", "m3/h", "2", 0, "2"));
             AddWithUnit(l, "liquid/c", "m3/h", "2");
         }},
        {"a text beyond ASCII", [](DetailList& l) {
             AddWithUnit(l, "liquid/a", "m3/h", "2");
             AddWithUnit(l, "liquid/b", wxString::FromUTF8("\xc2\xb5S/cm"), "2");
             l.AddDetail("liquid/c", DetailData("liquid", "c", "string", "-", wxString::FromUTF8("\xc3\x84"), 0, ""));
         }},
        {"one more detail", [](DetailList& l) {
             for (const char* k : {"liquid/a", "liquid/b", "liquid/c", "liquid/d"})
                 AddWithUnit(l, k, "m3/h", "2");
         }},
    };
    for (const Case& c : cases)
    {
        ROProjectData data(kLog);
        data.SetId(7);
        Add(data.GetDetails(), "project/prj.title", "string", "Plant A");
        for (long id : {0L, 2L})
            for (const char* k : {"liquid/a", "liquid/b", "liquid/c"})
                AddWithUnit(data.InsertLiquid(id)->GetDetails(), k, "m3/h", "1");
        c.second(data.InsertLiquid(1)->GetDetails());

        const std::string bytes = designsnapshot::Write(data, true);
        ROProjectData rebuilt(kLog);
        ASSERT_TRUE(designsnapshot::Rebuild(bytes.data(), bytes.size(), rebuilt)) << c.what;
        EXPECT_EQ(SaveProject(rebuilt), SaveProject(data)) << c.what;
    }
}

// A text is written a byte a character where every character is ASCII, else wide; the bytes grow
// as they are written. Texts of every short length with one character beyond ASCII (or none),
// and texts longer than the room first made, come back as they were.
TEST(DesignSnapshotLists, TextsComeBackAsWritten)
{
    std::vector<std::wstring> texts;
    for (std::size_t n = 0; n <= 20; ++n)
    {
        std::wstring ascii;
        for (std::size_t i = 0; i < n; ++i)
            ascii += static_cast<wchar_t>(L'!' + (i * 7) % 94);
        texts.push_back(ascii);
        for (std::size_t at : {std::size_t{0}, n / 2, n > 0 ? n - 1 : 0})
            for (wchar_t c : {wchar_t{0xE9}, wchar_t{0x20AC}, wchar_t{0x1F600}})
                if (at < n)
                {
                    std::wstring text = ascii;
                    text[at] = c;
                    texts.push_back(text);
                }
    }
    texts.push_back(std::wstring(9000, L'a'));
    texts.push_back(std::wstring(9000, L'a') + wchar_t{0xDC});
    texts.push_back(std::wstring(3000, wchar_t{0x20AC}));

    ROProjectData data(kLog);
    for (std::size_t i = 0; i < texts.size(); ++i)
        data.InsertLiquid(static_cast<long>(i))
            ->GetDetails()
            .AddDetail("liquid/name", DetailData("liquid", "name", "string", "-", wxString(texts[i]), 0, ""));
    const std::string bytes = designsnapshot::Write(data, true);
    ROProjectData rebuilt(kLog);
    ASSERT_TRUE(designsnapshot::Rebuild(bytes.data(), bytes.size(), rebuilt));
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const DetailData* d = rebuilt.FindLiquidDetail("liquid/name", static_cast<long>(i));
        ASSERT_NE(d, nullptr) << i;
        EXPECT_TRUE(d->GetStringValue().ToStdWstring() == texts[i]) << "text " << i << " of length " << texts[i].size();
    }
}

} // namespace
