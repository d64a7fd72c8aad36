#pragma once

#include "qelttestenvironment.h"

#include "qeltxmldata.h"
#include "qeltxmlelement.h"
#include "qeltxmlerrorreporter.h"
#include "qeltxmlnode.h"

#include <QBuffer>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

namespace xmltest {

// Collects what the tree reports through its error hook while it lives.
class ReportedErrors {
public:
    ReportedErrors()
    {
        collected().clear();
        qeltSetXmlErrorReporter(&collect);
    }
    ~ReportedErrors() { qeltSetXmlErrorReporter(nullptr); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    const QStringList& messages() const { return collected(); }

private:
    static QStringList& collected()
    {
        static QStringList messages;
        return messages;
    }
    static void collect(const QString& message) { collected().append(message); }
};

// A compact picture of a subtree: name{children} for elements, #{children}
// for plain nodes, 'text' for data (line breaks shown as \n); an element's
// id attribute follows its name as name#id.
inline QString describe(const TQeltXmlNode* node)
{
    if (node->kind() == TQeltXmlNode::DataKind) {
        QString text = node->text();
        text.replace('\n', "\\n");
        return QString("'%1'").arg(text);
    }
    QStringList children;
    for (int position = 0; position < node->childCount(); ++position)
        children.append(describe(node->childAt(position)));
    QString name = node->kind() == TQeltXmlNode::ElementKind ? node->name() : QString("#");
    if (!node->attribute("id").isNull())
        name += "#" + node->attribute("id");
    return QString("%1{%2}").arg(name, children.join(' '));
}

// True when every child is found again by its name and its rank among the
// children of that name, so the element's name index agrees with its children.
inline bool indexAgreesWithChildren(TQeltXmlNode* node)
{
    QMap<QString, int> seen;
    for (int position = 0; position < node->childCount(); ++position) {
        TQeltXmlNode* child = node->childAt(position);
        if (node->child(child->name(), {}, seen[child->name()]++) != child)
            return false;
    }
    return true;
}

// Parses bytes into a plain container that owns (and at the end deletes) the nodes.
class XmlTest : public IsolatedTest {
protected:
    void TearDown() override
    {
        fDocument.deleteChildren();
        IsolatedTest::TearDown();
    }

    bool parse(const QByteArray& bytes)
    {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return fDocument.parse(&buffer);
    }

    TQeltXmlNode* root() { return fDocument.child(QString()); }

    TQeltXmlNode fDocument;
};

} // namespace xmltest
