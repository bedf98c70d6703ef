/*
 * Checks the file listing layer: wildcard matching, path expansion and splitting, and the reading
 * of directories and single entries. The matching and most of the path checks work on text alone.
 * The listing tests build a small tree in a temporary directory and compare sorted names, so the
 * order in which the system returns entries does not matter.
 */
#include "platform/base/dirlist.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/file.h"
#include "support/listing_dir.h"

namespace mtw {
namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

TEST(Wildcard, MatchesIgnoringAsciiCaseAsDosDid) {
    // In \"*a*b*c\" the last star has to take \"xxbx\", passing over a second b, to reach the c;
    // without that c the same name fails.
    const MatchCase cases[] = {
        {"*.MTW", "test.mtw", true},
        {"*.MTW", "TEST.MTW", true},
        {"*.mtw", "Test.Mtw", true},
        {"*.MTW", "test.mtw.bak", false},
        {"*.MTW", "testmtw", false},
        {"*.*", "README", true},  // DOS: every name, dot or not
        {"*", ".profile", true},
        {"T?ST.*", "tost.opc", true},
        {"T?ST.*", "tst.opc", false},  // '?' is exactly one character
        {"PRS310_t.wyn", "PRS310_T.WYN", true},
        {"*a*b*c", "xxaxxbxxbxc", true},
        {"*a*b*c", "xxaxxbxxbx", false},
        {"", "", true},
        {"", "a", false},
        {"\x8F*", "\x86x", false},  // only ASCII letters fold: Mazovia bytes compare exactly
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(Wildcard, ManyStarsStayFast) {
    // A backtracking matcher would take ages here; a linear one returns at once.
    const std::string pattern = std::string(40, '*') + "b";
    // The name has no b, so the answer is no, and a matcher that retries every star would go
    // through all its combinations first.
    EXPECT_FALSE(MatchWildcard(pattern, std::string(4000, 'a')));
}

TEST(Path, ExpandResolvesDotsAndSlashes) {
    // The dot is dropped and \"..\" takes b away again, which leaves a/c under the base; the
    // base's own closing slash is not doubled.
    EXPECT_EQ(ExpandPath("a/./b/../c", "/x/y/"), "/x/y/a/c");
    // An absolute path ignores the base, and doubled or closing slashes go.
    EXPECT_EQ(ExpandPath("/a//b/", "/ignored"), "/a/b");
    // Going up stops at the root, however many \"..\" remain.
    EXPECT_EQ(ExpandPath("../../..", "/x"), "/");
    EXPECT_EQ(ExpandPath("", "/x/y"), "/x/y");
    std::string dir, name;
    SplitPath("/x/y/TEST.MTW", &dir, &name);
    // The directory keeps its closing slash, so directory and name joined give the path back; a
    // bare name gives an empty directory.
    EXPECT_EQ(dir, "/x/y/");
    EXPECT_EQ(name, "TEST.MTW");
    SplitPath("TEST.MTW", &dir, &name);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(name, "TEST.MTW");
}

class DirListTest : public TempDirTest {
  protected:
    std::vector<std::string> Names(const std::string& pattern, const ListOptions& o) {
        std::vector<FileListEntry> entries;
        std::string error;
        // An EXPECT is needed here, since ASSERT macros return without a value and work only in
        // void functions.
        EXPECT_TRUE(ListFiles(Dir(), pattern, o, &entries, &error)) << error;
        std::vector<std::string> names;
        // The added slash tells a directory from a file of the same name.
        for (const FileListEntry& e : entries) names.push_back(e.name + (e.directory ? "/" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DirListTest, ChoosesFilesDirectoriesAndHiddenEntries) {
    MakeFile("a.mtw");
    MakeFile("B.MTW");
    MakeFile("c.txt");
    MakeFile(".hidden.mtw");
    MakeDir("dir.mtw");
    MakeDir("sub");
    MakeDir(".git");
    ListOptions files;
    // Both cases of the extension match. The hidden file would match too, but is left out until
    // hidden is set.
    EXPECT_EQ(Names("*.MTW", files), (std::vector<std::string>{"B.MTW", "a.mtw"}));
    ListOptions dirs;
    dirs.directories = true;
    dirs.parent = true;
    // The pattern filters files only: sub is listed although it does not match. The parent entry
    // appears even with hidden entries off, while .git does not.
    EXPECT_EQ(Names("*.MTW", dirs),
              (std::vector<std::string>{"../", "B.MTW", "a.mtw", "dir.mtw/", "sub/"}));
    ListOptions all = dirs;
    all.hidden = true;
    EXPECT_EQ(Names("*.mtw", all), (std::vector<std::string>{"../", ".git/", ".hidden.mtw", "B.MTW",
                                                             "a.mtw", "dir.mtw/", "sub/"}));
}

TEST_F(DirListTest, MissingDirectoryIsAnError) {
    std::vector<FileListEntry> entries;
    std::string error;
    EXPECT_FALSE(ListFiles(Dir() + "/none", "*", ListOptions{}, &entries, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(entries.empty());
}

TEST_F(DirListTest, RootHasNoParentEntry) {
    std::vector<FileListEntry> entries;
    ListOptions o;
    o.files = false;
    o.directories = true;
    o.parent = true;
    // The error text is optional, so null may be passed for it.
    ASSERT_TRUE(ListFiles("/", "*", o, &entries, nullptr));
    ASSERT_FALSE(entries.empty());  // the root's own directories are listed
    for (const FileListEntry& e : entries) {
        EXPECT_NE(e.name, "..");
        EXPECT_TRUE(e.directory) << e.name;
    }
}

TEST_F(DirListTest, StatGivesSizeAndLocalTime) {
    const struct tm t = May1998();
    MakeFile("TEST.MTW", 1234, &t);
    FileListEntry e;
    ASSERT_TRUE(StatEntry(Dir() + "/TEST.MTW", &e));
    EXPECT_EQ(e.name, "TEST.MTW");
    EXPECT_EQ(e.size, 1234u);
    EXPECT_FALSE(e.directory);
    // The fields hold the full year and count months from 1, unlike struct tm, which counts from
    // 1900 and from 0.
    EXPECT_EQ(e.modified.year, 1998);
    EXPECT_EQ(e.modified.month, 5);
    EXPECT_EQ(e.modified.day, 13);
    EXPECT_EQ(e.modified.hour, 14);
    EXPECT_EQ(e.modified.minute, 2);
    EXPECT_FALSE(StatEntry(Dir() + "/nothing", &e));
}

TEST_F(DirListTest, RelativePathsStartAtTheCurrentDirectory) {
    // Neither x nor rel is created here: the expansion does not need the names to exist.
    EXPECT_EQ(ExpandPath("x/../y.mtw"), Dir() + "/y.mtw");
    // A relative base is itself taken from the current directory first.
    EXPECT_EQ(ExpandPath("sub", "rel"), Dir() + "/rel/sub");
}

}  // namespace
}  // namespace mtw
