#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Lets a second start of the launcher bring the running menu to the front:
// the running instance listens on a local socket named after the user and
// the instance, and a second start knocks on it.
class TQeltInstanceSignal : public QObject {
    Q_OBJECT
public:
    explicit TQeltInstanceSignal(QObject* parent = nullptr);
    ~TQeltInstanceSignal() override;

    // Starts listening for the instance; only the holder of the instance's
    // mutex calls it.
    bool listen(const QString& instanceName);
    // Tells the running instance that it was started again; false when no
    // instance listens.
    static bool notify(const QString& instanceName);

signals:
    // Another start of the same instance knocked.
    void activated();

private:
    void acceptConnections();
    static QString socketName(const QString& instanceName);

    QLocalServer* fServer;
};
