/*
 * Keeps a list of observers and hands events to them from a separate thread. One recursive mutex
 * guards the list, the counters and the whole delivery, so a call from another thread waits until
 * a running delivery has ended.
 */
#include "FrameTestUtil.h"

#include <QObject>
#include <algorithm>
#include <functional>
#include <thread>

namespace FrameTest {

bool FakeDeviceManager::AddObserver(CorvLogic::ICorvLogicObserver* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Counted before the duplicate check, so a refused second registration raises AddCount() too.
    ++m_adds;
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return false;
    m_observers.push_back(observer);
    return true;
}

bool FakeDeviceManager::RemoveObserver(CorvLogic::ICorvLogicObserver* observer)
{
    // Taking the delivery lock makes removal wait for a callback in flight.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ++m_removes;
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end())
        return false;
    m_observers.erase(it);
    return true;
}

std::vector<CorvLogic::ICorvLogicObserver*> FakeDeviceManager::Observers() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_observers;
}

std::vector<std::string> FakeDeviceManager::ObserverNames() const
{
    std::vector<std::string> names;
    // Observers() returns a copy, so the names are read without holding the lock. An observer that
    // is not a QObject appears as "?".
    for (CorvLogic::ICorvLogicObserver* observer : Observers()) {
        auto* object = dynamic_cast<QObject*>(observer);
        names.push_back(object ? object->objectName().toStdString() : std::string("?"));
    }
    return names;
}

int FakeDeviceManager::AddCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_adds;
}

int FakeDeviceManager::RemoveCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_removes;
}

void FakeDeviceManager::DeliverFromHostThread(const CorvLogicEvent& event, bool stateEvent,
                                              const std::function<void()>& afterEach)
{
    std::thread host([&]() {
        // The recursive mutex lets a callback on this thread read the manager, but it must not add
        // or remove observers, which would change the list under the loop.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (CorvLogic::ICorvLogicObserver* observer : m_observers) {
            // A fresh copy for each observer, so changes one makes to the event do not reach the
            // next.
            CorvLogicEvent copy = event;
            if (stateEvent)
                observer->OnDeviceStateEvent(&copy);
            else
                observer->OnLogicEvent(&copy);
            if (afterEach)
                afterEach();
        }
    });
    // The caller is blocked here, so a callback that waits for the calling thread would never
    // finish.
    host.join();
}

} // namespace FrameTest
