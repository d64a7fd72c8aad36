#include "msidamagedpackages.h"
#include "msisummarystream.h"
#include "msitestinstall.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

using namespace msitest;

namespace {

class DamagedPackageTest : public InstallTest {
protected:
    // The damaged copy of c, written below the test's folder.
    QString damaged(const SDamagedPackage& c)
    {
        const QString target = path(c.name);
        EXPECT_TRUE(writeDamaged(package(c.source), target, c.changes)) << c.name;
        return target;
    }
};

// A process that runs one thread checks in a fork of itself, one with more
// through the checker program: both answer alike.
TEST_F(DamagedPackageTest, OpeningAnswersTheErrorInsteadOfCrashing)
{
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads ? "with a second thread" : "with one thread");
        std::promise<void> release;
        std::thread second;
        if (threads)
            second = std::thread([done = release.get_future()] { done.wait(); });
        for (const SDamagedPackage& c : damagedPackages()) {
            SCOPED_TRACE(c.name);
            const QString file = damaged(c);
            MSIHANDLE database = 0;
            EXPECT_EQ(ERROR_OPEN_FAILED, MsiOpenDatabaseW(qeltwin::wide(file), MSIDBOPEN_READONLY, &database));
            EXPECT_EQ(0u, database);
            MSIHANDLE summary = 0;
            EXPECT_EQ(ERROR_OPEN_FAILED, MsiGetSummaryInformationW(0, qeltwin::wide(file), 0, &summary));
            EXPECT_EQ(ERROR_INSTALL_PACKAGE_INVALID, MsiInstallProductW(qeltwin::wide(file), u""));
            EXPECT_TRUE(productFiles().isEmpty());
            QFile::remove(path(c.name));
        }
        const MSIHANDLE sound = openPackageAt(package(damagedPackages().at(0).source));
        EXPECT_NE(0u, sound);
        if (sound)
            MsiCloseHandle(sound);
        if (threads) {
            release.set_value();
            second.join();
        }
    }
}

TEST_F(DamagedPackageTest, MsiexecExitsWithTheErrorAndItsMessage)
{
    for (const SDamagedPackage& c : damagedPackages()) {
        SCOPED_TRACE(c.name);
        QProcess process;
        process.setProgram(QStringLiteral(QELT_MSIEXEC));
        process.setArguments({"/i", damaged(c), "/qn"});
        process.start();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
        EXPECT_EQ(ERROR_INSTALL_PACKAGE_INVALID & 0xFF, process.exitCode());
        EXPECT_TRUE(process.readAllStandardError().contains(
            "msiexec: This installation package could not be opened. Contact the application vendor to verify that "
            "this is a valid Windows Installer package."));
    }
}

// The verdict belongs to the file as it is: a package that is damaged after
// it was read, or mended after it was refused, is checked again.
TEST_F(DamagedPackageTest, AVerdictFollowsTheFileItWasMadeFor)
{
    const SDamagedPackage c = damagedPackages().at(3);
    const QString file = path("changing.msi");
    const auto opens = [&] {
        const MSIHANDLE database = openPackageAt(file);
        if (database)
            MsiCloseHandle(database);
        return database != 0;
    };
    const auto replaceWith = [&](bool damage) {
        QFile::remove(file);
        ASSERT_TRUE(damage ? writeDamaged(package(c.source), file, c.changes) : QFile::copy(package(c.source), file));
    };
    for (const bool damage : {false, true, false, true}) {
        SCOPED_TRACE(damage);
        replaceWith(damage);
        EXPECT_EQ(!damage, opens());
        EXPECT_EQ(!damage, opens());
    }
}

struct timespec changeTime(const QString& file)
{
    struct stat status {};
    ::stat(QFile::encodeName(file).constData(), &status);
    return status.st_ctim;
}

bool isLater(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Writes bytes over the file where it is (same inode, same size) and puts
// its modification time back: only its change time tells. First waits
// until the file system's clock has passed the file's last change, so
// that the change time does tell.
void rewriteInPlace(const QString& file, const QString& scratch, const QByteArray& bytes)
{
    const struct timespec before = changeTime(file);
    do {
        QFile touched(scratch);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    } while (!isLater(changeTime(scratch), before));
    struct stat status {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(file).constData(), &status));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    ASSERT_EQ(bytes.size(), out.size());
    ASSERT_EQ(bytes.size(), out.write(bytes));
    out.close();
    const struct timespec times[] = {status.st_atim, status.st_mtim};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0));
}

// Verdicts are kept on the machine, so that the next process need not
// check the package again; one kept for the package as it was is not
// trusted once the file changed, even where only its change time tells.
TEST_F(DamagedPackageTest, AVerdictKeptOnTheMachineFollowsTheFile)
{
    const SDamagedPackage c = damagedPackages().at(1);
    const QString file = path("kept.msi");
    ASSERT_TRUE(QFile::copy(package(c.source), file));
    ASSERT_TRUE(writeDamaged(package(c.source), path("damaged.msi"), c.changes));
    QFile damagedFile(path("damaged.msi"));
    ASSERT_TRUE(damagedFile.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = damagedFile.readAll();
    QFile soundFile(package(c.source));
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray soundBytes = soundFile.readAll();
    const auto msiexec = [&] {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Kept at once, not only for a file left alone for two seconds.
        environment.insert("QELT_MSI_SETTLE_SECONDS", "0");
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(QELT_MSIEXEC));
        process.setArguments({"/i", file, "/qn"});
        process.start();
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
        return process.exitCode();
    };
    const int invalid = ERROR_INSTALL_PACKAGE_INVALID & 0xFF;
    EXPECT_EQ(0, msiexec());
    EXPECT_EQ(1, filesBelow(drive() + "/.qelt").size());
    // The product is installed: the same package again changes nothing.
    EXPECT_EQ(0, msiexec());
    for (const bool damage : {true, false, true}) {
        SCOPED_TRACE(damage);
        rewriteInPlace(file, path("scratch"), damage ? damagedBytes : soundBytes);
        EXPECT_EQ(damage ? invalid : 0, msiexec());
        EXPECT_EQ(damage ? invalid : 0, msiexec());
    }
}

QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int index = 0; index < size; ++index)
        bytes.append(char((value >> (8 * index)) & 0xff));
    return bytes;
}

// A summary stream with one section holding properties, each an id and a
// typed value; offset moves a value's offset (to point outside the set).
QByteArray summaryStream(const QList<QPair<quint32, QByteArray>>& properties, quint32 extraOffset = 0,
                         qsizetype cut = 0)
{
    QByteArray values;
    QByteArray table;
    const quint32 tableSize = 8 + 8 * quint32(properties.size());
    for (const auto& [id, value] : properties) {
        table += littleEndian(id, 4) + littleEndian(tableSize + quint32(values.size()) + extraOffset, 4);
        values += value;
    }
    const QByteArray set = littleEndian(tableSize + quint32(values.size()), 4)
        + littleEndian(quint32(properties.size()), 4) + table + values;
    QByteArray stream = littleEndian(0xfffe, 2) + littleEndian(0, 2) + littleEndian(0x20005, 4) + QByteArray(16, 0)
        + littleEndian(1, 4);
    stream += QByteArray::fromHex("e0859ff2f94f6810ab9108002b27b3d9") + littleEndian(48, 4) + set;
    return stream.left(stream.size() - cut);
}

QByteArray text(const QByteArray& value)
{
    const QByteArray data = value + '\0';
    QByteArray padded = data + QByteArray((4 - data.size() % 4) % 4, '\0');
    return littleEndian(VT_LPSTR, 4) + littleEndian(quint32(data.size()), 4) + padded;
}

QByteArray number(UINT type, qint32 value)
{
    return littleEndian(type, 4) + littleEndian(quint32(value), 4);
}

TEST_F(DamagedPackageTest, SummaryStreamsAreReadOnlyWhenEveryValueIsWhole)
{
    const QByteArray title = text("Installation Database");
    const QByteArray pages = number(VT_I4, 200);
    const struct {
        const char* what;
        QByteArray stream;
        bool readable;
    } cases[] = {
        {"sound", summaryStream({{PID_TITLE, title}, {PID_PAGECOUNT, pages}, {PID_CODEPAGE, number(VT_I2, 1252)}}),
         true},
        {"a property the installer does not define", summaryStream({{PID_TITLE, title}, {77, pages}}), true},
        {"a title given twice", summaryStream({{PID_TITLE, title}, {PID_TITLE, title}}), false},
        {"a title that is a number", summaryStream({{PID_TITLE, title}, {PID_TITLE, pages}}), false},
        {"a page count that is a text", summaryStream({{PID_PAGECOUNT, title}}), false},
        {"a value outside the set", summaryStream({{PID_TITLE, title}}, 4096), false},
        {"a text longer than the set", summaryStream({{PID_TITLE, title}}, 0, 8), false},
        {"a set cut short", summaryStream({{PID_TITLE, title}, {PID_PAGECOUNT, pages}}, 0, 3), false},
        {"no set", summaryStream({}).left(40), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<qeltmsi::SummaryStream> stream = qeltmsi::SummaryStream::parse(c.stream);
        EXPECT_EQ(c.readable, stream.has_value());
        if (stream && c.readable) {
            EXPECT_EQ(UINT(VT_LPSTR), stream->value(PID_TITLE).type);
            EXPECT_EQ("Installation Database", stream->value(PID_TITLE).text);
            EXPECT_EQ(UINT(VT_EMPTY), stream->value(77).type);
        }
    }
    const std::optional<qeltmsi::SummaryStream> sound = qeltmsi::SummaryStream::parse(cases[0].stream);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(200, sound->value(PID_PAGECOUNT).integer);
    EXPECT_EQ(UINT(VT_I2), sound->value(PID_CODEPAGE).type);
    EXPECT_EQ(1252, sound->value(PID_CODEPAGE).integer);
}

} // namespace
