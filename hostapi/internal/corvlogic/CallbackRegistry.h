/*
 * Keeps a list of callbacks that can be called, added and removed from several threads at once.
 * ForEach copies the list and marks each slot with its thread while the callback runs without the
 * lock; Remove takes slots off the list and waits for the marks of other threads to go. Slots are
 * shared pointers, so one stays alive for a running call after its removal.
 */
#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace HostSim {

// Callback registrations of the simulated host services. Remove returns only
// when no call to the removed entry is running on another thread, and no call
// starts afterwards. Removing from inside the entry's own callback does not
// wait for that call.
template <class Entry>
class CallbackRegistry
{
public:
    // Entries are compared with ==; a duplicate is refused, so one callback is not called twice
    // per round.
    bool Add(const Entry& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& slot : m_slots)
            if (slot->entry == entry)
                return false;
        auto slot = std::make_shared<Slot>();
        slot->entry = entry;
        m_slots.push_back(slot);
        return true;
    }

    // match runs under the lock, which is not recursive, so it must not call back into the
    // registry.
    template <class Pred>
    bool Remove(Pred match)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        bool found = false;
        std::vector<std::shared_ptr<Slot>> removed;
        for (auto it = m_slots.begin(); it != m_slots.end();) {
            if (match((*it)->entry)) {
                (*it)->removed = true;
                removed.push_back(*it);
                it = m_slots.erase(it);
                found = true;
            } else {
                ++it;
            }
        }
        // With threads A and B inside the entry, a Remove called from A's callback waits for B
        // only; waiting for A would never end.
        const auto self = std::this_thread::get_id();
        m_cv.wait(lock, [&] {
            for (const auto& slot : removed)
                for (const auto& id : slot->activeThreads)
                    if (id != self)
                        return false;
            return true;
        });
        return found;
    }

    void Clear()
    {
        Remove([](const Entry&) { return true; });
    }

    // Calls f(entry) for every entry registered now, skipping those removed
    // meanwhile.
    template <class F>
    void ForEach(F f)
    {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            snapshot = m_slots;
        }
        const auto self = std::this_thread::get_id();
        for (const auto& slot : snapshot) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Check and mark share one lock. Otherwise Remove could find no active thread and
                // return just before the call starts.
                if (slot->removed)
                    continue;
                slot->activeThreads.push_back(self);
            }
            f(slot->entry);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Erases a single mark: a callback that calls ForEach again has its thread listed
                // twice, and the outer call must stay visible.
                auto it = std::find(slot->activeThreads.begin(), slot->activeThreads.end(), self);
                if (it != slot->activeThreads.end())
                    slot->activeThreads.erase(it);
            }
            m_cv.notify_all();
        }
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_slots.size();
    }

private:
    struct Slot
    {
        Entry entry;
        bool removed = false;
        std::vector<std::thread::id> activeThreads;
    };
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace HostSim
