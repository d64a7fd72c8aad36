#include "logmessages.h"
#include "qeltlog.h"
#include "qelttestenvironment.h"
#include "textcompare.h"
#include "qelttranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include <unistd.h>

namespace {

// An application directory whose l10n folder holds a chosen set of the
// catalogues built from data/l10n.
class TranslationTest : public LoggedTest {
protected:
    void TearDown() override
    {
        removeTranslators();
        LoggedTest::TearDown();
    }

    QString makeAppDirectory(const QString& name, const QStringList& catalogues)
    {
        const QString directory = path(name);
        QDir().mkpath(directory + "/l10n");
        for (const QString& catalogue : catalogues) {
            const QString source = QStringLiteral(QELT_TEST_L10N_DIR "/%1.qm").arg(catalogue);
            EXPECT_TRUE(QFile::copy(source, QString("%1/l10n/%2.qm").arg(directory, catalogue))) << str(source);
        }
        return directory;
    }

    static QList<QTranslator*> translators()
    {
        return QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
    }
    // Deleting a translator also takes it out of the application.
    static void removeTranslators() { qDeleteAll(translators()); }
    static QString whichCatalogue() { return QCoreApplication::translate("Catalogue", "Which catalogue"); }

};

TEST_F(TranslationTest, OneModulesCatalogue)
{
    struct SCase {
        const char* what;
        QString locale;
        QString module;
        QStringList installed;
        bool loads;
        QString translation; // of the probe text afterwards
        QString file; // the catalogue name the log reports
    };
    const QString untranslated = "Which catalogue";
    const SCase cases[] = {
        {"the locale's own catalogue", "de_DE", "kfwtest", {"kfwtest.de_DE", "kfwtest.de"}, true, "kfwtest.de_DE",
         "kfwtest.de_DE.qm"},
        {"de_DE falls back to de", "de_DE", "kfwtest", {"kfwtest.de"}, true, "kfwtest.de", "kfwtest.de_DE.qm"},
        {"de does not reach de_DE", "de", "kfwtest", {"kfwtest.de_DE"}, false, untranslated, "kfwtest.de.qm"},
        {"another language is not taken", "fr_FR", "kfwtest", {"kfwtest.de"}, false, untranslated, "kfwtest.fr_FR.qm"},
        {"a library's .dll goes", "de_DE", "kfwtest.dll", {"kfwtest.de_DE"}, true, "kfwtest.de_DE", "kfwtest.de_DE.qm"},
        {"and so does .so", "de_DE", "kfwtest.so", {"kfwtest.de_DE"}, true, "kfwtest.de_DE", "kfwtest.de_DE.qm"},
        {"other suffixes stay", "de_DE", "kfwtest.dll.bak", {"kfwtest.de_DE"}, false, untranslated,
         "kfwtest.dll.bak.de_DE.qm"},
        {"the module picks the catalogue", "de_DE", "other", {"kfwtest.de_DE", "other.de_DE"}, true, "other.de_DE",
         "other.de_DE.qm"},
    };
    int number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString directory = makeAppDirectory(QString("case%1").arg(++number), c.installed);
        const int logged = int(loggedMessages().size());

        EXPECT_EQ(c.loads, qeltLoadTranslation(c.locale, c.module, directory));
        EXPECT_EQ(str(c.translation), str(whichCatalogue()));
        EXPECT_EQ(c.loads ? 1 : 0, translators().size()) << "a catalogue that fails to load is deleted";
        const QString expectedLine = c.loads
            ? QString("loading translation:%1 ").arg(c.file)
            : QString("**** Could not load translation:%1 in %2/l10n").arg(c.file, directory);
        EXPECT_EQ(str(QStringList{expectedLine}), str(loggedMessages().mid(logged)));
        removeTranslators();
    }
}

TEST_F(TranslationTest, EveryCatalogueOfALocaleInTheOrderOfTheirNames)
{
    const QString directory =
        makeAppDirectory("app", {"Gamma.fr_FR", "beta.fr_FR", "Alpha.fr_FR", "decoy.fr", "kfwtest.de"});
    QFile broken(directory + "/l10n/broken.fr_FR.qm");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a catalogue");
    broken.close();
    QDir().mkpath(directory + "/l10n/folder.fr_FR.qm");

    qeltLoadAllTranslations("fr_FR", directory);

    const QStringList expected = {
        QString("loading all translations of locale fr_FR from %1/l10n").arg(directory),
        "   ... Alpha.fr_FR.qm",
        "   ... beta.fr_FR.qm",
        "   ... broken.fr_FR.qm could not be loaded.",
        "   ... Gamma.fr_FR.qm",
    };
    EXPECT_EQ(str(expected), str(loggedMessages()));
    EXPECT_EQ(3, translators().size());
    // The catalogue installed last answers first: Gamma, as names are ordered ignoring case.
    EXPECT_EQ("Gamma", str(whichCatalogue()));
    EXPECT_EQ("Texte alpha", QCoreApplication::translate("Alpha", "Alpha text"));
}

TEST_F(TranslationTest, ALocaleWithoutCataloguesLoadsNothing)
{
    const QString directory = makeAppDirectory("app", {"kfwtest.de", "Alpha.fr_FR"});
    qeltLoadAllTranslations("de_DE", directory);
    EXPECT_EQ(str(QString("loading all translations of locale de_DE from %1/l10n").arg(directory)),
              str(loggedMessages()));
    EXPECT_TRUE(translators().isEmpty());
    EXPECT_EQ("Which catalogue", whichCatalogue());
}

// Before the program knows its directory, the current directory is no
// stand-in for it: whatever lies there is not loaded.
TEST_F(TranslationTest, WithoutADirectoryNothingIsLoadedAndTheLogSaysWhy)
{
    const QString current = makeAppDirectory("current", {"kfwtest.de", "Alpha.fr_FR"});
    ASSERT_EQ(0, ::chdir(QFile::encodeName(current).constData()));

    EXPECT_FALSE(qeltLoadTranslation("de", "kfwtest", QString()));
    qeltLoadAllTranslations("fr_FR", "");

    EXPECT_TRUE(translators().isEmpty());
    EXPECT_EQ("Which catalogue", whichCatalogue());
    const QStringList expected = {
        "ERROR loading the translation of kfwtest before the application directory is known: no catalogue is loaded",
        "ERROR loading every translation of fr_FR before the application directory is known: no catalogue is loaded",
    };
    EXPECT_EQ(str(expected), str(loggedMessages()));
}

TEST_F(TranslationTest, FileNamesAreEncodedAsTheFileSystemTakesThem)
{
    const QString name = QString::fromUtf8("/tmp/Übersetzung ä.qm");
    EXPECT_EQ(QFile::encodeName(name), qeltEncodeFileName(name));
    EXPECT_EQ(QByteArray("/tmp/\xc3\x9c" "bersetzung \xc3\xa4.qm"), qeltEncodeFileName(name));
}

} // namespace
