#include "qeltcatalogue.h"

#include <QCoreApplication>
#include <QTranslator>

// The tables, generated at build time from the catalogue files.
extern const SQeltCatalogue qeltCatalogues_ja_JP[];
extern const SQeltCatalogue qeltCatalogues_zh_CN[];
extern const SQeltCatalogue qeltCatalogues_zh_TW[];
extern const SQeltCatalogue qeltCatalogues_de_DE[];
extern const SQeltCatalogue qeltCatalogues_es_ES[];
extern const SQeltCatalogue qeltCatalogues_fr_FR[];
extern const SQeltCatalogue qeltCatalogues_it_IT[];
extern const SQeltCatalogue qeltCatalogues_ko_KR[];

namespace {

struct SLanguageTable {
    const char* language;
    const SQeltCatalogue* table;
};

const SLanguageTable languageTables[] = {
    {"ja_JP", qeltCatalogues_ja_JP},
    {"zh_CN", qeltCatalogues_zh_CN},
    {"zh_TW", qeltCatalogues_zh_TW},
    {"de_DE", qeltCatalogues_de_DE},
    {"es_ES", qeltCatalogues_es_ES},
    {"fr_FR", qeltCatalogues_fr_FR},
    {"it_IT", qeltCatalogues_it_IT},
    {"ko_KR", qeltCatalogues_ko_KR},
};

} // namespace

QStringList qeltCatalogueLanguages()
{
    QStringList languages;
    for (const SLanguageTable& entry : languageTables)
        languages << QString::fromLatin1(entry.language);
    return languages;
}

const SQeltCatalogue* qeltCatalogueTable(const QString& language)
{
    for (const SLanguageTable& entry : languageTables) {
        if (language == QLatin1String(entry.language))
            return entry.table;
    }
    return nullptr;
}

int qeltInstallCatalogues(const SQeltCatalogue* table)
{
    int installed = 0;
    for (const SQeltCatalogue* entry = table; entry && entry->data; ++entry) {
        // The application owns the translator; the bytes are static and outlive it.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(entry->data, entry->size)) {
            delete translator;
            continue;
        }
        // An empty catalogue loads but is refused here; it has nothing to translate anyway.
        QCoreApplication::installTranslator(translator);
        ++installed;
    }
    return installed;
}
