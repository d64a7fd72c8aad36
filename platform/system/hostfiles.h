#pragma once

// The host's file system calls that the toolkit's file classes do not make:
// the checks and creations that must never follow a symbolic link or touch
// an entry that appears under a name meanwhile. Paths are host paths (see
// hostpath.h).

#include <QString>

class QFile;

// Whether anything has this name: a file, a directory, a special file or a
// symbolic link, a dangling one included.
bool qeltEntryExists(const QString& path);

// Whether the caller may write to the entry under this name (for a link:
// to what it points to).
bool qeltIsWritableEntry(const QString& path);

// Whether the name holds something other than a regular file: a symbolic
// link (to a regular file too), a directory or a special file. False when
// nothing has the name.
bool qeltIsSpecialEntry(const QString& path);

// Creates a new empty file under the name, never opening, truncating or
// following a file or link that appears there meanwhile; false when the name
// is taken or the file cannot be created. Unless keep, removes the file
// again while it is still the one created.
bool qeltCreateNewFile(const QString& path, bool keep);

// The same for a new directory.
bool qeltCreateNewDirectory(const QString& path, bool keep);

// Opens the regular file for writing into file, creating it when missing:
// never through a symbolic link, and never waiting on a FIFO or device put
// under the name. Without append the file is emptied first. False, with
// file left closed, when the name holds no regular file or the open fails.
bool qeltOpenRegularFileForWriting(QFile& file, const QString& path, bool append);
