#include "case/AtomicFile.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "case/CaseFile.h"
#include "platform/Messages.h"

std::string BackupNameOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    const std::size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    const std::size_t Dot = Path.rfind('.');
    // A dot that starts the name (".sim") or stands in a folder name is no extension.
    if (Dot == std::string::npos || Dot <= NameStart) return Path + ".bak";
    return Path.substr(0, Dot) + ".bak";
}

namespace {

TSaveStepHook& Hook() {
    static TSaveStepHook Installed;
    return Installed;
}

// The error number the test hook asks this step to fail with, or 0.
int HookFor(TSaveStep Step) { return Hook() ? Hook()(Step) : 0; }

std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

[[noreturn]] void Fail(const std::string& Path, const std::string& Reason) {
    throw ECaseFileError(
        TrArgs(Tr("Case", "The case could not be saved to \"%1\": %2."), {Path, Reason}));
}

[[noreturn]] void Fail(const std::string& Path, int Error) { Fail(Path, std::strerror(Error)); }

// A file name beside Stem that nothing uses yet, made as an empty file 0600 and opened.
int MakeTemporary(const std::string& Stem, std::string& Name) {
    std::vector<char> Template(Stem.begin(), Stem.end());
    for (const char C : std::string_view(".XXXXXX")) Template.push_back(C);
    Template.push_back('\0');
    const int Fd = ::mkstemp(Template.data());
    if (Fd >= 0) Name = Template.data();
    return Fd;
}

// Flushes the file Fd to the disk; the errno of a failure, or 0.
int Flush(int Fd) {
    if (const int Error = HookFor(TSaveStep::Flush)) return Error;
    return ::fsync(Fd) == 0 ? 0 : errno;
}

}  // namespace

int WriteAll(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(Fd, Bytes.data(), Bytes.size());
        if (Written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
    return 0;
}

namespace {

// Copies the file From into the open file To (flushed); the errno of a failure, or 0.
int CopyInto(const std::string& From, int To) {
    const int In = ::open(From.c_str(), O_RDONLY | O_CLOEXEC);
    if (In < 0) return errno;
    char Buffer[65536];
    int Error = 0;
    for (;;) {
        const ssize_t Got = ::read(In, Buffer, sizeof Buffer);
        if (Got < 0) {
            if (errno == EINTR) continue;
            Error = errno;
            break;
        }
        if (Got == 0) break;
        if ((Error = WriteAll(To, {Buffer, static_cast<std::size_t>(Got)})) != 0) break;
    }
    ::close(In);
    if (!Error) Error = Flush(To);
    return Error;
}

// Gives the open file Fd the owner and group of Old, else the group alone; whether either was.
bool GiveOwnerOrGroup(int Fd, const struct stat& Old) {
    return ::fchown(Fd, Old.st_uid, Old.st_gid) == 0 ||
           ::fchown(Fd, static_cast<uid_t>(-1), Old.st_gid) == 0;
}

// Gives the open file Fd the owner and group of Old: all of it where allowed (root, or the
// owner saving their own file), else the group alone (a member of it saving another's file).
// The errno when not even the group could be kept, or 0. A file system without owners (a FAT
// stick) refuses every change but gives each file the one group anyway, which keeps it.
int KeepOwnership(int Fd, const struct stat& Old) {
    int Error = HookFor(TSaveStep::KeepOwner);
    if (!Error && ::fchown(Fd, Old.st_uid, Old.st_gid) == 0) return 0;
    Error = HookFor(TSaveStep::KeepGroup);
    if (!Error && ::fchown(Fd, static_cast<uid_t>(-1), Old.st_gid) == 0) return 0;
    if (!Error) Error = errno;
    struct stat Made {};
    if (::fstat(Fd, &Made) == 0 && Made.st_gid == Old.st_gid) return 0;
    return Error;
}

std::string GroupText(gid_t Group) {
    std::vector<char> Buffer(4096);
    struct group Entry {};
    struct group* Found = nullptr;
    const std::string Number = std::to_string(Group);
    if (::getgrgid_r(Group, &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found)
        return "\"" + std::string(Found->gr_name) + "\" (" + Number + ")";
    return Number;
}

void SyncFolder(const std::string& Folder) {
    // The rename itself has happened; this only hurries it to the disk, and a failure is none
    // of the save's.
    if (HookFor(TSaveStep::FlushFolder) != 0) return;
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    ::fsync(Fd);
    ::close(Fd);
}

// Removes the files a failed save made; none of them holds anything the user needs.
class TLeftovers {
public:
    void Add(std::string Name) { FNames.push_back(std::move(Name)); }
    void Forget(const std::string& Name) { std::erase(FNames, Name); }
    ~TLeftovers() {
        for (const std::string& Name : FNames) ::unlink(Name.c_str());
    }

private:
    std::vector<std::string> FNames;
};

}  // namespace

TSaveStepHook SetSaveStepHook(TSaveStepHook NewHook) { return std::exchange(Hook(), NewHook); }

std::string SaveTargetOf(const std::string& Path) {
    std::string Current = Path;
    // As many links as the system itself would follow; a longer chain (a loop) is left as it is
    // and refused as a file that is not a regular one.
    for (int Depth = 0; Depth < 40; ++Depth) {
        struct stat Info {};
        if (::lstat(Current.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return Current;
        std::vector<char> Target(static_cast<std::size_t>(Info.st_size) + 256);
        const ssize_t Length = ::readlink(Current.c_str(), Target.data(), Target.size());
        if (Length < 0 || static_cast<std::size_t>(Length) >= Target.size()) return Current;
        const std::string Next(Target.data(), static_cast<std::size_t>(Length));
        Current = Next.front() == '/' ? Next : FolderOf(Current) + "/" + Next;
    }
    return Current;
}

void WriteFileAtomically(const std::string& Path, std::string_view Bytes) {
    WriteFileAtomically(Path, [Bytes](int Fd) { return WriteAll(Fd, Bytes); });
}

void WriteFileAtomically(const std::string& Path, const std::function<int(int Fd)>& Write) {
    const std::string Target = SaveTargetOf(Path);
    const std::string Folder = FolderOf(Target);

    // Only a regular file is ever replaced: a folder or a device would be renamed away or lost.
    struct stat Old {};
    bool OldExists = false;
    if (::lstat(Target.c_str(), &Old) == 0) {
        OldExists = true;
        if (S_ISDIR(Old.st_mode)) Fail(Path, Tr("Case", "it is a folder, not a case file"));
        if (S_ISLNK(Old.st_mode)) Fail(Path, std::strerror(ELOOP));
        if (!S_ISREG(Old.st_mode))
            Fail(Path, Tr("Case", "it is not a regular file, so it is not replaced"));
    } else if (errno != ENOENT) {
        Fail(Path, errno);
    }
    mode_t Mode = Old.st_mode & 07777;
    if (!OldExists) {
        const mode_t Mask = ::umask(0);
        ::umask(Mask);
        Mode = 0666 & ~Mask;
    }

    TLeftovers Leftovers;
    std::string Temp;
    int Error = HookFor(TSaveStep::CreateTemp);
    const int Fd = Error ? -1 : MakeTemporary(Target, Temp);
    if (Fd < 0) Fail(Path, Error ? Error : errno);
    Leftovers.Add(Temp);
    Error = HookFor(TSaveStep::WriteTemp);
    if (!Error) Error = Write(Fd);
    if (!Error) Error = Flush(Fd);
    // The owner before the mode: a change of owner clears the set-id bits.
    if (!Error && OldExists)
        if (const int Refused = KeepOwnership(Fd, Old)) {
            ::close(Fd);
            Fail(Path, TrArgs(Tr("Case",
                                 "the new version could not be given the group %1 of "
                                 "the file it replaces, whose members would lose their "
                                 "access to it: %2"),
                              {GroupText(Old.st_gid), std::strerror(Refused)}));
        }
    if (!Error) Error = HookFor(TSaveStep::KeepMode);
    if (!Error && ::fchmod(Fd, Mode) != 0) Error = errno;
    if (::close(Fd) != 0 && !Error) Error = errno;
    if (Error) Fail(Path, Error);

    // The old version gets a second name beside the backup while it still stands under the case
    // name; the backup itself is replaced only once the new version is in place.
    const std::string Backup = BackupNameOf(Target);
    std::string Kept;
    if (OldExists && Backup != Target) {
        auto BackupFailed = [&](int Reason) {
            Fail(Path, TrArgs(Tr("Case", "the previous version could not be kept as \"%1\": %2"),
                              {Backup, std::strerror(Reason)}));
        };
        std::string Probe;
        const int ProbeFd = MakeTemporary(Backup, Probe);
        if (ProbeFd < 0) BackupFailed(errno);
        ::close(ProbeFd);
        Leftovers.Add(Probe);
        Error = HookFor(TSaveStep::LinkBackup);
        // link() will not replace a name, so the placeholder goes first; a rival taking the name
        // in between only makes the link fail, and the copy below reuses the name as a file.
        if (!Error && (::unlink(Probe.c_str()) != 0 || ::link(Target.c_str(), Probe.c_str()) != 0))
            Error = errno;
        if (Error) {
            // No hard links here (a FAT stick, some network shares): copy the old version.
            Error = HookFor(TSaveStep::CopyBackup);
            const int CopyFd =
                Error ? -1 : ::open(Probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (!Error && CopyFd < 0) Error = errno;
            if (!Error) Error = CopyInto(Target, CopyFd);
            // The backup's owner as the case's, as far as allowed; a backup is no reason to
            // refuse the save.
            if (!Error) GiveOwnerOrGroup(CopyFd, Old);
            if (!Error && ::fchmod(CopyFd, Old.st_mode & 07777) != 0) Error = errno;
            if (CopyFd >= 0 && ::close(CopyFd) != 0 && !Error) Error = errno;
            if (Error) BackupFailed(Error);
        }
        Kept = Probe;
    }

    Error = HookFor(TSaveStep::ReplaceCase);
    if (!Error && ::rename(Temp.c_str(), Target.c_str()) != 0) Error = errno;
    if (Error) Fail(Path, Error);
    Leftovers.Forget(Temp);

    if (!Kept.empty()) {
        Error = HookFor(TSaveStep::ReplaceBackup);
        if (!Error && ::rename(Kept.c_str(), Backup.c_str()) != 0) Error = errno;
        // A backup that was another name of the case (a hard link) already names the old
        // version: the rename between two names of one file does nothing and leaves both, so
        // the spare name goes.
        struct stat Spare {};
        if (!Error && ::lstat(Kept.c_str(), &Spare) == 0) ::unlink(Kept.c_str());
        if (Error) {
            // Without its backup the save is not done: the old version goes back under the case
            // name, so case and backup are as they were before.
            if (::rename(Kept.c_str(), Target.c_str()) == 0) Leftovers.Forget(Kept);
            Fail(Path, TrArgs(Tr("Case", "the previous version could not be kept as \"%1\": %2"),
                              {Backup, std::strerror(Error)}));
        }
        Leftovers.Forget(Kept);
    }
    SyncFolder(Folder);
}
