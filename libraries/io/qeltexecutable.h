#pragma once

#include "qeltfile.h"

#include <QString>

class QObject;
class TQeltProcess;

// The record of a located executable: a file of type 1000, enabled, with the
// kind that chooses the process factory that runs it.
class TQeltExecutable : public TQeltFile {
public:
    explicit TQeltExecutable(const QString& path, const QString& kind = QString());

    QString kind() const { return fKind; }
    void setKind(const QString& kind) { fKind = kind; }

    // A new, not yet started process object for this executable, made by the
    // factory registered under the kind (the base name when the kind is
    // empty, the default factory when none is registered), with the absolute
    // path as its program. The caller, or parent, owns it.
    virtual TQeltProcess* run(QObject* parent = nullptr) const;

private:
    QString fKind;
};
