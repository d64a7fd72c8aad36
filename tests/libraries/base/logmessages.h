#pragma once

// Reading back what the program log wrote, for tests that check log lines.
#include <QString>
#include <QStringList>

// The messages of the log file's lines (what follows the timestamp and " : "),
// in order; an error line's message starts with "ERROR ".
QStringList logMessages(const QString& file);
