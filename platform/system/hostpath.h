#pragma once

// Paths as the host's file system takes them. Configuration texts, command
// lines and the callers of the Windows interfaces may separate levels with
// "\" as on Windows; every path that reaches the file system goes through
// here first, so that one rule decides what "\" means. Registry paths keep
// their "\" and never come here.

#include <QString>

// The path with the host's separators: every "\" becomes "/". Nothing else
// changes: no cleaning, no absolute path; a null path stays null.
QString qeltHostPath(const QString& path);

// The name below the directory as an absolute host path; an absolute name
// stays as it is. Both may use "\". An empty directory is the current one.
QString qeltJoinHostPath(const QString& directory, const QString& name);
