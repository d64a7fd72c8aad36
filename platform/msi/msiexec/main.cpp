// msiexec: Windows Installer's command-line program, which the uninstall
// entries of installed products ("MsiExec.exe /X{code}") and the disc
// launcher's uninstall buttons run. It answers Windows' exit codes.
//
//   msiexec /i PACKAGE|{ProductCode} [PROP=value...] [/q[n|b|r|f]] [/norestart]
//   msiexec /x PACKAGE|{ProductCode} [PROP=value...] [...]
//   msiexec /p PATCH [PROP=value...] [...]
//
// Options start with "/" or "-" in any case; a value may follow its option
// directly ("/X{code}") or as the next argument. The stand-in has no dialogs,
// so maintenance of an installed product (/i with its product code) offers
// only removal, which it carries out.
//
// The host passes on only the low 8 bits of an exit code, so the Windows
// result arrives modulo 256 (1602 as 66, 3010 as 194); a failure whose low
// bits are 0 exits with 1, never as success.

#include "msi.h"
#include "formatmessage.h"
#include "msiexeccommand.h"
#include "winstring.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

INSTALLUILEVEL uiLevel(const TMsiExecCommand& command)
{
    switch (command.quiet) {
    case TMsiExecCommand::Full:
        return INSTALLUILEVEL_FULL;
    case TMsiExecCommand::Reduced:
        return INSTALLUILEVEL_REDUCED;
    case TMsiExecCommand::Basic:
        return INSTALLUILEVEL_BASIC;
    case TMsiExecCommand::None:
        break;
    }
    return INSTALLUILEVEL_NONE;
}

UINT carryOut(const TMsiExecCommand& command)
{
    // Both stay valid while the command lives.
    const LPCWSTR target = qeltwin::wide(command.target);
    const LPCWSTR properties = qeltwin::wide(command.properties);
    const bool isProductCode = command.target.startsWith(QLatin1Char('{'));
    switch (command.action) {
    case TMsiExecCommand::Install:
        if (isProductCode)
            return MsiConfigureProductExW(target, 0, INSTALLSTATE_ABSENT, properties);
        return MsiInstallProductW(target, properties);
    case TMsiExecCommand::Uninstall:
        if (isProductCode)
            return MsiConfigureProductExW(target, 0, INSTALLSTATE_ABSENT, properties);
        return MsiInstallProductW(target, qeltwin::wide(QStringLiteral("REMOVE=ALL ") + command.properties));
    case TMsiExecCommand::Patch:
        return MsiApplyPatchW(target, nullptr, INSTALLTYPE_DEFAULT, properties);
    case TMsiExecCommand::NoAction:
        break;
    }
    return ERROR_INVALID_COMMAND_LINE;
}

void report(UINT result)
{
    if (result == ERROR_SUCCESS || result == ERROR_SUCCESS_REBOOT_REQUIRED || result == ERROR_SUCCESS_REBOOT_INITIATED)
        return;
    WCHAR text[1024];
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, result, 0, text, 1024, nullptr);
    const QString message = length ? QString::fromUtf16(text, qsizetype(length)).trimmed()
                                   : QStringLiteral("error %1").arg(result);
    std::fprintf(stderr, "msiexec: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    TMsiExecCommand command;
    const UINT result = command.parse(arguments) ? (MsiSetInternalUI(uiLevel(command), nullptr), carryOut(command))
                                                 : UINT(ERROR_INVALID_COMMAND_LINE);
    report(result);
    return result != 0 && (result & 0xFF) == 0 ? 1 : int(result & 0xFF);
}
