#include "qeltpluginbase.h"

#include "qeltglobals.h"
#include "qeltsettings.h"

TQeltPluginBase::TQeltPluginBase(QObject* parent, const QString& name)
    : QObject(parent)
{
    setObjectName(name);
}

TQeltPluginBase::~TQeltPluginBase() = default;

QString TQeltPluginBase::paramName() const
{
    return objectName();
}

TQeltPluginManager* TQeltPluginBase::manager() const
{
    return nullptr;
}

TQeltMessageFactory TQeltPluginBase::messageFactory(TQeltXmlNode* node, const QString& context, int flags)
{
    return TQeltMessageFactory(this, node, context, flags, true);
}

QString TQeltPluginBase::settingsKey(const QString& key) const
{
    return QStringLiteral("%1/%2").arg(paramName(), key);
}

void TQeltPluginBase::writeSetting(const QString& key, const QString& value, bool persist)
{
    if (persist)
        qeltWriteSetting(settingsKey(key), value, true);
}

QString TQeltPluginBase::readSetting(const QString& key) const
{
    return qeltReadSetting(settingsKey(key));
}

void TQeltPluginBase::setString(const QString& key, const QString& value, bool persist)
{
    fSymbols.setString(key, value);
    writeSetting(key, value, persist);
}

void TQeltPluginBase::setTable(const QString& key, TQeltSymbolTable* table)
{
    fSymbols.setTable(key, table);
}

void TQeltPluginBase::setObject(const QString& key, QObject* object)
{
    fSymbols.setObject(key, object);
}

void TQeltPluginBase::setPointer(const QString& key, void* pointer)
{
    fSymbols.setPointer(key, pointer);
}

// The typed values are published as global strings and leave the own table
// alone: the object itself sees them only through their persisted setting.
void TQeltPluginBase::setInt(const QString& key, int value, bool persist)
{
    qeltSetString(settingsKey(key), QString::number(value), persist);
}

void TQeltPluginBase::setDouble(const QString& key, double value, bool persist)
{
    qeltSetString(settingsKey(key), QString::number(value, 'g', 6), persist);
}

void TQeltPluginBase::setStringList(const QString& key, const QStringList& value, bool persist)
{
    qeltSetStringList(settingsKey(key), value, persist);
}

QString TQeltPluginBase::lookupString(const QString& key) const
{
    if (fSymbols.contains(key))
        return fSymbols.toString(key);
    return readSetting(key);
}

QStringList TQeltPluginBase::lookupStringList(const QString& key) const
{
    return qeltDecodeList(lookupString(key));
}

int TQeltPluginBase::lookupInt(const QString& key) const
{
    if (fSymbols.type(key) == SQeltSymbol::Int)
        return fSymbols.toInt(key);
    return readSetting(key).toInt(nullptr, 10);
}

double TQeltPluginBase::lookupDouble(const QString& key) const
{
    if (fSymbols.type(key) == SQeltSymbol::Double)
        return fSymbols.toDouble(key);
    return readSetting(key).toDouble();
}

TQeltSymbolTable* TQeltPluginBase::lookupTable(const QString& key) const
{
    return fSymbols.toTable(key);
}

QObject* TQeltPluginBase::lookupObject(const QString& key) const
{
    return fSymbols.toObject(key);
}

void* TQeltPluginBase::lookupPointer(const QString& key) const
{
    return fSymbols.toPointer(key);
}
