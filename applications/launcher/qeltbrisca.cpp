#include "qeltbrisca.h"

#include "qeltaction.h"
#include "qeltapppath.h"
#include "qeltimagebutton.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltmenunumber.h"
#include "qeltpayload.h"
#include "qeltpixmap.h"
#include "qeltstpmsilibrary.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPalette>

#include <algorithm>

namespace {

// Without a usable background the menu still needs a place on the screen:
// the size the toolkit gives a window of its own.
const QSize kPlainMenuSize(640, 480);

// Menu numbers are base-10 texts; a missing, malformed or unreasonable one counts as 0.
int menuNumber(TQeltXmlNode* menu, const QString& name)
{
    return qeltMenuNumber(menu->value(name), QString("menu %1").arg(name));
}

// Why a member of the program's own archive gives no picture.
QString pictureFault(const QString& member)
{
    TPayload payload("pAyLodE");
    if (!payload.openOwnExecutable())
        return QStringLiteral("the program carries no archive");
    const std::vector<TStr> keys = payload.memberKeys();
    if (std::find(keys.begin(), keys.end(), TStr(member)) == keys.end())
        return QStringLiteral("it is not on the disc");
    const TPayloadBuffer buffer = payload.readFile(TStr(member));
    if (!buffer.isValid())
        return QStringLiteral("it is empty or cannot be read");
    QByteArray bytes = QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size()));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    if (!reader.canRead())
        return QStringLiteral("it is not a picture");
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && size.isValid() && qint64(size.width()) * size.height() * 4 > limit)
        return QString("its %1 x %2 pixels exceed the limit of %3 MB for a picture")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    return QString("it is damaged (%1)").arg(reader.read().isNull() ? reader.errorString() : QStringLiteral("unknown"));
}

// Building the menu holds a reference on the process's Windows Installer
// library object (created on first use), given back on every way out.
class TMsiLibraryReference {
public:
    TMsiLibraryReference() : fLibrary(stpMsiLibrary()) {}
    ~TMsiLibraryReference() { fLibrary->deref(); }
    TMsiLibraryReference(const TMsiLibraryReference&) = delete;
    TMsiLibraryReference& operator=(const TMsiLibraryReference&) = delete;

private:
    TStpMsiLibrary* fLibrary;
};

} // namespace

TQeltBrisca::TQeltBrisca(QWidget* parent, const char* name, bool modal)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setModal(modal);
    loadBackground();

    const TMsiLibraryReference msiLibrary;
    if (!loadConfiguration(QDir(qeltAppPath()).absoluteFilePath(QStringLiteral("brisca.xml"))))
        return;

    // The size comes before the buttons, which keep no picture larger than it.
    setFixedSize(fBackground.isNull() ? kPlainMenuSize : fBackground.size());
    if (fBackground.isNull())
        qeltError(QString("The menu shows on a plain background of %1 x %2 pixels")
                      .arg(kPlainMenuSize.width())
                      .arg(kPlainMenuSize.height()));
    TQeltXmlNode* menu = fRoot->find(QStringLiteral("menu"));
    const int width = menuNumber(menu, QStringLiteral("width"));
    const int height = menuNumber(menu, QStringLiteral("height"));
    const int x = menuNumber(menu, QStringLiteral("x"));
    const int y = menuNumber(menu, QStringLiteral("y"));
    const int spacing = menuNumber(menu, QStringLiteral("spacing"));
    int widest = 0;
    int stackHeight = 0;
    buildMenu(menu, widest, stackHeight, spacing);

    setWindowTitle(tr("Brisca"));
    setObjectName(tr("Brisca"));
    // Without a background the palette's own window colour fills the menu.
    if (!fBackground.isNull()) {
        QPalette palette = this->palette();
        palette.setBrush(QPalette::Window, QBrush(fBackground));
        setPalette(palette);
    }
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);

    layOutButtons(x, y, width, height, spacing, stackHeight);
}

TQeltBrisca::~TQeltBrisca()
{
    TQeltXmlNode::deleteTree(fRoot);
}

bool TQeltBrisca::loadConfiguration(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qeltError(QString("Could not load configuration from %1").arg(path));
        return false;
    }
    // An element container answers only children of the name asked for, so
    // a document whose root is not <brisca> leaves the null node.
    TQeltXmlElement document(nullptr, QString());
    document.parse(&file);
    TQeltXmlNode::deleteTree(fRoot);
    fRoot = document.take(QStringLiteral("brisca"));
    document.deleteChildren();
    return true;
}

void TQeltBrisca::buildMenu(TQeltXmlNode* menu, int& width, int& height, int spacing)
{
    width = 0;
    qint64 total = 0;
    for (TQeltXmlNodeIterator it = menu->begin(QStringLiteral("menuitem")); it != menu->end(); ++it) {
        TQeltXmlNode* item = it.current();
        const QByteArray name = item->attribute(QStringLiteral("name")).toUtf8();
        TQeltAction* action = createAction(item->find(QStringLiteral("action")), this,
                                           name.isNull() ? nullptr : name.constData());
        if (!action)
            continue;
        if (!action->isApplicable()) {
            delete action;
            continue;
        }
        auto* button = new TQeltImageButton(item->find(QStringLiteral("button")), action, this, nullptr);
        total += spacing + button->height();
        width = qMax(width, button->width());
        fButtons.append(button);
    }
    total -= spacing;
    height = qeltWidgetCoordinate(total);
}

// The background decides the locale of every launcher picture: a disc
// without pictures for the user's language shows its English ones.
void TQeltBrisca::loadBackground()
{
    const QString userLocale = qeltLocale().toLower();
    fBackground = qeltLoadPayloadPixmap(QString("background_%1.png").arg(userLocale));
    const bool userPictures = !fBackground.isNull();
    if (!userPictures) {
        fBackground = qeltLoadPayloadPixmap(QStringLiteral("background_en_us.png"));
        if (fBackground.isNull()) {
            qeltDebug(QStringLiteral("Unable to load the background image from the payload."));
            fBackground = qeltLoadPixmap(QStringLiteral("background_en_US.png"));
        }
        if (fBackground.isNull())
            fBackground = qeltLoadPixmap(QStringLiteral("background_en_us.png"));
    }
    qeltSetLocale(userPictures ? userLocale : QStringLiteral("en_us"));
    if (fBackground.isNull())
        reportMissingBackground(userLocale);
}

// A menu without its background is a damaged or incomplete disc: the log
// says what was wrong with each picture tried.
void TQeltBrisca::reportMissingBackground(const QString& userLocale) const
{
    QStringList members{QString("background_%1").arg(userLocale)};
    if (userLocale != QLatin1String("en_us"))
        members.append(QStringLiteral("background_en_us"));
    for (const QString& member : members)
        qeltError(QString("The background picture %1 cannot be used: %2").arg(member, pictureFault(member)));
}

void TQeltBrisca::layOutButtons(int x, int y, int width, int height, int spacing, int stackHeight)
{
    // In 64 bits: a long stack of tall buttons must not wrap around.
    qint64 top = qint64(y) + (qint64(height) - stackHeight) / 2;
    QWidget* previous = nullptr;
    for (TQeltImageButton* button : fButtons) {
        const int left = button->defaultX(qeltWidgetCoordinate(qint64(x) + (qint64(width) - button->width()) / 2));
        top = button->defaultY(qeltWidgetCoordinate(top));
        button->move(left, int(top));
        button->loadImages();
        top += qint64(button->height()) + spacing;
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}
