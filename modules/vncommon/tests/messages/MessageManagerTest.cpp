#include <vncommon/messages/AllMessages.h>
#include <vncommon/messages/MakeMessageManager.h>
#include <vncommon/messages/MessageManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

using messages::Message;
using messages::MessageGroup;
using Manager = messages::MessageManager<int, int>;

namespace {
std::vector<Message> Records(std::initializer_list<int> ids, const std::string& textPrefix = "t")
{
    std::vector<Message> out;
    for (int id : ids)
        out.push_back({id, textPrefix + std::to_string(id), 1, false});
    return out;
}
std::vector<Message> Range(int n)
{
    std::vector<Message> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i, "m" + std::to_string(i), 1, false});
    return out;
}
std::vector<int32_t> Order(int n)
{
    std::vector<int32_t> o;
    for (int i = 0; i < n; ++i)
        o.push_back(i);
    return o;
}
} // namespace

TEST(MessageManager, WordCountFollowsRecordCount)
{
    for (auto [n, words] : std::vector<std::pair<int, size_t>>{{0, 0}, {1, 1}, {32, 1}, {33, 2}, {57, 2}, {64, 2}, {65, 3}})
    {
        Manager m(Range(n), {}, Order(n));
        EXPECT_EQ(m.GetMessageFlags().size(), words) << n;
    }
    Manager empty({}, {}, {});
    empty.SetMessageFlags({0xffffffffu});
    EXPECT_TRUE(empty.GetAllActiveMessageTexts().empty());
    EXPECT_TRUE(empty.GetActiveMessages().empty());
}

TEST(MessageManager, FlagsMapToAscendingIdPositions)
{
    // Unsorted input with gaps: bit k governs the k-th record in ascending id order.
    Manager m(Records({15, 2, 0, 10, 3, 1}), {}, {0, 1, 2, 3, 10, 15});
    m.SetMessageFlags({(1u << 4) | (1u << 5)});
    auto active = m.GetActiveMessages();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].first, "t10");
    EXPECT_EQ(active[1].first, "t15");
}

TEST(MessageManager, HighBitWordsRoundTrip)
{
    Manager m(Range(57), {}, Order(57));
    m.SetMessageFlags({0x80000001u, 0xffffffffu});
    auto flags = m.GetMessageFlags();
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0], 0x80000001u);
    EXPECT_EQ(flags[1], 0x01ffffffu); // bits past record 56 are ignored
    EXPECT_EQ(m.GetActiveMessages().size(), 2u + 25u);
}

TEST(MessageManager, ShortFlagListLeavesLaterRecordsAlone)
{
    Manager m(Range(40), {}, Order(40));
    m.SetMessageFlags({0, 0xffu});
    m.SetMessageFlags({0xffffffffu});
    auto flags = m.GetMessageFlags();
    EXPECT_EQ(flags[0], 0xffffffffu);
    EXPECT_EQ(flags[1], 0xffu);
}

TEST(MessageManager, TextListsFollowDisplayOrderAndDropRepeats)
{
    std::vector<Message> recs = {{0, "same", 1, false}, {1, "same", 1, false}, {2, "b", 1, false},
                                 {3, "hidden $(toc.limit)", 1, false}};
    Manager m(recs, {{0, {2, 0, 1}}}, {2, 2, 1, 0, 99});
    m.SetMessageFlags({0xfu});
    EXPECT_EQ(m.GetAllActiveMessageTexts(), (std::vector<std::string>{"b", "same"}));
    EXPECT_EQ(m.GetActiveMessageTexts(1), m.GetAllActiveMessageTexts());
    EXPECT_TRUE(m.GetActiveMessageTexts(0).empty());
    auto pairs = m.GetActiveMessages();
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[3].first, "hidden $(toc.limit)");
    EXPECT_EQ(pairs[3].second, 1);
    // Group listing keeps the group's order and repeated texts.
    EXPECT_EQ(m.GetActiveGroupMessageTexts(0), (std::vector<std::string>{"b", "same", "same"}));
    m.ResetGroup(0);
    EXPECT_EQ(m.GetMessageFlags()[0], 0x8u);
    EXPECT_EQ(m.FindGroup(7), m.GroupsEnd());
    EXPECT_TRUE(m.GetActiveGroupMessageTexts(7).empty());
}

struct CatalogueCase
{
    const char* type;
    const std::vector<Message>* table;
    const std::vector<MessageGroup>* groups;
    const std::vector<int32_t>* order;
    size_t records, groupCount, orderSize;
};

class Catalogue : public ::testing::TestWithParam<CatalogueCase>
{
};

TEST_P(Catalogue, ShapeAndFlagRoundTrip)
{
    const CatalogueCase& c = GetParam();
    EXPECT_EQ(c.table->size(), c.records);
    EXPECT_EQ(c.groups->size(), c.groupCount);
    EXPECT_EQ(c.order->size(), c.orderSize);
    std::set<int32_t> ids;
    for (const Message& m : *c.table)
    {
        EXPECT_EQ(m.group, 1);
        EXPECT_FALSE(m.active);
        EXPECT_TRUE(ids.insert(m.id).second) << "duplicate id " << m.id;
    }
    for (int32_t id : *c.order)
        EXPECT_TRUE(ids.count(id)) << id;
    for (const MessageGroup& g : *c.groups)
        for (int32_t id : g.ids)
            EXPECT_TRUE(ids.count(id)) << id;

    auto manager = messages::MakeMessageManager(c.type);
    ASSERT_TRUE(manager);
    auto fresh = manager->GetMessageFlags();
    ASSERT_EQ(fresh.size(), (c.records + 31) / 32);
    for (uint32_t w : fresh)
        EXPECT_EQ(w, 0u);
    // Every pattern, bit 31 included, survives set -> get, masked to existing records.
    for (uint32_t pattern : {0xffffffffu, 0x80000000u, 0xa5a5a5a5u, 0x5a5a5a5au})
    {
        std::vector<uint32_t> in(fresh.size(), pattern);
        manager->SetMessageFlags(in);
        auto out = manager->GetMessageFlags();
        for (size_t i = 0; i < in.size(); ++i)
        {
            const size_t bits = std::min<size_t>(32, c.records - 32 * i);
            const uint32_t mask = bits == 32 ? 0xffffffffu : ((1u << bits) - 1);
            EXPECT_EQ(out[i], in[i] & mask) << c.type << " word " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Catalogue,
    ::testing::Values(
        CatalogueCase{"VE", &VEMessageTable, &VEMessageGroupTable, &VEMessageDisplayOrder, 24, 7, 24},
        CatalogueCase{"VEC", &VECMessageTable, &VECMessageGroupTable, &VECMessageOrder, 37, 8, 39},
        CatalogueCase{"MB", &MBMessageTable, &MBMessageGroupTable, &MBMessageOrder, 22, 8, 22},
        CatalogueCase{"SD", &SDMessageTable, &SDMessageGroupTable, &SDMessageOrder, 22, 7, 22},
        CatalogueCase{"CP", &CPMessageTable, &CPMessageGroupTable, &CPMessageOrder, 24, 7, 24},
        CatalogueCase{"CA", &CAMessageTable, &CAMessageGroupTable, &CAMessageOrder, 57, 8, 57},
        CatalogueCase{"BD", &BDMessageTable, &BDMessageGroupTable, &BDMessageOrder, 3, 6, 3},
        CatalogueCase{"UF", &UFMessageTable, &UFMessageGroupTable, &UFMessageOrder, 10, 2, 10},
        CatalogueCase{"VOZI", &VOZIMessageTable, &VOZIMessageGroupTable, &VOZIMessageOrder, 39, 4, 27},
        CatalogueCase{"FOODC", &FOODCMessageTable, &FOODCMessageGroupTable, &FOODCMessageOrder, 28, 7, 28}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(MakeMessageManager, UnknownTypesGiveNone)
{
    // The reverse-osmosis report lists no catalogue messages: its notes write only the line feed.
    for (const char* t : {"RO", "RX", "", "ve", "VE ", "ro"})
        EXPECT_FALSE(messages::MakeMessageManager(t)) << t;
}

// The manager interface is the destructor and the five list and flag operations: a manager that
// implements those five is a whole one (a module's own or a stand-in).
TEST(MessageManager, FiveOperationsMakeAWholeManager)
{
    struct Fixed : messages::IMessageManager
    {
        std::vector<uint32_t> words;
        void SetMessageFlags(const std::vector<uint32_t>& flags) override { words = flags; }
        std::vector<std::string> GetActiveMessageTexts(int) const override { return {"group"}; }
        std::vector<std::string> GetAllActiveMessageTexts() const override { return {"all"}; }
        std::vector<uint32_t> GetMessageFlags() const override { return words; }
        std::vector<std::pair<std::string, int>> GetActiveMessages() const override { return {{"all", 1}}; }
    };
    std::unique_ptr<messages::IMessageManager> m = std::make_unique<Fixed>();
    m->SetMessageFlags({5u});
    EXPECT_EQ(m->GetMessageFlags(), (std::vector<uint32_t>{5u}));
    EXPECT_EQ(m->GetAllActiveMessageTexts(), (std::vector<std::string>{"all"}));
}

// The report's list of a made manager follows the display order, which leaves some of a group's
// active texts out.
TEST(MakeMessageManager, TheReportListOfAMadeManagerFollowsTheDisplayOrder)
{
    auto vozi = messages::MakeMessageManager("VOZI");
    // Flag bits: 4 is id 4, 18 is id 20, 29 is id 32, 0 is id 0.
    vozi->SetMessageFlags({(1u << 4) | (1u << 18) | (1u << 29) | 1u});
    auto text = [](int id) {
        return std::find_if(VOZIMessageTable.begin(), VOZIMessageTable.end(),
                            [id](const Message& m) { return m.id == id; })->text;
    };
    using Texts = std::vector<std::string>;
    // The display order leaves id 20 out of the report's own list.
    EXPECT_EQ(vozi->GetAllActiveMessageTexts(), (Texts{text(0), text(4), text(32)}));
}

namespace {
std::vector<std::string> ReportTexts(const char* type, std::initializer_list<int> bits)
{
    auto m = messages::MakeMessageManager(type);
    std::vector<uint32_t> w(2, 0);
    for (int b : bits)
        w[b / 32] |= 1u << (b % 32);
    m->SetMessageFlags(w);
    return m->GetAllActiveMessageTexts();
}
} // namespace

TEST(Catalogues, DisplayOrderQuirks)
{
    // VEC: every message reaches the report, the low carbonic hardness (id 1) after the TOC
    // notes 0 and 21; ids 6 and 7 listed twice appear once.
    const auto low = ReportTexts("VEC", {0, 1, 21});
    ASSERT_EQ(low.size(), 3u);
    EXPECT_EQ(low[0], "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.");
    EXPECT_EQ(low[2], "Water analysis: Low Carbonic hardness content.");
    EXPECT_EQ(ReportTexts("VEC", {6, 7}).size(), 2u);
    auto vec = ReportTexts("VEC", {4, 30});
    ASSERT_EQ(vec.size(), 2u);
    EXPECT_EQ(vec[1], "Arrangement: Attention - No alkalinity in water analysis.");
    // VOZI: flag bit 38 is id 41; ids 29/30 (bits 27/28) never reach the report.
    auto vozi = ReportTexts("VOZI", {38});
    ASSERT_EQ(vozi.size(), 1u);
    EXPECT_EQ(vozi[0], "RO Q710 LE: This membrane type will be discontinued.");
    EXPECT_TRUE(ReportTexts("VOZI", {27, 28}).empty());
    EXPECT_EQ(ReportTexts("VOZI", {0, 1, 10}),
              (std::vector<std::string>{
                  "Water analysis: Pretreatment recommended that will reduce turbidity below $(turbidity.limit).",
                  "Water analysis: Pretreatment recommended that will reduce SDI below $(sdi.limit).",
                  "Water analysis: Non-polar organic substances above the recommended limit of $(toc.limit)."}));
    // UF: turbidity first; the degree sign is the two bytes C2 B0.
    auto uf = ReportTexts("UF", {4, 9});
    ASSERT_EQ(uf.size(), 2u);
    EXPECT_EQ(uf[0], "Water analysis: Turbidity above the recommended limit of 100 NTU");
    EXPECT_EQ(UFMessageTable[5].text, "Water analysis: Temperature above the recommended limit of 45 \xc2\xb0" "C.");
    EXPECT_EQ(units::DegreeCelsius, "\xc2\xb0" "C");
    // SD ids 4 and 5 share one text: listed once.
    EXPECT_EQ(ReportTexts("SD", {4, 5}).size(), 1u);
    // CA 34/40 share a text; id 50 carries an en dash, no-break spaces and a trailing blank.
    EXPECT_EQ(ReportTexts("CA", {34, 40}).size(), 1u);
    EXPECT_EQ(CAMessageTable[50].text,
              "Plant design: Recommended specicific flow rate standard range is 10\xe2\x80\x93" "18\xc2\xa0"
              "BV/h. Lower rates (<5\xc2\xa0" "BV/h) may lead to backmixing. ");
    // FOODC: id 27 before id 11 in the report.
    auto foodc = ReportTexts("FOODC", {11, 27});
    ASSERT_EQ(foodc.size(), 2u);
    EXPECT_EQ(foodc[0], "Filter: Resin bed height is below recommended limit.");
}

TEST(Catalogues, GroupListingsAndElementMap)
{
    messages::MessageManager<VEMessages, VEMessageGroups> ve(VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder);
    for (int id : {6, 7, 14})
        ve.SetActive(id);
    EXPECT_EQ(ve.GetActiveGroupMessageTexts(VEG_PLANT).size(), 2u);
    EXPECT_EQ(ve.GetActiveGroupMessageTexts(VEG_FILTER).size(), 3u);
    EXPECT_TRUE(ve.GetActiveGroupMessageTexts(VEG_COSTS).empty());

    EXPECT_EQ(VOZIDiscontinuedElementTypes.size(), 7u);
    EXPECT_EQ(VOZIDiscontinuedElementTypes.at("RO Q710 LE"), 41);
    EXPECT_EQ(VOZIDiscontinuedElementTypes.count("RO Q708 FR 4040"), 0u);
    EXPECT_EQ(VOZIDiscontinuedElementTypes.count("ro q710 le"), 0u);
    const auto contactRecord = std::find_if(VOZIMessageTable.begin(), VOZIMessageTable.end(),
                                            [](const Message& m) { return m.id == MSG_NOTICE_HIGH_TDS_CONTACT; });
    ASSERT_NE(contactRecord, VOZIMessageTable.end());
    const std::string& contact = contactRecord->text;
    EXPECT_EQ(contact.rfind("The designer is strongly encouraged to contact Korvane (", 0), 0u);
    EXPECT_NE(contact.find(") and/ or Circulon ("), std::string::npos);

    // Shared texts between catalogues are identical where they should be.
    for (int id = 0; id <= 18; ++id)
        EXPECT_EQ(ve.FindMessage(id)->text, VECMessageTable[id].text) << id;
    const auto mb7 = std::find_if(MBMessageTable.begin(), MBMessageTable.end(), [](const Message& m) { return m.id == 7; });
    ASSERT_NE(mb7, MBMessageTable.end());
    EXPECT_NE(mb7->text, ve.FindMessage(7)->text);
    // The mixed-bed records stand in the catalogue's order: the silica and input notes after the
    // balance note, the two standing dimensioning notes 19 and 20 after the pressure loss.
    std::vector<int> mbIds;
    for (const Message& m : MBMessageTable)
        mbIds.push_back(m.id);
    EXPECT_EQ(mbIds, (std::vector<int>{0, 1, 2, 3, 17, 18, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 15, 16, 21}));
}

TEST(Catalogues, DemineralizationRecordsStandInStorageOrderAndFlagById)
{
    // The demineralization catalogue lists its records in storage order, not in id order.
    std::vector<int32_t> stored;
    for (const Message& m : VEMessageTable)
        stored.push_back(m.id);
    EXPECT_EQ(stored, (std::vector<int32_t>{0, 1, 2, 3, 17, 18, 20, 4, 21, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19,
                                            15, 16, 22, 23}));

    // Words written by earlier versions keep their meaning: bit k is message k, whatever the
    // record's place in the table. Ids whose storage place differs from the id are the test.
    const std::vector<int> ids = {4, 5, 17, 19, 20, 21, 22, 23};
    uint32_t word = 0;
    for (int id : ids)
        word |= 1u << id;
    messages::MessageManager<VEMessages, VEMessageGroups> ve(VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder);
    ve.SetMessageFlags({word});
    std::vector<int> active;
    for (const Message& m : ve.GetMessages())
        if (m.active)
            active.push_back(m.id);
    EXPECT_EQ(active, ids);
    EXPECT_EQ(ve.GetMessageFlags(), (std::vector<uint32_t>{word}));
    // Set by id, stored by id.
    messages::MessageManager<VEMessages, VEMessageGroups> fresh(VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder);
    for (int id : ids)
        fresh.SetActive(id);
    EXPECT_EQ(fresh.GetMessageFlags(), (std::vector<uint32_t>{word}));
    // The texts follow the display order, neither the storage nor the id order.
    std::vector<std::string> shown;
    for (int id : {20, 17, 4, 5, 19, 21, 22, 23})
        shown.push_back(ve.FindMessage(id)->text);
    EXPECT_EQ(ve.GetAllActiveMessageTexts(), shown);
}

// The softening catalogue lists its records in the order they are displayed.
TEST(Catalogues, SofteningRecordsStandInDisplayOrder)
{
    ASSERT_EQ(SDMessageTable.size(), SDMessageOrder.size());
    for (std::size_t i = 0; i < SDMessageTable.size(); ++i)
        EXPECT_EQ(SDMessageTable[i].id, SDMessageOrder[i]) << i;
}

// The mixed bed's groups: message 4 belongs to none, 6 and 7 to the two filter groups, 20 to the
// resins and the resin-ratio group; the spare and overview groups are empty and the cost group
// has no record. In the list of all messages 20 comes before 19 and 19 before 6.
TEST(Catalogues, MixedBedGroupsAndDisplayOrder)
{
    auto made = messages::MakeMessageManager("MB");
    auto* mb = dynamic_cast<messages::MessageManager<MBMessages, MBMessageGroups>*>(made.get());
    ASSERT_NE(mb, nullptr);
    auto text = [&](int id) { return mb->FindMessage(id)->text; };
    std::vector<uint32_t> flags(1, 0);
    for (int id : {4, 6, 7, 19, 20})
        flags[0] |= 1u << id;
    mb->SetMessageFlags(flags);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(mb->GetActiveGroupMessageTexts(MBG_DIMENSIONING), (Texts{text(19), text(6), text(7)}));
    EXPECT_EQ(mb->GetActiveGroupMessageTexts(MBG_FILTER_LIMITS), (Texts{text(6), text(7)}));
    EXPECT_EQ(mb->GetActiveGroupMessageTexts(MBG_RESINS), (Texts{text(20)}));
    EXPECT_EQ(mb->GetActiveGroupMessageTexts(MBG_RESIN_RATIO), (Texts{text(20)}));
    for (int group : {MBG_WATER_ANALYSIS, MBG_SPARE, MBG_REGENERATION, MBG_PLANT_OVERVIEW, MBG_COSTS})
        EXPECT_TRUE(mb->GetActiveGroupMessageTexts(group).empty()) << group;
    EXPECT_EQ(mb->GetAllActiveMessageTexts(), (Texts{text(4), text(20), text(19), text(6), text(7)}));
    // Bits above the table's 22 messages and a second word change nothing.
    mb->SetMessageFlags({0xffc00000u, 0xffffffffu});
    EXPECT_TRUE(mb->GetAllActiveMessageTexts().empty());
}

// The basic design's two plant-design hints stand in groups 0 and 3, the backwash hint in group 4;
// the report says each active one once.
TEST(Catalogues, BasicDesignGroupsAndDisplayOrder)
{
    auto made = messages::MakeMessageManager("BD");
    auto* bd = dynamic_cast<messages::MessageManager<BDMessages, BDMessageGroups>*>(made.get());
    ASSERT_NE(bd, nullptr);
    auto text = [&](int id) { return bd->FindMessage(id)->text; };
    using Texts = std::vector<std::string>;
    const struct {
        uint32_t flags;
        std::map<int32_t, Texts> groups; // groups not named list nothing
        Texts report;
    } cases[] = {
        {0b010u, {{0, {text(1)}}, {3, {text(1)}}}, {text(1)}},
        {0b100u, {{4, {text(2)}}}, {text(2)}},
        {0b111u, {{0, {text(0), text(1)}}, {3, {text(0), text(1)}}, {4, {text(2)}}}, {text(0), text(1), text(2)}},
    };
    for (const auto& c : cases) {
        bd->SetMessageFlags({c.flags});
        for (int32_t group = 0; group <= 6; ++group) {
            const auto it = c.groups.find(group);
            EXPECT_EQ(bd->GetActiveGroupMessageTexts(group), it == c.groups.end() ? Texts{} : it->second)
                << "flags " << c.flags << " group " << group;
        }
        EXPECT_EQ(bd->GetAllActiveMessageTexts(), c.report) << "flags " << c.flags;
    }
    // Only the three records have bits.
    bd->SetMessageFlags({0xffffffffu});
    EXPECT_EQ(bd->GetMessageFlags(), (std::vector<uint32_t>{0b111u}));
}

namespace {
// What a page of the module lists for a group, from the module's own typed manager.
template <typename TMessages, typename TGroups>
std::vector<std::string> PageTexts(const std::vector<Message>& table, const std::vector<MessageGroup>& groups,
                                   const std::vector<int32_t>& order, const std::vector<uint32_t>& words,
                                   int32_t group)
{
    messages::MessageManager<TMessages, TGroups> m(table, groups, order);
    m.SetMessageFlags(words);
    return m.GetActiveGroupMessageTexts(group);
}

std::vector<std::string> PageTexts(const std::string& type, const std::vector<uint32_t>& words, int32_t group)
{
    if (type == "SD")
        return PageTexts<SDMessages, SDMessageGroups>(SDMessageTable, SDMessageGroupTable, SDMessageOrder, words,
                                                      group);
    if (type == "CA")
        return PageTexts<CAMessages, CAMessageGroups>(CAMessageTable, CAMessageGroupTable, CAMessageOrder, words,
                                                      group);
    return PageTexts<VOZIMessages, VOZIMessageGroups>(VOZIMessageTable, VOZIMessageGroupTable, VOZIMessageOrder,
                                                      words, group);
}
} // namespace

// What a page lists for a group (the group's own order, repeated texts kept) against what the
// report lists (display order, repeated texts once), for the catalogues whose groups and display
// order part ways: softening, chlor-alkali and closed circuit.
TEST(Catalogues, GroupListingsAgainstReportOrder)
{
    struct Case
    {
        const char* type;
        const std::vector<Message>* table;
        std::vector<int> active;  // ids switched on
        int32_t group;
        std::vector<int> listed;  // ids the group lists, in its order
        std::vector<int> report;  // ids the report lists, in its order
        size_t activePairs;       // records GetActiveMessages returns
    };
    const std::vector<Case> cases = {
        // Softening: 19 leads the plant group but follows the dimensioning texts in the report.
        {"SD", &SDMessageTable, {6, 14, 19}, 3, {19, 6}, {6, 14, 19}, 3},
        {"SD", &SDMessageTable, {6, 14, 19}, 4, {6, 14}, {6, 14, 19}, 3},
        // Ids 4 and 5 share a text: one group each, one line in the report, two records active.
        {"SD", &SDMessageTable, {4, 5}, 1, {4}, {4}, 2},
        {"SD", &SDMessageTable, {4, 5}, 2, {5}, {4}, 2},
        // Chlor-alkali: the barium note between 11 and 13.
        {"CA", &CAMessageTable, {13, 12, 11}, 2, {11, 12, 13}, {11, 12, 13}, 3},
        // The overwritten operating capacities stand in the general and the plant-design group.
        {"CA", &CAMessageTable, {4, 5, 6}, 0, {4, 5, 6}, {4, 5, 6}, 3},
        {"CA", &CAMessageTable, {4, 5, 6}, 5, {4, 5, 6}, {4, 5, 6}, 3},
        // 34 and 40 share a text: both in the resin group, once in the report.
        {"CA", &CAMessageTable, {34, 40}, 4, {34, 40}, {34}, 2},
        // Closed circuit: the high-TDS notices reach neither a group nor the report.
        {"VOZI", &VOZIMessageTable, {29, 30}, 3, {}, {}, 2},
        // A range check shows on the pages through both of its groups, never in the report.
        {"VOZI", &VOZIMessageTable, {20}, 2, {20}, {}, 1},
        {"VOZI", &VOZIMessageTable, {20}, 3, {20}, {}, 1},
        {"VOZI", &VOZIMessageTable, {0, 1, 10}, 0, {0, 1, 10}, {1, 10, 0}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " group " + std::to_string(c.group));
        // Flag bit k is the k-th record in ascending id order.
        std::vector<int32_t> ids;
        for (const Message& m : *c.table)
            ids.push_back(m.id);
        std::sort(ids.begin(), ids.end());
        std::vector<uint32_t> words((ids.size() + 31) / 32, 0u);
        for (int id : c.active)
        {
            const auto bit = static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
            ASSERT_LT(bit, ids.size()) << id;
            words[bit / 32] |= 1u << (bit % 32);
        }
        auto manager = messages::MakeMessageManager(c.type);
        manager->SetMessageFlags(words);
        auto texts = [&](const std::vector<int>& listed) {
            std::vector<std::string> out;
            for (int id : listed)
                out.push_back(std::find_if(c.table->begin(), c.table->end(),
                                           [id](const Message& m) { return m.id == id; })->text);
            return out;
        };
        EXPECT_EQ(PageTexts(c.type, words, c.group), texts(c.listed));
        EXPECT_EQ(manager->GetAllActiveMessageTexts(), texts(c.report));
        EXPECT_EQ(manager->GetActiveMessages().size(), c.activePairs);
    }
    // Groups without members, or without an entry, list nothing whatever is active.
    for (const auto& [type, group] : std::vector<std::pair<const char*, int32_t>>{
             {"SD", 6}, {"SD", 7}, {"CA", 1}, {"CA", 6}, {"CA", 7}})
    {
        EXPECT_TRUE(PageTexts(type, {0xffffffffu, 0xffffffffu}, group).empty()) << type << " " << group;
    }
}

namespace {
// msgid -> msgstr of a translation catalogue, continuation lines joined, escapes resolved.
std::map<std::string, std::string> ReadCatalogue(const std::filesystem::path& path)
{
    std::map<std::string, std::string> texts;
    std::ifstream in(path);
    auto quoted = [](const std::string& line, std::size_t from) {
        std::string out;
        for (std::size_t i = line.find('"', from) + 1; i < line.size() && line[i] != '"'; ++i)
        {
            char c = line[i];
            if (c == '\\' && i + 1 < line.size())
            {
                c = line[++i];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            out += c;
        }
        return out;
    };
    std::string line, id, str;
    std::string* current = nullptr;
    auto flush = [&] {
        if (!id.empty())
            texts[id] = str;
        id.clear();
        str.clear();
        current = nullptr;
    };
    while (std::getline(in, line))
    {
        if (line.rfind("msgid ", 0) == 0)
        {
            flush();
            id = quoted(line, 6);
            current = &id;
        }
        else if (line.rfind("msgstr ", 0) == 0)
        {
            str = quoted(line, 7);
            current = &str;
        }
        else if (!line.empty() && line[0] == '"' && current)
            *current += quoted(line, 0);
        else if (line.empty())
            flush();
    }
    flush();
    return texts;
}
} // namespace

// The pages show a catalogue text through the translation catalogue: every text must stand in the
// translators' template and carry a German translation, or it stays English on a German page.
TEST(Catalogues, EveryTextStandsInTheTranslationCatalogues)
{
    const std::filesystem::path locale = std::filesystem::path(VN_SOURCE_DIR) / "data" / "locale";
    const auto pot = ReadCatalogue(locale / "zuvuvuz.pot");
    const auto de = ReadCatalogue(locale / "de" / "zuvuvuz.po");
    ASSERT_FALSE(pot.empty());
    ASSERT_FALSE(de.empty());
    const std::vector<std::pair<const char*, const std::vector<Message>*>> tables = {
        {"SD", &SDMessageTable}, {"CA", &CAMessageTable}, {"VOZI", &VOZIMessageTable}};
    for (const auto& [type, table] : tables)
        for (const Message& m : *table)
        {
            // The contact line carries the two contact addresses, which are settings.
            if (std::string(type) == "VOZI" && m.id == MSG_NOTICE_HIGH_TDS_CONTACT)
                continue;
            SCOPED_TRACE(std::string(type) + " " + std::to_string(m.id));
            EXPECT_EQ(pot.count(m.text), 1u) << m.text;
            const auto german = de.find(m.text);
            ASSERT_NE(german, de.end()) << m.text;
            EXPECT_FALSE(german->second.empty()) << m.text;
        }
}
