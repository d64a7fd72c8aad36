#include "qeltstpinstexehandler.h"

#include "exitcode.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltstpchild_p.h"
#include "qeltstpmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

TStpInstExeHandler::TStpInstExeHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "instexe")
{
    const QString located = locateFile(configText(QStringLiteral("installer"), QString()));
    qeltDebug(QStringLiteral("installer: %1").arg(located));
    fInstaller = qeltShortPathName(located);
    qeltDebug(QStringLiteral("installer short: %1").arg(fInstaller));
    fCommandLine = configText(QStringLiteral("command_line"), QStringLiteral(""));
    fRefusedPath = refusesBrowsePath(QStringLiteral("command_line"));
}

TStpInstExeHandler::~TStpInstExeHandler() = default;

TStpHandler* TStpInstExeHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpInstExeHandler(component, manager);
}

void TStpInstExeHandler::registerHandler()
{
    TStpManager::registerHandlerFactory(QStringLiteral("instexe"), &TStpInstExeHandler::create);
}

STP::eStatus TStpInstExeHandler::status()
{
    if (TStpHandler::status() != STP::eUnknown)
        return TStpHandler::status();
    if (fInstaller.isEmpty()) {
        reportMessage(STP::eFatal, tr("Could not locate instexe executable (%1).").arg(fInstaller));
        setStatus(STP::eNotInstalled);
    } else {
        setStatus(STP::eInstallWanted);
    }
    return TStpHandler::status();
}

// The installer's directory becomes the setup process's own current
// directory and stays so: installers find their files beside them, and
// later relative lookups are taken against it.
bool TStpInstExeHandler::setup()
{
    if (!fProcess)
        fProcess = new QProcess(this);
    // The Browse page chooses its path after the handlers are built, so the
    // command line is taken again now that the choice is known.
    fCommandLine = configText(QStringLiteral("command_line"), QStringLiteral(""));
    fRefusedPath = refusesBrowsePath(QStringLiteral("command_line"));
    if (fRefusedPath)
        return fail(tr("The chosen path (%1) contains a double quote and cannot be passed to the installer.")
                        .arg(setupManager()->browsePath()));
    const QFileInfo installer(fInstaller);
    const QString directory = installer.absolutePath();
    QDir::setCurrent(directory);
    QStringList arguments = QStringList(installer.fileName()) + qeltSplitCommandLine(fCommandLine);
    qeltDebug(QStringLiteral("instexe: running >>>%1<<<").arg(arguments.join(QStringLiteral("---"))));
    emit background(uiStyle() == STP::eUiFull);
    arguments.removeFirst();
    if (!stpStartInstaller(fProcess, fInstaller, arguments))
        return fail(tr("Could not launch executable (%1).").arg(fInstaller));
    stpWaitForChild(fProcess);
    judgeEnd();
    if (TStpHandler::status() == STP::eFailed) {
        emit aborted();
        return false;
    }
    return true;
}

// A child that did not end by itself (killed, crashed) did not install
// anything that can be trusted, so it fails its component.
void TStpInstExeHandler::judgeEnd()
{
    if (fProcess->exitStatus() != QProcess::NormalExit) {
        reportMessage(STP::eFatal, tr("The installer %1 did not end normally (signal %2).")
                                       .arg(fInstaller)
                                       .arg(fProcess->exitCode()));
        setStatus(STP::eFailed);
        return;
    }
    const DWORD exitCode = qeltWindowsExitCode(fProcess->exitCode());
    qeltDebug(QStringLiteral("instexe: exit code %1").arg(exitCode));
    setStatus(exitCode == 0 ? STP::eDone : STP::eFailed);
}

bool TStpInstExeHandler::fail(const QString& message)
{
    reportMessage(STP::eFatal, message);
    setStatus(STP::eFailed);
    emit aborted();
    return false;
}

bool TStpInstExeHandler::remove()
{
    return false;
}

void TStpInstExeHandler::abort()
{
}
