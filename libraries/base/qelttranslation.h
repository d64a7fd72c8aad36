#pragma once

#include <QByteArray>
#include <QString>

// Translation catalogues are files "<module>.<locale>.qm" in the folder l10n
// of a directory, installed into the application object, which owns them.
// The directory is the program's (or the one its files were unpacked to); an
// empty one means it is not known yet, which is logged as an error and loads
// nothing rather than reading catalogues from the current directory.

// Loads and installs the catalogue of one module (a trailing ".dll" or ".so"
// of the module name is dropped); a missing "de_DE" catalogue falls back to
// "de". False, and a debug line, when no catalogue loads.
bool qeltLoadTranslation(const QString& locale, const QString& module, const QString& directory);

// Loads and installs every catalogue "*.<locale>.qm" of the directory's l10n
// folder, in the order of their names ignoring case.
void qeltLoadAllTranslations(const QString& locale, const QString& directory);

// The local 8-bit form of a file name, as the file system takes it.
QByteArray qeltEncodeFileName(const QString& name);
