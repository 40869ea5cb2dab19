/*
 * Pairs a face widget with an id label that is its sibling, not its child, so code that moves,
 * shows, hides or frees a token must do the same to the label. The letters are not stored but
 * translated to and from the base widget's face.
 */
#include "animation/AniJob.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

const QColor Aqua(0, 255, 255);
const QColor Yellow(255, 255, 0);

}  // namespace

TJob::TJob(QWidget* Window) : TFaceWidget(Window, TFace::Neutral) {
    SetBackground(Aqua);
    resize(GlyphSize());  // the token sizes itself to its one face
    move(0, 0);

    jobid = new QLabel(tr("Job Id"), Window);
    jobid->setTextFormat(Qt::PlainText);  // the class letter comes from the case
    jobid->setAutoFillBackground(true);
    QPalette Palette = jobid->palette();
    Palette.setColor(QPalette::Window, Yellow);
    Palette.setColor(QPalette::WindowText, Qt::black);
    jobid->setPalette(Palette);
    QFont Font = jobid->font();
    Font.setPointSize(8);
    jobid->setFont(Font);
    jobid->setFrameShape(QFrame::Box);
    jobid->setLineWidth(1);
    jobid->setMargin(0);
    jobid->setIndent(1);
    jobid->setGeometry(width(), 0, IdWidth, IdHeight);
}

void TJob::SetJobId(const QString& Name) {
    jobid->setText(Name);
    setAccessibleName(tr("Job %1").arg(Name));
    // Starts again from the full size, as the label may still carry a font shrunk for an earlier
    // name.
    QFont Font = jobid->font();
    Font.setPointSize(8);
    Font.setStretch(QFont::Unstretched);
    // With a 1-pixel frame and indent, 30 - 2 - 1 leaves 27 pixels for the name.
    const int Room = IdWidth - 2 * jobid->frameWidth() - jobid->indent();
    const auto Fits = [&] { return QFontMetrics(Font).horizontalAdvance(Name) <= Room; };
    if (!Fits()) Font.setStretch(QFont::Condensed);
    // Reached only when condensing was not enough; the size drops a pixel at a time down to 7,
    // where a very long name can still be too wide.
    for (int Pixels = QFontInfo(Font).pixelSize(); !Fits() && Pixels > 7;)
        Font.setPixelSize(--Pixels);
    jobid->setFont(Font);
}

QString TJob::Text() const {
    switch (Face()) {
        case TFace::Smiling:
            return "J";
        case TFace::Frowning:
            return "L";
        case TFace::Neutral:
            break;
    }
    return "K";
}

void TJob::SetText(const QString& Letter) {
    SetFace(Letter == "J" ? TFace::Smiling : Letter == "L" ? TFace::Frowning : TFace::Neutral);
}

void FreeJob(TJob* Job) {
    if (!Job) return;
    delete Job->jobid;
    Job->jobid = nullptr;
    delete Job;
}
