#include "qeltstpchild_p.h"

#include "qeltplatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// How long one round of event processing may take, and the pause between
// rounds, while the child runs.
constexpr int kEventSliceMs = 3000;
constexpr int kPollMs = 100;

} // namespace

bool stpStartInstaller(QProcess* process, const QString& installer, const QStringList& arguments)
{
    const QFileInfo file(installer);
    process->setProgram(file.absoluteFilePath());
    process->setArguments(arguments);
    process->setWorkingDirectory(file.absolutePath());
    process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    return process->waitForStarted();
}

void stpWaitForChild(QProcess* process)
{
    while (process->state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
        qeltSleep(kPollMs);
    }
}
