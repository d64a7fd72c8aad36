#pragma once

#include "qeltmessagefactory.h"
#include "qeltsymboltable.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TQeltPluginManager;
class TQeltXmlNode;

// The base of every object that carries configuration values of its own (the
// plug-in manager, plug-ins, actions, pages, the setup manager, handlers): a
// private symbol table, settings under the object's parameter name, and the
// message factories that texts shown on its behalf come from.
class TQeltPluginBase : public QObject {
    Q_OBJECT
public:
    explicit TQeltPluginBase(QObject* parent = nullptr, const QString& name = QString());
    ~TQeltPluginBase() override;

    // The prefix of the object's settings keys: the object's name here;
    // subclasses answer their own prefix, which starts with "/".
    virtual QString paramName() const;
    // The plug-in manager the object belongs to; none here.
    virtual TQeltPluginManager* manager() const;
    // A factory for texts of this object from node's children, with
    // recursive placeholder lookup.
    virtual TQeltMessageFactory messageFactory(TQeltXmlNode* node, const QString& context, int flags);

    // "%1/%2" of paramName() and key: the settings key of one of the object's values.
    QString settingsKey(const QString& key) const;
    // Writes the object's setting of key, only when persist is true.
    void writeSetting(const QString& key, const QString& value, bool persist);
    // The object's setting of key, or a null string when it is absent.
    QString readSetting(const QString& key) const;

    // Own values; setString also writes the setting when persist is true.
    void setString(const QString& key, const QString& value, bool persist);
    void setTable(const QString& key, TQeltSymbolTable* table);
    void setObject(const QString& key, QObject* object);
    void setPointer(const QString& key, void* pointer);
    // The global string symbol named settingsKey(key), persisted as a setting
    // when persist is true. The own table is not touched, so the object's own
    // lookups see such a value only once it is persisted.
    void setInt(const QString& key, int value, bool persist);
    void setDouble(const QString& key, double value, bool persist);
    void setStringList(const QString& key, const QStringList& value, bool persist);

    // The own symbol's text (null for a Defined or Pointer symbol), else the setting.
    QString lookupString(const QString& key) const;
    QStringList lookupStringList(const QString& key) const;
    // An own symbol of exactly that kind, else the setting as a number; 0 when absent or not a number.
    int lookupInt(const QString& key) const;
    double lookupDouble(const QString& key) const;
    // An own symbol of exactly that kind, else null; settings are not consulted.
    TQeltSymbolTable* lookupTable(const QString& key) const;
    QObject* lookupObject(const QString& key) const;
    void* lookupPointer(const QString& key) const;

    // The object's own symbols, which live as long as the object.
    TQeltSymbolTable& symbols() { return fSymbols; }
    const TQeltSymbolTable& symbols() const { return fSymbols; }

private:
    TQeltSymbolTable fSymbols;
};
