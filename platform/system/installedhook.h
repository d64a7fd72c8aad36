#pragma once

#include <mutex>

// A function that tests and embedders put in place of a host service while
// other threads may be calling it. A caller takes a copy under the lock and
// calls it outside, so that a slow hook, or one that installs another, holds
// up nobody.
template <class F>
class TQeltInstalledHook {
public:
    F get() const
    {
        std::lock_guard<std::mutex> guard(fLock);
        return fHook;
    }
    void set(const F& hook)
    {
        std::lock_guard<std::mutex> guard(fLock);
        fHook = hook;
    }

private:
    mutable std::mutex fLock;
    F fHook;
};
