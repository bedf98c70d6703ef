// Replacing a whole file the one safe way, the open for readers, and the
// Polish causes of failures.

#include "platform/base/replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/dirlist.h"
#include "platform/base/file_faults.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "support/file_test.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

// Names in the current folder other than `keep`.
std::set<std::string> Others(const std::set<std::string>& keep) {
    // The iterator leaves out only "." and "..", so dot files show up too. That is what lets the
    // tests see a forgotten temporary, whose name starts with a dot.
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(".")) {
        const std::string n = e.path().filename().string();
        if (!keep.count(n)) out.insert(n);
    }
    return out;
}

// The tests use relative names, so each one works in the current folder and looks for leftovers
// there with Others().
class Replace : public testing::FileTest {
  protected:
    // stat() follows links, so for a link this is the mode of the file it leads to. The mask keeps
    // the set-id and sticky bits as well as the nine permission bits.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
    // A process number no process has: a child that has already ended.
    static pid_t DeadPid() {
        // The child leaves by _exit() so that it runs none of the test program's exit handlers and
        // flushes none of its buffers. waitpid() then reaps it; until that is done the number
        // would still belong to a zombie.
        const pid_t pid = fork();
        if (pid == 0) _exit(0);
        waitpid(pid, nullptr, 0);
        return pid;
    }
};

// The first save has no old file to replace and the second has one. The empty set at the end shows
// that neither left a temporary behind.
TEST_F(Replace, WritesANewFileAndReplacesAnOldOne) {
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "first").ok());
    EXPECT_EQ(ReadFile("T.MTW"), "first");
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "second").ok());
    EXPECT_EQ(ReadFile("T.MTW"), "second");
    EXPECT_EQ(Others({"T.MTW"}), std::set<std::string>{});
}

// Under the usual umask of 022 a new file would get 0644, so 0600 and 0640 can only come from the
// old file. The second round goes through the backup as well.
TEST_F(Replace, KeepsThePermissionBits) {
    WriteFile("T.MTW", "old");
    ASSERT_EQ(chmod("T.MTW", 0600), 0);
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "new").ok());
    EXPECT_EQ(Mode("T.MTW"), 0600u);
    ASSERT_EQ(chmod("T.MTW", 0640), 0);
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "newer", {.backup = "T.BAK"}).ok());
    EXPECT_EQ(Mode("T.MTW"), 0640u);
    EXPECT_EQ(Mode("T.BAK"), 0640u);  // the copy is as private as the test
}

// The link itself must survive: a rename onto the name T.MTW would put a plain file in its place
// and leave real/T.MTW old. The backup takes its contents from the file behind the link.
TEST_F(Replace, FollowsASymbolicLinkToTheFileItNames) {
    fs::create_directory("real");
    WriteFile("real/T.MTW", "old");
    fs::create_symlink("real/T.MTW", "T.MTW");
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "new", {.backup = "T.BAK"}).ok());
    EXPECT_TRUE(fs::is_symlink("T.MTW"));
    EXPECT_EQ(ReadFile("real/T.MTW"), "new");
    EXPECT_EQ(ReadFile("T.BAK"), "old");
    EXPECT_EQ(ResolveLinks("T.MTW"), "real/T.MTW");
}

// Links that another user planted: as root, the test gives each link away
// to an owner that is neither root nor the writer.
class PlantedLinks : public Replace {
  protected:
    // A skip raised in SetUp() keeps the test body from running, so the tests below can count on
    // being root.
    void SetUp() override {
        Replace::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    }
    // lchown() changes the owner of the link, not of the file it points to. The link must not
    // exist yet, since create_symlink() throws on a name that is taken; hence the fs::remove()
    // before a name is planted again.
    static void Plant(const std::string& target, const std::string& link, uid_t owner = 4321) {
        fs::create_symlink(target, link);
        ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
    }
};

TEST_F(PlantedLinks, ABackupNameThatIsALinkIsReplacedNotWrittenThrough) {
    WriteFile("VICTIM", "the teacher's own file");
    ASSERT_EQ(chmod("VICTIM", 0600), 0);
    WriteFile("K.MTW", "old test");
    ASSERT_EQ(chmod("K.MTW", 0640), 0);
    // The backup can come about in two ways, by a hard link or by a copy, and each has to replace
    // the planted link and not open it.
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "backup by a copy" : "backup by a hard link");
        // This removes the link or the earlier backup under that name; it does not follow the link
        // to VICTIM.
        fs::remove("K.BAK");
        Plant("VICTIM", "K.BAK");
        // The optional stays empty in the first round. In the second it holds the fault until the
        // end of the loop body, so EXDEV answers each attempt at a hard link during the save.
        std::optional<ScopedFileFault> no_links;
        if (copied)
            no_links.emplace([](FileOp op, const std::string&, uint64_t, std::size_t*) {
                return op == FileOp::kLink ? EXDEV : 0;
            });
        ASSERT_TRUE(ReplaceFileContents("K.MTW", "new test", {.backup = "K.BAK"}).ok());
        EXPECT_EQ(ReadFile("VICTIM"), "the teacher's own file");
        EXPECT_EQ(Mode("VICTIM"), 0600u);
        EXPECT_FALSE(fs::is_symlink("K.BAK"));
        EXPECT_EQ(ReadFile("K.BAK"), "old test");
        EXPECT_EQ(Mode("K.BAK"), 0640u);
        // The save left "new test" here, so the old text goes back for the next round and for
        // MakeBackup() below. K.BAK is a separate file by now and does not change with it.
        WriteFile("K.MTW", "old test");
    }
    // The same for the backup made on its own.
    fs::remove("K.BAK");
    Plant("VICTIM", "K.BAK");
    ASSERT_TRUE(MakeBackup("K.MTW", "K.BAK").ok());
    EXPECT_EQ(ReadFile("VICTIM"), "the teacher's own file");
    EXPECT_EQ(ReadFile("K.BAK"), "old test");
}

TEST_F(PlantedLinks, ATargetReachedThroughAnotherUsersLinkIsRefusedAndNothingIsWritten) {
    WriteFile("VICTIM", "the teacher's own file");
    struct Case {
        const char* what;
        uid_t owner;
        bool followed;
    };
    // The order matters: root's link is followed and that save leaves an OUT.BAK, while the
    // refused case checks that no OUT.BAK exists. The refused case therefore comes first.
    for (const Case& c : {Case{"another user's link", 4321, false},
                          Case{"root's link", 0, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove("OUT.HTML");
        Plant("VICTIM", "OUT.HTML", c.owner);
        const Result<void> r = ReplaceFileContents("OUT.HTML", "<html>", {.backup = "OUT.BAK"});
        // A link owned by root is followed, so the text lands in VICTIM itself.
        if (c.followed) {
            EXPECT_TRUE(r.ok());
            EXPECT_EQ(ReadFile("VICTIM"), "<html>");
            WriteFile("VICTIM", "the teacher's own file");
            continue;
        }
        // The error carries the name the caller gave, not the name of the file behind the link.
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().err, kErrForeignLink);
        EXPECT_EQ(r.error().path, "OUT.HTML");
        EXPECT_EQ(r.error().Cause(), MZ("dowiązanie symboliczne należy do innego użytkownika"));
        EXPECT_EQ(ReadFile("VICTIM"), "the teacher's own file");
        EXPECT_EQ(MakeBackup("OUT.HTML", "OUT.BAK").error().err, kErrForeignLink);
        EXPECT_FALSE(fs::exists("OUT.BAK"));
    }
    // A chain is refused when any link of it is another user's.
    fs::remove("OUT.HTML");
    // The first link, OUT.HTML to MIDDLE, belongs to the test's own user and would pass; only the
    // second, MIDDLE to VICTIM, is foreign. A check of the first link alone would miss it.
    fs::create_symlink("MIDDLE", "OUT.HTML");
    Plant("VICTIM", "MIDDLE");
    EXPECT_EQ(CheckLinkOwners("OUT.HTML"), kErrForeignLink);
    EXPECT_EQ(ReplaceFileContents("OUT.HTML", "x").error().err, kErrForeignLink);
    // OUT.BAK is allowed here because the round with root's link made it.
    EXPECT_EQ(Others({"VICTIM", "OUT.HTML", "MIDDLE", "OUT.BAK"}), std::set<std::string>{});
}

// Root's save (a test corrected by the admin) leaves the file the
// teacher's, so that the teacher can save it again.
TEST_F(Replace, RootsSaveKeepsTheOwnerGroupAndModeOfTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives files away";
    WriteFile("K.MTW", "teacher's test");
    // The owner and group numbers differ, so a save that mixed up the two would be noticed.
    ASSERT_EQ(chown("K.MTW", 4321, 4322), 0);
    ASSERT_EQ(chmod("K.MTW", 0640), 0);
    ASSERT_TRUE(ReplaceFileContents("K.MTW", "root's correction", {.backup = "K.BAK"}).ok());
    // The new file and the backup must both end with the old owner, group and mode, although root
    // did the writing.
    for (const char* name : {"K.MTW", "K.BAK"}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(stat(name, &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(ReadFile("K.MTW"), "root's correction");
}

TEST_F(Replace, ATemporaryIsPrivateUntilItHasItsFinalMode) {
    // With this umask a new file ends as 0666 & ~002 = 0664, which cannot be confused with the
    // 0600 expected while it is being written.
    const mode_t old_mask = umask(002);
    // Builds a writer that looks at its own output file from inside the save, the only time the
    // temporary's mode can be seen. Like any writer it returns 0 or an errno value.
    auto temporary_mode = [](unsigned* mode) {
        return [mode](File& out) {
            struct stat st {};
            if (stat(out.path().c_str(), &st) != 0) return errno;
            *mode = st.st_mode & 07777;
            return out.Write("x", 1);
        };
    };
    unsigned seen = 0;
    ASSERT_TRUE(ReplaceFile("NEW.MTW", temporary_mode(&seen)).ok());
    EXPECT_EQ(seen, 0600u);
    EXPECT_EQ(Mode("NEW.MTW"), 0664u);  // a new file: 0666 less the umask
    // 0644 differs from the 0664 that the umask would give, so the last check tells a kept mode
    // from one worked out anew.
    ASSERT_EQ(chmod("NEW.MTW", 0644), 0);
    // Cleared so that the value from the first save cannot pass for a result of the second.
    seen = 0;
    ASSERT_TRUE(ReplaceFile("NEW.MTW", temporary_mode(&seen)).ok());
    EXPECT_EQ(seen, 0600u);
    EXPECT_EQ(Mode("NEW.MTW"), 0644u);  // an old one keeps its mode
    // The umask belongs to the whole process, so it is put back for the tests that run later.
    umask(old_mask);
}

TEST_F(Replace, RefusesWhatIsNoRegularFileOrReadOnly) {
    fs::create_directory("DIR.MTW");
    // A plain open of a FIFO can wait for the other end, and nobody opens it here, so a save that
    // tried that could hang the test.
    ASSERT_EQ(mkfifo("FIFO.MTW", 0644), 0);
    WriteFile("RO.MTW", "old");
    // A rename asks for write permission on the folder, not on the file it replaces, so a
    // read-only file would be replaced unless its own mode were looked at. Root could even open it
    // for writing.
    ASSERT_EQ(chmod("RO.MTW", 0444), 0);
    struct Case {
        const char* name;
        int err;
        const char* cause;
    };
    for (const Case& c : {Case{"DIR.MTW", kErrNotRegularFile, "to nie jest zwykły plik"},
                          Case{"FIFO.MTW", kErrNotRegularFile, "to nie jest zwykły plik"},
                          Case{"RO.MTW", kErrReadOnlyFile, "plik jest tylko do odczytu"}}) {
        SCOPED_TRACE(c.name);
        const Result<void> r = ReplaceFileContents(c.name, "new");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().err, c.err);
        EXPECT_EQ(r.error().path, c.name);
        EXPECT_EQ(r.error().Cause(), Utf8ToMazovia(c.cause));
    }
    EXPECT_EQ(ReadFile("RO.MTW"), "old");
    EXPECT_TRUE(fs::is_directory("DIR.MTW"));
    EXPECT_EQ(Others({"DIR.MTW", "FIFO.MTW", "RO.MTW"}), std::set<std::string>{});
}

TEST_F(Replace, ATargetThatIsItsOwnBackupIsRefusedUntouched) {
    WriteFile("T.BAK", "the old test");
    fs::create_symlink("T.BAK", "LINK.MTW");
    // One file reached in three ways: BackupName() gives T.BAK back for T.BAK itself, "./T.BAK" is
    // another spelling, and LINK.MTW is a link to it. Comparing the names as text would catch only
    // the first.
    for (const auto& [target, backup] : std::vector<std::pair<std::string, std::string>>{
             {"T.BAK", BackupName("T.BAK")}, {"T.BAK", "./T.BAK"}, {"LINK.MTW", "T.BAK"}}) {
        SCOPED_TRACE(target + " / " + backup);
        const Result<void> r = ReplaceFileContents(target, "x", {.backup = backup});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().err, kErrSameAsBackup);
        EXPECT_EQ(r.error().Cause(), MZ("plik i jego kopia zapasowa to ten sam plik"));
        EXPECT_EQ(MakeBackup(target, backup).error().err, kErrSameAsBackup);
    }
    EXPECT_EQ(ReadFile("T.BAK"), "the old test");
    // Two hard links are one file under unrelated names, which no comparison of paths can show. A
    // name that does not exist is the same file as nothing.
    fs::create_hard_link("T.BAK", "HARD.MTW");
    EXPECT_TRUE(SameFile("HARD.MTW", "T.BAK"));
    EXPECT_FALSE(SameFile("HARD.MTW", "OTHER.BAK"));
}

// Only a dot inside the last part of the path starts an extension: in "a.b/C" the dot belongs to
// the folder, and in ".hidden" it opens the name, so both get .BAK added at the end.
TEST_F(Replace, BackupNameKeepsTheFolderAndChangesTheExtension) {
    EXPECT_EQ(BackupName("T/HIST.MTW"), "T/HIST.BAK");
    EXPECT_EQ(BackupName("HIST.MTW"), "HIST.BAK");
    EXPECT_EQ(BackupName("A"), "A.BAK");
    EXPECT_EQ(BackupName("a.b/C"), "a.b/C.BAK");
    EXPECT_EQ(BackupName("/x/.hidden"), "/x/.hidden.BAK");
}

TEST_F(Replace, BackupHoldsThePreviousFileAndNothingWithoutOne) {
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "v1", {.backup = "T.BAK"}).ok());
    EXPECT_FALSE(fs::exists("T.BAK"));  // nothing was there to keep
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "v2", {.backup = "T.BAK"}).ok());
    // The backup goes back one save only: after v1, v2 and v3 the file holds v3 and T.BAK holds
    // v2, with v1 gone.
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "v3", {.backup = "T.BAK"}).ok());
    EXPECT_EQ(ReadFile("T.MTW"), "v3");
    EXPECT_EQ(ReadFile("T.BAK"), "v2");
    ASSERT_TRUE(MakeBackup("T.MTW", "COPY.BAK").ok());
    EXPECT_EQ(ReadFile("COPY.BAK"), "v3");
    // Without a source there is nothing to keep, and that counts as success, so a caller need not
    // check for the file first.
    EXPECT_TRUE(MakeBackup("NONE.MTW", "NONE.BAK").ok());
    EXPECT_FALSE(fs::exists("NONE.BAK"));
}

TEST_F(Replace, TheCallerHearsWhenTheBackupIsDone) {
    int told = 0;
    // The callback runs between the two halves of the save: the backup is complete and the target
    // not yet replaced, so both names read "v1" at that moment.
    ReplaceOptions options{.backup = "T.BAK", .after_backup = [&] {
                               ++told;
                               EXPECT_EQ(ReadFile("T.BAK"), "v1");
                               EXPECT_EQ(ReadFile("T.MTW"), "v1");
                           }};
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "v1", options).ok());
    EXPECT_EQ(told, 0);  // no old file, no backup
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "v2", options).ok());
    EXPECT_EQ(told, 1);
    // The fault is aimed at the backup's temporary, not the target's. A backup that fails ends the
    // whole save: the callback is not called again, the error has the backup's kind and path, and
    // the target stays at v2.
    ScopedFileFault fault(CannotOpen(TemporaryPattern("T.BAK")));
    const Result<void> r = ReplaceFileContents("T.MTW", "v3", options);
    EXPECT_EQ(told, 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, kErrorKindBackup);
    EXPECT_EQ(r.error().path, "T.BAK");
    EXPECT_EQ(ReadFile("T.MTW"), "v2");
}

TEST_F(Replace, AWriterFailureLeavesTheOldFileAndNoTemporary) {
    WriteFile("T.MTW", "old");
    // The writer's return value decides the outcome. Four bytes have already landed in the
    // temporary, yet ENOSPC must reach the caller unchanged and the half-written file must go.
    const Result<void> r = ReplaceFile("T.MTW", [](File& out) {
        EXPECT_EQ(out.Write("half", 4), 0);
        return ENOSPC;
    });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, ENOSPC);
    EXPECT_EQ(r.error().Cause(), MZ("brak miejsca na dysku"));
    EXPECT_EQ(ReadFile("T.MTW"), "old");
    EXPECT_EQ(Others({"T.MTW"}), std::set<std::string>{});
}

TEST_F(Replace, AWriterThatThrowsLeavesTheOldFileAndNoTemporary) {
    WriteFile("T.MTW", "old");
    // The exception has to pass through ReplaceFile() to the caller with the temporary removed on
    // the way. The lambda names its return type because a body that only throws would be taken as
    // returning void.
    EXPECT_THROW(ReplaceFile("T.MTW",
                             [](File& out) -> int {
                                 EXPECT_EQ(out.Write("half", 4), 0);
                                 throw std::bad_alloc();
                             }),
                 std::bad_alloc);
    EXPECT_EQ(ReadFile("T.MTW"), "old");
    EXPECT_EQ(Others({"T.MTW"}), std::set<std::string>{});
    EXPECT_TRUE(ReplaceFileContents("T.MTW", "new").ok());  // the folder is not left locked
}

TEST_F(Replace, TemporariesOfKilledWritersGoAndThoseOfLiveOnesStay) {
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "x").ok());
    // gethostname() need not end a shortened name with a zero byte; the zeroed array and the size
    // less one make sure there is one.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    // The host's part of a temporary's name: at most 40 characters, with letters, digits, '-' and
    // '_' kept and others turned into '_', so "lab.pc1" becomes "lab_pc1".
    std::string h;
    for (const char* p = host; *p && h.size() < 40; ++p)
        h += (isalnum(static_cast<unsigned char>(*p)) || *p == '-' || *p == '_') ? *p : '_';
    const std::string dead = ".T.MTW." + h + "-" + std::to_string(DeadPid()) + "-7.tmp";
    // The parent of the test process is still running, so its number stands for a live writer in
    // another process.
    const std::string live = ".T.MTW." + h + "-" + std::to_string(getppid()) + "-7.tmp";
    const std::string other = ".U.MTW." + h + "-" + std::to_string(DeadPid()) + "-7.tmp";
    for (const auto& n : {dead, live, other}) WriteFile(n, "left");
    ASSERT_TRUE(fs::path(dead).filename().string().find(".T.MTW.") == 0);
    EXPECT_TRUE(MatchWildcard(TemporaryPattern("T.MTW"), dead));
    // This save does the clearing up: it removes the leftover of the ended process for its own
    // target and leaves the other two.
    ASSERT_TRUE(ReplaceFileContents("T.MTW", "y").ok());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));  // another target's
    EXPECT_EQ(ReadFile("T.MTW"), "y");
}

// Every operation a save with a backup passes through the fault seam, in
// order, as (operation, file name).
struct Step {
    FileOp op;
    std::string name;
};

// `under` (when set) still answers each operation.
std::vector<Step> StepsOfASave(const std::function<Result<void>()>& save,
                               const FileFaultHook& under = {}) {
    // Each step is noted before `under` answers, so a step that is made to fail is in the list
    // too. Seeks are left out here and in FailStep(), which keeps the numbers of both in line.
    std::vector<Step> steps;
    ScopedFileFault record(
        [&](FileOp op, const std::string& path, uint64_t at, std::size_t* size) {
            if (op != FileOp::kSeek) steps.push_back({op, BaseName(path)});
            return under ? under(op, path, at, size) : 0;
        });
    EXPECT_TRUE(save().ok());
    return steps;
}

// Fails the `n`th operation of the seam with `err`, once.
FileFaultHook FailStep(std::size_t n, int err) {
    // A hook may be copied when it is stored or wrapped in another; the shared counter makes all
    // copies count the same steps.
    auto count = std::make_shared<std::size_t>(0);
    return [=](FileOp op, const std::string&, uint64_t, std::size_t* size) {
        if (op == FileOp::kSeek) return 0;
        // Counting starts at 0: with n = 2 the first two operations pass, the third fails and
        // later ones pass again, so the cleanup after the failure runs undisturbed.
        if ((*count)++ != n) return 0;
        if (op == FileOp::kWrite && size) *size /= 2;  // part of it lands
        return err;
    };
}

const char* OpName(FileOp op) {
    // There is no default case, so a compiler can warn when a new FileOp has no name here.
    switch (op) {
        case FileOp::kOpen:
            return "open";
        case FileOp::kRead:
            return "read";
        case FileOp::kWrite:
            return "write";
        case FileOp::kSeek:
            return "seek";
        case FileOp::kTruncate:
            return "truncate";
        case FileOp::kRename:
            return "rename";
        case FileOp::kRemove:
            return "remove";
        case FileOp::kSync:
            return "sync";
        case FileOp::kLock:
            return "lock";
        case FileOp::kLink:
            return "link";
    }
    return "?";
}

// Where no hard link can be made (another file system), the backup is a copy.
FileFaultHook NoHardLinks() {
    return [](FileOp op, const std::string&, uint64_t, std::size_t*) {
        return op == FileOp::kLink ? EXDEV : 0;
    };
}

TEST_F(Replace, AFaultAtAnyStepKeepsTheOldFileAndTheOldBackupWhole) {
    // Large enough for several writes of the copy and of the new contents.
    const std::string old_backup(300'000, 'b'), old(700'000, 'o'), fresh(900'000, 'n');
    // A save that failed after its backup leaves the test and the backup one
    // file under two names: each is made anew, not written over.
    auto reset = [&] {
        fs::remove("T.MTW");
        fs::remove("T.BAK");
        WriteFile("T.MTW", old);
        WriteFile("T.BAK", old_backup);
    };
    // Nine writes of 100,000 bytes make up the 900,000 bytes, so a fault can also strike in the
    // middle of the new contents.
    auto write_fresh = [&](File& out) {
        for (std::size_t at = 0; at < fresh.size(); at += 100'000)
            if (int err = out.Write(fresh.data() + at, 100'000)) return err;
        return 0;
    };
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "backup by a hard link" : "backup by a copy");
        auto save = [&] { return ReplaceFile("T.MTW", write_fresh, {.backup = "T.BAK"}); };
        reset();
        // A first run without failures gives the list of steps; the loops below then repeat the
        // save and fail a different step each time.
        const std::vector<Step> steps =
            StepsOfASave(save, linked ? FileFaultHook() : NoHardLinks());
        // The backup's rename and the target's rename, by the names they carry.
        std::size_t backup_renamed = steps.size(), target_renamed = steps.size();
        // If the backup's rename does not occur, its index stays at steps.size() and the check
        // below fails.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].op == FileOp::kRename && steps[i].name == "T.BAK") backup_renamed = i;
            if (steps[i].op == FileOp::kRename && steps[i].name == "T.MTW") target_renamed = i;
        }
        // The backup must be in place before the target changes; in the other order a failure in
        // between would leave the old contents under neither name.
        ASSERT_LT(backup_renamed, target_renamed);
        const auto count = [&](FileOp op) {
            return std::count_if(steps.begin(), steps.end(),
                                 [op](const Step& s) { return s.op == op; });
        };
        if (linked) {
            // The old file is not read again: only the new contents are
            // written, and one file and two folders are flushed.
            EXPECT_EQ(count(FileOp::kLink), 1);
            EXPECT_EQ(count(FileOp::kRead), 0);
            EXPECT_EQ(count(FileOp::kWrite), 9);
            EXPECT_EQ(count(FileOp::kSync), 3);
        } else {
            // Creates, writes and flushes of both temporaries, both renames,
            // both folder flushes.
            EXPECT_GE(count(FileOp::kWrite), 11);
            // The copy is new data and needs a flush of its own, which a hard link does not: two
            // files and two folders make four. The 11 writes are the nine of the new contents and
            // at least two for the 700,000 bytes copied.
            EXPECT_EQ(count(FileOp::kSync), 4);
        }

        for (int err : {ENOSPC, EACCES}) {
            for (std::size_t n = 0; n < steps.size(); ++n) {
                if (!linked && steps[n].op == FileOp::kLink) continue;  // failed already
                SCOPED_TRACE(std::string(OpName(steps[n].op)) + " " + steps[n].name + " #" +
                             std::to_string(n) + " err " + std::to_string(err));
                reset();
                Result<void> r;
                {
                    // Made anew for each step, since the counter inside must start from 0 with
                    // each save.
                    FileFaultHook fail = FailStep(n, err);
                    FileFaultHook hook = fail;
                    if (!linked)
                        hook = [fail](FileOp op, const std::string& path, uint64_t at,
                                      std::size_t* size) {
                            // The link's failure is a step of its own in the count.
                            const int e = fail(op, path, at, size);
                            return op == FileOp::kLink ? EXDEV : e;
                        };
                    // The fault ends with this block, so the checks below look at the files
                    // without it.
                    ScopedFileFault fault(hook);
                    r = save();
                }
                ASSERT_FALSE(r);
                EXPECT_EQ(r.error().err, err);
                EXPECT_EQ(r.error().Cause(), CauseText(err));
                // Before its rename the file is the old one; only a failed
                // flush of the folder after the rename leaves the new one,
                // whole.
                EXPECT_EQ(ReadFile("T.MTW"), n <= target_renamed ? old : fresh);
                EXPECT_EQ(ReadFile("T.BAK"), n <= backup_renamed ? old_backup : old);
                EXPECT_EQ(Others({"T.MTW", "T.BAK"}), std::set<std::string>{});
                // Step 0 checks the old file; the backup's steps follow, the
                // copy's first one opening the old file under its own name.
                const bool in_backup = n >= 1 && n <= backup_renamed + 1;
                // The copy reads the old file as T.MTW, so a failure to open it is reported under
                // that name although its kind is still the backup's.
                const bool opens_old = steps[n].op == FileOp::kOpen && steps[n].name == "T.MTW";
                // The step just after the backup's rename still counts as the backup's. If that
                // rename were step 4, steps 1 to 5 would report the backup's kind and the rest
                // would not.
                EXPECT_EQ((r.error().kind == kErrorKindBackup), in_backup);
                EXPECT_EQ(r.error().path, in_backup && !opens_old ? "T.BAK" : "T.MTW");
            }
        }
    }
}

TEST_F(Replace, TwoWritersInOneProcessEachLeaveAWholeFile) {
    // The writer starts another save of the same target while it writes:
    // the inner one finishes first, the outer one wins.
    WriteFile("T.MTW", "old");
    // Both saves share one folder and one process, and the inner one has to finish while the outer
    // one's temporary is still open.
    const Result<void> r = ReplaceFile("T.MTW", [](File& out) {
        EXPECT_TRUE(ReplaceFileContents("U.MTW", "inner").ok());
        return out.Write("outer", 5);
    });
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(ReadFile("T.MTW"), "outer");
    EXPECT_EQ(ReadFile("U.MTW"), "inner");
}

class OpenForReading : public testing::FileTest {};

TEST_F(OpenForReading, RefusesWhatIsNoRegularFileAtOnce) {
    fs::create_directory("dir");
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    // A link to a device that never runs out of data: the link is followed and the device behind
    // it refused, so no reader can run on without end.
    fs::create_symlink("/dev/zero", "zero");
    // The refusal must not depend on the mode. kCreate is missing because OpenRegular() turns it
    // down with EINVAL, as a later test shows.
    for (OpenMode mode :
         {OpenMode::kRead, OpenMode::kReadWrite, OpenMode::kWrite, OpenMode::kOpenOrCreate}) {
        for (const char* name : {"dir", "fifo", "zero", "/dev/null"}) {
            SCOPED_TRACE(name);
            File f;
            EXPECT_EQ(f.OpenRegular(name, mode), kErrNotRegularFile);
            EXPECT_FALSE(f.IsOpen());
        }
    }
    EXPECT_EQ(CauseText(kErrNotRegularFile), MZ("to nie jest zwykły plik"));
}

TEST_F(OpenForReading, RefusesAFileLargerThanItsKindBeforeReadingIt) {
    { std::ofstream("sparse"); }
    // The file is 2^31 = 2,147,483,648 bytes long but takes almost no disk space where sparse
    // files are supported.
    fs::resize_file("sparse", uint64_t{1} << 31);
    File f;
    // The limit is inclusive: 0x7FFFFFFF is one byte less than the file's size and gives EFBIG,
    // while a limit equal to the size, two lines below, lets it open.
    EXPECT_EQ(f.OpenRegular("sparse", OpenMode::kRead, 0x7FFFFFFF), EFBIG);
    EXPECT_EQ(CauseText(EFBIG), MZ("plik jest za duży"));
    EXPECT_EQ(f.OpenRegular("sparse", OpenMode::kRead, uint64_t{1} << 31), 0);
}

TEST_F(OpenForReading, AnOrdinaryFileReadsAndWritesAsUsual) {
    WriteFile("a", "abc");
    File f;
    ASSERT_EQ(f.OpenRegular("a", OpenMode::kReadWrite, 3), 0);
    char buf[8];
    std::size_t got = 0;
    // The buffer has room for 8 bytes and the file holds 3; a short read is a success, and `got`
    // tells how much arrived.
    ASSERT_EQ(f.Read(buf, sizeof buf, &got), 0);
    EXPECT_EQ(std::string(buf, got), "abc");
    // The read left the position at 3, the end of the file, so the byte is added after "abc".
    EXPECT_EQ(f.Write("d", 1), 0);  // blocking again, as any file
    f.Close();
    EXPECT_EQ(ReadFile("a"), "abcd");
    EXPECT_EQ(f.OpenRegular("missing", OpenMode::kRead), ENOENT);
    EXPECT_EQ(f.OpenRegular("new", OpenMode::kOpenOrCreate), 0);
    EXPECT_TRUE(fs::is_regular_file("new"));
    EXPECT_EQ(f.OpenRegular("a", OpenMode::kCreate), EINVAL);
}

TEST_F(OpenForReading, FindsAnyEntryWhateverItsCase) {
    fs::create_directory("Prs310_T.wyn");
    // The answer is the name as it is spelled on the disk, not as it was asked for, so it can be
    // used to open the entry.
    EXPECT_EQ(FindEntryIgnoringCase(Dir(), "PRS310_T.WYN"), "Prs310_T.wyn");
    EXPECT_EQ(FindIgnoringCase(Dir(), "PRS310_T.WYN"), std::nullopt);  // files only
    EXPECT_EQ(FindEntryIgnoringCase(Dir(), "OTHER"), std::nullopt);
}

TEST(CauseText, NamesTheCausesInPolish) {
    struct Case {
        int err;
        const char* text;
    };
    // Several codes share one text, so the user sees the same cause whether the system or this
    // program refused. 0 gives an empty text, and a code without a text of its own, such as EXDEV,
    // is shown by its number.
    for (const Case& c :
         {Case{ENOSPC, "brak miejsca na dysku"}, Case{EDQUOT, "brak miejsca na dysku"},
          Case{EACCES, "brak uprawnień"}, Case{EPERM, "brak uprawnień"},
          Case{EROFS, "plik jest tylko do odczytu"},
          Case{kErrReadOnlyFile, "plik jest tylko do odczytu"},
          Case{kErrNotRegularFile, "to nie jest zwykły plik"},
          Case{EISDIR, "to nie jest zwykły plik"}, Case{ENOENT, "nie ma takiego pliku"},
          Case{kErrNoLocking, "nie można zablokować pliku"},
          Case{ENOLCK, "nie można zablokować pliku"}, Case{0, ""},
          Case{EXDEV, "błąd systemu nr 18"}}) {
        // The table is written in UTF-8 while CauseText() answers in Mazovia, so the expected text
        // is converted first. The code is printed on failure to tell apart rows with the same
        // text.
        EXPECT_EQ(CauseText(c.err), Utf8ToMazovia(c.text)) << c.err;
    }
}

}  // namespace
}  // namespace mtw
