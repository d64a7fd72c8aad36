#include "msitestpackages.h"
#include "qelttestenvironment.h"

using namespace msitest;

namespace {

// A record of the Property row ProductVersion = "1.2.3".
class RecordTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        fDatabase = openPackage("sample-x86.msi");
        ASSERT_NE(0u, fDatabase);
        ASSERT_EQ(0u,
            MsiDatabaseOpenViewW(fDatabase, u"SELECT * FROM `Property` WHERE `Property` = 'ProductVersion'", &fView));
        ASSERT_EQ(0u, MsiViewExecute(fView, 0));
        ASSERT_EQ(0u, MsiViewFetch(fView, &fRecord));
    }
    void TearDown() override
    {
        MsiCloseHandle(fRecord);
        MsiCloseHandle(fView);
        MsiCloseHandle(fDatabase);
        IsolatedTest::TearDown();
    }

    MSIHANDLE fDatabase = 0, fView = 0, fRecord = 0;
};

TEST_F(RecordTest, AValueFitsOnlyWhenItsLengthIsBelowTheBufferSize)
{
    const struct {
        const char* what;
        UINT field;
        bool withBuffer;
        DWORD size;
        UINT result;
        DWORD length; // *len afterwards
        QString text; // the buffer afterwards ("untouched" when left alone)
    } cases[] = {
        {"size 0", 2, true, 0, ERROR_MORE_DATA, 5, "untouched"},
        {"size equal to the length", 2, true, 5, ERROR_MORE_DATA, 5, "untouched"},
        {"size length + 1", 2, true, 6, ERROR_SUCCESS, 5, "1.2.3"},
        {"large buffer", 2, true, 100, ERROR_SUCCESS, 5, "1.2.3"},
        {"null buffer", 2, false, 0, ERROR_SUCCESS, 5, "untouched"},
        {"key field", 1, true, 100, ERROR_SUCCESS, 14, "ProductVersion"},
        {"field past the end", 3, true, 100, ERROR_SUCCESS, 0, ""},
        {"far past the end", 0xFFFFFFFFu, true, 100, ERROR_SUCCESS, 0, ""},
        {"field 0 without template", 0, true, 100, ERROR_SUCCESS, 0, ""},
    };
    for (const auto& c : cases) {
        WCHAR buffer[100];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        const QString untouched = QString(100, QLatin1Char('#'));
        DWORD length = c.size;
        EXPECT_EQ(c.result, MsiRecordGetStringW(fRecord, c.field, c.withBuffer ? buffer : nullptr, &length)) << c.what;
        EXPECT_EQ(c.length, length) << c.what;
        const QString text = buffer[0] == u'#' ? QString::fromUtf16(buffer, 100) : QString::fromUtf16(buffer);
        EXPECT_EQ(c.text == "untouched" ? untouched : c.text, text) << c.what;
    }
}

TEST_F(RecordTest, NullArgumentsAndClosedRecordsAreRefused)
{
    WCHAR buffer[16];
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER), MsiRecordGetStringW(fRecord, 1, buffer, nullptr));
    EXPECT_EQ(0u, MsiRecordGetStringW(fRecord, 1, nullptr, nullptr));
    DWORD length = 16;
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiRecordGetStringW(fView, 1, buffer, &length));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiRecordClearData(fDatabase));
}

TEST_F(RecordTest, ClearingEmptiesEveryField)
{
    EXPECT_EQ(0u, MsiRecordClearData(fRecord));
    EXPECT_EQ("", field(fRecord, 1));
    EXPECT_EQ("", field(fRecord, 2));
}

TEST_F(RecordTest, FormattingWithoutTemplateNumbersTheFields)
{
    DWORD length = 0;
    WCHAR none[1];
    EXPECT_EQ(UINT(ERROR_MORE_DATA), MsiFormatRecordW(0, fRecord, none, &length));
    const QString expected = "1: ProductVersion 2: 1.2.3 ";
    EXPECT_EQ(DWORD(expected.size()), length);
    std::u16string buffer(length + 1, u'\0');
    ++length;
    EXPECT_EQ(0u, MsiFormatRecordW(0, fRecord, buffer.data(), &length));
    EXPECT_EQ(expected, QString::fromUtf16(buffer.c_str()));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiFormatRecordW(0, fView, buffer.data(), &length));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiFormatRecordW(fDatabase, fRecord, buffer.data(), &length));
}

} // namespace
