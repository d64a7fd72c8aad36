#include "qeltglobals.h"

#include "qeltsettings.h"

#include <QRegularExpression>

TQeltSymbolTable& qeltGlobalSymbols()
{
    static TQeltSymbolTable symbols;
    return symbols;
}

void qeltSetString(const QString& name, const QString& value, bool persist)
{
    qeltGlobalSymbols().setString(name, value);
    qeltWriteSetting(name, value, persist);
}

void qeltSetInt(const QString& name, int value, bool persist)
{
    qeltGlobalSymbols().setInt(name, value);
    qeltWriteSetting(name, QString::number(value), persist);
}

void qeltSetDouble(const QString& name, double value, bool persist)
{
    qeltGlobalSymbols().setDouble(name, value);
    qeltWriteSetting(name, QString::number(value, 'g', 6), persist);
}

void qeltSetStringList(const QString& name, const QStringList& value, bool persist)
{
    qeltSetString(name, qeltEncodeList(value), persist);
}

void qeltSetTable(const QString& name, TQeltSymbolTable* table)
{
    qeltGlobalSymbols().setTable(name, table);
}

void qeltSetObject(const QString& name, QObject* object)
{
    qeltGlobalSymbols().setObject(name, object);
}

void qeltSetPointer(const QString& name, void* pointer)
{
    qeltGlobalSymbols().setPointer(name, pointer);
}

QString qeltLookupString(const QString& name)
{
    const TQeltSymbolTable& symbols = qeltGlobalSymbols();
    if (symbols.contains(name))
        return symbols.toString(name);
    return qeltReadSetting(name);
}

int qeltLookupInt(const QString& name)
{
    const TQeltSymbolTable& symbols = qeltGlobalSymbols();
    if (symbols.type(name) == SQeltSymbol::Int)
        return symbols.toInt(name);
    return qeltReadSetting(name).toInt(nullptr, 10);
}

double qeltLookupDouble(const QString& name)
{
    const TQeltSymbolTable& symbols = qeltGlobalSymbols();
    if (symbols.type(name) == SQeltSymbol::Double)
        return symbols.toDouble(name);
    return qeltReadSetting(name).toDouble();
}

QStringList qeltLookupStringList(const QString& name)
{
    return qeltDecodeList(qeltLookupString(name));
}

TQeltSymbolTable* qeltLookupTable(const QString& name)
{
    return qeltGlobalSymbols().toTable(name);
}

QObject* qeltLookupObject(const QString& name)
{
    return qeltGlobalSymbols().toObject(name);
}

void* qeltLookupPointer(const QString& name)
{
    return qeltGlobalSymbols().toPointer(name);
}

QString qeltEncodeList(const QStringList& list)
{
    QStringList encoded;
    for (const QString& item : list) {
        QString text;
        text.reserve(item.size());
        for (const QChar c : item) {
            if (c == u':' || c == u'!' || c == u'{' || c == u'}')
                text += QStringLiteral("!{%1}").arg(c.unicode());
            else
                text += c;
        }
        encoded << text;
    }
    return encoded.join(QLatin1Char(':'));
}

QStringList qeltDecodeList(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("\\!\\{(\\d+)\\}"));
    QStringList list = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString& item : list) {
        qsizetype from = 0;
        QRegularExpressionMatch match;
        while ((match = escape.match(item, from)).hasMatch()) {
            bool ok = false;
            const uint code = match.captured(1).toUInt(&ok);
            if (!ok || code > 0xFFFF) {
                // No UTF-16 unit has that code: keep the text as it is.
                from = match.capturedEnd();
                continue;
            }
            // The scan goes on at the inserted character; every replacement
            // shortens the item, so it ends.
            item.replace(match.capturedStart(), match.capturedLength(), QChar(char16_t(code)));
            from = match.capturedStart();
        }
    }
    return list;
}
