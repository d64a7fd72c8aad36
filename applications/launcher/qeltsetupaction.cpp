#include "qeltsetupaction.h"

#include "hostpath.h"
#include "qeltlog.h"
#include "qeltprogramstart.h"
#include "qeltxmlnode.h"

#include <QDir>

namespace {

// The folder part of a command's first word as written, and the file name
// that replaces the word; the folder is empty when the word names none.
QString takeFolderPart(QString& word)
{
    // Menu files written for Windows separate folders with "\".
    const QString path = qeltHostPath(word);
    const qsizetype slash = path.lastIndexOf('/');
    word = path.mid(slash + 1);
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

TQeltSetupAction::TQeltSetupAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : TQeltAction(action, parent, name)
{
}

bool TQeltSetupAction::execute()
{
    const QString command = element()->value(QStringLiteral("command"));
    qeltDebug(QString("Executing %1").arg(command));
    const QString current = QDir::currentPath();

    QStringList arguments = qeltCommandWords(command);
    const QString folder = arguments.isEmpty() ? QString() : takeFolderPart(arguments.first());
    // An absolute folder stands as it is: joined behind the current
    // directory it would name a folder that does not exist.
    const QString working = QDir::isAbsolutePath(folder) ? folder : QString("%1/%2").arg(current, folder);

    qeltDebug(QString("Current Working Directory is %1").arg(current));
    if (!folder.isEmpty()) {
        qeltDebug(QString("Setting Current Working Directory to %1").arg(working));
        QDir::setCurrent(working);
    }
    if (!arguments.isEmpty()) {
        // The installer is the one in its own folder, never one found elsewhere.
        const QString program = arguments.takeFirst();
        qeltStartCommand(program, arguments, working, working);
    }
    QDir::setCurrent(current);
    qeltDebug(QString("Restored current working directory to %1").arg(current));
    return true;
}
