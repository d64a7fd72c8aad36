#include "qeltglobals.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"
#include "registrytext.h"

#include <QObject>

#include <functional>

namespace {

const QString korvale = "Software\\Korvale";
const QString globalKey = korvale + "\\zkfw\\global";

class SettingsTest : public IsolatedTest {};

TEST_F(SettingsTest, APersistedGlobalSymbolIsAStringValueBelowTheMakersKey)
{
    qeltSetString("LANG", "de_DE", false);
    EXPECT_EQ("de_DE", qeltGlobalSymbols().toString("LANG"));
    EXPECT_TRUE(registryValue(HKEY_CURRENT_USER, globalKey, "LANG").text.isNull());

    qeltSetString("LANG", "fr_FR", true);
    const SRegistryValue stored = registryValue(HKEY_CURRENT_USER, globalKey, "LANG");
    EXPECT_EQ(DWORD(REG_SZ), stored.type);
    EXPECT_EQ("fr_FR", stored.text);
    EXPECT_EQ("fr_FR", qeltGlobalSymbols().toString("LANG"));
    EXPECT_TRUE(registryValue(HKEY_LOCAL_MACHINE, globalKey, "LANG").text.isNull());
}

TEST_F(SettingsTest, KeysMapToSubkeyAndValueName)
{
    struct SCase {
        const char* key;
        QString subkey;
        const char* valueName;
    };
    const SCase cases[] = {
        {"/qvkfw/Setup/x", korvale + "\\qvkfw\\Setup", "x"},
        {"/qvkfw/plugins/Setup/path", korvale + "\\qvkfw\\plugins\\Setup", "path"},
        {"/top", korvale, "top"},
        {"//double//slashes/", korvale + "\\double", "slashes"},
        {"plain", globalKey, "plain"},
        {"BrandingSuffix/!{BS}opt!{BS}disc", globalKey + "\\BrandingSuffix", "!{BS}opt!{BS}disc"},
        {"", korvale + "\\zkfw", "global"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.key);
        qeltWriteSetting(c.key, c.valueName + QString("-value"), true);
        EXPECT_EQ(c.valueName + QString("-value"), registryValue(HKEY_CURRENT_USER, c.subkey, c.valueName).text);
        EXPECT_EQ(c.valueName + QString("-value"), qeltReadSetting(c.key));
    }
}

TEST_F(SettingsTest, NotPersistingWritesNothing)
{
    qeltWriteSetting("/qvkfw/Setup/x", "1", false);
    EXPECT_FALSE(registryKeyPresent(HKEY_CURRENT_USER, korvale));
    EXPECT_TRUE(qeltReadSetting("/qvkfw/Setup/x").isNull());
}

TEST_F(SettingsTest, AnAbsentValueIsNullAndAnEmptyOneIsEmpty)
{
    qeltWriteSetting("empty", "", true);
    qeltWriteSetting("nothing", QString(), true);
    EXPECT_TRUE(qeltReadSetting("missing").isNull());
    EXPECT_TRUE(qeltReadSetting("/no/such/key").isNull());
    for (const char* key : {"empty", "nothing"}) {
        EXPECT_FALSE(qeltReadSetting(key).isNull()) << key;
        EXPECT_TRUE(qeltReadSetting(key).isEmpty()) << key;
    }
}

TEST_F(SettingsTest, TheMachinesValueServesWhenTheUserHasNone)
{
    writeRegistryString(HKEY_LOCAL_MACHINE, globalKey, "site", "machine");
    EXPECT_EQ("machine", qeltReadSetting("site"));
    writeRegistryString(HKEY_CURRENT_USER, globalKey, "site", "");
    EXPECT_EQ("", qeltReadSetting("site")) << "an empty user value is a value";
    EXPECT_FALSE(qeltReadSetting("site").isNull());
    qeltWriteSetting("site", "user", true);
    EXPECT_EQ("user", qeltReadSetting("site"));
    EXPECT_EQ("machine", registryValue(HKEY_LOCAL_MACHINE, globalKey, "site").text);
}

TEST_F(SettingsTest, EveryReadAsksTheRegistryAgain)
{
    qeltWriteSetting("shared", "first", true);
    EXPECT_EQ("first", qeltReadSetting("shared"));
    // Another process (a child installer, the launcher) changes the store.
    writeRegistryString(HKEY_CURRENT_USER, globalKey, "shared", "second");
    EXPECT_EQ("second", qeltReadSetting("shared"));
}

TEST_F(SettingsTest, NumberValuesReadAsTheirDecimalText)
{
    writeRegistryDword(HKEY_CURRENT_USER, globalKey, "count", 0xFFFFFFFFu);
    EXPECT_EQ("-1", qeltReadSetting("count"));
    EXPECT_EQ(-1, qeltLookupInt("count"));
}

TEST_F(SettingsTest, ALongValueIsReadWhole)
{
    const QString text(5000, QChar(u'\u00e9'));
    qeltWriteSetting("/long/value", text, true);
    EXPECT_EQ(text, qeltReadSetting("/long/value"));
}

// One lookup against a symbol (set by the case) and a setting (or none).
struct SLookupCase {
    const char* why;
    std::function<void()> setSymbol;
    const char* setting; // nullptr: no setting
    QString asString;
    int asInt;
    double asDouble;
};

void* somewhere()
{
    static int target;
    return &target;
}

std::vector<SLookupCase> lookupCases()
{
    return {
        {"neither symbol nor setting", [] {}, nullptr, QString(), 0, 0.0},
        {"setting only", [] {}, "7", "7", 7, 7.0},
        {"setting that is no number", [] {}, "seven", "seven", 0, 0.0},
        {"string symbol over setting; numbers read the setting", [] { qeltSetString("n", "5", false); }, "7", "5", 7, 7.0},
        {"string symbol without setting", [] { qeltSetString("n", "5", false); }, nullptr, "5", 0, 0.0},
        {"int symbol over setting", [] { qeltSetInt("n", 3, false); }, "7.5", "3", 3, 7.5},
        {"double symbol over setting", [] { qeltSetDouble("n", 2.5, false); }, "7", "2.5", 7, 2.5},
        {"defined symbol hides the setting from text", [] { qeltGlobalSymbols().define("n"); }, "7", QString(), 7, 7.0},
        {"pointer symbol hides the setting from text", [] { qeltSetPointer("n", somewhere()); }, "7", QString(), 7, 7.0},
        {"empty setting", [] {}, "", "", 0, 0.0},
    };
}

class LookupTest : public IsolatedTest, public ::testing::WithParamInterface<SLookupCase> {};

void PrintTo(const SLookupCase& c, std::ostream* out)
{
    *out << c.why;
}

TEST_P(LookupTest, TheSymbolComesFirstThenTheSetting)
{
    const SLookupCase& c = GetParam();
    c.setSymbol();
    if (c.setting)
        qeltWriteSetting("n", c.setting, true);
    EXPECT_EQ(c.asString, qeltLookupString("n"));
    EXPECT_EQ(c.asString.isNull(), qeltLookupString("n").isNull());
    EXPECT_EQ(c.asInt, qeltLookupInt("n"));
    EXPECT_DOUBLE_EQ(c.asDouble, qeltLookupDouble("n"));
}

INSTANTIATE_TEST_SUITE_P(Precedence, LookupTest, ::testing::ValuesIn(lookupCases()),
                         [](const ::testing::TestParamInfo<SLookupCase>& info) { return std::to_string(info.index); });

class GlobalSymbolTest : public IsolatedTest {};

TEST_F(GlobalSymbolTest, NumbersArePersistedAsText)
{
    qeltSetInt("count", -42, true);
    qeltSetDouble("ratio", 1234567.0, true);
    EXPECT_EQ("-42", registryValue(HKEY_CURRENT_USER, globalKey, "count").text);
    EXPECT_EQ("1.23457e+06", registryValue(HKEY_CURRENT_USER, globalKey, "ratio").text);
    EXPECT_EQ(SQeltSymbol::Int, qeltGlobalSymbols().type("count"));
    EXPECT_EQ(SQeltSymbol::Double, qeltGlobalSymbols().type("ratio"));
    qeltGlobalSymbols().clear();
    EXPECT_EQ(-42, qeltLookupInt("count"));
    EXPECT_DOUBLE_EQ(1234570.0, qeltLookupDouble("ratio"));
}

TEST_F(GlobalSymbolTest, PointerKindsAreNeverPersistedAndNeedTheirOwnKind)
{
    QObject object;
    auto* table = new TQeltSymbolTable;
    qeltSetObject("object", &object);
    qeltSetPointer("pointer", somewhere());
    qeltSetTable("table", table);
    EXPECT_EQ(2, table->refCount());
    table->deref();
    EXPECT_EQ(&object, qeltLookupObject("object"));
    EXPECT_EQ(somewhere(), qeltLookupPointer("pointer"));
    EXPECT_EQ(table, qeltLookupTable("table"));
    EXPECT_EQ(nullptr, qeltLookupObject("pointer"));
    EXPECT_EQ(nullptr, qeltLookupPointer("table"));
    EXPECT_EQ(nullptr, qeltLookupTable("object"));
    EXPECT_FALSE(registryKeyPresent(HKEY_CURRENT_USER, korvale));

    qeltWriteSetting("object", "text", true);
    qeltGlobalSymbols().clear();
    EXPECT_EQ(nullptr, qeltLookupObject("object"));
}

// A list, its encoded form, and the list that decoding gives back.
struct SListCase {
    QStringList list;
    QString encoded;
    QStringList decoded;
};

TEST_F(GlobalSymbolTest, ListsEncodeTheirSeparatorsAndLoseEmptyItems)
{
    const SListCase cases[] = {
        {{"a:b", "", "c!"}, "a!{58}b::c!{33}", {"a:b", "c!"}},
        {{":!{}"}, "!{58}!{33}!{123}!{125}", {":!{}"}},
        {{"!{58}"}, "!{33}!{123}58!{125}", {"!{58}"}},
        {{"{x}", "!{", "}!"}, "!{123}x!{125}:!{33}!{123}:!{125}!{33}", {"{x}", "!{", "}!"}},
        {{"plain", QString::fromUtf8("\xc3\xa9t\xc3\xa9")}, QString::fromUtf8("plain:\xc3\xa9t\xc3\xa9"), {"plain", QString::fromUtf8("\xc3\xa9t\xc3\xa9")}},
        {{}, "", {}},
        {{""}, "", {}},
    };
    for (const SListCase& c : cases) {
        SCOPED_TRACE(c.encoded.toStdString());
        EXPECT_EQ(c.encoded, qeltEncodeList(c.list));
        EXPECT_EQ(c.decoded, qeltDecodeList(c.encoded));
    }
}

TEST_F(GlobalSymbolTest, DecodingReplacesEveryEscapeAndKeepsOtherText)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"!{65}!{66}", {"AB"}},
        {"::a:::b::", {"a", "b"}},
        {"!{999999}", {"!{999999}"}}, // no character has that code
        {"!{}!{x}!{-1}", {"!{}!{x}!{-1}"}},
        {"!{33}{58}", {":"}}, // the scan goes on at the inserted character
    };
    for (const auto& [text, list] : cases)
        EXPECT_EQ(list, qeltDecodeList(text)) << text;
}

TEST_F(GlobalSymbolTest, AListSymbolRoundTripsThroughItsSetting)
{
    const QStringList list = {"C:\\Program Files", "a:b", "{x}"};
    qeltSetStringList("paths", list, true);
    EXPECT_EQ(SQeltSymbol::String, qeltGlobalSymbols().type("paths"));
    EXPECT_EQ(list, qeltLookupStringList("paths"));
    qeltGlobalSymbols().clear();
    EXPECT_EQ(list, qeltLookupStringList("paths"));
    EXPECT_EQ(qeltEncodeList(list), registryValue(HKEY_CURRENT_USER, globalKey, "paths").text);
}

} // namespace
