#pragma once

// A test whose program log is open on a file of its own directory, with the
// lines read back.

#include "qelttestenvironment.h"

#include <QString>
#include <QStringList>

class MsiLoggedTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages of the log's lines since the last call (what follows the
    // timestamp and " : "); error lines start with "ERROR ".
    QStringList takeLog();

private:
    int fRead = 0;
};

// The package of the test fixtures with that name.
QString msiTestPackage(const QString& name);
