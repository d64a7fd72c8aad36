#pragma once

#include "qeltfilelist.h"

// A file list whose new records are executables without a kind.
class TQeltExecutableList : public TQeltFileList {
    Q_OBJECT
public:
    using TQeltFileList::TQeltFileList;

    // A new TQeltExecutable of the path, or null when the path is held already.
    TQeltFile* add(const QString& path) override;
};
