#include "payloadtestsupport.h"

#include "marker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace payloadtest {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

TStr text(const QString& value)
{
    TStr result;
    result.setUtf8(value.toUtf8().constData());
    return result;
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t state = 2463534242u + uint32_t(seed) * 7919u;
    for (int i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(state & 0xFF);
    }
    return bytes;
}

QStringList entriesBelow(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString relative = base.relativeFilePath(info.filePath());
        if (info.isDir() && !info.isSymLink())
            relative += "/";
        entries << relative;
    }
    entries.sort();
    return entries;
}

uint32_t getU32(const QByteArray& bytes, qsizetype offset)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

int32_t getI32(const QByteArray& bytes, qsizetype offset)
{
    return int32_t(getU32(bytes, offset));
}

void putI32(QByteArray& bytes, qsizetype offset, int32_t value)
{
    const auto v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((v >> (8 * i)) & 0xFF);
}

QByteArray markerField()
{
    char field[PAYLOAD_MARKER_SIZE];
    payload_marker_read(field);
    return QByteArray(field, PAYLOAD_MARKER_SIZE);
}

QByteArray markerDigits(const QByteArray& field)
{
    const QByteArray text = field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0'));
    return text.mid(text.lastIndexOf(':') + 1);
}

} // namespace payloadtest

QString PayloadTest::writeStub(const QByteArray& bytes)
{
    return writeFile("stub", bytes);
}

QString PayloadTest::writeSource(const QString& name, const QByteArray& bytes)
{
    return writeFile("src/" + name, bytes);
}

void PayloadTest::writeArchive(TPayload& payload, const QString& stub, const QString& archive)
{
    payload.setStub(payloadtest::text(stub));
    ASSERT_TRUE(payload.write(payloadtest::text(archive))) << "code " << payload.lastError();
}
