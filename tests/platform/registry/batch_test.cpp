#include "qelttestenvironment.h"
#include "registrybatch.h"
#include "winreg.h"
#include "winstring.h"

#include <string>

namespace {

class RegistryBatchTest : public IsolatedTest {
protected:
    static QString text(const QString& key, const QString& name, REGSAM view = 0)
    {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qeltwin::wide(key), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
            return "<no key>";
        WCHAR data[256];
        DWORD size = sizeof data;
        const LONG read =
            RegQueryValueExW(handle, qeltwin::wide(name), nullptr, nullptr, reinterpret_cast<LPBYTE>(data), &size);
        RegCloseKey(handle);
        return read == ERROR_SUCCESS ? QString::fromUtf16(data).section(QChar(0), 0, 0) : "<no value>";
    }
};

TEST_F(RegistryBatchTest, ChangesLandTogetherInTheirViews)
{
    qputenv("QELT_WOW64", "1");
    qeltreg::Batch batch;
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, "SOFTWARE\\A\\B", "name", "thirty-two");
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\A\\B", "name", "sixty-four");
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\A\\C\\D", "gone", "x");
    batch.removeTree(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\A\\C");
    batch.removeTree(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\Missing");
    batch.removeValue(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\Missing", "x");
    ASSERT_EQ(ERROR_SUCCESS, batch.commit());
    EXPECT_EQ("thirty-two", text("SOFTWARE\\A\\B", "name", KEY_WOW64_32KEY));
    EXPECT_EQ("thirty-two", text("SOFTWARE\\WOW6432Node\\A\\B", "name", KEY_WOW64_64KEY));
    EXPECT_EQ("sixty-four", text("SOFTWARE\\A\\B", "name", KEY_WOW64_64KEY));
    EXPECT_EQ("<no key>", text("SOFTWARE\\A\\C", "gone", KEY_WOW64_64KEY));
    qeltreg::Batch removal;
    removal.removeValue(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\A\\B", "name");
    ASSERT_EQ(ERROR_SUCCESS, removal.commit());
    EXPECT_EQ("<no value>", text("SOFTWARE\\A\\B", "name", KEY_WOW64_64KEY));
}

TEST_F(RegistryBatchTest, AKeyRemovedAndWrittenAgainInOneBatchIsANewKey)
{
    qeltreg::Batch batch;
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\Again\\Key", "old", "x");
    batch.removeTree(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\Again");
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "SOFTWARE\\Again\\Key", "new", "y");
    batch.setString(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "software\\again\\KEY", "other", "z");
    ASSERT_EQ(ERROR_SUCCESS, batch.commit());
    EXPECT_EQ("<no value>", text("SOFTWARE\\Again\\Key", "old", KEY_WOW64_64KEY));
    EXPECT_EQ("y", text("SOFTWARE\\Again\\Key", "new", KEY_WOW64_64KEY));
    EXPECT_EQ("z", text("SOFTWARE\\Again\\Key", "other", KEY_WOW64_64KEY));
}

TEST_F(RegistryBatchTest, ARefusedBatchWritesNothing)
{
    qputenv("QELT_REGISTRY_READONLY", "HKCU");
    qeltreg::Batch batch;
    batch.setString(HKEY_LOCAL_MACHINE, 0, "SOFTWARE\\First", "name", "x");
    batch.setString(HKEY_CURRENT_USER, 0, "Software\\Second", "name", "y");
    EXPECT_EQ(ERROR_ACCESS_DENIED, batch.commit());
    EXPECT_EQ("<no key>", text("SOFTWARE\\First", "name"));
    qeltreg::Batch root;
    root.setString(HKEY_LOCAL_MACHINE, 0, "SOFTWARE\\First", "name", "x");
    root.removeTree(HKEY_LOCAL_MACHINE, 0, "");
    EXPECT_EQ(ERROR_ACCESS_DENIED, root.commit());
    EXPECT_EQ("<no key>", text("SOFTWARE\\First", "name"));
    qeltreg::Batch foreign;
    foreign.setString(reinterpret_cast<HKEY>(uintptr_t(0x1234)), 0, "x", "name", "x");
    EXPECT_EQ(ERROR_INVALID_PARAMETER, foreign.commit());
}

} // namespace
