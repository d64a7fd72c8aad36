#include "logmessages.h"

#include "qeltlog.h"

#include <QFile>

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
