/*
 * Drives the setup's Browse page through the calls a wizard makes, prepare(), showing() and
 * hiding(), and through clicks on its button. No real file dialog is answered by hand: a function
 * stored in dialogAnswer() supplies the path, so each test decides what was chosen. The chosen
 * path goes from the page's labels and target() to the setup manager, and from there to the texts
 * and file lookup of handlers. The enableNext signal is watched to see when a target counts as
 * usable.
 */
#include "docskindtest.h"

#include "qeltframe.h"
#include "qeltpluginaction.h"
#include "qeltpluginpagerequest.h"
#include "qeltstpbrowsepage.h"
#include "qeltstpbrowsevalidator.h"
#include "qeltstpfiledialog.h"
#include "qeltstpinstallaction.h"
#include "qeltstphandler.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"
#include "qeltstptaviqdocshandler.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Refuses every path that holds "bad", with a message that is markup.
class TRefusingValidator : public TStpBrowseValidator {
public:
    bool validate(const QString& path) override
    {
        if (path.contains("bad")) {
            setMessage("Not <b>there</b>");
            return false;
        }
        // Acceptance has to clear the message: one test chooses "bad" and then "fine" with the
        // same validator and expects no text to remain from the refusal.
        clearMessage();
        return true;
    }
};

// The helpers find widgets by object name, so renaming fpPushButton, targetPath, fpMsg or fpHead
// in the page breaks these tests.
class Browse : public DocsKindTest {
protected:
    // The install action's Browse page, with body in setup.xml.
    TStpBrowsePage& browsePage(const QString& body)
    {
        // The product name stands ahead of body so that {product} in a page text can become
        // "Docs".
        loadSetup("<product>Docs</product><version>2.1</version>" + body);
        return page<TStpBrowsePage>("StpBrowsePage");
    }
    // Clicks the page's button while the dialog answers chosen.
    static void choose(QWidget& frame, const QString& chosen)
    {
        // chosen is captured by copy because the answer stays installed after this function
        // returns.
        dialogAnswer() = [chosen](QFileDialog&) { return chosen; };
        QTest::mouseClick(frame.findChild<QPushButton*>("fpPushButton"), Qt::LeftButton);
    }
    // Tries a button first and then a label, so one helper serves both kinds of widget. The name
    // must belong to one of them, as the label is used without a check.
    static QString text(QWidget& frame, const char* name)
    {
        if (auto* button = frame.findChild<QPushButton*>(name))
            return button->text();
        return frame.findChild<QLabel*>(name)->text();
    }
};

TEST_F(Browse, WithoutABrowserSectionThePageSkipsItselfButPassesItsNextPageOn)
{
    TStpBrowsePage& page = browsePage("");
    // Only prepare() is called, so the request for the list page must be pending by the time it
    // returns false. A skipped page gets no later call that could add it.
    EXPECT_FALSE(page.prepare());
    ASSERT_EQ(1, action<TStpInstallAction>().pendingRequests().size());
    EXPECT_EQ(QStringList({"StpListPage"}), action<TStpInstallAction>().pendingRequests().first()->pages);
    EXPECT_EQ(&page, action<TStpInstallAction>().pendingRequests().first()->from);
}

TEST_F(Browse, TheModeChoosesTheDialogAndItsCaption)
{
    // The filter text is split at ";;", so the first case yields two name filters. An empty
    // browser section behaves like existing_dir, while an unknown mode leaves the dialog as Qt
    // sets it up.
    const struct {
        const char* browser;
        QFileDialog::FileMode mode;
        QString caption;
        QStringList filters;
    } cases[] = {
        {"<mode>existing_file</mode><filter>Packages (*.msi);;All (*)</filter>", QFileDialog::ExistingFile,
         "Browse to an existing file...", {"Packages (*.msi)", "All (*)"}},
        {"<mode>existing_dir</mode>", QFileDialog::Directory, "Browse to an existing directory...", {"All Files (*)"}},
        {"", QFileDialog::Directory, "Browse to an existing directory...", {"All Files (*)"}},
        // The dialog's own defaults.
        {"<mode>anything</mode>", QFileDialog::AnyFile, QFileDialog().windowTitle(), {"All Files (*)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browser);
        TStpBrowsePage& page = browsePage(QString("<browser>%1</browser>").arg(c.browser));
        ASSERT_TRUE(page.prepare());
        buildPage(page);
        // AnyFile is also what the last case expects, so the mode alone would not prove that the
        // dialog ran. The object name does, since name starts out empty.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString caption, name;
        QStringList filters;
        dialogAnswer() = [&](QFileDialog& dialog) {
            mode = dialog.fileMode();
            caption = dialog.windowTitle();
            name = dialog.objectName();
            filters = dialog.nameFilters();
            return path("chosen");
        };
        EXPECT_EQ(path("chosen"), page.selectTarget());
        EXPECT_EQ(c.mode, mode);
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ("fileDialog", name);
        EXPECT_EQ(c.filters, filters);
    }
}

TEST_F(Browse, AFirstChoiceEnablesNextAndAReturnValidatesItAtOnce)
{
    TStpBrowsePage& page = browsePage("<browser><heading>Where is {product}?</heading></browser>");
    ASSERT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    QSignalSpy next(&page, &TQeltPluginPage::enableNext);
    page.showing();
    EXPECT_EQ("Where is Docs?", text(frame, "fpHead"));
    EXPECT_EQ("&Browse", text(frame, "fpPushButton"));
    EXPECT_EQ("", text(frame, "targetPath"));
    ASSERT_EQ(1, next.count());
    // takeFirst() empties the spy, so the next count of 1 covers only the step that follows.
    EXPECT_FALSE(next.takeFirst().at(0).toBool());

    QDir().mkpath(path("cd"));
    choose(frame, path("cd"));
    EXPECT_EQ(QDir::toNativeSeparators(path("cd")), text(frame, "targetPath"));
    EXPECT_EQ("&Change", text(frame, "fpPushButton"));
    ASSERT_EQ(1, next.count());
    EXPECT_TRUE(next.takeFirst().at(0).toBool());

    page.hiding();
    // After hiding() the manager holds the path in native form, yet no "browsepath" setting has
    // been written.
    EXPECT_EQ(QDir::toNativeSeparators(path("cd")), setupManager().browsePath());
    EXPECT_TRUE(setupManager().readSetting("browsepath").isNull());

    // Coming back to the page needs no new click: showing() alone reports the remembered target as
    // usable.
    ASSERT_TRUE(page.prepare());
    page.showing();
    ASSERT_EQ(1, next.count());
    EXPECT_TRUE(next.takeFirst().at(0).toBool());
    EXPECT_EQ(QDir::toNativeSeparators(path("cd")), page.target());
}

TEST_F(Browse, ARefusedTargetShowsTheEscapedMessageAndFallsBackToTheLastAcceptedOne)
{
    TRefusingValidator validator;
    TStpBrowsePage& page = browsePage("<browser/>");
    setupManager().setBrowseValidator(&validator);
    setupManager().setBrowsePath(path("good"));
    ASSERT_TRUE(page.prepare());
    EXPECT_EQ(&validator, page.validator());
    TQeltFrame& frame = buildPage(page);
    page.showing();
    // Created after showing(), whose own enableNext signal would otherwise upset the count of the
    // first step.
    QSignalSpy next(&page, &TQeltPluginPage::enableNext);

    // A refusal falls back to the manager's browse path, not to the page's latest accepted choice.
    // After "fine" is accepted, the quoted path still returns target() to "good", because the
    // manager was given "good" and hiding() is not called between the steps. The quoted path holds
    // no "bad", so its refusal does not come from the validator.
    const struct {
        QString chosen;
        bool accepted;
        QString message;
        QString target;
    } steps[] = {
        {path("bad"), false, "<font color=red>Not &lt;b&gt;there&lt;/b&gt;</font>", path("good")},
        {path("fine"), true, "<font color=red></font>", path("fine")},
        {path("with\"quote"), false,
         "<font color=red>The chosen path contains a double quote and cannot be used.</font>", path("good")},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.chosen.toStdString());
        choose(frame, s.chosen);
        ASSERT_EQ(1, next.count());
        EXPECT_EQ(s.accepted, next.takeFirst().at(0).toBool());
        EXPECT_EQ(s.message, text(frame, "fpMsg"));
        EXPECT_EQ(QDir::toNativeSeparators(s.target), page.target());
        // The label keeps showing what was chosen even when it is refused, while target() already
        // gives the fallback.
        EXPECT_EQ(QDir::toNativeSeparators(s.chosen), text(frame, "targetPath"));
    }
}

TEST_F(Browse, WithoutAPublishedValidatorEveryTargetIsAcceptedSilently)
{
    TStpBrowsePage& page = browsePage("<browser/>");
    ASSERT_TRUE(page.prepare());
    ASSERT_NE(nullptr, page.validator());
    TQeltFrame& frame = buildPage(page);
    choose(frame, path("anything"));
    EXPECT_EQ("", text(frame, "fpMsg"));
    // An empty answer is what a cancelled dialog gives, and it must leave the earlier target in
    // place.
    dialogAnswer() = [](QFileDialog&) { return QString(); };
    QTest::mouseClick(frame.findChild<QPushButton*>("fpPushButton"), Qt::LeftButton);
    EXPECT_EQ(QDir::toNativeSeparators(path("anything")), page.target());
}

TEST_F(Browse, TheChosenPathReachesTheTextsOfLaterHandlersAndTheirFileLookup)
{
    // The file lies below the directory chosen later, while the configured root names another one,
    // so finding it shows that the lookup follows the chosen path.
    writeFile("cd/tools/setup.sh", "#!/bin/sh\n");
    TStpBrowsePage& page = browsePage("<root>nowhere</root><browser/>"
                                      "<component name=\"i\"><handler>instexe</handler>"
                                      "<installer>tools/setup.sh</installer>"
                                      "<command_line>/from={browsepath}</command_line></component>");
    ASSERT_TRUE(page.prepare());
    TQeltFrame& frame = buildPage(page);
    choose(frame, path("cd"));
    // The path is handed to the manager before the handler is asked, since the handler reads it
    // from there and not from the page.
    page.hiding();
    TStpHandler& later = *setupManager().handler(0);
    EXPECT_EQ("/from=" + QDir::toNativeSeparators(path("cd")), later.configText("command_line", ""));
    EXPECT_EQ(QDir::toNativeSeparators(path("cd/tools/setup.sh")), later.locateFile("tools/setup.sh"));
}

} // namespace
