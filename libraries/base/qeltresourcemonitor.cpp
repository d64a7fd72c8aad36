#include "qeltresourcemonitor.h"

#include <QTimer>

#include <limits>

namespace {

QTimer* sharedTimer = nullptr;
int sharedInterval = 10;
int liveMonitors = 0;

} // namespace

TQeltResourceMonitor::TQeltResourceMonitor()
{
    ++liveMonitors;
}

TQeltResourceMonitor::~TQeltResourceMonitor()
{
    stop();
    if (--liveMonitors == 0 && sharedTimer) {
        sharedTimer->stop();
        delete sharedTimer;
        sharedTimer = nullptr;
    }
}

void TQeltResourceMonitor::setInterval(int ms)
{
    sharedInterval = ms;
    if (!sharedTimer) {
        sharedTimer = new QTimer;
        sharedTimer->start(sharedInterval);
    }
    sharedTimer->setInterval(ms);
}

int TQeltResourceMonitor::interval()
{
    return sharedInterval;
}

QTimer* TQeltResourceMonitor::timer()
{
    return sharedTimer;
}

double TQeltResourceMonitor::average() const
{
    return fCount ? fTotal / fCount : std::numeric_limits<double>::quiet_NaN();
}

void TQeltResourceMonitor::start()
{
    fCount = 0;
    fTotal = fLast = fFirst = fMinimum = fMaximum = fCapacity = 0;
    fFirstTime = QDateTime();
    fLastTime = QDateTime();
    // A second start without stop must not sample twice per tick.
    if (sharedTimer)
        connect(sharedTimer, &QTimer::timeout, this, &TQeltResourceMonitor::tick, Qt::UniqueConnection);
}

void TQeltResourceMonitor::stop()
{
    if (sharedTimer)
        disconnect(sharedTimer, &QTimer::timeout, this, &TQeltResourceMonitor::tick);
}

void TQeltResourceMonitor::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    double value = 0;
    double capacity = 0;
    if (!sample(&value, &capacity))
        return;
    fTotal += value;
    fLast = value;
    if (fCount == 0) {
        fFirst = value;
        fFirstTime = now;
    }
    fLastTime = now;
    if (fCount == 0 || fMinimum > value)
        fMinimum = value;
    if (fMaximum < value)
        fMaximum = value;
    ++fCount;
    fCapacity = capacity;
    emit updated();
}
