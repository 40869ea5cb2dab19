/*
 * Draws the face widget into an image and judges it by its pixels: each expression must give its
 * own picture, and dark lines must stand on the chosen background. A further test fixes the size
 * hint and the face shown by default.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/FaceWidget.h"

namespace {

QImage Render(TFace Face, const QColor& Background) {
    TFaceWidget Widget(nullptr, Face);
    Widget.SetBackground(Background);
    Widget.resize(TFaceWidget::GlyphSize() * 2);
    return Widget.grab().toImage();
}

}  // namespace

TEST(FaceWidget, ThreeExpressionsLookDifferent) {
    const QImage Neutral = Render(TFace::Neutral, Qt::cyan);
    const QImage Smiling = Render(TFace::Smiling, Qt::cyan);
    const QImage Frowning = Render(TFace::Frowning, Qt::cyan);
    EXPECT_NE(Neutral, Smiling);
    EXPECT_NE(Neutral, Frowning);
    EXPECT_NE(Smiling, Frowning);
}

TEST(FaceWidget, FillsItsBackgroundAndDrawsDarkLines) {
    const QImage Image = Render(TFace::Smiling, QColor(0, 255, 255));
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(0, 255, 255));
    bool HasLine = false;
    // Cyan has a lightness of 127 out of 255, so a pixel below 40 must come from the drawing; the
    // scan stops at the first.
    for (int Y = 0; Y < Image.height() && !HasLine; ++Y)
        for (int X = 0; X < Image.width() && !HasLine; ++X)
            HasLine = Image.pixelColor(X, Y).lightness() < 40;
    EXPECT_TRUE(HasLine);
}

TEST(FaceWidget, SizesItselfToOneGlyph) {
    TFaceWidget Widget;
    EXPECT_EQ(Widget.sizeHint(), QSize(27, 21));
    EXPECT_EQ(Widget.Face(), TFace::Neutral);
    Widget.SetFace(TFace::Frowning);
    EXPECT_EQ(Widget.Face(), TFace::Frowning);
}
