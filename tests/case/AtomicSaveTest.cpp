/*
 * Saves cases to a real disk and looks at what is left there. A save puts the new text in place
 * and keeps the replaced one beside it as a .bak file; a save that fails must leave the old
 * contents as they were. Each test gets a fresh folder from the fixture, so counting its entries
 * reveals a leftover temporary file. Failures are brought about by a file size limit, folder
 * permissions, a missing folder and a bad cell, and are told apart by their messages.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CaseFixtures.h"
#include "case/AtomicFile.h"
#include "case/CaseFile.h"
#include "case/CaseFolder.h"

namespace fs = std::filesystem;

namespace {

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so the text must be modifiable;
        // afterwards it holds the folder's path.
        std::string Template = (fs::temp_directory_path() / "waitline-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
        Path = (Folder / "case.sim").string();
    }
    void TearDown() override {
        // A test may have taken away the write permission, without which the files inside could
        // not be removed.
        fs::permissions(Folder, fs::perms::owner_all);
        fs::remove_all(Folder);
    }
    // A file that cannot be opened reads as empty text, not as an error.
    static std::string Contents(const fs::path& File) {
        std::ifstream In(File, std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }
    static void Put(const fs::path& File, const std::string& Text) {
        std::ofstream(File, std::ios::binary) << Text;
    }
    std::size_t FileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Folder), {}));
    }
    fs::path Folder;
    std::string Path;
};

// Only an extension in the last part of the path is replaced: the dot in the folder "a.b" does not
// count, and ".sim" is a name without extension, so .bak is added to it.
TEST_F(AtomicSave, BackupNames) {
    EXPECT_EQ(BackupNameOf("/a/case.sim"), "/a/case.bak");
    EXPECT_EQ(BackupNameOf("New problem"), "New problem.bak");
    EXPECT_EQ(BackupNameOf("/a.b/case"), "/a.b/case.bak");
    EXPECT_EQ(BackupNameOf("/a/.sim"), "/a/.sim.bak");
}

TEST_F(AtomicSave, FirstSaveMakesNoBackupSecondKeepsTheFirst) {
    WriteFileAtomically(Path, "one");
    EXPECT_EQ(Contents(Path), "one");
    EXPECT_FALSE(fs::exists(Folder / "case.bak"));
    WriteFileAtomically(Path, "two");
    EXPECT_EQ(Contents(Path), "two");
    EXPECT_EQ(Contents(Folder / "case.bak"), "one");
    // The backup goes back one save only: "one" is gone now, and the folder holds the case and its
    // backup.
    WriteFileAtomically(Path, "three");
    EXPECT_EQ(Contents(Folder / "case.bak"), "two");
    EXPECT_EQ(FileCount(), 2u);  // no temporary file left behind
}

TEST_F(AtomicSave, KeepsThePermissionsOfTheReplacedFile) {
    Put(Path, "old");
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write);
    WriteFileAtomically(Path, "new");
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A write that fails half-way (here: the file size limit) leaves both old versions alone.
TEST_F(AtomicSave, FailedWriteLeavesOldFileAndBackupUntouched) {
    Put(Path, "old");
    Put(Folder / "case.bak", "older");
    rlimit Saved{};
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    // Writing past the limit raises SIGXFSZ, which would end the whole test program; when it is
    // ignored, the write fails with an error instead.
    auto* const OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    // Four bytes are far below the 1000 to be written. Only the soft limit is lowered, as an
    // ordinary process may raise that again up to the hard one.
    Small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &Small);
    // The limit holds for the whole process, test output included, so the message is kept and
    // checked after the limit is restored.
    std::string Message;
    try {
        WriteFileAtomically(Path, std::string(1000, 'x'));
    } catch (const ECaseFileError& Error) {
        Message = Error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
    EXPECT_EQ(Message, "The case could not be saved to \"" + Path + "\": File too large.");
    EXPECT_EQ(Contents(Path), "old");
    EXPECT_EQ(Contents(Folder / "case.bak"), "older");
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(AtomicSave, ReadOnlyFolderFailsWithTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Put(Path, "old");
    // The folder can still be listed and entered, but no entry can be made or renamed in it,
    // although the old file itself stays writable.
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        WriteFileAtomically(Path, "new");
        FAIL() << "saved into a read-only folder";
    } catch (const ECaseFileError& Error) {
        EXPECT_EQ(std::string(Error.what()),
                  "The case could not be saved to \"" + Path + "\": Permission denied.");
    }
    EXPECT_EQ(Contents(Path), "old");
}

TEST_F(AtomicSave, MissingFolderFailsWithTheReason) {
    const std::string Missing = (Folder / "gone" / "case.sim").string();
    try {
        WriteFileAtomically(Missing, "new");
        FAIL();
    } catch (const ECaseFileError& Error) {
        EXPECT_EQ(std::string(Error.what()),
                  "The case could not be saved to \"" + Missing + "\": No such file or directory.");
    }
}

TEST_F(AtomicSave, BadCellStopsTheSaveBeforeTheDisk) {
    Put(Path, "old");
    TCaseTables T = ProposedCase();
    // A lone minus sign is no number, so the conversion fails before any file is touched: no new
    // text and no backup.
    T.Custgrid.SetCell(CustCol::MaxWait, 2, "-");
    TSim Sim;
    EXPECT_EQ(ConvertMessageOf([&] { SaveCase(Path, Sim, T.Custgrid, T.Servergrid, {}); }),
              "'-' is not a valid floating point value: row 1 of the Customer/Job Classes "
              "table, column \"Max wait time\".");
    EXPECT_EQ(Contents(Path), "old");
    EXPECT_FALSE(fs::exists(Folder / "case.bak"));
}

TEST_F(AtomicSave, SaveThenOpenGivesTheTablesBack) {
    TCaseTables T = ProposedCase();
    TSim Sim;
    // The model passed in is empty; the rows read back below come from the two tables.
    SaveCase(Path, Sim, T.Custgrid, T.Servergrid, {"Problem description here.", "1440", 3});
    TCaseTables Read;
    const TCaseDocumentData Data = ReadCaseFile(Path, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Data.RunTime, "1440");
    EXPECT_EQ(Read.Custgrid.Row(2), T.Custgrid.Row(2));
    EXPECT_EQ(Read.Servergrid.Row(2), T.Servergrid.Row(2));
}

TEST_F(AtomicSave, BareNameGoesToTheDocumentsFolder) {
    const char* Old = std::getenv("XDG_DOCUMENTS_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string Saved = Old ? Old : "";
    ::setenv("XDG_DOCUMENTS_DIR", Folder.c_str(), 1);
    // The name is taken as typed: the folder is put in front, but no extension is added.
    EXPECT_EQ(CasePathOf("New problem"), (Folder / "New problem").string());
    EXPECT_EQ(CasePathOf("/x/y.sim"), "/x/y.sim");
    EXPECT_EQ(CasePathOf("case.sim"), (Folder / "case.sim").string());
    // A variable that was not set before is removed again, since an empty one is not the same as
    // none.
    if (Old)
        ::setenv("XDG_DOCUMENTS_DIR", Saved.c_str(), 1);
    else
        ::unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
