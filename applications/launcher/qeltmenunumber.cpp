#include "qeltmenunumber.h"

#include "qeltlog.h"

#include <QWidget>

int qeltMenuNumber(const QString& text, const QString& what)
{
    bool number = false;
    const qlonglong value = text.toLongLong(&number, 10);
    if (!number)
        return 0;
    if (value > kQeltMenuNumberLimit || value < -kQeltMenuNumberLimit) {
        qeltError(QString("The %1 %2 lies beyond what a screen holds: taken as 0").arg(what, text.left(32)));
        return 0;
    }
    return int(value);
}

int qeltWidgetCoordinate(qint64 value)
{
    return int(qBound(qint64(-QWIDGETSIZE_MAX), value, qint64(QWIDGETSIZE_MAX)));
}
