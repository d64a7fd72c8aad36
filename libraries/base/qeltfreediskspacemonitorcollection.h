#pragma once

#include "qeltfreediskspacemonitor.h"

#include <QList>
#include <QObject>

// One free-space monitor per drive of the host that answers a free-space
// query, in the drive list's order. The collection owns its monitors.
class TQeltFreeDiskSpaceMonitorCollection : public QObject, public QList<TQeltFreeDiskSpaceMonitor*> {
    Q_OBJECT
public:
    TQeltFreeDiskSpaceMonitorCollection();
    ~TQeltFreeDiskSpaceMonitorCollection() override;

    void setInterval(int ms);

public slots:
    void start();
    void stop();
    void tick();
};
