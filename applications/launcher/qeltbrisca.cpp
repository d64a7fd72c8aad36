#include "qeltbrisca.h"

#include "qeltaction.h"
#include "qeltapppath.h"
#include "qeltimagebutton.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpixmap.h"
#include "qeltstpmsilibrary.h"
#include "qeltxmlnode.h"

#include <QDir>
#include <QFile>
#include <QPalette>

namespace {

// Menu numbers are base-10 texts; a missing or malformed one counts as 0.
int menuNumber(TQeltXmlNode* menu, const QString& name)
{
    return menu->value(name).toInt(nullptr, 10);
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
    setFixedSize(fBackground.size());
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(fBackground));
    setPalette(palette);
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
    TQeltXmlNode document;
    document.parse(&file);
    TQeltXmlNode::deleteTree(fRoot);
    fRoot = document.take(QStringLiteral("brisca"));
    document.deleteChildren();
    return true;
}

void TQeltBrisca::buildMenu(TQeltXmlNode* menu, int& width, int& height, int spacing)
{
    width = 0;
    height = 0;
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
        height += spacing + button->height();
        width = qMax(width, button->width());
        fButtons.append(button);
    }
    height -= spacing;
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
}

void TQeltBrisca::layOutButtons(int x, int y, int width, int height, int spacing, int stackHeight)
{
    int top = y + (height - stackHeight) / 2;
    QWidget* previous = nullptr;
    for (TQeltImageButton* button : fButtons) {
        const int left = button->defaultX(x + (width - button->width()) / 2);
        top = button->defaultY(top);
        button->move(left, top);
        button->loadImages();
        top += button->height() + spacing;
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}
