#include "qeltstpchild_p.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// How long one round of event processing may take, and the longest wait for
// the child's end between rounds while the child runs.
constexpr int kEventSliceMs = 3000;
constexpr int kPollMs = 100;

} // namespace

// Nobody answers an installer that asks a question: its input is the null
// device, so a read ends at once instead of waiting for ever.
bool stpStartInstaller(QProcess* process, const QString& installer, const QStringList& arguments)
{
    const QFileInfo file(installer);
    process->setProgram(file.absoluteFilePath());
    process->setArguments(arguments);
    process->setWorkingDirectory(file.absolutePath());
    process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    return process->waitForStarted();
}

// The pause between rounds is a wait for the child's end, not a blind sleep:
// setup goes on as soon as the child has ended, instead of up to two pauses
// later.
void stpWaitForChild(QProcess* process)
{
    while (process->state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
        if (process->state() == QProcess::NotRunning)
            break;
        process->waitForFinished(kPollMs);
    }
}
