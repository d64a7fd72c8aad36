#include "qeltexecutable.h"
#include "qeltexecutablelist.h"
#include "qeltfile.h"
#include "qeltfilelist.h"
#include "qelttestenvironment.h"

#include <QDir>

#include <climits>
#include <memory>
#include <vector>

namespace {

class FileListTest : public IsolatedTest {};

QStringList pathsOf(const TQeltFileList& list)
{
    QStringList paths;
    for (const TQeltFile* file : list)
        paths.append(file->path());
    return paths;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST_F(FileListTest, APathIsHeldOnce)
{
    QDir::setCurrent(tempPath());
    TQeltFileList list;
    ASSERT_NE(nullptr, list.add(path("bin/tool")));
    EXPECT_EQ(nullptr, list.add(path("bin/tool")));
    EXPECT_EQ(nullptr, list.add("bin/tool")) << "relative to the current directory";
    EXPECT_EQ(nullptr, list.add(path("bin/../bin/./tool")));
    EXPECT_EQ(1, list.count());

    auto refused = std::make_unique<TQeltFile>(path("bin/tool"));
    EXPECT_FALSE(list.insert(refused.get())); // the caller keeps a refused file
    EXPECT_EQ(1, list.count());
}

TEST_F(FileListTest, PathsThatDifferInCaseAreTwoFiles)
{
    TQeltFileList list;
    EXPECT_NE(nullptr, list.add("/opt/Bin/tool"));
    EXPECT_NE(nullptr, list.add("/opt/bin/tool"));
    EXPECT_NE(nullptr, list.add("/opt/bin/TOOL"));
    EXPECT_EQ(3, list.count());
}

TEST_F(FileListTest, NewFilesGoToTheBackOrWithPrependToTheFront)
{
    const QStringList added = {"/a", "/b", "/c"};
    TQeltFileList appending;
    TQeltFileList prepending(true);
    for (const QString& file : added) {
        appending.add(file);
        prepending.add(file);
    }
    EXPECT_EQ(added, pathsOf(appending));
    EXPECT_EQ((QStringList{"/c", "/b", "/a"}), pathsOf(prepending));
    EXPECT_TRUE(prepending.isPrepending());
}

TEST_F(FileListTest, ClearForgetsThePaths)
{
    TQeltFileList list;
    list.add("/a");
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_NE(nullptr, list.add("/a"));
    EXPECT_EQ(nullptr, list.at(1));
}

TEST_F(FileListTest, AnExecutableListMakesExecutables)
{
    TQeltExecutableList list;
    TQeltFile* file = list.add("/opt/tool");
    ASSERT_NE(nullptr, dynamic_cast<TQeltExecutable*>(file));
    EXPECT_TRUE(static_cast<TQeltExecutable*>(file)->kind().isEmpty());
    EXPECT_EQ(nullptr, list.add("/opt/tool"));
}

TEST_F(FileListTest, SortingOrdersByTypeThenBaseNameThenPath)
{
    TQeltFileList list;
    list.insert(new TQeltFile("/z/beta.exe", 1000));
    list.insert(new TQeltFile("/b/alpha.exe", 1000));
    list.insert(new TQeltFile("/a/alpha.exe", 1000));
    list.insert(new TQeltFile("/y/zeta", 5));
    list.insert(new TQeltFile("/x/Beta", 1000));
    list.insert(new TQeltFile("/a/alpha.com", 1000));
    list.sort();
    EXPECT_EQ((QStringList{"/y/zeta", "/x/Beta", "/a/alpha.com", "/a/alpha.exe", "/b/alpha.exe", "/z/beta.exe"}),
              pathsOf(list));
}

TEST_F(FileListTest, TheComparisonIsAStrictWeakOrdering)
{
    // Pairs of records with equal texts are what a sort meets when another
    // list's records or copies are compared.
    std::vector<std::unique_ptr<TQeltFile>> files;
    for (const char* file : {"/a/x", "/a/x", "/b/x", "/a/y", "/a/Y", "/c/x.exe"})
        files.push_back(std::make_unique<TQeltFile>(file));
    files.push_back(std::make_unique<TQeltFile>("/a/x", 3));
    files.push_back(std::make_unique<TQeltFile>("/a/x", INT_MIN));
    files.push_back(std::make_unique<TQeltFile>("/a/x", INT_MAX));

    const TQeltFileList list;
    const auto compare = [&](size_t i, size_t j) { return sign(list.compareItems(files[i].get(), files[j].get())); };
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(0, compare(i, i));
        for (size_t j = 0; j < files.size(); ++j) {
            EXPECT_EQ(-compare(j, i), compare(i, j)) << i << " " << j;
            for (size_t k = 0; k < files.size(); ++k) {
                if (compare(i, j) <= 0 && compare(j, k) <= 0) {
                    EXPECT_LE(compare(i, k), 0) << i << " " << j << " " << k;
                }
            }
        }
    }
    EXPECT_EQ(0, compare(0, 1)) << "two records of the same file";
}

} // namespace
