// Measures the documentation handler's copy of a tree against cp -r of the
// same tree into the same file system: by default 20,000 files of 1 KiB to
// 4 MiB, about 1 GiB, most of them small as in a documentation tree.
//
//   docs-copy-bench [--files N] [--mib M] [--rounds R] [--buffer]
//                                   makes a tree of N files and about M MiB
//                                   below $TMPDIR, copies it R times (5) in
//                                   turn through the handler and with cp -r,
//                                   prints the medians and their ratio, and
//                                   removes everything it made
//   docs-copy-bench make DIR [--files N] [--mib M]
//                                   only makes the tree in DIR
//   docs-copy-bench copy SRC DST [--buffer]
//                                   only copies SRC to DST through the handler
//
// --buffer moves the data through the handler's buffer as where the kernel
// refuses to copy between the two files. The tree needs about twice M below
// $TMPDIR while the comparison runs. The registry store of the handler's run
// lies in the bench's own directory unless QELT_REGISTRY names one.
#include "kernelcopy.h"
#include "qeltstpmanager.h"
#include "qeltstptaviqdocshandler.h"
#include "qeltxmlelement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSmallest = 1024;
constexpr double kLargest = 4 * 1024 * 1024;

// The tree: how many files, and about how many bytes in all.
struct STreeShape {
    int files = 20000;
    double bytes = 1024.0 * 1024 * 1024;
    int rounds = 5;
};

// Sizes climb from 1 KiB to 4 MiB along u^skew.
qint64 sizeOfFile(const STreeShape& shape, double skew, int index)
{
    const double u = (index + 0.5) / shape.files;
    return qint64(kSmallest * std::pow(kLargest / kSmallest, std::pow(u, skew)));
}

double totalOf(const STreeShape& shape, double skew)
{
    double total = 0;
    for (int i = 0; i < shape.files; ++i)
        total += double(sizeOfFile(shape, skew, i));
    return total;
}

// The skew that puts the total nearest the shape's bytes (the total falls
// as the skew grows); a total beyond the sizes' range gets the nearest one.
double skewFor(const STreeShape& shape)
{
    double low = 0.01, high = 1000;
    for (int step = 0; step < 60; ++step) {
        const double middle = std::sqrt(low * high);
        if (totalOf(shape, middle) > shape.bytes)
            low = middle;
        else
            high = middle;
    }
    return low;
}

// 10 x 10 directories; the sizes are spread over them.
bool makeTree(const QString& root, const STreeShape& shape)
{
    QByteArray data(int(kLargest), '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 131) >> 3);
    const double skew = skewFor(shape);
    qint64 total = 0;
    for (int i = 0; i < shape.files; ++i) {
        const int slot = int((qint64(i) * 7919) % shape.files);
        const QString dir = QString("%1/d%2/e%3").arg(root).arg(slot % 10).arg((slot / 10) % 10);
        if (!QDir().mkpath(dir))
            return false;
        QFile out(QString("%1/%2f%3.html").arg(dir, slot % 50 == 0 ? "." : "").arg(slot));
        const qint64 size = sizeOfFile(shape, skew, i);
        if (!out.open(QIODevice::WriteOnly) || out.write(data.constData(), size) != size)
            return false;
        total += size;
    }
    std::printf("tree: %d files, %.2f GiB\n", shape.files, double(total) / (1024.0 * 1024 * 1024));
    return true;
}

// A setup manager whose one component is the documentation kind; the tree
// is copied with copyDir, the handler's whole copy without the pages.
bool copyThroughHandler(const QString& src, const QString& dst)
{
    TStpManager manager(QString(), QDir::tempPath(), nullptr, "");
    TQeltXmlElement component(nullptr, QStringLiteral("component"));
    TStpTaviqDocsHandler handler(&component, &manager);
    const bool copied = handler.copyDir(src, dst);
    if (!copied)
        std::fprintf(stderr, "copy failed: %s\n", qPrintable(handler.lastError()));
    return copied;
}

double secondsOf(const Clock::time_point& start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double timedHandlerCopy(const QString& src, const QString& dst)
{
    const auto start = Clock::now();
    copyThroughHandler(src, dst);
    return secondsOf(start);
}

double timedCp(const QString& src, const QString& dst)
{
    const QByteArray from = QFile::encodeName(src);
    const QByteArray to = QFile::encodeName(dst);
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-r"), const_cast<char*>(from.constData()),
                    const_cast<char*>(to.constData()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return secondsOf(start);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runComparison(const STreeShape& shape)
{
    QTemporaryDir work(QDir(QDir::tempPath()).filePath("docs-copy-bench-XXXXXX"));
    if (!work.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("QELT_REGISTRY"))
        qputenv("QELT_REGISTRY", QFile::encodeName(work.filePath("registry.db")));
    const QString src = work.filePath("tree");
    if (!makeTree(src, shape))
        return 1;
    std::vector<double> handler, cp;
    const QString dst = work.filePath("copy");
    // Every copy starts with nothing left to write back from the one before.
    const auto clear = [&dst] {
        QDir(dst).removeRecursively();
        ::sync();
    };
    clear();
    for (int round = 0; round < shape.rounds; ++round) {
        handler.push_back(timedHandlerCopy(src, dst));
        clear();
        cp.push_back(timedCp(src, dst));
        clear();
        std::printf("round %d: handler %.3f s, cp -r %.3f s\n", round + 1, handler.back(), cp.back());
    }
    std::printf("median: handler %.3f s, cp -r %.3f s, ratio %.3f (goal <= 1.1)\n", median(handler), median(cp),
                median(handler) / median(cp));
    return 0;
}

// Takes the options out of arguments; false for an option it does not know.
bool takeOptions(QStringList& arguments, STreeShape& shape)
{
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        bool number = true;
        if (word == "--buffer")
            qeltSetKernelCopyLimit(0);
        else if (word == "--files" && i + 1 < arguments.size())
            shape.files = arguments[++i].toInt(&number);
        else if (word == "--rounds" && i + 1 < arguments.size())
            shape.rounds = arguments[++i].toInt(&number);
        else if (word == "--mib" && i + 1 < arguments.size())
            shape.bytes = arguments[++i].toDouble(&number) * 1024 * 1024;
        else if (word.startsWith("--"))
            return false;
        else
            rest << word;
        if (!number || shape.files < 1 || shape.bytes < 1 || shape.rounds < 1)
            return false;
    }
    arguments = rest;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    STreeShape shape;
    if (takeOptions(arguments, shape)) {
        if (arguments.isEmpty())
            return runComparison(shape);
        if (arguments.size() == 2 && arguments[0] == "make")
            return makeTree(arguments[1], shape) ? 0 : 1;
        if (arguments.size() == 3 && arguments[0] == "copy")
            return copyThroughHandler(arguments[1], arguments[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: docs-copy-bench [--files N] [--mib M] [--rounds R] [--buffer]\n"
                         "       docs-copy-bench make DIR [--files N] [--mib M]\n"
                         "       docs-copy-bench copy SRC DST [--buffer]\n");
    return 2;
}
