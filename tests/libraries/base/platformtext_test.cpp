#include "qeltplatform.h"
#include "qelttestenvironment.h"

#include <cmath>
#include <limits>

namespace {

class PlatformTextTest : public IsolatedTest {};

TEST_F(PlatformTextTest, WordWrapBreaksBeforeWordsThatReachTheWidth)
{
    struct {
        QString text;
        unsigned width;
        QString wrapped;
    } const cases[] = {
        {"one two three", 8, "one two \nthree"},
        {"aa bb cc dd", 6, "aa bb \ncc dd"},
        {"a\nb", 10, "a\nb"},
        {"a\tb", 10, "a\nb"},
        {"line one\r\nline two", 40, "line one\n\nline two"},
        {QString("a") + QChar(0x00A0) + "b", 10, QString("a") + QChar(0x00A0) + "b"},
        {QString("a") + QChar(0x2029) + "b", 10, "a\nb"},
        {"word", 4, "\nword"},
        {"abc def", 3, "\nabc \ndef"},
        {"short", 80, "short"},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wrapped, qeltWordWrap(c.text, c.width)) << c.text.toStdString() << " / " << c.width;
}

TEST_F(PlatformTextTest, ByteCountTextDropsTheFraction)
{
    struct {
        double bytes;
        QString text;
    } const cases[] = {
        {0, "0 bytes"},
        {1536.9, "1536 bytes"},
        {-2.5, "-2 bytes"},
        {5e12, "5000000000000 bytes"},
        {1e300, "9223372036854775807 bytes"},
        {std::numeric_limits<double>::quiet_NaN(), "0 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, qeltByteCountText(c.bytes)) << c.bytes;
}

} // namespace
