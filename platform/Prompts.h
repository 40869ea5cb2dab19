// Every message box, confirmation and file dialog goes through this one seam. The desktop
// program installs the real dialogs (platform/qt); tests install a scripted answerer and read
// what was asked. Pure C++, so that command logic outside the widgets can ask too.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TAnswer { Yes, No, Cancel, Ok };

enum class TButtons { Ok, YesNo, YesNoCancel, OkCancel };

struct TFileDialogRequest {
    std::string Title;        // the dialog's caption
    std::string Filter;       // e.g. "Simulation files (*.sim)|*.sim" as pairs of caption|pattern
    std::string DefaultExt;   // without the dot, e.g. "sim"
    std::string InitialPath;  // folder or file the dialog starts from
    // A save dialog for a case asks before it makes a new file; one for an export or a picture
    // writes where it is told.
    bool AskBeforeCreating = true;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    virtual void Message(const std::string& Text) = 0;
    virtual void Error(const std::string& Text) = 0;
    virtual TAnswer Confirm(const std::string& Text, TButtons Buttons) = 0;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<std::string> OpenFile(const TFileDialogRequest& Request) = 0;
    virtual std::optional<std::string> SaveFile(const TFileDialogRequest& Request) = 0;
    virtual void Beep() = 0;
    // Existing files, one or several chosen at once; empty when the user cancelled. Prompts
    // without a dialog of several give the one file OpenFile gives.
    virtual std::vector<std::string> OpenFiles(const TFileDialogRequest& Request) {
        std::optional<std::string> One = OpenFile(Request);
        return One ? std::vector<std::string>{*One} : std::vector<std::string>{};
    }
};

// The installed prompts. Until something is installed, a silent answerer is used that answers
// Cancel/no file and records nothing (so headless code never blocks on a dialog).
IPrompts& Prompts();
// Installs Prompts (not owned); nullptr goes back to the silent answerer. Returns the old one.
IPrompts* SetPrompts(IPrompts* Prompts);
