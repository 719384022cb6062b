#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
// How the store singletons enter the store: one recursive lock held for the
// whole of each public operation, and the check that the operation may run.
#include "corvmodel/HostStore.h"

#include <mutex>

namespace CorvModel {
namespace StoreAccess {

using Guard = std::lock_guard<std::recursive_mutex>;

inline std::recursive_mutex& StoreMutex()
{
    return HostStore::Instance()->Mutex();
}

// True when the operation (the public method's name) must answer failure:
// no store is open, or the simulation injected a failure for it.
inline bool Failing(const char* operation)
{
    return !HostStore::Instance()->Ready() || HostStore::Instance()->ShouldFail(operation);
}

} // namespace StoreAccess
} // namespace CorvModel
