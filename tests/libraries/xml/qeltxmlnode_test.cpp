#include "xmltesttools.h"

#include <functional>
#include <vector>

using xmltest::describe;
using xmltest::indexAgreesWithChildren;

namespace {

class XmlNodeTest : public xmltest::XmlTest {};

TEST_F(XmlNodeTest, NullNodeIsSharedAndAnswersEveryLookupWithNothing)
{
    TQeltXmlNode* null = TQeltXmlNode::nullNode();
    ASSERT_NE(nullptr, null);
    EXPECT_TRUE(null->isNull());
    EXPECT_FALSE(null->isValid());
    EXPECT_EQ(TQeltXmlNode::PlainKind, null->kind());
    EXPECT_EQ("__node__", null->name());
    EXPECT_TRUE(null->text().isNull());
    EXPECT_TRUE(null->attribute("platform").isNull());
    EXPECT_EQ(null, null->parent());
    EXPECT_EQ(null, null->child("a"));
    EXPECT_EQ(null, null->take(QString()));
    EXPECT_EQ(null, null->find("a.b"));
    EXPECT_TRUE(null->value("a").isNull());
    EXPECT_TRUE(null->localizedText("a", "de_DE").isNull());
    EXPECT_TRUE(null->begin() == null->end());

    TQeltXmlNode plain;
    EXPECT_TRUE(plain.isValid());
    EXPECT_FALSE(plain.isNull());
    EXPECT_EQ(null, plain.parent());
}

TEST_F(XmlNodeTest, NullNodeRefusesEveryChange)
{
    TQeltXmlNode* null = TQeltXmlNode::nullNode();
    xmltest::ReportedErrors errors;

    auto* element = new TQeltXmlElement(null, "component");
    auto* data = new TQeltXmlData(null, "text");
    auto* plain = new TQeltXmlNode(null);
    TQeltXmlElement orphan(nullptr, "orphan");
    EXPECT_EQ(-1, null->appendChild(&orphan));
    null->setParent(&orphan);

    QByteArray document("<setup><component/></setup>");
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(null->parse(&buffer));
    EXPECT_EQ(1, errors.messages().size());

    null->deleteChildren();
    TQeltXmlNode::deleteTree(null);

    EXPECT_EQ(0, null->childCount());
    EXPECT_TRUE(null->text().isNull());
    EXPECT_TRUE(null->attribute("platform").isNull());
    EXPECT_EQ(null, null->parent());
    EXPECT_EQ(0, orphan.childCount());
    // The null node is a plain node: it has no attribute store to write into.
    EXPECT_EQ(nullptr, dynamic_cast<TQeltXmlElement*>(null));
    for (TQeltXmlNode* child : {static_cast<TQeltXmlNode*>(element), static_cast<TQeltXmlNode*>(data), plain, static_cast<TQeltXmlNode*>(&orphan)})
        EXPECT_TRUE(child->parent()->isNull());
    delete element;
    delete data;
    delete plain;
}

TEST_F(XmlNodeTest, NothingAdoptsTheNullNodeOrItsOwnAncestors)
{
    TQeltXmlElement top(nullptr, "a");
    auto* middle = new TQeltXmlElement(&top, "b");
    auto* bottom = new TQeltXmlElement(middle, "c");

    EXPECT_EQ(-1, top.appendChild(TQeltXmlNode::nullNode()));
    EXPECT_EQ(-1, top.appendChild(nullptr));
    EXPECT_EQ(-1, top.appendChild(&top));
    EXPECT_EQ(-1, bottom->appendChild(&top));
    EXPECT_EQ(-1, bottom->appendChild(middle));
    middle->setParent(bottom);
    EXPECT_EQ("a{b{c{}}}", describe(&top));
    EXPECT_TRUE(TQeltXmlNode::nullNode()->parent()->isNull());

    top.deleteChildren();
}

TEST_F(XmlNodeTest, ConstructionIndexesAChildUnderItsFinalName)
{
    TQeltXmlElement setup(nullptr, "setup");
    auto* component = new TQeltXmlElement(&setup, "component");
    new TQeltXmlData(&setup, "text");
    new TQeltXmlNode(&setup);
    new TQeltXmlElement(&setup, "component");

    EXPECT_EQ(&setup, component->parent());
    EXPECT_EQ(4, setup.childCount());
    EXPECT_EQ(4, setup.childCount(QString()));
    EXPECT_EQ(2, setup.childCount("component"));
    EXPECT_EQ(1, setup.childCount("__data__"));
    EXPECT_EQ(1, setup.childCount("__node__"));
    EXPECT_EQ(0, setup.childCount("handler"));
    EXPECT_EQ(0, setup.childCount(""));
    EXPECT_EQ(component, setup.child("component"));
    EXPECT_TRUE(setup.child("handler")->isNull());
    EXPECT_TRUE(indexAgreesWithChildren(&setup));

    setup.deleteChildren();
    EXPECT_EQ(0, setup.childCount("component"));
    EXPECT_TRUE(setup.child("component")->isNull());
}

TEST_F(XmlNodeTest, TextTellsNoDataFromEmptyData)
{
    TQeltXmlElement element(nullptr, "a");
    TQeltXmlNode plain;
    EXPECT_TRUE(element.text().isNull());
    EXPECT_TRUE(plain.text().isNull());

    new TQeltXmlElement(&element, "b");
    new TQeltXmlData(&element, "");
    new TQeltXmlData(&plain, "");
    EXPECT_TRUE(element.text().isEmpty());
    EXPECT_FALSE(element.text().isNull());
    EXPECT_FALSE(plain.text().isNull());

    new TQeltXmlData(&element, "x");
    new TQeltXmlData(&plain, "y");
    EXPECT_EQ("x", element.text());
    EXPECT_EQ("y", plain.text());

    element.deleteChildren();
    plain.deleteChildren();
}

TEST_F(XmlNodeTest, AnElementTaggedLikeDataIsNoTextOfItsParent)
{
    TQeltXmlElement element(nullptr, "a");
    auto* impostor = new TQeltXmlElement(&element, "__data__");
    new TQeltXmlData(impostor, "inner");
    EXPECT_TRUE(element.text().isNull());
    new TQeltXmlData(&element, "outer");
    EXPECT_EQ("outer", element.text());
    element.deleteChildren();
}

TEST_F(XmlNodeTest, AttributesKeepAbsentAndEmptyApart)
{
    TQeltXmlElement element(nullptr, "a");
    element.setAttribute("empty", "");
    element.setAttribute("value", "1");
    element.setAttribute("value", "2");
    EXPECT_TRUE(element.attribute("missing").isNull());
    EXPECT_TRUE(element.attribute("empty").isEmpty());
    EXPECT_FALSE(element.attribute("empty").isNull());
    EXPECT_EQ("2", element.attribute("value"));
}

// Ways a child leaves its parent; each must keep the list and the name index in step.
struct Removal {
    const char* title;
    std::function<TQeltXmlNode*(TQeltXmlElement& root, TQeltXmlElement& other)> remove;
    const char* removed; // describe() of what left, or "" for nothing
    const char* remaining;
};

void PrintTo(const Removal& value, std::ostream* out)
{
    *out << value.title;
}

class XmlNodeRemovalTest : public xmltest::XmlTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(XmlNodeRemovalTest, KeepsListAndIndexInStep)
{
    TQeltXmlElement root(nullptr, "root");
    TQeltXmlElement other(nullptr, "other");
    for (const char* id : {"1", "2", "3"}) {
        auto* item = new TQeltXmlElement(&root, "item");
        item->setAttribute("id", id);
        if (QByteArray(id) == "2")
            new TQeltXmlData(&root, "t");
    }
    (new TQeltXmlElement(&root, "z"))->setAttribute("id", "4");
    ASSERT_EQ("root{item#1{} item#2{} 't' item#3{} z#4{}}", describe(&root));

    TQeltXmlNode* removed = GetParam().remove(root, other);
    EXPECT_EQ(GetParam().removed, removed ? describe(removed) : QString());
    EXPECT_EQ(GetParam().remaining, describe(&root));
    EXPECT_TRUE(indexAgreesWithChildren(&root));
    int walked = 0;
    for (TQeltXmlNodeIterator it = root.begin(); it != root.end(); ++it)
        ++walked;
    EXPECT_EQ(root.childCount(), walked);
    EXPECT_EQ(root.childCount(), root.childCount("item") + root.childCount("__data__") + root.childCount("z"));
    if (removed && removed->isValid() && removed->parent() != &other) {
        EXPECT_TRUE(removed->parent()->isNull());
        delete removed;
    }
    root.deleteChildren();
    other.deleteChildren();
}

const std::vector<Removal> kRemovals = {
    {"TakeFirstOfName", [](TQeltXmlElement& root, TQeltXmlElement&) { return root.take("item"); },
     "item#1{}", "root{item#2{} 't' item#3{} z#4{}}"},
    {"TakeSecondOfThreeByFilter",
     [](TQeltXmlElement& root, TQeltXmlElement&) { return root.take("item", "id=2"); },
     "item#2{}", "root{item#1{} 't' item#3{} z#4{}}"},
    {"TakeData", [](TQeltXmlElement& root, TQeltXmlElement&) { return root.take("__data__"); },
     "'t'", "root{item#1{} item#2{} item#3{} z#4{}}"},
    {"TakeAnyNameGivesTheFirstNameInOrder",
     [](TQeltXmlElement& root, TQeltXmlElement&) { return root.take(QString()); },
     "'t'", "root{item#1{} item#2{} item#3{} z#4{}}"},
    {"TakeWithoutMatchChangesNothing",
     [](TQeltXmlElement& root, TQeltXmlElement&) { return root.take("item", "id=9"); },
     "#{}", "root{item#1{} item#2{} 't' item#3{} z#4{}}"},
    {"DeleteMiddleChild",
     [](TQeltXmlElement& root, TQeltXmlElement&) {
         delete root.child("item", {}, 1);
         return nullptr;
     },
     "", "root{item#1{} 't' item#3{} z#4{}}"},
    {"DetachWithSetParent",
     [](TQeltXmlElement& root, TQeltXmlElement&) {
         TQeltXmlNode* item = root.child("item", {}, 2);
         item->setParent(nullptr);
         return item;
     },
     "item#3{}", "root{item#1{} item#2{} 't' z#4{}}"},
    {"MoveToAnotherParent",
     [](TQeltXmlElement& root, TQeltXmlElement& other) {
         TQeltXmlNode* item = root.child("item");
         EXPECT_EQ(0, other.appendChild(item));
         EXPECT_EQ(&other, item->parent());
         EXPECT_EQ(item, other.child("item"));
         return item;
     },
     "item#1{}", "root{item#2{} 't' item#3{} z#4{}}"},
    {"AppendAgainMovesToTheEnd",
     [](TQeltXmlElement& root, TQeltXmlElement&) {
         EXPECT_EQ(4, root.appendChild(root.child("item")));
         return nullptr;
     },
     "", "root{item#2{} 't' item#3{} z#4{} item#1{}}"},
};

INSTANTIATE_TEST_SUITE_P(Removals, XmlNodeRemovalTest, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(XmlNodeTest, PlainContainerTakesItsFirstChildWhateverTheName)
{
    TQeltXmlNode container;
    auto* first = new TQeltXmlElement(&container, "setup");
    auto* second = new TQeltXmlElement(&container, "other");
    EXPECT_EQ(first, container.take("brisca"));
    EXPECT_EQ(second, container.take("brisca", "id=1"));
    EXPECT_TRUE(container.take("setup")->isNull());
    EXPECT_TRUE(first->parent()->isNull());
    delete first;
    delete second;
}

TEST_F(XmlNodeTest, DeletedParentLeavesItsChildrenReadableAndDetached)
{
    auto* root = new TQeltXmlElement(nullptr, "setup");
    auto* component = new TQeltXmlElement(root, "component");
    component->setAttribute("name", "core");
    new TQeltXmlData(component, "Core files");
    delete root;

    EXPECT_TRUE(component->parent()->isNull());
    EXPECT_EQ("core", component->attribute("name"));
    EXPECT_EQ("Core files", component->text());
    TQeltXmlNode::deleteTree(component);
}

TEST_F(XmlNodeTest, DeleteTreeCopesWithDeepNesting)
{
    // Deep enough that a recursive release would exhaust the stack.
    auto* root = new TQeltXmlElement(nullptr, "a");
    TQeltXmlNode* deepest = root;
    for (int depth = 0; depth < 200000; ++depth)
        deepest = new TQeltXmlElement(deepest, "a");
    new TQeltXmlData(deepest, "bottom");
    TQeltXmlNode::deleteTree(root);
    TQeltXmlNode::deleteTree(nullptr);
    SUCCEED();
}

} // namespace
