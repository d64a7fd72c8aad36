#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QRegularExpression;
class TQeltXmlNode;

// One name=value condition of a filter.
struct TQeltDomFilterItem {
    QString name;
    QString value;
};

// An attribute filter for child lookups: name=value pairs, written as text
// with ";" between the pairs. A node matches when every named attribute is
// present, not empty and equal to its value; the empty filter matches all.
class TQeltDomFilter {
public:
    TQeltDomFilter();
    // These parse their argument as parse() does.
    TQeltDomFilter(const QString& text);
    TQeltDomFilter(const char* text);
    TQeltDomFilter(const QStringList& parts);
    TQeltDomFilter(const TQeltDomFilter& other);
    TQeltDomFilter& operator=(const TQeltDomFilter& other);
    ~TQeltDomFilter();

    // Replaces the items by the pairs of text, split on ";" (empty parts dropped).
    void parse(const QString& text);
    // Replaces the items by the parts that start with a name of letters, digits,
    // "-" and "_" followed by "="; other parts are skipped.
    void parse(const QStringList& parts);
    // Removes every item.
    void clear();

    // True when node has every item's attribute, not empty and equal (case-sensitive).
    bool matches(const TQeltXmlNode* node) const;

    // The same items in the same order.
    bool operator==(const TQeltDomFilter& other) const;
    bool operator!=(const TQeltDomFilter& other) const { return !(*this == other); }

    bool isEmpty() const { return fItems.isEmpty(); }
    int count() const { return int(fItems.size()); }
    // The items in the order of the text they came from.
    const QList<TQeltDomFilterItem>& items() const { return fItems; }

    // The filter that means "no filter".
    static const TQeltDomFilter& emptyFilter();
    // The pattern one part must match from its first character to become an item.
    static const QRegularExpression& itemPattern();

private:
    QList<TQeltDomFilterItem> fItems;

    static const TQeltDomFilter fEmpty;
};
