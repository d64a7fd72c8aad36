#pragma once

#include "qeltsymboltable.h"

#include <QString>
#include <QStringList>

class QObject;

// The process-wide symbol table, filled by the command line and the code and
// read by every part of the program. It lives until the process ends.
TQeltSymbolTable& qeltGlobalSymbols();

// Setters store a global symbol; the persisting ones also write the setting
// of the same name when persist is true.
void qeltSetString(const QString& name, const QString& value, bool persist);
void qeltSetInt(const QString& name, int value, bool persist);
void qeltSetDouble(const QString& name, double value, bool persist);
// Stores the list as one encoded string (see qeltEncodeList).
void qeltSetStringList(const QString& name, const QStringList& value, bool persist);
// The table gains a reference; never persisted.
void qeltSetTable(const QString& name, TQeltSymbolTable* table);
void qeltSetObject(const QString& name, QObject* object);
void qeltSetPointer(const QString& name, void* pointer);

// The text of the global symbol when there is one (a Defined or Pointer
// symbol gives a null string), otherwise the setting; null when neither exists.
QString qeltLookupString(const QString& name);
// An Int symbol's value; for any other kind the setting as a decimal number, 0 when absent.
int qeltLookupInt(const QString& name);
// A Double symbol's value; for any other kind the setting as a number, 0.0 when absent.
double qeltLookupDouble(const QString& name);
QStringList qeltLookupStringList(const QString& name);
// The value of a symbol of exactly that kind, else null; settings are not consulted.
TQeltSymbolTable* qeltLookupTable(const QString& name);
QObject* qeltLookupObject(const QString& name);
void* qeltLookupPointer(const QString& name);

// One string for a list: ":", "!", "{" and "}" inside items become "!{code}",
// and the items are joined with ":".
QString qeltEncodeList(const QStringList& list);
// The list of an encoded string; empty items are dropped.
QStringList qeltDecodeList(const QString& text);
