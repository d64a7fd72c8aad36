#pragma once

#include <QProxyStyle>

// The installer's look: the toolkit's style, with the keyboard focus shown
// plainly on every control. A wizard is driven with Return, Tab and Space as
// often as with the mouse, and the default button must not look focused
// when it is not: the focused control gets a clear frame of the highlight
// colour, views (the licence text, the component list) included.
class TQeltFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the style of that name; an empty name takes the application's.
    explicit TQeltFocusStyle(const QString& baseStyle = QString());

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    void drawFocusFrame(const QStyleOption* option, QPainter* painter, const QRect& area) const;
};
