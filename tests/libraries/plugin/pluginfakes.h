#pragma once

// Scripted plug-in objects for the framework's tests: pages whose prepare()
// answers as told, actions whose priority and relax() answer as told, and a
// fixture with a manager whose log is open on a file of the test's own.
#include "qelttestenvironment.h"

#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"

#include <QString>
#include <QStringList>

#include <memory>

class TScriptedPage : public TQeltPluginPage {
    Q_OBJECT
public:
    enum EPrepare {
        Shows,
        DeclinesAsking, // asks for its next pages first, as a page that skips itself should
        DeclinesSilently
    };

    TScriptedPage(TQeltPluginAction* action, const QString& name, const QString& nextPages = QString());

    bool prepare() override;
    void relax() override { ++relaxed; }
    bool showing() override
    {
        ++shows;
        return TQeltPluginPage::showing();
    }
    void setFocus() override { ++focused; }

    EPrepare answer = Shows;
    // Pages asked for on every prepare(), before the answer.
    QStringList alsoRequests;
    int prepared = 0;
    int relaxed = 0;
    int focused = 0;
    int shows = 0;
    int hits = 0;
    // Whether the wait cursor was on during the last prepare().
    bool sawWaitCursor = false;

public slots:
    void hit() { ++hits; }
};

// Labelled with its name and described as "About <name>".
class TScriptedAction : public TQeltPluginAction {
    Q_OBJECT
public:
    TScriptedAction(TQeltPlugin* plugin, const QString& name, int priority = 0);

    void updatePriority() override;
    bool relax() override;
    bool initialize() override;

    int nextPriority;
    bool refusesRelax = false;
    int initialized = 0;
    int relaxCalls = 0;
};

// A plug-in that answers a notice text.
class TNoticePlugin : public TQeltPlugin {
    Q_OBJECT
public:
    TNoticePlugin(QObject* manager, const char* name, const QString& notice);
    QString noticeText() const override { return fNotice; }

private:
    QString fNotice;
};

using qelttest::logMessages;

// A manager named "Manager" whose log is open on run.log of the test's directory.
class PluginTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh manager and log, for a table's next case.
    void resetManager();

    QString logFile() const { return path("run.log"); }
    QStringList loggedMessages() const { return logMessages(logFile()); }

    std::unique_ptr<TQeltPluginManager> fManager;
};
