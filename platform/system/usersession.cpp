#include "usersession.h"

#include <unistd.h>

QString qeltUserSessionScope()
{
    return QString("%1\n%2").arg(::getuid()).arg(qEnvironmentVariable("XDG_RUNTIME_DIR"));
}
