#include "qeltglobals.h"
#include "qeltpluginbase.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"
#include "textcompare.h"
#include "qeltxmlelement.h"
#include "registrytext.h"

#include <QObject>

#include <functional>
#include <memory>

namespace {

const QString korvale = "Software\\Korvale";

// An object with its own settings prefix, as plug-ins and actions have.
class TPrefixedObject : public TQeltPluginBase {
public:
    TPrefixedObject(const QString& prefix, QObject* parent = nullptr)
        : TQeltPluginBase(parent, "Prefixed")
        , fPrefix(prefix)
    {
    }
    QString paramName() const override { return fPrefix; }

private:
    QString fPrefix;
};

class PluginBaseTest : public IsolatedTest {};

TEST_F(PluginBaseTest, ObjectsAreTheirOwnClassToTheMetaObjectSystem)
{
    TQeltPluginBase base(nullptr, "Setup");
    QObject* object = &base;
    EXPECT_EQ(&base, qobject_cast<TQeltPluginBase*>(object));
    EXPECT_STREQ("TQeltPluginBase", base.metaObject()->className());
    QObject plain;
    EXPECT_EQ(nullptr, qobject_cast<TQeltPluginBase*>(&plain));
    EXPECT_EQ(nullptr, base.manager());
}

TEST_F(PluginBaseTest, PersistedStringsLandUnderTheParameterName)
{
    struct SCase {
        const char* prefix; // null: the object's name
        QString subkey;
        const char* settingsKey;
    };
    const SCase cases[] = {
        {nullptr, korvale + "\\zkfw\\global\\Setup", "Setup/x"},
        {"/qvkfw/Setup", korvale + "\\qvkfw\\Setup", "/qvkfw/Setup/x"},
        {"/qvkfw/Setup/SetupInstallAction", korvale + "\\qvkfw\\Setup\\SetupInstallAction",
         "/qvkfw/Setup/SetupInstallAction/x"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.settingsKey);
        std::unique_ptr<TQeltPluginBase> object(c.prefix ? new TPrefixedObject(c.prefix)
                                                         : new TQeltPluginBase(nullptr, "Setup"));
        EXPECT_EQ(c.settingsKey, object->settingsKey("x"));
        object->setString("x", "kept", true);
        EXPECT_EQ("kept", registryText(HKEY_CURRENT_USER, c.subkey, "x"));
        EXPECT_EQ("kept", object->lookupString("x"));
        EXPECT_EQ("kept", qeltReadSetting(c.settingsKey));
        EXPECT_FALSE(qeltGlobalSymbols().contains(c.settingsKey)) << "a string is the object's own";
    }
}

TEST_F(PluginBaseTest, AStringNotPersistedLastsForTheObjectOnly)
{
    {
        TPrefixedObject first("/qvkfw/Setup");
        first.setString("x", "this run", false);
        EXPECT_EQ("this run", first.lookupString("x"));
    }
    EXPECT_FALSE(registryKeyPresent(HKEY_CURRENT_USER, korvale));
    TPrefixedObject later("/qvkfw/Setup");
    EXPECT_TRUE(later.lookupString("x").isNull());
}

TEST_F(PluginBaseTest, OwnValuesComeBeforeTheSetting)
{
    TPrefixedObject object("/qvkfw/Setup");
    qeltWriteSetting("/qvkfw/Setup/x", "stored", true);
    EXPECT_EQ("stored", object.lookupString("x"));
    object.setString("x", "own", false);
    EXPECT_EQ("own", object.lookupString("x"));
    EXPECT_EQ("stored", object.readSetting("x"));

    object.symbols().define("x");
    EXPECT_TRUE(object.lookupString("x").isNull()) << "a Defined symbol hides the setting";
    int target = 0;
    object.setPointer("x", &target);
    EXPECT_TRUE(object.lookupString("x").isNull()) << "so does a Pointer symbol";
    object.symbols().remove("x");
    EXPECT_EQ("stored", object.lookupString("x"));
}

// The typed setters publish the text as the global symbol named with the
// settings key; the object itself sees the value only through the setting.
TEST_F(PluginBaseTest, TypedValuesReachTheObjectOnlyThroughTheSetting)
{
    struct SCase {
        const char* key;
        std::function<void(TQeltPluginBase&, bool)> set;
        std::function<QString(const TQeltPluginBase&)> read; // the typed lookup as text
        QString text; // the global symbol's and the setting's text
        QString notPersisted;
        QString persisted;
    };
    const SCase cases[] = {
        {"n", [](TQeltPluginBase& o, bool p) { o.setInt("n", 3, p); },
         [](const TQeltPluginBase& o) { return QString::number(o.lookupInt("n")); }, "3", "0", "3"},
        {"d", [](TQeltPluginBase& o, bool p) { o.setDouble("d", 1234567.0, p); },
         [](const TQeltPluginBase& o) { return QString::number(o.lookupDouble("d"), 'f', 1); }, "1.23457e+06",
         "0.0", "1234570.0"},
        {"l", [](TQeltPluginBase& o, bool p) { o.setStringList("l", {"a:b", "c!"}, p); },
         [](const TQeltPluginBase& o) { return o.lookupStringList("l").join('|'); }, "a!{58}b:c!{33}", "",
         "a:b|c!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString("/qvkfw/Setup/%1").arg(c.key);
        TPrefixedObject object("/qvkfw/Setup");
        c.set(object, false);
        EXPECT_EQ(str(c.notPersisted), str(c.read(object)));
        EXPECT_FALSE(object.symbols().contains(c.key)) << "the own table is not touched";
        EXPECT_EQ(str(c.text), str(qeltLookupString(key)));
        EXPECT_TRUE(qeltReadSetting(key).isNull());

        c.set(object, true);
        EXPECT_EQ(str(c.text), str(qeltReadSetting(key)));
        EXPECT_EQ(str(c.persisted), str(c.read(object)));
        EXPECT_FALSE(object.symbols().contains(c.key));
        TPrefixedObject later("/qvkfw/Setup");
        EXPECT_EQ(str(c.persisted), str(c.read(later)));
    }
}

TEST_F(PluginBaseTest, AValueNotPersistedLeavesAnOlderSettingInForce)
{
    qeltWriteSetting("/qvkfw/Setup/n", "7", true);
    qeltWriteSetting("/qvkfw/Setup/d", "7.5", true);
    TPrefixedObject object("/qvkfw/Setup");
    object.setInt("n", 3, false);
    object.setDouble("d", 2.5, false);
    EXPECT_EQ(7, object.lookupInt("n"));
    EXPECT_EQ(7.5, object.lookupDouble("d"));
    EXPECT_EQ("3", qeltLookupString("/qvkfw/Setup/n"));
    EXPECT_EQ("2.5", qeltLookupString("/qvkfw/Setup/d"));

    object.symbols().setInt("n", 4);
    object.symbols().setDouble("d", 2.5);
    EXPECT_EQ(4, object.lookupInt("n")) << "an own Int symbol comes before the setting";
    EXPECT_EQ(2.5, object.lookupDouble("d")) << "so does an own Double symbol";
}

TEST_F(PluginBaseTest, NumbersFromSettingsAreZeroWhenAbsentOrNotNumbers)
{
    TPrefixedObject object("/qvkfw/Setup");
    qeltWriteSetting("/qvkfw/Setup/word", "12abc", true);
    qeltWriteSetting("/qvkfw/Setup/hex", "0x10", true);
    qeltWriteSetting("/qvkfw/Setup/negative", "-42", true);
    EXPECT_EQ(0, object.lookupInt("missing"));
    EXPECT_EQ(0.0, object.lookupDouble("missing"));
    EXPECT_EQ(0, object.lookupInt("word"));
    EXPECT_EQ(0.0, object.lookupDouble("word"));
    EXPECT_EQ(0, object.lookupInt("hex"));
    EXPECT_EQ(-42, object.lookupInt("negative"));
    object.setString("own", "5", false);
    EXPECT_EQ(0, object.lookupInt("own")) << "an own String symbol is no Int: the (absent) setting answers";
}

TEST_F(PluginBaseTest, PointerKindsAreOwnValuesOnly)
{
    TPrefixedObject object("/qvkfw/Setup");
    QObject target;
    int data = 0;
    auto* table = new TQeltSymbolTable;
    object.setObject("o", &target);
    object.setPointer("p", &data);
    object.setTable("t", table);
    EXPECT_EQ(2, table->refCount());
    table->deref();
    EXPECT_EQ(&target, object.lookupObject("o"));
    EXPECT_EQ(&data, object.lookupPointer("p"));
    EXPECT_EQ(table, object.lookupTable("t"));
    EXPECT_EQ(nullptr, object.lookupObject("p"));
    EXPECT_EQ(nullptr, object.lookupPointer("o"));
    EXPECT_EQ(nullptr, object.lookupTable("o"));
    EXPECT_FALSE(registryKeyPresent(HKEY_CURRENT_USER, korvale));
}

TEST_F(PluginBaseTest, TheMessageFactoryCarriesTheObjectAndLooksUpRecursively)
{
    TQeltPluginBase object(nullptr, "Setup");
    TQeltXmlElement node(nullptr, "page");
    const TQeltMessageFactory factory = object.messageFactory(&node, "@default", 1);
    EXPECT_EQ(&object, factory.plugin());
    EXPECT_EQ(&node, factory.node());
    EXPECT_EQ("@default", factory.context());
    EXPECT_EQ(1, factory.flags());
    EXPECT_TRUE(factory.isRecursive());
}

} // namespace
