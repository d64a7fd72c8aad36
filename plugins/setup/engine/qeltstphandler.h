#pragma once

#include "qeltpluginbase.h"
#include "qeltstptypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQeltPluginAction;
class TQeltPluginPage;
class TQeltXmlNode;
class TStpManager;

// One <component> of setup.xml: its texts and options, whether it needs its
// install, the install itself, and the signals through which the manager
// tells the List page how it goes. The base class is the kind "default",
// whose install always fails, so that a component naming no kind is never
// taken for installed.
class TStpHandler : public TQeltPluginBase {
    Q_OBJECT
public:
    // The handler belongs to the manager (its parent); its object name, and
    // so its settings prefix, is the kind word.
    TStpHandler(TQeltXmlNode* component, TStpManager* manager, const char* kindName);
    ~TStpHandler() override;

    // The creation function and the registration of the kind "default".
    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    static void registerHandler();

    // False for the quiet and silent styles: only interactive handlers are offered for choice.
    virtual bool interactive();
    // Whether the status is below "installing".
    virtual bool needsInstall();
    virtual void setUserFlag(bool flag);
    virtual bool userFlag();
    // The status member; the kinds work it out here while it is still unknown.
    virtual STP::eStatus status();
    // Stores the status and announces it with stateChange().
    virtual void setStatus(STP::eStatus status);
    virtual TQeltXmlNode* configNode();
    // The component's attribute name.
    virtual QString componentName();
    // Whether the attribute disabled is exactly "True": shown, but not to be changed.
    virtual bool isDisabled();
    virtual QString displayName();
    virtual QString group();
    virtual QString description();
    // The text of <ui>, else its attribute style, else "full"; worked out once.
    virtual STP::eUiStyle uiStyle();
    virtual void setUiStyle(STP::eUiStyle style);
    // From the text of <role>; anything unknown is a product. Worked out once.
    virtual STP::eRole role();
    // Whether <fail> says "short": a failure of this component stops the install run.
    virtual bool failShort();
    // The share of the progress total this handler stands for.
    virtual int progressWeight();
    // The localised child text key of the component with its placeholders filled.
    virtual QString configText(const QString& key, const QString& def);
    virtual QString configTextUnlocalized(const QString& key, const QString& def);
    // The first existing place of name: beside the program, below the root
    // path and, when setup.xml names a <root>, there and in the browse path.
    // Empty when there is none.
    virtual QString locateFile(const QString& name);
    // text with its placeholders filled from the component, the handler and
    // its parents and the global symbols, white space simplified; not translated.
    virtual QString formatMessage(const QString& text);
    // Where a kind adds its pages; nothing here.
    virtual void init();
    virtual QString kindName();

    TStpManager* setupManager() const { return fManager; }
    bool isEnabled() const { return fEnabled; }
    void setInstallEarly(bool early) { fInstallEarly = early; }
    bool installEarly() const { return fInstallEarly; }
    // Appends page to action and remembers its name for the page chain.
    void addPage(TQeltPluginAction* action, TQeltPluginPage* page);
    QStringList pageNames() const { return fPageNames; }
    // Keeps text as the last message and announces it; a fatal one also aborts.
    void reportMessage(STP::eMessageType type, const QString& text);
    QString lastMessage() const { return fLastMessage; }
    // The text of an error code: from the handler's tables, else the system's, else a generic one.
    QString errorText(int code);
    void addErrorTable(const TStpErrorText* table);
    bool hasGroup() const;
    // Turns the state action word of key ("install", "hold", else fail) into a status.
    STP::eStatus applyStateAction(const QString& key, const QString& def, const QString& reason,
                                  const QString& failMessage, const QString& context);

public slots:
    // Installs the component; the base cannot, so its run always fails.
    virtual bool setup();
    // Uninstalls the component; no kind can.
    virtual bool remove();
    // Stops the handler: the base gives up with status 5.
    virtual void abort();
    // The user's choice on the Component page.
    virtual void enable(bool on);

signals:
    void progressUpdate(int position, int max);
    void aborting();
    void aborted();
    void progressMessage(const QString& message);
    void exceptionMessage(STP::eMessageType mtype, TStpHandler* handler);
    // True asks for the wizard window to be hidden while an installer shows its own.
    void background(bool enable);
    void enableCancel(bool enable);
    void stateChange(STP::eStatus state, TStpHandler* handler);

protected:
    // Whether the user-chosen browse path holds a double quote while the
    // text of key would place it into a command line. Windows refuses such
    // paths, and a quote there would split or merge the installer's arguments.
    bool refusesBrowsePath(const QString& key);
    // Stores the status without announcing it.
    void storeStatus(STP::eStatus status) { fStatus = status; }
    TQeltXmlNode* component() const { return fComponent; }

private:
    QString locateIn(const QString& directory, const QString& name) const;

    TQeltXmlNode* fComponent;
    TStpManager* fManager;
    STP::eStatus fStatus = STP::eUnknown;
    QString fLastMessage;
    bool fEnabled = true;
    bool fUserFlag = true;
    bool fInstallEarly = false;
    int fUiStyle = 0;
    int fRole = 0;
    QList<const TStpErrorText*> fErrorTables;
    QStringList fPageNames;
};
