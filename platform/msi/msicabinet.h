#pragma once

// Extracting the files of a cabinet through libgcab.

#include <QString>

#include <functional>
#include <gio/gio.h>

namespace qeltmsi {

class Cabinet {
public:
    enum Choice { Extract, Skip, Stop };
    // Asked before each file of the cabinet, with its name in the cabinet
    // (a package's File key) and size.
    using Chooser = std::function<Choice(const QString& name, qint64 size)>;

    // Extracts into directory, under their names in the cabinet, the files
    // that choose answers Extract for. False when the cabinet cannot be read
    // or written out (error says why) or when choose answered Stop.
    static bool extract(GInputStream* stream, const QString& directory, const Chooser& choose, QString& error);
};

} // namespace qeltmsi
