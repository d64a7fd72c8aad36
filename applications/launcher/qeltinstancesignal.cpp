#include "qeltinstancesignal.h"

#include "qeltlog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Long enough for the knock to arrive on a loaded machine; nobody waits on
// it but the second start, which then ends anyway.
constexpr int kKnockTimeout = 2000;

} // namespace

TQeltInstanceSignal::TQeltInstanceSignal(QObject* parent) : QObject(parent), fServer(new QLocalServer(this))
{
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(fServer, &QLocalServer::newConnection, this, &TQeltInstanceSignal::acceptConnections);
}

TQeltInstanceSignal::~TQeltInstanceSignal() = default;

bool TQeltInstanceSignal::listen(const QString& instanceName)
{
    const QString name = socketName(instanceName);
    QLocalServer::removeServer(name);
    if (!fServer->listen(name)) {
        qeltDebug(QString("Cannot listen for further starts: %1").arg(fServer->errorString()));
        return false;
    }
    return true;
}

bool TQeltInstanceSignal::notify(const QString& instanceName)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(instanceName));
    if (!socket.waitForConnected(kKnockTimeout))
        return false;
    socket.write("raise\n");
    const bool written = socket.waitForBytesWritten(kKnockTimeout);
    socket.disconnectFromServer();
    return written;
}

void TQeltInstanceSignal::acceptConnections()
{
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        // The knock is the connection itself; what it carries is not read.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
        qeltDebug(QStringLiteral("The launcher was started again: bringing the menu to the front"));
        emit activated();
    }
}

// The runtime directory is the user's own; a short hashed name keeps the
// socket path within the system's limit.
QString TQeltInstanceSignal::socketName(const QString& instanceName)
{
    const QByteArray hash = QCryptographicHash::hash(instanceName.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    return QDir(directory).filePath(QStringLiteral("qelt-brisca-%1").arg(QString::fromLatin1(hash)));
}
