// Products, user interface, installing and patching. Nothing is installed
// yet: each entry answers as for a machine on which the call cannot be
// carried out, so that callers find every export and take their usual
// failure paths.

#include "msi.h"

INSTALLUILEVEL MsiSetInternalUI(INSTALLUILEVEL, HWND*)
{
    return INSTALLUILEVEL_NOCHANGE;
}

INSTALLUI_HANDLERW MsiSetExternalUIW(INSTALLUI_HANDLERW, DWORD, LPVOID)
{
    return nullptr;
}

UINT MsiEnableLogW(DWORD, LPCWSTR, DWORD)
{
    return ERROR_SUCCESS;
}

INSTALLSTATE MsiQueryProductStateW(LPCWSTR)
{
    return INSTALLSTATE_UNKNOWN;
}

UINT MsiOpenProductW(LPCWSTR, MSIHANDLE*)
{
    return ERROR_FUNCTION_NOT_CALLED;
}

UINT MsiGetProductPropertyW(MSIHANDLE, LPCWSTR, LPWSTR, LPDWORD)
{
    return ERROR_FUNCTION_NOT_CALLED;
}

UINT MsiInstallProductW(LPCWSTR, LPCWSTR)
{
    return ERROR_FUNCTION_NOT_CALLED;
}

UINT MsiApplyPatchW(LPCWSTR, LPCWSTR, INSTALLTYPE, LPCWSTR)
{
    return ERROR_FUNCTION_NOT_CALLED;
}
