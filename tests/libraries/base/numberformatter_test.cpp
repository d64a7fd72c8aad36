#include "qeltlog.h"
#include "qeltnumberformatter.h"
#include "qelttestenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
    int flags;
    int unit;
    double value;
    const char* expected;
};

class NumberFormatterTest : public IsolatedTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(NumberFormatterTest, FormatsTheValue)
{
    const FormatCase& c = GetParam();
    TQeltNumberFormatter formatter(c.flags, c.unit);
    EXPECT_EQ(QString(c.expected), formatter.format(c.value)) << "value " << c.value;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, NumberFormatterTest, ::testing::Values(
    // long names, automatic unit: singular up to one, plural above
    FormatCase{2, -1, 0, "0 byte"},
    FormatCase{2, -1, 1, "1 byte"},
    FormatCase{2, -1, 2, "2 bytes"},
    FormatCase{2, -1, 1024, "1024 bytes"},
    FormatCase{2, -1, 1025, "1 kilobyte"},
    FormatCase{2, -1, 1536, "1 kilobyte"},
    FormatCase{2, -1, 3000000, "2 megabytes"},
    FormatCase{2, -1, 1048576, "1024 kilobytes"},
    FormatCase{2, -1, 5.0 * 1024 * 1024 * 1024, "5 gigabytes"},
    FormatCase{2, -1, 3.0 * 1024 * 1024 * 1024 * 1024 * 1024, "3072 terabytes"},
    // short names never use a singular
    FormatCase{1, -1, 5000, "4KB"},
    FormatCase{1, -1, 1, "1B"},
    FormatCase{3, -1, 1, "1B"},
    // fixed units
    FormatCase{2, 2, 1048576, "1 megabyte"},
    FormatCase{2, 1, 512, "0 kilobyte"},
    // thousands separator
    FormatCase{6, 0, 123456789012.0, "123,456,789,012 bytes"},
    FormatCase{6, 0, 12345, "12,345 bytes"},
    FormatCase{6, 0, 999, "999 bytes"},
    FormatCase{4, 0, 1234, "1,234"},
    // no unit names: the digits alone
    FormatCase{0, -1, 2048, "2"},
    // values no integer can hold are clamped, not undefined
    FormatCase{4, 0, std::nan(""), "0"},
    FormatCase{0, 0, kInf, "9223372036854775807"},
    FormatCase{0, 0, -kInf, "-9223372036854775808"},
    FormatCase{0, 0, 1e30, "9223372036854775807"}));

TEST(NumberFormatter, IntegerOverloadsAgreeWithDouble)
{
    TQeltNumberFormatter formatter(2, -1);
    EXPECT_EQ("3 kilobytes", formatter.format(3 * 1024 + 1));
    EXPECT_EQ("4 gigabytes", formatter.format(qint64(4) * 1024 * 1024 * 1024 + 1));
}

TEST(NumberFormatter, FlagsSwitchTheNameLists)
{
    TQeltNumberFormatter formatter(2, -1);
    formatter.setFlags(1);
    EXPECT_EQ("2KB", formatter.format(2048.5));
    formatter.setFlags(4); // neither name bit: the short names stay
    EXPECT_EQ("2KB", formatter.format(2048.5));
}

TEST(NumberFormatter, BuiltInNameListsSetTheMatchingFlag)
{
    TQeltNumberFormatter formatter(4, -1);
    formatter.setUnitNames({"%1 bytes", "%1 kilobytes", "%1 megabytes", "%1 gigabytes", "%1 terabytes"}, {});
    EXPECT_EQ(6, formatter.flags());
    formatter.setUnitNames({"%1B", "%1KB", "%1MB", "%1GB", "%1TB"}, {});
    EXPECT_EQ(5, formatter.flags());
    formatter.setUnitNames({"%1 o", "%1 Ko", "%1 Mo", "%1 Go", "%1 To"}, {"%1 octet"});
    EXPECT_EQ(5, formatter.flags());
    EXPECT_EQ("1 octet", formatter.format(1.0));
    EXPECT_EQ("2 Ko", formatter.format(3000.0));
}

class NumberFormatterTextTest : public IsolatedTest {};

TEST_F(NumberFormatterTextTest, NonNumericTextGivesNullAndADebugLine)
{
    const QString logFile = path("run.log");
    qeltLog().open(logFile);
    TQeltNumberFormatter formatter(2, -1);
    EXPECT_TRUE(formatter.format(QString("twelve")).isNull());
    EXPECT_EQ("2 bytes", formatter.format(QString("2")));
    qeltLog().close();

    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(" : Cannot format twelve as a number\n"));
}

TEST_F(NumberFormatterTextTest, SeparatorComesFromTheCatalogue)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(QELT_TEST_CATALOGUE_DIR "/numberformatter_de.qm")));
    QCoreApplication::installTranslator(&german);
    TQeltNumberFormatter formatter(6, 0);
    EXPECT_EQ("1.234.567 bytes", formatter.format(1234567.0));
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ("1,234,567 bytes", formatter.format(1234567.0));
}

} // namespace
