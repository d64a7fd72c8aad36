#pragma once

// What the Component and Reboot page tests share: a log of their own, a
// plug-in manager with a plug-in "Setup" that publishes a setup manager as
// the installer's does, an action for the pages, and a handler kind whose
// status and pages each <component> spells out.
#include "qeltframe.h"
#include "qeltpluginmanager.h"
#include "qeltstphandler.h"
#include "qelttestenvironment.h"

#include <QString>
#include <QStringList>

#include <memory>

class TQeltPlugin;
class TQeltPluginAction;
class TQeltPluginPage;
class TStpManager;

// The kind "pagefake". Children of its <component>:
//   <fake_status>n</fake_status>  the status its check works out (default 0)
//   <fake_page/>                  adds the page "Page_NAME" to the test's action
// Every setup() call goes to the journal and ends in status 4.
class TStpPageFakeHandler : public TStpHandler {
public:
    TStpPageFakeHandler(TQeltXmlNode* component, TStpManager* manager);
    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);

    STP::eStatus status() override;
    bool setup() override;

    static QStringList& journal();
    static TQeltPluginAction*& pageAction();
};

class HandlerKindPageTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages of the log's lines so far (without their timestamps).
    QStringList loggedMessages() const;
    // Writes body inside <setup> as setup.xml and builds the plug-in, the
    // setup manager (rooted in the test's directory, configured from that
    // file) and the action; pages are created on action() afterwards.
    void loadSetup(const QString& body);
    TStpManager& setupManager() const { return *fSetupManager; }
    TQeltPluginAction& action() const { return *fAction; }
    TQeltPluginManager& pluginManager() const { return *fManager; }
    // Builds page into a frame of its own, which the test owns.
    TQeltFrame* buildInFrame(TQeltPluginPage* page);

private:
    std::unique_ptr<TQeltPluginManager> fManager;
    TStpManager* fSetupManager = nullptr;
    TQeltPluginAction* fAction = nullptr;
    std::unique_ptr<TQeltFrame> fFrame;
};

// A pagefake <component name=name> with the given children.
QString fakeComponent(const QString& name, const QString& children = QString());
