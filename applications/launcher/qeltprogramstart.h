#pragma once

#include <QString>
#include <QStringList>

// Menu commands are programs with arguments, never shell lines: the first
// word is the program, found as Windows would find it (a Windows name such
// as "setup.exe" finds the host's "setup"), and the program is started by
// its absolute path so that the host's PATH cannot substitute another one.

// The absolute path of program among directories (";"-separated); a null
// directories searches only beside the running program. Null when not found.
QString qeltFindProgram(const QString& program, const QString& directories = QString());

// Starts program (an absolute path) with arguments in workingDirectory,
// with the launcher's environment, and does not wait for it: it outlives
// the launcher. False when it could not be started.
bool qeltStartProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory);

// Finds program among directories as qeltFindProgram does and starts it as
// qeltStartProgram does. A start that fails is logged as an error with the
// full path tried and the system's reason; false then.
bool qeltStartCommand(const QString& program, const QStringList& arguments, const QString& directories,
                      const QString& workingDirectory);

// The words of a menu command: runs of white space separate them.
QStringList qeltCommandWords(const QString& command);
