// Runs an action under a reader-writer lock in a chosen mode, releasing it also on throw.
#pragma once

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace com::brisel::rivenmarks {

class ReadWriteLockSlimExtend {
public:
    template <class F>
    static decltype(auto) PerformUsingReadLock(std::shared_mutex& lock, F&& action) {
        std::shared_lock guard(lock);
        return std::forward<F>(action)();
    }
    template <class F>
    static decltype(auto) PerformUsingWriteLock(std::shared_mutex& lock, F&& action) {
        std::unique_lock guard(lock);
        return std::forward<F>(action)();
    }
    // The standard library has no upgradeable mode; the exclusive mode is the safe stand-in.
    template <class F>
    static decltype(auto) PerformUsingUpgradeableReadLock(std::shared_mutex& lock, F&& action) {
        std::unique_lock guard(lock);
        return std::forward<F>(action)();
    }
};

}  // namespace com::brisel::rivenmarks
