// Small services of the windowing toolkit that commands outside the widgets need.
#pragma once

#include <QWidget>
#include <functional>

// Handles pending window messages (keeps windows live during a long command).
void ProcessMessages();

// A tooltip that shows Text as typed. Qt takes a tooltip that looks like markup as rich text (and
// loads any image it names); a text from a case file or from typing must never be read so.
QString PlainTip(const QString& Text);

// Sleeps the calling (user-interface) thread.
void SleepMs(int Milliseconds);

// Makes the widget's font smaller, a pixel at a time down to a readable least size, until its
// contents fit the given width: a control of fixed place and size keeps its whole text visible
// whatever the machine's default font. Returns whether it fits. The contents are measured by
// the widget's size hint unless Needed measures them.
bool FitFontToWidth(QWidget& Widget, int Width,
                    const std::function<int(const QWidget&)>& Needed = {});

// How far from its left edge a check box's or radio button's text ends (its size hint also
// counts some room after the text).
int ButtonTextRight(const QWidget& Button);

// A top-level window at its present size where its screen has room for it with a window frame,
// else as large as fits; then centred on the screen's available area with its title bar in view.
// Where one side is cut, the window is given a scroll bar's room across, for what it shows then
// scrolls along that side.
void FitToScreen(QWidget& Window);

// The hourglass pointer while the object lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
    // Restores the pointer before the end of the scope; later calls do nothing.
    void Restore();

private:
    bool FActive = true;
};
