#pragma once

#include "qeltfreediskspacemonitor.h"

#include <QList>
#include <QObject>

// One free-space monitor per drive of the host that answers a free-space
// query, in the drive list's order. The collection owns its monitors and
// keeps its list to itself, so that nobody can add, remove or clear entries
// it would then delete twice or never.
class TQeltFreeDiskSpaceMonitorCollection : public QObject {
    Q_OBJECT
public:
    TQeltFreeDiskSpaceMonitorCollection();
    ~TQeltFreeDiskSpaceMonitorCollection() override;

    // The monitors in the drive list's order; they live as long as the collection.
    const QList<TQeltFreeDiskSpaceMonitor*>& monitors() const { return fMonitors; }

    void setInterval(int ms);

public slots:
    void start();
    void stop();
    void tick();

private:
    QList<TQeltFreeDiskSpaceMonitor*> fMonitors;
};
