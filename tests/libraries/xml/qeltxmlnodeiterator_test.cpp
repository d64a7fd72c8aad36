#include "xmltesttools.h"

#include <vector>

using xmltest::describe;

namespace {

// Children: b#1, a#2 (k=x), 't', b#3 (k=x), c#5, a#4.
const QByteArray kDocument =
    "<r><b id='1'/><a id='2' k='x'/>t<b id='3' k='x'/><c id='5'/><a id='4'/></r>";

class XmlIteratorTest : public xmltest::XmlTest {
protected:
    void SetUp() override
    {
        xmltest::XmlTest::SetUp();
        ASSERT_TRUE(parse(kDocument));
        fRoot = dynamic_cast<TQeltXmlElement*>(root());
        ASSERT_NE(nullptr, fRoot);
    }

    // The children an iterator walks, as describe() shows them.
    static QString walked(TQeltXmlNodeIterator it, TQeltXmlNode* node)
    {
        QStringList found;
        for (; it != node->end(); ++it)
            found.append(describe(it.current()));
        return found.join(',');
    }

    TQeltXmlElement* fRoot = nullptr;
};

struct Walk {
    const char* title;
    QString name;
    const char* filter;
    int start;
    const char* children;
};

void PrintTo(const Walk& value, std::ostream* out)
{
    *out << value.title;
}

class XmlIteratorWalkTest : public XmlIteratorTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(XmlIteratorWalkTest, FollowsTheChildQuery)
{
    const Walk& walk = GetParam();
    const TQeltDomFilter filter(walk.filter);
    EXPECT_EQ(walk.children, walked(TQeltXmlNodeIterator(fRoot, walk.name, filter, walk.start), fRoot));
    if (walk.start == 0) {
        EXPECT_EQ(walk.children, walked(fRoot->begin(walk.name, filter), fRoot));
    }

    const QString first = QString(walk.children).section(',', 0, 0);
    TQeltXmlNode* child = fRoot->child(walk.name, filter, walk.start);
    EXPECT_EQ(first.isEmpty(), child->isNull());
    if (!first.isEmpty()) {
        EXPECT_EQ(first, describe(child));
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, XmlIteratorWalkTest, ::testing::ValuesIn(std::vector<Walk>{
    {"OneName", "b", "", 0, "b#1{},b#3{}"},
    {"OtherName", "a", "", 0, "a#2{},a#4{}"},
    {"AllNamesInNameOrder", QString(), "", 0, "'t',a#2{},a#4{},b#1{},b#3{},c#5{}"},
    {"AllNamesFiltered", QString(), "k=x", 0, "a#2{},b#3{}"},
    {"NameFiltered", "b", "k=x", 0, "b#3{}"},
    {"FilterSkipsToALaterChild", "a", "id=4", 0, "a#4{}"},
    {"FromAStart", "b", "", 1, "b#3{}"},
    {"StartCountsUnmatchedChildren", "b", "k=x", 1, "b#3{}"},
    {"FilterAppliesFromTheStart", "b", "id=1", 1, ""},
    {"StartBeyondTheName", "b", "", 2, ""},
    {"NegativeStart", "b", "", -1, ""},
    {"AllNamesStartInTheFirstName", QString(), "", 1, ""},
    {"AbsentName", "zz", "", 0, ""},
    {"EmptyNameIsNotAllNames", QString(""), "", 0, ""},
}), [](const auto& info) { return std::string(info.param.title); });

TEST_F(XmlIteratorTest, PlainNodeWalksAllChildrenWhateverNameAndFilter)
{
    TQeltXmlNode container;
    new TQeltXmlElement(&container, "a");
    new TQeltXmlData(&container, "t");
    new TQeltXmlElement(&container, "b");
    EXPECT_EQ("a{},'t',b{}", walked(container.begin("zz", "k=1"), &container));
    EXPECT_EQ("'t',b{}", walked(TQeltXmlNodeIterator(&container, "zz", {}, 1), &container));
    EXPECT_EQ("", walked(TQeltXmlNodeIterator(&container, "zz", {}, 3), &container));
    EXPECT_EQ("b{}", describe(container.child("zz", {}, 2)));
    container.deleteChildren();
}

TEST_F(XmlIteratorTest, EmptyNodesAndDataHaveNothingToWalk)
{
    TQeltXmlNode plain;
    TQeltXmlElement element(nullptr, "e");
    TQeltXmlNode* data = fRoot->child("__data__");
    ASSERT_EQ(TQeltXmlNode::DataKind, data->kind());
    for (TQeltXmlNode* node : {&plain, static_cast<TQeltXmlNode*>(&element), data}) {
        int visits = 0;
        for (TQeltXmlNodeIterator it = node->begin(); it != node->end(); ++it)
            ++visits;
        EXPECT_EQ(0, visits);
        EXPECT_TRUE(node->begin("item") == node->end());
        EXPECT_TRUE(node->begin().current()->isNull());
    }
    EXPECT_TRUE(TQeltXmlNodeIterator(nullptr).atEnd());
    EXPECT_TRUE(TQeltXmlNodeIterator(nullptr).current()->isNull());
}

TEST_F(XmlIteratorTest, EqualityComparesThePlaceInTheWalk)
{
    TQeltXmlElement other(nullptr, "other");
    const TQeltXmlNodeIterator b = fRoot->begin("b");
    TQeltXmlNodeIterator next = fRoot->begin("b");
    ++next;

    EXPECT_TRUE(b == fRoot->begin("b"));
    EXPECT_TRUE(b != next);
    EXPECT_TRUE(b != fRoot->begin("a"));
    EXPECT_TRUE(b != fRoot->begin("b", "id=1"));
    EXPECT_TRUE(fRoot->end() == other.end());
    ++next;
    EXPECT_TRUE(next == other.end());
    ++next;
    EXPECT_TRUE(next.atEnd());

    TQeltXmlNodeIterator copy(b);
    TQeltXmlNodeIterator assigned = other.end();
    assigned = b;
    EXPECT_TRUE(copy == b);
    EXPECT_TRUE(assigned == b);
    ++copy;
    EXPECT_EQ("b#1{}", describe(b.current()));
    EXPECT_EQ("b#3{}", describe(copy.current()));
}

TEST_F(XmlIteratorTest, CurrentElementAndDataGiveNullPointersForOtherKinds)
{
    TQeltXmlNodeIterator it = fRoot->begin();
    ASSERT_EQ(TQeltXmlNode::DataKind, (*it)->kind());
    EXPECT_EQ(nullptr, it.currentElement());
    ASSERT_NE(nullptr, it.currentData());
    EXPECT_EQ("t", it.currentData()->text());
    ++it;
    EXPECT_EQ(nullptr, it.currentData());
    ASSERT_NE(nullptr, it.currentElement());
    EXPECT_EQ("2", it.currentElement()->attribute("id"));

    const TQeltXmlNodeIterator end = fRoot->end();
    EXPECT_TRUE(end.current()->isNull());
    EXPECT_EQ(nullptr, end.currentElement());
    EXPECT_EQ(nullptr, end.currentData());
}

TEST_F(XmlIteratorTest, SetNameSetNodeAndRewindStartOver)
{
    TQeltXmlNodeIterator it = fRoot->begin("a");
    ++it;
    it.setName("b");
    EXPECT_EQ("b", it.name());
    EXPECT_EQ("b#1{},b#3{}", walked(it, fRoot));
    it.setName(QString());
    EXPECT_EQ("'t'", describe(it.current()));

    TQeltXmlNodeIterator filtered = fRoot->begin("b", "k=x");
    filtered.rewind(false);
    EXPECT_EQ("b#1{}", describe(filtered.current()));
    filtered.rewind(true);
    EXPECT_EQ("b#3{}", describe(filtered.current()));

    TQeltXmlElement other(nullptr, "other");
    (new TQeltXmlElement(&other, "b"))->setAttribute("k", "x");
    filtered.setNode(&other);
    EXPECT_EQ(&other, filtered.node());
    EXPECT_EQ("b{}", walked(filtered, &other));
    filtered.setNode(nullptr);
    EXPECT_TRUE(filtered.atEnd());
    other.deleteChildren();
}

TEST_F(XmlIteratorTest, ChangedTreeGivesStaleAnswersButNoCrash)
{
    TQeltXmlNodeIterator it = fRoot->begin("b");
    TQeltXmlNode* first = fRoot->take("b");
    TQeltXmlNode* second = fRoot->take("b");
    EXPECT_TRUE(it.current()->isNull());
    ++it;
    EXPECT_TRUE(it.atEnd());
    delete first;
    delete second;
}

} // namespace
