#pragma once

// A handler kind whose behaviour each <component> spells out, so that the
// manager's run and the pages on it can be driven as tables.
#include "qeltstphandler.h"

#include <QString>
#include <QStringList>

class TQeltPluginAction;

// The kind "fake". Children of its <component>:
//   <fake_status>n</fake_status>    the status its check works out (default 0)
//   <fake_warning>t</fake_warning>  reports t as a warning during its status check
//   <fake_setup>how</fake_setup>    what its install does (default ok):
//       ok      ends in 4 and answers true
//       fail    ends in 5 and answers false
//       error   reports "NAME broke" as an error, ends in 5 and answers false
//       false   answers false without a status
//       bad     ends in 5 but answers true, without a word
//       cancel  cancels the run, then behaves as ok
//   <fake_reboot/>    asks for a restart when it installs
//   <fake_early/>     installs during the status pass
//   <fake_disabled/>  the user did not choose it
//   <fake_page/>      adds the page "Page_NAME" to pageAction() when it is built
// Every install goes to the journal as "setup:NAME".
class TStpFakeKind : public TStpHandler {
public:
    TStpFakeKind(TQeltXmlNode* component, TStpManager* manager);
    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);

    STP::eStatus status() override;
    bool setup() override;
    // A fake does not fail silently on a fatal message.
    void abort() override {}

    // What happened, in order, across all fakes of the test.
    static QStringList& journal();
    // The action that fakes add their pages to.
    static TQeltPluginAction*& pageAction();

private:
    QString option(const QString& key) const;
};

// A fake <component name=name> with the given children.
QString fakeComponent(const QString& name, const QString& children = QString());
