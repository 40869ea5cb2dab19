// The introduction page: a small picture of a queuing system (customers arriving, a waiting
// area, a server, customers leaving) and a few paragraphs on what the program is for.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "desktop/MainFaces.h"
#include "desktop/MainUnit.h"
#include "platform/qt/PaletteColours.h"

namespace {

const char* const IntroHtml = QT_TRANSLATE_NOOP(
    "TForm1",
    "<p>Queues are part of everyday life. Shoppers line up at the tills, callers hold for the "
    "next free agent, patients wait to be seen at a clinic desk. Each of these is a system in "
    "which customers of several kinds arrive, wait their turn in a waiting area and are then "
    "served by one of a few servers.</p>"
    "<p>This simulator lets you watch such a system at work. Customers appear as faces that "
    "walk into the queue of their class, move on to a server when one is free, and leave once "
    "they have been served, or earlier when they have waited too long.</p>"
    "<p>You describe a case by its customer classes, each with how often its customers arrive, "
    "how long they are willing to wait and what they earn or cost, and by its servers, each "
    "with the classes it can handle, how long that takes and what it costs. At the end of a run "
    "the program tells you how well the system did: queue lengths, waiting times, idle time of "
    "the servers, and the profit or loss it made.</p>");

// Blanks that keep their width and take the underline, so an underlined label draws a line.
const QChar Blank(0x00A0);

enum class TPad { Before, After };

// A picture label whose text is padded with blanks until it spans Left to Right, so that its
// underline runs all the way (towards a box).
QLabel* PictureLabel(QString Text, QWidget* Parent, int Left, int Top, bool Bold, bool Underlined,
                     int Right = 0, TPad Pad = TPad::After) {
    auto* Label = new QLabel(Parent);
    QFont Font = Label->font();
    Font.setBold(Bold);
    Font.setItalic(Underlined && !Text.isEmpty());
    Font.setUnderline(Underlined);
    Label->setFont(Font);
    const QFontMetrics Metrics(Font);
    while (Right > Left && Metrics.horizontalAdvance(Text + Blank) <= Right - Left)
        Text = Pad == TPad::After ? Text + Blank : Blank + Text;
    Label->setText(Text);
    Label->adjustSize();
    Label->move(Left, Top);
    return Label;
}

QFrame* Box(QWidget* Parent, const QColor& Colour, const QRect& Place) {
    auto* Frame = new QFrame(Parent);
    Frame->setGeometry(Place);
    Frame->setFrameShape(QFrame::Box);
    Frame->setAutoFillBackground(true);
    PaintArea(*Frame, Colour, QPalette::Window, QPalette::WindowText);
    auto* Row = new QHBoxLayout(Frame);
    Row->setContentsMargins(6, 4, 6, 4);
    Row->setSpacing(4);
    Row->addStretch(1);
    return Frame;
}

void AddFaces(QFrame* Frame, std::initializer_list<TPictureFace> Faces) {
    auto* Row = static_cast<QHBoxLayout*>(Frame->layout());
    for (TPictureFace Face : Faces) Row->addWidget(MakePictureFace(Face, Frame));
    Row->addStretch(1);
}

}  // namespace

QWidget* TForm1::CreateIntroPage() {
    auto* Page = new QWidget;

    auto* Panel = new QFrame(Page);
    Panel->setGeometry(16, 16, 753, 129);
    Panel->setAccessibleName(tr("Picture of a queuing system"));
    Panel->setAccessibleDescription(
        tr("Customers arrive, wait in the waiting area (one frowning, three neutral), "
           "one receives service (smiling), and they depart"));
    Panel->setAutoFillBackground(true);
    // The picture's labels and faces take the panel's text colour, readable on its ground.
    PaintArea(*Panel, QColor(255, 255, 204), QPalette::Window, QPalette::WindowText);

    PictureLabel(tr("Arriving"), Panel, 40, 30, false, false);
    PictureLabel(tr("Customers"), Panel, 24, 54, true, true, 200);

    PictureLabel(tr("Waiting area"), Panel, 200, 14, true, false);
    QFrame* Waiting = Box(Panel, QColor(255, 170, 60), QRect(200, 36, 240, 60));
    AddFaces(Waiting, {TPictureFace::Frowning, TPictureFace::Neutral, TPictureFace::Neutral,
                       TPictureFace::Neutral});

    PictureLabel(QString(), Panel, 440, 54, false, true, 500);

    PictureLabel(tr("Receiving service"), Panel, 500, 14, true, false);
    QFrame* Service = Box(Panel, QColor(120, 210, 120), QRect(500, 36, 110, 60));
    AddFaces(Service, {TPictureFace::Smiling});

    PictureLabel(tr("Departing"), Panel, 660, 30, false, false);
    PictureLabel(tr("Customers"), Panel, 610, 54, true, true, 720, TPad::Before);

    IntroText = new QTextBrowser(Page);
    IntroText->setGeometry(16, 160, 753, 321);
    IntroText->setHtml(tr(IntroHtml));
    QFont Font = IntroText->font();
    Font.setPixelSize(16);
    IntroText->setFont(Font);
    PaintArea(*IntroText, QColor(255, 255, 204), QPalette::Base, QPalette::Text);
    return Page;
}
