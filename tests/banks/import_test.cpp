/*
 * Drives the import of a DIC file end to end: the file is read whole, then its questions go into a
 * collection, and what comes back is either the reader's report or an error. The helper joins the
 * two steps, so a failure of either reaches the test as one result. The failure tests check the
 * finished Mazovia message and that the collection is still empty, since a refused file must leave
 * no question behind.
 */
#include "banks/import.h"

#include <gtest/gtest.h>

#include "model/pyt_wpis.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "support/file_test.h"
#include "support/no_boxes.h"
#include "views/info.h"

namespace mtw {
namespace {

// The reader tells its failures by what it returns and shows none itself.
class Import : public testing::FileTest {
  protected:
    // A member rather than a local, so it is in place for the whole body of each test.
    testing::NoMessageBoxes no_boxes_;
};

// An import as the teacher program and mtw import make it: the file read
// whole, then its questions added to the test.
Result<void> Importuj(const std::string& nazwa, TCollection& kol) {
    // A failed read returns from here, so DodajPytaniaImportu never sees part of a file and `kol`
    // stays as it was.
    MTW_TRY_ASSIGN(const std::string bytes, CzytajPlikImportu(nazwa));
    MTW_TRY(DodajPytaniaImportu(nazwa, bytes, kol, nazwa));
    return {};
}

TEST_F(Import, RecordsBecomeWrittenAnswerQuestions) {
    // Four lines make one question: its text and three answers. A lone \xED stands for an empty
    // answer without points; the second question simply runs out of lines.
    WriteFile(Path("T.DIC"), "Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\nDrugie\r\n");
    TCollection kol(5, 5);
    ASSERT_TRUE(Importuj(Path("T.DIC"), kol).ok());
    ASSERT_EQ(kol.Count(), 2);
    auto* q = kol.AtAs<TPyt_Wpis>(0);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Pyt.Tekst(), "Stolica");
    EXPECT_EQ(q->Pyt.Odpowiedz(0), "Warszawa");
    EXPECT_EQ(q->Pyt.Pkt(0), 1);
    EXPECT_EQ(q->Pyt.Odpowiedz(1), "");
    EXPECT_EQ(q->Pyt.Pkt(1), 0);
    EXPECT_EQ(q->Pyt.Odpowiedz(2), "W-wa");
    EXPECT_EQ(q->Pyt.Odpowiedz(3), "");
    EXPECT_EQ(q->Pyt.Pkt(3), 0);
    EXPECT_EQ(q->Pyt.Rozmiar(), 0);
    EXPECT_EQ(q->IleOdp, 1);
    EXPECT_EQ(q->MaxPk, 1);
    auto* q2 = kol.AtAs<TPyt_Wpis>(1);
    ASSERT_TRUE(q2);
    EXPECT_EQ(q2->Pyt.Tekst(), "Drugie");
    EXPECT_EQ(q2->IleOdp, 0);
    // Missing lines are read as empty answers worth a point each, so the maximum is 1 although no
    // answer is counted.
    EXPECT_EQ(q2->MaxPk, 1);
}

// The questions come with the report of the formats' import file reader: a
// note when the file the teacher chose is not named .DIC, none when the
// format was given (mtw import), and the counts last.
TEST_F(Import, TheQuestionsComeWithTheReportOfTheFormatsReader) {
    // Six lines: four for the first question and two for the second. Every letter has a Mazovia
    // code, so no note about a lost letter upsets the report sizes checked below.
    const std::string bajty = "Stolica\r\nWarszawa\r\n\r\n\r\nRzeka\r\nWisła\r\n";
    const struct {
        std::string nazwa_raportu;
        bool uwaga;
    } przypadki[] = {{"PYTANIA.TXT", true}, {"PYTANIA.DIC", false}, {"pytania.dic", false}, {"", false}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa_raportu);
        TCollection kol(5, 5);
        // The first name stays PYTANIA.TXT in all cases; only the last argument varies, which
        // shows that the note depends on that one.
        const Result<WynikBanku> r = DodajPytaniaImportu("PYTANIA.TXT", bajty, kol, p.nazwa_raportu);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(kol.Count(), 2);
        EXPECT_EQ(r->format, FormatBanku::kDic);
        EXPECT_EQ(r->wziete, 2);
        ASSERT_EQ(r->raport.size(), p.uwaga ? 2u : 1u);
        EXPECT_EQ(r->raport.front().starts_with("uwaga: to nie jest bank"), p.uwaga);
        EXPECT_NE(r->raport.back().find('2'), std::string::npos) << r->raport.back();
    }
}

TEST_F(Import, AFileWithoutQuestionsOrWithoutTextIsRefused) {
    // The third text is given its length, 10, because it holds NUL bytes that would end a C
    // string. The literal is split after \x7F because E is a hex digit and would be taken into the
    // escape.
    const std::pair<std::string, const char*> pliki[] = {
        {"", " jest pusty: nie ma w nim pytań"},
        {"\x1A" "Pytanie\r\n", " jest pusty: nie ma w nim pytań"},
        {std::string("\x7F" "ELF\x02\x01\0\0\r\n", 10), " nie jest plikiem tekstowym"},
    };
    for (const auto& [bajty, koniec] : pliki) {
        WriteFile(Path("T.DIC"), bajty);
        TCollection kol(5, 5);
        const Result<void> r = Importuj(Path("T.DIC"), kol);
        ASSERT_FALSE(r.ok()) << koniec;
        EXPECT_EQ(kol.Count(), 0);
        EXPECT_EQ(r.error().detail, MZ("Plik ") + Path("T.DIC") + Utf8ToMazovia(koniec));
        EXPECT_EQ(r.error().path, Path("T.DIC"));
    }
}

TEST_F(Import, MissingFileIsReportedWithItsCode) {
    // An ordinary file used as a directory gives code 3, while a missing file and a missing
    // directory both give 2.
    WriteFile(Path("plik"), "");
    const std::pair<std::string, std::string> przypadki[] = {
        {"BRAK.DIC", MZ("Błąd importu pliku BRAK.DIC 2: nie ma takiego pliku")},
        {"brak/katalogu/X.DIC", MZ("Błąd importu pliku brak/katalogu/X.DIC 2: nie ma takiego pliku")},
        {Path("plik") + "/X.DIC",
         MZ("Błąd importu pliku ") + Path("plik") + MZ("/X.DIC 3: nie ma takiego katalogu")},
    };
    TCollection kol(5, 5);
    for (const auto& [nazwa, komunikat] : przypadki) {
        const Result<void> r = Importuj(nazwa, kol);
        ASSERT_FALSE(r.ok()) << nazwa;
        EXPECT_EQ(r.error().detail, komunikat);
        // Opening failed before any byte was read; the flag tells this apart from an error in the
        // middle of the file.
        EXPECT_FALSE(r.error().while_reading) << nazwa;
    }
    EXPECT_EQ(kol.Count(), 0);
}

TEST_F(Import, ReadFailureKeepsNothingOfTheFile) {
    std::string big;
    // Each question takes 12 bytes, so the file has 60000 and the fault at 4096 comes after 341
    // whole questions (4092 bytes). None of those may be kept.
    for (int i = 0; i < 5000; ++i) big += "Q\r\nA\r\nB\r\nC\r\n";
    WriteFile(Path("T.DIC"), big);
    TCollection kol(5, 5);
    ScopedFileFault fault(ReadErrorAt("T.DIC", 4096));
    const Result<void> r = Importuj(Path("T.DIC"), kol);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(kol.Count(), 0);
    EXPECT_EQ(r.error().detail, MZ("Błąd importu :100: błąd wejścia/wyjścia urządzenia"));
    EXPECT_TRUE(r.error().while_reading);
}

TEST_F(Import, MoreQuestionsThanATestHoldsAreRefusedWhole) {
    std::string big;
    // The bound is inclusive, which makes one question more than fits: 16381 against a limit of
    // 16380.
    for (int i = 0; i <= MaxCollectionSize; ++i) big += "Q\r\nA\r\nB\r\nC\r\n";
    WriteFile(Path("T.DIC"), big);
    TCollection kol(5, 5);
    const Result<void> r = Importuj(Path("T.DIC"), kol);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(kol.Count(), 0);
    EXPECT_EQ(r.error().detail, MZ("Za dużo pytań w pliku ") + Path("T.DIC") + MZ(" (16381, test mieści ") +
                                    std::to_string(MaxCollectionSize) + ")");
}

}  // namespace
}  // namespace mtw
