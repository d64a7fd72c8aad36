#pragma once

// What the end of an install answers about a restart.

#include "msi.h"

#include <QMap>
#include <QString>

namespace qeltmsi {

// Whether the REBOOT property forces a restart ("Force", or any word
// starting with F) or suppresses every one ("ReallySuppress", any word
// starting with R), as Windows reads it.
bool forcesRestart(const QMap<QString, QString>& properties);
bool suppressesRestart(const QMap<QString, QString>& properties);

// The result of an install that succeeded: ERROR_SUCCESS when no restart is
// needed. A needed restart is asked of the system unless suppressed:
// ERROR_SUCCESS_REBOOT_INITIATED when the system takes the request, else
// (suppressed, or refused) ERROR_SUCCESS_REBOOT_REQUIRED.
UINT successResult(bool restartNeeded, const QMap<QString, QString>& properties);

} // namespace qeltmsi
