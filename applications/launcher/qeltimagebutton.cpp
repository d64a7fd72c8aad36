#include "qeltimagebutton.h"

#include "qeltaction.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltmenunumber.h"
#include "qeltpixmap.h"
#include "qeltxmlnode.h"

#include <QMouseEvent>
#include <QPainter>

TQeltImageButton::TQeltImageButton(TQeltXmlNode* button, TQeltAction* action, QWidget* parent, const char* name)
    : QPushButton(parent), fAction(action)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    // The looks cover every pixel of the button, transparent ones included,
    // which show the dialog beneath.
    setAttribute(Qt::WA_NoSystemBackground);

    fPictureName = QString("%1_%2.png").arg(button->value(QStringLiteral("image")), qeltLocale().toLower());
    fPlain = loadPicture(fPictureName);
    qeltDebug(QString("TQeltImageButton: %1").arg(fPictureName));
    qeltDebug(QString("setting button %1 size to %2,%3").arg(fPictureName).arg(fPlain.width()).arg(fPlain.height()));
    setFixedSize(fPlain.size());

    fX = coordinate(button->attribute(QStringLiteral("x")), QString("x of button %1").arg(fPictureName));
    fY = coordinate(button->attribute(QStringLiteral("y")), QString("y of button %1").arg(fPictureName));
}

void TQeltImageButton::loadImages()
{
    fPictureName.remove(QStringLiteral(".png"));
    const QPixmap normal = statePicture(QStringLiteral("01"));
    const QPixmap hover = statePicture(QStringLiteral("02"));
    const QPixmap pressed = statePicture(QStringLiteral("03"));
    const QPixmap background = loadPicture(QString("background_%1.png").arg(qeltLocale().toLower()));

    fNormal = compose(background, normal.size(), normal);
    fHover = compose(background, normal.size(), hover);
    fPressed = compose(background, size(), pressed);
    update();
}

int TQeltImageButton::defaultX(int x) const
{
    const int chosen = fX >= 0 ? fX : x;
    qeltDebug(QString("button %1; defx = %2; x = %3").arg(fPictureName).arg(x).arg(chosen));
    return chosen;
}

int TQeltImageButton::defaultY(int y) const
{
    const int chosen = fY >= 0 ? fY : y;
    qeltDebug(QString("button %1; defy = %2; y = %3").arg(fPictureName).arg(y).arg(chosen));
    return chosen;
}

QPixmap TQeltImageButton::picture(State state) const
{
    switch (state) {
    case Hover:
        return fHover;
    case Pressed:
        return fPressed;
    case Normal:
        break;
    }
    return fNormal;
}

void TQeltImageButton::enterEvent(QEnterEvent*)
{
    setState(fPressedDown ? Pressed : Hover);
}

void TQeltImageButton::leaveEvent(QEvent*)
{
    setState(Normal);
}

void TQeltImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    fPressedDown = true;
    setState(Pressed);
}

void TQeltImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !fPressedDown)
        return;
    fPressedDown = false;
    // A press dragged off the button before the release is a change of mind.
    if (!rect().contains(event->position().toPoint())) {
        setState(Normal);
        return;
    }
    setState(Hover);
    if (fAction)
        fAction->execute();
}

void TQeltImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawButton(&painter);
}

void TQeltImageButton::drawButton(QPainter* painter)
{
    painter->drawPixmap(0, 0, picture(State(fState)));
}

void TQeltImageButton::setState(int state)
{
    fState = state;
    repaint();
}

// A state without a picture of its own shows the plain picture, as the
// archive gave it: the compiled-in collections hold no launcher pictures.
QPixmap TQeltImageButton::statePicture(const QString& suffix) const
{
    const QString name = QString("%1_%2.png").arg(fPictureName, suffix);
    const QPixmap picture = boundedPicture(qeltLoadPayloadPixmap(name), name);
    qeltDebug(QString("loadImages: %1_%2.png").arg(fPictureName, suffix));
    return picture.isNull() ? fPlain : picture;
}

QPixmap TQeltImageButton::compose(const QPixmap& background, const QSize& size, const QPixmap& top) const
{
    QPixmap result(size);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(QPoint(0, 0), background, QRect(pos(), size));
    painter.drawPixmap(0, 0, top);
    return result;
}

int TQeltImageButton::coordinate(const QString& attribute, const QString& what)
{
    return attribute.isNull() ? -1 : qeltMenuNumber(attribute, what);
}

QPixmap TQeltImageButton::loadPicture(const QString& name) const
{
    const QPixmap picture = qeltLoadPayloadPixmap(name);
    return boundedPicture(picture.isNull() ? qeltLoadPixmap(name) : picture, name);
}

// What a button keeps is bounded by what can be seen: a picture larger than
// the dialog it stands on is left out, so that a disc of huge pictures costs
// no more than the dialog's size for each look of each button.
QPixmap TQeltImageButton::boundedPicture(const QPixmap& picture, const QString& name) const
{
    const QWidget* dialog = parentWidget();
    if (picture.isNull() || !dialog || (picture.width() <= dialog->width() && picture.height() <= dialog->height()))
        return picture;
    qeltError(QString("The picture %1 of %2 x %3 pixels is larger than the menu of %4 x %5 pixels: it is left out")
                  .arg(name)
                  .arg(picture.width())
                  .arg(picture.height())
                  .arg(dialog->width())
                  .arg(dialog->height()));
    return QPixmap();
}
