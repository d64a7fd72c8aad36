#include "qeltpixmap.h"

#include "qeltbranding.h"
#include "qeltlog.h"
#include "qeltpayload.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>
#include <QRegularExpression>

namespace {

const QLatin1String kPngPrefix("PNG:");
constexpr int kNameShownInLog = 64;

// A digit's value is its low four bits, plus 9 for letters (bit 0x40), so
// both cases decode; anything else gives a meaningless value, as it always did.
int hexDigitValue(QChar digit)
{
    const ushort code = digit.unicode();
    return (code & 0x0F) + ((code & 0x40) ? 9 : 0);
}

QByteArray decodeHexText(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (int i = 0; i + 1 < digits.size(); i += 2)
        bytes.append(char((hexDigitValue(digits[i]) << 4) | (hexDigitValue(digits[i + 1]) & 0x0F)));
    return bytes;
}

QPixmap loadHexPicture(const QString& name)
{
    qeltDebug(QStringLiteral("Loading PNG..."));
    QPixmap picture;
    if (picture.loadFromData(decodeHexText(name.mid(kPngPrefix.size())), "PNG")) {
        qeltDebug(QStringLiteral("Done loading PNG..."));
        return picture;
    }
    qeltDebug(QStringLiteral("Failed loading PNG..."));
    return QPixmap();
}

// The collections are compiled in and never change, so each of their
// pictures is decoded once: the window asks for its side bar on every page.
QPixmap loadCollectionPicture(const QString& name)
{
    const QString path = qeltPictureCollectionPath(name);
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && picture.loadFromData(file.readAll())) {
        QPixmapCache::insert(path, picture);
        return picture;
    }
    qeltDebug(QString("Could not find pixmap: %1").arg(name.left(kNameShownInLog)));
    return QPixmap();
}

QString memberNameOf(const QString& name)
{
    if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".PNG"))) {
        qeltDebug(QString("Removing .png ending from filename: %1").arg(name));
        return name.chopped(4);
    }
    return name;
}

} // namespace

QString qeltPictureCollectionPath(const QString& name)
{
    return QStringLiteral(":/pictures/") + name;
}

QPixmap qeltLoadPixmap(const QString& name)
{
    qeltDebug(QString("qeltLoadPixmap: %1").arg(name.left(kNameShownInLog)));
    if (name.startsWith(kPngPrefix))
        return loadHexPicture(name);
    if (name.isEmpty())
        return QPixmap();
    return loadCollectionPicture(name);
}

QPixmap qeltLoadBrandedPixmap(const QString& name)
{
    const QString tag = qeltBrandingTag();
    // An empty tag is a prefix of every name.
    if (name.startsWith(tag)) {
        qeltDebug(QString("Pixmap name already branded: %1").arg(name));
        return qeltLoadPixmap(name);
    }
    const QString branded = QString("%1_%2").arg(tag, name);
    const QPixmap picture = qeltLoadPixmap(branded);
    if (!picture.isNull()) {
        qeltDebug(QString("Branded pixmap found: %1").arg(branded));
        return picture;
    }
    qeltDebug(QString("No branded pixmap found for: %1").arg(branded));
    return qeltLoadPixmap(name);
}

QPixmap qeltLoadPayloadPixmap(const QString& name)
{
    qeltDebug(QString("qeltLoadPayloadPixmap: Loading image %1 from Payload...").arg(name));
    const QString member = memberNameOf(name);

    TPayload payload("pAyLodE");
    if (!payload.openOwnExecutable()) {
        qeltDebug(QString("Unable to load Payload from application: %1.")
                      .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        return QPixmap();
    }
    qeltDebug(QString("qeltLoadPayloadPixmap: Attempting to load image %1").arg(member));
    const TPayloadBuffer buffer = payload.readFile(TStr(member));
    if (!buffer.isValid())
        qeltDebug(QString("Temporary payload buffer is not valid! (%1)").arg(name));
    qeltDebug(QString("qeltLoadPayloadPixmap: Buffer length = %1").arg(buffer.size()));

    QPixmap picture;
    if (buffer.isValid() && picture.loadFromData(reinterpret_cast<const uchar*>(buffer.data()), uint(buffer.size()))) {
        qeltDebug(QString("qeltLoadPayloadPixmap: Succeeded in loading image %1 from payload.").arg(member));
        return picture;
    }
    qeltDebug(QString("qeltLoadPayloadPixmap: Failed to load image %1 from payload.").arg(member));
    return QPixmap();
}
