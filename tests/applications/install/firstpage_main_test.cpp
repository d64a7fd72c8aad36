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
#include "qeltpluginpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// What the first page showed.
struct SSeen {
    bool shown = false;
    QString pageName;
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

TQeltPluginAction* installAction(frmTabekoWiz* window)
{
    TQeltPlugin* plugin = window->pluginWidget()->manager()->findPlugin("Setup");
    return plugin ? plugin->findAction("SetupInstallAction") : nullptr;
}

// Records the window once it shows the install task's first page, then closes it.
void inspectWhenShown()
{
    frmTabekoWiz* window = installerWindow();
    TQeltPluginAction* action = window ? installAction(window) : nullptr;
    if (!action)
        return QCoreApplication::exit(4);
    TQeltPluginPage* page = window->pluginWidget()->visiblePage();
    if (!window->isVisible() || !page || !action->pages().contains(page)) {
        QTimer::singleShot(10, &inspectWhenShown);
        return;
    }
    seen.shown = true;
    seen.pageName = page->objectName();
    seen.windowTitle = window->windowTitle();
    seen.caption = window->findChild<QLabel*>("tlCaption")->text();
    seen.back = window->findChild<QPushButton*>("pbBack")->text();
    seen.next = window->findChild<QPushButton*>("pbNext")->text();
    seen.cancel = window->findChild<QPushButton*>("pbCancel")->text();
    if (QWidget* frame = window->pluginWidget()->currentWidget()) {
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                seen.pageTexts.append(label->text());
        }
        for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
            seen.pageTexts.append(button->text());
    }
    window->close();
}

void scheduleInspection()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &inspectWhenShown);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

// The first page that shows is the licence agreement (%1: its text): the
// disk-space requirements are met and skip themselves.
const char* const kSetupXml = R"(<?xml version="1.0" encoding="utf-8"?>
<setup>
  <product>Ostrel Taviq</product>
  <version>5.2</version>
  <variant>Demo</variant>
  <agreement noscroll="yes">
    <path>%1</path>
  </agreement>
</setup>
)";

class FirstPageTest : public IsolatedTest {
protected:
    // Runs the installer under the name, on an English system, from a
    // directory that holds setup.xml.
    int runAs(const char* name)
    {
        const QString licence = writeFile("disc/licence.htm", "<p>Licence</p>");
        writeFile("disc/setup.xml", QString::fromUtf8(kSetupXml).arg(licence).toUtf8());
        if (!QDir::setCurrent(path("disc")))
            return -1;
        char program[64];
        std::snprintf(program, sizeof program, "%s", name);
        QByteArray log = "-plog=" + QFile::encodeName(path("setup.log"));
        char* argv[] = {program, log.data(), nullptr};
        return qeltInstallMain(2, argv);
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
    EXPECT_EQ("StpAgreementPage", seen.pageName);
    EXPECT_EQ("Korvale Tabeko", seen.windowTitle); // the maker's and the product's name
    EXPECT_EQ("Lizenzvertrag", seen.caption);
    EXPECT_EQ("< Zurück", seen.back);
    EXPECT_EQ("Weiter >", seen.next);
    EXPECT_EQ("Schließen", seen.cancel);
    EXPECT_EQ((QStringList{"Um fortzufahren, müssen Sie den folgenden Bedingungen zustimmen",
                           "Ich akzeptiere die Bedingungen.", "Ich lehne die Bedingungen ab."}),
              seen.pageTexts);
}

TEST_F(FirstPageTest, SetupJapaneseShowsJapaneseTexts)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=en_US.UTF-8"}));
        return;
    }
    EXPECT_EQ(0, runAs("Setup_Japanese"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ("StpAgreementPage", seen.pageName);
    EXPECT_EQ("Korvale Tabeko", seen.windowTitle);
    EXPECT_EQ("使用許諾契約", seen.caption);
    EXPECT_EQ("< 戻る", seen.back);
    EXPECT_EQ("次へ >", seen.next);
    EXPECT_EQ("閉じる", seen.cancel);
    EXPECT_EQ((QStringList{"続行するには、次の使用条件に同意する必要があります", "使用条件に同意します。",
                           "使用条件に同意しません。"}),
              seen.pageTexts);
}

} // namespace
