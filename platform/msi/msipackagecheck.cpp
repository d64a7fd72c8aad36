#include "msipackagecheck.h"

#include "msipackageprobe.h"
#include "msipackageverdicts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

extern char** environ;

namespace qeltmsi {

namespace {

struct SVerdict {
    SFileStamp stamp;
    bool passed = false;
};

QMutex& cacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, SVerdict>& verdicts()
{
    static QHash<QString, SVerdict> table;
    return table;
}

void unmapSharedWritable()
{
    std::string maps;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char block[16384];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        maps.append(block, size_t(got));
    ::close(fd);
    // Each line: "from-to perms offset device inode path", perms "rw-s" for
    // a writable shared mapping; read-only ones (the converters' cache) stay.
    for (size_t start = 0; start < maps.size();) {
        size_t end = maps.find('\n', start);
        if (end == std::string::npos)
            end = maps.size();
        const size_t space = maps.find(' ', start);
        if (space != std::string::npos && space + 4 < end && maps[space + 2] == 'w' && maps[space + 4] == 's') {
            char* rest = nullptr;
            const unsigned long from = std::strtoul(maps.c_str() + start, &rest, 16);
            const unsigned long to = *rest == '-' ? std::strtoul(rest + 1, nullptr, 16) : from;
            if (to > from)
                ::munmap(reinterpret_cast<void*>(from), to - from);
        }
        start = end + 1;
    }
}

// Whether this process runs this one thread only, as /proc tells; false
// when it cannot tell.
bool runsOneThread()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    buffer[got] = '\0';
    const char* threads = std::strstr(buffer, "\nThreads:");
    return threads && std::strtol(threads + std::strlen("\nThreads:"), nullptr, 10) == 1;
}

bool exitedWithZero(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a fork shares with its parent beyond the file it reads: open files
// (the registry store, the install lock) and writable shared mappings (the
// store's index). A wild write of libmsi must reach none of them, and a
// fault is the verdict: no handler of the parent's runs for it.
void letGoOfShared()
{
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(fault, SIG_DFL);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::close_range(3, ~0U, 0);
    unmapSharedWritable();
}

// The check in a fork of this process, which must run one thread only.
bool checkInFork(const QByteArray& file)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        letGoOfShared();
        // Straight out, as qeltmsi-check leaves.
        _exit(PackageProbe::run(file.constData()));
    }
    return exitedWithZero(child);
}

// Runs the checker on file with exec; its output goes nowhere. True when
// it exits with 0.
bool checkInChecker(const QByteArray& checker, const QByteArray& file)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(checker.constData()), const_cast<char*>(file.constData()), nullptr};
    pid_t child = -1;
    const int started = posix_spawn(&child, checker.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    return exitedWithZero(child);
}

// File times tick coarsely (two seconds on some file systems): a file
// written again within the same tick and at the same size would keep its
// stamp. A verdict is kept only for a file whose last change lies further
// back than that; tests shorten the wait with QELT_MSI_SETTLE_SECONDS.
bool isSettled(const SFileStamp& stamp)
{
    bool given = false;
    const int configured = qEnvironmentVariableIntValue("QELT_MSI_SETTLE_SECONDS", &given);
    const qint64 settle = given && configured >= 0 ? configured : 2;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 lastChange = qMax(stamp.modifiedSeconds, stamp.changedSeconds);
    return qint64(now.tv_sec) - lastChange >= settle;
}

bool check(const QByteArray& file)
{
    return runsOneThread() ? checkInFork(file) : checkInChecker(QFile::encodeName(PackageCheck::checkerPath()), file);
}

} // namespace

QString PackageCheck::checkerPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&PackageCheck::passes), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/qeltmsi-check");
}

bool PackageCheck::passes(const QString& hostPath)
{
    const QString key = QFileInfo(hostPath).absoluteFilePath();
    const QByteArray file = QFile::encodeName(key);
    SFileStamp stamp;
    if (!SFileStamp::of(file, stamp))
        return false;
    {
        const QMutexLocker locker(&cacheLock());
        const auto known = verdicts().constFind(key);
        if (known != verdicts().constEnd() && known->stamp == stamp)
            return known->passed;
    }
    const std::optional<bool> kept = PackageVerdicts::find(key, stamp);
    const bool passed = kept ? *kept : check(file);
    // A file that changed while it was checked is checked again next time.
    SFileStamp after;
    if (!isSettled(stamp) || !SFileStamp::of(file, after) || after != stamp)
        return passed;
    if (!kept)
        PackageVerdicts::keep(key, stamp, passed);
    const QMutexLocker locker(&cacheLock());
    verdicts().insert(key, SVerdict{stamp, passed});
    return passed;
}

} // namespace qeltmsi
