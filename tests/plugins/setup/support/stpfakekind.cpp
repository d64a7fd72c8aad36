#include "stpfakekind.h"

#include "qeltpluginaction.h"
#include "qeltpluginpage.h"
#include "qeltstpmanager.h"
#include "qeltxmlnode.h"

TStpFakeKind::TStpFakeKind(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "fake")
{
    setInstallEarly(component->child("fake_early")->isValid());
    enable(component->child("fake_disabled")->isNull());
    if (component->child("fake_page")->isValid())
        addPage(pageAction(), new TQeltPluginPage(pageAction(), "Page_" + componentName(), "title"));
}

TStpHandler* TStpFakeKind::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpFakeKind(component, manager);
}

STP::eStatus TStpFakeKind::status()
{
    if (TStpHandler::status() == STP::eUnknown) {
        if (!option("fake_warning").isEmpty())
            reportMessage(STP::eWarning, option("fake_warning"));
        storeStatus(STP::eStatus(option("fake_status").toInt()));
    }
    return TStpHandler::status();
}

bool TStpFakeKind::setup()
{
    const QString how = option("fake_setup");
    journal() << "setup:" + componentName();
    emit progressUpdate(1, 2);
    if (component()->child("fake_reboot")->isValid())
        setupManager()->setNeedReboot();
    if (how == "cancel")
        setupManager()->cancel();
    if (how == "error")
        reportMessage(STP::eError, componentName() + " broke");
    if (how == "fail" || how == "error" || how == "bad")
        setStatus(STP::eFailed);
    else if (how != "false")
        setStatus(STP::eDone);
    return how != "fail" && how != "error" && how != "false";
}

QStringList& TStpFakeKind::journal()
{
    static QStringList entries;
    return entries;
}

TQeltPluginAction*& TStpFakeKind::pageAction()
{
    static TQeltPluginAction* action = nullptr;
    return action;
}

QString TStpFakeKind::option(const QString& key) const
{
    return component()->child(key)->text();
}

QString fakeComponent(const QString& name, const QString& children)
{
    return QString("<component name=\"%1\"><handler>fake</handler>%2</component>").arg(name, children);
}
