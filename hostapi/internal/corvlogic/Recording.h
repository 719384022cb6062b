#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace HostSim {

// What a simulated service records of its calls, for tests to read: the last
// Limit() entries only, so that a host running for days keeps a bounded tail
// (requests hold password copies), not every call. Not locked: the service's
// own mutex guards it.
template <class T>
class Recording
{
public:
    static constexpr size_t kDefaultLimit = 100000;

    void Add(T entry)
    {
        if (m_limit == 0)
            return;
        m_entries.push_back(std::move(entry));
        Trim();
    }

    void SetLimit(size_t limit)
    {
        m_limit = limit;
        Trim();
    }
    size_t Limit() const { return m_limit; }

    std::vector<T> All() const { return std::vector<T>(m_entries.begin(), m_entries.end()); }
    template <class Pred>
    std::vector<T> Where(Pred keep) const
    {
        std::vector<T> list;
        for (const T& entry : m_entries)
            if (keep(entry))
                list.push_back(entry);
        return list;
    }
    size_t Size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    void Trim()
    {
        while (m_entries.size() > m_limit)
            m_entries.pop_front();
    }

    std::deque<T> m_entries;
    size_t m_limit = kDefaultLimit;
};

} // namespace HostSim
