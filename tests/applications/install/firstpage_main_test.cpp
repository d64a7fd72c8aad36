// The installer started through a link named after a language shows its
// first page in that language: the real start-up with the compiled-in
// catalogues, offscreen, with a setup.xml in the current directory.
#include "frmtabekowiz.h"
#include "qeltinstallmain.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginwidget.h"
#include "qelttestenvironment.h"
#include "testpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// What the first page showed.
struct SSeen {
    bool shown = false;
    QString windowTitle;
    QString caption;
    QString back;
    QString next;
    QString cancel;
    QStringList pageTexts; // the labels and buttons of the page
};

SSeen seen;

frmTabekoWiz* installerWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wizard = qobject_cast<frmTabekoWiz*>(window))
            return wizard;
    }
    return nullptr;
}

// Records the window once it is on screen with its first page, then closes it.
void inspectWhenShown()
{
    frmTabekoWiz* window = installerWindow();
    if (!window || !window->isVisible()) {
        QTimer::singleShot(10, &inspectWhenShown);
        return;
    }
    seen.shown = true;
    seen.windowTitle = window->windowTitle();
    seen.caption = window->findChild<QLabel*>("tlCaption")->text();
    seen.back = window->findChild<QPushButton*>("pbBack")->text();
    seen.next = window->findChild<QPushButton*>("pbNext")->text();
    seen.cancel = window->findChild<QPushButton*>("pbCancel")->text();
    if (QWidget* page = window->pluginWidget()->currentWidget()) {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                seen.pageTexts.append(label->text());
        }
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            seen.pageTexts.append(button->text());
    }
    window->close();
}

// The install task shows its own first page; while it has none, a test page
// stands in, so that the window's own texts are still seen.
void startInspection()
{
    frmTabekoWiz* window = installerWindow();
    if (!window)
        return QCoreApplication::exit(3);
    TQeltPlugin* plugin = window->pluginWidget()->manager()->findPlugin("Setup");
    TQeltPluginAction* action = plugin ? plugin->findAction("SetupInstallAction") : nullptr;
    if (!action)
        return QCoreApplication::exit(4);
    if (action->pages().isEmpty())
        action->addPage(new TTestPage(action));
    inspectWhenShown();
}

void scheduleInspection()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &startInspection);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

const char* const kSetupXml = R"(<?xml version="1.0" encoding="utf-8"?>
<setup>
  <product>Ostrel Taviq</product>
  <version>5.2</version>
  <variant>Demo</variant>
</setup>
)";

class FirstPageTest : public IsolatedTest {
protected:
    // Runs the installer under the name, on an English system, from a
    // directory that holds setup.xml.
    int runAs(const char* name)
    {
        writeFile("disc/setup.xml", kSetupXml);
        if (!QDir::setCurrent(path("disc")))
            return -1;
        char program[64];
        std::snprintf(program, sizeof program, "%s", name);
        char* argv[] = {program, nullptr};
        return qeltInstallMain(1, argv);
    }
};

TEST_F(FirstPageTest, SetupGermanShowsGermanTexts)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=en_US.UTF-8"}));
        return;
    }
    EXPECT_EQ(0, runAs("Setup_German"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ("Korvale Tabeko", seen.windowTitle); // the maker's and the product's name
    EXPECT_EQ("< Zurück", seen.back);
    EXPECT_EQ("Weiter >", seen.next);
    EXPECT_TRUE(seen.cancel == "Schließen" || seen.cancel == "Abbrechen") << seen.cancel.toStdString();
    for (const QString& text : seen.pageTexts)
        EXPECT_FALSE(text.isEmpty());
}

TEST_F(FirstPageTest, SetupJapaneseShowsJapaneseTexts)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=en_US.UTF-8"}));
        return;
    }
    EXPECT_EQ(0, runAs("Setup_Japanese"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ("Korvale Tabeko", seen.windowTitle);
    EXPECT_EQ("< 戻る", seen.back);
    EXPECT_EQ("次へ >", seen.next);
    EXPECT_TRUE(seen.cancel == "閉じる" || seen.cancel == "キャンセル") << seen.cancel.toStdString();
}

} // namespace
