#include "accessibility.h"

#include <QAccessible>
#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace {

const char kBusAddress[] = "DBUS_SESSION_BUS_ADDRESS";

// Where the bus library looks before it would launch a bus of its own.
bool userBusListens()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat info;
    return ::stat(QByteArray(runtime + "/bus").constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

void qeltStartAccessibility()
{
    if (qEnvironmentVariableIsSet(kBusAddress) || userBusListens())
        return;
    // The bus library reads the address once per process, when the bridge
    // connects: an address of an unknown kind makes it give up at once.
    qputenv(kBusAddress, "disabled:");
    QAccessible::isActive();
    qunsetenv(kBusAddress);
}
