#include "setuptest.h"

#include "qeltglobals.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstpunpackpage.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class UnpackPage : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        createTask();
    }

    TStpUnpackPage* createPage()
    {
        auto* page = new TStpUnpackPage(&action());
        action().addPage(page);
        buildPage(*page);
        return page;
    }

    QString archive()
    {
        return packPayload({{"setup.xml", setupXml(fakeComponent("a")).toUtf8()}, {"inst.sh", "#!/bin/sh\n"}});
    }
};

TEST_F(UnpackPage, ExtractsEverythingAndPointsAnUnconfiguredManagerThere)
{
    publishPayload(archive());
    qeltSetString("tmp_path", path("extract/deep"), false);
    setupManager().setPendingTranslations({"kfw_missing"});
    TStpUnpackPage* page = createPage();
    EXPECT_TRUE(page->isImplicit());
    QSignalSpy moved(page, &TQeltPluginPage::moveNext);

    page->showing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved.count() == 1; }));
    EXPECT_TRUE(QFileInfo::exists(path("extract/deep/inst.sh")));
    EXPECT_TRUE(setupManager().isConfigured());
    EXPECT_EQ(path("extract/deep"), setupManager().rootPath());
    EXPECT_EQ(1, setupManager().handlerCount());
    EXPECT_EQ(QStringList({"kfw_missing"}), setupManager().pendingTranslations());
    EXPECT_TRUE(loggedMessages().contains("asking payload to unpack to: " + path("extract/deep")));
}

TEST_F(UnpackPage, AConfiguredManagerKeepsItsConfigurationAndRoot)
{
    loadSetup(fakeComponent("beside") + fakeComponent("other"));
    setupManager().setRootPath(path("conf"));
    publishPayload(archive());
    qeltSetString("tmp_path", path("extract"), false);
    TStpUnpackPage* page = createPage();
    page->unpack();
    EXPECT_TRUE(QFileInfo::exists(path("extract/setup.xml")));
    EXPECT_EQ(path("conf"), setupManager().rootPath());
    EXPECT_EQ(2, setupManager().handlerCount());
}

TEST_F(UnpackPage, AFailedExtractionStaysWithItsReasonAndNextDisabled)
{
    writeFile("afile", "x");
    QDir().mkpath(path("blocked/inst.sh/inside"));
    struct {
        const char* what;
        QString destination;
    } const cases[] = {
        {"the destination is a file", path("afile")},
        {"below a file", path("afile/sub")},
        {"a member's place is taken by a directory that is not empty", path("blocked")},
        {"no destination at all", ""},
    };
    publishPayload(archive());
    TStpUnpackPage* page = createPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qeltSetString("tmp_path", c.destination, false);
        QSignalSpy moved(page, &TQeltPluginPage::moveNext);
        QSignalSpy next(page, &TQeltPluginPage::enableNext);
        page->unpack();
        EXPECT_TRUE(page->failed());
        EXPECT_EQ(0, moved.count());
        ASSERT_EQ(1, next.count());
        EXPECT_EQ(QList<QVariant>{false}, next.first());
        EXPECT_EQ("There was an error unpacking the setup files to " + c.destination +
                      ". Please verify that that path exists and is writable. You can click 'Back' to specify a new "
                      "path and try again.",
                  page->frame()->findChild<QLabel*>("fpHead")->text());
        EXPECT_FALSE(setupManager().isConfigured());
    }
    qeltSetString("tmp_path", path("good"), false);
    QSignalSpy moved(page, &TQeltPluginPage::moveNext);
    page->unpack();
    EXPECT_FALSE(page->failed()) << "coming forward again extracts again";
    EXPECT_EQ(1, moved.count());
}

TEST_F(UnpackPage, LeavingAfterAFailureTakesAwayWhatTheFailureLeft)
{
    const struct {
        const char* what;
        bool blockerStays;
        bool madeDirectoriesStay;
    } cases[] = {
        {"what blocked the extraction stays, and the directories that hold it", true, true},
        {"the way was cleared meanwhile: the directories made for it go", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Members unpack in name order: inst.sh and setup.xml land before z.sh fails.
        publishPayload(packPayload({{"setup.xml", setupXml(fakeComponent("a")).toUtf8()},
                                    {"inst.sh", "#!/bin/sh\n"},
                                    {"z.sh", "#!/bin/sh\n"}}));
        QDir().mkpath(path("top/made/deeper/z.sh/inside"));
        qeltSetString("tmp_path", path("top/made/deeper"), false);
        qeltSetString("tmp_path_exist", path("top"), false);
        TStpUnpackPage* page = createPage();
        page->showing();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->failed(); }));
        ASSERT_TRUE(QFileInfo::exists(path("top/made/deeper/inst.sh")));
        ASSERT_TRUE(QFileInfo::exists(path("top/made/deeper/setup.xml")));

        if (!c.blockerStays)
            QDir(path("top/made/deeper/z.sh")).removeRecursively();
        page->hiding(); // Back
        EXPECT_FALSE(QFileInfo::exists(path("top/made/deeper/inst.sh")));
        EXPECT_FALSE(QFileInfo::exists(path("top/made/deeper/setup.xml")));
        EXPECT_EQ(c.blockerStays, QFileInfo::exists(path("top/made/deeper/z.sh/inside")));
        EXPECT_EQ(c.madeDirectoriesStay, QFileInfo::exists(path("top/made")));
        EXPECT_TRUE(QFileInfo::exists(path("top")));

        // Coming forward with another directory extracts there.
        QDir().mkpath(path("other"));
        qeltSetString("tmp_path", path("other/setup"), false);
        qeltSetString("tmp_path_exist", path("other"), false);
        QSignalSpy moved(page, &TQeltPluginPage::moveNext);
        page->showing();
        EXPECT_EQ("Unpacking software", page->frame()->findChild<QLabel*>("fpHead")->text())
            << "the old reason is gone while the new extraction runs";
        ASSERT_TRUE(QTest::qWaitFor([&] { return moved.count() == 1; }));
        EXPECT_FALSE(page->failed());
        EXPECT_TRUE(QFileInfo::exists(path("other/setup/z.sh")));
        page->hiding();
        EXPECT_TRUE(QFileInfo::exists(path("other/setup/z.sh"))) << "a good extraction stays";
    }
}

TEST_F(UnpackPage, APathInTheFailureTextIsShownAsItIs)
{
    writeFile("<i>x", "a file, not a directory");
    publishPayload(archive());
    qeltSetString("tmp_path", path("<i>x"), false);
    TStpUnpackPage* page = createPage();
    page->unpack();
    auto* heading = page->frame()->findChild<QLabel*>("fpHead");
    EXPECT_EQ(Qt::PlainText, heading->textFormat());
    EXPECT_TRUE(heading->text().contains(path("<i>x")));
}

TEST_F(UnpackPage, WithoutAnArchiveNothingIsExtractedAndThePageMovesOn)
{
    // This test program carries no archive of its own.
    TPayload unloaded{TStr("pAyLodE")};
    action().setPointer("__payload__", &unloaded);
    qeltSetString("tmp_path", path("extract"), false);
    TStpUnpackPage* page = createPage();
    QSignalSpy moved(page, &TQeltPluginPage::moveNext);
    page->unpack();
    EXPECT_EQ(1, moved.count());
    EXPECT_FALSE(QFileInfo::exists(path("extract")));
    action().setPointer("__payload__", nullptr);
    page->unpack();
    EXPECT_EQ(2, moved.count());
}

} // namespace
