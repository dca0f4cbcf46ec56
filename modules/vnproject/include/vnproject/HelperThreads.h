#pragma once
// Independent pieces of work on the steps of a combined project (making or reading a step's
// document) done a few at a time on helper threads, their results handed back in their order.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace helperthreads
{

// Each helper holds a whole step's document while it works on it: more than a few of them
// would cost more memory than they save time.
constexpr unsigned kMostHelpers = 4;

inline std::atomic<unsigned>& Limit()
{
    static std::atomic<unsigned> limit{kMostHelpers};
    return limit;
}

// The machine's cores, asked for once: the system reads a file to tell them, which every store of
// a project would otherwise do again.
inline unsigned Cores()
{
    static const unsigned cores = std::thread::hardware_concurrency();
    return cores;
}

// Helper threads beside the calling one for `items` pieces of work: the machine's cores less the
// caller's, within the limit, and none for a single piece.
inline unsigned Count(std::size_t items)
{
    if (items < 2)
        return 0;
    const unsigned cores = Cores();
    const unsigned helpers = std::min(cores > 1 ? cores - 1 : 0u, Limit().load());
    return static_cast<unsigned>(std::min<std::size_t>(helpers, items));
}

// While one is in scope no more helpers than `most` are started (none: every piece is done on
// the calling thread, as a program without helpers would do it).
class ScopedLimit
{
public:
    explicit ScopedLimit(unsigned most) : m_outer(Limit().exchange(std::min(most, kMostHelpers))) {}
    ~ScopedLimit() { Limit() = m_outer; }
    ScopedLimit(const ScopedLimit&) = delete;
    ScopedLimit& operator=(const ScopedLimit&) = delete;

private:
    unsigned m_outer;
};

// make(i) for every i below count, on helper threads, a few ahead of the one the caller takes;
// Take() hands the results back in the order of i, each as soon as it is done, and only a few
// finished ones ever wait. make must be callable for different i at the same time. What make(i)
// throws is thrown by the Take() of i on the caller's thread. A piece not yet begun when its
// turn comes is done by Take() itself; without helpers every piece is.
template <class T>
class Ordered
{
public:
    Ordered(std::size_t count, std::function<T(std::size_t)> make)
        : m_make(std::move(make)), m_slots(count)
    {
        const unsigned wanted = Count(count);
        m_ahead = wanted + 1;
        for (unsigned k = 0; k < wanted; ++k)
        {
            try
            {
                m_helpers.emplace_back([this] { Work(); });
            }
            catch (const std::system_error&)
            {
                // No more threads to be had: those there are, and the caller, do the rest.
                break;
            }
        }
    }

    ~Ordered()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& helper : m_helpers)
            helper.join();
    }

    Ordered(const Ordered&) = delete;
    Ordered& operator=(const Ordered&) = delete;

    std::size_t Size() const { return m_slots.size(); }

    // The result of the next piece in order.
    T Take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::size_t i = m_taken;
        if (i >= m_slots.size())
            throw std::out_of_range("No piece of work is left to take");
        if (i >= m_next)
        {
            // Not begun: done here rather than waited for.
            m_next = i + 1;
            ++m_taken;
            lock.unlock();
            m_changed.notify_all();
            return m_make(i);
        }
        Slot& slot = m_slots[i];
        m_changed.wait(lock, [&slot] { return slot.done; });
        ++m_taken;
        std::exception_ptr failure = std::move(slot.failure);
        std::optional<T> value = std::move(slot.value);
        slot.value.reset();
        lock.unlock();
        m_changed.notify_all();
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }

private:
    struct Slot
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr failure;
    };

    void Work()
    {
        for (;;)
        {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] {
                    return m_stopping || m_next >= m_slots.size() || m_next < m_taken + m_ahead;
                });
                if (m_stopping || m_next >= m_slots.size())
                    return;
                i = m_next++;
            }
            std::optional<T> value;
            std::exception_ptr failure;
            try
            {
                value.emplace(m_make(i));
            }
            catch (...)
            {
                failure = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                Slot& slot = m_slots[i];
                slot.value = std::move(value);
                slot.failure = std::move(failure);
                slot.done = true;
            }
            m_changed.notify_all();
        }
    }

    std::function<T(std::size_t)> m_make;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
    std::size_t m_ahead = 1;
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};

} // namespace helperthreads
