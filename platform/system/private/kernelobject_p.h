#pragma once

// The objects behind the handles that stand-ins hand out. Every live object
// is registered, so a stale or made-up handle is recognised and refused
// instead of being dereferenced.

#include "wintypes.h"

class TQeltKernelObject {
public:
    TQeltKernelObject();
    virtual ~TQeltKernelObject();
    TQeltKernelObject(const TQeltKernelObject&) = delete;
    TQeltKernelObject& operator=(const TQeltKernelObject&) = delete;

    HANDLE handle() { return this; }

    // The live object of type T behind a handle, or null.
    template <typename T>
    static T* lookup(HANDLE handle) { return dynamic_cast<T*>(find(handle)); }

    // Destroys the object behind a handle; false when there is none.
    static bool close(HANDLE handle);

private:
    static TQeltKernelObject* find(HANDLE handle);
};
