#pragma once

#include <QString>

// The numbers of a menu file that place things on the screen. A screen holds
// no more than this many pixels in either direction, so a number beyond it
// comes from a damaged or crafted disc.
constexpr int kQeltMenuNumberLimit = 32767;

// The base-10 value of text; 0 when it is not a number or lies beyond the
// limit either way (the latter logged with what, the number's place in the
// menu file), so that the layout's arithmetic stays far from the ends of int.
int qeltMenuNumber(const QString& text, const QString& what);

// value brought into what a widget's geometry holds without overflowing.
int qeltWidgetCoordinate(qint64 value);
