#include "qeltxmlnode.h"

#include "qeltxmlerrorreporter.h"
#include "qeltxmlparser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace {

// Configuration files name the Windows variant of a component or menu item
// by the word of the platform the system was made for; it stays that word
// wherever the programs run.
constexpr QLatin1String kPlatformWord("win32");

} // namespace

TQeltXmlNode TQeltXmlNode::fNullNode;

TQeltXmlNode::TQeltXmlNode(TQeltXmlNode* parent)
{
    if (parent)
        parent->appendChild(this);
}

TQeltXmlNode::~TQeltXmlNode()
{
    for (TQeltXmlNode* child : std::as_const(fChildren))
        child->fParent = nullptr;
    fChildren.clear();
    leaveParent();
}

int TQeltXmlNode::kind() const
{
    return PlainKind;
}

QString TQeltXmlNode::name() const
{
    return QStringLiteral("__node__");
}

TQeltXmlNode* TQeltXmlNode::child(const QString& name, const TQeltDomFilter& filter, int start)
{
    return TQeltXmlNodeIterator(this, name, filter, start).current();
}

TQeltXmlNode* TQeltXmlNode::child(const QString& name, const TQeltDomFilter& filter)
{
    return child(name, filter, 0);
}

QString TQeltXmlNode::attribute(const QString&) const
{
    return QString();
}

int TQeltXmlNode::appendChild(TQeltXmlNode* node)
{
    if (!canAdopt(node))
        return -1;
    node->leaveParent();
    fChildren.append(node);
    node->fParent = this;
    return int(fChildren.size()) - 1;
}

QString TQeltXmlNode::text() const
{
    QString result;
    bool found = false;
    for (const TQeltXmlNode* child : fChildren) {
        if (child->kind() != DataKind)
            continue;
        // Starting from an empty string keeps "data present but empty" apart from "no data".
        if (!found)
            result = QStringLiteral("");
        found = true;
        result += child->text();
    }
    return result;
}

TQeltXmlNode* TQeltXmlNode::take(const QString& name, const TQeltDomFilter& filter)
{
    TQeltXmlNode* found = child(name, filter);
    if (found->isNull())
        return found;
    removeChildAt(int(fChildren.indexOf(found)));
    return found;
}

bool TQeltXmlNode::write(QTextStream& stream) const
{
    bool written = true;
    for (const TQeltXmlNode* child : fChildren)
        written = child->write(stream) && written;
    return written && stream.status() == QTextStream::Ok;
}

TQeltXmlNode* TQeltXmlNode::nullNode()
{
    return &fNullNode;
}

TQeltXmlNode* TQeltXmlNode::parent() const
{
    return fParent ? fParent : nullNode();
}

void TQeltXmlNode::setParent(TQeltXmlNode* parent)
{
    if (isNull() || parent == fParent)
        return;
    if (parent && parent->isValid())
        parent->appendChild(this);
    else
        leaveParent();
}

TQeltXmlNodeIterator TQeltXmlNode::begin(const QString& name, const TQeltDomFilter& filter)
{
    return TQeltXmlNodeIterator(this, name, filter);
}

TQeltXmlNodeIterator TQeltXmlNode::end()
{
    return TQeltXmlNodeIterator(this, QString(), TQeltDomFilter::emptyFilter(), -1);
}

bool TQeltXmlNode::parse(QIODevice* device)
{
    if (isNull()) {
        qeltReportXmlError(QStringLiteral("XML parse refused: the null node cannot hold a document"));
        return false;
    }
    if (!device) {
        qeltReportXmlError(QStringLiteral("XML read error: no input device"));
        return false;
    }
    return TQeltXmlParser(this).parse(device);
}

bool TQeltXmlNode::parse(QTextStream& stream)
{
    if (stream.device() || !stream.string())
        return parse(stream.device());
    // A stream over a string has no device to read; its text is the document.
    QByteArray bytes = stream.readAll().toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return parse(&buffer);
}

bool TQeltXmlNode::save(QTextStream& stream) const
{
    stream.setEncoding(QStringConverter::Utf8);
    stream << "<?xml version='1.0' encoding='utf-8' ?>\n";
    const bool written = write(stream);
    stream.flush();
    return written && stream.status() == QTextStream::Ok;
}

TQeltXmlNode* TQeltXmlNode::find(const QString& path)
{
    TQeltXmlNode* current = this;
    for (const QString& segment : path.split('.', Qt::SkipEmptyParts)) {
        if (current->isNull())
            break;
        current = current->platformChild(segment);
    }
    return current == this ? nullNode() : current;
}

QString TQeltXmlNode::value(const QString& path) const
{
    return const_cast<TQeltXmlNode*>(this)->find(path)->text();
}

QString TQeltXmlNode::localizedText(const QString& path, const QString& locale) const
{
    TQeltXmlNode* node = const_cast<TQeltXmlNode*>(this)->find(path);
    if (node->isNull())
        return QString();
    for (TQeltXmlNodeIterator it = node->begin(QStringLiteral("localization")); it != node->end(); ++it) {
        if (it.current()->isValid() && it.current()->attribute(QStringLiteral("locale")) == locale)
            return it.current()->text();
    }
    const QString source = node->text();
    if (source.isEmpty())
        return source;
    QString context = node->attribute(QStringLiteral("i18n"));
    if (context.isEmpty())
        context = QStringLiteral("@default");
    return QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
}

void TQeltXmlNode::deleteChildren()
{
    // Iterative, so that a deeply nested document cannot exhaust the stack.
    QList<TQeltXmlNode*> pending = detachChildren();
    while (!pending.isEmpty()) {
        TQeltXmlNode* node = pending.takeLast();
        pending += node->detachChildren();
        delete node;
    }
}

void TQeltXmlNode::deleteTree(TQeltXmlNode* node)
{
    if (!node || node->isNull())
        return;
    node->deleteChildren();
    delete node;
}

const QRegularExpression& TQeltXmlNode::segmentPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([-_\\w]+)\\(([^)]+)\\)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

void TQeltXmlNode::removeChildAt(int position)
{
    TQeltXmlNode* child = fChildren.takeAt(position);
    child->fParent = nullptr;
}

QList<TQeltXmlNode*> TQeltXmlNode::detachChildren()
{
    QList<TQeltXmlNode*> children;
    children.swap(fChildren);
    for (TQeltXmlNode* child : std::as_const(children))
        child->fParent = nullptr;
    return children;
}

QString TQeltXmlNode::escapedText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        // A raw carriage return would be read back as a line feed.
        case '\r': result += QLatin1String("&#13;"); break;
        default: result += c;
        }
    }
    return result;
}

QString TQeltXmlNode::escapedAttribute(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        // A reader turns raw white space in an attribute value into blanks.
        case '\t': result += QLatin1String("&#9;"); break;
        case '\n': result += QLatin1String("&#10;"); break;
        case '\r': result += QLatin1String("&#13;"); break;
        default: result += c;
        }
    }
    return result;
}

bool TQeltXmlNode::canAdopt(const TQeltXmlNode* node) const
{
    if (isNull() || !node || node->isNull() || node == this)
        return false;
    // Only a node with children can be an ancestor; fresh nodes skip the walk.
    if (node->fChildren.isEmpty())
        return true;
    for (const TQeltXmlNode* ancestor = fParent; ancestor; ancestor = ancestor->fParent) {
        if (ancestor == node)
            return false;
    }
    return true;
}

void TQeltXmlNode::leaveParent()
{
    if (!fParent)
        return;
    const qsizetype position = fParent->fChildren.indexOf(this);
    if (position >= 0)
        fParent->removeChildAt(int(position));
    fParent = nullptr;
}

TQeltXmlNode* TQeltXmlNode::platformChild(const QString& segment)
{
    QString name = segment;
    TQeltDomFilter filter;
    const QRegularExpressionMatch match = segmentPattern().match(segment);
    if (match.hasMatch()) {
        name = match.captured(1);
        filter.parse(match.captured(2));
    }
    TQeltXmlNode* withoutPlatform = nullNode();
    for (TQeltXmlNodeIterator it = begin(name, filter); it != end(); ++it) {
        TQeltXmlNode* candidate = it.current();
        const QString platform = candidate->attribute(QStringLiteral("platform"));
        if (platform == kPlatformWord)
            return candidate;
        if (platform.isEmpty() && withoutPlatform->isNull())
            withoutPlatform = candidate;
    }
    return withoutPlatform;
}
