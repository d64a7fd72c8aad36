#pragma once

#include "qeltxmlnode.h"

#include <QMap>

// An element: a tag, attributes in ascending name order, and an index of
// the children by name ("__data__" for character data, "__node__" for plain
// nodes) that the child lookups walk.
class TQeltXmlElement : public TQeltXmlNode {
public:
    // Creates an element named name and appends it to parent's children, indexed under name.
    TQeltXmlElement(TQeltXmlNode* parent, const QString& name);
    ~TQeltXmlElement() override;

    int kind() const override;
    QString name() const override;
    QString attribute(const QString& name) const override;
    int appendChild(TQeltXmlNode* node) override;
    // The texts of the data children in order; a null string when there are none.
    QString text() const override;
    bool write(QTextStream& stream) const override;

    using TQeltXmlNode::childCount;
    // The number of children named name; with a null name all children.
    virtual int childCount(const QString& name) const;

    // Sets the attribute, replacing an earlier value.
    void setAttribute(const QString& name, const QString& value);

protected:
    void removeChildAt(int position) override;
    QList<TQeltXmlNode*> detachChildren() override;

private:
    friend class TQeltXmlNodeIterator;

    QString fTag;
    QMap<QString, QString> fAttributes;
    // Child name -> ascending positions in the children list.
    QMap<QString, QList<int>> fNameIndex;
};
