#include "desktop.h"
#include "lasterror.h"
#include "qelttestenvironment.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class DesktopTest : public IsolatedTest {};

TEST_F(DesktopTest, TheDesktopRectangleIsThePrimaryScreen)
{
    ASSERT_NE(nullptr, QGuiApplication::primaryScreen());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &rect));
    EXPECT_EQ(screen, QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));

    EXPECT_FALSE(GetWindowRect(reinterpret_cast<HWND>(0x4242), &rect));
    EXPECT_EQ(DWORD(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    EXPECT_FALSE(GetWindowRect(GetDesktopWindow(), nullptr));
}

} // namespace
