// The lanes and server boxes of the animation window: filled rounded rectangles with a caption.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <cstdint>

class TCustomerClass;
class TServer;

// A rounded rectangle with a 1-pixel black outline; the corner ellipse is a quarter of the
// shorter side.
class TRoundShape : public QWidget {
    Q_OBJECT
public:
    TRoundShape(QWidget* Parent, const QColor& Fill);
    QColor Fill() const { return FFill; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    virtual QColor PaintedFill() const { return FFill; }

private:
    QColor FFill;
};

// One lane per customer class: the tokens of its waiting jobs stand in it.
class TClassShape : public TRoundShape {
    Q_OBJECT
public:
    explicit TClassShape(QWidget* Parent);
    TCustomerClass* ShapeClass = nullptr;  // owned by the engine
    QLabel* NameLabel = nullptr;           // owned by the window
    QLabel* CountLabel = nullptr;          // "n waiting" beside the caption; owned by the window
    // "+k" in the lane's last slot when more jobs wait than it has room for: the k waiting jobs
    // beyond the faces shown; owned by the window.
    QLabel* MoreLabel = nullptr;
    std::int32_t QueueLen = 0;  // jobs waiting in the lane
};

// One box per server: the token of the job in service stands at its centre.
class TServershape : public TRoundShape {
    Q_OBJECT
public:
    explicit TServershape(QWidget* Parent);
    TServer* ShapeServer = nullptr;  // owned by the engine
    QLabel* NameLabel = nullptr;     // owned by the window
    std::int32_t MidY = 0;           // y of the box's horizontal centre line

protected:
    // Grey while its server is off duty.
    QColor PaintedFill() const override;
};

// The caption of a lane or box: bold window font on the window colour, sized to its text.
QLabel* MakeShapeCaption(QWidget* Parent, const QWidget& Shape, const QString& Text);
// The text of a lane's count of waiting jobs.
QString WaitingText(std::int32_t Count);
