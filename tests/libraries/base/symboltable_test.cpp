#include "qeltsymboltable.h"
#include "qelttestenvironment.h"

#include <QObject>

#include <climits>
#include <cstdint>
#include <functional>

namespace {

// One symbol of each kind under the name "x", and what every reader answers for it.
struct SConversionCase {
    const char* kind;
    std::function<void(TQeltSymbolTable&)> set;
    int type;
    bool asBool;
    int asInt;
    double asDouble;
    QString asString; // null where the reader answers a null string
};

void PrintTo(const SConversionCase& c, std::ostream* out)
{
    *out << c.kind;
}

QObject* sampleObject()
{
    static QObject object;
    return &object;
}

void* samplePointer()
{
    static int target;
    return &target;
}

TQeltSymbolTable* sampleTable()
{
    static TQeltSymbolTable table;
    return &table;
}

QString objectText(QObject* object)
{
    return QString("QObject instance at %1").arg(QString::number(quintptr(object), 16), 16);
}

std::vector<SConversionCase> conversionCases()
{
    using T = TQeltSymbolTable;
    return {
        {"missing", [](T&) {}, SQeltSymbol::None, false, 0, 0.0, QString()},
        {"defined", [](T& t) { t.define("x"); }, SQeltSymbol::Defined, true, 0, 0.0, QString()},
        {"bool true", [](T& t) { t.setBool("x", true); }, SQeltSymbol::Bool, true, 1, 1.0, "true"},
        {"bool false", [](T& t) { t.setBool("x", false); }, SQeltSymbol::Bool, false, 0, 0.0, "false"},
        {"int", [](T& t) { t.setInt("x", -42); }, SQeltSymbol::Int, true, -42, -42.0, "-42"},
        {"int zero", [](T& t) { t.setInt("x", 0); }, SQeltSymbol::Int, false, 0, 0.0, "0"},
        {"double negative", [](T& t) { t.setDouble("x", -2.7); }, SQeltSymbol::Double, true, -2, -2.7, "-2.7"},
        {"double tenth", [](T& t) { t.setDouble("x", 0.1); }, SQeltSymbol::Double, true, 0, 0.1, "0.1"},
        {"double six digits", [](T& t) { t.setDouble("x", 1234567.0); }, SQeltSymbol::Double, true, 1234567, 1234567.0, "1.23457e+06"},
        {"double beyond int", [](T& t) { t.setDouble("x", 1e300); }, SQeltSymbol::Double, true, INT_MAX, 1e300, "1e+300"},
        {"double zero", [](T& t) { t.setDouble("x", 0.0); }, SQeltSymbol::Double, false, 0, 0.0, "0"},
        {"object", [](T& t) { t.setObject("x", sampleObject()); }, SQeltSymbol::Object, true, 0, 0.0, objectText(sampleObject())},
        {"null object", [](T& t) { t.setObject("x", nullptr); }, SQeltSymbol::Object, false, 0, 0.0, objectText(nullptr)},
        {"pointer", [](T& t) { t.setPointer("x", samplePointer()); }, SQeltSymbol::Pointer, false, 0, 0.0, QString()},
        {"string number", [](T& t) { t.setString("x", QString("17")); }, SQeltSymbol::String, true, 17, 17.0, "17"},
        {"string decimal", [](T& t) { t.setString("x", QString("2.5")); }, SQeltSymbol::String, true, 0, 2.5, "2.5"},
        {"string number then letters", [](T& t) { t.setString("x", QString("12abc")); }, SQeltSymbol::String, true, 0, 0.0, "12abc"},
        {"string empty", [](T& t) { t.setString("x", QString("")); }, SQeltSymbol::String, false, 0, 0.0, ""},
        {"string from 8-bit text", [](T& t) { t.setString("x", "caf\xc3\xa9"); }, SQeltSymbol::String, true, 0, 0.0, QString::fromUtf8("caf\xc3\xa9")},
        {"table", [](T& t) { t.setTable("x", sampleTable()); }, SQeltSymbol::Table, true, 0, 0.0, "Symbol Table"},
    };
}

class SymbolConversionTest : public IsolatedTest, public ::testing::WithParamInterface<SConversionCase> {};

TEST_P(SymbolConversionTest, EveryReaderConvertsTheKind)
{
    const SConversionCase& c = GetParam();
    TQeltSymbolTable table;
    c.set(table);
    EXPECT_EQ(c.type, table.type("x"));
    EXPECT_EQ(c.type != SQeltSymbol::None, table.contains("x"));
    EXPECT_EQ(c.asBool, table.toBool("x"));
    EXPECT_EQ(c.asInt, table.toInt("x"));
    EXPECT_DOUBLE_EQ(c.asDouble, table.toDouble("x"));
    EXPECT_EQ(c.asString, table.toString("x"));
    EXPECT_EQ(c.asString.isNull(), table.toString("x").isNull());
    EXPECT_EQ(c.type == SQeltSymbol::Object ? table.toObject("x") : nullptr, table.toObject("x"));
    EXPECT_EQ(c.type == SQeltSymbol::Pointer ? samplePointer() : nullptr, table.toPointer("x"));
    EXPECT_EQ(c.type == SQeltSymbol::Table ? sampleTable() : nullptr, table.toTable("x"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SymbolConversionTest, ::testing::ValuesIn(conversionCases()),
                         [](const ::testing::TestParamInfo<SConversionCase>& info) {
                             std::string name = info.param.kind;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

class SymbolTableTest : public IsolatedTest {};

TEST_F(SymbolTableTest, KindNumbersAreFixed)
{
    EXPECT_EQ(0, SQeltSymbol::None);
    EXPECT_EQ(1, SQeltSymbol::Defined);
    EXPECT_EQ(2, SQeltSymbol::Bool);
    EXPECT_EQ(3, SQeltSymbol::Int);
    EXPECT_EQ(4, SQeltSymbol::Double);
    EXPECT_EQ(5, SQeltSymbol::Object);
    EXPECT_EQ(6, SQeltSymbol::Pointer);
    EXPECT_EQ(7, SQeltSymbol::String);
    EXPECT_EQ(8, SQeltSymbol::Table);
}

// Pointer symbols are never followed, so any address may be stored.
TEST_F(SymbolTableTest, APointerComesBackWithEveryBitOfItsAddress)
{
    void* const high = reinterpret_cast<void*>(~uintptr_t(0) - 0xF);
    TQeltSymbolTable table;
    table.setPointer("p", high);
    table.setPointer("q", nullptr);
    const TQeltSymbolTable copy(table);
    EXPECT_EQ(high, table.toPointer("p"));
    EXPECT_EQ(high, copy.toPointer("p"));
    EXPECT_EQ(SQeltSymbol::Pointer, copy.type("q"));
    EXPECT_EQ(nullptr, copy.toPointer("q"));
}

TEST_F(SymbolTableTest, ASetterReplacesTheOldValueOfAnotherKind)
{
    TQeltSymbolTable table;
    table.setInt("x", 1);
    table.setString("x", QString("text"));
    EXPECT_EQ(1, table.count());
    EXPECT_EQ(SQeltSymbol::String, table.type("x"));
    EXPECT_EQ("text", table.toString("x"));
    table.setDouble("x", 2.0);
    table.define("x");
    EXPECT_EQ(1, table.count());
    EXPECT_EQ(SQeltSymbol::Defined, table.type("x"));
}

TEST_F(SymbolTableTest, EntriesAreKeptInCaseSensitiveKeyOrder)
{
    TQeltSymbolTable table;
    table.setInt("b", 2);
    table.setInt("B", 3);
    table.setInt("a", 1);
    EXPECT_EQ((QStringList{"B", "a", "b"}), table.keys());
    QStringList walked;
    for (auto it = table.begin(); it != table.end(); ++it)
        walked << it.key();
    EXPECT_EQ(table.keys(), walked);
    EXPECT_FALSE(table.contains("A"));
}

// A table "a" holding a nested table with "b" = 5, and "n" = 1 (not a table).
class DottedNameTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        fNested = new TQeltSymbolTable;
        fNested->setInt("b", 5);
        fTable.setTable("a", fNested);
        fNested->deref(); // fTable holds the only reference now
        fTable.setInt("n", 1);
    }
    TQeltSymbolTable fTable;
    TQeltSymbolTable* fNested = nullptr;
};

TEST_F(DottedNameTest, NamesWithEmptyPartsResolveLikeTheCleanName)
{
    for (const char* name : {"a.b", "a..b", ".a.b", "a.b.", "..a...b.."}) {
        EXPECT_EQ(5, fTable.toInt(name)) << name;
        EXPECT_TRUE(fTable.contains(name)) << name;
    }
    for (const char* name : {"", ".", "..."})
        EXPECT_FALSE(fTable.contains(name)) << name;
}

TEST_F(DottedNameTest, ASetterThroughATableStoresInTheNestedTable)
{
    fTable.setInt("a.c", 7);
    EXPECT_EQ(7, fNested->toInt("c"));
    EXPECT_EQ(7, fTable.toInt("a.c"));
    EXPECT_FALSE(fTable.contains("c"));
    EXPECT_EQ(2, fTable.count());

    fTable.remove("a.b");
    EXPECT_FALSE(fNested->contains("b"));
    EXPECT_FALSE(fTable.contains("a.b"));
    EXPECT_TRUE(fTable.contains("a"));
}

TEST_F(DottedNameTest, AnUnresolvedNameIsStoredFlatAndReadersDoNotFindIt)
{
    struct SCase {
        const char* name;
        const char* why;
    };
    const SCase cases[] = {
        {"p.q", "missing first part"},
        {"a.m.q", "missing middle part"},
        {"n.q", "non-table part with parts behind it"},
    };
    for (const SCase& c : cases) {
        TQeltSymbolTable table(fTable);
        table.setInt(c.name, 9);
        EXPECT_TRUE(table.keys().contains(c.name)) << c.why;
        EXPECT_FALSE(table.contains(c.name)) << c.why;
        EXPECT_EQ(0, table.toInt(c.name)) << c.why;
        table.remove(c.name);
        EXPECT_TRUE(table.keys().contains(c.name)) << c.why << ": remove needs the path to resolve";

        TQeltSymbolTable merged;
        merged.merge(table);
        EXPECT_TRUE(merged.keys().contains(c.name)) << c.why << ": merge still sees the entry";
        table.clear();
        EXPECT_TRUE(table.isEmpty());
    }
    EXPECT_EQ(1, fNested->count()) << "the nested table kept only b";
}

TEST_F(DottedNameTest, RemoveOfAMissingNameDoesNothing)
{
    fTable.remove("a.zz");
    fTable.remove("zz");
    fTable.remove("");
    EXPECT_EQ(2, fTable.count());
    EXPECT_EQ(1, fNested->count());
}

// A table holding one value of each owned kind.
class OwnershipTest : public IsolatedTest {
protected:
    void fill(TQeltSymbolTable& table)
    {
        table.setString("s", QString("text"));
        table.setDouble("d", 2.5);
        table.setTable("t", fNested);
        table.setPointer("p", samplePointer());
    }
    void expectFilled(const TQeltSymbolTable& table)
    {
        EXPECT_EQ("text", table.toString("s"));
        EXPECT_DOUBLE_EQ(2.5, table.toDouble("d"));
        EXPECT_EQ(fNested, table.toTable("t"));
        EXPECT_EQ(3, table.toInt("t.v"));
        EXPECT_EQ(samplePointer(), table.toPointer("p"));
    }
    void SetUp() override
    {
        IsolatedTest::SetUp();
        fNested = new TQeltSymbolTable;
        fNested->setInt("v", 3);
    }
    void TearDown() override
    {
        EXPECT_EQ(1, fNested->refCount()) << "every reference taken was dropped";
        fNested->deref();
        IsolatedTest::TearDown();
    }
    TQeltSymbolTable* fNested = nullptr;
};

TEST_F(OwnershipTest, ACopyOutlivesItsSource)
{
    auto* source = new TQeltSymbolTable;
    fill(*source);
    source->ref();
    TQeltSymbolTable copy(*source);
    EXPECT_EQ(1, copy.refCount());
    EXPECT_EQ(3, fNested->refCount());
    source->deref();
    source->deref(); // deletes it
    expectFilled(copy);
}

TEST_F(OwnershipTest, AssignmentReplacesTheValuesAndKeepsTheReferenceCount)
{
    TQeltSymbolTable source;
    fill(source);
    TQeltSymbolTable target;
    target.setString("old", QString("gone"));
    target.setTable("t2", fNested);
    target.ref();
    target = source;
    EXPECT_EQ(2, target.refCount());
    EXPECT_FALSE(target.contains("old"));
    EXPECT_FALSE(target.contains("t2"));
    source.clear();
    expectFilled(target);
    target.deref();
}

TEST_F(OwnershipTest, SelfAssignmentAndSelfMergeKeepEveryValue)
{
    TQeltSymbolTable table;
    fill(table);
    TQeltSymbolTable& alias = table;
    table = alias;
    expectFilled(table);
    table.merge(table);
    expectFilled(table);
    EXPECT_EQ(4, table.count());
    EXPECT_EQ(2, fNested->refCount());
}

TEST_F(OwnershipTest, StoringTheValueAlreadyStoredKeepsItAlive)
{
    TQeltSymbolTable table;
    fill(table);

    // A table stored again under the name that holds its only reference.
    auto* only = new TQeltSymbolTable;
    only->setInt("v", 8);
    table.setTable("only", only);
    only->deref();
    table.setTable("only", only);
    EXPECT_EQ(1, only->refCount());
    EXPECT_EQ(8, table.toInt("only.v"));

    // A string stored again from a reference to the stored value itself.
    auto entry = table.begin();
    while (entry.key() != "s")
        ++entry;
    const QString& stored = *entry.value().value.string;
    table.setString("s", stored);
    expectFilled(table);
}

TEST_F(OwnershipTest, MergeCopiesValuesAndReferencesTables)
{
    TQeltSymbolTable source;
    fill(source);
    TQeltSymbolTable target;
    target.setInt("keep", 1);
    target.setInt("s", 0);
    target.merge(source);
    EXPECT_EQ(3, fNested->refCount());
    EXPECT_EQ(SQeltSymbol::String, target.type("s"));
    EXPECT_EQ(1, target.toInt("keep"));
    source.clear();
    expectFilled(target);
}

TEST_F(OwnershipTest, MergeOfATableThatOnlyTheTargetHoldsIsSafe)
{
    // The merged table lives only inside the target and holds an entry of
    // the same name, so merging replaces (and releases) the table being read.
    auto* inner = new TQeltSymbolTable;
    inner->setString("inner", QString("first"));
    inner->setInt("more", 4);
    TQeltSymbolTable target;
    target.setTable("inner", inner);
    inner->deref();
    target.merge(*inner);
    EXPECT_EQ("first", target.toString("inner"));
    EXPECT_EQ(4, target.toInt("more"));
}

TEST_F(OwnershipTest, DerefToZeroReleasesTheValuesItHeld)
{
    auto* outer = new TQeltSymbolTable;
    fill(*outer);
    EXPECT_EQ(2, fNested->refCount());
    outer->deref();
    EXPECT_EQ(1, fNested->refCount());
}

} // namespace
