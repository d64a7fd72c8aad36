// links: qeltxml
// Arbitrary bytes through the XML tree: parse, path lookups, filtered walks,
// texts, take and delete, and a write that must read back to the same text.
#include "qeltdomfilter.h"
#include "qeltxmlelement.h"
#include "qeltxmlerrorreporter.h"
#include "qeltxmlnode.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>

namespace {

// Writing recurses once per level; deeper trees are parsed and looked up but not written.
constexpr int kDeepestWrittenTree = 256;

void ignoreError(const QString&)
{
}

bool parseBytes(TQeltXmlNode& document, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return document.parse(&buffer);
}

int depthOf(TQeltXmlNode* top)
{
    int deepest = 0;
    QList<QPair<TQeltXmlNode*, int>> pending{{top, 0}};
    while (!pending.isEmpty()) {
        const auto [node, depth] = pending.takeLast();
        deepest = qMax(deepest, depth);
        for (int position = 0; position < node->childCount(); ++position)
            pending.append({node->childAt(position), depth + 1});
    }
    return deepest;
}

QString saved(const TQeltXmlNode& document)
{
    QString text;
    QTextStream stream(&text);
    document.save(stream);
    return text;
}

// Paths made of the document's own names and texts, so that lookups find things.
QStringList pathsFor(TQeltXmlNode* root)
{
    QStringList paths{root->text(), "setup.component(name=core;ui=full).handler", "a..b.", "."};
    QString path = root->name();
    TQeltXmlNode* node = root;
    for (int step = 0; step < 4 && node->childCount() > 0; ++step) {
        node = node->childAt(node->childCount() - 1);
        const QString filter = node->attribute("id");
        path += "." + node->name() + (filter.isEmpty() ? QString() : "(id=" + filter + ")");
        paths.append(path);
    }
    return paths;
}

void lookUp(TQeltXmlNode& document, TQeltXmlNode* root)
{
    for (const QString& path : pathsFor(root)) {
        document.value(path);
        document.localizedText(path, "de_DE");
        root->find(path);
    }
    const TQeltDomFilter filter(root->text());
    for (TQeltXmlNodeIterator it = root->begin(QString(), filter); it != root->end(); ++it) {
        it.current()->text();
        it.currentElement();
        it.currentData();
    }
    if (auto* element = dynamic_cast<TQeltXmlElement*>(root))
        element->childCount(root->childCount() > 0 ? root->childAt(0)->name() : QString());
}

void takeAndDelete(TQeltXmlNode* root)
{
    if (root->childCount() < 2)
        return;
    TQeltXmlNode::deleteTree(root->take(root->childAt(1)->name()));

    // A node deleted alone leaves its parent and orphans its children.
    TQeltXmlNode* first = root->child(QString(), {}, 0);
    QList<TQeltXmlNode*> orphans;
    for (int position = 0; position < first->childCount(); ++position)
        orphans.append(first->childAt(position));
    const int before = root->childCount();
    delete first;
    if (root->childCount() != before - 1)
        std::abort();
    for (TQeltXmlNode* orphan : orphans) {
        if (orphan->parent()->isValid())
            std::abort();
        TQeltXmlNode::deleteTree(orphan);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qeltSetXmlErrorReporter(&ignoreError);
    TQeltXmlNode document;
    parseBytes(document, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TQeltXmlNode* root = document.child(QString());
    lookUp(document, root);

    if (depthOf(&document) <= kDeepestWrittenTree) {
        const QString first = saved(document);
        TQeltXmlNode again;
        parseBytes(again, first.toUtf8());
        if (saved(again) != first)
            std::abort();
        again.deleteChildren();
    }

    takeAndDelete(root);
    lookUp(document, document.child(QString()));
    document.deleteChildren();
    return 0;
}
