#include "qeltcommandline.h"

#include "qeltglobals.h"
#include "qeltlog.h"

#include <QRegularExpression>

TQeltCommandLine::TQeltCommandLine(int argc, char** argv)
{
    parse(argc, argv);
}

TQeltCommandLine::TQeltCommandLine(const QStringList& arguments)
{
    parse(arguments);
}

QString TQeltCommandLine::at(int i) const
{
    if (i < 0 || i >= count())
        return QString();
    return fArguments.at(i);
}

void TQeltCommandLine::parse(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parse(arguments);
}

void TQeltCommandLine::parse(const QStringList& arguments)
{
    bool assignmentFollows = false;
    for (const QString& argument : arguments) {
        if (assignmentFollows) {
            setParameter(argument);
            assignmentFollows = false;
            continue;
        }
        if (!argument.startsWith(QLatin1Char('-'))) {
            fArguments << argument;
            continue;
        }
        const qsizetype p = argument.indexOf(QLatin1Char('p'), 1);
        if (p < 0)
            continue;
        if (p + 1 < argument.size())
            setParameter(argument.mid(p + 1));
        else
            assignmentFollows = true;
    }
}

void TQeltCommandLine::setParameter(const QString& text)
{
    // Names are letters, digits, "_" and "-" in any script; the value runs to
    // the end of the text, line breaks included.
    static const QRegularExpression assignment(QStringLiteral("([\\w_-]+)=(.+)"),
                                               QRegularExpression::UseUnicodePropertiesOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = assignment.match(text);
    if (!match.hasMatch())
        return;
    const QString name = match.captured(1);
    const QString value = match.captured(2);
    qeltSetString(name, value, false);
    qeltDebug(QStringLiteral("Setting Command Line Parameter: %1 = %2").arg(name, value));
}
