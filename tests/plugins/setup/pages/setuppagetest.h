#pragma once

// What the page tests share: the objects the install task gives its pages
// (the setup plug-in "Setup" with its "SetupManager", the task
// "SetupInstallAction" with its "FreeSpaceMonitors" and, when one is
// written, "__payload__"), a log of the test's own, payload archives made
// by the payload tool, and a frame to build a page into.
#include "qelttestenvironment.h"

#include "qeltfreediskspacemonitorcollection.h"
#include "qeltframe.h"
#include "qeltpayload.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltstpmanager.h"

#include <QString>
#include <QStringList>

#include <memory>

class SetupPageTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The plug-in, its setup manager (rooted at rootPath) and the task; with
    // a payload path, the archive is opened and published as the task does.
    void createTask(const QString& rootPath = QString(), const QString& payloadPath = QString());
    // Loads setup.xml text into the manager, as if it lay beside the program.
    void configure(const QString& setupXml);

    // Appends an archive to a stub program: arguments as the payload tool's create takes them.
    QString writePayload(const QStringList& createArguments);

    // A frame of a fixed size, shown, that a page is built into.
    TQeltFrame* showFrame(TQeltPluginPage* page);

    QStringList loggedMessages() const;
    QString logFile() const { return path("run.log"); }

    TQeltPluginManager* pluginManager() const { return fPluginManager.get(); }
    TQeltPlugin* plugin() const { return fPlugin; }
    TStpManager* setupManager() const { return fSetupManager; }
    TQeltPluginAction* action() const { return fAction; }
    TQeltFreeDiskSpaceMonitorCollection* monitors() const { return fMonitors.get(); }
    TPayload* payload() const { return fPayload.get(); }

private:
    std::unique_ptr<TQeltPluginManager> fPluginManager;
    std::unique_ptr<TQeltFreeDiskSpaceMonitorCollection> fMonitors;
    std::unique_ptr<TPayload> fPayload;
    std::unique_ptr<QWidget> fWindow;
    TQeltPlugin* fPlugin = nullptr;
    TStpManager* fSetupManager = nullptr;
    TQeltPluginAction* fAction = nullptr;
};

// <setup> around body.
QString setupXml(const QString& body);
