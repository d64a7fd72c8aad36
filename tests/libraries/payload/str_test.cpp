#include "memmanage.h"
#include "qeltstr.h"
#include "str.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::string;

Bytes convert(const Bytes& input, int from, int to, int space, int* ok)
{
    Bytes output(size_t(space), '\x55');
    *ok = ustr_convert(input.data(), int(input.size()), from, output.data(), space, to);
    return output;
}

struct Text {
    explicit Text(const char* value) : text(value ? ustr_new_utf8(value) : ustr_new()) {}
    ~Text() { ustr_free(text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    std::string value() const { return text->buffer ? text->buffer : "<none>"; }
    ustr_t* text;
};

std::string valueOf(ustr_t* text)
{
    std::string value = !text ? "<absent>" : text->buffer ? text->buffer : "<none>";
    ustr_free(text);
    return value;
}

TEST(Codecs, MeasureCountsTheTargetBytesWithTerminator)
{
    struct Case {
        Bytes data;
        int from, to, expected;
    };
    const std::vector<Case> cases = {
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF16LE, 8},
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF8, 4},
        {"abc", USTR_ENC_UTF8, USTR_ENC_ASCII, 4},
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF32, 16},
        {Bytes("abc\0", 4), USTR_ENC_UTF8, USTR_ENC_UTF8, 5},
        // The mark that precedes the first character is counted.
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF16, 10},
        {"", USTR_ENC_UTF8, USTR_ENC_UTF16, 2},
        {"\xF0\x9F\x98\x80", USTR_ENC_UTF8, USTR_ENC_UTF16BE, 6},
        {"\xF0\x9F\x98\x80", USTR_ENC_UTF8, USTR_ENC_UTF8, 5},
        {Bytes("\xFE\xFF\x00\x41\x00\x00", 6), USTR_ENC_UTF16, USTR_ENC_UTF8, 3},
        {Bytes("\x41\x00\x00\x00", 4), USTR_ENC_UTF32, USTR_ENC_UTF8, 2},
        {"ab", USTR_ENC_ASCII, USTR_ENC_UTF32, 12},
        // A character that cannot be decoded makes the measure 0.
        {Bytes("\xD8\x3D\x00\x41", 4), USTR_ENC_UTF16BE, USTR_ENC_UTF8, 0},
        {"abc", 6, USTR_ENC_UTF8, 0},
        {"abc", USTR_ENC_UTF8, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.data) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        EXPECT_EQ(ustr_measure(c.data.data(), int(c.data.size()), c.from, c.to), c.expected);
    }
}

TEST(Codecs, ConvertsBetweenEncodings)
{
    struct Case {
        Bytes input;
        int from, to;
        Bytes expected; // terminator included
    };
    const Bytes grin = "\xF0\x9F\x98\x80";
    const std::vector<Case> cases = {
        {grin, USTR_ENC_UTF8, USTR_ENC_UTF16BE, Bytes("\xD8\x3D\xDE\x00\x00\x00", 6)},
        {grin, USTR_ENC_UTF8, USTR_ENC_UTF16LE, Bytes("\x3D\xD8\x00\xDE\x00\x00", 6)},
        {grin, USTR_ENC_UTF8, USTR_ENC_UTF16, Bytes("\xFF\xFE\x3D\xD8\x00\xDE\x00\x00", 8)},
        {grin, USTR_ENC_UTF8, USTR_ENC_UTF32, Bytes("\x00\xF6\x01\x00\x00\x00\x00\x00", 8)},
        {grin, USTR_ENC_UTF8, USTR_ENC_ASCII, Bytes("?\0", 2)},
        {Bytes("\xD8\x3D\xDE\x00", 4), USTR_ENC_UTF16BE, USTR_ENC_UTF8, grin + Bytes(1, '\0')},
        {Bytes("\x3D\xD8\x00\xDE", 4), USTR_ENC_UTF16LE, USTR_ENC_UTF8, grin + Bytes(1, '\0')},
        // A 5-byte sequence is consumed whole and becomes one "?".
        {"\xF8\x88\x80\x80\x80", USTR_ENC_UTF8, USTR_ENC_UTF8, Bytes("?\0", 2)},
        // A stray continuation byte decodes as a code point of its own value.
        {"\x80", USTR_ENC_UTF8, USTR_ENC_UTF8, Bytes("\xC2\x80\0", 3)},
        {"\xC3", USTR_ENC_ASCII, USTR_ENC_UTF8, Bytes("?\0", 2)},
        {"\xC3\xA9", USTR_ENC_UTF8, USTR_ENC_ASCII, Bytes("?\0", 2)},
        {"\xC3\xA9", USTR_ENC_UTF8, USTR_ENC_UTF16LE, Bytes("\xE9\x00\x00\x00", 4)},
        // Byte-order marks select the order and are dropped.
        {Bytes("\xFE\xFF\x00\x41\x00\x00", 6), USTR_ENC_UTF16, USTR_ENC_UTF8, Bytes("A\0", 2)},
        {Bytes("\xFF\xFE\x41\x00\x00\x00", 6), USTR_ENC_UTF16, USTR_ENC_UTF8, Bytes("A\0", 2)},
        {Bytes("\x41\x00\x00\x00", 4), USTR_ENC_UTF16, USTR_ENC_UTF8, Bytes("A\0", 2)},
        {Bytes("\x41\x00\x00\x00\x42\x00\x00\x00", 8), USTR_ENC_UTF32, USTR_ENC_ASCII, Bytes("AB\0", 3)},
        // Conversion stops at a NUL character.
        {Bytes("ab\0cd", 5), USTR_ENC_UTF8, USTR_ENC_UTF8, Bytes("ab\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        int ok = 0;
        const Bytes output = convert(c.input, c.from, c.to, int(c.expected.size()), &ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(output, c.expected);
        // The measure gives at least the space the conversion needs (a NUL
        // inside the data is counted besides the terminator).
        EXPECT_GE(ustr_measure(c.input.data(), int(c.input.size()), c.from, c.to), int(c.expected.size()));
    }
}

TEST(Codecs, FailuresLeaveTheirMessageInTheLastErrorRecord)
{
    struct Case {
        Bytes input;
        int from, to, space;
        uint32_t code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {Bytes("\xD8\x3D\x00\x41", 4), USTR_ENC_UTF16BE, USTR_ENC_UTF8, 16, USTR_ERROR_WARNING, "unpaired high surrogate"},
        {Bytes("\xDC\x00", 2), USTR_ENC_UTF16BE, USTR_ENC_UTF8, 16, USTR_ERROR_WARNING, "unpaired low surrogate"},
        {Bytes("\x00", 1), USTR_ENC_UTF16BE, USTR_ENC_UTF8, 16, USTR_ERROR_ERROR,
         "from buffer overflow in private_str_decode_utf16BE"},
        {Bytes("\xD8\x3D", 2), USTR_ENC_UTF16BE, USTR_ENC_UTF8, 16, USTR_ERROR_ERROR, "from buffer overflow"},
        {Bytes("\x3D\xD8\x41\x00", 4), USTR_ENC_UTF16LE, USTR_ENC_UTF8, 16, USTR_ERROR_WARNING, "unpaired high surrogate"},
        {Bytes("\x00\xDC", 2), USTR_ENC_UTF16LE, USTR_ENC_UTF8, 16, USTR_ERROR_WARNING, "unpaired low surrogate"},
        {Bytes("\x41", 1), USTR_ENC_UTF16LE, USTR_ENC_UTF8, 16, USTR_ERROR_ERROR,
         "from buffer overflow in private_str_decode_utf16BE"},
        {Bytes("\x3D\xD8", 2), USTR_ENC_UTF16LE, USTR_ENC_UTF8, 16, USTR_ERROR_ERROR, "from buffer overflow"},
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF8, 3, USTR_ERROR_ERROR, "to buffer overflow"},
        {"abc", USTR_ENC_UTF8, USTR_ENC_UTF16LE, 6, USTR_ERROR_ERROR, "to buffer overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " " + ::testing::PrintToString(c.input));
        ustr_set_error(0, "", 0);
        int ok = 1;
        convert(c.input, c.from, c.to, c.space, &ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(ustr_error_code(), c.code);
        EXPECT_EQ(ustr_error_message(), c.message);
        EXPECT_STREQ(ustr_error_file(), "libraries\\payload\\str");
        EXPECT_GT(ustr_error_line(), 0);
        // A later success does not clear the record.
        convert("x", USTR_ENC_UTF8, USTR_ENC_UTF8, 2, &ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(ustr_error_message(), c.message);
    }
}

TEST(Codecs, EncodersNeverWritePastTheirSpace)
{
    for (int to = USTR_ENC_ASCII; to <= USTR_ENC_UTF32; ++to) {
        for (int space = 0; space < 12; ++space) {
            Bytes output(16, '\x55');
            const Bytes input = "\xF0\x9F\x98\x80" "ab";
            ustr_convert(input.data(), int(input.size()), USTR_ENC_UTF8, output.data(), space, to);
            for (int i = space; i < 16; ++i)
                ASSERT_EQ(output[size_t(i)], '\x55') << "encoding " << to << " space " << space;
        }
    }
}

TEST(Text, ToBufferAsksForOneByteMoreThanTheMeasure)
{
    Text abc("abc");
    char output[16] = {};
    int size = 5; // the measured size
    EXPECT_EQ(ustr_to_buffer(abc.text, output, &size, USTR_ENC_UTF8), 0);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(ustr_to_buffer(abc.text, output, &size, USTR_ENC_UTF8), 5);
    EXPECT_STREQ(output, "abc");
    EXPECT_EQ(ustr_write(abc.text, output, 4, USTR_ENC_UTF8), 0);
    EXPECT_EQ(ustr_write(abc.text, output, 5, USTR_ENC_UTF8), 5);
    EXPECT_EQ(ustr_write(abc.text, output, 16, 9), 0);

    Text none(nullptr);
    output[0] = 'x';
    size = 4;
    EXPECT_EQ(ustr_to_buffer(none.text, output, &size, USTR_ENC_UTF8), 0);
    EXPECT_EQ(output[0], 0);
}

TEST(Text, AStrayLeadByteNeverTakesInAnAsciiByte)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const std::vector<Case> cases = {
        {"caf\xE9/x", "caf?/x"},
        {"\xC3\\y", "?\\y"},
        {"\xE2\x82x", "?\xC2\x82x"},
        {"\xC3\xA9/", "\xC3\xA9/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Text text(c.in);
        EXPECT_EQ(text.value(), c.out);
    }
}

TEST(Text, EncodingBlocksAreTerminated)
{
    Text word("A\xC3\xA9");
    char* ascii = ustr_to_ascii(word.text);
    EXPECT_STREQ(ascii, "A?");
    mem_free(ascii);
    char* be = ustr_to_utf16be(word.text);
    EXPECT_EQ(Bytes(be, 6), Bytes("\x00\x41\x00\xE9\x00\x00", 6));
    mem_free(be);
    char16_t* wide = ustr_to_wide(word.text);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], u'A');
    EXPECT_EQ(wide[1], u'\u00E9');
    EXPECT_EQ(wide[2], 0);
    mem_free(wide);
    Text none(nullptr);
    EXPECT_EQ(ustr_to_utf8(none.text), nullptr);
}

TEST(Text, SplitOperations)
{
    struct Case {
        const char* name;
        ustr_t* (*split)(ustr_t*, const char*);
        const char* input;
        const char* separator;
        std::string part;
        std::string rest;
    };
    const std::string marker = std::string("__iNtErNaL") + "oFfSeT:" + std::to_string(1234);
    const std::vector<Case> cases = {
        {"tail", ustr_split_tail, "C:\\build\\dir\\setup.xml", "\\", "setup.xml", "C:\\build\\dir"},
        {"tail none", ustr_split_tail, "setup.xml", "\\", "setup.xml", ""},
        {"tail first", ustr_split_tail, "\\x", "\\", "x", ""},
        {"tail multi", ustr_split_tail, "a::b::c", "::", "c", "a::b"},
        {"tail set", ustr_split_tail_set, marker.c_str(), ":", "1234", "__iNtErNaLoFfSeT"},
        {"tail set run", ustr_split_tail_set, "a;,;b", ";,", "b", "a"},
        {"tail set none", ustr_split_tail_set, "abc", ":", "abc", "abc"},
        {"tail set one byte", ustr_split_tail_set, "a", ":", "<absent>", "a"},
        {"head", ustr_split_head, "one;two;three", ";", "one", "two;three"},
        {"head none", ustr_split_head, "one", ";", "one", ""},
        {"head ascii", ustr_split_head, "\xC3\xA9;x", ";", "??", "x"},
        {"head set", ustr_split_head_set, "one;,;two", ";,", "one", "two"},
        {"head set none", ustr_split_head_set, "one", ";", "one", ""},
        {"head set empty", ustr_split_head_set, "", ";", "<absent>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text text(c.input);
        EXPECT_EQ(valueOf(c.split(text.text, c.separator)), c.part);
        EXPECT_EQ(text.value(), c.rest);
    }
    EXPECT_EQ(ustr_find_last("\\abc", "\\"), 0);
    EXPECT_EQ(ustr_find_last("a\\b\\c", "\\"), 3);
    EXPECT_EQ(ustr_find_last("abc", "\\"), -1);
}

TEST(Text, JoinAndPrependPutOneSeparatorAtTheSeam)
{
    struct Case {
        const char* path;
        const char* part;
        std::string joined;
        std::string prepended;
    };
    const std::vector<Case> cases = {
        {"C:\\temp", "setup.xml", "C:\\temp\\setup.xml", "setup.xml\\C:\\temp"},
        {"C:\\temp\\", "\\setup.xml", "C:\\temp\\setup.xml", "\\setup.xml\\C:\\temp\\"},
        {"C:\\temp\\", "setup.xml", "C:\\temp\\setup.xml", "setup.xml\\C:\\temp\\"},
        {"C:\\", "x", "C:\\x", "x\\C:\\"},
        {"a/b", "c", "a/b\\c", "c\\a/b"},
        {"", "x", "\\x", "x\\"},
        {nullptr, "x", "x", "x"},
        {"a", "", "a", "a"},
        {"\\a", "b\\", "\\a\\b\\", "b\\a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path ? c.path : "<none>") + " + " + c.part);
        Text joined(c.path), prepended(c.path), part(c.part);
        ustr_join(joined.text, part.text, '\\');
        ustr_prepend(prepended.text, part.text, '\\');
        EXPECT_EQ(joined.value(), c.joined);
        EXPECT_EQ(prepended.value(), c.prepended);
    }
}

TEST(Text, StorageOperations)
{
    Text a("hello");
    EXPECT_EQ(ustr_length(a.text), 5);
    EXPECT_EQ(ustr_char_at(a.text, 1), 'e');
    EXPECT_EQ(ustr_char_at(a.text, 5), 0);
    EXPECT_EQ(ustr_char_at(a.text, -1), 0);
    ASSERT_TRUE(ustr_reserve(a.text, 3));
    EXPECT_EQ(a.value(), "he");
    Text b("xyz");
    EXPECT_EQ(ustr_copy(b.text, a.text), 3);
    EXPECT_EQ(a.value(), "xyz");
    EXPECT_EQ(ustr_append(a.text, b.text), 6);
    EXPECT_EQ(a.value(), "xyzxyz");

    Text none(nullptr), empty("");
    EXPECT_TRUE(ustr_is_empty(none.text));
    EXPECT_TRUE(ustr_is_empty(empty.text));
    EXPECT_TRUE(ustr_is_empty(nullptr));
    EXPECT_LT(ustr_compare(none.text, empty.text), 0);
    EXPECT_EQ(ustr_compare(none.text, nullptr), 0);
    EXPECT_LT(ustr_compare(empty.text, b.text), 0);
    EXPECT_GT(ustr_compare(a.text, b.text), 0);
    EXPECT_EQ(ustr_copy(none.text, a.text), 0);
    EXPECT_EQ(a.text->buffer, nullptr);

    char* storage = ustr_buffer(b.text, 40);
    ASSERT_NE(storage, nullptr);
    EXPECT_GE(b.text->capacity, 41);
    EXPECT_EQ(b.value(), "xyz");

    // An invalid encoding leaves the text as it was.
    EXPECT_EQ(ustr_set_data(b.text, "q", 1, 17), 1);
    EXPECT_EQ(b.value(), "xyz");
}

TEST(TStrTest, BytesReadAsAsciiLoseTheirNonAsciiLetters)
{
    const char* word = "G\xC3\xBCnt\xC3\xA9r";
    const TStr fromBytes(word);
    EXPECT_STREQ(fromBytes.str()->buffer, "G??nt??r");
    const TStr fromToolkit(QString::fromUtf8(word));
    EXPECT_STREQ(fromToolkit.str()->buffer, word);
    EXPECT_EQ(fromToolkit.toQString(), QString::fromUtf8(word));
    EXPECT_EQ(fromToolkit.length(), 8);
    EXPECT_STREQ(fromToolkit.ascii(), "G?nt?r");

    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80");
    EXPECT_EQ(TStr(emoji).toQString(), emoji);
}

TEST(TStrTest, NullAndEmptyToolkitStringsStayApart)
{
    EXPECT_EQ(TStr(QString()).str(), nullptr);
    EXPECT_TRUE(TStr(QString()).toQString().isNull());
    const TStr empty{QString("")};
    ASSERT_NE(empty.str(), nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.toQString().isNull());
    EXPECT_TRUE(TStr::null().isEmpty());
    // A leading byte-order mark reads as the mark.
    EXPECT_EQ(TStr(QString(QChar(0xFEFF)) + "ab").toQString(), QString("ab"));
}

TEST(TStrTest, TheAsciiCopyFollowsEveryChange)
{
    TStr value("abc");
    EXPECT_STREQ(value.ascii(), "abc");
    value.setUtf8("d\xC3\xA9");
    EXPECT_STREQ(value.ascii(), "d?");
    value += TStr("!");
    EXPECT_STREQ(value.ascii(), "d?!");
    value = QString("xy");
    EXPECT_STREQ(value.ascii(), "xy");
    TStr tail = value.tail("x");
    EXPECT_STREQ(tail.ascii(), "y");
    EXPECT_STREQ(value.ascii(), "");
}

TEST(TStrTest, ValueSemantics)
{
    TStr a("left");
    TStr b = a;
    b.append(TStr("-more"));
    EXPECT_EQ(a, TStr("left"));
    EXPECT_EQ(b, TStr("left-more"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a + TStr("-more"), b);
    a = a;
    EXPECT_EQ(a, TStr("left"));
    a = TStr();
    EXPECT_EQ(a.str(), nullptr);
    TStr path("C:\\temp");
    path.join(TStr("setup.xml"), '\\');
    EXPECT_EQ(path, TStr("C:\\temp\\setup.xml"));
    EXPECT_EQ(path.head("\\"), TStr("C:"));
    EXPECT_EQ(path, TStr("temp\\setup.xml"));
    EXPECT_EQ(path.at(0), 't');

    char output[8];
    int size = 8;
    EXPECT_EQ(TStr("ab").toUtf8(output, size), 4);
    EXPECT_STREQ(output, "ab");
    EXPECT_EQ(TStr("ab").toBufferUtf16LE(output, 8), 8);
    EXPECT_EQ(Bytes(output, 6), Bytes("a\0b\0\0\0", 6));
    TStr fromUnits;
    EXPECT_TRUE(fromUnits.setUtf16BE("\x00h\x00i", 4));
    EXPECT_EQ(fromUnits.toQString(), QString("hi"));
}

} // namespace
