#include "qelttestenvironment.h"
#include "versionfixture.h"

using namespace versionfixture;

namespace {

class VersionBlockTest : public IsolatedTest {};

TEST_F(VersionBlockTest, PathsWalkTheBlockWithoutRegardToCase)
{
    const QByteArray block = write(versionInfo());
    const struct {
        const char* path;
        std::optional<UINT> length; // nullopt: FALSE with 1813
        const char16_t* text;
    } cases[] = {
        {"\\", UINT(sizeof(VS_FIXEDFILEINFO)), nullptr},
        {"", UINT(sizeof(VS_FIXEDFILEINFO)), nullptr},
        {"\\VarFileInfo\\Translation", 4u, nullptr},
        {"\\varfileinfo\\TRANSLATION\\", 4u, nullptr},
        {"VarFileInfo\\\\Translation", 4u, nullptr},
        {"\\StringFileInfo\\040904B0\\FileVersion", 14u, u"3.1.4000.2435"},
        {"\\StringFileInfo\\040904b0\\fileversion", 14u, u"3.1.4000.2435"},
        {"\\StringFileInfo\\040904B0\\CompanyName", 8u, u"Korvale"},
        {"\\StringFileInfo", 0u, nullptr},
        {"\\StringFileInfo\\040904B0\\ProductName", std::nullopt, nullptr},
        {"\\StringFileInfo\\040704B0\\FileVersion", std::nullopt, nullptr},
        {"\\StringFileInfo\\040904B0\\FileVersion\\Deeper", std::nullopt, nullptr},
        {"\\VarFileInfo\\Translations", std::nullopt, nullptr},
        {"\\FileVersion", std::nullopt, nullptr},
        {"/VarFileInfo/Translation", std::nullopt, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        DWORD error = 0;
        const std::optional<SValue> value = query(block, QString::fromLatin1(test.path), &error);
        ASSERT_EQ(test.length.has_value(), value.has_value());
        if (!value) {
            EXPECT_EQ(DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND), error);
            continue;
        }
        EXPECT_EQ(*test.length, value->length);
        if (test.text) {
            EXPECT_EQ(QString::fromUtf16(test.text), queryText(block, QString::fromLatin1(test.path)));
        }
    }
}

TEST_F(VersionBlockTest, TranslationsAnswerTheirRealSize)
{
    const struct {
        const char* what;
        QByteArray pairs;
    } cases[] = {
        {"none", QByteArray()},
        {"half a pair", QByteArray::fromHex("0904")},
        {"one pair", QByteArray::fromHex("0904b004")},
        {"two pairs", QByteArray::fromHex("0904b0040704e404")},
        {"an odd size", QByteArray::fromHex("0904b00407")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const QByteArray block = write(versionInfo(test.pairs));
        const std::optional<SValue> value = query(block, QStringLiteral("\\VarFileInfo\\Translation"));
        ASSERT_TRUE(value);
        EXPECT_EQ(UINT(test.pairs.size()), value->length);
        EXPECT_EQ(test.pairs, value->bytes);
        // What follows the translation is still found.
        EXPECT_EQ(QStringLiteral("Korvale"), queryText(block, QStringLiteral("\\StringFileInfo\\040904B0\\CompanyName")));
    }
}

TEST_F(VersionBlockTest, DamagedNodesAnswerFalseAndNeverReadPastTheirParent)
{
    using Damage = void (*)(TNode*);
    const struct {
        const char* what;
        Damage damage;
        const char* path;
        std::optional<DWORD> error; // nullopt: found, cut to its node
    } cases[] = {
        {"a child longer than its parent",
         [](TNode* root) { root->children[0].length = WORD(write(*root).size() + 40); },
         "\\StringFileInfo\\040904B0\\FileVersion", ERROR_INVALID_DATA},
        {"a child shorter than a header", [](TNode* root) { root->children[0].length = 4; },
         "\\VarFileInfo\\Translation", ERROR_INVALID_DATA},
        {"a child of length 0", [](TNode* root) { root->children[0].length = 0; }, "\\VarFileInfo\\Translation",
         ERROR_INVALID_DATA},
        {"a key without its null", [](TNode* root) {
             TNode& table = root->children[0].children[0];
             table.children[0].keyTerminated = false;
             table.children[0].value.clear();
             table.children[0].valueLength = 0;
             table.children.removeLast();
         },
         "\\StringFileInfo\\040904B0\\CompanyName", ERROR_INVALID_DATA},
        {"a text longer than its node",
         [](TNode* root) { root->children[0].children[0].children[1].valueLength = 4000; },
         "\\StringFileInfo\\040904B0\\FileVersion", std::nullopt},
        {"a fixed part too short", [](TNode* root) {
             root->value.truncate(20);
             root->valueLength = 20;
         },
         "\\", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"no fixed part", [](TNode* root) {
             root->value.clear();
             root->valueLength = 0;
         },
         "\\", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a root shorter than a header", [](TNode* root) { root->length = 5; }, "\\", ERROR_INVALID_DATA},
        {"a root that ends inside its key", [](TNode* root) { root->length = 12; }, "\\", ERROR_INVALID_DATA},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TNode root = versionInfo();
        test.damage(&root);
        const QByteArray block = write(root);
        DWORD error = 0;
        const std::optional<SValue> value = query(block, QString::fromLatin1(test.path), &error);
        if (test.error) {
            EXPECT_FALSE(value);
            EXPECT_EQ(*test.error, error);
        } else {
            ASSERT_TRUE(value);
            EXPECT_EQ(QStringLiteral("3.1.4000.2435"), queryText(block, QString::fromLatin1(test.path)).left(13));
        }
    }
}

TEST_F(VersionBlockTest, NullArgumentsAreRefused)
{
    const QByteArray block = write(versionInfo());
    LPVOID value = nullptr;
    UINT length = 0;
    EXPECT_EQ(FALSE, VerQueryValueW(nullptr, u"\\", &value, &length));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
    EXPECT_EQ(FALSE, VerQueryValueW(block.constData(), nullptr, &value, &length));
    EXPECT_EQ(FALSE, VerQueryValueW(block.constData(), u"\\", nullptr, &length));
    EXPECT_EQ(FALSE, VerQueryValueW(block.constData(), u"\\", &value, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

} // namespace
