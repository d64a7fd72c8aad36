#pragma once

#include "qeltcommandline.h"
#include "qeltpluginbase.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class TQeltPlugin;
class TQeltPluginAction;
class TQeltPluginLibrary;
class TQeltPluginPage;

// The hub of the wizard framework: the registered plug-ins, the plug-in
// libraries kept by discovery, the task being run, the back history of pages
// and the translation catalogues already loaded. It relays progress, button
// and shutdown requests of plug-in objects to whoever shows them, and its
// page-change signals drive the display.
class TQeltPluginManager : public TQeltPluginBase {
    Q_OBJECT
public:
    // Also turns the program's "-p" arguments into global symbols, opens the
    // log named by "log", stores "LanguageCode" (persisted) and gives the
    // category "Administrative Tasks" the priority 0.
    TQeltPluginManager(QObject* parent, const char* name, int mode);
    // Deletes every registered plug-in; kept libraries stay loaded.
    ~TQeltPluginManager() override;

    // The notices of the plug-ins joined with " ", empty ones left out; null when none is left.
    virtual QString noticeText() const;
    // The first registered plug-in of that name, or null.
    virtual TQeltPlugin* findPlugin(const QString& name) const;

    // False when the plug-in or its name is registered already.
    bool registerPlugin(TQeltPlugin* plugin);
    // False when the plug-in is not registered.
    bool unregisterPlugin(TQeltPlugin* plugin);
    void deleteAllPlugins();
    QList<TQeltPlugin*> plugins() const { return fPlugins; }
    int pluginCount() const { return int(fPlugins.size()); }
    QMap<QString, TQeltPluginLibrary*> libraries() const { return fLibraries; }
    const TQeltCommandLine& commandLine() const { return fCommandLine; }
    bool hideDefaults() const { return fHideDefaults; }
    int mode() const { return fMode; }
    // Answers the previous mode.
    int setMode(int mode);

    TQeltPluginAction* currentAction() const;
    // The current action's current page; null without a current action.
    TQeltPluginPage* currentPage() const;
    bool isLastPage() const;
    // The current action's picture; null without a current action.
    QString sideBarImageName() const;
    // Removes the oldest entry of the page from the history; false when it is not there.
    bool removeFromHistory(TQeltPluginPage* page);
    // The pages Back goes to, oldest first; a null entry is the home page.
    QList<TQeltPluginPage*> history() const { return fHistory; }
    QString appPath() const;

    // A page by name: "page" in the current action, "action.page" in the
    // current plug-in, "plugin.action.page" anywhere. Throws TQeltException
    // when a plug-in or action part names nothing; null when the page part does.
    TQeltPluginPage* findPage(const QString& name) const;

    // Finds the plug-in libraries (those named on the command line, else
    // those in the search paths), loads their translations and lets each
    // create its plug-ins. A library that registered a plug-in stays loaded
    // until the process ends.
    void loadPlugins();
    // The plug-in names and library files to load: the command line's plain
    // arguments, or (when entries is empty) a name and the absolute path of
    // the first file found for it in each search path. Answers their number.
    int buildPluginList(QStringList& entries);
    // PluginPaths, ".", "lib", "../lib", the toolkit's library paths and the
    // program's directory, each made absolute against the program's
    // directory (never the working directory). Answers their number.
    int buildSearchPaths();
    QStringList searchPaths() const { return fSearchPaths; }

public slots:
    // The current action's cancel(); nothing without one.
    void cancel();
    // Moves to pPage, or to the page the current action finds (null pPage).
    bool nextPage(TQeltPluginPage* pPage = nullptr);
    bool previousPage();
    // Relaxes the current action, which stays current, and clears the history.
    void reset();
    // Lets every action compute its priority, reporting progress.
    void updatePriorities();
    // Relaxes the current action and initialises pAction; false, and nothing
    // changes, when the current action refuses to relax.
    bool selectAction(TQeltPluginAction* pAction);
    // "/%1" of the object name.
    QString paramName() const override;
    TQeltPluginManager* manager() const override;
    // Stores the flag in the setting "UseDefaults" (persisted).
    virtual void setHideDefaults(bool bHide);
    // "plugin.action.page": that plug-in's jump to the rest.
    virtual bool jump(const QString& sTarget);
    virtual void pageChanged(TQeltPluginPage* pPage);
    // Asks the receivers of changing(); they may refuse or pick another page.
    virtual bool pageChanging(TQeltPluginPage* pPageFrom, TQeltPluginPage*& pPageTo, bool bNext);
    virtual void actionChanged(TQeltPluginAction* pAct);
    // With a target and a slot ("1name()"), that slot runs once, 1 ms later,
    // once the screen has been updated.
    virtual void progressBegin(QObject* target = nullptr, const char* slot = nullptr);
    virtual void progressEnd(QObject* target = nullptr, const char* slot = nullptr);
    virtual void progressMessage(const QString& s);
    virtual void progressRange(int min, int max);
    virtual void progressUpdate(int position);
    virtual void enableNext(bool enable);
    virtual void enableBack(bool enable);
    // Loads a module's catalogue for the locale, once per manager, also when none is found.
    virtual void loadTranslation(const QString& moduleName);
    virtual void doShutdown();
    virtual void changeButtonCaption(int button, const QString& caption);

signals:
    // Passes the target page and the refusal back by reference, so receivers
    // must be connected with Qt::DirectConnection.
    void changing(TQeltPluginPage* pPageFrom, TQeltPluginPage*& nPageTo, bool bNext, bool& bCancel);
    void changed(TQeltPluginPage* pPage);
    void progress(int nPos, int nMax, QString szCaption);
    void hideDefaultChange(bool bHide);
    void changeAction(TQeltPluginAction* pActionNew);
    void progBegin();
    void progEnd();
    void progMessage(const QString& s);
    void progRange(int min, int max);
    void progUpdate(int position);
    void nextEnableChange(bool enable);
    void backEnableChange(bool enable);
    void moveNext();
    void moveBack();
    void shutdown();
    void buttonCaption(int button, const QString& caption);

private:
    void callLater(QObject* target, const char* slot);
    void scanForPlugins(const QString& directory, QStringList& entries) const;
    bool isAcceptableEntry(const QString& entry) const;
    QString libraryPathOf(const QString& entry) const;
    void loadPlugin(const QString& entry);

    QList<TQeltPlugin*> fPlugins;
    QMap<QString, TQeltPlugin*> fPluginNames;
    QMap<QString, TQeltPluginLibrary*> fLibraries;
    int fMode;
    QPointer<TQeltPluginAction> fCurrentAction;
    QList<TQeltPluginPage*> fHistory; // most recent last
    bool fHideDefaults;
    TQeltCommandLine fCommandLine;
    QStringList fSearchPaths;
    QMap<QString, QString> fLoadedTranslations;
};
