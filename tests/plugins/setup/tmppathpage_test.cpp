#include "setuptest.h"

#include "qeltglobals.h"
#include "qeltpayload.h"
#include "qeltplatform.h"
#include "qeltpluginaction.h"
#include "qeltsettings.h"
#include "qeltstpmanager.h"
#include "qeltstptmppathpage.h"
#include "qeltxmlnode.h"
#include "volumes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

#include <cstdlib>

namespace {

// The page with the super-user's write access taken away where a test says,
// and the fixed extraction roots moved into the test's directory, so that
// no test creates files in the host's /var/tmp or /tmp.
class TTestTmpPathPage : public TStpTmpPathPage {
public:
    TTestTmpPathPage(TQeltPluginAction* action, const QString& root)
        : TStpTmpPathPage(action)
        , fRoot(root)
    {
    }
    QSet<QString> readOnly;

protected:
    bool isWritableDirectory(const QString& path) const override
    {
        return !readOnly.contains(QDir::cleanPath(path)) && TStpTmpPathPage::isWritableDirectory(path);
    }
    QString candidateText() const override
    {
        QString text = TStpTmpPathPage::candidateText();
        return text.replace(";/var/tmp;/tmp", ";" + fRoot + "/var/tmp;" + fRoot + "/tmp");
    }

private:
    QString fRoot;
};

class TmpPathPage : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        createTask();
    }

    TTestTmpPathPage* createPage()
    {
        auto* page = new TTestTmpPathPage(&action(), tempPath() + "/hostroots");
        action().addPage(page);
        return page;
    }

    void setEnvironment(const char* name, const QString& value) { ::setenv(name, value.toLocal8Bit().constData(), 1); }

    // Every candidate of the list points below the test's directory.
    void pointCandidatesAt(const QString& temp, const QString& tmp)
    {
        setEnvironment("TEMP", temp);
        setEnvironment("TMP", tmp);
        setEnvironment("TMPDIR", path("missing-tmpdir"));
    }

    QString storedTmpPath() const { return qeltLookupString("tmp_path"); }
};

TEST_F(TmpPathPage, PathStateWalksUpToTheFirstDirectoryThatIsThere)
{
    QDir().mkpath(path("tree/ro"));
    QDir().mkpath(path("tree/rw"));
    writeFile("tree/file", "x");
    TTestTmpPathPage* page = createPage();
    page->readOnly = {path("tree/ro"), "/"};
    struct {
        const char* what;
        QString path;
        int state;
    } const cases[] = {
        {"missing levels below a writable directory", path("tree/rw/a/b/c"), 0},
        {"an existing writable directory", path("tree/rw"), 0},
        {"one trailing separator is dropped", path("tree/rw/new/"), 0},
        {"the root alone is tested as it is", "/", 1},
        {"empty", "", 1},
        {"a file in the way", path("tree/file"), 1},
        {"below a file", path("tree/file/sub"), 1},
        {"below a directory that is not writable", path("tree/ro/new/deeper"), 1},
        {"an existing directory that is not writable", path("tree/ro"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int freeKB = -1;
        EXPECT_EQ(c.state, page->pathState(c.path, freeKB));
        EXPECT_EQ(c.state == 0, freeKB > 0);
    }
}

TEST_F(TmpPathPage, PathStateFiveWhenTheDriveHasLessRoomThanRequired)
{
    QDir().mkpath(path("small"));
    qeltSetFakeVolumes({{"/", 1ull << 40, 1ull << 41, true}, {path("small"), 100 * 1024, 1 << 30, true}});
    pointCandidatesAt(path("small"), path("small"));
    qeltSetInt("min_free_space", 500, false);
    TTestTmpPathPage* page = createPage();
    page->prepare();
    ASSERT_EQ(500, page->required());

    int freeKB = 0;
    EXPECT_EQ(5, page->pathState(path("small/x/y"), freeKB));
    EXPECT_EQ(100, freeKB);
    EXPECT_EQ("The path you have entered is on a filesystem which does not have enough free space for setup to "
              "unpack the files required to install {product}. The filesystem has 100 free kilobytes but 500 are "
              "required.",
              page->stateText(5, freeKB));
    EXPECT_EQ(0, page->pathState(tempPath() + "/elsewhere", freeKB));
}

TEST_F(TmpPathPage, FindLocationTakesTheFirstCandidateWithRoomAndListsEachOnce)
{
    QDir().mkpath(path("temp"));
    QDir().mkpath(path("tmp"));
    // The root volume has 10 kilobytes free, tmp a gigabyte.
    qeltSetFakeVolumes({{"/", 10 * 1024, 1 << 30, true}, {path("tmp"), 1ull << 30, 1ull << 31, true}});
    TTestTmpPathPage* page = createPage();

    pointCandidatesAt(path("missing"), path("tmp"));
    EXPECT_EQ(path("tmp"), page->findLocation(0));

    pointCandidatesAt(path("temp"), path("tmp"));
    EXPECT_EQ(path("temp"), page->findLocation(0));
    EXPECT_EQ(path("temp"), page->findLocation(10));
    EXPECT_EQ(path("tmp"), page->findLocation(11));
    EXPECT_TRUE(page->findLocation(1 << 21).isNull());
    EXPECT_TRUE(loggedMessages().contains("Can't find a good path"));

    pointCandidatesAt(path("tmp"), path("tmp"));
    const QString tried = QString("tmppath findLocation %1 has enough space 0").arg(path("tmp"));
    const qsizetype before = loggedMessages().count(tried);
    EXPECT_EQ(path("tmp"), page->findLocation(0));
    EXPECT_EQ(before + 1, loggedMessages().count(tried)) << "a candidate named twice is tried once";
}

TEST_F(TmpPathPage, TheExtractionNeedsThePayloadsKilobytesUnlessMinFreeSpaceSaysOtherwise)
{
    TPayload& small = publishPayload(packPayload({{"a.bin", QByteArray(2047, 'a')}}, "small"));
    EXPECT_EQ(1, TStpTmpPathPage::requiredKilobytes(&small));
    TPayload& exact = publishPayload(packPayload({{"a.bin", QByteArray(2000, 'a')}, {"b.bin", QByteArray(48, 'b')}}, "exact"));
    EXPECT_EQ(2, TStpTmpPathPage::requiredKilobytes(&exact));
    EXPECT_EQ(0, TStpTmpPathPage::requiredKilobytes(nullptr));

    qeltSetString("min_free_space", "700", false);
    EXPECT_EQ(2, TStpTmpPathPage::requiredKilobytes(&exact)) << "a command-line string is no integer setting";
    qeltSetInt("min_free_space", 500, false);
    EXPECT_EQ(500, TStpTmpPathPage::requiredKilobytes(&exact));
}

struct SPrepareCase {
    const char* what;
    QString payloadSection; // inside <setup>; null for none
    bool candidate; // a candidate has room enough
    int debug;
    bool shows;
    QString tmpPath; // relative to the test's directory; "@drive" for the temporary drive
    int shown;
};

TEST_F(TmpPathPage, PrepareShowsThePageForAPayloadSectionOrWhenNoCandidateQualifies)
{
    const std::vector<SPrepareCase> cases = {
        {"no section, a candidate: taken silently", QString(), true, 0, false, "cand", 0},
        {"a section without a path shows the candidate", "<payload/>", true, 0, true, "cand", 1},
        {"a relative path goes below the candidate", "<payload><path>sub\\dir</path></payload>", true, 0, true,
         "cand/sub/dir", 1},
        {"the system drive of an absolute path", "<payload><path>%SYSTEMDRIVE%/Setup/X</path></payload>", true, 0,
         true, "sysdrive/Setup/X", 1},
        {"no candidate: the temporary drive, shown", QString(), false, 0, true, "@drive", 1},
        {"DEBUG 100 shows a page that skipped itself", QString(), true, 100, true, "cand", 0},
        {"DEBUG 99 does not", QString(), true, 99, false, "cand", 0},
    };
    QDir().mkpath(path("cand"));
    QDir().mkpath(path("sysdrive"));
    setEnvironment("SYSTEMDRIVE", path("sysdrive"));
    pointCandidatesAt(path("cand"), path("cand"));
    for (const SPrepareCase& c : cases) {
        SCOPED_TRACE(c.what);
        QMap<QString, QByteArray> files{{"setup.xml", setupXml("<product>Prod</product><version>1.0</version>" + c.payloadSection).toUtf8()},
                                        {"big.bin", QByteArray(4096, 'b')}};
        publishPayload(packPayload(files));
        qeltSetFakeVolumes({{"/", c.candidate ? 1ull << 30 : 1024, 1ull << 31, true}});
        qeltSetInt("DEBUG", c.debug, false);
        TTestTmpPathPage* page = createPage();

        EXPECT_EQ(c.shows, page->prepare());
        const QString expected = c.tmpPath == "@drive" ? qeltTempDrive() : path(c.tmpPath);
        EXPECT_EQ(expected, page->path());
        EXPECT_EQ(expected, storedTmpPath());
        EXPECT_EQ(expected, qeltReadSetting("tmp_path")) << "persisted";
        EXPECT_EQ(c.shown, action().lookupInt("tmp_path_shown"));
        EXPECT_EQ(4, page->required());
        ASSERT_NE(nullptr, page->setupNode());
        EXPECT_EQ("Please Choose a Directory to extract Prod 1.0", page->title());
        // A page that skips itself passes its next page on.
        EXPECT_EQ(c.shown == 0 ? 1 : 0, action().pendingRequests().size());
        EXPECT_EQ(QStringList(), QDir(path("cand")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "the scratch files are gone again";
        page->cancelRequests();
        delete page;
    }
}

TEST_F(TmpPathPage, TheProductTextIsReadFromThePayloadAndIsOptional)
{
    QDir().mkpath(path("cand"));
    pointCandidatesAt(path("cand"), path("cand"));
    const QByteArray config = setupXml("<payload><midfile>MID.txt</midfile></payload>").toUtf8();
    publishPayload(packPayload({{"setup.xml", config}, {"MID.txt", "Serial:12-34\nplain line\nOrder:A:B\n"}}, "with"));
    TTestTmpPathPage* page = createPage();
    EXPECT_TRUE(page->prepare());
    EXPECT_EQ("Serial:12-34\nplain line\nOrder:A:B\n", page->productText());

    publishPayload(packPayload({{"setup.xml", config}}, "without"));
    EXPECT_TRUE(page->prepare());
    EXPECT_TRUE(page->productText().isNull());
    ASSERT_NE(nullptr, page->setupNode());
    EXPECT_TRUE(page->setupNode()->child("payload")->isValid());
    EXPECT_EQ(QStringList(), QDir(path("cand")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(TmpPathPage, WithoutAPayloadTheManagersConfigurationDecides)
{
    QDir().mkpath(path("cand"));
    pointCandidatesAt(path("cand"), path("cand"));
    loadSetup("<product>Beside</product><payload><path>x</path></payload>");
    TTestTmpPathPage* page = createPage();
    EXPECT_TRUE(page->prepare());
    EXPECT_EQ(nullptr, page->setupNode());
    EXPECT_EQ(path("cand/x"), page->path());
    EXPECT_FALSE(loggedMessages().contains("setup manager does not have a configuration... Checking Payload"));
}

TEST_F(TmpPathPage, TheControlsShowTheStoredPathAndStoreWhatTheUserLeft)
{
    QDir().mkpath(path("cand"));
    pointCandidatesAt(path("cand"), path("cand"));
    publishPayload(packPayload(
        {{"setup.xml", setupXml("<payload><midfile>MID.txt</midfile></payload>").toUtf8()}, {"MID.txt", "a:b\n"}}));
    TTestTmpPathPage* page = createPage();
    ASSERT_TRUE(page->prepare());
    buildPage(*page);
    auto* edit = page->frame()->findChild<QLineEdit*>("pathLine");
    auto* state = page->frame()->findChild<QLabel*>("fileMsg");
    auto* keep = page->frame()->findChild<QCheckBox*>();
    ASSERT_TRUE(edit && state && keep);
    EXPECT_NE(nullptr, page->frame()->findChild<QPushButton*>("lblProductInfo"));

    QSignalSpy next(page, &TQeltPluginPage::enableNext);
    QSignalSpy back(page, &TQeltPluginPage::enableBack);
    page->showing();
    EXPECT_EQ(path("cand"), edit->text());
    EXPECT_EQ(QList<QVariant>{false}, back.takeLast());
    EXPECT_EQ(QList<QVariant>{true}, next.takeLast());
    EXPECT_EQ("The path you have entered is writable and contains enough space to install {product}.", state->text());

    // A path longer than the field shows its beginning.
    const QString longPath = path("cand/" + QString(200, 'x'));
    qeltSetString("tmp_path", longPath, false);
    page->showing();
    EXPECT_EQ(longPath, edit->text());
    EXPECT_EQ(0, edit->cursorPosition());

    edit->setText("");
    EXPECT_EQ(QList<QVariant>{false}, next.takeLast());
    EXPECT_EQ("The path you have entered is incomplete or cannot be created.", state->text());
    edit->setText(path("cand/mine"));
    page->hiding();
    EXPECT_EQ(path("cand/mine"), storedTmpPath());

    for (bool checked : {true, false}) {
        keep->setChecked(checked);
        page->commit();
        EXPECT_EQ(checked ? 1 : 0, action().lookupInt("tmp_remove_files"));
    }
}

TEST_F(TmpPathPage, NoProductButtonWithoutAProductText)
{
    QDir().mkpath(path("cand"));
    pointCandidatesAt(path("cand"), path("cand"));
    publishPayload(packPayload({{"setup.xml", setupXml("<payload><midfile>MID.txt</midfile></payload>").toUtf8()}}));
    TTestTmpPathPage* page = createPage();
    page->prepare();
    buildPage(*page);
    EXPECT_EQ(nullptr, page->frame()->findChild<QPushButton*>("lblProductInfo"));
}

} // namespace
