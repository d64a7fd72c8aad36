#include "msisessionmessages.h"

#include "msiui.h"

#include <QTime>

#include <climits>

namespace qeltmsi {

namespace {

constexpr UINT kMbIconError = 0x10;

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

bool SessionMessages::begin(int language, const QString& caption)
{
    return deliver(INSTALLMESSAGE_COMMONDATA, 0, QStringLiteral("1: 0 2: %1 3: 1252 ").arg(language))
        && deliver(INSTALLMESSAGE_COMMONDATA, 0, QStringLiteral("1: 1 2: %1 ").arg(caption));
}

bool SessionMessages::actionStart(const QString& action, const QString& description)
{
    return deliver(INSTALLMESSAGE_INFO, 0, QStringLiteral("Action start %1: %2.").arg(now(), action))
        && deliver(INSTALLMESSAGE_ACTIONSTART, 0, QStringLiteral("Action %1: %2. %3").arg(now(), action, description));
}

bool SessionMessages::actionData(const QString& text)
{
    return deliver(INSTALLMESSAGE_ACTIONDATA, 0, text);
}

bool SessionMessages::resetProgress(qint64 total, bool script)
{
    fShift = 0;
    while ((total >> fShift) > INT_MAX / 2)
        fShift += 10;
    return deliver(INSTALLMESSAGE_PROGRESS, 0,
                   QStringLiteral("1: 0 2: %1 3: 0 4: %2 ").arg(ticks(total)).arg(script ? 1 : 0));
}

bool SessionMessages::actionInfo(int ticksPerData, bool perActionData)
{
    return deliver(INSTALLMESSAGE_PROGRESS, 0,
                   QStringLiteral("1: 1 2: %1 3: %2 ").arg(ticksPerData).arg(perActionData ? 1 : 0));
}

bool SessionMessages::advance(qint64 amount)
{
    return deliver(INSTALLMESSAGE_PROGRESS, 0, QStringLiteral("1: 2 2: %1 ").arg(ticks(amount)));
}

bool SessionMessages::info(const QString& text)
{
    return deliver(INSTALLMESSAGE_INFO, 0, text);
}

bool SessionMessages::error(int code, const QString& text)
{
    return deliver(INSTALLMESSAGE_ERROR, kMbIconError, QStringLiteral("Error %1. %2").arg(code).arg(text));
}

bool SessionMessages::deliver(INSTALLMESSAGE kind, UINT flags, const QString& text)
{
    if (fCancelled)
        return false;
    fCancelled = UserInterface::instance().send(kind, flags, text) == IDCANCEL;
    return !fCancelled;
}

int SessionMessages::ticks(qint64 amount) const
{
    return int(amount >> fShift);
}

} // namespace qeltmsi
