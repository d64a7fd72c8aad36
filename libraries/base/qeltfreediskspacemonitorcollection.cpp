#include "qeltfreediskspacemonitorcollection.h"

#include "qeltplatform.h"
#include "volumes.h"

TQeltFreeDiskSpaceMonitorCollection::TQeltFreeDiskSpaceMonitorCollection()
{
    for (const QString& drive : qeltDrives()) {
        double free = 0;
        double total = 0;
        // A drive without a medium answers nothing and gets no monitor.
        if (qeltDiskSpace(drive, free, total))
            fMonitors.append(new TQeltFreeDiskSpaceMonitor(drive));
    }
}

TQeltFreeDiskSpaceMonitorCollection::~TQeltFreeDiskSpaceMonitorCollection()
{
    qDeleteAll(fMonitors);
}

void TQeltFreeDiskSpaceMonitorCollection::setInterval(int ms)
{
    TQeltResourceMonitor::setInterval(ms);
}

void TQeltFreeDiskSpaceMonitorCollection::start()
{
    for (TQeltFreeDiskSpaceMonitor* monitor : std::as_const(fMonitors))
        monitor->start();
}

void TQeltFreeDiskSpaceMonitorCollection::stop()
{
    for (TQeltFreeDiskSpaceMonitor* monitor : std::as_const(fMonitors))
        monitor->stop();
}

void TQeltFreeDiskSpaceMonitorCollection::tick()
{
    for (TQeltFreeDiskSpaceMonitor* monitor : std::as_const(fMonitors))
        monitor->tick();
}
