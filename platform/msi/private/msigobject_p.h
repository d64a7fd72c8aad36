/*
 * Ties the lifetime of GLib objects and errors to C++ scopes, so that early returns release them
 * too.
 */
#pragma once

// Ownership of libmsi's objects and errors.

#include <libmsi.h>

#include <QString>

#include <memory>

namespace qeltmsi {

struct GObjectRelease {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};

// Takes over a reference the caller already owns and adds none.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

// A GError slot that frees what it receives.
class GErrorSlot {
public:
    GErrorSlot() = default;
    // A copy would free the same error twice.
    GErrorSlot(const GErrorSlot&) = delete;
    GErrorSlot& operator=(const GErrorSlot&) = delete;
    ~GErrorSlot() { g_clear_error(&fError); }

    // Lets &slot stand for the GError** argument of a GLib call. GLib expects it to point to null,
    // so a slot that holds an error must not be passed again.
    GError** operator&() { return &fError; }
    bool isSet() const { return fError != nullptr; }
    bool is(GQuark domain, int code) const { return fError && g_error_matches(fError, domain, code); }
    QString message() const { return fError ? QString::fromUtf8(fError->message) : QString(); }

private:
    GError* fError = nullptr;
};

} // namespace qeltmsi
