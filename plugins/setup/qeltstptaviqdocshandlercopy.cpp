// The documentation handler's copy of a tree: one shared buffer, progress
// per file, the cancel flag tested before every block.
#include "qeltstptaviqdocshandler.h"

#include "qeltstpmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kBlockSize = 1048576;

// One buffer for every copy of the process, so that a file costs no
// allocation beyond its file objects.
char* sharedBuffer()
{
    alignas(4096) static char buffer[kBlockSize];
    return buffer;
}

// A directory of the tree, not a link to one: a link is not followed, so a
// tree that links back into itself cannot be copied for ever.
bool isTreeDirectory(const QFileInfo& entry)
{
    return entry.isDir() && !entry.isSymLink();
}

// Only a regular file (or a link to one) is opened: a FIFO or a device
// would block the read for ever. A shortcut (".lnk") is copied as the file
// it is, which on this host is a regular file too.
bool isCopyableFile(const QFileInfo& entry)
{
    return entry.isFile();
}

// A link at the target is replaced, never written through, so the copy
// cannot reach outside the destination.
void removeLinkAt(const QString& path)
{
    const QFileInfo target(path);
    if (target.isSymLink())
        QFile::remove(path);
}

} // namespace

bool TStpTaviqDocsHandler::copyDir(const QString& src, const QString& dst)
{
    if (!QDir(dst).exists())
        QDir().mkdir(dst);
    const QFileInfoList entries = QDir(src).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    const QDir target(dst);
    for (const QFileInfo& entry : entries) {
        const QString to = QDir::toNativeSeparators(target.filePath(entry.fileName()));
        removeLinkAt(to);
        const bool copied = isTreeDirectory(entry) ? copyDir(QDir::toNativeSeparators(entry.absoluteFilePath()), to)
                                                   : copyEntry(entry, to);
        if (!copied)
            return false;
    }
    return true;
}

bool TStpTaviqDocsHandler::copyFile(const QString& src, const QString& dst)
{
    removeLinkAt(dst);
    return copyEntry(QFileInfo(src), dst);
}

// The listing already knows what an entry is, so a file of the tree is
// asked about only once.
bool TStpTaviqDocsHandler::copyEntry(const QFileInfo& source, const QString& dst)
{
    const QString src = QDir::toNativeSeparators(source.absoluteFilePath());
    if (!isCopyableFile(source)) {
        fLastError = tr("%1 is not a regular file").arg(src);
        return false;
    }
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fLastError = tr("%1: %2").arg(src, in.errorString());
        return false;
    }
    QFile out(dst);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fLastError = tr("%1: %2").arg(dst, out.errorString());
        return false;
    }
    if (!copyContents(in, out, source.size()))
        return false;
    in.close();
    out.close();
    countCopiedFile();
    return true;
}

// The size the listing saw bounds every read, so that the file layer never
// reads on to find the end. Pending events are processed between the blocks
// of a large file, so that it neither freezes the window nor outruns a
// click on Cancel.
bool TStpTaviqDocsHandler::copyContents(QFile& in, QFile& out, qint64 size)
{
    char* buffer = sharedBuffer();
    for (qint64 remaining = size; remaining > 0;) {
        if (setupManager()->cancelled())
            return failFile(in, out, tr("aborted\n\nYou may want to remove any files copied to %1.").arg(fDestination));
        const qint64 length = in.read(buffer, std::min(remaining, kBlockSize));
        if (length < 0)
            return failFile(in, out, tr("%1: %2").arg(in.fileName(), in.errorString()));
        // The file became shorter since it was listed.
        if (length == 0)
            return true;
        // A write that takes nothing would be retried for ever.
        for (qint64 written = 0; written < length;) {
            const qint64 step = out.write(buffer + written, length - written);
            if (step <= 0)
                return failFile(in, out, tr("%1: %2").arg(out.fileName(), out.errorString()));
            written += step;
        }
        remaining -= length;
        if (remaining > 0 && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return true;
}

// A partly written file would look like a complete copy.
bool TStpTaviqDocsHandler::failFile(QFile& in, QFile& out, const QString& error)
{
    fLastError = error;
    in.close();
    out.close();
    out.remove();
    return false;
}

void TStpTaviqDocsHandler::countCopiedFile()
{
    ++fCopiedFiles;
    if (fFileCount < fCopiedFiles)
        fFileCount = fCopiedFiles;
    emit progressUpdate(fCopiedFiles, fFileCount);
}
