#pragma once

// The Windows Installer interface (msi.dll) with its Windows names, values
// and C linkage. Programs do not link the library: they load it by name at
// run time and look every function up by its export name.

#include "wintypes.h"

typedef int32_t INT;
typedef INT* LPINT;
typedef UINT* PUINT;
typedef DWORD MSIHANDLE;

#define ERROR_UNKNOWN_PROPERTY 1608L
#define ERROR_INVALID_HANDLE_STATE 1609L
#define ERROR_BAD_QUERY_SYNTAX 1615L
#define ERROR_FUNCTION_FAILED 1627L
#define ERROR_INSTALL_PLATFORM_UNSUPPORTED 1633L
#define ERROR_PATCH_PACKAGE_OPEN_FAILED 1635L
#define ERROR_PATCH_PACKAGE_INVALID 1636L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

typedef enum tagINSTALLUILEVEL {
    INSTALLUILEVEL_NOCHANGE = 0,
    INSTALLUILEVEL_DEFAULT = 1,
    INSTALLUILEVEL_NONE = 2,
    INSTALLUILEVEL_BASIC = 3,
    INSTALLUILEVEL_REDUCED = 4,
    INSTALLUILEVEL_FULL = 5,
    INSTALLUILEVEL_ENDDIALOG = 0x80,
    INSTALLUILEVEL_PROGRESSONLY = 0x40,
    INSTALLUILEVEL_HIDECANCEL = 0x20,
    INSTALLUILEVEL_SOURCERESONLY = 0x100
} INSTALLUILEVEL;

typedef enum tagINSTALLSTATE {
    INSTALLSTATE_NOTUSED = -7,
    INSTALLSTATE_BADCONFIG = -6,
    INSTALLSTATE_INCOMPLETE = -5,
    INSTALLSTATE_SOURCEABSENT = -4,
    INSTALLSTATE_MOREDATA = -3,
    INSTALLSTATE_INVALIDARG = -2,
    INSTALLSTATE_UNKNOWN = -1,
    INSTALLSTATE_BROKEN = 0,
    INSTALLSTATE_ADVERTISED = 1,
    INSTALLSTATE_REMOVED = 1,
    INSTALLSTATE_ABSENT = 2,
    INSTALLSTATE_LOCAL = 3,
    INSTALLSTATE_SOURCE = 4,
    INSTALLSTATE_DEFAULT = 5
} INSTALLSTATE;

// The kind of a message to an external user interface, in the top byte of
// its message type; the low bytes carry the buttons, icon and default button.
typedef enum tagINSTALLMESSAGE {
    INSTALLMESSAGE_FATALEXIT = 0x00000000,
    INSTALLMESSAGE_ERROR = 0x01000000,
    INSTALLMESSAGE_WARNING = 0x02000000,
    INSTALLMESSAGE_USER = 0x03000000,
    INSTALLMESSAGE_INFO = 0x04000000,
    INSTALLMESSAGE_FILESINUSE = 0x05000000,
    INSTALLMESSAGE_RESOLVESOURCE = 0x06000000,
    INSTALLMESSAGE_OUTOFDISKSPACE = 0x07000000,
    INSTALLMESSAGE_ACTIONSTART = 0x08000000,
    INSTALLMESSAGE_ACTIONDATA = 0x09000000,
    INSTALLMESSAGE_PROGRESS = 0x0A000000,
    INSTALLMESSAGE_COMMONDATA = 0x0B000000,
    INSTALLMESSAGE_INITIALIZE = 0x0C000000,
    INSTALLMESSAGE_TERMINATE = 0x0D000000,
    INSTALLMESSAGE_SHOWDIALOG = 0x0E000000
} INSTALLMESSAGE;

// Message filter bits of an external user interface: bit n selects the
// message kind n.
typedef enum tagINSTALLLOGMODE {
    INSTALLLOGMODE_FATALEXIT = 1 << 0,
    INSTALLLOGMODE_ERROR = 1 << 1,
    INSTALLLOGMODE_WARNING = 1 << 2,
    INSTALLLOGMODE_USER = 1 << 3,
    INSTALLLOGMODE_INFO = 1 << 4,
    INSTALLLOGMODE_FILESINUSE = 1 << 5,
    INSTALLLOGMODE_RESOLVESOURCE = 1 << 6,
    INSTALLLOGMODE_OUTOFDISKSPACE = 1 << 7,
    INSTALLLOGMODE_ACTIONSTART = 1 << 8,
    INSTALLLOGMODE_ACTIONDATA = 1 << 9,
    INSTALLLOGMODE_PROGRESS = 1 << 10,
    INSTALLLOGMODE_COMMONDATA = 1 << 11,
    INSTALLLOGMODE_INITIALIZE = 1 << 12,
    INSTALLLOGMODE_TERMINATE = 1 << 13,
    INSTALLLOGMODE_SHOWDIALOG = 1 << 14
} INSTALLLOGMODE;

typedef enum tagINSTALLTYPE {
    INSTALLTYPE_DEFAULT = 0,
    INSTALLTYPE_NETWORK_IMAGE = 1,
    INSTALLTYPE_SINGLE_INSTANCE = 2
} INSTALLTYPE;

typedef INT (*INSTALLUI_HANDLERW)(LPVOID context, UINT messageType, LPCWSTR message);

#ifdef __cplusplus
extern "C" {
#endif

// The process's user-interface level, answering the previous one (at first
// INSTALLUILEVEL_DEFAULT); INSTALLUILEVEL_NOCHANGE only asks. The stand-in
// shows no interface of its own at any level.
INSTALLUILEVEL MsiSetInternalUI(INSTALLUILEVEL level, HWND* window);
// The process's external user interface, answering the previous handler.
// The handler is called on the installing thread, inside the install call,
// for the message kinds whose bits messageFilter sets; IDCANCEL to any
// message ends the installation with ERROR_INSTALL_USEREXIT.
INSTALLUI_HANDLERW MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context);
// Accepted and ignored: the stand-in keeps no log files.
UINT MsiEnableLogW(DWORD logMode, LPCWSTR logFile, DWORD logAttributes);
// INSTALLSTATE_DEFAULT for a registered product, INSTALLSTATE_UNKNOWN for
// another, INSTALLSTATE_INVALIDARG for a text that is no product code.
INSTALLSTATE MsiQueryProductStateW(LPCWSTR product);
// ERROR_UNKNOWN_PRODUCT for a product that is not registered.
UINT MsiOpenProductW(LPCWSTR product, MSIHANDLE* handle);
// A property of an opened product: its cached package's Property table with
// what was registered for it. A property the product lacks is an empty
// text. A short or null buffer answers ERROR_MORE_DATA with the length.
UINT MsiGetProductPropertyW(MSIHANDLE product, LPCWSTR property, LPWSTR value, LPDWORD length);
// Installs the package, or with REMOVE=ALL removes its product; the command
// line is PROP=value pairs (values may be quoted, "" inside quotes is one ").
// Files go into the directories of the package's Directory table below
// QELT_MSI_ROOT, the product is registered as Windows registers it, and a
// failure or cancel leaves files and registry as they were.
UINT MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine);
// INSTALLSTATE_ABSENT removes the registered product; INSTALLSTATE_DEFAULT
// and INSTALLSTATE_LOCAL find it installed as it is and change nothing.
UINT MsiConfigureProductExW(LPCWSTR product, int installLevel, INSTALLSTATE installState, LPCWSTR commandLine);
// Applies a patch (.msp) to the installed product among the target product
// codes of its summary Template; ERROR_PATCH_TARGET_NOT_FOUND when none is
// installed.
UINT MsiApplyPatchW(LPCWSTR patchPackage, LPCWSTR installPackage, INSTALLTYPE installType, LPCWSTR commandLine);

// Closes one handle: ERROR_INVALID_HANDLE when it is not open (0 is no
// handle and closes nothing, ERROR_SUCCESS). An object stays alive while
// another open handle needs it (a view its database).
UINT MsiCloseHandle(MSIHANDLE handle);
// Closes every open handle of the process; answers how many were open.
UINT MsiCloseAllHandles(void);

#ifdef __cplusplus
}
#endif
