#pragma once

// Copying a file's data inside the kernel, so that it never passes through
// a buffer of the caller. Hosts and file systems that cannot copy between
// two files answer so at once, and the caller then copies through a buffer
// of its own: the kernel copy is only ever a faster way, never the only one.

#include <QtGlobal>

class QFileDevice;

// Copies up to length bytes of the open file in, from offset on, to the same
// offset of the open file out. Neither file's position moves. Answers the
// bytes copied, which may be fewer than asked; 0 when nothing was copied, as
// at the end of in; -1 when the kernel does not copy this part: the two
// files lie on different file systems, their file system cannot, one of
// them is no regular file, or the copy failed. After -1 the caller copies
// the part itself, which also finds the reason of a real failure.
qint64 qeltKernelCopy(QFileDevice& in, QFileDevice& out, qint64 offset, qint64 length);

// For tests: from now on the kernel copies only the first bytes of every
// file and refuses every part beyond them, as a kernel that gives up in the
// middle of a file would; 0 refuses every copy, as a host without one would;
// a negative limit restores the host's own answers.
void qeltSetKernelCopyLimit(qint64 bytes);
