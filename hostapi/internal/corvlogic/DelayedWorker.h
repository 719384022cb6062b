#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace HostSim {

// The delivery thread of a simulated host service: jobs run on the worker's
// own thread, never inside the call that scheduled them, in the order of
// their due time and, for equal times, of scheduling. The queue lock is not
// held while a job runs, so a job may schedule further jobs or call back into
// the service.
template <class Job>
class DelayedWorker
{
public:
    using Clock = std::chrono::steady_clock;

    // The thread starts at once: declare the worker after everything the
    // delivery function touches, so that it stops before those go away.
    explicit DelayedWorker(std::function<void(Job&)> deliver) : m_deliver(std::move(deliver))
    {
        m_thread = std::thread([this] { Run(); });
    }

    ~DelayedWorker() { Stop(); }

    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    // false once stopping: the job is dropped.
    bool Schedule(Job job, int delayMs = 0)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return false;
        const auto due = Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs);
        m_queue.emplace(std::make_pair(due, ++m_sequence), std::move(job));
        m_queueCv.notify_all();
        return true;
    }

    // Blocks until no job is queued or running (or the worker stops).
    // Negative timeout: no limit. false on timeout, and at once when called
    // from the worker thread, which would wait for itself.
    bool WaitIdle(int timeoutMs = -1)
    {
        if (OnWorkerThread())
            return false;
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto idle = [this] { return (m_queue.empty() && !m_delivering) || m_stopping; };
        if (timeoutMs < 0) {
            m_idleCv.wait(lock, idle);
            return true;
        }
        return m_idleCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle);
    }

    // Drops the queued jobs and returns once the job running now, if any, has
    // finished; from the worker thread itself it does not wait.
    void Clear()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_queue.clear();
        if (!OnWorkerThread())
            m_idleCv.wait(lock, [this] { return !m_delivering || m_stopping; });
    }

    size_t Pending() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.size();
    }

    std::thread::id ThreadId() const { return m_thread.get_id(); }
    bool OnWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    // Refuses further jobs, lets the running one finish and joins (unless
    // called from the worker thread). Queued jobs are dropped, or with
    // deliverQueued still delivered, due times kept, before the thread ends.
    void Stop(bool deliverQueued = false)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            if (!deliverQueued)
                m_queue.clear();
            m_queueCv.notify_all();
            m_idleCv.notify_all();
        }
        if (m_thread.joinable() && !OnWorkerThread())
            m_thread.join();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_queue.empty()) {
                if (m_stopping)
                    break;
                m_queueCv.wait(lock);
                continue;
            }
            auto first = m_queue.begin();
            if (first->first.first > Clock::now()) {
                // A copy: the queue may be cleared while the lock is released.
                const Clock::time_point due = first->first.first;
                m_queueCv.wait_until(lock, due);
                continue;
            }
            Job job = std::move(first->second);
            m_queue.erase(first);
            m_delivering = true;
            lock.unlock();
            m_deliver(job);
            lock.lock();
            m_delivering = false;
            m_idleCv.notify_all();
        }
        m_idleCv.notify_all();
    }

    std::function<void(Job&)> m_deliver;
    mutable std::mutex m_mutex;
    std::condition_variable m_queueCv;
    std::condition_variable m_idleCv;
    std::multimap<std::pair<Clock::time_point, uint64_t>, Job> m_queue;
    uint64_t m_sequence = 0;
    bool m_delivering = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace HostSim
