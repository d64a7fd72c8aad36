#include "qeltpluginpage.h"

#include "qeltframe.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltsubstitution.h"

namespace {

// Shared by every page of the process, plug-in libraries included, so that
// no two frames of one widget stack get the same id.
int nextPageId = 1;

} // namespace

TQeltPluginPage::TQeltPluginPage(QObject* action, QString name, QString title, const char* nextPages)
    : TQeltPluginBase(action, name)
    , fAction(action)
    , fTitle(title)
{
    if (nextPages)
        fNextPages = QString::fromUtf8(nextPages).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

TQeltPluginPage::~TQeltPluginPage()
{
    if (TQeltPluginManager* pManager = manager()) {
        while (pManager->removeFromHistory(this)) {
        }
    }
    if (TQeltPluginAction* pAction = action())
        pAction->removePage(this);
}

QString TQeltPluginPage::paramName() const
{
    const TQeltPluginAction* pAction = action();
    return QStringLiteral("%1/%2").arg(pAction ? pAction->paramName() : QString(), objectName());
}

TQeltPluginManager* TQeltPluginPage::manager() const
{
    const TQeltPluginAction* pAction = action();
    return pAction ? pAction->manager() : nullptr;
}

QString TQeltPluginPage::imageKey() const
{
    return fImageKey;
}

QString TQeltPluginPage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(fTitle, plugin(), false), QeltSimplifyWhiteSpace);
}

QString TQeltPluginPage::extraText() const
{
    return fExtraText;
}

// A cast rather than a kept pointer: while the action itself is being
// destroyed it is no longer an action, and its pages must not call it.
TQeltPluginAction* TQeltPluginPage::action() const
{
    return qobject_cast<TQeltPluginAction*>(fAction.data());
}

TQeltPlugin* TQeltPluginPage::plugin() const
{
    const TQeltPluginAction* pAction = action();
    return pAction ? pAction->plugin() : nullptr;
}

TQeltFrame* TQeltPluginPage::frame() const
{
    return fFrame;
}

void TQeltPluginPage::requestNextPages()
{
    if (!fNextPages.isEmpty())
        requestPages(fNextPages);
}

QStringList TQeltPluginPage::nextPages() const
{
    return fNextPages;
}

void TQeltPluginPage::setNextPages(const QStringList& pages)
{
    fNextPages = pages;
}

bool TQeltPluginPage::hasNextPages() const
{
    return !fNextPages.isEmpty();
}

bool TQeltPluginPage::isLastPage() const
{
    return fLastPage;
}

bool TQeltPluginPage::isImplicit() const
{
    return fImplicit;
}

QString TQeltPluginPage::sideBarImageName() const
{
    if (const TQeltPlugin* pPlugin = plugin())
        return pPlugin->parameter(fImageKey);
    return fImageKey;
}

void TQeltPluginPage::setImageKey(const QString& key)
{
    fImageKey = key;
}

void TQeltPluginPage::setTitle(const QString& title)
{
    fTitle = title;
}

void TQeltPluginPage::setExtraText(const QString& text)
{
    fExtraText = text;
}

void TQeltPluginPage::requestPages(QStringList names)
{
    if (TQeltPluginAction* pAction = action())
        pAction->pushRequest(names, this);
}

void TQeltPluginPage::cancelRequests()
{
    if (TQeltPluginAction* pAction = action())
        pAction->dropRequestsFrom(this);
}

int TQeltPluginPage::pageId()
{
    if (fPageId == 0)
        fPageId = nextPageId++;
    return fPageId;
}

void TQeltPluginPage::setPageId(int id)
{
    fPageId = id;
}

bool TQeltPluginPage::prepare()
{
    return true;
}

bool TQeltPluginPage::build(TQeltFrame* pParent)
{
    if (!pParent)
        return false;
    pParent->setPage(this);
    fFrame = pParent;
    return true;
}

bool TQeltPluginPage::showing()
{
    return true;
}

bool TQeltPluginPage::shown()
{
    return true;
}

void TQeltPluginPage::visible()
{
}

bool TQeltPluginPage::hiding()
{
    return true;
}

void TQeltPluginPage::relax()
{
}

void TQeltPluginPage::commit()
{
}

void TQeltPluginPage::setLastPage(bool b)
{
    fLastPage = b;
}

void TQeltPluginPage::setFocus()
{
}

void TQeltPluginPage::setImplicit(bool b)
{
    fImplicit = b;
}

void TQeltPluginPage::cancel()
{
    if (TQeltPluginManager* pManager = manager())
        pManager->doShutdown();
}

void TQeltPluginPage::progressBegin(const char* slot)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->progressBegin(this, slot);
}

void TQeltPluginPage::progressEnd(const char* slot)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->progressEnd(this, slot);
}

void TQeltPluginPage::progressMessage(const QString& s)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->progressMessage(s);
}

void TQeltPluginPage::progressRange(int min, int max)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->progressRange(min, max);
}

void TQeltPluginPage::progressUpdate(int position)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->progressUpdate(position);
}
