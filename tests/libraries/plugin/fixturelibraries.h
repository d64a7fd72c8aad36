#pragma once

// The plug-in libraries that CMake builds as fixtures, placed where a test
// wants them, and a look at which of them the process has loaded.
#include <QString>

// Copies the fixture library kfw_<fixture>.so to target (creating its
// folder) and answers target's absolute path.
QString installFixture(const QString& fixture, const QString& target);

// Whether the dynamic loader holds the library at path (loads nothing).
bool isResident(const QString& path);
