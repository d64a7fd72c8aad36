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
    const QStringList messages = qelttest::logMessages(path("run.log"));
    const QStringList fresh = messages.mid(fRead);
    fRead = int(messages.size());
    return fresh;
}

QString msiTestPackage(const QString& name)
{
    return QStringLiteral(QELT_MSI_TEST_PACKAGES "/") + name;
}
