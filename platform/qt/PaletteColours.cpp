#include "platform/qt/PaletteColours.h"

#include <QApplication>
#include <QEvent>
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

// Lives as the widget's child and calls its fitting at every change of the program's palette.
class TPaletteFollower final : public QObject {
public:
    TPaletteFollower(QWidget& Widget, std::function<void()> Fit)
        : QObject(&Widget), FFit(std::move(Fit)) {
        Widget.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* Event) override {
        // A change of the program's palette reaches a widget as a change of its own; so does
        // the fitting's own, which must not start it again.
        if (Event->type() == QEvent::PaletteChange && !FFitting) {
            FFitting = true;
            FFit();
            FFitting = false;
        }
        return false;
    }

private:
    std::function<void()> FFit;
    bool FFitting = false;
};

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

void FollowPalette(QWidget& Widget, std::function<void()> Fit) {
    Fit();
    new TPaletteFollower(Widget, std::move(Fit));
}

void PaintArea(QWidget& Widget, const QColor& Designed, QPalette::ColorRole GroundRole,
               QPalette::ColorRole TextRole) {
    FollowPalette(Widget, [&Widget, Designed, GroundRole, TextRole] {
        // Shaded from the program's palette, not from an area it stands in: a box in the picture
        // is as dark as the picture. The text is the program's where it reads there. (While the
        // palette changes, the widget's own palette still holds the old colours.)
        const QPalette Program = QApplication::palette(&Widget);
        const QColor Ground = AreaColour(Designed, Program);
        QPalette Palette = Widget.palette();
        Palette.setColor(GroundRole, Ground);
        Palette.setColor(TextRole, TextColourOn(Ground, Program));
        Widget.setPalette(Palette);
    });
}
