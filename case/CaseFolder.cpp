/*
 * Turns a case file name into a path and picks the folder the file dialogs open in. A slash
 * anywhere in the name is the one test of whether it carries a folder. Whatever has none falls
 * back on DocumentsFolder, which tries its candidates in order and takes the first that is a
 * folder at that moment. Nothing is cached, so a changed environment or disk shows at the next
 * call.
 */
#include "case/CaseFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string Home() {
    const char* Home = std::getenv("HOME");
    return Home && *Home ? Home : "";
}

// The XDG_DOCUMENTS_DIR line of the user-dirs file: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string FromUserDirs(const std::string& HomeDir) {
    const char* Config = std::getenv("XDG_CONFIG_HOME");
    const std::string ConfigDir = Config && *Config ? Config : HomeDir + "/.config";
    std::ifstream File(ConfigDir + "/user-dirs.dirs");
    std::string Line;
    const std::string Key = "XDG_DOCUMENTS_DIR=";
    // A file that cannot be opened ends the loop at once, and the empty result is then turned down
    // by IsFolder.
    while (std::getline(File, Line)) {
        if (Line.rfind(Key, 0) != 0) continue;
        std::string Value = Line.substr(Key.size());
        if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
            Value = Value.substr(1, Value.size() - 2);
        // The quotes must be off by now, or "$HOME" would not stand at the start: with the home
        // /home/u, "$HOME/Docs" becomes /home/u/Docs.
        if (Value.rfind("$HOME", 0) == 0) Value = HomeDir + Value.substr(5);
        return Value;
    }
    return {};
}

bool IsFolder(const std::string& Path) {
    // The overload with an error code reports failure as false instead of throwing.
    std::error_code Error;
    return !Path.empty() && std::filesystem::is_directory(Path, Error);
}

}  // namespace

std::string DocumentsFolder() {
    if (const char* Env = std::getenv("XDG_DOCUMENTS_DIR"); Env && IsFolder(Env)) return Env;
    const std::string HomeDir = Home();
    if (!HomeDir.empty()) {
        if (const std::string Dirs = FromUserDirs(HomeDir); IsFolder(Dirs)) return Dirs;
        if (IsFolder(HomeDir + "/Documents")) return HomeDir + "/Documents";
        if (IsFolder(HomeDir)) return HomeDir;
    }
    return ".";
}

std::string CasePathOf(std::string_view CaseFileName) {
    const std::string Name(CaseFileName);
    if (Name.find('/') != std::string::npos) return Name;
    return DocumentsFolder() + "/" + Name;
}

bool HasCaseFile(std::string_view CaseFileName) {
    return CaseFileName.find('/') != std::string_view::npos;
}

std::string DialogFolderOf(std::string_view CaseFileName) {
    if (HasCaseFile(CaseFileName)) {
        const std::size_t Slash = CaseFileName.rfind('/');
        // For "/a.sim" the part before the slash is empty, so the root is named outright.
        const std::string Folder(Slash == 0 ? "/" : CaseFileName.substr(0, Slash));
        if (IsFolder(Folder)) return Folder;
    }
    return DocumentsFolder();
}
