// Measures what running an installer as a child costs setup beyond the
// child's own run: each child is run in turn through the "instexe" kind
// (start, wait, judgement of its end) and directly with posix_spawn and
// waitpid, and the difference of the medians is printed per child.
//
//   child-wait-bench [ROUNDS]       (default 31)
//
// The children are shell scripts below $TMPDIR that end at once, after
// 5 ms and after 15 ms, as the demo disc's installers do. The registry
// store lies in the bench's own directory unless QELT_REGISTRY names one.
#include "qeltstpinstexehandler.h"
#include "qeltstpmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct SChild {
    const char* name;
    const char* body;
};

const SChild kChildren[] = {
    {"ends at once", "exit 0"},
    {"runs 5 ms", "sleep 0.005"},
    {"runs 15 ms", "sleep 0.015"},
};

double millisecondsOf(const Clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool writeScript(const QString& file, const char* body)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QByteArray("#!/bin/sh\n") + body + "\n");
    out.close();
    return out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
}

// A manager whose one component runs the script; the run is the handler's
// whole setup(), as the install pass calls it.
double timedHandlerRun(const QString& root)
{
    TStpManager manager(QString(), root, nullptr, "");
    manager.setConfigPath(QDir(root).filePath("setup.xml"));
    TStpHandler* handler = manager.handler(0);
    if (!handler || handler->status() != STP::eInstallWanted)
        return -1;
    const auto start = Clock::now();
    const bool installed = handler->setup();
    const double ms = millisecondsOf(start);
    return installed ? ms : -1;
}

double timedDirectRun(const QString& script)
{
    const QByteArray program = QFile::encodeName(script);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return millisecondsOf(start);
}

bool measure(const QString& root, const SChild& child, int rounds)
{
    const QString script = QDir(root).filePath("inst/run.sh");
    if (!writeScript(script, child.body))
        return false;
    std::vector<double> handler, direct;
    for (int round = 0; round < rounds; ++round) {
        handler.push_back(timedHandlerRun(root));
        direct.push_back(timedDirectRun(script));
        if (handler.back() < 0 || direct.back() < 0)
            return false;
    }
    const double cost = median(handler) - median(direct);
    std::printf("%-14s setup %7.2f ms, alone %7.2f ms, cost to setup %6.2f ms (goal < 10 ms)\n", child.name,
                median(handler), median(direct), cost);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    QTemporaryDir work(QDir(QDir::tempPath()).filePath("child-wait-bench-XXXXXX"));
    if (!work.isValid() || !QDir().mkpath(work.filePath("inst")))
        return 1;
    if (qEnvironmentVariableIsEmpty("QELT_REGISTRY"))
        qputenv("QELT_REGISTRY", QFile::encodeName(work.filePath("registry.db")));
    TStpInstExeHandler::registerHandler();
    QFile config(work.filePath("setup.xml"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("<setup><component name=\"child\"><handler>instexe</handler>"
                 "<installer>inst/run.sh</installer><ui>none</ui></component></setup>\n");
    config.close();
    for (const SChild& child : kChildren) {
        if (!measure(work.path(), child, rounds)) {
            std::fprintf(stderr, "the child \"%s\" did not run\n", child.name);
            return 1;
        }
    }
    return 0;
}
