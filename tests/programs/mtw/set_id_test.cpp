// A program installed set-group-id takes no setting from the environment of
// the student who runs it: its folders, keys and setting file come from its
// installation's setting file only. Shown with mtw installed under a
// scratch prefix, once plain and once set-group-id, run as a lab student
// with the same environment.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/results_support.h"
#include "support/file_test.h"
#include "support/lab_accounts.h"
#include "support/run_program.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

class SetId : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        lab_ = testing::EnsureLabAccounts();
        if (!lab_.separate) GTEST_SKIP() << "needs the lab's accounts (run as root)";
        // The scratch installation: PREFIX/bin/mtw beside PREFIX/share/mtw,
        // with its own setting file that sends the results to C.
        for (const char* d : {"prefix/bin", "prefix/share/mtw", "prefix/etc", "B", "C", "W"})
            fs::create_directories(Path(d));
        fs::copy_file(MTW_TOOL, Path("prefix/bin/mtw"));
        WriteFile(Path("prefix/etc/mtw.conf"), "MTW_RESULTS_DIR=" + Path("C") + "\n");
        WriteFile(Path("inny.conf"), "MTW_RESULTS_DIR=" + Path("B") + "\n");
        // The students' copy of another class (B) and the installation's (C).
        Results("B", "Ala", kDefaultResultsKey);
        Results("C", "Ola", kDefaultResultsKey);
        ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
        for (const auto& e : fs::recursive_directory_iterator(Dir()))
            chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        ASSERT_EQ(chmod(Path("prefix/bin/mtw").c_str(), 0755), 0);
    }
    void Results(const std::string& dir, const std::string& name, uint32_t key) {
        WriteFile(Path(dir + "/" + kNazwaWynikow),
                  SzyfrujRekord(testing::Rekord(name, "Kot", "3a", "A.MTW", 5, 10), key));
    }
    // `mtw results` as uczen1 in W, with `env` as the whole environment.
    testing::ProgramResult AsStudent(const std::vector<std::string>& env) {
        std::vector<std::string> argv = {"runuser", "-u", lab_.students[0].name, "--", "env",
                                         "-i", "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
        argv.insert(argv.end(), env.begin(), env.end());
        argv.push_back(Path("prefix/bin/mtw"));
        argv.push_back("results");
        return testing::RunProgram(argv, {.dir = Path("W")});
    }
    testing::LabAccounts lab_;
};

TEST_F(SetId, TheEnvironmentMovesNothingOfASetGroupIdProgram) {
    struct Case {
        const char* setting;
        std::vector<std::string> env;
        const char* plain;  // whose results the plain program lists
    };
    char other[9];
    std::snprintf(other, sizeof other, "%08X", kDefaultResultsKey ^ 0x55u);
    const std::string key = std::string("MTW_RESULTS_KEY=") + other;
    const Case cases[] = {
        {"MTW_RESULTS_DIR", {"MTW_RESULTS_DIR=" + Path("B")}, "Ala"},
        {"MTW_CONFIG", {"MTW_CONFIG=" + Path("inny.conf")}, "Ala"},
        {"MTW_RESULTS_KEY", {key}, nullptr},  // the installation's file under another key
    };
    // A group the student is not in.
    const gid_t group = 4321;
    for (const bool set_id : {false, true}) {
        ASSERT_EQ(chown(Path("prefix/bin/mtw").c_str(), 0, set_id ? group : 0), 0);
        ASSERT_EQ(chmod(Path("prefix/bin/mtw").c_str(), set_id ? 02755 : 0755), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.setting) + (set_id ? ", set-group-id" : ", plain"));
            const testing::ProgramResult r = AsStudent(c.env);
            if (set_id) {
                // The installation's setting file alone: C, read with the
                // built-in key.
                ASSERT_EQ(r.exit_code, 0) << r.err;
                EXPECT_NE(r.out.find("Ola"), std::string::npos) << r.out;
                EXPECT_EQ(r.out.find("Ala"), std::string::npos) << r.out;
            } else if (c.plain) {
                ASSERT_EQ(r.exit_code, 0) << r.err;
                EXPECT_NE(r.out.find(c.plain), std::string::npos) << r.out;
            } else {
                EXPECT_EQ(r.out.find("Ola"), std::string::npos) << r.out << r.err;
            }
        }
    }
}

// The teacher prepares the results folder: the results file and the
// journal are the teacher's, of the folder's group, 0660 whatever the
// umask; a second run changes nothing.
TEST_F(SetId, TheTeacherPreparesTheResultsFolderWithFilesOfTheirOwn) {
    ASSERT_TRUE(testing::MakeSharedFolder(Path("klasa"), lab_));
    ASSERT_EQ(chmod(Path("klasa").c_str(), 02770), 0);
    const std::string lab = "runuser -u " + lab_.teacher.name + " -- sh -c 'umask 077; " +
                            MTW_TOOL + " lab " + Path("klasa") + "'";
    testing::ProgramResult r = testing::RunProgram({"sh", "-c", lab});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const char* name : {kNazwaWynikow, kNazwaDziennika}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(stat(Path(std::string("klasa/") + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, lab_.teacher.uid);
        EXPECT_EQ(st.st_gid, lab_.group);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_size, 0);
    }
    WriteFile(Path("klasa/") + kNazwaWynikow, "a record");
    r = testing::RunProgram({"sh", "-c", lab});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("jest już, bez zmian"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(Path("klasa/") + kNazwaWynikow), "a record");
    r = testing::RunProgram({MTW_TOOL, "lab", Path("nie_ma")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("to nie jest katalog"), std::string::npos) << r.err;
}

// What mtw lab tells of a folder that is not closed, and what it mends: each
// case a folder as a lab might have it, the words on standard error, the
// exit code, and the modes the files have after it.
TEST_F(SetId, TheTeacherIsToldWhatKeepsTheFolderFromBeingClosed) {
    const std::optional<gid_t> closed = testing::EnsureClosedLabGroup(lab_);
    ASSERT_TRUE(closed);
    struct Case {
        const char* what;
        mode_t folder;
        std::function<void(const std::string& dir)> before;
        const char* told;     // on standard error; nullptr: nothing
        int exit_code;
        mode_t journal_mode;  // after the command
    };
    const uid_t student = lab_.students[0].uid;
    const Case cases[] = {
        {"closed", 02770, nullptr, nullptr, 0, 0660},
        {"others may enter", 02775, nullptr, "chmod o=", 0, 0660},
        {"no set-group-id bit", 0770, nullptr, "chmod 2770", 0, 0660},
        {"the group may not write", 02750, nullptr, "chmod 2770", 0, 0660},
        {"a student's results file", 02770,
         [&](const std::string& dir) {
             WriteFile(dir + "/" + kNazwaWynikow, "");
             ASSERT_EQ(chown((dir + "/" + kNazwaWynikow).c_str(), student, *closed), 0);
         },
         "należy do użytkownika uczen1", 1, 0660},
        {"the teacher's journal open to all", 02770,
         [&](const std::string& dir) {
             const std::string j = dir + "/" + kNazwaDziennika;
             WriteFile(j, "");
             ASSERT_EQ(chown(j.c_str(), lab_.teacher.uid, lab_.group), 0);
             ASSERT_EQ(chmod(j.c_str(), 0666), 0);
         },
         nullptr, 0, 0660},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = Path("klasa" + std::to_string(n++));
        ASSERT_TRUE(testing::MakeSharedFolder(dir, lab_));
        ASSERT_EQ(chown(dir.c_str(), lab_.teacher.uid, *closed), 0);
        ASSERT_EQ(chmod(dir.c_str(), c.folder), 0);
        if (c.before) c.before(dir);
        // The teacher in the closed group.
        const std::string lab = "runuser -u " + lab_.teacher.name + " -g " + std::string(testing::kClosedLabGroup) +
                                " -- " + MTW_TOOL + " lab " + dir;
        const testing::ProgramResult r = testing::RunProgram({"sh", "-c", lab});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
        if (c.told) {
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ(r.err.find("nie jest gotowy") != std::string::npos, c.exit_code != 0) << r.err;
        // The lock is tried on the results file, which the teacher can
        // open only when it is theirs or the group's.
        if (std::string(c.what) != "a student's results file") {
            EXPECT_NE(r.out.find("blokada: zakres bajtów pliku wyników (dysk lokalny)"),
                      std::string::npos)
                << r.out;
        }
        struct stat st {};
        ASSERT_EQ(stat((dir + "/" + kNazwaDziennika).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.journal_mode);
        EXPECT_EQ(st.st_gid, (c.folder & 02000) ? *closed : st.st_gid);
    }
}

// The student program installed beside mtw set-id to another group than
// the folder's could not write the results there: the teacher is told.
TEST_F(SetId, AStudentProgramOfAnotherGroupIsTold) {
    const std::optional<gid_t> closed = testing::EnsureClosedLabGroup(lab_);
    ASSERT_TRUE(closed);
    fs::copy_file(MTW_TOOL, Path("prefix/bin/mtw"), fs::copy_options::overwrite_existing);
    WriteFile(Path("prefix/bin/ZDAJACY"), "");
    ASSERT_EQ(chown(Path("prefix/bin/ZDAJACY").c_str(), 0, lab_.group), 0);
    ASSERT_EQ(chmod(Path("prefix/bin/ZDAJACY").c_str(), 02755), 0);
    ASSERT_EQ(chmod(Path("prefix/bin/mtw").c_str(), 0755), 0);
    ASSERT_TRUE(testing::MakeSharedFolder(Path("klasa"), lab_));
    ASSERT_EQ(chown(Path("klasa").c_str(), lab_.teacher.uid, *closed), 0);
    ASSERT_EQ(chmod(Path("klasa").c_str(), 02770), 0);
    const testing::ProgramResult r = testing::RunProgram({Path("prefix/bin/mtw"), "lab", Path("klasa")});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("ZDAJACY: set-group-id uczniowie"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("chgrp uczniowie"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace mtw
