#include "banks/import.h"

#include <gtest/gtest.h>

#include "model/pyt_wpis.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "support/file_test.h"
#include "views/info.h"

namespace mtw {
namespace {

class Import : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        SetApplicationExists(true);
        old_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            shown_.push_back(text);
            EXPECT_EQ(options, mfError | mfOKButton);
            return uint16_t{cmOK};
        });
    }
    void TearDown() override {
        SetMessageHandler(std::move(old_));
        SetApplicationExists(false);
        FileTest::TearDown();
    }
    MessageHandler old_;
    std::vector<std::string> shown_;
};

TEST_F(Import, RecordsBecomeWrittenAnswerQuestions) {
    WriteFile(Path("T.DIC"), "Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\nDrugie\r\n");
    TCollection kol(5, 5);
    ASSERT_TRUE(OdczytajImport(Path("T.DIC"), kol));
    EXPECT_TRUE(shown_.empty());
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
    EXPECT_EQ(q2->MaxPk, 1);
}

TEST_F(Import, AFileWithoutQuestionsOrWithoutTextIsRefused) {
    const std::pair<std::string, const char*> pliki[] = {
        {"", " jest pusty: nie ma w nim pytań"},
        {"\x1A" "Pytanie\r\n", " jest pusty: nie ma w nim pytań"},
        {std::string("\x7F" "ELF\x02\x01\0\0\r\n", 10), " nie jest plikiem tekstowym"},
    };
    for (const auto& [bajty, koniec] : pliki) {
        WriteFile(Path("T.DIC"), bajty);
        shown_.clear();
        TCollection kol(5, 5);
        EXPECT_FALSE(OdczytajImport(Path("T.DIC"), kol)) << koniec;
        EXPECT_EQ(kol.Count(), 0);
        ASSERT_EQ(shown_.size(), 1u) << koniec;
        EXPECT_EQ(shown_[0], MZ("Plik ") + Path("T.DIC") + Utf8ToMazovia(koniec));
    }
}

TEST_F(Import, MissingFileIsReportedWithItsCode) {
    TCollection kol(5, 5);
    EXPECT_FALSE(OdczytajImport("BRAK.DIC", kol));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], MZ("Błąd importu pliku BRAK.DIC 2: nie ma takiego pliku"));
    EXPECT_FALSE(OdczytajImport("brak/katalogu/X.DIC", kol));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1], MZ("Błąd importu pliku brak/katalogu/X.DIC 2: nie ma takiego pliku"));
    WriteFile(Path("plik"), "");
    EXPECT_FALSE(OdczytajImport(Path("plik") + "/X.DIC", kol));
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(shown_[2],
              MZ("Błąd importu pliku ") + Path("plik") + MZ("/X.DIC 3: nie ma takiego katalogu"));
    EXPECT_EQ(kol.Count(), 0);
}

TEST_F(Import, ReadFailureKeepsNothingOfTheFile) {
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "Q\r\nA\r\nB\r\nC\r\n";
    WriteFile(Path("T.DIC"), big);
    TCollection kol(5, 5);
    ScopedFileFault fault(ReadErrorAt("T.DIC", 4096));
    EXPECT_FALSE(OdczytajImport(Path("T.DIC"), kol));
    EXPECT_EQ(kol.Count(), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], MZ("Błąd importu :100: błąd wejścia/wyjścia urządzenia"));
}

TEST_F(Import, MoreQuestionsThanATestHoldsAreRefusedWhole) {
    std::string big;
    for (int i = 0; i <= MaxCollectionSize; ++i) big += "Q\r\nA\r\nB\r\nC\r\n";
    WriteFile(Path("T.DIC"), big);
    TCollection kol(5, 5);
    EXPECT_FALSE(OdczytajImport(Path("T.DIC"), kol));
    EXPECT_EQ(kol.Count(), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find("16381"), std::string::npos);
}

}  // namespace
}  // namespace mtw
