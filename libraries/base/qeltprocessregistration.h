#pragma once

#include "qeltprocess.h"

#include <QString>

// Registers a process factory under a kind name for as long as the object
// lives. A later registration of the same name replaces an earlier one; the
// destructor removes the name only while it still holds this registration, so
// an outlived earlier registration cannot take a newer one with it.
class TQeltProcessRegistration {
public:
    TQeltProcessRegistration(const QString& kind, TQeltProcessFactory factory);
    ~TQeltProcessRegistration();
    TQeltProcessRegistration(const TQeltProcessRegistration&) = delete;
    TQeltProcessRegistration& operator=(const TQeltProcessRegistration&) = delete;

    // The factory registered under kind, or null when there is none.
    static TQeltProcessFactory lookup(const QString& kind);

private:
    QString fKind;
};
