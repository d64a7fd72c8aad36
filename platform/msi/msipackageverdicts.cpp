#include "msipackageverdicts.h"

#include "msiroot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qeltmsi {

namespace {

const char kFirstLine[] = "qelt package check 1\n";
const char kLastLine[] = "end\n";
// A verdict file is a few hundred bytes; a larger one is not one.
constexpr qint64 kLargestVerdict = 8192;

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

bool SFileStamp::of(const QByteArray& path, SFileStamp& stamp)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp.device = qint64(status.st_dev);
    stamp.inode = qint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modifiedSeconds = qint64(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = qint64(status.st_mtim.tv_nsec);
    stamp.changedSeconds = qint64(status.st_ctim.tv_sec);
    stamp.changedNanoseconds = qint64(status.st_ctim.tv_nsec);
    return true;
}

bool SFileStamp::operator==(const SFileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
        && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

// Named by a hash of the path: any path becomes a plain file name.
QString PackageVerdicts::fileFor(const QString& path)
{
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return packageCheckDirectory() + QLatin1Char('/') + QString::fromLatin1(hash);
}

// The whole verdict file: the path itself closes it, so that two paths with
// one hash never share a verdict.
QByteArray PackageVerdicts::text(const QString& path, const SFileStamp& stamp, bool passed)
{
    QByteArray bytes(kFirstLine);
    bytes += passed ? "passed\n" : "damaged\n";
    for (const qint64 value : {stamp.device, stamp.inode, stamp.size, stamp.modifiedSeconds, stamp.modifiedNanoseconds,
                               stamp.changedSeconds, stamp.changedNanoseconds})
        bytes += QByteArray::number(value) + '\n';
    bytes += path.toUtf8() + '\n';
    bytes += kLastLine;
    return bytes;
}

std::optional<bool> PackageVerdicts::find(const QString& path, const SFileStamp& stamp)
{
    if (installRoot().isEmpty())
        return std::nullopt;
    QFile file(fileFor(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray kept = file.read(kLargestVerdict);
    // Only a file that says exactly what this one would is a verdict for it.
    for (const bool passed : {true, false})
        if (kept == text(path, stamp, passed))
            return passed;
    return std::nullopt;
}

void PackageVerdicts::keep(const QString& path, const SFileStamp& stamp, bool passed)
{
    if (installRoot().isEmpty())
        return;
    const QString target = fileFor(path);
    if (!QDir().mkpath(packageCheckDirectory()))
        return;
    // No sync: a verdict lost or cut short by a crash is only checked again.
    QByteArray draft = QFile::encodeName(target) + ".XXXXXX";
    const int fd = ::mkostemp(draft.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const bool written = writeAll(fd, text(path, stamp, passed));
    if (::close(fd) != 0 || !written || ::rename(draft.constData(), QFile::encodeName(target).constData()) != 0)
        ::unlink(draft.constData());
}

} // namespace qeltmsi
