// A saved test keeps the permission bits and the group of the file it
// replaces, and a file without write permission is left as it is.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

namespace fs = std::filesystem;

TEST_F(TeacherTest, SaveKeepsThePermissionBitsAndTheGroupOfTheFile) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("P.MTW"), t);
    // Octal 0640; the group's read bit makes it differ from a plain owner-only 0600.
    const fs::perms bity = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Path("P.MTW"), bity, fs::perm_options::replace);
    // A uid of -1 leaves the owner unchanged. Giving a file to a group the process isn't in takes
    // privileges, so without them the test stops here.
    ASSERT_EQ(chown(Path("P.MTW").c_str(), static_cast<uid_t>(-1), 65534), 0);
    WpiszNazwe(Path("P.MTW"));
    app->OdczytajTest();
    // One question on disk plus this one gives the count of 2 read back below, which proves that
    // the new contents were written.
    app->TestKol->Insert(ZrobTest(1).TestKol->AtDelete(0));
    app->CzyZapisano = false;
    odpowiedzi = {cmYes};
    app->ZapiszTest();
    ASSERT_TRUE(app->CzyZapisano) << (komunikaty.size() > 1 ? komunikaty[1].tekst : "");
    EXPECT_EQ(fs::status(Path("P.MTW")).permissions() & fs::perms::mask, bity);
    struct stat st {};
    ASSERT_EQ(stat(Path("P.MTW").c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(Czytaj(Path("P.MTW"))->TestKol->Count(), 2);
}

TEST_F(TeacherTest, AFileWithoutWritePermissionIsNotSavedOver) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("RO.MTW"), t);
    const std::string stare = ReadFile(Path("RO.MTW"));
    // Mode 0440. Root may write to such a file regardless, so under root the refusal can't come
    // from a failed open.
    fs::permissions(Path("RO.MTW"), fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    Nowy();
    app->CzyZapisano = false;
    odpowiedzi = {cmYes};
    // Queued after Nowy(), whose own dialogs would otherwise take these keys.
    WpiszNazwe(Path("RO.MTW"));
    app->ZapiszTest();
    ASSERT_FALSE(komunikaty.empty());
    EXPECT_NE(komunikaty.back().tekst.find("tylko do odczytu"), std::string::npos)
        << komunikaty.back().tekst;
    EXPECT_EQ(ReadFile(Path("RO.MTW")), stare);
    // Still marked unsaved, so leaving the program would ask about it.
    EXPECT_FALSE(app->CzyZapisano);
}

}  // namespace
}  // namespace mtw::testing
