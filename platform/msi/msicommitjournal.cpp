#include "msicommitjournal.h"

#include "msiregistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qeltmsi {

namespace {

const char kKinds[] = "CKPDRF";

// Beside a file, the copy that becomes it when it is whole.
QString partOf(const QString& path)
{
    return path + QStringLiteral(".~part");
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QByteArray encode(const CommitJournal::SRecord& record)
{
    QByteArray line(1, kKinds[record.kind]);
    line += '\t' + record.first.toUtf8().toPercentEncoding() + '\t' + record.second.toUtf8().toPercentEncoding()
        + '\n';
    return line;
}

bool decode(const QByteArray& line, CommitJournal::SRecord& record)
{
    const QList<QByteArray> fields = line.split('\t');
    const char* kind = fields.size() == 3 && fields.at(0).size() == 1 ? strchr(kKinds, fields.at(0).at(0)) : nullptr;
    if (!kind || !*kind)
        return false;
    record.kind = CommitJournal::SRecord::Kind(kind - kKinds);
    record.first = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(1)));
    record.second = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(2)));
    return true;
}

// Puts a placed file back where it was staged. A staged file still there
// was never placed, and what lies at its target then is at most a copy cut
// short: the target's own file was moved aside before.
bool unplace(const QString& staged, const QString& target)
{
    QFile::remove(partOf(target));
    if (exists(staged)) {
        if (exists(target))
            QFile::remove(target);
        return true;
    }
    return !exists(target) || moveFile(target, staged);
}

bool undoRecord(const CommitJournal::SRecord& record)
{
    switch (record.kind) {
    case CommitJournal::SRecord::Placed:
        return unplace(record.first, record.second);
    case CommitJournal::SRecord::Kept:
        QFile::remove(partOf(record.first));
        return !exists(record.second) || moveFile(record.second, record.first);
    case CommitJournal::SRecord::MadeFolder:
        // rmdir refuses a folder that is not empty, which is what is wanted.
        QDir().rmdir(record.first);
        return true;
    case CommitJournal::SRecord::RemovedFolder:
        return QFileInfo(record.first).isDir() || QDir().mkpath(record.first);
    case CommitJournal::SRecord::CommitPoint:
    case CommitJournal::SRecord::FilesMoved:
        return true;
    }
    return true;
}

} // namespace

bool moveFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::rename(source.constData(), target.constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    const QString part = partOf(to);
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    if (::rename(QFile::encodeName(part).constData(), target.constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    return ::unlink(source.constData()) == 0;
}

CommitJournal::CommitJournal(const QString& path)
    : fPath(path)
{
}

CommitJournal::~CommitJournal()
{
    if (fFile >= 0)
        ::close(fFile);
}

bool CommitJournal::append(const SRecord& record)
{
    if (fFile < 0)
        fFile = ::open(QFile::encodeName(fPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const QByteArray line = encode(record);
    if (fFile < 0 || ::write(fFile, line.constData(), size_t(line.size())) != line.size())
        return false;
    fRecords.append(record);
    return true;
}

void CommitJournal::discard()
{
    if (fFile >= 0)
        ::close(fFile);
    fFile = -1;
    QFile::remove(fPath);
    fRecords.clear();
}

QList<CommitJournal::SRecord> CommitJournal::read(const QString& path)
{
    QFile file(path);
    QList<SRecord> records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    QList<QByteArray> lines = file.readAll().split('\n');
    // What follows the last line break is a record cut short, or nothing.
    lines.removeLast();
    for (const QByteArray& line : std::as_const(lines)) {
        SRecord record;
        if (decode(line, record))
            records.append(record);
    }
    return records;
}

bool CommitJournal::isCommitted(const QList<SRecord>& records)
{
    bool moved = false;
    bool registered = true;
    for (const SRecord& record : records) {
        if (record.kind == SRecord::FilesMoved)
            moved = true;
        if (record.kind != SRecord::CommitPoint)
            continue;
        const std::optional<SProductRegistration> product = Registration::find(record.first);
        registered = record.second.isEmpty() ? !product : product && product->localPackage == record.second;
    }
    return moved && registered;
}

bool CommitJournal::undo(const QList<SRecord>& records)
{
    bool whole = true;
    for (auto record = records.crbegin(); record != records.crend(); ++record)
        whole = undoRecord(*record) && whole;
    return whole;
}

} // namespace qeltmsi
