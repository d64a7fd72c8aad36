#pragma once

// The property settings of an install's command line.

#include <QMap>
#include <QString>

namespace qeltmsi {

// Reads "NAME=value" settings separated by white space. A value may be
// quoted ("a b"), and a doubled quote inside quotes is one quote. False for
// a setting without "=" or with an unterminated quote (Windows answers
// ERROR_INVALID_COMMAND_LINE then). A later setting of a name replaces an
// earlier one.
bool parseCommandLine(const QString& text, QMap<QString, QString>& properties);

} // namespace qeltmsi
