#include "qeltfocusstyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

QStyle* baseStyleNamed(const QString& name)
{
    const QString key = name.isEmpty() && QApplication::style() ? QApplication::style()->name() : name;
    return key.isEmpty() ? nullptr : QStyleFactory::create(key);
}

bool hasFocus(const QStyleOption* option)
{
    return option && (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
}

} // namespace

TQeltFocusStyle::TQeltFocusStyle(const QString& baseStyle)
    : QProxyStyle(baseStyleNamed(baseStyle))
{
}

void TQeltFocusStyle::drawFocusFrame(const QStyleOption* option, QPainter* painter, const QRect& area) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(1);
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    painter->restore();
}

void TQeltFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    // Buttons, radio buttons and check boxes ask for this rectangle only
    // while they hold the focus; some styles draw it faintly or only after
    // a Tab, and the wizard's first control is focused without one.
    if (element == PE_FrameFocusRect && option) {
        drawFocusFrame(option, painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TQeltFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!hasFocus(option))
        return;
    // The default button is drawn highlighted whether focused or not.
    if (element == CE_PushButton) {
        drawFocusFrame(option, painter, subElementRect(SE_PushButtonFocusRect, option, widget));
        return;
    }
    // A view's frame shows nothing of the focus in most styles.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget)) {
        painter->save();
        QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

void TQeltFocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    // Some styles show a focused box only after a Tab.
    if (control == CC_ComboBox && hasFocus(option)) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox shown(*box);
            shown.state |= State_KeyboardFocusChange;
            QProxyStyle::drawComplexControl(control, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
