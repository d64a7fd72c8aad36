#pragma once

#include <QLabel>
#include <QPointer>

class QAbstractButton;

// A label that acts for the button beside it: releasing the mouse over the
// label clicks the buddy, so a long word-wrapped caption can be clicked like
// the button's own.
class TQeltLabel : public QLabel {
public:
    explicit TQeltLabel(QAbstractButton* buddy, QWidget* parent = nullptr, Qt::WindowFlags f = {});
    TQeltLabel(QAbstractButton* buddy, const QString& text, QWidget* parent = nullptr, Qt::WindowFlags f = {});

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QAbstractButton> fBuddy;
};
