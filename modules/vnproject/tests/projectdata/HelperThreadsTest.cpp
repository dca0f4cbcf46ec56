// Pieces of work done on helper threads come back in their order, each failure at its own
// turn, and only a few finished ones wait at a time.

#include <vnproject/HelperThreads.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    std::size_t count;
    unsigned helpers;
};

const Case kCases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 1}, {40, 4}, {40, 0}, {200, 2}};

} // namespace

TEST(HelperThreads, ResultsComeBackInOrderWithAnyNumberOfHelpers)
{
    for (const Case& c : kCases) {
        const helperthreads::ScopedLimit limit(c.helpers);
        std::vector<std::atomic<int>> made(c.count);
        helperthreads::Ordered<std::string> work(c.count, [&made](std::size_t i) {
            ++made[i];
            // Later pieces finish first now and then: the order must not follow the finishing.
            if (i % 3 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            return std::to_string(i);
        });
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(work.Take(), std::to_string(i)) << c.count << " pieces, " << c.helpers << " helpers";
        EXPECT_THROW(work.Take(), std::out_of_range);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(made[i].load(), 1) << "piece " << i << " of " << c.count;
    }
}

TEST(HelperThreads, AFailingPieceThrowsAtItsTurnOnTheCallersThreadWithItsMessage)
{
    for (const unsigned helpers : {0u, 1u, 4u}) {
        const helperthreads::ScopedLimit limit(helpers);
        std::atomic<std::thread::id> failedOn{};
        helperthreads::Ordered<int> work(12, [&failedOn](std::size_t i) {
            if (i == 5) {
                failedOn = std::this_thread::get_id();
                throw std::runtime_error("step 6 cannot be written");
            }
            return static_cast<int>(i);
        });
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(work.Take(), i);
        try {
            work.Take();
            ADD_FAILURE() << "no failure with " << helpers << " helpers";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "step 6 cannot be written");
        }
        if (helpers == 0) {
            EXPECT_EQ(failedOn.load(), std::this_thread::get_id());
        }
        // The pieces after it are still handed out.
        EXPECT_EQ(work.Take(), 6);
    }
}

TEST(HelperThreads, OnlyAFewFinishedPiecesWaitForTheCaller)
{
    const helperthreads::ScopedLimit limit(4);
    const unsigned helpers = helperthreads::Count(100);
    std::atomic<int> waiting{0};
    std::atomic<int> most{0};
    helperthreads::Ordered<int> work(100, [&](std::size_t i) {
        const int now = ++waiting;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        return static_cast<int>(i);
    });
    for (int i = 0; i < 100; ++i) {
        // A slow caller: the helpers would run far ahead if nothing held them back.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        EXPECT_EQ(work.Take(), i);
        --waiting;
    }
    // One waiting per helper and one more, and the one just taken until the caller lets it go.
    EXPECT_LE(most.load(), static_cast<int>(helpers) + 2);
}

TEST(HelperThreads, LeftWithPiecesUntakenItStopsItsHelpers)
{
    const helperthreads::ScopedLimit limit(4);
    std::atomic<int> made{0};
    {
        helperthreads::Ordered<std::vector<char>> work(1000, [&made](std::size_t) {
            ++made;
            return std::vector<char>(1024);
        });
        work.Take();
    }
    EXPECT_LT(made.load(), 20);
}
