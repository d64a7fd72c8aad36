#pragma once

#include <QMap>
#include <QPointer>
#include <QStackedWidget>
#include <QString>

class TQeltFrame;
class TQeltHomePage;
class TQeltPluginAction;
class TQeltPluginManager;
class TQeltPluginPage;

// The page area of a wizard window: a stack of one frame per page, the home
// page's first. It binds a plug-in manager, turns the host's Back, Next and
// Cancel into navigation, shows the page the navigation arrives at, and
// relays the requests of the page on screen and of the manager (buttons,
// title, side-bar picture, progress, hiding the window, shutdown) to the host
// through its own signals. Only the page on screen is connected.
class TQeltPluginWidget : public QStackedWidget {
    Q_OBJECT
public:
    // Without a manager the widget creates one of its own and runs plug-in
    // discovery on it before the constructor returns.
    TQeltPluginWidget(QWidget* parent, const char* name, TQeltPluginManager* manager = nullptr);
    TQeltPluginWidget(QWidget* parent, const char* name, Qt::WindowFlags f, TQeltPluginManager* manager = nullptr);
    // Deletes the widget's own manager; a manager given to it lives on.
    ~TQeltPluginWidget() override;

    TQeltPluginManager* manager() const;
    TQeltHomePage* homePage() const { return fHomePage; }
    int taskCount() const;
    // The page whose frame is on screen; null when there is none.
    TQeltPluginPage* visiblePage() const;
    // The frame of a page in this widget's stack, created (and the page built)
    // on its first show; null for a null page.
    TQeltFrame* frameFor(TQeltPluginPage* page);

public slots:
    virtual void cancel();
    // Next on a last page ends the task; otherwise moves forward.
    virtual void next();
    virtual void back();
    virtual void closing();
    void setManager(TQeltPluginManager* manager);
    // Binds another manager (find: and runs discovery on it). The rows and
    // frames of the old one go first; the widget's own old manager is deleted
    // with its plug-ins.
    virtual void setManager(TQeltPluginManager* manager, bool find);
    virtual void changeTask(TQeltPluginAction* pAct);
    // A null page is the home page. Answers the page's shown().
    virtual bool showPage(TQeltPluginPage* pPage, bool bNoRaise);
    virtual void refreshButtons();
    virtual void findTasks();
    // The widget never refuses a page change.
    virtual void pageChanging(TQeltPluginPage* from, TQeltPluginPage*& to, bool next, bool& cancel);
    virtual void pageChanged(TQeltPluginPage* page);
    virtual void showHomePage();
    // Every frame but the home page's is deleted; a page gets a new frame
    // the next time it is shown.
    virtual void clearStack();
    // The task's title and picture; the welcome title without a task.
    virtual void displayTaskInfo(TQeltPluginAction* pAct);

signals:
    void progressBegin(int min, int max, const QString& message);
    void progressUpdate(int position, const QString& message);
    void progressResize(int min, int max);
    void progressEnd();
    void enableNext(bool enable);
    void enableBack(bool enable);
    void enableCancel(bool enable);
    void titleChange(const QString& title);
    void imageChange(const QString& image);
    void background(bool enable);
    void progBegin();
    void progEnd();
    void progMessage(const QString& s);
    void progRange(int min, int max);
    void progUpdate(int position);
    void shutdown();
    void buttonCaption(int button, const QString& caption);

protected:
    // Hides, disconnects and (commit) commits the page on screen.
    void leavePage(bool commit);
    bool goNext();
    void finishTask();
    void connectManager(bool connect);
    void connectPage(TQeltPluginPage* page);
    void disconnectPage(TQeltPluginPage* page);

private:
    void init(TQeltPluginManager* manager);
    // A page left for a page change that did not happen stays on screen and
    // keeps its connection.
    void keepPageIfNothingShown(TQeltPluginPage* left, quint64 shownBefore);
    void scheduleShutdown();
    static void warnNullPage(const char* name, int line);

    QPointer<TQeltPluginManager> fManager;
    TQeltHomePage* fHomePage = nullptr;
    TQeltFrame* fHomeFrame = nullptr;
    // Each frame sits under its page's id.
    QMap<int, QPointer<TQeltFrame>> fFrames;
    bool fReRaiseHome = false;
    bool fOwnsManager = false;
    bool fNextForcedOn = false;
    bool fShutdownPending = false;
    quint64 fShows = 0;
};
