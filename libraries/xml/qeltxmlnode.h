#pragma once

#include "qeltdomfilter.h"
#include "qeltxmlnodeiterator.h"

#include <QList>
#include <QString>

class QIODevice;
class QRegularExpression;
class QTextStream;

// A node of an XML document tree; a plain node also serves as a document
// container. Lookups never answer a null pointer but the shared null node,
// which nothing can change. A node does not own its children: deleting one
// detaches them (use deleteTree() to release a whole document), and a deleted
// child leaves its parent.
class TQeltXmlNode {
public:
    enum Kind { PlainKind = 1, ElementKind = 2, DataKind = 3 };

    // Creates a node and appends it to parent's children (unless parent is
    // none or the null node, which takes no children).
    explicit TQeltXmlNode(TQeltXmlNode* parent = nullptr);
    TQeltXmlNode(const TQeltXmlNode&) = delete;
    TQeltXmlNode& operator=(const TQeltXmlNode&) = delete;
    // Leaves the parent's children and detaches the own children, which stay allocated.
    virtual ~TQeltXmlNode();

    // 1 for a plain node, 2 for an element, 3 for character data.
    virtual int kind() const;
    // "__node__" for a plain node; elements answer their tag, data "__data__".
    virtual QString name() const;
    // The first child that the child query for name and filter finds from
    // position start, else the null node. A null name means every name.
    virtual TQeltXmlNode* child(const QString& name, const TQeltDomFilter& filter, int start);
    virtual TQeltXmlNode* child(const QString& name,
                                const TQeltDomFilter& filter = TQeltDomFilter::emptyFilter());
    // The attribute's value, or a null string when there is none.
    virtual QString attribute(const QString& name) const;
    // Makes node the last child (moving it from another parent) and answers its
    // position; answers -1 and changes nothing for the null node, a null
    // pointer, this node or one of its ancestors.
    virtual int appendChild(TQeltXmlNode* node);
    // The texts of the data children in order; a null string when there are none.
    virtual QString text() const;
    // Removes the first child of the query and hands it to the caller, or
    // answers the null node and changes nothing.
    virtual TQeltXmlNode* take(const QString& name,
                               const TQeltDomFilter& filter = TQeltDomFilter::emptyFilter());
    // Writes the children in order as XML; false when the stream failed.
    virtual bool write(QTextStream& stream) const;

    // The shared node that answers every lookup that finds nothing.
    static TQeltXmlNode* nullNode();
    // The parent, or the null node for a root.
    TQeltXmlNode* parent() const;
    // Moves this node to the end of parent's children; none or the null node detaches it.
    void setParent(TQeltXmlNode* parent);
    int childCount() const { return int(fChildren.size()); }
    // The child at position in document order, or a null pointer outside the children.
    TQeltXmlNode* childAt(int position) const { return fChildren.value(position, nullptr); }
    bool isNull() const { return this == &fNullNode; }
    bool isValid() const { return !isNull(); }

    // Iterators over the children that name and filter select (a null name selects all).
    TQeltXmlNodeIterator begin(const QString& name = QString(),
                               const TQeltDomFilter& filter = TQeltDomFilter::emptyFilter());
    TQeltXmlNodeIterator end();

    // Reads a UTF-8 document from device and appends its root element to the
    // children. A malformed or cut document keeps what was read before the
    // fault, is reported through qeltReportXmlError and answers false.
    bool parse(QIODevice* device);
    // Parses the stream's device, or the rest of its string when it has none.
    bool parse(QTextStream& stream);
    // Writes the XML declaration and this node in UTF-8; false when the stream failed.
    bool save(QTextStream& stream) const;

    // The node at a dotted path such as "setup.component(name=core;ui=full)";
    // among siblings a "win32" platform attribute wins over none, any other
    // platform is never chosen. The null node when nothing is found.
    TQeltXmlNode* find(const QString& path);
    // The text of the node at path, or a null string.
    QString value(const QString& path) const;
    // The text of path's "localization" child for locale, else the translation
    // of the node's text in the context its "i18n" attribute names (else
    // "@default"); a null string when path finds nothing.
    QString localizedText(const QString& path, const QString& locale) const;

    // Deletes every child together with all of its descendants.
    void deleteChildren();
    // Deletes node with all of its descendants; nothing for none or the null node.
    static void deleteTree(TQeltXmlNode* node);

    // The pattern that splits a path segment into a name and a filter text.
    static const QRegularExpression& segmentPattern();

protected:
    // Removes the child at position from the children and clears its parent.
    virtual void removeChildAt(int position);
    // Empties the children, clearing their parents, and answers them.
    virtual QList<TQeltXmlNode*> detachChildren();

    static QString escapedText(const QString& text);
    static QString escapedAttribute(const QString& value);

private:
    friend class TQeltXmlNodeIterator;

    bool canAdopt(const TQeltXmlNode* node) const;
    void leaveParent();
    TQeltXmlNode* platformChild(const QString& segment);

    TQeltXmlNode* fParent = nullptr;
    QList<TQeltXmlNode*> fChildren;

    static TQeltXmlNode fNullNode;
};
