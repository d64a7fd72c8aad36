/*
 * Tests the licence page of the setup program: how it reads an index of countries, picks the entry
 * for the user's locale id, loads the text from disk or from the payload, and decides when Next
 * and Back are offered. A typical test writes the files and the configuration, calls prepare,
 * which chooses and loads the text or skips the page, and then showPage, after which the widgets
 * are found by their object names. Locale, environment, current directory and the qelt strings are
 * shared by the process, so the order of set-up and clean-up matters.
 */
#include "setuptest.h"

#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltstpagreementpage.h"
#include "qeltstpunpackpage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

using TEntry = std::tuple<QString, QString, QString, QString>; // section, file, country, lcid

// Flattens the index into tuples in key order, so that a whole index can be compared with a
// literal list, including the order of its sections.
std::vector<TEntry> entries(const TStpAgreementPage::TLicenseIndex& index)
{
    std::vector<TEntry> result;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        result.emplace_back(it.key(), it->licenseFile, it->country, it->lcid);
    return result;
}

// Three hundred paragraphs, enough that the end is out of view until the text is scrolled.
QString longText()
{
    QString text = QStringLiteral("<html><body>");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<p>Clause %1 of the agreement.</p>").arg(i);
    return text + QStringLiteral("</body></html>");
}

// Two entries name .rtf files, yet the tests supply German.htm and Spanish.htm: the page looks for
// the .htm file of the same base name. The blank before 3079 checks that the ids are trimmed.
const QString kIndex = QStringLiteral("[1]\nLicenseFile=English.htm\nCountry=United States\nLCID=1033,4105\n"
                                      "[2]\nLicenseFile=German.rtf\nCountry=Germany\nLCID=1031, 3079\n"
                                      "[3]\nLicenseFile=Spanish.rtf\nCountry=Spain\nLCID=3082\n");

// Fixture that creates the page on demand and undoes the process-wide changes its tests make.
class AgreementPage : public SetupTest {
protected:
    void TearDown() override
    {
        // Goes back before the base class cleans up, because the current directory may lie inside
        // the test's own folder. An empty fCurrent means that the test never moved.
        if (!fCurrent.isEmpty())
            QDir::setCurrent(fCurrent);
        qeltSetLocale(QString());
        ::unsetenv("QELT_LCID");
        SetupTest::TearDown();
    }

    TStpAgreementPage* page()
    {
        // Created at the first call, so a test can set up the task and its configuration before
        // the page exists.
        if (!fPage)
            fPage = new TStpAgreementPage(&action());
        return fPage;
    }
    // Runs the page from a directory of its own, not the program's.
    void startElsewhere()
    {
        fCurrent = QDir::currentPath();
        QDir().mkpath(path("elsewhere"));
        QDir::setCurrent(path("elsewhere"));
    }
    // A manager configured from program/setup.xml with the agreement section and files beside it.
    void configureWith(const QString& agreement, const QStringList& files = {})
    {
        createTask();
        publishMonitors();
        // Each item is "name=content", split at the first equals sign. Later ones stay in the
        // content, so "index.ini=[a]\nCountry=A" writes a file that still holds "Country=A".
        for (const QString& file : files)
            writeFile("program/" + file.section('=', 0, 0), file.section('=', 1).toUtf8());
        loadSetup(agreement, "program");
    }
    // These lookups answer null for an unknown name and need fPage to be set, so page() has to
    // come first.
    QTextEdit* view() const { return fPage->frame()->findChild<QTextEdit*>("textView"); }
    QRadioButton* button(const char* name) const { return fPage->frame()->findChild<QRadioButton*>(name); }

    TStpAgreementPage* fPage = nullptr;
    QString fCurrent;
};

TEST_F(AgreementPage, TheIndexIsReadBySectionLinesAndTheThreeLinesAfterThem)
{
    // A line with a bracket opens a section named by the line without its brackets, so "x[a b]y "
    // becomes "xa by ". The next three lines are its values whatever they hold, blank lines and
    // bracketed ones included, and then the search for a section starts again. A key is recognised
    // anywhere in a line and cut out wherever it occurs: "LCID=1033,LCID=2057" leaves "1033,2057".
    const struct {
        const char* what;
        QString text;
        std::vector<TEntry> expected;
    } cases[] = {
        {"a section of three keys", "[001]\nLicenseFile=x.txt\nCountry=A\nLCID=1033\n", {{"001", "x.txt", "A", "1033"}}},
        {"brackets anywhere, nothing else trimmed", "x[a b]y \n]odd[\n", {{"xa by ", {}, {}, {}}}},
        {"a value is trimmed, inner blanks kept", "[s]\nLicenseFile=  x.txt  \nCountry=a b\n", {{"s", "x.txt", "a b", {}}}},
        {"a blank before the equals sign holds no key", "[s]\nLicenseFile =x\n", {{"s", {}, {}, {}}}},
        {"a blank line uses up one of the three", "[s]\n\nLicenseFile=f\nCountry=c\nLCID=1\n", {{"s", "f", "c", {}}}},
        {"keys are tried in order, every occurrence removed", "[s]\nCountry=LicenseFile=z\nLCID=1033,LCID=2057\n",
         {{"s", "Country=z", {}, "1033,2057"}}},
        {"a section line among the three is a value line", "[a]\n[b]\nLicenseFile=f\n", {{"a", "f", {}, {}}}},
        {"a fourth line is ignored", "[a]\n1\n2\n3\nLicenseFile=late\n", {{"a", {}, {}, {}}}},
        {"a repeated section replaces the earlier entry", "[a]\nLicenseFile=one\n\n\n[a]\nCountry=C\n", {{"a", {}, "C", {}}}},
        {"sections in ascending order", "[b]\n\n\n\n[a]\n", {{"a", {}, {}, {}}, {"b", {}, {}, {}}}},
        {"keys are case-sensitive", "[s]\nlicensefile=x\n", {{"s", {}, {}, {}}}},
        {"lines before any section are ignored", "LicenseFile=x\n[s]\r\nLCID=7\r\n", {{"s", {}, {}, "7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream needs a string it can be given a pointer to, and the table is const, so it
        // reads a copy.
        QString text = c.text;
        QTextStream stream(&text, QIODevice::ReadOnly);
        TStpAgreementPage::TLicenseIndex index;
        TStpAgreementPage::parseLicenseIndex(stream, index);
        EXPECT_EQ(c.expected, entries(index));
    }
}

TEST_F(AgreementPage, LocaleIdsAreComparedAsWholeNumbers)
{
    // Ids are compared as numbers, not as text: "11033" contains 1033 without matching it, and
    // "0000" equals 0. Commas and semicolons both separate, blanks around an id are ignored, and
    // an empty list does not match 1033.
    const struct {
        const char* lcids;
        unsigned lcid;
        bool matches;
    } cases[] = {
        {"3081,1033", 1033, true}, {"11033", 1033, false}, {"10250", 1025, false}, {"1025", 10250, false},
        {" 1033 ", 1033, true},    {"0000", 0, true},      {"", 1033, false},      {"1033;2057", 2057, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, TStpAgreementPage::lcidListMatches(c.lcids, c.lcid)) << c.lcids << " " << c.lcid;

    TStpAgreementPage::TLicenseIndex index{{"a", {"a.htm", "A", "2057"}}, {"b", {"b.htm", "B", "1033"}},
                                           {"c", {"c.htm", "C", "1033"}}};
    // Entries b and c both list 1033; the one that comes first in key order wins.
    EXPECT_EQ("B", TStpAgreementPage::matchLicenseEntry(index, 1033).country);
    // No entry lists 1031, so the fallback entry is returned, not an empty one.
    EXPECT_EQ("Other Countries", TStpAgreementPage::matchLicenseEntry(index, 1031).country);
    EXPECT_EQ("All Other Countries.htm", TStpAgreementPage::fallbackLicenseEntry().licenseFile);
    EXPECT_EQ("0000", TStpAgreementPage::fallbackLicenseEntry().lcid);
}

TEST_F(AgreementPage, TheUsersLocaleIdChoosesTheCountry)
{
    ::setenv("QELT_LCID", "3079", 1);
    configureWith("<agreement location=\"inifile\" group=\"lic\"><path>lic/index.ini</path></agreement>",
                  {"lic/index.ini=" + kIndex, "lic/German.htm=<p>Deutsch</p>", "lic/Spanish.htm=<p>Espanol</p>"});
    // 3079 is the second id of the German entry, so that country's text is loaded.
    EXPECT_TRUE(page()->prepare());
    EXPECT_TRUE(page()->hasCountries());
    EXPECT_EQ("<p>Deutsch</p>", page()->agreementText());

    showPage(*page());
    auto* box = fPage->frame()->findChild<QComboBox*>("countryBox");
    ASSERT_NE(nullptr, box);
    // The countries are sorted by name, not by section, which would put United States first. They
    // are listed without regard to their files: English.htm was never written here.
    EXPECT_EQ(QStringList({"Germany", "Spain", "United States"}),
              QStringList({box->itemText(0), box->itemText(1), box->itemText(2)}));
    EXPECT_EQ("Germany", box->currentText());
    EXPECT_EQ("Country or Region: ", fPage->frame()->findChild<QLabel*>("fpCountryLabel")->text());
    // With a choice of countries the page shows the country label and has no heading label.
    EXPECT_EQ(nullptr, fPage->frame()->findChild<QLabel*>("fpHead"));
}

TEST_F(AgreementPage, ChangingTheCountryShowsItsTextWithItsPictures)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    configureWith("<agreement location=\"inifile\" group=\"lic\" noscroll=\"yes\"><path>lic/index.ini</path></agreement>",
                  {"lic/index.ini=" + kIndex, "lic/English.htm=<p>English</p>",
                   "lic/Spanish.htm=<html><body><p>Espanol</p><img src=\"seal.png\"></body></html>"});
    // Saved after configureWith, because writing the index creates the folder and QImage does not
    // make missing folders.
    ASSERT_TRUE(picture.save(path("program/lic/seal.png")));
    ::setenv("QELT_LCID", "1033", 1);
    EXPECT_TRUE(page()->prepare());
    showPage(*page());
    auto* box = fPage->frame()->findChild<QComboBox*>("countryBox");

    box->setCurrentText("Spain");
    // QComboBox emits textActivated for a choice made by the user, not for setCurrentText, so the
    // test emits it itself.
    emit box->textActivated("Spain");
    EXPECT_TRUE(view()->toPlainText().contains("Espanol"));
    // The folder of the text shown is the base for relative names in it, which is how seal.png is
    // found.
    EXPECT_EQ(path("program/lic"), page()->textContext());
    const QVariant seal = view()->document()->resource(QTextDocument::ImageResource, QUrl("seal.png"));
    EXPECT_FALSE(seal.isNull());

    // A country whose file does not exist leaves the text as it was.
    box->setCurrentText("Germany");
    emit box->textActivated("Germany");
    EXPECT_TRUE(view()->toPlainText().contains("Espanol"));
}

TEST_F(AgreementPage, OfTwoEntriesForOneCountryTheFirstIsTaken)
{
    const QString index = QStringLiteral("[a]\nLicenseFile=first.htm\nCountry=Twice\nLCID=1033\n"
                                         "[b]\nLicenseFile=second.htm\nCountry=Twice\nLCID=2057\n");
    configureWith("<agreement location=\"inifile\"><path>index.ini</path></agreement>",
                  {"index.ini=" + index, "first.htm=first", "second.htm=second"});
    ::setenv("QELT_LCID", "2057", 1);
    // Locale id 2057 leads to section b, although both sections name the same country.
    EXPECT_TRUE(page()->prepare());
    // Without a group the files lie in the folder the index was read against.
    EXPECT_EQ("second", page()->agreementText());
    showPage(*page());
    auto* box = fPage->frame()->findChild<QComboBox*>("countryBox");
    // A choice in the box carries just the country's name, so the lookup stops at the first entry
    // called Twice, section a.
    emit box->textActivated("Twice");
    EXPECT_EQ("first", page()->agreementText());
}

TEST_F(AgreementPage, AnIndexWithoutTheUsersCountryFileSkipsThePage)
{
    ::setenv("QELT_LCID", "1031", 1);
    configureWith("<agreement location=\"inifile\" group=\"lic\"><path>lic/index.ini</path></agreement>",
                  {"lic/index.ini=" + kIndex});
    // 1031 selects Germany, whose file was not written. Having an index is not enough: without the
    // text for the user's country the page is skipped.
    EXPECT_FALSE(page()->prepare());
    EXPECT_TRUE(loggedMessages().contains("License agreement " + path("program/lic/German.htm") + " does not exist"));
}

TEST_F(AgreementPage, TheEnglishTextStandsInForTheLocalesOwn)
{
    qeltSetLocale("de_DE");
    configureWith("<agreement><path>license_{locale}.htm</path></agreement>",
                  {"license_en_US.htm=<p>English terms</p>"});
    // The placeholder first becomes de_DE; as license_de_DE.htm does not exist, the page tries
    // en_US.
    EXPECT_TRUE(page()->prepare());
    EXPECT_EQ("<p>English terms</p>", page()->agreementText());
    // The page keeps the locale of the text it really loaded, which differs from the locale set
    // above.
    EXPECT_EQ("en_US", page()->lookupString("locale"));
    EXPECT_EQ("/qvkfw/Setup/SetupInstallAction/StpAgreementPage/locale", page()->settingsKey("locale"));
    EXPECT_EQ("en_US", page()->readSetting("locale"));
    EXPECT_TRUE(loggedMessages().contains("Trying to load agreement text from " + path("program/license_de_DE.htm")));
}

TEST_F(AgreementPage, AMissingLicenceFileSkipsThePageAndTheLogNamesIt)
{
    configureWith("<agreement><path>missing.htm</path></agreement>");
    EXPECT_FALSE(page()->prepare());
    EXPECT_TRUE(loggedMessages().contains("Could not load license agreement from " + path("program/missing.htm")));
    EXPECT_TRUE(loggedMessages().contains("AgreementPage prepare returning 0"));
    // The failure message also takes the place of the agreement text, so the text is not empty
    // after a failed prepare.
    EXPECT_TRUE(page()->agreementText().startsWith("Could not load license agreement from "));
}

TEST_F(AgreementPage, WithoutAnAgreementSectionThePageSkipsItselfAndPassesOn)
{
    configureWith("<product>X</product>");
    page()->setNextPages({"StpComponentPage"});
    EXPECT_FALSE(page()->prepare());
    // Skipping is more than answering false: the page itself requests its next pages, once, so the
    // setup does not stop here.
    ASSERT_EQ(1, action().pendingRequests().size());
    EXPECT_EQ(QStringList{"StpComponentPage"}, action().pendingRequests().front()->pages);
}

TEST_F(AgreementPage, LicenceFilesLieBesideTheConfigurationWhateverTheCurrentDirectory)
{
    startElsewhere();
    // A decoy of the same name in the current directory; reading it would show that the path was
    // resolved against the wrong folder.
    writeFile("elsewhere/terms.htm", "wrong one");
    qeltSetString("tmp_path_exist", "untouched", false);
    configureWith("<agreement><path>terms.htm</path></agreement>", {"terms.htm=beside the program"});
    EXPECT_TRUE(page()->prepare());
    EXPECT_EQ("beside the program", page()->agreementText());
    // The configuration is already loaded, so nothing is unpacked and the temporary path is not
    // looked at.
    EXPECT_EQ("untouched", qeltLookupString("tmp_path_exist"));
}

TEST_F(AgreementPage, TheChoicesWaitUntilTheEndOfALongTextIsInView)
{
    configureWith("<agreement><path>terms.htm</path></agreement>", {"terms.htm=" + longText()});
    ASSERT_TRUE(page()->prepare());
    // Starts as true, so the false expected below must have come from the signal. The connection
    // is made before showPage, which already emits it.
    bool next = true;
    QObject::connect(page(), &TQeltPluginPage::enableNext, [&](bool enable) { next = enable; });
    showPage(*page());
    EXPECT_FALSE(next);
    EXPECT_FALSE(page()->isScrolled());
    EXPECT_FALSE(button("acceptButton")->isEnabled());
    EXPECT_FALSE(button("rejectButton")->isEnabled());
    EXPECT_TRUE(fPage->frame()->findChild<QLabel*>("fpHead")->text().startsWith("A condition of SETUP requires You scroll"));

    QScrollBar* bar = view()->verticalScrollBar();
    // Half way is not enough; the choices open at the very end of the text. Next still stays off
    // until Accept is clicked.
    bar->setValue(bar->maximum() / 2);
    EXPECT_FALSE(button("acceptButton")->isEnabled());
    bar->setValue(bar->maximum());
    EXPECT_TRUE(page()->isScrolled());
    EXPECT_TRUE(button("acceptButton")->isEnabled());
    EXPECT_TRUE(button("rejectButton")->isEnabled());

    button("acceptButton")->click();
    EXPECT_TRUE(next);
    // Next follows the current choice, so rejecting after accepting disables it again.
    button("rejectButton")->click();
    EXPECT_FALSE(next);
}

TEST_F(AgreementPage, AShortTextCountsAsReadOnceLaidOut)
{
    configureWith("<agreement><path>terms.txt</path></agreement>", {"terms.txt=Short terms."});
    ASSERT_TRUE(page()->prepare());
    showPage(*page());
    // The page can tell that the end is in view after the text has been laid out, which takes a
    // turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page()->isScrolled());
    EXPECT_TRUE(button("acceptButton")->isEnabled());
    EXPECT_EQ("Short terms.", view()->toPlainText());
}

TEST_F(AgreementPage, WithoutScrollingAcceptEnablesNextAtOnce)
{
    // The accept text stands in the section itself and the reject text in its locale block, so the
    // page has to combine the two.
    configureWith("<agreement noscroll=\"yes\"><path>terms.htm</path><text_agree>Yes</text_agree>"
                  "<locale name=\"en_US\"><text_reject>No thanks</text_reject></locale></agreement>",
                  {"terms.htm=" + longText()});
    // Setting the locale after the configuration was loaded is enough, since the texts are looked
    // up later.
    qeltSetLocale("en_US");
    ASSERT_TRUE(page()->prepare());
    bool next = false;
    bool back = true;
    QObject::connect(page(), &TQeltPluginPage::enableNext, [&](bool enable) { next = enable; });
    QObject::connect(page(), &TQeltPluginPage::enableBack, [&](bool enable) { back = enable; });
    showPage(*page());
    // There is no payload section and no failed unpack, so Back is switched off.
    EXPECT_FALSE(back);
    EXPECT_TRUE(fPage->frame()->findChild<QLabel*>("fpHead")->text().startsWith("In order to continue"));
    EXPECT_EQ("Yes", button("acceptButton")->text());
    EXPECT_EQ("No thanks", button("rejectButton")->text());
    button("acceptButton")->click();
    EXPECT_TRUE(next);
}

TEST_F(AgreementPage, BackIsOfferedWithAPayloadSectionOrAfterAFailedUnpackAndNeverAsTheFirstPage)
{
    // Back needs a reason and a target. The reason is a payload section or a failed unpack; the
    // target is a page in the history or, after a failed unpack, an extraction page that was added
    // but skipped. With a payload section alone, the first page still offers no Back.
    const struct {
        const char* what;
        bool payloadSection;
        bool pageBefore;
        bool failedUnpack;
        // The extraction page is there but skipped itself: not in the history.
        bool choiceSkipped;
        bool back;
    } cases[] = {
        {"a payload section, after the extraction page", true, true, false, false, true},
        {"a payload section, as the first page", true, false, false, false, false},
        {"no payload section", false, true, false, false, false},
        {"no payload section, back from a failed unpack", false, true, true, false, true},
        {"a failed unpack, as the first page", false, false, true, false, false},
        {"a failed unpack, as the first page, the extraction page skipped", false, false, true, true, true},
        {"the extraction page skipped, no failed unpack", false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh task and plugin manager, so the fixture is taken down and set up
        // by hand. The order leaves one set-up open for the framework's own final TearDown.
        TearDown();
        SetUp();
        // The pointer belongs to the previous case's action; if it were kept, page() would hand
        // out that old page again.
        fPage = nullptr;
        createTask();
        publishMonitors();
        if (c.failedUnpack)
            publishPayload(writePayload({"--file", "config=" + writeFile("src/setup.xml", "<setup/>")}));
        writeFile("program/terms.htm", "t");
        loadSetup(QString(c.payloadSection ? "<payload/>" : "") +
                  "<agreement noscroll=\"yes\"><path>terms.htm</path></agreement>", "program");
        action().addPage(page());
        if (c.failedUnpack) {
            auto* unpack = new TStpUnpackPage(&action());
            action().addPage(unpack);
            // The temporary path names a regular file, so no folder can be used there and the
            // unpack fails as the case needs.
            qeltSetString("tmp_path", writeFile("afile", "not a directory"), false);
            unpack->unpack();
            ASSERT_TRUE(unpack->failed());
        }
        // Adding the page without moving to it makes it known to the action but keeps it out of
        // the history.
        if (c.choiceSkipped)
            action().addPage(new TQeltPluginPage(&action(), "StpTmpPathPage", "skipped"));
        ASSERT_TRUE(pluginManager().selectAction(&action()));
        if (c.pageBefore) {
            auto* before = new TQeltPluginPage(&action(), "StpTmpPathPage", "before");
            action().addPage(before);
            // Moving to this page first puts it in the history before the agreement page.
            ASSERT_TRUE(pluginManager().nextPage(before));
        }
        ASSERT_TRUE(page()->prepare());
        ASSERT_TRUE(pluginManager().nextPage(page()));
        // Starts as the opposite of what is expected, so a page that emits nothing fails the case.
        bool back = !c.back;
        QObject::connect(page(), &TQeltPluginPage::enableBack, [&](bool enable) { back = enable; });
        showPage(*page());
        EXPECT_EQ(c.back, back);
        EXPECT_EQ("I accept the terms and conditions.", button("acceptButton")->text());
    }
}

TEST_F(AgreementPage, AFailureTextIsShownAsItStands)
{
    configureWith("<agreement location=\"inifile\" noscroll=\"yes\"><path>index.ini</path></agreement>",
                  {"index.ini=[a]\nLicenseFile=a.htm\nCountry=A\nLCID=1033\n[b]\nLicenseFile=<b>bold.htm\nCountry=B\n",
                   "a.htm=<p>A</p>"});
    // A folder with the licence file's name passes the check for existence but cannot be read as a
    // file. That leads to the failure text, whereas a missing file would leave the old text in
    // place.
    QDir().mkpath(path("program/<b>bold.htm"));
    ::setenv("QELT_LCID", "1033", 1);
    ASSERT_TRUE(page()->prepare());
    showPage(*page());
    auto* box = fPage->frame()->findChild<QComboBox*>("countryBox");
    box->setCurrentText("B");
    emit box->textActivated("B");
    // Read as HTML, the <b> in the name would vanish from the plain text, so the message has to be
    // set as plain text.
    EXPECT_EQ("Could not load license agreement from " + path("program/<b>bold.htm"), view()->toPlainText());
}

TEST_F(AgreementPage, TheMissingLevelsOfTmpPathAreCreatedAndTheDeepestExistingOneNamed)
{
    fCurrent = QDir::currentPath();
    // The relative case, F/G, is resolved against the current directory and has to end up in the
    // test's folder.
    QDir::setCurrent(tempPath());
    writeFile("file", "in the way");
    QDir().mkpath(path("A"));
    const struct {
        const char* what;
        QString tmpPath;
        QString existing;
        QString created; // the deepest directory there afterwards
    } cases[] = {
        {"one level below an existing one", path("A/B"), path("A"), path("A/B")},
        {"two levels below the test's folder", path("C/D"), tempPath(), path("C/D")},
        {"a trailing separator", path("E/"), tempPath(), path("E")},
        {"an existing path", path("A"), path("A"), path("A")},
        {"a relative path with nothing existing", "F/G", ".", path("F/G")},
        {"a file in the way stops the walk", path("file/H"), tempPath(), path("file")},
        {"dot-dot levels are resolved first", path("A/../I"), tempPath(), path("I")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is the deepest folder that was there before the call, so the later check of
        // created looks at a different state.
        EXPECT_EQ(c.existing, TStpAgreementPage::createMissingDirectories(c.tmpPath));
        EXPECT_TRUE(QFileInfo::exists(c.created));
    }
    // A regular file cannot hold a folder, so the walk ends there, and the file's parent is the
    // one named.
    EXPECT_FALSE(QFileInfo::exists(path("file/H")));
}

TEST_F(AgreementPage, BeforeUnpackingThePageReadsTheConfigurationAndItsGroupFromThePayload)
{
    writeFile("src/setup.xml", setupXml("<payload/><agreement group=\"lic\"><path>lic/terms.htm</path></agreement>").toUtf8());
    writeFile("src/terms.htm", "<p>Terms from the payload</p>");
    // The configuration goes into the group payload and the text into the group lic, which unpacks
    // into a folder lic. The agreement's group attribute is what tells the page to fetch the
    // second one.
    const QString archive = writePayload({"--group", "payload", "--group", "lic:lic", "--file",
                                          "payload:config=" + path("src/setup.xml"), "--file",
                                          "lic:terms=" + path("src/terms.htm")});
    createTask();
    publishMonitors();
    publishPayload(archive);
    QDir().mkpath(path("t"));
    // Only t exists, so A and B have to be made, and t is what tmp_path_exist must name
    // afterwards.
    qeltSetString("tmp_path", path("t/A/B"), true);

    EXPECT_TRUE(page()->prepare());
    EXPECT_EQ("<p>Terms from the payload</p>", page()->agreementText());
    EXPECT_EQ(path("t"), qeltLookupString("tmp_path_exist"));
    EXPECT_TRUE(QFileInfo(path("t/A/B/lic/terms.htm")).isFile());
    // setup.xml was read and removed again; the Unpack page extracts it with the rest.
    EXPECT_FALSE(QFileInfo::exists(path("t/A/B/setup.xml")));
    // The page reads the configuration for its own use; the setup manager is still without one
    // when prepare is done.
    EXPECT_FALSE(setupManager().isConfigured());
    const QStringList log = loggedMessages();
    EXPECT_TRUE(log.contains("setup manager does not have a configuration... Checking Payload"));
    EXPECT_TRUE(log.contains("unpacked config to " + path("t/A/B")));
    EXPECT_TRUE(log.contains("unpacked group lic to " + path("t/A/B")));
}

TEST_F(AgreementPage, WithoutPayloadOrConfigurationAStoredTmpPathIsLeftAlone)
{
    createTask();
    publishMonitors();
    // No payload is published, so there is nothing to unpack, and the stored path must neither be
    // created nor lead to a new tmp_path_exist.
    qeltSetString("tmp_path", path("stale/x"), true);
    qeltSetString("tmp_path_exist", "untouched", false);
    EXPECT_FALSE(page()->prepare());
    EXPECT_FALSE(QFileInfo::exists(path("stale")));
    EXPECT_EQ("untouched", qeltLookupString("tmp_path_exist"));
    EXPECT_TRUE(loggedMessages().contains("Payload could not unpack configuration"));
}

} // namespace
