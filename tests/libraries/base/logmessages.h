#pragma once

// Reading back what the program log wrote, for tests that check log lines.
#include "qelttestenvironment.h"

#include <QString>
#include <QStringList>

using qelttest::logMessages;

// A test whose program log is open on a file of its own directory.
class LoggedTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString logFile() const { return path("run.log"); }
    QStringList loggedMessages() const { return logMessages(logFile()); }
};
