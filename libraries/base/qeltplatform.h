#pragma once

// Platform and file-system services: the platform word that filters
// components and menu items, the system restart, disk space and the system
// and temporary drives, environment expansion, file and directory tests,
// unique names, directory creation, command-line splitting and a few text
// helpers. Each answers its neutral value (false, 0, an empty or unchanged
// string) when the system call behind it fails, and only qeltReboot writes
// to the log.

#include <QDir>
#include <QRect>
#include <QString>
#include <QStringList>

// Platform

// 3 ("amd64") for a 32-bit process on 64-bit Windows, otherwise 1 ("ia32").
int qeltPlatformCode();

// The word of the platform code: "ia32", "ia64" or "amd64".
QString qeltPlatformName();

// Whether the blank-separated list names the running platform, in any case.
// An empty list names none.
bool qeltPlatformMatches(const QString& list);

// System

// Restarts the system with the shutdown privilege, forcing programs to close,
// as a planned restart for an application's installation. Logs the reason
// and the timeout (which has no other use). False when the privilege cannot
// be taken or the restart is refused.
bool qeltReboot(const QString& reason, int timeout);

// An alertable sleep; true when the whole time has passed.
bool qeltSleep(int milliseconds);

// The desktop window's rectangle; a null rectangle when there is no desktop.
QRect qeltDesktopRect();

// Argument number index of the process's own command line, split by the
// Windows rules; a null string for an index outside the arguments.
QString qeltArgument(int index);

// The low 32 bits of the current time as a Windows file time.
int qeltTimeStamp();

// Disk space and drives

// The bytes available to the caller and the total bytes of the path's volume;
// the outputs are written only on success.
bool qeltDiskSpace(const QString& path, double& free, double& total);

// The bytes available to the caller on the volume of the path's drive root,
// in units of unit bytes; the largest int when the count does not fit, 0 on
// failure or for a unit that is not positive.
int qeltFreeSpace(const QString& path, int unit);

// The drive root of the system directory; empty on failure.
QString qeltSystemDrive();

// The drive root of the temporary-files directory; empty on failure.
QString qeltTempDrive();

// Paths and files

// The text with every %NAME% environment reference expanded; the text
// unchanged when expansion fails.
QString qeltExpandEnvironment(const QString& text);

// The short (8.3) form of the path; the path unchanged when there is none.
QString qeltShortPathName(const QString& path);

// Whether two paths name the same file: "\" and "/" count alike and the
// paths are compared cleaned, with the case the host's file system uses.
bool qeltSamePath(const QString& a, const QString& b);

// Every path counts as local.
bool qeltIsLocalPath(const QString& path);

// Whether a file can be created at path: an existing entry (a link included)
// is only tested for write access, never opened; otherwise the file is
// created exclusively, and removed again unless keep is true.
bool qeltCanCreateFile(const QString& path, bool keep);

// Whether a directory can be created at path: an existing entry is tested
// for write access; otherwise the directory is created in its parent, and
// removed again unless keep is true.
bool qeltCanCreateDir(const QString& path, bool keep);

// Whether the directory lists no entry with its own filter and sorting,
// hidden and system entries included.
bool qeltIsDirEmpty(const QDir& dir);

// Finds a name that is free in dir: the given name while n is 0 and the name
// is not empty, then pattern with "%1" replaced by n, counting n up to max.
// On success stores the name, leaves n at the next number to try and answers
// true; false when dir does not exist or every name up to max is taken.
bool qeltUniqueFileName(const QString& dir, QString& name, const QString& pattern, int& n, int max);

// Creates the directory and every missing parent; false when a level cannot
// be created (the file system's root is never created).
bool qeltMakePath(const QString& path);

// The words of a command line: blanks and tabs separate words, a part in
// double quotes keeps its blanks and loses its quotes, a quote inside a plain
// word stays in it, and empty quoted words are dropped.
QStringList qeltSplitCommandLine(const QString& line);

// Text

// The text with line breaks before words that would reach the width.
QString qeltWordWrap(const QString& text, unsigned width);

// "%1 bytes" of the count without its fraction.
QString qeltByteCountText(double bytes);

// Application directory

// Remembers the program's directory for the whole process.
void qeltSetAppDirectory(const QString& directory);

// The remembered program directory; empty until set.
QString qeltAppDirectory();
