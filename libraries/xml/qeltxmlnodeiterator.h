#pragma once

#include "qeltdomfilter.h"

#include <QString>

#include <memory>

class TQeltXmlData;
class TQeltXmlElement;
class TQeltXmlNode;

// Walks the children of a node that a name and a filter select, in the order
// of the child query: an element's children of that name in document order
// (with a null name every name in ascending order), all children of a plain
// node, none of a data node. Usual loop:
//   for (TQeltXmlNodeIterator it = node->begin(name, filter); it != node->end(); ++it) ...
class TQeltXmlNodeIterator {
public:
    TQeltXmlNodeIterator(TQeltXmlNode* node, const QString& name = QString(),
                         const TQeltDomFilter& filter = TQeltDomFilter::emptyFilter());
    // Starts at the start-th child of that name, matching or not; a start
    // outside the children gives an iterator at its end.
    TQeltXmlNodeIterator(TQeltXmlNode* node, const QString& name, const TQeltDomFilter& filter,
                         int start);
    TQeltXmlNodeIterator(const TQeltXmlNodeIterator& other);
    TQeltXmlNodeIterator& operator=(const TQeltXmlNodeIterator& other);
    virtual ~TQeltXmlNodeIterator();

    // Equal when both are at their end, or both stand at the same place of the same walk.
    bool operator==(const TQeltXmlNodeIterator& other) const;
    bool operator!=(const TQeltXmlNodeIterator& other) const { return !(*this == other); }
    // Moves to the next selected child; stays at the end once there.
    TQeltXmlNodeIterator& operator++();

    bool atEnd() const;
    // The child the iterator stands on, or the null node at the end.
    TQeltXmlNode* current() const;
    TQeltXmlNode* operator*() const { return current(); }
    // The current child when it is an element (or data), else a null pointer.
    TQeltXmlElement* currentElement() const;
    TQeltXmlData* currentData() const;

    QString name() const;
    // Selects children named name (a null name: every name) and starts over.
    void setName(const QString& name);
    TQeltXmlNode* node() const;
    // Walks the children of node from the start.
    virtual void setNode(TQeltXmlNode* node);
    // Goes back to the first child of the name; with skip, on to the first that matches.
    virtual void rewind(bool skip = true);

private:
    struct Private;

    void moveTo(int start);
    void skipUnmatched();
    void stepInElement();
    void enterNextEntry();

    std::unique_ptr<Private> d;
};
