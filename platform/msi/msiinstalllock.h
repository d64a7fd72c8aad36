#pragma once

// One install at a time on the machine, as Windows Installer serialises
// them: a lock file in the staging area below the install root, held with
// flock for the whole install, removal or patch, so the kernel lets go of
// it when its holder dies. Whoever takes it first puts right what an
// install that died left (FileTransaction::recoverAbandoned), before it
// reads anything of the installed products.

#include "msi.h"

namespace qeltmsi {

class InstallLock {
public:
    InstallLock();
    // Lets go of the lock and removes its file.
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

    // ERROR_SUCCESS when held; ERROR_INSTALL_ALREADY_RUNNING when another
    // install holds it; ERROR_INSTALL_FAILURE when the lock file cannot be made.
    UINT result() const { return fResult; }

private:
    int fFile = -1;
    UINT fResult = ERROR_INSTALL_FAILURE;
};

} // namespace qeltmsi
