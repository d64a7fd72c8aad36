#include "qeltcatalogue.h"
#include "qelttestenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <memory>

namespace {

// What every table must hold, in table order, and the toolkit file its last entry comes from.
struct STableCase {
    const char* language;
    QStringList modules;
    const char* toolkitName;
    const char* toolkitFile;
};

const QStringList commonModules = {"zkfw", "kfwbase", "kfwbrowser", "kfwio", "kfwpayload",
                                   "kfwplugin", "kfwui", "kfwxml", "kfw_setup"};

std::vector<STableCase> tableCases()
{
    return {
        {"ja_JP", {"zkfw", "install", "kfw_setup", "kfwbase", "kfwbrowser", "kfwio", "kfwpayload", "kfwplugin", "kfwui", "kfwxml"}, "qt_ja.qm", "qtbase_ja.qm"},
        {"zh_CN", commonModules + QStringList{"install"}, "qt_zh-cn.qm", "qtbase_zh_CN.qm"},
        {"zh_TW", commonModules, "qt_zh-tw.qm", "qtbase_zh_TW.qm"},
        {"de_DE", commonModules, "qt_de.qm", "qtbase_de.qm"},
        {"es_ES", commonModules, "qt_es.qm", "qtbase_es.qm"},
        {"fr_FR", commonModules, "qt_fr.qm", "qtbase_fr.qm"},
        {"it_IT", commonModules, "qt_it.qm", "qtbase_it.qm"},
        {"ko_KR", commonModules, "qt_ko.qm", "qtbase_ko.qm"},
    };
}

QByteArray toolkitCatalogue(const char* file)
{
    QFile in(QStringLiteral(QELT_TOOLKIT_TRANSLATIONS) + "/" + file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray bytesOf(const SQeltCatalogue& entry)
{
    return QByteArray(reinterpret_cast<const char*>(entry.data), entry.size);
}

class CatalogueTableTest : public IsolatedTest {};

TEST_F(CatalogueTableTest, TheEightLanguagesComeInTheOrderTheChoiceTriesThem)
{
    EXPECT_EQ((QStringList{"ja_JP", "zh_CN", "zh_TW", "de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"}),
              qeltCatalogueLanguages());
    for (const char* none : {"en_US", "de", "de_AT", "", "zh_HK"})
        EXPECT_EQ(nullptr, qeltCatalogueTable(none)) << none;
}

TEST_F(CatalogueTableTest, EveryTableHoldsItsCataloguesInOrderAndEachLoadsFromMemory)
{
    for (const STableCase& c : tableCases()) {
        SCOPED_TRACE(c.language);
        const SQeltCatalogue* table = qeltCatalogueTable(c.language);
        ASSERT_NE(nullptr, table);
        QStringList expectedNames;
        for (const QString& module : c.modules)
            expectedNames << QString("%1.%2.qm").arg(module, c.language);
        expectedNames << c.toolkitName;

        QStringList names;
        const SQeltCatalogue* entry = table;
        for (; entry->data; ++entry) {
            names << entry->name;
            QTranslator translator;
            EXPECT_TRUE(translator.load(entry->data, entry->size)) << entry->name;
            EXPECT_EQ(QString(c.language).left(2), translator.language().left(2)) << entry->name;
        }
        EXPECT_EQ(expectedNames, names);
        EXPECT_EQ(0, entry->size);
        EXPECT_EQ(nullptr, entry->name);

        // The toolkit's entry is its real catalogue, byte for byte.
        const QByteArray toolkit = toolkitCatalogue(c.toolkitFile);
        ASSERT_FALSE(toolkit.isEmpty()) << c.toolkitFile;
        EXPECT_EQ(toolkit, bytesOf(entry[-1]));
    }
}

class CatalogueInstallTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        static int argc = 1;
        static char name[] = "install-test";
        static char* argv[] = {name, nullptr};
        fApplication = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override
    {
        fApplication.reset();
        IsolatedTest::TearDown();
    }
    static QString open() { return QCoreApplication::translate("QPlatformTheme", "Open"); }
    std::unique_ptr<QCoreApplication> fApplication;
};

TEST_F(CatalogueInstallTest, ATableTranslatesTheToolkitsTexts)
{
    QTranslator reference;
    ASSERT_TRUE(reference.load(QStringLiteral(QELT_TOOLKIT_TRANSLATIONS) + "/qtbase_fr.qm"));
    const QString french = reference.translate("QPlatformTheme", "Open");
    ASSERT_FALSE(french.isEmpty());
    ASSERT_NE("Open", french);

    EXPECT_EQ("Open", open());
    EXPECT_EQ(10, qeltInstallCatalogues(qeltCatalogueTable("fr_FR")));
    EXPECT_EQ(french, open());
}

TEST_F(CatalogueInstallTest, NoTableInstallsNothing)
{
    EXPECT_EQ(0, qeltInstallCatalogues(nullptr));
    EXPECT_EQ("Open", open());
}

TEST_F(CatalogueInstallTest, ACorruptedCatalogueIsSkippedAndTheOthersStillLoad)
{
    const SQeltCatalogue* german = qeltCatalogueTable("de_DE");
    ASSERT_NE(nullptr, german);
    const SQeltCatalogue& module = german[0];
    const SQeltCatalogue* toolkit = german;
    while (toolkit[1].data)
        ++toolkit;

    QByteArray badMagic = bytesOf(module);
    badMagic[0] = char(badMagic[0] ^ 0xff);
    const QByteArray truncated = bytesOf(*toolkit).left(40);
    QByteArray garbage(64, '\x5a');

    const SQeltCatalogue table[] = {
        {module.size, module.data, module.name},
        {qint32(badMagic.size()), reinterpret_cast<const unsigned char*>(badMagic.constData()), "bad-magic.qm"},
        {qint32(truncated.size()), reinterpret_cast<const unsigned char*>(truncated.constData()), "truncated.qm"},
        {qint32(garbage.size()), reinterpret_cast<const unsigned char*>(garbage.constData()), "garbage.qm"},
        {toolkit->size, toolkit->data, toolkit->name},
        {0, nullptr, nullptr},
    };
    EXPECT_EQ(2, qeltInstallCatalogues(table));
    QTranslator reference;
    ASSERT_TRUE(reference.load(toolkit->data, toolkit->size));
    EXPECT_EQ(reference.translate("QPlatformTheme", "Open"), open());
}

} // namespace
