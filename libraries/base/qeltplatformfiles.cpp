// The path and file services of qeltplatform.h.

#include "qeltplatform.h"

#include "environment.h"
#include "hostfiles.h"
#include "hostpath.h"
#include "shortpath.h"
#include "winstring.h"

#include <QFileInfo>

#include <climits>
#include <vector>

namespace {

QString normalisedPath(const QString& path)
{
    return QDir::cleanPath(qeltHostPath(path));
}

bool isBlankOrTab(QChar c)
{
    return c == ' ' || c == '\t';
}

} // namespace

QString qeltExpandEnvironment(const QString& text)
{
    std::vector<WCHAR> buffer(1024);
    DWORD size = ExpandEnvironmentStringsW(qeltwin::wide(text), buffer.data(), DWORD(buffer.size()));
    if (size > buffer.size()) {
        buffer.resize(size);
        size = ExpandEnvironmentStringsW(qeltwin::wide(text), buffer.data(), DWORD(buffer.size()));
    }
    if (size == 0 || size > buffer.size())
        return text;
    return QString::fromUtf16(buffer.data(), size - 1);
}

QString qeltShortPathName(const QString& path)
{
    std::vector<WCHAR> buffer(260);
    DWORD length = GetShortPathNameW(qeltwin::wide(path), buffer.data(), DWORD(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = GetShortPathNameW(qeltwin::wide(path), buffer.data(), DWORD(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return path;
    return QString::fromUtf16(buffer.data(), length);
}

bool qeltSamePath(const QString& a, const QString& b)
{
    // File names on this host differ by case, so the case counts.
    return normalisedPath(a) == normalisedPath(b);
}

bool qeltIsLocalPath(const QString&)
{
    return true;
}

bool qeltCanCreateFile(const QString& path, bool keep)
{
    if (path.isEmpty())
        return false;
    if (qeltEntryExists(path))
        return qeltIsWritableEntry(path);
    return qeltCreateNewFile(path, keep);
}

bool qeltCanCreateDir(const QString& path, bool keep)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    const QString name = info.absoluteFilePath();
    if (qeltEntryExists(name))
        return qeltIsWritableEntry(name);
    return !info.fileName().isEmpty() && qeltCreateNewDirectory(name, keep);
}

bool qeltIsDirEmpty(const QDir& dir)
{
    QDir::Filters filters = dir.filter();
    if (filters == QDir::NoFilter)
        filters = QDir::AllEntries;
    // A directory that holds only dot files or a dangling link is not empty.
    filters |= QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return dir.entryList(filters, dir.sorting()).isEmpty();
}

bool qeltUniqueFileName(const QString& dir, QString& name, const QString& pattern, int& n, int max)
{
    const QDir directory(dir);
    if (!directory.exists())
        return false;
    // A wide counter, so that a max of INT_MAX cannot overflow.
    for (qint64 number = n; number <= max; ++number) {
        const QString candidate = number == 0 && !name.isEmpty() ? name
                                                                  : QString(pattern).replace("%1", QString::number(number));
        n = static_cast<int>(qMin<qint64>(number + 1, INT_MAX));
        if (!qeltEntryExists(directory.absoluteFilePath(candidate))) {
            name = candidate;
            return true;
        }
    }
    return false;
}

bool qeltMakePath(const QString& path)
{
    const QDir directory(path);
    if (directory.exists())
        return true;
    const QString absolute = QDir::cleanPath(directory.absolutePath());
    if (QDir(absolute).isRoot())
        return false;
    const QFileInfo info(absolute);
    if (!qeltMakePath(info.path()))
        return false;
    return QDir(info.path()).mkdir(info.fileName());
}

QStringList qeltSplitCommandLine(const QString& line)
{
    enum { BetweenWords, InPlainWord, InQuotes } state = BetweenWords;
    QStringList words;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            words.append(word);
        word.clear();
        state = BetweenWords;
    };
    for (QChar c : line) {
        switch (state) {
        case BetweenWords:
            if (c == '"')
                state = InQuotes;
            else if (!isBlankOrTab(c)) {
                word += c;
                state = InPlainWord;
            }
            break;
        case InPlainWord:
            if (isBlankOrTab(c))
                endWord();
            else
                word += c;
            break;
        case InQuotes:
            if (c == '"')
                endWord();
            else
                word += c;
            break;
        }
    }
    endWord();
    return words;
}
