#include "formatmessage.h"
#include "lasterror.h"
#include "localmem.h"
#include "qelttestenvironment.h"
#include "userlocale.h"

#include <QString>

namespace {

class MessagesTest : public IsolatedTest {
protected:
    // The text the installer's error reporting asks for.
    static QString systemText(DWORD code)
    {
        LPWSTR text = nullptr;
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS
                                                | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                            nullptr, code, GetUserDefaultLangID(), reinterpret_cast<LPWSTR>(&text), 0,
                                            nullptr);
        const QString result = length ? QString::fromUtf16(text, length) : QString();
        LocalFree(text);
        return result;
    }
};

TEST_F(MessagesTest, EveryReportedCodeHasItsSystemTextWithTheLineBreak)
{
    struct {
        DWORD code;
        QString text;
    } const cases[] = {
        {2, "The system cannot find the file specified."},
        {5, "Access is denied."},
        {6, "The handle is invalid."},
        {87, "The parameter is incorrect."},
        {234, "More data is available."},
        {259, "No more data is available."},
        {110, "The system cannot open the device or file specified."},
        {126, "The specified module could not be found."},
        {127, "The specified procedure could not be found."},
        {1608, "Unknown property."},
        {1609, "Handle is in an invalid state."},
        {1615, "SQL query syntax invalid or unsupported."},
        {1627, "Function failed during execution."},
        {1602, "User cancelled installation."},
        {1603, "Fatal error during installation."},
        {1605, "This action is only valid for products that are currently installed."},
        {1612, "The installation source for this product is not available."},
        {1618, "Another installation is already in progress."},
        {1619, "This installation package could not be opened. Verify that the package exists"},
        {1620, "This installation package could not be opened. Contact the application vendor"},
        {1626, "Function could not be executed."},
        {1638, "Another version of this product is already installed."},
        {1639, "Invalid command line argument."},
        {1641, "The requested operation completed successfully. The system will be restarted"},
        {1642, "The upgrade cannot be installed by the Windows Installer service"},
        {3010, "The requested operation is successful. Changes will not be effective until the system is rebooted."},
    };
    for (const auto& c : cases) {
        const QString text = systemText(c.code);
        EXPECT_TRUE(text.startsWith(c.text)) << c.code << ": " << text.toStdString();
        EXPECT_TRUE(text.endsWith("\r\n")) << c.code;
        EXPECT_EQ(1, text.count('\n')) << c.code;
    }
}

TEST_F(MessagesTest, OtherCodesHaveNoText)
{
    for (DWORD code : {0u, 1u, 3u, 1601u, 1628u, 3011u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(systemText(code).isEmpty()) << code;
        EXPECT_EQ(DWORD(ERROR_MR_MID_NOT_FOUND), GetLastError()) << code;
    }
}

TEST_F(MessagesTest, ACallersBufferMustHoldTheTextAndItsNull)
{
    const DWORD length = 19; // "Access is denied.\r\n"
    WCHAR buffer[64];
    EXPECT_EQ(0u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, length, nullptr));
    EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(length, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, length + 1, nullptr));
    EXPECT_EQ("Access is denied.\r\n", QString::fromUtf16(buffer));

    EXPECT_EQ(17u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr, 5, 0, buffer,
                                  64, nullptr));
    EXPECT_EQ("Access is denied.", QString::fromUtf16(buffer));

    EXPECT_EQ(0u, FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"text", 5, 0, buffer, 64, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(MessagesTest, LocaleNamesMapToTheirIdentifiers)
{
    struct {
        const char16_t* name;
        LCID lcid;
    } const cases[] = {
        {u"en-US", 1033}, {u"en-GB", 2057}, {u"de-DE", 1031}, {u"fr-FR", 1036}, {u"es-ES", 3082},
        {u"it-IT", 1040}, {u"ja-JP", 1041}, {u"ko-KR", 1042}, {u"zh-CN", 2052}, {u"zh-TW", 1028},
        {u"pt-BR", 1046}, {u"nl-NL", 1043}, {u"sv-SE", 1053}, {u"ru-RU", 1049}, {u"de-AT", 3079},
        {u"fr-CA", 3084}, {u"EN-us", 1033}, {u"xx-YY", 0},    {u"de_DE", 0},    {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lcid, LocaleNameToLCID(c.name, 0)) << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(0u, LocaleNameToLCID(nullptr, 0));
}

TEST_F(MessagesTest, TheUserLocaleComesFromTheSystemLocale)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(1033u, GetUserDefaultLCID()) << "the test main fixes en_US";
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=de_DE.UTF-8", "QELT_TEST_EXPECT=1031"}));
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=zh_TW.UTF-8", "QELT_TEST_EXPECT=1028"}));
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=C", "QELT_TEST_EXPECT=4096"}));
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=eo_XX.UTF-8", "QELT_TEST_EXPECT=4096"}));
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=de_DE.UTF-8", "QELT_LCID=2057", "QELT_TEST_EXPECT=2057"}));
        return;
    }
    const LCID expected = qEnvironmentVariable("QELT_TEST_EXPECT").toUInt();
    EXPECT_EQ(expected, GetUserDefaultLCID());
    EXPECT_EQ(LANGID(expected), GetUserDefaultLangID());
}

} // namespace
