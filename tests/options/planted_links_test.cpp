// The files of a run (the results file, the answers journal, the run logs)
// in a folder where a student planted links to the teacher's private files,
// as a teacher's or root's Ctrl-F9 writes them: every link is refused and
// nothing of the teacher's is written or made.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "options/log.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/lockfile.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "support/file_test.h"
#include "support/lab_accounts.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using testing::Names;

class RunFilesBehindLinks : public testing::FileTest {
  protected:
    void TearDown() override {
        LogFile = "TEST.LOG";
        FileTest::TearDown();
    }
};

TEST_F(RunFilesBehindLinks, EveryLinkOfAStudentIsRefusedAndTheTeachersFilesStayAsTheyWere) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    fs::create_directory("private");
    const std::set<std::string> own = {"notes.txt", "passwd"};
    for (const std::string& n : own) WriteFile("private/" + n, "teacher's " + n);
    ASSERT_EQ(chmod("private", 0700), 0);
    fs::create_directory("lab");
    // Links to files that exist and to names that do not (a new file in
    // the teacher's folder).
    const std::pair<const char*, const char*> planted[] = {
        {"PRS310_T.WYN", "../private/notes.txt"},
        {"PRS310_T.ODP", "../private/passwd"},
        {"TEST.LOG", "../private/TEST.LOG"},
        {"ZDAJACY.LOG", "../private/notes.txt"},
    };
    for (const auto& [name, target] : planted) {
        const std::string link = "lab/" + std::string(name);
        fs::create_symlink(target, link);
        ASSERT_EQ(lchown(link.c_str(), 4321, 4321), 0);
    }
    File f;
    BlokadaKonca blokada;
    uint64_t size = 0;
    const Result<void> wyniki = OtworzDoDopisania(f, "lab/PRS310_T.WYN", &blokada, &size);
    ASSERT_FALSE(wyniki);
    EXPECT_EQ(wyniki.error().err, kErrForeignLink);
    const Result<void> dziennik = DopiszDoDziennika("lab/PRS310_T.ODP", RDziennik{}, 1);
    ASSERT_FALSE(dziennik);
    EXPECT_EQ(dziennik.error().err, kErrForeignLink);
    for (const char* log : {"lab/TEST.LOG", "lab/ZDAJACY.LOG"}) {
        LogFile = log;
        AddLog("Czas rozpoczecia pracy");
    }
    EXPECT_EQ(Names("private"), own);
    for (const std::string& n : own) EXPECT_EQ(ReadFile("private/" + n), "teacher's " + n);
}

// The run log of a shared folder is the class's: a student's line follows
// the teacher's, who made the file with a private umask.
TEST_F(RunFilesBehindLinks, TheRunLogOfASharedFolderTakesEveryonesLines) {
    const testing::LabAccounts lab = testing::EnsureLabAccounts();
    if (!lab.separate) GTEST_SKIP() << "needs the lab's accounts (run as root)";
    ASSERT_TRUE(testing::MakeSharedFolder(Path("klasa"), lab));
    LogFile = Path("klasa/ZDAJACY.LOG");
    EXPECT_EQ(testing::RunAs(lab.teacher, 077, [] {
                  AddLog("nauczyciel");
                  return 0;
              }),
              0);
    for (const testing::LabAccount& s : lab.students)
        EXPECT_EQ(testing::RunAs(s, 022, [&] {
                      AddLog(s.name);
                      return 0;
                  }),
                  0);
    EXPECT_EQ(ReadFile(LogFile), "nauczyciel\r\nuczen1\r\nuczen2\r\nuczen3\r\n");
    struct stat st {};
    ASSERT_EQ(stat(LogFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    EXPECT_EQ(st.st_gid, lab.group);
    EXPECT_EQ(st.st_uid, lab.teacher.uid);
}

}  // namespace
}  // namespace mtw
