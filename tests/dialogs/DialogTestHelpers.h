// Helpers of the dialog widget tests: prompts that record, and answering a modal dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompts.h"

class TRecordingPrompts final : public IPrompts {
public:
    int Beeps = 0;
    std::vector<std::string> Messages;
    void Message(const std::string& Text) override { Messages.push_back(Text); }
    void Error(const std::string& Text) override { Messages.push_back(Text); }
    TAnswer Confirm(const std::string&, TButtons) override { return TAnswer::Cancel; }
    std::optional<std::string> OpenFile(const TFileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFile(const TFileDialogRequest&) override { return {}; }
    void Beep() override { ++Beeps; }
};

// Prompts installed for the lifetime of the object.
class TInstalledPrompts {
public:
    TInstalledPrompts() : FOld(SetPrompts(&Recorder)) {}
    ~TInstalledPrompts() { SetPrompts(FOld); }
    TRecordingPrompts Recorder;

private:
    IPrompts* FOld;
};

// Acts on the next modal dialog once it is up (its exec loop is running then). Should none come
// up within a few seconds, the dialog that was expected did not open and the test fails.
inline void WhenModal(std::function<void(QWidget*)> Act) {
    auto* Poll = new QTimer;
    auto Tries = std::make_shared<int>(0);
    QObject::connect(Poll, &QTimer::timeout, [Poll, Tries, Act] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal && ++*Tries < 300) return;
        Poll->stop();
        Poll->deleteLater();
        EXPECT_NE(Modal, nullptr) << "no dialog was shown";
        if (Modal) Act(Modal);
    });
    Poll->start(10);
}
