// The installer started through a link named after a language shows its
// first page in that language: the real start-up with the compiled-in
// catalogues, offscreen, with a setup.xml in the current directory, or
// with everything in the archive of a copy of this program.
#include "frmtabekowiz.h"
#include "installerwindow.h"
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
#include <QFileInfo>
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
    bool backEnabled = true;
    QStringList pageTexts; // the labels and buttons of the page
};

SSeen seen;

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
    seen.backEnabled = window->findChild<QPushButton*>("pbBack")->isEnabled();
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

// The installer's entry as a program started under the name, logging to log.
int installMainAs(const char* name, const QString& log)
{
    char program[64];
    std::snprintf(program, sizeof program, "%s", name);
    QByteArray logArgument = "-plog=" + QFile::encodeName(log);
    char* argv[] = {program, logArgument.data(), nullptr};
    return qeltInstallMain(2, argv);
}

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
        return installMainAs(name, path("setup.log"));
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

// Too little room for the product: the requirements come first, before
// anything is extracted and while setup has no configuration yet, and still
// name the product and take their heading from the archive's setup.xml.
class RequirementsFirstTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        fProgram = path("disc/setup");
    }

    // A copy of this program whose archive holds setup.xml and asks, in its
    // custom data, for more space than the one volume has free.
    bool writeProgram()
    {
        const QString xml = R"(<?xml version="1.0" encoding="utf-8"?>
<setup>
  <product>Ostrel Taviq</product>
  <version>5.2</version>
  <requirements>
    <heading>{product} {version} needs more room.</heading>
    <locale name="ja_JP"><heading>{product} {version} には、もっと空き容量が必要です。</heading></locale>
  </requirements>
</setup>
)";
        return qelttest::writeProgramWithPayload(
            QStringLiteral(QELT_PAYLOAD_TOOL), QFileInfo("/proc/self/exe").symLinkTarget(), fProgram,
            {"--file", "config=" + writeFile("source/setup.xml", xml.toUtf8()), "--custom-text",
             "<requirements><storage><install><peak>2000000</peak></install></storage></requirements>"});
    }

    // The child runs the case of index which.
    int runInProgram(int which)
    {
        return qelttest::runCurrentTestIn(fProgram, {"LANG=en_US.UTF-8", "QELT_FAKE_VOLUMES=1048576:1073741824:/",
                                                     "FIRSTPAGE_CASE=" + QString::number(which)});
    }

    // The installer under the name, from a directory without setup.xml.
    int runAs(const char* name)
    {
        QDir().mkpath(path("elsewhere"));
        if (!QDir::setCurrent(path("elsewhere")))
            return -1;
        return installMainAs(name, path("setup.log"));
    }

    QString fProgram;
};

TEST_F(RequirementsFirstTest, TheFirstPageNamesTheProductInEnglishAndJapanese)
{
    const struct {
        const char* name;
        const char* caption;
        const char* heading;
    } cases[] = {
        {"setup", "System Requirements for Ostrel Taviq 5.2", "Ostrel Taviq 5.2 needs more room."},
        {"Setup_Japanese", "Ostrel Taviq 5.2 のシステム要件", "Ostrel Taviq 5.2 には、もっと空き容量が必要です。"},
    };
    const int only = qEnvironmentVariableIntValue("FIRSTPAGE_CASE");
    if (!qelttest::isChildRun()) {
        ASSERT_TRUE(writeProgram());
        for (int i = 0; i < int(std::size(cases)); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(0, runInProgram(i));
        }
        // Nothing was extracted on the way, and the scratch directory went.
        EXPECT_FALSE(QFileInfo::exists(path("elsewhere/setup.xml")));
        EXPECT_EQ(QStringList(), QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
        return;
    }
    const auto& c = cases[only];
    EXPECT_EQ(0, runAs(c.name));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ("StpRequirementsPage", seen.pageName);
    EXPECT_EQ(QString::fromUtf8(c.caption), seen.caption);
    ASSERT_FALSE(seen.pageTexts.isEmpty());
    EXPECT_EQ(QString::fromUtf8(c.heading), seen.pageTexts.first());
    for (const QString& text : seen.pageTexts)
        EXPECT_FALSE(text.contains('{')) << text.toStdString();
    EXPECT_FALSE(seen.backEnabled) << "nothing comes before the first page";
}

} // namespace
