#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QStringList kLanguages = {"ja_JP", "zh_CN", "zh_TW", "de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"};

// One message of a .ts file as the reader met it.
struct SMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // the translation's type attribute: unfinished, obsolete, vanished or empty
};

struct STsFile {
    QString path;
    QString language; // the TS element's language attribute
    QList<SMessage> messages;
    QString error;
};

STsFile readTs(const QString& path)
{
    STsFile ts;
    ts.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = "cannot open";
        return ts;
    }
    QXmlStreamReader reader(&file);
    QString context;
    SMessage message;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("TS")) {
            ts.language = reader.attributes().value("language").toString();
        } else if (name == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (name == QLatin1String("message")) {
            message = SMessage();
            message.context = context;
        } else if (name == QLatin1String("source")) {
            message.source = reader.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = reader.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = reader.attributes().value("type").toString();
            message.translation = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            ts.messages.append(message);
        }
    }
    if (reader.hasError())
        ts.error = reader.errorString();
    return ts;
}

QList<STsFile> allTsFiles()
{
    QList<STsFile> files;
    for (const char* folder : {QELT_INSTALL_L10N, QELT_LAUNCHER_L10N}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList({"*.ts"}, QDir::Files, QDir::Name))
            files.append(readTs(dir.filePath(name)));
    }
    return files;
}

// The "%1"-style markers of a text ("%1", "%L2", "%n"), sorted, so that a
// translation may reorder them but neither drop nor add one.
QStringList markers(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(?:L?\\d+|n)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    std::sort(found.begin(), found.end());
    return found;
}

// The "{name}" placeholders that substitution fills, sorted.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{[A-Za-z_][A-Za-z0-9_]*\\}"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    std::sort(found.begin(), found.end());
    return found;
}

// How many accelerators ("&" before a letter or digit, not "&&") a text holds.
int accelerators(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(?<!&)&(?!&)(?=\\w)(?![a-z]+;)"));
    int count = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

std::string where(const STsFile& ts, const SMessage& message)
{
    return QString("%1 [%2] \"%3\"").arg(QFileInfo(ts.path).fileName(), message.context, message.source).toStdString();
}

std::string text(const QString& value)
{
    return value.toStdString();
}

TEST(TranslationSourcesTest, EveryFileReadsAndNamesItsLanguage)
{
    const QList<STsFile> files = allTsFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const STsFile& ts : files) {
        EXPECT_TRUE(ts.error.isEmpty()) << text(ts.path) << ": " << text(ts.error);
        // module.language.ts
        EXPECT_EQ(QFileInfo(ts.path).completeBaseName().section('.', -1), ts.language) << text(ts.path);
        EXPECT_TRUE(kLanguages.contains(ts.language)) << text(ts.path);
    }
}

TEST(TranslationSourcesTest, EveryMessageIsFinishedAndNoneIsObsolete)
{
    for (const STsFile& ts : allTsFiles()) {
        for (const SMessage& message : ts.messages) {
            EXPECT_TRUE(message.type.isEmpty()) << where(ts, message) << " is " << text(message.type);
            if (!message.source.isEmpty()) {
                EXPECT_FALSE(message.translation.isEmpty()) << where(ts, message) << " has no translation";
            }
        }
    }
}

TEST(TranslationSourcesTest, TranslationsKeepTheMarkersPlaceholdersAndAcceleratorsOfTheirSource)
{
    for (const STsFile& ts : allTsFiles()) {
        for (const SMessage& message : ts.messages) {
            EXPECT_EQ(markers(message.source), markers(message.translation)) << where(ts, message);
            EXPECT_EQ(placeholders(message.source), placeholders(message.translation)) << where(ts, message);
            EXPECT_EQ(accelerators(message.source), accelerators(message.translation)) << where(ts, message);
        }
    }
}

TEST(TranslationSourcesTest, MarkerCheckSeesAMissingOrExtraMarker)
{
    EXPECT_NE(markers("Copy failed: %1"), markers("Kopieren fehlgeschlagen"));
    EXPECT_NE(markers("%n files"), markers("%1 Dateien"));
    EXPECT_EQ(markers("%1 of %2"), markers("%2 / %1"));
    EXPECT_NE(placeholders("{product} Setup"), placeholders("Setup"));
    EXPECT_EQ(1, accelerators("&Next"));
    EXPECT_EQ(0, accelerators("Tom && Jerry"));
    EXPECT_EQ(0, accelerators("System & Temporary"));
    EXPECT_EQ(0, accelerators("a&nbsp;b"));
}

TEST(TranslationSourcesTest, EveryLanguageHasTheModulesItsProgramsLoad)
{
    const QDir install(QString::fromUtf8(QELT_INSTALL_L10N));
    const QDir launcher(QString::fromUtf8(QELT_LAUNCHER_L10N));
    const QStringList modules = {"zkfw", "kfw_setup", "kfwbase", "kfwbrowser", "kfwio",
                                 "kfwpayload", "kfwplugin", "kfwui", "kfwxml"};
    for (const QString& language : kLanguages) {
        for (const QString& module : modules)
            EXPECT_TRUE(install.exists(QString("%1.%2.ts").arg(module, language))) << text(module) << " " << text(language);
        const bool carriesInstall = language == "ja_JP" || language == "zh_CN";
        EXPECT_EQ(carriesInstall, install.exists(QString("install.%1.ts").arg(language))) << text(language);
        EXPECT_TRUE(launcher.exists(QString("brisca.%1.ts").arg(language))) << text(language);
    }
}

TEST(TranslationSourcesTest, ModulesWithoutMessagesStayEmptyAndTheOthersAreNot)
{
    for (const STsFile& ts : allTsFiles()) {
        const QString module = QFileInfo(ts.path).fileName().section('.', 0, 0);
        const bool empty = QStringList{"kfwbrowser", "kfwio", "kfwpayload", "kfwxml"}.contains(module);
        EXPECT_EQ(empty, ts.messages.isEmpty()) << text(ts.path);
    }
}

TEST(TranslationSourcesTest, EveryLanguageOfAModuleHoldsTheSameMessages)
{
    QMap<QString, QStringList> keysOf; // "module language" -> its messages
    for (const STsFile& ts : allTsFiles()) {
        const QString module = QFileInfo(ts.path).fileName().section('.', 0, 0);
        QStringList keys;
        for (const SMessage& message : ts.messages)
            keys.append(message.context + '\x04' + message.source + '\x04' + message.comment);
        keys.sort();
        keysOf.insert(module + ' ' + ts.language, keys);
    }
    for (auto it = keysOf.cbegin(); it != keysOf.cend(); ++it) {
        const QString module = it.key().section(' ', 0, 0);
        const QString reference = module + (module == "install" ? " ja_JP" : " de_DE");
        EXPECT_EQ(keysOf.value(reference), it.value()) << text(it.key());
    }
}

TEST(TranslationSourcesTest, TheMainWindowModulesHoldOnlyItsContext)
{
    for (const STsFile& ts : allTsFiles()) {
        const QString module = QFileInfo(ts.path).fileName().section('.', 0, 0);
        for (const SMessage& message : ts.messages) {
            if (module == "zkfw" || module == "install") {
                EXPECT_EQ("frmTabekoWiz", message.context) << where(ts, message);
            } else if (module == "kfwui") {
                EXPECT_EQ("@default", message.context) << where(ts, message);
            } else if (module == "brisca") {
                EXPECT_EQ("TQeltBrisca", message.context) << where(ts, message);
            }
        }
    }
}

} // namespace
