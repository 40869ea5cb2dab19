// The real dialogs behind the prompt seam: QMessageBox for messages and questions, QFileDialog
// for choosing case files.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/Prompts.h"

class TQtPrompts final : public IPrompts {
public:
    // Parent of the dialogs (may change, e.g. once the main window exists); may be null.
    void SetParent(QWidget* Parent) { FParent = Parent; }

    void Message(const std::string& Text) override;
    void Error(const std::string& Text) override;
    TAnswer Confirm(const std::string& Text, TButtons Buttons) override;
    std::optional<std::string> OpenFile(const TFileDialogRequest& Request) override;
    std::vector<std::string> OpenFiles(const TFileDialogRequest& Request) override;
    std::optional<std::string> SaveFile(const TFileDialogRequest& Request) override;
    void Beep() override;

private:
    QWidget* FParent = nullptr;
};

// "Caption|pattern|Caption|pattern" as QFileDialog wants it: "Caption (pattern);;...". A caption
// that already ends in its pattern in brackets is kept as it is.
QString QtFileFilter(const std::string& Filter);

// What the save dialog asks when the chosen file does not exist yet.
std::string CreateQuestion(const std::string& Path);
