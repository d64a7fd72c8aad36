#include "kernelcopy.h"

#include <QFileDevice>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace {

std::atomic<qint64> gKernelCopyLimit{-1};

} // namespace

qint64 qeltKernelCopy(QFileDevice& in, QFileDevice& out, qint64 offset, qint64 length)
{
    const qint64 limit = gKernelCopyLimit.load(std::memory_order_relaxed);
    if (limit >= 0)
        length = std::min(length, limit - offset);
    if (offset < 0 || length <= 0)
        return -1;
    const int from = in.handle();
    const int to = out.handle();
    if (from < 0 || to < 0)
        return -1;
    // Explicit offsets leave both descriptors' positions alone, so the
    // caller's own reads and writes go on where it left them.
    loff_t inOffset = offset;
    loff_t outOffset = offset;
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, &inOffset, to, &outOffset, size_t(length), 0);
        if (copied >= 0)
            return copied;
        if (errno != EINTR)
            return -1;
    }
}

void qeltSetKernelCopyLimit(qint64 bytes)
{
    gKernelCopyLimit.store(bytes, std::memory_order_relaxed);
}
