#include "xmltesttools.h"

#include <QRegularExpression>

#include <vector>

namespace {

class DomFilterTest : public IsolatedTest {};

QString itemsOf(const TQeltDomFilter& filter)
{
    QStringList pairs;
    for (const TQeltDomFilterItem& item : filter.items())
        pairs.append(QString("[%1|%2]").arg(item.name, item.value));
    return pairs.join(QString());
}

struct FilterText {
    const char* text;
    const char* items;
};

void PrintTo(const FilterText& value, std::ostream* out)
{
    *out << "\"" << value.text << "\"";
}

class DomFilterParseTest : public DomFilterTest, public ::testing::WithParamInterface<FilterText> {};

TEST_P(DomFilterParseTest, TurnsTextIntoItems)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(QString::fromUtf8(GetParam().items), itemsOf(TQeltDomFilter(text)));
    EXPECT_EQ(QString::fromUtf8(GetParam().items), itemsOf(TQeltDomFilter(GetParam().text)));
    EXPECT_EQ(QString::fromUtf8(GetParam().items),
              itemsOf(TQeltDomFilter(text.split(';', Qt::SkipEmptyParts))));
}

INSTANTIATE_TEST_SUITE_P(Texts, DomFilterParseTest, ::testing::ValuesIn(std::vector<FilterText>{
    {"a=b;c=d", "[a|b][c|d]"},
    {"a=1;;b", "[a|1]"},
    {"", ""},
    {";;", ""},
    {"name=x=y", "[name|x=y]"},
    {"key=", "[key|]"},
    {"=v", ""},
    {" a=b", ""},
    {"a b=c", ""},
    {"x-y_z9=1", "[x-y_z9|1]"},
    {"gr\xc3\xbc\xc3\x9f" "e=ja", "[gr\xc3\xbc\xc3\x9f" "e|ja]"},
    {"a=line\nbreak", "[a|line\nbreak]"},
    {"os=win;ver=2;junk", "[os|win][ver|2]"},
}));

TEST_F(DomFilterTest, ParseReplacesEarlierItems)
{
    TQeltDomFilter filter("a=1;b=2");
    filter.parse(QString("c=3"));
    EXPECT_EQ("[c|3]", itemsOf(filter));
    filter.parse(QStringList{"d=4", "bad", "e=5"});
    EXPECT_EQ("[d|4][e|5]", itemsOf(filter));
    filter.clear();
    EXPECT_TRUE(filter.isEmpty());
    EXPECT_EQ(0, filter.count());
}

struct FilterMatch {
    const char* filter;
    bool matches;
};

void PrintTo(const FilterMatch& value, std::ostream* out)
{
    *out << "\"" << value.filter << "\"";
}

class DomFilterMatchTest : public DomFilterTest, public ::testing::WithParamInterface<FilterMatch> {};

TEST_P(DomFilterMatchTest, ComparesNamedAttributes)
{
    TQeltXmlElement element(nullptr, "component");
    element.setAttribute("os", "win");
    element.setAttribute("ver", "2");
    element.setAttribute("empty", "");
    EXPECT_EQ(GetParam().matches, TQeltDomFilter(GetParam().filter).matches(&element));
}

INSTANTIATE_TEST_SUITE_P(Filters, DomFilterMatchTest, ::testing::ValuesIn(std::vector<FilterMatch>{
    {"", true},
    {"os=win", true},
    {"os=win;ver=2", true},
    {"ver=2;os=win", true},
    {"os=win;ver=3", false},
    {"os=WIN", false},
    {"empty=", false},
    {"empty=x", false},
    {"missing=x", false},
    {"os=", false},
}));

TEST_F(DomFilterTest, EmptyFilterMatchesEvenTheNullNode)
{
    EXPECT_TRUE(TQeltDomFilter::emptyFilter().isEmpty());
    EXPECT_TRUE(TQeltDomFilter::emptyFilter().matches(TQeltXmlNode::nullNode()));
    EXPECT_TRUE(TQeltDomFilter::emptyFilter() == TQeltDomFilter());
    EXPECT_FALSE(TQeltDomFilter("os=win").matches(TQeltXmlNode::nullNode()));
}

TEST_F(DomFilterTest, EqualityIsItemByItemInOrder)
{
    const TQeltDomFilter filter("a=1;b=2");
    EXPECT_TRUE(filter == TQeltDomFilter("a=1;b=2"));
    EXPECT_FALSE(filter == TQeltDomFilter("b=2;a=1"));
    EXPECT_FALSE(filter == TQeltDomFilter("a=1"));
    EXPECT_TRUE(filter != TQeltDomFilter("a=1;b=3"));

    TQeltDomFilter copy(filter);
    TQeltDomFilter assigned;
    assigned = filter;
    EXPECT_TRUE(copy == filter);
    EXPECT_TRUE(assigned == filter);
    copy.parse(QString("c=3"));
    assigned.clear();
    EXPECT_EQ("[a|1][b|2]", itemsOf(filter));
}

TEST_F(DomFilterTest, PatternsAreValid)
{
    EXPECT_TRUE(TQeltDomFilter::itemPattern().isValid())
        << TQeltDomFilter::itemPattern().errorString().toStdString();
    EXPECT_TRUE(TQeltXmlNode::segmentPattern().isValid())
        << TQeltXmlNode::segmentPattern().errorString().toStdString();
}

} // namespace
