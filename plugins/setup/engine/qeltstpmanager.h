#pragma once

#include "qeltpluginbase.h"
#include "qeltstptypes.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class TQeltXmlNode;
// The setup plug-in's wizard task; the engine only keeps it for the handlers
// that add their pages to it.
class TStpInstallAction;

// The centre of the setup engine: reads setup.xml, builds one handler per
// <component> through the kinds' creation functions, runs the installation
// for the List page (a status pass, then an install pass, then the post
// action) and relays the running handler's signals. It also carries what the
// whole run shares: the cancel and reboot flags, the window's background
// state, the root path files are looked up against, and the install action
// that handlers add their pages to.
class TStpManager : public TQeltPluginBase {
    Q_OBJECT
public:
    // configPath is not read: the owner sets the install action first and
    // then calls setConfigPath, because handlers add pages while they are built.
    TStpManager(const QString& configPath, const QString& rootPath, QObject* parent, const char* name);
    ~TStpManager() override;

    // "/StpManager": the prefix of the manager's settings.
    QString paramName() const override;
    TQeltPluginManager* manager() const override;

    // The <setup> element of the loaded file; null without a configuration.
    TQeltXmlNode* configRoot() const { return fConfigRoot; }
    // Must be set before a configuration is loaded.
    void setInstallAction(TStpInstallAction* action) { fInstallAction = action; }
    TStpInstallAction* installAction() const { return fInstallAction; }
    int handlerCount() const { return int(fHandlerList.size()); }
    // The handler at index; null outside the list.
    TStpHandler* handler(int index) const { return fHandlerList.value(index, nullptr); }
    // The names of the pages every handler added, in handler order.
    QStringList handlerPageNames() const;
    // Makes create the creation function of kind, replacing an earlier one.
    // Safe before the application object exists.
    static void registerHandlerFactory(const QString& kind, TStpHandlerFactory create);
    bool cancelled() const { return fCancelled; }
    QString rootPath() const { return fRootPath; }
    // Whether a configuration with a <setup> element was ever loaded.
    bool isConfigured() const { return fConfigured; }
    // Whether the configuration has a child element name.
    bool hasSetupElement(const QString& name) const;
    void setBrowsePath(const QString& path);
    QString browsePath() const;
    void setBrowseValidator(void* validator);
    // The child key of node, taken from its <locale> child for the current
    // locale when that has one, with placeholders filled from node and the
    // manager's own values; def when there is no such child.
    QString componentText(TQeltXmlNode* node, const QString& key, const QString& def);
    // componentText without the locale step.
    QString componentTextUnlocalized(TQeltXmlNode* node, const QString& key, const QString& def);
    // The element componentText reads, or the null node.
    TQeltXmlNode* componentElement(TQeltXmlNode* node, const QString& key) const;
    // componentText of the child key of the configuration's child section.
    QString sectionText(const QString& section, const QString& key, const QString& def);
    // The number of handlers whose component has a <group>.
    int groupCount() const { return fGroupCount; }
    // The side-bar picture of the setup pages: inline, a file found, or a null text.
    QString sideBarImage();
    void setPendingTranslations(const QStringList& names) { fPendingTranslations = names; }
    QStringList pendingTranslations() const { return fPendingTranslations; }
    // Runs one handler with its signals relayed: 2 when it is disabled or
    // done, 1 when its setup() succeeded, else 3 for a fail-short handler and 0.
    int runHandler(TStpHandler* handler);
    // Takes setupElement (detached, now owned) as the configuration and builds its handlers.
    virtual void setConfig(TQeltXmlNode* setupElement);
    // Deletes every handler.
    virtual void clearHandlers();

public slots:
    // Loads a configuration file: path, else the global setup_config, else "setup.xml".
    void setConfigPath(const QString& path);
    // The install run: 1 installed, 2 nothing to install, 0 failed, 3 stopped
    // by a fail-short handler.
    virtual int start();
    virtual void abort();
    void setNeedReboot() { fNeedReboot = true; }
    bool needReboot() const { return fNeedReboot; }
    // Passes the window's background state on when it changes (always the first time).
    virtual void background(bool enable);
    void setRootPath(const QString& path) { fRootPath = path; }
    virtual void rebuildHandlerList();
    // Raises the cancel flag, which the long-running kinds obey.
    virtual void cancel();

signals:
    void aborting();
    void aborted();
    void progressUpdate(int position, int max);
    void progressMessage(const QString& message);
    void finished(STP::eStatus status);
    void sigBackground(bool enable);
    void stateChange(STP::eStatus state, TStpHandler* handler);
    void exceptionMessage(STP::eMessageType mtype, TStpHandler* handler);
    void enableCancel(bool enable);

private:
    // What start() has seen so far.
    struct SRunTally {
        int products = 0;
        int upToDate = 0;
        int failed = 0;
        int total = 0;
        bool installed = false;
        bool runFailed = false;
        bool stopped = false;
        bool skipped = false;
    };

    QString findConfigFile(const QString& path) const;
    void loadConfigFile(const QString& fileName);
    void readSetupParameters();
    void addHandlerFor(TQeltXmlNode* component);
    void statusPass(SRunTally& tally);
    void installPass(SRunTally& tally);
    void noteRun(SRunTally& tally, int result);
    static int runResult(const SRunTally& tally);
    void runPostAction();
    void relayStatusMessages(TStpHandler* handler);
    void endStatusRelay();

    TQeltXmlNode* fConfigRoot = nullptr;
    QList<TStpHandler*> fHandlerList;
    bool fCancelled = false;
    bool fNeedReboot = false;
    bool fBackground = true;
    bool fBackgroundPassed = false;
    bool fConfigured = false;
    QString fRootPath;
    int fGroupCount = 0;
    QStringList fPendingTranslations;
    TStpInstallAction* fInstallAction = nullptr;
    // The status pass's relay of one handler's messages.
    TStpHandler* fStatusRelayHandler = nullptr;
    QMetaObject::Connection fStatusRelay;
    // Whether the last runHandler() saw its handler end in status 5.
    bool fLastRunEndedFailed = false;
};
