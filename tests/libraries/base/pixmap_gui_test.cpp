#include "qeltglobals.h"
#include "logmessages.h"
#include "qeltplatform.h"
#include "qeltpixmap.h"
#include "qelttestenvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

class PixmapTest : public LoggedTest {
protected:
    static QByteArray pngBytes(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(qRgba(10, 200, 30, 128));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

struct HexCase {
    const char* label;
    QString (*text)(const QByteArray& png);
    bool loads;
};

QString spacedUpper(const QByteArray& png)
{
    QString hex = QString::fromLatin1(png.toHex().toUpper());
    for (int i = hex.size() - 8; i > 0; i -= 8)
        hex.insert(i, i % 64 ? QStringLiteral(" ") : QStringLiteral("\r\n\t"));
    return hex;
}

const HexCase kHexCases[] = {
    {"lower case", [](const QByteArray& png) { return QString::fromLatin1(png.toHex()); }, true},
    {"upper case with blanks and line breaks", spacedUpper, true},
    {"mixed case", [](const QByteArray& png) {
         QString hex = QString::fromLatin1(png.toHex());
         for (int i = 0; i < hex.size(); i += 3)
             hex[i] = hex[i].toUpper();
         return hex; }, true},
    {"odd last digit ignored", [](const QByteArray& png) { return QString::fromLatin1(png.toHex()) + "7"; }, true},
    {"cut short", [](const QByteArray& png) { return QString::fromLatin1(png.toHex().left(60)); }, false},
    {"nothing", [](const QByteArray&) { return QString(); }, false},
};

TEST_F(PixmapTest, HexTextCarriesThePicture)
{
    const QByteArray png = pngBytes(7, 5);
    for (const HexCase& c : kHexCases) {
        const QPixmap picture = qeltLoadPixmap("PNG:" + c.text(png));
        EXPECT_EQ(c.loads, !picture.isNull()) << c.label;
        if (c.loads) {
            EXPECT_EQ(QSize(7, 5), picture.size()) << c.label;
            EXPECT_TRUE(picture.hasAlphaChannel()) << c.label;
        }
    }
}

TEST_F(PixmapTest, EmptyHexTextWritesBothLines)
{
    EXPECT_TRUE(qeltLoadPixmap("PNG:").isNull());
    EXPECT_EQ((QStringList{"qeltLoadPixmap: PNG:", "Loading PNG...", "Failed loading PNG..."}), loggedMessages());
}

TEST_F(PixmapTest, CollectionPicturesLoadByName)
{
    const QPixmap banner = qeltLoadPixmap("banner.png");
    EXPECT_EQ(QSize(10, 4), banner.size());
    EXPECT_EQ(banner.cacheKey(), qeltLoadPixmap("banner.png").cacheKey()) << "a picture is decoded once";
    EXPECT_TRUE(qeltLoadPixmap(QString()).isNull());
    const QString unknown = QString("missing-%1.png").arg(QString(80, 'x'));
    EXPECT_TRUE(qeltLoadPixmap(unknown).isNull());
    EXPECT_TRUE(loggedMessages().contains("Could not find pixmap: " + unknown.left(64)));
    EXPECT_TRUE(loggedMessages().contains("qeltLoadPixmap: " + unknown.left(64)));
}

TEST_F(PixmapTest, BrandedVariantIsPreferred)
{
    qeltSetAppDirectory(tempPath());
    qeltSetString("brand", "vexo", false);
    EXPECT_EQ(QSize(12, 4), qeltLoadBrandedPixmap("banner.png").size());
    EXPECT_TRUE(loggedMessages().contains("Branded pixmap found: vexo_banner.png"));
    EXPECT_EQ(QSize(10, 4), qeltLoadPixmap("banner.png").size()) << "the plain picture stays itself";
    EXPECT_EQ(QSize(12, 4), qeltLoadBrandedPixmap("vexo_banner.png").size());
    EXPECT_TRUE(loggedMessages().contains("Pixmap name already branded: vexo_banner.png"));
    EXPECT_TRUE(qeltLoadBrandedPixmap("plain.png").isNull());
    EXPECT_TRUE(loggedMessages().contains("No branded pixmap found for: vexo_plain.png"));
}

TEST_F(PixmapTest, ProgramWithoutArchiveAnswersNull)
{
    QProcess probe;
    probe.start(QELT_PIXMAP_PROBE, {"banner.png"});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ("null\n", probe.readAllStandardOutput());
}

TEST_F(PixmapTest, PictureFromTheProgramsOwnArchive)
{
    const QString source = writeFile("src/banner", pngBytes(34, 20));
    writeFile("src/notapicture", "plain text");
    const QString installer = path("installer");
    QProcess packer;
    packer.start(QELT_PAYLOAD_TOOL, {"create", "--stub", QELT_PIXMAP_PROBE, "-o", installer,
                                     "--group", "pictures", "--file", "pictures:banner=" + source,
                                     "--file", "pictures:notapicture=" + path("src/notapicture")});
    ASSERT_TRUE(packer.waitForFinished(60000));
    ASSERT_EQ(0, packer.exitCode()) << packer.readAllStandardError().toStdString();

    struct Case {
        const char* name;
        const char* printed;
    };
    for (const Case& c : {Case{"banner", "34x20 alpha\n"}, Case{"banner.png", "34x20 alpha\n"},
                          Case{"banner.PNG", "34x20 alpha\n"}, Case{"notapicture", "null\n"},
                          Case{"absent.png", "null\n"}}) {
        QProcess probe;
        probe.start(installer, {c.name});
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(QByteArray(c.printed), probe.readAllStandardOutput()) << c.name;
    }
}

} // namespace
