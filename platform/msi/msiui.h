#pragma once

// The process's user interface for installs: the internal level and the
// external handler with its message filter, as MsiSetInternalUI and
// MsiSetExternalUIW set them.

#include "msi.h"

#include <QString>

#include <mutex>

namespace qeltmsi {

class UserInterface {
public:
    static UserInterface& instance();

    INSTALLUILEVEL setLevel(INSTALLUILEVEL level);
    INSTALLUILEVEL level();
    INSTALLUI_HANDLERW setHandler(INSTALLUI_HANDLERW handler, DWORD filter, LPVOID context);
    // Hands one message to the external handler when its filter takes the
    // kind, on the calling thread; answers the handler's answer, or 0 (no
    // action) when no handler takes it.
    int send(INSTALLMESSAGE kind, UINT flags, const QString& text);

private:
    std::mutex fLock;
    INSTALLUILEVEL fLevel = INSTALLUILEVEL_DEFAULT;
    INSTALLUI_HANDLERW fHandler = nullptr;
    DWORD fFilter = 0;
    LPVOID fContext = nullptr;
};

} // namespace qeltmsi
