#include "case/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "case/CaseFile.h"

std::string BackupNameOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    const std::size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    const std::size_t Dot = Path.rfind('.');
    // A dot that starts the name (".sim") or stands in a folder name is no extension.
    if (Dot == std::string::npos || Dot <= NameStart) return Path + ".bak";
    return Path.substr(0, Dot) + ".bak";
}

namespace {

[[noreturn]] void Fail(const std::string& Path, int Error) {
    throw ECaseFileError("The case could not be saved to \"" + Path +
                         "\": " + std::strerror(Error) + ".");
}

std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// The permissions a new file would get, or those of the file being replaced.
mode_t ModeFor(const std::string& Path) {
    struct stat Old {};
    if (::stat(Path.c_str(), &Old) == 0) return Old.st_mode & 07777;
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return 0666 & ~Mask;
}

// Writes everything to Fd and flushes it to the disk; the errno of the first failure, or 0.
int WriteAll(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(Fd, Bytes.data(), Bytes.size());
        if (Written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
    return ::fsync(Fd) == 0 ? 0 : errno;
}

void SyncFolder(const std::string& Folder) {
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (Fd < 0) return;  // the rename itself has happened; this only hurries it to the disk
    ::fsync(Fd);
    ::close(Fd);
}

}  // namespace

void WriteFileAtomically(const std::string& Path, std::string_view Bytes) {
    const std::string Folder = FolderOf(Path);
    std::string Temp = Path + ".XXXXXX";
    std::vector<char> Template(Temp.begin(), Temp.end());
    Template.push_back('\0');
    const int Fd = ::mkstemp(Template.data());
    if (Fd < 0) Fail(Path, errno);
    Temp = Template.data();

    int Error = WriteAll(Fd, Bytes);
    if (!Error && ::fchmod(Fd, ModeFor(Path)) != 0) Error = errno;
    if (::close(Fd) != 0 && !Error) Error = errno;
    if (Error) {
        ::unlink(Temp.c_str());
        Fail(Path, Error);
    }

    // Only now, with the new version safely on disk, does the old one become the backup.
    const std::string Backup = BackupNameOf(Path);
    bool MadeBackup = false;
    if (Backup != Path && ::access(Path.c_str(), F_OK) == 0) {
        if (::rename(Path.c_str(), Backup.c_str()) != 0) {
            Error = errno;
            ::unlink(Temp.c_str());
            throw ECaseFileError("The case could not be saved to \"" + Path +
                                 "\": the previous version could not be kept as \"" + Backup +
                                 "\": " + std::strerror(Error) + ".");
        }
        MadeBackup = true;
    }
    if (::rename(Temp.c_str(), Path.c_str()) != 0) {
        Error = errno;
        if (MadeBackup) ::rename(Backup.c_str(), Path.c_str());
        ::unlink(Temp.c_str());
        Fail(Path, Error);
    }
    SyncFolder(Folder);
}
