#pragma once

// Where the stand-in installs. QELT_MSI_ROOT stands for the system drive
// (C:\ on Windows): the standard folders of a package (ProgramFilesFolder,
// WindowsFolder, ...) lie below it with their Windows names, and so do the
// cache of installed packages and the staging area of running installs.
// The stand-in's verdicts on packages, which Windows has no place for, lie
// in a hidden folder of its own.

#include <QString>

namespace qeltmsi {

// QELT_MSI_ROOT, else $XDG_DATA_HOME/qelt/msi (XDG_DATA_HOME defaulting to
// ~/.local/share); absolute, without a trailing separator.
QString installRoot();
// Whether the machine counts as 64-bit Windows: then 32-bit packages go to
// the 32-bit folders and registry view, and x64 packages can be installed.
bool hostIs64Bit();
// The path of a standard folder property, with a trailing separator, for a
// package of the given bitness; null for any other name.
QString standardFolder(const QString& property, bool package64);
// Where installed products keep their copy of the package.
QString packageCacheDirectory();
// Below which installs stage their files until they commit.
QString stagingDirectory();
// Where the verdicts of package checks are kept (see PackageVerdicts).
QString packageCheckDirectory();

} // namespace qeltmsi
