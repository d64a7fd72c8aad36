// The documentation handler's copy of a tree: the kernel moves the data
// where it can, else one shared buffer; progress per file, the cancel flag
// tested before every block.
#include "qeltstptaviqdocshandler.h"

#include "kernelcopy.h"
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

// The size the listing saw bounds the copy, so that it never reads on to
// find the end. Blocks of at most 1 MiB are moved by the kernel where it can
// (the data then never passes through this process), else through the
// shared buffer; pending events are processed between the blocks of a large
// file either way, so that it neither freezes the window nor outruns a click
// on Cancel.
bool TStpTaviqDocsHandler::copyContents(QFile& in, QFile& out, qint64 size)
{
    bool byKernel = true;
    for (qint64 done = 0; done < size;) {
        if (setupManager()->cancelled())
            return failFile(in, out, tr("aborted\n\nYou may want to remove any files copied to %1.").arg(fDestination));
        const qint64 block = std::min(size - done, kBlockSize);
        qint64 length = byKernel ? copyBlockByKernel(in, out, done, block) : 0;
        if (length < block) {
            // The rest of the file goes through the buffer: the kernel refused,
            // failed, or found the file shorter, which the buffer confirms.
            if (byKernel && !seekBoth(in, out, done + length))
                return false;
            byKernel = false;
            const qint64 more = copyBlockByBuffer(in, out, block - length);
            if (more < 0)
                return false;
            length += more;
        }
        // The file became shorter since it was listed.
        if (length == 0)
            return true;
        done += length;
        if (done < size && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return true;
}

// The bytes of one block that the kernel copied, fewer than asked when it
// refused or failed on the way.
qint64 TStpTaviqDocsHandler::copyBlockByKernel(QFile& in, QFile& out, qint64 offset, qint64 length)
{
    qint64 copied = 0;
    while (copied < length) {
        const qint64 step = qeltKernelCopy(in, out, offset + copied, length - copied);
        if (step <= 0)
            break;
        copied += step;
    }
    return copied;
}

bool TStpTaviqDocsHandler::seekBoth(QFile& in, QFile& out, qint64 offset)
{
    if (!in.seek(offset))
        return failFile(in, out, tr("%1: %2").arg(in.fileName(), in.errorString()));
    if (!out.seek(offset))
        return failFile(in, out, tr("%1: %2").arg(out.fileName(), out.errorString()));
    return true;
}

// Reads and writes one block through the shared buffer: the bytes copied, 0
// at the end of in, -1 after a failure.
qint64 TStpTaviqDocsHandler::copyBlockByBuffer(QFile& in, QFile& out, qint64 length)
{
    char* buffer = sharedBuffer();
    const qint64 read = in.read(buffer, length);
    if (read < 0) {
        failFile(in, out, tr("%1: %2").arg(in.fileName(), in.errorString()));
        return -1;
    }
    // A write that takes nothing would be retried for ever.
    for (qint64 written = 0; written < read;) {
        const qint64 step = out.write(buffer + written, read - written);
        if (step <= 0) {
            failFile(in, out, tr("%1: %2").arg(out.fileName(), out.errorString()));
            return -1;
        }
        written += step;
    }
    return read;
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
