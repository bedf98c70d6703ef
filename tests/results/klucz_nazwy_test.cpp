// Names and classes as typed by students match folded: case (Polish letters
// too) and blanks ignored, in the answer sheets' choice and in the summary's
// classes.

#include "results/klucz_nazwy.h"

#include <gtest/gtest.h>

#include "results/arkusz.h"
#include "results/podsumowanie.h"
#include "results_support.h"

namespace mtw {
namespace {

using testing::Podsumuj;
using testing::Rekord;

TEST(NameKey, FoldsCaseOfEveryLetterAndDropsBlanks) {
    struct Case {
        // Both sides become Mazovia text before the key is made. Only equality of keys is checked,
        // so the key's own form may change freely.
        const char *a, *b;
        // False pairs bound the folding: "Ł" and "L" stay different letters, since only case is
        // folded and not the diacritic.
        bool same;
    } cases[] = {
        {"Łukaszewicz", "łukaszewicz", true}, {"MICHAŁ", "Michał", true},
        {"ŻÓŁĆ", "żółć", true},               {"3a", "3A", true},
        {"3a ", "3 a", true},                 {" 3a", "3a\t", true},
        {"Łukasz", "Lukasz", false},          {"3a", "3b", false},
    };
    for (const Case& c : cases) {
        // The check below compares two bools, so without this trace a failure would not show which
        // pair broke.
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(KluczNazwy(Utf8ToMazovia(c.a)) == KluczNazwy(Utf8ToMazovia(c.b)), c.same);
    }
}

TEST(NameKey, AnAnswerSheetIsPickedByANameInAnyCase) {
    const RUczen r = Rekord("Michał", "Łukaszewicz", "3a", "T.MTW", 1, 1);
    // Either name alone or both in any order will do, and "7" matches the number passed as second
    // argument.
    for (const char* kto : {"łukaszewicz", "ŁUKASZEWICZ", "MICHAŁ", "michał łukaszewicz",
                            "Łukaszewicz  Michał", "7"})
        EXPECT_TRUE(PasujeDoArkusza(kto, 7, r)) << kto;
    // "Łukasz" is only the start of the surname, so a part does not match; blanks alone must not
    // pick every sheet.
    for (const char* kto : {"lukaszewicz", "Michal", "  ", "8", "Łukasz"})
        EXPECT_FALSE(PasujeDoArkusza(kto, 7, r)) << kto;
}

TEST(NameKey, ClassesGroupFoldedAndTakeTheSpellingOfMostRuns) {
    // "3a" is typed exactly twice, the three other spellings once each.
    const Podsumowanie p = Podsumuj(
        {Rekord("a", "b", "3a", "T.MTW", 1, 1), Rekord("c", "d", "3A", "T.MTW", 1, 1),
         Rekord("e", "f", "3a ", "T.MTW", 1, 1), Rekord("g", "h", "3 a", "T.MTW", 1, 1),
         Rekord("i", "j", "3a", "T.MTW", 1, 1), Rekord("k", "l", "3b", "T.MTW", 1, 1)},
        BezTestow());
    // Stops here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(p.klasy.size(), 2u);
    EXPECT_EQ(p.klasy[0].nazwa, "3a");
    EXPECT_EQ(p.klasy[0].podejscia, 5);
    EXPECT_EQ(p.klasy[1].nazwa, "3b");
    EXPECT_EQ(p.klasy[1].podejscia, 1);
    // Of equal counts the first in order: "3A" before "3a".
    const Podsumowanie rowno =
        Podsumuj({Rekord("a", "b", "3a", "T.MTW", 1, 1), Rekord("c", "d", "3A", "T.MTW", 1, 1)},
                 BezTestow());
    ASSERT_EQ(rowno.klasy.size(), 1u);
    // "3a" comes first in the input, so keeping the first spelling seen would fail here.
    EXPECT_EQ(rowno.klasy[0].nazwa, "3A");
}

}  // namespace
}  // namespace mtw
