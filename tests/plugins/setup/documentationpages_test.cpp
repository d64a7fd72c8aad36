#include "docskindtest.h"

#include "qeltframe.h"
#include "qeltstpgetdestinationpage.h"
#include "qeltstpfiledialog.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"
#include "qeltstptaviqdocshandler.h"
#include "qeltstptaviqdocsintropage.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kProductKey = "Software\\Korvale\\OstrelTaviq\\2.1\\Setup\\InstallPath";

class DocsPages : public DocsKindTest {
protected:
    void loadDocs(const QString& setupChildren = QString(), const QString& componentChildren = "<size>1</size>")
    {
        loadSetup("<product>Docs</product><version>2.1</version>" + setupChildren
                  + "<component name=\"docs\"><handler>tqdocsinstaller</handler>" + componentChildren
                  + "</component>");
    }
    TStpTaviqDocsIntroPage& intro() { return page<TStpTaviqDocsIntroPage>("StpTaviqDocsIntroPage"); }
    TStpGetDestinationPage& destination() { return page<TStpGetDestinationPage>("StpGetDestinationPage"); }
    static QString native(const QString& path) { return QDir::toNativeSeparators(path); }
    QString homeHelp() const { return native(QDir(QDir::homePath()).filePath("Help")); }
    static QString label(QWidget& frame, const char* name) { return frame.findChild<QLabel*>(name)->text(); }
};

TEST_F(DocsPages, TheWelcomeTextNamesTheDocumentationAddressOrSaysThatItIsMissing)
{
    const struct {
        const char* setup;
        QString address;
        bool checked;
    } cases[] = {
        {"<documentation_url>https://docs.example/taviq</documentation_url>", "https://docs.example/taviq", true},
        {"", "<font color=red>documentation url not unspecified!</font>", true},
        // An address is shown as it is written, not read as markup.
        {"<documentation_url>https://docs.example/?a=1&amp;b=&lt;2&gt;</documentation_url>",
         "https://docs.example/?a=1&amp;b=&lt;2&gt;", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        restartLog();
        loadDocs(c.setup);
        const QString text = intro().welcomeText();
        EXPECT_TRUE(text.startsWith("Welcome to the Docs installer.<p>")) << text.toStdString();
        EXPECT_TRUE(text.contains("<br><b>" + c.address + "</b><br>")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("<p>Click Next to install the Docs.")) << text.toStdString();
        EXPECT_EQ(c.checked, loggedMessages().contains("Checking config for documentation URL"));
    }
}

TEST_F(DocsPages, TheWelcomePageTurnsBackOffAndNextOn)
{
    loadDocs();
    TStpTaviqDocsIntroPage& page = intro();
    EXPECT_EQ("Docs 2.1 Installer", page.title());
    EXPECT_EQ(QStringList({"StpGetDestinationPage"}), page.nextPages());
    EXPECT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    EXPECT_EQ(page.welcomeText(), label(frame, "fpHead"));
    QStringList emitted;
    QObject::connect(&page, &TQeltPluginPage::background, &page, [&](bool on) { emitted << QString("background:%1").arg(on); });
    QObject::connect(&page, &TQeltPluginPage::enableBack, &page, [&](bool on) { emitted << QString("back:%1").arg(on); });
    QObject::connect(&page, &TQeltPluginPage::enableNext, &page, [&](bool on) { emitted << QString("next:%1").arg(on); });
    EXPECT_TRUE(page.shown());
    EXPECT_EQ(QStringList({"background:0", "back:0", "next:1"}), emitted);
}

TEST_F(DocsPages, TheDefaultIsTheProductsHelpDirectoryWhenTheRegistryRecordsAUsableOne)
{
    QDir().mkpath(path("product"));
    writeFile("blocker", "a file");
    const struct {
        const char* name;
        QString recorded;
        QString expected;
    } cases[] = {
        {"recorded", path("product"), native(path("product/Help"))},
        {"recorded with backslashes", QString(path("product")).replace('/', '\\'), native(path("product/Help"))},
        {"not writable", path("blocker"), QString()},
        {"empty", "", QString()},
        {"absent", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadDocs();
        if (!c.recorded.isNull())
            writeMachineString(kProductKey, "OSTRELTAVIQ_INSTALL_LOCATION", c.recorded);
        TStpGetDestinationPage& page = destination();
        EXPECT_TRUE(page.prepare());
        EXPECT_EQ(c.expected.isNull() ? homeHelp() : c.expected, page.destinationText());
    }
}

TEST_F(DocsPages, EachShowStartsFromTheDefaultAndLeavingStoresTheChoiceAlsoWithBack)
{
    loadDocs();
    TStpGetDestinationPage& page = destination();
    ASSERT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    QSignalSpy next(&page, &TQeltPluginPage::enableNext);
    ASSERT_TRUE(page.showing());
    EXPECT_EQ(homeHelp(), label(frame, "destIndicator"));
    ASSERT_EQ(1, next.count());
    EXPECT_TRUE(next.at(0).at(0).toBool());

    QDir().mkpath(path("chosen"));
    page.setDestination(path("chosen"));
    page.hiding();
    EXPECT_EQ(native(path("chosen")), action<TStpInstallAction>().lookupString("destination_path"));
    EXPECT_EQ(native(path("chosen")), action<TStpInstallAction>().readSetting("destination_path"));

    page.showing();
    EXPECT_EQ(homeHelp(), page.destinationText());
}

TEST_F(DocsPages, AChoiceMustBeWritableAndLargeEnoughAndANonEmptyOneIsWarnedAbout)
{
    QDir().mkpath(path("product/Help"));
    writeFile("product/Help/old.html", "old");
    writeFile("full/<b>/a.txt", "a");
    writeFile("blocker", "a file");
    QDir().mkpath(path("empty"));
    const QString notEmpty = "The directory %1 is not empty.  Select Next if you would like to install to this "
                             "destination anyway, or Change to choose an alternate destination.";
    const struct {
        const char* name;
        QString chosen;
        QString size;
        bool valid;
        QString message;
    } cases[] = {
        {"empty", path("empty"), "1", true, QString()},
        {"not there yet", path("new"), "1", true, QString()},
        {"the product's help", path("product/Help"), "1", true, QString()},
        {"not empty, escaped", path("full/<b>"), "1", true, notEmpty.arg(path("full/&lt;b&gt;"))},
        {"below a file", path("blocker/docs"), "1", false, "You do not have permission to write to " + path("blocker/docs")},
        {"no size needs no space", path("empty"), "0", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadDocs(QString(), "<size>" + c.size + "</size>");
        writeMachineString(kProductKey, "OSTRELTAVIQ_INSTALL_LOCATION", path("product"));
        TStpGetDestinationPage& page = destination();
        ASSERT_TRUE(page.prepare());
        TQeltFrame& frame = buildPage(page);
        QSignalSpy next(&page, &TQeltPluginPage::enableNext);
        page.setDestination(c.chosen);
        emit page.newDestination(page.destinationText());
        ASSERT_EQ(1, next.count());
        EXPECT_EQ(c.valid, next.at(0).at(0).toBool());
        EXPECT_EQ(c.message.isNull() ? QString() : "<font color=red>" + c.message + "</font>", label(frame, "fpMsg"));
        EXPECT_EQ(native(c.chosen), label(frame, "destIndicator"));
        EXPECT_EQ(c.valid ? native(c.chosen) : native(path("product/Help")), page.destinationText());
    }
}

TEST_F(DocsPages, TooLittleSpaceDisablesNextAndPutsTheDefaultBack)
{
    // A volume of fixed free space, so that both looks at it agree while
    // other tests write to the real disk.
    qputenv("QELT_FAKE_VOLUMES", QByteArray("1073741824:2147483648:") + tempPath().toUtf8());
    loadDocs(QString(), "<size>2000000000</size>");
    TStpGetDestinationPage& page = destination();
    ASSERT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    QDir().mkpath(path("chosen"));
    int free = -1;
    EXPECT_FALSE(page.hasEnoughSpace(path("chosen"), 2000000000, free));
    EXPECT_EQ(1024, free);
    page.setDestination(path("chosen"));
    QSignalSpy next(&page, &TQeltPluginPage::enableNext);
    EXPECT_FALSE(page.validateDestination(page.destinationText()));
    EXPECT_EQ(QString("<font color=red>The path is on a filesystem which does not have enough free space to accommodate "
                      "the documentation. The filesystem has %1 MB free; 2000000000 MB are required.</font>")
                  .arg(free),
              label(frame, "fpMsg"));
    EXPECT_EQ(homeHelp(), page.destinationText());
    ASSERT_EQ(1, next.count());
    EXPECT_FALSE(next.at(0).at(0).toBool());
}

TEST_F(DocsPages, ChangeAsksForAWritableDirectoryAndValidatesTheAnswer)
{
    QDir().mkpath(homeHelp());
    loadDocs();
    TStpGetDestinationPage& page = destination();
    ASSERT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    page.showing();
    writeFile("picked/inside.txt", "x");
    QString caption, start, name;
    bool dirsOnly = false;
    dialogAnswer() = [&](QFileDialog& dialog) {
        caption = dialog.windowTitle();
        start = dialog.directory().absolutePath();
        name = dialog.objectName();
        dirsOnly = dialog.fileMode() == QFileDialog::Directory && dialog.testOption(QFileDialog::ShowDirsOnly);
        return path("picked");
    };
    QTest::mouseClick(frame.findChild<QPushButton*>("fpPushButton"), Qt::LeftButton);
    EXPECT_EQ("Select writable destination...", caption);
    EXPECT_EQ(homeHelp(), start);
    EXPECT_EQ("getdestination", name);
    EXPECT_TRUE(dirsOnly);
    EXPECT_EQ(native(path("picked")), label(frame, "destIndicator"));
    EXPECT_TRUE(label(frame, "fpMsg").contains("is not empty")) << label(frame, "fpMsg").toStdString();

    dialogAnswer() = [](QFileDialog&) { return QString(); };
    QTest::mouseClick(frame.findChild<QPushButton*>("fpPushButton"), Qt::LeftButton);
    EXPECT_EQ(native(path("picked")), page.destinationText());
}

} // namespace
