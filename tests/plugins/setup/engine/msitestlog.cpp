#include "msitestlog.h"

#include "qeltlog.h"

#include <QFile>

void MsiLoggedTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltLog().open(path("run.log"));
}

void MsiLoggedTest::TearDown()
{
    qeltLog().close();
    IsolatedTest::TearDown();
}

QStringList MsiLoggedTest::takeLog()
{
    QFile in(path("run.log"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << line.section(QStringLiteral(" : "), 1);
    const QStringList fresh = messages.mid(fRead);
    fRead = int(messages.size());
    return fresh;
}

QString msiTestPackage(const QString& name)
{
    return QStringLiteral(QELT_MSI_TEST_PACKAGES "/") + name;
}
