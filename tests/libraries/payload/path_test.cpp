#include "memmanage.h"
#include "path.h"
#include "payloadtestsupport.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace {

struct Text {
    explicit Text(const std::string& value) : text(ustr_new_utf8(value.c_str())) {}
    ~Text() { ustr_free(text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    std::string value() const { return text->buffer ? text->buffer : "<none>"; }
    ustr_t* text;
};

std::string valueOf(ustr_t* text)
{
    std::string value = text && text->buffer ? text->buffer : "<none>";
    ustr_free(text);
    return value;
}

TEST(PathText, TailHeadAndComponents)
{
    struct Case {
        std::string path;
        std::string tail, tailRest, head, headRest, fileName, directory;
    };
    const std::vector<Case> cases = {
        {"C:\\build\\dir\\setup.xml", "setup.xml", "C:\\build\\dir", "C:", "build\\dir\\setup.xml", "setup.xml",
         "C:\\build\\dir"},
        {"setup.xml", "setup.xml", "", "setup.xml", "", "setup.xml", ""},
        {"\\x", "x", "", "", "x", "x", ""},
        {"a/b/c", "a/b/c", "", "a/b/c", "", "c", "a\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Text forTail(c.path), forHead(c.path), forName(c.path), forDirectory(c.path);
        EXPECT_EQ(valueOf(path_tail(forTail.text)), c.tail);
        EXPECT_EQ(forTail.value(), c.tailRest);
        EXPECT_EQ(valueOf(path_head(forHead.text)), c.head);
        EXPECT_EQ(forHead.value(), c.headRest);
        EXPECT_EQ(valueOf(path_file_name(forName.text)), c.fileName);
        EXPECT_EQ(valueOf(path_directory(forDirectory.text)), c.directory);
    }
    Text file("dir/archive.tar.gz");
    EXPECT_EQ(valueOf(path_extension(file.text)), "gz");
    EXPECT_EQ(file.value(), "dir\\archive.tar");
}

using PathFiles = PayloadTest;

TEST_F(PathFiles, MakeAndRemoveDirectoriesLevelByLevel)
{
    const std::string base = QFile::encodeName(tempPath()).toStdString();
    Text deep(base + "/a/b");
    EXPECT_EQ(path_mkdir(deep.text, 0755), 0);
    EXPECT_TRUE(QFileInfo(path("a/b")).isDir());
    EXPECT_TRUE(path_exists(deep.text));

    int created = -1;
    Text deeper(base + "/a/b/c/d");
    EXPECT_EQ(path_mkdir_counted(deeper.text, 0755, &created), 0);
    EXPECT_EQ(created, 2);

    Text again(base + "/a/b/c/d");
    EXPECT_EQ(path_rmdir(again.text), 0);
    EXPECT_FALSE(QFileInfo::exists(path("a/b/c/d")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    Text middle(base + "/a/b/c");
    EXPECT_EQ(path_rmdir(middle.text), 0);
    // Only the full path goes while it exists; the next call then takes the
    // empty level above it.
    EXPECT_TRUE(QFileInfo(path("a/b")).isDir());
    Text removeB(base + "/a/b");
    EXPECT_EQ(path_rmdir(removeB.text), 0);
    EXPECT_TRUE(QFileInfo(path("a")).isDir());
    Text removeAgain(base + "/a/b");
    EXPECT_NE(path_rmdir(removeAgain.text), 0);
    EXPECT_FALSE(QFileInfo::exists(path("a")));
    EXPECT_TRUE(QFileInfo(tempPath()).isDir());
}

TEST_F(PathFiles, FilesOpenStatUnlinkAndCreateRefusesLinks)
{
    const std::string base = QFile::encodeName(tempPath()).toStdString();
    Text file(base + "/f\xC3\xA9.txt");
    FILE* stream = path_fopen(file.text, "wb");
    ASSERT_NE(stream, nullptr);
    fputs("abc", stream);
    fclose(stream);
    EXPECT_TRUE(QFileInfo::exists(path(QString::fromUtf8("f\xC3\xA9.txt"))));
    hostfs_status status;
    EXPECT_EQ(path_stat(file.text, &status), 0);
    EXPECT_EQ(status.size, 3);
    EXPECT_EQ(status.mode & 0170000u, 0100000u);

    Text empty("");
    EXPECT_EQ(path_fopen(empty.text, "rb"), nullptr);

    writeFile("precious", "keep");
    ASSERT_TRUE(QFile::link(path("precious"), path("link")));
    Text link(base + "/link");
    EXPECT_EQ(path_fcreate(link.text), nullptr);
    EXPECT_EQ(payloadtest::readAll(path("precious")), QByteArray("keep"));

    EXPECT_EQ(path_unlink(file.text), 0);
    EXPECT_FALSE(path_exists(file.text));

    Text directory(base);
    const QString before = QDir::currentPath();
    EXPECT_TRUE(path_chdir(directory.text));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(tempPath()).canonicalFilePath());
    QDir::setCurrent(before);
}

} // namespace
