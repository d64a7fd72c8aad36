#include "qeltfreediskspacemonitorcollection.h"
#include "qeltresourcemonitor.h"
#include "qelttestenvironment.h"
#include "volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Answers the queued values one per sample; an empty queue does not answer.
class QueuedMonitor : public TQeltResourceMonitor {
public:
    QList<double> values;
    bool sample(double* value, double* capacity) override
    {
        if (values.isEmpty())
            return false;
        *value = values.takeFirst();
        *capacity = 100;
        return true;
    }
};

class MonitorTest : public IsolatedTest {
protected:
    void TearDown() override
    {
        qeltClearFakeVolumes();
        IsolatedTest::TearDown();
    }
};

TEST_F(MonitorTest, StatisticsFollowTheSamples)
{
    QueuedMonitor monitor;
    EXPECT_TRUE(std::isnan(monitor.average()));
    monitor.values = {30, 10, 20};
    QSignalSpy updated(&monitor, &TQeltResourceMonitor::updated);
    monitor.tick();
    monitor.tick();
    monitor.tick();
    EXPECT_EQ(30, monitor.first());
    EXPECT_EQ(20, monitor.last());
    EXPECT_EQ(10, monitor.minimum());
    EXPECT_EQ(30, monitor.maximum());
    EXPECT_EQ(3, monitor.count());
    EXPECT_EQ(20, monitor.average());
    EXPECT_EQ(100, monitor.capacity());
    EXPECT_EQ(3, updated.count());
    EXPECT_TRUE(monitor.firstTime().isValid());
    EXPECT_LE(monitor.firstTime(), monitor.lastTime());
}

TEST_F(MonitorTest, FailedSampleChangesNothing)
{
    QueuedMonitor monitor;
    monitor.values = {5};
    monitor.tick();
    QSignalSpy updated(&monitor, &TQeltResourceMonitor::updated);
    monitor.tick();
    EXPECT_EQ(0, updated.count());
    EXPECT_EQ(1, monitor.count());
    EXPECT_EQ(5, monitor.last());
}

TEST_F(MonitorTest, StartBeginsTheStatisticsAfresh)
{
    QueuedMonitor monitor;
    monitor.values = {7, 8};
    monitor.tick();
    monitor.tick();
    monitor.start();
    EXPECT_EQ(0, monitor.count());
    EXPECT_EQ(0, monitor.maximum());
    EXPECT_FALSE(monitor.firstTime().isValid());
    EXPECT_FALSE(monitor.lastTime().isValid());
}

TEST_F(MonitorTest, OneSharedTimerLivesAsLongAsAMonitor)
{
    EXPECT_EQ(nullptr, TQeltResourceMonitor::timer());
    auto first = std::make_unique<QueuedMonitor>();
    auto second = std::make_unique<QueuedMonitor>();
    TQeltResourceMonitor::setInterval(1000);
    QTimer* timer = TQeltResourceMonitor::timer();
    ASSERT_NE(nullptr, timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(1000, timer->interval());
    TQeltResourceMonitor::setInterval(500);
    EXPECT_EQ(timer, TQeltResourceMonitor::timer());
    EXPECT_EQ(500, TQeltResourceMonitor::interval());

    first.reset();
    EXPECT_EQ(timer, TQeltResourceMonitor::timer());
    second.reset();
    EXPECT_EQ(nullptr, TQeltResourceMonitor::timer());

    QueuedMonitor third;
    TQeltResourceMonitor::setInterval(10);
    EXPECT_NE(nullptr, TQeltResourceMonitor::timer());
}

TEST_F(MonitorTest, StartingTwiceStillSamplesOncePerTick)
{
    QueuedMonitor monitor;
    for (int i = 0; i < 1000; ++i)
        monitor.values << i;
    TQeltResourceMonitor::setInterval(1);
    int ticks = 0;
    QObject::connect(TQeltResourceMonitor::timer(), &QTimer::timeout, [&ticks] { ++ticks; });
    monitor.start();
    monitor.start();
    while (ticks < 5)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    monitor.stop();
    EXPECT_EQ(ticks, monitor.count());

    const int sampled = monitor.count();
    const int until = ticks + 3;
    while (ticks < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(sampled, monitor.count()) << "a stopped monitor must not sample";
}

TEST_F(MonitorTest, CollectionHasOneMonitorPerAnsweringDrive)
{
    const QString a = path("a"), b = path("b"), c = path("c");
    for (const QString& dir : {a, b, c})
        QDir().mkpath(dir);
    qeltSetFakeVolumes({{a, 4096, 8192, true}, {b, 0, 0, false}, {c, 1024, 2048, true}});

    TQeltFreeDiskSpaceMonitorCollection collection;
    const QList<TQeltFreeDiskSpaceMonitor*>& monitors = collection.monitors();
    ASSERT_EQ(2, monitors.size());
    EXPECT_EQ(a, monitors[0]->path());
    EXPECT_EQ(c, monitors[1]->path());

    collection.tick();
    EXPECT_EQ(4096, monitors[0]->last());
    EXPECT_EQ(8192, monitors[0]->capacity());
    EXPECT_EQ(1024, monitors[1]->last());

    qeltSetFakeVolumes({{a, 1000, 8192, true}, {c, 0, 0, false}});
    collection.tick();
    EXPECT_EQ(1000, monitors[0]->minimum());
    EXPECT_EQ(2, monitors[0]->count());
    EXPECT_EQ(1, monitors[1]->count()) << "a drive that stops answering keeps its values";
}

TEST_F(MonitorTest, CollectionStartsEveryMonitorAndDeletesThemWithItself)
{
    const QString a = path("a"), b = path("b");
    for (const QString& dir : {a, b})
        QDir().mkpath(dir);
    qeltSetFakeVolumes({{a, 4096, 8192, true}, {b, 1024, 2048, true}});

    QList<QPointer<TQeltFreeDiskSpaceMonitor>> watched;
    {
        TQeltFreeDiskSpaceMonitorCollection collection;
        for (TQeltFreeDiskSpaceMonitor* monitor : collection.monitors())
            watched.append(monitor);
        ASSERT_EQ(2, watched.size());
        collection.tick();
        collection.setInterval(60000);
        collection.start();
        for (TQeltFreeDiskSpaceMonitor* monitor : collection.monitors())
            EXPECT_EQ(0, monitor->count()) << "start() begins the statistics again";
        collection.stop();
    }
    for (const QPointer<TQeltFreeDiskSpaceMonitor>& monitor : watched)
        EXPECT_TRUE(monitor.isNull());
}

TEST_F(MonitorTest, RealCollectionWatchesTheTemporaryDirectorysVolume)
{
    TQeltFreeDiskSpaceMonitorCollection monitors;
    QStringList paths;
    for (TQeltFreeDiskSpaceMonitor* monitor : monitors.monitors())
        paths << monitor->path();
    EXPECT_TRUE(paths.contains(qeltDriveRoot(QDir::tempPath()))) << paths.join(" ").toStdString();
    for (const QString& drive : paths)
        EXPECT_FALSE(drive.contains('\\')) << drive.toStdString();
}

} // namespace
