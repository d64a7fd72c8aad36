/*
 * Registers the plug-in with its manager on construction and keeps the list of its actions; those
 * still listed are deleted with it, after it has unregistered. Page lookups and change reports are
 * handed on to the manager, which is looked up afresh for each call; without one they do nothing,
 * return null or, for pageChanging(), agree. Dotted paths are split here: the first part finds an
 * action, and the rest is left for that action to resolve.
 */
#include "qeltplugin.h"

#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"

#include <QStringList>

TQeltPlugin::TQeltPlugin(QObject* manager, TQeltXmlNode* config, const char* name)
    : TQeltPluginBase(manager, QString::fromUtf8(name))
    , fManager(manager)
    , fConfig(config)
{
    // The virtual call resolves to this class's own registerPlugin() here, as a derived part does
    // not exist yet.
    registerPlugin();
}

TQeltPlugin::~TQeltPlugin()
{
    unregisterPlugin();
    deleteActions();
}

QString TQeltPlugin::paramName() const
{
    return QStringLiteral("/qvkfw/%1").arg(objectName());
}

// A cast rather than a kept pointer: while the manager itself is being
// destroyed it is no longer a manager, and its plug-ins must not call it.
TQeltPluginManager* TQeltPlugin::manager() const
{
    return qobject_cast<TQeltPluginManager*>(fManager.data());
}

QString TQeltPlugin::noticeText() const
{
    return QString();
}

TQeltPluginAction* TQeltPlugin::findAction(const QString& name) const
{
    for (TQeltPluginAction* action : fActions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void TQeltPlugin::actionChanged(TQeltPluginAction* pAct)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->actionChanged(pAct);
}

void TQeltPlugin::setParameter(const QString& key, const QString& value)
{
    fParameters.insert(key, value);
}

QString TQeltPlugin::parameter(const QString& key) const
{
    return fParameters.value(key, QString());
}

TQeltXmlNode* TQeltPlugin::configNode() const
{
    return fConfig;
}

bool TQeltPlugin::registerPlugin()
{
    TQeltPluginManager* pManager = manager();
    return pManager && pManager->registerPlugin(this);
}

bool TQeltPlugin::unregisterPlugin()
{
    TQeltPluginManager* pManager = manager();
    return pManager && pManager->unregisterPlugin(this);
}

void TQeltPlugin::addAction(TQeltPluginAction* action)
{
    if (action && !fActions.contains(action))
        fActions.append(action);
}

void TQeltPlugin::removeAction(TQeltPluginAction* action)
{
    fActions.removeOne(action);
}

void TQeltPlugin::deleteActions()
{
    // Works on a copy, as removeAction() shrinks the list; the action's destructor calls
    // removeAction() once more, which then finds nothing.
    const QList<TQeltPluginAction*> actions = fActions;
    for (TQeltPluginAction* action : actions) {
        removeAction(action);
        delete action;
    }
}

TQeltPluginPage* TQeltPlugin::findPage(const QString& name) const
{
    TQeltPluginManager* pManager = manager();
    return pManager ? pManager->findPage(name) : nullptr;
}

// With an action named "A", the path "A.B.C" yields that action and becomes "B.C", while "A" alone
// becomes empty.
TQeltPluginAction* TQeltPlugin::findActionInPath(QString& path) const
{
    QStringList parts = path.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    TQeltPluginAction* action = findAction(parts.first());
    if (action) {
        parts.removeFirst();
        path = parts.join(QLatin1Char('.'));
    }
    return action;
}

bool TQeltPlugin::jump(const QString& s)
{
    QStringList parts = s.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // For "A" alone the rest is empty, which TQeltPluginAction::jump() refuses.
    TQeltPluginAction* action = findAction(parts.takeFirst());
    return action && action->jump(parts.join(QLatin1Char('.')));
}

void TQeltPlugin::pageChanged(TQeltPluginPage* pPage)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->pageChanged(pPage);
}

bool TQeltPlugin::pageChanging(TQeltPluginPage* pPageFrom, TQeltPluginPage*& pPageTo, bool bNext)
{
    TQeltPluginManager* pManager = manager();
    // Without a manager nobody objects, so the change is allowed.
    return pManager ? pManager->pageChanging(pPageFrom, pPageTo, bNext) : true;
}
