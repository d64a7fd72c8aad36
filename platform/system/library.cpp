#include "library.h"

#include "hostpath.h"
#include "lasterror.h"
#include "module.h"
#include "winstring_p.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

struct SStandIn {
    const char* windowsName;
    const char* fileName;
};

// Stand-ins that link GLib stay resident: unloading and loading them again
// would register their GObject types a second time.
const SStandIn standIns[] = {
    {"msi.dll", "libqeltmsi.so"},
};

const SStandIn* standInFor(const QString& fileName)
{
    for (const SStandIn& standIn : standIns)
        if (fileName.compare(QLatin1String(standIn.windowsName), Qt::CaseInsensitive) == 0)
            return &standIn;
    return nullptr;
}

QString directoryOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

QString programDirectory()
{
    WCHAR program[4096];
    const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
    if (length == 0 || length >= 4096)
        return QString();
    return directoryOf(QString::fromUtf16(program, length));
}

QString platformLibraryDirectory()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&LoadLibraryW), &info) || !info.dli_fname)
        return QString();
    return directoryOf(QFile::decodeName(info.dli_fname));
}

// Our own load counts, so that a handle given back for the last time is
// refused afterwards, as Windows refuses an unloaded module.
struct SModules {
    std::mutex lock;
    std::map<void*, int> loads;
};

SModules& modules()
{
    static SModules table;
    return table;
}

bool isLoaded(void* handle)
{
    std::lock_guard<std::mutex> guard(modules().lock);
    return handle && modules().loads.count(handle) != 0;
}

QString fileNameOf(const QString& name)
{
    const QString path = qeltHostPath(name);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString qeltStandInLibraryPath(const QString& name)
{
    const QString path = qeltHostPath(name);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString fileName = fileNameOf(name);
    if (fileName.isEmpty())
        return QString();
    if (const SStandIn* standIn = standInFor(fileName))
        fileName = QLatin1String(standIn->fileName);

    QStringList directories;
    if (slash >= 0)
        directories << (slash == 0 ? QStringLiteral("/") : path.left(slash));
    else
        directories << programDirectory() << platformLibraryDirectory();
    for (const QString& directory : directories) {
        // A relative directory would be found from the current directory.
        if (directory.isEmpty() || QDir::isRelativePath(directory))
            continue;
        const QString candidate = QDir(directory).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return QString();
}

bool qeltHasStandInLibrary(const QString& name)
{
    return standInFor(fileNameOf(name)) != nullptr;
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    const QString name = qeltwin::toQString(fileName);
    const QString path = qeltStandInLibraryPath(name);
    if (path.isEmpty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    int mode = RTLD_NOW | RTLD_LOCAL;
    if (standInFor(fileNameOf(name)))
        mode |= RTLD_NODELETE;
    void* handle = ::dlopen(QFile::encodeName(path).constData(), mode);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(modules().lock);
    ++modules().loads[handle];
    return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!isLoaded(module)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* address = procName ? ::dlsym(module, procName) : nullptr;
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module)
{
    {
        std::lock_guard<std::mutex> guard(modules().lock);
        auto found = module ? modules().loads.find(module) : modules().loads.end();
        if (found == modules().loads.end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        if (--found->second == 0)
            modules().loads.erase(found);
    }
    ::dlclose(module);
    return TRUE;
}
