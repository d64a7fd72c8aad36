#pragma once

// What the engine tests share: a test with its own log file, setup.xml
// written into its own directory, and a handler kind whose behaviour each
// <component> spells out, so that the install run can be driven as a table.
#include "qeltstphandler.h"
#include "qeltstpmanager.h"
#include "qelttestenvironment.h"

#include <QString>
#include <QStringList>

#include <memory>

// The kind "fake". Children of its <component>:
//   <fake_status>n</fake_status>   the status its check works out (default 0)
//   <fake_setup>ok|fail|false|bad|cancel</fake_setup>
//       ok: ends in 4 and succeeds; fail: ends in 5 and fails; false: fails
//       without a status; bad: ends in 5 but answers true; cancel: cancels the
//       run, then behaves as ok (default ok)
//   <fake_early/>      installs during the status pass
//   <fake_disabled/>   the user did not choose it
//   <fake_warning>t</fake_warning>  reports t as a warning during its status check
//   <fake_page/>       adds the page "Page_NAME" to pageAction() when it is built
// Every setup() call and every signal it sends go to the journal.
class TQeltPluginAction;

class TStpFakeHandler : public TStpHandler {
public:
    TStpFakeHandler(TQeltXmlNode* component, TStpManager* manager);
    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);

    STP::eStatus status() override;
    bool setup() override;
    // Fake kinds do not fail silently on a fatal message.
    void abort() override {}

    // What happened, in order, across all fakes of the test.
    static QStringList& journal();
    // The action that fakes add their pages to.
    static TQeltPluginAction*& pageAction();

private:
    QString option(const QString& key) const;
};

class EngineTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages of the log's lines so far (without their timestamps).
    QStringList loggedMessages() const;
    // Writes setup.xml (or name) into the test's root directory; answers its path.
    QString writeConfig(const QString& body, const QString& name = "setup.xml") const;
    // A manager rooted in the test's directory that has loaded body as its setup.xml.
    TStpManager& loadManager(const QString& body);
    TStpManager& manager() { return *fManager; }
    // Journals the manager's state changes ("state:NAME:N") and enableCancel ("cancel:B").
    void journalManagerSignals();

private:
    std::unique_ptr<TStpManager> fManager;
};

// <setup> around body.
QString setupXml(const QString& body);
// A fake <component name=name> with the given children.
QString fakeComponent(const QString& name, const QString& children = QString());
