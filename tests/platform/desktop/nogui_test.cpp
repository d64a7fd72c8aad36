#include "desktop.h"
#include "lasterror.h"
#include "qelttestenvironment.h"

namespace {

class DesktopWithoutScreenTest : public IsolatedTest {};

TEST_F(DesktopWithoutScreenTest, WithoutAGuiApplicationThereIsNoDesktopRectangle)
{
    RECT rect{};
    EXPECT_FALSE(GetWindowRect(GetDesktopWindow(), &rect));
    EXPECT_EQ(DWORD(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

} // namespace
