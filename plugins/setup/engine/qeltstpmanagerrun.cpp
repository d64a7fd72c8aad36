// The install run of the setup manager: the status pass, the install pass,
// the relays of the running handler's signals and the post action.
#include "qeltstpmanager.h"

#include "qeltlog.h"
#include "qeltregkey.h"
#include "qeltstphandler.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

// A failed status check fails the run even when every product is up to
// date: answering "up to date" would hide the failure from the List page.
int TStpManager::start()
{
    SRunTally tally;
    statusPass(tally);
    emit progressUpdate(0, tally.total);
    if (tally.failed > 0)
        tally.runFailed = true;
    else if (tally.products != tally.upToDate)
        installPass(tally);
    runPostAction();
    return runResult(tally);
}

void TStpManager::statusPass(SRunTally& tally)
{
    for (TStpHandler* each : QList<TStpHandler*>(fHandlerList)) {
        relayStatusMessages(each);
        const STP::eStatus state = each->status();
        if (each->isEnabled())
            emit stateChange(state, each);
        if (each->installEarly())
            noteRun(tally, runHandler(each));
        if (each->role() == STP::eRoleProduct) {
            ++tally.products;
            if (state == STP::eDone)
                ++tally.upToDate;
        }
        if (state == STP::eFailed)
            ++tally.failed;
        else if (state != STP::eDone)
            tally.total += each->progressWeight();
        endStatusRelay();
    }
}

// A cancel that arrives while a handler runs lets that handler finish (the
// kinds that can stop obey the flag themselves) but starts no further one.
void TStpManager::installPass(SRunTally& tally)
{
    for (TStpHandler* each : QList<TStpHandler*>(fHandlerList)) {
        if (tally.stopped)
            return;
        if (each->installEarly())
            continue;
        if (fCancelled && each->isEnabled() && each->status() != STP::eDone) {
            qeltDebug(QStringLiteral("Setup was cancelled, not running handler: %1 (%2)")
                          .arg(each->objectName(), each->displayName()));
            tally.skipped = true;
            continue;
        }
        noteRun(tally, runHandler(each));
    }
}

void TStpManager::noteRun(SRunTally& tally, int result)
{
    if (result == 1)
        tally.installed = true;
    else if (result == 0)
        tally.runFailed = true;
    else if (result == 3)
        tally.stopped = true;
    if (fLastRunEndedFailed)
        tally.runFailed = true;
}

// Results are never overwritten by a later, better one: the List page reads
// them to tell the user whether the installation as a whole succeeded.
int TStpManager::runResult(const SRunTally& tally)
{
    if (tally.stopped)
        return 3;
    if (tally.runFailed || tally.skipped)
        return 0;
    return tally.installed ? 1 : 2;
}

void TStpManager::relayStatusMessages(TStpHandler* handler)
{
    endStatusRelay();
    fStatusRelayHandler = handler;
    fStatusRelay = connect(handler, &TStpHandler::exceptionMessage, this, &TStpManager::exceptionMessage);
}

void TStpManager::endStatusRelay()
{
    if (!fStatusRelayHandler)
        return;
    disconnect(fStatusRelay);
    fStatusRelayHandler = nullptr;
}

int TStpManager::runHandler(TStpHandler* handler)
{
    fLastRunEndedFailed = false;
    if (!handler->isEnabled() || handler->status() == STP::eDone)
        return 2;
    bool endedFailed = false;
    QList<QMetaObject::Connection> relays = {
        connect(handler, &TStpHandler::progressUpdate, this, &TStpManager::progressUpdate),
        connect(handler, &TStpHandler::progressMessage, this, &TStpManager::progressMessage),
        connect(handler, &TStpHandler::stateChange, this, &TStpManager::stateChange),
        connect(handler, &TStpHandler::enableCancel, this, &TStpManager::enableCancel),
        connect(handler, &TStpHandler::background, this, &TStpManager::background),
        connect(handler, &TStpHandler::stateChange, this,
                [&endedFailed](STP::eStatus state, TStpHandler*) { endedFailed = state == STP::eFailed; }),
    };
    if (fStatusRelayHandler != handler)
        relays << connect(handler, &TStpHandler::exceptionMessage, this, &TStpManager::exceptionMessage);

    handler->setStatus(STP::eInstalling);
    emit enableCancel(false);
    int result = 1;
    if (!handler->setup())
        result = handler->failShort() ? 3 : 0;

    for (const QMetaObject::Connection& relay : relays)
        disconnect(relay);
    if (fStatusRelayHandler == handler)
        endStatusRelay();
    fLastRunEndedFailed = endedFailed;
    return result;
}

// Copies one registry value when the run ends, so that a product can take
// over a value that an earlier component wrote. Only text values are
// copied, keeping their type: rewriting a number as text would corrupt it.
void TStpManager::runPostAction()
{
    if (!fConfigRoot)
        return;
    TQeltXmlNode* move = fConfigRoot->child(QStringLiteral("post"))
                             ->child(QStringLiteral("action"))
                             ->child(QStringLiteral("moveRegistryValue"));
    if (move->isNull())
        return;
    const QString src = qeltElementText(QStringLiteral("src"), move, this);
    const QString dst = qeltElementText(QStringLiteral("dst"), move, this);
    const QString value = qeltElementText(QStringLiteral("value"), move, this);
    if (src.isEmpty() || dst.isEmpty())
        return;
    TRegKey source(HKEY_LOCAL_MACHINE, src, KEY_READ);
    TRegKey target(HKEY_LOCAL_MACHINE, dst, KEY_ALL_ACCESS);
    if (source.open() != ERROR_SUCCESS || target.open() != ERROR_SUCCESS)
        return;
    QString text;
    DWORD type = REG_NONE;
    if (source.readTypedString(value, text, &type, 1024) != ERROR_SUCCESS)
        return;
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        qeltDebug(QStringLiteral("post action: value \"%1\" of %2 has type %3, not copied").arg(value, src).arg(type));
        return;
    }
    target.writeTypedString(value, text, type);
}
