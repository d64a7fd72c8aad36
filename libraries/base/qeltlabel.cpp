#include "qeltlabel.h"

#include <QAbstractButton>
#include <QMouseEvent>

TQeltLabel::TQeltLabel(QAbstractButton* buddy, QWidget* parent, Qt::WindowFlags f)
    : QLabel(parent, f)
    , fBuddy(buddy)
{
}

TQeltLabel::TQeltLabel(QAbstractButton* buddy, const QString& text, QWidget* parent, Qt::WindowFlags f)
    : QLabel(text, parent, f)
    , fBuddy(buddy)
{
}

void TQeltLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

void TQeltLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label is a cancel, as on any button.
    if (fBuddy && rect().contains(event->position().toPoint()))
        fBuddy->animateClick();
}
