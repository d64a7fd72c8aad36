/*
 * Keeps the registered plug-ins and the current action, and passes what plug-in objects report on
 * to the display as signals. Changing the action goes through selectAction(), which relaxes the
 * old one before it initialises the new one; pageChanged() takes the same path when a page of
 * another action appears. fPlugins holds the order of registration and fPluginNames the names in
 * use, and registering and unregistering must change both together. The current action is held in
 * a QPointer, so it reads as null once the action is deleted.
 */
#include "qeltpluginmanager.h"

#include "qeltapppath.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"
#include "qelttranslation.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// What is left of the program's arguments once the toolkit has taken its
// own options, without the program itself, which would otherwise count as a
// plug-in to load.
QStringList programArguments()
{
    // Qt warns when asked for arguments without an application object, so this case is answered
    // first.
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1);
}

} // namespace

TQeltPluginManager::TQeltPluginManager(QObject* parent, const char* name, int mode)
    : TQeltPluginBase(parent, QString::fromUtf8(name))
    , fMode(mode)
    , fHideDefaults(qeltLookupInt(QStringLiteral("UseDefaults")) != 0)
    , fCommandLine(programArguments())
{
    // Runs after fCommandLine has been built, so symbols defined by the program's arguments exist
    // when "log" is looked up.
    qeltLog().open(qeltLookupString(QStringLiteral("log")));
    qeltSetString(QStringLiteral("LanguageCode"), qeltLocale(), true);
    TQeltPluginAction::setCategoryPriority(QStringLiteral("Administrative Tasks"), 0);
}

TQeltPluginManager::~TQeltPluginManager()
{
    // Done in the body, while the lists still exist: QObject would delete child objects only after
    // these members are gone, too late for a plug-in that unregisters itself.
    deleteAllPlugins();
}

QString TQeltPluginManager::noticeText() const
{
    QStringList notices;
    for (const TQeltPlugin* plugin : fPlugins) {
        const QString notice = plugin->noticeText();
        if (!notice.isEmpty())
            notices << notice;
    }
    return notices.isEmpty() ? QString() : notices.join(QLatin1Char(' '));
}

TQeltPlugin* TQeltPluginManager::findPlugin(const QString& name) const
{
    // Compares the present object names in order of registration and does not ask fPluginNames.
    for (TQeltPlugin* plugin : fPlugins) {
        if (plugin->objectName() == name)
            return plugin;
    }
    return nullptr;
}

bool TQeltPluginManager::registerPlugin(TQeltPlugin* plugin)
{
    // unregisterPlugin() removes the map entry by the plug-in's object name, so the name must not
    // change while the plug-in is registered.
    if (fPlugins.contains(plugin) || fPluginNames.contains(plugin->objectName()))
        return false;
    fPlugins.append(plugin);
    fPluginNames.insert(plugin->objectName(), plugin);
    return true;
}

bool TQeltPluginManager::unregisterPlugin(TQeltPlugin* plugin)
{
    if (!fPlugins.contains(plugin))
        return false;
    // Only the entries go; the plug-in itself is not deleted.
    fPluginNames.remove(plugin->objectName());
    fPlugins.removeAll(plugin);
    return true;
}

void TQeltPluginManager::deleteAllPlugins()
{
    // Works on a copy, because a plug-in that unregisters itself while being deleted would change
    // fPlugins during the loop.
    const QList<TQeltPlugin*> plugins = fPlugins;
    qDeleteAll(plugins);
}

int TQeltPluginManager::setMode(int mode)
{
    const int previous = fMode;
    fMode = mode;
    return previous;
}

TQeltPluginAction* TQeltPluginManager::currentAction() const
{
    return fCurrentAction;
}

TQeltPluginPage* TQeltPluginManager::currentPage() const
{
    return fCurrentAction ? fCurrentAction->currentPage() : nullptr;
}

bool TQeltPluginManager::isLastPage() const
{
    return fCurrentAction && fCurrentAction->isLastPage();
}

QString TQeltPluginManager::sideBarImageName() const
{
    qeltDebug(QStringLiteral("manager sideBarImageName %1")
                  .arg(fCurrentAction ? QStringLiteral("ACTION") : QStringLiteral("NO ACTION")));
    return fCurrentAction ? fCurrentAction->sideBarImageName() : QString();
}

bool TQeltPluginManager::removeFromHistory(TQeltPluginPage* page)
{
    // One entry goes per call, so a page visited twice needs two calls. A null page removes the
    // oldest home page entry.
    const qsizetype index = fHistory.indexOf(page);
    if (index < 0)
        return false;
    fHistory.removeAt(index);
    return true;
}

QString TQeltPluginManager::appPath() const
{
    return qeltAppPath();
}

void TQeltPluginManager::cancel()
{
    if (fCurrentAction)
        fCurrentAction->cancel();
}

void TQeltPluginManager::reset()
{
    // The answer of relax() is not looked at: the history is cleared even when the action refuses,
    // unlike selectAction(), which stops there.
    if (fCurrentAction)
        fCurrentAction->relax();
    fHistory.clear();
}

// Every plug-in counts once in the total until its actions are known, so the
// total grows (or shrinks, for a plug-in without actions) as the count goes.
void TQeltPluginManager::updatePriorities()
{
    int total = pluginCount();
    int count = 0;
    const QString caption = tr("Finding tasks...");
    emit progress(0, total, caption);
    // The copy keeps the loop valid if an action's updatePriority() changes the list of plug-ins;
    // the plug-ins themselves must stay alive until the loop ends.
    const QList<TQeltPlugin*> plugins = fPlugins;
    for (TQeltPlugin* plugin : plugins) {
        const QList<TQeltPluginAction*> actions = plugin->actions();
        // With two plug-ins of 3 and 0 actions the total starts at 2, becomes 2 + 3 - 1 = 4 while
        // the count runs to 3, and ends at 3.
        total += int(actions.size()) - 1;
        for (TQeltPluginAction* action : actions) {
            action->updatePriority();
            emit progress(++count, total, caption);
        }
    }
}

bool TQeltPluginManager::selectAction(TQeltPluginAction* pAction)
{
    // The old action is asked first, so a refusal leaves it current. Selecting the current action
    // again relaxes and initialises it anew.
    if (fCurrentAction && !fCurrentAction->relax())
        return false;
    fCurrentAction = pAction;
    // pAction stays current even when its initialize() answers false. A null pAction leaves no
    // current action and counts as success.
    return pAction ? pAction->initialize() : true;
}

QString TQeltPluginManager::paramName() const
{
    return QStringLiteral("/%1").arg(objectName());
}

TQeltPluginManager* TQeltPluginManager::manager() const
{
    // The inherited signature is const but hands out a modifiable manager, hence the cast.
    return const_cast<TQeltPluginManager*>(this);
}

void TQeltPluginManager::setHideDefaults(bool bHide)
{
    fHideDefaults = bHide;
    qeltSetInt(QStringLiteral("UseDefaults"), bHide, true);
    emit hideDefaultChange(bHide);
}

void TQeltPluginManager::pageChanged(TQeltPluginPage* pPage)
{
    // The action is switched before changed() goes out, so receivers already find the page's
    // action current, provided the old one agreed to relax. A null page, the home page, leaves the
    // current action alone.
    if (pPage && pPage->action() != fCurrentAction)
        actionChanged(pPage->action());
    emit changed(pPage);
}

bool TQeltPluginManager::pageChanging(TQeltPluginPage* pPageFrom, TQeltPluginPage*& pPageTo, bool bNext)
{
    bool cancelled = false;
    // All receivers share the one flag and the one target page, so each sees what earlier ones set
    // and the last to write decides. Without receivers the change is allowed.
    emit changing(pPageFrom, pPageTo, bNext, cancelled);
    return !cancelled;
}

void TQeltPluginManager::actionChanged(TQeltPluginAction* pAct)
{
    // The result is dropped, so a caller that must know about a refusal has to use selectAction()
    // itself.
    selectAction(pAct);
}

void TQeltPluginManager::progressBegin(QObject* target, const char* slot)
{
    // The signal goes out first, so directly connected receivers have shown the progress display
    // before the slot's work begins.
    emit progBegin();
    callLater(target, slot);
}

void TQeltPluginManager::progressEnd(QObject* target, const char* slot)
{
    emit progEnd();
    callLater(target, slot);
}

// Long work starts from the event loop, after the caller has returned and the
// screen has been updated. A target deleted in the meantime gets no call.
void TQeltPluginManager::callLater(QObject* target, const char* slot)
{
    // Both arguments are null by default; progressBegin() and progressEnd() then just emit their
    // signal.
    if (target && slot)
        QTimer::singleShot(1, target, slot);
}

void TQeltPluginManager::progressMessage(const QString& s)
{
    // Like the relays after it, this changes nothing in the manager and has no effect unless a
    // receiver is connected.
    emit progMessage(s);
}

void TQeltPluginManager::progressRange(int min, int max)
{
    emit progRange(min, max);
}

void TQeltPluginManager::progressUpdate(int position)
{
    emit progUpdate(position);
}

void TQeltPluginManager::enableNext(bool enable)
{
    emit nextEnableChange(enable);
}

void TQeltPluginManager::enableBack(bool enable)
{
    emit backEnableChange(enable);
}

void TQeltPluginManager::loadTranslation(const QString& moduleName)
{
    // The module name alone decides, so a module is not loaded again after the locale has changed;
    // the locale stored below is not compared here.
    if (fLoadedTranslations.contains(moduleName))
        return;
    const QString locale = qeltLocale();
    qeltLoadTranslation(locale, moduleName, qeltAppPath());
    fLoadedTranslations.insert(moduleName, locale);
}

void TQeltPluginManager::doShutdown()
{
    // Ending the program is left to the receivers; the manager keeps its plug-ins and current
    // action.
    emit shutdown();
}

void TQeltPluginManager::changeButtonCaption(int button, const QString& caption)
{
    emit buttonCaption(button, caption);
}
