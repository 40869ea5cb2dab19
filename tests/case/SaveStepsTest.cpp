// The atomic save step by step: what a failure or a kill at each step leaves, links, the backup
// as a hard link or a copy, permissions, and what is never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "case/AtomicFile.h"
#include "case/CaseFile.h"

namespace fs = std::filesystem;

namespace {

const std::string Older = "older version";
const std::string Old = "old version, complete";
const std::string New = "new version, complete and longer";

class SaveSteps : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Template = (fs::temp_directory_path() / "waitline-steps-XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
        Path = (Folder / "case.sim").string();
        Backup = (Folder / "case.bak").string();
    }
    void TearDown() override {
        SetSaveStepHook({});
        fs::remove_all(Folder);
    }
    static std::string Contents(const fs::path& File) {
        std::ifstream In(File, std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }
    static void Put(const fs::path& File, const std::string& Text) {
        std::ofstream(File, std::ios::binary) << Text;
    }
    std::set<std::string> Names() const {
        std::set<std::string> Found;
        for (const auto& Entry : fs::directory_iterator(Folder))
            Found.insert(Entry.path().filename().string());
        return Found;
    }
    // The message of the failed save, empty when it succeeded.
    std::string SaveMessage(const std::string& To, const std::string& Bytes) {
        try {
            WriteFileAtomically(To, Bytes);
        } catch (const ECaseFileError& Error) {
            return Error.what();
        }
        return {};
    }
    static ino_t Inode(const std::string& File) {
        struct stat Info {};
        return ::stat(File.c_str(), &Info) == 0 ? Info.st_ino : 0;
    }
    static mode_t Mode(const std::string& File) {
        struct stat Info {};
        return ::stat(File.c_str(), &Info) == 0 ? Info.st_mode & 07777 : 0;
    }
    fs::path Folder;
    std::string Path;
    std::string Backup;
};

TEST_F(SaveSteps, TheBackupIsAHardLinkToTheOldFile) {
    Put(Path, Old);
    const ino_t OldFile = Inode(Path);
    WriteFileAtomically(Path, New);
    EXPECT_EQ(Contents(Path), New);
    EXPECT_EQ(Contents(Backup), Old);
    EXPECT_EQ(Inode(Backup), OldFile);  // no copy was needed
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"}));
}

TEST_F(SaveSteps, WithoutHardLinksTheBackupIsACopy) {
    Put(Path, Old);
    Put(Backup, Older);
    ::chmod(Path.c_str(), 0640);
    SetSaveStepHook([](TSaveStep Step) { return Step == TSaveStep::LinkBackup ? EPERM : 0; });
    EXPECT_EQ(SaveMessage(Path, New), "");
    EXPECT_EQ(Contents(Path), New);
    EXPECT_EQ(Contents(Backup), Old);
    EXPECT_EQ(Mode(Backup), 0640u);
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"}));
}

// A failure at any step leaves the case and its backup as they were, and nothing else behind.
TEST_F(SaveSteps, AFailureAtEachStepLeavesTheOldVersions) {
    const struct {
        TSaveStep Step;
        std::string Reason;
    } Cases[] = {
        {TSaveStep::CreateTemp, "Permission denied"},
        {TSaveStep::WriteTemp, "No space left on device"},
        {TSaveStep::Flush, "Input/output error"},
        {TSaveStep::KeepMode, "Operation not permitted"},
        // The link fails first (so the copy is tried), then the copy.
        {TSaveStep::CopyBackup,
         "the previous version could not be kept as \"" + Backup + "\": Input/output error"},
        {TSaveStep::ReplaceCase, "Input/output error"},
        // The new version was in place already: the old one is put back.
        {TSaveStep::ReplaceBackup,
         "the previous version could not be kept as \"" + Backup + "\": Is a directory"},
    };
    for (const auto& Case : Cases) {
        Put(Path, Old);
        Put(Backup, Older);
        const TSaveStep Failing = Case.Step;
        SetSaveStepHook([Failing](TSaveStep Step) -> int {
            if (Step == TSaveStep::LinkBackup && Failing == TSaveStep::CopyBackup) return EPERM;
            if (Step != Failing) return 0;
            switch (Step) {
                case TSaveStep::CreateTemp:
                    return EACCES;
                case TSaveStep::WriteTemp:
                    return ENOSPC;
                case TSaveStep::KeepMode:
                    return EPERM;
                case TSaveStep::ReplaceBackup:
                    return EISDIR;
                default:
                    return EIO;
            }
        });
        const int Index = static_cast<int>(Failing);
        EXPECT_EQ(SaveMessage(Path, New),
                  "The case could not be saved to \"" + Path + "\": " + Case.Reason + ".")
            << "step " << Index;
        EXPECT_EQ(Contents(Path), Old) << "step " << Index;
        EXPECT_EQ(Contents(Backup), Older) << "step " << Index;
        EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"})) << "step " << Index;
    }
}

// The new version (and a copy of the old one) reaches the disk before any rename puts it under a
// name the user knows, and the folder after the renames: a power cut then finds complete files.
TEST_F(SaveSteps, EveryFileIsFlushedBeforeItIsRenamedAndTheFolderAfter) {
    const struct {
        bool Links;
        std::vector<TSaveStep> Steps;
    } Cases[] = {
        {true,
         {TSaveStep::CreateTemp, TSaveStep::WriteTemp, TSaveStep::Flush, TSaveStep::KeepOwner,
          TSaveStep::KeepMode, TSaveStep::LinkBackup, TSaveStep::ReplaceCase,
          TSaveStep::ReplaceBackup, TSaveStep::FlushFolder}},
        // Without hard links the old version's copy is flushed as well.
        {false,
         {TSaveStep::CreateTemp, TSaveStep::WriteTemp, TSaveStep::Flush, TSaveStep::KeepOwner,
          TSaveStep::KeepMode, TSaveStep::LinkBackup, TSaveStep::CopyBackup, TSaveStep::Flush,
          TSaveStep::ReplaceCase, TSaveStep::ReplaceBackup, TSaveStep::FlushFolder}},
    };
    for (const auto& Case : Cases) {
        Put(Path, Old);
        Put(Backup, Older);
        std::vector<TSaveStep> Steps;
        const bool Links = Case.Links;
        SetSaveStepHook([&Steps, Links](TSaveStep Step) {
            Steps.push_back(Step);
            return Step == TSaveStep::LinkBackup && !Links ? EPERM : 0;
        });
        EXPECT_EQ(SaveMessage(Path, New), "");
        std::vector<int> Got, Expected;
        for (const TSaveStep Step : Steps) Got.push_back(static_cast<int>(Step));
        for (const TSaveStep Step : Case.Steps) Expected.push_back(static_cast<int>(Step));
        EXPECT_EQ(Got, Expected) << (Links ? "with" : "without") << " hard links";
        EXPECT_EQ(Contents(Path), New);
        EXPECT_EQ(Contents(Backup), Old);
    }
}

// A save killed at any step (here: the process ends there) still leaves a complete version under
// the case name, the old one or the new one; only a temporary file may stay behind.
TEST_F(SaveSteps, AKillAtEachStepLeavesACompleteCase) {
    for (const TSaveStep Stop : {TSaveStep::CreateTemp, TSaveStep::WriteTemp, TSaveStep::Flush,
                                 TSaveStep::KeepMode, TSaveStep::LinkBackup, TSaveStep::ReplaceCase,
                                 TSaveStep::ReplaceBackup, TSaveStep::FlushFolder}) {
        Put(Path, Old);
        Put(Backup, Older);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            SetSaveStepHook([Stop](TSaveStep Step) {
                if (Step == Stop) ::_exit(0);
                return 0;
            });
            try {
                WriteFileAtomically(Path, New);
            } catch (...) {
            }
            ::_exit(1);  // the step was never reached
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        const int Index = static_cast<int>(Stop);
        ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "step " << Index;
        const std::string Case = Contents(Path);
        EXPECT_TRUE(Case == Old || Case == New) << "step " << Index << ": " << Case;
        EXPECT_TRUE(Contents(Backup) == Older || Contents(Backup) == Old) << "step " << Index;
        for (const std::string& Name : Names())
            if (Name != "case.sim" && Name != "case.bak") fs::remove(Folder / Name);
    }
}

TEST_F(SaveSteps, ReplacedFilesKeepTheirPermissions) {
    for (const mode_t Permissions : {0644u, 0640u, 0600u}) {
        Put(Path, Old);
        ::chmod(Path.c_str(), Permissions);
        WriteFileAtomically(Path, New);
        EXPECT_EQ(Mode(Path), Permissions) << std::oct << Permissions;
        EXPECT_EQ(Mode(Backup), Permissions) << std::oct << Permissions;
    }
}

TEST_F(SaveSteps, AFirstSaveGetsTheUsualPermissionsLessTheUmask) {
    for (const mode_t Mask : {022u, 027u, 077u}) {
        fs::remove(Path);
        const mode_t Saved = ::umask(Mask);
        WriteFileAtomically(Path, New);
        ::umask(Saved);
        EXPECT_EQ(Mode(Path), 0666u & ~Mask) << std::oct << Mask;
    }
}

TEST_F(SaveSteps, SavingThroughALinkWritesItsTarget) {
    fs::create_directory(Folder / "cases");
    const std::string Target = (Folder / "cases" / "real.sim").string();
    Put(Target, Old);
    for (const std::string& LinkTo : {Target, std::string("cases/real.sim")}) {
        fs::remove(Path);
        fs::create_symlink(LinkTo, Path);
        WriteFileAtomically(Path, New + LinkTo);
        EXPECT_TRUE(fs::is_symlink(Path)) << LinkTo;
        EXPECT_EQ(Contents(Target), New + LinkTo);
        // The backup stands beside the file it keeps, not beside the link.
        EXPECT_TRUE(fs::exists(Folder / "cases" / "real.bak")) << LinkTo;
        EXPECT_FALSE(fs::exists(Backup)) << LinkTo;
    }
    EXPECT_EQ(Contents(Folder / "cases" / "real.bak"), New + Target);
    // A link whose file is gone gets the file back.
    fs::remove(Target);
    WriteFileAtomically(Path, New);
    EXPECT_TRUE(fs::is_symlink(Path));
    EXPECT_EQ(Contents(Target), New);
}

TEST_F(SaveSteps, OnlyRegularFilesAreReplaced) {
    fs::create_directory(Path);
    EXPECT_EQ(SaveMessage(Path, New),
              "The case could not be saved to \"" + Path + "\": it is a folder, not a case file.");
    EXPECT_TRUE(fs::is_directory(Path));
    fs::remove(Path);
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    EXPECT_EQ(SaveMessage(Path, New), "The case could not be saved to \"" + Path +
                                          "\": it is not a regular file, so it is not replaced.");
    EXPECT_TRUE(fs::is_fifo(Path));
    // A link to a folder is refused the same way, and the link stays.
    fs::remove(Path);
    fs::create_directory(Folder / "photos.sim");
    fs::create_symlink(Folder / "photos.sim", Path);
    EXPECT_NE(SaveMessage(Path, New).find("it is a folder"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(Path));
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "photos.sim"}));
}

}  // namespace

// The new version belongs to whom the old one did; a user who may not give a file away keeps
// at least its group, and where not even that is allowed the save is refused. Changing owners
// takes root.
TEST_F(SaveSteps, ReplacedFilesKeepTheirOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
    const uid_t Nobody = 65534;
    const gid_t NoGroup = 65534;
    auto Owners = [](const std::string& File) {
        struct stat Info {};
        ::stat(File.c_str(), &Info);
        return std::pair{Info.st_uid, Info.st_gid};
    };
    const struct {
        int OwnerError;  // the change of owner and group fails with this (0: allowed)
        int GroupError;  // the change of the group alone fails with this
        std::pair<uid_t, gid_t> Expected;
    } Cases[] = {
        {0, 0, {Nobody, NoGroup}},
        {EPERM, 0, {0, NoGroup}},
    };
    for (const auto& Case : Cases) {
        Put(Path, Old);
        ASSERT_EQ(::chown(Path.c_str(), Nobody, NoGroup), 0);
        ::chmod(Path.c_str(), 0640);
        SetSaveStepHook([&Case](TSaveStep Step) {
            return Step == TSaveStep::KeepOwner   ? Case.OwnerError
                   : Step == TSaveStep::KeepGroup ? Case.GroupError
                                                  : 0;
        });
        EXPECT_EQ(SaveMessage(Path, New), "") << Case.OwnerError;
        EXPECT_EQ(Contents(Path), New);
        EXPECT_EQ(Owners(Path), Case.Expected) << Case.OwnerError;
        EXPECT_EQ(Mode(Path), 0640u);
    }

    // Neither allowed: the group's members would lose the file, so nothing changes.
    Put(Path, Old);
    Put(Backup, Older);
    ASSERT_EQ(::chown(Path.c_str(), Nobody, NoGroup), 0);
    SetSaveStepHook([](TSaveStep Step) {
        return Step == TSaveStep::KeepOwner || Step == TSaveStep::KeepGroup ? EPERM : 0;
    });
    const std::string Message = SaveMessage(Path, New);
    EXPECT_EQ(Message.rfind("The case could not be saved to \"" + Path +
                                "\": the new version could not be given the group ",
                            0),
              0u)
        << Message;
    EXPECT_TRUE(Message.ends_with(
        " of the file it replaces, whose members would lose their access to it: Operation not "
        "permitted."))
        << Message;
    EXPECT_EQ(Contents(Path), Old);
    EXPECT_EQ(Contents(Backup), Older);
    EXPECT_EQ(Owners(Path), std::pair(Nobody, NoGroup));
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"}));
}

// A backup that is another name of the case itself (a hard link made by hand) ends as the old
// version, with no spare name left beside it.
TEST_F(SaveSteps, ABackupThatIsAHardLinkOfTheCaseLeavesNoSpareName) {
    Put(Path, Old);
    ASSERT_EQ(::link(Path.c_str(), Backup.c_str()), 0);
    EXPECT_EQ(SaveMessage(Path, New), "");
    EXPECT_EQ(Contents(Path), New);
    EXPECT_EQ(Contents(Backup), Old);
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"}));
}

// Save never writes what Open would refuse: a case text over the limit is refused before
// anything on disk is touched.
TEST_F(SaveSteps, ACaseTooLargeToOpenIsNeverWritten) {
    Put(Path, Old);
    Put(Backup, Older);
    std::string Message;
    try {
        WriteCaseText(Path, std::string(MaxCaseFileBytes + 1, 'x'));
    } catch (const ECaseFileError& Error) {
        Message = Error.what();
    }
    EXPECT_EQ(Message, "The case could not be saved to \"" + Path +
                           "\": it would take 257 MB, more than the 256 MB a case file may "
                           "have, so it could not be opened again. The file was left as it was.");
    EXPECT_EQ(Contents(Path), Old);
    EXPECT_EQ(Contents(Backup), Older);
    EXPECT_EQ(Names(), (std::set<std::string>{"case.sim", "case.bak"}));
}
