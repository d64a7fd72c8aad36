#pragma once

// Loading libraries by their Windows names. A Windows library that has a
// stand-in is found under the stand-in's file name; see
// qeltStandInLibraryPath for the one rule that decides where.

#include "wintypes.h"

#include <QString>

// Loads the library that fileName names (bare, or a path with "\" or "/").
// Answers its module handle, or 0 with ERROR_MOD_NOT_FOUND when no such
// library is found or it cannot be loaded. Loading the same library again
// answers the same handle and counts one more load.
HMODULE LoadLibraryW(LPCWSTR fileName);

// The address of the export procName of a loaded module, or 0:
// ERROR_PROC_NOT_FOUND when the module lacks it, ERROR_MOD_NOT_FOUND for a
// module that is not loaded.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// Gives back one load of the module; the last one unloads it. A stand-in
// stays in memory all the same (its libraries register types with GLib
// that a second copy would register again), but its handle is no longer
// valid here. FALSE with ERROR_MOD_NOT_FOUND for a module that is not loaded.
BOOL FreeLibrary(HMODULE module);

// The file that LoadLibraryW opens for a Windows library name, or an empty
// text when there is none. The rule:
// - "msi.dll" (any case) stands for the Windows Installer stand-in
//   libqeltmsi.so; other names stand for themselves;
// - a name with a directory ("C:\x\msi.dll", "/opt/x/msi.dll") is looked for
//   in that directory only;
// - a bare name is looked for in the program's own directory, then in the
//   directory of the platform libraries (where this loader itself lives);
//   never in the current directory or on the loader's search path.
QString qeltStandInLibraryPath(const QString& name);

// Whether the file name of name (bare, or the last part of a path) is a
// Windows library that has a stand-in, such as "msi.dll". Such a name is
// found through qeltStandInLibraryPath wherever Windows would open the
// library's file, also by the version-resource calls.
bool qeltHasStandInLibrary(const QString& name);
