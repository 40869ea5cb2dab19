// A main window with scripted prompts, row dialogs and animation, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/MainUnit.h"
#include "platform/Prompts.h"

// Answers from a script and records everything that was asked.
class TScriptedPrompts final : public IPrompts {
public:
    std::vector<std::string> Messages;  // messages and errors, in order
    std::vector<std::string> Questions;
    std::vector<TButtons> QuestionButtons;  // the buttons offered with each question
    std::vector<TFileDialogRequest> OpenRequests;
    std::vector<TFileDialogRequest> SaveRequests;
    std::deque<TAnswer> Answers;                   // Cancel once empty
    std::deque<std::optional<std::string>> Files;  // cancelled once empty
    // Answers to a choice of several files, before Files are asked one by one.
    std::deque<std::vector<std::string>> FileLists;

    void Message(const std::string& Text) override { Messages.push_back(Text); }
    void Error(const std::string& Text) override { Messages.push_back(Text); }
    TAnswer Confirm(const std::string& Text, TButtons Buttons) override;
    std::optional<std::string> OpenFile(const TFileDialogRequest& Request) override;
    std::optional<std::string> SaveFile(const TFileDialogRequest& Request) override;
    std::vector<std::string> OpenFiles(const TFileDialogRequest& Request) override {
        if (FileLists.empty()) return IPrompts::OpenFiles(Request);
        std::vector<std::string> List = FileLists.front();
        FileLists.pop_front();
        return List;
    }
    void Beep() override {}

private:
    std::optional<std::string> NextFile();
};

// Row dialogs that let a test fill the fields and answer OK or Cancel.
class TScriptedRowDialogs final : public IRowDialogs {
public:
    std::function<bool(TClassDialogFields&)> OnClass = [](TClassDialogFields&) { return true; };
    std::function<bool(TServerDialogFields&)> OnServer = [](TServerDialogFields&) { return true; };
    int Shown = 0;
    bool ShowClassDialog(TClassDialogFields& Fields) override {
        ++Shown;
        return OnClass(Fields);
    }
    bool ShowServerDialog(TServerDialogFields& Fields) override {
        ++Shown;
        return OnServer(Fields);
    }
};

// An animation window stand-in: calls OnEvent (if set) at every engine event.
class TFakeAnimation final : public IRunAnimation {
public:
    std::function<void(TCustQueueObj&)> OnEvent;
    int Shows = 0;
    int Hides = 0;
    bool Visible = false;
    TEventObserver Observer() override {
        return [this](TCustQueueObj& Record) {
            if (OnEvent) OnEvent(Record);
        };
    }
    void ShowWindow() override {
        ++Shows;
        Visible = true;
    }
    void HideWindow() override {
        ++Hides;
        Visible = false;
    }
    bool IsWindow(const QWindow*) const override { return false; }
};

// Presses Run (as the button does, errors shown as messages) and, since a run reports its end
// later, processes the window's messages until the run and its study have ended.
void RunAndWait(TForm1& Form);

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes one class row and one server row into the tables (as the dialogs would).
    void EnterClass(int Row, std::vector<std::string> Cells);
    void EnterServerLine(int Row, std::vector<std::string> Cells);
    // A small runnable case: class A, server 1 serving A.
    void EnterSmallCase();

    TScriptedPrompts Prompts;
    TScriptedRowDialogs Dialogs;
    TFakeAnimation Animation;
    std::unique_ptr<TForm1> Form;
    QTemporaryDir Folder;
    IPrompts* FOldPrompts = nullptr;
};
