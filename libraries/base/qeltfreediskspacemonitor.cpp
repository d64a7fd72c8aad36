#include "qeltfreediskspacemonitor.h"

#include "qeltplatform.h"

TQeltFreeDiskSpaceMonitor::TQeltFreeDiskSpaceMonitor(const QString& path)
    : fPath(path)
{
}

bool TQeltFreeDiskSpaceMonitor::sample(double* value, double* capacity)
{
    return qeltDiskSpace(fPath, *value, *capacity);
}
