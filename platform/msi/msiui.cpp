#include "msiui.h"
#include "winstring.h"

namespace qeltmsi {

UserInterface& UserInterface::instance()
{
    static UserInterface ui;
    return ui;
}

INSTALLUILEVEL UserInterface::setLevel(INSTALLUILEVEL level)
{
    std::lock_guard<std::mutex> guard(fLock);
    const INSTALLUILEVEL previous = fLevel;
    if (level != INSTALLUILEVEL_NOCHANGE)
        fLevel = level;
    return previous;
}

INSTALLUILEVEL UserInterface::level()
{
    std::lock_guard<std::mutex> guard(fLock);
    return fLevel;
}

INSTALLUI_HANDLERW UserInterface::setHandler(INSTALLUI_HANDLERW handler, DWORD filter, LPVOID context)
{
    std::lock_guard<std::mutex> guard(fLock);
    const INSTALLUI_HANDLERW previous = fHandler;
    fHandler = handler;
    fFilter = handler ? filter : 0;
    fContext = handler ? context : nullptr;
    return previous;
}

int UserInterface::send(INSTALLMESSAGE kind, UINT flags, const QString& text)
{
    INSTALLUI_HANDLERW handler = nullptr;
    LPVOID context = nullptr;
    {
        std::lock_guard<std::mutex> guard(fLock);
        const DWORD bit = DWORD(1) << (UINT(kind) >> 24);
        if (fHandler && (fFilter & bit)) {
            handler = fHandler;
            context = fContext;
        }
    }
    // Called outside the lock: the handler may well set the interface again.
    if (!handler)
        return 0;
    return handler(context, UINT(kind) | (flags & 0x00FFFFFFu), qeltwin::wide(text));
}

} // namespace qeltmsi

using namespace qeltmsi;

INSTALLUILEVEL MsiSetInternalUI(INSTALLUILEVEL level, HWND* window)
{
    // The stand-in shows no windows, so there is no owner window to answer.
    if (window)
        *window = nullptr;
    return UserInterface::instance().setLevel(level);
}

INSTALLUI_HANDLERW MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context)
{
    return UserInterface::instance().setHandler(handler, messageFilter, context);
}

UINT MsiEnableLogW(DWORD, LPCWSTR, DWORD)
{
    return ERROR_SUCCESS;
}
