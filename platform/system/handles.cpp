#include "handles.h"

#include "kernelobject_p.h"
#include "lasterror.h"
#include "wow64.h"

#include <mutex>
#include <set>

namespace {

std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

std::set<const void*>& liveObjects()
{
    static std::set<const void*> objects;
    return objects;
}

} // namespace

TQeltKernelObject::TQeltKernelObject()
{
    std::lock_guard<std::mutex> guard(registryLock());
    liveObjects().insert(this);
}

TQeltKernelObject::~TQeltKernelObject()
{
    std::lock_guard<std::mutex> guard(registryLock());
    liveObjects().erase(this);
}

TQeltKernelObject* TQeltKernelObject::find(HANDLE handle)
{
    std::lock_guard<std::mutex> guard(registryLock());
    if (!handle || liveObjects().count(handle) == 0)
        return nullptr;
    return static_cast<TQeltKernelObject*>(handle);
}

bool TQeltKernelObject::close(HANDLE handle)
{
    TQeltKernelObject* object = find(handle);
    delete object;
    return object != nullptr;
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == GetCurrentProcess())
        return TRUE;
    if (TQeltKernelObject::close(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
