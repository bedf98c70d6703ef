/*
 * Checks the question classes: what they store, what they derive from a record, and how they score
 * an answer. A record goes in through Zapisz and comes out through Odczytaj; Skalkuluj or a load
 * then works out MaxPkt and IleOdp and clears the score that IlePkt returns. Choice questions
 * score a key through WybierzZnak, after UstawEtykiety has set which keys count; written ones
 * score a text through OcenTekst. Behaviour common to both kinds is run on a pair built by
 * ObaRodzaje from one record. Reading from a stream relies on the types that the fixture's SetUp
 * registers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/pytania.h"
#include "model_support.h"
#include "platform/stream/bufstream.h"
#include "platform/stream/memstream.h"
#include "support/temp_dir.h"

namespace mtw {
namespace {

using testing::ModelTest;
using testing::ObaRodzaje;
using testing::Pyt;
using testing::Rekord;

// Gives the object as a stream holds it, type number included, so indexes into the result start
// two bytes before the object's own data.
std::vector<uint8_t> Stored(TObject& o) {
    TMemoryStream s;
    s.Put(&o);
    return s.Data();
}

class Questions : public ModelTest {};

struct TotalsCase {
    const char* label;
    Pytanie rec;
    int max, answers;
};

class Totals : public Questions, public ::testing::WithParamInterface<TotalsCase> {};

// MaxPkt is the highest score among all four answers, while IleOdp counts answers up to the first
// empty text. The two can therefore disagree about an answer behind a gap.
TEST_P(Totals, MaximumCountsEveryAnswerButOnlyLeadingOnesAreInPlay) {
    for (const auto& p : ObaRodzaje(GetParam().rec)) {
        EXPECT_EQ(p->MaxPkt(), GetParam().max);
        EXPECT_EQ(p->IleOdp, GetParam().answers);
        EXPECT_EQ(p->IlePkt(), 0);
    }
}

// GapBeforeThird has points 1, 0 and 5: the maximum is 5, but counting stops at the empty second
// answer and gives 1. FirstEmpty takes its maximum of 3 from an answer without text and has no
// answers in play. Full uses 255, the highest value a points byte can hold.
INSTANTIATE_TEST_SUITE_P(
    Answers, Totals,
    ::testing::Values(
        TotalsCase{"Four", Rekord("q", {{"a", 1}, {"b", 2}, {"c", 0}, {"d", 1}}), 2, 4},
        TotalsCase{"Two", Rekord("2+2=", {{"3", 0}, {"4", 2}}), 2, 2},
        TotalsCase{"GapBeforeThird", Rekord("q", {{"a", 1}, {"", 0}, {"c", 5}}), 5, 1},
        TotalsCase{"FirstEmpty", Rekord("q", {{"", 3}, {"b", 1}}), 3, 0},
        TotalsCase{"NoPoints", Rekord("q", {{"a", 0}, {"b", 0}}), 0, 2},
        TotalsCase{"Full", Rekord("q", {{"a", 255}, {"b", 254}, {"c", 1}, {"d", 0}}), 255, 4}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST_F(Questions, StoredBytesFollowTheFileLayout) {
    auto p = Pyt<TPyt_wyb>(Rekord("2+2=", {{"3", 0}, {"4", 2}}));
    EXPECT_EQ(Stored(*p),
              (std::vector<uint8_t>{0xE9, 0x03, 0x01, 0x04, '2', '+', '2', '=', 0x01, '3', 0x00,
                                    0x01, '4', 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // The smallest question takes 13 bytes: type 2, version 1, empty text 1, four answers of 2
    // each, size 1. Both kinds share this layout and differ in the type number, here 0x2713
    // (10003).
    auto w = Pyt<TPyt_Wpis>(Rekord("", {}, 7));
    EXPECT_EQ(Stored(*w), (std::vector<uint8_t>{0x13, 0x27, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x07}));
}

// A test of many questions goes through the file's buffer a question at a
// time; the bytes must stay those of the layout field by field, for texts of
// every length (none, full 255) and at every place in the buffer.
TEST_F(Questions, ManyQuestionsThroughAFileBufferKeepTheFieldLayout) {
    mtw::testing::TempDir dir;
    std::vector<std::unique_ptr<TPyt_Dane>> pytania;
    TMemoryStream expected;
    // 37 is odd, so i * 37 % 256 goes through all lengths from 0 to 255 in the first 256 rounds; i
    // = 0 gives 0 and i = 83 gives 255.
    for (int i = 0; i < 400; ++i) {
        Pytanie rec;
        rec.Pytanie =
            std::string(static_cast<std::size_t>(i * 37 % 256), static_cast<char>('a' + i % 26));
        // Answers of one question get different lengths: for i = 0 they are 0, 108, 216 and 68.
        // Points are cut to a byte, so they wrap to 0 after 255.
        for (int a = 0; a < kIleOdpowiedzi; ++a)
            rec.Odpowiedzi[a] = {std::string(static_cast<std::size_t>((i + 60 * a) * 53 % 256),
                                             static_cast<char>('A' + (i + a) % 26)),
                                 static_cast<uint8_t>(i + a)};
        rec.Rozmiar = static_cast<uint8_t>(i);
        // The kinds alternate, so type numbers change from one question to the next.
        if (i % 2)
            pytania.push_back(Pyt<TPyt_Wpis>(rec));
        else
            pytania.push_back(Pyt<TPyt_wyb>(rec));
        // The expected bytes are written field by field from the record, not with Put, so a
        // mistake in the questions' own storing can't appear on both sides.
        expected.WriteU16(pytania.back()->StreamType());
        expected.WriteU8(1);
        expected.WriteStr(rec.Pytanie);
        for (const auto& o : rec.Odpowiedzi) {
            expected.WriteStr(o.Odpowiedz);
            expected.WriteU8(o.Pkt);
        }
        expected.WriteU8(rec.Rozmiar);
    }
    {
        // The smallest buffer allowed makes its edge fall inside many questions. The block
        // destroys the stream before the file is read back.
        TBufStream s("Q.BIN", stCreate, kMinBufStreamSize);
        for (const auto& p : pytania) s.Put(p.get());
        // Flush comes before the status check so that an error in writing the last part of the
        // buffer is seen too.
        s.Flush();
        ASSERT_EQ(s.Status, stOk);
    }
    std::ifstream in("Q.BIN", std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    // Guards the purpose of the test: with less than two buffers of data the edge might hardly be
    // crossed.
    ASSERT_GT(file.size(), 2 * kMinBufStreamSize);
    EXPECT_EQ(file, std::string(expected.Data().begin(), expected.Data().end()));
}

TEST_F(Questions, BothKindsReadBackWhatTheyStoreWithTheirTotals) {
    const Pytanie rec = Rekord(MZ("Stolica Polski to"),
                               {{MZ("Kraków"), 0}, {"Warszawa", 2}, {std::string(255, 'x'), 1}}, 9);
    for (const auto& p : ObaRodzaje(rec)) {
        TMemoryStream s;
        s.Put(p.get());
        s.Seek(0);
        std::unique_ptr<TObject> o = s.Get();
        auto* back = dynamic_cast<TPyt_Dane*>(o.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->StreamType(), p->StreamType());
        Pytanie out;
        back->Odczytaj(out);
        EXPECT_EQ(out, rec);
        // The layout has no field for the totals, so these values show that loading works them out
        // again: the maximum of 0, 2 and 1, and three answers with text.
        EXPECT_EQ(back->MaxPkt(), 2);
        EXPECT_EQ(back->IleOdp, 3);
        // The load must use exactly the bytes that were stored; one more or less would put the
        // next question of a collection out of step.
        EXPECT_EQ(s.GetPos(), s.GetSize());
    }
}

TEST_F(Questions, ReadQuestionsKeepTheirTextsWithoutTheStreamAndEachOther) {
    const std::vector<Pytanie> recs = {
        Rekord(std::string(255, 'q'), {{std::string(255, 'a'), 1}, {"b", 2}}),
        Rekord("", {{"", 3}, {"", 0}, {"c", 1}}, 5),
        Rekord(MZ("Rzeka w Krakowie"), {{MZ("Wisła"), 2}, {MZ("wisła"), 1}, {"x", 0}, {"y", 4}}),
    };
    // Declared outside the block so that the questions outlive the stream they were read from.
    std::vector<std::unique_ptr<TObject>> read;
    {
        TMemoryStream s;
        // The temporary question lives until the end of this statement, which is long enough for
        // Put to write it.
        for (const Pytanie& r : recs) s.Put(Pyt<TPyt_Wpis>(r).get());
        s.Seek(0);
        for (std::size_t i = 0; i < recs.size(); ++i) read.push_back(s.Get());
        ASSERT_EQ(s.Status, stOk);
    }
    // Drops the first question before the others are examined: texts that depended on it would now
    // be gone. From here on read[i - 1] belongs to recs[i].
    read.erase(read.begin());
    for (std::size_t i = 1; i < recs.size(); ++i) {
        auto* q = dynamic_cast<TPyt_Dane*>(read[i - 1].get());
        ASSERT_NE(q, nullptr);
        Pytanie out;
        q->Odczytaj(out);
        EXPECT_EQ(out, recs[i]) << i;
    }
    // A corrected question takes texts of its own and leaves the others be.
    auto* q = dynamic_cast<TPyt_Dane*>(read[0].get());
    // The old texts are released before the new record is taken.
    q->Zwolnij();
    q->Zapisz(recs[0]);
    // Removes the other remaining question. q stays valid, because erasing the second element
    // doesn't move the first, and the object itself is on the heap.
    read.erase(read.begin() + 1);
    Pytanie out;
    q->Odczytaj(out);
    EXPECT_EQ(out, recs[0]);
}

TEST_F(Questions, VersionByteIsIgnoredWhenRead) {
    auto p = Pyt<TPyt_wyb>(Rekord("q", {{"a", 1}, {"b", 0}}));
    std::vector<uint8_t> bytes = Stored(*p);
    // Index 2 is the version, right after the two-byte type number.
    bytes[2] = 0xEE;
    TMemoryStream s(bytes);
    auto o = s.Get();
    ASSERT_NE(dynamic_cast<TPyt_wyb*>(o.get()), nullptr);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(Stored(*o)[2], 1);  // written back as 1
}

TEST_F(Questions, ScoresAreResetByLoadingAndSkalkuluj) {
    auto p = Pyt<TPyt_wyb>(Rekord("q", {{"a", 1}, {"b", 2}}));
    // Labels must be set to letters first, so that 'B' stands for the second answer.
    p->UstawEtykiety(true, true);
    ASSERT_TRUE(p->WybierzZnak('B'));
    EXPECT_EQ(p->IlePkt(), 2);
    p->Skalkuluj();
    EXPECT_EQ(p->IlePkt(), 0);
}

TEST_F(Questions, BaseQuestionReadsNothingAndNeverAnswers) {
    // Type 10002 followed by one extra byte. The position must stay at 2, so the base question
    // leaves 0xAB for whoever reads next.
    TMemoryStream s(std::vector<uint8_t>{0x12, 0x27, 0xAB});
    std::unique_ptr<TObject> o = s.Get();
    auto* base = dynamic_cast<TPyt_Wzor*>(o.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(dynamic_cast<TPyt_Dane*>(o.get()), nullptr);
    EXPECT_EQ(s.GetPos(), 2);
    EXPECT_EQ(base->MaxPkt(), 0);
    EXPECT_EQ(base->IlePkt(), 0);
    EXPECT_FALSE(base->Dodaj(3));
    EXPECT_FALSE(base->Edytuj(1, 3));
    // Storing is just as empty: the type number and nothing after it.
    EXPECT_EQ(Stored(*base), (std::vector<uint8_t>{0x12, 0x27}));
}

TEST_F(Questions, RecordCopiesAreCutTo255AndZwolnijEmptiesEverything) {
    TPyt_wyb p;
    // Texts of 300 and 256 characters both end at 255, the most a one-byte length can express;
    // points and size come through unchanged.
    Pytanie rec = Rekord(std::string(300, 'q'), {{std::string(256, 'a'), 3}}, 4);
    p.Zapisz(rec);
    EXPECT_EQ(p.Pyt.Tekst().size(), 255u);
    EXPECT_EQ(p.Pyt.Odpowiedz(0).size(), 255u);
    EXPECT_EQ(p.Pyt.Pkt(0), 3);
    EXPECT_EQ(p.Pyt.Rozmiar(), 4);
    p.Zwolnij();
    // Filled with other values first, so that Odczytaj has to overwrite the fields for the result
    // to equal an empty record.
    Pytanie out = Rekord("x", {{"y", 1}}, 1);
    p.Odczytaj(out);
    EXPECT_EQ(out, Pytanie{});
}

TEST_F(Questions, RegisterPytRegistersTheThreeKindsByTheirNumbers) {
    RegisterPyt();
    // These stop the test before the pointers are used below. Comparing Load then shows which kind
    // each number builds.
    ASSERT_NE(FindStreamType(10002), nullptr);
    ASSERT_NE(FindStreamType(1001), nullptr);
    ASSERT_NE(FindStreamType(10003), nullptr);
    EXPECT_EQ(FindStreamType(10002)->Load, RPyt_Wzor.Load);
    EXPECT_EQ(FindStreamType(1001)->Load, RPyt_Wyb.Load);
    EXPECT_EQ(FindStreamType(10003)->Load, RPyt_Wpis.Load);
}

// Choice questions.

struct LabelCase {
    const char* label;
    // litera chooses between letters and digits; dlitera chooses capitals and has an effect only
    // when litera is set.
    bool litera, dlitera;
    const char* shown;  // labels of answers 1..4
    const char* keys;
};

class Labels : public Questions, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Labels, ModeSetsShownLabelsAndKeys) {
    // No record is stored: labels and keys depend on the mode alone and exist for all four places.
    // Places are counted from 1.
    TPyt_wyb p;
    p.UstawEtykiety(GetParam().litera, GetParam().dlitera);
    std::string shown, keys;
    for (int i = 1; i <= 4; ++i) {
        shown += p.Etykieta(i);
        keys += p.Klawisz(i);
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(keys, GetParam().keys);
}

// Small labels still report capital keys, so "a)" goes with 'A'. DigitsBit1 sets dlitera without
// litera and must look the same as Digits.
INSTANTIATE_TEST_SUITE_P(Modes, Labels,
                         ::testing::Values(LabelCase{"Capital", true, true, "A)B)C)D)", "ABCD"},
                                           LabelCase{"Small", true, false, "a)b)c)d)", "ABCD"},
                                           LabelCase{"Digits", false, false, "1)2)3)4)", "1234"},
                                           LabelCase{"DigitsBit1", false, true, "1)2)3)4)",
                                                     "1234"}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

// answers is what WybierzZnak returns: whether the key was taken as an answer, not whether it was
// right. Key 'b' gives true with 0 points.
struct KeyCase {
    bool litera, dlitera;
    char key;
    bool answers;
    int points;
};

class ChoiceKeys : public Questions, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChoiceKeys, OnlyKeysOfTheAnswersInPlayAnswer) {
    const KeyCase& c = GetParam();
    // Three answers are in play and the fourth is empty, so 'D' and '4' are the first keys past
    // the end.
    auto p = Pyt<TPyt_wyb>(Rekord("q", {{"a", 2}, {"b", 0}, {"c", 1}}));
    p->UstawEtykiety(c.litera, c.dlitera);
    EXPECT_EQ(p->WybierzZnak(c.key), c.answers) << c.key;
    EXPECT_EQ(p->IlePkt(), c.points) << c.key;
}

// Letters are taken in either case. '@' comes just before 'A', and '0' just before '1', which
// tests the lower edge; '5' is past the last place. Keys of the other mode are refused, as are
// Enter and Esc (27), and a refused key leaves the score at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceKeys,
    ::testing::Values(KeyCase{true, false, 'b', true, 0}, KeyCase{true, false, 'B', true, 0},
                      KeyCase{true, false, 'c', true, 1}, KeyCase{true, true, 'a', true, 2},
                      KeyCase{true, true, 'D', false, 0}, KeyCase{true, true, '@', false, 0},
                      KeyCase{true, true, '1', false, 0}, KeyCase{false, false, '1', true, 2},
                      KeyCase{false, false, '3', true, 1}, KeyCase{false, false, '4', false, 0},
                      KeyCase{false, false, '5', false, 0}, KeyCase{false, false, '0', false, 0},
                      KeyCase{false, false, 'A', false, 0}, KeyCase{true, false, '\r', false, 0},
                      KeyCase{true, false, 27, false, 0}));

TEST_F(Questions, TwoAnswersRefuseTheThirdKey) {
    auto p = Pyt<TPyt_wyb>(Rekord("2+2=", {{"3", 0}, {"4", 2}}));
    p->UstawEtykiety(true, true);
    EXPECT_FALSE(p->WybierzZnak('C'));
    EXPECT_TRUE(p->WybierzZnak('B'));
    EXPECT_EQ(p->IlePkt(), 2);
    // A second choice replaces the first: the score falls from 2 to 0 and is not added up.
    EXPECT_TRUE(p->WybierzZnak('A'));
    EXPECT_EQ(p->IlePkt(), 0);
}

// With texts "a", "" and "c" one answer is in play, so 'C' is refused even though its 3 points set
// the maximum.
TEST_F(Questions, AnswerAfterAGapIsNeverChosenButCountsTowardsTheMaximum) {
    auto p = Pyt<TPyt_wyb>(Rekord("q", {{"a", 1}, {"", 0}, {"c", 3}}));
    p->UstawEtykiety(true, true);
    EXPECT_FALSE(p->WybierzZnak('B'));
    EXPECT_FALSE(p->WybierzZnak('C'));
    EXPECT_EQ(p->MaxPkt(), 3);
}

// Written-answer questions.

struct TypedCase {
    const char* typed;
    bool answers;
    int points;
};

class Typed : public Questions, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(Typed, AnswersMatchByteForByte) {
    // "Warszawa" is listed twice, with 2 and 9 points. The search stops at the first match, so
    // typing it gives 2.
    auto p = Pyt<TPyt_Wpis>(
        Rekord(MZ("Stolica Polski"),
               {{"Warszawa", 2}, {"warszawa", 1}, {MZ("Łódź"), 3}, {"Warszawa", 9}}));
    // Converted to Mazovia because the accepted texts are; "Łódź" in UTF-8 would not match byte
    // for byte.
    const std::string typed = Utf8ToMazovia(GetParam().typed);
    EXPECT_EQ(p->OcenTekst(typed), GetParam().answers);
    EXPECT_EQ(p->IlePkt(), GetParam().points);
}

// A text without a match, even one of spaces, still counts as an answer and scores 0. Nothing is
// trimmed and case isn't folded. Only the empty text is no answer at all.
INSTANTIATE_TEST_SUITE_P(Texts, Typed,
                         ::testing::Values(TypedCase{"Warszawa", true, 2},
                                           TypedCase{"warszawa", true, 1},
                                           TypedCase{"WARSZAWA", true, 0},
                                           TypedCase{"Warszawa ", true, 0},
                                           TypedCase{" Warszawa", true, 0},
                                           TypedCase{"   ", true, 0}, TypedCase{"Łódź", true, 3},
                                           TypedCase{"Lodz", true, 0}, TypedCase{"", false, 0}));

// The refusal of an empty text comes before the score is touched, so the 2 points from "tak"
// remain.
TEST_F(Questions, EmptyTypedTextLeavesTheLastScore) {
    auto p = Pyt<TPyt_Wpis>(Rekord("q", {{"tak", 2}}));
    ASSERT_TRUE(p->OcenTekst("tak"));
    EXPECT_FALSE(p->OcenTekst(""));
    EXPECT_EQ(p->IlePkt(), 2);
}

// The search ends at the gap, as with keys, but the outcome differs: the typed text is accepted as
// an answer with 0 points, where a choice question refuses the key.
TEST_F(Questions, AcceptedAnswerAfterAGapCanNeverBeMatched) {
    auto p = Pyt<TPyt_Wpis>(Rekord("q", {{"a", 1}, {"", 0}, {"c", 4}}));
    EXPECT_TRUE(p->OcenTekst("c"));
    EXPECT_EQ(p->IlePkt(), 0);
    EXPECT_EQ(p->MaxPkt(), 4);
}

TEST_F(Questions, ImportedQuestionTakesTheRecordAndDerivesItsTotals) {
    // The 5 points belong to an answer without text. They still make the maximum 5, and the gap
    // leaves one answer in play.
    Pytanie rec = Rekord("Stolica", {{"Warszawa", 2}, {"", 5}, {"Kraków", 1}}, 3);
    // No call to Skalkuluj is needed here: the question comes back with its totals already worked
    // out and its score at 0, and the caller owns it.
    std::unique_ptr<TPyt_Wpis> p = TPyt_Wpis::OdczytajZPliku(rec);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->StreamType(), 10003);
    Pytanie out;
    p->Odczytaj(out);
    EXPECT_EQ(out, rec);
    EXPECT_EQ(p->IleOdp, 1);
    EXPECT_EQ(p->MaxPkt(), 5);
    EXPECT_EQ(p->IlePkt(), 0);
}

}  // namespace
}  // namespace mtw
