// Measures the documentation handler's copy of a tree against cp -r of the
// same tree into the same file system: 20,000 files of 1 KiB to 4 MiB,
// about 1 GiB, most of them small as in a documentation tree.
//
//   docs-copy-bench                 makes the tree below $TMPDIR, copies it in
//                                   turn through the handler and with cp -r,
//                                   prints the medians and their ratio, and
//                                   removes everything it made
//   docs-copy-bench make DIR        only makes the tree in DIR
//   docs-copy-bench copy SRC DST    only copies SRC to DST through the handler
//
// The registry store of the handler's run lies in the bench's own directory
// unless QELT_REGISTRY names one.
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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 20000;
constexpr int kRounds = 5;
constexpr double kSmallest = 1024;
// Sizes climb from 1 KiB to 4 MiB along u^kSkew, which puts the total near 1 GiB.
constexpr double kSkew = 10.5;

qint64 sizeOfFile(int index)
{
    const double u = (index + 0.5) / kFiles;
    return qint64(kSmallest * std::pow(4096.0, std::pow(u, kSkew)));
}

// 10 x 10 directories of 200 files each; the sizes are spread over them.
bool makeTree(const QString& root)
{
    QByteArray data(4 * 1024 * 1024, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 131) >> 3);
    qint64 total = 0;
    for (int i = 0; i < kFiles; ++i) {
        const int slot = int((qint64(i) * 7919) % kFiles);
        const QString dir = QString("%1/d%2/e%3").arg(root).arg(slot % 10).arg((slot / 10) % 10);
        if (!QDir().mkpath(dir))
            return false;
        QFile out(QString("%1/%2f%3.html").arg(dir, slot % 50 == 0 ? "." : "").arg(slot));
        const qint64 size = sizeOfFile(i);
        if (!out.open(QIODevice::WriteOnly) || out.write(data.constData(), size) != size)
            return false;
        total += size;
    }
    std::printf("tree: %d files, %.2f GiB\n", kFiles, double(total) / (1024.0 * 1024 * 1024));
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

int runComparison()
{
    QTemporaryDir work(QDir(QDir::tempPath()).filePath("docs-copy-bench-XXXXXX"));
    if (!work.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("QELT_REGISTRY"))
        qputenv("QELT_REGISTRY", QFile::encodeName(work.filePath("registry.db")));
    const QString src = work.filePath("tree");
    if (!makeTree(src))
        return 1;
    std::vector<double> handler, cp;
    for (int round = 0; round < kRounds; ++round) {
        const QString dst = work.filePath("copy");
        handler.push_back(timedHandlerCopy(src, dst));
        QDir(dst).removeRecursively();
        cp.push_back(timedCp(src, dst));
        QDir(dst).removeRecursively();
        std::printf("round %d: handler %.3f s, cp -r %.3f s\n", round + 1, handler.back(), cp.back());
    }
    std::printf("median: handler %.3f s, cp -r %.3f s, ratio %.3f\n", median(handler), median(cp),
                median(handler) / median(cp));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return runComparison();
    if (arguments.size() == 2 && arguments[0] == "make")
        return makeTree(arguments[1]) ? 0 : 1;
    if (arguments.size() == 3 && arguments[0] == "copy")
        return copyThroughHandler(arguments[1], arguments[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: docs-copy-bench [make DIR | copy SRC DST]\n");
    return 2;
}
