/*
 * Checks the conversion of Windows path spellings to host paths and the joining of a directory
 * with a name. The conversion swaps separators only, while the join also yields an absolute path,
 * falling back on the current directory.
 */
#include "hostpath.h"
#include "qelttestenvironment.h"

#include <QDir>

namespace {

class HostPathTest : public IsolatedTest {};

TEST_F(HostPathTest, BackslashesBecomeSlashesAndNothingElseChanges)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"disc\\setup\\setup.xml", "disc/setup/setup.xml"},
        {"\\\\server\\share", "//server/share"},
        {"mixed/levels\\here\\", "mixed/levels/here/"},
        {"..\\up\\.\\again", "../up/./again"},
        {"/already/host", "/already/host"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qeltHostPath(QString::fromUtf8(c.path))) << c.path;
}

// Callers tell an absent setting from an empty one after the conversion.
TEST_F(HostPathTest, NullStaysNullAndEmptyStaysEmpty)
{
    EXPECT_TRUE(qeltHostPath(QString()).isNull());
    // QStringLiteral of an empty text is empty but not null, unlike the default QString above, so
    // the two inputs differ only in that.
    const QString empty = qeltHostPath(QStringLiteral(""));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST_F(HostPathTest, JoinPlacesARelativeNameBelowTheDirectory)
{
    const QString root = tempPath();
    const QString windowsRoot = QString(root).replace('/', '\\');
    // A name that is absolute after conversion replaces the directory, as with /opt/elsewhere; an
    // empty, null or relative directory is resolved against the current one, so relative\dir and x
    // give relative/dir/x below it.
    const struct {
        QString directory;
        QString name;
        QString expected;
    } cases[] = {
        {root, "setup.xml", root + "/setup.xml"},
        {windowsRoot, "doc\\readme.txt", root + "/doc/readme.txt"},
        {root + "\\", "a\\b", root + "/a/b"},
        {root, "/opt/elsewhere\\file", "/opt/elsewhere/file"},
        {"", "here.txt", QDir::currentPath() + "/here.txt"},
        {QString(), "here.txt", QDir::currentPath() + "/here.txt"},
        {"relative\\dir", "x", QDir::currentPath() + "/relative/dir/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qeltJoinHostPath(c.directory, c.name)) << c.directory.toStdString() << " + "
                                                                    << c.name.toStdString();
}

} // namespace
