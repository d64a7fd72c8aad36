// The package handler's install: the user-interface level, the install or
// patch call, its result, and the progress callback through which Windows
// Installer reports and the wizard can cancel.
#include "qeltstpmsihandler.h"

#include "qeltlog.h"
#include "qeltstpmanager.h"
#include "qeltstpmsilibrary.h"
#include "winstring.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Every message kind the wizard follows: fatal exits, errors, warnings,
// user requests, information, action starts, action data and progress.
constexpr DWORD kMessageFilter = 0x71F;
const QString kHiddenValue = QStringLiteral("**********");

} // namespace

void TStpMsiHandler::resetProgress()
{
    fForward = true;
    fScriptPhase = false;
    fActionDataSteps = false;
    fTotal = 100;
    fPosition = 0;
    fStep = 1;
}

bool TStpMsiHandler::setup()
{
    resetProgress();
    const STP::eUiStyle ui = uiStyle();
    INSTALLUI_HANDLERW previous = nullptr;
    const QString installer = locateFile(configText(QStringLiteral("installer"), QString()));
    QString commandLine = configText(QStringLiteral("command_line"), QString());
    const QString type = configText(QStringLiteral("type"), QStringLiteral("install"));
    // Nothing installed is no success: an unknown type fails the component.
    if (type != QLatin1String("install") && type != QLatin1String("patch")) {
        setStatus(STP::eFailed);
        reportMessage(STP::eFatal, tr("%1 could not be installed: \"%2\" is not a kind of installation (install or "
                                      "patch).")
                                       .arg(displayName(), type));
        return false;
    }
    if (ui == STP::eUiFull) {
        fLibrary->MsiSetInternalUI(INSTALLUILEVEL_FULL, nullptr);
        emit background(true);
    } else {
        fLibrary->MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
        previous = fLibrary->MsiSetExternalUIW(&TStpMsiHandler::externalUiHandler, kMessageFilter, this);
        emit background(false);
        commandLine += QStringLiteral(" REBOOT=ReallySuppress ");
    }
    const UINT result = runInstaller(type, installer, commandLine);
    if (ui != STP::eUiFull)
        fLibrary->MsiSetExternalUIW(previous, 0, nullptr);
    return finish(installer, result);
}

UINT TStpMsiHandler::runInstaller(const QString& type, const QString& installer, const QString& commandLine)
{
    if (type == QLatin1String("install")) {
        qeltDebug(QStringLiteral("Installing Product %1 %2").arg(installer, masked(commandLine)));
        return fLibrary->MsiInstallProductW(qeltwin::wide(installer), qeltwin::wide(commandLine));
    }
    return fLibrary->MsiApplyPatchW(qeltwin::wide(installer), nullptr, INSTALLTYPE_DEFAULT, qeltwin::wide(commandLine));
}

bool TStpMsiHandler::finish(const QString& installer, UINT result)
{
    if (result == ERROR_SUCCESS_REBOOT_REQUIRED) {
        qeltDebug(QStringLiteral("advising manager %1 needs a reboot").arg(installer));
        setupManager()->setNeedReboot();
    } else if (result != ERROR_SUCCESS) {
        setStatus(STP::eFailed);
        reportMessage(STP::eFatal, errorText(int(result)));
        return false;
    }
    qeltDebug(QStringLiteral("Successfully installed %1").arg(installer));
    setStatus(STP::eDone);
    return true;
}

// The values of the properties the package hides (MsiHiddenProperties) never reach the log.
QString TStpMsiHandler::masked(const QString& commandLine)
{
    QString text = commandLine;
    for (const QString& name : fProperties.toString(QStringLiteral("MsiHiddenProperties")).split(QLatin1Char(';'))) {
        if (name.trimmed().isEmpty())
            continue;
        const QRegularExpression setting(QStringLiteral("(\\b%1=)(\"(?:[^\"]|\"\")*\"|\\S*)")
                                             .arg(QRegularExpression::escape(name.trimmed())));
        text.replace(setting, QStringLiteral("\\1") + kHiddenValue);
    }
    return text;
}

bool TStpMsiHandler::remove()
{
    return false;
}

void TStpMsiHandler::abort()
{
}

INT TStpMsiHandler::externalUiHandler(LPVOID context, UINT messageType, LPCWSTR message)
{
    auto* handler = static_cast<TStpMsiHandler*>(context);
    return handler->msiMessage(messageType, qeltwin::toQString(message));
}

int TStpMsiHandler::msiMessage(unsigned int type, const QString& msg)
{
    const int flags = int(type & 0x00FFFFFFu);
    switch (type >> 24) {
    case 0x00:
        return msiFatalExit(msg, flags);
    case 0x01:
        return msiError(msg, flags);
    case 0x02:
        return msiWarning(msg, flags);
    case 0x03:
        return msiUser(msg);
    case 0x04:
        return msiInfo(msg);
    case 0x05:
        return msiFilesInUse(msg);
    case 0x06:
        return msiResolveSource(msg);
    case 0x07:
        return msiOutOfDiskSpace(msg);
    case 0x08:
        return msiActionStart(msg);
    case 0x09:
        return msiActionData(msg);
    case 0x0A:
        return msiProgress(msg);
    case 0x0B:
        return msiCommonData(msg);
    case 0x0C:
        return msiInitialize();
    case 0x0D:
        return msiTerminate();
    case 0x0E:
        return msiShowDialog();
    default:
        return 0;
    }
}

int TStpMsiHandler::msiFatalExit(const QString& message, int)
{
    reportMessage(STP::eFatal, message);
    return IDOK;
}

int TStpMsiHandler::msiError(const QString& message, int)
{
    reportMessage(STP::eError, message);
    return IDOK;
}

int TStpMsiHandler::msiWarning(const QString& message, int)
{
    reportMessage(STP::eWarning, message);
    return IDOK;
}

int TStpMsiHandler::msiUser(const QString&)
{
    return IDOK;
}

int TStpMsiHandler::msiInfo(const QString&)
{
    return IDOK;
}

int TStpMsiHandler::msiFilesInUse(const QString&)
{
    return 0;
}

int TStpMsiHandler::msiResolveSource(const QString&)
{
    return 0;
}

int TStpMsiHandler::msiOutOfDiskSpace(const QString&)
{
    return IDOK;
}

int TStpMsiHandler::msiActionStart(const QString&)
{
    return IDOK;
}

int TStpMsiHandler::msiActionData(const QString&)
{
    if (fActionDataSteps) {
        fPosition += fStep;
        emit progressUpdate(fPosition, fTotal);
    }
    return IDOK;
}

int TStpMsiHandler::msiProgress(const QString& message)
{
    int fields[4] = {0, 0, 0, 0};
    if (parseProgressRecord(message, fields, 4)) {
        switch (fields[0]) {
        case 0:
            fForward = fields[2] == 0;
            fTotal = fields[1];
            fPosition = fForward ? 0 : fTotal;
            emit progressUpdate(fScriptPhase ? fTotal : fPosition, fTotal);
            fScriptPhase = fields[3] == 1;
            break;
        case 1:
            if (fields[2] != 0) {
                fStep = fForward ? fields[1] : -fields[1];
                fActionDataSteps = true;
            } else {
                fActionDataSteps = false;
            }
            break;
        case 2:
            if (fTotal != 0) {
                fPosition += fForward ? fields[1] : -fields[1];
                emit progressUpdate(fPosition, fTotal);
            }
            break;
        case 3:
            fTotal += fields[1];
            emit progressUpdate(fPosition, fTotal);
            break;
        default:
            emit progressUpdate(fPosition, fTotal);
            break;
        }
    }
    return setupManager()->cancelled() ? IDCANCEL : IDOK;
}

int TStpMsiHandler::msiCommonData(const QString&)
{
    return IDOK;
}

int TStpMsiHandler::msiInitialize()
{
    return IDOK;
}

int TStpMsiHandler::msiTerminate()
{
    return IDOK;
}

int TStpMsiHandler::msiShowDialog()
{
    return IDOK;
}

bool TStpMsiHandler::parseProgressRecord(const QString& text, int* fields, int count)
{
    if (!fields || count == 0)
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression fieldNumber(QStringLiteral("\\A(\\d+):"));
    const QStringList pieces = text.split(blanks, Qt::SkipEmptyParts);
    int index = 0;
    for (const QString& piece : pieces) {
        const QRegularExpressionMatch number = fieldNumber.match(piece);
        if (number.hasMatch()) {
            index = number.captured(1).toInt() - 1;
            if (index < 0 || index >= count)
                return false;
        } else {
            fields[index] = piece.toInt();
        }
    }
    return !pieces.isEmpty();
}
