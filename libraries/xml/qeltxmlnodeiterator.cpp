#include "qeltxmlnodeiterator.h"

#include "qeltxmldata.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"

// The entry is kept as the index key rather than as a map iterator, so that a
// tree changed under a living iterator gives stale answers, never a crash.
struct TQeltXmlNodeIterator::Private {
    QString name;
    TQeltDomFilter filter;
    bool allNames = true;
    bool hasEntry = false; // false: the entry is the index's end
    QString entry;
    TQeltXmlNode* node = nullptr;
    const TQeltXmlElement* walkedElement = nullptr; // node, when it is an element
    bool walksData = false;
    int index = -1;

    void walk(TQeltXmlNode* walked)
    {
        node = walked;
        walkedElement = dynamic_cast<const TQeltXmlElement*>(walked);
        walksData = dynamic_cast<const TQeltXmlData*>(walked) != nullptr;
    }
    const TQeltXmlElement* element() const { return walkedElement; }
    bool isData() const { return walksData; }

    // The positions of the current entry, or none.
    const QList<int>* positions() const
    {
        const TQeltXmlElement* walked = element();
        if (!walked || !hasEntry)
            return nullptr;
        const auto found = walked->fNameIndex.constFind(entry);
        return found == walked->fNameIndex.cend() ? nullptr : &found.value();
    }

    void selectEntry(const QString& key)
    {
        const TQeltXmlElement* walked = element();
        hasEntry = walked && walked->fNameIndex.contains(key);
        entry = hasEntry ? key : QString();
    }

    void selectFirstEntry()
    {
        const TQeltXmlElement* walked = element();
        hasEntry = walked && !walked->fNameIndex.isEmpty();
        entry = hasEntry ? walked->fNameIndex.firstKey() : QString();
    }

    void selectEntryAfter(const QString& key)
    {
        const TQeltXmlElement* walked = element();
        const auto next = walked->fNameIndex.upperBound(key);
        hasEntry = next != walked->fNameIndex.cend();
        entry = hasEntry ? next.key() : QString();
    }
};

TQeltXmlNodeIterator::TQeltXmlNodeIterator(TQeltXmlNode* node, const QString& name,
                                           const TQeltDomFilter& filter)
    : TQeltXmlNodeIterator(node, name, filter, 0)
{
}

TQeltXmlNodeIterator::TQeltXmlNodeIterator(TQeltXmlNode* node, const QString& name,
                                           const TQeltDomFilter& filter, int start)
    : d(std::make_unique<Private>())
{
    d->name = name;
    d->filter = filter;
    d->allNames = name.isNull();
    d->walk(node);
    // end() is built once per loop test: an iterator born at its end has nothing to look up.
    if (start >= 0)
        moveTo(start);
}

TQeltXmlNodeIterator::TQeltXmlNodeIterator(const TQeltXmlNodeIterator& other)
    : d(std::make_unique<Private>(*other.d))
{
}

TQeltXmlNodeIterator& TQeltXmlNodeIterator::operator=(const TQeltXmlNodeIterator& other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

TQeltXmlNodeIterator::~TQeltXmlNodeIterator() = default;

bool TQeltXmlNodeIterator::operator==(const TQeltXmlNodeIterator& other) const
{
    if (d->index != other.d->index)
        return false;
    if (d->index == -1)
        return true;
    if (d->node != other.d->node)
        return false;
    if (!d->element())
        return true;
    return d->name == other.d->name && d->filter == other.d->filter
        && d->allNames == other.d->allNames && d->hasEntry == other.d->hasEntry
        && d->entry == other.d->entry;
}

TQeltXmlNodeIterator& TQeltXmlNodeIterator::operator++()
{
    if (d->index == -1)
        return *this;
    if (d->element()) {
        stepInElement();
        skipUnmatched();
    } else if (++d->index >= d->node->childCount()) {
        d->index = -1;
    }
    return *this;
}

bool TQeltXmlNodeIterator::atEnd() const
{
    return d->index == -1;
}

TQeltXmlNode* TQeltXmlNodeIterator::current() const
{
    if (!d->node || d->index < 0 || d->isData())
        return TQeltXmlNode::nullNode();
    int position = d->index;
    if (d->element()) {
        const QList<int>* positions = d->positions();
        if (!positions || d->index >= positions->size())
            return TQeltXmlNode::nullNode();
        position = positions->at(d->index);
    }
    if (position >= d->node->fChildren.size())
        return TQeltXmlNode::nullNode();
    return d->node->fChildren.at(position);
}

TQeltXmlElement* TQeltXmlNodeIterator::currentElement() const
{
    TQeltXmlNode* node = current();
    return node->kind() == TQeltXmlNode::ElementKind ? dynamic_cast<TQeltXmlElement*>(node) : nullptr;
}

TQeltXmlData* TQeltXmlNodeIterator::currentData() const
{
    TQeltXmlNode* node = current();
    return node->kind() == TQeltXmlNode::DataKind ? dynamic_cast<TQeltXmlData*>(node) : nullptr;
}

QString TQeltXmlNodeIterator::name() const
{
    return d->name;
}

void TQeltXmlNodeIterator::setName(const QString& name)
{
    d->name = name;
    d->allNames = name.isNull();
    rewind(true);
}

TQeltXmlNode* TQeltXmlNodeIterator::node() const
{
    return d->node;
}

void TQeltXmlNodeIterator::setNode(TQeltXmlNode* node)
{
    d->walk(node);
    rewind(true);
}

void TQeltXmlNodeIterator::rewind(bool skip)
{
    // Without a node there is nothing to walk: the iterator is at its end.
    d->index = -1;
    if (!d->node)
        return;
    if (d->element()) {
        if (d->allNames)
            d->selectFirstEntry();
        else
            d->selectEntry(d->name);
        const QList<int>* positions = d->positions();
        d->index = positions && !positions->isEmpty() ? 0 : -1;
    } else if (!d->isData()) {
        d->index = d->node->childCount() > 0 ? 0 : -1;
    }
    if (skip)
        skipUnmatched();
}

void TQeltXmlNodeIterator::moveTo(int start)
{
    rewind(false);
    if (d->index != -1) {
        const QList<int>* positions = d->positions();
        const qsizetype count = positions ? positions->size() : d->node->childCount();
        d->index = start >= 0 && start < count ? start : -1;
    }
    skipUnmatched();
}

void TQeltXmlNodeIterator::skipUnmatched()
{
    if (!d->element() || d->filter.isEmpty())
        return;
    while (d->index != -1 && !d->filter.matches(current()))
        stepInElement();
}

void TQeltXmlNodeIterator::stepInElement()
{
    const QList<int>* positions = d->positions();
    if (!positions)
        d->index = -1;
    else if (d->index < positions->size() - 1)
        ++d->index;
    else if (d->allNames)
        enterNextEntry();
    else
        d->index = -1;
}

void TQeltXmlNodeIterator::enterNextEntry()
{
    d->selectEntryAfter(d->entry);
    const QList<int>* positions = d->positions();
    d->index = positions && !positions->isEmpty() ? 0 : -1;
}
