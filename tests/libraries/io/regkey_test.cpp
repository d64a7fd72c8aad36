#include "qelttestenvironment.h"
#include "qeltregkey.h"
#include "winstring.h"

#include <QStringList>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kBase = "Software\\Qelt";

// Collects what goes to the toolkit's warning output while it lives.
class WarningCapture {
public:
    WarningCapture() { fPrevious = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture()
    {
        qInstallMessageHandler(fPrevious);
        messages().clear();
    }
    static QStringList& messages()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            messages().append(message);
    }
    QtMessageHandler fPrevious;
};

bool keyExists(HKEY root, const QString& path, REGSAM view = 0)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, qeltwin::wide(path), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

DWORD valuesOf(HKEY root, const QString& path)
{
    HKEY key = nullptr;
    DWORD values = 0;
    if (RegOpenKeyExW(root, qeltwin::wide(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

class RegKey : public IsolatedTest {
protected:
    // A writable key below HKEY_CURRENT_USER, created and open.
    static TRegKey writableKey(const QString& path)
    {
        TRegKey key(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
        EXPECT_EQ(ERROR_SUCCESS, key.create());
        return key;
    }

    static void makeTree(const QString& root, const QStringList& paths)
    {
        for (const QString& path : paths) {
            TRegKey key = writableKey(root + "\\" + path);
            ASSERT_EQ(ERROR_SUCCESS, key.create());
            ASSERT_EQ(ERROR_SUCCESS, key.writeString("name", path));
        }
    }
};

TEST_F(RegKey, OpenTwiceOpensOnceAndReopenOpensAgain)
{
    writableKey(kBase);
    TRegKey key(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, key.open(false));
    const HKEY first = key.handle();
    EXPECT_EQ(ERROR_SUCCESS, key.open(false));
    EXPECT_EQ(first, key.handle());
    EXPECT_EQ(ERROR_SUCCESS, key.open(true));
    EXPECT_NE(first, key.handle());
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(first)) << "reopening closed the first handle";

    TRegKey missing(HKEY_CURRENT_USER, kBase + "\\Missing", KEY_READ);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, missing.open(false));
    EXPECT_EQ(nullptr, missing.handle());
}

TEST_F(RegKey, CreatePathMakesEveryLevelAndLeavesTheDeepestClosed)
{
    TRegKey base = writableKey(kBase);
    TRegKey out(nullptr, QString(), KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, base.createPath("a\\b\\c", out));
    for (const QString level : {"a", "a\\b", "a\\b\\c"})
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kBase + "\\" + level)) << level.toStdString();
    EXPECT_EQ("c", out.path());
    {
        WarningCapture warnings;
        EXPECT_EQ(ERROR_INVALID_HANDLE, out.writeString("x", "closed")) << "out is closed";
    }

    // Its root is the still open handle of the level above.
    char16_t child[16];
    DWORD length = 16;
    EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyExW(out.root(), 0, child, &length, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(u"c", std::u16string(child, length));

    ASSERT_EQ(ERROR_SUCCESS, out.open(false));
    EXPECT_EQ(ERROR_SUCCESS, out.writeString("x", "deepest"));
    TRegKey check(HKEY_CURRENT_USER, kBase + "\\a\\b\\c", KEY_READ);
    QString value;
    ASSERT_EQ(ERROR_SUCCESS, check.open());
    EXPECT_EQ(ERROR_SUCCESS, check.readString("x", value, 1024));
    EXPECT_EQ("deepest", value);
}

// The pattern of the callers: create the path into a key made for the
// purpose, open it and write. The rights come from the handles, not from
// what the receiving key was made with.
TEST_F(RegKey, KeysMadeBelowAKeyCanBeWrittenAfterReopening)
{
    TRegKey base = writableKey(kBase);
    const struct {
        const char* what;
        std::function<LONG(TRegKey&)> make;
        QString path;
    } cases[] = {
        {"createPath", [&](TRegKey& out) { return base.createPath("p\\q", out); }, kBase + "\\p\\q"},
        {"createSubKey", [&](TRegKey& out) { return base.createSubKey("s", out); }, kBase + "\\s"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        for (const REGSAM made : {REGSAM(KEY_READ), REGSAM(KEY_ALL_ACCESS)}) {
            TRegKey out(nullptr, QString(), made);
            ASSERT_EQ(ERROR_SUCCESS, each.make(out));
            ASSERT_EQ(ERROR_SUCCESS, out.open(true));
            EXPECT_EQ(ERROR_SUCCESS, out.writeString("x", each.what));
        }
        TRegKey unnamed;
        ASSERT_EQ(ERROR_SUCCESS, each.make(unnamed));
        ASSERT_EQ(ERROR_SUCCESS, unnamed.open(true));
        EXPECT_EQ(ERROR_SUCCESS, unnamed.writeDword("y", 1));
        EXPECT_EQ(2u, valuesOf(HKEY_CURRENT_USER, each.path));
    }
}

TEST_F(RegKey, ASubKeyOfAReadingKeyStaysReadOnlyAfterReopening)
{
    makeTree(kBase, {"Sub"});
    TRegKey reader(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, reader.open());
    TRegKey sub;
    ASSERT_EQ(ERROR_SUCCESS, reader.openSubKey("Sub", sub));
    EXPECT_EQ(REGSAM(KEY_READ), sub.access());
    ASSERT_EQ(ERROR_SUCCESS, sub.open(true));
    EXPECT_EQ(ERROR_ACCESS_DENIED, sub.writeDword("x", 1));

    ::setenv("QELT_REGISTRY_READONLY", "HKCU", 1);
    EXPECT_EQ(ERROR_SUCCESS, sub.open(true)) << "reading works where the hive refuses writes";
    ::unsetenv("QELT_REGISTRY_READONLY");
}

// As on Windows, a key opened relative to another key's handle keeps working
// when the object that held that handle names another key or is gone.
TEST_F(RegKey, AKeyBelowAnotherKeyOutlivesThatKeysHandle)
{
    makeTree(kBase, {"A\\Sub", "B"});
    const struct {
        const char* what;
        std::function<void(std::unique_ptr<TRegKey>&)> reuse;
    } cases[] = {
        {"setPath", [](std::unique_ptr<TRegKey>& a) { a->setPath(kBase + "\\B"); }},
        {"reset", [](std::unique_ptr<TRegKey>& a) { a->reset(HKEY_LOCAL_MACHINE); }},
        {"assign", [](std::unique_ptr<TRegKey>& a) { a->assign(TRegKey(HKEY_CURRENT_USER, kBase + "\\B")); }},
        {"openSubKey into itself", [](std::unique_ptr<TRegKey>& a) {
             TRegKey base(HKEY_CURRENT_USER, kBase);
             ASSERT_EQ(ERROR_SUCCESS, base.open());
             ASSERT_EQ(ERROR_SUCCESS, base.openSubKey("B", *a));
         }},
        {"move assignment", [](std::unique_ptr<TRegKey>& a) { *a = TRegKey(HKEY_CURRENT_USER, kBase + "\\B"); }},
        {"destruction", [](std::unique_ptr<TRegKey>& a) { a.reset(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        auto a = std::make_unique<TRegKey>(HKEY_CURRENT_USER, kBase + "\\A");
        ASSERT_EQ(ERROR_SUCCESS, a->open());
        TRegKey c;
        ASSERT_EQ(ERROR_SUCCESS, a->openSubKey("Sub", c));
        TRegKey built(a->handle(), "Sub");
        TRegKey made;
        ASSERT_EQ(ERROR_SUCCESS, a->createPath("Made\\Deeper", made));
        each.reuse(a);

        ASSERT_EQ(ERROR_SUCCESS, c.open(true));
        QString value;
        EXPECT_EQ(ERROR_SUCCESS, c.readString("name", value));
        EXPECT_EQ("A\\Sub", value);
        EXPECT_EQ(ERROR_SUCCESS, c.writeDword(each.what, 1));
        const TRegKey copy(c);
        TRegKey fromCopy(copy);
        EXPECT_EQ(ERROR_SUCCESS, fromCopy.open()) << "copies keep a root of their own too";
        ASSERT_EQ(ERROR_SUCCESS, built.open());
        EXPECT_EQ(ERROR_SUCCESS, built.writeDword("built", 1));
        ASSERT_EQ(ERROR_SUCCESS, made.open());
        EXPECT_EQ(ERROR_SUCCESS, made.writeDword("made", 1));
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kBase + "\\A\\Made\\Deeper"));
    }
}

TEST_F(RegKey, CreatePathOfNoLevelsDoesNothing)
{
    TRegKey base = writableKey(kBase);
    for (const QString& path : {QString(), QString(""), QString("\\"), QString("\\\\")}) {
        TRegKey out(HKEY_CURRENT_USER, "untouched", KEY_READ);
        EXPECT_EQ(ERROR_SUCCESS, base.createPath(path, out));
        EXPECT_EQ("untouched", out.path());
        EXPECT_EQ(HKEY_CURRENT_USER, out.root());
    }
    EXPECT_EQ(0, base.subKeyCount());
    EXPECT_EQ(ERROR_SUCCESS, base.open(true));
    EXPECT_EQ(0, base.subKeyCount());
}

TEST_F(RegKey, DeleteTreeRefusesAPredefinedRootWithAnEmptyPath)
{
    writableKey(kBase + "\\Keep");
    ASSERT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_WOW64_64KEY));
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS,
                            HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
        TRegKey key(root, QString(), KEY_ALL_ACCESS);
        key.open();
        EXPECT_EQ(ERROR_ACCESS_DENIED, key.deleteTree());
    }
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kBase + "\\Keep"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_WOW64_64KEY));
}

TEST_F(RegKey, DeleteTreeRemovesEverySubkeyDepthFirst)
{
    makeTree(kBase + "\\Tree", {"a\\x", "a\\y\\z", "b", "C"});
    makeTree(kBase, {"Sibling"});
    TRegKey tree(HKEY_CURRENT_USER, kBase + "\\Tree", KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, tree.open());
    EXPECT_EQ(3, tree.subKeyCount());
    // Subkeys made after the counts were taken go too.
    makeTree(kBase + "\\Tree", {"late\\deeper"});

    EXPECT_EQ(ERROR_SUCCESS, tree.deleteTree());
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kBase + "\\Tree"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kBase + "\\Sibling"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, tree.open(true));
}

TEST_F(RegKey, DeleteTreeStopsWhereTheHiveIsReadOnly)
{
    ::setenv("QELT_WOW64", "0", 1);
    TRegKey software(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, software.open());
    TRegKey vendor;
    ASSERT_EQ(ERROR_SUCCESS, software.createPath("Vendor\\Product", vendor));
    TRegKey tree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, tree.open());

    ::setenv("QELT_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE", 1);
    EXPECT_EQ(ERROR_ACCESS_DENIED, tree.deleteTree()) << "refused, and it does not loop over the refused subkey";
    ::unsetenv("QELT_REGISTRY_READONLY");
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Product"));
}

// The administrator-rights test: a key created below SOFTWARE with
// createPath, then deleted again from its root and path although it is closed.
TEST_F(RegKey, RightsTestKeyIsDeletedAfterCreatePath)
{
    ::setenv("QELT_WOW64", "1", 1);
    TRegKey software(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, software.open());
    TRegKey test;
    ASSERT_EQ(ERROR_SUCCESS, software.createPath("QeltRightsTest", test));
    ASSERT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\QeltRightsTest"));

    WarningCapture warnings;
    EXPECT_EQ(ERROR_SUCCESS, test.deleteTree());
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\QeltRightsTest"));
    ASSERT_EQ(1, WarningCapture::messages().size());
    EXPECT_TRUE(WarningCapture::messages()[0].startsWith("ASSERT: \"fhKey\" in libraries\\io\\qeltregkey ("))
        << WarningCapture::messages()[0].toStdString();
}

TEST_F(RegKey, RightsTestFailsOnAReadOnlyHive)
{
    ::setenv("QELT_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE", 1);
    TRegKey software(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS);
    EXPECT_EQ(ERROR_ACCESS_DENIED, software.open());
    TRegKey test(HKEY_LOCAL_MACHINE, "SOFTWARE\\QeltRightsTest", KEY_ALL_ACCESS);
    EXPECT_EQ(ERROR_ACCESS_DENIED, test.create());
    TRegKey reading(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ);
    EXPECT_EQ(ERROR_SUCCESS, reading.open());
}

TEST_F(RegKey, ReadStringReadsThroughABufferOfSizeCharacters)
{
    const struct {
        const char* what;
        QByteArray data;  // stored as it is, REG_SZ or not
        int size;
        LONG code;
        QString expected;  // the value afterwards
    } cases[] = {
        {"1000 characters", QByteArray(reinterpret_cast<const char*>(QString(1000, 'q').utf16()), 2002), 1024, 0,
         QString(1000, 'q')},
        {"1023 characters fill the buffer", QByteArray(reinterpret_cast<const char*>(QString(1023, 'r').utf16()), 2048),
         1024, 0, QString(1023, 'r')},
        {"1024 characters and the terminator are too long",
         QByteArray(reinterpret_cast<const char*>(QString(1024, 's').utf16()), 2050), 1024, ERROR_MORE_DATA, "before"},
        {"260 characters for the App Paths buffer",
         QByteArray(reinterpret_cast<const char*>(QString(260, 't').utf16()), 522), 260, ERROR_MORE_DATA, "before"},
        {"text ends at the first NUL", QByteArray("a\0b\0\0\0c\0d\0\0\0", 12), 1024, 0, "ab"},
        {"data without a terminator", QByteArray("x\0y\0z\0", 6), 1024, 0, "xyz"},
        {"empty string", QByteArray("\0\0", 2), 1024, 0, ""},
        {"no data", QByteArray(), 1024, 0, ""},
    };
    TRegKey key = writableKey(kBase);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_EQ(ERROR_SUCCESS, key.writeBinary("value", each.data.constData(), DWORD(each.data.size())));
        QString value = "before";
        EXPECT_EQ(each.code, key.readString("value", value, each.size));
        EXPECT_EQ(each.expected, value);
    }
    QString value = "before";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.readString("missing", value, 1024));
    EXPECT_EQ("before", value);
}

TEST_F(RegKey, WrittenValuesReadBack)
{
    TRegKey key = writableKey(kBase);
    ASSERT_EQ(ERROR_SUCCESS, key.writeString("Text", "C:\\Program Files\\Qelt"));
    ASSERT_EQ(ERROR_SUCCESS, key.writeString(QString(), "default"));
    ASSERT_EQ(ERROR_SUCCESS, key.writeDword("Number", 3010));
    const char bytes[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(ERROR_SUCCESS, key.writeBinary("Bytes", bytes, sizeof bytes));

    TRegKey reader(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, reader.open());
    EXPECT_EQ(4, reader.valueCount());
    QString text;
    EXPECT_EQ(ERROR_SUCCESS, reader.readString("text", text, 1024));
    EXPECT_EQ("C:\\Program Files\\Qelt", text);
    EXPECT_EQ(ERROR_SUCCESS, reader.readString("", text, 1024));
    EXPECT_EQ("default", text);
    DWORD number = 0;
    EXPECT_EQ(ERROR_SUCCESS, reader.readDword("Number", &number));
    EXPECT_EQ(3010u, number);
    EXPECT_EQ(ERROR_MORE_DATA, reader.readDword("Text", &number)) << "longer than a double word";
    char read[5] = {};
    EXPECT_EQ(ERROR_SUCCESS, reader.readBinary("Bytes", read, sizeof read));
    EXPECT_EQ(std::string(bytes, 5), std::string(read, 5));
    EXPECT_EQ(ERROR_MORE_DATA, reader.readBinary("Bytes", read, 4));

    QString name;
    DWORD type = 0;
    EXPECT_EQ(ERROR_SUCCESS, reader.enumValue(2, name, &type, 1024));
    EXPECT_EQ("Number", name);
    EXPECT_EQ(DWORD(REG_DWORD), type);
    EXPECT_EQ(ERROR_MORE_DATA, reader.enumValue(2, name, &type, 6));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, reader.enumValue(4, name, &type, 1024));
    EXPECT_EQ(ERROR_ACCESS_DENIED, reader.writeDword("Number", 1)) << "a key opened for reading";
}

TEST_F(RegKey, OperationsOnAKeyThatIsNotOpenAnswer6)
{
    TRegKey key(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    QString text = "unchanged";
    DWORD number = 0;
    char buffer[4];
    TRegKey out;
    const struct {
        const char* what;
        std::function<LONG()> call;
    } cases[] = {
        {"readString", [&] { return key.readString("x", text, 1024); }},
        {"readDword", [&] { return key.readDword("x", &number); }},
        {"readBinary", [&] { return key.readBinary("x", buffer, sizeof buffer); }},
        {"writeString", [&] { return key.writeString("x", "y"); }},
        {"writeDword", [&] { return key.writeDword("x", 1); }},
        {"writeBinary", [&] { return key.writeBinary("x", buffer, sizeof buffer); }},
        {"deleteValue", [&] { return key.deleteValue("x"); }},
        {"deleteAllValues", [&] { return key.deleteAllValues(); }},
        {"enumValue", [&] { return key.enumValue(0, text, &number, 1024); }},
        {"enumKey", [&] { return key.enumKey(0, text, 1024); }},
        {"openSubKey", [&] { return key.openSubKey("x", out); }},
        {"createSubKey", [&] { return key.createSubKey("x", out); }},
        {"createPath", [&] { return key.createPath("x\\y", out); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        WarningCapture warnings;
        EXPECT_EQ(ERROR_INVALID_HANDLE, each.call());
        ASSERT_FALSE(WarningCapture::messages().isEmpty());
        EXPECT_TRUE(WarningCapture::messages()[0].startsWith("ASSERT: \"fhKey\" in libraries\\io\\qeltregkey ("));
    }
    EXPECT_EQ("unchanged", text);
    WarningCapture warnings;
    EXPECT_FALSE(key.deleteSubTree("x"));
}

TEST_F(RegKey, DeleteAllValuesTakesValuesWrittenSinceOpen)
{
    TRegKey writer = writableKey(kBase);
    for (const char* name : {"one", "two", "three"})
        ASSERT_EQ(ERROR_SUCCESS, writer.writeDword(name, 1));
    TRegKey key(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, key.open());
    EXPECT_EQ(3, key.valueCount());
    for (const char* name : {"four", "five"})
        ASSERT_EQ(ERROR_SUCCESS, writer.writeDword(name, 1));
    ASSERT_EQ(ERROR_SUCCESS, key.writeString(QString(1500, 'n'), "a name longer than 1024 characters"));

    EXPECT_EQ(ERROR_SUCCESS, key.deleteAllValues());
    EXPECT_EQ(0u, valuesOf(HKEY_CURRENT_USER, kBase));
}

TEST_F(RegKey, DeleteAllValuesThroughAReadOnlyKeyFailsAndStops)
{
    TRegKey writer = writableKey(kBase);
    for (const char* name : {"one", "two", "three"})
        ASSERT_EQ(ERROR_SUCCESS, writer.writeDword(name, 1));
    TRegKey reader(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, reader.open());
    EXPECT_EQ(ERROR_ACCESS_DENIED, reader.deleteAllValues());
    EXPECT_EQ(3u, valuesOf(HKEY_CURRENT_USER, kBase));
}

// After the key an object names changes, it never reads or writes the old key.
TEST_F(RegKey, RenamingAKeyClosesTheOldHandle)
{
    const struct {
        const char* what;
        std::function<void(TRegKey&)> rename;
    } cases[] = {
        {"reset", [](TRegKey& key) {
             key.reset(HKEY_CURRENT_USER);
             key.setPath(kBase + "\\B");
         }},
        {"setPath", [](TRegKey& key) { key.setPath(kBase + "\\B"); }},
        {"assign", [](TRegKey& key) { key.assign(TRegKey(HKEY_CURRENT_USER, kBase + "\\B", KEY_ALL_ACCESS)); }},
        {"copy assignment", [](TRegKey& key) {
             const TRegKey other(HKEY_CURRENT_USER, kBase + "\\B", KEY_ALL_ACCESS);
             key = other;
         }},
    };
    writableKey(kBase + "\\B");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TRegKey key = writableKey(kBase + "\\A");
        const HKEY old = key.handle();
        each.rename(key);
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(old)) << "the old handle was closed";
        WarningCapture warnings;
        EXPECT_EQ(ERROR_INVALID_HANDLE, key.writeString("x", each.what)) << "not open on the old key any more";
        ASSERT_EQ(ERROR_SUCCESS, key.open());
        EXPECT_EQ(ERROR_SUCCESS, key.writeString("x", each.what));
        EXPECT_EQ(0u, valuesOf(HKEY_CURRENT_USER, kBase + "\\A"));
        EXPECT_EQ(1u, valuesOf(HKEY_CURRENT_USER, kBase + "\\B"));
    }
}

// A key that takes a subkey's handle lets go of the handle it held before.
TEST_F(RegKey, TakingASubKeyClosesTheHandleHeldBefore)
{
    makeTree(kBase, {"A", "B"});
    TRegKey base(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, base.open());
    const struct {
        const char* what;
        std::function<LONG(TRegKey&)> take;
    } cases[] = {
        {"openSubKey", [&](TRegKey& out) { return base.openSubKey("B", out); }},
        {"createSubKey", [&](TRegKey& out) { return base.createSubKey("B", out); }},
        {"createPath", [&](TRegKey& out) { return base.createPath("B\\C", out); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TRegKey out(HKEY_CURRENT_USER, kBase + "\\A", KEY_ALL_ACCESS);
        ASSERT_EQ(ERROR_SUCCESS, out.open());
        const HKEY old = out.handle();
        ASSERT_EQ(ERROR_SUCCESS, each.take(out));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(old)) << "the handle of A was left open";
    }
}

TEST_F(RegKey, ResetNamesTheRootAndQueriesCountsAgain)
{
    makeTree(kBase, {"a", "b"});
    TRegKey key(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, key.open());
    EXPECT_EQ(2, key.subKeyCount());
    key.reset(HKEY_CURRENT_USER);
    EXPECT_EQ(QString(), key.path());
    EXPECT_EQ(-1, key.subKeyCount());
    ASSERT_EQ(ERROR_SUCCESS, key.open());
    EXPECT_EQ(1, key.subKeyCount()) << "HKEY_CURRENT_USER holds Software";
}

TEST_F(RegKey, CopiesNeverShareTheHandle)
{
    TRegKey key = writableKey(kBase);
    {
        TRegKey copy(key);
        EXPECT_EQ(key.path(), copy.path());
        EXPECT_EQ(key.root(), copy.root());
        EXPECT_EQ(key.access(), copy.access());
        EXPECT_EQ(-1, copy.valueCount());
        TRegKey assigned;
        assigned = key;
        EXPECT_EQ(ERROR_SUCCESS, assigned.open());
        EXPECT_NE(key.handle(), assigned.handle());
    }
    EXPECT_EQ(ERROR_SUCCESS, key.writeDword("still open", 1)) << "the copies closed only their own handles";

    TRegKey moved(std::move(key));
    EXPECT_EQ(ERROR_SUCCESS, moved.writeDword("moved", 1)) << "a move hands the handle over";
    WarningCapture warnings;
    EXPECT_EQ(ERROR_INVALID_HANDLE, key.writeDword("moved", 1));
}

TEST_F(RegKey, SubKeysOpenWithTheKeysAccessAndCreateForWriting)
{
    makeTree(kBase, {"Sub"});
    TRegKey reader(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, reader.open());
    TRegKey sub;
    ASSERT_EQ(ERROR_SUCCESS, reader.openSubKey("sub", sub));
    EXPECT_EQ("sub", sub.path());
    EXPECT_EQ(1, sub.valueCount());
    EXPECT_EQ(ERROR_ACCESS_DENIED, sub.writeDword("x", 1));
    TRegKey created;
    ASSERT_EQ(ERROR_SUCCESS, reader.createSubKey("New", created));
    EXPECT_EQ(ERROR_SUCCESS, created.writeDword("x", 1));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, reader.openSubKey("Missing", sub));

    QString name;
    EXPECT_EQ(ERROR_SUCCESS, reader.enumKey(0, name, 1024));
    EXPECT_EQ("New", name);
    EXPECT_EQ(ERROR_MORE_DATA, reader.enumKey(1, name, 3));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, reader.enumKey(2, name, 1024));
}

TEST_F(RegKey, DeleteSubTreeDeletesOnlyWhatExists)
{
    makeTree(kBase, {"Tree\\a\\b", "Tree\\c", "Other"});
    TRegKey base(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, base.open());
    const struct {
        QString path;
        bool answer;
    } cases[] = {
        {QString(), false},
        {"", false},
        {"Missing\\Deeper", false},
        {"Tree\\a", true},
        {"tree", true},
        {"Tree", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path.toStdString());
        EXPECT_EQ(each.answer, base.deleteSubTree(each.path));
    }
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kBase + "\\Missing")) << "looking for a key does not create it";
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kBase + "\\Tree"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kBase + "\\Other"));
}

TEST_F(RegKey, TheSixtyFourBitViewIsKeptForCreateAndDelete)
{
    ::setenv("QELT_WOW64", "1", 1);
    const QString path = "SOFTWARE\\Vendor\\Product";
    TRegKey native(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS | KEY_WOW64_64KEY);
    ASSERT_EQ(ERROR_SUCCESS, native.create());
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY));

    TRegKey redirected(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, redirected.create());
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Vendor\\Product", KEY_WOW64_64KEY));

    EXPECT_EQ(ERROR_SUCCESS, native.deleteTree());
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY)) << "the 32-bit key of the same name stays";
}

} // namespace

TEST_F(RegKey, TypedStringsKeepTheirTypeAndOtherTypesAreNotTakenForText)
{
    TRegKey key = writableKey(kBase);
    ASSERT_EQ(ERROR_SUCCESS, key.writeTypedString("Plain", "C:\\Qelt", REG_SZ));
    ASSERT_EQ(ERROR_SUCCESS, key.writeTypedString("Expand", "%TEMP%\\Qelt", REG_EXPAND_SZ));
    ASSERT_EQ(ERROR_SUCCESS, key.writeDword("Number", 3010));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, key.writeTypedString("Refused", "x", REG_DWORD));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, key.writeTypedString("Refused", "x", REG_MULTI_SZ));

    TRegKey reader(HKEY_CURRENT_USER, kBase, KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, reader.open());
    const struct {
        const char* name;
        LONG result;
        DWORD type;
        QString text;
    } cases[] = {
        {"Plain", ERROR_SUCCESS, REG_SZ, "C:\\Qelt"},
        {"Expand", ERROR_SUCCESS, REG_EXPAND_SZ, "%TEMP%\\Qelt"},
        {"Number", ERROR_SUCCESS, REG_DWORD, "unchanged"},
        {"Refused", ERROR_FILE_NOT_FOUND, REG_NONE, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = "unchanged";
        DWORD type = REG_NONE;
        EXPECT_EQ(c.result, reader.readTypedString(c.name, text, &type));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.text, text);
    }
    QString text;
    DWORD type = REG_NONE;
    EXPECT_EQ(ERROR_MORE_DATA, reader.readTypedString("Expand", text, &type, 4)) << "longer than the buffer";
}
