#include "qeltdomfilter.h"

#include "qeltxmlnode.h"

#include <QRegularExpression>

const TQeltDomFilter TQeltDomFilter::fEmpty;

TQeltDomFilter::TQeltDomFilter() = default;

TQeltDomFilter::TQeltDomFilter(const QString& text)
{
    parse(text);
}

TQeltDomFilter::TQeltDomFilter(const char* text)
{
    parse(QString::fromUtf8(text));
}

TQeltDomFilter::TQeltDomFilter(const QStringList& parts)
{
    parse(parts);
}

TQeltDomFilter::TQeltDomFilter(const TQeltDomFilter& other) = default;

TQeltDomFilter& TQeltDomFilter::operator=(const TQeltDomFilter& other) = default;

TQeltDomFilter::~TQeltDomFilter() = default;

void TQeltDomFilter::parse(const QString& text)
{
    parse(text.split(';', Qt::SkipEmptyParts));
}

void TQeltDomFilter::parse(const QStringList& parts)
{
    clear();
    for (const QString& part : parts) {
        const QRegularExpressionMatch match =
            itemPattern().match(part, 0, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch())
            fItems.append({match.captured(1), match.captured(2)});
    }
}

void TQeltDomFilter::clear()
{
    fItems.clear();
}

bool TQeltDomFilter::matches(const TQeltXmlNode* node) const
{
    if (fItems.isEmpty())
        return true;
    if (!node)
        return false;
    for (const TQeltDomFilterItem& item : fItems) {
        const QString value = node->attribute(item.name);
        if (value.isEmpty() || value != item.value)
            return false;
    }
    return true;
}

bool TQeltDomFilter::operator==(const TQeltDomFilter& other) const
{
    if (fItems.size() != other.fItems.size())
        return false;
    for (qsizetype i = 0; i < fItems.size(); ++i) {
        if (fItems[i].name != other.fItems[i].name || fItems[i].value != other.fItems[i].value)
            return false;
    }
    return true;
}

const TQeltDomFilter& TQeltDomFilter::emptyFilter()
{
    return fEmpty;
}

const QRegularExpression& TQeltDomFilter::itemPattern()
{
    // The value is everything after the first "=", line breaks included; names
    // may hold any letter or digit, as the configuration files were written for.
    static const QRegularExpression pattern(
        QStringLiteral("([-_\\w]+)=(.*)"),
        QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
