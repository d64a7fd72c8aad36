#include "commandline.h"

#include "lasterror.h"
#include "localmem.h"
#include "module.h"
#include "winstring_p.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace {

bool isBlank(QChar c)
{
    return c == ' ' || c == '\t';
}

QStringList processArguments()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> parts = file.readAll().split('\0');
    // Every argument ends with a null, so the split leaves one empty part at the end.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList arguments;
    for (const QByteArray& part : parts)
        arguments.append(QFile::decodeName(part));
    return arguments;
}

QString quoteProgramName(const QString& name)
{
    const bool needsQuotes = name.isEmpty() || name.contains(' ') || name.contains('\t');
    return needsQuotes ? '"' + name + '"' : name;
}

QString quoteArgument(const QString& argument)
{
    const bool plain = !argument.isEmpty() && !argument.contains(' ') && !argument.contains('\t')
                       && !argument.contains('"');
    if (plain)
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            quoted += QString(2 * backslashes + 1, '\\') + '"';
        else
            quoted += QString(backslashes, '\\') + c;
        backslashes = 0;
    }
    return quoted + QString(2 * backslashes, '\\') + '"';
}

QString buildCommandLine()
{
    const QStringList arguments = processArguments();
    QStringList quoted;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        quoted.append(i == 0 ? quoteProgramName(arguments[i]) : quoteArgument(arguments[i]));
    return quoted.join(' ');
}

QString readProgramName(const QString& line, qsizetype& position)
{
    QString name;
    bool inQuotes = false;
    for (; position < line.size(); ++position) {
        const QChar c = line[position];
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && isBlank(c))
            break;
        else
            name += c;
    }
    return name;
}

QString readArgument(const QString& line, qsizetype& position)
{
    QString argument;
    bool inQuotes = false;
    while (position < line.size()) {
        const QChar c = line[position];
        if (c == '\\') {
            qsizetype backslashes = 0;
            while (position + backslashes < line.size() && line[position + backslashes] == '\\')
                ++backslashes;
            position += backslashes;
            const bool beforeQuote = position < line.size() && line[position] == '"';
            argument += QString(beforeQuote ? backslashes / 2 : backslashes, '\\');
            if (beforeQuote && backslashes % 2 == 1) {
                argument += '"';
                ++position;
            }
        } else if (c == '"') {
            if (inQuotes && position + 1 < line.size() && line[position + 1] == '"') {
                argument += '"';
                position += 2;
                inQuotes = false;
            } else {
                inQuotes = !inQuotes;
                ++position;
            }
        } else if (!inQuotes && isBlank(c)) {
            break;
        } else {
            argument += c;
            ++position;
        }
    }
    return argument;
}

QStringList splitCommandLine(const QString& line)
{
    qsizetype position = 0;
    QStringList arguments{readProgramName(line, position)};
    for (;;) {
        while (position < line.size() && isBlank(line[position]))
            ++position;
        if (position >= line.size())
            break;
        arguments.append(readArgument(line, position));
    }
    return arguments;
}

QString programFileName()
{
    WCHAR buffer[4096];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, sizeof buffer / sizeof buffer[0]);
    return length > 0 && length < sizeof buffer / sizeof buffer[0] ? QString::fromUtf16(buffer, length) : QString();
}

LPWSTR* packArguments(const QStringList& arguments)
{
    SIZE_T bytes = (arguments.size() + 1) * sizeof(LPWSTR);
    for (const QString& argument : arguments)
        bytes += (argument.size() + 1) * sizeof(WCHAR);
    LPWSTR* pointers = static_cast<LPWSTR*>(LocalAlloc(LMEM_FIXED, bytes));
    if (!pointers)
        return nullptr;
    LPWSTR text = reinterpret_cast<LPWSTR>(pointers + arguments.size() + 1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        pointers[i] = text;
        text = std::copy(qeltwin::wide(arguments[i]), qeltwin::wide(arguments[i]) + arguments[i].size(), text);
        *text++ = 0;
    }
    pointers[arguments.size()] = nullptr;
    return pointers;
}

} // namespace

LPWSTR GetCommandLineW()
{
    static std::vector<WCHAR> line = [] {
        const QString text = buildCommandLine();
        std::vector<WCHAR> characters(qeltwin::wide(text), qeltwin::wide(text) + text.size());
        characters.push_back(0);
        return characters;
    }();
    return line.data();
}

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs)
{
    if (!numArgs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const QString line = qeltwin::toQString(commandLine);
    const QStringList arguments = line.isEmpty() ? QStringList{programFileName()} : splitCommandLine(line);
    LPWSTR* result = packArguments(arguments);
    if (result)
        *numArgs = static_cast<int>(arguments.size());
    return result;
}
