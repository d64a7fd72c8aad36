// The installer's main road, end to end: a program carrying an archive
// written by the payload tool, whose setup.xml names script installers,
// runs offscreen from its window's first page to its exit.
#include "frmtabekowiz.h"
#include "installerwindow.h"
#include "qeltframe.h"
#include "qeltinstallmain.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltpluginwidget.h"
#include "qeltstphandler.h"
#include "qeltstplistpage.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"
#include "qeltstpunpackpage.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// One component of the archive's setup.xml: a shell script that writes its
// marker file (its working directory) and ends with its exit code.
struct SComponent {
    const char* name;
    int exitCode;
};

struct SRoadCase {
    const char* name;
    std::vector<SComponent> components;
    bool keepFiles;
    // The List page stays for the user to read the result.
    bool listPageStays;
};

void PrintTo(const SRoadCase& c, std::ostream* out)
{
    *out << c.name;
}

const SRoadCase kCases[] = {
    {"EveryInstallerSucceeds", {{"core", 0}, {"help", 0}}, false, false},
    {"OneFailsTheOthersStillRun", {{"core", 0}, {"broken", 1}, {"help", 0}}, false, true},
    {"FilesLeftOnDisk", {{"core", 0}, {"help", 0}}, true, false},
};

// What the child run saw on the way, read back by its checks.
struct SRoadSeen {
    QString tmpPathShown;
    QString tmpPathState;
    bool listPageSeen = false;
    bool listPageMovedOn = false;
    bool listPageStayed = false;
    QString heading;
    QString nextCaption;
    bool backEnabled = true;
    bool cancelEnabled = true;
    bool failed = false;
    QStringList rows;
    std::map<QString, STP::eStatus> states;
};

SRoadSeen seen;
const SRoadCase* runningCase = nullptr;

void noteListPage(frmTabekoWiz& window, TStpListPage& page)
{
    seen.heading = page.frame()->findChild<QLabel*>("fpHead")->text();
    seen.nextCaption = button(window, "pbNext")->text();
    seen.backEnabled = button(window, "pbBack")->isEnabled();
    seen.cancelEnabled = button(window, "pbCancel")->isEnabled();
    seen.failed = page.failed();
    auto* plugin = static_cast<TStpPlugin*>(window.pluginWidget()->manager()->findPlugin("Setup"));
    TStpManager* setup = plugin->setupManager();
    for (int i = 0; i < setup->handlerCount(); ++i) {
        TStpHandler* handler = setup->handler(i);
        seen.states[handler->displayName()] = handler->status();
        if (page.row(handler))
            seen.rows << handler->displayName();
    }
}

// The road after an extraction that fails: the first directory holds a file
// where the archive needs a directory. The user's steps, in order; the rest
// of the road runs by itself. What the pages offered on the way.
enum class EUnpackStep {
    ChooseFirst, // the extraction page: the first directory, Next
    Accept, // the licence: accept, Next
    FailAndBack, // the Unpack page with its failure: Back
    LicenceBack, // the licence again: Back
    ChooseSecond, // the extraction page: the second directory, Next
};

struct SUnpackRoad {
    bool active = false;
    QString first;
    QString second;
    std::vector<EUnpackStep> steps;
    size_t step = 0;
    QString failureText;
    bool unpackNextEnabled = true;
    bool unpackBackEnabled = false;
    bool agreementBackEnabled = false;
    bool tmpPathBackEnabled = true;
    QString secondState;
    // Requests still pending when the extraction page is shown again: a
    // search that ran out of its own would take them up after the install.
    qsizetype pendingAtChoice = -1;
    bool stuck = false;
};

SUnpackRoad unpackRoad;

void typePathAndGoOn(frmTabekoWiz& window, TQeltPluginPage& page, const QString& directory)
{
    page.frame()->findChild<QLineEdit*>("pathLine")->setText(QDir::toNativeSeparators(directory));
    unpackRoad.secondState = page.frame()->findChild<QLabel*>("fileMsg")->text();
    QTest::mouseClick(button(window, "pbNext"), Qt::LeftButton);
}

void acceptAndGoOn(frmTabekoWiz& window, TQeltPluginPage& page)
{
    if (!button(window, "pbNext")->isEnabled())
        QTest::mouseClick(page.frame()->findChild<QRadioButton*>("acceptButton"), Qt::LeftButton);
    QTest::mouseClick(button(window, "pbNext"), Qt::LeftButton);
}

void giveUp(frmTabekoWiz& window)
{
    unpackRoad.stuck = true;
    window.close();
}

// Whether the page is the Unpack page showing its failure. Its heading, not
// failed(), which still answers for the last extraction while the next one
// waits to start.
bool showsFailure(TQeltPluginPage& page)
{
    return page.objectName() == "StpUnpackPage" && static_cast<TStpUnpackPage&>(page).failed() &&
           page.frame()->findChild<QLabel*>("fpHead")->text().startsWith("There was an error");
}

// Takes the road's next step when its page is shown. The failure met again
// anywhere else on the road means Back led back to the same extraction.
void driveUnpackRoad(frmTabekoWiz& window, TQeltPluginPage& page)
{
    SUnpackRoad& road = unpackRoad;
    const QString name = page.objectName();
    const bool failure = showsFailure(page);
    if (road.step == road.steps.size()) {
        if (failure)
            giveUp(window);
        return;
    }
    switch (road.steps[road.step]) {
    case EUnpackStep::ChooseFirst:
        if (name == "StpTmpPathPage" && button(window, "pbNext")->isEnabled()) {
            ++road.step;
            typePathAndGoOn(window, page, road.first);
        }
        return;
    case EUnpackStep::Accept:
        if (name == "StpAgreementPage") {
            ++road.step;
            acceptAndGoOn(window, page);
        }
        break;
    case EUnpackStep::FailAndBack:
        if (failure) {
            ++road.step;
            road.failureText = page.frame()->findChild<QLabel*>("fpHead")->text();
            road.unpackNextEnabled = button(window, "pbNext")->isEnabled();
            road.unpackBackEnabled = button(window, "pbBack")->isEnabled();
            QTest::mouseClick(button(window, "pbBack"), Qt::LeftButton);
        }
        return;
    case EUnpackStep::LicenceBack:
        if (name == "StpAgreementPage") {
            ++road.step;
            road.agreementBackEnabled = button(window, "pbBack")->isEnabled();
            if (!road.agreementBackEnabled)
                return giveUp(window);
            QTest::mouseClick(button(window, "pbBack"), Qt::LeftButton);
        }
        break;
    case EUnpackStep::ChooseSecond:
        if (name == "StpTmpPathPage") {
            ++road.step;
            road.tmpPathBackEnabled = button(window, "pbBack")->isEnabled();
            road.pendingAtChoice = page.action()->pendingRequests().size();
            typePathAndGoOn(window, page, road.second);
        }
        break;
    }
    if (failure)
        giveUp(window);
}

// Drives the wizard as a user would: on the extraction page, once Next is
// enabled, it sets the keep box and presses Next; on the List page it waits for the run and,
// when the page stays, reads the result and presses Done.
void drive()
{
    frmTabekoWiz* window = installerWindow();
    TQeltPluginPage* page = window && window->isVisible() ? window->pluginWidget()->visiblePage() : nullptr;
    if (unpackRoad.active) {
        if (page)
            driveUnpackRoad(*window, *page);
        QTimer::singleShot(10, &drive);
        return;
    }
    if (page && page->objectName() == "StpTmpPathPage" && seen.tmpPathShown.isNull() &&
        button(*window, "pbNext")->isEnabled()) {
        seen.tmpPathShown = page->frame()->findChild<QLineEdit*>("pathLine")->text();
        seen.tmpPathState = page->frame()->findChild<QLabel*>("fileMsg")->text();
        page->frame()->findChild<QCheckBox*>("chkKeepFiles")->setChecked(runningCase->keepFiles);
        QTest::mouseClick(button(*window, "pbNext"), Qt::LeftButton);
    } else if (auto* list = qobject_cast<TStpListPage*>(page)) {
        if (!seen.listPageSeen) {
            seen.listPageSeen = true;
            // A good run leaves the page at once, from inside the run.
            QObject::connect(list, &TQeltPluginPage::moveNext, list, [window, list] {
                seen.listPageMovedOn = true;
                noteListPage(*window, *list);
            });
        }
        // Next is off while the run goes on; a page that stays turns it on at the end.
        if (list->hasRun() && button(*window, "pbNext")->isEnabled() && !seen.listPageMovedOn &&
            !seen.listPageStayed) {
            seen.listPageStayed = true;
            noteListPage(*window, *list);
            QTest::mouseClick(button(*window, "pbNext"), Qt::LeftButton);
        }
    }
    QTimer::singleShot(10, &drive);
}

void scheduleDriver()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &drive);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleDriver)

class RoadTest : public IsolatedTest {
protected:
    // The archive's sources: setup.xml naming the components and their scripts.
    // extraXml goes into <setup> after the components.
    QStringList writeSources(const std::vector<SComponent>& components, bool askForDirectory,
                             const QString& extraXml = QString())
    {
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup><product>Korvale Office</product>"
                      "<version>5.2</version>";
        if (askForDirectory)
            xml += "<payload><path>Korvale/Office</path></payload>";
        QStringList arguments{"--group", "inst:inst"};
        for (const SComponent& component : components) {
            xml += QString("<component name=\"%1\"><display_name>Korvale %1</display_name><handler>instexe</handler>"
                           "<installer>inst/%1.sh</installer></component>")
                       .arg(component.name);
            // Written without execute bits: unpacking gives a script its own.
            const QString script = writeFile(QString("source/%1.sh").arg(component.name),
                                             QString("#!/bin/sh\npwd > '%1'\nexit %2\n")
                                                 .arg(marker(component.name))
                                                 .arg(component.exitCode)
                                                 .toUtf8());
            arguments << "--file" << QString("inst:%1=%2").arg(component.name, script);
        }
        xml += extraXml + "</setup>\n";
        arguments << "--file" << "config=" + writeFile("source/setup.xml", xml.toUtf8());
        return arguments;
    }

    QString marker(const QString& name) const { return path("markers/" + name); }

    // In the child: the installer's start-up goes the unpack road's steps.
    // Whatever the road, the failure is said with the failed directory, the
    // Unpack page then offers Back and no Next, the extraction page keeps its
    // own Back off, the road never stalls, and the second directory is found
    // good; every step was taken.
    void goUnpackRoad(const QString& failed, std::size_t steps)
    {
        unpackRoad.active = true;
        char program[] = "setup";
        char* argv[] = {program, nullptr};
        EXPECT_EQ(0, qeltInstallMain(1, argv));

        EXPECT_EQ("There was an error unpacking the setup files to " + QDir::toNativeSeparators(failed) +
                      ". Please verify that that path exists and is writable. You can click 'Back' to specify a new "
                      "path and try again.",
                  unpackRoad.failureText);
        EXPECT_FALSE(unpackRoad.unpackNextEnabled);
        EXPECT_TRUE(unpackRoad.unpackBackEnabled);
        EXPECT_FALSE(unpackRoad.stuck);
        EXPECT_FALSE(unpackRoad.tmpPathBackEnabled);
        EXPECT_EQ("The path you have entered is writable and contains enough space to install Korvale Office.",
                  unpackRoad.secondState);
        EXPECT_EQ(steps, unpackRoad.step);
    }

    QString markerText(const QString& name) const
    {
        QFile in(marker(name));
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).trimmed() : QString();
    }

    // Everything below a directory, relative to it.
    static QStringList entriesBelow(const QString& directory)
    {
        QStringList files;
        QDirIterator it(directory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(directory).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    void SetUp() override
    {
        IsolatedTest::SetUp();
        if (!qelttest::isChildRun())
            QDir().mkpath(path("markers"));
    }
};

class RoadInWindowTest : public RoadTest, public ::testing::WithParamInterface<SRoadCase> {};

INSTANTIATE_TEST_SUITE_P(Roads, RoadInWindowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a copy of this program carrying the archive, so that the window can be
// watched and driven from inside; the start-up is the installer's own.
TEST_P(RoadInWindowTest, FromTheExtractionDirectoryToTheExit)
{
    const SRoadCase& c = GetParam();
    const QString extraction = path("tmp/Korvale/Office");
    if (!qelttest::isChildRun()) {
        const QString program = path("disc/setup");
        ASSERT_TRUE(qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL),
                                                      QFileInfo("/proc/self/exe").symLinkTarget(), program,
                                                      writeSources(c.components, true)));
        EXPECT_EQ(0, qelttest::runCurrentTestIn(program));

        for (const SComponent& component : c.components)
            EXPECT_EQ(QDir(extraction).filePath("inst"), markerText(component.name)) << component.name;
        // What setup created on the way to the extraction directory goes too.
        QStringList expectedLeft;
        if (c.keepFiles) {
            for (const SComponent& component : c.components)
                expectedLeft << QString("Korvale/Office/inst/%1.sh").arg(component.name);
            expectedLeft << "Korvale" << "Korvale/Office" << "Korvale/Office/inst" << "Korvale/Office/setup.xml";
            expectedLeft.sort();
        }
        EXPECT_EQ(expectedLeft, entriesBelow(path("tmp")));
        return;
    }

    runningCase = &c;
    char program[] = "setup";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(0, qeltInstallMain(1, argv));

    EXPECT_EQ(QDir::toNativeSeparators(extraction), seen.tmpPathShown);
    EXPECT_EQ("The path you have entered is writable and contains enough space to install Korvale Office.",
              seen.tmpPathState);
    ASSERT_TRUE(seen.listPageSeen);
    EXPECT_NE(seen.listPageMovedOn, seen.listPageStayed);
    EXPECT_EQ(c.listPageStays, seen.listPageStayed);
    EXPECT_EQ(c.listPageStays, seen.failed);
    EXPECT_EQ(c.listPageStays ? "Korvale Office Setup could not install all of the following software."
                              : "Korvale Office Setup has finished installing the following software.",
              seen.heading);
    QStringList rows;
    for (const SComponent& component : c.components) {
        rows << QString("Korvale %1").arg(component.name);
        EXPECT_EQ(component.exitCode == 0 ? STP::eDone : STP::eFailed, seen.states[rows.last()])
            << component.name;
    }
    EXPECT_EQ(rows, seen.rows);
    if (c.listPageStays) {
        EXPECT_EQ("Done", seen.nextCaption);
        EXPECT_FALSE(seen.backEnabled);
        EXPECT_FALSE(seen.cancelEnabled);
    }
}

// The real program, started as a user starts it, with nothing to answer:
// setup.xml does not ask for the extraction directory and every installer
// succeeds, so the wizard runs through to its end by itself.
TEST_F(RoadTest, TheRealProgramInstallsAndEndsByItself)
{
    const std::vector<SComponent> components{{"core", 0}, {"help", 0}};
    const QString program = path("disc/setup");
    ASSERT_TRUE(qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL),
                                                  QStringLiteral(QELT_SETUP_PROGRAM), program,
                                                  writeSources(components, false)));
    QProcess setup;
    setup.setProcessChannelMode(QProcess::ForwardedChannels);
    setup.start(program, {"-plog=" + path("setup.log"), "-pstats=" + path("stats.txt")});
    ASSERT_TRUE(setup.waitForStarted());
    ASSERT_TRUE(setup.waitForFinished(100000));
    EXPECT_EQ(QProcess::NormalExit, setup.exitStatus());
    EXPECT_EQ(0, setup.exitCode());

    for (const SComponent& component : components)
        EXPECT_EQ(path("tmp/inst"), markerText(component.name)) << component.name;
    EXPECT_EQ(QStringList(), entriesBelow(path("tmp")));

    ASSERT_TRUE(QFileInfo::exists(path("setup.log")));
    const QStringList messages = qelttest::logMessages(path("setup.log"));
    EXPECT_TRUE(messages.contains("stpinstall payload loaded"));
    EXPECT_TRUE(messages.contains("tmp path using: " + path("tmp")));
    EXPECT_TRUE(messages.contains("asking payload to unpack to: " + path("tmp")));
    EXPECT_TRUE(messages.contains("Removing temp files."));

    QFile stats(path("stats.txt"));
    ASSERT_TRUE(stats.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stats.readLine().startsWith("# This file contains disk file usage statistics for Korvale Office 5.2\n"));
}

// The extraction fails in the first directory: Back leads through the
// licence to the extraction page, another directory is chosen, and coming
// forward extracts there and installs; the first directory is left as it was.
TEST_F(RoadTest, AFailedExtractionLeadsBackToAnotherDirectory)
{
    const std::vector<SComponent> components = {{"core", 0}, {"help", 0}};
    const QString first = path("tmp/blocked");
    const QString second = path("tmp/second/setup");
    if (!qelttest::isChildRun()) {
        // A licence in a group of its own, which the licence page unpacks
        // into the extraction directory before the Unpack page runs.
        QStringList arguments = writeSources(
            components, true, "<agreement noscroll=\"yes\" group=\"lic\"><path>lic/licence.htm</path></agreement>");
        arguments << "--group" << "lic:lic" << "--file" << "lic:licence=" + writeFile("source/licence.htm", "<p>Licence</p>");
        // Where the installers' directory must go there is a file.
        writeFile("tmp/blocked/inst", "in the way");
        const QString program = path("disc/setup");
        ASSERT_TRUE(qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL),
                                                      QFileInfo("/proc/self/exe").symLinkTarget(), program, arguments));
        EXPECT_EQ(0, qelttest::runCurrentTestIn(program));

        for (const SComponent& component : components)
            EXPECT_EQ(QDir(second).filePath("inst"), markerText(component.name)) << component.name;
        // The licence and setup.xml left in the first directory are gone
        // again, and the second directory with what setup made for it.
        EXPECT_EQ(QStringList({"blocked", "blocked/inst"}), entriesBelow(path("tmp")));
        return;
    }

    unpackRoad.first = first;
    unpackRoad.second = second;
    unpackRoad.steps = {EUnpackStep::ChooseFirst, EUnpackStep::Accept,       EUnpackStep::FailAndBack,
                        EUnpackStep::LicenceBack, EUnpackStep::ChooseSecond, EUnpackStep::Accept};
    goUnpackRoad(first, unpackRoad.steps.size());
    EXPECT_TRUE(unpackRoad.agreementBackEnabled);
}

struct SSkippedChoiceRoad {
    const char* name;
    bool licence;
    std::vector<EUnpackStep> steps;
};

void PrintTo(const SSkippedChoiceRoad& c, std::ostream* out)
{
    *out << c.name;
}

const SSkippedChoiceRoad kSkippedChoiceRoads[] = {
    {"TheLicenceComesFirst",
     true,
     {EUnpackStep::Accept, EUnpackStep::FailAndBack, EUnpackStep::LicenceBack, EUnpackStep::ChooseSecond,
      EUnpackStep::Accept}},
    {"TheExtractionComesFirst", false, {EUnpackStep::FailAndBack, EUnpackStep::ChooseSecond}},
};

class SkippedChoiceRoadTest : public RoadTest, public ::testing::WithParamInterface<SSkippedChoiceRoad> {};

INSTANTIATE_TEST_SUITE_P(Roads, SkippedChoiceRoadTest, ::testing::ValuesIn(kSkippedChoiceRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// setup.xml does not ask for the extraction directory and the first
// candidate looks good, so the extraction page skipped itself; the
// extraction into that candidate fails all the same. Back still leads to the
// extraction page, another directory is chosen and coming forward installs.
TEST_P(SkippedChoiceRoadTest, AFailedExtractionLeadsBackToTheDirectoryChoice)
{
    const SSkippedChoiceRoad& c = GetParam();
    const std::vector<SComponent> components = {{"core", 0}, {"help", 0}};
    const QString candidate = path("tmp");
    const QString second = path("tmp/second/setup");
    if (!qelttest::isChildRun()) {
        QStringList arguments = writeSources(
            components, false,
            c.licence ? "<agreement noscroll=\"yes\" group=\"lic\"><path>lic/licence.htm</path></agreement>" : "");
        if (c.licence)
            arguments << "--group" << "lic:lic" << "--file"
                      << "lic:licence=" + writeFile("source/licence.htm", "<p>Licence</p>");
        // Where the installers' directory must go there is a file.
        writeFile("tmp/inst", "in the way");
        const QString program = path("disc/setup");
        ASSERT_TRUE(qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL),
                                                      QFileInfo("/proc/self/exe").symLinkTarget(), program, arguments));
        EXPECT_EQ(0, qelttest::runCurrentTestIn(program));

        for (const SComponent& component : components)
            EXPECT_EQ(QDir(second).filePath("inst"), markerText(component.name)) << component.name;
        // What the failed extraction left beside the file in the way is gone,
        // and so is the second directory with what setup made for it.
        EXPECT_EQ(QStringList({"inst"}), entriesBelow(candidate));
        return;
    }

    unpackRoad.second = second;
    unpackRoad.steps = c.steps;
    goUnpackRoad(candidate, c.steps.size());
    EXPECT_EQ(c.licence, unpackRoad.agreementBackEnabled);
    EXPECT_EQ(0, unpackRoad.pendingAtChoice);
}

} // namespace
