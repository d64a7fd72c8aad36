#pragma once

#include "qeltpluginbase.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TQeltFrame;
class TQeltPlugin;
class TQeltPluginAction;

// The base of every wizard page. A page belongs to an action, names the pages
// that should follow it, decides in prepare() whether it shows at all, builds
// its controls into a frame the first time it is shown and is told when it is
// shown, left, committed, relaxed or cancelled, in this order:
//   prepare() each time the navigation considers it;
//   build(frame) once, at the first show;
//   showing(), then the frame is raised and focused, then shown(), at every show;
//   hiding() when it is left, and with Next also commit() and requestNextPages();
//   relax() when its action is relaxed; cancel() when the user cancels on it.
class TQeltPluginPage : public TQeltPluginBase {
    Q_OBJECT
public:
    // nextPages: page names separated by ";", empty parts dropped; null for none.
    TQeltPluginPage(QObject* action, QString name, QString title, const char* nextPages = nullptr);
    // Leaves its action's page list and the back history, so that neither
    // keeps a page that is gone.
    ~TQeltPluginPage() override;

    // "%1/%2" of the action's parameter name and the page's name.
    QString paramName() const override;
    // The action's manager; null without an action.
    TQeltPluginManager* manager() const override;

    virtual QString imageKey() const;
    // The title template with its placeholders filled in the plug-in's scope
    // (not recursively) and its white space simplified.
    virtual QString title() const;
    virtual QString extraText() const;
    virtual TQeltPluginAction* action() const;
    // The action's plug-in; null without an action.
    virtual TQeltPlugin* plugin() const;
    // The frame given to build(); null before, and after the frame was deleted.
    virtual TQeltFrame* frame() const;
    // Asks the action for the page's next pages (nothing when there are none).
    virtual void requestNextPages();
    virtual QStringList nextPages() const;
    virtual void setNextPages(const QStringList& pages);
    virtual bool hasNextPages() const;
    virtual bool isLastPage() const;
    // An implicit page is not recorded in the back history when left forward.
    virtual bool isImplicit() const;
    // With a plug-in: its parameter named by the image key (null when it has
    // none); without one, the image key itself.
    virtual QString sideBarImageName() const;

    void setImageKey(const QString& key);
    void setTitle(const QString& title);
    void setExtraText(const QString& text);
    // Asks the action for the named pages on the page's behalf.
    void requestPages(QStringList names);
    // Drops the page's pending requests.
    void cancelRequests();
    // The id of the page's frame in the widget stack; taken from a
    // process-wide counter (from 1) the first time it is asked for.
    int pageId();
    // 0 makes the next pageId() take a fresh id.
    void setPageId(int id);

public slots:
    // Whether the page shows; false makes the navigation skip it. A page that
    // declines calls requestNextPages() first, or its next pages are not tried.
    virtual bool prepare();
    // Remembers the frame; false without one. Derived pages call it first,
    // build nothing when it fails and otherwise create their controls
    // inside the frame.
    [[nodiscard]] virtual bool build(TQeltFrame* pParent);
    virtual bool showing();
    virtual bool shown();
    virtual void visible();
    virtual bool hiding();
    virtual void relax();
    virtual void commit();
    virtual void setLastPage(bool b);
    // Called by the frame when it receives the focus.
    virtual void setFocus();
    virtual void setImplicit(bool b);
    // The base ends the wizard at once.
    virtual void cancel();
    // With a slot ("1name()"), that slot of the page runs once, 1 ms later.
    virtual void progressBegin(const char* slot = nullptr);
    virtual void progressEnd(const char* slot = nullptr);
    virtual void progressMessage(const QString& s);
    virtual void progressRange(int min, int max);
    virtual void progressUpdate(int position);

signals:
    void enableNext(bool enable);
    void enableBack(bool enable);
    void enableCancel(bool enable);
    // true asks the host to hide its window while work runs, false to show it again.
    void background(bool enable);
    void moveNext();
    void moveBack();

private:
    QPointer<QObject> fAction;
    QString fImageKey;
    QString fTitle;
    QString fExtraText;
    int fPageId = 0;
    QStringList fNextPages;
    QPointer<TQeltFrame> fFrame;
    bool fLastPage = false;
    bool fImplicit = false;
};
