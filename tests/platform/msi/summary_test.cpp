#include "msitestpackages.h"
#include "qelttestenvironment.h"

using namespace msitest;

namespace {

class SummaryTest : public IsolatedTest {
protected:
    static MSIHANDLE summaryOf(const QString& name)
    {
        MSIHANDLE summary = 0;
        EXPECT_EQ(0u, MsiGetSummaryInformationW(0, qeltwin::wide(package(name)), 0, &summary));
        return summary;
    }

    static QString text(MSIHANDLE summary, UINT id)
    {
        WCHAR buffer[2048];
        DWORD length = 2048;
        UINT type = 0;
        if (MsiSummaryInfoGetPropertyW(summary, id, &type, nullptr, nullptr, buffer, &length) != ERROR_SUCCESS
            || type != VT_LPSTR)
            return QStringLiteral("<none>");
        return QString::fromUtf16(buffer, int(length));
    }
};

TEST_F(SummaryTest, PropertiesComeWithTheirWindowsTypes)
{
    const struct {
        const char* package;
        UINT id;
        UINT type;
        QString text;
        INT integer;
    } cases[] = {
        {"sample-x86.msi", PID_TEMPLATE, VT_LPSTR, "Intel;1033", 0},
        {"sample-x64.msi", PID_TEMPLATE, VT_LPSTR, "x64;1033", 0},
        {"sample-x86.msi", PID_SUBJECT, VT_LPSTR, "Qelt Sample", 0},
        {"sample-x86.msi", PID_AUTHOR, VT_LPSTR, "Korvale", 0},
        {"sample-x86.msi", PID_COMMENTS, VT_LPSTR, "A sample package of the tests", 0},
        {"sample-x86.msi", PID_PAGECOUNT, VT_I4, "", 200},
        {"sample-x86.msi", PID_CREATE_DTM, VT_FILETIME, "", 0},
        {"sample-x86.msi", PID_LASTPRINTED, VT_EMPTY, "", 0},
        {"long-values.msi", PID_REVNUMBER, VT_LPSTR, "{2C3D4E5F-6071-4283-94A5-B6C7D8E9F001}", 0},
        {"long-values.msi", PID_CHARCOUNT, VT_I4, "", 0},
        {"long-values.msi", PID_CREATE_DTM, VT_EMPTY, "", 0},
    };
    for (const auto& c : cases) {
        const MSIHANDLE summary = summaryOf(c.package);
        UINT type = 99;
        INT integer = -1;
        FILETIME time{};
        WCHAR buffer[256] = {0};
        DWORD length = 256;
        EXPECT_EQ(0u, MsiSummaryInfoGetPropertyW(summary, c.id, &type, &integer, &time, buffer, &length))
            << c.package << " " << c.id;
        EXPECT_EQ(c.type, type) << c.package << " " << c.id;
        if (c.type == VT_LPSTR) {
            EXPECT_EQ(c.text, QString::fromUtf16(buffer, int(length))) << c.package << " " << c.id;
        } else if (c.type == VT_I4) {
            EXPECT_EQ(c.integer, integer) << c.package << " " << c.id;
        } else if (c.type == VT_FILETIME) {
            EXPECT_NE(0u, time.dwHighDateTime) << c.package << " " << c.id;
        }
        MsiCloseHandle(summary);
    }
}

TEST_F(SummaryTest, LongTextsAnswerTheirLengthAndFitAtLengthPlusOne)
{
    const MSIHANDLE summary = summaryOf("long-values.msi");
    const struct {
        UINT id;
        DWORD length;
    } cases[] = {{PID_SUBJECT, 1023}, {PID_AUTHOR, 1500}};
    for (const auto& c : cases) {
        std::u16string buffer(2048, u'\0');
        DWORD length = c.length;
        UINT type = 0;
        EXPECT_EQ(UINT(ERROR_MORE_DATA),
            MsiSummaryInfoGetPropertyW(summary, c.id, &type, nullptr, nullptr, buffer.data(), &length));
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(UINT(VT_LPSTR), type);
        length = 0;
        EXPECT_EQ(0u, MsiSummaryInfoGetPropertyW(summary, c.id, nullptr, nullptr, nullptr, nullptr, &length));
        EXPECT_EQ(c.length, length);
        length = c.length + 1;
        EXPECT_EQ(0u, MsiSummaryInfoGetPropertyW(summary, c.id, nullptr, nullptr, nullptr, buffer.data(), &length));
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(c.length, DWORD(QString::fromUtf16(buffer.c_str()).size()));
    }
    MsiCloseHandle(summary);
}

TEST_F(SummaryTest, AnOpenDatabaseGivesTheSameSummary)
{
    const MSIHANDLE database = openPackage("sample-x64.msi");
    MSIHANDLE summary = 0;
    ASSERT_EQ(0u, MsiGetSummaryInformationW(database, nullptr, 0, &summary));
    EXPECT_EQ("x64;1033", text(summary, PID_TEMPLATE));
    EXPECT_EQ(0u, MsiCloseHandle(database));
    EXPECT_EQ("Qelt Sample", text(summary, PID_SUBJECT));
    EXPECT_EQ(UINT(ERROR_FUNCTION_FAILED), MsiSummaryInfoPersist(summary));
    MsiCloseHandle(summary);
}

TEST_F(SummaryTest, FailuresAnswerWindowsCodes)
{
    MSIHANDLE summary = 0;
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiGetSummaryInformationW(4711, nullptr, 0, &summary));
    EXPECT_EQ(UINT(ERROR_OPEN_FAILED), MsiGetSummaryInformationW(0, qeltwin::wide(path("missing.msi")), 0, &summary));
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER), MsiGetSummaryInformationW(0, nullptr, 0, &summary));
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER),
        MsiGetSummaryInformationW(0, qeltwin::wide(package("sample-x86.msi")), 0, nullptr));
    summary = summaryOf("sample-x86.msi");
    UINT type = 0;
    EXPECT_EQ(UINT(ERROR_UNKNOWN_PROPERTY),
        MsiSummaryInfoGetPropertyW(summary, 20, &type, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE),
        MsiSummaryInfoGetPropertyW(0, PID_TITLE, &type, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiSummaryInfoPersist(0));
    EXPECT_EQ(0u, MsiCloseHandle(summary));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiCloseHandle(summary));
}

} // namespace
