#include "qeltinstancesignal.h"

#include "qeltlog.h"

#include "usersession.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// Long enough for the knock to arrive on a loaded machine; nobody waits on
// it but the second start, which then ends anyway.
constexpr int kKnockTimeout = 2000;

} // namespace

TQeltInstanceSignal::TQeltInstanceSignal(QObject* parent) : QObject(parent), fServer(new QLocalServer(this))
{
    fServer->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(fServer, &QLocalServer::newConnection, this, &TQeltInstanceSignal::acceptConnections);
}

TQeltInstanceSignal::~TQeltInstanceSignal() = default;

bool TQeltInstanceSignal::listen(const QString& instanceName)
{
    const QString name = socketName(instanceName);
    if (!fServer->listen(name)) {
        qeltDebug(QString("Cannot listen for further starts: %1").arg(fServer->errorString()));
        return false;
    }
    qeltDebug(QString("Listening for further starts on %1").arg(name));
    return true;
}

bool TQeltInstanceSignal::notify(const QString& instanceName)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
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

// An abstract socket has no file, so neither a long runtime directory nor a
// socket left by a killed holder can stand in the way. The name holds the
// user and the user's runtime directory, so that every user and session has
// its own; the knock carries nothing, so a stranger listening under the name
// learns nothing and can at most keep the menu from coming forward.
QString TQeltInstanceSignal::socketName(const QString& instanceName)
{
    const QString scope = QString("%1\n%2").arg(qeltUserSessionScope(), instanceName);
    const QByteArray hash = QCryptographicHash::hash(scope.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("qelt-brisca-%1").arg(QString::fromLatin1(hash));
}
