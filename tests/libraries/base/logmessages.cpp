#include "logmessages.h"

#include "qeltlog.h"

#include <QFile>

QStringList logMessages(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    for (const QString& line : QString::fromLocal8Bit(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << line.section(QStringLiteral(" : "), 1);
    return messages;
}

void LoggedTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltLog().open(logFile());
}

void LoggedTest::TearDown()
{
    qeltLog().close();
    IsolatedTest::TearDown();
}
