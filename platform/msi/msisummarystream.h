#pragma once

// The summary information stream of a package ("\005SummaryInformation"),
// read by the stand-in itself from the stream's bytes: a property set with
// one section, each property a typed value. The stand-in does not take the
// values from libmsi, whose reader keeps a string pointer for a property
// that a damaged stream gives twice or with another type.

#include "msi.h"

#include <QByteArray>
#include <QMap>

#include <optional>

namespace qeltmsi {

class SummaryStream {
public:
    struct SValue {
        UINT type = 0; // VT_I2, VT_I4, VT_LPSTR or VT_FILETIME
        INT integer = 0;
        quint64 fileTime = 0;
        QByteArray text; // without its terminating zero
    };

    // The properties of a stream; nothing when the stream is damaged: cut
    // short, an offset outside it, a property given twice, or a property of
    // the Windows Installer's set with another type than its own.
    static std::optional<SummaryStream> parse(const QByteArray& bytes);

    // The property with that id; a value of type VT_EMPTY when it is not set.
    SValue value(UINT property) const { return fValues.value(property); }

private:
    QMap<UINT, SValue> fValues;
};

} // namespace qeltmsi
