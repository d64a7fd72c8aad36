#include "qeltpluginaction.h"

#include "qeltexception.h"
#include "qeltframe.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The wait cursor of a page search, taken back however the search ends. A
// program without a GUI application object has no cursor to change.
class TWaitCursor {
public:
    TWaitCursor()
        : fActive(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (fActive)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TWaitCursor()
    {
        if (fActive)
            QGuiApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool fActive;
};

// A page that declines asks for its own next pages, so pages that decline and
// name each other would be tried for ever. No chain of real pages comes near
// this many requests in one search.
constexpr int maxRequestsPerSearch = 100;

void deleteRequests(QList<SQeltPluginPageRequest*>& requests)
{
    qDeleteAll(requests);
    requests.clear();
}

} // namespace

TQeltPluginAction::TQeltPluginAction(QObject* plugin, QString name)
    : TQeltPluginBase(plugin, name)
    , fPlugin(plugin)
{
    registerLivingAction();
    setCategory(QStringLiteral("Administrative Tasks"));
}

TQeltPluginAction::~TQeltPluginAction()
{
    clearRequests();
    fCurrentPage = nullptr;
    const QList<TQeltPluginPage*> pages = fPages;
    fPages.clear();
    fPageNames.clear();
    qDeleteAll(pages);
    if (TQeltPlugin* pPlugin = plugin())
        pPlugin->removeAction(this);
    unregisterLivingAction();
}

QString TQeltPluginAction::paramName() const
{
    const TQeltPlugin* pPlugin = plugin();
    return QStringLiteral("%1/%2").arg(pPlugin ? pPlugin->paramName() : QString(), objectName());
}

TQeltPluginManager* TQeltPluginAction::manager() const
{
    const TQeltPlugin* pPlugin = plugin();
    return pPlugin ? pPlugin->manager() : nullptr;
}

QPixmap TQeltPluginAction::pixmap() const
{
    return fPixmap;
}

QString TQeltPluginAction::label() const
{
    return fLabel;
}

QString TQeltPluginAction::title() const
{
    return fTitle;
}

QString TQeltPluginAction::description() const
{
    return fDescription;
}

int TQeltPluginAction::pageCount() const
{
    return int(fPages.size());
}

// Candidates, in order: the current page's own next pages (pushed as the
// newest request), the older pending requests, newest first, and finally the
// current page's next pages once more. Without a current page only the first
// page is tried: it is never skipped in favour of the second unless it asks
// for it. Requests that led to the page become satisfied, so that Back can
// restore them; those taken without success are gone.
TQeltPluginPage* TQeltPluginAction::findNextPage()
{
    TWaitCursor waitCursor;
    QStringList names;
    QList<SQeltPluginPageRequest*> taken;
    TQeltPluginPage* result = nullptr;
    bool found = false;

    if (!fCurrentPage) {
        if (!fPages.isEmpty() && fPages.first()->prepare()) {
            result = fPages.first();
            found = true;
        }
    } else {
        fCurrentPage->requestNextPages();
    }

    while (!found) {
        if (!fPendingRequests.isEmpty()) {
            if (taken.size() >= maxRequestsPerSearch) {
                qeltError(QStringLiteral("Page search stopped after %1 requests: the pages decline and name each other")
                              .arg(taken.size()));
                deleteRequests(fPendingRequests);
                result = nullptr;
                break;
            }
            SQeltPluginPageRequest* request = takeNextPending(taken);
            names = request->pages;
        } else {
            if (fCurrentPage)
                names = fCurrentPage->nextPages();
            found = true;
        }
        result = nullptr;
        for (const QString& name : std::as_const(names)) {
            TQeltPluginPage* candidate = resolvePage(name);
            if (!candidate)
                continue;
            if (candidate->prepare()) {
                result = candidate;
                found = true;
                break;
            }
            qeltDebug(QStringLiteral("Page %1 will not show").arg(candidate->objectName()));
        }
    }

    if (result)
        satisfy(taken, result);
    else
        deleteRequests(taken);

    if (result)
        qeltDebug(QStringLiteral("Action next page: %1").arg(result->objectName()));
    else
        qeltDebug(QStringLiteral("Could not find a new page"));
    return result;
}

// A name that names no plug-in or action is no page: the search goes on with
// the next candidate instead of ending the program.
TQeltPluginPage* TQeltPluginAction::resolvePage(const QString& name) const
{
    const TQeltPlugin* pPlugin = plugin();
    if (!pPlugin)
        return nullptr;
    try {
        return pPlugin->findPage(name);
    } catch (const TQeltException& exception) {
        qeltError(QString::fromUtf8(exception.message()));
        return nullptr;
    }
}

SQeltPluginPageRequest* TQeltPluginAction::takeNextPending(QList<SQeltPluginPageRequest*>& taken)
{
    SQeltPluginPageRequest* request = fPendingRequests.takeFirst();
    taken.prepend(request);
    return request;
}

void TQeltPluginAction::satisfy(QList<SQeltPluginPageRequest*>& taken, TQeltPluginPage* page)
{
    while (!taken.isEmpty()) {
        SQeltPluginPageRequest* request = taken.takeFirst();
        request->to = page;
        fSatisfiedRequests.prepend(request);
    }
}

void TQeltPluginAction::clearRequests()
{
    deleteRequests(fPendingRequests);
    deleteRequests(fSatisfiedRequests);
}

QString TQeltPluginAction::sideBarImageName() const
{
    qeltDebug(QStringLiteral("action sideBarImageName"));
    if (fCurrentPage)
        return fCurrentPage->sideBarImageName();
    qeltDebug(QStringLiteral("... returning action image: %1").arg(fSideBarImage));
    return fSideBarImage;
}

int TQeltPluginAction::priority() const
{
    return fPriority;
}

bool TQeltPluginAction::hasNextPage() const
{
    if (!fPendingRequests.isEmpty())
        return true;
    return fCurrentPage ? fCurrentPage->hasNextPages() : true;
}

bool TQeltPluginAction::isLastPage() const
{
    return fCurrentPage && fCurrentPage->isLastPage();
}

TQeltPluginPage* TQeltPluginAction::findPage(const QString& name) const
{
    if (name.contains(QLatin1Char('.'))) {
        TQeltPluginManager* pManager = manager();
        return pManager ? pManager->findPage(name) : nullptr;
    }
    return fPageNames.value(name, nullptr);
}

// A cast rather than a kept pointer: while the plug-in itself is being
// destroyed it is no longer a plug-in, and its actions must not call it.
TQeltPlugin* TQeltPluginAction::plugin() const
{
    return qobject_cast<TQeltPlugin*>(fPlugin.data());
}

TQeltPluginPage* TQeltPluginAction::currentPage() const
{
    return fCurrentPage;
}

void TQeltPluginAction::setFinish(bool finish)
{
    fFinish = finish;
}

bool TQeltPluginAction::addPage(TQeltPluginPage* page, int index)
{
    if (!page->objectName().isEmpty())
        fPageNames.insert(page->objectName(), page);
    if (index == -1)
        fPages.append(page);
    else
        fPages.insert(index, page);
    return true;
}

void TQeltPluginAction::removePage(TQeltPluginPage* page)
{
    const auto entry = fPageNames.constFind(page->objectName());
    if (entry != fPageNames.constEnd() && entry.value() == page)
        fPageNames.remove(page->objectName());
    fPages.removeAll(page);
    if (fCurrentPage == page)
        fCurrentPage = nullptr;
}

void TQeltPluginAction::pushRequest(QStringList pages, TQeltPluginPage* from)
{
    fPendingRequests.prepend(new SQeltPluginPageRequest{pages, from, nullptr});
}

void TQeltPluginAction::dropRequestsFrom(TQeltPluginPage* page)
{
    for (auto it = fPendingRequests.begin(); it != fPendingRequests.end();) {
        if ((*it)->from == page) {
            delete *it;
            it = fPendingRequests.erase(it);
        } else {
            ++it;
        }
    }
}

bool TQeltPluginAction::restoreRequestsTo(TQeltPluginPage* page)
{
    if (fSatisfiedRequests.isEmpty())
        return false;
    for (auto it = fSatisfiedRequests.begin(); it != fSatisfiedRequests.end();) {
        if ((*it)->to == page) {
            (*it)->to = nullptr;
            fPendingRequests.prepend(*it);
            it = fSatisfiedRequests.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

// Satisfied requests go too: they belong to the run of the task that ends
// here, and Back must not bring them into the next run.
bool TQeltPluginAction::initialize()
{
    clearRequests();
    fCurrentPage = nullptr;
    return true;
}

bool TQeltPluginAction::pageChanging(TQeltPluginPage* nPageFrom, TQeltPluginPage*& nPageTo, bool bNext)
{
    TQeltPlugin* pPlugin = plugin();
    return pPlugin ? pPlugin->pageChanging(nPageFrom, nPageTo, bNext) : true;
}

bool TQeltPluginAction::buildPage(TQeltFrame* pParent)
{
    if (!pParent || !pParent->page())
        return false;
    return pParent->page()->build(pParent);
}

void TQeltPluginAction::pageChanged(TQeltPluginPage* nPageFrom)
{
    fCurrentPage = nPageFrom;
    if (TQeltPlugin* pPlugin = plugin())
        pPlugin->pageChanged(nPageFrom);
}

void TQeltPluginAction::cancel()
{
    if (fCurrentPage)
        fCurrentPage->cancel();
}

bool TQeltPluginAction::relax()
{
    for (TQeltPluginPage* page : std::as_const(fPages))
        page->relax();
    clearRequests();
    fCurrentPage = nullptr;
    return true;
}

void TQeltPluginAction::updatePriority()
{
    fPriority = 0;
}

void TQeltPluginAction::enableNext(bool bEnable)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->enableNext(bEnable);
}

void TQeltPluginAction::enableBack(bool bEnable)
{
    if (TQeltPluginManager* pManager = manager())
        pManager->enableBack(bEnable);
}

bool TQeltPluginAction::finish()
{
    return fFinish;
}

// The whole target is requested from the page shown before the jump, so it
// stays pending behind the jumped-to page. A jump that does not happen takes
// its request back.
bool TQeltPluginAction::jump(const QString& sTarget)
{
    const QStringList parts = sTarget.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    TQeltPluginPage* page = findPage(parts.first());
    TQeltPluginManager* pManager = manager();
    if (!page || !pManager)
        return false;
    pushRequest(parts, pManager->currentPage());
    SQeltPluginPageRequest* request = fPendingRequests.first();
    if (pageChanging(fCurrentPage, page, true) && pManager->nextPage(page))
        return true;
    if (fPendingRequests.removeOne(request))
        delete request;
    return false;
}

bool TQeltPluginAction::setPage(TQeltPluginPage* pPage)
{
    if (!pPage || pPage->action() == this)
        pageChanged(pPage);
    return true;
}
