#pragma once

#include <QString>

class TQeltPluginBase;
class TQeltXmlNode;

// Turns message identifiers and raw texts into the texts shown to the user:
// translated in a context, "{name}" placeholders filled from an XML node and
// a plug-in object, white space normalised. Handed around by value, so it is a
// plain class; it owns neither the node nor the object.
class TQeltMessageFactory {
public:
    // flags: the white-space flags of qeltNormalizeWhiteSpace; recursive: whether
    // placeholder lookups climb to parents and reach the global symbols.
    TQeltMessageFactory(TQeltPluginBase* plugin, TQeltXmlNode* node, const QString& context, int flags,
                        bool recursive);
    TQeltMessageFactory(const TQeltMessageFactory&) = default;
    TQeltMessageFactory& operator=(const TQeltMessageFactory&) = default;
    virtual ~TQeltMessageFactory();

    // translate() of text() of the identifier in the factory's own context.
    virtual QString message(const QString& id);
    // The localised text of the node's child element id for the current
    // locale; a null string without a node or such a child.
    virtual QString text(const QString& id);
    // Translates source (a null context means the factory's own context, an
    // empty one no translation), fills its placeholders and normalises its white space.
    virtual QString translate(const QString& source, const QString& context);
    // Placeholders and white space only: never consults the catalogues.
    virtual QString format(const QString& text);

    TQeltXmlNode* node() const { return fNode; }
    void setNode(TQeltXmlNode* node) { fNode = node; }
    TQeltPluginBase* plugin() const { return fPlugin; }
    void setPlugin(TQeltPluginBase* plugin) { fPlugin = plugin; }
    QString context() const { return fContext; }
    void setContext(const QString& context) { fContext = context; }
    int flags() const { return fFlags; }
    void setFlags(int flags) { fFlags = flags; }
    bool isRecursive() const { return fRecursive; }

private:
    TQeltXmlNode* fNode;
    TQeltPluginBase* fPlugin;
    QString fContext;
    int fFlags;
    bool fRecursive;
};
