// A small painted face: neutral, smiling or frowning. The symbol font that would draw such faces
// as characters is not available everywhere, so the program paints its own. Used by the animation
// tokens (black lines on aqua) and by the picture on the main window's introduction page.
#pragma once

#include <QColor>
#include <QWidget>

enum class TFace { Neutral, Smiling, Frowning };

class TFaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit TFaceWidget(QWidget* Parent = nullptr, TFace Face = TFace::Neutral);

    TFace Face() const { return FFace; }
    void SetFace(TFace Face);

    // The colour behind the face, filling the whole widget; an invalid colour leaves the parent
    // showing through.
    QColor Background() const { return FBackground; }
    void SetBackground(const QColor& Colour);

    // The colour of its lines: one that reads on the ground behind it.
    QColor LineColour() const;

    // The size one face glyph of a 14-point bold symbol font takes: what a token sizes itself to.
    static QSize GlyphSize() { return {27, 21}; }
    QSize sizeHint() const override { return GlyphSize(); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TFace FFace;
    QColor FBackground;
};
