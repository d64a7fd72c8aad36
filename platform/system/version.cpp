// Reading a file's version resource. The file is mapped read-only rather
// than read, because a program file can be large and only its headers and
// one resource are needed; the block itself (at most 64 KiB, its length
// being 16 bits) is copied out before the mapping goes.

#include "version.h"
#include "version_p.h"

#include "hostpath.h"
#include "lasterror.h"
#include "library.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qeltversion {

SBlockLocation locateVersionBlock(const ByteView& file)
{
    const BYTE* bytes = file.data();
    if (file.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z')
        return locatePeVersionBlock(file);
    if (file.size() >= 4 && std::memcmp(bytes, "\x7f" "ELF", 4) == 0)
        return locateElfVersionBlock(file);
    return {ERROR_RESOURCE_TYPE_NOT_FOUND, 0, 0};
}

} // namespace qeltversion

namespace {

using qeltversion::ByteView;

// A file mapped read-only for as long as the object lives.
class MappedFile {
public:
    explicit MappedFile(const QString& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    DWORD error() const { return fError; }
    ByteView bytes() const { return ByteView(static_cast<const BYTE*>(fData), fSize); }

private:
    DWORD fError = ERROR_SUCCESS;
    void* fData = nullptr;
    size_t fSize = 0;
};

DWORD openError(int error, const QString& path)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
        // Windows tells a missing file from a missing folder on the way.
        return QFileInfo(path).absoluteDir().exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_PATH_NOT_FOUND;
    }
}

MappedFile::MappedFile(const QString& path)
{
    // Non-blocking, so that a named pipe given as the file cannot stall the caller.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        fError = openError(errno, path);
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
        fError = ERROR_ACCESS_DENIED;
    else if (S_ISREG(status.st_mode) && status.st_size > 0) {
        void* data = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (data == MAP_FAILED) {
            fError = ERROR_ACCESS_DENIED;
        } else {
            fData = data;
            fSize = size_t(status.st_size);
        }
    }
    ::close(descriptor);
}

MappedFile::~MappedFile()
{
    if (fData)
        ::munmap(fData, fSize);
}

// The file that a Windows path names here. A library with a stand-in is
// read from the stand-in's file, found as LoadLibraryW finds it, so that the
// version read for a folder's msi.dll is that of the library loaded from
// there; empty when there is no such file, which then counts as missing.
QString fileOf(const QString& windowsPath)
{
    if (qeltHasStandInLibrary(windowsPath))
        return qeltStandInLibraryPath(windowsPath);
    return qeltHostPath(windowsPath);
}

struct SFileBlock {
    DWORD error;
    QByteArray bytes;
};

// The version block of the named file, copied out of it.
SFileBlock readFileBlock(LPCWSTR fileName)
{
    if (!fileName)
        return {ERROR_INVALID_PARAMETER, QByteArray()};
    const QString name = QString::fromUtf16(fileName);
    if (name.isEmpty())
        return {ERROR_PATH_NOT_FOUND, QByteArray()};
    const QString path = fileOf(name);
    if (path.isEmpty())
        return {openError(ENOENT, qeltHostPath(name)), QByteArray()};
    const MappedFile file(path);
    if (file.error() != ERROR_SUCCESS)
        return {file.error(), QByteArray()};

    const qeltversion::SBlockLocation location = qeltversion::locateVersionBlock(file.bytes());
    if (location.error != ERROR_SUCCESS)
        return {location.error, QByteArray()};
    const ByteView block = file.bytes().part(location.offset, location.size);
    size_t rootLength = 0;
    if (!block.data() || !qeltversion::isVersionBlock(block, &rootLength))
        return {ERROR_INVALID_DATA, QByteArray()};
    return {ERROR_SUCCESS, QByteArray(reinterpret_cast<const char*>(block.data()), int(rootLength))};
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle)
{
    if (handle)
        *handle = 0;
    const SFileBlock block = readFileBlock(fileName);
    if (block.error != ERROR_SUCCESS) {
        SetLastError(block.error);
        return 0;
    }
    return DWORD(block.bytes.size());
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD /*handle*/, DWORD length, LPVOID data)
{
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SFileBlock block = readFileBlock(fileName);
    if (block.error != ERROR_SUCCESS) {
        SetLastError(block.error);
        return FALSE;
    }
    // Six bytes hold the root's length, value length and type; with less,
    // VerQueryValueW would have nothing to bound its walk by.
    if (length < 6) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const size_t copied = std::min(size_t(length), size_t(block.bytes.size()));
    BYTE* target = static_cast<BYTE*>(data);
    std::memcpy(target, block.bytes.constData(), copied);
    target[0] = BYTE(copied & 0xFF);
    target[1] = BYTE(copied >> 8);
    return TRUE;
}
