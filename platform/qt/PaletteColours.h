// Colours of the parts the program paints itself (the introduction picture, the notes, the faces,
// the animation's captions) fitted to the palette it runs with. They were designed on a light
// palette; a dark or high-contrast one must not leave light text on a light area, or dark lines on
// a dark one.
#pragma once

#include <QColor>
#include <QPalette>
#include <functional>

class QWidget;

// Whether the palette's windows are dark (light text on a dark ground).
bool IsDarkPalette(const QPalette& Palette);

// An area's designed colour under a light palette; under a dark one a dark shade of the same hue,
// so that the palette's light text reads on it.
QColor AreaColour(const QColor& Designed, const QPalette& Palette);

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 (none) to
// 21 (black on white).
double ContrastRatio(const QColor& A, const QColor& B);

// The colour for text or lines on Ground: the palette's text colour where it reads well there,
// else black or white, whichever reads better.
QColor TextColourOn(const QColor& Ground, const QPalette& Palette);

// Calls Fit now and again whenever the program's palette changes while the widget lives (the
// desktop switched its colour scheme), so that colours fitted to the palette follow it.
void FollowPalette(QWidget& Widget, std::function<void()> Fit);

// Gives the widget the area colour of Designed on GroundRole and a text colour that reads on it on
// TextRole, now and after every change of the program's palette; the children that paint on the
// widget's ground inherit both.
void PaintArea(QWidget& Widget, const QColor& Designed, QPalette::ColorRole GroundRole,
               QPalette::ColorRole TextRole);
