#include "qeltinstalllanguage.h"

#include "qeltlocale.h"

#include <QByteArray>

namespace {

struct SLanguageTag {
    const char* code;
    const char* tags[2];
};

// Tried in this order; the first pair of which one tag occurs wins.
const SLanguageTag languageTags[] = {
    {"en_US", {"_en_US", "_English"}},
    {"ja_JP", {"_ja_JP", "_Japanese"}},
    {"zh_CN", {"_zh_CN", "_SimplifiedChinese"}},
    {"zh_TW", {"_zh_TW", "_TraditionalChinese"}},
    {"de_DE", {"_de_DE", "_German"}},
    {"es_ES", {"_es_ES", "_Spanish"}},
    {"fr_FR", {"_fr_FR", "_French"}},
    {"it_IT", {"_it_IT", "_Italian"}},
    {"ko_KR", {"_ko_KR", "_Korean"}},
};

// English needs no table: the texts of the code are the English originals.
QString tableOfTag(const QString& code)
{
    return code == QLatin1String("en_US") ? QString() : code;
}

} // namespace

QString qeltCatalogueLanguageOfLocale(const QString& locale)
{
    for (const char* whole : {"ja_JP", "zh_CN", "zh_TW"}) {
        if (locale == QLatin1String(whole))
            return locale;
    }
    const QString language = locale.left(2);
    for (const char* code : {"de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"}) {
        if (language == QLatin1String(code, 2))
            return QString::fromLatin1(code);
    }
    return QString();
}

QString qeltProgramBaseName(const QString& programPath)
{
    const QString fileName = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    return fileName.section(QLatin1Char('.'), 0, 0);
}

QString qeltLanguageTagOf(const QString& baseName)
{
    for (const SLanguageTag& entry : languageTags) {
        for (const char* tag : entry.tags) {
            if (baseName.contains(QLatin1String(tag), Qt::CaseInsensitive))
                return QString::fromLatin1(entry.code);
        }
    }
    return QString();
}

QString qeltChooseInstallLanguage(const QString& programPath)
{
    const QString locale = qeltLocale();
    QString language = qeltCatalogueLanguageOfLocale(locale);
    if (!language.isNull() && language != locale)
        qeltSetLocale(language);

    const QString tagged = qeltLanguageTagOf(qeltProgramBaseName(programPath));
    if (tagged.isNull())
        return language;
    qeltSetLocale(tagged);
    qputenv("LANG", tagged.toLatin1());
    return tableOfTag(tagged);
}
