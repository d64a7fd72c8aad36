#include "qelttestenvironment.h"
#include "shellexecute.h"
#include "winstring.h"

#include <QDir>
#include <QUrl>

#include <optional>

namespace {

intptr_t code(HINSTANCE answer)
{
    return reinterpret_cast<intptr_t>(answer);
}

class ShellExecuteTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        qeltSetShellOpener([this](const QUrl& url) {
            opened.push_back(url);
            return accept;
        });
    }
    void TearDown() override
    {
        qeltSetShellOpener({});
        IsolatedTest::TearDown();
    }

    // Opens file with the default verb; answers what reached the opener.
    std::optional<QUrl> open(const QString& file, const QString& directory = QString(), intptr_t* answer = nullptr)
    {
        opened.clear();
        const HINSTANCE result = ShellExecuteW(nullptr, nullptr, qeltwin::wide(file), nullptr,
                                               directory.isNull() ? nullptr : qeltwin::wide(directory), SW_SHOW);
        if (answer)
            *answer = code(result);
        if (opened.empty())
            return std::nullopt;
        return opened.back();
    }

    std::vector<QUrl> opened;
    bool accept = true;
};

TEST_F(ShellExecuteTest, AddressesReachTheOpenerAsTheyStand)
{
    intptr_t answer = 0;
    EXPECT_EQ(QUrl("https://www.example.com/de/"), open("https://www.example.com/de/", QString(), &answer));
    EXPECT_GT(answer, 32);
    EXPECT_EQ(QUrl("mailto:disc@example.com"), open("mailto:disc@example.com"));
}

TEST_F(ShellExecuteTest, LocalPathsBecomeFileUrlsAgainstTheGivenOrCurrentDirectory)
{
    const QString disc = path("disc");
    QDir().mkpath(disc + "/docs");
    ASSERT_TRUE(QDir::setCurrent(disc));
    EXPECT_EQ(QUrl::fromLocalFile(disc), open("."));
    EXPECT_EQ(QUrl::fromLocalFile(disc + "/docs"), open("docs"));
    EXPECT_EQ(QUrl::fromLocalFile(disc + "/docs"), open("docs", tempPath() + "\\disc"));
    EXPECT_EQ(QUrl::fromLocalFile(disc + "/docs"), open(disc + "\\docs"));
}

TEST_F(ShellExecuteTest, RefusalsAnswerTheShellsErrorCodes)
{
    intptr_t answer = 0;
    EXPECT_EQ(std::nullopt, open("missing", QString(), &answer));
    EXPECT_EQ(SE_ERR_FNF, answer);
    EXPECT_EQ(std::nullopt, open("", QString(), &answer));
    EXPECT_EQ(SE_ERR_FNF, answer);

    EXPECT_EQ(SE_ERR_NOASSOC, code(ShellExecuteW(nullptr, u"print", u"https://example.com/", nullptr, nullptr, SW_SHOW)));
    EXPECT_EQ(SE_ERR_NOASSOC, code(ShellExecuteW(nullptr, u"open", u"https://example.com/", u"/q", nullptr, SW_SHOW)));
    EXPECT_GT(code(ShellExecuteW(nullptr, u"OPEN", u"https://example.com/", u"", nullptr, SW_SHOW)), 32);

    accept = false;
    EXPECT_TRUE(open("https://example.com/", QString(), &answer).has_value());
    EXPECT_EQ(SE_ERR_NOASSOC, answer);
}

} // namespace
