#include "platform/qt/FaceWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/qt/PaletteColours.h"

namespace {

QString FaceName(TFace Face) {
    switch (Face) {
        case TFace::Smiling:
            return TFaceWidget::tr("Smiling face");
        case TFace::Frowning:
            return TFaceWidget::tr("Frowning face");
        case TFace::Neutral:
            break;
    }
    return TFaceWidget::tr("Neutral face");
}

}  // namespace

TFaceWidget::TFaceWidget(QWidget* Parent, TFace Face) : QWidget(Parent), FFace(Face) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(FaceName(Face));
    setAccessibleDescription(FaceName(Face));
}

void TFaceWidget::SetFace(TFace Face) {
    if (Face == FFace) return;
    // A name given by the owner (a token's job) stays; only the face's own name follows it.
    if (accessibleName() == FaceName(FFace)) setAccessibleName(FaceName(Face));
    setAccessibleDescription(FaceName(Face));
    FFace = Face;
    update();
}

void TFaceWidget::SetBackground(const QColor& Colour) {
    FBackground = Colour;
    // A solid background lets Qt skip painting whatever lies below the widget.
    setAttribute(Qt::WA_OpaquePaintEvent, Colour.isValid() && Colour.alpha() == 255);
    update();
}

QColor TFaceWidget::LineColour() const {
    // Black on the light grounds the faces were designed on; light where the palette makes the
    // ground dark.
    const QColor Ground = FBackground.isValid() ? FBackground : palette().color(backgroundRole());
    return TextColourOn(Ground, palette());
}

void TFaceWidget::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    if (FBackground.isValid()) Painter.fillRect(rect(), FBackground);

    // The face is a circle in the middle of the widget, as large as the shorter side allows.
    const double Side = std::max(4, std::min(width(), height()));
    const double Pen = std::max(1.0, Side / 14.0);
    const double D = Side - 2 * Pen;
    const QPointF Centre(width() / 2.0, height() / 2.0);
    const QRectF Circle(Centre.x() - D / 2, Centre.y() - D / 2, D, D);

    // Lines and an unfilled circle, as the symbol font's glyph draws the face.
    const QColor Line = LineColour();
    Painter.setPen(QPen(Line, Pen));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(Circle);

    // Eyes: two dots in the upper half.
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Line);
    const double Eye = std::max(1.5, D / 9.0);
    for (double Dx : {-D * 0.18, D * 0.18})
        Painter.drawEllipse(QPointF(Centre.x() + Dx, Centre.y() - D * 0.14), Eye, Eye * 1.2);

    // Mouth: a curve bending up (smiling), down (frowning) or a straight line (neutral).
    const double Half = D * 0.24;
    const double MouthY = Centre.y() + D * 0.2;
    const double Bend = FFace == TFace::Smiling    ? D * 0.16
                        : FFace == TFace::Frowning ? -D * 0.16
                                                   : 0.0;
    const double BaseY = FFace == TFace::Frowning ? MouthY + D * 0.06 : MouthY - D * 0.02;
    QPainterPath Mouth(QPointF(Centre.x() - Half, BaseY));
    Mouth.quadTo(QPointF(Centre.x(), BaseY + 2 * Bend), QPointF(Centre.x() + Half, BaseY));
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Line, Pen, Qt::SolidLine, Qt::RoundCap));
    Painter.drawPath(Mouth);
}
