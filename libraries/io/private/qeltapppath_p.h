#pragma once

#include <QString>

// The search behind qeltAppPath, without the cache: the directory of
// moduleFile when that file exists; else of the program named by
// firstArgument (taken against the current directory unless absolute, then
// looked up in the search path); else the current directory.
QString qeltLocateAppDirectory(const QString& moduleFile, const QString& firstArgument);
