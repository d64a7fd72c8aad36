#include "msiexeccommand.h"

#include <QFileInfo>

namespace {

// Host paths start with "/" as options do: an argument with a second "/",
// or naming a file that is there, is a path.
bool isOption(const QString& argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) < 0
        && !QFileInfo::exists(argument);
}

// A value in quotes when it needs them, inner quotes doubled.
QString quoted(const QString& value)
{
    if (!value.isEmpty() && !value.contains(QLatin1Char(' ')) && !value.contains(QLatin1Char('\t'))
        && !value.contains(QLatin1Char('"')))
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool TMsiExecCommand::parse(const QStringList& arguments)
{
    for (int index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (isOption(argument)) {
            if (!takeOption(argument.mid(1), arguments, index))
                return false;
        } else if (argument.contains(QLatin1Char('=')) && !argument.startsWith(QLatin1Char('='))) {
            addProperty(argument);
        } else {
            return false;
        }
    }
    return action != NoAction && !target.isEmpty();
}

bool TMsiExecCommand::takeOption(const QString& option, const QStringList& arguments, int& index)
{
    const QString lower = option.toLower();
    // The value of an option: glued to it ("/X{code}") or the next argument.
    const auto value = [&](int letters) -> QString {
        if (option.size() > letters)
            return option.mid(letters);
        if (index + 1 < arguments.size() && !isOption(arguments.at(index + 1)))
            return arguments.at(++index);
        return QString();
    };
    if (lower == QLatin1String("package") || lower == QLatin1String("uninstall") || lower == QLatin1String("update"))
        return takeAction(lower == QLatin1String("package")     ? Install
                              : lower == QLatin1String("update") ? Patch
                                                                 : Uninstall,
                          value(option.size()));
    if (lower == QLatin1String("quiet"))
        quiet = None;
    else if (lower == QLatin1String("passive"))
        quiet = Basic;
    else if (lower == QLatin1String("norestart"))
        addProperty(QStringLiteral("REBOOT=ReallySuppress"));
    else if (lower == QLatin1String("forcerestart"))
        addProperty(QStringLiteral("REBOOT=Force"));
    else if (lower == QLatin1String("promptrestart"))
        return true;
    else if (lower == QLatin1String("q") || lower.startsWith(QLatin1String("qn")))
        quiet = None;
    else if (lower.startsWith(QLatin1String("qb")))
        quiet = Basic;
    else if (lower == QLatin1String("qr"))
        quiet = Reduced;
    else if (lower == QLatin1String("qf"))
        quiet = Full;
    else if (lower.startsWith(QLatin1Char('l')) || lower == QLatin1String("log"))
        // A log file: the stand-in writes none, but the name is taken.
        return !value(lower == QLatin1String("log") ? 3 : option.size()).isEmpty();
    else if (lower.startsWith(QLatin1Char('i')))
        return takeAction(Install, value(1));
    else if (lower.startsWith(QLatin1Char('x')))
        return takeAction(Uninstall, value(1));
    else if (lower.startsWith(QLatin1Char('p')))
        return takeAction(Patch, value(1));
    else
        return false;
    return true;
}

bool TMsiExecCommand::takeAction(Action kind, const QString& value)
{
    if (action != NoAction || value.isEmpty())
        return false;
    action = kind;
    target = value;
    return true;
}

void TMsiExecCommand::addProperty(const QString& setting)
{
    const int equals = setting.indexOf(QLatin1Char('='));
    if (!properties.isEmpty())
        properties += QLatin1Char(' ');
    properties += setting.left(equals + 1) + quoted(setting.mid(equals + 1));
}
