#include "desktop.h"

#include "lasterror.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const HWND desktopWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010));

} // namespace

HWND GetDesktopWindow()
{
    return desktopWindow;
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    QScreen* screen = window == desktopWindow && rect && qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    if (!screen) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const QRect geometry = screen->geometry();
    rect->left = geometry.left();
    rect->top = geometry.top();
    rect->right = geometry.left() + geometry.width();
    rect->bottom = geometry.top() + geometry.height();
    return TRUE;
}
