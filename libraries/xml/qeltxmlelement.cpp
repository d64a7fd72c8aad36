#include "qeltxmlelement.h"

#include <QTextStream>

#include <algorithm>

namespace {

constexpr QLatin1String kDataName("__data__");

} // namespace

TQeltXmlElement::TQeltXmlElement(TQeltXmlNode* parent, const QString& name)
    : fTag(name)
{
    // Appended only now, so that the parent indexes this child under its tag.
    if (parent)
        parent->appendChild(this);
}

TQeltXmlElement::~TQeltXmlElement() = default;

int TQeltXmlElement::kind() const
{
    return ElementKind;
}

QString TQeltXmlElement::name() const
{
    return fTag;
}

QString TQeltXmlElement::attribute(const QString& name) const
{
    return fAttributes.value(name);
}

int TQeltXmlElement::appendChild(TQeltXmlNode* node)
{
    const int position = TQeltXmlNode::appendChild(node);
    if (position >= 0)
        fNameIndex[node->name()].append(position);
    return position;
}

QString TQeltXmlElement::text() const
{
    const auto entry = fNameIndex.constFind(QString(kDataName));
    if (entry == fNameIndex.cend())
        return QString();
    QString result;
    bool found = false;
    for (const int position : entry.value()) {
        const TQeltXmlNode* child = childAt(position);
        // An element that happens to be tagged "__data__" is no text of this one.
        if (!child || child->kind() != DataKind)
            continue;
        if (!found)
            result = QStringLiteral("");
        found = true;
        result += child->text();
    }
    return result;
}

bool TQeltXmlElement::write(QTextStream& stream) const
{
    stream << '<' << fTag;
    for (auto attribute = fAttributes.cbegin(); attribute != fAttributes.cend(); ++attribute)
        stream << ' ' << attribute.key() << "=\"" << escapedAttribute(attribute.value()) << '"';
    stream << '>';
    const bool written = TQeltXmlNode::write(stream);
    stream << "</" << fTag << '>';
    return written && stream.status() == QTextStream::Ok;
}

int TQeltXmlElement::childCount(const QString& name) const
{
    if (name.isNull())
        return childCount();
    return int(fNameIndex.value(name).size());
}

void TQeltXmlElement::setAttribute(const QString& name, const QString& value)
{
    fAttributes.insert(name, value);
}

void TQeltXmlElement::removeChildAt(int position)
{
    TQeltXmlNode::removeChildAt(position);
    for (auto entry = fNameIndex.begin(); entry != fNameIndex.end();) {
        QList<int>& positions = entry.value();
        auto later = std::lower_bound(positions.begin(), positions.end(), position);
        if (later != positions.end() && *later == position)
            later = positions.erase(later);
        for (; later != positions.end(); ++later)
            --*later;
        // An empty entry would make the name look present to the iterators.
        if (positions.isEmpty())
            entry = fNameIndex.erase(entry);
        else
            ++entry;
    }
}

QList<TQeltXmlNode*> TQeltXmlElement::detachChildren()
{
    fNameIndex.clear();
    return TQeltXmlNode::detachChildren();
}
