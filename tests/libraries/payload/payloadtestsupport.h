#pragma once

#include "qelttestenvironment.h"
#include "qeltpayload.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace payloadtest {

// The magic the programs use.
inline const char* const kMagic = "pAyLodE";

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// A path as the library takes it (UTF-8).
TStr text(const QString& value);
// Deterministic bytes that differ from position to position and by seed.
QByteArray pattern(int size, int seed);
// Every file and directory below root, relative, sorted; directories end in "/".
QStringList entriesBelow(const QString& root);

uint32_t getU32(const QByteArray& bytes, qsizetype offset);
int32_t getI32(const QByteArray& bytes, qsizetype offset);
void putI32(QByteArray& bytes, qsizetype offset, int32_t value);

// The running library's 48-byte offset marker field as it stands.
QByteArray markerField();
// The digits of a marker field (after its last ":").
QByteArray markerDigits(const QByteArray& field);

// Trailer fields at their offsets from the trailer's start.
namespace trailer {
constexpr int kFileCount = 16;
constexpr int kGroupCount = 20;
constexpr int kDirectorySize = 24;
constexpr int kDataSize = 28;
constexpr int kGroupOffset = 32;
constexpr int kCustomDataOffset = 36;
constexpr int kCustomDataSize = 40;
} // namespace trailer

} // namespace payloadtest

// A test with a directory of its own plus helpers to write sources, a stub
// and archives there.
class PayloadTest : public IsolatedTest {
protected:
    // A plain stub file (not a program) of the given bytes.
    QString writeStub(const QByteArray& bytes = QByteArray("#!/bin/sh\nexit 0\n"));
    // A source file below src/.
    QString writeSource(const QString& name, const QByteArray& bytes);
    // Writes the payload, with stub, into path; fails the test when it cannot.
    void writeArchive(TPayload& payload, const QString& stub, const QString& path);
};
