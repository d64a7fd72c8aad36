/*
 * Checks qeltKernelCopy, which copies a range between two open files at the same offset in both,
 * and answers the bytes copied or -1. A settable limit stands in for a kernel that stops early,
 * and direct lseek calls show that neither file position moves.
 */
#include "kernelcopy.h"
#include "qelttestenvironment.h"

#include <QFile>

#include <functional>

#include <unistd.h>

namespace {

class KernelCopy : public IsolatedTest {
protected:
    void TearDown() override
    {
        // The limit outlives the test that set it, so it goes back to -1, the value the unlimited
        // cases use.
        qeltSetKernelCopyLimit(-1);
        IsolatedTest::TearDown();
    }

    static QByteArray contentsOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
    }
};

// The i / 251 term breaks the 256-byte period of i * 7: index 0 gives 0 and index 256 gives 1793,
// stored as 1, so a copy from a wrong offset shows.
QByteArray sample(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 251);
    return data;
}

TEST_F(KernelCopy, CopiesThePartAskedForAtItsOffsetWithoutMovingEitherFile)
{
    const QByteArray data = sample(10000);
    // The limit is a file position, not a count: with 6000, a copy from 3000 of 5000 bytes stops
    // after 3000, and one starting at 6000 answers -1. The end of the source answers 0 instead.
    const struct {
        const char* what;
        qint64 limit;
        qint64 offset;
        qint64 length;
        qint64 copied;
    } cases[] = {
        {"a part from the start", -1, 0, 4000, 4000},
        {"a part in the middle", -1, 3000, 5000, 5000},
        {"more than is left", -1, 9000, 5000, 1000},
        {"at the end", -1, 10000, 100, 0},
        {"up to the limit of a kernel that gives up", 6000, 3000, 5000, 3000},
        {"beyond that limit", 6000, 6000, 100, -1},
        {"a kernel that copies nothing", 0, 0, 100, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qeltSetKernelCopyLimit(c.limit);
        QFile in(writeFile("in.bin", data));
        QFile out(path("out.bin"));
        // Unbuffered, so that seek and write reach the descriptors before lseek reads their
        // positions.
        ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        ASSERT_TRUE(in.seek(17));
        ASSERT_TRUE(out.write("head", 4) == 4);

        EXPECT_EQ(c.copied, qeltKernelCopy(in, out, c.offset, c.length));

        EXPECT_EQ(17, qint64(::lseek(in.handle(), 0, SEEK_CUR))) << "the source's position stays";
        EXPECT_EQ(4, qint64(::lseek(out.handle(), 0, SEEK_CUR))) << "the destination's position stays";
        out.close();
        QByteArray expected = "head";
        // An offset of 3000 leaves head, then 2996 zero bytes of a gap, then the data; an offset
        // of 0 overwrites head.
        if (c.copied > 0)
            expected = (c.offset > 4 ? expected + QByteArray(c.offset - 4, '\0') : QByteArray())
                + data.mid(c.offset, c.copied);
        EXPECT_EQ(expected, contentsOf(path("out.bin")));
    }
}

TEST_F(KernelCopy, FilesTheKernelCannotCopyBetweenAreRefusedAndLeftAlone)
{
    writeFile("in.bin", sample(5000));
    writeFile("out.bin", "keep");
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(0, ::pipe(pipeEnds));
    const struct {
        const char* what;
        std::function<bool(QFile& out)> openOut;
        bool openIn;
    } cases[] = {
        {"a pipe as the destination", [&](QFile& out) { return out.open(pipeEnds[1], QIODevice::WriteOnly); }, true},
        {"a destination open only for reading", [](QFile& out) { return out.open(QIODevice::ReadOnly); }, true},
        {"a destination that is not open", [](QFile&) { return true; }, true},
        {"a source that is not open", [](QFile& out) { return out.open(QIODevice::ReadWrite); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile in(path("in.bin"));
        QFile out(path("out.bin"));
        ASSERT_TRUE(!c.openIn || in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(c.openOut(out));
        EXPECT_EQ(-1, qeltKernelCopy(in, out, 0, 5000));
        out.close();
        EXPECT_EQ("keep", contentsOf(path("out.bin")));
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    // With the write end closed, read answers 0 only for an empty pipe; while that end stayed open
    // the call would wait.
    EXPECT_EQ(0, ::read(pipeEnds[0], &byte, 1)) << "nothing went into the pipe";
    ::close(pipeEnds[0]);
}

} // namespace
