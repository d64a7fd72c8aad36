#pragma once

#include <QString>

// The XML tree lies below the library that owns the log, so it reports its
// errors through this hook; the log installs its error-line function here.
using TQeltXmlErrorReporter = void (*)(const QString& message);

// Routes every XML error message to reporter; nullptr restores the default,
// which writes "ERROR: <message>" to the debug output.
void qeltSetXmlErrorReporter(TQeltXmlErrorReporter reporter);

// Hands message to the installed reporter.
void qeltReportXmlError(const QString& message);
