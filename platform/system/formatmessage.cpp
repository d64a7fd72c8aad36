#include "formatmessage.h"

#include "lasterror.h"
#include "localmem.h"
#include "winstring_p.h"

#include <QString>

namespace {

struct SSystemMessage {
    DWORD code;
    const char* text;
};

const SSystemMessage systemMessages[] = {
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_OPEN_FAILED, "The system cannot open the device or file specified."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
    {ERROR_INSTALL_USEREXIT, "User cancelled installation."},
    {ERROR_INSTALL_FAILURE, "Fatal error during installation."},
    {ERROR_UNKNOWN_PRODUCT, "This action is only valid for products that are currently installed."},
    {ERROR_INSTALL_SOURCE_ABSENT,
     "The installation source for this product is not available. Verify that the source exists and that you can "
     "access it."},
    {ERROR_INSTALL_ALREADY_RUNNING,
     "Another installation is already in progress. Complete that installation before proceeding with this "
     "install."},
    {ERROR_INSTALL_PACKAGE_OPEN_FAILED,
     "This installation package could not be opened. Verify that the package exists and that you can access it, "
     "or contact the application vendor to verify that this is a valid Windows Installer package."},
    {ERROR_INSTALL_PACKAGE_INVALID,
     "This installation package could not be opened. Contact the application vendor to verify that this is a "
     "valid Windows Installer package."},
    {1608, "Unknown property."},
    {1609, "Handle is in an invalid state."},
    {1615, "SQL query syntax invalid or unsupported."},
    {ERROR_FUNCTION_NOT_CALLED, "Function could not be executed."},
    {1627, "Function failed during execution."},
    {1633, "This installation package is not supported by this processor type. Contact your product vendor."},
    {ERROR_PRODUCT_VERSION,
     "Another version of this product is already installed. Installation of this version cannot continue. To "
     "configure or remove the existing version of this product, use Add/Remove Programs on the Control Panel."},
    {ERROR_INVALID_COMMAND_LINE,
     "Invalid command line argument. Consult the Windows Installer SDK for detailed command line help."},
    {ERROR_SUCCESS_REBOOT_INITIATED,
     "The requested operation completed successfully. The system will be restarted so the changes can take "
     "effect."},
    {ERROR_PATCH_TARGET_NOT_FOUND,
     "The upgrade cannot be installed by the Windows Installer service because the program to be upgraded may be "
     "missing, or the upgrade may update a different version of the program. Verify that the program to be "
     "upgraded exists on your computer and that you have the correct upgrade."},
    {ERROR_SUCCESS_REBOOT_REQUIRED,
     "The requested operation is successful. Changes will not be effective until the system is rebooted."},
};

const char* systemText(DWORD code)
{
    for (const SSystemMessage& message : systemMessages)
        if (message.code == code)
            return message.text;
    return nullptr;
}

DWORD fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

} // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*)
{
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE))
        || !buffer)
        return fail(ERROR_INVALID_PARAMETER);
    const char* text = systemText(messageId);
    if (!text)
        return fail(ERROR_MR_MID_NOT_FOUND);

    QString message = QString::fromLatin1(text);
    if ((flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != FORMAT_MESSAGE_MAX_WIDTH_MASK)
        message += QStringLiteral("\r\n");
    const DWORD length = static_cast<DWORD>(message.size());

    LPWSTR target = buffer;
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        const DWORD characters = size > length ? size : length + 1;
        target = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, characters * sizeof(WCHAR)));
        if (!target)
            return fail(ERROR_NOT_ENOUGH_MEMORY);
        *reinterpret_cast<LPWSTR*>(buffer) = target;
    } else if (size <= length) {
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::copy(qeltwin::wide(message), qeltwin::wide(message) + length, target);
    target[length] = 0;
    return length;
}
