#include "qeltxmlerrorreporter.h"

#include <QDebug>

#include <atomic>

namespace {

void reportToDebugOutput(const QString& message)
{
    qDebug().noquote() << QString("ERROR: %1").arg(message);
}

std::atomic<TQeltXmlErrorReporter> installedReporter{&reportToDebugOutput};

} // namespace

void qeltSetXmlErrorReporter(TQeltXmlErrorReporter reporter)
{
    installedReporter.store(reporter ? reporter : &reportToDebugOutput);
}

void qeltReportXmlError(const QString& message)
{
    installedReporter.load()(message);
}
