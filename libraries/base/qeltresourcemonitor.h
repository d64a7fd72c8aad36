#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

// A periodically sampled value with running statistics (first, last,
// smallest, largest, average and when they were taken). Every monitor of the
// process samples on the ticks of one shared timer.
class TQeltResourceMonitor : public QObject {
    Q_OBJECT
public:
    TQeltResourceMonitor();
    ~TQeltResourceMonitor() override;

    // Sets the shared timer's interval, creating and starting the timer when
    // there is none yet.
    static void setInterval(int ms);
    static int interval();
    // The shared timer; null before the first setInterval and after the last
    // monitor is gone.
    static QTimer* timer();

    // Takes one sample into value (and the value's capacity); false when the
    // resource does not answer, which leaves the statistics as they are.
    virtual bool sample(double* value, double* capacity) = 0;

    double last() const { return fLast; }
    double first() const { return fFirst; }
    double minimum() const { return fMinimum; }
    double maximum() const { return fMaximum; }
    // Not a number before the first sample.
    double average() const;
    double capacity() const { return fCapacity; }
    QDateTime firstTime() const { return fFirstTime; }
    QDateTime lastTime() const { return fLastTime; }
    int count() const { return fCount; }

public slots:
    // Starts the statistics afresh and samples on every tick of the shared timer.
    void start();
    // Stops sampling; the statistics stay.
    void stop();
    void tick();

signals:
    void updated();

private:
    double fTotal = 0;
    double fLast = 0;
    double fFirst = 0;
    double fMinimum = 0;
    double fMaximum = 0;
    double fCapacity = 0;
    QDateTime fFirstTime;
    QDateTime fLastTime;
    int fCount = 0;
};
