/*
 * Checks that reading a directory with a wildcard gives a sorted, bounded collection, and tests
 * the wildcard matching, the info line and the history lists as well. The directory tests make
 * real files and folders in a temporary directory, read them with ReadFileCollection and compare
 * names and order through Shown. The info line is built from records filled by hand, so it needs
 * no disk. History outlives a single call and is kept per number, so its test clears it before and
 * after.
 */
#include "platform/ui/filecoll.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "platform/ui/fileinfo.h"
#include "platform/ui/histlist.h"
#include "support/listing_dir.h"

namespace mtw {
namespace {

// The slash marks directories, so one comparison of names also checks the kind of the entries.
std::vector<std::string> Shown(const TFileCollection& c) {
    std::vector<std::string> names;
    for (const TSearchRec& r : c.Items()) names.push_back(r.name + (r.IsDirectory() ? "/" : ""));
    return names;
}

class FileCollectionTest : public TempDirTest {};

TEST_F(FileCollectionTest, FilesSortedThenDirectoriesThenParent) {
    // The two spellings of beta need a file system that tells case apart. Order ignores case first
    // and uses it only to break the tie, which puts BETA.MTW before beta.mtw.
    for (const char* f : {"zeta.MTW", "Alfa.mtw", "beta.mtw", "BETA.MTW", "notes.txt"}) MakeFile(f);
    for (const char* d : {"Zadania", "archiwum", ".ukryty"}) MakeDir(d);
    TFileCollection c;
    // The wildcard filters files only: archiwum and Zadania stay although they don't match it,
    // while .ukryty is left out for its leading dot.
    ASSERT_EQ(ReadFileCollection(Dir() + "/", "*.MTW", true, &c), ReadDirResult::kOk);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"Alfa.mtw", "BETA.MTW", "beta.mtw", "zeta.MTW",
                                                  "archiwum/", "Zadania/", "../"}));
    // Reading into a used collection replaces its contents, so the seven earlier entries are gone.
    // The failed read below must empty it too, or a caller would show a stale list.
    ASSERT_EQ(ReadFileCollection(Dir() + "/", "*.mtw", false, &c), ReadDirResult::kOk);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"Alfa.mtw", "BETA.MTW", "beta.mtw", "zeta.MTW"}));
    EXPECT_EQ(ReadFileCollection(Dir() + "/none/", "*", false, &c), ReadDirResult::kUnreadable);
    EXPECT_EQ(c.Count(), 0u);
}

TEST(WildcardList, MatchesAnyOfItsWildcardsIgnoringCase) {
    struct Case {
        const char* list;
        const char* name;
        bool match;
    };
    // A wildcard has to cover the whole name, so *.DIC refuses pyt.dict. *.* also takes abc, which
    // has no dot.
    const Case cases[] = {
        {"*.DIC;*.GIFT;*.TXT", "pyt.dic", true},
        {"*.DIC;*.GIFT;*.TXT", "Bank.Gift", true},
        {"*.DIC;*.GIFT;*.TXT", "AIKEN.TXT", true},
        {"*.DIC;*.GIFT;*.TXT", "test.mtw", false},
        {"*.DIC;*.GIFT;*.TXT", "pyt.dict", false},
        {"*.DIC;*.GIFT;*.TXT", "txt", false},
        {"*.MTW", "test.mtw", true},  // a single wildcard is a list of one
        {"*.MTW", "test.dic", false},
        {"*.DIC;;", "x.dic", true},
        {";", "x", false},  // empty parts match nothing
        {"", "x", false},
        {"?.TXT;*.*", "abc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcardList(c.list, c.name), c.match) << c.list << " " << c.name;
    EXPECT_EQ(FirstWildcard("*.DIC;*.GIFT"), "*.DIC");
    EXPECT_EQ(FirstWildcard("*.MTW"), "*.MTW");
}

TEST_F(FileCollectionTest, AWildcardListListsEachMatchingFileOnce) {
    for (const char* f : {"pyt.DIC", "bank.gift", "Aiken.Txt", "test.mtw", "x.dic.bak", "both.txt"})
        MakeFile(f);
    MakeDir("Banki");
    TFileCollection c;
    // both.txt fits *.TXT and b*.TXT, so a read that went through the list one wildcard at a time
    // would have to drop the repeat.
    ASSERT_EQ(ReadFileCollection(Dir() + "/", "*.DIC;*.GIFT;*.TXT;b*.TXT", true, &c),
              ReadDirResult::kOk);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"Aiken.Txt", "bank.gift", "both.txt", "pyt.DIC",
                                                  "Banki/", "../"}));
}

TEST_F(FileCollectionTest, TooManyEntriesKeepsWhatFits) {
    for (std::size_t i = 0; i < kMaxFileEntries + 5; ++i)
        MakeFile("f" + std::to_string(i) + ".mtw");
    TFileCollection c;
    // Overflow is reported, yet the collection comes back full and in order, so it can still be
    // shown. Which entries are kept is not fixed here.
    EXPECT_EQ(ReadFileCollection(Dir() + "/", "*.MTW", false, &c), ReadDirResult::kTooMany);
    EXPECT_EQ(c.Count(), kMaxFileEntries);
    for (std::size_t i = 1; i < c.Count(); ++i)
        ASSERT_LE(CompareSearchRecs(c.At(i - 1), c.At(i)), 0) << i;
}

TEST(FileInfo, FormatsAKnownFileExactly) {
    struct Case {
        int month, day, year, hour, minute;
        uint64_t size;
        bool dir;
        const char* name;
        const char* expected;  // UTF-8
    };
    // Hours go to a 12-hour clock: 14 gives 2pm, 0 gives 12am and 12 stays 12pm. The 21-character
    // name overruns its 12-column field and pushes the rest to the right instead of being cut.
    const Case cases[] = {
        {5, 13, 1998, 14, 2, 1234, false, "TEST.MTW",
         " TEST.MTW     1234      Maj 13, 1998   2:02pm"},
        {10, 1, 2024, 0, 5, 0, false, "a.mtw", " a.mtw        0         Paź  1, 2024  12:05am"},
        {12, 31, 1999, 12, 59, 0, true, "archiwum",
         " archiwum     Katalog   Gru 31, 1999  12:59pm"},
        {1, 9, 2001, 11, 0, 123456789, false, "dluga_nazwa_pliku.mtw",
         " dluga_nazwa_pliku.mtw 123456789 Sty  9, 2001  11:00am"},
    };
    for (const Case& c : cases) {
        TSearchRec r;
        r.attr = c.dir ? faDirectory : faArchive;
        r.size = c.size;
        r.name = c.name;
        r.time.year = c.year;
        r.time.month = c.month;
        r.time.day = c.day;
        r.time.hour = c.hour;
        r.time.minute = c.minute;
        EXPECT_EQ(MazoviaToUtf8(FormatFileInfo(r, r.name)), c.expected);
    }
}

TEST(History, NewestFirstWithoutRepeats) {
    ClearHistory();
    HistoryAdd(100, "a.mtw");
    HistoryAdd(100, "b.mtw");
    HistoryAdd(101, "x.opc");
    // A repeated name moves to the front instead of being stored twice, and the empty string is
    // ignored, so list 100 ends with two entries.
    HistoryAdd(100, "a.mtw");
    HistoryAdd(100, "");
    ASSERT_EQ(HistoryCount(100), 2u);
    EXPECT_EQ(HistoryStr(100, 0), "a.mtw");
    EXPECT_EQ(HistoryStr(100, 1), "b.mtw");
    EXPECT_EQ(HistoryStr(100, 2), "");
    EXPECT_EQ(HistoryCount(101), 1u);
    EXPECT_EQ(HistoryCount(7), 0u);
    // Thirty adds overflow the list: 0 to 9 drop out and 29 down to 10 remain, so the oldest
    // survivor sits at the last index.
    for (int i = 0; i < 30; ++i) HistoryAdd(5, std::to_string(i));
    EXPECT_EQ(HistoryCount(5), kMaxHistory);
    EXPECT_EQ(HistoryStr(5, 0), "29");
    EXPECT_EQ(HistoryStr(5, kMaxHistory - 1), "10");
    ClearHistory();
    EXPECT_EQ(HistoryCount(100), 0u);
}

}  // namespace
}  // namespace mtw
