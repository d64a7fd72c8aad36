#include "qeltcatalogue.h"
#include "qeltinstalllanguage.h"
#include "qeltinstallmain.h"
#include "qeltlocale.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// One start of the installer: the system's LANG, the name it was started
// under and its arguments, and what it must choose.
struct SLanguageCase {
    const char* name;
    const char* systemLang;
    const char* program;
    QStringList arguments;
    const char* table; // nullptr: no catalogues
    const char* locale;
    const char* lang; // LANG afterwards, in this process and its children
    const char* setting = nullptr; // the LANG setting, when there is one
};

void PrintTo(const SLanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<SLanguageCase> languageCases()
{
    return {
        {"GermanVariantTurnsIntoGerman", "de_AT.UTF-8", "/opt/disc/setup", {}, "de_DE", "de_DE", "de_AT.UTF-8"},
        {"JapaneseWithoutCountryHasNoTable", "ja", "/opt/disc/setup", {}, nullptr, "ja", "ja"},
        {"HongKongChineseHasNoTable", "zh_HK.UTF-8", "/opt/disc/setup", {}, nullptr, "zh_HK", "zh_HK.UTF-8"},
        {"TraditionalChineseAsTheWholeCode", "zh_TW.UTF-8", "/opt/disc/setup", {}, "zh_TW", "zh_TW", "zh_TW.UTF-8"},
        {"KoreanByItsLanguage", "ko", "/opt/disc/setup", {}, "ko_KR", "ko_KR", "ko"},
        {"GermanNameOnJapaneseSystem", "ja_JP.UTF-8", "/opt/disc/Setup_German", {}, "de_DE", "de_DE", "de_DE"},
        {"NameTagIgnoresCase", "en_US.UTF-8", "/opt/disc/SETUP_JAPANESE.EXE", {}, "ja_JP", "ja_JP", "ja_JP"},
        {"CodeTagInTheName", "en_US.UTF-8", "/opt/disc/setup_zh_CN", {}, "zh_CN", "zh_CN", "zh_CN"},
        {"TagBehindTheFirstDotIsNotRead", "fr_FR.UTF-8", "/opt/disc/setup.de_DE.exe", {}, "fr_FR", "fr_FR", "fr_FR.UTF-8"},
        {"TagInTheFolderIsNotRead", "it_IT.UTF-8", "/opt/Setup_German/setup", {}, "it_IT", "it_IT", "it_IT.UTF-8"},
        {"GermanIsTestedBeforeFrench", "en_US.UTF-8", "Setup_French_German.exe", {}, "de_DE", "de_DE", "de_DE"},
        {"EnglishNameOnGermanSystem", "de_DE.UTF-8", "/opt/disc/Setup_English.exe", {}, nullptr, "en_US", "en_US"},
        {"SettingOverTheEnvironment", "en_US.UTF-8", "/opt/disc/setup", {}, "it_IT", "it_IT", "en_US.UTF-8", "it_CH"},
        {"CommandLineLangIsIgnored", "en_US.UTF-8", "/opt/disc/setup", {"-p", "LANG=fr_FR", "-pLANG=de_DE"}, nullptr, "en_US", "en_US.UTF-8"},
    };
}

// The argument vector of a case, as main receives it.
class SArguments {
public:
    explicit SArguments(const SLanguageCase& c)
    {
        fStrings << QFile::encodeName(c.program);
        for (const QString& argument : c.arguments)
            fStrings << argument.toLocal8Bit();
        for (QByteArray& text : fStrings)
            fPointers.push_back(text.data());
        fPointers.push_back(nullptr);
    }
    int argc() const { return int(fStrings.size()); }
    char** argv() { return fPointers.data(); }

private:
    QList<QByteArray> fStrings;
    std::vector<char*> fPointers;
};

// What a child process of this one finds in LANG.
QString langOfAChild()
{
    QProcess child;
    child.start("/bin/sh", {"-c", "printf %s \"$LANG\""});
    if (!child.waitForFinished(30000))
        return "<child did not finish>";
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

// The toolkit's translation of a text under a language's table, or the
// English original when there is no table.
QString expectedOpen(const char* table)
{
    if (!table)
        return "Open";
    const SQeltCatalogue* entry = qeltCatalogueTable(table);
    while (entry[1].data)
        ++entry;
    QTranslator reference;
    if (!reference.load(entry->data, entry->size))
        return "<toolkit catalogue does not load>";
    return reference.translate("QPlatformTheme", "Open");
}

// The entry runs the installer's event loop, which only a page of the
// install task could end: the step ends it as soon as it runs.
void endTheEntrysLoop()
{
    if (qelttest::isChildRun() && qEnvironmentVariable("QELT_TEST_STEP") == "entry")
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

Q_COREAPP_STARTUP_FUNCTION(endTheEntrysLoop)

class LanguageChoiceTest : public IsolatedTest, public ::testing::WithParamInterface<SLanguageCase> {
protected:
    // Runs the case in a fresh process started with the system's LANG.
    void runInChild(const char* step)
    {
        const SLanguageCase& c = GetParam();
        if (c.setting)
            qeltWriteSetting("LANG", c.setting, true);
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({QString("LANG=%1").arg(c.systemLang),
                                                      QString("QELT_TEST_STEP=%1").arg(step)}));
    }
    static bool childStep(const char* step) { return qEnvironmentVariable("QELT_TEST_STEP") == step; }
};

TEST_P(LanguageChoiceTest, TheEntryChoosesTheLocaleAndExportsItToChildren)
{
    const SLanguageCase& c = GetParam();
    if (!qelttest::isChildRun())
        return runInChild("entry");
    ASSERT_TRUE(childStep("entry"));
    SArguments arguments(c);
    EXPECT_EQ(0, qeltInstallMain(arguments.argc(), arguments.argv()));
    EXPECT_EQ(c.locale, qeltLocale());
    EXPECT_EQ(c.lang, qEnvironmentVariable("LANG"));
    EXPECT_EQ(c.lang, langOfAChild());
}

TEST_P(LanguageChoiceTest, TheChosenTablesCataloguesAreInstalled)
{
    const SLanguageCase& c = GetParam();
    if (!qelttest::isChildRun())
        return runInChild("catalogues");
    ASSERT_TRUE(childStep("catalogues"));
    SArguments arguments(c);
    int argc = arguments.argc();
    QCoreApplication application(argc, arguments.argv());
    const QString table = qeltChooseInstallLanguage(arguments.argv()[0]);
    EXPECT_EQ(c.table ? QString(c.table) : QString(), table);
    const int installed = qeltInstallCatalogues(qeltCatalogueTable(table));
    EXPECT_EQ(c.table != nullptr, installed > 0);
    EXPECT_EQ(expectedOpen(c.table), QCoreApplication::translate("QPlatformTheme", "Open"));
    EXPECT_EQ(c.locale, qeltLocale());
}

INSTANTIATE_TEST_SUITE_P(Starts, LanguageChoiceTest, ::testing::ValuesIn(languageCases()),
                         [](const ::testing::TestParamInfo<SLanguageCase>& info) { return std::string(info.param.name); });

class LanguageTagTest : public IsolatedTest {};

TEST_F(LanguageTagTest, TheBaseNameEndsAtTheFirstDotAndHasNoFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/media/disc/Setup_German.exe", "Setup_German"},
        {"setup.de_DE.exe", "setup"},
        {"/media/Setup_French.d/setup", "setup"},
        {"Setup_Korean", "Setup_Korean"},
        {"", ""},
    };
    for (const auto& [path, base] : cases)
        EXPECT_EQ(base, qeltProgramBaseName(path)) << path;
}

TEST_F(LanguageTagTest, EveryTagNamesItsCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x_en_US", "en_US"}, {"x_English", "en_US"},
        {"x_ja_JP", "ja_JP"}, {"x_Japanese", "ja_JP"},
        {"x_zh_CN", "zh_CN"}, {"x_SimplifiedChinese", "zh_CN"},
        {"x_zh_TW", "zh_TW"}, {"x_TraditionalChinese", "zh_TW"},
        {"x_de_DE", "de_DE"}, {"x_German", "de_DE"},
        {"x_es_ES", "es_ES"}, {"x_Spanish", "es_ES"},
        {"x_fr_FR", "fr_FR"}, {"x_French", "fr_FR"},
        {"x_it_IT", "it_IT"}, {"x_Italian", "it_IT"},
        {"x_ko_KR", "ko_KR"}, {"x_Korean", "ko_KR"},
        {"SETUP_KOREAN_ENGLISH", "en_US"},
        {"German", nullptr}, {"setup", nullptr}, {"x_de", nullptr},
    };
    for (const auto& [base, code] : cases)
        EXPECT_EQ(code ? QString(code) : QString(), qeltLanguageTagOf(base)) << base;
}

TEST_F(LanguageTagTest, TheLocaleComparisonIsExactAndCaseSensitive)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP", "ja_JP"}, {"zh_CN", "zh_CN"}, {"zh_TW", "zh_TW"},
        {"ja", nullptr}, {"ja_jp", nullptr}, {"zh_HK", nullptr}, {"zh", nullptr},
        {"de_AT", "de_DE"}, {"de", "de_DE"}, {"es_MX", "es_ES"}, {"fr_CA", "fr_FR"},
        {"it_CH", "it_IT"}, {"ko_KR", "ko_KR"}, {"DE_de", nullptr}, {"en_US", nullptr}, {"C", nullptr},
    };
    for (const auto& [locale, table] : cases)
        EXPECT_EQ(table ? QString(table) : QString(), qeltCatalogueLanguageOfLocale(locale)) << locale;
}

class SetupProgramTest : public IsolatedTest {};

// The lines of a log once it holds line; empty when it never does.
QStringList waitForLogLine(const QString& log, const QString& line)
{
    for (int i = 0; i < 600; ++i) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            for (const QString& each : lines) {
                if (each.endsWith(" : " + line))
                    return lines;
            }
        }
        QThread::msleep(100);
    }
    return {};
}

// Only the start is watched: once the task is built the program is stopped,
// whatever page it has come to.
TEST_F(SetupProgramTest, StartsUnderALanguageLinkAndBuildsItsTask)
{
    const QString link = path("Setup_German");
    ASSERT_TRUE(QFile::link(QStringLiteral(QELT_SETUP_PROGRAM), link));
    for (const QString& program : {QStringLiteral(QELT_SETUP_PROGRAM), link}) {
        const QString log = path(QFileInfo(program).fileName() + ".log");
        QProcess setup;
        setup.setProcessChannelMode(QProcess::ForwardedChannels);
        setup.start(program, {"-plog=" + log});
        ASSERT_TRUE(setup.waitForStarted()) << program.toStdString();
        EXPECT_FALSE(waitForLogLine(log, "stpinstall payload not loaded").isEmpty()) << program.toStdString();
        setup.kill();
        setup.waitForFinished();
    }
}

} // namespace
