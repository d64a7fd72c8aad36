#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QEnterEvent;
class QMouseEvent;
class QPainter;
class QPaintEvent;
class TQeltAction;
class TQeltXmlNode;

// A menu entry drawn entirely from pictures: a normal, a hover and a pressed
// look, each the part of the dialog's background under the button with a
// state picture on top, so that transparent areas show the background.
// Pictures come from the launcher's own archive by their names without
// ".png". Releasing the left mouse button over it runs the item's action.
class TQeltImageButton : public QPushButton {
    Q_OBJECT
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    // Reads the button element: the picture "<image>_<locale>.png" (locale in
    // lower case) gives the button its size; a missing one, or one larger
    // than parent, an empty button.
    TQeltImageButton(TQeltXmlNode* button, TQeltAction* action, QWidget* parent, const char* name);

    // Composes the three looks over the background at the button's place;
    // called once, after the button has been moved there.
    void loadImages();
    // The button's own x (or y) attribute when it has one, else the default.
    int defaultX(int x) const;
    int defaultY(int y) const;

    int state() const { return fState; }
    // The composed look of a state.
    QPixmap picture(State state) const;
    // The plain picture, which gave the button its size.
    QPixmap plainPicture() const { return fPlain; }
    // "<image>_<locale>.png" until loadImages(), then without ".png".
    QString pictureName() const { return fPictureName; }
    TQeltAction* action() const { return fAction; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Draws the look of the current state over the whole button.
    virtual void drawButton(QPainter* painter);

private:
    void setState(int state);
    QPixmap statePicture(const QString& suffix) const;
    QPixmap compose(const QPixmap& background, const QSize& size, const QPixmap& top) const;
    static int coordinate(const QString& attribute, const QString& what);
    QPixmap loadPicture(const QString& name) const;
    QPixmap boundedPicture(const QPixmap& picture, const QString& name) const;

    TQeltAction* fAction;
    int fState = Normal;
    // Whether the left button went down on this button and is still down.
    bool fPressedDown = false;
    QPixmap fPlain;
    QPixmap fNormal;
    QPixmap fHover;
    QPixmap fPressed;
    QString fPictureName;
    int fX;
    int fY;
};
