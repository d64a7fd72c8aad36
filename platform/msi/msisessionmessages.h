#pragma once

// What a running install tells the external user interface: the messages
// Windows Installer sends, in its texts and progress records. Every call
// answers false once the interface has answered IDCANCEL to any message,
// and sends nothing more after that.

#include "msi.h"

#include <QString>

namespace qeltmsi {

class SessionMessages {
public:
    // The language and caption records of COMMONDATA.
    bool begin(int language, const QString& caption);
    // ACTIONSTART "Action hh:mm:ss: name. description", after INFO "Action start hh:mm:ss: name.".
    bool actionStart(const QString& action, const QString& description);
    bool actionData(const QString& text);
    // A reset of the bar: total ticks, forward; script announces the
    // generation of the execution script.
    bool resetProgress(qint64 total, bool script);
    // Action information: ticks per ACTIONDATA message, or none.
    bool actionInfo(int ticks, bool perActionData);
    // A report that ticks more are done.
    bool advance(qint64 ticks);
    bool info(const QString& text);
    // An error message; the install ends with its own result.
    bool error(int code, const QString& text);

    bool isCancelled() const { return fCancelled; }

private:
    bool deliver(INSTALLMESSAGE kind, UINT flags, const QString& text);
    int ticks(qint64 amount) const;

    bool fCancelled = false;
    // Byte counts beyond what a progress field holds are given in KiB.
    int fShift = 0;
};

} // namespace qeltmsi
