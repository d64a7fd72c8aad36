#pragma once

// What the page tests share: a plug-in manager with the plug-in "Setup", its
// setup manager and a stand-in install action publishing what the real one
// publishes; payload archives written by the packer; and a handler kind
// whose behaviour each <component> spells out.
#include "qeltframe.h"
#include "qeltfreediskspacemonitorcollection.h"
#include "qeltpayload.h"
#include "qeltpluginmanager.h"
#include "qeltstphandler.h"
#include "qelttestenvironment.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class TQeltPlugin;
class TQeltPluginAction;
class TQeltPluginPage;
class TStpManager;

// The kind "fake". Children of its <component>:
//   <fake_status>n</fake_status>  what its status check works out (default 0)
//   <fake_setup>ok|fail|quietfail</fake_setup>  ok ends in 4; fail reports an
//       error, ends in 5 and answers false; quietfail ends in 5 and answers
//       true without a word (default ok)
//   <fake_status_message>t</fake_status_message>  reports t as a warning when
//       its status is worked out
//   <fake_reboot/>  asks for a restart when it installs
//   <fake_disabled/>  the user did not choose it
// Every setup() goes to the journal.
class TStpFakeKind : public TStpHandler {
public:
    TStpFakeKind(TQeltXmlNode* component, TStpManager* manager);
    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    STP::eStatus status() override;
    bool setup() override;
    void abort() override {}
    static QStringList& journal();

private:
    QString option(const QString& key) const;
};

class SetupPageTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TQeltPluginManager& host() { return *fHost; }
    TQeltPlugin& plugin() { return *fPlugin; }
    TStpManager& setupManager() { return *fSetup; }
    TQeltPluginAction& action() { return *fAction; }

    // Writes setup.xml into dir (relative to the test's directory) and loads it.
    void loadConfig(const QString& body, const QString& dir = "conf");
    // Writes the files (relative name -> content) below src/ and packs them
    // onto a copy of a program as the archive of one group without a
    // directory: member key = file name, except setup.xml ("config") and
    // MID.txt ("midfile"). Answers the archive's path.
    QString packPayload(const QMap<QString, QByteArray>& files, const QString& name = "setup");
    // Opens the archive and publishes it as the action's "__payload__".
    TPayload& publishPayload(const QString& archive);
    // Creates the monitors (on the volumes in force) and publishes them.
    TQeltFreeDiskSpaceMonitorCollection& publishMonitors();
    // Builds page into a frame of its own, which lives until the test ends.
    void buildPage(TQeltPluginPage* page);
    QStringList loggedMessages() const;

private:
    std::unique_ptr<TQeltPluginManager> fHost;
    TQeltPlugin* fPlugin = nullptr;
    TStpManager* fSetup = nullptr;
    TQeltPluginAction* fAction = nullptr;
    std::unique_ptr<TPayload> fPayload;
    std::unique_ptr<TQeltFreeDiskSpaceMonitorCollection> fMonitors;
    std::unique_ptr<TQeltFrame> fFrame;
};

// <setup> around body.
QString setupXml(const QString& body);
// A fake <component name=name> with the given children.
QString fakeComponent(const QString& name, const QString& children = QString());
