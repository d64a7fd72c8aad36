#pragma once

#include "qeltresourcemonitor.h"

#include <QString>

// Samples the free space of the volume that holds a path: the bytes free for
// the caller as the value, the volume's size as the capacity.
class TQeltFreeDiskSpaceMonitor : public TQeltResourceMonitor {
public:
    explicit TQeltFreeDiskSpaceMonitor(const QString& path);

    QString path() const { return fPath; }
    bool sample(double* value, double* capacity) override;

private:
    QString fPath;
};
