#include "setuptest.h"

#include "qeltframe.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstprebootpage.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class RebootPage : public SetupTest {
protected:
    // A configuration naming the product, and the page on it.
    TStpRebootPage* createPage()
    {
        createTask();
        loadSetup("<product>Demo</product><version>2.1</version>");
        auto* page = new TStpRebootPage(&action());
        action().addPage(page);
        return page;
    }

    QString record() const { return path("reboot.txt"); }
    QString recorded() const
    {
        QFile in(record());
        return in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll()) : QString();
    }
};

TEST_F(RebootPage, TheTitleKeepsItsTrailingBlankOnlyInTheTemplate)
{
    TStpRebootPage* page = createPage();
    EXPECT_EQ("StpRebootPage", page->objectName());
    EXPECT_EQ("Reboot Required", page->title());
    EXPECT_FALSE(page->hasNextPages());
}

TEST_F(RebootPage, PrepareMakesTheLastPageAndEndsTheWizardExactlyWhenARestartIsNeeded)
{
    for (bool needReboot : {false, true}) {
        SCOPED_TRACE(needReboot);
        TStpRebootPage* page = createPage();
        if (needReboot)
            setupManager().setNeedReboot();
        EXPECT_TRUE(page->prepare());
        EXPECT_TRUE(page->isLastPage());
        EXPECT_EQ(needReboot, action().finish());
    }
}

TEST_F(RebootPage, TextsNameTheProductThroughTheConfiguration)
{
    TStpRebootPage* page = createPage();
    TQeltFrame* frame = &buildPage(*page);
    const auto* head = frame->findChild<QLabel*>("fpHead");
    ASSERT_TRUE(head);
    EXPECT_EQ("One of the setup components of Demo 2.1 needs to have the system rebooted in order to "
              "complete installation. Please reboot your computer then run setup again.",
              head->text());
    EXPECT_TRUE(head->wordWrap());
    const auto* label = frame->findChild<QLabel*>("restartText");
    ASSERT_TRUE(label);
    EXPECT_EQ("Shutdown and re-start the system now.", label->text());
    EXPECT_EQ("Demo setup needs to reboot the system to complete installation.", page->rebootReason());
}

TEST_F(RebootPage, TheBoxStartsUntickedAndClickingItsTextTicksIt)
{
    TStpRebootPage* page = createPage();
    TQeltFrame* frame = &buildPage(*page);
    frame->show();
    auto* box = frame->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->objectName().isEmpty());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(frame->findChild<QLabel*>("restartText"), Qt::LeftButton);
    QTRY_VERIFY(box->isChecked());
}

TEST_F(RebootPage, BackIsDisabledBecauseItWouldRunTheInstallationAgain)
{
    TStpRebootPage* page = createPage();
    QSignalSpy back(page, &TQeltPluginPage::enableBack);
    QSignalSpy background(page, &TQeltPluginPage::background);
    page->showing();
    page->shown();
    ASSERT_EQ(1, back.count());
    EXPECT_FALSE(back.at(0).at(0).toBool());
    ASSERT_EQ(1, background.count());
    EXPECT_FALSE(background.at(0).at(0).toBool());
}

TEST_F(RebootPage, CommitRestartsOnlyWithTheBoxTickedAndARestartNeeded)
{
    const struct {
        bool ticked;
        bool needReboot;
        bool restarts;
    } cases[] = {
        {false, false, false},
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << ", needs reboot " << c.needReboot);
        EXPECT_EQ(c.restarts, TStpRebootPage::restartWanted(c.ticked, c.needReboot));
    }
    qputenv("QELT_REBOOT_RECORD", record().toLocal8Bit());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << ", needs reboot " << c.needReboot);
        QFile::remove(record());
        TStpRebootPage* page = createPage();
        TQeltFrame* frame = &buildPage(*page);
        if (c.needReboot)
            setupManager().setNeedReboot();
        page->prepare();
        frame->findChild<QCheckBox*>()->setChecked(c.ticked);
        page->commit();
        // Restart with force, as a planned restart for an application's installation.
        EXPECT_EQ(c.restarts ? "flags=0x00000006 reason=0x80040002\n" : "", recorded());
    }
}

TEST_F(RebootPage, TheLogSaysWhyBeforeTheRestartIsAskedFor)
{
    qputenv("QELT_REBOOT_RECORD", record().toLocal8Bit());
    TStpRebootPage* page = createPage();
    TQeltFrame* frame = &buildPage(*page);
    setupManager().setNeedReboot();
    page->prepare();
    frame->findChild<QCheckBox*>()->setChecked(true);
    page->commit();
    const QStringList messages = loggedMessages();
    const qsizetype why = messages.indexOf("Reboot Checkbox is set and manager wants a reboot");
    const qsizetype restart = messages.indexOf(
        "Rebooting the system: Demo setup needs to reboot the system to complete installation. (timeout 0)");
    ASSERT_NE(-1, why);
    EXPECT_GT(restart, why);
    EXPECT_FALSE(recorded().isEmpty());
}

} // namespace
