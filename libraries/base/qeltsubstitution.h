#pragma once

#include <QString>

class TQeltPluginBase;
class TQeltXmlNode;

// White-space flags of qeltNormalizeWhiteSpace and the message factories.
enum EQeltWhiteSpace {
    QeltKeepWhiteSpace = 0,
    QeltSimplifyWhiteSpace = 1, // trims both ends, every inner run becomes one blank
    QeltRemoveWhiteSpace = 2 // removes every white-space character; wins over 1
};

// Placeholders are "{name}". A plain name holds ASCII letters, "-" and "_";
// an XML name may also hold "=", ".", "(" and ")", so that it can be a dotted
// element path with an attribute filter. A value that is null keeps its
// placeholder, any other value (an empty one too) replaces it, and
// placeholders inside inserted values expand in turn. A placeholder met again
// inside its own expansion stays as written, and so does everything behind
// the point where the expansion grows beyond a fixed bound.

// The value of a plain placeholder: the scope's own value, then (recursive)
// its plug-in ancestors' and the global symbol's; without a scope the global one.
QString qeltLookupScoped(const QString& name, TQeltPluginBase* scope, bool recursive);
// text with its plain placeholders filled.
QString qeltSubstitute(const QString& text, TQeltPluginBase* scope, bool recursive);
// The value of an XML placeholder: the localised text of node's child element
// at the path name, else node's attribute name, else (recursive) the same on
// the ancestors.
QString qeltLookupXml(const QString& name, TQeltXmlNode* node, bool recursive);
// text with its XML placeholders filled from node, then from scope.
QString qeltSubstituteXml(const QString& text, TQeltXmlNode* node, TQeltPluginBase* scope, bool recursive);
// The text of the element at the dotted path below node with its placeholders
// filled (recursive lookup); a null string when node or the element is missing.
QString qeltElementText(const QString& path, TQeltXmlNode* node, TQeltPluginBase* scope);
// text with the white-space flags applied.
QString qeltNormalizeWhiteSpace(const QString& text, int flags);
