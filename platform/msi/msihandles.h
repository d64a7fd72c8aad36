#pragma once

// The handles of the Windows Installer stand-in. Every open handle names one
// object; handle numbers count up and are not given out again while the
// process runs, so a closed handle is refused instead of reaching another
// object. Objects are shared: a view keeps its database alive after the
// database's own handle is closed, as Windows does.

#include "msi.h"

#include <map>
#include <memory>
#include <mutex>

namespace qeltmsi {

// Base of every object behind a handle (database, view, record, summary
// information; later products and install sessions).
class Object {
public:
    virtual ~Object() = default;
};

class HandleTable {
public:
    // The one table of the process.
    static HandleTable& instance();

    MSIHANDLE add(std::shared_ptr<Object> object);
    // The object of type T behind an open handle, or null.
    template <typename T>
    std::shared_ptr<T> find(MSIHANDLE handle)
    {
        return std::dynamic_pointer_cast<T>(lookup(handle));
    }
    bool close(MSIHANDLE handle);
    // Closes every handle and answers how many there were.
    UINT closeAll();

private:
    std::shared_ptr<Object> lookup(MSIHANDLE handle);

    std::mutex fLock;
    std::map<MSIHANDLE, std::shared_ptr<Object>> fObjects;
    MSIHANDLE fNext = 1;
};

// Shorthands for the table of the process.
MSIHANDLE addHandle(std::shared_ptr<Object> object);
template <typename T>
std::shared_ptr<T> findHandle(MSIHANDLE handle)
{
    return HandleTable::instance().find<T>(handle);
}

} // namespace qeltmsi
