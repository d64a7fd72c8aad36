#pragma once

#include "wintypes.h"

#include <functional>

class QUrl;

// The shell's default verb for addresses and local paths. Where Windows
// hands them to the registered program, this host hands them, as URLs, to a
// replaceable opener; the default one is the desktop's (QDesktopServices,
// that is xdg-open), which needs the GUI application object.

typedef HMODULE HINSTANCE;
typedef int32_t INT;

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Opens file with the verb NULL or "open" (any case): a text with a URL
// scheme of two or more letters ("http:", "mailto:") is an address and goes
// to the opener as it stands; anything else is a local path, taken against
// directory (else the current directory), with "\" or "/" between levels,
// and goes to the opener as a file URL. Answers a value above 32 when the
// opener accepted it, as Windows does; SE_ERR_FNF for a local path that does
// not exist or an empty file, SE_ERR_NOASSOC for another verb, for
// parameters (this host starts no program through the shell) or when the
// opener refuses. owner and showCommand are accepted and not used.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand);

// Receives each URL that ShellExecuteW opens and answers whether it was opened.
using TQeltShellOpener = std::function<bool(const QUrl& url)>;

// Replaces the opener; an empty opener restores the desktop's.
void qeltSetShellOpener(const TQeltShellOpener& opener);
