#pragma once

#include "qeltpluginbase.h"
#include "qeltpluginpagerequest.h"
#include "qelttaskcategory.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class TQeltFrame;
class TQeltPlugin;
class TQeltPluginPage;

// One task of a plug-in: a wizard with texts and a picture for the home
// page's list, a priority that decides whether and how it is listed, a
// category, its pages and the page shown. Pages ask for the pages that should
// follow them by name; the action keeps those wishes as requests and consults
// them, newest first, when the user moves forward.
//
// Task categories are one process-wide registry keyed by category path. It
// lives while actions live: the last action to go takes it with it.
class TQeltPluginAction : public TQeltPluginBase {
    Q_OBJECT
public:
    // The creator adds the action to the plug-in (TQeltPlugin::addAction).
    TQeltPluginAction(QObject* plugin, QString name);
    // Deletes the pages and every request.
    ~TQeltPluginAction() override;

    // "%1/%2" of the plug-in's parameter name and the action's name.
    QString paramName() const override;
    // The plug-in's manager; null without a plug-in.
    TQeltPluginManager* manager() const override;

    virtual QPixmap pixmap() const;
    virtual QString label() const;
    virtual QString title() const;
    virtual QString description() const;
    virtual int pageCount() const;
    // The page that Next leads to, or null (see the source for the order in
    // which candidates are tried). Shows the wait cursor while it searches.
    virtual TQeltPluginPage* findNextPage();
    // The current page's picture; without one the action's own.
    virtual QString sideBarImageName() const;
    virtual int priority() const;
    // Requests pending, or the current page has next pages; true without a current page.
    virtual bool hasNextPage() const;
    virtual bool isLastPage() const;
    // A dotted name is resolved by the manager across plug-ins (and may throw
    // TQeltException); a plain one is looked up among the action's pages.
    virtual TQeltPluginPage* findPage(const QString& name) const;

    TQeltPlugin* plugin() const;
    TQeltPluginPage* currentPage() const;
    // Whether finishing the task ends the program (else the home page returns).
    void setFinish(bool finish);
    QString category() const;
    // Also makes the translated, substituted last part of the path the
    // category's display name.
    void setCategory(const QString& path);
    // Enters the page under its name and appends it, or inserts it at index.
    bool addPage(TQeltPluginPage* page, int index = -1);
    void removePage(TQeltPluginPage* page);
    QList<TQeltPluginPage*> pages() const { return fPages; }

    // A new pending request, tried before the older ones.
    void pushRequest(QStringList pages, TQeltPluginPage* from);
    // Deletes the pending requests that the page issued.
    void dropRequestsFrom(TQeltPluginPage* page);
    // Makes the requests that led to the page pending again; false when no
    // request is satisfied.
    bool restoreRequestsTo(TQeltPluginPage* page);
    // The requests, newest first; the records belong to the action.
    QList<SQeltPluginPageRequest*> pendingRequests() const { return fPendingRequests; }
    QList<SQeltPluginPageRequest*> satisfiedRequests() const { return fSatisfiedRequests; }

    // The registry record of a category path, created when absent.
    static SQeltTaskCategory& categoryRecord(const QString& path);
    static void setCategoryPriority(const QString& path, int priority);
    static int categoryPriority(const QString& path);
    static void setCategoryOpen(const QString& path, bool open);
    static bool categoryOpen(const QString& path);
    static void setCategoryDisplayName(const QString& path, const QString& name);
    static QString categoryDisplayName(const QString& path);

public slots:
    // Called when the action becomes current: no requests, no current page.
    virtual bool initialize();
    virtual bool pageChanging(TQeltPluginPage* nPageFrom, TQeltPluginPage*& nPageTo, bool bNext);
    // Builds the frame's page into it.
    virtual bool buildPage(TQeltFrame* pParent);
    virtual void pageChanged(TQeltPluginPage* nPageFrom);
    virtual void cancel();
    // Relaxes every page and forgets requests and current page.
    virtual bool relax();
    // The base lists nothing: priority 0.
    virtual void updatePriority();
    virtual void enableNext(bool bEnable);
    virtual void enableBack(bool bEnable);
    virtual bool finish();
    // Moves to the page named by the first part of a dotted target.
    virtual bool jump(const QString& sTarget);
    // Shows a page of this action (null: the home page); others are ignored.
    virtual bool setPage(TQeltPluginPage* pPage);

signals:
    void completed();
    void failed();
    void changeCurrentPage(TQeltPluginPage* pPage);

protected:
    // Filled by derived actions in their constructors and updatePriority().
    int fPriority = 0;
    QPixmap fPixmap;
    QString fLabel;
    QString fDescription;
    QString fTitle;
    QString fSideBarImage;

private:
    // The registry of task categories lives while actions live.
    static void registerLivingAction();
    static void unregisterLivingAction();

    TQeltPluginPage* resolvePage(const QString& name) const;
    SQeltPluginPageRequest* takeNextPending(QList<SQeltPluginPageRequest*>& taken);
    void satisfy(QList<SQeltPluginPageRequest*>& taken, TQeltPluginPage* page);
    void clearRequests();

    QPointer<QObject> fPlugin;
    QString fCategory;
    QList<TQeltPluginPage*> fPages;
    TQeltPluginPage* fCurrentPage = nullptr;
    QMap<QString, TQeltPluginPage*> fPageNames;
    QList<SQeltPluginPageRequest*> fPendingRequests;
    QList<SQeltPluginPageRequest*> fSatisfiedRequests;
    bool fFinish = false;
};
