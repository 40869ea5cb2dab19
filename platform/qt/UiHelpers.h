// Small services of the windowing toolkit that commands outside the widgets need.
#pragma once

#include <QWidget>

// The system warning sound.
void WarningBeep();

// Handles pending window messages (keeps windows live during a long command).
void ProcessMessages();

// Sleeps the calling (user-interface) thread.
void SleepMs(int Milliseconds);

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
