// How TQeltPluginManager moves between pages: forward through the current
// action's page search, back through the history, and by name.
#include "qeltpluginmanager.h"

#include "qeltexception.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"

#include <QStringList>

// A refused change leaves everything as it was: no history entry, no switch
// of action, and the requests that the search used are pending again.
bool TQeltPluginManager::nextPage(TQeltPluginPage* pPage)
{
    TQeltPluginAction* action = fCurrentAction;
    if (!action)
        return true;
    TQeltPluginPage* found = nullptr;
    if (!pPage) {
        pPage = found = action->findNextPage();
        if (!pPage)
            return true;
    }
    TQeltPluginPage* current = action->currentPage();
    if (!action->pageChanging(current, pPage, true)) {
        if (found) {
            action->restoreRequestsTo(found);
            action->dropRequestsFrom(current);
        }
        return false;
    }
    if (!(current && current->isImplicit()))
        fHistory.append(current);
    TQeltPluginAction* target = pPage ? pPage->action() : nullptr;
    if (target && target != action) {
        fCurrentAction = target;
        emit changeAction(target);
    }
    qeltDebug(QStringLiteral("next page: %1").arg(pPage ? pPage->objectName() : QString()));
    if (fCurrentAction)
        fCurrentAction->setPage(pPage);
    return true;
}

// Only an agreed change takes the history entry and restores the requests,
// so a refused Back changes nothing. The requests of the page returned to are
// dropped: leaving it forward again issues them anew.
bool TQeltPluginManager::previousPage()
{
    TQeltPluginAction* action = fCurrentAction;
    if (!action || !action->currentPage() || fHistory.isEmpty())
        return false;
    TQeltPluginPage* current = action->currentPage();
    TQeltPluginPage* previous = fHistory.last();
    if (!action->pageChanging(current, previous, false))
        return false;
    fHistory.removeLast();
    action->restoreRequestsTo(current);
    if (previous && previous->action() && previous->action() != action) {
        // The requests that led across to the other action's page live in
        // the action whose page asked for it.
        fCurrentAction = previous->action();
        fCurrentAction->restoreRequestsTo(current);
    }
    if (fCurrentAction) {
        fCurrentAction->setPage(previous);
        fCurrentAction->dropRequestsFrom(fCurrentAction->currentPage());
    }
    return true;
}

TQeltPluginPage* TQeltPluginManager::findPage(const QString& name) const
{
    QStringList parts = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    TQeltPluginAction* action = fCurrentAction;
    TQeltPlugin* plugin = action ? action->plugin() : nullptr;
    if (parts.size() == 3) {
        plugin = fPluginNames.value(parts.first(), nullptr);
        if (!plugin)
            throw TQeltException(QStringLiteral("Could not find plugin %1 in findPage").arg(name).toUtf8().constData());
        parts.removeFirst();
    }
    if (parts.size() == 2) {
        if (!plugin)
            return nullptr;
        action = plugin->findAction(parts.first());
        if (!action)
            throw TQeltException(QStringLiteral("Could not find action %1 in findPage").arg(name).toUtf8().constData());
        parts.removeFirst();
    }
    return action ? action->findPage(parts.first()) : nullptr;
}

bool TQeltPluginManager::jump(const QString& sTarget)
{
    QStringList parts = sTarget.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    TQeltPlugin* plugin = findPlugin(parts.takeFirst());
    return plugin && plugin->jump(parts.join(QLatin1Char('.')));
}
