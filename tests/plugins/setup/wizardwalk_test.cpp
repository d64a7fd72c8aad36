// The Component and Reboot pages shown by the plug-in widget, as the wizard
// window shows them: the button states it is asked for and where Next leads.
#include "setuptest.h"

#include "qeltpluginaction.h"
#include "qeltpluginwidget.h"
#include "qeltstpcomponentpage.h"
#include "qeltstpmanager.h"
#include "qeltstprebootpage.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

namespace {

class WizardWalk : public SetupTest {
protected:
    // The setup pages around the two under test, as plain pages.
    void addPlainPage(const QString& name, const char* next = nullptr)
    {
        // Pages find their successor by name when Next is pressed, so next may name a page that is
        // added later.
        action().addPage(new TQeltPluginPage(&action(), name, name, next));
    }

    std::unique_ptr<TQeltPluginWidget> showWizard()
    {
        auto widget = std::make_unique<TQeltPluginWidget>(nullptr, "widget", &pluginManager());
        widget->resize(460, 300);
        widget->show();
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(pluginManager().selectAction(&action()));
        return widget;
    }

    // The argument of the last signal. A spy that has seen no signal answers false.
    static bool lastAnswer(const QSignalSpy& spy) { return !spy.isEmpty() && spy.last().at(0).toBool(); }
};

TEST_F(WizardWalk, NextOnTheComponentPageLeadsToTheChosenDocumentationPages)
{
    const struct {
        bool keepDocs;
        const char* next;
    } cases[] = {{true, "Page_Docs"}, {false, "StpBrowsePage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepDocs);
        createTask();
        // Docs is declared first and so becomes handler 0. Its fake_page is what puts Page_Docs
        // into the walk.
        loadSetup(fakeComponent("Docs", "<display_name>Docs</display_name><group>Docs</group><fake_page/>")
                  + fakeComponent("App", "<display_name>App</display_name><group>Tools</group>"));
        auto* page = new TStpComponentPage(&action());
        action().addPage(page);
        addPlainPage("StpBrowsePage", "StpListPage");
        addPlainPage("StpListPage");
        auto widget = showWizard();
        // The spies have to exist before nextPage() shows the page, because that is when the
        // button states are sent.
        QSignalSpy back(widget.get(), &TQeltPluginWidget::enableBack);
        QSignalSpy next(widget.get(), &TQeltPluginWidget::enableNext);
        ASSERT_TRUE(page->prepare());
        ASSERT_TRUE(pluginManager().nextPage(page));
        ASSERT_EQ(page, widget->visiblePage());
        EXPECT_FALSE(lastAnswer(back));
        EXPECT_TRUE(lastAnswer(next));

        // Unticking the row takes the component out, and with it its page, so Next goes straight
        // on to StpBrowsePage.
        if (!c.keepDocs)
            page->row(setupManager().handler(0))->setCheckState(0, Qt::Unchecked);
        widget->next();
        ASSERT_TRUE(widget->visiblePage());
        EXPECT_EQ(c.next, widget->visiblePage()->objectName());
        EXPECT_EQ(c.keepDocs, setupManager().handler(0)->isEnabled());
        widget.reset();
    }
}

TEST_F(WizardWalk, TheRebootPageEndsTheWizardRestartingOnlyWhenTicked)
{
    const QString record = path("reboot.txt");
    // The test learns from this file whether a restart was asked for.
    qputenv("QELT_REBOOT_RECORD", record.toLocal8Bit());
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        // Otherwise a record from an earlier round would count for this one.
        QFile::remove(record);
        createTask();
        loadSetup("<product>Demo</product>");
        addPlainPage("StpListPage", "StpRebootPage");
        auto* page = new TStpRebootPage(&action());
        action().addPage(page);
        setupManager().setNeedReboot();
        auto widget = showWizard();
        // Starts one page earlier, so that the Reboot page is reached through Next as in a real
        // walk.
        ASSERT_TRUE(pluginManager().nextPage(action().findPage("StpListPage")));
        QSignalSpy back(widget.get(), &TQeltPluginWidget::enableBack);
        widget->next();
        ASSERT_EQ(page, widget->visiblePage());
        EXPECT_FALSE(lastAnswer(back));

        if (ticked) {
            // Clicks the text beside the box, which has to tick it just as the box itself would.
            QTest::mouseClick(widget->visiblePage()->frame()->findChild<QLabel*>("restartText"), Qt::LeftButton);
            QTRY_VERIFY(widget->visiblePage()->frame()->findChild<QCheckBox*>()->isChecked());
        }
        QSignalSpy shutdown(widget.get(), &TQeltPluginWidget::shutdown);
        widget->next();
        // wait() accepts only a signal that arrives while it runs, so shutdown has to come after
        // next() has returned.
        EXPECT_TRUE(shutdown.wait());
        QFile in(record);
        // A record that is missing and one that is empty both mean no restart.
        EXPECT_EQ(ticked, in.open(QIODevice::ReadOnly) && !in.readAll().isEmpty());
        widget.reset();
    }
}

} // namespace
