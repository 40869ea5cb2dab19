#include "platform/qt/PaletteColours.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Text this far from its ground reads as body text should (the guidelines' 4.5 : 1).
constexpr double ReadableContrast = 4.5;
// Under a dark palette an area keeps this share of its designed colour, the rest is the window's.
constexpr double DarkShare = 0.3;

double Linear(double Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& Colour) {
    return 0.2126 * Linear(Colour.redF()) + 0.7152 * Linear(Colour.greenF()) +
           0.0722 * Linear(Colour.blueF());
}

}  // namespace

bool IsDarkPalette(const QPalette& Palette) {
    return Luminance(Palette.color(QPalette::Window)) <
           Luminance(Palette.color(QPalette::WindowText));
}

QColor AreaColour(const QColor& Designed, const QPalette& Palette) {
    if (!IsDarkPalette(Palette)) return Designed;
    const QColor Window = Palette.color(QPalette::Window);
    const auto Mix = [](double Area, double Ground) {
        return static_cast<int>(std::lround(DarkShare * Area + (1 - DarkShare) * Ground));
    };
    return QColor(Mix(Designed.red(), Window.red()), Mix(Designed.green(), Window.green()),
                  Mix(Designed.blue(), Window.blue()));
}

double ContrastRatio(const QColor& A, const QColor& B) {
    const double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

QColor TextColourOn(const QColor& Ground, const QPalette& Palette) {
    for (const QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text}) {
        const QColor Text = Palette.color(Role);
        if (ContrastRatio(Text, Ground) >= ReadableContrast) return Text;
    }
    const QColor Black(Qt::black), White(Qt::white);
    return ContrastRatio(Black, Ground) >= ContrastRatio(White, Ground) ? Black : White;
}

void PaintArea(QWidget& Widget, const QColor& Designed, QPalette::ColorRole GroundRole,
               QPalette::ColorRole TextRole) {
    QPalette Palette = Widget.palette();
    // Shaded from the program's palette, not from an area it stands in: a box in the picture
    // is as dark as the picture.
    const QColor Ground = AreaColour(Designed, QApplication::palette(&Widget));
    Palette.setColor(GroundRole, Ground);
    Palette.setColor(TextRole, TextColourOn(Ground, Palette));
    Widget.setPalette(Palette);
}
