#include "msihandles.h"

#include <vector>

namespace qeltmsi {

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

MSIHANDLE HandleTable::add(std::shared_ptr<Object> object)
{
    std::lock_guard<std::mutex> guard(fLock);
    // After 2^32 handles the numbers wrap; 0 and open handles are skipped.
    while (fNext == 0 || fObjects.count(fNext) != 0)
        ++fNext;
    const MSIHANDLE handle = fNext++;
    fObjects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<Object> HandleTable::lookup(MSIHANDLE handle)
{
    std::lock_guard<std::mutex> guard(fLock);
    const auto found = fObjects.find(handle);
    return found == fObjects.end() ? nullptr : found->second;
}

bool HandleTable::close(MSIHANDLE handle)
{
    std::shared_ptr<Object> object;
    {
        std::lock_guard<std::mutex> guard(fLock);
        const auto found = fObjects.find(handle);
        if (found == fObjects.end())
            return false;
        object = std::move(found->second);
        fObjects.erase(found);
    }
    // Released outside the lock: an object's destructor may close handles of its own.
    object.reset();
    return true;
}

UINT HandleTable::closeAll()
{
    std::map<MSIHANDLE, std::shared_ptr<Object>> objects;
    {
        std::lock_guard<std::mutex> guard(fLock);
        objects.swap(fObjects);
    }
    return UINT(objects.size());
}

MSIHANDLE addHandle(std::shared_ptr<Object> object)
{
    return HandleTable::instance().add(std::move(object));
}

} // namespace qeltmsi

UINT MsiCloseHandle(MSIHANDLE handle)
{
    // Closing 0 is allowed and does nothing, as on Windows.
    if (handle == 0)
        return ERROR_SUCCESS;
    return qeltmsi::HandleTable::instance().close(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

UINT MsiCloseAllHandles(void)
{
    return qeltmsi::HandleTable::instance().closeAll();
}
