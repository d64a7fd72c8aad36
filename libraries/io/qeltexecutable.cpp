#include "qeltexecutable.h"

#include "qeltprocess.h"

TQeltExecutable::TQeltExecutable(const QString& path, const QString& kind)
    : TQeltFile(path)
    , fKind(kind)
{
}

TQeltProcess* TQeltExecutable::run(QObject* parent) const
{
    const QString selector = fKind.isEmpty() ? baseName() : fKind;
    return TQeltProcess::factory(selector)(absFilePath(), parent);
}
