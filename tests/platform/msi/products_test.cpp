#include "msitestinstall.h"

using namespace msitest;

namespace {

class StandInProductTest : public InstallTest { };

TEST_F(StandInProductTest, ProductStates)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    const struct {
        const char16_t* code;
        INSTALLSTATE state;
    } cases[] = {
        {u"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", INSTALLSTATE_DEFAULT},
        {u"{6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8}", INSTALLSTATE_DEFAULT},
        {u"{00000000-0000-0000-0000-000000000000}", INSTALLSTATE_UNKNOWN},
        {u"6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8", INSTALLSTATE_INVALIDARG},
        {u"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E}", INSTALLSTATE_INVALIDARG},
        {u"{ZZ1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", INSTALLSTATE_INVALIDARG},
        {u"", INSTALLSTATE_INVALIDARG},
        {nullptr, INSTALLSTATE_INVALIDARG},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.state, MsiQueryProductStateW(c.code)) << (c.code ? QString::fromUtf16(c.code).toStdString() : "null");
}

TEST_F(StandInProductTest, OpeningAndReadingProperties)
{
    MSIHANDLE product = 0;
    EXPECT_EQ(UINT(ERROR_UNKNOWN_PRODUCT), MsiOpenProductW(qeltwin::wide(kSampleCode), &product));
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    ASSERT_EQ(ERROR_SUCCESS, MsiOpenProductW(qeltwin::wide(kSampleCode), &product));

    WCHAR buffer[16];
    DWORD length = 16;
    EXPECT_EQ(ERROR_SUCCESS, MsiGetProductPropertyW(product, u"ProductVersion", buffer, &length));
    EXPECT_EQ("1.2.3", QString::fromUtf16(buffer, length));
    EXPECT_EQ(5u, length);
    length = 5;
    EXPECT_EQ(UINT(ERROR_MORE_DATA), MsiGetProductPropertyW(product, u"ProductVersion", buffer, &length));
    EXPECT_EQ(5u, length);
    length = 0;
    EXPECT_EQ(UINT(ERROR_MORE_DATA), MsiGetProductPropertyW(product, u"ProductName", nullptr, &length));
    EXPECT_EQ(11u, length);
    length = 16;
    buffer[0] = 'x';
    EXPECT_EQ(ERROR_SUCCESS, MsiGetProductPropertyW(product, u"NoSuchProperty", buffer, &length));
    EXPECT_EQ(0u, length);
    EXPECT_EQ(0, buffer[0]);
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiGetProductPropertyW(product + 1000, u"ProductVersion", buffer, &length));
    EXPECT_EQ(ERROR_SUCCESS, MsiCloseHandle(product));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiGetProductPropertyW(product, u"ProductVersion", buffer, &length));
}

// What was registered is what the product answers, even where its cached package says nothing.
TEST_F(StandInProductTest, RegisteredValuesWin)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    const QString properties = QString(kProductsKey) + kSamplePacked + "\\InstallProperties";
    const QString cached = registryValue(properties, "LocalPackage", KEY_WOW64_32KEY);
    ASSERT_EQ(0, QProcess::execute("msibuild", {cached, "-q", "DELETE FROM `Property` WHERE `Property` = 'ProductVersion'"}));
    MSIHANDLE product = 0;
    ASSERT_EQ(ERROR_SUCCESS, MsiOpenProductW(qeltwin::wide(kSampleCode), &product));
    WCHAR buffer[64];
    DWORD length = 64;
    EXPECT_EQ(ERROR_SUCCESS, MsiGetProductPropertyW(product, u"ProductVersion", buffer, &length));
    EXPECT_EQ("1.2.3", QString::fromUtf16(buffer, length));
    MsiCloseHandle(product);
}

TEST_F(StandInProductTest, PatchNeedsItsProduct)
{
    EXPECT_EQ(UINT(ERROR_PATCH_TARGET_NOT_FOUND),
              MsiApplyPatchW(qeltwin::wide(package("sample-patch.msp")), nullptr, INSTALLTYPE_DEFAULT, u""));
    EXPECT_EQ(UINT(ERROR_PATCH_PACKAGE_OPEN_FAILED),
              MsiApplyPatchW(qeltwin::wide(path("missing.msp")), nullptr, INSTALLTYPE_DEFAULT, u""));
    ASSERT_EQ(ERROR_SUCCESS, install(package("namesake-1.0.0.msi")));
    EXPECT_EQ(UINT(ERROR_PATCH_TARGET_NOT_FOUND),
              MsiApplyPatchW(qeltwin::wide(package("sample-patch.msp")), nullptr, INSTALLTYPE_DEFAULT, u""));
}

TEST_F(StandInProductTest, PatchBringsItsFilesAndVersion)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    const QString properties = QString(kProductsKey) + kSamplePacked + "\\InstallProperties";
    const QString oldCache = registryValue(properties, "LocalPackage", KEY_WOW64_32KEY);
    ASSERT_EQ(ERROR_SUCCESS,
              MsiApplyPatchW(qeltwin::wide(package("sample-patch.msp")), nullptr, INSTALLTYPE_DEFAULT, u""));
    EXPECT_EQ("The sample product's only file, patched.\n",
              readText(drive() + "/Program Files (x86)/Qelt Sample/readme.txt"));
    EXPECT_EQ("1.2.4", registryValue(QString(kUninstallKey) + kSampleCode, "DisplayVersion", KEY_WOW64_32KEY));
    const QString newCache = registryValue(properties, "LocalPackage", KEY_WOW64_32KEY);
    EXPECT_NE(oldCache, newCache);
    EXPECT_FALSE(QFileInfo::exists(oldCache));
    const MSIHANDLE cached = openPackageAt(newCache);
    ASSERT_NE(0u, cached);
    EXPECT_EQ("1.2.4", propertyRows(cached).value("ProductVersion"));
    MsiCloseHandle(cached);
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi"), "REMOVE=ALL"));
    EXPECT_EQ(QStringList(), productFiles());
}

} // namespace
