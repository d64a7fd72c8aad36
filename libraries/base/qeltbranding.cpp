#include "qeltbranding.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltplatform.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Rows "tag:expression"; the expressions are case-sensitive and meet lower-case text.
const char* const kPathRows[] = {
    "vexo:\\/taviq.*\\/",   "ubra:\\/pelnor.*\\/", "ubra:\\/drusk.*\\/",
    "vexo:\\/quilmet.*\\/", "vexo:\\/yarlo.*\\/",  "vexo:\\/brimsel.*\\/",
    "vexo:\\/chandro.*\\/", "vexo:\\/ulvatt.*\\/", "vexo:\\/mireth.*\\/",
};
const char* const kPeerRows[] = {
    "vexo:ostrel|ulvatt|chandro|yarlo|brimsel|quilmet|mireth",
    "ubra:pelnor",
};

struct SBrandingMatch {
    QString tag;
    QString expression;
};

template <std::size_t N>
SBrandingMatch firstMatch(const char* const (&rows)[N], const QString& text)
{
    for (const char* row : rows) {
        const QString line = QString::fromLatin1(row);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString expression = line.mid(colon + 1);
        if (QRegularExpression(expression).match(text).hasMatch())
            return {line.left(colon), expression};
    }
    return {};
}

// The settings value name of the directory's tag: the whole directory forms
// one name below BrandingSuffix.
QString persistenceName(const QString& directory)
{
    QString name = directory;
    name.replace(QLatin1Char('/'), QStringLiteral("!{BS}"));
    return QStringLiteral("BrandingSuffix/%1").arg(name);
}

QString peerNames(const QString& directory)
{
    const QStringList entries = QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    return entries.join(QLatin1Char('/')).toLower();
}

} // namespace

QString qeltBrandingTag()
{
    static bool initialised = false;
    static QString tag;
    if (!initialised) {
        tag = qeltLookupString(QStringLiteral("brand"));
        initialised = true;
    }
    if (!tag.isEmpty())
        return tag;

    const QString directory = qeltAppDirectory();
    if (directory.isEmpty()) {
        qeltError(QStringLiteral("branding tag asked for before the application directory is known"));
        return tag;
    }
    const QString name = persistenceName(directory);
    tag = qeltLookupString(name);
    if (!tag.isEmpty()) {
        qeltDebug(QStringLiteral("reading persistent branding tag for key %1 = %2").arg(name, tag));
    } else if (const SBrandingMatch match = firstMatch(kPathRows, directory.toLower()); !match.tag.isEmpty()) {
        tag = match.tag;
        qeltDebug(QStringLiteral("Determined branding tag from path: %1 = %2").arg(tag, match.expression));
    } else if (const SBrandingMatch match = firstMatch(kPeerRows, peerNames(directory)); !match.tag.isEmpty()) {
        tag = match.tag;
        qeltDebug(QStringLiteral("Determined branding tag from peers: %1 = %2").arg(tag, match.expression));
    }
    if (!tag.isEmpty()) {
        qeltSetString(name, tag, true);
        qeltSetString(QStringLiteral("brand"), tag, false);
    }
    return tag;
}
