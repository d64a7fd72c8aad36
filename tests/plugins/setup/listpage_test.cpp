#include "setuptest.h"

#include "qeltfreediskspacemonitor.h"
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltpixmap.h"
#include "qeltpluginaction.h"
#include "qeltsetuppictures.h"
#include "qeltstplistpage.h"
#include "qeltstpmanager.h"
#include "volumes.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <vector>

namespace {

// A fake component whose row reads "NAME component".
QString listed(const QString& name, const QString& children = QString())
{
    return fakeComponent(name, "<display_name>" + name + " component</display_name>" + children);
}

class ListPage : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        qeltRegisterSetupPictures();
        createTask();
    }

    TStpListPage* createPage()
    {
        auto* page = new TStpListPage(&action());
        action().addPage(page);
        return page;
    }

    // Shows the page as the wizard does and waits for the run's end.
    void run(TStpListPage* page)
    {
        page->prepare();
        buildPage(*page);
        fCaptions = std::make_unique<QSignalSpy>(&pluginManager(), &TQeltPluginManager::buttonCaption);
        fMoved = std::make_unique<QSignalSpy>(page, &TQeltPluginPage::moveNext);
        page->showing();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !captions().filter("3:").isEmpty(); }));
    }

    QStringList captions() const
    {
        QStringList texts;
        for (const QList<QVariant>& call : *fCaptions)
            texts << QString("%1:%2").arg(call.at(0).toInt()).arg(call.at(1).toString());
        return texts;
    }
    bool movedOn() const { return fMoved->count() == 1; }

    static QString text(TStpListPage* page, const char* name)
    {
        return page->frame()->findChild<QLabel*>(name)->text();
    }
    static QStringList rows(TStpListPage* page)
    {
        QStringList texts;
        auto* list = page->frame()->findChild<QTreeWidget*>("handlerlist");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0);
        return texts;
    }

    std::unique_ptr<QSignalSpy> fCaptions;
    std::unique_ptr<QSignalSpy> fMoved;
};

struct SListCase {
    const char* what;
    QString components;
    bool stays;
    bool reboot;
    QString heading;
    QStringList rows;
    QStringList journal;
    // The lines below the list that name failed components without a row.
    QStringList failureLines;
};

const QString kFinished = "Prod Setup has finished installing the following software.";
const QString kNotAll = "Prod Setup could not install all of the following software.";

TEST_F(ListPage, TheRunDecidesBetweenStayingAndMovingOn)
{
    const std::vector<SListCase> cases = {
        {"all succeed", listed("a") + listed("b"), false, false, kFinished,
         {"a component", "b component"}, {"setup:a", "setup:b"}, {}},
        {"fail then succeed", listed("a", "<fake_setup>error</fake_setup>") + listed("b"), true, false,
         kNotAll, {"a component", "b component"}, {"setup:a", "setup:b"}, {}},
        {"a failure without a word", listed("a", "<fake_setup>bad</fake_setup>"), true, false,
         kNotAll, {"a component"}, {"setup:a"}, {}},
        {"a silent component fails without a word",
         listed("s", "<ui>silent</ui><fake_setup>bad</fake_setup>") + listed("p"), true, false,
         kNotAll, {"p component"}, {"setup:s", "setup:p"}, {"s component could not be installed."}},
        {"a quiet component fails with its message",
         listed("q", "<ui>quiet</ui><fake_setup>error</fake_setup>") + listed("p"), true, false,
         kNotAll, {"p component"}, {"setup:q", "setup:p"}, {"q component could not be installed."}},
        {"up to date", listed("a", "<fake_status>4</fake_status>"), false, false, "Prod is up to date.",
         {"a component"}, {}, {}},
        {"a restart is needed", listed("a", "<fake_reboot/>"), false, true, kFinished,
         {"a component"}, {"setup:a"}, {}},
        {"display_status Always keeps a good run", listed("a") + "<display_status>Always</display_status>",
         true, false, kFinished, {"a component"}, {"setup:a"}, {}},
        {"quiet, silent and unchosen handlers run without a row",
         listed("q", "<ui>quiet</ui>") + listed("s", "<ui>silent</ui>") +
             listed("d", "<fake_disabled/>") + listed("p"),
         false, false, kFinished, {"p component"}, {"setup:q", "setup:s", "setup:p"}, {}},
    };
    for (const SListCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        loadSetup("<product>Prod</product>" + c.components);
        TStpListPage* page = createPage();
        run(page);
        EXPECT_EQ(c.journal, TStpFakeKind::journal());
        EXPECT_EQ(c.rows, rows(page));
        EXPECT_EQ(c.stays, page->failed() || !movedOn());
        EXPECT_EQ(!c.stays, movedOn());
        EXPECT_EQ(QString(c.reboot ? "3:Next >" : "3:Done"), captions().filter("3:").last());
        EXPECT_TRUE(captions().contains("1:Cancel"));
        EXPECT_EQ(!c.reboot, page->isLastPage());
        EXPECT_EQ(!c.reboot, action().finish());
        EXPECT_EQ(c.heading, text(page, "fpHead"));
        EXPECT_EQ(c.failureLines, page->unlistedFailureLines());
        if (!c.failureLines.isEmpty()) {
            EXPECT_EQ((page->messages() + c.failureLines).join('\n'), text(page, "methodMsg"));
        }
    }
}

TEST_F(ListPage, AFailedComponentWithoutARowIsNamedWithAMessageThePageHasNotShown)
{
    // Its status was worked out before the page listened, as the Component
    // page does for the components it offers.
    loadSetup("<product>Prod</product>" +
               listed("s", "<ui>silent</ui><fake_setup>bad</fake_setup>"
                                  "<fake_warning>no runtime here</fake_warning>"));
    setupManager().handler(0)->status();
    TStpListPage* page = createPage();
    run(page);
    EXPECT_EQ(QStringList({"s component could not be installed: no runtime here"}), page->unlistedFailureLines());
    EXPECT_EQ("s component could not be installed: no runtime here", text(page, "methodMsg"));
    EXPECT_EQ(kNotAll, text(page, "fpHead"));
}

TEST_F(ListPage, MessagesAndStatesOfTheRunReachThePage)
{
    loadSetup("<product>Prod</product>" + listed("b") + listed("a", "<fake_setup>error</fake_setup>"));
    TStpListPage* page = createPage();
    run(page);
    EXPECT_TRUE(page->failed());
    EXPECT_EQ(QStringList({"a broke"}), page->messages());
    EXPECT_EQ("a broke", text(page, "methodMsg"));
    EXPECT_TRUE(loggedMessages().contains("!!!! ExceptionMessage(2):a broke"));
    // The list is disabled; its pictures still show each state in its own colours.
    const QPixmap failed = qeltLoadPixmap("setup_fail.png");
    ASSERT_FALSE(failed.isNull());
    const QIcon icon = page->row(setupManager().handler(1))->icon(0);
    EXPECT_FALSE(page->frame()->findChild<QTreeWidget*>("handlerlist")->isEnabled());
    EXPECT_EQ(failed.toImage(), icon.pixmap(failed.size(), QIcon::Disabled).toImage());
    EXPECT_EQ(failed.toImage(), icon.pixmap(failed.size(), QIcon::Normal).toImage());
    // The rows read as a result, not greyed out as a disabled list's would be.
    const QPalette palette = page->frame()->findChild<QTreeWidget*>("handlerlist")->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(palette.color(QPalette::Active, role), palette.color(QPalette::Disabled, role)) << int(role);
    EXPECT_EQ("setup_fail.png", TStpListPage::statePictureName(5));
    EXPECT_EQ("setup_uninstalled.png", TStpListPage::statePictureName(6));
    EXPECT_EQ("", TStpListPage::statePictureName(7));
}

TEST_F(ListPage, TheInstallationRunsOnceAndALaterShowShowsTheResult)
{
    loadSetup("<product>Prod</product>" + listed("a", "<fake_reboot/>"));
    TStpListPage* page = createPage();
    run(page);
    ASSERT_EQ(QStringList({"setup:a"}), TStpFakeKind::journal());
    QSignalSpy next(page, &TQeltPluginPage::enableNext);
    page->showing();
    QTest::qWait(20);
    EXPECT_EQ(QStringList({"setup:a"}), TStpFakeKind::journal());
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(QList<QVariant>{true}, next.last());
    EXPECT_EQ("3:Next >", captions().last());
}

TEST_F(ListPage, TheRootPathFollowsTmpPathOnlyWithAPayload)
{
    setupManager().setRootPath(path("beside"));
    qeltSetString("tmp_path", path("stale"), false);
    TStpListPage* page = createPage();
    page->prepare();
    EXPECT_EQ(path("beside"), setupManager().rootPath());

    publishPayload(packPayload({{"setup.xml", "<setup/>"}}));
    qeltSetString("tmp_path", "", false);
    page->prepare();
    EXPECT_EQ(path("beside"), setupManager().rootPath()) << "an empty tmp_path is no root";
    qeltSetString("tmp_path", path("extracted"), false);
    page->prepare();
    EXPECT_EQ(path("extracted"), setupManager().rootPath());
}

TEST_F(ListPage, TheExtractedFilesGoUnlessTheUserKeepsThem)
{
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        TearDown();
        SetUp();
        QDir().mkpath(path("existing"));
        TPayload& payload = publishPayload(packPayload({{"setup.xml", setupXml(listed("a")).toUtf8()},
                                                        {"inst.sh", "#!/bin/sh\n"}}));
        ASSERT_TRUE(payload.unpack(TStr(""), TStr(path("existing/made/tmp"))));
        qeltSetString("tmp_path", path("existing/made/tmp"), false);
        qeltSetString("tmp_path_exist", path("existing"), false);
        action().setInt("tmp_remove_files", keep, true);
        setupManager().setConfigPath(path("existing/made/tmp/setup.xml"));
        run(createPage());
        EXPECT_EQ(keep == 1, QFileInfo::exists(path("existing/made/tmp/inst.sh")));
        EXPECT_EQ(keep == 1, QFileInfo::exists(path("existing/made")));
        EXPECT_TRUE(QFileInfo::exists(path("existing")));
        EXPECT_TRUE(loggedMessages().contains(keep ? "Not removing temp files." : "Removing temp files."));
    }
}

TEST_F(ListPage, EmptyDirectoriesAreRemovedOnlyStrictlyInsideTheOneThatExisted)
{
    struct {
        const char* what;
        QString tmpPath;
        QString existing;
        QStringList remaining; // of a/b/c/d, which each case creates anew
    } const cases[] = {
        {"up to the existing directory", "a/b/c/d", "a/b", {"a", "a/b"}},
        {"a directory that is not empty stops the climb", "a/b/c/d", "a", {"a", "a/b", "a/b/c", "a/b/c/keep"}},
        {"a stale existing directory that does not hold tmp_path", "a/b/c/d", "x", {"a", "a/b", "a/b/c", "a/b/c/d"}},
        {"tmp_path equal to the existing directory", "a/b/c/d", "a/b/c/d", {"a", "a/b", "a/b/c", "a/b/c/d"}},
        {"an empty tmp_path", "", "a", {"a", "a/b", "a/b/c", "a/b/c/d"}},
        {"an empty existing directory", "a/b/c/d", "", {"a", "a/b", "a/b/c", "a/b/c/d"}},
        {"a link out of the existing directory leads the climb nowhere", "link/c/d", "a",
         {"a", "a/b", "a/b/c", "a/b/c/d", "link", "x/c/d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("t")).removeRecursively();
        QDir().mkpath(path("t/a/b/c/d"));
        QDir().mkpath(path("t/x"));
        if (QString(c.what).contains("not empty"))
            writeFile("t/a/b/c/keep", "");
        if (QString(c.what).contains("link"))
        {
            QDir().mkpath(path("t/x/c/d"));
            QFile::link(path("t/x"), path("t/link"));
        }
        TStpListPage::removeEmptyDirectories(c.tmpPath.isEmpty() ? "" : path("t/" + c.tmpPath),
                                             c.existing.isEmpty() ? "" : path("t/" + c.existing));
        QStringList remaining;
        for (const char* entry : {"a", "a/b", "a/b/c", "a/b/c/d", "a/b/c/keep", "link", "x/c/d"})
            if (QFileInfo(path("t/" + QString(entry))).exists() || QFileInfo(path("t/" + QString(entry))).isSymLink())
                remaining << entry;
        EXPECT_EQ(c.remaining, remaining);
    }
}

QStringList fileLines(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(in.readAll()).split('\n');
}

TEST_F(ListPage, StatisticsHaveTheHeaderAndALinePerSampledDrive)
{
    const QString odd = path("vol/100%full");
    const QString quiet = path("vol/quiet");
    qeltSetFakeVolumes({{odd, 3000, 9000, true}, {quiet, 5, 10, true}});
    TQeltFreeDiskSpaceMonitor sampled(odd);
    TQeltFreeDiskSpaceMonitor silent(quiet);
    sampled.start();
    silent.start();
    sampled.tick();
    qeltSetFakeVolumes({{odd, 1000, 9000, true}, {quiet, 5, 10, true}});
    sampled.tick();
    qeltSetFakeVolumes({{odd, 2000, 9000, true}});
    sampled.tick();
    silent.tick();

    loadSetup("<product>Prod</product><version>2.1</version>");
    TStpListPage* page = createPage();
    const QStringList header = page->statisticsHeader();
    ASSERT_EQ(15, header.size());
    EXPECT_EQ("# This file contains disk file usage statistics for Prod 2.1", header.first());
    EXPECT_EQ("# filesystem where temporary files are stored, the results might not", header.at(3));
    EXPECT_EQ("# 6) lowest sample value", header.at(12));
    EXPECT_EQ("#---------------------------------------", header.last());

    ASSERT_TRUE(TStpListPage::writeStatistics(path("stats.txt"), header, {&sampled, &silent}));
    const QString format = "yyyy-MM-dd-hh-mm-ss";
    const QString line = QString("%1 %2 3000 %3 2000 1000 3")
                             .arg(odd, sampled.firstTime().toString(format), sampled.lastTime().toString(format));
    EXPECT_EQ(header + QStringList({line, ""}), fileLines(path("stats.txt")));
    QDir().mkpath(path("adir"));
    EXPECT_FALSE(TStpListPage::writeStatistics(path("adir"), header, {&sampled})) << "a directory cannot be written";
}

TEST_F(ListPage, ARelativeStatisticsPathMeansTheDirectorySetupStartedIn)
{
    QDir().mkpath(path("start"));
    QDir().mkpath(path("installer"));
    QDir::setCurrent(path("start"));
    loadSetup("<product>Prod</product><version>3</version>" + listed("a"));
    qeltSetString("stats", "usage.txt", false);
    publishMonitors();
    TStpListPage* page = createPage();
    QDir::setCurrent(path("installer"));
    run(page);
    const QStringList lines = fileLines(path("start/usage.txt"));
    ASSERT_GT(lines.size(), 15);
    EXPECT_EQ("# This file contains disk file usage statistics for Prod 3", lines.first());
    EXPECT_FALSE(QFileInfo::exists(path("installer/usage.txt")));
}

} // namespace
