#pragma once

// What the registry functions of this process share: one lock for the
// handles and the store connection (the store's own locking keeps processes
// apart), the connection itself, and the 32-bit view's redirection.

#include "registrystore.h"

#include <QStringList>

#include <mutex>

namespace qeltreg {

std::mutex& registryLock();
// Kept for the whole process (never destroyed), so that registry calls from
// other static destructors still work.
Store& store();
// In the 32-bit view, HKEY_LOCAL_MACHINE\SOFTWARE stands for
// HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node: the levels below from as the
// store keeps them.
QStringList redirectedLevels(KeyId from, bool view32, QStringList levels);

} // namespace qeltreg
