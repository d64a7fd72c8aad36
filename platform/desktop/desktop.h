#pragma once

#include "wintypes.h"

// The desktop window: the primary screen of the running GUI application.
HWND GetDesktopWindow();

// The rectangle of a window in screen coordinates (right and bottom lie just
// outside it). Only the desktop window is known here: its rectangle is the
// primary screen's geometry. Without a screen (no GUI application) or for
// any other window: FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL GetWindowRect(HWND window, LPRECT rect);
