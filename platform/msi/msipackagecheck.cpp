#include "msipackagecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace qeltmsi {

namespace {

struct SFileStamp {
    qint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const SFileStamp& other) const
    {
        return inode == other.inode && size == other.size && modifiedSeconds == other.modifiedSeconds
            && modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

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

bool stampOf(const QByteArray& file, SFileStamp& stamp)
{
    struct stat status {};
    if (::stat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp.inode = qint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modifiedSeconds = qint64(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = qint64(status.st_mtim.tv_nsec);
    return true;
}

// Runs the checker on file with exec (never a bare fork: the caller may
// run the toolkit's and GLib's threads); its output goes nowhere. True
// when it exits with 0.
bool runChecker(const QByteArray& checker, const QByteArray& file)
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
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// File times tick coarsely: a file written again within the same tick and
// at the same size would keep its stamp. A verdict is kept only for a file
// whose last change lies further back than that.
bool isSettled(const SFileStamp& stamp)
{
    constexpr qint64 kSettledSeconds = 2;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) - stamp.modifiedSeconds >= kSettledSeconds;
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
    if (!stampOf(file, stamp))
        return false;
    {
        const QMutexLocker locker(&cacheLock());
        const auto known = verdicts().constFind(key);
        if (known != verdicts().constEnd() && known->stamp == stamp)
            return known->passed;
    }
    const bool passed = runChecker(QFile::encodeName(checkerPath()), file);
    // A file that changed while it was checked is checked again next time.
    SFileStamp after;
    if (isSettled(stamp) && stampOf(file, after) && after == stamp) {
        const QMutexLocker locker(&cacheLock());
        verdicts().insert(key, SVerdict{stamp, passed});
    }
    return passed;
}

} // namespace qeltmsi
