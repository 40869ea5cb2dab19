#include "animation/AniShapes.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "engine/SimUnit.h"
#include "platform/qt/PaletteColours.h"

TRoundShape::TRoundShape(QWidget* Parent, const QColor& Fill) : QWidget(Parent), FFill(Fill) {}

void TRoundShape::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    Painter.setBrush(PaintedFill());
    // The corner ellipse is a quarter of the shorter side across, so its radius an eighth.
    const double Radius = std::min(width(), height()) / 8.0;
    Painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), Radius, Radius);
}

TClassShape::TClassShape(QWidget* Parent) : TRoundShape(Parent, QColor(0, 128, 128)) {}

TServershape::TServershape(QWidget* Parent) : TRoundShape(Parent, QColor(0, 255, 0)) {}

QColor TServershape::PaintedFill() const {
    return ShapeServer && ShapeServer->OffDuty ? QColor(160, 160, 160) : Fill();
}

QLabel* MakeShapeCaption(QWidget* Parent, const QWidget& Shape, const QString& Text) {
    auto* Caption = new QLabel(Parent);
    // Class and server names come from the case: shown as typed, never as markup.
    Caption->setTextFormat(Qt::PlainText);
    Caption->setText(Text);
    QFont Font = Parent->font();
    Font.setBold(true);
    Caption->setFont(Font);
    Caption->setAutoFillBackground(true);
    FollowPalette(*Caption, [Caption, Parent] {
        // The program's palette, as the window's own may still hold the colours before a change.
        const QPalette Program = QApplication::palette(Parent);
        QPalette Palette = Caption->palette();
        Palette.setColor(QPalette::Window, Program.color(QPalette::Base));
        Palette.setColor(QPalette::WindowText,
                         TextColourOn(Program.color(QPalette::Base), Program));
        Caption->setPalette(Palette);
    });
    Caption->move(Shape.x() + 10, Shape.y() + 10);
    Caption->adjustSize();
    return Caption;
}

QString WaitingText(std::int32_t Count) { return TClassShape::tr("%1 waiting").arg(Count); }
