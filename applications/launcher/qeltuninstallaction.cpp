#include "qeltuninstallaction.h"

#include "qeltlog.h"
#include "qeltprogramstart.h"

#include <QDir>

TQeltUninstallAction::TQeltUninstallAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : TQeltAction(action, parent, name)
{
}

bool TQeltUninstallAction::isApplicable()
{
    const bool applicable = TQeltAction::isApplicable();
    fCommand = localizedValue(QStringLiteral("command"));
    return applicable;
}

bool TQeltUninstallAction::execute()
{
    qeltDebug(QString("Uninstall executing: %1").arg(fCommand));
    QStringList arguments = qeltCommandWords(fCommand);
    if (arguments.isEmpty())
        return true;
    const QString current = QDir::currentPath();
    const QString word = arguments.takeFirst();
    // "MsiExec.exe" is the Windows Installer beside the programs, not one
    // that the host's PATH offers; a path is taken as it is written.
    const bool hasFolder = word.contains('/') || word.contains('\\');
    qeltStartCommand(word, arguments, hasFolder ? current : QString(), current);
    return true;
}
