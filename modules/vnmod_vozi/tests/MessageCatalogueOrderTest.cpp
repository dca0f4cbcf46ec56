#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VOZIMessages.h>

#include <gtest/gtest.h>

#include <vector>

using messages::Message;

TEST(Catalogues, ClosedCircuitRecordsStandInCatalogueOrderAndFlagByIdOrder)
{
    // The closed-circuit catalogue hands its records over analysis notes and notices first, then
    // the design messages in report order; the flags still count the records in ascending id.
    std::vector<int32_t> stored;
    for (const Message& m : VOZIMessageTable)
        stored.push_back(m.id);
    EXPECT_EQ(stored, (std::vector<int32_t>{0,  1,  2,  3,  10, 28, 29, 30, 38, 39, 40, 4,  15, 16, 17, 5,  6,  7,  8,  9,
                                            11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 36, 37, 41}));
    messages::MessageManager<VOZIMessages, VOZIMessageGroups> vozi(VOZIMessageTable, VOZIMessageGroupTable,
                                                                   VOZIMessageOrder);
    for (int id : {10, 15, 41})
        vozi.SetActive(id);
    // Id 10 is bit 10, id 15 bit 14 (14 has no record), id 41 bit 6 of the second word.
    EXPECT_EQ(vozi.GetMessageFlags(), (std::vector<uint32_t>{(1u << 10) | (1u << 14), 1u << 6}));
}
