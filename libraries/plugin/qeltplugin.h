#pragma once

#include "qeltpluginbase.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class TQeltPluginAction;
class TQeltPluginPage;
class TQeltXmlNode;

// One plug-in: a named object of a plug-in manager (its parent) that offers
// tasks (actions), keeps string parameters and may carry the <plugin> element
// of its library's descriptor. Page and action changes of its actions reach
// the manager through it.
class TQeltPlugin : public TQeltPluginBase {
    Q_OBJECT
public:
    // Registers with the manager; a plug-in whose name the manager already
    // knows stays a child of the manager but is not registered. config is not owned.
    TQeltPlugin(QObject* manager, TQeltXmlNode* config, const char* name);
    // Unregisters, then deletes the actions.
    ~TQeltPlugin() override;

    // "/qvkfw/%1" of the name: the prefix of the plug-in's settings keys.
    QString paramName() const override;
    TQeltPluginManager* manager() const override;

    // A notice for the home page, shown in bold; none here.
    virtual QString noticeText() const;
    // The first action of that name, or null.
    virtual TQeltPluginAction* findAction(const QString& name) const;
    virtual void actionChanged(TQeltPluginAction* pAct);
    virtual void setParameter(const QString& key, const QString& value);
    // The value stored under key, or a null string.
    virtual QString parameter(const QString& key) const;
    virtual TQeltXmlNode* configNode() const;
    virtual bool registerPlugin();
    virtual bool unregisterPlugin();

    QList<TQeltPluginAction*> actions() const { return fActions; }
    // Appends the action unless it is listed already.
    void addAction(TQeltPluginAction* action);
    void removeAction(TQeltPluginAction* action);
    void deleteActions();
    // Resolved by the manager; may throw TQeltException for a dotted name
    // whose plug-in or action part names nothing.
    TQeltPluginPage* findPage(const QString& name) const;
    // When the first part of the dotted path names an action of the plug-in:
    // that action, and path becomes the rest; otherwise null and path stays.
    TQeltPluginAction* findActionInPath(QString& path) const;

public slots:
    // "Action.Page": the named action's jump to the rest.
    virtual bool jump(const QString& s);
    virtual void pageChanged(TQeltPluginPage* pPage);
    virtual bool pageChanging(TQeltPluginPage* pPageFrom, TQeltPluginPage*& pPageTo, bool bNext);

private:
    QPointer<QObject> fManager;
    QList<TQeltPluginAction*> fActions;
    QMap<QString, QString> fParameters;
    TQeltXmlNode* fConfig;
};
